/*
 * Runs a modal window that lists products with their stock, lets a grid formula work out a plan
 * quantity per row and keeps the rows where that quantity is above 0. myState chooses the mode and
 * has to be set before Form_Load: 1 gives a production plan, which is for printing, and other
 * values give a purchase plan, whose rows can be turned into purchase orders. cmdList_Click fills
 * the grid from listPlan, the clerk then adjusts figures and assigns suppliers, and cmdSave_Click
 * reads everything back from the grid cells. The grid is therefore the working store between
 * listing and saving, including its hidden key columns 16 and 17.
 */
#include "zk_Vud_Ocx/frmJh02.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudGrid.h"
#include "zk_Vud_Ocx/mdlVudJh.h"
#include "zk_Vud_Ocx/mdlVudList.h"
#include "zk_Vud_Ocx/mdlVudPrint.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"
#include "zk_Vud_Ocx/mdlVud_Text.h"

#include <QHeaderView>
#include <QTableView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zk_Vud_Ocx {

namespace {

constexpr int kCols = 17;
// Smallest window size in twips, the unit that place and setSizeTw take; layoutControls enforces
// it.
constexpr int kMinW = 9720, kMinH = 6900;
const QColor kLimitBack(192, 255, 255);
// Widths and headers are indexed from 0 while grid columns count from 1, so column c uses entry c
// - 1. The rest of the code addresses columns by literal number, so inserting or moving a column
// means changing those numbers too.
const double kWidths[kCols] = {11.87, 19.12, 3.87, 8, 7.75, 7.75, 7.75, 7.75, 7.75, 7.75, 7.75, 7.75, 8.12, 8.37, 20.12, 5.75, 6.25};
// Entries 8 to 11 are blank because setupPlanGrid writes them itself: their text needs a line
// break or depends on myState.
const char* const kHeaders[kCols] = {"编码",   "品名规格", "单位",   "仓库",   "库存数", "库存下限", "库存上限", "",  "",
                                     "",       "",         "实际数", "成本价", "金额",   "供应商",   "fKhID",    "fCpID"};

QCheckBox* check(const char* text, QWidget* parent) { return new QCheckBox(QString::fromUtf8(text), parent); }
QPushButton* button(const char* text, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  // In a Qt dialog an auto-default button can react to Enter. Here Enter is used by eventFilter to
  // move between the fields.
  b->setAutoDefault(false);
  return b;
}
QString twoLines(const char* a, const char* b) { return QString::fromUtf8(a) + QChar(13) + QString::fromUtf8(b); }
// A supplier list item: the name padded or cut to 80 characters, then the card key.
QString supplierItem(const QString& name, int32_t key) { return name.leftJustified(80, u' ', true) + QString::number(key); }

}  // namespace

frmJh02::frmJh02(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmJh02"));
  setWindowTitle(QStringLiteral("计划单制订"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
  const int16_t language = vud().Language;

  Frame1 = new QFrame(this);
  Frame1->setFrameShape(QFrame::StyledPanel);
  chkCpCode = check("产品编码", Frame1);
  txtCpCode = new QLineEdit(Frame1);
  chkCpName = check("品名规格", Frame1);
  txtCpName = new QLineEdit(Frame1);
  chkCpZy2 = check("产品类别", Frame1);
  cboCpZy2 = new QComboBox(Frame1);
  cboCpZy2->setEditable(true);
  chkCpCd2 = check("产品产地", Frame1);
  cboCpCd2 = new QComboBox(Frame1);
  cboCpCd2->setEditable(true);
  limitKeys(txtCpCode, 20, false, language);
  limitKeys(txtCpName, 50, false, language);
  for (QComboBox* c : {cboCpZy2, cboCpCd2}) limitKeys(c->lineEdit(), 40, false, language);

  Frame2 = new QFrame(this);
  Frame2->setFrameShape(QFrame::StyledPanel);
  chkCk = check("限定仓库", Frame2);
  cboCk = new QComboBox(Frame2);
  cboCk->setEditable(true);
  chkType = check("计算方式", Frame2);
  chkKcType = check("库存限额", Frame2);
  // Ticked and disabled, these two serve as captions for their combo boxes; their state is not
  // read.
  for (QCheckBox* label : {chkType, chkKcType}) {
    label->setChecked(true);
    label->setEnabled(false);
  }
  // The item index is the calculation way handed to listPlan and planFormula, and cboType_Click
  // tests it as 0 and 2. Keep the order; Form_Load can drop item 2 because it is the last one.
  cboType = new QComboBox(Frame2);
  cboType->addItems({QStringLiteral("库存限额-库存数"), QStringLiteral("销售订单(在途)-采购订单(在途)+库存限额-库存数"),
                     QStringLiteral("销售订单(在途)-采购订单(在途)+库存限额-库存数-在组装数")});
  // The index goes to planFormula as the kind of limit. Index 0 means no limit and hides the limit
  // columns 6 and 7; index 2 is the fallback when 0 is not allowed.
  cboKcType = new QComboBox(Frame2);
  cboKcType->addItems({QStringLiteral("不限（= 0）"), QStringLiteral("库存下限（最小值）"), QStringLiteral("库存中限（中间值）"),
                       QStringLiteral("库存上限（最大值）")});

  fraKh = new QFrame(this);
  fraKh->setFrameShape(QFrame::StyledPanel);
  lblKh = new QLabel(QStringLiteral("供应商"), fraKh);
  txtKhSeek = new QLineEdit(fraKh);
  limitKeys(txtKhSeek, 30, false, language);
  cboKhList = new QComboBox(fraKh);
  chkKhAll = check("同一供应商？", fraKh);

  fraAction = new QFrame(this);
  fraAction->setFrameShape(QFrame::StyledPanel);
  cmdList = button("统计(&O)", fraAction);
  cmdSave = button("执行(&E)", fraAction);
  cmdSave->setEnabled(false);
  cmdPrint = button("打印(&P)", fraAction);
  cmdQuit = button("退出>>", fraAction);
  setCancelButton(cmdQuit);

  chkDetail = check("显示库存详情", this);
  chkDetail->setChecked(true);
  chkPrice = check("显示单价金额", this);
  chkPrice->setChecked(true);
  Shape1 = new QFrame(this);
  Shape1->setStyleSheet(QStringLiteral("QFrame { border: 2px solid rgb(0, 128, 0); }"));
  Grid2 = new grid::Grid(this);
  Grid2->setObjectName(QStringLiteral("Grid2"));
  Grid2->setProperty("Tag", QStringLiteral("1"));

  place(chkCpCode, 60, 60, 1100, 300);
  place(txtCpCode, 1180, 60, 1500, 300);
  place(chkCpName, 60, 420, 1100, 300);
  place(txtCpName, 1180, 420, 1500, 300);
  place(chkCpZy2, 2800, 60, 1100, 300);
  place(cboCpZy2, 3920, 60, 1500, 315);
  place(chkCpCd2, 2800, 420, 1100, 300);
  place(cboCpCd2, 3920, 420, 1500, 315);
  place(chkCk, 60, 60, 1100, 300);
  place(cboCk, 1180, 60, 1500, 315);
  place(chkType, 2800, 60, 1100, 300);
  place(cboType, 3920, 60, 4400, 315);
  place(chkKcType, 2800, 420, 1100, 300);
  place(cboKcType, 3920, 420, 2200, 315);
  place(lblKh, 60, 90, 700, 300);
  place(txtKhSeek, 780, 60, 1500, 300);
  place(cboKhList, 2340, 60, 4000, 315);
  place(chkKhAll, 6420, 60, 1700, 300);

  for (QWidget* w : std::initializer_list<QWidget*>{txtCpCode, txtCpName, cboCpZy2, cboCpCd2, cboType, cboKcType, txtKhSeek})
    w->installEventFilter(this);

  connect(cmdList, &QPushButton::clicked, this, &frmJh02::cmdList_Click);
  connect(cmdSave, &QPushButton::clicked, this, &frmJh02::cmdSave_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmJh02::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unloadAsked(); });
  // The activated and clicked signals come from user actions, not from setCurrentIndex or
  // setChecked. Code that changes these boxes must call the handler itself when it wants the
  // effect, as Form_Load does with cboType_Click.
  connect(cboType, &QComboBox::activated, this, &frmJh02::cboType_Click);
  connect(cboKcType, &QComboBox::activated, this, &frmJh02::cboKcType_Click);
  connect(chkDetail, &QCheckBox::clicked, this, &frmJh02::chkDetail_Click);
  // Hiding affects the view alone: the amount formula and cmdSave_Click go on using columns 13 and
  // 14.
  connect(chkPrice, &QCheckBox::clicked, this, [this](bool on) {
    Grid2->setColHidden(13, !on);
    Grid2->setColHidden(14, !on);
  });
  connect(chkCk, &QCheckBox::clicked, this, &frmJh02::chkCk_Click);
  connect(cboKhList, &QComboBox::activated, this, &frmJh02::cboKhList_Click);
  connect(chkKhAll, &QCheckBox::clicked, this, &frmJh02::chkKhAll_Click);
  connect(Grid2, &grid::Grid::Click, this, [this](int col, int row) { sortGrid(*Grid2, col, row); });
  connect(Grid2, &grid::Grid::LeaveCell, this, &frmJh02::Grid2_LeaveCell);
}

// Makes Enter work like Tab in the watched fields, with two exceptions: in the supplier search it
// starts the search, and in the last condition box it goes to the list button. Returning true
// consumes the key, so the field does not handle it as well.
bool frmJh02::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == txtKhSeek)
        txtKhSeek_Enter();
      else if (watched == cboKcType)
        cmdList->setFocus();
      else
        focusNextChild();
      return true;
    }
  }
  if (e->type() == QEvent::FocusOut && (watched == txtCpCode || watched == txtCpName)) {
    auto* box = static_cast<QLineEdit*>(watched);
    // The focus change is still under way here, so focus is put back from the event loop
    // afterwards. Passing box as the context drops the call if the box is destroyed first.
    if (refusesQuote(box, static_cast<QFocusEvent*>(e))) QTimer::singleShot(0, box, [box] { box->setFocus(); });
  }
  return ui::Form::eventFilter(watched, e);
}

// Order matters: the combos are filled and the grid set up before myState hides columns and the
// first listing runs. With no product to plan for, it stops early with listing and printing
// disabled, and cmdSave stays disabled from the constructor.
void frmJh02::Form_Load() {
  setSizeTw(kMinW, kMinH);
  ui::centerForm(*this);
  setFormFont(*this, vud().Language);
  guarded(this, "frmJh02", [this] {
    fillCombo(QStringLiteral("SELECT fCkName FROM tVUD_Ck ORDER BY ") + vudConn().dialect().orderBy(QStringLiteral("fCkCode")),
              *cboCk, 0, false);
  });
  // A sole warehouse is preselected; with none or several, the choice stays open.
  cboCk->setCurrentIndex(cboCk->count() == 1 ? 0 : -1);
  for (auto [box, combo, type] : {std::tuple{chkCpZy2, cboCpZy2, "fCpZy"}, std::tuple{chkCpCd2, cboCpCd2, "fCpCd"}}) {
    const QString caption =
        getSqlValue(QStringLiteral("SELECT BriefTypeName FROM Brief WHERE BriefType = ?"), {QString::fromLatin1(type)});
    // An empty result keeps the caption given in the constructor.
    if (!caption.isEmpty()) box->setText(caption);
    // Each combo has its own catch, so a database error in one fill goes to stderr and neither the
    // other combo nor the rest of the load is lost.
    try {
      fillBriefCombo(*combo, QString::fromLatin1(type), false);
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Vud_Ocx: frmJh02: %s\n", e.what());
    }
  }
  setPlanDecimals();
  setupPlanGrid();
  layoutControls();

  const QString count = getSqlValue(QStringLiteral("SELECT COUNT(*) FROM tVUD_Cp WHERE NOT COALESCE(fCpFlag, 0) = 1"));
  // An empty string, meaning no value came back, is treated like a count of 0.
  if (count.isEmpty() || count.toLongLong() == 0) {
    ui::MsgBox(QStringLiteral("注意：系统尚未有任何产品，请先进行 [产品设置] ！"), ui::vbExclamation, windowTitle());
    cmdList->setEnabled(false);
    cmdPrint->setEnabled(false);
    return;
  }
  if (myState == 1) {
    setWindowTitle(QStringLiteral("生产计划"));
    fraKh->hide();
    Grid2->setColHidden(15, true);
  } else {
    setWindowTitle(QStringLiteral("采购计划"));
    cboType->removeItem(2);
  }
  // Laid out again because hiding fraKh frees its 450 twips for the grid.
  layoutControls();
  // The figures and suppliers a clerk sets on a purchase plan wait for 执行; the conditions of
  // the listing and the view are no work, and a production plan is only printed.
  trackInput(myState != 1);
  for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame2, chkDetail, chkPrice, txtKhSeek}) ignoreInput(w);
  // Selects the fullest calculation of the mode: index 2 for a production plan, index 1 for a
  // purchase plan, where item 2 was removed above.
  cboType->setCurrentIndex(cboType->count() - 1);
  cboKcType->setCurrentIndex(2);
  // Setting the indexes did not run the handler, so the columns are matched to them here before
  // the first listing.
  cboType_Click();
  cmdList_Click();
}

// Copies the decimals after getInvSys has run; if that call fails, the values vud() already holds
// are used. It has to come before the first listing, which formats cells with them, and before
// saving, which rounds prices with them.
void frmJh02::setPlanDecimals() {
  guarded(this, "frmJh02", [] { getInvSys(); });
  qtyDecimals_ = vud().qtyDecimals;
  priceDecimals_ = vud().priceDecimals;
}

// Sets headers, widths and the columns that stay hidden. Column 10 is hidden here for purchase
// plans, whereas for production plans cboType_Click switches it; columns 16 and 17 hold the
// supplier and product keys for cmdSave_Click.
void frmJh02::setupPlanGrid() {
  Grid2->setMaxCols(kCols);
  Grid2->setMaxRows(0);
  for (int c = 1; c <= kCols; ++c) {
    Grid2->SetText(c, 0, QString::fromUtf8(kHeaders[c - 1]));
    Grid2->setColWidth(c, kWidths[c - 1]);
  }
  Grid2->SetText(8, 0, twoLines("销售订单", "（在途）"));
  Grid2->SetText(9, 0, twoLines("采购订单", "（在途）"));
  if (myState == 1) {
    Grid2->SetText(10, 0, twoLines("组装数", "（在制）"));
    Grid2->SetText(11, 0, twoLines("拆分数", "（在制）"));
  } else {
    Grid2->SetText(10, 0, QStringLiteral("在组装数"));
    Grid2->SetText(11, 0, QStringLiteral("在拆分数"));
    Grid2->setColHidden(10, true);
  }
  Grid2->setColHidden(11, true);
  Grid2->setColHidden(16, true);
  Grid2->setColHidden(17, true);
  // Tall enough for the two-line headers in the font the grid shows them in.
  const int twoLinesPx = 2 * Grid2->view()->horizontalHeader()->fontMetrics().lineSpacing() + 6;
  Grid2->setRowHeight(0, std::max(20.0, Grid2->pixelsToRowHeight(twoLinesPx)));
  // L and M are the 12th and 13th columns, so the amount is plan quantity times cost price: 5 at
  // 2.50 gives 12.50. Row -1 addresses the column as a whole, as no rows exist yet.
  Grid2->setFormula(14, -1, QStringLiteral("L# * M#"));
}

// Shows the columns that take part in the chosen way: 8 and 9 for ways other than 0, and 10 for
// way 2 in a production plan.
void frmJh02::cboType_Click() {
  const int way = cboType->currentIndex();
  // Must come before limits is read below, as it may change the index that decides on columns 6
  // and 7.
  if (way == 0 && cboKcType->currentIndex() == 0) cboKcType->setCurrentIndex(2);
  Grid2->setColHidden(8, way == 0);
  Grid2->setColHidden(9, way == 0);
  if (myState == 1) Grid2->setColHidden(10, way != 2);
  const bool limits = cboKcType->currentIndex() != 0;
  Grid2->setColHidden(6, !limits);
  Grid2->setColHidden(7, !limits);
}

void frmJh02::cboKcType_Click() {
  // A target of 0 against the stock alone plans nothing.
  if (cboType->currentIndex() == 0) {
    if (cboKcType->currentIndex() == 0) cboKcType->setCurrentIndex(2);
    // With way 0 the limit columns are already on show, because cboType_Click never leaves index 0
    // selected for that way.
    return;
  }
  const bool limits = cboKcType->currentIndex() != 0;
  Grid2->setColHidden(6, !limits);
  Grid2->setColHidden(7, !limits);
}

// Collapses columns 5 to 11 to width 0, or gives them all the rounded width of column 12. It uses
// widths rather than the hidden flag, so the choices made by cboType_Click stay intact.
void frmJh02::chkDetail_Click() {
  const double w = chkDetail->isChecked() ? std::round(Grid2->ColWidth(12)) : 0;
  for (int c = 5; c <= 11; ++c) Grid2->setColWidth(c, w);
}

void frmJh02::chkCk_Click() {
  // Ticking the condition with nothing selected picks the first warehouse, so the filter does not
  // start out with an empty name.
  if (chkCk->isChecked() && cboCk->currentIndex() < 0 && cboCk->count() > 0) cboCk->setCurrentIndex(0);
}

void frmJh02::cmdList_Click() {
  // A new listing replaces the figures typed into this one.
  if (!confirmDropInput()) return;
  const int way = cboType->currentIndex();
  if (way < 0) {
    ui::MsgBox(QStringLiteral("请选择计算方式！"), ui::vbExclamation, windowTitle());
    cboType->setFocus();
    return;
  }
  // The kind of limit is not part of the query; it enters through the column 12 formula. Choosing
  // another one therefore changes the figures at the next listing.
  const int kind = cboKcType->currentIndex();
  PlanFilter f;
  f.byCk = chkCk->isChecked();
  f.ck = cboCk->currentText();
  f.byCode = chkCpCode->isChecked();
  f.code = txtCpCode->text();
  f.byName = chkCpName->isChecked();
  f.name = txtCpName->text();
  f.byZy = chkCpZy2->isChecked();
  f.zy = cboCpZy2->currentText();
  f.byCd = chkCpCd2->isChecked();
  f.cd = cboCpCd2->currentText();
  std::vector<PlanRow> rows;
  // Separates a failed query from one that found nothing: an empty result goes on and clears the
  // grid, a failure does not.
  bool listed = false;
  {
    ui::WaitCursor wait;
    guarded(this, "frmJh02", [&] {
      rows = listPlan(myState, way, f);
      listed = true;
    });
  }
  if (!listed) return;  // told; the grid keeps the last listing

  Grid2->setFormula(12, -1, planFormula(kind, way));
  Grid2->setColHidden(4, !f.byCk);
  Grid2->setRedraw(false);
  Grid2->setMaxRows(int(rows.size()));
  for (int i = 0; i < int(rows.size()); ++i) {
    const PlanRow& p = rows[size_t(i)];
    const int r = i + 1;
    Grid2->setRowHeight(r, 12);
    Grid2->SetText(1, r, p.code);
    Grid2->SetText(2, r, p.model.isEmpty() ? p.name : p.name + QLatin1Char('/') + p.model);
    Grid2->SetText(3, r, p.unit);
    Grid2->SetText(4, r, f.byCk ? f.ck : QString());
    Grid2->SetValue(5, r, p.stock);
    Grid2->SetValue(6, r, p.slMin);
    Grid2->SetValue(7, r, p.slMax);
    // Blanked first because the block below fills these cells only for some ways and modes;
    // otherwise a reused row could show figures or a supplier from an earlier listing.
    for (int c : {8, 9, 10, 11, 15, 16}) Grid2->SetText(c, r, QString());
    if (way != 0) {
      Grid2->SetValue(8, r, p.openSales);
      Grid2->SetValue(9, r, p.openPurchase);
      if (myState == 1) {
        Grid2->SetValue(10, r, p.inAssembly);
        Grid2->SetValue(11, r, 0.0);
      } else {
        // Proposes a supplier for the row, with its key in hidden column 16. For way 0 both cells
        // stay empty and the clerk has to choose.
        Grid2->SetText(15, r, p.khName);
        Grid2->SetValue(16, r, p.khID);
      }
    }
    Grid2->SetValue(13, r, p.price0);
    Grid2->SetValue(17, r, p.cpID);
  }
  // Columns 12 and 14 come from formulas, so they must be calculated before the loop below tests
  // column 12.
  Grid2->ReCalc();
  // Rows whose plan quantity is not above 0 are dropped.
  for (int r = Grid2->MaxRows(); r >= 1; --r)
    if (!(Grid2->number(12, r) > 0)) {
      Grid2->DeleteRows(r, 1);
      Grid2->setMaxRows(Grid2->MaxRows() - 1);
    }
  // Keeps the ranges below valid when no row is left.
  const int n = std::max(Grid2->MaxRows(), 1);
  const grid::CellRange numbers = grid::CellRange::block(5, 1, 14, n);
  Grid2->setCellType(numbers, grid::CellType::Float);
  Grid2->setTypeFloatMin(numbers, -99999999.99);
  Grid2->setTypeFloatMax(numbers, 99999999.99);
  Grid2->setTypeFloatDecimalPlaces(grid::CellRange::block(5, 1, 12, n), qtyDecimals_);
  Grid2->setTypeFloatDecimalPlaces(grid::CellRange::block(13, 1, 13, n), priceDecimals_);
  // Follows the general limits on columns 5 to 14, as it narrows column 13 to prices of 0 or more.
  // Put first, it would be overwritten.
  Grid2->setTypeFloatMin(grid::CellRange::block(13, 1, 13, n), 0);
  Grid2->setTypeFloatDecimalPlaces(grid::CellRange::block(14, 1, 14, n), 2);
  Grid2->setBackColor(grid::CellRange::block(6, 1, 7, n), kLimitBack);
  // Stops at column 11 so that the plan quantity and the price can still be changed.
  Grid2->setLock(grid::CellRange::block(3, 1, 11, n), true);
  Grid2->setRedraw(true);

  if (Grid2->MaxRows() == 0)
    ui::MsgBox(myState == 1 ? QStringLiteral("未有符合条件的产品生产计划！") : QStringLiteral("未有符合条件的产品采购计划！"),
               ui::vbExclamation, windowTitle());
  cmdSave->setEnabled(Grid2->MaxRows() > 0);
  // Filling the grid is not the clerk's work, so the new listing becomes the saved state from
  // which later typing is tracked.
  setInputSaved();
}

// Fills the supplier list from the search text. A positive result is assigned at once as if picked
// by hand, a negative one just moves the focus to the list, and 0 empties the list.
void frmJh02::txtKhSeek_Enter() {
  int found = 0;
  guarded(this, "frmJh02", [&] { found = seekCustomer(*cboKhList, txtKhSeek->text()); });
  if (found > 0 || found < 0) {
    cboKhList->setFocus();
    if (found > 0) cboKhList_Click();
    return;
  }
  ui::MsgBox(QStringLiteral("未有符合条件的") + lblKh->text() + QStringLiteral("资料！"), ui::vbInformation);
  cboKhList->clear();
  cboKhList->addItem(QString());
  cboKhList->setCurrentIndex(0);
  // The blank item yields an empty name and key 0, so this clears the supplier of the current row,
  // or of all rows when chkKhAll is ticked.
  cboKhList_Click();
}

// Writes the selected supplier's name and key into the grid, in every row when chkKhAll is ticked
// and otherwise in the active row if it is a real one. Name and key must be written together,
// since the order lines take the key while the check before saving looks at the name.
void frmJh02::cboKhList_Click() {
  if (Grid2->MaxRows() == 0) return;
  const QString item = cboKhList->currentText();
  const QString name = item.left(80).trimmed();
  const int32_t key = int32_t(vb::Val(item.mid(80)));
  auto put = [&](int r) {
    Grid2->SetText(15, r, name);
    Grid2->SetValue(16, r, key);
  };
  if (chkKhAll->isChecked()) {
    for (int r = 1; r <= Grid2->MaxRows(); ++r) put(r);
  } else if (const int r = Grid2->ActiveRow(); r >= 1 && r <= Grid2->MaxRows()) {
    put(r);
  }
}

void frmJh02::chkKhAll_Click() {
  // Ticking applies the shown supplier to all rows immediately; unticking leaves the rows as they
  // are.
  if (chkKhAll->isChecked()) cboKhList_Click();
}

// Makes the supplier box follow the row being entered. Moves within one row and moves to the
// header or outside the grid are ignored.
void frmJh02::Grid2_LeaveCell(int, int row, int, int newRow, bool&) {
  if (newRow == row || newRow < 1 || newRow > Grid2->MaxRows()) return;
  const QString name = Grid2->GetText(15, newRow).trimmed();
  const int32_t key = int32_t(Grid2->number(16, newRow));
  if (name.isEmpty() || key == 0) {
    cboKhList->setCurrentIndex(-1);
    return;
  }
  const QString item = supplierItem(name, key);
  int i = getListIndex(*cboKhList, item);
  // The row's supplier may not be among the last search results, so it is added to the list to be
  // shown.
  if (i < 0) {
    cboKhList->addItem(item);
    i = cboKhList->count() - 1;
  }
  cboKhList->setCurrentIndex(i);  // shown only: moving assigns no supplier
}

// Turns the listed rows into purchase orders; a production plan just gets a hint to print. All
// checks and the confirmation come before anything is written, and each early return leaves
// stored_ unchanged, which saveTypedInput relies on.
void frmJh02::cmdSave_Click() {
  const QString caption = windowTitle();
  if (myState == 1) {
    ui::MsgBox(QStringLiteral("请将本[生产计划单]打印后，根据本单制作[生产组装单]。"), ui::vbInformation, caption);
    return;
  }
  // The orders are new bills: they need the bill entry's add right, as the list's conversions do.
  if (checkPower(QStringLiteral("mnuVudDj"), 1) == 0) return;
  delBlankRows(*Grid2, 12);
  // Tested after delBlankRows, which may have emptied the grid.
  if (Grid2->MaxRows() == 0) return;
  // Stops at the first row without a supplier name and puts the cursor on that cell.
  for (int r = 1; r <= Grid2->MaxRows(); ++r)
    if (Grid2->GetText(15, r).trimmed().isEmpty()) {
      ui::MsgBox(QStringLiteral("请设置每一记录的产品供应商！"), ui::vbInformation, caption);
      Grid2->SetActiveCell(15, r);
      return;
    }
  if (ui::MsgBox(QStringLiteral("本操作将列表中的所有实际计划需求数，转化为多张“采购订单”，分别对应不同的供应商。继续？"),
                 ui::vbOKCancel | ui::vbQuestion, caption) != ui::vbOK)
    return;
  int count = 0;
  QString error;
  {
    ui::WaitCursor wait;
    // The rows of one supplier together.
    sortGrid(*Grid2, 15, 0);
    std::vector<PlanLine> lines;
    const double priceScale = std::pow(10.0, priceDecimals_);
    for (int r = 1; r <= Grid2->MaxRows(); ++r) {
      PlanLine l;
      l.row = r;
      l.cpID = int32_t(Grid2->number(17, r));
      l.khID = int32_t(Grid2->number(16, r));
      l.qty = Grid2->number(12, r);
      // Price and amount are rounded separately. With two price decimals, 3 pieces at 1.236 give a
      // price of 1.24 but an amount of 3.71, from 3.708, not 3.72.
      l.price = std::round(Grid2->number(13, r) * priceScale) / priceScale;
      l.amount = std::round(Grid2->number(14, r) * 100) / 100;
      lines.push_back(l);
    }
    count = writePurchaseOrders(lines, QDate::currentDate(), &error);
  }
  // Checked ahead of the other failures because it has its own message. After either kind of
  // failure the button stays enabled and the input counts as unsaved, so the clerk can try again.
  if (count == kNoOrderNumber) {
    ui::MsgBox(QStringLiteral("采购订单尚未设置单据编号格式，不能生成采购订单！"), ui::vbExclamation, caption);
    return;
  }
  if (count < 0) {
    ui::MsgBox(QStringLiteral("存盘错误：") + error + QStringLiteral("\r\n操作已经取消！"), ui::vbExclamation, caption);
    return;
  }
  // One plan makes its orders once: the next execution needs a new listing.
  cmdSave->setEnabled(false);
  stored_ = true;
  setInputSaved();
  ui::MsgBox(QStringLiteral("采购订单转化完毕，共生成 ") + QString::number(count) + QStringLiteral("张单据。"));
}

bool frmJh02::saveTypedInput() {
  // Cleared first so that the result tells about this attempt alone. It becomes true only if
  // cmdSave_Click reaches its end; a cancelled question, a failed check or a disabled button gives
  // false.
  stored_ = false;
  if (cmdSave->isEnabled()) cmdSave_Click();
  return stored_;
}

void frmJh02::cmdPrint_Click() {
  guarded(this, "frmJh02", [this] {
    getCompany();
    const QString ck = cboCk->currentText();
    vud().printVariables << chkCk->text()
                         << (chkCk->isChecked() && !ck.isEmpty() ? ck : QStringLiteral("所有仓库"));
    printGrid(*Grid2, QString(), windowTitle(), QString());
  });
}

void frmJh02::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  layoutControls();
}

// Places everything from top to bottom for the current size. Below the minimum it enlarges the
// window and returns, and the resulting resize event brings it back here to do the layout.
void frmJh02::layoutControls() {
  if (isMinimized()) return;
  const int w = ui::pxToTwips(width()), h = ui::pxToTwips(height());
  if (!isMaximized() && (w < kMinW || h < kMinH)) {
    setSizeTw(kMinW, kMinH);
    ui::centerForm(*this);
    return;
  }
  place(fraAction, -30, 0, w + 60, 540);
  // Buttons are placed from right to left, 1130 twips apart. At the minimum width of 9720, cmdQuit
  // starts at 8480, cmdPrint at 7350, cmdSave at 6220 and cmdList at 5090.
  int x = w + 60 - 200 - 1100;
  for (QPushButton* b : {cmdQuit, cmdPrint, cmdSave, cmdList}) {
    place(b, x, 75, 1100, 390);
    x -= 30 + 1100;
  }
  place(Frame1, -30, 540, w + 60, 800);
  place(Frame2, -30, 1340, w + 60, 800);
  int top = 2140;
  // isHidden tells whether the frame itself was hidden. isVisible would also be false while the
  // window has not been shown yet.
  if (!fraKh->isHidden()) {
    place(fraKh, -30, top, w + 60, 450);
    top += 450;
  }
  const int checks = h - 30 - 300;
  place(chkDetail, 60, checks, 1800, 300);
  place(chkPrice, 1980, checks, 1800, 300);
  const int gridTop = top + 45;
  // The grid takes the space between the frames and the tick boxes. At height 6900 with the
  // supplier frame shown, checks is 6570 and gridTop 2635, giving 3855. The floor of 300 matters
  // for a maximized window on a low screen, which skips the minimum size above.
  place(Grid2, 30, gridTop, w - 60, std::max(checks - 80 - gridTop, 300));
  place(Shape1, 30 - 30, gridTop - 20, w, std::max(checks - 80 - gridTop, 300) + 55);
  // The border frame overlaps the grid area, so it goes behind the other controls.
  Shape1->lower();
}

void openJh02Window(const WindowRequest& request) {
  frmJh02 f;
  // Property names are matched without regard to case and others are ignored. This must happen
  // before showModal, since the load branches on myState.
  for (const auto& [name, value] : request.props)
    if (name.compare(QStringLiteral("myState"), Qt::CaseInsensitive) == 0) f.myState = uint8_t(vb::CInt(value));
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
