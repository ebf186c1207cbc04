#include "ui/Captions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

namespace ui {

QString plainCaption(const QString& caption) {
  QString out;
  out.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    const QChar c = caption[i];
    if (c != u'&') {
      out += c;
      continue;
    }
    if (i + 1 < caption.size() && caption[i + 1] == u'&') {
      out += c;
      ++i;
      continue;
    }
    // "(&A)" goes whole; a mark inside a word leaves its letter.
    if (!out.isEmpty() && out.back() == u'(' && i + 2 < caption.size() && caption[i + 2] == u')') {
      out.chop(1);
      i += 2;
    }
  }
  return out;
}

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
