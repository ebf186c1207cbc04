/*
 * Supplies the lines that a bill can be filled with: those of a stored bill, the parts of a kit
 * template, or the products of a stock count. The first two come back as a LineQuery, SQL text
 * plus parameters, and the stock count as finished rows. Keys are looked up first, with 0 standing
 * for not found; tjIdOfCode gives the template key that tjLineQuery and kitProductOf take.
 */
#include "zk_Vud_Ocx/mdlDjLines.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDj.h"

namespace zk_Vud_Ocx {

namespace {

QString textOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }
double numberOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toDouble(); }

// Should a number occur twice within a type, the lowest key wins, so the answer is the same on
// each call.
int32_t keyOfNumber(db::Connection& c, const QString& headsTable, int16_t invType, const QString& invNo) {
  db::Recordset rs = c.open(QStringLiteral("SELECT fInvID FROM %1 WHERE fInvNo = ? AND fInvType = ? ORDER BY fInvID")
                                .arg(c.dialect().name(headsTable)),
                            {invNo, int(invType)});
  return rs.EOF_() ? 0 : int32_t(numberOf(rs[0]));
}

}  // namespace

// False means there is no such bill, and out is then left untouched.
bool djLineQuery(int16_t invType, const QString& invNo, bool openOnly, LineQuery& out) {
  db::Connection& c = vudConn();
  QString family = getDjTable(invType, 0);
  if (family.isEmpty()) return false;
  int32_t key = keyOfNumber(c, family + QStringLiteral("01"), invType, invNo);
  // Only this family falls back to the _Bak tables. The family is switched along with the key,
  // because the lines must come from the same pair of tables as the head.
  if (key == 0 && family == QStringLiteral("tVUD_CkDj")) {
    key = keyOfNumber(c, QStringLiteral("tVUD_CkDj_Bak01"), invType, invNo);
    if (key != 0) family = QStringLiteral("tVUD_CkDj_Bak");
  }
  if (key == 0) return false;
  // Whichever quantity is chosen is returned as fInvSL, so a reader uses one name for both. The
  // LEFT JOIN keeps lines whose product is gone, with empty product fields.
  out.sql = QStringLiteral("SELECT b.fCpCode, b.fCpName, b.fCpGG, b.fCpUnit, %1 AS fInvSL, a.fKhID, a.fCpID, a.fInvDJ, "
                           "a.fInvJE, a.fInvTaxRate, a.fInvTax, a.fInvOther1, a.fInvOther2, a.fInvSL2 "
                           "FROM %2 a LEFT JOIN tVUD_Cp b ON a.fCpID = b.fCpID "
                           "WHERE a.fInvID = ? AND a.fInv1 = 0 ORDER BY a.fRowID")
                .arg(openOnly ? QStringLiteral("a.fInvSL2") : QStringLiteral("a.fInvSL"),
                     c.dialect().name(family + QStringLiteral("02")));
  out.params = {key};
  return true;
}

int32_t tjIdOfCode(const QString& code) {
  db::Recordset rs = vudConn().open(QStringLiteral("SELECT fTjID FROM tVUD_CpTj01 WHERE fTjCode = ?"), {code});
  return rs.EOF_() ? 0 : int32_t(numberOf(rs[0]));
}

LineQuery tjLineQuery(int32_t tjID, double kits, int16_t priceKind, double taxRate) {
  // Written as a negation so that NaN is caught as well as 0 and negative counts; all of them
  // become one kit.
  if (!(kits > 0)) kits = 1;
  // The price column is one of four fixed names, never taken from input.
  const QString price = priceKind >= 1 && priceKind <= 4 ? QStringLiteral("b.fCpPrice%1").arg(priceKind - 1)
                                                         : QStringLiteral("0");
  LineQuery q;
  // Each part's quantity is multiplied by the number of kits, so 4 per kit and 3 kits give 12.
  q.sql = QStringLiteral("SELECT a.fCpPjID AS fCpID, a.fCpPjSL * CAST(? AS DOUBLE PRECISION) AS fInvSL, b.fCpCode, "
                         "b.fCpName, b.fCpGG, b.fCpUnit, %1 AS fInvDJ, CAST(? AS DOUBLE PRECISION) AS fInvTaxRate, "
                         "'' AS fInvOther1, '' AS fInvOther2, 0 AS fInvSL2 "
                         "FROM tVUD_CpTj02 a LEFT JOIN tVUD_Cp b ON a.fCpPjID = b.fCpID "
                         "WHERE a.fTjID = ? ORDER BY a.fRowID")
              .arg(price);
  // In the order of the placeholders in the text: the two in the column list come before the one
  // in the WHERE clause.
  q.params = {kits, taxRate, tjID};
  return q;
}

// Each outcome other than Found leaves out unchanged, and the separate values let the caller tell
// which lookup came up empty.
KitOutcome kitProductOf(int32_t tjID, KitProduct& out) {
  if (tjID <= 0) return KitOutcome::NoTemplate;
  db::Connection& c = vudConn();
  db::Recordset t = c.open(QStringLiteral("SELECT fCpID FROM tVUD_CpTj01 WHERE fTjID = ?"), {tjID});
  const int32_t cp = t.EOF_() ? 0 : int32_t(numberOf(t[0]));
  if (cp == 0) return KitOutcome::NoProduct;
  // A product with fCpFlag 1 is reported as Missing, just like one that does not exist; NULL
  // counts as not flagged.
  db::Recordset p = c.open(QStringLiteral("SELECT fCpCode, fCpName, fCpGG, fCpUnit FROM tVUD_Cp "
                                          "WHERE fCpID = ? AND COALESCE(fCpFlag, 0) <> 1"),
                           {cp});
  if (p.EOF_()) return KitOutcome::Missing;
  out.cpID = cp;
  out.code = textOf(p[0]);
  const QString model = textOf(p[2]);
  // The model is added after a slash only when there is one, so no name ends in a bare slash.
  out.name = textOf(p[1]) + (model.isEmpty() ? QString() : QStringLiteral("/") + model);
  out.unit = textOf(p[3]);
  return KitOutcome::Found;
}

std::vector<StockCountLine> stockCountLines(const QString& warehouse, int scope, bool negative, bool zero,
                                            bool positive) {
  db::Connection& c = vudConn();
  // The loop below reads the products' columns by position, with the four prices at 5 to 8, so
  // this order must not change without it.
  const QString fields = QStringLiteral("p.fCpID, p.fCpCode, p.fCpName, p.fCpGG, p.fCpUnit, p.fCpPrice0, p.fCpPrice1, "
                                        "p.fCpPrice2, p.fCpPrice3, t.fCkName, t.fKcSl");
  const QString order = QStringLiteral(" ORDER BY ") + c.dialect().orderBy(QStringLiteral("p.fCpCode"));
  db::Recordset rs;
  if (scope == 1)
    // A stock row whose product is gone carries nothing to count: the join leaves it out.
    rs = c.open(QStringLiteral("SELECT %1 FROM tVUD_CkTj t INNER JOIN tVUD_Cp p ON p.fCpID = t.fCpID "
                               "WHERE t.fCkName = ?")
                        .arg(fields) +
                    order,
                {warehouse});
  else if (scope == 2)
    rs = c.open(QStringLiteral("SELECT %1 FROM tVUD_Cp p LEFT JOIN tVUD_CkTj t ON t.fCpID = p.fCpID "
                               "WHERE p.fCkName = ?")
                        .arg(fields) +
                    order,
                {warehouse});
  else
    rs = c.open(QStringLiteral("SELECT %1 FROM tVUD_Cp p LEFT JOIN tVUD_CkTj t ON t.fCpID = p.fCpID").arg(fields) +
                order);
  // Three equal flags mean no filter, so all off gives the same list as all on.
  const bool all = negative == zero && zero == positive;
  std::vector<StockCountLine> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const vb::Variant& ck = rs[QStringLiteral("fCkName")];
    // A product without any stock row has no warehouse name here and is kept. Its quantity then
    // reads as 0, so it falls under the zero filter.
    if (!ck.isNull() && !ck.isEmpty() && ck.toString() != warehouse) continue;
    const double q = numberOf(rs[QStringLiteral("fKcSl")]);
    if (!all && !((q < 0 && negative) || (q == 0 && zero) || (q > 0 && positive))) continue;
    StockCountLine l;
    l.cpID = int32_t(numberOf(rs[0]));
    l.code = textOf(rs[1]);
    l.name = textOf(rs[2]);
    l.model = textOf(rs[3]);
    l.unit = textOf(rs[4]);
    for (int i = 0; i < 4; ++i) l.price[i] = numberOf(rs[5 + i]);
    l.book = q;
    out.push_back(l);
  }
  return out;
}

}  // namespace zk_Vud_Ocx
