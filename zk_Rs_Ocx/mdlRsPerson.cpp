/*
 * Builds and runs the SQL that lists, filters, counts, deletes and moves employees in tRsBasic,
 * and upgrades older account sets. A condition travels as an SqlTerm: staffListCondition feeds
 * openStaffList, while quickFilter's term passes through statsCondition into openStatsList and
 * countByValue. Placeholders are positional, so text and values must grow together in the same
 * order. The functions that answer a status catch db::Error themselves and commit as their last
 * step; the others let it reach the caller. The openers put in by plugStaffPage are the only state
 * kept between calls.
 */
#include "zk_Rs_Ocx/mdlRsPerson.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "ui/MsgBox.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"
#include "zk_Brief/mdlSeek.h"
#include "zk_Rs_Ocx/tables.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

const QStringList& spouseColumns() {
  static const QStringList c{QStringLiteral("fpName"), QStringLiteral("fpBirthday"), QStringLiteral("fpZz"),
                             QStringLiteral("fpMz"),   QStringLiteral("fpHj"),       QStringLiteral("fpJg"),
                             QStringLiteral("fpPhone"), QStringLiteral("fpXl"),      QStringLiteral("fpRz"),
                             QStringLiteral("fpDw")};
  return c;
}

// Values bind by position: a text added without its values, or in another order, would shift the
// later values onto the wrong placeholders.
void append(SqlTerm& to, const SqlTerm& more) {
  to.sql += more.sql;
  to.params.insert(to.params.end(), more.params.begin(), more.params.end());
}

bool isNumberType(int dataType) { return dataType == 2 || dataType == 3; }

// The numeric value of a column, Null for a text that is no number, alike on both engines
// for the plain decimal forms stored in number columns.
QString numericValue(const db::Dialect& d, const QString& col) {
  const QString t = QStringLiteral("TRIM(CAST(%1 AS TEXT))").arg(col);
  // PostgreSQL raises an error when it casts a text that is no number, which would fail the whole
  // query; the CASE lets only matching texts reach the cast. '-3.5' and '.5' pass, '1e3' and ''
  // give Null.
  if (d.engine() == db::Engine::PostgreSQL)
    return QStringLiteral("CASE WHEN %1 ~ '^[-+]?[0-9]*[.]?[0-9]+$' THEN CAST(%1 AS DOUBLE PRECISION) END").arg(t);
  // Here the cast would not fail but turn 'abc' into 0, and the row would match a range such as 0
  // to 5. As Null it matches no range.
  return QStringLiteral("CASE WHEN %1 <> '' AND %1 NOT GLOB '*[^0-9.+-]*' THEN CAST(%1 AS REAL) END").arg(t);
}

StatsColumn columnOf(const db::Recordset& r) {
  return {r[QStringLiteral("FieldName")].toString().trimmed(), int(r[QStringLiteral("FieldDataType")].toLong())};
}

// Built on first use, so an opener can be plugged even while other static objects are being
// constructed. The slots are the window numbers 0 to 9.
std::array<StaffPageOpener, 10>& pageOpeners() {
  static std::array<StaffPageOpener, 10> o;
  return o;
}

}  // namespace

QString staffWindowTitle(int window) {
  static const char* const titles[] = {"基本资料", "家庭情况", "工作简历", "受训情况", "主要业绩",
                                       "历年评语", "本地亲属", "其它资料", "[其它资料]查询", "个人简历"};
  return window >= 0 && window < 10 ? QString::fromUtf8(titles[window]) : QString();
}

StaffPageOpener plugStaffPage(int window, StaffPageOpener opener) {
  if (window < 0 || window >= 10) return {};
  StaffPageOpener previous = std::move(pageOpeners()[window]);
  pageOpeners()[window] = std::move(opener);
  return previous;
}

std::optional<QString> openStaffPageWindow(int window) {
  // The range is tested before the slot is read. nullopt means that no window opened; a window
  // that opened without a condition to give answers an empty string instead.
  if (window < 0 || window >= 10 || !pageOpeners()[window]) {
    showMessage(QStringLiteral("「%1」尚未建成, 暂不能打开.").arg(staffWindowTitle(window)), ui::vbInformation);
    return std::nullopt;
  }
  const StaffPageOpener open = pageOpeners()[window];  // a copy: the page may plug openers itself
  return open();
}

QStringList staffStateNames(db::Connection& conn) {
  QStringList names{QStringLiteral("在职")};
  db::Recordset r = conn.open(QStringLiteral("SELECT BriefName FROM BriefDetail WHERE BriefType = ? ORDER BY ") +
                                  conn.dialect().orderBy(QStringLiteral("BriefCode")),
                              {QStringLiteral("rsstate")});
  for (; !r.EOF_(); r.MoveNext()) names << r[0].toString();
  // Size 1 means that the query gave no row, as the first name was put in before it.
  if (names.size() < 2) names << QStringLiteral("离职");
  return names;
}

QString selectList(const db::Dialect& d, const QString& fields, const QString& alias) {
  QStringList out;
  for (const QString& f : fields.split(u',', Qt::SkipEmptyParts)) {
    // Column names cannot be bound as values, so each is checked here before it is spliced.
    const QString n = d.name(f.trimmed());
    out << (alias.isEmpty() ? n : alias + u'.' + n);
  }
  if (out.isEmpty()) throw db::Error(QStringLiteral("no list columns"));
  return out.join(u',');
}

SqlTerm staffListCondition(const db::Dialect& d, const StaffListFilter& f) {
  (void)d;
  SqlTerm t{QStringLiteral("a.fzt = ?"), {f.state}};
  // The prefix term takes two values, hence the code given twice. Limit and chosen department are
  // joined by AND, so a department outside the user's limit yields no rows.
  if (!f.deptLimit.isEmpty()) append(t, {QStringLiteral(" AND ") + codePrefixTerm(QStringLiteral("a.fbmcode")), {f.deptLimit, f.deptLimit}});
  if (!f.deptCode.isEmpty()) append(t, {QStringLiteral(" AND ") + codePrefixTerm(QStringLiteral("a.fbmcode")), {f.deptCode, f.deptCode}});
  // The condition search's text stays whole over tRsBasic: put before its terms, an alias
  // would land inside its functions, and the print joins tRsDetail, which shares fCode.
  if (!f.seek.isEmpty())
    t.sql += QStringLiteral(" AND (") + zk_Brief::seekTermOn(f.seek, QStringLiteral("tRsBasic"), QStringLiteral("fCode"), QStringLiteral("a")) + u')';
  // The text names columns of b, so a query with this condition must join tRsDetail under that
  // alias, as openStaffList does. Without the parentheses an OR in the text would undo the state
  // and department terms.
  if (!f.detailSeek.isEmpty()) {
    t.sql += QStringLiteral(" AND (") + f.detailSeek + u')';
    for (const QString& v : f.detailSeekValues) t.params.push_back(v);
  }
  return t;
}

db::Recordset openStaffList(db::Connection& conn, const QString& fields, const StaffListFilter& f) {
  const db::Dialect& d = conn.dialect();
  const SqlTerm where = staffListCondition(d, f);
  QString sql = QStringLiteral("SELECT ") + selectList(d, fields, QStringLiteral("a")) + QStringLiteral(" FROM tRsBasic a");
  // Joined only when the condition needs b. The left join keeps employees without a tRsDetail row;
  // their b columns are Null.
  if (!f.detailSeek.isEmpty()) sql += QStringLiteral(" LEFT JOIN tRsDetail b ON a.fCode = b.fCode");
  sql += QStringLiteral(" WHERE ") + where.sql + QStringLiteral(" ORDER BY ") + d.orderBy(QStringLiteral("a.fCode"));
  return conn.open(sql, where.params);
}

// tRsBasic is not among them, as deleteStaff removes that row itself, by state. A record table
// left out here would keep its rows for a later employee with the same code.
const QStringList& staffRecordTables() {
  static const QStringList t{QStringLiteral("tRsBasic_P"), QStringLiteral("tRsDetail"), QStringLiteral("tRsFamily"),
                             QStringLiteral("tRsWork"),    QStringLiteral("tRsStudy"),  QStringLiteral("tRsResult"),
                             QStringLiteral("tRsTech"),    QStringLiteral("tRsMeed"),   QStringLiteral("tRsRemark"),
                             QStringLiteral("tRs_WorkState")};
  return t;
}

StaffChange deleteStaff(db::Connection& conn, const QString& code, int state) {
  try {
    db::Transaction tx = conn.begin();
    // The state is part of the delete, so test and change are one statement. When another user has
    // moved the employee meanwhile, the count is 0 and no record table is touched.
    if (conn.execute(QStringLiteral("DELETE FROM tRsBasic WHERE fCode = ? AND fzt = ?"), {code, state}) == 0)
      return StaffChange::Missing;
    // A later employee given the same code starts with empty record pages.
    const db::Dialect& d = conn.dialect();
    // An account set may lack some of these tables. Existence is asked first, as on PostgreSQL a
    // failed statement makes the rest of the transaction fail too.
    for (const QString& t : staffRecordTables())
      if (d.tableExists(conn, t)) conn.execute(QStringLiteral("DELETE FROM %1 WHERE fCode = ?").arg(d.name(t)), {code});
    tx.commit();
    return StaffChange::Done;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: deleteStaff: %s\n", e.what());
    return StaffChange::Failed;
  }
}

StaffChange changeStaffState(db::Connection& conn, const QString& code, int from, int to) {
  try {
    db::Transaction tx = conn.begin();
    // The old state in WHERE settles two users acting at once: the first moves the employee, the
    // second's update finds no row and gets Missing. A count above 1 also leaves without a commit.
    if (conn.execute(QStringLiteral("UPDATE tRsBasic SET fzt = ? WHERE fCode = ? AND fzt = ?"), {to, code, from}) != 1)
      return StaffChange::Missing;
    tx.commit();
    return StaffChange::Done;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: changeStaffState: %s\n", e.what());
    return StaffChange::Failed;
  }
}

int unreturnedItems(db::Connection& conn, const QString& table, const QString& code) {
  // backtime is compared as text, as PostgreSQL cannot compare a date column with ''. COUNT gives
  // one row even when nothing matches, so r[0] needs no EOF test.
  db::Recordset r = conn.open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fcode = ? AND (backtime IS NULL OR "
                                             "CAST(backtime AS TEXT) = '')")
                                  .arg(conn.dialect().name(table)),
                              {code});
  return int(r[0].toLong());
}

SpouseUpgrade upgradeSpouseTable(db::Connection& conn, QString* error) {
  try {
    const db::Dialect& d = conn.dialect();
    // tRsBasic_P itself marks the upgrade as done. It is created in the same transaction as its
    // data, so a failure takes it back and the next call tries again.
    if (d.tableExists(conn, QStringLiteral("tRsBasic_P"))) return SpouseUpgrade::NotNeeded;
    QStringList present;
    for (const QString& c : spouseColumns())
      if (d.columnExists(conn, QStringLiteral("tRsBasic"), c)) present << c;
    if (present.isEmpty()) return SpouseUpgrade::NotNeeded;
    const std::vector<db::TableDecl> all = tables();
    const auto decl = std::find_if(all.begin(), all.end(), [](const db::TableDecl& t) { return t.name == QLatin1String("tRsBasic_P"); });
    db::Transaction tx = conn.begin();
    db::ensureTable(conn, *decl);
    const QString cols = QStringLiteral("fCode,") + present.join(u',');
    // arg replaces both %1, so insert and select name the same columns in the same order. The
    // values are copied; the columns of tRsBasic stay.
    conn.execute(QStringLiteral("INSERT INTO tRsBasic_P (%1) SELECT %1 FROM tRsBasic WHERE fCode IS NOT NULL").arg(cols));
    QStringList marks;
    db::Params params{QStringLiteral("tRsBasic_P"), QStringLiteral("tRsBasic")};
    // All ten names are matched, even those whose column tRsBasic lacks. The values follow the
    // placeholders: new table, old table, then the names in lower case, as FieldName is lowered
    // too.
    for (const QString& c : spouseColumns()) {
      marks << QStringLiteral("?");
      params.push_back(c.toLower());
    }
    // Only the spouse rows move: any other row numbered from 69 on stays with tRsBasic.
    conn.execute(QStringLiteral("UPDATE RptListDetail SET fTable = ? WHERE ") + d.equalsNoCase(QStringLiteral("fTable")) +
                     QStringLiteral(" AND OrderID >= 69 AND ") + d.lower(QStringLiteral("FieldName")) + QStringLiteral(" IN (") +
                     marks.join(u',') + u')',
                 params);
    tx.commit();
    return SpouseUpgrade::Done;
  } catch (const db::Error& e) {
    if (error) *error = e.message();
    return SpouseUpgrade::Failed;
  }
}

const QStringList& basicDateColumns() {
  static const QStringList names{QStringLiteral("fBirthDay"),    QStringLiteral("fZcDay"),   QStringLiteral("fSpday"),
                                 QStringLiteral("contracttime"), QStringLiteral("grudtime"), QStringLiteral("worktime"),
                                 QStringLiteral("leavetime"),    QStringLiteral("roadmny"),  QStringLiteral("seepnt")};
  return names;
}

void upgradeBasicDateTypes(db::Connection& conn) {
  const db::Dialect& d = conn.dialect();
  if (!d.tableExists(conn, QStringLiteral("RptListDetail"))) return;
  QStringList marks;
  db::Params params{QStringLiteral("tRsBasic")};
  for (const QString& c : basicDateColumns()) {
    marks << QStringLiteral("?");
    params.push_back(c.toLower());
  }
  const QString rows = d.equalsNoCase(QStringLiteral("fTable")) + QStringLiteral(" AND ") +
                       d.lower(QStringLiteral("FieldName")) + QStringLiteral(" IN (") + marks.join(u',') + u')';
  // One of them a date already: the set has been upgraded, or its user chose the types.
  db::Recordset done =
      conn.open(QStringLiteral("SELECT COUNT(*) FROM RptListDetail WHERE ") + rows + QStringLiteral(" AND FieldDataType = 0"),
                params);
  // A single date row is enough: with eight rows of type 1 and one of type 0, nothing changes.
  // This also stops a second run after the first has set the types.
  if (done[0].toLong() > 0) return;
  conn.execute(QStringLiteral("UPDATE RptListDetail SET FieldDataType = 0 WHERE ") + rows +
                   QStringLiteral(" AND FieldDataType = 1"),
               params);
}

QuickFilter quickFilter(const db::Dialect& d, const QString& deptCode, const StatsColumn& column, const QString& text) {
  QuickFilter q;
  q.boxText = text;
  if (!deptCode.isEmpty()) {
    q.term.sql += QStringLiteral(" AND ") + codePrefixTerm(QStringLiteral("fBmCode"));
    q.term.params = {deptCode, deptCode};
  }
  if (text.isEmpty() || column.name.isEmpty()) return q;
  const QString f = d.name(column.name);
  QString like = text;
  // The search starts at index 1, so a text that begins with a comma is no range: ",5" is looked
  // for as "%,5%".
  const qsizetype comma = text.indexOf(u',', 1);
  if (comma > 0) {
    QString low = text.left(comma);
    QString high = text.mid(comma + 1);
    if (isNumberType(column.dataType)) {
      bool okLow = false, okHigh = false;
      double a = low.trimmed().isEmpty() ? 0 : low.trimmed().toDouble(&okLow);
      double b = high.trimmed().toDouble(&okHigh);
      if (low.trimmed().isEmpty()) okLow = true;
      // "10,5" gives a = 10 and b = 5, swapped to 5 and 10. When a bound is no number, as in
      // "x,5", no range is made and the whole text is searched as a pattern.
      if (okLow && okHigh && a != b) {
        if (a > b) std::swap(a, b);
        q.term.sql += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(numericValue(d, f));
        q.term.params.push_back(a);
        q.term.params.push_back(b);
        return q;
      }
      // Reached with equal numbers only: "7,7.0" leaves "7.0" in the box and searches "%7.0%".
      if (okLow && okHigh) {
        q.boxText = high;
        like = high;
      }
    } else if (low != high) {
      if (low > high) std::swap(low, high);
      q.term.sql += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(f);
      q.term.params.push_back(low);
      q.term.params.push_back(high);
      return q;
    } else {
      q.boxText = low;
      like = low;
    }
  }
  // Cast to text so that LIKE also works on number columns. "张%" is bound as it stands and finds
  // values beginning with 张.
  q.term.sql += QStringLiteral(" AND ") + d.likeNoCase(QStringLiteral("CAST(%1 AS TEXT)").arg(f));
  q.term.params.push_back(like.contains(u'%') ? like : u'%' + like + u'%');
  return q;
}

SqlTerm statsCondition(const db::Dialect& d, int state, const QString& deptLimit, const SqlTerm& extra) {
  (void)d;
  SqlTerm t{QStringLiteral("fzt = ?"), {state}};
  if (!deptLimit.isEmpty()) append(t, {QStringLiteral(" AND ") + codePrefixTerm(QStringLiteral("fBmCode")), {deptLimit, deptLimit}});
  append(t, extra);
  return t;
}

db::Recordset openStatsList(db::Connection& conn, const QString& fields, const SqlTerm& condition) {
  const db::Dialect& d = conn.dialect();
  return conn.open(QStringLiteral("SELECT ") + selectList(d, fields, {}) + QStringLiteral(" FROM tRsBasic WHERE ") + condition.sql +
                       QStringLiteral(" ORDER BY ") + d.orderBy(QStringLiteral("fCode")) + u',' + d.pinyin(QStringLiteral("fName")),
                   condition.params);
}

std::vector<ValueCount> countByValue(db::Connection& conn, const QString& column, const SqlTerm& condition) {
  const db::Dialect& d = conn.dialect();
  // Null and '' fall into one group: two Null rows and three empty ones give one entry with count
  // 5. Select, grouping and order use the same expression, as a grouped query on PostgreSQL needs.
  const QString v = QStringLiteral("COALESCE(CAST(%1 AS TEXT), '')").arg(d.name(column));
  db::Recordset r = conn.open(QStringLiteral("SELECT %1 AS t, COUNT(*) AS n FROM tRsBasic WHERE ").arg(v) + condition.sql +
                                  QStringLiteral(" GROUP BY ") + v + QStringLiteral(" ORDER BY ") + d.orderBy(v),
                              condition.params);
  std::vector<ValueCount> out;
  for (; !r.EOF_(); r.MoveNext()) out.push_back({r[0].toString(), long(r[1].toLong())});
  return out;
}

QString statsValueWord(const QString& caption, const QString& value) {
  static const QHash<QString, QString> sex{{QStringLiteral("0"), QStringLiteral("男")}, {QStringLiteral("1"), QStringLiteral("女")}};
  static const QHash<QString, QString> married{{QStringLiteral("0"), QStringLiteral("未婚")},
                                               {QStringLiteral("1"), QStringLiteral("已婚")},
                                               {QStringLiteral("2"), QStringLiteral("离异")},
                                               {QStringLiteral("3"), QStringLiteral("丧偶")}};
  // The Chinese captions are compared whatever the language in use; statsItemColumn hands out
  // FieldName_0 through caption0. A code that is not listed, such as "7", comes back unchanged.
  if (caption == QStringLiteral("性别")) return sex.value(value, value);
  if (caption == QStringLiteral("婚否")) return married.value(value, value);
  return value;
}

QStringList statsItems(db::Connection& conn, int language) {
  const db::Dialect& d = conn.dialect();
  const QString caption = language == 1 ? QStringLiteral("FieldName_1") : QStringLiteral("FieldName_0");
  db::Recordset r = conn.open(QStringLiteral("SELECT %1 FROM RptListDetail WHERE ").arg(caption) + d.equalsNoCase(QStringLiteral("fTable")) +
                                  QStringLiteral(" ORDER BY ") + d.orderBy(QStringLiteral("OrderID")) +
                                  QStringLiteral(", FieldName") + d.limit(52),
                              {QStringLiteral("tRsBasic")});
  QStringList out;
  for (; !r.EOF_(); r.MoveNext()) out << r[0].toString();
  return out;
}

StatsColumn statsItemColumn(db::Connection& conn, const QString& caption, int language, QString* caption0) {
  const db::Dialect& d = conn.dialect();
  const QString col = language == 1 ? QStringLiteral("FieldName_1") : QStringLiteral("FieldName_0");
  db::Recordset r = conn.open(QStringLiteral("SELECT FieldName, FieldName_0, FieldDataType FROM RptListDetail WHERE ") +
                                  d.equalsNoCase(QStringLiteral("fTable")) + QStringLiteral(" AND %1 = ? ORDER BY ").arg(col) +
                                  d.orderBy(QStringLiteral("OrderID")) + QStringLiteral(", FieldName") + d.limit(1),
                              {QStringLiteral("tRsBasic"), caption});
  // No row leaves caption0 untouched and answers an empty name, for which quickFilter adds no
  // value term. When two rows share a caption, the first by OrderID wins.
  if (r.EOF_()) return {};
  if (caption0) *caption0 = r[QStringLiteral("FieldName_0")].toString();
  return columnOf(r);
}

SeekColumns seekColumns(db::Connection& conn) {
  const db::Dialect& d = conn.dialect();
  db::Recordset r = conn.open(QStringLiteral("SELECT FieldName, FieldName_0, FieldDataType FROM RptListDetail WHERE ") +
                                  d.equalsNoCase(QStringLiteral("fTable")) +
                                  QStringLiteral(" AND FieldSeek = 1 AND FieldName_0 IS NOT NULL AND FieldName_0 <> '' ORDER BY ") +
                                  d.orderBy(QStringLiteral("OrderID")) + QStringLiteral(", FieldName"),
                              {QStringLiteral("tRsBasic")});
  SeekColumns out;
  for (; !r.EOF_(); r.MoveNext()) {
    // Captions and columns grow in step: index i of one belongs to index i of the other.
    out.captions << r[QStringLiteral("FieldName_0")].toString().trimmed();
    out.columns.push_back(columnOf(r));
  }
  return out;
}

bool clearUncaptionedColumns(db::Connection& conn) {
  try {
    db::Transaction tx = conn.begin();
    conn.execute(QStringLiteral("UPDATE RptListDetail SET FieldSelected = 0 WHERE ") + conn.dialect().equalsNoCase(QStringLiteral("fTable")) +
                     QStringLiteral(" AND (FieldName_0 IS NULL OR FieldName_0 = '')"),
                 {QStringLiteral("tRsBasic")});
    tx.commit();
    return true;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: clearUncaptionedColumns: %s\n", e.what());
    return false;
  }
}

}  // namespace zk_Rs_Ocx
