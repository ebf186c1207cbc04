#include "zk_Vud_Ocx/mdlVudJz.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "shared/AutoNo.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDj.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVud_Sql.h"

#include <cstdio>
#include <functional>

namespace zk_Vud_Ocx {

namespace {

const QString kAutoMemo = QStringLiteral("自动结转");
// Without a current month there is no period to close or to go back from.
const QString kNoMonth = QStringLiteral("系统参数中尚未设置本期年月！");

QString iso(const QDate& d) { return d.toString(Qt::ISODate); }
// Lines and heads may carry a time: on or before d is before the next day.
QString through(const QDate& d) { return iso(d.addDays(1)); }

bool hasColumn(const std::vector<db::StoredColumn>& columns, const QString& name) {
  for (const db::StoredColumn& col : columns)
    if (col.name.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// The columns a whole-row copy from one table into another names: those of `from` that
// `to` has as well, without fMonth unless `month` (the archive copy writes it) and without
// the row key fAutoID unless `rowKey` (a live table gives its own). A name that cannot be
// written into a statement safely is left out.
QString columnList(db::Connection& c, const QString& from, const QString& to, bool rowKey, bool month) {
  const std::vector<db::StoredColumn> target = db::storedColumns(c, to);
  QStringList out;
  for (const db::StoredColumn& col : db::storedColumns(c, from)) {
    if (!month && col.name.compare(QLatin1String("fMonth"), Qt::CaseInsensitive) == 0) continue;
    if (!rowKey && col.name.compare(QLatin1String("fAutoID"), Qt::CaseInsensitive) == 0) continue;
    if (!hasColumn(target, col.name) || !col.quotable) continue;
    out << c.dialect().quote(col.name);
  }
  return out.join(QStringLiteral(", "));
}

// An archive has every column of its live table: one a site added to the live table is
// added to the archive too before rows are copied, with the same type.
void addMissingColumns(db::Connection& c, const QString& from, const QString& to) {
  const std::vector<db::StoredColumn> target = db::storedColumns(c, to);
  for (const db::StoredColumn& col : db::storedColumns(c, from)) {
    if (hasColumn(target, col.name) || !col.quotable || !db::isPlainType(col.type)) continue;
    c.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(to, c.dialect().quote(col.name), col.type));
  }
}

// The rows of one month: fMonth holds its first day.
const QString kMonthRange = QStringLiteral("fMonth >= ? AND fMonth < ?");
db::Params monthRange(const QDate& month) { return {iso(monthOf(month)), iso(nextMonth(month))}; }

// A live bill table read whole on SQLite: the closed period is nearly all of it, and its
// date index would visit the rows in date order, one seek into the table each.
QString scanned(db::Connection& c, const QString& table, const QString& alias = {}) {
  const QString named = alias.isEmpty() ? table : table + u' ' + alias;
  return c.engine() == db::Engine::SQLite ? named + QStringLiteral(" NOT INDEXED") : named;
}

// A join whose left table SQLite must read first (it would otherwise pick by its own
// estimate); other engines plan the join themselves.
QString leftFirstJoin(db::Connection& c) {
  return c.engine() == db::Engine::SQLite ? QStringLiteral("CROSS JOIN") : QStringLiteral("JOIN");
}

// Copies a table's rows whole into its archive with the month stamp as they are written.
// In the order the engine reads them: archive rows carry no order of their own, and
// sorting a month of lines first costs more than the copy.
void copyStamped(db::Connection& c, const QString& from, const QString& to, const QString& where,
                 const db::Params& params) {
  addMissingColumns(c, from, to);
  const QString cols = columnList(c, from, to, true, false);
  c.execute(QStringLiteral("INSERT INTO %1 (%2, fMonth) SELECT %2, ? FROM %3%4")
                .arg(to, cols, scanned(c, from), where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
            params);
}

// For as long as a closing or undo runs on SQLite, pages its bulk deletes free are left as
// they are instead of zeroed one by one: the rows are bills and stock figures that the
// archives of the same file hold, and cells deleted from pages still in use are zeroed
// all the same. The connection's own setting comes back however the run ends.
class FastDeletes {
 public:
  explicit FastDeletes(db::Connection& c) : c_(c) {
    if (c.engine() != db::Engine::SQLite) return;
    try {
      const int was = db::getSqlValue(c, QStringLiteral("PRAGMA secure_delete")).toInt();
      was_ = was >= 0 && was <= 2 ? was : 1;
      c.execute(QStringLiteral("PRAGMA secure_delete = FAST"));
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Vud_Ocx: secure_delete: %s\n", e.what());
      restore();
    }
  }
  ~FastDeletes() { restore(); }
  FastDeletes(const FastDeletes&) = delete;
  FastDeletes& operator=(const FastDeletes&) = delete;

 private:
  void restore() {
    if (was_ < 0) return;
    static const char* const words[] = {"OFF", "ON", "FAST"};
    const char* word = words[was_];
    was_ = -1;
    try {
      c_.execute(QStringLiteral("PRAGMA secure_delete = ") + QLatin1String(word));
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Vud_Ocx: secure_delete: %s\n", e.what());
    }
  }
  db::Connection& c_;
  int was_ = -1;  // the setting to give back; -1 when there is none
};

// Deletes the lines dated on or before periodEnd. On SQLite the lines that stay (dated
// later, usually few) are set aside whole, the table is emptied at once and they go back
// with their keys: emptying a table frees its pages and index pages without visiting each
// row, where a delete by date rewrites and journals every page of the month. The indexes
// stay in place, unknown ones too. A table with triggers is deleted from by date, so that
// they see only the closed lines.
void deleteClosedLines(db::Connection& c, const QDate& periodEnd) {
  if (c.engine() != db::Engine::SQLite ||
      !c.open(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE"),
              {QStringLiteral("tVUD_CkDj02")})
           .EOF_()) {
    c.execute(QStringLiteral("DELETE FROM tVUD_CkDj02 WHERE fInvDate < ?"), {through(periodEnd)});
    return;
  }
  c.execute(QStringLiteral("DROP TABLE IF EXISTS temp.zk_jz_kept"));
  // The complement of the delete by date: a line without a date stays too. Two ranges of
  // the date index, so that the closed lines are not read for it.
  c.execute(QStringLiteral("CREATE TEMP TABLE zk_jz_kept AS SELECT * FROM tVUD_CkDj02 WHERE fInvDate IS NULL "
                           "UNION ALL SELECT * FROM tVUD_CkDj02 WHERE fInvDate >= ?"),
            {through(periodEnd)});
  c.execute(QStringLiteral("DELETE FROM tVUD_CkDj02"));
  c.execute(QStringLiteral("INSERT INTO tVUD_CkDj02 SELECT * FROM temp.zk_jz_kept ORDER BY fAutoID"));
  c.execute(QStringLiteral("DROP TABLE temp.zk_jz_kept"));
}

// A number's trailing digit run taken apart: prefix, width and value.
struct Counter {
  QString prefix;
  int width = 0;
  qint64 value = 0;
};

Counter splitCounter(const QString& number) {
  int i = int(number.size());
  while (i > 0 && number.at(i - 1).isDigit() && number.at(i - 1).unicode() < 128) --i;
  const QString run = number.mid(i);
  bool ok = false;
  const qint64 value = run.toLongLong(&ok);
  if (run.isEmpty()) return {QStringLiteral("AutoQc"), 3, 1};
  if (!ok) throw db::Error(QStringLiteral("单据编号计数器超出范围：") + number);
  return {number.left(i), int(run.size()), value};
}

bool numberInUse(db::Connection& c, const QString& number) {
  for (const char* t : {"tVUD_CkDj01", "tVUD_CkDj_Bak01", "tVUD_CkDj_Tmp01"})
    if (!c.open(QStringLiteral("SELECT 1 FROM %1 WHERE fInvNo = ?").arg(QLatin1String(t)) + c.dialect().limit(1),
                {number})
             .EOF_())
      return true;
  return false;
}

// The stock table after a closing when the opening lines are the only live lines, are all
// approved, count as opening stock and there is one for each row of the stock table the
// closing took them from: then each row's new figures follow from its own closing stock
// alone, and the rows are updated in place with the rebuild's own arithmetic (quantity x
// price x rate 1, the fallback price of the product card where nothing came in).
bool openingStockInPlace(db::Connection& c, qint64 lines) {
  const auto number = [&](const QString& sql) { return db::getSqlValue(c, sql).toLongLong(); };
  if (number(QStringLiteral("SELECT COUNT(*) FROM tVUD_CkTj")) != lines ||
      number(QStringLiteral("SELECT COUNT(*) FROM tVUD_CkDj_Tmp01 WHERE fInvSHR IS NULL OR fInvSHR = ''")) != 0)
    return false;
  db::Recordset cls =
      c.open(QStringLiteral("SELECT fSetTjType FROM %1 c WHERE c.fSetNo = 0").arg(billClassTable()));
  if (cls.EOF_() || cls[0].isNull() || cls[0].toLong() != 0) return false;
  const QString sl = QStringLiteral("COALESCE(fKcSl, 0)");
  const QString je = QStringLiteral("COALESCE(fKcSl, 0) * COALESCE(fKcDj, 0) * 1");
  const QString kc = sl + QStringLiteral(" + 0 - 0 + 0 + 0");
  const QString dj = QStringLiteral(
                         "CASE WHEN %1 + 0 <> 0 THEN (%2 + 0) / (%1 + 0) ELSE "
                         "(SELECT p.fCpPrice0 FROM tVUD_Cp p WHERE p.fCpID = tVUD_CkTj.fCpID) END")
                         .arg(sl, je);
  db::Transaction tx = c.begin();
  c.execute(QStringLiteral("UPDATE tVUD_CkTj SET fQcSl = %1, fQcJe = %2, fRkSl = 0, fRkJe = 0, fCkSl = 0, fCkJe = 0, "
                           "fCkCb = 0, fDkSl = 0, fPdSl = 0, fKcSl = %3, fKcDj = %4, fKcJe = (%3) * (%4)")
                .arg(sl, je, kc, dj));
  tx.commit();
  return true;
}

// The stock table after a closing. Usually the live lines are the opening lines alone,
// one per product and warehouse of the stock just closed: each is a group of its own, so
// the rebuild's sums are taken row by row, in place where that is exact (above), else
// from the work tables, instead of sorting the lines into groups again, with the same
// filters and values. Any other live line (dated after the period end, say) leaves it to
// the full rebuild.
bool refreshAfterClosing(db::Connection& c) {
  const QDate cutOff = stockCutOffToday();
  try {
    const auto rowsOf = [&](const char* table) {
      return db::getSqlValue(c, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toLongLong();
    };
    const qint64 lines = rowsOf("tVUD_CkDj_Tmp02");
    if (rowsOf("tVUD_CkDj02") != lines) return refreshCkTj(cutOff);
    if (openingStockInPlace(c, lines)) return true;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: refreshAfterClosing: %s\n", e.what());
    return refreshCkTj(cutOff);
  }
  const QString sl = QStringLiteral("COALESCE(a.fInvSL, 0)");
  const QString je = QStringLiteral("COALESCE(a.fInvSL, 0) * COALESCE(a.fInvDJ, 0) * COALESCE(a.fInvHbDl, 1)");
  const auto of = [](int cls, const QString& value) {
    return QStringLiteral("CASE WHEN c.fSetTjType = %1 THEN %2 ELSE 0 END").arg(cls).arg(value);
  };
  const QString rows =
      QStringLiteral(
          "SELECT a.fCpID AS fCpID, a.fCkName AS fCkName, %1 AS fQcSl, %2 AS fQcJe, %3 AS fRkSl, %4 AS fRkJe, "
          "%5 AS fCkSl, %6 AS fCkJe, %7 AS fCkCb, "
          "CASE WHEN c.fSetTjType = 3 THEN CASE WHEN a.fInvInOut = 1 THEN %9 ELSE -%9 END ELSE 0 END AS fDkSl, "
          "%8 AS fPdSl "
          "FROM tVUD_CkDj_Tmp02 a JOIN tVUD_CkDj_Tmp01 b ON a.fInvID = b.fInvID LEFT JOIN %10 c ON c.fSetNo = b.fInvType "
          "WHERE a.fInvDate < ? AND b.fInvSHR <> ''")
          .arg(of(0, sl), of(0, je), of(1, sl), of(1, je), of(2, sl), of(2, je),
               of(2, QStringLiteral("COALESCE(a.fInvSL, 0) * COALESCE(a.fInvDJ2, 0)")), of(4, sl), sl,
               billClassTable());
  return refreshCkTjFrom(rows, {stockCutOffParam(cutOff)});
}

}  // namespace

QDate monthOf(const QDate& d) { return QDate(d.year(), d.month(), 1); }
QDate nextMonth(const QDate& d) { return monthOf(d).addMonths(1); }
QDate previousMonth(const QDate& d) { return monthOf(d).addMonths(-1); }

bool countOpenBills(const QDate& periodEnd) {
  db::Recordset rs = vudConn().open(
      QStringLiteral("SELECT COUNT(*) AS n FROM tVUD_CkDj01 WHERE fInvDate < ? AND COALESCE(fInvSHR, '') = ''"),
      {through(periodEnd)});
  return rs[QStringLiteral("n")].toLong() == 0;
}

bool buildOpeningBills(const QDate& periodEnd) {
  db::Connection& c = vudConn();
  try {
    db::Transaction tx = c.begin();
    c.execute(QStringLiteral("DELETE FROM tVUD_CkDj_Tmp02"));
    c.execute(QStringLiteral("DELETE FROM tVUD_CkDj_Tmp01"));
    QStringList warehouses;
    // In pinyin order, as every list of warehouses shows them, the same on both engines
    // (grouped: PostgreSQL sorts DISTINCT only by the selected column's own order).
    for (db::Recordset rs = c.open(QStringLiteral("SELECT fCkName FROM tVUD_CkTj GROUP BY fCkName ORDER BY %1, %2")
                                       .arg(c.dialect().pinyin(QStringLiteral("fCkName")),
                                            c.dialect().orderBy(QStringLiteral("fCkName"))));
         !rs.EOF_(); rs.MoveNext())
      warehouses << rs[0].toString();
    if (warehouses.isEmpty()) {
      tx.commit();
      return true;
    }
    db::Recordset money = c.open(QStringLiteral("SELECT MoneyCode FROM Moneys ORDER BY ") +
                                 c.dialect().orderBy(QStringLiteral("MoneyType"), true) + c.dialect().limit(1));
    const QString currency = money.EOF_() ? QString() : money[0].toString();
    qint64 key = qint64(getMaxID(QStringLiteral("tVUD_CkDj01"), QStringLiteral("fInvID"))) + 1;
    const QDate date = periodEnd.addDays(1);
    QString pattern = shared::getInvSet(c, 0);
    Counter counter = splitCounter(getAutoNo(date, pattern, 0));
    const QString user = vud().UserName;
    for (const QString& ck : warehouses) {
      // A counter that outgrows its width takes one more digit, never wraps.
      QString number;
      do {
        number = counter.prefix + QString::number(counter.value).rightJustified(counter.width, u'0');
        ++counter.value;
      } while (numberInUse(c, number));
      c.execute(QStringLiteral(
                    "INSERT INTO tVUD_CkDj_Tmp01 (fInvID, fInvType, fHtNo, fInvNo, fInvDate, fKhID, fCkName, fCkName2, "
                    "fInvHb, fInvHbDl, fInvJE, fInvMemo, fInvDLR, fInvJbr, fInvSHR, fFlag) "
                    "VALUES (?, 0, '', ?, ?, 0, ?, '', ?, 1, 0, ?, ?, '', ?, 0)"),
                {key, number, iso(date), ck, currency, kAutoMemo, user, user});
      ++key;
    }
    // All lines in one pass over the stock table, each under its warehouse's head (the
    // stock table outside: SQLite would otherwise index it to visit the few heads first).
    c.execute(QStringLiteral(
                  "INSERT INTO tVUD_CkDj_Tmp02 (fInvID, fRowID, fInv1, fInvInOut, fCkName, fInvNo, fInvDate, fInvHb, "
                  "fInvHbDl, fKhID, fCpID, fInvSL, fInvSL2, fInvDJ, fInvDJ2, fInvJE, fInvTaxRate, fInvTax, "
                  "fInvOther1, fInvOther2) "
                  "SELECT h.fInvID, ROW_NUMBER() OVER (PARTITION BY h.fInvID ORDER BY t.fCpID), 0, 1, t.fCkName, "
                  "h.fInvNo, h.fInvDate, h.fInvHb, 1, 0, t.fCpID, t.fKcSl, 0, t.fKcDj, 0, t.fKcJe, 0, 0, '', '' "
                  "FROM tVUD_CkTj t %1 tVUD_CkDj_Tmp01 h ON h.fCkName = t.fCkName ORDER BY h.fInvID, t.fCpID")
                  .arg(leftFirstJoin(c)));
    c.execute(QStringLiteral("UPDATE tVUD_CkDj_Tmp01 SET fInvJE = COALESCE((SELECT SUM(l.fInvJE) FROM tVUD_CkDj_Tmp02 l "
                             "WHERE l.fInvID = tVUD_CkDj_Tmp01.fInvID), 0)"));
    tx.commit();
    return true;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: buildOpeningBills: %s\n", e.what());
    ui::MsgBox(QStringLiteral("期初数据-错误：") + e.message(), ui::vbExclamation);
    return false;
  }
}

bool archiveBills(const QDate& month, const QDate& periodEnd) {
  db::Connection& c = vudConn();
  db::Params range = monthRange(month);
  c.execute(QStringLiteral("DELETE FROM tVUD_CkDj_Bak02 WHERE ") + kMonthRange, range);
  c.execute(QStringLiteral("DELETE FROM tVUD_CkDj_Bak01 WHERE ") + kMonthRange, range);
  const db::Params stamp{iso(monthOf(month)), through(periodEnd)};
  copyStamped(c, QStringLiteral("tVUD_CkDj01"), QStringLiteral("tVUD_CkDj_Bak01"), QStringLiteral("fInvDate < ?"), stamp);
  copyStamped(c, QStringLiteral("tVUD_CkDj02"), QStringLiteral("tVUD_CkDj_Bak02"), QStringLiteral("fInvDate < ?"), stamp);
  return true;
}

bool archiveCkTj(const QDate& month, const QDate&) {
  db::Connection& c = vudConn();
  c.execute(QStringLiteral("DELETE FROM tVUD_CkTj_Bak WHERE ") + kMonthRange, monthRange(month));
  copyStamped(c, QStringLiteral("tVUD_CkTj"), QStringLiteral("tVUD_CkTj_Bak"), {}, {iso(monthOf(month))});
  return true;
}

bool archiveKhTj(const QDate& month, const QDate& periodEnd) {
  db::Connection& c = vudConn();
  c.execute(QStringLiteral("DELETE FROM tVUD_KhTj_Bak WHERE ") + kMonthRange, monthRange(month));
  // Issue bills first, then their lines by bill: the lines of other bills are never read.
  c.execute(QStringLiteral("INSERT INTO tVUD_KhTj_Bak (fKhID, fCpID, fMonth, fCkSL, fCkJE, fCkCB) "
                           "SELECT COALESCE(a.fKhID, 0), a.fCpID, ?, SUM(COALESCE(a.fInvSL, 0)), "
                           "SUM(COALESCE(a.fInvJE, 0) * COALESCE(a.fInvHbDl, 1)), "
                           "SUM(COALESCE(a.fInvSL, 0) * COALESCE(a.fInvDJ2, 0)) "
                           "FROM tVUD_CkDj01 b %2 tVUD_CkDj02 a ON a.fInvID = b.fInvID "
                           "WHERE a.fInvDate < ? AND b.fInvType IN (SELECT k.fSetNo FROM %1 k WHERE k.fSetTjType = 2) "
                           "GROUP BY COALESCE(a.fKhID, 0), a.fCpID ORDER BY COALESCE(a.fKhID, 0), a.fCpID")
                .arg(billClassTable(), leftFirstJoin(c)),
            {iso(monthOf(month)), through(periodEnd)});
  return true;
}

bool replaceClosedBills(const QDate& month, const QDate& periodEnd) {
  db::Connection& c = vudConn();
  const QString heads = columnList(c, QStringLiteral("tVUD_CkDj_Tmp01"), QStringLiteral("tVUD_CkDj01"), false, true);
  const QString lines = columnList(c, QStringLiteral("tVUD_CkDj_Tmp02"), QStringLiteral("tVUD_CkDj02"), false, true);
  deleteClosedLines(c, periodEnd);
  c.execute(QStringLiteral("INSERT INTO tVUD_CkDj02 (%1) SELECT %1 FROM tVUD_CkDj_Tmp02 ORDER BY fInvID, fRowID")
                .arg(lines));
  c.execute(QStringLiteral("DELETE FROM tVUD_CkDj01 WHERE fInvDate < ?"), {through(periodEnd)});
  c.execute(QStringLiteral("INSERT INTO tVUD_CkDj01 (%1) SELECT %1 FROM tVUD_CkDj_Tmp01 ORDER BY fInvID").arg(heads));
  c.execute(QStringLiteral("UPDATE tVUD_InvSys SET fSysDate = ?"), {iso(nextMonth(month))});
  return true;
}

void loadClosingPeriod() {
  VudRecord& r = vud();
  r.sysDate = r.periodStart = r.periodEnd = QDate();
  getInvSys();
}

bool closingDue(const QDate& today) { return !(vud().periodEnd > today); }

JzResult runClosing(const std::function<void(int)>& step) {
  auto at = [&](int i) {
    if (step) step(i);
  };
  FastDeletes fastDeletes(vudConn());
  QDate month, end;
  try {
    loadClosingPeriod();
    month = vud().sysDate;
    end = vud().periodEnd;
    if (!month.isValid() || !end.isValid()) return {JzEnd::Failed, kNoMonth};
    at(0);
    if (!countOpenBills(end)) return {JzEnd::OpenBills, {}};
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: runClosing: %s\n", e.what());
    return {JzEnd::Failed, e.message()};
  }
  at(1);
  if (!refreshCkTj(end)) return {JzEnd::StatsFailed, {}};
  at(2);
  if (!buildOpeningBills(end)) return {JzEnd::OpeningFailed, {}};
  try {
    db::Connection& c = vudConn();
    db::Transaction tx = c.begin();
    at(3);
    archiveBills(month, end);
    at(4);
    archiveCkTj(month, end);
    archiveKhTj(month, end);
    at(5);
    replaceClosedBills(month, end);
    tx.commit();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: runClosing: %s\n", e.what());
    return {JzEnd::Failed, e.message()};
  }
  // The stock table would otherwise keep the closed month's figures and miss the approved
  // bills dated after the period end.
  try {
    loadClosingPeriod();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: runClosing: %s\n", e.what());
  }
  refreshAfterClosing(vudConn());
  return {JzEnd::Done, {}};
}

bool deleteOpeningBills(const QDate&, const QDate& periodStart) {
  db::Connection& c = vudConn();
  const db::Params p{kAutoMemo, iso(periodStart), through(periodStart)};
  const QString generated =
      QStringLiteral("fInvType = 0 AND fInvMemo = ? AND fInvDate >= ? AND fInvDate < ?");
  c.execute(QStringLiteral("DELETE FROM tVUD_CkDj02 WHERE fInvID IN (SELECT fInvID FROM tVUD_CkDj01 WHERE %1)")
                .arg(generated),
            p);
  c.execute(QStringLiteral("DELETE FROM tVUD_CkDj01 WHERE ") + generated, p);
  return true;
}

bool restoreBills(const QDate& month, const QDate&) {
  db::Connection& c = vudConn();
  const db::Params range = monthRange(previousMonth(month));
  const QString heads = columnList(c, QStringLiteral("tVUD_CkDj_Bak01"), QStringLiteral("tVUD_CkDj01"), false, true);
  const QString lines = columnList(c, QStringLiteral("tVUD_CkDj_Bak02"), QStringLiteral("tVUD_CkDj02"), false, true);
  c.execute(QStringLiteral("INSERT INTO tVUD_CkDj01 (%1) SELECT %1 FROM tVUD_CkDj_Bak01 WHERE %2 ORDER BY fInvID")
                .arg(heads, kMonthRange),
            range);
  c.execute(QStringLiteral("INSERT INTO tVUD_CkDj02 (%1) SELECT %1 FROM tVUD_CkDj_Bak02 WHERE %2 ORDER BY fInvID")
                .arg(lines, kMonthRange),
            range);
  return true;
}

bool deleteArchivedBills(const QDate& month, const QDate&) {
  db::Connection& c = vudConn();
  const db::Params range = monthRange(previousMonth(month));
  c.execute(QStringLiteral("DELETE FROM tVUD_CkDj_Bak02 WHERE ") + kMonthRange, range);
  c.execute(QStringLiteral("DELETE FROM tVUD_CkDj_Bak01 WHERE ") + kMonthRange, range);
  return true;
}

bool deleteArchivedCkTj(const QDate& month, const QDate&) {
  vudConn().execute(QStringLiteral("DELETE FROM tVUD_CkTj_Bak WHERE ") + kMonthRange,
                    monthRange(previousMonth(month)));
  return true;
}

bool stepBackMonth(const QDate& month, const QDate&) {
  vudConn().execute(QStringLiteral("UPDATE tVUD_InvSys SET fSysDate = ?"), {iso(previousMonth(month))});
  return true;
}

bool hasClosedMonth(const QDate& month) {
  db::Connection& c = vudConn();
  return !c.open(QStringLiteral("SELECT 1 FROM tVUD_CkDj_Bak01 WHERE ") + kMonthRange + c.dialect().limit(1),
                 monthRange(previousMonth(month)))
              .EOF_();
}

UnJzResult runUndoClosing(const std::function<void(int)>& step) {
  auto at = [&](int i) {
    if (step) step(i);
  };
  FastDeletes fastDeletes(vudConn());
  try {
    loadClosingPeriod();
    const QDate month = vud().sysDate, start = vud().periodStart;
    if (!month.isValid() || !start.isValid()) return {UnJzEnd::Failed, kNoMonth};
    if (!hasClosedMonth(month)) return {UnJzEnd::NothingClosed, {}};
    db::Connection& c = vudConn();
    db::Transaction tx = c.begin();
    at(0);
    deleteOpeningBills(month, start);
    at(1);
    restoreBills(month, start);
    at(2);
    deleteArchivedBills(month, start);
    at(3);
    deleteArchivedCkTj(month, start);
    at(4);
    stepBackMonth(month, start);
    tx.commit();
    loadClosingPeriod();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: runUndoClosing: %s\n", e.what());
    return {UnJzEnd::Failed, e.message()};
  }
  at(5);
  refreshCkTj(stockCutOffToday());
  return {UnJzEnd::Done, {}};
}

}  // namespace zk_Vud_Ocx
