// The grid print engine on the fake-metrics recorder, and one real PDF read back.
#include "zk_Pnt/mdlGridPrint.h"

#include "PntTest.h"
#include "print/Paper.h"
#include "print/Units.h"
#include "zk_Pnt/frmPntPrev.h"
#include "zk_Pnt/mdlCellText.h"
#include "zk_Pnt/mdlTask.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace zk_Pnt::test {
namespace {

class GridPrint : public PntTest {
 protected:
  GridPrint() {
    state().myName = QStringLiteral("收支表");
    loadPrintTask();
    state().task.continuous = 0;
  }

  // Prints grid to the recorder as a printer job; the pages of that job.
  std::vector<print::Page> printJob(grid::Grid& g) {
    state().Pgrid = &g;
    state().drawTarget = &fake.canvas;
    state().targetKind = 1;
    printGridJob();
    state().drawTarget = nullptr;
    return fake.backend.jobs().empty() ? std::vector<print::Page>{} : fake.backend.jobs().back().pages;
  }
  static QStringList texts(const print::Page& page) {
    QStringList out;
    for (const print::Op& op : page.ops)
      if (op.kind == print::Op::Kind::Text) out << op.text;
    return out;
  }

  FakeCanvas fake;
};

TEST_F(GridPrint, TwoLevelHeadsPrintTheirGroupOnceOverBothColumns) {
  auto g = makeGrid(5, 3);
  g->SetText(1, 0, QStringLiteral("项目"));
  g->SetText(2, 0, QStringLiteral("收入\r\n本月"));
  g->SetText(3, 0, QStringLiteral("收入\r\n累计"));
  const auto pages = printJob(*g);
  ASSERT_EQ(pages.size(), 1u);
  const QStringList t = texts(pages[0]);
  EXPECT_EQ(t.count(QStringLiteral("收入")), 1);
  EXPECT_TRUE(t.contains(QStringLiteral("本月")));
  EXPECT_TRUE(t.contains(QStringLiteral("累计")));
  EXPECT_TRUE(t.contains(QStringLiteral("项目")));
}

// A heading broken by a carriage return, a line feed or both prints its second line under its
// first, both inside the heading's own column: none of them at the page's left edge.
TEST_F(GridPrint, AHeadingBrokenByAnyLineEndPrintsEachLineInsideItsColumn) {
  const QString heads[] = {QStringLiteral("应收(+)\r应付(-)"), QStringLiteral("实收(+)\n实付(-)"),
                           QStringLiteral("进帐(+)\r\n出帐(-)")};
  auto g = makeGrid(3, 4);
  g->SetText(1, 0, QStringLiteral("日期"));
  for (int c = 2; c <= 4; ++c) g->SetText(c, 0, heads[c - 2]);
  const auto pages = printJob(*g);
  ASSERT_EQ(pages.size(), 1u);
  const LayoutState& L = state().layout;
  for (int c = 2; c <= 4; ++c) {
    const QStringList lines = heads[c - 2].split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    ASSERT_EQ(lines.size(), 2);
    std::vector<const print::Op*> found;
    for (const QString& line : lines)
      for (const print::Op& op : pages[0].ops)
        if (op.kind == print::Op::Kind::Text && op.text == line) found.push_back(&op);
    ASSERT_EQ(found.size(), 2u) << "each line drawn once, alone: " << heads[c - 2].toStdString();
    for (const print::Op* op : found) {
      const double right = op->p1.x() + fake.canvas.metrics().width(op->font, op->text);
      EXPECT_GE(op->p1.x(), L.colLeft[size_t(c)]) << op->text.toStdString();
      EXPECT_LE(right, L.colLeft[size_t(c) + 1]) << op->text.toStdString();
    }
    EXPECT_GT(found[1]->p1.y(), found[0]->p1.y()) << "the second line under the first";
    EXPECT_NEAR(found[1]->p1.x() + fake.canvas.metrics().width(found[1]->font, found[1]->text) / 2,
                found[0]->p1.x() + fake.canvas.metrics().width(found[0]->font, found[0]->text) / 2, 1)
        << "both centred in the column";
  }
}

TEST_F(GridPrint, ColumnsAreNeverNarrowerThanWhatTheyPrint) {
  const QString mobile = QStringLiteral("13912345678"), company = QStringLiteral("某某贸易有限公司");
  struct Case {
    const char* what;
    int memoWidth;
    QString memo;
  } cases[] = {
      {"a table that grows", 100, QStringLiteral("备注")},
      {"a table that shrinks into its widest column's room", 200, QStringLiteral("备注")},
      {"contents wider than the page", 20, QString(300, QChar(0x5B57))},
  };
  for (const Case& c : cases) {
    auto g = makeGrid(3, 3);
    g->setColWidth(0, 4);
    g->setColWidth(1, 8);   // too narrow on screen for what it holds
    g->setColWidth(2, 8);
    g->setColWidth(3, c.memoWidth);
    for (int r = 1; r <= 3; ++r) {
      g->SetText(1, r, mobile);
      g->SetText(2, r, company);
      g->SetText(3, r, c.memo);
    }
    const auto pages = printJob(*g);
    ASSERT_FALSE(pages.empty()) << c.what;
    const QStringList t = texts(pages[0]);
    EXPECT_EQ(t.count(mobile), 3) << c.what;
    EXPECT_EQ(t.count(company), 3) << c.what;
    const LayoutState& L = state().layout;
    // Still the printable width, give or take a unit of rounding (and the row-number column's 48 twips).
    EXPECT_NEAR(L.colLeft[4] - L.colLeft[0], 10158 + 48, 75) << c.what;
  }
}

// A list whose headings are wider than the page holds, though its cells' words are not: the
// headings shrink to their columns and every word stays whole; only a page too narrow for the
// words themselves cuts every column alike.
TEST_F(GridPrint, WordsStayWholeWhenOnlyTheHeadingsAreTooWideForThePage) {
  const QString date = QStringLiteral("2026-01-02"), heading = QStringLiteral("标准工时合计分钟");
  struct Case {
    const char* what;
    int columns;
    bool whole;
  } cases[] = {{"headings too wide", 13, true}, {"words too wide", 40, false}};
  for (const Case& c : cases) {
    auto g = makeGrid(3, c.columns);
    for (int col = 0; col <= c.columns; ++col) g->setColWidth(col, 4);
    g->SetText(1, 0, QStringLiteral("日期"));
    for (int col = 2; col <= c.columns; ++col) g->SetText(col, 0, heading);
    for (int r = 1; r <= 3; ++r) {
      g->SetText(0, r, QString::number(r));
      g->SetText(1, r, date);
      for (int col = 2; col <= c.columns; ++col) g->SetText(col, r, QStringLiteral("480"));
    }
    const auto pages = printJob(*g);
    ASSERT_EQ(pages.size(), 1u) << c.what;
    const QStringList t = texts(pages[0]);
    EXPECT_EQ(t.count(date) == 3, c.whole) << c.what << ": " << t.join(u'|').toStdString();
    EXPECT_EQ(t.count(QStringLiteral("480")) == 3 * (c.columns - 1), c.whole) << c.what;
    if (c.whole) {
      EXPECT_EQ(t.count(heading), c.columns - 1) << "each heading whole, in a smaller font";
    }
    EXPECT_LE(state().layout.colLeft[size_t(c.columns) + 1] - state().layout.colLeft[0], 10158 + 48 + 75) << c.what;
  }
}

TEST_F(GridPrint, AMemoTooLongForItsRowStaysBetweenItsRules) {
  auto g = makeGrid(4, 2);
  const QString memo = QStringLiteral("每季度例行拜访一次\r\n提前预约\r\n带上样品");   // three lines in a row for two
  g->SetText(2, 2, memo);
  state().task.fRows = 30;
  const auto pages = printJob(*g);
  ASSERT_EQ(pages.size(), 1u);
  std::vector<double> rules;
  double memoTop = 1e9, memoBottom = 0;
  int memoLines = 0;
  for (const print::Op& op : pages[0].ops) {
    if (op.kind == print::Op::Kind::Line && op.p1.y() == op.p2.y()) rules.push_back(op.p1.y());
    if (op.kind == print::Op::Kind::Text && memo.contains(op.text) && !op.text.isEmpty()) {
      ++memoLines;
      memoTop = std::min(memoTop, op.p1.y());
      memoBottom = std::max(memoBottom, op.p1.y() + fake.canvas.metrics().lineHeight(op.font));
    }
  }
  EXPECT_EQ(memoLines, 3);
  std::sort(rules.begin(), rules.end());
  const auto below = std::upper_bound(rules.begin(), rules.end(), memoTop);
  ASSERT_NE(below, rules.end());
  EXPECT_LE(memoBottom, *below);   // the next row's rule
}

TEST_F(GridPrint, EmptyRowsAskedForStartWithTheMarkerInRowEleven) {
  auto g = makeGrid(10, 2);
  state().task.fEmpty = 1;
  state().task.fRows = 30;
  auto pages = printJob(*g);
  ASSERT_EQ(pages.size(), 1u);
  QStringList t = texts(pages[0]);
  const int marker = int(t.indexOf(QStringLiteral("==以下空白==")));
  ASSERT_GE(marker, 0);
  EXPECT_EQ(t.at(marker - 1), QStringLiteral("10,2"));   // right after the last data row
  // The marker stands one row below row 10's texts.
  double y10 = 0, yMarker = 0;
  for (const print::Op& op : pages[0].ops) {
    if (op.text == QStringLiteral("10,1")) y10 = op.p1.y();
    if (op.text == QStringLiteral("==以下空白==")) yMarker = op.p1.y();
  }
  EXPECT_GT(yMarker, y10);

  state().task.fEmpty = 0;
  pages = printJob(*g);
  EXPECT_FALSE(texts(pages[0]).contains(QStringLiteral("==以下空白==")));
}

TEST_F(GridPrint, PagesShowSubtotalsAndTheLastPageTheGrandTotal) {
  auto g = makeGrid(75, 3);
  for (int r = 1; r <= 75; ++r) {
    g->setCellType(3, r, grid::CellType::Float);
    g->setTypeFloatDecimalPlaces(3, r, 2);
    g->SetText(3, r, QStringLiteral("1.5"));
  }
  g->setForeColor(3, 2, QColor(255, 0, 0));   // a red cell counts negative
  state().task.sumColumns = {3};
  state().task.fRows = 30;
  const auto pages = printJob(*g);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(texts(pages[0]).contains(QStringLiteral("小计")));
  EXPECT_TRUE(texts(pages[0]).contains(QStringLiteral("42.00")));   // 29 × 1.5 − 1.5
  EXPECT_TRUE(texts(pages[0]).contains(QStringLiteral("1.50-")));
  EXPECT_TRUE(texts(pages[1]).contains(QStringLiteral("45.00")));
  EXPECT_TRUE(texts(pages[2]).contains(QStringLiteral("合计")));
  EXPECT_TRUE(texts(pages[2]).contains(QStringLiteral("109.50")));  // 74 × 1.5 − 1.5
  EXPECT_FALSE(texts(pages[0]).contains(QStringLiteral("合计")));
}

// Right-aligned amounts of the last column, a cell and its column's total, end the cell's inner
// margin inside the frame's thick line, not inside its middle; a column rule keeps the margin
// the left-aligned text has from its own rule.
TEST_F(GridPrint, RightAlignedTextOfTheLastColumnKeepsItsMarginInsideTheFrame) {
  auto g = makeGrid(2, 3);
  for (int r = 1; r <= 2; ++r)
    for (int c : {2, 3}) {
      g->setCellType(c, r, grid::CellType::Float);
      g->setTypeFloatDecimalPlaces(c, r, 2);
      g->SetText(c, r, r == 1 ? QStringLiteral("12345.50") : QStringLiteral("4.50"));
    }
  state().task.sumColumns = {2, 3};
  const auto pages = printJob(*g);
  ASSERT_EQ(pages.size(), 1u);
  const LayoutState& L = state().layout;
  double frame = 0;
  int thick = 0;
  for (const print::Op& op : pages[0].ops)
    if (op.kind == print::Op::Kind::Line && op.p1.x() == op.p2.x() && op.p1.x() >= frame) {
      frame = op.p1.x();
      thick = std::max(thick, op.drawWidth);
    }
  ASSERT_GT(thick, 1) << "the frame is drawn thick";
  const double frameInner = frame - thick * print::kTwipsPerPixel / 2;
  const struct {
    const char* text;
    int col;
    double inner;    // the inner edge of the line at the column's right
    double margin;   // at least this far inside it
  } cases[] = {{"12345.50", 3, frameInner, 24},
               {"12350.00", 3, frameInner, 24},
               {"12345.50", 2, L.colLeft[3] - print::kTwipsPerPixel / 2, 24 - print::kTwipsPerPixel / 2}};
  for (const auto& c : cases) {
    std::vector<double> ends;
    for (const print::Op& op : pages[0].ops)
      if (op.kind == print::Op::Kind::Text && op.text == QLatin1String(c.text) && op.p1.x() > L.colLeft[size_t(c.col)] &&
          op.p1.x() < L.colLeft[size_t(c.col) + 1])
        ends.push_back(op.p1.x() + fake.canvas.metrics().width(op.font, op.text));
    ASSERT_EQ(ends.size(), 1u) << c.text << " in column " << c.col;
    EXPECT_GE(c.inner - ends[0], c.margin - 0.5) << c.text << " in column " << c.col;
    EXPECT_LE(c.inner - ends[0], 24 + 1) << c.text << " stays right-aligned";
  }
}

// A column of amount texts whose first page holds no amount: its subtotal shows the column's
// decimals all the same. The sort mark of the column the list is sorted by stays on screen.
TEST_F(GridPrint, ATextColumnsSubtotalShowsItsDecimalsAndHeadingsLeaveTheSortMark) {
  auto g = makeGrid(40, 3);
  g->SetText(2, 0, QStringLiteral("客户单位↑"));
  for (int r = 1; r <= 40; ++r) g->SetText(3, r, r > 30 ? QStringLiteral("12.50") : QString());
  state().task.sumColumns = {3};
  state().task.fRows = 30;
  const auto pages = printJob(*g);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(texts(pages[0]).contains(QStringLiteral("0.00"))) << texts(pages[0]).join(u'|').toStdString();
  EXPECT_TRUE(texts(pages[1]).contains(QStringLiteral("125.00")));
  EXPECT_TRUE(texts(pages[0]).contains(QStringLiteral("客户单位")));
  for (const print::Page& p : pages)
    for (const QString& t : texts(p)) EXPECT_FALSE(t.contains(u'↑')) << t.toStdString();
}

// The decimals a text column's sums show are read once a job: every page's body, printed on
// its own outside a job (each reading the whole list again), gives the texts the job printed,
// and a job after the list changed shows the new decimals.
TEST_F(GridPrint, PageSumsOfAJobEqualEachPagePrintedOnItsOwn) {
  auto g = makeGrid(70, 3);
  for (int r = 1; r <= 70; ++r) g->SetText(3, r, r > 30 && r <= 60 ? QStringLiteral("1.5") : QString());
  g->SetText(3, 65, QStringLiteral("2.125"));
  state().task.sumColumns = {3};
  state().task.fRows = 30;
  const struct {
    int row;
    const char* text;
    const char* lastSum;   // the grand total after the change
  } changes[] = {{0, "", "47.125"}, {10, "0.12345", "47.24845"}};
  for (const auto& change : changes) {
    if (change.row > 0) g->SetText(3, change.row, QString::fromLatin1(change.text));
    const auto pages = printJob(*g);
    const LayoutState& L = state().layout;
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(texts(pages[2]).contains(QString::fromLatin1(change.lastSum))) << texts(pages[2]).join(u'|').toStdString();
    for (int p = 1; p <= 3; ++p) {
      FakeCanvas own;
      int32_t y = 1000;
      int16_t half, r;
      applyFontRecord(own.canvas, state().task.headFont, half, r);
      printGridBody(own.canvas, y, 0, r, p, 70, L.pageEnds[size_t(p - 1)], L.pageEnds[size_t(p)]);
      own.canvas.EndDoc();
      ASSERT_EQ(own.backend.jobs().size(), 1u);
      const QStringList body = texts(own.backend.jobs().back().pages.at(0)), job = texts(pages[size_t(p - 1)]);
      EXPECT_NE(std::search(job.begin(), job.end(), body.begin(), body.end()), job.end())
          << "page " << p << "\n job: " << job.join(u'|').toStdString() << "\n own: " << body.join(u'|').toStdString();
    }
  }
}

TEST_F(GridPrint, TheGrandTotalDoesNotCountTheGridsTotalsRowAgain) {
  auto g = makeGrid(4, 3);
  for (int r = 1; r <= 3; ++r) g->SetText(3, r, QStringLiteral("10"));
  g->SetText(1, 4, QStringLiteral("合计"));
  g->SetText(3, 4, QStringLiteral("30"));
  state().task.sumColumns = {3};
  const auto pages = printJob(*g);
  ASSERT_EQ(pages.size(), 1u);
  QStringList t = texts(pages[0]);
  EXPECT_TRUE(t.contains(QStringLiteral("30")));
  EXPECT_FALSE(t.contains(QStringLiteral("60")));
}

TEST_F(GridPrint, SumsTakeEachCellAsFormatRoundsIt) {
  // Fifteen significant digits, then the column's places, halves away from zero.
  struct Case {
    const char* text;
    int decimals;   // -1: the text's own
    double value;
  } cases[] = {
      {"1.005", 2, 1.01},
      {"2.675", 2, 2.68},
      {"-1.25", 1, -1.3},
      {"2.675", -1, 2.675},
      {"0.1", 2, 0.1},
      {"+3.25", 2, 3.25},
      {" 12 ", 0, 12},
      {"1e3", 0, 1000},
      {"1234567890.12345", 5, 1234567890.12345},
      {"1234567890.123456", 6, 1234567890.12346},
      {"12345678901234567", 0, 12345678901234600.0},
      {"abc", 2, 0},
      {"", 2, 0},
  };
  auto g = makeGrid(1, 2);
  state().Pgrid = g.get();
  for (const Case& c : cases) {
    g->SetText(1, 1, QString::fromUtf8(c.text));
    EXPECT_EQ(cellNumericValue(1, 1, c.decimals), c.value) << c.text;
  }
  g->SetText(1, 1, QStringLiteral("1.5"));
  g->setForeColor(1, 1, QColor(255, 0, 0));
  EXPECT_EQ(cellNumericValue(1, 1, 2), -1.5);
}

// One sheet holds every row and ends four lines below the last line drawn, however many rows.
TEST_F(GridPrint, ContinuousPrintStretchesOneSheet) {
  headAndPageNumber();
  for (const int rows : {3, 12, 18, 30, 75}) {
    auto g = makeGrid(rows, 2);
    state().task.continuous = 1;
    state().task.fRows = 30;
    state().task.fheight = 280;
    const auto pages = printJob(*g);
    ASSERT_EQ(pages.size(), 1u) << rows;
    const QStringList t = texts(pages[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("%1,2").arg(rows))) << rows;
    EXPECT_TRUE(t.contains(QStringLiteral("第1/1页"))) << rows;
    double bottom = 0;
    for (const print::Op& op : pages[0].ops)
      if (op.kind == print::Op::Kind::Text) bottom = std::max(bottom, op.p1.y() + fake.canvas.metrics().lineHeight(op.font));
    const double tail = pages[0].setup.printable.height() - bottom;
    EXPECT_GE(tail, 0) << rows;
    EXPECT_LE(tail, 4 * 240) << rows << " rows: no empty sheet below the foot";
    EXPECT_EQ(state().task.fheight, 280);
  }
}

TEST_F(GridPrint, ThePrintRangeChoosesThePages) {
  auto g = makeGrid(95, 2);
  state().task.fRows = 30;
  state().range = PrintRange{false, QStringLiteral("2"), QString()};
  auto pages = printJob(*g);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(texts(pages[0]).contains(QStringLiteral("31,1")));
  state().range = PrintRange{false, QStringLiteral("2"), QStringLiteral("2")};
  EXPECT_EQ(printJob(*g).size(), 1u);
  state().range = PrintRange{};
}

TEST_F(GridPrint, APictureThatCannotBeLoadedIsReportedOncePerJob) {
  conn().execute(QStringLiteral("INSERT INTO tPntSetDetail (fPrintTask, fTabType, fRow, fAlignment, fContent, fFontName, "
                                "fFontSize) VALUES (?, 0, 3, 0, '{{/no/such/logo.bmp}}', '宋体', 9)"),
                 {state().myName});
  auto g = makeGrid(95, 2);
  state().task.fRows = 30;
  ui_.answer(ui::vbOK);
  const auto pages = printJob(*g);
  EXPECT_EQ(pages.size(), 4u);
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown()[0].text, QStringLiteral("图片文件错误！"));
}

TEST_F(GridPrint, PageHeadShowsTheCompanyAndThePageNumber) {
  conn().execute(QStringLiteral("INSERT INTO tPntSetDetail (fPrintTask, fTabType, fRow, fAlignment, fContent, fFontName, "
                                "fFontSize) VALUES (?, 1, 1, 2, '{页码}', '宋体', 9)"),
                 {state().myName});
  state().FullName = QStringLiteral("演示公司");
  auto g = makeGrid(40, 2);
  state().task.fRows = 30;
  const auto pages = printJob(*g);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(texts(pages[0]).contains(QStringLiteral("演示公司")));
  EXPECT_TRUE(texts(pages[0]).contains(QStringLiteral("第1/2页")));
  EXPECT_TRUE(texts(pages[1]).contains(QStringLiteral("第2/2页")));
}

QString tool(const QString& name) { return QStandardPaths::findExecutable(name); }

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(GridPrint, APdfOfAThreePageGridHasThreePagesOfThePaperItsSettingsShow) {
  if (tool(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  QTemporaryDir dir;
  auto g = makeGrid(75, 3);
  g->SetText(1, 0, QStringLiteral("客户名称"));
  g->SetText(2, 0, QStringLiteral("收入\r\n本月"));
  g->SetText(3, 0, QStringLiteral("收入\r\n累计"));
  state().Pgrid = g.get();
  state().task.fRows = 30;
  state().printerName = QStringLiteral("PDF");
  state().pdfFile = dir.filePath(QStringLiteral("grid.pdf"));
  ASSERT_TRUE(printToPrinter());
  state().pdf.reset();   // the end of the request closes the file
  const QString info = run(tool(QStringLiteral("pdfinfo")), {state().pdfFile});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3")))) << info.toStdString();
  // The 200 × 280 mm pages one to a sheet of the PDF printer's paper, A4: 595.3 × 841.9 points.
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x (841\\.\\d+|842) pts")))) << info.toStdString();
  EXPECT_TRUE(getTaskPaperSizeName().startsWith(QStringLiteral("A4"))) << getTaskPaperSizeName().toStdString();
  if (!tool(QStringLiteral("pdftotext")).isEmpty()) {
    const QString text = run(tool(QStringLiteral("pdftotext")), {state().pdfFile, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("名称")));
    EXPECT_TRUE(text.contains(QStringLiteral("累计")));
    EXPECT_TRUE(text.contains(QStringLiteral("收入")));
  }
  if (!tool(QStringLiteral("pdftoppm")).isEmpty()) {
    const QString out = QStringLiteral(ZK_SCREENS_DIR) + QStringLiteral("/grid_print");
    QDir().mkpath(QStringLiteral(ZK_SCREENS_DIR));
    QProcess::execute(tool(QStringLiteral("pdftoppm")),
                      {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), state().pdfFile, out});
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("-1.png")) || QFile::exists(out + QStringLiteral("-01.png")));
  }
}

// Every word of a PDF page as pdftotext -bbox gives it, in points.
struct PdfWord {
  QRectF box;
  QString text;
};
struct PdfPage {
  double width = 0, height = 0;
  std::vector<PdfWord> words;
};

std::vector<PdfPage> pdfWords(const QString& file) {
  const QString html = run(tool(QStringLiteral("pdftotext")),
                           {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
  static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
  std::vector<PdfPage> out;
  for (auto it = page.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const qsizetype end = html.indexOf(QStringLiteral("</page>"), m.capturedEnd());
    PdfPage p{m.captured(1).toDouble(), m.captured(2).toDouble(), {}};
    for (auto w = word.globalMatch(html.mid(m.capturedEnd(), end - m.capturedEnd())); w.hasNext();) {
      const QRegularExpressionMatch b = w.next();
      p.words.push_back({QRectF(QPointF(b.captured(1).toDouble(), b.captured(2).toDouble()),
                                QPointF(b.captured(3).toDouble(), b.captured(4).toDouble())),
                         b.captured(5)});
    }
    out.push_back(std::move(p));
  }
  return out;
}

// A time sheet of rows "R001" ... with a day column of 1s to sum.
std::unique_ptr<grid::Grid> timeSheet(int rows) {
  auto g = std::make_unique<grid::Grid>();
  g->setMaxCols(6);
  g->setMaxRows(rows);
  for (int c = 0; c <= 6; ++c) g->setColWidth(c, 10);
  const QStringList heads{QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("日期"),
                          QStringLiteral("上班"), QStringLiteral("下班"), QStringLiteral("天数")};
  for (int c = 1; c <= 6; ++c) g->SetText(c, 0, heads[c - 1]);
  for (int r = 1; r <= rows; ++r) {
    g->SetText(1, r, QStringLiteral("R%1").arg(r, 3, 10, QLatin1Char('0')));
    g->SetText(2, r, QStringLiteral("职员%1").arg(r));
    g->SetText(3, r, QStringLiteral("2026-12-%1").arg((r - 1) % 28 + 1, 2, 10, QLatin1Char('0')));
    g->SetText(4, r, QStringLiteral("07:5%1").arg(r % 10));
    g->SetText(5, r, QStringLiteral("17:0%1").arg(r % 10));
    g->setCellType(6, r, grid::CellType::Integer);
    g->SetText(6, r, QStringLiteral("1"));
  }
  return g;
}

// Its task: a page of 201 x 288 mm with 10 mm margins, the day column summed on every page.
void timeSheetTask(TaskSettings& t) {
  t.fwidth = 201;
  t.fheight = 288;
  t.ftop = t.fbottom = t.fLeft = t.fRight = 10;
  t.fDefault = 0;
  t.sumColumns = {6};
}

// 每页最大行数 is a most: a page holds fewer rows when that many do not fit its printable height, so
// that every row prints once, on its sheet, clear of the rows beside it; the page count, the page
// numbers and the page sums follow the rows each page holds, and the stored value stays.
TEST_F(GridPrint, EveryRowPrintsOnceOnItsSheetClearOfItsNeighboursAtAnyRowsAPage) {
  if (tool(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  conn().execute(QStringLiteral("INSERT INTO tPntSetDetail (fPrintTask, fTabType, fRow, fAlignment, fContent, fFontName, "
                                "fFontSize) VALUES (?, 1, 1, 2, '{页码}', '宋体', 9)"),
                 {state().myName});
  constexpr int kRows = 186;
  auto g = timeSheet(kRows);
  state().Pgrid = g.get();
  TaskSettings& t = state().task;
  timeSheetTask(t);
  state().printerName = QStringLiteral("PDF");
  QTemporaryDir dir;
  const QRegularExpression rowWord(QStringLiteral("^R(\\d{3})$"));
  for (const int most : {100, 80, 30}) {
    t.fRows = int16_t(most);
    state().pdfFile = dir.filePath(QStringLiteral("%1.pdf").arg(most));
    state().pdf.reset();
    ASSERT_TRUE(printToPrinter());
    state().pdf.reset();   // the end of the request closes the file
    EXPECT_EQ(t.fRows, most) << "the stored value stays";
    const std::vector<PdfPage> pages = pdfWords(state().pdfFile);
    ASSERT_FALSE(pages.empty()) << most;
    if (most == 30) {
      EXPECT_EQ(pages.size(), 7u) << "rows that fit are paged as they are";
    }
    EXPECT_EQ(state().layout.pageCount, int(pages.size())) << most;
    std::vector<int> seen(kRows + 1, 0);
    QStringList faults;   // one line each, so that a broken layout reads in a few lines
    for (size_t i = 0; i < pages.size(); ++i) {
      const PdfPage& p = pages[i];
      const QString where = QStringLiteral("%1 a page, page %2: ").arg(most).arg(i + 1);
      std::vector<std::pair<int, QRectF>> rows;
      QStringList pageNumbers, sums;
      for (const PdfWord& w : p.words) {
        if (w.box.left() < 0 || w.box.top() < 0 || w.box.right() > p.width || w.box.bottom() > p.height)
          faults << where + w.text + QStringLiteral(" off its sheet");
        if (const QRegularExpressionMatch m = rowWord.match(w.text); m.hasMatch()) {
          ++seen[size_t(m.captured(1).toInt())];
          rows.emplace_back(m.captured(1).toInt(), w.box);
        }
        if (w.text.startsWith(QStringLiteral("第"))) pageNumbers << w.text;
        if (w.text.endsWith(QStringLiteral(".00"))) sums << w.text;
      }
      EXPECT_EQ(pageNumbers.join(u' ').toStdString(), QStringLiteral("第%1/%2页").arg(i + 1).arg(pages.size()).toStdString())
          << where.toStdString();
      ASSERT_FALSE(rows.empty()) << where.toStdString();
      EXPECT_LE(int(rows.size()), most);
      std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (size_t k = 1; k < rows.size(); ++k)
        if (rows[k - 1].second.bottom() > rows[k].second.top())
          faults << where + QStringLiteral("row %1 overlaps row %2").arg(rows[k - 1].first).arg(rows[k].first);
      // The page's subtotal counts the rows it printed; the last page's total counts them all.
      const bool last = i + 1 == pages.size();
      EXPECT_EQ(sums.join(u' ').toStdString(), (QString::number(last ? kRows : int(rows.size())) + QStringLiteral(".00")).toStdString())
          << where.toStdString();
    }
    for (int r = 1; r <= kRows; ++r)
      if (seen[size_t(r)] != 1) faults << QStringLiteral("%1 a page: row %2 printed %3 times").arg(most).arg(r).arg(seen[size_t(r)]);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first: " << faults.mid(0, 5).join(u'\n').toStdString();
    // The preview shows the same pages: as many, the first holding the same rows.
    FrmPntPrev preview;
    preview.load();
    EXPECT_EQ(state().layout.pageCount, int(pages.size())) << most;
    QStringList previewed, printed;
    for (const print::Op& op : preview.page().ops)
      if (op.kind == print::Op::Kind::Text && rowWord.match(op.text).hasMatch()) previewed << op.text;
    for (const PdfWord& w : pages[0].words)
      if (rowWord.match(w.text).hasMatch()) printed << w.text;
    EXPECT_EQ(previewed.join(u' ').toStdString(), printed.join(u' ').toStdString()) << most;
  }
}

// A page of as many rows as fit keeps its page sums, its total and its foot lines inside its
// margins, and every row still prints once; continuous print gives one sheet of every row that
// ends a few lines below its foot.
TEST_F(GridPrint, AFullPageKeepsItsSumsAndFootInsideItsMarginsAndAContinuousSheetEndsBelowItsFoot) {
  if (tool(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  for (const char* row : {"1, 2, '{页码}'", "2, 0, '制表:张三'"})
    conn().execute(QStringLiteral("INSERT INTO tPntSetDetail (fPrintTask, fTabType, fRow, fAlignment, fContent, "
                                  "fFontName, fFontSize) VALUES (?, 1, %1, '宋体', 9)")
                       .arg(QString::fromUtf8(row)),
                   {state().myName});
  constexpr int kRows = 186;
  auto g = timeSheet(kRows);
  state().Pgrid = g.get();
  TaskSettings& t = state().task;
  timeSheetTask(t);
  t.fRows = 200;   // more than a page holds: the most it holds
  state().printerName = QStringLiteral("PDF");
  QTemporaryDir dir;
  const QRegularExpression rowWord(QStringLiteral("^R(\\d{3})$"));
  // The task's page in PDF points: the printable area starts 240 twips into the sheet.
  const auto points = [](double mm) { return (print::kUnprintableTwips + mm * print::kTwipsPerMm) / 20.0; };
  for (const bool continuous : {false, true}) {
    const char* what = continuous ? "continuous" : "paged";
    t.continuous = continuous ? 1 : 0;
    state().pdfFile = dir.filePath(QStringLiteral("%1.pdf").arg(int(continuous)));
    state().pdf.reset();
    ASSERT_TRUE(printToPrinter());
    state().pdf.reset();
    const std::vector<PdfPage> pages = pdfWords(state().pdfFile);
    ASSERT_FALSE(pages.empty()) << what;
    if (continuous) {
      EXPECT_EQ(pages.size(), 1u);
    }
    std::vector<int> seen(kRows + 1, 0);
    QStringList faults;
    for (size_t i = 0; i < pages.size(); ++i) {
      const PdfPage& p = pages[i];
      const QString where = QStringLiteral("%1, page %2: ").arg(QString::fromLatin1(what)).arg(i + 1);
      const double bottom = continuous ? p.height - points(0) : points(t.fheight - t.fbottom);
      QStringList foot, sums;
      double last = 0;
      for (const PdfWord& w : p.words) {
        if (w.box.top() < points(t.ftop) - 1 || w.box.bottom() > bottom + 0.5)
          faults << where + w.text + QStringLiteral(" outside the printable area, at %1 of %2 pt").arg(w.box.bottom()).arg(bottom);
        if (const QRegularExpressionMatch m = rowWord.match(w.text); m.hasMatch()) ++seen[size_t(m.captured(1).toInt())];
        if (w.text.startsWith(QStringLiteral("第")) || w.text.startsWith(QStringLiteral("制表"))) foot << w.text;
        if (w.text.endsWith(QStringLiteral(".00"))) sums << w.text;
        last = std::max(last, w.box.bottom());
      }
      EXPECT_EQ(foot.join(u' ').toStdString(),
                QStringLiteral("第%1/%2页 制表:张三").arg(i + 1).arg(pages.size()).toStdString())
          << where.toStdString();
      EXPECT_FALSE(sums.isEmpty()) << where.toStdString();
      if (continuous) {
        EXPECT_LT(p.height - last, 30 / 25.4 * 72) << "no empty sheet below the foot";
      }
    }
    if (!tool(QStringLiteral("pdftoppm")).isEmpty()) {   // for a person to look at
      QDir().mkpath(QStringLiteral(ZK_SCREENS_DIR));
      QProcess::execute(tool(QStringLiteral("pdftoppm")),
                        {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), QStringLiteral("-l"), QStringLiteral("2"),
                         state().pdfFile, QStringLiteral(ZK_SCREENS_DIR "/full_page_%1").arg(QString::fromLatin1(what))});
    }
    for (int r = 1; r <= kRows; ++r)
      if (seen[size_t(r)] != 1) faults << QStringLiteral("%1: row %2 printed %3 times").arg(QString::fromLatin1(what)).arg(r).arg(seen[size_t(r)]);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first: " << faults.mid(0, 5).join(u'\n').toStdString();
  }
}

}  // namespace
}  // namespace zk_Pnt::test
