// The grid print preview's scroll bars: value 0 shows the page's top left with the thumbs at
// their start, a larger value more of the page to the right and below.
#include "zk_Pnt/frmPntPrev.h"

#include "PntTest.h"
#include "zk_Pnt/mdlTask.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <gtest/gtest.h>

namespace zk_Pnt::test {
namespace {

class PreviewScroll : public PntTest {
 protected:
  PreviewScroll() {
    state().myName = QStringLiteral("收支表");
    loadPrintTask();
    state().task.continuous = 0;
    grid_ = makeGrid(40, 3);
    state().Pgrid = grid_.get();
  }
  std::unique_ptr<grid::Grid> grid_;
};

// Where the bar's thumb stands: 0 at the start of its groove, 1 at its end.
double thumbAt(QScrollBar& bar) {
  QStyleOptionSlider o;
  o.initFrom(&bar);
  o.orientation = bar.orientation();
  o.minimum = bar.minimum();
  o.maximum = bar.maximum();
  o.sliderPosition = bar.sliderPosition();
  o.sliderValue = bar.value();
  o.singleStep = bar.singleStep();
  o.pageStep = bar.pageStep();
  o.upsideDown = bar.invertedAppearance();
  o.subControls = QStyle::SC_All;
  const QRect groove = bar.style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarGroove, &bar);
  const QRect thumb = bar.style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, &bar);
  const bool across = bar.orientation() == Qt::Horizontal;
  const double room = across ? groove.width() - thumb.width() : groove.height() - thumb.height();
  const double at = across ? thumb.left() - groove.left() : thumb.top() - groove.top();
  return room > 0 ? at / room : 0;
}

TEST_F(PreviewScroll, ValueZeroShowsTheTopLeftAndLargerValuesMoreToTheRightAndBelow) {
  FrmPntPrev p;
  p.load();
  p.resize(600, 400);   // smaller than the page at 100 %
  p.showNormal();
  QApplication::processEvents();
  ASSERT_EQ(p.zoomPercent(), 100);
  QScrollBar& h = *p.Picture1->horizontalScrollBar();
  QScrollBar& v = *p.Picture1->verticalScrollBar();
  ASSERT_GT(h.maximum(), 0);
  ASSERT_GT(v.maximum(), 0);
  QWidget& view = *p.Picture1->viewport();
  const QWidget& paper = *p.Picture1->widget();
  // The page's part in view, in the page's own pixels.
  const auto inView = [&] { return QRect(paper.mapFrom(&view, QPoint(0, 0)), view.size()); };

  EXPECT_EQ(h.value(), h.minimum()) << "opens at the start";
  EXPECT_EQ(v.value(), v.minimum());
  EXPECT_EQ(inView().topLeft(), QPoint(0, 0)) << "the page's top left";
  EXPECT_NEAR(thumbAt(h), 0, 0.01);
  EXPECT_NEAR(thumbAt(v), 0, 0.01);

  h.setValue(h.maximum());
  v.setValue(v.maximum());
  QApplication::processEvents();
  EXPECT_EQ(inView().right(), paper.width() - 1) << "the page's right edge";
  EXPECT_EQ(inView().bottom(), paper.height() - 1) << "and its foot";
  EXPECT_NEAR(thumbAt(h), 1, 0.01);
  EXPECT_NEAR(thumbAt(v), 1, 0.01);

  h.setValue(1);
  v.setValue(1);
  EXPECT_EQ(inView().topLeft(), QPoint(1, 1)) << "a larger value shows more to the right and below";
}

// A paper larger than the view stands a thirtieth of the view's width from its left and a twelfth
// of its height from its top when the scroll bars are at their start, and scrolls as far again past
// its other edges; a paper the view holds is centred and does not scroll.
TEST_F(PreviewScroll, APaperLargerThanTheViewKeepsAMarginAroundIt) {
  FrmPntPrev p;
  p.load();
  p.resize(600, 400);
  p.showNormal();
  QApplication::processEvents();
  ASSERT_EQ(p.zoomPercent(), 100);
  QScrollBar& h = *p.Picture1->horizontalScrollBar();
  QScrollBar& v = *p.Picture1->verticalScrollBar();
  const QWidget& view = *p.Picture1->viewport();
  const QWidget* sheet = p.Picture1->widget();   // the paper picture, or what holds it
  if (const QWidget* paper = sheet->findChild<QWidget*>()) sheet = paper;
  const auto paperAt = [&] { return sheet->mapTo(&view, QPoint(0, 0)); };
  const QSize paper = sheet->size();
  ASSERT_GT(paper.width(), view.width());
  ASSERT_GT(paper.height(), view.height());
  EXPECT_EQ(h.value(), 0);
  EXPECT_EQ(v.value(), 0);
  EXPECT_EQ(paperAt(), QPoint(view.width() / 30, view.height() / 12));
  EXPECT_EQ(h.maximum(), 2 * (view.width() / 30) + paper.width() - view.width());
  EXPECT_EQ(v.maximum(), 2 * (view.height() / 12) + paper.height() - view.height());
  h.setValue(h.maximum());
  v.setValue(v.maximum());
  QApplication::processEvents();
  EXPECT_EQ(view.width() - (paperAt().x() + paper.width()), view.width() / 30) << "as much room after its right edge";
  EXPECT_EQ(view.height() - (paperAt().y() + paper.height()), view.height() / 12) << "and below its foot";

  p.Combo1->setCurrentIndex(p.Combo1->count() - 1);   // 25 %: the view holds it
  p.Combo1_Click();
  QApplication::processEvents();
  const QSize small = sheet->size();
  ASSERT_LT(small.width(), view.width());
  ASSERT_LT(small.height(), view.height());
  EXPECT_EQ(paperAt(), QPoint((view.width() - small.width()) / 2, (view.height() - small.height()) / 2));
  EXPECT_EQ(h.maximum(), 0);
  EXPECT_EQ(v.maximum(), 0);
}

}  // namespace
}  // namespace zk_Pnt::test

