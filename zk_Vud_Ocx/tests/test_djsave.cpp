// Saving bills without the window: the check chain, the rows of each bill shape, the
// numbers under concurrent writers, and a failed save leaving the bill as it was.
#include "MasterTest.h"

#include "db/Connect.h"
#include "zk_Vud_Ocx/mdlDjSave.h"
#include "zk_Vud_Ocx/mdlVudDj.h"

#include <QCoreApplication>
#include <QProcess>

namespace zk_Vud_Ocx::test {
namespace {

// The date lies after the period start set in SetUp, so it passes the date check. Pass an empty ck
// for orders and plans, which are built here without a warehouse; the customer is always 7.
DjHead headOf(int16_t type, const QString& no, const QString& ck = QStringLiteral("总仓"), const QString& ck2 = {}) {
  DjHead h;
  h.invType = type;
  h.invNo = no;
  h.date = QDate(2024, 3, 5);
  h.ckName = ck;
  h.ckName2 = ck2;
  h.hb = QStringLiteral("RMB");
  h.khID = 7;
  return h;
}

// The price is fixed at 10 and the amount follows from the quantity: {1, 5} gives an amount of 50.
// The balance is 1 whatever the quantity, so a test can tell which of the two was stored.
std::vector<DjLine> linesOf(std::initializer_list<std::pair<int, double>> items) {
  std::vector<DjLine> out;
  for (const auto& [cp, sl] : items) {
    DjLine l;
    l.cpID = cp;
    l.sl = sl;
    l.dj = 10;
    l.je = sl * 10;
    l.balance = 1;
    out.push_back(l);
  }
  return out;
}

class DjSave : public MasterTest {
 protected:
  void SetUp() override {
    MasterTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The period start is the lower bound of the date check; bills dated 5 March pass it.
    vud().periodStart = QDate(2024, 3, 1);
  }
  // Rows of the lines table as "inv1/row/warehouse/direction/quantity".
  QStringList rows(const QString& family, int32_t key) {
    // The concatenation goes through the dialect because the two engines need not write it alike.
    // The quantity is cast to an integer, so use whole quantities with this helper. Ordering by
    // fInv1 first puts the bill's own rows (0) ahead of the counterpart rows (1).
    return column(QStringLiteral("SELECT %1 FROM %2 WHERE fInvID = ? ORDER BY fInv1, fRowID")
                      .arg(conn().dialect().concat({"CAST(fInv1 AS VARCHAR(5))", "'/'", "CAST(fRowID AS VARCHAR(5))",
                                                    "'/'", "fCkName", "'/'", "CAST(fInvInOut AS VARCHAR(5))", "'/'",
                                                    "CAST(CAST(fInvSL AS INTEGER) AS VARCHAR(20))"}),
                           family + "02"),
                  {key});
  }
  // Hands the bill's own number over as the proposal too, so a number already taken is redrawn
  // instead of refused. A test of a typed number must call addBill itself with a different
  // proposal.
  DjSaved add(const DjHead& h, const std::vector<DjLine>& l, const DjShape& s = {}) {
    return addBill(h, l, s, h.invNo, QStringLiteral("RKXXXX"));
  }
};

TEST_P(DjSave, CheckChainRefusesInItsOrder) {
  // One sales order (type 24) and one purchase order (type 23), for the cases that cite an order
  // of the right or wrong kind.
  conn().execute("INSERT INTO tVUD_CkHt01 (fInvID, fInvNo, fInvType, fInvDate) VALUES (1, 'XS01', 24, '2024-03-01')");
  conn().execute("INSERT INTO tVUD_CkHt01 (fInvID, fInvNo, fInvType, fInvDate) VALUES (2, 'CG01', 23, '2024-03-01')");
  struct Case {
    const char* what;
    int16_t type;
    // As the labels of the rows show, 1 is add, 3 delete, 4 approve and 5 unapprove.
    uint8_t action;
    QDate date;
    QString no, ck, ck2, ht;
    bool khChosen;
    QString expected;
  };
  // The first is the period start itself, which is allowed; the second is the day before it, 29
  // February in a leap year.
  const QDate ok(2024, 3, 1), before(2024, 2, 29);
  const QString dateMsg = QStringLiteral("单据日期：不能小于本期起始日期 2024-03-01！");
  // An empty expected text means the bill passes. Rows come in pairs where a rule has an
  // exception: equal warehouses are refused for a transfer (3) but not for an assembly (31), and
  // an unknown order stops an add but not a delete.
  const std::vector<Case> cases = {
      {"date before start, add", 1, 1, before, "R1", "A", "", "", true, dateMsg},
      {"date before start, delete", 1, 3, before, "R1", "A", "", "", true, dateMsg},
      {"date before start, approve", 1, 4, before, "R1", "A", "", "", true, dateMsg},
      {"date before start, unapprove", 1, 5, before, "R1", "A", "", "", true, dateMsg},
      {"date on the start", 1, 1, ok, "R1", "A", "", "", true, ""},
      {"empty number", 1, 1, ok, "", "A", "", "", true, "请输入单号！"},
      {"no warehouse", 1, 1, ok, "R1", "", "", "", true, "请输入[仓库] ！"},
      {"equal warehouses", 3, 1, ok, "R1", "A", "A", "", true, "出入仓库名称不能相同！"},
      {"assembly, equal warehouses", 31, 1, ok, "R1", "A", "A", "", true, ""},
      {"no customer", 1, 1, ok, "R1", "A", "", "", false, "请输入供应商！"},
      {"unknown order", 1, 1, ok, "R1", "A", "", "NO", true, "订单号 NO 不存在 ！"},
      {"in-bill citing a sales order", 1, 1, ok, "R1", "A", "", "XS01", true, "入库单，不能对应 销售订单 XS01 ！"},
      {"in-bill citing a purchase order", -1, 2, ok, "R1", "A", "", "CG01", true, ""},
      {"assembly citing a sales order", 31, 1, ok, "R1", "A", "B", "XS01", true, ""},
      {"retail bill citing an order", 5, 4, ok, "R1", "A", "", "CG01", true, "入库单，不能对应 采购订单 CG01 ！"},
      {"delete does not look at the order", 1, 3, ok, "R1", "A", "", "NO", true, ""},
  };
  for (const Case& k : cases) {
    DjHead h = headOf(k.type, k.no, k.ck, k.ck2);
    h.date = k.date;
    h.htNo = k.ht;
    DjCheck c;
    c.action = k.action;
    c.caption = QStringLiteral("入库单");
    c.ck1Shown = true;
    // The second warehouse is shown only for types 3 and 31, so its empty value in the other rows
    // is no reason for refusal.
    c.ck2Shown = k.type == 3 || k.type == 31;
    c.ck1Caption = QStringLiteral("仓库");
    c.ck2Caption = QStringLiteral("入库");
    c.khShown = true;
    c.khChosen = k.khChosen;
    c.khCaption = QStringLiteral("供应商");
    c.kitCount = 1;
    QStringList notices;
    // Comparing the message covers both outcomes, as an accepted bill leaves it empty.
    EXPECT_EQ(checkBill(h, c, notices).message, k.expected) << k.what;
  }
}

TEST_P(DjSave, PlanWithoutSupplierGoesOnAfterItsNoticeAndFailedLookupRefuses) {
  // Type 20 has no partner chosen, just like the "no customer" case above, but here that yields a
  // notice for the user to confirm instead of a refusal.
  DjHead h = headOf(20, "JH1", "");
  DjCheck c;
  c.action = 1;
  c.khShown = true;
  c.khCaption = QStringLiteral("供应商");
  QStringList notices;
  // A refusal converts to true, so EXPECT_FALSE on a check means that it raised no objection.
  EXPECT_FALSE(checkBill(h, c, notices));
  EXPECT_EQ(notices, QStringList{QStringLiteral("注意：您未有输入[供应商]，系统将根据产品的[入库单]资料动态产生。继续？")});
  // A look-up that fails is no "not found" and no fit.
  conn().execute("DROP TABLE tVUD_CkHt01");
  h = headOf(1, "R1");
  h.htNo = QStringLiteral("CG01");
  // The partner field is hidden so that its check cannot answer first; the look-up of the cited
  // order must be what fails.
  c.khShown = false;
  EXPECT_EQ(checkBill(h, c, notices).message, saveFailureText());
  EXPECT_EQ(checkNewNumber(23, QStringLiteral("X")).message, saveFailureText());
}

TEST_P(DjSave, TransferStoresEachLineTwiceWithOppositeDirections) {
  DjShape s;
  // Direction 2 takes goods out and 1 brings them in. The first set of rows gets this direction
  // and warehouse 1, the second set the opposite direction and warehouse 2, so three lines become
  // six rows.
  s.crType1 = 2;
  s.hasCk2 = true;
  const DjSaved r = add(headOf(3, "DB1", "甲仓", "乙仓"), linesOf({{1, 5}, {2, 6}, {3, 7}}), s);
  ASSERT_TRUE(r.ok) << r.refusal.message.toStdString();
  EXPECT_EQ(rows("tVUD_CkDj", r.key),
            (QStringList{"0/1/甲仓/2/5", "0/2/甲仓/2/6", "0/3/甲仓/2/7", "1/1/乙仓/1/5", "1/2/乙仓/1/6", "1/3/乙仓/1/7"}));
}

TEST_P(DjSave, AssemblyStoresItsPartsAndTheKitRow) {
  DjShape s;
  s.crType1 = 2;
  // Product 9 is the kit and four of it are made. It gets one row of its own beside the parts,
  // with fInv1 = 1.
  s.tjCpID = 9;
  s.kitCount = 4;
  DjHead h = headOf(31, "ZZ1", "甲仓", "乙仓");
  // The parts amount to 80 + 40 = 120, deliberately not the total. The kit row must take 100 from
  // the head, and its price is then 100 / 4 = 25.
  h.total = 100;
  const DjSaved r = add(h, linesOf({{1, 8}, {2, 4}}), s);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(rows("tVUD_CkDj", r.key), (QStringList{"0/1/甲仓/2/8", "0/2/甲仓/2/4", "1/1/乙仓/1/4"}));
  db::Recordset k = conn().open("SELECT fCpID, fInvDJ, fInvJE, fInvOther1, fKhID FROM tVUD_CkDj02 WHERE fInv1 = 1");
  EXPECT_EQ(k[0].toLong(), 9);
  EXPECT_DOUBLE_EQ(k[1].toDouble(), 25);
  EXPECT_DOUBLE_EQ(k[2].toDouble(), 100);
  EXPECT_EQ(k[3].toString(), QStringLiteral("产品套件"));
  // The head carries customer 7, so the 0 shows that the save drops it for these rows.
  EXPECT_EQ(column("SELECT DISTINCT fKhID FROM tVUD_CkDj02"), QStringList{"0"}) << "assembly rows carry no customer";

  // A disassembly takes the kit out of warehouse 1 and puts the parts into warehouse 2,
  // whatever the type's direction, as its approval and the stock rebuild read it.
  DjHead d = headOf(32, "CF1", "甲仓", "乙仓");
  d.total = 100;
  // The shape still says direction 2, yet the parts are expected with direction 1 in warehouse 2
  // and the kit with direction 2 in warehouse 1: the bill type decides here, not the shape.
  const DjSaved r2 = add(d, linesOf({{1, 8}}), s);
  ASSERT_TRUE(r2.ok);
  EXPECT_EQ(rows("tVUD_CkDj", r2.key), (QStringList{"0/1/乙仓/1/8", "1/1/甲仓/2/4"}));
}

TEST_P(DjSave, OpenQuantityIsTheWholeQuantityOnAddAndTheShownBalanceOnChange) {
  DjShape s;
  s.crType1 = -1;
  s.jy = 1;
  // The line has quantity 5 and balance 1. The add must store 5 as the open quantity, and the
  // later change of the same line must store 1.
  const DjSaved r = addBill(headOf(24, "XS9", ""), linesOf({{1, 5}}), s, "XS9", "XSXXXX");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(column("SELECT fInvSL2 FROM tVUD_CkHt02").value(0).toDouble(), 5);
  ASSERT_TRUE(changeBill(r.key, "XS9", headOf(24, "XS9", ""), linesOf({{1, 5}}), s).ok);
  EXPECT_EQ(column("SELECT fInvSL2 FROM tVUD_CkHt02").value(0).toDouble(), 1);
}

TEST_P(DjSave, NumbersStayUniqueInTheirFamily) {
  ASSERT_TRUE(add(headOf(1, "RK0001"), linesOf({{1, 1}})).ok);
  // A typed number that the family holds writes nothing.
  DjSaved typed = addBill(headOf(1, "RK0001"), linesOf({{1, 1}}), {}, QStringLiteral("RK0005"), "RKXXXX");
  EXPECT_EQ(typed.refusal.message, QStringLiteral("该[单号]已有存在!"));
  // The window's own proposal, taken meanwhile, is drawn again.
  const DjSaved drawn = add(headOf(1, "RK0001"), linesOf({{1, 1}}));
  ASSERT_TRUE(drawn.ok);
  EXPECT_EQ(drawn.invNo, QStringLiteral("RK0002"));
  // The redrawn number has to reach the lines as well as the head, or the two would no longer
  // match.
  EXPECT_EQ(column("SELECT DISTINCT fInvNo FROM tVUD_CkDj02 WHERE fInvID = ?", {drawn.key}), QStringList{"RK0002"});
  // The same number in another family is a different bill.
  EXPECT_TRUE(addBill(headOf(23, "RK0001", ""), linesOf({{1, 1}}), {}, {}, "RKXXXX").ok);
  EXPECT_EQ(checkNewNumber(1, "RK0001").message, QStringLiteral("该[单号]已有存在!"));
  EXPECT_FALSE(checkNewNumber(1, "RK0003"));
  // A change may keep its number but not take another bill's.
  EXPECT_FALSE(checkChangedNumber(1, drawn.key, "RK0002", "RK0002"));
  EXPECT_EQ(checkChangedNumber(1, drawn.key, "RK0001", "RK0002").message, QStringLiteral("RK0001：该[单号]已另有存在!"));
  // The save repeats the duplicate check itself, so it refuses even when nobody called
  // checkChangedNumber first.
  DjSaved moved = changeBill(drawn.key, "RK0002", headOf(1, "RK0001"), linesOf({{1, 1}}), {});
  EXPECT_EQ(moved.refusal.message, QStringLiteral("RK0001：该[单号]已另有存在!"));
  EXPECT_EQ(column("SELECT fInvNo FROM tVUD_CkDj01 ORDER BY fInvNo"), (QStringList{"RK0001", "RK0002"}));
}

// The proposal taken meanwhile and the next number too long for its column: the save
// says so and writes nothing, where a cut number would have been a duplicate.
TEST_P(DjSave, ARedrawnNumberTooLongForItsColumnIsRefusedWithItsReason) {
  // Eighteen letters and 99 fill the column's 20 characters exactly. The next number would end in
  // 100 and need 21.
  const QString full = QStringLiteral("ABCDEFGHIJKLMNOPQR99");
  ASSERT_TRUE(add(headOf(1, full), linesOf({{1, 1}})).ok);
  const DjSaved r = addBill(headOf(1, full), linesOf({{1, 1}}), {}, full, QStringLiteral("ABCDEFGHIJKLMNOPQRXX"));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.refusal.message.contains(QStringLiteral("超过20位"))) << r.refusal.message.toStdString();
  // Only the first bill remains: the refusal comes without a second head being left behind.
  EXPECT_EQ(column("SELECT fInvNo FROM tVUD_CkDj01"), QStringList{full});
}

TEST_P(DjSave, ChangeAndDeleteOfAnApprovedBillChangeNothing) {
  const DjSaved r = add(headOf(1, "RK1"), linesOf({{1, 1}, {2, 2}}));
  ASSERT_TRUE(r.ok);
  // A bill counts as approved as soon as fInvSHR holds a name; emptying it further down makes the
  // bill deletable again.
  conn().execute("UPDATE tVUD_CkDj01 SET fInvSHR = '主管'");
  EXPECT_EQ(changeBill(r.key, "RK1", headOf(1, "RK1"), linesOf({{3, 3}}), {}).refusal.message,
            QStringLiteral("该单据已经审核！"));
  EXPECT_EQ(deleteBill(1, r.key).refusal.message, QStringLiteral("该单据已经审核！"));
  // The refused change carried product 3, so finding 1 and 2 shows that the old lines were neither
  // removed nor replaced.
  EXPECT_EQ(column("SELECT fCpID FROM tVUD_CkDj02 ORDER BY fRowID"), (QStringList{"1", "2"}));
  conn().execute("UPDATE tVUD_CkDj01 SET fInvSHR = ''");
  EXPECT_TRUE(deleteBill(1, r.key).ok);
  EXPECT_EQ(column("SELECT count(*) FROM tVUD_CkDj01").value(0), "0");
  EXPECT_EQ(column("SELECT count(*) FROM tVUD_CkDj02").value(0), "0");
}

TEST_P(DjSave, FailureWhileWritingLinesLeavesTheBillAsBefore) {
  DjHead h = headOf(1, "RK1");
  const DjSaved r = add(h, linesOf({{1, 1}, {2, 2}}));
  ASSERT_TRUE(r.ok);
  // The next line insert fails after the head was rewritten and the old lines removed.
  conn().execute("ALTER TABLE tVUD_CkDj02 RENAME COLUMN fInvOther2 TO fInvOtherX");
  // Memo and number both differ from the stored head, so a head that was rewritten and not rolled
  // back would be seen.
  h.memo = QStringLiteral("改过");
  h.invNo = QStringLiteral("RK2");
  const DjSaved c = changeBill(r.key, "RK1", h, linesOf({{3, 3}}), {});
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(c.refusal.message, saveFailureText());
  EXPECT_EQ(column("SELECT fInvNo FROM tVUD_CkDj01"), QStringList{"RK1"});
  EXPECT_EQ(column("SELECT fInvMemo FROM tVUD_CkDj01"), QStringList{""});
  EXPECT_EQ(column("SELECT fCpID FROM tVUD_CkDj02 ORDER BY fRowID"), (QStringList{"1", "2"}));
  // An add fails at the same point, after its head was inserted. The count must stay at the one
  // bill from the start.
  EXPECT_EQ(add(headOf(1, "RK3"), linesOf({{1, 1}})).refusal.message, saveFailureText());
  EXPECT_EQ(column("SELECT count(*) FROM tVUD_CkDj01").value(0), "1") << "no head without its lines";
}

TEST_P(DjSave, UnapprovalWaitsForTheAuditedEntryOfTheBill) {
  conn().execute("CREATE TABLE tAccountDetail (fID INTEGER, fInvID VARCHAR(20), fDate TIMESTAMP, fChecker VARCHAR(20))");
  const QDate day(2024, 3, 5);
  EXPECT_FALSE(checkUnapprove("RK1", day)) << "no entry";
  conn().execute("INSERT INTO tAccountDetail VALUES (1, 'RK1', '2024-03-05 00:00:00', '')");
  // This entry is checked but dated a day later. It must not block the bill, because an entry
  // belongs to it only if both number and date agree.
  conn().execute("INSERT INTO tAccountDetail VALUES (2, 'RK1', '2024-03-06 00:00:00', '会计')");
  EXPECT_FALSE(checkUnapprove("RK1", day)) << "unchecked entry; the checked one is of another day";
  conn().execute("UPDATE tAccountDetail SET fChecker = '会计' WHERE fID = 1");
  EXPECT_TRUE(checkUnapprove("RK1", day).message.startsWith(QStringLiteral("该单据所对应的“挂帐凭证”已经审核")));
  conn().execute("DROP TABLE tAccountDetail");
  // With the table gone the answer is unknown, and it must refuse; treating the error as "no
  // entry" would let the unapproval through.
  EXPECT_EQ(checkUnapprove("RK1", day).message, saveFailureText()) << "a failed read is no \"unchecked\"";
}

ZK_ON_BOTH_ENGINES(DjSave);

// One station of the race: DJ_RACE_DB names the database, DJ_RACE_N the bills.
TEST(DjRaceWorker, AddsBills) {
  const QString database = qEnvironmentVariable("DJ_RACE_DB");
  // In an ordinary run the variable is not set and the worker skips itself; it does its work only
  // in the processes that DjRace starts.
  if (database.isEmpty()) GTEST_SKIP() << "run by DjRace";
  ScopedRecord record;
  testing::PgFixture probe;  // only for the server's address
  std::shared_ptr<db::Connection> conn;
  ASSERT_EQ(db::openConnection(1, conn, probe.server(), probe.password(), probe.user(), database), 1);
  setVudConnection(conn);
  // The name differs for each station and is stored in fInvDLR, where the parent counts two
  // distinct values to see that both stations wrote.
  vud().UserName = QStringLiteral("站") + qEnvironmentVariable("DJ_RACE_STATION");
  // A missing count becomes 0 and the worker would pass without saving; the total of 600 in the
  // parent catches that.
  const int n = qEnvironmentVariable("DJ_RACE_N").toInt();
  const QDate date(2024, 3, 5);
  for (int i = 0; i < n; ++i) {
    // As the window does: a number proposed outside the transaction, then the save.
    QString pattern = QStringLiteral("RKyyyymmXXXX");
    // Both stations can be offered the same number, since nothing reserves it between this call
    // and the save. addBill gets it as the proposal too, so it redraws by the pattern instead of
    // refusing.
    const QString proposal = getAutoNo(date, pattern, 1);
    DjHead h = headOf(1, proposal);
    h.date = date;
    const DjSaved r = addBill(h, linesOf({{1, 1}, {2, 2}}), {}, proposal, pattern);
    ASSERT_TRUE(r.ok) << i << ": " << r.refusal.message.toStdString();
  }
}

TEST(DjRace, TwoStationsAddingBillsNeverShareANumberOrKey) {
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  makeTables(pg.conn());
  QProcess p1, p2;
  int station = 0;
  // Each station is a process of its own, so it has its own connection and its own vud() settings,
  // and the writes compete in the database as real stations would.
  for (QProcess* p : {&p1, &p2}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DJ_RACE_DB"), pg.database());
    env.insert(QStringLiteral("DJ_RACE_N"), QStringLiteral("300"));
    env.insert(QStringLiteral("DJ_RACE_STATION"), QString::number(++station));
    p->setProcessEnvironment(env);
    // Runs this same test program again, limited to the worker by the filter.
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DjRaceWorker.*")});
  }
  // Waiting starts only after both processes are running, otherwise the second would begin when
  // the first had finished and nothing would compete. Each wait is limited to ten minutes.
  for (QProcess* p : {&p1, &p2}) {
    ASSERT_TRUE(p->waitForFinished(600000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString();
  }
  db::Recordset rs =
      pg.conn().open("SELECT count(*), count(DISTINCT fInvNo), count(DISTINCT fInvID), count(DISTINCT fInvDLR) "
                     "FROM tVUD_CkDj01");
  // Two stations with 300 bills each make 600 heads. Equal distinct counts for number and key mean
  // that none was used twice.
  EXPECT_EQ(rs[0].toLong(), 600);
  EXPECT_EQ(rs[1].toLong(), 600);
  EXPECT_EQ(rs[2].toLong(), 600);
  EXPECT_EQ(rs[3].toLong(), 2);
  // Counts the heads that do not have exactly two lines matching both key and number. Matching the
  // number as well finds lines that kept a proposal after their head was given a redrawn number.
  db::Recordset lines = pg.conn().open(
      "SELECT count(*) FROM tVUD_CkDj01 h WHERE (SELECT count(*) FROM tVUD_CkDj02 l WHERE l.fInvID = h.fInvID "
      "AND l.fInvNo = h.fInvNo) <> 2");
  EXPECT_EQ(lines[0].toLong(), 0) << "every head with its two lines";
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
