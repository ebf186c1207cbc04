// Salary report definitions and their generation on both engines: the bracket language
// and what it refuses, storing and loading a definition, the month limits, summary and
// detail reports with their subtotal and totals rows.
#include "GzSetTest.h"

#include "db/Probes.h"
#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"
#include "zk_Gz_Ocx/mdlGzReport.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

namespace zk_Gz_Ocx::test {
namespace {

// One salary row as a test states it. rows() writes base to both Col1 and Col7 and bonus to both
// Col2 and Col8, so [基本工资] and [A] read the same figure, as do [奖金] and [B].
struct Row {
  const char* dept;
  const char* deptName;
  const char* month;
  const char* code;
  double base, bonus;
};

// Fixture for the report functions without their window: each test fills a ReportPage, confirms it
// through the view and reads the two grids. Salary table 1 is built anew for every test, while the
// view and grids keep their contents between confirmations within one test.
class Report : public GzSetTest {
 protected:
  Report() : GzSetTest(CodeTables::Left) {}
  // Leaves at once when the base set-up skipped or failed, because the statements below need a
  // working connection.
  void SetUp() override {
    GzSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    gz().PayCode = QStringLiteral("1");
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (1, '工资表')"));
    int frow = 0;
    // The number is the item's column, not its position: A is the third row inserted but has
    // number 7, so its values are in Col7. 员工编号 is deliberately both a salary item, number 3, and
    // the name of a fixed field.
    for (auto [name, num] : std::initializer_list<std::pair<const char*, int>>{
             {"基本工资", 1}, {"奖金", 2}, {"A", 7}, {"B", 8}, {"员工编号", 3}})
      conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fNum) VALUES (1, ?, ?, ?, ?)"),
                     {++frow, QString::fromUtf8(name), QStringLiteral("数字栏"), num});
    createGzbTable(conn(), QStringLiteral("GZB1"), QStringLiteral("1"));
    // The view only borrows the grids, which are members of this fixture; g1 takes the report's
    // rows and g2 its totals.
    view.Grid1 = &g1;
    view.Grid2 = &g2;
  }
  // Clears the module's connection so that it does not outlast the test that set it.
  void TearDown() override { setGzConnection(nullptr); }

  // Adds rows to GZB1. The code is written as the employee's name too, so a test can recognise a
  // row by its code alone.
  void rows(std::initializer_list<Row> list) {
    for (const Row& r : list)
      conn().execute(QStringLiteral("INSERT INTO GZB1 (fBmCode, fBmName, fNy, fcode, Fname, Col1, Col2, Col7, Col8) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {QString::fromUtf8(r.dept), QString::fromUtf8(r.deptName), QString::fromUtf8(r.month),
                      QString::fromUtf8(r.code), QString::fromUtf8(r.code), r.base, r.bonus, r.base, r.bonus});
  }
  // A page with these columns (caption = source without brackets unless given).
  static ReportPage page(const char* name, std::initializer_list<const char*> sources, int form = 0) {
    // Captions are numbered C1, C2 and so on in column order, and every column starts as shown.
    // Form 0 gives a summary and form 1 a detail report.
    ReportPage p;
    p.name = QString::fromUtf8(name);
    int i = 0;
    for (const char* s : sources) p.columns.push_back({QStringLiteral("C%1").arg(++i), QString::fromUtf8(s), true});
    p.form = form;
    // The list entries join code and name with a tab. Index 1 therefore means department 01, and
    // index 0 is the entry for all of them.
    p.dept.items = {QStringLiteral("(所有部门)"), QStringLiteral("01\t办公室"), QStringLiteral("02\t车间")};
    p.employee.items = {QStringLiteral("(所有员工)")};
    p.category.items = {QStringLiteral("(所有职员类别)")};
    return p;
  }
  // Reads column c downwards and stops at the first row whose column 1 is empty, since a grid can
  // have more rows than the report fills. A report read this way needs text in column 1 of each
  // row.
  QStringList column(int c) const {
    QStringList out;
    for (int r = 1; r <= g1.MaxRows() && !g1.GetText(1, r).isEmpty(); ++r) out << g1.GetText(c, r);
    return out;
  }
  // Confirms p, answering the messages expected (a line each); answers those shown.
  QString confirmMessage(const ReportPage& p, const QString& expected = {}) {
    // The driver lives for one confirmation, so the texts returned are those of this call only. No
    // answer is queued when no message is expected.
    testing::UiDriver ui;
    if (!expected.isEmpty())
      for (qsizetype i = 0; i <= expected.count(u'\n'); ++i) ui.answer(ui::vbOK);
    view.page = p;
    confirmReportDefinition(view);
    return ui.shownTexts().join(u'\n');
  }
  int count(const QString& table) { return db::getTableCount(conn(), table); }

  QWidget host;  // never shown: the grids' show() and hide() open no window
  // Declared after host and so destroyed before it. In the other order the parent widget would
  // delete its children, which are members here and not heap objects.
  grid::Grid g1{&host}, g2{&host};
  ReportView view;
};

// The text is converted in place. [部门编号] has no salary item and becomes fBmCode, while [员工编号]
// exists as both and becomes Col3. Text between the brackets passes through, including a doubled
// quote inside a literal, and an empty text is valid.
TEST_P(Report, ItemsConvertToTheirColumnsAndSalaryItemsWinOverFixedNames) {
  struct Case {
    const char* text;
    int mode;
    const char* expected;
  };
  const Case cases[] = {
      {"[A]>1000 [并且] [部门编号]='01'", 1, "Col7>1000 And fBmCode='01'"},
      {"[A]>1 [或者] Not ([B]<=2.5)", 1, "Col7>1 Or Not (Col8<=2.5)"},
      {"[基本工资]+[奖金]*0.5", 0, "Col1+Col2*0.5"},
      {"[员工编号]+0", 0, "Col3+0"},
      {"[员工姓名]<>'it''s'", 1, "fName<>'it''s'"},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    QString text = QString::fromUtf8(c.text);
    EXPECT_TRUE(convertItemExpression(text, c.mode)) << c.text;
    EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.text;
  }
}

// A refusal must leave the caller's text untouched, not half converted. The list covers statement
// separators, SQL comments, bare names, unclosed quotes and brackets, unknown items, unbalanced
// parentheses, function calls and a joining word with no operands.
TEST_P(Report, TextOutsideTheGrammarFailsAndIsLeftAsItWas) {
  for (const char* bad : {"1;delete from tgzb", "[A]+x", "[A]--1", "[A]+'", "[A", "[未知]", "[A])", "([A]",
                          "abs([A])", "[A]/*x*/", "[A]+?", "[A]||'x'", "[A] Desc", "[并且]", "[A]+\"x\""}) {
    QString text = QString::fromUtf8(bad);
    EXPECT_FALSE(convertItemExpression(text, 0)) << bad;
    EXPECT_EQ(text, QString::fromUtf8(bad));
  }
  // A direction word, refused in the expressions above, is allowed in an order text and keeps its
  // letter case. [A] is accepted although the page has no such column, because this is a detail
  // report.
  ReportPage p = page("r", {"[员工编号]"}, 1);
  QString order = QStringLiteral("[员工编号] Desc,[A] asc");
  EXPECT_TRUE(convertOrderText(order, p));
  EXPECT_EQ(order, QStringLiteral("Col3 Desc,Col7 asc"));
}

TEST_P(Report, GroupAndOrderAreCheckedAgainstThePage) {
  testing::UiDriver ui;
  // Two answers are queued for the two refusals below; the successful conversion between them must
  // show nothing.
  ui.answer(ui::vbOK);
  ui.answer(ui::vbOK);
  ReportPage p = page("r", {"[部门编号]", "[A]"});
  p.group = QStringLiteral("[部门编号]");
  // The page's columns read [部门编号] and [A], so grouping by [部门名称] is refused even though it is a
  // valid field.
  QString group = QStringLiteral("[部门名称]");
  EXPECT_FALSE(convertGroupText(group, p));
  group = QStringLiteral("[部门编号]");
  EXPECT_TRUE(convertGroupText(group, p));
  EXPECT_EQ(group, QStringLiteral("fBmCode"));
  QString order = QStringLiteral("[员工姓名]");
  EXPECT_FALSE(convertOrderText(order, p));
  EXPECT_EQ(ui.shownTexts(), (QStringList{QStringLiteral("分组栏目应包含于报表栏目的数据来源中。"),
                                          QStringLiteral("排序关系式中的栏目应包含于分组关系式。")}));
  // The order text refused a moment ago passes unchanged once the page is a detail report: the tie
  // between order and group applies to summaries only.
  p.form = 1;
  EXPECT_TRUE(convertOrderText(order, p));
}

// Each case breaks the page in one place, or in two to show which check comes first. The first has
// neither columns nor name and is told about the columns.
TEST_P(Report, ConfirmingChecksInOrderAndStoresNothingOnAFailure) {
  struct Case {
    ReportPage p;
    QString message;
  };
  // A month that is no month is told what a month is.
  const QString noMonth = QStringLiteral("工资年月错误：") + monthRule(QDate::currentDate(), true) + QStringLiteral("。");
  // Takes the page by value, applies the change and returns it, so that a page with altered fields
  // can be written as one expression in the table.
  auto named = [](ReportPage p, auto change) {
    change(p);
    return p;
  };
  // Month 13 of 2004 up to month 03 is also a reversed range, yet the month message wins, so
  // validity is checked before order. A month without its year has its own message. The condition
  // [A]>0) Or (1=1 has as many opening as closing parentheses but closes one before opening it.
  // Group and order failures show two messages, the specific one first.
  const Case cases[] = {
      {named(page("", {}), [](ReportPage&) {}), "请选择报表输出栏目。"},
      {page("", {"[A]"}), "请输入报表名！"},
      {page("../x", {"[A]"}), "报表名称不能含有 \\ / : * ? \" < > | 等字符。"},
      {page("a/b", {"[A]"}), "报表名称不能含有 \\ / : * ? \" < > | 等字符。"},
      {page(".rpt", {"[A]"}), "报表名称不能含有 \\ / : * ? \" < > | 等字符。"},
      {page("r", {"1;delete from tgzb"}), "数据来源关系式错误。"},
      {page("r", {"[A]+x"}), "数据来源关系式错误。"},
      {page("r", {"[A]--1"}), "数据来源关系式错误。"},
      {page("r", {"[A]+'"}), "数据来源关系式错误。"},
      {named(page("r", {"[A]"}), [](ReportPage& p) { p.year1 = "2004", p.month1 = "05", p.year2 = "2004", p.month2 = "03"; }),
       "起止时间不能颠倒。"},
      {named(page("r", {"[A]"}), [](ReportPage& p) { p.year1 = "2004", p.month1 = "00", p.year2 = "2004", p.month2 = "03"; }),
       noMonth},
      {named(page("r", {"[A]"}), [](ReportPage& p) { p.year1 = "2004", p.month1 = "13", p.year2 = "2004", p.month2 = "03"; }),
       noMonth},
      {named(page("r", {"[A]"}), [](ReportPage& p) { p.year1 = "2004", p.month1 = "1x", p.year2 = "2004", p.month2 = "03"; }),
       noMonth},
      {named(page("r", {"[A]"}), [](ReportPage& p) { p.year1 = "2004", p.month1 = "13"; }), noMonth},
      {named(page("r", {"[A]"}), [](ReportPage& p) { p.year1 = "2004", p.month1 = "00"; }), noMonth},
      {named(page("r", {"[A]"}), [](ReportPage& p) { p.year2 = "2004", p.month2 = ".5"; }), noMonth},
      {named(page("r", {"[A]"}), [](ReportPage& p) { p.month1 = "05"; }), "工资查询起止年月错误。"},
      {named(page("r", {"[A]"}), [](ReportPage& p) { p.year1 = "2004", p.month2 = "05"; }), "工资查询起止年月错误。"},
      {named(page("r", {"[A]"}), [](ReportPage& p) { p.condition = "[A]>0) Or (1=1"; }), "栏目条件关系式错误。"},
      {named(page("r", {"[A]"}), [](ReportPage& p) { p.group = "[部门名称]", p.groupTicked = true; }),
       "分组栏目应包含于报表栏目的数据来源中。\n分组条件关系式错误。"},
      {named(page("r", {"[A]"}), [](ReportPage& p) { p.group = "[A]"; }), "汇总报表必须有分组条件关系式。"},
      {named(page("r", {"[部门名称]", "[A]"}),
             [](ReportPage& p) { p.group = "[部门名称]", p.groupTicked = true, p.order = "[员工编号]"; }),
       "排序关系式中的栏目应包含于分组关系式。\n排序条件关系式错误。"},
      {named(page("r", {"[A]"}, 1), [](ReportPage& p) { p.order = "[A];"; }), "排序条件关系式错误。"},
  };
  // Head and columns are counted after every case. The tables are not emptied between cases, so a
  // definition stored by mistake would also show in the later ones.
  for (const Case& c : cases) {
    EXPECT_EQ(confirmMessage(c.p, c.message), c.message);
    EXPECT_EQ(count(QStringLiteral("tGzP0")), 0) << c.message.toStdString();
    EXPECT_EQ(count(QStringLiteral("tGzP1")), 0) << c.message.toStdString();
  }
  // One of the sources above carried a delete statement for this table; its single row must still
  // be there.
  EXPECT_EQ(count(QStringLiteral("tgzb")), 1);
  EXPECT_TRUE(conn().dialect().tableExists(conn(), QStringLiteral("tgzb")));
}

TEST_P(Report, ConfirmingReplacesTheDefinitionAndItLoadsBackInOrder) {
  ReportPage p = page("月报", {"[部门名称]", "[A]", "[B]", "[基本工资]+[奖金]"}, 1);
  p.columns[2].shown = false;
  // The stored head keeps the text of the chosen list entry and not its index, as the first field
  // read below shows.
  p.dept.index = 1;
  // Stored as 5 without the leading zero, and given back as 05 when the definition is loaded.
  p.year1 = "2004", p.month1 = "05";
  // An unticked group or order is stored as empty text, whatever its box holds.
  p.group = "[部门名称]", p.groupTicked = false;
  p.order = "[A]", p.orderTicked = false;
  EXPECT_EQ(confirmMessage(p), QString());
  db::Recordset head = conn().open(QStringLiteral("SELECT fbm, fMonth1, fgroup, forder, ftype FROM tGzP0"));
  ASSERT_EQ(head.RecordCount(), 1);
  EXPECT_EQ(head[0].toString(), QStringLiteral("01\t办公室"));
  EXPECT_EQ(head[1].toString(), QStringLiteral("5"));
  EXPECT_EQ(head[2].toString(), QString());
  EXPECT_EQ(head[3].toString(), QString());
  EXPECT_EQ(view.reportName, QStringLiteral("月报"));
  EXPECT_EQ(view.reportForm, 1);

  // The same name replaces head and columns; another table's report of that name stays.
  conn().execute(QStringLiteral("INSERT INTO tGzP0 (fGzCode, fName) VALUES (2, '月报')"));
  conn().execute(QStringLiteral("INSERT INTO tGzP1 (fGzCode, fName, frail, fOrder) VALUES (2, '月报', 'x', 1)"));
  // The captions are in no sorted order, so the load below proves that the columns come back by
  // their stored position.
  p.columns = {{"乙", "[B]", true}, {"甲", "[A]", false}, {"丙", "[部门编号]", true}};
  p.orderTicked = true;
  EXPECT_EQ(confirmMessage(p), QString());
  // One head belongs to table 1, replaced and not added, and the other to table 2. Of table 1's
  // columns only the three new ones remain; the four before them are gone.
  EXPECT_EQ(count(QStringLiteral("tGzP0")), 2);
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tGzP1"), QStringLiteral("fGzCode = 1")), 3);

  ReportPage loaded = page("", {});
  // A column left in the page beforehand must be cleared by loading, not added to.
  loaded.columns = {{"old", "[A]", true}};
  loadReportDefinition(QStringLiteral("月报"), loaded);
  ASSERT_EQ(loaded.columns.size(), 3u);
  EXPECT_EQ(loaded.columns[0].caption, QStringLiteral("乙"));
  EXPECT_EQ(loaded.columns[1].caption, QStringLiteral("甲"));
  EXPECT_FALSE(loaded.columns[1].shown);
  EXPECT_EQ(loaded.columns[2].source, QStringLiteral("[部门编号]"));
  EXPECT_EQ(loaded.dept.index, 1);
  EXPECT_EQ(loaded.month1, QStringLiteral("05"));
  EXPECT_EQ(loaded.year2, QString());
  EXPECT_FALSE(loaded.groupTicked);
  EXPECT_TRUE(loaded.orderTicked);
  EXPECT_EQ(loaded.order, QStringLiteral("[A]"));
  EXPECT_EQ(loaded.form, 1);
}

// The start month alone selects just 200405, so b2 of 200406 stays out and 车间 shows 500, not 1200.
// For 办公室 the salary is 1000 + 2000 = 3000, and the computed column adds the bonuses 100 + 200 to
// give 3300.
TEST_P(Report, SummaryGroupsWithMinOfFixedFieldsAndSumsOfComputedOnes) {
  rows({{"01", "办公室", "200405", "a1", 1000, 100},
        {"01", "办公室", "200405", "a2", 2000, 200},
        {"02", "车间", "200405", "b1", 500, 50},
        {"02", "车间", "200406", "b2", 700, 70}});
  ReportPage p = page("汇总", {"[部门名称]", "[基本工资]", "[基本工资]+[奖金]"});
  p.group = "[部门名称]", p.groupTicked = true;
  p.order = "[部门名称]", p.orderTicked = true;
  p.year1 = "2004", p.month1 = "05";
  EXPECT_EQ(confirmMessage(p), QString());
  EXPECT_EQ(column(1), (QStringList{"办公室", "车间"}));
  EXPECT_EQ(g1.number(2, 1), 3000);
  EXPECT_EQ(g1.number(3, 1), 3300);
  EXPECT_EQ(g1.number(2, 2), 500);
  EXPECT_EQ(g1.number(3, 2), 550);
  // Column 1 holds a name and is listed as not summed, which leaves it free for the totals
  // caption. The totals are 3000 + 500 = 3500 and 3300 + 550 = 3850.
  EXPECT_EQ(view.nonSumColumns, std::vector<int>{1});
  EXPECT_EQ(g2.GetText(1, 1), QStringLiteral("合计："));
  EXPECT_EQ(g2.number(2, 1), 3500);
  EXPECT_EQ(g2.number(3, 1), 3850);
  EXPECT_EQ(g1.GetCellType(2, 1), grid::CellType::Float);
}

TEST_P(Report, AnOrInTheConditionStaysWithinTheDepartmentAndMonths) {
  // Only a1 meets everything. b1 and a0 satisfy the half after the Or but fail on department and
  // on year. And binds tighter than Or in SQL, so a condition joined without its own parentheses
  // would let both in.
  rows({{"01", "办公室", "200405", "a1", 2000, 0},
        {"02", "车间", "200405", "b1", 0, 5},
        {"01", "办公室", "200312", "a0", 0, 5}});
  ReportPage p = page("明细", {"[员工编号]", "[A]"}, 1);
  p.dept.index = 1;
  p.condition = "[A]>1000 [或者] [B]>0";
  p.year1 = "2004";
  EXPECT_EQ(confirmMessage(p), QString());
  EXPECT_EQ(column(1), (QStringList{"a1", "小计："}));
}

TEST_P(Report, MonthLimitsSelectTheirMonths) {
  rows({{"01", "x", "200212", "m0", 1, 0},
        {"01", "x", "200301", "m1", 1, 0},
        {"01", "x", "200312", "m2", 1, 0},
        {"01", "x", "200405", "m3", 1, 0},
        {"01", "x", "200501", "m4", 1, 0}});
  struct Case {
    const char *y1, *m1, *y2, *m2, *codes;
  };
  // A year alone as start means that whole year, and a start month alone means only that month: m4
  // in 200501 would appear if it ran on from there. With both ends given the limits are inclusive,
  // and an end year without a month reaches its December.
  const Case cases[] = {
      {"2003", "", "2004", "", "m1,m2,m3"},      {"2003", "12", "2004", "05", "m2,m3"},
      {"2004", "05", "", "", "m3"},              {"", "", "2002", "12", "m0"},
      {"2003", "", "", "", "m1,m2"},             {"", "", "", "", "m0,m1,m2,m3,m4"},
  };
  for (const Case& c : cases) {
    ReportPage p = page("月", {"[员工编号]", "[A]"}, 1);
    p.year1 = c.y1, p.month1 = c.m1, p.year2 = c.y2, p.month2 = c.m2;
    p.order = "[员工编号]", p.orderTicked = true;
    EXPECT_EQ(confirmMessage(p), QString()) << c.codes;
    QStringList got = column(1);
    // The detail report closes with a subtotal row whose caption stands in the column read here.
    got.removeAll(QStringLiteral("小计："));
    EXPECT_EQ(got.join(u','), QString::fromUtf8(c.codes)) << c.y1 << c.m1 << c.y2 << c.m2;
  }
}

TEST_P(Report, DetailBreaksOnTheGroupColumnWithBlueSubtotalsAndTotalsAddThem) {
  rows({{"A", "部门A", "200405", "A1", 100, 1}, {"A", "部门A", "200405", "A2", 200, 2}, {"B", "部门B", "200405", "B1", 40, 4}});
  ReportPage p = page("明细", {"[员工编号]", "[部门名称]", "[A]", "[B]"}, 1);
  p.group = "[部门名称]", p.groupTicked = true;
  p.order = "[员工编号]", p.orderTicked = true;
  EXPECT_EQ(confirmMessage(p), QString());
  // The department changes after A2, which puts a subtotal in row 3, and the last group is closed
  // in row 5. Column 3 gives 100 + 200 = 300 and column 4 gives 1 + 2 = 3.
  EXPECT_EQ(column(1), (QStringList{"A1", "A2", "小计：", "B1", "小计："}));
  EXPECT_EQ(g1.number(3, 3), 300);
  EXPECT_EQ(g1.number(4, 3), 3);
  EXPECT_EQ(g1.GetText(2, 3), QString());
  EXPECT_TRUE(isSubtotalRow(g1, 3));
  // Arguments are column, then row: the figures of a subtotal row are locked.
  EXPECT_TRUE(g1.Lock(4, 5));
  EXPECT_FALSE(isSubtotalRow(g1, 4));
  EXPECT_EQ(g1.number(3, 5), 40);
  // 340 is 100 + 200 + 40. Adding the subtotal rows as well would give twice that.
  EXPECT_EQ(g2.number(3, 1), 340);
  EXPECT_EQ(g2.number(4, 1), 7);
  EXPECT_EQ(view.nonSumColumns, (std::vector<int>{1, 2}));

  // Without a grouping one subtotal covers every row and equals the totals.
  p.groupTicked = false;
  EXPECT_EQ(confirmMessage(p), QString());
  EXPECT_EQ(column(1), (QStringList{"A1", "A2", "B1", "小计："}));
  EXPECT_EQ(g2.number(3, 1), 340);
}

TEST_P(Report, LayoutHidesUnshownColumnsAndAFailingQueryIsReported) {
  rows({{"01", "办公室", "200405", "a1", 10, 1}});
  // The source [A] Not passes the bracket language but is no valid SQL expression, so this failure
  // comes from the engine when the query runs.
  ReportPage p = page("r", {"[员工编号]", "[A] Not", "[B]"}, 1);
  p.columns[2].shown = false;
  const QString failed = QStringLiteral("报表关系式错误，请仔细检查和修改有关设置。");
  EXPECT_EQ(confirmMessage(p, failed), failed);
  EXPECT_EQ(count(QStringLiteral("tGzP0")), 1);  // stored before the query runs
  // After the failure the grid is laid out but empty: 15 rows of plain cells, the hidden column
  // already hidden in both grids, and no totals caption.
  EXPECT_EQ(g1.MaxRows(), 15);
  EXPECT_EQ(g1.GetCellType(1, 1), grid::CellType::Edit);
  EXPECT_EQ(g1.number(2, 15), 0);
  EXPECT_TRUE(g1.ColHidden(3));
  EXPECT_TRUE(g2.ColHidden(3));
  EXPECT_EQ(g2.GetText(1, 1), QString());
  // A failed query must not leave the connection read-only, or the confirmation below could not
  // store its definition.
  EXPECT_FALSE(conn().isReadOnly());

  p.columns[1].source = "[A]";
  EXPECT_EQ(confirmMessage(p), QString());
  EXPECT_EQ(g1.number(3, 1), 1);  // hidden, still filled
  EXPECT_EQ(g1.GetText(1, 1), QStringLiteral("a1"));
}

// TEST_P bodies run only for a suite that has been instantiated, which this line does for the
// fixture.
ZK_ON_BOTH_ENGINES(Report);

}  // namespace
}  // namespace zk_Gz_Ocx::test
