#include "zk_Kq_Ocx/mdlKqDataCalc.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "zk_Kq_Ocx/mdlKqTime.h"
#include "zk_Kq_Ocx/mdl_Conn.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace zk_Kq_Ocx {

namespace {

// Both days included: a stored date that carries a time of day still falls in.
db::Params rangeParams(const QDate& first, const QDate& last) { return {first, last.addDays(1)}; }

const QString kRange = QStringLiteral("fDate >= ? AND fDate < ?");

QDate dateOf(const vb::Variant& v) { return v.isNull() ? QDate() : v.toDate(); }

// The shift of a list whose first time lies nearest the first punch; nullopt when the
// list names no known shift.
std::optional<QString> nearestShift(const QString& list, const QString& punch, const std::map<QString, QString>& shifts) {
  std::optional<QString> chosen;
  std::optional<int> smallest;
  for (const QString& e : list.split(QLatin1Char(','))) {
    const auto s = shifts.find(e);
    if (s == shifts.end()) continue;
    if (s->second.isEmpty() || punch.isEmpty()) {
      // Without a distance the entry only holds the place until one with a distance comes.
      if (!smallest) chosen = e;
      continue;
    }
    const int d = std::abs(int(getMinutes(s->second)) - int(getMinutes(punch)));
    if (!smallest || d < *smallest) {
      chosen = e;
      smallest = d;
    }
  }
  return chosen;
}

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
  c.execute(QStringLiteral("UPDATE tKq_Data_Day SET fNum2 = CASE WHEN fNum IS NULL OR fNum = '' THEN '' ELSE fNum END WHERE ") + kRange,
            rangeParams(first, last));
  applyRotation(first, last);
  struct Day {
    QString code, name;
    vb::Variant date;
    QString num2, time1;
    bool changed = false;
  };
  std::vector<Day> days;
  {
    db::Recordset r = c.open(QStringLiteral("SELECT d.fCode, d.fDate, d.fNum2, d.fTime1, b.fName, b.fzt, b.fGzCode"
                                            " FROM tKq_Data_Day d LEFT JOIN tRsBasic b ON b.fCode = d.fCode"
                                            " WHERE d.fDate >= ? AND d.fDate < ? ORDER BY ") +
                                 c.dialect().orderBy(QStringLiteral("d.fCode")) + QStringLiteral(", d.fDate"),
                             rangeParams(first, last));
    days.reserve(size_t(r.RecordCount()));
    for (; !r.EOF_(); r.MoveNext()) {
      Day d{r[0].toString(), r[4].toString(), r[1], r[2].toString(), r[3].toString()};
      const QString fixed = r[6].toString();
      if (d.num2.isEmpty() && !r[5].isNull() && r[5].toLong() == 1 && !fixed.isEmpty()) {
        d.num2 = fixed;
        d.changed = true;
      }
      days.push_back(std::move(d));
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
      if (const auto s = nearestShift(d.num2, d.time1, shifts)) {
        d.num2 = *s;
        d.changed = true;
      }
    }
  }
  const QString update = QStringLiteral("UPDATE tKq_Data_Day SET fNum2 = ? WHERE fCode = ? AND fDate = ?");
  for (const Day& d : days)
    if (d.changed) c.execute(update, {d.num2, d.code, d.date});
  t.commit();
  return text;
}

QString checkFirstPunch(const QDate& first, const QDate& last, const std::optional<DaySet>& checked) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  std::optional<int> limit;
  {
    db::Recordset r = c.open(QStringLiteral("SELECT fInvalidTime FROM tKq_Rule") + c.dialect().limit(1));
    if (!r.EOF_() && !r[0].toString().trimmed().isEmpty()) limit = getMinutes(r[0].toString());
  }
  c.execute(QStringLiteral("UPDATE tKq_Data_Day SET fReport = 0 WHERE ") + kRange, rangeParams(first, last));
  if (!limit) {
    t.commit();
    return {};
  }
  std::map<QString, QString> shifts;
  {
    db::Recordset r = c.open(QStringLiteral("SELECT fCode, fTime1 FROM tKq_WorkTimes ORDER BY fCode"));
    for (; !r.EOF_(); r.MoveNext()) shifts.emplace(r[0].toString(), r[1].toString());
  }
  struct Day {
    QString code, name, num, num2;
    vb::Variant date;
    vb::Variant slot[8];
    int mark = 0;
    bool changed = false;
    QString p() const { return slot[0].toString(); }
  };
  std::vector<Day> days;
  {
    db::Recordset r = c.open(QStringLiteral("SELECT d.fCode, d.fDate, d.fNum, d.fNum2, b.fName, d.fTime1, d.fTime2, d.fTime3,"
                                            " d.fTime4, d.fTime5, d.fTime6, d.fTime7, d.fTime8 FROM tKq_Data_Day d"
                                            " LEFT JOIN tRsBasic b ON b.fCode = d.fCode WHERE d.fDate >= ? AND d.fDate < ?"
                                            " ORDER BY ") +
                                 c.dialect().orderBy(QStringLiteral("d.fCode")) + QStringLiteral(", d.fDate"),
                             rangeParams(first, last));
    days.reserve(size_t(r.RecordCount()));
    for (; !r.EOF_(); r.MoveNext()) {
      Day d;
      d.code = r[0].toString();
      d.name = r[4].toString();
      d.num = r[2].toString();
      d.num2 = r[3].toString();
      d.date = r[1];
      for (int i = 0; i < 8; ++i) d.slot[i] = r[5 + i];
      days.push_back(std::move(d));
    }
  }
  // Marks: the report lists them by shift, then employee and day.
    std::map<QString, std::vector<size_t>> byShift;
  for (size_t i = 0; i < days.size(); ++i) {
    Day& d = days[i];
    const bool byHand = !d.num.isEmpty();
    const QString shiftCode = byHand ? d.num : d.num2;
    const auto s = shifts.find(shiftCode);
    if (s == shifts.end() || d.p().isEmpty()) continue;
    if (checked && !checked->count({d.code, dateOf(d.date)})) continue;
    const int start = getMinutes(s->second), punch = getMinutes(d.p());
    if (std::abs(start - punch) <= *limit) continue;
    if (!byHand && start <= punch) continue;  // a list shift only moves a morning punch back
    d.mark = start > punch ? 1 : 2;
    byShift[s->first].push_back(i);
  }
  QString report;
  for (const auto& [code, rows] : byShift)
    for (size_t i : rows) {
      const Day& d = days[i];
      report += QStringLiteral("    职员") + d.name + QStringLiteral(" (") + dateOf(d.date).toString(QStringLiteral("yyyy-MM-dd")) +
                QStringLiteral("): 首次刷卡时间") + d.p() +
                (d.mark == 1 ? QStringLiteral("相差太大,可能为前一天数据 !") : QStringLiteral("相差太大,刷卡无效 !")) +
                QStringLiteral("\r\n");
    }
  for (size_t i = 0; i < days.size(); ++i) {
    Day& d = days[i];
    if (d.mark == 0 || d.p().isEmpty()) continue;
    const QString p = d.p();
    for (int k = 0; k < 7; ++k) d.slot[k] = d.slot[k + 1];
    d.slot[7] = QStringLiteral("");
    d.changed = true;
    if (d.mark == 1 && i > 0 && days[i - 1].code == d.code) {
      Day& before = days[i - 1];
      int n = 0;
      while (n < 8 && !before.slot[n].isNull() && !before.slot[n].toString().isEmpty()) ++n;
      if (n % 2 == 1) {
        before.slot[n] = p;
        before.changed = true;
      }
    }
    d.mark = 0;
  }
  const QString update = QStringLiteral("UPDATE tKq_Data_Day SET fTime1 = ?, fTime2 = ?, fTime3 = ?, fTime4 = ?, fTime5 = ?,"
                                        " fTime6 = ?, fTime7 = ?, fTime8 = ? WHERE fCode = ? AND fDate = ?");
  for (const Day& d : days) {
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

}  // namespace zk_Kq_Ocx
