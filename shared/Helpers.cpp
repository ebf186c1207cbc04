#include "shared/Helpers.h"

#include "shell/Shell.h"
#include "ui/Twips.h"
#include "vb/Strings.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace shared {

void centerForm(QWidget& form) {
  ui::centerForm(form);
}

QString trimPath(const QString& path) {
  return path.endsWith('\\') ? path.left(path.size() - 1) : path;
}

int getByteLen(const QString& text) {
  return vb::getByteLen(text);
}

void showCompName(QLabel& label, const QString& text) {
  QFont f = label.font();
  f.setPointSize(getByteLen(text) > 40 ? 18 : 22);
  label.setFont(f);
  label.setText(text);
  label.setVisible(true);
}

namespace {

bool keepsOwnFont(const QWidget& w, const std::function<bool(const QWidget&)>& keeps) {
  return qobject_cast<const QMenuBar*>(&w) || qobject_cast<const QMenu*>(&w) || (keeps && keeps(w));
}

void collect(QWidget& parent, const std::function<bool(const QWidget&)>& keeps,
             QList<QWidget*>& change, QList<QWidget*>& keep) {
  for (QObject* child : parent.children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || w->isWindow()) continue;
    if (keepsOwnFont(*w, keeps)) {
      keep << w;
      continue;
    }
    change << w;
    collect(*w, keeps, change, keep);
  }
}

}  // namespace

void setControlsFontName(QWidget& form, const QString& family,
                         const std::function<bool(const QWidget&)>& keeps) {
  QList<QWidget*> change, keep;
  collect(form, keeps, change, keep);
  // Named explicitly first, so that a container's new font does not reach them.
  for (QWidget* w : keep) {
    QFont f = w->font();
    f.setFamily(f.family());
    w->setFont(f);
  }
  for (QWidget* w : change) {
    QFont f = w->font();
    f.setFamily(family);
    w->setFont(f);
  }
}

void setFormFont(QWidget& form, int language) {
  if (language == 0) return;
  setControlsFontName(form, "MS Sans Serif");
}

QString getWinDir() {
  return shell::configDir();
}

QString getLikePattern(const QString& text) {
  QString p = text.trimmed();
  if (p.isEmpty()) return p;
  if (p.front() == u'*') p.front() = u'%';
  else if (p.front() == u'#') p.front() = u'_';
  if (p.back() == u'*') p.back() = u'%';
  else if (p.back() == u'#') p.back() = u'_';
  if (!p.contains(u'%') && !p.contains(u'_')) p = u'%' + p + u'%';
  return p;
}

}  // namespace shared
