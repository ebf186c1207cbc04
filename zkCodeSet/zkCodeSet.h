#pragma once
// The code-set control: answers the default interface language of this computer's
// locale, 0 (simplified Chinese) or 1 (traditional Chinese).
#include "com/Control.h"
#include "res/StringTable.h"

#include <QLocale>
#include <cstdint>

namespace zkCodeSet {

const res::StringTable& strings();

// The Windows locale identifier of a Chinese locale (2052 PRC, 1028 Taiwan,
// 3076 Hong Kong, 4100 Singapore, 5124 Macao); 0 for any other locale.
int localeId(const QLocale& locale);

// The string-table block that the locale picks: 1 for the traditional locales (Taiwan,
// Hong Kong, Macao), 0 for the simplified ones (PRC, Singapore) and for every other locale.
int languageBlock(const QLocale& locale);

// The locale of the system's interface language.
QLocale interfaceLocale();

class zkCodeSet : public com::Control {
 public:
  static constexpr int16_t AskDefaultLanguage = 519;

  // Putting 519 stores the default language of the system's locale; any other value is
  // stored unchanged. Reports no failure.
  void setMyPass(int16_t value);
  int16_t myPass() const { return myPass_; }

 private:
  int16_t myPass_ = 0;
};

}  // namespace zkCodeSet
