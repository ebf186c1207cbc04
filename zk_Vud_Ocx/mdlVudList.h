#pragma once
// List grids laid out from the column dictionary RptListDetail, and combos filled from the
// brief codes or from the distinct values of a table, on the library's connection. Every
// argument that reaches SQL text here is the program's own, never typed by a user.
#include <QString>
#include <cstdint>

class QComboBox;

namespace grid {
class Grid;
}

namespace zk_Vud_Ocx {

// Lays the grid out from the selected dictionary rows of table (letter case ignored), in
// fieldID order, from column firstCol on: caption of the language in row 0, width (8 when
// Null), cell type, decimals for number cells (type 2), no text beside check boxes (10),
// alignment. One hidden empty column follows for the caller's key; no rows; every cell
// locked. Answers the FieldName values joined by "," ("" when none). Throws db::Error.
QString setGridColumns(const QString& table, grid::Grid& grid, uint8_t firstCol);

// Adds the codes of briefType in code order: "code<TAB>name" with withCode, else the name.
// Nothing for an empty briefType; the list is not cleared first. Throws db::Error.
void fillBriefCombo(QComboBox& list, const QString& briefType, bool withCode);

// Clears the list and adds one item per distinct row of "select distinct fields from table
// [Where condition] tail": "first<TAB>second" with twoColumns, else the second column
// (Null as ""). fields must name two columns. Throws db::Error.
void fillDistinctCombo(const QString& table, QComboBox& list, const QString& fields, const QString& condition,
                       const QString& tail, bool twoColumns);

}  // namespace zk_Vud_Ocx
