// The raw punch maintenance list over 250,000 punches of 2,000 employees: the window's
// first opening (every punch, by employee code, one query and one grid fill) and the
// check-in of a month, on SQLite. Best of three; prints milliseconds.
#include "db/Connect.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "grid/Grid.h"
#include "zk_Kq_Ocx/frmKqDataOldChk.h"
#include "zk_Kq_Ocx/mdlKqCheckIn.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/tables.h"
#include "zk_Rs_Ocx/tables.h"
#include "zk_Brief/tables.h"
#include "zk_User/tables.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Times two tasks of the attendance module on a database file in a temporary directory. fill
// writes the staff and their punches, main gives the connection to the module, and bestOf3 keeps
// the shortest of three runs. The check-in gets a reset that puts the tables back before each run;
// opening the list goes without one.
constexpr int Staff = 2000;
constexpr int Punches = 250000;

void fill(db::Connection& conn) {
  for (const auto& list : {zk_Kq_Ocx::tables(), zk_Rs_Ocx::tables(), zk_User::tables(), zk_Brief::tables()})
    for (const db::TableDecl& t : list) db::ensureTable(conn, t);
  db::Transaction tx = conn.begin();
  for (int i = 0; i < Staff; ++i)
    conn.execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmName, fKqCardID, fzt) VALUES (?, ?, '生产', ?, 1)"),
                 {QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')), QStringLiteral("员工%1").arg(i),
                  QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'))});
  const QDate first(2025, 3, 1);
  for (int i = 0; i < Punches; ++i) {
    // Punch i = 10001 has who = 1 and n = 5: employee 000002 on 2025-03-02 at 10:01:00. n runs to
    // 124, so the last round of 2,000 punches falls on 1 April, outside the month that is checked
    // in.
    const int who = i % Staff, n = i / Staff;  // about 125 punches each: four a day
    conn.execute(QStringLiteral("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES (?, ?, ?, 'op')"),
                 {QStringLiteral("%1").arg(who + 1, 6, 10, QLatin1Char('0')), first.addDays(n / 4),
                  QStringLiteral("%1:%2:00").arg(7 + 3 * (n % 4), 2, 10, QLatin1Char('0')).arg(who % 60, 2, 10, QLatin1Char('0'))});
  }
  tx.commit();
}

double bestOf3(const std::function<void()>& run, const std::function<void()>& reset = {}) {
  double best = 1e18;
  for (int i = 0; i < 3; ++i) {
    if (reset) reset();
    QElapsedTimer t;
    t.start();
    run();
    best = std::min(best, double(t.nsecsElapsed()) / 1e6);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  auto conn = db::createDatabaseFile(dir.filePath(QStringLiteral("bench.db")), QStringLiteral("pw"));
  fill(*conn);
  zk_Kq_Ocx::setKqConnection(conn);
  zk_Kq_Ocx::kq().ThisDate = QDate(2025, 3, 15);
  int rows = 0;
  // The form is built, loaded and destroyed inside the timed function, so all three count and each
  // run opens a new window.
  const double open = bestOf3([&] {
    zk_Kq_Ocx::frmKqDataOldChk f;
    f.ensureLoaded();
    rows = f.Grid1->MaxRows();
  });
  const double checkIn = bestOf3(
      [&] { zk_Kq_Ocx::checkInPunches(QDate(2025, 3, 1), QDate(2025, 3, 31), std::nullopt, 1); },
      [&] {
        // Sets the user name back to what fill wrote; with the day table emptied as well, each
        // check-in starts from the same rows.
        conn->execute(QStringLiteral("UPDATE tKq_Data SET fUserName = 'op'"));
        conn->execute(QStringLiteral("DELETE FROM tKq_Data_Day"));
      });
  std::printf("SQLite  maintenance list opened with %d punches: %8.1f ms   month checked in: %8.1f ms\n", rows, open,
              checkIn);
  // Clears the module's connection before the local one and its temporary directory go away at the
  // end of main.
  zk_Kq_Ocx::setKqConnection(nullptr);
  return 0;
}
