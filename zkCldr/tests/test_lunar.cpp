#include "zkCldr/mdlLunar.h"

#include "testing/AccountSetFixture.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace zkCldr {
namespace {

// The rows as the template ships them.
std::map<int, CalendarRow> shippedRows() {
  std::map<int, CalendarRow> rows;
  QFile f(testing::seedFile(QStringLiteral("tBg_calendar")));
  if (!f.open(QIODevice::ReadOnly)) return rows;
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (int i = 1; i < lines.size(); ++i) {
    const QStringList c = lines[i].split(QLatin1Char('\t'));
    CalendarRow r;
    r.a0 = c[0].toInt();
    const QDate b0 = QDate::fromString(c[1], Qt::ISODate);
    r.b0Month = b0.month();
    r.b0Day = b0.day();
    r.B1 = c[2];
    for (int k = 0; k < 24; ++k) r.terms[k] = QDate::fromString(c[3 + k], Qt::ISODate);
    rows[r.a0] = r;
  }
  return rows;
}

// A second, independent account of the calendar: the month table of the npm package
// solarlunar (ISC licence, Copyright (c) 2015, yize: "Permission to use, copy, modify,
// and/or distribute this software for any purpose with or without fee is hereby granted,
// provided that the above copyright notice and this permission notice appear in all
// copies."). Per lunar year from 1900: bits 15..4 the lengths of months 1..12 (1 = 30 days),
// bits 3..0 the leap month (0 none), bit 16 the length of the leap month.
const int kLunarInfo[] = {
    0x04bd8, 0x04ae0, 0x0a570, 0x054d5, 0x0d260, 0x0d950, 0x16554, 0x056a0, 0x09ad0, 0x055d2,
    0x04ae0, 0x0a5b6, 0x0a4d0, 0x0d250, 0x1d255, 0x0b540, 0x0d6a0, 0x0ada2, 0x095b0, 0x14977,
    0x04970, 0x0a4b0, 0x0b4b5, 0x06a50, 0x06d40, 0x1ab54, 0x02b60, 0x09570, 0x052f2, 0x04970,
    0x06566, 0x0d4a0, 0x0ea50, 0x06e95, 0x05ad0, 0x02b60, 0x186e3, 0x092e0, 0x1c8d7, 0x0c950,
    0x0d4a0, 0x1d8a6, 0x0b550, 0x056a0, 0x1a5b4, 0x025d0, 0x092d0, 0x0d2b2, 0x0a950, 0x0b557,
    0x06ca0, 0x0b550, 0x15355, 0x04da0, 0x0a5b0, 0x14573, 0x052b0, 0x0a9a8, 0x0e950, 0x06aa0,
    0x0aea6, 0x0ab50, 0x04b60, 0x0aae4, 0x0a570, 0x05260, 0x0f263, 0x0d950, 0x05b57, 0x056a0,
    0x096d0, 0x04dd5, 0x04ad0, 0x0a4d0, 0x0d4d4, 0x0d250, 0x0d558, 0x0b540, 0x0b6a0, 0x195a6,
    0x095b0, 0x049b0, 0x0a974, 0x0a4b0, 0x0b27a, 0x06a50, 0x06d40, 0x0af46, 0x0ab60, 0x09570,
    0x04af5, 0x04970, 0x064b0, 0x074a3, 0x0ea50, 0x06b58, 0x05ac0, 0x0ab60, 0x096d5, 0x092e0,
    0x0c960, 0x0d954, 0x0d4a0, 0x0da50, 0x07552, 0x056a0, 0x0abb7, 0x025d0, 0x092d0, 0x0cab5,
    0x0a950, 0x0b4a0, 0x0baa4, 0x0ad50, 0x055d9, 0x04ba0, 0x0a5b0, 0x15176, 0x052b0, 0x0a930,
    0x07954, 0x06aa0, 0x0ad50, 0x05b52, 0x04b60, 0x0a6e6, 0x0a4e0, 0x0d260, 0x0ea65, 0x0d530,
    0x05aa0, 0x076a3, 0x096d0, 0x04afb, 0x04ad0, 0x0a4d0, 0x1d0b6, 0x0d250, 0x0d520, 0x0dd45,
    0x0b5a0, 0x056d0, 0x055b2, 0x049b0, 0x0a577, 0x0a4b0, 0x0aa50, 0x1b255, 0x06d20, 0x0ada0,
    0x14b63, 0x09370,
};

TEST(LunarCalendar, EveryDayOf1901To2050AgreesWithAnIndependentTable) {
  const std::map<int, CalendarRow> rows = shippedRows();
  ASSERT_EQ(rows.size(), 150u);
  QDate day(1900, 1, 31);   // 正月初一 of 1900
  int mismatches = 0;
  for (int y = 1900; y <= 2050 && mismatches < 5; ++y) {
    const int info = kLunarInfo[y - 1900];
    const int leapMonth = info & 0xf;
    for (int m = 1; m <= 12 && mismatches < 5; ++m) {
      for (int leap = 0; leap <= (m == leapMonth ? 1 : 0); ++leap) {
        const int length = leap ? ((info & 0x10000) ? 30 : 29) : ((info & (0x10000 >> m)) ? 30 : 29);
        for (int d = 1; d <= length; ++d, day = day.addDays(1)) {
          if (day.year() < 1901 || day.year() > 2050) continue;
          const LunarDate got = lunarDate(rows.at(day.year()), day);
          // The two accounts differ on one month: the table ends the leap fifth month of 1933 after
          // 29 days, the astronomical reckoning in China's standard time (which the shipped rows
          // follow) after 30, so the sixth month begins on 23 July.
          if (day >= QDate(1933, 7, 22) && day <= QDate(1933, 8, 20)) {
            const LunarDate expected = day == QDate(1933, 7, 22) ? LunarDate{1933, 5, 30, true}
                                                                 : LunarDate{1933, 6, int(QDate(1933, 7, 22).daysTo(day)), false};
            EXPECT_TRUE(got.year == expected.year && got.month == expected.month && got.day == expected.day &&
                        got.leap == expected.leap)
                << day.toString(Qt::ISODate).toStdString();
            continue;
          }
          if (got.year != y || got.month != m || got.day != d || got.leap != bool(leap)) {
            ADD_FAILURE() << day.toString(Qt::ISODate).toStdString() << ": table " << y << "-" << (leap ? "leap " : "")
                          << m << "-" << d << ", rows " << got.year << "-" << (got.leap ? "leap " : "") << got.month
                          << "-" << got.day;
            ++mismatches;
          }
        }
      }
    }
  }
}

TEST(LunarCalendar, KnownDaysAndTheirNames) {
  const std::map<int, CalendarRow> rows = shippedRows();
  ASSERT_FALSE(rows.empty());
  const LunarDate spring = lunarDate(rows.at(2024), QDate(2024, 2, 10));
  EXPECT_EQ(spring.year, 2024);
  EXPECT_EQ(spring.signedMonth(), 1);
  EXPECT_EQ(spring.day, 1);
  EXPECT_EQ(yearText(2024), "甲辰(龙)年");
  EXPECT_EQ(lunarDate(rows.at(2023), QDate(2023, 3, 22)).signedMonth(), -2);   // the leap second month begins
  EXPECT_EQ(lunarDate(rows.at(2023), QDate(2023, 3, 22)).day, 1);
  EXPECT_EQ(termOn(rows.at(2024), QDate(2024, 4, 4)), "清明");
  EXPECT_EQ(lunarDate(rows.at(2034), QDate(2034, 1, 1)).signedMonth(), -11);   // inside the leap eleventh month
  EXPECT_EQ(yearText(1984), "甲子(鼠)年");
  EXPECT_EQ(yearText(1901), "辛丑(牛)年");
  EXPECT_EQ(yearText(2000), "庚辰(龙)年");
  EXPECT_EQ(dayText(QDate(1901, 1, 1)), "己卯(尾)日");
  EXPECT_EQ(dayText(QDate(2008, 8, 8)), "庚辰(鬼)日");
  EXPECT_EQ(monthText(2000, 1), "戊寅(虎)月");
  EXPECT_EQ(monthText(2000, -1), "戊寅(虎)月");
}

TEST(LunarCalendar, TheLastDaysBeforeNewYearBelongToTheOldYear) {
  // 1 January on day 25 of month 11 (30 days), month 12 of 29 days: 4 February is the eve.
  CalendarRow r;
  r.a0 = 2001;
  r.b0Month = 11;
  r.b0Day = 25;
  r.B1 = QStringLiteral("10101010101010");
  EXPECT_EQ(lunarDate(r, QDate(2001, 1, 1)).signedMonth(), 11);
  EXPECT_EQ(lunarDate(r, QDate(2001, 2, 4)).year, 2000);
  EXPECT_EQ(lunarDate(r, QDate(2001, 2, 5)).year, 2001);
  EXPECT_EQ(lunarDate(r, QDate(2001, 2, 5)).signedMonth(), 1);
}

TEST(LunarCalendar, DoubleHours) {
  const QDate jia(1900, 1, 11);   // a 甲 day
  ASSERT_TRUE(dayText(jia).startsWith("甲"));
  EXPECT_EQ(hourText(jia, 3), "丙寅时");
  EXPECT_EQ(hourText(jia, 23), "甲子时");
  EXPECT_EQ(hourText(jia, 0), "甲子时");
  EXPECT_THROW(hourText(jia, -3), std::out_of_range);
}

}  // namespace
}  // namespace zkCldr
