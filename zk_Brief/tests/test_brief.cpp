// The code-table control, the brief codes window and the brief types window.
#include "RacingDriver.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "db/Seed.h"
#include "testing/AccountSetFixture.h"
#include "testing/PgFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zk_Brief/frmBrief1.h"
#include "zk_Brief/frmBrief2.h"
#include "zk_Brief/frmCity.h"
#include "zk_Brief/frmColSet.h"
#include "zk_Brief/frmSeek.h"
#include "zk_Brief/mdlBrief.h"
#include "zk_Brief/tables.h"
#include "zk_Brief/zkBrief.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using zk_Brief::BriefRecord;
using zk_Brief::frmBrief1;
using zk_Brief::frmBrief2;
using zk_Brief::record;

// A fresh account set with a small set of types and codes, and the control pointed at it.
class BriefTest : public testing::AccountSetTest {
 protected:
  // Every test starts from the same three tables: type 1002, open to changes, with codes 001 and
  // 002, and type 1005, whose BriefEnabled is 1, with code 001. Tests count rows and compare whole
  // listings, so an added type or code here changes their expected values.
  void SetUp() override {
    for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(conn(), t);
    conn().execute("delete from Brief");
    conn().execute("delete from BriefDetail");
    conn().execute("delete from RptListDetail");
    addType("1002", "职务", 0);
    addCode("1002", "001", "经理");
    addCode("1002", "002", "主管");
    addType("1005", "称谓", 1);
    addCode("1005", "001", "先生");
    // Control instances share this one record, so values left by an earlier test would show up in
    // the next. The reset has to come before the setters below, since they write into the same
    // record and would otherwise be wiped.
    record() = BriefRecord{};
    control_.setMyDataPath(accountSet_.path());
    control_.setPassword(db::accountSetPassword());
    control_.setSqlData(0);
    control_.setLanguage(0);
    control_.setUserName("张三");
  }

  void addType(const QString& type, const QString& name, int enabled) {
    conn().execute("insert into Brief (BriefType, BriefTypeName, BriefEnabled) values (?, ?, ?)",
                   {type, name, enabled});
  }
  void addCode(const QString& type, const QString& code, const QString& name) {
    conn().execute("insert into BriefDetail (BriefType, BriefCode, BriefName) values (?, ?, ?)", {type, code, name});
  }
  // FieldDataType 8 is the pick list type, which is what makes FieldBriefType meaningful for the
  // row. The columns not named here take their declared defaults. The key is fTable plus
  // FieldName, so one test can link several columns to one type.
  void linkColumn(const QString& table, const QString& field, const QString& type) {
    conn().execute("insert into RptListDetail (fTable, FieldName, FieldDataType, FieldBriefType) values (?, ?, 8, ?)",
                   {table, field, type});
  }
  // Gives one string per row with the cells joined by '|', for example "001|经理", and an empty list
  // when nothing matches. The rows come in the order the query gives, so a query that may return
  // differing rows needs its own order by.
  QStringList rows(const QString& sql, const db::Params& params = {}) {
    QStringList out;
    for (db::Recordset rs = conn().open(sql, params); !rs.EOF_(); rs.MoveNext()) {
      QStringList cells;
      for (int i = 0; i < rs.fieldCount(); ++i) cells << rs[i].toString();
      out << cells.join('|');
    }
    return out;
  }
  // Opens the codes window of a type through the control, the action acting on it.
  void openCodes(const QString& type, std::function<void(frmBrief2&)> action) {
    // The handler is registered before setAction because that call opens the window and runs the
    // handler inside it. The action has to close the window itself, by Exit or by a double click
    // that picks; the tests read the control's results once this returns.
    ui_.onModal<frmBrief2>(std::move(action));
    control_.setMyBriefType(type);
    control_.setAction(2);
  }
  // Opens the types window through the control.
  void openTypes(std::function<void(frmBrief1&)> action) {
    ui_.onModal<frmBrief1>(std::move(action));
    control_.setAction(1);
  }

  // Answers are used in the order they were queued, one per message box, so each test queues as
  // many as it expects boxes. Declared before control_, the driver is also destroyed after it.
  testing::UiDriver ui_;
  zk_Brief::zkBrief control_;
};

// --- the control

TEST_F(BriefTest, ControlKeepsOneRecordForEveryInstanceAndHidesZorvik) {
  zk_Brief::zkBrief other;  // a new instance resets only the stored values
  control_.setMyBriefType("1002");
  control_.setZorvik("Zorvik软件");
  // The value was set through control_ and is read through other, which shows both look at the
  // shared record. getProp finds the name in any mix of case. Zorvik is the exception: the record
  // holds the text, but getProp answers an empty string.
  EXPECT_EQ(other.BriefType(), "1002");
  EXPECT_EQ(other.getProp("briefTYPE").toString(), "1002");
  EXPECT_EQ(other.getProp("Zorvik").toString(), "");
  EXPECT_EQ(record().Zorvik, "Zorvik软件");

  EXPECT_TRUE(other.setProp("PASSOK", 1));
  EXPECT_EQ(control_.PassOK(), 1);
  EXPECT_FALSE(other.setProp("SqlSeekString", "x"));  // get only
  EXPECT_EQ(zk_Brief::zkBrief::dispId("default"), 0x68030000);
  EXPECT_EQ(zk_Brief::zkBrief::dispId("myDataPath"), 0x68030019);
  EXPECT_EQ(zk_Brief::zkBrief::dispId("nothing"), -1);

  zk_Brief::registerControls();
  EXPECT_NE(com::registry().createAs<zk_Brief::zkBrief>("zkbrief_ado.ZKBRIEF"), nullptr);
}

TEST_F(BriefTest, StoredPropertiesOmitDefaultsAndThePassword) {
  zk_Brief::zkBrief c;
  // FullName is left out on purpose. Reading then fills in a default that differs from the one a
  // new instance starts with, so the write below stores FullName although nobody set it. The
  // password is accepted on reading but never written back, which keeps it out of the stored
  // properties.
  c.readProperties({{"Language", 1}, {"SqlData", 2}, {"Password", "secret"}});
  EXPECT_EQ(record().FullName, "Belmoth Software");  // missing on reading
  EXPECT_EQ(record().Password, "secret");
  const QVariantMap stored = c.writeProperties();
  EXPECT_EQ(stored.value("Language").toInt(), 1);
  EXPECT_EQ(stored.value("FullName").toString(), "Belmoth Software");
  EXPECT_FALSE(stored.contains("Password"));
  EXPECT_FALSE(stored.contains("UserName"));

  zk_Brief::zkBrief fresh;  // a new instance's FullName is text 203 and is not stored
  EXPECT_FALSE(fresh.writeProperties().contains("FullName"));
}

// Actions 1 to 5 each open a window. No modal handler is queued here, and the kept BriefCode shows
// that neither number got as far as clearing the returned values, as a real opening does.
TEST_F(BriefTest, ActionOutsideItsRangeOpensNothing) {
  control_.setBriefCode("keep");
  control_.setAction(6);
  control_.setAction(-1);
  EXPECT_EQ(control_.BriefCode(), "keep");
}

TEST_F(BriefTest, ActionsThreeToFiveOpenTheSearchTheCitiesAndTheColumnChooser) {
  // Written straight into the record because the property is get only for setProp. The old text
  // must be gone after a cancelled search, or the host would take it for a new condition.
  record().SqlSeekString = "x";
  ui_.onModal<zk_Brief::frmSeek>([](zk_Brief::frmSeek& f) { f.cmdCancel_Click(); });
  control_.setMyTable("city");
  control_.setAction(3);
  EXPECT_EQ(control_.SqlSeekString(), "");

  // The host's city type opens the cities as an empty country does.
  for (const QString& country : {QString("1001"), QString("日本")}) {
    QString seen;
    ui_.onModal<zk_Brief::frmCity>([&](zk_Brief::frmCity& f) {
      // Read while the window is open, to see the country it works with: 1001 has become 中国 by
      // then, while 日本 arrives unchanged.
      seen = record().myBriefType;
      f.cmdQuit_Click();
    });
    control_.setMyBriefType(country);
    control_.setBriefCode("");
    control_.setAction(4);
    EXPECT_EQ(seen, country == "1001" ? "中国" : country);
    EXPECT_EQ(control_.BriefName(), "");
  }

  control_.setBriefName("keep");
  ui_.onModal<zk_Brief::frmColSet>([](zk_Brief::frmColSet& f) { f.cmdCancel_Click(); });
  control_.setAction(5);
  EXPECT_EQ(control_.BriefName(), "");
}

// --- the brief codes window

TEST_F(BriefTest, OpeningATypeThatBriefLacksCreatesItUnknown) {
  openCodes("7777", [](frmBrief2& f) {
    // Opened for a single type, the tree has no root node "A"; the type itself is the top. The row
    // in Brief is written by the opening alone, as no save is clicked before Exit, and its
    // BriefEnabled of 0 leaves the new type open to changes.
    EXPECT_EQ(f.TreeView1->keys(), QStringList{"B7777"});
    EXPECT_EQ(f.TreeView1->nodeText("B7777"), "7777\tunknown");
    EXPECT_EQ(f.windowTitle(), "unknown");
    EXPECT_EQ(f.currentTypeText(), "7777\tunknown");
    f.cmdExit_Click();
  });
  EXPECT_EQ(rows("select BriefType, BriefTypeName, BriefEnabled from Brief where BriefType='7777'"),
            QStringList{"7777|unknown|0"});
}

// A type code of letters names a column for the program (班组 is fother2, 产品产地 fCpCd):
// the window shows the type by its name, while its codes still go to that type.
TEST_F(BriefTest, ATypeNamedByLettersShowsOnlyItsName) {
  addType("fother2", "班组", 2);
  addCode("fother2", "01", "甲组");
  addType("fCpCd", "产品产地", 2);
  openCodes("fother2", [this](frmBrief2& f) {
    EXPECT_FALSE(f.isShortForm());
    EXPECT_EQ(f.TreeView1->nodeText("Bfother2"), "班组");
    EXPECT_EQ(f.lblCurType->text(), "班组");
    f.TreeView1_NodeClick("Bfother2");
    // A code's key is "C", the type code and the code run together, here fother2 and 01. The
    // letters of the type stay in the key even though the window hides them from the user.
    f.TreeView1_NodeClick("Cfother201");
    EXPECT_EQ(f.txtCode->text(), "01");
    f.cmdAction_Click(frmBrief2::Add);
    f.txtCode->setText("02");
    f.txtName->setText("乙组");
    ui_.answer(ui::vbOK);  // the question
    ui_.answer(ui::vbOK);  // done
    f.cmdOK_Click();
    f.cmdCancel_Click();
    EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath("zk_frmBrief2_fother2.png")));
    f.cmdExit_Click();
  });
  EXPECT_EQ(rows("select BriefName from BriefDetail where BriefType='fother2' and BriefCode='02'"), QStringList{"乙组"});

  // With every type shown, a letter type still appears by name alone in the tree and the label,
  // but currentTypeText keeps code and name with a tab between them. Codes below it keep their own
  // number, and a numeric type's label joins its parts with two blanks.
  openCodes(zk_Brief::kAllTypes, [](frmBrief2& f) {
    const std::pair<const char*, const char*> shown[] = {
        {"B1002", "1002\t职务"}, {"BfCpCd", "产品产地"}, {"Bfother2", "班组"}, {"Cfother201", "01\t甲组"}};
    for (const auto& [key, text] : shown) EXPECT_EQ(f.TreeView1->nodeText(key), text) << key;
    f.TreeView1_NodeClick("Cfother202");
    EXPECT_EQ(f.currentTypeText(), "fother2\t班组");
    EXPECT_EQ(f.lblCurType->text(), "班组");
    f.TreeView1_NodeClick("BfCpCd");
    EXPECT_EQ(f.currentTypeText(), "fCpCd\t产品产地");
    f.TreeView1_NodeClick("B1002");
    EXPECT_EQ(f.lblCurType->text(), "1002  职务");
    EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath("zk_frmBrief2_types.png")));
    f.cmdExit_Click();
  });
}

// A double click in browse mode is the way to pick: it hands code and name to the control and
// hides the window. The second opening shows that Exit returns empty strings, even with a code
// selected and with 002 left over from the first pick.
TEST_F(BriefTest, DoubleClickInBrowseReturnsCodeAndNameAndExitReturnsNothing) {
  openCodes("1002", [](frmBrief2& f) {
    EXPECT_FALSE(f.isShortForm());
    EXPECT_EQ(f.TreeView1->childKeys("B1002"), (QStringList{"C1002001", "C1002002"}));
    EXPECT_EQ(f.lblName->text(), "职务:");
    f.TreeView1_NodeClick("C1002002");
    f.TreeView1_DblClick();
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(control_.BriefCode(), "002");
  EXPECT_EQ(control_.BriefName(), "主管");

  openCodes("1002", [](frmBrief2& f) {
    f.TreeView1_NodeClick("C1002001");
    f.cmdAction_Click(frmBrief2::Modify);
    f.TreeView1_DblClick();  // outside browse the window stays
    EXPECT_TRUE(f.isVisible());
    f.cmdCancel_Click();
    f.cmdExit_Click();
  });
  EXPECT_EQ(control_.BriefCode(), "");
  EXPECT_EQ(control_.BriefName(), "");
}

// Add leaves the clicked code in the boxes, so OK submits 001 a second time. The duplicate check
// comes before the question, hence a single answer. PassOK becomes 1 although no row was inserted,
// and the next opening depends on that.
TEST_F(BriefTest, AddingAnExistingCodeWarnsInsertsNothingAndStillSetsPassOK) {
  ui_.answer(ui::vbOK);  // the warning
  openCodes("1002", [](frmBrief2& f) {
    f.TreeView1_NodeClick("C1002001");
    f.cmdAction_Click(frmBrief2::Add);
    f.cmdOK_Click();
    f.cmdCancel_Click();
    f.cmdExit_Click();
  });
  EXPECT_EQ(ui_.shown().back().text, "[编号]/[摘要名]已有存在!");
  EXPECT_EQ(ui_.shown().back().style, ui::vbExclamation);
  EXPECT_EQ(ui_.shown().back().title, "职务");
  EXPECT_EQ(rows("select count(*) from BriefDetail where BriefType='1002'"), QStringList{"2"});
  EXPECT_EQ(control_.PassOK(), 1);

  // PassOK 1 opens one type in the short form, and the opening resets it.
  openCodes("1002", [](frmBrief2& f) {
    // The short form drops the type from the keys and from the type's text: the code is C001 here,
    // where the long form has C1002001. Code that builds keys must therefore know which form is
    // showing.
    EXPECT_TRUE(f.isShortForm());
    EXPECT_EQ(f.TreeView1->nodeText("B1002"), "职务");
    EXPECT_EQ(f.TreeView1->nodeText("C001"), "经理");
    f.TreeView1_NodeClick("C001");
    EXPECT_EQ(f.txtCode->text(), "001");
    f.cmdExit_Click();
  });
  EXPECT_EQ(control_.PassOK(), 0);
}

TEST_F(BriefTest, AddModifyAndDeleteACode) {
  ui_.answer(ui::vbOK);  // add: question
  ui_.answer(ui::vbOK);  // add: done
  ui_.answer(ui::vbOK);  // modify: question
  ui_.answer(ui::vbOK);  // modify: done
  openCodes("1002", [&](frmBrief2& f) {
    f.cmdAction_Click(frmBrief2::Add);
    f.txtCode->setText("010");
    f.txtName->setText("秘书");
    f.cmdOK_Click();
    // A successful add keeps the window in Add mode with an empty code box, so several codes can
    // be entered in a row. That is why Cancel is needed before the next action.
    EXPECT_EQ(f.mode(), frmBrief2::Add);  // ready for the next code
    EXPECT_EQ(f.txtCode->text(), "");
    EXPECT_EQ(f.TreeView1->nodeText("C1002010"), "010\t秘书");
    f.cmdCancel_Click();

    f.TreeView1_NodeClick("C1002010");
    f.cmdAction_Click(frmBrief2::Modify);
    f.txtCode->setText("011");
    f.txtName->setText("文秘");
    f.cmdOK_Click();
    // The node's key contains the code, so renaming 010 to 011 has to replace C1002010 by
    // C1002011. A stale key would make later clicks address a row that no longer exists.
    EXPECT_TRUE(f.TreeView1->contains("C1002011"));
    EXPECT_FALSE(f.TreeView1->contains("C1002010"));
    f.cmdCancel_Click();
    f.cmdExit_Click();
  });
  // The modify question names the values before the change, 010 秘书, and not the new 011 文秘. The
  // user confirms which row is touched, not what it becomes.
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"确定新增项目摘要 [010 秘书] ?", "项目摘要新增完毕!",
                                           "确定修改项目摘要 [010 秘书] ?", "项目摘要修改完毕!"}));
  EXPECT_EQ(rows("select BriefCode, BriefName from BriefDetail where BriefType='1002' order by BriefCode"),
            (QStringList{"001|经理", "002|主管", "011|文秘"}));
}

// The code in use is found before any question is asked, so one answer is enough, and the message
// quotes the newly typed code rather than the one being changed.
TEST_F(BriefTest, ModifyToACodeInUseIsRefused) {
  ui_.answer(ui::vbOK);
  openCodes("1002", [](frmBrief2& f) {
    f.TreeView1_NodeClick("C1002001");
    f.cmdAction_Click(frmBrief2::Modify);
    f.txtCode->setText("002");
    f.cmdOK_Click();
    f.cmdCancel_Click();
    f.cmdExit_Click();
  });
  EXPECT_EQ(ui_.shownTexts(), QStringList{"[002]: 该项目摘要号已有存在!"});
  EXPECT_EQ(rows("select BriefName from BriefDetail where BriefType='1002' and BriefCode='001'"),
            QStringList{"经理"});
}

TEST_F(BriefTest, ACodeTakenByAnotherStationBeforeTheSaveGetsTheWindowsOwnMessage) {
  zk_Brief::test::RacingDriver racing;
  for (int i = 0; i < 4; ++i) racing.answer(ui::vbOK);  // two questions, two warnings
  racing.onModal<frmBrief2>([&](frmBrief2& f) {
    // Runs inside the question box: the window's check has already found 010 free, then this row
    // appears, and the window's insert hits the key of BriefType and BriefCode. The expected text
    // is the usual duplicate warning, not a database error. The hook clears itself once run, so it
    // is set again for the modify.
    racing.meanwhile = [&] { addCode("1002", "010", "秘书"); };
    f.cmdAction_Click(frmBrief2::Add);
    f.txtCode->setText("010");
    f.txtName->setText("秘书");
    f.cmdOK_Click();
    f.cmdCancel_Click();
    racing.meanwhile = [&] { addCode("1002", "020", "文员"); };
    f.TreeView1_NodeClick("C1002001");
    f.cmdAction_Click(frmBrief2::Modify);
    f.txtCode->setText("020");
    f.cmdOK_Click();
    f.cmdCancel_Click();
    f.cmdExit_Click();
  });
  control_.setMyBriefType("1002");
  control_.setAction(2);
  EXPECT_EQ(racing.shownTexts(), (QStringList{"确定新增项目摘要 [010 秘书] ?", "[编号]/[摘要名]已有存在!",
                                              "确定修改项目摘要 [001 经理] ?", "[020]: 该项目摘要号已有存在!"}));
  EXPECT_EQ(rows("select BriefCode, BriefName from BriefDetail where BriefType='1002' order by BriefCode"),
            (QStringList{"001|经理", "002|主管", "010|秘书", "020|文员"}));
}

// The same race on Brief, whose key is BriefType alone. Add and modify share one message here,
// unlike the codes window. The refused rename must leave 1002 in place beside the other station's
// 2002.
TEST_F(BriefTest, ATypeTakenByAnotherStationBeforeTheSaveGetsTheWindowsOwnMessage) {
  zk_Brief::test::RacingDriver racing;
  for (int i = 0; i < 4; ++i) racing.answer(ui::vbOK);
  racing.onModal<frmBrief1>([&](frmBrief1& f) {
    racing.meanwhile = [&] { addType("2001", "行业", 0); };
    f.cmdAction_Click(frmBrief1::Add);
    f.txtCode->setText("2001");
    f.txtName->setText("行业");
    f.cmdOK_Click();
    f.cmdCancel_Click();
    racing.meanwhile = [&] { addType("2002", "地区", 0); };
    f.TreeView1_NodeClick("B1002");
    f.cmdAction_Click(frmBrief1::Modify);
    f.txtCode->setText("2002");
    f.cmdOK_Click();
    f.cmdCancel_Click();
    f.cmdExit_Click();
  });
  control_.setAction(1);
  EXPECT_EQ(racing.shownTexts(), (QStringList{"确定新增(&A)项目 [2001 行业] ?", "[项目号]已有存在!",
                                              "确定修改(&C)项目 [1002 职务] ?", "[项目号]已有存在!"}));
  EXPECT_EQ(rows("select BriefType, BriefTypeName from Brief order by BriefType"),
            (QStringList{"1002|职务", "1005|称谓", "2001|行业", "2002|地区"}));
}

// With no neighbouring code left to select, the selection moves up to the type node and both boxes
// are emptied, so they no longer show the deleted code. The type itself stays, even without codes.
TEST_F(BriefTest, DeletingTheOnlyCodeSelectsItsTypeAndEmptiesTheFields) {
  addType("1003", "行业", 0);
  addCode("1003", "001", "制造业");
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  openCodes("1003", [](frmBrief2& f) {
    f.TreeView1_NodeClick("C1003001");
    f.cmdAction_Click(frmBrief2::Delete);
    f.cmdOK_Click();
    EXPECT_EQ(f.TreeView1->selectedKey(), "B1003");
    EXPECT_FALSE(f.TreeView1->contains("C1003001"));
    EXPECT_EQ(f.txtCode->text(), "");
    EXPECT_EQ(f.txtName->text(), "");
    f.cmdCancel_Click();
    f.cmdExit_Click();
  });
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"确定删除项目摘要 [001 制造业] ?", "项目摘要删除完毕!"}));
  EXPECT_TRUE(rows("select * from BriefDetail where BriefType='1003'").isEmpty());
}

// Type 1005 has BriefEnabled 1. Opened alone, the window can tell at once that its codes are fixed
// and disables all three buttons; in the all-types tree the refusal comes at OK instead, as
// BriefProtection checks.
TEST_F(BriefTest, AFixedTypeShownAloneOffersNoCodeActions) {
  openCodes("1005", [](frmBrief2& f) {
    EXPECT_FALSE(f.cmdAdd->isEnabled());
    EXPECT_FALSE(f.cmdModify->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());
    f.cmdExit_Click();
  });
}

// Modifying a code in the all-types tree, by the type's BriefEnabled.
struct ProtectionCase {
  // For changes to codes, 1 is the refused value among those tested; -1, 0 and 2 let them through.
  // The types window judges the type itself differently: there a 2 is refused as well.
  int enabled;
  bool allowed;
};
class BriefProtection : public BriefTest, public ::testing::WithParamInterface<ProtectionCase> {};

TEST_P(BriefProtection, CodesOfAFixedTypeCannotBeModified) {
  addType("3000", "测试", GetParam().enabled);
  addCode("3000", "01", "甲");
  // A refused change shows one box, the refusal. An allowed one shows two, the question and the
  // completion message, so it needs the second answer queued below.
  ui_.answer(ui::vbOK);
  if (GetParam().allowed) ui_.answer(ui::vbOK);
  openCodes(zk_Brief::kAllTypes, [](frmBrief2& f) {
    EXPECT_EQ(f.TreeView1->parentKey("B3000"), "A");
    f.TreeView1_NodeClick("C300001");
    EXPECT_EQ(f.currentTypeText(), "3000\t测试");
    f.cmdAction_Click(frmBrief2::Modify);
    f.txtName->setText("乙");
    f.cmdOK_Click();
    f.cmdCancel_Click();
    f.cmdExit_Click();
  });
  if (GetParam().allowed) {
    EXPECT_EQ(rows("select BriefName from BriefDetail where BriefType='3000'"), QStringList{"乙"});
  } else {
    EXPECT_EQ(ui_.shownTexts(), QStringList{"该项目不可修改!"});
    EXPECT_EQ(rows("select BriefName from BriefDetail where BriefType='3000'"), QStringList{"甲"});
  }
}

INSTANTIATE_TEST_SUITE_P(Enabled, BriefProtection,
                         ::testing::Values(ProtectionCase{-1, true}, ProtectionCase{0, true},
                                           ProtectionCase{1, false}, ProtectionCase{2, true}));

// In the all-types tree no type is current until a node is clicked. Both boxes are filled in here,
// so the message about the missing type cannot come from an empty field, and no question follows
// it.
TEST_F(BriefTest, ModifyWithoutACurrentTypeSaysTheTypeIsGone) {
  ui_.answer(ui::vbOK);
  openCodes(zk_Brief::kAllTypes, [](frmBrief2& f) {
    f.cmdAction_Click(frmBrief2::Modify);
    f.txtCode->setText("01");
    f.txtName->setText("x");
    f.cmdOK_Click();
    f.cmdCancel_Click();
    f.cmdExit_Click();
  });
  EXPECT_EQ(ui_.shownTexts(), QStringList{"[项目号]已不存在!"});
}

TEST_F(BriefTest, CodesWindowPicture) {
  // This test fills the record and builds the window itself instead of going through the control.
  // Nothing runs modally, so the window has to be loaded and unloaded by hand.
  record().myBriefType = zk_Brief::kAllTypes;
  record().Zorvik = "Zorvik软件";
  frmBrief2 f;
  f.ensureLoaded();
  f.TreeView1->setNodeExpanded("B1002", true);
  f.TreeView1_NodeClick("C1002001");
  const QString path = QDir::currentPath() + "/frmBrief2.png";
  EXPECT_TRUE(testing::grabPng(f, path)) << path.toStdString();
  f.unload();
}

// --- the brief types window

TEST_F(BriefTest, ChangingATypeCodeMovesItsCodesAndRelinksItsColumns) {
  // Two columns are linked so that the change must reach every matching dictionary row, not just
  // the first. Renaming 1002 to 1009 touches three tables: the type in Brief, its codes in
  // BriefDetail and FieldBriefType here.
  linkColumn("cards", "position", "1002");
  linkColumn("tRsBasic", "fZw", "1002");
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  openTypes([](frmBrief1& f) {
    f.TreeView1_NodeClick("B1002");
    f.cmdAction_Click(frmBrief1::Modify);
    f.txtCode->setText("1009");
    f.cmdOK_Click();
    // A completed modify returns to Browse by itself, so no Cancel is needed before Exit.
    EXPECT_EQ(f.mode(), frmBrief1::Browse);
    EXPECT_TRUE(f.TreeView1->contains("B1009"));
    f.cmdExit_Click();
  });
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"确定修改(&C)项目 [1002 职务] ?", "项目修改(&C)完毕!"}));
  EXPECT_EQ(rows("select BriefType from Brief order by BriefType"), (QStringList{"1005", "1009"}));
  EXPECT_EQ(rows("select BriefType, BriefCode from BriefDetail where BriefType<>'1005' order by BriefCode"),
            (QStringList{"1009|001", "1009|002"}));
  EXPECT_EQ(rows("select FieldBriefType from RptListDetail"), (QStringList{"1009", "1009"}));
}

TEST_F(BriefTest, ATypeChangeThatFailsHalfwayChangesNothing) {
  linkColumn("cards", "position", "1002");
  // With the dictionary table renamed, relinking the columns has to fail. Brief and BriefDetail
  // still hold 1002 afterwards, so the three updates stand or fall together; without that, codes
  // could be left under a type that no longer exists. The table gets its name back right after the
  // throw.
  conn().execute("alter table RptListDetail rename to RptListDetail_away");
  EXPECT_THROW(zk_Brief::changeBriefType(conn(), "1002", "1009", "职务"), db::Error);
  conn().execute("alter table RptListDetail_away rename to RptListDetail");
  EXPECT_EQ(rows("select BriefType from Brief order by BriefType"), (QStringList{"1002", "1005"}));
  EXPECT_EQ(rows("select distinct BriefType from BriefDetail order by BriefType"), (QStringList{"1002", "1005"}));
}

// The code has 8 characters and fits the column, so it is refused for its value and not its
// length. On the second OK the code is still there but the name is empty, and the empty-field
// message appears: that check comes before the one on the value.
TEST_F(BriefTest, TheAllTypesCodeAndEmptyFieldsAreRefused) {
  for (int i = 0; i < 2; ++i) ui_.answer(ui::vbOK);
  openTypes([](frmBrief1& f) {
    f.cmdAction_Click(frmBrief1::Add);
    f.txtCode->setText("99999999");
    f.txtName->setText("全部");
    f.cmdOK_Click();
    f.txtName->clear();
    f.cmdOK_Click();
    f.cmdCancel_Click();
    f.cmdExit_Click();
  });
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"[项目号]输入有误。", "[项目号]/[项目名]不能为空!"}));
  EXPECT_EQ(ui_.shown().front().style, ui::vbOKOnly);
  EXPECT_TRUE(rows("select * from Brief where BriefType='99999999'").isEmpty());
}

// Each question has its own cause: the type still has codes, a dictionary column uses it, and the
// final confirmation. The fourth answer closes the completion message. The linked dictionary row
// survives with an empty FieldBriefType, since it describes a real column.
TEST_F(BriefTest, DeletingAUsedTypeAsksThreeTimesAndUnlinksItsColumns) {
  linkColumn("cards", "position", "1002");
  for (int i = 0; i < 4; ++i) ui_.answer(ui::vbOK);
  openTypes([](frmBrief1& f) {
    f.TreeView1_NodeClick("B1002");
    f.cmdAction_Click(frmBrief1::Delete);
    f.cmdOK_Click();
    f.cmdExit_Click();
  });
  EXPECT_EQ(ui_.shownTexts(),
            (QStringList{"该项目摘要内容已存在,若要删除项目,将连带删除其所有摘要内容.确定?", "该[项目号]已被系统使用,确定删除?",
                         "确定删除(&D)项目 [1002 职务] ?", "项目删除(&D)完毕!"}));
  EXPECT_EQ(rows("select BriefType from Brief"), QStringList{"1005"});
  EXPECT_TRUE(rows("select * from BriefDetail where BriefType='1002'").isEmpty());
  EXPECT_EQ(rows("select FieldBriefType from RptListDetail"), QStringList{""});
}

// No column is linked here, so the second box is already the final confirmation. Cancelling it
// must leave both codes and both types, which means nothing may be deleted after the first OK
// alone.
TEST_F(BriefTest, CancellingAnyQuestionOfADeleteKeepsTheType) {
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbCancel);
  openTypes([](frmBrief1& f) {
    f.TreeView1_NodeClick("B1002");
    f.cmdAction_Click(frmBrief1::Delete);
    f.cmdOK_Click();
    f.cmdCancel_Click();
    f.cmdExit_Click();
  });
  EXPECT_EQ(rows("select count(*) from BriefDetail where BriefType='1002'"), QStringList{"2"});
  EXPECT_EQ(rows("select count(*) from Brief"), QStringList{"2"});
}

// The value 2 blocks changing and deleting the type here, although codes under such a type may be
// modified in the codes window. Each refusal is the only box of its attempt, and Delete can be
// chosen without cancelling the refused modify.
TEST_F(BriefTest, AnyPositiveBriefEnabledFixesTheType) {
  addType("3001", "甲", 2);
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  openTypes([](frmBrief1& f) {
    f.TreeView1_NodeClick("B3001");
    f.cmdAction_Click(frmBrief1::Modify);
    f.txtName->setText("乙");
    f.cmdOK_Click();
    f.cmdAction_Click(frmBrief1::Delete);
    f.cmdOK_Click();
    f.cmdCancel_Click();
    f.cmdExit_Click();
  });
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"该项目不可修改!", "该项目不可修改!"}));
}

TEST_F(BriefTest, ATypeCodeWithABlankAtItsEndIsDeletedByItsOwnCode) {
  addType("50 ", "尾空", 0);  // a numeric code may end in a blank
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  openTypes([](frmBrief1& f) {
    // The node key drops the blank at the end while the text keeps it. Deletion therefore has to
    // use the stored code "50 " and not one cut from the key. The two blanks in the question below
    // are the code's own and the separator.
    EXPECT_EQ(f.TreeView1->nodeText("B50"), "50 \t尾空");
    f.TreeView1_NodeClick("B50");
    f.cmdAction_Click(frmBrief1::Delete);
    f.cmdOK_Click();
    f.cmdExit_Click();
  });
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"确定删除(&D)项目 [50  尾空] ?", "项目删除(&D)完毕!"}));
  EXPECT_EQ(rows("select count(*) from Brief where BriefType='50 '"), QStringList{"0"});
}

// The root "A" stands for no type, so clicking it fills nothing. A picked type comes back through
// BriefCode and BriefName, the same two properties that return a picked code.
TEST_F(BriefTest, DoubleClickingATypePicksIt) {
  openTypes([](frmBrief1& f) {
    f.TreeView1_NodeClick("A");  // the root changes nothing
    EXPECT_EQ(f.txtCode->text(), "");
    f.TreeView1_NodeClick("B1005");
    f.TreeView1_DblClick();
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(control_.BriefCode(), "1005");
  EXPECT_EQ(control_.BriefName(), "称谓");
}

// The windows on a server account set: the control's connection values name it.
TEST(BriefPg, CodesAndTypesWorkOnTheServer) {
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(pg.conn(), t);
  // The column points to type 4000 before that type exists; opening the window then creates it as
  // unknown. The row is there to follow the later rename and deletion.
  pg.conn().execute("insert into RptListDetail (fTable, FieldName, FieldBriefType) values ('cards', 'position', '4000')");
  testing::UiDriver ui;
  zk_Brief::zkBrief control;
  record() = BriefRecord{};
  // SqlData 1 selects the server, where the fixture above uses 0 with a path. MyDataPath then
  // carries the server name and Default the database. The reset of the record has to precede these
  // setters.
  control.setSqlData(1);
  control.setMyDataPath(pg.server());
  control.setUserID(pg.user());
  control.setPassword(pg.password());
  control.setDefault(pg.database());

  ui.answer(ui::vbOK);
  ui.answer(ui::vbOK);
  ui.onModal<frmBrief2>([](frmBrief2& f) {
    EXPECT_EQ(f.currentTypeText(), "4000\tunknown");
    f.cmdAction_Click(frmBrief2::Add);
    f.txtCode->setText("01");
    f.txtName->setText("甲");
    f.cmdOK_Click();
    f.cmdCancel_Click();
    f.cmdExit_Click();
  });
  control.setMyBriefType("4000");
  control.setAction(2);

  zk_Brief::changeBriefType(pg.conn(), "4000", "4001", "新");
  auto count = [&](const QString& sql) { return pg.conn().open(sql)[0].toLong(); };
  EXPECT_EQ(count("select count(*) from BriefDetail where BriefType='4001'"), 1);
  EXPECT_EQ(count("select count(*) from RptListDetail where FieldBriefType='4001'"), 1);

  ui::KeyedTree tree;
  frmBrief2::getBriefListDetail(pg.conn(), tree);
  // The list starts with the root "A", then the type, then its code: "C", 4001 and 01. It also
  // shows that the code followed its type through the rename.
  EXPECT_EQ(tree.keys(), (QStringList{"A", "B4001", "C400101"}));

  zk_Brief::deleteBriefType(pg.conn(), "4001");
  // Neither count can be negative, so a sum of 0 proves both tables empty. The dictionary row
  // remains, with its link emptied.
  EXPECT_EQ(count("select count(*) from Brief") + count("select count(*) from BriefDetail"), 0);
  EXPECT_EQ(count("select count(*) from RptListDetail where FieldBriefType=''"), 1);
}

TEST(BriefPg, ACodeTakenOnTheServerMeanwhileGetsTheWindowsOwnMessage) {
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(pg.conn(), t);
  pg.conn().execute("insert into Brief (BriefType, BriefTypeName, BriefEnabled) values ('4000', '职务', 0)");
  zk_Brief::test::RacingDriver racing;
  zk_Brief::zkBrief control;
  record() = BriefRecord{};
  control.setSqlData(1);
  control.setMyDataPath(pg.server());
  control.setUserID(pg.user());
  control.setPassword(pg.password());
  control.setDefault(pg.database());
  racing.answer(ui::vbOK);
  racing.answer(ui::vbOK);
  racing.onModal<frmBrief2>([&](frmBrief2& f) {
    // The other row has the same code but a different name, 乙 against 甲, so the last check can
    // tell whose row was kept. The server's key error must be recognised as a duplicate, just as
    // in the fixture's account set.
    racing.meanwhile = [&] {
      pg.conn().execute("insert into BriefDetail (BriefType, BriefCode, BriefName) values ('4000', '02', '乙')");
    };
    f.cmdAction_Click(frmBrief2::Add);
    f.txtCode->setText("02");
    f.txtName->setText("甲");
    f.cmdOK_Click();
    f.cmdCancel_Click();
    f.cmdExit_Click();
  });
  control.setMyBriefType("4000");
  control.setAction(2);
  EXPECT_EQ(racing.shownTexts(), (QStringList{"确定新增项目摘要 [02 甲] ?", "[编号]/[摘要名]已有存在!"}));
  EXPECT_EQ(pg.conn().open("select BriefName from BriefDetail where BriefCode='02'")[0].toString(), "乙");
}

// --- helpers of the library

TEST_F(BriefTest, TypeTreeNestsACodeUnderTheNearestEarlierPrefix) {
  conn().execute("delete from Brief");
  for (const char* code : {"10", "1001", "1002", "100201", "2001", "30", "rsstate"}) addType(code, "t", 0);
  ui::KeyedTree tree;
  zk_Brief::fillBriefTypeTree(conn(), tree);
  // A parent is the longest existing code that begins the child's code: 100201 could go under 10
  // but goes under 1002. 2001 hangs on the root because there is no type 20, and 30 and rsstate
  // have no prefix at all. No gap is filled with an invented node.
  const std::vector<std::pair<QString, QString>> parents = {
      {"B10", "A"},          {"B1001", "B10"}, {"B1002", "B10"}, {"B100201", "B1002"},
      {"B2001", "A"},        {"B30", "A"},     {"Brsstate", "A"},
  };
  for (const auto& [key, parent] : parents) EXPECT_EQ(tree.parentKey(key), parent) << key.toStdString();
  EXPECT_EQ(tree.nodeText("A"), "项目表");
  EXPECT_EQ(tree.nodeText("B1001"), "1001\tt");
}

// What the key filter lets through: box text, selection, key, limit, numeric.
struct KeyCase {
  const char* text;
  int selStart, selLen;
  QString key;  // one character, or "^V" for a paste
  // A limit of 0 switches the whole filter off, the numeric check included: "-" passes in a
  // numeric box with limit 0 but not with limit 8.
  int limit;
  bool numeric;
  bool passes;
};

TEST(CheckKeyLen, KeepsTheBoxWithinItsBytesAndNumeric) {
  testing::UiDriver ui;
  // A Chinese character counts as two bytes. 中中中中 is 8, so another makes 10 and fits a limit of
  // 10; with an "a" added it is 9 and would reach 11. A selected character frees just 1 whatever
  // its width: 中中 with one selected at limit 4 gives 4 - 1 + 2 = 5, which is refused.
  const std::vector<KeyCase> cases = {
      {"12345678", 8, 0, "9", 0, true, true},           // no limit: nothing filtered
      {"", 0, 0, "-", 0, true, true},
      {"中中中中", 4, 0, "a", 10, false, true},         // 8 bytes: ASCII fits
      {"中中中中", 4, 0, "中", 10, false, true},        // ... and so does a Chinese character
      {"中中中中a", 5, 0, "中", 10, false, false},      // 9 bytes: no room for two
      {"中中中中a", 5, 0, "a", 10, false, true},
      {"1234", 4, 0, "5", 4, true, false},
      {"1234", 0, 1, "5", 4, true, true},               // a selection makes room
      {"中中", 0, 1, "中", 4, false, false},            // ... by characters, not bytes
      {"", 0, 0, "^V", 8, true, false},                 // pasted "3x" into a numeric box
      {"", 0, 0, "-", 8, true, false},                  // neither reads as a number alone
      {"", 0, 0, ".", 8, true, false},
      {"0", 1, 0, ".", 8, true, true},
      {"12", 2, 0, "a", 8, true, false},
      {"12", 2, 0, QString(QChar(8)), 2, true, true},   // backspace always passes
      {"12", 2, 0, "^V", 8, true, false},               // pasted "3x" is no number: no message
      {"12", 2, 0, "^V", 4, false, true},
  };
  QApplication::clipboard()->setText("3x");
  for (const KeyCase& c : cases) {
    QLineEdit box;
    box.setText(QString::fromUtf8(c.text));
    box.setSelection(c.selStart, c.selLen);
    if (c.selLen == 0) box.setCursorPosition(c.selStart);
    // checkKeyLen takes the key by reference and reports a refusal by changing it, so an unchanged
    // key means it passed. A typed character is passed as its code point, a paste as kKeyPaste.
    int key = c.key == "^V" ? zk_Brief::kKeyPaste : int(c.key.toUcs4().front());
    const int before = key;
    zk_Brief::checkKeyLen(box, key, c.limit, c.numeric);
    EXPECT_EQ(key == before, c.passes) << c.text << " + " << c.key.toStdString() << " limit " << c.limit;
  }
  // None of these cases may open a box, not even the refused pastes of "3x" into numeric boxes. A
  // message belongs to a paste that is too long, tested next.
  EXPECT_TRUE(ui.shown().empty());
}

// "abc" takes 3 bytes and the two characters on the clipboard 4, so the paste would make 7 with a
// limit of 6. The key is set to 0, which cancels the paste as a whole; nothing is cut to fit.
TEST(CheckKeyLen, APasteThatDoesNotFitIsRefusedWithAMessage) {
  testing::UiDriver ui;
  ui.answer(ui::vbOK);
  QApplication::clipboard()->setText("中文");
  QLineEdit box;
  box.setText("abc");
  int key = zk_Brief::kKeyPaste;
  zk_Brief::checkKeyLen(box, key, 6, false);
  EXPECT_EQ(key, 0);
  ASSERT_EQ(ui.shown().size(), 1u);
  EXPECT_EQ(ui.shown()[0].text, "文本太小,无法容纳剪贴板数据.");
  EXPECT_EQ(ui.shown()[0].style, ui::vbInformation);
}

// The filter as a box gets it: keys, input-method text and Enter.
TEST(CheckKeyLen, InstalledFilterStopsKeysAndMovesOnEnter) {
  testing::UiDriver ui;
  QWidget window;
  auto* box = new QLineEdit(&window);
  auto* next = new QLineEdit(&window);
  zk_Brief::installKeyLen(box, 4, false);
  window.show();
  // hasFocus is true only in the active window, so without this the check of the Enter key at the
  // end could fail even if the focus had moved.
  QApplication::setActiveWindow(&window);
  box->setFocus();
  auto type = [&](const QString& text, int key = 0) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &press);
  };
  for (const char* key : {"a", "中", "b", "c"}) type(QString::fromUtf8(key));  // c is the fifth byte
  EXPECT_EQ(box->text(), "a中b");
  // Input-method text reaches the box as its own event and not as a key press, so the filter has
  // to catch it separately. The box holds 4 bytes and 文 needs 2 more: refused at limit 4, accepted
  // once the limit is raised to 6.
  QInputMethodEvent commit;
  commit.setCommitString("文");
  QCoreApplication::sendEvent(box, &commit);
  EXPECT_EQ(box->text(), "a中b");
  zk_Brief::setKeyLenLimit(box, 6);
  QInputMethodEvent again;  // the filter cut the first one's text
  again.setCommitString("文");
  QCoreApplication::sendEvent(box, &again);
  EXPECT_EQ(box->text(), "a中b文");
  type("\r", Qt::Key_Return);
  EXPECT_TRUE(next->hasFocus());
}

// The seed rows of the template fit the declared tables.
TEST_F(BriefTest, SeedFilesLoadIntoTheDeclaredTables) {
  // The rows from SetUp have to go first: BriefType is a key, and the seed brings its own 1002 and
  // 1005. RptListDetail is already empty.
  conn().execute("delete from Brief");
  conn().execute("delete from BriefDetail");
  for (const char* table : {"Brief", "BriefDetail", "RptListDetail"})
    EXPECT_GT(db::loadSeedFile(conn(), table, testing::seedFile(table)), 0) << table;
  // Every type that other windows name is there.
  EXPECT_EQ(rows("select count(*) from Brief where BriefType in ('1001','1002','1003','1005','1006','1007','901',"
                 "'0014','0015','2010','fCpCw','fCpZy','fCpCd','rsstate')"),
            QStringList{"14"});
  // No code may belong to a type that Brief lacks, because such codes would have no type node to
  // hang under in the tree.
  EXPECT_TRUE(rows("select BriefType from BriefDetail where BriefType not in (select BriefType from Brief)").isEmpty());
}

}  // namespace
