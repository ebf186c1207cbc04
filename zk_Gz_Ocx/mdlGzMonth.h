#pragma once
// What the salary table window does to a salary table's stored months: the staff merge
// into the grids, the department and category refresh, the deletes, the stored months.
// Every value is bound; only the checked data-table name is spliced. Each throws db::Error.
#include "zk_Gz_Ocx/mdlGzGrid.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace zk_Gz_Ocx {

// Merges the in-service employees matching the filter (department, code pattern, category;
// the month plays no part) into the code-ordered grids: an employee already shown is
// skipped, one whose code sorts between two shown codes is inserted between them, the
// others are appended. The walk resumes after the last match. Answers the rows added.
int addMissingStaff(db::Connection& conn, SalarySheet& sheet, const GzbFilter& filter);

// Department code, name and category of the month's rows from the personnel records; rows
// without a personnel record keep theirs, Fname is never touched.
void refreshStaffInfo(db::Connection& conn, const QString& payCode, const QString& month);

// The first cell of the employee rows holding an error value: its code and item name.
bool firstErrorCell(const SalarySheet& sheet, QString& code, QString& item);

// Deletes the employee's rows of that month only.
void deleteEmployeeMonth(db::Connection& conn, const QString& payCode, const QString& month, const QString& staffCode);

// Deletes the month's rows, of one stored department code when dept is not empty.
void deleteMonthRows(db::Connection& conn, const QString& payCode, const QString& month, const QString& dept);

// The stored months "yyyymm", newest first.
QStringList storedMonths(db::Connection& conn, const QString& payCode);

}  // namespace zk_Gz_Ocx
