#include "ui/Captions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

namespace ui {

bool setCaption(QWidget* widget, const QString& text) {
  if (!widget) return false;
  if (widget->isWindow()) {
    widget->setWindowTitle(text);
    return true;
  }
  if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
    b->setText(text);
    return true;
  }
  if (auto* l = qobject_cast<QLabel*>(widget)) {
    l->setText(text);
    return true;
  }
  if (auto* g = qobject_cast<QGroupBox*>(widget)) {
    g->setTitle(text);
    return true;
  }
  // A page of a tab widget: the page sits in the tab widget's stack.
  for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
    if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
      const int index = tabs->indexOf(widget);
      if (index < 0) break;
      tabs->setTabText(index, text);
      return true;
    }
  }
  return false;
}

void setControlsFont(QWidget& window, const QString& family,
                     const std::function<bool(const QWidget&)>& skip) {
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (skip && skip(*w)) continue;
    QFont f = w->font();
    f.setFamily(family);
    w->setFont(f);
  }
}

}  // namespace ui
