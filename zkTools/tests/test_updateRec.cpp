// The table-row copier between account sets: common columns, overwrite modes, failures
// that leave the destination as it was, and a PostgreSQL destination.
#include "zkTools/zkUpdateRec.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/PgFixture.h"
#include "testing/TempSettings.h"

#include <QFile>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

QString rowsOf(db::Connection& c, const QString& sql) {
  QStringList out;
  db::Recordset rs = c.open(sql);
  for (; !rs.EOF_(); rs.MoveNext()) {
    QStringList cells;
    for (int i = 0; i < rs.fieldCount(); ++i) cells << (rs[i].isNull() ? QStringLiteral("-") : rs[i].toString());
    out << cells.join(u',');
  }
  return out.join(u'|');
}

class Copier : public ::testing::Test {
 protected:
  void SetUp() override {
    src().execute(QStringLiteral("CREATE TABLE tCopy (B TEXT, id INTEGER PRIMARY KEY, onlySrc TEXT, a TEXT)"));
    src().execute(QStringLiteral("INSERT INTO tCopy VALUES ('b1', 1, 'x', 'a1'), ('b2', 2, 'y', 'a''2')"));
    dst().execute(QStringLiteral("CREATE TABLE tcopy (id INTEGER PRIMARY KEY, A TEXT, b TEXT, onlyDst TEXT)"));
    dst().execute(QStringLiteral("INSERT INTO tcopy VALUES (7, 'old', 'old', 'z')"));
  }
  db::Connection& src() { return source_.conn(); }
  db::Connection& dst() { return dest_.conn(); }
  int16_t load(const QString& table, int16_t force, const QString& filter = {}) {
    return zkTools::zkUpdateRec().TableRecLoad(source_.path(), dest_.path(), table, filter, force, 0,
                                               QStringLiteral("admin"), db::accountSetPassword(), {});
  }
  testing::TempSettings settings_;
  testing::AccountSetFixture source_;
  testing::AccountSetFixture dest_;
};

TEST_F(Copier, CopiesTheSharedColumnsInEveryMode) {
  EXPECT_EQ(load(QStringLiteral("TCOPY"), 0), 1);
  EXPECT_EQ(rowsOf(dst(), QStringLiteral("SELECT id, A, b, onlyDst FROM tcopy ORDER BY id")),
            QStringLiteral("1,a1,b1,-|2,a'2,b2,-|7,old,old,z"));
  EXPECT_EQ(load(QStringLiteral("tCopy"), 0), -2) << "a key taken twice fails the append";
  EXPECT_EQ(rowsOf(dst(), QStringLiteral("SELECT COUNT(*) FROM tcopy")), QStringLiteral("3")) << "rolled back";
  EXPECT_EQ(load(QStringLiteral("tCopy"), 1, QStringLiteral("id < 7")), 1);
  EXPECT_EQ(rowsOf(dst(), QStringLiteral("SELECT COUNT(*) FROM tcopy")), QStringLiteral("3"));

  src().execute(QStringLiteral("DELETE FROM tCopy"));
  EXPECT_EQ(load(QStringLiteral("tCopy"), 2), 0);
  EXPECT_EQ(rowsOf(dst(), QStringLiteral("SELECT COUNT(*) FROM tcopy")), QStringLiteral("3")) << "2 leaves it alone";
  EXPECT_EQ(load(QStringLiteral("tCopy"), 1), 0);
  EXPECT_EQ(rowsOf(dst(), QStringLiteral("SELECT COUNT(*) FROM tcopy")), QStringLiteral("0")) << "1 empties it";
}

TEST_F(Copier, FailuresLeaveTheDestinationAsItWas) {
  src().execute(QStringLiteral("CREATE TABLE tNone (q TEXT)"));
  src().execute(QStringLiteral("INSERT INTO tNone VALUES ('q')"));
  dst().execute(QStringLiteral("CREATE TABLE tnone (r TEXT)"));
  dst().execute(QStringLiteral("INSERT INTO tnone VALUES ('keep')"));
  struct Case {
    QString table, source;
    int16_t expected;
  };
  const Case cases[] = {
      {QStringLiteral("tMissing"), source_.path(), -1},
      {QStringLiteral("tNone"), source_.path(), -2},  // nothing shared: the delete is undone
      {QStringLiteral("tCopy"), dest_.path() + QStringLiteral(".gone"), -1},
      {QStringLiteral("t;drop"), source_.path(), -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(zkTools::zkUpdateRec().TableRecLoad(c.source, dest_.path(), c.table, {}, 1, 0, {},
                                                  db::accountSetPassword(), {}),
              c.expected)
        << c.table.toStdString();
  EXPECT_EQ(rowsOf(dst(), QStringLiteral("SELECT r FROM tnone")), QStringLiteral("keep"));
  EXPECT_EQ(zkTools::zkUpdateRec().TableRecLoad(source_.path(), dest_.path() + QStringLiteral(".gone"),
                                                QStringLiteral("tCopy"), {}, 1, 0, {}, db::accountSetPassword(), {}),
            -2);
}

TEST_F(Copier, DepartmentsComeFromTheOlderTable) {
  // A source older than tRs_Bm, copied into the older shape (the template has its own).
  src().execute(QStringLiteral("DROP TABLE IF EXISTS tRs_Bm"));
  src().execute(QStringLiteral("CREATE TABLE tBm (fBm TEXT, fName TEXT, fYnxj INTEGER)"));
  src().execute(QStringLiteral("INSERT INTO tBm VALUES ('01', '销售部', 1)"));
  dst().execute(QStringLiteral("DROP TABLE IF EXISTS tRs_Bm"));
  dst().execute(QStringLiteral("CREATE TABLE tRs_Bm (fBm TEXT, fName TEXT, fYnxj INTEGER)"));
  EXPECT_EQ(load(QStringLiteral("TRS_BM"), 1), 1);
  EXPECT_EQ(rowsOf(dst(), QStringLiteral("SELECT * FROM tRs_Bm")), QStringLiteral("01,销售部,0"));
}

TEST_F(Copier, LateBoundByItsIdentifier) {
  zkTools::registerControls();
  auto c = com::registry().create(QStringLiteral("zkTool.zkUpdateRec"));
  ASSERT_TRUE(c);
  const vb::Variant r = c->call(QStringLiteral("tablerecload"),
                                {source_.path(), dest_.path(), QStringLiteral("tCopy"), QString(), 1, 0, QString(),
                                 db::accountSetPassword(), QString()});
  EXPECT_EQ(r.toLong(), 1);
  EXPECT_FALSE(zkTools::isJetFile(source_.path()));
}

TEST(JetText, Jet3TextIsDecodedByTheCodePageTheFileRecords) {
  const std::pair<int, const char*> cases[] = {{0, "GBK"},        {936, "GBK"},   {1252, "CP1252"},
                                               {1250, "CP1250"},  {950, "CP950"}, {932, "CP932"},
                                               {65000 + 123, "GBK"}};
  for (const auto& [page, charset] : cases) EXPECT_EQ(zkTools::jet3Charset(page), QByteArray(charset)) << page;
  // What a Western file holds decodes as written, not as GBK.
  const QByteArray stored("M\xe8re");
  EXPECT_EQ(QStringDecoder(zkTools::jet3Charset(1252).constData()).decode(stored), QString(QStringLiteral("M\u00e8re")));
}

TEST_F(Copier, ABrokenJetFileFailsTheTableAndNothingElse) {
  const QString jet = source_.path() + QStringLiteral(".mdb");
  {
    QFile f(jet);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray page(4096 * 3, '\0');
    page.replace(4, 15, "Standard Jet DB");
    f.write(page);
  }
  EXPECT_TRUE(zkTools::isJetFile(jet));
  EXPECT_EQ(zkTools::zkUpdateRec().TableRecLoad(jet, dest_.path(), QStringLiteral("tCopy"), {}, 1, 0, {},
                                                db::accountSetPassword(), {}),
            -1);
  EXPECT_EQ(rowsOf(dst(), QStringLiteral("SELECT COUNT(*) FROM tcopy")), QStringLiteral("1"));
}

TEST_F(Copier, ServerDestinationContinuesItsNumbersAfterTheCopy) {
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  pg.conn().execute(QStringLiteral("CREATE TABLE tcopy (id SERIAL PRIMARY KEY, a VARCHAR(10), b VARCHAR(10))"));
  EXPECT_EQ(zkTools::zkUpdateRec().TableRecLoad(source_.path(), pg.server(), QStringLiteral("tCopy"), {}, 1, 1,
                                                pg.user(), pg.password(), pg.database()),
            1);
  EXPECT_EQ(rowsOf(pg.conn(), QStringLiteral("SELECT id, a, b FROM tcopy ORDER BY id")),
            QStringLiteral("1,a1,b1|2,a'2,b2"));
  pg.conn().execute(QStringLiteral("INSERT INTO tcopy (a) VALUES ('new')"));
  EXPECT_EQ(rowsOf(pg.conn(), QStringLiteral("SELECT max(id) FROM tcopy")), QStringLiteral("3"));

  // A value too long for the server's column fails the table, which stays as it was.
  src().execute(QStringLiteral("INSERT INTO tCopy VALUES ('far too long a value', 3, '', '')"));
  EXPECT_EQ(zkTools::zkUpdateRec().TableRecLoad(source_.path(), pg.server(), QStringLiteral("tCopy"), {}, 1, 1,
                                                pg.user(), pg.password(), pg.database()),
            -2);
  EXPECT_EQ(rowsOf(pg.conn(), QStringLiteral("SELECT COUNT(*) FROM tcopy")), QStringLiteral("3"));
}

}  // namespace
