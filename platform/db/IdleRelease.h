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

}  // namespace db
