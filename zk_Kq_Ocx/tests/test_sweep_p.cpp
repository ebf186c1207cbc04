// Attendance prints through the real print control to a PDF file, read back with pdftotext:
// what the window's grid shows is what the paper shows.
#include "KqTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKq2_Compile.h"
#include "zk_Kq_Ocx/frmKqArrange.h"
#include "zk_Kq_Ocx/frmKqBc.h"
#include "zk_Kq_Ocx/frmKqDataEdit.h"
#include "zk_Kq_Ocx/mdlKqArrange.h"
#include "print/Paper.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/tests/PdfReadBack.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QHash>
#include <QMultiHash>
#include <QRectF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// Prints attendance windows and checks the paper. Each test fills the account set by SQL, loads a
// window, sets its filters and passes the cmdPrint_Click call to printed(), which returns the text
// of the resulting PDF. With the option -bbox the text carries each word's coordinates, which the
// tests compare with the table's edges and columns. The windows share the record kq() and the
// connection, so SetUp fills both before a window is loaded. The control class here answers each
// call with an empty value and opens nothing.
class NoNotice : public com::Control {
 public:
  vb::Variant call(const QString&, const std::vector<vb::Variant>&) override { return {}; }
};

class PrintedPdf : public testing::AccountSetTest {
 protected:
  void SetUp() override {
    // The skip leaves SetUp at once, so without the tool neither the record nor the connection is
    // set. The test body is then not run, but TearDown still is.
    if (zk_Pnt::test::pdfTool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    testing::ensureApplication();
    // The current row is kept outside the windows, so a row left by an earlier test would carry
    // over into this one.
    arrangeCurrentRow() = 0;
    KqRecord& r = kq();
    r.UserPath = accountSet_.path();
    r.Password = db::accountSetPassword();
    r.UserName = QStringLiteral("主管");
    r.CompName = QStringLiteral("星光公司");
    // The tests' expectations hang on this date: the schedule's headings are those of March 2023
    // and the personal report names 2023年3月, though neither test sets a month itself.
    r.ThisDate = QDate(2023, 3, 10);
    r.ThisDay = 1;
    setKqConnection(accountSet_.connection());
  }
  void TearDown() override {
    releaseEmptyForm();
  }
  // Without options the result is the plain text of the paper; with -bbox it is markup with one
  // word element per printed word.
  QString printed(const std::function<void()>& action, const QStringList& options = {}) {
    return pdf_.printed(ui_, action, options);
  }

  ScopedRecord record_;
  testing::UiDriver ui_;
  zk_Pnt::test::PdfReadBack pdf_;
  // Members are destroyed in reverse order, so this factory is taken back before the PDF reader,
  // the UI driver and the record go.
  com::ScopedFactory notice_{QStringLiteral("zk_Inform.zkInform"), [] { return std::make_unique<NoNotice>(); }};
};

// The month schedule's day columns carry three-line headings (month, day, weekday).
TEST_F(PrintedPdf, MonthSchedulePrintsEveryDayHeadingAndEveryEmployee) {
  // Emptied first, so that the two employees inserted below are the only ones on the schedule.
  for (const char* t : {"tRsBasic", "tRs_Bm", "tKq_WorkTimes", "tKq_Data_Day"}) conn().execute(QStringLiteral("DELETE FROM ") + t);
  conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '销售', 0)"));
  conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName) VALUES ('1', '早班')"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fGzCode, fzt) VALUES"
                                " ('001', '张一', '01', '销售', '1', 1), ('002', '李二', '01', '销售', '1', 1)"));
  frmKqArrange f;
  f.State = 3;
  f.ensureLoaded();
  // Day 1 stands in column 9, so 9 + 4 is day 5, and 5 March 2023 is a Sunday. The three lines of
  // a heading are parted by CR LF.
  ASSERT_EQ(f.Grid1->GetText(9 + 4, 0), QStringLiteral("3\r\n05\r\n(日)"));
  ASSERT_GE(f.Grid1->MaxRows(), 2);
  const QString bbox = printed([&] { f.cmdPrint_Click(); }, {QStringLiteral("-bbox")});
  // The angle brackets are part of the match: the title has to be one whole word element, not a
  // piece of a longer one.
  EXPECT_TRUE(bbox.contains(QStringLiteral(">员工排班设计<"))) << bbox.toStdString();
  // Every word as (xMin, text).
  QList<std::pair<double, QString>> words;
  // Captures the left edge and the text; the part between them skips the element's other
  // coordinates.
  static const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  for (auto m = word.globalMatch(bbox); m.hasNext();) {
    const auto w = m.next();
    words.append({w.captured(1).toDouble(), w.captured(2)});
  }
  // Stays -1 when no word "No" was printed, which the assertion after the loop catches. Otherwise
  // its left edge stands for the table's left edge in the checks below.
  double tableLeft = -1;
  for (const auto& [x, t] : words)
    if (t == QLatin1String("No")) tableLeft = x;
  ASSERT_GT(tableLeft, 0) << bbox.toStdString();
  // Each day column's day and weekday, inside the table, never at the page's left edge.
  for (int c = 9; c <= f.Grid1->MaxCols(); ++c) {
    // mid(1) drops the month line: "3", "05", "(日)" leaves "05" and "(日)" to be looked for.
    for (const QString& line : f.Grid1->GetText(c, 0).split(QStringLiteral("\r\n")).mid(1)) {
      bool found = false;
      for (const auto& [x, t] : words) found = found || (t == line && x > tableLeft);
      EXPECT_TRUE(found) << c << ' ' << line.toStdString();
    }
  }
  // Coordinates are in points, so one point of tolerance is allowed. This covers the words outside
  // the table as well, such as the title.
  for (const auto& [x, t] : words) EXPECT_GE(x, tableLeft - 1) << t.toStdString();
  // Narrow columns wrap on paper; every employee prints once.
  QString all;
  // A wrapped name may come back as two words, 张 and 一. The words are therefore joined and only
  // the surname is counted, which occurs once per employee.
  for (const auto& w : words) all += w.second;
  for (const char* name : {"张", "李"}) EXPECT_EQ(all.count(QString::fromUtf8(name)), 1) << name;
  f.unload();
}

// A list with nothing in it, printed from its window: the print control says so once and no
// window opens, nothing else is asked.
TEST_F(PrintedPdf, AnEmptyListSaysThereIsNothingToPrint) {
  for (const char* t : {"tRsBasic", "tKq_WorkTimes", "tKq_Data_Day", "tKq_Data_Simple"})
    conn().execute(QStringLiteral("DELETE FROM ") + t);
  // The cases run in this order on one account set. The shift list has to come first, since it
  // asserts that there are no shifts and the next case inserts one that stays.
  const struct {
    const char* what;
    std::function<void()> print;
  } cases[] = {
      {"the shift list", [] {
         frmKqBc f;
         f.ensureLoaded();
         // A failing assertion leaves only this lambda, not the test, so the loop below still goes
         // on to its own check.
         ASSERT_EQ(f.Grid1->MaxRows(), 0);
         f.cmdPrint_Click();
         f.unload();
       }},
      {"the attendance query", [this] {
         conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName) VALUES ('1', '早班')"));
         frmKqDataEdit f;
         f.State = 0;
         f.ensureLoaded();
         f.cmdPrint_Click();
         f.unload();
       }},
      {"the ledger before its query", [] {
         // cmdAskTotal_Click is not called here, so the window has no result to print.
         frmKq2_Compile f;
         f.ensureLoaded();
         f.cmdPrint_Click();
         f.unload();
       }},
  };
  for (const auto& c : cases) {
    // The driver's list of shown texts grows over all cases; the count taken here lets mid(before)
    // pick out what this case alone has shown.
    const qsizetype before = ui_.shownTexts().size();
    // The answer is queued before the click because the message is shown while cmdPrint_Click is
    // still running.
    ui_.answer(ui::vbOK);
    c.print();   // a window or a question would fail the test: none is expected
    EXPECT_EQ(ui_.shownTexts().mid(before), QStringList{QStringLiteral("未有列表数据 !")}) << c.what;
  }
}

// The attendance query over several days and employees: every date one word inside its column,
// every row's text above the next row.
TEST_F(PrintedPdf, DataQueryPrintsDatesWholeAndEveryRowAboveTheNext) {
  for (const char* t : {"tRsBasic", "tRs_Bm", "tKq_WorkTimes", "tKq_Data_Day"}) conn().execute(QStringLiteral("DELETE FROM ") + t);
  conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '销售', 0)"));
  conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName) VALUES ('1', '早班')"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fzt) VALUES "
                                "('001', '欧阳建国', '01', '销售', 1), ('002', '司马光明', '01', '销售', 1)"));
  // Two employees on three days give the six rows asserted below.
  for (const char* code : {"001", "002"})
    for (const char* day : {"2023-03-01", "2023-03-02", "2023-03-03"})
      conn().execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fNum2, fTime1) VALUES (?, ?, '1', '08:00:00')"),
                     {QString::fromLatin1(code), QString::fromLatin1(day)});
  frmKqDataEdit f;
  f.State = 0;
  f.ensureLoaded();
  // Changing the dates is enough to list the range; the rows are asserted without a press of
  // cmdRefresh.
  f.dtpDate1->setDate(QDate(2023, 3, 1));
  f.dtpDate2->setDate(QDate(2023, 3, 3));
  ASSERT_EQ(f.Grid1->MaxRows(), 6);
  ASSERT_EQ(f.Grid1->GetText(1, 0), QStringLiteral("日期"));
  const QString bbox = printed([&] { f.cmdPrint_Click(); }, {QStringLiteral("-bbox")});
  // A multi-hash, since the same date and the same name stand on several rows.
  const QMultiHash<QString, QRectF> w = zk_Pnt::test::wordBoxes(bbox);
  // The layout is that of the print just made, so it is read after printed(). Columns 1 and 2 give
  // the left and right bounds of the date column, turned into the points that the word boxes use.
  const zk_Pnt::LayoutState& L = zk_Pnt::state().layout;
  const auto points = zk_Pnt::test::sheetPoints;
  std::vector<double> rowTops;
  // The list's own heading; the page's subject line above it names the range too.
  ASSERT_EQ(w.count(QStringLiteral("日期")), 1) << bbox.toStdString();
  const double headingTop = w.value(QStringLiteral("日期")).top();
  for (const char* day : {"2023-03-01", "2023-03-02", "2023-03-03"}) {
    QList<QRectF> dates = w.values(QString::fromLatin1(day));
    // The subject line above the list names the range, so 2023-03-01 and 2023-03-03 appear there
    // too. Without this step they would count three times instead of once per employee. A date
    // broken over two lines would not be found under its full text and would make the count too
    // small.
    dates.removeIf([&](const QRectF& d) { return d.top() <= headingTop; });
    ASSERT_EQ(dates.size(), 2) << day << " one word on each of its rows\n" << bbox.toStdString();
    for (const QRectF& d : dates) {
      EXPECT_GE(d.left(), points(L.colLeft[1])) << day;
      EXPECT_LE(d.right(), points(L.colLeft[2])) << day;
      rowTops.push_back(d.top());
    }
  }
  // The tops were gathered day by day, not in the order of the rows on the page.
  std::sort(rowTops.begin(), rowTops.end());
  // Each name is printed whole, once for each of the three days.
  for (const char* name : {"欧阳建国", "司马光明"}) EXPECT_EQ(w.count(QString::fromUtf8(name)), 3) << name;
  EXPECT_GT(zk_Pnt::test::expectRowsAboveTheirLowerRule(w, rowTops), 15);
  f.unload();
}

// The attendance query's date heading is Chinese alone, on screen and on paper, where it
// stands whole before the next heading.
TEST_F(PrintedPdf, DataQueryPrintsItsDateHeadingWhole) {
  for (const char* t : {"tRsBasic", "tRs_Bm", "tKq_WorkTimes", "tKq_Data_Day"}) conn().execute(QStringLiteral("DELETE FROM ") + t);
  conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '销售', 0)"));
  conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName) VALUES ('1', '早班')"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fzt) VALUES ('001', '张一', '01', '销售', 1)"));
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fNum2, fTime1) VALUES ('001', '2023-03-02', '1', '08:00:00')"));
  frmKqDataEdit f;
  f.State = 0;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid1->MaxRows(), 1);
  EXPECT_EQ(f.Grid1->GetText(1, 0), QStringLiteral("日期"));
  const QString bbox = printed([&] { f.cmdPrint_Click(); }, {QStringLiteral("-bbox")});
  // Inserting a text again replaces its earlier entry, so a word printed twice keeps the position
  // of its last occurrence.
  QHash<QString, std::pair<double, double>> words;  // text: (xMin, xMax)
  static const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  for (auto m = word.globalMatch(bbox); m.hasNext();) {
    const auto w = m.next();
    words.insert(w.captured(3), {w.captured(1).toDouble(), w.captured(2).toDouble()});
  }
  ASSERT_TRUE(words.contains(QStringLiteral("日期"))) << bbox.toStdString();
  ASSERT_TRUE(words.contains(QStringLiteral("工号"))) << bbox.toStdString();
  // The right edge of the date heading is compared with the left edge of the heading after it, so
  // touching or overlapping headings fail.
  EXPECT_LT(words[QStringLiteral("日期")].second, words[QStringLiteral("工号")].first);
  EXPECT_FALSE(bbox.contains(QStringLiteral("(Date)"))) << bbox.toStdString();
  f.unload();
}

// Each report prints under its own title and names what it reports: the employee and month
// of the personal report, the day of the daily report, the range and department of the query.
TEST_F(PrintedPdf, AttendanceReportsNameTheirEmployeeDayOrRangeOnPaper) {
  for (const char* t : {"tRsBasic", "tRs_Bm", "tKq_WorkTimes", "tKq_Data_Day"}) conn().execute(QStringLiteral("DELETE FROM ") + t);
  conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '销售', 0)"));
  conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName) VALUES ('1', '早班')"));
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fzt) VALUES ('0001', '王建国', '01', '销售', 1)"));
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fNum2, fTime1) VALUES "
                                "('0001', '2023-03-02', '1', '08:00:00'), ('0001', '2023-03-03', '1', '08:01:00')"));
  // Each entry has to be one blank-separated word of the paper. The query's range is therefore
  // listed as three: the labelled first date, 至 and the last date.
  const struct {
    uint8_t state;
    std::vector<const char*> words;
  } cases[] = {
      {2, {"个人考勤月报", "工号:0001", "姓名:王建国", "部门:销售", "月份:2023年3月"}},
      {1, {"考勤日报表", "日期:2023-03-02", "部门:销售"}},
      {0, {"考勤综合查询", "日期:2023-03-01", "至", "2023-03-03", "部门:销售"}},
  };
  for (const auto& c : cases) {
    frmKqDataEdit f;
    f.State = c.state;
    f.ensureLoaded();
    // The personal report is chosen by employee number, confirmed with Enter and then refreshed;
    // the other two are chosen by department and date.
    if (c.state == 2) {
      f.txtCode->setText(QStringLiteral("0001"));
      f.txtCode_Enter();
      f.cmdRefresh_Click();
    } else {
      f.cboDept->setCurrentIndex(f.cboDept->findText(QStringLiteral("销售")));
      // The daily report is for 2 March, the query runs from 1 to 3 March.
      f.dtpDate1->setDate(QDate(2023, 3, c.state == 1 ? 2 : 1));
      f.dtpDate2->setDate(QDate(2023, 3, 3));
    }
    ASSERT_GE(f.Grid1->MaxRows(), 1) << int(c.state);
    // simplified() turns line and page breaks into single blanks, so the split gives a plain list
    // of words, and contains() below compares whole words.
    const QStringList paper = printed([&] { f.cmdPrint_Click(); }).simplified().split(u' ');
    for (const char* w : c.words)
      EXPECT_TRUE(paper.contains(QString::fromUtf8(w))) << int(c.state) << ' ' << w << '\n' << paper.join(u' ').toStdString();
    // This title must not stand on any of the three reports.
    EXPECT_FALSE(paper.contains(QStringLiteral("考勤数据查询")));
    f.unload();
  }
}

// The ledger's paper names the department and year it was asked for, as its window does.
TEST_F(PrintedPdf, LedgerNamesItsDepartmentAndYearOnPaper) {
  // The table is not emptied beforehand; department and year have to narrow the ledger to this one
  // row.
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, fName, depart, fYear, fmonth, goday) VALUES"
                                " ('001', '李红', '销售', '2024', '05', 20)"));
  frmKq2_Compile f;
  f.ensureLoaded();
  f.Combo2->setEditText(QStringLiteral("销售"));
  f.Txtyear->setText(QStringLiteral("2024"));
  // The query reads the department and year typed above, so it is pressed after both are set.
  f.cmdAskTotal_Click();
  ASSERT_EQ(f.grid1->MaxRows(), 1);
  const QStringList paper = printed([&] { f.cmdPrint_Click(); }).simplified().split(u' ');
  for (const char* w : {"个人工日台帐", "部门:销售", "年份:2024"})
    EXPECT_TRUE(paper.contains(QString::fromUtf8(w))) << w << '\n' << paper.join(u' ').toStdString();
  f.unload();
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
