/*
 * Runs the SQL for piece and time entries: looks up staff, processes and rates, adds and deletes
 * entries, recalculates their amounts and sums them by day. The two kinds share one set of
 * statements; workTable picks the table, and repriceWork alone also changes its price subquery
 * with the kind. Table names and column expressions are spliced into the text, while codes, names
 * and days are bound as parameters. Nothing is held between calls, so each result reflects the
 * database at that moment. saveWork stores the amount its caller passes; only repriceWork
 * calculates one from stored prices or rates.
 */
#include "zk_Gz_Ocx/mdlPayWork.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "zk_Gz_Ocx/mdlPayProc.h"

namespace zk_Gz_Ocx {

namespace {

// Cuts a stored date to its day, so a value with a time part still matches. Text in year-month-day
// order sorts by time, which lets the range conditions use plain >= and <=.
const QString kDay = QStringLiteral("SUBSTR(fDate, 1, 10)");

// Exact sums: each value in ten-thousandths, added as whole numbers on both engines.
QString exactSum(const QString& column) {
  // Rounding comes before the sum, so binary fractions cannot pile up: 0.1 and 0.2 become 1000 and
  // 2000, and their sum 3000 reads back through Currency::fromRaw as 0.3. SUM skips Nulls and
  // gives Null when no value remains.
  return QStringLiteral("SUM(CAST(ROUND(%1 * 10000) AS BIGINT))").arg(column);
}

}  // namespace

QString workTable(WorkKind kind) {
  return kind == WorkKind::Piece ? QStringLiteral("tGzTut") : QStringLiteral("tGzTimeWork");
}

QString dayText(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

std::optional<Staff> staffByCode(db::Connection& conn, const QString& code) {
  db::Recordset rs = conn.open(QStringLiteral("SELECT fCode, fName, fGzName FROM tRsBasic WHERE fCode = ?"), {code});
  if (rs.EOF_()) return std::nullopt;
  return Staff{rs[0].toString(), rs[1].toString(), rs[2].toString()};
}

std::optional<Staff> staffByName(db::Connection& conn, const QString& name) {
  // Names may repeat, so the order by code decides which employee is returned.
  db::Recordset rs = conn.open(QStringLiteral("SELECT fCode, fName, fGzName FROM tRsBasic WHERE fName = ? ORDER BY %1")
                                   .arg(conn.dialect().orderBy(QStringLiteral("fCode"))),
                               {name});
  if (rs.EOF_()) return std::nullopt;
  return Staff{rs[0].toString(), rs[1].toString(), rs[2].toString()};
}

std::optional<Process> processByCode(db::Connection& conn, const QString& code) {
  db::Recordset rs = conn.open(QStringLiteral("SELECT fcode, fName, fdj FROM tgzpro WHERE fcode = ?"), {code});
  if (rs.EOF_()) return std::nullopt;
  // The price stays a Variant, which keeps a missing price distinct from a price of 0.
  return Process{rs[0].toString(), rs[1].toString(), rs[2]};
}

// The employee's fGzName is the link to the rate's flevel. Null comes back for an unknown
// employee, a grade without a rate for this name, or a stored rate that is itself Null.
vb::Variant timeRate(db::Connection& conn, const QString& staffCode, const QString& processName) {
  db::Recordset rs = conn.open(QStringLiteral("SELECT u.fje FROM tGzTimeWorkUn u, tRsBasic b WHERE b.fCode = ? "
                                              "AND u.flevel = b.fGzName AND u.fProName = ?"),
                               {staffCode, processName});
  return rs.EOF_() ? vb::Variant::null() : rs[0];
}

QStringList pickLines(db::Connection& conn, bool processes, const QString& prefix) {
  const QString code = processes ? QStringLiteral("fcode") : QStringLiteral("fCode");
  // The always-true condition gives both queries a WHERE, so the prefix test can be appended with
  // AND to either.
  QString sql = processes ? QStringLiteral("SELECT fcode, fName FROM tgzpro WHERE 1 = 1")
                          : QStringLiteral("SELECT fCode, fName FROM tRsBasic WHERE fZt = 1");
  db::Params params;
  if (!prefix.isEmpty()) {
    sql += QStringLiteral(" AND ") + beginsWith(code, int(prefix.size()));
    params.push_back(prefix);
  }
  sql += QStringLiteral(" ORDER BY ") + conn.dialect().orderBy(code);
  QStringList lines;
  for (db::Recordset rs = conn.open(sql, params); !rs.EOF_(); rs.MoveNext())
    lines << rs[0].toString() + u'_' + rs[1].toString();
  return lines;
}

std::vector<WorkRow> readDay(db::Connection& conn, WorkKind kind, const QDate& day, const QString& staffCode) {
  db::Recordset rs = conn.open(QStringLiteral("SELECT fprocode, foutput, fje FROM %1 WHERE %2 = ? AND fcode = ? ORDER BY %3")
                                   .arg(workTable(kind), kDay, conn.dialect().orderBy(QStringLiteral("fprocode"))),
                               {dayText(day), staffCode});
  std::vector<WorkRow> rows;
  for (; !rs.EOF_(); rs.MoveNext()) rows.push_back({rs[0].toString(), rs[1], rs[2]});
  return rows;
}

WorkSave saveWork(db::Connection& conn, WorkKind kind, const QDate& day, const QString& staffCode,
                  const QString& proCode, double output, vb::Currency amount) {
  // Both checks and the write share this transaction; the early returns leave before anything has
  // been written.
  db::Transaction t = conn.begin();
  if (!staffByCode(conn, staffCode)) return WorkSave::UnknownStaff;
  if (!processByCode(conn, proCode)) return WorkSave::UnknownProcess;
  const QString table = workTable(kind);
  // The conflict target needs the unique index on these three columns that tables() declares for
  // both tables. A stored entry of 5 and 10.00 saved again with 2 and 4.00 becomes 7 and 14.00.
  conn.execute(QStringLiteral("INSERT INTO %1 (fDate, fcode, fprocode, foutput, fje) VALUES (?, ?, ?, ?, ?) "
                              "ON CONFLICT (fDate, fcode, fprocode) DO UPDATE SET "
                              "foutput = COALESCE(%1.foutput, 0) + excluded.foutput, "
                              "fje = COALESCE(%1.fje, 0) + excluded.fje")
                   .arg(table),
               {dayText(day), staffCode, proCode, output, amount});
  t.commit();
  return WorkSave::Done;
}

int deleteWork(db::Connection& conn, WorkKind kind, const QDate& day, const QString& staffCode,
               const QString& proCode) {
  return conn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND fcode = ? AND fprocode = ?").arg(workTable(kind), kDay),
                      {dayText(day), staffCode, proCode});
}

// Conditions and their parameters are appended in step, because the placeholders are matched by
// position. The price subquery has none of its own, so params belongs to the conditions alone.
int repriceWork(db::Connection& conn, WorkKind kind, const Reprice& range) {
  const QString table = workTable(kind);
  QString where;
  db::Params params;
  if (range.from.isValid()) {
    where += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(kDay);
    params.push_back(dayText(range.from));
    params.push_back(dayText(range.to.isValid() ? range.to : range.from));
  }
  if (!range.staff.isEmpty()) {
    where += QStringLiteral(" AND fcode = ?");
    params.push_back(range.staff);
  }
  if (!range.proc.isEmpty()) {
    where += QStringLiteral(" AND fprocode = ?");
    params.push_back(range.proc);
  }
  // The price or rate of the entry's process; entries without one keep their amount.
  const QString price =
      kind == WorkKind::Piece
          ? QStringLiteral("SELECT p.fdj FROM tgzpro p WHERE p.fcode = %1.fprocode AND p.fdj IS NOT NULL").arg(table)
          : QStringLiteral("SELECT u.fje FROM tGzTimeWorkUn u, tRsBasic b, tgzpro p WHERE b.fCode = %1.fcode "
                           "AND p.fcode = %1.fprocode AND u.flevel = b.fGzName AND u.fProName = p.fName "
                           "AND u.fje IS NOT NULL")
                .arg(table);
  // The subquery serves twice: EXISTS keeps entries without a price out of the update, and the
  // other use supplies the value. That one is limited to one row because the index on rates is not
  // unique, so several could match. An output of 0.25 at 0.3333 gives 0.083325, stored as 0.0833.
  return conn.execute(QStringLiteral("UPDATE %1 SET fje = ROUND(CAST(foutput * (%2%3) AS NUMERIC), 4) "
                                     "WHERE EXISTS (%2)%4")
                          .arg(table, price, conn.dialect().limit(1), where),
                      params);
}

std::vector<DayTotal> dailyTotals(db::Connection& conn, WorkKind kind, const QString& staffCode, const QDate& from,
                                  const QDate& to) {
  // Days without entries produce no row, so the result may have gaps between from and to.
  db::Recordset rs = conn.open(QStringLiteral("SELECT %1 AS fday, %2 AS sl, %3 AS je FROM %4 WHERE fcode = ? "
                                              "AND %1 >= ? AND %1 <= ? GROUP BY %1 ORDER BY %1")
                                   .arg(kDay, exactSum(QStringLiteral("foutput")), exactSum(QStringLiteral("fje")),
                                        workTable(kind)),
                               {staffCode, dayText(from), dayText(to)});
  std::vector<DayTotal> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    DayTotal d;
    d.day = QDate::fromString(rs[0].toString().left(10), QStringLiteral("yyyy-MM-dd"));
    // The sum is already in ten-thousandths, hence fromRaw; a Null sum leaves the optional empty
    // instead of showing 0.
    if (!rs[1].isNull()) d.output = vb::Currency::fromRaw(rs[1].toLong());
    if (!rs[2].isNull()) d.amount = vb::Currency::fromRaw(rs[2].toLong());
    out.push_back(d);
  }
  return out;
}

// The price shown is the process's current fdj, for time work too, whereas the amount is the
// stored one; the two need not agree.
std::vector<DetailRow> dayDetail(db::Connection& conn, WorkKind kind, const QString& staffCode, const QDate& day) {
  db::Recordset rs = conn.open(QStringLiteral("SELECT w.fprocode, p.fName, w.foutput, p.fdj, w.fje FROM %1 w, tgzpro p "
                                              "WHERE p.fcode = w.fprocode AND w.fcode = ? AND SUBSTR(w.fDate, 1, 10) = ? "
                                              "ORDER BY %2")
                                   .arg(workTable(kind), conn.dialect().orderBy(QStringLiteral("w.fprocode"))),
                               {staffCode, dayText(day)});
  std::vector<DetailRow> rows;
  for (; !rs.EOF_(); rs.MoveNext()) rows.push_back({rs[0].toString(), rs[1].toString(), rs[2], rs[3], rs[4]});
  return rows;
}

// Multiplies as integers in 128 bits, since the product of two 64-bit values may not fit in 64.
// For 2.5 and 1.25, 25000 * 12500 = 312500000; adding half and dividing gives 313 cents, shown as
// 3.13.
QString payText(const QString& output, const QString& price) {
  try {
    // Rounded once, from the exact product of two four-decimal numbers.
    const __int128 product = __int128(vb::Currency::fromDouble(vb::Val(output)).tenThousandths) *
                             vb::Currency::fromDouble(vb::Val(price)).tenThousandths;  // 1e-8 units
    const __int128 half = 500000, unit = 1000000;
    // Integer division truncates toward zero, so a negative product is negated, rounded and
    // negated back: -3.125 gives -3.13.
    const __int128 cents = product >= 0 ? (product + half) / unit : -((-product + half) / unit);
    // One cent is 100 ten-thousandths, the unit fromRaw takes.
    return vb::Currency::fromRaw(int64_t(cents * 100)).toString(2);
  } catch (const std::exception&) {
    return QStringLiteral("0.00");  // beyond any amount a document holds
  }
}

}  // namespace zk_Gz_Ocx
