/*
 * Reads the figures of the production and purchase plan in one query and writes plan lines back as
 * purchase orders. listPlan delivers sums only; the planned quantity comes from the formula text
 * of planFormula. writePurchaseOrders draws keys and numbers through getMaxID and getAutoNo inside
 * its transaction. The open quantities it stores are the ones listPlan later sums as open
 * purchases, so a written order counts in the next plan.
 */
#include "zk_Vud_Ocx/mdlVudJh.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "shared/AutoNo.h"
#include "shared/Helpers.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDj.h"

#include <algorithm>
#include <cstdio>

namespace zk_Vud_Ocx {

QString planFormula(int limitKind, int way) {
  static const char* const limits[] = {"0", "F#", "(F#+G#)/2", "G#"};
  static const char* const ways[] = {"- E#", "- E# - I# + H#", "- E# - I# + H# -J#-K#"};
  // Values outside the tables are pulled to the nearest entry. Kind 2 with way 0 gives (F#+G#)/2-
  // E#.
  return QString::fromLatin1(limits[std::clamp(limitKind, 0, 3)]) + QString::fromLatin1(ways[std::clamp(way, 0, 2)]);
}

std::vector<PlanRow> listPlan(uint8_t mode, int way, const PlanFilter& f) {
  db::Connection& c = vudConn();
  const db::Dialect& d = c.dialect();
  // The bound values must follow the question marks of the finished text: the warehouse sits in
  // the stock subquery of the FROM part, so it goes in before the filters of the WHERE part.
  db::Params params;
  QString stock = QStringLiteral("SELECT fCpID, SUM(fKcSl) AS sl FROM tVUD_CkTj");
  if (f.byCk) {
    stock += QStringLiteral(" WHERE fCkName = ?");
    params.push_back(f.ck);
  }
  stock += QStringLiteral(" GROUP BY fCpID");
  // For sales orders only lines with a positive fInvSL2 count, for purchase orders all of them:
  // lines of 10 and -2 add up to 10 or to 8.
  auto orders = [](int type, bool openOnly) {
    return QStringLiteral("SELECT l.fCpID, SUM(l.fInvSL2) AS sl FROM tVUD_CkHt02 l JOIN tVUD_CkHt01 h ON h.fInvID = l.fInvID "
                          "WHERE h.fInvType = %1%2 GROUP BY l.fCpID")
        .arg(type)
        .arg(openOnly ? QStringLiteral(" AND l.fInvSL2 > 0") : QString());
  };
  const QString assembly = QStringLiteral(
      "SELECT l.fCpID, SUM(l.fInvSL) AS sl FROM tVUD_CkDj02 l JOIN tVUD_CkDj01 h ON h.fInvID = l.fInvID "
      "WHERE h.fInvType = 31 AND l.fInv1 = 1 AND COALESCE(h.fInvSHR, '') = '' GROUP BY l.fCpID");
  // Each source is summed per product before it is joined. Joined line by line, stock rows of 5
  // and 5 beside three order lines would add up to 30 instead of 10.
  QString sql = QStringLiteral(
                    "SELECT p.fCpID, p.fCpCode, p.fCpName, p.fCpGG, p.fCpUnit, p.fCpSlMin, p.fCpSlMax, p.fCpPrice0, "
                    "p.fKhID, p.fKhName, COALESCE(k.sl, 0) AS fKcSl, COALESCE(x.sl, 0) AS fXsSl, "
                    "COALESCE(g.sl, 0) AS fCgSl, COALESCE(z.sl, 0) AS fZzSl FROM tVUD_Cp p "
                    "%1 JOIN (%2) k ON k.fCpID = p.fCpID "
                    "%3 JOIN (%4) x ON x.fCpID = p.fCpID "
                    "LEFT JOIN (%5) g ON g.fCpID = p.fCpID LEFT JOIN (%6) z ON z.fCpID = p.fCpID WHERE ")
                    .arg(f.byCk ? QStringLiteral("INNER") : QStringLiteral("LEFT"), stock,
                         way == 0 ? QStringLiteral("LEFT") : QStringLiteral("INNER"), orders(24, true),
                         orders(23, false), assembly);
  sql += QStringLiteral("%1 EXISTS (SELECT 1 FROM tVUD_CpTj01 t WHERE t.fCpID = p.fCpID AND COALESCE(t.fTjFlag, 0) < 1)")
             .arg(mode == 1 ? QString() : QStringLiteral("NOT"));
  if (way == 0) sql += QStringLiteral(" AND p.fCpSlMax > 0");
  auto like = [&](const QString& cond, const QString& text, int times) {
    sql += QStringLiteral(" AND ") + cond;
    // The pattern is bound once for each question mark in cond; a wrong count would shift the
    // later values.
    for (int i = 0; i < times; ++i) params.push_back(shared::getLikePattern(text));
  };
  if (f.byCode) like(QStringLiteral("p.fCpCode LIKE ?"), f.code, 1);
  if (f.byName) like(QStringLiteral("(p.fCpName LIKE ? OR p.fCpGG LIKE ?)"), f.name, 2);
  if (f.byZy) like(QStringLiteral("p.fCpZy LIKE ?"), f.zy, 1);
  if (f.byCd) like(QStringLiteral("p.fCpCd LIKE ?"), f.cd, 1);
  sql += QStringLiteral(" ORDER BY %1, %2").arg(d.orderBy(QStringLiteral("p.fCpCode")), d.pinyin(QStringLiteral("p.fCpName")));

  std::vector<PlanRow> out;
  db::Recordset rs = c.open(sql, params);
  for (; !rs.EOF_(); rs.MoveNext()) {
    PlanRow r;
    // Fields are read by position, so these indexes and the SELECT list must change together.
    r.cpID = int32_t(rs[0].toLong());
    r.code = rs[1].toString();
    r.name = rs[2].toString();
    r.model = rs[3].toString();
    r.unit = rs[4].toString();
    r.slMin = rs[5].toDouble();
    r.slMax = rs[6].toDouble();
    r.price0 = rs[7].toDouble();
    r.khID = int32_t(rs[8].toLong());
    r.khName = rs[9].toString();
    r.stock = rs[10].toDouble();
    r.openSales = rs[11].toDouble();
    r.openPurchase = rs[12].toDouble();
    r.inAssembly = rs[13].toDouble();
    out.push_back(std::move(r));
  }
  return out;
}

int writePurchaseOrders(const std::vector<PlanLine>& lines, const QDate& today, QString* error) {
  db::Connection& c = vudConn();
  const QString date = today.toString(Qt::ISODate);
  try {
    QString pattern = shared::getInvSet(c, 23);
    // Orders without numbers could never be found again by number.
    if (shared::parseAutoNoPattern(pattern, today).width == 0) return kNoOrderNumber;
    db::Transaction tx = c.begin();
    // For an empty table getMaxID answers 1, so the first order gets key 2.
    qint64 key = qint64(getMaxID(QStringLiteral("tVUD_CkHt01"), QStringLiteral("fInvID"))) + 1;
    db::Recordset money =
        c.open(QStringLiteral("SELECT MoneyCode FROM Moneys WHERE MoneyType = 1 ORDER BY ") +
               c.dialect().orderBy(QStringLiteral("MoneyCode")) + c.dialect().limit(1));
    const QString currency = money.EOF_() ? QString() : money[0].toString();
    const QString user = vud().UserName;
    int count = 0;
    // The inner loop moves i past one run of equal suppliers, at least one line each time.
    // Suppliers 7, 7, 9, 7 make three orders, so the caller must group the lines to get one per
    // supplier.
    for (size_t i = 0; i < lines.size();) {
      const int32_t kh = lines[i].khID;
      // The head of the previous order is already inserted at this point, so the search for the
      // next number sees it.
      const QString number = getAutoNo(today, pattern, 23);
      // The key came from the heads alone; lines without a head may already hold it, and the new
      // order must not absorb them.
      if (!c.open(QStringLiteral("SELECT 1 FROM tVUD_CkHt02 WHERE fInvID = ?") + c.dialect().limit(1), {key}).EOF_())
        ++key;
      double total = 0;
      for (; i < lines.size() && lines[i].khID == kh; ++i) {
        const PlanLine& l = lines[i];
        // The quantity goes in twice: fInvSL2 is what listPlan counts as still open, and a new
        // order is open in full.
        c.execute(QStringLiteral("INSERT INTO tVUD_CkHt02 (fInvID, fRowID, fInvNo, fInvDate, fInvInOut, fCkName, fInv1, "
                                 "fKhID, fCpID, fInvSL, fInvSL2, fInvDJ, fInvDJ2, fInvJE, fInvTaxRate, fInvTax, fInvHb, "
                                 "fInvHbDl, fInvOther1, fInvOther2) "
                                 "VALUES (?, ?, ?, ?, 1, '', 0, ?, ?, ?, ?, ?, 0, ?, 0, 0, ?, 1, '', '')"),
                  {key, l.row, number, date, kh, l.cpID, l.qty, l.qty, l.price, l.amount, currency});
        total += l.amount;
      }
      // Written after the lines because fInvJE is their total. The empty fInvSHR leaves the order
      // unapproved.
      c.execute(QStringLiteral("INSERT INTO tVUD_CkHt01 (fInvID, fInvType, fHtNo, fInvNo, fInvDate, fKhID, fKhAdd, fCkName, "
                               "fCkName2, fInvHb, fInvHbDl, fInvJE, fInvMemo, fInvDLR, fInvJbr, fInvSHR, fFlag) "
                               "VALUES (?, 23, '', ?, ?, ?, '', '', '', ?, 1, ?, ?, ?, '', '', 0)"),
                {key, number, date, kh, currency, total, QStringLiteral("采购计划转入"), user});
      ++key;
      ++count;
    }
    tx.commit();
    return count;
  } catch (const db::Error& e) {
    // Leaving the block without a commit undoes the orders written so far, also when getAutoNo
    // throws AutoNoTooLong.
    std::fprintf(stderr, "zk_Vud_Ocx: writePurchaseOrders: %s\n", e.what());
    if (error) *error = e.message();
    return -1;
  }
}

}  // namespace zk_Vud_Ocx
