#pragma once
// Saving a salary month from the window: only the values its user changed since the
// rows were read are written, value by value (employee, item). A value another station
// changed meanwhile is a conflict: the user decides whether theirs stays.
#include "vb/Variant.h"

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace zk_Gz_Ocx {

class SalarySheet;

// What the window read of a month's rows.
class MonthRead {
 public:
  struct Row {
    QString name;                     // Fname as read
    std::vector<vb::Variant> stored;  // per item (sheet column - 1): the stored value, normalised
    std::vector<vb::Variant> shown;   // per item: the value the sheet showed for it
    bool twice = false;               // the month held two different rows of the employee
  };
  // Takes the rows just loaded into the sheet from rs (rows in sheet order from row 1).
  void take(const SalarySheet& sheet, db::Recordset& rs);
  void clear() { rows_.clear(); }
  const Row* row(const QString& code) const;
  Row& put(const QString& code) { return rows_[code]; }

 private:
  QHash<QString, Row> rows_;
};

struct SaveConflict {
  int row = 0, col = 0;  // sheet cell
  QString code, name, item;
  vb::Variant theirs, mine;
};

// A value as it is compared: Null for none, text for a text item, Currency for a number.
vb::Variant normalisedValue(bool textItem, const vb::Variant& v);
bool sameValue(const vb::Variant& a, const vb::Variant& b);

// Stores the sheet's month (sheet.salaryMonth) into its data table: new employees whole,
// changed values of the others; two rows of one employee become one. Conflicts go to
// keepTheirs (asked outside the transaction); true keeps the other station's values,
// which the sheet then shows. Department and category are refreshed from the personnel
// records. One transaction; throws db::Error with nothing stored.
void saveMonthChanges(db::Connection& conn, SalarySheet& sheet, MonthRead& read,
                      const std::function<bool(const std::vector<SaveConflict>&)>& keepTheirs);

}  // namespace zk_Gz_Ocx
