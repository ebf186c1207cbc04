// A department's save and delete with the tables that name it by code and name: the
// employees and the payroll tables, on both engines.
#include "RsTest.h"

#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "zk_Rs_Ocx/mdlRsDept.h"

namespace zk_Rs_Ocx::test {
namespace {

class DeptCascade : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    makeTables(conn());
    seed();
  }

  // Units 01, 0101 (旧名) with its sub-unit 010101, and 0102; two employees in 0101, one
  // in each other unit below 01.
  void seed() {
    conn().execute(QStringLiteral("DELETE FROM tRs_Bm"));
    conn().execute(QStringLiteral("DELETE FROM tRsBasic"));
    for (const char* unit : {"01|总部", "0101|旧名", "010101|旧名下组", "0102|财务"}) {
      const QStringList f = QString::fromUtf8(unit).split(u'|');
      conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES (?, ?, 0)"), {f[0], f[1]});
    }
    for (const char* e : {"001|0101|旧名", "002|0101|旧名", "003|010101|旧名下组", "004|0102|财务"}) {
      const QStringList f = QString::fromUtf8(e).split(u'|');
      conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fzt) VALUES (?, ?, ?, ?, 1)"),
                     {f[0], f[0], f[1], f[2]});
    }
  }

  // The salary tables: tgzb listing codes, and a GZB<c> table for each code in made,
  // holding the employees' rows.
  void makePayroll(const QStringList& listed, const QStringList& made) {
    conn().execute(QStringLiteral("CREATE TABLE tgzb (fCode VARCHAR(40), fName VARCHAR(40))"));
    for (const QString& c : listed) conn().execute(QStringLiteral("INSERT INTO tgzb (fCode, fName) VALUES (?, ?)"), {c, c});
    for (const QString& c : made) makeSalaryTable(c);
  }
  void makeSalaryTable(const QString& c) {
    conn().execute(QStringLiteral("CREATE TABLE GZB%1 (fCode VARCHAR(10), fBmCode VARCHAR(15), fBmName VARCHAR(20))").arg(c));
    conn().execute(QStringLiteral("INSERT INTO GZB%1 (fCode, fBmCode, fBmName) SELECT fCode, fBmCode, fBmName FROM tRsBasic").arg(c));
  }
  void makeP0AndBillSet() {
    conn().execute(QStringLiteral("CREATE TABLE tGzP0 (fBm VARCHAR(40), fAmount INTEGER)"));
    conn().execute(QStringLiteral("CREATE UNIQUE INDEX ux_tGzP0 ON tGzP0 (fBm)"));
    for (const char* k : {"0101\t旧名", "010101\t旧名下组", "0102\t财务"})
      conn().execute(QStringLiteral("INSERT INTO tGzP0 (fBm, fAmount) VALUES (?, 1)"), {QString::fromUtf8(k)});
    conn().execute(QStringLiteral("CREATE TABLE tGz_Bill_Set (fBmName VARCHAR(20), fKm VARCHAR(20))"));
    for (const char* n : {"旧名", "财务"})
      conn().execute(QStringLiteral("INSERT INTO tGz_Bill_Set (fBmName, fKm) VALUES (?, 'x')"), {QString::fromUtf8(n)});
  }

  QStringList rows(const QString& sql) {
    QStringList out;
    for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext()) {
      QStringList f;
      for (int i = 0; i < rs.fieldCount(); ++i) f << rs[i].toString();
      out << f.join(u'|');
    }
    return out;
  }
  QStringList staff(const QString& table) {
    return rows(QStringLiteral("SELECT fCode, fBmCode, fBmName FROM %1 ORDER BY fCode").arg(table));
  }
  // Every table the cascade may touch, to compare before and after.
  QStringList everything() {
    QStringList all = rows(QStringLiteral("SELECT fCode, fName, fLimited, fYnxj FROM tRs_Bm ORDER BY fCode"));
    all << staff(QStringLiteral("tRsBasic"));
    for (const QString& t : {QStringLiteral("GZB01"), QStringLiteral("GZB02")})
      all << rows(QStringLiteral("SELECT * FROM %1 ORDER BY fCode").arg(t));
    all << rows(QStringLiteral("SELECT fBm FROM tGzP0 ORDER BY fBm"))
        << rows(QStringLiteral("SELECT fBmName FROM tGz_Bill_Set ORDER BY fBmName"));
    return all;
  }

  bool change(const QString& newCode, const QString& newName) {
    DeptUnit unit;
    unit.code = newCode;
    unit.name = newName;
    unit.limited = 5;
    return saveDeptUnit(conn(), QStringLiteral("tRs_Bm"), false, QStringLiteral("0101"), QStringLiteral("旧名"), unit);
  }
};

// The unit, its employees and its salary rows move; sub-units keep their codes; a
// listed table that is missing, and a listed name that is no table name, are passed over.
TEST_P(DeptCascade, ChangedUnitMovesEverywhereItIsNamed) {
  makePayroll({"01", "09", "1; DROP TABLE tRsBasic", "02"}, {"01", "02"});
  makeP0AndBillSet();
  ASSERT_TRUE(change(QStringLiteral("0105"), QStringLiteral("新名")));

  EXPECT_EQ(rows(QStringLiteral("SELECT fCode, fName, fLimited FROM tRs_Bm ORDER BY fCode")),
            (QStringList{"01|总部|0", "010101|旧名下组|0", "0102|财务|0", "0105|新名|5"}));
  const QStringList moved{"001|0105|新名", "002|0105|新名", "003|010101|旧名下组", "004|0102|财务"};
  for (const char* t : {"tRsBasic", "GZB01", "GZB02"}) EXPECT_EQ(staff(QString::fromLatin1(t)), moved) << t;
  EXPECT_EQ(rows(QStringLiteral("SELECT fBm, fAmount FROM tGzP0 ORDER BY fAmount, fBm")),
            (QStringList{"010101\t旧名下组|1", "0102\t财务|1", "0105\t新名|1"}));
  QStringList names = rows(QStringLiteral("SELECT fBmName FROM tGz_Bill_Set"));
  names.sort();
  EXPECT_EQ(names, (QStringList{"新名", "财务"}));
}

// tGzP0 and tGz_Bill_Set follow a change whatever tgzb holds; a salary table that tgzb
// does not list (GZB01 here) is left alone.
TEST_P(DeptCascade, PayrollKeysFollowWithoutSalaryTables) {
  struct Case {
    const char* name;
    bool tgzb;
    QStringList listed;
  };
  const Case cases[] = {
      {"no tgzb", false, {}},
      {"empty tgzb", true, {}},
      {"only a missing table listed", true, {"09"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* t : {"tgzb", "GZB01", "tGzP0", "tGz_Bill_Set"})
      conn().execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QString::fromLatin1(t)));
    seed();
    if (c.tgzb)
      makePayroll(c.listed, {QStringLiteral("01")});
    else
      makeSalaryTable(QStringLiteral("01"));
    makeP0AndBillSet();
    ASSERT_TRUE(change(QStringLiteral("0105"), QStringLiteral("新名")));
    EXPECT_EQ(staff(QStringLiteral("tRsBasic")).first(), QStringLiteral("001|0105|新名"));
    EXPECT_EQ(staff(QStringLiteral("GZB01")).first(), QStringLiteral("001|0101|旧名"));
    EXPECT_TRUE(rows(QStringLiteral("SELECT fBm FROM tGzP0")).contains(QStringLiteral("0105\t新名")));
    EXPECT_TRUE(rows(QStringLiteral("SELECT fBmName FROM tGz_Bill_Set")).contains(QStringLiteral("新名")));
  }
}

// A statement that fails half-way (the new tGzP0 key is taken) undoes every earlier one,
// the unit's own row included; so does a delete whose salary table cannot be cleared.
TEST_P(DeptCascade, FailureLeavesEveryTableAsItWas) {
  makePayroll({"01", "02"}, {"01", "02"});
  makeP0AndBillSet();
  conn().execute(QStringLiteral("INSERT INTO tGzP0 (fBm, fAmount) VALUES (?, 2)"), {QStringLiteral("0105\t新名")});
  const QStringList before = everything();
  EXPECT_FALSE(change(QStringLiteral("0105"), QStringLiteral("新名")));
  EXPECT_EQ(everything(), before);
  EXPECT_TRUE(change(QStringLiteral("0101"), QStringLiteral("旧名")));  // the connection is still usable

  conn().execute(QStringLiteral("DROP TABLE GZB02"));
  conn().execute(QStringLiteral("CREATE TABLE GZB02 (fCode VARCHAR(10))"));
  const QStringList kept = everything();
  EXPECT_FALSE(deleteDeptUnit(conn(), QStringLiteral("tRs_Bm"), QStringLiteral("0102"), QStringLiteral("财务")));
  EXPECT_EQ(everything(), kept);
}

// A delete removes the unit's row and its payroll rows, not those of its sub-units nor
// the employees; tGzP0 is cleared also without salary tables.
TEST_P(DeptCascade, DeleteRemovesTheUnitsPayrollRows) {
  makePayroll({"01", "09"}, {"01"});
  makeP0AndBillSet();
  ASSERT_TRUE(deleteDeptUnit(conn(), QStringLiteral("tRs_Bm"), QStringLiteral("0101"), QStringLiteral("旧名")));
  EXPECT_EQ(rows(QStringLiteral("SELECT fCode FROM tRs_Bm ORDER BY fCode")), (QStringList{"01", "010101", "0102"}));
  EXPECT_EQ(staff(QStringLiteral("GZB01")), (QStringList{"003|010101|旧名下组", "004|0102|财务"}));
  EXPECT_EQ(staff(QStringLiteral("tRsBasic")).size(), 4);
  EXPECT_EQ(rows(QStringLiteral("SELECT fBm FROM tGzP0 ORDER BY fBm")), (QStringList{"010101\t旧名下组", "0102\t财务"}));
  EXPECT_EQ(rows(QStringLiteral("SELECT fBmName FROM tGz_Bill_Set ORDER BY fBmName")).size(), 2);

  conn().execute(QStringLiteral("DELETE FROM tgzb"));
  ASSERT_TRUE(deleteDeptUnit(conn(), QStringLiteral("tRs_Bm"), QStringLiteral("0102"), QStringLiteral("财务")));
  EXPECT_EQ(rows(QStringLiteral("SELECT fBm FROM tGzP0")), (QStringList{"010101\t旧名下组"}));
}

// Adding writes every field of the panel and carries nothing; a code in use fails whole.
TEST_P(DeptCascade, AddingAndCodelessUnitsCarryNothing) {
  makePayroll({"01"}, {"01"});
  DeptUnit unit{QStringLiteral("0103"), QStringLiteral("销售"), 12, 255, 1, QStringLiteral("合同工"), QStringLiteral("A级")};
  ASSERT_TRUE(saveDeptUnit(conn(), QStringLiteral("tRs_Bm"), true, QStringLiteral("0101"), QStringLiteral("旧名"), unit));
  EXPECT_EQ(rows(QStringLiteral("SELECT fCode, fName, fLimited, fColor, fYnxj, fRz, fgzname FROM tRs_Bm "
                               "WHERE fCode IN ('0101', '0103') ORDER BY fCode")),
            (QStringList{"0101|旧名|0||0||", "0103|销售|12|255|1|合同工|A级"}));
  EXPECT_EQ(staff(QStringLiteral("tRsBasic")).first(), QStringLiteral("001|0101|旧名"));
  unit.name = QStringLiteral("又一个");
  EXPECT_FALSE(saveDeptUnit(conn(), QStringLiteral("tRs_Bm"), true, {}, {}, unit));
  EXPECT_EQ(rows(QStringLiteral("SELECT fName FROM tRs_Bm WHERE fCode = '0103'")), (QStringList{"销售"}));

  // A change whose unit has no code (a name the table does not hold) adds the row and
  // leaves the employees without a department where they are.
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fzt) VALUES ('005', '005', '', '', 1)"));
  unit = DeptUnit{};
  unit.code = QStringLiteral("0104");
  unit.name = QStringLiteral("仓库");
  ASSERT_TRUE(saveDeptUnit(conn(), QStringLiteral("tRs_Bm"), false, {}, QStringLiteral("仓库"), unit));
  EXPECT_EQ(rows(QStringLiteral("SELECT fName FROM tRs_Bm WHERE fCode = '0104'")), (QStringList{"仓库"}));
  EXPECT_EQ(staff(QStringLiteral("tRsBasic")).last(), QStringLiteral("005||"));
}

ZK_ON_BOTH_ENGINES(DeptCascade);

}  // namespace
}  // namespace zk_Rs_Ocx::test
