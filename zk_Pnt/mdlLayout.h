#pragma once
// The grid print layout: printable area, rows a page, row leading, column widths fitted to
// the page, column edges, the last data row and the page count, into the module state.
#include <cstdint>

namespace zk_Pnt {

// Reads Pgrid, the task settings and the page lines; measures on drawTarget, where every
// column's heading and cells are measured in the printing fonts: a table narrower than the page
// grows by width, a wider one first gives up the room its columns do not print in, and only
// contents wider than the page make the widest columns wrap. A page takes fRows rows at most, and
// no more than leave room for every page line, the page sums and the grand total within its
// margins. colWidths must hold MaxCols + 2 entries (the engine creates them afresh for every job).
void computeGridLayout(int32_t& totalWidth, int16_t& rowsPage, int32_t& lastRow, int32_t& printWidth,
                       int32_t& printHeight, int16_t colCount, int16_t lineHeight, int16_t halfWidth);
// Height in twips of the task's page lines of a band (-2 none, -1 head and foot, 0 head,
// 1 foot): every line's tallest text except the last line read.
double pageRowsHeight(int band);
// The grid's last data row, by intVar2: 0 MaxRows, below 0 any column, n column n.
int32_t lastDataRow();
// False when the grid has no row to print: none of its rows below the heading rows, up to the last
// data row, holds text in a column that prints.
bool hasPrintableRows();

}  // namespace zk_Pnt
