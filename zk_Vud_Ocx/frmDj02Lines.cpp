// The bill window's lines (product entry, amounts and totals, the stock-count list, kit
// scaling), the rules of its head and foot boxes, and its save button.
#include "zk_Vud_Ocx/frmDj02.h"

#include "db/Connection.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Vud_Ocx/mdlDjApprove.h"
#include "zk_Vud_Ocx/mdlDjLines.h"
#include "zk_Vud_Ocx/mdlDjLoad.h"
#include "zk_Vud_Ocx/mdlDjPrint.h"
#include "zk_Vud_Ocx/mdlDjSave.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDj.h"
#include "zk_Vud_Ocx/mdlVudGrid.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"
#include "zk_Vud_Ocx/mdlVud_Text.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVariant>
#include <functional>

namespace zk_Vud_Ocx {

namespace {

// Runs a handler when its box loses the focus to another box of the window (a message
// box or another window taking the focus is no leaving).
class FocusOut : public QObject {
 public:
  // The box becomes the filter's parent, so Qt deletes the filter with its box. That is why
  // wireLines creates these helpers with a bare new and keeps no pointer to them.
  FocusOut(QWidget* box, std::function<void()> handler) : QObject(box), handler_(std::move(handler)) {
    box->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusOut && !windowSwitch(static_cast<QFocusEvent*>(e))) handler_();
    // False passes the event on: the box still does its own focus handling, after the handler has
    // run.
    return false;
  }

 private:
  std::function<void()> handler_;
};

// Runs a handler when its widget gets the focus.
class FocusIn : public QObject {
 public:
  FocusIn(QWidget* box, std::function<void()> handler) : QObject(box), handler_(std::move(handler)) {
    box->installEventFilter(this);
  }
  // The handler runs before the widget's own focus handling, so a handler that wants to select
  // text has to queue it, as txtTjCpSl_GotFocus does.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) handler_();
    return false;
  }

 private:
  std::function<void()> handler_;
};

// Runs a handler when its widget is clicked.
class Clicked : public QObject {
 public:
  Clicked(QWidget* w, std::function<void()> handler) : QObject(w), handler_(std::move(handler)) {
    w->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonPress) return false;
    handler_();
    // The press is consumed; the widget itself does not see it.
    return true;
  }

 private:
  std::function<void()> handler_;
};

// A pop-up panel follows the pointer while the left button holds it.
class PanelDrag : public QObject {
 public:
  // The grip point lives outside the filter, so it must outlive the panel. Both panels of the
  // window share one such point, which works because a press sets it anew for each drag.
  PanelDrag(QWidget* panel, QPoint& at) : QObject(panel), panel_(panel), at_(at) { panel->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) {
      at_ = static_cast<QMouseEvent*>(e)->position().toPoint();
    } else if (e->type() == QEvent::MouseMove) {
      auto* m = static_cast<QMouseEvent*>(e);
      // Positions are relative to the panel. Gripped at (10,5) with the pointer now at (14,9), the
      // panel moves by (4,4), which puts the pointer back over (10,5); the grip point therefore
      // stays valid for the next move. The comparison is exact, so a second button held down
      // pauses the drag.
      if (m->buttons() == Qt::LeftButton) panel_->move(panel_->pos() + m->position().toPoint() - at_);
    }
    return false;
  }

 private:
  QWidget* panel_;
  QPoint& at_;
};

// Enter acts as Tab in a head or foot box; select puts the caret over the whole text when
// the box gets the focus.
class HeadBox : public QObject {
 public:
  HeadBox(QWidget* box, bool select) : QObject(box), box_(box), select_(select) { box->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The parts of a box (the date picker's edit field) are the box itself.
        QWidget* next = box_->nextInFocusChain();
        // Skips the box's own parts and whatever Tab would not stop at: disabled, invisible or
        // without tab focus. The focus chain is a ring, so when nothing qualifies the loop ends at
        // the box itself.
        while (next != box_ && (box_->isAncestorOf(next) ||
                                !(next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus))))
          next = next->nextInFocusChain();
        // The tab reason makes the next box treat the focus as a real Tab, so a line edit selects
        // its text. The focus change also sends this box a FocusOut, which runs its leave handler.
        next->setFocus(Qt::TabFocusReason);
        return true;
      }
    } else if (select_ && e->type() == QEvent::FocusIn) {
      // Queued, because a mouse press that gives the focus goes on to place the caret, which would
      // undo a selection made here. Boxes other than line edits ignore the select flag.
      if (auto* line = qobject_cast<QLineEdit*>(box_))
        QMetaObject::invokeMethod(line, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QWidget* box_;
  bool select_;
};

QString money(double v) { return vb::Format(v, QStringLiteral("0.00")); }

// Kinds 1 to 4 pick price[0] to price[3]; another kind gives an empty text rather than 0.00, so
// the cell shows that there is no such price.
QString priceOf(int16_t kind, const double price[4]) {
  return kind >= 1 && kind <= 4 ? money(price[kind - 1]) : QString();
}

// Cut to the byte limit, back into the box.
void cutTo(QLineEdit* box, int bytes) {
  // The limit counts bytes, not characters. A text within the limit is not written back, so its
  // box sends no textChanged and keeps its caret.
  if (box && getByteLen(box->text()) > bytes) box->setText(getLeftByte(box->text(), int16_t(bytes)));
}
void cutTo(QComboBox* box, int bytes) {
  if (box && getByteLen(box->currentText()) > bytes) box->setEditText(getLeftByte(box->currentText(), int16_t(bytes)));
}

void focusIfEnabled(QWidget* w) {
  // Asks isHidden rather than isVisible: only a widget that was itself hidden is passed over. A
  // null pointer is accepted.
  if (w && w->isEnabled() && !w->isHidden()) w->setFocus();
}

}  // namespace

// Must run once per window: a second call would connect every signal again and install the filters
// twice, so handlers such as the kit scaling and the save would run twice for one action.
void frmDj02::wireLines() {
  const int16_t language = vud().Language;
  limitKeys(txtHbRate, 8, true, language);
  limitKeys(txtZkl, 8, true, language);
  limitKeys(txtTax, 6, true, language);
  limitKeys(txtSsSf, 12, true, language);
  // Texts the save stores take no more than their columns hold.
  limitKeys(txtNo, 20, false, language);                // fInvNo
  limitKeys(txtHtDd2, 20, false, language);             // fHtNo
  limitKeys(cboZy->lineEdit(), 20, false, language);    // fInvMemo
  limitKeys(cboJbr->lineEdit(), 20, false, language);   // fInvJbr
  limitKeys(cboAdd->lineEdit(), 50, false, language);   // fKhAdd, also of tVUD_KhAdd
  connect(Grid2, &grid::Grid::EditChange, this, &frmDj02::Grid2_EditChange);
  connect(Grid2, &grid::Grid::LeaveCell, this, &frmDj02::Grid2_LeaveCell);
  connect(Grid2, &grid::Grid::Change, this, &frmDj02::Grid2_Change);
  connect(Grid2, &grid::Grid::Advance, this, &frmDj02::Grid2_Advance);
  connect(Grid2, &grid::Grid::GotFocus, this, &frmDj02::Grid2_GotFocus);
  connect(Grid2, &grid::Grid::RowHeightChange, this, &frmDj02::Grid2_RowHeightChange);
  // textChanged also fires when code sets the text, so a tax rate put in by the program reaches
  // the lines too, as long as the bill is editable.
  connect(txtTax, &QLineEdit::textChanged, this, [this] { txtTax_Change(); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  new FocusOut(txtZkl, [this] { txtZkl_Validate(); });
  new FocusOut(txtSsSf, [this] { txtSsSf_LostFocus(); });
  new FocusOut(DTPicker1, [this] { DTPicker1_LostFocus(); });
  for (QLineEdit* box : {txtNo, txtHtDd2})
    new FocusOut(box, [box] { box->setText(box->text().toUpper()); });
  for (QWidget* box : std::initializer_list<QWidget*>{txtNo, txtHtDd2, txtHbRate}) new HeadBox(box, true);
  for (QWidget* box : std::initializer_list<QWidget*>{txtZkl, txtSsSf, DTPicker1}) new HeadBox(box, false);

  connect(cmdCpZj, &QPushButton::clicked, this, [this] { cmdCpZj_Click(); });
  // Any change of the kit product's text forgets the product until it is picked again.
  for (QLineEdit* box : {txtTjCode, txtTjName}) connect(box, &QLineEdit::textChanged, this, [this] { tjCpID = 0; });
  new FocusOut(txtTjCode, [this] { txtTjCode_LostFocus(); });
  new FocusOut(txtTjName, [this] { txtTjName_LostFocus(); });
  new FocusIn(txtTjCpSl, [this] { txtTjCpSl_GotFocus(); });
  new FocusOut(txtTjCpSl, [this] { txtTjCpSl_LostFocus(); });
  // This box has no HeadBox, so Enter reaches returnPressed and goes straight to the lines. Giving
  // the grid the focus makes the box lose it, which runs txtTjCpSl_LostFocus and scales the
  // quantities first-hand from the new count.
  connect(txtTjCpSl, &QLineEdit::returnPressed, this, [this] { Grid2->setFocus(); });
  for (QWidget* box : std::initializer_list<QWidget*>{txtTjCode, txtTjName, txtTjNo2}) new HeadBox(box, false);
  new HeadBox(txtTjSl, true);
  limitKeys(txtTjCpSl, 8, true, language);
  limitKeys(txtTjSl, 4, true, language);
  connect(cmdPdTj, &QPushButton::clicked, this, [this] { cmdPdTj_Click(); });
  for (int i = 0; i < int(chkPdTj.size()); ++i)
    connect(chkPdTj[size_t(i)], &QCheckBox::clicked, this, [this, i] { chkPdTj_Click(i); });
  connect(cmdSeek, &QPushButton::clicked, this, [this] { cmdSeek_Click(); });
  connect(cmdSeekCancel, &QPushButton::clicked, this, [this] { cmdSeekCancel_Click(); });
  for (int i : {0, 1}) new Clicked(imgMemo[size_t(i)], [this, i] { imgMemo_Click(i); });
  new PanelDrag(picKh2, dragAt);
  new PanelDrag(picPdTj, dragAt);
  connect(cmdPrint1, &QPushButton::clicked, this, [this] { cmdPrint1_Click(); });
  connect(cmdPrint2, &QPushButton::clicked, this, [this] { cmdPrint2_Click(); });
  connect(mnuPrint1, &QAction::triggered, this, [this] { cmdPrint1_Click(); });
  connect(mnuPrint2, &QAction::triggered, this, [this] { cmdPrint2_Click(); });
  wireLoading();
}

// ---------------------------------------------------------------- lines

void frmDj02::Grid2_EditChange(int col, int /*row*/) {
  // One mark per column, column 1 at index 0. A mark means the column was typed in since its last
  // handled leave; Grid2_LeaveCell reads it to tell typing from mere passing through.
  if (colFlags.size() < size_t(kCols)) colFlags.assign(size_t(kCols), false);
  if (col >= 1 && col <= kCols) colFlags[size_t(col - 1)] = true;
}

// Runs before the active cell moves. Without typing in the column it only steers the move; after
// typing it looks up a product (columns 1 and 2) or treats the quantity (column 6), then drops the
// mark. Setting cancel keeps the clerk in the cell. A newRow of -1 means that the grid as a whole
// is being left.
void frmDj02::Grid2_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel) {
  if (col < 1 || col > kCols || row < 1) return;
  if (colFlags.size() < size_t(kCols)) colFlags.assign(size_t(kCols), false);
  const bool returning = chkTh->isChecked();
  // Lines of a return carry negative quantities. Taking the absolute value first makes it
  // repeatable: 5 becomes -5, and -5 stays -5 on the next leave.
  auto negate = [&] { Grid2->SetValue(6, row, -std::abs(Grid2->number(6, row))); };
  if (newRow == -1) {
    // Leaving the grid handles no typed product; the mark stays for the return.
    if (returning && col == 6) {
      negate();
      updateTotals();
    }
    return;
  }
  if (!colFlags[size_t(col - 1)]) {
    // A move into an empty last line lands on its code.
    if (newRow == Grid2->MaxRows() && newRow != row && Grid2->GetText(1, newRow).isEmpty() && newCol != 1)
      Grid2->SetActiveCell(1, newRow);
    else
      passLockedCells(col, row, newCol, newRow);
    return;
  }
  guarded(this, "frmDj02.Grid2_LeaveCell", [&] {
    if (col == 1 || col == 2) {
      // Empties the other of code and name, so the lookup goes by what was just typed and not by
      // the text of the line's former product.
      Grid2->SetText(col == 1 ? 2 : 1, row, QString());
      if (Grid2->GetText(col, row).isEmpty()) {
        Grid2->SetText(3, row, QString());
      } else {
        // enterLineProduct returns 0 both for a product not found and for one already on another
        // line. In the second case it moves to that line, so a changed active row tells the two
        // apart.
        const int before = Grid2->ActiveRow();
        const int32_t key = enterLineProduct(row);
        // Nothing found or chosen: the typed text goes and the clerk stays in the cell. After a
        // duplicate the move to the other line must stand, so cancel is left alone.
        if (key == 0 && Grid2->ActiveRow() == before) {
          Grid2->SetText(col, row, QString());
          cancel = true;
        } else if (key != 0 && col == 1) {
          // One step further once the pending move is done.
          QMetaObject::invokeMethod(Grid2, [g = Grid2] { g->SendEnterKey(); }, Qt::QueuedConnection);
        }
      }
    } else if (col == 6 && returning) {
      negate();
      updateTotals();
    } else if (col == 6 && !Grid2->GetText(6, row).trimmed().isEmpty() && Grid2->number(6, row) == 0) {
      // A typed 0 takes the product off the line; an emptied quantity leaves it.
      for (int c : {3, 2, 1}) Grid2->SetText(c, row, QString());
      Grid2->SetActiveCell(1, row);
    }
  });
  // Dropped whatever the outcome, so leaving the cell again without typing does not look the
  // product up a second time.
  colFlags[size_t(col - 1)] = false;
  // Steers only if nothing above moved the active cell; otherwise the jump to a duplicate's line
  // or back to the code would be overridden.
  if (!cancel && Grid2->ActiveCol() == col && Grid2->ActiveRow() == row) passLockedCells(col, row, newCol, newRow);
}

bool frmDj02::passLockedCells(int col, int row, int newCol, int newRow) {
  // Only keys: a click on a locked cell shows it.
  if (!editable() || QGuiApplication::mouseButtons() != Qt::NoButton) return false;
  // Only a step to the right within the line into a locked cell is redirected. Moves to the left,
  // to another line or into an open cell stay as the clerk made them.
  if (newRow != row || newCol <= col || newCol > kCols || !Grid2->Lock(newCol, newRow)) return false;
  // Hidden and zero-width columns are passed over, as the caret would vanish there. Leaving column
  // 2 with 3 to 5 locked and 6 open lands on 6. If no open column follows, the normal move stands.
  for (int c = newCol + 1; c <= kCols; ++c)
    if (!Grid2->ColHidden(c) && Grid2->ColWidth(c) > 0 && !Grid2->Lock(c, row)) {
      Grid2->SetActiveCell(c, row);
      return true;
    }
  return false;
}

// Returns the product key, or 0 when the line got no product. The info record goes in with the
// typed code or name and comes back with the product's data, which is why the duplicate search
// below uses info.code and not the cell.
int32_t frmDj02::enterLineProduct(int row) {
  CpInfo info;
  info.code = Grid2->GetText(1, row);
  info.name = Grid2->GetText(2, row);
  info.stock = 0;
  // A setCkType1 of -1 means the bill type has no first warehouse; the stock is then asked for
  // with an empty warehouse name.
  const QString warehouse = setCkType1 == -1 ? QString() : cboCk->currentText();
  const int32_t key = getCpInfo(warehouse, info);
  if (key == 0) return 0;
  const int other = getGridRowOfCode(*Grid2, int16_t(row), info.code);
  if (other > 0) {
    ui::MsgBox(QStringLiteral("该产品已有输入！"), ui::vbInformation, windowTitle());
    // The line that has it becomes the active one; inside a cell leave this replaces the move.
    Grid2->SetActiveCell(std::max(Grid2->ActiveCol(), 1), other);
    for (int c : {1, 2, 3}) Grid2->SetText(c, row, QString());
    return 0;
  }
  // Prices and stock are written only after the duplicate check, so a refused product leaves
  // nothing but the three cleared cells behind.
  fillLineProduct(row, key, info.code, info.name, info.model, info.unit, info.stock, info.price);
  updateTotals();
  return key;
}

// Writes one product into a line: the head's discount and tax rate, then the product's own data.
// The quantity is left alone, so replacing the product on a line keeps the number already typed.
void frmDj02::fillLineProduct(int row, int32_t cpID, const QString& code, const QString& name, const QString& model,
                              const QString& unit, double stock, const double price[4]) {
  Grid2->SetValue(8, row, vb::Val(txtZkl->text()));
  Grid2->SetValue(11, row, vb::Val(txtTax->text()));
  Grid2->SetText(1, row, code);
  // A product "A" with model "B" shows as "A/B"; without a model no slash is added. fillLine
  // builds the same text for loaded lines.
  Grid2->SetText(2, row, model.isEmpty() ? name : name + QStringLiteral("/") + model);
  Grid2->SetText(3, row, unit);
  Grid2->SetValue(4, row, stock);
  Grid2->SetText(7, row, priceOf(setDjType1, price));
  // Only kinds 1 to 4 take the bill price from the product's price list. For other kinds column 9
  // is not touched; with kind 5 the price depends on the reference price and the discount.
  if (setDjType2 >= 1 && setDjType2 <= 4) Grid2->SetText(9, row, priceOf(setDjType2, price));
  // The last column carries the product key. cmdSave_Click reads the key from there, so the
  // visible code and name are not what identifies the product when saving.
  Grid2->SetValue(kCols, row, int(cpID));
}

// Writes every line, the empty entry line included. Columns 8 and 11 are not among those
// Grid2_Change reacts to, so the totals are recomputed here.
void frmDj02::setColumnAll(int col, double value) {
  for (int r = 1; r <= Grid2->MaxRows(); ++r) Grid2->SetValue(col, r, value);
  updateTotals();
}

// The first total adds up the amounts of column 10, the second adds quantity times reference
// price. The save reads the first one back from its box, so this must run after any change of
// lines made by code.
void frmDj02::updateTotals() {
  txtSum->setText(money(getColSum(*Grid2, 10)));
  txtSum2->setText(money(getRefAmount()));
}

void frmDj02::Grid2_Change(int col, int /*row*/) {
  if (col == 6 || col == 7 || col == 10) updateTotals();
}

// Appends an entry line when the clerk steps on past the end. A last line without a code is still
// free and blocks this, so empty lines do not pile up; a grid with no lines at all gets its first
// one.
void frmDj02::Grid2_Advance(bool next) {
  if (!next || !editable()) return;
  const int last = Grid2->MaxRows();
  if (last > 0 && Grid2->GetText(1, last).isEmpty()) return;
  Grid2->setMaxRows(last + 1);
  // A new line may come without a height and would then be invisible.
  if (Grid2->RowHeight(last + 1) <= 0) Grid2->setRowHeight(last + 1, 12);
  Grid2->SetActiveCell(1, last + 1);
}

void frmDj02::Grid2_GotFocus() {
  if (!editable()) return;
  // Lines need the warehouse first, because the product lookup takes the stock from it. A hidden
  // warehouse box means the bill has none and is not asked for.
  if (!cboCk->isHidden() && cboCk->currentText().isEmpty()) {
    ui::MsgBox(QStringLiteral("请选择“") + lblCk->text() + QStringLiteral("”！"), ui::vbInformation, windowTitle());
    cboCk->setFocus();
    return;
  }
  Grid2->SetActiveCell(1, std::max(Grid2->ActiveRow(), 1));
}

// Keeps all lines equally high: the first line of the changed range sets the height for the
// others.
void frmDj02::Grid2_RowHeightChange(int row1, int /*row2*/) {
  const double h = Grid2->RowHeight(row1);
  for (int r = 1; r <= Grid2->MaxRows(); ++r)
    if (r != row1) Grid2->setRowHeight(r, h);
}

// An empty or zero discount changes nothing, so clearing the box does not wipe the discounts of
// the lines.
void frmDj02::txtZkl_Validate() {
  const double v = vb::Val(txtZkl->text());
  if (v != 0) setColumnAll(8, v);
}

// Unlike the discount, a rate of 0 does go to all lines. Bills that cannot be edited keep their
// stored rates.
void frmDj02::txtTax_Change() {
  if (editable()) setColumnAll(11, vb::Val(txtTax->text()));
}

// The text must be a number as a whole: "12.5" becomes "12.50", while an empty box or "12x"
// becomes "0.00".
void frmDj02::txtSsSf_LostFocus() {
  bool ok = false;
  const double v = txtSsSf->text().trimmed().toDouble(&ok);
  txtSsSf->setText(money(ok ? v : 0));
}

void frmDj02::DTPicker1_LostFocus() {
  const QDate start = vud().periodStart;
  // A date before the current period is moved to the period's first day; without a valid start
  // there is no lower limit.
  if (start.isValid() && DTPicker1->date() < start) {
    ui::MsgBox(QStringLiteral("本期起始日期为：") + start.toString(QStringLiteral("yyyy-MM-dd")), ui::vbExclamation,
               windowTitle());
    DTPicker1->setDate(start);
  }
  if (Action != 1) return;
  // A number the clerk typed stays while the date stays; an emptied box gets one again.
  const QString shown = txtNo->text();
  // The typed number is kept only if the date is still the one of the last proposal. A new date
  // draws a new number even over a typed one, and an untouched proposal is drawn afresh each time.
  if (DTPicker1->date() == noProposalDate && !shown.isEmpty() && shown != noProposal) return;
  proposeNumber();
}

void frmDj02::proposeNumber() {
  const QDate d = DTPicker1->date();
  // Cleared before the number is drawn: if that fails, no stale proposal remains for the save to
  // mistake for a fresh one, and the number in the box is checked like a typed one.
  noProposal.clear();
  noProposalDate = d;
  guarded(this, "frmDj02.proposeNumber", [&] {
    // A copy is handed over, so the window's own numbering pattern stays as set.
    QString pattern = setAutoNo;
    noProposal = getAutoNo(d, pattern, invType);
    txtNo->setText(noProposal);
  });
}

// Replaces all lines of the grid with the warehouse's products chosen by scope and by the sign of
// their stock. Column 4 takes the book stock and column 5 starts with the same figure for the
// clerk to correct.
void frmDj02::fillStockCount(int scope, bool negative, bool zero, bool positive) {
  guarded(this, "frmDj02.fillStockCount", [&] {
    const std::vector<StockCountLine> lines =
        stockCountLines(cboCk->currentText(), scope, negative, zero, positive);
    Grid2->setRedraw(false);
    // Going through 0 rows drops the old lines with their contents instead of reusing them for the
    // new products.
    Grid2->setMaxRows(0);
    Grid2->setMaxRows(int(lines.size()));
    int n = 0;
    for (const StockCountLine& l : lines) {
      fillLineProduct(++n, l.cpID, l.code, l.name, l.model, l.unit, l.book, l.price);
      Grid2->SetValue(5, n, l.book < 0 ? 0.0 : l.book);  // counted never below 0
    }
    Grid2->setRedraw(true);
    updateTotals();
  });
}

// Scales the line quantities by the ratio of the two kit counts. From 2 kits to 5, a quantity of 4
// becomes 4 * 5 / 2 = 10. A new count of 0 sets every quantity to 0, after which there is no ratio
// to scale back up from.
void frmDj02::scaleKitLines(const QString& from, const QString& to) {
  if (from == to) return;
  const double was = vb::Val(from);
  if (was == 0) return;  // no ratio without a count to scale from
  const double now = vb::Val(to);
  for (int r = 1; r <= Grid2->MaxRows(); ++r) Grid2->SetValue(6, r, Grid2->number(6, r) * now / was);
  updateTotals();
}

void frmDj02::cmdZy_Click() {
  if (checkPower(QStringLiteral("mnuVudSysZy"), 0) == 0) return;
  (void)gotoBrief(vudControl(QStringLiteral("zkBrief1")), vud(), {}, QStringLiteral("2010"), 2);
  // Refilled whatever the dialog returned, as its list may have been edited there.
  fillSummaryCombo();
}

// ---------------------------------------------------------------- kit strip

void frmDj02::cmdCpZj_Click() {
  fraLoadInv->setVisible(fraLoadInv->isHidden());
  arrangeLoadFrames();
}

// An emptied code also drops name and unit; clearing the name resets tjCpID through its change
// handler, so no product is left behind the empty boxes.
void frmDj02::txtTjCode_LostFocus() {
  if (txtTjCode->text().isEmpty()) {
    txtTjName->clear();
    txtTjUnit->clear();
    return;
  }
  // A tjCpID of 0 says that the text changed since the last pick. Otherwise passing through the
  // box must not start a lookup again.
  if (tjCpID == 0) guarded(this, "frmDj02.txtTjCode_LostFocus", [&] { pickKitProduct(txtTjCode->text(), QString()); });
}

void frmDj02::txtTjName_LostFocus() {
  if (!txtTjName->text().isEmpty() && tjCpID == 0)
    guarded(this, "frmDj02.txtTjName_LostFocus", [&] { pickKitProduct(QString(), txtTjName->text()); });
}

// Keeps the count as it was on entry; txtTjCpSl_LostFocus scales from this figure to the new one.
void frmDj02::txtTjCpSl_GotFocus() {
  kitCountTag = txtTjCpSl->text();
  QMetaObject::invokeMethod(txtTjCpSl, &QLineEdit::selectAll, Qt::QueuedConnection);
}

// An unchanged text leaves the lines alone. After scaling, the new count becomes the base, so the
// same change cannot be applied twice.
void frmDj02::txtTjCpSl_LostFocus() {
  if (txtTjCpSl->text() == kitCountTag) return;
  scaleKitLines(kitCountTag, txtTjCpSl->text());
  kitCountTag = txtTjCpSl->text();
}

// Puts the product of a kit template into the kit boxes; true only if a product was found and set.
// A missing template or product entry leaves the boxes as they were, while the Missing outcome
// empties them.
bool frmDj02::setKitFromTemplate(int32_t tjID) {
  KitProduct p;
  switch (kitProductOf(tjID, p)) {
    case KitOutcome::NoTemplate:
      return false;
    case KitOutcome::NoProduct:
      ui::MsgBox(QStringLiteral("套件产品不存在！"), ui::vbExclamation, windowTitle());
      return false;
    case KitOutcome::Missing:
      txtTjCode->clear();
      txtTjName->clear();
      txtTjUnit->clear();
      tjCpID = 0;
      return false;
    case KitOutcome::Found:
      break;
  }
  txtTjCode->setText(p.code);
  txtTjName->setText(p.name);
  txtTjUnit->setText(p.unit);
  tjCpID = p.cpID;  // after the boxes, whose change forgets it
  return true;
}

// ---------------------------------------------------------------- stock-count panel

void frmDj02::cmdPdTj_Click() {
  // The same button opens and closes the panel; closing goes through cmdSeekCancel_Click so that
  // Esc is handed back as well.
  if (!picPdTj->isHidden()) {
    cmdSeekCancel_Click();
    return;
  }
  if (cboCk->currentText().isEmpty()) {
    ui::MsgBox(QStringLiteral("请输入[") + lblCk->text() + QStringLiteral("] ！"), ui::vbExclamation, windowTitle());
    cboCk->setFocus();
    return;
  }
  picPdTj->show();
  picPdTj->raise();
  setCancelButton(cmdSeekCancel, false);  // Esc closes the panel, not the window or the bill
}

void frmDj02::chkPdTj_Click(int index) {
  for (QCheckBox* c : chkPdTj)
    if (c->isChecked()) return;
  // The click has already unchecked the last remaining box, so it is checked again. setChecked
  // sends no clicked signal, so the handler does not call itself.
  chkPdTj[size_t(index)]->setChecked(true);  // one sign class always stays
}

void frmDj02::cmdSeek_Click() {
  // The position of the chosen option button is the scope passed on; 0 stands if none is chosen.
  // The three check boxes stand for negative, zero and positive stock, in that order.
  int scope = 0;
  for (size_t i = 0; i < optPdTj.size(); ++i)
    if (optPdTj[i]->isChecked()) scope = int(i);
  fillStockCount(scope, chkPdTj[0]->isChecked(), chkPdTj[1]->isChecked(), chkPdTj[2]->isChecked());
  cmdSeekCancel_Click();
}

// Also runs after a successful search. Esc goes back to the quit button before the panel
// disappears, and the grid gets the focus only if it has lines.
void frmDj02::cmdSeekCancel_Click() {
  setCancelButton(cmdQuit);
  picPdTj->hide();
  if (Grid2->MaxRows() > 0) Grid2->setFocus();
}

// Index 0 stretches the memo from the top of txtSum to the bottom of txtSsSf; with tops at 100 and
// 160 and a box height of 20 that gives 80. Index 1 shrinks it back to the one row. Just one of
// the two images is visible at a time.
void frmDj02::imgMemo_Click(int index) {
  if (index == 0) {
    txtMemo->setGeometry(txtMemo->x(), txtSum->y(), txtMemo->width(), txtSsSf->y() + txtSsSf->height() - txtSum->y());
    imgMemo[1]->show();
    imgMemo[0]->hide();
    lblJbr->hide();
  } else {
    txtMemo->setGeometry(txtMemo->x(), txtSsSf->y(), txtMemo->width(), txtSsSf->height());
    imgMemo[0]->show();
    lblJbr->show();
    imgMemo[1]->hide();
  }
}

// ---------------------------------------------------------------- printing

BillPrintHead frmDj02::printHead() const {
  // Takes the captions and texts as the window shows them now, unsaved changes included. Printing
  // after a save must therefore come before the boxes are cleared.
  BillPrintHead h;
  h.dateCaption = lblDate->text();
  h.date = DTPicker1->date();
  h.noCaption = lblNo->text();
  h.no = txtNo->text();
  h.htCaption = lblHtDd2->text();
  h.ht = txtHtDd2->text();
  h.zyCaption = lblZy->text();
  h.zy = cboZy->currentText();
  h.ck1Caption = lblCk->text();
  h.ck1 = cboCk->currentText();
  h.ck2Caption = lblCk2->text();
  h.ck2 = cboCk2->currentText();
  h.hbCaption = lblHb->text();
  h.hb = cboHb->currentText();
  h.hbIndex = cboHb->currentIndex();
  h.hbRate = txtHbRate->text();
  h.taxCaption = lblTax->text();
  h.tax = txtTax->text();
  h.customerShown = !cboKhList->isHidden();
  h.customerCaption = lblKh->text();
  h.customerItem = cboKhList->currentText();
  h.addCaption = lblAdd->text();
  h.add = cboAdd->currentText();
  h.zip = txtZip2->text();
  h.contact = txtName2->text();
  h.telCaption = cmdTel[0]->text();
  h.tel = txtTel[0]->text();
  h.mobileCaption = cmdTel[1]->text();
  h.mobile = txtTel[1]->text();
  h.faxCaption = cmdTel[3]->text();
  h.fax = txtTel[3]->text();
  h.emailCaption = cmdEmail[0]->text();
  h.email = txtEmail[0]->text();
  h.httpCaption = cmdHttp[0]->text();
  h.http = txtHttp[0]->text();
  h.approver = lblSHR->text();
  h.jbrCaption = lblJbr->text();
  h.jbr = cboJbr->currentText();
  h.memoCaption = lblMemo->text();
  h.memo = txtMemo->toPlainText();
  h.sumCaption = lblSum->text();
  h.sum = txtSum->text();
  h.sum2Caption = lblSum2->text();
  h.sum2 = txtSum2->text();
  h.returned = chkTh->isChecked();
  h.returnCaption = lblTh->text();
  return h;
}

void frmDj02::cmdPrint1_Click() {
  guarded(this, "frmDj02.cmdPrint1_Click",
          [&] { printBillTable(printHead(), *Grid2, *Grid_Pnt, setName, cboInvType->currentText()); });
}

// Gets no grid, unlike cmdPrint1_Click: the report is told the bill type and JzState instead of
// being handed the shown lines.
void frmDj02::cmdPrint2_Click() {
  guarded(this, "frmDj02.cmdPrint2_Click", [&] { printBillReport(printHead(), setName, invType, JzState); });
}

// ---------------------------------------------------------------- saving

void frmDj02::cmdSave_Click() {
  // Action chooses the work: 1 add, 2 change, 3 delete, 4 approve, 5 take the approval back. The
  // order is: collect the head, check it, do approvals, then tidy and collect the lines, ask, and
  // store. Each refusal returns before anything is stored.
  const QString caption = windowTitle();
  auto warn = [&](const QString& text) { ui::MsgBox(text, ui::vbExclamation, caption); };
  // These actions work on a loaded bill; without its key there is nothing to do and the window
  // goes.
  if (oldInvID == 0 && (Action == 2 || Action == 3 || Action == 4)) {
    warn(Action == 2 ? QStringLiteral("请选择修改单据！")
                     : Action == 3 ? QStringLiteral("请选择删除单据！") : QStringLiteral("请选择审核单据！"));
    unload();
    return;
  }
  // The customer row is there for every type with a customer kind; without a chosen
  // customer such a bill is refused rather than saved without one.
  const bool khShown = setKhType != -1;
  const bool kit = invType == 31 || invType == 32;

  DjHead h;
  h.invType = invType;
  h.htNo = txtHtDd2->text();
  h.invNo = txtNo->text();
  h.date = DTPicker1->date();
  h.khID = khShown ? khItemKey(cboKhList->currentText()) : 0;
  h.khAdd = khShown ? cboAdd->currentText() : QString();
  // A hidden warehouse box may still hold a text, so the stored name is emptied for bill types
  // that have no such warehouse.
  h.ckName = cboCk->isHidden() ? QString() : cboCk->currentText();
  h.ckName2 = cboCk2->isHidden() ? QString() : cboCk2->currentText();
  h.hb = cboHb->currentText();
  h.hbRate = vb::Val(txtHbRate->text());
  h.memo = cboZy->currentText();
  h.jbr = cboJbr->currentText();
  h.flag = chkStop->isChecked() ? 1 : 0;

  // Tells the check what the window shows, so that its messages use the window's own captions and
  // demand only the boxes that are there.
  DjCheck check;
  check.action = Action;
  check.caption = caption;
  check.ck1Shown = !cboCk->isHidden();
  check.ck2Shown = !cboCk2->isHidden();
  check.khShown = khShown;
  check.ck1Caption = lblCk->text();
  check.ck2Caption = lblCk2->text();
  check.khCaption = lblKh->text();
  check.khChosen = khShown && !cboKhList->currentText().isEmpty();
  check.kitCount = vb::Val(txtTjCpSl->text());

  auto focus = [&](DjFocus f) {
    switch (f) {
      case DjFocus::Date: focusIfEnabled(DTPicker1); break;
      case DjFocus::No: focusIfEnabled(txtNo); break;
      case DjFocus::Ck: focusIfEnabled(cboCk); break;
      case DjFocus::Ck2: focusIfEnabled(cboCk2); break;
      case DjFocus::KhSeek: focusIfEnabled(txtKhSeek); break;
      case DjFocus::HtNo: focusIfEnabled(txtHtDd2); break;
      case DjFocus::TjCpSl: focusIfEnabled(txtTjCpSl); break;
      case DjFocus::TjCode: focusIfEnabled(txtTjCode); break;
      case DjFocus::Grid: focusIfEnabled(Grid2); break;
      case DjFocus::None: break;
    }
  };
  auto refuse = [&](const DjRefusal& r) {
    warn(r.message);
    focus(r.focus);
  };

  // Notices are shown even when the bill goes through; only a refusal ends the save.
  QStringList notices;
  const DjRefusal refusal = checkBill(h, check, notices);
  for (const QString& n : notices) warn(n);
  if (refusal) return refuse(refusal);

  if (Action == 1 || Action == 2) {
    cutTo(txtNo, 20);
    cutTo(txtHtDd2, 20);
    cutTo(cboZy, 20);
    cutTo(cboAdd, 50);
    // The head was collected before the cut, so the shortened texts are read again; otherwise the
    // stored bill would differ from what the boxes show.
    h.invNo = txtNo->text();
    h.htNo = txtHtDd2->text();
    h.memo = cboZy->currentText();
    if (khShown) h.khAdd = cboAdd->currentText();
  }
  // loadBill left the number under which the bill was loaded in this property. The box may have
  // been edited since, and both numbers are needed to change the bill.
  const QString loadedNo = txtNo->property("Tag").toString();
  if (Action == 2) {
    if (const DjRefusal r = checkChangedNumber(invType, oldInvID, h.invNo, loadedNo)) return refuse(r);
  }
  if (Action == 5) {
    if (const DjRefusal r = checkUnapprove(invType, oldInvID)) return refuse(r);
  }
  // Approving and its reversal concern the stored bill only, so both return before the lines in
  // the grid are touched.
  if (Action == 4) {
    approveAndMark(invType, oldInvID, vb::Val(txtSsSf->text()), true, caption, *cmdSave, *lblSHR, *shpSHR);
    return;
  }
  if (Action == 5) {
    if (approveBill(invType, oldInvID, 0, true, true, caption)) {
      cmdSave->setEnabled(false);
      lblSHR->clear();
      lblSHR->hide();
      shpSHR->hide();
    }
    return;
  }

  delBlankRows(*Grid2, 6);
  // The totals the question shows and the head stores are those of the lines that stay.
  updateTotals();
  // Checked after the blank lines are gone, since a grid of nothing but blank lines would pass
  // otherwise. One line is put back for typing. Deleting needs no lines.
  if ((Action == 1 || Action == 2) && Grid2->MaxRows() == 0) {
    Grid2->setMaxRows(1);
    return refuse({QStringLiteral("请输入单据内容清单！"), DjFocus::Grid});
  }
  std::vector<DjLine> lines;
  for (int r = 1; r <= Grid2->MaxRows(); ++r) {
    DjLine l;
    l.cpID = int32_t(Grid2->number(kCols, r));
    l.sl = Grid2->number(6, r);
    l.book = vb::Val(Grid2->GetText(4, r));
    l.dj = vb::Val(Grid2->GetText(9, r));
    l.je = vb::Val(Grid2->GetText(10, r));
    l.taxRate = vb::Val(Grid2->GetText(11, r));
    l.tax = vb::Val(Grid2->GetText(12, r));
    l.other1 = Grid2->GetText(13, r);
    l.other2 = Grid2->GetText(14, r);
    l.balance = vb::Val(Grid2->GetText(15, r));
    lines.push_back(l);
  }
  // Read from the shown text, so the stored total is the one rounded to two decimals that the
  // clerk saw.
  h.total = vb::Val(txtSum->text());
  DjShape shape;
  shape.crType1 = setCrType1;
  shape.hasCk2 = !cboCk2->isHidden();
  shape.jy = setJy;
  shape.tjCpID = tjCpID;
  shape.kitCount = check.kitCount;
  auto print = [&] { cmdPrint1_Click(); };

  if (Action == 1) {
    // A proposal taken meanwhile is drawn again inside the add; only a typed number is refused here.
    if (h.invNo != noProposal)
      if (const DjRefusal r = checkNewNumber(invType, h.invNo)) return refuse(r);
    // A kit row without its product would be stored with key 0.
    if (kit && (txtTjCode->text().isEmpty() || check.kitCount == 0 || shape.tjCpID == 0))
      return refuse({QStringLiteral("请输入组装产品及其数量。"), DjFocus::TjCode});
    if (ui::MsgBox(h.invNo + QStringLiteral("：") + caption + QStringLiteral("，确定？"), ui::vbOKCancel | ui::vbQuestion,
                   caption) != ui::vbOK)
      return;
    QString pattern = setAutoNo;
    const DjSaved s = addBill(h, lines, shape, noProposal, pattern);
    // On refusal the input stays in place, so the clerk can correct it and save again.
    if (!s.ok) return refuse(s.refusal);
    oldInvID = s.key;
    // The number drawn inside the add may differ from the proposal; the print that follows reads
    // this box.
    txtNo->setText(s.invNo);
    stored_ = true;
    // Approved at once as the settings say; the print and the next bill follow either way.
    if (autoApprove == 1)
      approveAndMark(invType, oldInvID, vb::Val(txtSsSf->text()), false, caption, *cmdSave, *lblSHR, *shpSHR);
    if (printAfterSave == 1) print();
    else if (ui::MsgBox(QStringLiteral("单据新增完毕。打印本张单据？"), ui::vbYesNo | ui::vbQuestion, caption) == ui::vbYes)
      print();
    // Only after printing, which reads the boxes. The new number is proposed before setInputSaved,
    // so that it counts as part of the blank bill and not as unsaved input.
    clearBill();
    proposeNumber();
    setInputSaved();  // a blank bill for the next one
    DTPicker1->setFocus();
  } else if (Action == 2) {
    if (ui::MsgBox(loadedNo + QStringLiteral("：") + caption + QStringLiteral("，确定？"), ui::vbOKCancel | ui::vbQuestion,
                   caption) != ui::vbOK)
      return;
    // Takes both the key with the loaded number and the head with the new one, as the number
    // itself may be among the changes.
    const DjSaved s = changeBill(oldInvID, loadedNo, h, lines, shape);
    if (!s.ok) return refuse(s.refusal);
    stored_ = true;
    setInputSaved();
    ui::MsgBox(loadedNo + QStringLiteral("：单据修改完毕！"), ui::vbInformation, caption);
    cmdSave->setEnabled(false);
    if (ui::MsgBox(QStringLiteral("打印本张单据？"), ui::vbOKCancel | ui::vbQuestion, caption) == ui::vbOK) print();
    // Comes last because print still needs the window's boxes and grid.
    unload();
  } else if (Action == 3) {
    if (ui::MsgBox(h.invNo + QStringLiteral("：") + caption + QStringLiteral("，确定？"), ui::vbOKCancel | ui::vbQuestion,
                   caption) != ui::vbOK)
      return;
    // Works by type and key alone; the lines collected above play no part.
    const DjSaved s = deleteBill(invType, oldInvID);
    if (!s.ok) return refuse(s.refusal);
    ui::MsgBox(h.invNo + QStringLiteral("：单据删除完毕！"), ui::vbInformation, caption);
    cmdSave->setEnabled(false);
    unload();
  }
}

}  // namespace zk_Vud_Ocx
