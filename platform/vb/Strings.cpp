#include "vb/Strings.h"

#include "vb/Errors.h"

#include <QStringEncoder>
#include <algorithm>
#include <bitset>

namespace vb {
namespace {

Qt::CaseSensitivity sensitivity(int compare) {
  return compare == vbTextCompare ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

void requireLength(int n) {
  if (n < 0) throw InvalidProcedureCall();
}

// Bytes of the character at i as code page 936 writes it (a surrogate pair is one
// character): a GBK character its two bytes; the euro sign its one byte 0x80; any other
// character the one byte "?" that the code page puts in its place.
// Which characters of the basic plane GBK writes in two bytes. GB18030 writes GBK's
// characters in GBK's two bytes and the rest in four; the plane is encoded once, so a
// length costs no encoder per call.
const std::bitset<0x10000>& twoByteChars() {
  static const std::bitset<0x10000> table = [] {
    std::bitset<0x10000> t;
    QString all;
    all.reserve(0x10000);
    for (char32_t c = 0x80; c <= 0xFFFF; ++c)
      if (c < 0xD800 || c > 0xDFFF) all.append(QChar(char16_t(c)));
    QStringEncoder enc("GB18030");
    const QByteArray bytes = enc.encode(all);
    // Lead bytes tell the length: below 0x80 one byte, a second byte 0x30-0x39 four, else two.
    qsizetype at = 0;
    for (QChar ch : std::as_const(all)) {
      if (at >= bytes.size()) break;
      const uchar lead = uchar(bytes[at]);
      qsizetype len = 1;
      if (lead >= 0x80) len = at + 1 < bytes.size() && uchar(bytes[at + 1]) >= 0x30 && uchar(bytes[at + 1]) <= 0x39 ? 4 : 2;
      if (len == 2) t.set(ch.unicode());
      at += len;
    }
    return t;
  }();
  return table;
}

int charBytes(const QString& s, qsizetype i, qsizetype& width) {
  width = (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ? 2 : 1;
  if (width == 2) return 1;
  const char16_t c = s[i].unicode();
  if (c < 0x80 || c == 0x20AC) return 1;
  // A lone surrogate is written as one "?".
  return twoByteChars().test(c) ? 2 : 1;
}

}  // namespace

QString Trim(const QString& s) { return LTrim(RTrim(s)); }

QString LTrim(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  return s.mid(i);
}

QString RTrim(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1] == u' ') --n;
  return s.left(n);
}

QString Left(const QString& s, int length) {
  requireLength(length);
  return s.left(length);
}

QString Right(const QString& s, int length) {
  requireLength(length);
  return length >= s.size() ? s : s.right(length);
}

QString Mid(const QString& s, int start, int length) {
  if (start < 1 || length < -1) throw InvalidProcedureCall();
  if (start > s.size()) return {};
  return length == -1 ? s.mid(start - 1) : s.mid(start - 1, length);
}

QString Space(int n) {
  requireLength(n);
  return QString(n, u' ');
}

QString String(int n, QChar c) {
  requireLength(n);
  return QString(n, c);
}

int InStr(int start, const QString& s, const QString& find, int compare) {
  if (start < 1) throw InvalidProcedureCall();
  if (start > s.size()) return 0;
  if (find.isEmpty()) return start;
  return int(s.indexOf(find, start - 1, sensitivity(compare))) + 1;
}

int InStrRev(const QString& s, const QString& find, int start, int compare) {
  if (start == 0 || start < -1) throw InvalidProcedureCall();
  if (start == -1) start = int(s.size());
  if (start > s.size()) return 0;
  if (find.isEmpty()) return start;
  // The match must end at or before start.
  const qsizetype from = start - find.size();
  if (from < 0) return 0;
  return int(s.lastIndexOf(find, from, sensitivity(compare))) + 1;
}

QString Replace(const QString& s, const QString& find, const QString& with, int start, int count,
                int compare) {
  if (start < 1 || count < -1) throw InvalidProcedureCall();
  if (start > s.size()) return {};
  QString rest = s.mid(start - 1);
  if (find.isEmpty() || count == 0) return rest;
  QString out;
  qsizetype pos = 0;
  int done = 0;
  const Qt::CaseSensitivity cs = sensitivity(compare);
  while (count == -1 || done < count) {
    const qsizetype hit = rest.indexOf(find, pos, cs);
    if (hit < 0) break;
    out += QStringView(rest).mid(pos, hit - pos);
    out += with;
    pos = hit + find.size();
    ++done;
  }
  out += QStringView(rest).mid(pos);
  return out;
}

int StrComp(const QString& a, const QString& b, int compare) {
  const int c = QString::compare(a, b, sensitivity(compare));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

QString StrReverse(const QString& s) {
  QString r = s;
  std::reverse(r.begin(), r.end());
  return r;
}

QStringList Split(const QString& s, const QString& delimiter) {
  if (s.isEmpty()) return {};
  if (delimiter.isEmpty()) return {s};
  return s.split(delimiter);
}

int getByteLen(const QString& s) {
  bool ascii = true;
  for (QChar c : s) {
    if (c.unicode() >= 0x80) { ascii = false; break; }
  }
  if (ascii) return int(s.size());
  int bytes = 0;
  for (qsizetype i = 0, width = 1; i < s.size(); i += width) bytes += charBytes(s, i, width);
  return bytes;
}

QString getLeftByte(const QString& s, int maxBytes) {
  if (maxBytes <= 0) return {};
  int used = 0;
  qsizetype i = 0;
  while (i < s.size()) {
    qsizetype width = 1;
    const int b = charBytes(s, i, width);
    if (used + b > maxBytes) break;
    used += b;
    i += width;
  }
  return s.left(i);
}

}  // namespace vb
