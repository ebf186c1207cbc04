/*
 * Builds the SQL fragments that differ between SQLite and PostgreSQL, and runs the few catalogue
 * queries that need a live connection. The builders only return text: the caller splices it into a
 * statement and binds the ? placeholders in the order they stand there. Expression arguments go in
 * as given, so they must be SQL the program wrote; names are tested by isValidName, which makes
 * the existence tests answer false and makes checkName throw. The only state is the engine, fixed
 * at construction.
 */
#include "db/Dialect.h"
#include "db/Connection.h"
#include "db/Recordset.h"

namespace db {

bool isValidName(const QString& name) {
  // PostgreSQL keeps at most 63 bytes of an identifier. The characters accepted below take one
  // byte each, so counting characters is enough.
  if (name.isEmpty() || name.size() > 63) return false;
  for (int i = 0; i < name.size(); ++i) {
    const QChar c = name[i];
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    const bool digit = c >= u'0' && c <= u'9';
    // A digit passes from the second position on: t1 is a name, 1t is not.
    if (!letter && !(digit && i > 0)) return false;
  }
  return true;
}

const QString& checkName(const QString& name) {
  if (!isValidName(name)) throw Error(QStringLiteral("invalid SQL name: ") + name.left(80));
  return name;
}

QString Dialect::columnType(ColKind kind, int size) const {
  const bool pg = engine_ == Engine::PostgreSQL;
  switch (kind) {
    case ColKind::Byte: return pg ? QStringLiteral("SMALLINT") : QStringLiteral("TINYINT");
    case ColKind::Integer: return QStringLiteral("SMALLINT");
    case ColKind::Long: return QStringLiteral("INTEGER");
    case ColKind::AutoNumber: return autoNumberType();
    // The declared size is in bytes of the Chinese code page; PostgreSQL counts
    // characters, so the byte count is a safe upper bound there.
    case ColKind::Text: return QStringLiteral("VARCHAR(%1)").arg(size > 0 ? size : 255);
    case ColKind::Memo: return QStringLiteral("TEXT");
    case ColKind::Double: return QStringLiteral("DOUBLE PRECISION");
    case ColKind::Currency: return QStringLiteral("NUMERIC(19,4)");
    // Dates are ISO text on both engines; the type name marks them so they read back
    // as dates (on PostgreSQL it is a domain over text, see ensureTable).
    case ColKind::Date: return QStringLiteral("DATETEXT");
    // SQLite takes a column's affinity from its type name: BOOLINT contains INT, so values are
    // kept as integers, just as DATETEXT above contains TEXT and keeps dates as text.
    case ColKind::Boolean: return QStringLiteral("BOOLINT");
    case ColKind::Blob: return pg ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
  }
  return QStringLiteral("TEXT");
}

QString Dialect::autoNumberType() const {
  // The SQLite form already declares the primary key, because AUTOINCREMENT is accepted only
  // there; SERIAL declares none. A table definition has to allow for this difference.
  return engine_ == Engine::PostgreSQL ? QStringLiteral("SERIAL")
                                       : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
}

bool Dialect::tableExists(Connection& conn, const QString& table) const {
  if (!isValidName(table)) return false;
  // Views count as tables on both engines. pg_table_is_visible leaves out a table of the same name
  // in a schema the search path does not reach.
  const QString sql = engine_ == Engine::PostgreSQL
      ? QStringLiteral("SELECT count(*) FROM pg_class c WHERE c.relname = lower(?) "
                       "AND c.relkind IN ('r','v','p') AND pg_table_is_visible(c.oid)")
      : QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view') "
                       "AND lower(name) = lower(?)");
  Recordset rs = conn.open(sql, {table});
  // count(*) without grouping yields one row even when nothing matches, so reading the first field
  // needs no test for an empty result.
  return rs[0].toLong() > 0;
}

bool Dialect::columnExists(Connection& conn, const QString& table, const QString& column) const {
  if (!isValidName(table) || !isValidName(column)) return false;
  const QString sql = engine_ == Engine::PostgreSQL
      ? QStringLiteral("SELECT count(*) FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                       "WHERE c.relname = lower(?) AND pg_table_is_visible(c.oid) "
                       "AND a.attname = lower(?) AND a.attnum > 0 AND NOT a.attisdropped")
      : QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE lower(name) = lower(?)");
  Recordset rs = conn.open(sql, {table, column});
  return rs[0].toLong() > 0;
}

QString foldCase(QStringView text) {
  QString s = text.toString().toLower();
  // A final sigma already in the text (U+03C2) becomes U+03C3, so a word compares equal whether
  // its last letter was typed small or came from a capital.
  s.replace(QChar(0x03C2), QChar(0x03C3));
  return s;
}

QString Dialect::lower(const QString& expr) const {
  // ICU's root locale folds every script the same on every server; the built-in lower()
  // follows the database's locale, which under "C" folds A-Z only.
  if (engine_ == Engine::PostgreSQL)
    return QStringLiteral("translate(lower(CAST(%1 AS TEXT) COLLATE \"und-x-icu\"), '\u03C2', '\u03C3')")
        .arg(expr);
  return QStringLiteral("lower(%1)").arg(expr);
}

// The bound value is folded by the statement too, so the caller binds it as typed.
QString Dialect::equalsNoCase(const QString& expr) const {
  return lower(expr) + QStringLiteral(" = ") + lower(QStringLiteral("?"));
}

// Only letter case is evened out: % and _ in the bound value still work as wildcards.
QString Dialect::likeNoCase(const QString& expr) const {
  // PostgreSQL's LIKE takes a backslash as its escape unless told otherwise.
  return lower(expr) + QStringLiteral(" LIKE ") + lower(QStringLiteral("?")) +
         (engine_ == Engine::PostgreSQL ? QStringLiteral(" ESCAPE ''") : QString());
}

// The Null clause has to follow DESC. For x descending this gives "x DESC NULLS LAST" on
// PostgreSQL and "x DESC" on SQLite.
QString Dialect::orderBy(const QString& expr, bool descending) const {
  QString term = expr;
  if (descending) term += QStringLiteral(" DESC");
  // PostgreSQL takes Null as the largest value.
  if (engine_ == Engine::PostgreSQL) term += descending ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
  return term;
}

QString Dialect::pinyin(const QString& expr, bool descending) const {
  // COLLATE belongs to the expression, so it is attached before orderBy appends the direction.
  return orderBy(QStringLiteral("%1 COLLATE \"%2\"").arg(expr, QLatin1String(PinyinCollation)), descending);
}

QString Dialect::quote(const QString& identifier) const {
  // The check also rules out quotes and brackets inside the name, so nothing needs escaping below.
  checkName(identifier);
  if (engine_ == Engine::PostgreSQL) return u'"' + identifier.toLower() + u'"';
  // Brackets, not double quotes: SQLite reads an unknown "name" as a text literal.
  return u'[' + identifier + u']';
}

// With || a single Null part makes the whole result Null; parts that may be Null need a coalesce
// from the caller.
QString Dialect::concat(const QStringList& parts) const { return parts.join(QStringLiteral(" || ")); }

QString Dialect::limit(int rows) const { return QStringLiteral(" LIMIT %1").arg(rows); }

// On PostgreSQL localtimestamp is the start of the transaction, so every use within one
// transaction gives the same time.
QString Dialect::now() const {
  return engine_ == Engine::PostgreSQL
      ? QStringLiteral("to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')")
      : QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')");
}

QString Dialect::today() const {
  return engine_ == Engine::PostgreSQL ? QStringLiteral("to_char(current_date, 'YYYY-MM-DD')")
                                       : QStringLiteral("date('now', 'localtime')");
}

// The time of day is dropped on both engines: 2024-01-30 08:15:00 plus 3 gives 2024-02-02. A
// negative number of days goes back.
QString Dialect::addDays(const QString& dateExpr, const QString& daysExpr) const {
  if (engine_ == Engine::PostgreSQL)
    return QStringLiteral("to_char(CAST(substr(%1, 1, 10) AS date) + CAST(%2 AS integer), 'YYYY-MM-DD')")
        .arg(dateExpr, daysExpr);
  return QStringLiteral("date(%1, CAST(%2 AS INTEGER) || ' days')").arg(dateExpr, daysExpr);
}

// The result is positive when toExpr is later: 2024-02-28 to 2024-03-01 is 2. toExpr comes first
// in the SQL text, so if both expressions hold ? placeholders, those of toExpr are bound first.
QString Dialect::daysBetween(const QString& fromExpr, const QString& toExpr) const {
  if (engine_ == Engine::PostgreSQL)
    return QStringLiteral("(CAST(substr(%2, 1, 10) AS date) - CAST(substr(%1, 1, 10) AS date))")
        .arg(fromExpr, toExpr);
  // The inner date() cuts both sides to midnight, so the difference is a whole number before the
  // cast.
  return QStringLiteral("CAST(julianday(date(%2)) - julianday(date(%1)) AS INTEGER)").arg(fromExpr, toExpr);
}

// The expression appears twice in the result, so a ? inside it would have to be bound twice.
QString Dialect::isoDatePart(const QString& expr) const {
  const QString t = QStringLiteral("trim(CAST(%1 AS TEXT))").arg(expr);
  if (engine_ == Engine::PostgreSQL)
    return QStringLiteral("(CASE WHEN %1 ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}' THEN substr(%1, 1, 10) END)").arg(t);
  // GLOB must match the whole text, hence the trailing * for a time of day; the PostgreSQL pattern
  // is anchored only at its start. A CASE without ELSE gives Null.
  return QStringLiteral("(CASE WHEN %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN substr(%1, 1, 10) END)")
      .arg(t);
}

QString Dialect::instr(const QString& hay, const QString& needle) const {
  return engine_ == Engine::PostgreSQL ? QStringLiteral("strpos(%1, %2)").arg(hay, needle)
                                       : QStringLiteral("instr(%1, %2)").arg(hay, needle);
}

void Dialect::resetAutoNumber(Connection& conn, const QString& table, const QString& column) const {
  if (engine_ != Engine::PostgreSQL) return;
  checkName(table);
  checkName(column);
  // PostgreSQL takes the column argument literally, without folding its case, so it is passed in
  // lower case as unquoted names are stored.
  Recordset seq = conn.open(QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"), {table.toLower(), column.toLower()});
  if (seq[0].isNull()) return;  // not an auto number
  // With false as the third argument the next number is the given value itself: a highest number
  // of 7 makes it 8, and an empty table starts at 1.
  conn.open(QStringLiteral("SELECT setval(?, coalesce((SELECT max(%2) FROM %1), 0) + 1, false)").arg(table, column),
            {seq[0]});
}

}  // namespace db
