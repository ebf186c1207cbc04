/*
 * Converts dates to and from day and millisecond counts around 1899-12-30 and builds the interval
 * arithmetic on them. DateAdd, DateDiff and DatePart first turn the interval text into an enum;
 * years, months and days then step on the calendar date, hours and smaller units on the
 * millisecond count. Results with a time mostly pass through makeDateTime, which keeps a small
 * per-thread cache. Builders answer out-of-range input with an invalid date, while the interval
 * functions turn that into InvalidProcedureCall. Now and Today share one override set by setNow.
 */
#include "vb/DateFns.h"

#include "vb/Conv.h"
#include "vb/Errors.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace vb {
namespace {

constexpr int64_t kMsPerDay = 86400000;
const QDate kDayZero(1899, 12, 30);

bool inRange(const QDate& d) { return d.isValid() && d.year() >= 100 && d.year() <= 9999; }

// Rounds down where plain division cuts toward zero: one millisecond before day 0 has to fall on
// day -1, not on day 0.
int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

QDateTime combine(const QDate& d, int64_t msOfDay) {
  return makeDateTime(d, QTime::fromMSecsSinceStartOfDay(int(msOfDay)));
}

// The builders report failure as an invalid value; DateAdd passes its results through here to
// throw instead.
QDateTime checkedResult(const QDateTime& r) {
  if (!r.isValid() || !inRange(r.date())) throw InvalidProcedureCall();
  return r;
}

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// "m" is months and "n" minutes. Blanks around the text are ignored.
Interval parseInterval(const QString& text) {
  const QString s = text.trimmed().toLower();
  if (s == u"yyyy") return Interval::Year;
  if (s == u"q") return Interval::Quarter;
  if (s == u"m") return Interval::Month;
  if (s == u"y") return Interval::DayOfYear;
  if (s == u"d") return Interval::Day;
  if (s == u"w") return Interval::Weekday;
  if (s == u"ww") return Interval::Week;
  if (s == u"h") return Interval::Hour;
  if (s == u"n") return Interval::Minute;
  if (s == u"s") return Interval::Second;
  throw InvalidProcedureCall();
}

int firstDay(int firstDayOfWeek) {
  if (firstDayOfWeek == vbUseSystemDayOfWeek) return vbSunday;
  if (firstDayOfWeek < vbSunday || firstDayOfWeek > vbSaturday) throw InvalidProcedureCall();
  return firstDayOfWeek;
}

// The first day of week 1, which may lie in December of the year before. wd is the place of
// January 1 in its week, so wd <= 4 means at least four days of that week fall in the new year.
// With Monday first, 2021-01-01 is a Friday, wd = 5, and week 1 starts 8 - 5 = 3 days later, on
// January 4.
QDate weekOneStart(int year, int fdw, int fwy) {
  const QDate jan1(year, 1, 1);
  const int wd = Weekday(jan1, fdw);
  switch (fwy) {
    case vbFirstFourDays: return wd <= 4 ? jan1.addDays(-(wd - 1)) : jan1.addDays(8 - wd);
    case vbFirstFullWeek: return wd == 1 ? jan1 : jan1.addDays(8 - wd);
    default: return jan1.addDays(-(wd - 1));
  }
}

const QLocale& chinese() {
  static const QLocale loc(QLocale::Chinese, QLocale::China);
  return loc;
}

}  // namespace

namespace detail {

QDateTime builtDateTime(const QDate& date, const QTime& time) {
  if (!date.isValid() || !time.isValid()) return {};
  const QDateTime local(date, time);
  // The fields are read back because Qt may shift a local time that the clock skips; any
  // difference selects the UTC form.
  if (local.isValid() && local.date() == date && local.time() == time) return local;
  return QDateTime(date, time, Qt::UTC);
}

}  // namespace detail

QDateTime makeDateTime(const QDate& date, const QTime& time) {
  if (!date.isValid() || !time.isValid()) return {};
  // Every local time built asks the C library for the zone, which looks at the zone file
  // again each time. The zone stays while the program runs, so the dates and times built
  // last are remembered, per thread, under the TZ they were built with (a test sets its own).
  struct Entry {
    qint64 day = 0;
    // -1 marks an empty slot, since a real time of day is 0 or more.
    int ms = -1;
    QDateTime value;
  };
  thread_local std::array<Entry, 256> built;
  thread_local std::string builtZone;
  thread_local bool zoneSet = false;
  const char* zone = std::getenv("TZ");
  // zoneSet is kept beside the name because an unset TZ and an empty one are both stored as "".
  // Any change empties the whole cache, as the remembered values belong to the old zone.
  if ((zone != nullptr) != zoneSet || (zone && builtZone != zone)) {
    for (Entry& e : built) e.ms = -1;
    zoneSet = zone != nullptr;
    builtZone = zone ? zone : "";
  }
  const qint64 day = date.toJulianDay();
  const int ms = time.msecsSinceStartOfDay();
  // Each key has one possible slot among 256. Both day and ms are compared, so two keys that meet
  // in a slot replace each other and never return the wrong value.
  Entry& e = built[size_t((day * 31 + ms / 1000) & 255)];
  if (e.ms != ms || e.day != day) {
    e.value = detail::builtDateTime(date, time);
    e.day = day;
    e.ms = ms;
  }
  return e.value;
}

int64_t toOAMillis(const QDateTime& dt) {
  if (!dt.isValid()) return 0;
  // Works from the date and time fields, not from elapsed time, so a daylight-saving change adds
  // or drops nothing.
  return kDayZero.daysTo(dt.date()) * kMsPerDay + dt.time().msecsSinceStartOfDay();
}

QDateTime fromOAMillis(int64_t ms) {
  // Floor division keeps the rest within 0..86399999: -1 becomes day -1 with 86399999 ms, the last
  // millisecond of 1899-12-29.
  const int64_t days = floorDiv(ms, kMsPerDay);
  const QDate d = kDayZero.addDays(days);
  if (!inRange(d)) return {};
  return combine(d, ms - days * kMsPerDay);
}

double toOADate(const QDateTime& dt) {
  if (!dt.isValid()) return 0;
  const double days = double(kDayZero.daysTo(dt.date()));
  const double frac = dt.time().msecsSinceStartOfDay() / double(kMsPerDay);
  // Before day 0 the time is subtracted, so the size of the fraction is still the time of day;
  // fromOADate undoes this with fabs.
  return days < 0 ? days - frac : days + frac;
}

double toOADate(const QDate& d) { return d.isValid() ? double(kDayZero.daysTo(d)) : 0.0; }

QDateTime fromOADate(double oa) {
  // Rejects NaN, infinities and far values before the cast to an integer, which would be undefined
  // for them; inRange then checks the year exactly.
  if (!std::isfinite(oa) || oa > 2958466.0 || oa < -657435.0) return {};
  const double whole = std::trunc(oa);
  const double frac = std::fabs(oa - whole);
  int64_t days = int64_t(whole);
  int64_t ms = std::llround(frac * kMsPerDay);
  // A fraction just below 1 can round to a full day, which is no valid time of day, so it becomes
  // midnight of the next day.
  if (ms >= kMsPerDay) { ms -= kMsPerDay; ++days; }
  const QDate d = kDayZero.addDays(days);
  if (!inRange(d)) return {};
  return combine(d, ms);
}

QDate DateSerial(int year, int month, int day) {
  // VB reads two-digit years as 1930..2029 and rolls the month first, then the day.
  if (year >= 0 && year < 30) year += 2000;
  else if (year >= 30 && year < 100) year += 1900;
  // Year and month become one month count, so any month rolls over: month 0 of 2024 is 24287,
  // which floors to year 2023 and leaves month 12.
  const int64_t months = int64_t(year) * 12 + (month - 1);
  const int y = int(floorDiv(months, 12));
  const int m = int(months - int64_t(y) * 12) + 1;
  if (y < 100 || y > 9999) return {};
  // Counting on from the first of the month lets any day roll over as well.
  const QDate d = QDate(y, m, 1).addDays(day - 1);
  return inRange(d) ? d : QDate();
}

QDateTime TimeSerial(int hour, int minute, int second) {
  // Computed in 64 bits so large arguments do not overflow. TimeSerial(0, -15, 0) is -900000 ms,
  // 23:45 on the day before day 0.
  const int64_t ms = (int64_t(hour) * 3600 + int64_t(minute) * 60 + second) * 1000;
  return fromOAMillis(ms);
}

QDateTime DateAdd(const QString& interval, double number, const QDateTime& date) {
  const Interval iv = parseInterval(interval);
  if (!date.isValid()) throw InvalidProcedureCall();
  const double rounded = roundHalfEven(number);
  // Bounds the number before it is cast; the limits in the cases below then keep the narrowing to
  // int and the multiplications in range.
  if (!std::isfinite(rounded) || std::fabs(rounded) > 1e12) throw InvalidProcedureCall();
  const int64_t n = int64_t(rounded);
  const QTime t = date.time();
  switch (iv) {
    case Interval::Year:
      if (std::llabs(n) > 10000) throw InvalidProcedureCall();
      return checkedResult(makeDateTime(date.date().addYears(int(n)), t));
    case Interval::Quarter:
    case Interval::Month: {
      const int64_t months = iv == Interval::Quarter ? n * 3 : n;
      if (std::llabs(months) > 120000) throw InvalidProcedureCall();
      return checkedResult(makeDateTime(date.date().addMonths(int(months)), t));
    }
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday:
      if (std::llabs(n) > 4000000) throw InvalidProcedureCall();
      return checkedResult(makeDateTime(date.date().addDays(n), t));
    case Interval::Week:
      if (std::llabs(n) > 600000) throw InvalidProcedureCall();
      return checkedResult(makeDateTime(date.date().addDays(n * 7), t));
    case Interval::Hour:
    case Interval::Minute:
    case Interval::Second: {
      const int64_t unit = iv == Interval::Hour ? 3600000 : iv == Interval::Minute ? 60000 : 1000;
      if (std::llabs(n) > int64_t(4000000) * kMsPerDay / unit) throw InvalidProcedureCall();
      // Steps on the field count, so adding 24 hours gives the same clock time on the next day
      // even across a clock change.
      return checkedResult(fromOAMillis(toOAMillis(date) + n * unit));
    }
  }
  throw InvalidProcedureCall();
}

QDate DateAdd(const QString& interval, double number, const QDate& date) {
  // Starts at midnight and drops the time of the result: 36 hours added to March 1 give March 2.
  return DateAdd(interval, number, makeDateTime(date)).date();
}

int64_t DateDiff(const QString& interval, const QDateTime& date1, const QDateTime& date2,
                 int firstDayOfWeek) {
  const Interval iv = parseInterval(interval);
  const int fdw = firstDay(firstDayOfWeek);
  if (!date1.isValid() || !date2.isValid()) throw InvalidProcedureCall();
  const QDate a = date1.date(), b = date2.date();
  switch (iv) {
    // Compares the year numbers alone: 2023-12-31 to 2024-01-01 counts 1.
    case Interval::Year: return b.year() - a.year();
    case Interval::Quarter:
      return (int64_t(b.year()) * 4 + (b.month() - 1) / 3) - (int64_t(a.year()) * 4 + (a.month() - 1) / 3);
    case Interval::Month: return (int64_t(b.year()) * 12 + b.month()) - (int64_t(a.year()) * 12 + a.month());
    case Interval::DayOfYear:
    case Interval::Day: return a.daysTo(b);
    // Cuts toward zero, so six days either way count 0.
    case Interval::Weekday: return a.daysTo(b) / 7;
    case Interval::Week: {
      // Week starts crossed: count from the start of each date's week.
      const int64_t sa = kDayZero.daysTo(a) - (Weekday(a, fdw) - 1);
      const int64_t sb = kDayZero.daysTo(b) - (Weekday(b, fdw) - 1);
      return (sb - sa) / 7;
    }
    case Interval::Hour:
    case Interval::Minute:
    case Interval::Second: {
      const int64_t unit = iv == Interval::Hour ? 3600000 : iv == Interval::Minute ? 60000 : 1000;
      // Each side is floored on its own, so crossings are counted and not the time between:
      // 10:59:59 to 11:00:00 is one hour.
      return floorDiv(toOAMillis(date2), unit) - floorDiv(toOAMillis(date1), unit);
    }
  }
  throw InvalidProcedureCall();
}

int64_t DateDiff(const QString& interval, const QDate& date1, const QDate& date2, int firstDayOfWeek) {
  return DateDiff(interval, makeDateTime(date1), makeDateTime(date2), firstDayOfWeek);
}

int DatePart(const QString& interval, const QDateTime& date, int firstDayOfWeek, int firstWeekOfYear) {
  const Interval iv = parseInterval(interval);
  if (!date.isValid()) throw InvalidProcedureCall();
  const QDate d = date.date();
  switch (iv) {
    case Interval::Year: return d.year();
    case Interval::Quarter: return (d.month() - 1) / 3 + 1;
    case Interval::Month: return d.month();
    case Interval::DayOfYear: return d.dayOfYear();
    case Interval::Day: return d.day();
    case Interval::Weekday: return Weekday(d, firstDayOfWeek);
    case Interval::Week: return weekOfYear(d, firstDayOfWeek, firstWeekOfYear);
    case Interval::Hour: return date.time().hour();
    case Interval::Minute: return date.time().minute();
    case Interval::Second: return date.time().second();
  }
  throw InvalidProcedureCall();
}

int Weekday(const QDate& date, int firstDayOfWeek) {
  const int fdw = firstDay(firstDayOfWeek);
  if (!date.isValid()) throw InvalidProcedureCall();
  const int fromSunday = date.dayOfWeek() % 7 + 1;  // Qt counts Monday 1 .. Sunday 7
  // Adding 7 keeps the left side of % from going negative: with Monday first, a Sunday is (1 - 2 +
  // 7) % 7 + 1 = 7.
  return (fromSunday - fdw + 7) % 7 + 1;
}

int Weekday(const QDateTime& date, int firstDayOfWeek) { return Weekday(date.date(), firstDayOfWeek); }

int weekOfYear(const QDate& date, int firstDayOfWeek, int firstWeekOfYear) {
  const int fdw = firstDay(firstDayOfWeek);
  const int fwy = firstWeekOfYear == vbUseSystem ? vbFirstJan1 : firstWeekOfYear;
  if (fwy < vbFirstJan1 || fwy > vbFirstFullWeek) throw InvalidProcedureCall();
  if (!date.isValid()) throw InvalidProcedureCall();
  QDate start = weekOneStart(date.year(), fdw, fwy);
  // Days before week 1 belong to the last week of the year before: with Monday first and
  // vbFirstFourDays, 2021-01-01 counts from 2019-12-30, 368 days, which is week 53.
  if (date < start) start = weekOneStart(date.year() - 1, fdw, fwy);
  return int(start.daysTo(date) / 7) + 1;
}

QString WeekdayName(int weekday, bool abbreviate, int firstDayOfWeek) {
  if (weekday < 1 || weekday > 7) return {};
  // weekday is a place in a week that starts on firstDayOfWeek, turned back to Sunday = 1: place 1
  // with Monday first gives 2. The next line changes that to Qt's Monday = 1 .. Sunday = 7.
  const int fromSunday = (weekday - 1 + firstDay(firstDayOfWeek) - 1) % 7 + 1;
  const int qtDay = fromSunday == 1 ? 7 : fromSunday - 1;
  return chinese().dayName(qtDay, abbreviate ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString MonthName(int month, bool abbreviate) {
  if (month < 1 || month > 12) return {};
  return chinese().monthName(month, abbreviate ? QLocale::ShortFormat : QLocale::LongFormat);
}

namespace {
// One value for the whole process, unlike the per-thread cache above; while it is invalid, the
// system clock is used.
QDateTime& fixedNow() {
  static QDateTime t;
  return t;
}
}  // namespace

void setNow(const QDateTime& fixed) { fixedNow() = fixed; }

QDateTime Now() {
  const QDateTime now = fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTime();
  // Rebuilt from hour, minute and second to drop the milliseconds.
  return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

QDate Today() { return fixedNow().isValid() ? fixedNow().date() : QDate::currentDate(); }

// Reads the system clock directly; setNow has no effect on it.
double Timer() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

}  // namespace vb
