// The ledger printed through the real print control to a PDF file, read back with pdftotext -bbox.
#include "ZjTest.h"

#include "grid/Grid.h"
#include "print/Paper.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/tests/PdfReadBack.h"

#include <QCheckBox>
#include <QRectF>
#include <QRegularExpression>
#include <QTabWidget>

namespace zk_Zj_Ocx::test {
namespace {

class LedgerPdf : public ZjTest {
 protected:
  void SetUp() override {
    if (zk_Pnt::test::pdfTool("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    control_.setCompName(QStringLiteral("星光公司"));   // the print names its company
  }
  zk_Pnt::test::PdfReadBack pdf_;
};

// Every word of the bounding-box text with its box, in points.
QMultiHash<QString, QRectF> words(const QString& bbox) {
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
  QMultiHash<QString, QRectF> out;
  for (auto it = word.globalMatch(bbox); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out.insert(m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                     QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
  }
  return out;
}

// The ledger breaks its amount headings with a line feed: on paper each line stands in its own
// column, the second under the first, as on screen.
TEST_F(LedgerPdf, TwoLineAmountHeadingsPrintEachLineInsideItsColumn) {
  const qint64 a = addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));
  addEntry(a, 0, 1, 120, 30);
  addEntry(a, 0, 2, 50, 50, QStringLiteral("PZ2"));
  frmZj* f = open(0);
  ASSERT_NE(f, nullptr);
  f->chkVerify[0]->setChecked(true);
  f->chkSeek2->setChecked(false);
  f->cmdKhSeek_Click();
  ASSERT_EQ(f->Grid2->MaxRows(), 2);
  ASSERT_TRUE(f->Grid2->GetText(4, 0).contains(QLatin1Char('\n')));
  const QMultiHash<QString, QRectF> w = words(pdf_.printed(ui_, [&] { f->cmdPrint_Click(); }, {QStringLiteral("-bbox")}));
  const zk_Pnt::LayoutState& L = zk_Pnt::state().layout;
  // Page coordinates start at the printable area, 240 twips into the sheet.
  const auto points = [](double twips) { return (print::kUnprintableTwips + twips) / 20.0; };
  const struct {
    int col;
    const char* first;
    const char* second;
  } heads[] = {{4, "应收(+)", "应付(-)"}, {5, "实收(+)", "实付(-)"}};
  for (const auto& h : heads) {
    const QString first = QString::fromUtf8(h.first), second = QString::fromUtf8(h.second);
    ASSERT_EQ(w.count(first), 1) << h.first;
    ASSERT_EQ(w.count(second), 1) << h.second;
    const double left = points(L.colLeft[size_t(h.col)]), right = points(L.colLeft[size_t(h.col) + 1]);
    for (const QString& line : {first, second}) {
      EXPECT_GE(w.value(line).left(), left) << line.toStdString() << " inside its column";
      EXPECT_LE(w.value(line).right(), right) << line.toStdString() << " inside its column";
    }
    EXPECT_GT(w.value(second).center().y(), w.value(first).bottom()) << h.second << " under " << h.first;
    ASSERT_TRUE(w.contains(QStringLiteral("2024-03-05")));
    for (const QRectF& row : w.values(QStringLiteral("2024-03-05")))
      EXPECT_GT(row.top(), w.value(second).bottom()) << "the heading above the rows";
  }
  f->unload();
}

}  // namespace
}  // namespace zk_Zj_Ocx::test
