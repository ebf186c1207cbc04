/*
 * Lists warehouse bills and their lines by a page of filters, and lets the clerk open, enter,
 * change, delete, approve, convert, print or pick them. The controls are read into a DjListFilter,
 * which becomes a query, whose rows fillListGrid writes into Grid1 (bills) or Grid2 (lines). Both
 * grids keep the bill's type and id in two hidden last columns, and the later actions read the
 * selected bill from there. invMode decides the shape of the window: below 99 a list of one bill
 * type, 99 a query over all types, from 100 on a picker that leaves its result in DjCode and DjJz.
 * It has to be set through setInvType before the form loads, because Form_Load branches on it.
 */
#include "zk_Vud_Ocx/frmDj01.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/Period.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/frmCkKc.h"
#include "zk_Vud_Ocx/frmDj02.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudGrid.h"
#include "zk_Vud_Ocx/mdlVudPrint.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"
#include "zk_Vud_Ocx/mdlVud_Text.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace zk_Vud_Ocx {

namespace {

// Sizes are in twips and become pixels when a control is placed. A row of filters takes 330 and
// the next starts 390 lower, which leaves a gap of 60.
constexpr int kDesignW = 9600, kDesignH = 7200;
constexpr int kPickW = 6555, kPickH = 6960;
constexpr int kBarH = 500, kRowH = 330, kRowStep = 390;
// Both counts include the two hidden columns for type and id. Code that reads a row back counts
// from the last column, so new columns belong before the three people's columns.
constexpr int kBillCols = 13, kLineCols = 19;

// The order is fixed by fillListGrid, setListColumns and the number lookup in pickBill, which all
// use column numbers. Moving a header means moving its column there too.
const char* const kBillHeaders[kBillCols] = {"日期", "单号",   "客户单位", "仓库1",  "仓库2",  "订单号", "摘要",
                                              "状态", "登录人", "经办人",   "审核人", "fInvType", "fInvID"};
const double kBillWidths[kBillCols] = {8.5, 10.87, 20.25, 7.87, 7.87, 10.62, 9.75, 8, 8.62, 8.62, 8.62, 6, 6};
const char* const kLineHeaders[kLineCols] = {"日期",  "单据类型", "单号",   "客户单位", "仓库",   "编码",   "品名规格",
                                              "单位",  "数量",     "单价",   "金额",     "税额",   "备注1",  "备注2",
                                              "登录人", "经办人",   "审核人", "fInvType", "fInvID"};
const double kLineWidths[kLineCols] = {8.5, 8.87, 10.87, 20.25, 7.87, 10, 16.75, 4.25, 7.87, 7.87,
                                       7.87, 8,    9,     9,     8,    8,  8,     6,    6};
// Grey is the background of approved rows, red the text of returns, whose type number is negative.
const QColor kApproved(224, 224, 224), kReturn(255, 0, 0);
// The bills tab's caption while no type is chosen: the bills of every type are listed.
const QString kAllBills = QStringLiteral("全部单据");

// The conversion menus: a plan becomes an inquiry or an order, an order its in- or
// out-bill, a bill its return. Transfers, counts, assemblies and returns have none.
struct ConvItem {
  const char* name;
  const char* caption;  // nullptr: a separator
  // A negative target is the return of the bill type with the same number: 1 入库单 leads to -1
  // 入库退货单.
  int16_t target;
};
struct ConvMenu {
  int16_t type;
  const char* name;
  const char* caption;
  std::vector<ConvItem> items;
};
// Built on the first call and kept. buildMenus makes one menu per entry, and a type without an
// entry simply gets no menu.
const std::vector<ConvMenu>& conversions() {
  static const std::vector<ConvMenu> menus = {
      {20, "mnuJh", "计划单", {{"mnuJhToXj", "产生：询价单", 21}, {"mnuJhToCg", "产生：采购订单", 23}, {"", nullptr, 0},
                                {"mnuJhToRk", "产生：入库单", 1}}},
      {21, "mnuXjAsk", "询价单", {{"mnuXjToOrder", "生成：采购订单", 23}, {"mnuXjToInv", "生成：入库单", 1},
                                  {"", nullptr, 0}, {"mnuXjToBj", "转为：报价单", 22}}},
      {22, "mnuBjAsk", "报价单", {{"mnuBjToOrder1", "生成：销售订单", 24}, {"mnuBjToInv1", "生成：出库单", 2},
                                  {"mnuBjToInvDx1", "生成：代销发货单", 6}, {"", nullptr, 0},
                                  {"mnuBjToXj", "转为：询价单", 21}}},
      {23, "mnuCgOrder", "采购订单", {{"mnuCgToInv", "生成：入库单", 1}, {"", nullptr, 0},
                                      {"mnuCgToXs", "转为：销售订单", 24}}},
      {24, "mnuXsOrder", "销售订单", {{"mnuXsToInv", "生成：出库单", 2}, {"mnuXsToInvDx", "生成：代销发货单", 6},
                                      {"", nullptr, 0}, {"mnuXsToCg", "转为：采购订单", 23}}},
      {1, "mnuRkInv", "入库单", {{"mnuRkToInvCk", "生成：出库单", 2}, {"mnuRkToInvDx", "生成：代销发货单", 6},
                                  {"", nullptr, 0}, {"mnuRkInvBack", "产生：入库退货单", -1}}},
      {2, "mnuCkInv", "出库单", {{"mnuCkInvBack", "产生：出库退货单", -2}}},
      {5, "mnuLsInv", "零售单", {{"mnuLsInvBack", "产生：零售退货单", -5}}},
      {6, "mnuDxInv1", "代销发货单", {{"mnuDxInvBack1", "产生：代销退货单", -6}}},
      {7, "mnuDxInv2", "代销结算单", {{"mnuDxInvBack2", "产生：代销结退单", -7}}},
  };
  return menus;
}

// Null and empty both come back as an empty string, so callers can test isEmpty alone, as
// fillListGrid does to see whether a bill has an approver.
QString textOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }
// Null counts as 0, and a value that is not numeric goes through Val, so a missing setting or
// amount does not interrupt the filling of a list.
double numberOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return 0;
  return v.isNumeric() ? v.toDouble() : vb::Val(v.toString());
}
// A value that does not convert to a valid date is shown by its first ten characters instead of
// being dropped.
QString dayOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return {};
  const QDate d = v.toDate();
  return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : v.toString().left(10);
}

QCheckBox* check(const char* text, QWidget* parent) { return new QCheckBox(QString::fromUtf8(text), parent); }
QPushButton* button(const char* text, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  // In a Qt dialog an auto-default button can take the Enter key. Here Enter moves the focus from
  // field to field, see eventFilter.
  b->setAutoDefault(false);
  return b;
}
QDateEdit* datePicker(QWidget* parent) {
  auto* d = new QDateEdit(parent);
  d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  d->setCalendarPopup(true);
  return d;
}

// Moves the focus on from w as the Tab key does.
void tabOn(QWidget* w) {
  w->setFocus(Qt::TabFocusReason);
  // The focus chain is a ring, so the search ends at w at the latest. If nothing else can take the
  // focus it stays on w.
  if (QWidget* next = w->nextInFocusChain(); next && next != w) {
    QWidget* n = next;
    // The parts of w (a date picker's edit field) hand the focus back to w: they are skipped.
    while (n != w && (w->isAncestorOf(n) || !n->isEnabled() || !n->isVisibleTo(w->window()) ||
                      n->focusPolicy() == Qt::NoFocus))
      n = n->nextInFocusChain();
    n->setFocus(Qt::TabFocusReason);
  }
}

}  // namespace

// Creates and connects the controls only. The type, warehouse and currency boxes stay empty until
// Form_Load and loadInvSetRow fill them from the database.
frmDj01::frmDj01(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmDj01"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
  setWindowTitle(QStringLiteral("仓库明细查询"));
  setSizeTw(kDesignW, kDesignH);
  const int16_t language = vud().Language;

  picTop = new QWidget(this);
  cmdCpKc = button("库存查询", picTop);
  // The position is the action number given to CmdAction_Click: 0 open, 1 new, 2 change, 3 delete,
  // 4 approve. Undoing an approval is action 5, which has no button and is reached through mnuSh.
  const char* const actions[5] = {"打开(&N)", "新增(&A)", "修改(&C)", "删除(&D)", "审核(&E)"};
  for (size_t i = 0; i < CmdAction.size(); ++i) CmdAction[i] = button(actions[i], picTop);
  cmdPrint = button("打印(&P)", picTop);
  cmdQuit = button("退出>>", picTop);

  SSTab1 = new QTabWidget(this);
  auto* tab0 = new QWidget;
  auto* tab1 = new QWidget;
  auto* tab2 = new QWidget;
  // The tab numbers are used as literals throughout: 0 bills, 1 lines, 2 filters. Inserting a tab
  // before the last would shift them all.
  SSTab1->addTab(tab0, QStringLiteral("合同清单"));
  SSTab1->addTab(tab1, QStringLiteral("明细清单"));
  SSTab1->addTab(tab2, QStringLiteral("条件查询"));
  Grid1 = new grid::Grid(tab0);
  cmdSelect = button("选定(&S)", tab0);
  Grid2 = new grid::Grid(tab1);

  // The filter page.
  optSelect = {new QRadioButton(QStringLiteral("[未审]"), tab2), new QRadioButton(QStringLiteral("[已审]"), tab2),
               new QRadioButton(QStringLiteral("所有单据"), tab2)};
  optSelect[0]->setChecked(true);
  chkInvType = check("单据类型", tab2);
  chkInvType->setChecked(true);
  cboInvType = new QComboBox(tab2);
  chkCrType = check("出入方式", tab2);
  cboCrType = new QComboBox(tab2);
  cboCrType->addItems({QStringLiteral("入库"), QStringLiteral("出库")});
  cboCrType->setEnabled(false);
  chkDate = check("日期", tab2);
  // The end date may be empty (the start day alone).
  dtpDate[0] = datePicker(tab2);
  // dtpDate[1] and dtpEnd_ are the same widget. The second pointer keeps the DateBox type, which
  // is needed for isNull, setNull and commit.
  dtpDate[1] = dtpEnd_ = new ui::DateBox(tab2);
  for (QDateEdit* d : dtpDate) d->setEnabled(false);
  lblTo = new QLabel(QStringLiteral("至"), tab2);
  const char* const people[3] = {"登录人", "经办人", "审核人"};
  for (size_t i = 0; i < 3; ++i) {
    chkJbr[i] = check(people[i], tab2);
    txtJbr[i] = new QLineEdit(tab2);
    txtJbr[i]->setMaxLength(20);
  }
  chkDh = check("单号", tab2);
  txtDh = new QLineEdit(tab2);
  chkDd = check("订单号", tab2);
  txtDd = new QLineEdit(tab2);
  chkKh = check("客户", tab2);
  txtKh = new QLineEdit(tab2);
  for (size_t i = 0; i < 2; ++i) {
    chkCk[i] = check(i == 0 ? "仓库1" : "仓库2", tab2);
    cboCk[i] = new QComboBox(tab2);
    cboCk[i]->setEditable(true);
  }
  chkZy = check("摘要", tab2);
  txtZy = new QLineEdit(tab2);
  // The filter boxes take what their columns hold.
  limitKeys(txtDh, 20, false, language);  // fInvNo
  limitKeys(txtDd, 20, false, language);  // fHtNo
  limitKeys(txtKh, 80, false, language);  // the customer's compname
  for (QComboBox* c : cboCk) limitKeys(c->lineEdit(), 20, false, language);
  limitKeys(txtZy, 20, false, language);  // fInvMemo
  chkHb = check("货币", tab2);
  cboHb = new QComboBox(tab2);
  const char* const products[5] = {"产品编码", "品名规格", "产品摘要", "产品产地", "限用仓位"};
  for (size_t i = 0; i < 5; ++i) {
    chkCp[i] = check(products[i], tab2);
    txtCp[i] = new QLineEdit(tab2);
    limitKeys(txtCp[i], i == 0 ? 20 : i == 1 ? 50 : 40, false, language);  // code, name, the other columns
  }
  for (size_t i = 0; i < 2; ++i) {
    chkBz[i] = check(i == 0 ? "备注" : "产品批号", tab2);
    txtBz[i] = new QLineEdit(tab2);
    chkPrice[i] = check(i == 0 ? "单价" : "金额", tab2);
    cboPrice[i] = new QComboBox(tab2);
    for (const QString& op : priceOperators()) cboPrice[i]->addItem(op);
    txtPrice[i] = new QLineEdit(QStringLiteral("0.00"), tab2);
    txtPrice[i]->setAlignment(Qt::AlignRight);
    limitKeys(txtPrice[i], 12, true, language);
    limitKeys(txtBz[i], 50, false, language);  // fInvOther1, fInvOther2
  }
  chkJz = check("查询[已结单据库]", tab2);
  chkDj = check("查询[单据]", tab2);
  chkDjMx = check("查询[单据明细]", tab2);
  // Both are hidden role switches, set from outside by openDj01Window: chkDj stands for the bills
  // tab, chkDjMx for the lines tab. They are ticked before their signals are connected, so nothing
  // runs here.
  chkDj->setChecked(true);
  chkDjMx->setChecked(true);
  chkDj->hide();
  chkDjMx->hide();
  cmdList = button("查询(&Q)", tab2);
  cmdSeekCancel = button("返回>>", tab2);

  buildMenus();
  setCancelButton(cmdQuit);
  // The pages get their size only when the tabs lay out.
  for (QWidget* page : {tab0, tab1, tab2}) page->installEventFilter(this);

  // Everything in this list gets its Enter key and focus handling from eventFilter. A new filter
  // box must be added here to take part, and the approval button is in it for its right-click
  // menu.
  for (QWidget* w : std::initializer_list<QWidget*>{
           txtDh, txtDd, txtKh, txtZy, txtJbr[0], txtJbr[1], txtJbr[2], txtCp[0], txtCp[1], txtCp[2], txtCp[3], txtCp[4],
           txtBz[0], txtBz[1], txtPrice[0], txtPrice[1], cboInvType, cboHb, cboPrice[0], cboPrice[1], dtpDate[0],
           dtpDate[1], optSelect[0], optSelect[1], optSelect[2], CmdAction[4]})
    w->installEventFilter(this);

  connect(cmdList, &QPushButton::clicked, this, &frmDj01::cmdList_Click);
  connect(cmdSeekCancel, &QPushButton::clicked, this, &frmDj01::cmdSeekCancel_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmDj01::cmdQuit_Click);
  connect(cmdSelect, &QPushButton::clicked, this, &frmDj01::cmdSelect_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmDj01::cmdPrint_Click);
  connect(cmdCpKc, &QPushButton::clicked, this, &frmDj01::cmdCpKc_Click);
  for (size_t i = 0; i < CmdAction.size(); ++i)
    connect(CmdAction[i], &QPushButton::clicked, this, [this, i] { CmdAction_Click(int(i)); });
  connect(Grid1, &grid::Grid::DblClick, this, &frmDj01::Grid1_DblClick);
  connect(Grid2, &grid::Grid::DblClick, this, &frmDj01::Grid2_DblClick);
  connect(Grid1, &grid::Grid::RightClick, this,
          [this](int, int, int row, const QPoint& at) { Grid1_RightClick(row, at); });
  // Clicks reach sortGrid with their row and column, header clicks included. The double-click
  // handlers ignore rows below 1, so sorting by the header does not open a bill.
  connect(Grid1, &grid::Grid::Click, this, [this](int col, int row) { sortGrid(*Grid1, col, row); });
  connect(Grid2, &grid::Grid::Click, this, [this](int col, int row) { sortGrid(*Grid2, col, row); });
  connect(Grid1, &grid::Grid::RowHeightChange, this, [this](int row, int) { Grid_RowHeightChange(Grid1, row); });
  connect(Grid2, &grid::Grid::RowHeightChange, this, [this](int row, int) { Grid_RowHeightChange(Grid2, row); });
  // clicked is emitted for the user's clicks but not for setChecked. Code that changes the tick
  // itself has to call chkInvType_Click afterwards, as Form_Load does.
  connect(chkInvType, &QCheckBox::clicked, this, &frmDj01::chkInvType_Click);
  // Filling the box changes its index as well. The flag keeps those changes from loading the
  // settings of a type nobody chose.
  connect(cboInvType, &QComboBox::currentIndexChanged, this, [this] {
    if (!fillingCombo_) cboInvType_Click();
  });
  connect(chkDate, &QCheckBox::clicked, this, &frmDj01::chkDate_Click);
  connect(chkCrType, &QCheckBox::clicked, this, &frmDj01::chkCrType_Click);
  connect(chkJz, &QCheckBox::clicked, this, &frmDj01::chkJz_Click);
  // toggled, unlike clicked, also fires on setChecked, so the tabs follow when openDj01Window sets
  // the roles from code.
  connect(chkDj, &QCheckBox::toggled, this, &frmDj01::chkDj_Click);
  connect(chkDjMx, &QCheckBox::toggled, this, &frmDj01::chkDjMx_Click);
  // Ticking a filter passes the focus to the next control in the tab order, which is the filter's
  // own box because each box is created right after its tick.
  for (QCheckBox* c : std::initializer_list<QCheckBox*>{chkDh, chkDd, chkKh, chkZy, chkHb, chkJbr[0], chkJbr[1], chkJbr[2],
                                                        chkCk[0], chkCk[1], chkBz[0], chkBz[1], chkPrice[0], chkPrice[1]})
    connect(c, &QCheckBox::clicked, this, [c](bool on) {
      if (on) tabOn(c);
    });
  for (size_t i = 0; i < chkCp.size(); ++i)
    connect(chkCp[i], &QCheckBox::clicked, this, [this, i](bool on) {
      if (on) txtCp[i]->setFocus(Qt::TabFocusReason);
    });
  connect(SSTab1, &QTabWidget::currentChanged, this, &frmDj01::SSTab1_Click);
}

frmDj01::~frmDj01() = default;

void frmDj01::buildMenus() {
  mnuSh = new QMenu(QStringLiteral("审核操作"), this);
  mnuSh->setObjectName(QStringLiteral("mnuSh"));
  QAction* ok = mnuSh->addAction(QStringLiteral("单据审核"));
  ok->setObjectName(QStringLiteral("mnuShOk"));
  QAction* un = mnuSh->addAction(QStringLiteral("单据反审核"));
  un->setObjectName(QStringLiteral("mnuShUn"));
  // The two entries run the same path as the buttons, with 4 to approve and 5 to undo an approval.
  connect(ok, &QAction::triggered, this, [this] { CmdAction_Click(4); });
  connect(un, &QAction::triggered, this, [this] { CmdAction_Click(5); });
  for (const ConvMenu& m : conversions()) {
    auto* menu = new QMenu(QString::fromUtf8(m.caption), this);
    menu->setObjectName(QString::fromLatin1(m.name));
    for (const ConvItem& item : m.items) {
      if (!item.caption) {
        menu->addSeparator();
        continue;
      }
      QAction* a = menu->addAction(QString::fromUtf8(item.caption));
      a->setObjectName(QString::fromLatin1(item.name));
      // Copied into locals so that the lambda keeps its own values. The loop references would no
      // longer exist when the entry is chosen.
      const int16_t source = m.type, target = item.target;
      // Action 1 with the list flag -1 means a new bill made from the selected one. For 生成：入库单 on
      // a 采购订单 this is openDjForm(1, 1, 23, -1): the entry window gets invType 1, OldType 23 and
      // the id of the selected order.
      connect(a, &QAction::triggered, this, [this, source, target] { openDjForm(1, target, source, -1); });
    }
    convertMenus[m.type] = menu;
  }
}

// Gives nullptr for a type without conversions, such as a return, so the caller has to check. The
// menus belong to the form.
QMenu* frmDj01::conversionMenu(int16_t type) const {
  const auto it = convertMenus.find(type);
  return it == convertMenus.end() ? nullptr : it->second;
}

// A picker is asked for by the type plus 200, which keeps negative types above the limit of 100:
// 202 gives type 2, and 199 gives type -1. Lower values are the type itself, or 99 for all types.
void frmDj01::setInvType(int16_t value) {
  invMode = value;
  curInvType = value >= 100 ? int16_t(value - 200) : value;
}

void frmDj01::initListGrids() {
  Grid1->setMaxCols(kBillCols);
  Grid2->setMaxCols(kLineCols);
  Grid1->setMaxRows(0);
  Grid2->setMaxRows(0);
  // Grid columns count from 1 and the arrays from 0, hence c - 1. Row 0 is the header.
  for (int c = 1; c <= kBillCols; ++c) {
    Grid1->SetText(c, 0, QString::fromUtf8(kBillHeaders[c - 1]));
    Grid1->setColWidth(c, kBillWidths[c - 1]);
  }
  for (int c = 1; c <= kLineCols; ++c) {
    Grid2->SetText(c, 0, QString::fromUtf8(kLineHeaders[c - 1]));
    Grid2->setColWidth(c, kLineWidths[c - 1]);
  }
  for (grid::Grid* g : {Grid1, Grid2}) {
    // The designed width counts characters of another font: a whole date, a whole number
    // of the delivered patterns and the system owner's name must still show.
    const QFontMetrics fm = g->fontMetrics();
    // Widens a column to the text's width measured in digits plus one, and does not narrow it. A
    // text as wide as ten digits asks for 11, so a designed width of 8.5 gives way.
    auto fit = [&](int col, const QString& text) {
      const double chars = double(fm.horizontalAdvance(text)) / fm.horizontalAdvance(u'0') + 1;
      g->setColWidth(col, std::max(g->ColWidth(col), chars));
    };
    fit(1, QStringLiteral("0000-00-00"));
    const bool bills = g == Grid1;
    fit(bills ? 2 : 3, QStringLiteral("00000000RK000"));
    // These are the login, handler and approver columns: 9 to 11 of the 13 in Grid1, 15 to 17 of
    // the 19 in Grid2.
    for (int c = g->MaxCols() - 4; c <= g->MaxCols() - 2; ++c) fit(c, QStringLiteral("系统负责人"));
    // The last two columns hold the bill's id and type. They are hidden but must stay filled, as
    // every action on a selected row depends on them.
    g->setColHidden(g->MaxCols(), true);
    g->setColHidden(g->MaxCols() - 1, true);
    g->setRowHeight(0, 18);
  }
}

void frmDj01::loadInvSysSettings() {
  db::Recordset rs = vudConn().open(QStringLiteral(
      "SELECT fSysDate, fSysDay, fSysAuto1, fSysDjBz1, fSysDjBz2, fSysDeciSl, fSysDeciDj FROM tVUD_InvSys"));
  // Without a settings row the designed captions, the decimals and the shared period stay as they
  // were.
  if (rs.EOF_()) return;
  autoApprove = uint8_t(numberOf(rs["fSysAuto1"]));
  VudRecord& r = vud();
  const QDate month = rs["fSysDate"].toDate();
  // An invalid month leaves the shared period untouched. Form_Load then uses today's date if no
  // valid period was set before.
  if (month.isValid()) {
    r.sysDate = month;
    r.periodStart = shared::getStartDate(month, int(numberOf(rs["fSysDay"])));
    // The period ends one day before the same day of the next month: a start on the 26th gives an
    // end on the 25th.
    r.periodEnd = r.periodStart.addMonths(1).addDays(-1);
  }
  // The two remark fields take their captions from the settings. An empty caption hides the tick,
  // the box and the matching column of Grid2, 13 or 14, together.
  for (size_t i = 0; i < 2; ++i) {
    const QString caption = textOf(rs[i == 0 ? "fSysDjBz1" : "fSysDjBz2"]);
    const int col = 13 + int(i);
    if (!caption.isEmpty()) {
      chkBz[i]->setText(caption);
      Grid2->SetText(col, 0, caption);
    }
    chkBz[i]->setHidden(caption.isEmpty());
    txtBz[i]->setHidden(caption.isEmpty());
    Grid2->setColHidden(col, caption.isEmpty());
  }
  qtyDecimals_ = int(numberOf(rs["fSysDeciSl"]));
  priceDecimals_ = int(numberOf(rs["fSysDeciDj"]));
}

// Fits the filter page to one bill type. A type that has no row, or is marked as not in use,
// returns false and leaves the controls as they were for the previous type. What is hidden here
// also decides the list columns, since setListColumns reads it back from the ticks.
bool frmDj01::loadInvSetRow(int16_t type) {
  db::Connection& c = vudConn();
  db::Recordset rs =
      c.open(QStringLiteral("SELECT * FROM tVUD_InvSet WHERE fSetNo = ? AND fSetNoUse_ <> 1 ORDER BY fRowID"), {int(type)});
  if (rs.EOF_()) return false;
  curInvType = int16_t(numberOf(rs["fSetNo"]));
  const bool customer = int(numberOf(rs["fSetKhType"])) != -1;
  // Unticked before it is hidden, because listFilter reads the tick whether or not it can be seen.
  if (!customer) chkKh->setChecked(false);
  chkKh->setVisible(customer);
  txtKh->setVisible(customer);
  for (size_t i = 0; i < 2; ++i) {
    // A negative kind means the type has no such warehouse. Otherwise the kind also limits which
    // warehouses the box offers, and the type supplies the caption.
    const int kind = int(numberOf(rs[i == 0 ? "fSetCkType1" : "fSetCkType2"]));
    if (kind >= 0) {
      chkCk[i]->setText(textOf(rs[i == 0 ? "fSetCkName1" : "fSetCkName2"]));
      chkCk[i]->show();
      cboCk[i]->show();
      fillCombo(QStringLiteral("SELECT fCkName, 0 AS aaa FROM tVUD_Ck") + getCkWhere(int16_t(kind), QString()) +
                    QStringLiteral(" ORDER BY ") + c.dialect().orderBy(QStringLiteral("fCkCode")),
                *cboCk[i], 20, false);
      // A single warehouse is chosen at once. With several, none is preselected.
      cboCk[i]->setCurrentIndex(cboCk[i]->count() == 1 ? 0 : -1);
    } else {
      chkCk[i]->setChecked(false);
      chkCk[i]->hide();
      cboCk[i]->hide();
    }
  }
  fillCurrencies();
  const bool orders = numberOf(rs["fSetDjDd_"]) != 0;
  if (!orders) chkDd->setChecked(false);
  chkDd->setVisible(orders);
  txtDd->setVisible(orders);
  return true;
}

// Refills the box from scratch, so a currency chosen earlier goes back to the first one each time
// the settings of a type are loaded.
void frmDj01::fillCurrencies() {
  fillCombo(QStringLiteral("SELECT MoneyCode, 0 AS aa FROM Moneys ORDER BY ") +
                vudConn().dialect().orderBy(QStringLiteral("MoneyType"), true),
            *cboHb, 3, false);
  cboHb->setCurrentIndex(cboHb->count() > 0 ? 0 : -1);
}

// The order matters: the grids need their columns before the settings rename and hide some, and
// the period must be read before the date boxes take it. Only then does invMode decide which
// window this becomes and whether a list is run at once.
void frmDj01::Form_Load() {
  SSTab1->blockSignals(true);  // the designed tab: no tab change is run
  SSTab1->setCurrentIndex(2);
  SSTab1->blockSignals(false);
  setFormFont(*this, vud().Language);
  initListGrids();
  // The settings and the type list are read in separate guarded blocks, so an error in the first
  // does not keep the second from running.
  guarded(this, "frmDj01", [this] { loadInvSysSettings(); });
  guarded(this, "frmDj01", [this] {
    fillingCombo_ = true;
    // The code takes the first three characters of each item. chosenType and typeNameOfItem cut
    // the item at the same place.
    fillCombo(QStringLiteral("SELECT fSetNo, fSetName FROM tVUD_InvSet WHERE fSetNo < 50 AND fSetNoUse_ <> 1 "
                             "ORDER BY fRowID"),
              *cboInvType, 3, true);
    cboInvType->setCurrentIndex(-1);
    fillingCombo_ = false;
    fillCurrencies();
  });
  // Cleared once more outside the block, because an error inside leaves it before its own reset.
  // With the flag still set, choosing a type would have no effect.
  fillingCombo_ = false;
  dtpDate[0]->setDate(vud().periodStart.isValid() ? vud().periodStart : QDate::currentDate());
  dtpDate[1]->setDate(vud().periodEnd.isValid() ? vud().periodEnd : QDate::currentDate());
  cboPrice[0]->setCurrentIndex(0);
  cboPrice[1]->setCurrentIndex(0);
  cboCrType->setCurrentIndex(0);
  // The page starts on unapproved bills. When the setting is 1, bills of both states are listed
  // from the start.
  if (autoApprove == 1) optSelect[2]->setChecked(true);

  if (invMode >= 100) {
    setSizeTw(kPickW, kPickH);
    ui::centerForm(*this);
    setWindowTitle(QStringLiteral("单据调入"));
    for (QPushButton* b : CmdAction) b->hide();
    cmdCpKc->hide();
    // The lines tab is hidden directly, without touching chkDjMx. The list goes to Grid1 anyway,
    // because chkDj stays ticked.
    SSTab1->setTabVisible(1, false);
    SSTab1->setCurrentIndex(0);
    cmdList->show();
    cmdSeekCancel->hide();
    optSelect[2]->setChecked(true);
    // Changing the index runs cboInvType_Click and with it loadInvSetRow, so the filters and
    // columns of the type are in place before cmdList_Click queries.
    cboInvType->setCurrentIndex(getListIndexByCode(*cboInvType, curInvType, 3));
    layoutControls();
    cmdList_Click();
  } else if (invMode == 99) {
    ui::centerForm(*this);
    setWindowTitle(QStringLiteral("仓库明细查询"));
    cboInvType->setCurrentIndex(getListIndexByCode(*cboInvType, 2, 3));
    // Every type is listed until the clerk ticks one.
    chkInvType->setChecked(false);
    // setChecked emits no clicked signal, so the handler is called by hand to show the filters for
    // all types and switch the type box off.
    chkInvType_Click();
    SSTab1->setTabText(0, kAllBills);
    // Only opening remains possible in this mode. runList enables the buttons again only below 99,
    // so they stay off here.
    for (int i = 1; i <= 4; ++i) CmdAction[size_t(i)]->setEnabled(false);
    cmdSelect->hide();
  } else {
    ui::centerForm(*this);
    cmdSelect->hide();
    // The window belongs to one type, so the tick stays on and neither it nor the type box can be
    // changed.
    chkInvType->setEnabled(false);
    cboInvType->setEnabled(false);
    cboInvType->setCurrentIndex(getListIndexByCode(*cboInvType, curInvType, 3));
    layoutControls();
    // The first list runs without the message for an empty result, so a type with no bills yet
    // opens quietly.
    runList(false);
  }
  for (size_t i = 0; i < 2; ++i) {
    const QString caption = getSqlValue(QStringLiteral("SELECT BriefTypeName FROM Brief WHERE BriefType = ?"),
                                        {i == 0 ? QStringLiteral("fCpZy") : QStringLiteral("fCpCd")});
    // The captions of ticks 2 and 3, summary and origin, can be renamed in the Brief table. A
    // missing or empty name keeps the built-in one.
    if (!caption.isEmpty()) chkCp[2 + i]->setText(caption);
  }
  layoutControls();
}

// Reads the number from the first three characters, so an item starting with "23 " gives 23.
// Without a selection the type set by the opener or by the last loadInvSetRow is used.
int16_t frmDj01::chosenType() const {
  if (cboInvType->currentIndex() < 0) return curInvType;
  return int16_t(vb::Val(cboInvType->currentText().left(3)));
}

QString frmDj01::typeNameOfItem() const { return cboInvType->currentText().mid(3); }

// A snapshot of the whole filter page. Values are copied even when their tick is off, and the by
// flags tell which of them count.
DjListFilter frmDj01::listFilter() const {
  DjListFilter f;
  // 0 asks for unapproved bills, 1 for approved ones, 2 for both.
  f.approval = optSelect[1]->isChecked() ? 1 : optSelect[2]->isChecked() ? 2 : 0;
  f.bills = chkDj->isChecked();
  f.archive = chkJz->isChecked();
  f.byType = chkInvType->isChecked();
  f.invType = chosenType();
  f.byInOut = chkCrType->isChecked();
  // The box positions 0 and 1 become 1 for in and 2 for out. No selection counts as in.
  f.inOut = int16_t(cboCrType->currentIndex() == 1 ? 2 : 1);
  for (size_t i = 0; i < 3; ++i) {
    f.byPerson[i] = chkJbr[i]->isChecked();
    f.person[i] = txtJbr[i]->text();
  }
  f.byCurrency = chkHb->isChecked();
  f.currency = cboHb->currentText();
  f.byDate = chkDate->isChecked();
  f.from = dtpDate[0]->date();
  // An emptied end date is passed on as an invalid QDate, which is how the filter knows that only
  // the start day was given.
  f.to = dtpEnd_->isNull() ? QDate() : dtpEnd_->date();
  f.byNo = chkDh->isChecked();
  f.no = txtDh->text();
  f.byOrderNo = chkDd->isChecked();
  f.orderNo = txtDd->text();
  f.byCustomer = chkKh->isChecked();
  f.customer = txtKh->text();
  f.byMemo = chkZy->isChecked();
  f.memo = txtZy->text();
  for (size_t i = 0; i < 2; ++i) {
    f.byCk[i] = chkCk[i]->isChecked();
    f.ck[i] = cboCk[i]->currentText();
    f.byRemark[i] = chkBz[i]->isChecked();
    f.remark[i] = txtBz[i]->text();
    f.byPrice[i] = chkPrice[i]->isChecked();
    // A combo without a selection reports -1, which is raised to the first operator.
    f.priceOp[i] = std::max(0, cboPrice[i]->currentIndex());
    f.price[i] = txtPrice[i]->text();
  }
  for (size_t i = 0; i < 5; ++i) {
    f.byCp[i] = chkCp[i]->isChecked();
    f.cp[i] = txtCp[i]->text();
  }
  return f;
}

DjListQuery frmDj01::buildListSql() {
  // The namespace is written out because the member of the same name would hide the free function.
  // The table name is kept for openDjForm, which needs to know where the rows on screen came from,
  // whatever is ticked by then.
  DjListQuery q = zk_Vud_Ocx::buildListSql(listFilter(), vudConn().dialect());
  djTable = q.djTable;
  return q;
}

// Returns false only after a database error, which it has already reported. An empty query or no
// rows gives an empty grid and true, so the caller can tell "nothing found" from "failed".
bool frmDj01::fillListGrid(const DjListQuery& query) {
  // One grid is filled per run. With both roles ticked that is Grid1, and Grid2 keeps what it had.
  grid::Grid* g = chkDj->isChecked() ? Grid1 : Grid2;
  const bool bills = g == Grid1;
  g->setRedraw(false);
  g->setMaxRows(0);
  bool ok = true;
  try {
    if (!query.sql.isEmpty()) {
      db::Recordset rs = vudConn().open(query.sql, query.params);
      const int n = int(rs.RecordCount());
      g->setMaxRows(n);
      if (!bills && n > 0) {
        // Columns 9 to 12 are quantity, price, amount and tax. They become number cells before any
        // value is set; quantity and price take their decimals from the settings, the other two
        // have 2.
        g->setCellType(grid::CellRange::block(9, 1, 12, n), grid::CellType::Float);
        const int decimals[4] = {qtyDecimals_, priceDecimals_, 2, 2};
        for (int c = 9; c <= 12; ++c) {
          const grid::CellRange r = grid::CellRange::block(c, 1, c, n);
          g->setTypeFloatDecimalPlaces(r, decimals[c - 9]);
          g->setTypeFloatMin(r, -99999999.99);
          g->setTypeFloatMax(r, 99999999.99);
        }
      }
      const QColor buttonFace = QApplication::palette().color(QPalette::Button);
      int row = 0, current = 0;
      for (; !rs.EOF_(); rs.MoveNext()) {
        ++row;
        const int type = int(numberOf(rs["fInvType"]));
        const int32_t id = int32_t(numberOf(rs["fInvID"]));
        const bool approved = !textOf(rs["fInvSHR"]).isEmpty();
        const int last = g->MaxCols();
        if (bills) {
          const int flag = int(numberOf(rs["fFlag"]));
          const QString texts[11] = {dayOf(rs["fInvDate"]),  textOf(rs["fInvNo"]),   textOf(rs["CompName"]),
                                     textOf(rs["fCkName"]),  textOf(rs["fCkName2"]), textOf(rs["fHtNo"]),
                                     textOf(rs["fInvMemo"]), flag == 1   ? QStringLiteral("中止执行")
                                                             : flag == 2 ? QStringLiteral("执行中")
                                                             : flag == 3 ? QStringLiteral("完毕")
                                                                         : QString(),
                                     textOf(rs["fInvDLR"]),  textOf(rs["fInvJbr"]),  textOf(rs["fInvSHR"])};
          for (int c = 1; c <= 11; ++c) g->SetText(c, row, texts[c - 1]);
          // A halted bill is written in the button colour, which takes precedence over the red of
          // a return: type -2 with flag 1 is not red.
          if (flag == 1) g->setForeColor(grid::CellRange::block(1, row, last, row), buttonFace);
          else if (type < 0) g->setForeColor(grid::CellRange::block(1, row, last, row), kReturn);
          // Finds the bill that was last opened, so that a refill after the entry window closes
          // puts the cursor back on it. The first match wins, and 0 means the bill is not in the
          // list.
          if (id == lastInvID && current == 0) current = row;
        } else {
          const QString gg = textOf(rs["fCpGG"]);
          // The specification follows the name after a slash, and the slash is left out when there
          // is none.
          const QString texts[8] = {dayOf(rs["fInvDate"]),   textOf(rs["fSetName"]), textOf(rs["fInvNo"]),
                                    textOf(rs["CompName"]),  textOf(rs["fCkName"]),  textOf(rs["fCpCode"]),
                                    textOf(rs["fCpName"]) + (gg.isEmpty() ? QString() : QStringLiteral("/") + gg),
                                    textOf(rs["fCpUnit"])};
          for (int c = 1; c <= 8; ++c) g->SetText(c, row, texts[c - 1]);
          g->SetValue(9, row, numberOf(rs["fInvSL"]));
          g->SetValue(10, row, numberOf(rs["fInvDJ"]));
          g->SetValue(11, row, numberOf(rs["fInvJE"]));
          g->SetValue(12, row, numberOf(rs["fInvTax"]));
          g->SetText(13, row, textOf(rs["fInvOther1"]));
          g->SetText(14, row, textOf(rs["fInvOther2"]));
          g->SetText(15, row, textOf(rs["fInvDLR"]));
          g->SetText(16, row, textOf(rs["fInvJbr"]));
          g->SetText(17, row, textOf(rs["fInvSHR"]));
        }
        if (approved) g->setBackColor(grid::CellRange::block(1, row, last, row), kApproved);
        // Type and id are stored as text. CmdAction_Click and openDjForm turn them back into
        // numbers with Val.
        g->SetText(last - 1, row, QString::number(type));
        g->SetText(last, row, QString::number(id));
        g->setRowHeight(row, 12);
      }
      if (row > 0) g->setLock(grid::CellRange::block(1, 1, g->MaxCols(), row), true);
      if (current > 0) g->SetActiveCell(1, current);
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Vud_Ocx: frmDj01: fillListGrid: %s\n", e.what());
    // An error halfway through would leave some rows filled and others blank, so the grid is
    // emptied.
    g->setMaxRows(0);
    ok = false;
    // Drawing is switched on before the message, since the box holds up the code below it while
    // the grid is still in view.
    g->setRedraw(true);
    ui::MsgBox(QStringLiteral("查询失败：") + e.message(), ui::vbExclamation, windowTitle());
  }
  g->setRedraw(true);
  return ok;
}

void frmDj01::setListColumns() {
  // Applied whether or not the window is shown yet, so a list filled while it opens has
  // the columns of its type too.
  Grid1->setColHidden(6, chkDd->isHidden());
  // isHidden reports an explicit hide. isVisible would also be false for every control on a tab
  // that is not in front, and would drop all these columns.
  Grid1->setColHidden(3, chkKh->isHidden());
  Grid1->setColHidden(4, chkCk[0]->isHidden());
  Grid1->setColHidden(5, chkCk[1]->isHidden());
  Grid2->setColHidden(4, chkKh->isHidden());
  Grid2->setColHidden(5, chkCk[0]->isHidden());
}

void frmDj01::cmdList_Click() {
  // An end date still being typed is taken, or refused with the date message.
  if (dtpEnd_->commit()) runList(true);
}

// The common path of the query button and of the opening of a one-type window. Captions and
// columns are set before the query, and rows found bring the list to the front. warnEmpty decides
// whether an empty result is reported.
void frmDj01::runList(bool warnEmpty) {
  SSTab1->setTabText(0, chkInvType->isChecked() ? typeNameOfItem() : kAllBills);
  if (invMode == 99)
    setWindowTitle(QStringLiteral("仓库明细查询：") + SSTab1->tabText(0));
  else if (invMode < 99)
    setWindowTitle(SSTab1->tabText(0));
  setListColumns();
  ui::WaitCursor wait;
  // ok keeps a failed query, which fillListGrid has reported, from being announced a second time
  // as an empty one.
  const bool ok = fillListGrid(buildListSql());
  if ((SSTab1->isTabVisible(1) && Grid2->MaxRows() > 0) || (SSTab1->isTabVisible(0) && Grid1->MaxRows() > 0))
    cmdSeekCancel_Click();
  else if (ok && warnEmpty)
    ui::MsgBox(QStringLiteral("未有符合条件的单据记录！"), ui::vbExclamation, windowTitle());
  // Bills from the closed archive can be opened but not entered, changed, deleted or approved, so
  // actions 1 to 4 follow the archive tick.
  if (invMode < 99)
    for (int i = 1; i <= 4; ++i) CmdAction[size_t(i)]->setEnabled(!chkJz->isChecked());
}

// Goes from the filter page back to the list. runList uses it too, as the way to show its result.
void frmDj01::cmdSeekCancel_Click() {
  if (SSTab1->isTabVisible(0)) {
    SSTab1->setCurrentIndex(0);
    // runList can get here while the window is still loading, when the grid is not visible and is
    // not given the focus.
    if (Grid1->isVisible()) Grid1->setFocus();
  } else {
    SSTab1->setCurrentIndex(1);
    if (Grid2->isVisible()) Grid2->setFocus();
  }
  setActionButtons(true);
}

void frmDj01::setActionButtons(bool show) {
  // The picker has these buttons hidden for good, and the window over all types leaves them as
  // Form_Load set them.
  if (invMode >= 99) return;
  cmdCpKc->setVisible(show);
  for (QPushButton* b : CmdAction) b->setVisible(show);
  cmdPrint->setVisible(show);
  cmdQuit->setVisible(show);
  // On the filter page the cancel button leads back to the list, and on a list it closes the
  // window.
  setCancelButton(show ? cmdQuit : cmdSeekCancel);
}

void frmDj01::SSTab1_Click(int) {
  // A page that was hidden can still have an old size, so it is laid out again when it comes to
  // the front.
  layoutPages();
  if (SSTab1->currentIndex() == 2) {
    setActionButtons(false);
    if (cboInvType->isEnabled()) cboInvType->setFocus();
    if (cmdList->isVisibleTo(this)) cmdList->raise();
  } else {
    setActionButtons(true);
    if (SSTab1->currentIndex() == 0 && cmdSelect->isVisibleTo(this)) cmdSelect->raise();
  }
}

// Refills the list after another window may have changed the bills. It applies only to a one-type
// window whose lines tab is hidden; the others keep their list until the next query.
void frmDj01::Form_Activate() {
  if (invMode >= 99 || SSTab1->isTabVisible(1)) return;
  setListColumns();
  guarded(this, "frmDj01", [this] { fillListGrid(buildListSql()); });
  SSTab1->setCurrentIndex(0);
}

void frmDj01::showEvent(QShowEvent* event) {
  ui::Form::showEvent(event);
  // A window can get more than one show event, for instance when it is restored. The widening and
  // the first refill are for the first one only.
  if (!activated_) {
    activated_ = true;
    // A list opens as wide as the columns of its lists in view, bills and lines. The pages,
    // whose width the grids take, have their size only now, all that of the page in view.
    if (invMode < 100) {
      int wanted = 0;
      if (SSTab1->isTabVisible(0)) wanted = Grid1->widthForColumns();
      if (SSTab1->isTabVisible(1)) wanted = std::max(wanted, Grid2->widthForColumns());
      // The difference is what the page lacks: 700 pixels of columns on a page of 600 ask for 100
      // more. The window is centred again only if it really grew.
      if (grid::widenWindow(*this, wanted - SSTab1->currentWidget()->width())) ui::centerForm(*this);
    }
    Form_Activate();
  }
}

// Goes by which tabs exist for the user, not by the one in front. If both are visible, the bills
// grid supplies the selected row.
grid::Grid* frmDj01::listGridInView() const { return SSTab1->isTabVisible(0) ? Grid1 : Grid2; }

void frmDj01::CmdAction_Click(int index) {
  // A new bill takes its type from the filter page and needs no row. The other actions take the
  // type from the selected row, which matters when the list mixes types.
  if (index == 1) {
    if (!billTypeIsSet(chosenType())) return;
    openDjForm(1, chosenType(), 0, 0);
    return;
  }
  grid::Grid* g = listGridInView();
  const int row = g->ActiveRow();
  // An empty list or a cursor on the header leaves nothing to act on.
  if (row < 1 || row > g->MaxRows()) return;
  openDjForm(uint8_t(index), int16_t(vb::Val(g->GetText(g->MaxCols() - 1, row))), 0, 0);
}

// The one way into the entry window: right, selected bill, approval state, then the modal window
// and a refill. srcType is the type a conversion starts from, and listFlag -1 marks such a
// conversion.
void frmDj01::openDjForm(uint8_t action, int16_t type, int16_t srcType, int16_t listFlag) {
  // Every action but opening changes bills: it needs the bill entry's right for it, the
  // undoing of an approval the approval right.
  static const int16_t rightOf[] = {0, 1, 2, 3, 4, 4};
  if (action >= 1 && action <= 5 && checkPower(QStringLiteral("mnuVudDj"), rightOf[action]) == 0) return;
  QString approver;
  // Only a plain new bill goes without a selected row. A conversion is also action 1, but needs
  // the row as its source.
  if (!(action == 1 && listFlag != -1)) {
    grid::Grid* g = listGridInView();
    const int row = g->ActiveRow();
    if (row < 1 || row > g->MaxRows()) return;
    const int last = g->MaxCols();
    lastInvID = int32_t(vb::Val(g->GetText(last, row)));
    // The approver stands two columns before the id, which is column 11 in Grid1 and 17 in Grid2.
    // An empty name means unapproved.
    approver = g->GetText(last - 2, row);
    if (lastInvID <= 0) return;
  }
  // An approved bill can still be opened and converted, so 0 and 1 are not stopped here.
  if ((action == 2 || action == 3 || action == 4) && !approver.isEmpty()) {
    ui::MsgBox(QStringLiteral("该单据已经审核！"), ui::vbExclamation);
    return;
  }
  if (action == 5) {
    if (approver.isEmpty()) {
      ui::MsgBox(QStringLiteral("该单据尚未审核！"), ui::vbExclamation);
      return;
    }
    const VudRecord& r = vud();
    // Allowed are the user whose name equals ZgName and the approver of this bill. With ZgName A
    // and approver B, A and B may undo it and C may not. The empty test keeps a missing user name
    // from matching an empty ZgName.
    if ((r.UserName.isEmpty() || r.UserName != r.ZgName) && approver != r.UserName) {
      ui::MsgBox(QStringLiteral("反审核：必须是“系统管理员”或者是该单据原“审核人”，才能够操作！"), ui::vbExclamation);
      return;
    }
  }
  {
    // The inner block destroys the entry window before the list is read again.
    frmDj02 bill;
    // 1 tells the entry window that the listed bill comes from the archive table.
    bill.JzState = djTable.compare(QStringLiteral("tVUD_CkDj_Bak"), Qt::CaseInsensitive) == 0 ? 1 : 0;
    bill.oldInvID = lastInvID;
    bill.Action = action;
    bill.invType = type;
    bill.OldType = action == 1 ? srcType : type;
    ui::showModal(bill);
  }
  Form_Activate();
}

// In the picker a double click chooses the bill and closes, elsewhere it opens the bill.
void frmDj01::Grid1_DblClick(int, int row) {
  if (row < 1) return;
  if (invMode >= 100) pickBill(row);
  else CmdAction_Click(0);
}

void frmDj01::Grid2_DblClick(int, int row) {
  if (row >= 1) CmdAction_Click(0);
}

void frmDj01::Grid1_RightClick(int row, const QPoint& globalPos) {
  if (Grid1->MaxRows() < 1) return;
  // The clicked row becomes the selected one, so the menu and the bill it converts agree.
  if (row >= 1) Grid1->SetActiveCell(1, row);
  const int r = Grid1->SelectedBlock().r1;
  if (r < 1 || r > Grid1->MaxRows()) return;
  // The menu depends on the row's own type, so a list of mixed types offers each bill its own
  // conversions.
  if (QMenu* menu = conversionMenu(int16_t(vb::Val(Grid1->GetText(Grid1->MaxCols() - 1, r))))) menu->popup(globalPos);
}

void frmDj01::CmdAction_RightPress(int index, const QPoint& globalPos) {
  if (index == 4) mnuSh->popup(globalPos);
}

// Leaves the bill number from column 2, or an empty string without a valid row, and whether the
// archive was searched. unload then closes the window, and pickDj reads both members.
void frmDj01::pickBill(int row) {
  DjCode = row >= 1 && row <= Grid1->MaxRows() ? Grid1->GetText(2, row) : QString();
  DjJz = chkJz->isChecked() ? 1 : 0;
  unload();
}

void frmDj01::cmdSelect_Click() { pickBill(Grid1->ActiveRow()); }

void frmDj01::cmdQuit_Click() {
  // An empty number tells the caller that nothing was chosen, even if a row was selected.
  DjCode.clear();
  unload();
}

void frmDj01::cmdPrint_Click() {
  // A date still being typed is taken over first. If it is refused, nothing is printed.
  if (!dtpEnd_->commit()) return;
  const bool bills = SSTab1->isTabVisible(0);
  grid::Grid* g = bills ? Grid1 : Grid2;
  guarded(this, "frmDj01", [] { getCompany(); });
  const bool dated = chkDate->isChecked();
  const QDate end = dtpDate[1]->date();
  const QString ck0 = cboCk[0]->currentText();
  // The shared list alternates names and values. A filter that is off still adds an empty value,
  // because leaving it out would pair every later name with the wrong text.
  QStringList& v = vud().printVariables;
  v << QStringLiteral("查询内容")
    << windowTitle() + QStringLiteral("-") + (bills ? QStringLiteral("查询") : SSTab1->tabText(1))
    << QStringLiteral("起始日期") << (dated ? dtpDate[0]->date().toString(QStringLiteral("yyyy-MM-dd")) : QString())
    << QStringLiteral("截止日期")
    << (dated && !dtpEnd_->isNull() ? end.toString(QStringLiteral("yyyy-MM-dd")) : QString()) << chkCk[0]->text()
    << (chkCk[0]->isChecked() ? ck0 : QString()) << chkCk[1]->text()
    << (chkCk[1]->isChecked() ? cboCk[1]->currentText() : QString()) << QStringLiteral("仓库备注")
    << (chkCk[0]->isChecked() ? getSqlValue(QStringLiteral("SELECT fCkMemo FROM tVUD_Ck WHERE fCkName = ?"), {ck0})
                              : QString());
  if (bills) printGrid(*Grid1, QStringLiteral("zkVud_Dj01"), QStringLiteral("单据查询"), QString());
  else printGrid(*Grid2, QStringLiteral("zkVud_Dj02"), QStringLiteral("单据明细查询"), QString());
}

void frmDj01::cmdCpKc_Click() {
  openStockView(0);
  // The entry of bills can have gone on meanwhile, so the list is read again on return.
  Form_Activate();
}

void frmDj01::chkInvType_Click() {
  guarded(this, "frmDj01", [this] {
    if (chkInvType->isChecked()) {
      cboInvType->setEnabled(true);
      loadInvSetRow(chosenType());
      tabOn(chkInvType);
    } else {
      // Without a type the page borrows the layout of type 1, and the lines below replace its
      // first warehouse caption with a general one.
      loadInvSetRow(1);
      chkCk[0]->setText(QStringLiteral("仓库"));
      chkCk[0]->show();
      cboCk[0]->show();
      // A filter that cannot be seen must not narrow the list.
      chkCk[1]->setChecked(false);
      chkCk[1]->hide();
      cboCk[1]->hide();
      cboInvType->setEnabled(false);
    }
  });
}

void frmDj01::cboInvType_Click() {
  if (chkInvType->isChecked() && cboInvType->currentIndex() >= 0)
    guarded(this, "frmDj01", [this] { loadInvSetRow(chosenType()); });
}

void frmDj01::chkDate_Click() {
  for (QDateEdit* d : dtpDate) d->setEnabled(chkDate->isChecked());
  if (chkDate->isChecked()) tabOn(chkDate);
}

void frmDj01::chkCrType_Click() {
  cboCrType->setEnabled(chkCrType->isChecked());
  if (chkCrType->isChecked()) tabOn(chkCrType);
}

void frmDj01::chkJz_Click() {
  // The archive is searched for approved bills by default. The choice can be changed afterwards,
  // and clearing the tick does not set it back.
  if (chkJz->isChecked()) optSelect[1]->setChecked(true);
}

void frmDj01::chkDj_Click() { SSTab1->setTabVisible(0, chkDj->isChecked()); }
void frmDj01::chkDjMx_Click() { SSTab1->setTabVisible(1, chkDjMx->isChecked()); }

// Dragging one row gives all rows its height. The flag stops the handler from answering the
// changes it makes itself.
void frmDj01::Grid_RowHeightChange(grid::Grid* g, int row) {
  if (row < 1 || settingHeights_) return;
  settingHeights_ = true;
  const double h = g->RowHeight(row);
  for (int r = 1; r <= g->MaxRows(); ++r) g->setRowHeight(r, h);
  settingHeights_ = false;
}

// Handles in one place what the watched controls share. Returning true consumes the event;
// everything else goes on to the base form.
bool frmDj01::eventFilter(QObject* watched, QEvent* e) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (e->type() == QEvent::Resize && watched == SSTab1->currentWidget()) {
    // Hidden pages keep a stale size until shown: only the page in view counts.
    layoutPages(static_cast<QWidget*>(watched));
  } else if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter works like Tab and goes no further, so it does not reach a button or the control
      // itself.
      tabOn(static_cast<QWidget*>(watched));
      return true;
    }
    if (watched == dtpEnd_ && key == Qt::Key_Delete) {
      // Delete empties the end date as a whole, which leaves the start day alone in the filter.
      dtpEnd_->setNull();
      return true;
    }
  } else if (e->type() == QEvent::FocusOut && box && box != txtPrice[0] && box != txtPrice[1]) {
    auto* fe = static_cast<QFocusEvent*>(e);
    // The focus is still changing at this moment, so going back to the refused box waits for the
    // event loop. The box is the timer's context, which drops the call if the box is destroyed
    // first. The upper-casing of bill and order numbers is skipped when the user merely switches
    // to another window.
    if (refusesQuote(box, fe)) QTimer::singleShot(0, box, [box] { box->setFocus(); });
    else if ((box == txtDh || box == txtDd) && !windowSwitch(fe)) box->setText(box->text().toUpper());
  } else if (e->type() == QEvent::MouseButtonPress && watched == CmdAction[4]) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() == Qt::RightButton) {
      CmdAction_RightPress(4, me->globalPosition().toPoint());
      return true;
    }
  }
  return ui::Form::eventFilter(watched, e);
}

void frmDj01::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  layoutControls();
}

void frmDj01::layoutControls() {
  // A minimized window has no useful size to lay the controls out by.
  if (isMinimized()) return;
  const int w = widthTw(), h = heightTw();
  place(picTop, 0, 0, w + 60, kBarH);
  place(cmdCpKc, 120, 80, 1100, kRowH + 30);
  int x = w + 60 - 150;
  // Placed from right to left, each 900 wide with a gap of 30. For a width of 9600 退出 starts at
  // 8610, 打印 at 7680 and 打开 at 3030, clear of the stock button, which ends at 1220.
  for (QPushButton* b : {cmdQuit, cmdPrint, CmdAction[4], CmdAction[3], CmdAction[2], CmdAction[1], CmdAction[0]}) {
    x -= 900;
    place(b, x, 80, 900, kRowH + 30);
    x -= 30;
  }
  const int tabLeft = 60, tabTop = kBarH;
  place(SSTab1, tabLeft, tabTop, std::max(3000, w - 2 * tabLeft), std::max(3000, h - tabTop));
  // Follows the placing of SSTab1, because the page in front takes its size from it.
  layoutPages();
}

void frmDj01::layoutPages(QWidget* page) {
  // Inside the tabs, in the pages' own coordinates (all pages have one size).
  if (!page) page = SSTab1->currentWidget();
  const int pw = ui::pxToTwips(page->width()), ph = ui::pxToTwips(page->height());
  // For a page 6000 high the button's top is at 5540 and the grids above it are 5460 high. On a
  // very low page the grids keep 600.
  const int selectTop = ph - 100 - kRowH - 30;
  auto placeIn = [](QWidget* wgt, int l, int t, int ww, int hh) {
    wgt->setGeometry(ui::twipsToPx(l), ui::twipsToPx(t), ui::twipsToPx(ww), ui::twipsToPx(hh));
  };
  placeIn(cmdSelect, pw - 350 - 1100, selectTop, 1100, kRowH + 30);
  // Both grids end above the place of "选定(&S)", shown or not.
  placeIn(Grid1, 0, 0, pw, std::max(600, selectTop - 80));
  placeIn(Grid2, 0, 0, pw, std::max(600, selectTop - 80));
  layoutFilters();
  // Comes after layoutFilters, which has just put the same button among the filters. The picker
  // has it at the lower right corner instead.
  if (invMode >= 100) placeIn(cmdList, pw - 350 - 1100, selectTop, 1100, kRowH + 30);
}

// Two columns of a tick and its box at fixed places, independent of the page's size. The right one
// ends at 4580 + 1800 = 6380, within the picker's width of 6555. Filters hidden for a type keep
// their place, so the others do not move.
void frmDj01::layoutFilters() {
  auto placeIn = [](QWidget* wgt, int l, int t, int ww, int hh) {
    wgt->setGeometry(ui::twipsToPx(l), ui::twipsToPx(t), ui::twipsToPx(ww), ui::twipsToPx(hh));
  };
  const int lx = 150, lb = 1380, rx = 3350, rb = 4580, bw = 1800, cw = 1200;
  // Row 0 starts at 120 and row 12 at 4800, and the two buttons stand 60 below that.
  auto left = [&](int row) { return 120 + row * kRowStep; };
  for (size_t i = 0; i < 3; ++i) placeIn(optSelect[i], lx + int(i) * 1050, left(0), 1050, kRowH);
  placeIn(chkInvType, lx, left(1), cw, kRowH);
  placeIn(cboInvType, lb, left(1), bw, kRowH);
  placeIn(chkCrType, lx, left(2), cw, kRowH);
  placeIn(cboCrType, lb, left(2), bw, kRowH);
  placeIn(chkDate, lx, left(3), cw, kRowH);
  placeIn(dtpDate[0], lb, left(3), bw, kRowH);
  placeIn(lblTo, lb - 300, left(4), 250, kRowH);
  placeIn(dtpDate[1], lb, left(4), bw, kRowH);
  for (size_t i = 0; i < 3; ++i) {
    placeIn(chkJbr[i], lx, left(5 + int(i)), cw, kRowH);
    placeIn(txtJbr[i], lb, left(5 + int(i)), bw, kRowH);
  }
  placeIn(chkDh, lx, left(8), cw, kRowH);
  placeIn(txtDh, lb, left(8), bw, kRowH);
  placeIn(chkDd, lx, left(9), cw, kRowH);
  placeIn(txtDd, lb, left(9), bw, kRowH);
  placeIn(chkKh, lx, left(10), cw, kRowH);
  placeIn(txtKh, lb, left(10), bw, kRowH);
  for (size_t i = 0; i < 2; ++i) {
    placeIn(chkCk[i], lx, left(11 + int(i)), cw, kRowH);
    placeIn(cboCk[i], lb, left(11 + int(i)), bw, kRowH);
  }
  placeIn(chkZy, rx, left(0), cw, kRowH);
  placeIn(txtZy, rb, left(0), bw, kRowH);
  placeIn(chkHb, rx, left(1), cw, kRowH);
  placeIn(cboHb, rb, left(1), bw, kRowH);
  // Index 1 is the amount and sits near the top of this column. Index 0, the unit price, comes
  // below the remark boxes.
  placeIn(chkPrice[1], rx, left(2), cw, kRowH);
  placeIn(cboPrice[1], rb, left(2), 600, kRowH);
  placeIn(txtPrice[1], rb + 630, left(2), bw - 630, kRowH);
  for (size_t i = 0; i < 5; ++i) {
    placeIn(chkCp[i], rx, left(3 + int(i)), cw, kRowH);
    placeIn(txtCp[i], rb, left(3 + int(i)), bw, kRowH);
  }
  for (size_t i = 0; i < 2; ++i) {
    placeIn(chkBz[i], rx, left(8 + int(i)), cw, kRowH);
    placeIn(txtBz[i], rb, left(8 + int(i)), bw, kRowH);
  }
  placeIn(chkPrice[0], rx, left(10), cw, kRowH);
  placeIn(cboPrice[0], rb, left(10), 600, kRowH);
  placeIn(txtPrice[0], rb + 630, left(10), bw - 630, kRowH);
  placeIn(chkJz, rx, left(11), 2400, kRowH);
  placeIn(cmdList, rx, left(12) + 60, 1100, kRowH + 30);
  placeIn(cmdSeekCancel, rx + 1200, left(12) + 60, 1100, kRowH + 30);
}

void openDj01Window(const WindowRequest& request) {
  frmDj01 f;
  // The properties are gone through twice: the type has to be known before the form loads, while
  // the two roles may only change once the loading query has run.
  for (const auto& [name, value] : request.props)
    if (name.compare(QStringLiteral("invType"), Qt::CaseInsensitive) == 0) f.setInvType(int16_t(vb::CInt(value)));
  // A list of one type needs the type's settings: its captions, warehouses and columns.
  if (f.invMode < 99 && !billTypeIsSet(f.curInvType)) return;
  // The opening query runs with both roles ticked; the opener then drops one.
  f.ensureLoaded();
  for (const auto& [name, value] : request.props) {
    if (name.compare(QStringLiteral("chkDj"), Qt::CaseInsensitive) == 0) f.chkDj->setChecked(value.toBool());
    if (name.compare(QStringLiteral("chkDjMx"), Qt::CaseInsensitive) == 0) f.chkDjMx->setChecked(value.toBool());
  }
  ui::showModal(f);
}

// Shows the picker and returns the chosen bill number, empty when the window was left by 退出.
// closed may be null; otherwise it receives 1 if the bill was picked with the archive ticked.
QString pickDj(int16_t billType, uint8_t* closed) {
  frmDj01 f;
  // Type 2 is passed as 202 and a return of type -1 as 199, both in the picker's range from 100
  // on.
  f.setInvType(int16_t(billType + 200));
  ui::showModal(f);
  if (closed) *closed = f.DjJz;
  return f.DjCode;
}

}  // namespace zk_Vud_Ocx
