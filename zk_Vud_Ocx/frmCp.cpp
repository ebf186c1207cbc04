/*
 * Runs the product window: a grid of products, a record panel and a search page on three tabs,
 * over the table tVUD_Cp. Form_Load sets up columns, captions and lists, then listProducts fills
 * the grid, and the current row goes through showRowProduct to loadProduct, which fills the panel
 * and sets curCpID(). CmdAction_Click opens the panel in an edit mode, cmdSave_Click checks and
 * stores according to that mode, and cmdSaveCancel_Click closes it and lists again. With a code or
 * name preset by the opener the window works as a picker, whose result is the key left in
 * curCpID().
 */
#include "zk_Vud_Ocx/frmCp.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudCp.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudGrid.h"
#include "zk_Vud_Ocx/mdlVudGys.h"
#include "zk_Vud_Ocx/mdlVudList.h"
#include "zk_Vud_Ocx/mdlVudPrint.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"
#include "zk_Vud_Ocx/mdlVud_Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace zk_Vud_Ocx {

namespace {

// The position in this table is also the index into kCaptions and lblName, so the order is fixed:
// 0 to 4 belong to the basic group, 5 to 8 are the prices, 9 and 10 the stock limits, 11 to 14 the
// last group. The constructor, Form_Load and eventFilter use these numbers directly.
constexpr const char* kColumnsOf[15] = {"fCpCode",   "fCpName",   "fCpGG",     "fCpUnit",  "fCpBarCode",
                                        "fCpPrice0", "fCpPrice1", "fCpPrice2", "fCpPrice3", "fCpSlMin",
                                        "fCpSlMax",  "fCkName",   "fCpCw",     "fCpZy",    "fCpCd"};
// Built-in captions, shown until Form_Load asks getFieldCaption for each column, and kept where
// that call answers with a tab.
constexpr const char* kCaptions[15] = {"编码",   "品名",   "规格",     "单位",     "参考码",   "成本价",   "批发价",  "代销价",
                                       "零售价", "库存下限", "库存上限", "限用仓库", "限用仓位", "产品类别", "产品产地"};
const QString kTable = QStringLiteral("tVUD_Cp");

// Builds a number format: 2 gives "0.00", while 0 or a negative count gives "0" without a decimal
// point.
QString pattern(int decimals) {
  return decimals <= 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
}

QString textOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }
// A null or empty field counts as 0, and text that is not numeric goes through vb::Val instead of
// a direct conversion.
double numberOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return 0;
  return v.isNumeric() ? v.toDouble() : vb::Val(v.toString());
}

}  // namespace

// Builds and connects the controls without touching the database; captions, list contents and
// products follow in Form_Load. Sizes and positions are in twips.
frmCp::frmCp(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmCp"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("产品管理"));
  setFixedSizeTw(9090, 5685);
  const int16_t language = vud().Language;

  cmdCpKc = new QPushButton(QStringLiteral("库存查询"), this);
  cmdColSet = new QPushButton(QStringLiteral("选项设置"), this);
  cmdKhRefresh = new QPushButton(QStringLiteral("供应商刷新"), this);
  // The index of these buttons is the edit mode that CmdAction_Click stores: 1 adds, 2 changes, 3
  // deletes.
  CmdAction[1] = new QPushButton(QStringLiteral("新增(&A)"), this);
  CmdAction[2] = new QPushButton(QStringLiteral("修改(&C)"), this);
  CmdAction[3] = new QPushButton(QStringLiteral("删除(&D)"), this);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), this);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  QPushButton* bar[] = {cmdCpKc, cmdColSet, cmdKhRefresh, CmdAction[1], CmdAction[2], CmdAction[3], cmdPrint, cmdQuit};
  // A step of 1110 with a width of 1050 leaves a gap of 60; the eighth button starts at 90 + 7 *
  // 1110 = 7860 and ends at 8910, inside the window width of 9090.
  for (int i = 0; i < 8; ++i) place(bar[i], 90 + i * 1110, 60, 1050, 375);
  mnuSet = new QMenu(QStringLiteral("设置"), this);
  mnuColSet = mnuSet->addAction(QStringLiteral("栏目设置"));
  mnuColSave = mnuSet->addAction(QStringLiteral("栏目样式保存"));

  SSTab1 = new QTabWidget(this);
  place(SSTab1, 60, 510, 8970, 5115);
  auto* page0 = new QWidget;
  auto* page1 = new QWidget;
  auto* page2 = new QWidget;
  SSTab1->addTab(page0, QStringLiteral("产品清单"));
  SSTab1->addTab(page1, QStringLiteral("产品信息"));
  SSTab1->addTab(page2, QStringLiteral("条件查询"));
  // Typed input is tracked for the form as a whole, and the search page is then taken out, so that
  // filling in a condition does not count as an unsaved product.
  trackInput();
  ignoreInput(page2);  // the search conditions are no part of a product

  Grid1 = new grid::Grid(page0);
  ui::place(Grid1, 60, 60, 8760, 4200);
  cmdOK = new QPushButton(QStringLiteral("选定(&O)"), page0);
  ui::place(cmdOK, 7620, 4320, 1200, 375);
  // Being visible is what marks the picker: Form_Load shows this button for a preset code or name,
  // and a double click or Enter in the grid then chooses the row instead of opening the record
  // tab.
  cmdOK->hide();

  // Record tab.
  fra1 = new QGroupBox(QStringLiteral("基本信息"), page1);
  fra2 = new QGroupBox(QStringLiteral("价格信息"), page1);
  fra3 = new QGroupBox(QStringLiteral("其它信息"), page1);
  ui::place(fra1, 60, 60, 2880, 2700);
  ui::place(fra2, 3000, 60, 2640, 2700);
  ui::place(fra3, 5700, 60, 3120, 4140);
  // Makes the caption for column i and keeps the database column name in its Tag property. The
  // label sits 30 twips below the top of its box so that the two line up.
  auto rowLabel = [&](int i, QWidget* frame, int top) {
    lblName[size_t(i)] = new QLabel(QString::fromUtf8(kCaptions[i]), frame);
    lblName[size_t(i)]->setProperty("Tag", QString::fromLatin1(kColumnsOf[i]));
    ui::place(lblName[size_t(i)], 120, top + 30, 840, 255);
  };
  auto box = [&](QWidget* frame, int top, int width = 1800) {
    auto* b = new QLineEdit(frame);
    ui::place(b, 960, top, width, 315);
    return b;
  };
  auto combo = [&](QWidget* frame, int top, int left = 960, int width = 1800) {
    auto* c = new QComboBox(frame);
    c->setEditable(true);
    ui::place(c, left, top, width, 315);
    return c;
  };
  for (int i = 0; i < 5; ++i) rowLabel(i, fra1, 300 + i * 450);
  txtCpCode = box(fra1, 300);
  txtCpName = box(fra1, 750);
  txtCpGG = box(fra1, 1200);
  cboCpUnit = combo(fra1, 1650);
  txtCpBarCode = box(fra1, 2100);
  limitKeys(txtCpCode, 20, false, language);
  limitKeys(txtCpName, 50, false, language);
  limitKeys(txtCpGG, 30, false, language);
  limitKeys(txtCpBarCode, 20, false, language);
  // Labels 5 to 10 share one column of rows: the four prices take rows 0 to 3 and the two limits
  // rows 4 and 5, hence the 4 + i below. The first limit box is therefore at 300 + 4 * 390 = 1860,
  // level with label 9.
  for (int i = 0; i < 6; ++i) rowLabel(5 + i, fra2, 300 + i * 390);
  for (size_t i = 0; i < 4; ++i) {
    txtPrice[i] = box(fra2, 300 + int(i) * 390, 1500);
    txtPrice[i]->setAlignment(Qt::AlignRight);
    txtPrice[i]->setText(QStringLiteral("0.00"));
    limitKeys(txtPrice[i], 12, true, language);
  }
  for (size_t i = 0; i < 2; ++i) {
    txtSl[i] = box(fra2, 300 + int(4 + i) * 390, 1500);
    txtSl[i]->setAlignment(Qt::AlignRight);
    txtSl[i]->setText(QStringLiteral("0"));
    limitKeys(txtSl[i], 10, true, language);
  }
  for (int i = 0; i < 4; ++i) rowLabel(11 + i, fra3, 300 + i * 420);
  // The underline marks the three captions that react to the mouse: eventFilter answers a double
  // click or right click on labels 12 to 14.
  for (int i = 12; i < 15; ++i) {
    QFont f = lblName[size_t(i)]->font();
    f.setUnderline(true);
    lblName[size_t(i)]->setFont(f);
  }
  cboCpck = combo(fra3, 300, 1080);
  cboCpCw = combo(fra3, 720, 1080);
  cboCpZy = combo(fra3, 1140, 1080);
  cboCpCd = combo(fra3, 1560, 1080);
  lblGYS = new QLabel(QStringLiteral("供应商"), fra3);
  QFont bold = lblGYS->font();
  bold.setBold(true);
  lblGYS->setFont(bold);
  ui::place(lblGYS, 120, 2070, 840, 255);
  txtKhSeek = new QLineEdit(fra3);
  ui::place(txtKhSeek, 1080, 2040, 1800, 315);
  limitKeys(txtKhSeek, 30, false, language);
  // Not editable, unlike the other lists here, because an item carries the supplier's name in its
  // first 80 characters and the id after them. loadProduct writes that form and cmdSave_Click
  // takes it apart.
  cboKhList = new QComboBox(fra3);
  ui::place(cboKhList, 120, 2460, 2760, 315);
  chkStop = new QCheckBox(QStringLiteral("停用（Ｘ）"), page1);
  ui::place(chkStop, 120, 2880, 1500, 315);
  // A hidden carrier for fCpPicture: loadProduct puts the stored value in and cmdSave_Click puts
  // it back into the row, so a change to other fields passes the picture on as it was.
  txtCpPic = new QLineEdit(page1);
  txtCpPic->hide();
  cmdSave = new QPushButton(QStringLiteral("确定(&S)"), page1);
  cmdSaveCancel = new QPushButton(QStringLiteral("返回>>"), page1);
  ui::place(cmdSave, 5700, 4260, 1200, 375);
  ui::place(cmdSaveCancel, 7020, 4260, 1200, 375);
  cmdSave->hide();
  cmdSaveCancel->hide();

  // Search tab.
  auto* s1 = new QGroupBox(QStringLiteral("基本信息"), page2);
  auto* s2 = new QGroupBox(QStringLiteral("价格信息"), page2);
  auto* s3 = new QGroupBox(QStringLiteral("其它信息"), page2);
  ui::place(s1, 60, 60, 2880, 2100);
  ui::place(s2, 3000, 60, 2640, 2100);
  ui::place(s3, 5700, 60, 3120, 2520);
  // Creates one condition row, a check box and its text box, and stores both through the
  // references. The boxes in the third group are wider, as that frame is.
  auto searchRow = [&](QWidget* frame, int top, QCheckBox*& chk, QLineEdit*& txt) {
    chk = new QCheckBox(frame);
    ui::place(chk, 120, top, 1200, 315);
    txt = new QLineEdit(frame);
    ui::place(txt, 1380, top, frame == s3 ? 1620 : 1380, 315);
  };
  searchRow(s1, 300, chkCpCode2, txtCpCode2);
  searchRow(s1, 750, chkCpName2, txtCpName2);
  searchRow(s1, 1200, chkCpBarCode2, txtCpBarCode2);
  searchRow(s3, 300, chkCpCk2, txtCpck2);
  searchRow(s3, 720, chkCpCw2, txtCpCw2);
  searchRow(s3, 1140, chkCpZy2, txtCpZy2);
  searchRow(s3, 1560, chkCpCd2, txtCpCd2);
  searchRow(s3, 1980, chkCpGys2, txtCpGYS2);
  chkCpGys2->setText(QStringLiteral("供应商"));
  for (size_t i = 0; i < 4; ++i) {
    chkPrice2[i] = new QCheckBox(s2);
    ui::place(chkPrice2[i], 120, 300 + int(i) * 420, 1020, 315);
    cboPrice2[i] = new QComboBox(s2);
    // The chosen text itself is the operator handed on by search(), so these entries are data for
    // the condition as well as display.
    cboPrice2[i]->addItems({QStringLiteral(" ="), QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>")});
    ui::place(cboPrice2[i], 1140, 300 + int(i) * 420, 600, 315);
    txtPrice2[i] = new QLineEdit(s2);
    txtPrice2[i]->setAlignment(Qt::AlignRight);
    ui::place(txtPrice2[i], 1800, 300 + int(i) * 420, 720, 315);
    limitKeys(txtPrice2[i], 10, true, language);
  }
  chkStop2 = new QCheckBox(QStringLiteral("已经停用（Ｘ）"), page2);
  ui::place(chkStop2, 120, 2280, 1800, 315);
  chkStop2->hide();  // no condition reads it
  cmdList = new QPushButton(QStringLiteral("查询(&Q)"), page2);
  cmdSeekBack = new QPushButton(QStringLiteral("返回>>"), page2);
  ui::place(cmdList, 5700, 4260, 1200, 375);
  ui::place(cmdSeekBack, 7020, 4260, 1200, 375);

  connect(CmdAction[1], &QPushButton::clicked, this, [this] { CmdAction_Click(1); });
  connect(CmdAction[2], &QPushButton::clicked, this, [this] { CmdAction_Click(2); });
  connect(CmdAction[3], &QPushButton::clicked, this, [this] { CmdAction_Click(3); });
  connect(cmdSave, &QPushButton::clicked, this, &frmCp::cmdSave_Click);
  connect(cmdSaveCancel, &QPushButton::clicked, this, &frmCp::cmdSaveCancel_Click);
  connect(cmdList, &QPushButton::clicked, this, &frmCp::cmdList_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmCp::cmdOK_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmCp::cmdQuit_Click);
  connect(cmdKhRefresh, &QPushButton::clicked, this, &frmCp::cmdKhRefresh_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmCp::cmdPrint_Click);
  connect(cmdCpKc, &QPushButton::clicked, this, &frmCp::cmdCpKc_Click);
  connect(cmdColSet, &QPushButton::clicked, this, &frmCp::mnuColSet_Click);
  connect(mnuColSet, &QAction::triggered, this, &frmCp::mnuColSet_Click);
  connect(mnuColSave, &QAction::triggered, this, &frmCp::mnuColSave_Click);
  // The customContextMenuRequested signal is sent under this policy alone; without it a right
  // click on the button would not open the menu.
  cmdColSet->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(cmdColSet, &QPushButton::customContextMenuRequested, this,
          [this](const QPoint& at) { mnuSet->popup(cmdColSet->mapToGlobal(QPoint(at.x(), cmdColSet->height()))); });
  connect(cmdSeekBack, &QPushButton::clicked, this, [this] {
    SSTab1->setCurrentIndex(0);
    Grid1->setFocus();
    setCancelButton(cmdQuit);
  });
  // While the search page is in front, the cancel button is its own return button. That button's
  // handler goes back to the list and gives the role to cmdQuit again.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
    if (tab == 2) setCancelButton(cmdSeekBack, false);
  });
  connect(txtKhSeek, &QLineEdit::returnPressed, this, &frmCp::txtKhSeek_Enter);
  // Row 0 is the header, so a click there sorts by that column, and clicks on product rows do
  // nothing here.
  connect(Grid1, &grid::Grid::Click, this, [this](int col, int row) {
    if (row == 0) sortGrid(*Grid1, col, row);
  });
  connect(Grid1, &grid::Grid::LeaveCell, this, [this](int, int, int, int newRow, bool&) {
    // While a product is added or changed, the panel keeps what was typed.
    if (newRow > 0 && editMode == 0) guarded(this, "frmCp", [=, this] { showRowProduct(newRow); });
  });
  connect(Grid1, &grid::Grid::DblClick, this, [this](int, int row) {
    if (row <= 0) return;
    if (cmdOK->isVisible()) cmdOK_Click();
    else SSTab1->setCurrentIndex(1);
  });
  connect(Grid1, &grid::Grid::KeyPress, this, [this](int& keyAscii) {
    // Enter acts as a double click on the active cell.
    if (keyAscii != 13 || Grid1->ActiveRow() <= 0) return;
    if (cmdOK->isVisible()) cmdOK_Click();
    else SSTab1->setCurrentIndex(1);
  });
  connect(cboCpUnit->lineEdit(), &QLineEdit::editingFinished, this, &frmCp::cboCpUnit_Validate);
  for (QLineEdit* b : {txtCpCode, txtCpName, txtCpGG, txtCpBarCode, txtCpCode2, txtCpName2, txtCpBarCode2, txtCpck2,
                       txtCpCw2, txtCpZy2, txtCpCd2, txtCpGYS2}) {
    // This property steers eventFilter: a box that has it is checked for a quote on leaving, and a
    // box without it is treated as a number box. A new text box that gets the filter must have it
    // set, or its text would be reformatted as a price.
    b->setProperty("quoteFree", true);
    b->installEventFilter(this);
  }
  for (QLineEdit* b : {txtCpCode, txtCpName, txtCpGG, txtCpBarCode, txtCpCode2, txtCpName2, txtCpBarCode2, txtCpck2,
                       txtCpCw2, txtCpZy2, txtCpCd2, txtCpGYS2})
    connect(b, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  // The number boxes share the filter without the quoteFree mark, so entering one selects its text
  // and leaving it formats the number. Enter moves on to the next control, as in the text boxes.
  for (QLineEdit* b : {txtPrice[0], txtPrice[1], txtPrice[2], txtPrice[3], txtPrice2[0], txtPrice2[1], txtPrice2[2],
                       txtPrice2[3], txtSl[0], txtSl[1]}) {
    b->installEventFilter(this);
    connect(b, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  }
  for (int i = 0; i < 15; ++i) lblName[size_t(i)]->installEventFilter(this);
}

QString frmCp::priceFormat() const { return pattern(vud().priceDecimals); }
QString frmCp::qtyFormat() const { return pattern(vud().qtyDecimals); }

// Handles three kinds of watched object: text boxes that refuse a quote, number boxes, and the
// captions 12 to 14. It reacts on the side and passes the event on to the base class in every
// case, so the controls keep their normal behaviour.
bool frmCp::eventFilter(QObject* watched, QEvent* e) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit && edit->property("quoteFree").toBool()) {
    if (e->type() == QEvent::FocusOut && refusesQuote(edit, static_cast<QFocusEvent*>(e))) {
      // Remembers which box was refused and with what text, so that cmdSave_Click does not repeat
      // the message when the click on the save button was what took the focus away.
      leaveRefused_ = edit;
      leaveRefusedText_ = edit->text();
      // The focus is still on its way to another control during this event, so it is taken back
      // once the event loop runs again. Passing edit as context cancels the call if the box is
      // destroyed first.
      QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
    }
  } else if (edit && e->type() == QEvent::FocusIn) {
    // Queued, because a mouse press that gives the focus goes on to place the cursor and would
    // undo a selection made right now.
    QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
  } else if (edit && e->type() == QEvent::FocusOut && !windowSwitch(static_cast<QFocusEvent*>(e))) {
    if (edit == txtSl[0] || edit == txtSl[1]) txtSl_LostFocus(edit == txtSl[0] ? 0 : 1);
    else txtPrice_LostFocus(edit);
  }
  for (int i = 12; i < 15; ++i) {
    if (watched != lblName[size_t(i)]) continue;
    if (e->type() == QEvent::MouseButtonDblClick) lblName_DblClick(i);
    else if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton)
      lblName_RightClick(i);
  }
  return ui::Form::eventFilter(watched, e);
}

// Sets up the grid from the stored column choice and keeps the column list. listProducts builds
// its SELECT from that list, so this must run before it, and again whenever the choice has
// changed.
void frmCp::layoutGrid() {
  columns = setGridColumns(kTable, *Grid1, 1);
  Grid1->setRowHeight(0, 18);
}

// Clears first because lblName_DblClick refills a list already in use; without it the entries
// would appear twice. Clearing also drops the current text, which that caller puts back.
void frmCp::fillBriefList(QComboBox* box, const QString& type) {
  box->clear();
  fillBriefCombo(*box, type, false);
}

// Prepares the window each time it loads. The captions come before the search page, which copies
// them, and the lists and columns come before the first query. A database error is logged and
// shown, and the button and format settings after the try block still apply.
void frmCp::Form_Load() {
  SSTab1->setCurrentIndex(0);
  editMode = 0;
  setCancelButton(cmdQuit);
  fra1->setEnabled(false);
  fra2->setEnabled(false);
  fra3->setEnabled(false);
  try {
    getInvSys();
    layoutGrid();
    db::Connection& c = vudConn();
    for (int i = 0; i < 15; ++i) {
      const QString cap = getFieldCaption(c, vud().Language, kTable, QString::fromLatin1(kColumnsOf[i]));
      // A lone tab is the answer that means no caption to use, so the built-in one stays.
      if (cap != QStringLiteral("\t")) lblName[size_t(i)]->setText(cap);
    }
    // Copied from the labels after they got their final text, so both tabs name a field alike. The
    // name condition shows two captions joined by a slash, name and specification.
    chkCpCode2->setText(lblName[0]->text());
    chkCpName2->setText(lblName[1]->text() + QStringLiteral("/") + lblName[2]->text());
    chkCpBarCode2->setText(lblName[4]->text());
    for (size_t i = 0; i < 4; ++i) chkPrice2[i]->setText(lblName[5 + i]->text());
    chkCpCk2->setText(lblName[11]->text());
    chkCpCw2->setText(lblName[12]->text());
    chkCpZy2->setText(lblName[13]->text());
    chkCpCd2->setText(lblName[14]->text());
    fillCombo(QStringLiteral("SELECT fCkName FROM tVUD_Ck WHERE fCkFlag=0 ORDER BY ") +
                  vudConn().dialect().orderBy(QStringLiteral("fCkCode")),
              *cboCpck, 0, false);
    fillCombo(QStringLiteral("SELECT DISTINCT fCpUnit FROM tVUD_Cp WHERE fCpFlag=0 ORDER BY ") +
                  vudConn().dialect().orderBy(QStringLiteral("fCpUnit")),
              *cboCpUnit, 0, false);
    fillBriefList(cboCpCw, QStringLiteral("fCpCw"));
    fillBriefList(cboCpZy, QStringLiteral("fCpZy"));
    fillBriefList(cboCpCd, QStringLiteral("fCpCd"));
    // Filling may leave an entry selected; index -1 leaves these boxes without a choice until a
    // product is loaded.
    for (QComboBox* b : {cboCpUnit, cboCpck, cboCpCw, cboCpZy, cboCpCd}) b->setCurrentIndex(-1);
    for (QComboBox* b : cboPrice2) b->setCurrentIndex(0);
    // Picker mode. The code wins when both are given, since just one condition is ticked. The
    // preset value goes through the search page and cmdList_Click like a typed one, so the later
    // relisting after an edit uses it too.
    if (!CpName.isEmpty() || !CpCode.isEmpty()) {
      if (!CpCode.isEmpty()) {
        chkCpCode2->setChecked(true);
        txtCpCode2->setText(CpCode);
      } else {
        chkCpName2->setChecked(true);
        txtCpName2->setText(CpName);
      }
      cmdList_Click();
      cmdCpKc->hide();
      cmdColSet->hide();
      cmdKhRefresh->hide();
      cmdOK->show();
    } else {
      listProducts({}, {});
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmCp::Form_Load: %s\n", e.what());
    ui::MsgBox(windowTitle() + QStringLiteral("错误：") + e.message(), ui::vbExclamation, windowTitle());
  }
  // Stands after the try block so that the editing buttons disappear even if loading failed, and
  // after the picker branch so that it has the last word on them.
  if (CpNoEdit == 1)
    for (QPushButton* b : {cmdCpKc, cmdColSet, cmdKhRefresh, CmdAction[1], CmdAction[2], CmdAction[3]}) b->hide();
  for (QLineEdit* b : txtPrice2) b->setText(priceFormat());
}

// Fills the grid with the products that meet condition, or with all of them when it is empty; the
// values for its placeholders come in params. Errors go to the caller. Afterwards the product that
// was current is shown again if it is still listed, else the first row.
void frmCp::listProducts(const QString& condition, const db::Params& params) {
  Grid1->setRedraw(false);
  Grid1->setMaxRows(0);
  // The key fCpID is added behind the chosen columns: "fCpCode,fCpName" gives SELECT
  // fCpCode,fCpName,fCpID. With no columns chosen the comma is left out too, which keeps the
  // statement valid.
  QString sql = QStringLiteral("SELECT ") + (columns.isEmpty() ? QString() : columns + QLatin1Char(',')) +
                QStringLiteral("fCpID FROM tVUD_Cp");
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  sql += QStringLiteral(" ORDER BY ") + vudConn().dialect().orderBy(QStringLiteral("fCpCode"));
  db::Recordset rs = vudConn().open(sql, params);
  const int n = int(rs.RecordCount());
  // The last grid column holds the key. showRowProduct reads it there, and mnuColSave_Click stops
  // before it, so nothing else may be written to that column.
  const int keyCol = Grid1->MaxCols();
  Grid1->setMaxRows(n);
  const QStringList names = columns.isEmpty() ? QStringList{} : columns.split(QLatin1Char(','));
  for (int row = 1; !rs.EOF_(); rs.MoveNext(), ++row) {
    // Fields are fetched by name, and their place in the list gives the grid column; grid columns
    // count from 1, hence col + 1.
    for (int col = 0; col < names.size(); ++col) Grid1->SetValue(col + 1, row, rs[names[col].trimmed()]);
    Grid1->SetText(keyCol, row, rs[QStringLiteral("fCpID")].toString());
  }
  for (int row = 1; row <= n; ++row) Grid1->setRowHeight(row, 12);
  Grid1->setRedraw(true);
  // The result for cmdList_Click, which chooses between showing the list and reporting that
  // nothing was found.
  listed_ = n > 0;
  if (n > 0) {
    // curCpID() of 0 or less means no product to return to, and row 0 means it is not in this
    // list; in both cases row 1 becomes active.
    int row = curCpID() > 0 ? getGridRowByID(*Grid1, curCpID()) : 0;
    if (row == 0) {
      row = 1;
      Grid1->SetActiveCell(1, 1);
    }
    showRowProduct(row);
  }
  Grid1->setFocus();
}

// Takes the key from the last column of the row. The header row and rows beyond the end are
// ignored.
void frmCp::showRowProduct(int row) {
  if (row <= 0 || row > Grid1->MaxRows()) return;
  loadProduct(int32_t(vb::Val(Grid1->GetText(Grid1->MaxCols(), row))));
}

// Copies the search page into a plain structure. Texts are copied even when their box is not
// ticked, so the flags have to be looked at along with them.
CpSearch frmCp::search() const {
  CpSearch s;
  s.code = chkCpCode2->isChecked();
  s.codeText = txtCpCode2->text();
  s.name = chkCpName2->isChecked();
  s.nameText = txtCpName2->text();
  s.barCode = chkCpBarCode2->isChecked();
  s.barCodeText = txtCpBarCode2->text();
  s.ck = chkCpCk2->isChecked();
  s.ckText = txtCpck2->text();
  s.cw = chkCpCw2->isChecked();
  s.cwText = txtCpCw2->text();
  s.zy = chkCpZy2->isChecked();
  s.zyText = txtCpZy2->text();
  s.cd = chkCpCd2->isChecked();
  s.cdText = txtCpCd2->text();
  s.gys = chkCpGys2->isChecked();
  s.gysText = txtCpGYS2->text();
  for (size_t i = 0; i < 4; ++i) {
    s.price[i] = chkPrice2[i]->isChecked();
    s.priceOp[i] = cboPrice2[i]->currentText();
    s.priceText[i] = txtPrice2[i]->text();
  }
  return s;
}

// Runs the search page's conditions. With matches it goes to the list; without any, the grid is
// left empty, the tab stays as it is and a message appears. Form_Load and cmdSaveCancel_Click use
// it as well, so it must work without a click.
void frmCp::cmdList_Click() {
  db::Params params;
  const QString where = getProductWhere(search(), params);
  try {
    listProducts(where, params);
  } catch (const db::Error& e) {
    ui::MsgBox(windowTitle() + QStringLiteral("错误：") + e.message(), ui::vbExclamation, windowTitle());
    return;
  }
  if (listed_) {
    SSTab1->setCurrentIndex(0);
    Grid1->setFocus();
  } else {
    ui::MsgBox(QStringLiteral("未有符合条件的产品记录！"), ui::vbExclamation, windowTitle());
  }
}

// Reads the full record, as the grid holds just the chosen columns, and makes it the current
// product through curCpID(). If the record is gone, for example deleted elsewhere since the list
// was read, the panel is emptied.
void frmCp::loadProduct(int32_t key) {
  db::Recordset rs = vudConn().open(QStringLiteral("SELECT * FROM tVUD_Cp WHERE fCpID=?"), {key});
  if (rs.EOF_()) {
    clearProductFields();
    return;
  }
  curCpID() = int32_t(numberOf(rs[QStringLiteral("fCpID")]));
  txtCpCode->setText(textOf(rs[QStringLiteral("fCpCode")]));
  txtCpName->setText(textOf(rs[QStringLiteral("fCpName")]));
  txtCpGG->setText(textOf(rs[QStringLiteral("fCpGG")]));
  txtCpBarCode->setText(textOf(rs[QStringLiteral("fCpBarCode")]));
  cboCpUnit->setCurrentText(textOf(rs[QStringLiteral("fCpUnit")]));
  cboCpck->setCurrentText(textOf(rs[QStringLiteral("fCkName")]));
  cboCpCw->setCurrentText(textOf(rs[QStringLiteral("fCpCw")]));
  cboCpZy->setCurrentText(textOf(rs[QStringLiteral("fCpZy")]));
  cboCpCd->setCurrentText(textOf(rs[QStringLiteral("fCpCd")]));
  txtCpPic->setText(textOf(rs[QStringLiteral("fCpPicture")]));
  for (size_t i = 0; i < 4; ++i)
    txtPrice[i]->setText(vb::Format(numberOf(rs[QStringLiteral("fCpPrice%1").arg(i)]), priceFormat()));
  txtSl[0]->setText(vb::Format(numberOf(rs[QStringLiteral("fCpSlMin")]), qtyFormat()));
  txtSl[1]->setText(vb::Format(numberOf(rs[QStringLiteral("fCpSlMax")]), qtyFormat()));
  cboKhList->clear();
  const QString kh = textOf(rs[QStringLiteral("fKhName")]);
  if (!kh.isEmpty()) {
    // Pads or cuts the name to exactly 80 characters and appends the id: a 4-character name with
    // id 17 becomes the name, 76 spaces and "17". cmdSave_Click cuts at the same place, so the two
    // widths must change together.
    cboKhList->addItem(kh.leftJustified(80, QLatin1Char(' '), true) +
                       QString::number(qint64(numberOf(rs[QStringLiteral("fKhID")]))));
    cboKhList->setCurrentIndex(0);
  }
  chkStop->setChecked(int(numberOf(rs[QStringLiteral("fCpFlag")])) != 0);
  // The Tags keep code and name as stored. cmdSave_Click compares the typed text with them to see
  // whether a duplicate check is needed, and shows them in the question before a change.
  txtCpCode->setProperty("Tag", txtCpCode->text());
  txtCpName->setProperty("Tag", txtCpName->text());
}

// Resets the panel to an empty product. It leaves curCpID() alone, so callers that want no current
// product must set that themselves, as the deletion does.
void frmCp::clearProductFields() {
  for (QLineEdit* b : {txtCpCode, txtCpName, txtCpGG, txtCpBarCode, txtCpPic}) b->clear();
  for (QComboBox* b : {cboCpUnit, cboCpck, cboCpCw, cboCpZy, cboCpCd}) {
    b->setCurrentIndex(-1);
    b->setCurrentText({});
  }
  for (QLineEdit* b : txtPrice) b->setText(QStringLiteral("0.00"));
  for (QLineEdit* b : txtSl) b->setText(QStringLiteral("0"));
  cboKhList->setCurrentIndex(-1);
  chkStop->setChecked(false);
}

// Formats a number on leaving its box: with two decimals "12.5" becomes "12.50". Empty or
// non-numeric text becomes "0.00", whatever number of decimals is set. It serves the price boxes
// of both the record and the search page.
void frmCp::txtPrice_LostFocus(QLineEdit* box) {
  const QString t = box->text();
  box->setText(vb::IsNumeric(t) && !t.trimmed().isEmpty() ? vb::Format(vb::Val(t), priceFormat())
                                                          : vb::Format(0.0, QStringLiteral("0.00")));
}

// Keeps lower (0) and upper (1) limit in order. With 10 and 5 in the boxes, leaving the lower one
// sets the upper to 10, while leaving the upper one sets the lower to 5.
void frmCp::txtSl_LostFocus(int index) {
  QLineEdit* self = txtSl[size_t(index)];
  self->setText(vb::Format(vb::Val(self->text()), qtyFormat()));
  // The lower limit never stays above the upper: the box just left wins.
  if (vb::Val(txtSl[1]->text()) < vb::Val(txtSl[0]->text())) txtSl[size_t(1 - index)]->setText(self->text());
}

// Cuts the unit to 8 bytes as getByteLen counts them, then adds it to the list unless an entry
// already matches without regard to case. An empty unit is allowed but not added.
void frmCp::cboCpUnit_Validate() {
  QString t = cboCpUnit->currentText();
  if (getByteLen(t) > 8) {
    t = getLeftByte(t, 8);
    cboCpUnit->setCurrentText(t);
  }
  for (int i = 0; i < cboCpUnit->count(); ++i)
    if (cboCpUnit->itemText(i).compare(t, Qt::CaseInsensitive) == 0) return;
  if (!t.isEmpty()) {
    cboCpUnit->addItem(t);
    cboCpUnit->setCurrentText(t);
  }
}

// Enters an edit mode. The mode is set first, because the grid's LeaveCell handler checks it
// before loading another product over the panel.
void frmCp::CmdAction_Click(int index) {
  editMode = int16_t(index);
  cmdSave->setText(CmdAction[size_t(index)]->text());
  cmdSave->show();
  cmdSaveCancel->show();
  setCancelButton(cmdSaveCancel);
  // A deletion shows the product for confirmation, with its fields disabled.
  const bool editable = index != 3;
  for (QGroupBox* f : {fra1, fra2, fra3}) f->setEnabled(editable);
  for (QPushButton* b : {cmdCpKc, cmdColSet, cmdKhRefresh, CmdAction[1], CmdAction[2], CmdAction[3], cmdPrint, cmdQuit})
    b->setEnabled(false);
  if (index == 1) clearProductFields();
  SSTab1->setCurrentIndex(1);
  // A search during an edit would end in showRowProduct, which does not look at editMode, and
  // would replace what was typed.
  SSTab1->setTabEnabled(2, false);
  // A deletion holds nothing typed to keep: its 确定 is no save.
  trackInput(index != 3);
  // Comes after the fields were cleared or left as loaded, so that this state counts as the
  // starting point and just later typing as unsaved.
  setInputSaved();
  (index == 3 ? static_cast<QWidget*>(cmdSave) : txtCpCode)->setFocus();
}

// cmdSave_Click returns nothing, so success is passed through stored_, which it sets once an
// addition or change has gone through. A refused check, a declined question or a database error
// leaves it false.
bool frmCp::saveTypedInput() {
  stored_ = false;
  cmdSave_Click();
  return stored_;
}

// Leaves the edit mode, both for the return button and after a successful change or deletion. If
// the user decides to keep the typed input, nothing is altered and the edit goes on.
void frmCp::cmdSaveCancel_Click() {
  if (!confirmDropInput()) return;
  trackInput();
  setInputSaved();
  editMode = 0;
  cmdSave->hide();
  cmdSaveCancel->hide();
  for (QGroupBox* f : {fra1, fra2, fra3}) f->setEnabled(false);
  for (QPushButton* b : {cmdCpKc, cmdColSet, cmdKhRefresh, CmdAction[1], CmdAction[2], CmdAction[3], cmdPrint, cmdQuit})
    b->setEnabled(true);
  setCancelButton(cmdQuit);
  SSTab1->setCurrentIndex(0);
  SSTab1->setTabEnabled(2, true);
  // Lists again with the conditions of the search page, which also reloads the panel from the
  // database and so replaces dropped input. A product that does not meet those conditions is not
  // in the list.
  cmdList_Click();
}

// Shows the reason and puts the cursor where it can be corrected. It returns void, so that callers
// can refuse and leave in one return statement. A disabled control, as in a deletion, is not given
// the focus.
void frmCp::refuse(const QString& text, QWidget* focus) {
  ui::MsgBox(text, ui::vbExclamation, windowTitle());
  if (focus && focus->isEnabled()) focus->setFocus();
}

// One button for all three modes. The checks on the panel come first and apply to each mode; then
// the row is gathered, and editMode decides between adding, changing and deleting. Each early
// return leaves the panel open in its mode.
void frmCp::cmdSave_Click() {
  const QString code = txtCpCode->text(), name = txtCpName->text();
  const QString codeLabel = lblName[0]->text(), nameLabel = lblName[1]->text();
  const QString title = windowTitle();
  const QString quote = QStringLiteral("'");
  if (code.trimmed().isEmpty()) return refuse(getResText(29) + QStringLiteral("[") + codeLabel + QStringLiteral("]!"), txtCpCode);
  if (name.trimmed().isEmpty()) return refuse(getResText(29) + QStringLiteral("[") + nameLabel + QStringLiteral("]"), txtCpName);
  if (code.contains(quote)) return refuse(QStringLiteral("[") + codeLabel + QStringLiteral("]") + getResText(37), txtCpCode);
  if (name.contains(quote)) return refuse(QStringLiteral("[") + nameLabel + QStringLiteral("]") + getResText(37), txtCpName);
  // The other boxes that refuse a quote when left refuse it here too, as leaving them does.
  for (QLineEdit* box : {txtCpGG, txtCpBarCode})
    if (box->text().contains(quote)) {
      // True when leaving this box has just reported the same text. The note is cleared at once,
      // so pressing the button again with the quote still there does show the message.
      const bool told = leaveRefused_ == box && leaveRefusedText_ == box->text();
      leaveRefused_ = nullptr;
      if (!told) checkQuote(box->text());
      box->setFocus();
      box->selectAll();
      return;
    }

  CpRow row;
  row.code = code;
  row.name = name;
  row.gg = txtCpGG->text();
  row.unit = cboCpUnit->currentText();
  row.barCode = txtCpBarCode->text();
  for (size_t i = 0; i < 4; ++i) row.price[i] = vb::Val(txtPrice[i]->text());
  row.slMin = vb::Val(txtSl[0]->text());
  row.slMax = vb::Val(txtSl[1]->text());
  row.ckName = cboCpck->currentText();
  row.cw = cboCpCw->currentText();
  row.zy = cboCpZy->currentText();
  row.cd = cboCpCd->currentText();
  // Without a selected supplier the row keeps its default supplier fields. Otherwise the first 80
  // characters are the name with its padding trimmed off, and the rest is the id.
  if (cboKhList->currentIndex() >= 0) {
    const QString item = cboKhList->currentText();
    row.khName = item.left(80).trimmed();
    row.khId = int32_t(vb::Val(item.mid(80)));
  }
  row.picture = txtCpPic->text();
  row.flag = chkStop->isChecked() ? 1 : 0;

  db::Connection& c = vudConn();
  const QString codeTaken = QStringLiteral("[") + codeLabel + QStringLiteral("]") + getResText(38) + QStringLiteral(" !");
  // A name may occur twice if the user agrees, unlike a code, which is refused when taken. Returns
  // true when the name is new or the user wants to go on.
  auto nameGoesOn = [&] {
    if (db::getTableCount(c, kTable, QStringLiteral("fCpName=?"), {name}) <= 0) return true;
    return ui::MsgBox(QStringLiteral("[") + nameLabel + QStringLiteral("]") + getResText(32) + QStringLiteral("，继续 ?"),
                      ui::vbYesNo | ui::vbQuestion, title) == ui::vbYes;
  };
  try {
    if (editMode == 1) {
      if (db::getTableCount(c, kTable, QStringLiteral("fCpCode=?"), {code}) > 0) return refuse(codeTaken, txtCpCode);
      if (!nameGoesOn()) return;
      if (ui::MsgBox(getResText(8) + getResText(4) + QStringLiteral(" [") + name + QStringLiteral("] ?"),
                     ui::vbOKCancel | ui::vbQuestion, title) != ui::vbOK)
        return;
      const int32_t key = addProduct(row);
      // Key 0 means that the product was not added, and it is reported as a code already taken
      // even though the check above had passed.
      if (key == 0) return refuse(codeTaken, txtCpCode);
      // Makes the new product current, so that the list returns to it when the panel is closed,
      // provided the conditions include it.
      curCpID() = key;
      stored_ = true;
      ui::MsgBox(getResText(4) + getResText(31) + QStringLiteral("!"), ui::vbInformation, title);
      // The window stays in add mode with empty fields, ready for the next product. They are
      // marked as saved after clearing, otherwise the clearing would look like typed input.
      clearProductFields();
      setInputSaved();
      txtCpCode->setFocus();
    } else if (editMode == 2) {
      if (curCpID() == 0) return;
      if (ui::MsgBox(txtCpCode->property("Tag").toString() + QStringLiteral("-") + txtCpName->property("Tag").toString() +
                         QStringLiteral(": ") + SSTab1->tabText(1) + getResText(41),
                     ui::vbOKCancel | ui::vbQuestion, title) != ui::vbOK)
        return;
      // Checked just when the name differs from the stored one; an unchanged name would find the
      // product's own record and ask for no reason. The code check below follows the same rule.
      if (name != txtCpName->property("Tag").toString() && !nameGoesOn()) return;
      if (code != txtCpCode->property("Tag").toString() &&
          db::getTableCount(c, kTable, QStringLiteral("fCpCode=?"), {code}) > 0)
        return refuse(codeTaken, txtCpCode);
      if (!changeProduct(curCpID(), row)) return;
      stored_ = true;
      // Must precede cmdSaveCancel_Click, which would otherwise ask about dropping input that is
      // already stored.
      setInputSaved();
      txtCpCode->setProperty("Tag", code);
      txtCpName->setProperty("Tag", name);
      cmdSaveCancel_Click();
    } else if (editMode == 3) {
      if (curCpID() == 0) return;
      if (ui::MsgBox(getResText(42), ui::vbOKCancel | ui::vbQuestion, title) != ui::vbOK) return;
      // A result of 0 or more tells where the product is in use and blocks the deletion with a
      // matching message; -2 reports faulty data and stops as well. Other negative values let the
      // deletion go on to a second question.
      const int use = getCpUse(curCpID());
      if (use == -2) return void(ui::MsgBox(QStringLiteral("系统数据错误，操作已经取消！"), ui::vbExclamation, title));
      if (use >= 0) return void(ui::MsgBox(cpUseMessage(use, name), ui::vbInformation, title));
      if (ui::MsgBox(getResText(8) + getResText(6) + QStringLiteral(" [") + name + QStringLiteral("] ?"),
                     ui::vbOKCancel | ui::vbQuestion, title) != ui::vbOK)
        return;
      deleteProduct(curCpID());
      ui::MsgBox(QStringLiteral("[") + name + QStringLiteral("] ") + getResText(6) + getResText(31) + QStringLiteral("!"),
                 ui::vbInformation, title);
      // The key no longer exists; with 0 the relisting below moves to the first row.
      curCpID() = 0;
      clearProductFields();
      cmdSaveCancel_Click();
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmCp::cmdSave_Click: %s\n", e.what());
    ui::MsgBox(title + QStringLiteral("错误：") + e.message(), ui::vbExclamation, title);
  }
}

// The choice is already in curCpID(), set when the row was loaded, so closing without resetting it
// is what hands it to the opener.
void frmCp::cmdOK_Click() { unload(); }

void frmCp::cmdQuit_Click() {
  // Leaving by this button chooses nothing, and 0 tells the opener so.
  curCpID() = 0;
  unloadAsked();
}

void frmCp::Form_QueryUnload(int&, int mode) {
  // The close box is no choice: a picker must not take the row that happened to be current.
  if (mode == ui::vbFormControlMenu) curCpID() = 0;
}

void frmCp::cmdKhRefresh_Click() {
  ui::WaitCursor wait;
  if (refreshCpGys(vud().periodStart)) ui::MsgBox(QStringLiteral("供应商刷新完毕！"), ui::vbInformation, windowTitle());
}

// The company data is read first, and if that fails nothing is printed. What is printed is the
// grid as it stands, with its present columns, rows and order.
void frmCp::cmdPrint_Click() {
  try {
    getCompany();
  } catch (const db::Error& e) {
    ui::MsgBox(windowTitle() + QStringLiteral("错误：") + e.message(), ui::vbExclamation, windowTitle());
    return;
  }
  printGrid(*Grid1, {}, windowTitle(), {});
}

void frmCp::cmdCpKc_Click() {
  // Asks for the stock window by name through openWindow; myState 0 selects its stock view.
  WindowRequest r;
  r.action = 4;
  r.form = QStringLiteral("frmCkKc");
  r.title = QStringLiteral("库存统计");
  r.props = {{QStringLiteral("myState"), 0}};
  openWindow(r);
}

// An empty answer means that nothing was changed. Otherwise the columns are rebuilt before the
// query that depends on them, and all products are listed, regardless of the search page.
void frmCp::mnuColSet_Click() {
  if (gotoBrief(vudControl(QStringLiteral("zkBrief1")), vud(), kTable, {}, 5).isEmpty()) return;
  try {
    layoutGrid();
    listProducts({}, {});
  } catch (const db::Error& e) {
    ui::MsgBox(windowTitle() + QStringLiteral("错误：") + e.message(), ui::vbExclamation, windowTitle());
  }
}

// Stores the present column widths for the next layout. The updates form one transaction, so a
// failure halfway does not leave a mix of old and new widths.
void frmCp::mnuColSave_Click() {
  try {
    db::Connection& c = vudConn();
    db::Transaction t = c.begin();
    db::Recordset rs = c.open(QStringLiteral("SELECT FieldName FROM RptListDetail WHERE ") +
                              c.dialect().equalsNoCase(QStringLiteral("fTable")) +
                              QStringLiteral(" AND FieldSelected=1 ORDER BY fieldID"),
                              {kTable});
    // The k-th selected field in fieldID order is paired with grid column k, so the order here
    // must agree with the one used to lay out the grid. The last column holds the key and has no
    // field: with 6 columns, k runs from 1 to 5.
    for (int k = 1; !rs.EOF_() && k < Grid1->MaxCols(); rs.MoveNext(), ++k)
      c.execute(QStringLiteral("UPDATE RptListDetail SET FieldGridWidth=? WHERE ") +
                    c.dialect().equalsNoCase(QStringLiteral("fTable")) + QStringLiteral(" AND FieldName=?"),
                {Grid1->ColWidth(k), kTable, rs[QStringLiteral("FieldName")].toString()});
    t.commit();
  } catch (const db::Error& e) {
    ui::MsgBox(windowTitle() + QStringLiteral("错误：") + e.message(), ui::vbExclamation, windowTitle());
    return;
  }
  ui::MsgBox(QStringLiteral("栏目样式保存完毕！"), ui::vbInformation, windowTitle());
}

void frmCp::txtKhSeek_Enter() {
  try {
    if (seekCustomer(*cboKhList, txtKhSeek->text()) == 0)
      ui::MsgBox(QStringLiteral("未有符合条件的客户资料！"), ui::vbInformation);
    else
      cboKhList->setFocus();
  } catch (const db::Error& e) {
    ui::MsgBox(windowTitle() + QStringLiteral("错误：") + e.message(), ui::vbExclamation, windowTitle());
  }
}

// Opens the editor for the value list behind caption 12, 13 or 14 and refills the matching box.
// The text is saved and restored around this, since refilling clears it, and a product being
// edited would lose its value.
void frmCp::lblName_DblClick(int index) {
  const QString type = QString::fromLatin1(kColumnsOf[index]);
  (void)gotoBrief(vudControl(QStringLiteral("zkBrief1")), vud(), {}, type, 2);
  QComboBox* box = index == 12 ? cboCpCw : index == 13 ? cboCpZy : cboCpCd;
  const QString keep = box->currentText();
  guarded(this, "frmCp", [&] { fillBriefList(box, type); });
  box->setCurrentText(keep);
}

// Renames a caption, which is possible just while a product is being added, changed or deleted. An
// answer of "1" means the caption was changed, and the new text is then also stored as the type
// name in Brief, so that the list editor shows the same name.
void frmCp::lblName_RightClick(int index) {
  if (editMode == 0) return;
  VudRecord& r = vud();
  CaptionEnv env{vudConn(), r, vudControl(QStringLiteral("zkBrief1")), r.pickedName};
  try {
    if (editFieldCaption(*lblName[size_t(index)], kTable, 1, env) != QStringLiteral("1")) return;
    db::Connection& c = vudConn();
    c.execute(QStringLiteral("UPDATE Brief SET BriefTypeName=? WHERE ") + c.dialect().equalsNoCase(QStringLiteral("BriefType")),
              {lblName[size_t(index)]->text(), QString::fromLatin1(kColumnsOf[index])});
  } catch (const db::Error& e) {
    ui::MsgBox(windowTitle() + QStringLiteral("错误：") + e.message(), ui::vbExclamation, windowTitle());
  }
}

// Sets the presets before the window is shown, because Form_Load reads them to decide on picker
// mode and hidden buttons. Unknown names are skipped, and CpNoEdit becomes 1 for a value of 1 and
// 0 for anything else.
void openCpWindow(const WindowRequest& request) {
  frmCp f;
  for (const auto& [name, value] : request.props) {
    if (name == QStringLiteral("CpCode")) f.CpCode = value.toString();
    else if (name == QStringLiteral("CpName")) f.CpName = value.toString();
    else if (name == QStringLiteral("CpNoEdit")) f.CpNoEdit = uint8_t(vb::Val(value.toString()) == 1 ? 1 : 0);
  }
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
