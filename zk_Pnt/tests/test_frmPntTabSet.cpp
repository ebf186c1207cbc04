// The page-row designer: loading and saving the lines, the company-name check, the save
// question on every way out, and line insertion and deletion.
#include "zk_Pnt/frmPntTabSet.h"

#include "PntTest.h"
#include "grid/Grid.h"
#include "testing/Screenshot.h"
#include "zk_Pnt/mdlTask.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace zk_Pnt::test {
namespace {

class Designer : public PntTest {
 protected:
  Designer() {
    state().myName = QStringLiteral("O'Brien 表");
    loadPrintTask();   // two head lines: {公司名} and {表单名}
  }
  long count(const QString& where, const db::Params& p = {}) {
    return long(conn().open(QStringLiteral("SELECT COUNT(*) FROM tPntSetDetail WHERE ") + where, p)[0].toLong());
  }
};

TEST_F(Designer, ThreeEmptyCellsAreStoredAsOneMarkerRowAndComeBackEmpty) {
  conn().execute(QStringLiteral("INSERT INTO tPntSet (fPrintTask) VALUES ('O')"));
  conn().execute(QStringLiteral("INSERT INTO tPntSetDetail (fPrintTask, fTabType, fRow, fAlignment, fContent) "
                                "VALUES ('O', 0, 1, 0, 'x')"));
  FrmPntTabSet f;
  f.load();
  ASSERT_EQ(f.Grid1->MaxRows(), 2);
  f.Grid1->setMaxRows(4);   // two empty lines at the end
  f.Grid1->SetText(3, 4, QStringLiteral("{页码}"));
  f.Grid1->setMaxRows(5);
  f.grid2->setMaxRows(1);
  f.changed = true;   // as typing in a cell marks it
  ui_.answer(ui::vbYes);
  f.cmdReturn_Click();
  EXPECT_FALSE(f.isVisible());
  const QString task = QStringLiteral("O'Brien 表");
  EXPECT_EQ(count(QStringLiteral("fPrintTask = ? AND fContent = ?"), {task, QStringLiteral("{空行}")}), 3);
  EXPECT_EQ(count(QStringLiteral("fPrintTask = ? AND fTabType = 0 AND fRow = 3"), {task}), 1);
  EXPECT_EQ(count(QStringLiteral("fPrintTask = ? AND fTabType = 1 AND fRow = 1 AND fAlignment = 0"), {task}), 1);
  EXPECT_EQ(count(QStringLiteral("fPrintTask = 'O'")), 1);   // another task's lines stay

  FrmPntTabSet again;
  again.load();
  ASSERT_EQ(again.Grid1->MaxRows(), 5);
  EXPECT_EQ(again.Grid1->GetText(1, 3), QString());
  EXPECT_EQ(again.Grid1->GetText(3, 4), QStringLiteral("{页码}"));
  EXPECT_EQ(again.Grid1->GetText(2, 1), QStringLiteral("{公司名}"));
  ASSERT_EQ(again.grid2->MaxRows(), 1);
  EXPECT_EQ(again.grid2->GetText(1, 1), QString());
  testing::grabPng(again, QStringLiteral(ZK_SCREENS_DIR "/FrmPntTabSet.png"));
}

TEST_F(Designer, AHeadWithoutTheCompanyNameKeepsTheWindowOpen) {
  FrmPntTabSet f;
  f.load();
  f.Grid1->SetText(2, 1, QStringLiteral("{公司名,20}"));
  ui_.answer(ui::vbOK);
  f.cmdReturn_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("表头内容必须有[公司名]."));
  EXPECT_TRUE(f.isLoaded());
  // The close box asks the same.
  ui_.answer(ui::vbOK);
  EXPECT_FALSE(f.unload(ui::vbFormControlMenu));
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("表头内容必须有[公司名]."));
  f.Grid1->SetText(2, 1, QStringLiteral("致{公司名}客户"));
  f.changed = true;
  ui_.answer(ui::vbCancel);
  EXPECT_FALSE(f.unload(ui::vbFormControlMenu));
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("报表内容已改变,是否存盘?"));
  ui_.answer(ui::vbNo);
  EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
  EXPECT_EQ(count(QStringLiteral("fContent = ?"), {QStringLiteral("致{公司名}客户")}), 0);
}

TEST_F(Designer, ASmallCompanyNameGrowsToNinePoints) {
  FrmPntTabSet f;
  f.load();
  f.Grid1->setFontSize(2, 1, 8);
  ui_.answer(ui::vbOK);
  f.cmdReturn_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("[公司名]字体太小,系统自我调整为9号."));
  EXPECT_FALSE(f.isLoaded());   // nothing else changed: no save question
}

TEST_F(Designer, LinesAreInsertedBelowTheActiveLineAndDeletedAfterAsking) {
  FrmPntTabSet f;
  f.load();
  f.Grid1->SetActiveCell(1, 1);
  f.insertPageRow();
  ASSERT_EQ(f.Grid1->MaxRows(), 3);
  EXPECT_EQ(f.Grid1->GetText(2, 2), QString());
  EXPECT_EQ(f.Grid1->GetText(2, 3), QStringLiteral("{表单名}"));
  EXPECT_EQ(f.changeMask, QStringLiteral("1000"));
  f.Grid1->SetActiveCell(2, 3);
  ui_.answer(ui::vbNo);
  f.deletePageRow();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("是否确认删除表头第3行内容?"));
  EXPECT_EQ(f.Grid1->MaxRows(), 3);
  ui_.answer(ui::vbYes);
  f.deletePageRow();
  EXPECT_EQ(f.Grid1->MaxRows(), 2);
  // A function goes to the end of the active cell.
  f.Grid1->SetActiveCell(1, 1);
  f.openFunctionList();
  EXPECT_TRUE(f.fraFun->isVisibleTo(&f));
  f.List1->setCurrentRow(6);
  f.asAssisPopup1_Click();
  EXPECT_EQ(f.Grid1->GetText(1, 1), QStringLiteral("{页码}"));
  ui_.answer(ui::vbYes);
  f.cmdReturn_Click();
}

TEST_F(Designer, TheFootTakesNoPicture) {
  FrmPntTabSet f;
  f.load();
  f.currentBand = 2;
  ui_.answer(ui::vbOK);
  f.insertPicture();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("图片打印必须处于“表头”位置."));
}

}  // namespace
}  // namespace zk_Pnt::test
