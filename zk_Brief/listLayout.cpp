#include "zk_Brief/listLayout.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "vb/Conv.h"
#include "zk_Brief/mdlTableSet.h"

namespace zk_Brief {

namespace {

// Holds the grid's painting for a scope.
class HeldPaint {
 public:
  explicit HeldPaint(grid::Grid& g) : grid_(g), was_(g.Redraw()) { grid_.setRedraw(false); }
  ~HeldPaint() { grid_.setRedraw(was_); }
  HeldPaint(const HeldPaint&) = delete;
  HeldPaint& operator=(const HeldPaint&) = delete;

 private:
  grid::Grid& grid_;
  bool was_;
};

}  // namespace

std::vector<ListField> readListFields(db::Connection& conn, const QString& table, int language) {
  const QString sql =
      QStringLiteral("select FieldName, %1 as Caption, FieldGridWidth, FieldDataType, FieldDataDeci, FieldHAlign, "
                     "FieldBriefType from RptListDetail where %2 and FieldSelected=1 and FieldType>-1 order by FieldID")
          .arg(captionColumnOf(language), conn.dialect().equalsNoCase(QStringLiteral("fTable")));
  db::Recordset rs = conn.open(sql, {table});
  std::vector<ListField> fields;
  fields.reserve(size_t(rs.RecordCount()));
  for (; !rs.EOF_(); rs.MoveNext()) {
    ListField f;
    f.name = rs[QStringLiteral("FieldName")].toString();
    f.caption = rs[QStringLiteral("Caption")].toString();
    const vb::Variant& width = rs[QStringLiteral("FieldGridWidth")];
    if (!width.isNull() && !width.isEmpty() && !width.toString().isEmpty()) f.width = width.toDouble();
    f.dataType = int(rs[QStringLiteral("FieldDataType")].toLong());
    f.decimals = int(rs[QStringLiteral("FieldDataDeci")].toLong());
    f.hAlign = int(rs[QStringLiteral("FieldHAlign")].toLong());
    f.briefType = rs[QStringLiteral("FieldBriefType")].toString();
    fields.push_back(std::move(f));
  }
  return fields;
}

void layoutListGrid(grid::Sheet& sheet, const std::vector<ListField>& fields) {
  sheet.setSize(int(fields.size()), 0);
  for (int c = 1; c <= int(fields.size()); ++c) {
    const ListField& f = fields[size_t(c - 1)];
    sheet.setText(c, 0, f.caption);
    sheet.setColWidth(c, f.width);
    grid::Style st;
    st.mask = grid::Style::FType | grid::Style::FDecimals | grid::Style::FHAlign;
    st.type = grid::cellTypeFromCode(f.dataType);
    st.decimals = int8_t(f.decimals);
    st.hAlign = int8_t(f.hAlign >= 0 && f.hAlign <= 2 ? f.hAlign : 0);
    sheet.setStyle(grid::CellRange{c, -1, c, -1}, st);
  }
}

std::vector<ListField> layoutListGrid(grid::Grid& grid, db::Connection& conn, const QString& table, int language) {
  std::vector<ListField> fields = readListFields(conn, table, language);
  HeldPaint held(grid);
  layoutListGrid(grid.sheet(), fields);
  return fields;
}

void fillListGrid(grid::Sheet& sheet, db::Recordset& rs, const std::vector<ListField>& fields) {
  std::vector<int> source;
  source.reserve(fields.size());
  for (const ListField& f : fields) source.push_back(rs.fieldIndex(f.name));
  sheet.setMaxRows(int(rs.RecordCount()));
  rs.MoveFirst();
  for (int row = 1; !rs.EOF_(); rs.MoveNext(), ++row) {
    for (int c = 1; c <= int(source.size()); ++c) {
      const int i = source[size_t(c - 1)];
      if (i >= 0) sheet.setValue(c, row, rs[i]);
    }
  }
}

void fillListGrid(grid::Grid& grid, db::Recordset& rs, const std::vector<ListField>& fields) {
  HeldPaint held(grid);
  fillListGrid(grid.sheet(), rs, fields);
}

}  // namespace zk_Brief
