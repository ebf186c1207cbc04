// Range-valued items: the line order check, the pair panel's new and modify paths with
// their stored rows, saving and deleting in one transaction, the unsaved-changes question,
// and the states the window settles where a salary table or an assignment changes.
#include "GzSetTest.h"

#include "com/Registry.h"
#include "grid/Grid.h"
#include "shared/frmGz_Select.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Gz_Ocx/frmGz_SetValue.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>

namespace zk_Gz_Ocx::test {
namespace {

using vb::Currency;

TEST(RangeLines, EachLineLiesStrictlyAboveTheLinesBeforeIt) {
  auto c = [](double d) { return Currency::fromDouble(d); };
  const std::vector<RowBounds> two = {std::make_pair(c(0), c(1000)), std::make_pair(c(1001), c(2000)), std::nullopt};
  const struct {
    int edited;
    double bottom, top;
    int conflict;
  } cases[] = {
      {3, 1000, 1500, 1},     // touches row 1's upper bound
      {3, 2000, 3000, 2},     // equal bounds at the seam
      {3, 2000.01, 3000, 0},  // strictly above
      {3, 500, 600, 1},       // out of order
      {1, 0, 1001, 2},        // row 1 edited, reaching row 2
      {1, 0, 1000, 0},        // row 1 edited in place
      {2, 1000.01, 1999, 0},
  };
  for (const auto& k : cases)
    EXPECT_EQ(rangeConflict(two, k.edited, c(k.bottom), c(k.top)), k.conflict) << k.edited << ' ' << k.bottom;
  // A line inserted before the first lies wholly below it.
  const std::vector<RowBounds> shifted = {std::nullopt, std::make_pair(c(0), c(1000))};
  EXPECT_EQ(rangeConflict(shifted, 1, c(-100), c(0)), 2);
  EXPECT_EQ(rangeConflict(shifted, 1, c(-100), c(-0.01)), 0);
}

class SetValue : public GzSetTest {
 protected:
  SetValue() : GzSetTest(CodeTables::Left) {}
  void SetUp() override {
    GzSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (3, '月薪'), (4, '年薪')"));
    const struct {
      int row;
      const char* name;
      int computed;
    } items[] = {{1, "基本", 0}, {2, "津贴", 0}, {3, "加班", 1}, {4, "工龄工资", 0}};
    for (const auto& i : items)
      conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fjs, fNum) VALUES (3, ?, ?, '数字栏', ?, ?)"),
                     {i.row, QString::fromUtf8(i.name), i.computed, i.row});
    // A stored assignment: 津贴 by 基本.
    conn().execute(QStringLiteral("INSERT INTO tgzgsb (fGzCode, frail, fproject) VALUES (3, '津贴', '基本')"));
    conn().execute(QStringLiteral("INSERT INTO tgzgs (fGzCode, fName, fbottom, ftop, fformula) VALUES "
                                  "(3, '津贴', 1001, 2000, '[基本]*0.1'), (3, '津贴', 0, 1000, '50')"));
    gz().PayCode = QStringLiteral("3");
    gz().PayName = QStringLiteral("月薪");
  }
  QStringList assignments() {
    QStringList out;
    db::Recordset rs = conn().open(QStringLiteral("SELECT fGzCode, frail, fproject FROM tgzgsb ORDER BY fGzCode, frail"));
    for (; !rs.EOF_(); rs.MoveNext())
      out << rs[0].toString() + u':' + rs[1].toString() + u'<' + rs[2].toString();
    return out;
  }
  QStringList lines(const char* item) {
    QStringList out;
    for (const RangeLine& l : assignmentLines(conn(), QStringLiteral("3"), QString::fromUtf8(item)))
      out << l.bottom.toString() + u'-' + l.top.toString() + u'=' + l.value;
    return out;
  }
  static void choose(QComboBox* box, const QString& prefix) {
    for (int i = 0; i < box->count(); ++i)
      if (box->itemText(i).startsWith(prefix)) return box->setCurrentIndex(i);
    ADD_FAILURE() << "no entry " << prefix.toStdString();
  }
  // A new assignment through the pair panel.
  static void newAssignment(frmGz_SetValue& f, const char* item, const char* source) {
    f.mnuNew_Click();
    choose(f.Combo1, QString::fromUtf8(item));
    choose(f.Combo2, QString::fromUtf8(source));
    f.cmdAdd_Click();
  }
  static void enterLine(frmGz_SetValue& f, int row, const char* bottom, const char* top, const char* value) {
    f.editLine(row);
    f.TxtBottom->setText(QString::fromUtf8(bottom));
    f.TxtTop->setText(QString::fromUtf8(top));
    f.TxtValue->setText(QString::fromUtf8(value));
    f.cmdRecord_Click();
  }
  testing::UiDriver ui;
};

TEST_P(SetValue, LoadsTheFirstAssignmentWithItsLinesInAscendingOrder) {
  frmGz_SetValue f;
  f.ensureLoaded();
  EXPECT_EQ(f.Label1->text(), QStringLiteral("月薪"));
  EXPECT_EQ(f.cboName->currentText(), QStringLiteral("津贴"));
  EXPECT_EQ(f.Labxm->text(), QStringLiteral("基本"));
  EXPECT_EQ(f.Grid1->MaxRows(), 10);
  EXPECT_EQ(f.Grid1->number(1, 1), 0.0);
  EXPECT_EQ(f.Grid1->GetText(3, 1), QStringLiteral("50"));
  EXPECT_EQ(f.Grid1->number(1, 2), 1001.0);
  EXPECT_TRUE(f.Grid1->Lock(3, 5));
  EXPECT_EQ(f.Combo1->count(), 3);  // the uncomputed items
  EXPECT_EQ(f.Combo2->count(), 5 + 4);
  EXPECT_EQ(f.Combo2->itemText(2), QStringLiteral("[工龄3]\t(简单月)"));
  for (const char* k : {"NewGZB", "MendGZB", "SaveGZB", "DelGZB", "Edit", "SelGZB", "ReturnGZB"})
    EXPECT_TRUE(f.commandEnabled(QString::fromLatin1(k))) << k;
  EXPECT_EQ(f.menuAction(QStringLiteral("NewGZB"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
}

TEST_P(SetValue, NewAssignmentIsStoredOnSaveWithItsBareSourceAndPreselectedOnModify) {
  frmGz_SetValue f;
  f.ensureLoaded();
  f.mnuNew_Click();
  EXPECT_TRUE(f.Picture3->isVisibleTo(&f));
  EXPECT_FALSE(f.Picture1->isEnabled());
  f.mnuDel_Click();  // a shortcut under the panel does nothing
  EXPECT_EQ(assignments(), QStringList{"3:津贴<基本"});
  EXPECT_FALSE(f.commandEnabled(QStringLiteral("DelGZB")));
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmGz_SetValue_pair.png"))));
  choose(f.Combo1, QStringLiteral("津贴"));
  choose(f.Combo2, QStringLiteral("[工龄3]"));
  ui.answer(ui::vbOK);
  f.cmdAdd_Click();  // 津贴 has one
  EXPECT_TRUE(f.Picture3->isVisibleTo(&f));
  choose(f.Combo1, QStringLiteral("工龄工资"));
  f.Combo2->setEditText(QStringLiteral("[工龄9]"));  // typed, not chosen
  ui.answer(ui::vbOK);
  f.cmdAdd_Click();
  choose(f.Combo2, QStringLiteral("[工龄3]"));
  f.cmdAdd_Click();
  EXPECT_EQ(ui.shownTexts(), (QStringList{"该公式名称与已有的重复，请重新输入。", "公式取值项目不能为空。"}));
  EXPECT_FALSE(f.Picture3->isVisibleTo(&f));
  EXPECT_EQ(f.currentItem(), QStringLiteral("工龄工资"));
  EXPECT_EQ(f.Labxm->text(), QStringLiteral("[工龄3]"));
  EXPECT_EQ(assignments(), QStringList{"3:津贴<基本"});  // nothing before the save

  enterLine(f, 1, "0", "12", "20");
  enterLine(f, 2, "12.5", "999999999", "[基本]*0.02");
  f.mnuSave_Click();
  EXPECT_EQ(assignments(), (QStringList{"3:工龄工资<[工龄3]", "3:津贴<基本"}));
  EXPECT_EQ(lines("工龄工资"), (QStringList{"0-12=20", "12.5-999999999=[基本]*0.02"}));
  EXPECT_TRUE(f.commandEnabled(QStringLiteral("DelGZB")));

  f.mnuMend_Click();
  EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("工龄工资"));
  EXPECT_EQ(f.Combo2->currentText(), QStringLiteral("[工龄3]\t(简单月)"));
  f.cmdAddCancel_Click();
}

TEST_P(SetValue, ModifyRenamesOrChangesTheSourceOfRowAndLinesTogether) {
  conn().execute(QStringLiteral("INSERT INTO tgzgsb (fGzCode, frail, fproject) VALUES (3, '基本', '[工龄1]')"));
  frmGz_SetValue f;
  f.ensureLoaded();
  choose(f.cboName, QStringLiteral("津贴"));
  // To an item that has an assignment: refused, nothing written.
  f.mnuMend_Click();
  choose(f.Combo1, QStringLiteral("基本"));
  ui.answer(ui::vbOK);
  f.cmdAdd_Click();
  EXPECT_TRUE(f.Picture3->isVisibleTo(&f));
  // To its own name with the same source: nothing changes.
  choose(f.Combo1, QStringLiteral("津贴"));
  f.cmdAdd_Click();
  EXPECT_EQ(assignments(), (QStringList{"3:基本<[工龄1]", "3:津贴<基本"}));
  // Renamed with another source: row and lines follow.
  f.mnuMend_Click();
  choose(f.Combo1, QStringLiteral("工龄工资"));
  choose(f.Combo2, QStringLiteral("[工龄5]"));
  f.cmdAdd_Click();
  EXPECT_EQ(assignments(), (QStringList{"3:基本<[工龄1]", "3:工龄工资<[工龄5]"}));
  EXPECT_EQ(lines("工龄工资"), (QStringList{"0-1000=50", "1001-2000=[基本]*0.1"}));
  EXPECT_TRUE(lines("津贴").isEmpty());
  EXPECT_EQ(f.cboName->currentText(), QStringLiteral("工龄工资"));
  EXPECT_EQ(ui.shownTexts(), QStringList{"该公式名称与已有的重复，请重新输入。"});
}

TEST_P(SetValue, LineEditorChecksInOrderAndKeepsTheGridOnRefusal) {
  frmGz_SetValue f;
  f.ensureLoaded();
  const struct {
    const char *bottom, *top, *value, *message;
  } cases[] = {
      {"", "5", "1", "取值的上下限范围 不能为空。"},
      {"1", "", "", "取值的上下限范围 不能为空。"},
      {"-", "5", "1", "取值的上下限范围 不能为空。"},
      {"2500", "3000", "", "取值内容不能为空。"},
      {"3000", "3000", "1", "<取值下限>必须小于<取值上限>。"},
      {"1000", "1500", "1", "取值区间与第 1行重复。"},
      {"2000", "3000", "1", "取值区间与第 2行重复。"},
  };
  for (const auto& c : cases) {
    ui.answer(ui::vbOK);
    enterLine(f, 3, c.bottom, c.top, c.value);
    EXPECT_TRUE(f.Picture4->isVisibleTo(&f)) << c.message;
    f.cmdRecCancel_Click();
  }
  QStringList expected;
  for (const auto& c : cases) expected << QString::fromUtf8(c.message);
  EXPECT_EQ(ui.shownTexts(), expected);
  EXPECT_EQ(ui.shown()[0].style, ui::vbExclamation);
  EXPECT_EQ(ui.shown()[5].style, ui::vbOKOnly);
  EXPECT_TRUE(f.Grid1->GetText(1, 3).isEmpty());
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmGz_SetValue_main.png"))));
  enterLine(f, 3, "2000.01", "3000", "[加班]");
  f.editLine(4);
  f.cmdYg_Click();
  EXPECT_FALSE(f.Picture4->isEnabled());
  f.List1->setCurrentRow(1);
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmGz_SetValue_picker.png"))));
  f.cmdList_Click();
  EXPECT_EQ(f.TxtValue->text(), QStringLiteral("[津贴]"));
  f.cmdRecCancel_Click();
  EXPECT_FALSE(f.Picture4->isVisibleTo(&f));
  EXPECT_EQ(f.Grid1->number(1, 3), 2000.01);
  ui.answer(ui::vbYes);
  f.mnuReturn_Click();
  EXPECT_EQ(ui.shownTexts().back(), QStringLiteral("津贴数据已更改，是否要保存？"));
  EXPECT_EQ(lines("津贴"), (QStringList{"0-1000=50", "1001-2000=[基本]*0.1", "2000.01-3000=[加班]"}));
}

TEST_P(SetValue, UnsavedNewAssignmentChosenAgainKeepsItsSourceAndSavesUnderItsOwnName) {
  frmGz_SetValue f;
  f.ensureLoaded();
  newAssignment(f, "基本", "工龄工资");
  choose(f.cboName, QStringLiteral("津贴"));  // nothing changed: no question
  EXPECT_EQ(f.Labxm->text(), QStringLiteral("基本"));
  choose(f.cboName, QStringLiteral("基本"));
  EXPECT_EQ(f.currentItem(), QStringLiteral("基本"));
  EXPECT_EQ(f.Labxm->text(), QStringLiteral("工龄工资"));
  EXPECT_TRUE(f.Grid1->GetText(1, 1).isEmpty());
  enterLine(f, 1, "1", "2", "3");
  ui.answer(ui::vbNo);
  choose(f.cboName, QStringLiteral("津贴"));  // No drops the line
  choose(f.cboName, QStringLiteral("基本"));
  enterLine(f, 1, "5", "6", "7");
  f.mnuSave_Click();
  EXPECT_EQ(assignments(), (QStringList{"3:基本<工龄工资", "3:津贴<基本"}));
  EXPECT_EQ(lines("基本"), QStringList{"5-6=7"});
  EXPECT_EQ(lines("津贴").size(), 2);
  EXPECT_EQ(ui.shownTexts(), QStringList{"基本数据已更改，是否要保存？"});
}

TEST_P(SetValue, AnotherTableWithoutAssignmentsShowsNoneAndSavesNothing) {
  frmGz_SetValue f;
  f.ensureLoaded();
  enterLine(f, 3, "3000", "4000", "9");
  ui.answer(ui::vbNo);
  ui.onModal<shared::frmGz_Select>([](shared::frmGz_Select& s) {
    gz().PayCode = QStringLiteral("4");
    gz().PayName = QStringLiteral("年薪");
    gz().selectFlag = 1;
    s.unload();
  });
  f.mnuSelect_Click();
  EXPECT_EQ(f.Label1->text(), QStringLiteral("年薪"));
  EXPECT_EQ(f.cboName->count(), 0);
  EXPECT_TRUE(f.currentItem().isEmpty());
  EXPECT_TRUE(f.Labxm->text().isEmpty());
  EXPECT_TRUE(f.Grid1->GetText(1, 1).isEmpty());
  EXPECT_FALSE(f.commandEnabled(QStringLiteral("SaveGZB")));
  f.mnuSave_Click();
  f.mnuReturn_Click();
  EXPECT_EQ(assignments(), QStringList{"3:津贴<基本"});
  EXPECT_EQ(ui.shownTexts(), QStringList{"津贴数据已更改，是否要保存？"});
}

TEST_P(SetValue, DeleteRemovesRowAndLinesAndLeavesNoAssignmentCurrent) {
  frmGz_SetValue f;
  f.ensureLoaded();
  ui.answer(ui::vbNo);
  f.mnuDel_Click();
  EXPECT_EQ(assignments().size(), 1);
  ui.answer(ui::vbYes);
  f.mnuDel_Click();
  EXPECT_EQ(ui.shownTexts().back(), QStringLiteral("是否删除套帐《月薪》中的\n [津贴]？"));
  EXPECT_TRUE(assignments().isEmpty());
  EXPECT_TRUE(lines("津贴").isEmpty());
  EXPECT_EQ(f.cboName->count(), 0);
  EXPECT_EQ(f.Grid1->MaxRows(), 10);
  EXPECT_TRUE(f.Grid1->GetText(1, 1).isEmpty());
  for (const char* k : {"MendGZB", "SaveGZB", "DelGZB"}) EXPECT_FALSE(f.commandEnabled(QString::fromLatin1(k))) << k;
  EXPECT_TRUE(f.commandEnabled(QStringLiteral("NewGZB")));
}

TEST_P(SetValue, LineCommandsKeepTenRowsAtLeast) {
  frmGz_SetValue f;
  f.ensureLoaded();
  f.Grid1->SetActiveCell(1, 1);
  ui.answer(ui::vbYes);
  f.mnuDelLine_Click();
  EXPECT_EQ(ui.shownTexts().back(), QStringLiteral("是否确认删除第 1条记录？"));
  EXPECT_EQ(f.Grid1->MaxRows(), 10);
  EXPECT_EQ(f.Grid1->number(1, 1), 1001.0);
  f.mnuInsertLine_Click();
  EXPECT_EQ(f.Grid1->MaxRows(), 11);
  EXPECT_TRUE(f.Grid1->GetText(1, 1).isEmpty());
  EXPECT_EQ(f.Grid1->number(1, 2), 1001.0);
  f.mnuAppendLine_Click();
  EXPECT_EQ(f.Grid1->MaxRows(), 12);
  EXPECT_EQ(f.Grid1->ActiveRow(), 12);
  EXPECT_TRUE(f.Grid1->Lock(1, 12));
  ui.answer(ui::vbNo);  // the deleted line is a change to offer
  f.mnuReturn_Click();
  EXPECT_EQ(lines("津贴").size(), 2);
}

ZK_ON_BOTH_ENGINES(SetValue);

}  // namespace
}  // namespace zk_Gz_Ocx::test
