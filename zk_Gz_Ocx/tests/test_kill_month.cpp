// A month save and a month-end close killed at random points: afterwards the month is
// either as it was or wholly saved, and the close either absent or complete.
#include "GzTest.h"

#include "db/Connect.h"
#include "testing/EngineFixture.h"
#include "testing/KillHarness.h"
#include "testing/UiDriver.h"
#include "vb/Currency.h"
#include "zk_Gz_Ocx/mdlGzClose.h"
#include "zk_Gz_Ocx/mdlGzGrid.h"
#include "zk_Gz_Ocx/mdlGzTable.h"
#include "grid/Grid.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace zk_Gz_Ocx::test {
namespace {

// Kills a month save and a month-end close at random moments and checks what each leaves in the
// database. makePristine builds one February file, killRounds runs a job on a fresh copy of it in
// a child process round after round, and the test passes in the check that tells the state before
// from the state after. Both jobs return 0 on success, which is required of runs that finish
// before the kill.
constexpr int kStaff = 1500;
constexpr int kRounds = 100;

std::shared_ptr<db::Connection> open(const QString& path) {
  std::shared_ptr<db::Connection> c = db::Connection::closed();
  if (db::openConnection(0, c, path, QStringLiteral("pw"), {}, {}) != 1) throw std::runtime_error("no open");
  return c;
}

QString code(int i) { return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')); }

// Salary table 1 with the close's three items and a plain one; every employee has a
// February row, every tenth two of them.
QString makePristine(const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("pristine.db"));
  std::shared_ptr<db::Connection> c = db::createDatabaseFile(path, QStringLiteral("pw"));
  makeTables(*c);
  c->execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (1, '月薪')"));
  // The first three items are used by the close, while 基本, number 4, is the column that the month
  // save changes.
  c->execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fNum) VALUES (1, 1, '扣保证金', '数字栏', 1), "
                            "(1, 2, '转下月', '数字栏', 2), (1, 3, '补上月', '数字栏', 3), (1, 4, '基本', '数字栏', 4)"));
  createGzbTable(*c, QStringLiteral("GZB1"), QStringLiteral("1"));
  // The system date marks the open month, and its move to March is how the close test recognises a
  // completed close.
  c->execute(QStringLiteral("INSERT INTO SystemSets (fID, SysDate) VALUES (1, ?)"), {QDate(2004, 2, 1)});
  db::Transaction tx = c->begin();
  for (int i = 0; i < kStaff; ++i) {
    c->execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fother1, fZt) VALUES (?, 'x', '01', '办公室', '', 1)"),
               {code(i)});
    // 1500 employees, 150 of them with a second row, make 1650 February rows. The doubles matter
    // to both tests, as saving and closing each bring them down to one row per employee.
    for (int k = 0; k < (i % 10 == 0 ? 2 : 1); ++k)
      c->execute(QStringLiteral("INSERT INTO GZB1 (fNy, fcode, Fname, fBmCode, fBmName, Col1, Col2, Col4) "
                                "VALUES ('200402', ?, 'x', '01', '办公室', 1, 2, 1)"),
                 {code(i)});
  }
  tx.commit();
  c->close();
  return path;
}

int saveFebruary(const QString& path) {
  std::shared_ptr<db::Connection> c = open(path);
  SalarySheet s;
  // The columns have to be set up before the rows are loaded into them.
  s.loadGzbColumns(*c, QStringLiteral("1"));
  s.salaryMonth = QDate(2004, 2, 1);
  s.loadGzbRows(*c, GzbFilter{QStringLiteral("200402"), {}, {}, {}});
  // Column 4 of the rows goes from 1 to 2, so the sum tells a saved month from an untouched one.
  for (int r = 1; r <= s.Grid1->MaxRows(); ++r) s.Grid1->SetValue(4, r, 2.0);
  s.saveMonth(*c);
  return 0;
}

int closeFebruary(const QString& path) {
  std::shared_ptr<db::Connection> c = open(path);
  // The close is run on the last day of February, the 29th in 2004; any outcome other than Closed
  // exits with 3.
  return closeSalaryMonth(*c, QStringLiteral("1"), QDate(2004, 2, 29)) == CloseOutcome::Closed ? 0 : 3;
}

// The job is a plain function given the path of the work file; check gets a newly opened
// connection and the round number, which it puts in its messages.
template <class Check>
void killRounds(const QString& pristine, const QString& work, int (*job)(const QString&), Check check) {
  auto fresh = [&] {
    QFile::remove(work);
    QFile::remove(work + QStringLiteral("-journal"));
    // Journal and write-ahead log of the killed run must go with the old file, or SQLite could
    // apply them to the new copy.
    QFile::remove(work + QStringLiteral("-wal"));
    ASSERT_TRUE(QFile::copy(pristine, work));
  };
  fresh();
  const auto whole = testing::timeInChild([&] { return job(work); });
  std::mt19937 random(20261217);
  // The limit is one and a half times the measured run, so delays cover the whole job and a little
  // beyond its end.
  std::uniform_int_distribution<long long> at(0, whole.count() * 3 / 2);
  int killed = 0;
  for (int round = 0; round < kRounds; ++round) {
    fresh();
    const testing::KillOutcome o = testing::runAndKill([&] { return job(work); }, std::chrono::microseconds(at(random)));
    if (o.finished) {
      EXPECT_EQ(o.exitCode, 0);
    } else {
      ++killed;
    }
    std::shared_ptr<db::Connection> c = open(work);
    check(*c, round);
    c->close();
  }
  EXPECT_GT(killed, 0);
}

TEST(KillDuringMonth, TheSaveLeavesTheMonthAsItWasOrWhollySaved) {
  // The save works through a grid and needs the application object first; the close test does
  // without it.
  testing::ensureApplication();
  QTemporaryDir dir;
  const QString pristine = makePristine(dir);
  killRounds(pristine, dir.filePath(QStringLiteral("work.db")), saveFebruary, [](db::Connection& c, int round) {
    db::Recordset rs = c.open(QStringLiteral("SELECT COUNT(*), SUM(Col4) FROM GZB1 WHERE fNy = '200402'"));
    const long count = long(rs[0].toLong());
    const double sum = rs[1].toDouble();
    // Untouched, the month has 1650 rows with 1 in Col4, sum 1650; saved, it has 1500 rows with 2,
    // sum 3000. A mixture such as 1500 rows with sum 1500 fits neither. The numbers are small and
    // whole, so comparing doubles exactly is sound.
    const bool old = count == kStaff + kStaff / 10 && sum == double(count);
    const bool saved = count == kStaff && sum == 2.0 * kStaff;
    EXPECT_TRUE(old || saved) << "round " << round << ": " << count << " rows, sum " << sum;
  });
}

TEST(KillDuringMonth, TheCloseIsAbsentOrComplete) {
  QTemporaryDir dir;
  const QString pristine = makePristine(dir);
  killRounds(pristine, dir.filePath(QStringLiteral("work.db")), closeFebruary, [](db::Connection& c, int round) {
    const QDate sys = c.open(QStringLiteral("SELECT SysDate FROM SystemSets"))[0].toDate();
    const long march = long(c.open(QStringLiteral("SELECT COUNT(*) FROM GZB1 WHERE fNy = '200403'"))[0].toLong());
    db::Recordset dep = c.open(QStringLiteral("SELECT COUNT(*), SUM(fje) FROM tGzDeposit"));
    const long deposits = long(dep[0].toLong());
    // The date decides which state is expected: still in February, neither March rows nor deposits
    // may exist; otherwise the date, the rows and the deposits must all be there.
    if (sys == QDate(2004, 2, 1)) {
      EXPECT_EQ(march, 0) << "round " << round;
      EXPECT_EQ(deposits, 0) << "round " << round;
    } else {
      EXPECT_EQ(sys, QDate(2004, 3, 1)) << "round " << round;
      EXPECT_EQ(march, kStaff) << "round " << round;  // one March row per employee
      EXPECT_EQ(deposits, kStaff) << "round " << round;
      // The deduction in Col1 is 1 per February row, so the 1500 deposits add up to 1650: an
      // employee with two rows gets one deposit of 2.
      EXPECT_EQ(dep[1].toDouble(), double(kStaff + kStaff / 10)) << "round " << round;
    }
  });
}

}  // namespace
}  // namespace zk_Gz_Ocx::test
