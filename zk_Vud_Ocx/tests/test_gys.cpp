// The supplier history kept on approval and rebuilt from the open in-bills, on both engines.
#include "VudTest.h"

#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/mdlVudGys.h"

namespace zk_Vud_Ocx::test {
namespace {

class Gys : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The base set-up can skip or fail without leaving this function, and the tables below need
    // its connection.
    if (IsSkipped() || HasFatalFailure()) return;
    makeTables(conn());
    // Supplier names are looked up here by key; the refresh copies them into the product rows.
    conn().execute("CREATE TABLE cards (fID INTEGER PRIMARY KEY, CompName VARCHAR(80))");
    conn().execute("INSERT INTO cards (fID, CompName) VALUES (7, '供应商甲'), (8, '供应商乙')");
    setVudConnection(conn_);
  }
  // A bill with lines {product, supplier}.
  void bill(int id, int type, const QString& no, const QString& date, const QString& approver,
            const std::vector<std::pair<int, int>>& lines) {
    conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate, fInvSHR) VALUES (?, ?, ?, ?, ?)",
                   {id, type, no, date, approver});
    int row = 0;
    for (const auto& [cp, kh] : lines)
      conn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fRowID, fInvNo, fInvDate, fCpID, fKhID, fInvSL, fInvDJ) "
                     "VALUES (?, ?, ?, ?, ?, ?, 2, 1.5)",
                     {id, ++row, no, date, cp, kh});
  }
  void history(int cp, int kh, const QString& date, const QString& no) {
    conn().execute("INSERT INTO tVUD_CpGys (fCpID, fKhID, fCpSl, fCpPrice, fInvDate, fInvNo) VALUES (?, ?, 1, 1, ?, ?)",
                   {cp, kh, date, no});
  }
  // "product/supplier/date/number" of every history row, sorted.
  QStringList rows() {
    QStringList l;
    // Read without ORDER BY and sorted as text afterwards, so the expected lists are in text order
    // on both engines.
    db::Recordset rs = conn().open("SELECT fCpID, fKhID, fInvDate, fInvNo FROM tVUD_CpGys");
    for (; !rs.EOF_(); rs.MoveNext())
      l << QString("%1/%2/%3/%4").arg(rs[0].toString(), rs[1].toString(), rs[2].toString().left(10), rs[3].toString());
    l.sort();
    return l;
  }
  QString supplierOf(int cp) {
    db::Recordset rs = conn().open("SELECT fKhID, fKhName FROM tVUD_Cp WHERE fCpID = ?", {cp});
    return rs[0].toString() + "/" + rs[1].toString();
  }

  ScopedRecord record_;
  testing::UiDriver ui_;
};

TEST_P(Gys, ApprovalAddsTheBillsLinesAndUnapprovalRemovesThem) {
  // Product 2 has supplier 0. Approval still records it, unlike the refresh tested further down.
  bill(10, 1, "RK001", "2024-03-05", "", {{1, 7}, {2, 0}, {3, 8}});
  // A stray line under the same number and a closed month's row of that number are not this bill's.
  conn().execute("INSERT INTO tVUD_CkDj02 (fInvID, fInvNo, fInvDate, fCpID, fKhID) VALUES (99, 'RK001', '2024-03-05', 4, 7)");
  history(5, 7, "2024-01-10", "RK001");
  {
    // setCpGys runs inside the caller's transaction and leaves the commit to it, as in a real
    // approval.
    db::Transaction tx = conn().begin();
    EXPECT_TRUE(setCpGys("RK001", false));
    tx.commit();
  }
  // Product 4 is absent: its line carries the number RK001 but bill key 99, so the number alone
  // must not select lines.
  EXPECT_EQ(rows(), (QStringList{"1/7/2024-03-05/RK001", "2/0/2024-03-05/RK001", "3/8/2024-03-05/RK001",
                                 "5/7/2024-01-10/RK001"}));
  {
    db::Transaction tx = conn().begin();
    // With true the bill's rows are taken out again. The January row shares the number but not the
    // date, and it stays.
    EXPECT_TRUE(setCpGys("RK001", true));
    tx.commit();
  }
  EXPECT_EQ(rows(), QStringList{"5/7/2024-01-10/RK001"});
  // Other bill types never reach the history.
  bill(11, -1, "TH001", "2024-03-06", "", {{1, 7}});
  EXPECT_TRUE(setCpGys("TH001", false));
  EXPECT_EQ(rows().size(), 1);
}

TEST_P(Gys, FailureInsideAnApprovalIsToldAndTheApprovalCommits) {
  bill(10, 1, "RK001", "2024-03-05", "", {{1, 7}});
  // Without the history table the statement inside setCpGys fails, while the approval around it
  // has to go on.
  conn().execute("DROP TABLE tVUD_CpGys");
  ui_.answer(ui::vbOK);
  {
    db::Transaction tx = conn().begin();
    conn().execute("UPDATE tVUD_CkDj01 SET fInvSHR = '张' WHERE fInvID = 10");
    EXPECT_FALSE(setCpGys("RK001", false));
    // On PostgreSQL a failed statement blocks its transaction until a rollback. That this update
    // and the commit still work shows that the failure was confined to setCpGys.
    conn().execute("UPDATE tVUD_CkDj01 SET fInvJE = 3 WHERE fInvID = 10");
    tx.commit();
  }
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_TRUE(ui_.shown()[0].text.startsWith("刷新产品供应商错误：")) << ui_.shown()[0].text.toStdString();
  EXPECT_EQ(conn().open("SELECT fInvSHR FROM tVUD_CkDj01 WHERE fInvID = 10")[0].toString(), "张");
}

TEST_P(Gys, RefreshRebuildsFromTheDateAndSetsEachProductsNewestSupplier) {
  for (int cp : {1, 2, 3, 4})
    conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fKhID, fKhName) VALUES (?, ?, 5, '旧')", {cp, QString("P%1").arg(cp)});
  history(3, 7, "2024-01-10", "RK000");             // closed month: stays
  history(3, 8, "2024-02-20", "RK009");             // before the date: stays, once
  history(1, 9, "2024-03-02", "RK-GONE");           // from the date on: rebuilt away
  bill(9, 1, "RK009", "2024-02-20", "张", {{3, 8}});
  // Product 1 appears twice, once with supplier 0. The rebuild leaves that line out, so RK001
  // yields two history rows from three lines.
  bill(10, 1, "RK001", "2024-03-05", "张", {{1, 7}, {2, 8}, {1, 0}});
  bill(11, 1, "RK002", "2024-03-20", "张", {{1, 8}});
  bill(12, 1, "RK003", "2024-03-21", "", {{2, 9}});  // not approved
  bill(13, -1, "TH001", "2024-03-22", "张", {{2, 9}});
  const QStringList expected{"1/7/2024-03-05/RK001", "1/8/2024-03-20/RK002", "2/8/2024-03-05/RK001",
                             "3/7/2024-01-10/RK000", "3/8/2024-02-20/RK009"};
  // The second run starts from the result of the first and must give the same rows: nothing
  // doubled, nothing lost.
  for (int run = 0; run < 2; ++run) {
    EXPECT_TRUE(refreshCpGys(QDate(2024, 3, 1)));
    EXPECT_EQ(rows(), expected) << run;
  }
  // Product 1 has supplier 7 on 5 March and 8 on 20 March, so 8 wins.
  EXPECT_EQ(supplierOf(1), "8/供应商乙");
  EXPECT_EQ(supplierOf(2), "8/供应商乙");
  // Both history rows of product 3 lie before the refresh date, yet the newer one, of 20 February,
  // sets the supplier: the whole history counts, not just the rebuilt part.
  EXPECT_EQ(supplierOf(3), "8/供应商乙");
  EXPECT_EQ(supplierOf(4), "5/旧") << "no history: kept";
  // A supplier card that is gone leaves the key and an empty name.
  conn().execute("DELETE FROM cards WHERE fID = 8");
  EXPECT_TRUE(refreshCpGys(QDate(2024, 3, 1)));
  EXPECT_EQ(supplierOf(1), "8/");

  // A failure changes nothing.
  history(2, 7, "2024-03-30", "RK-X");
  // The name lookup now fails. RK-X has no bill and would be rebuilt away, so its survival, as the
  // sixth row, shows that the deletion was rolled back too.
  conn().execute("DROP TABLE cards");
  ui_.answer(ui::vbOK);
  EXPECT_FALSE(refreshCpGys(QDate(2024, 3, 1)));
  EXPECT_EQ(rows().size(), expected.size() + 1);
  EXPECT_EQ(supplierOf(1), "8/");
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_TRUE(ui_.shown()[0].text.startsWith("刷新产品供应商错误："));
}

ZK_ON_BOTH_ENGINES(Gys);

}  // namespace
}  // namespace zk_Vud_Ocx::test
