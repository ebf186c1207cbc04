// The attendance data window over a month of 2,000 employees (62,000 day records, eight
// item columns): opening the query state (one query, one grid fill with the totals) and
// the personal month report of one employee; on SQLite and, when a server is configured,
// PostgreSQL. Best of three; prints milliseconds.
#include "db/Connect.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "grid/Grid.h"
#include "testing/PgFixture.h"
#include "zk_Brief/tables.h"
#include "zk_Kq_Ocx/frmKqDataEdit.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/tables.h"
#include "zk_Rs_Ocx/tables.h"
#include "zk_User/tables.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Staff = 2000;
constexpr int Items = 8;

void fill(db::Connection& conn) {
  for (const auto& list : {zk_Kq_Ocx::tables(), zk_Rs_Ocx::tables(), zk_User::tables(), zk_Brief::tables()})
    for (const db::TableDecl& t : list) db::ensureTable(conn, t);
  db::Transaction tx = conn.begin();
  for (int k = 1; k <= Items; ++k)
    conn.execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldName_0, FieldName_1, FieldID,"
                                " FieldSelected, FieldGridWidth) VALUES ('tKq_Data_Day', ?, ?, ?, ?, 1, 6)"),
                 {QStringLiteral("t%1").arg(k, 2, 10, QLatin1Char('0')), QStringLiteral("项目%1").arg(k),
                  QStringLiteral("Item%1").arg(k), k + 10});
  conn.execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName) VALUES ('A', '白班')"));
  const QDate first(2025, 3, 1);
  for (int i = 0; i < Staff; ++i) {
    const QString code = QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
    conn.execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fzt) VALUES (?, ?, '01', '生产', 1)"),
                 {code, QStringLiteral("员工%1").arg(i)});
    for (int d = 0; d < 31; ++d)
      conn.execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fNum2, fReport, t01, t02, t03, fTime1, fTime2)"
                                  " VALUES (?, ?, 'A', ?, 8, ?, 0, '08:00:00', '17:30:00')"),
                   {code, first.addDays(d), (i + d) % 9 == 0 ? 1 : 0, (i + d) % 5 == 0 ? 0.5 : 0.0});
  }
  tx.commit();
}

double bestOf3(const std::function<void()>& run) {
  double best = 1e18;
  for (int i = 0; i < 3; ++i) {
    QElapsedTimer t;
    t.start();
    run();
    best = std::min(best, double(t.nsecsElapsed()) / 1e6);
  }
  return best;
}

void run(const char* engine, const std::shared_ptr<db::Connection>& conn) {
  fill(*conn);
  zk_Kq_Ocx::setKqConnection(conn);
  zk_Kq_Ocx::kq().ThisDate = QDate(2025, 3, 15);
  zk_Kq_Ocx::kq().ThisDay = 1;
  int rows = 0;
  const double month = bestOf3([&] {
    zk_Kq_Ocx::frmKqDataEdit f;
    f.State = 0;
    f.ensureLoaded();
    rows = f.Grid1->MaxRows();
  });
  int days = 0;
  const double report = bestOf3([&] {
    zk_Kq_Ocx::frmKqDataEdit f;
    f.State = 2;
    f.ensureLoaded();
    f.txtCode->setText(QStringLiteral("001000"));
    f.txtCode_Enter();
    f.cmdRefresh_Click();  // what leaving the box runs
    days = f.Grid1->MaxRows();
  });
  std::printf("%-10s query state opened with %d rows: %8.1f ms   month report of one employee (%d days): %6.1f ms\n",
              engine, rows, month, days, report);
  zk_Kq_Ocx::setKqConnection(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  run("SQLite", db::createDatabaseFile(dir.filePath(QStringLiteral("bench.db")), QStringLiteral("pw")));
  if (testing::PgFixture::configured()) {
    testing::PgFixture pg;
    if (!pg.ok()) {
      std::fprintf(stderr, "dataedit_bench: PostgreSQL: %s\n", qPrintable(pg.error()));
      return 1;
    }
    run("PostgreSQL", pg.connection());
  }
  return 0;
}
