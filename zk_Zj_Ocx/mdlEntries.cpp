/*
 * Lists, totals, stores, audits and deletes the rows of tAccountDetail. For the list,
 * getEntryFilter turns the panel's input into a condition, queryEntries runs it, and
 * buildEntryList walks the rows once, reading them by column position. The write side rests on one
 * table, kEntryColumns, which sets the order of the insert and gives the texts that updateEntry
 * and auditEntry compare. Those two lock the row first, compare it with what the user was shown,
 * and reach the commit only when nothing clashes. A stale, vanished or duplicate entry is reported
 * by exception, a clash of edited columns by the returned list.
 */
#include "zk_Zj_Ocx/mdlEntries.h"

#include "db/Probes.h"
#include "shared/Helpers.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "shared/AutoNo.h"
#include "zk_Zj_Ocx/mdlVoucher.h"

namespace zk_Zj_Ocx {

// The conditions name alias b only, so they fit a query that calls tAccountDetail b. The state is
// a number and goes into the text; the other values are bound, in the order their marks appear.
Cond getEntryFilter(const db::Dialect& dialect, const EntryFilterInput& in) {
  Cond c{QStringLiteral("b.fType1=") + QString::number(in.state), {}};
  if (!in.moneyCode.isEmpty()) c.andAlso({QStringLiteral("b.fMoneyCode=?"), {in.moneyCode}});
  if (in.from) c.andAlso({QStringLiteral("b.fDate>=?"), {isoDate(*in.from)}});
  if (in.to) c.andAlso({QStringLiteral("b.fDate<=?"), {isoDate(*in.to)}});
  // A null checker counts as empty, that is, as not audited. With both boxes set, or neither, no
  // condition is added and both sorts of entry are listed.
  if (in.audited && !in.unaudited) c.andAlso({QStringLiteral("coalesce(b.fChecker,'')<>''"), {}});
  if (in.unaudited && !in.audited) c.andAlso({QStringLiteral("coalesce(b.fChecker,'')=''"), {}});
  const std::pair<const std::optional<QString>*, const char*> likes[] = {
      {&in.acntNo, "b.fAcntNo"}, {&in.invID, "b.fInvID"},     {&in.orderID, "b.fOrderID"}, {&in.brief, "b.fBrief"},
      {&in.user, "b.fUser"},     {&in.doneman, "b.fDoneman"}, {&in.checker, "b.fChecker"}};
  // The test is whether the optional holds a value, not whether the text is empty, so an optional
  // holding an empty text still adds its condition.
  for (const auto& [value, column] : likes)
    if (*value) c.andAlso({dialect.likeNoCase(QLatin1String(column)), {getLikePattern(**value)}});
  return c;
}

// The order of the selected columns is a contract with buildEntryList, which reads them by index:
// 2 is the name, 3 and 4 the amounts, 11 the checker, 13 fType2, 15 the holder's key and 16 the
// entry's key. A new column belongs at the end.
db::Recordset queryEntries(db::Connection& conn, int state, const Cond& filter, HolderScope scope,
                           const Cond& holderSearch, qint64 selectedHolder, bool byCode) {
  // Selected compares a.fID, which is null for an entry without a holder, so such entries drop out
  // of that scope. A scope other than Selected and Found leaves the filter as it is.
  Cond where = filter;
  if (scope == HolderScope::Selected) where.andAlso({QStringLiteral("a.fID=?"), {selectedHolder}});
  else if (scope == HolderScope::Found) where.andAlso(holderSearch);
  // Entries whose holder is gone are listed too, with empty holder columns.
  const db::Dialect& d = conn.dialect();
  // Sorting by b.fCompID after the name keeps two holders of one name in separate blocks.
  // buildEntryList restarts its balance whenever the key changes, so mixed rows would break the
  // running sums. The date, number and key then fix the order within a holder.
  const QString sql =
      QStringLiteral("Select b.fDate,b.fAcntNo,a.CompName,b.fMoneyA,b.fMoneyB,0 as hh,b.fBrief,b.fInvID,b.fOrderID,"
                     "b.fUser,b.fDoneman,b.fChecker,b.fMoneyRate,b.fType2,b.fInit,b.fCompID,b.fID,b.fID2"
                     " From tAccountDetail b Left Join ") +
      holderTable(state) + QStringLiteral(" a On b.fCompID=a.fID Where ") + where.sql + QStringLiteral(" Order By ") +
      (byCode ? d.orderBy(QStringLiteral("a.CompCode")) + u',' + d.pinyin(QStringLiteral("a.CompName"))
              : d.pinyin(QStringLiteral("a.CompName"))) +
      QStringLiteral(",b.fCompID") +
      QStringLiteral(",b.fDate,b.fAcntNo,b.fID");
  return conn.open(sql, where.params);
}

// A tiny negative such as -0.001 prints as -0.00, which is turned into 0.00.
QString amountText(double v) {
  const QString t = QString::number(vb::Round(v, 2), 'f', 2);
  return t == u"-0.00" ? QStringLiteral("0.00") : t;
}

// The six positions are fixed, so boxes with nothing to show stay as empty texts. Outside
// kCustomers the A amounts carry their own sign and are added whatever the direction: aIn 100,
// aOut 50, bIn 30 and bOut 20 give 150, 30, two blanks, 20 and 160.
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

// Expects the rows grouped by holder, as queryEntries sorts them. Each line carries the balance up
// to and including itself, while the totals run over the whole list.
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
    // Cells count from 1 and fields from 0, so cell 16 holds field 15. Cells 4 to 6 are worked out
    // below, and an amount of zero leaves its cell blank.
    for (int col = 1; col <= 18; ++col) {
      if (col >= 4 && col <= 6) continue;
      line.cells[size_t(col)] = cellText(rows[col - 1]);
    }
    // Covers a holder that is gone as well as one with an empty name: key 37 shows as "(37) -
    // Error".
    if (line.cells[3].isEmpty()) line.cells[3] = QStringLiteral("(") + rows[15].toString() + QStringLiteral(") - Error");
    const bool in = rows[13].toLong() == 1;
    const double a = numberOf(rows[3]), b = numberOf(rows[4]);
    // Tab 2 turns the direction round: kind 1 gives -1 there and other kinds give +1.
    const double sign = (in ? 1 : -1) * (reversed ? -1 : 1);
    // For kFunds the A amount keeps its stored sign and B is added with its direction. Otherwise
    // both take the sign and B is subtracted: A 100 and B 30 move the balance by 70 for kind 1,
    // and by -70 for the others, when the tab is not 2.
    const double shownA = state == kFunds ? a : sign * a;
    const double shownB = sign * b;
    if (shownA != 0) line.cells[4] = amountText(shownA);
    if (shownB != 0) line.cells[5] = amountText(shownB);
    balance += shownA + (state == kFunds ? shownB : -shownB);
    // Rounding at each step keeps binary fractions from piling up over a long list. The two
    // decimals of the cell are made separately and don't feed back into the sum.
    balance = vb::Round(balance, 4);
    line.cells[6] = amountText(balance);
    line.audited = !rows[11].toString().isEmpty();
    // The totals take the stored amounts without the sign, so the tab has no effect on them;
    // EntryTotals::boxes does the subtracting.
    if (in) {
      list.totals.aIn += a;
      list.totals.bIn += b;
    } else {
      list.totals.aOut += a;
      list.totals.bOut += b;
    }
    list.lines.push_back(std::move(line));
    // The line is already in the list, so its size is this line's row number counted from 1.
    // Without a selected holder and a shown entry the row stays as it was.
    if (list.selectRow == 1 && selectedHolder > 0 && shownEntry > 0 && rows[16].toLong() == shownEntry)
      list.selectRow = int(list.lines.size());
  }
  return list;
}

// Returns the longest run of whole characters from the start that fits, or the text unchanged if
// all of it fits. If each character counts two bytes, a limit of 45 keeps 22 of them, 44 bytes, as
// the next would make 46.
QString limitTextLength(const QString& text, int maxBytes) {
  int bytes = 0;
  for (int i = 0; i < text.size();) {
    // A surrogate pair is measured and kept as one step, since cutting between its halves would
    // leave an invalid character.
    const int step = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const int b = shared::getByteLen(text.mid(i, step));
    if (bytes + b > maxBytes) return text.left(i);
    bytes += b;
    i += step;
  }
  return text;
}

namespace {

// Every column an entry is stored with, in the order of the insert, as a value to bind and
// as the text a save compares.
struct EntryColumn {
  const char* name;
  vb::Variant (*value)(const EntryValues&);
  // This form decides whether a column has changed. Trimmed numbers and fixed decimals keep outer
  // spaces or a third decimal of an amount from counting as an edit.
  QString (*text)(const EntryValues&);
};

QString moneyText(double v) { return vb::Format(v, QStringLiteral("0.00")); }
QString number(qint64 v) { return QString::number(v); }

// The entries must match the question marks in insertRow, seventeen of each. A column added here
// also needs a mark there, a line in lockedEntry to read it back and, if users may edit it, a
// place in entryEditColumns.
const EntryColumn kEntryColumns[] = {
    {"fDate", [](const EntryValues& v) { return vb::Variant(isoDate(v.date)); },
     [](const EntryValues& v) { return isoDate(v.date); }},
    {"fCompID", [](const EntryValues& v) { return vb::Variant(v.holder); }, [](const EntryValues& v) { return number(v.holder); }},
    {"fType1", [](const EntryValues& v) { return vb::Variant(v.state); }, [](const EntryValues& v) { return number(v.state); }},
    {"fType2", [](const EntryValues& v) { return vb::Variant(v.kind); }, [](const EntryValues& v) { return number(v.kind); }},
    {"fAcntNo", [](const EntryValues& v) { return vb::Variant(v.acntNo); },
     [](const EntryValues& v) { return v.acntNo.trimmed(); }},
    {"fInit", [](const EntryValues& v) { return vb::Variant(v.init); }, [](const EntryValues& v) { return number(v.init); }},
    {"fMoneyA", [](const EntryValues& v) { return vb::Variant(v.moneyA); }, [](const EntryValues& v) { return moneyText(v.moneyA); }},
    {"fMoneyB", [](const EntryValues& v) { return vb::Variant(v.moneyB); }, [](const EntryValues& v) { return moneyText(v.moneyB); }},
    {"fBrief", [](const EntryValues& v) { return vb::Variant(v.brief); }, [](const EntryValues& v) { return v.brief; }},
    {"fInvID", [](const EntryValues& v) { return vb::Variant(v.invID); }, [](const EntryValues& v) { return v.invID.trimmed(); }},
    {"fOrderID", [](const EntryValues& v) { return vb::Variant(v.orderID); },
     [](const EntryValues& v) { return v.orderID.trimmed(); }},
    {"fUser", [](const EntryValues& v) { return vb::Variant(v.user); }, [](const EntryValues& v) { return v.user; }},
    {"fDoneman", [](const EntryValues& v) { return vb::Variant(v.doneman); },
     [](const EntryValues& v) { return v.doneman.trimmed(); }},
    {"fChecker", [](const EntryValues& v) { return vb::Variant(v.checker); }, [](const EntryValues& v) { return v.checker; }},
    {"fID2", [](const EntryValues& v) { return vb::Variant(v.fundKey); }, [](const EntryValues& v) { return number(v.fundKey); }},
    {"fMoneyCode", [](const EntryValues& v) { return vb::Variant(v.moneyCode); }, [](const EntryValues& v) { return v.moneyCode; }},
    {"fMoneyRate", [](const EntryValues& v) { return vb::Variant(v.rate); },
     [](const EntryValues& v) { return vb::Format(v.rate, QStringLiteral("0.0000")); }},
};

// An unknown name throws, so a misspelled column stops the save instead of being left out.
const EntryColumn& entryColumn(const QString& name) {
  for (const EntryColumn& c : kEntryColumns)
    if (name == QLatin1String(c.name)) return c;
  throw db::Error(QStringLiteral("entryColumn: no column ") + name);
}

QString columnList() {
  QStringList names;
  for (const EntryColumn& c : kEntryColumns) names << QLatin1String(c.name);
  return names.join(u',');
}

// Neither commits nor checks the voucher number; the caller holds the transaction and settles the
// number first. Values and column names line up because both are gathered by walking the same
// table.
qint64 insertRow(db::Connection& conn, const EntryValues& v) {
  db::Params params;
  for (const EntryColumn& c : kEntryColumns) params.push_back(c.value(v));
  // The key this insert made: another station may store a row of the same voucher meanwhile.
  db::Recordset rs = conn.open(QStringLiteral("Insert Into tAccountDetail (") + columnList() +
                                   QStringLiteral(") Values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) RETURNING fID"),
                               params);
  if (rs.EOF_()) throw db::Error(QStringLiteral("insertRow: no key returned"));
  return rs[0].toLong();
}

QString textOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

// The entry as stored, read as the panel shows it, the row held until the transaction ends
// (on SQLite the write lock is taken first, so that the read is never a stale one to write
// over). Throws EntryGone when no row has the key.
EntryValues lockedEntry(db::Connection& conn, qint64 key) {
  const bool pg = conn.engine() == db::Engine::PostgreSQL;
  if (!pg) conn.execute(QStringLiteral("Update tAccountDetail Set fID=fID Where 1=0"));
  db::Recordset rs = conn.open(QStringLiteral("Select ") + columnList() + QStringLiteral(" From tAccountDetail Where fID=?") +
                                   (pg ? QStringLiteral(" For Update") : QString()),
                               {key});
  if (rs.EOF_()) throw EntryGone();
  // Reads a null as 0, so the numeric fields below need no test of their own.
  auto num = [&](const char* c) { return rs[QLatin1String(c)].isNull() ? 0.0 : rs[QLatin1String(c)].toDouble(); };
  EntryValues v;
  const vb::Variant& date = rs[QStringLiteral("fDate")];
  // The date may arrive as text, perhaps with a time after it, so only the first ten characters
  // are parsed. Text that doesn't fit the pattern gives an invalid date.
  v.date = date.type() == vb::VarType::Date ? date.toDate()
                                            : QDate::fromString(textOf(date).left(10), QStringLiteral("yyyy-MM-dd"));
  v.holder = qint64(num("fCompID"));
  v.state = int(num("fType1"));
  const int kind = int(num("fType2"));
  v.kind = kind == 2 ? 2 : 1;  // as the panel shows any other kind
  v.acntNo = textOf(rs[QStringLiteral("fAcntNo")]);
  v.init = num("fInit") == 1 ? 1 : 0;
  v.moneyA = num("fMoneyA");
  v.moneyB = num("fMoneyB");
  v.brief = textOf(rs[QStringLiteral("fBrief")]);
  v.invID = textOf(rs[QStringLiteral("fInvID")]);
  v.orderID = textOf(rs[QStringLiteral("fOrderID")]);
  v.user = textOf(rs[QStringLiteral("fUser")]);
  v.doneman = textOf(rs[QStringLiteral("fDoneman")]);
  v.checker = textOf(rs[QStringLiteral("fChecker")]);
  v.fundKey = qint64(num("fID2"));
  v.moneyCode = textOf(rs[QStringLiteral("fMoneyCode")]);
  v.rate = num("fMoneyRate");
  return v;
}

// Stores a number only while no other entry bears it. The numbering service's counter is held
// until the transaction ends (asking it for a number under this one takes it), so that no
// other station proposes or stores the number between this check and the write.
void claimVoucher(db::Connection& conn, const QDate& date, const QString& no, qint64 except) {
  // An empty number is not claimed, so many entries may go without one.
  if (no.isEmpty()) return;
  shared::getAutoNo(conn, date, no + u'X', 51);
  // The entry's own key is left out, or keeping its number would count as a duplicate. A new entry
  // has no key yet and passes 0.
  db::Recordset rs =
      conn.open(QStringLiteral("Select count(*) From tAccountDetail Where fAcntNo=? And fID<>?"), {no, except});
  if (!rs.EOF_() && rs[0].toLong() > 0) throw VoucherTaken(no);
}

}  // namespace

// Shown, typed and stored values can be compared as plain texts because they share these forms.
EntryTexts entryTexts(const EntryValues& v) {
  EntryTexts t;
  for (const EntryColumn& c : kEntryColumns) t[QLatin1String(c.name)] = c.text(v);
  return t;
}

const QStringList& entryEditColumns() {
  // Never the ledger, the user who entered it or its auditor.
  static const QStringList columns{"fDate",    "fCompID", "fType2",   "fAcntNo", "fInit", "fMoneyA",    "fMoneyB",
                                   "fBrief",   "fInvID",  "fOrderID", "fDoneman", "fID2", "fMoneyCode", "fMoneyRate"};
  return columns;
}

// A number drawn from the pattern is written back into values, so the caller sees what was stored.
// With no pattern, or when none comes back, the number already in values is checked for duplicates
// and used.
qint64 insertEntry(db::Connection& conn, EntryValues& values, const QString& autoPattern) {
  db::Transaction tx = conn.begin();
  QString no;
  if (!autoPattern.isEmpty()) {
    // Taken inside the transaction: the numbering service holds the counter until commit.
    QString pattern = autoPattern;
    no = getVoucherNo(conn, values.date, pattern, 51);
  }
  if (!no.isEmpty()) values.acntNo = no;
  else claimVoucher(conn, values.date, values.acntNo.trimmed(), 0);
  const qint64 key = insertRow(conn, values);
  tx.commit();
  return key;
}

// Merges column by column from three texts: shown, typed and stored. Shown A, typed B: if A is
// still stored, B is written; if C is stored, the column is returned as a clash; if B is stored,
// there is nothing to do. An empty result means the save went through, otherwise nothing was
// written.
std::vector<EntryChange> updateEntry(db::Connection& conn, qint64 key, const EntryTexts& shown,
                                     const EntryValues& mine) {
  const EntryTexts typed = entryTexts(mine);
  // A column missing from shown falls back to the typed text, so it counts as unchanged and is not
  // written.
  const auto shownText = [&](const QString& c) {
    const auto it = shown.find(c);
    return it == shown.end() ? typed.at(c) : it->second;
  };
  db::Transaction tx = conn.begin();
  const EntryValues stored = lockedEntry(conn, key);
  // The check comes after the lock, so an audit can't slip in between it and the write.
  if (!stored.checker.isEmpty()) throw StaleEntry();
  const EntryTexts now = entryTexts(stored);
  std::vector<EntryChange> both;
  QStringList write;
  for (const QString& c : entryEditColumns()) {
    if (typed.at(c) == shownText(c)) continue;  // not changed here: what is stored stays
    if (now.at(c) == shownText(c)) write << c;
    else if (now.at(c) != typed.at(c)) both.push_back({c, now.at(c)});
  }
  // One clash holds back the whole save, including columns that could have been written, so that
  // no half of an edit is stored.
  if (!both.empty()) return both;
  // Claimed only when the number itself is to be written; an edit to other columns doesn't touch
  // the counter.
  if (write.contains(QStringLiteral("fAcntNo"))) claimVoucher(conn, mine.date, mine.acntNo.trimmed(), key);
  if (!write.isEmpty()) {
    QStringList sets;
    db::Params params;
    for (const QString& c : write) {
      sets << c + QStringLiteral("=?");
      params.push_back(entryColumn(c).value(mine));
    }
    // The key goes last because its mark stands in the Where, after those of the Set list.
    params.emplace_back(key);
    conn.execute(QStringLiteral("Update tAccountDetail Set ") + sets.join(u',') + QStringLiteral(" Where fID=?"), params);
  }
  tx.commit();
  return {};
}

bool entryExists(db::Connection& conn, qint64 key, int state) {
  return db::getTableCount(conn, QStringLiteral("tAccountDetail"), QStringLiteral("fID=? And fType1=?"),
                           {key, state}) != 0;
}

// The bill may stand in either of two tables, and the second is asked only when the first has no
// approved row. A null fInvSHR counts as not approved.
bool billApproved(db::Connection& conn, const QString& invNo) {
  const QString where = QStringLiteral("fInvNo=? And coalesce(fInvSHR,'')<>''");
  return db::getTableCount(conn, QStringLiteral("tVUD_CkDj01"), where, {invNo}) > 0 ||
         db::getTableCount(conn, QStringLiteral("tVUD_CkDj_Bak01"), where, {invNo}) > 0;
}

// An approved bill blocks the deletion, except for a kCustomers entry whose A amount is zero.
// Entries without a bill number pass without a query.
bool deleteEntryAllowed(db::Connection& conn, int state, const QString& invID, double moneyA) {
  if (invID.isEmpty()) return true;
  if (state == kCustomers && moneyA == 0) return true;
  return !billApproved(conn, invID);
}

// The checker is tested inside the Delete itself, leaving no gap between check and removal. No row
// deleted means the entry is gone or its checker differs from the one shown; both throw the same
// error.
void deleteEntry(db::Connection& conn, qint64 key, const QString& shownChecker) {
  if (conn.execute(QStringLiteral("Delete From tAccountDetail Where fID=? And coalesce(fChecker,'')=?"),
                   {key, shownChecker}) == 0)
    throw StaleEntry();
}

// If changed is filled, nothing was stored. noAmount still means a finished audit, only without a
// linked entry because the B amount is zero.
AuditResult auditEntry(db::Connection& conn, qint64 key, int state, const EntryTexts& shown, qint64 fundKey,
                       const QString& holderName, const QString& auditor) {
  AuditResult result;
  db::Transaction tx = conn.begin();
  const EntryValues stored = lockedEntry(conn, key);
  if (!stored.checker.isEmpty()) throw StaleEntry();
  const EntryTexts now = entryTexts(stored);
  // What the auditor saw is what he audits. The link is his choice at the audit.
  for (const QString& c : entryEditColumns()) {
    const auto it = shown.find(c);
    if (c != QLatin1String("fID2") && it != shown.end() && it->second != now.at(c))
      result.changed.push_back({c, now.at(c)});
  }
  if (!result.changed.empty()) return result;
  conn.execute(QStringLiteral("Update tAccountDetail Set fChecker=? Where fID=?"), {auditor, key});
  if (state == kCustomers && fundKey > 0) {
    if (stored.moneyB == 0) {
      result.noAmount = true;
    } else {
      db::Recordset name = conn.open(QStringLiteral("Select compname From cards Where fID=?"), {stored.holder});
      // The copy keeps the date, kind, voucher number, B amount and rate of the audited entry. It
      // goes straight to insertRow, as claimVoucher would refuse a number the audited entry
      // already bears.
      EntryValues fund = stored;
      fund.holder = fundKey;
      fund.state = kFunds;
      fund.init = 0;
      fund.moneyA = 0;
      // The limit of 45 covers the name alone, with the prefix on top. The name passed in serves
      // only when cards has no row for the holder.
      fund.brief = QStringLiteral("挂入-") + limitTextLength(name.EOF_() ? holderName : textOf(name[0]), 45);
      fund.checker.clear();
      // This back reference is how linkedEntryAudited and unauditEntry find the copy again.
      fund.fundKey = key;
      insertRow(conn, fund);
      result.linked = true;
    }
  }
  tx.commit();
  return result;
}

// The test on fType1 keeps out entries of another ledger whose fID2 happens to hold the same
// number.
bool linkedEntryAudited(db::Connection& conn, qint64 key) {
  return db::getTableCount(conn, QStringLiteral("tAccountDetail"),
                           QStringLiteral("fType1=1 And fID2=? And coalesce(fChecker,'')<>''"), {key}) > 0;
}

// Clearing the checker and removing the linked rows share one transaction, so neither is stored
// without the other. If the shown checker no longer matches, the throw comes before the delete and
// the linked rows stay.
void unauditEntry(db::Connection& conn, qint64 key, bool removeLinked, const QString& shownChecker) {
  db::Transaction tx = conn.begin();
  if (conn.execute(QStringLiteral("Update tAccountDetail Set fChecker='' Where fID=? And coalesce(fChecker,'')=?"),
                   {key, shownChecker}) == 0)
    throw StaleEntry();
  if (removeLinked) conn.execute(QStringLiteral("Delete From tAccountDetail Where fType1=1 And fID2=?"), {key});
  tx.commit();
}

}  // namespace zk_Zj_Ocx
