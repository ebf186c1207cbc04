// The salary calculation run on both engines: grade amounts into empty cells, piece and
// time pay of the period, range-valued items, last month's change carried into net pay and
// the rounding unit kept in the cells' formulas, the run's notice and a failing statement.
#include "GzSetTest.h"

#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "vb/Conv.h"
#include "zk_Brief/tables.h"
#include "vb/Currency.h"
#include "zk_Gz_Ocx/frmGz_PayBank.h"
#include "zk_Gz_Ocx/mdlGzCalc.h"
#include "zk_Gz_Ocx/mdlGzGrid.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

namespace zk_Gz_Ocx::test {
namespace {

vb::Currency cur(const char* text) {
  vb::Currency c;
  EXPECT_TRUE(vb::Currency::parse(QString::fromLatin1(text), c)) << text;
  return c;
}

TEST(SmallChange, ExactBelowEachUnit) {
  const struct {
    const char* v;
    int fcl;
    const char* change;
  } cases[] = {
      {"1234.56", 0, "0"},     {"1234.56", 1, "0.06"}, {"1234.56", 2, "0.56"}, {"1234.56", 3, "4.56"},
      {"1234.56", 4, "34.56"}, {"-12.35", 2, "0.65"},  {"-100", 4, "0"},       {"1234.5678", 0, "0.0078"},
      {"1234.56", 5, "1234.56"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(smallChange(cur(c.v), c.fcl), cur(c.change)) << c.v << " fcl " << c.fcl;
}

class Calc : public GzSetTest {
 protected:
  void SetUp() override {
    GzSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    sheet.salaryMonth = QDate(2024, 1, 1);
    sheet.periodEnd = QDate(2024, 1, 31);
    sheet.message = [this](const QString& m) { messages << m; };
  }
  void TearDown() override { setGzConnection(nullptr); }
  struct It {
    int frow;
    const char* name;
    const char* type = "数字栏";
    int flj = 0;
  };
  // Items by sequence 1…n (fNum = sequence), the table with its unit and lines.
  void table(std::initializer_list<It> list, int fcl, const char* formulas) {
    int k = 0;
    for (const It& i : list)
      conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fcd, fxs, fjs, flj, fgq, fNum) "
                                    "VALUES (1, ?, ?, ?, 10, 2, 0, ?, 0, ?)"),
                     {i.frow, QString::fromUtf8(i.name), QString::fromUtf8(i.type), i.flj, ++k});
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName, fcl, fformual) VALUES (1, '月薪', ?, ?)"),
                   {fcl, QString::fromUtf8(formulas)});
    createGzbTable(conn(), QStringLiteral("GZB1"), QStringLiteral("1"));
  }
  // Employees 001 … n; column 1 of each row as given (nullopt: empty).
  void employees(std::initializer_list<std::optional<double>> firstColumn) {
    sheet.loadGzbColumns(conn(), QStringLiteral("1"));
    sheet.loadFormulas(conn());
    const int n = int(firstColumn.size());
    sheet.Grid1->setMaxRows(n + 1);
    sheet.Grid2->setMaxRows(n + 1);
    int r = 0;
    for (const auto& v : firstColumn) {
      ++r;
      sheet.Grid2->SetText(1, r, QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0')));
      sheet.Grid2->SetText(2, r, QStringLiteral("员工%1").arg(r));
      if (v) sheet.Grid1->SetValue(1, r, *v);
    }
  }
  CalcOutcome run() {
    bool calculating = false;
    const bool hidden1 = sheet.Grid1->isHidden(), hidden2 = sheet.Grid2->isHidden();
    CalcOutcome out = calcSalary(conn(), sheet, QDate(2024, 1, 1), &calculating);
    EXPECT_FALSE(calculating);
    EXPECT_EQ(sheet.Grid1->isHidden(), hidden1);
    EXPECT_EQ(sheet.Grid2->isHidden(), hidden2);
    return out;
  }
  double at(int col, int row) { return sheet.Grid1->number(col, row); }
  // A column as the sheet shows it, its total, what the stored month holds of it ("" for
  // Null) and the bank list's total of the month.
  QStringList shown(int col) {
    QStringList out;
    for (int r = 1; r <= sheet.employeeRows(); ++r) out << sheet.Grid1->GetText(col, r);
    return out;
  }
  QString total(int col) { return sheet.Grid3->GetText(col, 1); }
  QStringList stored(int col) {
    QStringList out;
    db::Recordset rs =
        conn().open(QStringLiteral("SELECT Col%1 FROM GZB1 WHERE fNy = '202401' ORDER BY fcode").arg(col));
    for (; !rs.EOF_(); rs.MoveNext())
      out << (rs[0].isNull() ? QString() : vb::Currency::fromDouble(vb::Val(rs[0].toString())).toString(2));
    return out;
  }
  QString bank() {
    BankConditions c;
    c.byDate = true;
    c.monthFrom = c.monthTo = QStringLiteral("202401");
    std::vector<BankRow> rows;
    EXPECT_EQ(queryBankList(conn(), QStringLiteral("1"), c, rows), BankResult::Listed);
    return bankTotal(rows).toString(2);
  }
  SalarySheet sheet;
  QStringList messages;
};

TEST_P(Calc, CarryAndRoundingStayInTheFormulas) {
  table({{1, "应发"}, {2, "实发", "实发栏", 1}, {3, "存零", "存零栏", 1}}, 2, "[2]=[1]\r\n[3]=[2]");
  conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, Col3) VALUES ('202312', '001', 'a', 0.56), "
                                "('202312', '002', 'b', NULL), ('202401', '003', 'c', 0.9)"));
  employees({1234.56, 1234.56, -12.35});
  CalcOutcome out = run();
  ASSERT_TRUE(out.ok) << out.error.toStdString();
  EXPECT_TRUE(out.notice.isEmpty()) << out.notice.join(u'|').toStdString();
  // December's change reaches January's net pay; a Null change and no row add nothing.
  EXPECT_EQ(vb::Currency::fromDouble(at(2, 1)), cur("1235.12"));
  EXPECT_EQ(vb::Currency::fromDouble(at(3, 1)), cur("0.12"));
  EXPECT_EQ(vb::Currency::fromDouble(at(2, 2)), cur("1234.56"));
  EXPECT_EQ(vb::Currency::fromDouble(at(3, 2)), cur("0.56"));
  EXPECT_EQ(vb::Currency::fromDouble(at(3, 3)), cur("0.65"));
  EXPECT_EQ(vb::Currency::fromDouble(sheet.Grid3->number(3, 1)), cur("1.33"));

  // A second run adds the carry once; an edited input keeps net pay, change and totals
  // equal to a fresh run.
  run();
  EXPECT_EQ(vb::Currency::fromDouble(at(2, 1)), cur("1235.12"));
  sheet.Grid1->SetValue(1, 1, 2000.99);
  emit sheet.Grid1->Change(1, 1);
  EXPECT_EQ(vb::Currency::fromDouble(at(2, 1)), cur("2001.55"));
  EXPECT_EQ(vb::Currency::fromDouble(at(3, 1)), cur("0.55"));
  EXPECT_EQ(vb::Currency::fromDouble(sheet.Grid3->number(3, 1)), cur("1.76"));
  run();
  EXPECT_EQ(vb::Currency::fromDouble(at(2, 1)), cur("2001.55"));
  EXPECT_EQ(vb::Currency::fromDouble(sheet.Grid3->number(3, 1)), cur("1.76"));
  // Stored, the month holds the computed values.
  sheet.saveMonth(conn());
  db::Recordset rs = conn().open(QStringLiteral("SELECT Col2, Col3 FROM GZB1 WHERE fNy = '202401' AND fcode = '001'"));
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(vb::Val(rs[0].toString()), 2001.55);
  EXPECT_EQ(vb::Val(rs[1].toString()), 0.55);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_P(Calc, UnitsAndTablesWithoutCarry) {
  const struct {
    int fcl;
    const char* change;  // of 1234.56 with no carry, or with 0.56 carried for 角 and above
    const char* net;
  } cases[] = {{0, "0", "1234.56"}, {3, "5.12", "1235.12"}, {4, "35.12", "1235.12"}};
  for (const auto& c : cases) {
    conn().execute(QStringLiteral("DELETE FROM tgzjg"));
    conn().execute(QStringLiteral("DELETE FROM tgzb"));
    conn().execute(QStringLiteral("DROP TABLE IF EXISTS GZB1"));
    table({{1, "应发"}, {2, "实发", "实发栏"}, {3, "存零", "存零栏"}}, c.fcl, "[2]=[1]\r\n[3]=[2]");
    conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, Col3) VALUES ('202312', '001', 'a', 0.56)"));
    employees({1234.56});
    ASSERT_TRUE(run().ok);
    EXPECT_EQ(vb::Currency::fromDouble(at(2, 1)), cur(c.net)) << c.fcl;
    EXPECT_EQ(vb::Currency::fromDouble(at(3, 1)), cur(c.change)) << c.fcl;
  }
  // A net-pay item no line computes has no base for the carry: none, and the notice says so;
  // a change item without a formula is rounded from its value, an empty one stays empty.
  conn().execute(QStringLiteral("UPDATE tgzb SET fcl = 2, fformual = NULL"));
  employees({1234.56, std::nullopt});
  sheet.Grid1->SetValue(2, 1, 500.0);
  sheet.Grid1->SetValue(3, 1, 1234.56);
  const CalcOutcome out = run();
  EXPECT_EQ(at(2, 1), 500);
  EXPECT_EQ(vb::Currency::fromDouble(at(3, 1)), cur("0.56"));
  EXPECT_TRUE(sheet.Grid1->GetText(3, 2).isEmpty());
  ASSERT_EQ(out.notice.size(), 1);
  EXPECT_TRUE(out.notice[0].contains(QStringLiteral("实发")));

  // A data table out of step with the items, without the change column: no carry, no failure.
  conn().execute(QStringLiteral("UPDATE tgzb SET fformual = ?"), {QStringLiteral("[2]=[1]\r\n[3]=[2]")});
  conn().execute(QStringLiteral("DROP TABLE GZB1"));
  conn().execute(QStringLiteral("CREATE TABLE GZB1 (fNy VARCHAR(6), fcode VARCHAR(10), Fname VARCHAR(10), Col1 NUMERIC(19,4))"));
  conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, Col1) VALUES ('202312', '001', 'a', 5)"));
  employees({1234.56});
  ASSERT_TRUE(run().ok);
  EXPECT_EQ(vb::Currency::fromDouble(at(2, 1)), cur("1234.56"));
  EXPECT_EQ(vb::Currency::fromDouble(at(3, 1)), cur("0.56"));
}

TEST_P(Calc, RangeItemsBySourceValue) {
  table({{1, "A"}, {2, "档"}, {3, "隔"}, {4, "龄"}}, 0, "");
  conn().execute(QStringLiteral("INSERT INTO tgzgsb (fGzCode, frail, fproject) VALUES (1, '档', 'A'), (1, '隔', 'A'), "
                                "(1, '龄', '[工龄1]'), (1, '无', 'A')"));
  conn().execute(QStringLiteral("INSERT INTO tgzgs (fGzCode, fName, fbottom, ftop, fformula) VALUES "
                                "(1, '档', 1000.01, 3000, '[A]*0.1'), (1, '档', 0, 1000, '50'), "
                                "(1, '隔', 0, 1000, '1'), (1, '隔', 1001, 2000, '2'), "
                                "(1, '龄', 0, 10, '100'), (1, '龄', 11, 99, '[工龄1]')"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fSpday, fzt) VALUES ('001', 'a', '2000-05-01', 1)"));
  employees({1000, 2500, 3500, 1000.5});
  sheet.Grid1->SetValue(4, 1, 7.0);  // a conversion that fails keeps the cell
  ASSERT_TRUE(run().ok);
  EXPECT_EQ(at(2, 1), 50);
  EXPECT_TRUE(sheet.Grid1->Formula(2, 1).isEmpty());
  EXPECT_EQ(at(2, 2), 250);
  EXPECT_EQ(sheet.Grid1->Formula(2, 2), QStringLiteral("A2*0.1"));
  EXPECT_EQ(at(2, 3), 0);
  EXPECT_EQ(at(3, 4), 0);  // between two lines
  EXPECT_EQ(at(3, 1), 1);
  EXPECT_EQ(at(4, 1), 7);    // 24 years: the line names no item
  EXPECT_EQ(at(4, 2), 100);  // no personnel record: 0 years
  // The formula follows its source.
  sheet.Grid1->SetValue(1, 2, 3000.0);
  EXPECT_EQ(at(2, 2), 300);
}

TEST_P(Calc, GradesPieceAndTimePay) {
  table({{1, "底薪", "底薪栏"}, {2, "计件", "计件栏"}, {3, "计时", "计时栏"}, {4, "合计"}}, 0,
        "[4]=[1]+[2]+[3]\r\n[2]=[1]*100");
  conn().execute(QStringLiteral("INSERT INTO tGzGrade (fGzCode, frail, flevel, fje) VALUES (1, '底薪', '一级', 2500)"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fGzName, fzt) VALUES ('001', 'a', '一级', 1), "
                                "('002', 'b', '一级', 1), ('003', 'c', '一级', 1), ('004', 'd', '二级', 1)"));
  conn().execute(QStringLiteral("INSERT INTO tGzTut (fDate, fcode, fprocode, foutput, fje) VALUES "
                                "('2024-01-01', '001', 'P1', 1, 10.25), ('2024-01-31', '001', 'P2', 1, 20.5), "
                                "('2023-12-31', '002', 'P1', 1, 99), ('2024-02-01', '002', 'P1', 1, 99)"));
  conn().execute(QStringLiteral("INSERT INTO tGzTimeWork (fDate, fCode, fProCode, fOutput, fje) VALUES "
                                "('2024-01-15', '002', 'P1', 8, 80)"));
  employees({3000, std::nullopt, 0, std::nullopt});
  ASSERT_TRUE(run().ok);
  EXPECT_EQ(at(1, 1), 3000);
  EXPECT_EQ(at(1, 2), 2500);
  EXPECT_EQ(at(1, 3), 2500);
  EXPECT_TRUE(sheet.Grid1->GetText(1, 4).isEmpty());  // a grade without an amount
  // The piece sums replace the line's formula; both ends of the period count.
  EXPECT_EQ(vb::Currency::fromDouble(at(2, 1)), cur("30.75"));
  EXPECT_EQ(at(2, 2), 0);
  EXPECT_FALSE(sheet.Grid1->GetText(2, 2).isEmpty());
  EXPECT_EQ(at(3, 2), 80);
  EXPECT_EQ(vb::Currency::fromDouble(at(4, 1)), cur("3030.75"));
  EXPECT_EQ(at(4, 2), 2580);
  // The row below the employees is left alone.
  EXPECT_TRUE(sheet.Grid1->GetText(1, 5).isEmpty());
}

TEST_P(Calc, NoticeAndFailure) {
  table({{1, "A"}, {2, "B"}}, 0, "[2]=[1]*[未知词]");
  employees({2e9});
  CalcOutcome out = run();
  ASSERT_TRUE(out.ok) << out.error.toStdString();
  EXPECT_EQ(at(1, 1), 2e9);  // kept, and listed
  EXPECT_TRUE(out.notice.contains(QStringLiteral("未知词")));
  EXPECT_TRUE(out.notice.filter(QStringLiteral("001 A")).size() == 1) << out.notice.join(u'|').toStdString();

  // A statement that fails: one message, the window's state restored.
  conn().execute(QStringLiteral("DROP TABLE tgzgsb"));
  out = run();
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(messages.size(), 1);
}

// The lines of a column apply in order: the last one decides, also when it names something
// unknown. Its column then shows the error value, is stored empty, counts nothing in the
// total. The notice names the word and the line either way: a replaced line's misspelt word
// would otherwise go unseen behind a right column.
TEST_P(Calc, TheLastLineOfAColumnDecides) {
  const struct {
    const char* lines;
    QStringList b;
    const char* total;
    QStringList stored;
    const char* heading;
  } cases[] = {
      {"[2]=[1]*2\r\n[2]=[1]+[未知]", {"#ERR", "#ERR"}, "0.00", {"", ""},
       "工资公式中以下名称无法识别, 所在公式的栏目显示为 #ERR:"},
      {"[2]=[1]+[未知]\r\n[2]=[1]*2", {"20.00", "40.00"}, "60.00", {"20.00", "40.00"},
       "工资公式中以下名称无法识别, 所在公式已由同一栏目后面的公式取代:"},
  };
  for (const auto& c : cases) {
    conn().execute(QStringLiteral("DELETE FROM tgzjg"));
    conn().execute(QStringLiteral("DELETE FROM tgzb"));
    conn().execute(QStringLiteral("DROP TABLE IF EXISTS GZB1"));
    table({{1, "A"}, {2, "B", "数字栏", 1}, {3, "C"}}, 0, c.lines);
    employees({10, 20});
    const CalcOutcome out = run();
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(shown(2), c.b) << c.lines;
    EXPECT_EQ(total(2), QString::fromLatin1(c.total)) << c.lines;
    EXPECT_EQ(out.notice, (QStringList{QString::fromUtf8(c.heading), "未知", "所在公式:", "[2]=[1]+[未知]"}))
        << out.notice.join(u'|').toStdString();
    sheet.saveMonth(conn());
    EXPECT_EQ(stored(2), c.stored) << c.lines;
  }
}

// A range-valued change item: each row keeps its own range value (a number or an
// expression over its own row), then the change rule holds on every row; net pay, totals,
// the stored month and the bank list follow. Without a line of its own and with one, and the
// same on a second run.
TEST_P(Calc, ARangeValuedChangeItemKeepsEachRowsValueAndItsChange) {
  for (const char* lines : {"[3]=[1]-[2]", "[2]=[1]*0.001\r\n[3]=[1]-[2]"}) {
    conn().execute(QStringLiteral("DELETE FROM tgzjg"));
    conn().execute(QStringLiteral("DELETE FROM tgzb"));
    conn().execute(QStringLiteral("DELETE FROM tgzgsb"));
    conn().execute(QStringLiteral("DELETE FROM tgzgs"));
    conn().execute(QStringLiteral("DROP TABLE IF EXISTS GZB1"));
    table({{1, "应发", "数字栏", 1}, {2, "存零", "存零栏", 1}, {3, "实发", "实发栏", 1}}, 2, lines);
    conn().execute(QStringLiteral("INSERT INTO tgzgsb (fGzCode, frail, fproject) VALUES (1, '存零', '应发')"));
    conn().execute(QStringLiteral("INSERT INTO tgzgs (fGzCode, fName, fbottom, ftop, fformula) VALUES "
                                  "(1, '存零', 0, 1000, '[应发]*0.01'), (1, '存零', 1000.01, 99999, '12.34')"));
    employees({500, 1234.56, 820});
    for (int pass = 1; pass <= 2; ++pass) {
      ASSERT_TRUE(run().ok);
      EXPECT_EQ(shown(2), (QStringList{"0.00", "0.34", "0.20"})) << lines << " run " << pass;
      EXPECT_EQ(shown(3), (QStringList{"500.00", "1234.22", "819.80"})) << lines << " run " << pass;
      EXPECT_EQ(total(2), QStringLiteral("0.54")) << lines;
      EXPECT_EQ(total(3), QStringLiteral("2554.02")) << lines;
    }
    sheet.saveMonth(conn());
    EXPECT_EQ(stored(2), (QStringList{"0.00", "0.34", "0.20"})) << lines;
    EXPECT_EQ(stored(3), (QStringList{"500.00", "1234.22", "819.80"})) << lines;
    EXPECT_EQ(bank(), QStringLiteral("2554.02")) << lines;
  }
}

// A range-valued net-pay item with a line gets last month's change on each row, once
// however often the run is repeated; a row outside every range gets the change alone.
TEST_P(Calc, ARangeValuedNetPayItemGetsLastMonthsChange) {
  table({{1, "应发", "数字栏", 1}, {2, "存零", "存零栏", 1}, {3, "实发", "实发栏", 1}}, 2, "[3]=[1]-[2]");
  conn().execute(QStringLiteral("INSERT INTO tgzgsb (fGzCode, frail, fproject) VALUES (1, '实发', '应发')"));
  conn().execute(QStringLiteral("INSERT INTO tgzgs (fGzCode, fName, fbottom, ftop, fformula) VALUES "
                                "(1, '实发', 0, 1000, '800')"));
  conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, Col2) VALUES ('202312', '001', 'a', 0.5), "
                                "('202312', '002', 'b', 0.25)"));
  employees({1500, 900});
  for (int pass = 1; pass <= 2; ++pass) {
    const CalcOutcome out = run();
    ASSERT_TRUE(out.ok);
    EXPECT_TRUE(out.notice.isEmpty()) << out.notice.join(u'|').toStdString();
    EXPECT_EQ(shown(3), (QStringList{"0.50", "800.25"})) << "run " << pass;
    EXPECT_EQ(total(3), QStringLiteral("800.75"));
  }
  sheet.saveMonth(conn());
  EXPECT_EQ(stored(3), (QStringList{"0.50", "800.25"}));
  EXPECT_EQ(stored(2), (QStringList{"", ""}));  // the change item holds nothing to keep
  EXPECT_EQ(bank(), QStringLiteral("800.75"));
}

// The notice of a net-pay item without a line names only that case: a line whose unknown
// word leaves the column in error has the notice of the unknown words instead.
TEST_P(Calc, TheNoLineNoticeOnlyWithoutALine) {
  const struct {
    const char* lines;
    bool noLine;
  } cases[] = {{"", true}, {"[3]=[1]-[未知]", false}, {"[3]=[1]-[2]", false}};
  for (const auto& c : cases) {
    conn().execute(QStringLiteral("DELETE FROM tgzjg"));
    conn().execute(QStringLiteral("DELETE FROM tgzb"));
    conn().execute(QStringLiteral("DROP TABLE IF EXISTS GZB1"));
    table({{1, "应发"}, {2, "存零", "存零栏"}, {3, "实发", "实发栏"}}, 2, c.lines);
    employees({100});
    const CalcOutcome out = run();
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.notice.contains(QStringLiteral("实发栏[实发]没有计算公式, 未加上月存零。")), c.noLine)
        << c.lines << ": " << out.notice.join(u'|').toStdString();
    EXPECT_EQ(out.notice.contains(QStringLiteral("未知")), QString::fromUtf8(c.lines).contains(QStringLiteral("未知")))
        << c.lines;
  }
}

// A second run on the same sheet gives what a first run gives on the stored month loaded
// afresh, whatever changed in between: a range definition removed, or a line put in its
// place; a grade amount under a line that gives 0, run again unchanged; an item in error
// whose line went; an attendance total computed again. Also once an input is typed after.
TEST_P(Calc, ASecondRunEqualsAFirstRunOnAFreshLoad) {
  const struct {
    const char* lines;
    const char* linesAfter;
    bool range;  // before; none after
    double kqAfter;
    QStringList want;  // items 1 … 4 of 001, then of 002, after the second run and the typed input
  } cases[] = {
      {"[4]=[KQ01]", "[4]=[KQ01]", true, 3, {"800.00", "2500.00", "50.00", "3.00", "2000.00", "2500.00", "50.00", "4.00"}},
      {"[4]=[KQ01]", "[4]=[KQ01]\r\n[3]=[1]*2", true, 3,
       {"800.00", "2500.00", "1600.00", "3.00", "2000.00", "2500.00", "4000.00", "4.00"}},
      {"[4]=[KQ01]\r\n[2]=[4]*0", "[4]=[KQ01]\r\n[2]=[4]*0", false, 3,
       {"800.00", "0.00", "", "3.00", "2000.00", "0.00", "", "4.00"}},
      {"[4]=[KQ01]\r\n[3]=[未知]", "[4]=[KQ01]", false, 3, {"800.00", "2500.00", "", "3.00", "2000.00", "2500.00", "", "4.00"}},
      {"[4]=[KQ01]", "[4]=[KQ01]", false, 9, {"800.00", "2500.00", "", "9.00", "2000.00", "2500.00", "", "4.00"}},
  };
  auto load = [this](SalarySheet& s) {
    s.salaryMonth = QDate(2024, 1, 1);
    s.periodEnd = QDate(2024, 1, 31);
    s.loadGzbColumns(conn(), QStringLiteral("1"));
    s.loadFormulas(conn());
    s.loadGzbRows(conn(), {QStringLiteral("202401"), {}, {}, {}});
  };
  auto runOn = [this](SalarySheet& s) {
    const CalcOutcome out = calcSalary(conn(), s, QDate(2024, 1, 1));
    EXPECT_TRUE(out.ok) << out.error.toStdString();
  };
  auto cells = [](SalarySheet& s) {
    QStringList out;
    for (int r = 1; r <= 2; ++r)
      for (int c = 1; c <= 4; ++c) out << s.Grid1->GetText(c, r);
    return out.join(u'|').toStdString();
  };
  for (const auto& c : cases) {
    for (const char* t : {"tgzjg", "tgzb", "tgzgsb", "tgzgs", "tGzGrade", "tRsBasic"})
      conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    conn().execute(QStringLiteral("DROP TABLE IF EXISTS GZB1"));
    conn().execute(QStringLiteral("DROP TABLE IF EXISTS tKq_Data_Gz1"));
    table({{1, "应发"}, {2, "底薪", "底薪栏"}, {3, "档"}, {4, "勤"}}, 0, c.lines);
    if (c.range) {
      conn().execute(QStringLiteral("INSERT INTO tgzgsb (fGzCode, frail, fproject) VALUES (1, '档', '应发')"));
      conn().execute(QStringLiteral("INSERT INTO tgzgs (fGzCode, fName, fbottom, ftop, fformula) VALUES "
                                    "(1, '档', 0, 1000, '[应发]*0.1'), (1, '档', 1000.01, 99999, '50')"));
    }
    conn().execute(QStringLiteral("INSERT INTO tGzGrade (fGzCode, frail, flevel, fje) VALUES (1, '底薪', '一级', 2500)"));
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fGzName, fzt) VALUES ('001', 'a', '一级', 1), "
                                  "('002', 'b', '一级', 1)"));
    conn().execute(QStringLiteral("CREATE TABLE tKq_Data_Gz1 (fCode VARCHAR(10), KQ01 NUMERIC(19,4))"));
    conn().execute(QStringLiteral("INSERT INTO tKq_Data_Gz1 (fCode, KQ01) VALUES ('001', 3), ('002', 4)"));
    conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, Col1) VALUES ('202401', '001', 'a', 500), "
                                  "('202401', '002', 'b', 2000)"));
    load(sheet);
    runOn(sheet);
    sheet.saveMonth(conn());

    conn().execute(QStringLiteral("UPDATE tgzb SET fformual = ?"), {QString::fromUtf8(c.linesAfter)});
    conn().execute(QStringLiteral("DELETE FROM tgzgsb"));
    conn().execute(QStringLiteral("UPDATE tKq_Data_Gz1 SET KQ01 = ? WHERE fCode = '001'"), {c.kqAfter});
    sheet.loadFormulas(conn());
    runOn(sheet);
    SalarySheet fresh;
    load(fresh);
    runOn(fresh);
    for (SalarySheet* s : {&sheet, &fresh}) s->Grid1->SetValue(1, 1, 800.0);
    const std::string want = c.want.join(u'|').toStdString();
    EXPECT_EQ(cells(sheet), want) << c.linesAfter << " range " << c.range;
    EXPECT_EQ(cells(fresh), want) << c.linesAfter << " range " << c.range;
  }
}

ZK_ON_BOTH_ENGINES(Calc);

}  // namespace
}  // namespace zk_Gz_Ocx::test
