/*
 * Turns the head of the bill window into name and value pairs and sends the bill to one of two
 * prints. The table print copies the line grid through a scratch file into a second grid and
 * prints that copy; the report print passes on only type and number, and its lines are read from
 * the tables. Both load the company data first and then append their pairs to the shared
 * vud().printVariables before the print call.
 */
#include "zk_Vud_Ocx/mdlDjPrint.h"

#include "db/Error.h"
#include "grid/Grid.h"
#include "shared/GridPrint.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Variant.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudPrint.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"

#include <QDir>
#include <cmath>
#include <cstdio>

namespace zk_Vud_Ocx {

namespace {

// The cut at 80 must match the name width khItem pads to; a smaller width there would let digits
// of the key into the printed name.
QString customerName(const BillPrintHead& h) { return h.customerItem.left(80).trimmed(); }
QString day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString bracket(const QString& caption) { return QStringLiteral("<") + caption + QStringLiteral(">"); }

}  // namespace

QStringList tablePrintPairs(const BillPrintHead& h) {
  QStringList p{h.dateCaption, day(h.date), h.noCaption, h.no, h.htCaption, h.ht, h.zyCaption, h.zy,
                h.ck1Caption,  h.ck1,        h.ck2Caption, h.ck2, h.hbCaption, h.hb, QStringLiteral("兑率"), h.hbRate,
                h.taxCaption,  h.tax};
  // A bill without a partner gives no partner pairs at all, so the list varies in length and must
  // be read by name, not by position.
  if (h.customerShown) {
    p << h.customerCaption << customerName(h);
    // A print task's page made before names the partner so.
    if (h.customerCaption != QStringLiteral("客户单位")) p << QStringLiteral("客户单位") << customerName(h);
    p << h.addCaption << h.add << h.zipCaption << h.zip
      << h.contactCaption << h.contact << h.telCaption << h.tel << h.mobileCaption << h.mobile << h.faxCaption << h.fax
      << h.emailCaption << h.email << h.httpCaption << h.http;
  }
  // The return pair is present on each bill; its value is empty when the bill is no return.
  p << QStringLiteral("审核人") << h.approver << h.jbrCaption << h.jbr << h.memoCaption << h.memo << h.sumCaption << h.sum
    << h.sum2Caption << h.sum2 << QStringLiteral("退货否？") << (h.returned ? h.returnCaption : QString());
  return p;
}

QStringList reportPrintPairs(const BillPrintHead& h) {
  // The base currency comes first in the list: only another one is printed with its rate.
  const QString currency =
      h.hbIndex > 0 ? h.hb + QStringLiteral(" (") + h.hbRate + QStringLiteral(")") : h.hb;
  // With hbIndex 1, hb USD and hbRate 7.1 the currency prints as "USD (7.1)"; index 0 or -1 prints
  // hb alone. The warehouse and partner names are fixed texts here, so they stay the same when the
  // window relabels those fields.
  return {bracket(h.dateCaption),    day(h.date), bracket(h.noCaption),   h.no,      bracket(h.htCaption),  h.ht,
          bracket(h.sumCaption),     h.sum,       bracket(h.zyCaption),   h.zy,      bracket(h.hbCaption),  currency,
          QStringLiteral("<仓库>"),  h.ck1,       QStringLiteral("<仓库2>"), h.ck2,  QStringLiteral("<客户单位>"),
          customerName(h),           bracket(h.addCaption),   h.add,      bracket(h.zipCaption), h.zip,
          bracket(h.contactCaption), h.contact,   bracket(h.telCaption),  h.tel,     bracket(h.mobileCaption),
          h.mobile,                  bracket(h.faxCaption),   h.fax,      bracket(h.emailCaption), h.email,
          bracket(h.httpCaption),    h.http,      h.memoCaption,          h.memo};
}

// A total of "-120.5" prints as 120.5; an empty box reads as 0.
QString printAmountText(const QString& sum) { return vb::Variant(std::fabs(vb::Val(sum))).toString(); }

QString scratchGridFile() {
  QString folder = shared::trimPath(vud().PowerPath);
  if (folder.endsWith(u'/')) folder.chop(1);
  return folder + QStringLiteral("/Sheet/tmp.SS3");
}

bool printBillTable(const BillPrintHead& head, const grid::Grid& lines, grid::Grid& printCopy, const QString& typeName,
                    const QString& typeItem) {
  getCompany();
  vud().printVariables << tablePrintPairs(head);
  const QString file = scratchGridFile();
  // The steps stop at the first failure, so a scratch file left by an earlier print is not loaded
  // when this one could not be written.
  if (!QDir().mkpath(QFileInfo(file).path()) || !lines.SaveToFile(file, false) || !printCopy.LoadFromFile(file)) {
    std::fprintf(stderr, "zk_Vud_Ocx: printBillTable: %s: %s\n", qPrintable(file), qPrintable(printCopy.FileError()));
    ui::MsgBox(QStringLiteral("打印暂存文件无法写入或读取：") + QDir::toNativeSeparators(file), ui::vbExclamation);
    return false;
  }
  // A new print task's page names the bill: its number, its date and, where it has one, its
  // partner under the bill's own word for him.
  QStringList subject{head.noCaption, head.dateCaption};
  if (head.customerShown) subject << head.customerCaption;
  try {
    // Without an open connection the naming is skipped and the print goes on. mid(3) drops the
    // type number, so "01 入库单" names the task 入库单.
    if (vudConnOpen()) shared::nameSubjectOnNewTask(vudConn(), typeItem.mid(3), subject, vud().Language);
  } catch (const db::Error& e) {
    // The bill still prints, under the page its task has.
    std::fprintf(stderr, "zk_Vud_Ocx: printBillTable: %s\n", e.what());
  }
  printGrid(printCopy, typeName, typeItem.mid(3), printAmountText(head.sum));
  return true;
}

void printBillReport(const BillPrintHead& head, const QString& typeName, int16_t invType, uint8_t closed) {
  getCompany();
  vud().printVariables << reportPrintPairs(head);
  const VudRecord& r = vud();
  // The test for an empty name keeps a session without a user from matching an empty ZgName and
  // printing with rights 3.
  printBill(!r.UserName.isEmpty() && r.UserName == r.ZgName ? 3 : 1, typeName, typeName, invType, head.no, closed);
}

}  // namespace zk_Vud_Ocx
