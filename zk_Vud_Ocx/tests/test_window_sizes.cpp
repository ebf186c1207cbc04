// The statistics windows at the size they open with: captions show whole beside their boxes,
// and the check box over the chart leaves the chart's axis labels in view.
#include "VudSetTest.h"

#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/TextFit.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/frmTb02.h"
#include "zk_Vud_Ocx/frmYj_Gr.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <functional>
#include <memory>

namespace zk_Vud_Ocx::test {
namespace {

// Opens two statistics windows on a small seeded account set and checks them at their opening
// size. The fixture adds settings, companies, products and monthly totals to what VudSetTest
// prepares, and the one test walks a table of windows on each database engine. Each window is
// loaded, its listed captions are measured, and for frmTb02 the chart is also searched for
// anything drawn beneath the check box. An answer for a window that asks while loading must be
// queued before the load.
class WindowSizes : public VudSetTest {
 protected:
  void SetUp() override {
    VudSetTest::SetUp();
    // A skip or fatal failure in the base SetUp only leaves that function, so without this return
    // the inserts below would still run.
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    conn().execute("INSERT INTO tVUD_InvSys (fSysDate, fSysDay, fSysDeciSl, fSysDeciDj, fSysCostWay, fSysYjTj) "
                   "VALUES ('2004-03-01', 1, 0, 2, 0, 0)");
    conn().execute("CREATE TABLE myCompany (fID INTEGER)");
    conn().execute("CREATE TABLE cards (fID INTEGER, CompCode VARCHAR(20), CompName VARCHAR(80), fType0 INTEGER)");
    conn().execute("INSERT INTO cards VALUES (1, 'K1', '甲公司', 1), (2, 'K2', '乙公司', 2)");
    conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpGG) VALUES (1, 'P1', '螺丝', 'M4'), (2, 'P2', '螺母', 'M6')");
    conn().execute("INSERT INTO tVUD_CkTj_Bak (fMonth, fCpID, fCkName, fQcJe, fRkJe, fCkJe, fCkCb) "
                   "VALUES ('2004-01-01', 1, 'A', 10, 20, 30, 25)");
    conn().execute("INSERT INTO tVUD_KhTj_Bak (fMonth, fKhID, fCpID, fCkSL, fCkJE, fCkCB) VALUES "
                   "('2004-01-01', 1, 1, 2, 20, 15), ('2004-02-01', 1, 2, 3, 30, 20), ('2004-01-01', 2, 1, 1, 9, 7), "
                   "('2004-02-01', 2, 2, 4, 8, 6)");
  }
  testing::UiDriver ui_;
};

// Pixels of the chart under the widget, which lies over it.
int chartPixelsUnder(QWidget& chart, const QWidget& over) {
  const QImage image = chart.grab().toImage();
  // Moves the covering widget's rectangle from the shared parent's coordinates into the chart's
  // own: a box at (210, 300) over a chart at (200, 100) becomes (10, 200). Clipping to the image
  // keeps pixelColor inside its bounds.
  const QRect under = over.geometry().translated(-chart.pos()).intersected(image.rect());
  int drawn = 0;
  // bottom() and right() of a QRect are the last pixels inside it, hence <=. Without overlap the
  // rectangle is empty, the loop does not run and the result is 0.
  for (int y = under.top(); y <= under.bottom(); ++y)
    for (int x = under.left(); x <= under.right(); ++x) drawn += image.pixelColor(x, y) != Qt::white;
  return drawn;
}

TEST_P(WindowSizes, CaptionsShowWholeAndTheNamesBoxCoversNoChartLabel) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<ui::Form>()> open;
    QStringList captions;
    bool asksAtOpening;  // the month's statistics are not made yet
  };
  const std::vector<Case> cases = {
      {"frmYj_Gr", [] { return std::unique_ptr<ui::Form>(new frmYj_Gr); }, {"统计方式", "按 [仓库出库] 统计", "按 [销售订单] 统计"}, true},
      {"frmTb02", [] { return std::unique_ptr<ui::Form>(new frmTb02); }, {"显示[品名规格]"}, false},
  };
  for (const Case& c : cases) {
    std::unique_ptr<ui::Form> f = c.open();
    // The question comes up during ensureLoaded, so its answer has to be waiting already.
    if (c.asksAtOpening) ui_.answer(ui::vbOK);
    f->ensureLoaded();
    EXPECT_EQ(testing::cutCaptions(*f, c.captions).join(u'|').toStdString(), "") << c.name;
    if (auto* tb = dynamic_cast<frmTb02*>(f.get())) {
      // A chart without data would draw no labels, and the pixel count of 0 would then prove
      // nothing.
      ASSERT_GT(tb->Grid1->MaxRows(), 0);
      f->show();
      QCoreApplication::processEvents();
      EXPECT_EQ(chartPixelsUnder(*tb->MSChart1, *tb->chkCpList), 0) << "the product labels of the x axis";
    }
    // Taken on one engine only, as both runs would write the same file name.
    if (!pg()) testing::grabPng(*f, QDir::temp().filePath(QStringLiteral("zk_sizes_%1.png").arg(c.name)));
  }
}

ZK_ON_BOTH_ENGINES(WindowSizes);

}  // namespace
}  // namespace zk_Vud_Ocx::test
