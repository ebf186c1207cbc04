#pragma once
#include <QFont>
#include <QString>

#include "print/Font.h"

namespace print {

// How wide and tall a text is, in twips. Line height = ascent + descent, everywhere.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Width of one line of text.
  virtual double width(const Font& font, const QString& line) const = 0;
  virtual double ascent(const Font& font) const = 0;
  virtual double descent(const Font& font) const = 0;
  double lineHeight(const Font& font) const { return ascent(font) + descent(font); }
  // The font's own line spacing, its ascent and descent as the font engine reports them: the
  // height a PDF viewer gives a word of it. Lines closer than this touch or cross on paper.
  virtual double spacing(const Font& font) const { return lineHeight(font); }
};

// Real fonts measured at a fixed resolution with hinting off, so preview, PDF and printer agree.
// Ascent and descent are the font's typographic ones: a CJK line is 1.0 em, as on the Song
// typeface the layouts were made for, not the 1.44 em of the font's own line spacing.
class ReferenceMetrics : public TextMetrics {
 public:
  double width(const Font& font, const QString& line) const override;
  double ascent(const Font& font) const override;
  double descent(const Font& font) const override;
  double spacing(const Font& font) const override;
};

// Exact figures for layout tests: at 12 points a half-width character is 100 twips wide, any
// other character 200, and a line 240 tall (ascent 192, descent 48); all scaled by size / 12.
class FakeMetrics : public TextMetrics {
 public:
  double width(const Font& font, const QString& line) const override;
  double ascent(const Font& font) const override;
  double descent(const Font& font) const override;
};

const TextMetrics& referenceMetrics();

// The Qt font that draws `font`: the resolved family with its pixel size in twips (20 a point),
// hinting off. Use it on a painter whose coordinates are twips.
QFont qtFont(const Font& font);

}  // namespace print
