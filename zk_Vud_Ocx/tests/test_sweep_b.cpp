// Lists that must come out in the same order on both engines: rows without a code first,
// Chinese names in pinyin order.
#include "MasterTest.h"

#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/frmCk.h"
#include "zk_Vud_Ocx/frmCp.h"
#include "zk_Vud_Ocx/frmCpTj.h"
#include "zk_Vud_Ocx/frmDj02.h"
#include "zk_Vud_Ocx/frmYj_Gr.h"
#include "zk_Vud_Ocx/frmYj_Jbr.h"
#include "zk_Vud_Ocx/frmYj_Tj.h"
#include "zk_Vud_Ocx/frmYj_Tj02.h"
#include "zk_Vud_Ocx/mdlVudTb.h"
#include "zk_Vud_Ocx/mdlVUD_Yj.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>

namespace zk_Vud_Ocx::test {
namespace {

class Sweep : public MasterTest {
 protected:
  void SetUp() override {
    MasterTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    conn().execute("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkFlag, fCkType0) VALUES ('W1', 'Main', 0, 1), ('W2', 'Side', 0, 1)");
  }
  // An in-bill type with a warehouse and a currency, the settings and the currency table.
  void billType() {
    conn().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetName, fSetTjType, fSetKhType, fSetCkType1, fSetCkType2, "
                   "fSetDjType1, fSetDjType2, fSetHbSl_, fSetHb_, fSetKc_, fSetNoUse_) "
                   "VALUES (1, 1, '入库单', 1, 1, 0, -1, 1, 1, 1, 1, 1, 0)");
    conn().execute("INSERT INTO tVUD_InvSys (fSysDate, fSysDay, fSysDeciSl, fSysDeciDj) VALUES ('2024-03-01', 1, 2, 2)");
    conn().execute("CREATE TABLE Moneys (MoneyCode VARCHAR(3) PRIMARY KEY, moneyName VARCHAR(20), MoneyType INTEGER, "
                   "MoneyRate NUMERIC(19,4))");
  }
  static QStringList items(const QComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
    return out;
  }
};

// Salespeople without a code come first, then by code; equal codes by name in pinyin order
// (李 before 张 though its character code is higher).
TEST_P(Sweep, SalespersonTreeAndWindowPutNullCodesFirstAndNamesInPinyinOrder) {
  conn().execute("INSERT INTO tVUD_Yj_Jbr (fCode, fName, fName2) VALUES "
                 "('01', '王五', ''), (NULL, '张三', ''), ('', '赵六', ''), (NULL, '李四', ''), ('01', '陈七', '')");
  ASSERT_TRUE(setJbrFloor());
  JbrTree tree;
  fillJbrTree(tree, QDate(2004, 1, 1), 0);
  QStringList roots;
  for (int r : tree.roots) roots << tree.nodes[size_t(r)].name;
  const QStringList expected{"李四", "张三", "赵六", "陈七", "王五"};
  EXPECT_EQ(roots, expected);
  // The salesperson window's list and its superior box.
  frmYj_Jbr f;
  f.ensureLoaded();
  QStringList listed;
  for (int r = 1; r <= f.Grid2->MaxRows(); ++r) listed << f.Grid2->GetText(2, r);
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(items(*f.cboName).mid(1), expected);
}

// A product without a unit comes first in the product card's unit list, as on SQLite.
TEST_P(Sweep, ProductCardListsAnEmptyUnitFirst) {
  conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpUnit, fCpFlag) VALUES "
                 "(3, 'R1', '垫片', '箱', 0), (4, 'R2', '垫圈', NULL, 0), (5, 'R3', '弹簧', '个', 0)");
  frmCp f;
  f.ensureLoaded();
  EXPECT_EQ(items(*f.cboCpUnit), QStringList({"", "个", "箱"}));
}

// Every warehouse list goes by warehouse code, a warehouse without a code first.
TEST_P(Sweep, WarehouseListsPutAWarehouseWithoutACodeFirst) {
  conn().execute("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkFlag, fCkType0) VALUES (NULL, '总仓', 0, 1)");
  billType();
  struct Case {
    const char* window;
    std::function<QStringList()> list;
  };
  const std::vector<Case> cases{
      {"frmCp", [] {
         frmCp f;
         f.ensureLoaded();
         return items(*f.cboCpck);
       }},
      {"frmCpTj", [] {
         frmCpTj f;
         f.ensureLoaded();
         return items(*f.cboCk);
       }},
      {"frmYj_Gr", [this] {
         ui_.answer(ui::vbOK);  // no figures for the month yet
         frmYj_Gr f;
         f.ensureLoaded();
         return items(*f.cboCk);
       }},
      {"frmDj02", [] {
         frmDj02 f;
         f.Action = 1;
         f.invType = 1;
         f.ensureLoaded();
         return items(*f.cboCk);
       }},
  };
  for (const Case& c : cases) EXPECT_EQ(c.list(), QStringList({"总仓", "Main", "Side"})) << c.window;
}

// The warehouse card: its fund-account list by account code, an account without one first;
// without a name it shows the first warehouse by code, one without a code first.
TEST_P(Sweep, WarehouseCardPutsRowsWithoutACodeFirst) {
  conn().execute("INSERT INTO tAccounts (fID, CompCode, compname) VALUES (1, '02', '乙行'), (2, NULL, '甲行'), (3, '01', '丙行')");
  conn().execute("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkFlag, fCkType0) VALUES (NULL, '总仓', 0, 1)");
  frmCk f;
  f.ensureLoaded();
  QStringList names;
  for (const QString& item : items(*f.cboZhList)) names << item.left(80).trimmed();
  EXPECT_EQ(names, QStringList({"甲行", "丙行", "乙行"}));
  f.loadCk(QString());
  EXPECT_EQ(f.txtCompName->text(), "总仓");
}

// The bill window's lists: the base currency first even beside a currency without a type;
// the salespeople as in their own list.
TEST_P(Sweep, BillWindowListsBaseCurrencyFirstAndSalespeopleByCode) {
  billType();
  conn().execute("INSERT INTO Moneys (MoneyCode, MoneyType) VALUES ('USD', 0), ('XXX', NULL), ('RMB', 1)");
  conn().execute("INSERT INTO tVUD_Yj_Jbr (fCode, fName) VALUES ('01', '王五'), (NULL, '张三'), (NULL, '李四')");
  frmDj02 f;
  f.Action = 1;
  f.invType = 1;
  f.ensureLoaded();
  EXPECT_EQ(items(*f.cboHb), QStringList({"RMB", "USD", "XXX"}));
  EXPECT_EQ(items(*f.cboJbr), QStringList({"李四", "张三", "王五"}));
}

// Commission rows of names without a salesperson row (no code) and of the same month come
// by name in pinyin order, in the commissions window and in the bank list alike.
TEST_P(Sweep, CommissionListsOrderNamesWithoutACodeInPinyin) {
  conn().execute("INSERT INTO tVUD_InvSys (fSysDate, fSysDay, fSysDeciSl, fSysDeciDj, fSysCostWay, fSysYjTj) "
                 "VALUES ('2005-03-01', 1, 0, 2, 0, 0)");
  conn().execute("INSERT INTO tVUD_Yj_Jbr (fCode, fName, fName2) VALUES ('01', '王五', '')");
  for (const char* name : {"王五", "张三", "李四"})
    conn().execute("INSERT INTO tVUD_Yj_Data_Bak (fName, fMonth, fYj_Tc) VALUES (?, '2005-03-01', 1)", {QString::fromUtf8(name)});
  const QStringList expected{"李四", "张三", "王五"};
  auto column = [](grid::Grid& g, int col) {
    QStringList out;
    for (int r = 1; r <= g.MaxRows(); ++r) out << g.GetText(col, r);
    return out;
  };
  frmYj_Tj history;
  history.myState = 1;
  history.ensureLoaded();
  EXPECT_EQ(column(*history.Grid2, 3), expected);
  frmYj_Tj02 bank;
  bank.ensureLoaded();
  EXPECT_EQ(column(*bank.Grid2, 2), expected);
}

// The statistics listing per warehouse: one column per warehouse, by name in pinyin order.
TEST_P(Sweep, WarehouseColumnsOfTheStatisticsComeInPinyinOrder) {
  conn().execute("INSERT INTO tVUD_CkTj_Bak (fMonth, fCpID, fCkName, fCkJe) VALUES "
                 "('2004-01-01', 1, '张库', 3), ('2004-01-01', 1, '李库', 4), ('2004-02-01', 1, '张库', 5)");
  const TbTable t = listStock(2, TbFilter{});
  EXPECT_EQ(t.headers, QStringList({"年月", "李库", "张库"}));
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0][1].toDouble(), 4);
  EXPECT_EQ(t.rows[0][2].toDouble(), 3);
}

ZK_ON_BOTH_ENGINES(Sweep);

}  // namespace
}  // namespace zk_Vud_Ocx::test
