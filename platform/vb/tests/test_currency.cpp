#include "vb/Currency.h"
#include "vb/Errors.h"
#include "Printers.h"

#include <gtest/gtest.h>
#include <cmath>

using vb::Currency;

namespace {

Currency cur(const char* text) {
  Currency c;
  EXPECT_TRUE(Currency::parse(QString::fromUtf8(text), c)) << text;
  return c;
}

TEST(Currency, CutToCentsLeavesNoFalseRemainder) {
  // With doubles, 1234.56 cut to cents is 1234.55 and leaves a remainder of 0.01.
  EXPECT_NE(std::floor(1234.56 / 0.01) * 0.01, 1234.56);
  const Currency amount = cur("1234.56");
  EXPECT_EQ(amount - amount.floor(2), Currency{});
  EXPECT_EQ(Currency::fromDouble(1234.56).floor(2), amount);
}

TEST(Currency, TenTimesOneTenthIsExactlyOne) {
  Currency sum;
  for (int i = 0; i < 10; ++i) sum += Currency::fromDouble(0.1);
  EXPECT_EQ(sum, Currency::fromInt(1));
  EXPECT_EQ(sum.toString(2), "1.00");
}

TEST(Currency, ParsesDecimalTextExactly) {
  struct Row { const char* text; int64_t raw; };
  const Row rows[] = {
      {"1234.56", 12345600},         {"1,234.56", 12345600},   {" -0.01 ", -100},
      {"+12", 120000},               {".5", 5000},             {"1.23455", 12346},  // half to even: up
      {"1.23445", 12344},            {"1.234451", 12345},      {"-1.23455", -12346},
      {"1.5E3", 15000000},           {"922337203685477.5807", INT64_MAX},
  };
  for (const Row& r : rows) EXPECT_EQ(cur(r.text).tenThousandths, r.raw) << r.text;

  for (const char* bad : {"", "abc", "12abc", "1.2.3", "-", "922337203685477.5808", "1e30"}) {
    Currency c = Currency::fromInt(7);
    EXPECT_FALSE(Currency::parse(QString::fromUtf8(bad), c)) << bad;
    EXPECT_EQ(c, Currency::fromInt(7)) << "left untouched: " << bad;
  }
}

TEST(Currency, RoundingRules) {
  struct Row { const char* value; int decimals; const char* away; const char* even; const char* floor; const char* trunc; };
  const Row rows[] = {
      {"2.345", 2, "2.35", "2.34", "2.34", "2.34"},
      {"2.355", 2, "2.36", "2.36", "2.35", "2.35"},
      {"-2.345", 2, "-2.35", "-2.34", "-2.35", "-2.34"},
      {"2.5", 0, "3", "2", "2", "2"},
      {"3.5", 0, "4", "4", "3", "3"},
      {"-2.5", 0, "-3", "-2", "-3", "-2"},
      {"0.025", 2, "0.03", "0.02", "0.02", "0.02"},
      {"-0.0001", 2, "0", "0", "-0.01", "0"},
      {"1234.56", 2, "1234.56", "1234.56", "1234.56", "1234.56"},
  };
  for (const Row& r : rows) {
    const Currency v = cur(r.value);
    SCOPED_TRACE(r.value);
    EXPECT_EQ(v.round(r.decimals), cur(r.away));
    EXPECT_EQ(v.roundBankers(r.decimals), cur(r.even));
    EXPECT_EQ(v.floor(r.decimals), cur(r.floor));
    EXPECT_EQ(v.trunc(r.decimals), cur(r.trunc));
  }
}

TEST(Currency, MultiplyAndDivideKeepFourDecimalsHalvesToEven) {
  struct Row { const char* a; char op; const char* b; const char* expected; };
  const Row rows[] = {
      {"1.2345", '*', "0.5", "0.6172"},   // 0.61725 -> even
      {"1.2347", '*', "0.5", "0.6174"},   // 0.61735 -> even
      {"0.0003", '*', "0.5", "0.0002"},
      {"19.99", '*', "3", "59.97"},
      {"-2.5", '*', "1.1", "-2.75"},
      {"10", '/', "3", "3.3333"},
      {"2", '/', "3", "0.6667"},
      {"-2", '/', "3", "-0.6667"},
      {"0.0001", '/', "2", "0"},          // 0.00005 -> even
      {"0.0003", '/', "2", "0.0002"},
  };
  for (const Row& r : rows) {
    const Currency got = r.op == '*' ? cur(r.a) * cur(r.b) : cur(r.a) / cur(r.b);
    EXPECT_EQ(got, cur(r.expected)) << r.a << r.op << r.b << " gave " << got.toString().toStdString();
  }
  EXPECT_EQ(cur("1.25") * int64_t(3), cur("3.75"));
}

TEST(Currency, TextForms) {
  EXPECT_EQ(cur("1234.5").toString(), "1234.5");
  EXPECT_EQ(Currency{}.toString(), "0");
  EXPECT_EQ(cur("-0.01").toString(), "-0.01");
  EXPECT_EQ(cur("1234.5").toString(2), "1234.50");
  EXPECT_EQ(cur("-0.004").toString(2), "0.00");
  EXPECT_EQ(cur("0.005").toString(2), "0.01");
  EXPECT_EQ(Currency::fromRaw(INT64_MIN).toString(), "-922337203685477.5808");
}

TEST(Currency, OutOfRangeAndDivisionByZeroThrow) {
  const Currency max = Currency::fromRaw(INT64_MAX);
  EXPECT_THROW(Currency::fromDouble(1e16), vb::Overflow);
  EXPECT_THROW(Currency::fromDouble(NAN), vb::Overflow);
  EXPECT_THROW(max + Currency::fromRaw(1), vb::Overflow);
  EXPECT_THROW(max * Currency::fromInt(2), vb::Overflow);
  EXPECT_THROW(-Currency::fromRaw(INT64_MIN), vb::Overflow);
  EXPECT_THROW(Currency::fromInt(1) / Currency{}, vb::DivisionByZero);
}

}  // namespace
