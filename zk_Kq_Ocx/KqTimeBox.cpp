#include "zk_Kq_Ocx/KqTimeBox.h"

#include "zk_Kq_Ocx/mdlKqTime.h"
#include "ui/Application.h"
#include "ui/MsgBox.h"
#include "ui/TypedDateTime.h"

#include <QApplication>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace zk_Kq_Ocx {

KqTimeBox::KqTimeBox(QWidget* parent) : QLineEdit(parent) {
  setInputMask(QStringLiteral("99:99; "));
  setAlignment(Qt::AlignCenter);
  // Entered by a click too, the whole time is selected: a typed time replaces it.
  ui::selectAllOnEntry(this);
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

}  // namespace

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
    ui::MsgBox(ui::typedTimeMessage(QStringLiteral("HH:mm")), ui::vbExclamation);  // the box takes hh:mm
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
  // A text that is no time keeps the focus, without a message.
  if (!leave()) QTimer::singleShot(0, this, [this] { setFocus(); });
}

void KqTimeBox::keyPressEvent(QKeyEvent* event) {
  // Enter moves on as Tab does.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace zk_Kq_Ocx
