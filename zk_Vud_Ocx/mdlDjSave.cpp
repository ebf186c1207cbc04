/*
 * Checks a bill before it is saved, turns the window's lines into table rows, and adds, changes or
 * deletes a bill's head and lines as one unit. The check functions hand back an empty refusal when
 * the bill may go on. Each writer opens a transaction, locks the bill family, tests the number or
 * the approval again under that lock, writes, and commits last, so a return before the commit
 * saves nothing. Database errors raised inside the transaction are logged and come back as a
 * refusal. The archive is not touched: the family is looked up with closed 0 throughout.
 */
#include "zk_Vud_Ocx/mdlDjSave.h"

#include "db/Connection.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/mdlDjApprove.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDj.h"

#include <cstdio>

namespace zk_Vud_Ocx {

namespace {

// For these two types the entered lines are the parts, and billRows adds one row for the kit
// itself.
bool isKitType(int16_t t) { return t == 31 || t == 32; }

QString headTable(const QString& family) { return family + QStringLiteral("01"); }
QString lineTable(const QString& family) { return family + QStringLiteral("02"); }

// Serializes the writers of one family until the transaction ends, so that the key and
// number a station draws are not drawn by another at the same time. On SQLite the
// transaction's BEGIN IMMEDIATE holds the write lock already.
void lockFamily(db::Connection& c, const QString& family) {
  if (c.engine() != db::Engine::PostgreSQL) return;
  // FNV-1a of the name, so that every station computes the same lock key.
  quint64 h = 14695981039346656037ULL;
  // Lower case first, so that two spellings of one family name give the same lock key.
  for (QChar ch : family.toLower()) {
    h ^= ch.unicode();
    h *= 1099511628211ULL;
  }
  // The mask clears the top bit, so the hash fits the signed 64-bit argument without turning
  // negative. The lock ends with the transaction, so this must be called after begin() and before
  // the first read it is to protect.
  c.execute(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {qint64(h & 0x7FFFFFFFFFFFFFFFULL)});
}

// Rows of the family's heads with the number (other than the bill except). Throws db::Error.
int numberHolders(db::Connection& c, const QString& family, const QString& invNo, int32_t except = 0) {
  // The default except of 0 leaves out no bill as long as keys lie above 0; a change passes its
  // own key so that the bill does not collide with itself.
  const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE fInvNo = ? AND fInvID <> ?")
                          .arg(c.dialect().name(headTable(family)));
  return int(c.open(sql, {invNo, except})[0].toLong());
}

QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

// Writes the head as not approved (fInvSHR empty) and entered by the current user. The values are
// bound by position: their order must follow the column list, with the key last.
void insertHead(db::Connection& c, const QString& family, int32_t key, const DjHead& h) {
  const db::Params values = {h.htNo,  h.invNo,       int(h.invType), iso(h.date), h.hb,    h.hbRate,
                             h.total, h.memo,        vud().UserName, h.jbr,       QString(), h.khID,
                             h.khAdd, h.ckName,      h.ckName2,      int(h.flag), key};
  const QString t = c.dialect().name(headTable(family));
  c.execute(QStringLiteral("INSERT INTO %1 (fHtNo, fInvNo, fInvType, fInvDate, fInvHb, fInvHbDl, fInvJE, fInvMemo, "
                           "fInvDLR, fInvJbr, fInvSHR, fKhID, fKhAdd, fCkName, fCkName2, fFlag, fInvID) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(t),
            values);
}

// Number, date, currency and rate are repeated from the head on each line, so a changed head needs
// its lines written again. fInvDJ2 is a fixed 0 in the statement, which is why 19 values serve 20
// columns.
void writeRows(db::Connection& c, const QString& family, int32_t key, const DjHead& h,
               const std::vector<DjRow>& rows) {
  const QString sql = QStringLiteral("INSERT INTO %1 (fInvID, fInv1, fRowID, fInvInOut, fCkName, fInvNo, fInvDate, "
                                     "fInvHb, fInvHbDl, fKhID, fCpID, fInvSL, fInvSL2, fInvDJ, fInvDJ2, fInvJE, "
                                     "fInvTaxRate, fInvTax, fInvOther1, fInvOther2) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)")
                          .arg(c.dialect().name(lineTable(family)));
  for (const DjRow& r : rows)
    c.execute(sql, {key, int(r.inv1), int(r.rowID), int(r.inOut), r.ckName, h.invNo, iso(h.date), h.hb, h.hbRate,
                    r.withKh ? h.khID : 0, r.cpID, r.sl,
                    r.withSl2 ? r.sl2 : 0.0, r.dj, r.je, r.taxRate, r.tax, r.other1, r.other2});
}

DjSaved refused(const QString& message, DjFocus focus = DjFocus::None) {
  DjSaved s;
  s.refusal = {message, focus};
  return s;
}

// The failure message; a server out of reach is named, so that the user waits for it
// rather than changing the bill.
QString failureTextOf(const db::Error& e) {
  if (e.kind() == db::ErrorKind::Lost) return saveFailureText() + u'\n' + e.message();
  return saveFailureText();
}

DjSaved failed(const char* who, const db::Error& e) {
  std::fprintf(stderr, "zk_Vud_Ocx: %s: %s\n", who, e.what());
  return refused(failureTextOf(e));
}

QString approvedText() { return QStringLiteral("该单据已经审核！"); }

// The bill is still there and approved: its head row exists although the guarded
// statement found none.
bool stillThere(db::Connection& c, const QString& family, int32_t key) {
  return c.open(QStringLiteral("SELECT count(*) FROM %1 WHERE fInvID = ?").arg(c.dialect().name(headTable(family))),
                {key})[0]
             .toLong() > 0;
}

}  // namespace

QString saveFailureText() { return QStringLiteral("系统存盘错误，操作已经取消！"); }

// Gives the entered lines in their order first, then either one kit row or, with a second
// warehouse, one counterpart per line. Two lines with hasCk2 give four rows numbered 1, 2, 1, 2;
// the added ones are told apart by inv1 being 1. An added bill and a changed one differ only in
// the open quantity.
std::vector<DjRow> billRows(const DjHead& head, const std::vector<DjLine>& lines, const DjShape& shape, bool adding) {
  std::vector<DjRow> rows;
  const bool kit = isKitType(head.invType);
  const int16_t in = shape.crType1 > 0 ? shape.crType1 : -1;
  // Direction 1 has the opposite 2 and direction 2 the opposite 1; a crType1 of 0 or less gives -1
  // on both sides.
  const int16_t opposite = shape.crType1 > 0 ? (shape.crType1 == 2 ? 1 : 2) : -1;
  int16_t n = 0;
  for (const DjLine& l : lines) {
    DjRow r;
    r.rowID = ++n;
    // A disassembly puts its parts into warehouse 2; the kit row leaves warehouse 1.
    const bool apart = head.invType == 32;
    r.inOut = apart ? 1 : kit ? shape.crType1 : in;
    r.ckName = apart ? head.ckName2 : head.ckName;
    r.cpID = l.cpID;
    r.withKh = !kit;
    r.sl = l.sl;
    r.dj = l.dj;
    r.je = l.je;
    r.taxRate = l.taxRate;
    r.tax = l.tax;
    r.other1 = l.other1;
    r.other2 = l.other2;
    // Type 4 keeps the book quantity beside the counted one in the second quantity.
    if (head.invType == 4) {
      r.withSl2 = true;
      r.sl2 = l.book;
    }
    if (!kit && shape.jy == 1) {
      r.withSl2 = true;
      // A new order line is open in full. A changed one keeps the balance it brings: a line of 10
      // with 4 still open stays at 4 and is not opened again at 10.
      r.sl2 = adding ? l.sl : l.balance;
    }
    rows.push_back(r);
  }
  if (kit) {
    DjRow k;
    k.inv1 = 1;
    k.rowID = 1;
    // The kit moves against its parts: for type 32 it goes out (2) while the parts come in (1),
    // and for type 31 it takes the opposite of crType1.
    k.inOut = head.invType == 32 ? 2 : shape.crType1 == 2 ? 1 : 2;
    k.ckName = head.invType == 32 ? head.ckName : head.ckName2;
    k.cpID = shape.tjCpID;
    k.withKh = false;
    k.sl = shape.kitCount;
    // The kit's unit price is the bill total spread over the kits, 300 over 4 giving 75; a count
    // of 0 gives price 0 and avoids the division.
    k.dj = shape.kitCount != 0 ? head.total / shape.kitCount : 0;
    k.je = head.total;
    k.other1 = QStringLiteral("产品套件");
    rows.push_back(k);
  } else if (shape.hasCk2) {
    // The count is taken before the loop because the loop itself lengthens rows. Each row is
    // copied out by value, since push_back may move the storage, and lines[i] still belongs to
    // rows[i] because each line gave exactly one row.
    const size_t entered = rows.size();
    for (size_t i = 0; i < entered; ++i) {
      DjRow r = rows[i];
      r.inv1 = 1;
      r.ckName = head.ckName2;
      r.inOut = opposite;
      // Only a stock count's book quantity goes with the counterpart; the open quantity not.
      r.withSl2 = head.invType == 4;
      r.sl2 = head.invType == 4 ? lines[i].book : 0;
      rows.push_back(r);
    }
  }
  return rows;
}

// Returns the first refusal met, so the order of the tests decides which field gets the focus.
// Notices do not stop the checks: the bill can pass with notices waiting for the user's answer, or
// be refused further down after one was added.
DjRefusal checkBill(const DjHead& head, const DjCheck& check, QStringList& notices) {
  const QDate start = vud().periodStart;
  // Without a valid period start this test is skipped; a bill dated on the start day itself
  // passes.
  if (start.isValid() && head.date < start)
    return {QStringLiteral("单据日期：不能小于本期起始日期 ") + start.toString(QStringLiteral("yyyy-MM-dd")) +
                QStringLiteral("！"),
            DjFocus::Date};
  if (head.invNo.trimmed().isEmpty()) return {QStringLiteral("请输入单号！"), DjFocus::No};
  if (check.ck1Shown && head.ckName.isEmpty())
    return {QStringLiteral("请输入[") + check.ck1Caption + QStringLiteral("] ！"), DjFocus::Ck};
  // Action 5 does not ask for the second warehouse, though it still asks for the first.
  if (check.action != 5 && check.ck2Shown && head.ckName2.isEmpty())
    return {QStringLiteral("请输入[") + check.ck2Caption + QStringLiteral("] ！"), DjFocus::Ck2};
  // Kit bills are exempt: kit and parts are different products, so both may lie in one warehouse.
  if (check.ck1Shown && check.ck2Shown && head.ckName == head.ckName2 && !isKitType(head.invType))
    return {QStringLiteral("出入仓库名称不能相同！"), DjFocus::Ck};
  if (check.khShown && !check.khChosen) {
    if (head.invType == 20)
      notices << QStringLiteral("注意：您未有输入[") + check.khCaption +
                     QStringLiteral("]，系统将根据产品的[入库单]资料动态产生。继续？");
    else if (check.action == 5)
      notices << QStringLiteral("注意：") + check.khCaption + QStringLiteral("错误！");
    else
      return {QStringLiteral("请输入") + check.khCaption + QStringLiteral("！"), DjFocus::KhSeek};
  }
  // An empty order number is allowed and skips the look-up; a filled one must name an order that
  // exists and suits the bill's type.
  if ((check.action == 1 || check.action == 2 || check.action == 4) && !head.htNo.isEmpty()) {
    // A failed look-up refuses: it must not read as "no such order" or as "fits".
    QString orderType;
    try {
      db::Recordset rs =
          vudConn().open(QStringLiteral("SELECT fInvType FROM tVUD_CkHt01 WHERE fInvNo = ?"), {head.htNo});
      if (rs.EOF_())
        return {QStringLiteral("订单号 ") + head.htNo + QStringLiteral(" 不存在 ！"), DjFocus::HtNo};
      orderType = rs[0].isNull() ? QString() : rs[0].toString();
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Vud_Ocx: checkBill: %s\n", e.what());
      return {failureTextOf(e), DjFocus::None};
    }
    // A null or empty type reads as 0, which fits no bill, so such an order is refused.
    const int order = int(vb::Val(orderType));
    const int t = head.invType;
    // Type 23 orders serve bills 1 and -1; type 24 orders serve 2, 6, their returns and the kit
    // type 31. A type 2 bill citing a type 23 order is refused.
    const bool fits = ((t == 1 || t == -1) && order == 23) ||
                      ((t == 2 || t == -2 || t == 6 || t == -6 || t == 31) && order == 24);
    if (!fits)
      return {check.caption + QStringLiteral("，不能对应 ") +
                  (order == 23 ? QStringLiteral("采购") : QStringLiteral("销售")) + QStringLiteral("订单 ") +
                  head.htNo + QStringLiteral(" ！"),
              DjFocus::HtNo};
  }
  // The kit count is later the divisor of the kit row's price and its quantity.
  if (isKitType(head.invType) && check.kitCount == 0) return {QStringLiteral("请输入产品套数！"), DjFocus::TjCpSl};
  return {};
}

// An early answer for the user, taken without the family lock: another station may still take the
// number afterwards, so addBill counts again.
DjRefusal checkNewNumber(int16_t invType, const QString& invNo) {
  const QString family = getDjTable(invType, 0);
  const int n = db::getTableCount(vudConn(), headTable(family), QStringLiteral("fInvNo = ?"), {invNo});
  // A negative count means the table could not be read; it must refuse, as it would otherwise pass
  // for a free number.
  if (n < 0) return {saveFailureText(), DjFocus::None};
  if (n > 0) return {QStringLiteral("该[单号]已有存在!"), DjFocus::No};
  return {};
}

DjRefusal checkChangedNumber(int16_t invType, int32_t key, const QString& invNo, const QString& loadedNo) {
  // A bill that keeps its number needs no look-up.
  if (invNo == loadedNo) return {};
  const QString family = getDjTable(invType, 0);
  const int n = db::getTableCount(vudConn(), headTable(family), QStringLiteral("fInvNo = ? AND fInvID <> ?"), {invNo, key});
  if (n < 0) return {saveFailureText(), DjFocus::None};
  if (n > 0) return {invNo + QStringLiteral("：该[单号]已另有存在!"), DjFocus::No};
  return {};
}

namespace {

// A blank checker means that no audited entry stands against the bill, and the unapproval may go
// on.
DjRefusal auditedEntryRefusal(const QString& checker) {
  if (checker.trimmed().isEmpty()) return {};
  return {QStringLiteral("该单据所对应的“挂帐凭证”已经审核，不能进行单据反审核操作！\n\n"
                         "须先在《资金管理系统》的 [客户往来帐]/[内部资金帐] 中，反审核该单据的“挂帐凭证”。"),
          DjFocus::None};
}

}  // namespace

DjRefusal checkUnapprove(const QString& invNo, const QDate& date) {
  QString checker;
  try {
    // The day as a range, so that a stored time of day does not hide the entry.
    checker = db::getSqlValue(vudConn(),
                              QStringLiteral("SELECT fChecker FROM tAccountDetail WHERE fInvID = ? AND fDate >= ? "
                                             "AND fDate < ? ORDER BY COALESCE(fChecker, '') DESC"),
                              {invNo, iso(date), iso(date.addDays(1))});
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: checkUnapprove: %s\n", e.what());
    return {failureTextOf(e), DjFocus::None};
  }
  return auditedEntryRefusal(checker);
}

// The same test by type and key in place of number and date. A failed read refuses here as well,
// so an entry that cannot be looked up does not count as unaudited.
DjRefusal checkUnapprove(int16_t invType, int32_t invID) {
  QString checker;
  try {
    checker = postedEntryChecker(invType, invID);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: checkUnapprove: %s\n", e.what());
    return {failureTextOf(e), DjFocus::None};
  }
  return auditedEntryRefusal(checker);
}

// The proposal is the number the window suggested. Only a bill still carrying it may be given
// another number here; a number the user typed is refused when taken. The saved number can thus
// differ from the one in head, and the caller must take it from the result.
DjSaved addBill(const DjHead& head, const std::vector<DjLine>& lines, const DjShape& shape, const QString& proposal,
                const QString& pattern) {
  db::Connection& c = vudConn();
  const QString family = getDjTable(head.invType, 0);
  if (family.isEmpty()) return refused(saveFailureText());
  // A copy, because the number may be replaced, and the replacement has to last into the next
  // attempt.
  DjHead h = head;
  // The lock keeps other stations of this family out; the unique index on the number is
  // the backstop for a writer that takes no lock: its collision is tried again.
  for (int attempt = 1;; ++attempt) {
    try {
      db::Transaction tx = c.begin();
      lockFamily(c, family);
      if (numberHolders(c, family, h.invNo) > 0) {
        if (h.invNo != proposal || proposal.isEmpty()) return refused(QStringLiteral("该[单号]已有存在!"), DjFocus::No);
        QString p = pattern;
        const QString next = getAutoNo(h.date, p, h.invType);
        // The fresh number is tested too; if it is also taken, the user has to choose one.
        if (next.isEmpty() || numberHolders(c, family, next) > 0)
          return refused(QStringLiteral("该[单号]已有存在!"), DjFocus::No);
        h.invNo = next;
      }
      // The next key is the highest plus one, 42 after 41. Two stations reading at the same moment
      // would draw the same key, so this must stay after lockFamily and in the same transaction as
      // the insert.
      const int32_t key = getMaxID(headTable(family), QStringLiteral("fInvID")) + 1;
      insertHead(c, family, key, h);
      writeRows(c, family, key, h, billRows(h, lines, shape, true));
      tx.commit();
      DjSaved s;
      s.ok = true;
      s.key = key;
      s.invNo = h.invNo;
      return s;
    } catch (const AutoNoTooLong& e) {
      return refused(e.message(), DjFocus::No);
    } catch (const db::Error& e) {
      // At most three attempts. A lost connection is not retried, and the count below would need
      // that connection as well.
      if (attempt < 3 && e.kind() != db::ErrorKind::Lost) {
        const int held = db::getTableCount(c, headTable(family), QStringLiteral("fInvNo = ?"), {h.invNo});
        // Another writer took the proposed number: the next round finds it held and draws a new
        // one. A number already redrawn no longer equals the proposal, so a collision on it is
        // refused by the line below.
        if (held > 0 && h.invNo == proposal) continue;
        if (held > 0) return refused(QStringLiteral("该[单号]已有存在!"), DjFocus::No);
      }
      return failed("addBill", e);
    }
  }
}

// Saves over the bill with this key. The user saving becomes the one who entered it, and the lines
// are replaced as a whole, not compared one by one.
DjSaved changeBill(int32_t key, const QString& loadedNo, const DjHead& head, const std::vector<DjLine>& lines,
                   const DjShape& shape) {
  db::Connection& c = vudConn();
  const QString family = getDjTable(head.invType, 0);
  if (family.isEmpty()) return refused(saveFailureText());
  try {
    db::Transaction tx = c.begin();
    lockFamily(c, family);
    // Only a new number is tested, leaving out the bill's own row.
    if (head.invNo != loadedNo && numberHolders(c, family, head.invNo, key) > 0)
      return refused(head.invNo + QStringLiteral("：该[单号]已另有存在!"), DjFocus::No);
    // Guarded by the approver: an approval committed meanwhile leaves no row to change.
    const int changed = c.execute(
        QStringLiteral("UPDATE %1 SET fHtNo = ?, fInvNo = ?, fInvType = ?, fInvDate = ?, fInvHb = ?, fInvHbDl = ?, "
                       "fInvJE = ?, fInvMemo = ?, fInvDLR = ?, fInvJbr = ?, fInvSHR = ?, fKhID = ?, fKhAdd = ?, "
                       "fCkName = ?, fCkName2 = ?, fFlag = ? WHERE fInvID = ? AND COALESCE(fInvSHR, '') = ''")
            .arg(c.dialect().name(headTable(family))),
        {head.htNo, head.invNo, int(head.invType), iso(head.date), head.hb, head.hbRate, head.total, head.memo,
         vud().UserName, head.jbr, QString(), head.khID, head.khAdd, head.ckName, head.ckName2, int(head.flag), key});
    // No row changed means either that the bill is approved, which refuses, or that its head is
    // gone. In the second case the head is inserted again under the same key, so the user's
    // entries are not lost.
    if (changed == 0) {
      if (stillThere(c, family, key)) return refused(approvedText());
      insertHead(c, family, key, head);
    }
    // Old lines go before new ones are written, counterpart and kit rows included. Both steps
    // share the transaction, so a failure between them does not leave the bill without lines.
    c.execute(QStringLiteral("DELETE FROM %1 WHERE fInvID = ?").arg(c.dialect().name(lineTable(family))), {key});
    writeRows(c, family, key, head, billRows(head, lines, shape, false));
    tx.commit();
    DjSaved s;
    s.ok = true;
    s.key = key;
    s.invNo = head.invNo;
    return s;
  } catch (const db::Error& e) {
    return failed("changeBill", e);
  }
}

// Removes the head first, because the approval test is part of that statement; the lines follow
// only once it is clear that no approved head remains.
DjSaved deleteBill(int16_t invType, int32_t key) {
  db::Connection& c = vudConn();
  const QString family = getDjTable(invType, 0);
  if (family.isEmpty()) return refused(saveFailureText());
  try {
    db::Transaction tx = c.begin();
    lockFamily(c, family);
    const int gone = c.execute(QStringLiteral("DELETE FROM %1 WHERE fInvID = ? AND COALESCE(fInvSHR, '') = ''")
                                   .arg(c.dialect().name(headTable(family))),
                               {key});
    // When the head was already gone, the deletion still goes on, clears lines left under the key
    // and reports success.
    if (gone == 0 && stillThere(c, family, key)) return refused(approvedText());
    c.execute(QStringLiteral("DELETE FROM %1 WHERE fInvID = ?").arg(c.dialect().name(lineTable(family))), {key});
    tx.commit();
    DjSaved s;
    s.ok = true;
    s.key = key;
    return s;
  } catch (const db::Error& e) {
    return failed("deleteBill", e);
  }
}

}  // namespace zk_Vud_Ocx
