// Typed work in the calendar's windows on the demo account set: the perpetual calendar and
// the schedule store a day's note and arrangement when the box is left or the window
// closes, so they hold no unsaved work: Esc and the close box close them at once, with
// nothing asked and the typing kept.
#include "zkCldr/frmCldr2.h"
#include "zkCldr/frmCldr3.h"
#include "zkCldr/mdlCalendar.h"
#include "zkCldr/zkCalendar.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/InputRule.h"
#include "testing/TempSettings.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zkCldr {
namespace {

class CalendarOnDemoSet : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    path_ = testing::AccountSetFixture::copyDemoSet(dir_);
    ASSERT_FALSE(path_.isEmpty()) << "the demo set is not built";
    resetCalendarState();
    resetCalendarRows();
    CalendarState& s = calendarState();
    s.UserPath = path_;
    s.Password = db::accountSetPassword();
    s.UserName = QStringLiteral("系统负责人");
    s.showmode = 0;
    s.myDate = QDate(2026, 1, 15);
  }
  void TearDown() override {
    resetCalendarState();
    resetCalendarRows();
  }
  QString scalar(const QString& sql) { return testing::AccountSetFixture::firstValue(path_, sql); }

  testing::TempSettings settings_;
  QTemporaryDir dir_;
  QString path_;
  testing::UiDriver ui_;
};

void typeNote(QPlainTextEdit* box, const QString& text) {
  QApplication::setActiveWindow(box->window());
  box->setFocus();
  testing::putText(box, testing::TextWay::Keys, text);
}

TEST_F(CalendarOnDemoSet, EveryWindowClosesAtOnceAndKeepsWhatWasTyped) {
  // The perpetual calendar in both layouts: a day's note by keys, then Esc or the close box.
  for (const int layout : {0, 1}) {
    for (const bool esc : {true, false}) {
      SCOPED_TRACE(layout * 2 + esc);
      zkCalendar control;
      control.Refresh(int16_t(layout));
      frmCldr2* f = calendarState().cldr2;
      ASSERT_TRUE(f && f->isVisible());
      EXPECT_FALSE(f->tracksInput()) << "nothing waits for a save";
      const QString note = QStringLiteral("盘点%1").arg(layout * 2 + esc);
      f->txtDetail->clear();
      typeNote(f->txtDetail, note);
      testing::expectClosesAtOnce(ui_, *f, esc);
      EXPECT_EQ(scalar(QStringLiteral("SELECT myDetail FROM tBg_Diary WHERE myDate = '2026-01-15'")), note);
    }
  }
  // The schedule: an arrangement of the day by keys.
  zkCalendar control;
  control.Refresh(2);
  frmCldr3* schedule = calendarState().cldr3;
  ASSERT_TRUE(schedule && schedule->isVisible());
  EXPECT_FALSE(schedule->tracksInput());
  QApplication::setActiveWindow(schedule);
  schedule->txtDetail2->setFocus();
  testing::putText(schedule->txtDetail2, testing::TextWay::Keys, QStringLiteral("见客户"));
  testing::expectClosesAtOnce(ui_, *schedule);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tBg_Arrange WHERE myDetail = '见客户'")), QStringLiteral("1"));
}

}  // namespace
}  // namespace zkCldr
