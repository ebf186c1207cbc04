// Work groups and attendance items on a fresh account set.
#include "KqSetTest.h"
#include "KqAccountSetTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKqBzSet.h"
#include "zk_Kq_Ocx/frmKqVar.h"
#include "zk_Kq_Ocx/mdlKqGroup.h"
#include "zk_Kq_Ocx/mdlKqVar.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// Gives the rows in display order, so comparing the result checks the order as well as the
// content. A row reads code, tab, name.
QStringList texts(const QListWidget& l) {
  QStringList out;
  for (int i = 0; i < l.count(); ++i) out << l.item(i)->text();
  return out;
}

// Fixture with two groups, five shifts and three employees. The shift list exists twice, as
// BriefMemo of the group and as fGzCode of each member, and the tests check that a save keeps the
// two in step.
class Groups : public testing::AccountSetTest {
 protected:
  Groups() {
    testing::ensureApplication();
    KqRecord& r = kq();
    r.UserName = QStringLiteral("主管");
    r.ZgName = QStringLiteral("主管");
    // Every right is granted here; the last test swaps in a string of '0' to see the refusals.
    r.myPower = QString(350, QLatin1Char('1'));
    bindAccountSet(accountSet_);
    conn().execute(QStringLiteral("DELETE FROM BriefDetail WHERE BriefType = 'fother2'"));
    // The list of 甲组 holds x and 0 on purpose: no shift has these codes, so the window shows only
    // 3 and 12 while the stored text keeps all four entries.
    conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName, BriefMemo) VALUES"
                                  " ('fother2', '01', '甲组', '3,x,0,12'), ('fother2', '02', '乙组', '5')"));
    conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName) VALUES ('1', '早班'), ('3', '中班'),"
                                  " ('5', '晚班'), ('12', '夜班'), ('A', '特班')"));
    // 003 belongs to no group and has a shift list of its own, so it shows whether a save touches
    // employees outside the group.
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmName, fOther2, fGzCode, fzt) VALUES"
                                  " ('001', '李红', '销售', '甲组', '3,x,0,12', 1), ('002', '王五', '生产', '乙组', '5', 1),"
                                  " ('003', '赵六', '销售', '', '9', 0)"));
  }
  // Reads the employee back from the database, not from the window, as group|shift list:
  // "甲组|3,x,0,12", or "|" when both are empty.
  QString row(const char* code) {
    db::Recordset r = conn().open(QStringLiteral("SELECT fOther2, fGzCode FROM tRsBasic WHERE fCode = ?"),
                                  {QString::fromLatin1(code)});
    return r[0].toString() + QLatin1Char('|') + r[1].toString();
  }
  ScopedRecord record_;
  testing::UiDriver ui;
};

// Moves 002 into 甲组 and 001 out of it. Nothing reaches tRsBasic until cmdBzOk_Click, which writes
// the group name and its stored shift list to the members.
TEST_F(Groups, MemberSaveGivesTheSavedShiftList) {
  frmKqBzSet f;
  f.ensureLoaded();
  EXPECT_EQ(f.groupType(), "fother2");
  EXPECT_EQ(f.cboBz->currentText(), "甲组");
  EXPECT_EQ(texts(*f.lstBz), QStringList{"001\t李红"});
  EXPECT_EQ(texts(*f.lstBc), (QStringList{"3\t中班", "12\t夜班"}));
  EXPECT_TRUE(f.cmdSel->isHidden());

  f.chkBzStaff->setChecked(true);
  f.chkBzStaff_Click();
  EXPECT_EQ(f.windowTitle(), "班组设计: 组员调整");
  EXPECT_FALSE(f.cmdSel->isHidden());
  EXPECT_FALSE(f.chkBcSet->isEnabled());
  f.cboDept2->setCurrentIndex(0);
  f.cboDept2_Click();
  EXPECT_EQ(texts(*f.lstDept2).size(), 3);  // every employee, also out of service
  f.lstDept2->setCurrentRow(1);
  f.cmdSel_Click();
  f.cmdSel_Click();  // twice adds nothing
  EXPECT_EQ(texts(*f.lstBz), (QStringList{"002\t王五", "001\t李红"}));
  // Row 1 is now 001, because 002 went in above it; taking it out leaves 002 as the only member.
  f.lstBz->setCurrentRow(1);
  f.cmdunSel_Click();
  // takeItem hands the item over to the caller, so it is deleted here. The window now shows only
  // shift 12, yet the members must still get 3,x,0,12, which proves that the member save reads the
  // stored list.
  delete f.lstBc->takeItem(0);  // an unsaved edit of the shift list
  ui.answer(ui::vbOK);
  f.cmdBzOk_Click();
  EXPECT_EQ(ui.shownTexts().last(), "班组[甲组]: 组员调整完毕!");
  EXPECT_EQ(row("002"), "甲组|3,x,0,12");  // moved from 乙组, the saved list
  // Leaving the group empties the shift list too, not just the group name.
  EXPECT_EQ(row("001"), "|");
  EXPECT_EQ(row("003"), "|9");
  EXPECT_FALSE(f.cmdBzOk->isHidden());  // still editing
  testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmKqBzSet.png")));

  f.cmdCancel_Click();
  EXPECT_EQ(f.windowTitle(), "班组设计");
  EXPECT_TRUE(f.cmdSel->isHidden());
  EXPECT_TRUE(f.chkBzStaff->isEnabled() && !f.chkBzStaff->isChecked());
}

// A shift save writes the shown list to the group and copies it to the employees stored as its
// members; 002 in 乙组 keeps its 5.
TEST_F(Groups, ShiftSaveCopiesTheListToTheStoredMembers) {
  frmKqBzSet f;
  f.ensureLoaded();
  f.chkBcSet->setChecked(true);
  f.chkBcSet_Click();
  f.cmdBcUnSelAll_Click();
  // The row is looked up by its text, so the test does not depend on how the list of available
  // shifts is sorted.
  f.lstBc2->setCurrentRow(texts(*f.lstBc2).indexOf("3\t中班"));
  f.cmdBcSel_Click();
  f.lstBc2->setCurrentRow(texts(*f.lstBc2).indexOf("1\t早班"));  // below the selected 3
  f.cmdBcSel_Click();
  EXPECT_EQ(texts(*f.lstBc), (QStringList{"3\t中班", "1\t早班"}));
  ui.answer(ui::vbOK);
  f.cmdBcOk_Click();
  EXPECT_EQ(ui.shownTexts().last(), "班组[甲组]: 班次调整完毕!");
  EXPECT_EQ(row("001"), "甲组|3,1");
  EXPECT_EQ(f.savedShifts(), "3,1");
  // An empty list is a valid save: the memo and the member's list become empty, while 001 stays in
  // 甲组.
  f.cmdBcUnSelAll_Click();
  ui.answer(ui::vbOK);
  f.cmdBcOk_Click();
  EXPECT_EQ(row("001"), "甲组|");
  EXPECT_EQ(row("002"), "乙组|5");
  db::Recordset memo = conn().open(QStringLiteral("SELECT BriefMemo FROM BriefDetail WHERE BriefName = '甲组'"));
  EXPECT_EQ(memo[0].toString(), "");
}

// With no group to save to, both save buttons return without a message and without a write. 001
// still carries the name 甲组 in its own row, and that must stay as it is.
TEST_F(Groups, WithoutAGroupNothingIsSaved) {
  conn().execute(QStringLiteral("DELETE FROM BriefDetail WHERE BriefType = 'fother2'"));
  frmKqBzSet f;
  f.ensureLoaded();
  EXPECT_EQ(f.cboBz->count(), 0);
  f.lstBc2->setCurrentRow(0);
  f.chkBcSet->setChecked(true);
  f.chkBcSet_Click();
  f.cmdBcSel_Click();
  f.cmdBcOk_Click();
  f.cmdCancel_Click();
  f.chkBzStaff->setChecked(true);
  f.chkBzStaff_Click();
  f.cmdBzOk_Click();
  EXPECT_TRUE(ui.shown().empty());
  EXPECT_EQ(row("003"), "|9");
  EXPECT_EQ(row("001"), "甲组|3,x,0,12");
}

// Another group chosen with shift moves not saved: asked first; 是 saves them for the group
// they were made for, 否 drops them, 取消 keeps that group and the moves.
TEST_F(Groups, AnotherGroupAsksFirstAndYesSavesTheShownGroupsShifts) {
  const struct {
    int answer;
    int shownGroup;
    const char* firstMemo;
  } cases[] = {{ui::vbCancel, 0, "3,x,0,12"}, {ui::vbNo, 1, "3,x,0,12"}, {ui::vbYes, 1, "5,3,12"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // The memo is reset for each case because the yes case rewrites it.
    conn().execute(QStringLiteral("UPDATE BriefDetail SET BriefMemo = '3,x,0,12' WHERE BriefName = '甲组'"));
    frmKqBzSet f;
    f.ensureLoaded();
    ASSERT_EQ(f.cboBz->currentText(), "甲组");
    f.chkBcSet->setChecked(true);
    f.chkBcSet_Click();
    f.lstBc2->setCurrentItem(f.lstBc2->findItems(QStringLiteral("5\t晚班"), Qt::MatchExactly).value(0));
    f.cmdBcSel_Click();
    ASSERT_TRUE(f.hasUnsavedInput());
    // The driver keeps the texts of earlier cases, so the question of this case is the one at
    // index before.
    const qsizetype before = ui.shownTexts().size();
    ui.answer(c.answer);
    // Yes leads to a second box, the notice that the save is done, so a second answer is queued
    // behind the first.
    if (c.answer == ui::vbYes) ui.answer(ui::vbOK);
    // The test moves the combo first and then calls the handler; on cancel the handler has to put
    // the index back to 0.
    f.cboBz->setCurrentIndex(1);
    f.cboBz_Click();
    ASSERT_GT(ui.shownTexts().size(), before);
    EXPECT_EQ(ui.shownTexts()[before], "是否保存?");
    EXPECT_EQ(f.cboBz->currentIndex(), c.shownGroup);
    EXPECT_EQ(texts(*f.lstBc), c.shownGroup == 0 ? QStringList({"5\t晚班", "3\t中班", "12\t夜班"}) : QStringList({"5\t晚班"}));
    EXPECT_EQ(conn().open(QStringLiteral("SELECT BriefMemo FROM BriefDetail WHERE BriefName = '甲组'"))[0].toString(),
              c.firstMemo);
    // After cancel the moves are still pending, so they are marked as saved before the window goes
    // out of scope.
    f.setInputSaved();
  }
}

// An entry is matched by its exact code first and by its number only if that fails. So 01,1 finds
// both shifts, each by its text, while 001 has no exact match and takes the first shift of value
// 1, which is "1". Blanks, 0, negative and unknown codes are skipped.
TEST(GroupShifts, StoredListShowsByCodeThenByValue) {
  const QStringList shifts{"1\t早班", "3\t中班", "12\t夜班", "A\t特班", "01\t另班"};
  const std::pair<const char*, QStringList> cases[] = {
      {"3,x,0,12", {"3\t中班", "12\t夜班"}},
      {"01,1", {"01\t另班", "1\t早班"}},
      {"001", {"1\t早班"}},
      {"A,,0, ,-3,99", {"A\t特班"}},
      {"", {}},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(chosenShifts(QString::fromLatin1(text), shifts), shown) << text;
  // The way back takes the code before the tab; a row without a tab, such as x, adds nothing.
  EXPECT_EQ(shiftText({"3\t中班", "x", "12\t夜班"}), "3,12");
}

// ---- attendance items

TEST(ItemConditions, NormalisedOrRefused) {
  // A null result means refused. One-character signs get a space before the number and
  // two-character signs get none, a trailing zero goes (2.50 becomes 2.5), and an empty condition
  // is accepted as no condition.
  const std::pair<const char*, const char*> cases[] = {
      {"<5", "< 5"}, {">= 10", ">=10"}, {"<>5", "<>5"}, {"> 5", "> 5"}, {"=5", "= 5"}, {"<=2.50", "<=2.5"},
      {"", ""},      {"=>", nullptr},   {"5", nullptr},  {"<a", nullptr}, {">", nullptr},
  };
  for (const auto& [text, result] : cases) {
    const std::optional<QString> got = normaliseCondition(QString::fromLatin1(text));
    if (result) EXPECT_EQ(got.value_or("<refused>"), QString::fromLatin1(result)) << text;
    else EXPECT_FALSE(got.has_value()) << text;
  }
}

using Items = Groups;

// Takes the item window through loading, refilling from the template, cell checks, a refused save
// and a good one.
TEST_F(Items, RedefineCheckAndSave) {
  conn().execute(QStringLiteral("DELETE FROM tKq_Variable"));  // in place of the items a new set ships
  conn().execute(QStringLiteral("INSERT INTO tKq_Variable (fCode, fName, fbc, fContent, fSumType) VALUES"
                                " ('t99', 'x', '3', 2, 0)"));
  frmKqVar f;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid1->MaxRows(), 1);
  EXPECT_EQ(f.Grid1->GetText(2, 1), "\t");  // no caption row
  // The grid shows names for the stored codes: shift 3 appears as 中班 and content 2 as 迟到时间.
  EXPECT_EQ(f.Grid1->GetText(3, 1), "中班");
  EXPECT_EQ(f.Grid1->GetText(6, 1), "迟到时间");
  testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmKqVar.png")));

  // The refill replaces the rows of the grid only; t99 stays in the table until a save succeeds.
  f.cmdRefresh_Click();  // the template's selected item columns
  ASSERT_EQ(f.Grid1->MaxRows(), 6);
  EXPECT_EQ(f.Grid1->GetText(1, 1), "t01");
  EXPECT_EQ(f.Grid1->GetText(2, 5), "旷工");
  bool cancel = false;
  f.Grid1->SetText(6, 1, QStringLiteral("旷工"));
  // The cell checks run in the LeaveCell handler, called here with the cell left and the cell
  // entered. Choosing 旷工 as content sets the sum type in column 8 to 求次.
  f.Grid1_LeaveCell(6, 1, 7, 1, cancel);
  EXPECT_EQ(f.Grid1->GetText(8, 1), "求次");
  f.Grid1->SetText(7, 1, QStringLiteral("<5"));
  f.Grid1_LeaveCell(7, 1, 8, 1, cancel);
  EXPECT_EQ(f.Grid1->GetText(7, 1), "< 5");
  ui.answer(ui::vbOK);
  // A sign without a number is refused with a message and the cell is emptied, so a bad condition
  // cannot stay in the grid.
  f.Grid1->SetText(7, 1, QStringLiteral("=>"));
  f.Grid1_LeaveCell(7, 1, 8, 1, cancel);
  EXPECT_EQ(ui.shownTexts().last(), "条件公式错误：由 <比较符号> + <数值> 构成 !");
  EXPECT_EQ(f.Grid1->GetText(7, 1), "");

  // Row 2 has no content yet: nothing is written.
  ui.answer(ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(ui.shownTexts().last(), "请先输入第2行第6列的[统计内容]数据!");
  // The one row counted is the old t99: the grid is checked before the table is changed.
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Variable"))[0].toLong(), 1);

  // Starts at row 2, so row 1 keeps its 旷工 and 求次, saved below as content 5 and sum type 1.
  for (int r = 2; r <= 6; ++r) {
    f.Grid1->SetText(6, r, QStringLiteral("实际工作时间"));
    f.Grid1->SetText(8, r, QStringLiteral("求和"));
  }
  // The shift is entered by name and must come back from the table as its code 12.
  f.Grid1->SetText(3, 2, QStringLiteral("夜班"));
  f.Grid1->SetValue(4, 2, 1);
  f.cmdOk_Click();
  EXPECT_FALSE(f.isLoaded());
  const std::vector<KqItem> saved = readItems();
  ASSERT_EQ(saved.size(), 6u);
  EXPECT_EQ(saved[0].content, 5);
  EXPECT_EQ(saved[0].sumType, 1);
  EXPECT_EQ(saved[1].shift, "12");
  EXPECT_EQ(saved[1].overtime, 1);
  EXPECT_EQ(saved[1].name, "实际工时");
}

// With no template column selected the refill warns and leaves the grid empty. Saving that grid is
// allowed and removes the stored t01, since a save replaces the whole item table.
TEST_F(Items, EmptyCatalogueWarnsAndAnEmptyGridDeletesEveryItem) {
  conn().execute(QStringLiteral("INSERT INTO tKq_Variable (fCode, fContent) VALUES ('t01', 1)"));
  conn().execute(QStringLiteral("UPDATE RptListDetail SET FieldSelected = 0 WHERE fTable = 'tkq_data_day'"));
  frmKqVar f;
  f.ensureLoaded();
  ui.answer(ui::vbOK);
  f.cmdRefresh_Click();
  EXPECT_EQ(ui.shownTexts().last(), "请先选入<考勤项目>.");
  EXPECT_EQ(f.Grid1->MaxRows(), 0);
  f.cmdOk_Click();
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Variable"))[0].toLong(), 0);
}

class ItemData : public KqSetTest {};

TEST_P(ItemData, ItemsReplacedAndGroupsSavedOnBothEngines) {
  // The second call replaces the first set as a whole, so t02 is gone. t03 is written before t01
  // but read after it, as readItems returns the items by code.
  writeItems({{"t02", "b", "", 0, "", 1, "> 5", 0}, {"t01", "a", "1", 1, "01", 5, "", 1}});
  writeItems({{"t03", "c", "", 0, "", 2, "", 0}, {"t01", "a", "1", 1, "01", 5, "", 1}});
  const std::vector<KqItem> items = readItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].code, "t01");
  EXPECT_EQ(items[1].code, "t03");

  conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName, BriefMemo) VALUES"
                                " ('g', '01', '甲组', '1')"));
  // The department of 002 begins with the name of the other one, so deptStaff has to match the
  // whole name to return 001 alone.
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmName, fOther2, fGzCode) VALUES"
                                " ('001', '李红', '销售', '甲组', '1'), ('002', '王五', '销售一部', '', '7')"));
  EXPECT_EQ(deptStaff(QStringLiteral("销售")), QStringList{"001\t李红"});
  // The list given is the full membership: 002 joins, and 001, not being in it, loses its group
  // and its shifts.
  saveGroupMembers(QStringLiteral("甲组"), {"002"}, QStringLiteral("1"));
  // 001 has no group by now, so its empty shift list at the end shows that an empty group name did
  // not select the employees without a group.
  saveGroupMembers(QString(), {"001"}, QStringLiteral("9"));  // no group: nothing
  EXPECT_EQ(groupMembers(QStringLiteral("甲组")), QStringList{"002\t王五"});
  // Also reaches the members: the list of 002 goes from 1 to 1,3.
  saveGroupShifts(QStringLiteral("g"), QStringLiteral("甲组"), QStringLiteral("1,3"));
  EXPECT_EQ(groupShiftText(QStringLiteral("g"), QStringLiteral("甲组")), "1,3");
  EXPECT_EQ(conn().open(QStringLiteral("SELECT fGzCode FROM tRsBasic WHERE fCode = '002'"))[0].toString(), "1,3");
  EXPECT_EQ(conn().open(QStringLiteral("SELECT fGzCode FROM tRsBasic WHERE fCode = '001'"))[0].toString(), "");
}

// Runs the tests of ItemData once for each database engine.
ZK_ON_BOTH_ENGINES(ItemData);

}  // namespace
}  // namespace zk_Kq_Ocx::test

namespace zk_Kq_Ocx::test {
namespace {

// The rights are withdrawn before the window is made; each button must then answer with the
// refusal and open nothing.
TEST_F(Groups, OpeningChecksGuardTheCodesAndTheShiftList) {
  kq().myPower = QString(350, QLatin1Char('0'));
  frmKqBzSet f;
  f.ensureLoaded();
  ui.answer(ui::vbOK);
  f.cmdBzSet_Click();
  ui.answer(ui::vbOK);
  f.cmdBcTimeSet_Click();  // no shift list opens: the driver would fail on an unexpected window
  EXPECT_EQ(ui.shownTexts(), (QStringList{"您无权进入!", "您无权进入!"}));
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
