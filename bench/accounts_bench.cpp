// Running balances of the current accounts over 500,000 entries of 5,000 holders: the
// entry list's one pass (query, signs, balances, totals) beside one SQL query that
// computes the same balances with a window function, in the same run. Prints both
// times and whether every balance agrees.
#include "db/Connect.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "zk_Zj_Ocx/mdlEntries.h"
#include "zk_Zj_Ocx/tables.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>

namespace {

constexpr int Holders = 5000;
int Entries = 500000;  // the first argument may ask for fewer

void fill(db::Connection& conn) {
  for (const db::TableDecl& t : zk_Zj_Ocx::tables()) db::ensureTable(conn, t);
  conn.execute(QStringLiteral(
      "Create Table cards (fID integer primary key, CompCode varchar(20), compname varchar(100), name varchar(20),"
      " fBank varchar(50), fAcntID varchar(30), others varchar(50), province varchar(20), cityname varchar(20),"
      " postcode varchar(10), telphone varchar(40), fax varchar(40), fType0 integer, detail text)"));
  db::Transaction tx = conn.begin();
  for (int h = 1; h <= Holders; ++h)
    conn.execute(QStringLiteral("Insert Into cards (fID,CompCode,compname,fType0) Values (?,?,?,0)"),
                 {h, QStringLiteral("K%1").arg(h, 5, 10, QLatin1Char('0')), QStringLiteral("客户%1").arg(h)});
  const QString sql = QStringLiteral(
      "Insert Into tAccountDetail (fDate,fCompID,fType1,fType2,fAcntNo,fInit,fMoneyA,fMoneyB,fChecker,fID2,"
      "fMoneyCode,fMoneyRate) Values (?,?,0,?,?,0,?,?,'',0,'',1)");
  const QDate start(2024, 1, 1);
  for (int i = 0; i < Entries; ++i) {
    const int holder = 1 + int((qint64(i) * 7919) % Holders);
    conn.execute(sql, {start.addDays(i % 365).toString(QStringLiteral("yyyy-MM-dd")), holder, 1 + i % 2,
                       QStringLiteral("PZ%1").arg(i, 7, 10, QLatin1Char('0')), double(i % 1000), double(i % 300)});
  }
  tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc > 1) Entries = std::max(1, std::atoi(argv[1]));
  QTemporaryDir dir;
  auto conn = db::createDatabaseFile(dir.filePath(QStringLiteral("accounts.db")), QStringLiteral("pw"));
  QElapsedTimer t;
  t.start();
  fill(*conn);
  std::printf("filled %d entries of %d holders: %.0f ms\n", Entries, Holders, t.nsecsElapsed() / 1e6);

  // The list: one query, then signs, balances and totals in one pass.
  t.restart();
  const zk_Zj_Ocx::Cond filter{QStringLiteral("b.fType1=0"), {}};
  db::Recordset rows = zk_Zj_Ocx::queryEntries(*conn, 0, filter, zk_Zj_Ocx::HolderScope::All, {}, 0, false);
  const double queryMs = t.nsecsElapsed() / 1e6;
  zk_Zj_Ocx::EntryList list = zk_Zj_Ocx::buildEntryList(rows, 0, 0, 0, 0);
  const double listMs = t.nsecsElapsed() / 1e6;

  // The same balances from one window-function query.
  t.restart();
  db::Recordset win = conn->open(QStringLiteral(
      "Select fID, Sum(Case When fType2=1 Then 1 Else -1 End * (coalesce(fMoneyA,0)-coalesce(fMoneyB,0))) "
      "Over (Partition By fCompID Order By fDate, fAcntNo, fID Rows Unbounded Preceding) From tAccountDetail "
      "Where fType1=0"));
  const double windowMs = t.nsecsElapsed() / 1e6;

  QHash<qint64, double> byWindow;
  byWindow.reserve(int(win.RecordCount()));
  for (; !win.EOF_(); win.MoveNext()) byWindow.insert(win[0].toLong(), win[1].toDouble());
  long mismatches = 0;
  for (const zk_Zj_Ocx::EntryLine& line : list.lines)
    if (std::fabs(line.cells[6].toDouble() - byWindow.value(line.cells[17].toLongLong(), 1e300)) > 0.005) ++mismatches;

  std::printf("entry list (query %.0f ms + balances and totals %.0f ms): %.0f ms for %zu rows\n", queryMs,
              listMs - queryMs, listMs, list.lines.size());
  std::printf("window-function query: %.0f ms for %lld rows\n", windowMs, static_cast<long long>(byWindow.size()));
  std::printf("balances that differ: %ld\n", mismatches);
  return mismatches == 0 ? 0 : 1;
}
