#pragma once
// The stock table tVUD_CkTj (per product and warehouse) and the overall cost table
// tVUD_CkTj_tmp (per product), rebuilt from the approved bill lines on the library's
// connection. Each rebuild is one transaction of set-based statements.
#include "db/Param.h"

#include <QDate>
#include <QString>
#include <functional>

namespace zk_Vud_Ocx {

// Rebuilds tVUD_CkTj from the approved lines dated on or before cutOff. True when
// committed; on a database error the previous table stays, the user is told
// "库存统计失败：" + the error + " ！" and the answer is false.
bool refreshCkTj(const QDate& cutOff);
// The same rebuild from another row source with the columns of stockGroupSelect (fCpID,
// fCkName, fQcSl ... fPdSl), one row per product and warehouse; the same answer.
bool refreshCkTjFrom(const QString& grouped, const db::Params& params);

// Rebuilds tVUD_CkTj_tmp from tVUD_CkTj over the warehouses with fCkType2 0 or 1. True
// when committed; on a database error the previous table stays, the user is told
// "整体成本刷新失败：" + the error + " ！" and the answer is false.
bool refreshCkTjTmp();

// The cut-off of a rebuild "up to today": the later of today and the current period's
// start, so the next period's opening bills count on the day a closing ended.
QDate stockCutOffToday();

// Asks "注意：本操作将对系统数据库进行独占操作，请确认网络其他用户均已经退出系统？" (OK/Cancel)
// and, on OK, runs work on the library's connection while this process holds the account
// set exclusively (SQLite: the file's use lock; PostgreSQL: the database's use lock), so no
// approval elsewhere is lost from a rebuilt table. Afterwards the connection is a shared
// one again. False, with nothing run, when the user cancels or another connection holds
// the set (the user is told). title titles the question and the refusal.
// Idle connections of this process (db::releaseIdleConnections) are let go first.
bool runExclusive(const std::function<void()>& work, const QString& title = {});

// The stock window's rebuild: refreshCkTj up to cutOff and, with overall, refreshCkTjTmp,
// under runExclusive; "库存与成本刷新完毕！" only when every rebuild committed. True then.
bool rebuildStock(const QDate& cutOff, bool overall);

// The grouped SELECT of the per-class sums over the counted lines (one bound parameter,
// stockCutOffParam); the rebuild inserts from it, the benchmark reads it bare.
QString stockGroupSelect();
QString stockCutOffParam(const QDate& cutOff);

// A derived table (fSetNo, fSetTjType) giving each bill type its statistics class, one row
// per type number, for a LEFT JOIN on the head's fInvType.
QString billClassTable();

}  // namespace zk_Vud_Ocx
