#include "ui/Form.h"

#include "grid/Grid.h"
#include "ui/FontMap.h"
#include "ui/MsgBox.h"
#include "ui/Prompter.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

namespace ui {

namespace {

// Marks the buttons a window made its default (QPushButton::setDefault) before it was shown.
constexpr char kChosenDefault[] = "zkChosenDefault";
// A box whose input the form watches already, and one whose input does not count.
constexpr char kWatched[] = "zkInputWatched";
constexpr char kNoInput[] = "zkNoInput";

bool hasChosenDefault(const QWidget& window) {
  for (const QPushButton* b : window.findChildren<QPushButton*>())
    if (b->window() == &window && b->property(kChosenDefault).toBool()) return true;
  return false;
}

}  // namespace

Form::Form(QWidget* parent) : QDialog(parent) {
  installFontSubstitutions();
  // The windows were designed in 宋体 9 point.
  setFont(QFont(QStringLiteral("宋体"), 9));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

Form::~Form() {
  // QDialog hides the window after the derived window is gone: a box that loses the focus
  // then must not reach the handlers the window connected or its event filter.
  for (QObject* part : findChildren<QObject*>()) {
    QObject::disconnect(part, nullptr, this, nullptr);
    part->removeEventFilter(this);
  }
}

void Form::ensureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  Form_Load();
  // What Form_Load put into the boxes is what was loaded, not typed.
  if (tracking_ && loaded_) watchInput(this);
  typed_ = false;
}

void Form::trackInput(bool on) {
  tracking_ = on;
  if (on && loaded_) watchInput(this);
}

void Form::watchInput(QWidget* root) {
  if (!root) return;
  QList<QWidget*> boxes = root->findChildren<QWidget*>();
  boxes.prepend(root);
  for (QWidget* w : boxes) {
    if (w->property(kWatched).toBool()) continue;
    const auto typed = [w] { noteTyped(w); };
    // Signals that only the user's own changes send; for the rest, a change while the box
    // has the focus is the user's.
    const auto typedWhenFocused = [w] {
      if (w->hasFocus()) noteTyped(w);
    };
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      connect(e, &QLineEdit::textEdited, this, typed);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      connect(c, &QComboBox::activated, this, typed);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (!qobject_cast<QPushButton*>(w)) connect(b, &QAbstractButton::clicked, this, [w, b] {
          if (b->isCheckable()) noteTyped(w);
        });
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
      connect(p, &QPlainTextEdit::textChanged, this, typedWhenFocused);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
      connect(t, &QTextEdit::textChanged, this, typedWhenFocused);
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
      connect(d, &QDateTimeEdit::dateTimeChanged, this, typedWhenFocused);
    } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
      connect(s, &QSpinBox::valueChanged, this, typedWhenFocused);
    } else if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) {
      connect(s, &QDoubleSpinBox::valueChanged, this, typedWhenFocused);
    } else if (auto* g = qobject_cast<grid::Grid*>(w)) {
      // A grid says what its user changed: a cell typed, ticked, picked or pasted.
      const auto cell = [w](int, int) { noteTyped(w); };
      connect(g, &grid::Grid::Change, this, cell);
      connect(g, &grid::Grid::EditChange, this, cell);
      connect(g, &grid::Grid::ComboSelChange, this, cell);
    } else {
      continue;
    }
    w->setProperty(kWatched, true);
  }
}

void Form::ignoreInput(QWidget* box) {
  if (box) box->setProperty(kNoInput, true);
}

void Form::noteTyped(QWidget* box) {
  for (QWidget* w = box; w; w = w->parentWidget()) {
    if (w->property(kNoInput).toBool()) return;
    if (auto* f = qobject_cast<Form*>(w)) {
      if (f->tracking_) {
        f->typed_ = true;
        emit f->inputTyped(box);
      }
      return;
    }
  }
}

bool Form::confirmDropInput() {
  if (!hasUnsavedInput()) return true;
  const int answer = MsgBox(unsavedInputQuestion(), vbYesNoCancel | vbQuestion, windowTitle());
  if (answer == vbYes) {
    if (!saveTypedInput()) return false;
    typed_ = false;
    return true;
  }
  if (answer == vbNo) {
    typed_ = false;
    return true;
  }
  return false;
}

bool Form::unloadAsked() {
  if (!confirmDropInput()) return false;
  return unload(vbFormCode);
}

bool Form::unload(int mode) {
  if (!loaded_) return true;
  if (unloading_) return false;
  unloading_ = true;
  // Only code that has stored or dropped the input itself closes without the question. While
  // it is asked, a save that closes the window leaves the closing to this call.
  if (mode != vbFormCode && !confirmDropInput()) {
    unloading_ = false;
    return false;
  }
  int cancel = 0;
  Form_QueryUnload(cancel, mode);
  if (cancel == 0) Form_Unload(cancel);
  unloading_ = false;
  if (cancel != 0) return false;
  loaded_ = false;
  QDialog::done(result());  // hides, ends exec(), deletes a delete-on-close form later
  return true;
}

void Form::place(QWidget* widget, int leftTw, int topTw, int widthTw, int heightTw) {
  ui::place(widget, leftTw, topTw, widthTw, heightTw);
}

void Form::setSizeTw(int widthTw, int heightTw) { resize(twipsToPx(widthTw), twipsToPx(heightTw)); }

void Form::setFixedSizeTw(int widthTw, int heightTw) {
  setFixedSize(twipsToPx(widthTw), twipsToPx(heightTw));
}

void Form::moveTw(int leftTw, int topTw) { move(twipsToPx(leftTw), twipsToPx(topTw)); }

bool Form::keepLeastSize(int widthTw, int heightTw) {
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return false;
  if (this->widthTw() >= widthTw && this->heightTw() >= heightTw) return false;
  setSizeTw(widthTw, heightTw);
  centerForm(*this);
  return true;
}

void Form::setVisible(bool visible) {
  if (visible && !isVisible()) {
    ensureLoaded();
    if (!loaded_) return;  // Form_Load unloaded the form
    if (keepResult_) {
      keepResult_ = false;
      QDialog::setResult(keptResult_);
    }
    // The button the window made its default, before the dialog picks one of its own on
    // the first showing.
    for (QPushButton* b : findChildren<QPushButton*>())
      if (b->window() == this && !b->property(kChosenDefault).isValid())
        b->setProperty(kChosenDefault, b->isDefault());
  }
  QDialog::setVisible(visible);
}

int Form::exec() { return showModal(*this); }

int Form::execDialog() {
  ensureLoaded();
  // A form that unloads itself in Form_Load is never shown; QDialog::exec() would wait for ever.
  if (!loaded_) return result();
  keptResult_ = result();
  keepResult_ = true;
  return QDialog::exec();
}

void Form::done(int r) {
  QDialog::setResult(r);
  unload(vbFormCode);
}

void Form::closeEvent(QCloseEvent* event) {
  if (!loaded_) {
    event->accept();
    return;
  }
  // A close the window system sends is the user's; any other comes from code.
  event->setAccepted(unload(event->spontaneous() ? vbFormControlMenu : vbFormCode));
}

void Form::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cancel)) {
    // A save by 是 that closed the window, or ended the mode the button leaves (so that the
    // window has another cancel button now), leaves nothing for the button to do.
    QAbstractButton* const button = cancelButton_;
    if (button && button->isVisible() && button->isEnabled() && (!cancelDropsInput_ || confirmDropInput()) &&
        cancelButton_ == button && loaded_)
      button->click();
    event->accept();
    return;
  }
  const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                     !(event->modifiers() & ~Qt::KeypadModifier);
  if (enter && !hasChosenDefault(*this)) {
    // Enter that no box took clicks only a button the window made its default, never the
    // first button of the window (which would add a row, open an editor or save from a
    // lookup box).
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

int showModal(Form& form) { return prompter().showModal(form); }

void showModeless(Form* form, bool deleteOnClose) {
  form->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
  prompter().showModeless(*form);
}

}  // namespace ui
