/*
 * Draws pages through Canvas into the PDF, printer and preview backends and checks what comes out,
 * not just which calls were made. PDF files are read back by the command line programs pdfinfo,
 * pdffonts, pdftoppm and pdftotext, which must be on the path, while previews and rendered pages
 * are painted into a QImage and sampled. Where operations or page cuts matter, a RecorderBackend
 * takes the same Canvas calls. drawSample and the sheet rectangles below belong together: Canvas
 * coordinates start at the printable area, so each rectangle adds 240 twips, and moving a shape
 * means moving its rectangle.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "print/Canvas.h"
#include "print/Color.h"
#include "print/PageRenderer.h"
#include "print/PdfBackend.h"
#include "print/PreviewBackend.h"
#include "print/PrinterBackend.h"
#include "print/RecorderBackend.h"
#include "print/Units.h"

namespace print {
namespace {

// Places on an A4 sheet, in sheet twips (the printable area starts 240 twips in).
const QRectF kTextArea(240 + 1440, 240 + 1440, 6 * 400, 400);   // six 20-point characters
// Right of everything drawSample draws: its rules end at 9000 + 240 = 9240 twips and this area
// starts at 9740, so a dark pixel here means stray output.
const QRectF kBlankArea(240 + 9500, 240 + 1440, 1440, 1440);
// Same place and size as the PaintPicture call in drawSample. The tests sample only its centre, so
// blurred edges do not matter.
const QRectF kPictureArea(240 + 6000, 240 + 3000, 1440, 1440);
// The filled box of drawSample runs from (1440, 6000) to (4320, 7000), hence 2880 by 1000.
const QRectF kSolidBox(240 + 1440, 240 + 6000, 2880, 1000);

QImage redPicture() {
  // One flat colour, so stretching 16 pixels to an inch leaves the centre pure red however the
  // scaler interpolates.
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(QColor(255, 0, 0));
  return picture;
}

// The sample page: Chinese text, rules, a hatched box, a filled box and a picture.
void drawSample(Canvas& c) {
  c.setFontName(QStringLiteral("宋体"));
  c.setFontSize(20);
  c.setCurrentX(1440);
  c.setCurrentY(1440);
  c.Print(QStringLiteral("中文打印测试"));
  c.setDrawWidth(3);
  c.Line(1440, 2000, 9000, 2000);
  c.setDrawWidth(1);
  c.setDrawStyle(vbDash);
  c.Line(1440, 2300, 9000, 2300);
  c.setDrawStyle(vbSolid);
  c.setFillStyle(vbDiagonalCross);
  c.Line(1440, 3000, 4320, 5000, std::nullopt, LineKind::Box);
  c.setFillStyle(vbFSTransparent);
  // The colour argument holds for this call only, and a filled box takes it for its inside as well
  // as its outline.
  c.Line(1440, 6000, 4320, 7000, vbBlue, LineKind::BoxFilled);
  c.PaintPicture(redPicture(), 6000, 3000, 1440, 1440);
}

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  // waitForFinished also returns false when the program could not be started, so a missing tool
  // ends up here just like a timeout after 60 seconds or a non-zero exit code. ADD_FAILURE marks
  // the test as failed but lets it go on, so callers must cope with the empty result.
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& file) {
  const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run("pdfinfo", {file}));
  // No match gives -1, which no expected page count equals; a failed pdfinfo run therefore fails
  // the comparison too.
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QImage renderPdfPage(const QString& file, int page, int dpi, const QString& stem) {
  // The first and last page are the same, and -singlefile makes pdftoppm write stem.png without a
  // page number, the name loaded below. If the run fails there is no such file and the image is
  // null.
  run("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page),
                   "-singlefile", file, stem});
  return QImage(stem + ".png");
}

QRect toPixels(const QRectF& twips, double dpi) {
  const double k = dpi / kTwipsPerInch;
  // toAlignedRect rounds outwards to whole pixels. At 50 dpi the picture's left edge is 6240 * 50
  // / 1440 = 216.67 and its right edge 266.67, giving columns 216 to 266, a width of 51.
  return QRectF(twips.x() * k, twips.y() * k, twips.width() * k, twips.height() * k).toAlignedRect();
}

// Within a few steps of the colour: image compression may round a channel.
bool near(const QColor& got, const QColor& want) {
  return std::abs(got.red() - want.red()) <= 8 && std::abs(got.green() - want.green()) <= 8 &&
         std::abs(got.blue() - want.blue()) <= 8;
}

int darkPixels(const QImage& image, const QRect& area) {
  int n = 0;
  // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=.
  // Pixels outside the image are skipped, not counted. Strong colours count as dark too: qGray of
  // pure red is 87.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.valid(x, y) && qGray(image.pixel(x, y)) < 128) ++n;
  return n;
}

TEST(PdfOutput, ChinesePageRendersAndRecorderSeesTheSameOperations) {
  QTemporaryDir dir;
  const QString file = dir.filePath("sample.pdf");
  {
    // Session, backend and canvas are destroyed in reverse order at the end of this block, before
    // the outside programs open the file.
    PdfSession session(file, QStringLiteral("测试"));
    PdfBackend backend(session);
    Canvas c(backend);
    EXPECT_EQ(c.DeviceName(), "PDF");
    drawSample(c);
    EXPECT_TRUE(c.EndDoc());
    EXPECT_TRUE(session.close());
  }
  EXPECT_EQ(pdfPages(file), 1);

  // The CJK font is embedded.
  const QStringList fonts = run("pdffonts", {file}).split('\n').filter("CJK");
  // ASSERT, because first() below needs a non-empty list.
  ASSERT_FALSE(fonts.isEmpty());
  EXPECT_TRUE(fonts.first().contains(QRegularExpression("\\byes\\b"))) << fonts.first().toStdString();

  const double dpi = 50;
  const QImage page = renderPdfPage(file, 1, dpi, dir.filePath("page"));
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(page.width(), 11907 / kTwipsPerInch * dpi, 1);
  const QRect text = toPixels(kTextArea, dpi);
  // At 50 dpi the text area is 84 by 15 pixels, so more than 126 must be dark. Blank output fails,
  // while the exact glyph shapes are left open.
  EXPECT_GT(darkPixels(page, text), text.width() * text.height() / 10);
  EXPECT_EQ(darkPixels(page, toPixels(kBlankArea, dpi)), 0);
  EXPECT_TRUE(near(page.pixelColor(toPixels(kPictureArea, dpi).center()), QColor(255, 0, 0)));
  EXPECT_TRUE(near(page.pixelColor(toPixels(kSolidBox, dpi).center()), QColor(0, 0, 255)));

  // The same drawing goes to the recorder, to tie the pixels above to the exact operations that
  // Canvas hands on.
  RecorderBackend recorder;
  Canvas c(recorder);
  drawSample(c);
  c.EndDoc();
  const std::vector<Op> ops = recorder.ops();
  std::vector<Op::Kind> kinds;
  for (const Op& op : ops) kinds.push_back(op.kind);
  using K = Op::Kind;
  EXPECT_EQ(kinds, (std::vector<K>{K::Text, K::Line, K::Line, K::Box, K::Box, K::Picture, K::EndDoc}));
  EXPECT_EQ(ops[0].text, QStringLiteral("中文打印测试"));
  EXPECT_EQ(ops[0].font.name, QStringLiteral("宋体"));
  // Recorded positions are relative to the printable area, so this is 1440 and not the 1680 of
  // kTextArea.
  EXPECT_EQ(ops[0].p1, QPointF(1440, 1440));
  EXPECT_EQ(ops[1].drawWidth, 3);
  EXPECT_EQ(ops[2].drawStyle, vbDash);
  EXPECT_EQ(ops[3].fillStyle, vbDiagonalCross);
  // A picture's p2 is its far corner, not its size: 6000 + 1440 and 3000 + 1440.
  EXPECT_EQ(ops[5].p2, QPointF(7440, 4440));
}

TEST(PdfOutput, OneSessionHoldsEveryEndedJobAndNothingElse) {
  QTemporaryDir dir;
  const QString file = dir.filePath("jobs.pdf");
  PdfSession session(file);
  PdfBackend backend(session);
  Canvas c(backend);

  c.Print("作废");
  c.KillDoc();
  EXPECT_FALSE(QFile::exists(file));   // a killed job writes nothing

  c.Print("第一份");
  c.NewPage();   // no drawing follows: no page
  c.EndDoc();
  EXPECT_EQ(pdfPages(file), 1);   // complete as soon as the job ends, while the session goes on
  // Set between jobs, so it applies from the next page begun. It outlives KillDoc below, which is
  // why the third job's page is landscape as well.
  c.setOrientation(vbPRORLandscape);
  c.Print("第二份 1");
  c.NewPage();
  c.Print("第二份 2");
  c.NewPage();
  c.KillDoc();   // drops the second job's pages
  c.Print("第三份");
  c.EndDoc();
  // One page from the first job and one from the third. The killed job's two pages do not count.
  EXPECT_EQ(session.pageCount(), 2);
  ASSERT_TRUE(session.close());

  EXPECT_EQ(pdfPages(file), 2);
  const QString sizes = run("pdfinfo", {"-f", "1", "-l", "2", file});
  // pdfinfo gives sizes in points: 11907 / 20 = 595.35 wide. The \S* takes up the decimals.
  EXPECT_TRUE(sizes.contains(QRegularExpression("Page\\s+1 size:\\s+595\\S* x 842"))) << sizes.toStdString();
  EXPECT_TRUE(sizes.contains(QRegularExpression("Page\\s+2 size:\\s+842\\S* x 595"))) << sizes.toStdString();

  PdfSession unused(dir.filePath("unused.pdf"));
  // Closing a session that got no job succeeds and leaves no file behind.
  EXPECT_TRUE(unused.close());
  EXPECT_FALSE(QFile::exists(dir.filePath("unused.pdf")));

  // A file that cannot be written is a failed EndDoc, not a silent success.
  PdfSession nowhere(dir.filePath("no/such/folder/x.pdf"));
  PdfBackend nowhereBackend(nowhere);
  Canvas d(nowhereBackend);
  d.Print("丢失");
  EXPECT_FALSE(d.EndDoc());
  // The session remembers the failed write: close() reports it again although no new job came in.
  EXPECT_FALSE(nowhere.close());
}

// What pdftotext reads back is what was printed: digits after letters, and the common
// characters, not the radicals that share their glyphs in the CJK fonts.
TEST(PdfOutput, TextLayerEqualsThePrintedText) {
  const QStringList lines = {QStringLiteral("R0001 客户R0002号"), QStringLiteral("第1/17页 共20人"),
                             QStringLiteral("人页 入八 长见 门 言 Abc123 x9"),
                             QStringLiteral("Zorvik演示公司 / 客户信息表")};
  QTemporaryDir dir;
  const QString file = dir.filePath("text.pdf");
  PdfSession session(file);
  PdfBackend backend(session);
  Canvas c(backend);
  // All 40 lines stay on one sheet: the last starts at 1440 + 39 * 300 = 13140 twips, within the
  // 16360 that can be printed.
  int y = 1440;
  for (const QString& family : {QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("楷体"),
                                QStringLiteral("Times New Roman"), QStringLiteral("Courier New")}) {
    for (const bool bold : {false, true}) {
      c.setFontName(family);
      c.setFontBold(bold);
      c.setFontSize(9);
      for (const QString& line : lines) {
        c.setCurrentX(400);
        c.setCurrentY(y);
        c.Print(line);
        // 300 twips between lines of 9-point text (180 twips) keeps them apart, so pdftotext does
        // not merge neighbours.
        y += 300;
      }
    }
  }
  ASSERT_TRUE(c.EndDoc());
  const QStringList got = run("pdftotext", {"-layout", "-enc", "UTF-8", file, "-"}).split('\n');
  int found = 0;
  for (QString g : got) {
    // Takes off the indent that -layout adds and the form feed that pdftotext puts at the end of a
    // page.
    g = g.trimmed();
    if (g.isEmpty() || g.startsWith('\f')) continue;
    EXPECT_TRUE(lines.contains(g)) << g.toStdString();
    ++found;
  }
  // 5 families * 2 weights * 4 lines. The loop above only rejects wrong lines; this count catches
  // lost ones.
  EXPECT_EQ(found, 40);
}

// Continuous paper longer than a PDF page may be (200 inches) is cut into pages that are not;
// every row prints once, whole, in order. A printer keeps its continuous paper.
TEST(PdfOutput, ContinuousPaperIsCutIntoPagesViewersAccept) {
  // Set inside draw, which captures it by reference, so it is valid only after draw has run.
  int rows = 0;
  const auto draw = [&](Canvas& c) {
    c.setWidth(11907);
    // The limit is 288000 twips (200 inches), so the sheet is 720000 twips long and needs three
    // pages.
    c.setHeight(2.5 * PdfSession::kMaxSideTwips);
    // 719520 / 250 gives 2878, less one so that the last row ends clear of the bottom: 2877 rows.
    rows = int(c.ScaleHeight() / 250) - 1;
    for (int i = 0; i < rows; ++i) {
      c.setCurrentX(600);
      c.setCurrentY(100 + i * 250.0);
      // Five digits with leading zeros make each row a single word of its own, so a lost, repeated
      // or split row shows up in the comparison below.
      c.Print(QStringLiteral("R%1").arg(i + 1, 5, 10, QLatin1Char('0')));
    }
    c.Line(400, 0, 400, c.ScaleHeight());   // a rule the whole length
    return c.EndDoc();
  };
  QTemporaryDir dir;
  const QString file = dir.filePath("continuous.pdf");
  PdfSession session(file);
  PdfBackend backend(session);
  Canvas c(backend);
  ASSERT_TRUE(draw(c));
  ASSERT_TRUE(session.close());

  ASSERT_EQ(pdfPages(file), 3);
  const QString info = run("pdfinfo", {"-f", "1", "-l", "3", file});
  const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+)"));
  double total = 0;
  for (auto it = size.globalMatch(info); it.hasNext();) {
    const auto m = it.next();
    EXPECT_NEAR(m.captured(1).toDouble(), 595.35, 0.5);
    EXPECT_LE(m.captured(2).toDouble(), 14400.0);
    total += m.captured(2).toDouble();
  }
  // The pieces must add up to the whole sheet, 36000 points, so nothing is dropped or repeated at
  // a cut. The slack of 2 covers rounding.
  EXPECT_NEAR(total, 2.5 * 14400, 2);

  // -raw keeps the order in which the text was written. Splitting at white space also removes the
  // form feeds between pages.
  QStringList got = run("pdftotext", {"-raw", file, "-"}).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
  ASSERT_EQ(got.size(), rows);
  for (int i = 0; i < rows; ++i) ASSERT_EQ(got[i], QStringLiteral("R%1").arg(i + 1, 5, 10, QLatin1Char('0')));

  const QString printed = dir.filePath("printer.pdf");
  PrinterBackend printer(QString(), printed);
  Canvas p(printer);
  ASSERT_TRUE(draw(p));
  EXPECT_EQ(pdfPages(printed), 1);
}

TEST(PdfOutput, CutsFallAboveTheLineTheyWouldSplit) {
  RecorderBackend recorder;
  Canvas c(recorder);
  c.setWidth(11907);
  c.setHeight(30000);
  c.setFontSize(20);   // 400 twips a line
  const double printableTop = c.pageSetup().printable.top();
  // On the sheet the line spans 9900 to 10300. Adding the printable top back turns Canvas
  // coordinates into sheet coordinates.
  c.setCurrentY(10000 - printableTop - 100);   // straddles a cut at 10000
  c.Print(QStringLiteral("跨"));
  c.Line(0, -printableTop, 0, 30000 - printableTop);   // a rule the whole sheet long
  c.EndDoc();
  const std::vector<Page> pieces = cutTallPages(recorder.jobs().front().pages, 10000);
  // The cuts fall at 9900, 19900 and 29900, which leaves a last piece of 100 twips. Each piece is
  // measured from the cut before it, not from multiples of 10000.
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].setup.sheet, QSize(11907, 9900));   // the line moves whole to the next piece
  EXPECT_EQ(pieces[1].setup.sheet.height(), 10000);
  int total = 0, texts = 0;
  for (const Page& piece : pieces) {
    total += piece.setup.sheet.height();
    // The rule was drawn last, so it must come last in each piece. Unlike text, a line may be
    // split at a cut.
    EXPECT_EQ(piece.ops.back().kind, Op::Kind::Line);   // the rule reaches every piece
    for (const Op& op : piece.ops)
      if (op.kind == Op::Kind::Text) {
        ++texts;
        EXPECT_EQ(piece.setup.printable.top() + op.p1.y(), 0);   // at the top of its piece
      }
  }
  EXPECT_EQ(total, 30000);
  EXPECT_EQ(texts, 1);
  // Pages within the limit are left as they are; no piece is left without height.
  EXPECT_EQ(cutTallPages(recorder.jobs().front().pages, 30000).size(), 1u);
  std::vector<int> heights;
  for (const Page& piece : cutTallPages(recorder.jobs().front().pages, 14995))
    heights.push_back(piece.setup.sheet.height());
  // Two full pieces would leave 30000 - 29990 = 10 twips, so the second gives up 10 and the last
  // gets 20.
  EXPECT_EQ(heights, (std::vector<int>{14995, 14985, 20}));
}

TEST(PrinterOutput, JobPrintsThroughQPrinter) {
  QTemporaryDir dir;
  const QString file = dir.filePath("printer.pdf");
  // An empty printer name with a file path sends the job to that file, so no real printer is
  // needed.
  PrinterBackend backend(QString(), file);
  Canvas c(backend);
  drawSample(c);
  c.NewPage();
  c.Print("第二页");
  EXPECT_TRUE(c.EndDoc());
  EXPECT_EQ(pdfPages(file), 2);
  const QImage page = renderPdfPage(file, 1, 50, dir.filePath("printer"));
  const QRect text = toPixels(kTextArea, 50);
  EXPECT_GT(darkPixels(page, text), text.width() * text.height() / 10);
}

TEST(PreviewOutput, PagesShowBeforeTheJobEndsAndScaleToTheWindow) {
  PreviewBackend backend;
  Canvas c(backend);
  drawSample(c);   // a preview is never ended
  ASSERT_EQ(backend.pageCount(), 1);
  const PreviewPage page = backend.picture(0);
  EXPECT_EQ(page.sheet, QSize(11907, 16840));

  // A window at 100%: 15 twips a pixel.
  QImage image(page.sheet / 15, QImage::Format_RGB32);
  // A new QImage has undefined contents, and darkPixels would count leftovers as ink.
  image.fill(Qt::white);
  QPainter painter(&image);
  // The recorded picture is in sheet twips, so the painter has to shrink it by the same 15 that
  // sized the image.
  painter.scale(1 / 15.0, 1 / 15.0);
  painter.drawPicture(0, 0, page.picture);
  painter.end();
  // 1440 twips per inch / 15 twips per pixel.
  const double dpi = 96;
  const QRect text = toPixels(kTextArea, dpi);
  EXPECT_GT(darkPixels(image, text), text.width() * text.height() / 10);
  EXPECT_TRUE(near(image.pixelColor(toPixels(kPictureArea, dpi).center()), QColor(255, 0, 0)));
  // A one-printer-pixel rule still shows as a full screen pixel.
  const int ruleY = int((240 + 2300) / 15.0);
  // The rule lies at 2540 / 15 = 169, and one row on either side allows for rounding. It is
  // dashed, so only 50 of the 200 columns have to be dark.
  EXPECT_GT(darkPixels(image, QRect(200, ruleY - 1, 200, 3)), 50);

  c.NewPage();
  c.Print("二");
  EXPECT_EQ(backend.pageCount(), 2);
  c.KillDoc();
  EXPECT_EQ(backend.pageCount(), 0);
}

// A page sets a text's font only when it differs from the text before's; every text still
// prints in its own font, as when each is drawn alone.
TEST(PageRendering, TextsOfAlternatingFontsPrintAsEachDrawnAlone) {
  RecorderBackend recorder;
  Canvas c(recorder);
  // Sets name, size and weight each time, so no text depends on the font the canvas had before.
  const auto print = [&](const QString& name, double size, bool bold, double y, const QString& text) {
    c.setFontName(name);
    c.setFontSize(size);
    c.setFontBold(bold);
    c.setCurrentX(400);
    c.setCurrentY(y);
    c.Print(text);
  };
  print(QStringLiteral("宋体"), 20, false, 400, QStringLiteral("中文打印"));
  print(QStringLiteral("黑体"), 12, true, 1000, QStringLiteral("客户信息 Abc123"));
  c.setFillStyle(vbCross);   // hatching saves and restores the painter
  c.Line(400, 1500, 3000, 2500, std::nullopt, LineKind::Box);
  // An empty text in the font used before the box: it draws nothing, but it must not upset the
  // font of the next text.
  print(QStringLiteral("黑体"), 12, true, 2700, QString());
  print(QStringLiteral("宋体"), 20, false, 2800, QStringLiteral("中文打印"));
  // Differs from the text before in weight alone, and the next one repeats it exactly, so both a
  // small change and no change are covered.
  print(QStringLiteral("宋体"), 20, true, 3400, QStringLiteral("中文打印"));
  print(QStringLiteral("宋体"), 20, true, 4000, QStringLiteral("中文打印"));
  print(QStringLiteral("黑体"), 12, true, 4600, QStringLiteral("客户信息 Abc123"));
  ASSERT_TRUE(c.EndDoc());
  const Page& page = recorder.jobs().front().pages.front();

  const auto draw = [&](const std::vector<Page>& pages) {
    QImage image(page.setup.sheet / 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (const Page& p : pages) {
      // A new painter for each page starts with its default font, so nothing carries over from the
      // page before.
      QPainter painter(&image);
      painter.scale(0.1, 0.1);
      renderPage(painter, p);
    }
    return image;
  };
  std::vector<Page> alone;
  // Each operation gets a page of its own with the same setup, so it lands in the same place but
  // cannot inherit a font.
  for (const Op& op : page.ops) alone.push_back(Page{page.setup, {op}});
  const QImage whole = draw({page});
  EXPECT_EQ(whole, draw(alone));
  // Without this, two blank images would pass the comparison above.
  EXPECT_NE(whole, draw({}));
}

}  // namespace
}  // namespace print
