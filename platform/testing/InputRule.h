#pragma once
// The typed-work rule of an editing window (ui::Form::trackInput), checked as a clerk meets it:
//
//   testing::expectTypedInputIsAsked(ui_, {"基本资料", [&] { return makeBasicPage(); }});
//
// - opened with nothing typed, Esc closes the window at once, without a question (where Esc
//   is the window's way out), and so does the close box;
// - opened again and "1" typed into its first editable box: Esc and the close box each ask
//   "是否保存?" (是/否/取消); 取消 keeps the window open with the text; 否 closes it.
// A box that takes the first Esc itself (a date box giving its date back) gets a second.
#include "testing/TextInput.h"
#include "ui/Form.h"

#include <QLineEdit>
#include <QPushButton>

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace testing {

class UiDriver;

struct InputRuleCase {
  QString name;  // for the test's messages
  // Makes the window, not shown yet; the check shows it modeless and deletes it.
  std::function<std::unique_ptr<ui::Form>()> open;
  // Types into the window as a clerk would; by default "1" by keys into its first
  // editable box in the focus order.
  std::function<void(ui::Form&)> type = {};
  // Esc is the window's way out (it has a cancel button); else Esc leaves it as it is.
  bool escCloses = true;
  // The question of a window that asks in words of its own.
  QString question = QStringLiteral("是否保存?");
};

// The first visible, enabled box of the window that takes typing (a line box that is not
// read-only, a box of many lines), in the focus order; nullptr when none.
QWidget* firstEditableBox(QWidget& window);
// "1" by keys into that box (a test failure when there is none).
void typeIntoFirstBox(ui::Form& form);
// Shows the form modeless as the active window, its pending events handled.
void showActive(ui::Form& form);
// A button of the window clicked (新增, another action), then "1" by keys into a box it opened.
template <class F>
std::function<void(ui::Form&)> clickThenType(QPushButton* F::*button, QLineEdit* F::*box) {
  return [button, box](ui::Form& form) {
    auto& f = dynamic_cast<F&>(form);
    (f.*button)->click();
    typeKeys(f.*box, QStringLiteral("1"));
  };
}

void expectTypedInputIsAsked(UiDriver& ui, const InputRuleCase& c);

// The two halves on a window that is open already (shown modally by the code under test, in
// a UiDriver::onModal handler): with nothing typed it closes at once ...
void expectClosesAtOnce(UiDriver& ui, ui::Form& form, bool escCloses = true);
// ... and with input typed (by type, or "1" into the first editable box) Esc and the close box
// ask; 取消 stays, 否 closes it.
void expectTypedIsAsked(UiDriver& ui, ui::Form& form, const std::function<void(ui::Form&)>& type = {},
                        bool escCloses = true, const QString& question = QStringLiteral("是否保存?"));
inline void expectTypedInputIsAsked(UiDriver& ui, const std::vector<InputRuleCase>& cases) {
  for (const InputRuleCase& c : cases) expectTypedInputIsAsked(ui, c);
}

}  // namespace testing
