// The users library's tables: created alike on both engines, keyed so that the windows
// can edit them through recordsets, and seeded with the system owner and the
// account-set parameters the login reads.
#include "zk_User/tables.h"

#include "db/Connect.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "db/Seed.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using testing::seedFile;

std::vector<db::TableDecl> allTables() {
  std::vector<db::TableDecl> all = zk_User::tables();
  for (const db::TableDecl& t : zk_User::systemTables()) all.push_back(t);
  return all;
}

class UserTablesOnEngine : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    for (int pass = 0; pass < 2; ++pass)  // a second run on an existing set changes nothing
      for (const db::TableDecl& t : allTables()) db::ensureTable(conn(), t);
    for (const db::TableDecl& t : allTables())
      if (QFile::exists(seedFile(t.name))) db::loadSeedFile(conn(), t.name, seedFile(t.name));
  }
};

TEST_P(UserTablesOnEngine, SeedGivesTheSystemOwnerAndOneParameterRow) {
  // What the login's owner check and user list read.
  db::Recordset owner = conn().open(QStringLiteral("SELECT * FROM employees WHERE manager = 1"));
  ASSERT_EQ(owner.RecordCount(), 1);
  EXPECT_EQ(owner["Employee"].toString(), QStringLiteral("系统负责人"));
  EXPECT_EQ(owner["LoginList"].toLong(), 1);
  EXPECT_EQ(owner["userpower"].toString(), QString(600, u'1'));
  EXPECT_TRUE(owner["Password"].isNull());
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("employees"), QStringLiteral("manager >= 0")), 1);

  db::Recordset sets = conn().open(QStringLiteral("SELECT moneyCode, CompDate, FullName FROM SystemSets"));
  ASSERT_EQ(sets.RecordCount(), 1);
  EXPECT_EQ(sets["moneyCode"].toString(), QStringLiteral("RMB"));
  EXPECT_EQ(sets["CompDate"].toDate(), QDate(2000, 1, 1));
  EXPECT_TRUE(sets["FullName"].toString().trimmed().isEmpty()) << "no company's name for every new set";

  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("company")), 0);
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("stations")), 0);
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("LogRecord")), 0);
}

TEST_P(UserTablesOnEngine, WindowsCanEditEveryTableThroughARecordset) {
  // The parameters window updates the one SystemSets row in place.
  db::Recordset sets = conn().open(QStringLiteral("SELECT * FROM SystemSets"));
  sets.setValue(QStringLiteral("SysDate"), QDate(2024, 3, 1));
  sets.setValue(QStringLiteral("sysDay"), -25);
  sets.Update();
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("SELECT sysDay FROM SystemSets")), QStringLiteral("-25"));

  // The users window renames a person; the row is found by its old name.
  db::Recordset people = conn().open(QStringLiteral("SELECT * FROM employees"));
  people.setValue(QStringLiteral("Employee"), QStringLiteral("张 O'Neil"));
  people.Update();
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("employees"), QStringLiteral("Employee = ?"),
                              {QStringLiteral("张 O'Neil")}),
            1);

  // Stations are registered and removed one row per computer.
  db::Recordset stations = conn().open(QStringLiteral("SELECT * FROM stations"));
  stations.AddNew();
  stations.setValue(QStringLiteral("machine"), QStringLiteral("PC-01"));
  stations.setValue(QStringLiteral("CompMemo"), QStringLiteral("自动化本地注册 -- "));
  stations.Update();
  EXPECT_FALSE(conn().executeTolerant(QStringLiteral("INSERT INTO stations (machine) VALUES ('PC-01')")));
  stations.Delete();
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("stations")), 0);

  // A new registration without an SQL mode is a local account set; names are unique.
  db::Recordset company = conn().open(QStringLiteral("SELECT * FROM company"));
  company.AddNew();
  company.setValue(QStringLiteral("CompName"), QStringLiteral("演示套帐"));
  company.setValue(QStringLiteral("CompPath"), QStringLiteral("data/sample.mdb"));
  company.Update();
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("SELECT CompID FROM company")), QStringLiteral("0"));
  EXPECT_FALSE(conn().executeTolerant(QStringLiteral("INSERT INTO company (CompName, CompID) VALUES (?, 1)"),
                                      {QStringLiteral("演示套帐")}));
}

ZK_ON_BOTH_ENGINES(UserTablesOnEngine);

TEST(SeedFiles, NameOnlyDeclaredColumns) { testing::expectSeedColumnsDeclared(allTables()); }

// The built template: the seed rows arrived, and the system database ships empty.
TEST(Template, ShipsTheSeededTablesAndAnEmptyRegistry) {
  testing::AccountSetFixture set;
  EXPECT_EQ(db::getTableCount(set.conn(), QStringLiteral("employees"), QStringLiteral("manager = 1")), 1);
  EXPECT_EQ(db::getTableCount(set.conn(), QStringLiteral("SystemSets")), 1);
  EXPECT_GT(db::getTableCount(set.conn(), QStringLiteral("tSysFunc")), 30);
  std::shared_ptr<db::Connection> system = set.openSystem();
  ASSERT_TRUE(system && system->isOpen());
  EXPECT_EQ(db::getTableCount(*system, QStringLiteral("company")), 0);
}

}  // namespace
