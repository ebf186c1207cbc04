// The chart window: the copy of the grid, the chart data, top N, sorting, the chart count,
// printing sizes, and every chart type drawn.
#include "zk_Pnt/frmDesGraph.h"

#include "PntTest.h"
#include "print/Units.h"
#include "testing/Screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace zk_Pnt::test {
namespace {

// Follows a grid's figures through the chart window to the screen and to paper. The fixture's grid
// of ten months is copied by readGrid into the window's own Grid1, from which loadChartData builds
// the data of a chart; the option boxes, the selection and hidden columns decide what it takes, so
// the tests call it again after changing them. Handlers are called directly in place of user
// input. The printing tests look at recorded operations and at a real PDF, and the last test draws
// chart types without any window.
class Chart : public PntTest {
 protected:
  Chart() {
    source_ = makeGrid(10, 4);
    source_->SetText(1, 0, QStringLiteral("月份"));
    source_->SetText(2, 0, QStringLiteral("收入"));
    source_->SetText(3, 0, QStringLiteral("支出"));
    source_->SetText(4, 0, QStringLiteral("备注"));
    for (int r = 1; r <= 10; ++r) {
      source_->SetText(1, r, QStringLiteral("%1月").arg(r));
      source_->setCellType(2, r, grid::CellType::Integer);
      source_->SetText(2, r, QString::number(r * 100));
      source_->SetText(3, r, QString::number(1000 - r * 60));
    }
    state().myName = QStringLiteral("收支表");
  }
  void open(frmDesGraph& f) {
    f.resize(1000, 700);
    // x_Col names the category column and has to be set before readGrid, which already fills the
    // chart.
    f.x_Col = 1;
    f.readGrid(source_.get(), {1, 2, 3}, 0);
  }
  std::unique_ptr<grid::Grid> source_;
};

TEST_F(Chart, CopiesTheCategoryOnceAndChartsTheValueColumns) {
  // The clipboard is shared with other programs, so copying the grid must not go through it; the
  // text put here has to survive open().
  QApplication::clipboard()->setText(QStringLiteral("mine"));
  frmDesGraph f;
  open(f);
  // Column 1 is both x_Col and in the list of columns, but it is copied once: three columns, not
  // four.
  EXPECT_EQ(f.Grid1->MaxCols(), 3);
  EXPECT_EQ(f.Grid1->GetText(1, 0), QStringLiteral("月份"));
  EXPECT_EQ(f.Grid1->GetText(2, 10), QStringLiteral("1000"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("mine"));   // the clipboard is left alone
  const ChartData& d = f.chart(0).data;
  ASSERT_EQ(d.rows(), 10);
  ASSERT_EQ(d.cols(), 2);
  EXPECT_EQ(d.rowLabels.at(2), QStringLiteral("3月"));
  EXPECT_EQ(d.colLabels, (QStringList{QStringLiteral("收入"), QStringLiteral("支出")}));
  // Chart data count from 0, grid rows from 1 below the headings: [2][1] is the expense of month
  // 3, 1000 - 3 * 60 = 820.
  EXPECT_EQ(d.values[2][1], 820);
  EXPECT_EQ(f.chart(0).title, QStringLiteral("收支表"));
  EXPECT_EQ(f.chart(0).type, 1);
}

TEST_F(Chart, SeriesByRowAndABlockSelectionChooseTheData) {
  frmDesGraph f;
  open(f);
  f.chkXorY->setChecked(true);
  f.loadChartData();
  ChartData d = f.chart(0).data;
  ASSERT_EQ(d.rows(), 2);    // one series a category: the value columns become the rows
  ASSERT_EQ(d.cols(), 10);
  EXPECT_EQ(d.rowLabels.at(1), QStringLiteral("支出"));
  EXPECT_EQ(d.colLabels.at(0), QStringLiteral("1月"));
  // The same 820 as with series by column, its indexes swapped.
  EXPECT_EQ(d.values[1][2], 820);
  f.chkXorY->setChecked(false);
  // Columns 1 to 2, rows 3 to 7: five months and, as column 1 is the category, a single series.
  // Its last value is month 7 with 700.
  f.Grid1->SetSelection(1, 3, 2, 7);
  f.loadChartData();
  d = f.chart(0).data;
  ASSERT_EQ(d.rows(), 5);
  ASSERT_EQ(d.cols(), 1);
  EXPECT_EQ(d.rowLabels.front(), QStringLiteral("3月"));
  EXPECT_EQ(d.values[4][0], 700);
  f.Grid1->setColHidden(3, true);
  // A single selected cell does not count as a block: column 1 alone holds no value column, but a
  // series is still charted.
  f.Grid1->SetSelection(1, 1, 1, 1);
  f.loadChartData();
  EXPECT_EQ(f.chart(0).data.cols(), 1);   // a hidden column gives no series
}

TEST_F(Chart, TopNIsKeptWithinThirtyAndTheRows) {
  frmDesGraph f;
  open(f);
  // 0 and -2 go to the maximum, not to 1. The maximum is 10 here, the number of rows, and 30 for
  // the grid of 40 rows below.
  const std::pair<const char*, const char*> cases[] = {{"0", "10"}, {"31", "10"}, {"-2", "10"}, {"4", "4"}};
  for (const auto& [in, out] : cases) {
    f.txtNumber->setText(QString::fromUtf8(in));
    f.txtNumber_LostFocus();
    EXPECT_EQ(f.txtNumber->text(), QString::fromUtf8(out)) << in;
  }
  // Leaving the box corrects its text; loadChartData then cuts the data to that number.
  f.loadChartData();
  EXPECT_EQ(f.chart(0).data.rows(), 4);

  auto big = makeGrid(40, 2);
  frmDesGraph g;
  g.resize(800, 600);
  g.x_Col = 1;
  g.readGrid(big.get(), {2}, 0);
  for (const char* in : {"0", "31"}) {
    g.txtNumber->setText(QString::fromUtf8(in));
    g.txtNumber_LostFocus();
    EXPECT_EQ(g.txtNumber->text(), QStringLiteral("30"));
  }
}

TEST_F(Chart, HeadingClicksSortBothWaysAndMoveTheArrow) {
  frmDesGraph f;
  open(f);
  f.Grid_Order(*f.Grid1, 2, 0);
  EXPECT_EQ(f.Grid1->GetText(2, 0), QStringLiteral("收入↓"));   // no direction yet: descending
  // The values are compared as numbers; as text, 900 would be on top.
  EXPECT_EQ(f.Grid1->GetText(2, 1), QStringLiteral("1000"));
  f.Grid_Order(*f.Grid1, 2, 0);
  EXPECT_EQ(f.Grid1->GetText(2, 0), QStringLiteral("收入↑"));
  EXPECT_EQ(f.Grid1->GetText(2, 1), QStringLiteral("100"));
  // Another column takes over the direction in force, ascending, instead of starting with
  // descending again. The arrow is part of the heading's text, so the old heading has to be
  // restored.
  f.Grid_Order(*f.Grid1, 3, 0);
  EXPECT_EQ(f.Grid1->GetText(2, 0), QStringLiteral("收入"));
  EXPECT_EQ(f.Grid1->GetText(3, 0), QStringLiteral("支出↑"));
}

TEST_F(Chart, OneChartPrintsPortraitOnHalfTheHeightTwoLandscapeOnTwoThirds) {
  struct Case {
    int count, orientation;
    double factor;
  } cases[] = {{1, 1, 0.5}, {2, 2, 2.0 / 3}, {4, 2, 1.0}};
  for (const Case& c : cases) {
    frmDesGraph f;
    open(f);
    f.cboNumber->setCurrentIndex(c.count - 1);
    f.cboNumber_Click();
    FakeCanvas fake;
    fake.canvas.setPaperSize(print::kPaperA4);
    f.printCharts(fake.canvas);
    // The page is read from jobs(), so the document has to be ended first.
    fake.canvas.EndDoc();
    ASSERT_EQ(fake.backend.jobs().size(), 1u);
    const print::Page& page = fake.backend.jobs().back().pages.at(0);
    EXPECT_EQ(page.setup.orientation, c.orientation) << c.count;
    const print::Op* pic = nullptr;
    for (const print::Op& op : page.ops)
      if (op.kind == print::Op::Kind::Picture) pic = &op;
    ASSERT_NE(pic, nullptr);
    const QRect area = page.setup.printable;
    // The picture spans the printable width at each count, so several charts share one picture
    // instead of getting one each.
    EXPECT_NEAR(pic->p2.x() - pic->p1.x(), area.width(), 2) << c.count;
    EXPECT_NEAR(pic->p2.y() - pic->p1.y(), area.height() * c.factor, 2) << c.count;
    EXPECT_NEAR(pic->p1.y(), fake.canvas.metrics().lineHeight(fake.canvas.font()), 1) << "below the caption's line";
  }
}

// The caption "图表打印" prints whole: on the page, and the chart picture starts below its line.
TEST_F(Chart, TheCaptionPrintsWholeAboveThePicture) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                pdftohtml = QStandardPaths::findExecutable(QStringLiteral("pdftohtml"));
  if (pdftotext.isEmpty() || pdftohtml.isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  QTemporaryDir dir;
  state().printerName = QStringLiteral("PDF");
  for (const int count : {1, 2}) {
    frmDesGraph f;
    open(f);
    f.cboNumber->setCurrentIndex(count - 1);
    f.cboNumber_Click();
    state().pdfFile = dir.filePath(QStringLiteral("chart%1.pdf").arg(count));
    f.cmdPrint2_Click();
    // The PDF has to be finished before pdftotext opens it, so it is let go of here.
    state().pdf.reset();
    QProcess run;
    // With -bbox each word comes with its box in points, measured from the top left. The caption
    // has no space, so it arrives as one word that the pattern can match.
    run.start(pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), state().pdfFile,
                          QStringLiteral("-")});
    run.waitForFinished(30000);
    const QString words = QString::fromUtf8(run.readAllStandardOutput());
    const QRegularExpressionMatch page =
        QRegularExpression(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">")).match(words);
    const QRegularExpressionMatch caption =
        QRegularExpression(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                          "yMax=\"([\\d.]+)\">图表打印</word>"))
            .match(words);
    ASSERT_TRUE(page.hasMatch() && caption.hasMatch()) << count << words.toStdString();
    const QRectF box(QPointF(caption.captured(1).toDouble(), caption.captured(2).toDouble()),
                     QPointF(caption.captured(3).toDouble(), caption.captured(4).toDouble()));
    EXPECT_TRUE(QRectF(0, 0, page.captured(1).toDouble(), page.captured(2).toDouble()).contains(box)) << count;
    // The picture as placed on the page, in points (pdftohtml at zoom 1).
    run.start(pdftohtml, {QStringLiteral("-xml"), QStringLiteral("-zoom"), QStringLiteral("1"), state().pdfFile,
                          dir.filePath(QStringLiteral("chart%1").arg(count))});
    run.waitForFinished(30000);
    QFile xml(dir.filePath(QStringLiteral("chart%1.xml").arg(count)));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly)) << count;
    const QRegularExpressionMatch image =
        QRegularExpression(QStringLiteral("<image top=\"([-\\d.]+)\" left=\"([-\\d.]+)\" width=\"([\\d.]+)\" "
                                          "height=\"([\\d.]+)\""))
            .match(QString::fromUtf8(xml.readAll()));
    ASSERT_TRUE(image.hasMatch()) << count;
    // The pattern captures top before left, while QRectF takes left first. In both tools' output y
    // grows downwards, so the picture must start at or below the caption's bottom, with half a
    // point of tolerance.
    const QRectF picture(image.captured(2).toDouble(), image.captured(1).toDouble(), image.captured(3).toDouble(),
                         image.captured(4).toDouble());
    EXPECT_GE(picture.top(), box.bottom() - 0.5) << count << ": the picture covers the caption's foot";
  }
}

TEST_F(Chart, TwoChartsOfATenRowGridShowSideBySide) {
  frmDesGraph f;
  open(f);
  f.cboNumber->setCurrentIndex(1);
  f.cboNumber_Click();
  // The type buttons and the title box act on the chart chosen here, so this comes before them.
  f.cboThis->setCurrentIndex(1);
  f.cboThis_Click();
  f.OptType[1]->setChecked(true);
  f.OptType_Click(1);
  f.txtTitleName->setText(QStringLiteral("支出对比"));
  // setText does not emit editingFinished, so the test emits it as leaving the box would.
  emit f.txtTitleName->editingFinished();
  f.loadChartData();
  f.show();
  // Lets the pending layout events run before visibility and positions are read.
  QApplication::processEvents();
  EXPECT_TRUE(f.MSChart[1]->isVisible());
  EXPECT_EQ(f.MSChart[1]->x(), f.MSChart[0]->width());
  // Button 1 gives type 0: a button's index is not the chart type.
  EXPECT_EQ(f.chart(1).type, 0);
  EXPECT_EQ(f.chart(1).title, QStringLiteral("支出对比"));
  EXPECT_EQ(f.chart(1).data.rows(), 10);
  testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/frmDesGraph.png"));
}

TEST(ChartRenderer, EveryTypeDrawsSomething) {
  ChartSetup c;
  c.title = QStringLiteral("标题");
  c.data.rowLabels = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
  c.data.colLabels = {QStringLiteral("一"), QStringLiteral("二")};
  // One inner list per row label. The -1 makes each type cope with a negative value, stacked and
  // unstacked.
  c.data.values = {{1, 4}, {3, 2}, {5, -1}};
  for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 16}) {
    for (bool stacked : {false, true}) {
      c.type = type;
      c.stacked = stacked;
      QImage img(400, 300, QImage::Format_RGB32);
      img.fill(Qt::white);
      QPainter p(&img);
      drawChart(p, QRectF(0, 0, 400, 300), c);
      p.end();
      int coloured = 0;
      // Samples every third pixel both ways, away from the top 60 and bottom 20 rows. A saturation
      // above 80 rules out white, grey and black, so the count stands for coloured chart parts.
      for (int y = 60; y < 280; y += 3)
        for (int x = 0; x < 400; x += 3) {
          const QColor px = img.pixelColor(x, y);
          if (px.saturation() > 80) ++coloured;
        }
      EXPECT_GT(coloured, type == 16 ? 3 : 20) << type << " " << stacked;   // scatter: dots only
    }
  }
}

}  // namespace
}  // namespace zk_Pnt::test
