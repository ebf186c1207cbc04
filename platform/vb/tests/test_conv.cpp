#include "vb/Conv.h"
#include "vb/Errors.h"
#include "Printers.h"

#include <gtest/gtest.h>

using namespace vb;

namespace {

TEST(Val, ReadsTheNumberATextStartsWith) {
  struct Row { const char* text; double expected; };
  const Row rows[] = {
      {"12abc", 12},      {"  1 2", 12},      {"&H10", 16},      {"abc", 0},
      {"1e3", 1000},      {"-.5", -0.5},      {"&HFFFF", -1},    {"&H8000", -32768},
      {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&O17", 15},      {"1,234", 1},
      {"1.5.6", 1.5},     {"", 0},            {"  -  3", -3},    {"1e", 1},
      {"2D2", 200},       {"\t12\n3", 123},   {".5e-1", 0.05},   {"+7x", 7},
      {"-", 0},           {".", 0},           {"1 e 2", 100},   
  };
  for (const Row& r : rows) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(r.text)), r.expected) << r.text;
  EXPECT_THROW(Val("1e999"), Overflow);
  EXPECT_DOUBLE_EQ(Val("1e-999"), 0.0);
}

TEST(Conv, CIntRoundsHalvesToEvenAndStaysIn16Bits) {
  struct Row { Variant v; int expected; };
  const Row rows[] = {
      {2.5, 2},     {3.5, 4},         {-2.5, -2},         {0.5, 0},    {1.5, 2},
      {-0.5, 0},    {32767.4, 32767}, {-32768.5, -32768}, {"2.5", 2},  {" 12 ", 12},
      {"1,234", 1234}, {Variant(), 0}, {true, -1},        {Currency::fromDouble(2.5), 2},
  };
  for (const Row& r : rows) EXPECT_EQ(CInt(r.v), r.expected) << r.v.toString().toStdString();

  for (const Variant& v : {Variant(32767.5), Variant(-32769), Variant(40000), Variant("70000")})
    EXPECT_THROW(CInt(v), Overflow) << v.toString().toStdString();
  EXPECT_THROW(CInt("abc"), TypeMismatch);
  EXPECT_THROW(CInt("12abc"), TypeMismatch);
  EXPECT_THROW(CInt(""), TypeMismatch);
  EXPECT_THROW(CInt(Variant::null()), InvalidUseOfNull);
}

TEST(Conv, CLngRoundsHalvesToEvenAndStaysIn32Bits) {
  EXPECT_EQ(CLng(2147483646.5), 2147483646);
  EXPECT_EQ(CLng(-2.5), -2);
  EXPECT_EQ(CLng(Currency::fromDouble(3.5)), 4);
  EXPECT_THROW(CLng(2147483647.5), Overflow);
  EXPECT_THROW(CLng(Variant(int64_t(-2147483649LL))), Overflow);
}

TEST(Conv, StrictConversionsOfText) {
  EXPECT_DOUBLE_EQ(CDbl("1,234.5"), 1234.5);
  EXPECT_THROW(CDbl("1.2.3"), TypeMismatch);
  EXPECT_EQ(CCur("1234.5678").tenThousandths, 12345678);
  EXPECT_EQ(CCur(0.1 + 0.2), Currency::fromRaw(3000));
  EXPECT_THROW(CCur("x"), TypeMismatch);
  EXPECT_EQ(CDate("2024-01-31"), QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
  EXPECT_THROW(CDate("2024-02-30"), TypeMismatch);
  EXPECT_TRUE(CBool("True"));
  EXPECT_FALSE(CBool("0"));
  EXPECT_THROW(CBool("yes"), TypeMismatch);
  EXPECT_THROW(CStr(Variant::null()), InvalidUseOfNull);
  EXPECT_EQ(Nz(Variant::null(), 0).toLong(), 0);
  EXPECT_EQ(Nz(5, 0).toLong(), 5);
}

TEST(Conv, IsNumericAcceptsWhatVBAccepts) {
  struct Row { Variant v; bool expected; };
  const Row rows[] = {
      {"12", true},  {" 12 ", true},  {"1,234.5", true},  {"1e3", true},  {"-.5", true},
      {"&HFF", true}, {"", false},    {"12abc", false},   {"abc", false}, {".", false},
      {"-", false},   {"1e", false},  {"1 2", false},     {"&H", false},  {Variant::null(), false},
      {Variant(), true}, {3.5, true}, {true, true},       {QDate(2024, 1, 1), false},
  };
  for (const Row& r : rows) EXPECT_EQ(IsNumeric(r.v), r.expected) << r.v.toString().toStdString();
}

TEST(Conv, RoundIsBankersAtTheDecimal) {
  EXPECT_EQ(Round(2.5), 2);
  EXPECT_EQ(Round(-1.5), -2);
  EXPECT_DOUBLE_EQ(Round(0.125, 2), 0.12);
  EXPECT_DOUBLE_EQ(Round(1.2351, 2), 1.24);
  EXPECT_THROW(Round(1, -1), InvalidProcedureCall);
}

TEST(Conv, RoundHalfAwayKeepsTypedHalves) {
  struct Row { double x; int decimals; double expected; };
  const Row rows[] = {{1.005, 2, 1.01},   {-0.285, 2, -0.29}, {1234567.005, 2, 1234567.01},
                      {2.5, 0, 3},         {-2.5, 0, -3},      {15, -1, 20},
                      {1.0049, 2, 1.0},    {0.125, 2, 0.13}};
  for (const Row& r : rows) EXPECT_DOUBLE_EQ(roundHalfAway(r.x, r.decimals), r.expected) << r.x << " " << r.decimals;
}

TEST(Conv, ParsesDateTexts) {
  struct Row { const char* text; QDateTime expected; };
  const QDate jan31(2024, 1, 31);
  const Row rows[] = {
      {"2024-01-31", QDateTime(jan31, QTime(0, 0))},
      {"2024/1/31 13:05", QDateTime(jan31, QTime(13, 5))},
      {"2024.1.31", QDateTime(jan31, QTime(0, 0))},
      {"2024年1月31日", QDateTime(jan31, QTime(0, 0))},
      {"01/31/2024", QDateTime(jan31, QTime(0, 0))},
      {" 2024-01-31T08:00:09.5 ", QDateTime(jan31, QTime(8, 0, 9, 500))},
      {"24-1-31", QDateTime(jan31, QTime(0, 0))},
      {"13:05:09", QDateTime(QDate(1899, 12, 30), QTime(13, 5, 9))},
  };
  for (const Row& r : rows) {
    QDateTime got;
    EXPECT_TRUE(parseDate(QString::fromUtf8(r.text), got)) << r.text;
    EXPECT_EQ(got, r.expected) << r.text;
  }
  for (const char* bad : {"", "abc", "2024-02-30", "2024-13-01", "25:00", "2024-01-31 x", "12"}) {
    QDateTime got;
    EXPECT_FALSE(parseDate(QString::fromUtf8(bad), got)) << bad;
  }
}

TEST(Conv, NumberTextIsCStrOfADouble) {
  struct Row { double x; const char* expected; };
  const Row rows[] = {
      {0.1 + 0.2, "0.3"},   {1e15, "1E+15"},  {123456789012345.0, "123456789012345"},
      {1.5e-7, "1.5E-07"},  {0.0001, "0.0001"}, {-2.5, "-2.5"},
      {1.0 / 3, "0.333333333333333"},         {0.0, "0"},  {-0.0, "0"},  {1e100, "1E+100"},
  };
  for (const Row& r : rows) EXPECT_EQ(numberText(r.x), r.expected);
  EXPECT_EQ(Str(5), " 5");
  EXPECT_EQ(Str(-5), "-5");
}

}  // namespace
