/*
 * Shows the employees of one state as a department tree beside a list, and starts the detail
 * pages, searches, printing, deletion and state changes from there. RsState, the chosen
 * department, the user's department limit and the search in force go together into a
 * StaffListFilter, and loadStaffList turns its result into grid rows. The highlighted row is
 * mirrored in rs().curStaffCode and rs().curStaffName, which the command handlers read.
 * openPersonWindow has to set RsState before the window is shown, because Form_Load picks the
 * state and its right check from it. Tree and list are filled only after cboZT_Click has granted
 * that state and set stateAllowed_. Handlers that open a page set rs().editState first and then
 * call openStaffPage.
 */
#include "zk_Rs_Ocx/frmRs_Person.h"

#include "zk_Rs_Ocx/frmRs_PersonDetail.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/ImageList.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Rs_Ocx/frmRs_PersonDetail.h"
#include "zk_Rs_Ocx/frmRs_PersonList.h"
#include "zk_Rs_Ocx/mdlPasschk.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlRsPerson.h"
#include "zk_Rs_Ocx/mdlRsPrint.h"
#include "zk_Rs_Ocx/mdlRs_Print.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

// Key of the tree's top node. Choosing it means no department filter, and the other keys are one
// leading character followed by the department code.
const QString kRoot = QStringLiteral("B");
const QString kTitle = QStringLiteral("人事管理");
const QString kNoRight = QStringLiteral("对不起!你无权进入...");
const QString kNoAudit = QStringLiteral("对不起!你无权操作...");
// Sizes and positions from here on are in twips, the unit ui::place and setSizeTw take. kMinW and
// kMinH are both the starting size and the floor layoutFrames works with.
constexpr int kButtonW = 1080;
constexpr int kButtonH = 375;
constexpr int kTopH = 600;
constexpr int kLeftW = 3000;
constexpr int kPagesW = 1500;
constexpr int kMinW = 9720;
constexpr int kMinH = 6900;

void report(const char* where, const std::exception& e) { std::fprintf(stderr, "zk_Rs_Ocx: frmRs_Person %s: %s\n", where, e.what()); }

QFrame* frame(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::StyledPanel);
  return f;
}

// An empty user name never counts as the owner, so two blank names do not match each other. The
// owner skips the right check in cboZT_Click, but not the checkPower calls of the add, change,
// delete and state buttons.
bool isOwner() { return !rs().UserName.isEmpty() && rs().UserName == rs().ZgName; }

}  // namespace

frmRs_Person::frmRs_Person(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmRs_Person"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowMinimizeButtonHint);
  setWindowTitle(QStringLiteral("人事档案"));
  setSizeTw(kMinW, kMinH);

  fraTop = frame(this);
  cmdSeek = new QPushButton(QStringLiteral("条件查找"), fraTop);
  CmdlistOption = new QPushButton(QStringLiteral("栏目选项"), fraTop);
  cboZT = new QComboBox(fraTop);
  cmdDept = new QPushButton(QStringLiteral("部门管理"), fraTop);
  cmdState = new QPushButton(QStringLiteral("离职处理"), fraTop);
  cmdCompile = new QPushButton(QStringLiteral("汇总统计"), fraTop);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), fraTop);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), fraTop);
  ui::place(cmdSeek, 120, 112, kButtonW, kButtonH);
  ui::place(CmdlistOption, 1230, 112, kButtonW, kButtonH);
  ui::place(cboZT, 2400, 127, 1500, 315);

  fraLeft = frame(this);
  Tree1 = new ui::KeyedTree(fraLeft);
  Tree1->setHeaderHidden(true);
  Tree1->setImageList(codeTreeImages());
  chkTotalMan = new QCheckBox(QStringLiteral("统计人数"), fraLeft);

  Grid1 = new grid::Grid(this);
  lblTotal = new QLabel(QStringLiteral("合计：0人"), this);
  cmdOpen = new QPushButton(QStringLiteral("查询(&S)"), this);
  ComAdd = new QPushButton(QStringLiteral("新增(&A)"), this);
  cmdChg = new QPushButton(QStringLiteral("修改(&C)"), this);
  ComDel = new QPushButton(QStringLiteral("删除(&D)"), this);

  fraPages = frame(this);
  const ui::ImageList standard = ui::ImageList::standard();
  // The index i ties picture, radio button and page together: pageChoice returns it and
  // openStaffPageWindow receives it, so the order has to agree with staffWindowTitle. A QLabel has
  // no click signal, hence the event filter on the pictures.
  for (int i = 0; i < 8; ++i) {
    Image1[size_t(i)] = new QLabel(fraPages);
    Image1[size_t(i)]->setPixmap(standard.icon(QStringLiteral("clsdfold")).pixmap(32, 32));
    Image1[size_t(i)]->setAlignment(Qt::AlignCenter);
    Image1[size_t(i)]->installEventFilter(this);
    OptSelect[size_t(i)] = new QRadioButton(staffWindowTitle(i), fraPages);
  }
  OptSelect[0]->setChecked(true);

  pictLZ = new QFrame(this);
  pictLZ->setFrameShape(QFrame::Panel);
  pictLZ->setFrameShadow(QFrame::Raised);
  pictLZ->setAutoFillBackground(true);
  // The captions come later, in Form_Load, from the state names. Having pictLZ as parent keeps
  // these radio buttons exclusive among themselves, apart from the page choice in fraPages. The
  // sixth one ends at 180 + 5 * 330 + 300 = 2130, just above the buttons at 2190.
  for (int i = 0; i < 6; ++i) {
    optLeft[size_t(i)] = new QRadioButton(pictLZ);
    ui::place(optLeft[size_t(i)], 240, 180 + i * 330, 2400, 300);
  }
  cmdLZOK = new QPushButton(QStringLiteral("确定"), pictLZ);
  cmdLZexit = new QPushButton(QStringLiteral("取消"), pictLZ);
  ui::place(pictLZ, 0, 0, 3000, 2700);
  ui::place(cmdLZOK, 300, 2190, kButtonW, kButtonH);
  ui::place(cmdLZexit, 1620, 2190, kButtonW, kButtonH);
  pictLZ->hide();

  mnuRsSeek = new QMenu(this);
  QAction* mnuRsSeek1 = mnuRsSeek->addAction(QStringLiteral("条件查找"));
  mnuRsSeek->addSeparator();
  QAction* mnuRsSeek2 = mnuRsSeek->addAction(QStringLiteral("[其它资料]查询"));
  mnuPnt = new QMenu(this);
  QAction* mnuPntDoc = mnuPnt->addAction(QStringLiteral("人事档案打印"));
  mnuPnt->addSeparator();
  QAction* mnuPntCard = mnuPnt->addAction(QStringLiteral("职工卡打印"));
  QAction* mnuPntOther = mnuPnt->addAction(QStringLiteral("其它资料打印"));
  mnuPnt->addSeparator();
  QAction* mnuPntList = mnuPnt->addAction(QStringLiteral("职工列表打印"));
  QAction* mnuPntDept = mnuPnt->addAction(QStringLiteral("部门列表打印"));

  // Has to come after the last button is created, since findChildren sees only existing children.
  // Without it a button could take the Enter key as the dialog's default.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  setCancelButton(cmdQuit);
  layoutFrames();

  connect(cmdSeek, &QPushButton::pressed, this, [this] { mnuRsSeek->popup(cmdSeek->mapToGlobal(QPoint(0, cmdSeek->height()))); });
  connect(cmdPrint, &QPushButton::clicked, this, [this] { mnuPnt->popup(cmdPrint->mapToGlobal(QPoint(0, cmdPrint->height()))); });
  connect(mnuRsSeek1, &QAction::triggered, this, &frmRs_Person::mnuRsSeek1_Click);
  connect(mnuRsSeek2, &QAction::triggered, this, &frmRs_Person::mnuRsSeek2_Click);
  connect(mnuPntDoc, &QAction::triggered, this, &frmRs_Person::mnuPntDoc_Click);
  connect(mnuPntCard, &QAction::triggered, this, &frmRs_Person::mnuPntCard_Click);
  connect(mnuPntOther, &QAction::triggered, this, &frmRs_Person::mnuPntOther_Click);
  connect(mnuPntList, &QAction::triggered, this, &frmRs_Person::mnuPntList_Click);
  connect(mnuPntDept, &QAction::triggered, this, &frmRs_Person::mnuPntDept_Click);
  connect(CmdlistOption, &QPushButton::clicked, this, &frmRs_Person::CmdlistOption_Click);
  connect(cmdDept, &QPushButton::clicked, this, &frmRs_Person::cmdDept_Click);
  connect(cmdState, &QPushButton::clicked, this, &frmRs_Person::cmdState_Click);
  connect(cmdCompile, &QPushButton::clicked, this, &frmRs_Person::cmdCompile_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmRs_Person::cmdQuit_Click);
  // activated fires only on the user's choice, not on setCurrentIndex. cboZT_Click can therefore
  // set the index to -1 without calling itself, and Form_Load has to call the handler on its own.
  connect(cboZT, qOverload<int>(&QComboBox::activated), this, [this](int) { cboZT_Click(); });
  connect(chkTotalMan, &QCheckBox::clicked, this, &frmRs_Person::chkTotalMan_Click);
  connect(Tree1, &ui::KeyedTree::nodeClicked, this, &frmRs_Person::Tree1_NodeClick);
  connect(Grid1, &grid::Grid::LeaveCell, this, &frmRs_Person::Grid1_LeaveCell);
  connect(Grid1, &grid::Grid::Click, this, &frmRs_Person::Grid1_Click);
  connect(Grid1, &grid::Grid::DblClick, this, &frmRs_Person::Grid1_DblClick);
  connect(cmdOpen, &QPushButton::clicked, this, &frmRs_Person::cmdOpen_Click);
  connect(ComAdd, &QPushButton::clicked, this, &frmRs_Person::ComAdd_Click);
  connect(cmdChg, &QPushButton::clicked, this, &frmRs_Person::cmdChg_Click);
  connect(ComDel, &QPushButton::clicked, this, &frmRs_Person::ComDel_Click);
  connect(cmdLZOK, &QPushButton::clicked, this, &frmRs_Person::cmdLZOK_Click);
  connect(cmdLZexit, &QPushButton::clicked, this, &frmRs_Person::cmdLZexit_Click);
}

frmRs_Person::~frmRs_Person() = default;

// Page number 0 to 7 of the checked radio button; 0, the basic page, also stands in when none is
// checked.
int frmRs_Person::pageChoice() const {
  for (int i = 0; i < 8; ++i)
    if (OptSelect[size_t(i)]->isChecked()) return i;
  return 0;
}

// Name under which checkPower looks up the rights: one for state 1, another shared by all other
// states. The second argument of checkPower is 0 for viewing, 1 for adding, 2 for changing, 3 for
// deleting and 4 for changing the state.
QString frmRs_Person::rightsModel() const { return RsState == 1 ? QStringLiteral("mnuRsManIn") : QStringLiteral("mnuRsManOut"); }

void frmRs_Person::Form_Load() {
  ui::centerForm(*this);
  // The connection comes first, because the column setup, the state names and the list below all
  // read through rsConn().
  openRsConn();
  try {
    // myFields_ has to match the grid's columns, since loadStaffList writes field c - 1 into
    // column c. On failure a message appears and loading goes on.
    myFields_ = setupGridColumns(rsConn(), QStringLiteral("tRsBasic"), *Grid1, true, 1, rs().Language);
  } catch (const db::Error& e) {
    report("setupGridColumns", e);
    showMessage(QStringLiteral("员工列表的栏目读取失败: ") + e.message(), ui::vbExclamation, windowTitle());
  }
  // A changed window size needs new centring and a new layout of the frames.
  if (grid::fitWindowToColumns(*this, *Grid1)) {
    ui::centerForm(*this);
    layoutFrames();
  }
  QStringList states;
  try {
    states = staffStateNames(rsConn());
  } catch (const db::Error& e) {
    report("staffStateNames", e);
    states = {QStringLiteral("在职"), QStringLiteral("离职")};
  }
  cboZT->clear();
  cboZT->addItems(states);
  // A request without a usable state falls back to 1, in service.
  if (RsState < 1) RsState = 1;
  const int wanted = RsState;
  // A state number beyond the names read selects nothing, and cboZT_Click is not run. For example,
  // state 2 selects entry 1, which needs at least two names.
  if (wanted - 1 < cboZT->count()) {
    cboZT->setCurrentIndex(wanted - 1);
    cboZT_Click();
  }
  // Only the owner switches the in-service window to the other states.
  cboZT->setEnabled(RsState != 1 || isOwner());
  // Set here as well because cboZT_Click returns before its own setText when the right is refused.
  cmdState->setText(RsState == 1 ? QStringLiteral("离职处理") : QStringLiteral("恢复原职"));
  // Every state but the first is a way to leave, at most six of them. With the two names 在职 and
  // 离职, n is 1 and only the first radio button shows, labelled 离职; with an empty box n is -1 and
  // all are hidden.
  const int n = std::min(int(cboZT->count()) - 1, 6);
  for (int i = 0; i < 6; ++i) {
    optLeft[size_t(i)]->setVisible(i < n);
    if (i < n) optLeft[size_t(i)]->setText(cboZT->itemText(i + 1));
  }
  // One reason is preselected, so cmdLZOK_Click finds a choice even if the user touches none.
  optLeft[0]->setChecked(true);
  if (stateAllowed_) {
    Tree1->select(kRoot);
    loadStaffList();
  }
  // It opens maximised; the size set above is the one it is restored to.
  setWindowState(windowState() | Qt::WindowMaximized);
}

bool frmRs_Person::event(QEvent* e) {
  // Calls openRsConn on each activation, before the base class handles the event, so also when the
  // user comes back from another window.
  if (e->type() == QEvent::WindowActivate) openRsConn();
  return ui::Form::event(e);
}

// A press on a picture selects its page and a double click opens it. The event is passed on to the
// base class either way.
bool frmRs_Person::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < 8; ++i) {
    if (watched != Image1[size_t(i)]) continue;
    if (event->type() == QEvent::MouseButtonPress) OptSelect[size_t(i)]->setChecked(true);
    if (event->type() == QEvent::MouseButtonDblClick) Image1_DblClick(i);
  }
  return ui::Form::eventFilter(watched, event);
}

void frmRs_Person::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  layoutFrames();
}

void frmRs_Person::layoutFrames() {
  // A minimised window has no useful size to lay out.
  if (isMinimized()) return;
  // A visible window below the minimum is enlarged instead of laid out; the resize this causes
  // comes back here through resizeEvent and does the placing. Before the first show the test is
  // skipped, so that the constructor's call can place the controls.
  if (!isMaximized() && isVisible() && (widthTw() < kMinW || heightTw() < kMinH)) {
    setSizeTw(std::max(widthTw(), kMinW), std::max(heightTw(), kMinH));
    ui::centerForm(*this);
    return;
  }
  const int w = std::max(widthTw(), kMinW);
  const int h = std::max(heightTw(), kMinH);
  ui::place(fraTop, 0, 0, w, kTopH);
  // "退出>>" as far from the right edge as "条件查找" from the left, the others 40 apart.
  int x = w - 120 - kButtonW;
  // Runs from right to left. At the minimum width of 9720, 退出>> starts at 8520 and each further
  // button 1120 to the left, down to 4040 for 部门管理, which just clears the state box ending at
  // 3900. A sixth button or wider ones would need a larger kMinW.
  for (QPushButton* b : {cmdQuit, cmdPrint, cmdCompile, cmdState, cmdDept}) {
    ui::place(b, x, 112, kButtonW, kButtonH);
    x -= kButtonW + 40;
  }
  ui::place(fraLeft, 0, kTopH, kLeftW, h - kTopH);
  ui::place(Tree1, 60, 60, kLeftW - 120, h - kTopH - 480);
  ui::place(chkTotalMan, 120, h - kTopH - 390, 1500, 300);
  ui::place(fraPages, w - kPagesW, kTopH, kPagesW, h - kTopH);
  // Eight equal slots, each with the picture on top and 330 kept for the caption. At the minimum
  // height a slot is (6900 - 600 - 120) / 8 = 772, which leaves 442 for the picture.
  const int step = (h - kTopH - 120) / 8;
  for (int i = 0; i < 8; ++i) {
    ui::place(Image1[size_t(i)], 120, 60 + i * step, kPagesW - 240, step - 330);
    ui::place(OptSelect[size_t(i)], 150, 60 + i * step + step - 330, kPagesW - 200, 270);
  }
  const int listW = w - kLeftW - kPagesW;
  const int bottom = h - kButtonH - 90;
  ui::place(Grid1, kLeftW + 60, kTopH + 60, listW - 120, bottom - kTopH - 120);
  constexpr int kListButtonW = 960;
  int bx = kLeftW + listW - 40 - kListButtonW;
  for (QPushButton* b : {ComDel, cmdChg, ComAdd, cmdOpen}) {
    ui::place(b, bx, bottom, kListButtonW, kButtonH);
    bx -= kListButtonW + 20;
  }
  // After the loop bx lies one step left of cmdOpen, so the label takes what remains. At the
  // minimum width bx is 3300 and the label 1080 wide, from 3120 to 4200, with cmdOpen at 4280. It
  // never gets narrower than 600.
  ui::place(lblTotal, kLeftW + 120, bottom + 60, std::max(bx + kListButtonW - kLeftW - 180, 600), 300);
  // An open leave panel stays in the middle while the window is resized.
  if (pictLZ->isVisible()) centerControl(*pictLZ, *this);
}

// Switches the window to the state chosen in the box, then refills tree and list for it. The
// entry's position + 1 is the state number.
void frmRs_Person::cboZT_Click() {
  const int index = cboZT->currentIndex();
  if (index < 0) return;
  // The state takes effect only once its right is granted.
  if (!isOwner() && checkPower(index == 0 ? QStringLiteral("mnuRsManIn") : QStringLiteral("mnuRsManOut"), 0) == 0) {
    // A refusal blanks the box; RsState, tree and list stay with the state granted last.
    cboZT->setCurrentIndex(-1);
    return;
  }
  stateAllowed_ = true;
  cmdState->setText(index == 0 ? QStringLiteral("离职处理") : QStringLiteral("恢复原职"));
  // Has to be set before fillTree and loadStaffList, which both read it.
  RsState = index + 1;
  fillTree();
  loadStaffList();
}

// Rebuilds the department tree, restricted to the user's departments if a limit is set, with head
// counts when the box is ticked. A failure leaves an empty tree and a message, not a half-filled
// one.
void frmRs_Person::fillTree() {
  try {
    const QString limit = rs().deptLimit;
    const bool counts = chkTotalMan->isChecked();
    fillCodeTree(*Tree1, QStringLiteral("tRs_bm"), limit, 0, RsState, counts ? 1 : 0, 0);
    // A limited user's head count is his departments', not the company's.
    if (counts && !limit.isEmpty())
      Tree1->setNodeText(kRoot, rs().CompName + QStringLiteral("\t(共") + countStaff(QStringLiteral("trs_bm"), RsState, limit) +
                                    QStringLiteral("人)"));
  } catch (const db::Error& e) {
    report("fillTree", e);
    Tree1->clearNodes();
    showMessage(QStringLiteral("部门列表读取失败: ") + e.message(), ui::vbExclamation, windowTitle());
  }
}

void frmRs_Person::chkTotalMan_Click() {
  // Only the tree shows the counts, so the list is not read again.
  if (stateAllowed_) fillTree();
}

void frmRs_Person::clearStaff() {
  rs().curStaffCode.clear();
  rs().curStaffName.clear();
}

void frmRs_Person::Tree1_NodeClick(const QString& key) {
  QString code, name;
  // The top node leaves code and name empty, which lifts the department filter.
  if (key != kRoot && !key.isEmpty()) {
    // The node's key holds the code: two departments of one name stay apart.
    code = key.mid(1);
    // The node text can carry a head count after a tab; only the part before it is the name.
    name = Tree1->nodeText(key).section(u'\t', 0, 0);
  }
  // The department already chosen keeps its list and with it the highlighted employee.
  if (code == myBmCode_) return;
  // Cleared before loading, because loadStaffList looks for curStaffCode in the new rows. Without
  // a code it takes the first row.
  clearStaff();
  myBmCode_ = code;
  myBmName_ = name;
  loadStaffList();
}

// Reads the employees for the current filter and refills the grid, keeping the current employee
// highlighted if still listed. With keepOnFailure a failed read returns false and touches nothing,
// which applySearch relies on; otherwise the list is emptied and a message shown. It returns true
// without reading while no state has been granted.
bool frmRs_Person::loadStaffList(bool keepOnFailure) {
  if (!stateAllowed_) return true;
  StaffListFilter f;
  f.state = RsState;
  f.deptCode = myBmCode_;
  f.deptLimit = rs().deptLimit;
  f.seek = mySeek_;
  f.detailSeek = myDetailSeek_;
  f.detailSeekValues = myDetailSeekValues_;
  // The rows come whole into memory before the list changes, so that a failed read can
  // leave it as it was.
  db::Recordset r;
  bool failed = false;
  try {
    r = openStaffList(rsConn(), myFields_, f);
  } catch (const db::Error& e) {
    report("loadStaffList", e);
    if (keepOnFailure) return false;
    failed = true;
  }
  // Hidden and with redraw off, the grid does not repaint for every cell. Both are turned back on
  // further down, so no return may be added in between.
  Grid1->setVisible(false);
  Grid1->setRedraw(false);
  Grid1->setMaxRows(0);
  Grid1->setMaxRows(int(r.RecordCount()));
  // Neither the grid's columns nor the recordset's fields are overrun if their numbers differ.
  // Grid columns and rows count from 1, fields from 0.
  const int cols = std::min(Grid1->MaxCols(), r.fieldCount());
  for (int row = 1; !r.EOF_(); r.MoveNext(), ++row)
    for (int c = 1; c <= cols; ++c) Grid1->SetText(c, row, r[c - 1].toString());
  if (failed) showMessage(QStringLiteral("员工列表读取失败!"), ui::vbExclamation, windowTitle());
  Grid1->setRedraw(true);
  const int rows = Grid1->MaxRows();
  // Row 0 means not found. If employee 0007 is current and now stands in row 5, row 5 is
  // highlighted; if no longer listed, row 1 is taken. This and the other handlers rely on column 1
  // holding the code and column 2 the name.
  int found = 0;
  for (int row = 1; row <= rows && !found; ++row)
    if (!rs().curStaffCode.isEmpty() && Grid1->GetText(1, row) == rs().curStaffCode) found = row;
  if (!found && rows > 0) found = 1;
  // The name comes from the row too: after adding, the name still held the department's.
  if (found) {
    rs().curStaffCode = Grid1->GetText(1, found);
    rs().curStaffName = Grid1->GetText(2, found);
  }
  if (rows == 0) clearStaff();
  {
    // Code and name are already set, so moving the active cell must not run Grid1_LeaveCell.
    const QSignalBlocker block(Grid1);
    if (found) Grid1->SetActiveCell(1, found);
  }
  Grid1->setVisible(true);
  lblTotal->setText(QStringLiteral("合计：") + QString::number(rows) + QStringLiteral("人"));
  // The grid is not visible while the window itself is still hidden, as when the list is loaded
  // before the first show; it then takes no focus.
  if (Grid1->isVisible()) Grid1->setFocus();
  return !failed;
}

// The current employee follows the row being entered, which the signal passes as newRow. Moves
// within one row, and moves to no row (0 or less), change nothing.
void frmRs_Person::Grid1_LeaveCell(int, int row, int, int newRow, bool&) {
  if (newRow <= 0 || newRow == row) return;
  rs().curStaffCode = Grid1->GetText(1, newRow);
  rs().curStaffName = Grid1->GetText(2, newRow);
}

void frmRs_Person::Grid1_Click(int, int row) {
  // A click on the heading or below the last row keeps the current employee.
  if (row <= 0 || row > Grid1->MaxRows()) return;
  rs().curStaffCode = Grid1->GetText(1, row);
  rs().curStaffName = Grid1->GetText(2, row);
}

void frmRs_Person::Grid1_DblClick(int col, int row) {
  if (row <= 0) return;
  Grid1_Click(col, row);  // the row opened is the one clicked
  // 0 opens the page for viewing; ComAdd_Click sets 1 and cmdChg_Click 2.
  rs().editState = 0;
  openStaffPage();
}

void frmRs_Person::Image1_DblClick(int index) {
  OptSelect[size_t(index)]->setChecked(true);
  rs().editState = 0;
  openStaffPage();
}

void frmRs_Person::mnuRsSeek1_Click() {
  const QString cond = gotoBrief(QStringLiteral("trsbasic"), QString(), 3);
  // An empty condition means there is nothing to search for, so the list and the search in force
  // stay.
  if (cond.isEmpty()) return;
  applySearch(cond, {}, {});
}

void frmRs_Person::mnuRsSeek2_Click() {
  QString cond;
  QStringList values;
  if (!seekOtherData(cond, values)) return;
  applySearch({}, cond, values);
}

// Puts one search in force and drops the other kind, since each caller passes the other's
// condition empty. The new values have to be in the members before loadStaffList reads them; the
// old ones are kept to go back to if the read fails.
void frmRs_Person::applySearch(const QString& seek, const QString& detailSeek, const QStringList& detailValues) {
  const QString oldSeek = mySeek_, oldDetail = myDetailSeek_;
  const QStringList oldValues = myDetailSeekValues_;
  mySeek_ = seek;
  myDetailSeek_ = detailSeek;
  myDetailSeekValues_ = detailValues;
  if (loadStaffList(true)) return;
  // The search the list shows stays in force; the statement is in the log.
  mySeek_ = oldSeek;
  myDetailSeek_ = oldDetail;
  myDetailSeekValues_ = oldValues;
  showMessage(QStringLiteral("按此条件查找失败, 员工列表未改变。"), ui::vbExclamation, windowTitle());
}

void frmRs_Person::CmdlistOption_Click() {
  if (gotoBrief(QStringLiteral("tRsBasic"), QString(), 5).isEmpty()) return;
  try {
    // If this throws, the assignment does not happen and myFields_ keeps the earlier field list,
    // with which the list is then read.
    myFields_ = setupGridColumns(rsConn(), QStringLiteral("tRsBasic"), *Grid1, true, 1, rs().Language);
  } catch (const db::Error& e) {
    report("CmdlistOption_Click", e);
  }
  // New columns need the rows read again, as the cells are filled by position.
  loadStaffList();
}

// Opens the page chosen on the right for the current employee; callers set editState first. Adding
// on the basic page needs no employee and clears the code, while adding on any other page still
// belongs to an existing one.
void frmRs_Person::openStaffPage() {
  RsRecord& r = rs();
  const int page = pageChoice();
  if (r.editState == 1 && page == 0) {
    // The basic page presets a new employee's department from the tree's choice.
    r.curStaffCode.clear();
    r.curStaffName = myBmName_;
  } else if (r.curStaffCode.isEmpty()) {
    showMessage(QStringLiteral("请先选择员工。"), ui::vbExclamation, kTitle);
    return;
  }
  openStaffPageWindow(page);
  // Reading the list again also replaces the department name put into curStaffName with the name
  // from a row, or clears it when the list is empty.
  if (page == 0) loadStaffList();
}

void frmRs_Person::cmdOpen_Click() {
  if (rs().curStaffCode.isEmpty()) {
    showMessage(QStringLiteral("请先选择员工。"), ui::vbInformation, kTitle);
    return;
  }
  rs().editState = 0;
  openStaffPage();
}

void frmRs_Person::ComAdd_Click() {
  if (checkPower(rightsModel(), 1) == 0) {
    showMessage(kNoRight, ui::vbExclamation);
    return;
  }
  rs().editState = 1;
  openStaffPage();
}

void frmRs_Person::cmdChg_Click() {
  if (checkPower(rightsModel(), 2) == 0) {
    showMessage(kNoRight, ui::vbExclamation);
    return;
  }
  if (rs().curStaffCode.isEmpty()) {
    showMessage(QStringLiteral("请先选择员工。"), ui::vbOKOnly, kTitle);
    return;
  }
  rs().editState = 2;
  openStaffPage();
}

void frmRs_Person::ComDel_Click() {
  if (checkPower(rightsModel(), 3) == 0) {
    showMessage(kNoRight, ui::vbExclamation);
    return;
  }
  // Copied, because removeStaffRow moves the shared code and name on to another employee, while
  // the question and the log need the deleted one.
  const QString code = rs().curStaffCode;
  const QString name = rs().curStaffName;
  if (code.isEmpty()) {
    showMessage(QStringLiteral("先选择要删除的员工。"), ui::vbOKOnly, kTitle);
    return;
  }
  if (showMessage(QStringLiteral("请确认是否删除: ") + name + QStringLiteral(" (No: ") + code + QStringLiteral(") ？"), ui::vbYesNo,
                  kTitle) != ui::vbYes)
    return;
  StaffChange done;
  {
    // The block ends the wait cursor before an error message can appear.
    ui::WaitCursor wait;
    done = deleteStaff(rsConn(), code, RsState);
  }
  if (done != StaffChange::Done) {
    showSaveError();
    return;
  }
  // Only a deletion that came back as Done is logged and taken out of the list.
  writeLog(QStringLiteral("删除员工记录 [") + code + u'-' + name + u']');
  removeStaffRow();
}

// Besides showing the panel this redirects the cancel button: with the panel open, Esc closes the
// panel, otherwise the window.
void frmRs_Person::showLeavePanel(bool show) {
  if (show) {
    centerControl(*pictLZ, *this);
    pictLZ->show();
    pictLZ->raise();
    setCancelButton(cmdLZexit);
  } else {
    pictLZ->hide();
    setCancelButton(cmdQuit);
  }
}

// From state 1 it only opens the leave panel, and cmdLZOK_Click does the change. From any other
// state it puts the employee back into service, state 1, after one question.
void frmRs_Person::cmdState_Click() {
  if (RsState == 1) {
    if (checkPower(QStringLiteral("mnuRsManIn"), 4) == 0) {
      showMessage(kNoAudit, ui::vbExclamation);
      return;
    }
    if (rs().curStaffCode.isEmpty()) {
      showMessage(QStringLiteral("先选择要离职的员工。"), ui::vbInformation, kTitle);
      return;
    }
    showLeavePanel(true);
    return;
  }
  if (checkPower(QStringLiteral("mnuRsManOut"), 4) == 0) {
    showMessage(kNoAudit, ui::vbExclamation);
    return;
  }
  const QString code = rs().curStaffCode;
  const QString name = rs().curStaffName;
  if (code.isEmpty()) {
    showMessage(QStringLiteral("先选择要复职的员工。"), ui::vbInformation, kTitle);
    return;
  }
  if (showMessage(name + QStringLiteral(":复职,请确认?"), ui::vbOKCancel | ui::vbQuestion, kTitle) != ui::vbOK) return;
  const StaffChange done = changeStaffState(rsConn(), code, RsState, 1);
  if (done == StaffChange::Missing) return;
  if (done == StaffChange::Failed) {
    showSaveError();
    return;
  }
  showMessage(name + QStringLiteral("已复职！"), ui::vbInformation, kTitle);
  clearStaff();
}

// Carries out the leave chosen in the panel. The employee is read here and not when the panel
// opened, so a row picked in the meantime is the one meant, and the question names it. Answering
// no to any question changes nothing and leaves the panel open.
void frmRs_Person::cmdLZOK_Click() {
  const QString code = rs().curStaffCode;
  const QString name = rs().curStaffName;
  if (code.isEmpty()) return;
  if (showMessage(name + QStringLiteral("：该员工进行离职处理，确定?"), ui::vbYesNo | ui::vbQuestion) != ui::vbYes) return;
  try {
    // Items still on loan do not forbid leaving, but each of the two kinds needs its own yes.
    if (unreturnedItems(rsConn(), QStringLiteral("trsLoanTools"), code) > 0 &&
        showMessage(QStringLiteral("该员工有工具物品没有归还,请查询...继续吗?"), ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
      return;
    if (unreturnedItems(rsConn(), QStringLiteral("tRsLoanGoods"), code) > 0 &&
        showMessage(QStringLiteral("该员工有行政物品没有归还,请查询...继续吗?"), ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
      return;
  } catch (const db::Error& e) {
    // Without the lending check nobody leaves: an item out would go unnoticed.
    report("cmdLZOK_Click", e);
    showSaveError();
    return;
  }
  int option = 0;
  // isHidden looks only at the button's own setting from Form_Load, so reasons without a state
  // name are passed over.
  for (int i = 0; i < 6; ++i)
    if (!optLeft[size_t(i)]->isHidden() && optLeft[size_t(i)]->isChecked()) option = i;
  showLeavePanel(false);
  // Reason 0 is state 2, because the first entry of the state box, in service, has no radio
  // button. The third reason, option 2, therefore gives state 4.
  if (changeStaffState(rsConn(), code, RsState, option + 2) != StaffChange::Done) {
    showSaveError();
    return;
  }
  writeLog(optLeft[size_t(option)]->text() + QStringLiteral(" [") + code + u'-' + name + u']');
  removeStaffRow();
}

void frmRs_Person::cmdLZexit_Click() { showLeavePanel(false); }

// Takes the current employee out of the grid without reading the list again, so the other rows and
// the scroll of work stay as they are. Called only after the database change is done.
void frmRs_Person::removeStaffRow() {
  const QString code = rs().curStaffCode;
  int row = Grid1->ActiveRow();
  // The active row is tried first; if it holds someone else, the code is searched in column 1. Row
  // 0 afterwards means not listed, and nothing is deleted.
  if (row < 1 || row > Grid1->MaxRows() || Grid1->GetText(1, row) != code) {
    row = 0;
    for (int r = 1; r <= Grid1->MaxRows() && !row; ++r)
      if (Grid1->GetText(1, r) == code) row = r;
  }
  if (row > 0) {
    // Keeps Grid1_LeaveCell from changing the current employee halfway through the deletion.
    const QSignalBlocker block(Grid1);
    Grid1->DeleteRows(row, 1);
    Grid1->setMaxRows(Grid1->MaxRows() - 1);
  }
  // Whoever is in the active row now becomes the current employee, so the next command acts on the
  // row highlighted. With no rows left, code and name are cleared.
  const int active = Grid1->ActiveRow();
  if (active >= 1 && active <= Grid1->MaxRows()) {
    rs().curStaffCode = Grid1->GetText(1, active);
    rs().curStaffName = Grid1->GetText(2, active);
  } else {
    clearStaff();
  }
  lblTotal->setText(QStringLiteral("合计：") + QString::number(Grid1->MaxRows()) + QStringLiteral("人"));
}

void frmRs_Person::cmdDept_Click() {
  const QString code = rs().curStaffCode;
  const QString name = rs().curStaffName;
  // An empty result opens no window.
  if (const std::optional<WindowRequest> request = windowRequest(QStringLiteral("mnuRsbm"), 0, isOwner())) openWindow(*request);
  // The department window leaves its own choice in the two variables.
  rs().curStaffCode = code;
  rs().curStaffName = name;
}

void frmRs_Person::cmdCompile_Click() {
  frmRs_PersonList f;
  ui::showModal(f);
}

void frmRs_Person::mnuPntDoc_Click() {
  if (rs().curStaffCode.isEmpty()) {
    showMessage(QStringLiteral("请选择员工。"), ui::vbInformation, kTitle);
    return;
  }
  // The résumé is not among the eight pages, so it is opened directly, without pageChoice and with
  // editState left as it is.
  openStaffPageWindow(kResumeWindow);
}

void frmRs_Person::mnuPntCard_Click() {
  ui::WaitCursor wait;
  db::Params params;
  // Cards are printed for state 1 whatever state, department or search the list shows; only the
  // user's department limit narrows them.
  QString cond = QStringLiteral("fZt=1");
  if (!rs().deptLimit.isEmpty()) {
    cond += QStringLiteral(" AND ") + codePrefixTerm(QStringLiteral("fBmCode"));
    // Given twice, once for each placeholder in the term from codePrefixTerm.
    params = {rs().deptLimit, rs().deptLimit};
  }
  printStaffCards(isOwner() ? 3 : 1, QStringLiteral("RsCard"), QStringLiteral("RsCard_01"), cond, params);
}

void frmRs_Person::mnuPntOther_Click() {
  ui::WaitCursor wait;
  // Same fields as in loadStaffList, so the print covers the employees the list is filtered to. A
  // new filter field has to be added in both places.
  StaffListFilter f;
  f.state = RsState;
  f.deptCode = myBmCode_;
  f.deptLimit = rs().deptLimit;
  f.seek = mySeek_;
  f.detailSeek = myDetailSeek_;
  f.detailSeekValues = myDetailSeekValues_;
  const SqlTerm where = staffListCondition(rsConn().dialect(), f);
  printOtherData(isOwner() ? 3 : 1, QStringLiteral("RsCardOther"), QStringLiteral("艺术人生"),
                 QStringLiteral("SELECT a.*, b.fRsDetail1, b.fRsDetail2, b.fRsDetail3, b.fRsDetail4 FROM tRsBasic a "
                                "LEFT JOIN tRsDetail b ON a.fCode = b.fCode WHERE ") +
                     where.sql + QStringLiteral(" ORDER BY a.fCode"),
                 where.params);
}

void frmRs_Person::mnuPntList_Click() {
  // Pairs of caption and value. With the whole company chosen, department code and name are empty.
  QStringList fields{QStringLiteral("状态"), cboZT->currentText(), QStringLiteral("部门编号"), myBmCode_, QStringLiteral("部门名称"),
                     myBmName_};
  printGrid(fields, Grid1, QStringLiteral("员工名单"), QString());
}

void frmRs_Person::mnuPntDept_Click() { printTree(*Tree1, QStringLiteral("部门列表打印")); }

void frmRs_Person::cmdQuit_Click() {
  ui::WaitCursor wait;
  unload();
}

// Shared message for a failed deletion, a failed state change and a failed lending check.
void frmRs_Person::showSaveError() { showMessage(QStringLiteral("存盘错误!"), ui::vbExclamation, windowTitle()); }

void openPersonWindow(const WindowRequest& request) {
  frmRs_Person f;
  // Has to run before showModal, as Form_Load reads RsState. Other properties are ignored, and
  // Form_Load raises a value below 1 to 1.
  for (const auto& [name, value] : request.props)
    if (name == QLatin1String("RsState")) f.RsState = vb::CInt(value);
  ui::showModal(f);
}

}  // namespace zk_Rs_Ocx
