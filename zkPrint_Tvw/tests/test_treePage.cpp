#include "zkPrint_Tvw/mdlTreePage.h"

#include "print/Canvas.h"
#include "print/RecorderBackend.h"
#include "testing/UiDriver.h"
#include "ui/ImageList.h"
#include "ui/KeyedTree.h"

#include <gtest/gtest.h>

namespace zkPrint_Tvw {
namespace {

using print::Op;

// A tree of roots "R<i>", each with the given number of children "R<i>-<j>".
void fill(ui::KeyedTree& tree, const std::vector<int>& children) {
  tree.setImageList(ui::ImageList::standard());
  for (size_t i = 0; i < children.size(); ++i) {
    const QString root = QStringLiteral("R%1").arg(i);
    (void)tree.add({}, root, root, QStringLiteral("clsdfold"));
    for (int j = 0; j < children[i]; ++j)
      (void)tree.add(root, root + QStringLiteral("-%1").arg(j), QStringLiteral("%1\t名称").arg(j), QStringLiteral("ws"));
  }
}

struct Drawn {
  std::vector<Op> texts, lines;
};

Drawn drawPage(const TreeRows& rows, int p) {
  print::FakeMetricsBackend backend;
  print::Canvas canvas(backend);
  drawTreePage(canvas, rows, p, QStringLiteral("部门与职员"), QStringLiteral("宋体"));
  Drawn d;
  for (const Op& op : backend.openPages().at(0).ops) {
    if (op.kind == Op::Kind::Text) d.texts.push_back(op);
    if (op.kind == Op::Kind::Line) d.lines.push_back(op);
  }
  return d;
}

bool hasLine(const Drawn& d, QPointF a, QPointF b) {
  for (const Op& op : d.lines)
    if (op.p1 == a && op.p2 == b) return true;
  return false;
}

class TreePage : public ::testing::Test {
 protected:
  void SetUp() override { ::testing::ensureApplication(); }
};

TEST_F(TreePage, FortySevenRowsAPage) {
  struct Case { int nodes, pages, lastPageRows; };
  for (const Case c : {Case{47, 1, 47}, Case{48, 2, 1}, Case{94, 2, 47}, Case{5, 1, 5}}) {
    ui::KeyedTree tree;
    fill(tree, {c.nodes - 1});
    tree.collapseAll();   // collapsed branches print in full
    const TreeRows rows = buildTreeRows(tree);
    ASSERT_EQ(rows.count(), c.nodes);
    EXPECT_EQ(rows.pageCount(), c.pages) << c.nodes;
    const Drawn last = drawPage(rows, c.pages);
    // Title, the rows, the page label.
    EXPECT_EQ(int(last.texts.size()), c.lastPageRows + 2) << c.nodes;
    EXPECT_EQ(last.texts.back().text, QStringLiteral("Page: %1 / %2").arg(c.pages).arg(c.pages));
  }
}

TEST_F(TreePage, TitleRowsAndLinesSitAtTheirPlaces) {
  ui::KeyedTree tree;
  fill(tree, {2});
  const TreeRows rows = buildTreeRows(tree);
  const Drawn d = drawPage(rows, 1);
  EXPECT_EQ(d.texts[0].text, "部门与职员");
  EXPECT_EQ(d.texts[0].p1, QPointF(5510, 730));
  EXPECT_TRUE(d.texts[0].font.bold);
  EXPECT_EQ(d.texts[1].p1.y(), 1160 + 60);   // the first row's icon top is 1160
  EXPECT_EQ(d.texts[2].text, "0  名称");     // a tab prints as two blanks
  EXPECT_TRUE(hasLine(d, {1010, 1030}, {10910, 1030}));
  EXPECT_TRUE(hasLine(d, {1010, 15620}, {10910, 15620}));
  // The child at row 2 hangs from the middle of its parent's icon.
  const double x = rows.rows[1].left + 120;
  EXPECT_TRUE(hasLine(d, {x, 1160 + 225}, {x, 1460 + 150}));
  EXPECT_TRUE(hasLine(d, {x, 1460 + 150}, {rows.rows[2].left, 1460 + 150}));
  EXPECT_EQ(d.lines[2].color, QColor(64, 64, 64));
  EXPECT_EQ(printedText("a\tb\tc\td"), "a  b  c\td");
}

TEST_F(TreePage, BranchesGoOnOverThePageBreak) {
  // Root 0 with 46 children fills page 1 up to child 45; child 46 and root 1 follow.
  ui::KeyedTree tree;
  fill(tree, {47, 1});
  const TreeRows rows = buildTreeRows(tree);
  ASSERT_EQ(rows.pageCount(), 2);
  const Drawn p1 = drawPage(rows, 1);
  const double rootX = rows.rows[1].left + 120;
  const double foot = 860 + 47 * 300 + 450;
  // The root has later children on page 2: its line runs to the foot of the rows.
  EXPECT_TRUE(hasLine(p1, {rootX, 1160 + 225}, {rootX, foot}));
  // On page 2 the parent lies on page 1: the line starts at 1085.
  const Drawn p2 = drawPage(rows, 2);
  EXPECT_TRUE(hasLine(p2, {rootX, 1085}, {rootX, 1160 + 150}));
  // No continuation lines on the last page.
  EXPECT_FALSE(hasLine(p2, {rootX, 1085}, {rootX, 860 + 3 * 300 + 450}));
}

}  // namespace
}  // namespace zkPrint_Tvw
