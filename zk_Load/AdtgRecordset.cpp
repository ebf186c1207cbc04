#include "zk_Load/Adtg.h"

#include "db/Recordset.h"

namespace zk_Load {

AdtgTable tableFromRecordset(db::Recordset& rs, const QString& tableName) {
  AdtgTable t;
  t.tableName = tableName;
  for (int i = 0; i < rs.fieldCount(); ++i) {
    const db::Field& f = rs.field(i);
    AdtgColumn c;
    c.name = f.name;
    c.kind = f.type;
    c.size = f.definedSize;
    t.columns.push_back(c);
  }
  if (rs.RecordCount() == 0) return t;
  for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
    std::vector<AdtgCell> row;
    row.reserve(t.columns.size());
    for (int i = 0; i < rs.fieldCount(); ++i) {
      AdtgCell cell;
      cell.value = rs[i];
      if (t.columns[size_t(i)].kind == db::ColKind::Blob) {
        if (!cell.value.isNull()) cell.bytes = rs.bytes(t.columns[size_t(i)].name);
        if (!cell.value.isNull() && cell.bytes.isNull()) cell.bytes = QByteArray("");
      }
      row.push_back(std::move(cell));
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

}  // namespace zk_Load
