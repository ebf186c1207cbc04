/*
 * Shows one salary table for one month and lets the user filter, calculate, edit, print, save and
 * delete it. Form_Load fills the filters and columns, openSalaryTable picks the starting
 * department by the table's fbm flag, and reload reads the rows that match the filters into the
 * sheet's grids. Four grids work as one: Grid2 holds code and name, Grid1 the pay items, Grid3 the
 * totals, and Grid4 a copy for printing and slips, so row counts and scrolling must stay in step.
 * A successful calculation enables Save, and that enabled state is also the mark of unsaved
 * computed pay. Whatever replaces the shown rows should pass mayReload first, while table name and
 * month still describe what is on screen.
 */
#include "zk_Gz_Ocx/frmGz_Gzb.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "shared/frmGz_Select.h"
#include "shared/Period.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Gz_Ocx/frmGz_GzbBm.h"
#include "zk_Gz_Ocx/frmGz_GzbMonth.h"
#include "zk_Gz_Ocx/mdlGzCalc.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzDispatch.h"
#include "zk_Gz_Ocx/mdlGzMonth.h"
#include "zk_Gz_Ocx/mdlGzPrint.h"
#include "zk_Gz_Ocx/mdlGzPublic.h"
#include "zk_Gz_Ocx/mdlGzTable.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QToolBar>
#include <cstdio>
#include <functional>

namespace zk_Gz_Ocx {

namespace {

// In twips. The constructor takes them as the starting size and resizeEvent as the lower bound.
constexpr int kMinWidthTw = 9720, kMinHeightTw = 6900;
// First entry of its combo. The code recognises it by index 0, not by its text, so it must stay
// the first item added.
const QString kAllDepts = QStringLiteral("(所有部门)");
const QString kAllKinds = QStringLiteral("(所有类别)");

// The bool result says whether the work ran through. Callers that change the screen after a
// database step test it and leave the grids alone on false.
bool guarded(const std::function<void()>& work) { return dbGuarded("frmGz_Gzb", work); }

// The format also serves as a comparison key: showStoredMonth compares this text with lblMonth to
// see whether the month is already on screen. Label and comparison must keep using the same
// function.
QString monthText(const QDate& d) { return d.toString(QStringLiteral("yyyy年MM月")); }

}  // namespace

// Builds the controls and wires them; no data is read here. The sheet is created in the
// initialiser list because the grids placed below belong to it.
frmGz_Gzb::frmGz_Gzb(QWidget* parent) : ui::Form(parent), sheet_(std::make_unique<SalarySheet>()) {
  setObjectName(QStringLiteral("frmGz_Gzb"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setSizeTw(kMinWidthTw, kMinHeightTw);
  // Edit mode is the default. A caller may still change it before the window is shown, as
  // openSalaryTableWindow does with the State property.
  setState(1);

  menuBar = new QMenuBar(this);
  mnuFile = menuBar->addMenu(QStringLiteral("文件(&F)"));
  mnuEdit = menuBar->addMenu(QStringLiteral("编辑(&E)"));
  mnuMonth = menuBar->addAction(QStringLiteral("查看历史资料"));
  mnuMonth->setObjectName(QStringLiteral("mnuMonth"));
  // Makes one menu action with its object name, shortcut and slot. An action with a shortcut is
  // also added to the form itself, so that the key belongs to the window and not just to the menu.
  auto entry = [this](QMenu* menu, const char* name, const char* text, const char* key, void (frmGz_Gzb::*slot)()) {
    QAction* a = menu->addAction(QString::fromUtf8(text));
    a->setObjectName(QString::fromLatin1(name));
    if (key) {
      a->setShortcut(QKeySequence(QString::fromLatin1(key)));
      a->setShortcutContext(Qt::WindowShortcut);
      addAction(a);
    }
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  mnuSelectGzb = entry(mnuFile, "mnuSelectGzb", "选择工资表", "F5", &frmGz_Gzb::switchSalaryTable);
  mnuFile->addSeparator();
  mnuRefresh = entry(mnuFile, "mnuRefresh", "人员刷新", "Ctrl+R", &frmGz_Gzb::refreshStaff);
  mnuCalc = entry(mnuFile, "mnuCalc", "计算工资", "F4", &frmGz_Gzb::calcTrigger);
  // saveMonth returns bool and so does not fit the void slot type that entry takes; a lambda that
  // drops the result is connected below.
  mnuSave = entry(mnuFile, "mnuSave", "保存工资表", "F2", nullptr);
  disconnect(mnuSave, nullptr, this, nullptr);
  connect(mnuSave, &QAction::triggered, this, [this] { saveMonth(); });
  mnuDelGZB = entry(mnuFile, "mnuDelGZB", "删除工资表", "F3", &frmGz_Gzb::deleteMonth);
  mnuFile->addSeparator();
  mnuPrint = entry(mnuFile, "mnuPrint", "打印", "Ctrl+P", &frmGz_Gzb::printSalaryTable);
  mungzt = entry(mnuFile, "mungzt", "<工资条>定制", nullptr, &frmGz_Gzb::designSlip);
  munBmcount = entry(mnuFile, "munBmcount", "部门统计", "F7", nullptr);
  disconnect(munBmcount, nullptr, this, nullptr);
  connect(munBmcount, &QAction::triggered, this, [] { openDeptStatWindow(); });
  mnuFile->addSeparator();
  mnuExit = entry(mnuFile, "mnuExit", "返回", "Ctrl+Q", nullptr);
  disconnect(mnuExit, nullptr, this, nullptr);
  // The question comes before the unload: a refusal leaves the window open with its grids
  // untouched.
  connect(mnuExit, &QAction::triggered, this, [this] {
    if (!confirmDropInput()) return;
    ui::WaitCursor wait;
    unload(ui::vbFormCode);
  });
  mnuAdd = entry(mnuEdit, "mnuAdd", "增加人员(&A)", nullptr, &frmGz_Gzb::addEmployees);
  mnuDel = entry(mnuEdit, "mnuDel", "删除人员(&D)", nullptr, &frmGz_Gzb::deleteEmployee);
  connect(mnuMonth, &QAction::triggered, this, &frmGz_Gzb::showStoredMonth);

  Toolbar1 = new QToolBar(this);
  Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The key is at once the action's object name, its index in buttons_ and the word toolbarKey
  // dispatches on. Renaming one here means changing toolbarKey and the button(...) calls as well.
  const struct {
    const char* key;
    const char* text;
  } keys[] = {{"SetGZB", "选择工资表"}, {"RCount", "统计"},       {"Refresh", "人员刷新"},     {"Calc", "计算工资"},
              {"Del", "删除工资表"},    {"Left", "左移"},         {"Right", "右移"},           {"Up", "上移"},
              {"Down", "下移"},         {"Print", "打印"},        {"Save", "保存工资表"},      {"Return", "返回"}};
  const QHash<QString, QString> tips = {{"SetGZB", "选择工资表"},     {"Refresh", "人员刷新"},     {"Calc", "计算工资"},
                                        {"Del", "删除工资表"},        {"Left", "表格左移一列"},    {"Right", "表格右移一列"},
                                        {"Up", "表格上移一行"},       {"Down", "表格下移一行"},    {"Print", "打印"},
                                        {"Save", "保存工资表"},       {"Return", "返回"}};
  for (const auto& k : keys) {
    const QString key = QString::fromLatin1(k.key);
    QAction* a = Toolbar1->addAction(QString::fromUtf8(k.text));
    a->setObjectName(key);
    a->setToolTip(tips.value(key));
    buttons_.insert(key, a);
    connect(a, &QAction::triggered, this, [this, key] { toolbarKey(key); });
  }

  Picture1 = new QFrame(this);
  Picture1->setAutoFillBackground(true);
  QPalette white = Picture1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Picture1->setPalette(white);
  lblTitle = new QLabel(Picture1);
  lblTitle->setAlignment(Qt::AlignCenter);
  // A QLabel has no click signal, so mouse releases on the title are caught in eventFilter, where
  // they open the choice of salary table.
  lblTitle->installEventFilter(this);
  auto* Label2 = new QLabel(QStringLiteral("部门："), Picture1);
  Combo1 = new QComboBox(Picture1);
  auto* Label6 = new QLabel(QStringLiteral("职员类别："), Picture1);
  cobXZ = new QComboBox(Picture1);
  auto* Label5 = new QLabel(QStringLiteral("工号："), Picture1);
  Text1 = new QLineEdit(Picture1);
  {
    // A code pattern with the user's wildcards.
    ui::ByteLimitRules r;
    r.maxBytes = 20;
    r.pasteTooLong = [] { showMessage(getResText(144), ui::vbInformation); };
    ui::limitBytes(Text1, r);
  }
  lblMonth = new QLabel(Picture1);
  lblMonth->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ui::place(Label2, 120, 690, 600, 255);
  ui::place(Combo1, 720, 660, 1800, 300);
  ui::place(Label6, 2640, 690, 1000, 255);
  ui::place(cobXZ, 3640, 660, 1600, 300);
  ui::place(Label5, 5360, 690, 600, 255);
  ui::place(Text1, 5960, 660, 1200, 300);
  Shape2_1 = new QFrame(Picture1);
  Shape2_1->setFrameShape(QFrame::Box);
  Shape2_1->setLineWidth(2);
  Shape2_0 = new QFrame(Picture1);
  Shape2_0->setFrameShape(QFrame::Box);
  // These pointers are the sheet's own grids, not copies. What the sheet loads or calculates
  // appears in the form directly, and the form's handlers act on the same cells.
  Grid2 = sheet_->Grid2;
  Grid1 = sheet_->Grid1;
  Grid3 = sheet_->Grid3;
  Grid4 = sheet_->Grid4;
  Grid2->setParent(Picture1);
  Grid1->setParent(Picture1);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid2->setObjectName(QStringLiteral("Grid2"));
  Grid3->setObjectName(QStringLiteral("Grid3"));
  Grid4->setObjectName(QStringLiteral("Grid4"));
  // The footer sits in a frame of its own, so Label4 and Grid3 are placed relative to that frame
  // and not to Picture1.
  Picture3 = new QFrame(Picture1);
  Label4 = new QLabel(QStringLiteral("合    计"), Picture3);
  Label4->setAlignment(Qt::AlignCenter);
  Grid3->setParent(Picture3);
  Grid3->setDisplayColHeaders(false);
  chkGZT = new QCheckBox(QStringLiteral("标准<工资条>"), Picture1);
  Grid4->setParent(Picture1);
  Grid4->hide();

  // The staff picker is a child of the form and not of Picture1. addEmployees disables Picture1
  // while the picker is open, and a child of it would be disabled too.
  Picture2 = new QFrame(this);
  Picture2->setFrameShape(QFrame::Panel);
  Picture2->setFrameShadow(QFrame::Raised);
  Picture2->setAutoFillBackground(true);
  ui::place(Picture2, 0, 0, 4800, 4200);
  List1 = new QListWidget(Picture2);
  List1->setSelectionMode(QAbstractItemView::MultiSelection);
  ui::place(List1, 120, 120, 4560, 3420);
  cmdOK = new QPushButton(QStringLiteral("确定"), Picture2);
  cmdCancel = new QPushButton(QStringLiteral("取消"), Picture2);
  ui::place(cmdOK, 1920, 3660, 1200, 375);
  ui::place(cmdCancel, 3360, 3660, 1200, 375);
  Picture2->hide();

  shared::setFormFont(*this, gz().Language);
  QFont title(QStringLiteral("楷体_GB2312"));
  title.setPointSize(15);
  lblTitle->setFont(title);

  // Each load passes its recordset on to read_. saveMonth hands read_ to saveMonthChanges, which
  // reports through keepTheirs the values other users have changed since they were read.
  sheet_->rowsRead = [this](db::Recordset& rs) { read_.take(*sheet_, rs); };

  // Grid events.
  // The footer's UpAdd is the sheet's; the item grid answers 0 for it.
  Grid1->registerFunction(QStringLiteral("UpAdd"), [](const std::vector<vb::Variant>&, const grid::CallContext&) {
    return vb::Variant(0);
  });
  // A row in Grid1 and the row of the same number in Grid2 are one employee. A click on either
  // side marks the other; rows below 1 are headings and are skipped.
  connect(Grid1, &grid::Grid::Click, this, [this](int, int row) {
    if (row >= 1) Grid2->SetSelection(1, row, 2, row);
  });
  connect(Grid2, &grid::Grid::Click, this, [this](int, int row) {
    if (row >= 1) Grid1->SetActiveCell(1, row);
  });
  connect(Grid1, &grid::Grid::ColWidthChange, this,
          [this](int col1, int) { Grid3->setColWidth(col1, Grid1->ColWidth(col1)); });
  // Forwards just the axis that moved: rows to the name grid, columns to the footer. The handler
  // below carries a sideways scroll of the footer back to the item grid.
  connect(Grid1, &grid::Grid::TopLeftChange, this, [this](int oldLeft, int oldTop, int newLeft, int newTop) {
    if (oldTop != newTop) Grid2->setTopRow(newTop);
    if (oldLeft != newLeft) Grid3->setLeftCol(newLeft);
  });
  connect(Grid3, &grid::Grid::TopLeftChange, this, [this](int oldLeft, int, int newLeft, int) {
    if (oldLeft != newLeft) Grid1->setLeftCol(newLeft);
  });
  // The edit menu pops up for tables whose flag is 0 only; with the other flags its commands are
  // reached through the menu bar.
  connect(Grid1, &grid::Grid::RightClick, this, [this](int clickType, int, int, const QPoint& pos) {
    if (clickType == 2 && payFlag_ == 0) mnuEdit->popup(pos);
  });
  // A filter chosen anew shows other rows: what the grids hold unsaved is asked about first,
  // and a 取消 puts the filter back.
  connect(Combo1, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    if (mayReload()) return reload();
    Combo1->setCurrentIndex(shownDept_);
  });
  connect(cobXZ, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    if (mayReload()) return reload();
    cobXZ->setCurrentIndex(shownKind_);
  });
  // The code pattern takes effect on Enter, not with each keystroke, so a half-typed code does not
  // query the database.
  connect(Text1, &QLineEdit::returnPressed, this, [this] {
    if (mayReload()) reload();
  });
  // No single quote gets in, typed, pasted or dropped.
  connect(Text1, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!text.contains(QLatin1Char('\''))) lastCode_ = text;
  });
  // textEdited comes from the user's editing and not from setText, so putting the old text back
  // does not call this handler again.
  connect(Text1, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!text.contains(QLatin1Char('\''))) {
      lastCode_ = text;
      return;
    }
    // Takes the inserted characters off the cursor position. With "12" and a quote typed in the
    // middle, the cursor is at 2 and the text is one longer than before, so the cursor returns to
    // 1. The clamp below keeps it inside the restored text.
    const int pos = Text1->cursorPosition() - (text.size() - lastCode_.size());
    Text1->setText(lastCode_);
    Text1->setCursorPosition(std::max(0, std::min(pos, int(lastCode_.size()))));
    showMessage(QStringLiteral("不能输入单引号,请纠正!"), ui::vbInformation);
  });
  connect(chkGZT, &QCheckBox::toggled, this, &frmGz_Gzb::setSlipView);
  connect(cmdOK, &QPushButton::clicked, this, &frmGz_Gzb::confirmPicker);
  connect(cmdCancel, &QPushButton::clicked, this, &frmGz_Gzb::cancelPicker);

  // The filters, the slip view and its copy of the grids hold no work of their own.
  trackInput();
  for (QWidget* w : std::initializer_list<QWidget*>{Combo1, cobXZ, Text1, chkGZT, Grid4}) ignoreInput(w);
}

frmGz_Gzb::~frmGz_Gzb() = default;

// State 0 is query and any other value is edit. The menus and locks are not touched here;
// Form_Load and reload read state_ for that, so the state has to be set before the window loads.
void frmGz_Gzb::setState(int state) {
  state_ = state;
  setWindowTitle(QStringLiteral("工资表") + (state == 0 ? QStringLiteral("查询") : QStringLiteral("编辑")));
}

// The order matters: filters first, then month and columns, then the rows, because openSalaryTable
// needs the combos filled and the sheet's month set. The limits of query mode come last, so that
// they override what loading the rows has enabled.
void frmGz_Gzb::Form_Load() {
  mnuSave->setEnabled(false);
  ui::centerForm(*this);
  ui::WaitCursor wait;
  calculating_ = false;
  GzRecord& r = gz();
  getPayTable();
  guarded([&] {
    db::Connection& conn = gzConn();
    QString sql = QStringLiteral("SELECT fName FROM tRs_Bm WHERE fYnxj = 0");
    db::Params params;
    // A user limited to some departments gets only those in the list. The limit is bound twice
    // because the prefix term takes it as two parameters.
    if (!r.deptLimit.isEmpty()) {
      sql += QStringLiteral(" AND ") + zk_Rs_Ocx::codePrefixTerm(QStringLiteral("fCode"));
      params = {r.deptLimit, r.deptLimit};
    }
    Combo1->clear();
    Combo1->addItem(kAllDepts);
    db::Recordset dept = conn.open(sql + QStringLiteral(" ORDER BY ") + conn.dialect().orderBy(QStringLiteral("fCode")),
                                   params);
    for (; !dept.EOF_(); dept.MoveNext()) Combo1->addItem(dept[0].toString());
    // -1 stands for "no department chosen yet". reload does nothing in that state, and
    // openSalaryTable uses it to decide whether to choose a starting department.
    Combo1->setCurrentIndex(-1);
    cobXZ->clear();
    cobXZ->addItem(kAllKinds);
    const QString type = zk_Rs_Ocx::getFieldBriefType(conn, QStringLiteral("tRsBasic"), QStringLiteral("fygxz"));
    db::Recordset kinds = conn.open(QStringLiteral("SELECT BriefName FROM BriefDetail WHERE BriefType = ? ORDER BY ") +
                                        conn.dialect().orderBy(QStringLiteral("BriefCode")),
                                    {type});
    for (; !kinds.EOF_(); kinds.MoveNext()) cobXZ->addItem(kinds[0].toString());
  });
  cobXZ->setCurrentIndex(0);
  // Without a valid working date the current day decides the month. monthEditable uses the same
  // fallback, so both agree on what the present month is.
  setShownMonth(r.ThisDate.isValid() ? r.ThisDate : QDate::currentDate());
  lblTitle->setText(r.PayName);
  payName_ = r.PayName;
  guarded([&] { sheet_->loadGzbColumns(gzConn(), r.PayCode); });
  mnuSave->setEnabled(false);
  mnuDelGZB->setEnabled(false);
  button(QStringLiteral("Save"))->setEnabled(false);
  button(QStringLiteral("Del"))->setEnabled(false);
  // With no table chosen there is nothing to filter or scroll. switchSalaryTable enables these
  // controls again once a table has been picked.
  if (!r.PayCode.isEmpty()) {
    openSalaryTable();
  } else {
    Combo1->setEnabled(false);
    for (const char* k : {"Left", "Right", "Up", "Down"}) button(QString::fromLatin1(k))->setEnabled(false);
  }
  const bool edit = state_ != 0;
  mnuEdit->setEnabled(edit);
  mnuEdit->menuAction()->setEnabled(edit);
  mungzt->setEnabled(!edit);
  for (QAction* a : {mnuCalc, button(QStringLiteral("Calc")), mnuSave, button(QStringLiteral("Save"))}) a->setVisible(edit);
  mnuRefresh->setEnabled(edit);
  button(QStringLiteral("Refresh"))->setEnabled(edit);
  // Query mode: deletion is taken away and the item grid is locked. reload repeats the lock, since
  // the rows are loaded again with each new filter.
  if (!edit) {
    button(QStringLiteral("Del"))->setVisible(false);
    mnuDelGZB->setEnabled(false);
    Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
    Grid4->setOperationMode(grid::Grid::ReadOnly);
  }
  setWindowState(Qt::WindowMaximized);
}

// The one place that changes the month. It keeps the period, the sheet and the label in step;
// setting shownMonth_ alone would leave calcTrigger with the old periodStart_ and the sheet with
// the old month. The end is derived from the start, so the start comes first.
void frmGz_Gzb::setShownMonth(const QDate& month) {
  shownMonth_ = month;
  periodStart_ = shared::getStartDate(month, gz().ThisDay);
  periodEnd_ = shared::getEndDate(periodStart_);
  sheet_->salaryMonth = month;
  sheet_->periodEnd = periodEnd_;
  lblMonth->setText(monthText(month));
}

// The enabled state of mnuSave is the flag itself: calcTrigger sets it after a good run, saveMonth
// and mayReload clear it. Enabling Save for another reason would also bring up the question about
// computed pay when the window is left.
bool frmGz_Gzb::computedUnsaved() const { return state_ != 0 && mnuSave->isEnabled(); }

// Two kinds of unsaved work count: typed input, tracked by the base form, and computed pay, which
// no one typed.
bool frmGz_Gzb::hasUnsavedInput() const { return ui::Form::hasUnsavedInput() || computedUnsaved(); }

// Names the table by payName_ and the month by shownMonth_. Both must still describe the grids
// when the question is asked, which is why callers change them only after mayReload.
QString frmGz_Gzb::unsavedInputQuestion() const {
  if (!computedUnsaved()) return ui::Form::unsavedInputQuestion();
  return payName_ + QLatin1Char(' ') + monthText(shownMonth_) + QStringLiteral(" 的工资已计算，尚未保存。是否保存工资表？");
}

// Gate in front of a load that replaces the rows. False means the user wants to stay, and the
// caller then has to restore what it changed, such as a combo index or the current table.
bool frmGz_Gzb::mayReload() {
  if (!confirmDropInput()) return false;
  // Saved or dropped: the rows loaded next are not offered for saving as computed.
  mnuSave->setEnabled(false);
  button(QStringLiteral("Save"))->setEnabled(false);
  return true;
}

// Taking a date's own day number off it gives the last day of the month before, so whole months
// are compared. With 15 March as the working date, both it and a shown 1 March give the end of
// February, and the month is editable. A shown 1 February gives 31 January, which is earlier, so
// it is not. Later months are editable too.
bool frmGz_Gzb::monthEditable() const {
  const QDate thisDate = gz().ThisDate.isValid() ? gz().ThisDate : QDate::currentDate();
  return shownMonth_.addDays(-shownMonth_.day()) >= thisDate.addDays(-thisDate.day());
}

// Opens the table named in sheet_->payCode for the month already set: loads its formulas, reads
// its flag, creates its data table if there is none yet, and then chooses the department to start
// with. Without a code it returns with the screen unchanged.
void frmGz_Gzb::openSalaryTable() {
  ui::WaitCursor wait;
  const QString code = sheet_->payCode;
  if (code.isEmpty()) return;
  bool hasData = false;
  bool ok = guarded([&] {
    db::Connection& conn = gzConn();
    sheet_->loadFormulas(conn);
    db::Recordset rs = conn.open(QStringLiteral("SELECT fbm FROM tgzb WHERE fcode = ?"), {code.toLongLong()});
    // -1 marks a table that has no row in tgzb. A Null flag goes through Val as empty text and so
    // counts as 0.
    payFlag_ = rs.EOF_() ? -1 : int(vb::Val(rs[0].isNull() ? QString() : rs[0].toString()));
    const QString table = gzbTableName(code);
    if (!table.isEmpty() && !conn.dialect().tableExists(conn, table)) createGzbTable(conn, table, code);
    // A table without items gets no data table: there are no rows to load.
    hasData = !table.isEmpty() && conn.dialect().tableExists(conn, table);
  });
  if (!ok) {
    Grid1->show();
    Grid2->show();
    return;
  }
  // Flag 0 goes back to all departments each time. Flag 1 keeps a department already chosen, so
  // looking at another stored month stays on it. Any other flag loads no rows.
  switch (payFlag_) {
    case -1:
      Grid1->setMaxRows(0);
      Grid2->setMaxRows(0);
      sheet_->setFooterTotals();
      showMessage(QStringLiteral("该工资表不存在"), ui::vbCritical);
      Combo1->setCurrentIndex(-1);
      Combo1->setEnabled(false);
      break;
    case 0:
      Combo1->setCurrentIndex(0);
      if (hasData) reload();
      break;
    case 1:
      Grid1->setMaxRows(0);
      Grid2->setMaxRows(0);
      if (!hasData) break;
      // Paid by department: it opens on a department (the first, when none is chosen) with its
      // staff; with no department at all, on everybody, without the notice the user's own
      // choice of all departments gets.
      if (Combo1->currentIndex() < 0) {
        Combo1->setCurrentIndex(Combo1->count() > 1 ? 1 : 0);
        quietReload_ = true;
      }
      reload();
      quietReload_ = false;
      break;
    default:
      break;
  }
  // Filling the grids is not the user's work, so the input tracking starts afresh from here.
  setInputSaved();
}

// Collects the conditions for loading, for adding missing staff and for the slip. The department
// is the code found by the last reload, while the pattern and the category are read from the
// controls as they stand. An empty member means no restriction, and March 2024 becomes "202403".
GzbFilter frmGz_Gzb::getGzbFilter() const {
  GzbFilter f;
  f.month = shownMonth_.toString(QStringLiteral("yyyyMM"));
  f.dept = deptFilter_;
  if (!Text1->text().trimmed().isEmpty()) f.codePattern = Text1->text();
  if (cobXZ->currentIndex() > 0) f.category = cobXZ->currentText();
  return f;
}

// Loads the rows for the current filters without asking about unsaved work; that is the caller's
// part, through mayReload. The combo indexes are recorded first, as they are what a later refusal
// goes back to.
void frmGz_Gzb::reload() {
  shownDept_ = Combo1->currentIndex();
  shownKind_ = cobXZ->currentIndex();
  if (Combo1->currentIndex() < 0) return;
  const bool all = Combo1->currentIndex() == 0;
  if (payFlag_ == 1 && mnuCalc->isEnabled() && all && state_ != 0 && !quietReload_)
    showMessage(QStringLiteral("注意: ") + payName_ + QStringLiteral(" 是按部门核发 !"), ui::vbInformation);
  ui::WaitCursor wait;
  // Unchecking fires setSlipView, which hides Grid4. Otherwise the slips of the previous rows
  // would stay on top of the new ones.
  if (chkGZT->isChecked()) chkGZT->setChecked(false);
  Grid1->hide();
  Grid2->hide();
  bool loaded = false;
  guarded([&] {
    db::Connection& conn = gzConn();
    deptFilter_.clear();
    // The combo holds names only, so the code is looked up again. If several departments share the
    // name, the first in code order is taken.
    if (!all) {
      db::Recordset rs = conn.open(QStringLiteral("SELECT fCode FROM tRs_Bm WHERE fName = ? ORDER BY ") +
                                       conn.dialect().orderBy(QStringLiteral("fCode")),
                                   {Combo1->currentText()});
      if (!rs.EOF_()) deptFilter_ = rs[0].toString();
    }
    // The result is kept before addMissingStaff adds rows. Deletion is thus offered according to
    // what the load found, not because of staff that were merely added on screen.
    loaded = sheet_->loadGzbRows(conn, getGzbFilter());
    if (state_ != 0) {
      // A past month is not changed from here, not even deleted.
      const bool editable = monthEditable();
      mnuDelGZB->setEnabled(loaded && editable);
      button(QStringLiteral("Del"))->setEnabled(loaded && editable);
      if (editable) addMissingStaff(conn, *sheet_, getGzbFilter());
      mnuCalc->setEnabled(editable);
      button(QStringLiteral("Calc"))->setEnabled(editable);
      mnuEdit->setEnabled(editable);
      mnuEdit->menuAction()->setEnabled(editable);
      mnuDel->setEnabled(editable);
      mnuAdd->setEnabled(editable);
    }
  });
  // Applied after the rows are in, for query mode and for a month opened through the stored
  // months.
  if (historyLocked_ || state_ == 0) Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  Grid1->show();
  Grid2->show();
  Grid1->setFocus();
  setInputSaved();
}

// Answers whether the calculation may go ahead. It does so at once when no counted month is
// recorded for the table or when it equals the shown month; otherwise the user decides.
bool frmGz_Gzb::attendanceOfShownMonth() {
  QString counted;
  if (!guarded([&] { counted = shared::payVarCountedMonth(gzConn(), sheet_->payCode); })) return false;
  const QString month = shownMonth_.toString(QStringLiteral("yyyyMM"));
  if (counted.isEmpty() || counted == month) return true;
  // Splits after the fourth character: "202403" becomes 2024年03月.
  const auto words = [](const QString& yyyymm) { return yyyymm.left(4) + QStringLiteral("年") + yyyymm.mid(4) + QStringLiteral("月"); };
  const QString text = QStringLiteral("本工资表的考勤变量数据是") + words(counted) + QStringLiteral("的统计，工资月份是") +
                       words(month) + QStringLiteral("。\r\n");
  // The recount is a callable that may not be set. In that case the user gets just the choice
  // between the data as they are and no calculation.
  const shared::PayVarRecount& recount = shared::payVarRecount();
  if (!recount) {
    return showMessage(text + QStringLiteral("确定：仍用这些数据计算；取消：不计算。"), ui::vbOKCancel | ui::vbQuestion) ==
           ui::vbOK;
  }
  const int answer = showMessage(text + QStringLiteral("是：按") + words(month) + QStringLiteral("重新统计后计算；否：仍用这些数据计算；"
                                                                                               "取消：不计算。"),
                                 ui::vbYesNoCancel | ui::vbQuestion);
  // No means calculating with the data at hand, so the answer is true without a recount. Anything
  // but Yes after that stops the calculation, and with Yes the recount's own result decides.
  if (answer == ui::vbNo) return true;
  if (answer != ui::vbYes) return false;
  ui::WaitCursor wait;
  return recount(gzConn(), shownMonth_, gz().ThisDay, sheet_->payCode,
                 [](const QString& message, int icon) { showMessage(message, icon); });
}

// Runs the calculation on the sheet in memory; nothing is stored until saveMonth. ok stays false
// when the work is cut short by a database error, so such a run does not enable Save.
void frmGz_Gzb::calcTrigger() {
  if (Grid2->MaxRows() < 1) return;
  // One month's attendance is not paid in another without the user's word.
  if (!attendanceOfShownMonth()) return;
  // The caption is kept after the attendance question, whose early return therefore has nothing to
  // restore. From here on the code runs through to the line that puts it back, also after a failed
  // calculation.
  const QString caption = windowTitle();
  setWindowTitle(QStringLiteral("正在计算,请等待...."));
  bool ok = false;
  {
    ui::WaitCursor wait;
    guarded([&] { ok = calcSalary(gzConn(), *sheet_, periodStart_, &calculating_).ok; });
  }
  // A failed run may leave the grid half computed: that is not offered for saving.
  if (ok) {
    mnuSave->setEnabled(true);
    button(QStringLiteral("Save"))->setEnabled(true);
  }
  setWindowTitle(caption);
}

// The print grid is built anew each time because buildSlipLayout reshapes it in place; laying out
// an already laid-out grid would double its lines again.
void frmGz_Gzb::setSlipView(bool on) {
  if (on) {
    sheet_->buildPrintGrid();
    buildSlipLayout();
  } else {
    Grid4->hide();
  }
}

// Turns the print grid, n employee rows and a total row, into n pairs of lines: captions on row
// 2k-1 and values on row 2k. With three employees the four rows become six, with the values on 2,
// 4 and 6.
void frmGz_Gzb::buildSlipLayout() {
  if (Grid4->MaxRows() < 1) return;
  Grid4->setDisplayColHeaders(false);
  Grid4->hide();
  Grid4->SetText(0, 0, QStringLiteral("年月"));
  const int n = Grid4->MaxRows() - 1;
  const int last = Grid4->MaxCols();
  // The total line goes; its centred caption cell must not centre the code that takes its place.
  Grid4->setTypeHAlign(1, n + 1, Grid4->TypeHAlign(1, 0));
  // Room for the pairs is made before the rows move. They are then copied from the last to the
  // first: row 3 goes to 6, row 2 to 4, row 1 to 2. Starting from the first would overwrite row 2
  // before it had been moved.
  Grid4->setMaxRows(2 * n);
  // Cell by cell, so the user's clipboard is left alone.
  for (int k = n; k >= 1; --k)
    for (int c = 1; c <= last; ++c) Grid4->SetText(c, 2 * k, Grid4->GetText(c, k));
  const QString yymm = shownMonth_.toString(QStringLiteral("yyMM"));
  for (int r = 1; r <= 2 * n; ++r) Grid4->SetText(0, r, yymm);
  const QColor face = QApplication::palette().color(QPalette::Button);
  // The captions come from heading row 0 and go over the odd rows. This has to follow the copying,
  // since until then an odd row such as 3 still holds an employee's values.
  for (int k = n; k >= 1; --k) {
    for (int c = 0; c <= last; ++c) Grid4->SetText(c, 2 * k - 1, Grid4->GetText(c, 0));
    Grid4->SetText(0, 2 * k - 1, Grid4->GetText(0, 0));
    const grid::CellRange line = grid::CellRange::block(0, 2 * k - 1, last, 2 * k - 1);
    Grid4->setForeColor(line, QColor(0, 128, 0));
    Grid4->setBackColor(line, face);
  }
  // Column 0 of the value lines carries the month; of the caption lines "年月".
  for (int k = 1; k <= n; ++k) Grid4->SetText(0, 2 * k, yymm);
  // Grid4 covers the area of the name grid, the item grid and the footer, so it is raised to the
  // front and the others need not be hidden.
  Grid4->show();
  Grid4->raise();
}

// Grid4 is what gets printed in both cases. With the slip view on it is already laid out and is
// taken as it is; otherwise it is rebuilt here, with the total on its last row.
void frmGz_Gzb::printSalaryTable() {
  if (!chkGZT->isChecked()) {
    sheet_->buildPrintGrid();
    // The employees are numbered here, not by the print control, which would number the
    // total line too: it is no employee (a Null heading shows no number).
    const int last = Grid4->MaxRows();
    for (int r = 1; r < last; ++r) Grid4->SetText(0, r, QString::number(r));
    if (last >= 1) Grid4->SetValue(0, last, vb::Variant::null());
  }
  if (lblTitle->text().isEmpty()) {
    showMessage(QStringLiteral("请正确选择工资表！"), ui::vbExclamation);
    return;
  }
  ui::WaitCursor wait;
  // A flat list of pairs, each name followed by its value. The subject list further down picks
  // entries by these names, so the spelling must match.
  QStringList variables = {QStringLiteral("部门"), Combo1->currentText(), QStringLiteral("工资表名"), payName_,
                           QStringLiteral("工资年月"), lblMonth->text()};
  const bool slips = chkGZT->isChecked();
  // The control may be missing; its properties are then skipped and printing still goes on.
  if (com::Control* p = gzControl(QStringLiteral("zkPrint1"))) {
    p->setProp(QStringLiteral("intVar1"), slips ? -1 : 0);
    p->setProp(QStringLiteral("intVar3"), 0);
    p->setProp(QStringLiteral("intVar2"), -1);
  }
  // The slips' title names no table: their page does.
  QStringList subject = {QStringLiteral("工资年月"), QStringLiteral("部门")};
  if (slips) subject.prepend(QStringLiteral("工资表名"));
  printGrid(variables, Grid4, slips ? QStringLiteral("工资条") : payName_, {}, {}, {}, subject);
}

// Expresses the grid filter as an SQL condition for the slip report. Placeholders and parameters
// are added in the same steps, so their order matches; a new condition must add both together.
void frmGz_Gzb::designSlip() {
  const GzbFilter f = getGzbFilter();
  QString condition = QStringLiteral("fNy = ?");
  db::Params params = {f.month};
  if (!f.dept.isEmpty()) {
    condition += QStringLiteral(" AND fBmCode = ?");
    params.push_back(f.dept);
  }
  if (!f.codePattern.isEmpty()) {
    condition += QStringLiteral(" AND fcode LIKE ?");
    params.push_back(f.codePattern);
  }
  if (!f.category.isEmpty()) {
    condition += QStringLiteral(" AND fygxz = ?");
    params.push_back(f.category);
  }
  // r is a reference to the shared record, so r.PayCode changes with the assignment below. The old
  // code must therefore be held in a copy.
  const GzRecord& r = gz();
  // The slip prints the window's own table: make it current for the print's query.
  const QString keep = r.PayCode;
  gz().PayCode = sheet_->payCode;
  guarded([&] {
    const bool owner = !r.UserName.isEmpty() && r.UserName == r.ZgName;  // nobody logged in is no owner
    printSalarySlip(owner ? 3 : 1, QStringLiteral("GzGzt"), QStringLiteral("GzGzt_01"), condition, params);
  });
  // Outside the guarded block, so the shared code is put back after a failed print as well.
  // Otherwise the rest of the program would go on with this window's table.
  gz().PayCode = keep;
}

// Sends a button to the same method as its menu entry. Return triggers mnuExit and so asks the
// same question about unsaved work. Keys not named here go on to scrollByKey, which serves the
// four arrows.
void frmGz_Gzb::toolbarKey(const QString& key) {
  if (key == QLatin1String("SetGZB")) return switchSalaryTable();
  if (key == QLatin1String("Refresh")) return refreshStaff();
  if (key == QLatin1String("Calc")) return calcTrigger();
  if (key == QLatin1String("Save")) return void(saveMonth());
  if (key == QLatin1String("Del")) return deleteMonth();
  if (key == QLatin1String("Print")) return printSalaryTable();
  if (key == QLatin1String("Return")) return mnuExit->trigger();
  scrollByKey(*Grid1, key, 10);
}

// Returns true only after the month has been stored. A single cell with a calculation error blocks
// the whole save, and the message names the employee and the item. On a failure Save stays enabled
// and the grids keep their values, so the user can try again.
bool frmGz_Gzb::saveMonth() {
  if (sheet_->payCode.isEmpty()) return false;
  QString code, item;
  if (firstErrorCell(*sheet_, code, item)) {
    showMessage(QStringLiteral("工资表中有计算错误的栏目，不能存盘：") + code + QLatin1Char(' ') + item, ui::vbExclamation);
    return false;
  }
  ui::WaitCursor wait;
  sheet_->salaryMonth = shownMonth_;
  if (!guarded([&] {
        // keepTheirs is called back from within the save, so the user's answer is waited for while
        // the save is still under way.
        saveMonthChanges(gzConn(), *sheet_, read_,
                         [this](const std::vector<SaveConflict>& conflicts) { return keepTheirs(conflicts); });
      }))
    return false;
  showMessage(QStringLiteral("工资数据存盘OK!"), ui::vbInformation);
  mnuSave->setEnabled(false);
  button(QStringLiteral("Save"))->setEnabled(false);
  setInputSaved();
  return true;
}

// True keeps the other user's values and false overwrites them with this window's. One answer
// covers all conflicts handed in, including those left out of the list.
bool frmGz_Gzb::keepTheirs(const std::vector<SaveConflict>& conflicts) {
  const auto shown = [](const vb::Variant& v) { return v.isNull() ? QStringLiteral("(空)") : v.toString(); };
  QStringList lines;
  for (const SaveConflict& c : conflicts) {
    // Keeps the message box to a readable height: 20 conflicts show as 15 lines and a closing
    // "……".
    if (lines.size() == 15) {
      lines << QStringLiteral("……");
      break;
    }
    lines << c.code + QLatin1Char(' ') + c.name + QLatin1Char(' ') + c.item + QStringLiteral("：其他用户 ") +
                 shown(c.theirs) + QStringLiteral("，本机 ") + shown(c.mine);
  }
  // Only an explicit No overwrites. Yes is the default button, and any other result also keeps the
  // other user's data.
  return showMessage(QStringLiteral("以下数据在读取后已被其他用户修改：\n") + lines.join(QLatin1Char('\n')) +
                         QStringLiteral("\n\n保留其他用户的数据吗？(选“否”以本机数据覆盖)"),
                     ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton1) != ui::vbNo;
}

// Works on the stored rows of the shown table and month in the database, not on the grid cells.
void frmGz_Gzb::refreshStaff() {
  if (sheet_->payCode.isEmpty()) return;
  ui::WaitCursor wait;
  if (!guarded([&] { refreshStaffInfo(gzConn(), sheet_->payCode, shownMonth_.toString(QStringLiteral("yyyyMM"))); }))
    return;
  showMessage(QStringLiteral("人事信息刷新完毕!"), ui::vbInformation);
}

// Fills the picker with one line per employee: code, name and department, separated by tabs.
// confirmPicker splits the lines at those tabs, so the order of the parts has to agree in both
// places. If the query fails, the picker is not opened.
void frmGz_Gzb::addEmployees() {
  List1->clear();
  const bool ok = guarded([&] {
    db::Connection& conn = gzConn();
    db::Recordset rs = conn.open(QStringLiteral("SELECT fCode, fName, fBmName FROM tRsBasic WHERE fZt = 1 ORDER BY ") +
                                 conn.dialect().orderBy(QStringLiteral("fBmCode")) + QStringLiteral(", ") +
                                 conn.dialect().orderBy(QStringLiteral("fCode")));
    // A Null becomes an empty part, which keeps the tabs, and with them the position of the other
    // parts, in place.
    auto text = [](const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); };
    for (; !rs.EOF_(); rs.MoveNext())
      List1->addItem(text(rs[0]) + QLatin1Char('\t') + text(rs[1]) + QLatin1Char('\t') + text(rs[2]));
  });
  if (!ok) return;
  // Blocks the grids and filters while the picker is open, so the rows cannot change under it.
  // cancelPicker enables them again.
  Picture1->setEnabled(false);
  centerPicture(*Picture2, *this);
  Picture2->show();
  Picture2->raise();
}

// Appends the selected employees to the name grid and then gives the item grid and the totals the
// new row count. Nothing is written to the database here.
void frmGz_Gzb::confirmPicker() {
  Grid2->hide();
  const int before = Grid1->MaxRows();
  // A last row without a code is dropped first, so the new employees follow directly on the
  // existing ones.
  if (before >= 1 && Grid2->GetText(1, before).isEmpty()) Grid2->setMaxRows(before - 1);
  {
    ui::WaitCursor wait;
    for (int i = 0; i < List1->count(); ++i) {
      QListWidgetItem* it = List1->item(i);
      if (!it->isSelected() || it->text().isEmpty()) continue;
      const QStringList parts = it->text().split(QLatin1Char('\t'));
      const QString code = parts.value(0), name = parts.value(1);
      bool shown = false;
      // Compares with the rows that were there before the picker was confirmed. The min keeps the
      // loop inside the grid when the empty last row has just been dropped. An employee found is
      // reported and skipped, and the rest of the selection goes on.
      for (int r = 1; r <= std::min(before, Grid2->MaxRows()) && !shown; ++r) shown = Grid2->GetText(1, r) == code;
      if (shown) {
        showMessage(QStringLiteral("该员工已存在!"), ui::vbInformation);
        continue;
      }
      const int r = Grid2->MaxRows() + 1;
      Grid2->setMaxRows(r);
      Grid2->SetText(1, r, code);
      Grid2->SetText(2, r, name);
    }
  }
  Grid2->show();
  // The employees added are the user's work until the month is saved.
  if (Grid2->MaxRows() > before) setInputTyped();
  // Rows in the two grids belong together by number, so the item grid must follow before the
  // totals are set.
  Grid1->setMaxRows(Grid2->MaxRows());
  sheet_->setFooterTotals();
  cancelPicker();
}

// Undoes what addEmployees did to the form. confirmPicker ends with it too, so both ways out of
// the picker leave Picture1 enabled.
void frmGz_Gzb::cancelPicker() {
  ui::WaitCursor wait;
  Picture2->hide();
  Picture1->setEnabled(true);
}

// Acts on the active row of the item grid, which must also exist in the name grid, where code and
// name are read. Both are fetched before the deletion because the closing message still needs
// them.
void frmGz_Gzb::deleteEmployee() {
  const int row = Grid1->ActiveRow();
  if (Grid1->MaxRows() < 1 || row < 1 || row > Grid2->MaxRows()) return;
  const QString code = Grid2->GetText(1, row), name = Grid2->GetText(2, row);
  if (showMessage(QStringLiteral("是否删除工资表中：") + code + QLatin1Char('-') + name + QStringLiteral(" 的工资记录？"),
                  ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
    return;
  ui::WaitCursor wait;
  // Only the shown month's rows; a failure keeps the row where it was.
  if (!guarded([&] {
        deleteEmployeeMonth(gzConn(), sheet_->payCode, shownMonth_.toString(QStringLiteral("yyyyMM")), code);
      }))
    return;
  // The row is removed from both grids and both row counts are cut by one; doing so in one grid
  // alone would shift the names against the amounts.
  Grid1->DeleteRows(row, 1);
  Grid2->DeleteRows(row, 1);
  Grid1->setMaxRows(Grid1->MaxRows() - 1);
  Grid2->setMaxRows(Grid2->MaxRows() - 1);
  sheet_->setFooterTotals();
  showMessage(QStringLiteral("工资表中") + code + QLatin1Char('-') + name + QStringLiteral("的记录已被删除。"), ui::vbOKOnly);
}

// Deletes the shown month of this table, for one department when one is filtered. The code pattern
// and the category do not narrow the deletion: neither is passed on, and the question names just
// month and department.
void frmGz_Gzb::deleteMonth() {
  if (sheet_->payCode.isEmpty()) return;
  QString question = QStringLiteral("工资表（") + lblMonth->text() + QStringLiteral("）");
  if (!deptFilter_.isEmpty()) question += QStringLiteral("，限定部门（") + Combo1->currentText() + QStringLiteral("）");
  question += QStringLiteral("，确认删除？");
  if (showMessage(question, ui::vbOKCancel | ui::vbQuestion) != ui::vbOK) return;
  ui::WaitCursor wait;
  if (!guarded([&] {
        deleteMonthRows(gzConn(), sheet_->payCode, shownMonth_.toString(QStringLiteral("yyyyMM")), deptFilter_);
      }))
    return;
  showMessage(lblMonth->text() + QStringLiteral("：数据删除完毕!"), ui::vbInformation);
  mnuDelGZB->setEnabled(false);
  button(QStringLiteral("Del"))->setEnabled(false);
  Grid1->setMaxRows(0);
  Grid2->setMaxRows(0);
  // The values read belong to rows that are now deleted, so they are dropped along with the grid
  // rows.
  read_.clear();
  sheet_->setFooterTotals();
  setInputSaved();
}

// Lets the user open one of the months stored for this table. An empty choice, or a text that
// gives no valid date, leaves everything as it is.
void frmGz_Gzb::showStoredMonth() {
  if (sheet_->payCode.isEmpty()) return;
  QStringList months;
  if (!guarded([&] { months = storedMonths(gzConn(), sheet_->payCode); })) return;
  const QString chosen = chooseStoredMonth(months);
  if (chosen.isEmpty()) return;
  // Expects four digits for the year, one separating character and two digits for the month: in
  // 2024年03月 the month starts at position 5. The day is set to the first.
  const QDate month(chosen.left(4).toInt(), chosen.mid(5, 2).toInt(), 1);
  if (!month.isValid()) return;
  // The month is already on screen, so the rows and any unsaved work stay, and no question is
  // needed.
  if (monthText(month) == lblMonth->text()) {
    setShownMonth(month);
    return;
  }
  // Asked while the month still shown is the one a 是 saves.
  if (!mayReload()) return;
  setShownMonth(month);
  ui::WaitCursor wait;
  // Set before the table is opened, because reload reads it to lock the rows it has just loaded.
  historyLocked_ = true;
  openSalaryTable();
  // openSalaryTable can end without reaching reload, for example when there is no data table, so
  // the lock is set here as well.
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
}

// Lets the user pick another table and opens it. The choice changes the shared record at once,
// while the grids still show the old table, so the old code and name are kept for the case that
// the user decides to stay.
void frmGz_Gzb::switchSalaryTable() {
  ui::WaitCursor wait;
  GzRecord& r = gz();
  const QString code = r.PayCode, name = r.PayName;
  if (!selectPayTable()) return;
  // The grids still belong to the table they show: a 是 saves there, a 取消 keeps it current.
  if (!mayReload()) {
    r.PayCode = code;
    r.PayName = name;
    return;
  }
  // Forgets the old department, so that openSalaryTable chooses the starting one to suit the new
  // table's flag.
  Combo1->setCurrentIndex(-1);
  for (const char* k : {"Left", "Right", "Up", "Down"}) button(QString::fromLatin1(k))->setEnabled(true);
  // Changed only after mayReload, whose question has to name the table still on screen.
  payName_ = gz().PayName;
  lblTitle->setText(payName_);
  Grid1->hide();
  Grid2->hide();
  Grid3->hide();
  guarded([&] { sheet_->loadGzbColumns(gzConn(), gz().PayCode); });
  Grid1->show();
  Grid2->show();
  Grid3->show();
  mnuSave->setEnabled(false);
  Combo1->setEnabled(true);
  if (state_ == 0) Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  openSalaryTable();
}

// The release is handled and then passed to the base class, so the label's normal event handling
// goes on.
bool frmGz_Gzb::eventFilter(QObject* watched, QEvent* e) {
  if (watched == lblTitle && e->type() == QEvent::MouseButtonRelease) switchSalaryTable();
  return ui::Form::eventFilter(watched, e);
}

// A minimised window is not laid out, since its size says nothing about the space the controls
// will have.
void frmGz_Gzb::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  if (windowState() & Qt::WindowMinimized) return;
  if (keepLeastSize(kMinWidthTw, kMinHeightTw)) return;
  layoutControls();
}

// Places everything from the current window size, in twips; menu and toolbar heights come in
// pixels and are converted first. The max(0, ...) terms keep widths and heights from going
// negative in a very small window.
void frmGz_Gzb::layoutControls() {
  const int w = widthTw(), h = heightTw();
  const int menuH = ui::pxToTwips(menuBar->sizeHint().height());
  const int barH = ui::pxToTwips(Toolbar1->sizeHint().height());
  place(menuBar, 0, 0, w, menuH);
  place(Toolbar1, 0, menuH, w, barH);
  constexpr int kLeft = 60, kGap = 60;
  const int top = menuH + barH + kGap;
  const int pw = std::max(0, w - 2 * kLeft), ph = std::max(0, h - top - kGap);
  place(Picture1, kLeft, top, pw, ph);
  centerPicture(*Picture2, *this);
  // Outer and inner frame.
  constexpr int kFrameLeft = 120, kFrameTop = 1020;
  const int fw = std::max(0, pw - 2 * kFrameLeft), fh = std::max(0, ph - kFrameTop - 300);
  ui::place(Shape2_1, kFrameLeft, kFrameTop, fw, fh);
  ui::place(Shape2_0, kFrameLeft + 40, kFrameTop + 40, std::max(0, fw - 80), std::max(0, fh - 80));
  ui::place(lblTitle, 0, 120, pw, 480);
  ui::place(lblMonth, kFrameLeft + fw - 2000, 690, 2000, 255);
  // Grids inside the inner frame.
  const int innerL = kFrameLeft + 60, innerT = kFrameTop + 60;
  const int innerR = kFrameLeft + 40 + std::max(0, fw - 80), innerB = kFrameTop + 40 + std::max(0, fh - 80);
  const int leftW = 2160;
  const int footH = 330;
  // The grids get the inner height less the footer row and a margin of 30.
  const int gridH = std::max(0, innerB - innerT - footH - 30);
  ui::place(Grid2, innerL, innerT, leftW, gridH);
  // The item grid starts where the name grid ends. With pw = 9600, fw is 9360, innerL 180 and
  // innerR 9440, so itemL is 2340 and itemW 7090.
  const int itemL = innerL + leftW;
  const int itemW = std::max(0, innerR - 10 - itemL);
  ui::place(Grid1, itemL, innerT, itemW, gridH);
  ui::place(Picture3, innerL, innerT + gridH, std::max(0, innerR - innerL - 10), footH);
  ui::place(Label4, 0, 0, leftW, footH);
  // Relative to Picture3: 2160 inside a frame that starts at innerL is the same left edge as
  // itemL, and the width is the same too, so each total can stand under its column.
  ui::place(Grid3, leftW, 0, itemW, footH);
  ui::place(Grid4, innerL, innerT, std::max(0, itemL + itemW - innerL), gridH + footH - 15);
  ui::place(chkGZT, innerL, kFrameTop + fh + 60, 2000, 255);
  // The left grid's header and rows line up with the item grid's.
  Grid2->setDisplayRowHeaders(false);
  // The footer keeps a row-header column as wide as the item grid's, so totals stand under their columns.
  Grid3->setColWidth(0, Grid1->ColWidth(0));
}

// Opens the window modally with the properties of the request. Names are matched without regard to
// case and unknown ones are ignored. They are applied before the window is shown, since loading
// depends on the state; without a State the constructor's edit mode holds.
void openSalaryTableWindow(const WindowRequest& request) {
  frmGz_Gzb f;
  for (const auto& [name, value] : request.props) {
    if (name.compare(QLatin1String("KqState"), Qt::CaseInsensitive) == 0) f.setKqState(value.toBool());
    if (name.compare(QLatin1String("State"), Qt::CaseInsensitive) == 0) f.setState(int(value.toLong()));
  }
  ui::showModal(f);
}

}  // namespace zk_Gz_Ocx
