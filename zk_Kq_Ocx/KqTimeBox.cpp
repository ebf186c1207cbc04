#include "zk_Kq_Ocx/KqTimeBox.h"

#include "zk_Kq_Ocx/mdlKqTime.h"
#include "ui/Application.h"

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

void KqTimeBox::setValue(const QString& text) {
  if (text.isEmpty()) {
    clear();
    return;
  }
  QString t = text;
  if (t.indexOf(QLatin1Char(':')) >= 0 && t.indexOf(QLatin1Char(':')) < 2)
    t = t.rightJustified(t.size() + 2 - t.indexOf(QLatin1Char(':')), QLatin1Char('0'));
  setText(t);
}

bool KqTimeBox::leave() {
  const QString time = getTimeText(value());
  if (time == QLatin1String("-1")) return false;
  setValue(time);
  emit timeLeft();
  return true;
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
