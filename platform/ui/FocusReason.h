#pragma once
// Whether a focus change came from another window taking or giving back the focus (a
// message box, a menu, another program) rather than from the clerk moving inside the window.
// A box's leave check ignores such a change: the box is checked when the clerk moves on, and
// a message box shown by a save must not set off the check of the box behind it.
#include <QEvent>
#include <QFocusEvent>

namespace ui {

inline bool focusMovedByAnotherWindow(const QEvent* event) {
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace ui
