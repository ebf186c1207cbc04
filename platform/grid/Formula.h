#pragma once
// Cell formulas: numbers (1E+07 too), "texts", references by column letters and row
// number (C5), same-row references of whole-column formulas (F#), ranges (A1:A9) in
// functions, + - * / ^ &, comparisons, AND/OR as functions or between operands, IF and a
// few common functions. Unknown function names are handed to the sheet, which answers
// 0 when nobody registered them.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace grid {

// The longest text a formula may give, as in spreadsheets; a longer one is an error value.
constexpr int kMaxTextLength = 32767;

// A computed value. Truth values are the numbers 1 and 0.
struct Value {
  enum Kind : uint8_t { Empty, Number, Text, Error };
  Kind kind = Empty;
  double num = 0;
  QString text;

  static Value number(double d) {
    Value v;
    v.kind = Number;
    v.num = d;
    return v;
  }
  static Value string(const QString& s) {
    Value v;
    v.kind = Text;
    v.text = s;
    return v;
  }
  static Value error() {
    Value v;
    v.kind = Error;
    return v;
  }
  bool isError() const { return kind == Error; }
  // Empty is 0; a text gives its leading number (0 when it has none).
  double toNumber() const;
  QString toText() const;
  bool operator==(const Value& o) const;
};

// A cell or a block a formula reads. Relative rows are offsets from the formula's own
// row (the "#" references of whole-column formulas).
struct Ref {
  int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
  bool relative = false;
  bool isRange() const { return col1 != col2 || row1 != row2; }
};

// A short list kept inside its owner: most formulas have a handful of nodes and one or
// two references, and a sheet holds hundreds of thousands of them.
template <class T, unsigned N>
class SmallVec {
 public:
  SmallVec() = default;
  SmallVec(const SmallVec&) = delete;
  SmallVec& operator=(const SmallVec&) = delete;
  void push_back(const T& v) {
    if (size_ == cap_) reserve(size_t(cap_) * 2);
    data()[size_++] = v;
  }
  void reserve(size_t n) {
    if (n <= cap_) return;
    std::unique_ptr<T[]> next(new T[n]);
    std::copy(begin(), end(), next.get());
    heap_ = std::move(next);
    cap_ = unsigned(n);
  }
  void clear() { size_ = 0; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }

 private:
  T inl_[N];
  std::unique_ptr<T[]> heap_;
  unsigned size_ = 0, cap_ = N;
  T* data() { return heap_ ? heap_.get() : inl_; }
  const T* data() const { return heap_ ? heap_.get() : inl_; }
};

// What a formula needs from its sheet while it is evaluated.
class EvalContext {
 public:
  virtual ~EvalContext() = default;
  virtual Value cellValue(int col, int row) = 0;
  // The sheet's last column and row; a block is read no further.
  virtual int lastCol() const = 0;
  virtual int lastRow() const = 0;
  // A function that is not built in. `found` false makes the caller answer 0.
  virtual Value callFunction(const QString& upperName, const std::vector<Value>& args, int col, int row,
                             bool& found) = 0;
};

class Program;
// Compiled formulas by their shape (see Program::compileAt).
using ProgramCache = QHash<QByteArray, std::shared_ptr<const Program>>;

// A parsed formula, immutable and shareable between cells.
class Program {
 public:
  // Never null; a text that does not parse gives a program whose value is an error.
  static std::shared_ptr<const Program> compile(const QString& text);
  // The formula of a cell in `row`, every row it names kept as an offset from that row:
  // the same formula filled down a column ("C5*2-A5", "C6*2-A6", ...) is one program,
  // taken from `cache` after the first. Valid only for a cell in that row.
  static std::shared_ptr<const Program> compileAt(const QString& text, int row, ProgramCache& cache);

  bool syntaxError() const { return syntaxError_; }
  const SmallVec<Ref, 3>& refs() const { return refs_; }
  bool hasRelativeRefs() const;
  // Value of the formula placed at (col, row).
  Value eval(EvalContext& ctx, int col, int row) const;

  // One node of the tree, kept in a flat array; arguments of a call are chained by `next`.
  struct Node {
    uint8_t op = 0;
    int32_t a = -1, b = -1, next = -1;
    double num = 0;
  };

 private:
  friend class Parser;
  SmallVec<Node, 8> nodes_;
  std::vector<QString> strings_;
  SmallVec<Ref, 3> refs_;
  int root_ = -1;
  bool syntaxError_ = false;

  Value evalNode(int n, EvalContext& ctx, int col, int row) const;
  Value evalCall(const Node& node, EvalContext& ctx, int col, int row) const;
  template <class F>
  bool forEachArgValue(int first, EvalContext& ctx, int col, int row, F&& f) const;
};

// Rewrites the absolute row numbers of a formula after `count` rows were inserted before
// row `at` (count > 0) or rows at .. at - count - 1 were deleted (count < 0). A reference
// into deleted rows becomes "#REF!", which no longer parses, so the cell shows an error.
QString shiftFormulaRows(const QString& text, int at, int count);
// A row that a sort moves from `fromRow` to `toRow` takes its references to its own row along.
QString moveOwnRowRefs(const QString& text, int fromRow, int toRow);

}  // namespace grid
