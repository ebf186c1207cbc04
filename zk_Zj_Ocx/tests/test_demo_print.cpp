// The demo account set's ledger printed with its own print task, read back from the PDF.
#include "ZjTest.h"

#include "grid/Grid.h"
#include "print/Paper.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/tests/PdfReadBack.h"

#include <QCheckBox>
#include <QFile>
#include <QRectF>
#include <QTemporaryDir>

namespace zk_Zj_Ocx::test {
namespace {

class DemoLedgerPdf : public ZjTest {
 protected:
  void SetUp() override {
    if (zk_Pnt::test::pdfTool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    const QString path = testing::AccountSetFixture::copyDemoSet(demo_);
    ASSERT_FALSE(path.isEmpty()) << "the demo set is not built";
    control_.setUserPath(path);
    control_.setCompName(QStringLiteral("演示公司"));
  }
  QTemporaryDir demo_;
  zk_Pnt::test::PdfReadBack pdf_;
};

// 往来总帐清单 of the demo set on A4 portrait: every date of the list prints whole inside its
// column ("2026-01-05" is wider than "2026-01-16" as the font draws it).
TEST_F(DemoLedgerPdf, LedgerListPrintsItsDatesWhole) {
  frmZj* f = open(0);
  ASSERT_NE(f, nullptr);
  f->chkVerify[0]->setChecked(true);
  f->chkSeek2->setChecked(false);
  f->cmdKhSeek_Click();
  ASSERT_GE(f->Grid2->MaxRows(), 2);
  int dateCol = -1;
  for (int c = 1; c <= f->Grid2->MaxCols(); ++c)
    if (f->Grid2->GetText(c, 0).startsWith(QStringLiteral("日期"))) dateCol = c;
  ASSERT_GT(dateCol, 0);
  QStringList dates;
  for (int r = 1; r <= f->Grid2->MaxRows(); ++r)
    if (f->Grid2->GetText(dateCol, r).startsWith(QStringLiteral("2026-"))) dates << f->Grid2->GetText(dateCol, r);
  ASSERT_TRUE(dates.contains(QStringLiteral("2026-01-05"))) << dates.join(u' ').toStdString();
  const QMultiHash<QString, QRectF> w =
      zk_Pnt::test::wordBoxes(pdf_.printed(ui_, [&] { f->cmdPrint_Click(); }, {QStringLiteral("-bbox")}));
  const zk_Pnt::LayoutState& L = zk_Pnt::state().layout;
  const auto points = zk_Pnt::test::sheetPoints;
  const double left = points(L.colLeft[size_t(dateCol)]), right = points(L.colLeft[size_t(dateCol) + 1]);
  for (const QString& date : dates) {
    int inColumn = 0;
    for (const QRectF& box : w.values(date))
      if (box.left() >= left - 0.5 && box.right() <= right) ++inColumn;
    EXPECT_EQ(inColumn, dates.count(date)) << date.toStdString();
  }
  for (auto it = w.begin(); it != w.end(); ++it)
    EXPECT_FALSE(it.key().startsWith(QStringLiteral("2026-01")) && it.key().size() < 10) << it.key().toStdString();
  f->unload();
}

}  // namespace
}  // namespace zk_Zj_Ocx::test
