#include <gtest/gtest.h>

#include "print/Canvas.h"
#include "print/Color.h"
#include "print/RecorderBackend.h"
#include "print/Units.h"

namespace print {
namespace {

// A4 portrait: the printable area is the sheet less 240 twips on each side.
constexpr double kPrintableWidth = 11907 - 480;
constexpr double kPrintableHeight = 16840 - 480;

struct ScaleRow {
  int mode;
  double x, y;       // in the mode's units
  double twipsX, twipsY;
};

class ScaleModeTest : public ::testing::TestWithParam<ScaleRow> {};

TEST_P(ScaleModeTest, PositionsAndSizesConvertToTwips) {
  const ScaleRow& row = GetParam();
  FakeMetricsBackend backend;
  Canvas c(backend);
  c.setScaleMode(row.mode);
  c.Line(row.x, row.y, row.x, row.y);
  const Op& op = backend.openPages().at(0).ops.at(0);
  EXPECT_NEAR(op.p1.x(), row.twipsX, 1e-9);
  EXPECT_NEAR(op.p1.y(), row.twipsY, 1e-9);
  EXPECT_NEAR(c.ScaleWidth() * row.twipsX / row.x, kPrintableWidth, 1e-6);
  EXPECT_NEAR(c.ScaleHeight() * row.twipsY / row.y, kPrintableHeight, 1e-6);
  EXPECT_NEAR(c.CurrentX(), row.x, 1e-9);
  EXPECT_DOUBLE_EQ(c.ScaleLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScaleModeTest,
                         ::testing::Values(ScaleRow{vbTwips, 1440, 720, 1440, 720},
                                           ScaleRow{vbPoints, 72, 36, 1440, 720},
                                           ScaleRow{vbPixels, 600, 300, 1440, 720},
                                           ScaleRow{vbCharacters, 12, 3, 1440, 720},
                                           ScaleRow{vbInches, 1, 0.5, 1440, 720},
                                           ScaleRow{vbMillimeters, 10, 20, 567, 1134},
                                           ScaleRow{vbCentimeters, 1, 2, 567, 1134}));

TEST(CanvasScale, UserScaleMapsOntoThePrintableArea) {
  FakeMetricsBackend backend;
  Canvas c(backend);
  c.setFontSize(12);
  // Zoom 200%: page coordinates 0..ScaleWidth/2 cover the whole printable width.
  c.Scale(0, 0, c.ScaleWidth() / 2, c.ScaleHeight() / 2);
  EXPECT_EQ(c.ScaleMode(), vbUser);
  c.Line(1000, 500, 2000, 500);
  const Op& line = backend.openPages().at(0).ops.at(0);
  EXPECT_NEAR(line.p1.x(), 2000, 1e-6);
  EXPECT_NEAR(line.p2.x(), 4000, 1e-6);
  EXPECT_NEAR(line.p1.y(), 1000, 1e-6);
  EXPECT_NEAR(c.TextHeight(), 120, 1e-6);   // font size does not follow the scale

  // A y axis pointing up: the top edge is y = 100.
  c.Scale(0, 100, 100, 0);
  c.Line(0, 100, 100, 0);
  const Op& diagonal = backend.openPages().at(0).ops.at(1);
  EXPECT_NEAR(diagonal.p1.y(), 0, 1e-6);
  EXPECT_NEAR(diagonal.p2.y(), kPrintableHeight, 1e-6);

  // Setting ScaleLeft in twips keeps the unit and moves the origin.
  c.Scale();
  c.setScaleLeft(-500);
  EXPECT_EQ(c.ScaleMode(), vbUser);
  EXPECT_NEAR(c.ScaleWidth(), kPrintableWidth, 1e-6);
  c.setCurrentX(0);
  c.Print("x");
  EXPECT_NEAR(backend.openPages().at(0).ops.back().p1.x(), 500, 1e-6);

  c.setScaleMode(vbMillimeters);
  EXPECT_DOUBLE_EQ(c.ScaleLeft(), 0);
  c.Scale(0, 0, 0, 10);   // empty width: refused
  EXPECT_EQ(c.ScaleMode(), vbMillimeters);
}

TEST(CanvasText, PrintMovesCurrentPositionByFakeMetrics) {
  FakeMetricsBackend backend;
  Canvas c(backend);
  c.setFontSize(12);
  c.setCurrentX(1000);
  c.setCurrentY(2000);
  c.Print("ab中", false);   // 100 + 100 + 200
  EXPECT_DOUBLE_EQ(c.CurrentX(), 1400);
  EXPECT_DOUBLE_EQ(c.CurrentY(), 2000);
  c.Print("x");
  EXPECT_DOUBLE_EQ(c.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(c.CurrentY(), 2240);
  c.Print("第一行\r\n第二行", false);   // a line break inside the text starts a new line
  EXPECT_DOUBLE_EQ(c.CurrentX(), 600);
  EXPECT_DOUBLE_EQ(c.CurrentY(), 2480);
  c.Print();
  EXPECT_DOUBLE_EQ(c.CurrentY(), 2720);

  const std::vector<Op>& ops = backend.openPages().at(0).ops;
  ASSERT_EQ(ops.size(), 5u);
  EXPECT_EQ(ops[0].text, "ab中");
  EXPECT_EQ(ops[0].p1, QPointF(1000, 2000));   // the text's top at CurrentY
  EXPECT_DOUBLE_EQ(ops[0].ascent, 192);
  EXPECT_EQ(ops[1].p1, QPointF(1400, 2000));
  EXPECT_EQ(ops[2].text, "第一行");
  EXPECT_EQ(ops[3].text, "第二行");
  EXPECT_EQ(ops[3].p1, QPointF(0, 2480));
  EXPECT_EQ(ops[4].text, "");

  EXPECT_DOUBLE_EQ(c.TextWidth("ab\n中文字"), 600);   // the widest line
  EXPECT_DOUBLE_EQ(c.TextHeight("a\nb"), 480);
  c.setFontSize(9);
  EXPECT_DOUBLE_EQ(c.TextWidth("繁"), 150);
  EXPECT_DOUBLE_EQ(c.TextHeight("繁"), 180);
  c.setScaleMode(vbMillimeters);
  EXPECT_DOUBLE_EQ(c.TextHeight("繁"), 180 / 56.7);
}

TEST(CanvasFont, SizesSnapToQuarterPointsAndReportWhatWasSet) {
  const std::vector<std::pair<double, double>> rows = {
      {10.1, 10}, {10.13, 10.25}, {10.375, 10.5}, {9, 9}, {0.75, 1}, {0, 1}, {-3, 1}, {5000, 2160}};
  FakeMetricsBackend backend;
  Canvas c(backend);
  for (const auto& [set, got] : rows) {
    c.setFontSize(set);
    EXPECT_DOUBLE_EQ(c.FontSize(), got) << set;
  }

  // The shrink loop of the callers: lower by 0.25 until the font reports a larger size than set.
  c.setFontSize(2);
  double size = c.FontSize();
  int steps = 0;
  while (size > 0 && steps < 100) {
    size -= 0.25;
    c.setFontSize(size);
    ++steps;
    if (c.FontSize() > size) break;
  }
  EXPECT_EQ(steps, 5);
  EXPECT_DOUBLE_EQ(c.FontSize(), 1);
}

TEST(CanvasColour, VbValuesAndSystemColours) {
  const std::vector<std::pair<uint32_t, QColor>> rows = {
      {0x000000FF, QColor(255, 0, 0)},       {0x0000FF00, QColor(0, 255, 0)},
      {0x00FF0000, QColor(0, 0, 255)},       {vbRGB(255, 255, 192), QColor(255, 255, 192)},
      {0x80000005, QColor(255, 255, 255)},   // window background
      {0x80000008, QColor(0, 0, 0)},         // window text
      {0x8000000F, QColor(0xD4, 0xD0, 0xC8)},   // button face
      {0x80000013, QColor(0xD4, 0xD0, 0xC8)},   // inactive caption text: the grey of items not printed
      {0x08000008, QColor(8, 0, 0)},         // an odd high byte: the low three bytes
      {0x800000FF, QColor(0, 0, 0)},         // no such system colour
  };
  for (const auto& [value, colour] : rows) EXPECT_EQ(vbColor(value), colour) << std::hex << value;
}

TEST(CanvasDrawing, LinesBoxesAndPicturesRecordWhatWasAsked) {
  FakeMetricsBackend backend;
  Canvas c(backend);
  c.setForeColor(vbRed);
  c.setDrawWidth(3);
  c.setDrawWidth(0);    // refused
  c.setDrawStyle(vbDot);
  c.setDrawStyle(9);    // refused
  c.Line(100, 200, 300, 400);
  EXPECT_DOUBLE_EQ(c.CurrentX(), 300);
  EXPECT_DOUBLE_EQ(c.CurrentY(), 400);
  c.LineTo(500, 400, vbBlue);

  c.setFillStyle(vbDiagonalCross);
  c.setFillColor(vbGreen);
  c.Line(0, 0, 1000, 500, std::nullopt, LineKind::Box);
  c.Line(0, 0, 1000, 500, vbBlue, LineKind::BoxFilled);

  QImage picture(40, 20, QImage::Format_RGB32);
  picture.setDotsPerMeterX(int(600 / 0.0254));   // 600 dpi: 2.4 twips a pixel
  picture.setDotsPerMeterY(int(600 / 0.0254));
  c.PaintPicture(picture, 100, 100);
  c.PaintPicture(picture, 100, 100, 1000, 2000);
  c.PaintPicture(QImage(), 0, 0);   // nothing to paint

  const std::vector<Op>& ops = backend.openPages().at(0).ops;
  ASSERT_EQ(ops.size(), 6u);
  EXPECT_EQ(ops[0].kind, Op::Kind::Line);
  EXPECT_EQ(ops[0].color, QColor(255, 0, 0));
  EXPECT_EQ(ops[0].drawWidth, 3);
  EXPECT_EQ(ops[0].drawStyle, vbDot);
  EXPECT_EQ(ops[1].p1, QPointF(300, 400));
  EXPECT_EQ(ops[1].color, QColor(0, 0, 255));
  EXPECT_EQ(ops[2].kind, Op::Kind::Box);
  EXPECT_EQ(ops[2].fillStyle, vbDiagonalCross);
  EXPECT_EQ(ops[2].fillColor, QColor(0, 255, 0));
  EXPECT_EQ(ops[2].color, QColor(255, 0, 0));
  EXPECT_EQ(ops[3].fillStyle, vbFSSolid);   // BF: filled with the line's colour
  EXPECT_EQ(ops[3].fillColor, QColor(0, 0, 255));
  EXPECT_EQ(ops[4].kind, Op::Kind::Picture);
  EXPECT_NEAR(ops[4].p2.x() - ops[4].p1.x(), 96, 0.01);
  EXPECT_NEAR(ops[4].p2.y() - ops[4].p1.y(), 48, 0.01);
  EXPECT_EQ(ops[5].p2, QPointF(1100, 2100));   // stretched
}

}  // namespace
}  // namespace print
