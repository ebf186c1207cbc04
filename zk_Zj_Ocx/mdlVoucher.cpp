#include "zk_Zj_Ocx/mdlVoucher.h"

#include "db/Probes.h"
#include "db/Recordset.h"

#include <algorithm>

namespace zk_Zj_Ocx {

namespace {

// Date tokens in the order they are looked for: the first one found wins.
const char* const kTokens[] = {"YYYYMMDD", "YYYYMM", "MMDDYYYY", "DDMMYYYY", "YYYY", "YYMMDD",
                               "YYMM",     "DDMMYY", "MMYY",     "MMDD",     "DDMM"};

QString writeDate(const QString& token, const QDate& d) {
  QString out;
  for (int i = 0; i < token.size();) {
    if (token.mid(i, 4) == u"YYYY") {
      out += QStringLiteral("%1").arg(d.year() % 10000, 4, 10, QLatin1Char('0'));
      i += 4;
    } else if (token.mid(i, 2) == u"YY") {
      out += QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
      i += 2;
    } else if (token.mid(i, 2) == u"MM") {
      out += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
      i += 2;
    } else {
      out += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
      i += 2;
    }
  }
  return out;
}

bool allDigits(const QString& s) {
  return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString padded(qint64 n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

}  // namespace

VoucherShape voucherShape(const QString& pattern, const QDate& date) {
  const QString p = pattern.toUpper();
  VoucherShape s;
  int n = p.size();
  while (s.width < n && p.at(n - 1 - s.width) == u'X') ++s.width;
  if (s.width == 0) return s;
  const QString body = p.left(n - s.width);
  for (const char* t : kTokens) {
    const QString token = QLatin1String(t);
    const int at = body.indexOf(token);
    if (at < 0) continue;
    s.prefix = body.left(at) + writeDate(token, date) + body.mid(at + token.size());
    return s;
  }
  s.prefix = body;
  return s;
}

QString firstVoucherNo(const QString& pattern, const QDate& date) {
  const VoucherShape s = voucherShape(pattern, date);
  return s.width == 0 ? QString() : s.prefix + padded(1, s.width);
}

QString getVoucherNo(db::Connection& conn, const QDate& date, QString& pattern, int kind) {
  pattern = pattern.toUpper();
  const VoucherShape s = voucherShape(pattern, date);
  if (s.width == 0) return {};
  if (kind <= 50) return s.prefix + padded(1, s.width);
  const int len = int(s.prefix.size());
  // Bound, not spliced: a pattern may hold quotes.
  db::Recordset rs = conn.open(
      QStringLiteral("Select Distinct substr(fAcntNo,%1) From tAccountDetail Where substr(fAcntNo,1,%2)=?")
          .arg(len + 1)
          .arg(len),
      {s.prefix});
  qint64 top = -1;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString rest = rs[0].toString();
    // A counter that outgrew its width counts whole; otherwise the width's digits.
    const QString piece = allDigits(rest) ? rest : rest.left(s.width);
    if (!allDigits(piece) || piece.size() > 18) continue;
    top = std::max(top, piece.toLongLong());
  }
  return s.prefix + padded(top < 0 ? 1 : top + 1, s.width);
}

void lockVoucherNumbers(db::Connection& conn) {
  if (conn.engine() == db::Engine::PostgreSQL)
    conn.open(QStringLiteral("Select pg_advisory_xact_lock(90519051)"));
}

QString voucherPattern(db::Connection& conn, int state) {
  const int set = 51 + state;
  QString p;
  if (db::getTableCount(conn, QStringLiteral("tVUD_InvSet"), QStringLiteral("fSetNo=?"), {set}) > 0) {
    try {
      p = db::getSqlValue(conn, QStringLiteral("Select fSetAutoNo From tVUD_InvSet Where fSetNo=?"), {set});
    } catch (const db::Error&) {
      p.clear();
    }
  }
  return p.trimmed().isEmpty() ? QStringLiteral("yyyymmPZXXXXX") : p;
}

}  // namespace zk_Zj_Ocx
