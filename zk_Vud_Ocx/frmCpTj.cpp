/*
 * Shows a window that lists kit templates, edits one template's head and its parts, and can serve
 * as a picker for another window. A chosen list row puts its key in TjID, and loadKitTemplate
 * fills the head boxes and Grid2 from the database. The action buttons set editMode (0 browse, 1
 * add, 2 change, 3 delete), which decides how the boxes, grids and cmdSave_Click behave until
 * cmdSaveCancel_Click sets it back to 0. Typed codes and names are resolved to product keys when a
 * box or cell is left: the head's key lives in curCpID(), a part's key in the hidden last column
 * of Grid2. A save validates first, then writes head and parts in one transaction.
 */
#include "zk_Vud_Ocx/frmCpTj.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudDj.h"
#include "zk_Vud_Ocx/mdlVudGrid.h"
#include "zk_Vud_Ocx/mdlVudPrint.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"
#include "zk_Vud_Ocx/mdlVud_Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <functional>

namespace zk_Vud_Ocx {

namespace {

constexpr int kCols = 10;  // the parts grid; 10 is the hidden product key
const QString kPrice2 = QStringLiteral("0.00");

// The queries use LEFT JOIN, so a template or part whose product row is gone yields nulls; they
// become empty text here.
QString textOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }
// Null and empty count as 0, and text that is not numeric goes through vb::Val instead of being
// converted directly.
double numberOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return 0;
  return v.isNumeric() ? v.toDouble() : vb::Val(v.toString());
}
// Name "A" with model "M" gives "A/M"; without a model no slash is left hanging.
QString nameWithModel(const QString& name, const QString& model) {
  return model.isEmpty() ? name : name + QLatin1Char('/') + model;
}
// Decimals a stored quantity needs, so that a fraction is shown (and saved) as it is.
int decimalsOf(double v) {
  // For 2.5 the first pass compares 2.5 with 3 and fails, the second compares 25 with 25 and
  // returns 1. The tolerance absorbs the binary rounding of values such as 0.1.
  for (int d = 0; d < 6; ++d)
    if (std::fabs(v * std::pow(10.0, d) - std::round(v * std::pow(10.0, d))) < 1e-9) return d;
  // A value that never comes out whole, such as a third, is capped at six decimals.
  return 6;
}

// The log line carries what(), the message box carries message(); the form supplies the title and
// the parent's wording.
void tellError(QWidget* form, const db::Error& e) {
  std::fprintf(stderr, "frmCpTj: %s\n", e.what());
  ui::MsgBox(form->windowTitle() + QStringLiteral("错误：") + e.message(), ui::vbExclamation, form->windowTitle());
}
// Wraps work started from Qt signals and events, where an exception must not escape into the event
// loop. Only db::Error is handled; other exceptions pass through.
void guarded(QWidget* form, const std::function<void()>& work) {
  try {
    work();
  } catch (const db::Error& e) {
    tellError(form, e);
  }
}

}  // namespace

// Builds the widgets and their connections only; grid columns, data and the starting mode are set
// in Form_Load. Widgets get the form or a tab page as parent, so Qt deletes them with it.
frmCpTj::frmCpTj(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmCpTj"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  setWindowTitle(QStringLiteral("套件模板管理"));
  setMinimumSize(ui::twipsToPx(6555), ui::twipsToPx(6855));
  setSizeTw(9090, 6855);
  const int16_t language = vud().Language;

  // The index of an action button is also the edit mode it starts, so these positions must stay in
  // step with the editMode tests in cmdSave_Click.
  CmdAction[1] = new QPushButton(QStringLiteral("新增(&A)"), this);
  CmdAction[2] = new QPushButton(QStringLiteral("修改(&C)"), this);
  CmdAction[3] = new QPushButton(QStringLiteral("删除(&D)"), this);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), this);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  cmdAddRow = new QPushButton(QStringLiteral("+"), this);
  cmdDelRow = new QPushButton(QStringLiteral("-"), this);
  cmdAddRow->setToolTip(QStringLiteral("插入行"));
  cmdDelRow->setToolTip(QStringLiteral("删除行"));

  SSTab1 = new QTabWidget(this);
  auto* page0 = new QWidget;
  auto* page1 = new QWidget;
  auto* page2 = new QWidget;
  trackInput();
  ignoreInput(page2);  // the search conditions are no part of a template
  SSTab1->addTab(page0, QStringLiteral("产品组套模板"));
  SSTab1->addTab(page1, QStringLiteral("模板配件清单"));
  SSTab1->addTab(page2, QStringLiteral("条件查询"));

  Grid1 = new grid::Grid(page0);
  cmdSelect = new QPushButton(QStringLiteral("选定(&S)"), page0);

  const char* heads[7] = {"模板编号", "模板名称", "模板说明", "合计成本", "产品编码", "品名规格", "参考成本价"};
  // The captions are in the same order as the boxes array below and the one in cmdPrint_Click,
  // which pairs label i with box i. A change of order has to be made in all of them.
  for (size_t i = 0; i < 7; ++i) lblHead[i] = new QLabel(QString::fromUtf8(heads[i]), page1);
  auto box = [&](int maxChars) {
    auto* b = new QLineEdit(page1);
    b->setMaxLength(maxChars);
    return b;
  };
  // setMaxLength counts characters, while the save measures code, name and memo with getByteLen
  // against the same numbers. Text with Chinese characters can therefore pass here and still be
  // shortened by cmdSave_Click.
  txtCode = box(12);
  txtName = box(20);
  txtMemo = box(50);
  txtTjPrice = box(12);
  txtCpCode = box(20);
  txtCpName = box(100);
  txtCpPrice = box(12);
  // The total is read-only because showTotal computes it from the parts.
  txtTjPrice->setReadOnly(true);
  txtTjPrice->setAlignment(Qt::AlignRight);
  txtCpPrice->setAlignment(Qt::AlignRight);
  limitKeys(txtCpPrice, 12, true, language);
  const int lefts[7] = {60, 2940, 5820, 5820, 60, 2940, 5820};
  const int tops[7] = {120, 120, 120, 960, 540, 540, 540};
  const int widths[7] = {1800, 1800, 2040, 2040, 1800, 1800, 2040};
  QLineEdit* boxes[7] = {txtCode, txtName, txtMemo, txtTjPrice, txtCpCode, txtCpName, txtCpPrice};
  for (size_t i = 0; i < 7; ++i) {
    ui::place(lblHead[i], lefts[i], tops[i] + 30, 1020, 255);
    // The box starts where its 1020 wide label ends. For the first one that is 60 + 1020 = 1080,
    // with a width of 1800 - 1020 + 900 = 1680, so it ends at 2760, before the next label at 2940.
    ui::place(boxes[i], lefts[i] + 1020, tops[i], widths[i] - 1020 + 900, 315);
  }
  Grid2 = new grid::Grid(page1);
  cmdSave = new QPushButton(QStringLiteral("确定(&S)"), page1);
  cmdSaveCancel = new QPushButton(QStringLiteral("返回>>"), page1);
  lblNote = new QLabel(QStringLiteral("注意：[零售价]、[成本价]由[产品设置]中定义。"), page1);

  const char* codeCaps[3] = {"模板编号", "产品编码", "配件编码"};
  const char* nameCaps[3] = {"模板名称", "品名规格", "品名规格"};
  const int codeLimits[3] = {12, 20, 20}, nameLimits[3] = {20, 100, 100};
  for (size_t i = 0; i < 3; ++i) {
    const int top = 120 + int(i) * 840;
    chkCode[i] = new QCheckBox(QString::fromUtf8(codeCaps[i]), page2);
    txtCodeChk[i] = new QLineEdit(page2);
    txtCodeChk[i]->setMaxLength(codeLimits[i]);
    chkName[i] = new QCheckBox(QString::fromUtf8(nameCaps[i]), page2);
    txtNameChk[i] = new QLineEdit(page2);
    txtNameChk[i]->setMaxLength(nameLimits[i]);
    ui::place(chkCode[i], 120, top, 1200, 315);
    ui::place(txtCodeChk[i], 1380, top, 2400, 315);
    ui::place(chkName[i], 120, top + 390, 1200, 315);
    ui::place(txtNameChk[i], 1380, top + 390, 2400, 315);
  }
  chkPrice = new QCheckBox(QStringLiteral("合计成本"), page2);
  cboPrice = new QComboBox(page2);
  // The first entry has a leading space; buildKitWhere matches the other three by their exact text
  // and takes anything else as "=".
  cboPrice->addItems({QStringLiteral(" ="), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>")});
  txtPriceChk = new QLineEdit(QStringLiteral("0.00"), page2);
  txtPriceChk->setAlignment(Qt::AlignRight);
  limitKeys(txtPriceChk, 12, true, language);
  ui::place(chkPrice, 4200, 120, 1200, 315);
  ui::place(cboPrice, 5460, 120, 720, 315);
  ui::place(txtPriceChk, 6240, 120, 1380, 315);
  chkCk = new QCheckBox(QStringLiteral("库存仓库"), page2);
  cboCk = new QComboBox(page2);
  auto* ckNote = new QLabel(QStringLiteral("(用于模板配件的库存查询)"), page2);
  ui::place(chkCk, 4200, 960, 1200, 315);
  ui::place(cboCk, 5460, 960, 2160, 315);
  ui::place(ckNote, 5460, 1350, 2400, 255);
  cmdList = new QPushButton(QStringLiteral("查询(&Q)"), page2);
  cmdSeekCancel = new QPushButton(QStringLiteral("返回>>"), page2);

  connect(CmdAction[1], &QPushButton::clicked, this, [this] { CmdAction_Click(1); });
  connect(CmdAction[2], &QPushButton::clicked, this, [this] { CmdAction_Click(2); });
  connect(CmdAction[3], &QPushButton::clicked, this, [this] { CmdAction_Click(3); });
  connect(cmdSave, &QPushButton::clicked, this, &frmCpTj::cmdSave_Click);
  connect(cmdSaveCancel, &QPushButton::clicked, this, &frmCpTj::cmdSaveCancel_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmCpTj::cmdQuit_Click);
  connect(cmdSelect, &QPushButton::clicked, this, &frmCpTj::cmdSelect_Click);
  connect(cmdList, &QPushButton::clicked, this, &frmCpTj::cmdList_Click);
  connect(cmdSeekCancel, &QPushButton::clicked, this, &frmCpTj::cmdSeekCancel_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmCpTj::cmdPrint_Click);
  connect(cmdAddRow, &QPushButton::clicked, this, [this] { editGridRow(*Grid2, 1); });
  // Removing a row takes its amount out of the sum, so the total is recomputed here; an inserted
  // row is blank and needs no such step.
  connect(cmdDelRow, &QPushButton::clicked, this, [this] {
    editGridRow(*Grid2, 2);
    showTotal();
  });
  connect(chkCk, &QCheckBox::clicked, this, &frmCpTj::chkCk_Click);
  // The search tab brings its own cancel button; cmdSeekCancel_Click hands the role back when the
  // user returns.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
    if (tab == 2) setCancelButton(cmdSeekCancel, false);
  });
  connect(Grid1, &grid::Grid::LeaveCell, this, [this](int, int, int, int newRow, bool&) {
    // While a template is added or changed, the panel keeps what was typed.
    if (newRow > 0 && editMode == 0) loadListRow(newRow);
  });
  // Row 0 is the heading. On a template row a double click picks it when the window is a picker,
  // and otherwise opens the parts tab.
  connect(Grid1, &grid::Grid::DblClick, this, [this](int, int row) {
    if (row <= 0) return;
    if (cmdSelect->isVisible()) cmdSelect_Click();
    else SSTab1->setCurrentIndex(1);
  });
  // Marks the column as typed in, for Grid2_LeaveCell to act on and reset. Grid columns count from
  // 1, the vector from 0.
  connect(Grid2, &grid::Grid::EditChange, this, [this](int col, int) {
    if (col >= 1 && col <= kCols) edited[size_t(col - 1)] = true;
  });
  connect(Grid2, &grid::Grid::LeaveCell, this, &frmCpTj::Grid2_LeaveCell);
  connect(Grid2, &grid::Grid::Advance, this, &frmCpTj::Grid2_Advance);
  connect(Grid2, &grid::Grid::Change, this, [this](int, int) { showTotal(); });
  // Dragging one row's height applies it to the rest, so rows stay equally high within a grid.
  for (grid::Grid* g : {Grid1, Grid2})
    connect(g, &grid::Grid::RowHeightChange, this, [g](int row1, int) {
      const double h = g->RowHeight(row1);
      for (int r = 1; r <= g->MaxRows(); ++r) g->setRowHeight(r, h);
    });
  // Enter in the last head box that leads to the parts goes straight into the grid. ActiveRow can
  // be 0 in a grid without a current row, hence the lower bound of 1.
  connect(txtCpName, &QLineEdit::returnPressed, this, [this] {
    Grid2->SetActiveCell(1, std::max(1, Grid2->ActiveRow()));
    Grid2->setFocus();
  });
  for (QLineEdit* b : {txtCode, txtName, txtMemo, txtCpCode, txtCpPrice, txtCodeChk[0], txtCodeChk[1], txtCodeChk[2],
                       txtNameChk[0], txtNameChk[1], txtNameChk[2], txtPriceChk})
    connect(b, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  // eventFilter does the upper-casing, product lookup, price update and quote check for these
  // boxes; one that is not in this list gets none of it.
  for (QLineEdit* b : {txtCode, txtCpCode, txtCpName, txtCpPrice, txtCodeChk[0], txtCodeChk[1], txtCodeChk[2],
                       txtNameChk[0], txtNameChk[1], txtNameChk[2]})
    b->installEventFilter(this);
}

// Two decimals give "0.00"; zero or a negative setting gives "0", without a trailing point.
QString frmCpTj::priceFormat() const {
  const int d = vud().priceDecimals;
  return d <= 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(d, QLatin1Char('0'));
}

// The warehouse of the stock column: the one chosen (unticking "库存仓库" removes the choice).
QString frmCpTj::warehouse() const { return cboCk->currentIndex() >= 0 ? cboCk->currentText() : QString(); }

void frmCpTj::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  const int w = widthTw(), h = heightTw();
  const int bw = 1050, bh = 375;
  // Bar right-aligned: 退出>> 150 twips from the edge, the others leftwards 30 apart.
  QPushButton* bar[] = {cmdQuit, cmdPrint, CmdAction[3], CmdAction[2], CmdAction[1]};
  // right is the right edge of the next button and moves left by 1050 + 30 each time. In a window
  // 9090 wide the quit button starts at 7890 and the print button at 6810.
  int right = w - 150;
  for (QPushButton* b : bar) {
    place(b, right - bw, 60, bw, bh);
    right -= bw + 30;
  }
  place(cmdAddRow, 90, 60, 375, bh);
  place(cmdDelRow, 495, 60, 375, bh);
  place(SSTab1, 60, 510, w - 120, h - 570);
  // Sizes inside a tab page, in twips: the tab widget's size less its frame and tab bar. At a
  // window height of 6855, ph is 5865 and the button row starts at 5378, and Grid1 ends at 5183,
  // above it.
  const int pw = w - 240, ph = h - 570 - 420;  // the page's inside
  const int bottom = ph - int(1.3 * bh);
  ui::place(Grid1, 60, 60, pw - 120, ph - 60 - int(1.5 * bh) - 120);
  ui::place(cmdSelect, pw - 1320, bottom, 1200, bh);
  ui::place(Grid2, 60, 1380, pw - 120, ph - 1380 - int(1.5 * bh) - 120);
  ui::place(cmdSave, pw - 2640, bottom, 1200, bh);
  ui::place(cmdSaveCancel, pw - 1320, bottom, 1200, bh);
  ui::place(lblNote, 60, bottom + 60, std::max(600, pw - 2760), 255);
  ui::place(cmdList, pw - 2640, bottom, 1200, bh);
  ui::place(cmdSeekCancel, pw - 1320, bottom, 1200, bh);
}

// Fixes the column layout that the rest of the class addresses by number. In both grids the key
// sits in the last, hidden column, which loadListRow relies on when it reads column MaxCols().
void frmCpTj::setupKitGrids() {
  Grid1->setMaxCols(4);
  Grid1->setMaxRows(0);
  const char* h1[4] = {"编号", "模板名称", "说明", "ID"};
  const double w1[4] = {6.62, 19.75, 23.37, 0};
  for (int c = 1; c <= 4; ++c) {
    Grid1->SetText(c, 0, QString::fromUtf8(h1[c - 1]));
    Grid1->setColWidth(c, w1[c - 1]);
  }
  Grid1->setColHidden(4, true);
  Grid1->setOperationMode(grid::Grid::RowMode);

  Grid2->setMaxCols(kCols);
  Grid2->setMaxRows(0);
  const char* h2[kCols] = {"配件编码", "品名规格", "单位", "库存数", "数量", "零售价", "成本价", "金额", "备注", ""};
  const double w2[kCols] = {9.13, 17.37, 4.25, 7, 6.87, 7.87, 7.87, 7.87, 13.37, 0};
  for (int c = 1; c <= kCols; ++c) {
    Grid2->SetText(c, 0, QString::fromUtf8(h2[c - 1]));
    Grid2->setColWidth(c, w2[c - 1]);
  }
  // Row -1 addresses the whole column, which is needed because the grid has no rows yet. Stock,
  // quantity, prices and amount accept 0 to 99999999.99, so a negative quantity cannot be entered.
  for (int c = 4; c <= 8; ++c) {
    Grid2->setCellType(grid::CellRange{c, -1, c, -1}, grid::CellType::Float);
    Grid2->setTypeFloatMin(grid::CellRange{c, -1, c, -1}, 0);
    Grid2->setTypeFloatMax(grid::CellRange{c, -1, c, -1}, 99999999.99);
  }
  // Amount is quantity (column 5, E) times cost price (column 7, G): 3 at 12.50 gives 37.50. The
  // retail price in column 6 takes no part in it.
  Grid2->setFormula(8, -1, QStringLiteral("E#*G#"));
  // Stock and retail price come from the product and the amount from the formula, so these are not
  // typed.
  for (int c : {4, 6, 8}) Grid2->setLock(grid::CellRange{c, -1, c, -1}, true);
  Grid2->setColHidden(kCols, true);
  Grid2->setTypeMaxEditLen(grid::CellRange{9, -1, 9, -1}, 100);  // the note column's size
  // Enter walks the cells forward, so that Enter past the last cell can add a row.
  Grid2->setEditEnterAction(grid::Grid::EnterNext);
  edited.assign(kCols, false);
}

// getInvSys runs before the decimals are read from vud(). Stock and quantity share one setting,
// both prices another, and the amount has two decimals whatever the settings are.
void frmCpTj::setKitGridFormats() {
  getInvSys();
  const VudRecord& r = vud();
  for (int c : {4, 5}) Grid2->setTypeFloatDecimalPlaces(grid::CellRange{c, -1, c, -1}, r.qtyDecimals);
  for (int c : {6, 7}) Grid2->setTypeFloatDecimalPlaces(grid::CellRange{c, -1, c, -1}, r.priceDecimals);
  Grid2->setTypeFloatDecimalPlaces(grid::CellRange{8, -1, 8, -1}, 2);
}

// The grids need their columns before clearTemplate and fillKitList touch them. A database error
// is reported and the window still opens, with whatever was filled by then.
void frmCpTj::Form_Load() {
  ui::centerForm(*this);
  editMode = 0;
  setCancelButton(cmdQuit);
  setEditMode(false);
  try {
    setupKitGrids();
    setKitGridFormats();
    fillCombo(QStringLiteral("SELECT fCkName, 0 AS aaa FROM tVUD_Ck ORDER BY ") +
                  vudConn().dialect().orderBy(QStringLiteral("fCkCode")),
              *cboCk, 0, false);
    // A single warehouse is chosen at once. With several, none is, and warehouse() returns empty
    // text until the user picks one.
    cboCk->setCurrentIndex(cboCk->count() == 1 ? 0 : -1);
    edited.assign(size_t(Grid2->MaxCols()), false);
    clearTemplate();
    fillKitList({});
  } catch (const db::Error& e) {
    tellError(this, e);
  }
  // CpTjSelect must already be set by the opener at this point; the select button appears only in
  // a window opened as a picker.
  cmdSelect->setVisible(CpTjSelect);
  SSTab1->setCurrentIndex(0);
}

// Switches between browsing and editing. The bar buttons are disabled, not hidden, and
// cmdSeekCancel_Click reads the state of cmdQuit to tell the two modes apart. The total box is
// missing from the list because it stays read-only in both.
void frmCpTj::setEditMode(bool on) {
  for (QPushButton* b : {cmdSave, cmdSaveCancel, cmdAddRow, cmdDelRow}) b->setVisible(on);
  for (QPushButton* b : {CmdAction[1], CmdAction[2], CmdAction[3], cmdPrint, cmdQuit, cmdSelect}) b->setEnabled(!on);
  for (QLineEdit* b : {txtCode, txtName, txtMemo, txtCpCode, txtCpName, txtCpPrice}) b->setReadOnly(!on);
  Grid2->setOperationMode(on ? grid::Grid::Normal : grid::Grid::RowMode);
}

void frmCpTj::CmdAction_Click(int index) {
  // The bill window opens this window to pick a template: its changes still need the right.
  if (checkPower(QStringLiteral("mnuVudSysTj"), 0) == 0) return;
  // editMode has to be set before clearTemplate, which reads it to decide whether the parts grid
  // gets a blank first row.
  editMode = uint8_t(index);
  cmdSave->setText(CmdAction[size_t(index)]->text());
  setEditMode(true);
  setCancelButton(cmdSaveCancel);
  SSTab1->setCurrentIndex(1);
  // The search tab is hidden while editing, since a new query would load another template over the
  // typed one. cmdSaveCancel_Click shows it again.
  SSTab1->setTabVisible(2, false);
  if (index == 1) clearTemplate();
  // A deletion holds nothing typed to keep: its 确定 is no save.
  trackInput(index != 3);
  // Comes after the fields were cleared or kept, so that their present content is the baseline and
  // only later typing counts as unsaved.
  setInputSaved();
  txtCode->setFocus();
}

// cmdSave_Click reports its outcome only through stored_, which it sets after a committed add or
// change. Clearing it first makes a refusal, a cancelled question or an error come back as false.
bool frmCpTj::saveTypedInput() {
  stored_ = false;
  cmdSave_Click();
  return stored_;
}

void frmCpTj::clearTemplate() {
  TjID = 0;
  curCpID() = 0;
  for (QLineEdit* b : {txtCode, txtName, txtMemo, txtCpCode, txtCpName}) b->clear();
  txtTjPrice->setText(vb::Format(0.0, priceFormat()));
  txtCpPrice->setText(vb::Format(0.0, priceFormat()));
  // Going to 0 rows first discards the old cells; setting 1 directly would keep the first row's
  // content. Only adding starts with a blank row to type in.
  Grid2->setMaxRows(0);
  Grid2->setMaxRows(editMode == 1 ? 1 : 0);
}

// The text shown here is also what writeHead parses and stores as the template's total, so it must
// be current before a save.
void frmCpTj::showTotal() { txtTjPrice->setText(vb::Format(getColSum(*Grid2, 8), priceFormat())); }

void frmCpTj::loadListRow(int row) {
  if (row <= 0 || row > Grid1->MaxRows()) return;
  TjID = int32_t(vb::Val(Grid1->GetText(Grid1->MaxCols(), row)));
  guarded(this, [this] { loadKitTemplate(TjID); });
}

// Builds the condition and its parameters together; each "?" must be matched by a push in the same
// order. A ticked template code "A" and a total ">=" 100 give "1=1", a like test on a.fTjCode and
// "a.fTjJe >= ?", with the pattern and 100 as parameters.
QString frmCpTj::buildKitWhere(db::Params& params) const {
  const db::Dialect& d = vudConn().dialect();
  // A condition that holds for each row lets the following parts start with " And " and keeps the
  // clause valid when nothing is ticked.
  QString w = QStringLiteral("1=1");
  const char* codeCols[3] = {"a.fTjCode", "b.fCpCode", "c.fCpCode"};
  const char* nameCols[3] = {"a.fTjName", "b.fCpName", "c.fCpName"};
  // Column names come from the fixed lists above; typed text reaches the statement only as a
  // parameter. The aliases a, b and c are those of the query in fillKitList.
  auto like = [&](bool on, const char* column, const QString& text) {
    if (!on) return;
    w += QStringLiteral(" And ") + d.likeNoCase(QString::fromLatin1(column));
    params.push_back(shared::getLikePattern(text));
  };
  for (size_t i = 0; i < 3; ++i) like(chkCode[i]->isChecked(), codeCols[i], txtCodeChk[i]->text());
  for (size_t i = 0; i < 3; ++i) like(chkName[i]->isChecked(), nameCols[i], txtNameChk[i]->text());
  if (chkPrice->isChecked()) {
    // Without a comparison chosen the total compares equal.
    QString op = cboPrice->currentText();
    if (op != QStringLiteral("<=") && op != QStringLiteral(">=") && op != QStringLiteral("<>")) op = QStringLiteral("=");
    w += QStringLiteral(" And a.fTjJe ") + op + QStringLiteral(" ?");
    params.push_back(vb::Val(txtPriceChk->text()));
  }
  return w;
}

// Fills the template list and loads one template into the panel. An empty condition lists them
// all. Database errors go to the caller, which reports them.
void frmCpTj::fillKitList(const QString& condition, const db::Params& params) {
  db::Connection& c = vudConn();
  // The parts are joined so that a search can test their codes and names. A template with three
  // parts comes back three times, and DISTINCT folds that into one list row. The LEFT JOINs keep
  // templates whose product is missing.
  QString sql = QStringLiteral(
      "SELECT DISTINCT a.fTjID, a.fTjCode, a.fTjName, a.fTjMemo FROM (tVUD_CpTj01 a LEFT JOIN tVUD_Cp b ON "
      "a.fCpID=b.fCpID) LEFT JOIN (tVUD_CpTj02 K LEFT JOIN tVUD_Cp c ON K.fCpPjID=c.fCpID) ON a.fTjID=K.fTjID");
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  sql += QStringLiteral(" ORDER BY ") + c.dialect().orderBy(QStringLiteral("a.fTjCode"));
  db::Recordset rs = c.open(sql, params);
  Grid1->setRedraw(false);
  Grid1->setMaxRows(int(rs.RecordCount()));
  for (int row = 1; !rs.EOF_(); rs.MoveNext(), ++row) {
    Grid1->SetText(1, row, textOf(rs[QStringLiteral("fTjCode")]));
    Grid1->SetText(2, row, textOf(rs[QStringLiteral("fTjName")]));
    Grid1->SetText(3, row, textOf(rs[QStringLiteral("fTjMemo")]));
    Grid1->SetText(4, row, textOf(rs[QStringLiteral("fTjID")]));
  }
  Grid1->setRedraw(true);
  SSTab1->setCurrentIndex(0);
  if (Grid1->MaxRows() == 0) return;
  // A template that was current before the query stays current if it is still listed, so returning
  // from a change shows the same one. Otherwise the first row is taken.
  int row = TjID > 0 ? getGridRowByID(*Grid1, TjID) : 0;
  if (row == 0) {
    row = 1;
    Grid1->SetActiveCell(1, 1);
  }
  TjID = int32_t(vb::Val(Grid1->GetText(4, row)));
  loadKitTemplate(TjID);
}

// Loads head and parts of one template and makes it current, replacing what the panel holds.
// Throws db::Error to the caller; a key of 0 does nothing.
void frmCpTj::loadKitTemplate(int32_t key) {
  if (key == 0) return;
  db::Connection& c = vudConn();
  // Used for both queries: a is the head row in the first and a parts row in the second, b the
  // product joined to it. Names and prices are thus read from the product table at load time, not
  // from the template.
  const QString fields = QStringLiteral("SELECT a.*, b.fCpCode, b.fCpName, b.fCpGG, b.fCpUnit, b.fCpPrice0, b.fCpPrice3");
  db::Recordset head = c.open(
      fields + QStringLiteral(" FROM tVUD_CpTj01 a LEFT JOIN tVUD_Cp b ON a.fCpID=b.fCpID WHERE a.fTjID = ?"), {key});
  if (head.EOF_()) {
    clearTemplate();
    ui::MsgBox(QStringLiteral("该套件模板已不存在！"), ui::vbExclamation, windowTitle());
    return;
  }
  TjID = int32_t(numberOf(head[QStringLiteral("fTjID")]));
  curCpID() = int32_t(numberOf(head[QStringLiteral("fCpID")]));
  txtCode->setText(textOf(head[QStringLiteral("fTjCode")]));
  txtName->setText(textOf(head[QStringLiteral("fTjName")]));
  txtMemo->setText(textOf(head[QStringLiteral("fTjMemo")]));
  txtTjPrice->setText(vb::Format(numberOf(head[QStringLiteral("fTjJe")]), priceFormat()));
  txtCpCode->setText(textOf(head[QStringLiteral("fCpCode")]));
  txtCpName->setText(nameWithModel(textOf(head[QStringLiteral("fCpName")]), textOf(head[QStringLiteral("fCpGG")])) +
                     QLatin1Char('/') + textOf(head[QStringLiteral("fCpUnit")]));
  txtCpPrice->setText(vb::Format(numberOf(head[QStringLiteral("fCpPrice0")]), priceFormat()));
  // The stored code and name are remembered as properties, so that a change checks for duplicates
  // only where the text differs from them.
  txtCode->setProperty("Tag", txtCode->text());
  txtName->setProperty("Tag", txtName->text());

  db::Recordset parts =
      c.open(fields + QStringLiteral(" FROM tVUD_CpTj02 a LEFT JOIN tVUD_Cp b ON a.fCpPjID=b.fCpID WHERE a.fTjID = ? "
                                     "ORDER BY a.fRowID"),
             {TjID});
  Grid2->setMaxRows(0);
  if (parts.EOF_()) {
    ui::MsgBox(txtName->text() + QStringLiteral(": 该套件模板已不存在！"), ui::vbExclamation, windowTitle());
    // A head without parts is no template: it goes, in a transaction of its own.
    db::Transaction t = c.begin();
    c.execute(QStringLiteral("DELETE FROM tVUD_CpTj01 WHERE fTjID = ?"), {TjID});
    t.commit();
    clearTemplate();
    return;
  }
  // The stock column is looked up for this warehouse at load time; a later choice shows when a
  // template is loaded again.
  const QString ck = warehouse();
  Grid2->setRedraw(false);
  Grid2->setMaxRows(int(parts.RecordCount()));
  int qtyDecimals = vud().qtyDecimals;
  for (int row = 1; !parts.EOF_(); parts.MoveNext(), ++row) {
    const int32_t part = int32_t(numberOf(parts[QStringLiteral("fCpPjID")]));
    const double qty = numberOf(parts[QStringLiteral("fCpPjSL")]);
    // The widest fraction decides for the whole column. With a setting of 0 decimals, a part of
    // 2.5 raises it to 1, and the other quantities are shown with one decimal too.
    qtyDecimals = std::max(qtyDecimals, decimalsOf(qty));
    Grid2->SetText(1, row, textOf(parts[QStringLiteral("fCpCode")]));
    Grid2->SetText(2, row, nameWithModel(textOf(parts[QStringLiteral("fCpName")]), textOf(parts[QStringLiteral("fCpGG")])));
    Grid2->SetText(3, row, textOf(parts[QStringLiteral("fCpUnit")]));
    Grid2->SetValue(4, row, getCpStock(ck, part));
    // A quantity of 0 leaves the cell blank.
    if (qty != 0) Grid2->SetValue(5, row, qty);
    Grid2->SetText(6, row, vb::Format(numberOf(parts[QStringLiteral("fCpPrice3")]), kPrice2));
    Grid2->SetText(7, row, vb::Format(numberOf(parts[QStringLiteral("fCpPrice0")]), kPrice2));
    Grid2->SetText(9, row, textOf(parts[QStringLiteral("fCpPjMemo")]));
    // The hidden key is what writeParts stores; the visible code is for reading and searching
    // only.
    Grid2->SetText(kCols, row, QString::number(part));
  }
  // A fraction is shown as it is, never rounded away by the quantity decimals.
  Grid2->setTypeFloatDecimalPlaces(grid::CellRange{5, -1, 5, -1}, qtyDecimals);
  Grid2->setRedraw(true);
}

// Looks up the head's product from whichever of code and name is filled; the callers empty the
// other box first. On a hit the boxes take the product's data and its key is returned; on 0 they
// stay as typed.
int32_t frmCpTj::lookupKitProduct() {
  CpInfo info;
  info.code = txtCpCode->text();
  info.name = txtCpName->text();
  const int32_t key = getCpInfo({}, info);
  if (key == 0) return 0;
  txtCpCode->setText(info.code);
  txtCpName->setText(nameWithModel(info.name, info.model) + QLatin1Char('/') + info.unit);
  txtCpPrice->setText(vb::Format(info.price[0], kPrice2));
  // The filled-in texts become the new reference values, so leaving these boxes afterwards is not
  // taken for another edit.
  oldCpCode_ = txtCpCode->text();
  oldCpName_ = txtCpName->text();
  oldCpPrice_ = txtCpPrice->text();
  // The product name is offered as the memo only when nothing was typed there.
  if (txtMemo->text().isEmpty()) txtMemo->setText(info.name);
  return key;
}

// Compares with the text recorded on entry, so passing through the box without a change triggers
// no lookup. After a change the name is emptied and the search goes by code alone.
void frmCpTj::txtCpCode_LostFocus() {
  if (txtCpCode->text() == oldCpCode_) return;
  txtCpName->clear();
  guarded(this, [this] {
    curCpID() = lookupKitProduct();
    if (curCpID() != 0) {
      Grid2->SetActiveCell(1, std::max(1, Grid2->ActiveRow()));
      QTimer::singleShot(0, this, [this] { focusNextChild(); });  // over the product box just filled
    } else {
      // This runs while the focus is still moving, so taking it back has to wait until the event
      // loop has finished the move.
      QTimer::singleShot(0, txtCpCode, [this] { txtCpCode->setFocus(); });
    }
  });
}

// The counterpart of txtCpCode_LostFocus: the code is emptied and the product is searched by name.
void frmCpTj::txtCpName_LostFocus() {
  if (txtCpName->text() == oldCpName_) return;
  txtCpCode->clear();
  guarded(this, [this] {
    curCpID() = lookupKitProduct();
    if (curCpID() != 0) Grid2->SetActiveCell(1, std::max(1, Grid2->ActiveRow()));
    else QTimer::singleShot(0, txtCpName, [this] { txtCpName->setFocus(); });
  });
}

// The box shows the product's own reference cost. A change needs a chosen product, the right to
// edit products and a confirmation; if one is lacking, the previous text returns.
void frmCpTj::txtCpPrice_LostFocus() {
  if (txtCpPrice->text() == oldCpPrice_) return;
  if (curCpID() == 0) {
    txtCpPrice->setText(oldCpPrice_);
    return;
  }
  if (checkPower(QStringLiteral("mnuVudSysCp"), 0) == 0) {
    ui::MsgBox(QStringLiteral("您无权修改产品信息（成本价） ！"));
    txtCpPrice->setText(oldCpPrice_);
    return;
  }
  if (ui::MsgBox(QStringLiteral("确认：修改产品信息（") + txtCpCode->text() + QLatin1Char(' ') + txtCpName->text() +
                     QStringLiteral("）的参考成本价？"),
                 ui::vbOKCancel | ui::vbQuestion) != ui::vbOK) {
    txtCpPrice->setText(oldCpPrice_);
    return;
  }
  const double price = vb::Val(txtCpPrice->text());
  txtCpPrice->setText(vb::Format(price, priceFormat()));
  // Recording the accepted price keeps the next leaving of the box from asking again.
  oldCpPrice_ = txtCpPrice->text();
  // The price belongs to the product: it is kept at once, whatever becomes of the template.
  guarded(this, [&] {
    vudConn().execute(QStringLiteral("UPDATE tVUD_Cp SET fCpPrice0 = ? WHERE fCpID = ?"), {price, curCpID()});
  });
}

// Resolves the code or name typed in a row and fills the rest of that row. It returns 0 both for a
// product not found and for one already listed; duplicate_ tells the caller which.
int32_t frmCpTj::enterKitPart(int row) {
  CpInfo info;
  info.code = Grid2->GetText(1, row);
  info.name = Grid2->GetText(2, row);
  info.stock = 0;
  const int32_t key = getCpInfo(warehouse(), info);
  if (key == 0) return 0;
  // The check uses the code returned by the lookup, so a part entered by name is also recognised
  // when another row holds it.
  const int16_t other = getGridRowOfCode(*Grid2, int16_t(row), info.code);
  if (other > 0) {
    ui::MsgBox(QStringLiteral("该产品已有输入！"), ui::vbInformation, windowTitle());
    Grid2->SetText(1, row, {});
    Grid2->SetActiveCell(1, other);
    duplicate_ = true;
    return 0;
  }
  Grid2->SetText(1, row, info.code);
  Grid2->SetText(2, row, nameWithModel(info.name, info.model));
  Grid2->SetText(3, row, info.unit);
  Grid2->SetValue(4, row, info.stock);
  Grid2->SetText(6, row, vb::Format(info.price[3], kPrice2));
  Grid2->SetText(7, row, vb::Format(info.price[0], kPrice2));
  Grid2->SetText(kCols, row, QString::number(key));
  showTotal();
  return key;
}

// Reacts to a cell that was typed in: columns 1 and 2 look up the part, column 5 updates the
// total. Setting cancel keeps the cursor in the cell.
void frmCpTj::Grid2_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel) {
  // When there is no target cell the edited flag stays set, and the entry is handled on a later
  // move within the grid.
  if (newCol <= 0 || newRow <= 0 || col < 1 || col > int(edited.size())) return;
  const int last = Grid2->MaxRows();
  if (!edited[size_t(col - 1)]) {
    // Moving into the last row while it has no code leads to its code cell, since the part has to
    // be known before the other cells mean anything.
    if (newRow == last && row != last && Grid2->GetText(1, last).isEmpty() && newCol != 1)
      Grid2->SetActiveCell(1, last);
    return;
  }
  // Cleared before the handling below, which moves the active cell itself; the same entry is not
  // looked up twice.
  edited[size_t(col - 1)] = false;
  if (col == 1 || col == 2) {
    // Of code and name only the one just typed may remain, otherwise the old partner would take
    // part in the search.
    Grid2->SetText(col == 1 ? 2 : 1, row, {});
    if (Grid2->GetText(col, row).isEmpty()) {
      Grid2->SetText(3, row, {});
      return;
    }
    int32_t key = 0;
    duplicate_ = false;
    guarded(this, [&] { key = enterKitPart(row); });
    // A duplicate has moved the cursor to the row that holds the part; a product not found
    // keeps it in the edited cell; a product found moves it on past the cells just filled.
    if (key == 0) cancel = !duplicate_;
    else Grid2->SetActiveCell(5, row);
  } else if (col == 5) {
    // A quantity of 0 withdraws the part: its code, name and unit are emptied and the cursor
    // returns to the code cell.
    if (Grid2->number(5, row) == 0) {
      for (int c : {3, 2, 1}) Grid2->SetText(c, row, {});
      Grid2->SetActiveCell(1, row);
    }
    showTotal();
  }
}

// Adds a row when Enter goes past the last cell, only while adding or changing. The last row must
// have a code, so repeated Enter does not pile up blank rows.
void frmCpTj::Grid2_Advance(bool next) {
  if (!next || (editMode != 1 && editMode != 2)) return;
  const int last = Grid2->MaxRows();
  if (last == 0 || Grid2->GetText(1, last).isEmpty()) return;
  Grid2->setMaxRows(last + 1);
  Grid2->SetActiveCell(1, last + 1);
}

// Returns nothing, which lets the checks in cmdSave_Click write "return refuse(...)". A null focus
// leaves the cursor where it is.
void frmCpTj::refuse(const QString& text, QWidget* focus) {
  ui::MsgBox(text, ui::vbExclamation);
  if (focus) focus->setFocus();
}

// Updates the head and inserts it if no row had the key, so adding and changing share it. One
// parameter list serves both statements, which is why the INSERT names fTjID last, as in the WHERE
// of the UPDATE. The caller holds the transaction.
void frmCpTj::writeHead(const QString& code, const QString& name, const QString& memo) {
  db::Connection& c = vudConn();
  const db::Params values{code, name, memo, vb::Val(txtTjPrice->text()), curCpID(), TjID};
  if (c.execute(QStringLiteral("UPDATE tVUD_CpTj01 SET fTjCode=?, fTjName=?, fTjMemo=?, fTjJe=?, fCpID=? WHERE fTjID=?"),
                values) == 0)
    c.execute(QStringLiteral("INSERT INTO tVUD_CpTj01 (fTjCode, fTjName, fTjMemo, fTjJe, fCpID, fTjID) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              values);
  txtCode->setProperty("Tag", code);
  txtName->setProperty("Tag", name);
}

// Only inserts, so for an existing template the old parts must be deleted first. The grid row is
// stored as fRowID, which loadKitTemplate sorts by, so the order on screen is kept. Blank rows
// must be gone by now, as each row is written.
void frmCpTj::writeParts() {
  db::Connection& c = vudConn();
  for (int row = 1; row <= Grid2->MaxRows(); ++row)
    c.execute(QStringLiteral("INSERT INTO tVUD_CpTj02 (fTjID, fRowID, fCpPjID, fCpPjSL, fCpPjMemo) VALUES (?, ?, ?, ?, ?)"),
              {TjID, row, int32_t(vb::Val(Grid2->GetText(kCols, row))), Grid2->number(5, row), Grid2->GetText(9, row)});
}

// Carries out the action chosen by editMode. The checks on the boxes come first, then the
// duplicate checks and the question, and only then the writing; a refusal or a cancelled question
// returns with nothing written.
void frmCpTj::cmdSave_Click() {
  if (TjID == 0 && editMode == 2) return refuse(QStringLiteral("请选择修改模板！"), nullptr);
  if (TjID == 0 && editMode == 3) return refuse(QStringLiteral("请选择删除模板！"), nullptr);
  if (txtCode->text().trimmed().isEmpty()) return refuse(QStringLiteral("请输入模板编号！"), txtCode);
  if (txtName->text().trimmed().isEmpty()) return refuse(QStringLiteral("请输入模板名称！"), txtName);
  if (curCpID() == 0) return refuse(QStringLiteral("请输入模板的产品信息！"), txtCpCode);
  // One row with both a code and a quantity other than 0 is enough to go on.
  bool anyPart = false;
  for (int row = 1; row <= Grid2->MaxRows() && !anyPart; ++row)
    anyPart = !Grid2->GetText(1, row).isEmpty() && Grid2->number(5, row) != 0;
  if (!anyPart) return refuse(QStringLiteral("请输入模板的配件信息！"), Grid2);
  const std::pair<QLineEdit*, int16_t> cuts[] = {{txtCode, 12}, {txtName, 20}, {txtMemo, 50}};
  for (const auto& [b, limit] : cuts)
    if (getByteLen(b->text()) > limit) b->setText(getLeftByte(b->text(), limit));
  // Blank rows go before writeParts would store them, and the total is then taken from the rows
  // that remain, because writeHead saves the displayed figure.
  delBlankRows(*Grid2, 5);
  showTotal();

  const QString code = txtCode->text(), name = txtName->text(), memo = txtMemo->text();
  const QString title = windowTitle();
  const QString failed = QStringLiteral("系统存盘错误，操作已经取消！");
  db::Connection& c = vudConn();
  // -1 is a count that failed: the save stops rather than take it for "none".
  auto taken = [&](const char* column, const QString& value, const QString& refusal, QWidget* focus) {
    const int n = db::getTableCount(c, QStringLiteral("tVUD_CpTj01"), QString::fromLatin1(column) + QStringLiteral("=?"),
                                    {value});
    if (n < 0) refuse(failed, nullptr);
    else if (n > 0) refuse(refusal, focus);
    // True for a duplicate and for a failed count alike; the message has been shown in both cases,
    // so the callers simply return.
    return n != 0;
  };
  try {
    db::Transaction t = c.begin();
    if (editMode == 1) {
      if (taken("fTjCode", code, QStringLiteral("该[模板编号]已有存在!"), txtCode)) return;
      if (taken("fTjName", name, QStringLiteral("该[模板名称]已有存在!"), txtName)) return;
      if (ui::MsgBox(name + QStringLiteral("：新增模板，确定？"), ui::vbOKCancel | ui::vbQuestion, title) != ui::vbOK) return;
      // The new key is one above the highest in use: 41 leads to 42. TjID has to hold it before
      // writeHead and writeParts, which both read it.
      TjID = getMaxID(QStringLiteral("tVUD_CpTj01"), QStringLiteral("fTjID")) + 1;
      writeHead(code, name, memo);
      writeParts();
      t.commit();
      ui::MsgBox(QStringLiteral("新增完毕!"), ui::vbInformation, title);
      // The new template is appended to the list without a new query, and the window stays in add
      // mode for the next one. The key is copied into the row before clearTemplate resets TjID.
      const int row = Grid1->MaxRows() + 1;
      Grid1->setMaxRows(row);
      Grid1->SetText(1, row, code);
      Grid1->SetText(2, row, name);
      Grid1->SetText(3, row, memo);
      Grid1->SetText(4, row, QString::number(TjID));
      stored_ = true;
      clearTemplate();
      setInputSaved();
      txtCode->setFocus();
    } else if (editMode == 2) {
      const QString oldName = txtName->property("Tag").toString();
      // An unchanged code or name would be found in the template's own row, so the count is made
      // only for a text that differs from the stored one.
      if (code != txtCode->property("Tag").toString() &&
          taken("fTjCode", code, QStringLiteral("该[模板编号]已另有存在!"), txtCode))
        return;
      if (name != oldName && taken("fTjName", name, QStringLiteral("该[模板名称]已另有存在!"), txtName)) return;
      if (ui::MsgBox(oldName + QStringLiteral("：修改模板，确定？"), ui::vbOKCancel | ui::vbQuestion, title) != ui::vbOK)
        return;
      writeHead(code, name, memo);
      // The parts are replaced as a whole, which covers added, removed and reordered rows alike.
      // Being in the same transaction, the deletion takes effect only together with the new rows.
      c.execute(QStringLiteral("DELETE FROM tVUD_CpTj02 WHERE fTjID = ?"), {TjID});
      writeParts();
      t.commit();
      stored_ = true;
      // Without this, cmdSaveCancel_Click would ask whether to drop input that has just been
      // stored.
      setInputSaved();
      cmdSaveCancel_Click();
    } else if (editMode == 3) {
      // The name passed is the common beginning of the head and parts tables. On failure the
      // method leaves without a commit.
      if (!deleteDj(QStringLiteral("tVUD_CpTj"), QStringLiteral("fTjID"), TjID)) return;
      t.commit();
      ui::MsgBox(name + QStringLiteral("：套件模板删除完毕！"), ui::vbInformation);
      // The list row is looked up before clearTemplate sets TjID to 0.
      const int row = getGridRowByID(*Grid1, TjID);
      clearTemplate();
      // DeleteRows moves the following rows up but keeps the row count, so the count is lowered
      // separately.
      if (row > 0) Grid1->DeleteRows(row, 1), Grid1->setMaxRows(Grid1->MaxRows() - 1);
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmCpTj::cmdSave_Click: %s\n", e.what());
    ui::MsgBox(failed, ui::vbExclamation);
  }
}

// Ends editing, after a save as well as on giving up. If the user declines to drop typed input,
// nothing changes. Tracking is turned on again because a deletion had turned it off.
void frmCpTj::cmdSaveCancel_Click() {
  if (!confirmDropInput()) return;
  trackInput();
  setInputSaved();
  editMode = 0;
  setEditMode(false);
  setCancelButton(cmdQuit);
  SSTab1->setCurrentIndex(0);
  SSTab1->setTabVisible(2, true);
  // Runs the last search again, which refreshes the list and reloads the current template from the
  // database, replacing texts that were typed but not saved.
  cmdList_Click();
}

void frmCpTj::cmdQuit_Click() {
  CpTjSelect = false;
  unloadAsked();
}

// CpTjSelect has two meanings: on opening it asks for a picker, on closing it says whether a
// template was chosen. TjCode carries the choice.
void frmCpTj::cmdSelect_Click() {
  if (Grid1->MaxRows() == 0 || TjID <= 0) return;
  CpTjSelect = true;
  TjCode = txtCode->text();
  unload();
}

void frmCpTj::Form_QueryUnload(int&, int mode) {
  // The close box is no choice.
  if (mode == ui::vbFormControlMenu) CpTjSelect = false;
}

// Also runs when editing ends, so the search conditions still ticked then apply to the refreshed
// list.
void frmCpTj::cmdList_Click() {
  try {
    db::Params params;
    const QString where = buildKitWhere(params);
    fillKitList(where, params);
  } catch (const db::Error& e) {
    return tellError(this, e);
  }
  if (Grid1->MaxRows() > 0) {
    SSTab1->setCurrentIndex(0);
    Grid1->setFocus();
  } else {
    ui::MsgBox(QStringLiteral("未有符合条件的套件产品模板记录！"), ui::vbExclamation, windowTitle());
  }
}

void frmCpTj::cmdSeekCancel_Click() {
  // An enabled quit button means nothing is being edited: back to the list. Otherwise the way
  // leads back to the parts tab and its cancel button.
  if (cmdQuit->isEnabled()) {
    setCancelButton(cmdQuit);
    SSTab1->setCurrentIndex(0);
    Grid1->setFocus();
  } else {
    if (cmdSaveCancel->isEnabled()) setCancelButton(cmdSaveCancel);
    SSTab1->setCurrentIndex(1);
    Grid2->setFocus();
  }
}

// warehouse() reads the combo box and not the tick, so unticking has to clear the selection to
// take effect.
void frmCpTj::chkCk_Click() {
  if (chkCk->isChecked()) cboCk->setFocus();
  else cboCk->setCurrentIndex(-1);
}

void frmCpTj::cmdPrint_Click() {
  try {
    getCompany();
  } catch (const db::Error& e) {
    return tellError(this, e);
  }
  // The parts tab prints the current template with its total; from the other tabs the template
  // list is printed.
  if (SSTab1->currentIndex() == 1) {
    QStringList& vars = vud().printVariables;
    QLineEdit* boxes[7] = {txtCode, txtName, txtMemo, txtTjPrice, txtCpCode, txtCpName, txtCpPrice};
    // Caption and value are appended alternately, so the list grows by 14 entries: "模板编号", its
    // text, "模板名称", its text, and so on.
    for (size_t i = 0; i < 7; ++i) vars << lblHead[i]->text() << boxes[i]->text();
    printGrid(*Grid2, {}, SSTab1->tabText(1), txtTjPrice->text());
  } else {
    printGrid(*Grid1, {}, SSTab1->tabText(0), {});
  }
}

// Records a box's text when it gains the focus and runs the matching handler when it loses it.
// Switching to another window is not treated as leaving, so it starts no lookup or question.
// Events still go on to the base class.
bool frmCpTj::eventFilter(QObject* watched, QEvent* e) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit && e->type() == QEvent::FocusIn) {
    if (edit == txtCpCode) oldCpCode_ = edit->text();
    else if (edit == txtCpName) oldCpName_ = edit->text();
    else if (edit == txtCpPrice) oldCpPrice_ = edit->text();
  } else if (edit && e->type() == QEvent::FocusOut && !windowSwitch(static_cast<QFocusEvent*>(e))) {
    // Template codes are kept in capitals: "ab1" becomes "AB1" on leaving, before the duplicate
    // check compares it.
    if (edit == txtCode) txtCode->setText(txtCode->text().toUpper());
    else if (edit == txtCpCode && editMode != 0) txtCpCode_LostFocus();
    else if (edit == txtCpName && editMode != 0) txtCpName_LostFocus();
    else if (edit == txtCpPrice && editMode != 0) txtCpPrice_LostFocus();
    else if (edit->text().contains(QLatin1Char('\'')) && !checkQuote(edit->text()))
      QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
  }
  return ui::Form::eventFilter(watched, e);
}

// Runs the window modally, so the local form lives until it is closed. The property is set before
// showing because Form_Load reads it; other names in the request are ignored.
void openCpTjWindow(const WindowRequest& request) {
  frmCpTj f;
  for (const auto& [name, value] : request.props)
    if (name == QStringLiteral("CpTjSelect")) f.CpTjSelect = value.toBool();
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
