// Times the stock rebuild (refreshCkTj, then refreshCkTjTmp) on an account set made from
// the template and filled with 1,000,000 bill lines, against the bare grouped SELECT that
// computes the same sums over the same lines through the engine's own C API (read and
// discarded). Both sides alternately on the same file, best of 3; the ratio is printed.
// With the local test server (ZK_PG_HOST ...) the PostgreSQL figures follow.
#include "stock_data.h"

#include "db/Connection.h"
#include "db/PgConnection.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "testing/AccountSetFixture.h"
#include "testing/PgFixture.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVud_Sql.h"
#include "zk_Vud_Ocx/tables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Compares what the library's rebuild costs with what the engine needs for the grouped SELECT
// alone. For each engine main fills the data, hands the connection to the library, and then
// alternates rebuild with bareSqlite or barePg, so that both sides meet similar cache and machine
// conditions. The best times gather in one Best, and report prints the ratio. Before that, the
// rows in tVUD_CkTj must equal the rows the bare SELECT returned, or the program ends with 1.
constexpr int Runs = 3;
volatile double gSink = 0;  // keeps the values read from being optimised away

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

struct Best {
  // The times start far above any real measurement, so that the first run replaces them through
  // std::min.
  double ckTj = 1e300, tmp = 1e300, select = 1e300;
  long rows = 0;
};

// The grouped SELECT with the cut-off bound, every value of every row read.
double bareSqlite(const QString& path, long* rows) {
  sqlite3* db = nullptr;
  // A read-only connection of its own, apart from the library's. Opening it is not timed.
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "stock_bench: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  const QByteArray sql = zk_Vud_Ocx::stockGroupSelect().toUtf8();
  const QByteArray cut = zk_Vud_Ocx::stockCutOffParam(bench::stockDataCutOff()).toUtf8();
  QElapsedTimer t;
  // The clock starts before the prepare, so compiling the statement counts towards the SELECT's
  // time.
  t.start();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "stock_bench: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  // SQLITE_STATIC makes SQLite use the buffer without copying it, so cut must stay alive and
  // unchanged until the statement is finalized.
  sqlite3_bind_text(st, 1, cut.constData(), int(cut.size()), SQLITE_STATIC);
  long n = 0;
  double sum = 0;
  const int cols = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++n;
    // Column 0 is read as an integer, column 1 only by its text length, and the others as doubles.
    // Adding them has no meaning as a figure; it forces each value to be fetched.
    sum += sqlite3_column_int64(st, 0) + sqlite3_column_bytes(st, 1);
    for (int c = 2; c < cols; ++c) sum += sqlite3_column_double(st, c);
  }
  sqlite3_finalize(st);
  const double took = ms(t);
  sqlite3_close(db);
  gSink = gSink + sum;
  *rows = n;
  return took;
}

// The same through libpq on the server's own session.
double barePg(PGconn* pg, long* rows) {
  int count = 0;
  // libpq expects numbered parameters such as $1, so the shared SELECT text is translated before
  // it is sent.
  const QByteArray sql =
      db::PgConnection::translatePlaceholders(zk_Vud_Ocx::stockGroupSelect(), &count).toUtf8();
  const QByteArray cut = zk_Vud_Ocx::stockCutOffParam(bench::stockDataCutOff()).toUtf8();
  const char* values[] = {cut.constData()};
  QElapsedTimer t;
  t.start();
  // The call returns once the whole result has arrived in client memory, so the transfer is part
  // of the time. The last argument, 0, asks for text values, which is why the loop converts them
  // with atof.
  PGresult* r = PQexecParams(pg, sql.constData(), 1, nullptr, values, nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "stock_bench: %s\n", PQerrorMessage(pg));
    std::exit(1);
  }
  double sum = 0;
  const int n = PQntuples(r), cols = PQnfields(r);
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < cols; ++c) sum += std::atof(PQgetvalue(r, i, c));
  PQclear(r);
  const double took = ms(t);
  gSink = gSink + sum;
  *rows = n;
  return took;
}

// refreshCkTj runs before refreshCkTjTmp, and each keeps its own minimum. The total in the report
// may therefore join two runs: 100 + 40 ms and 110 + 30 ms give 100 + 30 = 130 ms.
void rebuild(Best& best) {
  QElapsedTimer t;
  t.start();
  if (!zk_Vud_Ocx::refreshCkTj(bench::stockDataCutOff())) std::exit(1);
  best.ckTj = std::min(best.ckTj, ms(t));
  t.restart();
  if (!zk_Vud_Ocx::refreshCkTjTmp()) std::exit(1);
  best.tmp = std::min(best.tmp, ms(t));
}

void report(const char* engine, const Best& b) {
  const double total = b.ckTj + b.tmp;
  std::printf("%s: best of %d runs (ms), %ld stock rows\n", engine, Runs, b.rows);
  std::printf("  refreshCkTj     %10.1f\n", b.ckTj);
  std::printf("  refreshCkTjTmp  %10.1f\n", b.tmp);
  std::printf("  bare SELECT     %10.1f\n", b.select);
  std::printf("  refreshCkTj / bare SELECT           %6.2f\n", b.ckTj / b.select);
  std::printf("ratio %.2f\n", total / b.select);
}

long stockRows() {
  return zk_Vud_Ocx::vudConn().open(QStringLiteral("SELECT COUNT(*) AS n FROM tVUD_CkTj"))["n"].toLong();
}

}  // namespace

int main(int argc, char** argv) {
  // With TZ unset, glibc checks /etc/localtime again on time conversions; naming the file spares
  // the timed code that. A value set by the user stays.
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication app(argc, argv);
  testing::TempSettings settings;
  testing::UiDriver ui;  // a failure's message box must not wait for a person

  {
    // The block ends the fixture's life before the PostgreSQL part begins, so the two data sets do
    // not exist side by side.
    testing::AccountSetFixture set;
    QElapsedTimer t;
    t.start();
    bench::fillStockData(set.conn());
    std::printf("SQLite: filled 1,000,000 lines in %.0f ms\n", ms(t));
    zk_Vud_Ocx::setVudConnection(set.connection());
    Best best;
    for (int run = 0; run < Runs; ++run) {
      rebuild(best);
      best.select = std::min(best.select, bareSqlite(set.path(), &best.rows));
    }
    // A ratio means something only if both sides produced the same groups, so a differing row
    // count stops the program before any figure is printed.
    if (stockRows() != best.rows) {
      std::fprintf(stderr, "stock_bench: the rebuild and the bare SELECT disagree on the rows\n");
      return 1;
    }
    report("SQLite", best);
    zk_Vud_Ocx::setVudConnection(nullptr);
  }

  if (testing::PgFixture::configured()) {
    testing::PgFixture pg;
    if (!pg.ok()) {
      std::fprintf(stderr, "stock_bench: PostgreSQL: %s\n", qPrintable(pg.error()));
      return 1;
    }
    for (const db::TableDecl& d : zk_Vud_Ocx::tables()) db::ensureTable(pg.conn(), d);
    QElapsedTimer t;
    t.start();
    bench::fillStockData(pg.conn());
    // Gives the planner statistics on the freshly loaded tables, so the plans do not depend on
    // whether autovacuum has come by yet.
    pg.conn().execute(QStringLiteral("ANALYZE"));
    std::printf("PostgreSQL: filled 1,000,000 lines in %.0f ms\n", ms(t));
    zk_Vud_Ocx::setVudConnection(pg.connection());
    // server() holds host and port joined by a colon: "localhost:5432" is split into
    // host=localhost and port=5432.
    const QByteArray info = QStringLiteral("host=%1 port=%2 user=%3 password=%4 dbname=%5")
                                .arg(pg.server().section(u':', 0, 0), pg.server().section(u':', 1), pg.user(),
                                     pg.password(), pg.database())
                                .toUtf8();
    // A second session sees only committed rows. fillStockData commits its transaction before it
    // returns, so the lines are visible here.
    PGconn* raw = PQconnectdb(info.constData());
    if (PQstatus(raw) != CONNECTION_OK) {
      std::fprintf(stderr, "stock_bench: PostgreSQL: %s\n", PQerrorMessage(raw));
      return 1;
    }
    Best best;
    for (int run = 0; run < Runs; ++run) {
      rebuild(best);
      best.select = std::min(best.select, barePg(raw, &best.rows));
    }
    PQfinish(raw);
    if (stockRows() != best.rows) {
      std::fprintf(stderr, "stock_bench: the rebuild and the bare SELECT disagree on the rows\n");
      return 1;
    }
    report("PostgreSQL", best);
    zk_Vud_Ocx::setVudConnection(nullptr);
  } else {
    std::printf("PostgreSQL: no test server named (ZK_PG_HOST), skipped\n");
  }
  return 0;
}
