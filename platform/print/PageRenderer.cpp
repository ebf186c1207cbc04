#include "print/PageRenderer.h"

#include <QPen>
#include <cmath>

#include "print/Paper.h"
#include "print/TextMetrics.h"
#include "print/Units.h"

namespace print {

namespace {

// Device pixels per twip of the painter: no line is drawn thinner than one device pixel.
double deviceScale(const QPainter& p) { return std::sqrt(std::abs(p.deviceTransform().determinant())); }

void setWidth(QPen& pen, int pixels, const QPainter& p, PenWidth mode) {
  const double twips = std::max(1, pixels) * kTwipsPerPixel;
  if (mode == PenWidth::DevicePixels || twips * deviceScale(p) < 1.0) {
    pen.setCosmetic(true);
    pen.setWidthF(mode == PenWidth::DevicePixels ? std::max(1, pixels) : 1.0);
  } else {
    pen.setWidthF(twips);
  }
}

QPen penFor(const Op& op, const QPainter& p, PenWidth mode) {
  if (op.drawStyle == vbInvisible) return Qt::NoPen;
  QPen pen(op.color);
  setWidth(pen, op.drawWidth, p, mode);
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setCapStyle(Qt::SquareCap);
  // Dashes are in printer pixels, as the printer draws them; wider pens are always solid.
  if (op.drawWidth <= 1) {
    QList<qreal> dashes;
    switch (op.drawStyle) {
      case vbDash: dashes = {18, 6}; break;
      case vbDot: dashes = {3, 3}; break;
      case vbDashDot: dashes = {9, 6, 3, 6}; break;
      case vbDashDotDot: dashes = {9, 3, 3, 3, 3, 3}; break;
      default: break;
    }
    if (!dashes.isEmpty()) {
      pen.setDashPattern(dashes);
      pen.setCapStyle(Qt::FlatCap);
    }
  }
  return pen;
}

// Hatch lines are laid on the sheet's grid, so neighbouring boxes line up.
void hatch(QPainter& p, const QRectF& r, int style, const QColor& colour, PenWidth mode) {
  QPen pen(colour);
  setWidth(pen, 1, p, mode);
  p.save();
  p.setClipRect(r, Qt::IntersectClip);
  p.setPen(pen);
  const double s = kHatchTwips;
  const bool horizontal = style == vbHorizontalLine || style == vbCross;
  const bool vertical = style == vbVerticalLine || style == vbCross;
  const bool up = style == vbUpwardDiagonal || style == vbDiagonalCross;
  const bool down = style == vbDownwardDiagonal || style == vbDiagonalCross;
  if (horizontal)
    for (double y = std::ceil(r.top() / s) * s; y <= r.bottom(); y += s)
      p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
  if (vertical)
    for (double x = std::ceil(r.left() / s) * s; x <= r.right(); x += s)
      p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
  if (up)  // lines x + y = c, rising to the right
    for (double c = std::ceil((r.left() + r.top()) / s) * s; c <= r.right() + r.bottom(); c += s)
      p.drawLine(QPointF(c - r.top(), r.top()), QPointF(c - r.bottom(), r.bottom()));
  if (down)  // lines x - y = c, falling to the right
    for (double c = std::ceil((r.left() - r.bottom()) / s) * s; c <= r.right() - r.top(); c += s)
      p.drawLine(QPointF(c + r.top(), r.top()), QPointF(c + r.bottom(), r.bottom()));
  p.restore();
}

void renderOp(QPainter& p, const Op& op, PenWidth mode) {
  switch (op.kind) {
    case Op::Kind::Text:
      if (op.text.isEmpty()) return;
      p.setPen(op.color);
      p.drawText(QPointF(op.p1.x(), op.p1.y() + op.ascent), op.text);
      return;
    case Op::Kind::Line:
      p.setPen(penFor(op, p, mode));
      p.drawLine(op.p1, op.p2);
      return;
    case Op::Kind::Box: {
      const QRectF r = QRectF(op.p1, op.p2).normalized();
      if (op.fillStyle == vbFSSolid)
        p.fillRect(r, op.fillColor);
      else if (op.fillStyle >= vbHorizontalLine && op.fillStyle <= vbDiagonalCross)
        hatch(p, r, op.fillStyle, op.fillColor, mode);
      p.setPen(penFor(op, p, mode));
      p.setBrush(Qt::NoBrush);
      p.drawRect(r);
      return;
    }
    case Op::Kind::Picture:
      if (!op.image.isNull()) p.drawImage(QRectF(op.p1, op.p2).normalized(), op.image);
      return;
    default:
      return;
  }
}

}  // namespace

QPageLayout fullPageLayout(const PageSetup& setup) {
  const bool landscape = setup.orientation == vbPRORLandscape;
  const QSize portrait = landscape ? setup.sheet.transposed() : setup.sheet;
  return QPageLayout(pageSizeForSheet(portrait), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}

void renderPage(QPainter& painter, const Page& page, PenWidth mode) {
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.translate(page.setup.printable.topLeft());
  // A font set anew costs the painter a font-engine look-up at the next text, and most texts of
  // a page share one font: it is set when it changes.
  const Font* font = nullptr;
  for (const Op& op : page.ops) {
    if (op.kind == Op::Kind::Text && !op.text.isEmpty() && !(font && *font == op.font)) {
      painter.setFont(qtFont(op.font));
      font = &op.font;
    }
    renderOp(painter, op, mode);
  }
  painter.restore();
}

}  // namespace print
