/*
 * Converts between what a database holds and vb::Variant. On the way in, kindFromDeclared turns a
 * column's declared type into a ColKind, by which coerce, fromText or DateCache then shape each
 * value; a value that does not fit its kind is kept as it came instead of raising an error. On the
 * way out, paramUtf8 and isoUtf8 write parameters as text. parseIso and isoUtf8 have to agree on
 * the date format, because stored dates pass through both.
 */
#include "db/Values.h"
#include "db/Error.h"
#include "vb/DateFns.h"
#include "vb/Errors.h"
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace db::values {

// The order of the tests matters: BOOLINT, TINYINT and SMALLINT all contain INT and must be
// matched by their full names first. VARCHAR(40) gives Text with size 40, BIGINT gives Long. When
// known comes back false, the returned Text is only a placeholder.
ColKind kindFromDeclared(const QString& decl, int* size, bool* known) {
  *size = 0;
  *known = true;
  const QString d = decl.trimmed().toUpper();
  if (d.isEmpty()) { *known = false; return ColKind::Text; }
  if (d == u"DATETEXT" || d == u"DATE" || d == u"DATETIME" || d.startsWith(u"TIMESTAMP")) return ColKind::Date;
  if (d == u"BOOLINT" || d == u"BOOLEAN" || d == u"BOOL" || d == u"BIT") return ColKind::Boolean;
  if (d.startsWith(u"NUMERIC") || d.startsWith(u"DECIMAL") || d == u"CURRENCY" || d == u"MONEY")
    return ColKind::Currency;
  if (d == u"TINYINT") return ColKind::Byte;
  if (d == u"SMALLINT" || d == u"INT2") return ColKind::Integer;
  if (d.contains(u"INT")) return ColKind::Long;
  if (d.contains(u"CHAR")) {
    static const QRegularExpression re(QStringLiteral("\\((\\d+)\\)"));
    const auto m = re.match(d);
    if (m.hasMatch()) *size = m.captured(1).toInt();
    return ColKind::Text;
  }
  if (d.contains(u"TEXT") || d.contains(u"CLOB")) return ColKind::Memo;
  if (d.contains(u"REAL") || d.contains(u"FLOA") || d.contains(u"DOUB")) return ColKind::Double;
  if (d.contains(u"BLOB") || d == u"BYTEA") return ColKind::Blob;
  *known = false;
  return ColKind::Text;
}

namespace {

// Reads n digits at s[i]; -1 when one of them is no digit.
int digits(const QString& s, int i, int n) {
  // There is no bounds check here: the caller must have made sure that s holds at least i + n
  // characters.
  int v = 0;
  for (int k = 0; k < n; ++k) {
    const char16_t c = s[i + k].unicode();
    if (c < u'0' || c > u'9') return -1;
    v = v * 10 + (c - u'0');
  }
  return v;
}

// Fills the n places from the last digit backwards, so short numbers get leading zeros (7 in two
// places is "07"), then moves p past them. v must not be negative.
void put(char*& p, int v, int n) {
  for (int k = n - 1; k >= 0; --k, v /= 10) p[k] = char('0' + v % 10);
  p += n;
}

}  // namespace

QDateTime parseIso(const QString& text) {
  QString s = text;
  while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
  while (!s.isEmpty() && s.front().isSpace()) s.remove(0, 1);
  // The length test comes first because the indexing and digits() rely on it. An invalid QDateTime
  // is the answer for all text that does not fit, and callers test isValid() for it.
  if (s.size() < 10 || s[4] != u'-' || s[7] != u'-') return {};
  const int y = digits(s, 0, 4), m = digits(s, 5, 2), day = digits(s, 8, 2);
  if (y < 0 || m < 0 || day < 0) return {};
  const QDate d(y, m, day);
  if (!d.isValid()) return {};
  if (s.size() == 10) return vb::makeDateTime(d);
  // Sixteen characters are "YYYY-MM-DD HH:MM", with seconds taken as 0. Longer text needs the full
  // ":SS", and after that only a fraction may follow: "2024-01-05 10:20:30.5" reads as 10:20:30.
  if ((s[10] != u' ' && s[10] != u'T') || s.size() < 16 || s[13] != u':') return {};
  int sec = 0;
  if (s.size() > 16) {
    // Fractions of a second (from timestamp columns) are dropped: stored dates carry whole seconds.
    if (s[16] != u':' || s.size() < 19 || (s.size() > 19 && s[19] != u'.')) return {};
    sec = digits(s, 17, 2);
  }
  const int h = digits(s, 11, 2), mi = digits(s, 14, 2);
  if (h < 0 || mi < 0 || sec < 0) return {};
  const QTime time(h, mi, sec);
  if (!time.isValid()) return {};
  return vb::makeDateTime(d, time);
}

// Returns the length written, 10 or 19, without a closing zero byte, or 0 for a year that does not
// fit four digits. Midnight is written as the date alone, which parseIso reads back as midnight.
// Validity is not tested here; SqliteConnection::bind and paramUtf8 do that before they call.
int isoUtf8(const QDateTime& dt, char (&buf)[20]) {
  const QDate d = dt.date();
  const QTime t = dt.time();
  char* p = buf;
  int year = 0, month = 0, day = 0;
  d.getDate(&year, &month, &day);  // one calendar conversion for the three
  if (year < 0 || year > 9999) return 0;
  put(p, year, 4);
  *p++ = '-';
  put(p, month, 2);
  *p++ = '-';
  put(p, day, 2);
  if (t != QTime(0, 0)) {
    *p++ = ' ';
    put(p, t.hour(), 2);
    *p++ = ':';
    put(p, t.minute(), 2);
    *p++ = ':';
    put(p, t.second(), 2);
  }
  return int(p - buf);
}

static QByteArray isoUtf8(const QDateTime& dt) {
  char buf[20];
  const int n = isoUtf8(dt, buf);
  return n > 0 ? QByteArray(buf, n) : dt.date().toString(Qt::ISODate).toUtf8();
}

QString isoText(const QDateTime& dt) { return QString::fromLatin1(isoUtf8(dt)); }

// Spares parsing the same date text again and again in a long result. Plain ten-character dates
// take a small table indexed by number; all other text goes through the hash seen_. Text that is
// no date is remembered too, as a string.
vb::Variant DateCache::get(const char* utf8, int len) {
  if (len == 10 && utf8[4] == '-' && utf8[7] == '-') {
    int key = 0;
    bool digitsOnly = true;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
      const char c = utf8[i];
      if (c < '0' || c > '9') {
        digitsOnly = false;
        break;
      }
      // The eight digits become one integer: "2024-03-15" gives 20240315.
      key = key * 10 + (c - '0');
    }
    if (digitsOnly) {
      constexpr int TableBits = 10, FirstPlain = 32;
      if (days_.empty()) {
        // The first few dates are parsed directly, so a short result does not pay for the table of
        // 1024 slots.
        if (++plain_ < FirstPlain) {
          const QString text = QString::fromUtf8(utf8, len);
          const QDateTime dt = parseIso(text);
          return dt.isValid() ? vb::Variant(dt) : vb::Variant(text);
        }
        days_.resize(size_t(1) << TableBits);
      }
      // The product wraps at 32 bits and the shift keeps its top ten, so the index stays within 0
      // to 1023. Two dates that share a slot simply replace each other, which is why the key is
      // compared before the value is used.
      Day& d = days_[(uint32_t(key) * 2654435761u) >> (32 - TableBits)];
      if (d.key == key) return d.value;
      const QString text = QString::fromUtf8(utf8, len);
      const QDateTime dt = parseIso(text);
      d.value = dt.isValid() ? vb::Variant(dt) : vb::Variant(text);
      d.key = key;
      return d.value;
    }
  }
  // This key borrows the caller's bytes for the lookup only. The insert below makes a copy of its
  // own, since the engine's buffer does not outlive the row.
  const QByteArray key = QByteArray::fromRawData(utf8, len);
  auto it = seen_.constFind(key);
  if (it != seen_.constEnd()) return *it;
  const QString text = QString::fromUtf8(utf8, len);
  const QDateTime dt = parseIso(text);
  const vb::Variant v = dt.isValid() ? vb::Variant(dt) : vb::Variant(text);
  // The limit bounds the memory for a column of mostly different times; later new texts are parsed
  // each time.
  if (seen_.size() < 4096) seen_.insert(QByteArray(utf8, len), v);
  return v;
}

static vb::Variant currencyOf(double d) {
  try {
    return vb::Currency::fromDouble(d);
  } catch (const vb::Error&) {
    // An amount Currency cannot take stays a Double.
    return d;
  }
}

// Changes a value to the type its column declares, where that is possible; otherwise the value is
// returned with its own type. Empty comes out as Null.
vb::Variant coerce(const vb::Variant& v, ColKind kind) {
  using vb::VarType;
  const VarType t = v.type();
  if (t == VarType::Null || t == VarType::Empty) return vb::Variant::null();
  switch (kind) {
    case ColKind::Currency:
      if (t == VarType::Long) return currencyOf(double(v.toLong()));
      if (t == VarType::Double) return currencyOf(v.toDouble());
      if (t == VarType::String) {
        vb::Currency c;
        if (vb::Currency::parse(v.toString(), c)) return c;
      }
      return v;
    case ColKind::Double:
      if (t == VarType::Long || t == VarType::Currency) return v.toDouble();
      return v;
    case ColKind::Boolean:
      if (t == VarType::Long || t == VarType::Double || t == VarType::Currency) return v.toDouble() != 0.0;
      return v;
    case ColKind::Date:
      if (t == VarType::String) {
        const QDateTime dt = parseIso(v.toString());
        if (dt.isValid()) return dt;
      }
      return v;
    case ColKind::Text:
    case ColKind::Memo:
      if (t == VarType::Long || t == VarType::Double) return v.toString();
      return v;
    case ColKind::Byte:
    case ColKind::Integer:
    case ColKind::Long:
    case ColKind::AutoNumber:
      if (t == VarType::Boolean) return int64_t(v.toBool() ? 1 : 0);
      if (t == VarType::Double) {
        const double d = v.toDouble();
        // Only whole numbers become integers: 3.0 gives 3, while 2.5 stays a Double. Below 9.0e15
        // a double still holds every whole number exactly, and the limit also keeps infinity out
        // of the cast.
        if (d == std::floor(d) && std::fabs(d) < 9.0e15) return int64_t(d);
      }
      return v;
    case ColKind::Blob:
      return v;
  }
  return v;
}

// Text that cannot be read as the kind is returned unchanged, so "abc" in a Long column still
// reaches the caller.
vb::Variant fromText(const QString& text, ColKind kind) {
  switch (kind) {
    case ColKind::Byte:
    case ColKind::Integer:
    case ColKind::Long:
    case ColKind::AutoNumber: {
      bool ok = false;
      const qlonglong n = text.toLongLong(&ok);
      if (ok) return int64_t(n);
      return text;
    }
    case ColKind::Double: {
      bool ok = false;
      const double d = text.toDouble(&ok);
      if (ok) return d;
      return text;
    }
    case ColKind::Currency: {
      vb::Currency c;
      if (vb::Currency::parse(text, c)) return c;
      return text;
    }
    case ColKind::Boolean:
      if (text == u"t" || text == u"true") return true;
      if (text == u"f" || text == u"false") return false;
      // Numbers take two steps: "1" becomes Long 1, then True. Other text passes through both
      // steps as a string.
      return coerce(fromText(text, ColKind::Long), ColKind::Boolean);
    case ColKind::Date: {
      const QDateTime dt = parseIso(text);
      if (dt.isValid()) return dt;
      return text;
    }
    case ColKind::Text:
    case ColKind::Memo:
    case ColKind::Blob:
      return text;
  }
  return text;
}

// Null and an empty string both return no bytes; only isNull tells them apart, so the caller has
// to look at it.
QByteArray paramUtf8(const vb::Variant& v, bool* isNull) {
  *isNull = false;
  switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: *isNull = true; return {};
    case vb::VarType::Long: return QByteArray::number(qlonglong(v.toLong()));
    // The shortest text that reads back as the same double: "0.1", not "0.10000000000000001".
    case vb::VarType::Double: return QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case vb::VarType::Currency: return v.toCurrency().toString().toLatin1();
    case vb::VarType::String: return std::get<QString>(v.raw()).toUtf8();
    case vb::VarType::Boolean: return v.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    case vb::VarType::Date: {
      const QDateTime& dt = std::get<QDateTime>(v.raw());
      if (!dt.isValid()) throw Error(QStringLiteral("date parameter holds no valid date"));
      return isoUtf8(dt);
    }
  }
  *isNull = true;
  return {};
}

static bool numeric(vb::VarType t) {
  return t == vb::VarType::Long || t == vb::VarType::Double || t == vb::VarType::Currency ||
         t == vb::VarType::Boolean;
}

// Gives -1, 0 or 1. Nulls equal each other and come before all values. Pairs of Currency or of
// Long are compared in their own type first, because going through double could make large
// neighbouring values look equal.
int compare(const vb::Variant& a, const vb::Variant& b) {
  const bool an = a.isNull() || a.isEmpty(), bn = b.isNull() || b.isEmpty();
  if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
  const auto ta = a.type(), tb = b.type();
  if (ta == vb::VarType::Currency && tb == vb::VarType::Currency) {
    const auto x = a.toCurrency(), y = b.toCurrency();
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  if (ta == vb::VarType::Long && tb == vb::VarType::Long) {
    const auto x = a.toLong(), y = b.toLong();
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  if (numeric(ta) && numeric(tb)) {
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  if (ta == vb::VarType::Date && tb == vb::VarType::Date) {
    // By their fields: a date kept in UTC (see vb::makeDateTime) sorts among local ones.
    const auto x = vb::toOAMillis(a.toDateTime()), y = vb::toOAMillis(b.toDateTime());
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  // What remains, such as a string against a number, is compared as text by character code, so
  // "10" comes before "9".
  const int c = a.toString().compare(b.toString());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Looks at the first word only, and six characters are enough for the longest, CREATE.
// SqliteConnection drops its remembered key columns when this says true.
bool isSchemaChange(const QString& sql) {
  int i = 0;
  while (i < sql.size() && sql[i].isSpace()) ++i;
  const QStringView head = QStringView(sql).mid(i, 6);
  return head.startsWith(u"CREATE", Qt::CaseInsensitive) || head.startsWith(u"ALTER", Qt::CaseInsensitive) ||
         head.startsWith(u"DROP", Qt::CaseInsensitive);
}

}  // namespace db::values
