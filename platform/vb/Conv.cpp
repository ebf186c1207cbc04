#include "vb/Conv.h"

#include "vb/DateFns.h"
#include "vb/Errors.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace vb {
namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

int digitValue(QChar c, int radix) {
  const char16_t u = c.unicode();
  int v = -1;
  if (u >= u'0' && u <= u'9') v = u - u'0';
  else if (u >= u'a' && u <= u'f') v = u - u'a' + 10;
  else if (u >= u'A' && u <= u'F') v = u - u'A' + 10;
  return v >= 0 && v < radix ? v : -1;
}

// A radix number after "&H"/"&O": 16-bit when it fits, else 32-bit, both signed as VB.
double radixValue(uint64_t value) {
  if (value <= 0xFFFF) return double(int16_t(uint16_t(value)));
  if (value <= 0xFFFFFFFFull) return double(int32_t(uint32_t(value)));
  throw Overflow();
}

// Reads "&H.."/"&O.." at s[i]; false when the text does not start so.
bool readRadix(const QString& s, int& i, bool skipBlanks, double& out) {
  const int n = s.size();
  if (i + 1 >= n || s[i] != u'&') return false;
  const QChar kind = s[i + 1].toUpper();
  const int radix = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
  if (radix == 0) return false;
  i += 2;
  uint64_t value = 0;
  for (; i < n; ++i) {
    if (skipBlanks && isBlank(s[i])) continue;
    const int d = digitValue(s[i], radix);
    if (d < 0) break;
    value = value * radix + d;
    if (value > 0xFFFFFFFFull) throw Overflow();
  }
  out = radixValue(value);
  return true;
}

// Reads the number text built here ("-12.5e-3"); false when it is beyond a double.
// A number too small for a double reads as 0.
bool asciiToDouble(const QByteArray& ascii, double& out) {
  bool ok = false;
  const double d = ascii.toDouble(&ok);
  if (ok && std::isfinite(d)) {
    out = d;
    return true;
  }
  const qsizetype e = ascii.indexOf('e');
  if (e >= 0 && ascii.indexOf('-', e) > e) {
    out = 0.0;
    return true;
  }
  return false;
}

void requireNotNull(const Variant& v) {
  if (v.isNull()) throw InvalidUseOfNull();
}

}  // namespace

double Val(const QString& text) {
  const int n = text.size();
  int i = 0;
  while (i < n && isBlank(text[i])) ++i;
  double radix = 0;
  if (readRadix(text, i, true, radix)) return radix;

  QByteArray ascii;
  bool any = false, point = false;
  for (; i < n; ++i) {
    const QChar c = text[i];
    if (isBlank(c)) continue;
    if ((c == u'+' || c == u'-') && ascii.isEmpty()) { ascii += char(c.unicode()); continue; }
    if (isDigit(c)) { ascii += char(c.unicode()); any = true; continue; }
    if (c == u'.' && !point) { ascii += '.'; point = true; continue; }
    break;
  }
  if (!any) return 0.0;
  // An exponent counts only when digits follow it.
  if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
    int j = i + 1;
    QByteArray exp = "e";
    while (j < n && isBlank(text[j])) ++j;
    if (j < n && (text[j] == u'+' || text[j] == u'-')) exp += char(text[j++].unicode());
    bool expDigits = false;
    for (; j < n; ++j) {
      if (isBlank(text[j])) continue;
      if (!isDigit(text[j])) break;
      exp += char(text[j].unicode());
      expDigits = true;
    }
    if (expDigits) ascii += exp;
  }
  if (ascii.startsWith('.') || ascii.startsWith("-.") || ascii.startsWith("+.")) ascii.insert(ascii.indexOf('.'), '0');
  double d = 0;
  if (!asciiToDouble(ascii, d)) throw Overflow();
  return d;
}

bool parseNumber(const QString& text, double& out) {
  const QString s = text.trimmed();
  const int n = s.size();
  if (n == 0) return false;
  int i = 0;
  double radix = 0;
  try {
    if (readRadix(s, i, false, radix)) {
      if (i != n || n == 2) return false;
      out = radix;
      return true;
    }
  } catch (const Overflow&) {
    return false;
  }
  QByteArray ascii;
  if (s[i] == u'+' || s[i] == u'-') ascii += char(s[i++].unicode());
  bool digits = false, point = false;
  for (; i < n; ++i) {
    const QChar c = s[i];
    if (isDigit(c)) { ascii += char(c.unicode()); digits = true; }
    else if (c == u',' && digits && !point) continue;
    else if (c == u'.' && !point) { ascii += '.'; point = true; }
    else break;
  }
  if (!digits) return false;
  if (i < n && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
    ascii += 'e';
    ++i;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ascii += char(s[i++].unicode());
    bool expDigits = false;
    for (; i < n && isDigit(s[i]); ++i) { ascii += char(s[i].unicode()); expDigits = true; }
    if (!expDigits) return false;
  }
  if (i != n) return false;
  return asciiToDouble(ascii, out);
}

bool parseDate(const QString& text, QDateTime& out) {
  static const QRegularExpression dateRe(
      QStringLiteral(R"(^(\d{1,4})\s*([-/.年])\s*(\d{1,2})\s*[-/.月]\s*(\d{1,4})\s*日?)"));
  static const QRegularExpression timeRe(
      QStringLiteral(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d{1,3})\d*)?)?$)"));
  const QString s = text.trimmed();
  if (s.isEmpty()) return false;

  QDate date(1899, 12, 30);
  bool hasDate = false;
  QString rest = s;
  const QRegularExpressionMatch m = dateRe.match(s);
  if (m.hasMatch()) {
    int a = m.captured(1).toInt(), b = m.captured(3).toInt(), c = m.captured(4).toInt();
    int y, mo, d;
    if (m.captured(1).size() <= 2 && m.captured(4).size() == 4 && m.captured(2) == u"/") {
      y = c; mo = a; d = b;                       // "mm/dd/yyyy", as dates are written into SQL
    } else if (m.captured(4).size() > 2) {
      return false;
    } else {
      y = a; mo = b; d = c;
    }
    if (m.captured(1).size() <= 2 && y == a) y += y < 30 ? 2000 : 1900;
    date = QDate(y, mo, d);
    if (!date.isValid() || y < 100) return false;
    hasDate = true;
    rest = s.mid(m.capturedLength()).trimmed();
    if (rest.startsWith(u'T')) rest = rest.mid(1);
  }
  QTime time(0, 0);
  if (!rest.isEmpty()) {
    const QRegularExpressionMatch t = timeRe.match(rest);
    if (!t.hasMatch()) return false;
    QString msText = t.captured(4);
    while (!msText.isEmpty() && msText.size() < 3) msText += u'0';
    time = QTime(t.captured(1).toInt(), t.captured(2).toInt(), t.captured(3).toInt(), msText.toInt());
    if (!time.isValid()) return false;
  } else if (!hasDate) {
    return false;
  }
  out = makeDateTime(date, time);
  return true;
}

bool IsNumeric(const Variant& v) {
  switch (v.type()) {
    case VarType::Empty:
    case VarType::Long:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Boolean: return true;
    case VarType::String: {
      double d;
      return parseNumber(std::get<QString>(v.raw()), d);
    }
    default: return false;
  }
}

bool IsDate(const Variant& v) {
  if (v.type() == VarType::Date) return std::get<QDateTime>(v.raw()).isValid();
  if (v.type() != VarType::String) return false;
  QDateTime dt;
  return parseDate(std::get<QString>(v.raw()), dt);
}

double roundHalfAway(double x, int decimals) {
  const double f = std::pow(10.0, std::clamp(decimals, -15, 15));
  double y = std::fabs(x) * f;
  if (y < 1e15 && std::fabs(y - std::floor(y) - 0.5) < 1e-6) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, y, std::chars_format::scientific, 14).ptr;
    std::from_chars(buf, end, y);
  }
  y = std::round(y) / f;
  return x < 0 ? -y : y;
}

double roundHalfEven(double x) {
  if (!std::isfinite(x)) return x;
  const double f = std::floor(x);
  const double diff = x - f;
  if (diff > 0.5) return f + 1.0;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

double Round(double x, int decimals) {
  if (decimals < 0) throw InvalidProcedureCall();
  if (decimals == 0) return roundHalfEven(x);
  if (decimals > 22) return x;
  const double p = std::pow(10.0, decimals);
  const double scaled = x * p;
  if (!std::isfinite(scaled)) return x;
  return roundHalfEven(scaled) / p;
}

int CInt(const Variant& v) {
  const double d = roundHalfEven(CDbl(v));
  if (!(d >= -32768.0 && d <= 32767.0)) throw Overflow();
  return int(d);
}

int32_t CLng(const Variant& v) {
  if (v.type() == VarType::Currency) {
    const int64_t r = std::get<Currency>(v.raw()).roundBankers(0).tenThousandths / Currency::Scale;
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) throw Overflow();
    return int32_t(r);
  }
  const double d = roundHalfEven(CDbl(v));
  if (!(d >= -2147483648.0 && d <= 2147483647.0)) throw Overflow();
  return int32_t(d);
}

double CDbl(const Variant& v) {
  requireNotNull(v);
  if (v.type() == VarType::String) {
    double d;
    if (!parseNumber(std::get<QString>(v.raw()), d)) throw TypeMismatch();
    return d;
  }
  return v.toDouble();
}

Currency CCur(const Variant& v) {
  requireNotNull(v);
  if (v.type() == VarType::String) {
    Currency c;
    if (Currency::parse(std::get<QString>(v.raw()), c)) return c;
    double d;
    if (parseNumber(std::get<QString>(v.raw()), d)) return Currency::fromDouble(d);
    throw TypeMismatch();
  }
  return v.toCurrency();
}

QString CStr(const Variant& v) {
  requireNotNull(v);
  return v.toString();
}

QDateTime CDate(const Variant& v) {
  requireNotNull(v);
  if (v.type() == VarType::String) {
    QDateTime dt;
    if (parseDate(std::get<QString>(v.raw()), dt)) return dt;
    double d;
    if (!parseNumber(std::get<QString>(v.raw()), d)) throw TypeMismatch();
    dt = fromOADate(d);
    if (!dt.isValid()) throw Overflow();
    return dt;
  }
  if (v.type() == VarType::Date) return std::get<QDateTime>(v.raw());
  const QDateTime dt = fromOADate(v.toDouble());
  if (!dt.isValid()) throw Overflow();
  return dt;
}

bool CBool(const Variant& v) {
  requireNotNull(v);
  if (v.type() == VarType::String) {
    const QString s = std::get<QString>(v.raw()).trimmed();
    if (s.compare(u"True", Qt::CaseInsensitive) == 0) return true;
    if (s.compare(u"False", Qt::CaseInsensitive) == 0) return false;
    double d;
    if (!parseNumber(s, d)) throw TypeMismatch();
    return d != 0.0;
  }
  return v.toBool();
}

QString numberText(double x) {
  if (std::isnan(x)) return QStringLiteral("NaN");
  if (std::isinf(x)) return x > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  if (x == 0.0) return QStringLiteral("0");
  QString s = QString::number(x, 'g', 15);
  const int e = s.indexOf(u'e');
  if (e < 0) return s;
  // VB writes the exponent with a capital E, its sign, and at least two digits.
  QString mantissa = s.left(e);
  QString exp = s.mid(e + 1);
  QChar sign = u'+';
  if (exp.startsWith(u'+') || exp.startsWith(u'-')) { sign = exp[0]; exp = exp.mid(1); }
  while (exp.size() > 2 && exp.startsWith(u'0')) exp = exp.mid(1);
  while (exp.size() < 2) exp.prepend(u'0');
  return mantissa + u'E' + sign + exp;
}

QString dateText(const QDateTime& dt) {
  if (!dt.isValid()) return {};
  const bool hasTime = dt.time().msecsSinceStartOfDay() != 0;
  const bool dayZero = dt.date() == QDate(1899, 12, 30);
  if (dayZero && hasTime) return dt.time().toString(QStringLiteral("HH:mm:ss"));
  if (!hasTime) return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
  return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString Str(double x) {
  const QString s = numberText(x);
  return x < 0 ? s : u' ' + s;
}

}  // namespace vb
