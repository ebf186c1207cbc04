/*
 * Lists employees in a grid and tabulates how many share each value of chosen columns. The state,
 * department and value boxes go through quickCondition into one SqlTerm, which the list, the
 * statistics and the card print all build afresh when they run. fillList puts the rows into Grid1,
 * while cmdCompileOK_Click fills Grid2 from the items picked on the panel Picture2. The two grids
 * share one place, and whichever is shown decides what cmdPrint_Click prints. The text in fields_
 * and the columns of Grid1 are set together by setupGridColumns and must stay in step, since
 * fillList copies by position.
 */
#include "zk_Rs_Ocx/frmRs_PersonList.h"

#include "com/Control.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlRsPrint.h"
#include "zk_Rs_Ocx/mdlRs_Print.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

// Sizes and positions are in twips, 1440 to the inch, so kButtonW of 1200 is 80 pixels at 96 dpi.
constexpr int kButtonW = 1200;
constexpr int kButtonH = 375;
constexpr int kTopH = 600;
constexpr int kFilterBarH = 480;
constexpr int kMinW = 9720;
constexpr int kMinH = 6900;
const QString kAllDepts = QStringLiteral("(所有部门)");

void report(const char* where, const std::exception& e) {
  std::fprintf(stderr, "zk_Rs_Ocx: frmRs_PersonList %s: %s\n", where, e.what());
}

QFrame* frame(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::StyledPanel);
  return f;
}

// Moves the highlighted item (or every item) of from to the end of to.
void moveItems(QListWidget* from, QListWidget* to, bool all) {
  // takeItem hands the item over to the caller and addItem gives it to the other list, so nothing
  // is copied or deleted. Taking row 0 each time works because the rest move up.
  if (all) {
    while (from->count() > 0) to->addItem(from->takeItem(0));
    return;
  }
  const int row = from->currentRow();
  // A list can have a current row that is not highlighted. Such a row stays, so the button does
  // nothing until the user has really picked an item.
  if (row < 0 || !from->currentItem() || !from->currentItem()->isSelected()) return;
  to->addItem(from->takeItem(row));
}

}  // namespace

frmRs_PersonList::frmRs_PersonList(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmRs_PersonList"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowMinimizeButtonHint);
  setWindowTitle(QStringLiteral("人事统计查询"));
  setSizeTw(kMinW, kMinH);

  fraTop = frame(this);
  cmdSeek = new QPushButton(QStringLiteral("综合条件查询"), fraTop);
  CmdListSelect = new QPushButton(QStringLiteral("列表选项设置"), fraTop);
  cmdCompile = new QPushButton(QStringLiteral("数据汇总统计"), fraTop);
  cmdCardPnt = new QPushButton(QStringLiteral("职工卡打印"), fraTop);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), fraTop);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), fraTop);
  // The left-hand buttons stand 30 twips apart, at 200, 1430 and 2660. The right-hand ones depend
  // on the window width and are placed by layoutFrames.
  ui::place(cmdSeek, 200, 112, kButtonW, kButtonH);
  ui::place(CmdListSelect, 200 + kButtonW + 30, 112, kButtonW, kButtonH);
  ui::place(cmdCompile, 200 + 2 * (kButtonW + 30), 112, kButtonW, kButtonH);

  fraFilter = frame(this);
  cboZT = new QComboBox(fraFilter);
  Label1 = new QLabel(QStringLiteral("部门:"), fraFilter);
  Combo1 = new QComboBox(fraFilter);
  Combo2 = new QComboBox(fraFilter);
  txtFilter = new QLineEdit(fraFilter);
  // A value or a range "low,high" of the widest employee column (45 bytes).
  checkKeyLen(txtFilter, 2 * 45 + 1);
  CmdQuiry = new QPushButton(QStringLiteral("模糊查询"), fraFilter);
  txtQty = new QLineEdit(QStringLiteral("0人"), fraFilter);
  txtQty->setReadOnly(true);
  txtQty->setAlignment(Qt::AlignRight);
  ui::place(cboZT, 120, 82, 1200, 315);
  ui::place(Label1, 1400, 112, 500, 255);
  ui::place(Combo1, 1900, 82, 2000, 315);
  ui::place(Combo2, 4000, 82, 1400, 315);
  ui::place(txtFilter, 5480, 82, 1500, 315);
  ui::place(CmdQuiry, 7060, 67, 1000, kButtonH - 30);
  Grid1 = new grid::Grid(fraFilter);
  Grid2 = new grid::Grid(fraFilter);
  // Grid2 takes the same rectangle as Grid1 and comes to the front when statistics are made.
  Grid2->hide();

  Picture2 = new QFrame(this);
  Picture2->setFrameShape(QFrame::Panel);
  Picture2->setFrameShadow(QFrame::Raised);
  Picture2->setAutoFillBackground(true);
  Label4 = new QLabel(QStringLiteral("选择汇总项"), Picture2);
  Label2 = new QLabel(QStringLiteral("可选项:"), Picture2);
  Label3 = new QLabel(QStringLiteral("选入项:"), Picture2);
  lstAll = new QListWidget(Picture2);
  lstSelect = new QListWidget(Picture2);
  CmdRight = new QPushButton(QStringLiteral(">"), Picture2);
  CmdAllRight = new QPushButton(QStringLiteral(">>"), Picture2);
  CmdLeft = new QPushButton(QStringLiteral("<"), Picture2);
  CmdAllLeft = new QPushButton(QStringLiteral("<<"), Picture2);
  cmdCompileOK = new QPushButton(QStringLiteral("确认(&O)"), Picture2);
  cmdCompileCancel = new QPushButton(QStringLiteral("取消>>"), Picture2);
  ui::place(Picture2, 0, 0, 5400, 4200);
  ui::place(Label4, 180, 90, 3000, 300);
  ui::place(Label2, 180, 420, 1500, 255);
  ui::place(lstAll, 180, 690, 2100, 2800);
  ui::place(Label3, 3120, 420, 1500, 255);
  ui::place(lstSelect, 3120, 690, 2100, 2800);
  const int moveX = 2400;
  int y = 1000;
  for (QPushButton* b : {CmdRight, CmdAllRight, CmdLeft, CmdAllLeft}) {
    ui::place(b, moveX, y, 600, 375);
    y += 500;
  }
  ui::place(cmdCompileOK, 2700, 3640, 1200, kButtonH);
  ui::place(cmdCompileCancel, 4020, 3640, 1200, kButtonH);
  Picture2->hide();

  // findChildren also looks inside the frames, so this has to follow the creation of the last
  // button. Enter in a box must not press a button; for txtFilter the event filter below handles
  // that key.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  txtFilter->installEventFilter(this);
  setCancelButton(cmdQuit);
  // The form is not visible yet, so this call skips the minimum-size correction and simply places
  // the controls the constructor left without a position.
  layoutFrames();

  connect(cmdSeek, &QPushButton::clicked, this, &frmRs_PersonList::cmdSeek_Click);
  connect(CmdListSelect, &QPushButton::clicked, this, &frmRs_PersonList::CmdListSelect_Click);
  connect(cmdCompile, &QPushButton::clicked, this, &frmRs_PersonList::cmdCompile_Click);
  connect(cmdCardPnt, &QPushButton::clicked, this, &frmRs_PersonList::cmdCardPnt_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmRs_PersonList::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmRs_PersonList::cmdQuit_Click);
  // activated fires for a choice by the user but not for setCurrentIndex, so Form_Load can fill
  // and preset the combos without starting queries. Combo2 is not connected: a newly chosen column
  // counts from the next query on.
  connect(cboZT, qOverload<int>(&QComboBox::activated), this, [this](int) { quickQuery(); });
  connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { quickQuery(); });
  connect(CmdQuiry, &QPushButton::clicked, this, &frmRs_PersonList::quickQuery);
  connect(CmdRight, &QPushButton::clicked, this, &frmRs_PersonList::CmdRight_Click);
  connect(CmdAllRight, &QPushButton::clicked, this, &frmRs_PersonList::CmdAllRight_Click);
  connect(CmdLeft, &QPushButton::clicked, this, &frmRs_PersonList::CmdLeft_Click);
  connect(CmdAllLeft, &QPushButton::clicked, this, &frmRs_PersonList::CmdAllLeft_Click);
  connect(lstAll, &QListWidget::itemDoubleClicked, this, &frmRs_PersonList::CmdRight_Click);
  connect(lstSelect, &QListWidget::itemDoubleClicked, this, &frmRs_PersonList::CmdLeft_Click);
  connect(cmdCompileOK, &QPushButton::clicked, this, &frmRs_PersonList::cmdCompileOK_Click);
  connect(cmdCompileCancel, &QPushButton::clicked, this, &frmRs_PersonList::cmdCompileCancel_Click);
  connect(Grid1, &grid::Grid::KeyDown, this, &frmRs_PersonList::Grid1_KeyDown);
}

frmRs_PersonList::~frmRs_PersonList() = default;

// Loads the columns, the states, the departments and the searchable columns in turn. An error
// skips the steps after it but still lets the window open with what was read, and the first query
// runs at the end in either case.
void frmRs_PersonList::Form_Load() {
  openRsConn();
  try {
    fields_ = setupGridColumns(rsConn(), QStringLiteral("tRsBasic"), *Grid1, true, 1, rs().Language);
    cboZT->clear();
    cboZT->addItems(staffStateNames(rsConn()));
    fillCodeCombo(QStringLiteral("tRs_Bm"), *Combo1, rs().deptLimit, 0, true);
    // The entry for all departments must be at index 0, because quickCondition takes a department
    // only from an index above 0.
    Combo1->insertItem(0, kAllDepts);
    seekColumns_ = seekColumns(rsConn());
    Combo2->clear();
    Combo2->addItems(seekColumns_.captions);
    // No column is preselected, so quickCondition passes an empty StatsColumn until the user picks
    // one.
    Combo2->setCurrentIndex(-1);
  } catch (const db::Error& e) {
    report("Form_Load", e);
    showMessage(QStringLiteral("人事资料读取失败: ") + e.message(), ui::vbExclamation, windowTitle());
  }
  cboZT->setCurrentIndex(cboZT->count() > 0 ? 0 : -1);
  Combo1->setCurrentIndex(0);
  Grid1->show();
  Grid1->raise();
  Grid2->hide();
  ui::centerForm(*this);
  centerControl(*Picture2, *this);
  quickQuery();
}

bool frmRs_PersonList::event(QEvent* e) {
  // openRsConn runs on each activation as well as in Form_Load, before the base class handles the
  // event.
  if (e->type() == QEvent::WindowActivate) openRsConn();
  return ui::Form::event(e);
}

bool frmRs_PersonList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtFilter) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        txtFilter_Enter();
        // Returning true ends the key here, so neither the box nor the form handles Enter a second
        // time.
        return true;
      }
    } else if (event->type() == QEvent::FocusIn) {
      // Selects from the cursor to the end: with "abcd" and the cursor after "a", three characters
      // are selected. The event then goes on to the box as usual.
      const int at = txtFilter->cursorPosition();
      txtFilter->setSelection(at, int(txtFilter->text().size()) - at);
    }
  }
  return ui::Form::eventFilter(watched, event);
}

void frmRs_PersonList::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  layoutFrames();
}

// Places everything that depends on the window size. It runs from the constructor and on each
// resize; a minimized window has no useful size and is skipped.
void frmRs_PersonList::layoutFrames() {
  if (isMinimized()) return;
  // A visible window below the minimum is enlarged first, for instance from 9000 to 9720 wide. The
  // resize this causes calls layoutFrames again, so this pass stops without placing anything. A
  // maximized window keeps its size, and the max calls below then lay the controls out for the
  // minimum.
  if (!isMaximized() && isVisible() && (widthTw() < kMinW || heightTw() < kMinH)) {
    setSizeTw(std::max(widthTw(), kMinW), std::max(heightTw(), kMinH));
    ui::centerForm(*this);
    return;
  }
  const int w = std::max(widthTw(), kMinW);
  const int h = std::max(heightTw(), kMinH);
  ui::place(fraTop, 0, 0, w, kTopH);
  // The right-hand buttons are counted back from the edge: at a width of 9720 they start at 8320,
  // 7090 and 5860.
  ui::place(cmdQuit, w - 200 - kButtonW, 112, kButtonW, kButtonH);
  ui::place(cmdPrint, w - 200 - 2 * kButtonW - 30, 112, kButtonW, kButtonH);
  ui::place(cmdCardPnt, w - 200 - 3 * kButtonW - 60, 112, kButtonW, kButtonH);
  const int barH = h - kTopH;
  ui::place(fraFilter, 0, kTopH, w, barH);
  ui::place(txtQty, w - 200 - 1000, 82, 1000, 315);
  // At the minimum height the bar is 6900 - 600 = 6300 high, which leaves 6300 - 480 - 50 = 5770
  // for either grid.
  ui::place(Grid1, 120, kFilterBarH, w - 240, barH - kFilterBarH - 50);
  ui::place(Grid2, 120, kFilterBarH, w - 240, barH - kFilterBarH - 50);
  if (Picture2->isVisible()) centerControl(*Picture2, *this);
}

// States count from 1, so the first entry gives 1. An empty combo has index -1 and gives 1 as
// well.
int frmRs_PersonList::state() const { return std::max(cboZT->currentIndex(), 0) + 1; }

// Turns the boxes into one condition. It can throw db::Error, which each caller catches before it
// touches a grid's contents or, in cmdCompileOK_Click, before redrawing is switched off.
SqlTerm frmRs_PersonList::quickCondition() {
  ui::WaitCursor wait;
  QString dept;
  // An entry reads code, tab, name, so "0102", a tab and a name gives "0102". An empty dept means
  // no department was chosen.
  if (Combo1->currentIndex() > 0 && Combo1->currentText().contains(u'\t')) dept = Combo1->currentText().section(u'\t', 0, 0);
  StatsColumn column;
  const int c = Combo2->currentIndex();
  if (c >= 0 && c < int(seekColumns_.columns.size())) column = seekColumns_.columns[size_t(c)];
  const QuickFilter q = quickFilter(rsConn().dialect(), dept, column, txtFilter->text());
  // quickFilter may hand back a changed form of the typed text. The box is written just when it
  // differs, so an unchanged text keeps its cursor and selection.
  if (q.boxText != txtFilter->text()) txtFilter->setText(q.boxText);
  return statsCondition(rsConn().dialect(), state(), rs().deptLimit, q.term);
}

bool frmRs_PersonList::fillList(const SqlTerm& condition, bool keepOnFailure) {
  // The rows come whole into memory before the list changes, so that a failed read can
  // leave it as it was.
  db::Recordset r;
  bool failed = false;
  try {
    r = openStatsList(rsConn(), fields_, condition);
  } catch (const db::Error& e) {
    report("fillList", e);
    // Leaves before the first change to either grid, which is what lets cmdSeek_Click say that the
    // list is unchanged.
    if (keepOnFailure) return false;
    failed = true;
  }
  Grid1->hide();
  Grid2->hide();
  Grid1->setRedraw(false);
  // Going down to 0 rows first drops the old contents, so no cell of the former list shows through
  // in the new one.
  Grid1->setMaxRows(0);
  Grid1->setMaxRows(int(r.RecordCount()));
  // Copies no further than both sides reach. Grid columns count from 1 and record fields from 0,
  // so column 1 takes r[0].
  const int cols = std::min(Grid1->MaxCols(), r.fieldCount());
  for (int row = 1; !r.EOF_(); r.MoveNext(), ++row)
    for (int col = 1; col <= cols; ++col) Grid1->SetText(col, row, r[col - 1].toString());
  if (failed) showMessage(QStringLiteral("员工列表读取失败!"), ui::vbExclamation, windowTitle());
  // The lower bound of 1 keeps the range valid for a list without rows or columns.
  Grid1->setLock(grid::CellRange{1, 1, std::max(Grid1->MaxCols(), 1), std::max(Grid1->MaxRows(), 1)}, true);
  Grid1->setRedraw(true);
  const int rows = Grid1->MaxRows();
  // cmdPrint_Click reads the head count back from this box, so it has to be set on each fill.
  txtQty->setText(QString::number(rows) + QStringLiteral("人"));
  Grid1->show();
  Grid1->raise();
  if (rows == 0) showMessage(QStringLiteral("没有符合条件的记录！"), ui::vbExclamation);
  return !failed;
}

void frmRs_PersonList::quickQuery() {
  SqlTerm cond;
  try {
    cond = quickCondition();
  } catch (const db::Error& e) {
    report("quickQuery", e);
    // Without a condition there is nothing to ask for, so the rows shown stay and the error goes
    // to stderr alone.
    return;
  }
  fillList(cond);
}

// Enter in the filter box: a text with a single quote is refused before any query and left
// selected, so that typing replaces it. After a query the focus moves on to the department.
void frmRs_PersonList::txtFilter_Enter() {
  if (txtFilter->text().contains(u'\'')) {
    showMessage(QStringLiteral("不能有单引号输入,请删除!"), ui::vbExclamation);
    txtFilter->selectAll();
    txtFilter->setFocus();
    return;
  }
  quickQuery();
  Combo1->setFocus();
}

void frmRs_PersonList::cmdSeek_Click() {
  const QString cond = gotoBrief(QStringLiteral("trsbasic"), QString(), 3);
  // An empty condition from the query window leaves the list alone.
  if (cond.isEmpty()) return;
  // The query window's condition is the program's text; the department limit still holds.
  if (!fillList(statsCondition(rsConn().dialect(), state(), rs().deptLimit, {QStringLiteral(" AND (") + cond + u')', {}}), true))
    showMessage(QStringLiteral("按此条件查找失败, 员工列表未改变。"), ui::vbExclamation, windowTitle());
}

// Takes the new column choice in a fixed order: the dictionary is tidied, then the grid and
// fields_ are rebuilt from it, and then the list is read again, because its rows still follow the
// former columns.
void frmRs_PersonList::CmdListSelect_Click() {
  if (gotoBrief(QStringLiteral("tRsBasic"), QString(), 5).isEmpty()) return;
  if (!clearUncaptionedColumns(rsConn())) {
    showMessage(QStringLiteral("存盘错误!"), ui::vbExclamation, windowTitle());
    return;
  }
  try {
    fields_ = setupGridColumns(rsConn(), QStringLiteral("tRsBasic"), *Grid1, true, 1, rs().Language);
  } catch (const db::Error& e) {
    report("CmdListSelect_Click", e);
  }
  quickQuery();
}

// The cancel button changes with the panel, so that cancelling closes the open panel first and the
// window only when the panel is hidden.
void frmRs_PersonList::showPanel(bool show) {
  if (show) {
    centerControl(*Picture2, *this);
    Picture2->show();
    Picture2->raise();
    setCancelButton(cmdCompileCancel);
  } else {
    Picture2->hide();
    setCancelButton(cmdQuit);
  }
}

// Reopens the panel with the earlier choice kept. lstAll is rebuilt from the items not yet in
// lstSelect: with A, B and C on offer and B chosen, it shows A and C.
void frmRs_PersonList::cmdCompile_Click() {
  showPanel(false);
  QStringList chosen;
  for (int i = 0; i < lstSelect->count(); ++i) chosen << lstSelect->item(i)->text();
  lstAll->clear();
  try {
    for (const QString& item : statsItems(rsConn(), rs().Language))
      if (!chosen.contains(item)) lstAll->addItem(item);
  } catch (const db::Error& e) {
    report("cmdCompile_Click", e);
  }
  showPanel(true);
}

void frmRs_PersonList::CmdRight_Click() { moveItems(lstAll, lstSelect, false); }
void frmRs_PersonList::CmdAllRight_Click() { moveItems(lstAll, lstSelect, true); }
void frmRs_PersonList::CmdLeft_Click() { moveItems(lstSelect, lstAll, false); }
void frmRs_PersonList::CmdAllLeft_Click() { moveItems(lstSelect, lstAll, true); }
void frmRs_PersonList::cmdCompileCancel_Click() { showPanel(false); }

// Each chosen item takes two rows of Grid2: item k has its caption and value words in row 2k-1 and
// the counts below them in row 2k, so the third item uses rows 5 and 6. With nothing chosen the
// panel stays open.
void frmRs_PersonList::cmdCompileOK_Click() {
  const int n = lstSelect->count();
  if (n == 0) return;
  Grid1->hide();
  Grid2->show();
  Grid2->raise();
  // Shrinking to no rows and one column clears the former table before the new size is set.
  Grid2->setMaxRows(0);
  Grid2->setMaxCols(1);
  showPanel(false);
  Grid2->setMaxRows(2 * n);
  ui::WaitCursor wait;
  SqlTerm cond;
  try {
    cond = quickCondition();
  } catch (const db::Error& e) {
    report("cmdCompileOK_Click", e);
    // This return comes before setRedraw(false), so the grid is not left with drawing switched
    // off.
    return;
  }
  Grid2->setRedraw(false);
  for (int k = 1; k <= n; ++k) {
    QString caption0;
    std::vector<ValueCount> values;
    try {
      const StatsColumn column = statsItemColumn(rsConn(), lstSelect->item(k - 1)->text(), rs().Language, &caption0);
      Grid2->SetText(1, 2 * k - 1, caption0);
      // An item without a column keeps its caption, and its other cells stay empty.
      if (column.name.isEmpty()) continue;
      values = countByValue(rsConn(), column.name, cond);
    } catch (const db::Error& e) {
      report("cmdCompileOK_Click", e);
      showMessage(QStringLiteral("统计失败: ") + e.message(), ui::vbExclamation, windowTitle());
      // Ends the loop rather than the method, so the items already counted stay and drawing is
      // switched on again below.
      break;
    }
    if (values.empty()) break;
    // Column 1 holds the caption, so four values need five columns. The grid grows to the widest
    // item and does not shrink for a narrower one.
    if (Grid2->MaxCols() < 1 + int(values.size())) Grid2->setMaxCols(1 + int(values.size()));
    int col = 2;
    for (const ValueCount& v : values) {
      Grid2->SetText(col, 2 * k - 1, statsValueWord(caption0, v.value));
      Grid2->SetText(col, 2 * k, QString::number(v.count));
      ++col;
    }
  }
  Grid2->setRedraw(true);
}

// Prints cards for the employees the boxes describe at this moment; the condition is built again
// rather than taken from the rows in the grid.
void frmRs_PersonList::cmdCardPnt_Click() {
  ui::WaitCursor wait;
  SqlTerm cond;
  try {
    cond = quickCondition();
  } catch (const db::Error& e) {
    report("cmdCardPnt_Click", e);
    return;
  }
  printStaffCards(1, QStringLiteral("RsCard"), QStringLiteral("RsCard_01"), cond.sql, cond.params);
}

void frmRs_PersonList::cmdPrint_Click() {
  const QString dept = Combo1->currentText();
  const bool tab = dept.contains(u'\t');
  // The list alternates names and values. An entry with a tab is split into code and name; the
  // entry for all departments has no tab, so its code is empty and its whole text serves as the
  // name.
  QStringList fields{QStringLiteral("总人数"), txtQty->text(), QStringLiteral("部门编号"), tab ? dept.section(u'\t', 0, 0) : QString(),
                     QStringLiteral("部门名称"), tab ? dept.section(u'\t', 1) : dept};
  // Asks whether Grid1 itself is hidden, which tells the employee list from the statistics table.
  if (Grid1->isVisibleTo(this)) {
    printGrid(fields, Grid1, QStringLiteral("员工名单"), QString());
    return;
  }
  // The property is set for the statistics table alone. If the control is not there, the print
  // goes ahead without it.
  if (com::Control* print = rsControl(QStringLiteral("zkPrint1"))) print->setProp(QStringLiteral("intVar1"), 1);
  printGrid(fields, Grid2, QStringLiteral("员工数据统计表"), QString());
}

void frmRs_PersonList::Grid1_KeyDown(int& keyCode, int) {
  const int row = Grid1->ActiveRow();
  if (row < 1) return;
  if (keyCode == Qt::Key_Comma) Grid1->setRowHeight(row, std::max(Grid1->RowHeight(row) - 0.5, 0.0));
  else if (keyCode == Qt::Key_Period) Grid1->setRowHeight(row, Grid1->RowHeight(row) + 2);
}

void frmRs_PersonList::cmdQuit_Click() { unload(); }

void openPersonListWindow(const WindowRequest&) {
  // The form lives on the stack for as long as the modal call lasts.
  frmRs_PersonList f;
  ui::showModal(f);
}

}  // namespace zk_Rs_Ocx
