/*
 * Pins down how a Variant reports its type, converts to numbers, text, Booleans, Currency and
 * dates, and compares. Conversions are lenient: text that cannot be read gives 0 or an invalid
 * date, and the one exception expected here is Overflow from toLong. Each test builds its own
 * values, so the tests share no state.
 */
#include "vb/Variant.h"
#include "vb/Errors.h"
#include "Printers.h"

#include <gtest/gtest.h>

using namespace vb;

namespace {

TEST(Variant, KnowsItsType) {
  EXPECT_EQ(Variant().type(), VarType::Empty);
  EXPECT_TRUE(Variant().isEmpty());
  EXPECT_EQ(Variant::null().type(), VarType::Null);
  EXPECT_TRUE(Variant::null().isNull());
  EXPECT_EQ(Variant(5).type(), VarType::Long);
  EXPECT_EQ(Variant(5.0).type(), VarType::Double);
  EXPECT_EQ(Variant(Currency{}).type(), VarType::Currency);
  EXPECT_EQ(Variant("x").type(), VarType::String);
  EXPECT_EQ(Variant(QDate(2024, 1, 1)).type(), VarType::Date);
  EXPECT_EQ(Variant(false).type(), VarType::Boolean);
  EXPECT_TRUE(Variant(true).isNumeric());
  EXPECT_FALSE(Variant("5").isNumeric());
}

TEST(Variant, LenientConversions) {
  struct Row { Variant v; int64_t asLong; double asDouble; const char* asText; bool asBool; };
  // Halves round to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Dates count days from
  // 1899-12-30 with the time as a fraction, so noon on 2024-01-31 is 45322.5, which again rounds
  // down to the even 45322.
  const Row rows[] = {
      {Variant(), 0, 0, "", false},
      {Variant::null(), 0, 0, "", false},
      {2.5, 2, 2.5, "2.5", true},
      {3.5, 4, 3.5, "3.5", true},
      {"1,234.5", 1234, 1234.5, "1,234.5", true},
      {"12abc", 12, 12, "12abc", true},
      {"abc", 0, 0, "abc", false},
      {"False", 0, 0, "False", false},
      {true, -1, -1, "True", true},
      {Currency::fromDouble(2.5), 2, 2.5, "2.5", true},
      {QDate(2024, 1, 31), 45322, 45322, "2024-01-31", true},
      {QDateTime(QDate(2024, 1, 31), QTime(12, 0)), 45322, 45322.5, "2024-01-31 12:00:00", true},
      {QDateTime(QDate(1899, 12, 30), QTime(6, 30)), 0, 0.2708333333333333, "06:30:00", true},
  };
  for (const Row& r : rows) {
    // Names the failing row by its text; the Empty and Null rows both show as "".
    SCOPED_TRACE(r.asText);
    EXPECT_EQ(r.v.toLong(), r.asLong);
    EXPECT_NEAR(r.v.toDouble(), r.asDouble, 1e-12);
    EXPECT_EQ(r.v.toString(), QString::fromUtf8(r.asText));
    EXPECT_EQ(r.v.toBool(), r.asBool);
  }
}

TEST(Variant, CurrencyFromTextIsExact) {
  // Currency is held as whole ten-thousandths, so 0.1 must be exactly 1000 with no binary
  // rounding.
  EXPECT_EQ(Variant("0.1").toCurrency().tenThousandths, 1000);
  EXPECT_EQ(Variant("1,234.5678").toCurrency().tenThousandths, 12345678);
  EXPECT_EQ(Variant("12abc").toCurrency(), Currency::fromInt(12));
  EXPECT_EQ(Variant(7).toCurrency(), Currency::fromInt(7));
  EXPECT_EQ(Variant::null().toCurrency(), Currency{});
}

TEST(Variant, DatesFromOtherTypes) {
  EXPECT_EQ(Variant(45322).toDate(), QDate(2024, 1, 31));
  EXPECT_EQ(Variant("2024-01-31 08:30").toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(8, 30)));
  EXPECT_EQ(Variant().toDate(), QDate(1899, 12, 30));
  // Null gives no date at all, whereas Empty above counts as day 0.
  EXPECT_FALSE(Variant::null().toDateTime().isValid());
  EXPECT_FALSE(Variant("no date").toDateTime().isValid());
  EXPECT_FALSE(Variant(1e12).toDateTime().isValid());
}

TEST(Variant, EqualityNeedsSameTypeAndValue) {
  EXPECT_EQ(Variant(1), Variant(1));
  // The types differ, Long against Double, so equal numbers are not enough.
  EXPECT_FALSE(Variant(1) == Variant(1.0));
  EXPECT_EQ(Variant::null(), Variant::null());
  EXPECT_FALSE(Variant::null() == Variant());
  EXPECT_EQ(Variant("a"), Variant(QStringLiteral("a")));
}

TEST(Variant, ToLongOverflowThrows) {
  // 1e19 lies above the 64-bit maximum of about 9.22e18.
  EXPECT_THROW(Variant(1e19).toLong(), Overflow);
}

}  // namespace
