#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace ui {

int twipsToPx(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

void place(QWidget* widget, int leftTw, int topTw, int widthTw, int heightTw) {
  widget->setGeometry(twipsToPx(leftTw), twipsToPx(topTw), twipsToPx(widthTw), twipsToPx(heightTw));
}

QRect rectTw(const QWidget* widget) {
  const QRect g = widget->geometry();
  return {pxToTwips(g.x()), pxToTwips(g.y()), pxToTwips(g.width()), pxToTwips(g.height())};
}

void centerForm(QWidget& form) {
  QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect s = screen->geometry();
  const QSize f = form.frameGeometry().size();
  form.move(s.x() + (s.width() - f.width()) / 2, s.y() + (s.height() - f.height()) / 2);
}

}  // namespace ui
