// Times the month-end closing (steps 1 to 6 and the stock rebuild that follows, no
// questions) and its undo on an account set made from the template, whose month being
// closed holds 1,000,000 bill lines and whose archives already hold an earlier month.
// Beside them, on the same file in the same run, the bare grouped SELECT of the
// rebuild's sums over the same lines through the engine's own C API. Best of 3; the
// ratios are printed, and the time of one getAutoNo over those bills. With the local test
// server (ZK_PG_HOST ...) the PostgreSQL figures follow.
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
#include "zk_Vud_Ocx/mdlVudDj.h"
#include "zk_Vud_Ocx/mdlVudJz.h"
#include "zk_Vud_Ocx/mdlVud_Sql.h"
#include "zk_Vud_Ocx/tables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int Runs = 3;
volatile double gSink = 0;  // keeps the values read from being optimised away
const QDate kPeriodEnd(2024, 3, 31);

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

struct Best {
  double closing = 1e300, undo = 1e300, select = 1e300, autoNo = 1e300;
  std::vector<double> steps;  // of the best closing: steps 1 to 6, then the rebuild
};

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "closing_bench: %s\n", what);
  std::exit(1);
}

// The grouped SELECT of the rebuild over the month's lines, every value read.
double bareSqlite(const QString& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    fail(sqlite3_errmsg(db));
  const QByteArray sql = zk_Vud_Ocx::stockGroupSelect().toUtf8();
  const QByteArray cut = zk_Vud_Ocx::stockCutOffParam(kPeriodEnd).toUtf8();
  QElapsedTimer t;
  t.start();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db));
  sqlite3_bind_text(st, 1, cut.constData(), int(cut.size()), SQLITE_STATIC);
  double sum = 0;
  const int cols = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    sum += sqlite3_column_int64(st, 0) + sqlite3_column_bytes(st, 1);
    for (int c = 2; c < cols; ++c) sum += sqlite3_column_double(st, c);
  }
  sqlite3_finalize(st);
  const double took = ms(t);
  sqlite3_close(db);
  gSink = gSink + sum;
  return took;
}

double barePg(PGconn* pg) {
  int count = 0;
  const QByteArray sql = db::PgConnection::translatePlaceholders(zk_Vud_Ocx::stockGroupSelect(), &count).toUtf8();
  const QByteArray cut = zk_Vud_Ocx::stockCutOffParam(kPeriodEnd).toUtf8();
  const char* values[] = {cut.constData()};
  QElapsedTimer t;
  t.start();
  PGresult* r = PQexecParams(pg, sql.constData(), 1, nullptr, values, nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) fail(PQerrorMessage(pg));
  double sum = 0;
  const int n = PQntuples(r), cols = PQnfields(r);
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < cols; ++c) sum += std::atof(PQgetvalue(r, i, c));
  PQclear(r);
  const double took = ms(t);
  gSink = gSink + sum;
  return took;
}

// March 2024 is the open month; February's bills already lie in the archives.
void prepare(db::Connection& c) {
  bench::fillStockData(c);
  db::Transaction tx = c.begin();
  c.execute(QStringLiteral("DELETE FROM tVUD_InvSys"));
  c.execute(QStringLiteral("INSERT INTO tVUD_InvSys (fSysDate, fSysDay) VALUES ('2024-03-01', 1)"));
  c.execute(QStringLiteral("UPDATE tVUD_InvSet SET fSetAutoNo = 'YYYYMMDDQCXXX' WHERE fSetNo = 0"));
  if (!c.dialect().tableExists(c, QStringLiteral("Moneys")))
    c.execute(QStringLiteral("CREATE TABLE Moneys (MoneyCode VARCHAR(10), MoneyType INTEGER, MoneyRate DOUBLE PRECISION)"));
  for (const char* t : {"tVUD_CkDj01", "tVUD_CkDj02"}) {
    QStringList cols;
    for (const db::TableDecl& d : zk_Vud_Ocx::tables())
      if (d.name == QLatin1String(t))
        for (const db::ColumnDecl& col : d.columns)
          if (col.name != QLatin1String("fMonth")) cols << col.name;
    c.execute(QStringLiteral("INSERT INTO %1 (%2, fMonth) SELECT %2, '2024-02-01' FROM %3")
                  .arg(QLatin1String(t).left(9) + QStringLiteral("_Bak") + QLatin1String(t).right(2),
                       cols.join(QStringLiteral(", ")), QLatin1String(t)));
  }
  tx.commit();
}

void cycle(Best& best, const std::function<double()>& bare) {
  best.select = std::min(best.select, bare());
  QElapsedTimer t;
  t.start();
  QString pattern = QStringLiteral("YYYYMMDDXXX");
  gSink = gSink + zk_Vud_Ocx::getAutoNo(QDate(2024, 3, 31), pattern, 2).size();
  best.autoNo = std::min(best.autoNo, ms(t));
  t.restart();
  std::vector<double> marks;
  const zk_Vud_Ocx::JzResult closed = zk_Vud_Ocx::runClosing([&](int) { marks.push_back(ms(t)); });
  if (closed.end != zk_Vud_Ocx::JzEnd::Done) fail(qPrintable(QStringLiteral("closing: ") + closed.error));
  const double took = ms(t);
  if (took < best.closing) {
    best.closing = took;
    marks.push_back(took);
    best.steps.clear();
    for (size_t i = 1; i < marks.size(); ++i) best.steps.push_back(marks[i] - marks[i - 1]);
  }
  t.restart();
  const zk_Vud_Ocx::UnJzResult undone = zk_Vud_Ocx::runUndoClosing();
  if (undone.end != zk_Vud_Ocx::UnJzEnd::Done) fail(qPrintable(QStringLiteral("undo: ") + undone.error));
  best.undo = std::min(best.undo, ms(t));
}

void report(const char* engine, const Best& b) {
  std::printf("%s: best of %d runs (ms)\n", engine, Runs);
  std::printf("  closing (steps 1-6 and rebuild) %10.1f\n", b.closing);
  std::printf("  undo (and rebuild)              %10.1f\n", b.undo);
  std::printf("  bare SELECT                     %10.1f\n", b.select);
  for (size_t i = 0; i < b.steps.size(); ++i)
    std::printf("    closing %s %d %10.1f\n", i + 1 < b.steps.size() ? "step" : "from step", int(i + 1), b.steps[i]);
  std::printf("  getAutoNo                       %10.1f\n", b.autoNo);
  std::printf("  closing / bare SELECT %6.2f\n", b.closing / b.select);
  std::printf("  undo / bare SELECT    %6.2f\n", b.undo / b.select);
  // The closing against the bare SELECT on SQLite is the figure the closing is held to.
  if (std::strcmp(engine, "SQLite") == 0) std::printf("ratio %.2f\n", b.closing / b.select);
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication app(argc, argv);
  testing::TempSettings settings;
  testing::UiDriver ui;  // a failure's message box must not wait for a person
  zk_Vud_Ocx::vud().UserName = QStringLiteral("bench");

  {
    testing::AccountSetFixture set;
    QElapsedTimer t;
    t.start();
    prepare(set.conn());
    std::printf("SQLite: filled 1,000,000 lines and an archived month in %.0f ms\n", ms(t));
    zk_Vud_Ocx::setVudConnection(set.connection());
    Best best;
    for (int run = 0; run < Runs; ++run) cycle(best, [&] { return bareSqlite(set.path()); });
    report("SQLite", best);
    zk_Vud_Ocx::setVudConnection(nullptr);
  }

  if (testing::PgFixture::configured()) {
    testing::PgFixture pg;
    if (!pg.ok()) fail(qPrintable(pg.error()));
    for (const db::TableDecl& d : zk_Vud_Ocx::tables()) db::ensureTable(pg.conn(), d);
    QElapsedTimer t;
    t.start();
    prepare(pg.conn());
    pg.conn().execute(QStringLiteral("INSERT INTO Moneys VALUES ('RMB', 1, 1)"));
    pg.conn().execute(QStringLiteral("ANALYZE"));
    std::printf("PostgreSQL: filled 1,000,000 lines and an archived month in %.0f ms\n", ms(t));
    zk_Vud_Ocx::setVudConnection(pg.connection());
    const QByteArray info = QStringLiteral("host=%1 port=%2 user=%3 password=%4 dbname=%5")
                                .arg(pg.server().section(u':', 0, 0), pg.server().section(u':', 1), pg.user(),
                                     pg.password(), pg.database())
                                .toUtf8();
    PGconn* raw = PQconnectdb(info.constData());
    if (PQstatus(raw) != CONNECTION_OK) fail(PQerrorMessage(raw));
    Best best;
    for (int run = 0; run < Runs; ++run) cycle(best, [&] { return barePg(raw); });
    PQfinish(raw);
    report("PostgreSQL", best);
    zk_Vud_Ocx::setVudConnection(nullptr);
  } else {
    std::printf("PostgreSQL: no test server named (ZK_PG_HOST), skipped\n");
  }
  return 0;
}
