#pragma once
// Texts and the shared procedures of the print library's windows: the key filter of the
// number and name boxes, the file chooser, and the name test and copy of a print task or
// report format.
#include "res/StringTable.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class QLineEdit;

namespace zk_Pnt {

const res::StringTable& strings();
// Text id + 10000 × Language. Throws res::MissingText for an id neither block holds.
QString getResText(int id);
// Text 490 followed by text 528, the title of request and input problems.
QString printerSetTitle();
// The library's message box; an empty title gives the request's application title.
int pntMsgBox(const QString& prompt, int style = 0, const QString& title = {});

// The key test of a length-limited box, without the box: whether the key may go in. key is
// the character code (negative for a double-byte character, 22 for Ctrl+V, 8 Backspace);
// clip the clipboard text; pasteRefused is set when a paste does not fit.
bool keyFits(const QString& text, int selStart, int selLength, int16_t key, const QString& clip,
             int16_t maxBytes, bool numeric, bool* pasteRefused = nullptr);
// Key filter of a text box: sets key to 0 to refuse it; a paste that does not fit shows
// text 621. A limit of 0 checks nothing.
void checkKeyLen(QLineEdit* box, int16_t& key, int16_t maxBytes, bool numeric);
// Installs the filter on the box for every way text gets in (keys, paste, input method, drop).
void limitKeys(QLineEdit* box, int16_t maxBytes, bool numeric = false);

// Whether file may be written: true when no file has that name, else when the user confirms
// "该文件已经存在，是否覆盖？", asked under title (empty: the request's application title).
bool mayReplace(const QString& file, const QString& title = {});

// The open-file dialog; an empty text when the user cancels.
QString chooseFile(const QString& fileName, const QString& title, const QString& filter);

// Whether newName and newCategory may be used for a copy or rename of the current task
// (table "tPntSet") or format ("tPntDes"); shows text 623 or the unknown-category message.
// renaming: the format's own rows do not make its unchanged name taken (a move to another
// category keeps its name).
bool checkFormatName(const QString& table, const QString& newCategory, const QString& newName, bool renaming = false);
// Copies the main row and the Detail rows of oldName under newName and newCategory, in one
// transaction; shows "存盘错误：" and answers false on failure, changing nothing.
bool saveFormatAs(const QString& table, const QString& oldName, const QString& newName, const QString& newCategory);
// The table's column names, lower-cased, joined with ",", leaving out skip (case ignored).
QString fieldNameList(const QString& table, const QString& skip);

}  // namespace zk_Pnt
