#pragma once
// A PostgreSQL server of the test's own on a Unix socket in a temporary folder, which the
// test stops and starts again under open connections (a server gone and back). Made with
// the installed server programs; without them the tests skip (fail with ZK_PG_REQUIRED=1).
#include "db/Connection.h"
#include "testing/PgFixture.h"
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testing {

class PgServer {
 public:
  PgServer();   // makes and starts the server; never throws: see ok() and error()
  ~PgServer();  // stops it; the folder goes with the object
  PgServer(const PgServer&) = delete;
  PgServer& operator=(const PgServer&) = delete;

  bool ok() const { return error_.isEmpty(); }
  QString error() const { return error_; }
  bool running() const { return running_; }
  bool stop();   // fast shutdown: the server ends every session
  bool start();
  // From now on the server takes a login only with password(): no password or a wrong
  // one is refused, as on a real installation.
  bool requirePassword();

  QString server() const;   // "socket folder:port", as openConnection takes it
  QString user() const { return QStringLiteral("zktest"); }
  QString password() const { return QStringLiteral("zkpass"); }
  // Makes the database and opens a connection to it as the program would; null when not.
  std::shared_ptr<db::Connection> createDatabase(const QString& name);
  std::shared_ptr<db::Connection> connect(const QString& database) const;

 private:
  bool run(const QString& program, const QStringList& args);
  QTemporaryDir dir_;
  QString bin_;
  QString error_;
  bool running_ = false;
};

// Skips (or fails when a server is required) unless the server is up.
#define ZK_REQUIRE_PG_SERVER(server)                                        \
  do {                                                                      \
    if (!(server).ok()) {                                                   \
      if (::testing::PgFixture::required()) FAIL() << (server).error().toStdString(); \
      GTEST_SKIP() << (server).error().toStdString();                       \
    }                                                                       \
  } while (0)

}  // namespace testing
