#include "vb/Variant.h"

#include "vb/Conv.h"
#include "vb/DateFns.h"
#include "vb/Errors.h"

#include <cmath>

namespace vb {
namespace {

// Text as a number: the whole text when it is numeric ("1,234.5"), else what Val reads.
double textNumber(const QString& s) {
  double d;
  if (parseNumber(s, d)) return d;
  return Val(s);
}

int64_t roundToLong(double d) {
  const double r = roundHalfEven(d);
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) throw Overflow();
  return int64_t(r);
}

}  // namespace

Variant::Variant(const QDate& x) : v_(makeDateTime(x)) {}

VarType Variant::type() const {
  switch (v_.index()) {
    case 0: return VarType::Empty;
    case 1: return VarType::Null;
    case 2: return VarType::Long;
    case 3: return VarType::Double;
    case 4: return VarType::Currency;
    case 5: return VarType::String;
    case 6: return VarType::Date;
    default: return VarType::Boolean;
  }
}

bool Variant::isNumeric() const {
  switch (type()) {
    case VarType::Long:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Boolean: return true;
    default: return false;
  }
}

int64_t Variant::toLong() const {
  switch (type()) {
    case VarType::Long: return std::get<int64_t>(v_);
    case VarType::Currency: return std::get<Currency>(v_).roundBankers(0).tenThousandths / Currency::Scale;
    case VarType::Boolean: return std::get<bool>(v_) ? -1 : 0;
    case VarType::Empty:
    case VarType::Null: return 0;
    default: return roundToLong(toDouble());
  }
}

double Variant::toDouble() const {
  switch (type()) {
    case VarType::Empty:
    case VarType::Null: return 0.0;
    case VarType::Long: return double(std::get<int64_t>(v_));
    case VarType::Double: return std::get<double>(v_);
    case VarType::Currency: return std::get<Currency>(v_).toDouble();
    case VarType::String: return textNumber(std::get<QString>(v_));
    case VarType::Date: return toOADate(std::get<QDateTime>(v_));
    case VarType::Boolean: return std::get<bool>(v_) ? -1.0 : 0.0;
  }
  return 0.0;
}

Currency Variant::toCurrency() const {
  switch (type()) {
    case VarType::Empty:
    case VarType::Null: return Currency{};
    case VarType::Long: return Currency::fromInt(std::get<int64_t>(v_));
    case VarType::Currency: return std::get<Currency>(v_);
    case VarType::String: {
      // Read decimal text exactly, not through a double.
      Currency c;
      if (Currency::parse(std::get<QString>(v_), c)) return c;
      return Currency::fromDouble(Val(std::get<QString>(v_)));
    }
    case VarType::Boolean: return Currency::fromInt(std::get<bool>(v_) ? -1 : 0);
    default: return Currency::fromDouble(toDouble());
  }
}

QString Variant::toString() const {
  switch (type()) {
    case VarType::Empty:
    case VarType::Null: return {};
    case VarType::Long: return QString::number(std::get<int64_t>(v_));
    case VarType::Double: return numberText(std::get<double>(v_));
    case VarType::Currency: return std::get<Currency>(v_).toString();
    case VarType::String: return std::get<QString>(v_);
    case VarType::Date: return dateText(std::get<QDateTime>(v_));
    case VarType::Boolean: return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
  }
  return {};
}

QDateTime Variant::toDateTime() const {
  switch (type()) {
    case VarType::Null: return {};
    case VarType::Date: return std::get<QDateTime>(v_);
    case VarType::String: {
      QDateTime dt;
      if (parseDate(std::get<QString>(v_), dt)) return dt;
      return {};
    }
    default: return fromOADate(toDouble());
  }
}

bool Variant::toBool() const {
  switch (type()) {
    case VarType::Empty:
    case VarType::Null: return false;
    case VarType::Boolean: return std::get<bool>(v_);
    case VarType::Long: return std::get<int64_t>(v_) != 0;
    case VarType::Currency: return std::get<Currency>(v_).tenThousandths != 0;
    case VarType::String: {
      const QString s = std::get<QString>(v_).trimmed();
      if (s.compare(u"True", Qt::CaseInsensitive) == 0) return true;
      if (s.compare(u"False", Qt::CaseInsensitive) == 0) return false;
      return textNumber(s) != 0.0;
    }
    default: return toDouble() != 0.0;
  }
}

bool Variant::operator==(const Variant& o) const { return v_ == o.v_; }

}  // namespace vb
