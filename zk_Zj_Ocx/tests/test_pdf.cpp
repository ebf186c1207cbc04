// The ledger printed through the real print control to a PDF file, read back with pdftotext -bbox.
#include "ZjTest.h"

#include "grid/Grid.h"
#include "print/Paper.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/frmPntPrev.h"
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
  const QMultiHash<QString, QRectF> w = zk_Pnt::test::wordBoxes(pdf_.printed(ui_, [&] { f->cmdPrint_Click(); }, {QStringLiteral("-bbox")}));
  const zk_Pnt::LayoutState& L = zk_Pnt::state().layout;
  // Page coordinates start at the printable area, 240 twips into the sheet.
  const auto points = zk_Pnt::test::sheetPoints;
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

// Both lists of the window with nothing in them: each print says so once, through the print
// control, and opens no window.
TEST_F(LedgerPdf, AnEmptyListSaysThereIsNothingToPrint) {
  frmZj* f = open(0);
  ASSERT_NE(f, nullptr);
  f->chkVerify[0]->setChecked(true);
  f->chkSeek2->setChecked(false);
  f->cmdKhSeek_Click();
  ASSERT_EQ(f->Grid2->MaxRows(), 0);
  ASSERT_EQ(f->Grid1->MaxRows(), 0);
  const struct {
    const char* what;
    void (frmZj::*print)();
  } lists[] = {{"the entries", &frmZj::cmdPrint_Click}, {"the holders", &frmZj::cmdKhPrint_Click}};
  for (const auto& l : lists) {
    const qsizetype before = ui_.shownTexts().size();
    ui_.answer(ui::vbOK);
    (f->*l.print)();   // a window or a question would fail the test: none is expected
    EXPECT_EQ(ui_.shownTexts().mid(before), QStringList{QStringLiteral("未有列表数据 !")}) << l.what;
  }
  f->unload();
}

// A ledger wider than the paper: the date and the checker's name print whole in their columns,
// the long customer name and memo wrap in rows tall enough for their lines.
TEST_F(LedgerPdf, DatesAndNamesPrintWholeAndWrappedTextsStayAboveTheirRowsLowerRule) {
  const qint64 a = addCard(QStringLiteral("K1"), QStringLiteral("上海市浦东新区甲乙丙丁贸易有限责任公司"));
  for (int i = 0; i < 3; ++i)
    addEntry(a, 0, 1, 120, 30, QStringLiteral("PZ%1").arg(i), QStringLiteral("系统负责人"), QStringLiteral("2026-01-02"));
  conn().execute(QStringLiteral("Update tAccountDetail Set fBrief='本月货款结算及运费补贴', fUser='系统负责人', "
                                "fDoneman='系统负责人', fInvID='FP2026001', fOrderID='DD2026001'"));
  frmZj* f = open(0);
  ASSERT_NE(f, nullptr);
  f->chkVerify[0]->setChecked(true);
  f->chkSeek2->setChecked(false);
  f->cmdKhSeek_Click();
  ASSERT_EQ(f->Grid2->MaxRows(), 3);
  int dateCol = -1;
  for (int c = 1; c <= f->Grid2->MaxCols(); ++c)
    if (f->Grid2->GetText(c, 0).startsWith(QStringLiteral("日期"))) dateCol = c;
  ASSERT_GT(dateCol, 0);
  const QMultiHash<QString, QRectF> w = zk_Pnt::test::wordBoxes(pdf_.printed(ui_, [&] { f->cmdPrint_Click(); }, {QStringLiteral("-bbox")}));
  const zk_Pnt::LayoutState& L = zk_Pnt::state().layout;
  const auto points = zk_Pnt::test::sheetPoints;
  const QList<QRectF> dates = w.values(QStringLiteral("2026-01-02"));
  ASSERT_EQ(dates.size(), 3) << "each date one word";
  for (const QRectF& d : dates) {
    EXPECT_GE(d.left(), points(L.colLeft[size_t(dateCol)]));
    EXPECT_LE(d.right(), points(L.colLeft[size_t(dateCol) + 1]));
  }
  EXPECT_EQ(w.count(QStringLiteral("系统负责人")), 9);
  // Rows by their number in the first column; every word of a row ends above the next row.
  std::vector<double> rowTops;
  for (const char* n : {"1", "2", "3"}) {
    ASSERT_EQ(w.count(QString::fromLatin1(n)), 1) << n;
    rowTops.push_back(w.value(QString::fromLatin1(n)).top());
  }
  EXPECT_GT(zk_Pnt::test::expectRowsAboveTheirLowerRule(w, rowTops), 10);
  f->unload();
}

// The ledger's paper names the range and the holder chosen, under its company and title, and
// prints the totals the window shows below the list.
TEST_F(LedgerPdf, TheLedgerNamesItsRangeAndHolderAndPrintsItsTotals) {
  const qint64 a = addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));
  addCard(QStringLiteral("K2"), QStringLiteral("乙公司"));
  addEntry(a, 0, 1, 1000, 0, QStringLiteral("PZ1"), {}, QStringLiteral("2024-03-05"));
  addEntry(a, 0, 2, 300, 100, QStringLiteral("PZ2"), {}, QStringLiteral("2024-03-06"));
  addEntry(a, 0, 1, 7, 0, QStringLiteral("PZ3"), {}, QStringLiteral("2024-04-01"));
  frmZj* f = open(0);
  ASSERT_NE(f, nullptr);
  f->chkVerify[0]->setChecked(true);
  f->chkDate[0]->setChecked(true);
  f->dtpDate[0]->setDate(QDate(2024, 3, 1));
  f->chkDate[1]->setChecked(true);
  f->dtpDate[1]->setDate(QDate(2024, 3, 31));
  f->cmdKhSeek_Click();
  f->OptSelect[2]->click();
  ASSERT_EQ(f->Grid2->MaxRows(), 2);
  ASSERT_EQ(f->txtTotal[0]->text(), QStringLiteral("1000.00"));
  const QString paper = pdf_.printed(ui_, [&] { f->cmdPrint_Click(); }).simplified();
  for (const char* text : {"星光公司", "往来总帐清单", "日期:2024-03-01 至 2024-03-31 客户:甲公司",
                           "应收金额:1000.00 实收金额:0.00 应收余额:1000.00",
                           "应付金额:300.00 实付金额:100.00 应付余额:200.00"})
    EXPECT_TRUE(paper.contains(QString::fromUtf8(text))) << text << "\n" << paper.toStdString();
  EXPECT_LT(paper.indexOf(QStringLiteral("客户:甲公司")), paper.indexOf(QStringLiteral("PZ1")));
  EXPECT_GT(paper.indexOf(QStringLiteral("应收金额:1000.00")), paper.indexOf(QStringLiteral("PZ2"))) << "below the list";
  f->unload();
}

// A ledger of several pages prints the totals of the whole list once, on its last page below its
// last row, not at the foot of every page as if each page summed to them; the preview alike.
TEST_F(LedgerPdf, ALongLedgerPrintsItsTotalsOnceBelowItsLastRow) {
  const qint64 a = addCard(QStringLiteral("K1"), QStringLiteral("甲公司"));
  const int rows = 70;
  for (int i = 1; i <= rows; ++i) addEntry(a, 0, 1, 10, 0, QStringLiteral("PZ%1").arg(i, 3, 10, QLatin1Char('0')));
  frmZj* f = open(0);
  ASSERT_NE(f, nullptr);
  f->chkVerify[0]->setChecked(true);
  f->chkSeek2->setChecked(false);
  f->cmdKhSeek_Click();
  ASSERT_EQ(f->Grid2->MaxRows(), rows);
  ASSERT_EQ(f->txtTotal[0]->text(), QStringLiteral("700.00"));
  const QString total = QStringLiteral("应收金额:700.00"), payable = QStringLiteral("应付余额:0.00");
  const QString lastRow = QString::number(rows);   // its number in the first column

  // The preview first: which of its pages show the totals.
  std::vector<bool> previewed;
  ui_.onModal<zk_Pnt::FrmPntSet>([&](zk_Pnt::FrmPntSet& p) {
    zk_Pnt::FrmPntPrev v(&p);
    v.load();
    for (int page = 1; page <= zk_Pnt::state().layout.pageCount; ++page) {
      if (page > 1) v.cmdForward_Click();
      bool shown = false;
      for (const print::Op& op : v.page().ops) shown = shown || op.text.contains(total);
      previewed.push_back(shown);
    }
    v.unload();
    p.unload();
  });
  f->cmdPrint_Click();

  const QString bbox = pdf_.printed(ui_, [&] { f->cmdPrint_Click(); }, {QStringLiteral("-bbox")});
  const QStringList pages = bbox.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1);
  ASSERT_GE(pages.size(), 3) << "a list of several pages";
  ASSERT_EQ(previewed.size(), size_t(pages.size())) << "the preview has the pages the paper has";
  for (qsizetype i = 0; i < pages.size(); ++i) {
    const QMultiHash<QString, QRectF> w = zk_Pnt::test::wordBoxes(pages[i]);
    const bool last = i + 1 == pages.size();
    EXPECT_EQ(w.count(total), last ? 1 : 0) << "page " << i + 1;
    EXPECT_EQ(w.count(payable), last ? 1 : 0) << "page " << i + 1;
    EXPECT_EQ(previewed[size_t(i)], last) << "preview page " << i + 1;
    EXPECT_EQ(w.count(QStringLiteral("客户:全部客户")), 1) << "the head on every page, page " << i + 1;
    if (!last) continue;
    ASSERT_EQ(w.count(lastRow), 1);
    EXPECT_GT(w.value(total).top(), w.value(lastRow).bottom()) << "below the last row";
    EXPECT_GT(w.value(payable).top(), w.value(total).bottom()) << "the payables' line under the receivables'";
  }
  f->unload();
}

}  // namespace
}  // namespace zk_Zj_Ocx::test
