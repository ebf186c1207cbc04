#pragma once
// Printing of the payroll windows through the print control of the hidden form: list
// grids with the window's and the company's print variables, and salary slips through a
// designed report over the current salary table's data rows.
#include "db/Param.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace db {
class Connection;
}
namespace grid {
class Grid;
}

namespace zk_Gz_Ocx {

// Prints the grid: the company print fields are appended to the caller's variables (in
// place; each call wants a fresh list). A grid without rows goes to the control too, which
// says there is nothing to print; without the print library nothing happens. intVar1 and intVar2 are left as the caller put them.
// subject names the caller's variables that a new print task's page shows under its title.
void printGrid(QStringList& variables, grid::Grid* grid, const QString& title, const QString& cTitle,
               const QString& cNumber, const QString& eNumber, const QStringList& subject = {});

// The slip's caption and column pairs: the six fixed pairs, then each item of the salary
// table (by 序号) with its column Col<fNum>. Throws db::Error.
QStringList salarySlipFields(db::Connection& conn, const QString& payCode);

// Prints the slips of the current salary table through the designed report reportName of
// category: the rows of GZB<PayCode> meeting condition (the program's text with "?" for
// every value, bound from params; "" for all), by department and employee code. No row:
// text 148 and no print window.
void printSalarySlip(int16_t designRight, const QString& category, const QString& reportName,
                     const QString& condition = {}, const db::Params& params = {});

}  // namespace zk_Gz_Ocx
