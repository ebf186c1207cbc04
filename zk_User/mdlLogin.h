#pragma once
// The login log (LogRecord), the station register (stations), and the checks the login
// runs on an account set: station, system owner, the old scrambling of stored SQL passwords.
// Values come from the users control's shared record (machine, UserPath, UserName, ZgName).
#include "db/Connection.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace zk_User {

// Appends text to this computer's open login record, or closes it when text is empty.
// No open record: a new one starts with text (text 119 when empty) and ",". Nothing
// happens when path or user is empty. A failed read throws db::Error; a failed insert
// writes nothing; a failed append closes the record with the entry as its whole memo.
void writeLogRecord(db::Connection& conn, const QString& path, const QString& user, const QString& text);

// The clock the log reads; an empty function restores the system clock.
void setLogClock(std::function<QDateTime()> clock);

// Registers a computer in stations; an existing one is only reported. Answers 1.
// Database errors throw db::Error.
int16_t addStation(db::Connection& conn, const QString& computer, const QString& description);

// Removes a computer from stations; nothing happens when it is not there.
void delStation(db::Connection& conn, const QString& computer);

// Reads the account-set parameters into Money, InitDate and CompName (kept as it is when
// the set names no company) and registers this computer when it is missing. 1 done, 0 on
// any database error.
int16_t checkStation(db::Connection& conn);

// Asks the person at the window for a new password for the named owner; nullopt when
// they give up. Used whenever an owner would otherwise have no password.
using OwnerPasswordPrompt = std::function<std::optional<QString>(const QString& owner)>;

// The prompt of the library: masked input twice, not empty, at most 12 bytes.
std::optional<QString> askOwnerPassword(const QString& owner);

// Makes sure the account set has a system owner: takes the first manager=1 row into
// ZgName; else promotes the person ZgName names, or adds "000"/"SYSTEM"/text 109. An
// owner made here without a password of its own is given one through prompt first.
// False, with nothing written, when the prompt was refused. Database errors throw.
bool checkSysOwner(db::Connection& conn, const OwnerPasswordPrompt& prompt = askOwnerPassword);

// Old scrambling of stored SQL passwords (direction 0 scrambles, other values
// unscramble): same length, no key. Kept to read older rows.
QString shiftPassword(const QString& text, int direction);

// Widens employees.Password where an older account set keeps it too narrow for the
// hash form. Safe to run again; failures are left to the first write.
void widenPasswordColumn(db::Connection& conn);

// After a successful login: a password stored in the older hash form is stored again in
// the present one, on the row still holding that form. A failure leaves the row as it
// was (the older form keeps verifying) and goes to the log.
void renewPasswordHash(db::Connection& conn, const QString& user, const QString& stored, const QString& typed);

// The server set whose system owner is logged in at this station: set by his login at the
// login window (his password checked there), forgotten when anyone else logs in, a login
// ends without a user, or he logs out. It outlives new instances of the control, which
// reset the property values: it is the login in force, not a value a caller hands in.
struct OwnerLogin {
  QString accName;   // the registration's name
  QString server;    // its CompPath
  QString database;  // its CompVersion
  int16_t mode = 0;  // its CompID
};
void rememberOwnerLogin(const OwnerLogin& login);
void forgetOwnerLogin();
const OwnerLogin& ownerLogin();
// The owner changed the registration he is logged in through: renamed or pointed
// elsewhere it stays his; deleted (newName empty) it is his no longer.
void followOwnerRegistration(const QString& oldName, const QString& newName, const QString& server,
                             const QString& database);

}  // namespace zk_User
