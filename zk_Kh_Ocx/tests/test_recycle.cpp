// Card deletion and the recycle bin, on both engines and in the window; customer codes,
// the duplicate check, the address file and the statistics page.
#include "KhTest.h"

#include "db/Probes.h"
#include "db/Schema.h"
#include "settings/Settings.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "zk_Kh_Ocx/frmKh.h"
#include "zk_Kh_Ocx/mdlKhBin.h"
#include "zk_Kh_Ocx/mdlKhCardTools.h"
#include "zk_Kh_Ocx/mdlKhMain.h"
#include "zk_Kh_Ocx/tables.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QLineEdit>
#include <QMenu>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

namespace zk_Kh_Ocx::test {
namespace {

// ---------------------------------------------------------------- on both engines

class KhBinEngine : public ::testing::EngineTest {
 protected:
  // GoogleTest's skip only leaves the function it is called in, so a skip raised in the base SetUp
  // comes back here and has to be asked for before the connection is used. tAccountDetail and
  // tTaskList are created by hand next to the declared tables, with just the columns the tests on
  // the card guards fill.
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    for (const db::TableDecl& t : tables()) db::ensureTable(conn(), t);
    conn().execute(QStringLiteral("CREATE TABLE tAccountDetail (fID INTEGER, fCompID INTEGER, fType1 INTEGER)"));
    conn().execute(QStringLiteral("CREATE TABLE tTaskList (fID INTEGER, taskID INTEGER, fType INTEGER)"));
  }
  // The table name is joined into the statement because SQL parameters stand for values, not for
  // identifiers; pass only fixed names here. The doubled quote stores detail as x'y, so a move
  // that builds its SQL from values without quoting them would break on these rows. toprint starts
  // at 1, and tests that need another mark update it afterwards.
  void card(qint64 id, const QString& name, const QString& table = QStringLiteral("cards")) {
    conn().execute("INSERT INTO " + table + " (fID, BoxID, name, compname, toprint, fMoneyA, fKhJbr, detail) VALUES (?, 1, ?, ?, 1, 7.5, '王经办', 'x''y')",
                   {id, name, name + "公司"});
  }
  void photo(qint64 id, const QByteArray& bytes) {
    conn().execute(QStringLiteral("INSERT INTO cards_Photo (fKhID, fKhPhoto, fKhMemo, fSelected) VALUES (?, ?, 'm', 0)"),
                   {id, bytes});
  }
  QString value(const QString& sql, const db::Params& p = {}) { return db::getSqlValue(conn(), sql, p); }
  // Gives the keys as text in ascending key order, so a test can compare the whole content of a
  // table with one list and notice extra rows as well as lost ones.
  QStringList keys(const QString& table) {
    QStringList k;
    for (db::Recordset r = conn().open("SELECT fID FROM " + table + " ORDER BY fID"); !r.EOF_(); r.MoveNext())
      k << r[0].toString();
    return k;
  }
};

TEST_P(KhBinEngine, RestoreKeepsFreeKeysRenumbersTakenOnesAndBringsEveryColumnAndPhotoBack) {
  // A column the program does not know, on cards only.
  conn().execute(QStringLiteral("ALTER TABLE cards ADD COLUMN fLocal VARCHAR(20)"));
  for (auto [id, n] : {std::pair{2, "甲"}, {3, "乙"}, {7, "丙"}, {10, "丁"}}) card(id, QString::fromUtf8(n));
  // Card 3 gets values that differ from what card() writes, so that a column left behind by the
  // move or the restore shows up as a lost value and not as a lucky default.
  conn().execute(QStringLiteral("UPDATE cards SET fLocal = 'own', toprint = 0 WHERE fID = 3"));
  photo(3, "photo-of-3");
  // Card 10 stays in cards on purpose: it is the highest key of both tables, and the new keys
  // expected further down are counted from it.
  for (qint64 k : {2, 3, 7}) moveCardToBin(conn(), k);
  EXPECT_EQ(keys("cards_del"), (QStringList{"2", "3", "7"}));
  EXPECT_EQ(value("SELECT fLocal FROM cards_del WHERE fID = 3"), "own");
  // Other cards took keys 3 and 7 meanwhile (an older account set numbered that way).
  card(7, QStringLiteral("戊"));
  card(3, QStringLiteral("己"));

  // An empty condition takes the whole bin. At this point cards holds 3, 7 and 10 and the bin
  // holds 2, 3 and 7, so 2 goes back under its own key, while 3 and 7 are taken and become 11 and
  // 12, the next keys above 10. That makes three restored, two of them renumbered.
  const RestoreResult r = restoreBinCards(conn(), QString());
  EXPECT_EQ(r.restored, 3);
  EXPECT_EQ(r.renumbered, 2);
  EXPECT_TRUE(keys("cards_del").isEmpty());
  EXPECT_EQ(keys("cards"), (QStringList{"2", "3", "7", "10", "11", "12"}));
  // Free key: its own, marked 89; taken keys in key order above both tables, marked 88.
  EXPECT_EQ(value("SELECT name FROM cards WHERE fID = 2"), "甲");
  EXPECT_EQ(value("SELECT toprint FROM cards WHERE fID = 2"), "89");
  EXPECT_EQ(value("SELECT name FROM cards WHERE fID = 11"), "乙");
  EXPECT_EQ(value("SELECT name FROM cards WHERE fID = 12"), "丙");
  EXPECT_EQ(value("SELECT toprint FROM cards WHERE fID = 12"), "88");
  // The card that took key 3 in the meantime must still be there under its own name; a restore
  // that overwrote it would lose a live card.
  EXPECT_EQ(value("SELECT name FROM cards WHERE fID = 3"), "己");
  // Every column came back, the unknown one too.
  EXPECT_EQ(value("SELECT fLocal FROM cards WHERE fID = 11"), "own");
  EXPECT_EQ(value("SELECT fKhJbr FROM cards WHERE fID = 11"), "王经办");
  EXPECT_EQ(value("SELECT fMoneyA FROM cards WHERE fID = 11").toDouble(), 7.5);
  EXPECT_EQ(value("SELECT detail FROM cards WHERE fID = 11"), "x'y");
  // The photo follows the card to its new key; the card that holds the old key keeps what it showed.
  db::Recordset ph = conn().open(QStringLiteral("SELECT fKhPhoto FROM cards_Photo WHERE fKhID = 11"));
  // Reading the blob needs a current row, so a missing photo has to end the test here. The count
  // at the end shows that the photo was copied to key 11, with the row under key 3 left in place.
  ASSERT_FALSE(ph.EOF_());
  EXPECT_EQ(ph.bytes(QStringLiteral("fKhPhoto")), QByteArray("photo-of-3"));
  EXPECT_EQ(value("SELECT count(*) FROM cards_Photo WHERE fKhID = 3"), "1");
}

TEST_P(KhBinEngine, RestoreOfOneCardAndOfAListedPart) {
  for (int id : {4, 5, 6}) card(id, QStringLiteral("客%1").arg(id));
  for (qint64 k : {4, 5, 6}) moveCardToBin(conn(), k);
  card(5, QStringLiteral("新"));
  // The return value is the key the card ends up with, which is how a caller can find a renumbered
  // card again.
  EXPECT_EQ(restoreBinCard(conn(), 4), 4);
  // Key 5 is taken by the new card. cards holds 4 and 5 and the bin 5 and 6, so the first key
  // above both tables is 7. Counting from cards alone would give 6, which would then clash with
  // the bin card 6 when that one is restored.
  EXPECT_EQ(restoreBinCard(conn(), 5), 7);  // above both tables (6 still in the bin)
  EXPECT_EQ(keys("cards_del"), QStringList{"6"});
  // A listed part: only the matching bin cards.
  card(8, QStringLiteral("八"));
  moveCardToBin(conn(), 8);
  // The condition is a bare expression without WHERE, and its values travel as parameters in the
  // order of the question marks.
  const RestoreResult r = restoreBinCards(conn(), QStringLiteral("name = ?"), {QStringLiteral("八")});
  EXPECT_EQ(r.restored, 1);
  EXPECT_EQ(keys("cards_del"), QStringList{"6"});
}

TEST_P(KhBinEngine, GuardsKeepCardsFromDeletionAndPurge) {
  for (int id : {20, 21, 22, 23, 24}) card(id, QStringLiteral("卡%1").arg(id));
  // Each kind of entry comes in a pair, one that holds the card and one that does not: fType1 0
  // holds card 20 where 1 leaves 22 free, and fType 1 holds card 21 where 0 leaves 23 free. A
  // guard that looked at the card key alone would return nonzero for 22 and 23.
  conn().execute(QStringLiteral("INSERT INTO tAccountDetail (fID, fCompID, fType1) VALUES (1, 20, 0), (2, 22, 1)"));
  conn().execute(QStringLiteral("INSERT INTO tTaskList (fID, taskID, fType) VALUES (1, 21, 1), (2, 23, 0)"));
  // Customer entries and visits keep a card; fund-account entries and other tasks do not;
  // the inventory tables are missing and keep nothing.
  EXPECT_EQ(cardGuard(conn(), 20), 1);
  EXPECT_EQ(cardGuard(conn(), 21), 2);
  EXPECT_EQ(cardGuard(conn(), 22), 0);
  EXPECT_EQ(cardGuard(conn(), 23), 0);
  EXPECT_EQ(cardGuardText(1), "：已有[往来帐目]存在，必须先删除所有相关帐目！");
  EXPECT_EQ(cardGuardText(4), "：已有[合同订单记录]存在，必须先删除所有相关记录！");

  // Mass moves do not look at the guards; the purge does.
  moveCardsToBin(conn(), QString());
  for (qint64 k : {20, 21, 22, 23}) photo(k, "p");
  photo(99, "orphan");
  // The condition covers 20 to 23. The guards hold 20 and 21, which count as kept, and 22 and 23
  // are purged. Card 24 is outside the condition, so it stays in the bin and appears in neither
  // number.
  const PurgeResult r = purgeBin(conn(), QStringLiteral("fID <> ?"), {24});
  EXPECT_EQ(r.purged, 2);
  EXPECT_EQ(r.kept, 2);
  EXPECT_EQ(keys("cards_del"), (QStringList{"20", "21", "24"}));
  QStringList photos;
  for (db::Recordset p = conn().open(QStringLiteral("SELECT fKhID FROM cards_Photo ORDER BY fKhID")); !p.EOF_(); p.MoveNext())
    photos << p[0].toString();
  // The photos of the purged cards 22 and 23 go with them, and so does photo 99, which belongs to
  // no card in either table. Guarded cards keep theirs, since they can still be restored.
  EXPECT_EQ(photos, (QStringList{"20", "21"}));
}

TEST_P(KhBinEngine, MoveIntoTheBinIsAllOrNothing) {
  for (int id : {30, 31, 32}) card(id, QStringLiteral("卡%1").arg(id));
  // An older copy under key 31 already lies in the bin, so the mass move collides on that key.
  // Cards 30 and 32 have no such conflict, and the checks after the throw show that they were not
  // moved on their own either.
  card(31, QStringLiteral("旧"), QStringLiteral("cards_del"));
  EXPECT_THROW(moveCardsToBin(conn(), QString()), db::Error);
  EXPECT_EQ(keys("cards"), (QStringList{"30", "31", "32"}));
  EXPECT_EQ(keys("cards_del"), QStringList{"31"});
  // One card replaces its older copy.
  moveCardToBin(conn(), 31);
  EXPECT_EQ(value("SELECT name FROM cards_del WHERE fID = 31"), "卡31");
  EXPECT_EQ(keys("cards"), (QStringList{"30", "32"}));
  // The card-box manager's move takes a column only cards has along too.
  conn().execute(QStringLiteral("ALTER TABLE cards ADD COLUMN fLocal2 VARCHAR(10)"));
  conn().execute(QStringLiteral("UPDATE cards SET fLocal2 = 'k' WHERE fID = 30"));
  // This function expects the complete clause with its leading " Where", whereas moveCardsToBin
  // takes the bare condition; the two forms are not interchangeable. It reports success by its
  // return value.
  EXPECT_TRUE(moveToRecycle(conn(), QStringLiteral(" Where fID=30")));
  EXPECT_EQ(value("SELECT fLocal2 FROM cards_del WHERE fID = 30"), "k");
}

// The next code comes from the highest code of eight characters: its trailing digits are counted
// up at the same width, and the step is repeated while the result is already in use.
TEST_P(KhBinEngine, NextCustomerCodeIsNeverOneInUse) {
  EXPECT_EQ(nextFreeCustomerCode(conn()), "00000001");
  struct Case {
    QStringList codes;
    QString next;
  };
  // In the first case KH000123 is the highest of the eight-character codes, ahead of KA999999, and
  // gives KH000124. In the second, KH999999 wraps to KH000000, which is taken, so the next step
  // gives KH000001. In the third there are no digits to count, so the search starts at 00000001
  // and passes two taken codes.
  const Case cases[] = {
      {{"KH000123", "KA999999", "K12345", "KH00012345"}, "KH000124"},  // other lengths do not count
      {{"KH999999", "KH000000"}, "KH000001"},                           // the wrapped code is taken
      {{"KHKHKHKH", "00000001", "00000002"}, "00000003"},               // no digits: from 00000001 on
  };
  qint64 id = 100;
  for (const Case& c : cases) {
    conn().execute(QStringLiteral("DELETE FROM cards"));
    for (const QString& code : c.codes)
      conn().execute(QStringLiteral("INSERT INTO cards (fID, CompCode) VALUES (?, ?)"), {++id, code});
    EXPECT_EQ(nextFreeCustomerCode(conn()), c.next) << c.codes.join(u',').toStdString();
  }
  // getNextCode works on the text alone and does not look at the database. The digits wrap without
  // carrying into the letters, so A9 becomes A0 and not B0. With no digits at the end the whole
  // text is replaced by a 1 padded to the same length, hence 01 for AB.
  EXPECT_EQ(getNextCode(QStringLiteral("A9")), "A0");
  EXPECT_EQ(getNextCode(QStringLiteral("AB")), "01");
}

TEST_P(KhBinEngine, DuplicateCheckAndAddressFile) {
  card(1, QStringLiteral("O'Neil"));
  // The address field holds outer blanks, capitals, and two addresses separated by a comma and a
  // blank, so one card exercises trimming, lower case and splitting together.
  conn().execute(QStringLiteral("UPDATE cards SET E_mail = ' A@X.COM, b@y.cn ' WHERE fID = 1"));
  card(2, QStringLiteral("张三"));
  conn().execute(QStringLiteral("UPDATE cards SET E_mail = 'a@x.com', toprint = 0 WHERE fID = 2"));
  // The company decides: name and company together give 150, the company alone 154. A matching
  // name with another company or with none gives 0, because people of the same name are common.
  // The results match the two warnings that checkSameCard shows in the window tests.
  EXPECT_EQ(findSameCard(conn(), QStringLiteral("O'Neil"), QStringLiteral("O'Neil公司")), 150);
  EXPECT_EQ(findSameCard(conn(), QStringLiteral("李四"), QStringLiteral("O'Neil公司")), 154);
  EXPECT_EQ(findSameCard(conn(), QStringLiteral("O'Neil"), QStringLiteral("别家")), 0);
  EXPECT_EQ(findSameCard(conn(), QStringLiteral("O'Neil"), QString()), 0);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("mail.txt"));
  ASSERT_TRUE(writeMailAddressFile(conn(), path, QString(), {}));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("a@x.com\r\nb@y.cn\r\na@x.com\r\n"));
  f.close();
  // Nothing to write: the file stays as it was.
  EXPECT_FALSE(writeMailAddressFile(conn(), path, QStringLiteral("toprint = ?"), {5}));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The size is 9 + 8 + 9 bytes for the three lines written before, line ends included. Had the
  // file been opened for writing before the rows were looked up, it would now be empty.
  EXPECT_EQ(f.readAll().size(), 26);
}

ZK_ON_BOTH_ENGINES(KhBinEngine);

// ---------------------------------------------------------------- in the window

class KhBinWindow : public KhTest {
 protected:
  void card(int id, const QString& name, const QString& comp, const QString& table = QStringLiteral("cards")) {
    conn().execute("INSERT INTO " + table + " (fID, BoxID, name, compname, toprint, province, fKhOther1) VALUES (?, 1, ?, ?, 1, '广东', 'v')",
                   {id, name, comp});
  }
  // The view state is set before the box, and the cards, which carry BoxID 1, are listed under -1
  // as well. The caller gets a window that is still open and ends its test with unload().
  std::unique_ptr<frmKh> open(int state = 0) {
    auto f = std::make_unique<frmKh>();
    f->setCardState(state);
    f->setBoxID(-1);
    return f;
  }
};

TEST_F(KhBinWindow, DeletionRefusesCardsWithAccountsAndMovesOthersWhole) {
  card(5, QStringLiteral("李四"), QStringLiteral("甲公司"));
  card(6, QStringLiteral("张三"), QStringLiteral("乙公司"));
  conn().execute(QStringLiteral("INSERT INTO tAccountDetail (fCompID, fType1) VALUES (5, 0)"));
  auto f = open();
  // Action 3 switches the window to delete mode, in which cmdSave_Click deletes the current card
  // instead of storing it. The name is checked first because the deletion works on whichever card
  // is current.
  f->cmdAction_Click(3);
  ASSERT_EQ(f->txtName2->text(), "李四");
  // Answers are queued before the call that shows the message, since the call does not return
  // until it has its answer. The refusal needs just an OK; the confirmation of the second deletion
  // below needs a Yes.
  ui_.answer(ui::vbOK);
  f->cmdSave_Click();
  EXPECT_EQ(ui_.shownTexts().last(), "甲公司：已有[往来帐目]存在，必须先删除所有相关帐目！");
  EXPECT_EQ(count("select count(*) from cards"), 2);
  EXPECT_EQ(count("select count(*) from cards_del"), 0);

  // The next card goes; the list shows the one left.
  f->Grid1->selectRow(1);
  ASSERT_EQ(f->txtName2->text(), "张三");
  ui_.answer(ui::vbYes);
  f->cmdSave_Click();
  EXPECT_EQ(ui_.shownTexts().last(), "[张三] ：是否卡片删除?");
  EXPECT_EQ(count("select count(*) from cards"), 1);
  EXPECT_EQ(value("select fKhOther1 from cards_del where fID = 6"), "v");
  // The deleted card was the last row, so the window has to fall back to the one before it.
  // listPosition counts from 1.
  EXPECT_EQ(f->selectQty, 1);
  EXPECT_EQ(f->txtName2->text(), "李四");
  EXPECT_EQ(f->listPosition(), 1);
  f->unload();
}

TEST_F(KhBinWindow, BinViewRestoresAndEmpties) {
  for (int i = 1; i <= 12; ++i) {
    card(i, QStringLiteral("客户%1").arg(i), QStringLiteral("公司%1").arg(i), QStringLiteral("cards_del"));
    conn().execute(QStringLiteral("INSERT INTO cards_Photo (fKhID, fKhMemo, fSelected) VALUES (?, 'p', 0)"), {i});
  }
  // Key 3 now exists both in the bin and among the cards. This matters for the photos when the bin
  // is emptied.
  card(3, QStringLiteral("现有"), QStringLiteral("现有公司"));
  auto f = open(9);
  EXPECT_TRUE(f->recycleView);
  EXPECT_EQ(f->totleQty, 12);
  EXPECT_FALSE(f->cmdAction[1]->isEnabled());
  EXPECT_EQ(f->statusText(6), "状态: 回收站");
  f->resize(1000, 680);
  EXPECT_TRUE(testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/frmKh_bin.png")));

  // Restore the current card (key 1 free), then empty the rest.
  ui_.answer(ui::vbOK);
  // Action 3 restores the current card, and 0 empties the bin after a question that gives the
  // number of cards listed. Cancelling returns false and leaves the eleven cards alone;
  // mnuBox1_Click(0) then reaches the same step through the menu.
  EXPECT_TRUE(f->recycleBinAction(3));
  EXPECT_EQ(ui_.shownTexts().last(), "[客户1] ：确定还原卡片?");
  EXPECT_EQ(value("select name from cards where fID = 1"), "客户1");
  EXPECT_EQ(f->selectQty, 11);
  ui_.answer(ui::vbCancel);
  EXPECT_FALSE(f->recycleBinAction(0));
  EXPECT_EQ(ui_.shownTexts().last(), "清空回收站 (11张) ?");
  EXPECT_EQ(count("select count(*) from cards_del"), 11);
  ui_.answer(ui::vbOK);
  f->mnuBox1_Click(0);
  EXPECT_EQ(count("select count(*) from cards_del"), 0);
  // Twelve photos less the ten whose key has no live card. Key 1 was restored, and key 3 belongs
  // to a card in cards even though the bin card of that number was purged. Deleting photos by the
  // purged keys alone would take the photo of that live card.
  EXPECT_EQ(count("select count(*) from cards_Photo"), 2);  // cards 1 and 3 keep theirs
  EXPECT_EQ(f->totleQty, 0);
  EXPECT_FALSE(f->recycleBinAction(0));  // an empty bin asks nothing
  f->optBox_Click(0);
  EXPECT_FALSE(f->recycleView);
  EXPECT_EQ(f->totleQty, 2);
  f->unload();
}

// No live card shares a key with the bin here, so the photos go down to zero, in contrast to the
// test before, where two had to stay.
TEST_F(KhBinWindow, EmptyingABinOfTwelveAsksWithTheCount) {
  for (int i = 1; i <= 12; ++i) {
    card(i, QStringLiteral("客户%1").arg(i), QString(), QStringLiteral("cards_del"));
    conn().execute(QStringLiteral("INSERT INTO cards_Photo (fKhID, fKhMemo, fSelected) VALUES (?, 'p', 0)"), {i});
  }
  auto f = open(9);
  ui_.answer(ui::vbOK);
  f->mnuBox1_Click(0);
  EXPECT_EQ(ui_.shownTexts().last(), "清空回收站 (12张) ?");
  EXPECT_EQ(count("select count(*) from cards_del"), 0);
  EXPECT_EQ(count("select count(*) from cards_Photo"), 0);
  f->unload();
}

TEST_F(KhBinWindow, CardBoxMenuMovesTheSelectedCardsAndBinRestoresThem) {
  card(1, QStringLiteral("甲"), QStringLiteral("甲公司"));
  card(2, QStringLiteral("乙"), QStringLiteral("乙公司"));
  // Only card 1 stays selected (toprint 1), so the menu must move one card and leave card 2.
  conn().execute(QStringLiteral("UPDATE cards SET toprint = 0 WHERE fID = 2"));
  auto f = open();
  // The menu shows two messages in a row, and the answers are used in the order they are queued:
  // OK for the first, Yes for the question with the count.
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbYes);
  f->mnuBox0DelAll_Click();
  EXPECT_EQ(ui_.shownTexts().last(), "确定:删除选入卡片 1张 ?");
  EXPECT_EQ(count("select count(*) from cards"), 1);
  EXPECT_EQ(count("select count(*) from cards_del where fID = 1"), 1);
  f->setCardState(9);
  EXPECT_EQ(f->selectQty, 1);
  // A new card takes key 1 while the old one is in the bin. cards then holds 1 and 2, so the
  // restored card comes back under 3.
  card(1, QStringLiteral("新甲"), QString());
  ui_.answer(ui::vbOK);
  EXPECT_TRUE(f->recycleBinAction(1));
  EXPECT_EQ(ui_.shownTexts().last(), "还原选入卡片 (1张) ?");
  EXPECT_EQ(value("select name from cards where fID = 3"), "甲");
  EXPECT_EQ(count("select count(*) from cards_del"), 0);
  f->unload();
}

TEST_F(KhBinWindow, StripSwitchesViewsForTheOwnerOnlyAndAFailedPurgeSaysSo) {
  card(1, QStringLiteral("甲"), QStringLiteral("甲公司"), QStringLiteral("cards_del"));
  card(2, QStringLiteral("乙"), QStringLiteral("乙公司"));
  card(3, QStringLiteral("丙"), QStringLiteral("丙公司"));
  auto f = open();
  // For a user other than the owner the click on the strip does nothing: the view stays on the
  // cards and the menu does not open.
  kh().UserName = QStringLiteral("职员");
  f->imgBox_MouseDown(1);
  EXPECT_FALSE(f->recycleView);
  EXPECT_FALSE(f->mnuBox0->isVisible());
  kh().UserName = kOwner;
  f->imgBox_MouseDown(1);
  EXPECT_TRUE(f->recycleView);
  EXPECT_EQ(f->totleQty, 1);
  EXPECT_TRUE(f->mnuBox1Clear->isEnabled());
  EXPECT_TRUE(f->mnuBox1Back->isEnabled());

  // A purge the database refuses is reported and answers False; the bin keeps its card.
  f->listWhere = QStringLiteral("nosuchcolumn = 1");
  for (int i = 0; i < 3; ++i) ui_.answer(ui::vbOK);
  EXPECT_FALSE(f->recycleBinAction(2));
  const QStringList shown = ui_.shownTexts();
  ASSERT_GE(shown.size(), 2);
  EXPECT_TRUE(shown[shown.size() - 2].startsWith("数据存盘出错: "));  // then the list says its condition failed
  EXPECT_EQ(count("select count(*) from cards_del"), 1);
  // A valid condition has to be back before the view changes, because the list is read again with
  // listWhere.
  f->listWhere = QStringLiteral("toprint=1");
  f->imgBox_MouseDown(0);
  EXPECT_FALSE(f->recycleView);
  EXPECT_EQ(f->totleQty, 2);

  // A double click drops the card from the stored selection; a row height holds for all rows.
  emit f->Grid1->doubleClicked(f->listModel()->index(0, 0));
  EXPECT_EQ(count("select count(*) from cards where toprint = 0"), 1);
  // Row 1 is resized and row 0 is measured, which shows that the height is carried over to the
  // other rows.
  f->Grid1->verticalHeader()->resizeSection(1, 40);
  EXPECT_EQ(f->Grid1->rowHeight(0), 40);
  f->unload();
}

// A double click drops the card from the stored selection, a change stored with the card:
// a clerk needs the cards' change right for it (116 the card right, 118 its change).
TEST_F(KhBinWindow, ADoubleClickDropsTheCardOnlyWithTheCardsChangeRight) {
  card(1, QStringLiteral("甲"), QStringLiteral("甲公司"));
  struct Case {
    const char* who;
    QString user;
    std::vector<int> refused;  // positions holding "0"
    QString shown;
    int dropped;
  };
  const Case cases[] = {
      {"a clerk with the card right only", QStringLiteral("职员"), {117, 118, 119}, "您无权进行:客户卡片管理-修改 !", 0},
      {"a clerk with its change right", QStringLiteral("职员"), {117, 119}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    conn().execute("UPDATE cards SET toprint = 1");
    kh().UserName = c.user;
    kh().myPower = QString(350, u'1');
    // Positions in myPower count from 1 and the string from 0, so right 118 is the character at
    // index 117. With the rest of the 350 rights granted, the outcome depends on the listed
    // positions alone.
    for (int p : c.refused) kh().myPower[p - 1] = u'0';
    auto f = open();
    // Texts shown by earlier cases stay in the list, so the comparison starts at the number shown
    // before the double click. In the permitted case nothing at all may be shown.
    const size_t before = ui_.shown().size();
    if (!c.shown.isEmpty()) ui_.answer(ui::vbOK);
    emit f->Grid1->doubleClicked(f->listModel()->index(0, 0));
    EXPECT_EQ(ui_.shownTexts().mid(qsizetype(before)), c.shown.isEmpty() ? QStringList{} : QStringList{c.shown});
    EXPECT_EQ(count("select count(*) from cards where toprint = 0"), c.dropped);
    f->unload();
  }
}

TEST_F(KhBinWindow, EditModesAskedForInTheBinViewWorkOnTheCards) {
  card(1, QStringLiteral("甲"), QStringLiteral("甲公司"), QStringLiteral("cards_del"));
  card(2, QStringLiteral("乙"), QStringLiteral("乙公司"));
  auto f = open(9);
  ASSERT_TRUE(f->recycleView);
  // The opener asks for delete mode: the window goes back to the cards first, so the
  // bin card is neither deleted nor replaced.
  f->setCardState(3);
  EXPECT_FALSE(f->recycleView);
  ASSERT_EQ(f->txtName2->text(), "乙");
  ui_.answer(ui::vbYes);
  f->cmdSave_Click();
  EXPECT_EQ(count("select count(*) from cards"), 0);
  // The bin now holds the old card 1 and the card 2 just deleted. Had the window stayed in the bin
  // view, the save would have worked on card 1.
  EXPECT_EQ(count("select count(*) from cards_del"), 2);
  EXPECT_EQ(value("select name from cards_del where fID = 1"), "甲");
  f->cmdCancel_Click();
  f->setCardState(9);
  // New-card mode, asked for from the bin view, leaves that view in the same way as delete mode
  // does.
  f->setCardState(1);
  EXPECT_FALSE(f->recycleView);
  EXPECT_EQ(f->cardState(), 1);
  f->cmdCancel_Click();
  f->unload();
}

TEST_F(KhBinWindow, HandlerListFallsBackToTheOperators) {
  // The setting asks for the personnel file while its table does not exist. The list must then be
  // filled with the operators, the owner among them; findText returns -1 for a name that is
  // absent.
  conn().execute(QStringLiteral("DROP TABLE IF EXISTS tRsBasic"));
  settings::SaveSetting(QStringLiteral("Belmoth"), QStringLiteral("zk2000"), QStringLiteral("JbrFrom"), QStringLiteral("1"));
  auto f = open();
  EXPECT_GE(f->cboJbr->findText(kOwner), 0);
  f->unload();
}

TEST_F(KhBinWindow, HandlerListTakesThePersonnelFileOnlyWhenChosen) {
  // Code order 001 to 003, pinyin order 李, 王, 张; the template may bring the table.
  conn().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS tRsBasic (fCode VARCHAR(10), fName VARCHAR(10))"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName) VALUES ('001', '张伟'), ('002', '王芳'), ('003', '李娜')"));
  const QStringList staff = {QStringLiteral("李娜"), QStringLiteral("王芳"), QStringLiteral("张伟")};
  // Only the value 1 selects the personnel file; 0 and the unlisted value 2 both lead to the
  // operators. The setting is stored before the window is created, as the list is filled while it
  // opens.
  for (const char* jbrFrom : {"1", "0", "2"}) {
    SCOPED_TRACE(jbrFrom);
    settings::SaveSetting(QStringLiteral("Belmoth"), QStringLiteral("zk2000"), QStringLiteral("JbrFrom"), QString::fromUtf8(jbrFrom));
    auto f = open();
    QStringList items;
    for (int i = 0; i < f->cboJbr->count(); ++i) items << f->cboJbr->itemText(i);
    if (*jbrFrom == '1') {
      EXPECT_EQ(items, staff);
    } else {
      EXPECT_TRUE(items.contains(kOwner));
      EXPECT_FALSE(items.contains(staff[0]));
    }
    f->unload();
  }
}

TEST_F(KhBinWindow, DuplicateWarningAndStatistics) {
  card(1, QStringLiteral("张三"), QStringLiteral("甲公司"));
  card(2, QStringLiteral("李四"), QStringLiteral("乙公司"));
  conn().execute(QStringLiteral("UPDATE cards SET province = '北京' WHERE fID = 2"));
  card(3, QStringLiteral("王五"), QStringLiteral("丙公司"));
  auto f = open();
  f->cmdAction_Click(1);
  ui_.answer(ui::vbOK);
  f->checkSameCard(QStringLiteral("张三"), QStringLiteral("甲公司"));
  EXPECT_EQ(ui_.shownTexts().last(), "系统套帐中已有相同[姓名]与[单位]者.");
  ui_.answer(ui::vbOK);
  f->checkSameCard(QStringLiteral("新人"), QStringLiteral("甲公司"));
  EXPECT_EQ(ui_.shownTexts().last(), "系统套帐中已有相同[单位]者.");
  const auto shown = ui_.shownTexts().size();
  // The same name without a company raises no warning, so no answer is queued and the number of
  // texts must not change.
  f->checkSameCard(QStringLiteral("张三"), QString());
  EXPECT_EQ(ui_.shownTexts().size(), shown);
  f->cmdCancel_Click();

  // The statistics page: the first statistic runs when the window opens.
  ASSERT_GT(f->cboCompile->count(), 0);
  EXPECT_EQ(f->cboCompile->itemText(0), "按省份统计");
  EXPECT_EQ(f->Grid2->horizontalHeaderItem(0)->text(), "省份");
  ASSERT_EQ(f->Grid2->rowCount(), 2);
  EXPECT_EQ(f->Grid2->item(0, 0)->text(), "广东");
  EXPECT_EQ(f->Grid2->item(0, 1)->text(), "2");
  // A statement the database refuses: no rows, and the user is told.
  conn().execute(QStringLiteral("UPDATE cardCompile SET SQL = 'select nothing from nowhere' WHERE ItemID = 2"));
  ui_.answer(ui::vbOK);
  f->cboCompile->setCurrentIndex(1);
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
  // has to emit it for the statistic to run.
  emit f->cboCompile->activated(1);
  EXPECT_EQ(f->Grid2->rowCount(), 0);
  EXPECT_TRUE(ui_.shownTexts().last().startsWith("统计无法执行: "));
  f->cboCompile->setCurrentIndex(0);
  emit f->cboCompile->activated(0);
  f->SSTab1->setCurrentIndex(2);
  f->resize(1000, 680);
  EXPECT_TRUE(testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/frmKh_stat.png")));
  f->unload();
}

TEST_F(KhBinWindow, StatisticsOfEqualCountsListInPinyinOrder) {
  // The three provinces are entered in the reverse of the expected order and each counts one card,
  // so neither the count nor the order of entry can produce the expected list. Pinyin gives bei,
  // jiang, shang.
  const QString provs[] = {QStringLiteral("上海市"), QStringLiteral("江苏省"), QStringLiteral("北京市")};
  for (int i = 0; i < 3; ++i) {
    card(i + 1, QStringLiteral("客户%1").arg(i), QString());
    conn().execute(QStringLiteral("UPDATE cards SET province = ? WHERE fID = ?"), {provs[i], i + 1});
  }
  auto f = open();
  ASSERT_EQ(f->Grid2->rowCount(), 3);
  EXPECT_EQ(f->Grid2->item(0, 0)->text(), "北京市");
  EXPECT_EQ(f->Grid2->item(1, 0)->text(), "江苏省");
  EXPECT_EQ(f->Grid2->item(2, 0)->text(), "上海市");
  f->unload();
}

TEST_F(KhBinWindow, NewCardWithVisitPlanAndFontSize) {
  auto f = open();
  f->cmdAction_Click(1);
  f->txtName2->setText(QStringLiteral("赵六"));
  f->txtComp2->setText(QStringLiteral("丁公司"));
  // The quote in the text must reach both the card and the visit made from it unharmed.
  f->txtDetail2->setPlainText(QStringLiteral("初次'拜访"));
  f->chkKhPlan->setChecked(true);
  ui_.answer(ui::vbYes);
  f->cmdSave_Click();
  const QString key = value("select fID from cards where name = '赵六'");
  ASSERT_FALSE(key.isEmpty());
  EXPECT_EQ(value("select TaskTitle from tTaskList where fType = 1 and TaskID = ?", {key.toInt()}), "拜访：丁公司");
  EXPECT_EQ(value("select fContent from tTaskList where TaskID = ?", {key.toInt()}), "初次'拜访");
  f->cmdCancel_Click();
  // The details page counts the visits again when it is shown.
  ASSERT_EQ(f->txtName2->text(), "赵六");
  // The second visit is written directly to the table, without the window knowing. Showing the
  // details page must count again and give 2: the visit planned with the new card and this one.
  conn().execute("INSERT INTO tTaskList (TaskID, fType, tDone) VALUES (?, 1, 0)", {key.toInt()});
  f->SSTab2->setCurrentIndex(2);
  EXPECT_EQ(f->txtTime2->text(), "2");
  EXPECT_EQ(f->cardFontSize, 9);
  // The menu switches between the two sizes 9 and 12, so a second click returns to the first; the
  // new size must also reach the boxes themselves.
  f->mnuFont_Click();
  EXPECT_EQ(f->cardFontSize, 12);
  EXPECT_EQ(f->txtName2->font().pointSize(), 12);
  f->mnuFont_Click();
  EXPECT_EQ(f->cardFontSize, 9);
  f->unload();
}

}  // namespace
}  // namespace zk_Kh_Ocx::test
