#include "zk_Kq_Ocx/mdlKqTime.h"

#include "vb/Conv.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zk_Kq_Ocx {

namespace {

// The value of a part that reads as a number (blanks around, sign, fraction); none else.
std::optional<double> numeric(const QString& part) {
  double v = 0;
  if (part.trimmed().isEmpty() || !vb::parseNumber(part, v)) return std::nullopt;
  return v;
}

// A number that a tidy time can show as whole hours and minutes: beyond 2^53 a double
// holds no exact whole number any more.
std::optional<double> timeNumber(const QString& part) {
  const std::optional<double> v = numeric(part);
  if (!v || std::fabs(*v) > 9007199254740992.0) return std::nullopt;
  return v;
}

// Halves to even, as the default rounding mode does.
double roundEven(double v) { return std::nearbyint(v); }

int16_t clamp16(double v) { return int16_t(std::clamp(v, -32768.0, 32767.0)); }

QString twoDigits(double v) {
  const long long n = static_cast<long long>(v);
  return (n < 0 ? QStringLiteral("-") : QString()) + QString::number(std::llabs(n)).rightJustified(2, QLatin1Char('0'));
}

QString numberText(double v) {
  return v == std::floor(v) ? QString::number(static_cast<long long>(v)) : QString::number(v);
}

QString minutesForm(const QString& text) {
  const std::optional<double> v = timeNumber(text);
  if (!v) return QStringLiteral("-1");
  const double hours = std::floor(*v / 60);
  const double minutes = std::fmod(roundEven(*v), 60.0);
  return numberText(hours) + QLatin1Char(':') + twoDigits(minutes);
}

}  // namespace

int16_t getMinutes(const QString& text) {
  const int colon = text.indexOf(QLatin1Char(':'));
  if (colon < 0) {
    const std::optional<double> v = numeric(text);
    return v ? clamp16(roundEven(*v)) : int16_t(0);
  }
  const std::optional<double> h = numeric(text.left(colon));
  const double hourMinutes = h ? roundEven(*h * 60) : 0;
  QString rest = text.mid(colon + 1);
  const int second = rest.indexOf(QLatin1Char(':'));
  if (second >= 0) rest = rest.left(second);
  const std::optional<double> m = numeric(rest);
  return clamp16(m ? roundEven(hourMinutes + *m) : hourMinutes);
}

QString getTimeText(const QString& text) {
  if (text.isEmpty() || text == QLatin1String("  :  ")) return QStringLiteral("00:00");
  if (text == QLatin1String("24:00")) return QStringLiteral("23:59");
  const int colon = text.indexOf(QLatin1Char(':'));
  if (colon < 0) return minutesForm(text);
  const QString hoursPart = text.left(colon);
  const QString minutesPart = text.mid(colon + 1);
  if (hoursPart.trimmed().isEmpty()) return minutesForm(minutesPart);
  const std::optional<double> h = timeNumber(hoursPart);
  if (minutesPart.trimmed().isEmpty()) return h ? hoursPart + QStringLiteral(":00") : QStringLiteral("-1");
  const std::optional<double> n = timeNumber(minutesPart);
  if (!h || !n) return QStringLiteral("-1");
  const double carry = std::floor(*n / 60);
  const double minutes = std::fmod(roundEven(*n), 60.0);
  const double hours = *h + carry;
  return (QStringLiteral("0") + numberText(hours)).right(2) + QLatin1Char(':') + twoDigits(minutes);
}

bool isBlankTime(const QString& text) {
  for (const QChar ch : text)
    if (!ch.isSpace() && ch != QLatin1Char(':')) return false;
  return true;
}

}  // namespace zk_Kq_Ocx
