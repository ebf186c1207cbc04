// The product table and the product window: the new key, the uses that keep a product,
// the search condition, record editing and the picker's hand-back, on both engines.
#include "MasterTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "grid/Grid.h"
#include "testing/Screenshot.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/frmCp.h"
#include "zk_Vud_Ocx/mdlVudCp.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"
#include "zk_Vud_Ocx/zkVud.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace zk_Vud_Ocx::test {
namespace {

class Cp : public MasterTest {
 protected:
  // curCpID() returns a reference to a value that outlives the window, so a choice left by one
  // test would otherwise be seen by the next.
  void SetUp() override {
    MasterTest::SetUp();
    curCpID() = 0;
  }
  CpRow row(const QString& code, const QString& name) {
    CpRow r;
    r.code = code;
    r.name = name;
    return r;
  }
  // The condition and its parameters belong together: getProductWhere fills p while it builds the
  // text, so the same p must go to the query.
  QStringList codesWhere(const CpSearch& s) {
    db::Params p;
    const QString w = getProductWhere(s, p);
    return column("SELECT fCpCode FROM tVUD_Cp WHERE " + w + " ORDER BY fCpCode", p);
  }
};

TEST_P(Cp, FirstProductGetsKeyTwoAndATakenCodeWritesNothing) {
  // On an empty table the first key is 2, not 1.
  EXPECT_EQ(addProduct(row("A1", "螺丝")), 2);
  EXPECT_EQ(addProduct(row("A2", "螺丝")), 3) << "names may repeat";
  // 0 means that nothing was written, which the count of 2 confirms.
  EXPECT_EQ(addProduct(row("A1", "别的")), 0);
  EXPECT_EQ(column("SELECT COUNT(*) FROM tVUD_Cp").value(0), "2");
}

TEST_P(Cp, EveryUseKeepsAProductAndAFailedCountRefuses) {
  product(5, "P5", "产品");
  struct Case {
    const char* sql;
    int use;
  };
  // The expected number tells which use was found, and cpUseMessage turns it into text. In the
  // last case the product stands in fCpPjID, not in fCpID.
  const Case cases[] = {
      {"INSERT INTO tVUD_CkDj_Bak02 (fInvID, fCpID) VALUES (1, 5)", 0},  // only an archived bill
      {"INSERT INTO tVUD_CkJh02 (fInvID, fCpID) VALUES (1, 5)", 0},      // a plan
      {"INSERT INTO tVUD_CkXjBj02 (fInvID, fCpID) VALUES (1, 5)", 0},    // an inquiry or quote
      {"INSERT INTO tVUD_CkTj (fCpID, fCkName) VALUES (5, 'W')", 0},     // stock
      {"INSERT INTO tVUD_CkHt02 (fInvID, fCpID) VALUES (1, 5)", 1},
      {"INSERT INTO tVUD_CpTj01 (fTjID, fTjCode, fTjName, fCpID) VALUES (1, 'T', 't', 5)", 2},
      {"INSERT INTO tVUD_CpTj02 (fTjID, fRowID, fCpPjID) VALUES (1, 1, 5)", 3},
  };
  // Must name every table used in the cases. A row left behind would answer for the cases after
  // it.
  const QStringList tables{"tVUD_CkDj_Bak02", "tVUD_CkJh02", "tVUD_CkXjBj02", "tVUD_CkTj",
                           "tVUD_CkHt02",     "tVUD_CpTj01", "tVUD_CpTj02"};
  // -1 is the answer for a product nothing uses, so it is the baseline for the cases.
  EXPECT_EQ(getCpUse(5), -1);
  for (const Case& c : cases) {
    conn().execute(c.sql);
    EXPECT_EQ(getCpUse(5), c.use) << c.sql;
    for (const QString& t : tables) conn().execute("DELETE FROM " + t);
  }
  EXPECT_EQ(cpUseMessage(0, "产品"), "[产品]：该产品已经投入仓库单据的使用，不可删除。请选择“停用”！");
  conn().execute("DROP TABLE tVUD_CkHt02");
  // The remaining tables are empty, so a failed count taken for zero would give -1 and let the
  // product go. -2 keeps the two apart.
  EXPECT_EQ(getCpUse(5), -2);
}

TEST_P(Cp, SearchBindsEveryTextAndPrice) {
  product(1, "A1", "螺丝");
  product(2, "a2", "O'Neil");
  product(3, "B1", "垫片");
  // Prices become 10, 20 and 30 by key, and only product 3 has a model text.
  conn().execute("UPDATE tVUD_Cp SET fCpPrice1 = fCpID * 10, fCpGG = CASE WHEN fCpID = 3 THEN 'M6' ELSE '' END");
  CpSearch s;
  EXPECT_EQ(codesWhere(s), (QStringList{"A1", "B1", "a2"})) << "nothing ticked lists every product";
  s.code = true;
  // The star stands for any ending, and case is ignored: A1 and a2 match, B1 does not.
  s.codeText = "A*";
  EXPECT_EQ(codesWhere(s).size(), 2);
  // Unticks the earlier condition, so each search below stands on its own.
  s = {};
  s.name = true;
  // Found without a star and in lower case: a name search looks for the text anywhere in the
  // value.
  s.nameText = "o'n";
  EXPECT_EQ(codesWhere(s), QStringList{"a2"}) << "a quote is only a character";
  s.nameText = "m6";
  EXPECT_EQ(codesWhere(s), QStringList{"B1"}) << "the model column fCpGG is searched too";
  s = {};
  s.cw = true;
  EXPECT_EQ(codesWhere(s).size(), 0) << "an empty text matches empty values only";
  s = {};
  // Index 1 is the column fCpPrice1. With >= and 20 it finds products 2 and 3, at 20 and 30.
  s.price[1] = true;
  s.priceOp[1] = ">=";
  s.priceText[1] = "20";
  EXPECT_EQ(codesWhere(s), (QStringList{"B1", "a2"}));
  // An operator cannot be bound like a value. Text that is not a known operator acts as =, so only
  // the product at exactly 20 is left.
  s.priceOp[1] = "1; DROP TABLE tVUD_Cp";
  EXPECT_EQ(codesWhere(s), QStringList{"a2"}) << "an unknown operator compares equal";
}

// Adds nothing to Cp, but as a type of its own it forms a separate suite and needs its own line at
// the engine macros.
class CpWindow : public Cp {};

TEST_P(CpWindow, PickerHandsBackTheChoiceOnlyOnSelect) {
  product(2, "A1", "螺丝");
  product(3, "A2", "螺母");
  product(4, "B1", "垫片");
  struct Case {
    int how;  // 0 选定, 1 退出>>, 2 the close box
    int32_t expected;
  };
  for (const Case c : {Case{0, 3}, Case{1, 0}, Case{2, 0}}) {
    frmCp f;
    // The search text and the picker mode are set before ensureLoaded, which uses them to fill the
    // grid and to show or hide the buttons. A* leaves two of the three products.
    f.CpCode = "A*";
    f.CpNoEdit = 1;
    f.ensureLoaded();
    ASSERT_EQ(f.Grid1->MaxRows(), 2);
    EXPECT_FALSE(f.cmdOK->isHidden());
    EXPECT_TRUE(f.CmdAction[1]->isHidden());
    f.Grid1->SetActiveCell(1, 2);
    f.showRowProduct(2);
    // Moving to a row already sets the shared key, before anything is confirmed. That is why
    // leaving by the other two ways has to put it back to 0.
    EXPECT_EQ(curCpID(), 3);
    if (c.how == 0) f.cmdOK_Click();
    else if (c.how == 1) f.cmdQuit_Click();
    else f.unload(ui::vbFormControlMenu);
    EXPECT_EQ(curCpID(), c.expected) << c.how;
  }
}

TEST_P(CpWindow, RecordEditingKeepsItsRules) {
  product(2, "A1", "螺丝");
  frmCp f;
  f.ensureLoaded();
  // The index picks the action: 1 adds, and 3, used further down, deletes.
  f.CmdAction_Click(1);
  f.txtCpCode->setText("A2");
  f.txtCpName->setText("螺丝");
  size_t mark = ui_.shown().size();
  // The name is taken by product 2, which is allowed but asked about. After No the edit stays
  // open, and the following steps go on in it.
  ui_.answer(ui::vbNo);
  f.cmdSave_Click();
  EXPECT_EQ(shownSince(mark), QStringList{"[品名]已有存在，继续 ?"});
  EXPECT_EQ(column("SELECT COUNT(*) FROM tVUD_Cp").value(0), "1") << "No writes nothing";

  // A box that refuses quotes says so when it is left; leaving for a message box is no leaving.
  f.txtCpGG->setText("M'6");
  mark = ui_.shown().size();
  // Two ways of losing the focus are sent by hand. The single message expected below must come
  // from the second, the Tab.
  QFocusEvent toMessage(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(f.txtCpGG, &toMessage);
  ui_.answer(ui::vbOK);
  QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(f.txtCpGG, &tab);
  EXPECT_EQ(shownSince(mark), QStringList{"文本错误: 文本中不可含有<引号>或<单引号> !"});
  f.txtCpGG->clear();

  // Limits follow each other; the box just left wins.
  f.txtSl[0]->setText("5");
  f.txtSl[1]->setText("0");
  f.txtSl_LostFocus(0);
  EXPECT_EQ(f.txtSl[1]->text(), "5");
  f.txtSl[1]->setText("3");
  f.txtSl_LostFocus(1);
  EXPECT_EQ(f.txtSl[0]->text(), "3");
  // Five characters go in and four stay.
  f.cboCpUnit->setCurrentText("五个汉字五");
  f.cboCpUnit_Validate();
  EXPECT_EQ(f.cboCpUnit->currentText(), "五个汉字");

  // Yes accepts the repeated name this time, so the save goes through and the new product gets key
  // 3.
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(column("SELECT fCpSlMin || '/' || fCpSlMax || '/' || fCpUnit FROM tVUD_Cp WHERE fCpID = 3"),
            QStringList{pg() ? "3/3/五个汉字" : "3.0/3.0/五个汉字"});
  EXPECT_EQ(f.editMode, 1) << "the window stays in adding";
  f.cmdSaveCancel_Click();

  // A product only an archived bill names stays.
  conn().execute("INSERT INTO tVUD_CkDj_Bak02 (fInvID, fCpID) VALUES (1, 2)");
  f.Grid1->SetActiveCell(1, 1);
  f.showRowProduct(1);
  ASSERT_EQ(curCpID(), 2);
  f.CmdAction_Click(3);
  // Two messages follow, and the reason for keeping the product is the second.
  mark = ui_.shown().size();
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(shownSince(mark).value(1), "[螺丝]：该产品已经投入仓库单据的使用，不可删除。请选择“停用”！");
  EXPECT_EQ(column("SELECT COUNT(*) FROM tVUD_Cp").value(0), "2");
  if (!pg()) {
    f.cmdSaveCancel_Click();
    EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath("zk_frmCp.png")));
    vud().Language = 1;
    frmCp t;
    t.ensureLoaded();
    t.SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(testing::grabPng(t, QDir::temp().filePath("zk_frmCp_1.png")));
  }
}

// By keys and clicks: a quote in a box that refuses it when left is refused by the save too,
// with the box's own message said once, the focus back in the box and nothing stored,
// whether the box was typed into and left for the button or only filled.
TEST_P(CpWindow, TheSaveRefusesAQuoteAsLeavingItsBoxDoes) {
  frmCp f;
  // The test needs real focus changes, and focusWidget() answers reliably only for an active
  // window.
  ui::showModeless(&f);
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  struct Case {
    QLineEdit* frmCp::*box;
    bool typed;
  };
  for (const Case c : {Case{&frmCp::txtCpGG, true}, Case{&frmCp::txtCpBarCode, true}, Case{&frmCp::txtCpGG, false},
                       Case{&frmCp::txtCpBarCode, false}}) {
    QLineEdit* box = f.*(c.box);
    QTest::mouseClick(f.CmdAction[1], Qt::LeftButton);
    ASSERT_EQ(f.editMode, 1);
    QTest::keyClicks(f.txtCpCode, "Q1");
    f.txtCpName->setText(QStringLiteral("产品"));
    if (c.typed) {
      // Typing gives the box the focus, so the click on save also makes it lose it. Both the
      // leaving and the save could then complain, yet one message is expected.
      box->setFocus();
      QTest::keyClicks(box, "M'6");
    } else {
      // The focus is kept elsewhere, so the box is never left and the save has to find the quote
      // itself.
      f.txtCpName->setFocus();
      box->setText("M'6");
    }
    const size_t mark = ui_.shown().size();
    ui_.answer(ui::vbOK);
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    // Lets queued focus changes run before the focus is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(shownSince(mark), QStringList{"文本错误: 文本中不可含有<引号>或<单引号> !"}) << c.typed;
    EXPECT_EQ(QApplication::focusWidget(), box) << c.typed;
    EXPECT_EQ(column("SELECT COUNT(*) FROM tVUD_Cp").value(0), "0") << c.typed;
    EXPECT_EQ(f.editMode, 1);
    // Emptied first, as leaving the box with the quote in it would raise the message again during
    // the cancel.
    box->clear();
    ui_.answer(ui::vbNo);  // 是否保存?: the product typed is dropped
    ui_.answer(ui::vbOK);  // 未有符合条件的产品记录！
    f.cmdSaveCancel_Click();
  }
  f.unload();
}

ZK_ON_BOTH_ENGINES(Cp);
ZK_ON_BOTH_ENGINES(CpWindow);

// A new account set's product window, reached from the control: the shipped settings give
// prices their four decimals, so a price with a fraction is shown and kept as typed.
class CpOnTemplate : public testing::AccountSetTest {
 protected:
  CpOnTemplate() {
    testing::ensureApplication();
    registerControls();
    control = com::registry().create(QStringLiteral("zkVud_Ocx.zkVud"));
    control->setProp(QStringLiteral("UserPath"), accountSet_.path());
    control->setProp(QStringLiteral("Password"), db::accountSetPassword());
    control->setProp(QStringLiteral("UserName"), QStringLiteral("主管"));
    control->setProp(QStringLiteral("ZgName"), QStringLiteral("主管"));
    control->setProp(QStringLiteral("myPower"), QString(460, QLatin1Char('1')));
  }
  ScopedRecord record_;
  testing::UiDriver ui_;
  std::unique_ptr<com::Control> control;
};

TEST_F(CpOnTemplate, ACostPriceWithAFractionIsShownAndStoredAsTyped) {
  // Typed text, the text after leaving the box, and the number stored. 0.1235 uses all four
  // decimals, so any rounding to fewer would show.
  const struct {
    const char* typed;
    const char* shown;
    double stored;
  } cases[] = {{"1.5", "1.5000", 1.5}, {"0.1235", "0.1235", 0.1235}, {"2", "2.0000", 2}};
  int n = 0;
  for (const auto& c : cases) {
    // Products stay in the account set from one turn to the next, so each needs a code of its own.
    const QString code = QStringLiteral("T%1").arg(++n);
    // Runs inside Refresh(2) below, while this turn's code and c still exist, so capturing them by
    // reference holds. It must close the window at its end, or Refresh would not return.
    ui_.onModal<frmCp>([&](frmCp& f) {
      f.CmdAction_Click(1);
      f.txtCpCode->setText(code);
      f.txtCpName->setText(QStringLiteral("品%1").arg(n));
      f.txtPrice[0]->setText(QString::fromLatin1(c.typed));
      // Setting the text from code moves no focus, so the step that formats the price is called
      // directly.
      f.txtPrice_LostFocus(f.txtPrice[0]);
      EXPECT_EQ(f.txtPrice[0]->text(), QString::fromLatin1(c.shown)) << c.typed;
      ui_.answer(ui::vbOK);
      ui_.answer(ui::vbOK);
      f.cmdSave_Click();
      f.cmdQuit_Click();
    });
    control->call(QStringLiteral("Refresh"), {2});
    db::Recordset rs = accountSet_.conn().open("SELECT fCpPrice0 FROM tVUD_Cp WHERE fCpCode = ?", {code});
    ASSERT_FALSE(rs.EOF_()) << c.typed;
    EXPECT_DOUBLE_EQ(rs[0].toDouble(), c.stored) << c.typed;
  }
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
