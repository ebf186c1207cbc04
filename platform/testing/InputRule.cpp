/*
 * Drives a form with key presses and close requests, and reads from UiDriver's list of shown boxes
 * whether a question came up. expectTypedInputIsAsked opens the case's window twice: one goes
 * through expectClosesAtOnce, a second new one through expectTypedIsAsked. Both take the length of
 * ui.shown() before an action and compare it afterwards. Where a question is expected, its answer
 * is given to the driver before the action that raises it.
 */
#include "testing/InputRule.h"

#include "testing/UiDriver.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace testing {

namespace {

// isVisible() also needs every ancestor shown, so a box on a hidden page does not count, and none
// counts before the form itself is shown.
bool takesTyping(QWidget* w) {
  if (!w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus) return false;
  if (auto* e = qobject_cast<QLineEdit*>(w)) return !e->isReadOnly();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return !p->isReadOnly();
  if (auto* t = qobject_cast<QTextEdit*>(w)) return !t->isReadOnly();
  return false;
}

// Esc as the keyboard gives it to whatever has the focus; a box that takes the first one
// itself (giving back what it held) gets a second.
void pressEsc(UiDriver& ui, ui::Form& form) {
  const size_t before = ui.shown().size();
  QWidget* target = QApplication::focusWidget();
  // With the focus nowhere or in another window, the key goes to the form itself.
  if (!target || target->window() != &form) target = &form;
  QTest::keyClick(target, Qt::Key_Escape);
  // A new box or a closed form means that the first Esc did its work; a second one would then act
  // on the next state.
  if (ui.shown().size() == before && form.isVisible()) {
    // The first key may have moved the focus, so it is looked up again.
    target = QApplication::focusWidget();
    if (!target || target->window() != &form) target = &form;
    QTest::keyClick(target, Qt::Key_Escape);
  }
}

std::unique_ptr<ui::Form> showIt(const InputRuleCase& c) {
  std::unique_ptr<ui::Form> f = c.open();
  if (f) showActive(*f);
  return f;
}

}  // namespace

void typeIntoFirstBox(ui::Form& form) {
  QWidget* box = firstEditableBox(form);
  ASSERT_NE(box, nullptr) << "no box to type into";
  box->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(box, QStringLiteral("1"));
}

void showActive(ui::Form& form) {
  ui::showModeless(&form);
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  // Activation and focus changes arrive as events; handling them here settles focusWidget() before
  // keys are sent.
  QApplication::processEvents();
}

QWidget* firstEditableBox(QWidget& window) {
  // The focus chain, as Tab walks it from the window.
  QWidget* w = window.nextInFocusChain();
  // The chain is a ring that leads back to the window, which ends the walk; guard bounds it in
  // case the window is never met.
  for (int guard = 0; w && w != &window && guard < 10000; ++guard, w = w->nextInFocusChain())
    if (w->window() == &window && takesTyping(w)) return w;
  for (QWidget* child : window.findChildren<QWidget*>())
    if (child->window() == &window && takesTyping(child)) return child;
  return nullptr;
}

namespace {

bool askedSave(UiDriver& ui, size_t before, const QString& question) {
  if (ui.shown().size() != before + 1) return false;
  const testing::Shown& s = ui.shown().back();
  // The low three bits of the style hold the button set, so a style with a higher bit added, such
  // as 32 for an icon, still compares equal.
  return s.text == question && (s.style & 7) == ui::vbYesNoCancel;
}

}  // namespace

void expectClosesAtOnce(UiDriver& ui, ui::Form& f, bool escCloses) {
  ASSERT_TRUE(f.isVisible()) << "the window does not open";
  const size_t before = ui.shown().size();
  if (escCloses) {
    pressEsc(ui, f);
    EXPECT_FALSE(f.isVisible()) << "Esc with nothing typed closes the window";
  }
  // Still open here means that Esc was not tried or did not close the window; the close box is
  // then the way to close it.
  if (f.isVisible()) {
    EXPECT_TRUE(f.unload(ui::vbFormControlMenu)) << "the close box closes the window";
  }
  EXPECT_EQ(ui.shown().size(), before) << "nothing typed, nothing asked: "
                                       << (ui.shown().size() > before ? ui.shown().back().text.toStdString() : "");
}

void expectTypedIsAsked(UiDriver& ui, ui::Form& f, const std::function<void(ui::Form&)>& type, bool escCloses,
                        const QString& question) {
  ASSERT_TRUE(f.isVisible()) << "the window does not open";
  if (type) {
    type(f);
  } else {
    typeIntoFirstBox(f);
  }
  // A fatal assertion inside the typing step returns from that function alone, so the failure has
  // to be looked for here.
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(f.hasUnsavedInput()) << "the typing does not count as unsaved input";
  size_t before = ui.shown().size();
  if (escCloses) {
    ui.answer(ui::vbCancel);
    pressEsc(ui, f);
    EXPECT_TRUE(askedSave(ui, before, question))
        << "Esc asks before it drops the typed input: "
        << (ui.shown().size() > before ? ui.shown().back().text.toStdString() : "");
  } else {
    pressEsc(ui, f);
    EXPECT_EQ(ui.shown().size(), before) << "Esc is not this window's way out";
  }
  EXPECT_TRUE(f.isVisible()) << "取消 keeps the window";
  EXPECT_TRUE(f.hasUnsavedInput()) << "取消 keeps the typed input";

  // Counted anew for each action, because askedSave wants exactly one box more than before.
  before = ui.shown().size();
  ui.answer(ui::vbCancel);
  EXPECT_FALSE(f.unload(ui::vbFormControlMenu)) << "取消 to the close box keeps the window";
  EXPECT_TRUE(askedSave(ui, before, question)) << "the close box asks before it drops the typed input";
  EXPECT_TRUE(f.isVisible());

  before = ui.shown().size();
  ui.answer(ui::vbNo);
  EXPECT_TRUE(f.unload(ui::vbFormControlMenu)) << "否 closes the window";
  EXPECT_TRUE(askedSave(ui, before, question));
  EXPECT_FALSE(f.isVisible());
}

void expectTypedInputIsAsked(UiDriver& ui, const InputRuleCase& c) {
  SCOPED_TRACE(c.name.toStdString());
  {
    // The inner block destroys the first window before the second is opened, so the typing starts
    // on an untouched form.
    std::unique_ptr<ui::Form> f = showIt(c);
    ASSERT_TRUE(f) << "the window does not open";
    expectClosesAtOnce(ui, *f, c.escCloses);
  }
  std::unique_ptr<ui::Form> f = showIt(c);
  ASSERT_TRUE(f) << "the window does not open";
  expectTypedIsAsked(ui, *f, c.type, c.escCloses, c.question);
}

}  // namespace testing
