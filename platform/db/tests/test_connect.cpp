// openConnection keeps the account connector's contract on both engines; the built
// template opens as an account set.
#include "EngineFixture.h"
#include "db/FileUse.h"
#include "db/PgConnection.h"
#include "db/SqliteConnection.h"
#include "db/Probes.h"
#include "testing/AccountSetFixture.h"
#include "testing/TempSettings.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <thread>

namespace {

// The password holds a semicolon and a brace, characters that commonly delimit the parts of a
// connection string. The reopen from connectionString() further down therefore also shows that
// such a password survives the round trip.
TEST(OpenConnection, SqliteFileOpensOnlyWithItsPassword) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("set.mdb"));
  db::createDatabaseFile(path, QStringLiteral("p;w}d"))->close();

  std::shared_ptr<db::Connection> conn;
  EXPECT_EQ(db::openConnection(0, conn, path, QStringLiteral("p;w}d"), QStringLiteral("admin"), {}), 1);
  ASSERT_TRUE(conn && conn->isOpen());
  EXPECT_EQ(conn->engine(), db::Engine::SQLite);
  // In SQLite's delete mode the rollback journal is removed when a transaction ends, so no
  // write-ahead log has to travel with the account set file.
  EXPECT_EQ(db::getSqlValue(*conn, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));

  // The connection string alone reopens it, password included.
  std::shared_ptr<db::Connection> again;
  EXPECT_EQ(db::openFromConnectionString(conn->connectionString(), again), 1);
  EXPECT_TRUE(again->isOpen());

  struct Case { QString path, password; };
  // Each row spoils one input of the open that succeeded above, so a row that gets through points
  // straight at the check that missed it.
  const std::vector<Case> refused = {
      {path, QStringLiteral("wrong")},
      {path, QString()},
      {dir.filePath(QStringLiteral("missing.mdb")), QStringLiteral("p;w}d")},
      {dir.path(), QStringLiteral("p;w}d")},  // a folder
      {QString(), QStringLiteral("p;w}d")},
  };
  for (const Case& c : refused) {
    std::shared_ptr<db::Connection> failed;
    EXPECT_EQ(db::openConnection(0, failed, c.path, c.password, QStringLiteral("admin"), {}), 0) << c.path.toStdString();
    // A failed open still hands back an object, only a closed one, so callers can ask isOpen()
    // without testing for null first. ASSERT is used because the next lines dereference it.
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->isOpen());
    EXPECT_THROW(failed->execute(QStringLiteral("SELECT 1")), db::Error);
  }
  // SQLite creates a missing file by default. A mistyped path must not leave an empty database
  // behind that later looks like an account set.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing.mdb"))));

  QFile junk(dir.filePath(QStringLiteral("junk.mdb")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  // Longer than a SQLite file header but without its signature, so the refusal depends on the
  // content and not on a file that is too short to read.
  junk.write(QByteArray(4096, 'x'));
  junk.close();
  EXPECT_EQ(db::openConnection(0, conn, junk.fileName(), QStringLiteral("p;w}d"), {}, {}), 0);
  EXPECT_EQ(junk.size(), 4096);
}

// SQLite itself accepts both files: zero bytes count as a new, empty database, and the other is a
// real one that merely lacks zkDbInfo. The refusal must therefore come from a look at the
// contents, before any password matters.
TEST(OpenConnection, AFileThatIsNoAccountSetIsRefusedWhateverThePassword) {
  QTemporaryDir dir;
  const QString empty = dir.filePath(QStringLiteral("empty.mdb"));
  QFile f(empty);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString other = dir.filePath(QStringLiteral("other.mdb"));
  {
    auto c = db::createDatabaseFile(other, QStringLiteral("pw"));
    c->execute(QStringLiteral("CREATE TABLE notes (a TEXT)"));
    c->execute(QStringLiteral("DROP TABLE zkDbInfo"));
  }
  for (const QString& path : {empty, other}) {
    for (const QString& password : {db::accountSetPassword(), QString(), QStringLiteral("pw")}) {
      std::shared_ptr<db::Connection> conn;
      EXPECT_EQ(db::openConnection(0, conn, path, password, {}, {}), 0) << path.toStdString();
      EXPECT_FALSE(conn->isOpen());
    }
  }
  // Still zero bytes long: the six refused opens wrote nothing, not even a database header into
  // the empty file.
  EXPECT_EQ(QFileInfo(empty).size(), 0);
}

TEST(OpenConnection, SqliteConnectionsWipeDeletedContent) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("set.mdb"));
  db::createDatabaseFile(path, QStringLiteral("pw"))->close();
  std::shared_ptr<db::Connection> conn;
  ASSERT_EQ(db::openConnection(0, conn, path, QStringLiteral("pw"), {}, {}), 1);
  // With secure_delete on, SQLite overwrites deleted content with zeros. Otherwise the row's bytes
  // would stay in the file until its space is used again.
  EXPECT_EQ(db::getSqlValue(*conn, QStringLiteral("PRAGMA secure_delete")), QStringLiteral("1"));
  conn->execute(QStringLiteral("CREATE TABLE secrets (s TEXT)"));
  conn->execute(QStringLiteral("INSERT INTO secrets VALUES ('plain-secret-xyzzy')"));
  conn->execute(QStringLiteral("DELETE FROM secrets"));
  conn->close();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The raw bytes are searched because a query would show no deleted row whether or not its text
  // is still there. The connection is closed first so that the file is in its final state.
  EXPECT_FALSE(file.readAll().contains("plain-secret-xyzzy"));
}

TEST(OpenConnection, FileWithoutStoredPasswordTakesTheInstallationOne) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("old.mdb"));
  {
    auto c = db::createDatabaseFile(path, QStringLiteral("x"));
    // Deleting the row but keeping the table leaves a file that still counts as an account set but
    // has no password of its own. The creation password then fails and accountSetPassword() opens
    // it.
    c->execute(QStringLiteral("DELETE FROM zkDbInfo"));
  }
  std::shared_ptr<db::Connection> conn;
  EXPECT_EQ(db::openConnection(0, conn, path, QStringLiteral("x"), {}, {}), 0);
  EXPECT_EQ(db::openConnection(0, conn, path, db::accountSetPassword(), {}, {}), 1);
  // Paths written with backslashes name the same file.
  QString windowsStyle = path;
  windowsStyle.replace(u'/', u'\\');
  EXPECT_EQ(db::openConnection(0, conn, windowsStyle, db::accountSetPassword(), {}, {}), 1);
}

TEST(OpenConnection, SecondWriterWaitsThenGetsAClearMessage) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("shared.mdb"));
  db::createDatabaseFile(path, QStringLiteral("pw"))->execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
  std::shared_ptr<db::Connection> first, second;
  ASSERT_EQ(db::openConnection(0, first, path, QStringLiteral("pw"), {}, {}), 1);
  ASSERT_EQ(db::openConnection(0, second, path, QStringLiteral("pw"), {}, {}), 1);

  // The second writer waits for the first to finish...
  first->BeginTrans();
  first->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
  // The commit needs its own thread, since the main one blocks in second->execute until the first
  // transaction ends. The main thread leaves first alone until join() has returned.
  std::thread committer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    first->CommitTrans();
  });
  QElapsedTimer waited;
  waited.start();
  EXPECT_EQ(second->execute(QStringLiteral("INSERT INTO t VALUES (2)")), 1);
  committer.join();
  // The limit is 250 and not 300 because the timer starts after the thread does, so a little of
  // its 300 ms sleep may already be over.
  EXPECT_GE(waited.elapsed(), 250);

  // ... and is told plainly when the first keeps the account set past the timeout.
  first->BeginTrans();
  // Nothing is written after this BeginTrans, yet the second writer must be kept out. The test
  // thus also relies on BeginTrans taking the write lock at once instead of at the first INSERT.
  try {
    second->execute(QStringLiteral("INSERT INTO t VALUES (3)"));
    ADD_FAILURE() << "second writer got in";
  } catch (const db::Error& e) {
    EXPECT_TRUE(e.detail().contains(QStringLiteral("in use by another workstation"))) << e.what();
    // The kind lets a caller recognise a busy account set without searching the English detail or
    // the Chinese message for words.
    EXPECT_EQ(e.kind(), db::ErrorKind::Busy);
    EXPECT_EQ(e.message(), QStringLiteral("账套正被其他用户使用，请稍后重试。"));
  }
  first->RollbackTrans();
  EXPECT_EQ(db::getTableCount(*second, QStringLiteral("t")), 2);
}

TEST(OpenConnection, EveryConnectionHoldsTheFileAgainstExclusiveUse) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("set.mdb"));
  db::createDatabaseFile(path, db::accountSetPassword())->close();
  using db::FileUse;
  std::shared_ptr<db::Connection> a, b;
  ASSERT_EQ(db::openConnection(0, a, path, db::accountSetPassword(), {}, {}), 1);
  ASSERT_EQ(db::openConnection(0, b, path, db::accountSetPassword(), {}, {}), 1);
  EXPECT_FALSE(FileUse::acquire(path, FileUse::Mode::Exclusive)) << "two connections of this process";
  // Each connection has to count by itself. If the lock belonged to the process as a whole,
  // closing a could release it while b still works on the file.
  a->close();
  EXPECT_FALSE(FileUse::acquire(path, FileUse::Mode::Exclusive)) << "one is still open";
  b->close();
  {
    auto sole = FileUse::acquire(path, FileUse::Mode::Exclusive);
    ASSERT_TRUE(sole);
    EXPECT_FALSE(FileUse::acquire(path, FileUse::Mode::Shared, 50));
    // Ownership moves into a shared_ptr so that a connection can hold the same lock. Asking for a
    // shared lock of its own would fail, as the line above has just shown.
    std::shared_ptr<FileUse> held = std::move(sole);
    // The holder's own connection shares its lock.
    auto own = db::SqliteConnection::openFile(path, false, held);
    EXPECT_TRUE(own->isOpen());
  }
  EXPECT_FALSE(QFileInfo::exists(FileUse::lockPath(path))) << "the last user takes the side file away";
  EXPECT_EQ(db::openConnection(0, a, path, db::accountSetPassword(), {}, {}), 1);
}

// Table and column names cannot be bound as parameters, so they are checked against a narrow
// pattern before they go into SQL text. The last name is 64 characters long, one more than the 63
// bytes PostgreSQL keeps of an identifier.
TEST(OpenConnection, NamesSplicedIntoSqlAreChecked) {
  struct Case { const char* name; bool valid; };
  const Case cases[] = {{"tRsBasic", true}, {"GZB01", true}, {"_x9", true}, {"9x", false}, {"", false},
                        {"a b", false}, {"a;DROP", false}, {"t'x", false}, {"表", false},
                        {"a123456789012345678901234567890123456789012345678901234567890123", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(db::isValidName(QString::fromUtf8(c.name)), c.valid) << c.name;
    if (!c.valid) {
      EXPECT_THROW(db::checkName(QString::fromUtf8(c.name)), db::Error) << c.name;
    }
  }
}

TEST(OpenConnection, OneStatementPerCallAndEveryParameterBound) {
  QTemporaryDir dir;
  auto c = db::createDatabaseFile(dir.filePath(QStringLiteral("t.db")), QStringLiteral("pw"));
  c->execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
  EXPECT_THROW(c->execute(QStringLiteral("INSERT INTO t VALUES (1); DROP TABLE t")), db::Error);
  // SQLite reads an unbound parameter as NULL, so without a count check this statement would
  // quietly insert an empty row.
  EXPECT_THROW(c->execute(QStringLiteral("INSERT INTO t VALUES (?)")), db::Error);
  EXPECT_THROW(c->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {1, 2}), db::Error);
  // Zero, not -1: the table survived the DROP in the two-statement text, and the INSERT in front
  // of it did not run either.
  EXPECT_EQ(db::getTableCount(*c, QStringLiteral("t")), 0);
  EXPECT_EQ(c->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {1}), 1);
}

TEST(OpenConnection, PlaceholdersOutsideQuotesAndCommentsAreNumbered) {
  int n = 0;
  // The text has eight question marks, of which three are parameters. The others sit in a literal,
  // a quoted name, a line comment, a block comment and a literal with a doubled quote, and must
  // come out unchanged.
  EXPECT_EQ(db::PgConnection::translatePlaceholders(
                QStringLiteral("SELECT '?', \"a?\", ? -- ?\n, ? /* ? */ WHERE x = 'it''s?' AND y = ?"), &n),
            QStringLiteral("SELECT '?', \"a?\", $1 -- ?\n, $2 /* ? */ WHERE x = 'it''s?' AND y = $3"));
  EXPECT_EQ(n, 3);
}

TEST(OpenConnection, PlaceholdersInsideAnyCommentStayText) {
  struct Case { const char* sql; const char* expected; int count; };
  const Case cases[] = {
      {"SELECT /*/ ? */ ?", "SELECT /*/ ? */ $1", 1},
      {"SELECT /**/ ?, '/*' || ?", "SELECT /**/ $1, '/*' || $2", 2},
      {"SELECT ? -- ? /*\n, ?", "SELECT $1 -- ? /*\n, $2", 2},
  };
  for (const Case& c : cases) {
    int n = 0;
    EXPECT_EQ(db::PgConnection::translatePlaceholders(QString::fromLatin1(c.sql), &n), QString::fromLatin1(c.expected)) << c.sql;
    EXPECT_EQ(n, c.count) << c.sql;
  }
}

class PgOpen : public testing::PgTest {};

TEST_F(PgOpen, SocketFolderTakesAPortAsAHostNameDoes) {
  const QString folder = db::getSqlValue(conn(), QStringLiteral("SHOW unix_socket_directories")).section(u',', 0, 0).trimmed();
  const QString port = db::getSqlValue(conn(), QStringLiteral("SHOW port"));
  // The setting can be empty or name an abstract socket starting with "@". Neither gives a folder
  // to connect through, so the test is skipped instead of failing.
  if (!folder.startsWith(u'/')) GTEST_SKIP() << "the server listens on no socket folder";
  std::shared_ptr<db::Connection> c;
  EXPECT_EQ(db::openConnection(1, c, folder + u':' + port, pg_.password(), pg_.user(), pg_.database()), 1);
  EXPECT_EQ(db::getSqlValue(*c, QStringLiteral("SELECT current_database()")), pg_.database());
}

TEST_F(PgOpen, PicturesSurviveAServerThatWritesByteaAsEscapedText) {
  conn().execute(QStringLiteral("CREATE TABLE tPic (fID INTEGER PRIMARY KEY, fPic BYTEA)"));
  // The length is passed because the first byte is zero. Zero, 1 and 0xFF are written as octal
  // codes in the escape format and the backslash is doubled, so each byte here needs decoding.
  const QByteArray pic("\x00\x01\\\xff", 4);
  conn().execute(QStringLiteral("INSERT INTO tPic VALUES (1, ?)"), {pic});
  conn().execute(QStringLiteral("ALTER DATABASE %1 SET bytea_output = 'escape'").arg(pg_.database()));
  // ALTER DATABASE ... SET applies to sessions started afterwards, so the picture has to be read
  // through a new connection.
  std::shared_ptr<db::Connection> c = pg_.connect();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->open(QStringLiteral("SELECT fPic FROM tPic")).bytes(QStringLiteral("fPic")), pic);
}

TEST_F(PgOpen, ServerLoginFollowsTheContract) {
  std::shared_ptr<db::Connection> c;
  EXPECT_EQ(db::openConnection(1, c, pg_.server(), pg_.password(), pg_.user(), pg_.database()), 1);
  EXPECT_EQ(c->engine(), db::Engine::PostgreSQL);
  EXPECT_EQ(db::getSqlValue(*c, QStringLiteral("SELECT current_database()")), pg_.database());

  std::shared_ptr<db::Connection> again;
  EXPECT_EQ(db::openFromConnectionString(c->connectionString(), again), 1);
  EXPECT_EQ(db::getSqlValue(*again, QStringLiteral("SELECT current_database()")), pg_.database());

  EXPECT_EQ(db::openConnection(1, c, pg_.server(), pg_.password(), pg_.user(), QStringLiteral("MASTER")), 1);
  EXPECT_EQ(db::getSqlValue(*c, QStringLiteral("SELECT current_database()")), QStringLiteral("postgres"));

  // c comes in holding an open connection. A failed login must replace it with a closed one, or
  // the caller would go on working in the previous database.
  EXPECT_EQ(db::openConnection(1, c, pg_.server(), QStringLiteral("wrong"), pg_.user(), pg_.database()), 0);
  EXPECT_FALSE(c->isOpen());
  EXPECT_EQ(db::openConnection(1, c, pg_.server(), pg_.password(), pg_.user(), QStringLiteral("zkt_no_such_db")), 0);
}

TEST_F(PgOpen, OtherModesNameAConnectionService) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("pg_service.conf"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Splitting at the last colon keeps a host that contains colons whole: "a:b:5432" gives "a:b"
    // and "5432".
    const QString host = pg_.server().section(u':', 0, -2), port = pg_.server().section(u':', -1);
    f.write(QStringLiteral("[zkdsn]\nhost=%1\nport=%2\n").arg(host, port).toUtf8());
  }
  // libpq finds service definitions through this variable. It stays set until the end because
  // reopening from the connection string has to look the service up again.
  qputenv("PGSERVICEFILE", QFile::encodeName(file));
  std::shared_ptr<db::Connection> c, again;
  EXPECT_EQ(db::openConnection(2, c, QStringLiteral("zkdsn"), pg_.password(), pg_.user(), pg_.database()), 1);
  EXPECT_EQ(db::openFromConnectionString(c->connectionString(), again), 1);
  EXPECT_EQ(db::openConnection(2, c, QStringLiteral("nosuchdsn"), pg_.password(), pg_.user(), pg_.database()), 0);
  qunsetenv("PGSERVICEFILE");
}

// The counterpart of FileUse on a server set: every session holds the database's use lock
// shared; one session takes it exclusively only when it is alone, and then keeps others out.
TEST_F(PgOpen, EverySessionHoldsTheSetAgainstExclusiveUse) {
  auto& self = dynamic_cast<db::PgConnection&>(conn());
  std::shared_ptr<db::Connection> other = pg_.connect();
  ASSERT_TRUE(other);
  EXPECT_FALSE(self.tryExclusiveUse()) << "another session is open";
  other->close();
  other.reset();
  ASSERT_TRUE(self.tryExclusiveUse());
  std::shared_ptr<db::Connection> late;
  EXPECT_EQ(db::openConnection(1, late, pg_.server(), pg_.password(), pg_.user(), pg_.database()), 0);
  // This fixture works in a database of its own on the same server, so its success shows that the
  // lock covers one database and not the whole server.
  testing::PgFixture elsewhere;
  EXPECT_TRUE(elsewhere.ok()) << "another set's sessions are not kept out";
  self.endExclusiveUse();
  EXPECT_EQ(db::openConnection(1, late, pg_.server(), pg_.password(), pg_.user(), pg_.database()), 1);
}

TEST_F(PgOpen, FixtureDropsItsDatabase) {
  QString name;
  {
    testing::PgFixture other;
    ASSERT_TRUE(other.ok());
    name = other.database();
    EXPECT_NE(name, pg_.database());
  }
  // pg_database is shared by the whole server, so this connection can see whether the other
  // database is gone. A failed query would give -1, not 0.
  EXPECT_EQ(db::getTableCount(conn(), QStringLiteral("pg_database"), QStringLiteral("datname = ?"), {name}), 0);
}

TEST(Fixtures, TempSettingsPointsAtAFreshFolderAndRestores) {
  const QByteArray before = qgetenv("ZK_SETTINGS_DIR");
  QString inside;
  {
    testing::TempSettings settings;
    inside = qEnvironmentVariable("ZK_SETTINGS_DIR");
    EXPECT_EQ(inside, settings.path());
    EXPECT_TRUE(QDir(inside).isEmpty());
  }
  EXPECT_EQ(qgetenv("ZK_SETTINGS_DIR"), before);
  EXPECT_FALSE(QFileInfo::exists(inside));
}

TEST(Template, CopyOpensAsAnAccountSetAndLeavesTheTemplateAlone) {
  testing::AccountSetFixture set;
  EXPECT_EQ(set.conn().engine(), db::Engine::SQLite);
  EXPECT_TRUE(set.conn().dialect().tableExists(set.conn(), QStringLiteral("zkDbInfo")));
  set.conn().execute(QStringLiteral("CREATE TABLE tScratch (a INTEGER)"));

  std::shared_ptr<db::Connection> tmpl;
  const QString path = testing::AccountSetFixture::appPath() + QStringLiteral("/data/Sample_B.mdb");
  ASSERT_EQ(db::openConnection(0, tmpl, path, db::accountSetPassword(), QStringLiteral("admin"), {}), 1);
  // The answer -1 means the table does not exist: tScratch went into the copy alone, so other
  // tests still start from an unchanged template.
  EXPECT_EQ(db::getTableCount(*tmpl, QStringLiteral("tScratch")), -1);
  EXPECT_TRUE(set.openSystem()->isOpen());

  std::shared_ptr<db::Connection> wrong;
  EXPECT_EQ(db::openConnection(0, wrong, set.path(), QStringLiteral("not the password"), {}, {}), 0);
}

}  // namespace
