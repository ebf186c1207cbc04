/*
 * Keeps the definitions of salary tables, a head row in tgzb and items in tgzjg, and reshapes the
 * data table of each to match. loadStructure or newStructure starts a Structure, nextItemNumber,
 * deleteRow and copyStructure edit it in memory, and saveStructure checks it and writes it in one
 * transaction. An item's fNum ties it to its data column "Col" + fNum, so numbers have to stay
 * stable through edits. A changed structure goes through rebuildGzbTable, which copies the rows
 * into a new table using the same conversion SQL that droppedValues used to count the losses
 * beforehand.
 */
#include "zk_Gz_Ocx/mdlGzSet.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace zk_Gz_Ocx {

namespace {

// The one item type whose data column holds text; items of the other types are stored as numbers.
const QString kTextItem = QStringLiteral("文字栏");

qlonglong codeNumber(const QString& code) { return payTableNumber(code).toLongLong(); }

// The data table's columns, lower-cased name -> holds text.
QHash<QString, bool> dataColumns(db::Connection& conn, const QString& table) {
  // Keys are lower-cased because PostgreSQL folds unquoted names to lower case while SQLite
  // reports them as declared; callers look up col.toLower().
  QHash<QString, bool> cols;
  const bool pg = conn.engine() == db::Engine::PostgreSQL;
  db::Recordset rs =
      pg ? conn.open(QStringLiteral("SELECT column_name, data_type FROM information_schema.columns "
                                    "WHERE table_schema = current_schema() AND table_name = ?"),
                     {table.toLower()})
         : conn.open(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const QString type = rs[1].toString().toUpper();
    // Covers VARCHAR(10), "character varying" and TEXT; a type containing neither word counts as a
    // number.
    cols.insert(rs[0].toString().toLower(), type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT")));
  }
  return cols;
}

// Highest N among columns named "colN", or -1 when there is none. "col12" counts as 12; a name
// such as "colour" fails the number conversion and is passed over.
int highestColumn(const QHash<QString, bool>& cols) {
  int high = -1;
  for (auto it = cols.begin(); it != cols.end(); ++it) {
    if (!it.key().startsWith(QLatin1String("col"))) continue;
    bool ok = false;
    const int n = it.key().mid(3).toInt(&ok);
    if (ok) high = std::max(high, n);
  }
  return high;
}

// The old value as the new item's column takes it, or Null when it cannot.
QString converted(const db::Dialect& d, const QString& col, bool oldText, const GzbColumn& item) {
  // The result is an SQL expression, not a value. Its CASE forms have no ELSE, so a value that
  // does not fit becomes NULL instead of raising an error in the middle of the copy.
  const bool pg = d.engine() == db::Engine::PostgreSQL;
  if (!item.text) {
    if (!oldText) return pg ? QStringLiteral("CAST(%1 AS NUMERIC(19,4))").arg(col) : col;
    if (pg)
      return QStringLiteral("CASE WHEN %1 ~ '^\\s*[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)\\s*$' "
                            "THEN CAST(TRIM(%1) AS NUMERIC(19,4)) END")
          .arg(col);
    // SQLite has no built-in regular expressions, so a number is recognised by GLOB tests: no
    // characters but digits, dot and signs, no sign after the first place, at most one dot, at
    // least one digit. "-12.5" passes; "1-2" fails the second test, "1.2.3" the third and "-." the
    // last.
    return QStringLiteral("CASE WHEN TRIM(%1) <> '' AND TRIM(%1) NOT GLOB '*[^0-9.+-]*' AND "
                          "TRIM(%1) NOT GLOB '?*[+-]*' AND TRIM(%1) NOT GLOB '*.*.*' AND "
                          "TRIM(%1) GLOB '*[0-9]*' THEN CAST(TRIM(%1) AS REAL) END")
        .arg(col);
  }
  // trim_scale removes the zeros a NUMERIC column carries, so 12.5000 becomes "12.5" and is
  // measured by its real length.
  const QString asText = oldText ? col
                         : pg    ? QStringLiteral("CAST(trim_scale(CAST(%1 AS NUMERIC)) AS VARCHAR)").arg(col)
                                 : QStringLiteral("CAST(%1 AS TEXT)").arg(col);
  // A value that is too long is dropped, not cut. With width 4, "12.5" stays and "123.45" becomes
  // NULL.
  return QStringLiteral("CASE WHEN LENGTH(%1) <= %2 THEN %1 END").arg(asText).arg(item.width);
}

// The old value as text, used just to tell blank values from real ones when losses are counted.
QString asText(const db::Dialect& d, const QString& col, bool oldText) {
  if (oldText) return col;
  return d.engine() == db::Engine::PostgreSQL ? QStringLiteral("CAST(%1 AS VARCHAR)").arg(col)
                                              : QStringLiteral("CAST(%1 AS TEXT)").arg(col);
}

// Per item (by its place in items), the stored values its new column would not take.
std::vector<long> droppedValues(db::Connection& conn, const QString& table, const std::vector<GzbColumn>& items) {
  // One query counts the losses of all items, with one SUM for each. A value counts when it is
  // neither NULL nor blank but its conversion gives NULL: "abc" going into a number column counts,
  // an empty string does not.
  const db::Dialect& d = conn.dialect();
  const QHash<QString, bool> old = dataColumns(conn, table);
  QStringList sums;
  std::vector<int> at;
  for (size_t i = 0; i < items.size(); ++i) {
    const QString col = QStringLiteral("Col%1").arg(items[i].fNum);
    // An item without a column yet has nothing to lose; its count stays 0.
    if (!old.contains(col.toLower())) continue;
    const bool oldText = old.value(col.toLower());
    sums << QStringLiteral("SUM(CASE WHEN %1 IS NOT NULL AND TRIM(%2) <> '' AND (%3) IS NULL THEN 1 ELSE 0 END)")
                .arg(col, asText(d, col, oldText), converted(d, col, oldText, items[i]));
    // Remembers which item the next result column belongs to, since skipped items make the two
    // positions differ.
    at.push_back(int(i));
  }
  std::vector<long> dropped(items.size(), 0);
  if (sums.isEmpty()) return dropped;
  db::Recordset rs = conn.open(QStringLiteral("SELECT %1 FROM %2").arg(sums.join(QStringLiteral(", ")), table));
  if (rs.EOF_()) return dropped;
  // SUM over an empty table is NULL, which means nothing is lost.
  for (size_t k = 0; k < at.size(); ++k) dropped[size_t(at[k])] = rs[int(k)].isNull() ? 0 : long(rs[int(k)].toLong());
  return dropped;
}

// Puts the items in the order of their sequence numbers, compared as numbers so that 10 comes
// after 9, with fNum deciding between equals. A width of 0 or less becomes 10.
std::vector<GzbColumn> columnsOf(const std::vector<const ItemRow*>& saved) {
  std::vector<std::pair<double, const ItemRow*>> order;
  for (const ItemRow* r : saved) order.push_back({vb::Val(r->frow), r});
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->fNum < b.second->fNum;
  });
  std::vector<GzbColumn> cols;
  for (const auto& [seq, r] : order) cols.push_back({r->fNum, r->fsx == kTextItem, r->fcd > 0 ? r->fcd : 10});
  return cols;
}

void insertItems(db::Connection& conn, qlonglong code, const std::vector<const ItemRow*>& saved) {
  for (const ItemRow* r : saved)
    conn.execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fcd, fxs, fjs, flj, fgq, fNum) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {code, int(vb::Val(r->frow)), r->fName, r->fsx, r->fcd, r->fxs, int(r->fjs), int(r->flj),
                  int(r->fgq), r->fNum});
}


// What a data table holds besides its items, kept across a rebuild.
struct Kept {
  struct Column {
    QString name, type;
  };
  // The name and type pairs are read before the old table is dropped, as are the definitions
  // below; afterwards the schema could no longer supply them.
  std::vector<Column> columns;  // every stored column in order, with its declared type
  QStringList indexNames, indexSql;
  QStringList dependents, dependentKinds, dependentSql;  // views and triggers, in creation order
};

// A declared type read back from the schema, spliced into SQL: letters, digits, blanks,
// brackets and commas only.
bool isPlainType(const QString& type) {
  // An empty type is refused as well, which SQLite can report for a column declared without one.
  // The ASCII test is needed because isLetterOrNumber accepts letters of other scripts.
  for (const QChar c : type)
    if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u' ' && c != u'(' && c != u')' && c != u',' &&
        c != u'_')
      return false;
  return !type.trimmed().isEmpty();
}

Kept keptOf(db::Connection& conn, const QString& table) {
  Kept k;
  const bool pg = conn.engine() == db::Engine::PostgreSQL;
  // On PostgreSQL the system columns (attnum below 1) and dropped columns still listed in the
  // catalogue are left out; format_type gives the type with its length.
  db::Recordset cols =
      pg ? conn.open(QStringLiteral("SELECT a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
                                    "WHERE a.attrelid = to_regclass(CAST(? AS TEXT)) AND a.attnum > 0 "
                                    "AND NOT a.attisdropped ORDER BY a.attnum"),
                     {table.toLower()})
         : conn.open(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {table});
  for (; !cols.EOF_(); cols.MoveNext()) k.columns.push_back({cols[0].toString(), cols[1].toString()});
  // SQLite keeps no SQL text for the indexes it makes itself for constraints, so those are not
  // listed.
  db::Recordset ix =
      pg ? conn.open(QStringLiteral("SELECT c.relname, pg_get_indexdef(i.indexrelid) FROM pg_index i "
                                    "JOIN pg_class c ON c.oid = i.indexrelid "
                                    "WHERE i.indrelid = to_regclass(CAST(? AS TEXT)) ORDER BY c.oid"),
                     {table.toLower()})
         : conn.open(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                    "AND lower(tbl_name) = lower(?) AND sql IS NOT NULL ORDER BY rowid"),
                     {table});
  for (; !ix.EOF_(); ix.MoveNext()) {
    k.indexNames << ix[0].toString();
    k.indexSql << ix[1].toString();
  }
  if (pg) {
    // A view has one dependency entry for each column it uses, hence DISTINCT. Ordering by oid
    // gives creation order, in which a view comes after those it is built on.
    db::Recordset v = conn.open(
        QStringLiteral("SELECT DISTINCT v.oid, v.relname, pg_get_viewdef(v.oid) FROM pg_depend d "
                       "JOIN pg_rewrite r ON r.oid = d.objid JOIN pg_class v ON v.oid = r.ev_class "
                       "WHERE d.refobjid = to_regclass(CAST(? AS TEXT)) AND v.relkind = 'v' ORDER BY v.oid"),
        {table.toLower()});
    for (; !v.EOF_(); v.MoveNext()) {
      k.dependents << v[1].toString();
      k.dependentKinds << QStringLiteral("VIEW");
      k.dependentSql << QStringLiteral("CREATE VIEW %1 AS %2").arg(conn.dialect().quote(v[1].toString()), v[2].toString());
    }
    db::Recordset t = conn.open(QStringLiteral("SELECT tgname, pg_get_triggerdef(oid) FROM pg_trigger "
                                               "WHERE tgrelid = to_regclass(CAST(? AS TEXT)) AND NOT tgisinternal "
                                               "ORDER BY oid"),
                                {table.toLower()});
    for (; !t.EOF_(); t.MoveNext()) {
      k.dependents << t[0].toString();
      k.dependentKinds << QStringLiteral("TRIGGER");
      k.dependentSql << t[1].toString();
    }
  } else {
    // SQLite checks every view and trigger naming the table when the copy takes its name.
    const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(table), QRegularExpression::CaseInsensitiveOption);
    db::Recordset v = conn.open(QStringLiteral("SELECT name, type, sql FROM sqlite_master "
                                               "WHERE type IN ('view', 'trigger') AND sql IS NOT NULL ORDER BY rowid"));
    for (; !v.EOF_(); v.MoveNext()) {
      if (!named.match(v[2].toString()).hasMatch()) continue;
      k.dependents << v[0].toString();
      k.dependentKinds << v[1].toString().toUpper();
      k.dependentSql << v[2].toString();
    }
  }
  return k;
}

// A stored text column longer than the declared one keeps its length.
QString widerText(const QString& stored, int declared) {
  const QString t = stored.toUpper();
  if (t == QLatin1String("TEXT")) return QStringLiteral("TEXT");
  static const QRegularExpression sized(QStringLiteral("^(VARCHAR|CHARACTER VARYING|NVARCHAR|CHAR)\\s*\\((\\d+)\\)$"));
  const QRegularExpressionMatch m = sized.match(t);
  if (m.hasMatch() && m.captured(2).toInt() > declared) return QStringLiteral("VARCHAR(%1)").arg(m.captured(2));
  return {};
}

}  // namespace

const QStringList& itemTypes() {
  static const QStringList t = {QStringLiteral("数字栏"), QStringLiteral("文字栏"), QStringLiteral("底薪栏"),
                                QStringLiteral("计件栏"), QStringLiteral("计时栏"), QStringLiteral("考勤栏"),
                                QStringLiteral("存零栏"), QStringLiteral("实发栏")};
  return t;
}

const QStringList& roundingUnits() {
  static const QStringList u = {QStringLiteral("分"), QStringLiteral("角"), QStringLiteral("元"),
                                QStringLiteral("十元"), QStringLiteral("百元")};
  return u;
}

Structure newStructure() {
  Structure s;
  s.mode = 1;
  return s;
}

// Reads head and items into memory. With an empty table number or no head row it returns the
// Structure before mode is set to 2. Flags and numbers go through text and vb::Val, so a column
// may hold them either way.
Structure loadStructure(db::Connection& conn, const QString& code) {
  Structure s;
  const qlonglong n = codeNumber(code);
  if (payTableNumber(code).isEmpty()) return s;
  db::Recordset t = conn.open(QStringLiteral("SELECT fName, fformual, fcl, fbm FROM tgzb WHERE fcode = ?"), {n});
  if (t.EOF_()) return s;
  s.mode = 2;
  s.code = QString::number(n);
  s.name = t[0].toString();
  s.formula = t[1].toString();
  // An out-of-range value is drawn to the nearest end of 0 to 4, which is as many values as
  // roundingUnits has entries.
  s.fcl = std::clamp(int(vb::Val(t[2].toString())), 0, 4);
  s.fbm = vb::Val(t[3].toString()) != 0;
  db::Recordset items = conn.open(
      QStringLiteral("SELECT frow, fName, fsx, fcd, fxs, fjs, flj, fgq, fNum FROM tgzjg WHERE fGzCode = ? "
                     "ORDER BY frow, fNum"),
      {n});
  for (; !items.EOF_(); items.MoveNext()) {
    ItemRow r;
    r.frow = items[0].isNull() ? QString() : items[0].toString();
    r.fName = items[1].toString();
    r.fsx = items[2].toString();
    r.fcd = int(vb::Val(items[3].toString()));
    r.fxs = int(vb::Val(items[4].toString()));
    r.fjs = vb::Val(items[5].toString()) != 0;
    r.flj = vb::Val(items[6].toString()) != 0;
    r.fgq = vb::Val(items[7].toString()) != 0;
    r.fNum = int(vb::Val(items[8].toString()));
    // loadedMax separates stored items from those added later: a number above it was given out in
    // the window.
    s.loadedMax = std::max(s.loadedMax, r.fNum);
    s.rows.push_back(r);
  }
  s.highestInUse = s.loadedMax;
  const QString table = gzbTableName(s.code);
  // The data table can hold a higher column than the items do. Its number is kept as a floor so
  // that a new item does not take over that column's old values.
  if (conn.dialect().tableExists(conn, table)) s.columnFloor = highestColumn(dataColumns(conn, table));
  return s;
}

// With items up to 5 and a Col7 in the data table the next number is 8, and the one after it 9.
int nextItemNumber(Structure& s) {
  s.highestInUse = std::max(s.highestInUse, s.columnFloor) + 1;
  return s.highestInUse;
}

void deleteRow(Structure& s, int index) {
  if (index < 0 || index >= int(s.rows.size())) return;
  const int num = s.rows[size_t(index)].fNum;
  if (s.mode == 2 && num <= s.loadedMax) s.deleted.push_back(num);
  // Frees the number for the next new item. For a stored item the column floor still applies:
  // after deleting item 5 while Col5 exists, the next number is 6 again, not 5.
  if (num == s.highestInUse) --s.highestInUse;
  s.rows.erase(s.rows.begin() + index);
  s.changed = true;
}

// Replaces the rows of s by those of another salary table, numbered 1, 2, 3 in their order
// whatever their numbers were there. Name and formula of s stay as they are, and nothing is stored
// until saveStructure.
void copyStructure(db::Connection& conn, Structure& s, const QString& fromCode) {
  db::Recordset items = conn.open(
      QStringLiteral("SELECT frow, fName, fsx, fcd, fxs, fjs, flj, fgq FROM tgzjg WHERE fGzCode = ? ORDER BY frow, fNum"),
      {codeNumber(fromCode)});
  s.rows.clear();
  s.highestInUse = 0;
  for (; !items.EOF_(); items.MoveNext()) {
    ItemRow r;
    r.frow = items[0].isNull() ? QString() : items[0].toString();
    r.fName = items[1].toString();
    r.fsx = items[2].toString();
    r.fcd = int(vb::Val(items[3].toString()));
    r.fxs = int(vb::Val(items[4].toString()));
    r.fjs = vb::Val(items[5].toString()) != 0;
    r.flj = vb::Val(items[6].toString()) != 0;
    r.fgq = vb::Val(items[7].toString()) != 0;
    r.fNum = ++s.highestInUse;
    s.rows.push_back(r);
  }
  s.changed = true;
}

QStringList employeeFieldCaptions(db::Connection& conn) {
  QStringList captions;
  db::Recordset rs = conn.open(QStringLiteral("SELECT FieldName_0 FROM RptListDetail WHERE ") +
                                   conn.dialect().equalsNoCase(QStringLiteral("fTable")) +
                                   QStringLiteral(" ORDER BY OrderID, FieldID, FieldName"),
                               {QStringLiteral("tRsBasic")});
  for (; !rs.EOF_(); rs.MoveNext()) captions << rs[0].toString();
  return captions;
}

QStringList payVariableEntries(db::Connection& conn, const QString& code) {
  QStringList entries;
  // The attendance table need not exist, in which case there are no variables to offer.
  if (payTableNumber(code).isEmpty() || !conn.dialect().tableExists(conn, QStringLiteral("tKq_Gz_Set"))) return entries;
  // In the order the attendance library saved them.
  db::Recordset rs = conn.open(QStringLiteral("SELECT fCode, fName FROM tKq_Gz_Set WHERE fgzb = ? ORDER BY fID"),
                               {payTableNumber(code)});
  for (; !rs.EOF_(); rs.MoveNext())
    entries << rs[0].toString() + QLatin1Char('\t') + QLatin1Char('(') + rs[1].toString() + QLatin1Char(')');
  return entries;
}

// Returns the number of the first bad line, counted from 1 with blank lines included, or 0 when
// all pass. With sequence numbers 1, 2 and 3, "[3]=[1]+[2]*[工龄1]" passes, while "[9]=[1]" is
// refused with unknown set to "9". Just the bracketed words and the form of the target are
// checked, not the operators between them.
int checkFormulaText(const QString& text, const QStringList& sequenceNumbers, const QStringList& employeeCaptions,
                     const QStringList& variableEntries, QString* unknown) {
  QStringList codes;
  for (const QString& e : variableEntries) codes << e.section(QLatin1Char('\t'), 0, 0);
  static const QRegularExpression seniority(QStringLiteral("^工龄[1-5]$"));
  auto isTerm = [&](const QString& t) {
    return sequenceNumbers.contains(t) || seniority.match(t).hasMatch() || employeeCaptions.contains(t) ||
           codes.contains(t);
  };
  // Lines end in CR LF or a lone CR; a lone LF does not separate lines.
  const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\r")).split(QLatin1Char('\r'));
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty()) continue;
    const int eq = line.indexOf(QLatin1Char('='));
    bool ok = eq >= 0;
    QString word;
    if (ok) {
      const QString target = line.left(eq);
      // The target must reach right up to the equals sign: "[3] =[1]" is refused because of the
      // blank, and word stays empty since no name is to blame.
      ok = target.startsWith(QLatin1Char('[')) && target.endsWith(QLatin1Char(']')) && target.size() >= 2;
      if (ok && !sequenceNumbers.contains(target.mid(1, target.size() - 2))) {
        ok = false;
        word = target.mid(1, target.size() - 2);
      }
    }
    // Takes the bracket pairs to the right of the equals sign one after another. A missing closing
    // bracket gives close = -1, which clears ok and ends the loop with word empty.
    for (int p = eq + 1; ok;) {
      const int open = line.indexOf(QLatin1Char('['), p);
      if (open < 0) break;
      const int close = line.indexOf(QLatin1Char(']'), open + 1);
      ok = close > open && isTerm(line.mid(open + 1, close - open - 1));
      if (!ok && close > open) word = line.mid(open + 1, close - open - 1);
      p = close + 1;
    }
    if (!ok) {
      if (unknown) *unknown = word;
      return i + 1;
    }
  }
  return 0;
}

// Returns false when a check or the user's answer stops the save, with nothing stored; database
// failures leave as exceptions. Mode 0 means no structure is open and counts as done. The checks
// and the question come before the transaction, so no lock is held while a message waits.
bool saveStructure(db::Connection& conn, Structure& s, const SaveContext& ctx) {
  auto refuse = [&](const QString& text) {
    ctx.message(text, ui::vbOKOnly);
    return false;
  };
  if (s.mode == 0) return true;
  if (s.name.trimmed().isEmpty()) return refuse(QStringLiteral("工资表名称不能为空。"));
  QStringList seqs;
  for (const ItemRow& r : s.rows)
    if (!r.frow.trimmed().isEmpty()) seqs << r.frow.trimmed();
  QString unknown;
  if (const int bad = checkFormulaText(s.formula, seqs, ctx.employeeCaptions, ctx.variableEntries, &unknown)) {
    QString text = QStringLiteral("第%1行公式错误").arg(bad);
    if (!unknown.isEmpty()) {
      text += QStringLiteral("：无法识别 [") + unknown + QStringLiteral("]");
      // An item named by its name: the line names it by its 序号.
      for (const ItemRow& r : s.rows)
        if (r.fName == unknown.trimmed() && !r.frow.trimmed().isEmpty()) {
          text += QStringLiteral("，栏目请按序号引用，如 [") + r.frow.trimmed() + QStringLiteral("]");
          break;
        }
      text += QStringLiteral("。");
    }
    return refuse(text);
  }
  // This runs before blank rows are removed, so a row without a name needs a type too.
  for (const ItemRow& r : s.rows)
    if (r.fsx.isEmpty()) return refuse(QStringLiteral("工资表栏目 <%1> 的“类型”不能为空。").arg(r.fName));
  // An unchanged stored structure writes only its head row, so its items are not checked for
  // duplicates again.
  const bool itemsWritten = s.mode == 1 || s.changed;
  if (s.mode == 2 && s.changed) {
    // Blank rows made since loading are dropped; a stored item needs its name.
    for (size_t i = 0; i < s.rows.size();) {
      if (!s.rows[i].fName.trimmed().isEmpty()) {
        ++i;
      } else if (s.rows[i].fNum > s.loadedMax) {
        s.rows.erase(s.rows.begin() + long(i));
      } else {
        return refuse(QStringLiteral("工资栏目名称不能为空。"));
      }
    }
  }
  // These are pointers into s.rows: from here on no row may be added or removed until they have
  // been used.
  std::vector<const ItemRow*> saved;
  for (const ItemRow& r : s.rows)
    if (!r.fName.trimmed().isEmpty()) saved.push_back(&r);
  if (itemsWritten) {
    // Formula lines name items by 序号, and each name is its item's caption: both must be unique.
    for (size_t i = 0; i < saved.size(); ++i) {
      if (saved[i]->frow.trimmed().isEmpty())
        return refuse(QStringLiteral("工资表栏目 <%1> 的“序号”不能为空。").arg(saved[i]->fName));
      for (size_t j = 0; j < i; ++j) {
        // The distance from the first row plus 1 gives the row's position as the message counts
        // it.
        const auto row = [&](const ItemRow* r) { return long(r - s.rows.data()) + 1; };
        // Sequence numbers are compared by value, so "1" and "01" are duplicates.
        if (vb::Val(saved[j]->frow) == vb::Val(saved[i]->frow))
          return refuse(QStringLiteral("工资栏目序号与第 %1行重复。").arg(row(saved[j])));
        if (saved[j]->fName == saved[i]->fName)
          return refuse(QStringLiteral("工资栏目名称与第 %1行重复。").arg(row(saved[j])));
      }
    }
  }
  const std::vector<GzbColumn> columns = columnsOf(saved);
  const QString oldTable = gzbTableName(s.code);
  if (s.mode == 2 && s.changed && !saved.empty() && conn.dialect().tableExists(conn, oldTable)) {
    // Counts what the rebuild would clear, using the same column list, so the user can still
    // refuse.
    const std::vector<long> dropped = droppedValues(conn, oldTable, columns);
    QStringList lost;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (dropped[i] == 0) continue;
      for (const ItemRow* r : saved)
        if (r->fNum == columns[i].fNum) lost << QStringLiteral("%1: %2 个").arg(r->fName).arg(dropped[i]);
    }
    if (!lost.isEmpty() &&
        ctx.message(QStringLiteral("以下工资栏目已存的数据不符合新的类型或位数, 保存后将被清除:\n") +
                        lost.join(QLatin1Char('\n')) + QStringLiteral("\n是否继续保存?"),
                    ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
      return false;
  }

  db::Transaction tx = conn.begin();
  qlonglong code = codeNumber(s.code);
  const QString name = s.mode == 1 ? s.name.trimmed() : s.name;
  if (s.mode == 1) {
    db::Recordset max = conn.open(QStringLiteral("SELECT MAX(fcode) FROM tgzb"));
    // Codes continue from the highest one; the first salary table gets 1.
    code = (max.EOF_() || max[0].isNull() ? 0 : max[0].toLong()) + 1;
    conn.execute(QStringLiteral("INSERT INTO tgzb (fcode, fName, fformual, fhb, fcl, fbm) VALUES (?, ?, ?, ?, ?, ?)"),
                 {code, name, s.formula, ctx.baseMoneyCode, s.fcl, int(s.fbm)});
    insertItems(conn, code, saved);
    createGzbTable(conn, gzbTableName(QString::number(code)), QString::number(code));
  } else {
    const int n = conn.execute(
        QStringLiteral("UPDATE tgzb SET fName = ?, fformual = ?, fhb = ?, fcl = ?, fbm = ? WHERE fcode = ?"),
        {name, s.formula, ctx.baseMoneyCode, s.fcl, int(s.fbm), code});
    // No row was updated, so the head row is missing and is written again under the same code.
    if (n == 0)
      conn.execute(QStringLiteral("INSERT INTO tgzb (fcode, fName, fformual, fhb, fcl, fbm) VALUES (?, ?, ?, ?, ?, ?)"),
                   {code, name, s.formula, ctx.baseMoneyCode, s.fcl, int(s.fbm)});
    if (s.changed) {
      // Written anew by item number: deleted items go, the others keep their numbers and
      // the values of columns this window does not know.
      const db::KeptColumns kept(conn, QStringLiteral("tgzjg"), {QStringLiteral("fGzCode"), QStringLiteral("fNum")},
                                 {QStringLiteral("frow"), QStringLiteral("fName"), QStringLiteral("fsx"),
                                  QStringLiteral("fcd"), QStringLiteral("fxs"), QStringLiteral("fjs"),
                                  QStringLiteral("flj"), QStringLiteral("fgq")},
                                 QStringLiteral("fGzCode = ?"), {code});
      // kept has to be filled before this delete and restored after the insert, as it puts its
      // values back into rows found by fGzCode and fNum. The rebuild follows because it takes its
      // columns from the items just stored.
      conn.execute(QStringLiteral("DELETE FROM tgzjg WHERE fGzCode = ?"), {code});
      insertItems(conn, code, saved);
      kept.restore(conn);
      rebuildGzbTable(conn, QString::number(code));
    }
  }
  tx.commit();

  // The shared PayCode and the fields of s change only after the commit, so a failed save leaves
  // them as they were. Mode 2 then makes a further save update this table instead of creating a
  // second one.
  if (s.mode == 1) {
    gz().PayCode = QString::number(code);
    gz().PayName = name;
  }
  s.mode = 2;
  s.code = QString::number(code);
  s.name = name;
  s.changed = false;
  s.deleted.clear();
  return true;
}

// Replaces the data table by a copy with the columns of the stored items. Anything that throws
// before the commit undoes the whole exchange, including dropped views. Without a data table or
// without items it does nothing, so the rows of a table whose items are all gone stay.
void rebuildGzbTable(db::Connection& conn, const QString& code) {
  const db::Dialect& d = conn.dialect();
  const QString table = gzbTableName(code);
  if (table.isEmpty() || !d.tableExists(conn, table)) return;
  const std::vector<GzbColumn> items = gzbColumns(conn, code);
  if (items.empty()) return;
  db::Transaction tx = conn.begin();
  // Other workstations wait until the copy is in place: none of their rows is lost or half copied.
  if (d.engine() == db::Engine::PostgreSQL) conn.execute(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table));
  const QHash<QString, bool> old = dataColumns(conn, table);
  QString copy;
  for (int k = 1;; ++k) {
    // Starts with _New1 and counts on while the name is taken.
    copy = QStringLiteral("%1_New%2").arg(table).arg(k);
    if (!d.tableExists(conn, copy)) break;
  }
  // Columns, indexes, views and triggers other tools added come along; only the columns
  // of deleted items go. A base column stored longer than declared keeps its length.
  const Kept kept = keptOf(conn, table);
  static const QRegularExpression itemColumn(QStringLiteral("^col\\d+$"), QRegularExpression::CaseInsensitiveOption);
  const QStringList base = {QStringLiteral("fBmCode"), QStringLiteral("fBmName"), QStringLiteral("fNy"),
                            QStringLiteral("fcode"),   QStringLiteral("Fname"),   QStringLiteral("fygxz")};
  // Widths by position in base: the two lists must be changed together.
  const int baseWidth[] = {10, 40, 6, 10, 10, 40};
  QHash<QString, QString> baseTypes;
  std::vector<Kept::Column> extra;
  for (const Kept::Column& c : kept.columns) {
    // Searches backwards so that at ends at -1 for a column that is not a base column.
    int at = int(base.size()) - 1;
    while (at >= 0 && base[at].compare(c.name, Qt::CaseInsensitive) != 0) --at;
    if (at >= 0) {
      const QString wider = widerText(c.type, baseWidth[at]);
      if (!wider.isEmpty()) baseTypes.insert(base[at].toLower(), wider);
    } else if (!itemColumn.match(c.name).hasMatch()) {
      // The type goes into ALTER TABLE as text and cannot be bound. The check runs before anything
      // is dropped.
      if (!isPlainType(c.type))
        throw db::Error(QStringLiteral("工资数据表 %1 的栏目 %2 的类型无法保留: %3").arg(table, c.name, c.type));
      extra.push_back(c);
    }
  }
  // PostgreSQL drops a table's triggers with it but refuses while a view depends on it.
  for (int i = int(kept.dependents.size()) - 1; i >= 0; --i)
    if (d.engine() == db::Engine::SQLite || kept.dependentKinds[i] == QLatin1String("VIEW"))
      conn.execute(QStringLiteral("DROP %1 IF EXISTS %2").arg(kept.dependentKinds[i], d.quote(kept.dependents[i])));
  conn.execute(gzbCreateSql(d, copy, items, baseTypes));
  // into and from run in parallel, target column against source expression, and must grow
  // together.
  QStringList into = base;
  QStringList from;
  // A base column the old table lacks is filled with NULL, so older tables gain it here.
  for (const QString& c : into) from << (old.contains(c.toLower()) ? c : QStringLiteral("NULL"));
  for (const Kept::Column& c : extra) {
    conn.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(copy, d.quote(c.name), c.type));
    into << d.quote(c.name);
    from << d.quote(c.name);
  }
  for (const GzbColumn& item : items) {
    const QString col = QStringLiteral("Col%1").arg(item.fNum);
    // A new item's column is left out of the copy and stays without a value in the existing rows.
    if (!old.contains(col.toLower())) continue;
    into << col;
    from << converted(d, col, old.value(col.toLower()), item);
  }
  conn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                   .arg(copy, into.join(QStringLiteral(", ")), from.join(QStringLiteral(", ")), table));
  conn.execute(QStringLiteral("DROP TABLE ") + table);
  conn.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(copy, table));
  // Made after the old table is gone, because its index of the same name would still have occupied
  // the name.
  conn.execute(QStringLiteral("CREATE INDEX %1_NyCode ON %1 (fNy, fcode)").arg(table));
  // An index on a deleted item's column goes with it, as a dropped column takes its index.
  for (int i = 0; i < kept.indexSql.size(); ++i) {
    const bool pg = d.engine() == db::Engine::PostgreSQL;
    // An index with the name of the one just created is found here and not created again from its
    // kept definition.
    const bool exists =
        conn.open(pg ? QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE relname = ? AND relkind = 'i' "
                                      "AND relnamespace = to_regnamespace(current_schema())")
                     : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"),
                  {kept.indexNames[i]})[0].toLong() > 0;
    if (!exists) conn.executeTolerant(kept.indexSql[i]);
  }
  // A view or trigger that needs a deleted item's column refuses the save, as the engine
  // refuses to drop a column one depends on.
  for (const QString& sql : kept.dependentSql) conn.execute(sql);
  // SQLite makes a view without reading its columns: each is read once here.
  for (int i = 0; i < kept.dependents.size(); ++i)
    if (kept.dependentKinds[i] == QLatin1String("VIEW"))
      conn.open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(d.quote(kept.dependents[i])));
  tx.commit();
}

// Deletes a salary table with its definitions, but only while its data table holds no rows. False
// means no valid table name or existing records; the early return leaves the transaction
// uncommitted. A missing data table is no obstacle.
bool deleteSalaryTable(db::Connection& conn, const QString& code,
                       const std::function<int(const QString&, int)>& message) {
  const QString number = payTableNumber(code);
  const QString table = gzbTableName(code);
  if (table.isEmpty()) return false;
  const db::Dialect& d = conn.dialect();
  db::Transaction tx = conn.begin();
  if (d.tableExists(conn, table)) {
    if (conn.open(QStringLiteral("SELECT COUNT(*) FROM ") + table)[0].toLong() > 0) {
      message(QStringLiteral("工资表已有工资发放记录，不能删除。"), ui::vbOKOnly);
      return false;
    }
    conn.execute(QStringLiteral("DROP TABLE ") + table);
  }
  const qlonglong n = number.toLongLong();
  conn.execute(QStringLiteral("DELETE FROM tgzb WHERE fcode = ?"), {n});
  // Whatever other tables keep under the code goes too, so a later table of this code starts clean.
  for (const char* t : {"tgzjg", "tGzGrade", "tgzgsb", "tgzgs", "tGz_Bill_Set", "tGzP0", "tGzP1"})
    if (d.tableExists(conn, QString::fromLatin1(t)))
      conn.execute(QStringLiteral("DELETE FROM %1 WHERE fGzCode = ?").arg(QString::fromLatin1(t)), {n});
  if (d.tableExists(conn, QStringLiteral("tKq_Gz_Set")))
    conn.execute(QStringLiteral("DELETE FROM tKq_Gz_Set WHERE fgzb = ?"), {number});
  // The attendance totals are a table of their own for each salary table, named by its number, so
  // the whole table goes.
  const QString totals = QStringLiteral("tKq_Data_Gz") + number;
  if (d.tableExists(conn, totals)) conn.execute(QStringLiteral("DROP TABLE ") + totals);
  tx.commit();
  return true;
}

}  // namespace zk_Gz_Ocx
