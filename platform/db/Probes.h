#pragma once
// Small queries that many windows use to look at a table.
#include "db/Connection.h"

namespace db {

// Rows of table (that meet where, when given); -1 when the table is missing or the
// statement fails, without spoiling an open transaction. A lost server connection is no
// missing table: its db::Error (ErrorKind::Lost) passes to the caller.
int getTableCount(Connection& conn, const QString& table, const QString& where = {}, const Params& params = {});

// Highest value of column in table (that meets where), or 1 when there is no row or
// it is Null. Throws db::Error when the statement fails (an open transaction stays usable).
qint64 getMaxID(Connection& conn, const QString& table, const QString& column, const QString& where = {},
                const Params& params = {});

// First field of the first row as text: Null and no row give "". Throws db::Error
// when the statement fails (an open transaction stays usable).
QString getSqlValue(Connection& conn, const QString& sql, const Params& params = {});

}  // namespace db
