#include "zkKh/resource.h"

#include "shared/Helpers.h"
#include "ui/MsgBox.h"

#include <QWidget>

namespace zkKh {
namespace {

int& language() {
  static int l = 0;
  return l;
}

// Lines, shapes, images, menus and the hosted controls (zkUser1, ...) go by name.
bool keepsFont(const QWidget& w) {
  const QString name = w.objectName().toLower();
  const QString p = name.left(3);
  return p == "lin" || p == "sha" || p == "img" || p == "mnu" || name.startsWith("zk");
}

}  // namespace

int hostLanguage() { return language(); }

void setHostLanguage(int l) { language() = (l == 1) ? 1 : 0; }

QString getResText(int id) {
  return res::getResText(strings(), id, hostLanguage());
}

int resMsgBox(const QString& prompt, int style, const QString& title) {
  return ui::MsgBox(prompt, style, title.isEmpty() ? getResText(3) : title);
}

void setFormFont(QWidget& form, bool force) {
  if (!force && hostLanguage() == 0) return;
  const QString family = hostLanguage() == 0 ? getResText(90) : QStringLiteral("MS Sans Serif");
  shared::setControlsFontName(form, family, keepsFont);
}

}  // namespace zkKh
