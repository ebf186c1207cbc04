#include "db/Connection.h"
#include "db/Recordset.h"

namespace db {

namespace {

class ClosedConnection final : public Connection {
 public:
  ClosedConnection() : Connection(Engine::SQLite) {}
  bool isOpen() const override { return false; }
  bool inTransactionBlock() const override { return false; }
  void close() override {}
  QStringList keyColumns(const QString&) override { fail(); }

 protected:
  int execImpl(const QString&, const Params&) override { fail(); }
  ResultSet queryImpl(const QString&, const Params&) override { fail(); }
  void execSimple(const QString&) override { fail(); }

 private:
  [[noreturn]] static void fail() { throw Error(QStringLiteral("the connection is not open")); }
};

}  // namespace

std::shared_ptr<Connection> Connection::closed() { return std::make_shared<ClosedConnection>(); }

QString Connection::shown(const QString& sql) {
  QString s = sql.simplified();
  if (s.size() > 300) s = s.left(300) + QStringLiteral("...");
  return s;
}

int Connection::execute(const QString& sql, const Params& params) { return execImpl(sql, params); }

bool Connection::tolerant(const std::function<void()>& work, QString* error) {
  std::exception_ptr caught;
  const bool ok = tolerant(work, &caught);
  if (!ok && error) {
    try {
      std::rethrow_exception(caught);
    } catch (const Error& e) {
      *error = e.detail();
    }
  }
  return ok;
}

bool Connection::tolerant(const std::function<void()>& work, std::exception_ptr* caught) {
  if (level_ == 0) {
    try {
      work();
      return true;
    } catch (const Error&) {
      if (caught) *caught = std::current_exception();
      return false;
    }
  }
  // Inside a transaction a savepoint keeps a failure from spoiling it (PostgreSQL
  // aborts the whole transaction otherwise).
  const QString sp = QStringLiteral("zk_tol%1").arg(level_);
  execSimple(QStringLiteral("SAVEPOINT ") + sp);
  try {
    work();
  } catch (const Error&) {
    if (caught) *caught = std::current_exception();
    execSimple(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp);
    execSimple(QStringLiteral("RELEASE SAVEPOINT ") + sp);
    return false;
  }
  execSimple(QStringLiteral("RELEASE SAVEPOINT ") + sp);
  return true;
}

bool Connection::executeTolerant(const QString& sql, const Params& params, QString* error) {
  return tolerant([&] { execImpl(sql, params); }, error);
}

void Connection::readOnly(const std::function<void()>& work) {
  if (readOnly_ > 0) {
    work();
    return;
  }
  QStringList begin, end;
  if (engine() == Engine::SQLite) {
    begin << QStringLiteral("PRAGMA query_only = 1");
    end << QStringLiteral("PRAGMA query_only = 0");
  } else if (level_ == 0) {
    // Nothing is written, so the transaction is always rolled back; counted as a
    // level so that tolerated failures inside it use savepoints.
    begin << QStringLiteral("BEGIN READ ONLY");
    end << QStringLiteral("ROLLBACK");
  } else {
    // Inside a transaction: a savepoint whose rollback takes the setting back.
    const QString sp = QStringLiteral("zk_ro%1").arg(level_);
    begin << QStringLiteral("SAVEPOINT ") + sp << QStringLiteral("SET LOCAL transaction_read_only = on");
    end << QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp << QStringLiteral("RELEASE SAVEPOINT ") + sp;
  }
  const bool ownLevel = engine() == Engine::PostgreSQL && level_ == 0;
  for (const QString& s : begin) execSimple(s);
  if (ownLevel) ++level_;
  ++readOnly_;
  const auto restore = [&] {
    --readOnly_;
    if (ownLevel) --level_;
    for (const QString& s : end) execSimple(s);
  };
  try {
    work();
  } catch (...) {
    try {
      restore();
    } catch (const Error&) {
    }
    throw;
  }
  restore();
}

void Connection::executeScript(const QString& sql) { execSimple(sql); }

Recordset Connection::open(const QString& sql, const Params& params) {
  Recordset rs;
  rs.reset(queryImpl(sql, params));
  rs.conn_ = weak_from_this();
  rs.sql_ = sql;
  rs.params_ = params;
  return rs;
}

Transaction Connection::begin() { return Transaction(*this); }

void Connection::BeginTrans() {
  if (level_ == 0)
    execSimple(beginSql());
  else
    execSimple(QStringLiteral("SAVEPOINT zk_sp%1").arg(level_));
  ++level_;
}

void Connection::CommitTrans() {
  if (level_ == 0) throw Error(QStringLiteral("CommitTrans: no transaction is open"));
  if (level_ == 1) {
    try {
      commitTop();
    } catch (...) {
      // A commit that the engine turned into a rollback has closed the transaction.
      if (!inTransactionBlock()) level_ = 0;
      throw;
    }
  } else {
    execSimple(QStringLiteral("RELEASE SAVEPOINT zk_sp%1").arg(level_ - 1));
  }
  --level_;
}

void Connection::RollbackTrans() {
  if (level_ == 0) throw Error(QStringLiteral("RollbackTrans: no transaction is open"));
  --level_;
  if (level_ == 0) {
    execSimple(QStringLiteral("ROLLBACK"));
  } else {
    execSimple(QStringLiteral("ROLLBACK TO SAVEPOINT zk_sp%1").arg(level_));
    execSimple(QStringLiteral("RELEASE SAVEPOINT zk_sp%1").arg(level_));
  }
}

Transaction::Transaction(Connection& conn) : conn_(&conn), level_(conn.transactionLevel() + 1) {
  conn.BeginTrans();
}

Transaction::Transaction(Transaction&& o) noexcept : conn_(o.conn_), level_(o.level_) { o.conn_ = nullptr; }

Transaction::~Transaction() {
  try {
    rollback();
  } catch (...) {
    // Nothing sensible to do in a destructor; the engine drops the transaction when
    // the connection closes.
  }
}

void Transaction::commit() {
  if (!conn_) throw Error(QStringLiteral("commit: the transaction is no longer open"));
  if (conn_->transactionLevel() != level_)
    throw Error(QStringLiteral("commit: an inner transaction is still open"));
  conn_->CommitTrans();  // on failure the guard still rolls back what is left open
  conn_ = nullptr;
}

void Transaction::rollback() {
  if (!conn_) return;
  Connection* c = conn_;
  conn_ = nullptr;
  // Unwind inner levels a caller left open, then this one.
  while (c->transactionLevel() >= level_) c->RollbackTrans();
}

}  // namespace db
