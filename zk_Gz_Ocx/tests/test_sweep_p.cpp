// Payroll prints through the real print control to a PDF file, read back with pdftotext -bbox:
// what the window's grid shows is what the paper shows.
#include "GzTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Gz_Ocx/frmGz_Gzb.h"
#include "zk_Gz_Ocx/frmGz_GzbBm.h"
#include "zk_Gz_Ocx/frmGz_PayBank.h"
#include "zk_Gz_Ocx/frmGz_Report.h"
#include "zk_Gz_Ocx/mdlGzTable.h"
#include "zk_Pnt/tests/PdfReadBack.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace zk_Gz_Ocx::test {
namespace {

class PrintedPdf : public testing::AccountSetTest {
 protected:
  void SetUp() override {
    if (zk_Pnt::test::pdfTool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    testing::ensureApplication();
    resetRecord(accountSet_.connection());
    gz().CompName = QStringLiteral("星光公司");
    gz().UserPath = accountSet_.path();
    gz().Password = db::accountSetPassword();
    gz().UserName = gz().ZgName = QStringLiteral("主管");
  }
  void TearDown() override {
    releaseEmptyForm();
    setGzConnection(nullptr);
  }
  QString printed(const std::function<void()>& action, const QStringList& options = {}) {
    return pdf_.printed(ui_, action, options);
  }

  testing::UiDriver ui_;
  zk_Pnt::test::PdfReadBack pdf_;
};

// The bank list before its query holds one empty row: its print says there is nothing to print,
// once, and opens no window and asks nothing.
TEST_F(PrintedPdf, TheBankListBeforeItsQuerySaysThereIsNothingToPrint) {
  frmGz_PayBank f;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid1->MaxRows(), 1);
  ui_.answer(ui::vbOK);
  f.cmdPrint_Click();   // a window or a question would fail the test: none is expected
  EXPECT_EQ(ui_.shownTexts(), QStringList{QStringLiteral("未有列表数据 !")});
}

// The right edge (xMax) of every word of the bounding-box text that equals text.
QList<double> rightEdges(const QString& bbox, const QString& text) {
  QList<double> out;
  static const QRegularExpression word(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  for (auto m = word.globalMatch(bbox); m.hasNext();) {
    const auto w = m.next();
    if (w.captured(2) == text) out << w.captured(1).toDouble();
  }
  return out;
}

// Amounts stand right-aligned in their column on screen; so they do on paper.
TEST_F(PrintedPdf, SalaryTablePrintsItsAmountsAlignedAsTheSheetShowsThem) {
  conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName, fbm, fformual) VALUES (1, '月薪', 0, '')"));
  conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fxs, flj, fNum) VALUES "
                                "(1, 1, '基本', '数字栏', 2, 1, 1), (1, 2, '备注', '文字栏', 0, 0, 2)"));
  createGzbTable(conn(), QStringLiteral("GZB1"), QStringLiteral("1"));
  for (const auto& [code, name, base] : {std::tuple{"001", "张三", 5.0}, {"002", "李四", 12345.5}}) {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fZt) VALUES (?, ?, 1)"),
                   {QString::fromLatin1(code), QString::fromUtf8(name)});
    conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, Col1, Col2) VALUES ('202403', ?, ?, ?, '甲')"),
                   {QString::fromLatin1(code), QString::fromUtf8(name), base});
  }
  gz().PayCode = QStringLiteral("1");
  gz().PayName = QStringLiteral("月薪");
  gz().ThisDate = QDate(2024, 3, 15);
  frmGz_Gzb f;
  f.setState(0);
  f.ensureLoaded();
  ASSERT_EQ(f.Grid1->GetText(1, 2), QStringLiteral("12345.50"));
  const QString bbox = printed([&] { f.printSalaryTable(); }, {QStringLiteral("-bbox")});
  const QList<double> small = rightEdges(bbox, QStringLiteral("5.00")), large = rightEdges(bbox, QStringLiteral("12345.50")),
                      total = rightEdges(bbox, QStringLiteral("12350.50"));
  ASSERT_EQ(small.size(), 1) << bbox.toStdString();
  ASSERT_EQ(large.size(), 1);
  ASSERT_EQ(total.size(), 1);
  EXPECT_NEAR(small[0], large[0], 1.0);
  EXPECT_NEAR(total[0], large[0], 1.0);
  for (const char* text : {"月薪", "张三", "李四", "甲", "基本", "备注", "合", "计"})
    EXPECT_FALSE(rightEdges(bbox, QString::fromUtf8(text)).isEmpty()) << text;
  f.unload();
}

// Computed, saved and printed: the total line carries the sums of the totalled items, and no
// row number of its own.
TEST_F(PrintedPdf, ComputedAndSavedSalaryTablePrintsItsTotals) {
  conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName, fbm, fformual) VALUES (1, '月薪', 0, '[2]=[1]+100')"));
  conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fxs, fjs, flj, fNum) VALUES "
                                "(1, 1, '基本', '数字栏', 2, 0, 1, 1), (1, 2, '实发', '实发栏', 2, 1, 1, 2)"));
  createGzbTable(conn(), QStringLiteral("GZB1"), QStringLiteral("1"));
  for (const auto& [code, name, base] : {std::tuple{"001", "张三", 1000.0}, {"002", "李四", 2345.5}}) {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fZt) VALUES (?, ?, 1)"),
                   {QString::fromLatin1(code), QString::fromUtf8(name)});
    conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, Col1) VALUES ('202403', ?, ?, ?)"),
                   {QString::fromLatin1(code), QString::fromUtf8(name), base});
  }
  gz().PayCode = QStringLiteral("1");
  gz().PayName = QStringLiteral("月薪");
  gz().ThisDate = QDate(2024, 3, 15);
  frmGz_Gzb f;
  f.setState(1);
  f.ensureLoaded();
  f.calcTrigger();
  ui_.answer(ui::vbOK);
  f.saveMonth();
  ASSERT_EQ(f.Grid3->GetText(2, 1), QStringLiteral("3545.50"));
  const QString text = printed([&] { f.printSalaryTable(); }, {QStringLiteral("-layout")});
  QString total;
  for (const QString& line : text.split(u'\n'))
    if (line.contains(u'合')) total = line.simplified();
  EXPECT_EQ(total, QStringLiteral("合 计 3345.50 3545.50")) << text.toStdString();
  f.unload();
}

// A list's paper says whose and which it is: the department statistics name their salary
// table and month, the bank list its table and total, under the title; a page the user set
// up keeps what it shows.
TEST_F(PrintedPdf, ReportListsNameTheirTableMonthAndTotalOnPaper) {
  conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName, fbm, fformual) VALUES (1, '月薪', 0, '')"));
  conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fxs, fNum) VALUES (1, 1, '实发', '实发栏', 2, 1)"));
  createGzbTable(conn(), QStringLiteral("GZB1"), QStringLiteral("1"));
  conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, fBmName, fygxz, Col1) VALUES "
                                "('202403', '001', '张三', '财务部', '职员', 1234567.5), ('202403', '002', '李四', '财务部', '职员', 10)"));
  gz().PayCode = QStringLiteral("1");
  gz().PayName = QStringLiteral("月薪");
  gz().ThisDate = QDate(2024, 3, 15);
  auto words = [](const QString& text) { return text.simplified().split(u' '); };

  frmGz_GzbBm stats;
  stats.ensureLoaded();
  QStringList paper = words(printed([&] { stats.printStatistics(); }));
  for (const char* w : {"部门薪金统计表", "工资表:月薪", "月份:2024年3月", "1234577.50"})
    EXPECT_TRUE(paper.contains(QString::fromUtf8(w))) << w << '\n' << paper.join(u' ').toStdString();
  stats.unload();

  frmGz_PayBank bank;
  bank.ensureLoaded();
  bank.cmdSeek_Click();
  ASSERT_EQ(bank.Grid1->MaxRows(), 2);
  paper = words(printed([&] { bank.cmdPrint_Click(); }));
  for (const char* w : {"银行代发工资表", "工资表:月薪", "金额总计:1234577.50元"})
    EXPECT_TRUE(paper.contains(QString::fromUtf8(w))) << w << '\n' << paper.join(u' ').toStdString();

  // The user's own page lines stay as they are.
  conn().execute(QStringLiteral("UPDATE tPntSetDetail SET fContent = '代发清单' WHERE fPrintTask = '银行代发工资表' AND fRow = 3"));
  paper = words(printed([&] { bank.cmdPrint_Click(); }));
  EXPECT_TRUE(paper.contains(QStringLiteral("代发清单"))) << paper.join(u' ').toStdString();
  EXPECT_FALSE(paper.contains(QStringLiteral("工资表:月薪")));
  bank.unload();
}

// A summary report of three departments: the rows the layout keeps below them show empty and
// stay off the paper, and its 合计 prints under the last of them, unnumbered.
TEST_F(PrintedPdf, ASalaryReportPrintsItsRecordsAndItsTotalsOnly) {
  conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName, fbm, fformual) VALUES (1, '月薪', 0, '')"));
  conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fxs, fNum) VALUES (1, 1, '基本', '数字栏', 2, 1)"));
  createGzbTable(conn(), QStringLiteral("GZB1"), QStringLiteral("1"));
  conn().execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, fBmName, Col1) VALUES ('202403', '001', '张三', '财务部', 1000), "
                                "('202403', '002', '李四', '生产部', 2345.5), ('202403', '003', '王五', '销售部', 10), "
                                "('202403', '004', '赵六', '生产部', 4.5)"));
  gz().PayCode = QStringLiteral("1");
  gz().PayName = QStringLiteral("月薪");
  gz().ThisDate = QDate(2024, 3, 15);
  frmGz_Report f;
  f.ensureLoaded();
  f.MnuMend_Click();
  ReportPage p = f.page();
  p.name = QStringLiteral("部门汇总");
  p.columns = {{QStringLiteral("部门"), QStringLiteral("[部门名称]"), true},
               {QStringLiteral("金额"), QStringLiteral("[基本]"), true}};
  p.form = 0;
  p.group = QStringLiteral("[部门名称]");
  p.groupTicked = true;
  f.showPage(p);
  f.Command5_Click();
  ASSERT_EQ(f.Grid1->MaxRows(), 15);
  ASSERT_EQ(f.Grid1->GetText(2, 3), QStringLiteral("10.00"));
  for (int r = 4; r <= 15; ++r) EXPECT_EQ(f.Grid1->GetText(2, r), QString()) << "row " << r;
  EXPECT_EQ(f.Grid2->GetText(2, 1), QStringLiteral("3360.00"));

  const QString text = printed([&] { f.mnuPrint_Click(); }, {QStringLiteral("-layout")});
  QStringList lines;
  for (const QString& line : text.split(u'\n'))
    if (!line.simplified().isEmpty()) lines << line.simplified();
  EXPECT_FALSE(text.contains(QStringLiteral("0.00 "))) << text.toStdString();
  const qsizetype total = lines.indexOf(QStringLiteral("合计： 3360.00"));
  ASSERT_GE(total, 3) << text.toStdString();
  QStringList records = lines.mid(total - 3, 3);
  for (QString& line : records) line = line.mid(line.indexOf(u' ') + 1);  // the number, 1 to 3, as the screen shows
  records.sort();
  EXPECT_EQ(records, (QStringList{"生产部 2350.00", "财务部 1000.00", "销售部 10.00"})) << text.toStdString();
  EXPECT_EQ((QStringList{lines[total - 3].left(2), lines[total - 2].left(2), lines[total - 1].left(2)}),
            (QStringList{"1 ", "2 ", "3 "}));
  for (const QString& line : lines.mid(total + 1))
    EXPECT_FALSE(line.front().isDigit()) << "a numbered row after the totals: " << line.toStdString();
  f.unload();
}

}  // namespace
}  // namespace zk_Gz_Ocx::test
