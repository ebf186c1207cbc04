#pragma once
// A fresh account set for a test: the template account set and the system database
// copied from the build into a temporary folder, the account set opened.
#include "db/Connection.h"
#include "db/Schema.h"
#include "testing/TempSettings.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testing {

class AccountSetFixture {
 public:
  // Throws std::runtime_error when the template is missing (build the target
  // "template") or the copy does not open.
  AccountSetFixture();
  AccountSetFixture(const AccountSetFixture&) = delete;
  AccountSetFixture& operator=(const AccountSetFixture&) = delete;

  db::Connection& conn() const { return *conn_; }
  std::shared_ptr<db::Connection> connection() const { return conn_; }
  QString dir() const { return dir_.path(); }           // the folder of both copies
  QString path() const;                                  // the account-set copy
  QString systemPath() const;                            // the zkSet.mdb copy
  // Another connection to the copies, opened as the program would open them.
  std::shared_ptr<db::Connection> openAccountSet() const;
  std::shared_ptr<db::Connection> openSystem() const;

  // The program folder the template comes from: ZK_APP_PATH, else the test's own folder.
  static QString appPath();
  // A copy of the demo account set (data/sample.mdb) as sample.mdb in folder, readable by its
  // owner only; its path, or an empty text when the copy failed.
  static QString copyDemoSet(const QTemporaryDir& folder);
  // The first value of the first row sql gives on the account set at setPath, read through a
  // connection of its own; empty when there is none.
  static QString firstValue(const QString& setPath, const QString& sql);

 private:
  QTemporaryDir dir_;
  std::shared_ptr<db::Connection> conn_;
};

// A test with its own settings folder and a fresh account set.
class AccountSetTest : public ::testing::Test {
 protected:
  db::Connection& conn() { return accountSet_.conn(); }
  TempSettings settings_;
  AccountSetFixture accountSet_;
};

// The seed file of a table in the source tree (data/seed/<table>.tsv), for tests that
// build a set from the declarations and the seed rows themselves.
QString seedFile(const QString& table);

// Fails the running test for every seed file of these tables that names a column the
// declaration lacks, or names one twice.
void expectSeedColumnsDeclared(const std::vector<db::TableDecl>& tables);

}  // namespace testing
