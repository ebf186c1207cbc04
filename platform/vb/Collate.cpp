#include "vb/Collate.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace vb {

namespace {

// Code-point order: UTF-16 order except that surrogate pairs (above U+FFFF) sort after
// U+E000-U+FFFF, as they do in UTF-8.
int compareCodePoints(QStringView a, QStringView b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    char32_t x = a[i].unicode(), y = b[i].unicode();
    if (x == y) continue;
    if (x >= 0xD800 && x <= 0xDFFF) x += 0x2000;
    if (y >= 0xD800 && y <= 0xDFFF) y += 0x2000;
    return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

const QCollator& collator() {
  thread_local const QCollator c = [] {
    QCollator k{QLocale(QLocale::Chinese, QLocale::China)};
    k.setCaseSensitivity(Qt::CaseSensitive);
    k.setNumericMode(false);
    k.setIgnorePunctuation(false);
    return k;
  }();
  return c;
}

}  // namespace

int comparePinyin(QStringView a, QStringView b) {
  const int c = collator().compare(a, b);
  if (c != 0) return c < 0 ? -1 : 1;
  return compareCodePoints(a, b);
}

}  // namespace vb
