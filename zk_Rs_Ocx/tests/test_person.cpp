// The personnel file's changes and the statistics queries on both engines: delete with the
// record pages, state changes that only move an employee still in the listed state, the
// lending check, the spouse-table upgrade of an older set, the quick filter and the counts.
#include "RsTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "zk_Brief/tables.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlRsPerson.h"
#include "zk_Rs_Ocx/zkRs.h"

namespace zk_Rs_Ocx::test {
namespace {

class Person : public testing::EngineTest {
 protected:
  // A skip in the base class ends only the base function, so it has to be asked for here before
  // the connection is used.
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    makeTables(conn());
    for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(conn(), t);
  }
  // State 1 is the one most tests list. Columns not named here stay NULL, which some of the tests
  // depend on.
  void staff(const QString& code, const QString& name, int zt = 1, const QString& dept = {}) {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt, fBmCode) VALUES (?, ?, ?, ?)"), {code, name, zt, dept});
  }
  // Turns each row into one string with its fields joined by "|", so a whole result compares as a
  // list. NULL and empty text both come out as nothing between the bars.
  QStringList rows(const QString& sql, const db::Params& params = {}) {
    QStringList out;
    for (db::Recordset r = conn().open(sql, params); !r.EOF_(); r.MoveNext()) {
      QStringList f;
      for (int i = 0; i < r.fieldCount(); ++i) f << r[i].toString();
      out << f.join(u'|');
    }
    return out;
  }
  // Runs a condition through the same list query the statistics use and returns the employee
  // codes, in the order the list gives them.
  QStringList codes(const SqlTerm& cond) {
    QStringList out;
    for (db::Recordset r = openStatsList(conn(), QStringLiteral("fCode,fName"), cond); !r.EOF_(); r.MoveNext()) out << r[0].toString();
    return out;
  }
};

TEST_P(Person, DeleteEmptiesTheRecordPagesAndKeepsHistory) {
  staff(QStringLiteral("0001"), QStringLiteral("张三"));
  staff(QStringLiteral("0002"), QStringLiteral("李四"), 2);
  // Both employees get one row in each table, so a delete that forgets its condition would show up
  // in the rows of 0002.
  for (const QString& c : {QStringLiteral("0001"), QStringLiteral("0002")}) {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic_P (fCode, fpName) VALUES (?, 'x')"), {c});
    conn().execute(QStringLiteral("INSERT INTO tRsDetail (fCode, fRsDetail1) VALUES (?, 'x')"), {c});
    conn().execute(QStringLiteral("INSERT INTO tRsFamily (fCode, fOrderID, fName) VALUES (?, 1, 'x')"), {c});
    conn().execute(QStringLiteral("INSERT INTO trsLoanTools (fcode, goodsname) VALUES (?, 'x')"), {c});
  }
  // UNION ALL keeps duplicates, so each employee counts three times, once per page, and a page
  // that was forgotten can be seen.
  const QString pages = QStringLiteral(
      "SELECT fCode FROM tRsBasic_P UNION ALL SELECT fCode FROM tRsDetail UNION ALL SELECT fCode FROM tRsFamily ORDER BY 1");

  EXPECT_EQ(deleteStaff(conn(), QStringLiteral("0001"), 1), StaffChange::Done);
  EXPECT_EQ(rows(QStringLiteral("SELECT fCode FROM tRsBasic")), QStringList{"0002"});
  EXPECT_EQ(rows(pages), (QStringList{"0002", "0002", "0002"}));
  EXPECT_EQ(rows(QStringLiteral("SELECT fcode FROM trsLoanTools ORDER BY fcode")), (QStringList{"0001", "0002"}))
      << "lending stays as history";

  // An employee no longer in the listed state keeps his record and his pages.
  EXPECT_EQ(deleteStaff(conn(), QStringLiteral("0002"), 1), StaffChange::Missing);
  EXPECT_EQ(rows(pages).size(), 3);
  EXPECT_EQ(rows(QStringLiteral("SELECT fCode FROM tRsBasic")), QStringList{"0002"});
}

TEST_P(Person, StateChangesOnlyAnEmployeeStillInTheListedState) {
  staff(QStringLiteral("0001"), QStringLiteral("张三"));
  struct Case {
    int from, to;
    StaffChange result;
    int stored;
  };
  // The cases share one employee and depend on their order. He starts in 1: 2->1 does not apply,
  // 1->3 moves him, 1->2 is now out of date and leaves him in 3, and 3->1 brings him back.
  for (const Case& c : {Case{2, 1, StaffChange::Missing, 1}, Case{1, 3, StaffChange::Done, 3}, Case{1, 2, StaffChange::Missing, 3},
                        Case{3, 1, StaffChange::Done, 1}}) {
    EXPECT_EQ(changeStaffState(conn(), QStringLiteral("0001"), c.from, c.to), c.result) << c.from << "->" << c.to;
    EXPECT_EQ(rows(QStringLiteral("SELECT fzt FROM tRsBasic")), QStringList{QString::number(c.stored)});
  }
}

TEST_P(Person, UnreturnedItemsAreThoseWithoutReturnDate) {
  // An empty return date counts as still lent, and so does the NULL of the next insert; the dated
  // item does not. That makes 2 for 0001. The item of 0002 and the other, empty table must not be
  // counted.
  for (const char* back : {"", "2026-01-02"})
    conn().execute(QStringLiteral("INSERT INTO tRsLoanGoods (fcode, goodsname, backtime) VALUES ('0001', 'x', ?)"),
                   {QString::fromLatin1(back)});
  conn().execute(QStringLiteral("INSERT INTO tRsLoanGoods (fcode, goodsname) VALUES ('0001', 'x')"));
  conn().execute(QStringLiteral("INSERT INTO tRsLoanGoods (fcode, goodsname) VALUES ('0002', 'x')"));
  EXPECT_EQ(unreturnedItems(conn(), QStringLiteral("tRsLoanGoods"), QStringLiteral("0001")), 2);
  EXPECT_EQ(unreturnedItems(conn(), QStringLiteral("trsLoanTools"), QStringLiteral("0001")), 0);
}

TEST_P(Person, SpouseUpgradeMovesDataAndDictionaryOnce) {
  // An older set: the spouse columns still in tRsBasic, no tRsBasic_P.
  conn().execute(QStringLiteral("DROP TABLE tRsBasic_P"));
  // Adds the spouse columns to the staff table, as the upgrade expects to find them in an older
  // set.
  for (const char* c : {"fpName", "fpBirthday", "fpZz", "fpMz", "fpHj", "fpJg", "fpPhone", "fpXl", "fpRz", "fpDw"})
    conn().execute(QStringLiteral("ALTER TABLE tRsBasic ADD COLUMN %1 VARCHAR(60)").arg(QLatin1String(c)));
  staff(QStringLiteral("0001"), QStringLiteral("张三"));
  staff(QStringLiteral("0002"), QStringLiteral("李四"), 2);
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fpName = '王芳', fpDw = '某厂' WHERE fCode = '0001'"));
  // The rows for fBmCode and fExtra stand on both sides of the spouse fields and must stay where
  // they are. The last row writes the table name in small letters and must be moved all the same.
  for (const char* row : {"tRsBasic|52|fBmCode", "tRsBasic|69|fpName", "tRsBasic|78|fpDw", "tRsBasic|80|fExtra", "trsbasic|70|fpZz"}) {
    const QStringList f = QString::fromUtf8(row).split(u'|');
    conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, OrderID, FieldID, FieldName) VALUES (?, ?, ?, ?)"),
                   {f[0], f[1].toInt(), f[1].toInt(), f[2]});
  }
  const QString dictionary = QStringLiteral("SELECT fTable, FieldName FROM RptListDetail ORDER BY OrderID");

  // A failing step leaves nothing half done: no table, no row moved.
  conn().execute(QStringLiteral("ALTER TABLE RptListDetail RENAME TO RptListDetail_away"));
  QString error;
  EXPECT_EQ(upgradeSpouseTable(conn(), &error), SpouseUpgrade::Failed);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(conn().dialect().tableExists(conn(), QStringLiteral("tRsBasic_P")));
  conn().execute(QStringLiteral("ALTER TABLE RptListDetail_away RENAME TO RptListDetail"));

  // The same call succeeds once the dictionary is back, so a failed attempt can be repeated. The
  // error text is optional.
  EXPECT_EQ(upgradeSpouseTable(conn()), SpouseUpgrade::Done);
  // Every employee gets a spouse row, in any state and even with nothing to copy: 0002 is in state
  // 2 and has three empty fields.
  EXPECT_EQ(rows(QStringLiteral("SELECT fCode, fpName, fpDw, fpZz FROM tRsBasic_P ORDER BY fCode")),
            (QStringList{"0001|王芳|某厂|", "0002|||"}));
  const QStringList moved{"tRsBasic|fBmCode", "tRsBasic_P|fpName", "tRsBasic_P|fpZz", "tRsBasic_P|fpDw", "tRsBasic|fExtra"};
  EXPECT_EQ(rows(dictionary), moved);

  // The old columns still exist after the upgrade. Changing them shows whether a second run copies
  // again, which would overwrite spouse data edited since.
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fpName = '另一人'"));
  EXPECT_EQ(upgradeSpouseTable(conn()), SpouseUpgrade::NotNeeded);
  EXPECT_EQ(rows(QStringLiteral("SELECT fpName FROM tRsBasic_P ORDER BY fCode")), (QStringList{"王芳", ""}));
  EXPECT_EQ(rows(dictionary), moved);
}

TEST_P(Person, QuickFilterRangesAndPatterns) {
  for (const char* row : {"01|a", "02|b", "03|c", "04|王一", "05|小王", "06|", "07|a,b", "08|x,a"}) {
    const QStringList f = QString::fromUtf8(row).split(u'|');
    staff(f[0], f[1]);
  }
  // A NULL name fits neither a range nor a pattern. 06 must appear only where no column is chosen
  // and so no filter applies.
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fName = NULL WHERE fCode = '06'"));
  const StatsColumn name{QStringLiteral("fName"), 1};
  struct Case {
    const char* text;
    StatsColumn column;
    const char* box;
    QStringList codes;
  };
  // "b,a" is a range with its ends swapped: it covers a to b, including "a,b". Equal ends, "a,a",
  // fall back to a search for "a" and shorten the box. ",a" is searched as it stands and finds
  // "x,a". "a," is not, or it would find 07 as well. A percent sign fixes the other end, so "王%"
  // leaves out 小王, while plain "王" finds both. Without a column the text stays in the box but
  // filters nothing.
  const std::vector<Case> cases = {
      {"b,a", name, "b,a", {"01", "02", "07"}},
      {"a,a", name, "a", {"01", "07", "08"}},
      {",a", name, ",a", {"08"}},
      {"a,", name, "a,", {"01"}},
      {"王%", name, "王%", {"04"}},
      {"王", name, "王", {"04", "05"}},
      {"b", StatsColumn{}, "b", {"01", "02", "03", "04", "05", "06", "07", "08"}},
  };
  for (const Case& c : cases) {
    const QuickFilter q = quickFilter(conn().dialect(), {}, c.column, QString::fromUtf8(c.text));
    EXPECT_EQ(q.boxText, QString::fromUtf8(c.box)) << c.text;
    EXPECT_EQ(codes(statsCondition(conn().dialect(), 1, {}, q.term)), c.codes) << c.text;
  }
}

TEST_P(Person, RangeOnNumberColumnComparesNumbers) {
  // The values are chosen so that number and text order differ: as text "10" and "100" come before
  // "9".
  for (const char* row : {"01|9", "02|10", "03|100", "04|abc"}) {
    const QStringList f = QString::fromUtf8(row).split(u'|');
    staff(f[0], f[0]);
    conn().execute(QStringLiteral("UPDATE tRsBasic SET bodyhigh = ? WHERE fCode = ?"), {f[1], f[0]});
  }
  // As numbers the ends are put in order as 9 and 10, which leaves out 100 and also the text abc.
  const SqlTerm asNumber = quickFilter(conn().dialect(), {}, {QStringLiteral("bodyhigh"), 3}, QStringLiteral("10,9")).term;
  EXPECT_EQ(codes(statsCondition(conn().dialect(), 1, {}, asNumber)), (QStringList{"01", "02"}));
  // As text the range runs from "10" to "9". "100" now lies inside it, and "abc" comes after "9".
  const SqlTerm asText = quickFilter(conn().dialect(), {}, {QStringLiteral("bodyhigh"), 1}, QStringLiteral("10,9")).term;
  EXPECT_EQ(codes(statsCondition(conn().dialect(), 1, {}, asText)), (QStringList{"01", "02", "03"}));
}

TEST_P(Person, DepartmentTermsKeepCodePrefixes) {
  staff(QStringLiteral("1"), QStringLiteral("a"), 1, QStringLiteral("01"));
  staff(QStringLiteral("2"), QStringLiteral("b"), 1, QStringLiteral("0101"));
  staff(QStringLiteral("3"), QStringLiteral("c"), 1, QStringLiteral("02"));
  // The underscore is a wildcard in LIKE. Taken as one, the limit "0_" would also let in 01, 0101
  // and 02.
  staff(QStringLiteral("4"), QStringLiteral("d"), 1, QStringLiteral("0_"));
  const db::Dialect& d = conn().dialect();
  EXPECT_EQ(codes(statsCondition(d, 1, QStringLiteral("01"), {})), (QStringList{"1", "2"}));
  // The user's limit and the chosen department both apply: 0101 lies within 01 and narrows the
  // list, while 02 lies outside and leaves it empty.
  EXPECT_EQ(codes(statsCondition(d, 1, QStringLiteral("01"), quickFilter(d, QStringLiteral("0101"), {}, {}).term)), QStringList{"2"});
  EXPECT_EQ(codes(statsCondition(d, 1, QStringLiteral("01"), quickFilter(d, QStringLiteral("02"), {}, {}).term)), QStringList{})
      << "a department outside the limit shows nobody";
  EXPECT_EQ(codes(statsCondition(d, 1, QStringLiteral("0_"), {})), QStringList{"4"}) << "no wildcard in codes";
}

TEST_P(Person, CountsGroupNullWithEmptyAndShowWords) {
  for (const char* row : {"1|0|0", "2|1|1", "3|1|0", "4||", "5|NULL|NULL"}) {
    const QStringList f = QString::fromUtf8(row).split(u'|');
    staff(f[0], f[0]);
    // An empty Param binds NULL, so employee 4 stores empty text and employee 5 a real NULL.
    conn().execute(QStringLiteral("UPDATE tRsBasic SET fSex = ?, fHy = ? WHERE fCode = ?"),
                   {f[1] == QLatin1String("NULL") ? db::Param() : db::Param(f[1]), f[2] == QLatin1String("NULL") ? db::Param() : db::Param(f[2]), f[0]});
  }
  const SqlTerm all = statsCondition(conn().dialect(), 1, {}, {});
  // Employees 4 and 5 must end up in one group of 2 with an empty word, although GROUP BY alone
  // would keep NULL and empty text apart. Code 0 gives 男 once and code 1 gives 女 twice.
  QStringList sex;
  for (const ValueCount& v : countByValue(conn(), QStringLiteral("fSex"), all))
    sex << statsValueWord(QStringLiteral("性别"), v.value) + u'=' + QString::number(v.count);
  EXPECT_EQ(sex, (QStringList{"=2", "男=1", "女=2"}));
  QStringList hy;
  // Codes 0 to 3 have a word. An unknown code such as 4 is shown as it is, and so is any code of a
  // column without a word list, like 民族 below.
  for (const char* v : {"0", "1", "2", "3", "4"}) hy << statsValueWord(QStringLiteral("婚否"), QString::fromLatin1(v));
  EXPECT_EQ(hy, (QStringList{"未婚", "已婚", "离异", "丧偶", "4"}));
  EXPECT_EQ(statsValueWord(QStringLiteral("民族"), QStringLiteral("0")), QStringLiteral("0"));
}

TEST_P(Person, ColumnChoiceUnselectsOnlyTheStaffListsUncaptionedRows) {
  // All five rows start selected. Only b and c lose that: their caption is empty or NULL and their
  // table is the staff list, in either spelling. d and e lack a caption too, but belong to other
  // tables.
  for (const char* row : {"tRsBasic|a|名", "tRsBasic|b|", "trsbasic|c|NULL", "tRs_Bm|d|", "tRsFamily|e|NULL"}) {
    const QStringList f = QString::fromUtf8(row).split(u'|');
    conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldName_0, FieldSelected) VALUES (?, ?, ?, 1)"),
                   {f[0], f[1], f[2] == QLatin1String("NULL") ? db::Param() : db::Param(f[2])});
  }
  EXPECT_TRUE(clearUncaptionedColumns(conn()));
  EXPECT_EQ(rows(QStringLiteral("SELECT FieldName, FieldSelected FROM RptListDetail ORDER BY FieldName")),
            (QStringList{"a|1", "b|0", "c|0", "d|1", "e|1"}));
}

ZK_ON_BOTH_ENGINES(Person);

// An older set opened through the control: its spouse data moves at the first opening only.
class SpouseOnOpen : public testing::AccountSetTest {
 protected:
  // Builds the control through the registry by its name, so the controls have to be registered
  // first. The path, password and user must be set before the first Refresh, which opens the set.
  SpouseOnOpen() {
    testing::ensureApplication();
    registerControls();
    control = com::registry().createAs<zkRs>(QStringLiteral("zk_Rs_Ocx.zkRs"));
    control->setProp(QStringLiteral("UserPath"), accountSet_.path());
    control->setProp(QStringLiteral("Password"), db::accountSetPassword());
    control->setProp(QStringLiteral("UserName"), QStringLiteral("主管"));
    control->setProp(QStringLiteral("ZgName"), QStringLiteral("主管"));
    // Replaces the employee list window with a function that does nothing, so that Refresh runs
    // its opening steps without a window that waits for a user.
    previous_ = plugWindow(QStringLiteral("frmRs_PersonList"), [](const WindowRequest&) {});
  }
  // The table of windows outlives this test, so the previous opener is put back for the tests that
  // follow.
  ~SpouseOnOpen() override { plugWindow(QStringLiteral("frmRs_PersonList"), previous_); }
  QStringList rows(const QString& sql) {
    QStringList out;
    // Reads through a connection of its own, so it sees what the control has really stored in the
    // set.
    auto c = accountSet_.openAccountSet();
    for (db::Recordset r = c->open(sql); !r.EOF_(); r.MoveNext()) {
      QStringList f;
      for (int i = 0; i < r.fieldCount(); ++i) f << r[i].toString();
      out << f.join(u'|');
    }
    return out;
  }
  std::unique_ptr<zkRs> control;
  testing::UiDriver ui_;
  WindowOpener previous_;
};

// The employee list of a new set shows its dates whole: ten characters, a grid unit each.
TEST_F(SpouseOnOpen, EmployeeListShowsItsDatesWhole) {
  const QStringList dates = rows(QStringLiteral("SELECT FieldName, FieldGridWidth FROM RptListDetail WHERE fTable = "
                                                "'tRsBasic' AND FieldSelected = 1 AND FieldName IN ('fBirthDay', 'fSpday')"));
  // Checked first, because with a missing or unselected column the loop below would run over fewer
  // rows and still pass.
  ASSERT_EQ(dates.size(), 2);
  for (const QString& row : dates) EXPECT_GE(row.section(u'|', 1).toDouble(), 10) << row.toStdString();
}

TEST_F(SpouseOnOpen, TemplateHasTheTablesAndAnOlderSetGetsItsSpouseTableOnce) {
  // The number of dictionary rows per table serves as a fingerprint: it must be the same in the
  // new set and after the upgrade, so no row is lost or doubled.
  const QString dictionary = QStringLiteral("SELECT fTable, COUNT(*) FROM RptListDetail WHERE fTable IN "
                                            "('tRsBasic_P', 'tRsDetail', 'tRsLoanGoods', 'trsLoanTools') GROUP BY fTable ORDER BY fTable");
  EXPECT_EQ(rows(dictionary), (QStringList{"tRsBasic_P|10", "tRsDetail|5", "tRsLoanGoods|13", "trsLoanTools|13"}));

  // Made older: the spouse columns back in tRsBasic with their dictionary rows.
  conn().execute(QStringLiteral("DROP TABLE tRsBasic_P"));
  for (const char* c : {"fpName", "fpBirthday", "fpZz", "fpMz", "fpHj", "fpJg", "fpPhone", "fpXl", "fpRz", "fpDw"})
    conn().execute(QStringLiteral("ALTER TABLE tRsBasic ADD COLUMN %1 VARCHAR(60)").arg(QLatin1String(c)));
  // Hands the ten dictionary rows back to tRsBasic, so the upgrade has both the columns and their
  // descriptions to move.
  conn().execute(QStringLiteral("UPDATE RptListDetail SET fTable = 'tRsBasic' WHERE fTable = 'tRsBasic_P'"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt, fpName, fpPhone) VALUES ('0001', '张三', 1, '王芳', '123')"));

  // No upgrade function is called here; opening the list through the menu model has to bring it
  // about.
  control->Refresh(QStringLiteral("mnuRsTotal"), 0);
  const QStringList spouse{"0001|王芳|123"};
  EXPECT_EQ(rows(QStringLiteral("SELECT fCode, fpName, fpPhone FROM tRsBasic_P")), spouse);
  EXPECT_EQ(rows(dictionary), (QStringList{"tRsBasic_P|10", "tRsDetail|5", "tRsLoanGoods|13", "trsLoanTools|13"}));

  // Alters the old column after the move. The second Refresh must leave the spouse table as it is,
  // still with 王芳.
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fpName = '另一人'"));
  control->Refresh(QStringLiteral("mnuRsTotal"), 0);
  EXPECT_EQ(rows(QStringLiteral("SELECT fCode, fpName, fpPhone FROM tRsBasic_P")), spouse);
  // Neither the upgrade nor the second opening may trouble the user with a message box.
  EXPECT_TRUE(ui_.shown().empty());
}

}  // namespace
}  // namespace zk_Rs_Ocx::test
