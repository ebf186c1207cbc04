#pragma once
// What every table print hands the print control: the operator's account set and login, and
// the grid with its print variables. The caller adds the request's own values and calls
// Refresh.
#include <QString>
#include <QStringList>

#include <cstdint>

class QObject;

namespace db {
class Connection;
}

namespace com {
class Control;
struct LoginContext;
}  // namespace com

namespace shared {

// Language, showmode 1 and the account set and login (userpath, Password, SqlData, UserID,
// Default, FullName, UserName).
void putPrintLogin(com::Control& printer, const com::LoginContext& login);
// A grid lent for a table print: the variables, the control's folder (it keeps the lent grid
// there, so it goes first), the grid, myType 0, the title, and the printer's own rights
// (graphics, myPower1). printer and object are the same control's two sides.
void lendPrintGrid(com::Control& printer, QObject& object, const QStringList& variables, QObject* grid,
                   const QString& powerPath, const QString& title);

// The page a list's print task starts with: the print control's lines (the company, the
// title) and under them one line naming the list's subject, "key:{key}" for each of keys,
// filled in from the print variables of those names. A task that has page lines keeps them:
// they are the user's. language (0 or 1) is the print control's, whose names the lines use.
// Throws db::Error.
void nameSubjectOnNewTask(db::Connection& conn, const QString& task, const QStringList& keys, int16_t language);

}  // namespace shared
