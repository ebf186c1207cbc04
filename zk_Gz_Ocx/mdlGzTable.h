#pragma once
// The salary data tables GZB<code>: one per salary table, six fixed columns, then one
// column Col<fNum> per item in 序号 order.
#include "shared/frmGz_Select.h"

#include <QHash>
#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace db {
class Dialect;
}

namespace zk_Gz_Ocx {

// An item's data column: Col<fNum>, text of width characters or a Currency number.
struct GzbColumn {
  int fNum = 0;
  bool text = false;
  int width = 10;
};

// The stored items of a salary table in 序号 order. Throws db::Error.
std::vector<GzbColumn> gzbColumns(db::Connection& conn, const QString& code);

// CREATE TABLE for a data table of these item columns (table already checked).
// baseTypes: a type kept for a base column (lower-case name), longer than declared.
QString gzbCreateSql(const db::Dialect& d, const QString& table, const std::vector<GzbColumn>& items,
                     const QHash<QString, QString>& baseTypes = {});

using shared::payTableNumber;

// "GZB" + payTableNumber(code), checked as a name; "" when the code is no number.
QString gzbTableName(const QString& code);

// Builds the data table tableName from the items of the current salary table (PayCode)
// in 序号 order: text items as text of fcd characters, number items as Currency (cents
// kept on both engines), an index on (fNy, fcode). A table without items leaves the
// database untouched. The drop and create run in one transaction (the caller's when one
// is open). Throws db::Error for a name that is no valid table name or a failed statement.
void createGzbTable(db::Connection& conn, const QString& tableName);
// The same for the items of the salary table code.
void createGzbTable(db::Connection& conn, const QString& tableName, const QString& code);

}  // namespace zk_Gz_Ocx
