#include "zk_Brief/mdlSeek.h"

#include "db/Dialect.h"
#include "db/Error.h"
#include "vb/Conv.h"
#include "vb/Variant.h"

#include <QDateTime>
#include <QRegularExpression>

namespace zk_Brief {

QString seekDataTag(const vb::Variant& fieldDataType) {
  if (fieldDataType.isNull() || fieldDataType.isEmpty()) return kSeekDate;
  double d = 0;
  if (!vb::parseNumber(fieldDataType.toString(), d)) return kSeekDate;
  return vb::numberText(d);
}

QStringList seekOperators(const QString& tag) {
  const QStringList compare{QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("<>"), QStringLiteral("=")};
  if (tag == kSeekText) return compare + QStringList{kOpLike};
  if (tag == kSeekDate) return compare + QStringList{kOpMonth};
  if (tag == kSeekNumber || tag == kSeekInteger) return compare;
  return {kOpLike};
}

QString presetOperator(const QString& tag) {
  if (tag == kSeekDate || tag == kSeekNumber || tag == kSeekInteger) return QStringLiteral(">");
  return kOpLike;
}

ValueCheck checkConditionValue(const QString& tag, const QString& op, QString& value) {
  if (tag == kSeekNumber || tag == kSeekInteger) {
    if (value.isEmpty()) value = QStringLiteral("0");
    double d = 0;
    return vb::parseNumber(value, d) ? ValueCheck::Ok : ValueCheck::NeedNumber;
  }
  if (tag != kSeekDate) return ValueCheck::Ok;
  if (op == kOpMonth) {
    // Only a number above 0 and not above 12 is rounded (12.4 is over); one that rounds
    // to 0 (0.4) names no month either. A month that is none lists nobody's rows.
    double d = 0;
    const bool inRange = vb::parseNumber(value, d) && d > 0 && d <= 12;
    const double month = inRange ? vb::roundHalfEven(d) : 0;
    if (month < 1) return ValueCheck::NeedMonth;
    value = QString::number(int(month));
    return ValueCheck::Ok;
  }
  QDateTime dt;
  if (!vb::parseDate(value, dt)) return ValueCheck::NeedDate;
  value = dt.date().toString(QStringLiteral("yyyy-MM-dd"));
  return ValueCheck::Ok;
}

QString likePattern(const QString& value) {
  if (value.contains(u'%')) return value;
  return u'%' + value + u'%';
}

QString plainNumber(const QString& value) {
  const QString s = value.trimmed();
  if (s.isEmpty()) return QStringLiteral("0");
  static const QRegularExpression plain(QStringLiteral(R"(^([+-]?)(\d*)(?:\.(\d*))?$)"));
  const QRegularExpressionMatch m = plain.match(s);
  if (m.hasMatch() && !(m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
    QString text = m.captured(1) == u"-" ? QStringLiteral("-") : QString();
    text += m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
    if (!m.captured(3).isEmpty()) text += u'.' + m.captured(3);
    return text;
  }
  // Thousands commas, exponents and hexadecimal: written out through the number.
  double d = 0;
  if (!vb::parseNumber(s, d)) return {};
  QString text = QString::number(d, 'f', 10);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text == u"-0" ? QStringLiteral("0") : text;
}

namespace {

QString withoutNul(const QString& text) {
  QString s = text;
  return s.remove(QChar(u'\0'));
}

QString numberOf(const QString& value) {
  const QString n = plainNumber(value);
  // A value that skipped the check still may not leave the number's place.
  return n.isEmpty() ? QStringLiteral("0") : n;
}

// The two-digit month of a checked value.
QString monthOf(const QString& value) { return (u'0' + value.trimmed()).right(2); }

bool isCompareOp(const QString& op) {
  return op == u">" || op == u"<" || op == u"<>" || op == u"=";
}

// The operator is spliced: only those the rows offer get through.
[[noreturn]] void badOperator(const SeekCondition& c) {
  throw db::Error(QStringLiteral("invalid search operator for ") + c.column + QStringLiteral(": ") + c.op.left(20));
}

// A date value that skipped the check is written as a literal all the same.
QString dateValue(const QString& value) {
  QString v = value;
  return checkConditionValue(kSeekDate, QStringLiteral("="), v) == ValueCheck::Ok ? v : value;
}

}  // namespace

QString sqliteLiteral(const QString& text) {
  QString s = withoutNul(text);
  return u'\'' + s.replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString pgLiteral(const QString& text) {
  QString s = withoutNul(text);
  s.replace(u'\'', QStringLiteral("''"));
  if (!s.contains(u'\\')) return u'\'' + s + u'\'';
  return QStringLiteral("E'") + s.replace(u'\\', QStringLiteral("\\\\")) + u'\'';
}

// Dates are ISO text on both engines: a date condition compares the column's date part
// (a stored time of day passes "=" on its day) and picks no row whose text is no date,
// the same rows on both engines. LIKE compares exactly on both engines; the dialect's Unicode lower() on both sides
// ignores letter case. Column names are quoted: a column may be named like an SQL word.
QString seekConditionSqlite(const SeekCondition& c) {
  const db::Dialect d(db::Engine::SQLite);
  const QString col = d.quote(c.column);
  if (c.op == kOpLike)
    return QStringLiteral(" %1 Like %2 and ").arg(d.lower(col), d.lower(sqliteLiteral(likePattern(c.value))));
  if (c.tag == kSeekText && isCompareOp(c.op))
    return col + u' ' + c.op + u' ' + sqliteLiteral(c.value.trimmed()) + QStringLiteral(" AND ");
  if ((c.tag == kSeekNumber || c.tag == kSeekInteger) && isCompareOp(c.op))
    return col + u' ' + c.op + u' ' + numberOf(c.value) + QStringLiteral(" AND ");
  if (c.tag == kSeekDate && c.op == kOpMonth)
    return QStringLiteral(" substr(%1,6,2)=%2 AND ").arg(d.isoDatePart(col), sqliteLiteral(monthOf(c.value)));
  if (c.tag == kSeekDate && isCompareOp(c.op))
    return QStringLiteral(" %1 %2 %3 AND ").arg(d.isoDatePart(col), c.op, sqliteLiteral(dateValue(c.value)));
  badOperator(c);
}

// On PostgreSQL text compares in code-point order ("C"), as
// SQLite does, whatever the server's locale; LIKE has no escape character, so a
// backslash is an ordinary character, as on SQLite.
QString seekConditionPg(const SeekCondition& c) {
  const db::Dialect d(db::Engine::PostgreSQL);
  const QString col = d.quote(c.column);
  if (c.op == kOpLike)
    return QStringLiteral(" %1 Like %2 ESCAPE '' and ").arg(d.lower(col), d.lower(pgLiteral(likePattern(c.value))));
  if (c.tag == kSeekText && isCompareOp(c.op))
    return col + u' ' + c.op + u' ' + pgLiteral(c.value.trimmed()) + QStringLiteral(" COLLATE \"C\" AND ");
  if ((c.tag == kSeekNumber || c.tag == kSeekInteger) && isCompareOp(c.op))
    return col + u' ' + c.op + u' ' + numberOf(c.value) + QStringLiteral(" AND ");
  if (c.tag == kSeekDate && c.op == kOpMonth)
    return QStringLiteral(" substr(%1,6,2)=%2 AND ").arg(d.isoDatePart(col), pgLiteral(monthOf(c.value)));
  if (c.tag == kSeekDate && isCompareOp(c.op))
    return QStringLiteral(" %1 %2 %3 AND ").arg(d.isoDatePart(col), c.op, pgLiteral(dateValue(c.value)));
  badOperator(c);
}

QString joinSeekConditions(const QStringList& conditions) {
  QString sql = conditions.join(QString());
  if (sql.isEmpty()) return QStringLiteral("1=1");
  sql.chop(4);
  return sql;
}

QString buildSeekText(int sqlData, const std::vector<SeekCondition>& conditions) {
  QStringList parts;
  for (const SeekCondition& c : conditions)
    parts << (sqlData > 0 ? seekConditionPg(c) : seekConditionSqlite(c));
  return joinSeekConditions(parts);
}

QString seekTermOn(const QString& text, const QString& table, const QString& key, const QString& alias) {
  const QString where = text.trimmed();
  if (where.isEmpty() || where == u"1=1") return where;
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  for (const QString& name : {table, key, alias})
    if (!plain.match(name).hasMatch()) throw db::Error(QStringLiteral("invalid name for a search term: ") + name.left(40));
  return QStringLiteral("%1.%2 IN (SELECT %2 FROM %3 WHERE %4)").arg(alias, key, table, where);
}

}  // namespace zk_Brief
