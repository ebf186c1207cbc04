#pragma once
// Lays out a list grid from the column dictionary RptListDetail: the table's shown columns
// (FieldSelected = 1) in FieldID order, with their captions in the language, widths, cell
// types, decimals and alignment; then fills the grid from a recordset in one pass.
#include <QString>
#include <vector>

namespace db {
class Connection;
class Recordset;
}  // namespace db
namespace grid {
class Grid;
class Sheet;
}  // namespace grid

namespace zk_Brief {

// One shown column of a list.
struct ListField {
  QString name;        // column of the table (FieldName)
  QString caption;     // heading in the language
  double width = 8;    // grid character units; 8 when the dictionary has none
  int dataType = 1;    // grid cell-type code (FieldDataType)
  int decimals = 0;
  int hAlign = 0;      // 0 left, 1 right, 2 centre
  QString briefType;   // brief type of a pick list
};

// The shown columns of table. Throws db::Error.
std::vector<ListField> readListFields(db::Connection& conn, const QString& table, int language);

// Sets the grid to the shown columns of table (headings in row 0, no data rows) and answers
// them, so the caller can fill the grid in one pass. Throws db::Error; the grid is then
// left as it was.
std::vector<ListField> layoutListGrid(grid::Grid& grid, db::Connection& conn, const QString& table, int language);
void layoutListGrid(grid::Sheet& sheet, const std::vector<ListField>& fields);

// One grid row per record, columns as fields; a field the recordset lacks stays empty.
// Painting is held while it fills. The recordset is left after its last row.
void fillListGrid(grid::Grid& grid, db::Recordset& rs, const std::vector<ListField>& fields);
void fillListGrid(grid::Sheet& sheet, db::Recordset& rs, const std::vector<ListField>& fields);

}  // namespace zk_Brief
