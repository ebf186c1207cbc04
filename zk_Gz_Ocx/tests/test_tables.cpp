// The salary data tables on both engines: columns in 序号 order, Currency amounts, the
// name formed from the code; and the upgrade of an older account set.
#include "GzSetTest.h"

#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Probes.h"
#include "testing/EngineFixture.h"
#include "vb/Currency.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

namespace zk_Gz_Ocx::test {
namespace {

// item() writes definition rows to tgzjg and nothing else; a data table follows them once
// createGzbTable is called.
class GzbTable : public GzSetTest {
 protected:
  GzbTable() : GzSetTest(CodeTables::Left) {}
  // frow is the position of the item's column, fNum gives the column its name: fNum 7 becomes
  // Col7.
  void item(int table, int frow, const char* name, int fNum, const char* type = "数字栏", int width = 10) {
    conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fcd, fNum) VALUES (?, ?, ?, ?, ?, ?)"),
                   {table, frow, QString::fromUtf8(name), QString::fromUtf8(type), width, fNum});
  }
  // Names are lowered because PostgreSQL folds unquoted identifiers to lower case while SQLite
  // keeps the spelling of the CREATE statement. The order is left as the table has it, since the
  // tests compare it.
  QStringList columns(const QString& table) {
    db::Recordset rs = conn().open(QStringLiteral("SELECT * FROM ") + table);
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i) names << rs.field(i).name.toLower();
    return names;
  }
};

TEST_P(GzbTable, ItemColumnsFollowSequenceNumbersNotItemNumbers) {
  // Inserted out of order on purpose. Sorted by frow 1, 2, 3 the item numbers are 7, 9, 0, so the
  // columns after the six fixed ones must be col7, col9, col0.
  item(3, 3, "奖金", 0);
  item(3, 1, "基本工资", 7);
  item(3, 2, "备注", 9, "文字栏", 20);
  // The leading zero must not reach the table name: 03 and 3 both mean GZB3.
  gz().PayCode = QStringLiteral("03");
  EXPECT_EQ(gzbTableName(gz().PayCode), QStringLiteral("GZB3"));
  createGzbTable(conn(), gzbTableName(gz().PayCode));
  EXPECT_EQ(columns(QStringLiteral("GZB3")),
            (QStringList{"fbmcode", "fbmname", "fny", "fcode", "fname", "fygxz", "col7", "col9", "col0"}));

  // Number items keep their cents; the text item takes its width on both engines.
  conn().execute(QStringLiteral("INSERT INTO GZB3 (fNy, fcode, Col7, Col9, Col0) VALUES (?, ?, ?, ?, ?)"),
                 {QStringLiteral("202403"), QStringLiteral("001"), vb::Currency::fromDouble(1234.56),
                  QStringLiteral("二十个字以内的备注"), 0.1});
  db::Recordset rs = conn().open(QStringLiteral("SELECT Col7, Col9, Col0 FROM GZB3"));
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs[0].type(), vb::VarType::Currency);
  EXPECT_EQ(rs[0].toString(), QStringLiteral("1234.56"));
  EXPECT_EQ(rs[2].toString(), QStringLiteral("0.1"));
  EXPECT_EQ(rs[1].toString(), QStringLiteral("二十个字以内的备注"));
}

TEST_P(GzbTable, TableWithoutItemsLeavesTheDataTableAlone) {
  conn().execute(QStringLiteral("CREATE TABLE GZB5 (fcode VARCHAR(10), Col4 NUMERIC(19,4))"));
  conn().execute(QStringLiteral("INSERT INTO GZB5 (fcode, Col4) VALUES ('001', 5)"));
  // An item of table 6 shows that items are looked up by table code: table 5 has none, so its data
  // table keeps its columns and its row instead of being replaced by one without item columns.
  item(6, 1, "别的表", 0);
  gz().PayCode = QStringLiteral("5");
  createGzbTable(conn(), QStringLiteral("GZB5"));
  EXPECT_EQ(columns(QStringLiteral("GZB5")), (QStringList{"fcode", "col4"}));
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("GZB5")), 1);
}

TEST_P(GzbTable, RebuildReplacesTheTableAndNamesAreChecked) {
  item(1, 1, "基本工资", 0);
  gz().PayCode = QStringLiteral("1");
  createGzbTable(conn(), QStringLiteral("GZB1"));
  conn().execute(QStringLiteral("INSERT INTO GZB1 (fcode) VALUES ('001')"));
  item(1, 2, "津贴", 1);
  createGzbTable(conn(), QStringLiteral("GZB1"));
  // mid(6) skips the six fixed columns, leaving the item columns.
  EXPECT_EQ(columns(QStringLiteral("GZB1")).mid(6), (QStringList{"col0", "col1"}));

  // The name becomes part of the SQL text, where it cannot be a bound parameter, so anything but a
  // plain table name has to be refused before a statement runs; tgzb still existing proves it.
  EXPECT_THROW(createGzbTable(conn(), QStringLiteral("GZB1; DROP TABLE tgzb")), db::Error);
  EXPECT_TRUE(conn().dialect().tableExists(conn(), QStringLiteral("tgzb")));
  // A code that is not a number yields an empty name.
  EXPECT_EQ(gzbTableName(QStringLiteral("x1")), QString());
}

// An older set's payroll table keeps its own columns, values and indexes.
TEST_P(GzbTable, UpgradeKeepsWhatItDoesNotKnow) {
  db::Connection& c = conn();
  c.execute(QStringLiteral("DROP TABLE tgzjg"));
  // An older layout: fcd and fxs are absent, fOld and its index are extra.
  c.execute(QStringLiteral("CREATE TABLE tgzjg (fGzCode INTEGER, fName VARCHAR(40), fNum INTEGER, fOld VARCHAR(10))"));
  c.execute(QStringLiteral("CREATE INDEX tgzjg_Old ON tgzjg (fOld)"));
  c.execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, fName, fNum, fOld) VALUES (1, '基本工资', 0, 'keep')"));
  EXPECT_EQ(upgradeTables(c), 0);
  db::Recordset rs = c.open(QStringLiteral("SELECT fOld, fcd, fxs FROM tgzjg"));
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs[0].toString(), QStringLiteral("keep"));
  // The row existed before these columns did, so 10 and 2 show that the upgrade fills old rows
  // too.
  EXPECT_EQ(rs[1].toLong(), 10);
  EXPECT_EQ(rs[2].toLong(), 2);
  // The catalog holds the folded name tgzjg_old on PostgreSQL and the name as written, tgzjg_Old,
  // on SQLite.
  const QString indexSql = pg() ? QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname = 'tgzjg_old'")
                                : QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'tgzjg_Old'");
  EXPECT_EQ(c.open(indexSql)[0].toLong(), 1);
}

ZK_ON_BOTH_ENGINES(GzbTable);

}  // namespace
}  // namespace zk_Gz_Ocx::test
