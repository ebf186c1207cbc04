// The inventory tables: the template holds every one with its seed rows, archive and work
// tables keep their live table's columns, keys refuse what they must, and the upgrade on
// open brings older sets up without losing anything.
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/PgFixture.h"
#include "zk_Brief/mdlTableSet.h"
#include "zk_Brief/tables.h"
#include "zk_User/mdlAccount.h"
#include "zk_Vud_Ocx/tables.h"

#include <QSet>
#include <gtest/gtest.h>

namespace zk_Vud_Ocx {
namespace {

QStringList columnsOf(db::Connection& conn, const QString& table) {
  db::Recordset rs = conn.open(QStringLiteral("select * from ") + table + QStringLiteral(" where 1=2"));
  QStringList names;
  for (int i = 0; i < rs.fieldCount(); ++i) names << rs.field(i).name.toLower();
  return names;
}

QStringList declaredColumns(const QString& table) {
  QStringList names;
  for (const db::TableDecl& t : tables())
    if (t.name == table)
      for (const db::ColumnDecl& c : t.columns) names << c.name.toLower();
  return names;
}

long long count(db::Connection& conn, const QString& sql) { return conn.open(sql)[0].toLong(); }

TEST(VudTables, NamesAreUniqueAndKeepThoseOthersCount) {
  const auto all = tables();
  QSet<QString> names;
  for (const db::TableDecl& t : all) {
    EXPECT_FALSE(names.contains(t.name.toLower())) << qPrintable(t.name);
    names.insert(t.name.toLower());
  }
  // The names other libraries already count rows of.
  for (const char* t : {"tvud_ckdj01", "tvud_ckdj_bak01", "tvud_ckht01"}) EXPECT_TRUE(names.contains(t)) << t;
}

// ---- the template ----------------------------------------------------------------------

class VudTemplate : public testing::AccountSetTest {};

TEST_F(VudTemplate, ShipsItsSeedRowsAndPassesTheDictionaryCheck) {
  // The delivered bill types, voucher numbering rows 51 and 52 among them, and the settings row.
  EXPECT_EQ(count(conn(), "select count(*) from tVUD_InvSet"), 22);
  EXPECT_EQ(count(conn(), "select count(*) from tVUD_InvSys"), 1);
  // One print row per bill-line grid column, stock-count captions apart.
  EXPECT_EQ(count(conn(), "select count(*) from tVUD_rptListDetail"), 16);
  EXPECT_EQ(conn().open("select FieldName_1 from tVUD_rptListDetail where FieldName='fInvSl9'")[0].toString(),
            QStringLiteral("实盘数"));
  EXPECT_TRUE(conn().open("select FieldName_0 from tVUD_rptListDetail where FieldName='fInvSl9'")[0].isNull());

  // The product list's dictionary rows match the table: nothing to add, nothing to ask.
  EXPECT_EQ(count(conn(), "select count(*) from RptListDetail where fTable='tVUD_Cp' and FieldName like 'fCpPrice%'"), 4);
  QStringList asked;
  EXPECT_EQ(zk_Brief::checkTableColumns(conn(), "tVUD_Cp", 0,
                                        [&](const zk_Brief::ColumnFinding& f) {
                                          asked << f.column;
                                          return false;
                                        }),
            0);
  EXPECT_TRUE(asked.isEmpty()) << qPrintable(asked.join(u','));

  // A new server account set takes the print rows over with the template's tables.
  EXPECT_EQ(count(conn(), "select count(*) from SystemTables where fTableName='tVUD_rptListDetail' and noUse_=1"), 1);
}

// ---- a fresh account set on both engines ----------------------------------------------

// The template copied, or on the server the template's tables made as a new server
// account set makes them.
class VudSet : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == db::Engine::PostgreSQL) {
      pg_ = std::make_unique<testing::PgFixture>();
      ZK_REQUIRE_PG(*pg_);
      zk_User::copyTemplateSchema(set_.conn(), pg_->conn());
      conn_ = pg_->connection();
    } else {
      conn_ = set_.connection();
    }
  }
  db::Connection& conn() { return *conn_; }

  testing::TempSettings settings_;
  testing::AccountSetFixture set_;
  std::unique_ptr<testing::PgFixture> pg_;
  std::shared_ptr<db::Connection> conn_;
};

TEST_P(VudSet, HasEveryTableAndCopiesKeepTheirLiveColumns) {
  for (const db::TableDecl& t : tables())
    EXPECT_EQ(columnsOf(conn(), t.name), declaredColumns(t.name)) << qPrintable(t.name);
  struct Pair { const char* live; const char* copy; };
  const Pair pairs[] = {
      {"tVUD_CkDj01", "tVUD_CkDj_Bak01"}, {"tVUD_CkDj02", "tVUD_CkDj_Bak02"}, {"tVUD_CkDj01", "tVUD_CkDj_Tmp01"},
      {"tVUD_CkDj02", "tVUD_CkDj_Tmp02"}, {"tVUD_CkTj", "tVUD_CkTj_Bak"},     {"tVUD_Yj_Data", "tVUD_Yj_Data_Bak"},
      {"tVUD_CkDj01", "tVUD_CkJh01"},     {"tVUD_CkDj02", "tVUD_CkJh02"},     {"tVUD_CkDj01", "tVUD_CkXjBj01"},
      {"tVUD_CkDj02", "tVUD_CkXjBj02"},   {"tVUD_CkDj01", "tVUD_CkHt01"},     {"tVUD_CkDj02", "tVUD_CkHt02"},
  };
  for (const Pair& p : pairs) {
    const QStringList live = columnsOf(conn(), p.live);
    EXPECT_FALSE(live.isEmpty()) << p.live;
    EXPECT_EQ(columnsOf(conn(), p.copy), live) << p.copy;
  }
  // Opening a fresh set finds nothing to upgrade.
  EXPECT_EQ(upgradeTables(conn()), 0);
}

TEST_P(VudSet, KeysRefuseDuplicatesWhileArchivesTakeWholeRowsAgain) {
  db::Connection& c = conn();
  c.execute("insert into tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate) values (2, 1, '20240305RK001', '2024-03-05')");
  c.execute("insert into tVUD_CkDj02 (fInvID, fRowID, fInvNo, fInvDate, fCpID, fInvSL) values "
            "(2, 1, '20240305RK001', '2024-03-05', 7, 3), (2, 2, '20240305RK001', '2024-03-05', 8, 4)");
  // A second bill with the number, or a second key, fails loudly.
  EXPECT_FALSE(c.executeTolerant("insert into tVUD_CkDj01 (fInvID, fInvNo) values (3, '20240305RK001')"));
  EXPECT_FALSE(c.executeTolerant("insert into tVUD_CkDj01 (fInvID, fInvNo) values (2, '20240305RK002')"));
  // The same number in another family is a different bill.
  EXPECT_TRUE(c.executeTolerant("insert into tVUD_CkHt01 (fInvID, fInvNo) values (2, '20240305RK001')"));
  // Lines get their own keys; unset columns read as the Part's neutral values.
  EXPECT_EQ(count(c, "select count(distinct fAutoID) from tVUD_CkDj02"), 2);
  db::Recordset head = c.open("select fInvSHR, fKhID, fFlag, fInvHbDl from tVUD_CkDj01");
  EXPECT_EQ(head[0].toString(), QString());
  EXPECT_FALSE(head[0].isNull());
  EXPECT_EQ(head[1].toLong(), 0);
  EXPECT_EQ(head[2].toLong(), 0);
  EXPECT_EQ(head[3].toDouble(), 1.0);

  // Closing the same month twice copies the same rows again: no live key holds there.
  for (int run = 0; run < 2; ++run) {
    c.execute("insert into tVUD_CkDj_Bak01 select * from tVUD_CkDj01");
    c.execute("insert into tVUD_CkDj_Bak02 select * from tVUD_CkDj02");
  }
  EXPECT_EQ(count(c, "select count(*) from tVUD_CkDj_Bak02"), 4);
  c.execute("insert into tVUD_CkDj_Tmp02 select * from tVUD_CkDj02");

  c.execute("insert into tVUD_CkTj (fCpID, fCkName, fKcSl) values (7, '总仓', 3)");
  EXPECT_FALSE(c.executeTolerant("insert into tVUD_CkTj (fCpID, fCkName) values (7, '总仓')"));
  EXPECT_TRUE(c.executeTolerant("insert into tVUD_CkTj (fCpID, fCkName) values (7, '分仓')"));
  c.execute("insert into tVUD_CkTj_Bak select * from tVUD_CkTj");
  c.execute("insert into tVUD_CkTj_Bak select * from tVUD_CkTj");
  EXPECT_EQ(count(c, "select count(*) from tVUD_CkTj_Bak"), 4);

  c.execute("insert into tVUD_KhAdd (fKhID, fKhAdd) values (5, '北京路1号')");
  EXPECT_FALSE(c.executeTolerant("insert into tVUD_KhAdd (fKhID, fKhAdd) values (5, '北京路1号')"));
  c.execute("insert into tVUD_Yj_Jbr (fCode, fName) values ('01', '张三')");
  EXPECT_FALSE(c.executeTolerant("insert into tVUD_Yj_Jbr (fCode, fName) values ('02', '张三')"));
  EXPECT_EQ(count(c, "select fFloor from tVUD_Yj_Jbr"), -1);
}

class VudEngines : public testing::EngineTest {};

// An older set: the warehouse table without its consignee and with two warehouses that
// share a code, the kit parts without their note, and a column and an index of its own.
TEST_P(VudEngines, UpgradeAddsMissingColumnsAndKeepsWhatItDoesNotKnow) {
  db::Connection& c = conn();
  c.execute("create table tVUD_Ck (fCkCode varchar(12), fCkName varchar(20), fOwn varchar(10))");
  c.execute("create index ix_own on tVUD_Ck (fOwn)");
  c.execute("insert into tVUD_Ck (fCkCode, fCkName, fOwn) values ('01', '总仓', 'a'), ('01', '分仓', 'b')");
  c.execute("create table tVUD_CpTj02 (fTjID integer, fRowID smallint, fCpPjID integer, fCpPjSL double precision)");
  c.execute("insert into tVUD_CpTj02 values (2, 1, 7, 1.5)");

  EXPECT_EQ(upgradeTables(c), 0);
  EXPECT_TRUE(columnsOf(c, "tVUD_Ck").contains("fkhid"));
  EXPECT_TRUE(columnsOf(c, "tVUD_Ck").contains("fown"));
  EXPECT_TRUE(columnsOf(c, "tVUD_CpTj02").contains("fcppjmemo"));
  EXPECT_EQ(count(c, "select count(*) from tVUD_Ck where fOwn in ('a', 'b') and fKhID = 0"), 2);
  EXPECT_EQ(count(c, "select count(*) from tVUD_CpTj02 where fCpPjSL = 1.5"), 1);
  c.execute("update tVUD_CpTj02 set fCpPjMemo = '备注'");
  // The index of its own stays; the missing tables are made.
  EXPECT_TRUE(c.executeTolerant("drop index ix_own"));
  EXPECT_TRUE(columnsOf(c, "tVUD_CkDj_Bak02").contains("fmonth"));

  // A second open finds nothing to do and changes nothing.
  EXPECT_EQ(upgradeTables(c), 0);
  EXPECT_EQ(count(c, "select count(*) from tVUD_CpTj02 where fCpPjMemo = '备注'"), 1);
}

ZK_ON_BOTH_ENGINES(VudSet);
ZK_ON_BOTH_ENGINES(VudEngines);

}  // namespace
}  // namespace zk_Vud_Ocx
