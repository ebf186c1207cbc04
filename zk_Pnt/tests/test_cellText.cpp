// Amounts in capitals and cell text on the fake-metrics canvas.
#include "zk_Pnt/mdlCellText.h"

#include "PntTest.h"
#include "print/Canvas.h"

#include <gtest/gtest.h>

namespace zk_Pnt::test {
namespace {

TEST(AmountInWords, WritesEveryDigitWithItsUnit) {
  // No zero is skipped or merged: 10.05 keeps both its 零元 and its 零角. Digits go in groups of four
  // closed by 万 and 亿, and the top group is not padded, so 1234567890.5 starts with 壹拾贰亿. A third
  // decimal is appended without a unit, like the last 伍 of 12.345.
  const std::pair<const char*, const char*> cases[] = {
      {"0", "零元零角零分"},
      {"0.5", "零元伍角零分"},
      {"3.1", "叁元壹角零分"},
      {"10.05", "壹拾零元零角伍分"},
      {"1001", "壹仟零佰零拾壹元零角零分"},
      {"100000000", "壹亿零仟零佰零拾零万零仟零佰零拾零元零角零分"},
      {"1234567890.5", "壹拾贰亿叁仟肆佰伍拾陆万柒仟捌佰玖拾零元伍角零分"},
      {"12.345", "壹拾贰元叁角肆分伍"},
      {"123456789012", "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零佰壹拾贰元零角零分"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(amountInWords(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(AmountInWords, KeepsTheSignOfANegativeAmount) {
  EXPECT_EQ(amountInWords(QStringLiteral("-5")), QStringLiteral("负伍元零角零分"));
  EXPECT_EQ(amountInWords(QStringLiteral("-10.05")), QStringLiteral("负壹拾零元零角伍分"));
}

class CellText : public ::testing::Test {
 protected:
  // The state outlives a test, so it is cleared on both sides of each one; a zoom of 0.5 left
  // behind would halve the next test's font.
  CellText() { clearState(); }
  ~CellText() override { clearState(); }

  void setFont(double size) {
    FontSpec f;
    f.size = int16_t(size);
    int16_t w, h;
    applyFontRecord(fake.canvas, f, w, h);
  }
  // Text operations drawn so far, in order.
  std::vector<print::Op> texts() const {
    std::vector<print::Op> out;
    // With no page open, back() would be undefined, so an empty vector stands in. Operations on
    // earlier pages are not seen.
    for (const print::Op& op : fake.backend.openPages().empty() ? std::vector<print::Op>{} : fake.backend.openPages().back().ops)
      if (op.kind == print::Op::Kind::Text) out.push_back(op);
    return out;
  }

  FakeCanvas fake;
};

TEST_F(CellText, ApplyFontRecordMeasuresTheReferenceCharacterAtTheZoom) {
  FontSpec f;
  f.size = 12;
  int16_t w, h;
  applyFontRecord(fake.canvas, f, w, h);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 240);
  state().zoom = 0.5;
  applyFontRecord(fake.canvas, f, w, h);
  EXPECT_EQ(fake.canvas.FontSize(), 6.0);
  EXPECT_EQ(w, 50);
}

TEST_F(CellText, AlignsInsideTwentyFourTwipsOfEachEdge) {
  setFont(12);   // "ab" is 200 twips wide
  struct Case {
    int alignment;
    // Left is 1000 + 24. Centre halves the 800 spare twips, giving 1400. Right starts at 1776, so
    // the text ends 24 short of the edge.
    double x;
  } cases[] = {{0, 1024}, {1, 1000 + (1000 - 200) / 2.0}, {2, 2000 - 200 - 24}};
  for (const Case& c : cases) {
    printCellText(fake.canvas, QStringLiteral("ab"), 1000, 2000, 500, 240, c.alignment, 2, 0);
    ASSERT_FALSE(texts().empty());
    EXPECT_DOUBLE_EQ(texts().back().p1.x(), c.x) << c.alignment;
    EXPECT_DOUBLE_EQ(texts().back().p1.y(), 500);
  }
}

TEST_F(CellText, ShrinksAQuarterPointAtATimeAndSetsTheSizeBack) {
  setFont(12);
  // 10 half-width characters: 1000 twips at 12 points; the room is 1048 - 48 - 48 = 952.
  printCellText(fake.canvas, QStringLiteral("0123456789"), 0, 1000, 0, 240, 0, 2, 0);
  const print::Op op = texts().back();
  // At 11.5 points the text would still need 958.3 twips.
  EXPECT_DOUBLE_EQ(op.font.size, 11.25);   // 937.5 twips, the first size that fits 952
  EXPECT_EQ(fake.canvas.FontSize(), 12.0);
}

TEST_F(CellText, SpreadPutsEqualGapsBetweenCharacters) {
  setFont(12);   // four full-width characters: 800 twips
  printCellText(fake.canvas, QStringLiteral("合计金额"), 0, 48 + 800 + 400, 0, 240, 3, 2, 0);
  const auto t = texts();
  ASSERT_EQ(t.size(), 4u);
  // The 400 spare twips make a gap of 100 per character, half of it before the first and half
  // after the last. Each character starts 200 + 100 after the one before, and the last ends at
  // 1174, 50 short of the room's end at 1224.
  EXPECT_DOUBLE_EQ(t[0].p1.x(), 24 + 50);
  EXPECT_DOUBLE_EQ(t[1].p1.x(), 24 + 50 + 200 + 100);
  EXPECT_DOUBLE_EQ(t[3].p1.x(), 24 + 50 + 3 * 300);
}

TEST_F(CellText, WrapsAtCarriageReturnsAndKeepsRuledLinesWhole) {
  setFont(12);
  printCellText(fake.canvas, QStringLiteral("收入\r\n本月"), 0, 2000, 0, 480, -1, 2, 0);
  auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, QStringLiteral("收入"));
  EXPECT_EQ(t[1].text, QStringLiteral("本月"));
  EXPECT_DOUBLE_EQ(t[1].p1.y() - t[0].p1.y(), 240);

  // The 30 signs take 3000 twips in a cell 500 wide, but the line is neither wrapped nor shrunk.
  const QString rule(30, QLatin1Char('='));
  printCellText(fake.canvas, rule, 0, 500, 0, 240, -1, 2, 0);
  EXPECT_EQ(texts().back().text, rule);
  EXPECT_DOUBLE_EQ(texts().back().font.size, 12.0);
}

TEST_F(CellText, ARowTooLowShrinksTheWrappedText) {
  setFont(12);
  // 24 full-width characters need 3 lines of 2000 twips' room in a row high enough for 2.
  const QString text(24, QChar(0x5B57));
  printCellText(fake.canvas, text, 0, 2048, 0, 480, -1, 2, 0);
  const auto t = texts();
  ASSERT_FALSE(t.empty());
  // At 12 points ten characters fit a line. Two lines have to hold twelve each, which takes a size
  // of about 10 points.
  EXPECT_LT(t.front().font.size, 12.0);
  EXPECT_LE(t.size(), 2u);
  EXPECT_EQ(fake.canvas.FontSize(), 12.0);
}

TEST_F(CellText, WrappedLinesStayInsideTheirCell) {
  const QString zi(QChar(0x5B57));
  struct Case {
    const char* what;
    QString text;
    int right;
  } cases[] = {
      // Each line fits the width, so the width estimate says one line; there are three.
      {"line ends", zi.repeated(9) + QStringLiteral("\r\n") + zi.repeated(9) + QStringLiteral("\n") + zi.repeated(9),
       2048},
      // 2000 twips in a room of 1000 is two lines by width; the breaks make three.
      {"wasted room", zi.repeated(4) + QStringLiteral("a") + zi.repeated(4) + QStringLiteral("a") + zi, 1048},
      // Too much text for the row even at the smallest size: the lines past it are left out.
      {"smallest size", zi.repeated(2000), 148},
  };
  for (const Case& c : cases) {
    setFont(12);
    // The cases draw on the same page, so the lines of earlier ones are skipped.
    const size_t before = texts().size();
    printCellText(fake.canvas, c.text, 0, c.right, 1000, 480, -1, 2, 0);
    const auto t = texts();
    ASSERT_GT(t.size(), before) << c.what;
    double bottom = 0, end = 0;
    for (size_t i = before; i < t.size(); ++i) {
      const print::TextMetrics& m = fake.canvas.metrics();
      // Measured in the font the line was drawn with, as the canvas is back at 12 points by now.
      bottom = std::max(bottom, t[i].p1.y() + m.lineHeight(t[i].font));
      end = std::max(end, t[i].p1.x() + m.width(t[i].font, t[i].text));
    }
    EXPECT_LE(bottom, 1000 + 480) << c.what;
    EXPECT_LE(end, c.right - 24) << c.what;
    EXPECT_EQ(fake.canvas.FontSize(), 12.0);
  }
}

TEST_F(CellText, AnUnknownAlignmentDrawsNothing) {
  setFont(12);
  printCellText(fake.canvas, QStringLiteral("abc"), 0, 100, 0, 240, 4, 2, 0);
  EXPECT_TRUE(texts().empty());
  EXPECT_EQ(fake.canvas.FontSize(), 12.0);
}

TEST_F(CellText, AmountLineShowsLabelCapitalsAndAmount) {
  state().eNumber = QStringLiteral("1234567.5");
  state().cNumber = amountInWords(QStringLiteral("1234567.5"));
  printAmountLine(fake.canvas, 0, 12000, 0);
  QString drawn;
  for (const print::Op& op : texts()) drawn += op.text;
  // The figures are drawn one character at a time from the right, so 1,234,567.50 is recorded
  // backwards. The label comes next and the capitals last, an order these checks depend on.
  EXPECT_TRUE(drawn.startsWith(QStringLiteral("05.765,432,1"))) << drawn.toStdString();   // from its end
  EXPECT_TRUE(drawn.contains(QStringLiteral("总计: ")));
  EXPECT_TRUE(drawn.endsWith(state().cNumber));
}

}  // namespace
}  // namespace zk_Pnt::test
