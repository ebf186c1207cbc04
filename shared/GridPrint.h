#pragma once
// What every table print hands the print control: the operator's account set and login, and
// the grid with its print variables. The caller adds the request's own values and calls
// Refresh.
#include <QString>
#include <QStringList>

class QObject;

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

}  // namespace shared
