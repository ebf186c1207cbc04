/*
 * Maps bill types to their table families, deletes bills, finds the highest key and draws the next
 * bill number. getAutoNo asks getDjTable which heads to search, while deleteDj takes the family
 * from its caller. Everything runs on the connection from vudConn.
 */
#include "zk_Vud_Ocx/mdlVudDj.h"

#include "db/Probes.h"
#include "shared/AutoNo.h"
#include "vb/Variant.h"
#include "zk_Vud_Ocx/mdlVudConn.h"

#include <algorithm>
#include <cstdio>

namespace zk_Vud_Ocx {

namespace {

const QString kStockHeads = QStringLiteral("tVUD_CkDj01");
const QString kArchiveHeads = QStringLiteral("tVUD_CkDj_Bak01");

}  // namespace

QString getDjTable(int16_t invType, uint8_t closed) {
  if (closed == 1) return QStringLiteral("tVUD_CkDj_Bak");
  switch (invType) {
    case 11: case 12: case 15: case 17: case 31: case 32: return QStringLiteral("tVUD_CkDj");
    case 20: return QStringLiteral("tVUD_CkJh");
    case 21: case 22: return QStringLiteral("tVUD_CkXjBj");
    case 23: case 24: return QStringLiteral("tVUD_CkHt");
    // Types below 10, negative ones included, count as stock bills; 10 or 13, for example, has no
    // family.
    default: return invType <= 9 ? QStringLiteral("tVUD_CkDj") : QString();
  }
}

bool deleteDj(const QString& family, const QString& keyColumn, const vb::Variant& key) {
  db::Connection& c = vudConn();
  const QString heads = family + QStringLiteral("01"), lines = family + QStringLiteral("02");
  // Names cannot be bound as parameters and go into the statement text, so they are checked first;
  // the key is bound.
  if (!db::isValidName(heads) || !db::isValidName(keyColumn)) return false;
  try {
    db::Transaction tx = c.begin();  // a savepoint inside the caller's transaction
    for (const QString& table : {heads, lines})
      c.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(c.dialect().name(table), c.dialect().name(keyColumn)),
                {key});
    tx.commit();
    return true;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: deleteDj %s: %s\n", qPrintable(family), e.what());
    return false;
  }
}

int32_t getMaxID(const QString& table, const QString& column) {
  db::Connection& c = vudConn();
  qint64 highest = db::getMaxID(c, table, column);
  // Undoing a month closing copies archived heads back with their old fInvID, so a new key must
  // not repeat one that exists only in the archive. With 40 live and 95 archived the answer is 95.
  if (table.compare(kStockHeads, Qt::CaseInsensitive) == 0 &&
      column.compare(QStringLiteral("fInvID"), Qt::CaseInsensitive) == 0 &&
      c.dialect().tableExists(c, kArchiveHeads))
    highest = std::max(highest, db::getMaxID(c, kArchiveHeads, column));
  return int32_t(highest);
}

QString getAutoNo(const QDate& date, QString& pattern, int16_t invType) {
  pattern = pattern.toUpper();
  // Must stand before the test for types above 50, which 99 would also pass.
  if (invType == 99) return shared::getAutoNo(vudConn(), date, pattern, -1);
  if (invType > 50) return shared::getAutoNo(vudConn(), date, pattern, invType);
  const QString family = getDjTable(invType, 0);
  if (family.isEmpty()) return {};
  const QString number = shared::getBillAutoNo(vudConn(), date, pattern, family + QStringLiteral("01"),
                                               family == QStringLiteral("tVUD_CkDj") ? kArchiveHeads : QString());
  // 20 characters still pass, 21 throw. The exception is a db::Error, so callers that catch only
  // that, such as writePurchaseOrders, handle it too.
  if (number.size() > kInvNoChars)
    throw AutoNoTooLong(QStringLiteral("自动单号 %1 的下一个单号 %2 超过%3位，无法存放。请在[单据设置]中修改该单据的自动单号。")
                            .arg(pattern, number)
                            .arg(kInvNoChars));
  return number;
}

}  // namespace zk_Vud_Ocx
