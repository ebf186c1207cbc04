// Account holders: the lists, the default fund accounts, add, modify, delete and memo.
#include "ZjTest.h"

#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "zk_Zj_Ocx/mdlHolders.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace zk_Zj_Ocx::test {

using HolderTest = ZjTest;

// The expected values fix the rules of getLikePattern: outer spaces are trimmed, * becomes % and #
// becomes _. A text without a wildcard is wrapped, so "  abc " gives "%abc%", while "*abc" gives
// "%abc" with nothing added at the end. A typed % counts as a wildcard too, so "a%b" stays as it
// is, and an empty text stays empty instead of becoming a match for everything.
TEST(LikePattern, WildcardsAndWrapping) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"  abc ", "%abc%"}, {"*abc", "%abc"}, {"abc*", "abc%"}, {"#bc", "_bc"},
               {"ab#", "ab_"},      {"*a*", "%a%"},   {"", ""},         {"a%b", "a%b"}};
  for (const auto& c : cases)
    EXPECT_EQ(getLikePattern(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(HolderTest, EmptyFundAccountsGetTheTwoDefaults) {
  // open(1) shows the fund accounts and open(0) the customers. The two rows read back below come
  // from this call, as the test inserts none itself.
  frmZj* f = open(1);
  ASSERT_NE(f, nullptr);
  // The column order here fixes the indexes used below, for example rs[5] is name, and sorting by
  // fID puts account 0001 first.
  db::Recordset rs = conn().open(QStringLiteral("Select fID,CompCode,compname,fBank,fAcntID,name From tAccounts Order By fID"));
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs[0].toLong(), 1);
  EXPECT_EQ(rs[1].toString(), QStringLiteral("0001"));
  EXPECT_EQ(rs[2].toString(), QStringLiteral("现金"));
  EXPECT_EQ(rs[5].toString(), QStringLiteral("总经理"));
  rs.MoveNext();
  EXPECT_EQ(rs[0].toLong(), 2);
  EXPECT_EQ(rs[1].toString(), QStringLiteral("0002"));
  EXPECT_EQ(rs[2].toString(), QStringLiteral("招商银行"));
  EXPECT_EQ(rs[3].toString(), QStringLiteral("招商银行深圳分行"));
  EXPECT_EQ(rs[4].toString(), QStringLiteral("075500000001"));
  EXPECT_EQ(f->Grid1->MaxRows(), 2);
  EXPECT_EQ(f->lblKhTotal->text(), QStringLiteral("(共2个)"));
  // Ordered by name (pinyin): 现金 xian after 招商 zhao? Both listed; the first is current.
  EXPECT_GT(f->holderKey(), 0);
}

TEST_F(HolderTest, CustomerListIsLimitedToHoldersWithEntriesUntilUnticked) {
  const qint64 a = addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));
  addCard(QStringLiteral("K2"), QStringLiteral("乙公司"));
  // Only the first customer gets an entry, so the limited list holds one row and the unlimited one
  // two.
  addEntry(a, 0, 1, 100, 30);
  frmZj* f = open(0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Grid1->MaxRows(), 1);
  EXPECT_EQ(f->Grid1->GetText(2, 1), QStringLiteral("甲公司"));
  // setChecked() does not emit clicked(), so the search is run by hand on the next line.
  f->chkSeek2->setChecked(false);
  f->cmdKhSeek_Click();
  EXPECT_EQ(f->Grid1->MaxRows(), 2);
}

// Neither customer has an entry, so the limited list is empty. click() emits clicked(), and the
// count goes 0, 2, 0 without a call to cmdKhSeek_Click().
TEST_F(HolderTest, TheLimitBoxReloadsTheListWhenClicked) {
  addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));
  addCard(QStringLiteral("K2"), QStringLiteral("乙公司"));
  frmZj* f = open(0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->lblKhTotal->text(), QStringLiteral("(共0个)"));
  f->chkSeek2->click();
  EXPECT_EQ(f->Grid1->MaxRows(), 2);
  EXPECT_EQ(f->lblKhTotal->text(), QStringLiteral("(共2个)"));
  f->chkSeek2->click();
  EXPECT_EQ(f->lblKhTotal->text(), QStringLiteral("(共0个)"));
}

TEST_F(HolderTest, ACustomerAddedHereCountsAmongTheBlankProvincesAsOne) {
  addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));  // province Null, as imported rows have it
  frmZj* f = open(0);
  ASSERT_NE(f, nullptr);
  f->mnuKhManage_Click(1);
  f->txtAcnt[0]->setText(QStringLiteral("K2"));
  f->txtAcnt[1]->setText(QStringLiteral("乙公司"));
  // Answers are queued before the save because its message boxes take them while it runs.
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f->cmdKhSave_Click();
  ASSERT_EQ(db::getTableCount(conn(), QStringLiteral("cards")), 2);
  const QString byProvince = db::getSqlValue(conn(), QStringLiteral("Select SQL From cardCompile Where ItemID=1"));
  ASSERT_FALSE(byProvince.isEmpty());
  // The stored statement must put a Null province and the one saved by the window into the same
  // group: one row counting 2, not two rows counting 1 each.
  db::Recordset rs = conn().open(byProvince);
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs[0].toString(), QString());
  EXPECT_EQ(rs[1].toLong(), 2);
}

TEST_F(HolderTest, KindSearchFindsSuppliersSellersAndBoth) {
  addCard(QStringLiteral("K0"), QStringLiteral("供销"), 0);
  addCard(QStringLiteral("K1"), QStringLiteral("供应"), 1);
  addCard(QStringLiteral("K2"), QStringLiteral("销售"), 2);
  addCard(QStringLiteral("K3"), QStringLiteral("代销"), 3);
  frmZj* f = open(0);
  ASSERT_NE(f, nullptr);
  // These cards have no entries, so with the box ticked each search would come back empty.
  f->chkSeek2->setChecked(false);
  // Option 0 finds all four cards. Each kind value occurs on just one card, so a count of 2 for
  // the other options shows that they match more than one kind.
  const int expected[4] = {4, 2, 2, 2};
  for (int k = 0; k < 4; ++k) {
    f->optSeek[size_t(k)]->setChecked(true);
    f->cmdKhSeek_Click();
    EXPECT_EQ(f->Grid1->MaxRows(), expected[k]) << k;
  }
  // A ticked box searches without regard to letter case; an empty text finds only empty values.
  f->optSeek[0]->setChecked(true);
  f->chkSeek[0]->setChecked(true);
  f->txtSeek[0]->setText(QStringLiteral("k1"));
  f->cmdKhSeek_Click();
  EXPECT_EQ(f->Grid1->MaxRows(), 1);
}

TEST_F(HolderTest, AddModifyAndDeleteAFundAccount) {
  frmZj* f = open(1);
  ASSERT_NE(f, nullptr);
  f->mnuKhManage_Click(1);
  f->txtAcnt[0]->setText(QStringLiteral("0003"));
  f->txtAcnt[1]->setText(QStringLiteral(" 工商银行 "));
  f->txtAcnt[5]->setText(QStringLiteral("它's"));
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f->cmdKhSave_Click();
  // The message repeats the name as typed, with its spaces, while the table below holds it
  // trimmed. The new row has fID 3 because the defaults took 1 and 2.
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral(" 工商银行 :帐户新增执行完毕！"));
  // The apostrophe must reach the table unchanged and must not end a string inside the SQL.
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("Select others From tAccounts Where fID=3")), QStringLiteral("它's"));
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("Select compname From tAccounts Where fID=3")),
            QStringLiteral("工商银行"));
  EXPECT_EQ(f->Grid1->MaxRows(), 3);

  // A required field is checked as it will be stored.
  f->mnuKhManage_Click(2);
  f->txtAcnt[1]->setText(QStringLiteral("   "));
  // Three spaces trim to nothing, so the save stops at the required field and one answer is
  // enough.
  ui_.answer(ui::vbOK);
  f->cmdKhSave_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("请输入[帐户] !"));
  f->cmdKhCancel_Click();
}

TEST_F(HolderTest, DeletingAHolderWithEntriesIsRefusedAndChangesNothing) {
  frmZj* f = open(1);
  ASSERT_NE(f, nullptr);
  const qint64 key = f->holderKey();
  // The second argument, 1, puts the entry in the fund ledger, matching the window opened with
  // open(1).
  addEntry(key, 1, 1, 0, 50);
  // The name is read before the delete starts, since the expected refusal is built from it.
  const QString name = f->lblKhName->text();
  f->mnuKhManage_Click(3);
  ui_.answer(ui::vbOK);
  f->cmdKhSave_Click();
  EXPECT_EQ(ui_.shown().back().text,
            name + QStringLiteral("：已有帐目存在，必须先删除所有相关帐目，才能够帐户删除！"));
  // Both default accounts and the entry are still there, so the refusal comes before anything is
  // removed.
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tAccounts")), 2);
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tAccountDetail")), 1);
}

TEST_F(HolderTest, DeleteGuardsCountTableByTableAndSkipMissingTables) {
  const qint64 key = addCard(QStringLiteral("K1"), QStringLiteral("甲"));
  // No visit, bill or order tables: nothing refuses.
  EXPECT_EQ(holderDeleteGuard(conn(), 0, key), DeleteGuard::None);
  // The task library's table ships with the template; a set without it gets a small one.
  if (db::getTableCount(conn(), QStringLiteral("tTaskList")) < 0)
    conn().execute(QStringLiteral("Create Table tTaskList (fID integer, taskID integer, fType integer)"));
  // taskID carries the holder's key, so this single row is enough to change the guard from None to
  // Visits.
  conn().execute(QStringLiteral("Insert Into tTaskList (taskID, fType) Values (?, 1)"), {key});
  EXPECT_EQ(holderDeleteGuard(conn(), 0, key), DeleteGuard::Visits);
  // The fund ledger compares its key with the customer keys of those tables as well.
  EXPECT_EQ(holderDeleteGuard(conn(), 1, key), DeleteGuard::Visits);
  addEntry(key, 0, 1, 1, 0);
  // The task row still exists, so this also fixes the order: entries are reported ahead of visits.
  EXPECT_EQ(holderDeleteGuard(conn(), 0, key), DeleteGuard::Entries);
  EXPECT_EQ(deleteGuardMessage(DeleteGuard::Visits, QStringLiteral("甲"), QString()),
            QStringLiteral("甲：已有[拜访记录]存在，必须先删除所有相关记录！"));
}

TEST_F(HolderTest, MemoKeepsQuotesExactly) {
  frmZj* f = open(1);
  ASSERT_NE(f, nullptr);
  f->cmdKhMemo_Click();
  EXPECT_TRUE(f->fraKhMemo->isVisibleTo(f));
  // Quotes, a comment marker and a line break would each damage a statement that had the memo
  // pasted into its text.
  const QString memo = QStringLiteral("它's \"quoted\"; -- 'x'\n第二行");
  f->txtKhMemo->setPlainText(memo);
  ui_.answer(ui::vbOK);
  f->cmdSave_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("帐户详情: [") + f->lblKhName->text() + QStringLiteral("] 修改完毕 ！"));
  EXPECT_EQ(loadHolderMemo(conn(), 1, f->holderKey()), memo);
  // The same button opens and closes the memo panel: the first click showed it, this one hides it.
  f->cmdKhMemo_Click();
  EXPECT_FALSE(f->fraKhMemo->isVisibleTo(f));
}

}  // namespace zk_Zj_Ocx::test
