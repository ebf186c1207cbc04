/*
 * Fills grids and combo boxes from rows read on the shared connection. The grid layout comes from
 * RptListDetail: its selected rows become columns, and the joined field names go back to the
 * caller in the same order. The combo fillers turn each row into one item, with a tab between code
 * and name where two parts are wanted.
 */
#include "zk_Vud_Ocx/mdlVudList.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "zk_Vud_Ocx/mdlVudConn.h"

#include <QComboBox>

namespace zk_Vud_Ocx {

QString setGridColumns(const QString& table, grid::Grid& grid, uint8_t firstCol) {
  db::Connection& c = vudConn();
  const db::Dialect& d = c.dialect();
  // The setting picks the caption column: Language 2 reads FieldName_2.
  const QString caption = d.name(QStringLiteral("FieldName_%1").arg(vud().Language));
  db::Recordset rs = c.open(QStringLiteral("SELECT FieldName, %1 AS Caption, FieldGridWidth, FieldDataType, FieldDataDeci, "
                                           "FieldHAlign FROM RptListDetail WHERE %2 AND FieldSelected = 1 "
                                           "ORDER BY fieldID, FieldName")
                                .arg(caption, d.equalsNoCase(QStringLiteral("ftable"))),
                            {table});
  const int n = int(rs.RecordCount());
  const bool redraw = grid.Redraw();
  grid.setRedraw(false);  // one repaint when the layout is done
  grid.setMaxCols(0);
  // One column more than the fields need: with firstCol 1 and three fields, MaxCols is 4, the
  // fields take 1 to 3 and column 4 is hidden below.
  grid.setMaxCols(firstCol + n);
  grid.setMaxRows(0);
  grid.setRowHeight(0, 18);
  grid.setRowHeight(-1, 12);
  QStringList names;
  for (int i = firstCol; !rs.EOF_(); rs.MoveNext(), ++i) {
    grid.SetText(i, 0, rs[QStringLiteral("Caption")].toString());
    names << rs[QStringLiteral("FieldName")].toString();
    // Only a Null width becomes 8; a stored 0 stays 0.
    const vb::Variant& width = rs[QStringLiteral("FieldGridWidth")];
    grid.setColWidth(i, width.isNull() ? 8.0 : width.toDouble());
    const int type = int(rs[QStringLiteral("FieldDataType")].toLong());
    grid.setCellType(i, -1, type);
    if (type == 2)
      grid.setTypeFloatDecimalPlaces(i, -1, int(rs[QStringLiteral("FieldDataDeci")].toLong()));
    else if (type == 10)
      grid.setTypeCheckText(i, -1, QString());
    const int align = int(rs[QStringLiteral("FieldHAlign")].toLong());
    grid.setTypeHAlign(i, -1, align >= 0 && align <= 2 ? align : 0);
  }
  grid.setColHidden(grid.MaxCols(), true);
  grid.setLock(grid::CellRange::block(-1, -1, -1, -1), true);
  grid.setRedraw(redraw);
  return names.join(u',');
}

void fillBriefCombo(QComboBox& list, const QString& briefType, bool withCode) {
  // An empty type leaves the list as it is. Otherwise items are appended to those already there,
  // unlike fillDistinctCombo, which clears first.
  if (briefType.isEmpty()) return;
  db::Connection& c = vudConn();
  db::Recordset rs = c.open(QStringLiteral("SELECT BriefCode, BriefName FROM BriefDetail WHERE BriefType = ? ORDER BY %1")
                                .arg(c.dialect().orderBy(QStringLiteral("BriefCode"))),
                            {briefType});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString name = rs[1].toString();
    list.addItem(withCode ? rs[0].toString() + u'\t' + name : name);
  }
}

void fillDistinctCombo(const QString& table, QComboBox& list, const QString& fields, const QString& condition,
                       const QString& tail, bool twoColumns) {
  db::Connection& c = vudConn();
  // fields, condition and tail enter as SQL text, condition without its WHERE; only table is
  // quoted as a name. fields must yield two columns, since the second is read in both modes.
  QString sql = QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(fields, c.dialect().name(table));
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  sql += u' ' + tail;
  list.clear();
  db::Recordset rs = c.open(sql);
  for (; !rs.EOF_(); rs.MoveNext())
    list.addItem(twoColumns ? rs[0].toString() + u'\t' + rs[1].toString() : rs[1].toString());
}

}  // namespace zk_Vud_Ocx
