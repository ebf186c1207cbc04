/*
 * Turns attendance records into payroll figures: each salary table has a list of variables in
 * tKq_Gz_Set and a values table with one column per variable and one row per employee. savePayVars
 * stores the list and lets createPayVarTable bring the columns into line with it. calcPayVariables
 * then builds one grouped query per variable, from the day records or from the simple register,
 * and replaces all rows in one transaction. The values table also records the month and the mode
 * of its last count, which recountPayVariables reads back to count again the same way.
 */
#include "zk_Kq_Ocx/mdlKqGz.h"

#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "shared/Period.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/mdlKq2.h"

#include <QHash>
#include <QRegularExpression>

namespace zk_Kq_Ocx {

namespace {

// calcPayVariables compares an error with this text to choose the message icon, so a settings
// error must use this constant itself.
const QString kSettingsError = QStringLiteral("考勤设置错误，请重新进行“工资(考勤)变量设定”！");

// A code without a number would give 0 here, so the callers first make sure that payTableNumber or
// payVarTableName is not empty.
qlonglong tableNumber(const QString& payCode) { return payTableNumber(payCode).toLongLong(); }

// The values table's columns that are no variable: the employee and what the values were
// counted for.
const QStringList& countColumns() {
  // The order matters: calcPayVariables names the columns in this order and then binds the month
  // before the state.
  static const QStringList c{shared::kPayVarMonthColumn, shared::kPayVarStateColumn};
  return c;
}

// Such names are refused as variable codes and left out when the columns of a values table are
// listed.
bool isOwnColumn(const QString& name) {
  return name.compare(QLatin1String("fCode"), Qt::CaseInsensitive) == 0 || countColumns().contains(name, Qt::CaseInsensitive);
}

QString countColumnType(const db::Dialect& d, const QString& column) {
  // Six characters hold the month as countedMonthOf writes it, "202405" for May 2024.
  return column == shared::kPayVarMonthColumn ? d.columnType(db::ColKind::Text, 6) : d.columnType(db::ColKind::Integer, 0);
}

// A values table made before the count was recorded gets its columns, empty.
void ensureCountColumns(db::Connection& conn, const QString& table) {
  const db::Dialect& d = conn.dialect();
  for (const QString& c : countColumns())
    if (!d.columnExists(conn, table, c))
      conn.execute(QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(db::checkName(table), c, countColumnType(d, c)));
}

// The variable columns of an existing values table, as the engine names them.
QStringList valueColumns(db::Connection& conn, const QString& table) {
  // The condition is never true, so the query gives the column names without reading a row.
  db::Recordset rs = conn.open(QStringLiteral("SELECT * FROM ") + db::checkName(table) + QStringLiteral(" WHERE 1 = 0"));
  QStringList cols;
  for (int i = 0; i < rs.fieldCount(); ++i)
    if (!isOwnColumn(rs.field(i).name)) cols << rs.field(i).name;
  // Columns added by another tool are in this list too; createPayVarTable sorts them out.
  return cols;
}

// Order counts as well as content: A, B against B, A is a difference, so moving a variable in the
// list also rebuilds the table.
bool sameCodes(const QStringList& a, const QStringList& b) {
  if (a.size() != b.size()) return false;
  for (int i = 0; i < a.size(); ++i)
    if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
  return true;
}

QStringList storedCodes(db::Connection& conn, const QString& payCode) {
  QStringList codes;
  for (const PayVar& v : loadPayVars(conn, payCode)) codes << v.code;
  return codes;
}

// Drops and creates the table with the given codes, putting back every employee row and
// the values of the codes that remain. Columns that were never codes (another tool's) come
// along with their types and values, and the table's indexes are made again.
void rebuildValues(db::Connection& conn, const QString& table, const QStringList& codes,
                   const QStringList& kept = {}) {
  const db::Dialect& d = conn.dialect();
  const bool pg = d.engine() == db::Engine::PostgreSQL;
  QStringList keptTypes, indexNames, indexSql;
  // The types have to be read while the old table still exists. A type goes into the CREATE TABLE
  // text unbound, so one that is missing or not plain stops the rebuild here, before anything is
  // dropped.
  if (!kept.isEmpty()) {
    QHash<QString, QString> types;
    for (const db::StoredColumn& c : db::storedColumns(conn, table)) types.insert(c.name.toLower(), c.type);
    for (const QString& c : kept) {
      const QString type = types.value(c.toLower());
      if (type.isEmpty() || !db::isPlainType(type))
        throw db::Error(QStringLiteral("%1 的栏目 %2 的类型无法保留: %3").arg(table, c, type));
      keptTypes << type;
    }
  }
  if (d.tableExists(conn, table)) {
    // Dropping the table takes its indexes along, so their definitions are collected first. SQLite
    // gives no SQL text for the indexes it makes by itself, and those are left out.
    db::Recordset ix =
        pg ? conn.open(QStringLiteral("SELECT c.relname, pg_get_indexdef(i.indexrelid) FROM pg_index i "
                                      "JOIN pg_class c ON c.oid = i.indexrelid WHERE i.indrelid = to_regclass(CAST(? AS TEXT))"),
                       {table.toLower()})
           : conn.open(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                      "AND lower(tbl_name) = lower(?) AND sql IS NOT NULL"),
                       {table});
    for (; !ix.EOF_(); ix.MoveNext()) {
      indexNames << ix[0].toString();
      indexSql << ix[1].toString();
    }
  }
  // A table counted before keeps what its values were counted for; a new one gets the
  // columns from its first count.
  QStringList counts;
  if (d.tableExists(conn, table))
    for (const QString& c : countColumns())
      if (d.columnExists(conn, table, c)) counts << c;
  struct Row {
    vb::Variant code;
    // Lower-case keys let a code whose letter case was changed find its old value again.
    QHash<QString, vb::Variant> values;  // lower-case column -> value
  };
  std::vector<Row> rows;
  // All rows are held in memory while the table is dropped and made again.
  if (d.tableExists(conn, table)) {
    db::Recordset rs = conn.open(QStringLiteral("SELECT * FROM ") + db::checkName(table));
    for (; !rs.EOF_(); rs.MoveNext()) {
      Row r;
      for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString name = rs.field(i).name.toLower();
        if (name == QLatin1String("fcode")) r.code = rs[i];
        else r.values.insert(name, rs[i]);
      }
      rows.push_back(std::move(r));
    }
    conn.execute(QStringLiteral("DROP TABLE ") + db::checkName(table));
  }
  QStringList defs{QStringLiteral("fCode ") + d.columnType(db::ColKind::Text, 10)};
  // The columns come out as fCode, the codes in list order, the count columns, then the kept ones.
  // createPayVarTable compares the codes in this order on its next call.
  for (const QString& c : codes) defs << d.quote(c) + u' ' + d.columnType(db::ColKind::Currency, 0);
  for (const QString& c : counts) defs << c + u' ' + countColumnType(d, c);
  for (int i = 0; i < kept.size(); ++i) defs << d.quote(kept[i]) + u' ' + keptTypes[i];
  conn.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(db::checkName(table), defs.join(QStringLiteral(", "))));
  // An index on a removed code's column goes with the column.
  for (const QString& sql : indexSql) conn.executeTolerant(sql);
  if (rows.empty()) return;
  // The values that remain keep the month they were counted for.
  const QStringList all = codes + counts + kept;
  QStringList cols{QStringLiteral("fCode")}, marks{QStringLiteral("?")};
  for (const QString& c : all) {
    cols << d.quote(c);
    marks << QStringLiteral("?");
  }
  const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
  for (const Row& r : rows) {
    db::Params p{r.code};
    // A code that had no column before gets NULL until the next count. Going from A, B to A, C
    // keeps the values of A, loses those of B and leaves C NULL.
    for (const QString& c : all) p.push_back(r.values.value(c.toLower(), vb::Variant::null()));
    conn.execute(insert, p);
  }
}

// Where clause and parameters of one full-mode variable; "" and a message on a bad setting.
struct VarQuery {
  // The complete SELECT, with the employee code in column 0 and the figure in column 1; to be used
  // only when error is empty.
  QString sql;
  // Bound by position, so whoever adds a condition must push its value at the same point.
  db::Params params;
  QString error;
};

VarQuery fullQuery(const PayVar& v, int year, int month, const QDate& start, const QDate& end) {
  VarQuery q;
  QStringList where;
  if (!v.shift.isEmpty()) {
    where << QStringLiteral("fNum2 = ?");
    q.params.push_back(v.shift);
  }
  // Both days belong to the range. The upper bound is the day after, exclusive, so that a record
  // of the last day that carries a time still counts: up to 31 May becomes fDate < 1 June.
  auto inRange = [&](const QDate& from, const QDate& to) {
    where << QStringLiteral("fDate >= ? AND fDate < ?");
    q.params.push_back(from);
    q.params.push_back(to.addDays(1));
  };
  // The whole month and the year go by the fYear and fMonth stored in the record, not by start and
  // end. The year takes in every record of that year, also of months after the one being counted.
  if (v.period == QStringLiteral("整月")) {
    where << QStringLiteral("fYear = ? AND fMonth = ?");
    q.params.push_back(year);
    q.params.push_back(month);
  } else if (v.period == QStringLiteral("本年")) {
    where << QStringLiteral("fYear = ?");
    q.params.push_back(year);
  } else if (v.period == QStringLiteral("休假日")) {
    // Holidays of this accounting period only, not of every day on record.
    where << QStringLiteral("fJrCode IS NOT NULL AND fJrCode <> ''");
    inRange(start, end);
  } else if (v.period.isEmpty()) {
    inRange(start, end);
  } else {
    bool ok = false;
    const int n = v.period.trimmed().toInt(&ok);
    // The period must be a day number from 1 to 31; any other text is a formula error.
    if (!ok || n < 1 || n > 31) {
      q.error = QStringLiteral("公式有错！,请修正公式!");
      return q;
    }
    // Day n of the accounting period begins a range of one month. With start on 1 March 2024 and n
    // = 26 it runs from 26 March to 25 April. With start on 1 January 2024 and n = 31, one month
    // after 31 January is 29 February, so the range ends on 28 February.
    const QDate from = start.addDays(n - 1);
    inRange(from, from.addMonths(1).addDays(-1));
  }
  // The content becomes a column name inside the SQL text and cannot be bound, so exactly t01 to
  // t15 pass; "t1", "t16" and "T01" are settings errors.
  static const QRegularExpression item(QStringLiteral("^t(0[1-9]|1[0-5])$"));
  if (!item.match(v.content).hasMatch()) {
    q.error = kSettingsError;
    return q;
  }
  if (!v.filter.isEmpty()) {
    // One comparison operator and one decimal number. Only the operator goes into the SQL text;
    // the number is bound. For content t03 the filter ">= 0.5" becomes "t03 >= ?" with 0.5.
    static const QRegularExpression cond(QStringLiteral("^\\s*(<>|>=|<=|=|>|<)\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+))\\s*$"));
    const QRegularExpressionMatch m = cond.match(v.filter);
    if (!m.hasMatch()) {
      q.error = kSettingsError;
      return q;
    }
    where << v.content + u' ' + m.captured(1) + QStringLiteral(" ?");
    q.params.push_back(m.captured(2).toDouble());
  }
  // COUNT takes the records where the item is not NULL, zeros included; every sumType other than 1
  // adds up.
  const QString figure = v.sumType == 1 ? QStringLiteral("COUNT(%1)").arg(v.content) : QStringLiteral("SUM(%1)").arg(v.content);
  q.sql = QStringLiteral("SELECT fCode, %1 FROM tKq_Data_Day").arg(figure);
  if (!where.isEmpty()) q.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
  q.sql += QStringLiteral(" GROUP BY fCode");
  return q;
}

// Simple mode uses the content alone: shift, period, filter and sumType of the variable have no
// effect here.
VarQuery simpleQuery(db::Connection& conn, const PayVar& v, int year, int month) {
  // The caption selects the column, so the name put into the SQL text always comes from this table
  // and never from the stored setting.
  static const QHash<QString, QString> columns{
      {QStringLiteral("出勤"), QStringLiteral("goday")},       {QStringLiteral("旷工"), QStringLiteral("noworkday")},
      {QStringLiteral("病假"), QStringLiteral("sickday")},     {QStringLiteral("事假"), QStringLiteral("thingday")},
      {QStringLiteral("探亲"), QStringLiteral("seeparentday")}, {QStringLiteral("其它"), QStringLiteral("elseday")},
  };
  VarQuery q;
  const auto it = columns.find(v.content);
  if (it == columns.end()) {
    q.error = kSettingsError;
    return q;
  }
  // One row per employee and month; rows of several departments add up.
  // The month by value: "05" and "5" are one register month.
  QString where;
  try {
    where = monthCondition(storedMonthTexts(conn, year, month), q.params);
  } catch (const db::Error& e) {
    // Finding the stored month texts needs the database and runs outside the caller's try block,
    // so a failure is handed back like a bad setting.
    q.error = e.message();
    return q;
  }
  q.sql = QStringLiteral("SELECT fcode, SUM(%1) FROM tKq_Data_Simple WHERE %2 GROUP BY fcode").arg(*it, where);
  return q;
}

}  // namespace

QString countedMonthOf(const QDate& date) { return date.toString(QStringLiteral("yyyyMM")); }

// An empty name means there is no table to work on; savePayVars throws on it, createPayVarTable
// does nothing and countedState answers 1.
QString payVarTableName(const QString& payCode) {
  const QString n = payTableNumber(payCode);
  return n.isEmpty() ? QString() : QStringLiteral("tKq_Data_Gz") + n;
}

int getPayVarCount(db::Connection& conn, const QString& payCode) {
  if (payTableNumber(payCode).isEmpty()) return 0;
  db::Recordset rs = conn.open(QStringLiteral("SELECT COUNT(*) FROM tKq_Gz_Set WHERE fgzb = ?"), {tableNumber(payCode)});
  return rs.EOF_() ? 0 : int(rs[0].toLong());
}

std::vector<PayVar> loadPayVars(db::Connection& conn, const QString& payCode) {
  std::vector<PayVar> vars;
  if (payTableNumber(payCode).isEmpty()) return vars;
  // fID is the position in the list, so the variables come in the order they were saved, which is
  // also the order of the value columns.
  db::Recordset rs = conn.open(QStringLiteral("SELECT fCode, fName, fbc, ftime, fContent, fFilter, fSumType FROM tKq_Gz_Set"
                                              " WHERE fgzb = ? ORDER BY fID"),
                               {tableNumber(payCode)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    PayVar v;
    v.code = rs[0].toString();
    v.name = rs[1].toString();
    v.shift = rs[2].toString();
    v.period = rs[3].toString();
    v.content = rs[4].toString();
    v.filter = rs[5].toString();
    v.sumType = rs[6].isNull() ? 0 : int(rs[6].toLong());
    vars.push_back(v);
  }
  return vars;
}

QString checkPayVarCodes(const std::vector<PayVar>& vars) {
  for (size_t i = 0; i < vars.size(); ++i) {
    const QString row = QStringLiteral("第%1行<考勤变量编号>").arg(i + 1);
    const QString& c = vars[i].code;
    if (!db::isValidName(c) || isOwnColumn(c))
      return row + QStringLiteral("不能用作栏目名 !");
    // Each code is compared with the rows above it, so the later one is reported: A, b, a names
    // row 3. Values are looked up by lower-case column name, so codes differing only in case would
    // share one value.
    for (size_t j = 0; j < i; ++j)
      if (vars[j].code.compare(c, Qt::CaseInsensitive) == 0) return row + QStringLiteral("不可重复 !");
  }
  return {};
}

void savePayVars(db::Connection& conn, const QString& payCode, const std::vector<PayVar>& vars) {
  const QString table = payVarTableName(payCode);
  if (table.isEmpty()) throw db::Error(QStringLiteral("工资表编号无效: ") + payCode);
  const QString refused = checkPayVarCodes(vars);
  if (!refused.isEmpty()) throw db::Error(refused);
  db::Transaction t(conn);
  // Must be read before the delete below: createPayVarTable uses it to tell the column of a
  // removed variable, which goes, from another tool's column, which stays.
  const QStringList former = storedCodes(conn, payCode);
  // A variable keeps, by its code, the values of columns this window does not know.
  const db::KeptColumns kept(conn, QStringLiteral("tKq_Gz_Set"), {QStringLiteral("fgzb"), QStringLiteral("fCode")},
                             {QStringLiteral("fID"), QStringLiteral("fbc"), QStringLiteral("ftime"),
                              QStringLiteral("fContent"), QStringLiteral("fFilter"), QStringLiteral("fSumType"),
                              QStringLiteral("fName")},
                             QStringLiteral("fgzb = ?"), {tableNumber(payCode)});
  conn.execute(QStringLiteral("DELETE FROM tKq_Gz_Set WHERE fgzb = ?"), {tableNumber(payCode)});
  for (size_t i = 0; i < vars.size(); ++i) {
    const PayVar& v = vars[i];
    // fID is numbered anew from 1 on each save, following the order of vars.
    conn.execute(QStringLiteral("INSERT INTO tKq_Gz_Set (fID, fgzb, fCode, fbc, ftime, fContent, fFilter, fSumType, fName)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {int(i + 1), tableNumber(payCode), v.code, v.shift, v.period, v.content, v.filter, v.sumType, v.name});
  }
  // Needs the new rows in place, as the kept values go back by fgzb and fCode.
  kept.restore(conn);
  // Reads the codes from the database, so it has to follow the inserts; being inside the
  // transaction, a failed rebuild also undoes the new list.
  createPayVarTable(conn, payCode, former);
  t.commit();
}

// With stored codes A, C, former codes A, B and table columns A, B, X, the known columns are A, B
// and X is kept. A, B differs from A, C, so the table is rebuilt with A, C and X. Without former
// codes, B would be kept as well.
void createPayVarTable(db::Connection& conn, const QString& payCode, const QStringList& former) {
  const QString table = payVarTableName(payCode);
  if (table.isEmpty()) return;
  const QStringList codes = storedCodes(conn, payCode);
  // A column that is neither a code nor a former one belongs to someone else and stays.
  QStringList known, kept;
  if (conn.dialect().tableExists(conn, table)) {
    for (const QString& c : valueColumns(conn, table))
      (codes.contains(c, Qt::CaseInsensitive) || former.contains(c, Qt::CaseInsensitive) ? known : kept) << c;
    if (sameCodes(known, codes)) return;
  }
  rebuildValues(conn, table, codes, kept);
}

bool calcPayVariables(db::Connection& conn, const QDate& date, int thisDay, int kqState, const QString& payCode,
                      const std::function<void(const QString&, int)>& message) {
  // A salary table without variables is no error; its values table is not touched.
  if (getPayVarCount(conn, payCode) == 0) return true;
  const std::vector<PayVar> vars = loadPayVars(conn, payCode);
  if (vars.empty()) return true;
  const QDate start = shared::getStartDate(date, thisDay);
  const QDate end = shared::getEndDate(start);
  // Any state but 0 means the day records.
  const bool full = kqState != 0;

  // All queries are built before the table is touched, so one bad variable ends the count with the
  // old values in place.
  std::vector<VarQuery> queries;
  for (const PayVar& v : vars) {
    VarQuery q = full ? fullQuery(v, date.year(), date.month(), start, end) : simpleQuery(conn, v, date.year(), date.month());
    if (!q.error.isEmpty()) {
      if (message) message(q.error, q.error == kSettingsError ? ui::vbExclamation : 0);
      return false;
    }
    queries.push_back(std::move(q));
  }

  const db::Dialect& d = conn.dialect();
  const QString table = payVarTableName(payCode);
  try {
    db::Transaction t(conn);
    // The order is needed: a table made new here has no count columns yet, and the next call adds
    // them.
    createPayVarTable(conn, payCode);
    ensureCountColumns(conn, table);
    // This query alone decides who gets a row. Full mode takes employees with a day record between
    // start and end, whatever periods the variables use; simple mode takes everyone in the
    // register, whatever the month.
    db::Recordset who = full ? conn.open(QStringLiteral("SELECT DISTINCT fCode FROM tKq_Data_Day WHERE fDate >= ? AND fDate < ?"
                                                        " AND fCode IS NOT NULL ORDER BY fCode"),
                                         {start, end.addDays(1)})
                             : conn.open(QStringLiteral("SELECT DISTINCT fcode FROM tKq_Data_Simple WHERE fcode IS NOT NULL"
                                                        " ORDER BY fcode"));
    // One grouped query per variable over every employee.
    std::vector<QHash<QString, double>> values(queries.size());
    for (size_t k = 0; k < queries.size(); ++k) {
      db::Recordset rs = conn.open(queries[k].sql, queries[k].params);
      // A NULL figure is left out of the map and so becomes 0 in the employee's row.
      for (; !rs.EOF_(); rs.MoveNext())
        if (!rs[1].isNull()) values[k].insert(rs[0].toString(), vb::CDbl(rs[1]));
    }
    QStringList codes;
    for (const PayVar& v : vars) codes << v.code;
    // An employee keeps the values of the columns another tool added to the table.
    const db::KeptColumns kept(conn, table, {QStringLiteral("fCode")}, codes + countColumns());
    // Every row goes, so an employee who is not found this time does not keep figures of an
    // earlier count.
    conn.execute(QStringLiteral("DELETE FROM ") + db::checkName(table));
    QStringList cols{QStringLiteral("fCode")}, marks{QStringLiteral("?")};
    for (const PayVar& v : vars) {
      cols << d.quote(v.code);
      marks << QStringLiteral("?");
    }
    // Each row says which attendance month and which way it was counted, so that payroll
    // does not pay one month's attendance in another month.
    for (const QString& c : countColumns()) {
      cols << c;
      marks << QStringLiteral("?");
    }
    const QString counted = countedMonthOf(date);
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    for (; !who.EOF_(); who.MoveNext()) {
      const QString code = who[0].toString();
      db::Params p{code};
      for (size_t k = 0; k < vars.size(); ++k) p.push_back(vb::Currency::fromDouble(values[k].value(code, 0.0)));
      // Month first, then state, as countColumns lists them. The state is stored as 1 or 0, so a
      // kqState of 2 is recorded as 1.
      p.push_back(counted);
      p.push_back(full ? 1 : 0);
      conn.execute(insert, p);
    }
    // Only after the inserts, since kept values are matched to rows by fCode; those of an employee
    // without a new row have nowhere to go.
    kept.restore(conn);
    t.commit();
  } catch (const db::Error& e) {
    if (message) message(e.message(), ui::vbExclamation);
    return false;
  }
  return true;
}

// Without a table, a state column or a recorded state the answer is 1, the day records.
int countedState(db::Connection& conn, const QString& payCode) {
  const QString table = payVarTableName(payCode);
  const db::Dialect& d = conn.dialect();
  if (table.isEmpty() || !d.tableExists(conn, table) || !d.columnExists(conn, table, shared::kPayVarStateColumn)) return 1;
  // A count writes the same state into all its rows, so MAX simply reads that one value, and gives
  // NULL for an empty table.
  db::Recordset rs = conn.open(QStringLiteral("SELECT MAX(%1) FROM %2").arg(shared::kPayVarStateColumn, db::checkName(table)));
  return rs.EOF_() || rs[0].isNull() ? 1 : int(rs[0].toLong());
}

bool recountPayVariables(db::Connection& conn, const QDate& date, int thisDay, const QString& payCode,
                         const std::function<void(const QString&, int)>& message) {
  int state = 1;
  try {
    // Read before calcPayVariables replaces the rows that hold it. The try block stands here
    // because the one in calcPayVariables does not cover this query.
    state = countedState(conn, payCode);
  } catch (const db::Error& e) {
    if (message) message(db::userText(e), ui::vbExclamation);
    return false;
  }
  return calcPayVariables(conn, date, thisDay, state, payCode, message);
}

}  // namespace zk_Kq_Ocx
