#pragma once
// The analogue clock a window places where it wants a running clock: a round dial with the
// twelve hour numbers and a name, and second, minute and hour hands moved once a second.
// Geometry is kept in twips of the control, as the dial was laid out.
#include "com/Control.h"

#include <QLineF>
#include <QRectF>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zkClock {

class zk_clock : public QWidget, public com::Control {
  Q_OBJECT

 public:
  explicit zk_clock(QWidget* parent = nullptr);

  // Properties (put only).
  void setSec_Hand(bool on);
  void setBackColor(uint32_t vbColour);
  void setClockColor(uint32_t vbColour);
  bool setProp(const QString& name, const vb::Variant& value) override;

  // For tests: where the time comes from (the system clock by default), and the layout.
  void setTimeSource(std::function<QTime()> now);
  void tick() { drawHands(0); }
  QPointF centre() const { return {cx_, cy_}; }
  int R() const { return R_; }
  int L2() const { return L2_; }
  int L3() const { return L3_; }
  QRectF dial() const { return dial_; }
  QRectF hourLabel(int i) const { return hour_[i]; }
  QRectF nameLabel() const { return name_; }
  // The hands as drawn, in twips; the second hand is null while hidden.
  QLineF secondHand() const { return secShown_ ? sec_ : QLineF(); }
  QLineF minuteHand() const { return min_; }
  QLineF hourHand() const { return hourHand_; }
  double minuteAngle() const { return lastMinute_; }
  double hourAngle() const { return lastHour_; }
  // Number of times the minute and hour hands were drawn anew.
  int minuteRedraws() const { return minuteRedraws_; }
  int hourRedraws() const { return hourRedraws_; }

  static double countAngle(int n, int count);
  static double hourAngleOf(double h);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutFace();
  void drawHands(int force);

  std::function<QTime()> now_;
  QTimer Timer1;
  QColor back_, clockColour_;
  double cx_ = 0, cy_ = 0;
  int R_ = 0, L2_ = 0, L3_ = 0;
  QRectF dial_, name_;
  QRectF hour_[12];
  QLineF sec_, min_, hourHand_;
  bool secHand_ = true;
  bool secShown_ = true;
  double lastMinute_ = 1e9, lastHour_ = 1e9;
  int minuteRedraws_ = 0, hourRedraws_ = 0;
};

void registerControls();

}  // namespace zkClock
