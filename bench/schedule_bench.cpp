// The month schedule of 500 employees × 31 days: the day records read in one query, all
// of them stored in one transaction, and the overtime flags written; on SQLite and, when
// a server is configured, PostgreSQL; best of three.
#include "db/Connect.h"
#include "testing/PgFixture.h"
#include "zkKh/tables.h"
#include "zk_Kq_Ocx/mdlKqArrange.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/tables.h"
#include "zk_Rs_Ocx/tables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace zk_Kq_Ocx;

namespace {

// Times three library calls in turn for one engine: the bulk save, the query that reads the
// records back, and the flag update. run creates the tables, hands the connection to the library
// with setKqConnection, and repeats the calls three times, keeping the smallest time of each by
// itself. The read and the flags depend on the save before them, since they cover the same codes
// and dates. main calls run first on a temporary SQLite file and then, if configured, on the
// PostgreSQL fixture.
constexpr int Staff = 500;

void run(const char* engine, std::shared_ptr<db::Connection> c) {
  for (const auto& list : {zk_Kq_Ocx::tables(), zk_Rs_Ocx::tables()})
    for (const db::TableDecl& t : list) db::ensureTable(*c, t);
  setKqConnection(c);
  const QDate first(2024, 3, 1), last(2024, 3, 31);
  QStringList codes;
  for (int i = 0; i < Staff; ++i) codes << QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
  double bestSave = 1e300, bestLoad = 1e300, bestOvertime = 1e300;
  for (int round = 0; round < 3; ++round) {
    // Clearing the table before the timer starts lets each round save into an empty tKq_Data_Day.
    c->execute(QStringLiteral("DELETE FROM tKq_Data_Day"));
    std::vector<DayShift> days;
    // The round shifts the value, so the same day differs between rounds: day 1 gets "1", then
    // "2", then "0".
    for (const QString& code : codes)
      for (QDate d = first; d <= last; d = d.addDays(1)) days.push_back({code, d, QString::number((d.day() + round) % 3)});
    QElapsedTimer t;
    t.start();
    saveDayShifts(days);
    bestSave = std::min(bestSave, double(t.nsecsElapsed()) / 1e6);
    t.restart();
    const auto records = readDayRecords(codes, first, last);
    bestLoad = std::min(bestLoad, double(t.nsecsElapsed()) / 1e6);
    std::vector<std::pair<QString, QDate>> flags;
    for (const DayShift& d : days) flags.emplace_back(d.code, d.day);
    t.restart();
    writeOvertimeFlags(flags, true);
    bestOvertime = std::min(bestOvertime, double(t.nsecsElapsed()) / 1e6);
    // 500 × 31 makes 15500 records. A different count is only reported; the timings are still
    // printed.
    if (records.size() != Staff * 31) std::fprintf(stderr, "schedule_bench: %lld records read\n", qlonglong(records.size()));
  }
  std::printf("%s: %d×31 save %.1f ms, load %.1f ms, overtime %.1f ms\n", engine, Staff, bestSave, bestLoad, bestOvertime);
  setKqConnection(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  run("SQLite", db::createDatabaseFile(dir.filePath(QStringLiteral("s.db")), QStringLiteral("pw")));
  if (testing::PgFixture::configured()) {
    testing::PgFixture pg;
    if (!pg.ok()) {
      std::fprintf(stderr, "schedule_bench: PostgreSQL: %s\n", qPrintable(pg.error()));
      return 1;
    }
    run("PostgreSQL", pg.connection());
  }
  return 0;
}
