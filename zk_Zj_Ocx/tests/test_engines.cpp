// The library's statements on both engines: holders, entries with balances, the audit link.
#include "ZjTest.h"

#include "testing/EngineFixture.h"
#include "zk_Zj_Ocx/mdlEntries.h"
#include "zk_Zj_Ocx/mdlHolders.h"
#include "zk_Zj_Ocx/tables.h"

namespace zk_Zj_Ocx::test {

class ZjEngines : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    for (const db::TableDecl& t : tables()) db::ensureTable(conn(), t);
    ensureCards(conn());
  }
};

TEST_P(ZjEngines, HoldersEntriesAndAuditLink) {
  db::Connection& c = conn();
  insertDefaultFundAccounts(c);
  const qint64 a = addHolder(c, kCustomers, {"K1", "Abc公司"}, 1);
  addHolder(c, kCustomers, {"K2", "乙公司"}, 2);
  std::array<std::optional<QString>, 7> ticked;
  ticked[1] = QStringLiteral("abc*");
  db::Recordset found = queryHolders(c, kCustomers, getHolderFilter(c.dialect(), kCustomers, ticked, 1), false, {}, true);
  ASSERT_EQ(found.RecordCount(), 1);
  EXPECT_EQ(found[12].toLong(), a);

  EntryValues v;
  v.date = QDate(2024, 3, 5);
  v.holder = a;
  v.moneyA = 100;
  v.moneyB = 30;
  v.fundKey = 1;
  v.user = QStringLiteral("u");
  const qint64 key = insertEntry(c, v, QStringLiteral("XXXX"));
  EXPECT_EQ(v.acntNo, QStringLiteral("0001"));
  v.kind = 2;
  v.moneyA = v.moneyB = 50;
  v.fundKey = 0;
  insertEntry(c, v, QStringLiteral("XXXX"));
  EXPECT_EQ(v.acntNo, QStringLiteral("0002"));

  EntryFilterInput in;
  in.audited = in.unaudited = true;
  db::Recordset rows = queryEntries(c, kCustomers, getEntryFilter(c.dialect(), in), HolderScope::Selected, {}, a, false);
  EntryList list = buildEntryList(rows, kCustomers, 0, a, 0);
  ASSERT_EQ(list.lines.size(), 2u);
  EXPECT_EQ(list.lines[0].cells[6], QStringLiteral("70.00"));
  EXPECT_EQ(list.lines[1].cells[6], QStringLiteral("70.00"));
  EXPECT_EQ(list.lines[0].cells[1], QStringLiteral("2024-03-05"));

  EntryValues shown = v;
  shown.moneyB = 30;
  shown.kind = 1;
  shown.acntNo = QStringLiteral("0001");
  shown.fundKey = 1;
  EXPECT_TRUE(auditEntry(c, key, shown, QStringLiteral("Abc公司"), QStringLiteral("审核员")));
  EXPECT_EQ(db::getSqlValue(c, QStringLiteral("Select fBrief From tAccountDetail Where fType1=1 And fID2=?"), {key}),
            QStringLiteral("挂入-Abc公司"));
  EXPECT_FALSE(linkedEntryAudited(c, key));
  // Another station's change in between is not overwritten.
  EXPECT_THROW(unauditEntry(c, key, true, QString()), StaleEntry);
  EXPECT_THROW(auditEntry(c, key, shown, QStringLiteral("x"), QStringLiteral("y")), StaleEntry);
  EntryValues changed = shown;
  changed.checker.clear();
  EXPECT_THROW(updateEntry(c, key, changed), StaleEntry);
  EXPECT_THROW(deleteEntry(c, key), StaleEntry);
  unauditEntry(c, key, true, QStringLiteral("审核员"));
  EXPECT_EQ(db::getTableCount(c, QStringLiteral("tAccountDetail"), QStringLiteral("fType1=1")), 0);
  EXPECT_EQ(holderDeleteGuard(c, kCustomers, a), DeleteGuard::Entries);
}

ZK_ON_BOTH_ENGINES(ZjEngines);

}  // namespace zk_Zj_Ocx::test
