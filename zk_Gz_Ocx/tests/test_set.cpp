// The structure save on both engines: numbering, the checks before anything is written,
// the data table rebuilt in the database keeping every item's values, the question about
// values a changed item cannot keep, and the deletion of a salary table.
#include "GzSetTest.h"

#include "db/Dialect.h"
#include "db/Probes.h"
#include "testing/EngineFixture.h"
#include "ui/MsgBox.h"
#include "zk_Gz_Ocx/mdlGzSet.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

namespace zk_Gz_Ocx::test {
namespace {

// The formula check is tested on plain text, and every other test drives saves, copies and
// deletions through the database connection of the fixture. A test builds or loads a Structure,
// edits its rows, passes it to saveStructure and then reads the tables back with value, columns
// and count. The message function set in SetUp collects each text in shown and replies with
// answer, so a test sets answer before the save that will ask. Most tests start from storedTable,
// which saves table 1 and so creates the GZB1 they query.
TEST(FormulaCheck, FirstBadLineByNumber) {
  // There is no 4 here, so "[4]=[1]" is refused on its left side while "[5]=..." passes.
  const QStringList seqs = {"1", "2", "3", "5"};
  const QStringList emp = {"基本工资", "职务"};
  // An entry is a code, a tab and the name in parentheses. A formula cites the code alone: [KQ01]
  // passes and [KQ02] is unknown.
  const QStringList kq = {"KQ01\t(出勤天数)"};
  const struct {
    const char* text;
    // The number of the first bad line counted from 1, or 0 when all pass. Blank lines count too:
    // in the second case the bad line follows an empty one and is reported as 3.
    int bad;
  } cases[] = {
      {"", 0},
      {"[1]=[2]*2\r\n\r\n[3]=[工龄6]", 3},
      {"[1]=[2]*2\r\n\r\n[3]=[工龄1.6]", 3},
      {"[3]=IF([1]>0,[2]+[工龄5],0)\r\n[5]=[基本工资]*[KQ01]/100", 0},
      {"  [5]=[职务]  \r\n", 0},
      {"[4]=[1]", 1},
      {"[1] =[2]", 1},
      {"[1]=[ 2]", 1},
      {"[1]=[2", 1},
      {"[1]=[2]\r\n1=[2]", 2},
      {"[1]=[KQ02]", 1},
      {"[1]=[工龄10]", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(checkFormulaText(QString::fromUtf8(c.text), seqs, emp, kq), c.bad) << c.text;
}

class Save : public GzSetTest {
 protected:
  Save() : GzSetTest(CodeTables::Left) {}
  void SetUp() override {
    GzSetTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // checked again here before the fixture goes on.
    if (IsSkipped() || HasFatalFailure()) return;
    ctx.baseMoneyCode = QStringLiteral("RMB");
    // answer is read when the message is shown, not when the function is set, so a test can change
    // its reply between two saves.
    ctx.message = [this](const QString& text, int) {
      shown << text;
      return answer;
    };
  }
  // seq is the position the user sees; num is the lasting number that names the data column.
  // row("5", "戊", 4) is fifth in the list and keeps its values in Col4, wherever it is moved
  // later.
  static ItemRow row(const char* seq, const char* name, int num, const char* type = "数字栏", int width = 10) {
    ItemRow r;
    r.frow = QString::fromUtf8(seq);
    r.fName = QString::fromUtf8(name);
    r.fsx = QString::fromUtf8(type);
    r.fcd = width;
    r.fNum = num;
    return r;
  }
  // A stored table 7 with items 序号 1..5 (numbers 0..4) and two months of values.
  void storedTable() {
    Structure s = newStructure();
    s.name = QStringLiteral("月薪");
    s.rows = {row("1", "甲", 0), row("2", "乙", 1), row("3", "丙", 2), row("4", "丁", 3), row("5", "戊", 4)};
    ASSERT_TRUE(saveStructure(conn(), s, ctx));
    // The inserts below write to GZB1 by name, so they depend on the first saved table getting
    // code 1.
    ASSERT_EQ(s.code, QStringLiteral("1"));
    for (const char* ny : {"202402", "202403"})
      conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, Col0, Col1, Col2, Col3, Col4) "
                                    "VALUES (?, '001', '张三', 1234.5, 2, 3, 4, 5.25)"),
                     {QString::fromLatin1(ny)});
  }
  // Reads the first row of the month. A missing row and a NULL both give "<null>", so that result
  // alone does not prove the row exists. The column name is put into the text because SQL cannot
  // bind an identifier.
  QString value(const QString& col, const char* ny = "202403") {
    db::Recordset rs = conn().open(QStringLiteral("SELECT %1 FROM GZB1 WHERE fNy = ?").arg(col), {QString::fromLatin1(ny)});
    return rs.EOF_() || rs[0].isNull() ? QStringLiteral("<null>") : rs[0].toString();
  }
  // Skips the six fixed fields in front and returns the item columns in their physical order, in
  // lower case so that the engines' spelling of names does not matter.
  QStringList columns() {
    db::Recordset rs = conn().open(QStringLiteral("SELECT * FROM GZB1"));
    QStringList names;
    for (int i = 6; i < rs.fieldCount(); ++i) names << rs.field(i).name.toLower();
    return names;
  }
  long count(const char* table) { return conn().open(QStringLiteral("SELECT COUNT(*) FROM ") + table)[0].toLong(); }

  SaveContext ctx;
  QStringList shown;
  int answer = ui::vbOK;
};

TEST_P(Save, FirstTableGetsCodeOneAndItsDataTable) {
  Structure s = newStructure();
  s.name = QStringLiteral("  月薪 ");
  EXPECT_EQ(s.highestInUse, 0);
  // The list is built before it is assigned, so nextItemNumber runs while s.rows is still empty
  // and yet gives 1, leaving 0 to the row numbered by hand.
  s.rows = {row("1", "基本工资", 0), row("", "", nextItemNumber(s), "数字栏")};
  EXPECT_EQ(s.rows[1].fNum, 1);
  ASSERT_TRUE(saveStructure(conn(), s, ctx)) << shown.join(u'|').toStdString();
  EXPECT_EQ(gz().PayCode, QStringLiteral("1"));
  // The name is stored and published without its surrounding blanks.
  EXPECT_EQ(gz().PayName, QStringLiteral("月薪"));
  db::Recordset t = conn().open(QStringLiteral("SELECT fcode, fName, fhb, fbm FROM tgzb"));
  EXPECT_EQ(t[0].toLong(), 1);
  EXPECT_EQ(t[1].toString(), QStringLiteral("月薪"));
  EXPECT_EQ(t[2].toString(), QStringLiteral("RMB"));
  EXPECT_EQ(t[3].toLong(), 1);
  // The second row has a type but neither 序号 nor name, and is dropped without a message. A row
  // lacking just one of the two is refused, as the cases of the next test show.
  EXPECT_EQ(count("tgzjg"), 1);
  EXPECT_EQ(columns(), QStringList{"col0"});
}

// Every refusal comes before anything is written.
TEST_P(Save, RefusalsWriteNothing) {
  storedTable();
  const struct {
    const char* expected;
    std::function<void(Structure&)> change;
  } cases[] = {
      {"工资表名称不能为空。", [](Structure& s) { s.name = QStringLiteral("   "); }},
      {"第3行公式错误：无法识别 [工龄6]。", [](Structure& s) { s.formula = QStringLiteral("[1]=[2]\r\n\r\n[3]=[工龄6]"); }},
      {"第1行公式错误：无法识别 [工龄1.6]。", [](Structure& s) { s.formula = QStringLiteral("[1]=[工龄1.6]"); }},
      // An item named by its name, on either side: told with its 序号.
      {"第1行公式错误：无法识别 [甲]，栏目请按序号引用，如 [1]。", [](Structure& s) { s.formula = QStringLiteral("[2]=[甲]+100"); }},
      {"第2行公式错误：无法识别 [乙]，栏目请按序号引用，如 [2]。",
       [](Structure& s) { s.formula = QStringLiteral("[2]=[1]+100\r\n[乙]=[1]"); }},
      {"第1行公式错误", [](Structure& s) { s.formula = QStringLiteral("[2] =[1]"); }},
      {"第1行公式错误", [](Structure& s) { s.formula = QStringLiteral("[2]=[1"); }},
      {"工资表栏目 <丙> 的“类型”不能为空。", [](Structure& s) { s.rows[2].fsx.clear(); }},
      {"工资表栏目 <丙> 的“序号”不能为空。", [](Structure& s) { s.rows[2].frow = QStringLiteral(" "); }},
      {"工资栏目序号与第 2行重复。", [](Structure& s) { s.rows[3].frow = QStringLiteral("2"); }},
      {"工资栏目名称与第 1行重复。", [](Structure& s) { s.rows[4].fName = QStringLiteral("甲"); }},
      {"工资栏目名称不能为空。", [](Structure& s) { s.rows[1].fName.clear(); }},
  };
  for (const auto& c : cases) {
    Structure s = loadStructure(conn(), QStringLiteral("1"));
    // A new name goes into the cases along with the fault, so a table row written before the
    // checks would show up as a changed fName.
    s.name = QStringLiteral("新名");
    s.changed = true;
    c.change(s);
    shown.clear();
    EXPECT_FALSE(saveStructure(conn(), s, ctx)) << c.expected;
    // The whole list is compared: one message and its full text, so "第1行公式错误" stands there without
    // any addition.
    EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.expected)});
    EXPECT_EQ(conn().open(QStringLiteral("SELECT fName FROM tgzb"))[0].toString(), QStringLiteral("月薪"));
    EXPECT_EQ(count("tgzjg"), 5);
    EXPECT_EQ(columns(), (QStringList{"col0", "col1", "col2", "col3", "col4"}));
  }
}

TEST_P(Save, ItemsKeepTheirValuesWhenMovedOrRetyped) {
  storedTable();
  // "01" loads the same table as "1".
  Structure s = loadStructure(conn(), QStringLiteral("01"));
  ASSERT_EQ(s.mode, 2);
  EXPECT_EQ(s.loadedMax, 4);
  // 戊 moves from 序号 5 to 2, the others between move down; 甲 becomes text of width 10.
  s.rows[4].frow = QStringLiteral("2");
  s.rows[1].frow = QStringLiteral("3");
  s.rows[2].frow = QStringLiteral("4");
  s.rows[3].frow = QStringLiteral("5");
  s.rows[0].fsx = QStringLiteral("文字栏");
  s.changed = true;
  ASSERT_TRUE(saveStructure(conn(), s, ctx)) << shown.join(u'|').toStdString();
  // Columns are laid out by 序号 but named by item number: 戊, now second, brings Col4 to the second
  // place.
  EXPECT_EQ(columns(), (QStringList{"col0", "col4", "col1", "col2", "col3"}));
  for (const char* ny : {"202402", "202403"}) {
    // "1234.5" has six characters and fits the text width of 10, so nothing is asked and nothing
    // is lost.
    EXPECT_EQ(value(QStringLiteral("Col0"), ny), QStringLiteral("1234.5"));
    EXPECT_EQ(value(QStringLiteral("Col4"), ny), QStringLiteral("5.25"));
    EXPECT_EQ(value(QStringLiteral("Col2"), ny), QStringLiteral("3"));
  }
  EXPECT_EQ(value(QStringLiteral("Fname")), QStringLiteral("张三"));
  EXPECT_EQ(count("GZB1"), 2);

  // Back to a number: the text reads as its number again.
  s = loadStructure(conn(), QStringLiteral("1"));
  s.rows[0].fsx = QStringLiteral("数字栏");
  s.changed = true;
  ASSERT_TRUE(saveStructure(conn(), s, ctx));
  EXPECT_EQ(value(QStringLiteral("Col0")), QStringLiteral("1234.5"));
}

TEST_P(Save, NewItemAfterDeletingTheHighestStartsEmpty) {
  storedTable();
  Structure s = loadStructure(conn(), QStringLiteral("1"));
  deleteRow(s, 4);
  // 戊 had number 4, and the new item gets 5 although 4 is free again. With 4 it would share the
  // column name under which the old data table still holds 5.25.
  ItemRow added = row("5", "己", nextItemNumber(s));
  EXPECT_EQ(added.fNum, 5);
  s.rows.push_back(added);
  ASSERT_TRUE(saveStructure(conn(), s, ctx)) << shown.join(u'|').toStdString();
  EXPECT_EQ(columns(), (QStringList{"col0", "col1", "col2", "col3", "col5"}));
  for (const char* ny : {"202402", "202403"}) EXPECT_EQ(value(QStringLiteral("Col5"), ny), QStringLiteral("<null>"));
  EXPECT_EQ(count("tgzjg"), 5);

  // A table whose items were never stored numbers from 0 again after a deletion.
  Structure fresh = newStructure();
  // Here nothing is stored under number 1, so it can be given out a second time.
  fresh.rows = {row("1", "a", 0)};
  fresh.rows.push_back(row("2", "b", nextItemNumber(fresh)));
  deleteRow(fresh, 1);
  EXPECT_EQ(nextItemNumber(fresh), 1);
}

TEST_P(Save, ValuesANarrowerColumnCannotTakeAreAskedAbout) {
  storedTable();
  // One month gets six digits, too long for the text width of 3 set below; the other keeps its 2,
  // which fits. The question therefore counts one value.
  conn().execute(QStringLiteral("UPDATE GZB1 SET Col1 = 123456 WHERE fNy = '202403'"));
  auto narrow = [&] {
    Structure s = loadStructure(conn(), QStringLiteral("1"));
    s.rows[1].fsx = QStringLiteral("文字栏");
    s.rows[1].fcd = 3;
    s.changed = true;
    return s;
  };
  Structure s = narrow();
  answer = ui::vbNo;
  EXPECT_FALSE(saveStructure(conn(), s, ctx));
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("乙: 1 个"))) << shown[0].toStdString();
  EXPECT_EQ(value(QStringLiteral("Col1")), QStringLiteral("123456"));
  // No stops the save as a whole: the item keeps its old type as well as its value.
  EXPECT_EQ(conn().open(QStringLiteral("SELECT fsx FROM tgzjg WHERE fNum = 1"))[0].toString(), QStringLiteral("数字栏"));

  s = narrow();
  answer = ui::vbYes;
  ASSERT_TRUE(saveStructure(conn(), s, ctx));
  // Yes empties just the value that does not fit; the other month keeps its 2.
  EXPECT_EQ(value(QStringLiteral("Col1")), QStringLiteral("<null>"));
  EXPECT_EQ(value(QStringLiteral("Col1"), "202402"), QStringLiteral("2"));
}

TEST_P(Save, OnlyTheTableRowWhenItemsAreUnchanged) {
  storedTable();
  // changed stays unset, so the edits below concern the table's own row alone.
  Structure s = loadStructure(conn(), QStringLiteral("1"));
  s.name = QStringLiteral("年薪");
  s.fcl = 3;
  s.fbm = false;
  ASSERT_TRUE(saveStructure(conn(), s, ctx));
  db::Recordset t = conn().open(QStringLiteral("SELECT fName, fcl, fbm FROM tgzb"));
  EXPECT_EQ(t[0].toString(), QStringLiteral("年薪"));
  EXPECT_EQ(t[1].toLong(), 3);
  EXPECT_EQ(t[2].toLong(), 0);
  EXPECT_EQ(value(QStringLiteral("Col0")), QStringLiteral("1234.5"));
}

TEST_P(Save, CopiedStructureIsNumberedFromOne) {
  storedTable();
  // The gap in 序号 tells the two apart: the copy keeps 7 as it is, while the item numbers are given
  // anew as 1 to 5 instead of the stored 0 to 4.
  conn().execute(QStringLiteral("UPDATE tgzjg SET frow = 7 WHERE fNum = 4"));
  Structure s = newStructure();
  copyStructure(conn(), s, QStringLiteral("1"));
  ASSERT_EQ(s.rows.size(), 5u);
  EXPECT_EQ(s.rows[4].frow, QStringLiteral("7"));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.rows[size_t(i)].fNum, i + 1);
  EXPECT_EQ(s.highestInUse, 5);
}

TEST_P(Save, DeletingATableTakesEverythingKeptUnderItsCode) {
  storedTable();
  conn().execute(QStringLiteral("CREATE TABLE tKq_Gz_Set (fID INTEGER, fgzb VARCHAR(10), fCode VARCHAR(10),"
                                " fName VARCHAR(40))"));
  // The second row belongs to table 2. It must not appear among the entries of table 1 and must
  // survive the deletion, which is why one row is expected at the end.
  conn().execute(QStringLiteral("INSERT INTO tKq_Gz_Set VALUES (1, '1', 'KQ01', '出勤天数'), (1, '2', 'KQ01', '出勤')"));
  conn().execute(QStringLiteral("CREATE TABLE tKq_Data_Gz1 (fcode VARCHAR(10))"));
  conn().execute(QStringLiteral("INSERT INTO tGzGrade (fGzCode, frail, flevel, fje) VALUES (1, '甲', '一级', 100)"));
  EXPECT_EQ(payVariableEntries(conn(), QStringLiteral("1")), QStringList{"KQ01\t(出勤天数)"});
  auto message = [this](const QString& t, int) {
    shown << t;
    return int(ui::vbOK);
  };

  EXPECT_FALSE(deleteSalaryTable(conn(), QStringLiteral("1"), message));
  EXPECT_EQ(shown, QStringList{"工资表已有工资发放记录，不能删除。"});
  EXPECT_EQ(count("tgzjg"), 5);

  // With the pay records gone the same call succeeds; the empty data table itself does not hold it
  // back.
  conn().execute(QStringLiteral("DELETE FROM GZB1"));
  EXPECT_TRUE(deleteSalaryTable(conn(), QStringLiteral("1"), message));
  for (const char* t : {"tgzb", "tgzjg", "tGzGrade"}) EXPECT_EQ(count(t), 0) << t;
  EXPECT_EQ(count("tKq_Gz_Set"), 1);
  EXPECT_FALSE(conn().dialect().tableExists(conn(), QStringLiteral("GZB1")));
  EXPECT_FALSE(conn().dialect().tableExists(conn(), QStringLiteral("tKq_Data_Gz1")));
}

// tKq_Gz_Set is not created here, so its absence has to give an empty list and not a database
// error.
TEST_P(Save, NoVariableTableGivesNoEntries) {
  EXPECT_TRUE(payVariableEntries(conn(), QStringLiteral("1")).isEmpty());
}

// A TEST_P runs only once it is instantiated; FormulaCheck is a plain TEST and needs no engine.
ZK_ON_BOTH_ENGINES(Save);

}  // namespace
}  // namespace zk_Gz_Ocx::test
