#pragma once
// The customer library's shared state: the login context the control zkkh keeps (one
// record for the whole library, read by every window and module), the library's one
// account-set connection, its string table and the controls of its hidden form.
#include "com/Control.h"
#include "com/LoginContext.h"
#include "db/Connection.h"
#include "res/StringTable.h"

#include <QString>
#include <memory>

namespace zk_Kh_Ocx {

struct KhRecord : com::LoginContext {
  QString appTitle;  // title of the library's messages that give none (text 98)
  QString helpFile;  // the program folder's zkoffice.chm
  QString country;   // current country of the city lists; set by the card window
};

// The one record of the library.
KhRecord& kh();

// The library's string table (res/strings.tsv, compiled in).
const res::StringTable& strings();
// Text id + 10000 × Language. Throws res::MissingText for an unknown id.
QString getResText(int id);

// The library's connection; a closed one until openKhConnection succeeds.
db::Connection& khConn();
std::shared_ptr<db::Connection> khConnection();
bool khConnectionOpen();
// Opens the connection from the record (SQLData, UserPath, Password, UserID, Default),
// closing an open one first. 1 when open, 0 when not.
int openKhConnection();
void closeKhConnection();
// Puts a connection in place of the library's (tests, callers that hold one already).
void setKhConnection(std::shared_ptr<db::Connection> conn);

// The windows of the library share its connection. A window takes its share as it loads
// (the first one opens the connection from the record, that is the login in force) and
// gives it back as it closes; the last one closes what the windows opened, so that no
// window leaves the set open behind it for the next login or the compaction. A connection
// that a caller put in place while no window used it stays the caller's. useKhConnection:
// 1 when the connection is open.
int useKhConnection();
void releaseKhConnection();
// False while the connection is open on another set than the record names now (a later
// login put another set into the record); a connection put in place by a caller counts
// as the record's.
bool khConnectionFollowsLogin();

// A control of the library's hidden form by its instance name ("zkUser1", "zkBrief1",
// "zkPrint1", "zkTask1", "zkLoad1", "zkVud_Zj1"), made on first use from the com
// registry. nullptr when its library is not installed.
com::Control* khControl(const QString& instance);
// Releases the hidden form's controls (the card window does this when it closes).
void unloadEmptyForm();

}  // namespace zk_Kh_Ocx
