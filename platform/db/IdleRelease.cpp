/*
 * Keeps two registries of callbacks by owner, one for letting go of idle connections and one for
 * closing windows, and runs them on request in the order of the owners' names. An exception from
 * one owner is written to standard error and the next owner still gets its turn.
 */
#include "db/IdleRelease.h"

#include "db/SqliteConnection.h"

#include <QFileInfo>
#include <QMap>
#include <cstdio>
#include <exception>

namespace db {

namespace {

// A local static is built on first use, so an owner may register during static initialisation.
QMap<QString, std::function<void()>>& releases() {
  static QMap<QString, std::function<void()>> r;
  return r;
}

QMap<QString, std::function<QString(const QString&)>>& windowReleases() {
  static QMap<QString, std::function<QString(const QString&)>> r;
  return r;
}

QString canonical(QString path) {
  path.replace(u'\\', u'/');
  // The canonical path resolves symbolic links and is empty when the file does not exist.
  return QFileInfo(path).canonicalFilePath();
}

}  // namespace

void setIdleRelease(const QString& owner, std::function<void()> release) {
  if (release) releases().insert(owner, std::move(release));
  else releases().remove(owner);
}

void releaseIdleConnections() {
  // A copy: a release may register or remove others.
  const QMap<QString, std::function<void()>> all = releases();
  for (auto it = all.cbegin(); it != all.cend(); ++it) {
    try {
      it.value()();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "db: releasing the idle connection of %s: %s\n", qPrintable(it.key()), e.what());
    }
  }
}

void setWindowsRelease(const QString& owner, std::function<QString(const QString& path)> close) {
  if (close) windowReleases().insert(owner, std::move(close));
  else windowReleases().remove(owner);
}

QString closeWindowsOn(const QString& path) {
  // Copied as above, since closing a window may change the registrations.
  const QMap<QString, std::function<QString(const QString&)>> all = windowReleases();
  for (auto it = all.cbegin(); it != all.cend(); ++it) {
    try {
      const QString stays = it.value()(path);
      if (!stays.isEmpty()) return stays;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "db: closing the windows of %s: %s\n", qPrintable(it.key()), e.what());
    }
  }
  return {};
}

bool isOpenOnFile(const Connection* conn, const QString& path) {
  // The cast gives null for a null conn and for another engine's connection; both answer false.
  const auto* lite = dynamic_cast<const SqliteConnection*>(conn);
  if (!lite || !lite->isOpen()) return false;
  const QString a = canonical(lite->path());
  // Without the test for empty, two different missing files would compare equal.
  return !a.isEmpty() && a == canonical(path);
}

}  // namespace db
