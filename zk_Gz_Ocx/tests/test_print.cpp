// Payroll printing on both engines: the slip's field list, its rows bound and lent to the
// print control, an empty selection, and grid printing with the company fields.
#include "GzSetTest.h"

#include "com/Registry.h"
#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Gz_Ocx/mdlGzPrint.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

namespace zk_Gz_Ocx::test {
namespace {

// The recorder keeps its results in static members, which outlast a test, so set-up clears them
// before the shared payroll record is filled.
class Print : public GzSetTest {
 protected:
  Print() : GzSetTest(CodeTables::Left) {}
  void SetUp() override {
    GzSetTest::SetUp();
    // A skip or fatal failure inside the base SetUp returns from that function alone, so this one
    // must look for itself before it touches the record.
    if (IsSkipped() || HasFatalFailure()) return;
    PrintRecorder::clear();
    // Code 2 ties the fixture together: item() writes its rows under fGzCode 2, and the slip test
    // creates GZB2.
    gz().PayCode = QStringLiteral("2");
    gz().companyPrintFields = {QStringLiteral("公司单位"), QStringLiteral("甲公司")};
  }
  // frow is the item's place on the slip and fNum names its column: fNum 4 is listed as Col4.
  void item(int frow, const char* name, int fNum) {
    conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fNum) VALUES (2, ?, ?, '数字栏', ?)"),
                   {frow, QString::fromUtf8(name), fNum});
  }
  // The factory makes a new recorder for a request, so the tests read the static members and hold
  // no instance.
  com::ScopedFactory print{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<PrintRecorder>(); }};
  testing::UiDriver ui;
};

// Captions and field names alternate, and whole lists are compared, so the order counts. Items
// follow in the same form, such as 奖金 then Col0.
const QStringList kFixed = {"工号", "fcode", "姓名", "fName", "部门编号", "fBmcode",
                            "部门", "fBmName", "类别", "fygxz", "工资年月", "fNy"};

TEST_P(Print, SlipFieldsAreTheFixedPairsThenItemsBySequence) {
  EXPECT_EQ(salarySlipFields(conn(), QStringLiteral("2")), kFixed);
  // Inserted against the sequence, and with the lower fNum on the later row, so neither insertion
  // order nor column number could give the expected list; frow does.
  item(2, "奖金", 0);
  item(1, "基本工资", 4);
  // "02" must find the items stored under the number 2.
  EXPECT_EQ(salarySlipFields(conn(), QStringLiteral("02")), (kFixed + QStringList{"基本工资", "Col4", "奖金", "Col0"}));
}

TEST_P(Print, SlipRowsAreBoundAndEmptySelectionPrintsNothing) {
  item(1, "基本工资", 0);
  createGzbTable(conn(), QStringLiteral("GZB2"));
  // Code 001 goes in last, so finding it first below proves that the rows are sorted and not left
  // in insertion order.
  for (const auto& [dept, code, name] : {std::tuple{"02", "002", "O'Brien"}, {"01", "003", "李四"}, {"01", "001", "张三"}})
    conn().execute(QStringLiteral("INSERT INTO GZB2 (fBmCode, fcode, Fname, fNy) VALUES (?, ?, ?, '202403')"),
                   {QString::fromLatin1(dept), QString::fromLatin1(code), QString::fromUtf8(name)});

  // A value holding a quote is a value: it selects its row and nothing else.
  printSalarySlip(3, QStringLiteral("GzGzt"), QStringLiteral("GzGzt_01"), QStringLiteral("Fname = ?"),
                  {QStringLiteral("O'Brien")});
  EXPECT_EQ(PrintRecorder::refreshes, 1);
  EXPECT_EQ(PrintRecorder::rowCount, 1);
  EXPECT_TRUE(PrintRecorder::puts.contains(QStringLiteral("myType=1")));
  EXPECT_TRUE(PrintRecorder::puts.contains(QStringLiteral("myPower1=3")));
  EXPECT_TRUE(PrintRecorder::puts.contains(QStringLiteral("TableType=GzGzt")));
  EXPECT_EQ(PrintRecorder::fields, (kFixed + QStringList{"基本工资", "Col0"}));
  EXPECT_EQ(PrintRecorder::variables, gz().companyPrintFields);

  printSalarySlip(1, QStringLiteral("GzGzt"), QStringLiteral("GzGzt_01"), QStringLiteral("fNy = ?"),
                  {QStringLiteral("202403")});
  EXPECT_EQ(PrintRecorder::rowCount, 3);
  EXPECT_EQ(PrintRecorder::firstCode, QStringLiteral("001"));

  ui.answer(ui::vbOK);
  printSalarySlip(1, QStringLiteral("GzGzt"), QStringLiteral("GzGzt_01"), QStringLiteral("fNy = ?"),
                  {QStringLiteral("202404")});
  // Still the two earlier prints: an empty selection shows its box and never refreshes the
  // control.
  EXPECT_EQ(PrintRecorder::refreshes, 2);
  EXPECT_EQ(ui.shownTexts(), QStringList{QStringLiteral("未有可供打印的数据记录！")});
  EXPECT_EQ(ui.shown()[0].style, ui::vbExclamation);

  // A read that fails is told as the database's error, not as an empty month.
  ui.answer(ui::vbOK);
  printSalarySlip(1, QStringLiteral("GzGzt"), QStringLiteral("GzGzt_01"), QStringLiteral("fNoSuchColumn = ?"),
                  {QStringLiteral("202403")});
  EXPECT_EQ(PrintRecorder::refreshes, 2);
  // ASSERT rather than EXPECT, because the next lines index the second box.
  ASSERT_EQ(ui.shown().size(), 2u);
  EXPECT_NE(ui.shownTexts()[1], QStringLiteral("未有可供打印的数据记录！"));
  // In the program's words; the statement goes to the log.
  EXPECT_TRUE(ui.shownTexts()[1].contains(db::Error::kindText(db::ErrorKind::Failed, 0))) << ui.shownTexts()[1].toStdString();
  EXPECT_FALSE(ui.shownTexts()[1].contains(QStringLiteral("fNoSuchColumn"), Qt::CaseInsensitive));
}

TEST_P(Print, GridPrintAppendsTheCompanyFieldsToTheCallersOwn) {
  grid::Grid g;
  // With no rows the grid still reaches the control, unlike the slip, which stops at an empty
  // selection.
  g.setMaxRows(0);
  QStringList vars = {QStringLiteral("月份"), QStringLiteral("2024年3月")};
  // An empty grid goes to the control too, which says there is nothing to print.
  printGrid(vars, &g, QStringLiteral("工资表"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
  EXPECT_EQ(PrintRecorder::refreshes, 1);
  // The list is built afresh so that the second call starts from the caller's pair alone; the
  // company pair must then appear exactly once.
  vars = QStringList{QStringLiteral("月份"), QStringLiteral("2024年3月")};
  g.setMaxRows(2);
  printGrid(vars, &g, QStringLiteral("工资表"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
  EXPECT_EQ(PrintRecorder::refreshes, 2);
  EXPECT_EQ(PrintRecorder::variables, (QStringList{"月份", "2024年3月", "公司单位", "甲公司"}));
  // myType is 0 for a grid and 1 for a slip; a, b and c arrive as cTitle, cNumber and eNumber.
  for (const char* put : {"myType=0", "myName=工资表", "cTitle=a", "cNumber=b", "eNumber=c", "graphics=1"})
    EXPECT_TRUE(PrintRecorder::puts.contains(QString::fromUtf8(put))) << put;
  // Joining the puts makes this a substring search. On the list itself, contains would match whole
  // entries such as "myType=0" and miss a name followed by a value.
  EXPECT_FALSE(PrintRecorder::puts.join(u' ').contains(QStringLiteral("intVar")));
}

ZK_ON_BOTH_ENGINES(Print);

}  // namespace
}  // namespace zk_Gz_Ocx::test
