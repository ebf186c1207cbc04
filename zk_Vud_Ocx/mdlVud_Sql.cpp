#include "zk_Vud_Ocx/mdlVud_Sql.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/FileUse.h"
#include "db/IdleRelease.h"
#include "db/PgConnection.h"
#include "db/SqliteConnection.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/mdlVudConn.h"

#include <cstdio>

namespace zk_Vud_Ocx {

namespace {

// The class of each bill type: one row per type number, taken from its active row (from its
// switched-off row when it has no other), so a number that the settings window gave a
// second row after switching the first off counts its lines once.
const QString kClassOfType = QStringLiteral(
    "(SELECT fSetNo, COALESCE(MAX(CASE WHEN COALESCE(fSetNoUse_, 0) <> 1 THEN fSetTjType END), "
    "MAX(fSetTjType)) AS fSetTjType FROM tVUD_InvSet GROUP BY fSetNo)");

QString sumOf(int cls, const QString& value) {
  return QStringLiteral("SUM(CASE WHEN c.fSetTjType = %1 THEN %2 ELSE 0 END)").arg(cls).arg(value);
}

bool failed(const char* who, const QString& text, const db::Error& e) {
  std::fprintf(stderr, "zk_Vud_Ocx: %s: %s\n", who, e.what());
  ui::MsgBox(text + db::userText(e) + QStringLiteral(" ！"), ui::vbExclamation);
  return false;
}

}  // namespace

QString stockGroupSelect() {
  const QString sl = QStringLiteral("COALESCE(a.fInvSL, 0)");
  const QString je = QStringLiteral("COALESCE(a.fInvSL, 0) * COALESCE(a.fInvDJ, 0) * COALESCE(a.fInvHbDl, 1)");
  return QStringLiteral(
             "SELECT a.fCpID AS fCpID, a.fCkName AS fCkName, %1 AS fQcSl, %2 AS fQcJe, %3 AS fRkSl, %4 AS fRkJe, "
             "%5 AS fCkSl, %6 AS fCkJe, %7 AS fCkCb, "
             "SUM(CASE WHEN c.fSetTjType = 3 THEN CASE WHEN a.fInvInOut = 1 THEN %9 ELSE -%9 END ELSE 0 END) AS fDkSl, "
             "%8 AS fPdSl "
             "FROM tVUD_CkDj02 a JOIN tVUD_CkDj01 b ON a.fInvID = b.fInvID LEFT JOIN %10 c ON c.fSetNo = b.fInvType "
             "WHERE a.fInvDate < ? AND b.fInvSHR <> '' GROUP BY a.fCpID, a.fCkName")
      .arg(sumOf(0, sl), sumOf(0, je), sumOf(1, sl), sumOf(1, je), sumOf(2, sl), sumOf(2, je),
           sumOf(2, QStringLiteral("COALESCE(a.fInvSL, 0) * COALESCE(a.fInvDJ2, 0)")), sumOf(4, sl), sl, kClassOfType);
}

QString billClassTable() { return kClassOfType; }

QString stockCutOffParam(const QDate& cutOff) {
  // Lines may carry a time: everything before the next day is on or before the cut-off.
  return cutOff.addDays(1).toString(Qt::ISODate);
}

bool refreshCkTj(const QDate& cutOff) { return refreshCkTjFrom(stockGroupSelect(), {stockCutOffParam(cutOff)}); }

bool refreshCkTjFrom(const QString& grouped, const db::Params& params) {
  db::Connection& c = vudConn();
  try {
    db::Transaction tx = c.begin();
    c.execute(QStringLiteral("DELETE FROM tVUD_CkTj"));
    // Stock, unit cost and value computed on the way in: the same figures as updating
    // them row by row afterwards, in one pass. A product missing from tVUD_Cp leaves the
    // fallback unit cost (and so the value) empty.
    c.execute(QStringLiteral(
                  "INSERT INTO tVUD_CkTj (fCpID, fCkName, fQcSl, fQcJe, fRkSl, fRkJe, fCkSl, fCkJe, fCkCb, fDkSl, "
                  "fPdSl, fKcSl, fKcDj, fKcJe) "
                  "SELECT g.fCpID, g.fCkName, g.fQcSl, g.fQcJe, g.fRkSl, g.fRkJe, g.fCkSl, g.fCkJe, g.fCkCb, g.fDkSl, "
                  "g.fPdSl, g.kc, g.dj, g.kc * g.dj FROM ("
                  "SELECT t.*, t.fQcSl + t.fRkSl - t.fCkSl + t.fDkSl + t.fPdSl AS kc, "
                  "CASE WHEN t.fQcSl + t.fRkSl <> 0 THEN (t.fQcJe + t.fRkJe) / (t.fQcSl + t.fRkSl) "
                  "ELSE p.fCpPrice0 END AS dj "
                  "FROM (%1) t LEFT JOIN tVUD_Cp p ON p.fCpID = t.fCpID) g ORDER BY g.fCpID, g.fCkName")
                  .arg(grouped),
              params);
    tx.commit();
    return true;
  } catch (const db::Error& e) {
    return failed("refreshCkTj", QStringLiteral("库存统计失败："), e);
  }
}

bool refreshCkTjTmp() {
  db::Connection& c = vudConn();
  try {
    db::Transaction tx = c.begin();
    c.execute(QStringLiteral("DELETE FROM tVUD_CkTj_tmp"));
    c.execute(QStringLiteral(
        "INSERT INTO tVUD_CkTj_tmp (fCpID, fKcSl, fKcJe, fKcDj) "
        "SELECT t.fCpID, t.kc, t.je, CASE WHEN t.kc <> 0 THEN t.je / t.kc ELSE p.fCpPrice0 END FROM ("
        "SELECT a.fCpID AS fCpID, SUM(a.fKcSl) AS kc, SUM(a.fKcJe) AS je FROM tVUD_CkTj a "
        "JOIN tVUD_Ck k ON k.fCkName = a.fCkName WHERE k.fCkType2 = 0 OR k.fCkType2 = 1 GROUP BY a.fCpID) t "
        "LEFT JOIN tVUD_Cp p ON p.fCpID = t.fCpID ORDER BY t.fCpID"));
    tx.commit();
    return true;
  } catch (const db::Error& e) {
    return failed("refreshCkTjTmp", QStringLiteral("整体成本刷新失败："), e);
  }
}

bool runExclusive(const std::function<void()>& work, const QString& title) {
  if (ui::MsgBox(QStringLiteral("注意：本操作将对系统数据库进行独占操作，请确认网络其他用户均已经退出系统？"),
                 ui::vbOKCancel | ui::vbQuestion, title) != ui::vbOK)
    return false;
  const QString inUse = QStringLiteral("其他用户或窗口正在使用本帐套，不能进行独占操作，请待其退出后再试！");
  // Connections that the host and the other controls merely keep open must not refuse it.
  db::releaseIdleConnections();
  db::Connection& c = vudConn();
  if (auto* pg = dynamic_cast<db::PgConnection*>(&c)) {
    if (!pg->tryExclusiveUse()) {
      ui::MsgBox(inUse, ui::vbExclamation, title);
      return false;
    }
    struct End {
      db::PgConnection* pg;
      ~End() { pg->endExclusiveUse(); }
    } end{pg};
    work();
    return true;
  }
  auto* lite = dynamic_cast<db::SqliteConnection*>(&c);
  if (!lite) {
    ui::MsgBox(inUse, ui::vbExclamation, title);
    return false;
  }
  const QString path = lite->path(), connectionString = lite->connectionString();
  // This connection's own shared hold would stand in the way: the work runs on one that
  // shares the exclusive lock, and a shared connection comes back however it ends.
  closeVudConn();
  struct Reopen {
    QString path, connectionString;
    ~Reopen() {
      closeVudConn();
      try {
        auto again = db::SqliteConnection::openFile(path, false);
        again->setConnectionString(connectionString);
        setVudConnection(again);
      } catch (const db::Error& e) {
        std::fprintf(stderr, "zk_Vud_Ocx: runExclusive: %s\n", e.what());
      }
    }
  } reopen{path, connectionString};
  std::shared_ptr<db::FileUse> use = db::FileUse::acquire(path, db::FileUse::Mode::Exclusive);
  if (!use) {
    ui::MsgBox(inUse, ui::vbExclamation, title);
    return false;
  }
  try {
    auto only = db::SqliteConnection::openFile(path, false, use);
    only->setConnectionString(connectionString);
    setVudConnection(only);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: runExclusive: %s\n", e.what());
    ui::MsgBox(inUse, ui::vbExclamation, title);
    return false;
  }
  work();
  return true;
}

bool rebuildStock(const QDate& cutOff, bool overall) {
  bool ok = false;
  runExclusive([&] { ok = refreshCkTj(cutOff) && (!overall || refreshCkTjTmp()); });
  if (ok) ui::MsgBox(QStringLiteral("库存与成本刷新完毕！"), ui::vbInformation);
  return ok;
}

QDate stockCutOffToday() {
  const QDate today = QDate::currentDate();
  const QDate start = vud().periodStart;
  return start.isValid() && start > today ? start : today;
}

}  // namespace zk_Vud_Ocx
