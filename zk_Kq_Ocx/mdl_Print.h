#pragma once
// The company print fields and grid printing of the attendance windows.
#include <QStringList>

namespace grid {
class Grid;
}

namespace zk_Kq_Ocx {

// Empties printFields and fills it from myCompany on kqConn: eleven name and value pairs
// when the table has a row. Throws db::Error.
void loadCompanyInfo();

// Prints or previews the grid through zkPrint1: a grid without rows goes to the control
// too, which says there is nothing to print; nothing without the print library. fields (the caller's pairs) gets printFields appended.
// subject names the caller's variables that a new print task's page shows under its title.
void printGrid(QStringList& fields, grid::Grid* grid, const QString& title, const QString& cTitle = {},
               const QString& cNumber = {}, const QString& eNumber = {}, const QStringList& subject = {});

}  // namespace zk_Kq_Ocx
