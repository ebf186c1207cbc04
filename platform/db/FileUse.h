#pragma once
// Who uses an SQLite account-set file, proven with a lock on the side file "<file>-lock":
// every connection of the suite holds it shared for as long as it is open; compaction,
// replacement and restore hold it exclusively. So a file open in another window or on
// another workstation is never rewritten under it. The lock belongs to the open file
// description: two connections of one process see each other as well.
#include <QString>
#include <memory>

namespace db {

class FileUse {
 public:
  enum class Mode { Shared, Exclusive };

  // The lock on the file at dbPath, or nullptr when it is held the other way. A shared
  // request waits up to waitMs for an exclusive holder to finish; an exclusive request
  // never waits. Where no side file can be made (a read-only folder) a shared request
  // succeeds without proof and an exclusive one fails.
  static std::unique_ptr<FileUse> acquire(const QString& dbPath, Mode mode, int waitMs = 0);
  ~FileUse();
  FileUse(const FileUse&) = delete;
  FileUse& operator=(const FileUse&) = delete;

  Mode mode() const { return mode_; }
  // The side file for a database file.
  static QString lockPath(const QString& dbPath);
  // True while a lock of this process is held on the file at dbPath: a refusal then comes
  // from this program's own connections, not from another program or workstation.
  static bool heldHere(const QString& dbPath);

 private:
  FileUse(int fd, Mode mode, QString lockPath);
  int fd_;
  Mode mode_;
  QString lockPath_;
};

}  // namespace db
