// The library's statements on both engines: holders, entries with balances, the audit link.
#include "ZjTest.h"

#include "testing/EngineFixture.h"
#include "vb/Conv.h"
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
  shown.moneyA = 100;
  shown.moneyB = 30;
  shown.kind = 1;
  shown.acntNo = QStringLiteral("0001");
  shown.fundKey = 1;
  const AuditResult audit = auditEntry(c, key, kCustomers, entryTexts(shown), 1, QStringLiteral("Abc公司"),
                                       QStringLiteral("审核员"));
  EXPECT_TRUE(audit.changed.empty());
  EXPECT_TRUE(audit.linked);
  EXPECT_EQ(db::getSqlValue(c, QStringLiteral("Select fBrief From tAccountDetail Where fType1=1 And fID2=?"), {key}),
            QStringLiteral("挂入-Abc公司"));
  EXPECT_FALSE(linkedEntryAudited(c, key));
  // Another station's change in between is not overwritten.
  EXPECT_THROW(unauditEntry(c, key, true, QString()), StaleEntry);
  EXPECT_THROW(auditEntry(c, key, kCustomers, entryTexts(shown), 1, QStringLiteral("x"), QStringLiteral("y")), StaleEntry);
  EntryValues changed = shown;
  changed.brief = QStringLiteral("改");
  EXPECT_THROW(updateEntry(c, key, entryTexts(shown), changed), StaleEntry);
  EXPECT_THROW(deleteEntry(c, key), StaleEntry);
  unauditEntry(c, key, true, QStringLiteral("审核员"));
  EXPECT_EQ(db::getTableCount(c, QStringLiteral("tAccountDetail"), QStringLiteral("fType1=1")), 0);
  EXPECT_EQ(holderDeleteGuard(c, kCustomers, a), DeleteGuard::Entries);
}

// Two stations on one entry, each on its own connection: a modify writes only the values its
// station changed; a value both changed comes back with what is stored, and nothing is
// written until the station has seen it; a number another entry bears, or an entry gone,
// refuses the save.
TEST_P(ZjEngines, AModifyWritesOnlyWhatItsStationChanged) {
  std::shared_ptr<db::Connection> other;
  ASSERT_EQ(db::openFromConnectionString(conn().connectionString(), other), 1);
  const qint64 a = addHolder(conn(), kCustomers, {"K1", "甲公司"}, 0);
  EntryValues read;
  read.date = QDate(2026, 1, 5);
  read.holder = a;
  read.acntNo = QStringLiteral("202601WL00014");
  read.moneyA = 1000;
  read.brief = QStringLiteral("货款");
  read.moneyCode = QStringLiteral("RMB");
  const qint64 key = insertEntry(conn(), read);
  EntryValues taken = read;
  taken.acntNo = QStringLiteral("202601WL00015");
  insertEntry(conn(), taken);
  const auto stored = [&](const char* column) {
    return db::getSqlValue(conn(), QStringLiteral("Select ") + QLatin1String(column) +
                                       QStringLiteral(" From tAccountDetail Where fID=?"),
                           {key});
  };

  // Station 1 sets the amount; station 2, still showing 1000, changes only the summary.
  EntryValues one = read;
  one.moneyA = 1200;
  EXPECT_TRUE(updateEntry(*other, key, entryTexts(read), one).empty());
  EntryValues two = read;
  two.brief = QStringLiteral("预付款");
  EXPECT_TRUE(updateEntry(conn(), key, entryTexts(read), two).empty());
  EXPECT_DOUBLE_EQ(vb::Val(stored("fMoneyA")), 1200);
  EXPECT_EQ(stored("fBrief"), QStringLiteral("预付款"));

  // Station 2 now changes the amount and the handler over the 1000 it still shows.
  EntryTexts shown = entryTexts(two);
  EntryValues again = two;
  again.moneyA = 900;
  again.doneman = QStringLiteral("张三");
  const std::vector<EntryChange> both = updateEntry(conn(), key, shown, again);
  ASSERT_EQ(both.size(), 1u);
  EXPECT_EQ(both[0].column, QStringLiteral("fMoneyA"));
  EXPECT_EQ(both[0].stored, QStringLiteral("1200.00"));
  EXPECT_DOUBLE_EQ(vb::Val(stored("fMoneyA")), 1200) << "nothing written before it is seen";
  EXPECT_EQ(stored("fDoneman"), QString());
  shown[both[0].column] = both[0].stored;  // seen, and written over
  EXPECT_TRUE(updateEntry(conn(), key, shown, again).empty());
  EXPECT_DOUBLE_EQ(vb::Val(stored("fMoneyA")), 900);
  EXPECT_EQ(stored("fDoneman"), QStringLiteral("张三"));
  EXPECT_EQ(stored("fBrief"), QStringLiteral("预付款"));

  // The same value typed at both stations is no conflict.
  shown = entryTexts(again);
  EntryValues alike = again;
  alike.brief = QStringLiteral("同");
  EXPECT_TRUE(updateEntry(*other, key, shown, alike).empty());
  EXPECT_TRUE(updateEntry(conn(), key, shown, alike).empty());

  EntryValues renumbered = alike;
  renumbered.acntNo = QStringLiteral("202601WL00015");
  EXPECT_THROW(updateEntry(conn(), key, entryTexts(alike), renumbered), VoucherTaken);
  EXPECT_EQ(stored("fAcntNo"), QStringLiteral("202601WL00014"));
  // A new entry under a number in use is refused too; a proposed number is taken afresh.
  EntryValues copy = alike;
  EXPECT_THROW(insertEntry(conn(), copy), VoucherTaken);
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tAccountDetail")), 2);
  insertEntry(conn(), copy, QStringLiteral("yyyymmWLXXXXX"));
  EXPECT_EQ(copy.acntNo, QStringLiteral("202601WL00016"));

  conn().execute(QStringLiteral("Delete From tAccountDetail Where fID=?"), {key});
  EXPECT_THROW(updateEntry(*other, key, entryTexts(alike), renumbered), EntryGone);

  // What the panel does not show stays as stored: a linked fund entry keeps its link.
  const qint64 linked = insertEntry(conn(), taken, QStringLiteral("yyyymmWLXXXXX"));
  conn().execute(QStringLiteral("Update tAccountDetail Set fType1=1,fID2=7 Where fID=?"), {linked});
  EntryValues shownFund = taken;  // as the fund panel shows it: no link of its own
  shownFund.state = kFunds;
  shownFund.fundKey = 0;
  EntryValues fundChange = shownFund;
  fundChange.brief = QStringLiteral("改");
  EXPECT_TRUE(updateEntry(conn(), linked, entryTexts(shownFund), fundChange).empty());
  EXPECT_EQ(db::getSqlValue(conn(), QStringLiteral("Select fID2 From tAccountDetail Where fID=?"), {linked}).toInt(), 7);
}

// An audit audits what its station showed: an amount changed meanwhile comes back, nothing
// audited; seen, the audit books the linked fund entry from the amount stored.
TEST_P(ZjEngines, AnAuditOfAnEntryChangedMeanwhileIsAskedAbout) {
  insertDefaultFundAccounts(conn());
  const qint64 a = addHolder(conn(), kCustomers, {"K1", "甲公司"}, 0);
  EntryValues read;
  read.date = QDate(2026, 1, 5);
  read.holder = a;
  read.acntNo = QStringLiteral("V1");
  read.moneyA = 1000;
  read.moneyB = 800;
  read.fundKey = 1;
  const qint64 key = insertEntry(conn(), read);
  conn().execute(QStringLiteral("Update tAccountDetail Set fMoneyB=600 Where fID=?"), {key});
  EntryTexts shown = entryTexts(read);
  AuditResult r = auditEntry(conn(), key, kCustomers, shown, 1, QStringLiteral("甲公司"), QStringLiteral("会计"));
  ASSERT_EQ(r.changed.size(), 1u);
  EXPECT_EQ(r.changed[0].column, QStringLiteral("fMoneyB"));
  EXPECT_EQ(r.changed[0].stored, QStringLiteral("600.00"));
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tAccountDetail"), QStringLiteral("coalesce(fChecker,'')<>''")), 0);
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("tAccountDetail"), QStringLiteral("fType1=1")), 0);
  shown[r.changed[0].column] = r.changed[0].stored;
  r = auditEntry(conn(), key, kCustomers, shown, 1, QStringLiteral("甲公司"), QStringLiteral("会计"));
  EXPECT_TRUE(r.changed.empty());
  EXPECT_TRUE(r.linked);
  EXPECT_DOUBLE_EQ(vb::Val(db::getSqlValue(conn(), QStringLiteral("Select fMoneyB From tAccountDetail Where fID2=?"), {key})),
                   600);
}

// Ordered by name, holders and their entries stand in pinyin order, whether the list holds
// every holder or only those with entries.
TEST_P(ZjEngines, HoldersByNameStandInPinyinOrder) {
  EntryValues v;
  v.date = QDate(2026, 1, 5);
  v.moneyA = 1;
  int n = 0;
  for (const char* name : {"招商公司", "现金公司", "阿里公司"}) {
    v.holder = addHolder(conn(), kCustomers, {QStringLiteral("K%1").arg(++n), QString::fromUtf8(name)}, 0);
    v.acntNo = QStringLiteral("P%1").arg(n);
    insertEntry(conn(), v);
  }
  const QStringList pinyin{"阿里公司", "现金公司", "招商公司"};
  EntryFilterInput in;
  in.audited = in.unaudited = true;
  const Cond entries = getEntryFilter(conn().dialect(), in);
  for (const bool withEntries : {false, true}) {
    QStringList names;
    for (db::Recordset rs = queryHolders(conn(), kCustomers, {}, withEntries, entries, false); !rs.EOF_(); rs.MoveNext())
      names << rs[1].toString();
    EXPECT_EQ(names, pinyin) << (withEntries ? "holders with entries" : "every holder");
  }
  QStringList listed;
  for (db::Recordset rs = queryEntries(conn(), kCustomers, entries, HolderScope::All, {}, 0, false); !rs.EOF_();
       rs.MoveNext())
    listed << rs[2].toString();
  EXPECT_EQ(listed, pinyin);
}

ZK_ON_BOTH_ENGINES(ZjEngines);

}  // namespace zk_Zj_Ocx::test
