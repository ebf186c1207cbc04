// Rebuilds a salary data table of 120,000 rows × 40 items (an item moved, one retyped to
// text) through the structure save, on SQLite and, with the local test server
// (ZK_PG_HOST ...), on PostgreSQL; prints the best of three.
#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/PgFixture.h"
#include "ui/MsgBox.h"
#include "vb/Currency.h"
#include "zkKh/tables.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzSet.h"
#include "zk_Gz_Ocx/tables.h"
#include "zk_Rs_Ocx/tables.h"
#include "zk_User/tables.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Fills a salary table once per engine, then times how long saveStructure takes to bring its rows
// into a changed structure. main hands an open connection to run, which calls fill once and
// rebuild three times, making the same change and undoing it by turns, and keeps the smallest
// time. The passes build on each other: each loads the structure the one before it saved.
constexpr int Rows = 120000;
constexpr int Items = 40;
constexpr int Runs = 3;

using namespace zk_Gz_Ocx;

// The callback answers yes to whatever the save asks, so the timed call never waits for a person.
SaveContext context() {
  SaveContext ctx;
  ctx.message = [](const QString&, int) { return int(ui::vbYes); };
  return ctx;
}

void fill(db::Connection& c) {
  for (const auto& list : {zk_Gz_Ocx::tables(), zk_Rs_Ocx::tables(), zkKh::tables(), zk_User::tables()})
    for (const db::TableDecl& t : list) db::ensureTable(c, t);
  c.execute(QStringLiteral("DELETE FROM tgzb"));
  c.execute(QStringLiteral("DELETE FROM tgzjg"));
  // Dropping a missing table is an error in SQL, hence the test; a table left by an earlier fill
  // would bring its old rows into the count.
  if (c.dialect().tableExists(c, QStringLiteral("GZB1"))) c.execute(QStringLiteral("DROP TABLE GZB1"));
  gz() = GzRecord{};
  Structure s = newStructure();
  s.name = QStringLiteral("月薪");
  for (int i = 0; i < Items; ++i) {
    ItemRow r;
    // Two numberings run side by side: frow is the place in the list from 1, fNum the column
    // number from 0. The first item has frow 1 and its values go to Col0.
    r.frow = QString::number(i + 1);
    r.fName = QStringLiteral("项%1").arg(i);
    r.fsx = QStringLiteral("数字栏");
    r.fNum = i;
    s.rows.push_back(r);
  }
  saveStructure(c, s, context());
  QStringList cols, marks;
  for (int i = 0; i < Items; ++i) {
    cols << QStringLiteral("Col%1").arg(i);
    marks << QStringLiteral("?");
  }
  const QString sql = QStringLiteral("INSERT INTO GZB1 (fBmCode, fNy, fcode, Fname, %1) VALUES ('01', '202403', ?, '张三', %2)")
                          .arg(cols.join(u','), marks.join(u','));
  db::Transaction tx = c.begin();
  for (int row = 0; row < Rows; ++row) {
    db::Params p = {QString::number(row)};
    // Row 12345 gets 2345.00 in Col0 and 2345.07 in Col7. The code comes first in p, then the 40
    // values in the order of cols.
    for (int i = 0; i < Items; ++i) p.push_back(vb::Currency::fromDouble(row % 10000 + i * 0.01));
    c.execute(sql, p);
  }
  tx.commit();
}

// One structure change: the last item to the front and the first retyped to text, then back.
double rebuild(db::Connection& c, bool forward) {
  Structure s = loadStructure(c, QStringLiteral("1"));
  for (ItemRow& r : s.rows) {
    // The item is picked by fNum, which stays the same while frow moves.
    if (r.fNum == 0) r.fsx = forward ? QStringLiteral("文字栏") : QStringLiteral("数字栏");
    if (r.fNum == 0) r.fcd = 20;
    const int seq = r.frow.toInt();
    // Forward, place 40 becomes 1 and 1 becomes 2; back, 1 becomes 40 and 2 becomes 1, so the
    // places stay a gapless 1 to 40.
    r.frow = QString::number(forward ? (seq == Items ? 1 : seq + 1) : (seq == 1 ? Items : seq - 1));
  }
  s.changed = true;
  QElapsedTimer t;
  t.start();
  saveStructure(c, s, context());
  return double(t.nsecsElapsed()) / 1e6;
}

void run(const char* engine, db::Connection& c) {
  QElapsedTimer t;
  t.start();
  fill(c);
  std::printf("%s: filled %d rows x %d items in %.0f ms\n", engine, Rows, Items, double(t.elapsed()));
  double best = 1e300;
  for (int i = 0; i < Runs; ++i) best = std::min(best, rebuild(c, i % 2 == 0));
  const long rows = long(c.open(QStringLiteral("SELECT COUNT(*) FROM GZB1"))[0].toLong());
  std::printf("%s: structure save with rebuild, best of %d: %.0f ms (%ld rows kept)\n", engine, Runs, best, rows);
}

}  // namespace

int main() {
  QTemporaryDir dir;
  auto lite = db::createDatabaseFile(dir.filePath(QStringLiteral("gzb.db")), QStringLiteral("pw"));
  run("SQLite", *lite);
  if (testing::PgFixture::configured()) {
    testing::PgFixture pg;
    if (!pg.ok()) {
      std::fprintf(stderr, "gzb_bench: PostgreSQL: %s\n", qPrintable(pg.error()));
      return 1;
    }
    run("PostgreSQL", pg.conn());
  } else {
    std::printf("PostgreSQL: no test server named (ZK_PG_HOST), skipped\n");
  }
  return 0;
}
