#include "zkKh/mdlPictures.h"

#include "ui/FontMap.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zkKh {

namespace {

QFont pictureFont(int pixelSize, bool bold = false) {
  QFont f(ui::resolveFontFamily(QStringLiteral("宋体")));
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

void drawTelephone(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(40, 60, 60), 1.5));
  p.setBrush(QColor(230, 240, 235));
  p.drawRoundedRect(r, 6, 6);
  const QRectF body(r.left() + 8, r.top() + 8, 40, r.height() - 16);
  p.setBrush(QColor(0, 110, 110));
  p.drawRoundedRect(body, 4, 4);
  p.setBrush(Qt::white);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      p.drawRect(QRectF(body.left() + 8 + col * 9, body.top() + 5 + row * 8, 5, 4));
  p.setPen(QColor(0, 80, 80));
  p.setFont(pictureFont(16, true));
  p.drawText(QRectF(body.right() + 6, r.top(), r.right() - body.right() - 8, r.height()),
             Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("电话拨号"));
}

void drawCalendar(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(90, 90, 90), 1.5));
  p.setBrush(Qt::white);
  p.drawRect(r);
  const QRectF head(r.left(), r.top(), r.width(), 24);
  p.setBrush(QColor(190, 40, 40));
  p.drawRect(head);
  p.setPen(Qt::white);
  p.setFont(pictureFont(15, true));
  p.drawText(head, Qt::AlignCenter, QStringLiteral("万年通历"));
  p.setPen(QColor(60, 60, 60));
  p.setFont(pictureFont(11));
  const double cw = r.width() / 7.0, ch = (r.height() - 28) / 5.0;
  for (int d = 0; d < 31; ++d) {
    const QRectF cell(r.left() + (d % 7) * cw, r.top() + 26 + (d / 7) * ch, cw, ch);
    if (d % 7 == 0) p.setPen(QColor(190, 40, 40));
    p.drawText(cell, Qt::AlignCenter, QString::number(d + 1));
    if (d % 7 == 0) p.setPen(QColor(60, 60, 60));
  }
}

void drawCardBox(QPainter& p, const QRectF& r) {
  // Index cards standing in an open box, the back ones a little higher.
  p.setPen(QPen(QColor(90, 60, 20), 1.2));
  for (int i = 0; i < 4; ++i) {
    const QRectF card(r.left() + 16 + i * 3, r.top() + 4 + i * 7, r.width() - 32 - i * 6, r.height() - 40);
    p.setBrush(i == 3 ? QColor(255, 252, 235) : QColor(240, 230, 200));
    p.drawRect(card);
  }
  p.setPen(QColor(160, 120, 60));
  for (int line = 0; line < 3; ++line) {
    const double y = r.top() + 36 + line * 9;
    p.drawLine(QPointF(r.left() + 30, y), QPointF(r.right() - 30, y));
  }
  p.setPen(QPen(QColor(90, 60, 20), 1.5));
  p.setBrush(QColor(150, 100, 40));
  const QRectF box(r.left() + 4, r.bottom() - 40, r.width() - 8, 36);
  p.drawRect(box);
  p.setPen(Qt::white);
  p.setFont(pictureFont(14, true));
  p.drawText(box, Qt::AlignCenter, QStringLiteral("客户管理"));
}

}  // namespace

QPixmap mainPicture() {
  QPixmap pm(794, 465);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 465);
  sky.setColorAt(0, QColor(215, 236, 232));
  sky.setColorAt(1, QColor(250, 252, 248));
  p.fillRect(pm.rect(), sky);

  // A desk across the lower part, on which the things lie.
  QPainterPath desk;
  desk.moveTo(0, 330);
  desk.cubicTo(250, 300, 550, 300, 794, 320);
  desk.lineTo(794, 465);
  desk.lineTo(0, 465);
  desk.closeSubpath();
  p.fillPath(desk, QColor(200, 222, 214));

  p.setPen(QColor(0, 128, 128, 60));
  p.setFont(pictureFont(64, true));
  p.drawText(QRectF(20, 12, 300, 80), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Zorvik"));

  drawCalendar(p, QRectF(339, 92, 213, 116));
  drawCardBox(p, QRectF(599, 249, 151, 97));
  drawTelephone(p, QRectF(39, 418, 132, 44));

  // Two slim tabs on the left edge: the calculator and the city list.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 128, 128));
  p.drawRoundedRect(QRectF(1, 185, 8, 27), 2, 2);
  p.setBrush(QColor(70, 150, 90));
  p.drawRoundedRect(QRectF(2, 158, 7, 25), 2, 2);

  // The task strip.
  p.setBrush(QColor(255, 210, 120));
  p.drawRoundedRect(QRectF(383, 365, 79, 13), 3, 3);
  return pm;
}

QPixmap rightsPicture() {
  QPixmap pm(50, 50);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(120, 80, 0), 3));
  p.setBrush(QColor(240, 190, 40));
  p.drawEllipse(QRectF(4, 4, 20, 20));
  p.drawLine(QPointF(21, 21), QPointF(44, 44));
  p.drawLine(QPointF(36, 36), QPointF(42, 30));
  p.drawLine(QPointF(41, 41), QPointF(46, 35));
  return pm;
}

QPixmap brandMark() {
  QPixmap pm(8, 9);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QColor(192, 255, 192));
  p.drawEllipse(0, 0, 7, 7);
  QFont f = pictureFont(6, true);
  p.setFont(f);
  p.drawText(QRect(0, 0, 8, 8), Qt::AlignCenter, QStringLiteral("R"));
  return pm;
}

QPixmap languagePicture(int index) {
  static const char* const texts[] = {"简", "繁", "En"};
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(index == 1 ? QColor(150, 40, 40) : index == 2 ? QColor(40, 70, 150) : QColor(0, 128, 128));
  p.drawRoundedRect(QRectF(0, 0, 16, 16), 3, 3);
  p.setPen(Qt::white);
  p.setFont(pictureFont(index == 2 ? 10 : 13, true));
  p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromUtf8(texts[index < 0 || index > 2 ? 0 : index]));
  return pm;
}

}  // namespace zkKh
