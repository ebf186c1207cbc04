#include "zkCldr/GridPanel.h"

#include "ui/Twips.h"

#include <QPainter>

namespace zkCldr {

void GridPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter p(this);
  const QColor grey(192, 192, 192);
  auto px = [](int tw) { return ui::twipsToPx(tw); };
  for (int i = 0; i < 8; ++i) {
    p.setPen(i == 0 || i == 7 ? Qt::black : grey);
    p.drawLine(px(xs_[size_t(i)]), px(ys_[0]), px(xs_[size_t(i)]), px(ys_[7]));
  }
  for (int i = 0; i < 8; ++i) {
    p.setPen(i == 0 || i == 1 || i == 7 ? Qt::black : grey);
    p.drawLine(px(xs_[0]), px(ys_[size_t(i)]), px(xs_[7]), px(ys_[size_t(i)]));
  }
}

}  // namespace zkCldr
