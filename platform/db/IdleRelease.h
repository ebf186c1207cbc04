#pragma once
// Connections kept open between calls (a host's, a library's) hold the account set even
// while nothing of theirs is at work. Their owners register here how to let go of them when
// idle; work that takes the set exclusively asks them first, so that only a window or a
// workstation truly using the set refuses it. Everything runs on the UI thread.
#include <QString>
#include <functional>

namespace db {

// The release of owner's idle connection; a later one for the same owner replaces it, an
// empty one removes it. The release closes nothing while the owner still works on the set.
void setIdleRelease(const QString& owner, std::function<void()> release);
// Runs every registered release; one that throws is reported on standard error and the
// others still run.
void releaseIdleConnections();

// How an owner closes its windows that work on the account-set file at path, each asking
// what it asks when the user closes it. Answers the caption of a window that stays open
// (its question answered with Cancel), empty when none does. Same registration rules as
// above.
void setWindowsRelease(const QString& owner, std::function<QString(const QString& path)> close);
// Closes the windows of every owner on the file, up to the first that stays open: its
// caption, or empty when every window on the file is closed.
QString closeWindowsOn(const QString& path);

class Connection;
// True when conn is open on the SQLite file at path, however the two paths spell it.
bool isOpenOnFile(const Connection* conn, const QString& path);

}  // namespace db
