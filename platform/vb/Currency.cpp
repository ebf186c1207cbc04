/*
 * Does exact amount arithmetic on a 64-bit count of ten-thousandths. Sums, products and quotients
 * are formed in 128-bit integers, which two 64-bit operands cannot overflow, and then narrowed
 * through one range check that throws Overflow. Plain text is parsed digit by digit into the same
 * count; a double is involved only when the text has an exponent. Formatting rounds first and then
 * cuts digits.
 */
#include "vb/Currency.h"

#include "vb/Errors.h"

#include <cmath>
#include <limits>

namespace vb {
namespace {

using i128 = __int128;

constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000};

// The size of one step at the given decimals, in ten-thousandths: 2 decimals give 100, 0 give
// 10000. Counts outside 0..4 are clamped, so round(-2) rounds to whole units.
int64_t unitFor(int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 4) decimals = 4;
  return kPow10[4 - decimals];
}

int64_t checked(i128 v) {
  if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
    throw Overflow();
  return int64_t(v);
}

// n / d rounded to the nearest integer, halves to even; d != 0.
i128 divHalfEven(i128 n, i128 d) {
  // The sign moves to n, so the remainder and the direction of the step depend on n alone. 25/10
  // leaves q = 2, r = 5, a tie with q even, and stays 2; -35/10 leaves q = -3 and steps to -4.
  if (d < 0) { n = -n; d = -d; }
  i128 q = n / d;
  i128 r = n % d;
  i128 twice = (r < 0 ? -r : r) * 2;
  if (twice > d || (twice == d && (q % 2 != 0))) q += (n < 0 ? -1 : 1);
  return q;
}

}  // namespace

Currency Currency::fromDouble(double d) {
  double scaled = d * double(Scale);
  // 2^63 is exactly representable; anything at or beyond it cannot be held.
  if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0)
    throw Overflow();
  // After floor the difference is in 0..1 for negative values too: -2.5 gives f = -3 and diff 0.5,
  // and the odd f steps up to -2.
  double f = std::floor(scaled);
  double diff = scaled - f;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0.0)) f += 1.0;
  if (f >= 9223372036854775808.0) throw Overflow();
  return Currency{int64_t(f)};
}

Currency Currency::fromInt(int64_t whole) { return Currency{checked(i128(whole) * Scale)}; }

bool Currency::parse(const QString& text, Currency& out) {
  const QString s = text.trimmed();
  int i = 0;
  const int n = s.size();
  bool negative = false;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
  i128 mantissa = 0;
  int digits = 0;
  int fracDigits = 0;
  bool sawPoint = false;
  int firstDropped = -1;     // the fifth decimal, when given
  bool restNonZero = false;  // any non-zero digit after it
  for (; i < n; ++i) {
    const QChar c = s[i];
    if (c.unicode() >= u'0' && c.unicode() <= u'9') {
      ++digits;
      const int dg = c.unicode() - u'0';
      // From the fifth decimal on, digits no longer enter the mantissa; they are remembered for
      // the rounding below.
      if (sawPoint && fracDigits >= 4) {
        if (firstDropped < 0) firstDropped = dg;
        else if (dg != 0) restNonZero = true;
        continue;
      }
      mantissa = mantissa * 10 + dg;
      if (sawPoint) ++fracDigits;
      // Stops long digit strings before the 128-bit mantissa can overflow; the exact range is
      // tested at the end, after scaling and sign.
      if (mantissa > (i128(1) << 64)) return false;
    } else if (c == u',' && !sawPoint && digits > 0) {
      continue;
    } else if (c == u'.' && !sawPoint) {
      sawPoint = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < n) {
    // An exponent: let the double reading handle it; anything else is no number.
    if (s[i] != u'e' && s[i] != u'E') return false;
    QString plain = s;
    plain.remove(u',');
    bool ok = false;
    const double d = plain.toDouble(&ok);
    if (!ok) return false;
    // fromDouble throws before out is assigned, so a failure leaves out untouched.
    try { out = fromDouble(d); } catch (const Overflow&) { return false; }
    return true;
  }
  // Brings the mantissa to ten-thousandths: "1.5" arrives as 15 with one decimal and becomes
  // 15000.
  for (int k = fracDigits; k < 4; ++k) mantissa *= 10;
  // "0.00015" has mantissa 1 and a dropped 5, an odd tie, and becomes 2; "0.00005" stays 0, but
  // "0.000051" becomes 1.
  if (firstDropped > 5 || (firstDropped == 5 && (restNonZero || mantissa % 2 != 0))) mantissa += 1;
  if (negative) mantissa = -mantissa;
  if (mantissa > std::numeric_limits<int64_t>::max() || mantissa < std::numeric_limits<int64_t>::min())
    return false;
  out = Currency{int64_t(mantissa)};
  return true;
}

Currency Currency::round(int decimals) const {
  const int64_t unit = unitFor(decimals);
  if (unit == 1) return *this;
  i128 q = tenThousandths / unit;
  i128 r = tenThousandths % unit;
  // Half a step or more moves away from zero: 1.005 to 2 decimals is 10050 / 100 = 100 remainder
  // 50, so 1.01, where roundBankers gives 1.00.
  if ((r < 0 ? -r : r) * 2 >= unit) q += (tenThousandths < 0 ? -1 : 1);
  return Currency{checked(q * unit)};
}

Currency Currency::roundBankers(int decimals) const {
  const int64_t unit = unitFor(decimals);
  if (unit == 1) return *this;
  return Currency{checked(divHalfEven(tenThousandths, unit) * unit)};
}

Currency Currency::floor(int decimals) const {
  const int64_t unit = unitFor(decimals);
  i128 q = tenThousandths / unit;
  // Integer division cuts toward zero, so a negative remainder needs one step down: -1.25 to 1
  // decimal is -1.3.
  if (tenThousandths % unit < 0) q -= 1;
  return Currency{checked(q * unit)};
}

Currency Currency::trunc(int decimals) const {
  const int64_t unit = unitFor(decimals);
  // Needs no range check, as the magnitude cannot grow.
  return Currency{(tenThousandths / unit) * unit};
}

QString Currency::toString() const {
  QString s = toString(4);
  if (s.contains(u'.')) {
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
  }
  return s;
}

QString Currency::toString(int decimals) const {
  if (decimals < 0) decimals = 0;
  if (decimals > 4) decimals = 4;
  // The sign is read after rounding, so -0.004 to 2 decimals is "0.00" without a minus.
  const Currency r = round(decimals);
  const bool negative = r.tenThousandths < 0;
  // Unsigned magnitude: the most negative value has no positive counterpart.
  const uint64_t mag = negative ? uint64_t(0) - uint64_t(r.tenThousandths) : uint64_t(r.tenThousandths);
  QString s = QString::number(mag / uint64_t(Scale));
  if (decimals > 0) {
    const QString frac = QStringLiteral("%1").arg(mag % uint64_t(Scale), 4, 10, QLatin1Char('0'));
    s += u'.' + frac.left(decimals);
  }
  if (negative) s.prepend(u'-');
  return s;
}

Currency Currency::operator+(Currency o) const { return Currency{checked(i128(tenThousandths) + o.tenThousandths)}; }
Currency Currency::operator-(Currency o) const { return Currency{checked(i128(tenThousandths) - o.tenThousandths)}; }
Currency Currency::operator-() const { return Currency{checked(-i128(tenThousandths))}; }
Currency Currency::operator*(int64_t n) const { return Currency{checked(i128(tenThousandths) * n)}; }

Currency Currency::operator*(Currency o) const {
  // The raw product carries Scale twice, so one is divided out: 15000 * 25000 / 10000 = 37500,
  // which is 3.75.
  return Currency{checked(divHalfEven(i128(tenThousandths) * o.tenThousandths, Scale))};
}

Currency Currency::operator/(Currency o) const {
  if (o.tenThousandths == 0) throw DivisionByZero();
  // Scale cancels in a raw quotient, so the dividend is multiplied by it first: 1 / 3 gives 3333,
  // which is 0.3333.
  return Currency{checked(divHalfEven(i128(tenThousandths) * Scale, o.tenThousandths))};
}

}  // namespace vb
