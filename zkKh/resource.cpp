/*
 * Keeps the interface language as one process-wide value and makes Qt's own texts, the program
 * locale, the string lookups and the form fonts follow it. setHostLanguage reduces its argument to
 * 0 or 1 first and then passes the stored value on, so the translator and the locale are chosen
 * from the same number. The other functions read the value at each call.
 */
#include "zkKh/resource.h"

#include "shared/Helpers.h"
#include "ui/Application.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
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
  // Only three letters are compared, so a control called linkName keeps its font just as line1
  // does.
  return p == "lin" || p == "sha" || p == "img" || p == "mnu" || name.startsWith("zk");
}

void useQtTranslations(int l) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  // Owned by the application, so it goes with it.
  static QPointer<QTranslator> current;
  const QString name = l == 1 ? QStringLiteral("qtbase_zh_TW") : QStringLiteral("qtbase_zh_CN");
  if (current && current->objectName() == name) return;
  auto* next = new QTranslator(app);
  // Loading comes before the swap, so when the file is missing the translator in force stays as it
  // is.
  if (!next->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete next;
    return;
  }
  next->setObjectName(name);
  if (current) delete current.data();  // deleting removes it from the application
  QCoreApplication::installTranslator(next);
  current = next;
}

}  // namespace

int hostLanguage() { return language(); }

void setHostLanguage(int l) {
  language() = (l == 1) ? 1 : 0;
  useQtTranslations(language());
  ui::setProgramLocale(ui::languageLocale(language()));
}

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
