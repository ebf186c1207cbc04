#pragma once
// Persisted recordset files in the Advanced Data TableGram (ADTG) binary format, our own
// codec: a header, one table descriptor, a column descriptor per column, then the rows.
// Text travels as UTF-16, so Chinese text, long text, dates, amounts, Null and pictures
// read back exactly.
#include "db/Schema.h"
#include "vb/Variant.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <vector>

namespace db {
class Recordset;
}

namespace zk_Load {

struct AdtgColumn {
  QString name;
  db::ColKind kind = db::ColKind::Text;
  int size = 0;           // defined size of a text column, else 0
  bool nullable = true;
};

struct AdtgCell {
  vb::Variant value;      // Null for Null; Empty for a non-null picture
  QByteArray bytes;       // a picture's bytes
};

struct AdtgTable {
  QString tableName;
  std::vector<AdtgColumn> columns;
  std::vector<std::vector<AdtgCell>> rows;
  int columnIndex(const QString& name) const;  // case-insensitive, -1 when absent
};

class AdtgError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

QByteArray encodeAdtg(const AdtgTable& table);
// Throws AdtgError for anything that is not a whole, well-formed file of this codec.
AdtgTable decodeAdtg(const QByteArray& bytes);

// Every row of a recordset, from its first row, with its columns' kinds and sizes.
AdtgTable tableFromRecordset(db::Recordset& rs, const QString& tableName);

}  // namespace zk_Load
