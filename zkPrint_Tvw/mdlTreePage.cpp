#include "zkPrint_Tvw/mdlTreePage.h"

#include "print/Canvas.h"
#include "print/Color.h"
#include "ui/KeyedTree.h"
#include "ui/Twips.h"

#include <QTreeWidget>
#include <functional>

namespace zkPrint_Tvw {

namespace {

constexpr uint32_t kButtonText = 0x80000012;
const uint32_t kDarkGrey = print::vbRGB(64, 64, 64);

QString nodeText(const QTreeWidgetItem* item) {
  // A keyed tree keeps the text exactly as given (tabs included); others show it as is.
  const QString keyed = ui::KeyedTree::textOf(item);
  return keyed.isEmpty() ? item->text(0) : keyed;
}

}  // namespace

QString printedText(const QString& text) {
  QString out = text;
  for (int n = 0; n < 2; ++n) {
    const int at = out.indexOf(QLatin1Char('\t'));
    if (at < 0) break;
    out.replace(at, 1, QStringLiteral("  "));
  }
  return out;
}

TreeRows buildTreeRows(const QTreeWidget& tree) {
  TreeRows t;
  t.rows.emplace_back();
  const double indent = ui::pxToTwips(tree.indentation());
  std::function<void(QTreeWidgetItem*, int, int, bool)> walk = [&](QTreeWidgetItem* item, int depth, int parent,
                                                                   bool last) {
    TreeRow r;
    r.left = kPageLeft + 100 + depth * indent;
    const QIcon icon = item->icon(0);
    if (!icon.isNull()) r.icon = icon.pixmap(16, 16).toImage();
    r.text = nodeText(item);
    r.parent = parent;
    r.lastSibling = last;
    r.hasChildren = item->childCount() > 0;
    t.rows.push_back(r);
    const int self = t.count();
    for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1, self, i == item->childCount() - 1);
  };
  for (int i = 0; i < tree.topLevelItemCount(); ++i)
    walk(tree.topLevelItem(i), 0, 0, i == tree.topLevelItemCount() - 1);
  return t;
}

void drawTreePage(print::Canvas& canvas, const TreeRows& t, int p, const QString& title, const QString& fontName) {
  const int n = t.count();
  const int pages = t.pageCount();
  canvas.setForeColor(kButtonText);
  canvas.setFontName(fontName);
  canvas.setFontBold(true);
  canvas.setFontSize(12);
  canvas.setCurrentX(kPageLeft + 4500);
  canvas.setCurrentY(kPageTop + 700);
  canvas.Print(title);
  canvas.Line(kPageLeft, kPageTop + 1000, kPageLeft + kRuleLength, kPageTop + 1000);
  canvas.Line(kPageLeft, kPageTop + 1020, kPageLeft + kRuleLength, kPageTop + 1020);

  canvas.setFontSize(9);
  canvas.setFontBold(false);
  canvas.setForeColor(print::vbBlack);
  const int first = (p - 1) * kRowsPerPage;
  int count = n < kRowsPerPage ? n : kRowsPerPage;
  if (p > 1 && p == pages) count = n - first;
  const double firstTop = kPageTop + 830;
  // Rows of this page have their tops here; a parent on an earlier page starts its line at 1085.
  auto topOf = [&](int r) { return firstTop + double(r - first) * kRowPitch; };
  for (int r = first + 1; r <= first + count; ++r) {
    const TreeRow& row = t.rows[r];
    canvas.setForeColor(kButtonText);
    const double top = topOf(r);
    if (!row.icon.isNull()) canvas.PaintPicture(row.icon, row.left, top, 240, 255);
    canvas.setCurrentX(row.left + 240 + 50);
    canvas.setCurrentY(top + 60);
    canvas.Print(printedText(row.text));
    if (row.parent > 0) {
      canvas.setForeColor(kDarkGrey);
      const int q = row.parent;
      const double x = t.rows[q].left + 120;
      canvas.Line(x, q > first ? topOf(q) + 225 : firstTop + 225, x, top + 150);
      canvas.Line(x, top + 150, row.left, top + 150);
    }
  }
  if (p < pages) {
    // The branches that go on over the page break.
    canvas.setForeColor(kDarkGrey);
    const int last = first + count;
    const double foot = topOf(last) + 450;
    if (t.rows[last].hasChildren) canvas.Line(t.rows[last].left + 120, topOf(last) + 225, t.rows[last].left + 120, foot);
    int m = last;
    while (m > 0) {
      const bool lastSibling = t.rows[m].lastSibling;
      m = t.rows[m].parent;
      if (!lastSibling && m > 0) {
        const double x = t.rows[m].left + 120;
        canvas.Line(x, m > first ? topOf(m) + 225 : firstTop + 225, x, foot);
      }
    }
  }
  canvas.Line(kPageLeft, kPageBottom, kPageLeft + kRuleLength, kPageBottom);
  canvas.Line(kPageLeft, kPageBottom + 20, kPageLeft + kRuleLength, kPageBottom + 20);
  canvas.setFontSize(9);
  canvas.setFontBold(false);
  const QString label = QStringLiteral("Page: %1 / %2").arg(p).arg(pages);
  canvas.setCurrentX(kPageLeft + 4950 - canvas.TextWidth(label) / 2);
  canvas.setCurrentY(kPageBottom + 240);
  canvas.Print(label);
}

}  // namespace zkPrint_Tvw
