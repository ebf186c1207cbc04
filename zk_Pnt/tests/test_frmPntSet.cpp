// The grid print settings window: opening on a task, the box rules, choosing, renaming and
// deleting tasks, storing, the export, and the preview it opens.
#include "zk_Pnt/frmPntSet.h"

#include "PdfReadBack.h"
#include "PntTest.h"
#include "print/Paper.h"
#include "print/PrinterService.h"
#include "print/TextMetrics.h"
#include "print/Units.h"
#include "settings/Settings.h"
#include "testing/Screenshot.h"
#include "zk_Pnt/frmDesGraph.h"
#include "zk_Pnt/frmPntPrev.h"
#include "zk_Pnt/mdlGridPrint.h"
#include "zk_Pnt/mdlTask.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zk_Pnt::test {
namespace {

class SettingsWindow : public PntTest {
 protected:
  SettingsWindow() {
    grid_ = makeGrid(40, 3);
    grid_->SetText(1, 0, QStringLiteral("客户"));
    grid_->SetText(2, 0, QStringLiteral("收入\r\n本月"));
    grid_->SetText(3, 0, QStringLiteral("收入\r\n累计"));
    for (int r = 1; r <= 40; ++r) grid_->setCellType(3, r, grid::CellType::Float);
    PntState& s = state();
    s.Pgrid = grid_.get();
    s.myName = QStringLiteral("客户表");
    s.myPower1 = 1;
    s.graphics = 1;
    s.printerName = QStringLiteral("PDF");
  }
  // Three tasks of the category 客户, the second with its own margins.
  void threeTasks() {
    PntState& s = state();
    s.TableType = QStringLiteral("客户");
    for (const char* name : {"甲表", "乙表", "丙表"}) {
      s.myName = QString::fromUtf8(name);
      s.task = TaskSettings{};
      s.task.fLeft = s.myName == QStringLiteral("乙表") ? 25 : 10;
      savePrintTask();
      readPageRows();
    }
    s.myName = QStringLiteral("甲表");
    loadPrintTask();
  }
  long count(const QString& sql, const db::Params& p = {}) { return long(conn().open(sql, p)[0].toLong()); }
  // The task printed page by page on the page typed, with a head line and page numbers.
  void pagedTask() {
    loadPrintTask();
    state().task.fDefault = 0;
    state().task.continuous = 0;
    headAndPageNumber();
  }
  // The printed file's pages all sized width x height points, each with the head line and its
  // page number whole on it.
  static void expectWholePages(const QString& file, double width, double height, const char* what) {
    const std::vector<BoxedPage> pages = boxedPages(file);
    ASSERT_FALSE(pages.empty()) << what;
    for (size_t i = 0; i < pages.size(); ++i) {
      const BoxedPage& p = pages[i];
      EXPECT_NEAR(p.width, width, 0.5) << what;
      EXPECT_NEAR(p.height, height, 0.5) << what;
      for (const QString& w : {QStringLiteral("制表人:张三"), QStringLiteral("第%1/%2页").arg(i + 1).arg(pages.size())})
        expectRightAlignedWhole(p, w, what);
    }
  }

  std::unique_ptr<grid::Grid> grid_;
};

TEST_F(SettingsWindow, OpeningStoresAMissingTaskAndShowsItsSettings) {
  loadPrintTask();
  conn().execute(QStringLiteral("DELETE FROM tPntSet"));
  FrmPntSet f;
  f.load();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntSet WHERE fPrintTask = ?"), {QStringLiteral("客户表")}), 1);
  EXPECT_EQ(f.TxtLeft->text(), QStringLiteral("10"));
  EXPECT_EQ(f.TxtRows->text(), QStringLiteral("30"));
  EXPECT_TRUE(f.chkNoTotle->isChecked());   // no amount in words
  EXPECT_FALSE(f.chkNoTotle->isEnabled());
  EXPECT_FALSE(f.SSTab1->isTabVisible(3));   // no category
  EXPECT_EQ(f.List2->count(), 3);
  EXPECT_EQ(f.List2->item(1)->text(), QStringLiteral(" 2 - 收入\r\n本月"));
  EXPECT_EQ(f.cboCol->count(), 3);   // the captions row holds no number cells
  EXPECT_EQ(f.List3->item(2)->checkState(), Qt::Checked);
  testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/FrmPntSet.png"));
}

// A task that was never stored prints on the paper its settings window shows: the PDF's
// pages, the preview's sheet and the settings' paper are one size.
TEST_F(SettingsWindow, AFreshTaskPrintsOnThePaperItsSettingsShow) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  state().task = TaskSettings{};   // as a new process holds them
  conn().execute(QStringLiteral("DELETE FROM tPntSet"));
  loadPrintTask();
  QTemporaryDir dir;
  state().pdfFile = dir.filePath(QStringLiteral("fresh.pdf"));
  FrmPntSet f;
  f.load();
  f.drawPageSketch();
  EXPECT_FALSE(f.chkContinue->isChecked());
  const PaperMeasures paper = measureTaskPaper();
  EXPECT_EQ(f.LabPaper->text(), getTaskPaperSizeName());
  ui_.answer(ui::vbOK);
  f.cmdPrint_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("开始进行表单打印,确认?"));
  state().pdf.reset();   // the request's end closes the file
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("9"), state().pdfFile});
  info.waitForFinished(60000);
  const QString out = QString::fromUtf8(info.readAllStandardOutput());
  const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+)"));
  int pages = 0;
  for (auto it = size.globalMatch(out); it.hasNext(); ++pages) {
    const QRegularExpressionMatch m = it.next();
    EXPECT_NEAR(m.captured(1).toDouble(), paper.width / 20, 1) << out.toStdString();
    EXPECT_NEAR(m.captured(2).toDouble(), paper.height / 20, 1) << out.toStdString();
  }
  EXPECT_EQ(pages, 2) << out.toStdString();   // 40 rows, 30 a page
  FrmPntPrev p;
  p.load();
  EXPECT_NEAR(p.page().setup.sheet.width(), paper.width, 20);
  EXPECT_NEAR(p.page().setup.sheet.height(), paper.height, 20);
}

// The PDF printer takes the paper that holds the page typed in the window: the window's paper and
// usable size, the preview's sheet and the PDF's pages follow the page as it changes.
TEST_F(SettingsWindow, ThePdfPrintersPaperFollowsThePageTyped) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  loadPrintTask();
  state().task.fDefault = 0;
  const QString a4 = print::findPaper(print::kPaperA4)->name, own = QStringLiteral("用户定义");
  const struct Case {
    const char* what;
    int width, height;
    QString paper;
    QSize sheet;   // twips
    QString usable;
  } cases[] = {
      {"a landscape A4 page: A4 turned", 288, 201, a4 + QStringLiteral(" 横向"), {16840, 11907}, QStringLiteral("( 288 x 201 )")},
      {"a page no A4 holds: its own size and the border", 320, 240, own, {18624, 14088}, QStringLiteral("( 320 x 240 )")},
      {"a portrait page: A4 as it stands", 200, 280, a4, {11907, 16840}, QStringLiteral("( 201 x 288 )")},
  };
  FrmPntSet f;
  f.load();
  QTemporaryDir dir;
  for (const Case& c : cases) {
    f.Txtwidth->setText(QString::number(c.width));
    f.Txtheight->setText(QString::number(c.height));
    EXPECT_EQ(f.LabPaper->text(), c.paper) << c.what;
    EXPECT_EQ(f.Label5->text(), c.usable) << c.what;
    FrmPntPrev p;
    p.load();
    EXPECT_EQ(p.page().setup.sheet, c.sheet) << c.what;
    state().pdfFile = dir.filePath(QString::number(c.width) + QStringLiteral(".pdf"));
    ui_.answer(ui::vbOK);
    f.cmdPrint_Click();
    state().pdf.reset();   // the request's end closes the file
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {state().pdfFile});
    info.waitForFinished(60000);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(out);
    EXPECT_NEAR(m.captured(1).toDouble(), c.sheet.width() / 20.0, 0.5) << c.what << out.toStdString();
    EXPECT_NEAR(m.captured(2).toDouble(), c.sheet.height() / 20.0, 0.5) << c.what << out.toStdString();
  }
}

// The printer dialog sets the paper up. With the default page ticked the page is the usable size
// of the paper and orientation chosen there, however often it is ticked and whatever page was
// typed before; the window shows that paper, stores the page and prints it on it. Without the
// tick the typed page stays.
TEST_F(SettingsWindow, TheDefaultPageIsTheUsableSizeOfThePaperSetInThePrinterDialog) {
  if (pdfTool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  pagedTask();
  FrmPntSet f;
  f.load();
  const QString a4 = print::findPaper(print::kPaperA4)->name;
  const auto page = [&] { return f.Txtwidth->text() + QStringLiteral(" x ") + f.Txtheight->text(); };
  const auto landscape = [](QPrinter& p) { p.setPageOrientation(QPageLayout::Landscape); };

  f.Txtwidth->setText(QStringLiteral("200"));
  f.Txtheight->setText(QStringLiteral("280"));
  ui_.answerPrinter(true, landscape);
  f.LabPrinter_Click();
  EXPECT_EQ(page(), QStringLiteral("200 x 280")) << "no tick: the typed page stays";
  EXPECT_EQ(f.Label5->text(), QStringLiteral("( 201 x 288 )")) << "on the A4 that holds it";
  EXPECT_EQ(f.LabPaper->text(), a4);

  f.Txtwidth->setText(QStringLiteral("320"));   // a page no A4 holds, before the tick
  f.Txtheight->setText(QStringLiteral("240"));
  for (int i = 0; i < 3; ++i) {
    f.chkDefaltPage->click();
    EXPECT_EQ(page(), QStringLiteral("288 x 201")) << "tick " << i + 1;
    f.chkDefaltPage->click();
  }
  f.chkDefaltPage->click();
  ui_.answerPrinter(true, [](QPrinter& p) { p.setPageOrientation(QPageLayout::Portrait); });
  f.LabPrinter_Click();
  EXPECT_EQ(page(), QStringLiteral("201 x 288"));
  bool openedLandscape = true;
  ui_.answerPrinter(true, [&](QPrinter& p) {
    openedLandscape = p.pageLayout().orientation() == QPageLayout::Landscape;
    landscape(p);
  });
  f.LabPrinter_Click();
  EXPECT_FALSE(openedLandscape) << "the dialog opens on the orientation in force";
  EXPECT_EQ(page(), QStringLiteral("288 x 201"));
  ui_.answerPrinter(true, [&](QPrinter& p) { openedLandscape = p.pageLayout().orientation() == QPageLayout::Landscape; });
  f.LabPrinter_Click();
  EXPECT_TRUE(openedLandscape) << "the dialog opens on the orientation in force";
  EXPECT_EQ(page(), QStringLiteral("288 x 201")) << "accepted unchanged";
  EXPECT_FALSE(f.Txtwidth->isEnabled());
  EXPECT_EQ(f.LabPaper->text(), a4 + QStringLiteral(" 横向"));
  EXPECT_EQ(f.Label5->text(), QStringLiteral("( 288 x 201 )"));
  EXPECT_GT(measureTaskPaper().width, measureTaskPaper().height) << "the sketch shows the sheet turned";
  testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/FrmPntSet_landscape.png"));

  ui_.answer(ui::vbOK);
  f.cmdSaveSet_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("打印设置保存完毕!"));
  EXPECT_EQ(count(QStringLiteral("SELECT fwidth * 1000 + fheight FROM tPntSet WHERE fPrintTask = ? AND fDefault = 1"),
                  {state().myName}),
            288201);

  QTemporaryDir dir;
  state().pdfFile = dir.filePath(QStringLiteral("landscape.pdf"));
  ui_.answer(ui::vbOK);
  f.cmdPrint_Click();
  state().pdf.reset();
  expectWholePages(state().pdfFile, 841.9, 595.3, "landscape A4");
}

// The size line shows the whole millimetres the store check accepts, so a page typed as it says is
// stored, on the paper as set, turned, or chosen, and on a sheet of the page's own size, which the
// PDF printer gives a page no paper holds: its printable area holds the page, which prints whole.
TEST_F(SettingsWindow, APageTypedAsTheSizeLineSaysIsStoredAndPrintsWhole) {
  if (pdfTool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  pagedTask();
  const struct Case {
    const char* what;
    int paperSize;
    int width, height;   // typed first
    QString line;        // the size line then
  } cases[] = {
      {"A4", print::kPaperA4, 200, 280, QStringLiteral("( 201 x 288 )")},
      {"A4 turned", print::kPaperA4, 280, 200, QStringLiteral("( 288 x 201 )")},
      {"A3 chosen", 8, 280, 400, QStringLiteral("( 288 x 411 )")},
      {"a sheet of its own", print::kPaperA4, 320, 240, QStringLiteral("( 320 x 240 )")},
      {"a sheet of its own, millimetres of no whole twips", print::kPaperA4, 322, 241, QStringLiteral("( 322 x 241 )")},
  };
  FrmPntSet f;
  f.load();
  for (const Case& c : cases) {
    state().paperSize = c.paperSize;
    f.Txtwidth->setText(QString::number(c.width));
    f.Txtheight->setText(QString::number(c.height));
    EXPECT_EQ(f.Label5->text(), c.line) << c.what;
    const QStringList shown = f.Label5->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(shown.size(), 5) << c.what;
    f.Txtwidth->setText(shown[1]);
    f.Txtheight->setText(shown[3]);
    EXPECT_EQ(f.Label5->text(), c.line) << c.what << ": the page as the line says stays on its paper";
    ui_.answer(ui::vbOK);
    f.cmdSaveSet_Click();
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("打印设置保存完毕!")) << c.what;
    EXPECT_EQ(count(QStringLiteral("SELECT fwidth * 1000 + fheight FROM tPntSet WHERE fPrintTask = ?"), {state().myName}),
              shown[1].toInt() * 1000 + shown[3].toInt())
        << c.what;
  }
  // The last page to its right edge: no right margin.
  f.txtRight->setText(QStringLiteral("0"));
  QTemporaryDir dir;
  state().pdfFile = dir.filePath(QStringLiteral("own.pdf"));
  ui_.answer(ui::vbOK);
  f.cmdPrint_Click();
  state().pdf.reset();
  expectWholePages(state().pdfFile, (print::kTwipsPerMm * 322 + 480) / 20, (print::kTwipsPerMm * 241 + 480) / 20,
                   "a sheet of its own");
}

// On the PDF printer a page the printable area of its paper does not hold as 存盘 counts, as set or
// turned, gets a sheet of its own, the page and the border: 存盘 stores it and it prints whole there.
// A page that area holds stays on the paper.
TEST_F(SettingsWindow, APageItsPaperDoesNotHoldGetsASheetOfItsOwnThatStoresAndPrintsWhole) {
  if (pdfTool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  pagedTask();
  const QString a4 = print::findPaper(print::kPaperA4)->name, own = QStringLiteral("用户定义");
  const auto ownSide = [](int mm) { return (std::ceil(mm * print::kTwipsPerMm) + 2 * print::kUnprintableTwips) / 20; };
  const struct Case {
    const char* what;
    int width, height;
    QString paper;
    double sheetWidth, sheetHeight;   // points; 0: the page's own sheet
  } cases[] = {
      {"over A4's printable area, within its sheet", 205, 292, own, 0, 0},
      {"A4's own size", 210, 297, own, 0, 0},
      {"a millimetre over the printable width", 202, 288, own, 0, 0},
      {"turned, over the printable area", 290, 205, own, 0, 0},
      {"larger than the sheet", 211, 297, own, 0, 0},
      {"the printable height and 1 %", 201, 290, a4, 595.3, 841.9},
      {"turned, the printable area", 288, 201, a4 + QStringLiteral(" 横向"), 841.9, 595.3},
  };
  state().paperSize = print::kPaperA4;
  FrmPntSet f;
  f.load();
  QTemporaryDir dir;
  for (const Case& c : cases) {
    f.Txtwidth->setText(QString::number(c.width));
    f.Txtheight->setText(QString::number(c.height));
    EXPECT_EQ(f.LabPaper->text(), c.paper) << c.what;
    ui_.answer(ui::vbOK);
    f.cmdSaveSet_Click();
    EXPECT_EQ(ui_.shown().back().text, QStringLiteral("打印设置保存完毕!")) << c.what;
    EXPECT_EQ(count(QStringLiteral("SELECT fwidth * 1000 + fheight FROM tPntSet WHERE fPrintTask = ?"), {state().myName}),
              c.width * 1000 + c.height)
        << c.what;
    state().pdfFile = dir.filePath(QStringLiteral("%1x%2.pdf").arg(c.width).arg(c.height));
    ui_.answer(ui::vbOK);
    f.cmdPrint_Click();
    state().pdf.reset();
    expectWholePages(state().pdfFile, c.sheetWidth > 0 ? c.sheetWidth : ownSide(c.width),
                     c.sheetHeight > 0 ? c.sheetHeight : ownSide(c.height), c.what);
  }
}

// The printer, paper and orientation set up in the printer dialog are the printer's in the next run
// of the program too: a task with the default page opens on landscape A4 and prints on it, and the
// dialog opens on the paper the window names. A printer since removed gives the default printer.
TEST_F(SettingsWindow, ThePrinterAsSetUpLastsIntoTheNextRun) {
  if (pdfTool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  pagedTask();
  state().task.fDefault = 1;
  savePrintTask();
  // A new run: the printer and the task as a new process finds them; the settings stay.
  const auto newRun = [&] {
    PntState& s = state();
    s.printerName.clear();
    s.paperSize = 0;
    s.orientation = 1;
    s.task = TaskSettings{};
    loadPrintTask();
  };
  const QString a4 = print::findPaper(print::kPaperA4)->name;
  const auto page = [](const FrmPntSet& f) { return f.Txtwidth->text() + QStringLiteral(" x ") + f.Txtheight->text(); };
  {
    newRun();
    FrmPntSet f;
    f.load();
    EXPECT_EQ(page(f), QStringLiteral("201 x 288"));
    ui_.answerPrinter(true, [](QPrinter& p) { p.setPageOrientation(QPageLayout::Landscape); });
    f.LabPrinter_Click();
    EXPECT_EQ(page(f), QStringLiteral("288 x 201"));
  }
  newRun();
  FrmPntSet f;
  f.load();
  EXPECT_EQ(state().printerName, QStringLiteral("PDF"));
  EXPECT_EQ(page(f), QStringLiteral("288 x 201")) << "the next run opens landscape";
  EXPECT_EQ(f.LabPaper->text(), a4 + QStringLiteral(" 横向"));
  QTemporaryDir dir;
  state().pdfFile = dir.filePath(QStringLiteral("next.pdf"));
  ui_.answer(ui::vbOK);
  f.cmdPrint_Click();
  state().pdf.reset();
  expectWholePages(state().pdfFile, 841.9, 595.3, "the next run's print");

  // The dialog opens on the paper the window names: A4 turned, or the page's own sheet.
  f.chkDefaltPage->click();
  const struct Opens {
    int width, height;
    QString paper;
    QSizeF sheet;   // mm, as the dialog opens on it
  } opens[] = {
      {280, 200, a4 + QStringLiteral(" 横向"), {297, 210}},
      {290, 205, QStringLiteral("用户定义"), {290 + 2 * print::kUnprintableTwips / print::kTwipsPerMm,
                                          205 + 2 * print::kUnprintableTwips / print::kTwipsPerMm}},
  };
  for (const Opens& o : opens) {
    f.Txtwidth->setText(QString::number(o.width));
    f.Txtheight->setText(QString::number(o.height));
    EXPECT_EQ(f.LabPaper->text(), o.paper);
    QSizeF opened;
    ui_.answerPrinter(false, [&](QPrinter& p) { opened = p.pageLayout().fullRect(QPageLayout::Millimeter).size(); });
    f.LabPrinter_Click();
    EXPECT_NEAR(opened.width(), o.sheet.width(), 0.5) << o.paper.toStdString();
    EXPECT_NEAR(opened.height(), o.sheet.height(), 0.5) << o.paper.toStdString();
  }

  settings::SaveSetting(QStringLiteral("Belmoth"), QStringLiteral("zkPrint"), QStringLiteral("Printer"),
                        QStringLiteral("已拆除的打印机"));
  newRun();
  FrmPntSet gone;
  gone.load();
  EXPECT_EQ(state().printerName, print::PrinterService::defaultPrinterName());
  EXPECT_EQ(page(gone), QStringLiteral("201 x 288")) << "on the default printer's own paper";
}

// A print proposes its own name in the folder chosen last, or the next free name beside it when
// that file exists; replacing a file asks under the print window's caption.
TEST_F(SettingsWindow, APrintProposesItsOwnNameInTheFolderChosenLast) {
  pagedTask();
  QTemporaryDir dir;
  {
    FrmPntSet a;
    a.load();
    ui_.answer(ui::vbOK);
    ui_.answerFile(dir.filePath(QStringLiteral("客户表.pdf")));
    a.cmdPrint_Click();
    state().pdf.reset();
  }
  state().myName = QStringLiteral("入库单");
  loadPrintTask();
  FrmPntSet b;
  b.load();
  const QString own = dir.filePath(QStringLiteral("入库单.pdf"));
  ui_.answer(ui::vbOK);
  ui_.answerFile(own);
  b.cmdPrint_Click();
  EXPECT_EQ(ui_.lastFileRequest().fileName, own) << "its own name in the folder of the print before";
  ASSERT_TRUE(QFile::exists(own));

  ui_.answer(ui::vbOK);
  ui_.answerFile(own);
  ui_.answer(ui::vbCancel);
  b.cmdPrint_Click();
  EXPECT_EQ(ui_.lastFileRequest().fileName, dir.filePath(QStringLiteral("入库单(2).pdf")));
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("该文件已经存在，是否覆盖？"));
  EXPECT_EQ(ui_.shown().back().title, b.windowTitle());
  state().pdf.reset();

  // A name with separators proposes a file in that folder, not in one the name points to.
  state().myName = QStringLiteral("../收/支:表");
  ui_.answer(ui::vbOK);
  ui_.answerFile(dir.filePath(QStringLiteral("x.pdf")));
  b.cmdPrint_Click();
  EXPECT_EQ(ui_.lastFileRequest().fileName, dir.filePath(QStringLiteral(".._收_支_表.pdf")));
  state().pdf.reset();

  // The folder chosen last is proposed again after a restart.
  QTemporaryDir other;
  ui_.answer(ui::vbOK);
  ui_.answerFile(other.filePath(QStringLiteral("y.pdf")));
  b.cmdPrint_Click();
  state().pdf.reset();
  state().lastPdfFile.clear();   // what a new run starts with
  state().myName = QStringLiteral("出库单");
  ui_.answer(ui::vbOK);
  ui_.answerFile(other.filePath(QStringLiteral("z.pdf")));
  b.cmdPrint_Click();
  EXPECT_EQ(ui_.lastFileRequest().fileName, other.filePath(QStringLiteral("出库单.pdf")));
  state().pdf.reset();
}

// Each print to the PDF printer asks for its file, proposing its own name in the folder chosen last,
// or the next free name once that exists: a file printed before is replaced only when it is picked again and confirmed,
// and then holds that print alone. The preview's and the chart window's prints ask as well.
TEST_F(SettingsWindow, EachPrintToThePdfPrinterAsksForAFileOfItsOwn) {
  if (pdfTool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  pagedTask();
  QTemporaryDir dir;
  const QString first = dir.filePath(QStringLiteral("客户表.pdf")), second = dir.filePath(QStringLiteral("客户表(2).pdf"));
  const auto bytes = [](const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  };
  FrmPntSet f;
  f.load();
  ui_.answer(ui::vbOK);
  ui_.answerFile(first);
  f.cmdPrint_Click();
  EXPECT_EQ(QFileInfo(ui_.lastFileRequest().fileName).suffix(), QStringLiteral("pdf"));
  expectWholePages(first, 595.3, 841.9, "the first print");
  const QByteArray firstPrint = bytes(first);

  ui_.answer(ui::vbOK);
  ui_.answerFile(second);
  f.cmdPrint_Click();
  EXPECT_EQ(ui_.lastFileRequest().fileName, second) << "the next free name beside the last";
  EXPECT_EQ(bytes(first), firstPrint);
  EXPECT_EQ(boxedPages(second).size(), boxedPages(first).size());

  ui_.answer(ui::vbOK);
  ui_.answerFile(first);
  ui_.answer(ui::vbCancel);
  f.cmdPrint_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("该文件已经存在，是否覆盖？"));
  EXPECT_EQ(bytes(first), firstPrint) << "not confirmed: kept";

  f.Txtwidth->setText(QStringLiteral("288"));
  f.Txtheight->setText(QStringLiteral("201"));
  ui_.answer(ui::vbOK);
  ui_.answerFile(first);
  ui_.answer(ui::vbOK);
  f.cmdPrint_Click();
  expectWholePages(first, 841.9, 595.3, "replaced by the landscape print alone");

  FrmPntPrev p;
  p.load();
  const QString page = dir.filePath(QStringLiteral("page.pdf"));
  ui_.answerFile(page);
  p.cmdPrint_Click();
  EXPECT_EQ(ui_.lastFileRequest().fileName, dir.filePath(QStringLiteral("客户表(3).pdf")))
      << "the last file exists: the next free name";
  EXPECT_EQ(boxedPages(page).size(), boxedPages(first).size()) << "every page, as the settings window prints them";

  const QString chart = dir.filePath(QStringLiteral("chart.pdf"));
  ui_.onModal<frmDesGraph>([&](frmDesGraph& g) {
    ui_.answerFile(chart);
    g.cmdPrint2_Click();
  });
  f.cmdGraph_Click();
  EXPECT_EQ(boxedPages(chart).size(), 1u);
  EXPECT_EQ(boxedPages(page).size(), boxedPages(first).size()) << "the chart is no page of the preview's file";
  expectWholePages(first, 841.9, 595.3, "the later prints leave it");
  state().pdf.reset();
}

TEST_F(SettingsWindow, BoxRulesKeepSizesAndMarginsValid) {
  loadPrintTask();
  state().task.fDefault = 0;
  FrmPntSet f;
  f.load();
  f.Txtwidth->setText(QString());
  EXPECT_EQ(f.Txtwidth->text(), QStringLiteral("1"));
  f.Txtwidth->setText(QStringLiteral("5"));
  emit f.Txtwidth->editingFinished();
  EXPECT_EQ(f.Txtwidth->text(), QStringLiteral("10"));
  f.TxtLeft->setText(QStringLiteral("-3"));
  EXPECT_EQ(f.TxtLeft->text(), QStringLiteral("0"));
  f.TxtTop->setText(QString());
  EXPECT_EQ(state().task.ftop, 0);
  // Column 1 never gets page sums; unticking the page sums clears them.
  f.chkPageSum->setChecked(true);
  f.List2->item(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(f.List2->item(0)->checkState(), Qt::Unchecked);
  f.List2->item(2)->setCheckState(Qt::Checked);
  EXPECT_EQ(state().task.sumColumns, (std::vector<int16_t>{3}));
  f.chkPageSum->setChecked(false);
  EXPECT_TRUE(state().task.sumColumns.empty());
  EXPECT_EQ(f.List2->item(2)->checkState(), Qt::Unchecked);
  // The range clears continuous print.
  f.chkContinue->setChecked(true);
  EXPECT_FALSE(f.TxtRows->isVisible());
  f.Option1[1]->setChecked(true);
  f.Option1_Click(1);
  EXPECT_FALSE(f.chkContinue->isChecked());
  f.TxtPageStart->setText(QStringLiteral("3"));
  f.TxtPageEnd->setText(QStringLiteral("2"));
  EXPECT_EQ(f.TxtPageEnd->text(), QStringLiteral("3"));
}

TEST_F(SettingsWindow, OpensWithTheStoredPageSumsAndStoresThemAgain) {
  loadPrintTask();
  state().task.sumColumns = {3};
  savePrintTask();
  state().task.sumColumns.clear();
  loadPrintTask();
  FrmPntSet f;
  f.load();
  EXPECT_TRUE(f.chkPageSum->isChecked());
  EXPECT_TRUE(f.List2->isEnabled());
  EXPECT_EQ(f.List2->item(2)->checkState(), Qt::Checked);
  EXPECT_EQ(state().task.sumColumns, (std::vector<int16_t>{3}));
  ui_.answer(ui::vbOK);
  f.cmdSaveSet_Click();
  EXPECT_EQ(conn().open(QStringLiteral("SELECT ColField FROM tPntSet WHERE fPrintTask = ?"), {state().myName})[0].toString(),
            QStringLiteral(" 3"));
}

TEST_F(SettingsWindow, ChoosingATaskLoadsItsSettingsBeforeAnythingIsStored) {
  threeTasks();
  FrmPntSet f;
  f.load();
  ASSERT_EQ(f.List1->count(), 3);
  // Pinyin order: bing, jia, yi; the current task's index is the tag.
  EXPECT_EQ(f.List1->item(0)->text(), QStringLiteral("丙表"));
  EXPECT_EQ(f.List1->item(2)->text(), QStringLiteral("乙表"));
  EXPECT_EQ(f.List1Tag, 1);
  f.TxtLeft->setText(QStringLiteral("15"));
  const int yi = int(f.List1->row(f.List1->findItems(QStringLiteral("乙表"), Qt::MatchExactly).front()));
  f.List1->setCurrentRow(yi);
  EXPECT_EQ(state().myName, QStringLiteral("乙表"));
  EXPECT_EQ(f.TxtLeft->text(), QStringLiteral("25"));
  ui_.answer(ui::vbOK);
  f.cmdSaveSet_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("打印设置保存完毕!"));
  EXPECT_EQ(count(QStringLiteral("SELECT fLeft FROM tPntSet WHERE fPrintTask = ?"), {QStringLiteral("乙表")}), 25);
  EXPECT_EQ(count(QStringLiteral("SELECT fLeft FROM tPntSet WHERE fPrintTask = ?"), {QStringLiteral("甲表")}), 10);
}

TEST_F(SettingsWindow, RenameAndDeleteTouchOnlyTheirTasksRows) {
  threeTasks();
  state().myName = QStringLiteral("甲表");
  FrmPntSet f;
  f.load();
  EXPECT_FALSE(f.cmdTabChg->isEnabled());
  f.txtName->setText(QStringLiteral("O'Brien"));
  EXPECT_TRUE(f.cmdTabChg->isEnabled());
  f.cmdTabChg_Click();
  EXPECT_EQ(state().myName, QStringLiteral("O'Brien"));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntSetDetail WHERE fPrintTask = ?"), {QStringLiteral("O'Brien")}), 2);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntSet WHERE fPrintTask = ?"), {QStringLiteral("甲表")}), 0);
  ui_.answer(ui::vbOK);
  f.cmdTabDel_Click();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntSet")), 2);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntSetDetail")), 4);
  EXPECT_EQ(f.List1->count(), 2);
  EXPECT_EQ(state().myName, f.List1->item(0)->text());
  ui_.answer(ui::vbOK);
  f.cmdTabDel_Click();
  EXPECT_EQ(f.List1->count(), 1);
  f.cmdTabDel_Click();   // the last task of a category stays
  EXPECT_EQ(f.List1->count(), 1);
}

TEST_F(SettingsWindow, StoringNeedsTheRightAndAPageThatFits) {
  loadPrintTask();
  state().task.fDefault = 0;
  FrmPntSet f;
  f.load();
  state().myPower1 = 0;
  ui_.answer(ui::vbOK);
  f.cmdSaveSet_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("您无权进入!"));
  state().myPower1 = 1;
  f.Txtwidth->setText(QStringLiteral("9000"));   // wider than any sheet, a PDF page of its own included
  ui_.answer(ui::vbOK);
  f.cmdSaveSet_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("页面宽度不能超过打印纸宽度."));
}

TEST_F(SettingsWindow, ExportWritesHtmlAndCopiesTheWholeGrid) {
  loadPrintTask();
  FrmPntSet f;
  f.load();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("grid.htm"));
  ui_.answerFile(file);
  ui_.answer(ui::vbOK);
  f.mnuSendTo_Click();
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("输出为 Html 文件完毕！"));
  EXPECT_FALSE(ui_.lastFileRequest().askOverwrite) << "the window asks, once";
  QFile in(file);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(in.readAll());
  EXPECT_TRUE(html.contains(QStringLiteral("客户")));
  EXPECT_TRUE(html.contains(QStringLiteral("40,2")));

  grid_->setOperationMode(grid::Grid::ReadOnly);
  ui_.answer(ui::vbOK);
  f.mnuSendCopyBoard_Click();
  EXPECT_EQ(grid_->operationMode(), grid::Grid::ReadOnly);
  const QMimeData* m = QApplication::clipboard()->mimeData();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->text().contains(QStringLiteral("客户")));
  EXPECT_TRUE(m->text().contains(QStringLiteral("\t40,1")));
  EXPECT_TRUE(m->html().contains(QStringLiteral("<td>40,2</td>")));
}

class PreviewWindow : public SettingsWindow {};

TEST_F(PreviewWindow, FallsBackFromAZoomThatIsTooWide) {
  loadPrintTask();
  state().paperSize = 8;   // A3: 200 % would be 33680 twips wide
  FrmPntPrev p;
  p.load();
  EXPECT_EQ(p.zoomPercent(), 100);
  EXPECT_FALSE(p.page().setup.sheet.isEmpty());
  p.Combo1->setCurrentIndex(0);
  p.Combo1_Click();
  EXPECT_EQ(p.zoomPercent(), 150);
  testing::grabPng(p, QStringLiteral(ZK_SCREENS_DIR "/FrmPntPrev.png"));
}

TEST_F(PreviewWindow, ShowsThePageHeadThatPrints) {
  loadPrintTask();
  state().FullName = QStringLiteral("演示公司");
  FrmPntPrev p;
  p.load();
  ASSERT_EQ(p.zoomPercent(), 100);
  const QWidget* paper = p.Picture1->widget();   // the paper picture, or what holds it
  if (const QWidget* sheet = paper->findChild<QWidget*>()) paper = sheet;
  const QImage shown = const_cast<QWidget*>(paper)->grab().toImage();
  const print::Page& page = p.page();
  int heads = 0;
  for (const print::Op& op : page.ops) {
    if (op.kind != print::Op::Kind::Text || (op.text != QStringLiteral("演示公司") && op.text != state().myName)) continue;
    ++heads;
    const print::TextMetrics& m = print::referenceMetrics();
    const QPointF at = op.p1 + page.setup.printable.topLeft();
    const QRect box = QRectF(at / 15.0, QSizeF(m.width(op.font, op.text), m.lineHeight(op.font)) / 15.0).toRect();
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x)
        if (shown.valid(x, y) && qGray(shown.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 10) << op.text.toStdString();
  }
  EXPECT_EQ(heads, 2);
}

// The preview's 打印 prints the pages the settings window chose, every one or its range, at full
// size whatever the zoom, as the window's own 打印 does; the page on view stays on view.
TEST_F(PreviewWindow, TurnsPagesAndPrintsThePagesTheSettingsWindowChose) {
  if (pdfTool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  loadPrintTask();
  state().task.continuous = 0;
  FrmPntSet f;
  f.load();
  QTemporaryDir dir;
  const struct Case {
    const char* what;
    bool all;
    const char *start, *end;
    int pages, from, to;   // the pages and rows printed
  } cases[] = {
      {"打印所有页", true, "", "", 2, 1, 40},
      {"page 2 on", false, "2", "", 1, 31, 40},
      {"page 1 to 1", false, "1", "1", 1, 1, 30},
  };
  for (const Case& c : cases) {
    f.Option1[c.all ? 0 : 1]->click();
    f.TxtPageStart->setText(QString::fromLatin1(c.start));
    f.TxtPageEnd->setText(QString::fromLatin1(c.end));
    FrmPntPrev p;
    p.load();
    EXPECT_EQ(state().layout.currentPage, c.all ? 1 : QString::fromLatin1(c.start).toInt()) << c.what;
    p.cmdForward_Click();
    EXPECT_EQ(state().layout.currentPage, 2) << c.what;   // 40 rows are two pages
    p.Combo1->setCurrentIndex(4);
    p.Combo1_Click();
    const QString file = dir.filePath(QString::fromUtf8(c.what) + QStringLiteral(".pdf"));
    ui_.answerFile(file);
    p.cmdPrint_Click();
    EXPECT_EQ(state().zoom, 1.0) << c.what;
    EXPECT_EQ(state().layout.currentPage, 2) << c.what << ": the page on view stays";
    const std::vector<BoxedPage> pages = boxedPages(file);
    ASSERT_EQ(int(pages.size()), c.pages) << c.what;
    EXPECT_NEAR(pages[0].width, 595.3, 0.5) << c.what << ": A4 at full size";
    // Column 1 holds "row,1": each row chosen once, no other.
    for (int r = 1; r <= 40; ++r) {
      int seen = 0;
      for (const BoxedPage& page : pages) seen += page.words.contains(QStringLiteral("%1,1").arg(r)) ? 1 : 0;
      EXPECT_EQ(seen, r >= c.from && r <= c.to ? 1 : 0) << c.what << ": row " << r;
    }
    EXPECT_EQ(state().range.all, c.all) << c.what << ": the settings window's choice is kept";
    EXPECT_EQ(state().range.start, QString::fromLatin1(c.start)) << c.what;
  }
  state().pdf.reset();
}

// A range that starts past the list's last page holds no page: 打印 of the settings window and of
// its preview say so, naming the list's pages, and print nothing; 预览 says so and shows no empty
// sheet; the range stays to be mended.
TEST_F(PreviewWindow, ARangePastTheLastPageSaysSoAndPrintsNothing) {
  loadPrintTask();
  state().task.continuous = 0;
  FrmPntSet f;
  f.load();
  f.Option1[1]->click();
  f.TxtPageStart->setText(QStringLiteral("3"));   // 40 rows are two pages
  f.TxtPageEnd->setText(QStringLiteral("5"));
  QTemporaryDir dir;
  const QString refusal = QStringLiteral("打印页码范围内未有本表单的页, 本表单共 2 页 !");
  const struct {
    const char* what;
    std::function<void()> print;
  } ways[] = {
      {"the settings window's 打印",
       [&] {
         ui_.answer(ui::vbOK);   // 开始进行表单打印,确认?
         ui_.answer(ui::vbOK);
         f.cmdPrint_Click();
       }},
      {"the preview's 打印",
       [&] {
         ui_.answer(ui::vbOK);
         FrmPntPrev p;
         p.load();
         p.cmdPrint_Click();
       }},
      {"the settings window's 预览",   // a preview shown would fail the test: no handler for it
       [&] {
         ui_.answer(ui::vbOK);
         f.cmdPreview_Click();
       }},
  };
  for (const auto& w : ways) {
    const size_t before = ui_.shown().size();
    w.print();   // no file answer is queued: a file dialog would fail the test
    ASSERT_GT(ui_.shown().size(), before) << w.what;
    EXPECT_EQ(ui_.shown().back().text, refusal) << w.what;
    EXPECT_EQ(ui_.shown().back().style, ui::vbExclamation) << w.what;
    EXPECT_FALSE(state().pdf) << w.what << ": no file";
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << w.what;
    EXPECT_EQ(f.TxtPageStart->text(), QStringLiteral("3")) << w.what << ": the range stays";
    EXPECT_FALSE(state().range.all) << w.what;
  }
  // Mended to the last page, it prints that page.
  f.TxtPageStart->setText(QStringLiteral("2"));
  const QString file = dir.filePath(QStringLiteral("page2.pdf"));
  ui_.answer(ui::vbOK);
  ui_.answerFile(file);
  f.cmdPrint_Click();
  EXPECT_EQ(boxedPages(file).size(), 1u);
  state().pdf.reset();
}

}  // namespace
}  // namespace zk_Pnt::test
