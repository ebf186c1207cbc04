/*
 * Turns the text of a punch file into checked lines and finds the employee behind a card.
 * cutPunchFile splits the text, cuts four items from each line, converts date and time by the
 * layout's formats and then lets punchDate and punchTime decide whether the result is real.
 * Conversion itself does not validate; it may return nonsense that the later check refuses.
 * CardIndex is filled once in its constructor and only read afterwards, with key deciding which
 * card texts count as equal.
 */
#include "zk_Kq_Ocx/mdlKqImportFormat.h"

#include "vb/Conv.h"
#include "zk_Load/Csv.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace zk_Kq_Ocx {

namespace {

// Accepts ASCII digits only, so full-width digits make a card plain text. An empty string is not a
// number either.
bool allDigits(const QString& t) {
  return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Characters begin to end (from 1) of the line, counting a character outside the basic
// plane as one, as the code page counts it.
QString cutPositions(const QString& line, int begin, int end) {
  // Positions are inclusive: begin 3 and end 5 take three characters from index 2. Unset positions
  // (0) give an empty item.
  if (begin < 1 || end < begin) return {};
  const qsizetype from = begin - 1, count = qsizetype(end) - begin + 1;
  const bool wide = std::any_of(line.begin(), line.end(), [](QChar c) { return c.isSurrogate(); });
  if (!wide) return line.mid(from, count);
  // A surrogate pair is two QChars, which would shift every position after it; UCS-4 has one
  // element per character. The count is clamped below because fromUcs4 reads exactly as many
  // elements as it is told.
  const QList<uint> ucs = line.toUcs4();
  if (from >= ucs.size()) return {};
  const qsizetype n = std::min<qsizetype>(count, ucs.size() - from);
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs.constData() + from), n);
}

// The test for a negative position is needed because mid would shorten the length by it and still
// return leading characters.
QString cutAt(const QString& item, qsizetype pos, int len) { return pos < 0 ? QString() : item.mid(pos, len); }

// A refused line names its item, cut: a TAB field of megabytes would make a notice line the
// notice window takes minutes to lay out.
QString faultItem(const QString& item) { return item.size() > 64 ? item.left(64) + QStringLiteral("...") : item; }

}  // namespace

QString cutTabField(const QString& line, int n) {
  if (n < 1 || !line.contains(QLatin1Char('\t'))) return {};
  int field = 1;
  qsizetype start = 0;
  const qsizetype size = line.size();
  for (qsizetype i = 0; i < size; ++i) {
    if (line[i] != QLatin1Char('\t')) continue;
    if (field == n) return line.mid(start, i - start);
    // A separator swallows at most two TABs. In "a", three TABs, "b", the first two end field 1,
    // the third ends an empty field 2, and "b" is field 3.
    const qsizetype width = i + 1 < size && line[i + 1] == QLatin1Char('\t') ? 2 : 1;
    ++field;
    start = i + width;
    i += width - 1;
  }
  // The last field has no TAB behind it, so it is taken here. A line that ends in a separator has
  // an empty last field.
  return field == n ? line.mid(start) : QString();
}

QString convertPunchDate(const QString& item, const QString& format, bool useImportMonth, const QDate& importMonth) {
  const QString f = format.toLower();
  if (f.contains(QLatin1String("yyyy-mm-dd"))) return item;
  const qsizetype dd = f.indexOf(QLatin1String("dd")), mm = f.indexOf(QLatin1String("mm"));
  const qsizetype yyyy = f.indexOf(QLatin1String("yyyy"));
  // "yy" is also found inside "yyyy", so it is looked for only when the long form is absent.
  const qsizetype yy = yyyy < 0 ? f.indexOf(QLatin1String("yy")) : -1;
  const QString monthYear = importMonth.isValid() ? QString::number(importMonth.year()).rightJustified(4, u'0') : QString();
  const QString monthMonth = importMonth.isValid() ? QString::number(importMonth.month()).rightJustified(2, u'0') : QString();
  if (useImportMonth) {
    if (dd < 0) return item;
    // With format "dd", item "17" and an import month in March 2024 this gives "2024-03-17". An
    // invalid import month gives "--17", which punchDate refuses.
    return monthYear + u'-' + monthMonth + u'-' + cutAt(item, dd, 2);
  }
  QString year;
  if (yyyy >= 0) {
    year = cutAt(item, yyyy, 4);
  } else if (yy >= 0) {
    year = cutAt(item, yy, 2);
    // "yymmdd" on "240305" gives year "24", then "2024", and in the end "2024-03-05". A year cut
    // short by the end of the item is left alone, and punchDate refuses it.
    if (year.size() == 2 && allDigits(year)) year.prepend(QLatin1String("20"));
  } else {
    year = monthYear;
  }
  const QString month = mm >= 0 ? cutAt(item, mm, 2) : monthMonth;
  const QString day =
      dd >= 0 ? cutAt(item, dd, 2)
              : (importMonth.isValid() ? QString::number(importMonth.day()).rightJustified(2, u'0') : QString());
  return year + u'-' + month + u'-' + day;
}

QString convertPunchTime(const QString& item, const QString& format) {
  const QString f = format.toLower();
  if (f.contains(QLatin1String("hh:mm:ss"))) return item;
  const qsizetype hh = f.indexOf(QLatin1String("hh"));
  if (hh < 0) return item;
  const QString hour = cutAt(item, hh, 2);
  const qsizetype mm = f.indexOf(QLatin1String("mm"));
  if (mm < 0) return hour + QLatin1String(":00:00");
  const QString minute = cutAt(item, mm, 2);
  const qsizetype ss = f.indexOf(QLatin1String("ss"));
  const QString second = ss < 0 ? QString() : cutAt(item, ss, 2);
  // "hhmm" on "0830" gives "08:30:00". Seconds also become "00" when the format has them but the
  // item ends before them.
  return hour + u':' + minute + u':' + (second.isEmpty() ? QStringLiteral("00") : second);
}

int cardLengthOf(double stored) {
  // Written as a negated comparison because every comparison with NaN is false.
  if (!(stored >= 6)) return 6;  // NaN too
  // The cap of 255 is applied before the cast, so a huge stored value cannot overflow int. 8.5
  // rounds to 9, 300 becomes 255.
  return int(std::min(std::round(stored), 255.0));
}

QString fillCard(const QString& card, int length) {
  // right returns the whole string for a negative count, so a negative length is made 0 first. At
  // length 6, "123" becomes "000123" and "12345678" becomes "345678".
  if (length < 0) length = 0;
  if (card.size() >= length) return card.right(length);
  return QString(length - card.size(), u'0') + card;
}

QString punchFileText(const QByteArray& bytes) { return zk_Load::fromGbk(bytes); }

QStringList punchLines(const QString& text) {
  QStringList lines;
  const qsizetype size = text.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    lines << text.mid(start, i - start);
    // Skips the LF of a CR LF pair, which would otherwise count as an extra empty line. Real empty
    // lines are kept, so that line numbers agree with the file.
    if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < size) lines << text.mid(start);
  return lines;
}

QDate punchDate(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^([0-9]{2}|[0-9]{4})-([0-9]{1,2})-([0-9]{1,2})$"));
  const QRegularExpressionMatch m = re.match(text);
  if (!m.hasMatch()) return {};
  int year = m.captured(1).toInt();
  if (m.captured(1).size() == 2) year += 2000;
  // The pattern checks only the shape; QDate refuses days such as 2024-02-30 by being invalid.
  return QDate(year, m.captured(2).toInt(), m.captured(3).toInt());
}

QString punchTime(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?$"));
  const QRegularExpressionMatch m = re.match(text);
  if (!m.hasMatch()) return {};
  // Seconds that are not there capture an empty text, which toInt reads as 0: "7:5" becomes
  // "07:05:00".
  const int h = m.captured(1).toInt(), mi = m.captured(2).toInt(), s = m.captured(3).toInt();
  if (h > 23 || mi > 59 || s > 59) return {};
  return QStringLiteral("%1:%2:%3").arg(h, 2, 10, QLatin1Char('0')).arg(mi, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

std::vector<PunchLine> cutPunchFile(const QString& text, const PunchLayout& layout) {
  static const char* keys[] = {"fDate", "fTime1", "fNum", "fCode"};
  const QStringList lines = punchLines(text);
  // The first line decides for the whole file. In TAB mode a later line without a TAB yields empty
  // items and so gets a date fault.
  const bool tabMode = !lines.isEmpty() && lines.front().contains(u'\t');
  const QString df = layout.dateFormat.toLower(), tf = layout.timeFormat.toLower();
  // Worked out once here, so that pass-through formats skip the conversion call on each line.
  const bool datePass = df.contains(QLatin1String("yyyy-mm-dd")), timePass = tf.contains(QLatin1String("hh:mm:ss"));
  // Where each item lies; an item missing from the layout keeps the one cut before it.
  LayoutItem at[4];
  LayoutItem current;
  for (int k = 0; k < 4; ++k) {
    const auto it = std::find_if(layout.items.begin(), layout.items.end(),
                                 [&](const LayoutItem& i) { return i.key == QLatin1String(keys[k]); });
    // If "fNum" is missing, for example, the shift item repeats the cut of the time. When a key
    // occurs twice, the first entry counts.
    if (it != layout.items.end()) current = *it;
    at[k] = current;
  }
  std::vector<PunchLine> out;
  out.reserve(size_t(lines.size()));
  int lineNo = 0;
  for (const QString& line : lines) {
    PunchLine p;
    p.lineNo = ++lineNo;
    QString item[4];
    for (int k = 0; k < 4; ++k)
      item[k] = tabMode ? cutTabField(line, at[k].sequence) : cutPositions(line, at[k].begin, at[k].end);
    p.date = datePass ? item[0] : convertPunchDate(item[0], layout.dateFormat, layout.useImportMonth, layout.importMonth);
    p.time = timePass ? item[1] : convertPunchTime(item[1], layout.timeFormat);
    p.shift = item[2];
    // An empty card item becomes all zeros here, and CardIndex::match later answers NoCard for it.
    p.card = fillCard(item[3], layout.cardLength);
    const QDate day = punchDate(p.date);
    const QString time = punchTime(p.time);
    // Tested first, since an empty line would otherwise be reported as an invalid date. Only one
    // fault is kept per line, date before time.
    if (line.isEmpty()) {
      p.fault = QStringLiteral("空行");
    } else if (!day.isValid()) {
      p.fault = QStringLiteral("日期[%1]无效").arg(faultItem(p.date));
    } else if (time.isEmpty()) {
      p.fault = QStringLiteral("时间[%1]无效").arg(faultItem(p.time));
    } else {
      // Preview and stored form become the same normalised text, "2024-3-5" turning into
      // "2024-03-05". A line with a fault keeps its converted text for display and leaves the save
      // fields empty.
      p.saveDate = p.date = day.toString(QStringLiteral("yyyy-MM-dd"));
      p.saveTime = p.time = time;
    }
    out.push_back(std::move(p));
  }
  return out;
}

bool isClockAllowed(const QString& clocks, int clock) {
  if (clocks.isEmpty()) return true;
  const QStringList parts = clocks.split(u',');
  // Parts are compared as numbers, so "03" admits clock 3.
  return std::any_of(parts.begin(), parts.end(), [&](const QString& p) { return vb::Val(p) == double(clock); });
}

QString CardIndex::key(const QString& card) {
  if (card.isEmpty()) return {};
  // The prefixes "=" for text and "#" for numbers are one character each; shared relies on that
  // when it strips them. "A01" becomes "=A01", "00123" becomes "#123", and "000" becomes "", the
  // sign for no card.
  if (!allDigits(card)) return u'=' + card;
  qsizetype i = 0;
  while (i < card.size() && card[i] == u'0') ++i;
  return i == card.size() ? QString() : u'#' + card.mid(i);
}

CardIndex::CardIndex(const std::vector<CardHolder>& holders, const QStringList& lostCards) {
  for (const CardHolder& h : holders) {
    const QString k = key(h.card);
    if (k.isEmpty()) continue;
    // Holders in service are all kept, so that match can see a shared card; of those who have
    // left, the first is enough.
    if (h.inService)
      byKey_[k].push_back(h);
    else if (!leftByKey_.contains(k))
      leftByKey_.insert(k, h);
  }
  for (const QString& card : lostCards) {
    const QString k = key(card);
    if (!k.isEmpty()) lost_.insert(k);
  }
}

CardIndex::Result CardIndex::match(const QString& card, bool registration, int clock, CardHolder* holder) const {
  const QString k = key(card);
  if (k.isEmpty()) return Result::NoCard;
  // The order of the tests is the rule: a lost card is refused even when it has a holder, and a
  // shared one before any clock list is looked at.
  if (lost_.contains(k)) return Result::Lost;
  const auto it = byKey_.constFind(k);
  const auto left = leftByKey_.constFind(k);
  if (it == byKey_.constEnd() && left == leftByKey_.constEnd()) return Result::Unknown;
  if (it != byKey_.constEnd() && it->size() > 1) return Result::Shared;
  // An entry of byKey_ is created together with its first holder, so front is valid here. A
  // departed holder is used only when nobody in service has the card.
  const CardHolder& h = it != byKey_.constEnd() ? it->front() : *left;
  if (registration && !isClockAllowed(h.clocks, clock)) return Result::ClockRefused;
  // The caller's holder is written on Found alone and may be null.
  if (holder) *holder = h;
  return Result::Found;
}

QHash<QString, QStringList> CardIndex::shared() const {
  QHash<QString, QStringList> out;
  for (auto it = byKey_.constBegin(); it != byKey_.constEnd(); ++it) {
    if (it->size() < 2) continue;
    QStringList codes;
    for (const CardHolder& h : *it) codes << h.code;
    // Drops the prefix of the key, so "00123" is listed as "123". Number and text keys cannot
    // collide afterwards, because a text key holds something other than digits.
    out.insert(it.key().mid(1), codes);
  }
  return out;
}

}  // namespace zk_Kq_Ocx
