#pragma once
// One open account set: an SQLite file or a PostgreSQL database. Values reach a
// statement as bound ? parameters. Errors throw db::Error.
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Field.h"
#include "db/Param.h"
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

namespace db {

class Recordset;
class Transaction;

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  virtual ~Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // A connection object that is not open: every statement on it throws db::Error.
  static std::shared_ptr<Connection> closed();

  Engine engine() const { return dialect_.engine(); }
  const Dialect& dialect() const { return dialect_; }
  virtual bool isOpen() const = 0;
  virtual void close() = 0;

  // Runs one statement; returns the rows it changed.
  int execute(const QString& sql, const Params& params = {});
  // Runs one statement that may fail without spoiling an open transaction (on
  // PostgreSQL a failed statement would abort it, so it runs inside a savepoint).
  // False when it failed; error receives the failure's detail (the engine's text, for the log).
  bool executeTolerant(const QString& sql, const Params& params = {}, QString* error = nullptr);
  // Runs any work the same way: false when it threw db::Error, with its changes undone.
  bool tolerant(const std::function<void()>& work, QString* error = nullptr);
  // The same, keeping the failure itself (its kind and the user's text) for rethrowing.
  bool tolerant(const std::function<void()>& work, std::exception_ptr* caught);
  // Runs work with the connection refusing every write (SQLite's query_only, a
  // read-only transaction or savepoint on PostgreSQL), for queries built from user
  // input. The mode before comes back afterwards, also when work throws.
  void readOnly(const std::function<void()>& work);
  bool isReadOnly() const { return readOnly_ > 0; }

  // The most ? parameters one statement may hold on this engine (999 where unknown,
  // the least any SQLite build allows).
  virtual int parameterLimit() const { return 999; }

  // Several statements separated by ";", without parameters (schema scripts).
  void executeScript(const QString& sql);
  // A client-side recordset holding every row of the query.
  Recordset open(const QString& sql, const Params& params = {});

  // Transactions nest: an inner level is a savepoint. The guard rolls back unless
  // committed.
  Transaction begin();
  void BeginTrans();
  void CommitTrans();
  void RollbackTrans();
  int transactionLevel() const { return level_; }

  // A complete connection string that openFromConnectionString() reopens alone.
  // It holds the credentials: never log or show it.
  QString connectionString() const { return connectionString_; }

  // Key columns of a table: its primary key, else its first unique index; empty when
  // it has neither. Names as the engine spells them.
  virtual QStringList keyColumns(const QString& table) = 0;

 protected:
  explicit Connection(Engine e) : dialect_(e) {}
  virtual int execImpl(const QString& sql, const Params& params) = 0;
  virtual ResultSet queryImpl(const QString& sql, const Params& params) = 0;
  // Statements without parameters that are never cached: BEGIN, SAVEPOINT, scripts.
  virtual void execSimple(const QString& sql) = 0;
  virtual QString beginSql() const { return QStringLiteral("BEGIN"); }
  virtual void commitTop() { execSimple(QStringLiteral("COMMIT")); }
  virtual bool inTransactionBlock() const = 0;
  void setConnectionString(const QString& s) { connectionString_ = s; }
  // The statement text as it may appear in a message: shortened.
  static QString shown(const QString& sql);

 private:
  friend class Recordset;
  Dialect dialect_;
  QString connectionString_;
  int level_ = 0;
  int readOnly_ = 0;
};

// Rolls back at the end of its scope unless commit() was called. Commit is the
// caller's last step; the destructor never commits.
class Transaction {
 public:
  explicit Transaction(Connection& conn);
  Transaction(Transaction&& o) noexcept;
  Transaction& operator=(Transaction&&) = delete;
  ~Transaction();
  void commit();
  void rollback();
  bool active() const { return conn_ != nullptr; }

 private:
  Connection* conn_;
  int level_;
};

}  // namespace db
