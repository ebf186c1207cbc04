#pragma once
// Puts text into a text box the ways a user can: typed keys, an input method's commit,
// Ctrl+V, Paste from the box's context menu, a middle-button paste and a drop.
#include <QString>
#include <vector>

class QLineEdit;

namespace testing {

enum class TextWay { Keys, InputMethod, KeyPaste, MenuPaste, MiddleClick, Drop };

// Every way this platform offers (the middle button pastes only where the system has a
// selection clipboard).
std::vector<TextWay> textWays();
const char* wayName(TextWay way);

// Keys, input method and the pastes by key and menu go in at the cursor, replacing the
// selection; a drop and a middle click go in at the end of the text.
void putText(QLineEdit* box, TextWay way, const QString& text);

}  // namespace testing
