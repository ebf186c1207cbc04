#include "ui/FontMap.h"

#include "print/FontMap.h"

#include <QFont>

namespace ui {

// One table for windows and printing: the printer's, so a window and its printout use the
// same families.
QStringList fontSubstitutes(const QString& storedName) {
  const QString key = storedName.trimmed().toLower();
  for (const QString& known : print::knownFontNames())
    if (known.compare(key, Qt::CaseInsensitive) == 0) return {print::resolveFontFamily(storedName)};
  return {};
}

QString resolveFontFamily(const QString& storedName) { return print::resolveFontFamily(storedName); }

void installFontSubstitutions() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const QString& name : print::knownFontNames())
    QFont::insertSubstitution(name, print::resolveFontFamily(name));
}

}  // namespace ui
