#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "print/Canvas.h"
#include "print/Color.h"
#include "print/PdfBackend.h"
#include "print/PreviewBackend.h"
#include "print/PrinterBackend.h"
#include "print/RecorderBackend.h"
#include "print/Units.h"

namespace print {
namespace {

// Places on an A4 sheet, in sheet twips (the printable area starts 240 twips in).
const QRectF kTextArea(240 + 1440, 240 + 1440, 6 * 400, 400);   // six 20-point characters
const QRectF kBlankArea(240 + 9500, 240 + 1440, 1440, 1440);
const QRectF kPictureArea(240 + 6000, 240 + 3000, 1440, 1440);
const QRectF kSolidBox(240 + 1440, 240 + 6000, 2880, 1000);

QImage redPicture() {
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
  c.Line(1440, 6000, 4320, 7000, vbBlue, LineKind::BoxFilled);
  c.PaintPicture(redPicture(), 6000, 3000, 1440, 1440);
}

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& file) {
  const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run("pdfinfo", {file}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QImage renderPdfPage(const QString& file, int page, int dpi, const QString& stem) {
  run("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page),
                   "-singlefile", file, stem});
  return QImage(stem + ".png");
}

QRect toPixels(const QRectF& twips, double dpi) {
  const double k = dpi / kTwipsPerInch;
  return QRectF(twips.x() * k, twips.y() * k, twips.width() * k, twips.height() * k).toAlignedRect();
}

// Within a few steps of the colour: image compression may round a channel.
bool near(const QColor& got, const QColor& want) {
  return std::abs(got.red() - want.red()) <= 8 && std::abs(got.green() - want.green()) <= 8 &&
         std::abs(got.blue() - want.blue()) <= 8;
}

int darkPixels(const QImage& image, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.valid(x, y) && qGray(image.pixel(x, y)) < 128) ++n;
  return n;
}

TEST(PdfOutput, ChinesePageRendersAndRecorderSeesTheSameOperations) {
  QTemporaryDir dir;
  const QString file = dir.filePath("sample.pdf");
  {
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
  ASSERT_FALSE(fonts.isEmpty());
  EXPECT_TRUE(fonts.first().contains(QRegularExpression("\\byes\\b"))) << fonts.first().toStdString();

  const double dpi = 50;
  const QImage page = renderPdfPage(file, 1, dpi, dir.filePath("page"));
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(page.width(), 11907 / kTwipsPerInch * dpi, 1);
  const QRect text = toPixels(kTextArea, dpi);
  EXPECT_GT(darkPixels(page, text), text.width() * text.height() / 10);
  EXPECT_EQ(darkPixels(page, toPixels(kBlankArea, dpi)), 0);
  EXPECT_TRUE(near(page.pixelColor(toPixels(kPictureArea, dpi).center()), QColor(255, 0, 0)));
  EXPECT_TRUE(near(page.pixelColor(toPixels(kSolidBox, dpi).center()), QColor(0, 0, 255)));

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
  EXPECT_EQ(ops[0].p1, QPointF(1440, 1440));
  EXPECT_EQ(ops[1].drawWidth, 3);
  EXPECT_EQ(ops[2].drawStyle, vbDash);
  EXPECT_EQ(ops[3].fillStyle, vbDiagonalCross);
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
  c.setOrientation(vbPRORLandscape);
  c.Print("第二份 1");
  c.NewPage();
  c.Print("第二份 2");
  c.NewPage();
  c.KillDoc();   // drops the second job's pages
  c.Print("第三份");
  c.EndDoc();
  EXPECT_EQ(session.pageCount(), 2);
  ASSERT_TRUE(session.close());

  EXPECT_EQ(pdfPages(file), 2);
  const QString sizes = run("pdfinfo", {"-f", "1", "-l", "2", file});
  EXPECT_TRUE(sizes.contains(QRegularExpression("Page\\s+1 size:\\s+595\\S* x 842"))) << sizes.toStdString();
  EXPECT_TRUE(sizes.contains(QRegularExpression("Page\\s+2 size:\\s+842\\S* x 595"))) << sizes.toStdString();

  PdfSession unused(dir.filePath("unused.pdf"));
  EXPECT_TRUE(unused.close());
  EXPECT_FALSE(QFile::exists(dir.filePath("unused.pdf")));

  // A file that cannot be written is a failed EndDoc, not a silent success.
  PdfSession nowhere(dir.filePath("no/such/folder/x.pdf"));
  PdfBackend nowhereBackend(nowhere);
  Canvas d(nowhereBackend);
  d.Print("丢失");
  EXPECT_FALSE(d.EndDoc());
  EXPECT_FALSE(nowhere.close());
}

TEST(PrinterOutput, JobPrintsThroughQPrinter) {
  QTemporaryDir dir;
  const QString file = dir.filePath("printer.pdf");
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
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(1 / 15.0, 1 / 15.0);
  painter.drawPicture(0, 0, page.picture);
  painter.end();
  const double dpi = 96;
  const QRect text = toPixels(kTextArea, dpi);
  EXPECT_GT(darkPixels(image, text), text.width() * text.height() / 10);
  EXPECT_TRUE(near(image.pixelColor(toPixels(kPictureArea, dpi).center()), QColor(255, 0, 0)));
  // A one-printer-pixel rule still shows as a full screen pixel.
  const int ruleY = int((240 + 2300) / 15.0);
  EXPECT_GT(darkPixels(image, QRect(200, ruleY - 1, 200, 3)), 50);

  c.NewPage();
  c.Print("二");
  EXPECT_EQ(backend.pageCount(), 2);
  c.KillDoc();
  EXPECT_EQ(backend.pageCount(), 0);
}

}  // namespace
}  // namespace print
