#pragma once
// The host's start-up checks: a second running instance, the data-access installers
// beside the program, and the SQL mode flag file.
#include <QString>

namespace shared {

// True when the start may go on. False when the program must end at once: another
// instance runs (it has been asked to come forward) or an installer has just been
// started; the message says which. The guard against a second instance is keyed on
// the application title (ui::appTitle()) and the user. Never throws.
bool startCheck();

// The SQL mode to use before any login, from "SQLVer.Txt" in the program folder:
// the leading number of its first field, rounded halves to even. 0 when the file is
// missing, unreadable, or holds no number a 16-bit integer can carry.
int getSqlFlag();

}  // namespace shared
