#include "db/Schema.h"
#include "db/Connection.h"
#include "db/Recordset.h"

namespace db {

namespace {

// Dates and booleans are text and small integers on PostgreSQL too; these domains
// mark such columns so that they read back as dates and booleans.
void ensureDomains(Connection& conn) {
  Recordset rs = conn.open(QStringLiteral("SELECT to_regtype('datetext') IS NULL, to_regtype('boolint') IS NULL"));
  if (rs[0].toBool()) conn.execute(QStringLiteral("CREATE DOMAIN datetext AS TEXT"));
  if (rs[1].toBool()) conn.execute(QStringLiteral("CREATE DOMAIN boolint AS SMALLINT"));
}

QString columnDef(const Dialect& d, const ColumnDecl& c, bool forAdd) {
  QString def = checkName(c.name) + u' ';
  if (c.kind == ColKind::AutoNumber && forAdd)
    def += d.engine() == Engine::PostgreSQL ? QStringLiteral("SERIAL") : QStringLiteral("INTEGER");
  else
    def += d.columnType(c.kind, c.size);
  if (c.kind == ColKind::AutoNumber) return def;
  if (!c.defaultSql.isEmpty()) def += QStringLiteral(" DEFAULT ") + c.defaultSql;
  // A column added to existing rows can only be NOT NULL when it has a default.
  if (c.notNull && (!forAdd || !c.defaultSql.isEmpty())) def += QStringLiteral(" NOT NULL");
  return def;
}

QString nameList(const QStringList& names) {
  for (const QString& n : names) checkName(n);
  return names.join(QStringLiteral(", "));
}

}  // namespace

void ensureTable(Connection& conn, const TableDecl& t) {
  checkName(t.name);
  const Dialect& d = conn.dialect();
  const bool pg = d.engine() == Engine::PostgreSQL;
  Transaction tx = conn.begin();
  if (pg) ensureDomains(conn);

  if (!d.tableExists(conn, t.name)) {
    QStringList defs;
    QString autoCol;
    for (const ColumnDecl& c : t.columns) {
      defs << columnDef(d, c, false);
      if (c.kind == ColKind::AutoNumber && autoCol.isEmpty()) autoCol = c.name;
    }
    const bool pkIsAuto = t.primaryKey.isEmpty() ||
                          (t.primaryKey.size() == 1 && t.primaryKey[0].compare(autoCol, Qt::CaseInsensitive) == 0);
    if (!autoCol.isEmpty()) {
      // SQLite's auto number is always the primary key; PostgreSQL follows so that
      // both engines key the table alike.
      if (pg && pkIsAuto) defs << QStringLiteral("PRIMARY KEY (%1)").arg(autoCol);
      if (!pkIsAuto) {
        if (pg) defs << QStringLiteral("PRIMARY KEY (%1)").arg(nameList(t.primaryKey));
        else defs << QStringLiteral("UNIQUE (%1)").arg(nameList(t.primaryKey));
        if (pg) defs << QStringLiteral("UNIQUE (%1)").arg(autoCol);
      }
    } else if (!t.primaryKey.isEmpty()) {
      defs << QStringLiteral("PRIMARY KEY (%1)").arg(nameList(t.primaryKey));
    }
    conn.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, defs.join(QStringLiteral(", "))));
  } else {
    for (const ColumnDecl& c : t.columns) {
      if (!d.columnExists(conn, t.name, c.name))
        conn.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t.name, columnDef(d, c, true)));
    }
  }

  for (const IndexDecl& ix : t.indexes) {
    conn.execute(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                     .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), checkName(ix.name), t.name,
                          nameList(ix.columns)));
  }
  tx.commit();
}

}  // namespace db
