#pragma once
// Paths, the file picker, the computer name, the key-list sort and the level and rights
// lookup of a user: procedures every window of the users library shares.
#include "db/Connection.h"

#include <QString>
#include <cstdint>

class QCheckBox;
class QComboBox;

namespace grid {
class Sheet;
}

namespace zk_User {

// The text before the last separator ("\" or "/"); the whole text when it has none.
QString getPathDir(const QString& path);

// The text without its extension; unchanged when the last separator comes after the
// last point, or when there is neither.
QString getFileNoExt(const QString& path);

// The open-file dialog; mode 1 wants an existing file. The chosen path, or an empty
// text when cancelled.
QString chooseFile(int16_t mode, int16_t filterIndex, const QString& fileName, const QString& title,
                   const QString& filter);

// This computer's name; empty when the system gives none.
QString getMachineName();

// Sorts rows 1..last of the sheet by up to three keys: the item chosen in each key list
// (its position + 1 is the column; none chosen gives no key), descending when the
// matching toggle is ticked.
void sortByKeyLists(grid::Sheet& sheet, QComboBox* const cboIndex[3], QCheckBox* const chkIndex[3]);

// The user's level as decimal text: "-1" no such user, "0" user, "1" system owner,
// "2" manager. Sets myPower; fills an empty ZgName. Database errors throw db::Error.
QString getUserLevel(db::Connection& conn, const QString& employee);

// Loads the function table into FuncPower, kept after the connection closes.
// Database errors throw db::Error.
void loadFuncPower(db::Connection& conn);

// The index of the first item equal to text (letter case counts); -1 when none.
int16_t getListIndex(const QComboBox* box, const QString& text);

// A rights string: the row's own characters padded with "0" to 600, cut to 600.
QString paddedPower(const QString& userpower);

}  // namespace zk_User
