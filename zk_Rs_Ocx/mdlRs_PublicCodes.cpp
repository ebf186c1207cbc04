/*
 * Answers questions about the code tables, the brief lists and the employees of tRsBasic, and puts
 * the rows into combos and trees. Codes are hierarchical by prefix: 01 contains 0102. The tree's
 * nesting, the head counts, the filters and the department check all rest on that rule. Single-row
 * lookups go through firstRow, and SQL prefix filters through codePrefixTerm. getStaffInfo writes
 * the current employee into the shared record behind rs() and checks it against deptLimit, which
 * has to be set before the call. The brief functions drive a control by setting its properties,
 * then Action, then reading the answer back.
 */
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include "zk_Rs_Ocx/mdlRsConn.h"

#include <QComboBox>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace zk_Rs_Ocx {

namespace {

// item joins code and name with this character and splitCodeName cuts at the first one, so a code
// must not contain a TAB.
const QChar kTab = QLatin1Char('\t');

// The leading number of a column's text, rounded; out-of-range values are held at the
// type's bounds rather than wrapped.
template <class Int>
Int readWhole(const vb::Variant& v) {
  // Half values round to the even neighbour, so "2.5" gives 2. For uint8_t, "-3" gives 0 and "300"
  // gives 255.
  const double x = vb::roundHalfEven(vb::Val(v.toString()));
  // Written as a negated "greater than" so that NaN lands here too; converting it to an integer
  // would be undefined.
  if (!(x > double(std::numeric_limits<Int>::lowest()))) return std::numeric_limits<Int>::lowest();
  if (x >= double(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return Int(x);
}

QString item(const QString& code, const QString& name, bool withCode) {
  return withCode ? code + kTab + name : name;
}

// The column that ties an employee to a node of the code table.
QString staffColumn(const QString& codeTable) {
  // HeadCounts and countStaff both take their column from here, which keeps the tree's figures and
  // single counts on the same basis. The name goes into the SQL as it is, so it has to stay one of
  // these constants.
  return codeTable.toLower() == QLatin1String("trs_bm") ? QStringLiteral("fbmcode") : QStringLiteral("neckline");
}

// Head counts of one staff state by the code they are filed under; one query for a whole tree.
class HeadCounts {
 public:
  HeadCounts(const QString& codeTable, int staffState) {
    db::Connection& c = rsConn();
    const QString col = staffColumn(codeTable);
    db::Recordset r = c.open(QStringLiteral("SELECT %1 AS c, COUNT(*) AS n FROM tRsBasic WHERE fzt = ? GROUP BY %1").arg(col),
                             {staffState});
    for (; !r.EOF_(); r.MoveNext()) {
      const long n = long(r[QStringLiteral("n")].toLong());
      // Employees without a code count in the total but under no node. Groups 01 with 3, 0102 with
      // 2 and Null with 1 give a total of 6, 5 for "01" and 2 for "0102".
      total_ += n;
      if (!r[QStringLiteral("c")].isNull()) byCode_.emplace_back(r[QStringLiteral("c")].toString(), n);
    }
  }
  // Those whose code begins with code; all of them for an empty code, as countStaff.
  long count(const QString& code) const {
    if (code.isEmpty()) return total_;
    // Each distinct code is held once, so adding up all that begin with code counts the node
    // itself and everything below it without doubling.
    long n = 0;
    for (const auto& [c, k] : byCode_)
      if (c.startsWith(code)) n += k;
    return n;
  }

 private:
  std::vector<std::pair<QString, long>> byCode_;
  long total_ = 0;
};

// The first row of a query on rsConn, or none.
std::optional<db::Recordset> firstRow(const QString& sql, const db::Params& params) {
  // A returned recordset stands on its first row, so callers read columns without testing for the
  // end. Further rows are ignored; a query that can match several needs its own ORDER BY.
  db::Recordset r = rsConn().open(sql, params);
  if (r.EOF_()) return std::nullopt;
  return r;
}

}  // namespace

// One "?" gives the length to cut and the other the text to compare, hence the double binding. For
// "01" the first two characters must be "01": 0102 matches, 1001 does not. column is inserted
// unquoted.
QString codePrefixTerm(const QString& column) {
  // Not LIKE: SQLite's folds ASCII case and PostgreSQL's does not, and a code's "_" would match anything.
  return QStringLiteral("SUBSTR(%1, 1, LENGTH(CAST(? AS TEXT))) = ?").arg(column);
}

void fillBriefCombo(QComboBox& combo, const QString& briefType, bool withCode) {
  db::Connection& c = rsConn();
  db::Recordset r = c.open(QStringLiteral("SELECT BriefCode, BriefName FROM BriefDetail WHERE BriefType = ? ORDER BY ") +
                               c.dialect().orderBy(QStringLiteral("BriefCode")),
                           {briefType});
  for (; !r.EOF_(); r.MoveNext())
    combo.addItem(item(r[QStringLiteral("BriefCode")].toString(), r[QStringLiteral("BriefName")].toString(), withCode));
}

void fillCodeCombo(const QString& codeTable, QComboBox& combo, const QString& prefix, int level, bool withCode) {
  db::Connection& c = rsConn();
  const db::Dialect& d = c.dialect();
  // The always-true condition lets each optional filter be added with a plain AND, whichever of
  // them apply.
  QString sql = QStringLiteral("SELECT fCode, fName FROM ") + d.name(codeTable) + QStringLiteral(" WHERE 1=1");
  // Values are pushed in the order of the question marks in the text: the level first, then the
  // prefix twice. A new filter has to keep both orders in step.
  db::Params params;
  if (level != -1) {
    sql += QStringLiteral(" AND fYnxj = ?");
    params.push_back(level);
  }
  if (!prefix.isEmpty()) {
    sql += QStringLiteral(" AND ") + codePrefixTerm(QStringLiteral("fCode"));
    params.push_back(prefix);
    params.push_back(prefix);
  }
  db::Recordset r = c.open(sql + QStringLiteral(" ORDER BY ") + d.orderBy(QStringLiteral("fCode")), params);
  // Cleared after the query has run, so one that throws leaves the old items in place.
  combo.clear();
  for (; !r.EOF_(); r.MoveNext())
    combo.addItem(item(r[QStringLiteral("fCode")].toString(), r[QStringLiteral("fName")].toString(), withCode));
}

void fillUnitCombo(QComboBox& combo) {
  db::Connection& c = rsConn();
  // Grouping by the COALESCE expression, not by the bare column, is what merges Null and empty
  // text into one row.
  db::Recordset r = c.open(QStringLiteral("SELECT COALESCE(funit, '') AS u FROM tRsBasic GROUP BY COALESCE(funit, '') "
                                          "ORDER BY ") +
                           c.dialect().pinyin(QStringLiteral("COALESCE(funit, '')")));
  combo.clear();
  for (; !r.EOF_(); r.MoveNext()) combo.addItem(r[QStringLiteral("u")].toString());
}

ui::ImageList codeTreeImages() {
  // The keys must match the image names fillTreeFrom gives its nodes.
  const ui::ImageList standard = ui::ImageList::standard();
  ui::ImageList images;
  images.add(QStringLiteral("2"), standard.icon(QStringLiteral("mycomp")));
  images.add(QStringLiteral("1"), standard.icon(QStringLiteral("clsdfold")));
  images.add(QStringLiteral("5"), standard.icon(QStringLiteral("ws")));
  return images;
}

namespace {

// Shared body of both fillCodeTree overloads. Rows arrive in code order, so a group comes before
// the codes it begins, and a new row's parent can be found by climbing from the row added last.
// With allRows 0 the items are missing and the groups nest among themselves. An empty heads leaves
// the counts and limits out of the texts.
void fillTreeFrom(db::Connection& c, const QString& compName, std::optional<HeadCounts>& heads, ui::KeyedTree& tree,
                  const QString& codeTable, const QString& prefix, int withCode, int allRows) {
  const db::Dialect& d = c.dialect();
  QString sql = QStringLiteral("SELECT fCode, fName, fLimited, fYnxj FROM ") + d.name(codeTable) +
                QStringLiteral(" WHERE 1=1");
  db::Params params;
  if (allRows == 0) sql += QStringLiteral(" AND fYnxj = 0");
  if (!prefix.isEmpty()) {
    sql += QStringLiteral(" AND ") + codePrefixTerm(QStringLiteral("fCode"));
    params = {prefix, prefix};
  }
  db::Recordset r = c.open(sql + QStringLiteral(" ORDER BY ") + d.orderBy(QStringLiteral("fCode")), params);

  const QString root = QStringLiteral("B");
  tree.clearNodes();
  QString rootText = compName;
  // An empty code asks for the total, which includes employees without a code, so the root can
  // show more than its branches add up to.
  if (heads) rootText += kTab + QStringLiteral("(共") + QString::number(heads->count({})) + QStringLiteral("人)");
  (void)tree.add({}, root, rootText, QStringLiteral("2"));

  QString lastCode;
  for (; !r.EOF_(); r.MoveNext()) {
    const QString code = vb::Trim(r[QStringLiteral("fCode")].toString());
    // Only -1 switches the code on; any other value, 1 included, shows the name alone.
    QString text = (withCode == -1 ? code + kTab : QString()) + r[QStringLiteral("fName")].toString();
    if (heads) {
      // A limit of 10 with 8 employees reads "(限10人,共8人)". With a limit of 0 or below that part is
      // dropped and the text is "(共8人)".
      const int32_t limit = readWhole<int32_t>(r[QStringLiteral("fLimited")]);
      text += kTab + QStringLiteral("(");
      if (limit > 0) text += QStringLiteral("限") + QString::number(limit) + QStringLiteral("人,");
      text += QStringLiteral("共") + QString::number(heads->count(code)) + QStringLiteral("人)");
    }
    // Up the chain of the row added last until a code that begins the new one.
    QString parent = root;
    QString cur = lastCode;
    // Take the rows 01, 0101, 0102, 02. For 0102 the climb starts at 0101, which does not begin
    // it, goes up to 01, which does, and stops. For 02 neither 0102 nor 01 fits, the next key up
    // is the root, and the row hangs there.
    while (!cur.isEmpty()) {
      if (code.startsWith(cur)) {
        parent = root + cur;
        break;
      }
      const QString up = tree.parentKey(root + cur);
      if (up == root || up.isEmpty()) break;
      // Node keys are the root's letter plus the code; dropping one character gives the code back.
      // A longer root key would need a longer cut here.
      cur = up.mid(1);
    }
    const QString image = readWhole<int32_t>(r[QStringLiteral("fYnxj")]) == 0 ? QStringLiteral("1") : QStringLiteral("5");
    // A code met twice (or blank) would take a key in use: the row is left out, not the tree.
    if (!tree.add(parent, root + code, text, image)) continue;
    // Rows left out do not get this far, so lastCode names a node that is in the tree and the next
    // climb has a valid start.
    lastCode = code;
  }
  tree.setNodeExpanded(root, true);
}

}  // namespace

void fillCodeTree(ui::KeyedTree& tree, const QString& codeTable, const QString& prefix, int withCode,
                  int staffState, int counts, int allRows) {
  std::optional<HeadCounts> heads;
  // The staff query runs for counts 1 only; otherwise staffState has no effect. It comes before
  // the tree is cleared, so a failure here leaves the tree as it was.
  if (counts == 1) heads.emplace(codeTable, staffState);
  fillTreeFrom(rsConn(), rs().CompName, heads, tree, codeTable, prefix, withCode, allRows);
}

void fillCodeTree(db::Connection& conn, const QString& compName, ui::KeyedTree& tree, const QString& codeTable,
                  const QString& prefix, int withCode, int allRows) {
  // HeadCounts reads rsConn, not conn, so figures from it would not belong to this connection's
  // data.
  std::optional<HeadCounts> none;
  fillTreeFrom(conn, compName, none, tree, codeTable, prefix, withCode, allRows);
}

QString getCodeByName(const QString& codeTable, const QString& name) {
  if (name.isEmpty()) return {};
  const db::Dialect& d = rsConn().dialect();
  // Several rows may share a name; the order with the limit of one makes the lowest code the
  // answer each time.
  auto r = firstRow(QStringLiteral("SELECT fcode FROM ") + d.name(codeTable) + QStringLiteral(" WHERE fname = ? ORDER BY ") +
                        d.orderBy(QStringLiteral("fcode")) + d.limit(1),
                    {name});
  return r ? (*r)[QStringLiteral("fcode")].toString() : QString();
}

QString getNameByCode(const QString& codeTable, const QString& code) {
  if (code.isEmpty()) return {};
  auto r = firstRow(QStringLiteral("SELECT fName FROM ") + rsConn().dialect().name(codeTable) +
                        QStringLiteral(" WHERE fCode = ?"),
                    {code});
  return r ? (*r)[QStringLiteral("fName")].toString() : QString();
}

// A caller that reuses one variable for several codes has to clear it first, or a code without a
// row keeps the previous text.
void getDetailText(const QString& codeTable, const QString& code, QString& text) {
  if (code.isEmpty()) return;
  auto r = firstRow(QStringLiteral("SELECT fDetail1 FROM ") + rsConn().dialect().name(codeTable) +
                        QStringLiteral(" WHERE fCode = ?"),
                    {code});
  if (r) text = (*r)[QStringLiteral("fDetail1")].toString();
}

void getDetailTexts(const QString& codeTable, const QString& code, QString& text1, QString& text2) {
  if (code.isEmpty()) return;
  auto r = firstRow(QStringLiteral("SELECT fDetail1, fDetail2 FROM ") + rsConn().dialect().name(codeTable) +
                        QStringLiteral(" WHERE fCode = ?"),
                    {code});
  if (!r) return;
  text1 = (*r)[QStringLiteral("fDetail1")].toString();
  text2 = (*r)[QStringLiteral("fDetail2")].toString();
}

int32_t getNodeLimit(const QString& codeTable, const QString& code, int16_t& level) {
  // Set first so that the early returns leave a defined level. A returned 0 can mean no row as
  // well as a stored limit of 0.
  level = 0;
  if (code.isEmpty()) return 0;
  auto r = firstRow(QStringLiteral("SELECT fLimited, fYnxj FROM ") + rsConn().dialect().name(codeTable) +
                        QStringLiteral(" WHERE fCode = ?"),
                    {code});
  if (!r) return 0;
  level = readWhole<int16_t>((*r)[QStringLiteral("fYnxj")]);
  return readWhole<int32_t>((*r)[QStringLiteral("fLimited")]);
}

bool getDeptInfo(const QString& code, int32_t& limit, uint8_t& level, QString& title, QString& payGrade) {
  if (code.isEmpty()) return false;
  auto r = firstRow(QStringLiteral("SELECT fLimited, fYnxj, fRz, fgzname FROM tRs_Bm WHERE fCode = ?"), {code});
  // The outputs are written below this point only, so a false answer leaves all four as the caller
  // had them.
  if (!r) return false;
  limit = readWhole<int32_t>((*r)[QStringLiteral("fLimited")]);
  level = readWhole<uint8_t>((*r)[QStringLiteral("fYnxj")]);
  title = (*r)[QStringLiteral("fRz")].toString();
  payGrade = (*r)[QStringLiteral("fgzname")].toString();
  return true;
}

bool isInService(const QString& staffCode) {
  if (staffCode.isEmpty()) return false;
  return firstRow(QStringLiteral("SELECT fcode FROM tRsBasic WHERE fcode = ? AND fzt = 1"), {staffCode}).has_value();
}

QString countStaff(const QString& codeTable, int staffState, const QString& code) {
  QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM tRsBasic WHERE fzt = ?");
  db::Params params{staffState};
  // Follows the same rule as HeadCounts::count: employees whose code is Null are counted for an
  // empty code but fail the prefix term. This costs one query per call, whereas HeadCounts answers
  // for a whole tree from one.
  if (!code.isEmpty()) {
    sql += QStringLiteral(" AND ") + codePrefixTerm(staffColumn(codeTable));
    params.push_back(code);
    params.push_back(code);
  }
  db::Recordset r = rsConn().open(sql, params);
  return QString::number(r.EOF_() ? 0 : r[QStringLiteral("n")].toLong());
}

QString splitCodeName(const QString& item, int part) {
  // Later TABs stay in the second part: "01", TAB, "Sales", TAB, "(共8人)" gives "01" for part 1 and
  // the name together with its count for part 2.
  const int tab = int(item.indexOf(kTab));
  if (tab < 0) return item;
  return part == 1 ? item.left(tab) : item.mid(tab + 1);
}

QString getStaffInfo(const QString& staffCode) {
  const QString code = staffCode;  // callers pass curStaffCode itself, cleared below
  RsRecord& s = rs();
  // Cleared before the query, so neither an unknown code nor a query that throws leaves the
  // previous employee current.
  s.curStaffCode.clear();
  s.curStaffName.clear();
  s.curStaffDept = {};
  auto r = firstRow(QStringLiteral("SELECT fCode, fName, fBmCode, fBmName, fother2, fGzCode, fKqCardID FROM tRsBasic "
                                   "WHERE fzt = 1 AND fCode = ?"),
                    {code});
  if (!r) return {};
  auto v = [&r](const char* col) { return (*r)[QString::fromLatin1(col)].toString(); };
  s.curStaffCode = v("fCode");
  s.curStaffName = v("fName");
  // Filled by position: the order of these values must follow the order of the record's members.
  s.curStaffDept = {v("fBmCode"), v("fBmName"), v("fother2"), v("fGzCode"), v("fKqCardID")};
  // The limit is a code prefix: a substring test would let 01 reach 0201 and 1001.
  if (!s.deptLimit.isEmpty() && !s.curStaffDept.code.startsWith(s.deptLimit)) {
    showMessage(QStringLiteral("此人不属于你单位,无权操作!"), ui::vbInformation);
    // The name and department stay loaded and the name is still returned. A filled answer
    // therefore does not mean the employee was accepted; an empty curStaffCode is the sign of
    // refusal.
    s.curStaffCode.clear();
  }
  return s.curStaffName;
}

QString gotoBrief(const QString& table, const QString& briefType, int request) {
  // The request is checked before the control is looked up, so a request that cannot be served
  // does not touch it. The other overload repeats the checks because it is also called directly.
  if (request != 1 && request != 2 && request != 3 && request != 5) return {};
  if ((request == 1 || request == 2) && briefType.isEmpty()) return {};
  return gotoBrief(rsControl(QStringLiteral("zkBrief1")), rs(), table, briefType, request);
}

QString gotoBrief(com::Control* brief, const com::LoginContext& s, const QString& table, const QString& briefType,
                  int request) {
  if (request != 1 && request != 2 && request != 3 && request != 5) return {};
  if ((request == 1 || request == 2) && briefType.isEmpty()) return {};
  if (!brief) return {};
  // The login context is written anew on each call, so the control works with the account in s
  // even if another one was set before.
  brief->setProp(QStringLiteral("FullName"), s.CompName);
  brief->setProp(QStringLiteral("Language"), int(s.Language));
  brief->setProp(QStringLiteral("UserName"), s.UserName);
  brief->setProp(QStringLiteral("myDataPath"), s.UserPath);
  brief->setProp(QStringLiteral("Password"), s.Password);
  brief->setProp(QStringLiteral("SqlData"), int(s.SQLData));
  brief->setProp(QStringLiteral("UserID"), s.UserID);
  brief->setProp(QStringLiteral("Default"), s.Default);
  if (request == 1 || request == 2) {
    brief->setProp(QStringLiteral("myBriefType"), briefType);
    // Emptied before the pick so that the name of an earlier choice is not taken for this one;
    // pickBasicFieldItem reads this property afterwards.
    brief->setProp(QStringLiteral("BriefName"), QString());
    // Action comes last because the answer is read straight after it; the context and the type
    // have to be in place by then.
    brief->setProp(QStringLiteral("Action"), request);
    return brief->getProp(QStringLiteral("BriefCode")).toString();
  }
  // The table requests set myTable instead of a brief type. Request 3 is answered from
  // SqlSeekString, request 5 from BriefName.
  brief->setProp(QStringLiteral("myTable"), table);
  brief->setProp(QStringLiteral("Action"), request);
  return brief->getProp(request == 3 ? QStringLiteral("SqlSeekString") : QStringLiteral("BriefName")).toString();
}

QString pickBasicFieldItem(const QString& column) {
  const db::Dialect& d = rsConn().dialect();
  // Each equalsNoCase term takes one bound value, in the order written: the table name, then the
  // column.
  auto r = firstRow(QStringLiteral("SELECT fieldbrieftype FROM RptListDetail WHERE ") + d.equalsNoCase(QStringLiteral("ftable")) +
                        QStringLiteral(" AND ") + d.equalsNoCase(QStringLiteral("FieldName")),
                    {QStringLiteral("tRsBasic"), column});
  if (!r) return {};
  const QString type = (*r)[QStringLiteral("fieldbrieftype")].toString();
  if (type.isEmpty()) return {};
  // The code it returns is dropped because the name is wanted; that stays behind in the control's
  // BriefName and is read from there. The table argument is empty since request 2 does not use it.
  gotoBrief({}, type, 2);
  com::Control* brief = rsControl(QStringLiteral("zkBrief1"));
  return brief ? brief->getProp(QStringLiteral("BriefName")).toString() : QString();
}

}  // namespace zk_Rs_Ocx
