// The salary calculation at 10,000 in-service employees × (15 input + 60 formula items): a
// graded base pay, a range item over seniority in months, piece and time pay from two
// entries per employee and month, ten attendance variables, IF/And/Or, chains four items
// deep, net pay and change with unit 元 and last month's change carried. Timed, single
// threaded: loading the month, calcSalary on the sheet's grids (offscreen) and the month
// stored; beside them the same formulas written by hand over Currency arrays and the same
// rows written through the bare SQLite C API with one prepared statement in one
// transaction, the two sides run by turns. Every cell of both is compared. Best of three on
// SQLite; the library's figures again on PostgreSQL when a test server is named.
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/PgFixture.h"
#include "testing/TempSettings.h"
#include "vb/Currency.h"
#include "zkKh/tables.h"
#include "zk_Brief/tables.h"
#include "zk_Gz_Ocx/mdlGzCalc.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzGrid.h"
#include "zk_Gz_Ocx/mdlGzTable.h"
#include "zk_Gz_Ocx/tables.h"
#include "zk_Rs_Ocx/tables.h"
#include "zk_User/tables.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace zk_Gz_Ocx;
using vb::Currency;

namespace {

// Fills an account set with made-up employees, items and formulas, then times the library's load,
// calculation and store against byHand and BareWrite working on the same figures. makeEmployees
// builds the one data set; prepare writes it to the database, while byHand reads it straight from
// the Employee vector, so the two must agree on each value. formulaLines and byHand hold the same
// rules twice, once as text and once as code, and have to change together. main calls prepare
// before building BareWrite and before run, whose count of differing cells decides the exit code.
constexpr int Rows = 10000, Inputs = 15, Computed = 60, Items = Inputs + Computed, Vars = 10;
// formulaLines spells out 69, 73, 74 and 75 as literals in its last two lines, so a change to
// Inputs or Computed has to reach these two numbers and that text.
constexpr int NetItem = 74, ChangeItem = 75;
const QDate Month(2024, 3, 1), PeriodStart(2024, 3, 1), PeriodEnd(2024, 3, 31);
const char* const Grades[] = {"一级", "二级", "三级", "四级", "五级"};
const char* const GradeAmounts[] = {"1800.50", "2100.25", "2500", "3200.75", "4000.05"};

Currency cur(const QString& s) {
  Currency c;
  Currency::parse(s, c);
  return c;
}
Currency cur(double d) { return Currency::fromDouble(d); }

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// What each employee brings, kept for the hand-written side.
struct Employee {
  QString code, start;
  int grade;
  Currency stored[Inputs + 1];  // items 5 … 15 as stored for the month
  Currency kq[Vars + 1];
  // piece and time are the sums of the two entries that prepare writes for the month; carry is
  // last month's change, from 0.00 to 0.99.
  Currency piece, time, carry;
};

std::vector<Employee> makeEmployees() {
  std::vector<Employee> es(Rows);
  for (int r = 0; r < Rows; ++r) {
    Employee& e = es[size_t(r)];
    e.code = QStringLiteral("E%1").arg(r + 1, 5, 10, QLatin1Char('0'));
    e.start = QDate(1990 + r % 34, 1 + r % 12, 1 + r % 28).toString(Qt::ISODate);
    e.grade = r % 5;
    for (int i = 5; i <= Inputs; ++i) e.stored[i] = cur(QStringLiteral("%1.%2").arg(r % 13 + i).arg(r % 4 * 25));
    for (int v = 1; v <= Vars; ++v) e.kq[v] = cur(QStringLiteral("%1.%2").arg((r + v) % 26).arg(r % 10));
    // Both sums repeat the amounts prepare inserts, so the two places change together. For r =
    // 100, piece is 100.15 + 100.40 = 200.55 and time is 10.05 + 10.60 = 20.65.
    e.piece = cur(QStringLiteral("%1.15").arg(r % 300)) + cur(QStringLiteral("%1.40").arg(r % 170));
    e.time = cur(QStringLiteral("%1.05").arg(r % 90)) + cur(QStringLiteral("%1.60").arg(r % 45));
    e.carry = Currency::fromRaw((r % 100) * 100);
  }
  return es;
}

QString itemRef(int k) { return QStringLiteral("[%1]").arg(k); }

// The formula lines and, beside them, the same formulas by hand.
QStringList formulaLines() {
  QStringList lines;
  for (int k = Inputs + 1; k < NetItem; ++k) {
    // p is the place in a group of four. Items 16 to 19 become [16]=[9]+[KQ05]*10,
    // [17]=[16]*1.5+[3], an IF over [17] and an IF over [18] and [17]. The next group starts again
    // from a stored input, which keeps amounts from growing from group to group.
    const int p = (k - Inputs - 1) % 4;
    const int input = 5 + (k / 4) % 11, var = (k / 4) % Vars + 1;
    if (p == 0) lines << QStringLiteral("[%1]=%2+[KQ%3]*10").arg(k).arg(itemRef(input)).arg(var, 2, 10, QLatin1Char('0'));
    if (p == 1) lines << QStringLiteral("[%1]=%2*1.5+[3]").arg(k).arg(itemRef(k - 1));
    if (p == 2) lines << QStringLiteral("[%1]=IF(And([1]>2000,%2<50000),%2+[2],%2-[4]*0.5)").arg(k).arg(itemRef(k - 1));
    if (p == 3)
      lines << QStringLiteral("[%1]=IF(Or([5]>8,[KQ03]>20),%2*0.5+%3,%2+[工龄1])").arg(k).arg(itemRef(k - 1), itemRef(k - 2));
  }
  // Neither line names the carry or the rounding. byHand adds e.carry to item 74 and takes item 75
  // from smallChange, so to match it the calculation must supply both from the column kinds 实发栏
  // and 存零栏 and last month's row.
  lines << QStringLiteral("[74]=[73]+[69]+[1]-[6]") << QStringLiteral("[75]=[74]");
  return lines;
}

// Every item of one employee, as the calculation must give it.
void byHand(const Employee& e, Currency* v) {
  const Currency half = Currency::fromRaw(5000), oneAndHalf = Currency::fromRaw(15000), tenth = Currency::fromRaw(1000);
  v[1] = cur(QString::fromUtf8(GradeAmounts[e.grade]));
  const int months = getSeniority(e.start, 3, Month, PeriodEnd);
  // The bands match the tgzgs rows 0 to 12, 13 to 60 and 61 to 99999 for whole months: 12 months
  // give 100, 13 give 200, and 61 on the lowest grade give 1800.50 * 0.1 = 180.05.
  v[2] = months <= 12 ? Currency::fromInt(100) : months <= 60 ? Currency::fromInt(200) : v[1] * tenth;
  v[3] = e.piece;
  v[4] = e.time;
  for (int i = 5; i <= Inputs; ++i) v[i] = e.stored[i];
  const Currency years = Currency::fromInt(getSeniority(e.start, 1, Month, PeriodEnd));
  const Currency limit = Currency::fromInt(2000), cap = Currency::fromInt(50000), eight = Currency::fromInt(8),
                 twenty = Currency::fromInt(20);
  for (int k = Inputs + 1; k < NetItem; ++k) {
    // The same cycle, and below it the same input and variable numbers, as in formulaLines: k = 20
    // gives p = 0, v[10] and kq[6].
    const int p = (k - Inputs - 1) % 4;
    if (p == 0) v[k] = v[5 + (k / 4) % 11] + e.kq[(k / 4) % Vars + 1] * 10;
    if (p == 1) v[k] = v[k - 1] * oneAndHalf + v[3];
    if (p == 2) v[k] = (v[1] > limit && v[k - 1] < cap) ? v[k - 1] + v[2] : v[k - 1] - v[4] * half;
    if (p == 3) v[k] = (v[5] > eight || e.kq[3] > twenty) ? v[k - 1] * half + v[k - 2] : v[k - 1] + years;
  }
  v[NetItem] = v[73] + v[69] + v[1] - v[6] + e.carry;
  v[ChangeItem] = smallChange(v[NetItem], 2);
}

// Expects a fresh database: rows go in without a look for earlier ones, and a second call could
// not get past the plain CREATE TABLE for tKq_Data_Gz1. The declared tables come first, then the
// rows in one transaction.
void prepare(db::Connection& c, const std::vector<Employee>& es) {
  for (const auto& list : {zk_Gz_Ocx::tables(), zk_Rs_Ocx::tables(), zkKh::tables(), zk_User::tables(), zk_Brief::tables()})
    for (const db::TableDecl& t : list) db::ensureTable(c, t);
  db::Transaction tx = c.begin();
  for (int i = 1; i <= Items; ++i) {
    const char* type = i == 1 ? "底薪栏" : i == 3 ? "计件栏" : i == 4 ? "计时栏" : i == NetItem ? "实发栏" : i == ChangeItem ? "存零栏" : "数字栏";
    // Item 1 is named 底薪, the others 项2 to 项75. The grade rows, the range rows and the formula
    // [底薪]*0.1 below refer to items by these names, so a renamed item has to be renamed there too.
    c.execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fjs, flj, fNum) VALUES (1, ?, ?, ?, ?, 1, ?)"),
              {i, i == 1 ? QStringLiteral("底薪") : QStringLiteral("项%1").arg(i), QString::fromUtf8(type), i > Inputs ? 1 : 0, i});
  }
  c.execute(QStringLiteral("INSERT INTO tgzb (fcode, fName, fcl, fformual) VALUES (1, '月薪', 2, ?)"),
            {formulaLines().join(QStringLiteral("\r\n"))});
  for (int g = 0; g < 5; ++g)
    c.execute(QStringLiteral("INSERT INTO tGzGrade (fGzCode, frail, flevel, fje) VALUES (1, '底薪', ?, ?)"),
              {QString::fromUtf8(Grades[g]), cur(QString::fromUtf8(GradeAmounts[g]))});
  c.execute(QStringLiteral("INSERT INTO tgzgsb (fGzCode, frail, fproject) VALUES (1, '项2', '[工龄3]')"));
  c.execute(QStringLiteral("INSERT INTO tgzgs (fGzCode, fName, fbottom, ftop, fformula) VALUES (1, '项2', 0, 12, '100'), "
                           "(1, '项2', 13, 60, '200'), (1, '项2', 61, 99999, '[底薪]*0.1')"));
  QStringList kqCols;
  // The formulas name these columns in brackets, as in [KQ05], so the padding to two digits must
  // stay the same as in formulaLines.
  for (int v = 1; v <= Vars; ++v) kqCols << QStringLiteral("KQ%1 NUMERIC(19,4)").arg(v, 2, 10, QLatin1Char('0'));
  c.execute(QStringLiteral("CREATE TABLE tKq_Data_Gz1 (fCode VARCHAR(20), %1)").arg(kqCols.join(QStringLiteral(", "))));
  createGzbTable(c, QStringLiteral("GZB1"), QStringLiteral("1"));
  createGzbTable(c, QStringLiteral("GZB2"), QStringLiteral("1"));  // the bare side's
  QString kqInsert = QStringLiteral("INSERT INTO tKq_Data_Gz1 VALUES (?");
  QString monthInsert = QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname");
  QString marks;
  for (int v = 1; v <= Vars; ++v) kqInsert += QStringLiteral(", ?");
  // Only items 5 to 15 are stored for 202403. The other columns are left for the calculation to
  // fill, so a match there cannot come from values put in here.
  for (int i = 5; i <= Inputs; ++i) {
    monthInsert += QStringLiteral(", Col%1").arg(i);
    marks += QStringLiteral(", ?");
  }
  kqInsert += QLatin1Char(')');
  monthInsert += QStringLiteral(") VALUES ('202403', ?, ?") + marks + QLatin1Char(')');
  for (const Employee& e : es) {
    c.execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fSpday, fGzName, fzt) VALUES (?, ?, ?, ?, 1)"),
              {e.code, QStringLiteral("员工") + e.code, e.start, QString::fromUtf8(Grades[e.grade])});
    db::Params kq = {e.code};
    for (int v = 1; v <= Vars; ++v) kq.push_back(e.kq[v]);
    c.execute(kqInsert, kq);
    db::Params m = {e.code, QStringLiteral("员工") + e.code};
    for (int i = 5; i <= Inputs; ++i) m.push_back(e.stored[i]);
    c.execute(monthInsert, m);
    c.execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, Col%1) VALUES ('202402', ?, ?, ?)").arg(ChangeItem),
              {e.code, QStringLiteral("员工") + e.code, e.carry});
    const int r = e.code.mid(1).toInt() - 1;
    for (const char* table : {"tGzTut", "tGzTimeWork"}) {
      const bool piece = QLatin1String(table) == QLatin1String("tGzTut");
      const QString sql = QStringLiteral("INSERT INTO %1 (fDate, fcode, fprocode, foutput, fje) VALUES (?, ?, ?, 1, ?)").arg(QLatin1String(table));
      c.execute(sql, {QStringLiteral("2024-03-01"), e.code, QStringLiteral("P1"),
                      cur(QString::fromLatin1(piece ? "%1.15" : "%1.05").arg(piece ? r % 300 : r % 90))});
      c.execute(sql, {QStringLiteral("2024-03-31"), e.code, QStringLiteral("P2"),
                      cur(QString::fromLatin1(piece ? "%1.40" : "%1.60").arg(piece ? r % 170 : r % 45))});
      // One day past PeriodEnd. The entries of 1 and 31 March lie on the period's edges and must
      // count; this one must not, and if it did, item 3 or 4 would be 999 too high.
      c.execute(sql, {QStringLiteral("2024-04-01"), e.code, QStringLiteral("P1"), Currency::fromInt(999)});
    }
  }
  tx.commit();
}

// The same rows through the C API: one prepared statement, one transaction.
class BareWrite {
 public:
  // Works out each value up front, so that once() times the write and not the formulas. es is kept
  // by reference and has to outlive this object. Employee r's item i lies at r * 76 + i in all_.
  BareWrite(const QString& path, const std::vector<Employee>& es) : es_(es), all_(size_t(Rows) * (Items + 1)) {
    for (int r = 0; r < Rows; ++r) byHand(es[size_t(r)], &all_[size_t(r) * (Items + 1)]);
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::exit(1);
  }
  ~BareWrite() { sqlite3_close(db_); }
  BareWrite(const BareWrite&) = delete;
  BareWrite& operator=(const BareWrite&) = delete;

  // One write of every row; its time in ms.
  double once() {
    // Done before the clock starts, so each run inserts into an empty table and the delete is not
    // counted.
    sqlite3_exec(db_, "DELETE FROM GZB2", nullptr, nullptr, nullptr);
    QElapsedTimer t;
    t.start();
    QString sql = QStringLiteral("INSERT INTO GZB2 (fNy, fcode, Fname");
    QString marks;
    for (int i = 1; i <= Items; ++i) {
      sql += QStringLiteral(", Col%1").arg(i);
      marks += QStringLiteral(", ?");
    }
    sql += QStringLiteral(") VALUES (?, ?, ?") + marks + QLatin1Char(')');
    // Without BEGIN each INSERT would be a transaction of its own, and the figure would hold
    // 10,000 commits instead of one. The COMMIT stays inside the timed part, as the write is not
    // finished before it.
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "payroll_bench: %s\n", sqlite3_errmsg(db_));
      std::exit(1);
    }
    for (int r = 0; r < Rows; ++r) {
      const Employee& e = es_[size_t(r)];
      const Currency* v = &all_[size_t(r) * (Items + 1)];
      const QByteArray code = e.code.toUtf8(), name = (QStringLiteral("员工") + e.code).toUtf8();
      sqlite3_bind_text(st, 1, "202403", 6, SQLITE_STATIC);
      sqlite3_bind_text(st, 2, code.constData(), int(code.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
      for (int i = 1; i <= Items; ++i) sqlite3_bind_double(st, 3 + i, v[i].toDouble());
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    return ms(t);
  }

 private:
  const std::vector<Employee>& es_;
  std::vector<Currency> all_;
  sqlite3* db_ = nullptr;
};

struct Figures {
  // The times start huge so that the first std::min takes the measured one. bare stays 0 when no
  // bare side runs, which print uses to choose its output. differ stays -1 until cells have been
  // compared, and main accepts only 0.
  double load = 1e300, calc = 1e300, save = 1e300, hand = 1e300, bare = 0;
  long differ = -1;
};

// The library's runs; with a bare side, each run of it follows one of the library's.
Figures run(db::Connection& c, const std::vector<Employee>& es, int runs, BareWrite* bare = nullptr) {
  Figures f;
  std::vector<Currency> expected(size_t(Rows) * (Items + 1));
  for (int run = 0; run < runs; ++run) {
    SalarySheet s;
    s.salaryMonth = Month;
    s.periodEnd = PeriodEnd;
    s.message = [](const QString& m) { std::fprintf(stderr, "payroll_bench: %s\n", qPrintable(m)); };
    QElapsedTimer t;
    t.start();
    s.loadGzbColumns(c, QStringLiteral("1"));
    s.loadFormulas(c);
    s.loadGzbRows(c, {QStringLiteral("202403"), {}, {}, {}});
    f.load = std::min(f.load, ms(t));
    t.restart();
    const CalcOutcome out = calcSalary(c, s, PeriodStart);
    double sum = 0;
    for (int col = 1; col <= Items; ++col) sum += s.Grid3->number(col, 1);
    f.calc = std::min(f.calc, ms(t));
    if (!out.ok) std::exit(1);
    for (const QString& line : out.notice) std::fprintf(stderr, "payroll_bench: notice: %s\n", qPrintable(line));
    t.restart();
    s.saveMonth(c);
    f.save = std::min(f.save, ms(t));

    t.restart();
    Currency total{};
    for (int r = 0; r < Rows; ++r) {
      byHand(es[size_t(r)], &expected[size_t(r) * (Items + 1)]);
      total += expected[size_t(r) * (Items + 1) + ChangeItem];
    }
    f.hand = std::min(f.hand, ms(t));
    // The first run assigns, because a minimum with the starting 0 would stay 0. The bare write
    // waits until saveMonth has returned, since SQLite lets only one connection write at a time.
    if (bare) f.bare = run == 0 ? bare->once() : std::min(f.bare, bare->once());
    if (sum == 0 || total == Currency{}) std::printf("(no sums)\n");

    // The sheet's rows are the month's, by code: E00001 … in order.
    f.differ = 0;
    for (int r = 1; r <= Rows; ++r)
      for (int col = 1; col <= Items; ++col) {
        const vb::Variant v = s.cellOut(col, r);
        const Currency got = v.isNull() ? Currency{} : cur(v.toString());
        const Currency want = expected[size_t(r - 1) * (Items + 1) + size_t(col)];
        // The increment runs for each mismatch, and the test on its old value lets only the first
        // five of a run be printed.
        if (got != want && f.differ++ < 5)
          std::fprintf(stderr, "payroll_bench: row %d item %d: %s, by hand %s\n", r, col, qPrintable(got.toString()),
                       qPrintable(want.toString()));
      }
  }
  return f;
}

void print(const char* engine, const Figures& f) {
  const double bare = f.bare;
  // Loading is left out, as the hand-written side has no counterpart to it. With 200 + 100 ms here
  // against 50 + 100 ms there, the ratio is 2.0.
  const double ours = f.calc + f.save;
  std::printf("%s: %d employees x (%d + %d items)\n", engine, Rows, Inputs, Computed);
  std::printf("  month loaded %.0f ms, calculated %.0f ms, stored %.0f ms: calculated and stored %.0f ms\n", f.load, f.calc,
              f.save, ours);
  std::printf("  cells that differ from the hand-written formulas: %ld\n", f.differ);
  std::printf("  per employee %.3f ms (anchors: 50 ms for 6,000 employees in 300 s; 9,000 ms per contract)\n",
              ours / Rows);
  if (bare > 0) {
    std::printf("  floor: formulas by hand %.0f ms + bare SQLite write %.0f ms = %.0f ms\n", f.hand, bare, f.hand + bare);
    std::printf("ratio %.1f\n", ours / (f.hand + bare));
  } else {
    std::printf("  formulas by hand %.0f ms\n", f.hand);
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::TempSettings settings;
  testing::AccountSetFixture set;
  const std::vector<Employee> es = makeEmployees();
  prepare(set.conn(), es);
  Figures lite;
  {
    BareWrite bare(set.path(), es);
    lite = run(set.conn(), es, 3, &bare);
  }
  print("SQLite", lite);
  int rc = lite.differ == 0 ? 0 : 1;
  if (testing::PgFixture::configured()) {
    testing::PgFixture pg;
    // A server that is named but cannot be used fails the run, while having none named only skips
    // this part.
    if (!pg.ok()) {
      std::fprintf(stderr, "payroll_bench: PostgreSQL: %s\n", qPrintable(pg.error()));
      return 1;
    }
    prepare(pg.conn(), es);
    const Figures f = run(pg.conn(), es, 2);
    print("PostgreSQL", f);
    if (f.differ != 0) rc = 1;
  } else {
    std::printf("PostgreSQL: no test server named (ZK_PG_HOST), skipped\n");
  }
  return rc;
}
