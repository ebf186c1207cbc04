// Card boxes: the default box, the password gate, numbering, renumbering and deleting;
// and the code and city lookups of the card fields.
#include "KhTest.h"

#include "testing/Screenshot.h"
#include "zk_Kh_Ocx/frmCardBox.h"
#include "zk_Kh_Ocx/frmKh.h"
#include "zk_Kh_Ocx/mdlKhMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace zk_Kh_Ocx::test {
namespace {

// Boxes and cards are written straight to the tables by SQL and the form is loaded afterwards, so
// a test adds its rows before ensureLoaded(). Handlers are called directly, and their results are
// read from the widgets, the tables and the messages that ui_ recorded.
class KhCardBox : public KhTest {
 protected:
  // Each test's own boxes, in place of the one a new set ships.
  KhCardBox() { conn().execute("DELETE FROM cardBox"); }
  // An empty code stores CardSet 0. Any other code stores CardSet 1 and goes in exactly as given,
  // so the caller decides between a hash and plain text.
  void box(int id, const QString& name, const QString& code = {}) {
    conn().execute("INSERT INTO cardBox (BoxID, CardName, CardSet, CardCode, CardSelected) VALUES (?, ?, ?, ?, 0)",
                   {id, name, code.isEmpty() ? 0 : 1, code});
  }
  // The IDs run on across calls and tables: two cards, then one card, then one in cards_del get 1
  // and 2, 3, and 4. The table name is joined into the SQL because a placeholder cannot stand for
  // one.
  void cards(const QString& table, int boxID, int n) {
    for (int i = 0; i < n; ++i)
      conn().execute("INSERT INTO " + table + " (fID, BoxID, name) VALUES (?, ?, 'x')", {nextID_++, boxID});
  }
  // List rows begin with a padded number, as in "  1  CardBox No.1". After trimming, the blank
  // behind the number keeps box 1 from matching box 10.
  static void select(frmCardBox& f, int id) {
    for (int i = 0; i < f.List1->count(); ++i)
      if (f.List1->item(i)->text().trimmed().startsWith(QString::number(id) + " ")) {
        f.List1->setCurrentRow(i);
        // setCurrentRow() emits no click signal, so the click handler is run by hand.
        f.List1_Click();
        return;
      }
    // This failure does not stop the test, which goes on with whatever row was current.
    ADD_FAILURE() << "no box " << id;
  }
  // Only the name changes; the rights in myPower stay as they were.
  void asUser() { kh().UserName = "张三"; }
  int nextID_ = 1;
};

TEST_F(KhCardBox, EmptyTableGetsTheDefaultBox) {
  frmCardBox f;
  f.ensureLoaded();
  // Fatal, because item(0) is dereferenced next.
  ASSERT_EQ(f.List1->count(), 1);
  EXPECT_EQ(f.List1->item(0)->text(), "  1  CardBox No.1");
  EXPECT_EQ(f.selectedBox(), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM cardBox WHERE BoxID = 1 AND CardName = 'CardBox No.1'"), 1);
  EXPECT_EQ(f.windowTitle(), "卡片盒管理");
  EXPECT_TRUE(testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/frmCardBox.png")));
}

TEST_F(KhCardBox, PasswordGateStopsOthersButNeverTheOwner) {
  box(1, "公共");
  box(2, "机密", boxPasswordHash("Abc"));
  asUser();
  frmCardBox f;
  f.ensureLoaded();
  select(f, 2);
  EXPECT_TRUE(f.chkCardSet0->isChecked());
  f.cmdChg_Click();
  EXPECT_FALSE(f.cmdOpen->isEnabled());
  EXPECT_TRUE(f.txtCardCode->isEnabled());
  // Differs from "Abc" by a letter, not just by case, so it has to be refused.
  f.txtCardCode->setText("abd");
  int key = 13;
  // The answer is queued first because the message appears inside the call that follows.
  ui_.answer(ui::vbOK);
  f.txtCardCode_KeyPress(key);
  EXPECT_EQ(ui_.shownTexts(), QStringList{"未能通过[卡片盒]密码校验,无权进入!"});
  EXPECT_TRUE(f.cmdOpen->isEnabled());
  // The form is never shown, so isVisible() would be false in any case. isVisibleTo() tells
  // whether the frame would appear along with its form.
  EXPECT_FALSE(f.Frame1->isVisibleTo(&f));

  // Any mix of letter case opens it.
  f.cmdChg_Click();
  f.txtCardCode->setText("aBC");
  // Set again so that the second key press does not depend on what the first call left in the
  // variable.
  key = 13;
  f.txtCardCode_KeyPress(key);
  EXPECT_TRUE(f.Frame1->isVisibleTo(&f));
  f.cmdCancel_Click();

  kh().UserName = kOwner;
  frmCardBox owner;
  owner.ensureLoaded();
  select(owner, 2);
  owner.cmdChg_Click();
  EXPECT_TRUE(owner.Frame1->isVisibleTo(&owner));
  // The one message is the refusal above; the owner went straight to the edit frame without a
  // password.
  EXPECT_EQ(ui_.shown().size(), 1u);
}

TEST_F(KhCardBox, PlainPasswordOfAnOlderSetIsAcceptedAndStoredProtected) {
  box(1, "旧盒", "Old");
  asUser();
  frmCardBox f;
  f.ensureLoaded();
  // No row is selected first: the test relies on loading to make the only box current.
  f.cmdChg_Click();
  f.txtCardCode->setText("OLD");
  int key = 13;
  f.txtCardCode_KeyPress(key);
  EXPECT_TRUE(f.Frame1->isVisibleTo(&f));
  // Typing the right password once is enough to replace the stored plain text. The new value still
  // matches in another letter case.
  const QString stored = value("SELECT CardCode FROM cardBox WHERE BoxID = 1");
  EXPECT_NE(stored, "Old");
  EXPECT_TRUE(boxPasswordMatches(stored, "old"));
}

TEST_F(KhCardBox, NumbersMustBePositiveAndFree) {
  box(1, "一");
  box(3, "三");
  frmCardBox f;
  f.ensureLoaded();
  f.cmdNew_Click();
  // With boxes 1 and 3 the proposal is 4, one past the greatest; the gap at 2 is not filled.
  EXPECT_EQ(f.txtCardID->text(), "4");
  EXPECT_TRUE(testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/frmCardBox_edit.png")));
  struct Row { QString number; QString message; };
  // "3.5" must get the first message. Were it cut down to 3, it would be reported as a duplicate
  // of box 3 instead.
  const Row rows[] = {{"0", "请输入卡片盒编号(>0)."},
                      {"", "请输入卡片盒编号(>0)."},
                      {"3.5", "请输入卡片盒编号(>0)."},
                      {"3", "卡片盒编号[3]已有存在,请查证!"}};
  for (const Row& r : rows) {
    f.txtCardID->setText(r.number);
    ui_.answer(ui::vbOK);
    f.cmdOk_Click();
    EXPECT_EQ(ui_.shown().back().text, r.message) << r.number.toStdString();
  }
  // A refusal leaves the edit open, so a valid number can be typed and confirmed without starting
  // again.
  f.txtCardID->setText("4");
  f.txtCardName->setText("四");
  f.cmdOk_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM cardBox WHERE BoxID = 4 AND CardName = '四' AND CardSet = 0"), 1);
  f.cmdNew_Click();
  EXPECT_EQ(f.txtCardID->text(), "5");
  f.cmdCancel_Click();
  // Its own number is no duplicate.
  select(f, 3);
  f.cmdChg_Click();
  f.cmdOk_Click();
  // Still the four refusals from the loop: saving box 3 under its own number added no message.
  EXPECT_EQ(ui_.shown().size(), 4u);
  EXPECT_TRUE(f.boxesChanged());
}

TEST_F(KhCardBox, RenumberingMovesTheBoxCardsInTheBinToo) {
  box(1, "一");
  box(3, "三", boxPasswordHash("pw"));
  cards("cards", 3, 2);
  cards("cards", 1, 1);
  // A card already in the bin must follow its box to the new number as well.
  cards("cards_del", 3, 1);
  frmCardBox f;
  f.ensureLoaded();
  select(f, 3);
  f.cmdChg_Click();
  f.txtCardID->setText("7");
  f.txtCardName->setText("七");
  f.cmdOk_Click();
  EXPECT_TRUE(ui_.shown().empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM cards WHERE BoxID = 7"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM cards_del WHERE BoxID = 7"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM cards WHERE BoxID = 3"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM cardBox WHERE BoxID = 3"), 0);
  // No new password typed: the box keeps its own.
  EXPECT_TRUE(boxPasswordMatches(value("SELECT CardCode FROM cardBox WHERE BoxID = 7"), "PW"));
  // After the list is refilled, the current row is the renumbered box.
  EXPECT_EQ(f.List1->currentItem()->text(), "  7  七");
}

TEST_F(KhCardBox, DeletingMovesTheCardsToTheBinAndTheLastBoxStays) {
  box(1, "一");
  box(2, "二");
  cards("cards", 2, 3);
  // One photo belongs to card 1, which is in box 2, and the other to 99, which no card has. The
  // count below shows that one row goes, not which.
  conn().execute("INSERT INTO cards_Photo (fKhID, fSelected) VALUES (1, 0), (99, 0)");
  frmCardBox f;
  f.ensureLoaded();
  select(f, 2);
  // Yes is for the question, OK for the closing message.
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f.cmdDel_Click();
  EXPECT_EQ(ui_.shownTexts().back(), "卡片盒删除完毕!");
  EXPECT_EQ(count("SELECT COUNT(*) FROM cards_del WHERE BoxID = 2"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM cards"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM cardBox"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM cards_Photo"), 1);
  EXPECT_EQ(f.List1->count(), 1);
  // The count is taken beforehand to show that trying to delete the last box says nothing.
  const size_t shown = ui_.shown().size();
  f.cmdDel_Click();
  EXPECT_EQ(ui_.shown().size(), shown);
  EXPECT_EQ(count("SELECT COUNT(*) FROM cardBox"), 1);
}

// The card right reaches the cards through the box manager; the box right guards the
// boxes themselves. Each refusal names what was refused and changes nothing.
TEST_F(KhCardBox, CardRightOpensTheBoxesAndTheBoxRightGuardsThem) {
  box(1, "一");
  box(2, "二");
  asUser();
  // SerialNo is the function's position in myPower counted from 1, hence the "- 1" where the
  // string is indexed.
  const int cardAt = count("SELECT SerialNo FROM tSysFunc WHERE model_name = 'mnuCardAdd'");
  const int boxAt = count("SELECT SerialNo FROM tSysFunc WHERE model_name = 'mnuCardBox'");
  // A missing function would give 0 and so index -1 below.
  ASSERT_TRUE(cardAt > 0 && boxAt > 0);
  struct Case {
    const char* what;
    int refused;  // the position set to "0"
    void (frmCardBox::*command)();
    QString shown;  // empty: nothing said
  };
  const Case cases[] = {
      {"新建 without the box right", boxAt, &frmCardBox::cmdNew_Click, "您无权进行新建 !"},
      {"修改 without the box right", boxAt, &frmCardBox::cmdChg_Click, "您无权进行调整 !"},
      {"删除 without the box right", boxAt, &frmCardBox::cmdDel_Click, "您无权进行删除 !"},
      {"打开 without the card right", cardAt, &frmCardBox::cmdOpen_Click, "您无权进行:客户卡片管理 !"},
  };
  const QString all = kh().myPower;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All rights are restored each round, so exactly one is missing in every case.
    kh().myPower = all;
    kh().myPower[c.refused - 1] = u'0';
    frmCardBox f;
    f.ensureLoaded();
    select(f, 2);
    ui_.answer(ui::vbOK);
    (f.*c.command)();
    EXPECT_EQ(ui_.shownTexts().back(), c.shown);
    EXPECT_FALSE(f.Frame1->isVisibleTo(&f));
    // The card window may not exist yet, so a null instance also counts as not open.
    EXPECT_TRUE(!frmKh::instance() || !frmKh::instance()->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM cardBox"), 2);
  }
  // The card right without the box right opens the box's cards.
  kh().myPower = all;
  kh().myPower[boxAt - 1] = u'0';
  frmCardBox f;
  f.ensureLoaded();
  select(f, 2);
  f.cmdOpen_Click();
  ASSERT_NE(frmKh::instance(), nullptr);
  EXPECT_TRUE(frmKh::instance()->isVisible());
  // The card window is reached through instance() and is not a local of this test, so it has to be
  // closed explicitly.
  frmKh::instance()->unload();
}

TEST_F(KhCardBox, ClearingIsTheOwnersAndAsksWhichCards) {
  box(1, "一");
  box(2, "二");
  cards("cards", 2, 2);
  // Card 1 is the first that cards() made; toprint = 1 marks it as selected.
  conn().execute("UPDATE cards SET toprint = 1 WHERE fID = 1");
  asUser();
  frmCardBox f;
  f.ensureLoaded();
  select(f, 2);
  ui_.answer(ui::vbOK);
  f.cmdClear_Click();
  EXPECT_EQ(ui_.shownTexts().back(), "您无权进行清空 !");
  kh().UserName = kOwner;
  frmCardBox owner;
  owner.ensureLoaded();
  select(owner, 2);
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbNo);  // the selected cards only
  owner.cmdClear_Click();
  // Of two cards only the marked one moves to the bin; the other card and the box itself stay.
  EXPECT_EQ(count("SELECT COUNT(*) FROM cards_del"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM cards WHERE BoxID = 2"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM cardBox WHERE BoxID = 2"), 1);
}

TEST_F(KhCardBox, OwnerOpensAllBoxes) {
  box(1, "一");
  frmCardBox f;
  f.ensureLoaded();
  EXPECT_FALSE(f.chkBoxAll->isChecked());
  f.cmdOpen_Click();
  EXPECT_TRUE(ui_.shownTexts().isEmpty()) << ui_.shownTexts().join("|").toStdString();
  // Opening the cards also unloads the box manager.
  EXPECT_FALSE(f.isLoaded());
  // The card window is open on every box.
  ASSERT_NE(frmKh::instance(), nullptr);
  EXPECT_TRUE(frmKh::instance()->isVisible());
  EXPECT_FALSE(frmKh::instance()->chkBoxID->isChecked());
  frmKh::instance()->unload();
}

// ---- lookups ------------------------------------------------------------------------------------

class KhLookups : public KhTest {
 protected:
  // The name is derived from the code, so code 001 appears in a list as "名001".
  void codes(const QString& type, std::initializer_list<QString> list) {
    for (const QString& c : list)
      conn().execute("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName, BriefTag) VALUES (?, ?, ?, 0)",
                     {type, c, "名" + c});
  }
};

TEST_F(KhLookups, NextCodeIsTheGreatestNumberPlusOneAtItsWidth) {
  struct Row { QString type; std::vector<QString> existing; QString next; };
  // Codes are compared as numbers: "9" and "8" give "10", and "A1" is ignored. The width is kept
  // by zeros, "0099" to "0100", but may grow, "99" to "100". After "99999999" there is no next
  // code and the result is empty.
  const Row rows[] = {
      {"9001", {}, "001"},
      {"9002", {"007"}, "008"},
      {"9003", {"0099"}, "0100"},
      {"9004", {"12"}, "13"},
      {"9005", {"9", "8"}, "10"},
      {"9006", {"001", "002", "003", "004", "005", "006", "007", "008", "009", "A1"}, "010"},
      {"9007", {"99"}, "100"},
      {"9008", {"99999999"}, ""},
  };
  for (const Row& r : rows) {
    for (const QString& c : r.existing)
      conn().execute("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES (?, ?, 'n')", {r.type, c});
    EXPECT_EQ(nextBriefCode(conn(), r.type), r.next) << r.type.toStdString();
  }
}

TEST_F(KhLookups, TypedNamesAreAddedAfterYes) {
  codes("9101", {"001"});
  QComboBox combo;
  combo.setEditable(true);
  getBriefList(combo, "9101");
  ASSERT_EQ(combo.count(), 1);
  combo.setEditText("名001");
  addBriefItem(combo, "9101");  // in the list: nothing asked
  // The trailing blank makes it a different name, so the question comes; No stores nothing.
  combo.setEditText("名001 ");
  ui_.answer(ui::vbNo);
  addBriefItem(combo, "9101");
  EXPECT_EQ(count("SELECT COUNT(*) FROM BriefDetail WHERE BriefType = '9101'"), 1);
  // The apostrophe checks that a typed name cannot break the SQL. The new entry takes 002, the
  // next code after 001.
  combo.setEditText("O'Neil");
  ui_.answer(ui::vbYes);
  addBriefItem(combo, "9101");
  EXPECT_EQ(value("SELECT BriefCode FROM BriefDetail WHERE BriefName = 'O''Neil'"), "002");
  EXPECT_EQ(combo.count(), 2);
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"[名001 ]: 是否选项新增?", "[O'Neil]: 是否选项新增?"}));
}

TEST_F(KhLookups, CitiesAreListedLookedUpAndAdded) {
  kh().country = "中国";
  QComboBox combo;
  combo.setEditable(true);
  getProvinceList(combo, "中国");
  // Pinyin order: 北 (bei) before 上 (shang) before 天 (tian).
  const int bj = combo.findText("北京市"), sh = combo.findText("上海市"), tj = combo.findText("天津市");
  // findText() gives -1 for a missing city, which would otherwise satisfy the comparison that
  // follows.
  EXPECT_GE(bj, 0);
  EXPECT_LT(bj, sh);
  EXPECT_LT(sh, tj);
  // A starting value shows that the lookup really writes post. An unknown city must clear it, not
  // leave the 100000 of the previous call.
  QString post = "x";
  EXPECT_EQ(getCityCode("北京市", post), "010");
  EXPECT_EQ(post, "100000");
  EXPECT_EQ(getCityCode("无此城", post), "");
  EXPECT_EQ(post, "");

  getCityList(combo, "测试省");
  EXPECT_EQ(combo.count(), 0);
  combo.setEditText("新城");
  ui_.answer(ui::vbYes);
  addCityItem(combo, "测试省");
  EXPECT_EQ(count("SELECT COUNT(*) FROM city WHERE country = '中国' AND province = '测试省' AND cityName = '新城' "
                  "AND postcode = '' AND telecode = ''"),
            1);
  // This combo has no items, so the silence must come from the stored row and not from its list.
  QComboBox again;
  again.setEditable(true);
  again.setEditText("新城");
  addCityItem(again, "测试省");  // stored already: nothing asked
  // Without a province nothing is asked either.
  addCityItem(again, "");
  EXPECT_EQ(ui_.shownTexts(), QStringList{"[测试省] - [新城]: 是否城市新增?"});
}

TEST_F(KhLookups, CodeTableRequestsNeedTheirArguments) {
  // The calls lack, in turn, both texts, the second text, and a nonzero last argument; each
  // returns an empty string.
  EXPECT_EQ(gotoBrief("", "", 2), "");
  EXPECT_EQ(gotoBrief("cards", "", 6), "");
  EXPECT_EQ(gotoBrief("cards", "1002", 0), "");
}

}  // namespace
}  // namespace zk_Kh_Ocx::test
