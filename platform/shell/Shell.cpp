#include "shell/Shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

namespace shell {
namespace {

Launcher& launcher() {
  static Launcher l;
  return l;
}

// "http:", "mailto:", "file:"; a drive letter such as "C:" is no scheme.
bool hasScheme(const QString& s) {
  static const QRegularExpression re("^[A-Za-z][A-Za-z0-9+.-]+:");
  return re.match(s).hasMatch();
}

}  // namespace

QString appPath() {
  const QString env = qEnvironmentVariable("ZK_APP_PATH");
  QString path = env.isEmpty() ? QCoreApplication::applicationDirPath() : env;
  while (path.size() > 1 && (path.endsWith('/') || path.endsWith('\\'))) path.chop(1);
  return path;
}

QString userDataPath() {
  QString path = qEnvironmentVariable("ZK_DATA_DIR");
  if (path.isEmpty()) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    path = QDir(base.isEmpty() ? QDir::homePath() + "/.local/share" : base).filePath("zksuite");
  }
  while (path.size() > 1 && (path.endsWith('/') || path.endsWith('\\'))) path.chop(1);
  return path;
}

QString localPath(const QString& path) {
  QString p = path;
  return p.replace('\\', '/');
}

QString joinPath(const QString& folder, const QString& name) {
  QString f = localPath(folder);
  QString n = localPath(name);
  if (f.isEmpty()) return n;
  while (f.size() > 1 && f.endsWith('/')) f.chop(1);
  while (n.startsWith('/')) n.remove(0, 1);
  if (n.isEmpty()) return f;
  return f.endsWith('/') ? f + n : f + '/' + n;
}

bool openDocument(const QString& fileOrUrl) {
  const QString s = fileOrUrl.trimmed();
  if (s.isEmpty()) return false;
  QUrl url;
  if (hasScheme(s)) {
    url = QUrl(s);
  } else {
    const QString path = localPath(s);
    // The desktop's opener reports success for a file that is not there.
    if (!QFileInfo::exists(path)) return false;
    url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  }
  if (!url.isValid()) return false;
  if (launcher().openUrl) return launcher().openUrl(url);
  return QDesktopServices::openUrl(url);
}

bool startProgram(const QString& program, const QStringList& args, bool detached) {
  const QString p = localPath(program);
  if (p.isEmpty()) return false;
  if (launcher().start) return launcher().start(p, args, detached);
  if (detached) return QProcess::startDetached(p, args);
  QProcess proc;
  proc.start(p, args);
  if (!proc.waitForStarted()) return false;
  proc.waitForFinished(-1);
  return true;
}

QString findProgram(const QStringList& candidates) {
  for (const QString& c : candidates) {
    const QString p = localPath(c);
    if (p.isEmpty()) continue;
    if (QFileInfo(p).isAbsolute()) {
      const QFileInfo fi(p);
      if (fi.isFile() && fi.isExecutable()) return p;
      continue;
    }
    const QString found = QStandardPaths::findExecutable(p);
    if (!found.isEmpty()) return found;
  }
  return {};
}

QString computerName() {
  return QSysInfo::machineHostName().trimmed();
}

QString configDir() {
#ifdef Q_OS_WIN
  return localPath(qEnvironmentVariable("SystemRoot", "C:\\Windows"));
#else
  return "/etc";
#endif
}

Launcher setLauncher(Launcher l) {
  Launcher previous = std::move(launcher());
  launcher() = std::move(l);
  return previous;
}

}  // namespace shell
