#include <gtest/gtest.h>

#include "shared/Period.h"

namespace {

TEST(Period, StartDayCountsOnFromTheMonthBeforeWithoutClamping) {
  struct Case {
    QDate date;
    int day;
    QDate start;
  };
  const Case cases[] = {
      {QDate(2003, 5, 10), 1, QDate(2003, 5, 1)},
      {QDate(2003, 5, 10), 26, QDate(2003, 5, 26)},
      {QDate(2003, 5, 10), -26, QDate(2003, 4, 26)},
      {QDate(2003, 5, 10), 0, QDate(2003, 4, 30)},
      {QDate(2003, 6, 15), 31, QDate(2003, 7, 1)},
      {QDate(2003, 1, 15), 31, QDate(2003, 1, 31)},
      {QDate(2003, 3, 15), -31, QDate(2003, 3, 3)},
      {QDate(2024, 2, 1), 30, QDate(2024, 3, 1)},
      {QDate(2024, 3, 1), -30, QDate(2024, 3, 1)},
      {QDate(2024, 3, 1), -25, QDate(2024, 2, 25)},
      {QDate(2024, 3, 1), 0, QDate(2024, 2, 29)},
      {QDate(2024, 1, 31), -1, QDate(2023, 12, 1)},
      {QDate(2004, 1, 15), 31, QDate(2004, 1, 31)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shared::getStartDate(c.date, c.day), c.start) << c.date.toString(Qt::ISODate).toStdString() << " " << c.day;
}

TEST(Period, PeriodEndsAMonthLaterLessADayFallingBackInShortMonths) {
  const std::pair<QDate, QDate> cases[] = {
      {QDate(2003, 5, 1), QDate(2003, 5, 31)},  {QDate(2003, 5, 26), QDate(2003, 6, 25)},
      {QDate(2003, 4, 26), QDate(2003, 5, 25)}, {QDate(2003, 4, 30), QDate(2003, 5, 29)},
      {QDate(2003, 7, 1), QDate(2003, 7, 31)},  {QDate(2003, 1, 31), QDate(2003, 2, 27)},
      {QDate(2003, 3, 3), QDate(2003, 4, 2)},   {QDate(2004, 1, 31), QDate(2004, 2, 28)},
  };
  for (const auto& [start, end] : cases)
    EXPECT_EQ(shared::getEndDate(start), end) << start.toString(Qt::ISODate).toStdString();
}

}  // namespace
