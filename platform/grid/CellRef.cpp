#include "grid/CellRef.h"

namespace grid {

QString colName(int col) {
  QString name;
  while (col > 0) {
    const int rem = (col - 1) % 26;
    name.prepend(QChar(char16_t(u'A' + rem)));
    col = (col - 1) / 26;
  }
  return name;
}

int colNumber(const QString& letters) { return colNumber(QStringView(letters)); }

int colNumber(QStringView letters) {
  if (letters.isEmpty() || letters.size() > 6) return 0;
  int n = 0;
  for (QChar ch : letters) {
    const char16_t u = ch.toUpper().unicode();
    if (u < u'A' || u > u'Z') return 0;
    n = n * 26 + (u - u'A' + 1);
  }
  return n;
}

}  // namespace grid
