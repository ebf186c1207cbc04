/*
 * Changes a saved bill and its dependent tables together, either when it is approved or when an
 * approval is taken back. approveBill asks the question and shows the messages, while runApproval
 * does the work in one transaction and answers with a result. runApproval fills one ApproveBill
 * under a row lock and hands it to the steps, which take their table names and switches from it.
 * The order matters: issue costs are written to the lines before the stock table multiplies by
 * them, and the approver field is written last. Each step has its own savepoint, so runApproval
 * can choose whether a failed step ends the run or is passed over.
 */
#include "zk_Vud_Ocx/mdlDjApprove.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "shared/AutoNo.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "vb/Conv.h"
#include "vb/Variant.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDj.h"
#include "zk_Vud_Ocx/mdlVudGys.h"
#include "zk_Zj_Ocx/mdlEntries.h"

#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <functional>
#include <vector>

namespace zk_Vud_Ocx {

namespace {

// Written as fBrief of each entry posted here and used to find that entry again. With a changed
// text, the checker lookup and the delete on unapproval would no longer match entries already
// stored.
const QString kPosted = QStringLiteral("自动挂入");

// NULL and empty count as 0, and text that is not numeric goes through vb::Val, so a badly filled
// column does not stop the reading of a bill.
double num(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return 0;
  return v.isNumeric() ? v.toDouble() : vb::Val(v.toString());
}
QString text(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }
QString iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Table names cannot be bound as parameters and are spliced into the SQL, so both helpers pass
// them through db::checkName first.
QString heads(const ApproveBill& b) { return db::checkName(b.family + QStringLiteral("01")); }
QString lines(const ApproveBill& b) { return db::checkName(b.family + QStringLiteral("02")); }

// Runs a step under a savepoint: its failure undoes only its own statements and leaves the
// approval's transaction usable (PostgreSQL would abort it otherwise).
bool step(const char* who, const std::function<bool()>& work) {
  // Stays false unless work runs to its end and answers true. A caller therefore gets false both
  // for a failed statement, which is logged, and for work that found nothing to act on, which is
  // not.
  bool ok = false;
  QString error;
  if (!vudConn().tolerant([&] { ok = work(); }, &error)) {
    std::fprintf(stderr, "zk_Vud_Ocx: %s: %s\n", who, qPrintable(error));
    return false;
  }
  return ok;
}

// Turns the order number a bill cites into the order's key. 0 means there is no such order, and
// the callers test for that before they write.
int32_t orderKey(const QString& orderNo) {
  db::Recordset rs = vudConn().open(QStringLiteral("SELECT fInvID FROM tVUD_CkHt01 WHERE fInvNo = ?"), {orderNo});
  return rs.EOF_() ? 0 : int32_t(num(rs[0]));
}

// The stock columns a line of the class changes: quantity, amount, cost ("" for none).
struct StockColumns {
  QString qty, amount, cost;
};
// Classes 3 and 4 move a quantity only, so amount and cost stay empty and drop out of the UPDATE
// built from them. False for any other class means there is nothing to book, which
// updateStockTable treats as success.
bool stockColumns(int tjType, StockColumns& c) {
  switch (tjType) {
    case 0: c = {QStringLiteral("fQcSl"), QStringLiteral("fQcJe"), {}}; return true;
    case 1: c = {QStringLiteral("fRkSl"), QStringLiteral("fRkJe"), {}}; return true;
    case 2: c = {QStringLiteral("fCkSl"), QStringLiteral("fCkJe"), QStringLiteral("fCkCb")}; return true;
    case 3: c = {QStringLiteral("fDkSl"), {}, {}}; return true;
    case 4: c = {QStringLiteral("fPdSl"), {}, {}}; return true;
    default: return false;
  }
}

// Reads the head and the settings of its type. False when the head is gone.
bool readBill(ApproveBill& b) {
  // The caller must have set invID and family. The type is then replaced by the stored one, and
  // the settings row and all later steps go by that.
  db::Connection& c = vudConn();
  db::Recordset h = c.open(QStringLiteral("SELECT fInvNo, fInvType, fInvDate, fHtNo, fKhID, fCkName, fCkName2, fInvJE, "
                                          "fInvHb, fInvHbDl, fInvJbr, fInvSHR FROM %1 WHERE fInvID = ?")
                               .arg(heads(b)),
                           {b.invID});
  if (h.EOF_()) return false;
  b.invNo = text(h[QStringLiteral("fInvNo")]);
  b.invType = int16_t(num(h[QStringLiteral("fInvType")]));
  b.date = h[QStringLiteral("fInvDate")].toDate();
  b.htNo = text(h[QStringLiteral("fHtNo")]);
  b.khID = int32_t(num(h[QStringLiteral("fKhID")]));
  b.ckName = text(h[QStringLiteral("fCkName")]);
  b.ckName2 = text(h[QStringLiteral("fCkName2")]);
  b.total = num(h[QStringLiteral("fInvJE")]);
  b.hb = text(h[QStringLiteral("fInvHb")]);
  // A missing rate means 1, so amounts stay unscaled; a stored 0 is kept as 0.
  b.rate = h[QStringLiteral("fInvHbDl")].isNull() ? 1 : num(h[QStringLiteral("fInvHbDl")]);
  b.jbr = text(h[QStringLiteral("fInvJbr")]);
  b.approver = text(h[QStringLiteral("fInvSHR")]);
  // The first active row by fRowID wins. Without a row the fields keep -1, which switches the
  // dependent steps off, whereas a NULL column in a row that exists reads as 0 and does not.
  db::Recordset s = c.open(QStringLiteral("SELECT fSetTjType, fSetCrType1, fSetCkType1, fSetWlType, fSetZjType FROM "
                                          "tVUD_InvSet WHERE fSetNo = ? AND COALESCE(fSetNoUse_, 0) <> 1 ORDER BY fRowID"),
                           {int(b.invType)});
  if (!s.EOF_()) {
    b.tjType = int16_t(num(s[0]));
    b.crType1 = int16_t(num(s[1]));
    b.ckType1 = int16_t(num(s[2]));
    b.wlType = int16_t(num(s[3]));
    b.zjType = int16_t(num(s[4]));
  }
  return true;
}

// The same with the head locked first, so a second workstation's approval of the same bill
// waits for this one to end and then reads what it left.
bool loadBill(ApproveBill& b) {
  // The column is set to itself only to take the row lock, and a count of 0 rows tells that the
  // head does not exist.
  if (vudConn().execute(QStringLiteral("UPDATE %1 SET fInvSHR = fInvSHR WHERE fInvID = ?").arg(heads(b)), {b.invID}) == 0)
    return false;
  return readBill(b);
}

// The account the bill posts to: fType1, fType2, fCompID; false when it posts nowhere.
struct Posting {
  int type1 = 0, type2 = 0;
  int32_t compID = 0;
};
// wlType is looked at first, so a bill with wlType 1 and zjType 3 posts to the customer account
// and not to the warehouse's fund account. True does not promise an account: compID is 0 when the
// warehouse is not found, so callers must also test compID > 0.
bool postingOf(const ApproveBill& b, Posting& p) {
  if (b.wlType == 1 || b.wlType == 2) {
    p = {zk_Zj_Ocx::kCustomers, b.wlType == 1 ? 1 : 2, b.khID};
  } else if (b.zjType == 3 || b.zjType == 4) {
    db::Recordset rs = vudConn().open(QStringLiteral("SELECT fZhID FROM tVUD_Ck WHERE fCkName = ?"), {b.ckName});
    p = {zk_Zj_Ocx::kFunds, b.zjType == 3 ? 2 : 1, rs.EOF_() ? 0 : int32_t(num(rs[0]))};
  } else {
    return false;
  }
  return true;
}

// The cost method of the settings row; the library's when there is none.
int costWay() {
  db::Recordset rs = vudConn().open(QStringLiteral("SELECT fSysCostWay FROM tVUD_InvSys"));
  return rs.EOF_() ? vud().costWay : int(num(rs[0]));
}

}  // namespace

// Uses readBill and not loadBill, so this check before a save takes no lock on the head.
QString postedEntryChecker(int16_t invType, int32_t invID) {
  ApproveBill b;
  b.invID = invID;
  b.family = getDjTable(invType, 0);
  if (b.family.isEmpty() || !readBill(b)) return {};
  return postedEntryChecker(b);
}

QString postedEntryChecker(const ApproveBill& b) {
  Posting p;
  if (!postingOf(b, p) || p.compID <= 0) return {};
  // The entry carries the bill's number in fInvID, not its key. Only the first ten characters of
  // fDate are compared, so a time behind the day does not prevent a match. The delete in
  // postAccountEntry uses the same criteria, so the two must be changed together.
  db::Recordset rs = vudConn().open(
      QStringLiteral("SELECT fChecker FROM tAccountDetail WHERE fInvID = ? AND SUBSTR(fDate, 1, 10) = ? AND fBrief = ? "
                     "AND fType1 = ? AND fCompID = ? AND COALESCE(fChecker, '') <> ''"),
      {b.invNo, iso(b.date), kPosted, p.type1, p.compID});
  return rs.EOF_() ? QString() : text(rs[0]);
}

bool updateOrderBalance(const ApproveBill& b, bool unapprove) {
  return step("updateOrderBalance", [&] {
    db::Connection& c = vudConn();
    // An unknown order answers false before anything is written. runApproval stops an approval on
    // that but lets an unapproval continue.
    const int32_t order = orderKey(b.htNo);
    if (order <= 0) return false;
    // Product order, so two bills citing one order lock its lines in the same order; the
    // lines of one product keep their own order.
    db::Recordset rs = c.open(
        QStringLiteral("SELECT fCpID, fInvSL FROM %1 WHERE fInvID = ? AND fInv1 = 0 ORDER BY fCpID, fRowID").arg(lines(b)),
        {b.invID});
    const QString change = unapprove ? QStringLiteral("+") : QStringLiteral("-");
    for (; !rs.EOF_(); rs.MoveNext())
      c.execute(QStringLiteral("UPDATE tVUD_CkHt02 SET fInvSL2 = fInvSL2 %1 ? WHERE fInvID = ? AND fCpID = ? "
                               "AND fInvSL2 > 0")
                    .arg(change),
                {num(rs[1]), order, num(rs[0])});
    // Cuts an overdrawn balance back to zero: with 5 open and 8 on the bill, the loop leaves -3
    // and this makes it 0.
    c.execute(QStringLiteral("UPDATE tVUD_CkHt02 SET fInvSL2 = 0 WHERE fInvID = ? AND fInvSL2 < 0"), {order});
    return true;
  });
}

bool markOrderProduced(const ApproveBill& b) {
  return step("markOrderProduced", [&] {
    db::Connection& c = vudConn();
    const int32_t order = orderKey(b.htNo);
    // The produced product is the line with fInv1 = 1, the first by fRowID if there are several.
    // The join leaves out a line whose product no longer exists, and the step then answers false
    // without writing.
    db::Recordset kit = c.open(QStringLiteral("SELECT p.fCpID FROM %1 a JOIN tVUD_Cp p ON p.fCpID = a.fCpID "
                                              "WHERE a.fInvID = ? AND a.fInv1 = 1 ORDER BY a.fRowID")
                                   .arg(lines(b)),
                               {b.invID});
    const double product = kit.EOF_() ? 0 : num(kit[0]);
    if (order <= 0 || product <= 0) return false;
    c.execute(QStringLiteral("UPDATE tVUD_CkHt02 SET fInvOther1 = ? WHERE fInvID = ? AND fCpID = ?"),
              {QStringLiteral("生产完毕"), order, product});
    return true;
  });
}

bool readOutCost(const ApproveBill& b, int way) {
  return step("readOutCost", [&] {
    db::Connection& c = vudConn();
    const QString l = lines(b);
    // Per warehouse with method 1, over all warehouses otherwise; a source not above 0
    // leaves the line's cost as it is.
    const QString source = way != 0 && way != 2
                               ? QStringLiteral("FROM tVUD_CkTj t WHERE t.fCpID = %1.fCpID AND t.fCkName = %1.fCkName")
                               : QStringLiteral("FROM tVUD_CkTj_tmp t WHERE t.fCpID = %1.fCpID");
    // MAX makes the subquery yield a single value even if several rows match. The EXISTS test
    // repeats its condition, because without it a line with no source would have its cost
    // overwritten with NULL.
    c.execute(QStringLiteral("UPDATE %1 SET fInvDJ2 = (SELECT MAX(t.fKcDj) %2 AND t.fKcDj > 0) WHERE fInvID = ? "
                             "AND EXISTS (SELECT 1 %2 AND t.fKcDj > 0)")
                  .arg(l, source.arg(l)),
              {b.invID});
    // Second choice for lines whose cost is still 0 or NULL: the product's fCpPrice0. It has to
    // run after the first UPDATE, since it fills only what that one left open.
    c.execute(QStringLiteral("UPDATE %1 SET fInvDJ2 = (SELECT p.fCpPrice0 FROM tVUD_Cp p WHERE p.fCpID = %1.fCpID) "
                             "WHERE fInvID = ? AND COALESCE(fInvDJ2, 0) = 0 "
                             "AND EXISTS (SELECT 1 FROM tVUD_Cp p WHERE p.fCpID = %1.fCpID)")
                  .arg(l),
              {b.invID});
    return true;
  });
}

bool updateStockTable(const ApproveBill& b, bool unapprove) {
  // Success, not failure: a bill type without these settings moves no stock, and its approval must
  // go on.
  if (b.tjType == -1 || b.crType1 == -1) return true;
  StockColumns col;
  if (!stockColumns(b.tjType, col)) return true;
  return step("updateStockTable", [&] {
    db::Connection& c = vudConn();
    const QString l = lines(b);
    // Only an approval sets the rows. An unapproval finds them as the approval left them and
    // reverses exactly those warehouses and directions.
    if (b.invType == 32 && !unapprove) {
      // A disassembly takes the kit out of warehouse 1 and puts the parts into warehouse 2;
      // the rows are set so, for this step and for every rebuild of the stock table.
      c.execute(QStringLiteral("UPDATE %1 SET fCkName = ?, fInvInOut = 1 WHERE fInvID = ? AND fInv1 = 0").arg(l),
                {b.ckName2, b.invID});
      c.execute(QStringLiteral("UPDATE %1 SET fCkName = ?, fInvInOut = 2 WHERE fInvID = ? AND fInv1 = 1").arg(l),
                {b.ckName, b.invID});
    }
    // Rows come in product and warehouse order, so two bills with the same products lock the stock
    // rows in the same sequence and do not block each other in a deadlock. The LEFT JOIN keeps a
    // line whose product is gone.
    db::Recordset rs = c.open(
        QStringLiteral("SELECT a.fCpID, COALESCE(a.fCkName, '') AS fCkName, a.fInvSL, a.fInvDJ, a.fInvDJ2, a.fInvHbDl, "
                       "a.fInvInOut, p.fCpPrice0 FROM %1 a LEFT JOIN tVUD_Cp p ON p.fCpID = a.fCpID "
                       "WHERE a.fInvID = ? ORDER BY a.fCpID, COALESCE(a.fCkName, '')")
            .arg(l),
        {b.invID});
    // The placeholders follow this order: quantity, then amount and cost if the class has them,
    // then product and warehouse. The parameter list in the loop is filled in the same order and
    // must change along with it.
    QStringList add{col.qty + QStringLiteral(" = COALESCE(") + col.qty + QStringLiteral(", 0) + ?")};
    if (!col.amount.isEmpty()) add << col.amount + QStringLiteral(" = COALESCE(") + col.amount + QStringLiteral(", 0) + ?");
    if (!col.cost.isEmpty()) add << col.cost + QStringLiteral(" = COALESCE(") + col.cost + QStringLiteral(", 0) + ?");
    const QString increment =
        QStringLiteral("UPDATE tVUD_CkTj SET %1 WHERE fCpID = ? AND fCkName = ?").arg(add.join(QStringLiteral(", ")));
    const QString in = QStringLiteral("(COALESCE(fQcSl, 0) + COALESCE(fRkSl, 0))");
    const QString stock = QStringLiteral(
        "(COALESCE(fQcSl, 0) + COALESCE(fRkSl, 0) - COALESCE(fCkSl, 0) + COALESCE(fDkSl, 0) + COALESCE(fPdSl, 0))");
    // The average price of what came in, or the product's fCpPrice0 when nothing did, which also
    // avoids a division by zero. With fQcSl 10, fQcJe 100, fRkSl 10 and fRkJe 140 it is 240 / 20 =
    // 12. If fCkSl is 5 and the rest 0, the stock is 15 and fKcJe becomes 180.
    const QString unit = QStringLiteral("(CASE WHEN %1 = 0 THEN CAST(? AS DOUBLE PRECISION) "
                                        "ELSE (COALESCE(fQcJe, 0) + COALESCE(fRkJe, 0)) / %1 END)")
                             .arg(in);
    // A statement of its own after the increment, because the right-hand sides of a SET read the
    // row as it was before the statement and would miss the new quantities.
    const QString derive = QStringLiteral("UPDATE tVUD_CkTj SET fKcSl = %1, fKcDj = %2, fKcJe = %1 * %2 "
                                          "WHERE fCpID = ? AND fCkName = ?")
                               .arg(stock, unit);
    for (; !rs.EOF_(); rs.MoveNext()) {
      const vb::Variant cp = rs[0];
      const QString ck = text(rs[1]);
      // Up to three sign changes follow. An issue of 5 with fInvInOut 2 goes 5, -5 and, because
      // fCkSl counts issues as positive, back to 5; its unapproval ends at -5. A receipt of 5 with
      // fInvInOut 1 stays 5.
      double q = num(rs[2]);
      if (unapprove) q = -q;
      if (num(rs[6]) != 1) q = -q;
      if (col.qty == QStringLiteral("fCkSl")) q = -q;
      const double rate = rs[5].isNull() ? 1 : num(rs[5]);
      // Relative changes under the row's lock: two approvals of one product and warehouse at
      // once add up instead of overwriting each other; a missing row is made once.
      c.execute(QStringLiteral("INSERT INTO tVUD_CkTj (fCpID, fCkName, fQcSl, fRkSl, fCkSl, fDkSl, fPdSl, fKcSl, fQcJe, "
                               "fRkJe, fCkJe, fCkCb, fKcJe) VALUES (?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) "
                               "ON CONFLICT (fCpID, fCkName) DO NOTHING"),
                {cp, ck});
      db::Params p{q};
      // Quantity times price times rate: 5 pieces at 8 with rate 0.9 add 36. The sign of q carries
      // over, so an unapproval takes the same amount off again.
      if (!col.amount.isEmpty()) p.emplace_back(q * num(rs[3]) * rate);
      if (!col.cost.isEmpty()) p.emplace_back(q * num(rs[4]));
      p.emplace_back(cp);
      p.emplace_back(ck);
      c.execute(increment, p);
      // The fallback price is passed twice because the unit expression, with its one placeholder,
      // appears twice in the statement.
      c.execute(derive, {rs[7], rs[7], cp, ck});
    }
    return true;
  });
}

bool updateOverallCost(const ApproveBill& b, bool unapprove) {
  return step("updateOverallCost", [&] {
    db::Connection& c = vudConn();
    // Only warehouses with fCkType2 and fCkType3 both 0 count towards the overall cost. The text
    // ends in an open comparison that each query completes, once with a column and once with a
    // placeholder.
    const QString listed = QStringLiteral(
        "FROM tVUD_CkTj t JOIN tVUD_Ck k ON k.fCkName = t.fCkName WHERE k.fCkType2 = 0 AND k.fCkType3 = 0 AND t.fCpID = ");
    // The EXISTS test leaves out products that have no stock row in a counted warehouse, so their
    // overall cost stays unchanged.
    db::Recordset rs = c.open(QStringLiteral("SELECT a.fCpID, a.fInvSL, a.fInvDJ, a.fInvHbDl FROM %1 a WHERE a.fInvID = ? "
                                             "AND EXISTS (SELECT 1 %2a.fCpID) GROUP BY a.fCpID, a.fInvSL, a.fInvDJ, "
                                             "a.fInvHbDl ORDER BY a.fCpID, a.fInvSL, a.fInvDJ, a.fInvHbDl")
                                  .arg(lines(b), listed),
                              {b.invID});
    for (; !rs.EOF_(); rs.MoveNext()) {
      const vb::Variant cp = rs[0];
      // The product's row is locked before the sums are read: an approval of the same
      // product elsewhere then reads this one's stock once it has committed.
      c.execute(QStringLiteral("INSERT INTO tVUD_CkTj_tmp (fCpID) VALUES (?) ON CONFLICT (fCpID) DO NOTHING"), {cp});
      // Assigning the column to itself locks the row even when the INSERT above found it already
      // there.
      c.execute(QStringLiteral("UPDATE tVUD_CkTj_tmp SET fKcDj = fKcDj WHERE fCpID = ?"), {cp});
      db::Recordset sum = c.open(QStringLiteral("SELECT SUM(t.fKcSl), SUM(t.fKcJe) %1?").arg(listed), {cp});
      const double s = sum.EOF_() ? 0 : num(sum[0]), v = sum.EOF_() ? 0 : num(sum[1]);
      const double price = (rs[3].isNull() ? 1 : num(rs[3])) * num(rs[2]);
      const double q = unapprove ? -num(rs[1]) : num(rs[1]);
      // A total quantity of exactly 0, such as s = 5 with q = -5, gives cost 0 instead of a
      // division by zero.
      const double cost = s + q == 0 ? 0 : (price * q + v) / (q + s);
      c.execute(QStringLiteral("UPDATE tVUD_CkTj_tmp SET fKcDj = ? WHERE fCpID = ?"), {cost, cp});
    }
    return true;
  });
}

bool postAccountEntry(const ApproveBill& b, int fType1, int fType2, int32_t fCompID, bool unapprove,
                      const QString& user) {
  return step("postAccountEntry", [&] {
    db::Connection& c = vudConn();
    if (unapprove) {
      // Only the entry this bill's approval posted: a hand-typed entry that bears the bill's
      // number stays.
      c.execute(QStringLiteral("DELETE FROM tAccountDetail WHERE fInvID = ? AND SUBSTR(fDate, 1, 10) = ? AND fBrief = ? "
                               "AND fType1 = ? AND fCompID = ?"),
                {b.invNo, iso(b.date), kPosted, fType1, fCompID});
      return true;
    }
    zk_Zj_Ocx::EntryValues v;
    // Drawn inside the approval's transaction: the numbering holds the voucher counter until
    // it ends and steps over every number in use, so no other entry can bear this one.
    v.acntNo = shared::getAutoNo(c, b.date, shared::getInvSet(c, 51 + fType1), 51 + fType1);
    v.date = b.date;
    v.holder = fCompID;
    v.state = fType1;
    v.kind = fType2;
    v.init = 0;
    // For a customer account moneyA is the bill's total and moneyB what was paid: a bill of 100
    // with 30 paid gives 100 and 30. For a fund account the total goes to moneyB and moneyA is 0.
    v.moneyA = fType1 == zk_Zj_Ocx::kCustomers ? b.total : 0;
    v.moneyB = fType1 == zk_Zj_Ocx::kCustomers ? b.paid : b.total;
    v.brief = kPosted;
    // The bill number is the link back to the bill; the checker lookup and the delete on
    // unapproval both search by it.
    v.invID = b.invNo;
    v.orderID = b.htNo;
    v.user = user;
    v.doneman = b.jbr;
    // A new entry starts without a checker. Once one is filled in, postedEntryChecker returns it
    // and runApproval refuses to unapprove the bill.
    v.checker = QString();
    v.fundKey = 0;
    v.moneyCode = b.hb;
    v.rate = b.rate;
    zk_Zj_Ocx::insertEntry(c, v);
    return true;
  });
}

ApproveResult runApproval(int16_t invType, int32_t invID, double paid, bool unapprove, const QString& user,
                          const QString& owner) {
  const QString verb = unapprove ? QStringLiteral("反审核") : QStringLiteral("审核");
  ApproveResult result;
  ApproveBill b;
  b.invID = invID;
  b.family = getDjTable(invType, 0);
  b.paid = paid;
  QString stepName = QStringLiteral("单据审核标志处理");
  // Reads stepName when it is called, so the message names whichever step was current at that
  // moment.
  auto failed = [&] { result.message = stepName + QStringLiteral("错误，") + verb + QStringLiteral("操作未完成！"); };
  if (b.family.isEmpty()) {
    failed();
    return result;
  }
  db::Connection& c = vudConn();
  try {
    db::Transaction tx = c.begin();
    // Must come before the tests below, since they rely on values read under the lock. Any return
    // before the commit leaves the transaction uncommitted.
    if (!loadBill(b)) {
      result.message = unapprove ? QStringLiteral("该单据尚未审核！") : QStringLiteral("请选择审核单据！");
      return result;
    }
    // Read again under the lock: the list's and the window's checks may be out of date.
    if (!unapprove && !b.approver.isEmpty()) {
      result.message = QStringLiteral("该单据已经审核！");
      return result;
    }
    if (unapprove) {
      if (b.approver.isEmpty()) {
        result.message = QStringLiteral("该单据尚未审核！");
        return result;
      }
      // The test for an empty user keeps a nameless user from passing as owner when the owner's
      // name is empty too. The approver cannot match an empty user either, as it is known to be
      // filled here.
      if ((user.isEmpty() || user != owner) && user != b.approver) {
        result.message = QStringLiteral("反审核：必须是“系统管理员”或者是该单据原“审核人”，才能够操作！");
        return result;
      }
      // Tested before the first change, because the unapproval would delete this entry although
      // somebody has already checked it.
      if (!postedEntryChecker(b).isEmpty()) {
        result.message = QStringLiteral("该单据所对应的“挂帐凭证”已经审核，不能进行单据反审核操作！\n\n"
                                        "须先在《资金管理系统》的 [客户往来帐]/[内部资金帐] 中，反审核该单据的“挂帐凭证”。");
        return result;
      }
    }
    // Each step names itself before it runs: a failure, also one outside the step's own
    // statements, is told under that name.
    auto stop = [&] {
      failed();
      return result;
    };
    if (!b.htNo.isEmpty()) {
      // Type 31 only leaves a note on the order; bills of other types that cite an order change
      // its open quantities.
      if (b.invType == 31) {
        if (!unapprove) {
          stepName = QStringLiteral("刷新销售订单的生产摘要");
          markOrderProduced(b);  // a note only: the approval goes on without it
        }
      } else {
        stepName = QStringLiteral("刷新原相关订单的结余数");
        // An unapproval goes on even if the order is no longer there; the step's savepoint keeps
        // the transaction usable for what follows.
        if (!updateOrderBalance(b, unapprove) && !unapprove) return stop();
      }
    }
    // Has to precede the stock step, which books quantity times this cost. An unapproval skips it,
    // so the cost stored at approval is the one taken out again.
    if (b.tjType == 2 && !unapprove) {
      stepName = QStringLiteral("读取“动态成本价”");
      if (!readOutCost(b, costWay())) return stop();
    }
    if (!b.ckName.isEmpty() && b.ckType1 >= 0) {
      stepName = QStringLiteral("更新仓库的产品“库存成本表”");
      if (!updateStockTable(b, unapprove)) return stop();
    }
    if (b.tjType == 0 || b.tjType == 1) {
      stepName = QStringLiteral("更新“整体成本价”");
      if (!updateOverallCost(b, unapprove)) return stop();
      if (b.invType == 1) setCpGys(b.invNo, unapprove);  // tells its own failure and lets the approval go on
    }
    stepName = b.wlType == 1 || b.wlType == 2 ? QStringLiteral("应收应付款自动挂入“客户往来帐户”")
                                              : QStringLiteral("实收实付款自动挂入“内部资金帐户”");
    Posting p;
    // A bill without a customer, or whose warehouse has no account, is still approved, just
    // without an entry.
    if (postingOf(b, p) && p.compID > 0 && !postAccountEntry(b, p.type1, p.type2, p.compID, unapprove, user))
      return stop();
    stepName = QStringLiteral("单据审核标志处理");
    // An empty approver is what marks a bill as not approved, and the tests at the top rely on it.
    c.execute(QStringLiteral("UPDATE %1 SET fInvSHR = ? WHERE fInvID = ?").arg(heads(b)),
              {unapprove ? QString() : user, b.invID});
    tx.commit();
    // Set only after the commit returned, so an error during the commit is reported as not done.
    result.done = true;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: approveBill %d: %s\n", int(invID), e.what());
    failed();
    if (e.kind() == db::ErrorKind::Lost) result.message += QStringLiteral("\n") + e.message();
  }
  return result;
}

bool approveBill(int16_t invType, int32_t invID, double paid, bool unapprove, bool askFirst, const QString& title) {
  const QString verb = unapprove ? QStringLiteral("反审核") : QStringLiteral("审核");
  QString no;
  const QString family = getDjTable(invType, 0);
  // This lookup serves only the wording of the messages. If it fails while the connection still
  // stands, the number stays empty and the approval is tried anyway.
  if (!family.isEmpty()) {
    try {
      db::Recordset rs = vudConn().open(
          QStringLiteral("SELECT fInvNo FROM %1 WHERE fInvID = ?").arg(db::checkName(family + QStringLiteral("01"))),
          {invID});
      if (!rs.EOF_()) no = text(rs[0]);
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Vud_Ocx: approveBill: %s\n", e.what());
      // Without the server there is neither the bill's number to ask about nor an approval.
      if (e.kind() == db::ErrorKind::Lost) {
        ui::MsgBox(QStringLiteral("单据") + verb + QStringLiteral("操作未完成！\n") + e.message(), ui::vbExclamation,
                   QStringLiteral("单据") + verb);
        return false;
      }
    }
  }
  if (askFirst) {
    const QString question = no + QStringLiteral("：单据") + verb + QStringLiteral("，") +
                             ((invType < 0 ? -invType : invType) < 10
                                  ? QStringLiteral("系统将同时进行库存数刷新、往来帐处理等操作，")
                                  : QString()) +
                             QStringLiteral("确定？");
    if (ui::MsgBox(question, ui::vbOKCancel | ui::vbQuestion, QStringLiteral("单据") + verb) != ui::vbOK) return false;
  }
  const VudRecord& r = vud();
  const ApproveResult result = runApproval(invType, invID, paid, unapprove, r.UserName, r.ZgName);
  if (!result.done) {
    // A failed step's message has no title of its own; a refusal carries the window's.
    const bool stepFailed = result.message.contains(QStringLiteral("操作未完成！"));
    ui::MsgBox(result.message, ui::vbExclamation, stepFailed ? QString() : title);
    return false;
  }
  // Without askFirst a success is silent, whereas warnings are shown either way.
  if (askFirst)
    ui::MsgBox(no + QStringLiteral("：单据") + verb + QStringLiteral("完毕！"), ui::vbInformation, title);
  return true;
}

// When the bill was not approved, the button and the mark stay as they were.
bool approveAndMark(int16_t invType, int32_t invID, double paid, bool askFirst, const QString& title,
                    QPushButton& cmdSave, QLabel& lblSHR, QWidget& shpSHR) {
  if (!approveBill(invType, invID, paid, false, askFirst, title)) return false;
  cmdSave.setEnabled(false);
  lblSHR.setText(vud().UserName);
  // The label must take its new size before it is measured, or the frame would be fitted to the
  // previous text.
  lblSHR.adjustSize();
  const QRect label = ui::rectTw(&lblSHR), frame = ui::rectTw(&shpSHR);
  // Leaves 50 twips on either side: a label at 1000 with width 900 gets a frame at 950 with width
  // 1000. Top and height of the frame are kept.
  ui::place(&shpSHR, label.left() - 50, frame.top(), label.width() + 100, frame.height());
  lblSHR.show();
  shpSHR.show();
  return true;
}

}  // namespace zk_Vud_Ocx
