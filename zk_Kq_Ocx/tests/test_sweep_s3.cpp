// The year lists of the attendance windows when the host gave no start or working date.
#include "KqTest.h"

#include "testing/UiDriver.h"
#include "zk_Kq_Ocx/mdl_Public.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// Sets the start and working dates in the shared record, lets fillYearList fill a new combo box
// and checks its first, last and selected year.
TEST(YearListWithoutDates, StartsAtTheWorkingYearOrTodaysNeverAtYearZero) {
  testing::ensureApplication();
  ScopedRecord record;
  const int today = QDate::currentDate().year();
  // With only the working date 2006-02-01 the list runs from 2006 to 2007 and shows 2006; with
  // only a start in 2003 it runs to today's year.
  const struct {
    QDate init, thisDate;
    int first, last, shown;
  } cases[] = {
      {QDate(), QDate(2006, 2, 1), 2006, 2007, 2006},
      {QDate(), QDate(), today, today + 1, today},
      {QDate(2003, 5, 1), QDate(), 2003, today, today},
  };
  for (const auto& c : cases) {
    kq().InitDate = c.init;
    kq().ThisDate = c.thisDate;
    QComboBox years;
    fillYearList(years);
    ASSERT_GT(years.count(), 0);
    EXPECT_EQ(years.itemText(0).toInt(), c.first) << c.init.toString().toStdString();
    EXPECT_EQ(years.itemText(years.count() - 1).toInt(), c.last);
    EXPECT_EQ(years.currentText().toInt(), c.shown);
    EXPECT_EQ(kq().InitDate, c.init) << "a missing date is not made up for the rest of the process";
  }
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
