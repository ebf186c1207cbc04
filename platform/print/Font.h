#pragma once
#include <QString>
#include <algorithm>
#include <cmath>

namespace print {

inline constexpr double kMinFontSize = 1.0;
inline constexpr double kMaxFontSize = 2160.0;

// The font of the canvas, as the VB printer's Font object holds it. `name` is the name as the
// caller stored it ("宋体"); the family drawn is resolveFontFamily(name).
struct Font {
  QString name = QStringLiteral("宋体");
  double size = 9.0;   // points, a multiple of 0.25
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethru = false;

  bool operator==(const Font&) const = default;
};

// The size a font takes: the nearest quarter point within 1 to 2160 points.
inline double snapFontSize(double points) {
  if (!(points >= kMinFontSize)) return kMinFontSize;   // NaN included
  if (points > kMaxFontSize) return kMaxFontSize;
  return std::max(kMinFontSize, std::round(points * 4.0) / 4.0);
}

}  // namespace print
