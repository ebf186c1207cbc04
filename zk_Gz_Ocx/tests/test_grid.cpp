// The salary sheet on both engines: columns by item number, locks and hidden items,
// finding items, formula lines as column formulas with seniority, personnel values and
// attendance variables, unknown words, live Currency totals, the print grid and the month
// stored by item column.
#include "GzSetTest.h"

#include "com/Registry.h"
#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "vb/Currency.h"
#include "zk_Brief/tables.h"
#include "zk_Gz_Ocx/mdlGzGrid.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

namespace zk_Gz_Ocx::test {
namespace {

// The third argument is the salary month and the fourth the end of the pay period, and the
// measures do not all use the same one. For 1995-07-31 with March 2024 and an end of 25 April,
// measure 3 counts months to the salary month, 29 * 12 - 4 = 344; measure 4 drops one because day
// 25 comes before day 31; measure 5 counts days to the end date, 10496. A start that does not
// begin with a valid yyyy-mm-dd date gives 0 for all five.
TEST(Seniority, FiveMeasures) {
  const struct {
    const char* start;
    QDate end;
    int m1, m2, m3, m4, m5;
  } cases[] = {
      {"1995-07-20", QDate(2024, 3, 31), 29, 28, 344, 344, 10482},
      {"1995-07-31", QDate(2024, 4, 25), 29, 28, 344, 343, 10496},
      // Days since an early start exceed 16 bits and stay whole.
      {"1930-01-01", QDate(2024, 3, 31), 94, 94, 1130, 1130, 34423},
      {"", QDate(2024, 3, 31), 0, 0, 0, 0, 0},
      {"1995-13-40", QDate(2024, 3, 31), 0, 0, 0, 0, 0},
      // The date at the start, after white space; anything after it is not read.
      {" \t1995-07-20 08:30:00", QDate(2024, 3, 31), 29, 28, 344, 344, 10482},
      {"1995-07-20x", QDate(2024, 3, 31), 29, 28, 344, 344, 10482},
      {"1995-7-20", QDate(2024, 3, 31), 0, 0, 0, 0, 0},
      {"1995/07/20", QDate(2024, 3, 31), 0, 0, 0, 0, 0},
      {"1995-07-2", QDate(2024, 3, 31), 0, 0, 0, 0, 0},
      {"x1995-07-20", QDate(2024, 3, 31), 0, 0, 0, 0, 0},
      {"0000-07-20", QDate(2024, 3, 31), 0, 0, 0, 0, 0},
      {"１９９５-07-20", QDate(2024, 3, 31), 0, 0, 0, 0, 0},  // full-width digits
  };
  for (const auto& c : cases) {
    const int got[] = {getSeniority(QString::fromUtf8(c.start), 1, QDate(2024, 3, 1), c.end),
                       getSeniority(QString::fromUtf8(c.start), 2, QDate(2024, 3, 1), c.end),
                       getSeniority(QString::fromUtf8(c.start), 3, QDate(2024, 3, 1), c.end),
                       getSeniority(QString::fromUtf8(c.start), 4, QDate(2024, 3, 1), c.end),
                       getSeniority(QString::fromUtf8(c.start), 5, QDate(2024, 3, 1), c.end)};
    // Comparing the five results as one vector makes a failure print them together, along with the
    // start text that produced them.
    EXPECT_EQ(std::vector<int>(std::begin(got), std::end(got)), (std::vector<int>{c.m1, c.m2, c.m3, c.m4, c.m5}))
        << c.start;
  }
  // A number past the five measures gives 0 even when the start date is valid.
  EXPECT_EQ(getSeniority(QStringLiteral("1995-07-20"), 6, QDate(2024, 3, 1), QDate(2024, 3, 31)), 0);
}

// The helpers depend on each other in this order: itemsOf() stores the items and creates the data
// table, employees() builds the grid columns from them and fills the rows, and lines() stores
// formulas and runs them over those rows. A test may add personnel or attendance rows in between,
// but before lines(), which reads them.
class Sheet : public GzSetTest {
 protected:
  void SetUp() override {
    GzSetTest::SetUp();
    // The base SetUp may skip or fail without leaving this function, so the check keeps the rest
    // from running on a half-prepared test.
    if (IsSkipped() || HasFatalFailure()) return;
    // Seniority in formulas is measured against these two dates: with a start of 1995-07-20, [工龄1]
    // gives 29.
    sheet.salaryMonth = QDate(2024, 3, 1);
    sheet.periodEnd = QDate(2024, 3, 31);
  }
  void TearDown() override { setGzConnection(nullptr); }
  // An item has three positions that must not be confused: frow is the number formulas use, as in
  // [5]; fNum is the N of its ColN in the data table; its place in the list is its grid column. In
  // the tests below fjs = 1 locks the column, flj = 1 asks for a total and fgq = 1 hides it.
  struct It {
    int frow;
    const char* name;
    int fNum;
    const char* type = "数字栏";
    int fjs = 0, flj = 0, fgq = 0;
  };
  void itemsOf(std::initializer_list<It> list) {
    for (const It& i : list)
      conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fcd, fxs, fjs, flj, fgq, fNum) "
                                    "VALUES (1, ?, ?, ?, 10, 2, ?, ?, ?, ?)"),
                     {i.frow, QString::fromUtf8(i.name), QString::fromUtf8(i.type), i.fjs, i.flj, i.fgq, i.fNum});
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (1, '月薪')"));
    // This has to follow the inserts above: the call gets only the table name and the salary code,
    // so the ColN columns can come only from the stored items.
    createGzbTable(conn(), QStringLiteral("GZB1"), QStringLiteral("1"));
  }
  // Employees 001 … n in the grid, values of column 1 and 2 as given.
  void employees(int n) {
    // The columns must exist before values are written into them. Both grids then get the same row
    // count, because an employee in Grid2 and the values in Grid1 belong together by row number
    // alone. Row 3 holds 003, 员工3, 3 and 30.
    sheet.loadGzbColumns(conn(), QStringLiteral("1"));
    sheet.Grid1->setMaxRows(n);
    sheet.Grid2->setMaxRows(n);
    for (int r = 1; r <= n; ++r) {
      sheet.Grid2->SetText(1, r, QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0')));
      sheet.Grid2->SetText(2, r, QStringLiteral("员工%1").arg(r));
      sheet.Grid1->SetValue(1, r, double(r));
      sheet.Grid1->SetValue(2, r, double(10 * r));
    }
  }
  // The text goes through the database because loadFormulas() reads it from tgzb; only then can
  // applyFormulaLines() turn the loaded lines into column formulas.
  void lines(const char* text) {
    conn().execute(QStringLiteral("UPDATE tgzb SET fformual = ? WHERE fcode = 1"), {QString::fromUtf8(text)});
    sheet.loadFormulas(conn());
    sheet.applyFormulaLines(conn());
  }
  SalarySheet sheet;
};

// Grid columns follow the items' order while the data come from the ColN each item names, so
// neither the order of the table's columns nor N may decide the place: Col7 lands in grid column
// 1, Col3 in 2, Col9 in 3 and Col0 in 4.
TEST_P(Sheet, ColumnsComeFromEachItemsOwnColumn) {
  itemsOf({{1, "基本", 7}, {2, "备注", 3, "文字栏", 1}, {3, "计件", 9, "计件栏"}, {4, "隐藏", 0, "数字栏", 0, 1, 1}});
  // A data table out of step with the items: its columns stand in another order.
  conn().execute(QStringLiteral("DROP TABLE GZB1"));
  conn().execute(QStringLiteral("CREATE TABLE GZB1 (fBmCode VARCHAR(10), fBmName VARCHAR(40), fNy VARCHAR(6), fcode "
                                "VARCHAR(10), Fname VARCHAR(10), fygxz VARCHAR(40), Col0 NUMERIC(19,4), Col9 "
                                "NUMERIC(19,4), Col3 VARCHAR(10), Col7 NUMERIC(19,4))"));
  // Two identical rows for one employee and month must show as a single grid row, which the row
  // count below checks.
  for (int k = 0; k < 2; ++k)
    conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, Col0, Col9, Col3, Col7) "
                                  "VALUES ('202403', '001', '张三', 9, 3, 'x', 1234.56)"));
  conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, Col7) VALUES ('202402', '001', '张三', 1)"));
  // The code is given with a leading zero and still has to find the items of salary table 1.
  sheet.loadGzbColumns(conn(), QStringLiteral("01"));
  ASSERT_TRUE(sheet.loadGzbRows(conn(), {QStringLiteral("202403"), {}, {}, {}}));
  ASSERT_EQ(sheet.Grid1->MaxRows(), 1);
  EXPECT_EQ(sheet.Grid1->number(1, 1), 1234.56);
  EXPECT_EQ(sheet.Grid1->GetText(2, 1), QStringLiteral("x"));
  EXPECT_EQ(sheet.Grid1->number(3, 1), 3);
  EXPECT_EQ(sheet.Grid1->number(4, 1), 9);
  EXPECT_TRUE(sheet.Grid1->ColHidden(4));
  // The totals grid hides the same column, so that each sum stays under the column it belongs to.
  EXPECT_TRUE(sheet.Grid3->ColHidden(4));
  EXPECT_FALSE(sheet.Grid1->Lock(1, 1));
  // 备注 is locked by its fjs flag; 计件 has fjs = 0 and is locked by its type 计件栏.
  EXPECT_TRUE(sheet.Grid1->Lock(2, 1));
  EXPECT_TRUE(sheet.Grid1->Lock(3, 1));
  EXPECT_EQ(sheet.Grid2->GetText(2, 1), QStringLiteral("张三"));

  QString name = QStringLiteral("不变");
  // The number passed here is neither an item number nor an fNum: 4 finds nothing although an item
  // has frow 4, and 7 finds 计件, whose frow is 3 and fNum 9. A miss returns -1 and leaves the name
  // alone, a hit writes the item's name into it, and 0 searches by the name passed in.
  EXPECT_EQ(sheet.FindGzRail(conn(), 4, name), -1);
  EXPECT_EQ(name, QStringLiteral("不变"));
  EXPECT_EQ(sheet.FindGzRail(conn(), 7, name), 3);
  EXPECT_EQ(name, QStringLiteral("计件"));
  name = QStringLiteral("备注");
  EXPECT_EQ(sheet.FindGzRail(conn(), 0, name), 2);

  QString text = QStringLiteral("[基本]*2+[计件]");
  // The letter comes from the item's grid column and the number from the row passed in, so 计件 in
  // column 3 becomes C5.
  EXPECT_TRUE(sheet.itemRefsToCells(text, 5));
  EXPECT_EQ(text, QStringLiteral("A5*2+C5"));
  // A misspelt item and a missing closing bracket both fail. The text must come back whole, not
  // half converted.
  for (const char* bad : {"[基木]*2", "[基本*2"}) {
    text = QString::fromUtf8(bad);
    EXPECT_FALSE(sheet.itemRefsToCells(text, 5)) << bad;
    EXPECT_EQ(text, QString::fromUtf8(bad));
  }
}

// Items 5 and 6 stand in grid columns 3 and 4, so a formula that took its numbers for columns
// would write to the wrong place.
TEST_P(Sheet, FormulaLinesNameItemsBySequenceNumber) {
  itemsOf({{1, "一", 0}, {2, "二", 1}, {5, "五", 2}, {6, "六", 3}});
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fSpday, fzt) VALUES ('005', '员工5', '1995-07-20', 1)"));
  conn().execute(QStringLiteral("CREATE TABLE tKq_Data_Gz1 (fCode VARCHAR(10), KQ01 NUMERIC(19,4))"));
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Gz1 (fCode, KQ01) VALUES ('005', 21.5), ('004', NULL)"));
  employees(6);
  // Blanking the code in column 1 is what ends the employee rows. The 77 put into row 6 would be
  // overwritten if the formulas ran on past that end.
  sheet.Grid2->SetText(1, 6, QString());  // the employee rows end at row 5
  sheet.Grid1->SetValue(3, 6, 77.0);
  lines("[5]=[1]+[ 2]\r\n\r\n[6]=[1]+[2]*[工龄1]+[KQ01]\r\n");
  // The empty line in the middle counts as a line and the one after the last line break does not,
  // which gives 3. The space inside [ 2] is ignored.
  EXPECT_EQ(sheet.formulaLines.size(), 3);
  EXPECT_EQ(sheet.Grid1->number(3, 5), 5 + 50);
  EXPECT_EQ(sheet.Grid1->number(3, 1), 1 + 10);
  // Row 5 has 5 and 50 in its inputs: 5 + 50 * 29 + 21.5 = 1476.5, so the words are put in as
  // values and multiplication still goes first.
  EXPECT_EQ(sheet.Grid1->number(4, 5), 5 + 50 * 29 + 21.5);
  // No start date and no attendance row (or a Null one) count 0.
  EXPECT_EQ(sheet.Grid1->number(4, 4), 4);
  EXPECT_EQ(sheet.Grid1->number(4, 1), 1);
  // The row below the employees keeps what it holds.
  EXPECT_EQ(sheet.Grid1->number(3, 6), 77);
  EXPECT_TRUE(sheet.unknownWords.isEmpty());

  // Totals follow typed changes of inputs of computed columns at once.
  const double before = sheet.Grid3->number(3, 1);
  sheet.Grid1->SetValue(1, 2, 100.0);
  // SetValue() stands for a write by code. The emitted Change stands for the user's typing, the
  // signal on which totals are brought up to date.
  emit sheet.Grid1->Change(1, 2);
  EXPECT_EQ(sheet.Grid3->number(3, 1), before);  // no total asked for this column
}

// Takes the place of the notice control. The code under test creates the instance through the
// registry and the test never holds it, so what it receives is kept in static members, which
// outlive it and have to be reset before use.
class NoticeRecorder : public com::Control {
 public:
  // Accepts whatever property is set, and appends rather than replaces the text, so that a second
  // notice could not hide the first.
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name == QLatin1String("textCHG")) text += value.toString();
    return true;
  }
  vb::Variant call(const QString& method, const std::vector<vb::Variant>&) override {
    if (method == QLatin1String("show")) ++shows;
    return {};
  }
  static inline QString text;
  static inline int shows = 0;
};

TEST_P(Sheet, UnknownWordsAndPersonnelValues) {
  com::ScopedFactory notice(QStringLiteral("zk_Inform.zkInform"), [] { return std::make_unique<NoticeRecorder>(); });
  NoticeRecorder::shows = 0;  // counted afresh for each engine
  NoticeRecorder::text.clear();
  itemsOf({{1, "一", 0}, {2, "二", 1}, {3, "三", 2}, {9, "职务", 3, "文字栏"}});
  conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, OrderID, FieldID, FieldName, FieldName_0) "
                                "VALUES ('tRsBasic', 1, 1, 'fRz', '职务'), ('tRsBasic', 2, 2, 'fGzName', '级别')"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fRz, fzt) VALUES ('001', 'a', '经理', 1), "
                                "('002', 'b', '出纳', 1)"));
  employees(2);
  // Four lines, of which two are bad: 未知 is no known word and item 7 does not exist. The line for
  // item 2 comes last to prove that the calculation goes on after them; row 2 then gives 2 * 2 = 4
  // in place of its 20.
  lines("[3]=[1]+[未知]\r\n[9]=[职务]\r\n[7]=[1]\r\n[2]=[1]*2");
  EXPECT_TRUE(sheet.Grid1->isError(3, 1));
  EXPECT_TRUE(sheet.Grid1->isError(3, 2));
  EXPECT_EQ(sheet.unknownWords, (QStringList{"未知", "[7]"}));
  // Both unknown words are gathered first and reported in one notice, not one per word or per row.
  EXPECT_EQ(NoticeRecorder::shows, 1);
  EXPECT_TRUE(NoticeRecorder::text.contains(QStringLiteral("未知")));
  releaseEmptyForm();
  EXPECT_EQ(sheet.Grid1->GetText(4, 1), QStringLiteral("经理"));
  EXPECT_EQ(sheet.Grid1->GetText(4, 2), QStringLiteral("出纳"));
  EXPECT_EQ(sheet.Grid1->number(2, 2), 4);
}

// A caption two personnel columns share stands for the first of them as the formula
// window lists them (by place), whatever order the catalogue's rows were stored in.
TEST_P(Sheet, ASharedPersonnelCaptionTakesTheFirstListedColumn) {
  itemsOf({{1, "一", 0}, {9, "职务", 1, "文字栏"}});
  // The row for fGzName is stored first on purpose: a lookup that took the first stored match
  // would put A级 into the cell.
  conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, OrderID, FieldID, FieldName, FieldName_0) "
                                "VALUES ('tRsBasic', 2, 2, 'fGzName', '职务'), ('tRsBasic', 1, 1, 'fRz', '职务')"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fRz, fGzName, fzt) VALUES ('001', 'a', '经理', 'A级', 1)"));
  employees(1);
  lines("[9]=[职务]");
  releaseEmptyForm();
  EXPECT_EQ(sheet.Grid1->GetText(2, 1), QStringLiteral("经理"));
}

// Ten times 0.1 added as doubles gives 0.9999999999999999; only a sum in Currency gives exactly
// 1.0.
TEST_P(Sheet, TotalsAreLiveCurrencySums) {
  // Six items are needed so that the computed one becomes column F, the letter that also occurs in
  // IF.
  itemsOf({{1, "一", 0, "数字栏", 0, 1}, {2, "二", 1}, {3, "三", 2}, {4, "四", 3}, {5, "五", 4},
           {6, "六", 5, "数字栏", 1, 1}});
  employees(10);
  for (int r = 1; r <= 10; ++r) sheet.Grid1->SetValue(1, r, 0.1);
  // Column F: its formula holds "IF", which names no column F.
  lines("[6]=IF(And([1]>0,[2]>0),[1]+[2],0)");
  sheet.setFooterTotals();
  EXPECT_EQ(sheet.Grid3->number(1, 1), 1.0);
  // Each row gives 0.1 + 10 * r, and the ten rows together 1 + 550 = 551.
  EXPECT_EQ(sheet.Grid3->number(6, 1), 1.0 + 550);
  sheet.Grid1->SetValue(2, 3, 0.0);
  emit sheet.Grid1->Change(2, 3);
  // With input 二 of row 3 at 0 the condition fails and the whole row gives 0, so the total loses
  // both parts, 30 and 0.1.
  EXPECT_EQ(sheet.Grid3->number(6, 1), 1.0 + 550 - 30 - 0.1);
  EXPECT_EQ(sheet.cellOut(1, 1).toString(), QStringLiteral("0.1"));
  EXPECT_EQ(sheet.cellOut(1, 1).type(), vb::VarType::Currency);
}

// Row 3 still has its code; the empty name alone ends the print rows. Two employees and the total
// line make 3 rows.
TEST_P(Sheet, PrintGridEndsAtTheFirstRowWithoutAName) {
  itemsOf({{1, "一", 0, "数字栏", 0, 1}});
  employees(3);
  sheet.Grid2->SetText(2, 3, QString());
  // The totals must be set before the print grid is built, since its last line takes its text from
  // Grid3. Item columns stand two further right there, after code and name.
  sheet.setFooterTotals();
  sheet.buildPrintGrid();
  ASSERT_EQ(sheet.Grid4->MaxRows(), 3);
  EXPECT_EQ(sheet.Grid4->GetText(2, 2), QStringLiteral("员工2"));
  EXPECT_EQ(sheet.Grid4->GetText(1, 3), QStringLiteral("合  计"));
  EXPECT_EQ(sheet.Grid4->GetText(3, 3), sheet.Grid3->GetText(1, 1));
  EXPECT_EQ(sheet.Grid4->GetText(0, 0), QStringLiteral("No"));
}

// A save replaces what the month holds for the employees in the grid: the two March rows of 001
// become one. The department comes from the personnel record where there is one, and 002, who has
// none, keeps the stored 77. The February row must stay as it is.
TEST_P(Sheet, MonthIsStoredOneRowPerEmployeeByItemColumn) {
  itemsOf({{1, "一", 4}, {2, "备注", 2, "文字栏"}});
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fygxz, fzt) "
                                "VALUES ('001', 'a', '01', '一部', '正式', 1)"));
  for (const char* v : {"1", "2"})
    conn().execute(QStringLiteral("INSERT INTO GZB1 (fBmCode, fNy, fcode, Col4) VALUES ('99', '202403', '001', ?)"),
                   {QString::fromLatin1(v)});
  conn().execute(QStringLiteral("INSERT INTO GZB1 (fBmCode, fNy, fcode, Col4) VALUES ('77', '202403', '002', 5)"));
  conn().execute(QStringLiteral("INSERT INTO GZB1 (fBmCode, fNy, fcode, Col4) VALUES ('77', '202402', '001', 8)"));
  employees(2);
  sheet.Grid1->SetValue(1, 1, 1234.56);
  // The quote would break a statement built by joining text, so this also checks that values are
  // bound.
  sheet.Grid1->SetText(2, 2, QStringLiteral("O'Brien"));
  sheet.saveMonth(conn());
  db::Recordset rs = conn().open(QStringLiteral("SELECT fcode, fBmCode, fBmName, Col4, Col2, Fname FROM GZB1 "
                                                "WHERE fNy = '202403' ORDER BY fcode"));
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs[1].toString(), QStringLiteral("01"));
  EXPECT_EQ(rs[2].toString(), QStringLiteral("一部"));
  EXPECT_EQ(rs[3].toString(), QStringLiteral("1234.56"));
  rs.MoveNext();
  EXPECT_EQ(rs[1].toString(), QStringLiteral("77"));
  EXPECT_EQ(rs[3].toString(), QStringLiteral("2"));
  EXPECT_EQ(rs[4].toString(), QStringLiteral("O'Brien"));
  EXPECT_EQ(rs[5].toString(), QStringLiteral("员工2"));
  EXPECT_EQ(conn().open(QStringLiteral("SELECT Col4 FROM GZB1 WHERE fNy = '202402'"))[0].toString(), QStringLiteral("8"));
}

ZK_ON_BOTH_ENGINES(Sheet);

}  // namespace
}  // namespace zk_Gz_Ocx::test
