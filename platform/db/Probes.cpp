#include "db/Probes.h"
#include "db/Recordset.h"
#include <limits>

namespace db {

namespace {

// Runs a query in a savepoint when a transaction is open, so that its failure does
// not abort the transaction; rethrows the failure.
Recordset probe(Connection& conn, const QString& sql, const Params& params) {
  Recordset rs;
  std::exception_ptr error;
  if (!conn.tolerant([&] { rs = conn.open(sql, params); }, &error)) std::rethrow_exception(error);
  return rs;
}

}  // namespace

int getTableCount(Connection& conn, const QString& table, const QString& where, const Params& params) {
  if (!isValidName(table)) return -1;
  QString sql = QStringLiteral("SELECT count(*) FROM ") + conn.dialect().quote(table);
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
  try {
    Recordset rs = probe(conn, sql, params);
    const qint64 n = rs[0].toLong();
    return n > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(n);
  } catch (const Error& e) {
    // A server out of reach says nothing of the table: the caller hears that it is gone.
    if (e.kind() == ErrorKind::Lost) throw;
    return -1;
  }
}

qint64 getMaxID(Connection& conn, const QString& table, const QString& column, const QString& where,
                const Params& params) {
  const Dialect& d = conn.dialect();
  QString sql = QStringLiteral("SELECT max(%1) FROM %2").arg(d.quote(column), d.quote(table));
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
  Recordset rs = probe(conn, sql, params);
  if (rs.EOF_() || rs[0].isNull()) return 1;
  return rs[0].toLong();
}

QString getSqlValue(Connection& conn, const QString& sql, const Params& params) {
  Recordset rs = probe(conn, sql, params);
  if (rs.EOF_() || rs.fieldCount() == 0) return {};
  return rs[0].toString();
}

}  // namespace db
