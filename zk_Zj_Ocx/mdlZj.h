#pragma once
// The shared module of the current-accounts library: texts, the window's context, rights,
// and the small helpers every part of the window uses.
#include "com/LoginContext.h"
#include "db/Connection.h"
#include "db/Param.h"
#include "res/StringTable.h"

#include <QDate>
#include <QString>
#include <exception>
#include <memory>

namespace zk_Zj_Ocx {

// The library's string table (res/strings.tsv, compiled in).
const res::StringTable& strings();

// Text id + 10000 × language; throws res::MissingText for an id the table lacks.
QString getResText(int id, int language);

// Ledgers: the window's State.
inline constexpr int kCustomers = 0;
inline constexpr int kFunds = 1;

// What a window of the library works with: the login context it was opened with (a later
// put on the control does not change an open window) and its own connection.
struct ZjContext {
  com::LoginContext login;
  int32_t myTaskID = 0;
  QString myName;
  std::shared_ptr<db::Connection> conn;
  db::Connection& db() const { return *conn; }
  QString text(int id) const { return getResText(id, login.Language); }
};

// An SQL condition with its bound values.
struct Cond {
  QString sql;
  db::Params params;
  bool empty() const { return sql.isEmpty(); }
  // Appends " And " + other (nothing when other is empty).
  Cond& andAlso(const Cond& other);
};

// The LIKE pattern of a search text: trimmed; a leading or trailing "*" becomes "%", "#"
// becomes "_"; a text with neither wildcard is wrapped in "%"; empty stays empty.
QString getLikePattern(const QString& text);

// The library's own title, which its message boxes that name none carry; setting it leaves
// the host's and every other library's title as they are.
void setLibraryTitle(const QString& title);
QString libraryTitle();
// ui::MsgBox with the library's title.
int zjMsgBox(const QString& prompt, int style = 0);

// What a failed step says: its own text and, on a line of its own, that the server is out
// of reach when that is why it failed.
QString failureText(const QString& text, const std::exception& e);

// True when the text holds no apostrophe; otherwise shows text 183 and answers false.
bool checkNoQuote(const QString& text, int language);

// The holder table of a ledger: "cards" or "tAccounts".
QString holderTable(int state);

// Highest value of column in table, 0 when there is none. Throws db::Error.
qint64 getMaxKey(db::Connection& conn, const QString& column, const QString& table);

// SerialNo of the live tSysFunc row of the model (or whose Model_Name_<language> is it);
// 0 when there is none or the table cannot be read.
int getModelSerial(db::Connection& conn, const QString& model, int language);

// True when the rights string grants position: its character there is "1".
bool holdsRight(const QString& power, int position);

// The enabled state of the rights-guarded controls of the window.
struct ZjRights {
  bool add = true, modify = true, remove = true, audit = true, print = true;  // entries
  bool khAdd = true, khModify = true, khDelete = true, khContact = true, khPrint = true;  // holders
};

// Rights of the window for its ledger. Nothing is restricted for the account set's owner
// (UserName equal to ZgName). Without a user, the login runs through the users control
// first (login is updated with what it gives); a model that tSysFunc lacks, or a login
// that gives nobody, disables what it guards.
ZjRights computeRights(db::Connection& conn, com::LoginContext& login, int state);

// Logs in through the users control when login names nobody; false when still nobody.
bool ensureLogin(com::LoginContext& login);

// A date as stored: ISO text.
inline QString isoDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace zk_Zj_Ocx
