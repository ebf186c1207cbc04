/*
 * Packs a customer's name and key into one list text and splits it again, works out which order
 * number a converted bill carries over, keeps customers' delivery addresses, and steps to the next
 * or previous bill. The item functions share one fixed width, so writing and reading an item must
 * change together. The address and neighbour functions go through vudConn() on each call and keep
 * nothing between calls.
 */
#include "zk_Vud_Ocx/mdlDjLoad.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDj.h"

namespace zk_Vud_Ocx {

namespace {
constexpr int kNameWidth = 80;
}

// khItem("Abc", 42) gives Abc, 77 blanks and then 42, so the key starts at index 80 however long
// the name is.
QString khItem(const QString& name, int32_t key) {
  return name.left(kNameWidth).leftJustified(kNameWidth, QLatin1Char(' ')) + QString::number(key);
}

int32_t khItemKey(const QString& item) { return int32_t(vb::Val(item.mid(kNameWidth))); }

QString khItemName(const QString& item) { return item.left(kNameWidth).trimmed(); }

QString citedOrder(int16_t target, int16_t source, const QString& sourceNo, const QString& sourceHtNo,
                   const QString& current) {
  // The sign is dropped for the order test: a type -1 bill made from a type 23 order cites that
  // order just as type 1 does.
  const int t = target < 0 ? -target : target;
  if ((t == 1 && source == 23) || ((t == 2 || t == 6) && source == 24)) return sourceNo;
  if ((source == 1 && target == -1) || (source == 2 && target == -2) || (source == 6 && target == -6)) return sourceHtNo;
  return current;
}

QStringList khAddresses(int32_t key) {
  QStringList out;
  db::Connection& c = vudConn();
  db::Recordset rs = c.open(QStringLiteral("SELECT fKhAdd FROM tVUD_KhAdd WHERE fKhID = ? ORDER BY ") +
                                c.dialect().pinyin(QStringLiteral("fKhAdd")),
                            {key});
  for (; !rs.EOF_(); rs.MoveNext()) out << rs[0].toString();
  return out;
}

void writeKhAdd(const QString& address, int32_t key, uint8_t mode) {
  if (address.isEmpty() || key <= 0) return;
  db::Connection& c = vudConn();
  db::Recordset rs =
      c.open(QStringLiteral("SELECT COUNT(*) FROM tVUD_KhAdd WHERE fKhID = ? AND fKhAdd = ?"), {key, address});
  // Looking first makes a repeated store do nothing, so an address is not listed twice.
  const bool stored = rs[0].toLong() > 0;
  if (mode == 1 && !stored)
    c.execute(QStringLiteral("INSERT INTO tVUD_KhAdd (fKhID, fKhAdd) VALUES (?, ?)"), {key, address});
  else if (mode != 1 && stored)
    c.execute(QStringLiteral("DELETE FROM tVUD_KhAdd WHERE fKhID = ? AND fKhAdd = ?"), {key, address});
}

int32_t neighbourBill(int16_t type, uint8_t closed, uint8_t action, const QString& number, bool next,
                      const QString& userName, const QString& ownerName) {
  const QString family = getDjTable(type, closed);
  if (family.isEmpty()) return 0;
  db::Connection& c = vudConn();
  db::Params params{int(type), number};
  QString sql = QStringLiteral("SELECT fInvID FROM %1 WHERE fInvType = ? AND fInvNo %2 ?")
                    .arg(c.dialect().name(family + QStringLiteral("01")), next ? QStringLiteral(">") : QStringLiteral("<"));
  // The modes see the bills the bill list would open in them; the save checks again.
  if (action >= 2 && action <= 4) {
    sql += QStringLiteral(" AND COALESCE(fInvSHR, '') = ''");
  } else if (action == 5) {
    sql += QStringLiteral(" AND COALESCE(fInvSHR, '') <> ''");
    // An empty user name never counts as the owner, even if the owner's name is empty too. It then
    // asks for an approver equal to '' and different from '' at once, which finds no bill.
    if (userName.isEmpty() || userName != ownerName) {
      sql += QStringLiteral(" AND fInvSHR = ?");
      params.push_back(userName);
    }
  }
  // Going back sorts downwards, so the one row kept is the nearest: from A4 with A1 and A2 stored,
  // it is A2.
  sql += QStringLiteral(" ORDER BY ") + c.dialect().orderBy(QStringLiteral("fInvNo"), !next) + c.dialect().limit(1);
  db::Recordset rs = c.open(sql, params);
  return rs.EOF_() ? 0 : int32_t(rs[0].toLong());
}

}  // namespace zk_Vud_Ocx
