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
  static Currency fromDouble(double d);           // rounds to the nearest ten-thousandth, halves to even
  static Currency fromInt(int64_t whole) { return Currency{whole * Scale}; }
  // Parses "1234.5678", "-0.01", "1,234.56"; false when the text is no number.
  static bool parse(const QString& text, Currency& out);

  double toDouble() const { return double(tenThousandths) / Scale; }
  // Rounds to the given number of decimals (0..4), halves away from zero as amounts are
  // rounded on documents; roundBankers for VB's own CCur/CLng rule.
  Currency round(int decimals) const;
  Currency roundBankers(int decimals) const;
  // Cuts to the given decimals toward minus infinity (Int() on amounts).
  Currency floor(int decimals) const;
  QString toString() const;                       // shortest form: "1234.5", "0", "-0.01"

  Currency operator+(Currency o) const { return Currency{tenThousandths + o.tenThousandths}; }
  Currency operator-(Currency o) const { return Currency{tenThousandths - o.tenThousandths}; }
  Currency operator-() const { return Currency{-tenThousandths}; }
  Currency& operator+=(Currency o) { tenThousandths += o.tenThousandths; return *this; }
  Currency& operator-=(Currency o) { tenThousandths -= o.tenThousandths; return *this; }
  // Multiplication and division keep four decimals, rounding halves to even as VB does.
  Currency operator*(Currency o) const;
  Currency operator*(int64_t n) const { return Currency{tenThousandths * n}; }
  Currency operator/(Currency o) const;
  auto operator<=>(const Currency&) const = default;
};

}  // namespace vb
