// The rights tree and the department tree as models: nesting by code prefix, positions of
// nodes, ticking with its propagation, the rights string composed from the marks, and the
// rule that nobody grants a right he does not hold.
#include "zk_User/UserState.h"
#include "zk_User/mdlRights.h"
#include "zk_User/mdlUsers.h"

#include <gtest/gtest.h>

namespace zk_User {
namespace {

const QString kZeros(kPowerLen, u'0');
const QString kOnes(kPowerLen, u'1');

// A rights string granting exactly these positions.
QString grant(std::initializer_list<int> positions) {
  // Positions count from 1 as in the rights string, so position p is character p - 1. A position
  // of 0 or beyond kPowerLen must not be passed.
  QString s = kZeros;
  for (int p : positions) s[p - 1] = u'1';
  return s;
}

// Spare keys drawn in a known order.
PrefixNester fixedSpares() {
  // The counter sits behind a shared pointer so that copies of the lambda go on counting together.
  // Each call of fixedSpares starts again at 40, which is why the first spare key in these tests
  // is "C40".
  auto next = std::make_shared<int>(40);
  return PrefixNester([next] { return (*next)++; });
}

// The marker text keeps a node that does not exist apart from one whose parent key is empty. If a
// key occurred twice, the first node would answer.
QString parentOf(const std::vector<TreeNode>& nodes, const QString& key) {
  for (const TreeNode& n : nodes)
    if (n.key == key) return n.parentKey;
  return QStringLiteral("<missing>");
}

// Rows come in code order and the walk climbs until a code is a prefix of the new one. After
// "010101", the code "0102" climbs past "0101" to "01". "0401" finds no "04" and ends at the root.
TEST(DeptTree, CodesNestUnderTheNearestPrefixAbove) {
  const std::vector<EmployeeRow> rows{
      {"01", "办公室", 1},   {"0101", "张三", 2}, {"010101", "小张", 3}, {"0102", "李丽", 3},
      {"02", "财务部", 1},   {"0201", "王五", 2}, {"0201", "重号", 2},   {"03", "赵六", 2},
      {"0401", "孤儿", 2},
  };
  PrefixNester nester = fixedSpares();
  const std::vector<TreeNode> nodes = deptTreeNodes(rows, QStringLiteral("B"), nester);
  // Each row gives a node, even one with a repeated or orphaned code, so the indexes into nodes
  // below match those of rows.
  ASSERT_EQ(nodes.size(), rows.size());
  EXPECT_EQ(parentOf(nodes, "C01"), "B");
  EXPECT_EQ(parentOf(nodes, "C0101"), "C01");
  EXPECT_EQ(parentOf(nodes, "C010101"), "C0101") << "a person's code extended nests under the person";
  EXPECT_EQ(parentOf(nodes, "C0102"), "C01");
  EXPECT_EQ(parentOf(nodes, "C02"), "B");
  EXPECT_EQ(parentOf(nodes, "C0201"), "C02");
  EXPECT_EQ(nodes[6].key, "C40") << "a repeated code goes to the top with a spare key";
  EXPECT_EQ(nodes[6].parentKey, "B");
  EXPECT_EQ(parentOf(nodes, "C03"), "B");
  EXPECT_EQ(parentOf(nodes, "C0401"), "B") << "its department is gone";
  EXPECT_EQ(nodes[1].text, "0101\t张三");
  EXPECT_EQ(nodes[0].image, "clsdfold");
  EXPECT_EQ(nodes[0].selectedImage, "openfold");
  EXPECT_EQ(nodes[1].image, "male");
  EXPECT_EQ(nodes[2].image, "female");
}

// "0001" begins with the owner's "000", but each deptTreeNodes call begins nesting at its own
// root. The nester still remembers the keys it gave out, so the second "000" gets a spare one.
// Both calls must share one nester for that.
TEST(DeptTree, EachRootStartsAFreshWalkButKeysStayUnique) {
  PrefixNester nester = fixedSpares();
  const auto owners = deptTreeNodes({{"000", "系统负责人", 2}}, "B1", nester);
  const auto users = deptTreeNodes({{"0001", "张三", 2}, {"000", "同号", 2}}, "B3", nester);
  EXPECT_EQ(owners[0].parentKey, "B1");
  EXPECT_EQ(users[0].key, "C0001");
  EXPECT_EQ(users[0].parentKey, "B3") << "the owner's node is under another root";
  EXPECT_EQ(users[1].key, "C40");
}

// --- positions --------------------------------------------------------------------

TEST(RightsPositions, KeysNameAFunctionAndAnAction) {
  // Position is the function's serial number plus the action number: "A0401-2" is 116 + 2 = 118. A
  // serial of -1 stays -1 with an action too. The root, an unknown function and a key not starting
  // with "A" give 1.
  const QHash<QString, int> serials{{"04", 111}, {"0401", 116}, {"0205", -1}, {"0412", 41}};
  const std::pair<const char*, int> cases[] = {
      {"A0401", 116}, {"A0401-2", 118}, {"A0412-2", 43}, {"A04", 111},
      {"A0", 1},      {"A9999", 1},     {"C12345", 1},   {"A0205", -1},
      {"A0205-3", -1},
  };
  for (const auto& [key, position] : cases) EXPECT_EQ(getNodePosition(key, serials), position) << key;
}

TEST(RightsPositions, ARightHoldsForAnyDigitButZero) {
  // Position 2 is "0" and not held, 3 is "9" and held, 5 is "x" and not a digit. 0 and 6 lie
  // outside the text and must answer false instead of reading past it.
  const QString power = QStringLiteral("1091x");
  const std::pair<int, bool> cases[] = {{1, true}, {2, false}, {3, true}, {4, true},
                                        {5, false}, {6, false}, {0, false}};
  for (const auto& [p, held] : cases) EXPECT_EQ(holdsRight(power, p), held) << p;
}

// A wanted position survives if the granter holds it or the person had it before. 11 is held by
// the granter but not wanted, so it is not added.
TEST(RightsPositions, SavedStringNeverGainsWhatTheGranterLacks) {
  const QString granter = grant({1, 10, 11});
  const QString stored = grant({20});
  const QString wanted = grant({1, 10, 12, 20, 21});
  EXPECT_EQ(limitToGranter(wanted, granter, stored), grant({1, 10, 20}))
      << "12 and 21 are not his to give; 20 the person had already";
  EXPECT_EQ(limitToGranter(wanted, kOnes, kZeros), wanted) << "the owner holds all";
}

// --- the tree ---------------------------------------------------------------------

class Rights : public ::testing::Test {
 protected:
  // The last number of a row selects its action nodes: 0 none, 1 all four, 2 and -2 the first
  // three, 4 a single one. The second "0501" is there to exercise the repeated Local_ID.
  Rights() {
    rows_ = {
        {"04", "客户管理", 111, 0},   {"0401", "客户卡片管理", 116, 2}, {"0403", "卡片盒管理", 126, -2},
        {"0412", "卡片文档", 41, 4},  {"05", "往来业务", 131, 0},     {"0501", "客户拜访", 136, 1},
        {"0501", "重复", 999, 1},
    };
    QHash<QString, int> serials;
    // The first row of a Local_ID supplies its serial number, so "0501" keeps 136 and the 999 of
    // its repeat does not replace it.
    for (const FuncRow& r : rows_)
      if (!serials.contains(r.localId)) serials.insert(r.localId, r.serialNo);
    tree_ = RightsTree::build(rows_, QStringLiteral("演示套帐"), {"新增", "修改", "删除", "审核"}, serials,
                              fixedSpares());
  }

  // Keys come in tree order, so the tests compare whole lists, which also catches a node ticked by
  // mistake.
  QStringList ticked() const {
    QStringList keys;
    for (const RightsNode& n : tree_.nodes())
      if (n.ticked) keys << n.key;
    return keys;
  }

  std::vector<FuncRow> rows_;
  RightsTree tree_;
};

TEST_F(Rights, FunctionsNestByLocalIdWithTheirActionNodes) {
  auto parent = [this](const char* key) {
    const RightsNode* n = tree_.node(QString::fromUtf8(key));
    return n ? n->parentKey : QStringLiteral("<missing>");
  };
  EXPECT_EQ(tree_.nodes().front().key, "A0");
  EXPECT_EQ(tree_.nodes().front().text, "演示套帐");
  EXPECT_EQ(parent("A04"), "A0");
  EXPECT_EQ(parent("A0401"), "A04");
  EXPECT_EQ(parent("A0401-3"), "A0401");
  EXPECT_FALSE(tree_.node("A0401-4")) << "2 gives three actions";
  EXPECT_EQ(parent("A0403-3"), "A0403") << "-2 gives the same three";
  EXPECT_FALSE(tree_.node("A0403-4"));
  EXPECT_EQ(tree_.node("A0412-1")->text, "修改") << "4 gives one node captioned modify";
  // The single node is action 1, so its position is 41 + 1 = 42, although "修改" is the second
  // caption in the list.
  EXPECT_EQ(tree_.node("A0412-1")->position, 42);
  EXPECT_FALSE(tree_.node("A0412-2"));
  EXPECT_EQ(tree_.node("A0501-4")->text, "审核");
  EXPECT_EQ(parent("A05"), "A0") << "the walk climbs back to the root";
  EXPECT_EQ(parent("C40"), "A0") << "a repeated Local_ID goes under the root";
  // The repeat shares position 1 with the root, so showUserRights ticks it whenever the string
  // starts with 1. It therefore turns up in the ticked lists below.
  EXPECT_EQ(tree_.node("C40")->position, 1);
  EXPECT_EQ(ticked().size(), int(tree_.nodes().size())) << "everything shows yes until a person is chosen";
}

// Ticking works upwards and unticking downwards. The string collects the ticked nodes: root 1, A04
// 111, A0401 116 and its second action 116 + 2 = 118. The second argument of toggle is the rights
// of the person doing the ticking.
TEST_F(Rights, TickingAnActionTicksItsFunctionTheAncestorsAndTheRoot) {
  tree_.showUserRights(kZeros);
  EXPECT_TRUE(ticked().isEmpty());
  EXPECT_EQ(tree_.toggle("A0401-2", kOnes), RightsTree::Toggle::Ticked);
  EXPECT_EQ(ticked(), (QStringList{"A0", "A04", "A0401", "A0401-2"}));
  EXPECT_EQ(tree_.collectUserRights(), grant({1, 111, 116, 118}));

  tree_.toggle("A0403-1", kOnes);
  EXPECT_EQ(tree_.toggle("A04", kOnes), RightsTree::Toggle::Unticked);
  EXPECT_EQ(ticked(), QStringList{"A0"}) << "unticking takes the whole subtree along";
  EXPECT_EQ(tree_.toggle("A0", kOnes), RightsTree::Toggle::Unticked);
  EXPECT_EQ(tree_.toggle("nope", kOnes), RightsTree::Toggle::NoSuchNode);
}

TEST_F(Rights, TheRootIsTheSwitchOfTheWholeString) {
  // 111 and 116 have nodes, but without position 1 they are not shown.
  tree_.showUserRights(grant({111, 116, 117}));
  EXPECT_TRUE(ticked().isEmpty()) << "a string starting with 0 shows nothing ticked";

  // 500 belongs to no node, so showing this string and collecting it again loses that position.
  const QString rights = grant({1, 111, 116, 117, 41, 42, 500});
  tree_.showUserRights(rights);
  EXPECT_EQ(ticked(), (QStringList{"A0", "A04", "A0401", "A0401-1", "A0412", "A0412-1", "C40"}));
  EXPECT_EQ(tree_.collectUserRights(), grant({1, 111, 116, 117, 41, 42}))
      << "a position no node stands for is not kept";

  tree_.toggle("A0", kOnes);
  // Ticking A0501 brings the root back through its ancestors, so the toggle after it unticks again
  // instead of ticking.
  tree_.toggle("A0501", kOnes);
  tree_.toggle("A0", kOnes);  // unticks again, A0501 with it
  tree_.showUserRights(kOnes);
  tree_.toggle("A0", kOnes);
  EXPECT_EQ(tree_.collectUserRights(), kZeros) << "with the root unticked nothing is stored";
}

TEST_F(Rights, NobodyTicksARightHeDoesNotHoldNotEvenThroughAnAction) {
  // A manager holding the card function with its add action and the add action of the
  // card boxes, but neither modify nor the card-box function itself.
  const QString manager = grant({1, 111, 116, 117, 127});
  tree_.showUserRights(grant({1}));
  EXPECT_EQ(tree_.toggle("A0401-2", manager), RightsTree::Toggle::Refused);
  EXPECT_EQ(tree_.toggle("A0403", manager), RightsTree::Toggle::Refused);
  EXPECT_EQ(tree_.toggle("A0403-1", manager), RightsTree::Toggle::Refused)
      << "ticking the action would turn on its function, which he lacks";
  EXPECT_EQ(ticked(), (QStringList{"A0", "C40"})) << "a refusal changes nothing";
  EXPECT_EQ(tree_.toggle("A0401-1", manager), RightsTree::Toggle::Ticked);
  EXPECT_EQ(tree_.collectUserRights(), grant({1, 111, 116, 117}));

  // Ancestors already ticked need no right of his.
  tree_.showUserRights(grant({1, 126}));
  EXPECT_EQ(tree_.toggle("A0403-1", manager), RightsTree::Toggle::Ticked);
  EXPECT_EQ(tree_.toggle("A0403", manager), RightsTree::Toggle::Unticked) << "taking away is always allowed";
}

}  // namespace
}  // namespace zk_User
