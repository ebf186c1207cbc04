/*
 * Builds each statistics listing as SQL text, loads the result into a TbTable, and replaces the
 * current month's archive rows on request. filterText turns the checked boxes into conditions and
 * appends their values to the caller's parameter list; read then runs the finished statement, so
 * values must be pushed in the order their placeholders appear in the text. The listings let
 * db::Error through, while the two refresh functions catch it and answer false. All of them work
 * on the connection from vudConn, and the refreshes read their month from vud only after calling
 * getInvSys.
 */
#include "zk_Vud_Ocx/mdlVudTb.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "shared/Helpers.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudJz.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"
#include "zk_Vud_Ocx/mdlVud_Sql.h"

#include <cstdio>

namespace zk_Vud_Ocx {

namespace {

QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

// "1=1" and one condition per checked box, values bound in params.
QString filterText(const TbFilter& f, db::Params& params, bool stock) {
  // The neutral first condition lets every later one start with AND, and keeps the WHERE valid
  // when no box is checked.
  QString w = QStringLiteral("1=1");
  auto like = [&](const QString& column, const QString& text) {
    w += QStringLiteral(" AND %1 LIKE ?").arg(column);
    params.push_back(shared::getLikePattern(text));
  };
  if (f.byMonth) {
    // Half-open range, so the last month counts in full: January to March 2024 becomes >=
    // 2024-01-01 and < 2024-04-01. A from month after the to month matches nothing.
    w += QStringLiteral(" AND (a.fMonth >= ? AND a.fMonth < ?)");
    params.push_back(iso(monthOf(f.from)));
    params.push_back(iso(nextMonth(f.to)));
  }
  if (f.byCpCode) like(QStringLiteral("b.fCpCode"), f.cpCode);
  if (f.byCpName) {
    // The parentheses keep the OR from swallowing the conditions around it. The one pattern is
    // pushed twice because each placeholder takes its own value.
    w += QStringLiteral(" AND (b.fCpName LIKE ? OR b.fCpGG LIKE ?)");
    params.push_back(shared::getLikePattern(f.cpName));
    params.push_back(shared::getLikePattern(f.cpName));
  }
  if (stock) {
    if (f.byCkKind) {
      const QString kind = getCkWhere(int16_t(f.ckKind), QStringLiteral("c."));
      // getCkWhere answers a whole clause, so its leading " where " is cut off by length to fit
      // the AND chain; an empty answer means no restriction.
      if (!kind.isEmpty()) w += QStringLiteral(" AND ") + kind.mid(QStringLiteral(" where ").size());
    }
    if (f.byCkName) like(QStringLiteral("c.fCkName"), f.ckName);
    if (f.byCkCode) like(QStringLiteral("c.fCkCode"), f.ckCode);
  } else {
    if (f.byKhKind && f.khKind > 0) {
      // A supplier-and-dealer card counts as supplier and as dealer.
      if (f.khKind <= 2)
        w += QStringLiteral(" AND (d.fType0 = ? OR d.fType0 = 0)");
      else
        w += QStringLiteral(" AND d.fType0 = ?");
      // Both branches hold exactly one placeholder, so one push serves either. Kind 2 finds fType0
      // 2 and 0, kind 3 only 3, and kind 0 never gets here.
      params.push_back(f.khKind);
    }
    // A sale without a card has Null in the d columns, and Null passes no comparison, so checking
    // any customer box (a kind of 0 aside) drops those sales.
    if (f.byKhCode) like(QStringLiteral("d.CompCode"), f.khCode);
    if (f.byKhName) like(QStringLiteral("d.CompName"), f.khName);
  }
  return w;
}

// Copies only the first fields columns of each record, so a statement may select extra trailing
// ones; fields must not exceed what it selects.
TbTable read(const QString& sql, const db::Params& params, QStringList headers, int fields) {
  TbTable t;
  t.headers = std::move(headers);
  db::Recordset rs = vudConn().open(sql, params);
  for (; !rs.EOF_(); rs.MoveNext()) {
    std::vector<vb::Variant> row;
    row.reserve(size_t(fields));
    for (int i = 0; i < fields; ++i) row.push_back(rs[i]);
    t.rows.push_back(std::move(row));
  }
  return t;
}

// Ends in WHERE, so the text of filterText must follow directly, and its conditions rely on the
// aliases a, b and c. The left joins keep archive rows whose product or warehouse no longer
// exists.
const QString kStockFrom = QStringLiteral(
    " FROM tVUD_CkTj_Bak a LEFT JOIN tVUD_Cp b ON b.fCpID = a.fCpID LEFT JOIN tVUD_Ck c ON c.fCkName = a.fCkName WHERE ");

}  // namespace

TbTable listStock(int listing, const TbFilter& filter) {
  db::Connection& c = vudConn();
  const QString month = QStringLiteral("SUBSTR(a.fMonth, 1, 7)");
  if (listing == 2) {
    // The columns: the archived warehouses that the kind and name boxes let through.
    QString where;
    db::Params nameParams;
    if (filter.byCkKind) where = getCkWhere(int16_t(filter.ckKind), QStringLiteral("c."));
    if (filter.byCkName) {
      where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + QStringLiteral("c.fCkName LIKE ?");
      nameParams.push_back(shared::getLikePattern(filter.ckName));
    }
    // Month, product and warehouse code boxes do not narrow this list, so a warehouse can get a
    // column that holds 0 in every row.
    QStringList names;
    // Grouped rather than DISTINCT: PostgreSQL sorts a DISTINCT list by nothing but its columns.
    for (db::Recordset rs = c.open(QStringLiteral("SELECT a.fCkName FROM tVUD_CkTj_Bak a "
                                                  "LEFT JOIN tVUD_Ck c ON c.fCkName = a.fCkName") +
                                       where + QStringLiteral(" GROUP BY a.fCkName ORDER BY ") +
                                       c.dialect().pinyin(QStringLiteral("a.fCkName")),
                                   nameParams);
         !rs.EOF_(); rs.MoveNext())
      names << rs[0].toString();
    TbTable t;
    t.headers << QStringLiteral("年月") << names;
    // Without names the SELECT list below would end in a bare comma.
    if (names.isEmpty()) return t;
    // Names from data are bound, never spliced.
    db::Params params;
    QStringList terms;
    for (int k = 0; k < names.size(); ++k) {
      terms << QStringLiteral("SUM(CASE WHEN a.fCkName = ? THEN COALESCE(a.fCkJe, 0) ELSE 0 END) AS fJe%1").arg(k + 1);
      params.push_back(names[k]);
    }
    // Must run after the loop: the name placeholders stand in the SELECT list, ahead of the WHERE.
    // Two warehouses and a month range bind name 1, name 2, from, to.
    const QString w = filterText(filter, params, true);
    return read(QStringLiteral("SELECT %1 AS fX1, %2").arg(month, terms.join(QStringLiteral(", "))) + kStockFrom + w +
                    QStringLiteral(" GROUP BY a.fMonth ORDER BY a.fMonth"),
                params, t.headers, int(names.size()) + 1);
  }
  db::Params params;
  const QString w = filterText(filter, params, true);
  // Months are grouped and sorted on the full fMonth and only shown as its first 7 characters,
  // such as 2024-03; product codes sort through the dialect.
  const QString key = listing == 0 ? QStringLiteral("a.fMonth") : QStringLiteral("b.fCpCode");
  const QString label = listing == 0 ? month : key;
  const QString order = listing == 0 ? key : c.dialect().orderBy(key);
  // Margin is out amount less out cost, so 500 and 420 give 80. A row with either one Null is
  // skipped by that sum, though its amount still counts in fJe3.
  return read(QStringLiteral("SELECT %1 AS fX1, SUM(a.fQcJe) AS fJe1, SUM(a.fRkJe) AS fJe2, SUM(a.fCkJe) AS fJe3, "
                             "SUM(a.fCkJe - a.fCkCb) AS fJe4")
                      .arg(label) +
                  kStockFrom + w + QStringLiteral(" GROUP BY %1 ORDER BY %2").arg(key, order),
              params,
              {listing == 0 ? QStringLiteral("年月") : QStringLiteral("产品编码"), QStringLiteral("期初金额"),
               QStringLiteral("入库金额"), QStringLiteral("出库金额"), QStringLiteral("销售毛利")},
              5);
}

TbTable listSales(int listing, const TbFilter& filter) {
  db::Connection& c = vudConn();
  const db::Dialect& d = c.dialect();
  db::Params params;
  const QString w = filterText(filter, params, false);
  const QString from = QStringLiteral(
      " FROM tVUD_KhTj_Bak a LEFT JOIN tVUD_Cp b ON b.fCpID = a.fCpID LEFT JOIN cards d ON d.fID = a.fKhID WHERE ");
  const QString sums = QStringLiteral("SUM(a.fCkSL) AS fCkSl, SUM(a.fCkJE) AS fCkJe, SUM(a.fCkJE - a.fCkCB) AS fCkMl");
  // A missing model or product leaves the name empty.
  const QString cpName = QStringLiteral("b.fCpName || '/' || b.fCpGG");
  QString sql;
  switch (listing) {
    case 0:
      // Grouping on a.fKhID keeps customers with equal code and name apart. It is the eighth
      // column, beyond the seven that read copies.
      sql = QStringLiteral("SELECT d.CompCode, d.CompName, b.fCpCode, %1 AS fCpName, %2, a.fKhID").arg(cpName, sums) +
            from + w +
            QStringLiteral(" GROUP BY d.CompCode, d.CompName, a.fKhID, b.fCpCode, b.fCpName, b.fCpGG ORDER BY %1, %2, "
                           "a.fKhID, %3, %4, %5")
                .arg(d.orderBy(QStringLiteral("d.CompCode")), d.orderBy(QStringLiteral("d.CompName")),
                     d.orderBy(QStringLiteral("b.fCpCode")), d.orderBy(QStringLiteral("b.fCpName")),
                     d.orderBy(QStringLiteral("b.fCpGG")));
      break;
    case 1:
      // The empty constants hold the product columns' places, so quantity, amount and margin stay
      // at fields 4 to 6 in every listing.
      sql = QStringLiteral("SELECT d.CompCode, d.CompName, '' AS fCpCode, '' AS fCpName, %1, a.fKhID").arg(sums) + from +
            w +
            QStringLiteral(" GROUP BY d.CompCode, d.CompName, a.fKhID ORDER BY %1, a.fKhID")
                .arg(d.orderBy(QStringLiteral("d.CompCode")));
      break;
    default:
      sql = QStringLiteral("SELECT '' AS CompCode, '' AS CompName, b.fCpCode, %1 AS fCpName, %2").arg(cpName, sums) +
            from + w +
            QStringLiteral(" GROUP BY b.fCpCode, b.fCpName, b.fCpGG ORDER BY %1, %2, %3")
                .arg(d.orderBy(QStringLiteral("b.fCpCode")), d.orderBy(QStringLiteral("b.fCpName")),
                     d.orderBy(QStringLiteral("b.fCpGG")));
      break;
  }
  TbTable t = read(sql, params,
                   {QStringLiteral("编号"), QStringLiteral("客户"), QStringLiteral("编码"), QStringLiteral("产品"),
                    QStringLiteral("数量"), QStringLiteral("金额"), QStringLiteral("销售毛利")},
                   7);
  // Listing 2 has an empty customer in every row by design. The label is set after grouping, so
  // two customer ids without a card stay two rows with the same label.
  if (listing != 2)
    for (auto& row : t.rows)
      if (row[1].toString().isEmpty()) row[1] = QStringLiteral("<<零售客户>>");
  return t;
}

QDate firstArchivedMonth() {
  db::Connection& c = vudConn();
  db::Recordset rs = c.open(QStringLiteral("SELECT MIN(fMonth) FROM tVUD_CkTj_Bak"));
  // MIN over an empty table still yields one row, holding Null, so the Null test is what detects
  // an empty archive.
  return rs.EOF_() || rs[0].isNull() ? QDate() : rs[0].toDate();
}

long archivedRows(const QString& table, const QDate& month) {
  db::Connection& c = vudConn();
  // A table name cannot be bound, so it is spliced in through the dialect. COUNT always returns
  // one row, which is why the first field is read without an end test.
  return c.open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fMonth >= ? AND fMonth < ?").arg(c.dialect().name(table)),
                {iso(monthOf(month)), iso(nextMonth(month))})[0]
      .toLong();
}

bool refreshStockArchive(QString* error) {
  try {
    getInvSys();
  } catch (const db::Error& e) {
    if (error) *error = e.message();
    return false;
  }
  const QDate month = vud().sysDate, end = vud().periodEnd;
  // The rebuild commits by itself and tells the user of its own failure, so error stays untouched
  // here and the caller should pass it in empty.
  if (!refreshCkTj(end)) return false;
  try {
    // A failure from here on rolls back the archive rows only; the rebuilt tVUD_CkTj is already
    // committed and stays.
    db::Transaction tx = vudConn().begin();
    archiveCkTj(month, end);
    tx.commit();
    return true;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: refreshStockArchive: %s\n", e.what());
    if (error) *error = e.message();
    return false;
  }
}

bool refreshSalesArchive(QString* error) {
  try {
    // Runs before the transaction begins, yet inside the same try, so its failure is logged and
    // returned like one of the archive step.
    getInvSys();
    const QDate month = vud().sysDate, end = vud().periodEnd;
    db::Transaction tx = vudConn().begin();
    archiveKhTj(month, end);
    tx.commit();
    return true;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: refreshSalesArchive: %s\n", e.what());
    if (error) *error = e.message();
    return false;
  }
}

}  // namespace zk_Vud_Ocx
