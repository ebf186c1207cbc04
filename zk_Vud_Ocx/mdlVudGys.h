#pragma once
// The products' supplier history (tVUD_CpGys) and their last supplier (fKhID, fKhName of
// tVUD_Cp), on the library's connection.
#include <QDate>
#include <QString>

namespace zk_Vud_Ocx {

// Records (unapprove false) or removes (true) the history rows of the in-bill (type 1)
// billNo of the open bill tables; its lines are taken by the bill's key, so no other bill's
// lines are copied or removed. Runs under a savepoint inside the caller's transaction (in
// one of its own without one). On failure nothing is changed, the user is told
// "刷新产品供应商错误：" + the error, and the answer is false; the caller's transaction
// stays usable.
bool setCpGys(const QString& billNo, bool unapprove);

// Rebuilds the history from the date on out of the approved in-bills of the open tables
// (lines with a supplier), then gives every product with history the supplier of its
// newest row. One transaction: on failure the message above, false, nothing changed.
bool refreshCpGys(const QDate& from);

}  // namespace zk_Vud_Ocx
