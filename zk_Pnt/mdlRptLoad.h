#pragma once
// Import of print tasks (kind 0) and report formats (kind 1) from another database file into
// the request's connection: each name's main row and its detail rows come in together in one
// transaction, or not at all.
#include <QString>
#include <QStringList>

namespace zk_Pnt {

struct ImportOutcome {
  int imported = 0;
  QStringList failed;   // "name: reason"; only the name for those a stop left untried
  // Why the import stopped before its last name (the database out of reach); empty when
  // every name was tried.
  QString stopped;
};

// The password a source file opens with: the design password for the design databases,
// the account-set password for any other file.
QString importPassword(const QString& path);
// The names the source holds, in the order of its list query; false when it cannot be read.
bool listImportNames(const QString& path, int kind, QStringList& names);
// Copies the named tasks or formats (every one when names is empty). replace first removes
// a name's rows from the destination.
ImportOutcome importFormats(const QString& path, int kind, const QStringList& names, bool replace);

}  // namespace zk_Pnt
