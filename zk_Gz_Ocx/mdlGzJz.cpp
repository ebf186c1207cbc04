/*
 * Keeps the rules that post salary items to debit and credit subjects, computes voucher lines from
 * them, and saves and finds vouchers. savePostingRules stamps the rules with a year and month, and
 * buildVoucher reads only those stamped with the month it is given, so the rules must be saved for
 * a month before its voucher can be built. In memory a voucher line is a pair of rows, debit at
 * the even index and credit after it; in tGz_Bill it is one record. saveVoucher folds the pairs
 * and findVoucher unfolds them.
 */
#include "zk_Gz_Ocx/mdlGzJz.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

#include <QSet>

namespace zk_Gz_Ocx {

namespace {

const QString kAllDepts = QStringLiteral("(所有部门)");
const QString kAllCategories = QStringLiteral("(所有类别)");

QString textOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

// Null, empty and unparsable values give nullopt rather than zero, so a caller can tell "no
// amount" from 0. Types other than Currency and Long go through their text.
std::optional<vb::Currency> currencyOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return std::nullopt;
  if (v.type() == vb::VarType::Currency || v.type() == vb::VarType::Long) return v.toCurrency();
  vb::Currency c;
  if (!vb::Currency::parse(v.toString(), c)) return std::nullopt;
  return c;
}

// sum × rate / 100 to the cent, halves away from zero, without rounding on the way.
vb::Currency lineAmount(const vb::Currency& sum, const vb::Currency& rate) {
  // The product needs 128 bits, as two scaled 64-bit values can overflow 64. Example: 0.10 at 5 %
  // is 1000 × 50000 = 50000000, exactly half of unit, so cents goes from 0 to 1 and the result is
  // 0.01; -0.10 gives -0.01.
  const __int128 p = __int128(sum.tenThousandths) * rate.tenThousandths;  // 1e-8 units, × 100 for the percent
  const __int128 unit = __int128(100) * 1000000;                           // one cent in those units
  __int128 cents = (p < 0 ? -p : p) / unit;
  if ((p < 0 ? -p : p) % unit * 2 >= unit) ++cents;
  return vb::Currency::fromRaw(int64_t(p < 0 ? -cents : cents) * 100);
}

}  // namespace

QString subjectCell(const QString& code, const QString& name) {
  return name.isEmpty() ? code : code + QLatin1Char('(') + name + QLatin1Char(')');
}

QString rateCell(const QString& typed) { return typed.isEmpty() ? QStringLiteral("100%") : typed; }

// Fills the first gap, not the end of the list. With three loaded rules the list grows to 15 rows
// and the new rule lands in the fourth.
bool enterRule(std::vector<PostingRule>& rows, const PostingRule& rule) {
  if (rows.size() < size_t(kRuleRows)) rows.resize(kRuleRows);
  for (PostingRule& r : rows)
    if (r.dept.isEmpty()) {
      r = rule;
      return true;
    }
  return false;
}

std::vector<PostingRule> loadPostingRules(db::Connection& conn, const QString& payCode) {
  std::vector<PostingRule> rules;
  db::Recordset rs = conn.open(
      QStringLiteral("SELECT fBmName, fygxz, fgzlm, floan, fout, frate FROM tGz_Bill_Set WHERE fGzCode = ? "
                     "ORDER BY fAutoID"),
      {payTableNumber(payCode).toLongLong()});
  // A null rate is shown as empty text, not as the "100%" that rateCell puts in for an empty
  // entry.
  for (; !rs.EOF_(); rs.MoveNext())
    rules.push_back({textOf(rs[0]), textOf(rs[1]), textOf(rs[2]), textOf(rs[3]), textOf(rs[4]),
                     rs[5].isNull() ? QString() : vb::Currency::fromDouble(rs[5].toDouble()).toString()});
  return rules;
}

void savePostingRules(db::Connection& conn, const QString& payCode, const std::vector<PostingRule>& rows,
                      const QDate& thisDate) {
  const qlonglong n = payTableNumber(payCode).toLongLong();
  db::Transaction tx = conn.begin();
  // Rules of every month go, not just those of thisDate, so a table holds rules of one month after
  // each save.
  conn.execute(QStringLiteral("DELETE FROM tGz_Bill_Set WHERE fGzCode = ?"), {n});
  for (const PostingRule& r : rows) {
    // The first row without a department ends the list; anything below it is not stored.
    if (r.dept.isEmpty()) break;
    conn.execute(QStringLiteral("INSERT INTO tGz_Bill_Set (fGzCode, fYear, fmonth, fBmName, fygxz, fgzlm, floan, fout, "
                                "frate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {n, thisDate.year(), thisDate.month(), r.dept, r.category, r.item, r.debit, r.credit, vb::Val(r.rate)});
  }
  tx.commit();
}

// The padding gives fDate the fixed width that findVoucher relies on when it cuts the date by
// position.
QString voucherDate(const QString& year, const QString& month, const QString& day) {
  return year + month.rightJustified(2, QLatin1Char('0')) + day.rightJustified(2, QLatin1Char('0'));
}

VoucherBuild buildVoucher(db::Connection& conn, const QString& payCode, const QDate& thisDate) {
  VoucherBuild out;
  const QString number = payTableNumber(payCode);
  const qlonglong n = number.toLongLong();
  db::Recordset rules = conn.open(QStringLiteral("SELECT fBmName, fygxz, fgzlm, floan, fout, frate FROM tGz_Bill_Set "
                                                 "WHERE fGzCode = ? AND fYear = ? AND fmonth = ? ORDER BY fAutoID"),
                                  {n, thisDate.year(), thisDate.month()});
  // No rules for this month: the second query, without the month, tells whether the table has
  // rules of another month. Only then is a message set; a table with no rules at all gives no rows
  // and no message.
  if (rules.EOF_()) {
    db::Recordset other = conn.open(QStringLiteral("SELECT COUNT(*) FROM tGz_Bill_Set WHERE fGzCode = ?"), {n});
    if (!other.EOF_() && other[0].toLong() > 0)
      out.message = QStringLiteral("结转规则不是本月设定的，请先保存结转规则。");
    return out;
  }
  // A table name cannot be bound as a parameter, so it is checked before it is spliced into the
  // SQL.
  const QString table = db::checkName(gzbTableName(number));
  const QString month = thisDate.toString(QStringLiteral("yyyyMM"));
  for (; !rules.EOF_(); rules.MoveNext()) {
    const QString debit = textOf(rules[3]), credit = textOf(rules[4]);
    // Skipped before the item is looked up, so a rule without subjects cannot stop the build over
    // a missing item.
    if (debit.trimmed().isEmpty() && credit.trimmed().isEmpty()) continue;
    const QString item = textOf(rules[2]);
    db::Recordset it = conn.open(QStringLiteral("SELECT fNum FROM tgzjg WHERE fGzCode = ? AND fName = ?"), {n, item});
    // Rows built for earlier rules stay in out.rows, so a caller has to look at message before
    // using them.
    if (it.EOF_()) {
      out.message = QStringLiteral("结转规则中的工资栏目[%1]不存在!").arg(item);
      return out;
    }
    // The column name is built from the number stored for the item: fNum 7 reads Col7.
    QString sql = QStringLiteral("SELECT Col%1 FROM %2 WHERE fNy = ?").arg(it[0].toLong()).arg(table);
    db::Params params = {month};
    const QString dept = textOf(rules[0]), category = textOf(rules[1]);
    // The "all" texts are markers of the rule grid, not stored values; comparing with them would
    // match no salary row, so the condition is left out.
    if (dept != kAllDepts) {
      sql += QStringLiteral(" AND fBmName = ?");
      params.push_back(dept);
    }
    if (category != kAllCategories) {
      sql += QStringLiteral(" AND fygxz = ?");
      params.push_back(category);
    }
    // Added up here in Currency instead of by SUM in the database, which keeps the sum exact;
    // cells without an amount add nothing.
    vb::Currency sum{};
    db::Recordset rs = conn.open(sql, params);
    for (; !rs.EOF_(); rs.MoveNext())
      if (const auto c = currencyOf(rs[0])) sum += *c;
    const vb::Currency rate = rules[5].isNull() ? vb::Currency{} : vb::Currency::fromDouble(rules[5].toDouble());
    // Both sides get the same amount, so a rule with two subjects balances by itself. Rules with
    // one subject must balance each other, or saveVoucher refuses the voucher.
    const vb::Currency amount = lineAmount(sum, rate);
    VoucherRow d, c;
    if (!debit.trimmed().isEmpty()) {
      d.subject = debit;
      d.debit = amount;
    }
    if (!credit.trimmed().isEmpty()) {
      c.subject = credit;
      c.credit = amount;
    }
    // Both rows are added even when one side is blank, because saveVoucher tells debit from credit
    // by position.
    out.rows.push_back(d);
    out.rows.push_back(c);
  }
  return out;
}

vb::Currency debitTotal(const std::vector<VoucherRow>& rows) {
  vb::Currency t{};
  for (const VoucherRow& r : rows)
    if (r.debit) t += *r.debit;
  return t;
}

vb::Currency creditTotal(const std::vector<VoucherRow>& rows) {
  vb::Currency t{};
  for (const VoucherRow& r : rows)
    if (r.credit) t += *r.credit;
  return t;
}

QString totalText(const vb::Currency& c) { return c.toString(); }

QString voucherMonthRefusal() {
  return QStringLiteral("凭证日期的月份输入错误，") + monthRule(QDate::currentDate()) + QStringLiteral(" !");
}

QString saveVoucher(db::Connection& conn, const Voucher& v) {
  // The refusals come before the transaction, so a refused voucher leaves the stored one as it
  // was.
  if (debitTotal(v.rows) != creditTotal(v.rows)) return QStringLiteral("借贷不平衡,请检查!");
  bool numeric = false;
  // The whole trimmed text must be an integer: "12a" is refused with the same message as an empty
  // number.
  const qlonglong id = v.number.trimmed().toLongLong(&numeric);
  if (!numeric) return QStringLiteral("凭证号不能为空!");
  // fDate is yyyymmdd: a month 13 would make a date that exists nowhere.
  if (!isMonthText(v.month)) return voucherMonthRefusal();
  db::Transaction tx = conn.begin();
  // Deleting and inserting share one transaction, so a failing insert does not cost the former
  // voucher. For a new number nothing is deleted.
  conn.execute(QStringLiteral("DELETE FROM tGz_Bill WHERE cardID = ?"), {id});
  int order = 0;
  for (size_t i = 0; i < v.rows.size(); i += 2) {
    const VoucherRow& d = v.rows[i];
    // With an odd number of rows the last debit row is paired with an empty credit row.
    const VoucherRow c = i + 1 < v.rows.size() ? v.rows[i + 1] : VoucherRow{};
    if (d.subject.isEmpty() && c.subject.isEmpty()) break;
    // A missing amount is stored as null, which findVoucher reads back as nullopt and not as 0.
    auto amount = [](const std::optional<vb::Currency>& a) { return a ? vb::Variant(*a) : vb::Variant::null(); };
    // Date, names and both totals are repeated in each line's record, there being no separate
    // header record here. order counts from 1 and gives findVoucher the sequence of the lines.
    conn.execute(QStringLiteral("INSERT INTO tGz_Bill (cardID, fDate, Num, checkman, recordman, writeman, signman, "
                                "LoanTotal, OutTotal, Brief, LoanSub, LoanMny, OutSub, Outmny, fOrder) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {id, voucherDate(v.year, v.month, v.day), vb::Val(v.attachments), v.checkman, v.recordman, v.writeman,
                  v.signman, debitTotal(v.rows), creditTotal(v.rows),
                  d.summary, d.subject, amount(d.debit), c.subject, amount(c.credit), ++order});
  }
  tx.commit();
  return QString();
}

VoucherFind findVoucher(db::Connection& conn, const std::optional<QString>& date, const std::optional<QString>& number) {
  // The condition that is always true lets each criterion be added with AND; without criteria the
  // whole table is searched.
  QString where = QStringLiteral(" WHERE 1 = 1");
  db::Params params;
  if (date) {
    where += QStringLiteral(" AND fDate = ?");
    params.push_back(date->trimmed());
  }
  if (number) {
    where += QStringLiteral(" AND cardID = ?");
    params.push_back(qlonglong(vb::Val(number->trimmed())));
  }
  VoucherFind out;
  // Counts numbers, not records: a voucher of three lines has three records but must count as one.
  db::Recordset ids = conn.open(QStringLiteral("SELECT COUNT(DISTINCT cardID) FROM tGz_Bill") + where, params);
  const long count = ids.EOF_() ? 0 : long(ids[0].toLong());
  // With several matches no voucher is loaded, as the lines of different vouchers would run
  // together.
  if (count > 1) {
    out.kind = VoucherFind::Many;
    return out;
  }
  db::Recordset rs = conn.open(QStringLiteral("SELECT cardID, fDate, Num, checkman, recordman, writeman, signman, Brief, "
                                              "LoanSub, LoanMny, OutSub, Outmny FROM tGz_Bill") +
                                   where + QStringLiteral(" ORDER BY fOrder"),
                               params);
  if (rs.EOF_()) return out;
  out.kind = VoucherFind::One;
  Voucher& v = out.voucher;
  for (; !rs.EOF_(); rs.MoveNext()) {
    v.number = textOf(rs[0]);
    const QString d = textOf(rs[1]);
    // Cut by position: 20030507 gives "2003", "05" and "07".
    v.year = d.left(4);
    v.month = d.mid(4, 2);
    v.day = d.right(2);
    v.attachments = textOf(rs[2]);
    v.checkman = textOf(rs[3]);
    v.recordman = textOf(rs[4]);
    v.writeman = textOf(rs[5]);
    v.signman = textOf(rs[6]);
    // One record becomes two rows again, in the layout saveVoucher takes, so a found voucher can
    // be changed and saved.
    VoucherRow debit, credit;
    debit.summary = textOf(rs[7]);
    debit.subject = textOf(rs[8]);
    debit.debit = currencyOf(rs[9]);
    credit.subject = textOf(rs[10]);
    credit.credit = currencyOf(rs[11]);
    v.rows.push_back(debit);
    v.rows.push_back(credit);
  }
  return out;
}

}  // namespace zk_Gz_Ocx
