// The salary sheet at 10,000 employees × (15 input + 60 computed items): formula lines
// set and computed, computed again, and the month stored, on SQLite; best of three.
#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "zkKh/tables.h"
#include "zk_Brief/tables.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzGrid.h"
#include "zk_Gz_Ocx/mdlGzTable.h"
#include "zk_Gz_Ocx/tables.h"
#include "zk_Rs_Ocx/tables.h"
#include "zk_User/tables.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace zk_Gz_Ocx;

// Writes a salary structure with its formula lines into a new SQLite database, then three times
// builds a SalarySheet from it and times three steps on that sheet. Each run needs its columns and
// inputs in place before the formulas are loaded and applied, and the sheet computed before the
// month is saved. The database lasts through all runs, so later ones store a month that is already
// there.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  constexpr int Rows = 10000, Inputs = 15, Computed = 60;
  QTemporaryDir dir;
  auto c = db::createDatabaseFile(dir.filePath(QStringLiteral("s.db")), QStringLiteral("pw"));
  for (const auto& list : {zk_Gz_Ocx::tables(), zk_Rs_Ocx::tables(), zkKh::tables(), zk_User::tables(), zk_Brief::tables()})
    for (const db::TableDecl& t : list) db::ensureTable(*c, t);
  QStringList formula;
  for (int i = 1; i <= Inputs + Computed; ++i) {
    c->execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fjs, flj, fNum) VALUES (1, ?, ?, '数字栏', ?, 1, ?)"),
               {i, QStringLiteral("项%1").arg(i), i > Inputs ? 1 : 0, i - 1});
    if (i > Inputs) formula << QStringLiteral("[%1]=IF([%2]>5,[%3]*1.5+[%4],[%2]+[工龄1])").arg(i).arg(i - Inputs).arg(i - 1).arg(1 + i % Inputs);
  }
  c->execute(QStringLiteral("INSERT INTO tgzb (fcode, fName, fformual) VALUES (1, '月薪', ?)"), {formula.join(QStringLiteral("\r\n"))});
  createGzbTable(*c, QStringLiteral("GZB1"), QStringLiteral("1"));
  double bestSet = 1e300, bestAgain = 1e300, bestSave = 1e300;
  for (int run = 0; run < 3; ++run) {
    SalarySheet s;
    s.salaryMonth = QDate(2024, 3, 1);
    s.periodEnd = QDate(2024, 3, 31);
    s.loadGzbColumns(*c, QStringLiteral("1"));
    s.Grid1->setMaxRows(Rows);
    s.Grid2->setMaxRows(Rows);
    for (int r = 1; r <= Rows; ++r) {
      s.Grid2->SetText(1, r, QString::number(100000 + r));
      s.Grid2->SetText(2, r, QStringLiteral("员工"));
      // Column i holds values from i to i + 12, so a test for more than 5 goes both ways in
      // columns 1 to 5 and is true throughout from column 6.
      for (int i = 1; i <= Inputs; ++i) s.Grid1->SetValue(i, r, double(r % 13 + i));
    }
    s.loadFormulas(*c);
    QElapsedTimer t;
    t.start();
    s.applyFormulaLines(*c);
    double sum = 0;
    // The totals are read before the clock is stopped, so any work put off until a value is read
    // counts too.
    for (int col = 1; col <= Inputs + Computed; ++col) sum += s.Grid3->number(col, 1);
    bestSet = std::min(bestSet, double(t.nsecsElapsed()) / 1e6);
    t.restart();
    s.Grid1->ReCalc();
    s.setFooterTotals();
    for (int col = 1; col <= Inputs + Computed; ++col) sum += s.Grid3->number(col, 1);
    bestAgain = std::min(bestAgain, double(t.nsecsElapsed()) / 1e6);
    t.restart();
    s.saveMonth(*c);
    bestSave = std::min(bestSave, double(t.nsecsElapsed()) / 1e6);
    if (sum == 0) std::printf("(no sum)\n");
  }
  std::printf("SQLite: %d x (%d + %d): set and computed %.0f ms, computed again %.0f ms, month stored %.0f ms\n", Rows,
              Inputs, Computed, bestSet, bestAgain, bestSave);
  return 0;
}
