#pragma once
// Text entry and renamable texts of the inventory windows: the byte-limit key filter with
// its numeric mode, byte lengths, fonts by language, column captions from the column
// dictionary and their editing, and the code-table control driven for a pick. Procedures
// that need the library's state take it as arguments, so any window and test can call them.
#include "com/LoginContext.h"
#include "res/StringTable.h"
#include "ui/ByteLimit.h"

#include <QString>
#include <cstdint>

class QLabel;
class QLineEdit;
class QWidget;

namespace com {
class Control;
}
namespace db {
class Connection;
}

namespace zk_Vud_Ocx {

// The library's string table (res/strings.tsv, compiled in).
const res::StringTable& strings();

// Bytes of the text in the Chinese code page: a Chinese character counts two.
int getByteLen(const QString& text);
// The longest start of the text within maxBytes; a two-byte character is never split.
QString getLeftByte(const QString& text, int16_t maxBytes);

// The number rule of numeric boxes: digits with at most one point, nothing else (no sign,
// grouping or exponent). The empty text and a lone point, steps on the way to a number, count.
bool isKeyNumber(const QString& text);

// checkKeyLen's rules on the window layer's filter: maxBytes 0 checks nothing (not even
// numbers); a selection makes room by its bytes; numeric boxes take numbers only and a
// second point typed moves the point; a paste or drop that does not fit is refused with
// text 44 in language.
ui::ByteLimitRules keyLenRules(int16_t maxBytes, bool numeric, int16_t language);

// The key-press filter: sets keyAscii to 0 to refuse the key (a negative code is a
// double-byte character, 22 a paste of the clipboard, other control keys pass). In numeric
// mode a point typed where the text holds one already takes the old point out of the box
// and is accepted, so that it lands at the caret.
void checkKeyLen(QLineEdit* box, int16_t& keyAscii, int16_t maxBytes, bool numeric, int16_t language);

// Puts the filter with keyLenRules on the box: typed keys, input methods, every paste and
// drop keep to it.
void limitKeys(QLineEdit* box, int16_t maxBytes, bool numeric, int16_t language);

// In any language but 0 every control of the window takes the font name "MS Sans Serif".
void setFormFont(QWidget& form, int16_t language);

// The column's caption in language from RptListDetail (table and column compared without
// regard to case); "" for a Null caption, a single TAB when the dictionary has no row.
// Throws db::Error when the dictionary cannot be read.
QString getFieldCaption(db::Connection& conn, int16_t language, const QString& table, const QString& column);

// Drives the code-table control brief (zkBrief1 of the hidden form) with the account set
// and user of login. Request 1 or 2 picks a brief type or a code of the type in code and
// answers its code ("" when code is empty: no window); 3 answers the condition search's
// WHERE text on table; 4 offers the cities with table as the province shown first and
// answers ""; 5 answers the table's name when its columns were confirmed. Any other
// request, or no control, answers "".
QString gotoBrief(com::Control* brief, const com::LoginContext& login, const QString& table, const QString& code,
                  int16_t request);

// What editFieldCaption needs of the library.
struct CaptionEnv {
  db::Connection& conn;
  const com::LoginContext& login;
  com::Control* brief;   // zkBrief1 of the hidden form; nullptr when not installed
  QString& pickedName;   // the library's pickedName: the caption the caption window returned
};

// Edits or uses the column named by the label's Tag (its "Tag" property): mode 0 picks an
// item of the code list of that tRsBasic column (its name, "" when none); mode 1 opens the
// caption window on table's row of the column and answers "1" with the label's caption
// changed when a new caption came back, else "0"; mode 3 answers the column name; any
// other mode "". Throws db::Error when the dictionary cannot be read.
QString editFieldCaption(QLabel& label, const QString& table, uint8_t mode, const CaptionEnv& env);

}  // namespace zk_Vud_Ocx
