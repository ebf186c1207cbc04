#include "db/FileUse.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <set>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace db {

QString FileUse::lockPath(const QString& dbPath) {
  QString p = dbPath;
  p.replace(u'\\', u'/');
  return p + QStringLiteral("-lock");
}

#ifdef Q_OS_UNIX

namespace {

// The side files this process holds locks on, by device and inode.
std::multiset<std::pair<dev_t, ino_t>>& heldFiles() {
  static std::multiset<std::pair<dev_t, ino_t>> held;
  return held;
}

std::pair<dev_t, ino_t> idOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {0, 0};
  return {st.st_dev, st.st_ino};
}

}  // namespace

FileUse::FileUse(int fd, Mode mode, QString lockPath) : fd_(fd), mode_(mode), lockPath_(std::move(lockPath)) {
  if (fd_ >= 0) heldFiles().insert(idOf(fd_));
}

bool FileUse::heldHere(const QString& dbPath) {
  struct stat st {};
  if (::stat(QFile::encodeName(lockPath(dbPath)).constData(), &st) != 0) return false;
  return heldFiles().count({st.st_dev, st.st_ino}) > 0;
}

namespace {

enum class Try { Locked, Busy, NoFile };

// One attempt. The side file is removed by the last user (see ~FileUse), so a lock taken
// on a file that was unlinked meanwhile proves nothing: then the attempt starts over.
Try tryLock(const QByteArray& path, int op, int* fdOut) {
  for (int round = 0; round < 16; ++round) {
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return Try::NoFile;
    if (::flock(fd, op | LOCK_NB) != 0) {
      ::close(fd);
      return Try::Busy;
    }
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      *fdOut = fd;
      return Try::Locked;
    }
    ::close(fd);
  }
  return Try::Busy;
}

}  // namespace

std::unique_ptr<FileUse> FileUse::acquire(const QString& dbPath, Mode mode, int waitMs) {
  const QString side = lockPath(dbPath);
  const QByteArray path = QFile::encodeName(side);
  const int op = mode == Mode::Shared ? LOCK_SH : LOCK_EX;
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    int fd = -1;
    switch (tryLock(path, op, &fd)) {
      case Try::Locked: return std::unique_ptr<FileUse>(new FileUse(fd, mode, side));
      case Try::NoFile:
        if (mode == Mode::Exclusive) return nullptr;
        return std::unique_ptr<FileUse>(new FileUse(-1, mode, side));
      case Try::Busy: break;
    }
    if (mode == Mode::Exclusive || clock.elapsed() >= waitMs) return nullptr;
    QThread::msleep(20);
  }
}

FileUse::~FileUse() {
  if (fd_ < 0) return;
  if (auto it = heldFiles().find(idOf(fd_)); it != heldFiles().end()) heldFiles().erase(it);
  // The last user takes the side file away; anybody holding it keeps it.
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) ::unlink(QFile::encodeName(lockPath_).constData());
  ::close(fd_);
}

#else

FileUse::FileUse(int fd, Mode mode, QString lockPath) : fd_(fd), mode_(mode), lockPath_(std::move(lockPath)) {}

bool FileUse::heldHere(const QString&) { return false; }

// Without flock there is no proof of use: every request succeeds.
std::unique_ptr<FileUse> FileUse::acquire(const QString& dbPath, Mode mode, int) {
  return std::unique_ptr<FileUse>(new FileUse(-1, mode, lockPath(dbPath)));
}

FileUse::~FileUse() = default;

#endif

}  // namespace db
