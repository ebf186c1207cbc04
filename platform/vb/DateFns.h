#pragma once
// VB's date functions. Dates are read and built field by field (no time zone arithmetic),
// as VB's Date is a plain day number with a time fraction.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace vb {

enum DayOfWeek { vbUseSystemDayOfWeek = 0, vbSunday = 1, vbMonday, vbTuesday, vbWednesday,
                 vbThursday, vbFriday, vbSaturday };
enum FirstWeekOfYear { vbUseSystem = 0, vbFirstJan1 = 1, vbFirstFourDays = 2, vbFirstFullWeek = 3 };

// VB day numbers: day 0 is 1899-12-30, the fraction is the time of day. Before day 0 the
// fraction still counts forward from midnight (-1.25 is 1899-12-29 06:00), as in VB.
// toOADate of an invalid date gives 0. fromOADate gives an invalid QDateTime outside the
// years 100..9999.
double toOADate(const QDateTime& dt);
double toOADate(const QDate& d);
QDateTime fromOADate(double oa);

// The date and time with exactly these fields: local time, or UTC where the local clock
// skips them (a daylight-saving gap, such as midnight of 1940-06-01 in Shanghai), since
// UTC has the same fields and no gaps. Invalid when the date or time is.
QDateTime makeDateTime(const QDate& date, const QTime& time = QTime(0, 0));

namespace detail {
// makeDateTime built afresh each time: what its remembered results are tested against.
QDateTime builtDateTime(const QDate& date, const QTime& time);
}  // namespace detail

// Whole days and milliseconds since day 0, the exact form used by the arithmetic below.
int64_t toOAMillis(const QDateTime& dt);
QDateTime fromOAMillis(int64_t ms);              // invalid outside the years 100..9999

// Builds a date as VB does: months and days out of range roll over (month 13 is January
// of the next year, day 0 the last day of the month before). Invalid outside 100..9999.
QDate DateSerial(int year, int month, int day);
// A time on day 0; hours, minutes and seconds out of range roll over into days.
QDateTime TimeSerial(int hour, int minute, int second);

// Intervals: "yyyy" years, "q" quarters, "m" months, "y"/"d"/"w" days, "ww" weeks,
// "h" hours, "n" minutes, "s" seconds (any letter case). number is rounded halves to
// even as VB does. A month or year step that lands past the end of the month gives its
// last day (2024-01-31 + 1 month = 2024-02-29). Throws vb::InvalidProcedureCall for an
// unknown interval, an invalid date or a result outside the years 100..9999.
QDateTime DateAdd(const QString& interval, double number, const QDateTime& date);
QDate DateAdd(const QString& interval, double number, const QDate& date);

// Counts the boundaries of the interval crossed from date1 to date2 (negative when date2
// is earlier): "d" counts midnights, "h" hour boundaries, "m" month changes, "yyyy" year
// changes; "w" counts whole weeks, "ww" the week starts (firstDayOfWeek) crossed.
// Throws vb::InvalidProcedureCall for an unknown interval or an invalid date.
int64_t DateDiff(const QString& interval, const QDateTime& date1, const QDateTime& date2,
                 int firstDayOfWeek = vbSunday);
int64_t DateDiff(const QString& interval, const QDate& date1, const QDate& date2,
                 int firstDayOfWeek = vbSunday);

// The part of the date the interval names: "yyyy" year, "q" quarter, "m" month, "y" day of
// the year, "d" day, "w" weekday, "ww" week of the year, "h", "n", "s".
int DatePart(const QString& interval, const QDateTime& date, int firstDayOfWeek = vbSunday,
             int firstWeekOfYear = vbFirstJan1);

// 1..7 counted from firstDayOfWeek (Sunday = 1 by default); 0 (the system's) means Sunday.
int Weekday(const QDate& date, int firstDayOfWeek = vbSunday);
int Weekday(const QDateTime& date, int firstDayOfWeek = vbSunday);
// Week of the year, 1..54 (53 for vbFirstFourDays/vbFirstFullWeek).
int weekOfYear(const QDate& date, int firstDayOfWeek = vbSunday, int firstWeekOfYear = vbFirstJan1);

inline int Year(const QDateTime& d) { return d.date().year(); }
inline int Month(const QDateTime& d) { return d.date().month(); }
inline int Day(const QDateTime& d) { return d.date().day(); }
inline int Hour(const QDateTime& d) { return d.time().hour(); }
inline int Minute(const QDateTime& d) { return d.time().minute(); }
inline int Second(const QDateTime& d) { return d.time().second(); }

// Names of the system's locale (Chinese): weekday 1..7 counted from firstDayOfWeek,
// month 1..12. Empty outside the range.
QString WeekdayName(int weekday, bool abbreviate = false, int firstDayOfWeek = vbSunday);
QString MonthName(int month, bool abbreviate = false);

QDateTime Now();                                  // to the second, as VB's Now
QDate Today();                                    // VB's Date
// Fixes what Now and Today answer, so that tests of date rules do not depend on the
// day they run; an invalid value goes back to the system clock.
void setNow(const QDateTime& fixed);
double Timer();                                   // seconds since midnight

}  // namespace vb
