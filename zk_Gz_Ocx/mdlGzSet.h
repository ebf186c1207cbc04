#pragma once
// A salary table's structure as the structure window edits it, and what its buttons do
// to the account set: loading, item numbering, the formula check, the save with the data
// table rebuild, and the deletion of a whole salary table. Every save and deletion runs
// in one transaction: refused or failed, it leaves the account set as it was.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace zk_Gz_Ocx {

struct ItemRow {
  QString frow;  // "序号" as typed
  QString fName;
  QString fsx;   // item type
  int fcd = 10;
  int fxs = 2;
  bool fjs = false, flj = false, fgq = false;
  int fNum = 0;  // item number, given when the row is made
};

struct Structure {
  int mode = 0;       // 0 none shown, 1 new table, 2 stored table loaded
  QString code;       // the stored table's code (mode 2)
  QString name;
  QString formula;
  int fcl = 0;
  bool fbm = true;
  std::vector<ItemRow> rows;
  bool changed = false;
  int loadedMax = 0;      // highest fNum when loaded
  int highestInUse = 0;   // number of the last row made
  int columnFloor = -1;   // highest Col<n> the stored data table holds; -1 none
  std::vector<int> deleted;  // stored item numbers deleted in the window, dropped at the save
};

// The eight item types, in the order the window offers them.
const QStringList& itemTypes();
// The rounding units "分" … "百元"; the index is fcl.
const QStringList& roundingUnits();

// The stored table of code (mode 2), or an empty structure in mode 0 when there is none.
// Throws db::Error.
Structure loadStructure(db::Connection& conn, const QString& code);

// A new table: empty, mode 1, numbering from 0.
Structure newStructure();

// The number of a row made now: one above the highest in use and above every Col column
// the data table still holds, so a new item never takes over stored values.
int nextItemNumber(Structure& s);

// Removes row index (from 0); a stored item is marked for deletion at the save.
void deleteRow(Structure& s, int index);

// Replaces the rows by the items of another table (by 序号), numbered 1, 2, 3 … Throws db::Error.
void copyStructure(db::Connection& conn, Structure& s, const QString& fromCode);

// The captions (FieldName_0) of tRsBasic's employee fields by OrderID. Throws db::Error.
QStringList employeeFieldCaptions(db::Connection& conn);
// The attendance variables of a salary table, "code\t(name)"; empty when there is none
// or the variable table does not exist yet. Throws db::Error.
QStringList payVariableEntries(db::Connection& conn, const QString& code);

// 0 when every line is a formula line over these 序号 texts, employee captions and
// variable entries; else the number of the first bad line (from 1, blank lines counted).
// unknown receives the bracketed word of that line that named nothing ("" when the line's
// form is wrong).
int checkFormulaText(const QString& text, const QStringList& sequenceNumbers, const QStringList& employeeCaptions,
                     const QStringList& variableEntries, QString* unknown = nullptr);

// What the save needs besides the structure.
struct SaveContext {
  QStringList employeeCaptions;
  QStringList variableEntries;
  QString baseMoneyCode;
  // A message box: prompt, buttons; answers the button pressed.
  std::function<int(const QString&, int)> message;
};

// "确认": checks everything, then writes the table row, the items, the deleted items and
// the data table in one transaction. Values a changed item's new column cannot take are
// counted and asked about first. True when saved (s.mode 2, s.code the table's code, PayCode
// and PayName current); false after a message, nothing written. Throws db::Error when a
// statement fails (rolled back).
bool saveStructure(db::Connection& conn, Structure& s, const SaveContext& ctx);

// Deletes a salary table with its data table and every row other payroll and attendance
// tables keep under its code, in one transaction. False after "工资表已有工资发放记录，不能删除。"
// when its data table holds rows. Throws db::Error.
bool deleteSalaryTable(db::Connection& conn, const QString& code, const std::function<int(const QString&, int)>& message);

// Rebuilds GZB<code> from the items now stored, inside the database: every kept item's
// values converted to its new column, a value it cannot take left out. Nothing when the
// data table or the items are missing. Runs in the caller's transaction when one is open.
void rebuildGzbTable(db::Connection& conn, const QString& code);

}  // namespace zk_Gz_Ocx
