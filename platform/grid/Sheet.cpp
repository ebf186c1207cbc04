/*
 * Keeps the cells in one row-by-row array and passes what happens to them on to a formula engine
 * and a listener. A write goes through storeValue, which converts it to the cell's type and then
 * tells both; the engine only notes what has to be computed again. The computing waits until a
 * data cell is read, when flush runs the engine and reports the results that changed. Changes of
 * size, row order or contents are refused while formulas are computed; otherwise they alter the
 * arrays first, then inform the engine, then the listener. Looks are ids into a shared style
 * table, held per cell, row and column and merged on reading.
 */
#include "grid/Sheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "grid/CellRef.h"
#include "grid/FormulaEngine.h"
#include "vb/Conv.h"
#include "vb/DateFns.h"
#include "vb/Strings.h"

namespace grid {

namespace {

QString formatNumber(double x, int decimals) {
  decimals = std::clamp(decimals, 0, 15);
  const double r = vb::roundHalfAway(x, decimals);
  // A small negative number rounds to minus zero, which would print with its sign: -0.004 with 2
  // decimals gives "0.00", not "-0.00".
  QString s = QString::number(r == 0 ? 0.0 : r, 'f', decimals);
  return s;
}

// Rows of a range, clipped to the data rows; -1 means all of them.
void span(int a, int b, int count, int& lo, int& hi) {
  // "All" starts at 1, so it leaves the heading out; a caller reaches the heading only by passing
  // 0 itself.
  if (a < 0) {
    lo = 1;
    hi = count;
  } else {
    lo = std::max(a, 0);
    // An end before the start means the start alone: 5 and -1 give 5..5. A start past the last row
    // gives an empty span, such as 12..10 for 12 in a sheet of 10, so callers must cope with hi
    // below lo.
    hi = std::min(b < a ? a : b, count);
  }
}

// A change that would free what is being computed waits for no one: it is refused.
bool refusedWhileComputing(const Sheet& s, const char* what) {
  if (!s.computing()) return false;
  qWarning("grid: %s refused while formulas are computed", what);
  return true;
}

}  // namespace

// Sorting and its callers share this one collator setup, so a text order made elsewhere with it
// agrees with sort().
QCollator textCollator() { return QCollator(QLocale(QLocale::Chinese, QLocale::China)); }

// The corners may come in any order; the engine is handed an area with the smaller column and row
// first.
void CallContext::dependOn(int c1, int r1, int c2, int r2) const {
  Ref area;
  area.col1 = std::min(c1, c2);
  area.col2 = std::max(c1, c2);
  area.row1 = std::min(r1, r2);
  area.row2 = std::max(r1, r2);
  sheet_.engine_->addDynamicDependency(area);
}

Sheet::Sheet() : engine_(std::make_unique<FormulaEngine>(*this)) {
  // This has to come before resize, which only appends the default width for missing entries:
  // entry 0 stays 4 and columns 1 to 10 get 8.
  colWidth_.assign(1, 4);  // the row-number column
  resize(10, 10);
}

// Defined here and not in the header because unique_ptr needs the complete FormulaEngine to delete
// it, and the header only declares that class.
Sheet::~Sheet() = default;

// ---------------------------------------------------------------------------------------
// Size

void Sheet::resize(int cols, int rows) {
  if (refusedWhileComputing(*this, "resizing")) return;
  cols = std::clamp(cols, 0, kMaxCols);
  rows = std::clamp(rows, 0, kMaxRows);
  // The test for an empty array lets a first call through even when the size is unchanged, since a
  // sheet of 0 by 0 still owns its corner cell.
  if (cols == cols_ && rows == rows_ && !cells_.empty()) return;
  const int oldCols = cols_, oldRows = rows_;
  // Called while maxRows, maxCols and the cells still give the old state; sheetResized follows
  // once all arrays have the new size.
  if (listener_) listener_->sheetAboutToResize(oldRows, oldCols, rows, cols);
  if (cols == cols_ && !cells_.empty()) {
    // With the same number of columns the row length is unchanged, so cells keep their index and
    // rows are just added or cut at the end.
    cells_.resize(size_t(rows + 1) * (cols + 1));
  } else {
    // Another column count changes the index of the cells, so they move to a new array: going from
    // 10 to 12 columns, cell (1, 1) moves from index 12 to 14.
    std::vector<Cell> next(size_t(rows + 1) * (cols + 1));
    const int keepRows = std::min(rows, rows_), keepCols = std::min(cols, cols_);
    if (!cells_.empty())
      for (int r = 0; r <= keepRows; ++r)
        for (int c = 0; c <= keepCols; ++c) next[size_t(r) * (cols + 1) + c] = std::move(at(c, r));
    cells_.swap(next);
  }
  // Set only after the move, because at() computes the old positions from cols_.
  cols_ = cols;
  rows_ = rows;
  colStyle_.resize(cols + 1, 0);
  colWidth_.resize(cols + 1, defaultColWidth_);
  colHidden_.resize(cols + 1, 0);
  rowStyle_.resize(rows + 1, 0);
  rowHeight_.resize(rows + 1, -1);
  rowHidden_.resize(rows + 1, 0);
  engine_->sizeChanged(oldCols, oldRows);
  if (listener_) {
    listener_->sheetResized(oldRows, oldCols, rows, cols);
    if (engine_->pending()) listener_->sheetRecalcPending();
  }
}

void Sheet::setMaxRows(int n) { resize(cols_, n); }
void Sheet::setMaxCols(int n) { resize(n, rows_); }
void Sheet::setSize(int cols, int rows) { resize(cols, rows); }

// ---------------------------------------------------------------------------------------
// Texts and values

void Sheet::flush() const {
  // This is what makes reads cheap when nothing waits. The method is const so that reads can call
  // it, although the engine may store new results in the cells.
  if (!engine_->pending()) return;
  std::vector<std::pair<int, int>> changed;
  engine_->flush(changed);
  if (changed.empty() || !listener_) return;
  // Starts as an inside-out box that the first changed cell replaces. The listener gets one
  // enclosing block, which can hold unchanged cells: changes at (2, 3) and (5, 1) report columns
  // 2..5, rows 1..3. The exact cells follow one by one.
  int c1 = cols_, r1 = rows_, c2 = 0, r2 = 0;
  for (const auto& [c, r] : changed) {
    c1 = std::min(c1, c);
    c2 = std::max(c2, c);
    r1 = std::min(r1, r);
    r2 = std::max(r2, r);
  }
  listener_->sheetDataChanged(c1, r1, c2, r2);
  for (const auto& [c, r] : changed) listener_->sheetFormulaValueChanged(c, r);
}

void Sheet::notifyData(int c1, int r1, int c2, int r2) const {
  if (listener_) listener_->sheetDataChanged(c1, r1, c2, r2);
}

QString Sheet::displayText(const Cell& c, CellType t, int decimals) const {
  if (c.error) return QStringLiteral("#ERR");
  const vb::Variant& v = c.value;
  if (v.isEmpty() || v.isNull()) return QString();
  switch (t) {
    case CellType::Float:
    case CellType::Integer:
      // A text held in a number cell is shown as it is rather than turned into a number.
      if (v.type() == vb::VarType::String) return std::get<QString>(v.raw());
      return formatNumber(valueFromVariant(v).num, t == CellType::Integer ? 0 : decimals);
    case CellType::Date:
      if (v.type() == vb::VarType::Date)
        return std::get<QDateTime>(v.raw()).date().toString(QStringLiteral("yyyy-MM-dd"));
      if (v.isNumeric()) return vb::fromOADate(v.toDouble()).date().toString(QStringLiteral("yyyy-MM-dd"));
      return v.toString();
    case CellType::CheckBox:
      return valueFromVariant(v).toNumber() != 0 ? QStringLiteral("1") : QStringLiteral("0");
    default:
      if (v.type() == vb::VarType::Boolean) return std::get<bool>(v.raw()) ? QStringLiteral("1") : QStringLiteral("0");
      return v.toString();
  }
}

QString Sheet::text(int col, int row) const {
  if (!inSheet(col, row)) return QString();
  const Cell& c = at(col, row);
  // Headings hold no formulas: reading one (the header view does on every new column)
  // need not compute the waiting formulas.
  if (row == 0 || col == 0) {
    if (!c.value.isEmpty()) return c.value.toString();
    if (row == 0 && col > 0) return colName(col);
    if (col == 0 && row > 0) return QString::number(row);
    return QString();
  }
  // Must precede the formatting below, otherwise a waiting formula's old result would be shown.
  flush();
  const Style st = style(col, row);
  return displayText(c, st.type, st.decimals);
}

QString Sheet::shownText(int col, int row) const {
  const QString t = text(col, row);
  if (col < 1 || row < 1 || !inSheet(col, row)) return t;
  const Style st = style(col, row);
  // Only decimals that were set explicitly count; without them the typed text is shown unchanged.
  // With 2 decimals "1.5" is drawn as "1.50" while text() still answers "1.5".
  if (st.type != CellType::Edit || !st.numberText || !st.has(Style::FDecimals) || at(col, row).error) return t;
  double d = 0;
  if (t.trimmed().isEmpty() || !vb::parseNumber(t.trimmed(), d)) return t;
  return formatNumber(d, st.decimals);
}

// Turns a value into what a cell of type t may hold. Input that cannot be read as that type
// becomes Empty instead of failing, so callers cannot tell a refused text from a blank one by the
// result. With fromText the value is treated as typed by a user, which matters for rounding.
vb::Variant Sheet::coerce(CellType t, const Style& st, const vb::Variant& v, bool fromText) const {
  if (v.isEmpty() || v.isNull()) return vb::Variant();
  const bool isText = v.type() == vb::VarType::String;
  const QString text = isText ? std::get<QString>(v.raw()) : QString();
  switch (t) {
    case CellType::Float:
    case CellType::Integer: {
      double d = 0;
      if (isText) {
        if (text.trimmed().isEmpty() || !vb::parseNumber(text, d)) return vb::Variant();
      } else if (v.type() == vb::VarType::Date) {
        d = vb::toOADate(std::get<QDateTime>(v.raw()));
      } else {
        d = valueFromVariant(v).num;
      }
      // Typed text is stored rounded, a value set by code keeps its full precision unless the cell
      // is Integer. With 2 decimals, setText of "1.239" stores 1.24; setValue of 1.239 stores
      // 1.239 and only its text shows 1.24.
      if (fromText || t == CellType::Integer) d = vb::roundHalfAway(d, t == CellType::Integer ? 0 : st.decimals);
      return vb::Variant(d);
    }
    case CellType::Date: {
      if (v.type() == vb::VarType::Date) return v;
      if (isText) {
        QDateTime dt;
        if (text.trimmed().isEmpty() || !vb::parseDate(text.trimmed(), dt)) return vb::Variant();
        return vb::Variant(dt);
      }
      // A plain number is taken as an OLE Automation date, days counted from 1899-12-30, so 2
      // becomes 1900-01-01. A number outside the range of dates leaves the cell empty.
      const QDateTime dt = vb::fromOADate(valueFromVariant(v).num);
      return dt.isValid() ? vb::Variant(dt) : vb::Variant();
    }
    case CellType::CheckBox: {
      if (isText) {
        const QString s = text.trimmed();
        if (s.isEmpty()) return vb::Variant();
        double d = 0;
        // Any text other than "true" or a nonzero number counts as unchecked, so "yes" stores 0;
        // only a blank text leaves the cell empty.
        const bool on = s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || (vb::parseNumber(s, d) && d != 0);
        return vb::Variant(on ? 1 : 0);
      }
      return vb::Variant(valueFromVariant(v).num != 0 ? 1 : 0);
    }
    default:
      // An empty text is stored as Empty, so that clearing a cell by typing and never filling it
      // give the same value.
      if (isText) return text.isEmpty() ? vb::Variant() : v;
      return fromText ? vb::Variant(v.toString()) : v;
  }
}

void Sheet::storeValue(int col, int row, vb::Variant v, bool fromText) {
  if (!inSheet(col, row)) return;
  Cell& c = at(col, row);
  // Headings skip type conversion and the engine. An empty text is turned into Empty, which makes
  // text() fall back to the column letters or row number.
  if (row == 0 || col == 0) {
    // Headings keep what they are given.
    c.value = (v.type() == vb::VarType::String && std::get<QString>(v.raw()).isEmpty()) ? vb::Variant() : v;
    notifyData(col, row, col, row);
    return;
  }
  const Style st = style(col, row);
  vb::Variant nv = coerce(st.type, st, v, fromText);
  // Storing the same value again causes neither a redraw nor a recomputation. The type is compared
  // too, so a change of type with an equal value still counts; a cell in error is always
  // rewritten, which clears the error.
  if (!c.error && c.value.type() == nv.type() && c.value == nv) return;
  c.value = std::move(nv);
  c.error = false;
  cellChanged(col, row);
}

void Sheet::cellChanged(int col, int row) {
  notifyData(col, row, col, row);
  // Nothing is computed here: the engine marks the formulas concerned, and the listener learns
  // that a read or calculate() is due. Several writes in a row thus share one computation.
  if (engine_->hasFormulas() && engine_->valueChanged(col, row) && listener_) listener_->sheetRecalcPending();
}

void Sheet::setText(int col, int row, const QString& text) { storeValue(col, row, vb::Variant(text), true); }

void Sheet::setValue(int col, int row, const vb::Variant& v) { storeValue(col, row, v, false); }

vb::Variant Sheet::value(int col, int row) const {
  if (!inSheet(col, row)) return vb::Variant();
  flush();
  const Cell& c = at(col, row);
  return c.error ? vb::Variant() : c.value;
}

double Sheet::number(int col, int row) const {
  if (!inSheet(col, row)) return 0;
  flush();
  const Cell& c = at(col, row);
  return c.error ? 0 : valueFromVariant(c.value).toNumber();
}

void Sheet::setError(int col, int row) {
  if (!inSheet(col, row) || row == 0 || col == 0) return;
  Cell& c = at(col, row);
  if (c.error) return;
  // An error cell holds no value, so value() gives Empty and number() gives 0 for it.
  c.value = vb::Variant();
  c.error = true;
  cellChanged(col, row);
}

bool Sheet::isError(int col, int row) const {
  if (!inSheet(col, row)) return false;
  flush();
  return at(col, row).error;
}

void Sheet::clear(const CellRange& r, bool dataOnly) {
  if (refusedWhileComputing(*this, "clearing")) return;
  int c1, c2, r1, r2;
  span(r.c1, r.c2, cols_, c1, c2);
  span(r.r1, r.r2, rows_, r1, r2);
  if (c2 < c1 || r2 < r1) return;
  // Formulas go before values, so the hasFormulas() checks below count only formulas that survive
  // the clearing.
  engine_->clearFormulas(c1, r1, c2, r2);
  // Only a range over all rows removes column formulas here, by setting an empty text.
  if (r.r1 < 0)
    for (int c = c1; c <= c2; ++c) engine_->setColumnFormula(c, QString());
  // Above 1000 cells one markAllDirty at the end replaces a call per cell: 10 columns by 101 rows
  // take that way, 10 by 100 do not. The product is taken in double because a full sheet has about
  // 17 billion cells, too many for an int.
  const bool many = engine_->hasFormulas() && double(c2 - c1 + 1) * (r2 - r1 + 1) > 1000;
  for (int row = r1; row <= r2; ++row)
    for (int col = c1; col <= c2; ++col) {
      Cell& cell = at(col, row);
      const bool had = !cell.value.isEmpty() || cell.error;
      cell.value = vb::Variant();
      cell.error = false;
      if (!dataOnly) cell.style = 0;
      if (had && !many && engine_->hasFormulas()) engine_->valueChanged(col, row);
    }
  // Column and row settings are reset only when the range spans whole columns or whole rows.
  // Settings made for the whole sheet stay in force even after clearing all of it.
  if (!dataOnly) {
    if (r.r1 < 0)
      for (int c = std::max(c1, 1); c <= c2; ++c) colStyle_[c] = 0;
    if (r.c1 < 0)
      for (int row = std::max(r1, 1); row <= r2; ++row) rowStyle_[row] = 0;
  }
  if (many) engine_->markAllDirty();
  notifyData(c1, r1, c2, r2);
  if (engine_->pending() && listener_) listener_->sheetRecalcPending();
}

// ---------------------------------------------------------------------------------------
// Formulas

void Sheet::setFormula(int col, int row, const QString& formula) {
  if (refusedWhileComputing(*this, "setting a formula")) return;
  if (col < 1 || col > cols_) return;
  // A negative row addresses the column formula; row 0 and rows past the end are ignored, since
  // headings hold no formulas.
  if (row < 0)
    engine_->setColumnFormula(col, formula);
  else if (row >= 1 && row <= rows_)
    engine_->setCellFormula(col, row, formula);
  else
    return;
  if (engine_->pending() && listener_) listener_->sheetRecalcPending();
}

QString Sheet::formula(int col, int row) const { return engine_->formulaText(col, row); }

bool Sheet::hasOwnFormula(int col, int row) const { return engine_->hasOwnFormula(col, row); }

QString Sheet::columnFormula(int col) const { return engine_->columnFormulaText(col); }

bool Sheet::formulaReadsColumn(int col, int row, int targetCol) const {
  return engine_->readsColumn(col, row, targetCol);
}

void Sheet::registerFunction(const QString& name, FormulaFunction fn) {
  if (refusedWhileComputing(*this, "registering a function")) return;
  // The wrapper converts the engine's values to variants and back, so registered functions see
  // only variants. The context lives on the stack for one call, so a function must not keep a
  // reference to it.
  engine_->registerFunction(name, [this, fn = std::move(fn)](const std::vector<Value>& args, int col, int row) {
    std::vector<vb::Variant> vargs;
    vargs.reserve(args.size());
    for (const Value& a : args) vargs.push_back(variantFromValue(a));
    const CallContext ctx(*this, col, row);
    return valueFromVariant(fn(vargs, ctx));
  });
  // A new or replaced function can change any result, so all existing formulas are computed again,
  // not just those that name it.
  if (engine_->hasFormulas()) {
    engine_->markAllDirty();
    if (listener_) listener_->sheetRecalcPending();
  }
}

void Sheet::unregisterFunction(const QString& name) {
  if (refusedWhileComputing(*this, "unregistering a function")) return;
  engine_->unregisterFunction(name);
}

bool Sheet::computing() const { return engine_->computing(); }

void Sheet::recalc() {
  engine_->markAllDirty();
  flush();
}

qint64 Sheet::evaluationCount() const { return engine_->evaluations; }
void Sheet::resetEvaluationCount() { engine_->evaluations = 0; }

// ---------------------------------------------------------------------------------------
// Settings

Style Sheet::style(int col, int row) const {
  // Later merges win: sheet, then column, then row, then the cell itself. If a column sets 2
  // decimals and a row sets 0, their crossing cell gets 0 unless it has its own setting.
  Style s;
  s.merge(sheetStyle_);
  if (col >= 0 && col <= cols_) s.merge(styles_.at(colStyle_[col]));
  if (row >= 0 && row <= rows_) s.merge(styles_.at(rowStyle_[row]));
  if (inSheet(col, row)) s.merge(styles_.at(at(col, row).style));
  return s;
}

CellType Sheet::cellType(int col, int row) const {
  // Looks from the narrowest level outwards and stops at the first that names a type, which spares
  // the full merge. The order must stay the reverse of the one in style(), or the two would
  // disagree.
  if (inSheet(col, row)) {
    const Style& c = styles_.at(at(col, row).style);
    if (c.has(Style::FType)) return c.type;
  }
  if (row >= 0 && row <= rows_) {
    const Style& r = styles_.at(rowStyle_[row]);
    if (r.has(Style::FType)) return r.type;
  }
  if (col >= 0 && col <= cols_) {
    const Style& c = styles_.at(colStyle_[col]);
    if (c.has(Style::FType)) return c.type;
  }
  return sheetStyle_.has(Style::FType) ? sheetStyle_.type : CellType::Edit;
}

bool Sheet::locked(int col, int row) const { return style(col, row).locked; }

void Sheet::setStyle(const CellRange& r, const Style& delta) {
  if (!delta.mask) return;
  // Cells share styles by id, so a style is never edited in place: a changed copy is interned and
  // the id replaced. The memo does this once per distinct id; 10000 cells using 3 styles need 3
  // merges.
  std::unordered_map<uint32_t, uint32_t> memo;
  auto apply = [&](uint32_t& id) {
    auto it = memo.find(id);
    if (it != memo.end()) {
      id = it->second;
      return;
    }
    Style s = styles_.at(id);
    s.merge(delta);
    const uint32_t nid = styles_.intern(s);
    memo.emplace(id, nid);
    id = nid;
  };
  std::unordered_map<uint32_t, uint32_t> clearMemo;
  auto clearFields = [&](uint32_t& id) {
    // Removes from a narrower level the fields that delta names, so the wider setting shows
    // through; other fields stay. Id 0 stands for no settings and needs no work.
    if (!id || !(styles_.at(id).mask & delta.mask)) return;
    auto it = clearMemo.find(id);
    if (it != clearMemo.end()) {
      id = it->second;
      return;
    }
    Style s = styles_.at(id);
    s.clearFields(delta.mask);
    const uint32_t nid = styles_.intern(s);
    clearMemo.emplace(id, nid);
    id = nid;
  };

  int c1, c2, r1, r2;
  if (r.c1 < 0 && r.r1 < 0) {
    // Columns, rows and cells all rank above the sheet in style(), so each of them must give up
    // the fields just set.
    sheetStyle_.merge(delta);
    for (auto& id : colStyle_) clearFields(id);
    for (auto& id : rowStyle_) clearFields(id);
    for (int row = 1; row <= rows_; ++row)
      for (int col = 1; col <= cols_; ++col) clearFields(at(col, row).style);
    c1 = 1, c2 = cols_, r1 = 0, r2 = rows_;
  } else if (r.r1 < 0) {
    span(r.c1, r.c2, cols_, c1, c2);
    r1 = 0, r2 = rows_;
    // Gathered once before the loop, since the same rows matter for each column of the range.
    std::vector<int> rowsWithField;
    for (int row = 1; row <= rows_; ++row)
      if (styles_.at(rowStyle_[row]).mask & delta.mask) rowsWithField.push_back(row);
    for (int col = c1; col <= c2; ++col) {
      apply(colStyle_[col]);
      for (int row = 1; row <= rows_; ++row) clearFields(at(col, row).style);
      // A row setting would hide the newer column setting: the cells take it themselves.
      for (int row : rowsWithField) apply(at(col, row).style);
    }
  } else if (r.c1 < 0) {
    span(r.r1, r.r2, rows_, r1, r2);
    c1 = 0, c2 = cols_;
    for (int row = r1; row <= r2; ++row) {
      // A row already outranks its columns, so only the cells' own fields have to go; column
      // settings may stay.
      apply(rowStyle_[row]);
      for (int col = 1; col <= cols_; ++col) clearFields(at(col, row).style);
    }
  } else {
    span(r.c1, r.c2, cols_, c1, c2);
    span(r.r1, r.r2, rows_, r1, r2);
    for (int row = r1; row <= r2; ++row)
      for (int col = c1; col <= c2; ++col) apply(at(col, row).style);
  }
  // Tested this late because a whole-sheet setting must be stored even when the sheet has no data
  // cells.
  if (c2 < c1 || r2 < r1) return;
  // A new type changes what the cells may hold, so their values are converted before the listener
  // redraws them. Headings are left out, as they are not typed.
  if (delta.mask & Style::FType) recoerce(std::max(c1, 1), std::max(r1, 1), c2, r2);
  notifyData(c1, r1, c2, r2);
}

void Sheet::recoerce(int c1, int r1, int c2, int r2) {
  for (int row = r1; row <= r2; ++row)
    for (int col = c1; col <= c2; ++col) {
      Cell& c = at(col, row);
      if (c.value.isEmpty() || c.error) continue;
      const Style st = style(col, row);
      // Converted as values, not as typed text, so decimals are not cut when the new type is
      // Float. What the new type cannot hold is lost: "abc" turned into a number cell becomes
      // empty, and turning the type back does not restore it.
      vb::Variant nv = coerce(st.type, st, c.value, false);
      if (c.value.type() == nv.type() && c.value == nv) continue;
      c.value = std::move(nv);
      if (engine_->hasFormulas()) engine_->valueChanged(col, row);
    }
}

// ---------------------------------------------------------------------------------------
// Layout

double Sheet::colWidth(int col) const {
  if (col < 0 || col > cols_) return defaultColWidth_;
  return colWidth_[col];
}

void Sheet::setColWidth(int col, double w) {
  w = std::max(w, 0.0);
  if (col < 0) {
    // Also becomes the width of columns added later; widths set on single columns are overwritten,
    // while heading column 0 keeps its own.
    defaultColWidth_ = w;
    for (int c = 1; c <= cols_; ++c) colWidth_[c] = w;
    if (listener_) listener_->sheetLayoutChanged(-1, -1);
    return;
  }
  if (col > cols_) return;
  colWidth_[col] = w;
  if (listener_) listener_->sheetLayoutChanged(col, -1);
}

double Sheet::rowHeight(int row) const {
  if (row < 0 || row > rows_ || rowHeight_[row] < 0) return defaultRowHeight_;
  return rowHeight_[row];
}

bool Sheet::rowHasOwnHeight(int row) const { return row >= 0 && row <= rows_ && rowHeight_[row] >= 0; }

void Sheet::setRowHeight(int row, double h) {
  h = std::max(h, 0.0);
  if (row < 0) {
    // Every data row; the heading row keeps its own height.
    const double header = rowHeight(0);
    // The heading's height is read before this line because it may itself follow the default: with
    // the default at 12 and no own height, it is pinned at 12 before data rows change.
    defaultRowHeight_ = h;
    // Stores "use the default" rather than h, so rowHasOwnHeight() answers false for these rows.
    for (int r = 1; r <= rows_; ++r) rowHeight_[r] = -1;
    if (!rowHeight_.empty()) rowHeight_[0] = header;
    if (listener_) listener_->sheetLayoutChanged(-1, -1);
    return;
  }
  if (row > rows_) return;
  rowHeight_[row] = h;
  if (listener_) listener_->sheetLayoutChanged(-1, row);
}

bool Sheet::colHidden(int col) const { return col >= 0 && col <= cols_ && colHidden_[col]; }

void Sheet::setColHidden(int col, bool hidden) {
  if (col < 0) {
    for (int c = 1; c <= cols_; ++c) colHidden_[c] = hidden;
    if (listener_) listener_->sheetLayoutChanged(-1, -1);
    return;
  }
  if (col > cols_) return;
  colHidden_[col] = hidden;
  if (listener_) listener_->sheetLayoutChanged(col, -1);
}

bool Sheet::rowHidden(int row) const { return row >= 0 && row <= rows_ && rowHidden_[row]; }

void Sheet::setRowHidden(int row, bool hidden) {
  if (row < 0) {
    for (int r = 1; r <= rows_; ++r) rowHidden_[r] = hidden;
    if (listener_) listener_->sheetLayoutChanged(-1, -1);
    return;
  }
  if (row > rows_) return;
  rowHidden_[row] = hidden;
  if (listener_) listener_->sheetLayoutChanged(-1, row);
}

// ---------------------------------------------------------------------------------------
// Rows

void Sheet::clearRowData(int row) {
  // Column 0 is included, so the row heading loses its text and answers its number again.
  for (int c = 0; c <= cols_; ++c) at(c, row) = Cell();
  rowStyle_[row] = 0;
  rowHeight_[row] = -1;
  rowHidden_[row] = 0;
}

void Sheet::insertRows(int row, int count) {
  if (refusedWhileComputing(*this, "inserting rows")) return;
  if (row < 1 || row > rows_ || count <= 0) return;
  // Waiting results are settled while cells and formulas still agree on their positions.
  flush();
  // Keeps the rotation inside the sheet: inserting 5 rows at row 8 of 10 inserts 3.
  count = std::min(count, rows_ - row + 1);
  const size_t stride = size_t(cols_) + 1;
  auto first = cells_.begin() + ptrdiff_t(row * stride);
  // Brings the last rows to the front of the moved part, where they are then cleared. Inserting 2
  // at row 4 of 10 puts rows 9 and 10 at 4 and 5, and old rows 4 to 8 at 6 to 10.
  std::rotate(first, cells_.end() - ptrdiff_t(count * stride), cells_.end());
  // Row settings must move by the same amount as the cells, or heights, looks and hidden flags
  // would end up on other rows.
  auto shift = [&](auto& v) { std::rotate(v.begin() + row, v.end() - count, v.end()); };
  shift(rowStyle_);
  shift(rowHeight_);
  shift(rowHidden_);
  for (int r = row; r < row + count; ++r) clearRowData(r);
  engine_->rowsInserted(row, count);
  notifyData(0, row, cols_, rows_);
  if (listener_) {
    listener_->sheetLayoutChanged(-1, -1);
    if (engine_->pending()) listener_->sheetRecalcPending();
  }
}

void Sheet::deleteRows(int row, int count) {
  if (refusedWhileComputing(*this, "deleting rows")) return;
  if (row < 1 || row > rows_ || count <= 0) return;
  flush();
  count = std::min(count, rows_ - row + 1);
  const size_t stride = size_t(cols_) + 1;
  auto first = cells_.begin() + ptrdiff_t(row * stride);
  // The reverse of inserting: deleting 2 at row 4 of 10 moves rows 6 to 10 up to 4 to 8, and the
  // deleted ones land at 9 and 10, where they are cleared.
  std::rotate(first, first + ptrdiff_t(count * stride), cells_.end());
  auto shift = [&](auto& v) { std::rotate(v.begin() + row, v.begin() + row + count, v.end()); };
  shift(rowStyle_);
  shift(rowHeight_);
  shift(rowHidden_);
  for (int r = rows_ - count + 1; r <= rows_; ++r) clearRowData(r);
  engine_->rowsDeleted(row, count);
  notifyData(0, row, cols_, rows_);
  if (listener_) {
    listener_->sheetLayoutChanged(-1, -1);
    if (engine_->pending()) listener_->sheetRecalcPending();
  }
}

void Sheet::sort(const CellRange& block, const std::vector<SortKey>& keys) {
  if (refusedWhileComputing(*this, "sorting")) return;
  int c1, c2, r1, r2;
  span(block.c1, block.c2, cols_, c1, c2);
  span(block.r1, block.r2, rows_, r1, r2);
  c1 = std::max(c1, 1);
  r1 = std::max(r1, 1);
  if (c2 < c1 || r2 <= r1) return;
  // A key column may lie outside the block: it then decides the order without being moved itself.
  // Keys naming no data column are skipped and do not use up one of the three places.
  std::vector<SortKey> use;
  for (const SortKey& k : keys)
    if (k.col >= 1 && k.col <= cols_ && use.size() < 3) use.push_back(k);
  if (use.empty()) return;
  // Formula results must be current, since the keys are copied from the cells once.
  flush();

  const int n = r2 - r1 + 1;
  // Texts sort as Chinese users read them (pinyin order, as the database's collation
  // does); each text's collation key is made once.
  struct Key {
    Value value;
    std::optional<QCollatorSortKey> text;
  };
  const QCollator collator = textCollator();
  std::vector<Key> keyValues(size_t(n) * use.size());
  for (int i = 0; i < n; ++i)
    for (size_t k = 0; k < use.size(); ++k) {
      const Cell& c = at(use[k].col, r1 + i);
      Key& key = keyValues[size_t(i) * use.size() + k];
      // An error counts as empty and so sorts last.
      key.value = c.error ? Value() : valueFromVariant(c.value);
      if (key.value.kind == Value::Text && !key.value.text.isEmpty()) key.text = collator.sortKey(key.value.text);
    }
  std::vector<int> perm(n);
  for (int i = 0; i < n; ++i) perm[i] = i;
  // Empty last whatever the direction; numbers before texts.
  auto cmp = [](const Key& ka, const Key& kb) {
    const Value &a = ka.value, &b = kb.value;
    const bool ae = a.kind == Value::Empty || (a.kind == Value::Text && a.text.isEmpty());
    const bool be = b.kind == Value::Empty || (b.kind == Value::Text && b.text.isEmpty());
    // The codes 2 and -2 mark a decision by emptiness, which the sort below must not reverse; 1
    // and -1 are ordinary and follow the direction. Descending order therefore puts texts before
    // numbers.
    if (ae || be) return ae == be ? 0 : (ae ? 2 : -2);
    if (a.kind == Value::Number && b.kind == Value::Number) return a.num < b.num ? -1 : a.num > b.num ? 1 : 0;
    if (a.kind == Value::Number) return -1;
    if (b.kind == Value::Number) return 1;
    // Both sort keys exist here, because empties and numbers have been answered above and each
    // non-empty text was given one.
    int c = ka.text->compare(*kb.text);
    if (c == 0) c = a.text.compare(b.text);  // texts the collation holds equal still have an order
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  };
  std::stable_sort(perm.begin(), perm.end(), [&](int x, int y) {
    for (size_t k = 0; k < use.size(); ++k) {
      const int c = cmp(keyValues[size_t(x) * use.size() + k], keyValues[size_t(y) * use.size() + k]);
      if (c == 0) continue;
      if (c == 2 || c == -2) return c < 0;  // empties stay last
      return use[k].ascending ? c < 0 : c > 0;
    }
    return false;
  });

  // Cells go through a buffer because writing them in place would overwrite rows still to be read.
  // They carry their own style along; row styles, heights and hidden flags stay where they are.
  std::vector<Cell> moved(size_t(n) * (c2 - c1 + 1));
  for (int i = 0; i < n; ++i)
    for (int c = c1; c <= c2; ++c) moved[size_t(i) * (c2 - c1 + 1) + (c - c1)] = std::move(at(c, r1 + perm[i]));
  for (int i = 0; i < n; ++i)
    for (int c = c1; c <= c2; ++c) at(c, r1 + i) = std::move(moved[size_t(i) * (c2 - c1 + 1) + (c - c1)]);
  // The inverse of perm, telling the engine where each old row went. With r1 = 5 and perm {2, 0,
  // 1} it is {6, 7, 5}: the index counts from r1, the value is a sheet row.
  std::vector<int> newRowOf(n);
  for (int i = 0; i < n; ++i) newRowOf[perm[i]] = r1 + i;
  engine_->rowsSorted(c1, c2, r1, newRowOf);
  notifyData(c1, r1, c2, r2);
  if (engine_->pending() && listener_) listener_->sheetRecalcPending();
}

// ---------------------------------------------------------------------------------------
// Text exchange

QString Sheet::blockText(const CellRange& r) const {
  int c1, c2, r1, r2;
  span(r.c1, r.c2, cols_, c1, c2);
  span(r.r1, r.r2, rows_, r1, r2);
  QString out;
  for (int row = r1; row <= r2; ++row) {
    for (int col = c1; col <= c2; ++col) {
      if (col > c1) out += u'\t';
      // Uses the stored text, not shownText(), so a number kept as typed is copied without being
      // rounded to its shown decimals.
      out += text(col, row);
    }
    out += QLatin1String("\r\n");
  }
  return out;
}

std::vector<Sheet::PastedCell> Sheet::pasteCells(int col, int row, const QString& text) const {
  std::vector<PastedCell> cells;
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QStringList lines = t.split(u'\n');
  // The line end after the last row leaves one empty piece, as blockText() output does; kept, it
  // would empty a cell below the block. Blank lines further up stay and do empty their first cell.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (int i = 0; i < lines.size() && row + i <= rows_; ++i) {
    const QStringList fields = lines[i].split(u'\t');
    for (int j = 0; j < fields.size() && col + j <= cols_; ++j) {
      // The lock is checked for data cells only, so headings can be pasted over.
      if (row + i >= 1 && col + j >= 1 && locked(col + j, row + i)) continue;
      // A cell's byte limit holds for a pasted block as for its editor: a text that does
      // not fit is refused and the cell keeps its own.
      const Style st = style(col + j, row + i);
      if (st.maxLen > 0 && vb::getByteLen(fields[j]) > st.maxLen) continue;
      // So does a number cell's: a text that is no number is refused, not read as empty.
      double d = 0;
      const bool number = isNumeric(st.type) || (st.type == CellType::Edit && st.numberText);
      // A blank field passes and empties the number cell.
      if (number && !fields[j].trimmed().isEmpty() && !vb::parseNumber(fields[j].trimmed(), d)) continue;
      cells.push_back({col + j, row + i, fields[j]});
    }
  }
  return cells;
}

void Sheet::pasteText(int col, int row, const QString& text) {
  // The whole list is built before the first write, so the checks see the sheet as it was before
  // pasting.
  for (const PastedCell& p : pasteCells(col, row, text)) setText(p.col, p.row, p.text);
}

}  // namespace grid
