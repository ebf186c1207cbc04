// The designer and preview window: the default card format on its page, printing at a zoom,
// and the 0.5 mm snap of the design surface.
#include "zk_Pnt/frmDesPrev.h"

#include "PntTest.h"
#include "testing/Screenshot.h"
#include "zk_Pnt/mdlDesFunc2.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zk_Pnt::test {
namespace {

class DesPrev : public PntTest {
 protected:
  DesPrev() {
    reportState() = ReportPrintState{};
    closeFormatItems();
    PntState& s = state();
    s.FullName = QStringLiteral("演示公司");
    s.myName = QStringLiteral("档案卡");
    s.TableType = QStringLiteral("cardfiler");
    s.myPower1 = 2;
    s.printerName = QStringLiteral("PDF");
    conn().execute(QStringLiteral("CREATE TABLE tCards (fName VARCHAR(40))"));
    conn().execute(QStringLiteral("INSERT INTO tCards VALUES ('甲'), ('乙')"));
    setReportData(std::make_shared<db::Recordset>(conn().open(QStringLiteral("SELECT * FROM tCards"))));
  }
  ~DesPrev() override {
    state().pdf.reset();
    reportState() = ReportPrintState{};
    closeFormatItems();
    setReportData(nullptr);
  }
};

TEST(Snap, LengthsGoToTheHalfMillimetreGrid) {
  const std::pair<float, float> cases[] = {{12.2f, 12.0f}, {12.25f, 12.5f}, {12.75f, 12.5f},
                                           {12.8f, 13.0f}, {-0.3f, -0.5f},  {3.0f, 3.0f}};
  for (const auto& [in, out] : cases) EXPECT_FLOAT_EQ(snapToHalfMillimetre(in), out) << in;
}

TEST_F(DesPrev, TheDefaultCardFormatShowsItsItemsOnThePage) {
  FrmDesPrev form;
  const QString dir = QStringLiteral(ZK_SCREENS_DIR);
  ASSERT_TRUE(testing::grabPng(form, dir + QStringLiteral("/frmDesPrev_preview.png")));
  // The company name, centred in its box, is on the preview page.
  EXPECT_GT(form.page().picture.size(), 0u);
  form.cmdlist_Click(0);
  ASSERT_EQ(form.surface()->itemCount(), 1);
  EXPECT_EQ(form.surface()->items()[0].caption, QStringLiteral("[ZkCompName]"));
  EXPECT_EQ(form.surface()->items()[0].mm, QRectF(QPointF(46, 6), QPointF(150, 15)));
  ASSERT_TRUE(testing::grabPng(form, dir + QStringLiteral("/frmDesPrev_design.png")));
}

TEST_F(DesPrev, PrintingAtAZoomAsksFirst) {
  QTemporaryDir dir;
  state().pdfFile = dir.filePath(QStringLiteral("r.pdf"));
  FrmDesPrev form;
  testing::grabImage(form);   // loads it
  form.Combo1->setCurrentIndex(3);
  form.Combo1_Click();
  EXPECT_DOUBLE_EQ(state().zoom, 0.75);

  ui_.answer(ui::vbCancel);
  form.cmdPrint_Click();
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown()[0].text, QStringLiteral("确定:按原尺寸的缩放率[75%]打印?"));
  EXPECT_FALSE(state().pdf && state().pdf->pageCount() > 0);

  ui_.answer(ui::vbNo);
  form.cmdPrint_Click();
  EXPECT_EQ(form.Combo1->currentText(), QStringLiteral("100%"));
  EXPECT_DOUBLE_EQ(state().zoom, 1.0);
  ASSERT_TRUE(state().pdf);
  EXPECT_EQ(state().pdf->pageCount(), 1);   // "当前页" ticked: page 1 alone
  state().pdf.reset();
  EXPECT_TRUE(QFileInfo(state().pdfFile).size() > 0);
}

TEST_F(DesPrev, MovingAnItemOnTheSurfaceSnapsAndStoresIt) {
  FrmDesPrev form;
  testing::grabImage(form);
  form.cmdlist_Click(0);
  DesignSurface& surface = *form.surface();
  ASSERT_EQ(surface.selectAt(QPointF(50, 10)), 0);
  surface.moveSelected(QPointF(0.3, 0.2), true);   // 46.3, 6.2 → 46.5, 6.0
  const int32_t id = surface.items()[0].id;
  db::Recordset rs = conn().open(QStringLiteral("SELECT fX1, fY1, fX2, fY2 FROM tPntDesDetail WHERE fID = ?"), {id});
  EXPECT_EQ(rs[0].toDouble(), 46.5);
  EXPECT_EQ(rs[1].toDouble(), 6.0);
  EXPECT_EQ(rs[2].toDouble(), 150.5);   // the width snapped as a length of its own
  EXPECT_EQ(rs[3].toDouble(), 15.0);
  // An arrow key moves by 0.5 mm without snapping.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(&surface, &down);
  rs = conn().open(QStringLiteral("SELECT fY1 FROM tPntDesDetail WHERE fID = ?"), {id});
  EXPECT_EQ(rs[0].toDouble(), 6.5);
  EXPECT_EQ(surface.selectAt(QPointF(5, 200)), -1);
}

}  // namespace
}  // namespace zk_Pnt::test
