#pragma once
// VB's Currency: a 64-bit count of ten-thousandths, so that sums of amounts and
// rounding to cents are exact.
#include <QString>
#include <compare>
#include <cstdint>

namespace vb {

struct Currency {
  int64_t tenThousandths = 0;

  static constexpr int64_t Scale = 10000;
  static Currency fromRaw(int64_t raw) { return Currency{raw}; }
  // Rounds to the nearest ten-thousandth, halves to even; throws vb::Overflow when the
  // value is out of range or not finite.
  static Currency fromDouble(double d);
  static Currency fromInt(int64_t whole);        // throws vb::Overflow out of range
  // Parses "1234.5678", "-0.01", "1,234.56", " +12 ", "1.5E3"; more than four decimals
  // round halves to even. False (out untouched) when the text is no number or too large.
  static bool parse(const QString& text, Currency& out);

  double toDouble() const { return double(tenThousandths) / Scale; }
  // Rounds to the given number of decimals (0..4), halves away from zero as amounts are
  // rounded on documents; roundBankers for VB's own CCur/CLng rule.
  Currency round(int decimals) const;
  Currency roundBankers(int decimals) const;
  // Cuts to the given decimals toward minus infinity (Int() on amounts).
  Currency floor(int decimals) const;
  // Cuts to the given decimals toward zero (Fix() on amounts).
  Currency trunc(int decimals) const;
  QString toString() const;                       // shortest form: "1234.5", "0", "-0.01"
  // Fixed number of decimals (0..4), rounded halves away from zero: "1234.50".
  QString toString(int decimals) const;

  // Arithmetic throws vb::Overflow when the result leaves the 64-bit range.
  Currency operator+(Currency o) const;
  Currency operator-(Currency o) const;
  Currency operator-() const;
  Currency& operator+=(Currency o) { return *this = *this + o; }
  Currency& operator-=(Currency o) { return *this = *this - o; }
  // Multiplication and division keep four decimals, rounding halves to even as VB does.
  // Division by zero throws vb::DivisionByZero.
  Currency operator*(Currency o) const;
  Currency operator*(int64_t n) const;
  Currency operator/(Currency o) const;
  auto operator<=>(const Currency&) const = default;
};

}  // namespace vb
