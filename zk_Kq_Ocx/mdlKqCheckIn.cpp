#include "zk_Kq_Ocx/mdlKqCheckIn.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "zk_Kq_Ocx/mdlKqTime.h"
#include "zk_Kq_Ocx/mdl_Conn.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <array>

namespace zk_Kq_Ocx {

namespace {

constexpr int kSlots = 8;

// Minimum distance of two kept punches of a day, in minutes; 0 without a rule row.
int noTimeMinutes(db::Connection& c) {
  db::Recordset r = c.open(QStringLiteral("SELECT fNoTime FROM tKq_Rule") + c.dialect().limit(1));
  return r.EOF_() ? 0 : getMinutes(r[0].isNull() ? QString() : r[0].toString());
}

}  // namespace

CheckInResult checkInPunches(const QDate& first, const QDate& last, const std::optional<QString>& code, int onlyNew) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  // The day record's punches replaced, as the run has made the records beforehand; the one
  // statement that adds the record or replaces them when there was none to update.
  const QString update = QStringLiteral(
      "UPDATE tKq_Data_Day SET fTime1 = ?, fTime2 = ?, fTime3 = ?, fTime4 = ?, fTime5 = ?, fTime6 = ?, fTime7 = ?,"
      " fTime8 = ? WHERE fCode = ? AND fDate = ?");
  const QString upsert = QStringLiteral(
      "INSERT INTO tKq_Data_Day (fCode, fDate, fTime1, fTime2, fTime3, fTime4, fTime5, fTime6, fTime7, fTime8)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (fCode, fDate) DO UPDATE SET"
      " fTime1 = excluded.fTime1, fTime2 = excluded.fTime2, fTime3 = excluded.fTime3, fTime4 = excluded.fTime4,"
      " fTime5 = excluded.fTime5, fTime6 = excluded.fTime6, fTime7 = excluded.fTime7, fTime8 = excluded.fTime8");
  const auto write = [&](const QString& empCode, const vb::Variant& dayValue, const QDate&,
                         const std::array<QString, kSlots>& times, bool) {
    db::Params row;
    row.reserve(kSlots + 2);
    for (const QString& s : times) row.push_back(s.isNull() ? db::Param(vb::Variant::null()) : db::Param(s));
    row.push_back(empCode);
    row.push_back(dayValue);
    if (c.execute(update, row) == 0) {
      std::rotate(row.begin(), row.begin() + kSlots, row.end());
      c.execute(upsert, row);
    }
  };
  CheckInResult out = checkInPunchesTo(first, last, code, onlyNew, write);
  t.commit();
  return out;
}

CheckInResult checkInPunchesTo(const QDate& first, const QDate& last, const std::optional<QString>& code, int onlyNew,
                               const CheckInWrite& write) {
  CheckInResult out;
  db::Connection& c = kqConn();
  const db::Dialect& d = c.dialect();
  const int gap = noTimeMinutes(c);
  const bool oneCode = code.has_value();
  const bool waitingOnly = onlyNew == 1;

  // "first <= fDate < the day after last" also takes in a stored date carrying a time.
  const QDate after = last.isValid() ? last.addDays(1) : last;
  QString where = QStringLiteral(" WHERE a.fDate >= ? AND a.fDate < ?");
  db::Params params{first, after};
  if (oneCode) {
    where += QStringLiteral(" AND a.fCode = ?");
    params.push_back(*code);
  }
  if (waitingOnly) where += QStringLiteral(" AND a.fUserName <> ''");

  // The employees in service are read once and the punches of others passed over, not
  // each punch joined to the staff (the code is the staff's key).
  QSet<QString> inService;
  {
    db::Recordset b = c.open(QStringLiteral("SELECT fCode FROM tRsBasic WHERE fzt = 1"));
    inService.reserve(b.RecordCount());
    for (; !b.EOF_(); b.MoveNext())
      if (!b[0].isNull()) inService.insert(b[0].toString());
  }
  db::Recordset r = c.open(QStringLiteral("SELECT a.fCode, a.fDate, a.fTime1 FROM tKq_Data a") + where +
                               QStringLiteral(" ORDER BY ") + d.orderBy(QStringLiteral("a.fCode")) +
                               QStringLiteral(", a.fDate, ") + d.orderBy(QStringLiteral("a.fTime1")),
                           params);

  while (!r.EOF_()) {
    if (r[0].isNull() || !inService.contains(r[0].toString())) {
      r.MoveNext();
      continue;
    }
    const QString empCode = r[0].toString();
    const QDateTime read = r[1].toDateTime();
    const QDate day = read.date();
    // The day as read when it is a whole day: no new date value to make for each record.
    const vb::Variant dayValue = read.time() == QTime(0, 0) ? r[1] : vb::Variant(day);
    std::array<QString, kSlots> keptTimes;
    std::array<int, kSlots> keptMinutes{};
    int kept = 0;
    const auto head = [&] {
      return QStringLiteral("员工[") + empCode + QStringLiteral("]在日期[") + day.toString(QStringLiteral("yyyy-MM-dd")) +
             QStringLiteral("] ");
    };
    // Days compare as whole days, as their "yyyy-mm-dd" texts would.
    for (; !r.EOF_() && r[0].toString() == empCode && r[1].toDate() == day; r.MoveNext()) {
      const QString p = r[2].isNull() ? QString() : r[2].toString();
      ++kept;
      if (kept > kSlots) {
        out.warnings += head() + QStringLiteral("超过8次刷卡，超出者为无效刷卡......\r\n");
        continue;
      }
      keptTimes[size_t(kept - 1)] = p;
      keptMinutes[size_t(kept - 1)] = getMinutes(p);
      // Seconds are dropped, so the difference counts whole-minute boundaries crossed.
      if (kept > 1 && keptMinutes[size_t(kept - 1)] - keptMinutes[size_t(kept - 2)] < gap) {
        out.warnings += head() + QStringLiteral("刷卡时间间距小于") + QString::number(gap) +
                        QStringLiteral("分钟，无效刷卡......\r\n");
        keptTimes[size_t(kept - 1)].clear();
        --kept;
      }
    }
    for (QString& s : keptTimes)
      if (s.isNull()) s = QStringLiteral("");
    write(empCode, dayValue, day, keptTimes, true);
    ++out.count;
    out.days.emplace_back(empCode, day);
  }

  // All punches read again: a day whose punches were all deleted since it was checked in
  // keeps no times, as a first check-in on the punches now stored would not give it any.
  if (!waitingOnly) {
    QSet<QString> written;
    written.reserve(qsizetype(out.days.size()));
    for (const auto& [empCode, day] : out.days) written.insert(empCode + QChar(0) + QString::number(day.toJulianDay()));
    QString held = QStringLiteral("SELECT a.fCode, a.fDate FROM tKq_Data_Day a") + where + QStringLiteral(" AND (");
    for (int k = 1; k <= kSlots; ++k)
      held += (k > 1 ? QStringLiteral(" OR ") : QString()) + QStringLiteral("COALESCE(a.fTime%1, '') <> ''").arg(k);
    held += QStringLiteral(") ORDER BY ") + d.orderBy(QStringLiteral("a.fCode")) + QStringLiteral(", a.fDate");
    db::Recordset h = c.open(held, params);
    const std::array<QString, kSlots> none;  // Null, as a day never checked in holds them
    for (; !h.EOF_(); h.MoveNext()) {
      if (h[0].isNull() || h[1].isNull() || !inService.contains(h[0].toString())) continue;
      const QString empCode = h[0].toString();
      const QDate day = h[1].toDate();
      if (written.contains(empCode + QChar(0) + QString::number(day.toJulianDay()))) continue;
      write(empCode, h[1], day, none, false);
    }
  }

  // Only the punches read are marked: those of employees out of service stay waiting,
  // so a later check-in after their return still copies them.
  QString mark = QStringLiteral(
      "UPDATE tKq_Data SET fUserName = '' WHERE fDate >= ? AND fDate < ? AND fUserName <> ''"
      " AND fCode IN (SELECT fCode FROM tRsBasic WHERE fzt = 1)");
  db::Params markParams{first, after};
  if (oneCode) {
    mark += QStringLiteral(" AND fCode = ?");
    markParams.push_back(*code);
  }
  c.execute(mark, markParams);
  return out;
}

int dropUnusablePunches(const QDate& first, const QDate& last, const std::optional<QString>& code) {
  db::Connection& c = kqConn();
  QString sql = QStringLiteral(
      "DELETE FROM tKq_Data WHERE ((fTime1 = '' OR fTime1 IS NULL) AND fDate >= ? AND fDate < ? OR fDate IS NULL)");
  db::Params params{first, last.isValid() ? last.addDays(1) : last};
  if (code) {
    sql += QStringLiteral(" AND fCode = ?");
    params.push_back(*code);
  }
  db::Transaction t = c.begin();
  const int n = c.execute(sql, params);
  t.commit();
  return n;
}

}  // namespace zk_Kq_Ocx
