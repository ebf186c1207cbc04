// Imports 100,000 cards from a CSV file through the import/export library (read, check,
// convert, one transaction of inserts with the duplicate test) and lets the sqlite3 shell
// (Debian's sqlite3) .import the same file straight into a table of the same columns.
// Both sides run alternately, best of three; prints both times and their ratio (goal: at
// most 2).
#include "db/Connect.h"
#include "db/Recordset.h"
#include "zk_Kh_Ocx/tables.h"
#include "zk_Load/Csv.h"
#include "zk_Load/mdlImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Writes one CSV file and imports it by turns through zk_Load and through the sqlite3 shell,
// keeping the best time of each. ours parses the file, converts each field to the kind and size of
// its column and passes the rows to addCards; sqliteImport feeds a short script to the shell. Both
// start each run with an empty cards table, so no run meets the cards of an earlier one.
constexpr int Cards = 100000;
constexpr int Runs = 3;

// The order is that of the fields in makeCsv and of the columns in the shell's table: ours pairs
// fields and columns by position and does not look at the header names.
const QStringList kColumns = {QStringLiteral("BoxID"), QStringLiteral("CompCode"), QStringLiteral("CompDate"),
                              QStringLiteral("name"), QStringLiteral("compname"), QStringLiteral("telphone"),
                              QStringLiteral("others"), QStringLiteral("fMoneyA")};

QByteArray makeCsv() {
  QByteArray out = zk_Load::csvLine({QStringLiteral("\"卡片盒\""), QStringLiteral("\"编号\""), QStringLiteral("\"纪念日\""),
                                     QStringLiteral("\"姓名\""), QStringLiteral("\"单位\""), QStringLiteral("\"电话\""),
                                     QStringLiteral("\"备注\""), QStringLiteral("\"金额\"")});
  // Card 1 has box 2, code C1, the date #2024-02-02# and the amount 1.25. Days stop at 28, so each
  // date exists in its month. The quotes and comma in the company and the line break in the remark
  // make both readers handle quoted fields, and a record spans more than one line of the file.
  for (int i = 1; i <= Cards; ++i)
    out += zk_Load::csvLine({QString::number(i % 9 + 1), zk_Load::csvText(QStringLiteral("C%1").arg(i)),
                             QStringLiteral("#2024-%1-%2#").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                             zk_Load::csvText(QStringLiteral("客户%1").arg(i)),
                             zk_Load::csvText(QStringLiteral("公司 \"%1\", 分部").arg(i % 5000)),
                             zk_Load::csvText(QStringLiteral("010-%1").arg(i)), zk_Load::csvText(QStringLiteral("第一行\r\n第二行")),
                             QString::number(i * 1.25)});
  return out;
}

double ours(const QString& dir, const QString& csvPath) {
  // The database and its tables are made before the clock starts; reading the file is inside it.
  auto conn = db::createDatabaseFile(dir + QStringLiteral("/ours.db"), QStringLiteral("pw"));
  for (const db::TableDecl& t : zk_Kh_Ocx::tables()) db::ensureTable(*conn, t);
  QElapsedTimer t;
  t.start();
  QFile f(csvPath);
  f.open(QIODevice::ReadOnly);
  const std::vector<zk_Load::CsvRecord> recs = zk_Load::readCsv(f.readAll());
  // The condition is never true, so no cards are fetched; the empty result still tells the type
  // and defined size of each column.
  db::Recordset shape = conn->open(QStringLiteral("select * from cards where 1=2"));
  std::vector<db::ColKind> kinds;
  std::vector<int> sizes;
  for (const QString& c : kColumns) {
    kinds.push_back(shape.field(c).type);
    sizes.push_back(shape.field(c).definedSize);
  }
  std::vector<std::vector<vb::Variant>> rows;
  rows.reserve(recs.size());
  // Record 0 is the header line, so the cards begin at 1. A record must have at least as many
  // fields as kColumns, since the loop below indexes them directly.
  for (size_t r = 1; r < recs.size(); ++r) {
    std::vector<vb::Variant> row(kColumns.size());
    for (size_t k = 0; k < row.size(); ++k)
      row[k] = zk_Load::cardCsvValue(recs[r].items[k].text, recs[r].items[k].quoted, kinds[k], sizes[k]);
    rows.push_back(std::move(row));
  }
  const double parsed = double(t.nsecsElapsed()) / 1e6;
  const zk_Load::ImportOutcome o = zk_Load::addCards(*conn, kColumns, rows, std::nullopt, false, {});
  const double ms = double(t.nsecsElapsed()) / 1e6;
  std::fprintf(stderr, "  (read and convert %.1f ms, store %.1f ms)\n", parsed, ms - parsed);
  // The codes C1 to C100000 are all different, so the duplicate test should drop none and any
  // other count means the time is not comparable. The time is returned all the same.
  if (o.failed || o.added != Cards) std::fprintf(stderr, "import went wrong: %d added %s\n", o.added, qPrintable(o.error));
  return ms;
}

double sqliteImport(const QString& dir, const QString& csvPath, int run) {
  // Each run gets a file of its own, as CREATE TABLE would fail where the table already exists.
  const QString db = dir + QStringLiteral("/cli%1.db").arg(run);
  const QString script = QStringLiteral(
                             "CREATE TABLE cards (BoxID INTEGER, CompCode VARCHAR(20), CompDate TEXT, name VARCHAR(20), "
                             "compname VARCHAR(80), telphone VARCHAR(40), others VARCHAR(90), fMoneyA REAL);\n"
                             ".import --csv --skip 1 %1 cards\n")
                             .arg(csvPath);
  QElapsedTimer t;
  // The clock covers the start of the process and the creation of the table as well as the import.
  t.start();
  QProcess p;
  p.start(QStringLiteral("sqlite3"), {db});
  p.write(script.toUtf8());
  // The shell reads its script until the input ends; without closing it, the wait below, which has
  // no time limit, would not return.
  p.closeWriteChannel();
  p.waitForFinished(-1);
  const double ms = double(t.nsecsElapsed()) / 1e6;
  if (p.exitCode() != 0) std::fprintf(stderr, "sqlite3: %s\n", p.readAllStandardError().constData());
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  // As the program does at start: time zone read once, not at every date.
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString csvPath = dir.filePath(QStringLiteral("cards.csv"));
  {
    // The file object ends with this block, which writes out its buffer and closes the file before
    // either side reads it.
    QFile f(csvPath);
    f.open(QIODevice::WriteOnly);
    f.write(makeCsv());
  }
  double best = 1e300, cli = 1e300;
  for (int run = 0; run < Runs; ++run) {
    // The cards of the run before would otherwise count as duplicates of the new ones.
    QFile::remove(dir.filePath(QStringLiteral("ours.db")));
    best = std::min(best, ours(dir.path(), csvPath));
    cli = std::min(cli, sqliteImport(dir.path(), csvPath, run));
  }
  std::printf("import_bench: %d cards from CSV (best of %d)\n", Cards, Runs);
  std::printf("  zk_Load import     %9.1f ms\n", best);
  std::printf("  sqlite3 .import    %9.1f ms\n", cli);
  std::printf("ratio %.2f (goal <= 2)\n", best / cli);
  return 0;
}
