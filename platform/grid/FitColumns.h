#pragma once
// Columns as wide as the texts they show, measured in the grid's fonts.
namespace grid {

class Grid;

// Widens each shown column from firstColumn on whose heading or cells (the first 500 rows)
// are wider than it, so a list shows its texts whole; never narrows a column.
void fitColumnsToContent(Grid& grid, int firstColumn = 1);

}  // namespace grid
