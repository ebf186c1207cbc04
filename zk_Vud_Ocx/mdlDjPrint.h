#pragma once
// The bill window's two prints: the line grid as a table with the head as print variables,
// and the designed report of the bill type. Both read the head as the window shows it at
// print time, handed in as captions and texts, so they run without the window.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace grid {
class Grid;
}

namespace zk_Vud_Ocx {

// The head of the open bill: each field's caption as it stands now and the box's text.
struct BillPrintHead {
  QString dateCaption = QStringLiteral("日期");
  QDate date;
  QString noCaption = QStringLiteral("单号"), no;
  QString htCaption = QStringLiteral("订单号"), ht;
  QString zyCaption = QStringLiteral("摘要"), zy;
  QString ck1Caption = QStringLiteral("仓库1"), ck1;
  QString ck2Caption = QStringLiteral("仓库2"), ck2;
  QString hbCaption = QStringLiteral("货币"), hb;
  int hbIndex = -1;  // position of the chosen currency in its list, -1 when none
  QString hbRate;
  QString taxCaption = QStringLiteral("税率"), tax;
  bool customerShown = false;
  QString customerCaption = QStringLiteral("客户单位");  // the partner's label: 供应商, 销售商, 客户
  QString customerItem;  // the chosen customer list item: name padded to 80, then the key
  QString addCaption = QStringLiteral("送货地址"), add;
  QString zipCaption = QStringLiteral("客户邮编"), zip;
  QString contactCaption = QStringLiteral("联系人"), contact;
  QString telCaption = QStringLiteral("客户电话"), tel;
  QString mobileCaption = QStringLiteral("客户手机"), mobile;
  QString faxCaption = QStringLiteral("客户传真"), fax;
  QString emailCaption = QStringLiteral("客户邮箱"), email;
  QString httpCaption = QStringLiteral("客户网址"), http;
  QString approver;  // the approver mark, "" when not approved
  QString jbrCaption = QStringLiteral("经办人"), jbr;
  QString memoCaption = QStringLiteral("备注事项"), memo;
  QString sumCaption = QStringLiteral("合计金额"), sum;
  QString sum2Caption = QStringLiteral("参考金额"), sum2;
  bool returned = false;  // the return box is checked
  QString returnCaption = QStringLiteral("退货单");
};

// The bill's pairs (name, value, ...) of the table print and of the report print, in order.
QStringList tablePrintPairs(const BillPrintHead& head);
QStringList reportPrintPairs(const BillPrintHead& head);

// The amount text of the table print: the absolute value of the total box's number.
QString printAmountText(const QString& sum);

// The scratch grid file: "Sheet/tmp.SS3" under PowerPath, one trailing separator or none.
QString scratchGridFile();

// The table print: company variables and the head's pairs, the lines copied with their
// layout into printCopy through the scratch file (its folder made when missing), then
// printed as typeName with the title typeItem without its three-character type number.
// False, after a warning naming the file, when the scratch file cannot be written or read.
// Throws db::Error when the company cannot be read.
bool printBillTable(const BillPrintHead& head, const grid::Grid& lines, grid::Grid& printCopy, const QString& typeName,
                    const QString& typeItem);

// The designed report typeName of the bill: company variables and the head's pairs; the
// lines are read by number from the family of invType, from the closed months' archive
// when closed is 1. The owner prints with rights 3, everybody else with 1. Throws db::Error.
void printBillReport(const BillPrintHead& head, const QString& typeName, int16_t invType, uint8_t closed);

}  // namespace zk_Vud_Ocx
