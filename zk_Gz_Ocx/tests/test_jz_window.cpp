// The posting-rule window on both engines: opening with and without a salary table, rules
// entered through the input panel, deleted and saved with the month, a full grid.
#include "GzTest.h"

#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Brief/tables.h"
#include "zk_Gz_Ocx/frmGz_Jz.h"
#include "zk_Gz_Ocx/mdlGzDispatch.h"
#include "zk_Gz_Ocx/zkGz.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zk_Gz_Ocx::test {
namespace {

class JzWindow : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    makeTables(conn());
    for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(conn(), t);
    resetRecord(conn_);
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (1, '月薪'), (2, '奖金表')"));
    conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fNum) VALUES (1, 1, '实发', '实发栏', 1), "
                                  "(1, 2, '奖金', '数字栏', 2), (2, 1, '别的', '数字栏', 1)"));
    conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '办公室', 0), ('02', '生产部', 0)"));
    conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES ('901', '1', '职员'), "
                                  "('901', '2', '工人')"));
    conn().execute(QStringLiteral("INSERT INTO tGz_Bill_Set (fGzCode, fYear, fmonth, fBmName, fygxz, fgzlm, floan, fout, frate) "
                                  "VALUES (1, 2024, 2, '生产部', '(所有类别)', '实发', '501', '211', 100), "
                                  "(1, 2024, 2, '办公室', '职员', '奖金', '502', '211', 12.5), "
                                  "(2, 2024, 2, '别的表', '', '', '', '', 100)"));
    gz().PayCode = QStringLiteral("1");
    gz().PayName = QStringLiteral("月薪");
    gz().ThisDate = QDate(2024, 3, 15);
  }
  void TearDown() override {
    releaseEmptyForm();
    setGzConnection(nullptr);
  }
  QStringList row(frmGz_Jz& f, int r) {
    QStringList out;
    for (int c = 1; c <= 6; ++c) out << f.Grid1->GetText(c, r);
    return out;
  }
  testing::UiDriver ui;
};

TEST_P(JzWindow, OpensThroughTheDispatcherWithTheTablesRulesLocked) {
  registerControls();
  bool opened = false;
  ui.onModal<frmGz_Jz>([&](frmGz_Jz& f) {
    opened = true;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("工资结转"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("月薪"));
    EXPECT_EQ(row(f, 1), (QStringList{"生产部", "(所有类别)", "实发", "501", "211", "100"}));
    EXPECT_EQ(row(f, 2), (QStringList{"办公室", "职员", "奖金", "502", "211", "12.5"}));
    EXPECT_TRUE(f.Grid1->GetText(1, 3).isEmpty());
    EXPECT_EQ(f.Grid1->MaxRows(), kRuleRows);
    EXPECT_TRUE(f.Grid1->Lock(1, 1));
    EXPECT_TRUE(f.mnuSave->isEnabled());
    EXPECT_FALSE(f.mnuNew->isVisible());
    EXPECT_FALSE(f.mnuMend->isVisible());
    f.mnuMendLine->trigger();
    EXPECT_FALSE(f.Grid1->Lock(1, 1));
  });
  openWindow(*windowRequest(QStringLiteral("mnuGzPayJz"), 1));
  EXPECT_TRUE(opened);
}

TEST_P(JzWindow, WithoutASalaryTableTheRuleCommandsAreDisabled) {
  gz().PayCode.clear();
  gz().PayName.clear();
  frmGz_Jz f;
  f.ensureLoaded();
  for (QAction* a : {f.mnuSave, f.mnuAdd, f.mnuDelline, f.mnuZXY, f.mnuPD, f.button(QStringLiteral("Save")),
                     f.button(QStringLiteral("New"))}) {
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  }
  for (QAction* a : {f.mnuSelGB, f.mnuPrint, f.mnuExit, f.mnuMendLine, f.mnuAskPaycard}) {
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  }
  EXPECT_TRUE(f.Grid1->GetText(1, 1).isEmpty());
}

TEST_P(JzWindow, RulesEnteredDeletedAndSavedWithTheMonth) {
  frmGz_Jz f;
  f.ensureLoaded();
  f.mnuAdd->trigger();
  EXPECT_TRUE(f.PicInput->isVisibleTo(&f));
  EXPECT_FALSE(f.Picture1->isEnabled());
  ASSERT_EQ(f.Combo1->count(), 3);
  EXPECT_EQ(f.Combo1->itemText(0), QStringLiteral("(所有部门)"));
  EXPECT_EQ(f.Combo1->itemText(1), QStringLiteral("01\t办公室"));
  EXPECT_EQ(f.Combo3->count(), 3);
  EXPECT_EQ(f.Combo3->currentText(), QStringLiteral("(所有类别)"));
  ASSERT_EQ(f.Combo4->count(), 2);  // this table's items only

  f.Combo1->setCurrentIndex(1);
  f.Combo4->setCurrentIndex(1);
  f.txtLoan->setText(QStringLiteral("501"));
  f.txtLoan1->setText(QStringLiteral("工资"));
  f.txtOut->setText(QStringLiteral("211"));
  f.cmdInput->click();
  EXPECT_EQ(row(f, 3), (QStringList{"办公室", "(所有类别)", "奖金", "501(工资)", "211", "100%"}));
  EXPECT_TRUE(f.txtLoan->text().isEmpty());
  EXPECT_TRUE(f.txtLoan1->text().isEmpty());
  EXPECT_EQ(f.Combo1->currentIndex(), 1);  // the lists keep their choice
  f.cmdOK->click();
  EXPECT_FALSE(f.PicInput->isVisibleTo(&f));
  EXPECT_TRUE(f.Picture1->isEnabled());

  // Row 1 goes without a question; the rows below move up.
  f.Grid1->SetActiveCell(1, 1);
  f.mnuDelline->trigger();
  EXPECT_EQ(f.Grid1->GetText(1, 1), QStringLiteral("办公室"));
  EXPECT_EQ(f.Grid1->MaxRows(), kRuleRows);
  f.mnuSave->trigger();
  EXPECT_TRUE(ui.shownTexts().isEmpty());
  db::Recordset rs = conn().open(
      QStringLiteral("SELECT COUNT(*), MIN(fYear), MIN(fmonth), MAX(fmonth) FROM tGz_Bill_Set WHERE fGzCode = 1"));
  EXPECT_EQ(rs[0].toLong(), 2);
  EXPECT_EQ(rs[1].toLong(), 2024);
  EXPECT_EQ(rs[2].toLong(), 3);
  EXPECT_EQ(rs[3].toLong(), 3);
  EXPECT_EQ(loadPostingRules(conn(), QStringLiteral("1")).back().rate, QStringLiteral("100"));
  EXPECT_EQ(loadPostingRules(conn(), QStringLiteral("2")).size(), 1u);
  f.resize(f.size());
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmGz_Jz.png"))));
}

TEST_P(JzWindow, AFullGridTakesNoSixteenthRule) {
  frmGz_Jz f;
  f.ensureLoaded();
  f.mnuAdd->trigger();
  for (int k = 3; k <= kRuleRows; ++k) f.cmdInput->click();
  EXPECT_EQ(f.Grid1->GetText(1, kRuleRows), QStringLiteral("(所有部门)"));
  EXPECT_TRUE(ui.shownTexts().isEmpty());
  const QStringList last = row(f, kRuleRows);
  f.Combo1->setCurrentIndex(2);
  ui.answer(ui::vbOK);
  f.cmdInput->click();
  EXPECT_EQ(ui.shownTexts(), QStringList{QStringLiteral("结转规则已满15条。")});
  EXPECT_EQ(row(f, kRuleRows), last);
  EXPECT_EQ(f.Grid1->MaxRows(), kRuleRows);
}

ZK_ON_BOTH_ENGINES(JzWindow);

}  // namespace
}  // namespace zk_Gz_Ocx::test
