#include "zkClock/zk_clock.h"

#include "print/Color.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/Twips.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

namespace zkClock {
namespace {

// Angles are compared as directions: 2.5 pi and 0.5 pi point the same way.
double turn(double a, double b) { return std::remainder(a - b, 6.2831852); }

class Clock : public ::testing::Test {
 protected:
  void SetUp() override { ::testing::ensureApplication(); }
  // A clock on show, as a window holds it: sizes reach it at once.
  struct Shown : zk_clock {
    Shown() { show(); }
  };
  void at(zk_clock& c, int h, int m, int s) {
    time = QTime(h, m, s);
    c.setTimeSource([this] { return time; });
  }
  QTime time;
};

TEST_F(Clock, HandsPointWhereTheTimeSays) {
  Shown c;
  at(c, 3, 0, 0);
  const QPointF o = c.centre();
  // Minute hand straight up, hour hand straight right, second hand up with its tail down.
  EXPECT_NEAR(c.minuteHand().p2().x(), o.x(), 1e-3);
  EXPECT_LT(c.minuteHand().p2().y(), o.y());
  EXPECT_NEAR(turn(c.hourAngle(), 0), 0, 1e-6);
  EXPECT_NEAR(c.hourHand().p2().y(), o.y(), 1e-3);
  EXPECT_GT(c.hourHand().p2().x(), o.x());
  EXPECT_GT(c.secondHand().p1().y(), o.y());
  EXPECT_NEAR(c.secondHand().p1().y() - o.y(), (o.y() - c.secondHand().p2().y()) / 10, 1e-3);

  // 15:30 is 3.5: halfway between the 3 and the 4.
  at(c, 15, 30, 0);
  EXPECT_NEAR(turn(c.hourAngle(), (zk_clock::hourAngleOf(3) + zk_clock::hourAngleOf(4)) / 2), 0, 1e-6);
  // 12:00 points up like 0:00.
  at(c, 12, 0, 0);
  EXPECT_NEAR(turn(c.hourAngle(), zk_clock::hourAngleOf(0)), 0, 1e-6);
  EXPECT_NEAR(turn(c.hourAngle(), 3.1415926 / 2), 0, 1e-6);
}

TEST_F(Clock, OnlyTheSecondHandMovesWithinAMinute) {
  Shown c;
  at(c, 10, 20, 5);
  const int minutes = c.minuteRedraws(), hours = c.hourRedraws();
  const QLineF before = c.secondHand();
  time = QTime(10, 20, 6);
  c.tick();
  EXPECT_NE(c.secondHand(), before);
  EXPECT_EQ(c.minuteRedraws(), minutes);
  EXPECT_EQ(c.hourRedraws(), hours);
  time = QTime(10, 21, 0);
  c.tick();
  EXPECT_EQ(c.minuteRedraws(), minutes + 1);
  EXPECT_EQ(c.hourRedraws(), hours + 1);
}

TEST_F(Clock, NeverSmallerThan2500TwipsAndTheLayoutFollows) {
  Shown c;
  c.resize(ui::twipsToPx(2000), ui::twipsToPx(3000));
  EXPECT_EQ(ui::pxToTwips(c.width()), ui::pxToTwips(ui::twipsToPx(2500)));
  const double SW = ui::pxToTwips(c.width()), SH = ui::pxToTwips(c.height());
  EXPECT_DOUBLE_EQ(c.dial().left(), SW / 12);
  EXPECT_DOUBLE_EQ(c.dial().height(), SH * 5 / 6);
  EXPECT_EQ(c.R(), int(std::nearbyint(std::min(c.dial().width(), c.dial().height()) * 2 / 5)));
  // The 3 has its left edge on the circle, the 12 its bottom edge.
  EXPECT_NEAR(c.hourLabel(3).left(), c.centre().x() + c.R(), 1e-3);
  EXPECT_NEAR(c.hourLabel(0).bottom(), c.centre().y() - c.R(), 1e-3);
}

TEST_F(Clock, SecondHandHiddenUntilTheNextResize) {
  Shown c;
  c.setProp("Sec_Hand", false);
  c.tick();
  EXPECT_TRUE(c.secondHand().isNull());
  c.resize(c.width() + 10, c.height());
  EXPECT_FALSE(c.secondHand().isNull());
}

TEST_F(Clock, DialColourFillsOnlyTheCircle) {
  Shown c;
  at(c, 15, 30, 45);
  c.setProp("ClockColor", int(print::vbRed));
  const QImage img = ::testing::grabImage(c).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(QColor(img.pixel(2, 2)), print::vbColor(print::vbButtonFace));
  const QPointF inside = c.dial().topLeft() / ui::kTwipsPerPixel + QPointF(c.dial().width() / 15 / 2, 20);
  EXPECT_EQ(QColor(img.pixel(inside.toPoint())), QColor(255, 0, 0));
  c.setProp("ClockColor", int(print::vbWhite));
  EXPECT_TRUE(::testing::grabPng(c, QStringLiteral(ZK_SCREENS_DIR "/zk_clock.png")));
}

}  // namespace
}  // namespace zkClock
