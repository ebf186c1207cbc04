#pragma once
// Small procedures many windows use: centring, paths, byte lengths, the company
// title label, fonts by language and the system folder.
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace shared {

// Moves the window, keeping its size, to the middle of its screen; a window larger
// than the screen gets negative coordinates.
void centerForm(QWidget& form);

// The path without one trailing backslash; otherwise unchanged.
QString trimPath(const QString& path);

// Bytes of the text in the Chinese code page: a Chinese character counts two.
int getByteLen(const QString& text);

// Puts the company name into the title label: 18 points beyond 40 bytes, else 22;
// shows the label.
void showCompName(QLabel& label, const QString& text);

// Libraries' variant: in any language but 0, every control of the window takes the
// font name "MS Sans Serif"; size, weight and the rest stay.
void setFormFont(QWidget& form, int language);

// Sets the font name of every control inside the window, size and the rest kept.
// Menus have no font of their own and keep theirs; so does every control that keeps()
// names, together with what it holds, even when its container changes.
void setControlsFontName(QWidget& form, const QString& family,
                         const std::function<bool(const QWidget&)>& keeps = {});

// A search text as a LIKE pattern: blanks around it removed, a leading or trailing "*"
// becomes "%" and "#" becomes "_"; a non-empty text that then holds neither is wrapped in "%".
QString getLikePattern(const QString& text);

// The system's configuration folder, where helper programs named without a folder are looked for.
QString getWinDir();

}  // namespace shared
