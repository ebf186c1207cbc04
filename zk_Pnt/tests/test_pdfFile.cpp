// PDF files of the PDF printer: what a user searches and copies is the printed text, read back
// without normalising; continuous paper comes in pages that viewers open.
#include "PdfReadBack.h"
#include "PntTest.h"
#include "db/Connect.h"
#include "print/Units.h"
#include "zk_Pnt/mdlGridPrint.h"
#include "zk_Pnt/mdlTask.h"
#include "zk_Pnt/zkPrint.h"

#include <QHash>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zk_Pnt::test {
namespace {

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString& file) {
  return run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
}

// The common characters, never their radical look-alikes.
void expectNoRadicals(const QString& text) {
  for (const QChar c : text) EXPECT_FALSE(c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) << QString(c).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("人")));
  EXPECT_TRUE(text.contains(QStringLiteral("页")));
}

class PdfText : public PntTest {
 protected:
  PdfText() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) return;
    state().printerName = QStringLiteral("PDF");
    state().pdfFile = dir_.filePath(QStringLiteral("out.pdf"));
  }
  QTemporaryDir dir_;
};

TEST_F(PdfText, AGridPdfHoldsItsCodesPageNumbersAndCharacters) {
  if (state().pdfFile.isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  state().myName = QStringLiteral("收支表");
  loadPrintTask();
  state().task.continuous = 0;
  state().task.fRows = 30;
  conn().execute(QStringLiteral("INSERT INTO tPntSetDetail (fPrintTask, fTabType, fRow, fAlignment, fContent, fFontName, "
                                "fFontSize) VALUES (?, 1, 1, 2, '{页码}', '宋体', 9)"),
                 {state().myName});
  auto g = makeGrid(500, 2);
  g->SetText(1, 0, QStringLiteral("编号"));
  g->SetText(2, 0, QStringLiteral("负责人"));
  for (int r = 1; r <= 500; ++r) g->SetText(1, r, QStringLiteral("R%1").arg(r, 4, 10, QLatin1Char('0')));
  state().Pgrid = g.get();
  ASSERT_TRUE(printToPrinter());
  const QString text = pdfText(state().pdfFile);   // before the request ends: the file is complete
  state().pdf.reset();
  EXPECT_TRUE(text.contains(QStringLiteral("R0001")));
  EXPECT_TRUE(text.contains(QStringLiteral("R0500")));
  EXPECT_TRUE(text.contains(QStringLiteral("第1/17页")));
  EXPECT_TRUE(text.contains(QStringLiteral("第17/17页")));
  expectNoRadicals(text);
}

TEST_F(PdfText, AContinuousGridComesInPagesOfAtMost200Inches) {
  if (state().pdfFile.isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  state().myName = QStringLiteral("收支表");
  loadPrintTask();
  state().task.continuous = 1;
  state().task.fRows = 30;
  state().task.fheight = 280;
  auto g = makeGrid(3000, 2);   // some 23 m of rows
  for (int r = 1; r <= 3000; ++r) g->SetText(1, r, QStringLiteral("R%1").arg(r, 4, 10, QLatin1Char('0')));
  state().Pgrid = g.get();
  ASSERT_TRUE(printToPrinter());
  state().pdf.reset();
  const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                       QStringLiteral("99"), state().pdfFile});
  const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+[\\d.]+ x ([\\d.]+)"));
  double length = 0;
  int pages = 0;
  for (auto it = size.globalMatch(info); it.hasNext(); ++pages) {
    const double height = it.next().captured(1).toDouble();
    EXPECT_LE(height, 14400.0);
    length += height;
  }
  EXPECT_GE(pages, 2) << info.toStdString();
  // The sheet ends below its last line, not a share of the page height further down.
  const QString last = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(pages),
                                                         QStringLiteral("-l"), QString::number(pages), state().pdfFile,
                                                         QStringLiteral("-")});
  const QRegularExpression foot(QStringLiteral("<page width=\"[\\d.]+\" height=\"([\\d.]+)\">|yMax=\"([\\d.]+)\""));
  double height = 0, bottom = 0;
  for (auto it = foot.globalMatch(last); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.hasCaptured(1) && !m.captured(1).isEmpty()) height = m.captured(1).toDouble();
    else bottom = std::max(bottom, m.captured(2).toDouble());
  }
  EXPECT_GT(bottom, 0);
  EXPECT_LT(height - bottom, 30 / 25.4 * 72) << "no empty sheet below the last row";
  EXPECT_LT(length, 100.2 * 280 * print::kTwipsPerMm / print::kTwipsPerPoint);
  const QString text = pdfText(state().pdfFile);
  for (const int r : {1, 2999, 3000})
    EXPECT_EQ(text.count(QStringLiteral("R%1").arg(r, 4, 10, QLatin1Char('0'))), 1) << r;   // once, whole
}

// The PDF printer takes the paper that holds the task's page whole: its A4 as it stands for a page
// that fits, turned for a page wider than tall, where A4 holds it neither way a sheet whose printable
// area is the page.
// The jobs of one request share one file, each page on its own paper, and the right-aligned head
// line and page number lie on it.
TEST_F(PdfText, EveryJobPrintsOnAPaperThatHoldsItsTasksPageWhole) {
  if (state().pdfFile.isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  state().myName = QStringLiteral("收支表");
  loadPrintTask();
  state().task.continuous = 0;
  state().task.fRows = 30;
  state().task.fDefault = 0;
  headAndPageNumber();
  auto g = makeGrid(40, 6);   // two pages of 30 rows
  state().Pgrid = g.get();
  const struct Case {
    const char* what;
    int16_t width;
    int32_t height;
    double sheetWidth, sheetHeight;   // points
  } cases[] = {
      {"a portrait page: A4 as before", 200, 280, 595.3, 841.9},
      {"a landscape A4 page: A4 turned", 288, 201, 841.9, 595.3},
      {"a page no A4 holds: its own size and the border", 320, 240, (320 * 56.7 + 480) / 20, (240 * 56.7 + 480) / 20},
      {"portrait again after landscape", 201, 288, 595.3, 841.9},
  };
  for (const Case& c : cases) {
    state().task.fwidth = c.width;
    state().task.fheight = c.height;
    ASSERT_TRUE(printToPrinter()) << c.what;
  }
  state().pdf.reset();
  const std::vector<BoxedPage> pages = boxedPages(state().pdfFile);
  ASSERT_EQ(pages.size(), 2 * std::size(cases));
  for (size_t i = 0; i < pages.size(); ++i) {
    const Case& c = cases[i / 2];
    const BoxedPage& p = pages[i];
    EXPECT_NEAR(p.width, c.sheetWidth, 0.5) << c.what;
    EXPECT_NEAR(p.height, c.sheetHeight, 0.5) << c.what;
    for (const QString& w : {QStringLiteral("制表人:张三"), QStringLiteral("第%1/2页").arg(i % 2 + 1)})
      expectRightAlignedWhole(p, w, c.what);
  }
}

TEST_F(PdfText, AReportPdfHoldsItsCodesAndCharacters) {
  if (state().pdfFile.isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  conn().execute(QStringLiteral("CREATE TABLE tRptData (fNo VARCHAR(20))"));
  for (const QString& v : {QStringLiteral("R0001"), QStringLiteral("人员页")})
    conn().execute(QStringLiteral("INSERT INTO tRptData (fNo) VALUES (?)"), {v});
  conn().execute(QStringLiteral("INSERT INTO tPntDes (fName, fTabType, fEntries) VALUES ('P', 'test', 10)"));
  conn().execute(QStringLiteral("INSERT INTO tPntDesDetail (fName, fFontName, fFontSize, fTabType, fSource, fRecord, "
                                "ftext, fX1, fX2, fY1, fY2) VALUES ('P', '宋体', 12, 2, 1, 1, 'fNo', 0, 40, 0, 5)"));
  auto rows = std::make_shared<db::Recordset>(conn().open(QStringLiteral("SELECT * FROM tRptData ORDER BY rowid")));
  setPrinterList([] { return QStringList{QStringLiteral("PDF")}; });
  {
    zkPrint c;
    c.setProp(QStringLiteral("userpath"), set_.path());
    c.setProp(QStringLiteral("Password"), db::accountSetPassword());
    c.setProp(QStringLiteral("FullName"), QStringLiteral("测试公司"));
    c.setProp(QStringLiteral("myName"), QStringLiteral("P"));
    c.setProp(QStringLiteral("myType"), 1);
    c.setProp(QStringLiteral("myPower1"), 0);
    c.setProperty("RecSource", QVariant::fromValue(rows));
    c.Refresh();
  }
  setPrinterList({});
  const QString text = pdfText(state().pdfFile);
  EXPECT_TRUE(text.contains(QStringLiteral("R0001"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("人员页"))) << text.toStdString();
  expectNoRadicals(text);
}

}  // namespace
}  // namespace zk_Pnt::test
