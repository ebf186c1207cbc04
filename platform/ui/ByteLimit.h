#pragma once
// The one byte-limit filter of text boxes. A limited box keeps its text within a number
// of bytes of the Chinese code page (vb::getByteLen) and, for a numeric box, reading as a
// number, whatever way the text comes in: typed keys, input-method text, a paste by
// key, by the context menu or by the middle button, and a drop. A paste or drop that
// does not fit is refused whole with the library's message; a typed character that does
// not fit is refused silently, and a two-byte one is never cut in half. Removing text
// (Backspace, Delete, Cut) is never refused.
#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace ui {

struct ByteLimitRules {
  int maxBytes = 0;  // 0: no limit and no numeric check either
  bool numeric = false;
  // The library's number rule, used when numeric; a text it answers false for is refused.
  std::function<bool(const QString&)> isNumber;
  // Tells the user that a paste or drop did not fit (it has already been refused).
  std::function<void()> pasteTooLong;
  // A selection that the input replaces makes room by its bytes, or, for libraries whose
  // filter counts it so, by its characters (a selected Chinese character frees one byte).
  bool selectionByChars = false;
  // Numeric boxes: a point typed (by key or input method) where the text holds one already
  // takes the old one out, so that the point moves to the caret. A paste is checked as it is.
  bool pointMoves = false;
};

// What putting `typed` in place of the characters [selStart, selStart + selLen) of
// `text` gives under the rules.
enum class Fit { Fits, TooLong, NotNumber };
Fit checkInsert(const QString& text, int selStart, int selLen, const QString& typed, const ByteLimitRules& rules);

// Under rules.pointMoves, a point typed in place of [selStart, selStart + selLen) of a text
// that holds a point outside that selection: when the box has room for the key and the
// point at the caret then gives a number, takes the old point out of text, moves selStart
// with it and answers where it stood; otherwise -1, the arguments untouched.
int takeOldPoint(QString& text, int& selStart, int selLen, const QString& typed, const ByteLimitRules& rules);

// The part of `typed` a box accepts when its characters arrive one after another, as
// typed keys: each character that does not fit is left out.
QString fittingTyped(const QString& text, int selStart, int selLen, const QString& typed,
                     const ByteLimitRules& rules);

// The key-press form of the check, for windows that test a key before the box takes it:
// keyAscii 22 is a paste of the clipboard's text, a negative code stands for a double-byte
// character, other control keys pass. Sets keyAscii to 0 when the box must not take the
// key; a paste that is too long also gets rules.pasteTooLong. A point that moves
// (rules.pointMoves) is refused here: the caller takes the old one out with takeOldPoint.
void checkKey(const QLineEdit& box, int& keyAscii, const ByteLimitRules& rules);

// Installs the filter on the box, or changes the rules of the one installed. The filter
// belongs to the box.
void limitBytes(QLineEdit* box, const ByteLimitRules& rules);
// The same for a box of many lines (maxBytes, pasteTooLong; no numeric rule). A text the
// window puts in with the box's signals blocked is taken as the box's own.
void limitBytes(QPlainTextEdit* box, const ByteLimitRules& rules);
// Changes the byte limit of the box's filter (installing one without a numeric rule when
// there is none yet).
void setByteLimit(QLineEdit* box, int maxBytes);
// Puts a window's own text into the box, whatever its length: a stored value longer than the
// box takes by hand is shown whole, and no paste message is given for it.
void setBoxText(QLineEdit* box, const QString& text);
// The box's byte limit; 0 when it has no filter.
int byteLimit(const QLineEdit* box);

// The check a window runs again before it saves: the text is within maxBytes (0: any
// length) and, numeric, empty or a number by isNumber.
bool withinLimit(const QString& text, int maxBytes, bool numeric = false,
                 const std::function<bool(const QString&)>& isNumber = {});

}  // namespace ui
