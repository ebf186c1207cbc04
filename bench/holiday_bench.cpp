// Day records and holidays of a month for 2,000 employees: the preset of 31 days, the
// expansion of a company-wide weekly rest (Saturday and Sunday) and its application, on
// SQLite and, when a server is named (ZK_PG_HOST), on PostgreSQL. Best of three; prints
// milliseconds (aim: the expansion well under 1000).
#include "db/Connect.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "testing/PgFixture.h"
#include "zk_Kq_Ocx/mdlKqHolidayCalc.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/tables.h"
#include "zk_Rs_Ocx/tables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Times three steps of the holiday calculation one after another on the same database: day
// records, expansion of the rest rule, application. measure fills the tables, points the library
// at the connection and passes each step to bestOf3. The order matters, as the later steps run on
// what the earlier ones left behind.
constexpr int Staff = 2000;

void fill(db::Connection& conn) {
  for (const auto& list : {zk_Kq_Ocx::tables(), zk_Rs_Ocx::tables()})
    for (const db::TableDecl& t : list) db::ensureTable(conn, t);
  db::Transaction tx = conn.begin();
  // Codes run from 000001 to 002000; the departments 00 to 19 get 100 employees each.
  for (int i = 0; i < Staff; ++i)
    conn.execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt) VALUES (?, ?, ?, 1)"),
                 {QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')), QString::number(i),
                  QStringLiteral("%1").arg(i % 20, 2, 10, QLatin1Char('0'))});
  conn.execute(QStringLiteral("INSERT INTO tKq_Holiday_Detail (fCode, fName, fWay, fMonth1, fday1, fday2, fWeek)"
                              " VALUES ('01', '休息', 3, 0, 0, 1, 6)"));
  tx.commit();
}

double bestOf3(const std::function<void()>& run, const std::function<void()>& reset = {}) {
  double best = 1e18;
  for (int i = 0; i < 3; ++i) {
    // The reset runs before the clock starts, so its cost stays out of the figure. Left out, it is
    // an empty function, which tests as false.
    if (reset) reset();
    QElapsedTimer t;
    t.start();
    run();
    best = std::min(best, double(t.nsecsElapsed()) / 1e6);
  }
  return best;
}

void measure(const char* engine, std::shared_ptr<db::Connection> conn) {
  fill(*conn);
  zk_Kq_Ocx::setKqConnection(conn);
  zk_Kq_Ocx::kq().ThisDate = QDate(2025, 3, 15);
  const QDate first(2025, 3, 1), last(2025, 3, 31);
  // The day table is emptied before each preset, so every run has the whole month to write. The
  // records of the last run stay for the steps below.
  const double preset = bestOf3([&] { zk_Kq_Ocx::presetDayRecords(first, last); },
                                [&] { conn->execute(QStringLiteral("DELETE FROM tKq_Data_Day")); });
  const double expand = bestOf3([&] { zk_Kq_Ocx::expandHolidays(first, last); });
  const double apply = bestOf3([&] { zk_Kq_Ocx::applyHolidays(first, last); });
  std::printf("%-10s preset %d x 31 days: %8.1f ms   weekly rest expanded: %8.1f ms   applied: %8.1f ms\n", engine, Staff,
              preset, expand, apply);
  // The library's connection is global state; it is cleared before the caller's database or
  // fixture goes away.
  zk_Kq_Ocx::setKqConnection(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  measure("SQLite", db::createDatabaseFile(dir.filePath(QStringLiteral("bench.db")), QStringLiteral("pw")));
  if (testing::PgFixture::configured()) {
    testing::PgFixture pg;
    if (pg.ok()) measure("PostgreSQL", pg.connection());
    else std::printf("PostgreSQL: %s\n", qPrintable(pg.error()));
  }
  return 0;
}
