/*
 * Lays a salary table out over grids, loads one month of it, turns the stored formula lines into
 * whole-column formulas and writes the month back. loadGzbColumns has to run first, because it
 * sets payCode and items, from which the others derive the table name and the column numbers. If
 * loadFormulas has run before loadGzbRows, the hidden helper columns can be reserved while the
 * sheet is still empty. applyFormulaLines then fills those columns for the rows shown, and
 * saveMonth stores the resulting cells. Throughout, item c is column c of Grid1 and Grid3, and
 * helper columns follow the last item.
 */
#include "zk_Gz_Ocx/mdlGzGrid.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "com/Control.h"
#include "grid/Grid.h"
#include "vb/Conv.h"
#include "vb/Currency.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzMonth.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

#include <QColor>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace zk_Gz_Ocx {

namespace {

const QColor kInfo(255, 255, 225);
constexpr double kMin = -99999999, kMax = 999999999;

// Row -1 addresses the whole column, so a single call sets a property for all its rows.
grid::CellRange column(int c) { return grid::CellRange{c, -1, c, -1}; }

// The condition is never true, so the query returns no rows but still describes the fields of the
// table.
QStringList fieldNames(db::Connection& conn, const QString& table) {
  db::Recordset rs = conn.open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
  QStringList names;
  for (int i = 0; i < rs.fieldCount(); ++i) names << rs.field(i).name;
  return names;
}

// Writes a value as the text of a constant formula: numbers go bare, everything else in quotes
// with inner quotes doubled, so a"b becomes "a""b". An empty or null value becomes the empty text.
QString literal(const vb::Variant& v) {
  if (v.isEmpty() || v.isNull()) return QStringLiteral("\"\"");
  const vb::VarType t = v.type();
  if (t == vb::VarType::Long || t == vb::VarType::Double || t == vb::VarType::Currency) return v.toString();
  return QLatin1Char('"') + v.toString().replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

}  // namespace

bool SheetItem::text() const { return fsx == QStringLiteral("文字栏"); }

bool SheetItem::locked() const {
  static const QStringList always = {QStringLiteral("计件栏"), QStringLiteral("计时栏"), QStringLiteral("考勤栏"),
                                     QStringLiteral("存零栏"), QStringLiteral("实发栏")};
  return fjs || always.contains(fsx);
}

QString columnLetters(int col) { return grid::Grid::ColLetter(col); }

// With a start of 2020-03-20, salary month May 2024 and period end 2024-05-15, the measures 1 to 5
// give 4, 4, 50, 49 and 1517. Measures 1 and 3 compare calendar fields of the salary month; 2 and
// 5 count days up to the period end; 4 mixes both.
int getSeniority(const QString& startDate, int measure, const QDate& salaryMonth, const QDate& periodEnd) {
  // "yyyy-mm-dd" after any white space, read in place: it is read for every employee. Other
  // digits than 0 … 9 give no date.
  qsizetype at = 0;
  const qsizetype n = startDate.size();
  while (at < n && startDate[at].isSpace()) ++at;
  // The length test comes first and keeps every index read below inside the string. Text after the
  // tenth character is ignored, so a date followed by a time is accepted.
  if (n - at < 10 || startDate[at + 4] != u'-' || startDate[at + 7] != u'-') return 0;
  auto digits = [&](qsizetype from, int count, int& out) {
    out = 0;
    for (qsizetype i = from; i < from + count; ++i) {
      const char16_t ch = startDate[i].unicode();
      if (ch < u'0' || ch > u'9') return false;
      out = out * 10 + (ch - u'0');
    }
    return true;
  };
  int year = 0, month = 0, day = 0;
  if (!digits(at, 4, year) || !digits(at + 5, 2, month) || !digits(at + 8, 2, day)) return 0;
  const QDate start(year, month, day);
  // Digits alone do not make a date: 2023-02-30 passes the parsing above and is turned away here.
  if (!start.isValid()) return 0;
  const int y = start.year(), mo = start.month(), d = start.day();
  const int Y = salaryMonth.year(), M = salaryMonth.month();
  // Whole numbers of any size: days since an early start date exceed 16 bits.
  const qint64 days = start.daysTo(periodEnd);
  switch (measure) {
    case 1: return Y - y;
    // Years of a flat 365 days, cut toward zero: 1459 days give 3 and 1460 give 4, whatever leap
    // days lie between.
    case 2: return int(days / 365);
    case 3: return 12 * (Y - y) + (M - mo);
    // The last month counts only once the period end reaches the start's day of the month: in the
    // example above 15 is before 20, so 50 becomes 49.
    case 4: return 12 * (Y - y) + (M - mo) - (periodEnd.day() < d ? 1 : 0);
    case 5: return int(days);
    default: return 0;
  }
}

SalarySheet::SalarySheet()
    : Grid1(new grid::Grid), Grid2(new grid::Grid), Grid3(new grid::Grid), Grid4(new grid::Grid) {
  // The totals read Grid1, which is not their own sheet: they are computed again after
  // every change of Grid1 (typed here; the sheet's own operations call setFooterTotals).
  Grid3->registerFunction(QStringLiteral("UpAdd"), [this](const std::vector<vb::Variant>& args, const grid::CallContext&) {
    if (args.empty()) return vb::Variant(vb::Currency{});
    const int c = int(std::lround(args[0].toDouble()));
    vb::Currency sum{};
    // setFooterTotals sets footerRows_ for the length of its recalculation. When the grid
    // evaluates the formula at another moment the value is -1, and the rows are counted here.
    const int rows = footerRows_ >= 0 ? footerRows_ : employeeRows();
    for (int r = 1; r <= rows; ++r) {
      // A cell whose formula reads its own column, such as a subtotal, is left out, since the
      // amounts it adds up would otherwise count twice.
      if (Grid1->sheet().formulaReadsColumn(c, r, c)) continue;
      // Each amount is turned into Currency before it is added, so the sum is built in fixed
      // decimals and does not gather binary rounding errors.
      sum += vb::Currency::fromDouble(Grid1->number(c, r));
    }
    return vb::Variant(sum);
  });
  // Grid3 is the context object of the connection, so Qt drops the connection when either grid is
  // destroyed.
  QObject::connect(Grid1, &grid::Grid::Change, Grid3, [this](int, int) { setFooterTotals(); });
}

// Grid3 goes before Grid1, because its total function and the connected lambda both read Grid1
// through this object.
SalarySheet::~SalarySheet() {
  delete Grid4;
  delete Grid3;
  delete Grid2;
  delete Grid1;
}

// Starts from an empty layout each time, so it can be called again for another table. The grids
// keep no item columns when the code is empty or the table has no items.
void SalarySheet::loadGzbColumns(db::Connection& conn, const QString& code) {
  payCode = payTableNumber(code);
  items.clear();
  // The keys stand for columns behind the items, and those columns go when Grid1 is cut to none
  // below.
  helperKeys_.clear();
  Grid3->setMaxCols(0);
  Grid3->setMaxRows(1);
  Grid2->setMaxCols(2);
  Grid2->setMaxRows(1);
  Grid2->SetText(1, 0, QStringLiteral("工号"));
  Grid2->SetText(2, 0, QStringLiteral("姓名"));
  Grid2->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  Grid2->setBackColor(grid::CellRange{-1, -1, -1, -1}, kInfo);
  Grid1->setMaxCols(0);
  Grid1->setMaxRows(1);
  // Only the heading and the first row exist at this point; loadGzbRows matches the heights again
  // once the real rows are there.
  Grid2->setRowHeight(0, Grid1->RowHeight(0));
  Grid2->setRowHeight(1, Grid1->RowHeight(1));
  if (payCode.isEmpty()) return;
  // The order of this query fixes the column numbers: the first record becomes column 1. fNum
  // settles the order of items that share a frow.
  db::Recordset rs = conn.open(
      QStringLiteral("SELECT frow, fName, fsx, fcd, fxs, fjs, flj, fgq, fNum FROM tgzjg WHERE fGzCode = ? ORDER BY frow, fNum"),
      {payCode.toLongLong()});
  for (; !rs.EOF_(); rs.MoveNext()) {
    SheetItem it;
    it.frow = int(vb::Val(rs[0].toString()));
    it.name = rs[1].toString();
    it.fsx = rs[2].toString();
    it.fcd = int(vb::Val(rs[3].toString()));
    it.fxs = int(vb::Val(rs[4].toString()));
    it.fjs = vb::Val(rs[5].toString()) != 0;
    it.flj = vb::Val(rs[6].toString()) != 0;
    it.fgq = vb::Val(rs[7].toString()) != 0;
    // fNum names the stored column while the position in items gives the grid column. An item with
    // fNum 12 in third place is shown in column 3 and read from Col12, so reordering items leaves
    // the stored data valid.
    it.fNum = int(vb::Val(rs[8].toString()));
    items.push_back(it);
  }
  const int n = int(items.size());
  if (n == 0) return;
  Grid1->setMaxCols(n);
  Grid3->setMaxCols(n);
  for (int c = 1; c <= n; ++c) {
    const SheetItem& it = items[size_t(c - 1)];
    Grid1->SetText(c, 0, it.name);
    Grid1->setColWidth(c, 7.5);
    Grid3->setColWidth(c, 7.5);
    if (it.text()) {
      Grid1->setCellType(column(c), grid::CellType::Edit);
      Grid1->setTypeHAlign(column(c), grid::AlignLeft);
      // A length of zero or less falls back to 10 characters.
      Grid1->setTypeMaxEditLen(column(c), it.fcd > 0 ? it.fcd : 10);
    } else {
      Grid1->setCellType(column(c), grid::CellType::Float);
      Grid1->setTypeFloatDecimalPlaces(column(c), it.fxs);
      Grid1->setTypeFloatMin(column(c), kMin);
      Grid1->setTypeFloatMax(column(c), kMax);
    }
    if (it.locked()) {
      Grid1->setLock(column(c), true);
      Grid1->setBackColor(column(c), kInfo);
    }
    Grid3->setLock(1, 1, true);
    Grid3->setBackColor(c, 1, kInfo);
    // Only number items flagged flj get a total; the footer cell of any other item has no formula.
    if (it.flj && !it.text()) {
      Grid3->setCellType(c, 1, grid::CellType::Float);
      Grid3->setTypeFloatDecimalPlaces(c, 1, it.fxs);
      Grid3->setTypeFloatRange(c, 1, kMin, kMax);
      // The column is passed as a plain number: the formula for column 5 is UpAdd(5). It holds no
      // cell reference into Grid1, which is why setFooterTotals has to trigger the recalculation.
      Grid3->setFormula(c, 1, QStringLiteral("UpAdd(%1)").arg(c));
    }
    Grid3->setLock(c, 1, true);
    // Both grids hide the same columns, or the totals would stand under the wrong items.
    Grid1->setColHidden(c, it.fgq);
    Grid3->setColHidden(c, it.fgq);
  }
}

bool SalarySheet::loadGzbRows(db::Connection& conn, const GzbFilter& filter) {
  // A table name cannot be bound as a parameter, so it is checked before it becomes part of the
  // SQL. The filter values below are all bound.
  const QString table = db::checkName(gzbTableName(payCode));
  // DISTINCT merges only rows that agree in every column. Two rows of one employee that differ
  // anywhere are both shown.
  QString sql = QStringLiteral("SELECT DISTINCT * FROM %1 WHERE fNy = ?").arg(table);
  db::Params params = {filter.month};
  if (!filter.dept.isEmpty()) {
    sql += QStringLiteral(" AND fBmCode = ?");
    params.push_back(filter.dept);
  }
  // Trimming serves only to detect a blank pattern; the pattern itself is bound as it was given.
  if (!filter.codePattern.trimmed().isEmpty()) {
    sql += QStringLiteral(" AND fcode LIKE ?");
    params.push_back(filter.codePattern);
  }
  if (!filter.category.isEmpty()) {
    sql += QStringLiteral(" AND fygxz = ?");
    params.push_back(filter.category);
  }
  db::Recordset rs = conn.open(sql + QStringLiteral(" ORDER BY ") + conn.dialect().orderBy(QStringLiteral("fcode")), params);
  const int n = int(rs.RecordCount());
  // Redrawing stays off while both grids are resized and filled, and is switched on again only
  // after their row heights agree.
  Grid1->setRedraw(false);
  Grid2->setRedraw(false);
  // Columns are set while the sheet has no rows, the helper columns of a calculation
  // among them: neither moves a cell.
  Grid1->setMaxRows(0);
  Grid2->setMaxRows(0);
  // Cutting back to the item columns removes the helpers of an earlier load. helperKeys_ must be
  // cleared with them, since a key's place in that list is what gives its column.
  Grid1->setMaxCols(int(items.size()));
  helperKeys_.clear();
  reserveHelperColumns(helperEstimate());
  Grid1->setMaxRows(n);
  Grid2->setMaxRows(n);
  // Each item by its own column: right also while the table is out of step with the items.
  std::vector<int> at;
  for (const SheetItem& it : items) at.push_back(rs.fieldIndex(QStringLiteral("Col%1").arg(it.fNum)));
  for (int r = 1; !rs.EOF_(); rs.MoveNext(), ++r) {
    Grid2->SetText(1, r, rs[QStringLiteral("fcode")].toString());
    Grid2->SetText(2, r, rs[QStringLiteral("Fname")].isNull() ? QString() : rs[QStringLiteral("Fname")].toString());
    for (size_t c = 0; c < items.size(); ++c) {
      // An item whose column is absent from the table has index -1, and its cells stay empty.
      if (at[c] < 0) continue;
      const vb::Variant& v = rs[at[c]];
      // A null stays an empty cell instead of becoming 0, and cellOut hands it back as null when
      // the month is stored.
      if (v.isNull() || v.isEmpty()) continue;
      if (items[c].text()) Grid1->SetText(int(c) + 1, r, v.toString());
      else Grid1->SetValue(int(c) + 1, r, vb::Variant(v.isNumeric() ? v.toDouble() : vb::Val(v.toString())));
    }
  }
  // The two grids' rows line up.
  for (int r = 0; r <= n; ++r)
    if (Grid2->RowHeight(r) != Grid1->RowHeight(r)) Grid2->setRowHeight(r, Grid1->RowHeight(r));
  Grid1->setRedraw(true);
  Grid2->setRedraw(true);
  // Called after the cells are filled but before the totals, so whatever the callback changes in
  // Grid1 is still counted. It must move the recordset itself to read rows again.
  if (rowsRead) rowsRead(rs);
  setFooterTotals();
  return n > 0;
}

void SalarySheet::setFooterTotals() {
  // Every column's total reads the same employee rows: found once, not once a column.
  footerRows_ = employeeRows();
  Grid3->ReCalc();
  // Back to -1, so that a later evaluation of the totals does not use a row count that may be out
  // of date.
  footerRows_ = -1;
}

// Codes 001, 002, empty, 004 give 2: the first gap ends the list, even if more codes follow.
// Taking the smaller row count keeps the result valid for both Grid1 and Grid2.
int SalarySheet::employeeRows() const {
  const int rows = std::min(Grid1->MaxRows(), Grid2->MaxRows());
  for (int r = 1; r <= rows; ++r)
    if (Grid2->GetText(1, r).isEmpty()) return r - 1;
  return rows;
}

int SalarySheet::FindGzRail(db::Connection& conn, int mode, QString& itemName) {
  // The order of this array is the numbering of the modes: mode 1 is the first entry and mode 9
  // the last.
  static const char* const types[] = {"交税栏", "应税栏", "存零栏", "实发栏", "考勤栏", "底薪栏", "计件栏", "计时栏", "文字栏"};
  QString name = itemName;
  if (mode > 9) return -1;
  if (mode >= 1) {
    // The type is looked up in the database and the name then in the grid's headings. If the item
    // was renamed since the columns were loaded, the result is -1, although itemName has already
    // been changed.
    db::Recordset rs = conn.open(QStringLiteral("SELECT fName FROM tgzjg WHERE fGzCode = ? AND fsx = ? ORDER BY frow, fNum"),
                                 {payCode.toLongLong(), QString::fromUtf8(types[mode - 1])});
    if (rs.EOF_()) return -1;
    name = rs[0].toString();
    itemName = name;
  }
  // Of two items with the same name the leftmost is found.
  for (int c = 1; c <= int(items.size()); ++c)
    if (Grid1->GetText(c, 0) == name) return c;
  return -1;
}

// With an item 底薪 in column 3 and row 5, "[底薪]*2" becomes "C5*2". The result is built in out and
// assigned only at the end, which is what keeps text unchanged on failure.
bool SalarySheet::itemRefsToCells(QString& text, int row) {
  QString out;
  int p = 0;
  for (;;) {
    const int open = text.indexOf(QLatin1Char('['), p);
    if (open < 0) break;
    const int close = text.indexOf(QLatin1Char(']'), open + 1);
    if (close < 0) return false;
    const QString name = text.mid(open + 1, close - open - 1);
    int c = -1;
    for (int k = 1; k <= int(items.size()); ++k)
      if (Grid1->GetText(k, 0) == name) {
        c = k;
        break;
      }
    if (c < 0) return false;
    out += text.mid(p, open - p) + columnLetters(c) + QString::number(row);
    p = close + 1;
  }
  text = out + text.mid(p);
  return true;
}

// Item c lands in column c + 2, behind code and name. The totals are copied as they stand in
// Grid3, so they have to be up to date before the call.
void SalarySheet::buildPrintGrid() {
  const int cols = int(items.size());
  Grid4->setMaxRows(0);
  Grid4->setMaxRows(Grid1->MaxRows() + 1);
  Grid4->setMaxCols(cols + 2);
  Grid4->setRowHeight(0, Grid2->RowHeight(0));
  // Grid4 holds texts only: it takes each column's alignment as shown, amounts to the right.
  auto shownAlign = [](const grid::Grid& g, int c) {
    // Row 1 serves as the sample for the whole column, both for its alignment and for its cell
    // type.
    const grid::HAlign a = g.TypeHAlign(c, 1);
    return a == grid::AlignDefault && grid::isNumeric(g.GetCellType(c, 1)) ? grid::AlignRight : a;
  };
  for (int c = 0; c <= 2; ++c) {
    Grid4->setColWidth(c, Grid2->ColWidth(c));
    Grid4->setTypeHAlign(column(c), shownAlign(*Grid2, c));
  }
  for (int c = 1; c <= cols; ++c) {
    Grid4->setColWidth(c + 2, Grid1->ColWidth(c));
    Grid4->setColHidden(c + 2, Grid1->ColHidden(c));
    Grid4->setTypeHAlign(column(c + 2), shownAlign(*Grid1, c));
  }
  int last = Grid1->MaxRows() + 1;
  for (int r = 0; r <= Grid1->MaxRows(); ++r) {
    // An empty name ends the list here, while employeeRows goes by the code. The test stands
    // before the copying, so row r is still unused and can become the total row.
    if (r > 0 && Grid2->GetText(2, r).isEmpty()) {
      last = r;
      break;
    }
    Grid4->SetText(1, r, Grid2->GetText(1, r));
    Grid4->SetText(2, r, Grid2->GetText(2, r));
    for (int c = 1; c <= cols; ++c) Grid4->SetText(c + 2, r, Grid1->GetText(c, r));
  }
  // Cuts the grid to end at the total row. With 10 rows and the first empty name in row 4, rows 1
  // to 3 are employees and row 4 is the total.
  Grid4->setMaxRows(last);
  Grid4->SetText(1, last, QStringLiteral("合  计"));
  Grid4->setTypeHAlign(1, last, grid::AlignCenter);
  for (int c = 1; c <= cols; ++c) Grid4->SetText(c + 2, last, Grid3->GetText(c, 1));
  Grid4->SetText(0, 0, QStringLiteral("No"));
}

void SalarySheet::loadFormulas(db::Connection& conn) {
  formulaLines.clear();
  db::Recordset rs = conn.open(QStringLiteral("SELECT fformual FROM tgzb WHERE fcode = ?"), {payCode.toLongLong()});
  const QString text = rs.EOF_() || rs[0].isNull() ? QString() : rs[0].toString();
  if (text.isEmpty()) return;
  // CR LF is reduced to CR before splitting, so both line ends work; a lone LF does not separate
  // lines. "a", CR LF, "b", CR LF gives a, b and an empty last entry, which the next line removes.
  formulaLines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\r")).split(QLatin1Char('\r'));
  if (text.endsWith(QLatin1Char('\r')) || text.endsWith(QStringLiteral("\r\n"))) formulaLines.removeLast();
}

// The column follows from the key's place in the list: with 20 items, the third key gets column
// 23. New keys are only appended, so columns already used in formulas keep their numbers.
int SalarySheet::helperColumn(const QString& key) {
  for (size_t i = 0; i < helperKeys_.size(); ++i)
    if (helperKeys_[i] == key) return int(items.size() + i) + 1;
  helperKeys_.push_back(key);
  const int c = int(items.size() + helperKeys_.size());
  // Grown eight at a time: every growth moves each cell of the sheet.
  if (c > Grid1->MaxCols()) reserveHelperColumns(int(helperKeys_.size()) + 7);
  return c;
}

void SalarySheet::reserveHelperColumns(int n) {
  // n counts all helpers from the first one, not additional ones: with 20 items and 20 columns, n
  // = 4 adds columns 21 to 24. When enough columns exist nothing happens, so the sheet never
  // shrinks here.
  const int from = Grid1->MaxCols() + 1, to = int(items.size()) + n;
  if (to < from) return;
  Grid1->setMaxCols(to);
  for (int k = from; k <= to; ++k) {
    Grid1->setColHidden(k, true);
    Grid1->setLock(column(k), true);
  }
}

// An estimate is enough. Too many only leaves spare hidden columns, for example for unknown words,
// and too few makes helperColumn grow the sheet later.
int SalarySheet::helperEstimate() const {
  QSet<QString> words;
  for (const QString& line : formulaLines)
    for (int p = line.indexOf(QLatin1Char('=')); p >= 0;) {
      const int open = line.indexOf(QLatin1Char('['), p);
      const int close = open < 0 ? -1 : line.indexOf(QLatin1Char(']'), open + 1);
      if (close < 0) break;
      const QString word = line.mid(open + 1, close - open - 1).trimmed();
      bool number = false;
      word.toDouble(&number);
      // A number in brackets refers to an item, which already has its column.
      if (!number) words.insert(word);
      p = close + 1;
    }
  return int(words.size()) + 1;
}

// Works in three passes: translate each line and remember the last one per column, collect the
// words for the notice, then write formulas or error values. Needs the rows loaded, and
// salaryMonth and periodEnd set if seniority is used.
void SalarySheet::applyFormulaLines(db::Connection& conn) {
  unknownWords.clear();
  errorLines.clear();
  overriddenWords.clear();
  overriddenLines.clear();
  // One entry more than there are items, so that column numbers index it directly; entry 0 is
  // unused. decided below is sized the same way.
  lineColumns_.assign(items.size() + 1, 0);
  const int rows = employeeRows();
  // Done before the exit for an empty sheet, so a column whose formula line was deleted does not
  // keep its old formula.
  for (int c = 1; c <= int(items.size()); ++c) Grid1->setFormula(c, -1, QString());
  if (rows == 0) return;
  const db::Dialect& d = conn.dialect();
  QStringList codes;
  for (int r = 1; r <= rows; ++r) codes << Grid2->GetText(1, r);

  // Read once per run: start dates, the catalogue's captions, the attendance totals.
  QHash<QString, QString> startDates;
  QHash<QString, QString> captions;  // caption -> column of tRsBasic
  bool personnelRead = false;
  // The readers run on the first word that needs them, so formulas made of item numbers alone
  // cause no query on personnel or attendance.
  auto readPersonnel = [&] {
    if (personnelRead) return;
    personnelRead = true;
    db::Recordset rs = conn.open(QStringLiteral("SELECT fCode, fSpday FROM tRsBasic"));
    // If a code occurs more than once, the later record's start date replaces the earlier one.
    for (; !rs.EOF_(); rs.MoveNext()) startDates.insert(rs[0].toString(), rs[1].toString());
    // A caption two columns share names the first of them as the formula window lists them.
    db::Recordset cat = conn.open(QStringLiteral("SELECT FieldName_0, FieldName FROM RptListDetail WHERE ") +
                                      d.equalsNoCase(QStringLiteral("fTable")) +
                                      QStringLiteral(" ORDER BY OrderID, FieldID, FieldName"),
                                  {QStringLiteral("tRsBasic")});
    for (; !cat.EOF_(); cat.MoveNext())
      if (!captions.contains(cat[0].toString())) captions.insert(cat[0].toString(), cat[1].toString());
  };
  // Named by the table's number, as the attendance library names it ("03" and "3" alike).
  const QString payNumber = payTableNumber(payCode);
  const QString kqTable = QStringLiteral("tKq_Data_Gz") + payNumber;
  const bool kqExists = !payNumber.isEmpty() && d.tableExists(conn, kqTable);
  std::shared_ptr<db::Recordset> kq;
  std::vector<int> kqRow;  // by employee row: the first record of the code, or -1
  auto readKq = [&] {
    if (kq || !kqExists) return;
    kq = std::make_shared<db::Recordset>(conn.open(QStringLiteral("SELECT * FROM ") + db::checkName(kqTable)));
    QHash<QString, int> first;
    int i = 0;
    for (kq->MoveFirst(); !kq->EOF_(); kq->MoveNext(), ++i)
      if (!first.contains((*kq)[QStringLiteral("fCode")].toString()))
        first.insert((*kq)[QStringLiteral("fCode")].toString(), i);
    kqRow.resize(size_t(rows));
    for (int r = 1; r <= rows; ++r) kqRow[size_t(r - 1)] = first.value(codes[r - 1], -1);
  };
  // The attendance variables defined for the table, lower case.
  QSet<QString> variables;
  bool variablesRead = false;
  auto readVariables = [&] {
    if (variablesRead) return;
    variablesRead = true;
    if (!d.tableExists(conn, QStringLiteral("tKq_Gz_Set"))) return;
    db::Recordset rs = conn.open(QStringLiteral("SELECT fCode FROM tKq_Gz_Set WHERE fgzb = ?"), {payNumber});
    for (; !rs.EOF_(); rs.MoveNext()) variables.insert(rs[0].toString().toLower());
  };
  // A bracketed number is matched against frow, not against the column number. With frow values 1,
  // 2 and 5, [5] means column 3; 0 means that no item has the number.
  auto itemColumn = [&](double seq) {
    for (size_t k = 0; k < items.size(); ++k)
      if (items[k].frow == int(std::lround(seq))) return int(k) + 1;
    return 0;
  };
  static const QRegularExpression seniority(QStringLiteral("^工龄([1-5])$"));
  // Each helper column is filled once a run, from the records as they are now: a later run
  // reads what changed since (an attendance total computed again, a start date corrected).
  QSet<QString> filled;
  auto firstThisRun = [&filled](const QString& key) {
    const qsizetype before = filled.size();
    filled.insert(key);
    return filled.size() != before;
  };

  // The lines apply in order, so the last line of a column decides what the column holds.
  struct Decided {
    int line = -1;
    QString formula;
    QStringList unknown;  // not empty: the column shows the error value
  };
  std::vector<Decided> decided(items.size() + 1);
  std::vector<std::pair<int, QString>> unknownTargets;  // line, target
  std::vector<std::pair<int, QStringList>> unknownOf;   // line, its unknown words

  for (int lineNo = 0; lineNo < int(formulaLines.size()); ++lineNo) {
    const QString& raw = formulaLines[lineNo];
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    // Only the first equals sign separates target and expression, so comparisons further right
    // stay part of the expression.
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) {
      if (message) message(QStringLiteral("公式 ") + raw + QStringLiteral(" 错误。"));
      continue;
    }
    const QString target = line.left(eq).trimmed();
    bool seqOk = false;
    // The first and last characters are dropped as the brackets: [3] yields 3. A target that is no
    // number gives column 0 and is reported below as unknown.
    const double seq = target.mid(1, target.size() - 2).trimmed().toDouble(&seqOk);
    const int col = seqOk ? itemColumn(seq) : 0;
    const QString expr = line.mid(eq + 1);
    QString f;
    QStringList unknown;
    bool broken = false;
    // Text between brackets is copied and each bracketed word replaced by a column reference, #
    // standing for the current row. If item 1 is column A and the helper for 工龄2 is column U,
    // "[1]*0.5+[工龄2]" becomes "A#*0.5+U#". Words are tried as item number, seniority, personnel
    // caption and attendance name, in that order, and the first match wins.
    for (int p = 0;;) {
      const int open = expr.indexOf(QLatin1Char('['), p);
      if (open < 0) {
        f += expr.mid(p);
        break;
      }
      f += expr.mid(p, open - p);
      const int close = expr.indexOf(QLatin1Char(']'), open + 1);
      if (close < 0) {
        broken = true;
        break;
      }
      const QString word = expr.mid(open + 1, close - open - 1);
      p = close + 1;
      bool isNumber = false;
      const double n = word.trimmed().toDouble(&isNumber);
      if (isNumber) {
        if (const int c = itemColumn(n)) f += columnLetters(c) + QLatin1Char('#');
        else unknown << word;
        continue;
      }
      const QRegularExpressionMatch age = seniority.match(word);
      if (age.hasMatch()) {
        readPersonnel();
        const QString key = QStringLiteral("age:") + age.captured(1);
        const bool fresh = firstThisRun(key);
        const int h = helperColumn(key);
        if (fresh)
          for (int r = 1; r <= rows; ++r)
            Grid1->SetValue(h, r, getSeniority(startDates.value(codes[r - 1]), age.captured(1).toInt(), salaryMonth, periodEnd));
        f += columnLetters(h) + QLatin1Char('#');
        continue;
      }
      readPersonnel();
      if (captions.contains(word)) {
        const QString field = captions.value(word);
        const QString key = QStringLiteral("rs:") + field;
        const bool fresh = firstThisRun(key);
        const int h = helperColumn(key);
        if (fresh) {
          // The column's name comes from the catalogue: checked before it is spliced.
          db::Recordset rs = conn.open(QStringLiteral("SELECT fCode, %1 FROM tRsBasic").arg(db::checkName(field)));
          QHash<QString, vb::Variant> values;
          // The first record of a code is kept. Employees without any record get an empty cell.
          for (; !rs.EOF_(); rs.MoveNext())
            if (!values.contains(rs[0].toString())) values.insert(rs[0].toString(), rs[1]);
          for (int r = 1; r <= rows; ++r) {
            const vb::Variant v = values.value(codes[r - 1]);
            Grid1->SetValue(h, r, v.isNull() ? vb::Variant() : v);
          }
        }
        f += columnLetters(h) + QLatin1Char('#');
        continue;
      }
      readKq();
      readVariables();
      // Letter case is not compared: PostgreSQL keeps the column names in lower case.
      if ((kq && kq->fieldIndex(word) >= 0) || variables.contains(word.toLower())) {
        const QString key = QStringLiteral("kq:") + word;
        const bool fresh = firstThisRun(key);
        const int h = helperColumn(key);
        if (fresh) {
          // A variable not computed yet (no totals table or column) is 0 for everybody.
          const int fi = kq ? kq->fieldIndex(word) : -1;
          for (int r = 1; r <= rows; ++r) {
            double v = 0;
            if (fi >= 0 && kqRow[size_t(r - 1)] >= 0) {
              // kqRow counts records from 0 while the recordset's position starts at 1.
              kq->setAbsolutePosition(kqRow[size_t(r - 1)] + 1);
              const vb::Variant& x = (*kq)[fi];
              v = x.isNull() || x.isEmpty() ? 0 : x.isNumeric() ? x.toDouble() : vb::Val(x.toString());
            }
            Grid1->SetValue(h, r, v);
          }
        }
        f += columnLetters(h) + QLatin1Char('#');
        continue;
      }
      unknown << word;
    }
    // A line with an unclosed bracket is dropped entirely, so an earlier line for the same column
    // remains in force.
    if (broken) {
      if (message) message(QStringLiteral("公式 ") + raw + QStringLiteral(" 错误。"));
      continue;
    }
    // For a line without a valid target only the target is reported; unknown words in its
    // expression are not listed.
    if (col == 0) {
      unknownTargets.emplace_back(lineNo, target);
      continue;
    }
    decided[size_t(col)] = {lineNo, f, unknown};
    if (!unknown.isEmpty()) unknownOf.emplace_back(lineNo, unknown);
  }

  // The words and lines the notice names, in line order: those of lines that decide their
  // column (it shows the error value) apart from those of lines a later line replaced, whose
  // misspelt word would otherwise go unseen.
  std::vector<char> deciding(formulaLines.size(), 0);
  for (size_t c = 1; c < decided.size(); ++c)
    if (decided[c].line >= 0) deciding[size_t(decided[c].line)] = 1;
  // The outer loop runs over the line numbers to merge both lists in line order. A word is listed
  // once per list, but may appear in both unknownWords and overriddenWords.
  for (int lineNo = 0; lineNo < int(formulaLines.size()); ++lineNo) {
    for (const auto& [at, target] : unknownTargets)
      if (at == lineNo) {
        if (!unknownWords.contains(target)) unknownWords << target;
        errorLines << formulaLines[lineNo].trimmed();
      }
    for (const auto& [at, words] : unknownOf) {
      if (at != lineNo) continue;
      QStringList& to = deciding[size_t(at)] ? unknownWords : overriddenWords;
      for (const QString& w : words)
        if (!to.contains(w)) to << w;
      (deciding[size_t(at)] ? errorLines : overriddenLines) << formulaLines[lineNo].trimmed();
    }
  }

  for (int col = 1; col < int(decided.size()); ++col) {
    const Decided& d = decided[size_t(col)];
    if (d.line < 0) continue;
    // Set before the branch for unknown words, so hasFormulaLine also reports columns that show
    // the error value.
    lineColumns_[size_t(col)] = 1;
    if (!d.unknown.isEmpty()) {
      // Nothing may compute these cells over the error value: no formula of the column or
      // of a cell is left.
      Grid1->setFormula(col, -1, QString());
      for (int r = 1; r <= rows; ++r) {
        if (Grid1->HasOwnFormula(col, r)) Grid1->setFormula(col, r, QString());
        Grid1->SetError(col, r);
      }
      continue;
    }
    // Rows below the employees keep what they hold.
    QStringList below;
    // The values have to be taken before the column formula is set, since that formula covers
    // these rows as well. Each is then put back as a constant formula of its own cell: 12.5
    // returns as the formula 12.5.
    for (int r = rows + 1; r <= Grid1->MaxRows(); ++r) below << literal(Grid1->Value(col, r));
    Grid1->setFormula(col, -1, d.formula);
    for (int r = rows + 1; r <= Grid1->MaxRows(); ++r) Grid1->setFormula(col, r, below[r - rows - 1]);
  }
  if (!inCalcRun) setFooterTotals();
  // One notice for the whole run, so that no misspelt word goes unseen.
  if (!inCalcRun && !unknownNotice().isEmpty()) {
    // Without the control no notice appears, but the word lists stay filled and unknownNotice
    // still returns them.
    if (com::Control* notice = gzControl(QStringLiteral("zkInform1"))) {
      notice->setProp(QStringLiteral("Language"), int(gz().Language));
      notice->call(QStringLiteral("Refresh"), {});
      notice->setProp(QStringLiteral("textCHG"), unknownNotice().join(QStringLiteral("\r\n")));
      notice->call(QStringLiteral("show"), {});
    }
  }
}

bool SalarySheet::hasFormulaLine(int col) const {
  // The bounds test also covers the time before the first applyFormulaLines, when the vector is
  // empty, and helper columns, which lie beyond its end.
  return col >= 1 && size_t(col) < lineColumns_.size() && lineColumns_[size_t(col)] != 0;
}

QStringList SalarySheet::unknownNotice() const {
  QStringList out;
  if (!unknownWords.isEmpty())
    out << QStringLiteral("工资公式中以下名称无法识别, 所在公式的栏目显示为 #ERR:") << unknownWords
        << QStringLiteral("所在公式:") << errorLines;
  if (!overriddenWords.isEmpty())
    out << QStringLiteral("工资公式中以下名称无法识别, 所在公式已由同一栏目后面的公式取代:") << overriddenWords
        << QStringLiteral("所在公式:") << overriddenLines;
  return out;
}

// col must be an item column, because it indexes items directly; a helper column would run past
// the end. Empty cells and cells in error leave as null, so an error value is never stored as an
// amount.
vb::Variant SalarySheet::cellOut(int col, int row) const {
  const vb::Variant v = Grid1->Value(col, row);
  if (v.isEmpty() || v.isNull() || Grid1->isError(col, row)) return vb::Variant::null();
  if (items[size_t(col - 1)].text()) return v.toString();
  return vb::Currency::fromDouble(Grid1->number(col, row));
}

// Updates, inserts or merges one stored row per employee in the grid. Stored rows whose code is
// not in the grid are neither deleted nor overwritten by these statements, so a sheet loaded with
// a filter can be saved.
void SalarySheet::saveMonth(db::Connection& conn) {
  const QString table = db::checkName(gzbTableName(payCode));
  const QString month = salaryMonth.toString(QStringLiteral("yyyyMM"));
  const QStringList stored = fieldNames(conn, table);
  std::vector<int> cols;  // grid columns with a data column
  QStringList names;
  for (size_t c = 0; c < items.size(); ++c) {
    const QString name = QStringLiteral("Col%1").arg(items[c].fNum);
    bool found = false;
    for (const QString& s : stored) found = found || s.compare(name, Qt::CaseInsensitive) == 0;
    // An item without a stored column is skipped, since naming it would make every statement fail.
    // cols and names grow together, so the value at a given place belongs to the column name at
    // the same place.
    if (!found) continue;
    cols.push_back(int(c) + 1);
    names << name;
  }
  QStringList marks, sets;
  for (const QString& n : names) {
    marks << QStringLiteral("?");
    sets << n + QStringLiteral(" = ?");
  }
  // For Col3 and Col7 the column list reads fNy, fcode, Fname, Col3, Col7, with five marks. The
  // leading comma belongs to the inserted part, so the statement stays valid when there are no
  // item columns.
  const QString insert = QStringLiteral("INSERT INTO %1 (fNy, fcode, Fname%2) VALUES (?, ?, ?%3)")
                             .arg(table, names.isEmpty() ? QString() : QStringLiteral(", ") + names.join(QStringLiteral(", ")),
                                  marks.isEmpty() ? QString() : QStringLiteral(", ") + marks.join(QStringLiteral(", ")));
  const QString update = QStringLiteral("UPDATE %1 SET Fname = ?%2 WHERE fNy = ? AND fcode = ?")
                             .arg(table, sets.isEmpty() ? QString() : QStringLiteral(", ") + sets.join(QStringLiteral(", ")));
  db::Transaction tx = conn.begin();
  // Counting all codes in one query avoids asking the database once per employee.
  QHash<QString, long> counts;
  db::Recordset rs = conn.open(QStringLiteral("SELECT fcode, COUNT(*) FROM %1 WHERE fNy = ? GROUP BY fcode").arg(table), {month});
  for (; !rs.EOF_(); rs.MoveNext()) counts.insert(rs[0].toString(), long(rs[1].toLong()));
  const int rows = employeeRows();
  for (int r = 1; r <= rows; ++r) {
    const QString code = Grid2->GetText(1, r);
    long n = counts.value(code);
    // An update would change every duplicate and leave them all in place, so they are deleted and
    // the employee is inserted afresh.
    if (n > 1) {
      conn.execute(QStringLiteral("DELETE FROM %1 WHERE fNy = ? AND fcode = ?").arg(table), {month, code});
      n = 0;
    }
    db::Params values;
    for (int c : cols) values.push_back(cellOut(c, r));
    if (n == 0) {
      db::Params p = {month, code, Grid2->GetText(2, r)};
      p.insert(p.end(), values.begin(), values.end());
      conn.execute(insert, p);
    } else {
      // The parameters follow the marks of the UPDATE: name, item values, then month and code for
      // the condition. The INSERT begins with month and code instead.
      db::Params p = {Grid2->GetText(2, r)};
      p.insert(p.end(), values.begin(), values.end());
      p.push_back(month);
      p.push_back(code);
      conn.execute(update, p);
    }
    // From here on the employee has exactly one stored row. If the same code stands in a second
    // grid row, that row updates it instead of inserting another, and the lower row's values
    // remain.
    counts.insert(code, 1);
  }
  // Runs after the rows are written and before the commit, so it works on the new rows and belongs
  // to the same transaction.
  refreshStaffInfo(conn, payCode, month);
  tx.commit();
}

}  // namespace zk_Gz_Ocx
