// The check-in window on an account set: its period, the question, the one run per
// opening, the result in a message box or the notice window.
#include "KqAccountSetTest.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zkInform/frmInform.h"
#include "zkInform/zkInform.h"
#include "zk_Kq_Ocx/frmKqDataOldChkIn.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// Opens the check-in window on a prepared account set, presses its button through CmdSet_Click()
// and compares the messages with what is left in the tables. The constructor stores eight waiting
// punches, and the totals in the tests are worked out from these, so adding or changing a row
// there shifts the expected counts. One UiDriver serves the whole test, which is why later checks
// look at the last text shown.
class CheckInWindow : public testing::AccountSetTest {
 protected:
  CheckInWindow() {
    testing::ensureApplication();
    zkInform::registerControls();
    KqRecord& r = kq();
    r.UserName = QStringLiteral("张三");
    // Together with ThisDay 1 this makes the window propose 1 to 31 March 2024, so the April
    // punches fall outside.
    r.ThisDate = QDate(2024, 3, 10);
    r.ThisDay = 1;
    bindAccountSet(accountSet_);
    for (const char* t : {"tKq_Rule", "tRsBasic", "tKq_Data", "tKq_Data_Day"}) conn().execute(QStringLiteral("DELETE FROM ") + t);
    conn().execute("INSERT INTO tKq_Rule (fNoTime) VALUES ('00:10')");
    conn().execute("INSERT INTO tRsBasic (fCode, fName, fzt) VALUES ('E1', '张三', 1), ('E2', '李四', 1)");
    // Two days of E1 (one with a punch too close), one of E2, one outside the range and
    // unusable punches inside and outside it.
    conn().execute("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES"
                   " ('E1', '2024-03-05', '08:00:00', 'op'), ('E1', '2024-03-05', '08:05:00', 'op'),"
                   " ('E1', '2024-03-05', '17:30:00', 'op'), ('E1', '2024-03-06', '08:00:00', 'op'),"
                   " ('E2', '2024-03-05', '08:00:00', 'op'), ('E1', '2024-04-02', '08:00:00', 'op'),"
                   " ('E1', '2024-03-07', '', 'op'), ('E1', '2024-04-03', '', 'op')");
  }
  // Reads the first column of the first row, so the statement has to return one, as a COUNT does.
  long count(const char* sql) { return conn().open(QString::fromUtf8(sql))[0].toLong(); }
  ScopedRecord record_;
  testing::UiDriver ui;
};

TEST_F(CheckInWindow, ChecksInThePeriodOnceAndShowsTheProblemsInTheNotice) {
  frmKqDataOldChkIn f;
  f.ensureLoaded();
  EXPECT_EQ(f.DTPTime1->date(), QDate(2024, 3, 1));
  EXPECT_EQ(f.DTPTime2->date(), QDate(2024, 3, 31));
  EXPECT_TRUE(f.chkReLoad->isChecked());
  EXPECT_FALSE(f.ChkCode->isChecked());
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmKqDataOldChkIn.png"))));

  // Answering No must leave the button usable and the tables alone, as the same window is used for
  // the real run next.
  ui.answer(ui::vbNo);
  f.CmdSet_Click();
  EXPECT_EQ(ui.shownTexts(), QStringList{"确定：检入原始刷卡数据？"});
  EXPECT_TRUE(f.CmdSet->isEnabled());
  EXPECT_EQ(count("SELECT COUNT(*) FROM tKq_Data_Day"), 0);

  QString notice;
  ui.onModal<zkInform::frmInform>([&](zkInform::frmInform& n) { notice = n.plainText(); });
  // A single reply is enough: when there are warnings the count is added to the notice, and no
  // message box follows.
  ui.answer(ui::vbYes);
  f.CmdSet_Click();
  EXPECT_FALSE(f.CmdSet->isEnabled());
  EXPECT_EQ(notice.toStdString(),
            "开始进行检入刷卡数据的检验:\r\n员工[E1]在日期[2024-03-05] 刷卡时间间距小于10分钟，无效刷卡......\r\n\r\n"
            "原始刷卡数据，成功检入考勤记录（共3条）！");
  // E1 on 5 and 6 March and E2 on 5 March. The punch at 08:05 is dropped without costing a record.
  EXPECT_EQ(count("SELECT COUNT(*) FROM tKq_Data_Day"), 3);
  // The unusable punch of the range is gone, the one outside it stays, as do the
  // waiting punch outside the range.
  EXPECT_EQ(count("SELECT COUNT(*) FROM tKq_Data WHERE fTime1 = ''"), 1);
  // The two April punches, one of them without a time.
  EXPECT_EQ(count("SELECT COUNT(*) FROM tKq_Data WHERE fUserName <> ''"), 2);
}

TEST_F(CheckInWindow, OneEmployeeOrAReversedRangeReportsItsCountInAMessageBox) {
  {
    // The inner scope closes this window before the next is opened; a run disables the button, so
    // a second run needs a new window.
    frmKqDataOldChkIn f;
    f.ensureLoaded();
    f.ChkCode->setChecked(true);
    f.TxtCode->setText(QStringLiteral("E2"));
    ui.answer(ui::vbYes);
    // Without warnings the result comes in a message box, which needs its own OK after the Yes.
    ui.answer(ui::vbOK);
    f.CmdSet_Click();
    EXPECT_EQ(ui.shownTexts().last(), "原始刷卡数据，成功检入考勤记录（共1条）！");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tKq_Data_Day"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tKq_Data WHERE fTime1 = ''"), 2);  // E2 has none
  }
  frmKqDataOldChkIn f;
  f.ensureLoaded();
  f.DTPTime1->setDate(QDate(2024, 3, 31));
  f.DTPTime2->setDate(QDate(2024, 3, 1));
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  f.CmdSet_Click();
  EXPECT_EQ(ui.shownTexts().last(), "未有新的原始刷卡数据，检入考勤记录（共0条）！");
  // Nothing read, nothing marked, no unusable punch of March deleted.
  EXPECT_EQ(count("SELECT COUNT(*) FROM tKq_Data WHERE fUserName <> ''"), 7);
  EXPECT_EQ(count("SELECT COUNT(*) FROM tKq_Data WHERE fTime1 = ''"), 2);
}

TEST_F(CheckInWindow, AFailedCheckInKeepsEveryPunchAndReportsTheError) {
  conn().execute("DROP TABLE tKq_Data_Day");
  // E1 and E2 both start a day at 08:00:00, which the CHECK refuses, so the run is certain to
  // fail.
  conn().execute("CREATE TABLE tKq_Data_Day (fCode VARCHAR(10) NOT NULL, fDate DATE NOT NULL,"
                 " fTime1 VARCHAR(8) CHECK (fTime1 <> '08:00:00'), fTime2 VARCHAR(8), fTime3 VARCHAR(8),"
                 " fTime4 VARCHAR(8), fTime5 VARCHAR(8), fTime6 VARCHAR(8), fTime7 VARCHAR(8),"
                 " fTime8 VARCHAR(8), PRIMARY KEY (fCode, fDate))");
  frmKqDataOldChkIn f;
  f.ensureLoaded();
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  f.CmdSet_Click();
  // The question and the error, with no success text after them.
  EXPECT_EQ(ui.shown().size(), 2u);
  EXPECT_FALSE(ui.shownTexts().last().contains(QStringLiteral("检入考勤记录")));
  // A failed run uses up the opening as well.
  EXPECT_FALSE(f.CmdSet->isEnabled());
  // Still two, so the removal of unusable punches does not outlast a failed check-in either.
  EXPECT_EQ(count("SELECT COUNT(*) FROM tKq_Data WHERE fTime1 = ''"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM tKq_Data WHERE fUserName <> ''"), 8);
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
