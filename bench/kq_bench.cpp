// The daily attendance run over one month of 2,000 employees (six shifts, eight items,
// rotation rules for a quarter of the staff, fixed lists for the rest, three holidays,
// 248,000 raw punches) on SQLite: the whole run, then again with only-new off, beside a
// baseline that reads the punches through the bare SQLite C API in code, day, time
// order and writes one record per employee-day in one transaction. The same two runs on
// PostgreSQL for information when a server is named (ZK_PG_HOST, ZK_PG_PORT, ...; see
// tools/pg_start.sh). Prints milliseconds.
#include "db/Connect.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "zk_Kq_Ocx/mdlKqDataCalc.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/tables.h"
#include "zk_Rs_Ocx/tables.h"
#include "zk_Brief/tables.h"
#include "zk_User/tables.h"
#include "testing/PgFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <utility>
#include <sqlite3.h>

namespace {

// Fills an attendance database, runs the library's calculation over it twice, and compares the
// first run with a plain read-and-write pass over the same punches. main sets the library's
// connection before runTwice and clears it afterwards, then lets go of its own, so that baseline
// opens the finished file by itself. With a working server, fill and runTwice are repeated there;
// the baseline is for SQLite only.
constexpr int Staff = 2000;
const QDate First(2025, 3, 1), Last(2025, 3, 31);

QString code(int i) { return QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')); }

void fill(db::Connection& conn) {
  for (const auto& list : {zk_Kq_Ocx::tables(), zk_Rs_Ocx::tables(), zk_User::tables(), zk_Brief::tables()})
    for (const db::TableDecl& t : list) db::ensureTable(conn, t);
  // The fixed seed gives the same punches at each fill, so SQLite and PostgreSQL work on equal
  // data.
  QRandomGenerator rnd(75);
  db::Transaction tx = conn.begin();
  conn.execute(QStringLiteral("INSERT INTO tKq_Rule (fNoTime, fLateTime, fAbsentTime, fInvalidTime, fJrCode)"
                              " VALUES ('00:02', '00:30', '01:00', '03:00', '09')"));
  // Code, start and end of each shift. Shifts 3 and 5 end at an earlier clock time than they
  // start, so they run past midnight.
  const char* const shifts[][3] = {{"1", "08:00", "17:00"}, {"2", "09:00", "18:00"}, {"3", "20:00", "05:00"},
                                   {"4", "07:00", "16:00"}, {"5", "22:00", "06:00"}, {"0", "08:00", "17:00"}};
  for (const auto& s : shifts)
    conn.execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName, fDayTimes, fWorktime, fTime1, fTime2)"
                                " VALUES (?, ?, 2, '08:00', ?, ?)"),
                 {QString::fromLatin1(s[0]), QString::fromLatin1(s[0]), QString::fromLatin1(s[1]), QString::fromLatin1(s[2])});
  // Most items differ only in fContent, which runs from 0 to 6 and is 0 again for the eighth.
  // Three have something special: t03 a filter, t06 fSumType 1, and t08 the code 09 that the rule
  // above has as fJrCode.
  for (int k = 0; k < 8; ++k)
    conn.execute(QStringLiteral("INSERT INTO tKq_Variable (fCode, fName, fbc, fOvertime, ftime, fContent, fFilter, fSumType)"
                                " VALUES (?, ?, '', 0, ?, ?, ?, ?)"),
                 {QStringLiteral("t%1").arg(k + 1, 2, 10, QLatin1Char('0')), QStringLiteral("item%1").arg(k),
                  k == 7 ? QStringLiteral("09") : QString(), k % 7, k == 2 ? QStringLiteral("> 5") : QString(), k == 5 ? 1 : 0});
  for (int i = 0; i < Staff; ++i) {
    // Every fourth employee, 500 in all, has a rotation with a start date and no fixed list. Of
    // the others, those whose i divides by 3 get the list 1,2 (500) and the rest only shift 1
    // (1000).
    const bool rotation = i % 4 == 0;
    conn.execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fzt, fGzCode, fKqArrangeRule, fKqArrangeDate)"
                                " VALUES (?, ?, ?, 1, ?, ?, ?)"),
                 {code(i), QStringLiteral("员工%1").arg(i), QStringLiteral("%1").arg(i % 20, 2, 10, QLatin1Char('0')),
                  rotation ? QString() : (i % 3 ? QStringLiteral("1") : QStringLiteral("1,2")),
                  rotation ? QStringLiteral("1,1,2,2,0") : QString(), rotation ? db::Param(QDate(2025, 1, 1)) : db::Param()});
  }
  // The holidays fall on March 6 to 7, 13 to 14 and 20 to 21. The first names no department, the
  // second names 01 and the third 02.
  for (int h = 0; h < 3; ++h)
    conn.execute(QStringLiteral("INSERT INTO tKq_Holiday_Detail (fCode, fName, fWay, fDate1, fDate2, fMonth1, fday1, fday2,"
                                " fWeek, fBmCode, fBzCode, fRsCode) VALUES ('01', 'h', 0, ?, ?, 0, 0, 0, 1, ?, '', '')"),
                 {First.addDays(5 + 7 * h), First.addDays(6 + 7 * h), h == 0 ? QString() : QStringLiteral("0%1").arg(h)});
  // The punches go in by the hundred rows, so that a server is filled in reasonable time.
  constexpr int Batch = 124;  // one employee's month
  // The statement has one group of three marks per punch: 31 days of 4 punches make 124 groups and
  // 372 values. Batch must be changed together with the month or the punches per day, or marks and
  // values no longer match.
  QString raw = QStringLiteral("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES (?, ?, ?, 'op')");
  for (int k = 1; k < Batch; ++k) raw += QStringLiteral(", (?, ?, ?, 'op')");
  for (int i = 0; i < Staff; ++i) {
    db::Params rows;
    for (QDate d = First; d <= Last; d = d.addDays(1))
      for (int p = 0; p < 4; ++p) {
        // The four punches start from 07:50, 10:20, 12:50 and 15:20, each up to 19 minutes later,
        // so they rise through the day and never coincide. The first falls between 07:50 and
        // 08:09, on both sides of an 08:00 start.
        const int minutes = 7 * 60 + 50 + p * 150 + int(rnd.bounded(20));
        rows.insert(rows.end(), {code(i), d, QStringLiteral("%1:%2:00").arg(minutes / 60, 2, 10, QLatin1Char('0'))
                                                 .arg(minutes % 60, 2, 10, QLatin1Char('0'))});
      }
    conn.execute(raw, rows);
  }
  tx.commit();
}

// Takes the progress calls without doing anything, so no display is timed, and never asks to stop,
// so the run goes to its end.
struct Silent : zk_Kq_Ocx::DayItemsProgress {
  void start() override {}
  void progress(int, const QString&, const QString&) override {}
  bool stopRequested() override { return false; }
  void finish() override {}
};

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The whole run, then again with only-new off, on the library's connection.
std::pair<double, double> runTwice() {
  zk_Kq_Ocx::kq().ThisDate = QDate(2025, 3, 15);
  const bool all[6] = {true, true, true, true, true, true};
  Silent silent;
  QElapsedTimer t;
  t.start();
  zk_Kq_Ocx::runDataCalc(First, Last, all, true, silent);
  const double run1 = ms(t);
  t.restart();
  // The second run starts from the records the first one wrote.
  zk_Kq_Ocx::runDataCalc(First, Last, all, false, silent);
  return {run1, ms(t)};
}

// One pass of the bare C API: punches in code, day, time order into one record per day.
double baseline(const QString& path) {
  sqlite3* db = nullptr;
  sqlite3_open(QFile::encodeName(path).constData(), &db);
  sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS base (fCode TEXT, fDate TEXT, fTime1 TEXT, fTime2 TEXT, fTime3 TEXT, fTime4 TEXT,"
                   " fTime5 TEXT, fTime6 TEXT, fTime7 TEXT, fTime8 TEXT, PRIMARY KEY (fCode, fDate))",
               nullptr, nullptr, nullptr);
  // Making and emptying the table happens before the clock starts; the transaction with its commit
  // is timed.
  sqlite3_exec(db, "DELETE FROM base", nullptr, nullptr, nullptr);
  QElapsedTimer t;
  t.start();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt *sel = nullptr, *ins = nullptr;
  sqlite3_prepare_v2(db, "SELECT fCode, fDate, fTime1 FROM tKq_Data ORDER BY fCode, fDate, fTime1", -1, &sel, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO base VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1, &ins, nullptr);
  QByteArray codeNow, dayNow;
  QByteArray punch[8];
  int n = 0;
  // Writes the collected day as one record. It does nothing before the first punch, when no code
  // has been read yet. Places from n on get an empty text, because punch may still hold times of
  // an earlier day: four punches fill fTime1 to fTime4 and leave fTime5 to fTime8 empty.
  auto flush = [&] {
    if (codeNow.isEmpty()) return;
    sqlite3_bind_text(ins, 1, codeNow.constData(), int(codeNow.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(ins, 2, dayNow.constData(), int(dayNow.size()), SQLITE_TRANSIENT);
    for (int k = 0; k < 8; ++k) sqlite3_bind_text(ins, 3 + k, k < n ? punch[k].constData() : "", -1, SQLITE_TRANSIENT);
    sqlite3_step(ins);
    // A statement must be reset before it can be bound and run for the next day.
    sqlite3_reset(ins);
  };
  while (sqlite3_step(sel) == SQLITE_ROW) {
    // The text belongs to SQLite and is valid only until the next step, so it is copied into a
    // QByteArray.
    const QByteArray c(reinterpret_cast<const char*>(sqlite3_column_text(sel, 0)));
    const QByteArray d(reinterpret_cast<const char*>(sqlite3_column_text(sel, 1)));
    // The sort order brings the punches of one employee and day together, so a change of either
    // means the day is complete. Unsorted rows would split a day and break the primary key.
    if (c != codeNow || d != dayNow) {
      flush();
      codeNow = c;
      dayNow = d;
      n = 0;
    }
    // The table has eight time columns; later punches of a day are left out.
    if (n < 8) punch[n++] = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(sel, 2)));
  }
  // No change of day follows the last group, so it is written here.
  flush();
  // sqlite3_close refuses to close a connection that still has open statements.
  sqlite3_finalize(sel);
  sqlite3_finalize(ins);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  const double took = ms(t);
  sqlite3_close(db);
  return took;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bench.db"));
  auto conn = db::createDatabaseFile(path, QString());
  fill(*conn);
  zk_Kq_Ocx::setKqConnection(conn);
  const auto [run1, run2] = runTwice();
  zk_Kq_Ocx::setKqConnection(nullptr);
  // The library's connection was cleared just before; this drops the one held here, before
  // baseline opens the same file.
  conn.reset();
  const double base = baseline(path);
  std::printf("SQLite  whole run: %8.1f ms   again, only-new off: %8.1f ms   baseline: %8.1f ms   ratio: %.1f\n", run1, run2,
              base, run1 / base);
  // Sends the SQLite line out at once, so it is visible while the server runs are still going on.
  std::fflush(stdout);
  testing::PgFixture pg;
  if (!pg.ok()) {
    std::printf("PostgreSQL: not timed (%s)\n", qPrintable(pg.error()));
    return 0;
  }
  fill(pg.conn());
  zk_Kq_Ocx::setKqConnection(pg.connection());
  const auto [pg1, pg2] = runTwice();
  zk_Kq_Ocx::setKqConnection(nullptr);
  std::printf("PostgreSQL  whole run: %8.1f ms   again, only-new off: %8.1f ms   (for information)\n", pg1, pg2);
  return 0;
}
