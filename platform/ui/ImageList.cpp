/*
 * Keeps the pictures in a hash for lookup and their names in a separate list, because a QHash has
 * no dependable order. The standard set is painted in code: each picture is a lambda passed to a
 * helper that supplies a transparent 16 by 16 canvas and turns the result into an icon, so no
 * image files are read.
 */
#include "ui/ImageList.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace ui {

void ImageList::add(const QString& name, const QIcon& icon) {
  // Tested before the insert; afterwards the name would always be found and order_ would stay
  // empty. A replaced picture keeps its old place.
  if (!icons_.contains(name)) order_ << name;
  icons_.insert(name, icon);
}

QIcon ImageList::icon(const QString& name) const { return icons_.value(name); }

namespace {

QIcon drawn(const std::function<void(QPainter&)>& draw) {
  QPixmap pm(16, 16);
  // A new pixmap has undefined content, so the unpainted parts need this fill.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  p.end();
  return QIcon(pm);
}

void folder(QPainter& p, bool open) {
  p.setPen(QColor(128, 96, 0));
  p.setBrush(QColor(240, 200, 80));
  p.drawRect(1, 3, 6, 2);
  if (open) {
    p.drawRect(1, 5, 12, 9);
    p.setBrush(QColor(255, 230, 130));
    // Drawn last, so that the lighter front leaf covers the lower part of the back.
    p.drawPolygon(QPolygonF({{3.0, 8.0}, {15.0, 8.0}, {13.0, 14.0}, {1.0, 14.0}}));
  } else {
    p.drawRect(1, 5, 14, 9);
  }
}

void person(QPainter& p, const QColor& c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(QRectF(5, 1, 6, 6));
  p.drawRoundedRect(QRectF(3, 8, 10, 7), 3, 3);
}

}  // namespace

ImageList ImageList::standard() {
  ImageList l;
  l.add(QStringLiteral("clsdfold"), drawn([](QPainter& p) { folder(p, false); }));
  l.add(QStringLiteral("openfold"), drawn([](QPainter& p) { folder(p, true); }));
  l.add(QStringLiteral("mycomp"), drawn([](QPainter& p) {
          p.setPen(QColor(40, 40, 40));
          p.setBrush(QColor(90, 160, 220));
          p.drawRect(1, 1, 14, 10);
          p.setBrush(QColor(200, 200, 200));
          p.drawRect(4, 12, 8, 3);
        }));
  l.add(QStringLiteral("ws"), drawn([](QPainter& p) {
          p.setPen(QColor(40, 40, 40));
          p.setBrush(QColor(150, 200, 150));
          p.drawRect(2, 2, 12, 8);
          p.drawLine(8, 10, 8, 13);
          p.drawLine(4, 14, 12, 14);
        }));
  l.add(QStringLiteral("yes"), drawn([](QPainter& p) {
          p.setPen(QPen(QColor(0, 150, 0), 2.5));
          p.drawPolyline(QPolygonF({{2.0, 8.0}, {6.0, 12.0}, {14.0, 3.0}}));
        }));
  l.add(QStringLiteral("no"), drawn([](QPainter& p) {
          p.setPen(QPen(QColor(200, 0, 0), 2.5));
          p.drawLine(3, 3, 13, 13);
          p.drawLine(13, 3, 3, 13);
        }));
  l.add(QStringLiteral("male"), drawn([](QPainter& p) { person(p, QColor(40, 90, 200)); }));
  l.add(QStringLiteral("female"), drawn([](QPainter& p) { person(p, QColor(220, 80, 150)); }));
  l.add(QStringLiteral("lt"), drawn([](QPainter& p) {
          p.setPen(QColor(60, 60, 60));
          p.setBrush(Qt::white);
          p.drawRect(3, 1, 10, 14);
          // Text lines at y = 4, 7 and 10; the next step, 13, is past the limit.
          for (int y = 4; y <= 12; y += 3) p.drawLine(5, y, 11, y);
        }));
  return l;
}

}  // namespace ui
