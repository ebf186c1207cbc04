/*
 * Builds and runs the shift planning window: a staff list with fixed shift, rotation start and
 * rule, followed by one column per day of the attendance period. Form_Load reads State and enters
 * a work mode: 1 fixed shifts, 2 month schedule, 3 rotation box, 4 overtime. Filters and tree end
 * in loadStaffList, which settles pending edits, refills the grid and in modes 2 and 4 reads the
 * day cells. Grid edits are flagged in hidden column 6 and written by saveChanges, while rotation
 * rules and overtime have their own writes. The period and day columns must exist before
 * firstDayCol or dayOfCol is used.
 */
#include "zk_Kq_Ocx/frmKqArrange.h"

#include "db/Error.h"
#include "grid/Grid.h"
#include "ui/ByteLimit.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_Kq_Ocx/frmKqBc.h"
#include "zk_Kq_Ocx/mdlKqArrange.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_Print.h"
#include "zk_Kq_Ocx/mdl_Public.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>

namespace zk_Kq_Ocx {

namespace {

// Key of the tree's root node; Tree1_NodeClick takes it as "no department filter".
const QString kRoot = QStringLiteral("B");
const QColor kCodeBack(223, 248, 255);
// Back colour of the fixed shift column while it can be edited; setShiftColumnEditable puts white
// back when it locks the column.
const QColor kShiftEdit(255, 200, 200);
// Colours the employee code of a row filled by the rotation button, until clearChangeMarks turns
// it black again.
const QColor kBlue(0, 0, 255);

// These sizes are in twips, as ui::place takes them, so widget pixels go through pxToTwips before
// they are mixed with them.
constexpr int kTopH = 600;      // top bar
constexpr int kRightW = 2400;   // right panel
constexpr int kTreeW = 3000;
constexpr int kListTop = 600;   // tree and grid frame below the filters
constexpr int kButtonW = 1140;
constexpr int kButtonH = 375;

// Combo and tree texts hold the code before a tab, so "01\tSales" gives "01". A text without a tab
// comes back whole, and an empty one stays empty, which stands for no filter.
QString codePart(const QString& item) { return item.section(QLatin1Char('\t'), 0, 0); }

// Writes to stderr only; a handler that has to tell the user shows its own message as well.
void reportDbError(const db::Error& e) {
  std::fprintf(stderr, "zk_Kq_Ocx: frmKqArrange: %s\n", e.what());
}

// The faults of a save in the notice window; a plain message without the notice library.
void showNotice(const QString& text) {
  if (com::Control* notice = kqControl(QStringLiteral("zkInform1"))) {
    notice->setProp(QStringLiteral("Language"), int(kq().Language));
    notice->call(QStringLiteral("Refresh"), {});
    notice->setProp(QStringLiteral("textCHG"), text);
    notice->call(QStringLiteral("show"), {});
    return;
  }
  showMessage(text, ui::vbExclamation);
}

QPushButton* button(QWidget* parent, const char* text, bool visible = true) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setVisible(visible);
  return b;
}

QLabel* label(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

}  // namespace

frmKqArrange::frmKqArrange(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqArrange"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowMinimizeButtonHint);
  setWindowTitle(QStringLiteral("职员排班设计"));
  setSizeTw(14400, 9000);

  picTop = new QFrame(this);
  picTop->setFrameStyle(QFrame::Panel | QFrame::Raised);
  cmdStaffSet = button(picTop, "固定排班");
  cmdABCSet = button(picTop, "倒班设置");
  cmdArrange = button(picTop, "手工排班");
  cmdOvertime = button(picTop, "加班安排", false);
  cmdPrint = button(picTop, "打印(&P)");
  CmdQuit = button(picTop, "退出>>");
  ui::place(cmdStaffSet, 120, 120, kButtonW, kButtonH);
  ui::place(cmdABCSet, 1320, 120, kButtonW, kButtonH);
  ui::place(cmdArrange, 2520, 120, kButtonW, kButtonH);
  ui::place(cmdOvertime, 3720, 120, kButtonW, kButtonH);
  // The three mode buttons start disabled. Form_Load enters a mode by calling their handlers
  // directly, which works on a disabled button.
  for (QPushButton* b : {cmdStaffSet, cmdABCSet, cmdArrange}) b->setEnabled(false);

  picList = new QFrame(this);
  lblDept = label(picList, "部门查询:");
  cboDept = new QComboBox(picList);
  cboDept->setEditable(true);
  cboDept->setEnabled(false);
  lblGroup = label(picList, "组别查询:");
  cboGroup = new QComboBox(picList);
  lblBc = label(picList, "班次:");
  cboBc = new QComboBox(picList);
  ui::place(lblDept, 40, 150, 900, 255);
  ui::place(cboDept, 940, 120, 2700, 330);
  ui::place(lblGroup, 3800, 150, 900, 255);
  ui::place(cboGroup, 4700, 120, 2000, 330);
  Tree1 = new ui::KeyedTree(picList);
  Tree1->setHeaderHidden(true);
  Tree1->setImageList(zk_Rs_Ocx::codeTreeImages());
  shpGrid = new QFrame(picList);
  shpGrid->setFrameStyle(QFrame::Box | QFrame::Plain);
  shpGrid->setStyleSheet(QStringLiteral("QFrame { color: rgb(0, 128, 0); }"));
  Grid1 = new grid::Grid(picList);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  chkTotalMan = new QCheckBox(QStringLiteral("统计人数"), picList);
  chkExpand = new QCheckBox(QStringLiteral("列表展开"), picList);
  cmdAbcOk = button(picList, "倒班应用", false);
  cmdReload = button(picList, "复位", false);
  cmdOvertimeOk = button(picList, "加班登记", false);
  cmdOvertimeCancel = button(picList, "取消加班", false);
  cmdSave = button(picList, "排班存盘", false);
  cmdSave->setEnabled(false);
  CmdCancel = button(picList, "取消>>", false);

  picRight = new QFrame(this);
  picRight->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* lblYear = label(picRight, "年度:");
  cboYear = new QComboBox(picRight);
  auto* lblMonth = label(picRight, "月份:");
  cboMonth = new QComboBox(picRight);
  cboYear->setEnabled(false);
  cboMonth->setEnabled(false);
  cmdBcRead = button(picRight, "班次查询");
  Text1 = new QPlainTextEdit(picRight);
  Text1->setPlainText(QStringList{QStringLiteral("班次类型："), QStringLiteral("=============="),
                                  QStringLiteral("1-<固定班次>"), QStringLiteral("2-<倒班班次>"),
                                  QStringLiteral("3-<班组班次>")}
                          .join(QLatin1Char('\n')));
  Text1->setEnabled(false);
  ui::place(lblYear, 120, 150, 600, 255);
  ui::place(cboYear, 720, 120, 1440, 330);
  ui::place(lblMonth, 120, 630, 600, 255);
  ui::place(cboMonth, 720, 600, 1440, 330);
  ui::place(cmdBcRead, 720, 1140, 1440, kButtonH);
  ui::place(Text1, 120, 1740, 2160, 1800);

  picAbc = new QFrame(this);
  picAbc->setFrameStyle(QFrame::Panel | QFrame::Raised);
  picAbc->setAutoFillBackground(true);
  lblMove = label(picAbc, "倒班设置");
  lblMove->setAutoFillBackground(true);
  lblMove->setStyleSheet(QStringLiteral("QLabel { background: rgb(0, 0, 128); color: white; padding-left: 4px; }"));
  lblMove->setCursor(Qt::SizeAllCursor);
  cmdTitleClose = button(picAbc, "×");
  lblCode2 = new QLabel(picAbc);
  lblName2 = new QLabel(picAbc);
  lblDept2 = new QLabel(picAbc);
  lblGroup2 = new QLabel(picAbc);
  cboAbc = new QComboBox(picAbc);
  cboAbc->setEditable(true);
  ui::setByteLimit(cboAbc->lineEdit(), 50);  // fKqArrangeRule
  dtpAbc = new QDateEdit(picAbc);
  dtpAbc->setCalendarPopup(true);
  dtpAbc->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  lblWeek = new QLabel(picAbc);
  chkClear = new QCheckBox(QStringLiteral("取消倒班设置 (取:固定班)"), picAbc);
  chkOnSameDept = new QCheckBox(QStringLiteral("倒班规律保存于相同<部门>职员"), picAbc);
  chkOnSameGroup = new QCheckBox(QStringLiteral("倒班规律保存于相同<班组>职员"), picAbc);
  cmdSaveArrange = button(picAbc, "保存(&S)");
  cmdAbcCancel = button(picAbc, "返回>>");
  constexpr int boxW = 4800;
  place(picAbc, 0, 0, boxW, 3900);
  ui::place(lblMove, 30, 30, boxW - 390, 300);
  ui::place(cmdTitleClose, boxW - 360, 30, 300, 300);
  ui::place(label(picAbc, "工号:"), 120, 450, 600, 255);
  ui::place(lblCode2, 720, 450, 1560, 255);
  ui::place(label(picAbc, "姓名:"), 2400, 450, 600, 255);
  ui::place(lblName2, 3000, 450, 1680, 255);
  ui::place(label(picAbc, "部门:"), 120, 810, 600, 255);
  ui::place(lblDept2, 720, 810, 1560, 255);
  ui::place(label(picAbc, "班组:"), 2400, 810, 600, 255);
  ui::place(lblGroup2, 3000, 810, 1680, 255);
  ui::place(label(picAbc, "倒班规律:"), 120, 1230, 960, 255);
  ui::place(cboAbc, 1080, 1200, 3600, 330);
  ui::place(label(picAbc, "起始日期:"), 120, 1650, 960, 255);
  ui::place(dtpAbc, 1080, 1620, 1800, 330);
  ui::place(lblWeek, 3000, 1650, 1680, 255);
  ui::place(chkClear, 120, 2100, 4560, 300);
  ui::place(chkOnSameDept, 120, 2460, 4560, 300);
  ui::place(chkOnSameGroup, 120, 2820, 4560, 300);
  ui::place(cmdSaveArrange, 2160, 3360, 1140, kButtonH);
  ui::place(cmdAbcCancel, 3480, 3360, 1140, kButtonH);
  // The rotation box is a child frame laid over the window, not a dialog, and stays hidden until
  // showRotationBox raises it.
  picAbc->setVisible(false);
  // The title label and the combo's edit line have no signal used here for dragging and for losing
  // focus, so both are watched in eventFilter.
  lblMove->installEventFilter(this);
  cboAbc->lineEdit()->installEventFilter(this);
  setCancelButton(CmdQuit);

  connect(cmdStaffSet, &QPushButton::clicked, this, &frmKqArrange::cmdStaffSet_Click);
  connect(cmdABCSet, &QPushButton::clicked, this, &frmKqArrange::cmdABCSet_Click);
  connect(cmdArrange, &QPushButton::clicked, this, &frmKqArrange::cmdArrange_Click);
  connect(cmdAbcOk, &QPushButton::clicked, this, &frmKqArrange::cmdAbcOk_Click);
  connect(cmdReload, &QPushButton::clicked, this, &frmKqArrange::cmdReload_Click);
  connect(cmdOvertimeOk, &QPushButton::clicked, this, &frmKqArrange::cmdOvertimeOk_Click);
  connect(cmdOvertimeCancel, &QPushButton::clicked, this, &frmKqArrange::cmdOvertimeCancel_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmKqArrange::cmdPrint_Click);
  connect(CmdQuit, &QPushButton::clicked, this, &frmKqArrange::CmdQuit_Click);
  connect(CmdCancel, &QPushButton::clicked, this, &frmKqArrange::CmdCancel_Click);
  connect(cmdSave, &QPushButton::clicked, this, &frmKqArrange::cmdSave_Click);
  connect(cmdBcRead, &QPushButton::clicked, this, &frmKqArrange::cmdBcRead_Click);
  // The combo signal activated comes only from a choice by the user. Code that sets an index or
  // text must therefore start the reload itself, as Tree1_NodeClick does.
  connect(cboDept, &QComboBox::activated, this, &frmKqArrange::cboDept_Click);
  connect(cboGroup, &QComboBox::activated, this, &frmKqArrange::cboGroup_Click);
  connect(cboBc, &QComboBox::activated, this, &frmKqArrange::cboBc_Click);
  connect(Tree1, &ui::KeyedTree::nodeClicked, this, &frmKqArrange::Tree1_NodeClick);
  // The signal clicked is not sent by setChecked, so code that changes a tick has to call the
  // handler or repeat its effects.
  connect(chkTotalMan, &QCheckBox::clicked, this, &frmKqArrange::chkTotalMan_Click);
  connect(chkExpand, &QCheckBox::clicked, this, &frmKqArrange::chkExpand_Click);
  connect(Grid1, &grid::Grid::Change, this, &frmKqArrange::Grid1_Change);
  connect(Grid1, &grid::Grid::LeaveCell, this, &frmKqArrange::Grid1_LeaveCell);
  // Unlike activated, editTextChanged also fires when code sets the text, and so does dateChanged
  // for the date box below. The flag showingRow_ keeps such fills from counting as typed input.
  connect(cboAbc, &QComboBox::editTextChanged, this, &frmKqArrange::cboAbc_Change);
  connect(cboAbc, &QComboBox::activated, this, &frmKqArrange::cboAbc_Change);
  connect(dtpAbc, &QDateEdit::dateChanged, this, &frmKqArrange::dtpAbc_Change);
  connect(chkClear, &QCheckBox::clicked, this, &frmKqArrange::chkClear_Click);
  connect(chkOnSameDept, &QCheckBox::clicked, this, &frmKqArrange::chkOnSame_Click);
  connect(chkOnSameGroup, &QCheckBox::clicked, this, &frmKqArrange::chkOnSame_Click);
  connect(cmdSaveArrange, &QPushButton::clicked, this, &frmKqArrange::cmdSaveArrange_Click);
  connect(cmdAbcCancel, &QPushButton::clicked, this, &frmKqArrange::cmdAbcCancel_Click);
  connect(cmdTitleClose, &QPushButton::clicked, this, &frmKqArrange::cmdAbcCancel_Click);
  // Typed work is what the window marks itself: the changed rows of the grid and the rule
  // changed in the rotation box; the filters, the tree and the ticks of the list are none.
  trackInput();
  ignoreInput(this);
}

// The order matters: the eight staff columns come first, then the period, then the day columns
// that need both, and last the mode, whose handlers use all of them. Database failures on the way
// are logged and the window still opens with the lists that were filled.
void frmKqArrange::Form_Load() {
  ui::centerForm(*this);
  setWindowState(windowState() | Qt::WindowMaximized);
  setWindowCaption();
  initListColumns();
  try {
    fillYearList(*cboYear);
    fillMonthList(*cboMonth);
    const QDate thisDate = kq().ThisDate.isValid() ? kq().ThisDate : QDate::currentDate();
    periodStart_ = periodStartOf(thisDate, kq().ThisDay);
    // The period is one month long from its start day. A period starting on the 26th ends on the
    // 25th of the following month.
    periodEnd_ = periodStart_.addMonths(1).addDays(-1);
    dtpAbc->setDate(periodStart_);
    setWeekLabel();
    for (QLabel* l : {lblCode2, lblName2, lblDept2, lblGroup2}) l->clear();
    fillDeptTree();
    {
      OnAttendanceConn personnel;
      zk_Rs_Ocx::fillCodeCombo(QStringLiteral("tRs_Bm"), *cboDept, QString(), 0, true);
      // The blank first entry means no filter, and it is inserted after the fill so that it stands
      // at index 0.
      cboDept->insertItem(0, QString());
      cboDept->setCurrentIndex(0);
      cboGroup->clear();
      cboGroup->addItem(QString());
      const QString type =
          zk_Rs_Ocx::getFieldBriefType(kqConn(), QStringLiteral("tRsBasic"), QStringLiteral("fother2"));
      // When the field has no brief type the group list keeps just its blank entry.
      if (!type.isEmpty()) zk_Rs_Ocx::fillBriefCombo(*cboGroup, type, false);
    }
    fillShiftList(*cboBc);
    cboBc->insertItem(0, QString());
    cboBc->setCurrentIndex(0);
  } catch (const db::Error& e) {
    reportDbError(e);
  }
  addDayColumns(false);
  // Has its own try so that a failure in the lists above does not also cost the rule list.
  try {
    fillRuleList();
  } catch (const db::Error& e) {
    reportDbError(e);
  }
  // State and workMode_ are numbered differently: State 1 gives mode 1, State 2 gives mode 3,
  // States 3 and -3 give mode 2, and State 4 passes through mode 2 into mode 4. State 0 lists all
  // staff without entering a mode.
  switch (State) {
    case 0:
      Tree1_NodeClick(kRoot);
      break;
    case 1:
      cmdStaffSet_Click();
      break;
    case 2:
      cmdABCSet_Click();
      break;
    case 3:
    case 4:
    case -3:
      // Runs while the grid is still empty, to set mode 2 first; the load that follows then reads
      // the day cells too. Overtime and view mode are put on top afterwards because they undo part
      // of what this handler sets.
      cmdArrange_Click();
      loadStaffList(QString(), QString(), QString(), true);
      if (State == 4) enterOvertimeMode();
      if (State == -3) enterScheduleView();
      break;
    default:
      break;
  }
  if (State > 0) CmdCancel->setText(QStringLiteral("退出>>"));
}

void frmKqArrange::setWindowCaption() {
  switch (State) {
    case 1: setWindowTitle(QStringLiteral("职工固定排班")); break;
    case 2: setWindowTitle(QStringLiteral("职工倒班排班")); break;
    case 3: setWindowTitle(QStringLiteral("当月排班登记")); break;
    case 4: setWindowTitle(QStringLiteral("当月加班登记")); break;
    case -3: setWindowTitle(QStringLiteral("当月排班查询")); break;
    default: break;
  }
}

// Sets up the fixed columns 1 to 8; addDayColumns appends behind them. Column 6 is hidden and
// holds the change flag, "1" for a row with unsaved edits and "0" otherwise. Row -1 in a range
// addresses whole columns, so the format can be given while there are no rows.
void frmKqArrange::initListColumns() {
  Grid1->setMaxCols(8);
  Grid1->setMaxRows(0);
  static const char* const heads[] = {"工号", "姓名", "部门", "组别", "<班次>", "", "开始日期", "倒班规律"};
  static const double widths[] = {8, 8, 12, 10, 10, 2, 10, 12};
  for (int c = 1; c <= 8; ++c) {
    Grid1->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
    Grid1->setColWidth(c, widths[c - 1]);
  }
  Grid1->setColHidden(6, true);
  Grid1->setBackColor(grid::CellRange{1, -1, 2, -1}, kCodeBack);
  Grid1->setLock(grid::CellRange{1, -1, 8, -1}, true);
}

// Counts back from the last column, so it holds only while the day columns are the last ones. A 31
// day period gives 8 + 31 = 39 columns and daysTo 30, hence column 9.
int frmKqArrange::firstDayCol() const { return Grid1->MaxCols() - int(periodStart_.daysTo(periodEnd_)); }

void frmKqArrange::fillDeptTree() {
  OnAttendanceConn personnel;
  zk_Rs_Ocx::fillCodeTree(*Tree1, QStringLiteral("tRs_bm"), QString(), -1, 1, chkTotalMan->isChecked() ? 1 : 0, 0);
}

void frmKqArrange::fillRuleList() {
  cboAbc->clear();
  cboAbc->addItems(arrangeRules());
}

// Every filter and reload comes through here. Unsaved work is settled first, and a refusal returns
// with the grid untouched. The parameter reload tells whether afterStaffListLoad follows, which
// clears the marks and reads the day cells in the modes that show them.
void frmKqArrange::loadStaffList(const QString& deptText, const QString& groupText, const QString& shiftText,
                                 bool reload) {
  const QString deptCode = codePart(deptText);
  const QString shiftCode = codePart(shiftText);
  // The rotation box's rule not saved is asked about as the grid's edits are.
  if (rotationPending() && !confirmDropInput()) return;
  if (gridChanged_) {
    const int answer = showMessage(QStringLiteral("员工排班班次已经改变,是否存盘?"), ui::vbYesNoCancel | ui::vbQuestion);
    if (answer == ui::vbCancel) return;
    // A save that finds faults keeps the list and its edits, as Cancel does.
    if (answer == ui::vbYes && !saveChanges()) return;
  }
  std::vector<ArrangeStaff> staff;
  // The staff are read before the grid is emptied, so a failed read leaves the old list on screen.
  try {
    staff = readArrangeStaff(deptCode, groupText, shiftCode);
  } catch (const db::Error& e) {
    reportDbError(e);
    showMessage(db::userText(e), ui::vbExclamation);
    return;
  }
  ui::WaitCursor wait;
  Grid1->setVisible(false);
  Grid1->setRedraw(false);
  // Going through zero rows drops the old rows with their texts and colours before the new count
  // is set.
  Grid1->setMaxRows(0);
  Grid1->setMaxRows(int(staff.size()));
  int row = 0;
  for (const ArrangeStaff& s : staff) {
    ++row;
    const QString cells[] = {s.code, s.name, s.dept, s.group, s.shifts, QStringLiteral("0"), s.startDate, s.rule};
    for (int c = 1; c <= 8; ++c) Grid1->SetText(c, row, cells[c - 1]);
  }
  if (row > 0) Grid1->setForeColor(grid::CellRange{1, 1, 1, row}, Qt::black);
  // The rows have just been created anew, so the editable state of the shift column, which is set
  // on existing rows only, has to be given again.
  if (workMode_ == 1) setShiftColumnEditable(false);
  Grid1->setRedraw(true);
  Grid1->setVisible(true);
  // Cleared after the fill, so that nothing written while loading counts as an edit.
  gridChanged_ = false;
  setInputSaved();
  if (reload) afterStaffListLoad();
}

// Must run after workMode_ is set, because only modes 2 and 4 read the day cells. The save button
// of the rotation box is disabled last, which also makes rotationPending false for the new list.
void frmKqArrange::afterStaffListLoad() {
  clearChangeMarks();
  if (workMode_ == 2 || workMode_ == 4) {
    loadMonthSchedule();
    scheduleLoaded_ = true;
  }
  cmdSaveArrange->setEnabled(false);
}

// The counterpart of markRowChanged. The row flags, the save button, gridChanged_ and the form's
// own input mark describe one state and have to be reset together, or a later close or reload asks
// about work already saved.
void frmKqArrange::clearChangeMarks() {
  const int rows = Grid1->MaxRows();
  for (int r = 1; r <= rows; ++r) Grid1->SetText(6, r, QStringLiteral("0"));
  if (rows > 0) Grid1->setForeColor(grid::CellRange{1, 1, 1, rows}, Qt::black);
  cmdSave->setEnabled(false);
  gridChanged_ = false;
  setInputSaved();
}

// The known codes are taken from the shift filter, starting at index 1 because index 0 is the
// blank entry. The namespace is written out since this member hides the function of the same name.
bool frmKqArrange::isValidShiftText(const QString& text) const {
  QStringList codes;
  for (int i = 1; i < cboBc->count(); ++i) codes << codePart(cboBc->itemText(i));
  return zk_Kq_Ocx::isValidShiftText(text, codes);
}

// Includes the print and quit buttons, so with the bar switched off the window is left by the
// cancel button of the current mode.
void frmKqArrange::setTopButtons(bool on) {
  for (QPushButton* b : {cmdStaffSet, cmdArrange, cmdABCSet, cmdPrint, CmdQuit, cmdBcRead}) b->setEnabled(on);
}

// Reads workMode_ to choose the buttons, so the mode has to be set before the call.
void frmKqArrange::enterGridMode() {
  setTopButtons(false);
  cmdSave->setVisible(true);
  CmdCancel->setVisible(true);
  if (workMode_ == 2) {
    cmdAbcOk->setVisible(true);
    cmdReload->setVisible(true);
  }
  if (workMode_ == 1) chkExpand->setVisible(false);
}

// The cancel button moves to the box's own return button while the box is up.
void frmKqArrange::showRotationBox() {
  setTopButtons(false);
  picAbc->setVisible(true);
  picAbc->raise();
  setCancelButton(cmdAbcCancel);
}

// Passes the texts and not the indexes, because the department combo is editable and
// Tree1_NodeClick puts a node's text into it.
void frmKqArrange::reloadWithFilters(bool reload) {
  loadStaffList(cboDept->currentText(), cboGroup->currentText(), cboBc->currentText(), reload);
}

void frmKqArrange::cboDept_Click() { reloadWithFilters(true); }
void frmKqArrange::cboGroup_Click() { reloadWithFilters(true); }
void frmKqArrange::cboBc_Click() { reloadWithFilters(true); }

void frmKqArrange::Tree1_NodeClick(const QString& key) {
  if (key == kRoot) {
    cboDept->setCurrentIndex(0);
    cboDept_Click();
    return;
  }
  cboDept->setEditText(Tree1->nodeText(key));
  reloadWithFilters(true);
}

void frmKqArrange::chkTotalMan_Click() {
  try {
    fillDeptTree();
  } catch (const db::Error& e) {
    reportDbError(e);
  }
}

// Switches between tree and wide grid. The department is picked in the tree or in the combo, never
// both: the combo is enabled only while the tree is hidden.
void frmKqArrange::chkExpand_Click() {
  const bool expanded = chkExpand->isChecked();
  cboDept->setEnabled(expanded);
  Tree1->setVisible(!expanded);
  Tree1->setEnabled(!expanded);
  chkTotalMan->setVisible(!expanded);
  picRight->setVisible(!expanded);
  layoutListArea();
}

// Sets the horizontal layout only and takes heights and tops from the widgets as they stand, so
// resizeEvent must have set those before. For a width of 14400 the list area is 12000 wide and the
// grid frame starts at 3060 and is 8900 wide; expanded, the frame starts at 40 and is 14320 wide.
void frmKqArrange::layoutListArea() {
  const int w = ui::pxToTwips(width());
  const bool expanded = chkExpand->isChecked();
  const int listW = expanded ? w : w - kRightW;
  const QRect list = ui::rectTw(picList);
  place(picList, 0, kTopH, listW, list.height());
  const QRect frame = ui::rectTw(shpGrid);
  const int frameLeft = expanded ? 40 : 40 + kTreeW + 20;
  const int frameW = expanded ? listW - 80 : listW - 40 - frameLeft;
  ui::place(shpGrid, frameLeft, frame.y(), frameW, frame.height());
  ui::place(Grid1, frameLeft + 15, frame.y() + 15, frameW - 40, std::max(0, frame.height() - 50));
  ui::place(chkExpand, expanded ? frameLeft + 15 : 40 + 1500, ui::rectTw(chkExpand).y(), 1400, 300);
  ui::place(cboBc, listW - 80 - 1800, 120, 1800, 330);
  ui::place(lblBc, listW - 80 - 1800 - 600, 150, 560, 255);
  const int top = ui::rectTw(CmdCancel).y();
  // Places the buttons from the right edge leftwards in steps of 1170. With a list width of 12000
  // the cancel button starts at 10780 and the save button at 9610.
  int right = listW - 80;
  for (QPushButton* b : {CmdCancel, cmdSave, cmdReload, cmdAbcOk}) {
    ui::place(b, right - kButtonW, top, kButtonW, kButtonH);
    right -= kButtonW + 30;
  }
  // The two overtime buttons share the places of the save and reset buttons, which
  // enterOvertimeMode hides.
  ui::place(cmdOvertimeCancel, ui::rectTw(cmdSave).x(), top, kButtonW, kButtonH);
  ui::place(cmdOvertimeOk, ui::rectTw(cmdReload).x(), top, kButtonW, kButtonH);
}

// Sets the vertical positions, then leaves the horizontal ones to layoutListArea. For a height of
// 9000 the list area is 8400 high, the buttons stand at 7965 and the grid frame ends at 7935.
// Below a list height of 2400 the area stops shrinking.
void frmKqArrange::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  const int w = ui::pxToTwips(width());
  const int h = ui::pxToTwips(height());
  Grid1->setVisible(false);
  // The list area's height first, so that the list layout works on the new size.
  const int listH = std::max(2400, h - kTopH);
  place(picList, 0, kTopH, ui::rectTw(picList).width(), listH);
  const int buttonTop = listH - 60 - kButtonH;
  for (QPushButton* b : {CmdCancel, cmdSave, cmdReload, cmdAbcOk, cmdOvertimeOk, cmdOvertimeCancel})
    ui::place(b, ui::rectTw(b).x(), buttonTop, kButtonW, kButtonH);
  const int frameBottom = buttonTop - 30;
  ui::place(shpGrid, ui::rectTw(shpGrid).x(), kListTop, std::max(0, ui::rectTw(shpGrid).width()), frameBottom - kListTop);
  ui::place(Tree1, 40, kListTop, kTreeW, frameBottom - kListTop + 30);
  ui::place(chkTotalMan, 40, frameBottom + 60, 1400, 300);
  ui::place(chkExpand, ui::rectTw(chkExpand).x(), frameBottom + 60, 1400, 300);
  layoutListArea();
  // Each resize centres the rotation box again, wherever it was dragged.
  picAbc->move((width() - picAbc->width()) / 2, (height() - picAbc->height()) / 2);
  place(picTop, 0, 0, w, kTopH);
  ui::place(CmdQuit, w - 80 - kButtonW, 120, kButtonW, kButtonH);
  ui::place(cmdPrint, w - 80 - 2 * kButtonW - 30, 120, kButtonW, kButtonH);
  place(picRight, w - kRightW, kTopH, kRightW, listH);
  Grid1->setVisible(true);
}

// Drags the rotation box by its title and tidies the rule text on leaving the combo. Events are
// passed on to the base class in both cases, so the widgets still get them.
bool frmKqArrange::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblMove) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() == Qt::LeftButton) {
        dragAnchor_ = m->position();
        dragging_ = true;
      }
    } else if (event->type() == QEvent::MouseMove && dragging_) {
      auto* m = static_cast<QMouseEvent*>(event);
      // The label moves along with the box, so the distance from the anchor is what is left to
      // move. Pressed at (50,10) with the pointer now at (58,13), the box moves by (8,3) and the
      // pointer is at (50,10) of the label again.
      if (m->buttons() & Qt::LeftButton) picAbc->move(picAbc->pos() + (m->position() - dragAnchor_).toPoint());
    } else if (event->type() == QEvent::MouseButtonRelease) {
      dragging_ = false;
    }
  } else if (watched == cboAbc->lineEdit() && event->type() == QEvent::FocusOut) {
    cboAbc_LostFocus();
  }
  return ui::Form::eventFilter(watched, event);
}

// Sets the row flag that the save loops look for, together with the three marks for the window as
// a whole. Setting only some of them would leave a changed row unsaved or a save button without
// effect.
void frmKqArrange::markRowChanged(int row) {
  Grid1->SetText(6, row, QStringLiteral("1"));
  cmdSave->setEnabled(true);
  gridChanged_ = true;
  setInputTyped();
}

// Changes in the heading row are not edits of an employee and are skipped.
void frmKqArrange::Grid1_Change(int /*col*/, int row) {
  if (row < 1) return;
  markRowChanged(row);
}

// Runs before the move to the new cell, and setting cancel keeps the old one active. Row -1 means
// there is no new cell. The row is remembered through arrangeCurrentRow, and the box is refilled
// only when the row really changes, so moving sideways keeps a rule being typed.
void frmKqArrange::Grid1_LeaveCell(int /*col*/, int row, int newCol, int newRow, bool& cancel) {
  if (Grid1->MaxRows() < 1 || newRow == -1) return;
  // Another employee in the rotation box drops the rule typed for this one: asked first.
  if (newRow != row && rotationPending() && !confirmDropInput()) {
    cancel = true;
    return;
  }
  setOvertimeButtons(newCol, newRow);
  arrangeCurrentRow() = newRow;
  if (newRow != row) showCurrentRow();
}

// The parameter is the lock and not the permission: false unlocks column 5 and colours it, true
// locks it and makes it white. With no rows nothing happens, so loadStaffList calls it again after
// each fill in mode 1.
void frmKqArrange::setShiftColumnEditable(bool locked) {
  const int rows = Grid1->MaxRows();
  if (rows < 1) return;
  const grid::CellRange column{5, 1, 5, rows};
  Grid1->setLock(column, locked);
  Grid1->setBackColor(column, locked ? QColor(Qt::white) : kShiftEdit);
}

void frmKqArrange::cmdStaffSet_Click() {
  setShiftColumnEditable(false);
  setCancelButton(CmdCancel);
  workMode_ = 1;
  enterGridMode();
  // Loads only while the window is still opening. In an open window an empty list is the result of
  // the filters and stays empty.
  if (Grid1->MaxRows() == 0 && !isVisible()) loadStaffList(QString(), QString(), QString(), true);
  if (Grid1->MaxRows() > 0) {
    Grid1->SetActiveCell(5, 1);
    if (Grid1->isVisible()) Grid1->setFocus();
  }
}

// A pending rotation rule is saved in place of grid edits. The result is false when the user
// declined, a check refused the data or the write failed.
bool frmKqArrange::saveTypedInput() {
  if (rotationPending()) return cmdSaveArrange_Click();
  return saveChanges();
}

// The enabled state of the box's save button serves as its "changed" flag, so any code that
// enables or disables that button also decides whether the user is asked about unsaved work.
bool frmKqArrange::rotationPending() const {
  return workMode_ == 3 && picAbc->isVisible() && cmdSaveArrange->isEnabled();
}

void frmKqArrange::rotationEdited() {
  cmdSaveArrange->setEnabled(true);
  // While showCurrentRow fills the box the change signals arrive here too. The button enabled by
  // them is disabled again at the end of that fill, and the form is not marked as typed in.
  if (!showingRow_) setInputTyped();
}

// Modes other than 1 and 2 have no grid edits to write: overtime is stored at once by its buttons
// and the rule by the box. They report success so that the caller can go on.
bool frmKqArrange::saveChanges() {
  if (workMode_ == 1) return saveFixedShiftRows();
  if (workMode_ == 2) return saveMonthRows();
  return true;
}

void frmKqArrange::cmdSave_Click() { saveChanges(); }

// All flagged rows are checked before anything is written, so one bad row holds back the whole
// save and the notice names each of them. On a refusal or a failed write the flags stay and the
// save button is enabled again for another try.
bool frmKqArrange::saveFixedShiftRows() {
  if (!gridChanged_) return true;
  ui::WaitCursor wait;
  cmdSave->setEnabled(false);
  QString errors;
  std::vector<std::pair<QString, QString>> changed;
  for (int r = 1; r <= Grid1->MaxRows(); ++r) {
    if (Grid1->GetText(6, r) != QLatin1String("1")) continue;
    const QString shifts = Grid1->GetText(5, r);
    if (!isValidShiftText(shifts))
      errors += QStringLiteral("记录") + QString::number(r) + QStringLiteral(": 员工(") + Grid1->GetText(2, r) +
                QStringLiteral(")、班次(") + shifts + QStringLiteral(")错误 ...\r\n");
    changed.emplace_back(Grid1->GetText(1, r), shifts);
  }
  if (!errors.isEmpty()) {
    showNotice(errors);
    cmdSave->setEnabled(true);
    return false;
  }
  try {
    saveFixedShifts(changed);
  } catch (const db::Error& e) {
    reportDbError(e);
    showMessage(QStringLiteral("数据存盘错误，操作取消！"), ui::vbExclamation);
    cmdSave->setEnabled(true);
    return false;
  }
  showMessage(cmdSave->text() + QStringLiteral("完毕!"), ui::vbInformation);
  clearChangeMarks();
  return true;
}

// Copies the remembered row into the rotation box and into the shared current employee. The row
// number is a reference that outlives the row it was set for: 0 becomes 1 when there are rows. An
// employee without a start date leaves the previous date standing in the box.
void frmKqArrange::showCurrentRow() {
  showingRow_ = true;
  const int rows = Grid1->MaxRows();
  int& current = arrangeCurrentRow();
  if (rows > 0 && current == 0) current = 1;
  if (rows > 0) {
    // A remembered row beyond a shorter list shows empty cells.
    const auto cell = [&](int c) { return current <= rows ? Grid1->GetText(c, current) : QString(); };
    lblCode2->setText(cell(1));
    lblName2->setText(cell(2));
    lblDept2->setText(cell(3));
    lblGroup2->setText(cell(4));
    chkOnSameGroup->setEnabled(!lblGroup2->text().isEmpty());
    if (!cell(7).isEmpty()) {
      const QDate start = QDate::fromString(cell(7), Qt::ISODate);
      if (start.isValid()) dtpAbc->setDate(start);
      setWeekLabel();
    }
    cboAbc->setEditText(cell(8));
  }
  // Published for other code of the module, which reads the current employee from kq().
  kq().curStaffCode = lblCode2->text();
  kq().curStaffName = lblName2->text();
  cmdSaveArrange->setEnabled(false);
  // Unticked for the next employee, whose rule stays shown and can be edited again.
  chkClear->setChecked(false);
  // Enabled by hand because setChecked does not run chkClear_Click, which would otherwise leave
  // both fields disabled after a tick on the previous employee.
  cboAbc->setEnabled(true);
  dtpAbc->setEnabled(true);
  showingRow_ = false;
  // Only in rotation mode does showing a row settle the input. In the grid modes this also runs on
  // every row change, and the mark for unsaved cells must survive it.
  if (workMode_ == 3) setInputSaved();
}

void frmKqArrange::cmdABCSet_Click() {
  // The mode is set before loading, and the list is loaded before the row is shown, since
  // showCurrentRow depends on both.
  workMode_ = 3;
  showRotationBox();
  if (Grid1->MaxRows() == 0 && !isVisible()) loadStaffList(QString(), QString(), QString(), true);
  showCurrentRow();
  // The grid's active row is the one the box shows: the first row clicked then moves from it
  // and shows its employee.
  const int row = arrangeCurrentRow();
  if (row >= 1 && row <= Grid1->MaxRows()) Grid1->SetActiveCell(1, row);
}

void frmKqArrange::setWeekLabel() {
  const QDate d = dtpAbc->date();
  lblWeek->setText(weekdayName(d));
  // Qt numbers Sunday as 7; it is shown in red, the other days in blue.
  const QColor colour = d.dayOfWeek() == 7 ? QColor(255, 0, 0) : QColor(0, 0, 255);
  lblWeek->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(colour.name()));
}

void frmKqArrange::cboAbc_Change() { rotationEdited(); }

// Turns "a,b" into "A,B". The text is set only if it differs, because setting it would count as an
// edit and enable the save button on merely leaving the field.
void frmKqArrange::cboAbc_LostFocus() {
  const QString upper = cboAbc->currentText().toUpper();
  if (upper != cboAbc->currentText()) cboAbc->setEditText(upper);
}

void frmKqArrange::dtpAbc_Change() {
  setWeekLabel();
  rotationEdited();
}

// The tick itself is not read when saving; what takes the rotation away is the empty rule text.
// Unticking enables the fields again but does not bring the old rule back.
void frmKqArrange::chkClear_Click() {
  const bool on = chkClear->isChecked();
  cboAbc->setEditText(QString());
  // Called outright because clearing a rule that is already empty sends no change signal.
  rotationEdited();
  cboAbc->setEnabled(!on);
  dtpAbc->setEnabled(!on);
}

void frmKqArrange::chkOnSame_Click() { rotationEdited(); }

// Stores start date and rule for the shown employee, or for the department, the group or both when
// those boxes are ticked. False means that the user declined or the write failed. The save button
// is disabled only after the confirmation, so a declined save stays pending.
bool frmKqArrange::cmdSaveArrange_Click() {
  if (showMessage(QStringLiteral("倒班规律的保存,将会取消该员工的固定班/班组班的设置,确定?"), ui::vbOKCancel | ui::vbQuestion) !=
      ui::vbOK)
    return false;
  cmdSaveArrange->setEnabled(false);
  const QDate start = dtpAbc->date();
  const QString rule = cboAbc->currentText();
  std::vector<std::pair<RotationTarget, QString>> targets;
  try {
    if (chkOnSameDept->isChecked())
      targets.emplace_back(RotationTarget::Dept, getCodeByName(QStringLiteral("tRs_bm"), lblDept2->text()));
    // A group box left disabled (an employee without a group) counts as not ticked.
    if (chkOnSameGroup->isChecked() && chkOnSameGroup->isEnabled())
      targets.emplace_back(RotationTarget::Group, lblGroup2->text());
    // With a department or group target other rows may have changed too, so the list is read
    // again. Input is marked saved first and the save button is already disabled, so the reload
    // does not ask about the rule just stored.
    if (!targets.empty()) {
      saveRotationRule(start, rule, targets);
      setInputSaved();
      reloadWithFilters(false);
      return true;
    }
    saveRotationRule(start, rule, {{RotationTarget::Staff, lblCode2->text()}});
  } catch (const db::Error& e) {
    reportDbError(e);
    showMessage(QStringLiteral("数据存盘错误，操作取消！"), ui::vbExclamation);
    cmdSaveArrange->setEnabled(true);
    return false;
  }
  setInputSaved();
  // The row shown in the box is the one stored.
  const int row = arrangeCurrentRow();
  // The code is compared because the remembered row may lie beyond the list or no longer hold the
  // employee in the box.
  if (row >= 1 && row <= Grid1->MaxRows() && Grid1->GetText(1, row) == lblCode2->text()) {
    // The fixed shift is blanked to match what the confirmation announced: saving a rotation
    // cancels it.
    Grid1->SetText(5, row, QString());
    Grid1->SetText(7, row, start.toString(Qt::ISODate));
    Grid1->SetText(8, row, rule);
  }
  return true;
}

void frmKqArrange::cmdAbcCancel_Click() { unloadAsked(); }
void frmKqArrange::CmdQuit_Click() { unloadAsked(); }
void frmKqArrange::CmdCancel_Click() { unloadAsked(); }

void frmKqArrange::cmdPrint_Click() {
  kq().ShowMode = 1;
  QStringList fields{QStringLiteral("部门"), cboDept->currentText(), QStringLiteral("组别"), cboGroup->currentText(),
                     QStringLiteral("班次"), cboBc->currentText()};
  try {
    printGrid(fields, Grid1, QStringLiteral("员工排班设计"), {}, {}, {},
              {QStringLiteral("部门"), QStringLiteral("组别"), QStringLiteral("班次")});
  } catch (const db::Error& e) {
    reportDbError(e);
  }
}

void frmKqArrange::cmdBcRead_Click() { openShiftList(true); }

// With the first day in column 9, column 9 gives the period start and column 12 the third day
// after it.
QDate frmKqArrange::dayOfCol(int col) const { return periodStart_.addDays(col - firstDayCol()); }

// Meant to run once per window: it appends to the present columns and triples the heading height,
// so a second call would add another set and firstDayCol would point into that one. The columns
// start hidden and cmdArrange_Click shows them.
void frmKqArrange::addDayColumns(bool locked) {
  Grid1->setVisible(false);
  const int first = Grid1->MaxCols() + 1;
  const int days = int(periodStart_.daysTo(periodEnd_)) + 1;
  Grid1->setMaxCols(Grid1->MaxCols() + days);
  for (int i = 0; i < days; ++i) {
    const QDate d = periodStart_.addDays(i);
    // The heading has three lines, the month, the two-digit day and the last character of the
    // weekday name in brackets, which is why row 0 is made three times as high.
    Grid1->SetText(first + i, 0,
                   QString::number(d.month()) + QStringLiteral("\r\n") + d.toString(QStringLiteral("dd")) +
                       QStringLiteral("\r\n(") + weekdayName(d).right(1) + QLatin1Char(')'));
    Grid1->setColWidth(first + i, 4);
  }
  const grid::CellRange cells{first, -1, first + days - 1, -1};
  Grid1->setCellType(cells, grid::CellType::Edit);
  // A day cell takes at most three typed characters.
  Grid1->setTypeMaxEditLen(cells, 3);
  Grid1->setLock(cells, locked);
  Grid1->setRowHeight(0, Grid1->RowHeight(0) * 3);
  showDayColumns(true);
  Grid1->setVisible(true);
}

// The argument is the hidden state, so true hides the day columns and false shows them.
void frmKqArrange::showDayColumns(bool hidden) {
  for (int c = firstDayCol(); c <= Grid1->MaxCols(); ++c) Grid1->setColHidden(c, hidden);
}

// Reads the records of all listed employees for the period in one call and then looks each cell up
// by employee code and day. A cell without a record is emptied and gets no colour.
void frmKqArrange::loadMonthSchedule() {
  const int rows = Grid1->MaxRows();
  const int first = firstDayCol();
  const int last = Grid1->MaxCols();
  ui::WaitCursor wait;
  QStringList codes;
  for (int r = 1; r <= rows; ++r) codes << Grid1->GetText(1, r);
  QHash<QString, DayRecord> records;
  try {
    records = readDayRecords(codes, periodStart_, periodEnd_);
  } catch (const db::Error& e) {
    reportDbError(e);
    showMessage(db::userText(e), ui::vbExclamation);
  }
  Grid1->setVisible(false);
  Grid1->setRedraw(false);
  for (int r = 1; r <= rows; ++r)
    for (int c = first; c <= last; ++c) {
      const auto it = records.constFind(dayKey(codes[r - 1], dayOfCol(c)));
      if (it == records.constEnd()) {
        Grid1->SetText(c, r, QString());
        continue;
      }
      Grid1->SetText(c, r, it->num);
      Grid1->setBackColor(c, r, dayCellColour(it->num, it->holiday, it->overtime));
    }
  // Day cells can be typed in only in mode 2, so a reload during overtime registration locks the
  // fresh rows again.
  if (rows > 0) Grid1->setLock(grid::CellRange{first, 1, last, rows}, workMode_ != 2);
  Grid1->setRedraw(true);
  Grid1->setVisible(true);
}

void frmKqArrange::cmdArrange_Click() {
  ui::WaitCursor wait;
  // Set before the calls below, since afterStaffListLoad and enterGridMode both decide by the
  // mode.
  workMode_ = 2;
  // A list loaded before this mode has no day cells yet. Once they have been read, later reloads
  // in this mode refresh them themselves.
  if (!scheduleLoaded_) afterStaffListLoad();
  if (isVisible()) clearChangeMarks();
  enterGridMode();
  setCancelButton(CmdCancel);
  showDayColumns(false);
  if (!chkExpand->isChecked()) {
    chkExpand->setChecked(true);
    // Called by hand because setChecked does not send clicked.
    chkExpand_Click();
  }
  if (Grid1->MaxRows() > 0) {
    Grid1->SetActiveCell(firstDayCol(), 1);
    if (Grid1->isVisible()) Grid1->setFocus();
  }
}

void frmKqArrange::markRowApplied(int row) {
  Grid1->setForeColor(1, row, kBlue);
  markRowChanged(row);
}

// Spreads a rotation over the row's day columns: ruleDays gets the rule's start, the period's
// start and the number of days, 31 for columns 9 to 39, and its entry i goes into column 9 + i. An
// invalid rule leaves the row as it was. The result is only shown and flagged; saveMonthRows
// writes it.
bool frmKqArrange::applyRuleToRow(const QDate& start, int row, const QString& rule) {
  ui::WaitCursor wait;
  if (!isValidShiftText(rule)) return false;
  const int first = firstDayCol();
  const QStringList days = ruleDays(start, rule, periodStart_, Grid1->MaxCols() - first + 1);
  Grid1->setRedraw(false);
  for (int i = 0; i < days.size(); ++i) Grid1->SetText(first + i, row, days[i]);
  Grid1->setRedraw(true);
  markRowApplied(row);
  return true;
}

// Gives every day of the row the same shift. Of a list only the first code counts, so "A, B" fills
// the row with "A".
bool frmKqArrange::applyFixedShiftToRow(int row, const QString& text) {
  if (!isValidShiftText(text)) return false;
  const QString shift = text.contains(QLatin1Char(',')) ? text.section(QLatin1Char(','), 0, 0).trimmed() : text;
  Grid1->setRedraw(false);
  for (int c = firstDayCol(); c <= Grid1->MaxCols(); ++c) Grid1->SetText(c, row, shift);
  Grid1->setRedraw(true);
  markRowApplied(row);
  return true;
}

void frmKqArrange::cmdAbcOk_Click() {
  const int rows = Grid1->MaxRows();
  if (rows < 1) return;
  cmdAbcOk->setEnabled(false);
  const int answer = showMessage(QStringLiteral("倒班应用范围:\r\n是[Y]--应用于列表中所有记录;\r\n否[N]--应用于当前行记录"),
                                 ui::vbYesNo | ui::vbQuestion);
  int from = 1;
  int to = rows;
  // "No" means the first row of the selected block. A whole-column selection has row -1 and ends
  // here without a change.
  if (answer != ui::vbYes) {
    from = to = Grid1->SelectedBlock().r1;
    if (from < 1 || from > rows) {
      cmdAbcOk->setEnabled(true);
      return;
    }
  }
  for (int r = from; r <= to; ++r) {
    const QDate start = QDate::fromString(Grid1->GetText(7, r), Qt::ISODate);
    const QString rule = Grid1->GetText(8, r);
    // A row without a valid start date or without a rule falls back to its fixed shift. If that
    // text is refused the row is passed over silently, while a bad rule is reported for its row.
    if (!start.isValid() || rule.isEmpty()) {
      applyFixedShiftToRow(r, Grid1->GetText(5, r));
      continue;
    }
    if (!applyRuleToRow(start, r, rule)) showMessage(QStringLiteral("倒班设置错误!"), ui::vbExclamation);
  }
  cmdAbcOk->setEnabled(true);
}

void frmKqArrange::cmdReload_Click() {
  cmdReload->setEnabled(false);
  reloadWithFilters(true);
  cmdReload->setEnabled(true);
}

// Checks every day cell of the flagged rows first and writes nothing if one is wrong. A flagged
// row is sent with its whole period, not just the edited cells: two changed rows in a 31 day
// period make 62 entries.
bool frmKqArrange::saveMonthRows() {
  if (!gridChanged_) return true;
  ui::WaitCursor wait;
  cmdSave->setEnabled(false);
  const int first = firstDayCol();
  const int last = Grid1->MaxCols();
  QString errors;
  std::vector<DayShift> days;
  QStringList codes;
  // Runs parallel to codes: entry i of both belongs to the same employee, which the recolouring
  // after the save relies on.
  std::vector<int> rows;
  for (int r = 1; r <= Grid1->MaxRows(); ++r) {
    if (Grid1->GetText(6, r) != QLatin1String("1")) continue;
    rows.push_back(r);
    codes << Grid1->GetText(1, r);
    for (int c = first; c <= last; ++c) {
      const QString cell = Grid1->GetText(c, r);
      if (!isValidShiftText(cell))
        errors += QStringLiteral("记录") + QString::number(r) + QStringLiteral(": 员工(") + Grid1->GetText(2, r) +
                  QStringLiteral(")、日期(") + dayOfCol(c).toString(Qt::ISODate) + QStringLiteral(") 的班次(") + cell +
                  QStringLiteral(")错误 ...\r\n");
      days.push_back({codes.last(), dayOfCol(c), cell.trimmed()});
    }
  }
  if (!errors.isEmpty()) {
    showNotice(errors);
    cmdSave->setEnabled(true);
    return false;
  }
  QHash<QString, DayRecord> stored;
  try {
    saveDayShifts(days);
    // Read back for the holiday and overtime marks, which the grid does not hold but the cell
    // colours need.
    stored = readDayRecords(codes, periodStart_, periodEnd_);
  } catch (const db::Error& e) {
    reportDbError(e);
    showMessage(QStringLiteral("数据存盘错误，操作取消！"), ui::vbExclamation);
    cmdSave->setEnabled(true);
    return false;
  }
  Grid1->setRedraw(false);
  for (size_t i = 0; i < rows.size(); ++i)
    for (int c = first; c <= last; ++c) {
      const DayRecord rec = stored.value(dayKey(codes[int(i)], dayOfCol(c)));
      Grid1->setBackColor(c, rows[i], dayCellColour(Grid1->GetText(c, rows[i]).trimmed(), rec.holiday, rec.overtime));
    }
  Grid1->setRedraw(true);
  showMessage(cmdSave->text() + QStringLiteral("完毕!"), ui::vbInformation);
  clearChangeMarks();
  return true;
}

// Takes back part of enterGridMode: the editing buttons go, and print and quit, which that call
// disabled, are usable again.
void frmKqArrange::enterScheduleView() {
  for (QPushButton* b : {cmdSave, CmdCancel, cmdAbcOk, cmdReload}) b->setVisible(false);
  cmdPrint->setEnabled(true);
  CmdQuit->setEnabled(true);
  setCancelButton(CmdQuit);
}

// Comes after cmdArrange_Click and a load in mode 2, which left the day cells open for typing, so
// they are locked here. In this mode the cells are only selected and marked.
void frmKqArrange::enterOvertimeMode() {
  workMode_ = 4;
  cmdOvertimeOk->setVisible(true);
  cmdOvertimeCancel->setVisible(true);
  for (QPushButton* b : {cmdAbcOk, cmdReload, cmdSave}) b->setVisible(false);
  if (Grid1->MaxRows() > 0) Grid1->setLock(grid::CellRange{firstDayCol(), 1, Grid1->MaxCols(), Grid1->MaxRows()}, true);
}

namespace {
// The back colours of day cells carry meaning: yellow is a rest day with overtime, red another day
// with overtime, green a rest day without it. Code that paints day cells must keep to them,
// because the overtime buttons read the state back from the colour.
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
}  // namespace

void frmKqArrange::setOvertimeButtons(int col, int row) {
  // Asks for isHidden because isVisible would also be false while the window itself is not yet
  // shown.
  if (cmdOvertimeOk->isHidden()) return;
  // Columns 1 to 8 describe the employee and are no days, so neither action applies there.
  if (col <= 8) {
    cmdOvertimeOk->setEnabled(false);
    cmdOvertimeCancel->setEnabled(false);
    return;
  }
  const QColor back = Grid1->BackColor(col, row);
  const bool registered = back == kYellow || back == kRed;
  cmdOvertimeCancel->setEnabled(registered);
  cmdOvertimeOk->setEnabled(!registered);
}

// The selected day cells: the day columns of the block, every row for whole columns.
static grid::CellRange overtimeBlock(const grid::Grid& g, int firstDay) {
  grid::CellRange b = g.SelectedBlock();
  if (b.r1 == -1) {
    b.r1 = 1;
    b.r2 = g.MaxRows();
  }
  if (b.c1 == -1) {
    b.c1 = firstDay;
    b.c2 = g.MaxCols();
  }
  // Cuts the block to the day cells. With the first day in column 9, a selection of columns 5 to
  // 12 becomes 9 to 12, while 2 to 5 becomes 9 to 5 and the callers' loops do nothing.
  b.c1 = std::max(b.c1, firstDay);
  b.c2 = std::min(b.c2, g.MaxCols());
  b.r1 = std::max(b.r1, 1);
  b.r2 = std::min(b.r2, g.MaxRows());
  return b;
}

// Changes the overtime half of each colour and keeps the rest day half: green and yellow swap with
// each other, as do white and red. Applying the same action twice therefore gives the same
// colours.
void frmKqArrange::paintOvertimeCells(bool registerIt) {
  const grid::CellRange b = overtimeBlock(*Grid1, firstDayCol());
  ui::WaitCursor wait;
  Grid1->setRedraw(false);
  for (int c = b.c1; c <= b.c2; ++c)
    for (int r = b.r1; r <= b.r2; ++r) {
      const QColor back = Grid1->BackColor(c, r);
      const bool rest = back == kGreen || back == kYellow;
      if (registerIt) Grid1->setBackColor(c, r, rest ? kYellow : kRed);
      else Grid1->setBackColor(c, r, rest ? kGreen : QColor(Qt::white));
    }
  Grid1->setRedraw(true);
}

// Takes the same block as paintOvertimeCells, so the selection must not change between the two
// calls. The write needs the qualified name, because this member hides the function of the same
// name.
bool frmKqArrange::writeOvertimeFlags(bool registerIt) {
  const grid::CellRange b = overtimeBlock(*Grid1, firstDayCol());
  ui::WaitCursor wait;
  std::vector<std::pair<QString, QDate>> days;
  for (int c = b.c1; c <= b.c2; ++c)
    for (int r = b.r1; r <= b.r2; ++r) days.emplace_back(Grid1->GetText(1, r), dayOfCol(c));
  try {
    zk_Kq_Ocx::writeOvertimeFlags(days, registerIt);
  } catch (const db::Error& e) {
    reportDbError(e);
    showMessage(QStringLiteral("数据存盘错误，操作取消！"), ui::vbExclamation);
    return false;
  }
  return true;
}

void frmKqArrange::registerOvertime(bool registerIt) {
  if (Grid1->MaxRows() < 1) return;
  // Painted once stored, so that a failed write leaves the colours of the records.
  if (!writeOvertimeFlags(registerIt)) return;
  paintOvertimeCells(registerIt);
  // The active cell has not moved, so Grid1_LeaveCell does not run and the buttons are switched
  // here.
  cmdOvertimeOk->setEnabled(!registerIt);
  cmdOvertimeCancel->setEnabled(registerIt);
}

void frmKqArrange::cmdOvertimeOk_Click() { registerOvertime(true); }
void frmKqArrange::cmdOvertimeCancel_Click() { registerOvertime(false); }

void openArrangeWindow(int16_t state) {
  frmKqArrange f;
  // Set before the window is shown because Form_Load reads it to choose the mode. A value without
  // a case there opens the window with an empty list.
  f.State = state;
  ui::showModal(f);
}

}  // namespace zk_Kq_Ocx
