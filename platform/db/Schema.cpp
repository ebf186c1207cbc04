#include "db/Schema.h"
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QRegularExpression>
#include <QSet>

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
    // SQLite numbers no existing row in an added column: the table is made anew instead,
    // so that every older row gets its number.
    for (const ColumnDecl& c : t.columns) {
      if (!pg && c.kind == ColKind::AutoNumber && !d.columnExists(conn, t.name, c.name)) {
        rebuildTable(conn, t);
        tx.commit();
        return;
      }
    }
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

bool isPlainType(const QString& type) {
  for (const QChar c : type)
    if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u' ' && c != u'(' && c != u')' && c != u',' &&
        c != u'_')
      return false;
  return true;
}

std::vector<StoredColumn> storedColumns(Connection& conn, const QString& table) {
  const bool pg = conn.dialect().engine() == Engine::PostgreSQL;
  Recordset rs = conn.open(
      pg ? QStringLiteral("SELECT a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
                          "JOIN pg_class c ON c.oid = a.attrelid WHERE c.relname = lower(?) "
                          "AND pg_table_is_visible(c.oid) AND a.attnum > 0 AND NOT a.attisdropped "
                          "AND a.attgenerated = '' ORDER BY a.attnum")
         : QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"),
      {table});
  std::vector<StoredColumn> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString name = rs[0].toString();
    out.push_back({name, rs[1].isNull() ? QString() : rs[1].toString(),
                   isValidName(name) && (!pg || name == name.toLower())});
  }
  return out;
}

namespace {

}  // namespace

void rebuildTable(Connection& conn, const TableDecl& t) {
  checkName(t.name);
  const Dialect& d = conn.dialect();
  if (d.engine() != Engine::SQLite) throw Error(QStringLiteral("rebuildTable: SQLite only"));
  Transaction tx = conn.begin();

  struct OldColumn {
    QString name, type, defaultSql;
  };
  std::vector<OldColumn> old;
  for (Recordset rs = conn.open(QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info(?) ORDER BY cid"),
                                {t.name});
       !rs.EOF_(); rs.MoveNext())
    old.push_back({rs[0].toString(), rs[1].toString(), rs[2].isNull() ? QString() : rs[2].toString()});
  if (old.empty()) throw Error(QStringLiteral("rebuildTable: no table %1").arg(t.name));
  // The index texts as stored, taken before the rename rewrites them to the old name.
  QStringList indexes, indexNames;
  for (Recordset rs = conn.open(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                               "AND lower(tbl_name) = lower(?) AND sql IS NOT NULL"),
                                {t.name});
       !rs.EOF_(); rs.MoveNext()) {
    indexNames << rs[0].toString();
    indexes << rs[1].toString();
  }

  // Views and triggers naming the table are put back as they were: the rename would point
  // them at the old table, and dropping it would take its triggers.
  QStringList dependents, dependentKinds, dependentSql;
  const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(t.name), QRegularExpression::CaseInsensitiveOption);
  for (Recordset rs = conn.open(QStringLiteral("SELECT name, type, sql FROM sqlite_master "
                                               "WHERE type IN ('view', 'trigger') AND sql IS NOT NULL ORDER BY rowid"));
       !rs.EOF_(); rs.MoveNext()) {
    if (!named.match(rs[2].toString()).hasMatch()) continue;
    dependents << rs[0].toString();
    dependentKinds << rs[1].toString().toUpper();
    dependentSql << rs[2].toString();
  }
  for (qsizetype i = dependents.size() - 1; i >= 0; --i)
    conn.execute(QStringLiteral("DROP %1 IF EXISTS %2").arg(dependentKinds[i], d.quote(dependents[i])));

  const QString oldName = t.name + QStringLiteral("_rebuild_old");
  conn.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(d.quote(t.name), d.quote(oldName)));
  ensureTable(conn, t);
  QStringList columns;
  for (const OldColumn& c : old) {
    if (!d.columnExists(conn, t.name, c.name)) {
      if (!isPlainType(c.type) || !isValidName(c.name))
        throw Error(QStringLiteral("rebuildTable %1: column %2 cannot be carried over").arg(t.name, c.name));
      // Defaults are the schema's own literal text; NOT NULL cannot be added to a column
      // of existing rows without one, and the copied values keep the rule anyway.
      QString def = d.quote(c.name) + u' ' + c.type;
      if (!c.defaultSql.isEmpty()) def += QStringLiteral(" DEFAULT ") + c.defaultSql;
      conn.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(d.quote(t.name), def));
    }
    columns << d.quote(c.name);
  }
  conn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                   .arg(d.quote(t.name), columns.join(QStringLiteral(", ")), d.quote(oldName)));
  conn.execute(QStringLiteral("DROP TABLE %1").arg(d.quote(oldName)));
  // The declared indexes first (a name the old table held was skipped while it existed),
  // then every other index the table had.
  ensureTable(conn, t);
  for (int i = 0; i < indexes.size(); ++i) {
    const bool exists = conn.open(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?"),
                                  {indexNames[i]})[0].toLong() > 0;
    if (!exists) conn.execute(indexes[i]);
  }
  for (const QString& sql : dependentSql) conn.execute(sql);
  tx.commit();
}

KeptColumns::KeptColumns(Connection& conn, const QString& table, const QStringList& key, const QStringList& owned,
                         const QString& where, const Params& params)
    : table_(checkName(table)), key_(key) {
  const Dialect& d = conn.dialect();
  for (const StoredColumn& c : storedColumns(conn, table)) {
    if (key.contains(c.name, Qt::CaseInsensitive) || owned.contains(c.name, Qt::CaseInsensitive)) continue;
    // A column the dialect cannot name is left alone.
    if (c.quotable) columns_ << c.name;
  }
  if (columns_.isEmpty()) return;

  QStringList select;
  for (const QString& k : key) select << d.quote(k);
  for (const QString& c : columns_) select << d.quote(c);
  Recordset rs = conn.open(QStringLiteral("SELECT %1 FROM %2%3")
                               .arg(select.join(QStringLiteral(", ")), d.quote(table),
                                    where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                           params);
  const int nk = int(key.size());
  QSet<QString> seen;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Params k, v;
    QString id;
    bool matchable = true;
    for (int i = 0; i < nk; ++i) {
      if (rs[i].isNull()) matchable = false;
      k.push_back(rs[i]);
      id += rs[i].toString() + QChar(0);
    }
    // A row without a key cannot be found again; of rows sharing a key the first one counts.
    if (!matchable || seen.contains(id)) continue;
    seen.insert(id);
    for (int i = nk; i < rs.fieldCount(); ++i) {
      if (rs.field(i).type == ColKind::Blob) v.push_back(rs.bytes(rs.field(i).name));
      else v.push_back(rs[i]);
    }
    rows_.emplace_back(std::move(k), std::move(v));
  }
}

void KeptColumns::restore(Connection& conn, const QString& where, const Params& params) const {
  if (rows_.empty()) return;
  const Dialect& d = conn.dialect();
  QStringList set, match;
  for (const QString& c : columns_) set << d.quote(c) + QStringLiteral(" = ?");
  for (const QString& k : key_) match << d.quote(k) + QStringLiteral(" = ?");
  if (!where.isEmpty()) match << QStringLiteral("(") + where + u')';
  const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                          .arg(d.quote(table_), set.join(QStringLiteral(", ")), match.join(QStringLiteral(" AND ")));
  for (const auto& [k, v] : rows_) {
    Params p = v;
    p.insert(p.end(), k.begin(), k.end());
    p.insert(p.end(), params.begin(), params.end());
    conn.execute(sql, p);
  }
}

}  // namespace db
