#include "shared/AutoNo.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/EngineFixture.h"

#include <future>
#include <thread>

namespace {

const QDate kDate(2024, 1, 15);

TEST(AutoNo, PatternGivesPrefixAndWidth) {
  struct Row { QString pattern, prefix; int width; };
  const Row rows[] = {
      {"yyyymmPZXXXXX", "202401PZ", 5},
      {"YYMMDD-XXX", "240115-", 3},
      {"PZXXXX", "PZ", 4},
      {"pzxxx", "PZ", 3},                  // letters of the prefix come out upper-case
      {"zj-yymm-xxx", "ZJ-2401-", 3},
      {"YYYYMM-DD-XX", "202401-DD-", 2},   // only the first token in the list's order
      {"YYYY-MMDD-XXX", "2024-MMDD-", 3},
      {"DDMMYYYYX", "15012024", 1},
      {"MMDDX", "0115", 1},
      {"XXXX", "", 4},
      {"PZ", "", 0},
      {"", "", 0},
      {"XXAB", "", 0},
  };
  for (const Row& r : rows) {
    const shared::AutoNoPattern p = shared::parseAutoNoPattern(r.pattern, kDate);
    EXPECT_EQ(p.width, r.width) << r.pattern.toStdString();
    if (r.width) {
      EXPECT_EQ(p.prefix, r.prefix) << r.pattern.toStdString();
    }
  }
}

TEST(AutoNo, FirstNumberNeedsNoTable) {
  auto conn = db::Connection::closed();  // any read would throw
  EXPECT_EQ(shared::getAutoNo(*conn, kDate, "yyyymmPZXXXXX", -1), "202401PZ00001");
  EXPECT_EQ(shared::getAutoNo(*conn, kDate, "YYMMDD-XXX", -1), "240115-001");
  EXPECT_EQ(shared::getAutoNo(*conn, kDate, "PZ", -1), "");
  EXPECT_EQ(shared::getAutoNo(*conn, kDate, "PZXX", 12), "");  // bill sets are not served here
}

class AutoNoDb : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    conn().execute("CREATE TABLE tAccountDetail (fAcntNo VARCHAR(30))");
  }
  void store(std::initializer_list<QString> numbers) { store(conn(), numbers); }
  static void store(db::Connection& c, std::initializer_list<QString> numbers) {
    for (const QString& n : numbers)
      c.execute("INSERT INTO tAccountDetail (fAcntNo) VALUES (?)", {n});
  }
  QString next(const QString& pattern) { return shared::getAutoNo(conn(), kDate, pattern, 51); }
};

TEST_P(AutoNoDb, CounterContinuesTheHighestUnderThePrefix) {
  EXPECT_EQ(next("yyyymmPZXXXXX"), "202401PZ00001");
  store({"202312PZ00077", "202401PZ00012", "202401PZ00003", "202401QQ00090", "202401PZ0A999"});
  EXPECT_EQ(next("yyyymmPZXXXXX"), "202401PZ00013");
  EXPECT_EQ(next("yyyymmpzxxxxx"), "202401PZ00013");
  store({"0041"});
  // An empty prefix: the first four characters of every number take part.
  EXPECT_EQ(next("XXXX"), "2025");
}

TEST_P(AutoNoDb, EmptyPrefixCountsEveryNumber) {
  store({"0041"});
  EXPECT_EQ(next("XXXX"), "0042");
}

TEST_P(AutoNoDb, NumbersOfOtherLengthsCountByTheirLeadingDigits) {
  store({"PZ123456"});
  EXPECT_EQ(next("PZXXXX"), "PZ1235");
}

TEST_P(AutoNoDb, FullCounterGrowsADigitInsteadOfWrapping) {
  store({"202401PZ99999"});
  EXPECT_EQ(next("yyyymmPZXXXXX"), "202401PZ100000");
  store({"202401PZ100000"});
  EXPECT_EQ(next("yyyymmPZXXXXX"), "202401PZ100001");
  store({"202401PZ100001"});
  EXPECT_EQ(next("yyyymmPZXXXXX"), "202401PZ100002");
}

TEST_P(AutoNoDb, LongRunKeepsItsWidth) {
  store({"A000000000000041"});
  EXPECT_EQ(next("AXXXXXXXXXXXXXXX"), "A000000000000042");
}

TEST_P(AutoNoDb, InvSetReadsTheFirstActivePattern) {
  EXPECT_EQ(shared::getInvSet(conn(), 51), "");  // no numbering table
  conn().execute("CREATE TABLE tVUD_InvSet (fSetNo INTEGER, fSetNoUse_ INTEGER, fRowID INTEGER, "
                 "fSetAutoNo VARCHAR(30))");
  EXPECT_EQ(shared::getInvSet(conn(), 51), "");
  conn().execute("INSERT INTO tVUD_InvSet VALUES (51, 1, 1, 'OLDXXX'), (51, NULL, 3, 'LATERXX'), "
                 "(51, 0, 2, 'zj-yymm-xxx'), (52, 0, 0, 'FUNDXX')");
  EXPECT_EQ(shared::getInvSet(conn(), 51), "zj-yymm-xxx");
  EXPECT_EQ(shared::getInvSet(conn(), 52), "FUNDXX");
}

// Two workstations saving at once: the second waits for the first's transaction and
// then gets the following number.
TEST_P(AutoNoDb, TwoWorkstationsNeverGetTheSameNumber) {
  std::shared_ptr<db::Connection> other;
  if (pg()) {
    other = pg_->connect();
  } else {
    ASSERT_EQ(db::openConnection(0, other, dir_.filePath("test.db"), "pw", "", ""), 1);
  }
  ASSERT_TRUE(other && other->isOpen());

  std::promise<QString> firstTaken;
  std::promise<void> secondStarted;
  std::thread first([&] {
    db::Transaction t(*other);
    const QString no = shared::getAutoNo(*other, kDate, "PZXXXX", 51);
    store(*other, {no});
    firstTaken.set_value(no);
    secondStarted.get_future().wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    t.commit();
  });
  const QString a = firstTaken.get_future().get();
  secondStarted.set_value();
  db::Transaction t(conn());
  const QString b = shared::getAutoNo(conn(), kDate, "PZXXXX", 51);
  store({b});
  t.commit();
  first.join();
  EXPECT_EQ(a, "PZ0001");
  EXPECT_EQ(b, "PZ0002");
}

ZK_ON_BOTH_ENGINES(AutoNoDb);

}  // namespace
