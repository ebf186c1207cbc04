/*
 * Paints a business chart into a rectangle with a QPainter. drawChart works from the outside in:
 * title, footnote and legend each cut their strip off a shrinking rectangle, and the rest becomes
 * the plot. Pie and scatter charts go from the raw values straight to their own painters. The
 * other types first turn the values into levels, derive one axis from them and then draw the
 * series from last to first over the grid. No drawing state is kept between calls, and the type
 * number decides both the kind of drawing and whether it has depth.
 */
#include "zk_Pnt/mdlChart.h"

#include "print/FontMap.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace zk_Pnt {

namespace {

// The eight colours repeat, so index 8 takes the colour of index 0. Legend and drawing agree
// because both pass the same series or slice index.
QColor seriesColor(int i) {
  static const QColor palette[] = {QColor(0x3A, 0x6E, 0xC8), QColor(0xD9, 0x53, 0x3B), QColor(0x4C, 0xA6, 0x4C),
                                   QColor(0xE8, 0xB0, 0x2E), QColor(0x8E, 0x5E, 0xB5), QColor(0x2E, 0xA8, 0xB0),
                                   QColor(0xC2, 0x6A, 0x9E), QColor(0x7F, 0x7F, 0x7F)};
  return palette[size_t(i) % (sizeof palette / sizeof palette[0])];
}

// Sizes are in pixels of the painter's coordinates; the fraction is dropped and 6 is the floor, so
// 9.9 gives 9 and 3 gives 6.
QFont chartFont(double px, bool bold = false) {
  QFont f(print::resolveFontFamily(QStringLiteral("宋体")));
  f.setPixelSize(std::max(6, int(px)));
  f.setBold(bold);
  return f;
}

// Rounds a fifth of the range up to 1, 2, 2.5, 5 or 10 times a power of ten. A range of 60 gives
// raw 12 and mag 10, so the step is 20. A range of zero or less returns 1 and never reaches the
// logarithm.
double niceStep(double range) {
  if (range <= 0) return 1;
  const double raw = range / 5;
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (raw <= m * mag) return m * mag;
  return 10 * mag;
}

// The values a series shows at each category: cumulative when stacked.
std::vector<std::vector<double>> levels(const ChartSetup& c) {
  // Indexed [series][row], the other way round from the data, so that one series can be handed on
  // as a single vector. The width comes from the first row, so each row must hold at least that
  // many values.
  std::vector<std::vector<double>> out(size_t(c.data.cols()), std::vector<double>(size_t(c.data.rows()), 0));
  for (int r = 0; r < c.data.rows(); ++r) {
    double sum = 0;
    for (int s = 0; s < c.data.cols(); ++s) {
      const double v = c.data.values[size_t(r)][size_t(s)];
      // With stacking, a row of 3, 4, 2 becomes 3, 7, 9; without it the values stay as they are.
      sum = c.stacked ? sum + v : v;
      out[size_t(s)][size_t(r)] = sum;
    }
  }
  return out;
}

struct Axis {
  double lo = 0, hi = 1, step = 1;
  QRectF plot;
  // Painter y grows downwards, so lo maps to the bottom edge and hi to the top. hi must differ
  // from lo, which makeAxis ensures.
  double y(double v) const { return plot.bottom() - (v - lo) / (hi - lo) * plot.height(); }
};

// The search starts at 0, so zero is always on the axis, and both ends move outwards to whole
// steps. Values from 12 to 37 give a step of 10 and an axis from 0 to 40.
Axis makeAxis(const std::vector<std::vector<double>>& lv, const QRectF& plot) {
  double lo = 0, hi = 0;
  for (const auto& s : lv)
    for (double v : s) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  if (hi == lo) hi = lo + 1;
  Axis a;
  a.step = niceStep(hi - lo);
  a.lo = std::floor(lo / a.step) * a.step;
  a.hi = std::ceil(hi / a.step) * a.step;
  a.plot = plot;
  return a;
}

void drawAxes(QPainter& p, const Axis& a, const QStringList& labels, double unit, const QPointF& depth) {
  p.setPen(QPen(QColor(0x60, 0x60, 0x60), 0));
  p.setFont(chartFont(unit));
  const QFontMetricsF fm(p.font());
  // The extra half step keeps the top grid line when repeated addition leaves v slightly above hi.
  for (double v = a.lo; v <= a.hi + a.step / 2; v += a.step) {
    const double y = a.y(v);
    p.setPen(QPen(QColor(0xDD, 0xDD, 0xDD), 0));
    // In 3D the line first runs from the front edge to the back wall and then across it. With a
    // null depth this piece has no length and the next one is the plain grid line.
    p.drawLine(QPointF(a.plot.left(), y), QPointF(a.plot.left(), y) + depth);
    p.drawLine(QPointF(a.plot.left(), y) + depth, QPointF(a.plot.right(), y) + depth);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 0));
    const QString t = QString::number(v, 'g', 10);
    p.drawText(QRectF(a.plot.left() - fm.horizontalAdvance(t) - unit * 0.6, y - unit, fm.horizontalAdvance(t) + 1,
                      unit * 2),
               Qt::AlignVCenter | Qt::AlignRight, t);
  }
  p.drawLine(a.plot.bottomLeft(), a.plot.bottomRight());
  p.drawLine(a.plot.bottomLeft(), a.plot.topLeft());
  const int n = int(labels.size());
  if (n == 0) return;
  const double w = a.plot.width() / n;
  // Crowded categories get a smaller font rather than no label.
  int longest = 1;
  for (const QString& l : labels) longest = std::max<int>(longest, int(l.size()));
  // Reckons a character as wide as the font is high. A slot 60 wide with a 10-character label asks
  // for 5.7, which chartFont raises to 6; elidedText then shortens what still does not fit.
  p.setFont(chartFont(std::min(unit, w * 0.95 / longest)));
  const QFontMetricsF lfm(p.font());
  for (int i = 0; i < n; ++i)
    p.drawText(QRectF(a.plot.left() + i * w, a.plot.bottom() + unit * 0.3, w, unit * 1.6), Qt::AlignHCenter | Qt::AlignTop,
               lfm.elidedText(labels.at(i), Qt::ElideRight, w));
}

QPolygonF box3d(const QRectF& front, const QPointF& d) {
  return QPolygonF({front.topLeft(), front.topLeft() + d, front.topRight() + d, front.topRight()});
}

void drawBar(QPainter& p, QRectF r, const QColor& c, const QPointF& depth) {
  // A negative value puts the bar's top below its base, and the faces built next need ordered
  // corners.
  r = r.normalized();
  if (!depth.isNull()) {
    p.setBrush(c.lighter(125));
    p.drawPolygon(box3d(r, depth));
    p.setBrush(c.darker(140));
    p.drawPolygon(QPolygonF({r.topRight(), r.topRight() + depth, r.bottomRight() + depth, r.bottomRight()}));
  }
  p.setBrush(c);
  p.drawRect(r);
}

// A series as points, one a category, at the centre of its slot.
QPolygonF seriesPoints(const Axis& a, const std::vector<double>& lv, bool step) {
  QPolygonF pts;
  const int n = int(lv.size());
  const double w = n ? a.plot.width() / n : 0;
  for (int i = 0; i < n; ++i) {
    const double y = a.y(lv[size_t(i)]);
    // A step series holds its level across the whole slot, so it gives two points a category.
    // Neighbouring slots share an x, which makes the upright between them.
    if (step) {
      pts << QPointF(a.plot.left() + i * w, y) << QPointF(a.plot.left() + (i + 1) * w, y);
    } else {
      pts << QPointF(a.plot.left() + (i + 0.5) * w, y);
    }
  }
  return pts;
}

void drawLineSeries(QPainter& p, const QPolygonF& pts, const QColor& c, const QPointF& depth, double unit) {
  if (depth.isNull()) {
    p.setPen(QPen(c, std::max(1.0, unit * 0.18)));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(pts);
    p.setBrush(c);
    for (const QPointF& pt : pts) p.drawEllipse(pt, unit * 0.25, unit * 0.25);
    return;
  }
  // A tape: each segment a band reaching back by the depth.
  p.setPen(QPen(c.darker(160), 0));
  for (int i = 0; i + 1 < pts.size(); ++i) {
    // The shade alternates by segment; for a step series this gives the flat pieces one shade and
    // the uprights the other.
    p.setBrush(i % 2 ? c : c.lighter(115));
    p.drawPolygon(QPolygonF({pts[i], pts[i] + depth, pts[i + 1] + depth, pts[i + 1]}));
  }
}

void drawAreaSeries(QPainter& p, const Axis& a, QPolygonF pts, const std::vector<double>* below, const QColor& c,
                    const QPointF& depth) {
  if (pts.isEmpty()) return;
  QPolygonF poly = pts;
  if (below) {
    QPolygonF base = seriesPoints(a, *below, false);
    // The base is walked backwards so that the outline returns along it from right to left; in
    // forward order the polygon would cross itself.
    for (int i = int(base.size()) - 1; i >= 0; --i) poly << base[i];
  } else {
    // The axis never starts above zero, so an unstacked area closes along the zero line.
    poly << QPointF(pts.back().x(), a.y(std::max(a.lo, 0.0))) << QPointF(pts.front().x(), a.y(std::max(a.lo, 0.0)));
  }
  if (!depth.isNull()) {
    p.setBrush(c.lighter(125));
    for (int i = 0; i + 1 < pts.size(); ++i)
      p.drawPolygon(QPolygonF({pts[i], pts[i] + depth, pts[i + 1] + depth, pts[i + 1]}));
  }
  p.setBrush(c);
  p.drawPolygon(poly);
}

// Reads the first column alone, so the caller must have ruled out data without columns. Negative
// values count as 0.
void drawPie(QPainter& p, const QRectF& plot, const ChartSetup& c, double unit) {
  std::vector<double> v;
  for (int r = 0; r < c.data.rows(); ++r) v.push_back(std::max(0.0, c.data.values[size_t(r)][0]));
  double total = 0;
  for (double x : v) total += x;
  const double d = std::min(plot.width(), plot.height()) * 0.9;
  const QRectF circle(plot.center().x() - d / 2, plot.center().y() - d / 2, d, d);
  if (total <= 0) {
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
    return;
  }
  // Qt measures pie angles in sixteenths of a degree, anticlockwise from three o'clock. 1440 is
  // therefore twelve o'clock, and negative spans run clockwise: a quarter share spans -1440.
  double start = 90 * 16;
  p.setFont(chartFont(unit));
  for (size_t i = 0; i < v.size(); ++i) {
    const double span = -v[i] / total * 360 * 16;
    p.setBrush(seriesColor(int(i)));
    p.drawPie(circle, int(start), int(span));
    // The middle of the slice in radians, with the sine negated below because y grows downwards. A
    // first slice of 25% has its middle at 45 degrees, so its label stands at the upper right.
    const double mid = (start + span / 2) / 16 * M_PI / 180;
    const QPointF at = circle.center() + QPointF(std::cos(mid) * d * 0.33, -std::sin(mid) * d * 0.33);
    if (v[i] / total > 0.04)
      p.drawText(QRectF(at.x() - unit * 3, at.y() - unit, unit * 6, unit * 2), Qt::AlignCenter,
                 QString::number(v[i] / total * 100, 'f', 1) + QLatin1Char('%'));
    start += span;
  }
}

void drawScatter(QPainter& p, const QRectF& plot, const ChartSetup& c, double unit) {
  const ChartData& d = c.data;
  if (d.cols() < 1) return;
  // The first series gives x; every other series a set of points (the first alone: x is the row).
  const bool withX = d.cols() > 1;
  // Both ranges start at 0, so the origin is always inside the plot.
  double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
  for (int r = 0; r < d.rows(); ++r) {
    const double x = withX ? d.values[size_t(r)][0] : r + 1;
    xlo = std::min(xlo, x);
    xhi = std::max(xhi, x);
    for (int s = withX ? 1 : 0; s < d.cols(); ++s) {
      ylo = std::min(ylo, d.values[size_t(r)][size_t(s)]);
      yhi = std::max(yhi, d.values[size_t(r)][size_t(s)]);
    }
  }
  if (xhi == xlo) xhi = xlo + 1;
  if (yhi == ylo) yhi = ylo + 1;
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 0));
  p.drawLine(plot.bottomLeft(), plot.bottomRight());
  p.drawLine(plot.bottomLeft(), plot.topLeft());
  for (int s = withX ? 1 : 0; s < d.cols(); ++s) {
    p.setBrush(seriesColor(s));
    for (int r = 0; r < d.rows(); ++r) {
      const double x = withX ? d.values[size_t(r)][0] : r + 1;
      const double y = d.values[size_t(r)][size_t(s)];
      p.drawEllipse(QPointF(plot.left() + (x - xlo) / (xhi - xlo) * plot.width(),
                            plot.bottom() - (y - ylo) / (yhi - ylo) * plot.height()),
                    unit * 0.5, unit * 0.5);
    }
  }
}

}  // namespace

bool chartTypeKnown(int t) {
  return (t >= 0 && t <= 9) || t == 14 || t == 16;
}

// Pie (14) and scatter (16) are even too, hence the upper bound of 8.
bool chartIs3D(int t) { return t >= 0 && t <= 8 && t % 2 == 0; }

void drawChart(QPainter& p, const QRectF& area, const ChartSetup& c) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(area, Qt::white);
  // The base measure for fonts, gaps and markers: a height of 640 gives 20, and the limits hold
  // for very small or large areas.
  const double unit = std::clamp(area.height() / 32, 6.0, 40.0);
  QRectF rest = area.adjusted(unit, unit * 0.5, -unit, -unit * 0.5);
  p.setPen(Qt::black);
  if (!c.title.isEmpty()) {
    p.setFont(chartFont(unit * 1.4, true));
    p.drawText(QRectF(rest.left(), rest.top(), rest.width(), unit * 2), Qt::AlignCenter, c.title);
    rest.setTop(rest.top() + unit * 2.2);
  }
  if (!c.footnote.isEmpty()) {
    p.setFont(chartFont(unit));
    p.drawText(QRectF(rest.left(), rest.bottom() - unit * 1.5, rest.width(), unit * 1.5), Qt::AlignLeft | Qt::AlignVCenter,
               c.footnote);
    rest.setBottom(rest.bottom() - unit * 1.7);
  }
  const bool pie = c.type == 14;
  // A pie colours its slices by row, the other types their series by column, so the legend names
  // must follow.
  const QStringList legendNames = pie ? c.data.rowLabels : c.data.colLabels;
  if (c.legend && !legendNames.isEmpty()) {
    p.setFont(chartFont(unit));
    const QFontMetricsF fm(p.font());
    double w = 0;
    for (const QString& s : legendNames) w = std::max(w, fm.horizontalAdvance(s));
    // The legend takes at most 35% of the width; longer names are elided.
    w = std::min(w + unit * 2.2, rest.width() * 0.35);
    const QRectF box(rest.right() - w, rest.top() + unit, w, unit * 1.5 * legendNames.size());
    for (int i = 0; i < legendNames.size(); ++i) {
      const double y = box.top() + i * unit * 1.5;
      p.fillRect(QRectF(box.left(), y + unit * 0.3, unit, unit), seriesColor(i));
      p.setPen(Qt::black);
      p.drawText(QRectF(box.left() + unit * 1.4, y, w - unit * 1.4, unit * 1.5), Qt::AlignVCenter | Qt::AlignLeft,
                 fm.elidedText(legendNames.at(i), Qt::ElideRight, w - unit * 1.4));
    }
    rest.setRight(box.left() - unit);
  }
  // Title, footnote and legend are already drawn and stay. The code below divides by the row count
  // and reads the first column.
  if (c.data.rows() == 0 || c.data.cols() == 0) {
    p.restore();
    return;
  }
  QRectF plot = rest.adjusted(unit * 4, unit * 0.5, 0, -unit * 2);
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 0));
  if (pie) {
    drawPie(p, plot, c, unit);
    p.restore();
    return;
  }
  if (c.type == 16) {
    drawScatter(p, plot, c, unit);
    p.restore();
    return;
  }
  const bool is3d = chartIs3D(c.type);
  const int series = c.data.cols();
  const int depthSlots = is3d && !c.stacked ? series : 1;
  const double depthTotal = is3d ? std::min(plot.width(), plot.height()) * 0.22 : 0;
  const QPointF depthAll(depthTotal * 0.8, -depthTotal * 0.6);
  // Makes room for the back wall. A depthTotal of 100 gives an offset of (80, -60), so the top
  // edge moves down by 60 and the right edge in by 80.
  if (is3d) plot.adjust(0, -depthAll.y(), -depthAll.x(), 0);
  // Unstacked 3D series stand one behind another, each in its own slot of depth. They are drawn
  // 0.8 of a slot deep, which leaves a gap to the next.
  const QPointF slotDepth = depthAll / depthSlots;
  const auto lv = levels(c);
  const Axis a = makeAxis(lv, plot);
  drawAxes(p, a, c.data.rowLabels, unit, depthAll);
  // Halving brings a 3D type and its flat partner together: 4 and 5 both give 2.
  const int kind = c.type / 2;   // 0 bar, 1 line, 2 area, 3 step, 4 combination
  const int n = c.data.rows();
  const double w = plot.width() / n;
  // Back to front: the last series stands furthest back.
  for (int s = series - 1; s >= 0; --s) {
    const int slot = depthSlots == 1 ? 0 : s;
    const QPointF off = slotDepth * slot;
    p.save();
    p.translate(off);
    const QColor col = seriesColor(s);
    p.setPen(QPen(col.darker(150), 0));
    // A combination draws its first series as bars and the rest as lines.
    const int k = kind == 4 ? (s == 0 ? 0 : 1) : kind;
    if (k == 0) {
      const bool side = !is3d && !c.stacked;
      // Bars side by side share 70% of the slot with 15% free at each end: three series in a slot
      // of 90 are 21 wide each and start at 13.5.
      const double bw = side ? w * 0.7 / series : w * (is3d ? 0.45 : 0.6);
      for (int r = 0; r < n; ++r) {
        const double top = lv[size_t(s)][size_t(r)];
        const double bottom = c.stacked && s > 0 ? lv[size_t(s) - 1][size_t(r)] : std::max(a.lo, 0.0);
        const double x = plot.left() + r * w + (side ? w * 0.15 + s * bw : w * 0.2);
        drawBar(p, QRectF(QPointF(x, a.y(top)), QPointF(x + bw, a.y(bottom))), col, is3d ? slotDepth * 0.8 : QPointF());
      }
    } else if (k == 2) {
      drawAreaSeries(p, a, seriesPoints(a, lv[size_t(s)], false), c.stacked && s > 0 ? &lv[size_t(s) - 1] : nullptr, col,
                     is3d ? slotDepth * 0.8 : QPointF());
    } else {
      drawLineSeries(p, seriesPoints(a, lv[size_t(s)], k == 3), col, is3d ? slotDepth * 0.8 : QPointF(), unit);
    }
    p.restore();
  }
  p.restore();
}

}  // namespace zk_Pnt
