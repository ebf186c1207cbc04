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

namespace detail {

int16_t parsedMinutes(const QString& text) {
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

}  // namespace detail

int16_t getMinutes(const QString& text) {
  // The run reads every punch and shift time, nearly all of them "h:mm" or "hh:mm" with
  // seconds or not: those by their digits, the result the number reading gives them.
  const qsizetype n = text.size();
  const QChar* s = text.constData();
  const auto digit = [&](qsizetype i) { return i < n && s[i] >= u'0' && s[i] <= u'9' ? int(s[i].unicode() - u'0') : -1; };
  qsizetype h = 0;
  int hours = 0;
  for (; h < 2 && digit(h) >= 0; ++h) hours = hours * 10 + digit(h);
  if (h > 0 && h < n && s[h] == u':' && digit(h + 1) >= 0 && digit(h + 2) >= 0 && (h + 3 == n || s[h + 3] == u':'))
    return int16_t(hours * 60 + digit(h + 1) * 10 + digit(h + 2));
  return detail::parsedMinutes(text);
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
