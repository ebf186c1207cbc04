// Lists that must come out in the same order on both engines: rows without a code first,
// Chinese names in pinyin order.
#include "MasterTest.h"

#include "zk_Vud_Ocx/frmCp.h"
#include "zk_Vud_Ocx/mdlVUD_Yj.h"

#include <QComboBox>

namespace zk_Vud_Ocx::test {
namespace {

class Sweep : public MasterTest {
 protected:
  void SetUp() override {
    MasterTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    conn().execute("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkFlag, fCkType0) VALUES ('W1', 'Main', 0, 1), ('W2', 'Side', 0, 1)");
  }
  static QStringList items(const QComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
    return out;
  }
};

// Salespeople without a code come first, then by code; equal codes by name in pinyin order
// (李 before 张 though its character code is higher).
TEST_P(Sweep, SalespersonTreeListsNullCodesFirstAndNamesInPinyinOrder) {
  conn().execute("INSERT INTO tVUD_Yj_Jbr (fCode, fName, fName2) VALUES "
                 "('01', '王五', ''), (NULL, '张三', ''), ('', '赵六', ''), (NULL, '李四', ''), ('01', '陈七', '')");
  ASSERT_TRUE(setJbrFloor());
  JbrTree tree;
  fillJbrTree(tree, QDate(2004, 1, 1), 0);
  QStringList roots;
  for (int r : tree.roots) roots << tree.nodes[size_t(r)].name;
  EXPECT_EQ(roots, QStringList({"李四", "张三", "赵六", "陈七", "王五"}));
}

// The product card's lists: a warehouse without a code and a product without a unit come
// first, as on SQLite.
TEST_P(Sweep, ProductCardListsPutEmptyCodesAndUnitsFirst) {
  conn().execute("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkFlag, fCkType0) VALUES (NULL, '总仓', 0, 1)");
  conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpUnit, fCpFlag) VALUES "
                 "(3, 'R1', '垫片', '箱', 0), (4, 'R2', '垫圈', NULL, 0), (5, 'R3', '弹簧', '个', 0)");
  frmCp f;
  f.ensureLoaded();
  EXPECT_EQ(items(*f.cboCpck), QStringList({"总仓", "Main", "Side"}));
  EXPECT_EQ(items(*f.cboCpUnit), QStringList({"", "个", "箱"}));
}

ZK_ON_BOTH_ENGINES(Sweep);

}  // namespace
}  // namespace zk_Vud_Ocx::test
