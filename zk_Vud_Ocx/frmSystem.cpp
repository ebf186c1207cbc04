/*
 * Edits the system settings on one tab and the bill types with their numbering patterns on the
 * other, and saves the two apart. Form_Load fills the grid with default bill types, replaces them
 * with stored rows if there are some, then loads the settings. Typed input raises a flag for its
 * page; the save button handles the visible page, while saveTypedInput handles the flagged pages.
 * In the grid a hidden mark column records which rows a save has to write. A successful settings
 * save also refreshes the period dates in the shared vud() record.
 */
#include "zk_Vud_Ocx/frmSystem.h"

#include "db/Error.h"
#include "grid/Grid.h"
#include "shared/Period.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudDj.h"
#include "zk_Vud_Ocx/mdlVudSystem.h"
#include "zk_Vud_Ocx/mdlVud_Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace zk_Vud_Ocx {

namespace {

// The last grid column is the row's change mark, not bill data: a value other than 0 makes
// saveBillTypes write the row. It also sizes the header and width tables, so a new column needs an
// entry in both.
constexpr int kMarkCol = 23;
constexpr int kButtonH = 375;

const char* const kHeaders[kMarkCol] = {"No",       "单据类",   "统计归类",      "客户类",        "应收应付 (往来帐)",
                                        "实收实付 (资金帐)", "退货 (红字)", "参考 订单号", "自动单号", "(模拟单号)",
                                        "仓库1",    "仓库类1",  "出入类1",       "仓库2",         "仓库类2",
                                        "参考单价 显示", "实际单价 显示", "货币", "税率栏", "库存栏",
                                        "结余栏",   "缺省单号", "修改"};
const double kWidths[kMarkCol] = {4, 10, 8, 8, 17, 17, 11, 11, 19, 19, 8, 10, 7, 8, 10, 13, 13, 5, 6, 6, 6, 19, 4};

const QString kLastMonth = QStringLiteral("上月");
const QString kThisMonth = QStringLiteral("本月");

QLabel* label(const char* text, QWidget* parent, int left, int top, int width) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  ui::place(l, left, top, width, 255);
  return l;
}

// Turns a stored cell into a number whatever its type: null and empty give 0, a numeric value is
// taken as it is, and text goes through Val, so "3" gives 3.
double numberOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return 0;
  if (v.isNumeric()) return v.toDouble();
  return vb::Val(v.toString());
}

}  // namespace

frmSystem::frmSystem(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmSystem"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("系统参数设置"));
  setFixedSizeTw(11760, 7620);
  const int16_t language = vud().Language;

  cmdDefault = new QPushButton(QStringLiteral("缺省单号设置"), this);
  cmdTest = new QPushButton(QStringLiteral("模拟测试(&T)"), this);
  cmdTest->setToolTip(QStringLiteral("“YYYYMMDD”表示 YYYY年MM月DD日 ，“XXX”表示3位[自动计数位]。"));
  cmdConfirm = new QPushButton(QStringLiteral("存盘(&S)"), this);
  cmdClose = new QPushButton(QStringLiteral("退出(&C)"), this);
  ui::place(cmdDefault, 120, 90, 1500, kButtonH);
  ui::place(cmdTest, 1740, 90, 1500, kButtonH);
  ui::place(cmdConfirm, 9000, 90, 1200, kButtonH);
  ui::place(cmdClose, 10320, 90, 1200, kButtonH);

  SSTab1 = new QTabWidget(this);
  ui::place(SSTab1, 60, 570, 11640, 6990);
  auto* page0 = new QWidget;
  auto* page1 = new QWidget;
  SSTab1->addTab(page0, QStringLiteral("营销系统设置"));
  SSTab1->addTab(page1, QStringLiteral("单据设置"));

  Frame1 = new QGroupBox(page0);
  ui::place(Frame1, 120, 120, 5520, 6240);
  constexpr int kRow = 600, kTop = 300, kBox = 1560;
  // Top of layout row k, used in both frames: row 4 lies at 300 + 4 * 600 = 2700.
  auto y = [&](int k) { return kTop + k * kRow; };
  label("计税方式", Frame1, 240, y(0) + 30, 1200);
  cboTaxWay = new QComboBox(Frame1);
  // The position in the list is the stored value, here and in the cost and statistics lists, so
  // items must not be reordered or inserted in between.
  cboTaxWay->addItems({QStringLiteral("0.不计税"), QStringLiteral("1.营业税"), QStringLiteral("2.增值税")});
  ui::place(cboTaxWay, kBox, y(0), 2400, 315);
  label("税率", Frame1, 240, y(1) + 30, 1200);
  txtTaxRate = new QLineEdit(Frame1);
  ui::place(txtTaxRate, kBox, y(1), 1200, 315);
  lblTaxMemo = label("", Frame1, 240, y(2) + 30, 5100);
  label("成本核算", Frame1, 240, y(3) + 30, 1200);
  cboSysCost = new QComboBox(Frame1);
  ui::place(cboSysCost, kBox, y(3), 2400, 315);
  label("数量小数位", Frame1, 240, y(4) + 30, 1300);
  label("单价小数位", Frame1, 240, y(5) + 30, 1300);
  for (size_t i = 0; i < txtDeciLen.size(); ++i) {
    txtDeciLen[i] = new QLineEdit(Frame1);
    ui::place(txtDeciLen[i], kBox, y(4 + int(i)), 600, 315);
    limitKeys(txtDeciLen[i], 1, true, language);
  }
  label("单据最大行", Frame1, 240, y(6) + 30, 1300);
  txtMaxRow = new QLineEdit(Frame1);
  ui::place(txtMaxRow, kBox, y(6), 900, 315);
  limitKeys(txtMaxRow, 3, true, language);
  label("本期年月", Frame1, 240, y(7) + 30, 1200);
  comYear = new QComboBox(Frame1);
  ui::place(comYear, kBox, y(7), 1080, 315);
  label("年", Frame1, kBox + 1140, y(7) + 30, 300);
  comMonth = new QComboBox(Frame1);
  ui::place(comMonth, kBox + 1440, y(7), 840, 315);
  label("月", Frame1, kBox + 2340, y(7) + 30, 300);
  label("本期开始日", Frame1, 240, y(8) + 30, 1300);
  cboDayMonth = new QComboBox(Frame1);
  ui::place(cboDayMonth, kBox, y(8), 1080, 315);
  cboDay = new QComboBox(Frame1);
  ui::place(cboDay, kBox + 1440, y(8), 840, 315);

  Frame5 = new QGroupBox(page0);
  ui::place(Frame5, 5760, 120, 5640, 6240);
  chkAutoCheck = new QCheckBox(QStringLiteral("快捷登录：单据[新增]时，即执行[审核]操作？"), Frame5);
  chkAutoKcTj = new QCheckBox(QStringLiteral("单据登录：单据新增完毕后，方可打印？"), Frame5);
  chkInputRapic = new QCheckBox(QStringLiteral("单据登录：提供“实收、实付”快捷登录？"), Frame5);
  chkInputOther = new QCheckBox(QStringLiteral("单据登录：“其它应收、其它应付”快捷登录？"), Frame5);
  ui::place(chkAutoCheck, 240, y(0), 5280, 315);
  ui::place(chkAutoKcTj, 240, y(1), 5280, 315);
  ui::place(chkInputRapic, 240, y(2), 5280, 315);
  ui::place(chkInputOther, 240, y(3), 5280, 315);
  // Hidden, but still loaded and saved with the other flags, so a stored setting survives a save
  // as 0 or 1.
  chkInputOther->hide();
  const char* const bzCaptions[3] = {"单据-产品规格", "单据-备注1", "单据-备注2"};
  for (size_t i = 0; i < chkBz.size(); ++i) {
    chkBz[i] = new QCheckBox(QString::fromUtf8(bzCaptions[i]), Frame5);
    txtBz[i] = new QLineEdit(Frame5);
    // Box 0 takes row 3, the row of the hidden chkInputOther, and is hidden too; boxes 1 and 2
    // take rows 4 and 5.
    const int top = i == 0 ? y(3) : y(3 + int(i));
    ui::place(chkBz[i], 240, top, 1680, 315);
    ui::place(txtBz[i], 2040, top, 2400, 315);
    limitKeys(txtBz[i], 12, false, language);
  }
  txtBz[0]->setText(QStringLiteral("产品规格"));
  chkBz[0]->hide();
  txtBz[0]->hide();
  label("销售业绩统计方式", Frame5, 240, y(6) + 30, 2400);
  cboInvType = new QComboBox(Frame5);
  cboInvType->addItems({QStringLiteral("按 [仓库出库] 统计"), QStringLiteral("按 [销售订单] 统计")});
  ui::place(cboInvType, 240, y(7), 3000, 315);

  Grid1 = new grid::Grid(page1);
  ui::place(Grid1, 60, 60, 11460, 5880);
  Label5 = new QLabel(QStringLiteral("注意：单据设置一经确定，不可轻易变更，以免引起系统的统计错误！"), page1);
  ui::place(Label5, 120, 6030, 11000, 255);

  // Enter moves between the fields here, so no button may claim that key as an automatic default.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  setCancelButton(cmdClose);
  trackInput();
  // The form reports typing with one signal; the page that holds the box decides which flag is
  // raised, because the pages are saved separately.
  connect(this, &ui::Form::inputTyped, this, [this, page0](QWidget* box) {
    (page0->isAncestorOf(box) ? settingsTyped_ : billsTyped_) = true;
  });
  for (QWidget* w : {static_cast<QWidget*>(cboTaxWay), static_cast<QWidget*>(cboSysCost),
                     static_cast<QWidget*>(txtDeciLen[0]), static_cast<QWidget*>(txtDeciLen[1]),
                     static_cast<QWidget*>(txtMaxRow)})
    w->installEventFilter(this);
  for (size_t i = 1; i < chkBz.size(); ++i) {
    chkBz[i]->installEventFilter(this);
    txtBz[i]->installEventFilter(this);
  }

  connect(cmdConfirm, &QPushButton::clicked, this, &frmSystem::cmdConfirm_Click);
  connect(cmdClose, &QPushButton::clicked, this, &frmSystem::cmdClose_Click);
  connect(cmdDefault, &QPushButton::clicked, this, &frmSystem::cmdDefault_Click);
  connect(cmdTest, &QPushButton::clicked, this, &frmSystem::cmdTest_Click);
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) { SSTab1_Click(); });
  // activated fires for a choice made by the user, not for setCurrentIndex, which is why
  // loadSysSettings calls cboTaxWay_Click itself.
  connect(cboTaxWay, &QComboBox::activated, this, [this](int) { cboTaxWay_Click(); });
  for (int i = 0; i < int(chkBz.size()); ++i) {
    connect(chkBz[size_t(i)], &QCheckBox::clicked, this, [this, i] { chkBz_Click(i); });
    connect(txtBz[size_t(i)], &QLineEdit::textChanged, this, [this, i] { txtBz_Change(i); });
  }
  // Selecting the text again after an edit lets the next key replace the digit instead of adding
  // to it. The call is queued so that it runs once the line edit has finished handling the key.
  for (QLineEdit* box : txtDeciLen)
    connect(box, &QLineEdit::textEdited, box, [box] { QTimer::singleShot(0, box, [box] { box->selectAll(); }); });
  connect(Grid1, &grid::Grid::Change, this, &frmSystem::Grid1_Change);
  connect(Grid1, &grid::Grid::KeyPress, this, &frmSystem::Grid1_KeyPress);
}

frmSystem::~frmSystem() = default;

// The grid must be set up before loadBillTypes, which relies on its columns and on the default
// rows. applyPageRule is called directly because setCurrentIndex emits nothing when tab 0 is
// already current.
void frmSystem::Form_Load() {
  ui::centerForm(*this);
  setFormFont(*this, vud().Language);
  fillCostCombo();
  setupBillGrid();
  SSTab1->setCurrentIndex(0);
  applyPageRule();
  loadBillTypes();
  loadSysSettings();
}

// Runs at load and at a change of tab. It enables the save button again after a save has greyed
// it, and shows the two pattern buttons on the bill page alone.
void frmSystem::applyPageRule() {
  cmdConfirm->setEnabled(true);
  const bool bills = SSTab1->currentIndex() == 1;
  cmdDefault->setVisible(bills);
  cmdTest->setVisible(bills);
}

void frmSystem::SSTab1_Click() { applyPageRule(); }

bool frmSystem::event(QEvent* e) {
  // When the window becomes active on the bill page, the keyboard goes straight to the grid.
  if (e->type() == QEvent::WindowActivate && SSTab1->currentIndex() == 1) Grid1->setFocus();
  return ui::Form::event(e);
}

// Serves the boxes on which the constructor installed it. Enter is swallowed and moves the focus
// on; the three number boxes also select their text on entry and turn a negative value into 0 on
// leaving.
bool frmSystem::eventFilter(QObject* watched, QEvent* e) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  const bool numberBox = box && (box == txtDeciLen[0] || box == txtDeciLen[1] || box == txtMaxRow);
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  } else if (numberBox && e->type() == QEvent::FocusIn) {
    // Queued, because the mouse click that brings the focus would otherwise place the cursor
    // afterwards and drop the selection.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
  } else if (numberBox && e->type() == QEvent::FocusOut) {
    if (vb::Val(box->text()) < 0) box->setText(QStringLiteral("0"));
  }
  return ui::Form::eventFilter(watched, e);
}

void frmSystem::cmdConfirm_Click() {
  const bool settings = SSTab1->currentIndex() == 0;
  const bool saved = settings ? saveSysSettings() : saveBillTypes();
  // Greyed after a successful save, and left enabled after a cancel or an error so that the user
  // can try again.
  cmdConfirm->setEnabled(!saved);
  if (!saved) return;
  (settings ? settingsTyped_ : billsTyped_) = false;
  // The form counts as saved once neither page holds typed input; otherwise saving one page would
  // hide the unsaved entries of the other.
  if (!settingsTyped_ && !billsTyped_) setInputSaved();
}

// Settings go first. A flag is cleared as soon as its page is written, so if the bill types are
// then refused, a second attempt does not write the settings again.
bool frmSystem::saveTypedInput() {
  if (settingsTyped_) {
    if (!saveSysSettings()) return false;
    settingsTyped_ = false;
  }
  if (billsTyped_) {
    if (!saveBillTypes()) return false;
    billsTyped_ = false;
  }
  return true;
}

void frmSystem::cmdClose_Click() { unloadAsked(); }

// The wait cursor is taken off first, since saveSysSettings still holds its own when it reports.
// The technical text goes to stderr, and the user gets the wording of db::userText.
void frmSystem::reportDbError(const char* where, const std::exception& e) {
  ui::setHourglass(false);
  std::fprintf(stderr, "zk_Vud_Ocx: frmSystem %s: %s\n", where, e.what());
  ui::MsgBox(db::userText(e), ui::vbExclamation);
}

// ---- page 0

void frmSystem::fillCostCombo() {
  cboSysCost->clear();
  cboSysCost->addItems({QStringLiteral("0.加权平均法"), QStringLiteral("1.移动平均法"), QStringLiteral("2.整体移动法")});
}

// Sets the explanation and a preset rate for the chosen tax method, overwriting whatever rate
// stood in the box. With no selection (-1) both stay as they are.
void frmSystem::cboTaxWay_Click() {
  switch (cboTaxWay->currentIndex()) {
    case 0:
      lblTaxMemo->setText(QStringLiteral("[税额]=0，栏目不显示"));
      txtTaxRate->setText(QStringLiteral("0.00"));
      break;
    case 1:
      lblTaxMemo->setText(QStringLiteral("[税额]=[金额]*[税率]"));
      txtTaxRate->setText(QStringLiteral("0.17"));
      break;
    case 2:
      lblTaxMemo->setText(QStringLiteral("[税额]=[金额]*[税率]/(1+[税率]) "));
      txtTaxRate->setText(QStringLiteral("0.17"));
      break;
    default: break;
  }
}

// An empty caption stands for an unticked box. Ticking brings back the last caption the box held,
// or a default such as 备注1 for index 1; text already present is kept.
void frmSystem::chkBz_Click(int index) {
  QLineEdit* box = txtBz[size_t(index)];
  if (chkBz[size_t(index)]->isChecked()) {
    box->setEnabled(true);
    if (box->text().isEmpty()) {
      const QString& last = lastCaption_[size_t(index)];
      box->setText(!last.isEmpty() ? last
                   : index == 0    ? QStringLiteral("产品规格")
                                   : QStringLiteral("备注") + QString::number(index));
    }
  } else {
    box->setEnabled(false);
    // Clearing raises textChanged, but txtBz_Change ignores empty text, so the caption stays
    // remembered for the next tick.
    box->clear();
  }
}

void frmSystem::txtBz_Change(int index) {
  const QString text = txtBz[size_t(index)]->text();
  if (!text.isEmpty()) lastCaption_[size_t(index)] = text;
}

void frmSystem::loadSysSettings() {
  SysSettings s;
  try {
    s = readSysSettings(vudConn());
  } catch (const db::Error& e) {
    reportDbError("loadSysSettings", e);
    const QDate today = QDate::currentDate();
    // After a read error the window still opens; the first of the current month gives the year and
    // month boxes a valid date to show.
    s.sysDate = QDate(today.year(), today.month(), 1);
  }
  cboTaxWay->setCurrentIndex(s.taxWay >= 0 && s.taxWay < cboTaxWay->count() ? s.taxWay : -1);
  // Must come before the rate is filled in, because it writes the preset rate into the same box.
  cboTaxWay_Click();
  // A stored rate replaces the preset and is shown with four decimals, 0.17 as 0.1700. Without
  // stored settings the box gets 0.17, whatever the tax method.
  txtTaxRate->setText(s.stored ? vb::Format(s.taxRate, QStringLiteral("0.0000")) : QStringLiteral("0.17"));
  cboSysCost->setCurrentIndex(s.costWay >= 0 && s.costWay < cboSysCost->count() ? s.costWay : -1);
  txtDeciLen[0]->setText(QString::number(s.deciSl));
  txtDeciLen[1]->setText(QString::number(s.deciDj));
  txtMaxRow->setText(QString::number(s.maxRow));
  const QString bz[3] = {QString(), s.bz1, s.bz2};
  for (size_t i = 1; i < 3; ++i) {
    txtBz[i]->setText(bz[i]);
    // Assigned directly because txtBz_Change skips empty text, and an older caption would
    // otherwise outlive an empty stored one.
    lastCaption_[i] = bz[i];
    chkBz[i]->setChecked(!bz[i].isEmpty());
    txtBz[i]->setEnabled(!bz[i].isEmpty());
  }
  cboInvType->setCurrentIndex(s.yjTj >= 0 && s.yjTj < cboInvType->count() ? s.yjTj : -1);
  chkAutoCheck->setChecked(s.autoFlags[0] != 0);
  chkAutoKcTj->setChecked(s.autoFlags[1] != 0);
  chkInputRapic->setChecked(s.autoFlags[2] != 0);
  chkInputOther->setChecked(s.autoFlags[3] != 0);

  comMonth->clear();
  for (int m = 1; m <= 12; ++m) comMonth->addItem(QString::number(m));
  cboDayMonth->clear();
  cboDayMonth->addItems({kLastMonth, kThisMonth});
  // The sign of sysDay tells the month in which the period starts: -26 shows 上月 and 26, while 26
  // shows 本月 and 26.
  cboDayMonth->setCurrentIndex(s.sysDay < 0 ? 0 : 1);
  cboDay->clear();
  // Ends at 28, the last day that exists in every month.
  for (int d = 1; d <= 28; ++d) cboDay->addItem(QString::number(d));
  cboDay->setCurrentIndex(std::abs(s.sysDay) - 1);
  comYear->clear();
  const int year = s.sysDate.year(), now = QDate::currentDate().year();
  // Runs from one year before the earlier of the stored and current year up to the later one. A
  // stored year two behind the current one gives four entries, so the stored year can always be
  // selected.
  for (int y = std::min(year, now) - 1; y <= std::max(year, now); ++y) comYear->addItem(QString::number(y));
  comYear->setCurrentText(QString::number(year));
  comMonth->setCurrentIndex(s.sysDate.month() - 1);
}

// A cancelled question counts as not saved, just like a database error, so callers keep the page's
// typed flag. The values are collected from the boxes, with list positions stored as they are.
bool frmSystem::saveSysSettings() {
  if (ui::MsgBox(QStringLiteral("确定：保存系统参数设置?"), ui::vbQuestion | ui::vbOKCancel) != ui::vbOK) return false;
  ui::WaitCursor wait;
  SysSettings s;
  s.taxWay = int16_t(cboTaxWay->currentIndex());
  s.taxRate = vb::Val(txtTaxRate->text());
  s.costWay = int16_t(cboSysCost->currentIndex());
  s.deciSl = int(vb::Val(txtDeciLen[0]->text()));
  s.deciDj = int(vb::Val(txtDeciLen[1]->text()));
  s.maxRow = int(vb::Val(txtMaxRow->text()));
  s.bz1 = txtBz[1]->text();
  s.bz2 = txtBz[2]->text();
  s.yjTj = int16_t(cboInvType->currentIndex());
  s.autoFlags = {int16_t(chkAutoCheck->isChecked()), int16_t(chkAutoKcTj->isChecked()),
                 int16_t(chkInputRapic->isChecked()), int16_t(chkInputOther->isChecked())};
  // The period month is kept as its first day; the starting day goes separately into sysDay.
  s.sysDate = QDate(comYear->currentText().toInt(), comMonth->currentIndex() + 1, 1);
  s.sysDay = int16_t(cboDay->currentIndex() + 1);
  // Reverses the split made on loading: 上月 with day 26 is stored as -26.
  if (cboDayMonth->currentText() == kLastMonth) s.sysDay = int16_t(-s.sysDay);
  try {
    writeSysSettings(vudConn(), s);
  } catch (const db::Error& e) {
    reportDbError("saveSysSettings", e);
    return false;
  }
  // The running program takes over the new period only after the write has succeeded. The end is
  // computed from the start, so the start has to be set first.
  VudRecord& r = vud();
  r.periodStart = shared::getStartDate(s.sysDate, s.sysDay);
  r.periodEnd = shared::getEndDate(r.periodStart);
  return true;
}

// ---- page 1

void frmSystem::setupBillGrid() {
  Grid1->setRedraw(false);
  Grid1->setMaxCols(kMarkCol);
  for (int c = 1; c <= kMarkCol; ++c) {
    Grid1->SetText(c, 0, QString::fromUtf8(kHeaders[c - 1]));
    Grid1->setColWidth(c, kWidths[c - 1]);
    const grid::CellRange column{c, -1, c, -1};
    // The mark column is no bill field, so it gets its type here, before billCellKind is
    // consulted.
    if (c == kMarkCol) {
      Grid1->setCellType(column, grid::CellType::Integer);
      continue;
    }
    switch (billCellKind(c)) {
      case BillCell::Number:
        Grid1->setCellType(column, grid::CellType::Integer);
        Grid1->setTypeFloatMin(column, -99);
        Grid1->setTypeFloatMax(column, 99);
        break;
      case BillCell::List:
        Grid1->setCellType(column, grid::CellType::ComboBox);
        Grid1->setTypeComboBoxList(column, billListItems(c));
        break;
      case BillCell::Check: Grid1->setCellType(column, grid::CellType::CheckBox); break;
      case BillCell::Text:
        Grid1->setCellType(column, grid::CellType::Edit);
        // Names take up to 60 characters, patterns 20.
        Grid1->setTypeMaxEditLen(column, c == 9 || c == 10 || c == 22 ? 20 : 120);
        break;
    }
  }
  Grid1->setRowHeight(0, 18);
  Grid1->setRowHeight(-1, 12);
  // Column 10 is locked because it shows the trial numbers that runTrial writes. Column 22, hidden
  // below, holds the default pattern that cmdDefault_Click and Grid1_Change fall back on.
  Grid1->setLock(grid::CellRange{10, -1, 10, -1}, true);
  Grid1->setColHidden(22, true);
  Grid1->setColHidden(kMarkCol, true);
  Grid1->setOperationMode(grid::Grid::Normal);
  // Mark 1 makes the defaults count as changed, so if no stored rows replace them, the next save
  // writes them all.
  putBillRows(defaultBillTypes(), 1);
  Grid1->setRedraw(true);
}

// Replaces the grid's content and gives every row the same mark: 1 for rows still to be written, 0
// for rows just read.
void frmSystem::putBillRows(const std::vector<BillType>& rows, int mark) {
  Grid1->setMaxRows(int(rows.size()));
  Grid1->ClearRange(1, 1, kMarkCol, int(rows.size()), true);
  for (int r = 1; r <= int(rows.size()); ++r) {
    const BillType& row = rows[size_t(r - 1)];
    for (int n = 1; n <= kBillCols; ++n) {
      const vb::Variant& v = row[n];
      switch (billCellKind(n)) {
        case BillCell::List: {
          const QStringList items = billListItems(n);
          // List values start at -1, so -1 picks item 0 and 2 picks item 3. A null counts as 0 and
          // picks item 1; a value outside the list leaves the cell blank. listValue is the
          // inverse.
          const int at = int(numberOf(v)) + 1;
          Grid1->SetText(n, r, at >= 0 && at < items.size() ? items.at(at) : QString());
          break;
        }
        case BillCell::Check: Grid1->SetValue(n, r, numberOf(v) != 0 ? 1 : 0); break;
        case BillCell::Number:
          // A null stays blank instead of showing 0; the cell was emptied by ClearRange above.
          if (!v.isNull() && !v.isEmpty()) Grid1->SetValue(n, r, numberOf(v));
          break;
        case BillCell::Text: Grid1->SetText(n, r, v.isNull() || v.isEmpty() ? QString() : v.toString()); break;
      }
    }
    Grid1->SetValue(kMarkCol, r, mark);
  }
}

void frmSystem::loadBillTypes() {
  try {
    const std::vector<BillType> rows = readBillTypes(vudConn());
    // With an empty table the default rows from setupBillGrid stay, together with their marks.
    if (rows.empty()) return;
    Grid1->setRedraw(false);
    putBillRows(rows, 0);
    Grid1->setRedraw(true);
  } catch (const db::Error& e) {
    // The error may have come while drawing was off, and the grid would then stay frozen.
    Grid1->setRedraw(true);
    reportDbError("loadBillTypes", e);
  }
}

// Item 0 gives -1 and item 3 gives 2, the values putBillRows started from. Text that is not in the
// list gives -2, which shows as blank when loaded again.
int frmSystem::listValue(int col, int row) const {
  const int at = billListItems(col).indexOf(Grid1->GetText(col, row));
  return at < 0 ? -2 : at - 1;
}

// Changes the key before the grid takes it: in the pattern columns 'y' (121) becomes 'Y' (89).
// Other keys and columns pass unchanged.
void frmSystem::Grid1_KeyPress(int& keyAscii) {
  const int col = Grid1->ActiveCol();
  if ((col == 9 || col == 22) && keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 'a' - 'A';
}

// Marks the edited row for saving. The test at the top leaves out headers and the mark column
// itself, so setting a mark is not taken for an edit.
void frmSystem::Grid1_Change(int col, int row) {
  if (row < 1 || col < 1 || col >= kMarkCol) return;
  Grid1->SetValue(kMarkCol, row, 1);
  if (col != 9 && col != 22) return;
  // Pasted text is upper-cased as typed text is.
  const QString pattern = Grid1->GetText(col, row).toUpper();
  if (pattern != Grid1->GetText(col, row)) Grid1->SetText(col, row, pattern);
  // An invalid pattern is replaced at once by the row's default from column 22, after
  // checkNoPattern has shown the rules.
  if (col == 9 && !checkNoPattern(pattern)) Grid1->SetText(9, row, Grid1->GetText(22, row));
}

bool frmSystem::checkNoPattern(const QString& pattern) {
  if (isNoPatternValid(pattern)) return true;
  ui::MsgBox(noPatternRules(), ui::vbExclamation | ui::vbOKOnly);
  return false;
}

// Checks every row, changed or not, unless it ends early. An invalid row produces two messages,
// the rules from checkNoPattern and then the row with its bill name, and its preview cell is left
// as it was.
bool frmSystem::runTrial(const QDate& date, bool stopAtFault) {
  bool allValid = true;
  for (int r = 1; r <= Grid1->MaxRows(); ++r) {
    QString pattern = Grid1->GetText(9, r);
    if (checkNoPattern(pattern)) {
      // getAutoNo receives a local copy of the pattern, so the cell in column 9 is not involved in
      // the call.
      Grid1->SetText(10, r, getAutoNo(date, pattern, 99));
      continue;
    }
    allValid = false;
    const int answer = ui::MsgBox(QStringLiteral("第%1行（%2）：自动单号 %3 设置错误！")
                                      .arg(QString::number(r), Grid1->GetText(2, r), Grid1->GetText(9, r)),
                                  ui::vbExclamation | ui::vbOKCancel);
    if (stopAtFault || answer == ui::vbCancel) break;
  }
  return allValid;
}

void frmSystem::cmdTest_Click() { runTrial(QDate::currentDate()); }

// Works in two directions. A row without a default takes its current pattern as the default; a row
// that has one gets it back in column 9. Rows already equal to their default are left alone and
// gain no mark.
void frmSystem::cmdDefault_Click() {
  for (int r = 1; r <= Grid1->MaxRows(); ++r) {
    const QString def = Grid1->GetText(22, r);
    if (def.isEmpty()) {
      Grid1->SetText(22, r, Grid1->GetText(9, r));
    } else if (Grid1->GetText(9, r) != def) {
      Grid1->SetText(9, r, def);
      // A restored pattern reaches the table at the next save.
      Grid1->SetValue(kMarkCol, r, 1);
    }
  }
}

bool frmSystem::saveBillTypes() {
  // A stored pattern that breaks the rule would give bills without numbers: nothing is saved.
  if (!runTrial(QDate::currentDate(), true)) return false;
  if (ui::MsgBox(QStringLiteral("确定：保存系统单据设置?"), ui::vbQuestion | ui::vbOKCancel) != ui::vbOK) return false;
  std::vector<MarkedBillType> marked;
  for (int r = 1; r <= Grid1->MaxRows(); ++r) {
    // Unmarked rows are skipped; a marked one is passed on with its grid row number, counted from
    // 1.
    if (Grid1->number(kMarkCol, r) == 0) continue;
    MarkedBillType m{r, {}};
    // Each kind of cell is read back as putBillRows wrote it: lists as their stored number, ticks
    // as 0 or 1, numbers and text as they stand.
    for (int n = 1; n <= kBillCols; ++n) {
      switch (billCellKind(n)) {
        case BillCell::List: m.row[n] = listValue(n, r); break;
        case BillCell::Check: m.row[n] = Grid1->number(n, r) != 0 ? 1 : 0; break;
        case BillCell::Number: m.row[n] = Grid1->Value(n, r); break;
        case BillCell::Text: m.row[n] = Grid1->GetText(n, r); break;
      }
    }
    marked.push_back(std::move(m));
  }
  try {
    // The wait cursor ends with the try block, so it is gone before either the error or the
    // success message appears.
    ui::WaitCursor wait;
    writeBillTypes(vudConn(), marked);
  } catch (const db::Error& e) {
    reportDbError("saveBillTypes", e);
    return false;
  }
  ui::MsgBox(QStringLiteral("系统单据设置完毕！"), ui::vbInformation);
  return true;
}

// The form is a local object, so it exists just for the duration of showModal. The request is not
// used.
void openSystemWindow(const WindowRequest&) {
  frmSystem f;
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
