// The run window on an account set: its range, the boxes of State 1, a run.
#include "KqAccountSetTest.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKqDataCalc.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// Fixture whose constructor leaves the set with one employee E1, one shift and one item t01, so
// the row counts in the test follow from the seeds alone: one employee over three days gives three
// day rows.
class DataCalcWindow : public testing::AccountSetTest {
 protected:
  DataCalcWindow() {
    testing::ensureApplication();
    KqRecord& r = kq();
    r.ThisDate = QDate(2001, 1, 10);
    r.ThisDay = 26;
    bindAccountSet(accountSet_);
    // The tables are cleared first because the set may already hold rows, which would add to the
    // counted results.
    for (const char* t : {"tKq_Rule", "tRsBasic", "tKq_Data", "tKq_Data_Day", "tKq_Variable", "tKq_WorkTimes"})
      conn().execute(QStringLiteral("DELETE FROM ") + t);
    conn().execute("INSERT INTO tRsBasic (fCode, fName, fzt, fGzCode) VALUES ('E1', '张三', 1, '1')");
    conn().execute("INSERT INTO tKq_WorkTimes (fCode, fName, fDayTimes, fWorktime, fTime1, fTime2) VALUES"
                   " ('1', 'day', 2, '08:00', '08:00', '17:00')");
    conn().execute("INSERT INTO tKq_Variable (fCode, fName, fContent, fSumType) VALUES ('t01', 'absent', 5, 0)");
  }
  long count(const char* sql) { return conn().open(QString::fromUtf8(sql))[0].toLong(); }
  ScopedRecord record_;
  testing::UiDriver ui;
};

TEST_F(DataCalcWindow, RangeOfTheMonthAndARunOfState1) {
  {
    // The inner block ends the first window before ThisDay changes; the second window is a new
    // object and works out its range afresh.
    frmKqDataCalc f;
    f.ensureLoaded();
    EXPECT_EQ(f.dtpDate1->date(), QDate(2001, 1, 26));
    EXPECT_EQ(f.dtpDate2->date(), QDate(2001, 2, 25));
    EXPECT_EQ(f.lblMonth->text(), "当前年月: 2001年1月");
    EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmKqDataCalc.png"))));
  }
  // The sign picks the month in which the range starts: with January 2001, 26 gives 26 January to
  // 25 February, -26 gives 26 December to 25 January.
  kq().ThisDay = -26;
  frmKqDataCalc f;
  f.setState(1);
  f.ensureLoaded();
  EXPECT_EQ(f.dtpDate1->date(), QDate(2000, 12, 26));
  EXPECT_EQ(f.dtpDate2->date(), QDate(2001, 1, 25));
  // Only boxes 4 and 5 start ticked in State 1; the streamed index tells which box failed.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(f.chkAddTime[i]->isChecked(), i >= 4) << i;
  EXPECT_FALSE(f.chkReLoad->isEnabled());
  f.dtpDate1->setDate(QDate(2001, 1, 1));
  f.dtpDate2->setDate(QDate(2001, 1, 3));
  // The answer is queued before the click, since the closing message appears inside cmdStep_Click.
  ui.answer(ui::vbOK);
  f.cmdStep_Click();
  EXPECT_EQ(ui.shownTexts(), QStringList{"本期考勤数据处理完毕!"});
  EXPECT_FALSE(f.cmdStep->isEnabled());
  EXPECT_TRUE(f.cmdQuit->isEnabled());
  EXPECT_FALSE(f.chkAddTime[4]->isEnabled());
  // Step 1 ran although unticked; step 2 did not, so no day has a shift and none is absent.
  EXPECT_EQ(count("SELECT COUNT(*) FROM tKq_Data_Day"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM tKq_Data_Day WHERE t01 = 0"), 3);
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
