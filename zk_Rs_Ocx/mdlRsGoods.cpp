/*
 * Builds the search over lending records, loads, saves and deletes single rows, and supplies the
 * staff check and field captions that go with them. A lending table's name is spliced into the
 * SQL, so it passes through checkedLoanTable first; values travel as parameters whose order must
 * follow the placeholders. Numbers are held as text in a LoanRecord: loadLoanRecord formats them
 * and saveLoanRecord parses them back. The functions that write use a transaction and turn
 * db::Error into a result, while those that only read let it reach the caller.
 */
#include "zk_Rs_Ocx/mdlRsGoods.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

// Only the two lending tables are ever spliced.
const QString& checkedLoanTable(const QString& table) {
  // Letter case is ignored and the caller's spelling is returned. The exception becomes Failed or
  // false in saveLoanRecord and deleteLoanRecord, but leaves loanSearchQuery and loadLoanRecord.
  if (table.compare(QLatin1String("tRsLoanGoods"), Qt::CaseInsensitive) != 0 &&
      table.compare(QLatin1String("trsLoanTools"), Qt::CaseInsensitive) != 0)
    throw db::Error(QStringLiteral("not a lending table: %1").arg(table));
  return table;
}

// Text that is empty or no number counts as 0, so the callers need no error path for it.
double number(const QString& text) {
  double v = 0;
  return vb::parseNumber(text, v) ? v : 0;
}

}  // namespace

// State 1 means office goods; any other value falls to the tools, here and in the two functions
// below.
QString loanTable(int state) { return state == 1 ? QStringLiteral("tRsLoanGoods") : QStringLiteral("trsLoanTools"); }
QString loanCaption(int state) {
  return state == 1 ? QStringLiteral("借领用行政物品") : QStringLiteral("借领用工具设备");
}
QString loanModel(int state) {
  return state == 1 ? QStringLiteral("mnuRsOthLoanGoods") : QStringLiteral("mnuRsOthTools");
}

// Changes the caller's LoanSearch: ticks without usable text are cleared, so afterwards s shows
// which conditions were really applied.
SqlQuery loanSearchQuery(const db::Dialect& d, const QString& table, const QString& fieldList, LoanSearch& s,
                         const QString& deptLimit) {
  for (int i = 0; i < 12; ++i) {
    // Fields 9 and 10 are the date ranges, whose bounds lie in their own members and not in text,
    // so their ticks are left alone.
    if (i == 9 || i == 10) continue;
    if (s.text[size_t(i)].trimmed().isEmpty()) s.tick[size_t(i)] = false;
    // Fields 4 to 7 need both bounds, and their upper ones lie in high[0] to high[3]. A price
    // (field 5) from "10" with an empty high[1] loses its tick instead of searching from 10 to 0.
    if (i >= 4 && i <= 7 && s.high[size_t(i - 4)].trimmed().isEmpty()) s.tick[size_t(i)] = false;
  }
  QStringList cols;
  for (const QString& c : fieldList.split(u',', Qt::SkipEmptyParts))
    cols << QStringLiteral("a.") + d.quote(c.trimmed());
  // The inner join leaves out loans whose code has no row in tRsBasic. WHERE 1=1 lets every
  // condition start with AND, and fBmCode always comes after the requested columns.
  SqlQuery q;
  q.sql = QStringLiteral("SELECT %1, b.fBmCode FROM %2 a INNER JOIN tRsBasic b ON a.fcode = b.fCode WHERE 1=1")
              .arg(cols.join(u','), checkedLoanTable(table));
  // The position in this array is the field's index in tick and text, so the order must not change
  // on its own.
  static const char* const columns[12] = {"a.fcode", "a.fName",   "a.goodsname", "a.Model",    "a.geshu",    "a.price",
                                          "a.Total", "a.useyear", "a.lyxz",      "a.loantime", "a.backtime", "a.demo"};
  for (int i = 0; i < 12; ++i) {
    if (!s.tick[size_t(i)]) continue;
    const QString col = QString::fromLatin1(columns[i]);
    if (i >= 4 && i <= 7) {
      q.sql += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(col);
      // A ticked price from "10" to "50" adds "AND a.price BETWEEN ? AND ?" with the numbers 10
      // and 50.
      q.params.insert(q.params.end(), {number(s.text[size_t(i)]), number(s.high[size_t(i - 4)])});
    } else if (i == 9 || i == 10) {
      q.sql += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(col);
      q.params.insert(q.params.end(),
                      {vb::Variant(i == 9 ? s.loanFrom : s.backFrom), vb::Variant(i == 9 ? s.loanTo : s.backTo)});
    } else {
      q.sql += QStringLiteral(" AND ") + d.likeNoCase(col);
      q.params.push_back(getLikePattern(s.text[size_t(i)]));
    }
  }
  if (!deptLimit.isEmpty()) {
    q.sql += QStringLiteral(" AND ") + codePrefixTerm(QStringLiteral("b.fBmCode"));
    // The limit is bound twice because the prefix term takes two parameters.
    q.params.insert(q.params.end(), {deptLimit, deptLimit});
  }
  // The closing fid gives loans with the same code and loan time a fixed order.
  q.sql += QStringLiteral(" ORDER BY %1, %2, a.fid")
               .arg(d.orderBy(QStringLiteral("a.fcode")), d.orderBy(QStringLiteral("a.loantime"), true));
  return q;
}

std::optional<LoanRecord> loadLoanRecord(db::Connection& conn, const QString& table, qint64 fid) {
  db::Recordset r = conn.open(QStringLiteral("SELECT * FROM %1 WHERE fid = ?").arg(checkedLoanTable(table)), {fid});
  if (r.EOF_()) return std::nullopt;
  LoanRecord x;
  x.code = r[QStringLiteral("fcode")].toString();
  x.name = r[QStringLiteral("fName")].toString();
  x.goods = r[QStringLiteral("goodsname")].toString();
  x.model = r[QStringLiteral("Model")].toString();
  // A null quantity or price is shown as 0, so the subtotal below can be worked out.
  x.quantity = vb::Format(r[QStringLiteral("geshu")].isNull() ? vb::Variant(0) : r[QStringLiteral("geshu")],
                          QStringLiteral("0"));
  x.price = vb::Format(r[QStringLiteral("price")].isNull() ? vb::Variant(0) : r[QStringLiteral("price")],
                       QStringLiteral("0.00"));
  // The subtotal shown is recomputed, whatever was typed over it before.
  x.total = vb::Format(vb::Variant(number(x.quantity) * number(x.price)), QStringLiteral("0.00"));
  x.years = r[QStringLiteral("useyear")].isNull() ? QStringLiteral("0") : vb::Format(r[QStringLiteral("useyear")]);
  x.nature = r[QStringLiteral("lyxz")].toString();
  x.loanDate = r[QStringLiteral("loantime")].toDate();
  const vb::Variant back = r[QStringLiteral("backtime")];
  // A missing or unreadable return date becomes empty text, which saveLoanRecord takes as "no date
  // given".
  x.backDate =
      back.isNull() || !back.toDate().isValid() ? QString() : back.toDate().toString(QStringLiteral("yyyy-MM-dd"));
  x.demo = r[QStringLiteral("demo")].toString();
  return x;
}

QString loanSubtotal(const QString& quantity, const QString& price, bool* tooBig) {
  // A quantity of "3" at "2.5" gives "7.50"; an empty box counts as 0 and gives "0.00".
  const double product = number(quantity) * number(price);
  if (tooBig) *tooBig = product > 9999999999999.0;
  if (product > 9999999999999.0) return QStringLiteral("99999999999.99");
  return vb::Format(vb::Variant(product), QStringLiteral("0.00"));
}

// A fid of 0 inserts a new row, any other updates that row. The total is stored as the record
// gives it and is not recomputed from quantity and price.
SaveResult saveLoanRecord(db::Connection& conn, const QString& table, qint64 fid, const LoanRecord& x) {
  try {
    const QString t = checkedLoanTable(table);
    db::Transaction tx = conn.begin();
    // Eleven values in the order of cols and of the SET list. The return date is left out because
    // the two branches treat an empty one differently.
    const db::Params values{x.code,          x.name,          x.goods,         x.model,  number(x.quantity),
                            number(x.price), number(x.total), number(x.years), x.nature, vb::Variant(x.loanDate),
                            x.demo};
    QDate back;
    if (!x.backDate.trimmed().isEmpty()) {
      QDateTime dt;
      // A return date that cannot be read fails the save before any statement has run.
      if (!vb::parseDate(x.backDate.trimmed(), dt)) return SaveResult::Failed;
      back = dt.date();
    }
    const QString cols =
        QStringLiteral("fcode, fName, goodsname, Model, geshu, price, Total, useyear, lyxz, loantime, demo");
    if (fid == 0) {
      db::Params p = values;
      // A new loan without a return date stores null.
      p.push_back(back.isValid() ? vb::Variant(back) : vb::Variant::null());
      conn.execute(
          QStringLiteral("INSERT INTO %1 (%2, backtime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(t, cols), p);
    } else {
      // A row deleted meanwhile is not brought back as a new one.
      if (conn.open(QStringLiteral("SELECT fid FROM %1 WHERE fid = ?").arg(t), {fid}).EOF_())
        return SaveResult::Missing;
      db::Params p = values;
      QString sets = QStringLiteral(
          "fcode = ?, fName = ?, goodsname = ?, Model = ?, geshu = ?, price = ?, Total = ?, "
          "useyear = ?, lyxz = ?, loantime = ?, demo = ?");
      // An emptied return date keeps the stored one: a returned item stays returned.
      if (back.isValid()) {
        // The placeholder and its value are added together, and before fid, because the WHERE
        // placeholder comes last.
        sets += QStringLiteral(", backtime = ?");
        p.push_back(vb::Variant(back));
      }
      p.push_back(fid);
      conn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE fid = ?").arg(t, sets), p);
    }
    tx.commit();
    return SaveResult::Saved;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: saveLoanRecord: %s\n", e.what());
    return SaveResult::Failed;
  }
}

bool deleteLoanRecord(db::Connection& conn, const QString& table, qint64 fid) {
  try {
    const QString t = checkedLoanTable(table);
    db::Transaction tx = conn.begin();
    // A fid that is already gone deletes nothing and still answers true.
    conn.execute(QStringLiteral("DELETE FROM %1 WHERE fid = ?").arg(t), {fid});
    tx.commit();
    return true;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: deleteLoanRecord: %s\n", e.what());
    return false;
  }
}

// Answers 0 when the entry fits, 1 for an unknown code, 2 when the name differs from the stored
// one, and 3 when the employee's department lies outside deptLimit. With the limit "01",
// department "0102" passes and "02" gives 3. inService may be null and is written only when the
// answer is 0.
int checkEntryStaff(db::Connection& conn, const QString& code, const QString& name, const QString& deptLimit,
                    bool* inService) {
  db::Recordset r = conn.open(QStringLiteral("SELECT fName, fBmCode, fzt FROM tRsBasic WHERE fCode = ?"), {code});
  if (r.EOF_()) return 1;
  if (r[QStringLiteral("fName")].toString() != name) return 2;
  if (!deptLimit.isEmpty() && !r[QStringLiteral("fBmCode")].toString().startsWith(deptLimit)) return 3;
  if (inService) *inService = r[QStringLiteral("fzt")].toLong() == 1;
  return 0;
}

std::vector<std::pair<QString, QString>> loadFieldLabels(db::Connection& conn, const QString& table, int language) {
  const db::Dialect& d = conn.dialect();
  db::Recordset r =
      conn.open(QStringLiteral("SELECT FieldName_%1 AS caption, fieldbrieftype FROM RptListDetail WHERE %2 "
                               "AND %3 <> 'fid' ORDER BY OrderID, FieldName")
                    .arg(language == 1 ? 1 : 0)
                    .arg(d.equalsNoCase(QStringLiteral("ftable")), d.lower(QStringLiteral("FieldName"))),
                {table});
  std::vector<std::pair<QString, QString>> out;
  for (; !r.EOF_(); r.MoveNext()) out.emplace_back(r[0].toString(), r[1].toString().trimmed());
  return out;
}

// Types are matched to fields by position, so this query must keep the same filter and order as
// loadFieldLabels; otherwise a type would land on another field.
bool saveLabelBriefTypes(db::Connection& conn, const QString& table, const QStringList& types) {
  try {
    const db::Dialect& d = conn.dialect();
    db::Recordset r =
        conn.open(QStringLiteral("SELECT FieldName FROM RptListDetail WHERE %1 AND %2 <> 'fid' "
                                 "ORDER BY OrderID, FieldName")
                      .arg(d.equalsNoCase(QStringLiteral("ftable")), d.lower(QStringLiteral("FieldName"))),
                  {table});
    db::Transaction tx = conn.begin();
    // The shorter side ends the loop: with three fields and two types the third field keeps its
    // type, and surplus types are ignored.
    for (int i = 0; !r.EOF_() && i < types.size(); r.MoveNext(), ++i)
      conn.execute(QStringLiteral("UPDATE RptListDetail SET fieldbrieftype = ? WHERE %1 AND FieldName = ?")
                       .arg(d.equalsNoCase(QStringLiteral("ftable"))),
                   {types[i], table, r[0].toString()});
    tx.commit();
    return true;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: saveLabelBriefTypes: %s\n", e.what());
    return false;
  }
}

}  // namespace zk_Rs_Ocx
