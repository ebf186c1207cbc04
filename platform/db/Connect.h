#pragma once
// Opening account sets: the account connector's contract and the account-set
// database password.
#include "db/Connection.h"
#include "db/Error.h"
#include <memory>

namespace db {

// Opens an account set. SQLData 0: DataPath is an SQLite file that must exist (it is
// never created), hold the password table that createDatabaseFile makes (an empty file
// or another program's database is refused), and Password must match the one stored
// in it; UserID and Default are not used. 1: PostgreSQL with DataPath the server (host,
// "host:port" or a socket folder); any other value: DataPath names a connection service
// (pg_service.conf) that stands in for a data source; UserID/Password the login and Default the database ("Master": the
// server's maintenance database). Returns 1 when conn refers to the open connection,
// 0 when not; then conn refers to a closed connection whose statements throw.
// Never throws; a failure leaves one diagnostic line on standard error.
int openConnection(int SQLData, std::shared_ptr<Connection>& conn, const QString& DataPath,
                   const QString& Password, const QString& UserID, const QString& Default);
// The same, telling a caller that answers the user why it did not open: Lost (the server
// cannot be reached), Denied (the server refused the login) or another kind.
int openConnection(int SQLData, std::shared_ptr<Connection>& conn, const QString& DataPath,
                   const QString& Password, const QString& UserID, const QString& Default, ErrorKind* failure);

// What names the account set a connection opens on (mode, path or server, login, database):
// a library tells by it whether the connection it holds is still the login's in force.
QString connectionKey(int SQLData, const QString& DataPath, const QString& UserID, const QString& Default);

// Reopens from Connection::connectionString() alone; 1 or 0 as openConnection.
int openFromConnectionString(const QString& connectionString, std::shared_ptr<Connection>& conn);

// The account-set database password of this installation (default "qvx").
QString accountSetPassword();

// Makes a new, empty SQLite database file holding the password. Throws db::Error when
// the file exists already or cannot be made.
std::shared_ptr<Connection> createDatabaseFile(const QString& path, const QString& password);

// True when the SQLite database is an account set: it holds the table zkDbInfo that
// every set this program makes carries. An empty file, another program's database or a
// file that is no database at all is none. Every path that opens, compacts, backs up,
// imports or copies a set file asks this first.
bool isAccountSet(Connection& conn);
// The same for a file not yet open, such as one about to be copied.
bool isAccountSetFile(const QString& path);

// Stores the password of an SQLite account set as a salted one-way hash.
void setDatabasePassword(Connection& conn, const QString& password);
// True when password is the one stored in the SQLite account set; false for a file that
// is no account set. A set with no stored password accepts only accountSetPassword().
bool checkDatabasePassword(Connection& conn, const QString& password);

}  // namespace db
