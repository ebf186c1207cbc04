#include "testing/UiDriver.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A window that asks before it saves, as the windows of the suite do.
class frmAsk : public ui::Form {
 public:
  frmAsk() {
    txtName = new QLineEdit(this);
    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    place(txtName, 120, 120, 3000, 300);
    place(cmdOK, 120, 600, 1200, 375);
    place(cmdCancel, 1500, 600, 1200, 375);
    setSizeTw(3300, 1200);
    setCancelButton(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &frmAsk::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAsk::cmdCancel_Click);
  }
  void cmdOK_Click() {
    const QString q = QStringLiteral("[") + txtName->text() + QStringLiteral("]: 保存确定 ?");
    if (ui::MsgBox(q, ui::vbYesNo + ui::vbQuestion, QStringLiteral("客户")) != ui::vbYes) return;
    saved = txtName->text();
    setResult(1);
    unload();
  }
  void cmdCancel_Click() { unload(); }

  QLineEdit* txtName;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QString saved;
  int loads = 0;

 protected:
  void Form_Load() override {
    ++loads;
    txtName->setText(QStringLiteral("默认"));
  }
};

// Asks before it closes; Cancel keeps it open.
class frmQuit : public ui::Form {
 public:
  std::vector<int> modes;
  int unloads = 0;

 protected:
  void Form_QueryUnload(int& cancel, int mode) override {
    modes.push_back(mode);
    if (ui::MsgBox(QStringLiteral("退出: 测试 ?"), ui::vbOKCancel + ui::vbQuestion) == ui::vbCancel) cancel = 1;
  }
  void Form_Unload(int&) override { ++unloads; }
};

// Gives up while loading, as a window does whose data cannot be opened.
class frmGiveUp : public ui::Form {
 protected:
  void Form_Load() override {
    setResult(5);
    unload();
  }
};

class frmHideWithResult : public ui::Form {
 protected:
  void Form_Load() override { setResult(9); }
};

TEST(Form, ModalFormAnswersItsMessageBoxesAndWritesItsResult) {
  testing::UiDriver ui;
  ui.answer(ui::vbNo);
  ui.answer(ui::vbYes);
  ui.onModal<frmAsk>([](frmAsk& f) {
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.txtName->text(), QStringLiteral("默认")) << "Form_Load runs before the action";
    f.txtName->setText(QStringLiteral("张三"));
    f.cmdOK->click();  // No: the window stays
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.saved.isEmpty());
    f.cmdOK->click();  // Yes: saved and closed
  });

  frmAsk f;
  EXPECT_EQ(ui::showModal(f), 1);
  EXPECT_EQ(f.saved, QStringLiteral("张三"));
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(f.isLoaded());
  EXPECT_EQ(f.loads, 1);
  ASSERT_EQ(ui.shown().size(), 2u);
  const testing::Shown& last = ui.shown().back();
  EXPECT_EQ(last.text, QStringLiteral("[张三]: 保存确定 ?"));
  EXPECT_EQ(last.style, ui::vbYesNo + ui::vbQuestion);
  EXPECT_EQ(last.title, QStringLiteral("客户"));
  EXPECT_EQ(last.answer, ui::vbYes);
}

TEST(Form, QueryUnloadCancelKeepsTheWindowOpen) {
  testing::UiDriver ui;
  frmQuit f;
  ui::showModeless(&f);
  ASSERT_TRUE(f.isVisible());

  ui.answer(ui::vbCancel);
  EXPECT_FALSE(f.close());  // from code: mode 1, refused
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.isLoaded());
  EXPECT_EQ(f.unloads, 0);

  ui.answer(ui::vbOK);
  EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.modes, (std::vector<int>{ui::vbFormCode, ui::vbFormControlMenu}));
  EXPECT_EQ(f.unloads, 1);
  EXPECT_EQ(ui.shown().back().title, ui::appTitle()) << "a box without a title carries the application title";

  // A modal window the test leaves open is closed by the driver as the user would close it.
  frmQuit g;
  ui.answer(ui::vbOK);
  ui.onModal<frmQuit>([](frmQuit&) {});
  ui::showModal(g);
  EXPECT_FALSE(g.isVisible());
  EXPECT_EQ(g.modes, std::vector<int>{ui::vbFormControlMenu});
}

// A window whose box reports leaving it to the window, as the entry windows do.
int leftWhileGone = 0, leftWhileAlive = 0;
class frmLeave : public ui::Form {
 public:
  frmLeave() {
    box = new QLineEdit(this);
    other = new QLineEdit(this);
    connect(box, &QLineEdit::editingFinished, this, [this] { boxLeft(); });
    box->installEventFilter(this);
  }
  ~frmLeave() override { gone = true; }
  void boxLeft() { ++(gone ? leftWhileGone : leftWhileAlive); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box && event->type() == QEvent::FocusOut) boxLeft();
    return ui::Form::eventFilter(watched, event);
  }
  QLineEdit* box;
  QLineEdit* other;
  bool gone = false;
};

// Destroyed with the focus in a box, the window is hidden after its own part is gone: the
// box's leave then reaches no handler of that part.
TEST(Form, BoxLeftWhileItsWindowIsDestroyedReachesNoHandlerOfTheWindow) {
  leftWhileGone = leftWhileAlive = 0;
  {
    frmLeave f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.box);
    f.box->setText(QStringLiteral("typed"));
    f.other->setFocus();  // while the window lives, leaving the box still reports it
    EXPECT_EQ(leftWhileAlive, 2) << "the signal and the filter";
    f.box->setFocus();
    f.box->setText(QStringLiteral("typed again"));
  }
  EXPECT_EQ(leftWhileGone, 0);
}

TEST(Form, FormThatUnloadsWhileLoadingIsNeverShownAndDoesNotHang) {
  frmGiveUp f;  // the real prompter: exec() must return at once
  EXPECT_EQ(ui::showModal(f), 5);
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(f.isLoaded());
}

TEST(Form, HideEndsModalShowingButKeepsTheFormLoaded) {
  testing::ensureApplication();
  frmHideWithResult f;
  QTimer::singleShot(0, &f, [&f] { f.hide(); });
  EXPECT_EQ(f.exec(), 9) << "a result set while loading survives exec()";
  EXPECT_TRUE(f.isLoaded());
  EXPECT_TRUE(f.unload());
}

TEST(Form, EscapeClicksTheCancelButtonOnly) {
  testing::UiDriver ui;
  auto esc = [](QWidget& w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
  };
  frmAsk withCancel;
  ui::showModeless(&withCancel);
  esc(withCancel);
  EXPECT_FALSE(withCancel.isVisible());

  ui::Form plain;
  ui::showModeless(&plain);
  esc(plain);
  EXPECT_TRUE(plain.isVisible()) << "without a cancel button Esc does nothing";
  EXPECT_TRUE(plain.unload());
}

// Enter in a box presses no button but the one the window made its default: the first button
// of a window (新增 here) is not pressed from a lookup box.
TEST(Form, EnterInABoxClicksOnlyTheDefaultButtonTheWindowChose) {
  testing::UiDriver ui;
  for (const bool withDefault : {false, true}) {
    ui::Form f;
    auto* add = new QPushButton(QStringLiteral("新增(&A)"), &f);
    auto* code = new QLineEdit(&f);
    auto* ok = new QPushButton(QStringLiteral("确定"), &f);
    code->move(0, 40);
    ok->move(0, 80);
    if (withDefault) ok->setDefault(true);
    int added = 0, confirmed = 0;
    QObject::connect(add, &QPushButton::clicked, [&] { ++added; });
    QObject::connect(ok, &QPushButton::clicked, [&] { ++confirmed; });
    ui::showModeless(&f);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("0006"));
    QTest::keyClick(code, Qt::Key_Return);
    QTest::keyClick(code, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(added, 0) << withDefault;
    EXPECT_EQ(confirmed, withDefault ? 2 : 0);
    EXPECT_TRUE(f.isVisible());
    // Shown again, the window has the default it chose, not the one the dialog picked.
    EXPECT_TRUE(f.unload());
    ui::showModeless(&f);
    f.activateWindow();
    code->setFocus();
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(added, 0) << withDefault;
    EXPECT_EQ(confirmed, withDefault ? 3 : 0);
    // A button with the focus still takes Enter.
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Return);
    EXPECT_EQ(added, 1) << withDefault;
    EXPECT_TRUE(f.unload());
  }
}

TEST(Form, ModelessFormDeletesItselfWhenUnloaded) {
  testing::UiDriver ui;
  QPointer<frmAsk> f = new frmAsk;
  ui::showModeless(f, true);
  EXPECT_EQ(ui.modeless<frmAsk>(), f.data());
  f->cmdCancel->click();
  EXPECT_EQ(ui.modeless<frmAsk>(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
}

TEST(Form, GeometryIsInTwips) {
  testing::ensureApplication();
  const std::vector<std::pair<int, int>> rounding{{0, 0}, {7, 0}, {8, 1}, {15, 1}, {22, 1}, {23, 2}, {-8, -1}};
  for (auto [tw, px] : rounding) EXPECT_EQ(ui::twipsToPx(tw), px) << tw << " twips";

  ui::Form f;
  auto* child = new QWidget(&f);
  f.place(child, 120, 150, 9165, 585);
  EXPECT_EQ(child->geometry(), QRect(8, 10, 611, 39));
  EXPECT_EQ(ui::rectTw(child), QRect(120, 150, 9165, 585));
  f.setSizeTw(6435, 1875);
  EXPECT_EQ(f.size(), QSize(429, 125));
  EXPECT_EQ(f.widthTw(), 6435);

  // Larger than the screen: centred at negative coordinates.
  const QRect screen = f.screen()->geometry();
  f.resize(screen.width() + 200, screen.height() + 100);
  ui::centerForm(f);
  EXPECT_EQ(f.pos(), QPoint(screen.x() - 100, screen.y() - 50));
}

TEST(UiDriver, FormShownWithExecGoesThroughTheDriverToo) {
  testing::UiDriver ui;
  ui.answer(ui::vbYes);
  ui.onModal<frmAsk>([](frmAsk& f) { f.cmdOK->click(); });
  frmAsk f;
  EXPECT_EQ(f.exec(), 1);
  EXPECT_EQ(f.saved, QStringLiteral("默认"));
}

TEST(UiDriver, FailsLoudlyOnWhatTheTestDidNotExpect) {
  testing::UiDriver ui;
  int r = 0;
  EXPECT_NONFATAL_FAILURE(r = ui::MsgBox(QStringLiteral("意外的消息"), ui::vbOKCancel, QStringLiteral("标题")),
                          "意外的消息");
  EXPECT_EQ(r, ui::vbCancel) << "an unexpected box is cancelled, never waited on";
  EXPECT_NONFATAL_FAILURE(r = ui::MsgBox(QStringLiteral("是否继续"), ui::vbYesNo), "是否继续");
  EXPECT_EQ(r, ui::vbNo);

  ui.answer(ui::vbYes);
  EXPECT_NONFATAL_FAILURE(ui::MsgBox(QStringLiteral("确定删除"), ui::vbOKCancel), "not a button");

  frmAsk f;
  EXPECT_NONFATAL_FAILURE(ui::showModal(f), "frmAsk");
  EXPECT_EQ(f.loads, 0) << "an unexpected modal window is not loaded";

  EXPECT_NONFATAL_FAILURE(
      {
        testing::UiDriver inner;
        inner.answer(ui::vbOK);
      },
      "never used");
  EXPECT_NONFATAL_FAILURE(
      {
        testing::UiDriver inner;
        inner.onModal<frmQuit>([](frmQuit&) {});
      },
      "frmQuit");
  EXPECT_EQ(&ui::prompter(), &ui) << "an inner driver puts the outer one back";
}

}  // namespace
