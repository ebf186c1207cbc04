#pragma once
// The embedded engine: one SQLite file per account set.
#include "db/Connection.h"
#include "db/FileUse.h"
#include <QHash>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class SqliteConnection final : public Connection {
 public:
  // Opens the file; with create a missing file is made, else it must exist. The
  // connection holds the file's use lock shared while it is open, or shares use, a lock
  // its caller holds already (exclusive, for compaction). Throws db::Error when the file
  // cannot be opened, is no database, or is held exclusively by somebody else.
  static std::shared_ptr<SqliteConnection> openFile(const QString& path, bool create,
                                                    std::shared_ptr<FileUse> use = {});
  ~SqliteConnection() override;

  bool isOpen() const override { return db_ != nullptr; }
  void close() override;
  QStringList keyColumns(const QString& table) override;
  int parameterLimit() const override;
  QString path() const { return path_; }
  // Copies the whole database, consistent while others may write, into a new file at
  // target (which must not exist, or be empty) through the engine's online backup. Throws
  // db::Error.
  void backupTo(const QString& target);
  void setConnectionString(const QString& s) { Connection::setConnectionString(s); }

  struct Private;  // lets the constructor stay private to make_shared

 protected:
  int execImpl(const QString& sql, const Params& params) override;
  ResultSet queryImpl(const QString& sql, const Params& params) override;
  void execSimple(const QString& sql) override;
  // IMMEDIATE takes the write lock at once, so a second writer waits on the busy
  // timeout instead of failing half way through its work.
  QString beginSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
  bool inTransactionBlock() const override;

 public:
  SqliteConnection(Private);

 private:
  sqlite3_stmt* prepare(const QString& sql);
  // Values bound SQLITE_STATIC: hold and text keep their bytes until the statement is reset.
  void bind(sqlite3_stmt* st, const Params& params, const QString& sql, std::vector<QByteArray>& hold,
            std::string& text);
  [[noreturn]] void fail(const QString& sql, int rc) const;
  void forgetSchema(const QString& sql);

  sqlite3* db_ = nullptr;
  QString path_;
  QHash<QString, sqlite3_stmt*> cache_;
  QString lastSql_;  // the statement prepare() returned last, kept in cache_
  sqlite3_stmt* lastStmt_ = nullptr;
  QHash<QString, QStringList> keys_;
  std::shared_ptr<FileUse> use_;
};

}  // namespace db
