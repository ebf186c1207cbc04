#include "zkCodeSet/zkCodeSet.h"

namespace zkCodeSet {

int localeId(const QLocale& locale) {
  if (locale.language() != QLocale::Chinese) return 0;
  switch (locale.territory()) {
    case QLocale::China: return 2052;
    case QLocale::Taiwan: return 1028;
    case QLocale::HongKong: return 3076;
    case QLocale::Singapore: return 4100;
    case QLocale::Macao: return 5124;
    default: return 0;
  }
}

int languageBlock(const QLocale& locale) {
  switch (localeId(locale)) {
    // Singapore writes simplified characters, so it reads the simplified block.
    case 1028: case 3076: case 5124: return 1;
    default: return 0;
  }
}

QLocale interfaceLocale() {
  const QLocale system = QLocale::system();
  const QStringList ui = system.uiLanguages();
  return ui.isEmpty() ? system : QLocale(ui.first());
}

void zkCodeSet::setMyPass(int16_t value) {
  if (value != AskDefaultLanguage) {
    myPass_ = value;
    return;
  }
  try {
    const QString text = res::getResText(strings(), 101, languageBlock(interfaceLocale()));
    myPass_ = int16_t(text.trimmed().toInt());
  } catch (const std::exception&) {
    myPass_ = 0;
  }
}

}  // namespace zkCodeSet
