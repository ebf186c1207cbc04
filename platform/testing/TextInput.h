#pragma once
// Puts text into a text box the ways a user can: typed keys, an input method's commit,
// Ctrl+V, Paste from the box's context menu, a middle-button paste and a drop.
#include <QList>
#include <QString>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace testing {

enum class TextWay { Keys, InputMethod, KeyPaste, MenuPaste, MiddleClick, Drop };

// Every way this platform offers (the middle button pastes only where the system has a
// selection clipboard).
std::vector<TextWay> textWays();
const char* wayName(TextWay way);

// Keys, input method and the pastes by key and menu go in at the cursor, replacing the
// selection; a drop and a middle click go in at the end of the text.
void putText(QLineEdit* box, TextWay way, const QString& text);
void putText(QPlainTextEdit* box, TextWay way, const QString& text);

// Typed by keys into the box as a clerk types there: its window made the active one, the box
// entered by Tab (a line box then has its text selected, so the typing replaces it), the text
// put in at the cursor.
void typeKeys(QLineEdit* box, const QString& text);
void typeKeys(QPlainTextEdit* box, const QString& text);

// A key pressed and released as the keyboard gives it to whatever has the focus; a test
// failure when nothing has it.
void pressKey(int key, const QString& text = QString());

class UiDriver;

// One limited box and a text that fits it by no way.
struct LimitCase {
  QLineEdit* box;
  QString over;
  QString typedKeeps;  // what keys and an input method leave of it, character by character
  bool told;           // a paste or drop of it is told as too long (not refused silently as no number)
  QString fits;        // goes in whole by every way
};
// Puts both texts into the empty box by every way; a told refusal shows tooLongText.
void expectLimitHolds(UiDriver& ui, const LimitCase& c, const QString& tooLongText);
// The same for every enabled limited box of the window not in done (up to 1,000 bytes):
// a run of digits one byte over its limit, and one as long as the box takes. A "%1" in
// tooLongText stands for the box's limit.
void expectEveryLimitHolds(UiDriver& ui, QWidget& window, const QList<QLineEdit*>& done,
                           const QString& tooLongText);

}  // namespace testing
