#include "zk_Vud_Ocx/mdlVudGys.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/mdlVudConn.h"

#include <cstdio>

namespace zk_Vud_Ocx {

namespace {

const QString kInsert = QStringLiteral(
    "INSERT INTO tVUD_CpGys (fCpID, fKhID, fCpSl, fCpPrice, fInvDate, fInvNo) "
    "SELECT fCpID, fKhID, fInvSl, fInvDJ, fInvDate, fInvNo FROM tVUD_CkDj02 ");

// The key of the open in-bill with the number.
const QString kBillKey = QStringLiteral("(SELECT fInvID FROM tVUD_CkDj01 WHERE fInvNo = ? AND fInvType = 1)");

bool failed(const char* who, const db::Error& e) {
  std::fprintf(stderr, "zk_Vud_Ocx: %s: %s\n", who, e.what());
  ui::MsgBox(QStringLiteral("刷新产品供应商错误：") + db::userText(e), ui::vbExclamation);
  return false;
}

}  // namespace

bool setCpGys(const QString& billNo, bool unapprove) {
  db::Connection& c = vudConn();
  try {
    db::Transaction tx = c.begin();  // a savepoint inside the approval's transaction
    if (unapprove)
      // History rows carry no bill key: the number and the bill's date single out its rows.
      c.execute(QStringLiteral("DELETE FROM tVUD_CpGys WHERE fInvNo = ? AND fInvDate IN "
                               "(SELECT fInvDate FROM tVUD_CkDj02 WHERE fInvID IN %1)")
                    .arg(kBillKey),
                {billNo, billNo});
    else
      c.execute(kInsert + QStringLiteral("WHERE fInvID IN %1 ORDER BY fRowID").arg(kBillKey), {billNo});
    tx.commit();
    return true;
  } catch (const db::Error& e) {
    return failed("setCpGys", e);
  }
}

bool refreshCpGys(const QDate& from) {
  db::Connection& c = vudConn();
  const QString day = from.toString(Qt::ISODate);
  try {
    db::Transaction tx = c.begin();
    // The same date condition on both sides, so rows before the date are neither removed
    // nor inserted a second time.
    c.execute(QStringLiteral("DELETE FROM tVUD_CpGys WHERE fInvDate >= ?"), {day});
    c.execute(kInsert + QStringLiteral("WHERE fKhID > 0 AND fInvDate >= ? AND fInvID IN (SELECT fInvID FROM tVUD_CkDj01 "
                                       "WHERE fInvType = 1 AND fInvSHR <> '') ORDER BY fInvDate, fCpID, fKhID"),
              {day});
    const QString newest = QStringLiteral(
        "FROM tVUD_CpGys g %1 WHERE g.fCpID = tVUD_Cp.fCpID ORDER BY g.fInvDate DESC, g.fAutoID DESC LIMIT 1");
    c.execute(QStringLiteral("UPDATE tVUD_Cp SET fKhID = (SELECT g.fKhID %1), fKhName = COALESCE((SELECT b.CompName %2), '') "
                             "WHERE fCpID IN (SELECT fCpID FROM tVUD_CpGys)")
                  .arg(newest.arg(QString()), newest.arg(QStringLiteral("LEFT JOIN cards b ON g.fKhID = b.fID"))));
    tx.commit();
    return true;
  } catch (const db::Error& e) {
    return failed("refreshCpGys", e);
  }
}

}  // namespace zk_Vud_Ocx
