#pragma once
// The spreadsheet grid of the list, entry and payroll windows. Rows and columns count from
// 1; row 0 holds the column headings and column 0 the row headings. Addressing follows
// the grid control the windows were written for: a column or row of -1 means every
// column or row, so (c, -1) is column c, (-1, r) row r and (-1, -1) the whole sheet.
//
// Events are Qt signals named after the control's events. Those with a reference
// argument (LeaveCell's cancel, KeyPress's key) work only over direct connections: connect
// them from the window's constructor on the GUI thread, as every window does.
// Signals are quiet while code writes cells; they answer what the user does.
#include <QColor>
#include <QJsonObject>
#include <QWidget>
#include <memory>

#include "grid/CellRef.h"
#include "grid/Sheet.h"

class QKeyEvent;
class QTableView;

namespace grid {

class GridModel;
class GridDelegate;
class GridView;
class GridSelectionModel;

class Grid : public QWidget, private SheetListener {
  Q_OBJECT
 public:
  // How the grid lets the user select and edit.
  enum OperationMode { Normal = 0, ReadOnly = 1, RowMode = 2, SingleSelect = 3, MultiSelect = 4, ExtendedSelect = 5 };
  // Where Enter moves after a cell is typed in.
  enum EnterAction {
    EnterNone = 0,
    EnterUp,
    EnterDown,
    EnterLeft,
    EnterRight,
    EnterNext,
    EnterPrevious,
    EnterSame,
    EnterNextRow
  };

  explicit Grid(QWidget* parent = nullptr);
  ~Grid() override;

  Sheet& sheet() { return *sheet_; }
  const Sheet& sheet() const { return *sheet_; }

  // --- size
  int MaxRows() const { return sheet_->maxRows(); }
  int MaxCols() const { return sheet_->maxCols(); }
  void setMaxRows(int n);
  void setMaxCols(int n);

  // --- texts and values (see Sheet for the rules)
  QString GetText(int col, int row) const { return sheet_->text(col, row); }
  void SetText(int col, int row, const QString& text) { sheet_->setText(col, row, text); }
  vb::Variant Value(int col, int row) const { return sheet_->value(col, row); }
  void SetValue(int col, int row, const vb::Variant& v) { sheet_->setValue(col, row, v); }
  double number(int col, int row) const { return sheet_->number(col, row); }
  bool isError(int col, int row) const { return sheet_->isError(col, row); }
  void SetError(int col, int row) { sheet_->setError(col, row); }
  void ClearRange(int c1, int r1, int c2, int r2, bool dataOnly) { sheet_->clear({c1, r1, c2, r2}, dataOnly); }

  // --- formulas
  void setFormula(int col, int row, const QString& f) { sheet_->setFormula(col, row, f); }
  QString Formula(int col, int row) const { return sheet_->formula(col, row); }
  bool HasOwnFormula(int col, int row) const { return sheet_->hasOwnFormula(col, row); }
  QString ColumnFormula(int col) const { return sheet_->columnFormula(col); }
  void registerFunction(const QString& name, FormulaFunction fn) { sheet_->registerFunction(name, std::move(fn)); }
  void ReCalc() { sheet_->recalc(); }
  static QString ColLetter(int col) { return colName(col); }

  // --- cell settings: (col, row) as described above, or a block
  void setStyle(const CellRange& r, const Style& delta) { sheet_->setStyle(r, delta); }
  Style cellStyle(int col, int row) const { return sheet_->style(col, row); }

  CellType GetCellType(int col, int row) const { return sheet_->cellType(col, row); }
  void setCellType(const CellRange& r, CellType t);
  void setCellType(int col, int row, CellType t) { setCellType(CellRange::cell(col, row), t); }
  void setCellType(int col, int row, int code) { setCellType(col, row, cellTypeFromCode(code)); }
  void setTypeFloatDecimalPlaces(const CellRange& r, int decimals);
  void setTypeFloatDecimalPlaces(int col, int row, int d) { setTypeFloatDecimalPlaces(CellRange::cell(col, row), d); }
  int TypeFloatDecimalPlaces(int col, int row) const { return sheet_->style(col, row).decimals; }
  void setTypeFloatMin(const CellRange& r, double min);
  void setTypeFloatMin(int col, int row, double min) { setTypeFloatMin(CellRange::cell(col, row), min); }
  void setTypeFloatMax(const CellRange& r, double max);
  void setTypeFloatMax(int col, int row, double max) { setTypeFloatMax(CellRange::cell(col, row), max); }
  void setTypeFloatRange(int col, int row, double min, double max);
  // Most bytes of the Chinese code page a typed text may have; 0 no limit.
  void setTypeMaxEditLen(const CellRange& r, int bytes);
  void setTypeMaxEditLen(int col, int row, int bytes) { setTypeMaxEditLen(CellRange::cell(col, row), bytes); }
  // Edit cells that take only a number, typed or pasted, with any decimals; the text stays
  // as typed (a number cell shows its decimals and rounds to them).
  void setTypeNumberText(const CellRange& r, bool on);
  void setTypeComboBoxList(const CellRange& r, const QStringList& items);
  void setTypeComboBoxList(int col, int row, const QStringList& items) {
    setTypeComboBoxList(CellRange::cell(col, row), items);
  }
  void setTypeHAlign(const CellRange& r, HAlign a);
  void setTypeHAlign(int col, int row, HAlign a) { setTypeHAlign(CellRange::cell(col, row), a); }
  void setTypeHAlign(int col, int row, int code) { setTypeHAlign(col, row, HAlign(code)); }
  HAlign TypeHAlign(int col, int row) const { return sheet_->style(col, row).alignment(); }
  void setTypeCheckText(const CellRange& r, const QString& text);
  void setTypeCheckText(int col, int row, const QString& t) { setTypeCheckText(CellRange::cell(col, row), t); }
  void setTypeButtonText(const CellRange& r, const QString& text);
  void setTypeButtonText(int col, int row, const QString& t) { setTypeButtonText(CellRange::cell(col, row), t); }
  void setTypeTextWordWrap(const CellRange& r, bool on);
  void setTypeTextWordWrap(int col, int row, bool on) { setTypeTextWordWrap(CellRange::cell(col, row), on); }

  bool Lock(int col, int row) const { return sheet_->locked(col, row); }
  void setLock(const CellRange& r, bool locked);
  void setLock(int col, int row, bool locked) { setLock(CellRange::cell(col, row), locked); }

  QColor BackColor(int col, int row) const;
  void setBackColor(const CellRange& r, const QColor& c);
  void setBackColor(int col, int row, const QColor& c) { setBackColor(CellRange::cell(col, row), c); }
  QColor ForeColor(int col, int row) const;
  void setForeColor(const CellRange& r, const QColor& c);
  void setForeColor(int col, int row, const QColor& c) { setForeColor(CellRange::cell(col, row), c); }
  void setFontBold(const CellRange& r, bool on);
  void setFontBold(int col, int row, bool on) { setFontBold(CellRange::cell(col, row), on); }
  bool FontBold(int col, int row) const { return sheet_->style(col, row).bold; }
  void setFontItalic(const CellRange& r, bool on);
  void setFontItalic(int col, int row, bool on) { setFontItalic(CellRange::cell(col, row), on); }
  void setFontUnderline(const CellRange& r, bool on);
  void setFontUnderline(int col, int row, bool on) { setFontUnderline(CellRange::cell(col, row), on); }
  void setFontStrikethru(const CellRange& r, bool on);
  void setFontStrikethru(int col, int row, bool on) { setFontStrikethru(CellRange::cell(col, row), on); }
  void setFontSize(const CellRange& r, double points);
  void setFontSize(int col, int row, double points) { setFontSize(CellRange::cell(col, row), points); }
  void setFontName(const CellRange& r, const QString& name);
  void setFontName(int col, int row, const QString& n) { setFontName(CellRange::cell(col, row), n); }
  // The font a cell is drawn with.
  QFont cellFont(int col, int row) const;

  // --- layout: widths in the grid's character units, heights in points
  double ColWidth(int col) const { return sheet_->colWidth(col); }
  void setColWidth(int col, double w) { sheet_->setColWidth(col, w); }
  double RowHeight(int row) const { return sheet_->rowHeight(row); }
  void setRowHeight(int row, double h) { sheet_->setRowHeight(row, h); }
  bool ColHidden(int col) const { return sheet_->colHidden(col); }
  void setColHidden(int col, bool h) { sheet_->setColHidden(col, h); }
  bool RowHidden(int row) const { return sheet_->rowHidden(row); }
  void setRowHidden(int row, bool h) { sheet_->setRowHidden(row, h); }
  int ColsFrozen() const { return colsFrozen_; }
  void setColsFrozen(int n);
  bool DisplayColHeaders() const { return showColHeaders_; }
  void setDisplayColHeaders(bool on);
  bool DisplayRowHeaders() const { return showRowHeaders_; }
  void setDisplayRowHeaders(bool on);
  // Pixels of a width or height unit, for windows that lay out beside the grid.
  int colWidthToPixels(double w) const;
  double pixelsToColWidth(int px) const;
  int rowHeightToPixels(double h) const;
  double pixelsToRowHeight(int px) const;
  // Pixels the grid needs to show every shown column side by side, with room for the
  // vertical scroll bar that a longer list brings.
  int widthForColumns() const;

  // --- behaviour
  OperationMode operationMode() const { return opMode_; }
  void setOperationMode(OperationMode m);
  void setOperationMode(int m) { setOperationMode(OperationMode(m)); }
  bool EditModePermanent() const { return editPermanent_; }
  void setEditModePermanent(bool on);
  EnterAction EditEnterAction() const { return enterAction_; }
  void setEditEnterAction(EnterAction a) { enterAction_ = a; }
  // A click on a column heading sorts the rows by that column, turning the direction
  // on a second click, and marks the heading with an arrow.
  bool UserColAction() const { return headerSort_; }
  void setUserColAction(bool sortOnHeaderClick);
  // Painting held: writes are not shown until it is released (fills stay fast).
  bool Redraw() const { return !held_; }
  void setRedraw(bool on);

  // --- rows and sorting
  // An open edit is ended first, so what was typed moves with its row.
  void InsertRows(int row, int count);
  void DeleteRows(int row, int count);
  void Sort(int c1, int r1, int c2, int r2, const std::vector<SortKey>& keys);
  // The heading arrow of the last sort: column, or 0 when none.
  int sortIndicatorCol() const { return sortCol_; }
  bool sortIndicatorAscending() const { return sortAsc_; }

  // --- the active cell and the view
  int ActiveCol() const;
  int ActiveRow() const;
  // Moves the active cell without a LeaveCell; inside a LeaveCell handler it replaces
  // the move the user was making.
  void SetActiveCell(int col, int row);
  void ShowCell(int col, int row);
  int TopRow() const;
  void setTopRow(int row);
  int LeftCol() const;
  void setLeftCol(int col);
  // The selected block, or the active cell when nothing larger is selected.
  CellRange SelectedBlock() const;
  bool IsBlockSelected() const;
  void SetSelection(int c1, int r1, int c2, int r2);
  void ClearSelection();
  // Opens the editor on the active cell as a key press would.
  void StartEdit();
  bool isEditing() const;
  // What Enter does: ends an edit and moves by EditEnterAction (a window that wants the
  // cursor one step further after its own handling calls this).
  void SendEnterKey();

  // --- files and the clipboard
  // The grid with its layout (or only its cells when dataOnly) in the grid's own file
  // format; false when the file cannot be written or read.
  bool SaveToFile(const QString& path, bool dataOnly) const;
  bool LoadFromFile(const QString& path);
  // Cell texts, tab-separated, one line per row.
  bool SaveTabFile(const QString& path) const;
  bool LoadTabFile(const QString& path);
  // Why the last LoadFromFile or LoadTabFile failed, for the window to show; empty after
  // a load that worked.
  QString FileError() const { return fileError_; }
  bool ExportToHTML(const QString& path, bool append, const QString& logFile = QString()) const;
  void ClipboardCopy(const CellRange& r) const;
  void ClipboardPaste();

  // Parts of the widget, for tests and for windows that place things beside them.
  QTableView* view() const;
  QTableView* frozenView() const;

 signals:
  void Click(int col, int row);
  void DblClick(int col, int row);
  // clickType 2: the right button.
  void RightClick(int clickType, int col, int row, const QPoint& globalPos);
  // The user changed a cell's value (also the formula cells that changed with it).
  void Change(int col, int row);
  // The text in the open editor changed.
  void EditChange(int col, int row);
  // The active cell is about to move; newCol/newRow -1 when the focus leaves the grid
  // (cancel has no effect then). Setting cancel keeps the active cell.
  void LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  // A typed character (or 8, 13, 27); set keyAscii to 0 to drop the key.
  void KeyPress(int& keyAscii);
  // keyCode as Qt::Key; shift as VB's mask (1 Shift, 2 Ctrl, 4 Alt). Set keyCode 0 to drop.
  void KeyDown(int& keyCode, int shift);
  // mode 1 when the editor opens, 0 when it closes; changeMade on closing.
  void EditMode(int col, int row, int mode, bool changeMade);
  void TopLeftChange(int oldLeft, int oldTop, int newLeft, int newTop);
  void ButtonClicked(int col, int row, bool buttonDown);
  void ComboSelChange(int col, int row);
  void ColWidthChange(int col1, int col2);
  void RowHeightChange(int row1, int row2);
  // Enter or Tab past the last cell (next true) or before the first.
  void Advance(bool next);
  void GotFocus();
  void LostFocus();

 private:
  friend class GridModel;
  friend class GridDelegate;
  friend class GridView;
  friend class GridSelectionModel;

  std::unique_ptr<Sheet> sheet_;
  GridModel* model_ = nullptr;
  GridView* view_ = nullptr;
  GridView* frozen_ = nullptr;
  GridSelectionModel* selection_ = nullptr;

  OperationMode opMode_ = Normal;
  EnterAction enterAction_ = EnterNone;
  bool editPermanent_ = false;
  bool headerSort_ = false;
  QString fileError_;
  bool held_ = false;
  bool showColHeaders_ = true, showRowHeaders_ = true;
  int colsFrozen_ = 0;
  int sortCol_ = 0;
  bool sortAsc_ = true;

  // Notices gathered until the event loop or the end of a held paint.
  bool dataPending_ = false, layoutPending_ = false, notifyQueued_ = false, calcQueued_ = false;
  int dirtyC1 = 0, dirtyR1 = 0, dirtyC2 = -1, dirtyR2 = -1;

  // User edits: the formula cells that changed with them, reported as Change.
  bool collectFormulaChanges_ = false;
  bool lastCommitChanged_ = false;
  std::vector<std::pair<int, int>> formulaChanges_;
  int programmaticMoves_ = 0;
  bool inLeaveCell_ = false;
  int lastLeft_ = 1, lastTop_ = 1;
  bool applyingLayout_ = false;
  bool hadFocus_ = false;

  // SheetListener
  void sheetAboutToResize(int oldRows, int oldCols, int newRows, int newCols) override;
  void sheetResized(int oldRows, int oldCols, int newRows, int newCols) override;
  void sheetDataChanged(int c1, int r1, int c2, int r2) override;
  void sheetLayoutChanged(int col, int row) override;
  void sheetFormulaValueChanged(int col, int row) override;
  void sheetRecalcPending() override;

  void queueNotify();
  void deliverNotices();
  void applyLayout();
  void applyColumn(int col);
  void applyRow(int row);
  void applyFrozen();
  void applyHeaders();
  void applyMode();
  void styleField(const CellRange& r, Style s) { sheet_->setStyle(r, s); }

  // From the views and the delegate.
  enum KeyResult { KeyPassed, KeyDropped, KeyReplaced };
  KeyResult filterKey(QKeyEvent* e, QChar* replacement);
  bool editable(int col, int row) const;
  bool commitUserEdit(int col, int row, const QString& text);
  void toggleCheck(int col, int row);
  bool allowMove(int oldCol, int oldRow, int newCol, int newRow);
  void headerClicked(int section);
  void userResizedColumn(int logical, int newSize);
  void userResizedRow(int logical, int newSize);
  void checkTopLeft();
  void focusChanged(QWidget* old, QWidget* now);
  QJsonObject viewSettings() const;
  void applyViewSettings(const QJsonObject& o);
};

// Widens a window by px, but never beyond its screen's available width. True when it
// widened; the window lays out and centres itself afterwards.
bool widenWindow(QWidget& window, int px);
// Widens a window, whose grid grows with it, until the grid shows every shown column, as
// widenWindow does.
bool fitWindowToColumns(QWidget& window, const Grid& grid);

}  // namespace grid
