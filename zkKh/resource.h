#pragma once
// The host's resource module: texts of the host's string table in the current
// language, message boxes with the host's default title, and fonts by language.
#include "res/StringTable.h"

#include <QString>

class QWidget;

namespace zkKh {

// The host's string table (res/strings.tsv, compiled in).
const res::StringTable& strings();

// The host's interface language: 0 simplified, 1 traditional Chinese. Any other value
// is taken as 0, as the start-up does with a stored value it cannot use. Setting it also
// puts Qt's own texts (file dialogs and the like) into the same script when a
// QApplication runs and its translations are installed; else they stay English. The
// program's locale follows it (zh_CN, zh_TW), whatever the system's.
int hostLanguage();
void setHostLanguage(int language);

// Text id in the current language. Throws res::MissingText for an id neither block holds.
QString getResText(int id);

// A modal message box; an empty title shows text 3, the brand. Answers the button pressed.
int resMsgBox(const QString& prompt, int style = 0, const QString& title = {});

// Sets the font name of the window's controls for the current language: text 90 in
// language 0, "MS Sans Serif" in language 1. Without force, language 0 leaves the window
// as designed. Lines, shapes, images, menus and hosted controls keep their fonts.
void setFormFont(QWidget& form, bool force);

}  // namespace zkKh
