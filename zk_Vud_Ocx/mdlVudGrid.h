#pragma once
// Helpers of the bill, kit, plan and list grids: lines inserted and deleted, column totals,
// duplicate and key lookups, blank lines dropped, header-click sorting, and a grid copied
// into a chart. They take the grid they work on, so no window is needed to use them.
#include <QString>
#include <cstdint>

namespace grid {
class Grid;
}
namespace zk_Pnt {
struct ChartSetup;
}

namespace zk_Vud_Ocx {

// Mode 1 puts an empty line below the selected one (appends on the last line or on an
// empty grid); mode 2 deletes the selected line. Nothing when no line is selected.
void editGridRow(grid::Grid& grid, uint8_t mode);

// Sum of column over every row; a text that starts with no number counts 0.
double getColSum(grid::Grid& grid, int16_t col);

// The first row other than skipRow whose column 1 equals code exactly; 0 when none.
int16_t getGridRowOfCode(const grid::Grid& grid, int16_t skipRow, const QString& code);

// Drops the lines with an empty column 1 or a quantity of 0; MaxRows becomes the lines kept.
void delBlankRows(grid::Grid& grid, int16_t qtyCol);

// The row whose last column reads as key, made the active row (column 1); 0 when none.
int16_t getGridRowByID(grid::Grid& grid, int32_t key);

// The header-click handler of the list grids: a click on row 0 sorts rows 1 to MaxRows by
// the column. The column already sorted by turns its direction; another column keeps the
// direction when it was ascending, else (a fresh grid too) sorts descending. The header
// carries one "↑" or "↓". The sort state lives in the grid's properties "Tag", "SortKey"
// and "SortKeyOrder" (1 ascending, 2 descending).
void sortGrid(grid::Grid& grid, int col, int row);

// Copies the visible cells of rows 1 to mostRows into chart.data: series by column (each
// visible data column a series, each visible row a category labelled from labelCol) or,
// with byRow, exchanged. Hidden or zero-size rows and columns leave no gap. Nothing when
// firstDataCol lies beyond the last column; a failure leaves the chart as far as it got.
void fillChart(const grid::Grid& grid, zk_Pnt::ChartSetup& chart, int16_t labelCol, int16_t firstDataCol,
               int16_t mostRows, bool legend, bool byRow);

}  // namespace zk_Vud_Ocx
