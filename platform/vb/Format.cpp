/*
 * Renders a Variant as text through a VB format pattern. Format calls formatImpl, which replaces a
 * named format by its pattern, splits it into sections at ";", takes the kind from the first
 * placeholder and hands the value to the number, date or text renderer. Numbers travel as strings
 * of decimal digits with a point position, so percent, thousands scaling and rounding work on
 * digits without binary error. Quotes and backslashes are resolved separately by each scanner, so
 * a change to that syntax has to be made in all of them. A value that does not fit the pattern's
 * kind is shown as its own text.
 */
#include "vb/Format.h"

#include "vb/Conv.h"
#include "vb/DateFns.h"

#include <QStringList>
#include <exception>
#include <vector>

namespace vb {
namespace {

// The system's regional settings (see Format.h).
const QString kShortDate = QStringLiteral("yyyy-mm-dd");
// These constants are patterns for formatDate, not for Qt: "m" is the month and "n" the minute.
const QString kLongDate = QStringLiteral("yyyy年m月d日");
const QString kMediumDate = QStringLiteral("yy-mm-dd");
const QString kLongTime = QStringLiteral("hh:nn:ss");
// The four-letter marker prints kAm or kPm and switches the hour to the twelve-hour clock.
const QString kMediumTime = QStringLiteral("hh:nn AMPM");
const QString kShortTime = QStringLiteral("hh:nn");
const QString kAm = QStringLiteral("上午");
const QString kPm = QStringLiteral("下午");

// ---- sections and classification -------------------------------------------------

QStringList splitSections(const QString& f) {
  QStringList out;
  QString cur;
  bool quoted = false;
  for (qsizetype i = 0; i < f.size(); ++i) {
    const QChar c = f[i];
    if (quoted) {
      // Quotes and escapes stay in the piece, as the renderers resolve them later; here they only
      // keep a ";" inside them from splitting.
      cur += c;
      if (c == u'"') quoted = false;
    } else if (c == u'"') {
      quoted = true;
      cur += c;
    } else if (c == u'\\' && i + 1 < f.size()) {
      cur += c;
      cur += f[++i];
    } else if (c == u';') {
      out << cur;
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last piece is added even when empty, so the list has at least one entry and sections[0]
  // exists for an empty pattern too.
  out << cur;
  return out;
}

bool matchesAt(const QString& s, qsizetype i, QStringView word) {
  // Near the end of s the view is shorter than word, so the comparison fails without a bounds
  // check.
  return QStringView(s).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// The length of an AM/PM marker at i, 0 when there is none.
qsizetype ampmAt(const QString& s, qsizetype i) {
  if (matchesAt(s, i, u"am/pm")) return 5;
  if (matchesAt(s, i, u"ampm")) return 4;
  if (matchesAt(s, i, u"a/p")) return 3;
  return 0;
}

enum class Kind { Number, Date, Text, Literal };

// A pattern is of the kind of its first placeholder, as VB reads it.
Kind classify(const QString& sec) {
  // Unquoted words take part as well: "Sum 0" is a date pattern because of its "S", while "\"Sum\"
  // 0" is a number pattern.
  for (qsizetype i = 0; i < sec.size(); ++i) {
    const QChar c = sec[i];
    if (c == u'"') {
      const qsizetype end = sec.indexOf(u'"', i + 1);
      // An unclosed quote makes the rest literal, so no placeholder can follow.
      if (end < 0) break;
      i = end;
      continue;
    }
    if (c == u'\\') { ++i; continue; }
    if (c == u'0' || c == u'#') return Kind::Number;
    if (c == u'@' || c == u'&' || c == u'<' || c == u'>' || c == u'!') return Kind::Text;
    if (ampmAt(sec, i) > 0) return Kind::Date;
    switch (c.toLower().unicode()) {
      case u'd': case u'm': case u'y': case u'h': case u'n': case u's': case u'w': case u'q':
      case u'c':
        return Kind::Date;
      case u't':
        // Shorter runs of "t" are plain text, as in formatDate.
        if (matchesAt(sec, i, u"ttttt")) return Kind::Date;
        break;
      default: break;
    }
  }
  return Kind::Literal;
}

// The literal text of a section (quotes and escapes resolved), for a Null section.
QString literalText(const QString& sec) {
  // formatImpl also uses this for a pattern without placeholders when the value is no number.
  // Placeholder characters are copied like any others.
  QString out;
  for (qsizetype i = 0; i < sec.size(); ++i) {
    const QChar c = sec[i];
    if (c == u'"') {
      qsizetype end = sec.indexOf(u'"', i + 1);
      if (end < 0) end = sec.size();
      out += sec.mid(i + 1, end - i - 1);
      i = end;
    } else if (c == u'\\' && i + 1 < sec.size()) {
      out += sec[++i];
    } else {
      out += c;
    }
  }
  return out;
}

// ---- numbers -------------------------------------------------------------------

// A decimal magnitude: digits with intLen of them before the point (intLen may be
// negative or beyond the digits). Empty digits is zero.
struct Dec {
  // The value is 0.digits times ten to the power intLen: 1234.5 is "12345" with intLen 4, and 0.05
  // is "5" with intLen -1.
  QString digits;
  int intLen = 0;
};

// The sign is held apart from the digits so that a pattern section can replace it. numOf never
// marks a zero as negative.
struct Num {
  bool negative = false;
  bool zero = true;
  Dec dec;
};

// decimals says how many of the last digits lie after the point: Currency 1.5 arrives as 15000
// with 4 decimals and gives "15000" with intLen 5 - 4 = 1.
Num numOf(uint64_t magnitude, bool negative, int decimals) {
  Num n;
  n.zero = magnitude == 0;
  n.negative = negative && !n.zero;
  if (!n.zero) {
    n.dec.digits = QString::number(magnitude);
    n.dec.intLen = int(n.dec.digits.size()) - decimals;
  }
  return n;
}

// Negating as unsigned gives the lowest int64_t its magnitude, which has no signed counterpart.
Num numOf(int64_t v) { return numOf(v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v), v < 0, 0); }

Num numOf(Currency c) {
  const int64_t t = c.tenThousandths;
  return numOf(t < 0 ? uint64_t(0) - uint64_t(t) : uint64_t(t), t < 0, 4);
}

// A double is taken to 15 significant digits, as VB formats it.
Num numOf(double x) {
  Num n;
  // Infinities and NaN leave as zero too, since they have no digits.
  if (x == 0.0 || !std::isfinite(x)) return n;
  n.zero = false;
  n.negative = x < 0;
  // One digit before the point and 14 after make the 15, and the binary tail is rounded off: 0.1 +
  // 0.2 becomes "3" with intLen 0.
  const QString e = QString::number(std::fabs(x), 'e', 14);  // "1.23450000000000e+03"
  const qsizetype ePos = e.indexOf(u'e');
  n.dec.digits = e.left(ePos).remove(u'.');
  // The exponent counts from behind the first digit, hence the + 1: e+03 means four digits before
  // the point.
  n.dec.intLen = e.mid(ePos + 1).toInt() + 1;
  while (n.dec.digits.endsWith(u'0')) n.dec.digits.chop(1);
  return n;
}

// Reads a value as a number, or returns false for Null and for text parseNumber refuses. Empty
// counts as zero, True as -1 and a date as its day number.
bool numberOf(const Variant& v, Num& out) {
  switch (v.type()) {
    case VarType::Empty: out = Num{}; return true;
    case VarType::Null: return false;
    case VarType::Long: out = numOf(std::get<int64_t>(v.raw())); return true;
    case VarType::Currency: out = numOf(std::get<Currency>(v.raw())); return true;
    case VarType::Boolean: out = numOf(int64_t(std::get<bool>(v.raw()) ? -1 : 0)); return true;
    case VarType::Double: out = numOf(std::get<double>(v.raw())); return true;
    case VarType::Date: out = numOf(toOADate(std::get<QDateTime>(v.raw()))); return true;
    case VarType::String: {
      double d;
      if (!parseNumber(std::get<QString>(v.raw()), d)) return false;
      out = numOf(d);
      return true;
    }
  }
  return false;
}

// Rounds to the given decimals, halves away from zero: whole part without leading zeros
// ("" for none) and exactly `decimals` fraction digits.
void roundDec(Dec d, int decimals, QString& whole, QString& frac) {
  // Makes the zeros after the point explicit: "5" with intLen -1 becomes "05" with intLen 0, so
  // the cut below can index the digits directly.
  if (d.intLen < 0) {
    d.digits.prepend(QString(-d.intLen, u'0'));
    d.intLen = 0;
  }
  const int keep = d.intLen + decimals;
  QString kept = d.digits.left(keep);
  if (kept.size() < keep) kept += QString(keep - kept.size(), u'0');
  // The first dropped digit alone decides. The carry runs left through the nines: 0.995 to 2
  // decimals keeps "99", turns it into "00" and gets a "1" in front.
  if (keep < d.digits.size() && d.digits[keep] >= u'5') {
    qsizetype i = kept.size() - 1;
    for (; i >= 0; --i) {
      if (kept[i] == u'9') {
        kept[i] = u'0';
      } else {
        kept[i] = QChar(kept[i].unicode() + 1);
        break;
      }
    }
    if (i < 0) kept.prepend(u'1');
  }
  // Split from the right, because a carry may have made kept one digit longer.
  whole = kept.left(kept.size() - decimals);
  frac = kept.right(decimals);
  qsizetype lead = 0;
  while (lead < whole.size() && whole[lead] == u'0') ++lead;
  // 0.5 therefore has an empty whole part, and the pattern decides whether a "0" is shown before
  // the point.
  whole = whole.mid(lead);
}

// One piece of a number pattern. Quoted, escaped and unknown characters become Lit, so
// renderNumber need not know the quoting rules.
struct NumTok {
  enum Type { Digit, Point, Comma, Percent, Exp, Lit } type;
  QString text;          // the placeholder character, or the literal text
  bool expPlus = false;  // "E+": always show the exponent's sign
  int expMin = 1;        // least exponent digits
};

std::vector<NumTok> tokenizeNumber(const QString& sec) {
  std::vector<NumTok> toks;
  bool point = false;
  for (qsizetype i = 0; i < sec.size(); ++i) {
    const QChar c = sec[i];
    if (c == u'"') {
      qsizetype end = sec.indexOf(u'"', i + 1);
      if (end < 0) end = sec.size();
      toks.push_back({NumTok::Lit, sec.mid(i + 1, end - i - 1)});
      i = end;
    } else if (c == u'\\' && i + 1 < sec.size()) {
      toks.push_back({NumTok::Lit, QString(sec[++i])});
    } else if (c == u'0' || c == u'#') {
      toks.push_back({NumTok::Digit, QString(c)});
    } else if (c == u'.' && !point) {
      point = true;
      toks.push_back({NumTok::Point, QString(c)});
    } else if (c == u',') {
      toks.push_back({NumTok::Comma, QString(c)});
    } else if (c == u'%') {
      // Each percent sign is kept as a token, because renderNumber both prints it and multiplies
      // by 100 for it.
      toks.push_back({NumTok::Percent, QString(c)});
    } else if ((c == u'E' || c == u'e') && i + 1 < sec.size() && (sec[i + 1] == u'+' || sec[i + 1] == u'-')) {
      // An "E" counts as an exponent only with a sign right behind it; otherwise it is literal
      // text.
      NumTok t{NumTok::Exp, QString(c)};
      t.expPlus = sec[i + 1] == u'+';
      i += 2;
      int zeros = 0;
      while (i < sec.size() && (sec[i] == u'0' || sec[i] == u'#')) {
        if (sec[i] == u'0') ++zeros;
        ++i;
      }
      // The inner loop stopped on the character after the exponent, and the for loop is about to
      // advance once more.
      --i;
      // "E+00" asks for two digits, while "E+##" has no zeros and gets the minimum of one.
      t.expMin = zeros > 0 ? zeros : 1;
      toks.push_back(t);
    } else {
      toks.push_back({NumTok::Lit, QString(c)});
    }
  }
  return toks;
}

QString groupThousands(const QString& digits) {
  QString out;
  const qsizetype n = digits.size();
  for (qsizetype i = 0; i < n; ++i) {
    // A comma goes in wherever the number of digits still to come is a multiple of three:
    // "1234567" gives "1,234,567".
    if (i > 0 && (n - i) % 3 == 0) out += u',';
    out += digits[i];
  }
  return out;
}

// Works in three steps: find the point, exponent and digit places of the pattern, shift and round
// the value to them, then walk the tokens again to write the result. minus asks for a leading "-";
// it is false for sections that bring their own sign.
QString renderNumber(const Dec& value, bool zero, const QString& sec, bool minus) {
  const std::vector<NumTok> toks = tokenizeNumber(sec);
  const int n = int(toks.size());
  int pointIdx = -1, expIdx = -1, percents = 0;
  for (int i = 0; i < n; ++i) {
    if (toks[i].type == NumTok::Point && pointIdx < 0) pointIdx = i;
    if (toks[i].type == NumTok::Exp && expIdx < 0) expIdx = i;
    if (toks[i].type == NumTok::Percent) ++percents;
  }
  // A point behind the exponent is no decimal point and is written as plain text.
  if (expIdx >= 0 && pointIdx > expIdx) pointIdx = -1;
  const int intEnd = pointIdx >= 0 ? pointIdx : expIdx >= 0 ? expIdx : n;
  const int fracEnd = expIdx >= 0 ? expIdx : n;

  std::vector<int> intSlots, fracSlots;
  for (int i = 0; i < intEnd; ++i)
    if (toks[i].type == NumTok::Digit) intSlots.push_back(i);
  if (pointIdx >= 0)
    for (int i = pointIdx + 1; i < fracEnd; ++i)
      if (toks[i].type == NumTok::Digit) fracSlots.push_back(i);

  // A comma between digit places groups; commas after the last one scale by 1000.
  bool grouping = false;
  // In "#,##0," the inner comma groups and the last one scales: 1234567 loses three places, is
  // rounded from 1234.567 and shows as "1,235".
  int scaling = 0;
  if (!intSlots.empty()) {
    for (int i = 0; i < intEnd; ++i) {
      if (toks[i].type != NumTok::Comma) continue;
      if (i > intSlots.front() && i < intSlots.back()) grouping = true;
      else if (i > intSlots.back()) ++scaling;
    }
  }

  Dec d = value;
  // Moving the point multiplies or divides without touching the digits: 0.256 with one "%" goes
  // from intLen 0 to 2 and reads 25.6.
  if (!zero) d.intLen += 2 * percents - 3 * scaling;
  const int decimals = int(fracSlots.size());
  QString whole, frac;
  int exponent = 0;
  if (expIdx >= 0) {
    const int k = int(intSlots.size());
    if (!zero) {
      qsizetype lead = 0;
      while (lead < d.digits.size() && d.digits[lead] == u'0') ++lead;
      d.digits = d.digits.mid(lead);
      d.intLen -= int(lead);
      // The number takes as many whole digits as the pattern has places, and the exponent covers
      // the rest: 12345 in "0.00E+00" has intLen 5 and one place, so the exponent is 4 and the
      // text "1.23E+04".
      exponent = d.intLen - k;
      d.intLen = k;
      roundDec(d, decimals, whole, frac);
      if (whole.size() > k) {  // 9.995 rounded up to 10.00: one more place of exponent
        ++exponent;
        roundDec(Dec{whole + frac, k}, decimals, whole, frac);
      }
    } else {
      frac = QString(decimals, u'0');
    }
  } else if (zero) {
    // A zero has no digits to round; its whole part stays empty and is padded below if the pattern
    // has a "0".
    frac = QString(decimals, u'0');
  } else {
    roundDec(d, decimals, whole, frac);
  }

  // Finds out whether a nonzero digit is left after rounding. The minus depends on it, so -0.001
  // in "0.00" shows as "0.00".
  bool anyDigit = !whole.isEmpty();
  for (QChar c : frac) anyDigit = anyDigit || c != u'0';

  // Whole part: at least as many digits as there are places from the first "0" on.
  int minDigits = 0;
  for (size_t j = 0; j < intSlots.size(); ++j) {
    // "#,##0" has its first "0" in the last of four places and asks for one digit; "0##" asks for
    // three.
    if (toks[intSlots[j]].text == u"0") { minDigits = int(intSlots.size() - j); break; }
  }
  QString padded = whole;
  if (padded.size() < minDigits) padded.prepend(QString(minDigits - padded.size(), u'0'));
  const QString grouped = grouping ? groupThousands(padded) : padded;
  // Digits beyond the number of places, or a negative count of places left without a digit.
  const int excess = int(padded.size()) - int(intSlots.size());

  // Trailing "#" places drop their zeros.
  int fracShown = decimals;
  while (fracShown > 0 && toks[fracSlots[fracShown - 1]].text == u"#" && frac[fracShown - 1] == u'0') --fracShown;

  QString out;
  if (minus && anyDigit) out += u'-';
  int intSlot = 0, fracSlot = 0;
  for (int i = 0; i < n; ++i) {
    const NumTok& t = toks[i];
    switch (t.type) {
      case NumTok::Digit:
        if (i < intEnd) {
          const int j = intSlot++;
          if (grouping) {
            // A grouped number is written whole at the first place, as the commas break the match
            // of digits to places; the other places write nothing.
            if (j == 0) out += grouped;
          } else if (j == 0 && excess > 0) {
            // The first place also takes the digits that have no place of their own: 12345 in
            // "00-00" has one in excess, so the first place writes "12" and the result is
            // "123-45".
            out += padded.left(excess + 1);
          } else if (j + excess >= 0) {
            // With fewer digits than places the index is negative at first, and those "#" places
            // stay blank: 5 in "##0" appears at the third place alone.
            out += padded[j + excess];
          }
        } else if (i < fracEnd) {
          const int j = fracSlot++;
          // Places whose zeros were dropped above write nothing.
          if (j < fracShown) out += frac[j];
        }
        break;
      case NumTok::Point:
        if (i == pointIdx) {
          if (intSlots.empty()) out += grouped;  // no whole places: the whole part still shows
          // The point is written even when no decimal follows: 5 in "0.##" is "5.".
          out += u'.';
        } else {
          out += t.text;
        }
        break;
      // Commas have done their work as grouping or scaling and are not printed themselves.
      case NumTok::Comma: break;
      case NumTok::Percent: out += u'%'; break;
      case NumTok::Exp: {
        QString digits = QString::number(std::abs(exponent));
        if (digits.size() < t.expMin) digits.prepend(QString(t.expMin - digits.size(), u'0'));
        out += t.text;
        // A negative exponent shows its sign with "E-" as well as "E+"; a plus appears for "E+"
        // alone.
        if (exponent < 0) out += u'-';
        else if (t.expPlus) out += u'+';
        out += digits;
        break;
      }
      case NumTok::Lit: out += t.text; break;
    }
  }
  return out;
}

// Sections are for positive, negative and zero values in that order, and an empty or absent one
// falls back to the first. The negative section gets no minus and has to show the sign itself: -5
// in "0;(0)" is "(5)". The choice is made before rounding.
QString formatNumber(const Num& num, const QStringList& sections) {
  if (num.zero && sections.size() >= 3 && !sections[2].isEmpty())
    return renderNumber(num.dec, true, sections[2], false);
  if (num.negative && sections.size() >= 2 && !sections[1].isEmpty())
    return renderNumber(num.dec, false, sections[1], false);
  return renderNumber(num.dec, num.zero, sections[0], num.negative);
}

// ---- dates ---------------------------------------------------------------------

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// Declared early because formatDate and generalDate call each other. The recursion ends since the
// constant patterns passed back contain no "c", no five-letter "t" run and no "d" run longer than
// two.
QString formatDate(const QDateTime& dt, const QString& sec);

// A time of midnight is left out, and day 0 is left out when there is a time; midnight of day 0
// itself shows as the date.
QString generalDate(const QDateTime& dt) {
  const bool hasTime = dt.time().msecsSinceStartOfDay() != 0;
  const bool dayZero = dt.date() == QDate(1899, 12, 30);
  if (dayZero && hasTime) return formatDate(dt, kLongTime);
  if (!hasTime) return formatDate(dt, kShortDate);
  return formatDate(dt, kShortDate) + u' ' + formatDate(dt, kLongTime);
}

QString formatDate(const QDateTime& dt, const QString& sec) {
  const QDate date = dt.date();
  const QTime time = dt.time();
  // Looked up before anything is written, because the hour usually stands before the marker that
  // changes it.
  bool twelveHour = false;
  for (qsizetype i = 0; i < sec.size(); ++i)
    if (ampmAt(sec, i) > 0) { twelveHour = true; break; }

  QString out;
  // Separators and literals in between keep it set and another date field clears it: in
  // "yyyy-mm-dd hh:mm" the first "mm" is the month and the second the minutes. Three or four
  // letters are a month name in either case.
  bool afterHour = false;  // "m" right after an hour is minutes
  const qsizetype n = sec.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = sec[i];
    if (c == u'"') {
      qsizetype end = sec.indexOf(u'"', i + 1);
      if (end < 0) end = n;
      out += sec.mid(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    if (c == u'\\' && i + 1 < n) {
      out += sec[i + 1];
      i += 2;
      continue;
    }
    if (const qsizetype len = ampmAt(sec, i)) {
      const bool pm = time.hour() >= 12;
      const QString marker = sec.mid(i, len);
      // "AMPM" writes the regional markers; the forms with a slash copy their half from the
      // pattern, so its letter case is kept.
      if (len == 4) out += pm ? kPm : kAm;
      else if (len == 5) out += pm ? marker.mid(3, 2) : marker.left(2);
      else out += pm ? marker.mid(2, 1) : marker.left(1);
      i += len;
      continue;
    }
    const char16_t lc = c.toLower().unicode();
    qsizetype run = 1;
    while (i + run < n && sec[i + run].toLower() == c.toLower()) ++run;
    // How much of the run this field uses; the rest is read as a new field. "yyy" is a two-digit
    // year and then the day of the year, so 2024-02-01 gives "2432".
    qsizetype used = run;
    switch (lc) {
      case u'd':
        used = std::min<qsizetype>(run, 6);
        if (used == 6) out += formatDate(dt, kLongDate);
        else if (used == 5) out += formatDate(dt, kShortDate);
        else if (used == 4) out += WeekdayName(Weekday(date), false);
        else if (used == 3) out += WeekdayName(Weekday(date), true);
        else if (used == 2) out += twoDigits(date.day());
        else out += QString::number(date.day());
        afterHour = false;
        break;
      case u'm':
        used = std::min<qsizetype>(run, 4);
        if (used == 4) out += MonthName(date.month(), false);
        else if (used == 3) out += MonthName(date.month(), true);
        else if (afterHour) out += used == 2 ? twoDigits(time.minute()) : QString::number(time.minute());
        else out += used == 2 ? twoDigits(date.month()) : QString::number(date.month());
        afterHour = false;
        break;
      case u'y':
        used = run >= 4 ? 4 : run >= 2 ? 2 : 1;
        if (used == 4) out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
        else if (used == 2) out += twoDigits(date.year() % 100);
        else out += QString::number(date.dayOfYear());
        afterHour = false;
        break;
      case u'h': {
        used = std::min<qsizetype>(run, 2);
        int h = time.hour();
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        if (twelveHour) h = h % 12 == 0 ? 12 : h % 12;
        out += used == 2 ? twoDigits(h) : QString::number(h);
        afterHour = true;
        break;
      }
      case u'n':
        used = std::min<qsizetype>(run, 2);
        out += used == 2 ? twoDigits(time.minute()) : QString::number(time.minute());
        afterHour = false;
        break;
      case u's':
        used = std::min<qsizetype>(run, 2);
        out += used == 2 ? twoDigits(time.second()) : QString::number(time.second());
        afterHour = false;
        break;
      case u'w':
        used = std::min<qsizetype>(run, 2);
        // Counts with the defaults: weeks start on Sunday and week 1 contains January 1.
        out += QString::number(used == 2 ? weekOfYear(date) : Weekday(date));
        afterHour = false;
        break;
      case u'q':
        used = 1;
        out += QString::number((date.month() - 1) / 3 + 1);
        afterHour = false;
        break;
      case u'c':
        used = 1;
        out += generalDate(dt);
        afterHour = false;
        break;
      case u't':
        if (run >= 5) {
          used = 5;
          out += formatDate(dt, kLongTime);
        } else {
          out += sec.mid(i, run);
        }
        break;
      default:
        used = 1;
        // One character is taken at a time, so the loop looks for a marker or quote again at the
        // next one.
        out += c;  // ":" and "/" are this system's separators already
        break;
    }
    i += used;
  }
  return out;
}

// Reads a value as a date; false sends formatImpl back to the value's own text. Text is tried as a
// date first and then as a day number, and other types count as day numbers: 1.5 is noon on
// 1899-12-31.
bool dateOf(const Variant& v, QDateTime& out) {
  switch (v.type()) {
    case VarType::Null: return false;
    case VarType::Date: out = std::get<QDateTime>(v.raw()); return out.isValid();
    case VarType::String: {
      const QString& s = std::get<QString>(v.raw());
      if (parseDate(s, out)) return true;
      double d;
      if (!parseNumber(s, d)) return false;
      out = fromOADate(d);
      return out.isValid();
    }
    default: out = fromOADate(v.toDouble()); return out.isValid();
  }
}

// ---- text ----------------------------------------------------------------------

QString formatText(const QString& text, const QString& sec) {
  // The case change comes first, so the places are filled from the changed text. When both ">" and
  // "<" occur, the later one decides.
  QString s = text;
  int places = 0;
  bool leftToRight = false;
  for (QChar c : sec) {
    if (c == u'>') s = s.toUpper();
    else if (c == u'<') s = s.toLower();
    else if (c == u'!') leftToRight = true;
    else if (c == u'@' || c == u'&') ++places;
  }
  // Characters fill the places from the right (from the left after "!"); what is left
  // over goes beside the first (last) place.
  QStringList fill;
  for (int j = 0; j < places; ++j) fill << QString();
  // Positive when the text is longer than the places, negative when it is shorter: "ab" in "@@@"
  // gives -1, so the first place stays empty and the result is " ab"; after "!" it is "ab ".
  const int extra = int(s.size()) - places;
  for (int j = 0; j < places; ++j) {
    const int pos = leftToRight ? j : j + extra;
    if (pos >= 0 && pos < s.size()) fill[j] = s[pos];
  }
  if (extra > 0 && places > 0) {
    // Text that does not fit is kept, not cut: "abcd" in "@@" puts "abc" in the first place and
    // "d" in the second.
    if (leftToRight) fill[places - 1] += s.mid(places);
    else fill[0] = s.left(extra + 1);
  }
  QString out;
  int slot = 0;
  for (qsizetype i = 0; i < sec.size(); ++i) {
    const QChar c = sec[i];
    if (c == u'"') {
      qsizetype end = sec.indexOf(u'"', i + 1);
      if (end < 0) end = sec.size();
      out += sec.mid(i + 1, end - i - 1);
      i = end;
    } else if (c == u'\\' && i + 1 < sec.size()) {
      out += sec[++i];
    } else if (c == u'@' || c == u'&') {
      const QString& f = fill[slot++];
      // An empty "@" writes a blank, while an empty "&" writes nothing.
      out += f.isEmpty() && c == u'@' ? QStringLiteral(" ") : f;
    } else if (c != u'>' && c != u'<' && c != u'!') {
      out += c;
    }
  }
  // Without places the text follows the literals, so "abc" with ">" alone is "ABC".
  return places == 0 ? out + s : out;
}

// ---- named formats ---------------------------------------------------------------

enum class Special { None, GeneralNumber, YesNo, TrueFalse, OnOff };

// Turns a named format into its pattern. The names that depend on the value rather than on a
// pattern are reported through special, and anything unknown comes back unchanged, blanks
// included.
QString resolveNamed(const QString& pattern, Special& special) {
  special = Special::None;
  const QString key = pattern.trimmed().toLower();
  if (key == u"general date") return QStringLiteral("c");
  if (key == u"long date") return kLongDate;
  if (key == u"medium date") return kMediumDate;
  if (key == u"short date") return kShortDate;
  if (key == u"long time") return kLongTime;
  if (key == u"medium time") return kMediumTime;
  if (key == u"short time") return kShortTime;
  // The second section writes its own minus, because formatNumber adds none there: -5 gives
  // "¥-5.00".
  if (key == u"currency") return QStringLiteral("¥#,##0.00;¥-#,##0.00");
  if (key == u"fixed") return QStringLiteral("0.00");
  if (key == u"standard") return QStringLiteral("#,##0.00");
  if (key == u"percent") return QStringLiteral("0.00%");
  if (key == u"scientific") return QStringLiteral("0.00E+00");
  if (key == u"general number") special = Special::GeneralNumber;
  else if (key == u"yes/no") special = Special::YesNo;
  else if (key == u"true/false") special = Special::TrueFalse;
  else if (key == u"on/off") special = Special::OnOff;
  return pattern;
}

// Yes/No, True/False and On/Off ask whether the value is zero; text that is no number stays as it
// is.
QString formatSpecial(const Variant& value, Special special) {
  Num num;
  if (!numberOf(value, num)) return value.toString();
  switch (special) {
    case Special::YesNo: return num.zero ? QStringLiteral("No") : QStringLiteral("Yes");
    case Special::TrueFalse: return num.zero ? QStringLiteral("False") : QStringLiteral("True");
    case Special::OnOff: return num.zero ? QStringLiteral("Off") : QStringLiteral("On");
    default: break;
  }
  // General Number prints Long and Currency from their own integers, which a double could not
  // always hold exactly.
  switch (value.type()) {
    case VarType::Long: return QString::number(std::get<int64_t>(value.raw()));
    case VarType::Currency: return std::get<Currency>(value.raw()).toString();
    default: return numberText(value.type() == VarType::String ? CDbl(value) : value.toDouble());
  }
}

QString formatImpl(const Variant& value, const QString& pattern) {
  Special special;
  const QString pat = resolveNamed(pattern, special);
  const QStringList sections = splitSections(pat);
  // Null is settled before the special formats and the renderers: the fourth section if there is
  // one, otherwise an empty text.
  if (value.isNull()) return sections.size() >= 4 ? literalText(sections[3]) : QString();
  if (special != Special::None) return formatSpecial(value, special);
  if (pat.isEmpty()) return value.toString();

  Kind kind = classify(sections[0]);
  // A first section of pure literals leaves the decision to the later ones, so "\"none\";0" is
  // still a number pattern.
  for (qsizetype i = 1; kind == Kind::Literal && i < sections.size(); ++i) kind = classify(sections[i]);
  Num num;
  QDateTime dt;
  switch (kind) {
    case Kind::Number:
      return numberOf(value, num) ? formatNumber(num, sections) : value.toString();
    case Kind::Date:
      // Dates use the first section alone.
      return dateOf(value, dt) ? formatDate(dt, sections[0]) : value.toString();
    case Kind::Text: {
      const QString s = value.toString();
      // The second section of a text pattern is for empty text.
      return formatText(s, s.isEmpty() && sections.size() >= 2 ? sections[1] : sections[0]);
    }
    case Kind::Literal:
      // Numbers go through formatNumber even without placeholders, so the sign still picks the
      // section.
      if (numberOf(value, num)) return formatNumber(num, sections);
      return literalText(sections[0]);
  }
  return value.toString();
}

}  // namespace

QString Format(const Variant& value, const QString& pattern) {
  try {
    // The vb errors derive from std::runtime_error, so a throw from a conversion or date function
    // ends in the fallback below.
    return formatImpl(value, pattern);
  } catch (const std::exception&) {
    // A value no pattern can show (a date out of range, say) shows as its own text.
    return value.isNull() ? QString() : value.toString();
  }
}

}  // namespace vb
