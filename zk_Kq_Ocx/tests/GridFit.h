#pragma once
// Whether a window's lists show their texts whole: every heading and cell of a shown
// column fits the column's width.
#include "grid/Grid.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace zk_Kq_Ocx::test {

// "grid:column:text" for each text wider than its shown column; empty when all fit.
inline QStringList cutTexts(const QWidget& window) {
  QStringList cut;
  for (const grid::Grid* g : window.findChildren<grid::Grid*>()) {
    if (!g->isVisibleTo(&window)) continue;
    for (int c = 1; c <= g->MaxCols(); ++c) {
      if (g->ColHidden(c) || g->ColWidth(c) <= 0) continue;
      const int width = g->colWidthToPixels(g->ColWidth(c));
      for (int r = 0; r <= g->MaxRows(); ++r) {
        const QFontMetrics metrics(g->cellFont(c, r));
        int widest = 0;
        for (const QString& line : g->GetText(c, r).split(QRegularExpression(QStringLiteral("[\\r\\n]+"))))
          if (!line.isEmpty()) widest = std::max(widest, metrics.horizontalAdvance(line) + 8);
        if (widest > width) {
          cut << QStringLiteral("%1:%2:%3").arg(g->objectName()).arg(c).arg(g->GetText(c, r));
          break;
        }
      }
    }
  }
  return cut;
}

}  // namespace zk_Kq_Ocx::test
