/*
 * Turns a payroll report definition into one parameterised SELECT on the current salary table and
 * shows the result in a record grid with a totals grid under it. Confirming a page composes the
 * SELECT as a test, saves the definition to tGzP0 and tGzP1, then lays out the grids; generating
 * reads the saved definition back, composes again, fills the rows and totals them. Typed relations
 * enter the SQL through one scanner, which replaces bracketed items by column names and refuses
 * what its small grammar lacks. PayCode selects both the salary table and the stored definitions.
 * The view's reportName and reportForm must be set before the grids are prepared.
 */
#include "zk_Gz_Ocx/mdlGzReport.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cstdio>

namespace zk_Gz_Ocx {

namespace {

// A choice that is empty or equal to its text among these three puts no limit into the Where part.
const QString kAllDepts = QStringLiteral("(所有部门)");
const QString kAllStaff = QStringLiteral("(所有员工)");
const QString kAllKinds = QStringLiteral("(所有职员类别)");
const QString kQueryFailed = QStringLiteral("报表关系式错误，请仔细检查和修改有关设置。");

// Source is a column's expression. Condition also takes [并且] and [或者] as And and Or, Group wants
// its items among the report columns, and Order also allows the words asc and desc.
enum class Kind { Source, Condition, Group, Order };

// item is the name written between brackets, field the salary table's column, width the longest
// text its grid cells take.
struct Fixed {
  const char* item;
  const char* field;
  int width;
};
// fixedIndex loops to a literal 6, so a row added here needs that bound raised too.
constexpr Fixed kFixed[] = {{"员工编号", "fCode", 10}, {"员工姓名", "fName", 10}, {"部门编号", "fBmCode", 20},
                            {"部门名称", "fBmName", 40}, {"职员类别", "fygxz", 40}, {"工资年月", "fNy", 20}};

// Matches only a source that is exactly one bracketed item: "[员工编号]" gives 0, while "[员工编号]+1"
// gives -1 and is handled as an expression.
int fixedIndex(const QString& source) {
  for (int i = 0; i < 6; ++i)
    if (source == u'[' + QString::fromUtf8(kFixed[i].item) + u']') return i;
  return -1;
}

// Plain ASCII ranges on purpose: QChar's own digit and letter tests also accept characters of
// other scripts, which the grammar must refuse.
bool asciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool asciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// One piece of text outside the brackets: numbers, quoted texts, operators, parentheses,
// commas and the few words allowed. depth carries the open parentheses from piece to
// piece. Anything else (a name, a function, ";", a comment, "?", a quote left open) fails.
bool grammatical(const QString& s, Kind kind, int& depth) {
  // Only the pieces are judged, not their sequence: "1 2" passes here and it is the database that
  // refuses it.
  const int n = int(s.size());
  for (int i = 0; i < n;) {
    const QChar c = s[i];
    const QChar next = i + 1 < n ? s[i + 1] : QChar();
    if (c == u' ' || c == u'\t') {
      ++i;
    } else if (asciiDigit(c) || (c == u'.' && asciiDigit(next))) {
      while (i < n && asciiDigit(s[i])) ++i;
      if (i < n && s[i] == u'.') ++i;
      while (i < n && asciiDigit(s[i])) ++i;
    } else if (c == u'\'') {
      // A doubled quote stays inside the text, so 'a''b' is one piece. convertText cuts at every
      // "[" first, so a bracket within quotes leaves the quote before it open and the whole
      // relation is refused.
      for (++i;; ++i) {
        if (i >= n) return false;
        if (s[i] != u'\'') continue;
        if (i + 1 < n && s[i + 1] == u'\'') {
          ++i;
          continue;
        }
        ++i;
        break;
      }
    } else if (c == u'(') {
      ++depth;
      ++i;
    } else if (c == u')') {
      // Checked at each step, not just at the end: "1=1) or (1=1" balances overall, but would
      // close the parentheses composeReport puts round a condition.
      if (--depth < 0) return false;
      ++i;
    } else if ((c == u'-' && next == u'-') || (c == u'/' && next == u'*') || (c == u'*' && next == u'/')) {
      // Has to stand before the operator test, which would accept both characters singly. "1--1"
      // is refused, "1- -1" passes.
      return false;
    } else if (QStringView(u"+-*/=<>,").contains(c)) {
      ++i;
    } else if (asciiLetter(c)) {
      const int start = i;
      while (i < n && asciiLetter(s[i])) ++i;
      // The whole run of letters is compared, in any case, so "AND" passes and "android" does not.
      // A digit or underscore right behind the word makes it a name, such as "or_1", and fails.
      const QString word = s.mid(start, i - start).toLower();
      const bool allowed = word == u"and" || word == u"or" || word == u"not" ||
                           (kind == Kind::Order && (word == u"asc" || word == u"desc"));
      if (!allowed || (i < n && (asciiDigit(s[i]) || s[i] == u'_'))) return false;
    } else {
      return false;
    }
  }
  return true;
}

// The shared scan of all four kinds; page is needed for Group and Order.
bool convertText(QString& text, Kind kind, const ReportPage* page) {
  // Example: with no salary column of that name, "[员工编号]='01'" is taken as an item followed by the
  // piece "='01'" and comes out as "fCode='01'".
  QString result;
  QString rest = text;
  int depth = 0;
  for (;;) {
    const qsizetype open = rest.indexOf(u'[');
    if (open < 0) {
      if (!grammatical(rest, kind, depth)) return false;
      result += rest;
      break;
    }
    const QString before = rest.left(open);
    const qsizetype close = rest.indexOf(u']', open + 1);
    if (close < 0) return false;
    if (!grammatical(before, kind, depth)) return false;
    QString name = rest.mid(open + 1, close - open - 1);
    // The two connectives are translated here and skip the item lookup. In the other kinds they
    // are looked up like any item name.
    if (kind == Kind::Condition && name == u"并且") {
      name = QStringLiteral("And");
    } else if (kind == Kind::Condition && name == u"或者") {
      name = QStringLiteral("Or");
    } else {
      if (kind == Kind::Group) {
        // The item must be the whole source of some column: a column "[a]+[b]" does not make [a]
        // available for grouping.
        const QString whole = u'[' + name + u']';
        bool found = false;
        for (const ReportColumn& c : page->columns) found = found || c.source == whole;
        if (!found) {
          showMessage(QStringLiteral("分组栏目应包含于报表栏目的数据来源中。"));
          return false;
        }
      } else if (kind == Kind::Order && page->form == 0 && !page->group.contains(name)) {
        showMessage(QStringLiteral("排序关系式中的栏目应包含于分组关系式。"));
        return false;
      }
      // Replaces name by the column's name, which is what gets appended below.
      if (!resolveReportItem(name)) return false;
    }
    result += before + name;
    rest = rest.mid(close + 1);
  }
  // Parentheses may enclose bracketed items and so span several pieces; the balance can be judged
  // only after the last one.
  if (depth != 0) return false;
  // Assigned last, so a refused relation leaves the caller's text as it was.
  text = result;
  return true;
}

// Splits at the commas outside parentheses and quotes.
QStringList topLevelTerms(const QString& s) {
  // "fCode,(1,2) desc" gives two terms, since the second comma lies at depth 1. A text without
  // commas gives one term, even an empty text.
  QStringList terms;
  int depth = 0;
  bool quoted = false;
  qsizetype start = 0;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    // A doubled quote flips the flag twice and leaves it as it was, so it needs no case of its
    // own.
    if (c == u'\'') quoted = !quoted;
    if (quoted) continue;
    if (c == u'(') ++depth;
    if (c == u')') --depth;
    if (c == u',' && depth == 0) {
      terms << s.mid(start, i - start);
      start = i + 1;
    }
  }
  terms << s.mid(start);
  return terms;
}

// An ordering whose terms are fixed text fields sorts them in pinyin order, Null first,
// the same on both engines; other terms stay as written.
QString orderTerms(const db::Dialect& d, const QString& converted) {
  // Expects converted text, as terms are compared with field names and not item names. "fName
  // desc" becomes the dialect's descending pinyin order of fName; "Col3 desc" is passed on with
  // its direction untouched.
  QStringList out;
  for (const QString& term : topLevelTerms(converted)) {
    QString expr = term.trimmed();
    bool desc = false;
    const QString low = expr.toLower();
    if (low.endsWith(u" desc")) {
      desc = true;
      // 5 is the length of " desc", and 4 below that of " asc".
      expr.chop(5);
    } else if (low.endsWith(u" asc")) {
      expr.chop(4);
    }
    expr = expr.trimmed();
    bool fixed = false;
    for (const Fixed& f : kFixed) fixed = fixed || expr == QLatin1String(f.field);
    out << (fixed ? d.pinyin(expr, desc) : term);
  }
  return out.join(u',');
}

// A stored definition, or the page's as confirming composes it.
struct Definition {
  // bm, yg and gz hold the choice as its list shows it, with a tab between code and name. The
  // first two are used up to the tab, gz from behind it.
  QString bm, yg, gz, condition, group, order;
  QString year1, month1, year2, month2;
  // 0 is a summary, grouped and summed by the database; any other value lists the records with
  // subtotals added in the grid.
  int form = 0;
  std::vector<ReportColumn> columns;
};

// params follow the "?" marks of sql in order. nonSum and breakColumn use the grid's numbering
// from 1, so breakColumn 0 means that no column is a grouping item.
struct ReportQuery {
  QString sql;
  db::Params params;
  std::vector<int> nonSum;
  int breakColumn = 0;
};

// "3" becomes "003" and then "03"; "12" becomes "0012" and then "12".
QString twoDigits(const QString& month) {
  return (QStringLiteral("00") + QString::number(vb::Val(month), 'g', 15)).right(2);
}

// The refusal of a salary month that is no month, today's its example.
QString monthRefusal() { return QStringLiteral("工资年月错误：") + monthRule(QDate::currentDate(), true) + QStringLiteral("。"); }

// The month condition; false with the message.
bool monthCondition(const Definition& d, QStringList& parts, db::Params& params, QString& message) {
  const QString y1 = d.year1.trimmed(), m1 = d.month1.trimmed(), y2 = d.year2.trimmed(), m2 = d.month2.trimmed();
  // One bit for each filled box: 1 first year, 2 first month, 4 second year, 8 second month. 15 is
  // thus a full range, 3 or 12 a single month, 1 or 4 a single year, and 5 two years without
  // months.
  const int filled = (y1.isEmpty() ? 0 : 1) | (m1.isEmpty() ? 0 : 2) | (y2.isEmpty() ? 0 : 4) | (m2.isEmpty() ? 0 : 8);
  // The month of a range is a whole month 1 to 12 (not 13, 3.5 or 1x), whichever side names it.
  const bool monthsUsed = filled == 3 || filled == 12 || filled == 15;
  if (monthsUsed && ((filled & 2 && !isMonthText(m1)) || (filled & 8 && !isMonthText(m2)))) {
    message = monthRefusal();
    return false;
  }
  switch (filled) {
    case 15: {
      const double vy1 = vb::Val(y1), vy2 = vb::Val(y2), vm1 = vb::Val(m1), vm2 = vb::Val(m2);
      if (vy1 < 1 || vy2 < 1 || vm1 < 1 || vm1 > 12 || vm2 < 1 || vm2 > 12) {
        message = monthRefusal();
        return false;
      }
      const QString from = y1 + twoDigits(m1), to = y2 + twoDigits(m2);
      // Compared as text, as the database compares fny: "202311" sorts before "202402". This
      // relies on both years having the same number of digits.
      if (from > to) {
        message = QStringLiteral("起止时间不能颠倒。");
        return false;
      }
      parts << QStringLiteral(" fny>=? And fny<=? ");
      params.push_back(from);
      params.push_back(to);
      return true;
    }
    case 3: parts << QStringLiteral(" fny=? "); params.push_back(QString(y1 + twoDigits(m1))); return true;
    case 12: parts << QStringLiteral(" fny=? "); params.push_back(QString(y2 + twoDigits(m2))); return true;
    case 1: parts << QStringLiteral(" fny like ? "); params.push_back(QString(y1 + u'%')); return true;
    case 4: parts << QStringLiteral(" fny like ? "); params.push_back(QString(y2 + u'%')); return true;
    case 5:
      // Every month of the whole years y1 to y2: "yyyy" sorts before all its months.
      parts << QStringLiteral(" fny>=? And fny<=? ");
      // For 2023 and 2024 the limits are "2023" and "202499", which take in 202301 to 202412.
      params.push_back(y1);
      params.push_back(QString(y2 + QStringLiteral("99")));
      return true;
    case 0: return true;
    // Half-filled pairs end here, such as 2 (a month without its year) or 7 (a second year whose
    // month is absent while the first pair is complete).
    default: message = QStringLiteral("工资查询起止年月错误。"); return false;
  }
}

// The SELECT of a definition; checks judges groupings and orderings. False with the
// message of the part that failed.
bool composeReport(const Definition& d, const ReportPage& checks, ReportQuery& q, QString& message) {
  // A summary wraps each column in an aggregate, and the output columns are named Pcol0, Pcol1 and
  // so on by position.
  const bool summary = d.form == 0;
  QStringList items;
  for (size_t n = 0; n < d.columns.size(); ++n) {
    const QString& source = d.columns[n].source;
    const QString field = fixedReportField(source);
    const QString as = QStringLiteral(") As Pcol") + QString::number(n);
    if (!field.isEmpty()) {
      // Min yields one value for a group, so a fixed field may be shown in a summary even when the
      // grouping does not name it.
      items << (summary ? QStringLiteral("Min(") : QStringLiteral("(")) + field + as;
      q.nonSum.push_back(int(n) + 1);
      // Keeps the first fixed column whose bracketed source occurs in the grouping. generateReport
      // breaks on it for subtotals in detail reports.
      if (q.breakColumn == 0 && !d.group.isEmpty() && d.group.contains(source)) q.breakColumn = int(n) + 1;
    } else {
      QString expr = source;
      if (!convertItemExpression(expr, 0)) {
        message = QStringLiteral("数据来源关系式错误。");
        return false;
      }
      items << (summary ? QStringLiteral("Sum(") : QStringLiteral("(")) + expr + as;
    }
  }

  // Each limit adds its "?" and its value together, because the values are matched by position.
  // Typed relations cannot disturb the count: the scanner refuses "?".
  QStringList parts;
  if (!d.bm.isEmpty() && d.bm != kAllDepts) {
    parts << QStringLiteral(" fBmCode=? ");
    q.params.push_back(d.bm.section(u'\t', 0, 0));
  }
  if (!d.yg.isEmpty() && d.yg != kAllStaff) {
    parts << QStringLiteral(" fCode=? ");
    q.params.push_back(d.yg.section(u'\t', 0, 0));
  }
  if (!d.gz.isEmpty() && d.gz != kAllKinds) {
    parts << QStringLiteral(" fygxz=? ");
    // The category is limited by the text behind the tab, or by the whole choice when it holds
    // none.
    q.params.push_back(d.gz.contains(u'\t') ? d.gz.section(u'\t', 1) : d.gz);
  }
  if (!monthCondition(d, parts, q.params, message)) return false;
  if (!d.condition.isEmpty()) {
    QString c = d.condition;
    if (!convertItemExpression(c, 1)) {
      message = QStringLiteral("栏目条件关系式错误。");
      return false;
    }
    // In parentheses: an Or in it must not reach past the other limits.
    parts << u'(' + c + u')';
  }

  QString groupBy, orderBy;
  if (summary) {
    if (d.group.isEmpty()) {
      message = QStringLiteral("汇总报表必须有分组条件关系式。");
      return false;
    }
    // Conversion rewrites its argument, so it gets a copy; d keeps the grouping with item names.
    QString g = d.group;
    if (!convertGroupText(g, checks)) {
      message = QStringLiteral("分组条件关系式错误。");
      return false;
    }
    groupBy = QStringLiteral(" Group by ") + g;
  }
  if (!d.order.isEmpty()) {
    QString o = d.order;
    if (!convertOrderText(o, checks)) {
      message = QStringLiteral("排序条件关系式错误。");
      return false;
    }
    // orderTerms comes after the conversion because it recognises the fixed fields by their column
    // names.
    orderBy = QStringLiteral(" Order by ") + orderTerms(gzConn().dialect(), o);
  }

  const QString table = gzbTableName(gz().PayCode);
  q.sql = QStringLiteral("Select ") + items.join(u',') + QStringLiteral(" From ") + table;
  if (!parts.isEmpty()) q.sql += QStringLiteral(" Where ") + parts.join(QStringLiteral(" And "));
  q.sql += groupBy + orderBy;
  return true;
}

QString gzCodeNumber() { return payTableNumber(gz().PayCode); }
// Definitions are stored per salary table under this number. toLongLong gives 0 for text that is
// no number.
db::Param gzCodeParam() { return qlonglong(gzCodeNumber().toLongLong()); }

// The stored definition of name; false when there is no head row.
bool readDefinition(const QString& name, Definition& d) {
  // Fills the head only, and leaves d untouched when there is no row; the columns come from
  // readColumns.
  db::Connection& conn = gzConn();
  db::Recordset head = conn.open(QStringLiteral("SELECT * FROM tGzP0 WHERE fGzCode = ? AND fName = ?"),
                                 {gzCodeParam(), name});
  if (head.EOF_()) return false;
  d.bm = head[QStringLiteral("fbm")].toString();
  d.yg = head[QStringLiteral("fyg")].toString();
  d.gz = head[QStringLiteral("fgz")].toString();
  d.condition = head[QStringLiteral("flm")].toString();
  d.group = head[QStringLiteral("fgroup")].toString();
  d.order = head[QStringLiteral("forder")].toString();
  d.year1 = head[QStringLiteral("fYear1")].toString();
  d.month1 = head[QStringLiteral("fMonth1")].toString();
  d.year2 = head[QStringLiteral("fYear2")].toString();
  d.month2 = head[QStringLiteral("fMonth2")].toString();
  d.form = int(vb::Val(head[QStringLiteral("ftype")].toString()));
  return true;
}

// The position in the result is the column's place everywhere: element 0 is grid column 1 and
// Pcol0. A Null fzt counts as hidden.
std::vector<ReportColumn> readColumns(const QString& name) {
  std::vector<ReportColumn> cols;
  db::Recordset rs = gzConn().open(
      QStringLiteral("SELECT frail, fformula, fzt FROM tGzP1 WHERE fGzCode = ? AND fName = ? ORDER BY fOrder"),
      {gzCodeParam(), name});
  for (; !rs.EOF_(); rs.MoveNext())
    cols.push_back({rs[0].toString(), rs[1].toString(), !rs[2].isNull() && rs[2].toDouble() != 0});
  return cols;
}

// More than decoration: isSubtotalRow knows a subtotal by this colour in column 1. Giving record
// cells the same colour, or subtotals another, changes the totals of detail reports.
QColor subtotalBlue() { return QColor(0, 0, 255); }
QColor infoBack() { return QGuiApplication::palette().color(QPalette::ToolTipBase); }

// Painting held for the life of the object.
class HeldPaint {
 public:
  // Keeps the earlier setting instead of assuming painting was on, so a hold inside another does
  // not switch painting back on too soon.
  explicit HeldPaint(grid::Grid& g) : grid_(g), was_(g.Redraw()) { grid_.setRedraw(false); }
  ~HeldPaint() { grid_.setRedraw(was_); }
  HeldPaint(const HeldPaint&) = delete;
  HeldPaint& operator=(const HeldPaint&) = delete;

 private:
  grid::Grid& grid_;
  bool was_;
};

bool textColumn(db::ColKind k) { return k == db::ColKind::Text || k == db::ColKind::Memo; }

// A subtotal in row of the columns not in nonSum, from sums, then "小计：" in column 1.
void placeSubtotal(grid::Grid& g, int row, const std::vector<double>& sums, const std::vector<int>& nonSum) {
  // sums is indexed by grid column from 1 and needs MaxCols + 1 elements; element 0 is unused.
  const int cols = g.MaxCols();
  for (int c = 1; c <= cols; ++c)
    if (std::find(nonSum.begin(), nonSum.end(), c) == nonSum.end()) g.SetValue(c, row, sums[size_t(c)]);
  // Written after the figures, so the label wins when column 1 is itself a summed column.
  g.SetText(1, row, QStringLiteral("小计："));
  const grid::CellRange r = grid::CellRange::block(1, row, cols, row);
  g.setForeColor(r, subtotalBlue());
  g.setBackColor(r, infoBack());
  g.setLock(r, true);
}

}  // namespace

const QStringList& fixedReportItems() {
  static const QStringList items = [] {
    QStringList l;
    for (const Fixed& f : kFixed) l << QString::fromUtf8(f.item);
    return l;
  }();
  return items;
}

// An empty answer tells composeReport to treat the source as an expression.
QString fixedReportField(const QString& source) {
  const int i = fixedIndex(source);
  return i < 0 ? QString() : QLatin1String(kFixed[i].field);
}

bool resolveReportItem(QString& name) {
  db::Connection& conn = gzConn();
  // The salary table's own items are looked up first, so one named like a fixed item takes
  // precedence. An fNum of 7 gives the dialect's form of Col7; a Null fNum falls through to the
  // fixed items.
  db::Recordset rs = conn.open(QStringLiteral("SELECT fNum FROM tgzjg WHERE fGzCode = ? AND fName = ?"),
                               {gzCodeParam(), name});
  if (!rs.EOF_() && !rs[0].isNull()) {
    name = conn.dialect().name(QStringLiteral("Col") + QString::number(qlonglong(rs[0].toDouble())));
    return true;
  }
  for (const Fixed& f : kFixed)
    if (name == QString::fromUtf8(f.item)) {
      name = QLatin1String(f.field);
      return true;
    }
  return false;
}

bool convertItemExpression(QString& text, int mode) {
  // The null page is harmless: just Group and Order read it, and neither mode leads to them.
  return convertText(text, mode == 1 ? Kind::Condition : Kind::Source, nullptr);
}

bool convertGroupText(QString& text, const ReportPage& page) { return convertText(text, Kind::Group, &page); }

bool convertOrderText(QString& text, const ReportPage& page) { return convertText(text, Kind::Order, &page); }

void loadReportDefinition(const QString& name, ReportPage& page) {
  // The columns are replaced in any case, while the rest of the page stays as it is when no head
  // row exists.
  page.columns.clear();
  Definition d;
  if (readDefinition(name, d)) {
    page.name = name;
    // A stored choice that is no longer in the list leaves the present selection alone.
    const auto choose = [](ReportChoice& list, const QString& stored) {
      const qsizetype i = list.items.indexOf(stored);
      if (i >= 0) list.index = int(i);
    };
    choose(page.dept, d.bm);
    choose(page.employee, d.yg);
    choose(page.category, d.gz);
    page.condition = d.condition;
    page.group = d.group;
    page.order = d.order;
    page.groupTicked = !page.group.isEmpty();
    page.orderTicked = !page.order.isEmpty();
    // Months are stored without a leading zero: "3" is shown as "03", while an empty or zero month
    // gives an empty box.
    const auto month = [](const QString& m) {
      return m.isEmpty() || vb::Val(m) == 0 ? QString() : (QStringLiteral("00") + m).right(2);
    };
    page.year1 = d.year1;
    page.year2 = d.year2;
    page.month1 = month(d.month1);
    page.month2 = month(d.month2);
    page.form = d.form;
  }
  page.columns = readColumns(name);
}

void prepareReportGrid(ReportView& view) {
  grid::Grid& g1 = *view.Grid1;
  grid::Grid& g2 = *view.Grid2;
  g1.hide();
  g2.hide();
  {
    // The holds end with this block, before the grids are shown and filled.
    HeldPaint hold1(g1), hold2(g2);
    g1.setMaxCols(0);
    g1.setMaxRows(0);
    // Fifteen rows are the least the grid shows; generateReport raises the number for longer
    // reports and does not lower it.
    g1.setMaxRows(15);
    g2.setMaxRows(1);
    g2.setMaxCols(0);
    const std::vector<ReportColumn> cols = readColumns(view.reportName);
    g1.setMaxCols(int(cols.size()));
    g2.setMaxCols(int(cols.size()));
    for (int c = 1; c <= int(cols.size()); ++c) {
      const ReportColumn& col = cols[size_t(c - 1)];
      g1.SetText(c, 0, col.caption);
      const grid::CellRange whole = grid::CellRange::block(c, -1, c, -1);
      const int fixed = fixedIndex(col.source);
      // The cell type matters later: updateReportTotals skips Edit columns and adds up the others.
      if (fixed >= 0) {
        g1.setCellType(whole, grid::CellType::Edit);
        g1.setTypeHAlign(whole, grid::AlignLeft);
        g1.setTypeTextWordWrap(whole, false);
        g1.setTypeMaxEditLen(whole, kFixed[fixed].width);
      } else {
        for (grid::Grid* g : {&g1, &g2}) {
          g->setCellType(whole, grid::CellType::Float);
          g->setTypeFloatDecimalPlaces(whole, 2);
          g->setTypeFloatMin(whole, -99999999);
          g->setTypeFloatMax(whole, 999999999);
        }
        // The rows below the records stay empty: a 0.00 there reads, and prints, as a record.
      }
      g1.setColHidden(c, !col.shown);
      g2.setColHidden(c, !col.shown);
    }
    // Done after the columns exist in both grids, so that each total stands under its column.
    for (int c = 1; c <= g1.MaxCols(); ++c) g2.setColWidth(c, g1.ColWidth(c));
  }
  g1.show();
  g2.show();
  generateReport(view);
}

bool confirmReportDefinition(ReportView& view) {
  const ReportPage& p = view.page;
  // Returns false so that a check can show its message and leave in one statement.
  const auto refuse = [](const QString& m, int icon = ui::vbExclamation) {
    showMessage(m, icon);
    return false;
  };
  if (p.columns.empty()) return refuse(QStringLiteral("请选择报表输出栏目。"));
  const QString name = p.name;
  if (name.trimmed().isEmpty()) return refuse(QStringLiteral("请输入报表名！"), ui::vbInformation);
  // The name becomes part of the report sheets' file names.
  if (!reportNameFitsFile(name))
    return refuse(QStringLiteral("报表名称不能含有 \\ / : * ? \" < > | 等字符。"));

  Definition d;
  // Index 0 or none selected means no limit. The save below stores the displayed text even for
  // index 0, which is why composeReport also has to know the "all" texts.
  d.bm = p.dept.index > 0 ? p.dept.text() : QString();
  d.yg = p.employee.index > 0 ? p.employee.text() : QString();
  d.gz = p.category.index > 0 ? p.category.text() : QString();
  d.condition = p.condition;
  d.group = p.groupTicked ? p.group : QString();
  d.order = p.order;  // an unticked order is checked too, but not stored
  d.year1 = p.year1;
  d.month1 = p.month1;
  d.year2 = p.year2;
  d.month2 = p.month2;
  d.form = p.form;
  d.columns = p.columns;
  ReportQuery q;
  QString message;
  try {
    // A trial: q is dropped afterwards, and nothing is saved unless the definition composes. The
    // item lookups query the database, hence the catch.
    if (!composeReport(d, p, q, message)) return refuse(message);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Gz_Ocx: confirmReportDefinition: %s\n", qPrintable(e.message()));
    return refuse(kQueryFailed);
  }

  // Boxes are stored as plain whole numbers: "03" becomes "3", and a blank box stays empty instead
  // of becoming 0.
  const auto plain = [](const QString& box) {
    return box.trimmed().isEmpty() ? QString() : QString::number(qlonglong(vb::Val(box)));
  };
  {
    ui::WaitCursor wait;
    db::Connection& conn = gzConn();
    try {
      db::Transaction tx = conn.begin();
      // One list serves both statements, so its order must match the UPDATE and the INSERT alike.
      // The salary table's number and the report name come last because they form the UPDATE's
      // Where.
      const db::Params head{p.dept.text(),   p.employee.text(),  p.category.text(),     p.condition,
                            d.group,         p.orderTicked ? p.order : QString(),       plain(p.year1),
                            plain(p.month1), plain(p.year2),     plain(p.month2),       p.form,
                            gzCodeParam(),   name};
      const int changed = conn.execute(
          QStringLiteral("UPDATE tGzP0 SET fbm = ?, fyg = ?, fgz = ?, flm = ?, fgroup = ?, forder = ?, fYear1 = ?, "
                         "fMonth1 = ?, fYear2 = ?, fMonth2 = ?, ftype = ? WHERE fGzCode = ? AND fName = ?"),
          head);
      if (changed == 0)
        conn.execute(QStringLiteral("INSERT INTO tGzP0 (fbm, fyg, fgz, flm, fgroup, forder, fYear1, fMonth1, fYear2, "
                                    "fMonth2, ftype, fGzCode, fName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     head);
      // The column rows are deleted and written anew, numbered from 1, so removed or moved columns
      // leave nothing behind. All of it shares the head row's transaction, and the commit comes
      // after the last column.
      conn.execute(QStringLiteral("DELETE FROM tGzP1 WHERE fGzCode = ? AND fName = ?"), {gzCodeParam(), name});
      int order = 0;
      for (const ReportColumn& c : p.columns)
        conn.execute(QStringLiteral("INSERT INTO tGzP1 (fGzCode, fName, frail, fformula, fzt, fOrder) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {gzCodeParam(), name, c.caption, c.source, c.shown ? 1 : 0, ++order});
      tx.commit();
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Gz_Ocx: confirmReportDefinition: %s\n", qPrintable(e.message()));
      return refuse(QStringLiteral("报表定义保存失败。"));
    }
  }
  // Set before the call below, which reads the columns by this name and totals by this form.
  view.reportName = name;
  view.reportForm = p.form;
  prepareReportGrid(view);
  return true;
}

void generateReport(ReportView& view) {
  grid::Grid& g1 = *view.Grid1;
  grid::Grid& g2 = *view.Grid2;
  view.nonSumColumns.clear();
  const auto finish = [&] {
    g1.show();
    g2.show();
    ui::setHourglass(false);
  };

  Definition d;
  ReportQuery q;
  db::Recordset rs;
  try {
    if (!readDefinition(view.reportName, d)) {
      finish();
      return;
    }
    d.columns = readColumns(view.reportName);
    // Groupings and orderings are judged against the stored definition itself.
    ReportPage checks = view.page;
    // Loads into a copy, so the page being edited keeps its contents.
    loadReportDefinition(view.reportName, checks);
    QString message;
    if (!composeReport(d, checks, q, message)) {
      showMessage(message, ui::vbExclamation);
      return;
    }
    view.nonSumColumns = q.nonSum;
    db::Connection& conn = gzConn();
    conn.readOnly([&] { rs = conn.open(q.sql, q.params); });
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Gz_Ocx: generateReport: %s\n", qPrintable(e.message()));
    showMessage(kQueryFailed, ui::vbExclamation);
    return;
  }

  const bool detail = d.form != 0;
  const int cols = g1.MaxCols();
  const int fields = rs.fieldCount();
  // Grid columns count from 1 and record fields from 0, hence the extra element and the c - 1.
  std::vector<bool> asText(size_t(cols) + 1, false);
  for (int c = 1; c <= cols && c <= fields; ++c) asText[size_t(c)] = textColumn(rs.field(c - 1).type);

  // The rows in order, -1 for a subtotal, so the grid grows once.
  std::vector<long> plan;
  plan.reserve(size_t(rs.RecordCount()) + 16);
  QString groupText;
  for (long i = 0; !rs.EOF_(); rs.MoveNext(), ++i) {
    // With break values A, A, B the plan becomes 0, 1, -1, 2, -1: a change of value closes the
    // group before it, and the last subtotal is added after the loop.
    if (detail && q.breakColumn > 0 && q.breakColumn <= fields) {
      const QString text = rs[q.breakColumn - 1].toString();
      if (!groupText.isEmpty() && text != groupText) {
        plan.push_back(-1);
        groupText.clear();
      }
      if (groupText.isEmpty()) groupText = text;
    }
    plan.push_back(i);
  }
  // A detail report without a break column also gets this one, as its overall subtotal. Without
  // records there is none.
  if (detail && !plan.empty()) plan.push_back(-1);

  {
    g1.hide();
    g2.hide();
    HeldPaint hold1(g1), hold2(g2);
    if (int(plan.size()) > g1.MaxRows()) g1.setMaxRows(int(plan.size()));
    std::vector<double> sums(size_t(cols) + 1, 0.0);
    int row = 0;
    for (long entry : plan) {
      ++row;
      if (entry < 0) {
        placeSubtotal(g1, row, sums, view.nonSumColumns);
        // Cleared after each subtotal, so the next covers its own group alone.
        std::fill(sums.begin(), sums.end(), 0.0);
        continue;
      }
      // Plan entries count from 0, record positions from 1.
      rs.setAbsolutePosition(entry + 1);
      for (int c = 1; c <= cols; ++c) {
        if (c > fields) {
          sums[size_t(c)] += g1.number(c, row);
          continue;
        }
        const vb::Variant& v = rs[c - 1];
        if (asText[size_t(c)]) {
          if (!v.isNull()) g1.SetText(c, row, v.toString());
          // Read back from the grid after the text is set, so an expression the database returns
          // as text still enters the subtotal with the cell's number.
          sums[size_t(c)] += g1.number(c, row);
        } else {
          // A Null sum counts 0.
          const double x = v.isNull() ? 0.0
                         : (v.type() == vb::VarType::String ? vb::Val(v.toString()) : v.toDouble());
          g1.SetValue(c, row, x);
          sums[size_t(c)] += x;
        }
      }
    }
    // Comes after all rows are placed, because the totals of a detail report are taken from the
    // coloured subtotal rows.
    if (!plan.empty()) updateReportTotals(g1, g2, view.reportForm);
  }
  finish();
}

bool reportNameFitsFile(const QString& name) {
  // A leading dot is refused as well as the listed characters. An empty name passes;
  // confirmReportDefinition turns it away beforehand.
  if (name.startsWith(u'.')) return false;
  for (QChar c : name)
    if (QStringView(u"\\/:*?\"<>|").contains(c)) return false;
  return true;
}

bool isSubtotalRow(const grid::Grid& g, int row) { return g.ForeColor(1, row) == subtotalBlue(); }

void buildReportPrintGrid(const grid::Grid& Grid1, const grid::Grid& Grid2, grid::Grid& out) {
  const int cols = Grid1.MaxCols();
  // Looks at every column, hidden ones included, so a row counts as empty only when nothing at all
  // stands in it.
  auto holdsText = [&](int r) {
    for (int c = 1; c <= cols; ++c)
      if (!Grid1.GetText(c, r).isEmpty()) return true;
    return false;
  };
  // Drops the unused rows at the bottom: 4 filled rows of 15 print as 4. Empty rows between filled
  // ones stay.
  int last = Grid1.MaxRows();
  while (last > 0 && !holdsText(last)) --last;
  const bool totals = Grid2.MaxRows() >= 1 && !Grid2.GetText(1, 1).isEmpty();
  out.setMaxRows(0);
  out.setMaxCols(0);
  out.setMaxCols(cols);
  out.setMaxRows(last + (totals ? 1 : 0));
  out.setRowHeight(0, Grid1.RowHeight(0));
  out.setColWidth(0, Grid1.ColWidth(0));
  for (int c = 1; c <= cols; ++c) {
    out.setColWidth(c, Grid1.ColWidth(c));
    out.setColHidden(c, Grid1.ColHidden(c));
    // Everything is copied as text, so a numeric column with default alignment has to be set to
    // the right explicitly.
    const grid::HAlign a = Grid1.TypeHAlign(c, 1);
    out.setTypeHAlign(grid::CellRange::block(c, -1, c, -1),
                      a == grid::AlignDefault && grid::isNumeric(Grid1.GetCellType(c, 1)) ? grid::AlignRight : a);
    out.SetText(c, 0, Grid1.GetText(c, 0));
    for (int r = 1; r <= last; ++r) out.SetText(c, r, Grid1.GetText(c, r));
    if (totals) out.SetText(c, last + 1, Grid2.GetText(c, 1));
  }
  // The records are numbered here: the print control would number the totals row too.
  out.SetText(0, 0, QStringLiteral("No"));
  // Subtotal rows are numbered along with the records.
  for (int r = 1; r <= last; ++r) out.SetText(0, r, QString::number(r));
  if (totals) out.SetValue(0, last + 1, vb::Variant::null());  // a Null heading shows no number
}

void updateReportTotals(grid::Grid& Grid1, grid::Grid& Grid2, int reportForm) {
  if (Grid2.MaxRows() < 1) Grid2.setMaxRows(1);
  Grid2.SetText(1, 1, QStringLiteral("合计："));
  const int cols = Grid1.MaxCols();
  // Rows are counted up to the first one whose column 1 is empty, which leaves out the spare rows
  // at the bottom.
  int last = 0;
  while (last < Grid1.MaxRows() && !Grid1.GetText(1, last + 1).isEmpty()) ++last;
  std::vector<int> counted;
  // In a detail report the subtotals alone are added: records 10 and 20 with subtotal 30, then 5
  // with subtotal 5, give 35. Adding the records too would give 70.
  for (int r = 1; r <= last; ++r)
    if (reportForm == 0 || isSubtotalRow(Grid1, r)) counted.push_back(r);
  for (int c = 1; c <= cols; ++c) {
    if (Grid1.GetCellType(c, 1) == grid::CellType::Edit) continue;
    double sum = 0;
    for (int r : counted) sum += Grid1.number(c, r);
    Grid2.SetValue(c, 1, sum);
  }
  if (Grid2.MaxCols() > 0) Grid2.setForeColor(grid::CellRange::block(1, 1, Grid2.MaxCols(), 1), subtotalBlue());
}

}  // namespace zk_Gz_Ocx
