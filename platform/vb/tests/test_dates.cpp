#include "vb/Conv.h"
#include "vb/DateFns.h"
#include "vb/Errors.h"
#include "vb/Format.h"
#include "Printers.h"
#include "testing/LocalZone.h"

#include <gtest/gtest.h>
#include <ctime>
#include <functional>

using namespace vb;

namespace {

QDateTime at(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, n, s));
}

TEST(Dates, DayNumbersRoundTrip) {
  struct Row { double oa; QDateTime dt; };
  const Row rows[] = {
      {0, at(1899, 12, 30)},          {2, at(1900, 1, 1)},
      {45322.5, at(2024, 1, 31, 12)}, {-1.25, at(1899, 12, 29, 6)},
      {45322.75, at(2024, 1, 31, 18)}, {-700000, QDateTime()},  // before the year 100
  };
  for (const Row& r : rows) {
    EXPECT_EQ(fromOADate(r.oa), r.dt) << r.oa;
    if (r.dt.isValid()) {
      EXPECT_DOUBLE_EQ(toOADate(r.dt), r.oa);
    }
  }
  // A time a hair before midnight rounds to the next day, not to 24:00.
  EXPECT_EQ(fromOADate(45322.9999999999), at(2024, 2, 1));
}

TEST(Dates, DateAddKeepsMonthEnds) {
  struct Row { const char* interval; double n; QDateTime from; QDateTime expected; };
  const Row rows[] = {
      {"m", 1, at(2024, 1, 31), at(2024, 2, 29)},
      {"m", 1, at(2023, 1, 31), at(2023, 2, 28)},
      {"M", -1, at(2024, 3, 31), at(2024, 2, 29)},
      {"yyyy", 1, at(2024, 2, 29), at(2025, 2, 28)},
      {"q", 1, at(2024, 11, 30), at(2025, 2, 28)},
      {"d", -1, at(2024, 3, 1), at(2024, 2, 29)},
      {"y", 366, at(2024, 1, 1), at(2025, 1, 1)},
      {"w", 1, at(2024, 1, 1), at(2024, 1, 2)},
      {"ww", 2, at(2024, 1, 1, 9), at(2024, 1, 15, 9)},
      {"h", 25, at(2024, 1, 31), at(2024, 2, 1, 1)},
      {"n", -1, at(2024, 1, 1), at(2023, 12, 31, 23, 59)},
      {"s", 86401, at(2024, 1, 1), at(2024, 1, 2, 0, 0, 1)},
      {"d", 1.5, at(2024, 1, 1), at(2024, 1, 3)},   // the count rounds halves to even
      {"d", 2.5, at(2024, 1, 1), at(2024, 1, 3)},
  };
  for (const Row& r : rows)
    EXPECT_EQ(DateAdd(r.interval, r.n, r.from), r.expected) << r.interval << " " << r.n;
  EXPECT_EQ(DateAdd("m", 1, QDate(2024, 1, 31)), QDate(2024, 2, 29));
  EXPECT_THROW(DateAdd("x", 1, at(2024, 1, 1)), InvalidProcedureCall);
  EXPECT_THROW(DateAdd("yyyy", 8000, at(2024, 1, 1)), InvalidProcedureCall);
  EXPECT_THROW(DateAdd("d", 1, QDateTime()), InvalidProcedureCall);
}

TEST(Dates, DateDiffCountsBoundariesCrossed) {
  struct Row { const char* interval; QDateTime a; QDateTime b; int64_t expected; };
  const Row rows[] = {
      {"d", at(2024, 1, 31, 23), at(2024, 2, 1, 1), 1},
      {"d", at(2024, 2, 1), at(2024, 1, 1), -31},
      {"y", at(2024, 1, 1), at(2025, 1, 1), 366},
      {"h", at(2024, 1, 1, 10, 59), at(2024, 1, 1, 11, 1), 1},
      {"n", at(2024, 1, 1, 10, 59, 59), at(2024, 1, 1, 11, 0, 0), 1},
      {"s", at(2024, 1, 1), at(2024, 1, 2), 86400},
      {"m", at(2024, 1, 31), at(2024, 2, 1), 1},
      {"m", at(2024, 3, 1), at(2023, 12, 31), -3},
      {"yyyy", at(2023, 12, 31), at(2024, 1, 1), 1},
      {"q", at(2024, 3, 31), at(2024, 4, 1), 1},
      {"w", at(2024, 1, 1), at(2024, 1, 14), 1},
      {"w", at(2024, 1, 14), at(2024, 1, 1), -1},
      {"ww", at(2024, 1, 6), at(2024, 1, 7), 1},   // Saturday to Sunday
      {"ww", at(2024, 1, 7), at(2024, 1, 13), 0},  // Sunday to Saturday
  };
  for (const Row& r : rows)
    EXPECT_EQ(DateDiff(r.interval, r.a, r.b), r.expected) << r.interval << " " << r.a.toString().toStdString();
  EXPECT_EQ(DateDiff("ww", QDate(2024, 1, 7), QDate(2024, 1, 8), vbMonday), 1);
  EXPECT_THROW(DateDiff("mm", at(2024, 1, 1), at(2024, 1, 2)), InvalidProcedureCall);
}

TEST(Dates, WeekdayCountsFromTheFirstDayOfWeek) {
  EXPECT_EQ(Weekday(QDate(2024, 1, 7)), 1);   // Sunday
  EXPECT_EQ(Weekday(QDate(2024, 1, 1)), 2);   // Monday
  EXPECT_EQ(Weekday(QDate(2024, 1, 6)), 7);   // Saturday
  EXPECT_EQ(Weekday(QDate(2024, 1, 1), vbMonday), 1);
  EXPECT_EQ(Weekday(QDate(2024, 1, 7), vbMonday), 7);
  EXPECT_EQ(WeekdayName(1), QString::fromUtf8("星期日"));
  EXPECT_EQ(WeekdayName(1, false, vbMonday), QString::fromUtf8("星期一"));
}

TEST(Dates, DateSerialRollsOver) {
  struct Row { int y, m, d; QDate expected; };
  const Row rows[] = {
      {2024, 2, 30, QDate(2024, 3, 1)}, {2024, 13, 1, QDate(2025, 1, 1)},
      {2024, 3, 0, QDate(2024, 2, 29)}, {2024, 0, 1, QDate(2023, 12, 1)},
      {99, 1, 1, QDate(1999, 1, 1)},    {29, 1, 1, QDate(2029, 1, 1)},
      {10000, 1, 1, QDate()},
  };
  for (const Row& r : rows) EXPECT_EQ(DateSerial(r.y, r.m, r.d), r.expected) << r.y << "-" << r.m << "-" << r.d;
  EXPECT_EQ(TimeSerial(25, 0, 0), at(1899, 12, 31, 1));
  EXPECT_EQ(TimeSerial(0, -1, 0), at(1899, 12, 29, 23, 59));
}

TEST(Dates, DatePartWeeksOfTheYear) {
  EXPECT_EQ(DatePart("ww", at(2024, 1, 6)), 1);
  EXPECT_EQ(DatePart("ww", at(2024, 1, 7)), 2);
  EXPECT_EQ(DatePart("y", at(2024, 12, 31)), 366);
  EXPECT_EQ(DatePart("q", at(2024, 8, 1)), 3);
  // ISO-style weeks: 2021-01-01 (a Friday) belongs to the last week of 2020.
  EXPECT_EQ(weekOfYear(QDate(2021, 1, 1), vbMonday, vbFirstFourDays), 53);
  EXPECT_EQ(weekOfYear(QDate(2021, 1, 4), vbMonday, vbFirstFourDays), 1);
}

using testing::LocalZone;

TEST(Dates, LocalClockGapsChangeNoDateOrTime) {
  // Shanghai's clocks skipped midnight of 1940-06-01 and 02:00-03:00 of 1986-05-04.
  LocalZone zone("Asia/Shanghai");
  const QDate gapDay(1940, 6, 1);
  struct Row { const char* what; std::function<QString()> got; QString expected; };
  const Row rows[] = {
      {"Variant of a date", [&] { return Variant(gapDay).toString(); }, "1940-06-01"},
      {"its day number", [&] { return numberText(toOADate(Variant(gapDay).toDateTime())); }, "14763"},
      {"a day number read back", [&] { return dateText(fromOADate(14763)); }, "1940-06-01"},
      {"text in the gap", [] { return dateText(CDate(Variant("1986-05-04 02:30"))); }, "1986-05-04 02:30:00"},
      {"a day added into the gap", [] { return dateText(DateAdd("d", 1, at(1940, 5, 31))); }, "1940-06-01"},
      {"an hour added into the gap", [] { return dateText(DateAdd("h", 1, QDateTime(QDate(1986, 5, 4), QTime(1, 30)))); },
       "1986-05-04 02:30:00"},
      {"hours of the short day", [&] { return QString::number(DateDiff("h", gapDay, gapDay.addDays(1))); }, "24"},
      {"Format", [&] { return Format(Variant(gapDay), "yyyy-mm-dd hh:nn"); }, "1940-06-01 00:00"},
  };
  for (const Row& r : rows) {
    QString got;
    try {
      got = r.got();
    } catch (const vb::Error& e) {
      got = QString::fromUtf8(e.what());
    }
    EXPECT_EQ(got, r.expected) << r.what;
  }
}

// Dates and times built are remembered: what comes back is what building them afresh
// gives in the zone set now, gaps and repeated hours included, also after the zone changes.
TEST(Dates, RememberedDateTimesAreThoseBuiltAfreshInTheZoneSetNow) {
  const std::pair<QDate, QTime> moments[] = {
      {QDate(1940, 6, 1), QTime(0, 0)},    {QDate(1986, 5, 4), QTime(2, 30)},   {QDate(2021, 3, 28), QTime(2, 30)},
      {QDate(2021, 10, 31), QTime(2, 30)}, {QDate(2018, 11, 4), QTime(0, 0)},  {QDate(2025, 3, 1), QTime(0, 0)},
      {QDate(2025, 3, 1), QTime(8, 5, 31, 250)}, {QDate(1899, 12, 30), QTime(0, 0)}, {QDate(9999, 12, 31), QTime(23, 59, 59)},
      {QDate(), QTime(0, 0)},              {QDate(2025, 3, 1), QTime()},
  };
  auto same = [](const QDateTime& a, const QDateTime& b) {
    return a.isValid() == b.isValid() && a.timeSpec() == b.timeSpec() && a.date() == b.date() && a.time() == b.time() &&
           (!a.isValid() || a.toMSecsSinceEpoch() == b.toMSecsSinceEpoch());
  };
  for (const char* name : {"Asia/Shanghai", "Europe/Berlin", "America/Sao_Paulo", "Asia/Shanghai", "UTC"}) {
    LocalZone zone(name);
    for (int pass = 0; pass < 2; ++pass)
      for (const auto& [date, time] : moments) {
        const QDateTime fresh = vb::detail::builtDateTime(date, time);
        EXPECT_TRUE(same(makeDateTime(date, time), fresh))
            << name << " " << date.toString(Qt::ISODate).toStdString() << " " << time.toString().toStdString();
      }
  }
  // Berlin skips 02:30 of 2021-03-28, Shanghai does not: a result remembered in one zone is
  // not given in the other.
  const QDate spring(2021, 3, 28);
  {
    LocalZone zone("Europe/Berlin");
    EXPECT_EQ(makeDateTime(spring, QTime(2, 30)).timeSpec(), Qt::UTC);
  }
  LocalZone zone("Asia/Shanghai");
  EXPECT_EQ(makeDateTime(spring, QTime(2, 30)).timeSpec(), Qt::LocalTime);
}

TEST(Dates, TodayAndNowFollowAFixedClockUntilItIsCleared) {
  setNow(QDateTime(QDate(2024, 3, 5), QTime(9, 30, 15, 700)));
  EXPECT_EQ(Today(), QDate(2024, 3, 5));
  EXPECT_EQ(Now(), QDateTime(QDate(2024, 3, 5), QTime(9, 30, 15)));
  setNow({});
  EXPECT_EQ(Today(), QDate::currentDate());
}

}  // namespace
