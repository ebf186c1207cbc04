/*
 * Edits, searches, totals and sorts a grid passed in by the caller, and copies its visible cells
 * into a chart. Data rows count from 1 and row 0 is the header, which is why the lookups can
 * answer 0 for no match. Totals, the blank-line test and chart values share one lenient number
 * conversion. sortGrid remembers its last sort in properties of the grid, not here.
 */
#include "zk_Vud_Ocx/mdlVudGrid.h"

#include "grid/Grid.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Pnt/mdlChart.h"

#include <QVariant>
#include <cstdio>
#include <exception>

namespace zk_Vud_Ocx {

namespace {

const QString kUp = QStringLiteral("↑");
const QString kDown = QStringLiteral("↓");

// Val of a cell's text; a number beyond a double counts 0 rather than ending the caller.
double cellNumber(const grid::Grid& grid, int col, int row) {
  try {
    return vb::Val(grid.Value(col, row).toString());
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

void editGridRow(grid::Grid& grid, uint8_t mode) {
  int row = grid.SelectedBlock().r1;
  if (row <= 0) {
    // An empty grid has no row to select, so inserting goes on with row 0, which then takes the
    // append branch.
    if (mode != 1 || grid.MaxRows() > 0) return;
    row = 0;
  }
  if (mode == 1) {
    if (grid.MaxRows() == row) {
      grid.setMaxRows(grid.MaxRows() + 1);
    } else {
      grid.setMaxRows(grid.MaxRows() + 1);
      grid.InsertRows(row + 1, 1);
    }
  } else {
    grid.DeleteRows(row, 1);
    grid.setMaxRows(grid.MaxRows() - 1);
  }
  grid.setFocus();
}

double getColSum(grid::Grid& grid, int16_t col) {
  double sum = 0;
  for (int r = 1; r <= grid.MaxRows(); ++r) sum += cellNumber(grid, col, r);
  return sum;
}

int16_t getGridRowOfCode(const grid::Grid& grid, int16_t skipRow, const QString& code) {
  for (int r = 1; r <= grid.MaxRows(); ++r)
    if (r != skipRow && grid.GetText(1, r) == code) return int16_t(r);
  return 0;
}

void delBlankRows(grid::Grid& grid, int16_t qtyCol) {
  int left = grid.MaxRows();
  for (int j = 1; j <= left;) {
    if (grid.GetText(1, j).isEmpty() || cellNumber(grid, qtyCol, j) == 0) {
      // j stays put because the next line has moved up into it: for A, blank, blank, B both
      // deletes happen at 2, and B is then tested there.
      grid.DeleteRows(j, 1);
      --left;
    } else {
      ++j;
    }
  }
  grid.setMaxRows(left);
}

int16_t getGridRowByID(grid::Grid& grid, int32_t key) {
  const int last = grid.MaxCols();
  for (int r = 1; r <= grid.MaxRows(); ++r) {
    double v = 0;
    // v is compared only after a successful parse, otherwise an unreadable cell would pass for key
    // 0.
    if (vb::parseNumber(grid.GetText(last, r).trimmed(), v) && v == double(key)) {
      grid.SetActiveCell(1, r);
      return int16_t(r);
    }
  }
  return 0;
}

void sortGrid(grid::Grid& grid, int col, int row) {
  if (row != 0 || col < 1 || col > grid.MaxCols()) return;
  const int key = grid.property("SortKey").toInt();
  const int order = grid.property("SortKeyOrder").toInt();
  // On a fresh grid both properties read 0: the first click on column 3 sorts descending (2), a
  // second one ascending (1), and a click on column 5 then stays ascending.
  const bool ascending = key == col ? order != 1 : order == 1;
  const int marked = int(vb::Val(grid.property("Tag").toString()));
  if (marked >= 1 && marked <= grid.MaxCols()) {
    // The old arrow goes before the new one is added, since both may be on the same column; a
    // header without an arrow loses no character.
    const QString head = grid.GetText(marked, 0);
    if (head.endsWith(kUp) || head.endsWith(kDown)) grid.SetText(marked, 0, head.chopped(1));
  }
  grid.SetText(col, 0, grid.GetText(col, 0) + (ascending ? kUp : kDown));
  grid.Sort(1, 1, grid.MaxCols(), grid.MaxRows(), {{col, ascending}});
  grid.setProperty("SortKey", col);
  grid.setProperty("SortKeyOrder", ascending ? 1 : 2);
  grid.setProperty("Tag", QString::number(col));
}

void fillChart(const grid::Grid& grid, zk_Pnt::ChartSetup& chart, int16_t labelCol, int16_t firstDataCol,
               int16_t mostRows, bool legend, bool byRow) {
  const int c = grid.MaxCols();
  int r = grid.MaxRows();
  if (firstDataCol > c) return;
  // Hidden rows still count towards mostRows: with a limit of 10 and 3 of those rows hidden, 7 are
  // charted. A negative limit gives none.
  if (r > mostRows) r = std::max<int>(mostRows, 0);
  ui::WaitCursor wait;
  try {
    chart.legend = legend;
    std::vector<int> rows, cols;
    for (int i = 1; i <= r; ++i)
      if (grid.RowHeight(i) > 0 && !grid.RowHidden(i)) rows.push_back(i);
    for (int j = std::max<int>(firstDataCol, 1); j <= c; ++j)
      if (grid.ColWidth(j) > 0 && !grid.ColHidden(j)) cols.push_back(j);
    // Filled aside and moved in at the end, so an exception midway leaves the chart's earlier data
    // whole, though legend is already set.
    zk_Pnt::ChartData d;
    if (!byRow) {
      for (int i : rows) d.rowLabels << grid.GetText(labelCol, i);
      for (int j : cols) d.colLabels << grid.GetText(j, 0);
      for (int i : rows) {
        std::vector<double> line;
        for (int j : cols) line.push_back(cellNumber(grid, j, i));
        d.values.push_back(std::move(line));
      }
    } else {
      for (int j : cols) d.rowLabels << grid.GetText(j, 0);
      for (int i : rows) d.colLabels << grid.GetText(labelCol, i);
      for (int j : cols) {
        std::vector<double> line;
        for (int i : rows) line.push_back(cellNumber(grid, j, i));
        d.values.push_back(std::move(line));
      }
    }
    chart.data = std::move(d);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: fillChart: %s\n", e.what());
  }
}

}  // namespace zk_Vud_Ocx
