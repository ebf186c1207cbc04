// Department statistics on both engines: which items become columns, the data, subtotal
// and total rows with exact sums, rows without a department, an empty month, and the
// window's rebuild after the chooser and its print settings.
#include "GzSetTest.h"

#include "com/Registry.h"
#include "grid/Grid.h"
#include "shared/frmGz_Select.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/TextFit.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Brief/tables.h"
#include "zk_Gz_Ocx/frmGz_GzbBm.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QPalette>
#include <QTableView>
#include <QToolBar>

namespace zk_Gz_Ocx::test {
namespace {

// Fixture with two salary tables: 3 has items of each kind the statistics must tell apart, 4 has a
// text item only. Tests add pay rows and compare the statistics as text or through the window.
class GzbBm : public GzSetTest {
 protected:
  void SetUp() override {
    GzSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The recorder keeps its records in static members, which outlive a test; without clearing,
    // the refresh count could include earlier prints.
    PrintRecorder::clear();
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (3, '月薪'), (4, '空表')"));
    // Items 2 and 3 are there to be left out, one as text and one as hidden; 4 is marked computed,
    // and 5 has the net pay type.
    const struct {
      int row;
      const char* name;
      const char* type;
      int computed, hidden, num;
    } items[] = {{1, "基本", "数字栏", 0, 0, 1},   {2, "备注", "文字栏", 0, 0, 2}, {3, "隐藏", "数字栏", 0, 1, 3},
                 {4, "加班", "数字栏", 1, 0, 4},   {5, "实发", "实发栏", 0, 0, 5}};
    for (const auto& i : items)
      conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fxs, fjs, fgq, fNum) "
                                    "VALUES (3, ?, ?, ?, 2, ?, ?, ?)"),
                     {i.row, QString::fromUtf8(i.name), QString::fromUtf8(i.type), i.computed, i.hidden, i.num});
    conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fNum) VALUES (4, 1, '说明', '文字栏', 1)"));
    createGzbTable(conn(), QStringLiteral("GZB3"), QStringLiteral("3"));
    createGzbTable(conn(), QStringLiteral("GZB4"), QStringLiteral("4"));
    gz().PayCode = QStringLiteral("3");
    gz().PayName = QStringLiteral("月薪");
    gz().ThisDate = QDate(2024, 3, 1);
  }
  // Col3 is the hidden item, filled with 9 so that it would show up if it were counted. Col4 stays
  // null, which tests a column without values. The department is a Variant so that null can be
  // passed as well as an empty string.
  void pay(const char* ny, const vb::Variant& dept, const char* type, double base, double net) {
    conn().execute(QStringLiteral("INSERT INTO GZB3 (fNy, fcode, fBmName, fygxz, Col1, Col3, Col5) VALUES (?, 'x', ?, ?, ?, 9, ?)"),
                   {QString::fromLatin1(ny), dept, QString::fromUtf8(type), base, net});
  }
  // Gives one line per row: department, category, head count, then the sums of items 1, 4 and 5. A
  // missing value becomes an empty cell, which keeps it distinct from 0.00.
  QStringList rows(const char* month = "202403") {
    const std::vector<DeptStatItem> items = deptStatItems(conn(), QStringLiteral("3"));
    QStringList out;
    for (const DeptStatRow& r : deptStatRows(conn(), QStringLiteral("3"), items, QString::fromLatin1(month))) {
      QStringList cells = {r.dept, r.type};
      for (const auto& v : r.values) cells << (v ? v->toString(2) : QString());
      out << cells.join(u'|');
    }
    return out;
  }
  // While the fixture lives, a request for the print object gets the recorder instead.
  com::ScopedFactory print{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<PrintRecorder>(); }};
  testing::UiDriver ui;
};

TEST_P(GzbBm, NumberItemsNotHiddenAreTheColumnsComputedAndImportedOnesShaded) {
  const std::vector<DeptStatItem> items = deptStatItems(conn(), QStringLiteral("3"));
  QStringList got;
  // An asterisk marks a shaded column, so one list checks choice, order and shading together.
  for (const DeptStatItem& i : items) got << i.name + (i.shaded ? u'*' : u' ');
  EXPECT_EQ(got, (QStringList{"基本 ", "加班*", "实发*"}));
  EXPECT_TRUE(deptStatItems(conn(), QStringLiteral("4")).empty());
}

TEST_P(GzbBm, DepartmentsWithCategoriesSubtotalsAndAnExactGrandTotal) {
  // The amounts are chosen to reveal rounding errors: three times 1234567.89 must give 3703703.67,
  // and 1000000.01 + 0.02 must give 1000000.03.
  pay("202403", QStringLiteral("财务部"), "职员", 1234567.89, 1000000.01);
  pay("202403", QStringLiteral("财务部"), "职员", 1234567.89, 0.02);
  pay("202403", QStringLiteral("财务部"), "工人", 1234567.89, 3);
  pay("202403", QStringLiteral("生产部"), "工人", 0.01, 0);
  // Null and the empty string must fall into the same group, whose subtotal is 5 + 6 = 11.
  pay("202403", vb::Variant::null(), "工人", 5, 1);
  pay("202403", QString(), "职员", 6, 2);
  // A row of another month; 777 must not appear in any sum.
  pay("202402", QStringLiteral("财务部"), "职员", 777, 777);
  // The grand total adds the subtotals: 11 + 3703703.67 + 0.01 = 3703714.68 for 2 + 3 + 1 = 6
  // rows. The column without values is blank in data rows but 0.00 in subtotals and the total. A
  // department is named only on its first row.
  EXPECT_EQ(rows(), (QStringList{
                        "|工人|1.00|5.00||1.00",  // no department name: one group, first
                        "|职员|1.00|6.00||2.00",
                        "|=小计=|2.00|11.00|0.00|3.00",
                        "财务部|工人|1.00|1234567.89||3.00",
                        "|职员|2.00|2469135.78||1000000.03",
                        "|=小计=|3.00|3703703.67|0.00|1000003.03",
                        "生产部|工人|1.00|0.01||0.00",
                        "|=小计=|1.00|0.01|0.00|0.00",
                        "==合计==||6.00|3703714.68|0.00|1000006.03",
                    }));
}

TEST_P(GzbBm, AMonthWithoutRowsShowsOnlyTheGrandTotal) {
  pay("202402", QStringLiteral("财务部"), "职员", 1, 1);
  // With no rows at all, the count and the sums are empty, not zero.
  EXPECT_EQ(rows(), QStringList{"==合计==|||||"});
}

// Sums of millions show whole in their columns, in the subtotal and total rows too.
TEST_P(GzbBm, LargeSumsShowWholeInTheirColumns) {
  pay("202403", QStringLiteral("财务部"), "职员", 1234567.89, 9876543.21);
  pay("202403", QStringLiteral("财务部"), "职员", 1234567.89, 1);
  frmGz_GzbBm f;
  f.ensureLoaded();
  // Row 3 is the grand total, after one data row and its subtotal; column 4 is the first item.
  ASSERT_EQ(f.Grid1->GetText(4, 3), QStringLiteral("2469135.78"));
  // The view counts columns from 0 and the grid from 1, so 0 to 5 are all six columns.
  EXPECT_EQ(testing::cutColumns(f, *f.Grid1->view(), {0, 1, 2, 3, 4, 5}).join(u'|').toStdString(), "");
}

TEST_P(GzbBm, WindowBuildsShadesRebuildsAfterACancelAndPrints) {
  pay("202403", QStringLiteral("财务部"), "职员", 100, 90);
  pay("202403", QStringLiteral("财务部"), "工人", 200, 180);
  frmGz_GzbBm f;
  f.ensureLoaded();
  grid::Grid& g = *f.Grid1;
  // Department, category and count come before the three items.
  ASSERT_EQ(g.MaxCols(), 6);
  EXPECT_EQ(g.GetText(4, 0), QStringLiteral("基本"));
  EXPECT_EQ(g.GetText(5, 0), QStringLiteral("加班"));
  // Two categories, one subtotal and the grand total.
  ASSERT_EQ(g.MaxRows(), 4);
  EXPECT_EQ(g.GetText(1, 1), QStringLiteral("财务部"));
  EXPECT_TRUE(g.GetText(1, 2).isEmpty());
  EXPECT_EQ(g.GetText(2, 3), QStringLiteral("=小计="));
  // The subtotal row has its own colour; the next check reads the shading of a computed column in
  // a data row.
  EXPECT_EQ(g.BackColor(4, 3), QApplication::palette().color(QPalette::Button));
  EXPECT_EQ(g.BackColor(5, 1), QApplication::palette().color(QPalette::ToolTipBase));
  EXPECT_EQ(g.GetText(1, 4), QStringLiteral("==合计=="));
  EXPECT_EQ(g.TypeHAlign(1, 4), grid::AlignCenter);
  EXPECT_EQ(g.number(4, 4), 300.0);
  EXPECT_TRUE(g.Lock(4, 1));
  EXPECT_EQ(f.cboDept->itemText(0), QStringLiteral("(所有部门)"));
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmGz_GzbBm.png"))));

  // The chooser cancelled: the table still current is built again from the database.
  pay("202403", QStringLiteral("生产部"), "工人", 1, 1);
  // The handler is registered before the call that opens the chooser. Closing without setting
  // selectFlag is the cancel.
  ui.onModal<shared::frmGz_Select>([](shared::frmGz_Select& s) { s.unload(); });
  f.switchSalaryTable();
  // The new department adds a data row and a subtotal: 4 + 2 = 6. A count still at 4 would mean
  // the old rows were kept.
  EXPECT_EQ(g.MaxRows(), 6);

  f.printStatistics();
  EXPECT_EQ(PrintRecorder::refreshes, 1);
  EXPECT_TRUE(PrintRecorder::puts.contains(QStringLiteral("intVar1=0")));
  EXPECT_TRUE(PrintRecorder::puts.contains(QStringLiteral("intVar2=0")));

  // A table without statistic items: department, category and count only.
  ui.onModal<shared::frmGz_Select>([](shared::frmGz_Select& s) {
    // Stands in for a user's choice: the new code and the flag are set in the shared state before
    // the chooser closes.
    gz().PayCode = QStringLiteral("4");
    gz().selectFlag = 1;
    s.unload();
  });
  f.switchSalaryTable();
  EXPECT_EQ(g.MaxCols(), 3);
  // Table 4 has no pay rows, so only the grand total remains.
  EXPECT_EQ(g.MaxRows(), 1);
  EXPECT_TRUE(ui.shownTexts().isEmpty());
}

ZK_ON_BOTH_ENGINES(GzbBm);

}  // namespace
}  // namespace zk_Gz_Ocx::test
