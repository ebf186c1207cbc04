// Inserts and reads back 100,000 rows through the database layer and through the bare
// SQLite C API, in the same run, and prints both times and their ratio.
#include "db/Connect.h"
#include "db/Recordset.h"
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rows = 100000;
constexpr int Runs = 3;

const char* createSql = "CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(40), amount NUMERIC(19,4), d DATETEXT)";

QString nameOf(int i) { return QStringLiteral("客户%1 O'Brien").arg(i); }
QDate dateOf(int i) { return QDate(2024, 1, 1).addDays(i % 365); }

struct Times {
  double insertMs = 1e300, readMs = 1e300;
  double total() const { return insertMs + readMs; }
};

// What a caller does with the rows: touches every value.
struct Sink {
  qint64 ids = 0, chars = 0, days = 0;
  double amount = 0;
};

void layer(const QString& path, Times& best, Sink& sink) {
  auto conn = db::createDatabaseFile(path, QStringLiteral("pw"));
  conn->execute(QString::fromLatin1(createSql));
  QElapsedTimer t;
  t.start();
  {
    db::Transaction tx = conn->begin();
    const QString sql = QStringLiteral("INSERT INTO t (id, name, amount, d) VALUES (?, ?, ?, ?)");
    for (int i = 1; i <= Rows; ++i)
      conn->execute(sql, {i, nameOf(i), vb::Currency::fromRaw(qint64(i) * 100), dateOf(i)});
    tx.commit();
  }
  best.insertMs = std::min(best.insertMs, t.nsecsElapsed() / 1e6);

  t.restart();
  db::Recordset rs = conn->open(QStringLiteral("SELECT id, name, amount, d FROM t"));
  for (; !rs.EOF_(); rs.MoveNext()) {
    sink.ids += rs[0].toLong();
    sink.chars += rs[1].toString().size();
    sink.amount += rs[2].toDouble();
    sink.days += rs[3].toDate().day();
  }
  best.readMs = std::min(best.readMs, t.nsecsElapsed() / 1e6);
}

void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
}

void bare(const QString& path, Times& best, Sink& sink) {
  sqlite3* db = nullptr;
  check(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), db);
  check(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), db);
  check(sqlite3_exec(db, createSql, nullptr, nullptr, nullptr), db);
  QElapsedTimer t;
  t.start();
  check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
  sqlite3_stmt* ins = nullptr;
  check(sqlite3_prepare_v2(db, "INSERT INTO t (id, name, amount, d) VALUES (?, ?, ?, ?)", -1, &ins, nullptr), db);
  for (int i = 1; i <= Rows; ++i) {
    const QByteArray name = nameOf(i).toUtf8();
    const QByteArray date = dateOf(i).toString(Qt::ISODate).toUtf8();
    sqlite3_bind_int64(ins, 1, i);
    sqlite3_bind_text(ins, 2, name.constData(), int(name.size()), SQLITE_STATIC);
    sqlite3_bind_double(ins, 3, i * 0.01);
    sqlite3_bind_text(ins, 4, date.constData(), int(date.size()), SQLITE_STATIC);
    check(sqlite3_step(ins), db);
    sqlite3_reset(ins);
  }
  sqlite3_finalize(ins);
  check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
  best.insertMs = std::min(best.insertMs, t.nsecsElapsed() / 1e6);

  t.restart();
  sqlite3_stmt* sel = nullptr;
  check(sqlite3_prepare_v2(db, "SELECT id, name, amount, d FROM t", -1, &sel, nullptr), db);
  while (sqlite3_step(sel) == SQLITE_ROW) {
    sink.ids += sqlite3_column_int64(sel, 0);
    sink.chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sel, 1)),
                                    sqlite3_column_bytes(sel, 1)).size();
    sink.amount += sqlite3_column_double(sel, 2);
    sink.days += QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sel, 3)),
                                                     sqlite3_column_bytes(sel, 3)), Qt::ISODate).day();
  }
  sqlite3_finalize(sel);
  best.readMs = std::min(best.readMs, t.nsecsElapsed() / 1e6);
  sqlite3_close(db);
}

}  // namespace

int main() {
  // As the program does at start: without TZ glibc re-reads the zone file at every
  // local-time conversion.
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
  QTemporaryDir dir;
  Times viaLayer, viaApi;
  Sink a, b;
  for (int run = 0; run < Runs; ++run) {
    layer(dir.filePath(QStringLiteral("layer%1.db").arg(run)), viaLayer, a);
    bare(dir.filePath(QStringLiteral("bare%1.db").arg(run)), viaApi, b);
  }
  if (a.ids != b.ids || a.chars != b.chars || a.days != b.days) {
    std::fprintf(stderr, "db_bench: the two paths read different rows\n");
    return 1;
  }
  std::printf("db_bench: %d rows, best of %d runs (ms)\n", Rows, Runs);
  std::printf("  %-8s %12s %12s %12s\n", "", "Recordset", "SQLite API", "ratio");
  std::printf("  %-8s %12.1f %12.1f %12.2f\n", "insert", viaLayer.insertMs, viaApi.insertMs, viaLayer.insertMs / viaApi.insertMs);
  std::printf("  %-8s %12.1f %12.1f %12.2f\n", "read", viaLayer.readMs, viaApi.readMs, viaLayer.readMs / viaApi.readMs);
  std::printf("  %-8s %12.1f %12.1f %12.2f\n", "total", viaLayer.total(), viaApi.total(), viaLayer.total() / viaApi.total());
  std::printf("ratio %.2f\n", viaLayer.total() / viaApi.total());
  if (!qEnvironmentVariableIsSet("TZ"))
    std::printf("note: TZ is unset, so every local date-time made from a date re-reads the zone file;\n"
                "      TZ=:/etc/localtime removes that cost from the Recordset column\n");
  return 0;
}
