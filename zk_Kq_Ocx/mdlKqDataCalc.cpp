#include "zk_Kq_Ocx/mdlKqDataCalc.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "vb/Conv.h"
#include "db/Recordset.h"
#include "db/Values.h"
#include "zk_Kq_Ocx/mdlKqCheckIn.h"
#include "zk_Kq_Ocx/mdlKqHolidayCalc.h"
#include "zk_Kq_Ocx/mdlKqTime.h"
#include "zk_Kq_Ocx/mdl_Conn.h"

#include <QHash>
#include <QSet>
#include <array>
#include <functional>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace zk_Kq_Ocx {

namespace {

// Both days included: a stored date that carries a time of day still falls in.
db::Params rangeParams(const QDate& first, const QDate& last) { return {first, last.addDays(1)}; }

const QString kRange = QStringLiteral("fDate >= ? AND fDate < ?");

QDate dateOf(const vb::Variant& v) { return v.isNull() ? QDate() : v.toDate(); }

long numeric(const vb::Variant& v) {
  double n = 0;
  return v.isNull() || !vb::parseNumber(v.toString(), n) ? 0 : long(std::llround(n));
}

// A shift as the list choice and the first-punch check measure it.
struct ShiftEnds {
  QString first;  // its first time; empty: no distance to it
  int firstMinutes = 0;
  std::optional<int> lastMinutes;  // the time of its last punch by its punch count
  bool overnight = false;  // its last time is not after its first: it ends on the day after it begins
  bool timed = false;  // its first time is not blank: a day on it is worked
  // Its end on the time line of the day after the one it began on, and of the day it begins.
  int endBefore() const { return overnight ? *lastMinutes : *lastMinutes - 1440; }
  int endToday() const { return overnight ? *lastMinutes + 1440 : *lastMinutes; }
};
using ShiftTimes = std::map<QString, ShiftEnds>;

// The shifts by code, the first row of a code counting.
ShiftTimes shiftTimes(db::Connection& c) {
  ShiftTimes shifts;
  db::Recordset r = c.open(QStringLiteral("SELECT fCode, fTime1, fDayTimes, fTime2, fTime3, fTime4, fTime5, fTime6"
                                          " FROM tKq_WorkTimes ORDER BY fCode"));
  for (; !r.EOF_(); r.MoveNext()) {
    ShiftEnds s;
    s.first = r[1].toString();
    s.firstMinutes = getMinutes(s.first);
    s.timed = !isBlankTime(s.first);
    const long n = numeric(r[2]);
    const QString last = n == 1 ? s.first : n >= 2 && n <= 6 ? r[int(n) + 1].toString() : QString();
    if (!last.isEmpty()) {
      s.lastMinutes = getMinutes(last);
      s.overnight = *s.lastMinutes <= s.firstMinutes;
    }
    shifts.emplace(r[0].toString(), std::move(s));
  }
  return shifts;
}

// The leading punches of a day's eight slots.
int punchCount(const vb::Variant* slot) {
  int n = 0;
  while (n < 8 && !slot[n].isNull() && !slot[n].toString().isEmpty()) ++n;
  return n;
}

// A day's punches as the list choice reads them: the leading ones of its eight slots.
struct DayPunches {
  int count = 0;
  QString first, second, last;
};

DayPunches dayPunches(const vb::Variant* slot) {
  DayPunches d;
  d.count = punchCount(slot);
  if (d.count > 0) d.first = slot[0].toString();
  if (d.count > 1) d.second = slot[1].toString();
  if (d.count > 0) d.last = slot[d.count - 1].toString();
  return d;
}

// The shift an employee's day before was worked on when that day, holding that many
// punches, is still open (an odd count: its leaving punch may be this day's first): its
// hand-scheduled shift, else the one it was given. Null when it is closed.
const QString* openDayShift(int punches, const QString& num, const QString& num2) {
  if (punches % 2 == 0) return nullptr;
  return num.isEmpty() ? &num2 : &num;
}

// The shift of a fixed list that best explains a day's punches, p the first; openBefore is
// the shift the employee's open day before was worked on, else null. Ends lie on this day's
// time line: a shift that would take p off (starting more than the limit after it) must
// explain the second punch by its start and p as the leaving punch of a shift begun the
// day before, its own or the open day before's, whichever ends nearer; with no second punch
// only the open day before's shift can take p. A shift that keeps p is measured from its
// start, and when p closes the open day before and the day goes on, also from its own end
// to the day's last punch. The smallest distance wins; a tie goes to the open day before's
// shift when p lies within the limit of its end, else to a shift keeping p, else to the
// earlier entry. A shift with no distance only holds the place until one with a distance
// comes; a shift without a last time counts 0 for its end. A day without punches keeps
// current when the list names it: its punch went to the day before by that shift. nullopt
// when the list names no known shift.
std::optional<QString> chooseListShift(const QString& list, const ShiftTimes& shifts, const std::optional<int>& limit,
                                       const DayPunches& day, const QString* openBefore, const QString& current) {
  const int p = day.first.isEmpty() ? 0 : getMinutes(day.first);
  const int second = day.second.isEmpty() ? 0 : getMinutes(day.second);
  const int last = day.last.isEmpty() ? 0 : getMinutes(day.last);
  std::optional<int> beforeEnd;  // the open day before's end
  if (openBefore)
    if (const auto b = shifts.find(*openBefore); b != shifts.end() && b->second.lastMinutes) beforeEnd = b->second.endBefore();
  const bool closesBefore = limit && beforeEnd && std::abs(p - *beforeEnd) <= *limit;
  struct Measure {
    int distance = 0;
    bool keeps = false;  // p stays the day's first punch
    bool before = false;  // the open day before's shift, p within the limit of its end
  };
  const auto measure = [&](const QString& code, const ShiftEnds& s) -> std::optional<Measure> {
    if (s.first.isEmpty() || day.first.isEmpty()) return std::nullopt;
    const bool before = closesBefore && *openBefore == code;
    if (!limit || s.firstMinutes - p <= *limit) {
      int d = std::abs(s.firstMinutes - p);
      if (closesBefore && day.count > 1 && s.lastMinutes) d += std::abs(s.endToday() - last);
      return Measure{d, true, before};
    }
    const int own = s.lastMinutes ? std::abs(p - s.endBefore()) : 0;
    if (!day.second.isEmpty()) {
      const int leaving = beforeEnd ? std::min(own, std::abs(p - *beforeEnd)) : own;
      return Measure{std::abs(s.firstMinutes - second) + leaving, false, before};
    }
    if (openBefore && *openBefore == code) return Measure{own, false, before};
    return std::nullopt;
  };
  const auto better = [](const Measure& m, const Measure& best) {
    if (m.distance != best.distance) return m.distance < best.distance;
    if (m.before != best.before) return m.before;
    return m.keeps && !best.keeps;
  };
  std::optional<QString> chosen;
  std::optional<Measure> best;
  bool named = false;  // current is a known entry
  for (const QString& e : list.split(QLatin1Char(','))) {
    const auto s = shifts.find(e);
    if (s == shifts.end()) continue;
    named = named || e == current;
    const std::optional<Measure> m = measure(s->first, s->second);
    if (!m) {
      if (!best) chosen = e;
      continue;
    }
    if (!best || better(*m, *best)) {
      chosen = e;
      best = m;
    }
  }
  if (day.first.isEmpty() && named) return current;
  return chosen;
}

// A list day without punches keeps its stored shift only when raw punches of it are stored:
// then its punch went to the day before by that shift; with none (deleted since) it is
// settled as on a first run. Only such a day needs its raw punches looked up.
bool keepsStoredShiftIfPunched(const QString& list, int punches, const QString& stored) {
  return punches == 0 && !stored.isEmpty() && list.contains(QLatin1Char(','));
}

// The employee-days of first..last that hold raw punches, of the employees codes names: the
// few with a day keepsStoredShiftIfPunched asks about, not the month's punches once more.
QSet<QString> rawPunchDays(db::Connection& c, const QDate& first, const QDate& last, const QSet<QString>& codes) {
  QSet<QString> out;
  const QStringList all(codes.begin(), codes.end());
  constexpr qsizetype kCodes = 400;
  for (qsizetype at = 0; at < all.size(); at += kCodes) {
    const QStringList part = all.mid(at, kCodes);
    db::Params p = rangeParams(first, last);
    for (const QString& code : part) p.push_back(code);
    db::Recordset r = c.open(QStringLiteral("SELECT DISTINCT fCode, CAST(fDate AS TEXT) FROM tKq_Data WHERE fDate >= ?"
                                            " AND fDate < ? AND fCode IN (") +
                                 QStringLiteral("?, ").repeated(part.size() - 1) + QStringLiteral("?)"),
                             p);
    for (; !r.EOF_(); r.MoveNext()) out.insert(r[0].toString() + QChar(0) + r[1].toString().left(10));
  }
  return out;
}

QString rawKey(const QString& code, const QDate& day) {
  return code + QChar(0) + day.toString(QStringLiteral("yyyy-MM-dd"));
}

// The invalid-punch limit of the rules; none without a row or with a blank limit.
std::optional<int> invalidLimit(db::Connection& c) {
  db::Recordset r = c.open(QStringLiteral("SELECT fInvalidTime FROM tKq_Rule") + c.dialect().limit(1));
  if (!r.EOF_() && !isBlankTime(r[0].toString())) return getMinutes(r[0].toString());
  return std::nullopt;
}

QString unscheduledLine(const QString& code, const QString& name, const vb::Variant& date) {
  return QStringLiteral("    职员 (") + code + QStringLiteral(" - ") + name + QStringLiteral("), 在日期 ") +
         dateOf(date).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(") 未有排班设置, 请排班!\r\n");
}

// The shift text of a day before lists are resolved: the hand shift, else the entry of
// the employee's rotation rule, else the fixed list of an employee in service. The staff
// are read once, not joined to every day.
class ShiftSource {
 public:
  explicit ShiftSource(db::Connection& c) {
    db::Recordset r = c.open(QStringLiteral("SELECT fCode, fName, fzt, fGzCode, fKqArrangeRule, fKqArrangeDate FROM tRsBasic"));
    staff_.reserve(r.RecordCount());
    for (; !r.EOF_(); r.MoveNext()) {
      const QString code = r[0].toString();
      if (staff_.contains(code)) continue;
      staff_.insert(code, {r[1].toString(), !r[2].isNull() && r[2].toLong() == 1, r[3].toString(), r[4].toString(),
                           dateOf(r[5])});
    }
  }
  QString name(const QString& code) const { return staff_.value(code).name; }
  QString of(const QString& code, const QString& num, const vb::Variant& day) {
    if (!num.isEmpty()) return num;
    const auto s = staff_.constFind(code);
    if (s == staff_.constEnd()) return {};
    QString shift;
    if (!s->rule.isEmpty()) {
      if (s->rule != rule_ || entries_.isEmpty()) {
        rule_ = s->rule;
        entries_ = rotationEntries(rule_);
      }
      shift = rotationShift(entries_, s->start, dateOf(day));
    }
    if (shift.isEmpty() && s->inService) shift = s->fixed;
    return shift;
  }

 private:
  struct Staff {
    QString name;
    bool inService = false;
    QString fixed, rule;
    QDate start;
  };
  QHash<QString, Staff> staff_;
  QString rule_;
  QStringList entries_;
};

}  // namespace

QStringList rotationEntries(const QString& rule) {
  QStringList entries = rule.split(QLatin1Char(','));
  if (entries.size() > 1 && rule.endsWith(QLatin1Char(','))) entries.removeLast();
  for (QString& e : entries) e = e.trimmed();
  return entries;
}

QString rotationShift(const QStringList& entries, const QDate& start, const QDate& day) {
  const qint64 n = entries.size();
  if (n == 0 || !start.isValid() || !day.isValid()) return {};
  const qint64 k = ((start.daysTo(day) % n) + n) % n;
  return entries.at(int(k));
}

void applyRotation(const QDate& first, const QDate& last) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  db::Recordset r = c.open(QStringLiteral("SELECT d.fCode, d.fDate, b.fKqArrangeRule, b.fKqArrangeDate FROM tKq_Data_Day d"
                                          " INNER JOIN tRsBasic b ON b.fCode = d.fCode WHERE d.fDate >= ? AND d.fDate < ?"
                                          " AND d.fNum2 = '' AND b.fKqArrangeRule IS NOT NULL AND b.fKqArrangeRule <> ''"
                                          " ORDER BY b.fKqArrangeRule, b.fKqArrangeDate, d.fCode, d.fDate"),
                           rangeParams(first, last));
  const QString update = QStringLiteral("UPDATE tKq_Data_Day SET fNum2 = ? WHERE fCode = ? AND fDate = ?");
  QString rule;
  QStringList entries;
  for (; !r.EOF_(); r.MoveNext()) {
    if (r[2].toString() != rule || entries.isEmpty()) {
      rule = r[2].toString();
      entries = rotationEntries(rule);
    }
    const QString shift = rotationShift(entries, dateOf(r[3]), dateOf(r[1]));
    if (!shift.isEmpty()) c.execute(update, {shift, r[0].toString(), r[1]});
  }
  t.commit();
}

QString assignShifts(const QDate& first, const QDate& last) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  // One read: the hand shift, else the rotation, else the fixed list, worked out in memory
  // and written once for the records whose shift changes.
  struct Day {
    QString code, name;
    vb::Variant date;
    QString num, num2;
    DayPunches punches;  // as stored
    vb::Variant stored;  // fNum2 as read
  };
  std::vector<Day> days;
  {
    ShiftSource source(c);
    db::Recordset r = c.open(QStringLiteral("SELECT d.fCode, d.fDate, d.fNum2, d.fNum, d.fTime1, d.fTime2, d.fTime3,"
                                            " d.fTime4, d.fTime5, d.fTime6, d.fTime7, d.fTime8 FROM tKq_Data_Day d"
                                            " WHERE d.fDate >= ? AND d.fDate < ? ORDER BY ") +
                                 c.dialect().orderBy(QStringLiteral("d.fCode")) + QStringLiteral(", d.fDate"),
                             rangeParams(first, last));
    days.reserve(size_t(r.RecordCount()));
    vb::Variant slot[8];
    for (; !r.EOF_(); r.MoveNext()) {
      const QString code = r[0].toString();
      for (int k = 0; k < 8; ++k) slot[k] = r[4 + k];
      const QString num = r[3].toString();
      days.push_back({code, source.name(code), r[1], num, source.of(code, num, r[1]), dayPunches(slot), r[2]});
    }
  }
  QString text;
  for (const Day& d : days)
    if (d.num2.isEmpty()) text += unscheduledLine(d.code, d.name, d.date);
  const ShiftTimes shifts = shiftTimes(c);
  if (shifts.empty()) {
    text += QStringLiteral("    系统尚未设置班次时间表, 中断!");
  } else {
    // A list is settled by the punches an earlier run left, as the first-punch check
    // settles it, each employee's days in date order with the day before as stored.
    const std::optional<int> limit = invalidLimit(c);
    QSet<QString> asking;
    for (const Day& d : days)
      if (keepsStoredShiftIfPunched(d.num2, d.punches.count, d.stored.toString())) asking.insert(d.code);
    const QSet<QString> raw = rawPunchDays(c, first, last, asking);
    for (size_t i = 0; i < days.size(); ++i) {
      Day& d = days[i];
      if (!d.num2.contains(QLatin1Char(','))) continue;
      const Day* before = i > 0 && days[i - 1].code == d.code ? &days[i - 1] : nullptr;
      const QString* openBefore = before ? openDayShift(before->punches.count, before->num, before->num2) : nullptr;
      const QString current = raw.contains(rawKey(d.code, dateOf(d.date))) ? d.stored.toString() : QString();
      if (const auto s = chooseListShift(d.num2, shifts, limit, d.punches, openBefore, current)) d.num2 = *s;
    }
  }
  // The records whose shift changes, by day as read and shift, a few hundred codes to a
  // statement: the same records and values as one statement per record, in far fewer.
  // The day goes by the text it is bound as, so a group holds one bound day.
  std::map<std::pair<QByteArray, QString>, std::vector<const Day*>> changes;
  for (const Day& d : days) {
    if (!d.stored.isNull() && d.stored.toString() == d.num2) continue;
    bool isNull = false;
    changes[{db::values::paramUtf8(d.date, &isNull), d.num2}].push_back(&d);
  }
  constexpr size_t kCodes = 400;
  for (const auto& [key, group] : changes)
    for (size_t at = 0; at < group.size(); at += kCodes) {
      const size_t n = std::min(kCodes, group.size() - at);
      QString sql = QStringLiteral("UPDATE tKq_Data_Day SET fNum2 = ? WHERE fDate = ? AND fCode IN (?");
      sql.reserve(sql.size() + qsizetype(n) * 3);
      db::Params p{key.second, group[at]->date};
      p.reserve(n + 2);
      for (size_t k = 0; k < n; ++k) {
        if (k > 0) sql += QStringLiteral(", ?");
        p.push_back(group[at + k]->code);
      }
      c.execute(sql + u')', p);
    }
  t.commit();
  return text;
}

namespace {

// A day as the first-punch check sees it.
struct PunchDay {
  QString code, num, num2;
  QString list;  // a fixed list of several shifts, resolved here by the checked-in punches
  QString jrCode;  // a holiday or leave registered for the day: not worked
  vb::Variant date;
  vb::Variant slot[8];
  QString taken;  // the first punch taken off, for the report
  int mark = 0;
  bool checked = true;  // a day the check-in has written, the only days the check touches
  bool changed = false, shiftChanged = false;
  QString p() const { return slot[0].toString(); }
  int punches() const { return punchCount(slot); }
};

// The check over days in employee and day order; answers the report.
QString firstPunchDays(std::vector<PunchDay>& days, const std::optional<int>& limit, const ShiftTimes& shifts,
                       ShiftSource& staff) {
  // Day by day in employee and day order, each day taking its first punch off before the
  // next day is looked at: whether a day is still open (an odd count of punches) decides
  // where the next day's morning punch goes.
  std::map<QString, std::vector<size_t>> byShift;  // the report lists them by shift, then employee and day
  const auto dayBefore = [&](size_t j) { return j > 0 && days[j - 1].code == days[j].code ? &days[j - 1] : nullptr; };
  const auto openBefore = [&](size_t j) -> const QString* {
    const PunchDay* before = dayBefore(j);
    return before ? openDayShift(before->punches(), before->num, before->num2) : nullptr;
  };
  // A list takes the shift that best explains the day's punches as they stand, the day
  // before as it stands: after a first punch is taken off, the one that explains those it
  // keeps, and after the next day's morning punch is moved onto it, the one that explains
  // that too, as a later run that finds them stored settles it.
  std::vector<QString> given;  // each day's shift as handed in
  given.reserve(days.size());
  for (const PunchDay& d : days) given.push_back(d.num2);
  const auto settle = [&](size_t j) {
    PunchDay& d = days[j];
    if (d.list.isEmpty() || shifts.empty()) return;
    if (const auto s = chooseListShift(d.list, shifts, limit, dayPunches(d.slot), openBefore(j), d.num2)) d.num2 = *s;
    d.shiftChanged = d.num2 != given[j];
  };
  for (size_t i = 0; i < days.size(); ++i) {
    PunchDay& d = days[i];
    if (!d.checked) continue;
    PunchDay* before = dayBefore(i);
    const bool beforeOpen = openBefore(i) != nullptr;
    const QString p = d.p();
    settle(i);
    if (!limit || p.isEmpty()) continue;
    const bool byHand = !d.num.isEmpty();
    const QString& code = byHand ? d.num : d.num2;
    const auto s = shifts.find(code);
    const int punch = getMinutes(p);
    if (s == shifts.end() || !s->second.timed || !d.jrCode.isEmpty()) {
      // A day not worked on a shift with times has no start to measure from: its first
      // punch is only the open day before's leaving punch when it lies near that shift's end.
      const QString* open = openBefore(i);
      const auto b = open ? shifts.find(*open) : shifts.end();
      if (b == shifts.end() || !b->second.lastMinutes || std::abs(punch - b->second.endBefore()) > *limit) continue;
      d.mark = 1;
    } else {
      const int start = s->second.firstMinutes;
      if (std::abs(start - punch) <= *limit) continue;
      if (!byHand && start <= punch) continue;  // a list shift only moves a morning punch back
      d.mark = start > punch ? 1 : 2;
    }
    d.taken = p;
    byShift[code].push_back(i);
    for (int k = 0; k < 7; ++k) d.slot[k] = d.slot[k + 1];
    d.slot[7] = QStringLiteral("");
    d.changed = true;
    if (d.mark == 1 && beforeOpen) {
      before->slot[before->punches()] = p;
      before->changed = true;
      settle(i - 1);
    }
    settle(i);
  }
  QString report;
  for (const auto& [code, rows] : byShift)
    for (size_t i : rows) {
      const PunchDay& d = days[i];
      report += QStringLiteral("    职员") + staff.name(d.code) + QStringLiteral(" (") + dateOf(d.date).toString(QStringLiteral("yyyy-MM-dd")) +
                QStringLiteral("): 首次刷卡时间") + d.taken +
                (d.mark == 1 ? QStringLiteral("相差太大,可能为前一天数据 !") : QStringLiteral("相差太大,刷卡无效 !")) +
                QStringLiteral("\r\n");
    }
  return report;
}

}  // namespace

QString checkFirstPunch(const QDate& first, const QDate& last, const std::optional<DaySet>& checked) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  const std::optional<int> limit = invalidLimit(c);
  c.execute(QStringLiteral("UPDATE tKq_Data_Day SET fReport = 0 WHERE (fReport IS NULL OR fReport <> 0) AND ") + kRange,
            rangeParams(first, last));
  const ShiftTimes shifts = shiftTimes(c);
  std::vector<PunchDay> days;
  ShiftSource source(c);
  {
    db::Recordset r = c.open(QStringLiteral("SELECT d.fCode, d.fDate, d.fNum, d.fNum2, d.fTime1, d.fTime2, d.fTime3,"
                                            " d.fTime4, d.fTime5, d.fTime6, d.fTime7, d.fTime8, d.fJrCode FROM tKq_Data_Day d"
                                            " WHERE d.fDate >= ? AND d.fDate < ? ORDER BY ") +
                                 c.dialect().orderBy(QStringLiteral("d.fCode")) + QStringLiteral(", d.fDate"),
                             rangeParams(first, last));
    days.reserve(size_t(r.RecordCount()));
    for (; !r.EOF_(); r.MoveNext()) {
      PunchDay d;
      d.code = r[0].toString();
      d.num = r[2].toString();
      d.num2 = r[3].toString();
      d.jrCode = r[12].toString();
      d.date = r[1];
      for (int i = 0; i < 8; ++i) d.slot[i] = r[4 + i];
      const QString from = source.of(d.code, d.num, r[1]);
      if (from.contains(QLatin1Char(','))) d.list = from;
      d.checked = !checked || checked->count({d.code, dateOf(d.date)});
      days.push_back(std::move(d));
    }
  }
  const QString report = firstPunchDays(days, limit, shifts, source);
  const QString update = QStringLiteral("UPDATE tKq_Data_Day SET fTime1 = ?, fTime2 = ?, fTime3 = ?, fTime4 = ?, fTime5 = ?,"
                                        " fTime6 = ?, fTime7 = ?, fTime8 = ? WHERE fCode = ? AND fDate = ?");
  const QString updateShift = QStringLiteral("UPDATE tKq_Data_Day SET fNum2 = ? WHERE fCode = ? AND fDate = ?");
  for (const PunchDay& d : days) {
    if (d.shiftChanged) c.execute(updateShift, {d.num2, d.code, d.date});
    if (!d.changed) continue;
    db::Params p;
    for (const vb::Variant& v : d.slot) p.push_back(v);
    p.push_back(d.code);
    p.push_back(d.date);
    c.execute(update, p);
  }
  t.commit();
  return report;
}

namespace {

// A time of day read once: the item step compares the same texts many times.
struct Clock {
  bool set = false;  // the text was not empty
  int16_t minutes = 0;
  QString text;
};

Clock clockOf(const QString& text) { return text.isEmpty() ? Clock{} : Clock{true, getMinutes(text), text}; }

int16_t spanOf(const Clock& from, const Clock& to) {
  if (!from.set || !to.set) return 0;
  int span = int(to.minutes) - int(from.minutes);
  if (span < -720) span += 1440;
  return int16_t(span);
}

// An item's condition read once.
struct ItemFilter {
  enum Op { None, Greater, AtLeast, Less, AtMost, Unequal, Equal, Other } op = None;
  int limit = 0;

  explicit ItemFilter(const QString& condition) {
    double n = 0;
    if (condition.isEmpty() || !vb::parseNumber(condition.mid(2), n)) return;
    limit = int(std::nearbyint(n));
    const QString o = condition.left(2);
    op = o == QLatin1String("> ")   ? Greater
         : o == QLatin1String(">=") ? AtLeast
         : o == QLatin1String("< ") ? Less
         : o == QLatin1String("<=") ? AtMost
         : o == QLatin1String("<>") ? Unequal
         : o == QLatin1String("= ") ? Equal
                                    : Other;
  }

  int16_t apply(int16_t value) const {
    bool holds = true;
    switch (op) {
      case Greater: holds = value > limit; break;
      case AtLeast: holds = value >= limit; break;
      case Less: holds = value < limit; break;
      case AtMost: holds = value <= limit; break;
      case Unequal: holds = value != limit; break;
      case Equal: holds = value == limit; break;
      default: break;
    }
    return holds ? value : int16_t(0);
  }
};

}  // namespace

int16_t getTimeSpan(const QString& fromText, const QString& toText) { return spanOf(clockOf(fromText), clockOf(toText)); }

int16_t applyItemFilter(const QString& condition, int16_t value) { return ItemFilter(condition).apply(value); }

namespace {

bool isItemColumn(const QString& column) {
  if (column.size() != 3 || column.at(0) != QLatin1Char('t')) return false;
  bool ok = false;
  const int n = column.mid(1).toInt(&ok);
  return ok && column.at(1).isDigit() && column.at(2).isDigit() && n >= 1 && n <= 15;
}

struct Shift {
  bool worktime = false;  // fWorktime not null
  bool worktimeText = false;  // and not empty
  int16_t worktimeMinutes = 0;
  long punches = 0;
  bool notLeftNeed = false;
  bool autoFull = false;
  Clock time[6];
  // Pair k's two times cross midnight (the second not after the first): its work, and the
  // end its leaving punch is measured against, lie on the next day whatever the span, a
  // 12-hour night too.
  bool overnight[3] = {};
};

struct Item {
  QString column, name, shift, holiday;
  int index = 0;  // of the column t01..t15
  ItemFilter filter{QString()};
  bool overtime = false, count = false;
  long kind = 0;
};

struct DayRow {
  QString code, num2, jrCode;
  vb::Variant date;
  long overtime = 0, punchCount = 0;
  Clock time[6];
  int16_t value[16] = {};
  bool abnormal = false;
  bool nullTimes = false;  // a Null punch slot, written back empty
  bool jrChanged = false;  // the rest-day type put on
};

struct Rules {
  QString restType;
  int overtime = 0, invalid = 0;
  std::optional<int> absent;
};

// One item on one day: the value and the abnormal mark.
int16_t dayValue(const Item& it, const DayRow& d, const Shift* sh, const Rules& rules, bool& abnormal) {
  abnormal = false;
  if (!it.shift.isEmpty() && it.shift != d.num2) return 0;
  if (d.num2.isEmpty()) return 0;
  if (it.overtime && d.overtime == 0) return 0;
  if (!it.holiday.isEmpty() ? !d.jrCode.startsWith(it.holiday) : !d.jrCode.isEmpty()) return 0;
  const long P = d.punchCount;
  const long S = sh ? sh->punches : 0;
  if (!sh || !sh->worktime) {
    abnormal = true;
    return 0;
  }
  // A shift without a leaving punch misses none when only its last punch is absent.
  if (P > 0 && P < S && !(sh->notLeftNeed && P == S - 1)) {
    abnormal = true;
    return 0;
  }
  const int worktime = sh->worktimeMinutes;
  if (sh->autoFull) return int16_t(it.kind == 0 || it.kind == 1 ? worktime : 0);
  static const Clock none;
  auto punch = [&](long k) -> const Clock& { return k >= 1 && k <= 6 ? d.time[k - 1] : none; };
  auto shiftTime = [&](long k) -> const Clock& { return k >= 1 && k <= 6 ? sh->time[k - 1] : none; };
  auto lateness = [&](bool mark) {
    int sum = 0;
    for (long k = 1; k <= S / 2; ++k) {
      const int span = spanOf(shiftTime(2 * k - 1), punch(2 * k - 1));
      if (mark && std::abs(span) > rules.invalid) abnormal = true;
      if (span > 0) sum += span;
    }
    return sum;
  };
  // Minutes from pair k's leaving punch to its shift end, both on the pair's own time line
  // from its shift start: the arrival where lateness puts it, the leaving punch after the
  // arrival, the end after the start. A night left before midnight is early, not a day of
  // overtime. Without an arrival or a start to place them the two clocks alone count.
  auto leftBeforeEnd = [&](long k) {
    const Clock &start = shiftTime(2 * k - 1), &end = shiftTime(2 * k), &in = punch(2 * k - 1), &out = punch(2 * k);
    if (!start.set || !in.set || !out.set || !end.set) return int(spanOf(out, end));
    int leaving = spanOf(start, in) + out.minutes - in.minutes;
    if (out.minutes < in.minutes) leaving += 1440;
    int finish = end.minutes - start.minutes;
    if (k <= 3 && sh->overnight[k - 1]) finish += 1440;
    return finish - leaving;
  };
  auto early = [&]() {
    int sum = 0;
    for (long k = 1; k <= S / 2; ++k) {
      const int span = leftBeforeEnd(k);
      if (std::abs(span) > rules.invalid) abnormal = true;
      if (span > 0) sum += span;
    }
    return sum;
  };
  int value = 0;
  switch (it.kind) {
    case 0:
    case 1: {
      if (P == 0) return 0;
      const long pairs = (S == 0 ? P : S) / 2;
      for (long k = 1; k <= pairs; ++k) {
        const Clock& leave = sh->notLeftNeed ? shiftTime(2 * k) : punch(2 * k);
        int span = spanOf(punch(2 * k - 1), leave);
        if (span < 0 && k <= 3 && sh->overnight[k - 1]) span += 1440;
        if (span > 0) value += span;
      }
      if (it.kind == 0 && sh->worktimeText) value = std::min(value, worktime);
      break;
    }
    case 2:
      if (P == 0) return 0;
      value = lateness(true);
      break;
    case 3:
      if (P == 0) return 0;
      lateness(true);
      if (sh->notLeftNeed) return 0;
      value = early();
      break;
    case 4:
      if (P == 0) return 0;
      value = lateness(true) + (sh->notLeftNeed ? 0 : early());
      break;
    case 5: {
      if (P == 0) return 1;
      const int late = lateness(true);
      return int16_t(rules.absent && late > *rules.absent ? 1 : 0);
    }
    case 6: {
      // The last pair's leaving punch against its end; an odd last time belongs to no pair.
      const int span = S == 0 ? 0 : S % 2 == 0 ? -leftBeforeEnd(S / 2) : spanOf(shiftTime(S), punch(S));
      value = span > rules.overtime ? span : 0;
      break;
    }
    default: return 0;
  }
  int16_t v = it.filter.apply(int16_t(value));
  if (it.count) v = v > 0 ? 1 : 0;
  return v;
}

}  // namespace

void updateDayItem(const QString& code, const QDate& day, const QString& column, int16_t value, uint8_t abnormal) {
  if (!isItemColumn(column)) throw db::Error(QStringLiteral("no item column: ") + column);
  db::Connection& c = kqConn();
  c.execute(QStringLiteral("UPDATE tKq_Data_Day SET ") + column + QStringLiteral(" = ?") +
                (abnormal == 1 ? QStringLiteral(", fReport = 1") : QString()) + QStringLiteral(" WHERE fCode = ? AND fDate = ?"),
            {int(value), code, day});
}

namespace {

Rules readRules(db::Connection& c) {
  Rules rules;
  db::Recordset r = c.open(QStringLiteral("SELECT fJrCode, fLateTime, fAbsentTime, fInvalidTime FROM tKq_Rule") +
                           c.dialect().limit(1));
  if (!r.EOF_()) {
    rules.restType = r[0].toString();
    rules.overtime = getMinutes(r[1].toString());
    if (!isBlankTime(r[2].toString())) rules.absent = getMinutes(r[2].toString());
    rules.invalid = getMinutes(r[3].toString());
  }
  return rules;
}

std::vector<Item> readItems(db::Connection& c) {
  std::vector<Item> items;
  db::Recordset r = c.open(QStringLiteral("SELECT fCode, fName, fbc, fOvertime, ftime, fContent, fFilter, fSumType"
                                          " FROM tKq_Variable ORDER BY fCode"));
  for (; !r.EOF_(); r.MoveNext()) {
    Item it;
    it.column = r[0].toString();
    if (!isItemColumn(it.column)) throw db::Error(QStringLiteral("no item column: ") + it.column);
    it.index = it.column.mid(1).toInt();
    it.name = r[1].toString();
    it.shift = r[2].toString();
    it.overtime = numeric(r[3]) == 1;
    it.holiday = r[4].toString();
    it.kind = numeric(r[5]);
    it.filter = ItemFilter(r[6].toString());
    it.count = numeric(r[7]) == 1;
    items.push_back(std::move(it));
  }
  return items;
}

std::map<QString, Shift> readShifts(db::Connection& c) {
  std::map<QString, Shift> shifts;
  db::Recordset r = c.open(QStringLiteral("SELECT fCode, fDayTimes, fWorktime, fNotLeftNeed, fOvertimeOk, fTime1, fTime2,"
                                          " fTime3, fTime4, fTime5, fTime6 FROM tKq_WorkTimes"));
  for (; !r.EOF_(); r.MoveNext()) {
    Shift s;
    s.punches = numeric(r[1]);
    s.worktime = !r[2].isNull();
    s.worktimeText = !r[2].toString().isEmpty();
    s.worktimeMinutes = getMinutes(r[2].toString());
    s.notLeftNeed = numeric(r[3]) != 0;
    s.autoFull = numeric(r[4]) == 1;
    for (int i = 0; i < 6; ++i) s.time[i] = clockOf(r[5 + i].toString());
    for (int k = 0; k < 3; ++k)
      s.overnight[k] = s.time[2 * k].set && s.time[2 * k + 1].set && s.time[2 * k + 1].minutes <= s.time[2 * k].minutes;
    shifts.emplace(r[0].toString(), std::move(s));
  }
  return shifts;
}

// The preparation in memory: empty punches for Null ones, the punch count (the first
// punch followed by an empty slot ends the count; 0 when all six are empty, so a day
// whose punches were removed counts as one without punches), the rest-day type on rest
// days and no abnormal mark.
DayRow dayRowOf(const QString& code, const vb::Variant& date, const vb::Variant& num2, const vb::Variant& jrCode,
                const vb::Variant& overtime, const vb::Variant* times, const Rules& rules) {
  DayRow d;
  d.code = code;
  d.date = date;
  d.num2 = num2.toString();
  d.jrCode = jrCode.toString();
  if (!rules.restType.isEmpty() && !num2.isNull() && d.num2 == QLatin1String("0") &&
      (jrCode.isNull() || d.jrCode != rules.restType)) {
    d.jrCode = rules.restType;
    d.jrChanged = true;
  }
  d.overtime = numeric(overtime);
  QString text[6];
  for (int i = 0; i < 6; ++i) {
    if (times[i].isNull()) d.nullTimes = true;
    else text[i] = times[i].toString();
    d.time[i] = clockOf(text[i]);
  }
  d.punchCount = 0;
  for (int i = 5; i >= 0; --i)
    if (!text[i].isEmpty() && (i == 5 || text[i + 1].isEmpty())) d.punchCount = i + 1;
  return d;
}

// How far the item pass came: a stop at (stopItem, stopRow) leaves that item's later rows
// and every later item as they were.
struct ItemsReached {
  long items = 0, stopItem = 0, stopRow = 0;
  bool stopped() const { return stopItem < items; }
  // The leading items whose columns row j (from 0) has worked out.
  long of(long j) const { return !stopped() ? items : j < stopRow ? stopItem + 1 : stopItem; }
};

// Every item's day value of every row, items outer and day rows inner, as the progress
// counts them.
ItemsReached computeDayItems(const std::vector<Item>& items, const std::map<QString, Shift>& shifts, const Rules& rules,
                             std::vector<DayRow>& days, DayItemsProgress& progress) {
  progress.start();
  progress.progress(1, QString(), QString());
  const long I = long(items.size()), D = long(days.size());
  ItemsReached out{I, I, 0};
  for (long i = 0; i < I && !out.stopped(); ++i) {
    const Item& it = items[size_t(i)];
    const int column = it.index;
    for (long j = 1; j <= D; ++j) {
      DayRow& d = days[size_t(j - 1)];
      progress.progress(int((i * 100) / I + ((j * 100) / I) / D), it.name, d.code);
      if (progress.stopRequested()) {
        out.stopItem = i;
        out.stopRow = j - 1;
        break;
      }
      const auto s = shifts.find(d.num2);
      bool abnormal = false;
      d.value[column] = dayValue(it, d, s == shifts.end() ? nullptr : &s->second, rules, abnormal);
      if (abnormal) d.abnormal = true;
    }
  }
  if (!out.stopped()) progress.progress(100, QString(), QString());
  return out;
}

}  // namespace

QString calcDayItems(const QDate& from, const QDate& to, DayItemsProgress& progress, bool* stopped) {
  if (stopped) *stopped = false;
  db::Connection& c = kqConn();
  const db::Params range = rangeParams(from, to);
  db::Transaction t = c.begin();
  const Rules rules = readRules(c);
  const std::vector<Item> items = readItems(c);
  std::vector<DayRow> days;
  {
    db::Recordset r = c.open(QStringLiteral("SELECT fCode, fDate, fNum2, fJrCode, fOvertime, fTime1, fTime2, fTime3,"
                                            " fTime4, fTime5, fTime6 FROM tKq_Data_Day WHERE ") +
                                 kRange + QStringLiteral(" ORDER BY ") + c.dialect().orderBy(QStringLiteral("fCode")) +
                                 QStringLiteral(", fDate"),
                             range);
    days.reserve(size_t(r.RecordCount()));
    for (; !r.EOF_(); r.MoveNext()) {
      const vb::Variant times[6] = {r[5], r[6], r[7], r[8], r[9], r[10]};
      days.push_back(dayRowOf(r[0].toString(), r[1], r[2], r[3], r[4], times, rules));
    }
  }
  // Every record once: the preparation, the abnormal mark and the columns its items reached.
  auto updateFor = [&](const DayRow& d, long itemCount) {
    QString sql = QStringLiteral("UPDATE tKq_Data_Day SET fDayTimes2 = ?, fReport = ?");
    if (d.nullTimes) sql += QStringLiteral(", fTime1 = ?, fTime2 = ?, fTime3 = ?, fTime4 = ?, fTime5 = ?, fTime6 = ?");
    if (d.jrChanged) sql += QStringLiteral(", fJrCode = ?");
    for (long i = 0; i < itemCount; ++i) sql += QStringLiteral(", ") + items[size_t(i)].column + QStringLiteral(" = ?");
    return sql + QStringLiteral(" WHERE fCode = ? AND fDate = ?");
  };
  std::map<std::tuple<bool, bool, long>, QString> statements;
  auto write = [&](const DayRow& d, long reached) {
    QString& sql = statements[{d.nullTimes, d.jrChanged, reached}];
    if (sql.isEmpty()) sql = updateFor(d, reached);
    db::Params p{int(d.punchCount), d.abnormal ? 1 : 0};
    if (d.nullTimes)
      for (const Clock& k : d.time) p.push_back(k.set ? vb::Variant(k.text) : vb::Variant(QStringLiteral("")));
    if (d.jrChanged) p.push_back(d.jrCode);
    for (long i = 0; i < reached; ++i) p.push_back(int(d.value[items[size_t(i)].index]));
    p.push_back(d.code);
    p.push_back(d.date);
    c.execute(sql, p);
  };
  if (items.empty()) {
    for (const DayRow& d : days) write(d, 0);
    t.commit();
    return QStringLiteral("请先设置好考勤项目!");
  }
  const std::map<QString, Shift> shifts = readShifts(c);
  const ItemsReached reached = computeDayItems(items, shifts, rules, days, progress);
  if (stopped) *stopped = reached.stopped();
  for (long j = 0; j < long(days.size()); ++j) write(days[size_t(j)], reached.of(j));
  t.commit();
  progress.finish();
  return {};
}

QStringList dataCalcSteps() {
  return {QStringLiteral("1.预置本期的职员日考勤记录；"), QStringLiteral("2.读入班次：排班(倒班)/固定班/班组班...顺序处理；"),
          QStringLiteral("3.读入假期安排：处理节假日/出差/请假...等记录；"), QStringLiteral("4.检入原始刷卡数据；"),
          QStringLiteral("5.考勤统计：计算当月考勤数据，生成统计日报表；"), QStringLiteral("6.刷卡数据的自动错误记录。")};
}

namespace {

// What each step does, stepwise or on the month in memory; the run's order and report are
// the same for both.
struct StepWork {
  std::function<void()> preset;
  std::function<QString()> shifts, holidays;
  std::function<QString(CheckInResult&)> checkIn;  // answers the first-punch check's text
  std::function<QString(bool&)> items;
};

// Runs the steps and writes the report; step tells which one was at work when one throws.
void runSteps(const bool steps[6], StepWork& work, DataCalcResult& out, int& step) {
  const QStringList captions = dataCalcSteps();
  const QString crlf = QStringLiteral("\r\n");
  out.report = QStringLiteral("开始考勤数据处理:") + crlf + crlf;
  auto problem = [&](const QString& text) {
    if (text.isEmpty()) return;
    out.report += text + crlf + crlf;
    out.problems = true;
  };
  step = 0;
  out.report += captions[0] + crlf;
  work.preset();
  if (steps[1]) {
    step = 1;
    out.report += captions[1] + crlf;
    problem(work.shifts());
  }
  if (steps[2]) {
    step = 2;
    out.report += captions[2] + crlf;
    problem(work.holidays());
  }
  if (steps[3]) {
    step = 3;
    out.report += captions[3] + crlf;
    CheckInResult in;
    const QString text = work.checkIn(in);
    if (!in.warnings.isEmpty()) {
      out.report += in.warnings + crlf;
      out.problems = true;  // warnings are worth showing
    }
    out.report += (in.count > 0 ? QStringLiteral("原始刷卡数据，成功检入考勤记录（共") : QStringLiteral("未有新的原始刷卡数据，检入考勤记录（共")) +
                  QString::number(in.count) + QStringLiteral("条）！") + crlf + crlf;
    problem(text);
  }
  if (steps[4]) {
    step = 4;
    out.report += captions[4] + crlf;
    bool stopped = false;
    problem(work.items(stopped));
    if (stopped) problem(QStringLiteral("    考勤统计已中止, 其余考勤项目未计算!"));
  }
}

// A step writes back what it read, so the steps of two workstations take turns: another's
// step in between would be overwritten with values worked out from rows it had changed.
// SQLite's transaction holds the write lock from its start already.
void lockDayRun(db::Connection& c) {
  if (c.engine() != db::Engine::PostgreSQL) return;
  constexpr qint64 kDayRunLock = 0x7A6B4B7144617952LL;  // one key for the run's steps
  c.execute(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {kDayRunLock});
}

// The columns of a day record that steps 2 to 5 write.
enum DayColumn { cNum2, cJrCode, cTime1, cDayTimes2 = cTime1 + 8, cReport, cT01, cColumns = cT01 + 15 };
const char* const kDayColumns[cColumns] = {"fNum2", "fJrCode", "fTime1", "fTime2", "fTime3", "fTime4", "fTime5", "fTime6",
                                           "fTime7", "fTime8", "fDayTimes2", "fReport", "t01", "t02", "t03", "t04",
                                           "t05", "t06", "t07", "t08", "t09", "t10", "t11", "t12", "t13", "t14", "t15"};

// Two values that the column stores alike: both Null, equal numbers or equal texts.
bool storedAlike(const vb::Variant& a, const vb::Variant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  if (a.isNumeric() && b.isNumeric()) return a.toDouble() == b.toDouble();
  return a.type() == vb::VarType::String && b.type() == vb::VarType::String && a.toString() == b.toString();
}

// Something the month in memory cannot reproduce exactly; the run then goes step by step.
struct NotInMemory {};

// The steps on the range's records in memory, in one transaction: each step works out the
// values as its stepwise form does, and at the end each record is written once with the
// columns that changed, the days step 1 adds inserted with all of theirs.
class MonthRun {
 public:
  MonthRun(const QDate& first, const QDate& last, bool onlyNew, DayItemsProgress& progress)
      : c_(kqConn()), first_(first), last_(last), onlyNew_(onlyNew), progress_(progress) {}

  StepWork work() {
    return {[this] { preset(); }, [this] { return shifts(); }, [this] { return holidays(); },
            [this](CheckInResult& in) { return checkIn(in); }, [this](bool& stopped) { return items(stopped); }};
  }

  // Writes the records and commits.
  void finish() {
    QHash<quint32, QString> updates;
    QHash<quint32, NewRows> inserts;  // by the columns they set
    const auto columnNames = [](const Day& d) {
      QStringList names;
      if (d.isNew || !d.stamped) names << QStringLiteral("fYear") << QStringLiteral("fMonth");
      for (int k = 0; k < cColumns; ++k)
        if (d.changed & (1u << k)) names << QLatin1String(kDayColumns[k]);
      return names;
    };
    // The values in the order of the statement, in one vector kept for all records.
    db::Params p;
    p.reserve(cColumns + 4);
    for (const Day& d : days_) {
      if (!d.changed && !d.isNew && d.stamped) continue;
      p.clear();
      if (d.isNew) {
        p.push_back(d.code);
        p.push_back(d.date);
      }
      if (d.isNew || !d.stamped) {
        p.push_back(year_);
        p.push_back(month_);
      }
      for (int k = 0; k < cColumns; ++k)
        if (d.changed & (1u << k)) {
          if (k < cDayTimes2) p.push_back(d.text[k]);
          else p.push_back(int(d.number[k - cDayTimes2]));
        }
      if (d.isNew) {
        NewRows& rows = inserts[d.changed];
        if (rows.names.isEmpty()) rows.names = columnNames(d);
        rows.values.insert(rows.values.end(), p.begin(), p.end());
        if (++rows.count == kRowsAStatement) insertRows(rows);
        continue;
      }
      QString& sql = updates[d.changed | (d.stamped ? 0u : 1u << 31)];
      if (sql.isEmpty())
        sql = QStringLiteral("UPDATE tKq_Data_Day SET ") + columnNames(d).join(QStringLiteral(" = ?, ")) +
              QStringLiteral(" = ? WHERE fCode = ? AND fDate = ?");
      p.push_back(d.code);
      p.push_back(d.date);
      c_.execute(sql, p);
    }
    for (NewRows& rows : inserts)
      if (rows.count > 0) insertRows(rows);
    tx_->commit();
    if (progressShown_) progress_.finish();
  }

  ~MonthRun() {
    if (progressShown_ && tx_ && tx_->active()) progress_.finish();
  }

 private:
  // The days step 1 adds that set the same columns, inserted a few dozen to a statement.
  static constexpr int kRowsAStatement = 25;
  struct NewRows {
    QStringList names;  // after fCode, fDate and fNum
    db::Params values;
    int count = 0;
  };
  void insertRows(NewRows& rows) {
    const QString row = QStringLiteral("(?, ?, ''") + QStringLiteral(", ?").repeated(rows.names.size()) + u')';
    QStringList all;
    for (int i = 0; i < rows.count; ++i) all << row;
    c_.execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fNum, ") + rows.names.join(QStringLiteral(", ")) +
                   QStringLiteral(") VALUES ") + all.join(QStringLiteral(", ")),
               rows.values);
    rows.values.clear();
    rows.count = 0;
  }

  // The texts as read; the numbers are not read, only written: the item step writes
  // them all, as its stepwise form does.
  struct Day {
    QString code, num;
    vb::Variant date, overtime;
    QDate day;
    bool isNew = false;    // added by step 1, inserted at the end
    bool stamped = false;  // holds the period of ThisDate
    bool checkedIn = false;
    vb::Variant text[cDayTimes2];  // fNum2, fJrCode, fTime1..fTime8
    int16_t number[cColumns - cDayTimes2] = {};
    quint32 changed = 0;  // the columns set to another value than they held, the numbers whenever set
  };

  // Where each employee's records lie, from first to past the last; they must lie together.
  static QHash<QString, std::pair<size_t, size_t>> rangesByCode(const std::vector<Day>& days) {
    QHash<QString, std::pair<size_t, size_t>> byCode;
    byCode.reserve(2048);
    for (size_t i = 0; i < days.size();) {
      size_t j = i + 1;
      while (j < days.size() && days[j].code == days[i].code) ++j;
      if (byCode.contains(days[i].code)) throw NotInMemory{};
      byCode.insert(days[i].code, {i, j});
      i = j;
    }
    return byCode;
  }

  static void set(Day& d, int column, const vb::Variant& v) {
    if (storedAlike(d.text[column], v)) return;
    d.text[column] = v;
    d.changed |= 1u << column;
  }
  static void setNumber(Day& d, int column, int v) {
    d.number[column - cDayTimes2] = int16_t(v);
    d.changed |= 1u << column;
  }

  // Step 1 in memory: the records of the range as read, those of leavers deleted, the
  // missing days of the staff in service added in their place, in the order the stepwise
  // steps read them (by code as the database sorts, then by day), to be inserted at the end
  // with all their values. Its transaction is the month's: when the month cannot finish,
  // the stepwise run does step 1 again anyway.
  void preset() {
    tx_.emplace(c_.begin());
    lockDayRun(c_);
    const QDate thisDate = kq().ThisDate;
    year_ = thisDate.isValid() ? vb::Variant(thisDate.year()) : vb::Variant::null();
    month_ = thisDate.isValid() ? vb::Variant(thisDate.month()) : vb::Variant::null();
    QString sql = QStringLiteral("SELECT fCode, fDate, CAST(fDate AS TEXT) AS fDayText, fNum, fOvertime, fYear, fMonth");
    for (int k = 0; k < cDayTimes2; ++k) sql += QStringLiteral(", ") + QLatin1String(kDayColumns[k]);
    std::vector<Day> read;
    {
      db::Recordset r = c_.open(sql + QStringLiteral(" FROM tKq_Data_Day WHERE ") + kRange + QStringLiteral(" ORDER BY ") +
                                    c_.dialect().orderBy(QStringLiteral("fCode")) + QStringLiteral(", fDate"),
                                rangeParams(first_, last_));
      read.reserve(size_t(r.RecordCount()));
      for (; !r.EOF_(); r.MoveNext()) {
        Day d;
        d.code = r[0].toString();
        d.date = r[1];
        // Records are found by the day as bound, which must be the day as stored, and a
        // whole day, so that the days of an employee sort as their dates.
        bool isNull = false;
        if (d.date.type() != vb::VarType::Date || r[2].isNull() ||
            db::values::paramUtf8(d.date, &isNull) != r[2].toString().toUtf8())
          throw NotInMemory{};
        const QDateTime at = d.date.toDateTime();
        d.day = at.date();
        if (at.time() != QTime(0, 0)) throw NotInMemory{};
        d.num = r[3].toString();
        d.overtime = r[4];
        d.stamped = storedAlike(r[5], year_) && storedAlike(r[6], month_);
        for (int k = 0; k < cDayTimes2; ++k) d.text[k] = r[7 + k];
        read.push_back(std::move(d));
      }
    }
    if (!first_.isValid() || !last_.isValid() || first_ > last_) {
      days_ = std::move(read);  // step 1 changes nothing
      for (Day& d : days_) d.stamped = true;
      return;
    }
    const QHash<QString, std::pair<size_t, size_t>> byCode = rangesByCode(read);
    QSet<QString> inService;
    db::Recordset staff = c_.open(QStringLiteral("SELECT fCode FROM tRsBasic WHERE fzt = 1 AND fCode IS NOT NULL ORDER BY ") +
                                  c_.dialect().orderBy(QStringLiteral("fCode")));
    inService.reserve(staff.RecordCount());
    const qint64 n = first_.daysTo(last_) + 1;
    days_.reserve(size_t(staff.RecordCount() * n));
    for (; !staff.EOF_(); staff.MoveNext()) {
      const QString code = staff[0].toString();
      if (inService.contains(code)) continue;
      inService.insert(code);
      size_t at = 0, end = 0;
      if (const auto had = byCode.constFind(code); had != byCode.constEnd()) std::tie(at, end) = *had;
      for (QDate day = first_; day <= last_; day = day.addDays(1)) {
        if (at < end && read[at].day == day) {
          days_.push_back(std::move(read[at++]));
          continue;
        }
        Day d;
        d.isNew = true;
        d.code = code;
        d.date = vb::Variant(day);
        d.day = day;
        d.num = QStringLiteral("");
        d.overtime = vb::Variant::null();
        for (vb::Variant& v : d.text) v = vb::Variant::null();
        days_.push_back(std::move(d));
      }
      if (at != end) throw NotInMemory{};  // a day the range has not
    }
    // The records of leavers, code by code.
    for (auto i = byCode.constBegin(); i != byCode.constEnd(); ++i)
      if (!inService.contains(i.key())) {
        db::Params p = rangeParams(first_, last_);
        p.insert(p.begin(), i.key());
        c_.execute(QStringLiteral("DELETE FROM tKq_Data_Day WHERE fCode = ? AND fDate >= ? AND fDate < ?"), p);
      }
  }

  ShiftSource& source() {
    if (!source_) source_.emplace(c_);
    return *source_;
  }

  // Each day's shift text before lists are resolved, as the shifts and the first-punch
  // check both take it: worked out once a run.
  const std::vector<QString>& planned() {
    if (planned_.size() != days_.size()) {
      planned_.clear();
      planned_.reserve(days_.size());
      for (const Day& d : days_) planned_.push_back(source().of(d.code, d.num, d.date));
    }
    return planned_;
  }

  QString shifts() {
    QString text;
    std::vector<QString> num2 = planned();
    for (size_t i = 0; i < days_.size(); ++i)
      if (num2[i].isEmpty()) text += unscheduledLine(days_[i].code, source().name(days_[i].code), days_[i].date);
    const ShiftTimes shifts = shiftTimes(c_);
    if (shifts.empty()) text += QStringLiteral("    系统尚未设置班次时间表, 中断!");
    // Lists settled by the punches as read, each day before as read, as the stepwise step.
    const std::optional<int> limit = shifts.empty() ? std::nullopt : invalidLimit(c_);
    QSet<QString> asking;
    if (!shifts.empty())
      for (size_t i = 0; i < days_.size(); ++i)
        if (num2[i].contains(QLatin1Char(',')) &&
            keepsStoredShiftIfPunched(num2[i], punchCount(&days_[i].text[cTime1]), days_[i].text[cNum2].toString()))
          asking.insert(days_[i].code);
    const QSet<QString> raw = rawPunchDays(c_, first_, last_, asking);
    for (size_t i = 0; i < days_.size(); ++i) {
      Day& d = days_[i];
      if (!shifts.empty() && num2[i].contains(QLatin1Char(','))) {
        const QString* openBefore = nullptr;
        if (i > 0 && days_[i - 1].code == d.code)
          openBefore = openDayShift(punchCount(&days_[i - 1].text[cTime1]), days_[i - 1].num, num2[i - 1]);
        if (const auto s = chooseListShift(num2[i], shifts, limit, dayPunches(&d.text[cTime1]), openBefore,
                                           raw.contains(rawKey(d.code, d.day)) ? d.text[cNum2].toString() : QString()))
          num2[i] = *s;
      }
      set(d, cNum2, num2[i]);
    }
    return text;
  }

  QString holidays() {
    QString text = expandHolidays(first_, last_);
    // The type of the last row of the employee's day, as the stepwise form takes it.
    QHash<QString, vb::Variant> types;
    {
      db::Recordset r = c_.open(QStringLiteral("SELECT fRsCode, CAST(fDate AS TEXT) AS fDayText, fJrCode FROM tKq_Holiday_Tmp"
                                               " WHERE fRsCode IS NOT NULL AND fDate IS NOT NULL ORDER BY fID"));
      types.reserve(r.RecordCount());
      for (; !r.EOF_(); r.MoveNext()) types.insert(key(r[0].toString(), r[1].toString()), r[2]);
    }
    const vb::Variant none{QStringLiteral("")};
    for (Day& d : days_) {
      bool isNull = false;
      const auto t = types.constFind(key(d.code, QString::fromUtf8(db::values::paramUtf8(d.date, &isNull))));
      set(d, cJrCode, t == types.constEnd() ? none : *t);
    }
    return text;
  }

  QString checkIn(CheckInResult& in) {
    // Each employee's records lie together; a day is found among his by its date, which
    // binds as the text stored (checked when read).
    const QHash<QString, std::pair<size_t, size_t>> byCode = rangesByCode(days_);
    const auto write = [&](const QString& code, const vb::Variant& dayValue, const QDate& day,
                           const std::array<QString, 8>& times, bool punched) {
      // The day as bound is the whole day.
      if (dayValue.type() != vb::VarType::Date) throw NotInMemory{};
      if (const QDateTime at = dayValue.toDateTime(); at.date() != day || at.time() != QTime(0, 0)) throw NotInMemory{};
      const auto range = byCode.constFind(code);
      if (range == byCode.constEnd()) throw NotInMemory{};  // a record to add
      Day* record = nullptr;
      for (size_t i = range->first; i < range->second; ++i) {
        Day& d = days_[i];
        if (d.day != day) continue;
        if (punched) d.checkedIn = true;  // as the step checks the days of the check-in: by code and day
        record = &d;
      }
      if (!record) throw NotInMemory{};
      for (int k = 0; k < 8; ++k)
        set(*record, cTime1 + k, times[size_t(k)].isNull() ? vb::Variant::null() : vb::Variant(times[size_t(k)]));
    };
    in = checkInPunchesTo(first_, last_, std::nullopt, onlyNew_ ? 1 : 0, write);
    // The first-punch check.
    const std::optional<int> limit = invalidLimit(c_);
    for (Day& d : days_) setNumber(d, cReport, 0);
    const ShiftTimes shifts = shiftTimes(c_);
    std::vector<PunchDay> days;
    days.reserve(days_.size());
    const std::vector<QString>& from = planned();
    for (size_t i = 0; i < days_.size(); ++i) {
      const Day& d = days_[i];
      PunchDay p;
      p.code = d.code;
      p.num = d.num;
      p.num2 = d.text[cNum2].toString();
      p.jrCode = d.text[cJrCode].toString();
      p.date = d.date;
      for (int k = 0; k < 8; ++k) p.slot[k] = d.text[cTime1 + k];
      if (from[i].contains(QLatin1Char(','))) p.list = from[i];
      p.checked = d.checkedIn;
      days.push_back(std::move(p));
    }
    const QString report = firstPunchDays(days, limit, shifts, source());
    for (size_t i = 0; i < days.size(); ++i) {
      const PunchDay& p = days[i];
      if (p.shiftChanged) set(days_[i], cNum2, p.num2);
      if (p.changed)
        for (int k = 0; k < 8; ++k) set(days_[i], cTime1 + k, p.slot[k]);
    }
    return report;
  }

  QString items(bool& stopped) {
    const Rules rules = readRules(c_);
    const std::vector<Item> items = readItems(c_);
    std::vector<DayRow> rows;
    rows.reserve(days_.size());
    for (const Day& d : days_)
      rows.push_back(dayRowOf(d.code, d.date, d.text[cNum2], d.text[cJrCode], d.overtime, &d.text[cTime1], rules));
    const auto apply = [&](size_t j, long reached) {
      const DayRow& r = rows[j];
      Day& d = days_[j];
      setNumber(d, cDayTimes2, int(r.punchCount));
      setNumber(d, cReport, r.abnormal ? 1 : 0);
      if (r.nullTimes)
        for (int k = 0; k < 6; ++k)
          set(d, cTime1 + k, r.time[k].set ? vb::Variant(r.time[k].text) : vb::Variant(QStringLiteral("")));
      if (r.jrChanged) set(d, cJrCode, r.jrCode);
      for (long i = 0; i < reached; ++i) {
        const int index = items[size_t(i)].index;
        setNumber(d, cT01 + index - 1, int(r.value[index]));
      }
    };
    if (items.empty()) {
      for (size_t j = 0; j < rows.size(); ++j) apply(j, 0);
      return QStringLiteral("请先设置好考勤项目!");
    }
    const std::map<QString, Shift> shifts = readShifts(c_);
    progressShown_ = true;
    const ItemsReached reached = computeDayItems(items, shifts, rules, rows, progress_);
    stopped = reached.stopped();
    for (size_t j = 0; j < rows.size(); ++j) apply(j, reached.of(long(j)));
    return {};
  }

  static QString key(const QString& code, const QString& day) { return code + QChar(0) + day; }

  db::Connection& c_;
  const QDate first_, last_;
  const bool onlyNew_;
  DayItemsProgress& progress_;
  std::optional<db::Transaction> tx_;
  vb::Variant year_, month_;  // the period step 1 stamps on
  std::vector<Day> days_;
  std::optional<ShiftSource> source_;
  std::vector<QString> planned_;
  bool progressShown_ = false;
};

}  // namespace

DataCalcResult runDataCalcStepwise(const QDate& first, const QDate& last, const bool steps[6], bool onlyNew,
                                   DayItemsProgress& progress) {
  // Each step commits or rolls back as a whole; the earlier steps stay.
  auto inStep = [](const auto& work) {
    db::Connection& c = kqConn();
    db::Transaction t = c.begin();
    lockDayRun(c);
    work();
    t.commit();
  };
  StepWork work{
      [&] { inStep([&] { presetDayRecords(first, last); }); },
      [&] {
        QString text;
        inStep([&] { text = assignShifts(first, last); });
        return text;
      },
      [&] {
        QString text;
        inStep([&] {
          // Two statements: the application reads what the expansion has just written.
          text = expandHolidays(first, last);
          text += applyHolidays(first, last);
        });
        return text;
      },
      [&](CheckInResult& in) {
        QString text;
        inStep([&] {
          in = checkInPunches(first, last, std::nullopt, onlyNew ? 1 : 0);
          text = checkFirstPunch(first, last, DaySet(in.days.begin(), in.days.end()));
        });
        return text;
      },
      [&](bool& stopped) {
        QString text;
        inStep([&] { text = calcDayItems(first, last, progress, &stopped); });
        return text;
      }};
  DataCalcResult out;
  int step = 0;
  try {
    runSteps(steps, work, out, step);
  } catch (const std::exception& e) {
    progress.finish();
    out.report += QStringLiteral("    ") + dataCalcSteps()[step] + QStringLiteral(" 出错, 中断: ") +
                  db::userText(e) + QStringLiteral("\r\n\r\n");
    out.problems = true;
  }
  return out;
}

DataCalcResult runDataCalc(const QDate& first, const QDate& last, const bool steps[6], bool onlyNew,
                           DayItemsProgress& progress) {
  // The month in memory gives the stepwise records with one write per record. Whatever
  // stops it (a failing step, a record it cannot place) leaves nothing written, and the
  // stepwise run then does the work and names the failing step.
  try {
    DataCalcResult out;
    int step = 0;
    MonthRun month(first, last, onlyNew, progress);
    StepWork work = month.work();
    runSteps(steps, work, out, step);
    month.finish();
    return out;
  } catch (const std::exception&) {
  } catch (const NotInMemory&) {
  }
  return runDataCalcStepwise(first, last, steps, onlyNew, progress);
}

}  // namespace zk_Kq_Ocx
