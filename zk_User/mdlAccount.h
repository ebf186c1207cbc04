#pragma once
// Account-set files and their registry: the system database, new sets from the template,
// compaction, backup and the names of registered sets.
#include "db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace zk_User {

// The zk_User library's version as major.minor.revision, written with a registration.
QString libraryVersion();

// Makes the system database (the registry of account sets) when the file is missing and
// its folder exists. True when the file is there afterwards; a failure to make it leaves
// a diagnostic line and answers false.
bool ensureSystemDatabase(const QString& powerPath);

// Opens the system database as the windows do; a closed connection when it does not open.
std::shared_ptr<db::Connection> openSystemDatabase(const QString& powerPath);

// The file a new account set is proposed under: "DataNew<n>.mdb" with the lowest free n
// from 1 to 99 (99 when all are taken), in the "data" folder beside the system database
// when that exists, else beside it.
QString proposeNewAccountFile(const QString& powerPath);

// A failure of a file operation on an account set. inUse: the file is open in another
// window or on another workstation (or write-protected); heldHere: it is a connection of
// this program that holds it; description: what went wrong.
struct AccountFileError : std::runtime_error {
  AccountFileError(const QString& description, bool inUse, bool heldHere = false);
  QString description;
  bool inUse;
  bool heldHere;
};

// Copies the template to a new account-set file through the engine's backup, so the copy
// is whole even when the template is open, and starts it in the month of today
// (startNewSet). The target must not exist. Throws AccountFileError; nothing is left at
// target then.
void copyTemplate(const QString& templatePath, const QString& target, const QDate& today = QDate::currentDate());

// A set made from the template starts in the month it is made: its start month and
// current period (SystemSets) and the inventory month (tVUD_InvSys, where the set has it)
// become the first day of today's month, and the bill types' trial numbers are that
// month's, in one transaction. Throws db::Error.
void startNewSet(db::Connection& conn, const QDate& today);

// True for a temporary table dropped by compaction: "tmp" (lower case) ... digit.
bool isTempTableName(const QString& name);

// Compacts the account set at path: proves nobody else has it open, checks it, writes a
// compacted copy without temporary tables beside it ("tempzkData.mdb"), keeps the file as
// it was under keepPath and puts the copy in its place in one step. Throws
// AccountFileError; up to the last step the file stays byte for byte as it was.
void compactAccountSet(const QString& path, const QString& password, const QString& keepPath);

// Backs the account set up to target, consistent even while it is open elsewhere. An
// existing target, unless its name ends in "old", is kept first as the same name with
// ".old". A target in use is never replaced. Throws AccountFileError.
void backupAccountSet(const QString& path, const QString& password, const QString& target);

// True for a database name that may be created on the server: a letter or "_", then
// letters, digits and "_", at most 63 in all.
bool isSafeDatabaseName(const QString& name);

// Builds every table of templateTables in the server database, with its columns, keys
// and indexes. Throws db::Error.
void copyTemplateSchema(db::Connection& templ, db::Connection& server);

// One table of an SQLite account set as a declaration (columns, key, indexes), from what
// the file says of it, so that another engine can make the same table. Throws db::Error.
db::TableDecl tableDeclOf(db::Connection& c, const QString& table);

// The tables of the template (an SQLite account set), by name: every table the file
// holds, so that a server set made from it is what a copy of the file is. (SystemTables
// lists only what the import offers.) Throws db::Error.
QStringList templateTables(db::Connection& templ);

}  // namespace zk_User
