// The commission run window: the steps chosen, their flags, the questions and the report.
#include "VudSetTest.h"

#include "db/Recordset.h"
#include "db/Connect.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/frmYj_Step.h"
#include "zk_Vud_Ocx/mdlVUD_YjCalc.h"
#include "zk_Vud_Ocx/zkVud.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QPushButton>

namespace zk_Vud_Ocx::test {
namespace {

// Fixture of three people in a chain, C under B under A, each with one March 2026 bill, and two
// levels. Personal sales of 100, 200 and 300 make group totals of 600, 500 and 300, so A alone
// reaches the second level.
class YjStep : public VudSetTest {
 protected:
  void SetUp() override {
    VudSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    for (auto [n, up] : std::vector<std::pair<QString, QString>>{{"A", ""}, {"B", "A"}, {"C", "B"}})
      conn().execute("INSERT INTO tVUD_Yj_Jbr (fCode, fName, fName2) VALUES (?, ?, ?)", {n, n, up});
    int id = 0;
    for (auto [n, je] : std::vector<std::pair<QString, double>>{{"A", 100}, {"B", 200}, {"C", 300}}) {
      // The same id goes into the head and the line and joins the two.
      ++id;
      conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvDate, fInvJbr) VALUES (?, 2, '2026-03-10', ?)", {id, n});
      conn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fCpID, fInvJE, fInvHbDl) VALUES (?, 1, ?, 1)", {id, je});
    }
    // The first level ends at 550 and the second begins at 550.01, so a total in whole cents falls
    // into exactly one of them. The rates are 5% and 10%.
    conn().execute("INSERT INTO tVUD_Yj_SetJb (fJbCode, fJbName, fJbSet1, fJbMin, fJbMax, fJbRate1, fJbSet2) VALUES "
                   "(1, '初级', 0, 0, 550, 0.05, 0), (2, '高级', 0, 550.01, 9999, 0.1, 0)");
  }
  // One digit per step, with step 1 leftmost: 010000 means that step 2 alone is done. Steps count
  // from 1 but the boxes from 0, so chkAddTime[i] belongs to step i + 1.
  QString flags() {
    QString s;
    for (int i = 1; i <= 6; ++i) s += QString::number(getStepFlag(QDate(2026, 3, 1), i));
    return s;
  }

  testing::UiDriver ui_;
};

TEST_P(YjStep, EveryBoxUncheckedEndsWithTheCaptionAndProcessed) {
  frmYj_Step f;
  // Set before loading, so that the window opens on this month.
  f.myMonth = QDate(2026, 3, 1);
  f.ensureLoaded();
  for (QCheckBox* b : f.chkAddTime) b->setChecked(false);
  ui_.answer(ui::vbOK);
  f.cmdStep_Click();
  EXPECT_EQ(ui_.shown().back().text, "营销员提成与奖金计算处理完毕!");
  EXPECT_EQ(flags(), "000000");
  // A finished run locks the button until the month is changed, which the lines below check.
  EXPECT_FALSE(f.cmdStep->isEnabled());
  EXPECT_TRUE(f.cmdQuit->isEnabled());
  f.DTPicker1->setDate(QDate(2026, 4, 1));
  EXPECT_TRUE(f.cmdStep->isEnabled());
}

TEST_P(YjStep, AFailingStepIsReportedWithItsErrorAndTheWindowStaysUsable) {
  frmYj_Step f;
  f.myMonth = QDate(2026, 3, 1);
  f.ensureLoaded();
  // Leaves the boxes of steps 2 and 3 ticked. Step 2 succeeds and sets its flag, then step 3 fails
  // for want of the level table.
  for (int i : {0, 3, 4, 5}) f.chkAddTime[size_t(i)]->setChecked(false);
  // Dropped after loading, so the failure comes from the run and not from opening the window.
  conn().execute("DROP TABLE tVUD_Yj_SetJb");
  ui_.answer(ui::vbOK);
  f.cmdStep_Click();
  EXPECT_EQ(flags(), "010000") << "the failing level step sets no flag";
  EXPECT_TRUE(ui_.shown().back().text.contains("3.确定："));
  EXPECT_TRUE(f.cmdQuit->isEnabled());
}

TEST_P(YjStep, ARunSetsTheFlagsOfTheStepsThatRanAndCancelAtTheArchiveLeavesFlagSixUnset) {
  frmYj_Step f;
  f.myMonth = QDate(2026, 3, 1);
  f.ensureLoaded();
  // The month was archived before without flag 6: the engine asks, the user cancels.
  conn().execute("INSERT INTO tVUD_Yj_Data_Bak (fName, fMonth) VALUES ('A', '2026-03-01')");
  // Answers are used in the order they are queued, so the archive question's must come before the
  // report's.
  ui_.answer(ui::vbCancel);  // the engine's archive question
  ui_.answer(ui::vbOK);      // the report
  f.cmdStep_Click();
  EXPECT_EQ(flags(), "111110");
  // Fatal on a mismatch, because the lines below index both messages.
  ASSERT_EQ(ui_.shown().size(), 2u);
  EXPECT_EQ(ui_.shown()[0].text, "原本期数据的历史记录已有存在，是否覆盖刷新？");
  EXPECT_TRUE(ui_.shown()[1].text.startsWith("营销员提成与奖金计算:\r\n\r\n1.统计："));
  EXPECT_TRUE(ui_.shown()[1].text.endsWith(" --取消刷新操作！\r\n\r\n"));
  // A gets 10% of the group total 600, which is 60, less B's 5% of 500, which is 25: 35 is left.
  EXPECT_EQ(conn().open("SELECT fYj_Tc FROM tVUD_Yj_Data WHERE fName = 'A'")[0].toDouble(), 60.0 - 25.0);
  // The tree is decorated after the level steps.
  ASSERT_EQ(f.TreeView1->topLevelItemCount(), 1);
  const QString top = f.TreeView1->topLevelItem(0)->text(0);
  EXPECT_TRUE(top.startsWith("A") && top.contains("(2.高级)") && top.endsWith("600.00")) << top.toStdString();
  for (QCheckBox* b : f.chkAddTime) EXPECT_FALSE(b->isEnabled());

  if (!pg()) {
    f.TreeView1->expandAll();
    EXPECT_TRUE(testing::grabPng(f, QCoreApplication::applicationDirPath() + "/screenshots/frmYj_Step.png"));
  }

  // Now flag 6 is set by an archive that ran; the window asks first, and Cancel stops there.
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  // Another day of the same month: QDateEdit signals a change only when the date differs, while
  // the flags still belong to March.
  f.DTPicker1->setDate(QDate(2026, 3, 2));
  // Leaves the archive step alone. The old archive row is still there without flag 6, so the
  // engine asks once more, and the second OK is for the report.
  for (int i = 0; i < 5; ++i) f.chkAddTime[size_t(i)]->setChecked(false);
  f.cmdStep_Click();
  EXPECT_EQ(flags(), "111111");
  // One answer is enough, as Cancel ends the run before any report. The question being the last
  // message shown proves that.
  ui_.answer(ui::vbCancel);
  f.DTPicker1->setDate(QDate(2026, 3, 3));
  f.cmdStep_Click();
  EXPECT_EQ(ui_.shown().back().text, "本年月的数据已有统计保存，是否重新统计？");
}

ZK_ON_BOTH_ENGINES(YjStep);

class YjStepAction : public testing::AccountSetTest {
 protected:
  ScopedRecord record_;
  testing::UiDriver ui_;
};

TEST_F(YjStepAction, ActionTwentyNineOpensTheRunWindow) {
  testing::ensureApplication();
  registerControls();
  zkVud control;
  control.setProp("UserPath", accountSet_.path());
  control.setProp("Password", db::accountSetPassword());
  QString opened;
  // Registered before Refresh(29), which blocks while the modal window is open. No answer is
  // queued, as opening this window is expected to show no message.
  ui_.onModal<frmYj_Step>([&](frmYj_Step& f) { opened = f.windowTitle(); });
  control.Refresh(29);
  EXPECT_EQ(opened, "营销员提成与奖金计算");
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
