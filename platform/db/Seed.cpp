/*
 * Turns a tab-separated text file into rows of one table. The header line supplies the column
 * names for a single INSERT text, and each later line that is not empty is split, unescaped by
 * field() and bound to it. The header is checked before the transaction begins, and a bad line
 * throws before the commit is reached.
 */
#include "db/Seed.h"
#include <QFile>
#include <QFileInfo>

namespace db {

namespace {

// Runs after the line was split on TAB, so an escaped tab cannot add a field. A backslash that
// ends the field, or stands before a character not listed here, stays as written.
vb::Variant field(const QString& raw) {
  if (raw.isEmpty()) return vb::Variant::null();
  if (!raw.contains(u'\\')) return raw;
  QString out;
  out.reserve(raw.size());
  for (int i = 0; i < raw.size(); ++i) {
    if (raw[i] != u'\\' || i + 1 == raw.size()) { out += raw[i]; continue; }
    const QChar e = raw[++i];
    if (e == u't') out += u'\t';
    else if (e == u'n') out += u'\n';
    else if (e == u'r') out += u'\r';
    else if (e == u'\\') out += u'\\';
    else { out += u'\\'; out += e; }
  }
  return out;
}

}  // namespace

int loadSeedFile(Connection& conn, const QString& table, const QString& path) {
  checkName(table);
  const QString where = QFileInfo(path).fileName();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw Error(QStringLiteral("seed %1: cannot read the file").arg(where));
  QString text = QString::fromUtf8(f.readAll());
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  const QStringList lines = text.split(u'\n');
  if (lines.isEmpty() || lines[0].trimmed().isEmpty())
    throw Error(QStringLiteral("seed %1: no header line").arg(where));

  QString header = lines[0];
  if (header.endsWith(u'\r')) header.chop(1);
  const QStringList columns = header.split(u'\t');
  QStringList marks, quoted;
  for (const QString& c : columns) {
    if (!isValidName(c)) throw Error(QStringLiteral("seed %1: bad column name '%2'").arg(where, c));
    marks << QStringLiteral("?");
    quoted << conn.dialect().quote(c);
  }
  const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(conn.dialect().quote(table), quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));

  Transaction tx = conn.begin();
  int rows = 0;
  for (int n = 1; n < lines.size(); ++n) {
    QString line = lines[n];
    if (line.endsWith(u'\r')) line.chop(1);
    // Also passes over the empty piece after the last line break. A one-column file therefore
    // cannot seed a Null row.
    if (line.isEmpty()) continue;
    const QStringList raw = line.split(u'\t');
    if (raw.size() != columns.size())
      throw Error(QStringLiteral("seed %1 line %2: %3 fields, %4 expected").arg(where).arg(n + 1).arg(raw.size()).arg(columns.size()));
    Params params;
    params.reserve(size_t(raw.size()));
    for (const QString& r : raw) params.emplace_back(field(r));
    try {
      conn.execute(sql, params);
    } catch (const Error& e) {
      throw Error(e.kind(), QStringLiteral("seed %1 line %2: %3").arg(where).arg(n + 1).arg(e.detail()));
    }
    ++rows;
  }
  // After the inserts, since the rows may carry key values of their own, and before the commit.
  for (const QString& c : columns) conn.dialect().resetAutoNumber(conn, table, c);
  tx.commit();
  return rows;
}

}  // namespace db
