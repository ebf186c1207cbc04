#pragma once
// The program folder, paths written with backslashes, and the desktop's programs:
// opening a file or address, starting a program, the computer's name.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace shell {

// Folder of the program's data files: ZK_APP_PATH, else the executable's folder.
// No trailing separator.
QString appPath();

// The user's own data folder of the suite, for files that belong to the user rather than
// to an account-set file (an account set on a server has no folder): ZK_DATA_DIR, else the
// desktop's data location + "/zksuite". No trailing separator; not created here.
QString userDataPath();

// "folder" + name, where name may be written Windows-style ("data\sample.mdb",
// "\SQLVer.Txt"): backslashes become "/", and exactly one separator joins the two.
// File names keep their letters as written.
QString joinPath(const QString& folder, const QString& name);
// A path written with backslashes, with "/" in their place.
QString localPath(const QString& path);

// Opens a file with the desktop's program for it, or an address ("http://…",
// "mailto:…"). False when the file does not exist or nothing handles it.
bool openDocument(const QString& fileOrUrl);

// Starts a program; detached: does not wait for it. False when it cannot start.
bool startProgram(const QString& program, const QStringList& args = {}, bool detached = true);

// The first candidate found (an absolute path that is executable, or a name on PATH);
// empty when none is.
QString findProgram(const QStringList& candidates);

// The computer's network name as the system reports it, blanks trimmed.
QString computerName();

// The system's configuration folder, where helper programs named without a folder are looked for.
QString configDir();

// Tests put their own launcher in place so that nothing reaches the desktop.
struct Launcher {
  std::function<bool(const QUrl&)> openUrl;
  std::function<bool(const QString& program, const QStringList& args, bool detached)> start;
};
// Installs the launcher (empty members fall back to the real desktop) and answers the
// one it replaces.
Launcher setLauncher(Launcher launcher);

class ScopedLauncher {
 public:
  explicit ScopedLauncher(Launcher l) : previous_(setLauncher(std::move(l))) {}
  ~ScopedLauncher() { setLauncher(std::move(previous_)); }
  ScopedLauncher(const ScopedLauncher&) = delete;
  ScopedLauncher& operator=(const ScopedLauncher&) = delete;
 private:
  Launcher previous_;
};

}  // namespace shell
