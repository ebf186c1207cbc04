// The grid print layout on the fake-metrics canvas: printable area, leading, column fit,
// page count and the last data row.
#include "zk_Pnt/mdlLayout.h"

#include "PntTest.h"

#include <gtest/gtest.h>

namespace zk_Pnt::test {
namespace {

class Layout : public PntTest {
 protected:
  Layout() {
    state().drawTarget = &fake.canvas;
    state().myName = QStringLiteral("布局");
  }

  struct Result {
    int32_t total = 0, last = 0, width = 0, height = 0;
    int16_t rows = 0;
  };
  Result run(grid::Grid& g, int16_t lineHeight = 240, int16_t half = 100) {
    state().Pgrid = &g;
    state().layout.colWidths.assign(size_t(g.MaxCols()) + 2, 0);
    Result r;
    computeGridLayout(r.total, r.rows, r.last, r.width, r.height, int16_t(g.MaxCols()), lineHeight, half);
    return r;
  }
  void addLine(int band, int row, int size) {
    conn().execute(QStringLiteral("INSERT INTO tPntSetDetail (fPrintTask, fTabType, fRow, fAlignment, fContent, "
                                  "fFontName, fFontSize) VALUES (?, ?, ?, 1, 'x', '宋体', ?)"),
                   {state().myName, band, row, size});
  }

  FakeCanvas fake;
};

TEST_F(Layout, PrintableAreaOfA200By280TaskWithTenMillimetreMargins) {
  auto g = makeGrid(95, 3);
  const Result r = run(*g);
  EXPECT_EQ(r.width, 10158);
  EXPECT_EQ(r.height, 14742);
  EXPECT_EQ(r.rows, 30);
  EXPECT_NEAR(state().layout.rowLeading, 14742.0 / 33 - 240, 1e-9);
  state().cNumber = QStringLiteral("壹元零角零分");
  run(*g);
  EXPECT_NEAR(state().layout.rowLeading, 14742.0 / 34 - 240, 1e-9);
}

TEST_F(Layout, PagesFollowTheRowsAPage) {
  const std::pair<int, int> cases[] = {{95, 4}, {90, 3}, {0, 0}, {1, 1}};
  for (const auto& [rows, pages] : cases) {
    auto g = makeGrid(rows, 2);
    const Result r = run(*g);
    EXPECT_EQ(r.last, rows);
    EXPECT_EQ(state().layout.pageCount, pages) << rows;
  }
}

TEST_F(Layout, ZeroRowsAPageBecomesSixAndStays) {
  state().task.fRows = 0;
  auto g = makeGrid(10, 2);
  EXPECT_EQ(run(*g).rows, 6);
  EXPECT_EQ(state().task.fRows, 6);
}

TEST_F(Layout, ColumnsAreFittedToThePrintableWidth) {
  auto g = makeGrid(5, 3);
  g->setColWidth(2, 20);
  g->setColWidth(3, 0);
  const Result r = run(*g);
  const LayoutState& L = state().layout;
  // Widths 10, 10, 20, 0 grow in proportion; the zero column stays 0 and takes no room.
  EXPECT_EQ(L.colWidths[3], 0);
  EXPECT_NEAR(L.colWidths[2], 2 * L.colWidths[1], 1);
  EXPECT_EQ(L.colLeft[0], 591);   // 10 mm + 24 twips
  EXPECT_EQ(L.colLeft[4], L.colLeft[3]);
  // The table ends 48 twips short of the printable width for the zero-width column.
  EXPECT_NEAR(L.colLeft[4] - L.colLeft[0], r.width - 48, 100);

  auto wide = makeGrid(5, 3);
  for (int c = 0; c <= 3; ++c) wide->setColWidth(c, 60);
  const Result w = run(*wide);
  EXPECT_NEAR(state().layout.colLeft[4] - state().layout.colLeft[0], w.width, 100);
}

TEST_F(Layout, NoFixedColumnStartsTheTableAtColumnOne) {
  state().task.fNoFixedCol = 1;
  auto g = makeGrid(5, 2);
  run(*g);
  EXPECT_EQ(state().layout.colWidths[0], 0);
  EXPECT_EQ(state().layout.colLeft[1], state().layout.colLeft[0]);
}

TEST_F(Layout, LastDataRowStopsAtTheFirstTwoEmptyRows) {
  struct Case {
    int intVar2;
    int rows;
    std::vector<int> empty;
    int expected;
  } cases[] = {
      {-1, 4, {2, 3}, 1},
      {-1, 6, {2, 4, 5}, 6},
      {0, 6, {2, 3}, 6},
      {-1, 5, {}, 5},
  };
  for (const Case& c : cases) {
    auto g = makeGrid(c.rows, 3);
    for (int r : c.empty)
      for (int col = 1; col <= 3; ++col) g->SetText(col, r, QString());
    state().Pgrid = g.get();
    state().intVar2 = int16_t(c.intVar2);
    EXPECT_EQ(lastDataRow(), c.expected);
  }
  auto g = makeGrid(6, 3);
  for (int r = 3; r <= 6; ++r) g->SetText(3, r, QString());
  state().Pgrid = g.get();
  state().intVar2 = 3;   // only column 3 counts
  EXPECT_EQ(lastDataRow(), 2);
}

TEST_F(Layout, PageRowsMeasureEveryLineButTheLast) {
  EXPECT_EQ(pageRowsHeight(-2), 0);
  addLine(0, 1, 12);
  EXPECT_EQ(pageRowsHeight(-1), 0);
  addLine(0, 2, 9);
  EXPECT_EQ(pageRowsHeight(0), 240);
  addLine(1, 1, 6);
  EXPECT_EQ(pageRowsHeight(-1), 240 + 180);
  EXPECT_EQ(pageRowsHeight(1), 0);
}

TEST_F(Layout, PageRowsOfATaskNamedWithAnApostropheAreItsOwn) {
  state().myName = QStringLiteral("O'Brien");
  addLine(0, 1, 12);
  addLine(0, 2, 12);
  state().myName = QStringLiteral("O");
  addLine(0, 1, 24);
  addLine(0, 2, 24);
  state().myName = QStringLiteral("O'Brien");
  EXPECT_EQ(pageRowsHeight(0), 240);
}

}  // namespace
}  // namespace zk_Pnt::test
