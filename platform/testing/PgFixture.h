#pragma once
// A fresh PostgreSQL database for a test, made on the server that ZK_PG_HOST,
// ZK_PG_PORT, ZK_PG_USER and ZK_PG_PASSWORD name, and dropped afterwards.
// Without a server the tests skip; with ZK_PG_REQUIRED=1 they fail instead.
#include "db/Connection.h"
#include <gtest/gtest.h>
#include <memory>

namespace testing {

class PgFixture {
 public:
  PgFixture();   // never throws: see ok() and error()
  ~PgFixture();  // closes conn() and drops the database
  PgFixture(const PgFixture&) = delete;
  PgFixture& operator=(const PgFixture&) = delete;

  static bool configured();   // a server is named
  static bool required();     // ZK_PG_REQUIRED=1

  bool ok() const { return conn_ != nullptr; }
  QString error() const { return error_; }
  db::Connection& conn() const { return *conn_; }
  std::shared_ptr<db::Connection> connection() const { return conn_; }
  // Another connection to the same database, opened as the program would.
  std::shared_ptr<db::Connection> connect() const;

  QString server() const;     // "host:port", as openConnection takes it
  QString user() const;
  QString password() const;
  QString database() const { return database_; }

 private:
  QString database_;
  QString error_;
  std::shared_ptr<db::Connection> conn_;
};

// In a test body or SetUp: skips (or fails, when a server is required or named but
// unusable) unless fixture.ok().
#define ZK_REQUIRE_PG(fixture)                                                       \
  do {                                                                              \
    if (!(fixture).ok()) {                                                          \
      if (::testing::PgFixture::required() || ::testing::PgFixture::configured())   \
        FAIL() << (fixture).error().toStdString();                                  \
      GTEST_SKIP() << (fixture).error().toStdString();                              \
    }                                                                               \
  } while (0)

// A test on a fresh PostgreSQL database.
class PgTest : public ::testing::Test {
 protected:
  void SetUp() override { ZK_REQUIRE_PG(pg_); }
  db::Connection& conn() { return pg_.conn(); }
  PgFixture pg_;
};

}  // namespace testing
