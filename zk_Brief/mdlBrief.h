#pragma once
// Procedures the windows of the code-table library share: texts in the control's
// language, the key filter of the text boxes, the tree of brief types, message boxes
// and the report of a database failure.
#include "res/StringTable.h"

#include <QString>
#include <functional>

class QLineEdit;
class QTreeWidget;
class QWidget;

namespace db {
class Connection;
class Error;
}  // namespace db
namespace ui {
class KeyedTree;
}  // namespace ui

namespace zk_Brief {

// The library's string table (res/strings.tsv, compiled in).
const res::StringTable& strings();

// Text id + 10000 × the record's Language. Throws res::MissingText for an unknown id.
QString getResText(int id);

// Bytes of the text in the Chinese code page (a Chinese character counts 2).
int getByteLen(const QString& text);

// Key codes as the key filter takes them: 0 refused, 1-31 control keys, 22 is Ctrl+V
// (paste); any other value is the typed character's code point.
inline constexpr int kKeyPaste = 22;

// Key filter of a text box, called before the key reaches the box: sets keyAscii to 0
// to refuse it. maxBytes 0 lets everything through; otherwise the box's text must stay
// within maxBytes bytes of the Chinese code page and, with numeric, read as a number.
// A paste that does not fit shows text 64 and is refused.
void checkKeyLen(QLineEdit& box, int& keyAscii, int maxBytes, bool numeric);

// Puts the window layer's byte-limit filter on the box with checkKeyLen's rules (keys,
// input methods, pastes and drops; a paste or drop that does not fit shows text 64); with
// enterMovesFocus, Enter moves the focus to the next control. Safe to call again to
// change the limit.
void installKeyLen(QLineEdit* box, int maxBytes, bool numeric, bool enterMovesFocus = true);
void setKeyLenLimit(QLineEdit* box, int maxBytes);
int keyLenLimit(const QLineEdit* box);

// The library's number rule for numeric boxes.
bool isBriefNumber(const QString& text);
// The check again before a save: within maxBytes (0: any) and, numeric, empty or a number.
bool fitsBox(const QString& text, int maxBytes, bool numeric = false);

// Clears the tree and fills it with the root "A" and one node "B<code>" per brief type,
// each under the nearest earlier type whose code begins its own. Throws db::Error.
void fillBriefTypeTree(db::Connection& conn, ui::KeyedTree& tree);

// The node pictures of the code trees: the standard ones and "leaf", "leaf2".
void setBriefImages(ui::KeyedTree& tree);

// The font of the window's controls for the record's Language.
void setFormFont(QWidget& form);

// A message box; an empty title shows the library's default title.
int briefMsgBox(const QString& prompt, int style = 0, const QString& title = {});

// Tells the user that a database step failed (the engine's text, never a password) and
// leaves one diagnostic line naming the procedure on standard error.
void reportDbError(const char* procedure, const db::Error& e, const QString& title = {});

// --- brief types and codes. All throw db::Error when a statement fails.

// The protection of a type as BriefEnabled reads (a number; empty counts 0).
struct BriefTypeRow {
  bool found = false;
  QString name;     // BriefTypeName, "" when Null
  int enabled = 0;  // <= 0 free; 1 type and codes fixed; > 1 type fixed, codes free
};
BriefTypeRow readBriefType(db::Connection& conn, const QString& type);
// As readBriefType; a type that Brief lacks is created first ("unknown", not protected).
BriefTypeRow openBriefType(db::Connection& conn, const QString& type);

// Defined size of BriefDetail.BriefName in bytes.
int briefNameSize(db::Connection& conn);

bool briefCodeExists(db::Connection& conn, const QString& type, const QString& code);
void insertBriefCode(db::Connection& conn, const QString& type, const QString& code, const QString& name);
// Rewrites the code and name of the row (type, oldCode); answers the rows changed.
int updateBriefCode(db::Connection& conn, const QString& type, const QString& oldCode,
                    const QString& newCode, const QString& name);
void deleteBriefCode(db::Connection& conn, const QString& type, const QString& code);

bool briefTypeHasCodes(db::Connection& conn, const QString& type);
// True when a list column of RptListDetail draws its pick list from the type.
bool briefTypeInUse(db::Connection& conn, const QString& type);
void insertBriefType(db::Connection& conn, const QString& type, const QString& name);
// Renames the type; a new code moves its codes and relinks the list columns with it, all
// in one transaction.
void changeBriefType(db::Connection& conn, const QString& oldType, const QString& newType,
                     const QString& newName);
// Deletes the type with its codes and unlinks the list columns, in one transaction.
void deleteBriefType(db::Connection& conn, const QString& type);

// Prints a code tree with a title in a language; the tree-print control installs it.
// Without one the windows' Print button does nothing.
using TreePrinter = std::function<void(QTreeWidget& tree, const QString& title, int language)>;
void setTreePrinter(TreePrinter printer);
const TreePrinter& treePrinter();

}  // namespace zk_Brief
