#pragma once
// The grid's data without any widget: rows and columns from 1, row 0 the column headings
// and column 0 the row headings; per-cell text and value, cell types, locks, colours,
// widths and heights, sorting, row insertion and deletion, and cell formulas that are
// recomputed when a cell they read changes.
#include <QCollator>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "grid/Formula.h"
#include "grid/Style.h"
#include "vb/Variant.h"

namespace grid {

class FormulaEngine;
class Sheet;

// A block of cells. c1 = -1 means every column, r1 = -1 every row (both: the whole sheet);
// otherwise columns c1..c2 and rows r1..r2.
struct CellRange {
  int c1 = -1, r1 = -1, c2 = -1, r2 = -1;
  static CellRange cell(int col, int row) { return {col, row, col, row}; }
  static CellRange block(int c1, int r1, int c2, int r2) { return {c1, r1, c2, r2}; }
};

// The order texts sort in: Chinese (zh_CN) collation, pinyin order for the common
// characters, with default options so it agrees with the database's ORDER BY.
QCollator textCollator();

struct SortKey {
  int col = 1;
  bool ascending = true;
};

// What a registered formula function sees of its call.
class CallContext {
 public:
  CallContext(Sheet& sheet, int col, int row) : sheet_(sheet), col_(col), row_(row) {}
  Sheet& sheet() const { return sheet_; }
  int col() const { return col_; }
  int row() const { return row_; }
  // The result reads these cells of the same sheet: a change there computes the
  // formula again. Cells of another sheet are the caller's business (set the formula again).
  void dependOn(int c1, int r1, int c2, int r2) const;

 private:
  Sheet& sheet_;
  int col_, row_;
};

// A function that a window makes known to its grid's formulas (names compare without
// regard to case). An exception thrown from it gives the cell an error value.
using FormulaFunction = std::function<vb::Variant(const std::vector<vb::Variant>& args, const CallContext& ctx)>;

class SheetListener {
 public:
  virtual ~SheetListener() = default;
  virtual void sheetAboutToResize(int oldRows, int oldCols, int newRows, int newCols) {}
  virtual void sheetResized(int oldRows, int oldCols, int newRows, int newCols) {}
  // Texts, values or looks of a block changed.
  virtual void sheetDataChanged(int c1, int r1, int c2, int r2) {}
  // Width or hidden flag of a column (row -1), height or hidden flag of a row (col -1),
  // or everything (both -1).
  virtual void sheetLayoutChanged(int col, int row) {}
  // A formula's result changed while the sheet recomputed.
  virtual void sheetFormulaValueChanged(int col, int row) {}
  // Formulas wait to be computed: the next read computes them, or call Sheet::calculate().
  virtual void sheetRecalcPending() {}
};

class Sheet {
 public:
  Sheet();
  ~Sheet();
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  void setListener(SheetListener* l) { listener_ = l; }

  // A sheet never grows beyond these.
  static constexpr int kMaxCols = 16384;
  static constexpr int kMaxRows = 1048576;

  int maxRows() const { return rows_; }
  int maxCols() const { return cols_; }
  // Growing adds empty rows (columns); shrinking drops them with their contents. Sizes are
  // kept within the limits above.
  void setMaxRows(int n);
  void setMaxCols(int n);
  void setSize(int cols, int rows);

  // --- texts and values
  // The cell's text as shown: a number with its decimals, a date as yyyy-MM-dd, a check
  // box "1"/"0"; an error value "#ERR". A heading cell that was given no text answers its
  // label (column letters, row numbers).
  QString text(int col, int row) const;
  // The text as the grid draws it: text(), except that an edit cell taking numbers as typed
  // (numberText) and given decimals shows its number with those decimals; its text, what
  // is stored, stays as typed.
  QString shownText(int col, int row) const;
  // Typed text: read by the cell's type. A number cell takes the number the text is
  // (rounded to its decimals; anything that is no number leaves it empty), a date cell a
  // date. Heading cells keep the text as given. Outside the sheet nothing happens.
  void setText(int col, int row, const QString& text);
  // The value held: Empty, Double for number cells, String, a date, a Long 0/1 for check boxes.
  vb::Variant value(int col, int row) const;
  void setValue(int col, int row, const vb::Variant& v);
  // The value as a number: empty 0, a text its leading number.
  double number(int col, int row) const;
  bool isError(int col, int row) const;
  // Puts the error value into a cell, as a formula that cannot be computed would. A
  // formula of the cell or of its column computes it anew: remove that first.
  void setError(int col, int row);
  // Empties values (and formulas); with dataOnly false also the cells' own settings.
  void clear(const CellRange& r, bool dataOnly = true);

  // --- formulas
  // A formula of one cell, or with row -1 of the whole column (every row, also rows
  // added later; "F#" there names column F of the same row). An empty text removes the
  // formula and keeps the value the cell shows.
  void setFormula(int col, int row, const QString& formula);
  QString formula(int col, int row) const;  // the cell's own formula, else its column's
  bool hasOwnFormula(int col, int row) const;
  QString columnFormula(int col) const;  // the whole-column formula; empty when none
  // True when the cell's formula reads a cell of column `targetCol` (a reference or a block).
  bool formulaReadsColumn(int col, int row, int targetCol) const;
  void registerFunction(const QString& name, FormulaFunction fn);
  void unregisterFunction(const QString& name);
  // Computes every formula again.
  void recalc();
  // Computes what waits (reads do this by themselves).
  void calculate() const { flush(); }
  // True while formulas are being computed. A registered function may read the sheet and
  // set values then, but changes that would free the formulas being computed (formulas,
  // size, rows, sorting, clearing, the functions themselves) are refused (with a warning).
  bool computing() const;
  // Formula evaluations since the sheet was made or the counter reset (for tests and timing).
  qint64 evaluationCount() const;
  void resetEvaluationCount();

  // --- settings of cells, columns, rows and the sheet
  // Sets the fields that `delta` names on the range; a later setting on a wider range
  // overrides earlier narrower ones for the same field.
  void setStyle(const CellRange& r, const Style& delta);
  Style style(int col, int row) const;  // effective
  CellType cellType(int col, int row) const;
  bool locked(int col, int row) const;

  // Widths in the grid's character units; heights in points. Column 0 and row 0 are the
  // headings. Column -1 / row -1 set every column / data row.
  double colWidth(int col) const;
  void setColWidth(int col, double w);
  double rowHeight(int row) const;
  void setRowHeight(int row, double h);
  double defaultRowHeight() const { return defaultRowHeight_; }
  bool colHidden(int col) const;
  void setColHidden(int col, bool hidden);
  bool rowHidden(int row) const;
  void setRowHidden(int row, bool hidden);
  // True when the row has its own height (not the default).
  bool rowHasOwnHeight(int row) const;

  // --- rows
  // As the grid control does: the row count stays; inserting pushes the last rows out,
  // deleting leaves empty rows at the end. References in formulas follow the moved rows.
  void insertRows(int row, int count);
  void deleteRows(int row, int count);
  // Sorts rows r1..r2 of columns c1..c2 by up to three keys (more are ignored); empty
  // cells go last; numbers before texts, numbers by value, texts by textCollator(); equal
  // rows keep their order.
  void sort(const CellRange& block, const std::vector<SortKey>& keys);

  // --- text exchange
  // Tab-separated texts of a block, lines ended by CR LF (as the clipboard takes them).
  QString blockText(const CellRange& r) const;
  // Writes tab-separated lines from (col, row) on, not beyond the sheet. A cell keeps its
  // own when it is locked or refuses the text as its editor would (over its byte limit,
  // no number in a number cell).
  void pasteText(int col, int row, const QString& text);
  // The cells pasteText would write, with their texts, writing nothing.
  struct PastedCell {
    int col, row;
    QString text;
  };
  std::vector<PastedCell> pasteCells(int col, int row, const QString& text) const;

 private:
  friend class FormulaEngine;
  friend class CallContext;
  friend class SheetFile;

  struct Cell {
    vb::Variant value;
    uint32_t style = 0;
    bool error = false;
  };

  int rows_ = 0, cols_ = 0;
  std::vector<Cell> cells_;  // (rows_ + 1) x (cols_ + 1), row by row
  StyleTable styles_;
  Style sheetStyle_;
  std::vector<uint32_t> colStyle_, rowStyle_;
  std::vector<double> colWidth_;
  std::vector<double> rowHeight_;  // < 0: the default
  std::vector<uint8_t> colHidden_, rowHidden_;
  double defaultColWidth_ = 8;
  double defaultRowHeight_ = 12;
  std::unique_ptr<FormulaEngine> engine_;
  SheetListener* listener_ = nullptr;

  bool inSheet(int col, int row) const { return col >= 0 && row >= 0 && col <= cols_ && row <= rows_; }
  Cell& at(int col, int row) { return cells_[size_t(row) * (cols_ + 1) + col]; }
  const Cell& at(int col, int row) const { return cells_[size_t(row) * (cols_ + 1) + col]; }
  void resize(int cols, int rows);
  void storeValue(int col, int row, vb::Variant v, bool fromText);
  vb::Variant coerce(CellType t, const Style& st, const vb::Variant& v, bool fromText) const;
  void cellChanged(int col, int row);
  void flush() const;
  void notifyData(int c1, int r1, int c2, int r2) const;
  void recoerce(int c1, int r1, int c2, int r2);
  QString displayText(const Cell& c, CellType t, int decimals) const;
  void clearRowData(int row);
};

}  // namespace grid
