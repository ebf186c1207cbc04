// Line editing, totals, lookups, header sorting and charts on the grid, without a window.
#include "grid/Grid.h"
#include "testing/UiDriver.h"
#include "zk_Pnt/mdlChart.h"
#include "zk_Vud_Ocx/mdlVudGrid.h"

#include <gtest/gtest.h>

namespace zk_Vud_Ocx::test {
namespace {

// The grid is a plain member, so each test starts with a fresh one and drives the helpers by
// calls. Data rows and columns count from 1; row 0 holds the headers.
class GridHelpers : public ::testing::Test {
 protected:
  void SetUp() override { testing::ensureApplication(); }
  // Rows of "code|qty" in columns 1 and 2.
  void fill(const QStringList& rows) {
    grid.setMaxCols(3);
    grid.setMaxRows(int(rows.size()));
    for (int r = 1; r <= int(rows.size()); ++r) {
      const QStringList cells = rows[r - 1].split(u'|');
      for (int c = 1; c <= int(cells.size()); ++c) grid.SetText(c, r, cells[c - 1]);
    }
  }
  QStringList column(int col) {
    QStringList l;
    for (int r = 1; r <= grid.MaxRows(); ++r) l << grid.GetText(col, r);
    return l;
  }
  grid::Grid grid;
};

TEST_F(GridHelpers, EditGridRowInsertsBelowTheSelectionOrDeletesIt) {
  grid.setMaxRows(0);
  editGridRow(grid, 2);
  EXPECT_EQ(grid.MaxRows(), 0);
  editGridRow(grid, 1);
  EXPECT_EQ(grid.MaxRows(), 1) << "the first line of an empty grid";
  fill({"A", "B", "C"});
  // Guards the next two calls: they show the no-selection case only if the refill left no row
  // selected.
  ASSERT_LE(grid.SelectedBlock().r1, 0);
  editGridRow(grid, 1);
  editGridRow(grid, 2);
  EXPECT_EQ(column(1), (QStringList{"A", "B", "C"})) << "nothing selected: nothing changes";
  grid.SetActiveCell(1, 2);
  editGridRow(grid, 1);
  EXPECT_EQ(column(1), (QStringList{"A", "B", "", "C"}));
  grid.SetActiveCell(1, 4);
  editGridRow(grid, 1);
  EXPECT_EQ(column(1), (QStringList{"A", "B", "", "C", ""})) << "below the last line appends";
  grid.SetActiveCell(1, 1);
  editGridRow(grid, 2);
  EXPECT_EQ(column(1), (QStringList{"B", "", "C", ""}));
}

TEST_F(GridHelpers, TotalsAndLookups) {
  fill({"A|1.5|", "B|abc|7", "A|-2e1|x", "C| 3元|12"});
  // A cell counts as far as it reads as a number: "abc" gives 0, "-2e1" gives -20 and " 3元" gives
  // 3, so the sum is -15.5.
  EXPECT_DOUBLE_EQ(getColSum(grid, 2), 1.5 + 0 - 20 + 3);
  EXPECT_EQ(getGridRowOfCode(grid, 0, "A"), 1);
  EXPECT_EQ(getGridRowOfCode(grid, 1, "A"), 3) << "the line itself is no duplicate";
  EXPECT_EQ(getGridRowOfCode(grid, 0, "a"), 0);
  // The key stands in column 3, here the last one. A hit also makes its row the active one.
  EXPECT_EQ(getGridRowByID(grid, 12), 4);
  EXPECT_EQ(grid.ActiveRow(), 4);
  // The key cells "" and "x" would both convert to 0, so a lookup of 0 must not take them for a
  // hit.
  EXPECT_EQ(getGridRowByID(grid, 0), 0) << "empty and non-numeric keys never match";
  EXPECT_EQ(getGridRowByID(grid, 99), 0);
}

TEST_F(GridHelpers, DelBlankRowsDropsEveryEmptyOrZeroLine) {
  // One blank or zero cell of the two drops a row. Rows 2 to 4 go in succession, so a deletion
  // that moves rows up must not skip the next one.
  fill({"A|1", "|1", "|", "B|0", "C|2", "D|", ""});
  delBlankRows(grid, 2);
  EXPECT_EQ(grid.MaxRows(), 2);
  EXPECT_EQ(column(1), (QStringList{"A", "C"}));
}

TEST_F(GridHelpers, SortGridFlipsAndMarksOneHeader) {
  fill({"b|2", "c|1", "a|3"});
  grid.SetText(1, 0, "编码");
  grid.SetText(2, 0, "数量");
  sortGrid(grid, 2, 1);
  EXPECT_EQ(column(1), (QStringList{"b", "c", "a"})) << "a data row is no header";
  // The clicks build on each other: direction and arrow carry over from one entry to the next, so
  // their order matters. Quantities 2, 1, 3 belong to b, c, a, hence a, b, c when descending.
  const struct {
    int col;
    QStringList order;
    QString head1, head2;
  } clicks[] = {
      {2, {"a", "b", "c"}, "编码", "数量↓"},  // a fresh grid sorts descending
      {2, {"c", "b", "a"}, "编码", "数量↑"},
      {1, {"a", "b", "c"}, "编码↑", "数量"},  // another column keeps the direction
      {1, {"c", "b", "a"}, "编码↓", "数量"},
      {2, {"a", "b", "c"}, "编码", "数量↓"},
  };
  for (const auto& k : clicks) {
    sortGrid(grid, k.col, 0);
    EXPECT_EQ(column(1), k.order) << k.col;
    EXPECT_EQ(grid.GetText(1, 0), k.head1);
    EXPECT_EQ(grid.GetText(2, 0), k.head2);
  }
}

TEST_F(GridHelpers, FillChartTakesVisibleCellsUpToMostRows) {
  grid.setMaxCols(4);
  grid.setMaxRows(100);
  for (int c = 2; c <= 4; ++c) grid.SetText(c, 0, QString("S%1").arg(c));
  for (int r = 1; r <= 100; ++r) {
    grid.SetText(1, r, QString("R%1").arg(r));
    for (int c = 2; c <= 4; ++c) grid.SetText(c, r, QString::number(r * 10 + c));
  }
  zk_Pnt::ChartSetup chart;
  fillChart(grid, chart, 1, 2, 30, true, false);
  EXPECT_EQ(chart.data.rows(), 30);
  EXPECT_EQ(chart.data.cols(), 3);
  grid.setColHidden(3, true);
  // Hidden row 2 still uses up one of the 30: 29 rows remain and the last is R30, not R31.
  grid.setRowHidden(2, true);
  fillChart(grid, chart, 1, 2, 30, false, false);
  EXPECT_FALSE(chart.legend);
  ASSERT_EQ(chart.data.rows(), 29);
  ASSERT_EQ(chart.data.cols(), 2);
  EXPECT_EQ(chart.data.colLabels, (QStringList{"S2", "S4"})) << "no gap for the hidden column";
  EXPECT_EQ(chart.data.rowLabels.first(), "R1");
  EXPECT_EQ(chart.data.rowLabels[1], "R3");
  EXPECT_EQ(chart.data.rowLabels.last(), "R30");
  // Row R3 and column S4 are the second visible ones: 3 * 10 + 4.
  EXPECT_EQ(chart.data.values[1][1], 34);

  // The last flag swaps rows and columns; [1][1] lies on the diagonal and keeps its value.
  fillChart(grid, chart, 1, 2, 30, true, true);
  EXPECT_TRUE(chart.legend);
  ASSERT_EQ(chart.data.rows(), 2);
  ASSERT_EQ(chart.data.cols(), 29);
  EXPECT_EQ(chart.data.rowLabels, (QStringList{"S2", "S4"}));
  EXPECT_EQ(chart.data.values[1][1], 34);

  const zk_Pnt::ChartData before = chart.data;
  fillChart(grid, chart, 1, 5, 30, false, false);
  EXPECT_EQ(chart.data.rowLabels, before.rowLabels) << "a first data column beyond the grid changes nothing";
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
