// Adding imported cards on both engines: keys above cards and the recycle bin, duplicates
// by name and company skipped, a refused row undoing the whole import.
#include "db/Connect.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "testing/EngineFixture.h"
#include "shared/CardKeys.h"
#include "zk_Load/mdlImport.h"

#include <thread>

namespace zk_Load::test {
namespace {

class AddCards : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    std::vector<db::ColumnDecl> cols = {{"fID", db::ColKind::Long, 0, true, {}},
                                        {"BoxID", db::ColKind::Long, 0, false, {}},
                                        {"name", db::ColKind::Text, 20, false, {}},
                                        {"compname", db::ColKind::Text, 80, false, {}},
                                        {"CompDate", db::ColKind::Date, 0, false, {}},
                                        {"toprint", db::ColKind::Long, 0, false, {}}};
    db::ensureTable(conn(), db::TableDecl{"cards", cols, {"fID"}, {}});
    db::ensureTable(conn(), db::TableDecl{"cards_del", cols, {"fID"}, {}});
  }
};

TEST_P(AddCards, KeysDuplicatesAndOneTransaction) {
  conn().execute(QStringLiteral("INSERT INTO cards (fID, name, compname) VALUES (40, 'O''Brien', 'A|B')"));
  conn().execute(QStringLiteral("INSERT INTO cards_del (fID, name, compname) VALUES (57, 'x', 'y')"));
  const QStringList cols = {QStringLiteral("fID"), QStringLiteral("name"), QStringLiteral("compname"),
                            QStringLiteral("CompDate")};
  std::vector<std::vector<vb::Variant>> rows = {
      {vb::Variant::null(), QStringLiteral("O'Brien"), QStringLiteral("A/B"), QDate(2024, 1, 2)},  // stored already
      {57, QStringLiteral("新人"), QStringLiteral("公司"), vb::Variant::null()},                     // key in the bin
      {3, QStringLiteral("三号"), QStringLiteral("公司"), vb::Variant::null()},                      // free key kept
      {vb::Variant::null(), QStringLiteral("新人"), QStringLiteral("公司"), vb::Variant::null()},    // twice in the file
  };
  ImportOutcome o = addCards(conn(), cols, rows, 7, true, {});
  ASSERT_FALSE(o.failed) << o.error.toStdString();
  EXPECT_EQ(o.added, 2);
  EXPECT_EQ(o.skipped, 2);
  db::Recordset rs = conn().open(QStringLiteral("select fID, BoxID, toprint from cards where fID <> 40 order by fID"));
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs[0].toLong(), 3);
  EXPECT_EQ(rs[1].toLong(), 7);
  EXPECT_EQ(rs[2].toLong(), 1);
  rs.MoveNext();
  EXPECT_EQ(rs[0].toLong(), 58);

  // A row the table refuses (a unique name, for the test): nothing of the import stays.
  std::vector<std::vector<vb::Variant>> bad = {{vb::Variant::null(), QStringLiteral("甲"), QStringLiteral("乙"), QDate(2024, 1, 2)},
                                               {40, QStringLiteral("丙"), QStringLiteral("丁"), QDate(2024, 1, 2)}};
  conn().execute(QStringLiteral("CREATE UNIQUE INDEX ix_test_name ON cards (name)"));
  bad[1][1] = QStringLiteral("甲");
  o = addCards(conn(), cols, bad, std::nullopt, false, [](size_t i) { return QStringLiteral("第 %1 行").arg(i + 2); });
  EXPECT_TRUE(o.failed);
  EXPECT_TRUE(o.error.startsWith(QStringLiteral("第 3 行: "))) << o.error.toStdString();
  EXPECT_EQ(conn().open(QStringLiteral("select count(*) from cards"))[0].toLong(), 3);
}

// A card is a duplicate when its name and company read alike as whole texts (NUL left out,
// "|" read as "/"), however the characters split between the two; a key the file brings
// is kept and the keys taken after it pass over it.
TEST_P(AddCards, DuplicatesCompareNameAndCompanyWhole) {
  conn().execute(QStringLiteral("INSERT INTO cards (fID, name, compname) VALUES (40, 'ab', 'c')"));
  const QStringList cols = {QStringLiteral("fID"), QStringLiteral("name"), QStringLiteral("compname")};
  struct Row { vb::Variant key; QString name, comp; bool added; };
  const Row table[] = {
      {vb::Variant::null(), QStringLiteral("ab"), QStringLiteral("c"), false},
      {vb::Variant::null(), QStringLiteral("a"), QStringLiteral("bc"), true},
      {vb::Variant::null(), QStringLiteral("abc"), QString(), true},
      {vb::Variant::null(), QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("c"), false},
      {43, QStringLiteral("x"), QStringLiteral("A|B"), true},
      {vb::Variant::null(), QStringLiteral("x"), QStringLiteral("A/B"), false},
      {vb::Variant::null(), QStringLiteral("AB"), QStringLiteral("c"), true},
      {vb::Variant::null(), QStringLiteral("甲"), QStringLiteral("乙"), true},
      {vb::Variant::null(), QStringLiteral("甲"), QStringLiteral("乙"), false},
  };
  std::vector<std::vector<vb::Variant>> rows;
  int want = 0;
  for (const Row& r : table) {
    rows.push_back({r.key, r.name, r.comp});
    want += r.added;
  }
  ImportOutcome o = addCards(conn(), cols, rows, std::nullopt, false, {});
  ASSERT_FALSE(o.failed) << o.error.toStdString();
  EXPECT_EQ(o.added, want);
  EXPECT_EQ(o.skipped, int(std::size(table)) - want);
  db::Recordset rs = conn().open(QStringLiteral("select fID, name, compname from cards order by fID"));
  const std::vector<std::pair<qint64, QString>> keys = {{40, "ab"}, {41, "a"}, {42, "abc"}, {43, "x"}, {44, "AB"}, {45, "甲"}};
  ASSERT_EQ(rs.RecordCount(), long(keys.size()));
  for (const auto& [key, name] : keys) {
    EXPECT_EQ(rs[0].toLong(), key);
    EXPECT_EQ(rs[1].toString(), name);
    rs.MoveNext();
  }
}

// Many rows: a refused row far into the file, in a full statement of rows or in the last
// one, names its own record and leaves nothing; a stop keeps exactly the rows before it, in
// order, with their keys.
TEST_P(AddCards, LongImportsNameTheRefusedRowAndStopWhereAsked) {
  const QStringList cols = {QStringLiteral("name"), QStringLiteral("compname"), QStringLiteral("CompDate")};
  std::vector<std::vector<vb::Variant>> rows;
  for (int i = 0; i < 2500; ++i)
    rows.push_back({QStringLiteral("客户%1").arg(i), QStringLiteral("公司"), i % 2 ? vb::Variant(QDate(2024, 1, 1).addDays(i)) : vb::Variant::null()});
  conn().execute(QStringLiteral("CREATE UNIQUE INDEX ix_test_comp ON cards (compname, CompDate)"));
  for (const size_t refused : {1201, 2201}) {
    std::vector<std::vector<vb::Variant>> bad = rows;
    bad[refused][2] = bad[refused - 2][2];  // the same company and day as two rows before
    const ImportOutcome o = addCards(conn(), cols, bad, std::nullopt, false, [](size_t i) { return QStringLiteral("第 %1 行").arg(i + 2); });
    EXPECT_TRUE(o.failed);
    EXPECT_TRUE(o.error.startsWith(QStringLiteral("第 %1 行: ").arg(refused + 2))) << o.error.toStdString();
    EXPECT_EQ(conn().open(QStringLiteral("select count(*) from cards"))[0].toLong(), 0);
  }

  conn().execute(QStringLiteral("DROP INDEX ix_test_comp"));
  const ImportOutcome o = addCards(conn(), cols, rows, std::nullopt, false, {}, [](size_t i) { return i < 1500; });
  ASSERT_FALSE(o.failed) << o.error.toStdString();
  EXPECT_EQ(o.added, 1500);
  db::Recordset rs = conn().open(QStringLiteral("select fID, name, CompDate from cards order by fID"));
  ASSERT_EQ(rs.RecordCount(), 1500);
  for (int i = 0; i < 1500; ++i, rs.MoveNext()) {
    EXPECT_EQ(rs[0].toLong(), 2 + i);
    EXPECT_EQ(rs[1].toString(), rows[size_t(i)][0].toString());
    EXPECT_EQ(rs[2].isNull(), rows[size_t(i)][2].isNull()) << i;
  }
}

// Another station stores a card while the import runs: on PostgreSQL at once, with a key
// above those the import holds; on SQLite after the import's write transaction. Both
// stores succeed, no key twice.
TEST_P(AddCards, ACardAnotherStationStoresMeanwhileTakesAKeyAboveTheImport) {
  conn().execute(QStringLiteral("INSERT INTO cards (fID, name, compname) VALUES (40, 'a', 'b')"));
  std::shared_ptr<db::Connection> other;
  if (pg()) {
    other = pg_->connect();
    ASSERT_TRUE(other && other->isOpen());
    other->execute(QStringLiteral("SET lock_timeout = '5s'"));  // a wait fails the test instead of hanging it
  } else {
    ASSERT_EQ(db::openConnection(0, other, dir_.filePath(QStringLiteral("test.db")), QStringLiteral("pw"), {}, {}), 1);
  }
  qint64 otherKey = 0;
  auto storeOne = [&] {
    db::Transaction t(*other);
    otherKey = shared::takeCardKeys(*other);
    other->execute(QStringLiteral("INSERT INTO cards (fID, name, compname) VALUES (?, '乙站', '公司')"), {otherKey});
    t.commit();
  };
  const QStringList cols = {QStringLiteral("name"), QStringLiteral("compname")};
  std::vector<std::vector<vb::Variant>> rows;
  for (const char* n : {"甲", "乙", "丙"}) rows.push_back({QString::fromUtf8(n), QStringLiteral("公司")});
  std::thread station;
  ImportOutcome o = addCards(conn(), cols, rows, std::nullopt, false, {}, [&](size_t i) {
    if (i == 1) {
      if (pg()) storeOne();
      else station = std::thread(storeOne);
    }
    return true;
  });
  if (station.joinable()) station.join();
  ASSERT_FALSE(o.failed) << o.error.toStdString();
  EXPECT_EQ(o.added, 3);
  EXPECT_EQ(otherKey, 44);
  db::Recordset rs = conn().open(QStringLiteral("select fID, name from cards order by fID"));
  const std::vector<std::pair<qint64, QString>> want = {
      {40, "a"}, {41, "甲"}, {42, "乙"}, {43, "丙"}, {44, "乙站"}};
  ASSERT_EQ(rs.RecordCount(), long(want.size()));
  for (const auto& [key, name] : want) {
    EXPECT_EQ(rs[0].toLong(), key);
    EXPECT_EQ(rs[1].toString(), name);
    rs.MoveNext();
  }
}

ZK_ON_BOTH_ENGINES(AddCards);

}  // namespace
}  // namespace zk_Load::test
