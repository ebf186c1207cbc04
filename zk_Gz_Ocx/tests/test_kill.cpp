// A structure save killed at random points: afterwards the account set holds either the
// old structure or the new one, each with every stored value, and never a half-built table.
#include "GzTest.h"

#include "db/Connect.h"
#include "db/Dialect.h"
#include "testing/KillHarness.h"
#include "ui/MsgBox.h"
#include "zk_Gz_Ocx/mdlGzSet.h"

#include "vb/Currency.h"

#include <QFile>
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <random>

namespace zk_Gz_Ocx::test {
namespace {

// Runs a structure save in a child process on a copy of a prepared database, kills it after a
// random delay, then reopens the file and checks it. saveChange is the child's job and its result
// becomes the exit code. The type of the first item tells which structure the file holds, and from
// that follows the column order expected of GZB1, while row count and sums must be the same in
// both cases.
constexpr int kRows = 3000;
// The INSERT below spells out Col0 to Col7, so a different number of items needs that statement
// changed as well.
constexpr int kItems = 8;

// A file that cannot be opened, even after a kill, ends the test with an exception instead of
// passing quietly; 1 is the success result.
std::shared_ptr<db::Connection> open(const QString& path) {
  std::shared_ptr<db::Connection> c = db::Connection::closed();
  if (db::openConnection(0, c, path, QStringLiteral("pw"), {}, {}) != 1) throw std::runtime_error("no open");
  return c;
}

// The change the child saves: the last item moves to 序号 1, the first becomes text.
int saveChange(const QString& path) {
  std::shared_ptr<db::Connection> c = open(path);
  Structure s = loadStructure(*c, QStringLiteral("1"));
  // Numbers 1 to 8 become 2 to 9 and the last item then takes 1, so the order changes without two
  // items sharing a number.
  for (ItemRow& r : s.rows) r.frow = QString::number(r.frow.toInt() + 1);
  s.rows.back().frow = QStringLiteral("1");
  s.rows.front().fsx = QStringLiteral("文字栏");
  s.rows.front().fcd = 20;
  s.changed = true;
  SaveContext ctx;
  ctx.message = [](const QString&, int) { return int(ui::vbYes); };
  // A refused save exits with 3, which sets it apart from a completed one.
  return saveStructure(*c, s, ctx) ? 0 : 3;
}

TEST(KillDuringSave, LeavesTheOldOrTheNewStructureWithEveryValue) {
  QTemporaryDir dir;
  const QString pristine = dir.filePath(QStringLiteral("pristine.db"));
  {
    std::shared_ptr<db::Connection> c = db::createDatabaseFile(pristine, QStringLiteral("pw"));
    makeTables(*c);
    // gz() is shared by the whole process, so anything left by another test is cleared first.
    gz() = GzRecord{};
    Structure s = newStructure();
    s.name = QStringLiteral("月薪");
    for (int i = 0; i < kItems; ++i) {
      ItemRow r;
      r.frow = QString::number(i + 1);
      r.fName = QStringLiteral("项%1").arg(i);
      r.fsx = QStringLiteral("数字栏");
      r.fNum = i;
      s.rows.push_back(r);
    }
    SaveContext ctx;
    ctx.message = [](const QString&, int) { return int(ui::vbOK); };
    ASSERT_TRUE(saveStructure(*c, s, ctx));
    db::Transaction tx = c->begin();
    for (int row = 0; row < kRows; ++row) {
      db::Params p = {QStringLiteral("%1").arg(row, 5, 10, QLatin1Char('0'))};
      // Item i of row n holds n + i × 0.25, for example 12.75 for row 11 and item 7, so lost or
      // swapped values change the sums checked later.
      for (int i = 0; i < kItems; ++i) p.push_back(vb::Currency::fromDouble(row + i * 0.25));
      c->execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Col0, Col1, Col2, Col3, Col4, Col5, Col6, Col7) "
                                "VALUES ('202403', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 p);
    }
    tx.commit();
    // The file is copied in each round, so its connection has to be closed before that.
    c->close();
  }
  const QString work = dir.filePath(QStringLiteral("work.db"));
  auto fresh = [&] {
    QFile::remove(work);
    // A killed save can leave its journal behind, and SQLite would roll it back into the fresh
    // copy of the next round.
    QFile::remove(work + QStringLiteral("-journal"));
    ASSERT_TRUE(QFile::copy(pristine, work));
  };
  fresh();
  const auto whole = testing::timeInChild([&] { return saveChange(work); });

  std::mt19937 random(20261217);
  // Delays run to one and a half times a full save: at 200 ms they lie between 0 and 300 ms, so
  // kills can hit any stage and some saves can finish.
  std::uniform_int_distribution<long long> at(0, whole.count() * 3 / 2);
  int killed = 0, finished = 0;
  for (int round = 0; round < 24; ++round) {
    fresh();
    const std::chrono::microseconds delay(at(random));
    const testing::KillOutcome o = testing::runAndKill([&] { return saveChange(work); }, delay);
    if (o.finished) {
      ++finished;
      EXPECT_EQ(o.exitCode, 0);
    } else {
      ++killed;
    }
    // Opening the file again lets SQLite roll back a transaction that the kill cut short, so the
    // checks see the recovered state.
    std::shared_ptr<db::Connection> c = open(work);
    db::Recordset items = c->open(QStringLiteral("SELECT fNum, frow, fsx FROM tgzjg ORDER BY fNum"));
    ASSERT_EQ(items.RecordCount(), kItems) << "round " << round;
    const bool changed = items[2].toString() == QStringLiteral("文字栏");
    db::Recordset cols = c->open(QStringLiteral("SELECT * FROM GZB1 WHERE 1 = 0"));
    QStringList names;
    // The first six columns are the fixed ones; the item columns follow from index 6.
    for (int i = 6; i < cols.fieldCount(); ++i) names << cols.field(i).name.toLower();
    const QStringList expected = changed ? QStringList{"col7", "col0", "col1", "col2", "col3", "col4", "col5", "col6"}
                                         : QStringList{"col0", "col1", "col2", "col3", "col4", "col5", "col6", "col7"};
    EXPECT_EQ(names, expected) << "round " << round << " delay " << delay.count();
    // Col0 is text in the new structure and a number in the old one; the cast lets one query sum
    // both.
    db::Recordset sums = c->open(QStringLiteral("SELECT COUNT(*), SUM(CAST(Col0 AS REAL)), SUM(Col7) FROM GZB1"));
    EXPECT_EQ(sums[0].toLong(), kRows);
    EXPECT_DOUBLE_EQ(sums[1].toDouble(), double(kRows) * (kRows - 1) / 2);
    // Rows 0 to 2999 add up to 4498500, and Col7 adds 1.75 for each of them, 5250 more.
    EXPECT_DOUBLE_EQ(sums[2].toDouble(), double(kRows) * (kRows - 1) / 2 + kRows * 1.75);
    // A table of this name would be the remains of a rebuild that did not finish.
    EXPECT_EQ(c->open(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'GZB1_New%'"))[0].toLong(), 0);
    c->close();
  }
  std::printf("killed %d, finished %d of 24 saves\n", killed, finished);
  // If the saves had all finished before their kill, the rounds would have proved nothing.
  EXPECT_GT(killed, 0);
}

}  // namespace
}  // namespace zk_Gz_Ocx::test
