#pragma once
// Small procedures the customer library's windows share: paths, the file dialog, the
// byte-limit rules of text boxes, cutting text to bytes, web and mail links,
// the title label, document text lines, the message box and the font by language.
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace zk_Kh_Ocx {

// The text before / after the last "\" (also "/"); the whole text when it holds none.
QString getPathDir(const QString& path);
QString getPathFile(const QString& path);

// The open-file dialog (mode 1: the file must exist; otherwise a save dialog). The
// filter is "description|pattern|...". The chosen path, or "" when cancelled.
QString getFilePath(int mode, int filterIndex, const QString& fileName, const QString& title,
                    const QString& filter);

// Bytes of the Chinese code page (a double-byte character counts two).
int getByteLen(const QString& text);

// Key codes as the key filter takes them: 0 refused, 1-31 control keys, 22 Ctrl+V.
inline constexpr int kKeyPaste = 22;

// The key filter of a text box: sets keyAscii to 0 to refuse the key. maxBytes 0 lets
// everything through. A paste that does not fit shows text 144.
void checkKeyLen(QLineEdit& box, int& keyAscii, int maxBytes, bool numeric);
// Puts the window layer's byte-limit filter with checkKeyLen's rules on the box, in front
// of every way text gets in. Safe to call again to change the limit.
void installKeyLen(QLineEdit* box, int maxBytes, bool numeric = false);

// The text cut to maxBytes bytes, never splitting a double-byte character.
QString getLeftByte(const QString& text, int maxBytes);

// Opens a web address (kind 31) or a mail address (kind 32) through the users control.
void openWebMail(int kind, const QString& address);

// The company title label: 18 points beyond 40 bytes, else 22; made visible.
void showTitleLabel(QLabel& label, const QString& text);
// The dark blue band across a window's top with its centred, white title label.
QWidget* makeTitleBand(QWidget* parent, QLabel** label);

// Every CR of the text followed by LF.
QString getTextCrLf(const QString& text);

// A message box; an empty title shows CompName.
int showMsgBox(const QString& prompt, int style = 0, const QString& title = {});

// With force 0 and Language 0 nothing; else the font name text 90 (Language 0) or
// "MS Sans Serif" on every control but lines, shapes, images, menus and hosted controls.
void setFormFont(QWidget& form, int force = 0);

}  // namespace zk_Kh_Ocx
