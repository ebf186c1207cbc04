#pragma once
// The server engine: one PostgreSQL database per account set, through libpq.
#include "db/Connection.h"
#include <QHash>
#include <vector>

struct pg_conn;
struct pg_result;

namespace db {

struct PgLogin {
  QString host;      // a host name or socket folder, either optionally ":port"
  QString user;
  QString password;
  QString database;
  // A connection service (pg_service.conf) in place of host and port: the stand-in for
  // a data source name.
  QString service;
};

class PgConnection final : public Connection {
 public:
  // Throws db::Error with the server's text (never the password) when the login fails.
  static std::shared_ptr<PgConnection> connect(const PgLogin& login);
  ~PgConnection() override;

  bool isOpen() const override { return conn_ != nullptr; }
  void close() override;
  QStringList keyColumns(const QString& table) override;
  // The protocol counts parameters in 16 bits.
  int parameterLimit() const override { return 65535; }
  void setConnectionString(const QString& s) { Connection::setConnectionString(s); }

  // The database's use lock, the counterpart of FileUse: every session holds it shared
  // while open; a rebuild or compaction takes it exclusively on its own session. False
  // when another session holds it. Advisory locks are per database, so sets never meet.
  bool tryExclusiveUse();
  void endExclusiveUse();

  // ? placeholders outside quotes and comments become $1, $2, ...; count receives how many.
  static QString translatePlaceholders(const QString& sql, int* count);

  struct Private;
  PgConnection(Private);

 protected:
  int execImpl(const QString& sql, const Params& params) override;
  ResultSet queryImpl(const QString& sql, const Params& params) override;
  void execSimple(const QString& sql) override;
  void commitTop() override;
  bool inTransactionBlock() const override;

 private:
  struct TableInfo {
    QString name;
    QHash<int, QString> columns;  // attnum -> name
    QHash<int, QString> types;    // attnum -> type name (domains by their own name)
  };
  // prepare: keep the statement on the server for the next run of the same text.
  pg_result* run(const QString& sql, const Params& params, bool prepare);
  [[noreturn]] void fail(const QString& sql, pg_result* res) const;
  // A lost session (the server restarted, the network broke) is opened again with the
  // same login. ready() does it before a statement is sent; recover() after a statement
  // failed: true when the fresh session may run the statement again (outside a
  // transaction, and the statement changes nothing or did not run), else it throws a Lost error. A
  // transaction cut off is never continued: its remaining statements fail, its rollback
  // is a no-op (the server dropped it), until the caller has left it.
  void ready(const QString& sql);
  bool recover(const QString& sql, pg_result* res, bool* retried, bool unrun = false);
  bool lost() const;
  bool reconnect(QString* why);
  const TableInfo& tableInfo(unsigned oid);
  void forgetSchema(const QString& sql);

  pg_conn* conn_ = nullptr;
  std::vector<QByteArray> keys_, values_;  // the login, for reopening a lost session
  QString database_;
  bool cut_ = false;                       // the open transaction was lost with its session
  QHash<QString, QByteArray> prepared_;   // statement text + blob signature -> statement name
  int nextStatement_ = 0;
  QHash<unsigned, TableInfo> tables_;
  QHash<QString, QStringList> keyCols_;
};

}  // namespace db
