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

// The shift of a list whose distance to the day is smallest, a tie keeping the earlier
// entry; nullopt when the list names no known shift. distance(first time of the shift)
// answers nullopt when it cannot be measured: such an entry only holds the place until
// one with a distance comes.
template <class Distance>
std::optional<QString> nearestShift(const QString& list, const std::map<QString, QString>& shifts, const Distance& distance) {
  std::optional<QString> chosen;
  std::optional<int> smallest;
  for (const QString& e : list.split(QLatin1Char(','))) {
    const auto s = shifts.find(e);
    if (s == shifts.end()) continue;
    const std::optional<int> d = distance(s->second);
    if (!d) {
      if (!smallest) chosen = e;
      continue;
    }
    if (!smallest || *d < *smallest) {
      chosen = e;
      smallest = d;
    }
  }
  return chosen;
}

// Minutes between a shift's first time and a punch; nullopt when either is empty.
std::optional<int> punchDistance(const QString& shiftTime, const QString& punch) {
  if (shiftTime.isEmpty() || punch.isEmpty()) return std::nullopt;
  return std::abs(int(getMinutes(shiftTime)) - int(getMinutes(punch)));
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
    QString num2, time1;
    vb::Variant stored;  // fNum2 as read
  };
  std::vector<Day> days;
  {
    ShiftSource source(c);
    db::Recordset r = c.open(QStringLiteral("SELECT d.fCode, d.fDate, d.fNum2, d.fTime1, d.fNum FROM tKq_Data_Day d"
                                            " WHERE d.fDate >= ? AND d.fDate < ? ORDER BY ") +
                                 c.dialect().orderBy(QStringLiteral("d.fCode")) + QStringLiteral(", d.fDate"),
                             rangeParams(first, last));
    days.reserve(size_t(r.RecordCount()));
    for (; !r.EOF_(); r.MoveNext()) {
      const QString code = r[0].toString();
      days.push_back({code, source.name(code), r[1], source.of(code, r[4].toString(), r[1]), r[3].toString(), r[2]});
    }
  }
  QString text;
  for (const Day& d : days)
    if (d.num2.isEmpty())
      text += QStringLiteral("    职员 (") + d.code + QStringLiteral(" - ") + d.name + QStringLiteral("), 在日期 ") +
              dateOf(d.date).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(") 未有排班设置, 请排班!\r\n");
  std::map<QString, QString> shifts;
  {
    db::Recordset r = c.open(QStringLiteral("SELECT fCode, fTime1 FROM tKq_WorkTimes ORDER BY fCode"));
    for (; !r.EOF_(); r.MoveNext()) shifts.emplace(r[0].toString(), r[1].toString());
  }
  if (shifts.empty()) {
    text += QStringLiteral("    系统尚未设置班次时间表, 中断!");
  } else {
    for (Day& d : days) {
      if (!d.num2.contains(QLatin1Char(','))) continue;
      const auto distance = [&](const QString& time) { return punchDistance(time, d.time1); };
      if (const auto s = nearestShift(d.num2, shifts, distance)) d.num2 = *s;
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

QString checkFirstPunch(const QDate& first, const QDate& last, const std::optional<DaySet>& checked) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  std::optional<int> limit;
  {
    db::Recordset r = c.open(QStringLiteral("SELECT fInvalidTime FROM tKq_Rule") + c.dialect().limit(1));
    if (!r.EOF_() && !isBlankTime(r[0].toString())) limit = getMinutes(r[0].toString());
  }
  c.execute(QStringLiteral("UPDATE tKq_Data_Day SET fReport = 0 WHERE (fReport IS NULL OR fReport <> 0) AND ") + kRange,
            rangeParams(first, last));
  std::map<QString, QString> shifts;
  {
    db::Recordset r = c.open(QStringLiteral("SELECT fCode, fTime1 FROM tKq_WorkTimes ORDER BY fCode"));
    for (; !r.EOF_(); r.MoveNext()) shifts.emplace(r[0].toString(), r[1].toString());
  }
  struct Day {
    QString code, name, num, num2;
    QString list;  // a fixed list of several shifts, resolved here by the checked-in punches
    vb::Variant date;
    vb::Variant slot[8];
    QString taken;  // the first punch taken off, for the report
    int mark = 0;
    bool changed = false, shiftChanged = false;
    QString p() const { return slot[0].toString(); }
    int punches() const {
      int n = 0;
      while (n < 8 && !slot[n].isNull() && !slot[n].toString().isEmpty()) ++n;
      return n;
    }
  };
  std::vector<Day> days;
  {
    ShiftSource source(c);
    db::Recordset r = c.open(QStringLiteral("SELECT d.fCode, d.fDate, d.fNum, d.fNum2, d.fTime1, d.fTime2, d.fTime3,"
                                            " d.fTime4, d.fTime5, d.fTime6, d.fTime7, d.fTime8 FROM tKq_Data_Day d"
                                            " WHERE d.fDate >= ? AND d.fDate < ? ORDER BY ") +
                                 c.dialect().orderBy(QStringLiteral("d.fCode")) + QStringLiteral(", d.fDate"),
                             rangeParams(first, last));
    days.reserve(size_t(r.RecordCount()));
    for (; !r.EOF_(); r.MoveNext()) {
      Day d;
      d.code = r[0].toString();
      d.name = source.name(d.code);
      d.num = r[2].toString();
      d.num2 = r[3].toString();
      d.date = r[1];
      for (int i = 0; i < 8; ++i) d.slot[i] = r[4 + i];
      const QString from = source.of(d.code, d.num, r[1]);
      if (from.contains(QLatin1Char(','))) d.list = from;
      days.push_back(std::move(d));
    }
  }
  // Day by day in employee and day order, each day taking its first punch off before the
  // next day is looked at: whether a day is still open (an odd count of punches) decides
  // where the next day's morning punch goes.
  std::map<QString, std::vector<size_t>> byShift;  // the report lists them by shift, then employee and day
  for (size_t i = 0; i < days.size(); ++i) {
    Day& d = days[i];
    if (checked && !checked->count({d.code, dateOf(d.date)})) continue;
    Day* before = i > 0 && days[i - 1].code == d.code ? &days[i - 1] : nullptr;
    const bool beforeOpen = before && before->punches() % 2 == 1;
    const QString p = d.p();
    if (!d.list.isEmpty() && !shifts.empty()) {
      // The list takes the shift nearest the day's own first punch: a morning punch that
      // the shift would give to the open day before is that day's, and the day's own first
      // punch is the next one (none left: nothing to measure against, the nearest).
      const QString next = d.slot[1].toString();
      const auto distance = [&](const QString& time) -> std::optional<int> {
        if (time.isEmpty() || p.isEmpty()) return std::nullopt;
        if (limit && beforeOpen && getMinutes(time) - getMinutes(p) > *limit)
          return next.isEmpty() ? 0 : std::abs(int(getMinutes(time)) - int(getMinutes(next)));
        return std::abs(int(getMinutes(time)) - int(getMinutes(p)));
      };
      if (const auto s = nearestShift(d.list, shifts, distance); s && *s != d.num2) {
        d.num2 = *s;
        d.shiftChanged = true;
      }
    }
    if (!limit || p.isEmpty()) continue;
    const bool byHand = !d.num.isEmpty();
    const auto s = shifts.find(byHand ? d.num : d.num2);
    if (s == shifts.end()) continue;
    const int start = getMinutes(s->second), punch = getMinutes(p);
    if (std::abs(start - punch) <= *limit) continue;
    if (!byHand && start <= punch) continue;  // a list shift only moves a morning punch back
    d.mark = start > punch ? 1 : 2;
    d.taken = p;
    byShift[s->first].push_back(i);
    for (int k = 0; k < 7; ++k) d.slot[k] = d.slot[k + 1];
    d.slot[7] = QStringLiteral("");
    d.changed = true;
    if (d.mark == 1 && beforeOpen) {
      before->slot[before->punches()] = p;
      before->changed = true;
    }
  }
  QString report;
  for (const auto& [code, rows] : byShift)
    for (size_t i : rows) {
      const Day& d = days[i];
      report += QStringLiteral("    职员") + d.name + QStringLiteral(" (") + dateOf(d.date).toString(QStringLiteral("yyyy-MM-dd")) +
                QStringLiteral("): 首次刷卡时间") + d.taken +
                (d.mark == 1 ? QStringLiteral("相差太大,可能为前一天数据 !") : QStringLiteral("相差太大,刷卡无效 !")) +
                QStringLiteral("\r\n");
    }
  const QString update = QStringLiteral("UPDATE tKq_Data_Day SET fTime1 = ?, fTime2 = ?, fTime3 = ?, fTime4 = ?, fTime5 = ?,"
                                        " fTime6 = ?, fTime7 = ?, fTime8 = ? WHERE fCode = ? AND fDate = ?");
  const QString updateShift = QStringLiteral("UPDATE tKq_Data_Day SET fNum2 = ? WHERE fCode = ? AND fDate = ?");
  for (const Day& d : days) {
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

long numeric(const vb::Variant& v) {
  double n = 0;
  return v.isNull() || !vb::parseNumber(v.toString(), n) ? 0 : long(std::llround(n));
}

struct Shift {
  bool worktime = false;  // fWorktime not null
  bool worktimeText = false;  // and not empty
  int16_t worktimeMinutes = 0;
  long punches = 0;
  bool notLeftNeed = false;
  bool autoFull = false;
  Clock time[6];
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
  auto early = [&]() {
    int sum = 0;
    for (long k = 1; k <= S / 2; ++k) {
      const int span = spanOf(punch(2 * k), shiftTime(2 * k));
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
        const int span = spanOf(punch(2 * k - 1), leave);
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
      const int span = S == 0 ? 0 : spanOf(shiftTime(S), punch(S));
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

QString calcDayItems(const QDate& from, const QDate& to, DayItemsProgress& progress, bool* stopped) {
  if (stopped) *stopped = false;
  db::Connection& c = kqConn();
  const db::Params range = rangeParams(from, to);
  db::Transaction t = c.begin();
  Rules rules;
  {
    db::Recordset r = c.open(QStringLiteral("SELECT fJrCode, fLateTime, fAbsentTime, fInvalidTime FROM tKq_Rule") +
                             c.dialect().limit(1));
    if (!r.EOF_()) {
      rules.restType = r[0].toString();
      rules.overtime = getMinutes(r[1].toString());
      if (!isBlankTime(r[2].toString())) rules.absent = getMinutes(r[2].toString());
      rules.invalid = getMinutes(r[3].toString());
    }
  }
  std::vector<Item> items;
  {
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
  }
  // The preparation in memory: empty punches for Null ones, the punch count (the first
  // punch followed by an empty slot ends the count; 0 when all six are empty, so a day
  // whose punches were removed counts as one without punches), the rest-day type on rest
  // days and no abnormal mark. Each record is written once, with the item columns.
  std::vector<DayRow> days;
  {
    db::Recordset r = c.open(QStringLiteral("SELECT fCode, fDate, fNum2, fJrCode, fOvertime, fTime1, fTime2, fTime3,"
                                            " fTime4, fTime5, fTime6 FROM tKq_Data_Day WHERE ") +
                                 kRange + QStringLiteral(" ORDER BY ") + c.dialect().orderBy(QStringLiteral("fCode")) +
                                 QStringLiteral(", fDate"),
                             range);
    days.reserve(size_t(r.RecordCount()));
    for (; !r.EOF_(); r.MoveNext()) {
      DayRow d;
      d.code = r[0].toString();
      d.date = r[1];
      d.num2 = r[2].toString();
      d.jrCode = r[3].toString();
      if (!rules.restType.isEmpty() && !r[2].isNull() && d.num2 == QLatin1String("0") &&
          (r[3].isNull() || d.jrCode != rules.restType)) {
        d.jrCode = rules.restType;
        d.jrChanged = true;
      }
      d.overtime = numeric(r[4]);
      QString text[6];
      for (int i = 0; i < 6; ++i) {
        if (r[5 + i].isNull()) d.nullTimes = true;
        else text[i] = r[5 + i].toString();
        d.time[i] = clockOf(text[i]);
      }
      d.punchCount = 0;
      for (int i = 5; i >= 0; --i)
        if (!text[i].isEmpty() && (i == 5 || text[i + 1].isEmpty())) d.punchCount = i + 1;
      days.push_back(std::move(d));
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
  std::map<QString, Shift> shifts;
  {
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
      shifts.emplace(r[0].toString(), std::move(s));
    }
  }
  progress.start();
  progress.progress(1, QString(), QString());
  const long I = long(items.size()), D = long(days.size());
  // Items outer, day rows inner, as the progress counts them; a stop at (stopItem, stopRow)
  // leaves that item's later rows and every later item as they were.
  long stopItem = I, stopRow = 0;
  for (long i = 0; i < I && stopItem == I; ++i) {
    const Item& it = items[size_t(i)];
    const int column = it.index;
    for (long j = 1; j <= D; ++j) {
      DayRow& d = days[size_t(j - 1)];
      progress.progress(int((i * 100) / I + ((j * 100) / I) / D), it.name, d.code);
      if (progress.stopRequested()) {
        stopItem = i;
        stopRow = j - 1;
        break;
      }
      const auto s = shifts.find(d.num2);
      bool abnormal = false;
      d.value[column] = dayValue(it, d, s == shifts.end() ? nullptr : &s->second, rules, abnormal);
      if (abnormal) d.abnormal = true;
    }
  }
  if (stopItem == I) progress.progress(100, QString(), QString());
  if (stopped) *stopped = stopItem < I;
  for (long j = 0; j < D; ++j) write(days[size_t(j)], stopItem == I ? I : (j < stopRow ? stopItem + 1 : stopItem));
  t.commit();
  progress.finish();
  return {};
}

QStringList dataCalcSteps() {
  return {QStringLiteral("1.预置本期的职员日考勤记录；"), QStringLiteral("2.读入班次：排班(倒班)/固定班/班组班...顺序处理；"),
          QStringLiteral("3.读入假期安排：处理节假日/出差/请假...等记录；"), QStringLiteral("4.检入原始刷卡数据；"),
          QStringLiteral("5.考勤统计：计算当月考勤数据，生成统计日报表；"), QStringLiteral("6.刷卡数据的自动错误记录。")};
}

DataCalcResult runDataCalc(const QDate& first, const QDate& last, const bool steps[6], bool onlyNew,
                           DayItemsProgress& progress) {
  const QStringList captions = dataCalcSteps();
  const QString crlf = QStringLiteral("\r\n");
  DataCalcResult out;
  out.report = QStringLiteral("开始考勤数据处理:") + crlf + crlf;
  auto problem = [&](const QString& text) {
    if (text.isEmpty()) return;
    out.report += text + crlf + crlf;
    out.problems = true;
  };
  int step = 0;
  // Each step commits or rolls back as a whole; the earlier steps stay. A step writes back
  // what it read, so the steps of two workstations take turns: another's step in between
  // would be overwritten with values worked out from rows it had changed. SQLite's
  // transaction holds the write lock from its start already.
  auto inStep = [](const auto& work) {
    db::Connection& c = kqConn();
    db::Transaction t = c.begin();
    if (c.engine() == db::Engine::PostgreSQL) {
      constexpr qint64 kDayRunLock = 0x7A6B4B7144617952LL;  // one key for the run's steps
      c.execute(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {kDayRunLock});
    }
    work();
    t.commit();
  };
  try {
    out.report += captions[0] + crlf;
    inStep([&] { presetDayRecords(first, last); });
    if (steps[1]) {
      step = 1;
      out.report += captions[1] + crlf;
      QString text;
      inStep([&] { text = assignShifts(first, last); });
      problem(text);
    }
    if (steps[2]) {
      step = 2;
      out.report += captions[2] + crlf;
      QString text;
      inStep([&] {
        // Two statements: the application reads what the expansion has just written.
        text = expandHolidays(first, last);
        text += applyHolidays(first, last);
      });
      problem(text);
    }
    if (steps[3]) {
      step = 3;
      out.report += captions[3] + crlf;
      CheckInResult in;
      QString text;
      inStep([&] {
        in = checkInPunches(first, last, std::nullopt, onlyNew ? 1 : 0);
        text = checkFirstPunch(first, last, DaySet(in.days.begin(), in.days.end()));
      });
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
      QString text;
      inStep([&] { text = calcDayItems(first, last, progress, &stopped); });
      problem(text);
      if (stopped) problem(QStringLiteral("    考勤统计已中止, 其余考勤项目未计算!"));
    }
  } catch (const std::exception& e) {
    progress.finish();
    problem(QStringLiteral("    ") + captions[step] + QStringLiteral(" 出错, 中断: ") + QString::fromUtf8(e.what()));
  }
  return out;
}

}  // namespace zk_Kq_Ocx
