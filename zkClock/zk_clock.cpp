#include "zkClock/zk_clock.h"

#include "com/Registry.h"
#include "print/Color.h"
#include "ui/Twips.h"
#include "vb/Conv.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace zkClock {

namespace {

// The dial's constants as the clock always wrote them.
constexpr double kPi = 3.1415926;
constexpr double kFivePi = 15.707963;
constexpr double kTwoPi = 6.2831852;
constexpr int kMinTw = 2500;
constexpr int kLabelTw = 180;

bool is(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

QFont labelFont(bool bold) {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  f.setBold(bold);
  return f;
}

}  // namespace

zk_clock::zk_clock(QWidget* parent)
    : QWidget(parent),
      now_([] { return QTime::currentTime(); }),
      back_(print::vbColor(print::vbButtonFace)),
      clockColour_(print::vbColor(print::vbWindowBackground)) {
  setMinimumSize(ui::twipsToPx(kMinTw), ui::twipsToPx(kMinTw));
  resize(ui::twipsToPx(3300), ui::twipsToPx(3270));
  layoutFace();
  drawHands(-1);
  Timer1.setInterval(1000);
  connect(&Timer1, &QTimer::timeout, this, &zk_clock::tick);
  Timer1.start();
}

double zk_clock::countAngle(int n, int count) { return kFivePi / 2 - kTwoPi / count * n; }

double zk_clock::hourAngleOf(double h) {
  if (h > 12) h -= 12;
  return kFivePi / 2 - kPi / 6 * h;
}

void zk_clock::layoutFace() {
  const double SW = ui::pxToTwips(width()), SH = ui::pxToTwips(height());
  dial_ = QRectF(SW / 12, SH / 12, SW * 5 / 6, SH * 5 / 6);
  cx_ = vb::roundHalfEven(SW / 2);
  cy_ = vb::roundHalfEven(SH / 2);
  const double D = std::min(dial_.width(), dial_.height());
  R_ = int(vb::roundHalfEven(D * 2 / 5));
  L2_ = int(vb::roundHalfEven(int16_t(R_ * 4) / 5.0));
  L3_ = int(vb::roundHalfEven(int16_t(L2_ * 5) / 6.0));
  // Each number touches the circle of radius R from outside.
  for (int i = 0; i < 12; ++i) {
    const double a = hourAngleOf(i), w = kLabelTw, h = kLabelTw;
    const double left = cx_ + R_ * std::cos(a) - (R_ - R_ * std::cos(a)) * w / 2 / R_;
    const double top = cy_ - R_ * std::sin(a) - (R_ + R_ * std::sin(a)) * h / 2 / R_;
    hour_[i] = QRectF(left, top, w, h);
  }
  const QFontMetrics fm(labelFont(false));
  const double nw = ui::pxToTwips(fm.horizontalAdvance(QStringLiteral("Zorvik软件"))),
               nh = ui::pxToTwips(fm.height());
  name_ = QRectF(cx_ - nw / 2, cy_ - L2_ / 2.0 - nh / 2, nw, nh);
  secShown_ = secHand_ = true;
}

void zk_clock::drawHands(int force) {
  const QTime t = now_();
  const QPointF c(cx_, cy_);
  if (secHand_) {
    const double a = countAngle(t.second(), 60);
    const QPointF outer(cx_ + L2_ * std::cos(a), cy_ - L2_ * std::sin(a));
    // A short tail, a tenth of the hand, beyond the centre.
    const QPointF inner(cx_ - (outer.x() - cx_) / 10, cy_ + (cy_ - outer.y()) / 10);
    sec_ = QLineF(inner, outer);
  }
  const double m = countAngle(t.minute(), 60);
  if (m != lastMinute_ || force == -1) {
    min_ = QLineF(c, QPointF(cx_ + L2_ * std::cos(m), cy_ - L2_ * std::sin(m)));
    lastMinute_ = m;
    ++minuteRedraws_;
  }
  const float hours = float(t.hour()) + float(t.minute()) / 60.0f;
  const double h = hourAngleOf(hours);
  if (h != lastHour_ || force == -1) {
    hourHand_ = QLineF(c, QPointF(cx_ + L3_ * std::cos(h), cy_ - L3_ * std::sin(h)));
    lastHour_ = h;
    ++hourRedraws_;
  }
  update();
}

void zk_clock::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutFace();
  drawHands(-1);
}

void zk_clock::setTimeSource(std::function<QTime()> now) {
  now_ = std::move(now);
  drawHands(-1);
}

void zk_clock::setSec_Hand(bool on) {
  secHand_ = secShown_ = on;
  update();
}

void zk_clock::setBackColor(uint32_t vbColour) {
  back_ = print::vbColor(vbColour);
  update();
}

void zk_clock::setClockColor(uint32_t vbColour) {
  clockColour_ = print::vbColor(vbColour);
  update();
}

bool zk_clock::setProp(const QString& name, const vb::Variant& value) {
  const QString key = name.trimmed();
  if (is(key, "Sec_Hand")) setSec_Hand(vb::CBool(value));
  else if (is(key, "backColor")) setBackColor(uint32_t(vb::CLng(value)));
  else if (is(key, "ClockColor")) setClockColor(uint32_t(vb::CLng(value)));
  else return com::Control::setProp(name, value);
  return true;
}

void zk_clock::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), back_);
  const double k = 1.0 / ui::kTwipsPerPixel;
  p.scale(k, k);
  // Pen widths below are pixels, whatever the scale.
  auto pen = [](const QColor& colour, int pixels) {
    QPen pen(colour, pixels);
    pen.setCosmetic(true);
    return pen;
  };
  p.setPen(pen(print::vbColor(0x80000006), 2));   // window frame
  p.setBrush(clockColour_);
  p.drawEllipse(dial_);
  p.setBrush(Qt::NoBrush);

  const QColor blue(0, 0, 255);
  p.setPen(blue);
  p.setFont(labelFont(true));
  // The numbers are drawn centred on their label boxes, unclipped.
  for (int i = 0; i < 12; ++i) {
    const QRectF box = hour_[i].adjusted(-kLabelTw, -kLabelTw, kLabelTw, kLabelTw);
    p.save();
    p.translate(box.center());
    p.scale(ui::kTwipsPerPixel, ui::kTwipsPerPixel);
    p.drawText(QRectF(-20, -10, 40, 20), Qt::AlignCenter, QString::number(i == 0 ? 12 : i));
    p.restore();
  }
  p.save();
  p.translate(name_.center());
  p.scale(ui::kTwipsPerPixel, ui::kTwipsPerPixel);
  p.setFont(labelFont(false));
  p.drawText(QRectF(-100, -10, 200, 20), Qt::AlignCenter, QStringLiteral("Zorvik软件"));
  p.restore();

  const QColor text = print::vbColor(print::vbWindowText);
  if (secShown_) {
    p.setPen(pen(text, 1));
    p.drawLine(sec_);
  }
  p.setPen(pen(text, 2));
  p.drawLine(min_);
  p.setPen(pen(QColor(255, 0, 0), 3));
  p.drawLine(hourHand_);
}

void registerControls() {
  com::registry().add(QStringLiteral("zkClock.zk_clock"), [] { return std::make_unique<zk_clock>(); });
}

}  // namespace zkClock
