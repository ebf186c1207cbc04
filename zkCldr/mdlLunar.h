#pragma once
// The Chinese lunar calendar of 1901 to 2050 from the yearly rows of tBg_calendar, and the
// names of years, months, days and double-hours in the sixty-term cycle. Pure values: the
// caller reads the row of the date's solar year and passes it.
#include <QDate>
#include <QString>
#include <array>

namespace zkCldr {

// One row of tBg_calendar.
struct CalendarRow {
  int a0 = 0;            // the solar year
  int b0Month = 0;       // 10 + the B1 position of the month in progress on 1 January
  int b0Day = 0;         // the lunar day of 1 January
  QString B1;            // a digit a month from month 11 of the lunar year in progress on 1 January
  std::array<QDate, 24> terms;   // a1 (小寒) to a24 (冬至)
};

struct LunarDate {
  int year = 0;          // the solar year in which the lunar year began
  int month = 0;         // 1 to 12; for a leap month the number of the month it repeats
  int day = 0;           // 1 to 30
  bool leap = false;
  // The month as the grids and the control pass it: negative for a leap month.
  int signedMonth() const { return leap ? -month : month; }
};

// The lunar date of a date of the row's year. The months are counted from the digits
// themselves, so a 1 January inside a leap month (2034) comes out right as well.
LunarDate lunarDate(const CalendarRow& row, const QDate& date);

// Text names. Name tables are numbered from 1.
extern const std::array<const char*, 12> kMonthNumerals;   // 一 ... 十二
extern const std::array<const char*, 30> kDayNames;        // 初一 ... 三十
extern const std::array<const char*, 24> kTermNames;       // 小寒 ... 冬至

// 庚辰(龙)年 for the lunar year.
QString yearText(int lunarYear);
// 戊寅(虎)月: the month's stem follows the year's; a leap month is named as the month it repeats.
QString monthText(int lunarYear, int month);
// 戊午(胃)日: stem, branch and lunar mansion of the day.
QString dayText(const QDate& date);
// 甲寅时: the double-hour of the hour (0-23) on that day. Throws std::out_of_range for an hour below -1.
QString hourText(const QDate& date, int hour);

// The solar term on the date, or empty.
QString termOn(const CalendarRow& row, const QDate& date);

}  // namespace zkCldr
