// Running balances of the current accounts over 500,000 entries of 5,000 holders: the
// entry list's one pass (its query, then signs, balances and totals) beside the list's own
// query (same 18 columns, join and order) with the balance computed by a window function.
// Both sides run alternately, best of three; prints both times, the ratio and whether
// every balance agrees.
#include "db/Connect.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "zk_Zj_Ocx/mdlEntries.h"
#include "zk_Zj_Ocx/tables.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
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

// The list's own statement with the balance, column 6, as a window function.
const QString kWindowSql = QStringLiteral(
    "Select b.fDate,b.fAcntNo,a.CompName,b.fMoneyA,b.fMoneyB,"
    "Sum(Case When b.fType2=1 Then 1 Else -1 End * (coalesce(b.fMoneyA,0)-coalesce(b.fMoneyB,0))) "
    "Over (Partition By b.fCompID Order By b.fDate,b.fAcntNo,b.fID Rows Unbounded Preceding) as hh,"
    "b.fBrief,b.fInvID,b.fOrderID,b.fUser,b.fDoneman,b.fChecker,b.fMoneyRate,b.fType2,b.fInit,b.fCompID,b.fID,b.fID2"
    " From tAccountDetail b Left Join cards a On b.fCompID=a.fID Where b.fType1=0"
    " Order By a.CompName,b.fCompID,b.fDate,b.fAcntNo,b.fID");

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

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

  const zk_Zj_Ocx::Cond filter{QStringLiteral("b.fType1=0"), {}};
  double listBest = 1e300, queryBest = 1e300, windowBest = 1e300;
  zk_Zj_Ocx::EntryList list;
  db::Recordset win;
  for (int run = 0; run < 3; ++run) {
    // The list: one query, then signs, balances and totals in one pass.
    t.restart();
    db::Recordset rows = zk_Zj_Ocx::queryEntries(*conn, 0, filter, zk_Zj_Ocx::HolderScope::All, {}, 0, false);
    queryBest = std::min(queryBest, ms(t));
    list = zk_Zj_Ocx::buildEntryList(rows, 0, 0, 0, 0);
    listBest = std::min(listBest, ms(t));

    t.restart();
    win = conn->open(kWindowSql);
    windowBest = std::min(windowBest, ms(t));
  }

  long mismatches = 0;
  if (size_t(win.RecordCount()) != list.lines.size()) mismatches = -1;
  size_t i = 0;
  for (win.MoveFirst(); mismatches >= 0 && !win.EOF_(); win.MoveNext(), ++i)
    if (std::fabs(list.lines[i].cells[6].toDouble() - win[5].toDouble()) > 0.005) ++mismatches;

  std::printf("accounts_bench: %zu rows, best of 3 (ms)\n", list.lines.size());
  std::printf("  entry list (query %.0f + balances and totals %.0f)  %8.1f\n", queryBest, listBest - queryBest, listBest);
  std::printf("  the same query, balance by window function     %8.1f\n", windowBest);
  std::printf("ratio %.2f\n", listBest / windowBest);
  std::printf("balances that differ: %ld\n", mismatches);
  return mismatches == 0 ? 0 : 1;
}
