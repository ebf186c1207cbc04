// Card keys on both engines: above both card tables and above the keys another station
// holds, without waiting for that station's transaction.
#include "shared/CardKeys.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/EngineFixture.h"

namespace {

class CardKeys : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    conn().execute("CREATE TABLE cards (fID INTEGER PRIMARY KEY)");
    conn().execute("CREATE TABLE cards_del (fID INTEGER PRIMARY KEY)");
  }
};

TEST_P(CardKeys, AboveBothTablesAndTheKeysOthersHold) {
  EXPECT_EQ(shared::takeCardKeys(conn()), 2);
  conn().execute("INSERT INTO cards VALUES (40)");
  conn().execute("INSERT INTO cards_del VALUES (57)");
  EXPECT_EQ(shared::takeCardKeys(conn(), 5), 58);
  if (!pg()) return;  // one SQLite writer at a time: its write transaction holds the keys

  std::shared_ptr<db::Connection> other = pg_->connect();
  ASSERT_TRUE(other && other->isOpen());
  other->execute("SET lock_timeout = '5s'");  // a wait fails the test instead of hanging it
  {
    db::Transaction importing(conn());
    EXPECT_EQ(shared::takeCardKeys(conn(), 5, 70), 58);  // holds 58 .. 70
    db::Transaction saving(*other);
    EXPECT_EQ(shared::takeCardKeys(*other), 71);
    other->execute("INSERT INTO cards VALUES (71)");
    saving.commit();
    // The import's own next keys go on above what the other station stored.
    EXPECT_EQ(shared::takeCardKeys(conn()), 72);
  }  // rolled back: 58 .. 70 are free again, 71 stays
  db::Transaction later(*other);
  EXPECT_EQ(shared::takeCardKeys(*other), 72);
}

ZK_ON_BOTH_ENGINES(CardKeys);

}  // namespace
