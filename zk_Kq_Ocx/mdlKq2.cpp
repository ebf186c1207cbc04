#include "zk_Kq_Ocx/mdlKq2.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>

namespace zk_Kq_Ocx {

int fieldOfPosition(int position) { return position <= 7 ? position + 24 : position - 7; }
int positionOfField(int field) { return field >= 25 ? field - 24 : field + 7; }

DayTotals dayTotals(const QStringList& morning, const QStringList& afternoon) {
  std::map<QString, int> count;
  for (const QStringList* half : {&morning, &afternoon})
    for (const QString& mark : *half) ++count[mark];
  auto days = [&](const char* mark) { return count[QString::fromUtf8(mark)] / 2.0; };
  DayTotals t;
  t.goday = days("√");
  t.noworkday = days("○");
  t.sickday = days("◆");
  t.thingday = days("△");
  t.seeparentday = days("⊙");
  t.elseday = days("￠");
  t.lostday = t.noworkday + t.sickday + t.thingday + t.seeparentday + t.elseday;
  return t;
}

namespace {

QString numberText(const QString& text) {
  double v = 0;
  if (!vb::parseNumber(text, v) || v != std::floor(v)) return {};
  return QString::number(static_cast<long long>(v));
}

}  // namespace

QString registerYear(const QString& text) { return numberText(text); }
QString registerMonth(const QString& text) { return numberText(text); }

int ledgerColumn(int month) { return month <= 6 ? month + 6 : month + 7; }

std::vector<LedgerRow> readLedger(const LedgerQuery& q) {
  db::Connection& c = kqConn();
  const db::Dialect& d = c.dialect();
  const QString year = registerYear(q.year);
  QString sql = QStringLiteral("SELECT k.fcode, k.fName, k.fmonth, k.goday, b.fRz, b.fZc, b.fgzname"
                               " FROM tKq_Data_Simple k LEFT JOIN tRsBasic b ON b.fCode = k.fcode WHERE k.fYear = ?");
  db::Params params{year};
  const std::pair<QString, QString> prefixes[] = {
      {QStringLiteral("k.depart"), q.dept}, {QStringLiteral("k.fcode"), q.code}, {QStringLiteral("k.fName"), q.name}};
  for (const auto& [column, prefix] : prefixes)
    if (!prefix.isEmpty()) {
      sql += QStringLiteral(" AND ") + zk_Rs_Ocx::codePrefixTerm(column);
      params.push_back(prefix);
      params.push_back(prefix);
    }
  // Months in text order within a code, so a later row of one month replaces an earlier one.
  db::Recordset r = c.open(sql + QStringLiteral(" ORDER BY ") + d.orderBy(QStringLiteral("k.fcode")) +
                               QStringLiteral(", ") + d.orderBy(QStringLiteral("k.fmonth")),
                           params);
  // Transfers of the queried year, read once.
  QSet<QString> moved;
  if (!year.isEmpty()) {
    db::Recordset m = c.open(QStringLiteral("SELECT fcode FROM trsPersonMove WHERE wrtdate >= ? AND wrtdate < ?"),
                             {year + QStringLiteral("-01-01"), QString::number(year.toInt() + 1) + QStringLiteral("-01-01")});
    for (; !m.EOF_(); m.MoveNext()) moved.insert(m[0].toString());
  }
  std::vector<LedgerRow> rows;
  for (; !r.EOF_(); r.MoveNext()) {
    const QString code = r[0].toString();
    if (rows.empty() || rows.back().code != code) {
      LedgerRow row;
      row.code = code;
      row.name = r[1].toString();
      row.moved = moved.contains(code);
      row.post = r[4].toString();
      row.title = r[5].toString();
      row.grade = r[6].toString();
      rows.push_back(row);
    }
    const double month = vb::Val(r[2].toString());
    if (month < 1 || month > 12 || month != std::floor(month)) continue;
    rows.back().months[size_t(month) - 1] = r[3].toString();
  }
  for (LedgerRow& row : rows) {
    for (int m = 0; m < 12; ++m) {
      const double v = vb::Val(row.months[size_t(m)]);
      if (m < 6) row.firstHalf += v;
      row.total += v;
    }
  }
  return rows;
}

}  // namespace zk_Kq_Ocx
