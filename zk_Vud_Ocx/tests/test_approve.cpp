// Approval and unapproval of bills: orders, out cost, stock and overall cost, supplier
// history, the current-account entry and the approver, on both engines; two workstations
// at once and a process killed in the middle.
#include "VudTest.h"

#include "db/Recordset.h"
#include "db/SqliteConnection.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "zk_Vud_Ocx/mdlDjApprove.h"
#include "zk_Vud_Ocx/mdlVudDj.h"
#include "zk_Vud_Ocx/mdlVud_Sql.h"
#include "zk_Zj_Ocx/tables.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <signal.h>

namespace zk_Vud_Ocx::test {
namespace {

// One bill line. inOut is 1 for goods coming in and 2 for goods going out, and sl is negative on a
// return. A value in inv1 other than 0 marks the counterpart row, such as the receiving side of a
// transfer or the finished kit of an assembly.
struct Line {
  int cp;
  double sl, dj = 0;
  int inOut = 1;
  int inv1 = 0;
  QString ck = "A";
};

// A bill's head with its lines. ht cites the number of an order, and an empty one cites none. With
// kh 0 there is no customer and so no current-account entry. An approver filled in here makes the
// bill look approved without any approval having run, so its stock is not booked.
struct Head {
  int type;
  QString no;
  std::vector<Line> lines;
  int kh = 0;
  QString ck = "A", ck2 = "";
  QString ht = "";
  double total = 0;
  QString approver = "";
  QString date = "2024-03-05";
};

// Types of the default settings used here: no, name, class, customer kind, receivable,
// fund, warehouse kind 1, direction, warehouse kind 2.
void settings(db::Connection& c) {
  const std::vector<std::tuple<int, const char*, int, int, int, int, int, int, int>> rows{
      {24, "销售订单", -2, 2, -1, -2, -1, -1, -1}, {0, "期初单", 0, -1, -1, -2, 1, 1, -1},
      {1, "入库单", 1, 1, 2, -2, 1, 1, -1},        {-1, "入库退货单", 1, 1, 2, -2, 1, 1, -1},
      {2, "出库单", 2, 2, 1, -2, 1, 2, -1},        {3, "调库单", 3, -1, -1, -2, 5, 2, 5},
      {4, "盘点单", 4, -1, -1, -2, 0, 1, -1},
      {5, "零售单", 2, -1, -1, 4, 2, 2, -1},       {31, "生产组装单", 3, -1, -1, -2, 4, 2, 1},
      {32, "生产拆分单", 3, -1, -1, -2, 1, 2, 4},  {9, "其它单", -1, -1, -1, -2, -1, -1, -1}};
  int row = 0;
  for (auto [no, name, tj, kh, wl, zj, ck1, cr, ck2] : rows)
    c.execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetName, fSetTjType, fSetKhType, fSetWlType, fSetZjType, "
              "fSetCkType1, fSetCrType1, fSetCkType2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {++row, no, QString::fromUtf8(name), tj, kh, wl, zj, ck1, cr, ck2});
  // The numbering patterns of the two kinds of voucher. For a bill of March 2024 they give
  // 202403WL00001 and 202403ZJ00001, which the posting tests expect.
  c.execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetName, fSetAutoNo) VALUES (51, 51, '客户往来帐', "
            "'YYYYMMWLXXXXX'), (52, 52, '内部资金帐', 'YYYYMMZJXXXXX')");
}

// Builds the set that every test here starts from. Cost method 1 takes the out cost from the
// warehouse's own stock row. Warehouse A has no fund account, B has account 7, and C is the
// consignment warehouse that the overall cost leaves out. The product prices matter as well: they
// stand in as cost where there is no stock row.
void schema(db::Connection& c) {
  makeTables(c);
  for (const db::TableDecl& t : zk_Zj_Ocx::tables()) db::ensureTable(c, t);
  settings(c);
  c.execute("INSERT INTO tVUD_InvSys (fSysCostWay) VALUES (1)");
  c.execute("INSERT INTO tVUD_Ck (fCkCode, fCkName, fZhID) VALUES ('01', 'A', 0), ('02', 'B', 7)");
  c.execute("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkType2) VALUES ('03', 'C', 1)");
  c.execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpPrice0) VALUES (1, 'P1', 2.5), (2, 'P2', 4), (3, 'P3', 1), "
            "(4, 'P4', 3), (5, 'P5', 6)");
}

// Heads and lines as the save writes them; keys from 1 in the order made.
int addBill(db::Connection& c, int id, const Head& h) {
  // Orders and stock bills live in different table families. The type picks the family, and the
  // endings 01 and 02 pick heads and lines.
  const QString family = getDjTable(int16_t(h.type), 0);
  c.execute(QString("INSERT INTO %1 (fInvID, fInvType, fInvNo, fInvDate, fKhID, fCkName, fCkName2, fHtNo, fInvHb, "
                    "fInvHbDl, fInvJE, fInvJbr, fInvSHR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'RMB', 1, ?, '李四', ?)")
                .arg(family + "01"),
            {id, h.type, h.no, h.date, h.kh, h.ck, h.ck2, h.ht, h.total, h.approver});
  // Ordinary lines are numbered from 1 and a counterpart row takes number 1 again, so fInv1 is
  // needed to tell the two apart. fInvSL2 starts equal to the quantity and the out cost fInvDJ2
  // starts at 0, so a cost other than 0 later shows that an approval wrote it.
  int row = 0;
  for (const Line& l : h.lines)
    c.execute(QString("INSERT INTO %1 (fInvID, fRowID, fInv1, fInvInOut, fCkName, fInvNo, fInvDate, fInvHbDl, fKhID, "
                      "fCpID, fInvSL, fInvSL2, fInvDJ, fInvDJ2) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 0)")
                  .arg(family + "02"),
              {id, l.inv1 ? 1 : ++row, l.inv1, l.inOut, l.ck, h.no, h.date, h.kh, l.cp, l.sl, l.sl, l.dj});
  return id;
}

// Six significant digits hide the engines' differences in the last places: 130 / 30 is compared as
// 4.33333. A null reads "-", which keeps it apart from an empty text.
QString fmt(const vb::Variant& v) {
  if (v.isNull()) return "-";
  if (v.isNumeric()) return QString::number(v.toDouble(), 'g', 6);
  return v.toString();
}

// One string for each row with the fields joined by a slash, so a whole result compares in one
// expectation and a failure prints readable rows.
QStringList rowsOf(db::Connection& c, const QString& sql, const db::Params& p = {}) {
  QStringList out;
  for (db::Recordset rs = c.open(sql, p); !rs.EOF_(); rs.MoveNext()) {
    QStringList f;
    for (int i = 0; i < rs.fieldCount(); ++i) f << fmt(rs[i]);
    out << f.join('/');
  }
  return out;
}

// The key to every stock expectation below. By position: product, warehouse, opening quantity and
// amount, in quantity and amount, out quantity, amount and cost, transfer and assembly quantity,
// count difference, then the stock's quantity, unit cost and value.
const char* const kStockCols = "fCpID, fCkName, fQcSl, fQcJe, fRkSl, fRkJe, fCkSl, fCkJe, fCkCb, fDkSl, fPdSl, fKcSl, "
                               "fKcDj, fKcJe";

class Approve : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // One test builds real widgets, and those need an application object.
    testing::ensureApplication();
    schema(conn());
    setVudConnection(conn_);
    vud().UserName = "张三";
    vud().ZgName = "主管";
  }
  // Keys run from 1 within a test. Orders inserted by hand use 50 and above, so the two never
  // meet.
  int bill(const Head& h) { return addBill(conn(), ++bills_, h); }
  ApproveResult approve(int id, bool unapprove = false, double paid = 0, const QString& user = "张三") {
    // Looks the bill's type up by key in both table families and takes the first row, so a key
    // must not be used in both. It then calls runApproval directly, without the questions and
    // messages that approveBill adds.
    db::Recordset rs = conn().open("SELECT fInvType FROM tVUD_CkDj01 WHERE fInvID = ? UNION ALL "
                                   "SELECT fInvType FROM tVUD_CkHt01 WHERE fInvID = ?",
                                   {id, id});
    return runApproval(int16_t(rs[0].toLong()), id, paid, unapprove, user, "主管");
  }
  QStringList stock(const QString& where = "1 = 1") {
    return rowsOf(conn(), QString("SELECT %1 FROM tVUD_CkTj WHERE %2 ORDER BY fCpID, fCkName").arg(kStockCols, where));
  }
  QStringList rows(const QString& sql, const db::Params& p = {}) { return rowsOf(conn(), sql, p); }
  // Reads stock bills only, so the key of an order finds no row here and gives an empty text.
  QString approver(int id) { return rows("SELECT fInvSHR FROM tVUD_CkDj01 WHERE fInvID = ?", {id}).value(0); }
  QStringList entries() {
    return rows("SELECT fAcntNo, fDate, fType1, fType2, fCompID, fMoneyA, fMoneyB, fBrief, fInvID, fOrderID, fUser, "
                "fDoneman, fChecker, fID2, fMoneyCode, fMoneyRate, fInit FROM tAccountDetail ORDER BY fID");
  }
  // Everything approval may change, for a before/after comparison.
  QStringList everything() {
    // Each query has its own fixed order, so two snapshots differ only when the data does. It
    // reads tAccountDetail too, so it can't be called while that table is renamed.
    QStringList all = stock();
    all << rows("SELECT fCpID, fKcDj FROM tVUD_CkTj_tmp ORDER BY fCpID")
        << rows("SELECT fInvID, fRowID, fInv1, fCkName, fInvInOut, fInvDJ2, fInvSL2, fInvOther1 FROM tVUD_CkDj02 "
                "ORDER BY fInvID, fInv1, fRowID")
        << rows("SELECT fInvID, fCpID, fInvSL2, fInvOther1 FROM tVUD_CkHt02 ORDER BY fInvID, fRowID")
        << rows("SELECT fInvID, fInvSHR FROM tVUD_CkDj01 ORDER BY fInvID")
        << rows("SELECT fCpID, fKhID, fInvNo FROM tVUD_CpGys ORDER BY fAutoID") << entries();
    return all;
  }

  ScopedRecord record_;
  testing::UiDriver ui_;
  int bills_ = 0;
};

TEST_P(Approve, InBillMovesStockCostHistoryAndPostingAndUnapprovalTakesThemBack) {
  // 20 pieces worth 80 are in stock. The bill adds 10 at 5, which makes 30 worth 130 and a unit
  // cost of 4.33333. Taking it back must give exactly 20 at 4 again.
  conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fRkSl, fRkJe, fKcSl, fKcDj, fKcJe) VALUES (1, 'A', 20, 80, 20, 4, 80)");
  const int id = bill({1, "RK001", {{1, 10, 5}}, 9, "A", "", "", 50});
  // 20 of the bill's 50 are paid at once, and both sums go into the one entry.
  ASSERT_TRUE(approve(id, false, 20).done);
  EXPECT_EQ(stock(), QStringList{"1/A/0/0/30/130/0/0/0/0/0/30/4.33333/130"});
  EXPECT_EQ(approver(id), "张三");
  EXPECT_EQ(rows("SELECT fCpID, fKhID, fCpSl, fCpPrice, fInvNo FROM tVUD_CpGys"), QStringList{"1/9/10/5/RK001"});
  // Supplier entry, payable: the total, the paid box, the bill's number and the next voucher.
  EXPECT_EQ(entries(), QStringList{"202403WL00001/2024-03-05/0/2/9/50/20/自动挂入/RK001//张三/李四//0/RMB/1/0"});

  ASSERT_TRUE(approve(id, true).done);
  EXPECT_EQ(stock(), QStringList{"1/A/0/0/20/80/0/0/0/0/0/20/4/80"});
  EXPECT_EQ(approver(id), "");
  EXPECT_TRUE(rows("SELECT * FROM tVUD_CpGys").isEmpty());
  EXPECT_TRUE(entries().isEmpty());
  EXPECT_TRUE(ui_.shown().empty());
}

TEST_P(Approve, EachClassMovesItsOwnColumnsWithTheLinesDirection) {
  struct Case {
    Head bill;
    QStringList stock;
  };
  // Stock is emptied before each case, so the figures come from one bill alone. The opening bill
  // gives 10 x 3 = 30 and the return -4 x 5 = -20. The transfer and the count carry no price and
  // take the product's 2.5: 5 x 2.5 = 12.5 out of A and into B, and -2 x 2.5 = -5.
  const std::vector<Case> cases{
      {{0, "QC001", {{1, 10, 3}}}, {"1/A/10/30/0/0/0/0/0/0/0/10/3/30"}},
      // A return is stored with negative quantities.
      {{-1, "RT001", {{1, -4, 5}}}, {"1/A/0/0/-4/-20/0/0/0/0/0/-4/5/-20"}},
      // Out of A, and the counterpart row into B.
      {{3, "DK001", {{1, 5, 0, 2, 0, "A"}, {1, 5, 0, 1, 1, "B"}}, 0, "A", "B"},
       {"1/A/0/0/0/0/0/0/0/-5/0/-5/2.5/-12.5", "1/B/0/0/0/0/0/0/0/5/0/5/2.5/12.5"}},
      {{4, "PD001", {{1, -2, 0}}}, {"1/A/0/0/0/0/0/0/0/0/-2/-2/2.5/-5"}},
  };
  for (const Case& c : cases) {
    conn().execute("DELETE FROM tVUD_CkTj");
    const int id = bill(c.bill);
    ASSERT_TRUE(approve(id).done) << c.bill.no.toStdString();
    EXPECT_EQ(stock(), c.stock) << c.bill.no.toStdString();
    ASSERT_TRUE(approve(id, true).done);
    // Unapproval may leave a stock row behind with zeros in it, so the check looks for remaining
    // quantity or value and not for rows.
    EXPECT_TRUE(stock("fKcSl <> 0 OR fKcJe <> 0").isEmpty()) << c.bill.no.toStdString();
  }
}

TEST_P(Approve, SaleRecordsTheOutCostAndUnapprovalKeepsIt) {
  conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fRkSl, fRkJe, fKcSl, fKcDj, fKcJe) VALUES (2, 'A', 10, 40, 10, 4, 40)");
  // Product 1 has no stock row anywhere: its cost price stands in.
  const int id = bill({2, "CK001", {{2, 3, 9, 2}, {1, 3, 9, 2}}, 0, "A"});
  ASSERT_TRUE(approve(id).done);
  // Product 2 leaves at its stock cost of 4 and product 1 at its cost price of 2.5.
  EXPECT_EQ(rows("SELECT fCpID, fInvDJ2 FROM tVUD_CkDj02 ORDER BY fRowID"), QStringList({"2/4", "1/2.5"}));
  // Selling without stock is allowed and leaves a negative balance: product 1 stands at -3 worth
  // -7.5. Product 2 keeps 10 - 3 = 7 at 4, worth 28, and the 3 sold cost 12. The amount of 27 is
  // the selling price, 3 x 9, and does not touch the stock's value.
  EXPECT_EQ(stock(), QStringList({"1/A/0/0/0/0/3/27/7.5/0/0/-3/2.5/-7.5", "2/A/0/0/10/40/3/27/12/0/0/7/4/28"}));
  // No customer: no posting.
  EXPECT_TRUE(entries().isEmpty());

  ASSERT_TRUE(approve(id, true).done);
  // The recorded out cost stays on the lines after the unapproval, although the stock figures go
  // back.
  EXPECT_EQ(rows("SELECT fCpID, fInvDJ2 FROM tVUD_CkDj02 ORDER BY fRowID"), QStringList({"2/4", "1/2.5"}));
  EXPECT_EQ(stock(), QStringList({"1/A/0/0/0/0/0/0/0/0/0/0/2.5/0", "2/A/0/0/10/40/0/0/0/0/0/10/4/40"}));
}

TEST_P(Approve, OutCostComesFromTheOverallTableUnderMethodsZeroAndTwo) {
  conn().execute("UPDATE tVUD_InvSys SET fSysCostWay = 2");
  conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fKcDj) VALUES (2, 'A', 4)");
  // The two tables hold different costs for the product on purpose, 4 in the warehouse and 3.5
  // overall, so the result shows which one was read.
  conn().execute("INSERT INTO tVUD_CkTj_tmp (fCpID, fKcDj) VALUES (2, 3.5)");
  const int id = bill({2, "CK001", {{2, 1, 9, 2}}});
  ASSERT_TRUE(approve(id).done);
  EXPECT_EQ(rows("SELECT fInvDJ2 FROM tVUD_CkDj02"), QStringList{"3.5"});
}

TEST_P(Approve, OrderBalanceFallsAndComesBackUnlessClampedAtZero) {
  conn().execute("INSERT INTO tVUD_CkHt01 (fInvID, fInvType, fInvNo, fInvDate) VALUES (50, 24, 'XS01', '2024-03-01')");
  conn().execute("INSERT INTO tVUD_CkHt02 (fInvID, fRowID, fCpID, fInvSL, fInvSL2) VALUES (50, 1, 1, 4, 4), "
                 "(50, 2, 2, 6, 0)");
  const int three = bill({2, "CK001", {{1, 3, 9, 2}, {2, 1, 9, 2}}, 0, "A", "", "XS01"});
  ASSERT_TRUE(approve(three).done);
  EXPECT_EQ(rows("SELECT fInvSL2 FROM tVUD_CkHt02 ORDER BY fRowID"), QStringList({"1", "0"}));
  ASSERT_TRUE(approve(three, true).done);
  EXPECT_EQ(rows("SELECT fInvSL2 FROM tVUD_CkHt02 ORDER BY fRowID"), QStringList({"4", "0"}));

  // Over-delivery closes the line at 0; its unapproval gives nothing back.
  const int six = bill({2, "CK002", {{1, 6, 9, 2}}, 0, "A", "", "XS01"});
  // 6 delivered against 4 open would give -2, and the balance stops at 0. The surplus is not
  // recorded, so the unapproval cannot tell how much to give back.
  ASSERT_TRUE(approve(six).done);
  EXPECT_EQ(rows("SELECT fInvSL2 FROM tVUD_CkHt02 ORDER BY fRowID"), QStringList({"0", "0"}));
  ASSERT_TRUE(approve(six, true).done);
  EXPECT_EQ(rows("SELECT fInvSL2 FROM tVUD_CkHt02 ORDER BY fRowID"), QStringList({"0", "0"}));

  // A cited order that is gone fails the approval (and only the approval).
  const int gone = bill({2, "CK003", {{1, 1, 9, 2}}, 0, "A", "", "XS99"});
  EXPECT_EQ(approve(gone).message, "刷新原相关订单的结余数错误，审核操作未完成！");
  // The approver is still empty, so the failed order step also kept the bill from being marked.
  EXPECT_EQ(approver(gone), "");
}

TEST_P(Approve, AssemblyMarksTheOrderedKitProducedAndAMissingOrderDoesNotStopIt) {
  conn().execute("INSERT INTO tVUD_CkHt01 (fInvID, fInvType, fInvNo, fInvDate) VALUES (50, 24, 'XS01', '2024-03-01')");
  conn().execute("INSERT INTO tVUD_CkHt02 (fInvID, fRowID, fCpID, fInvSL, fInvSL2) VALUES (50, 1, 5, 2, 2)");
  // The order is for the kit, product 5, which stands on the counterpart row. The ordinary line is
  // the part that is used up.
  const int id = bill({31, "ZZ001", {{1, 4, 0, 2, 0, "A"}, {5, 2, 0, 1, 1, "B"}}, 0, "A", "B", "XS01"});
  ASSERT_TRUE(approve(id).done);
  // Assembling only marks the order line as produced. Its balance of 2 stays, because nothing has
  // been delivered yet.
  EXPECT_EQ(rows("SELECT fInvOther1, fInvSL2 FROM tVUD_CkHt02"), QStringList{"生产完毕/2"});
  EXPECT_EQ(stock("1 = 1").join(' '),
            "1/A/0/0/0/0/0/0/0/-4/0/-4/2.5/-10 5/B/0/0/0/0/0/0/0/2/0/2/6/12");
  // Unlike a sale, which fails when its cited order is missing, an assembly is approved all the
  // same.
  const int other = bill({31, "ZZ002", {{1, 1, 0, 2}}, 0, "A", "B", "NONE"});
  EXPECT_TRUE(approve(other).done);
}

TEST_P(Approve, DisassemblyTakesTheKitOutAndPutsItsPiecesInAsTheRebuildDoes) {
  // Rows as written for an assembly: parts out of warehouse 1, the kit into warehouse 2.
  const int id = bill({32, "CF001", {{1, 4, 0, 2, 0, "A"}, {2, 2, 0, 2, 0, "A"}, {5, 2, 0, 1, 1, "B"}}, 0, "A", "B"});
  ASSERT_TRUE(approve(id).done);
  const QStringList approved = stock();
  // The rows are booked the other way round from how they are stored. The pieces, stored as going
  // out of A, come into B, and the kit, stored as coming into B, goes out of A. The values follow
  // from the cost prices: 4 x 2.5, 2 x 4 and -2 x 6.
  EXPECT_EQ(approved, QStringList({"1/B/0/0/0/0/0/0/0/4/0/4/2.5/10", "2/B/0/0/0/0/0/0/0/2/0/2/4/8",
                                   "5/A/0/0/0/0/0/0/0/-2/0/-2/6/-12"}));
  // The rebuild works the stock out afresh from the approved bills up to a date after this one. It
  // must agree with what the approval booked step by step, or the figures would change with the
  // next rebuild.
  ASSERT_TRUE(refreshCkTj(QDate(2024, 3, 31)));
  EXPECT_EQ(stock(), approved);
  ASSERT_TRUE(approve(id, true).done);
  EXPECT_EQ(stock("fKcSl <> 0"), QStringList());
}

TEST_P(Approve, OverallCostCountsTheBillOnTopOfTheStockThatAlreadyHoldsIt) {
  // 20 units worth 90 before; the bill's 10 at 6 make the listed warehouses 30 worth 150,
  // the consignment warehouse C stays out.
  conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fRkSl, fRkJe, fKcSl, fKcDj, fKcJe) VALUES "
                 "(1, 'A', 20, 90, 20, 4.5, 90), (1, 'C', 100, 100, 100, 1, 100)");
  const int id = bill({1, "RK001", {{1, 10, 6}}});
  ASSERT_TRUE(approve(id).done);
  EXPECT_EQ(rows("SELECT fKcSl, fKcJe FROM tVUD_CkTj WHERE fCkName = 'A'"), QStringList{"30/150"});
  // The stock row already includes the bill when the overall cost is worked out, and the bill is
  // added once more: (150 + 60) / (30 + 10) = 5.25, where the stock alone would give 150 / 30 = 5.
  EXPECT_EQ(rows("SELECT fCpID, fKcDj FROM tVUD_CkTj_tmp"), QStringList{"1/5.25"});
}

TEST_P(Approve, FundPostingFollowsTheWarehouseFundAccount) {
  for (auto [ck, expected] : std::vector<std::pair<QString, QStringList>>{
           {"A", {}}, {"B", {"202403ZJ00001/1/1/7/0/60/自动挂入"}}}) {
    // Without the earlier entries the voucher numbers start from 00001 again. Warehouse A has no
    // fund account and posts nothing, while B posts the total of 60 to its account 7.
    conn().execute("DELETE FROM tAccountDetail");
    const int id = bill({5, "LS" + ck, {{1, 2, 30, 2, 0, ck}}, 0, ck, "", "", 60});
    ASSERT_TRUE(approve(id).done);
    EXPECT_EQ(rows("SELECT fAcntNo, fType1, fType2, fCompID, fMoneyA, fMoneyB, fBrief FROM tAccountDetail"), expected)
        << ck.toStdString();
  }
}

TEST_P(Approve, APostingFailureRollsBackEveryEarlierStepAndNamesTheStep) {
  // Orders, stock and overall cost are filled beforehand, so that each step before the posting has
  // something to change. A rollback that missed one of them would show in the comparison.
  conn().execute("INSERT INTO tVUD_CkHt01 (fInvID, fInvType, fInvNo, fInvDate) VALUES (50, 24, 'XS01', '2024-03-01')");
  conn().execute("INSERT INTO tVUD_CkHt02 (fInvID, fRowID, fCpID, fInvSL, fInvSL2) VALUES (50, 1, 1, 4, 4)");
  conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fRkSl, fRkJe, fKcSl, fKcDj, fKcJe) VALUES (1, 'A', 10, 40, 10, 4, 40)");
  conn().execute("INSERT INTO tVUD_CkHt01 (fInvID, fInvType, fInvNo, fInvDate) VALUES (51, 23, 'CG01', '2024-03-01')");
  conn().execute("INSERT INTO tVUD_CkHt02 (fInvID, fRowID, fCpID, fInvSL, fInvSL2) VALUES (51, 1, 1, 8, 8)");
  conn().execute("INSERT INTO tVUD_CkTj_tmp (fCpID, fKcDj) VALUES (1, 4)");
  // A sale (order, out cost, stock) and a receipt (order, stock, overall cost, history).
  const int sale = bill({2, "CK001", {{1, 3, 9, 2}}, 9, "A", "", "XS01", 27});
  const int receipt = bill({1, "RK001", {{1, 5, 6}}, 9, "A", "", "CG01", 30});
  const QStringList before = everything();
  // Takes away the table that the posting writes to, so the approval fails after its other steps
  // have run. The snapshot comes before the rename, and the name is put back before the second
  // one.
  conn().execute("ALTER TABLE tAccountDetail RENAME TO tAccountDetail_gone");
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  EXPECT_FALSE(approveBill(2, sale, 0, false, false, "出库单审核"));
  EXPECT_FALSE(approveBill(1, receipt, 0, false, false, "入库单审核"));
  conn().execute("ALTER TABLE tAccountDetail_gone RENAME TO tAccountDetail");
  EXPECT_EQ(everything(), before);
  ASSERT_EQ(ui_.shown().size(), 2u);
  for (const testing::Shown& m : ui_.shown()) {
    EXPECT_EQ(m.text, "应收应付款自动挂入“客户往来帐户”错误，审核操作未完成！");
    // The failure is shown under a title of its own and not under the one the caller passed in.
    EXPECT_NE(m.title, "出库单审核");
  }
}

TEST_P(Approve, TheQuestionAndTheNoticeOnlyWhenAsked) {
  const int id = bill({2, "CK001", {{1, 1, 9, 2}}});
  // With the fifth argument true, approveBill asks first, and Cancel ends it with nothing written.
  ui_.answer(ui::vbCancel);
  EXPECT_FALSE(approveBill(2, id, 0, false, true, "出库单审核"));
  EXPECT_EQ(approver(id), "");
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  EXPECT_TRUE(approveBill(2, id, 0, false, true, "出库单审核"));
  // Three boxes so far: the question that was cancelled, the question that was confirmed, and the
  // closing notice.
  ASSERT_EQ(ui_.shown().size(), 3u);
  EXPECT_EQ(ui_.shown()[0].text, "CK001：单据审核，系统将同时进行库存数刷新、往来帐处理等操作，确定？");
  EXPECT_EQ(ui_.shown()[0].title, "单据审核");
  EXPECT_EQ(ui_.shown()[2].text, "CK001：单据审核完毕！");
  // A refusal is told even when the question and the notice are switched off.
  ui_.answer(ui::vbOK);
  EXPECT_FALSE(approveBill(2, id, 0, false, false, "出库单审核"));
  EXPECT_EQ(ui_.shown().back().text, "该单据已经审核！");
  EXPECT_EQ(ui_.shown().back().title, "出库单审核");
  // An order's question has no stock sentence; after an add nothing is asked or told.
  conn().execute("INSERT INTO tVUD_CkHt01 (fInvID, fInvType, fInvNo, fInvDate, fInvSHR) VALUES (60, 24, 'XS02', '2024-03-01', '')");
  ui_.answer(ui::vbCancel);
  EXPECT_FALSE(approveBill(24, 60, 0, false, true));
  EXPECT_EQ(ui_.shown().back().text, "XS02：单据审核，确定？");
  const size_t mark = ui_.shown().size();
  EXPECT_TRUE(approveBill(24, 60, 0, false, false));
  EXPECT_EQ(ui_.shown().size(), mark);
}

TEST_P(Approve, TheApproverMarkOnlyAfterAnApproval) {
  const int id = bill({2, "CK001", {{1, 1, 9, 2}}});
  QWidget window;
  QPushButton save(&window);
  QLabel mark(&window);
  QFrame frame(&window);
  // Positions are in twips. The frame starts out at a different left edge and width, so the test
  // can see it being fitted around the mark: 50 further left and 100 wider, with its top
  // unchanged.
  ui::place(&mark, 3000, 600, 600, 300);
  ui::place(&frame, 0, 570, 100, 360);
  mark.hide();
  frame.hide();
  ASSERT_TRUE(approveAndMark(2, id, 0, false, "出库单审核", save, mark, frame));
  EXPECT_FALSE(save.isEnabled());
  EXPECT_EQ(mark.text(), "张三");
  // Asks for isHidden and not isVisible: the parent window is never shown, so no child would count
  // as visible.
  EXPECT_FALSE(mark.isHidden());
  EXPECT_FALSE(frame.isHidden());
  const QRect m = ui::rectTw(&mark), f = ui::rectTw(&frame);
  // Within a pixel: twips are placed in whole pixels.
  EXPECT_NEAR(f.left(), m.left() - 50, ui::kTwipsPerPixel);
  EXPECT_NEAR(f.width(), m.width() + 100, ui::kTwipsPerPixel);
  EXPECT_EQ(f.top(), 570);

  // Refused: the window stays as it was.
  QPushButton again(&window);
  QLabel none(&window);
  // The bill is approved by now, so this second attempt is refused and its message needs an
  // answer.
  ui_.answer(ui::vbOK);
  EXPECT_FALSE(approveAndMark(2, id, 0, false, "出库单审核", again, none, frame));
  EXPECT_TRUE(again.isEnabled());
  EXPECT_EQ(none.text(), "");
}

TEST_P(Approve, StateAndOwnershipAreCheckedInsideTheTransaction) {
  const int open = bill({1, "RK001", {{1, 10, 5}}, 9});
  // Approved on paper only, by a third user who is neither the caller 张三 nor the supervisor.
  const int done = bill({1, "RK002", {{1, 10, 5}}, 9, "A", "", "", 50, "王五"});
  const QStringList before = everything();
  struct Case {
    int id;
    bool unapprove;
    QString user, message;
  };
  for (const Case& c : std::vector<Case>{
           {done, false, "张三", "该单据已经审核！"},
           {open, true, "主管", "该单据尚未审核！"},
           // Neither the owner nor the bill's approver, however the bill was reached.
           {done, true, "张三", "反审核：必须是“系统管理员”或者是该单据原“审核人”，才能够操作！"}}) {
    const ApproveResult r = approve(c.id, c.unapprove, 0, c.user);
    EXPECT_FALSE(r.done);
    EXPECT_EQ(r.message, c.message);
  }
  // None of the three refusals may leave a trace, neither in the approver field nor in stock or
  // postings.
  EXPECT_EQ(everything(), before);
  // The user named as the bill's approver may take the approval back.
  EXPECT_TRUE(approve(done, true, 0, "王五").done);
}

TEST_P(Approve, UnapprovalLeavesHandTypedEntriesAndStopsAtAnAuditedPosting) {
  const int id = bill({1, "RK001", {{1, 10, 5}}, 9, "A", "", "", 50});
  // The bill now has one posted entry. The next rows resemble it: X1 shares its number and date
  // but has another brief text, and X2 shares its number and brief text but has another date. Only
  // a match on all three finds the posted entry.
  ASSERT_TRUE(approve(id).done);
  // Typed by hand with the bill's number and date, and the same number on another day.
  conn().execute("INSERT INTO tAccountDetail (fDate, fCompID, fType1, fType2, fAcntNo, fMoneyA, fBrief, fInvID) VALUES "
                 "('2024-03-05', 9, 0, 2, 'X1', 5, '手工', 'RK001'), ('2024-03-06', 9, 0, 2, 'X2', 5, '自动挂入', 'RK001')");
  // Marks the posted entry alone as checked, since X1 differs in the brief text and X2 in the
  // date.
  conn().execute("UPDATE tAccountDetail SET fChecker = '会计' WHERE fBrief = '自动挂入' AND fDate = '2024-03-05'");
  EXPECT_EQ(postedEntryChecker(1, id), "会计");
  const QStringList before = everything();
  const ApproveResult refused = approve(id, true);
  EXPECT_FALSE(refused.done);
  // Compares only the beginning of the message, up to where it says what has to be done first.
  EXPECT_TRUE(refused.message.startsWith("该单据所对应的“挂帐凭证”已经审核，不能进行单据反审核操作！\n\n须先在"));
  EXPECT_EQ(everything(), before);

  // A checker on a hand-typed entry of the bill does not count.
  conn().execute("UPDATE tAccountDetail SET fChecker = CASE WHEN fAcntNo = 'X1' THEN '会计' ELSE '' END");
  EXPECT_EQ(postedEntryChecker(1, id), "");
  ASSERT_TRUE(approve(id, true).done);
  // The posted entry is gone and both lookalikes remain.
  EXPECT_EQ(rows("SELECT fAcntNo FROM tAccountDetail ORDER BY fAcntNo"), QStringList({"X1", "X2"}));
}

TEST_P(Approve, ABillWithoutClassGetsOnlyItsApprover) {
  const int id = bill({9, "QT001", {{1, 10, 5}}, 9});
  const QStringList before = everything();
  ASSERT_TRUE(approve(id).done);
  EXPECT_EQ(approver(id), "张三");
  // The approver is part of the snapshot, so it is cleared by hand. If the rest then equals the
  // state before, the approval wrote nothing else.
  conn().execute("UPDATE tVUD_CkDj01 SET fInvSHR = ''");
  EXPECT_EQ(everything(), before);
}

// Runs the suite's cases on each engine. The tests below stand outside it, because each of them
// needs one particular engine.
ZK_ON_BOTH_ENGINES(Approve);

// ---------------------------------------------------------------- two workstations

// Bills of the race: in- and out-bills over five products and two warehouses, each posting.
Head raceBill(int i) {
  // Even numbers are receipts and odd ones sales. Bill 6 is a receipt N0006 into warehouse B, with
  // products 2 and 3, 3 pieces each at a price of 4. Neighbouring bills share products, so two
  // workstations keep meeting on the same stock rows. Customer 9 makes each bill post an entry.
  const bool in = i % 2 == 0;
  Head h{in ? 1 : 2, QString("N%1").arg(i, 4, 10, QChar('0')), {}, 9, i % 3 ? "A" : "B"};
  for (int k = 0; k < 2; ++k)
    h.lines.push_back({1 + (i + k) % 5, double(1 + i % 4), double(3 + i % 5), in ? 1 : 2, 0, h.ck});
  h.total = 10;
  return h;
}

// One workstation: ZK_APPROVE_DB (PostgreSQL) or ZK_APPROVE_FILE (SQLite) names the set,
// ZK_APPROVE_KEYS the bills in order; prints the key of every bill it approved.
TEST(ApproveWorker, ApprovesItsBills) {
  // The race and the crash test start this same program again with only this test selected. In an
  // ordinary run neither variable is set and the test is skipped.
  const QString database = qEnvironmentVariable("ZK_APPROVE_DB"), file = qEnvironmentVariable("ZK_APPROVE_FILE");
  if (database.isEmpty() && file.isEmpty()) GTEST_SKIP() << "run by the two-workstation tests";
  testing::ensureApplication();
  testing::UiDriver ui;
  ScopedRecord record;
  std::shared_ptr<db::Connection> conn;
  if (!database.isEmpty()) {
    const QString port = qEnvironmentVariable("ZK_PG_PORT");
    ASSERT_EQ(db::openConnection(1, conn, qEnvironmentVariable("ZK_PG_HOST") + (port.isEmpty() ? "" : ":" + port),
                                 qEnvironmentVariable("ZK_PG_PASSWORD"), qEnvironmentVariable("ZK_PG_USER"), database),
              1);
  } else {
    conn = db::SqliteConnection::openFile(file, false);
  }
  setVudConnection(conn);
  // Tells the parent that the connection is open. The flush is needed because output to a pipe is
  // buffered and the parent waits for this line.
  std::printf("start\n");
  std::fflush(stdout);
  // Both workstations begin together when the race asks for it.
  const QString go = qEnvironmentVariable("ZK_APPROVE_GO");
  while (!go.isEmpty() && !QFile::exists(go)) QThread::msleep(1);
  // The name the approvals are made under, which tells the two workstations apart.
  const QString user = qEnvironmentVariable("ZK_APPROVE_USER");
  // Each key is the type and the bill's key with a colon between them, as in "2:15".
  for (const QString& key : qEnvironmentVariable("ZK_APPROVE_KEYS").split(',')) {
    const ApproveResult r = runApproval(int16_t(key.section(':', 0, 0).toInt()), key.section(':', 1).toInt(), 0, false,
                                        user, "主管");
    // Says nothing about a bill that is already approved. That is expected for the bill both
    // workstations share, and for bills finished in an earlier round of the crash test.
    if (r.done) std::printf("approved %s\n", qPrintable(key.section(':', 1)));
    else if (r.message != "该单据已经审核！") std::printf("failed %s %s\n", qPrintable(key), qPrintable(r.message));
    // Flushed after each bill, so the parent learns of an approval at once and the line is not
    // lost when the process is killed.
    std::fflush(stdout);
  }
}

QProcess* startWorker(QObject* parent, const QString& envName, const QString& envValue, const QString& user,
                      const QStringList& keys) {
  auto* p = new QProcess(parent);
  // Copies the parent's environment as it is at this moment. A variable set with qputenv just
  // before the call, like ZK_APPROVE_GO, therefore reaches the worker too.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(envName, envValue);
  env.insert("ZK_APPROVE_USER", user);
  env.insert("ZK_APPROVE_KEYS", keys.join(','));
  p->setProcessEnvironment(env);
  p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ApproveWorker.*"});
  return p;
}

// Reads the stock as the approvals left it, rebuilds it from the bills up to a date after all of
// them, and expects the same rows. An update lost between two processes would show as a
// difference. The rebuild uses the library's connection, so the caller must have set that to the
// same set.
QStringList rebuiltEqualsApproved(db::Connection& c) {
  const QString sql = QString("SELECT %1 FROM tVUD_CkTj ORDER BY fCpID, fCkName").arg(kStockCols);
  const QStringList approved = rowsOf(c, sql);
  EXPECT_TRUE(refreshCkTj(QDate(2030, 1, 1)));
  EXPECT_EQ(rowsOf(c, sql).join('\n').toStdString(), approved.join('\n').toStdString());
  return approved;
}

TEST(ApproveRace, TwoWorkstationsApproveAtOnceAndLoseNothing) {
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  testing::ensureApplication();
  ScopedRecord record;
  schema(pg.conn());
  // The shared bill first on both ends, so that both approve it at the same moment.
  QStringList mine{"1:401"}, theirs{"1:401"};
  for (int i = 1; i <= 401; ++i) {
    const Head h = raceBill(i);
    addBill(pg.conn(), i, h);
    const QString key = QString("%1:%2").arg(h.type).arg(i);
    // The shared bill already heads both lists. Of the others, 1 to 200 go to one workstation and
    // 201 to 400 to the other.
    if (i == 401) continue;
    (i <= 200 ? mine : theirs) << key;
  }
  QTemporaryDir dir;
  const QString go = dir.filePath("go");
  // Set only while the two workers are being started, as they copy it then. Removed afterwards, so
  // a worker started later in this process does not wait for a file that never comes.
  qputenv("ZK_APPROVE_GO", go.toUtf8());
  QObject owner;
  QProcess* a = startWorker(&owner, "ZK_APPROVE_DB", pg.database(), "甲", mine);
  QProcess* b = startWorker(&owner, "ZK_APPROVE_DB", pg.database(), "乙", theirs);
  qunsetenv("ZK_APPROVE_GO");
  // Both must have reported their start before the file is made, or the first could be well ahead
  // of the second.
  for (QProcess* p : {a, b}) ASSERT_TRUE(p->waitForReadyRead(60000));
  QFile(go).open(QIODevice::WriteOnly);
  QString output;
  for (QProcess* p : {a, b}) {
    ASSERT_TRUE(p->waitForFinished(600000));
    output += QString::fromUtf8(p->readAllStandardOutput());
    EXPECT_EQ(p->exitCode(), 0) << output.toStdString();
  }
  EXPECT_FALSE(output.contains("failed")) << output.toStdString();
  // Exactly one of the two may approve the shared bill. The other finds it approved and stays
  // silent.
  EXPECT_EQ(output.count("approved 401\n"), 1);
  setVudConnection(pg.connection());
  EXPECT_EQ(rowsOf(pg.conn(), "SELECT COUNT(*) FROM tVUD_CkDj01 WHERE fInvSHR <> ''"), QStringList{"401"});
  rebuiltEqualsApproved(pg.conn());
  // One entry for each bill and no voucher number given twice, although both processes were
  // drawing the next number at the same time.
  EXPECT_EQ(rowsOf(pg.conn(), "SELECT COUNT(*), COUNT(DISTINCT fAcntNo), COUNT(DISTINCT fInvID) FROM tAccountDetail"),
            QStringList{"401/401/401"});
}

TEST(ApproveCrash, AKilledApprovalLeavesEachBillWhollyApprovedOrUntouched) {
  QTemporaryDir dir;
  const QString path = dir.filePath("crash.db");
  testing::ensureApplication();
  ScopedRecord record;
  QStringList keys;
  {
    // The block ends before the first worker starts, so this connection to the file is released by
    // then.
    std::shared_ptr<db::Connection> c = db::createDatabaseFile(path, "pw");
    schema(*c);
    for (int i = 1; i <= 400; ++i) {
      const Head h = raceBill(i);
      addBill(*c, i, h);
      keys << QString("%1:%2").arg(h.type).arg(i);
    }
  }
  QObject owner;
  // Each round carries on with the same file. Its worker passes over the bills approved earlier
  // and goes on from there, so the kills fall on different bills.
  for (int round = 0; round < 4; ++round) {
    QProcess* p = startWorker(&owner, "ZK_APPROVE_FILE", path, "甲", keys);
    // Killed once it has approved a bill of its own: on a slow build the first one takes
    // longer than the pause, and a run killed before it tells nothing.
    QByteArray said;
    while (!said.contains("approved ") && p->waitForReadyRead(60000)) said += p->readAllStandardOutput();
    // A worker that has nothing left to approve ends by itself, which is accepted as well.
    ASSERT_TRUE(said.contains("approved ") || p->state() == QProcess::NotRunning) << said.constData();
    // A random pause of 5 to 149 milliseconds, so the kill can fall at any step of an approval.
    // SIGKILL gives the process no chance to roll back or close the file.
    QThread::msleep(QRandomGenerator::global()->bounded(5, 150));
    if (const qint64 pid = p->processId(); pid > 0) ::kill(pid_t(pid), SIGKILL);  // 0: it has ended
    // Waits until the process is really gone before the next round opens the file.
    p->waitForFinished(60000);
  }
  std::shared_ptr<db::Connection> c = db::SqliteConnection::openFile(path, false);
  setVudConnection(c);
  const QStringList approved = rowsOf(*c, "SELECT fInvID FROM tVUD_CkDj01 WHERE fInvSHR <> '' ORDER BY fInvID");
  // Without this, the comparisons below would also pass on a set where nothing was approved.
  EXPECT_FALSE(approved.isEmpty());
  // Every approved bill has its entry, its out costs and its history; no other bill has any.
  EXPECT_EQ(rowsOf(*c, "SELECT h.fInvID FROM tVUD_CkDj01 h JOIN tAccountDetail e ON e.fInvID = h.fInvNo ORDER BY h.fInvID"),
            approved);
  // The join above only sees entries that match a bill. The plain count also rules out entries
  // that belong to none.
  EXPECT_EQ(rowsOf(*c, "SELECT COUNT(*) FROM tAccountDetail"), QStringList{QString::number(approved.size())});
  // Comparing two conditions with <> counts the lines where only one of them holds: approved
  // without an out cost, or with an out cost but not approved. Both would be a half-finished
  // approval.
  EXPECT_EQ(rowsOf(*c, "SELECT COUNT(*) FROM tVUD_CkDj02 l JOIN tVUD_CkDj01 h ON h.fInvID = l.fInvID "
                       "WHERE h.fInvType = 2 AND (h.fInvSHR <> '') <> (l.fInvDJ2 <> 0)"),
            QStringList{"0"});
  // The same either-or test for receipts, with the supplier history in place of the out cost.
  EXPECT_EQ(rowsOf(*c, "SELECT COUNT(*) FROM tVUD_CkDj01 h WHERE h.fInvType = 1 AND (h.fInvSHR <> '') <> "
                       "EXISTS (SELECT 1 FROM tVUD_CpGys g WHERE g.fInvNo = h.fInvNo)"),
            QStringList{"0"});
  // The stock is checked last, since the rebuild overwrites the figures that the approvals left.
  rebuiltEqualsApproved(*c);
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
