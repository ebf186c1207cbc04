#pragma once
// The queries and changes behind the personnel file window and the statistics window:
// the state list, the staff list and its filters, delete, leave and reinstatement, the
// spouse-table upgrade of older account sets, the quick filter and the count table. Every
// value is bound; column names from the dictionary are checked before they are spliced.
// The functions that read throw db::Error when a statement fails.
#include "db/Param.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Connection;
class Dialect;
class Recordset;
}  // namespace db

namespace zk_Rs_Ocx {

// A piece of SQL with the values it binds, in order.
struct SqlTerm {
  QString sql;
  db::Params params;
};

// "在职", the names of the code list "rsstate" by code, and "离职" when that list is empty.
QStringList staffStateNames(db::Connection& conn);

// The filters of the file window's list (tRsBasic as a, tRsDetail as b).
struct StaffListFilter {
  int state = 1;
  QString deptCode;    // the department chosen in the tree; "" the whole company
  QString deptLimit;   // the user's department prefix; "" no limit
  QString seek;        // the condition search's text over tRsBasic, unchanged; "" none
  QString detailSeek;  // condition over b from the other-data search; "" none
  QStringList detailSeekValues;  // the values its "?" take, in order
};

// "a.fzt = ?" and the terms of the filter.
SqlTerm staffListCondition(const db::Dialect& d, const StaffListFilter& f);
// The list's rows: the columns of fields (comma list) of the employees the filter keeps,
// by code.
db::Recordset openStaffList(db::Connection& conn, const QString& fields, const StaffListFilter& f);

// The select list of a comma list of dictionary column names, each checked and prefixed
// with alias and a point when alias is given. Throws db::Error for a name that is none.
QString selectList(const db::Dialect& d, const QString& fields, const QString& alias);

// The tables of an employee's record pages, emptied when he is deleted.
const QStringList& staffRecordTables();

enum class StaffChange {
  Done,     // changed and committed
  Missing,  // the employee is not (or no longer) in the state: nothing changed
  Failed,   // a statement failed: rolled back, nothing changed
};

// Deletes the employee of that code in state, with his rows of the record-page tables
// that exist, in one transaction.
StaffChange deleteStaff(db::Connection& conn, const QString& code, int state);

// Moves the employee from state from to state to in one transaction.
StaffChange changeStaffState(db::Connection& conn, const QString& code, int from, int to);

// Rows of table lent to the employee without a return date (backtime Null or empty).
int unreturnedItems(db::Connection& conn, const QString& table, const QString& code);

enum class SpouseUpgrade { NotNeeded, Done, Failed };
// An account set whose tRsBasic still holds the spouse columns and has no tRsBasic_P gets
// it, with every employee's spouse data and the spouse rows of the dictionary moved to
// it, in one transaction. error gets the engine's text on failure.
SpouseUpgrade upgradeSpouseTable(db::Connection& conn, QString* error = nullptr);

// The date columns of tRsBasic, which the condition search compares as dates and by month.
const QStringList& basicDateColumns();
// Account sets made before their dictionary rows were marked as dates get them marked,
// once: only while none of them is a date yet, and only rows still of the shipped text
// type, so that a type the user chose stays. Throws db::Error.
void upgradeBasicDateTypes(db::Connection& conn);

// The record pages (0 基本资料 to 7 其它资料), the other-data search and the résumé
// sheet plug their windows in here by number; the opener shows its window modally for
// curStaffCode and editState and answers the search's condition ("" for the others).
enum StaffWindow { kDetailSeekWindow = 8, kResumeWindow = 9 };
using StaffPageOpener = std::function<QString()>;
// Puts the opener of a window (removes it when empty); answers the one it replaces.
StaffPageOpener plugStaffPage(int window, StaffPageOpener opener);
// The window's answer; nullopt after telling the user that the window is not built yet.
std::optional<QString> openStaffPageWindow(int window);
// The caption of a window number.
QString staffWindowTitle(int window);

// --- statistics

// A dictionary column of tRsBasic: its name and FieldDataType (2 decimal, 3 integer).
struct StatsColumn {
  QString name;
  int dataType = 1;
};

// The quick filter: the department prefix and the value term, each as " AND ..." over
// tRsBasic without alias. A range "low,high" (swapped when low comes after high) compares
// as numbers on a number column; equal bounds or no comma search with a pattern: the text
// itself when it holds "%", else "%text%". boxText is what the filter box then shows.
struct QuickFilter {
  SqlTerm term;
  QString boxText;
};
QuickFilter quickFilter(const db::Dialect& d, const QString& deptCode, const StatsColumn& column, const QString& text);

// "fzt = ?", the department limit and extra (terms beginning with " AND ").
SqlTerm statsCondition(const db::Dialect& d, int state, const QString& deptLimit, const SqlTerm& extra);

// The statistics list: fields of the employees meeting the condition, by code then name.
db::Recordset openStatsList(db::Connection& conn, const QString& fields, const SqlTerm& condition);

// Distinct values of column over the rows meeting the condition with their counts, Null and
// the empty text as one empty value; one grouped query.
struct ValueCount {
  QString value;
  long count = 0;
};
std::vector<ValueCount> countByValue(db::Connection& conn, const QString& column, const SqlTerm& condition);

// The words shown for stored codes of the items "性别" and "婚否"; the value itself
// otherwise.
QString statsValueWord(const QString& caption, const QString& value);

// The statistics items: captions (in the language) of the first 52 tRsBasic dictionary
// rows by OrderID; and the column behind one caption ("" when none).
QStringList statsItems(db::Connection& conn, int language);
StatsColumn statsItemColumn(db::Connection& conn, const QString& caption, int language, QString* caption0 = nullptr);

// The value-filter columns: FieldSeek 1 and a caption, by OrderID; captions trimmed.
struct SeekColumns {
  QStringList captions;
  std::vector<StatsColumn> columns;
};
SeekColumns seekColumns(db::Connection& conn);

// After the column chooser: unselects tRsBasic's dictionary rows without a caption, in one
// transaction. False, with nothing changed, when it fails.
bool clearUncaptionedColumns(db::Connection& conn);

}  // namespace zk_Rs_Ocx
