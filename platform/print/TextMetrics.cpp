#include "print/TextMetrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QtEndian>
#include <array>
#include <optional>
#include <utility>

#include "print/FontMap.h"
#include "print/Units.h"

namespace print {

namespace {

// Font sizes are in pixels, so the device resolution does not change a measure; a fixed device
// still keeps the font engine the same whatever screen the program runs on.
const QImage& referenceDevice() {
  static const QImage image = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = int(kTwipsPerInch / 0.0254);
    i.setDotsPerMeterX(dotsPerMeter);
    i.setDotsPerMeterY(dotsPerMeter);
    return i;
  }();
  return image;
}

QFontMetricsF metricsFor(const Font& font) {
  // Mostly the font of the call before: a new QFont costs a font-engine look-up. Never freed,
  // as font objects must not outlive the application's font engines.
  struct Last {
    Font font;
    QFontMetricsF metrics;
  };
  thread_local Last* last = nullptr;
  if (!last) last = new Last{font, QFontMetricsF(qtFont(font), &referenceDevice())};
  else if (!(last->font == font)) *last = Last{font, QFontMetricsF(qtFont(font), &referenceDevice())};
  return last->metrics;
}

struct VerticalMetrics {
  double ascent;   // in em
  double descent;
  double spacing;  // the font engine's ascent and descent
};

// The typographic ascent and descent of the font's OS/2 table: 1.0 em in all for the CJK fonts,
// as the Song typeface the layouts were made with. Fonts without them use the font engine's.
VerticalMetrics lookUpVerticalMetrics(const Font& font) {
  static QHash<QString, VerticalMetrics> cache;
  const QString key = resolveFontFamily(font.name) + QLatin1Char(font.bold ? 'b' : '-') + QLatin1Char(font.italic ? 'i' : '-');
  const auto it = cache.constFind(key);
  if (it != cache.constEnd()) return *it;

  const QFont f = qtFont(font);
  const double px = f.pixelSize();
  const QFontMetricsF fm(f, &referenceDevice());
  VerticalMetrics v{fm.ascent() / px, fm.descent() / px, (fm.ascent() + fm.descent()) / px};
  const QRawFont raw = QRawFont::fromFont(f);
  const QByteArray os2 = raw.fontTable("OS/2");
  if (os2.size() >= 72 && raw.unitsPerEm() > 0) {
    const auto* d = reinterpret_cast<const uchar*>(os2.constData());
    const qint16 typoAscender = qFromBigEndian<qint16>(d + 68);
    const qint16 typoDescender = qFromBigEndian<qint16>(d + 70);
    if (typoAscender > 0 && typoDescender < 0)
      v = {typoAscender / raw.unitsPerEm(), -typoDescender / raw.unitsPerEm(), v.spacing};
  }
  cache.insert(key, v);
  return v;
}

VerticalMetrics verticalMetrics(const Font& font) {
  // Asked for every line laid out, mostly in the font of the line before.
  thread_local std::optional<std::pair<Font, VerticalMetrics>> last;
  if (last && last->first == font) return last->second;
  const VerticalMetrics v = lookUpVerticalMetrics(font);
  last.emplace(font, v);
  return v;
}

}  // namespace

QFont qtFont(const Font& font) {
  QFont f(resolveFontFamily(font.name));
  f.setPixelSize(int(std::lround(snapFontSize(font.size) * kTwipsPerPoint)));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setStrikeOut(font.strikethru);
  f.setHintingPreference(QFont::PreferNoHinting);
  // Shaping swaps digits after a Latin letter for alternates the font's character map does not
  // name, and joins ligatures: a PDF then cannot say which characters were printed.
  f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

double ReferenceMetrics::width(const Font& font, const QString& line) const {
  // Layout measures a text several times (does it fit, where it goes, the reference character
  // in between): the last few measured are kept, so each is shaped once.
  struct Measured {
    Font font;
    QString text;
    double width = 0;
  };
  constexpr size_t kKept = 8;
  thread_local std::array<std::optional<Measured>, kKept> recent;
  thread_local size_t next = 0;
  for (const std::optional<Measured>& m : recent)
    if (m && m->text == line && m->font == font) return m->width;
  const double w = metricsFor(font).horizontalAdvance(line);
  recent[next] = Measured{font, line, w};
  next = (next + 1) % kKept;
  return w;
}

double ReferenceMetrics::ascent(const Font& font) const {
  return verticalMetrics(font).ascent * snapFontSize(font.size) * kTwipsPerPoint;
}

double ReferenceMetrics::descent(const Font& font) const {
  return verticalMetrics(font).descent * snapFontSize(font.size) * kTwipsPerPoint;
}

double ReferenceMetrics::spacing(const Font& font) const {
  return verticalMetrics(font).spacing * snapFontSize(font.size) * kTwipsPerPoint;
}

const TextMetrics& referenceMetrics() {
  static const ReferenceMetrics metrics;
  return metrics;
}

double FakeMetrics::width(const Font& font, const QString& line) const {
  double units = 0;
  for (int i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (c.isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate()) ++i;
    units += c.unicode() < 0x80 ? 100.0 : 200.0;
  }
  return units * snapFontSize(font.size) / 12.0;
}

double FakeMetrics::ascent(const Font& font) const { return 192.0 * snapFontSize(font.size) / 12.0; }

double FakeMetrics::descent(const Font& font) const { return 48.0 * snapFontSize(font.size) / 12.0; }

}  // namespace print
