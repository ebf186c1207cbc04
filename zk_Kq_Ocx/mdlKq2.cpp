/*
 * Reads and writes the half-day register through kqConn and works out its dates, totals and yearly
 * ledger. Stored mark fields are named by day number while the callers' rows run by position, so
 * the position and field functions translate between the two and the date functions build on them.
 * Year and month are stored as texts that may differ in form, so saving, deleting and counting
 * first collect the stored texts of the month and build their condition from those. saveRegister
 * replaces a whole department month inside one transaction and checks each row against the
 * personnel records before inserting it.
 */
#include "zk_Kq_Ocx/mdlKq2.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "shared/Period.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>

namespace zk_Kq_Ocx {

// A start day of 0 or beyond 28 either way becomes 1, so 31 and -30 both give 1 while -25 stays.
// The resulting day number is at most 28 and so exists in every month.
int registerStartDay(int startDay) { return startDay == 0 || std::abs(startDay) > 28 ? 1 : startDay; }

namespace {

int firstDayNumber(int startDay) { return std::abs(registerStartDay(startDay)); }

}  // namespace

// With start day -25, position 1 gives (25 + 1 - 2) % 31 + 1 = 25, position 7 gives 31 and
// position 8 wraps to 1.
int fieldOfPosition(int position, int startDay) { return (firstDayNumber(startDay) + position - 2) % 31 + 1; }
// Inverse of fieldOfPosition for 1 to 31. Adding 31 keeps the dividend from going negative, as %
// would keep the sign: field 24 under -25 gives (24 - 25 + 31) % 31 + 1 = 31.
int positionOfField(int field, int startDay) { return (field - firstDayNumber(startDay) + 31) % 31 + 1; }

DayTotals dayTotals(const QStringList& morning, const QStringList& afternoon) {
  std::map<QString, int> count;
  for (const QStringList* half : {&morning, &afternoon})
    for (const QString& mark : *half) ++count[mark];
  // Dividing by 2.0 keeps half days, so three marks give 1.5. A mark that did not occur enters the
  // map as 0.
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
  // A text that is no number or has a fraction gives a null string, which findLastMarkDate reads
  // as 0 and passes over.
  if (!vb::parseNumber(text, v) || v != std::floor(v)) return {};
  return QString::number(static_cast<long long>(v));
}

}  // namespace

QString registerYear(const QString& text) { return numberText(text); }
QString registerMonth(const QString& text) { return numberText(text); }

QDate positionDate(int year, int month, int position, int startDay) {
  // Without this check the wrap in fieldOfPosition would give position 32 the field of position 1.
  if (position < 1 || position > 31) return {};
  const QDate start = registerStart(year, month, startDay);
  // For March 2024 under -25, position 5 is field 29 and gives 29 February, position 6 is field 30
  // and gives an invalid date, and position 8 is field 1 and gives 1 March.
  const int day = fieldOfPosition(position, startDay);
  // Day numbers from the start's on lie in the start's month, the smaller ones in the next.
  if (day >= start.day()) return QDate(start.year(), start.month(), day);
  const QDate next = start.addMonths(1);
  return QDate(next.year(), next.month(), day);
}

QDate registerStart(int year, int month, int startDay) {
  return shared::getStartDate(QDate(year, month, 1), registerStartDay(startDay));
}
QDate registerEnd(int year, int month, int startDay) { return shared::getEndDate(registerStart(year, month, startDay)); }

std::vector<int> openPositions(const QDate& last, int year, int month, int startDay) {
  std::vector<int> open;
  for (int p = 1; p <= 31; ++p) {
    const QDate d = positionDate(year, month, p, startDay);
    // An invalid last date opens nothing, because d is valid here. With last 24 March 2024 under
    // -25, position 31 opens in month 3 and position 1, 25 March, in month 4.
    if (d.isValid() && (d == last || d == last.addDays(1))) open.push_back(p);
  }
  return open;
}

std::vector<std::pair<QString, QString>> storedMonthTexts(int year, int month) {
  return storedMonthTexts(kqConn(), year, month);
}

std::vector<std::pair<QString, QString>> storedMonthTexts(db::Connection& conn, int year, int month) {
  db::Recordset r = conn.open(QStringLiteral("SELECT DISTINCT fYear, fmonth FROM tKq_Data_Simple"));
  std::vector<std::pair<QString, QString>> out;
  for (; !r.EOF_(); r.MoveNext()) {
    const QString y = r[0].toString(), m = r[1].toString();
    // The comparison is by value, but the pair is kept exactly as read so that an SQL equality on
    // it finds the stored rows.
    if (registerYear(y) == QString::number(year) && registerMonth(m) == QString::number(month)) out.emplace_back(y, m);
  }
  return out;
}

// "(fYear = ? AND fmonth = ?) OR ..." over the stored texts of one register month;
// "1=0" when there are none.
QString monthCondition(const std::vector<std::pair<QString, QString>>& texts, std::vector<db::Param>& params) {
  QStringList terms;
  for (const auto& [y, m] : texts) {
    terms << QStringLiteral("(fYear = ? AND fmonth = ?)");
    // Values go behind those already in params, so a caller whose own placeholders come first must
    // add its values before this call.
    params.push_back(y);
    params.push_back(m);
  }
  // The outer brackets matter: AND binds tighter than OR, so without them a caller's department
  // condition would cover only the first pair and a delete could reach other departments.
  return terms.isEmpty() ? QStringLiteral("1=0") : QStringLiteral("(") + terms.join(QStringLiteral(" OR ")) + u')';
}

QDate findLastMarkDate(int startDay) {
  db::Connection& c = kqConn();
  int bestYear = 0, bestMonth = 0;
  {
    db::Recordset r = c.open(QStringLiteral("SELECT DISTINCT fYear, fmonth FROM tKq_Data_Simple"));
    for (; !r.EOF_(); r.MoveNext()) {
      const int y = registerYear(r[0].toString()).toInt();
      const int m = registerMonth(r[1].toString()).toInt();
      if (m < 1 || m > 12 || y < 1) continue;
      // Year and month compare as one number, so 202501 beats 202412. Both start at 0, which any
      // usable row exceeds.
      if (y * 100 + m > bestYear * 100 + bestMonth) bestYear = y, bestMonth = m;
    }
  }
  if (bestYear == 0) return QDate::currentDate().addDays(-1);
  db::Params params;
  const QString where = monthCondition(storedMonthTexts(bestYear, bestMonth), params);
  const QDate end = registerEnd(bestYear, bestMonth, startDay);
  // The mark fields carry the day number, so under -25 this looks at m24 and a24. COALESCE makes a
  // Null mark count as an empty one.
  db::Recordset r = c.open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Simple WHERE ") + where +
                               QStringLiteral(" AND (COALESCE(m%1, '') <> '' OR COALESCE(a%1, '') <> '')").arg(end.day()),
                           params);
  return r[0].toLong() > 0 ? end : QDate();
}

SaveRefusal saveRegister(const QString& dept, int year, int month, const QString& chgman, const QString& kqman,
                         const std::vector<RegisterRow>& rows, int startDay) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  // The department comes first because its placeholder leads the condition. The same params serve
  // both the kept columns and the delete.
  db::Params params{dept};
  const QString where = QStringLiteral("depart = ? AND ") + monthCondition(storedMonthTexts(year, month), params);
  // The values of each row below are bound in exactly this order, so a column added here needs its
  // value at the same place there.
  QStringList columns{"fcode", "fName", "depart", "demo", "goday", "lostday", "noworkday", "sickday", "thingday",
                      "elseday", "seeparentday", "fYear", "fmonth", "chgman", "kqman"};
  // Columns are named in position order, under -25 from m25 through m31 to m24, so the marks of a
  // row can be bound straight from its lists.
  for (int p = 1; p <= 31; ++p) columns << QStringLiteral("m%1").arg(fieldOfPosition(p, startDay));
  for (int p = 1; p <= 31; ++p) columns << QStringLiteral("a%1").arg(fieldOfPosition(p, startDay));
  // An employee keeps the month's values of columns this window does not know.
  // The row key is the new rows' own.
  const db::KeptColumns kept(c, QStringLiteral("tKq_Data_Simple"), {QStringLiteral("fcode"), QStringLiteral("depart")},
                             columns + QStringList{QStringLiteral("fAutoID")}, where, params);
  // The delete must come after kept is built, since kept draws on the old rows.
  c.execute(QStringLiteral("DELETE FROM tKq_Data_Simple WHERE ") + where, params);
  const QString insert = QStringLiteral("INSERT INTO tKq_Data_Simple (%1) VALUES (%2)")
                             .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u','));
  // The personnel records of the pairs, read once.
  QHash<QString, std::pair<QString, int>> staff;
  {
    db::Recordset r = c.open(QStringLiteral("SELECT fCode, fName, fzt FROM tRsBasic"));
    for (; !r.EOF_(); r.MoveNext())
      staff.insert(r[0].toString().trimmed(), {r[1].toString().trimmed(), int(vb::Val(r[2].toString()))});
  }
  // Rows are checked between inserts, so a refusal on pair 3 comes after the delete and two
  // inserts. Returning before t.commit() leaves all of them uncommitted.
  for (size_t i = 0; i < rows.size(); ++i) {
    const RegisterRow& row = rows[i];
    const int pair = int(i) + 1;
    if (row.code.trimmed().isEmpty() && row.name.trimmed().isEmpty())
      return {pair, QStringLiteral("请输入员工姓名及工号!"), 64};
    const auto found = staff.constFind(row.code.trimmed());
    if (found == staff.constEnd() || found->first != row.name.trimmed())
      return {pair, row.name + QStringLiteral("个人档案不存在,或姓名、工号不匹配，此人记录不能存盘！"), 0};
    if (found->second != 1) return {pair, row.name + QStringLiteral("此人已离职,无法录入!"), 64};
    const DayTotals d = dayTotals(row.morning, row.afternoon);
    db::Params values{row.code, row.name, dept, row.demo, d.goday, double(float(d.lostday)), d.noworkday,
                      d.sickday, d.thingday, d.elseday, d.seeparentday, QString::number(year),
                      QString::number(month), chgman, kqman};
    // A list shorter than 31 is filled up with null strings, so the number of values matches the
    // placeholders.
    for (const QStringList* half : {&row.morning, &row.afternoon})
      for (int p = 0; p < 31; ++p) values.push_back(p < half->size() ? half->at(p) : QString());
    c.execute(insert, values);
  }
  // Runs after the inserts, when the new rows exist, and names the month by the normalised texts
  // they were stored with rather than by the old ones in where.
  kept.restore(c, QStringLiteral("fYear = ? AND fmonth = ?"), {QString::number(year), QString::number(month)});
  t.commit();
  return {};
}

int deleteRegisterRows(const QString& code, const QString& dept, int year, int month) {
  db::Params params{code, dept};
  const QString where =
      QStringLiteral("fcode = ? AND depart = ? AND ") + monthCondition(storedMonthTexts(year, month), params);
  return kqConn().execute(QStringLiteral("DELETE FROM tKq_Data_Simple WHERE ") + where, params);
}

int countRegisterRows(const QString& code, const QString& dept, int year, int month) {
  db::Params params{code, dept};
  const QString where =
      QStringLiteral("fcode = ? AND depart = ? AND ") + monthCondition(storedMonthTexts(year, month), params);
  // COUNT gives one row even when nothing matches, so the field is read without an end check. The
  // condition is the one deleteRegisterRows uses.
  return int(kqConn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Simple WHERE ") + where, params)[0].toLong());
}

// June lands in column 12 and July in 14, so no month takes column 13.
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
      // The prefix is bound twice, once for each placeholder of the term.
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
    // The upper bound is the first day of the next year, excluded, so a 31 December value with a
    // time of day still counts.
    db::Recordset m = c.open(QStringLiteral("SELECT fcode FROM trsPersonMove WHERE wrtdate >= ? AND wrtdate < ?"),
                             {year + QStringLiteral("-01-01"), QString::number(year.toInt() + 1) + QStringLiteral("-01-01")});
    for (; !m.EOF_(); m.MoveNext()) moved.insert(m[0].toString());
  }
  std::vector<LedgerRow> rows;
  for (; !r.EOF_(); r.MoveNext()) {
    const QString code = r[0].toString();
    // Relies on the order by code: rows of one employee must be adjacent, or the employee would
    // appear twice. Name and personnel fields come from the first row.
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
    // The employee's row already exists here, so someone with only unusable months is still
    // listed, with empty months.
    if (month < 1 || month > 12 || month != std::floor(month)) continue;
    rows.back().months[size_t(month) - 1] = r[3].toString();
  }
  // Totals are summed after all rows are read, so a month that was replaced, such as "05" by "5",
  // is not counted twice.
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
