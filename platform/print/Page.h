#pragma once
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

#include "print/Font.h"

namespace print {

// The sheet a page is printed on, in twips, as oriented.
struct PageSetup {
  int paperSize = 9;
  int orientation = 1;
  QSize sheet;        // the whole sheet
  QRect printable;    // the area the canvas draws in, in sheet coordinates

  bool operator==(const PageSetup&) const = default;
};

// One drawing operation. Coordinates are twips from the top-left corner of the printable area.
struct Op {
  enum class Kind { Text, Line, Box, Picture, NewPage, EndDoc, KillDoc };
  Kind kind = Kind::Text;
  QPointF p1;          // text: top-left of the text; line: start; box, picture: one corner
  QPointF p2;          // line: end; box, picture: the opposite corner
  QString text;
  Font font;
  double ascent = 0;   // text: baseline below p1, as the canvas measured it
  QColor color;        // text colour, line and box outline colour
  int drawWidth = 1;   // printer pixels
  int drawStyle = 0;
  int fillStyle = 1;   // box: 1 transparent
  QColor fillColor;
  QImage image;
};

struct Page {
  PageSetup setup;
  std::vector<Op> ops;
};

}  // namespace print
