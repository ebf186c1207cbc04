/*
 * SetUp leaves an open connection in conn_, from a PgFixture or a new database file in dir_, and
 * test bodies reach it through conn(). A suite gets its two parameter values from
 * ZK_ON_BOTH_ENGINES, and engineName supplies the name suffix.
 */
#pragma once
// Runs a test once on a fresh SQLite file and once on a fresh PostgreSQL database
// (skipped without a server unless ZK_PG_REQUIRED=1).
#include "db/Connect.h"
#include "testing/PgFixture.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testing {

class EngineTest : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == db::Engine::PostgreSQL) {
      pg_ = std::make_unique<PgFixture>();
      // The macro returns from SetUp when it skips or fails, leaving conn_ null; gtest then does
      // not run the test body.
      ZK_REQUIRE_PG(*pg_);
      conn_ = pg_->connection();
    } else {
      conn_ = db::createDatabaseFile(dir_.filePath(QStringLiteral("test.db")), QStringLiteral("pw"));
    }
  }
  db::Connection& conn() { return *conn_; }
  bool pg() const { return GetParam() == db::Engine::PostgreSQL; }

  // Members are destroyed in reverse order: conn_ lets go before pg_ drops its database and before
  // dir_ removes the file.
  QTemporaryDir dir_;
  std::unique_ptr<PgFixture> pg_;
  std::shared_ptr<db::Connection> conn_;
};

inline std::string engineName(const ::testing::TestParamInfo<db::Engine>& info) {
  return info.param == db::Engine::PostgreSQL ? "PostgreSQL" : "SQLite";
}

}  // namespace testing

#define ZK_ON_BOTH_ENGINES(suite)                                                         \
  INSTANTIATE_TEST_SUITE_P(Engines, suite,                                                \
                           ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL), \
                           ::testing::engineName)
