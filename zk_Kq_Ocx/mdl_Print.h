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

// printGrid of a list whose totals stand in a grid of their own under it: the list's
// columns and rows with row 1 of totals as one row more, made in printCopy (the window's
// own, lent to the print control as the list is), so the totals print once, below the last
// row on the last page. A list without rows prints as printGrid prints it.
void printGridWithTotals(QStringList& fields, grid::Grid& list, const grid::Grid& totals, grid::Grid& printCopy,
                         const QString& title, const QStringList& subject = {});

// The grid printGridWithTotals prints, made in out: columns with their widths, hidden
// columns, headings, cell types, decimals and alignment, the rows' texts numbered from 1
// in column 0 (the print control numbers none then), then the totals row, which has no number.
void copyWithTotals(const grid::Grid& list, const grid::Grid& totals, grid::Grid& out);

}  // namespace zk_Kq_Ocx
