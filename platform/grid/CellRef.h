#pragma once
// Column letter names as cell formulas write them: 1 is "A", 26 "Z", 27 "AA".
#include <QString>

namespace grid {

// "" for a column below 1.
QString colName(int col);
// The column of a letter name, case ignored; 0 when the text is not letters only.
int colNumber(const QString& letters);
int colNumber(QStringView letters);

}  // namespace grid
