#include "grid/FitColumns.h"

#include "grid/Grid.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace grid {

void fitColumnsToContent(Grid& grid, int firstColumn) {
  // A cell's text keeps a little room on either side.
  constexpr int kMargin = 8;
  // The heading and the first rows decide: a list's values share their form (codes, dates,
  // times), and measuring every row of a long list would cost more than opening it.
  constexpr int kRowsMeasured = 500;
  const int lastRow = std::min(grid.MaxRows(), kRowsMeasured);
  for (int c = std::max(firstColumn, 1); c <= grid.MaxCols(); ++c) {
    if (grid.ColHidden(c) || grid.ColWidth(c) <= 0) continue;
    int widest = 0;
    std::optional<QFont> font;
    std::optional<QFontMetrics> metrics;
    for (int r = 0; r <= lastRow; ++r) {
      const QString text = grid.GetText(c, r);
      if (text.isEmpty()) continue;
      const QFont cell = grid.cellFont(c, r);
      if (!font || *font != cell) {
        font = cell;
        metrics.emplace(cell);
      }
      // A heading of several lines is as wide as its widest line.
      if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\\r\\n]+"))))
          widest = std::max(widest, metrics->horizontalAdvance(line) + kMargin);
      } else {
        widest = std::max(widest, metrics->horizontalAdvance(text) + kMargin);
      }
    }
    if (widest > grid.colWidthToPixels(grid.ColWidth(c))) grid.setColWidth(c, grid.pixelsToColWidth(widest));
  }
}

}  // namespace grid
