/*
 * Checks font name lookup, reference text metrics, the paper table, the choice of a sheet for a
 * page and the printer list, mostly by running tables of inputs and expected results. Sizes are in
 * twips, 20 to the point and 56.7 to the millimetre. The sheet tests build on the paper table and
 * its 240-twip unprintable edge. The font tests depend on the machine: the Noto CJK families named
 * here must be installed.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <cmath>

#include "print/FontMap.h"
#include "print/Paper.h"
#include "print/PrinterService.h"
#include "print/TextMetrics.h"
#include "print/Units.h"

namespace print {
namespace {

TEST(FontMap, StoredNamesResolveToInstalledFamilies) {
  // Covers simplified and traditional spellings, a _GB2312 suffix, lower case and Western names.
  // Unknown and empty names fall back to the sans family instead of failing.
  const std::vector<std::pair<QString, QString>> rows = {
      {"宋体", "Noto Serif CJK SC"},       {"宋體", "Noto Serif CJK SC"},
      {"新宋体", "Noto Serif CJK SC"},     {"仿宋_GB2312", "Noto Serif CJK SC"},
      {"MS Song", "Noto Serif CJK SC"},    {"黑体", "Noto Sans CJK SC"},
      {"幼圆", "Noto Sans CJK SC"},        {"MS Sans Serif", "Noto Sans CJK SC"},
      {"arial", "Noto Sans CJK SC"},       {"Tahoma", "Noto Sans CJK SC"},
      {"没有这种字体", "Noto Sans CJK SC"}, {"", "Noto Sans CJK SC"},
      {"Noto Sans Mono CJK SC", "Noto Sans Mono CJK SC"},   // installed: used as it is
  };
  for (const auto& [stored, family] : rows) EXPECT_EQ(resolveFontFamily(stored), family) << stored.toStdString();

  const QStringList installed = QFontDatabase::families();
  // For these names only the result being an installed family is checked, as the exact family may
  // differ between machines.
  for (const char* stored : {"楷体_GB2312", "Times New Roman", "Courier New"})
    EXPECT_TRUE(installed.contains(resolveFontFamily(QString::fromUtf8(stored)))) << stored;
}

TEST(FontMap, ChineseLineIsOneEmAndFullWidthCharactersAreSquare) {
  for (const char* name : {"宋体", "黑体"}) {
    const Font font{QString::fromUtf8(name), 12};
    // 12 points * 20 = 240 twips: the line height is the font size itself, with no extra leading.
    EXPECT_NEAR(referenceMetrics().lineHeight(font), 240, 0.01) << name;
    EXPECT_NEAR(referenceMetrics().width(font, "繁"), 240, 0.01);
    EXPECT_GT(referenceMetrics().ascent(font), referenceMetrics().descent(font));
  }
}

TEST(PaperTable, CodesSizesAndPrintableArea) {
  // Codes 1 to 41 have no gaps. 256 is the only higher code checked to exist; 0 and 42 give null,
  // so callers must test the pointer.
  for (int code = 1; code <= 41; ++code) EXPECT_NE(findPaper(code), nullptr) << code;
  EXPECT_NE(findPaper(256), nullptr);
  EXPECT_EQ(findPaper(0), nullptr);
  EXPECT_EQ(findPaper(42), nullptr);

  const std::vector<std::pair<int, QSize>> sizes = {
      {9, {11907, 16840}}, {8, {16840, 23814}}, {11, {8392, 11907}},
      {13, {10319, 14572}}, {1, {12240, 15840}}, {5, {12240, 20160}}};
  for (const auto& [code, sheet] : sizes) {
    EXPECT_EQ(findPaper(code)->sheet, sheet) << code;
    // Goes the other way, from the sheet through a QPageSize back to the code, so rounding between
    // twips and Qt's page sizes must not change the paper.
    EXPECT_EQ(paperCodeFor(pageSizeForSheet(sheet)), code) << code;
  }
  EXPECT_TRUE(findPaper(9)->name.startsWith("A4"));
  EXPECT_EQ(paperCodeFor(QPageSize(QPageSize::A4)), 9);
  // A size that matches no paper in the table gives the custom code, not the nearest paper.
  EXPECT_EQ(paperCodeFor(QPageSize(QSizeF(100, 100), QPageSize::Millimeter)), kPaperUser);
  // 240 twips off each side: 11907 - 480 = 11427 and 16840 - 480 = 16360.
  EXPECT_EQ(defaultPrintableArea(QSize(11907, 16840)), QRect(240, 240, 11427, 16360));
}

TEST(PaperTable, TheSheetHoldingAPageIsThePaperAsSetTurnedOrThePagesOwn) {
  const auto mm = [](int w, int h) {
    // Rounds to the nearest twip like the table: 297 mm * 56.7 = 16839.9 becomes 16840.
    return QSize(int(std::lround(w * kTwipsPerMm)), int(std::lround(h * kTwipsPerMm)));
  };
  const QSize a4 = findPaper(kPaperA4)->sheet, a4Turned = a4.transposed();
  // A sheet of its own prints the whole page within its printable area.
  const auto own = [&](int w, int h) { return mm(w, h) + QSize(2 * kUnprintableTwips, 2 * kUnprintableTwips); };
  const int portrait = vbPRORPortrait, landscape = vbPRORLandscape;
  // The A4 cases sit close to the 11427 by 16360 limit: 201 mm is 11397 twips and fits, 202 mm is
  // 11453 and does not. A page that fits neither way round gets a custom sheet.
  const struct Case {
    const char* what;
    QSize page;
    int paper, orientation;
    SheetChoice expected;
    double heightSlack = 0;   // how far over its printable height the caller lets a page go
  } cases[] = {
      {"fits as set", mm(200, 280), kPaperA4, portrait, {kPaperA4, portrait, a4}},
      {"the printable area whole", mm(201, 288), kPaperA4, portrait, {kPaperA4, portrait, a4}},
      {"wider than the printable area: turned", mm(280, 200), kPaperA4, portrait, {kPaperA4, landscape, a4Turned}},
      {"set landscape, a tall page: turned", mm(200, 280), kPaperA4, landscape, {kPaperA4, portrait, a4}},
      {"set landscape, a page that fits so", mm(150, 100), kPaperA4, landscape, {kPaperA4, landscape, a4Turned}},
      {"another paper chosen", mm(280, 200), 8, portrait, {8, portrait, findPaper(8)->sheet}},
      {"no paper chosen: A4", mm(280, 200), 0, portrait, {kPaperA4, landscape, a4Turned}},
      {"the sheet's size, more than its printable area: its own", mm(210, 297), kPaperA4, portrait,
       {kPaperUser, portrait, own(210, 297)}},
      {"a millimetre over the printable width: its own", mm(202, 288), kPaperA4, portrait,
       {kPaperUser, portrait, own(202, 288)}},
      {"turned, a millimetre over: its own, landscape", mm(290, 201), kPaperA4, portrait,
       {kPaperUser, landscape, own(290, 201)}},
      {"over, but the caller lets the height go over", mm(201, 290), kPaperA4, portrait, {kPaperA4, portrait, a4}, 0.01},
      {"wide and too big: its own, landscape", mm(320, 240), kPaperA4, portrait, {kPaperUser, landscape, own(320, 240)}},
  };
  for (const Case& c : cases) {
    const auto holds = [&](const QSize& printable) {
      // Only the height may go over, never the width. With a slack of 0.01, 290 mm (16443 twips)
      // passes against 16360 * 1.01 = 16523.
      return c.page.width() <= printable.width() && c.page.height() <= printable.height() * (1 + c.heightSlack);
    };
    // The caller supplies the fitting rule, so sheetHolding decides which sheet and way round to
    // use without knowing about slack.
    const SheetChoice got = sheetHolding(c.page, c.paper, c.orientation, holds);
    EXPECT_EQ(got.paperSize, c.expected.paperSize) << c.what;
    EXPECT_EQ(got.orientation, c.expected.orientation) << c.what;
    EXPECT_EQ(got.sheet, c.expected.sheet) << c.what;
    if (got.paperSize == kPaperUser) {
      // Taking the unprintable edge off a custom sheet must give back exactly the page, neither
      // cropped nor with room to spare.
      EXPECT_EQ(defaultPrintableArea(got.sheet).size(), c.page) << c.what;
    }
  }
}

TEST(PrinterServiceTest, PdfPrinterIsAlwaysOfferedLast) {
  const QStringList names = PrinterService::printerNames();
  ASSERT_FALSE(names.isEmpty());
  EXPECT_EQ(names.last(), "PDF");
  // Exactly one entry, so the list never offers the name twice.
  EXPECT_EQ(names.count("PDF"), 1);
  EXPECT_TRUE(names.contains(PrinterService::defaultPrinterName()));
  const std::vector<int> codes = PrinterService::paperCodes("PDF");
  // The 41 numbered papers plus the custom one, which comes last.
  EXPECT_EQ(codes.size(), 42u);
  EXPECT_EQ(codes.back(), kPaperUser);
}

}  // namespace
}  // namespace print
