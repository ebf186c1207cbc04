#pragma once
// Goods and tools lent to employees: the table, caption and rights model of each menu, the
// condition search joined with the employees, one record loaded, saved or deleted, the
// checks of the employee entered, and the brief types bound to the panel's labels. Every
// value is bound; the table is one of the two lending tables.
#include "db/Param.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Connection;
class Dialect;
}  // namespace db

namespace zk_Rs_Ocx {

// State 1 the office goods (tRsLoanGoods, "借领用行政物品", "mnuRsOthLoanGoods"), any
// other value the tools (trsLoanTools, "借领用工具设备", "mnuRsOthTools").
QString loanTable(int state);
QString loanCaption(int state);
QString loanModel(int state);

// The search area: ticks and boxes by field index (0 fcode ... 11 demo), the upper bounds
// of the ranges 4 to 7 in high[index - 4], the two date ranges.
struct LoanSearch {
  std::array<bool, 12> tick{};
  std::array<QString, 12> text;
  std::array<QString, 4> high;
  QDate loanFrom, loanTo, backFrom, backTo;
};

struct SqlQuery {
  QString sql;
  db::Params params;
};

// Clears the ticks that lack a value (a text box empty, a range without either bound;
// never the date ranges), then builds one statement over table joined with tRsBasic:
// the columns of fieldList (aliased "a."), only employees whose department code begins
// with deptLimit (all when it is empty), ordered by code, issue date (latest first) and
// record number. Throws db::Error when table is not one of the two lending tables.
SqlQuery loanSearchQuery(const db::Dialect& dialect, const QString& table, const QString& fieldList, LoanSearch& search,
                         const QString& deptLimit);

// One issue as the panel shows it: numbers as text, the return date as "yyyy-MM-dd" or "".
struct LoanRecord {
  QString code, name, goods, model, quantity, price, total, years, nature;
  QDate loanDate;
  QString backDate;
  QString demo;
};

// The row of that record number formatted for the panel (the subtotal recomputed as
// quantity × price); nullopt when there is none. Throws db::Error.
std::optional<LoanRecord> loadLoanRecord(db::Connection& conn, const QString& table, qint64 fid);

// Quantity × unit price formatted "0.00"; above 9999999999999 "99999999999.99" with
// tooBig set.
QString loanSubtotal(const QString& quantity, const QString& price, bool* tooBig);

enum class SaveResult { Saved, Missing, Failed };

// Adds the record (fid 0) or rewrites the row of fid in one transaction: empty numbers
// store 0, an empty return date leaves the stored one. Missing when the row of fid is no
// longer there (nothing written); Failed when the database refused (rolled back).
SaveResult saveLoanRecord(db::Connection& conn, const QString& table, qint64 fid, const LoanRecord& r);

// Deletes the row of fid in one transaction; false when the database refused.
bool deleteLoanRecord(db::Connection& conn, const QString& table, qint64 fid);

// The employee of a save: 0 found and admitted (inService tells whether fzt is 1), 1 no
// such code, 2 the name differs (compared as given), 3 the department code does not begin
// with deptLimit. Throws db::Error.
int checkEntryStaff(db::Connection& conn, const QString& code, const QString& name, const QString& deptLimit,
                    bool* inService);

// The panel captions (FieldName_ of the language) and brief types of table's dictionary
// rows other than fid, by OrderID. Throws db::Error.
std::vector<std::pair<QString, QString>> loadFieldLabels(db::Connection& conn, const QString& table, int language);

// Writes types[i] into fieldbrieftype of the i-th of those rows (rows beyond the list are
// skipped) in one transaction; false after a refusal (rolled back).
bool saveLabelBriefTypes(db::Connection& conn, const QString& table, const QStringList& types);

}  // namespace zk_Rs_Ocx
