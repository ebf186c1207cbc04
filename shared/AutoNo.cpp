#include "shared/AutoNo.h"

#include "db/Connection.h"
#include "db/Recordset.h"

#include <QSet>
#include <QStringList>

namespace shared {

namespace {

// First match in this order wins, wherever it stands in the pattern.
const char* const kDateTokens[] = {"YYYYMMDD", "YYYYMM", "MMDDYYYY", "DDMMYYYY", "YYYY", "YYMMDD",
                                   "YYMM",     "DDMMYY", "MMYY",     "MMDD",     "DDMM"};

QString writeDate(const QString& token, const QDate& date) {
  QString out;
  for (int i = 0; i < token.size();) {
    if (token.mid(i, 4) == QLatin1String("YYYY")) {
      out += QString::number(date.year()).rightJustified(4, '0');
      i += 4;
    } else if (token.mid(i, 2) == QLatin1String("YY")) {
      out += QString::number(date.year() % 100).rightJustified(2, '0');
      i += 2;
    } else if (token.mid(i, 2) == QLatin1String("MM")) {
      out += QString::number(date.month()).rightJustified(2, '0');
      i += 2;
    } else {
      out += QString::number(date.day()).rightJustified(2, '0');
      i += 2;
    }
  }
  return out;
}

bool allDigits(QStringView s) {
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// Counters are kept as digit texts, so that no width overflows a machine number.
QString stripZeros(const QString& digits) {
  int i = 0;
  while (i < digits.size() - 1 && digits[i] == u'0') ++i;
  return digits.mid(i);
}

bool lessDigits(const QString& a, const QString& b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

QString plusOne(QString digits) {
  for (int i = digits.size() - 1; i >= 0; --i) {
    if (digits[i] != u'9') {
      digits[i] = QChar(digits[i].unicode() + 1);
      return digits;
    }
    digits[i] = u'0';
  }
  return QStringLiteral("1") + digits;
}

QString formatDigits(const AutoNoPattern& p, const QString& digits) {
  return p.prefix + digits.rightJustified(p.width, u'0');
}

// Holds the voucher counter until the caller's transaction ends: a second
// workstation's reading waits here until the first has stored its number.
void lockCounter(db::Connection& conn) {
  if (conn.transactionLevel() == 0) return;
  if (conn.engine() == db::Engine::PostgreSQL) {
    constexpr qint64 kVoucherLock = 0x7A6B41636E744E6FLL;  // one key for tAccountDetail.fAcntNo
    conn.execute(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {kVoucherLock});
  } else {
    // A write statement takes SQLite's write lock for the rest of the transaction.
    conn.execute(QStringLiteral("UPDATE tAccountDetail SET fAcntNo = fAcntNo WHERE 1 = 0"));
  }
}

// The run is full: one more digit rather than starting again at numbers in use; past
// the numbers that grew already.
QString grow(const AutoNoPattern& p, const QString& longest) {
  const QString grown = QStringLiteral("1") + QString(p.width, u'0');
  return longest.isEmpty() || lessDigits(plusOne(longest), grown) ? grown : plusOne(longest);
}

// The numbers of a table's column that begin with the prefix, read as a range on the
// column's index. U+FFFF sorts above every character in binary order and in the ICU
// root collation alike, so no number under the prefix falls outside the range.
QStringList numbersUnder(db::Connection& conn, const QString& table, const QString& column, const QString& prefix) {
  const QString t = conn.dialect().name(table), c = conn.dialect().name(column);
  db::Recordset rs = prefix.isEmpty()
                         ? conn.open(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL").arg(c, t))
                         : conn.open(QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? AND %1 < ?").arg(c, t),
                                     {prefix, prefix + QChar(0xFFFF)});
  QStringList out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString no = rs[0].toString();
    if (no.startsWith(prefix)) out << no;  // a column collation may match more loosely
  }
  return out;
}

}  // namespace

AutoNoPattern parseAutoNoPattern(const QString& pattern, const QDate& date) {
  const QString up = pattern.toUpper();
  AutoNoPattern p;
  for (int i = up.size() - 1; i >= 0 && up[i] == u'X'; --i) ++p.width;
  if (p.width == 0) return p;
  const int end = up.size() - p.width;  // where the X run starts
  for (const char* t : kDateTokens) {
    const QString token = QString::fromLatin1(t);
    const int pos = up.indexOf(token);
    if (pos < 0) continue;
    p.prefix = up.left(pos) + writeDate(token, date) + up.mid(pos + token.size(), end - pos - token.size());
    return p;
  }
  p.prefix = up.left(end);
  return p;
}

QString formatAutoNo(const AutoNoPattern& p, qint64 counter) {
  return formatDigits(p, QString::number(counter));
}

QString getInvSet(db::Connection& conn, int setNo) {
  if (!conn.dialect().tableExists(conn, QStringLiteral("tVUD_InvSet"))) return {};
  // A flag left Null counts as in use: only 1 marks a row as not in use.
  db::Recordset rs = conn.open(QStringLiteral("SELECT fSetAutoNo FROM tVUD_InvSet WHERE fSetNo = ? "
                                              "AND COALESCE(fSetNoUse_, 0) <> 1 ORDER BY fRowID"),
                               {setNo});
  if (rs.EOF_()) return {};
  return rs[QStringLiteral("fSetAutoNo")].toString();
}

QString getAutoNo(db::Connection& conn, const QDate& date, const QString& pattern, int setNo) {
  const AutoNoPattern p = parseAutoNoPattern(pattern, date);
  if (p.width == 0) return {};
  if (setNo == -1) return formatAutoNo(p, 1);
  if (setNo <= 50) return {};

  lockCounter(conn);
  const int len = int(p.prefix.size());
  db::Recordset rs = conn.open(
      QStringLiteral("SELECT fAcntNo FROM tAccountDetail WHERE SUBSTR(fAcntNo, 1, ?) = ?"),
      {len, p.prefix});

  QSet<QString> used;
  QString highest;   // of the counters in the width right after the prefix
  QString longest;   // of whole counters that outgrew the width
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString no = rs[QStringLiteral("fAcntNo")].toString();
    if (!no.startsWith(p.prefix)) continue;  // a column collation may match more loosely
    used.insert(no);
    const QString piece = no.mid(len, p.width);
    if (allDigits(piece) && (highest.isEmpty() || lessDigits(highest, stripZeros(piece))))
      highest = stripZeros(piece);
    const QString rest = no.mid(len);
    if (rest.size() > p.width && allDigits(rest) &&
        (longest.isEmpty() || lessDigits(longest, stripZeros(rest))))
      longest = stripZeros(rest);
  }

  QString next = highest.isEmpty() ? QStringLiteral("1") : plusOne(highest);
  if (next.size() > p.width) next = grow(p, longest);
  while (used.contains(formatDigits(p, next))) next = plusOne(next);
  return formatDigits(p, next);
}

QString getBillAutoNo(db::Connection& conn, const QDate& date, const QString& pattern, const QString& headsTable,
                      const QString& archiveTable) {
  const AutoNoPattern p = parseAutoNoPattern(pattern, date);
  if (p.width == 0) return {};
  const int len = int(p.prefix.size());
  const QString column = QStringLiteral("fInvNo");

  QSet<QString> used;
  QString highest;  // the largest piece as text, as the bill windows have always counted
  QString longest;  // of whole counters that outgrew the width
  for (const QString& no : numbersUnder(conn, headsTable, column, p.prefix)) {
    used.insert(no);
    const QString piece = no.mid(len, p.width);
    if (allDigits(piece) && (highest.isEmpty() || highest < piece)) highest = piece;
    const QString rest = no.mid(len);
    if (rest.size() > p.width && allDigits(rest) && (longest.isEmpty() || lessDigits(longest, stripZeros(rest))))
      longest = stripZeros(rest);
  }
  // Closed bills keep their numbers: they are stepped over, not counted from.
  if (!archiveTable.isEmpty())
    for (const QString& no : numbersUnder(conn, archiveTable, column, p.prefix)) used.insert(no);

  QString next = highest.isEmpty() ? QStringLiteral("1") : plusOne(stripZeros(highest));
  if (next.size() > p.width) next = grow(p, longest);
  while (used.contains(formatDigits(p, next))) next = plusOne(next);
  return formatDigits(p, next);
}

}  // namespace shared
