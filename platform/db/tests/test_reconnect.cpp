// Failures in the user's words, and a server connection that comes back: a server
// stopped and started under an open connection, a conflict between two stations, a value
// the database refuses.
#include "db/Connect.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "testing/PgServer.h"

#include <QElapsedTimer>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

db::Error caught(const std::function<void()>& work) {
  try {
    work();
  } catch (const db::Error& e) {
    return e;
  }
  ADD_FAILURE() << "no db::Error";
  return db::Error(db::ErrorKind::Failed, QStringLiteral("none"));
}

bool latinFree(const QString& s) {
  for (const QChar c : s)
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return false;
  return true;
}

class ServerGoneAndBack : public ::testing::Test {
 protected:
  void SetUp() override {
    ZK_REQUIRE_PG_SERVER(server_);
    conn_ = server_.createDatabase(QStringLiteral("zkback"));
    ASSERT_TRUE(conn_);
    conn_->execute("CREATE TABLE t (id integer PRIMARY KEY, name varchar(20))");
    conn_->execute("INSERT INTO t (id, name) VALUES (1, 'one')");
  }
  int rows() { return int(conn_->open("SELECT count(*) FROM t")[0].toLong()); }
  testing::PgServer server_;
  std::shared_ptr<db::Connection> conn_;
};

TEST_F(ServerGoneAndBack, WhileDownEveryActionSaysSoQuicklyAfterwardsTheSameConnectionWorks) {
  db::Recordset rs = conn_->open("SELECT id, name FROM t");
  ASSERT_TRUE(server_.stop());
  QElapsedTimer clock;
  clock.start();
  for (int attempt = 0; attempt < 2; ++attempt) {
    const db::Error read = caught([&] { conn_->open("SELECT name FROM t"); });
    EXPECT_EQ(read.kind(), db::ErrorKind::Lost) << read.what();
    rs.setValue("name", QStringLiteral("typed"));
    const db::Error save = caught([&] { rs.Update(); });
    EXPECT_EQ(save.kind(), db::ErrorKind::Lost) << save.what();
    EXPECT_EQ(save.message(), db::Error::kindText(db::ErrorKind::Lost, 0));
    EXPECT_TRUE(rs.editing()) << "the typed value stays for the next try";
    EXPECT_EQ(rs["name"].toString(), "typed");
    EXPECT_EQ(conn_->transactionLevel(), 0);
  }
  EXPECT_LT(clock.elapsed(), 5000) << "a server gone is reported in seconds";

  ASSERT_TRUE(server_.start());
  rs.Update();  // no new login: the connection opens itself again
  EXPECT_EQ(conn_->open("SELECT name FROM t WHERE id = 1")[0].toString(), "typed");
  EXPECT_EQ(rows(), 1);

  // Back after a restart while idle: the first read goes on, on a fresh session.
  ASSERT_TRUE(server_.stop());
  ASSERT_TRUE(server_.start());
  EXPECT_EQ(rows(), 1);
}

// A count that cannot reach the server answers no "missing table" (-1, which windows read
// as a table to create or a failure of their own words): the lost connection reaches them.
TEST_F(ServerGoneAndBack, ACountOfRowsPassesTheLostServerOn) {
  EXPECT_EQ(db::getTableCount(*conn_, QStringLiteral("t")), 1);
  EXPECT_EQ(db::getTableCount(*conn_, QStringLiteral("nosuchtable")), -1);
  ASSERT_TRUE(server_.stop());
  EXPECT_EQ(caught([&] { db::getTableCount(*conn_, QStringLiteral("t"), QStringLiteral("id=?"), {1}); }).kind(),
            db::ErrorKind::Lost);
  ASSERT_TRUE(server_.start());
  EXPECT_EQ(db::getTableCount(*conn_, QStringLiteral("t"), QStringLiteral("id=?"), {1}), 1);
}

TEST_F(ServerGoneAndBack, AWriteOrTransactionCutOffIsNeverRunTwiceNorContinued) {
  // A transaction whose session died: nothing of it is kept, its next statements fail,
  // the rollback passes, the connection then works.
  {
    db::Transaction tx = conn_->begin();
    conn_->execute("INSERT INTO t (id, name) VALUES (2, 'two')");
    ASSERT_TRUE(server_.stop());
    ASSERT_TRUE(server_.start());
    EXPECT_EQ(caught([&] { conn_->execute("INSERT INTO t (id, name) VALUES (3, 'three')"); }).kind(),
              db::ErrorKind::Lost);
    EXPECT_EQ(caught([&] { conn_->open("SELECT count(*) FROM t"); }).kind(), db::ErrorKind::Lost)
        << "the cut transaction is not continued on the fresh session";
    EXPECT_EQ(caught([&] { tx.commit(); }).kind(), db::ErrorKind::Lost);
  }
  EXPECT_EQ(conn_->transactionLevel(), 0);
  EXPECT_EQ(rows(), 1);

  // A write outside a transaction that met the dead session is not sent again.
  ASSERT_TRUE(server_.stop());
  ASSERT_TRUE(server_.start());
  EXPECT_EQ(caught([&] { conn_->execute("INSERT INTO t (id, name) VALUES (4, 'four')"); }).kind(),
            db::ErrorKind::Lost);
  EXPECT_EQ(rows(), 1);
  conn_->execute("INSERT INTO t (id, name) VALUES (4, 'four')");
  EXPECT_EQ(rows(), 2);

  // One that only met it while being prepared had not run: it goes on, once.
  ASSERT_TRUE(server_.stop());
  ASSERT_TRUE(server_.start());
  EXPECT_EQ(conn_->execute("INSERT INTO t (id, name) VALUES (?, ?)", {5, QStringLiteral("five")}), 1);
  EXPECT_EQ(rows(), 3);
}

// ---------------------------------------------------------------- both engines

class ErrorWords : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    conn().execute("CREATE TABLE t (id integer PRIMARY KEY, phone varchar(20))");
    conn().execute("INSERT INTO t (id, phone) VALUES (1, '111')");
  }
};

TEST_P(ErrorWords, ConflictAndRefusedValueReadInTheProgramsWordsWithTheDetailForTheLog) {
  std::shared_ptr<db::Connection> other;
  ASSERT_EQ(db::openFromConnectionString(conn().connectionString(), other), 1);
  db::Recordset mine = conn().open("SELECT id, phone FROM t");
  db::Recordset theirs = other->open("SELECT id, phone FROM t");
  theirs.setValue("phone", QStringLiteral("222"));
  theirs.Update();
  mine.setValue("phone", QStringLiteral("333"));
  const db::Error conflict = caught([&] { mine.Update(); });
  EXPECT_EQ(conflict.kind(), db::ErrorKind::Conflict);
  EXPECT_TRUE(conflict.detail().contains("UPDATE t")) << conflict.what();
  EXPECT_TRUE(mine.editing());

  const db::Error refused = caught([&] { conn().execute("INSERT INTO t (id, phone) VALUES (1, 'x')"); });
  EXPECT_EQ(refused.kind(), db::ErrorKind::Refused) << refused.what();

  // Both languages of the program, no English text in either.
  for (const db::Error& e : {conflict, refused}) {
    const QString simplified = db::Error::kindText(e.kind(), 0), traditional = db::Error::kindText(e.kind(), 1);
    EXPECT_NE(simplified, traditional);
    EXPECT_TRUE(latinFree(simplified) && latinFree(traditional)) << simplified.toStdString();
    EXPECT_EQ(e.message(), simplified);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan));
    EXPECT_EQ(e.message(), traditional);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China));
  }
  // A text of the program's own stays as it is.
  EXPECT_EQ(db::Error(QStringLiteral("工资表编号无效: 9")).message(), "工资表编号无效: 9");
  EXPECT_EQ(db::Error(QStringLiteral("no list columns")).message(), db::Error::kindText(db::ErrorKind::Failed, 0));
}

ZK_ON_BOTH_ENGINES(ErrorWords);

}  // namespace
