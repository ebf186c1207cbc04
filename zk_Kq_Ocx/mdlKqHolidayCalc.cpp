#include "zk_Kq_Ocx/mdlKqHolidayCalc.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/mdlKqHoliday.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "db/Dialect.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace zk_Kq_Ocx {

namespace {

// Day texts compare as text: "first <= fDate < the day after last" also takes in a stored
// date that carries a time of day.
db::Params rangeParams(const QDate& first, const QDate& last) { return {first, last.addDays(1)}; }

int wholeDays(double v) { return int(std::max<long long>(0, std::llround(v))); }

// Writes days d + 0 .. d + following that lie from from to until (an invalid until: no
// upper bound).
void addOccurrence(std::vector<QDate>& days, const QDate& d, int following, const QDate& from, const QDate& until) {
  for (int k = 0; k <= following; ++k) {
    const QDate day = d.addDays(k);
    if (until.isValid() && day > until) break;
    if (day >= from) days.push_back(day);
  }
}

QDate yearOccurrence(int year, int month, int day) {
  if (month == 2 && day == 29 && !QDate::isLeapYear(year)) return QDate(year, 2, 28);
  return makeDate(int16_t(year), month, day);
}

}  // namespace

QDate makeDate(int16_t year, int month, int day) {
  QDate d(year, 1, 1);
  if (month > 1) d = d.addMonths(month - 1);
  if (day > 1) d = d.addDays(day - 1);
  return d;
}

void presetDayRecords(const QDate& first, const QDate& last) {
  if (!first.isValid() || !last.isValid() || first > last) return;
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  const QDate thisDate = kq().ThisDate;
  const db::Param year = thisDate.isValid() ? db::Param(thisDate.year()) : db::Param(vb::Variant::null());
  const db::Param month = thisDate.isValid() ? db::Param(thisDate.month()) : db::Param(vb::Variant::null());
  // One set-based insert per day, the period stamped on at once; the key skips the days
  // that exist, also those another workstation adds at the same moment.
  const QString insert = QStringLiteral(
      "INSERT INTO tKq_Data_Day (fCode, fDate, fNum, fYear, fMonth) SELECT fCode, ?, '', ?, ? FROM tRsBasic"
      " WHERE fzt = 1 AND fCode IS NOT NULL ON CONFLICT (fCode, fDate) DO NOTHING");
  for (QDate d = first; d <= last; d = d.addDays(1)) c.execute(insert, {d, year, month});
  // The leavers first, in one statement (the code is the staff's key); then their records
  // of the range, code by code.
  db::Recordset gone = c.open(QStringLiteral("SELECT DISTINCT fCode FROM tKq_Data_Day WHERE fDate >= ? AND fDate < ?"
                                             " AND fCode NOT IN (SELECT fCode FROM tRsBasic WHERE fzt = 1 AND fCode IS NOT NULL)"),
                              rangeParams(first, last));
  for (; !gone.EOF_(); gone.MoveNext()) {
    db::Params p = rangeParams(first, last);
    p.insert(p.begin(), gone[0].toString());
    c.execute(QStringLiteral("DELETE FROM tKq_Data_Day WHERE fCode = ? AND fDate >= ? AND fDate < ?"), p);
  }
  // The stamp on the records that do not carry it yet: a record written again with the
  // values it holds would only cost the time.
  db::Params stamp{year, month};
  for (const db::Param& p : rangeParams(first, last)) stamp.push_back(p);
  c.execute(thisDate.isValid()
                ? QStringLiteral("UPDATE tKq_Data_Day SET fYear = ?, fMonth = ? WHERE fDate >= ? AND fDate < ?"
                                 " AND (fYear IS NULL OR fMonth IS NULL OR fYear <> ? OR fMonth <> ?)")
                : QStringLiteral("UPDATE tKq_Data_Day SET fYear = ?, fMonth = ? WHERE fDate >= ? AND fDate < ?"
                                 " AND (fYear IS NOT NULL OR fMonth IS NOT NULL)"),
            thisDate.isValid() ? db::Params{year, month, stamp[2], stamp[3], year, month} : stamp);
  t.commit();
}

std::vector<QDate> holidayDays(const HolidayCycle& cycle, const QDate& first, const QDate& last) {
  std::vector<QDate> days;
  if (cycle.way == 0) {
    if (!cycle.date1.isValid() || !cycle.date2.isValid()) return days;
    for (QDate d = std::max(cycle.date1, first); d <= std::min(cycle.date2, last); d = d.addDays(1)) days.push_back(d);
    return days;
  }
  const QDate from = cycle.date1.isValid() && cycle.date1 > first ? cycle.date1 : first;
  const QDate to = cycle.date2.isValid() && cycle.date2 < last ? cycle.date2 : last;
  const int following = wholeDays(cycle.day2);
  const int month1 = int(cycle.month1);
  const int day1 = int(cycle.day1);
  // Occurrences begun before the window that reach into it, oldest first, then those
  // from the window's own start on.
  std::vector<QDate> earlier;
  std::vector<QDate> starts;
  switch (cycle.way) {
    case 1: {
      const int y0 = from.year();
      for (int y = y0 - 1;; --y) {
        const QDate d = yearOccurrence(y, month1, day1);
        if (d.addDays(following) < from) break;
        if (d < from) earlier.push_back(d);
      }
      for (int i = 0;; ++i) {
        const QDate d = yearOccurrence(y0 + i, month1, day1);
        if (d > to) break;
        starts.push_back(d);
      }
      break;
    }
    case 2: {
      const QDate base = makeDate(int16_t(from.year()), from.month(), day1);
      for (int i = 1;; ++i) {
        const QDate d = base.addMonths(-i);
        if (d.addDays(following) < from) break;
        if (d < from) earlier.push_back(d);
      }
      for (int i = 0;; ++i) {
        const QDate d = base.addMonths(i);
        if (d > to) break;
        starts.push_back(d);
      }
      break;
    }
    case 3: {
      if (cycle.week < 0 || cycle.week > 6) return days;
      // fWeek counts from Sunday = 0; Qt's dayOfWeek from Monday = 1 to Sunday = 7.
      const int wanted = cycle.week == 0 ? 7 : cycle.week;
      const QDate firstOne = from.addDays((wanted - from.dayOfWeek() + 7) % 7);
      for (int i = 1;; ++i) {
        const QDate d = firstOne.addDays(-7 * i);
        if (d.addDays(following) < from) break;
        earlier.push_back(d);
      }
      for (QDate d = firstOne; d <= to; d = d.addDays(7)) starts.push_back(d);
      break;
    }
    default: return days;
  }
  std::reverse(earlier.begin(), earlier.end());
  // One begun before the window writes only the window's days; one begun in it is
  // written whole, continuation past the window included.
  for (const QDate& d : earlier) addOccurrence(days, d, following, from, to);
  for (const QDate& d : starts) addOccurrence(days, d, following, from, {});
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

void insertHolidayRows(const std::vector<HolidayStaff>& staff, int level, const QDate& day, const QString& code,
                       const QString& jrCode, const QString& time1, const QString& time2, int flag) {
  db::Connection& c = kqConn();
  const QString insert = QStringLiteral(
      "INSERT INTO tKq_Holiday_Tmp (fDate, fRsCode, fJrCode, fTime1, fTime2, fNeedOk) VALUES (?, ?, ?, ?, ?, ?)");
  for (const HolidayStaff& s : staff) {
    bool covered = false;
    switch (level) {
      case 0: covered = true; break;
      case 1: covered = s.deptCode.startsWith(code); break;
      case 2: covered = s.group == code; break;  // "A" is not "AB"
      case 3: covered = s.code == code; break;
      default: break;
    }
    if (covered) c.execute(insert, {day, s.code, jrCode, time1, time2, flag});
  }
}

QString expandHolidays(const QDate& first, const QDate& last) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  c.execute(QStringLiteral("DELETE FROM tKq_Holiday_Tmp"));
  std::vector<HolidayStaff> staff;
  {
    db::Recordset r = c.open(QStringLiteral("SELECT fCode, fBmCode, fother2 FROM tRsBasic WHERE fzt = 1 AND fCode IS NOT NULL"
                                            " ORDER BY fCode"));
    staff.reserve(size_t(r.RecordCount()));
    for (; !r.EOF_(); r.MoveNext())
      staff.push_back({r[0].toString(), r[1].toString(), r[2].toString()});
  }
  static const char* const passes[] = {
      "COALESCE(fRsCode, '') = '' AND COALESCE(fBmCode, '') = '' AND COALESCE(fBzCode, '') = ''",
      "COALESCE(fBmCode, '') <> ''",
      "COALESCE(fBzCode, '') <> ''",
      "COALESCE(fRsCode, '') <> ''",
  };
  static const char* const codeColumn[] = {nullptr, "fBmCode", "fBzCode", "fRsCode"};
  for (int level = 0; level < 4; ++level) {
    db::Recordset r = c.open(QStringLiteral("SELECT fID, fCode, fBmCode, fBzCode, fRsCode, fWay, fDate1, fDate2, fMonth1,"
                                            " fday1, fday2, fWeek, fTime1, fTime2, fNeedOk FROM tKq_Holiday_Detail WHERE ") +
                             QLatin1String(passes[level]) + QStringLiteral(" ORDER BY fID"));
    for (; !r.EOF_(); r.MoveNext()) {
      auto v = [&](const char* col) -> const vb::Variant& { return r[QString::fromLatin1(col)]; };
      HolidayCycle cy;
      cy.way = int(vb::Val(v("fWay").toString()));
      cy.date1 = v("fDate1").isNull() ? QDate() : v("fDate1").toDate();
      cy.date2 = v("fDate2").isNull() ? QDate() : v("fDate2").toDate();
      cy.month1 = vb::Val(v("fMonth1").toString());
      cy.day1 = vb::Val(v("fday1").toString());
      cy.day2 = vb::Val(v("fday2").toString());
      cy.week = int(vb::Val(v("fWeek").toString()));
      const QString code = level == 0 ? QString() : v(codeColumn[level]).toString();
      const QString jrCode = v("fCode").toString();
      const QString time1 = v("fTime1").toString();
      const QString time2 = v("fTime2").toString();
      const int flag = int(vb::Val(v("fNeedOk").toString()));
      for (const QDate& day : holidayDays(cy, first, last))
        insertHolidayRows(staff, level, day, code, jrCode, time1, time2, flag);
    }
  }
  t.commit();
  return {};
}

QString applyHolidays(const QDate& first, const QDate& last) {
  if (!first.isValid() || !last.isValid() || first > last) return {};
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  const db::Params range = rangeParams(first, last);
  // Every record of the range in one pass: the holiday type, or '' on a day without one.
  // The last row written for the day is the most specific, then the later registration.
  c.execute(QStringLiteral("UPDATE tKq_Data_Day SET fJrCode = CASE WHEN EXISTS (SELECT 1 FROM tKq_Holiday_Tmp h"
                           " WHERE h.fRsCode = tKq_Data_Day.fCode AND h.fDate = tKq_Data_Day.fDate)"
                           " THEN (SELECT h.fJrCode FROM tKq_Holiday_Tmp h"
                           " WHERE h.fRsCode = tKq_Data_Day.fCode AND h.fDate = tKq_Data_Day.fDate"
                           " ORDER BY h.fID DESC LIMIT 1) ELSE '' END"
                           " WHERE fDate >= ? AND fDate < ?"),
            range);
  t.commit();
  return {};
}

std::vector<PeriodHoliday> listPeriodHolidays(const QString& deptCode, const QString& typeCode, const QString& staffCode) {
  db::Connection& c = kqConn();
  const db::Dialect& d = c.dialect();
  QString sql = QStringLiteral(
      "SELECT h.fDate, h.fRsCode, h.fTime1, h.fTime2, b.fName, b.fBmName, s.fName AS fJrName FROM tKq_Holiday_Tmp h"
      " LEFT JOIN tRsBasic b ON b.fCode = h.fRsCode LEFT JOIN tKq_Holiday_Set s ON s.fCode = h.fJrCode WHERE 1=1");
  db::Params params;
  if (!deptCode.isEmpty()) {
    sql += QStringLiteral(" AND ") + zk_Rs_Ocx::codePrefixTerm(QStringLiteral("b.fBmCode"));
    params.push_back(deptCode);
    params.push_back(deptCode);
  }
  if (!typeCode.isEmpty()) {
    sql += QStringLiteral(" AND ") + zk_Rs_Ocx::codePrefixTerm(QStringLiteral("h.fJrCode"));
    params.push_back(typeCode);
    params.push_back(typeCode);
  }
  if (!staffCode.isEmpty()) {
    sql += QStringLiteral(" AND h.fRsCode = ?");
    params.push_back(staffCode);
  }
  sql += QStringLiteral(" ORDER BY h.fDate, ") + d.orderBy(QStringLiteral("b.fBmCode")) + QStringLiteral(", ") +
         d.orderBy(QStringLiteral("h.fRsCode")) + QStringLiteral(", h.fID");
  db::Recordset r = c.open(sql, params);
  std::vector<PeriodHoliday> rows;
  rows.reserve(size_t(r.RecordCount()));
  for (; !r.EOF_(); r.MoveNext())
    rows.push_back({r[0].toDate(), r[1].toString(), r[4].toString(), r[5].toString(), r[6].toString(), r[2].toString(),
                    r[3].toString()});
  return rows;
}

}  // namespace zk_Kq_Ocx
