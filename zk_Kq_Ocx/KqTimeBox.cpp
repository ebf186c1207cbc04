#include "zk_Kq_Ocx/KqTimeBox.h"

#include "zk_Kq_Ocx/mdlKqTime.h"
#include "ui/Application.h"
#include "ui/FocusReason.h"
#include "ui/MsgBox.h"
#include "ui/TypedDateTime.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

namespace zk_Kq_Ocx {

KqTimeBox::KqTimeBox(QWidget* parent) : QLineEdit(parent) {
  setInputMask(QStringLiteral("99:99; "));
  setAlignment(Qt::AlignCenter);
  // Entered by a click too, the whole time is selected: a typed time replaces it.
  ui::selectAllOnEntry(this);
  connect(this, &QLineEdit::textEdited, this, [this] { told_ = false; });
}

namespace {

// Typed hours and minutes that name a time of day: both parts as typed, each within the
// clock ("24:00" is the day's end). A part left blank is the tidy time's to fill in.
bool existingTime(const QString& text) {
  const int colon = text.indexOf(QLatin1Char(':'));
  if (colon < 0) return true;
  const QString hours = text.left(colon).trimmed(), minutes = text.mid(colon + 1).trimmed();
  bool hOk = true, mOk = true;
  const int h = hours.isEmpty() ? 0 : hours.toInt(&hOk);
  const int m = minutes.isEmpty() ? 0 : minutes.toInt(&mOk);
  if (!hOk || !mOk) return false;
  if (hours.isEmpty()) return true;   // minutes alone are a number of minutes
  return (h <= 23 && m <= 59) || (h == 24 && m == 0);
}

// The characters a typed time is made of: digits, the colon and the blank of the mask.
bool timeCharacters(const QString& text) {
  for (const QChar c : text)
    if ((c < u'0' || c > u'9') && c != u':' && c != u' ') return false;
  return true;
}

QString timeMessage() { return ui::typedTimeMessage(QStringLiteral("HH:mm")); }  // the box takes hh:mm

// The box that refused its text and takes the focus back: a box the focus passes through
// meanwhile is not left (it would work the day's time out anew).
QPointer<KqTimeBox> refusing;

}  // namespace

bool KqTimeBox::refuses(const QString& text) {
  if (timeCharacters(text)) return false;
  // The mask would drop the characters and blank what they were typed over: 00:00 unasked.
  // The box shows its value again; said once for a run of such keys.
  if (last_.isEmpty()) clear();
  else setText(last_);
  selectAll();
  if (!told_) ui::MsgBox(timeMessage(), ui::vbExclamation);
  told_ = true;
  return true;
}

void KqTimeBox::setValue(const QString& text) {
  if (text.isEmpty()) {
    clear();
    last_.clear();
    return;
  }
  QString t = text;
  if (t.indexOf(QLatin1Char(':')) >= 0 && t.indexOf(QLatin1Char(':')) < 2)
    t = t.rightJustified(t.size() + 2 - t.indexOf(QLatin1Char(':')), QLatin1Char('0'));
  setText(t);
  last_ = t;
}

bool KqTimeBox::leave() {
  const QString time = getTimeText(value());
  if (time == QLatin1String("-1") || !existingTime(value())) {
    // Shown again before the message, so that leaving for the message box finds it whole.
    if (last_.isEmpty()) clear();
    else setText(last_);
    selectAll();
    ui::MsgBox(timeMessage(), ui::vbExclamation);
    return false;
  }
  setValue(time);
  emit timeLeft();
  return true;
}

bool KqTimeBox::commitFocused(QWidget* window) {
  auto* box = qobject_cast<KqTimeBox*>(QApplication::focusWidget());
  return !box || !window || !window->isAncestorOf(box) || box->leave();
}

void KqTimeBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A message box or another window is no leaving: the box's refusal has shown one, and
  // what was given back must not count as left (the work time would be worked out anew).
  if (ui::focusMovedByAnotherWindow(event) || tabbing_ || (refusing && refusing != this)) return;
  told_ = false;
  // A text that is no time keeps the focus.
  if (leave()) return;
  refusing = this;
  QTimer::singleShot(0, this, [this] {
    setFocus();
    refusing = nullptr;
  });
}

bool KqTimeBox::focusNextPrevChild(bool next) {
  // Tab leaves the box first: refused, the focus stays without passing through the next box.
  if (!leave()) return true;
  tabbing_ = true;
  const bool moved = QLineEdit::focusNextPrevChild(next);
  tabbing_ = false;
  return moved;
}

void KqTimeBox::keyPressEvent(QKeyEvent* event) {
  // Enter moves on as Tab does.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    if (refuses(QGuiApplication::clipboard()->text())) return;
  } else if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).unicode() >= 32 && typed.at(0).unicode() != 127 && refuses(typed)) return;
  }
  QLineEdit::keyPressEvent(event);
}

void KqTimeBox::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty() && refuses(event->commitString())) event->setCommitString(QString());
  QLineEdit::inputMethodEvent(event);
}

void KqTimeBox::dropEvent(QDropEvent* event) {
  if (event->source() != this && event->mimeData() && event->mimeData()->hasText() &&
      refuses(event->mimeData()->text())) {
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
    return;
  }
  QLineEdit::dropEvent(event);
}

void KqTimeBox::mouseReleaseEvent(QMouseEvent* event) {
  QClipboard* clip = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clip->supportsSelection() && refuses(clip->text(QClipboard::Selection)))
    return;
  QLineEdit::mouseReleaseEvent(event);
}

void KqTimeBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  if (!menu) return;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The menu's Paste is checked as a pasted key is.
  for (QAction* a : menu->actions()) {
    if (a->objectName() != QLatin1String("edit-paste")) continue;
    QObject::disconnect(a, &QAction::triggered, this, nullptr);
    connect(a, &QAction::triggered, this, [this] {
      if (!refuses(QGuiApplication::clipboard()->text())) paste();
    });
  }
  menu->popup(event->globalPos());
}

}  // namespace zk_Kq_Ocx
