#pragma once
// Attendance items (tKq_Variable): what the daily calculation works out for each item
// column t01..t15 of the day records. On kqConn; values bound; throws db::Error.
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace zk_Kq_Ocx {

struct KqItem {
  QString code;         // fCode, the item column
  QString name;         // fName
  QString shift;        // fbc, "" every shift
  int overtime = 0;     // fOvertime
  QString holiday;      // ftime, holiday type code
  int content = 0;      // fContent, 0 to 6
  QString filter;       // fFilter
  int sumType = 0;      // fSumType, 0 求和 1 求次
};

// The seven kinds of content in list order.
QStringList itemContents();

// Every item by code.
std::vector<KqItem> readItems();
// Replaces every item by these, in one transaction: a failure keeps the old items.
void writeItems(const std::vector<KqItem>& items);
// The selected item columns of "tkq_data_day" with their captions, by fieldId.
std::vector<std::pair<QString, QString>> itemColumns();

// A condition typed in the condition cell: "" stays ""; a two-character operator ("> ",
// ">=", "< ", "<=", "<>", "= ") with a number, or a one-character one (">", "<", "=")
// with a number, gives the operator (a blank after a one-character one) and the number's
// shortest form; nullopt for anything else.
std::optional<QString> normaliseCondition(const QString& text);

}  // namespace zk_Kq_Ocx
