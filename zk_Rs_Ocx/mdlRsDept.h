#pragma once
// Saving and deleting a unit of the department table together with the tables that name
// a unit by its code and name rather than by a key: the employees, the salary tables
// listed in tgzb (GZB<code>), tGzP0 and tGz_Bill_Set. The unit's row and every table that
// refers to it change together or not at all.
#include <QString>

namespace db {
class Connection;
}

namespace zk_Rs_Ocx {

// One unit as the department window's edit panel gives it.
struct DeptUnit {
  QString code;
  QString name;
  long limited = 0;            // head-count limit; 0 none
  long color = -2147483643;    // the number box's background: the system window colour
  int ynxj = 0;                // 0 department, 1 position
  QString rz;                  // staff category of a position
  QString gzname;              // pay grade of a position
};

// Carries a changed unit to the tables that refer to it: employees and salary-table rows
// whose fBmCode equals oldCode (sub-units keep theirs), the tGzP0 key oldCode TAB oldName
// and the tGz_Bill_Set name. Salary tables that are missing, or whose name from tgzb is
// no valid table name, are skipped; tGzP0 and tGz_Bill_Set are changed whenever they
// exist. An empty oldCode carries nothing. Runs in the caller's transaction; throws
// db::Error when a statement fails.
void cascadeDeptChange(db::Connection& conn, const QString& oldCode, const QString& newCode,
                       const QString& oldName, const QString& newName);

// Removes a deleted unit's rows from the salary tables (fBmCode = code) and from tGzP0
// (code TAB name), with the same skipping as above; nothing for an empty code. Employees are not touched: a unit with
// staff is not deleted. Runs in the caller's transaction; throws db::Error.
void cascadeDeptDelete(db::Connection& conn, const QString& code, const QString& name);

// Writes unit into table (the department table "tRs_Bm", or another code table of the
// same shape): a new row when adding or when no row has oldCode, else the row of oldCode;
// when changing, cascadeDeptChange from oldCode and oldName. One transaction. False when
// anything failed, with nothing changed (the window then shows "存盘错误!").
bool saveDeptUnit(db::Connection& conn, const QString& table, bool adding, const QString& oldCode,
                  const QString& oldName, const DeptUnit& unit);

// Deletes the row of code from table and cascadeDeptDelete, in one transaction. False
// when anything failed, with nothing changed.
bool deleteDeptUnit(db::Connection& conn, const QString& table, const QString& code, const QString& name);

}  // namespace zk_Rs_Ocx
