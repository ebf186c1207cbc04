// The lost-card window and the card-number window on an account set.
#include "KqAccountSetTest.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zkInform/frmInform.h"
#include "zkInform/zkInform.h"
#include "zk_Kq_Ocx/frmKqCardLost.h"
#include "zk_Kq_Ocx/frmKqIDComp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// Drives the lost-card window and the card-number window by calling their handlers directly, then
// compares the grid, the message boxes and the tables. The constructor empties the rule, clock,
// lost-card and employee tables, so a test inserts its own rule and staff before ensureLoaded()
// fills the window. Replies are queued on the UiDriver before the handler that opens the box,
// because the box is shown and answered inside that call.
class Cards : public testing::AccountSetTest {
 protected:
  Cards() {
    testing::ensureApplication();
    zkInform::registerControls();
    makeTables(conn());
    KqRecord& r = kq();
    r.UserName = QStringLiteral("张三");
    r.ZgName = QStringLiteral("张三");
    // All 350 positions are 1 here, so editing is allowed by default; the refusal test swaps in
    // the same length filled with 0.
    r.myPower = QString(350, QLatin1Char('1'));
    bindAccountSet(accountSet_);
    conn().execute("DELETE FROM tKq_Rule");
    conn().execute("DELETE FROM tKq_Machine");
    conn().execute("DELETE FROM tKq_IDLost");
    conn().execute("DELETE FROM tRsBasic");
  }
  void rule(int mode, int length) {
    conn().execute("INSERT INTO tKq_Rule (fKqIDMode, fKqIDLenth) VALUES (?, ?)", {mode, length});
  }
  // The bound values follow the column list, not the parameter order: dept and zt go in before
  // card. A zt of 1 means in service, and 0 keeps the employee out of the card window. The clock
  // list starts empty.
  void employee(const QString& code, const QString& card, const QString& dept = "01", int zt = 1) {
    conn().execute("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fzt, fKqCardID, fKqMachineID) VALUES"
                   " (?, ?, ?, '部', ?, ?, '')",
                   {code, "员工" + code, dept, zt, card});
  }
  // Joins card and clock list with a bar so that one comparison covers both: "000001|1" is card
  // 000001 with clock 1, "0000123|" has no clocks. The code must belong to an existing employee,
  // since the first row is read without looking at EOF_().
  QString cardOf(const QString& code) {
    db::Recordset rs = conn().open("SELECT fKqCardID, fKqMachineID FROM tRsBasic WHERE fCode = ?", {code});
    return rs[0].toString() + "|" + rs[1].toString();
  }
  // The query sorts, so the result does not depend on insertion order, unlike List1, which puts a
  // new card at its end. An empty table gives an empty string.
  QString lost() {
    db::Recordset rs = conn().open("SELECT fKqCardID FROM tKq_IDLost ORDER BY fKqCardID");
    QStringList all;
    for (; !rs.EOF_(); rs.MoveNext()) all << rs[0].toString();
    return all.join(',');
  }
  // The card typed into the grid as the operator does, then the cell left.
  static void type(frmKqIDComp& f, int col, int row, const QString& text) {
    f.Grid1->SetText(col, row, text);
    f.Grid1_Change(col, row);
    bool cancel = false;
    // The cancel result is discarded, so callers judge an entry by the cell text and the messages
    // it leaves.
    f.Grid1_LeaveCell(col, row, 1, row, cancel);
  }
  ScopedRecord record_;
};

TEST_F(Cards, LostCardsAreFilledListedOnceAndTakenOff) {
  rule(0, 7);
  // Inserted in descending order, so finding 0000050 first in the list shows that loading sorts.
  conn().execute("INSERT INTO tKq_IDLost (fKqCardID) VALUES ('0000900'), ('0000050')");
  employee("001", "0000123");
  testing::UiDriver ui;
  frmKqCardLost f;
  f.ensureLoaded();
  ASSERT_EQ(f.List1->count(), 2);
  EXPECT_EQ(f.List1->item(0)->text(), "0000050");

  // With a length of 7 the entry is trimmed and filled with zeros: " 123 " becomes 0000123, and
  // the question already shows that form.
  f.TxtCard->setText(" 123 ");
  ui.answer(ui::vbNo);
  f.CmdNew_Click();
  EXPECT_EQ(lost(), "0000050,0000900");
  ui.answer(ui::vbYes);
  f.CmdNew_Click();
  // The card is now listed, so this run needs two replies: Yes to the question and OK to the
  // message that it is already lost. No second row is added.
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  f.CmdNew_Click();
  EXPECT_EQ(ui.shownTexts(), (QStringList{"确定要挂失卡号[0000123]吗?", "确定要挂失卡号[0000123]吗?",
                                          "确定要挂失卡号[0000123]吗?", "卡号[0000123]已经挂失!"}));
  EXPECT_EQ(lost(), "0000050,0000123,0000900");
  EXPECT_EQ(f.List1->item(2)->text(), "0000123");  // at the end
  // Reporting a card lost leaves it on the employee's own record.
  EXPECT_EQ(cardOf("001"), "0000123|");

  // Taken off by someone else meanwhile: the item stays.
  conn().execute("DELETE FROM tKq_IDLost WHERE fKqCardID = '0000900'");
  // Row 1 is 0000900, because the new card was appended after the two loaded ones.
  f.List1->setCurrentRow(1);
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  f.CmdCancel_Click();
  EXPECT_EQ(ui.shownTexts().last(), "卡号[0000900]并不存在!");
  EXPECT_EQ(f.List1->count(), 3);
  f.List1->setCurrentRow(0);
  ui.answer(ui::vbYes);
  f.CmdCancel_Click();
  EXPECT_EQ(f.List1->count(), 2);
  // Only 0000123 is left in the table, while the list still holds two items, one of them the stale
  // 0000900.
  EXPECT_EQ(lost(), "0000123");

  // Digits only, within the length, however they come in.
  f.TxtCard->clear();
  // Letters, the minus sign and the point fall away, so 12a-4.5 leaves 1245. The next check cuts
  // nine digits to the first seven, the length set by the rule.
  testing::expectLimitHolds(ui, {f.TxtCard, "12a-4.5", "1245", false, "0012"}, "文本太小,无法容纳剪贴板数据.");
  f.TxtCard->clear();
  testing::expectLimitHolds(ui, {f.TxtCard, "123456789", "1234567", true, "1234567"}, "文本太小,无法容纳剪贴板数据.");
}

TEST_F(Cards, CardLengthFromTheRules) {
  // A 0 stands for no rule row at all. Both that and a stored length of 4 must give 6, so a short
  // rule is raised and not obeyed. The window is built inside the loop so that it loads the rule
  // of that pass.
  for (int stored : {0, 4, 6}) {
    conn().execute("DELETE FROM tKq_Rule");
    if (stored) rule(0, stored);
    frmKqCardLost f;
    f.ensureLoaded();
    EXPECT_EQ(f.cardLength, 6) << stored;
  }
}

TEST_F(Cards, CardWindowShowsCardsAtLengthWithoutCuttingStoredOnes) {
  rule(0, 7);
  employee("001", "12345");
  employee("002", "123456789");
  employee("003", "");
  employee("004", "A-1");
  employee("005", "77", "02", 0);  // not in service
  testing::UiDriver ui;
  frmKqIDComp f;
  f.ensureLoaded();
  // Five employees are stored, but 005 has zt 0 and gets no row.
  ASSERT_EQ(f.Grid1->MaxRows(), 4);
  // Only a short, purely numeric card is filled up. A longer one is not cut, an empty one does not
  // turn into zeros, and A-1 is shown as stored.
  EXPECT_EQ(f.Grid1->GetText(5, 1), "0012345");
  EXPECT_EQ(f.Grid1->GetText(5, 2), "123456789");
  EXPECT_EQ(f.Grid1->GetText(5, 3), "");
  EXPECT_EQ(f.Grid1->GetText(5, 4), "A-1");
  EXPECT_TRUE(f.Grid1->ColHidden(7));
  EXPECT_TRUE(f.Grid1->Lock(5, 1));
  EXPECT_EQ(cardOf("001"), "12345|");  // shown, not stored

  // Passing through a stored card changes nothing.
  bool cancel = false;
  // No reply is queued, as leaving a cell nobody edited must not raise the numeric check, even on
  // A-1.
  f.Grid1_LeaveCell(5, 4, 5, 3, cancel);
  EXPECT_EQ(f.Grid1->GetText(5, 4), "A-1");
  EXPECT_TRUE(ui.shown().empty());
}

TEST_F(Cards, CardWindowEditsAfterTheRightAndSavesInOneGo) {
  rule(0, 6);
  employee("001", "12345678");
  employee("002", "");
  employee("003", "9");
  employee("004", "000077");
  testing::UiDriver ui;
  frmKqIDComp f;
  f.ensureLoaded();
  EXPECT_EQ(f.Grid1->GetText(5, 1), "12345678");

  f.CmdModi_Click();
  EXPECT_FALSE(f.Grid1->Lock(5, 1));
  EXPECT_FALSE(f.cmdSave->isHidden());
  EXPECT_FALSE(f.cmdQuit->isEnabled());

  type(f, 5, 2, "77");
  EXPECT_EQ(f.Grid1->GetText(5, 2), "000077");
  ui.answer(ui::vbOK);
  // A rejected entry empties the cell instead of bringing back the old card 9, which is why the
  // save below stores an empty card for 003.
  type(f, 5, 3, "1a");
  EXPECT_EQ(ui.shownTexts(), QStringList{"注意：[卡号]必须为数值型 ！"});
  EXPECT_EQ(ui.shown()[0].title, "职员工号与卡号对照表");
  EXPECT_EQ(f.Grid1->GetText(5, 3), "");
  // Row 1 changes only its clock list: its long card stays whole.
  f.Grid1_Change(7, 1);

  QString notice;
  // The notice is modal, so its text has to be captured by a callback registered before the save
  // starts; after cmdSave_Click() returns the window is no longer there to read.
  ui.onModal<zkInform::frmInform>([&](zkInform::frmInform& n) { notice = n.plainText(); });
  ui.answer(ui::vbOK);
  EXPECT_TRUE(f.cmdSave_Click());
  EXPECT_EQ(ui.shownTexts().last(), "数据存盘完毕!");
  EXPECT_EQ(cardOf("001"), "12345678|");
  EXPECT_EQ(cardOf("002"), "000077|");
  EXPECT_EQ(cardOf("003"), "|");  // emptied, not six zeros
  // The duplicate check looks beyond the edited rows: 002 was just given 000077, while 004 had it
  // stored and was never touched. A shared card is reported but still saved, and the eight-digit
  // card of 001 is reported and kept.
  EXPECT_EQ(notice, "开始进行接入卡号及考勤机数据检验:\r\n"
                    "......工号[001] 的卡号[12345678]超过6位,保持原样\r\n"
                    "......卡号[000077]由多名在职员工共用(002,004),引入刷卡时不予对应\r\n");
  EXPECT_EQ(f.Grid1->GetText(6, 2), "0");

  // Nothing changed: no word at all.
  const size_t shown = ui.shown().size();
  EXPECT_TRUE(f.cmdSave_Click());
  EXPECT_EQ(ui.shown().size(), shown);
}

TEST_F(Cards, CardWindowRefusesEditWithoutTheRight) {
  rule(0, 6);
  employee("001", "1");
  // Set before the window is built, replacing the rights and the name given by the constructor.
  kq().myPower = QString(350, QLatin1Char('0'));
  kq().ZgName.clear();
  testing::UiDriver ui;
  frmKqIDComp f;
  f.ensureLoaded();
  ui.answer(ui::vbOK);
  f.CmdModi_Click();
  EXPECT_EQ(ui.shownTexts(), QStringList{"您无权进入!"});
  EXPECT_TRUE(f.cmdSave->isHidden());
  EXPECT_TRUE(f.Grid1->Lock(5, 1));
}

TEST_F(Cards, RegistrationModeChecksTheClockList) {
  rule(1, 6);
  // Clock numbers in the list are matched with fcode, here 1, and not with fMachineID.
  conn().execute("INSERT INTO tKq_Machine (fMachineID, fcode) VALUES ('M1', '1')");
  employee("001", "000001");
  testing::UiDriver ui;
  frmKqIDComp f;
  f.ensureLoaded();
  EXPECT_FALSE(f.Grid1->ColHidden(7));
  f.CmdModi_Click();
  ui.answer(ui::vbOK);
  // Leaving the cell only warns about clock 9 and keeps the text as typed. The unknown number is
  // taken out at the save, so "1,9" is stored and shown as "1".
  type(f, 7, 1, "1,9");
  EXPECT_EQ(ui.shownTexts().last(), "考勤机号存在检验......\r\n......9号 考勤机档案并不存在!\r\n");
  EXPECT_EQ(f.gridTag, "1");
  EXPECT_EQ(f.Grid1->GetText(7, 1), "1,9");

  QString notice;
  ui.onModal<zkInform::frmInform>([&](zkInform::frmInform& n) { notice = n.plainText(); });
  ui.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(cardOf("001"), "000001|1");
  EXPECT_EQ(f.Grid1->GetText(7, 1), "1");
  EXPECT_EQ(notice, "开始进行接入卡号及考勤机数据检验:\r\n......9号 考勤机档案并不存在!\r\n");
}

TEST_F(Cards, ReloadWithUnsavedChangesAsksFirst) {
  rule(0, 6);
  employee("001", "1", "01");
  employee("002", "2", "02");
  conn().execute("DELETE FROM tRs_Bm");
  conn().execute("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '一部', 0), ('02', '二部', 0)");
  testing::UiDriver ui;
  frmKqIDComp f;
  f.ensureLoaded();
  f.CmdModi_Click();
  type(f, 5, 1, "5");
  // Department nodes are keyed by a B in front of the department code.
  QTreeWidgetItem* second = f.Tree1->node("B02");
  ASSERT_NE(second, nullptr);
  // Cancel keeps both rows and the unsaved 000005, although the department box already shows the
  // clicked department.
  ui.answer(ui::vbCancel);
  f.Tree1_NodeClick(second);
  EXPECT_EQ(f.Grid1->MaxRows(), 2);
  EXPECT_EQ(f.Grid1->GetText(5, 1), "000005");
  EXPECT_EQ(f.cboDept->currentText(), "二部");
  ui.answer(ui::vbYes);
  // Yes saves before reloading, so a second reply is needed for the message that the save is done.
  // Only then does the grid shrink to the one employee of department 02.
  ui.answer(ui::vbOK);
  f.Tree1_NodeClick(second);
  EXPECT_EQ(cardOf("001"), "000005|");
  ASSERT_EQ(f.Grid1->MaxRows(), 1);
  EXPECT_EQ(f.Grid1->GetText(1, 1), "002");
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
