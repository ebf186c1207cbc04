#pragma once
// Texts, message boxes and the key and length filters that every window of the users
// library uses.
#include "res/StringTable.h"

#include <QString>
#include <cstdint>

class QLineEdit;
class QPushButton;
class QWidget;

namespace zk_User {

// The library's string table (res/strings.tsv, compiled in).
const res::StringTable& strings();

// Text id + 10000 × Language. Throws res::MissingText for an id neither block holds.
QString getResText(int id);

// The library's message box with its default title (text 1) when title is empty.
int libMsgBox(const QString& prompt, int style = 0, const QString& title = {});

// The shared procedures' box: titled Zorvik when that differs from text 1, otherwise the
// given title, or text 1 when that is empty. The button pressed is not returned.
void titledMsgBox(const QString& prompt, int style, const QString& title);

// A button that never becomes the window's default: Enter moves on instead of pressing it.
void noDefault(QPushButton* b);

// Key filter of a length-limited box, called from its key press: sets keyAscii to 0 to
// refuse the key. keyAscii is the character's code, negative for a double-byte one, 22
// for Ctrl+V; control characters pass. A paste that does not fit shows text 131.
void checkKeyLen(QLineEdit* box, int16_t& keyAscii, int16_t maxBytes, bool numericOnly);

// The key code checkKeyLen expects for a typed text: its first character's code,
// negative when the character takes two bytes of the Chinese code page.
int16_t keyAsciiOf(const QString& typed);

// Puts the window layer's byte-limit filter on the box with checkKeyLen's rules: typed
// keys, input-method text, pastes and drops that would not fit are refused (a paste or
// drop with text 131).
void limitKeys(QLineEdit* box, int16_t maxBytes, bool numericOnly = false);

// The check again before a save: true when text is within maxBytes; otherwise tells the
// user as limitTextLength does ("[" + fieldName + "]: " + text 132 + maxBytes + " !").
bool fitsLimit(const QString& text, int16_t maxBytes, const QString& fieldName);

// The longest head of text within maxBytes; when it had to be cut and fieldName is not
// empty, tells the user so through titledMsgBox.
QString limitTextLength(const QString& text, int16_t maxBytes, const QString& fieldName);

// The library's fonts by language: language 0 leaves the window as designed.
void setFormFont(QWidget& form);

// Shows the about box with titleText as its title; accName and UserName hold what they
// held before once it has closed.
void showAboutBox(const QString& titleText);

}  // namespace zk_User
