#pragma once
// Column metadata of a recordset and the rows an engine hands back for it.
#include "db/Schema.h"
#include "vb/Variant.h"
#include <QByteArray>
#include <QString>
#include <unordered_map>
#include <vector>

namespace db {

struct Field {
  QString name;                 // as the engine returns it (lower case on PostgreSQL)
  ColKind type = ColKind::Text; // from the column's declaration, else from its values
  int definedSize = 0;          // declared size of a Text column, else 0
  QString baseTable;            // the table the column comes straight from, else empty
  QString baseColumn;
  bool declared = false;        // type comes from a declaration, not guessed from values
};

// All rows of a query, row-major. A non-null Blob cell holds an Empty Variant and its
// bytes live in blobs, keyed by cell index.
struct ResultSet {
  std::vector<Field> fields;
  std::vector<vb::Variant> cells;
  std::unordered_map<size_t, QByteArray> blobs;
  int rowCount() const { return fields.empty() ? 0 : int(cells.size() / fields.size()); }
};

}  // namespace db
