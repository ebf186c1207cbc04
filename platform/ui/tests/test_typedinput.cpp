#include "grid/Grid.h"
#include "testing/InputRule.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/DateBox.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// An editing window as the suite's are: boxes loaded from a record, 存盘 and 返回.
class frmEdit : public ui::Form {
 public:
  frmEdit() {
    txtName = new QLineEdit(this);
    cboKind = new QComboBox(this);
    cboKind->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
    chkActive = new QCheckBox(QStringLiteral("在职"), this);
    txtMemo = new QPlainTextEdit(this);
    txtSeek = new QLineEdit(this);
    dtpDate = new ui::DateBox(this);
    Grid1 = new grid::Grid(this);
    Grid1->setMaxCols(2);
    Grid1->setMaxRows(3);
    cmdSave = new QPushButton(QStringLiteral("存盘"), this);
    cmdQuit = new QPushButton(QStringLiteral("返回"), this);
    place(txtName, 120, 120, 3000, 300);
    place(cboKind, 120, 480, 3000, 300);
    place(chkActive, 120, 840, 3000, 300);
    place(txtMemo, 120, 1200, 3000, 600);
    place(txtSeek, 120, 1900, 3000, 300);
    place(dtpDate, 120, 2260, 3000, 300);
    place(Grid1, 120, 2620, 4500, 1500);
    place(cmdSave, 120, 4300, 1200, 375);
    place(cmdQuit, 1500, 4300, 1200, 375);
    setSizeTw(4800, 4900);
    setCancelButton(cmdQuit);
    trackInput();
    ignoreInput(txtSeek);
    connect(cmdSave, &QPushButton::clicked, this, [this] { saveTypedInput(); });
    connect(cmdQuit, &QPushButton::clicked, this, [this] {
      ++quits;
      unloadAsked();
    });
  }

  QLineEdit* txtName;
  QComboBox* cboKind;
  QCheckBox* chkActive;
  QPlainTextEdit* txtMemo;
  QLineEdit* txtSeek;
  ui::DateBox* dtpDate;
  grid::Grid* Grid1;
  QPushButton* cmdSave;
  QPushButton* cmdQuit;
  bool saveFails = false;
  bool closesOnSave = false;  // as the suite's editors do: 存盘 stores and closes
  int quits = 0;
  QStringList saved;

 protected:
  void Form_Load() override {
    txtName->setText(QStringLiteral("张三"));
    txtMemo->setPlainText(QStringLiteral("备注"));
    chkActive->setChecked(true);
    cboKind->setCurrentIndex(1);
    dtpDate->setDate(QDate(2026, 1, 2));
    Grid1->SetText(1, 1, QStringLiteral("x"));
  }
  bool saveTypedInput() override {
    if (saveFails) {
      ui::MsgBox(QStringLiteral("存盘失败!"));
      return false;
    }
    saved << txtName->text();
    setInputSaved();
    if (closesOnSave) unload();
    return true;
  }
};

TEST(TypedInput, EveryWayOfTypingCountsAndWhatTheWindowLoadsDoesNot) {
  testing::ensureApplication();
  testing::UiDriver ui;
  struct Case {
    const char* way;
    std::function<void(frmEdit&)> type;
    bool counts;
  };
  std::vector<Case> cases = {
      {"nothing", [](frmEdit&) {}, false},
      {"code writes", [](frmEdit& f) {
         f.txtName->setText(QStringLiteral("李四"));
         f.txtMemo->setPlainText(QStringLiteral("另"));
         f.chkActive->setChecked(false);
         f.cboKind->setCurrentIndex(0);
         f.Grid1->SetText(2, 2, QStringLiteral("y"));
       }, false},
      {"a search box", [](frmEdit& f) {
         f.txtSeek->setFocus();
         testing::putText(f.txtSeek, testing::TextWay::Keys, QStringLiteral("张"));
       }, false},
      {"a tick", [](frmEdit& f) {
         QTest::mouseClick(f.chkActive, Qt::LeftButton, {}, QPoint(6, f.chkActive->height() / 2));
       }, true},
      {"a pick", [](frmEdit& f) {
         f.cboKind->setFocus();
         QTest::keyClick(f.cboKind, Qt::Key_Up);
       }, true},
      {"a date", [](frmEdit& f) {
         f.dtpDate->setFocus(Qt::TabFocusReason);
         QTest::keyClicks(f.dtpDate, QStringLiteral("2026-03-04"));
       }, true},
      {"a grid cell", [](frmEdit& f) {
         f.Grid1->SetActiveCell(2, 1);
         f.Grid1->view()->setFocus();
         QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
       }, true},
  };
  for (testing::TextWay way : testing::textWays()) {
    cases.push_back({testing::wayName(way), [way](frmEdit& f) {
                       f.txtName->setFocus();
                       testing::putText(f.txtName, way, QStringLiteral("丰"));
                     }, true});
    cases.push_back({testing::wayName(way), [way](frmEdit& f) {
                       f.txtMemo->setFocus();
                       testing::putText(f.txtMemo, way, QStringLiteral("丰"));
                     }, true});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    frmEdit f;
    int told = 0;
    QObject::connect(&f, &ui::Form::inputTyped, [&](QWidget* box) { told += box != nullptr; });
    testing::showActive(f);
    EXPECT_FALSE(f.hasUnsavedInput());
    c.type(f);
    EXPECT_EQ(f.hasUnsavedInput(), c.counts);
    EXPECT_EQ(told > 0, c.counts) << "the form tells where input was typed";
    f.setInputSaved();
    EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
  }
  EXPECT_TRUE(ui.shown().empty());
}

TEST(TypedInput, EscTheCloseBoxAndReturnAskAndEachAnswerDoesWhatItSays) {
  testing::ensureApplication();
  testing::UiDriver ui;
  testing::expectTypedInputIsAsked(ui, {QStringLiteral("frmEdit"), [] { return std::make_unique<frmEdit>(); }});

  // 是 saves and closes; a save that fails keeps the window and what was typed.
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "the save fails" : "the save works");
    frmEdit f;
    f.saveFails = fails;
    testing::showActive(f);
    f.txtName->setFocus();
    testing::putText(f.txtName, testing::TextWay::Keys, QStringLiteral("丰"));
    ui.answer(ui::vbYes);
    if (fails) ui.answer(ui::vbOK);
    QTest::mouseClick(f.cmdQuit, Qt::LeftButton);
    EXPECT_EQ(f.isVisible(), fails);
    EXPECT_EQ(f.txtName->text(), QStringLiteral("张三丰"));
    EXPECT_EQ(f.saved, fails ? QStringList() : QStringList{QStringLiteral("张三丰")});
    if (fails) {
      EXPECT_TRUE(f.hasUnsavedInput());
      ui.answer(ui::vbNo);
      EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
    }
  }

  // What was saved is not asked about again; code that closes the window asks nothing.
  frmEdit f;
  testing::showActive(f);
  f.txtName->setFocus();
  testing::putText(f.txtName, testing::TextWay::Keys, QStringLiteral("丰"));
  QTest::mouseClick(f.cmdSave, Qt::LeftButton);
  EXPECT_FALSE(f.hasUnsavedInput());
  QTest::keyClicks(f.txtName, QStringLiteral("!"));
  EXPECT_TRUE(f.unload(ui::vbFormCode));
  const QStringList asked = ui.shownTexts();
  EXPECT_EQ(asked.count(QStringLiteral("是否保存?")), 6) << asked.join(u'|').toStdString();
}

// Esc answered 是 in a window whose save closes it: stored once, closed, and its return
// button is not pressed on the closed window (it would undo what the save told the caller).
TEST(TypedInput, EscSavedByAWindowThatClosesOnSavingPressesNothingMore) {
  testing::ensureApplication();
  testing::UiDriver ui;
  frmEdit f;
  f.closesOnSave = true;
  testing::showActive(f);
  f.txtName->setFocus();
  testing::putText(f.txtName, testing::TextWay::Keys, QStringLiteral("丰"));
  ui.answer(ui::vbYes);
  QTest::keyClick(f.txtName, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.saved, QStringList{QStringLiteral("张三丰")});
  EXPECT_EQ(f.quits, 0);
}

// Esc on a button that only closes a pop-up panel keeps the typed work without a question.
TEST(TypedInput, EscOnAPanelsCloseButtonKeepsTheTypingWithoutAQuestion) {
  testing::ensureApplication();
  testing::UiDriver ui;
  frmEdit f;
  QPushButton panelClose(QStringLiteral("关闭"), &f);
  int closed = 0;
  QObject::connect(&panelClose, &QPushButton::clicked, [&] { ++closed; });
  f.setCancelButton(&panelClose, false);
  testing::showActive(f);
  f.txtName->setFocus();
  testing::putText(f.txtName, testing::TextWay::Keys, QStringLiteral("丰"));
  QTest::keyClick(f.txtName, Qt::Key_Escape);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.hasUnsavedInput());
  EXPECT_TRUE(ui.shown().empty());
  ui.answer(ui::vbNo);
  EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
}

// A window that asks in words of its own asks them on every way out, and nothing else.
class frmOwnWords : public frmEdit {
 public:
  QString unsavedInputQuestion() const override { return QStringLiteral("名称已修改,是否保存?"); }
};

TEST(TypedInput, AWindowOfItsOwnWordsAsksThemOnEveryWayOut) {
  testing::ensureApplication();
  testing::UiDriver ui;
  testing::expectTypedInputIsAsked(ui, {QStringLiteral("frmOwnWords"), [] { return std::make_unique<frmOwnWords>(); },
                                        {}, true, QStringLiteral("名称已修改,是否保存?")});
  frmOwnWords f;
  testing::showActive(f);
  f.txtName->setFocus();
  testing::putText(f.txtName, testing::TextWay::Keys, QStringLiteral("丰"));
  ui.answer(ui::vbCancel);
  EXPECT_FALSE(f.unloadAsked());
  ui.answer(ui::vbNo);
  EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
  const QStringList asked = ui.shownTexts();
  EXPECT_FALSE(asked.contains(QStringLiteral("是否保存?"))) << asked.join(u'|').toStdString();
  EXPECT_EQ(asked.count(QStringLiteral("名称已修改,是否保存?")), 5);
}

// A window whose save closes it, or ends the edit mode that Esc leaves: after 是 to Esc's
// question the cancel button, which would drop or undo what the save did, or close the
// window from the mode the save returned to, is not clicked as well.
TEST(TypedInput, EscWhoseSaveClosedTheWindowOrEndedItsModeClicksNoButton) {
  testing::ensureApplication();
  testing::UiDriver ui;
  class frmSaveEnds : public frmEdit {
   public:
    bool closes = false;
    QPushButton* cmdExit = new QPushButton(QStringLiteral("退出"), this);

   protected:
    bool saveTypedInput() override {
      saved << txtName->text();
      if (closes) unload();
      else setCancelButton(cmdExit);  // back to browsing: Esc now leaves the window
      return true;
    }
  };
  for (const bool closes : {true, false}) {
    SCOPED_TRACE(closes ? "the save closes" : "the save ends the mode");
    frmSaveEnds f;
    f.closes = closes;
    int clicks = 0;
    for (QPushButton* b : {f.cmdQuit, f.cmdExit}) QObject::connect(b, &QPushButton::clicked, [&] { ++clicks; });
    testing::showActive(f);
    f.txtName->setFocus();
    testing::putText(f.txtName, testing::TextWay::Keys, QStringLiteral("丰"));
    ui.answer(ui::vbYes);
    QTest::keyClick(f.txtName, Qt::Key_Escape);
    EXPECT_EQ(f.isVisible(), !closes);
    EXPECT_EQ(f.saved, QStringList{QStringLiteral("张三丰")});
    EXPECT_EQ(clicks, 0);
  }
}

// A window that does not track its input closes as it always did.
TEST(TypedInput, AWindowThatTracksNothingNeverAsks) {
  testing::ensureApplication();
  testing::UiDriver ui;
  frmEdit f;
  f.trackInput(false);
  testing::showActive(f);
  f.txtName->setFocus();
  testing::putText(f.txtName, testing::TextWay::Keys, QStringLiteral("丰"));
  EXPECT_FALSE(f.hasUnsavedInput());
  QTest::keyClick(f.txtName, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(ui.shown().empty());
}

}  // namespace
