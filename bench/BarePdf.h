#pragma once
// The reference side of the print benchmarks: the texts, rules and frames a print engine
// drew, taken from its recording, drawn again with nothing but a QPainter on a QPdfWriter.
// No layout, no canvas: what is left is the cost of the drawing itself.
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

#include "print/Page.h"
#include "print/PageRenderer.h"
#include "print/TextMetrics.h"
#include "print/Units.h"

namespace bench {

// Draws the pages into file; returns the number of pages drawn.
inline int drawBare(const QString& file, const std::vector<print::Page>& pages) {
  QPdfWriter writer(file);
  writer.setResolution(1440);   // one unit a twip
  int drawn = 0;
  QPainter p;
  print::Font font;
  bool fontSet = false;
  for (const print::Page& page : pages) {
    writer.setPageLayout(print::fullPageLayout(page.setup));
    if (drawn == 0) p.begin(&writer);
    else writer.newPage();
    p.resetTransform();
    p.translate(page.setup.printable.topLeft());
    QPen pen;
    for (const print::Op& op : page.ops) {
      switch (op.kind) {
        case print::Op::Kind::Text:
          if (op.text.isEmpty()) break;
          if (!fontSet || !(op.font == font)) {
            font = op.font;
            fontSet = true;
            p.setFont(print::qtFont(font));
          }
          p.setPen(op.color);
          p.drawText(QPointF(op.p1.x(), op.p1.y() + op.ascent), op.text);
          break;
        case print::Op::Kind::Line:
          pen = QPen(op.color, std::max(1, op.drawWidth) * print::kTwipsPerPixel);
          p.setPen(pen);
          p.drawLine(op.p1, op.p2);
          break;
        case print::Op::Kind::Box:
          pen = QPen(op.color, std::max(1, op.drawWidth) * print::kTwipsPerPixel);
          p.setPen(pen);
          p.setBrush(Qt::NoBrush);
          p.drawRect(QRectF(op.p1, op.p2).normalized());
          break;
        default:
          break;
      }
    }
    ++drawn;
  }
  p.end();
  return drawn;
}

}  // namespace bench
