#pragma once
// A tree view laid out as printed pages: one row a node, depth first, 47 rows a page under a
// title, joined to their parents by dark grey lines; the same drawing serves the preview and
// the printer. Positions are twips from the printable area's top-left corner.
#include <QImage>
#include <QString>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace print {
class Canvas;
}

namespace zkPrint_Tvw {

inline constexpr int kRowsPerPage = 47;
inline constexpr double kTwipsPerMm = 56.7;
inline constexpr int kPageLeft = 1010, kPageTop = 30, kPageBottom = 15600, kRuleLength = 9900, kRowPitch = 300;

struct TreeRow {
  double left = 0;        // left edge of the icon
  QImage icon;            // null when the node has none
  QString text;
  int parent = 0;         // row of the parent node; 0 for a root
  bool lastSibling = true;
  bool hasChildren = false;
};

struct TreeRows {
  std::vector<TreeRow> rows;   // rows[0] is unused: rows count from 1
  int count() const { return int(rows.size()) - 1; }
  int pageCount() const { return (count() + kRowsPerPage - 1) / kRowsPerPage; }
};

// Every node of the tree in display order, collapsed branches included.
TreeRows buildTreeRows(const QTreeWidget& tree);

// Draws page p (from 1) of the rows on the canvas: title in fontName bold 12 points, rows in
// 9 points, lines, continuation lines and the page label "Page: p / n". Ends nothing.
void drawTreePage(print::Canvas& canvas, const TreeRows& rows, int p, const QString& title,
                  const QString& fontName);

// "code\tname" prints "code  name": the first two tabs become two blanks each.
QString printedText(const QString& text);

}  // namespace zkPrint_Tvw
