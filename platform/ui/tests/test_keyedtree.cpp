/*
 * Checks a tree widget whose nodes are addressed by string keys, unique across the whole tree.
 * Each test gets a fresh fixture of five nodes: A holds B01 and B02, and B01 holds C0101 and
 * C0102. The tests change it through add, insert, remove and clear, then ask by key to see that
 * lookup and view still agree. The last two cover the picture of the current node and which tick
 * changes are signalled.
 */
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"

#include <gtest/gtest.h>

namespace {

class KeyedTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    tree.setImageList(ui::ImageList::standard());
    // Parents are added before their children because add() refuses an unknown parent; an empty
    // parent key makes a top-level node. A failed assertion here keeps the test body from running
    // on a half-built tree.
    ASSERT_TRUE(tree.add({}, "A", QStringLiteral("项目表"), "mycomp"));
    ASSERT_TRUE(tree.add("A", "B01", QStringLiteral("01\t部门"), "clsdfold", "openfold"));
    ASSERT_TRUE(tree.add("B01", "C0101", QStringLiteral("0101\t办公室"), "clsdfold", "openfold"));
    ASSERT_TRUE(tree.add("B01", "C0102", QStringLiteral("0102\t财务部"), "clsdfold", "openfold"));
    ASSERT_TRUE(tree.add("A", "B02", QStringLiteral("02\t职务"), "clsdfold", "openfold"));
  }
  ui::KeyedTree tree;
};

TEST_F(KeyedTreeTest, FindsNodesByKeyAndKeepsTabTextsExactly) {
  EXPECT_EQ(tree.nodeText("C0102"), QStringLiteral("0102\t财务部"));
  EXPECT_FALSE(tree.node("C0102")->text(0).contains(QLatin1Char('\t'))) << "a TAB shows as blanks";
  EXPECT_EQ(tree.parentKey("C0101"), "B01");
  EXPECT_EQ(tree.parentKey("A"), "");
  EXPECT_EQ(tree.childKeys("B01"), QStringList({"C0101", "C0102"}));
  EXPECT_EQ(tree.childKeys({}), QStringList({"A"}));
  // The siblings include the node asked about.
  EXPECT_EQ(tree.siblingKeys("B02"), QStringList({"B01", "B02"}));
  EXPECT_EQ(tree.keys(), QStringList({"A", "B01", "C0101", "C0102", "B02"}));
  // An unknown key yields an empty text rather than a failure.
  EXPECT_EQ(tree.nodeText("nothing"), "");
}

TEST_F(KeyedTreeTest, RefusesRepeatedKeyOrMissingParentAndAddsNothing) {
  // The key is refused although its first holder sits under another parent, B01.
  EXPECT_EQ(tree.add("B02", "C0101", QStringLiteral("0101\t重复")), nullptr);
  EXPECT_EQ(tree.add("B99", "C9901", QStringLiteral("9901\t无上级")), nullptr);
  EXPECT_EQ(tree.nodeCount(), 5);
  EXPECT_EQ(tree.nodeText("C0101"), QStringLiteral("0101\t办公室"));
  EXPECT_EQ(tree.parentKey("C0101"), "B01");
}

TEST_F(KeyedTreeTest, InsertedNodesTakeTheirPlaceAndStayFoundByKey) {
  ASSERT_NE(tree.insert("B01", 0, "R1", QStringLiteral("文档一"), "ws"), nullptr);
  ASSERT_NE(tree.insert("B01", 1, "R2", QStringLiteral("文档二"), "ws"), nullptr);
  // A position past the end appends: R3 lands after C0102, while R1 and R2 took places 0 and 1
  // before the older children.
  ASSERT_NE(tree.insert("B01", 99, "R3", QStringLiteral("文档三"), "ws"), nullptr);
  ASSERT_NE(tree.insert({}, 0, "T", QStringLiteral("顶")), nullptr);
  EXPECT_EQ(tree.childKeys("B01"), QStringList({"R1", "R2", "C0101", "C0102", "R3"}));
  EXPECT_EQ(tree.childKeys({}), QStringList({"T", "A"}));
  EXPECT_EQ(tree.parentKey("R2"), "B01");
  EXPECT_EQ(tree.nodeImage("R1"), "ws");
  EXPECT_EQ(tree.insert("B02", 0, "R1", QStringLiteral("重复")), nullptr);
  EXPECT_TRUE(tree.remove("R1"));
  EXPECT_FALSE(tree.contains("R1"));
}

TEST_F(KeyedTreeTest, RemovedAndClearedNodesFreeTheirKeys) {
  EXPECT_TRUE(tree.remove("B01"));
  EXPECT_FALSE(tree.contains("C0101")) << "the subtree goes with its node";
  // Removing B01 takes its two children along, so 5 - 3 = 2 nodes remain: A and B02.
  EXPECT_EQ(tree.nodeCount(), 2);
  EXPECT_NE(tree.add("B02", "C0101", QStringLiteral("0101\t新")), nullptr);
  EXPECT_FALSE(tree.remove("B01"));

  tree.clear();  // the view's own clear
  EXPECT_TRUE(tree.keys().isEmpty());
  // This succeeds only if clear() also emptied the key lookup; a leftover A would be refused as
  // repeated.
  EXPECT_NE(tree.add({}, "A", QStringLiteral("项目表")), nullptr);
}

TEST_F(KeyedTreeTest, CurrentNodeShowsItsSelectedImage) {
  const ui::ImageList& images = tree.imageList();
  // QIcon has no equality operator, so icons are compared by cache key, which copies of one icon
  // share.
  auto iconKey = [&](const char* key) { return tree.node(key)->icon(0).cacheKey(); };
  EXPECT_EQ(iconKey("B01"), images.icon("clsdfold").cacheKey());
  ASSERT_TRUE(tree.select("B01"));
  EXPECT_EQ(tree.selectedKey(), "B01");
  EXPECT_EQ(iconKey("B01"), images.icon("openfold").cacheKey());
  ASSERT_TRUE(tree.select("B02"));
  EXPECT_EQ(iconKey("B01"), images.icon("clsdfold").cacheKey());

  // The rights tree reads its marks back from the picture names.
  ASSERT_TRUE(tree.setNodeImage("C0101", "yes", "yes"));
  EXPECT_EQ(tree.nodeImage("C0101"), "yes");
  EXPECT_EQ(iconKey("C0101"), images.icon("yes").cacheKey());
}

TEST_F(KeyedTreeTest, UserTicksAreReportedProgramTicksAreNot) {
  tree.setCheckboxes(true);
  std::vector<std::pair<QString, bool>> ticks;
  QObject::connect(&tree, &ui::KeyedTree::nodeChecked,
                   [&](const QString& key, bool checked) { ticks.emplace_back(key, checked); });
  // A tick set by key from code changes the state without emitting nodeChecked.
  ASSERT_TRUE(tree.setNodeChecked("C0101", true));
  EXPECT_TRUE(tree.isNodeChecked("C0101"));
  EXPECT_TRUE(ticks.empty());

  tree.node("C0102")->setCheckState(0, Qt::Checked);  // as the view does on a click
  EXPECT_EQ(ticks, (std::vector<std::pair<QString, bool>>{{"C0102", true}}));

  // A new text changes the item as a tick does, so the tree must tell the two apart before it
  // signals.
  tree.setNodeText("C0102", QStringLiteral("0102\t会计部"));  // not a tick
  EXPECT_EQ(ticks.size(), 1u);
  tree.setCheckboxes(false);
  // C0101 was ticked above, yet without checkboxes it reads as unticked.
  EXPECT_FALSE(tree.isNodeChecked("C0101"));
}

}  // namespace
