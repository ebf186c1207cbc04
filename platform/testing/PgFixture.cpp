/*
 * Creates a randomly named database over a separate admin connection, opens conn_ to it, and drops
 * it in the destructor. Failed steps leave their text in error_ and conn_ null. Server, user and
 * password are read from the environment at each use, so the variables must keep their values
 * until the destructor has run.
 */
#include "testing/PgFixture.h"
#include "db/Connect.h"
#include <QRandomGenerator>

namespace testing {

namespace {

QString env(const char* name) { return qEnvironmentVariable(name); }

}  // namespace

bool PgFixture::configured() { return !env("ZK_PG_HOST").isEmpty(); }
bool PgFixture::required() { return env("ZK_PG_REQUIRED") == u"1"; }

QString PgFixture::server() const {
  const QString port = env("ZK_PG_PORT");
  return port.isEmpty() ? env("ZK_PG_HOST") : env("ZK_PG_HOST") + u':' + port;
}
QString PgFixture::user() const { return env("ZK_PG_USER"); }
QString PgFixture::password() const { return env("ZK_PG_PASSWORD"); }

PgFixture::PgFixture() {
  if (!configured()) {
    error_ = QStringLiteral("no PostgreSQL server named (ZK_PG_HOST unset)");
    return;
  }
  std::shared_ptr<db::Connection> admin;
  if (db::openConnection(1, admin, server(), password(), user(), QStringLiteral("Master")) != 1) {
    error_ = QStringLiteral("cannot log in to the PostgreSQL server at ") + server();
    return;
  }
  // The 64-bit number is padded to 16 hex digits: 255 gives zkt_00000000000000ff.
  database_ = QStringLiteral("zkt_%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0'));
  try {
    admin->execute(QStringLiteral("CREATE DATABASE ") + database_);
  } catch (const db::Error& e) {
    error_ = e.detail();
    // An empty name tells the destructor that there is no database to drop.
    database_.clear();
    return;
  }
  conn_ = connect();
  if (!conn_) error_ = QStringLiteral("cannot open the new database ") + database_;
}

std::shared_ptr<db::Connection> PgFixture::connect() const {
  std::shared_ptr<db::Connection> c;
  if (db::openConnection(1, c, server(), password(), user(), database_) != 1) return nullptr;
  return c;
}

PgFixture::~PgFixture() {
  // Closed explicitly, since a test may still hold a copy of the shared pointer.
  if (conn_) conn_->close();
  conn_.reset();
  if (database_.isEmpty()) return;
  std::shared_ptr<db::Connection> admin;
  // FORCE ends sessions still open from connect(), which would otherwise block the drop.
  if (db::openConnection(1, admin, server(), password(), user(), QStringLiteral("Master")) == 1)
    admin->executeTolerant(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database_));
}

}  // namespace testing
