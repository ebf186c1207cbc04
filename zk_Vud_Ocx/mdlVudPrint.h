#pragma once
// Printing of the inventory windows through the print control of the hidden form
// (zkPrint1): list grids and designed bill reports; and the column widths of the
// bill-line grid kept in tVUD_rptListDetail (row k in fieldID order is grid column k).
#include <QString>
#include <cstdint>

namespace grid {
class Grid;
}

namespace zk_Vud_Ocx {

// Prints the grid through the print control with the print variables (getCompany first):
// category is its TableType, title its myName, amount its eNumber. A grid without rows
// goes to the control too, which says there is nothing to print. Without the print library nothing happens (a line on standard error).
void printGrid(grid::Grid& grid, const QString& category, const QString& title, const QString& amount);

// Prints bill billNo of billType through its designed report formatName: captions from
// FieldName_1 for stock counts (type 4, whose lines carry fInvSl9 = fInvSl + fInvSl2),
// else FieldName_0; the lines (kit parts left out) of the family getDjTable(billType,
// closed), so a closed-month bill prints from the archive. A bill without such lines shows
// text 102 and prints nothing. rights is the control's myPower1. Throws db::Error when the
// tables cannot be read.
void printBill(int rights, const QString& category, const QString& formatName, int16_t billType, const QString& billNo,
               uint8_t closed = 0);

// Stores the width of every visible grid column k into row k; hidden columns and rows
// beyond the grid's columns keep what they hold. Throws db::Error (nothing stored then).
void saveGridWidth(const grid::Grid& grid);
// Gives every visible grid column k the width of row k (a Null width leaves it). Throws db::Error.
void loadGridWidth(grid::Grid& grid);

}  // namespace zk_Vud_Ocx
