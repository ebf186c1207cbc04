#pragma once
// The formulas of one sheet and what depends on what. A change marks the cells that read
// the changed cell (directly, through a block, through a same-row column formula or
// through a block a registered function declared); the next read of the sheet computes
// exactly those, each once, in dependency order. A formula caught in a cycle gets an
// error value; so does one whose text does not parse.
#include <QHash>
#include <algorithm>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "grid/Formula.h"
#include "vb/Variant.h"

namespace grid {

class Sheet;

// Between the sheet's values and the formulas' own: numbers (also currency, dates as day
// numbers, booleans as 1/0) become numbers, texts texts, Empty and Null empty.
Value valueFromVariant(const vb::Variant& v);
vb::Variant variantFromValue(const Value& v);  // an error gives Empty

class FormulaEngine : public EvalContext {
 public:
  explicit FormulaEngine(Sheet& sheet);

  bool hasFormulas() const { return !cellFormulas_.empty() || columnFormulaCount_ > 0; }
  void setCellFormula(int col, int row, const QString& text);
  void setColumnFormula(int col, const QString& text);
  // The cell's own formula, else its column's; empty when none.
  QString formulaText(int col, int row) const;
  bool hasOwnFormula(int col, int row) const;
  QString columnFormulaText(int col) const;
  bool readsColumn(int col, int row, int targetCol) const;
  // Every formula as written: row 0 for a whole-column formula.
  void forEachFormula(const std::function<void(int col, int row, const QString& text)>& f) const;

  using Function = std::function<Value(const std::vector<Value>& args, int col, int row)>;
  void registerFunction(const QString& name, Function fn);
  void unregisterFunction(const QString& name);

  // A value changed from outside (typed, set by code). True when this makes a recompute
  // pending that was not pending before.
  bool valueChanged(int col, int row);
  void markAllDirty();
  bool pending() const { return all_ || !changed_.empty() || !toEval_.empty(); }
  bool computing() const { return flushing_; }
  // Computes what is pending. Cells whose result changed are appended to `changedCells`.
  void flush(std::vector<std::pair<int, int>>& changedCells);

  // The sheet changed its shape; formulas follow (see Sheet::insertRows and sort).
  void rowsInserted(int at, int count);
  void rowsDeleted(int at, int count);
  // Rows of columns c1..c2 moved: newRowOf[i] is where row r1 + i went.
  void rowsSorted(int c1, int c2, int r1, const std::vector<int>& newRowOf);
  void sizeChanged(int oldCols, int oldRows);
  void clearFormulas(int c1, int r1, int c2, int r2);

  qint64 evaluations = 0;

  // EvalContext
  Value cellValue(int col, int row) override;
  int lastCol() const override;
  int lastRow() const override;
  Value callFunction(const QString& upperName, const std::vector<Value>& args, int col, int row, bool& found) override;

  // From CallContext::dependOn while a formula is computed.
  void addDynamicDependency(const Ref& area);

 private:
  struct Formula {
    QString text;
    std::shared_ptr<const Program> prog;
  };
  struct RangeDep {
    Ref area;
    uint64_t formula;  // row 0: every row of that column's column formula
  };
  struct RelDep {
    int targetCol;
    int offLow, offHigh;  // the target row r reads rows r + offLow .. r + offHigh
  };
  struct Visit {
    uint8_t state = 0;  // 0 new, 1 on the stack, 2 done
    bool cyclic = false;
    bool in = false;  // a member (the cell-by-cell form only)
    int stackPos = -1;
  };
  // What one computation visits: an open-addressing table, one allocation for all of it
  // (a whole sheet is hundreds of thousands of formulas). A computation of most of a
  // sheet takes one place per cell instead, by row and column: no larger, and a formula's
  // neighbours on its row lie beside it in memory instead of anywhere in a table.
  class VisitMap {
   public:
    size_t size() const { return size_; }
    void reserve(size_t n) {
      size_t cap = 16;
      while (cap < n * 2) cap *= 2;
      if (cap > slots_.size()) rehash(cap);
    }
    // The cell-by-cell form for a sheet of cols x rows, while nothing is in yet.
    void useCells(int cols, int rows) {
      cols_ = cols;
      rows_ = rows;
      cells_.assign(size_t(rows + 1) * size_t(cols + 1), Visit());
      slots_.clear();
    }
    bool byCell() const { return cols_ >= 0; }
    bool insert(uint64_t k) {  // true when new
      if (byCell()) {
        if (keyCol(k) > cols_ || keyRow(k) > rows_) return false;  // no cell of the sheet
        Visit* v = cell(k);
        if (v->in) return false;
        *v = Visit();
        v->in = true;
        ++size_;
        return true;
      }
      if ((size_ + 1) * 2 > slots_.size()) rehash(std::max<size_t>(16, slots_.size() * 2));
      Slot& s = slots_[probe(k)];
      if (s.key == k) return false;
      s.key = k;
      s.visit = Visit();
      ++size_;
      return true;
    }
    Visit* find(uint64_t k) {
      if (byCell()) {
        const int c = keyCol(k), r = keyRow(k);
        if (c < 0 || r < 0 || c > cols_ || r > rows_) return nullptr;
        Visit* v = cell(k);
        return v->in ? v : nullptr;
      }
      if (slots_.empty()) return nullptr;
      Slot& s = slots_[probe(k)];
      return s.key == k ? &s.visit : nullptr;
    }
    const Visit* find(uint64_t k) const { return const_cast<VisitMap*>(this)->find(k); }
    bool count(uint64_t k) const { return find(k) != nullptr; }
    // By row, then column, in the cell-by-cell form.
    template <class F>
    void forEach(F&& f) const {
      if (byCell()) {
        for (int r = 0; r <= rows_; ++r)
          for (int c = 0; c <= cols_; ++c) {
            const Visit& v = cells_[size_t(r) * size_t(cols_ + 1) + size_t(c)];
            if (v.in) f(key(c, r), v);
          }
        return;
      }
      for (const Slot& s : slots_)
        if (s.key != kEmpty) f(s.key, s.visit);
    }

   private:
    int cols_ = -1, rows_ = -1;
    std::vector<Visit> cells_;
    Visit* cell(uint64_t k) { return &cells_[size_t(keyRow(k)) * size_t(cols_ + 1) + size_t(keyCol(k))]; }
    static constexpr uint64_t kEmpty = ~uint64_t(0);
    struct Slot {
      uint64_t key = kEmpty;
      Visit visit;
    };
    std::vector<Slot> slots_;
    size_t size_ = 0;
    int shift_ = 64;
    size_t probe(uint64_t k) const {
      const size_t mask = slots_.size() - 1;
      size_t i = size_t((k * 0x9E3779B97F4A7C15ull) >> shift_);
      while (slots_[i].key != kEmpty && slots_[i].key != k) i = (i + 1) & mask;
      return i;
    }
    void rehash(size_t cap) {
      std::vector<Slot> old;
      old.swap(slots_);
      slots_.resize(cap);
      shift_ = 64;
      for (size_t c = cap; c > 1; c >>= 1) --shift_;
      for (const Slot& s : old)
        if (s.key != kEmpty) slots_[probe(s.key)] = s;
    }
  };

  Sheet& sheet_;
  // The nodes of the per-cell maps below: a sheet holds hundreds of thousands of them, and
  // taking them from a pool instead of the heap one by one is a large part of setting it up.
  std::pmr::unsynchronized_pool_resource nodes_;
  using FormulaMap = std::pmr::unordered_map<uint64_t, Formula>;
  FormulaMap cellFormulas_{&nodes_};
  std::vector<Formula> colFormulas_;  // by column; prog null when none
  int columnFormulaCount_ = 0;
  QHash<QString, Function> functions_;
  ProgramCache programs_;

  // Who reads what.
  // The formulas that read one cell: most cells are read by one or two, kept in place.
  class DepList {
   public:
    void push(uint64_t f) {
      if (n_ < 2)
        inl_[n_++] = f;
      else
        more_.push_back(f);
    }
    void remove(uint64_t f) {
      auto it = std::find(more_.begin(), more_.end(), f);
      if (it != more_.end()) {
        more_.erase(it);
        return;
      }
      for (uint8_t i = 0; i < n_; ++i)
        if (inl_[i] == f) {
          inl_[i] = inl_[--n_];
          if (!more_.empty()) {  // keep the two places filled first
            inl_[n_++] = more_.back();
            more_.pop_back();
          }
          return;
        }
    }
    bool empty() const { return n_ == 0; }
    template <class F>
    void forEach(F&& f) const {
      for (uint8_t i = 0; i < n_; ++i) f(inl_[i]);
      for (uint64_t k : more_) f(k);
    }

   private:
    uint64_t inl_[2] = {0, 0};
    uint8_t n_ = 0;
    std::vector<uint64_t> more_;
  };
  std::pmr::unordered_map<uint64_t, DepList> cellDeps_{&nodes_};
  std::vector<RangeDep> rangeDeps_;
  std::vector<std::vector<RelDep>> relDeps_;  // by the column read
  std::unordered_map<uint64_t, std::vector<Ref>> dynDeps_;

  std::unordered_set<uint64_t> changed_;
  std::vector<uint64_t> toEval_;  // may repeat a cell; the computation takes each once
  bool all_ = false;
  bool flushing_ = false;
  uint64_t evaluating_ = 0;
  // While flushing: what is being computed, and the formulas that read (through a declared
  // block) a cell that was still waiting.
  const VisitMap* dirty_ = nullptr;
  std::vector<uint64_t> rerun_;

  // The order of the last full computation. While no formula, size or declared block
  // changes, computing everything again follows it without searching the dependencies.
  struct Step {
    uint64_t key;
    const Program* prog;
    bool cyclic;
  };
  std::vector<Step> order_;
  bool orderValid_ = false;
  bool cachedPass_ = false;
  std::vector<Step>* recording_ = nullptr;

  static uint64_t key(int col, int row) { return (uint64_t(uint32_t(row)) << 32) | uint32_t(col); }
  static int keyCol(uint64_t k) { return int(uint32_t(k)); }
  static int keyRow(uint64_t k) { return int(uint32_t(k >> 32)); }

  const Program* programAt(int col, int row) const;
  bool isInstance(int col, int row) const;
  void addDeps(uint64_t formula, const Program& p);
  void removeDeps(uint64_t formula, const Program& p);
  void rebuildIndex();
  template <class F>
  void forEachDependant(int col, int row, F&& f) const;
  template <class F>
  void forEachColumnInstance(int col, F&& f) const;
  void precedentsIn(uint64_t f, const VisitMap& d, std::vector<uint64_t>& out) const;
  void evaluate(uint64_t f, const Program* p, bool cyclic, std::vector<std::pair<int, int>>& changedCells);
  size_t instanceCount() const;
  void forgetOrder() {
    orderValid_ = false;
    order_.clear();
  }
  void flushOnce(std::vector<std::pair<int, int>>& changedCells);
  // When every formula reads single cells of its own row only and no column reads itself
  // through others: the formula columns in an order that puts each after the columns it
  // reads (the lowest first where free), and by column whether cells have their own.
  bool rowByRowOrder(std::vector<int>& order, std::vector<char>& ownFormulas) const;
  void recompileAll(const std::function<QString(const QString&, int row)>& rewrite);
  void placeCellPrograms();
};

}  // namespace grid
