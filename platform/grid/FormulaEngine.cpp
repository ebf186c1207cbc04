/*
 * Keeps a sheet's formulas, written per cell or for a whole column, and stores their results in
 * the sheet's cells. Setting a formula compiles it, enters what it reads in a dependency index and
 * queues it; changed values are queued too, and nothing is computed until flush. flush spreads
 * from the queued cells to their dependants, then evaluates so that a formula comes after what it
 * reads, with the engine itself serving cell values and registered functions to the programs. A
 * column formula is indexed under a key with row 0, and a cell's own formula takes precedence over
 * it. Inserting, deleting or sorting rows settles the new texts and keys first, then recompiles
 * the cell programs, rebuilds the index and asks for a full recomputation.
 */
#include "grid/FormulaEngine.h"

#include <algorithm>
#include <queue>

#include "grid/Sheet.h"
#include "vb/DateFns.h"

namespace grid {

// Formulas know just numbers, texts and empty, so True becomes 1, a date its serial day number and
// Null the same as an empty cell. A type without a case of its own also reads as empty.
Value valueFromVariant(const vb::Variant& v) {
  switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null:
      return Value();
    case vb::VarType::String:
      return Value::string(std::get<QString>(v.raw()));
    case vb::VarType::Boolean:
      return Value::number(std::get<bool>(v.raw()) ? 1 : 0);
    case vb::VarType::Date:
      return Value::number(vb::toOADate(std::get<QDateTime>(v.raw())));
    case vb::VarType::Long:
      return Value::number(double(std::get<int64_t>(v.raw())));
    case vb::VarType::Currency:
      return Value::number(std::get<vb::Currency>(v.raw()).toDouble());
    case vb::VarType::Double:
      return Value::number(std::get<double>(v.raw()));
  }
  return Value();
}

// An error gives an empty variant just as an empty value does, so the caller must keep the error
// flag itself, as evaluate does in Cell::error. The trip through Value loses the type: a formula
// that copies a date cell stores a Double.
vb::Variant variantFromValue(const Value& v) {
  switch (v.kind) {
    case Value::Number:
      return vb::Variant(v.num);
    case Value::Text:
      return vb::Variant(v.text);
    default:
      return vb::Variant();
  }
}

FormulaEngine::FormulaEngine(Sheet& sheet) : sheet_(sheet) {}

// ---------------------------------------------------------------------------------------
// Formulas

const Program* FormulaEngine::programAt(int col, int row) const {
  // Row 0 is refused here, so the marker key of a column formula is not mistaken for a cell. The
  // order of the two lookups below is what lets a cell's own formula override its column's.
  if (row < 1 || row > sheet_.maxRows() || col < 1 || col > sheet_.maxCols()) return nullptr;
  auto it = cellFormulas_.find(key(col, row));
  if (it != cellFormulas_.end()) return it->second.prog.get();
  if (size_t(col) < colFormulas_.size() && colFormulas_[col].prog) return colFormulas_[col].prog.get();
  return nullptr;
}

bool FormulaEngine::isInstance(int col, int row) const { return programAt(col, row) != nullptr; }

// Unlike isInstance, this is false for a cell that is computed by its column's formula.
bool FormulaEngine::hasOwnFormula(int col, int row) const { return cellFormulas_.count(key(col, row)) > 0; }

// Compares columns alone, whatever rows the references name, and looks at the references written
// in the formula; blocks that a function declared while running are not consulted.
bool FormulaEngine::readsColumn(int col, int row, int targetCol) const {
  const Program* p = programAt(col, row);
  if (!p) return false;
  for (const Ref& r : p->refs())
    if (targetCol >= r.col1 && targetCol <= r.col2) return true;
  return false;
}

QString FormulaEngine::formulaText(int col, int row) const {
  auto it = cellFormulas_.find(key(col, row));
  if (it != cellFormulas_.end()) return it->second.text;
  if (row >= 1 && row <= sheet_.maxRows() && size_t(col) < colFormulas_.size() && colFormulas_[col].prog)
    return colFormulas_[col].text;
  return QString();
}

QString FormulaEngine::columnFormulaText(int col) const {
  if (col < 1 || size_t(col) >= colFormulas_.size() || !colFormulas_[col].prog) return QString();
  return colFormulas_[col].text;
}

// Row 0 in the callback means the text belongs to the whole column. Column formulas are reported
// first, the cells' own ones after them in the map's order.
void FormulaEngine::forEachFormula(const std::function<void(int, int, const QString&)>& f) const {
  for (size_t c = 1; c < colFormulas_.size(); ++c)
    if (colFormulas_[c].prog) f(int(c), 0, colFormulas_[c].text);
  for (const auto& [k, fm] : cellFormulas_) f(keyCol(k), keyRow(k), fm.text);
}

void FormulaEngine::setCellFormula(int col, int row, const QString& text) {
  const uint64_t k = key(col, row);
  auto it = cellFormulas_.find(k);
  if (it != cellFormulas_.end()) {
    // The index entries are found by walking the old program's references, so they must go before
    // the erase lets go of that program.
    removeDeps(k, *it->second.prog);
    cellFormulas_.erase(it);
  }
  if (text.trimmed().isEmpty()) {
    // The value stays; a column formula takes over the cell where there is one.
    if (isInstance(col, row)) toEval_.push_back(k);
    return;
  }
  // References are kept as offsets from this row: "C5*2" set in row 5 holds offset 0 for C5. The
  // program is therefore wrong for the same text in another row, and must be compiled again when
  // the formula moves.
  Formula f{text, Program::compileAt(text, row, programs_)};
  addDeps(k, *f.prog);
  cellFormulas_.emplace(k, std::move(f));
  toEval_.push_back(k);
}

// Replaces or, with a blank text, removes the formula of a whole column. Removing it queues
// nothing, so the cells keep their last values.
void FormulaEngine::setColumnFormula(int col, const QString& text) {
  if (col < 1) return;
  if (colFormulas_.size() <= size_t(col)) colFormulas_.resize(col + 1);
  Formula& slot = colFormulas_[col];
  // No cell has row 0, so this key stands for the column as a whole; forEachDependant later
  // expands it into the cells.
  const uint64_t marker = key(col, 0);
  if (slot.prog) {
    removeDeps(marker, *slot.prog);
    slot = Formula();
    --columnFormulaCount_;
  }
  if (text.trimmed().isEmpty()) return;
  slot = Formula{text, Program::compile(text)};
  ++columnFormulaCount_;
  addDeps(marker, *slot.prog);
  // Cells with a formula of their own are passed over, since this formula does not compute them.
  forEachColumnInstance(col, [&](uint64_t k) { toEval_.push_back(k); });
}

// Drops the cells' own formulas inside the rectangle, borders included. Column formulas stay in
// place, and the values in the sheet are not touched.
void FormulaEngine::clearFormulas(int c1, int r1, int c2, int r2) {
  for (auto it = cellFormulas_.begin(); it != cellFormulas_.end();) {
    const int c = keyCol(it->first), r = keyRow(it->first);
    if (c >= c1 && c <= c2 && r >= r1 && r <= r2) {
      removeDeps(it->first, *it->second.prog);
      it = cellFormulas_.erase(it);
    } else {
      ++it;
    }
  }
}

// Names are stored in upper case because callFunction looks them up by the upper-case name.
// Registering or removing a function queues no formula, so results already in the sheet stay until
// something else has them recomputed.
void FormulaEngine::registerFunction(const QString& name, Function fn) {
  functions_.insert(name.toUpper(), std::move(fn));
}

void FormulaEngine::unregisterFunction(const QString& name) { functions_.remove(name.toUpper()); }

// ---------------------------------------------------------------------------------------
// Dependency index

void FormulaEngine::addDeps(uint64_t f, const Program& p) {
  forgetOrder();
  const int row = keyRow(f);
  for (const Ref& ref : p.refs()) {
    if (row == 0 && ref.relative) {
      // One entry serves all rows of the column: a formula in column 4 that reads B# leaves {4, 0,
      // 0} under column 2, whatever the height of the sheet.
      for (int x = ref.col1; x <= ref.col2; ++x) {
        if (relDeps_.size() <= size_t(x)) relDeps_.resize(x + 1);
        relDeps_[x].push_back({keyCol(f), ref.row1, ref.row2});
      }
      continue;
    }
    Ref abs = ref;
    if (ref.relative) {  // a same-row reference in a cell's own formula
      // The formula's row is known here, so the offset turns back into a real row: offset -1 in
      // row 5 is filed under row 4.
      abs.row1 = row + ref.row1;
      abs.row2 = row + ref.row2;
      abs.relative = false;
    }
    if (abs.isRange())
      rangeDeps_.push_back({abs, f});
    else
      cellDeps_[key(abs.col1, abs.row1)].push(f);
  }
}

// Must mirror addDeps and be given the same program under the same key, or entries would stay
// behind and keep reporting a formula that is gone.
void FormulaEngine::removeDeps(uint64_t f, const Program& p) {
  forgetOrder();
  const int row = keyRow(f);
  for (const Ref& ref : p.refs()) {
    if (row == 0 && ref.relative) {
      for (int x = ref.col1; x <= ref.col2 && size_t(x) < relDeps_.size(); ++x) {
        auto& v = relDeps_[x];
        // Removes one entry for each reference. A formula that names the same column twice made
        // two equal entries, and its two passes through here take both.
        auto it = std::find_if(v.begin(), v.end(), [&](const RelDep& d) {
          return d.targetCol == keyCol(f) && d.offLow == ref.row1 && d.offHigh == ref.row2;
        });
        if (it != v.end()) v.erase(it);
      }
      continue;
    }
    Ref abs = ref;
    if (ref.relative) {
      abs.row1 = row + ref.row1;
      abs.row2 = row + ref.row2;
    }
    if (abs.isRange()) {
      auto it = std::find_if(rangeDeps_.begin(), rangeDeps_.end(), [&](const RangeDep& d) {
        return d.formula == f && d.area.col1 == abs.col1 && d.area.row1 == abs.row1 && d.area.col2 == abs.col2 &&
               d.area.row2 == abs.row2;
      });
      if (it != rangeDeps_.end()) rangeDeps_.erase(it);
    } else {
      auto it = cellDeps_.find(key(abs.col1, abs.row1));
      // A cell named twice in one formula may have lost its entry on the first pass.
      if (it == cellDeps_.end()) continue;
      it->second.remove(f);
      if (it->second.empty()) cellDeps_.erase(it);
    }
  }
  // Blocks declared by functions are kept by formula, not by reference, so they go all at once.
  dynDeps_.erase(f);
}

// Reads the programs of all stored formulas, so after a move placeCellPrograms has to run first.
// Declared blocks are forgotten as well; the functions declare them again when they are next
// evaluated.
void FormulaEngine::rebuildIndex() {
  forgetOrder();
  cellDeps_.clear();
  rangeDeps_.clear();
  relDeps_.clear();
  dynDeps_.clear();
  for (const auto& [k, f] : cellFormulas_) addDeps(k, *f.prog);
  for (size_t c = 1; c < colFormulas_.size(); ++c)
    if (colFormulas_[c].prog) addDeps(key(int(c), 0), *colFormulas_[c].prog);
}

// Visits the cells a column formula really computes: rows 1 to the last, less those with a formula
// of their own.
template <class F>
void FormulaEngine::forEachColumnInstance(int col, F&& f) const {
  if (size_t(col) >= colFormulas_.size() || !colFormulas_[col].prog) return;
  const int rows = sheet_.maxRows();
  for (int r = 1; r <= rows; ++r)
    if (!cellFormulas_.count(key(col, r))) f(key(col, r));
}

// Hands f the key of each formula cell that reads (col, row). The same key can come more than
// once, for instance when a formula names the cell both alone and inside a block, so f has to cope
// with repeats.
template <class F>
void FormulaEngine::forEachDependant(int col, int row, F&& f) const {
  auto report = [&](uint64_t k) {
    // A marker key stands for a whole column: when one of its fixed references is hit, every cell
    // computed by that formula is affected.
    if (keyRow(k) == 0)
      forEachColumnInstance(keyCol(k), f);
    else if (isInstance(keyCol(k), keyRow(k)))
      f(k);
  };
  auto it = cellDeps_.find(key(col, row));
  if (it != cellDeps_.end()) it->second.forEach(report);
  for (const RangeDep& d : rangeDeps_)
    if (col >= d.area.col1 && col <= d.area.col2 && row >= d.area.row1 && row <= d.area.row2) report(d.formula);
  if (size_t(col) < relDeps_.size()) {
    const int rows = sheet_.maxRows();
    for (const RelDep& d : relDeps_[col]) {
      // A formula in row r reads rows r + offLow to r + offHigh, so the readers are found by
      // turning the offsets round: with offsets -2 to 0, a change in row 10 reaches the formulas
      // in rows 10 to 12.
      const int lo = std::max(1, row - d.offHigh), hi = std::min(rows, row - d.offLow);
      for (int r = lo; r <= hi; ++r)
        if (!cellFormulas_.count(key(d.targetCol, r))) f(key(d.targetCol, r));
    }
  }
  for (const auto& [k, areas] : dynDeps_)
    for (const Ref& a : areas)
      if (col >= a.col1 && col <= a.col2 && row >= a.row1 && row <= a.row2) {
        report(k);
        break;
      }
}

// Lets a registered function say which cells it read besides its arguments. The block belongs to
// the formula being evaluated, so a call outside an evaluation is ignored.
void FormulaEngine::addDynamicDependency(const Ref& area) {
  if (evaluating_ == 0) return;
  dynDeps_[evaluating_].push_back(area);
  if (cachedPass_) {
    // The remembered order knew nothing of this block: compute the formula once more after
    // everything, and search the order afresh next time.
    orderValid_ = false;
    rerun_.push_back(evaluating_);
    return;
  }
  // Without a search in progress there is no record of which cells are still to be computed.
  if (!dirty_) return;
  const int c1 = std::max(area.col1, 1), c2 = std::min(area.col2, sheet_.maxCols());
  const int r1 = std::max(area.row1, 1), r2 = std::min(area.row2, sheet_.maxRows());
  if (c2 < c1 || r2 < r1) return;
  bool waiting = false;
  // Takes the shorter way: look up the block's cells, or walk the waiting formulas. A block of 30
  // cells against 1000 dirty formulas is looked up cell by cell. The product is taken in double,
  // as a large block could overflow int.
  if (double(c2 - c1 + 1) * double(r2 - r1 + 1) <= double(dirty_->size())) {
    for (int r = r1; r <= r2 && !waiting; ++r)
      for (int c = c1; c <= c2 && !waiting; ++c) {
        const Visit* v = dirty_->find(key(c, r));
        waiting = v && v->state != 2;
      }
  } else {
    dirty_->forEach([&](uint64_t k, const Visit& v) {
      if (v.state != 2 && keyCol(k) >= c1 && keyCol(k) <= c2 && keyRow(k) >= r1 && keyRow(k) <= r2) waiting = true;
    });
  }
  // The function has seen at least one stale value. flush queues the formula again, and by then
  // its block is known and puts it after those cells.
  if (waiting) rerun_.push_back(evaluating_);
}

// ---------------------------------------------------------------------------------------
// Recomputing

bool FormulaEngine::valueChanged(int col, int row) {
  const bool was = pending();
  if (all_) return false;
  changed_.insert(key(col, row));
  return !was;
}

void FormulaEngine::markAllDirty() { all_ = true; }

// Appends the formulas that f reads and that are themselves in d. Other cells already hold their
// final value and put no condition on the order. A formula read through two references is appended
// twice, which the search tolerates because it checks the state of each.
void FormulaEngine::precedentsIn(uint64_t f, const VisitMap& d,
                                 std::vector<uint64_t>& out) const {
  const int col = keyCol(f), row = keyRow(f);
  const Program* p = programAt(col, row);
  if (!p) return;
  const int rows = sheet_.maxRows();
  auto addArea = [&](int c1, int r1, int c2, int r2) {
    r1 = std::max(r1, 1);
    r2 = std::min(r2, rows);
    if (d.byCell()) {  // no cell outside the sheet is in
      c1 = std::max(c1, 0);
      c2 = std::min(c2, sheet_.maxCols());
    }
    if (r2 < r1 || c2 < c1) return;
    // A total over 100000 rows with 50 dirty formulas walks those 50 instead of making 100000
    // lookups. With a place per cell a lookup is a plain access, so there the block itself is
    // walked.
    const double cells = double(c2 - c1 + 1) * double(r2 - r1 + 1);
    if (cells <= double(d.size()) || d.byCell()) {
      for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
          if (d.count(key(c, r))) out.push_back(key(c, r));
    } else {
      d.forEach([&](uint64_t k, const Visit&) {
        const int c = keyCol(k), r = keyRow(k);
        if (c >= c1 && c <= c2 && r >= r1 && r <= r2) out.push_back(k);
      });
    }
  };
  for (const Ref& ref : p->refs()) {
    const int r1 = ref.relative ? row + ref.row1 : ref.row1;
    const int r2 = ref.relative ? row + ref.row2 : ref.row2;
    addArea(ref.col1, r1, ref.col2, r2);
  }
  // Blocks declared at the last evaluation count like written references; this is what puts a
  // formula computed again after the cells of its block.
  auto it = dynDeps_.find(f);
  if (it != dynDeps_.end())
    for (const Ref& a : it->second) addArea(a.col1, a.row1, a.col2, a.row2);
}

// Computes one formula and writes the result if it differs. The formulas it reads must have been
// computed already. Nothing is queued for its readers here, since the caller has them in the same
// pass.
void FormulaEngine::evaluate(uint64_t f, const Program* p, bool cyclic,
                             std::vector<std::pair<int, int>>& changedCells) {
  const int col = keyCol(f), row = keyRow(f);
  if (!p) return;
  // Formulas on a cycle are recorded too, with their flag, so that a replay gives the same errors
  // without searching.
  if (recording_) recording_->push_back({f, p, cyclic});
  ++evaluations;
  Value v;
  if (cyclic) {
    v = Value::error();
  } else {
    // The function declares its blocks afresh while it runs, so the old ones go first. A formula
    // on a cycle is not run and keeps its blocks; without them the cycle might not be found next
    // time.
    if (!dynDeps_.empty()) dynDeps_.erase(f);
    evaluating_ = f;
    try {
      v = p->eval(*this, col, row);
    } catch (...) {
      v = Value::error();
    }
    // Reset after a failure as well, because the catch above ends here; otherwise later
    // declarations would be credited to this formula.
    evaluating_ = 0;
    if (v.kind == Value::Text && v.text.size() > kMaxTextLength) v = Value::error();
  }
  Sheet::Cell& cell = sheet_.at(col, row);
  const bool err = v.isError();
  // The cell's value is empty for an error, and the flag alone tells it from a blank cell.
  vb::Variant nv = err ? vb::Variant() : variantFromValue(v);
  // Unchanged results stay out of changedCells. The type is compared too, so a result that merely
  // turns from number to text is still stored.
  if (cell.error == err && cell.value.type() == nv.type() && cell.value == nv) return;
  cell.error = err;
  cell.value = std::move(nv);
  changedCells.emplace_back(col, row);
}

// Computes all that is pending and appends the cells whose stored result changed. A call made
// while a flush is running, as from a function being evaluated, returns at once.
void FormulaEngine::flush(std::vector<std::pair<int, int>>& changedCells) {
  if (flushing_) return;
  // A function that declared a block of cells still waiting read them before they were
  // computed: it is computed again, now that the sheet knows to put it after them.
  int passes = 0;
  while (pending()) {
    flushOnce(changedCells);
    ++passes;
    // Three passes at most: blocks that depend on computed values could otherwise ask for another
    // round without end.
    if (rerun_.empty() || passes == 3) break;
    toEval_.insert(toEval_.end(), rerun_.begin(), rerun_.end());
    rerun_.clear();
  }
  rerun_.clear();
  // A formula computed in two passes may be listed twice. After a single pass the list keeps the
  // order of computation.
  if (passes > 1) {
    std::sort(changedCells.begin(), changedCells.end());
    changedCells.erase(std::unique(changedCells.begin(), changedCells.end()), changedCells.end());
  }
}

// Counts the cells computed by a formula. With 100 rows, one column formula and three cell
// formulas, two of them in that column, it gives 3 + 100 - 2 = 101.
size_t FormulaEngine::instanceCount() const {
  size_t n = cellFormulas_.size();
  if (columnFormulaCount_ == 0) return n;
  const int rows = sheet_.maxRows();
  for (size_t c = 1; c < colFormulas_.size() && int(c) <= sheet_.maxCols(); ++c)
    if (colFormulas_[c].prog) n += size_t(rows);
  for (const auto& entry : cellFormulas_) {
    const int c = keyCol(entry.first);
    if (size_t(c) < colFormulas_.size() && colFormulas_[c].prog) --n;  // one cell, counted twice
  }
  return n;
}

void FormulaEngine::flushOnce(std::vector<std::pair<int, int>>& changedCells) {
  flushing_ = true;
  // A sheet being set up asks for at least as many formulas as it holds: computing them all
  // gives the same values without tracing who reads what.
  if (!all_ && toEval_.size() >= instanceCount()) all_ = true;
  const bool full = all_;
  // Replays the order left by an earlier full computation. With declared blocks about, the search
  // runs instead, because it takes them into account.
  if (full && orderValid_ && dynDeps_.empty()) {
    // The queues are emptied before anything is evaluated, so whatever gets queued during the
    // evaluation is kept for a later pass.
    all_ = false;
    changed_.clear();
    toEval_.clear();
    cachedPass_ = true;
    for (const Step& st : order_) evaluate(st.key, st.prog, st.cyclic, changedCells);
    cachedPass_ = false;
    if (!orderValid_) order_.clear();
    flushing_ = false;
    return;
  }
  // A sheet whose formulas read only their own row (a salary sheet) is computed row by
  // row, its columns in the order of what they read: the order the search below would find,
  // without searching. A function's declared block is handled as on a remembered order.
  std::vector<int> columns;
  std::vector<char> own;
  if (full && dynDeps_.empty() && rowByRowOrder(columns, own)) {
    all_ = false;
    changed_.clear();
    toEval_.clear();
    cachedPass_ = true;
    const int rows = sheet_.maxRows();
    for (int r = 1; r <= rows; ++r)
      for (int c : columns) {
        const Program* p = nullptr;
        // The flag spares a lookup per row in columns where no cell has its own formula.
        if (own[size_t(c)]) {
          auto it = cellFormulas_.find(key(c, r));
          if (it != cellFormulas_.end()) p = it->second.prog.get();
        }
        if (!p && size_t(c) < colFormulas_.size()) p = colFormulas_[size_t(c)].prog.get();
        // Never cyclic, as rowByRowOrder refuses columns that read each other in a circle. A row
        // without a formula in this column has no program and is skipped.
        if (p) evaluate(key(c, r), p, false, changedCells);
      }
    cachedPass_ = false;
    flushing_ = false;
    return;
  }
  VisitMap dirty;
  if (all_) {
    // An upper bound: cells with their own formula inside a formula column are counted twice,
    // which costs some room and nothing else.
    const size_t most = cellFormulas_.size() + size_t(columnFormulaCount_) * size_t(sheet_.maxRows());
    // A place per cell costs a quarter of a table's place per formula.
    if (double(sheet_.maxRows() + 1) * double(sheet_.maxCols() + 1) <= 4.0 * double(instanceCount()))
      dirty.useCells(sheet_.maxCols(), sheet_.maxRows());
    else
      dirty.reserve(most);
    for (const auto& [k, f] : cellFormulas_)
      if (isInstance(keyCol(k), keyRow(k))) dirty.insert(k);
    for (size_t c = 1; c < colFormulas_.size() && int(c) <= sheet_.maxCols(); ++c)
      forEachColumnInstance(int(c), [&](uint64_t k) { dirty.insert(k); });
  } else {
    std::vector<uint64_t> queue;
    queue.reserve(changed_.size() + toEval_.size());
    dirty.reserve(toEval_.size());  // a sheet being set up: every formula at once, without regrowing
    // Queued keys may be out of date, their formula removed since or their cell cut off with the
    // sheet, so each is checked again.
    for (uint64_t k : toEval_)
      if (isInstance(keyCol(k), keyRow(k)) && dirty.insert(k)) queue.push_back(k);
    // A changed cell is a starting point, not itself dirty: its value was given, and it is
    // computed again just when something it depends on reaches it.
    for (uint64_t k : changed_) queue.push_back(k);
    while (!queue.empty()) {
      const uint64_t k = queue.back();
      queue.pop_back();
      forEachDependant(keyCol(k), keyRow(k), [&](uint64_t dep) {
        // A key goes on the queue when it is first inserted, so the spreading ends even where
        // formulas read each other in a circle.
        if (dirty.insert(dep)) queue.push_back(dep);
      });
    }
  }
  all_ = false;
  changed_.clear();
  toEval_.clear();
  // A computation that takes in every formula leaves an order for the next full one.
  const bool everything = full || dirty.size() >= instanceCount();

  // Depth-first over what each dirty formula reads, computing on the way back, so every
  // formula comes after the formulas it reads. A formula met again while it is still on
  // the path closes a cycle: everything on the path from it is an error.
  // The frames share one list of what they read: a frame's part ends where the part of
  // the frame above it begins, and is dropped with it.
  struct Frame {
    uint64_t f;
    // Positions in preds rather than pointers, because the list may move in memory as deeper
    // frames append to it.
    size_t first, end, next;
  };
  std::vector<Frame> stack;
  std::vector<uint64_t> preds;
  auto push = [&](uint64_t f) {
    const size_t first = preds.size();
    precedentsIn(f, dirty, preds);
    stack.push_back({f, first, preds.size(), first});
  };
  std::vector<Step> steps;
  if (everything) {
    steps.reserve(dirty.size());
    recording_ = &steps;
  }
  // Lets addDynamicDependency see which formulas are still waiting while functions run.
  dirty_ = &dirty;
  std::vector<uint64_t> order;
  order.reserve(dirty.size());
  dirty.forEach([&](uint64_t k, const Visit&) { order.push_back(k); });
  if (!dirty.byCell())  // cell by cell, they come in this order
    std::sort(order.begin(), order.end(), [](uint64_t a, uint64_t b) {
      return keyRow(a) != keyRow(b) ? keyRow(a) < keyRow(b) : keyCol(a) < keyCol(b);
    });
  // The starting order, by row and then column, settles where the search begins; what a formula
  // reads is still computed before it.
  for (uint64_t start : order) {
    Visit& sv = *dirty.find(start);
    if (sv.state != 0) continue;
    // State 0 is not yet met, 1 on the path, 2 finished. stackPos is the formula's place on the
    // path, needed if a cycle closes on it.
    sv.state = 1;
    sv.stackPos = 0;
    push(start);
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.next < top.end) {
        const uint64_t p = preds[top.next++];
        Visit& pv = *dirty.find(p);
        if (pv.state == 0) {
          pv.state = 1;
          pv.stackPos = int(stack.size());
          push(p);
        } else if (pv.state == 1) {
          // Example: A1 reads B1 and B1 reads A1. A1 sits at 0 and B1 at 1; B1 meets A1 again, so
          // frames 0 to 1 are marked and both give errors. A formula that merely reads one of them
          // is computed normally and sees the error through cellValue.
          for (size_t i = size_t(pv.stackPos); i < stack.size(); ++i) dirty.find(stack[i].f)->cyclic = true;
        }
      } else {
        // Copied before pop_back, after which top no longer refers to a live frame.
        const uint64_t f = top.f;
        preds.resize(top.first);
        stack.pop_back();
        Visit& fv = *dirty.find(f);
        // Finished before it is evaluated, so a function whose declared block takes in its own
        // cell does not wait for itself.
        fv.state = 2;
        evaluate(f, programAt(keyCol(f), keyRow(f)), fv.cyclic, changedCells);
      }
    }
  }
  dirty_ = nullptr;
  recording_ = nullptr;
  // With formulas still to be computed again, this order did not respect their blocks and must not
  // be remembered.
  if (everything && rerun_.empty()) {
    order_ = std::move(steps);
    orderValid_ = true;
  }
  flushing_ = false;
}

// Finds a column order that holds for all rows, or returns false when the general search is
// needed. order is to be used only after true.
bool FormulaEngine::rowByRowOrder(std::vector<int>& order, std::vector<char>& ownFormulas) const {
  const int cols = sheet_.maxCols();
  std::vector<std::vector<int>> reads(size_t(cols) + 1);
  std::vector<char> has(size_t(cols) + 1, 0);
  ownFormulas.assign(size_t(cols) + 1, 0);
  auto take = [&](int c, const Program& p) {
    if (c < 1 || c > cols) return false;
    has[size_t(c)] = 1;
    for (const Ref& r : p.refs()) {
      // Accepts single cells in the formula's own row. In row 5, C5 has offset 0 and passes; C4
      // has offset -1 and sends the whole sheet to the search.
      if (!r.relative || r.row1 != 0 || r.row2 != 0 || r.col1 != r.col2) return false;
      reads[size_t(c)].push_back(r.col1);
    }
    return true;
  };
  for (size_t c = 1; c < colFormulas_.size() && int(c) <= cols; ++c)
    if (colFormulas_[c].prog && !take(int(c), *colFormulas_[c].prog)) return false;
  // Cells filled alike share one program: each is looked at once.
  std::unordered_set<const Program*> seen;
  for (const auto& [k, f] : cellFormulas_) {
    ownFormulas[size_t(keyCol(k))] = 1;
    if (seen.insert(f.prog.get()).second && !take(keyCol(k), *f.prog)) return false;
  }
  // The columns' order: each after every formula column it reads.
  std::vector<int> waiting(size_t(cols) + 1, 0);
  std::vector<std::vector<int>> readers(size_t(cols) + 1);
  for (int c = 1; c <= cols; ++c) {
    auto& rs = reads[size_t(c)];
    std::sort(rs.begin(), rs.end());
    rs.erase(std::unique(rs.begin(), rs.end()), rs.end());
    for (int x : rs) {
      // A column without formulas holds given values and puts no condition on the order.
      if (x < 1 || x > cols || !has[size_t(x)]) continue;
      if (x == c) return false;  // reads itself
      readers[size_t(x)].push_back(c);
      // Counts the formula columns still ahead of c. If C reads A and B and both hold formulas, it
      // stands at 2, and C becomes ready once both have been placed.
      ++waiting[size_t(c)];
    }
  }
  // The smallest column number comes out first, so the same formulas give the same order each
  // time.
  std::priority_queue<int, std::vector<int>, std::greater<int>> ready;
  size_t formulaColumns = 0;
  for (int c = 1; c <= cols; ++c)
    if (has[size_t(c)]) {
      ++formulaColumns;
      if (waiting[size_t(c)] == 0) ready.push(c);
    }
  order.clear();
  while (!ready.empty()) {
    const int c = ready.top();
    ready.pop();
    order.push_back(c);
    for (int u : readers[size_t(c)])
      if (--waiting[size_t(u)] == 0) ready.push(u);
  }
  return order.size() == formulaColumns;  // else columns read each other in a circle
}

// ---------------------------------------------------------------------------------------
// Values for the formulas

Value FormulaEngine::cellValue(int col, int row) {
  // References past the edges of the sheet read as empty, which counts as 0 in arithmetic, and not
  // as an error.
  if (col < 1 || row < 1 || col > sheet_.maxCols() || row > sheet_.maxRows()) return Value();
  const Sheet::Cell& cell = sheet_.at(col, row);
  // Checked before the value: a failed cell stores an empty variant and would otherwise read as 0,
  // hiding the error from its readers.
  if (cell.error) return Value::error();
  return valueFromVariant(cell.value);
}

int FormulaEngine::lastCol() const { return sheet_.maxCols(); }
int FormulaEngine::lastRow() const { return sheet_.maxRows(); }

// An unknown name is reported through found, and the formula then takes 0. A registered function
// that throws counts as found and gives an error value.
Value FormulaEngine::callFunction(const QString& upperName, const std::vector<Value>& args, int col, int row,
                                  bool& found) {
  auto it = functions_.constFind(upperName);
  if (it == functions_.constEnd()) {
    found = false;
    return Value();
  }
  found = true;
  try {
    return it.value()(args, col, row);
  } catch (...) {
    return Value::error();
  }
}

// ---------------------------------------------------------------------------------------
// Shape changes

void FormulaEngine::recompileAll(const std::function<QString(const QString&, int)>& rewrite) {
  // Cell formulas get their programs where they land (placeCellPrograms).
  for (auto& [k, f] : cellFormulas_) f.text = rewrite(f.text, keyRow(k));
  // Column formulas belong to no row, so they are compiled here and the rewrite gets row 0. Those
  // whose text stays the same keep their program.
  for (auto& f : colFormulas_) {
    if (!f.prog) continue;
    const QString t = rewrite(f.text, 0);
    if (t != f.text) f = Formula{t, Program::compile(t)};
  }
}

// Call it once the map has its new keys and before rebuildIndex, which reads the programs; until
// then they may be stale or, after a sort, null.
void FormulaEngine::placeCellPrograms() {
  // A cell's program counts rows from the cell: one that moved needs the program of its new row.
  for (auto& [k, f] : cellFormulas_) f.prog = Program::compileAt(f.text, keyRow(k), programs_);
}

// Inserting 2 rows before row 5 moves a formula from row 7 to row 9 and leaves row 4 alone.
// References in all texts are shifted, including those of formulas that stay where they are.
void FormulaEngine::rowsInserted(int at, int count) {
  if (!hasFormulas()) return;
  recompileAll([&](const QString& t, int) { return shiftFormulaRows(t, at, count); });
  // A second map is filled because the keys overlap on the way: a formula going from row 5 to 6
  // would meet the one still stored at 6.
  FormulaMap moved(&nodes_);
  const int rows = sheet_.maxRows();
  for (auto& [k, f] : cellFormulas_) {
    int r = keyRow(k);
    if (r >= at) r += count;
    // Formulas pushed below the sheet's last row are dropped.
    if (r <= rows) moved.emplace(key(keyCol(k), r), std::move(f));
  }
  cellFormulas_ = std::move(moved);
  placeCellPrograms();
  rebuildIndex();
  all_ = true;
}

// Deleting 2 rows at row 5 drops the formulas of rows 5 and 6 and moves row 7 up to 5.
void FormulaEngine::rowsDeleted(int at, int count) {
  if (!hasFormulas()) return;
  recompileAll([&](const QString& t, int) { return shiftFormulaRows(t, at, -count); });
  FormulaMap moved(&nodes_);
  for (auto& [k, f] : cellFormulas_) {
    int r = keyRow(k);
    if (r >= at && r < at + count) continue;
    if (r >= at + count) r -= count;
    moved.emplace(key(keyCol(k), r), std::move(f));
  }
  cellFormulas_ = std::move(moved);
  placeCellPrograms();
  rebuildIndex();
  all_ = true;
}

// newRowOf[i] is the new row of row r1 + i, and must give each row of the block a different place
// within it, or two formulas would claim one key. With r1 = 2 and {4, 2, 3}, the formula of row 3
// goes to row 2 and its B3 becomes B2. Formulas outside the block keep their texts.
void FormulaEngine::rowsSorted(int c1, int c2, int r1, const std::vector<int>& newRowOf) {
  if (!hasFormulas()) return;
  const int r2 = r1 + int(newRowOf.size()) - 1;
  FormulaMap moved(&nodes_);
  for (auto& [k, f] : cellFormulas_) {
    const int c = keyCol(k), r = keyRow(k);
    if (c >= c1 && c <= c2 && r >= r1 && r <= r2) {
      const int nr = newRowOf[size_t(r - r1)];
      const QString t = moveOwnRowRefs(f.text, r, nr);
      // The program stays null until placeCellPrograms compiles the text for its new row.
      moved.emplace(key(c, nr), Formula{t, nullptr});
    } else {
      moved.emplace(k, std::move(f));
    }
  }
  cellFormulas_ = std::move(moved);
  placeCellPrograms();
  rebuildIndex();
  all_ = true;
}

// To be called once the sheet has its new size, with the old size as arguments. Formulas that now
// lie outside are dropped, and the index is rebuilt from those that remain.
void FormulaEngine::sizeChanged(int oldCols, int oldRows) {
  forgetOrder();
  const int cols = sheet_.maxCols(), rows = sheet_.maxRows();
  for (auto it = cellFormulas_.begin(); it != cellFormulas_.end();) {
    if (keyCol(it->first) > cols || keyRow(it->first) > rows)
      it = cellFormulas_.erase(it);
    else
      ++it;
  }
  // Slot 0 is unused, columns counting from 1, hence one slot more than there are columns.
  if (colFormulas_.size() > size_t(cols) + 1) colFormulas_.resize(cols + 1);
  columnFormulaCount_ = 0;
  for (const auto& f : colFormulas_)
    if (f.prog) ++columnFormulaCount_;
  rebuildIndex();
  // Growing from 100 to 103 rows queues rows 101 to 103 of each column formula; the rows that were
  // there keep their results.
  if (rows > oldRows)
    for (size_t c = 1; c < colFormulas_.size(); ++c)
      if (colFormulas_[c].prog)
        for (int r = oldRows + 1; r <= rows; ++r)
          if (!cellFormulas_.count(key(int(c), r))) toEval_.push_back(key(int(c), r));
  // Dropped rows leave totals over them to compute again.
  if (cols != oldCols || rows < oldRows) all_ = all_ || hasFormulas();
}

}  // namespace grid
