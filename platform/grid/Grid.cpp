/*
 * Shows one sheet through two table views that share a model and a selection: a left one for the
 * frozen columns and a main one for the rest. The sheet holds the values, styles and sizes and
 * reports changes through the sheet... methods; data changes and whole-layout requests wait in
 * pending flags that deliverNotices empties from the event loop, or once redraw is switched back
 * on. User input runs the other way: keys, edits, drags and heading clicks are checked here,
 * written to the sheet and then announced by signals. Columns and rows count from 1 here, with 0
 * for the headings, while Qt's model counts from 0, hence the many + 1 and - 1. Code that compares
 * values before and after an edit calls calculate() on both sides, so that formula results are
 * current.
 */
#include "grid/Grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <climits>

#include "grid/GridDelegate.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "grid/SheetFile.h"
#include "vb/Conv.h"
#include "vb/Strings.h"

namespace grid {

namespace {

// Pixels added by colWidthToPixels and taken off again by pixelsToColWidth; both must use the same
// number, or a dragged width would not come back as the size the user chose.
constexpr int kWidthPadding = 6;

// Windows key codes, which the windows' key handlers compare with (13 Enter, 40 Down ...).
int vbKeyCode(int qtKey) {
  // Qt's codes for letters and digits are the plain ASCII capitals and digits, which equal the
  // Windows codes, so they pass unchanged.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
  // F1 is 112 and the rest follow without gaps: F5 gives 112 + 4 = 116.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    // Qt turns Shift+Tab into a key of its own; here it is Tab again, and filterKey reports the
    // Shift separately.
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    default:
      // 0 stands for a key without a code; filterKey sends no KeyDown for it.
      return 0;
  }
}

// Marks layout that the grid itself applies, so the views' resize signals are not taken
// for the user's.
class LayoutGuard {
 public:
  // Remembers the old value instead of assuming false, because guards nest: applyLayout holds one
  // while applyColumn takes another, and the inner one must not clear the flag early.
  explicit LayoutGuard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~LayoutGuard() { flag_ = old_; }

 private:
  // A reference, so the flag has to outlive the guard.
  bool& flag_;
  bool old_;
};

// True for the outer widget itself too. A null w gives false, which focusChanged relies on when
// the focus comes from or goes to no widget of the application.
bool within(const QWidget* outer, const QWidget* w) {
  // Popups of editors (calendar, pick list) are windows of their own: follow parents across.
  for (; w; w = w->parentWidget())
    if (w == outer) return true;
  return false;
}

}  // namespace

// The model and the selection come first because the views are given them. With one selection
// object for both views, the active cell and the selected block are the same on either side of the
// frozen edge.
Grid::Grid(QWidget* parent) : QWidget(parent), sheet_(std::make_unique<Sheet>()) {
  model_ = new GridModel(*sheet_, *this);
  selection_ = new GridSelectionModel(model_, *this);
  frozen_ = new GridView(*this, this);
  view_ = new GridView(*this, this);
  sheet_->setListener(this);

  for (GridView* v : {frozen_, view_}) {
    v->setModel(model_);
    v->setSelectionModel(selection_);
    v->setItemDelegate(new GridDelegate(*this));  // one each: a shared delegate confuses its views
    // setTopRow and setLeftCol compute scroll values as counts of rows and columns; with scrolling
    // by pixels those values would mean something else.
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    v->setWordWrap(false);
    v->setCornerButtonEnabled(false);
    v->setTabKeyNavigation(true);
    for (QHeaderView* h : {v->horizontalHeader(), v->verticalHeader()}) {
      // Without this the style's own minimum would widen narrow columns and low rows, and the
      // views would no longer match the sizes computed from the sheet.
      h->setMinimumSectionSize(1);
      h->setHighlightSections(false);
      h->setSectionsClickable(true);
      h->setSectionResizeMode(QHeaderView::Interactive);
    }
    // A heading click is the window's (or the sort's), not a column selection.
    disconnect(v->horizontalHeader(), &QHeaderView::sectionPressed, v, nullptr);
    disconnect(v->verticalHeader(), &QHeaderView::sectionPressed, v, nullptr);
    disconnect(v->horizontalHeader(), &QHeaderView::sectionEntered, v, nullptr);
    disconnect(v->verticalHeader(), &QHeaderView::sectionEntered, v, nullptr);

    connect(v, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { emit Click(i.column() + 1, i.row() + 1); });
    connect(v, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit DblClick(i.column() + 1, i.row() + 1); });
    connect(v->horizontalHeader(), &QHeaderView::sectionClicked, this, &Grid::headerClicked);
    connect(v->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int s) { emit DblClick(s + 1, 0); });
    // A row heading reports column 0, as a column heading reports row 0.
    connect(v->verticalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { emit Click(0, s + 1); });
    connect(v->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int s) { emit DblClick(0, s + 1); });
    // Qt sends sectionResized for sizes set by code as well as for drags; userResizedColumn and
    // userResizedRow tell them apart by applyingLayout_.
    connect(v->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) { userResizedColumn(logical, size); });
    connect(v->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) { userResizedRow(logical, size); });
  }
  // Hidden bars still hold a value and a range, so the left view can be scrolled through its
  // vertical bar by the links below.
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->hide();
  // The two bars drive each other. This does not go round forever, because setValue with the value
  // a bar already has sends no signal.
  connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(), &QScrollBar::setValue);
  connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, view_->verticalScrollBar(), &QScrollBar::setValue);
  connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { checkTopLeft(); });
  connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { checkTopLeft(); });
  connect(selection_, &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& cur) {
    // With frozen columns the keyboard follows the active cell into the view that shows it.
    if (colsFrozen_ <= 0 || !cur.isValid()) return;
    GridView* target = cur.column() + 1 <= colsFrozen_ ? frozen_ : view_;
    GridView* other = target == view_ ? frozen_ : view_;
    // The focus moves only if the other view had it, so a move made by code while the user types
    // elsewhere does not pull the focus into the grid.
    if (other->hasFocus()) target->setFocus();
  });
  // This signal covers the whole application; the handler works out whether the focus crossed the
  // grid's border.
  connect(qApp, &QApplication::focusChanged, this, &Grid::focusChanged);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(frozen_);
  // The stretch gives the main view all the width that the left one, fixed by applyFrozen, leaves
  // over.
  layout->addWidget(view_, 1);
  setFocusProxy(view_);

  applyMode();
  applyLayout();
}

Grid::~Grid() {
  // Done first: destroying a view that has the focus moves the focus, and focusChanged must not
  // run on a grid that is being taken apart.
  disconnect(qApp, nullptr, this, nullptr);
  // Members such as sheet_ are destroyed after this body but before QWidget deletes its children,
  // so views left to Qt would outlive the sheet. That is why they are deleted by hand below.
  sheet_->setListener(nullptr);
  // The views read the sheet while they go; they must go first.
  delete view_;
  delete frozen_;
  delete model_;
}

QTableView* Grid::view() const { return view_; }
QTableView* Grid::frozenView() const { return frozen_; }

void Grid::setMaxRows(int n) { sheet_->setMaxRows(n); }
void Grid::setMaxCols(int n) { sheet_->setMaxCols(n); }

// ---------------------------------------------------------------------------------------
// Cell settings

void Grid::setCellType(const CellRange& r, CellType t) {
  // The pattern of all the setters below: the mask names the fields being set, and the others stay
  // at their defaults without counting. A new setter must set its mask bit, as readers such as
  // BackColor and cellFont ask has() before they use a field.
  Style s;
  s.mask = Style::FType;
  s.type = t;
  styleField(r, s);
}

void Grid::setTypeFloatDecimalPlaces(const CellRange& r, int decimals) {
  Style s;
  s.mask = Style::FDecimals;
  // Clamped before the cast, so the value also fits the small integer: 20 becomes 15 and -3
  // becomes 0.
  s.decimals = int8_t(std::clamp(decimals, 0, 15));
  styleField(r, s);
}

void Grid::setTypeFloatMin(const CellRange& r, double min) {
  Style s;
  s.mask = Style::FMin;
  s.min = min;
  styleField(r, s);
}

void Grid::setTypeFloatMax(const CellRange& r, double max) {
  Style s;
  s.mask = Style::FMax;
  s.max = max;
  styleField(r, s);
}

void Grid::setTypeFloatRange(int col, int row, double min, double max) {
  Style s;
  // Both limits travel in one style, so they are set by a single styleField call.
  s.mask = Style::FMin | Style::FMax;
  s.min = min;
  s.max = max;
  styleField(CellRange::cell(col, row), s);
}

void Grid::setTypeNumberText(const CellRange& r, bool on) {
  Style s;
  s.mask = Style::FNumberText;
  s.numberText = on;
  styleField(r, s);
}

void Grid::setTypeMaxEditLen(const CellRange& r, int bytes) {
  Style s;
  s.mask = Style::FMaxLen;
  // 0 means no limit to commitUserEdit, so a negative length switches the limit off.
  s.maxLen = std::max(bytes, 0);
  styleField(r, s);
}

void Grid::setTypeComboBoxList(const CellRange& r, const QStringList& items) {
  Style s;
  s.mask = Style::FComboList;
  s.comboList = items;
  styleField(r, s);
}

void Grid::setTypeHAlign(const CellRange& r, HAlign a) {
  Style s;
  s.mask = Style::FHAlign;
  s.hAlign = a;
  styleField(r, s);
}

void Grid::setTypeCheckText(const CellRange& r, const QString& text) {
  Style s;
  s.mask = Style::FCheckText;
  s.checkText = text;
  styleField(r, s);
}

void Grid::setTypeButtonText(const CellRange& r, const QString& text) {
  Style s;
  s.mask = Style::FButtonText;
  s.buttonText = text;
  styleField(r, s);
}

void Grid::setTypeTextWordWrap(const CellRange& r, bool on) {
  Style s;
  s.mask = Style::FWrap;
  s.wrap = on;
  styleField(r, s);
}

void Grid::setLock(const CellRange& r, bool locked) {
  Style s;
  s.mask = Style::FLocked;
  s.locked = locked;
  styleField(r, s);
}

QColor Grid::BackColor(int col, int row) const {
  const Style st = sheet_->style(col, row);
  // A cell without a colour of its own takes the widget's palette, and so follows a change of the
  // palette.
  return st.has(Style::FBackColor) ? QColor::fromRgb(st.backColor) : palette().color(QPalette::Base);
}

void Grid::setBackColor(const CellRange& r, const QColor& c) {
  Style s;
  s.mask = Style::FBackColor;
  // rgb() carries no transparency; a translucent colour is stored as the opaque one.
  s.backColor = c.rgb();
  styleField(r, s);
}

QColor Grid::ForeColor(int col, int row) const {
  const Style st = sheet_->style(col, row);
  return st.has(Style::FForeColor) ? QColor::fromRgb(st.foreColor) : palette().color(QPalette::Text);
}

void Grid::setForeColor(const CellRange& r, const QColor& c) {
  Style s;
  s.mask = Style::FForeColor;
  s.foreColor = c.rgb();
  styleField(r, s);
}

void Grid::setFontBold(const CellRange& r, bool on) {
  Style s;
  s.mask = Style::FBold;
  s.bold = on;
  styleField(r, s);
}

void Grid::setFontItalic(const CellRange& r, bool on) {
  Style s;
  s.mask = Style::FItalic;
  s.italic = on;
  styleField(r, s);
}

void Grid::setFontUnderline(const CellRange& r, bool on) {
  Style s;
  s.mask = Style::FUnderline;
  s.underline = on;
  styleField(r, s);
}

void Grid::setFontStrikethru(const CellRange& r, bool on) {
  Style s;
  s.mask = Style::FStrike;
  s.strike = on;
  styleField(r, s);
}

void Grid::setFontSize(const CellRange& r, double points) {
  Style s;
  s.mask = Style::FFontSize;
  s.fontSize = float(points);
  styleField(r, s);
}

void Grid::setFontName(const CellRange& r, const QString& name) {
  Style s;
  s.mask = Style::FFontName;
  s.fontName = name;
  styleField(r, s);
}

// Starts from the grid's own font and lays over it only the fields the cell's style has set. An
// empty name or a size of 0 counts as not set, since Qt accepts no point size of 0 or less.
QFont Grid::cellFont(int col, int row) const {
  QFont f = font();
  const Style st = sheet_->style(col, row);
  if (st.has(Style::FFontName) && !st.fontName.isEmpty()) f.setFamily(st.fontName);
  if (st.has(Style::FFontSize) && st.fontSize > 0) f.setPointSizeF(st.fontSize);
  if (st.has(Style::FBold)) f.setBold(st.bold);
  if (st.has(Style::FItalic)) f.setItalic(st.italic);
  if (st.has(Style::FUnderline)) f.setUnderline(st.underline);
  if (st.has(Style::FStrike)) f.setStrikeOut(st.strike);
  return f;
}

// ---------------------------------------------------------------------------------------
// Units

int Grid::colWidthToPixels(double w) const {
  // No padding here: exactly 0 pixels is what applyColumn takes as hidden.
  if (w <= 0) return 0;
  // The unit is the width of the digit 0 in the grid's font. With a digit 7 pixels wide, a width
  // of 10 gives 70 + 6 = 76 pixels.
  return qRound(w * fontMetrics().horizontalAdvance(QLatin1Char('0'))) + kWidthPadding;
}

double Grid::pixelsToColWidth(int px) const {
  if (px <= 0) return 0;
  // The way back: 76 pixels give (76 - 6) / 7 = 10. Sizes smaller than the padding would turn
  // negative and are held at 0.
  return std::max(0.0, double(px - kWidthPadding) / fontMetrics().horizontalAdvance(QLatin1Char('0')));
}

int Grid::rowHeightToPixels(double h) const {
  if (h <= 0) return 0;
  // Heights are in points, 72 to the inch. At 96 dpi a height of 15 gives 20 + 2 = 22 pixels, and
  // pixelsToRowHeight takes the same 2 off again.
  return qRound(h * logicalDpiY() / 72.0) + 2;
}

double Grid::pixelsToRowHeight(int px) const {
  if (px <= 0) return 0;
  return std::max(0.0, double(px - 2) * 72.0 / logicalDpiY());
}

// Works from the sheet's widths, not the views', so the answer is right even while a layout is
// still pending. Room for the vertical scroll bar is counted whether or not the bar shows.
int Grid::widthForColumns() const {
  int w = 2 * view_->frameWidth() + view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
  if (colsFrozen_ > 0) w += 2 * frozen_->frameWidth();
  if (showRowHeaders_) w += colWidthToPixels(sheet_->colWidth(0));
  for (int c = 1; c <= sheet_->maxCols(); ++c)
    if (!sheet_->colHidden(c)) w += colWidthToPixels(sheet_->colWidth(c));
  return w;
}

// Only ever widens; the result says whether the window was resized.
bool widenWindow(QWidget& window, int px) {
  if (px <= 0) return false;
  int width = window.width() + px;
  if (const QScreen* screen = window.screen()) {
    // The platform tells the frame of a window it has made (on some only once it is shown).
    if (window.isWindow()) window.winId();
    const int frame = window.frameGeometry().width() - window.width();
    // The limit applies to the window with its frame. A window of 800 asked for 400 more on a
    // screen with 1100 free and a frame of 16 gets min(1200, 1084) = 1084.
    width = std::min(width, screen->availableGeometry().width() - frame);
  }
  // A window already wider than the screen allows ends up here with a smaller width; it is left
  // alone rather than shrunk.
  if (width <= window.width()) return false;
  window.resize(width, window.height());
  return true;
}

bool fitWindowToColumns(QWidget& window, const Grid& grid) {
  // Counts on the window's layout passing the added width on to the grid. A grid that is wide
  // enough gives 0 or less, and nothing happens.
  return widenWindow(window, grid.widthForColumns() - grid.width());
}

// ---------------------------------------------------------------------------------------
// Layout onto the views

void Grid::applyColumn(int col) {
  const LayoutGuard guard(applyingLayout_);
  // Column 0 is the row headings. Both views get the width, since either may be the one that shows
  // them.
  if (col == 0) {
    const int px = colWidthToPixels(sheet_->colWidth(0));
    for (GridView* v : {frozen_, view_}) v->verticalHeader()->setFixedWidth(px);
  } else if (col <= sheet_->maxCols()) {
    const int px = colWidthToPixels(sheet_->colWidth(col));
    // A width of 0 hides the column just as the hidden flag does.
    const bool hidden = sheet_->colHidden(col) || px == 0;
    view_->setColumnWidth(col - 1, px);
    // Both views have every column of the model, and the frozen edge decides which one shows it.
    // With 2 frozen, column 2 appears in the left view and column 3 in the main one.
    view_->setColumnHidden(col - 1, hidden || col <= colsFrozen_);
    frozen_->setColumnWidth(col - 1, px);
    frozen_->setColumnHidden(col - 1, hidden || col > colsFrozen_);
  }
  // The left view's fixed width is the sum of the heading and the frozen columns, so it must be
  // worked out again; column 0 passes this test too.
  if (col <= colsFrozen_) applyFrozen();
}

// Both views get the same height and hidden state; otherwise the rows left and right of the frozen
// edge would no longer line up.
void Grid::applyRow(int row) {
  const LayoutGuard guard(applyingLayout_);
  const int px = rowHeightToPixels(sheet_->rowHeight(row));
  if (row == 0) {
    // At least 1 pixel even for height 0; whether the headings show at all is decided in
    // applyHeaders.
    for (GridView* v : {frozen_, view_}) v->horizontalHeader()->setFixedHeight(std::max(px, 1));
  } else if (row <= sheet_->maxRows()) {
    for (GridView* v : {frozen_, view_}) {
      v->setRowHeight(row - 1, px);
      v->setRowHidden(row - 1, sheet_->rowHidden(row) || px == 0);
    }
  }
}

void Grid::applyLayout() {
  const LayoutGuard guard(applyingLayout_);
  const int defaultPx = rowHeightToPixels(sheet_->defaultRowHeight());
  // Rows without a height of their own take this size from the header, so the loop below has
  // little left to set on a long sheet.
  for (GridView* v : {frozen_, view_}) v->verticalHeader()->setDefaultSectionSize(std::max(defaultPx, 1));
  for (int c = 0; c <= sheet_->maxCols(); ++c) applyColumn(c);
  applyRow(0);
  for (int r = 1; r <= sheet_->maxRows(); ++r) {
    const int px = sheet_->rowHasOwnHeight(r) ? rowHeightToPixels(sheet_->rowHeight(r)) : defaultPx;
    const bool hidden = sheet_->rowHidden(r) || px == 0;
    for (GridView* v : {frozen_, view_}) {
      // Compared first, so a row that already fits costs no relayout. A row of 0 pixels is hidden
      // by the next line instead of being resized.
      if (v->rowHeight(r - 1) != px && px > 0) v->setRowHeight(r - 1, px);
      if (v->isRowHidden(r - 1) != hidden) v->setRowHidden(r - 1, hidden);
    }
  }
  // Comes after the columns, whose widths and hidden state it adds up.
  applyFrozen();
  applyHeaders();
  layoutPending_ = false;
}

void Grid::applyFrozen() {
  frozen_->setVisible(colsFrozen_ > 0);
  // With frozen columns the bar stays on, because the left view keeps a fixed margin for it; a bar
  // that came and went would leave the two views with different heights.
  view_->setHorizontalScrollBarPolicy(colsFrozen_ > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
  if (colsFrozen_ <= 0) return;
  int w = 2 * frozen_->frameWidth();
  if (showRowHeaders_) w += colWidthToPixels(sheet_->colWidth(0));
  // The number of frozen columns may exceed the number of columns, as setColsFrozen only stops it
  // from going below 0.
  for (int c = 1; c <= std::min(colsFrozen_, sheet_->maxCols()); ++c)
    if (!frozen_->isColumnHidden(c - 1)) w += frozen_->columnWidth(c - 1);
  frozen_->setFixedWidth(w);
  // Both views must scroll over the same height, so the left one leaves room for the
  // scroll bar under the right one.
  frozen_->setBottomMargin(view_->horizontalScrollBar()->sizeHint().height());
}

void Grid::applyHeaders() {
  for (GridView* v : {frozen_, view_}) v->horizontalHeader()->setVisible(showColHeaders_);
  // The row headings belong at the left edge: in the left view when columns are frozen, else in
  // the main one.
  frozen_->verticalHeader()->setVisible(showRowHeaders_ && colsFrozen_ > 0);
  view_->verticalHeader()->setVisible(showRowHeaders_ && colsFrozen_ <= 0);
}

void Grid::applyMode() {
  QAbstractItemView::SelectionBehavior behavior = QAbstractItemView::SelectItems;
  QAbstractItemView::SelectionMode mode = QAbstractItemView::ExtendedSelection;
  // Normal and ReadOnly select single cells or blocks alike; they differ in the edit triggers set
  // further down. ExtendedSelect keeps the default selection mode and changes only the behaviour.
  switch (opMode_) {
    case Normal:
    case ReadOnly:
      break;
    case RowMode:
    case SingleSelect:
      behavior = QAbstractItemView::SelectRows;
      mode = QAbstractItemView::SingleSelection;
      break;
    case MultiSelect:
      behavior = QAbstractItemView::SelectRows;
      mode = QAbstractItemView::MultiSelection;
      break;
    case ExtendedSelect:
      behavior = QAbstractItemView::SelectRows;
      break;
  }
  QAbstractItemView::EditTriggers triggers = QAbstractItemView::NoEditTriggers;
  // The same two modes as in editable(). If they disagreed, editors would open on cells whose
  // edits commitUserEdit refuses.
  if (opMode_ == Normal || opMode_ == RowMode) {
    triggers = QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed;
    // Permanent editing opens the editor as soon as a cell becomes the active one.
    if (editPermanent_) triggers |= QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked;
  }
  for (GridView* v : {frozen_, view_}) {
    v->setSelectionBehavior(behavior);
    v->setSelectionMode(mode);
    v->setEditTriggers(triggers);
  }
}

void Grid::setColsFrozen(int n) {
  colsFrozen_ = std::max(n, 0);
  // Moving the frozen edge can move a column from one view to the other, so the hidden state is
  // set again for all of them.
  for (int c = 1; c <= sheet_->maxCols(); ++c) applyColumn(c);
  applyFrozen();
  applyHeaders();
  lastLeft_ = LeftCol();  // a new left edge, not a scroll
}

void Grid::setDisplayColHeaders(bool on) {
  showColHeaders_ = on;
  applyHeaders();
}

void Grid::setDisplayRowHeaders(bool on) {
  showRowHeaders_ = on;
  applyHeaders();
  // The heading's width is part of the left view's fixed width.
  applyFrozen();
}

void Grid::setOperationMode(OperationMode m) {
  opMode_ = m;
  applyMode();
}

void Grid::setEditModePermanent(bool on) {
  editPermanent_ = on;
  applyMode();
}

void Grid::setUserColAction(bool sortOnHeaderClick) {
  headerSort_ = sortOnHeaderClick;
  // The arrow shows only once a heading click has sorted; sortCol_ is 0 or less before that.
  for (GridView* v : {frozen_, view_}) v->horizontalHeader()->setSortIndicatorShown(headerSort_ && sortCol_ > 0);
}

void Grid::setRedraw(bool on) {
  // Calls do not nest: after two calls with false, a single true turns the drawing on again.
  if (on == !held_) return;
  held_ = !on;
  for (GridView* v : {frozen_, view_}) v->setUpdatesEnabled(on);
  // Called directly and not through the queue, so what piled up is in the views before this
  // returns.
  if (on) deliverNotices();
}

// ---------------------------------------------------------------------------------------
// Notices from the sheet

void Grid::sheetAboutToResize(int oldRows, int oldCols, int newRows, int newCols) {
  // No commit here: a Change handler must not run in the middle of a resize. The views
  // close editors of rows that go away.
  model_->aboutToResize(oldRows, oldCols, newRows, newCols);
}

void Grid::sheetResized(int oldRows, int oldCols, int newRows, int newCols) {
  // The model is told even while the grid is held, because its row and column counts must match
  // the sheet at once; only the layout can wait.
  model_->resized(oldRows, oldCols, newRows, newCols);
  if (held_) {
    layoutPending_ = true;
    return;
  }
  if (oldCols != newCols) {
    // Covers just the added columns: going from 5 to 8 applies 6, 7 and 8, and a shrinking sheet
    // runs the loop zero times.
    for (int c = std::min(oldCols, newCols) + 1; c <= newCols; ++c) applyColumn(c);
    applyFrozen();
  }
  if (oldCols != newCols && oldRows != newRows) {
    // The model was reset: the views forgot every size.
    applyLayout();
  }
}

void Grid::sheetDataChanged(int c1, int r1, int c2, int r2) {
  if (!dataPending_) {
    dirtyC1 = c1, dirtyR1 = r1, dirtyC2 = c2, dirtyR2 = r2;
    dataPending_ = true;
  } else {
    // Changes are merged into one enclosing rectangle. Cell (2, 2) followed by cell (5, 9) reports
    // columns 2 to 5 and rows 2 to 9, including cells that did not change.
    dirtyC1 = std::min(dirtyC1, c1);
    dirtyR1 = std::min(dirtyR1, r1);
    dirtyC2 = std::max(dirtyC2, c2);
    dirtyR2 = std::max(dirtyR2, r2);
  }
  queueNotify();
}

void Grid::sheetLayoutChanged(int col, int row) {
  // A negative column or row means that side is not concerned; both negative ask for the whole
  // layout. While held, the single change is not remembered, so the whole layout is due as well.
  if (held_ || (col < 0 && row < 0)) {
    layoutPending_ = true;
    queueNotify();
    return;
  }
  if (col >= 0) applyColumn(col);
  if (row >= 0) applyRow(row);
}

void Grid::sheetFormulaValueChanged(int col, int row) {
  // Collected only during a user's edit, toggle or paste. Formula results that change because code
  // set a value are not announced by Change.
  if (collectFormulaChanges_) formulaChanges_.emplace_back(col, row);
}

void Grid::sheetRecalcPending() {
  // One queued calculation covers all the changes made before the event loop gets to it.
  if (calcQueued_) return;
  calcQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before calculating, so a change reported from within the calculation can queue
        // another.
        calcQueued_ = false;
        sheet_->calculate();
      },
      Qt::QueuedConnection);
}

void Grid::queueNotify() {
  // Nothing is queued while held; setRedraw delivers when it ends the hold.
  if (held_ || notifyQueued_) return;
  notifyQueued_ = true;
  QMetaObject::invokeMethod(
      this, [this] { deliverNotices(); }, Qt::QueuedConnection);
}

void Grid::deliverNotices() {
  notifyQueued_ = false;
  // Redraw may have been switched off after this call was queued. The pending flags stay set for
  // the delivery at the end of the hold.
  if (held_) return;
  // Comes before the flags are read: the calculation can report more changed cells, and these then
  // go out in the same delivery.
  sheet_->calculate();
  if (layoutPending_) applyLayout();
  if (dataPending_) {
    // Cleared before the model is told, so a change reported meanwhile starts a new rectangle
    // instead of being lost.
    dataPending_ = false;
    model_->cellsChanged(dirtyC1, dirtyR1, dirtyC2, dirtyR2);
  }
  checkTopLeft();
}

// ---------------------------------------------------------------------------------------
// What the user does

Grid::KeyResult Grid::filterKey(QKeyEvent* e, QChar* replacement) {
  // A key passes two handlers in turn, KeyDown with a key code and KeyPress with a character.
  // Either can swallow it by setting its argument to 0.
  int code = vbKeyCode(e->key());
  if (code) {
    int shift = 0;
    if (e->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (e->modifiers() & Qt::ControlModifier) shift |= 2;
    if (e->modifiers() & Qt::AltModifier) shift |= 4;
    emit KeyDown(code, shift);
    // Only 0 has an effect here; any other code the handler puts in is not acted on.
    if (code == 0) return KeyDropped;
  }
  int ascii = 0;
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      ascii = 13;
      break;
    case Qt::Key_Backspace:
      ascii = 8;
      break;
    case Qt::Key_Escape:
      ascii = 27;
      break;
    default:
      // Keys without a printable character, such as arrows and Tab, leave ascii at 0 and so send
      // no KeyPress.
      if (!e->text().isEmpty() && e->text()[0].isPrint()) ascii = e->text()[0].unicode();
      break;
  }
  if (!ascii) return KeyPassed;
  int k = ascii;
  emit KeyPress(k);
  if (k == 0) return KeyDropped;
  // The replacement is written only in this case. A handler that turns 97 into 65 makes a typed
  // "a" arrive as "A".
  if (k != ascii) {
    *replacement = QChar(char16_t(k));
    return KeyReplaced;
  }
  return KeyPassed;
}

bool Grid::editable(int col, int row) const {
  return (opMode_ == Normal || opMode_ == RowMode) && !sheet_->locked(col, row);
}

// True means that the text was accepted, not that it changed anything; lastCommitChanged_ says
// that. False leaves the cell untouched.
bool Grid::commitUserEdit(int col, int row, const QString& typed) {
  if (col < 1 || row < 1 || col > MaxCols() || row > MaxRows() || !editable(col, row)) return false;
  const Style st = sheet_->style(col, row);
  QString text = typed;
  if (isNumeric(st.type)) {
    const QString t = text.trimmed();
    double d = 0;
    // Empty text passes, so a number can be cleared. Both limits are allowed values: with 0 to
    // 100, "100" is taken and "101" beeps.
    if (!t.isEmpty() && (!vb::parseNumber(t, d) || d < st.min || d > st.max)) {
      QApplication::beep();
      return false;  // the old value stays
    }
  } else if (st.type == CellType::Edit && st.numberText) {
    double d = 0;
    // Text cells that must hold a number are checked for being one, but not against the minimum
    // and maximum.
    if (!text.trimmed().isEmpty() && !vb::parseNumber(text.trimmed(), d)) {
      QApplication::beep();
      return false;
    }
  } else if (st.type == CellType::Edit && st.maxLen > 0 && vb::getByteLen(text) > st.maxLen) {
    // Text that is too long is cut, not refused. The limit is measured by getByteLen, not by the
    // number of characters in the QString.
    text = vb::getLeftByte(text, st.maxLen);
  }
  // Settles earlier changes first; otherwise their formula results would be collected as effects
  // of this edit.
  sheet_->calculate();
  const vb::Variant before = sheet_->value(col, row);
  formulaChanges_.clear();
  collectFormulaChanges_ = true;
  sheet_->setText(col, row, text);
  // Computes the dependent formulas now, while collecting is on, instead of waiting for the queued
  // calculation.
  sheet_->calculate();
  collectFormulaChanges_ = false;
  const vb::Variant after = sheet_->value(col, row);
  // A change of type alone counts as a change, even if the two values compare equal.
  const bool changed = !(before.type() == after.type() && before == after);
  lastCommitChanged_ = changed;
  if (changed) {
    // Taken into a local first, because a Change handler may start another edit, which clears and
    // refills the member while this list is still being read.
    const auto others = std::move(formulaChanges_);
    formulaChanges_.clear();
    // The edited cell is announced before the formula cells that followed from it.
    emit Change(col, row);
    for (const auto& [c, r] : others) emit Change(c, r);
  }
  return true;
}

void Grid::toggleCheck(int col, int row) {
  if (!editable(col, row)) return;
  sheet_->calculate();
  formulaChanges_.clear();
  collectFormulaChanges_ = true;
  // Any number other than 0 becomes 0, and 0 becomes 1. The value therefore flips every time, so
  // Change is sent without comparing.
  sheet_->setValue(col, row, vb::Variant(sheet_->number(col, row) != 0 ? 0 : 1));
  sheet_->calculate();
  collectFormulaChanges_ = false;
  const auto others = std::move(formulaChanges_);
  formulaChanges_.clear();
  emit Change(col, row);
  for (const auto& [c, r] : others) emit Change(c, r);
}

bool Grid::allowMove(int oldCol, int oldRow, int newCol, int newRow) {
  // A LeaveCell handler that moves the active cell itself gets its move without a second
  // LeaveCell.
  if (inLeaveCell_) return true;
  // What was typed counts before the cell is left.
  for (GridView* v : {frozen_, view_}) v->commitOpenEditor();
  bool cancel = false;
  const int before = programmaticMoves_;
  inLeaveCell_ = true;
  emit LeaveCell(oldCol, oldRow, newCol, newRow, cancel);
  inLeaveCell_ = false;
  if (cancel) return false;
  // SetActiveCell raises the counter. If the handler called it, the original move is refused, as
  // it would take the active cell away from where the handler put it.
  return programmaticMoves_ == before;  // the handler placed the active cell itself
}

void Grid::SendEnterKey() {
  // Done before the position is read: storing the edit sends Change, and a handler may move the
  // active cell.
  for (GridView* v : {frozen_, view_}) v->commitOpenEditor();
  int c = ActiveCol(), r = ActiveRow();
  if (c < 1 || r < 1) return;
  const int cols = MaxCols(), rows = MaxRows();
  // A column of width 0 is skipped like a hidden one, and so is a row of height 0.
  auto shownCol = [&](int x) { return !sheet_->colHidden(x) && sheet_->colWidth(x) > 0; };
  auto shownRow = [&](int y) { return !sheet_->rowHidden(y) && sheet_->rowHeight(y) > 0; };
  // Gives the next shown column beyond the starting one, or 0 when there is none. Starting outside
  // the sheet finds the ends: from 0 with step 1 the first shown column, from cols + 1 with step
  // -1 the last.
  auto nextCol = [&](int from, int step) {
    for (int x = from + step; x >= 1 && x <= cols; x += step)
      if (shownCol(x)) return x;
    return 0;
  };
  auto nextRow = [&](int from, int step) {
    for (int y = from + step; y >= 1 && y <= rows; y += step)
      if (shownRow(y)) return y;
    return 0;
  };
  int tc = c, tr = r;
  switch (enterAction_) {
    case EnterNone:
    case EnterSame:
      return;
    case EnterUp:
      tr = nextRow(r, -1);
      break;
    case EnterDown:
      tr = nextRow(r, 1);
      break;
    case EnterLeft:
      tc = nextCol(c, -1);
      break;
    case EnterRight:
      tc = nextCol(c, 1);
      break;
    case EnterNext:
      tc = nextCol(c, 1);
      // At the end of a row it goes on at the first shown column of the next one. In the last row
      // tr becomes 0, which leads to Advance below.
      if (!tc) {
        tr = nextRow(r, 1);
        tc = nextCol(0, 1);
      }
      break;
    case EnterPrevious:
      tc = nextCol(c, -1);
      if (!tc) {
        tr = nextRow(r, -1);
        tc = nextCol(cols + 1, -1);
      }
      break;
    case EnterNextRow:
      tr = nextRow(r, 1);
      tc = nextCol(0, 1);
      break;
  }
  if (!tc || !tr) {
    // There is no cell to go to in that direction, so the window is told instead: true for
    // forward, false for up, left and previous.
    emit Advance(enterAction_ != EnterUp && enterAction_ != EnterLeft && enterAction_ != EnterPrevious);
    return;
  }
  const QModelIndex idx = model_->index(tr - 1, tc - 1);
  QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
  if (view_->selectionBehavior() == QAbstractItemView::SelectRows) flags |= QItemSelectionModel::Rows;
  selection_->setCurrentIndex(idx, flags);
  // The move may have been refused, so the view scrolls only if the cell really became the active
  // one.
  if (selection_->currentIndex() == idx) ShowCell(tc, tr);
}

void Grid::headerClicked(int section) {
  const int col = section + 1;
  emit Click(col, 0);
  if (!headerSort_) return;
  // The first click on a column sorts ascending, and further clicks on the same one turn the order
  // round.
  const bool asc = sortCol_ == col ? !sortAsc_ : true;
  Sort(1, 1, MaxCols(), MaxRows(), {{col, asc}});
  sortCol_ = col;
  sortAsc_ = asc;
  for (GridView* v : {frozen_, view_}) {
    v->horizontalHeader()->setSortIndicatorShown(true);
    v->horizontalHeader()->setSortIndicator(section, asc ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
}

void Grid::userResizedColumn(int logical, int newSize) {
  // Size 0 comes from hiding a section, not from a width the user chose.
  if (applyingLayout_ || newSize <= 0) return;
  const int col = logical + 1;
  // The sheet already has this size in pixels, so there is nothing to store or announce.
  if (colWidthToPixels(sheet_->colWidth(col)) == newSize) return;
  {
    // If storing the width makes the views resize, their signals come back to this method; the
    // flag stops them there.
    const LayoutGuard guard(applyingLayout_);
    sheet_->setColWidth(col, pixelsToColWidth(newSize));
  }
  // Sent after the guard has gone, so a handler does not run with applyingLayout_ set.
  emit ColWidthChange(col, col);
}

void Grid::userResizedRow(int logical, int newSize) {
  if (applyingLayout_ || newSize <= 0) return;
  const int row = logical + 1;
  if (rowHeightToPixels(sheet_->rowHeight(row)) == newSize) return;
  {
    const LayoutGuard guard(applyingLayout_);
    // At 96 dpi a drag to 30 pixels stores 28 * 72 / 96 = 21 points, which rowHeightToPixels turns
    // back into 30.
    sheet_->setRowHeight(row, pixelsToRowHeight(newSize));
  }
  emit RowHeightChange(row, row);
}

void Grid::checkTopLeft() {
  const int top = TopRow(), left = LeftCol();
  if (top == lastTop_ && left == lastLeft_) return;
  const int oldTop = lastTop_, oldLeft = lastLeft_;
  // Stored before the signal, so a handler that scrolls is compared with the new position and does
  // not get the same change again.
  lastTop_ = top;
  lastLeft_ = left;
  emit TopLeftChange(oldLeft, oldTop, left, top);
}

void Grid::focusChanged(QWidget* old, QWidget* now) {
  const bool was = within(this, old), is = within(this, now);
  // A move inside the grid, say from a cell to its editor, has both flags true and sends nothing.
  if (!was && is) {
    emit GotFocus();
  } else if (was && !is) {
    const int c = ActiveCol(), r = ActiveRow();
    if (c > 0 && r > 0) {
      bool ignored = false;
      // -1 stands for no new cell. The focus has already gone, so a cancel from the handler has no
      // effect.
      emit LeaveCell(c, r, -1, -1, ignored);
    }
    emit LostFocus();
  }
}

// ---------------------------------------------------------------------------------------
// Sorting, the active cell and the view

void Grid::InsertRows(int row, int count) {
  // The typed text must reach its cell before the rows shift, or it would be stored by row number
  // in a different row.
  for (GridView* v : {frozen_, view_}) v->commitOpenEditor();
  sheet_->insertRows(row, count);
}

void Grid::DeleteRows(int row, int count) {
  for (GridView* v : {frozen_, view_}) v->commitOpenEditor();
  sheet_->deleteRows(row, count);
}

void Grid::Sort(int c1, int r1, int c2, int r2, const std::vector<SortKey>& keys) {
  // As with inserting, an open edit is stored while its row is still in the old place.
  for (GridView* v : {frozen_, view_}) v->commitOpenEditor();
  sheet_->sort({c1, r1, c2, r2}, keys);
}

int Grid::ActiveCol() const {
  const QModelIndex i = selection_->currentIndex();
  // -1 when there is no active cell; callers test for values below 1.
  return i.isValid() ? i.column() + 1 : -1;
}

int Grid::ActiveRow() const {
  const QModelIndex i = selection_->currentIndex();
  return i.isValid() ? i.row() + 1 : -1;
}

void Grid::SetActiveCell(int col, int row) {
  // A position outside the sheet is ignored without any notice.
  if (col < 1 || row < 1 || col > MaxCols() || row > MaxRows()) return;
  for (GridView* v : {frozen_, view_}) v->commitOpenEditor();
  const QModelIndex idx = model_->index(row - 1, col - 1);
  QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
  if (view_->selectionBehavior() == QAbstractItemView::SelectRows) flags |= QItemSelectionModel::Rows;
  selection_->moveQuietly(idx, flags);
  // Lets allowMove see that a LeaveCell handler has placed the active cell.
  ++programmaticMoves_;
  if (!held_) ShowCell(col, row);
}

void Grid::ShowCell(int col, int row) {
  if (row < 1 || row > MaxRows() || MaxCols() < 1) return;
  int c = col;
  // A frozen column is in view anyway, so the main view aims at its present left column and
  // scrolls only by rows. With 2 frozen and column 5 at the left, asking for column 1 gives 5.
  if (c <= colsFrozen_) c = std::max(LeftCol(), colsFrozen_ + 1);
  // With all columns frozen, the line above can go one past the last column.
  c = std::clamp(c, 1, MaxCols());
  view_->scrollTo(model_->index(row - 1, c - 1));
}

int Grid::TopRow() const {
  const int r = view_->rowAt(0);
  // rowAt gives -1 when no row lies at the top edge, as in an empty sheet; the answer is then row
  // 1.
  return r < 0 ? 1 : r + 1;
}

// Scrolling by items counts only the shown rows and columns.
void Grid::setTopRow(int row) {
  // With rows 2 and 3 hidden, a request for row 5 counts only rows 1 and 4 and sets the bar to 2.
  int value = 0;
  for (int r = 0; r < std::min(row - 1, MaxRows()); ++r)
    if (!view_->isRowHidden(r)) ++value;
  view_->verticalScrollBar()->setValue(value);
}

int Grid::LeftCol() const {
  const int c = view_->columnAt(0);
  return c < 0 ? std::max(1, colsFrozen_ + 1) : c + 1;
}

void Grid::setLeftCol(int col) {
  // Frozen columns are hidden in the main view and so drop out of the count. With 2 frozen, a
  // request for column 5 passes columns 3 and 4 and gives 2.
  int value = 0;
  for (int c = 0; c < std::min(col - 1, MaxCols()); ++c)
    if (!view_->isColumnHidden(c)) ++value;
  view_->horizontalScrollBar()->setValue(value);
}

CellRange Grid::SelectedBlock() const {
  const QItemSelection sel = selection_->selection();
  // Without a selection the active cell is the block; with no active cell either, its coordinates
  // are -1, which IsBlockSelected checks for.
  if (sel.isEmpty()) {
    const int c = ActiveCol(), r = ActiveRow();
    return CellRange::cell(c, r);
  }
  // The starting values lie beyond any cell, so the first range sets all four. Separate ranges
  // give the block around them all: rows 1 to 2 and 5 to 6 become 1 to 6.
  int c1 = INT_MAX, r1 = INT_MAX, c2 = -1, r2 = -1;
  for (const QItemSelectionRange& range : sel) {
    c1 = std::min(c1, range.left() + 1);
    r1 = std::min(r1, range.top() + 1);
    c2 = std::max(c2, range.right() + 1);
    r2 = std::max(r2, range.bottom() + 1);
  }
  return CellRange::block(c1, r1, c2, r2);
}

bool Grid::IsBlockSelected() const {
  const CellRange b = SelectedBlock();
  return b.c1 > 0 && b.r1 > 0 && (b.c2 > b.c1 || b.r2 > b.r1);
}

void Grid::SetSelection(int c1, int r1, int c2, int r2) {
  if (MaxCols() < 1 || MaxRows() < 1) return;
  // A start below 1 stands for all columns, whatever c2 says; the next line does the same for
  // rows.
  if (c1 < 1) c1 = 1, c2 = MaxCols();
  if (r1 < 1) r1 = 1, r2 = MaxRows();
  c2 = std::clamp(c2, c1, MaxCols());
  r2 = std::clamp(r2, r1, MaxRows());
  selection_->endGesture();
  // select() changes the marked block but leaves the active cell where it is.
  selection_->select(QItemSelection(model_->index(r1 - 1, c1 - 1), model_->index(r2 - 1, c2 - 1)),
                     QItemSelectionModel::ClearAndSelect);
}

void Grid::ClearSelection() { selection_->clearSelection(); }

// The editor has to open in the view that shows the column, as the other one keeps it hidden.
void Grid::StartEdit() {
  const QModelIndex i = selection_->currentIndex();
  if (!i.isValid()) return;
  (i.column() + 1 <= colsFrozen_ ? frozen_ : view_)->edit(i);
}

bool Grid::isEditing() const { return view_->openEditor() || frozen_->openEditor(); }

// ---------------------------------------------------------------------------------------
// Files and the clipboard

QJsonObject Grid::viewSettings() const {
  // applyViewSettings reads these same key names; a key changed in one place only would silently
  // fall back to its default on loading.
  QJsonObject o;
  o["colsFrozen"] = colsFrozen_;
  o["colHeaders"] = showColHeaders_;
  o["rowHeaders"] = showRowHeaders_;
  o["operationMode"] = int(opMode_);
  return o;
}

void Grid::applyViewSettings(const QJsonObject& o) {
  // No settings at all, as SaveToFile passes for data alone, leaves the present view as it is.
  if (o.isEmpty()) return;
  // Set before setColsFrozen below, which lays out the headings and the left view from these two
  // flags. A missing key counts as shown.
  showColHeaders_ = o["colHeaders"].toBool(true);
  showRowHeaders_ = o["rowHeaders"].toBool(true);
  // Read from a file: only a known mode and a count within the sheet are taken.
  const int mode = o["operationMode"].toInt(0);
  setOperationMode(mode >= Normal && mode <= ExtendedSelect ? OperationMode(mode) : Normal);
  // The limit is the column count of the sheet as loaded, so the settings must be applied after
  // the data.
  setColsFrozen(std::clamp(o["colsFrozen"].toInt(0), 0, sheet_->maxCols()));
}

bool Grid::SaveToFile(const QString& path, bool dataOnly) const {
  return SheetFile::save(*sheet_, path, dataOnly, dataOnly ? QJsonObject() : viewSettings());
}

bool Grid::LoadFromFile(const QString& path) {
  // Closes the open edit against the old contents; afterwards its text would land in the loaded
  // sheet.
  for (GridView* v : {frozen_, view_}) v->commitOpenEditor();
  QJsonObject settings;
  // On failure the view settings stay as they were and the reason is left in fileError_.
  if (!SheetFile::load(*sheet_, path, &settings, &fileError_)) return false;
  applyViewSettings(settings);
  return true;
}

bool Grid::SaveTabFile(const QString& path) const { return SheetFile::saveTab(*sheet_, path); }

bool Grid::LoadTabFile(const QString& path) {
  for (GridView* v : {frozen_, view_}) v->commitOpenEditor();
  return SheetFile::loadTab(*sheet_, path, &fileError_);
}

bool Grid::ExportToHTML(const QString& path, bool append, const QString& logFile) const {
  Q_UNUSED(logFile);  // nothing is logged: the result says whether it worked
  return SheetFile::exportHtml(*sheet_, path, append);
}

void Grid::ClipboardCopy(const CellRange& r) const {
  if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(sheet_->blockText(r));
}

void Grid::ClipboardPaste() {
  const QClipboard* cb = QGuiApplication::clipboard();
  const int c = ActiveCol(), r = ActiveRow();
  if (!cb || c < 1 || r < 1) return;
  // A pasted block is the user's typing: each cell it changed reports Change, as a typed
  // cell does, and so does each formula cell that changed with it.
  sheet_->calculate();
  const QString text = cb->text();
  const std::vector<Sheet::PastedCell> cells = sheet_->pasteCells(c, r, text);
  std::vector<vb::Variant> before;
  std::vector<std::pair<int, int>> written;
  for (const Sheet::PastedCell& p : cells) {
    // All the old values are taken before the first write, because writing one cell can change a
    // formula cell elsewhere in the block.
    before.push_back(sheet_->value(p.col, p.row));
    written.emplace_back(p.col, p.row);
  }
  formulaChanges_.clear();
  collectFormulaChanges_ = true;
  for (const Sheet::PastedCell& p : cells) sheet_->setText(p.col, p.row, p.text);
  // One calculation after all the writes, so the formulas see the whole block and not a
  // half-pasted one.
  sheet_->calculate();
  collectFormulaChanges_ = false;
  const auto others = std::move(formulaChanges_);
  formulaChanges_.clear();
  for (size_t i = 0; i < written.size(); ++i) {
    const vb::Variant after = sheet_->value(written[i].first, written[i].second);
    // The same test as in commitUserEdit: a cell pasted over with what it already held sends
    // nothing.
    if (!(before[i].type() == after.type() && before[i] == after)) emit Change(written[i].first, written[i].second);
  }
  // A formula cell inside the pasted block was already dealt with in the loop above; skipping it
  // here keeps it from being announced twice.
  for (const auto& [col, row] : others)
    if (std::find(written.begin(), written.end(), std::pair{col, row}) == written.end()) emit Change(col, row);
}

}  // namespace grid
