#include <gtest/gtest.h>

#include <QFontDatabase>

#include "print/FontMap.h"
#include "print/Paper.h"
#include "print/PrinterService.h"
#include "print/TextMetrics.h"

namespace print {
namespace {

TEST(FontMap, StoredNamesResolveToInstalledFamilies) {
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
  for (const char* stored : {"楷体_GB2312", "Times New Roman", "Courier New"})
    EXPECT_TRUE(installed.contains(resolveFontFamily(QString::fromUtf8(stored)))) << stored;
}

TEST(FontMap, ChineseLineIsOneEmAndFullWidthCharactersAreSquare) {
  for (const char* name : {"宋体", "黑体"}) {
    const Font font{QString::fromUtf8(name), 12};
    EXPECT_NEAR(referenceMetrics().lineHeight(font), 240, 0.01) << name;
    EXPECT_NEAR(referenceMetrics().width(font, "繁"), 240, 0.01);
    EXPECT_GT(referenceMetrics().ascent(font), referenceMetrics().descent(font));
  }
}

TEST(PaperTable, CodesSizesAndPrintableArea) {
  for (int code = 1; code <= 41; ++code) EXPECT_NE(findPaper(code), nullptr) << code;
  EXPECT_NE(findPaper(256), nullptr);
  EXPECT_EQ(findPaper(0), nullptr);
  EXPECT_EQ(findPaper(42), nullptr);

  const std::vector<std::pair<int, QSize>> sizes = {
      {9, {11907, 16840}}, {8, {16840, 23814}}, {11, {8392, 11907}},
      {13, {10319, 14572}}, {1, {12240, 15840}}, {5, {12240, 20160}}};
  for (const auto& [code, sheet] : sizes) {
    EXPECT_EQ(findPaper(code)->sheet, sheet) << code;
    EXPECT_EQ(paperCodeFor(pageSizeForSheet(sheet)), code) << code;
  }
  EXPECT_TRUE(findPaper(9)->name.startsWith("A4"));
  EXPECT_EQ(paperCodeFor(QPageSize(QPageSize::A4)), 9);
  EXPECT_EQ(paperCodeFor(QPageSize(QSizeF(100, 100), QPageSize::Millimeter)), kPaperUser);
  EXPECT_EQ(defaultPrintableArea(QSize(11907, 16840)), QRect(240, 240, 11427, 16360));
}

TEST(PrinterServiceTest, PdfPrinterIsAlwaysOfferedLast) {
  const QStringList names = PrinterService::printerNames();
  ASSERT_FALSE(names.isEmpty());
  EXPECT_EQ(names.last(), "PDF");
  EXPECT_EQ(names.count("PDF"), 1);
  EXPECT_TRUE(names.contains(PrinterService::defaultPrinterName()));
  const std::vector<int> codes = PrinterService::paperCodes("PDF");
  EXPECT_EQ(codes.size(), 42u);
  EXPECT_EQ(codes.back(), kPaperUser);
}

}  // namespace
}  // namespace print
