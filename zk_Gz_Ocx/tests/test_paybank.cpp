// The bank pay list on both engines: conditions as bound LIKE patterns and values, the outer
// join for employees without a personnel row, the order, the exact total, and the window's
// checks, month padding, staff button and print settings.
#include "GzSetTest.h"

#include "com/Registry.h"
#include "grid/Grid.h"
#include "shared/frmGz_Select.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Brief/tables.h"
#include "zk_Gz_Ocx/frmGz_Gzb.h"
#include "zk_Gz_Ocx/frmGz_PayBank.h"
#include "zk_Gz_Ocx/mdlGzTable.h"
#include "zk_Rs_Ocx/frmRs_list.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

namespace zk_Gz_Ocx::test {
namespace {

// padYearMonth puts in a zero only at a length of five: "20035" is read as 2003 and 5 and becomes
// "200305". The other lengths here, the bare year and the empty text among them, come back
// unchanged.
TEST(BankList, FiveCharacterYearMonthGetsItsZero) {
  const std::pair<const char*, const char*> cases[] = {
      {"20035", "200305"}, {"200312", "200312"}, {"2003", "2003"}, {"", ""}, {"200305", "200305"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(padYearMonth(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

// Fixture for pay table 3, whose net pay (the 实发栏 item) is read from GZB3.Col3. SetUp leaves GZB3
// empty; a test calls month() or inserts its own rows before it searches.
class PayBank : public GzSetTest {
 protected:
  void SetUp() override {
    GzSetTest::SetUp();
    // A skip or fatal failure in the base SetUp ends only that function, so it has to be asked for
    // here. Without this the inserts below would run on a set that was not made ready.
    if (IsSkipped() || HasFatalFailure()) return;
    // Table 5 is there for the failure cases: it gets a net pay item below but no GZB5, so a query
    // on it reaches NoTable. Code 4 has no items at all and stops earlier, at NoPayItem.
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (3, '月薪'), (5, '无表')"));
    const struct {
      int row;
      const char* name;
      const char* type;
      int num;
    } items[] = {{1, "基本", "数字栏", 1}, {2, "备注", "文字栏", 2}, {3, "实发", "实发栏", 3}};
    for (const auto& i : items)
      conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fNum) VALUES (3, ?, ?, ?, ?)"),
                     {i.row, QString::fromUtf8(i.name), QString::fromUtf8(i.type), i.num});
    conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fNum) VALUES (5, 1, '实发', '实发栏', 1)"));
    createGzbTable(conn(), QStringLiteral("GZB3"), QStringLiteral("3"));
    // The recorder keeps its calls in static members, which outlive a test, so what an earlier
    // test printed has to be cleared here.
    PrintRecorder::clear();
    staff("A01", "张三", "6222-0001");
    // A02 has a personnel row with an empty account, X09 in month() has no personnel row. Both
    // must list with a blank account, by different ways through the join.
    staff("A02", "李四", "");
    staff("B01", "王五", "6222-0003");
    gz().PayCode = QStringLiteral("3");
    gz().PayName = QStringLiteral("月薪");
    // The window takes its first month from this date: 2024-03-15 gives "202403" in txtDate[0].
    // Rows meant for the default search therefore carry that month.
    gz().ThisDate = QDate(2024, 3, 15);
  }
  void staff(const char* code, const char* name, const char* account) {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fother1, fzt) VALUES (?, ?, ?, 1)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(account)});
  }
  void pay(const char* ny, const char* code, const char* name, const char* dept, const char* type, double net) {
    conn().execute(QStringLiteral("INSERT INTO GZB3 (fNy, fcode, Fname, fBmName, fygxz, Col3) VALUES (?, ?, ?, ?, ?, ?)"),
                   {QString::fromLatin1(ny), QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(dept),
                    QString::fromUtf8(type), net});
  }
  // The usual month: three rows in two departments, one employee without a personnel row.
  void month() {
    pay("202403", "B01", "王五", "生产部", "工人", 300.75);
    pay("202403", "A02", "李四", "财务部", "职员", 200.50);
    pay("202403", "A01", "张三", "财务部", "职员", 100.25);
    // X09 serves two cases: it has no tRsBasic row, and its blank type is what a search by empty
    // type must find.
    pay("202403", "X09", "临时", "生产部", "", 50);
    // The February row tells a search by month from one without: March alone makes 4 rows and
    // 651.50, all months make 5 rows and 750.50.
    pay("202402", "A01", "张三", "财务部", "职员", 99);
  }
  // Returns "month/code" in the order the query gave, unsorted, so the expected lists check the
  // order too. The result code is checked here as well; a caller that looks for nothing passes
  // NoRows.
  QStringList codes(const BankConditions& c, BankResult expected = BankResult::Listed) {
    std::vector<BankRow> rows;
    EXPECT_EQ(queryBankList(conn(), QStringLiteral("3"), c, rows), expected);
    QStringList out;
    for (const BankRow& r : rows) out << r.month + u'/' + r.code;
    return out;
  }
  // Registers the recorder under the print control's name for as long as the fixture lives, so
  // cmdPrint_Click creates a PrintRecorder in its place.
  com::ScopedFactory print{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<PrintRecorder>(); }};
  testing::UiDriver ui;
};

TEST_P(PayBank, ListsByDepartmentAndCodeWithAccountsAndAnExactTotal) {
  month();
  BankConditions c;
  std::vector<BankRow> rows;
  // The code is passed as "03" and still reads GZB3: a leading zero makes no difference to the
  // table found.
  ASSERT_EQ(queryBankList(conn(), QStringLiteral("03"), c, rows), BankResult::Listed);
  QStringList got;
  // Within a department the order is code, then month, so the 99.00 of February stands before the
  // 100.25 of March for A01.
  for (const BankRow& r : rows) got << r.dept + u':' + r.code + u':' + r.account + u':' + r.pay.toString(2);
  // 财务部 before 生产部 in pinyin order; X09 has no personnel row.
  EXPECT_EQ(got, (QStringList{"财务部:A01:6222-0001:99.00", "财务部:A01:6222-0001:100.25", "财务部:A02::200.50",
                              "生产部:B01:6222-0003:300.75", "生产部:X09::50.00"}));
  c.byDate = true;
  c.monthFrom = c.monthTo = QStringLiteral("202403");
  c.byCode = true;
  // A lone "%" fits every code, so the month alone narrows the list: 300.75 + 200.50 + 100.25 + 50
  // = 651.50.
  c.code = QStringLiteral("%");
  ASSERT_EQ(queryBankList(conn(), QStringLiteral("3"), c, rows), BankResult::Listed);
  // rows still held the five rows of the first query. The total shows that the query replaces the
  // contents of the vector instead of adding to them.
  EXPECT_EQ(bankTotal(rows).toString(2), QStringLiteral("651.50"));
}

TEST_P(PayBank, ConditionsArePatternsAndValuesAsTyped) {
  month();
  // A011 begins with A01, which separates a whole match from a prefix: "A01" must leave it out,
  // "A0%" must take it in.
  pay("202403", "A011", "赵六", "财务部", "职员", 10);
  // Starts from default conditions each time, so a case depends only on the flags and values it
  // sets itself.
  auto with = [](auto set) {
    BankConditions c;
    set(c);
    return c;
  };
  EXPECT_EQ(codes(with([](BankConditions& c) { c.byCode = true, c.code = QStringLiteral("A01"); })),
            (QStringList{"202402/A01", "202403/A01"}));
  EXPECT_EQ(codes(with([](BankConditions& c) { c.byCode = true, c.code = QStringLiteral("A0%"); })),
            (QStringList{"202402/A01", "202403/A01", "202403/A011", "202403/A02"}));
  // The quote inside the name has to reach the engine as a bound value. Pasted into the statement
  // it would end the literal and raise an error instead of giving NoRows.
  EXPECT_EQ(codes(with([](BankConditions& c) { c.byName = true, c.name = QStringLiteral("张'三"); }), BankResult::NoRows),
            QStringList{});
  EXPECT_EQ(codes(with([](BankConditions& c) { c.byDept = true, c.dept = QStringLiteral("生产部"); })),
            (QStringList{"202403/B01", "202403/X09"}));
  // A ticked type with an empty value means "type is blank" and finds X09 alone; it does not mean
  // "any type".
  EXPECT_EQ(codes(with([](BankConditions& c) { c.byType = true; })), QStringList{"202403/X09"});
  // The highest pay stored is 300.75, so a lower bound of 1000 leaves nothing.
  EXPECT_EQ(codes(with([](BankConditions& c) {
              c.byPay = true, c.payFrom = vb::Currency::fromInt(1000);
            }),
                  BankResult::NoRows),
            QStringList{});
  // The upper bound is included: 200.50 equals payTo and is listed. 99, 50 and 10 fall below 100,
  // and 300.75 lies above the range.
  EXPECT_EQ(codes(with([](BankConditions& c) {
              c.byPay = true, c.payFrom = vb::Currency::fromInt(100), c.payTo = vb::Currency::fromDouble(200.5);
            })),
            (QStringList{"202403/A01", "202403/A02"}));
  // Both ends of the month range are included, so the same month in both gives exactly that month.
  EXPECT_EQ(codes(with([](BankConditions& c) {
              c.byDate = true, c.monthFrom = QStringLiteral("202402"), c.monthTo = QStringLiteral("202402");
            })),
            QStringList{"202402/A01"});
  std::vector<BankRow> rows;
  EXPECT_EQ(queryBankList(conn(), QStringLiteral("4"), {}, rows), BankResult::NoPayItem);
  EXPECT_EQ(queryBankList(conn(), QStringLiteral("5"), {}, rows), BankResult::NoTable);
}

TEST_P(PayBank, FortyThousandRowsAreAllListedAndTotalledToTheCent) {
  // One statement makes all the rows on either engine. The E codes have no personnel rows, so the
  // outer join has to keep all 40000.
  conn().execute(QStringLiteral("INSERT INTO GZB3 (fNy, fcode, Fname, fBmName, fygxz, Col3) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                                "SELECT '202403', 'E' || CAST(i AS VARCHAR(10)), '某', '部', '', 12345.67 FROM n"));
  frmGz_PayBank f;
  f.ensureLoaded();
  f.cmdSeek_Click();
  EXPECT_EQ(f.Grid1->MaxRows(), 40000);
  // 40000 x 12345.67 = 493826800.00. An error of a fraction of a cent per row would add up to a
  // visible difference here.
  EXPECT_EQ(f.lblMoneyCount->text(), QStringLiteral("493826800.00元"));
  // Reading the last row shows that the grid is filled to its end, and that the stored 202403 is
  // displayed as 2024-03.
  EXPECT_EQ(f.Grid1->GetText(1, 40000), QStringLiteral("2024-03"));
  EXPECT_TRUE(ui.shownTexts().isEmpty());
}

TEST_P(PayBank, WindowChecksPadsTheMonthAndPrintsWithItsVariables) {
  month();
  frmGz_PayBank f;
  f.ensureLoaded();
  EXPECT_TRUE(f.chkDate->isChecked());
  EXPECT_EQ(f.txtDate[0]->text(), QStringLiteral("202403"));
  EXPECT_EQ(f.lblTitle->text(), QStringLiteral("月薪"));
  EXPECT_EQ(f.lblMoneyCount->text(), QStringLiteral("0.00元"));
  EXPECT_EQ(f.cboPayGrad->itemText(0), QString());

  f.chkPay->setChecked(true);
  // "1e" begins like a number but is none, so the search stops with 请输入数字!. The text stays in the
  // box; once chkPay is unticked it is no longer judged and the next search runs.
  f.txtPay[1]->setText(QStringLiteral("1e"));
  ui.answer(ui::vbOK);
  f.cmdSeek_Click();
  f.chkPay->setChecked(false);
  f.txtDate[0]->setText(QStringLiteral("20243"));
  f.cmdSeek_Click();
  // The search writes the padded month back into the box, so the user sees the value that was
  // used: 20243 turns into 202403.
  EXPECT_EQ(f.txtDate[0]->text(), QStringLiteral("202403"));
  EXPECT_EQ(f.Grid1->MaxRows(), 4);
  EXPECT_EQ(f.lblMoneyCount->text(), QStringLiteral("651.50元"));
  EXPECT_EQ(f.Grid1->GetText(3, 2), QStringLiteral("李四"));
  EXPECT_EQ(f.Grid1->GetText(7, 1), QStringLiteral("6222-0001"));
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmGz_PayBank.png"))));
  f.show();
  // A window that is not in its normal state does not take its size from resize, so the state is
  // set first. The asked 100 by 100 must then be held up at the smallest size, 9720 by 6900.
  f.setWindowState(Qt::WindowNoState);
  f.resize(100, 100);
  QApplication::processEvents();
  EXPECT_EQ(f.widthTw(), 9720);
  EXPECT_EQ(f.heightTw(), 6900);

  // Nothing found: the list empties and the total keeps its text.
  f.chkCode->setChecked(true);
  f.txtCode->setText(QStringLiteral("Z%"));
  ui.answer(ui::vbOK);
  f.cmdSeek_Click();
  EXPECT_EQ(f.Grid1->MaxRows(), 0);
  EXPECT_EQ(f.lblMoneyCount->text(), QStringLiteral("651.50元"));
  f.cmdPrint_Click();   // the control gets the empty list and says there is nothing to print
  EXPECT_EQ(PrintRecorder::refreshes, 1);

  f.chkCode->setChecked(false);
  f.chkDate->setChecked(false);
  f.cmdSeek_Click();
  EXPECT_EQ(f.Grid1->MaxRows(), 5);  // every month
  // The counters add up over a test. Without clearing, the print of the empty list above would
  // make the next count 2.
  PrintRecorder::clear();
  f.cmdPrint_Click();
  EXPECT_EQ(PrintRecorder::refreshes, 1);
  EXPECT_TRUE(PrintRecorder::puts.contains(QStringLiteral("intVar1=0")));
  EXPECT_TRUE(PrintRecorder::puts.contains(QStringLiteral("intVar2=-1")));
  // The second variable is the total as shown, 651.50 for March plus 99 for February, together
  // with its unit.
  EXPECT_EQ(PrintRecorder::variables.mid(0, 4),
            (QStringList{"金额总计:", "750.50元", "工资表", "月薪"}));
  // All messages of the test in order: the number check and the empty search. Neither print added
  // one.
  EXPECT_EQ(ui.shownTexts(), (QStringList{"请输入数字!", "没有符合条件的记录！"}));
}

// A year-month whose month is not 1 to 12 is refused with a message that says so, the box
// selected with the focus, and the list shown before stays; nothing is searched.
TEST_P(PayBank, AYearMonthOutsideTheTwelveMonthsIsRefused) {
  month();
  frmGz_PayBank f;
  f.ensureLoaded();
  // Fills the list first, so that after a refusal the four rows can be told from an emptied or
  // newly searched list.
  f.cmdSeek_Click();
  ASSERT_EQ(f.Grid1->MaxRows(), 4);
  const QString refused = QStringLiteral("年月输入错误，应为年份后跟 01 至 12 的月份，例如: 今天年月为 ") +
                          QDate::currentDate().toString(QStringLiteral("yyyyMM")) + QStringLiteral(" !");
  // "20260" is padded before it is judged: it becomes 202600, whose month 00 is refused. "2026"
  // and "199" are not five characters long, get no padding and fail as they are.
  const struct {
    int box;
    const char* text;
  } cases[] = {{0, "202613"}, {0, "202600"}, {0, "20260"}, {0, "2026"}, {1, "202613"}, {1, "199"}};
  for (const auto& c : cases) {
    // Both boxes go back to a right month, so the box under test is the only wrong one and must be
    // the one that gets the focus.
    for (QLineEdit* b : f.txtDate) b->setText(QStringLiteral("202403"));
    QLineEdit* box = f.txtDate[size_t(c.box)];
    box->setText(QString::fromLatin1(c.text));
    ui.answer(ui::vbOK);
    f.cmdSeek_Click();
    EXPECT_EQ(ui.shownTexts().last(), refused) << c.text;
    EXPECT_EQ(ui.shown().back().style, ui::vbExclamation) << c.text;
    EXPECT_EQ(f.focusWidget(), box) << c.text;
    EXPECT_EQ(box->selectedText(), box->text()) << c.text;
    EXPECT_EQ(f.Grid1->MaxRows(), 4) << c.text;
  }
  // One message for each case, and none from the first search.
  EXPECT_EQ(ui.shownTexts().size(), std::size(cases));
  f.chkDate->setChecked(false);  // not a condition: not judged
  f.cmdSeek_Click();
  EXPECT_EQ(f.Grid1->MaxRows(), 5);
}

TEST_P(PayBank, NoTableAsksForOneAndQuotesAreRefusedOnLeavingABox) {
  // Cleared before the window loads, because the title is taken from the chosen table at that
  // time.
  gz().PayCode.clear();
  frmGz_PayBank f;
  f.ensureLoaded();
  EXPECT_EQ(f.lblTitle->text(), QStringLiteral("请选择工资表 "));
  ui.answer(ui::vbOK);
  // Unloading the table picker without a choice stands for cancelling it. The handler has to be
  // registered before the click that opens the picker.
  ui.onModal<shared::frmGz_Select>([](shared::frmGz_Select& s) { s.unload(); });
  f.cmdSeek_Click();
  EXPECT_EQ(f.lblTitle->text(), QStringLiteral("请选择工资表 "));

  f.txtName->setText(QStringLiteral("O'Neil"));
  ui.answer(ui::vbOK);
  // The window is not shown, so no real focus change happens; the event is sent by hand to run the
  // check made on leaving the box.
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(f.txtName, &out);
  // The staff picker, cancelled, keeps both boxes.
  ui.onModal<zk_Rs_Ocx::frmRs_list>([](zk_Rs_Ocx::frmRs_list& s) { s.unload(); });
  f.cmdStaff_Click();
  EXPECT_EQ(f.txtName->text(), QStringLiteral("O'Neil"));
  EXPECT_EQ(ui.shownTexts(), (QStringList{"请选择工资表!", "不能输入单引号,请纠正!"}));
}

// The LIKE filter boxes of the pay windows take a code or name pattern with wildcards and
// a pay grade, by every way in: a longer text is a pattern too complex for one engine
// and not the other.
TEST_P(PayBank, LikeFilterBoxesTakeWhatTheirPurposeNeeds) {
  frmGz_PayBank bank;
  frmGz_Gzb sheet;
  const std::pair<QLineEdit*, int> boxes[] = {
      {bank.txtCode, 20}, {bank.txtName, 20}, {bank.cboPayGrad->lineEdit(), 40}, {sheet.Text1, 20}};
  for (const auto& [box, bytes] : boxes) {
    SCOPED_TRACE(bytes);
    // Digits take one byte each, so the text is exactly as long as the byte limit and one more
    // digit is the first that must not fit.
    const QString full(bytes, u'7');
    testing::expectLimitHolds(ui, {box, full + u'7', full, true, full}, getResText(144));
  }
}

// The TEST_P bodies are only patterns; this instantiation makes them into tests that run.
ZK_ON_BOTH_ENGINES(PayBank);

}  // namespace
}  // namespace zk_Gz_Ocx::test
