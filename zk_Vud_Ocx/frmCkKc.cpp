/*
 * Shows stock per product and warehouse from tVUD_CkTj in one grid that serves three windows:
 * stock totals, stock alarm (myState 1) and cost statistics (myState 2). openStockView sets
 * myState before the window is shown, and Form_Load uses it to choose the visible boxes and
 * columns. Queries run through cmdQuery_Click, where getStockSql turns the boxes into SQL with
 * parameters and fillStockGrid writes the rows into fixed column numbers. cmdRefresh_Click calls
 * rebuildStock with a cut-off date and then queries again.
 */
#include "zk_Vud_Ocx/frmCkKc.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudGrid.h"
#include "zk_Vud_Ocx/mdlVudPrint.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"
#include "zk_Vud_Ocx/mdlVud_Sql.h"
#include "zk_Vud_Ocx/mdlVud_Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>

namespace zk_Vud_Ocx {

namespace {

constexpr int kCols = 21;
constexpr int kMinW = 9720, kMinH = 6900;
constexpr int kRowH = 375, kTop = 60, kFilterTop = 540, kGridTop = 1020;

// Grid columns count from 1 and these arrays from 0: the stock, column 5, is entry 4 here and in
// kWidths. The lists below hold grid numbers, so moving a column means changing them and
// fillStockGrid together.
const char* const kHeaders[kCols] = {"编码",   "品名规格", "单位",     "仓库",   "库存数", "单价",   "金额",
                                     "期初数", "期初金额", "入库数",   "入库金额", "出库数", "出库金额", "销售毛利",
                                     "调库数", "调库金额", "盘点数",   "盘点金额", "下限",   "上限",   "fCpID"};
const double kWidths[kCols] = {10, 24, 6, 12, 10, 10, 12, 10, 12, 10, 12, 10, 12, 12, 10, 12, 10, 12, 9, 9, 6};
// Quantities, shown with the decimals set in vud().qtyDecimals.
const int kQtyCols[] = {5, 8, 10, 12, 15, 17, 19, 20};
// Money columns, shown with two decimals and only in the cost window.
const int kAmountCols[] = {7, 9, 11, 13, 14, 16, 18};
// Movement quantities that chkDetail shows or hides in the alarm window.
const int kMoveCols[] = {8, 10, 12, 15, 17};
// The index is also the digit of the price column: entry 3 goes with fCpPrice3.
const char* const kPriceNames[4] = {"成本价", "批发价", "代销价", "零售价"};

const QColor kBelow(255, 192, 192), kAbove(192, 255, 255), kWithin(255, 255, 255);

// NULL counts as 0, so a product without limits or movements still gives a complete row.
double num(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble(); }

QCheckBox* check(const char* text, QWidget* parent) { return new QCheckBox(QString::fromUtf8(text), parent); }
QPushButton* button(const char* text, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  // Push buttons in a dialog react to Enter by default; here Enter belongs to the filter boxes.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

frmCkKc::frmCkKc(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmCkKc"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
  setMinimumSize(ui::twipsToPx(kMinW), ui::twipsToPx(kMinH));
  const int16_t language = vud().Language;

  chkDate = check("截止日期", this);
  dtpDate = new QDateEdit(this);
  dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  dtpDate->setCalendarPopup(true);
  cmdRefresh = button("库存成本刷新", this);
  cmdQuery = button("查询(&Q)", this);
  cmdPrint = button("打印(&P)", this);
  cmdClose = button("退出>>", this);

  chkCpCode = check("产品编码", this);
  txtCpCode = new QLineEdit(this);
  chkCpName = check("品名/规格", this);
  txtCpName = new QLineEdit(this);
  chkCk = check("限定仓库", this);
  cboCk = new QComboBox(this);
  // Editable, so that text not in the list can be typed; getStockSql matches it with LIKE.
  cboCk->setEditable(true);
  limitKeys(txtCpCode, 20, false, language);
  limitKeys(txtCpName, 50, false, language);
  limitKeys(cboCk->lineEdit(), 20, false, language);

  Frame1 = new QFrame(this);
  Frame1->setStyleSheet(QStringLiteral("QFrame { border: 2px solid rgb(0, 128, 0); }"));
  Grid2 = new grid::Grid(this);

  chkNeg = check("负库存查询", this);
  chkOver = check("超限查询", this);
  chkDetail = check("详情列示", this);
  lblPrice = new QLabel(QStringLiteral("调库单/盘点单的单价取值："), this);
  for (size_t i = 0; i < optPrice.size(); ++i) optPrice[i] = new QRadioButton(QString::fromUtf8(kPriceNames[i]), this);
  // The same value priceKind falls back to. Nothing is connected to these buttons, so a new choice
  // shows at the next query.
  optPrice[3]->setChecked(true);

  setCancelButton(cmdClose);
  txtCpCode->installEventFilter(this);
  txtCpName->installEventFilter(this);

  connect(cmdQuery, &QPushButton::clicked, this, &frmCkKc::cmdQuery_Click);
  connect(cmdRefresh, &QPushButton::clicked, this, &frmCkKc::cmdRefresh_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmCkKc::cmdPrint_Click);
  connect(cmdClose, &QPushButton::clicked, this, &frmCkKc::cmdClose_Click);
  connect(chkDetail, &QCheckBox::clicked, this, &frmCkKc::chkDetail_Click);
  connect(Grid2, &grid::Grid::Click, this, &frmCkKc::Grid2_Click);
}

frmCkKc::~frmCkKc() = default;

// The order matters: the boxes are set before hideStockColumns, which reads chkDetail, and the
// columns are hidden before fitWindowToColumns fits the window to them. The first query runs last,
// on the finished window.
void frmCkKc::Form_Load() {
  setSizeTw(kMinW, kMinH);
  ui::centerForm(*this);
  setFormFont(*this, vud().Language);
  try {
    db::Recordset rs = vudConn().open(QStringLiteral("SELECT fCkName FROM tVUD_Ck ORDER BY ") +
                                      vudConn().dialect().orderBy(QStringLiteral("fCkCode")));
    cboCk->clear();
    for (; !rs.EOF_(); rs.MoveNext()) cboCk->addItem(rs[0].toString());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: frmCkKc: %s\n", e.what());
  }
  // A single warehouse is preselected; with several the box starts empty, although the filter
  // applies only once chkCk is ticked.
  cboCk->setCurrentIndex(cboCk->count() == 1 ? 0 : -1);

  const bool cost = myState == 2, alarm = myState == 1;
  lblPrice->setVisible(cost);
  for (QRadioButton* o : optPrice) o->setVisible(cost);
  cmdRefresh->setVisible(!alarm);
  chkOver->setVisible(alarm);
  // getStockSql reads this box even while it is hidden, so outside the alarm window it has to be
  // off.
  chkOver->setChecked(alarm);
  chkDetail->setVisible(alarm);
  chkDetail->setChecked(alarm);
  setWindowTitle(alarm ? QStringLiteral("库存报警") : cost ? QStringLiteral("成本核算统计") : QStringLiteral("库存统计"));
  initStockGrid();
  hideStockColumns();
  layoutControls();
  if (grid::fitWindowToColumns(*this, *Grid2)) {
    ui::centerForm(*this);
    layoutControls();
  }

  // A count that cannot be read counts as no product.
  const QString count = getSqlValue(QStringLiteral("SELECT COUNT(*) FROM tVUD_Cp WHERE NOT COALESCE(fCpFlag, 0) = 1"));
  noProducts_ = count.isEmpty() || count.toLongLong() == 0;
  // Without products the window still opens, but querying, refreshing and printing are switched
  // off and the first query is left out.
  if (noProducts_) {
    ui::MsgBox(QStringLiteral("注意：系统尚未有任何产品，请先进行 [产品设置] ！"), ui::vbExclamation, windowTitle());
    for (QPushButton* b : {cmdQuery, cmdRefresh, cmdPrint}) b->setEnabled(false);
    return;
  }
  cmdQuery_Click();
}

void frmCkKc::initStockGrid() {
  try {
    // Runs before periodEnd is read below. A failure is only logged, and the window goes on with
    // the values vud() already holds.
    getInvSys();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: frmCkKc: %s\n", e.what());
  }
  const QDate today = QDate::currentDate();
  const QDate end = vud().periodEnd;
  // Takes the earlier of period end and today, or today when there is no valid end. With a period
  // ending on the 31st, opening on the 20th gives the 20th, and opening on the 5th of the next
  // month gives the 31st.
  dtpDate->setDate(end.isValid() && end < today ? end : today);
  Grid2->setMaxCols(kCols);
  Grid2->setMaxRows(0);
  for (int c = 1; c <= kCols; ++c) {
    Grid2->SetText(c, 0, QString::fromUtf8(kHeaders[c - 1]));
    Grid2->setColWidth(c, kWidths[c - 1]);
  }
}

void frmCkKc::hideStockColumns() {
  const bool cost = myState == 2, alarm = myState == 1;
  // Column 21 carries the product ID and is hidden in all three windows.
  Grid2->setColHidden(21, true);
  Grid2->setColHidden(6, !cost);
  for (int c : kAmountCols) Grid2->setColHidden(c, !cost);
  Grid2->setColHidden(19, !alarm);
  Grid2->setColHidden(20, !alarm);
  // Limited to the alarm window, because elsewhere chkDetail is off and would take the movement
  // columns away.
  if (alarm)
    for (int c : kMoveCols) Grid2->setColHidden(c, !chkDetail->isChecked());
  Grid2->setRowHeight(0, 18);
}

int frmCkKc::priceKind() const {
  for (size_t i = 0; i < optPrice.size(); ++i)
    if (optPrice[i]->isChecked()) return int(i);
  return 3;
}

// Builds the query from the ticked boxes. params is cleared first and then filled in the order of
// the question marks, which has to stay in step with the conditions.
QString frmCkKc::getStockSql(db::Params& params) const {
  const db::Dialect& d = vudConn().dialect();
  // The left join keeps stock rows whose product no longer exists; fillStockGrid skips them by
  // their NULL code. The digit of the price column comes from priceKind and is 0 to 3.
  QString sql = QStringLiteral(
                    "SELECT b.fCpCode, b.fCpName, b.fCpGG, b.fCpUnit, b.fCpSlMin, b.fCpSlMax, a.fCpID, a.fCkName, "
                    "a.fKcSl, a.fKcDj, a.fKcJe, a.fQcSl, a.fQcJe, a.fRkSl, a.fRkJe, a.fCkSl, a.fCkJe, a.fCkCb, a.fDkSl, "
                    "a.fPdSl, b.fCpPrice%1 AS fCpPrice FROM tVUD_CkTj a LEFT JOIN tVUD_Cp b ON a.fCpID = b.fCpID "
                    "WHERE 1=1")
                    .arg(priceKind());
  params.clear();
  if (chkCk->isChecked()) {
    sql += QStringLiteral(" AND a.fCkName LIKE ?");
    params.push_back(shared::getLikePattern(cboCk->currentText()));
  }
  if (chkCpCode->isChecked()) {
    sql += QStringLiteral(" AND b.fCpCode LIKE ?");
    params.push_back(shared::getLikePattern(txtCpCode->text()));
  }
  if (chkCpName->isChecked()) {
    sql += QStringLiteral(" AND (b.fCpName LIKE ? OR b.fCpGG LIKE ?)");
    // One typed text searches name and specification, so the pattern is pushed twice for the two
    // placeholders.
    const QString p = shared::getLikePattern(txtCpName->text());
    params.push_back(p);
    params.push_back(p);
  }
  // With limits 10 and 50, stocks of 5 and 60 are listed, while 10 and 50 are not. A missing lower
  // limit counts as 0, and a product whose upper limit is 0 or NULL is left out.
  if (chkOver->isChecked())
    sql += QStringLiteral(" AND NOT (a.fKcSl >= COALESCE(b.fCpSlMin, 0) AND a.fKcSl <= b.fCpSlMax) AND b.fCpSlMax > 0");
  if (chkNeg->isChecked()) sql += QStringLiteral(" AND a.fKcSl < 0");
  return sql + QStringLiteral(" ORDER BY ") + d.orderBy(QStringLiteral("b.fCpCode")) + QStringLiteral(", ") +
         d.pinyin(QStringLiteral("a.fCkName"));
}

// Replaces the grid's contents with the query's rows. Redrawing is off meanwhile and comes back on
// after a db::Error too, since that is caught inside.
void frmCkKc::fillStockGrid(const QString& sql, const db::Params& params) {
  const bool cost = myState == 2, alarm = myState == 1;
  Grid2->setRedraw(false);
  Grid2->setMaxRows(0);
  try {
    db::Recordset rs = vudConn().open(sql, params);
    // This count still includes the rows skipped below; the surplus is cut off after the loop.
    Grid2->setMaxRows(int(rs.RecordCount()));
    const int sl = vud().qtyDecimals, dj = vud().priceDecimals;
    const int n = Grid2->MaxRows();
    if (n > 0) {
      // Types and decimals are set for whole blocks before the values go in; columns 1 to 4 and 21
      // stay text.
      Grid2->setCellType(grid::CellRange::block(5, 1, 20, n), grid::CellType::Float);
      for (int c : kQtyCols) Grid2->setTypeFloatDecimalPlaces(grid::CellRange::block(c, 1, c, n), sl);
      Grid2->setTypeFloatDecimalPlaces(grid::CellRange::block(6, 1, 6, n), dj);
      for (int c : kAmountCols) Grid2->setTypeFloatDecimalPlaces(grid::CellRange::block(c, 1, c, n), 2);
    }
    int row = 0;
    for (; !rs.EOF_(); rs.MoveNext()) {
      if (rs["fCpCode"].isNull()) continue;  // the product is gone
      ++row;
      const QString gg = rs["fCpGG"].toString();
      Grid2->SetText(1, row, rs["fCpCode"].toString());
      // Cup with the specification 300ml becomes Cup/300ml; without one no slash is added.
      Grid2->SetText(2, row, rs["fCpName"].toString() + (gg.isEmpty() ? QString() : QStringLiteral("/") + gg));
      Grid2->SetText(3, row, rs["fCpUnit"].toString());
      Grid2->SetText(4, row, rs["fCkName"].toString());
      const double stock = num(rs["fKcSl"]);
      Grid2->SetValue(5, row, stock);
      Grid2->SetValue(8, row, num(rs["fQcSl"]));
      Grid2->SetValue(10, row, num(rs["fRkSl"]));
      Grid2->SetValue(12, row, num(rs["fCkSl"]));
      Grid2->SetValue(15, row, num(rs["fDkSl"]));
      Grid2->SetValue(17, row, num(rs["fPdSl"]));
      // Filled only for the cost window, the one that shows these columns.
      if (cost) {
        const double price = num(rs["fCpPrice"]);
        Grid2->SetValue(6, row, num(rs["fKcDj"]));
        Grid2->SetValue(7, row, num(rs["fKcJe"]));
        Grid2->SetValue(9, row, num(rs["fQcJe"]));
        Grid2->SetValue(11, row, num(rs["fRkJe"]));
        Grid2->SetValue(13, row, num(rs["fCkJe"]));
        // Gross profit is the outgoing amount less its cost: 500 less 350 gives 150.
        Grid2->SetValue(14, row, num(rs["fCkJe"]) - num(rs["fCkCb"]));
        // The query brings no amounts for transfers and counts, so they are worked out with the
        // chosen price: a quantity of 3 at 20 gives 60.
        Grid2->SetValue(16, row, num(rs["fDkSl"]) * price);
        Grid2->SetValue(18, row, num(rs["fPdSl"]) * price);
      }
      Grid2->SetText(21, row, rs["fCpID"].toString());
      if (alarm) {
        const double lo = num(rs["fCpSlMin"]), hi = num(rs["fCpSlMax"]);
        Grid2->SetValue(19, row, lo);
        Grid2->SetValue(20, row, hi);
        // Needed when chkOver is unticked and rows within their limits are listed too.
        // paintAlarmRow reads columns 5, 19 and 20 back from the grid, so they must be filled by
        // now. Painting starts at column 2, which leaves the code cell as it is.
        if (hi > 0 && (stock < lo || stock > hi)) paintAlarmRow(row, 2);
      }
      Grid2->setRowHeight(row, 12);
    }
    Grid2->setMaxRows(row);
    if (row > 0) Grid2->setLock(grid::CellRange::block(1, 1, kCols, row), true);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: fillStockGrid: %s\n", e.what());
    // Removes rows filled before the error, so that no partial result stays on show.
    Grid2->setMaxRows(0);
  }
  Grid2->setRedraw(true);
}

// Colours a row by the values in its cells. With limits 10 and 50, a stock of 5 gets kBelow, 60
// gets kAbove, and 10 to 50 white; an upper limit of 0 or less means no limits, so white as well.
void frmCkKc::paintAlarmRow(int row, int firstCol) {
  const double stock = Grid2->number(5, row), lo = Grid2->number(19, row), hi = Grid2->number(20, row);
  const QColor& c = hi <= 0 ? kWithin : stock < lo ? kBelow : stock > hi ? kAbove : kWithin;
  Grid2->setBackColor(grid::CellRange::block(firstCol, row, kCols, row), c);
}

// Only the texts of ticked boxes are checked for quotes, since getStockSql ignores the others.
void frmCkKc::cmdQuery_Click() {
  if ((chkCpCode->isChecked() && !checkQuote(txtCpCode->text())) ||
      (chkCpName->isChecked() && !checkQuote(txtCpName->text())))
    return;
  ui::WaitCursor wait;
  db::Params params;
  const QString sql = getStockSql(params);
  fillStockGrid(sql, params);
  if (Grid2->MaxRows() == 0)
    ui::MsgBox(chkOver->isChecked() ? QStringLiteral("未有符合条件的产品库存报警记录！")
                                    : QStringLiteral("未有符合条件的产品库存记录！"),
               ui::vbExclamation, windowTitle());
}

// The button is disabled while the rebuild runs. Without a ticked date the cut-off comes from
// stockCutOffToday, and the second argument tells rebuildStock that it was not chosen by the user.
// The query has to follow, as the grid still shows the old figures.
void frmCkKc::cmdRefresh_Click() {
  cmdRefresh->setEnabled(false);
  const bool cutOff = chkDate->isChecked();
  rebuildStock(cutOff ? dtpDate->date() : stockCutOffToday(), !cutOff);
  cmdRefresh->setEnabled(true);
  cmdQuery_Click();
}

void frmCkKc::cmdPrint_Click() {
  try {
    getCompany();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: frmCkKc: %s\n", e.what());
  }
  // v refers to the shared list, to which labels and values are added in pairs. An unticked or
  // empty warehouse filter prints as all warehouses, and the price kind is added only where its
  // label is shown.
  QStringList& v = vud().printVariables;
  const QString ck = cboCk->currentText();
  v << chkCk->text() << (!chkCk->isChecked() || ck.isEmpty() ? QStringLiteral("所有仓库") : ck);
  if (lblPrice->isVisibleTo(this)) v << QStringLiteral("单价取值") << optPrice[size_t(priceKind())]->text();
  printGrid(*Grid2, QString(), windowTitle(), QString());
}

void frmCkKc::cmdClose_Click() { unload(); }

void frmCkKc::chkDetail_Click() {
  for (int c : kMoveCols) Grid2->setColHidden(c, !chkDetail->isChecked());
}

// Only a click on the header row sorts. In the alarm window the rows are then coloured again from
// their own values, white included, so that no row keeps the colour of the one that stood there
// before.
void frmCkKc::Grid2_Click(int col, int row) {
  if (row != 0) return;
  sortGrid(*Grid2, col, row);
  if (myState != 1) return;
  for (int r = 1; r <= Grid2->MaxRows(); ++r) paintAlarmRow(r, 1);
}

// Enter moves to the next control only if the text passes checkQuote; it is used up in either
// case.
void frmCkKc::txtCpCode_KeyPress(int& keyAscii) {
  if (keyAscii == 13 && checkQuote(txtCpCode->text())) focusNextChild();
  if (keyAscii == 13) keyAscii = 0;
}

void frmCkKc::txtCpName_KeyPress(int& keyAscii) {
  if (keyAscii == 13 && checkQuote(txtCpName->text())) focusNextChild();
  if (keyAscii == 13) keyAscii = 0;
}

// Turns Return and the keypad's Enter into code 13 for the two filter boxes. Returning true keeps
// the key from the box and the dialog; other keys go on as usual.
bool frmCkKc::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      int ascii = 13;
      if (watched == txtCpCode) txtCpCode_KeyPress(ascii);
      if (watched == txtCpName) txtCpName_KeyPress(ascii);
      return true;
    }
  }
  return ui::Form::eventFilter(watched, e);
}

void frmCkKc::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  layoutControls();
}

// Places the controls for the present window size, in twips; it runs at loading and on each
// resize. A minimised window is skipped, as its size is of no use for the layout.
void frmCkKc::layoutControls() {
  if (isMinimized()) return;
  const int w = ui::pxToTwips(width()), h = ui::pxToTwips(height());
  // Top row: the cut-off on the left, the buttons from the right end.
  place(chkDate, 120, kTop, 1100, kRowH);
  place(dtpDate, 1240, kTop, 1400, kRowH);
  place(cmdRefresh, 2760, kTop, 1500, kRowH);
  // The buttons are set from the right edge inwards, 30 apart. At a width of 9720 they start at
  // 8620, 7590 and 6560.
  int x = w - 100 - 1000;
  place(cmdClose, x, kTop, 1000, kRowH);
  x -= 30 + 1000;
  place(cmdPrint, x, kTop, 1000, kRowH);
  x -= 30 + 1000;
  place(cmdQuery, x, kTop, 1000, kRowH);
  // Filter row.
  place(chkCpCode, 120, kFilterTop, 1100, kRowH);
  place(txtCpCode, 1240, kFilterTop, 1400, kRowH);
  place(chkCpName, 2760, kFilterTop, 1200, kRowH);
  place(txtCpName, 3980, kFilterTop, 2000, kRowH);
  place(chkCk, 6100, kFilterTop, 1100, kRowH);
  // The warehouse box takes the rest of the row but never less than 1500; at a width of 9720 it
  // gets 2380.
  place(cboCk, 7220, kFilterTop, std::max(1500, w - 7220 - 120), kRowH);
  // Bottom row on the bottom edge; the grid down to 50 above it, framed.
  const int bottom = h - kRowH - 30;
  place(chkNeg, 120, bottom, 1400, kRowH);
  place(chkOver, 1600, bottom, 1200, kRowH);
  place(chkDetail, 2900, bottom, 1200, kRowH);
  // Shares its place with chkOver, which works because one shows only in the cost window and the
  // other only in the alarm window.
  place(lblPrice, 1600, bottom, 2800, kRowH);
  int px = 4400;
  for (QRadioButton* o : optPrice) {
    place(o, px, bottom, 1000, kRowH);
    px += 1050;
  }
  // At a height of 6900 the bottom row starts at 6495 and the grid gets 5425. The minimum of 300
  // keeps the height positive in a very low window.
  const int gridH = std::max(300, bottom - 50 - kGridTop);
  place(Frame1, 0, kGridTop - 30, w, gridH + 55);
  place(Grid2, 30, kGridTop, w - 60, gridH);
  // The frame covers the same area, so the grid has to lie above it.
  Grid2->raise();
}

// myState has to be set before showModal, because Form_Load builds the window from it.
void openStockView(uint8_t state) {
  frmCkKc f;
  f.myState = state;
  ui::showModal(f);
}

// Looks for myState among the request's properties, ignoring letter case. Without it the plain
// stock window opens; if it occurs twice, the last one counts.
void openStockWindow(const WindowRequest& request) {
  uint8_t state = 0;
  for (const auto& [name, value] : request.props)
    if (name.compare(QStringLiteral("myState"), Qt::CaseInsensitive) == 0) state = uint8_t(vb::CInt(value));
  openStockView(state);
}

}  // namespace zk_Vud_Ocx
