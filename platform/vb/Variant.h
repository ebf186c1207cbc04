#pragma once
// The VB Variant: the value type of fields, grid cells and conversions.
#include "vb/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <variant>

namespace vb {

enum class VarType { Empty, Null, Long, Double, Currency, String, Date, Boolean };
struct NullTag { bool operator==(const NullTag&) const { return true; } };
using VariantStorage = std::variant<std::monostate, NullTag, int64_t, double, Currency, QString, QDateTime, bool>;

class Variant {
 public:
  Variant() = default;                                    // Empty
  static Variant null() { Variant v; v.v_ = NullTag{}; return v; }
  Variant(int x) : v_(int64_t(x)) {}
  Variant(long x) : v_(int64_t(x)) {}
  Variant(long long x) : v_(int64_t(x)) {}
  Variant(double x) : v_(x) {}
  Variant(Currency x) : v_(x) {}
  Variant(const QString& x) : v_(x) {}
  Variant(QString&& x) noexcept : v_(std::move(x)) {}
  Variant(const char* x) : v_(QString::fromUtf8(x)) {}
  Variant(const QDateTime& x) : v_(x) {}
  Variant(const QDate& x);                              // midnight, as makeDateTime makes it
  Variant(bool x) : v_(x) {}

  VarType type() const;
  bool isEmpty() const { return std::holds_alternative<std::monostate>(v_); }
  bool isNull() const { return std::holds_alternative<NullTag>(v_); }
  bool isNumeric() const;                                 // Long, Double, Currency, Boolean

  // Lenient conversions in VB's manner (the strict ones are CInt, CDbl, ... in Conv.h).
  // Null and Empty give 0, "" or false; Empty is the zero date (day 0), Null no date.
  // Text is read whole when it is numeric ("1,234.5"), else with Val ("12abc" is 12);
  // booleans are -1/0 as numbers and "True"/"False" as text; dates are day numbers.
  // toLong throws vb::Overflow beyond 64 bits, toCurrency beyond Currency's range.
  int64_t toLong() const;                                 // rounds halves to even (CLng)
  double toDouble() const;
  Currency toCurrency() const;
  QString toString() const;                               // VB's CStr; Null gives ""
  QDateTime toDateTime() const;                           // invalid when no date (text that is none)
  QDate toDate() const { return toDateTime().date(); }
  bool toBool() const;                                    // non-zero is true

  // Raw access for callers that switch on type().
  const VariantStorage& raw() const { return v_; }

  bool operator==(const Variant& o) const;               // same type and value; Null == Null
 private:
  VariantStorage v_;
};

}  // namespace vb
