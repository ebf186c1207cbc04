#include "zk_Zj_Ocx/mdlEntries.h"

#include "db/Probes.h"
#include "shared/Helpers.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Zj_Ocx/mdlVoucher.h"

namespace zk_Zj_Ocx {

Cond getEntryFilter(const db::Dialect& dialect, const EntryFilterInput& in) {
  Cond c{QStringLiteral("b.fType1=") + QString::number(in.state), {}};
  if (!in.moneyCode.isEmpty()) c.andAlso({QStringLiteral("b.fMoneyCode=?"), {in.moneyCode}});
  if (in.from) c.andAlso({QStringLiteral("b.fDate>=?"), {isoDate(*in.from)}});
  if (in.to) c.andAlso({QStringLiteral("b.fDate<=?"), {isoDate(*in.to)}});
  if (in.audited && !in.unaudited) c.andAlso({QStringLiteral("coalesce(b.fChecker,'')<>''"), {}});
  if (in.unaudited && !in.audited) c.andAlso({QStringLiteral("coalesce(b.fChecker,'')=''"), {}});
  const std::pair<const std::optional<QString>*, const char*> likes[] = {
      {&in.acntNo, "b.fAcntNo"}, {&in.invID, "b.fInvID"},     {&in.orderID, "b.fOrderID"}, {&in.brief, "b.fBrief"},
      {&in.user, "b.fUser"},     {&in.doneman, "b.fDoneman"}, {&in.checker, "b.fChecker"}};
  for (const auto& [value, column] : likes)
    if (*value) c.andAlso({dialect.likeNoCase(QLatin1String(column)), {getLikePattern(**value)}});
  return c;
}

db::Recordset queryEntries(db::Connection& conn, int state, const Cond& filter, HolderScope scope,
                           const Cond& holderSearch, qint64 selectedHolder, bool byCode) {
  Cond where = filter;
  if (scope == HolderScope::Selected) where.andAlso({QStringLiteral("a.fID=?"), {selectedHolder}});
  else if (scope == HolderScope::Found) where.andAlso(holderSearch);
  // Entries whose holder is gone are listed too, with empty holder columns.
  const db::Dialect& d = conn.dialect();
  const QString sql =
      QStringLiteral("Select b.fDate,b.fAcntNo,a.CompName,b.fMoneyA,b.fMoneyB,0 as hh,b.fBrief,b.fInvID,b.fOrderID,"
                     "b.fUser,b.fDoneman,b.fChecker,b.fMoneyRate,b.fType2,b.fInit,b.fCompID,b.fID,b.fID2"
                     " From tAccountDetail b Left Join ") +
      holderTable(state) + QStringLiteral(" a On b.fCompID=a.fID Where ") + where.sql + QStringLiteral(" Order By ") +
      (byCode ? d.orderBy(QStringLiteral("a.CompCode")) + u',' + d.orderBy(QStringLiteral("a.CompName"))
              : d.orderBy(QStringLiteral("a.CompName"))) +
      QStringLiteral(",b.fCompID") +
      QStringLiteral(",b.fDate,b.fAcntNo,b.fID");
  return conn.open(sql, where.params);
}

QString amountText(double v) {
  const QString t = QString::number(vb::Round(v, 2), 'f', 2);
  return t == u"-0.00" ? QStringLiteral("0.00") : t;
}

std::array<QString, 6> EntryTotals::boxes(int state) const {
  auto f = [](double v) { return vb::Format(v, QStringLiteral("0.00")); };
  if (state == kCustomers) return {f(aIn), f(bIn), f(aIn - bIn), f(aOut), f(bOut), f(aOut - bOut)};
  return {f(aIn + aOut), f(bIn), QString(), QString(), f(bOut), f(aIn + aOut + bIn - bOut)};
}

namespace {

QString cellText(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return {};
  if (v.type() == vb::VarType::Date) return isoDate(v.toDate());
  return v.toString();
}

double numberOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return 0;
  return v.toDouble();
}

}  // namespace

EntryList buildEntryList(db::Recordset& rows, int state, int tab, qint64 selectedHolder, qint64 shownEntry) {
  EntryList list;
  list.lines.reserve(size_t(rows.RecordCount()));
  double balance = 0;
  QString previous;
  bool first = true;
  const bool reversed = tab == 2;
  for (rows.MoveFirst(); !rows.EOF_(); rows.MoveNext()) {
    EntryLine line;
    const QString holder = rows[2].isNull() ? QString() : rows[2].toString();
    // The balance follows the holder's key, so two holders of one name keep their own.
    const QString holderKey = rows[15].toString();
    if (first || holderKey != previous) {
      balance = 0;
      previous = holderKey;
      first = false;
    }
    for (int col = 1; col <= 18; ++col) {
      if (col >= 4 && col <= 6) continue;
      line.cells[size_t(col)] = cellText(rows[col - 1]);
    }
    if (line.cells[3].isEmpty()) line.cells[3] = QStringLiteral("(") + rows[15].toString() + QStringLiteral(") - Error");
    const bool in = rows[13].toLong() == 1;
    const double a = numberOf(rows[3]), b = numberOf(rows[4]);
    const double sign = (in ? 1 : -1) * (reversed ? -1 : 1);
    const double shownA = state == kFunds ? a : sign * a;
    const double shownB = sign * b;
    if (shownA != 0) line.cells[4] = amountText(shownA);
    if (shownB != 0) line.cells[5] = amountText(shownB);
    balance += shownA + (state == kFunds ? shownB : -shownB);
    balance = vb::Round(balance, 4);
    line.cells[6] = amountText(balance);
    line.audited = !rows[11].toString().isEmpty();
    if (in) {
      list.totals.aIn += a;
      list.totals.bIn += b;
    } else {
      list.totals.aOut += a;
      list.totals.bOut += b;
    }
    list.lines.push_back(std::move(line));
    if (list.selectRow == 1 && selectedHolder > 0 && shownEntry > 0 && rows[16].toLong() == shownEntry)
      list.selectRow = int(list.lines.size());
  }
  return list;
}

QString limitTextLength(const QString& text, int maxBytes) {
  int bytes = 0;
  for (int i = 0; i < text.size();) {
    const int step = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const int b = shared::getByteLen(text.mid(i, step));
    if (bytes + b > maxBytes) return text.left(i);
    bytes += b;
    i += step;
  }
  return text;
}

namespace {

const QString kColumns = QStringLiteral(
    "fDate,fCompID,fType1,fType2,fAcntNo,fInit,fMoneyA,fMoneyB,fBrief,fInvID,fOrderID,fUser,fDoneman,fChecker,fID2,"
    "fMoneyCode,fMoneyRate");

db::Params paramsOf(const EntryValues& v) {
  return {isoDate(v.date), v.holder,   v.state,   v.kind,   v.acntNo,  v.init,    v.moneyA, v.moneyB, v.brief,
          v.invID,         v.orderID,  v.user,    v.doneman, v.checker, v.fundKey, v.moneyCode, v.rate};
}

qint64 insertRow(db::Connection& conn, const EntryValues& v) {
  // The key this insert made: another station may store a row of the same voucher meanwhile.
  db::Recordset rs = conn.open(QStringLiteral("Insert Into tAccountDetail (") + kColumns +
                                   QStringLiteral(") Values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) RETURNING fID"),
                               paramsOf(v));
  if (rs.EOF_()) throw db::Error(QStringLiteral("insertRow: no key returned"));
  return rs[0].toLong();
}

}  // namespace

qint64 insertEntry(db::Connection& conn, EntryValues& values, const QString& autoPattern) {
  db::Transaction tx = conn.begin();
  if (!autoPattern.isEmpty()) {
    // Taken inside the transaction: the numbering service holds the counter until commit.
    QString pattern = autoPattern;
    const QString no = getVoucherNo(conn, values.date, pattern, 51);
    if (!no.isEmpty()) values.acntNo = no;
  }
  const qint64 key = insertRow(conn, values);
  tx.commit();
  return key;
}

void updateEntry(db::Connection& conn, qint64 key, const EntryValues& v) {
  QStringList sets;
  for (const QString& c : kColumns.split(u',')) sets << c + QStringLiteral("=?");
  db::Params p = paramsOf(v);
  p.emplace_back(key);
  p.emplace_back(v.checker);
  if (conn.execute(QStringLiteral("Update tAccountDetail Set ") + sets.join(u',') +
                       QStringLiteral(" Where fID=? And coalesce(fChecker,'')=?"),
                   p) == 0)
    throw StaleEntry();
}

bool entryExists(db::Connection& conn, qint64 key, int state) {
  return db::getTableCount(conn, QStringLiteral("tAccountDetail"), QStringLiteral("fID=? And fType1=?"),
                           {key, state}) != 0;
}

bool billApproved(db::Connection& conn, const QString& invNo) {
  const QString where = QStringLiteral("fInvNo=? And coalesce(fInvSHR,'')<>''");
  return db::getTableCount(conn, QStringLiteral("tVUD_CkDj01"), where, {invNo}) > 0 ||
         db::getTableCount(conn, QStringLiteral("tVUD_CkDj_Bak01"), where, {invNo}) > 0;
}

bool deleteEntryAllowed(db::Connection& conn, int state, const QString& invID, double moneyA) {
  if (invID.isEmpty()) return true;
  if (state == kCustomers && moneyA == 0) return true;
  return !billApproved(conn, invID);
}

void deleteEntry(db::Connection& conn, qint64 key, const QString& shownChecker) {
  if (conn.execute(QStringLiteral("Delete From tAccountDetail Where fID=? And coalesce(fChecker,'')=?"),
                   {key, shownChecker}) == 0)
    throw StaleEntry();
}

bool auditEntry(db::Connection& conn, qint64 key, const EntryValues& shown, const QString& holderName,
                const QString& auditor) {
  db::Transaction tx = conn.begin();
  if (conn.execute(QStringLiteral("Update tAccountDetail Set fChecker=? Where fID=? And coalesce(fChecker,'')=''"),
                   {auditor, key}) == 0)
    throw StaleEntry();
  bool linked = false;
  if (shown.state == kCustomers && shown.fundKey > 0 && shown.moneyB != 0) {
    EntryValues fund = shown;
    fund.holder = shown.fundKey;
    fund.state = kFunds;
    fund.init = 0;
    fund.moneyA = 0;
    fund.brief = QStringLiteral("挂入-") + limitTextLength(holderName, 45);
    fund.checker.clear();
    fund.fundKey = key;
    insertRow(conn, fund);
    linked = true;
  }
  tx.commit();
  return linked;
}

bool linkedEntryAudited(db::Connection& conn, qint64 key) {
  return db::getTableCount(conn, QStringLiteral("tAccountDetail"),
                           QStringLiteral("fType1=1 And fID2=? And coalesce(fChecker,'')<>''"), {key}) > 0;
}

void unauditEntry(db::Connection& conn, qint64 key, bool removeLinked, const QString& shownChecker) {
  db::Transaction tx = conn.begin();
  if (conn.execute(QStringLiteral("Update tAccountDetail Set fChecker='' Where fID=? And coalesce(fChecker,'')=?"),
                   {key, shownChecker}) == 0)
    throw StaleEntry();
  if (removeLinked) conn.execute(QStringLiteral("Delete From tAccountDetail Where fType1=1 And fID2=?"), {key});
  tx.commit();
}

}  // namespace zk_Zj_Ocx
