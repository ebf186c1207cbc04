#pragma once
// Grid printing of the personnel windows through the print control, with the company's
// print fields added to the window's own.
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}
namespace grid {
class Grid;
}

namespace zk_Rs_Ocx {

// The eleven company print fields of the first myCompany row as name, value pairs, the
// names in the language (text 9 + 50, 160, 162, 161, 163 to 165, 167, 166, 168, 169); the
// unit is FullName, or CompName when FullName is blank. Empty when there is no row.
// Throws db::Error when myCompany cannot be read.
QStringList companyFields(db::Connection& conn, int language);

// Refills the record's company print fields from rsConn. Throws db::Error.
void loadCompanyInfo();

// Prints the grid through the print control of the hidden form: the window's own fields,
// then the company's, are appended to fields (in place). A grid without rows goes
// to the control too, which says there is nothing to print; without the print library, nothing happens.
void printGrid(QStringList& fields, grid::Grid* grid, const QString& title, const QString& amount);

}  // namespace zk_Rs_Ocx
