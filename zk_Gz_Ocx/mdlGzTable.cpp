/*
 * Turns the items stored in tgzjg for a salary table into the SQL that creates its data table, and
 * runs that SQL. Control goes from createGzbTable through gzbColumns, which reads the items, to
 * gzbCreateSql, which only builds text. Nothing is kept between calls, so a changed item reaches a
 * data table only when that table is built again.
 */
#include "zk_Gz_Ocx/mdlGzTable.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "zk_Gz_Ocx/mdlGzConn.h"

#include <QStringList>

namespace zk_Gz_Ocx {

// The name goes into SQL as text, not as a bound value, so one that isValidName refuses comes back
// empty.
QString gzbTableName(const QString& code) {
  const QString n = payTableNumber(code);
  if (n.isEmpty()) return {};
  const QString name = QStringLiteral("GZB") + n;
  return db::isValidName(name) ? name : QString();
}

std::vector<GzbColumn> gzbColumns(db::Connection& conn, const QString& code) {
  std::vector<GzbColumn> cols;
  db::Recordset items =
      conn.open(QStringLiteral("SELECT fNum, fsx, fcd FROM tgzjg WHERE fGzCode = ? ORDER BY frow, fNum"),
                {payTableNumber(code).toLongLong()});
  for (; !items.EOF_(); items.MoveNext()) {
    GzbColumn c;
    c.fNum = int(items[0].toString().toLongLong());
    c.text = items[1].toString() == QStringLiteral("文字栏");
    // A width that is blank, zero or negative falls back to 10.
    const int width = int(vb::Val(items[2].toString()));
    c.width = width > 0 ? width : 10;
    cols.push_back(c);
  }
  return cols;
}

QString gzbCreateSql(const db::Dialect& d, const QString& table, const std::vector<GzbColumn>& items,
                     const QHash<QString, QString>& baseTypes) {
  // The lookup uses the lower-case name: fBmCode is found under "fbmcode". Without an entry the
  // declared size applies.
  const auto type = [&](const char* name, int size) {
    return QString::fromLatin1(name) + u' ' +
           baseTypes.value(QString::fromLatin1(name).toLower(), d.columnType(db::ColKind::Text, size));
  };
  QStringList defs = {type("fBmCode", 10), type("fBmName", 40), type("fNy", 6),
                      type("fcode", 10),   type("Fname", 10),   type("fygxz", 40)};
  for (const GzbColumn& c : items)
    defs << QStringLiteral("Col%1 ").arg(c.fNum) +
                (c.text ? d.columnType(db::ColKind::Text, c.width) : d.columnType(db::ColKind::Currency, 0));
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(table, defs.join(QStringLiteral(", ")));
}

void createGzbTable(db::Connection& conn, const QString& tableName) { createGzbTable(conn, tableName, gz().PayCode); }

void createGzbTable(db::Connection& conn, const QString& tableName, const QString& code) {
  const QString table = db::checkName(tableName);
  const db::Dialect& d = conn.dialect();
  const std::vector<GzbColumn> items = gzbColumns(conn, code);
  // Leaves before the drop: without items an existing data table keeps its rows.
  if (items.empty()) return;
  db::Transaction tx = conn.begin();
  if (d.tableExists(conn, table)) conn.execute(QStringLiteral("DROP TABLE ") + table);
  conn.execute(gzbCreateSql(d, table, items));
  conn.execute(QStringLiteral("CREATE INDEX %1_NyCode ON %1 (fNy, fcode)").arg(table));
  tx.commit();
}

}  // namespace zk_Gz_Ocx
