/*
 * Drives the lending window from one shared index: positions 0 to 11 name the same field in the
 * captions, search boxes, panel boxes, labels and brief types. Form_Load fixes the table from
 * State, cmdSeek_Click turns the ticked conditions into a query that fills Grid1, and a row change
 * or cmdChg_Click loads the issue whose number stands in column 0 into the panel. entryMode_ and
 * recordNo_ then tell saveEntry whether to insert or update, and which record. Checks run twice,
 * once as a box loses the focus through eventFilter and again in saveEntry, with remembered texts
 * keeping the same refusal from being shown twice.
 */
#include "zk_Rs_Ocx/frmRs_Goods.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "vb/Format.h"
#include "zk_Rs_Ocx/frmRs_Register.h"
#include "zk_Rs_Ocx/mdlPasschk.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlRsPrint.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

// Positions matter: 4 to 7 are the numeric fields, 9 and 10 the dates. Reordering this list means
// reordering both limit tables, panelRecord and the array in loadLoanRecord as well.
const char* const kCaptions[12] = {"工号", "姓名",     "物品名称", "规格型号", "数量",     "单价",
                                   "小计", "使用年限", "领用性质", "领取时间", "归还日期", "备注"};
// A limit of 0 marks a field that has no text box there: the loan date in the panel, both dates in
// the search. The return date is typed in the panel, so it has a limit of 10, enough for
// yyyy-mm-dd.
constexpr int kPanelLimit[12] = {10, 12, 50, 50, 8, 10, 14, 3, 20, 0, 10, 50};
constexpr int kSearchLimit[12] = {10, 12, 300, 20, 8, 10, 10, 3, 20, 0, 0, 30};
const QString kQuoteMsg = QStringLiteral("您不能输入单引号,请删除!");

// These fields have a lower and an upper search box. The upper one is Text1[i - 4], so field 5
// pairs Text2[5] with Text1[1].
bool isRange(int i) { return i >= 4 && i <= 7; }
bool isMoney(int i) { return i == 5 || i == 6; }

// Dates lose their time of day here, so the grid shows 2024-05-03 whatever hour was stored.
QString cellText(const vb::Variant& v) {
  if (v.type() == vb::VarType::Date) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
  return v.toString();
}

// Text that does not parse as a number becomes 0.00 instead of staying in the box; 12.5 becomes
// 12.50.
QString money(const QString& text) {
  double v = 0;
  return vb::Format(vb::Variant(vb::parseNumber(text, v) ? v : 0.0), QStringLiteral("0.00"));
}

// The name of the employee of a code, whatever his state.
std::optional<QString> goodsStaffName(const QString& code) {
  // No row gives nullopt, which differs from an employee whose name is empty. Database errors pass
  // through to the caller, as this function is handed to lookUpStaffCode as its lookup.
  db::Recordset r = rsConn().open(QStringLiteral("SELECT fName FROM tRsBasic WHERE fCode = ?"), {code});
  if (r.EOF_()) return std::nullopt;
  return r[0].toString();
}

// A message shown from a focus change runs after it, so the box can take the focus back.
void later(QWidget* box) {
  // The box is also the timer's context object, so the call is dropped if the box is destroyed
  // before the event loop gets to it.
  QTimer::singleShot(0, box, [box] {
    box->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->selectAll();
  });
}

}  // namespace

// Builds the widgets once, with positions in twips. Parts that depend on the window's size get
// their final place in layoutWindow, and texts that depend on State or the database are set in
// Form_Load.
frmRs_Goods::frmRs_Goods(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmRs_Goods"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);

  fraTop = new QFrame(this);
  fraTop->setFrameShape(QFrame::StyledPanel);
  cmdAdd = registerButton(fraTop, QStringLiteral("新增(&A)"), 120, 60);
  cmdChg = registerButton(fraTop, QStringLiteral("修改(&C)"), 1150, 60);
  cmdDEL = registerButton(fraTop, QStringLiteral("删除(&D)"), 2180, 60);
  // The zero positions of these three buttons are provisional; layoutWindow lines them up from the
  // right edge.
  cmdSeek = registerButton(fraTop, QStringLiteral("查询(&S)"), 0, 60);
  cmdPrint = registerButton(fraTop, QStringLiteral("打印(&P)"), 0, 60);
  cmdQuit = registerButton(fraTop, QStringLiteral("退出>>"), 0, 60);

  fraMiddle = new QFrame(this);
  fraMiddle->setFrameShape(QFrame::StyledPanel);
  DTPTime1 = registerDatePicker(fraMiddle);
  DTPTime2 = registerDatePicker(fraMiddle);
  DTPTime3 = registerDatePicker(fraMiddle);
  DTPTime4 = registerDatePicker(fraMiddle);
  for (int i = 0; i < 12; ++i) {
    // The conditions run three to a row. Field 7 gives column 1 and row 2, so its check box lands
    // at x 3970, y 870.
    const int col = i % 3, row = i / 3;
    const int x = 120 + col * 3850, y = 90 + row * 390;
    Check1[size_t(i)] = new QCheckBox(QString::fromUtf8(kCaptions[i]), fraMiddle);
    ui::place(Check1[size_t(i)], x, y, 1150, 300);
    const int bx = x + 1180;
    auto dash = [&](int at) {
      auto* l = new QLabel(QStringLiteral("-"), fraMiddle);
      ui::place(l, at, y, 150, 300);
    };
    // The date conditions use two pickers each, which leaves Text2[9] and Text2[10] null. Loops
    // over Text2 have to test for that before using a box.
    if (i == 9 || i == 10) {
      ui::place(i == 9 ? DTPTime1 : DTPTime3, bx, y, 1230, 300);
      dash(bx + 1245);
      ui::place(i == 9 ? DTPTime2 : DTPTime4, bx + 1370, y, 1230, 300);
      continue;
    }
    Text2[size_t(i)] = new QLineEdit(fraMiddle);
    checkKeyLen(Text2[size_t(i)], kSearchLimit[i], isRange(i));
    if (isRange(i)) {
      ui::place(Text2[size_t(i)], bx, y, 1180, 300);
      dash(bx + 1200);
      Text1[size_t(i - 4)] = new QLineEdit(fraMiddle);
      checkKeyLen(Text1[size_t(i - 4)], kSearchLimit[i], true);
      ui::place(Text1[size_t(i - 4)], bx + 1350, y, 1180, 300);
      Text2[size_t(i)]->setAlignment(Qt::AlignRight);
      Text1[size_t(i - 4)]->setAlignment(Qt::AlignRight);
    } else {
      // The code box is narrower to leave room for the staff button: it starts at 1300 and ends at
      // 3500, and the button begins at 3520.
      ui::place(Text2[size_t(i)], bx, y, i == 0 ? 2200 : 2530, 300);
    }
  }
  cmdStaff = registerButton(fraMiddle, QStringLiteral("…"), 120 + 1180 + 2220, 90, 310, 300);
  cmdStaff->setToolTip(QStringLiteral("查找员工"));

  Grid1 = new grid::Grid(this);
  SBar1 = new QStatusBar(this);

  pict = new QFrame(this);
  pict->setFrameShape(QFrame::Box);
  pict->setAutoFillBackground(true);
  for (int i = 0; i < 12; ++i) {
    const int col = i / 6, row = i % 6;
    // The panel fills downwards, six fields to a column. Field 7 gives column 1 and row 1, so its
    // label sits at x 3750, y 600.
    const int x = 150 + col * 3600, y = 180 + row * 420;
    Label3[size_t(i)] = new QLabel(QString::fromUtf8(kCaptions[i]), pict);
    Label3[size_t(i)]->installEventFilter(this);
    ui::place(Label3[size_t(i)], x, y, 1000, 300);
    // Only the loan date is a picker. The return date stays a text box because it may be empty,
    // which is how goods still on loan are told apart; Text3[9] is therefore null.
    if (i == 9) {
      DTPStart = registerDatePicker(pict);
      ui::place(DTPStart, x + 1030, y, 2300, 300);
      continue;
    }
    Text3[size_t(i)] = new QLineEdit(pict);
    checkKeyLen(Text3[size_t(i)], kPanelLimit[i], isRange(i));
    if (isRange(i)) Text3[size_t(i)]->setAlignment(Qt::AlignRight);
    ui::place(Text3[size_t(i)], x + 1030, y, i == 0 ? 1980 : 2300, 300);
    Text3[size_t(i)]->installEventFilter(this);
  }
  Text3[10]->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
  cmdStaff2 = registerButton(pict, QStringLiteral("…"), 150 + 1030 + 1990, 180, 310, 300);
  cmdStaff2->setToolTip(QStringLiteral("查找员工"));
  // A click on the picker leaves a half-typed code in its box, unlooked-up.
  cmdStaff2->setFocusPolicy(Qt::TabFocus);
  cmdOK = registerButton(pict, QStringLiteral("确定(&O)"), 4500, 2820, 1100);
  cmdCancel = registerButton(pict, QStringLiteral("取消>>"), 5750, 2820, 1100);
  pict->resize(ui::twipsToPx(7350), ui::twipsToPx(3360));
  pict->hide();

  const TagPanel tag = buildTagPanel(this, QStringLiteral("确定(&O)"));
  pictTag = tag.frame;
  Label4Name = tag.name;
  txtLblTag = tag.tag;
  cmdItemSel = tag.pick;
  cmdItem = tag.ok;
  cmdItemCancel = tag.cancel;

  // The panel boxes got their filter as they were built; these loops add the search boxes, so both
  // sets reach eventFilter.
  for (QLineEdit* e : Text2)
    if (e) e->installEventFilter(this);
  for (QLineEdit* e : Text1) e->installEventFilter(this);
  setCancelButton(cmdQuit);
  setSizeTw(11800, 7800);
  // The panel's entry is the work; the search conditions and a label's brief type are not.
  trackInput();
  ignoreInput(fraMiddle);
  ignoreInput(pictTag);

  // --- events
  connect(cmdAdd, &QPushButton::clicked, this, &frmRs_Goods::cmdAdd_Click);
  connect(cmdChg, &QPushButton::clicked, this, &frmRs_Goods::cmdChg_Click);
  connect(cmdDEL, &QPushButton::clicked, this, &frmRs_Goods::cmdDEL_Click);
  connect(cmdSeek, &QPushButton::clicked, this, &frmRs_Goods::cmdSeek_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmRs_Goods::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unloadAsked(); });
  connect(cmdOK, &QPushButton::clicked, this, &frmRs_Goods::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmRs_Goods::cmdCancel_Click);
  connect(cmdStaff, &QPushButton::clicked, this, &frmRs_Goods::cmdStaff_Click);
  connect(cmdStaff2, &QPushButton::clicked, this, &frmRs_Goods::cmdStaff2_Click);
  connect(cmdItemSel, &QPushButton::clicked, this, &frmRs_Goods::cmdItemSel_Click);
  connect(cmdItem, &QPushButton::clicked, this, &frmRs_Goods::cmdItem_Click);
  connect(cmdItemCancel, &QPushButton::clicked, this, &frmRs_Goods::cmdItemCancel_Click);
  connect(Grid1, &grid::Grid::LeaveCell, this, &frmRs_Goods::Grid1_LeaveCell);
  // clicked fires for the user's action but not for setChecked, so when cmdSeek_Click sets the
  // ticks from code the focus stays where it is. Ticking a condition moves on to the next control;
  // unticking does not.
  for (int i = 0; i < 12; ++i)
    connect(Check1[size_t(i)], &QCheckBox::clicked, this, [this, i](bool on) {
      if (on) focusNextChild();
    });
}

// State has to be set before the window is shown. tableName_ is taken from it once here, while the
// permission checks read State again, so changing it later would check rights for one table and
// write to another.
void frmRs_Goods::Form_Load() {
  ui::centerForm(*this);
  const QDate today = QDate::currentDate();
  const QDate first(today.year(), today.month(), 1);
  DTPTime1->setDate(first);
  DTPTime3->setDate(first);
  DTPTime2->setDate(today);
  DTPTime4->setDate(today);
  tableName_ = loanTable(State);
  setWindowTitle(loanCaption(State));
  try {
    fieldList_ = setupGridColumns(rsConn(), tableName_, *Grid1, false, 0, rs().Language);
    // When the configured columns leave out the record number it is appended to the query's
    // fields, and the grid gains a hidden column to go with it.
    if (!fieldList_.split(u',').contains(QStringLiteral("fid"), Qt::CaseInsensitive)) {
      fieldList_ += QStringLiteral(",fID");
      Grid1->setMaxCols(Grid1->MaxCols() + 1);
      Grid1->setColHidden(Grid1->MaxCols(), true);
    }
    // This shares the try block with the column setup, so after a database error the captions
    // given in the constructor remain and the window still opens.
    loadFieldLabels();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_Goods: %s\n", e.what());
  }
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  Grid1->setRowHeight(-1, 10.5);
  pict->hide();
  layoutWindow();
}

void frmRs_Goods::Form_Unload(int&) { closeRsConn(); }

void frmRs_Goods::changeEvent(QEvent* event) {
  // ActivationChange arrives both on gaining and on losing activation; the second test keeps the
  // gaining case. Form_Unload closes the connection, so this is the counterpart that asks for it.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) openRsConn();
  ui::Form::changeEvent(event);
}

void frmRs_Goods::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  layoutWindow();
}

// Works in twips and is run from Form_Load as well as on each resize, since the visibility of the
// status bar changes the height left for the grid.
void frmRs_Goods::layoutWindow() {
  const int w = widthTw(), h = heightTw();
  ui::place(fraTop, 0, 0, w, 480);
  ui::place(fraMiddle, 0, 500, w, 1680);
  // isVisibleTo answers for the bar itself even while the window is not yet on screen, where
  // isVisible would be false. At a height of 7800 the grid gets 5295 with the bar and 5595 without
  // it.
  const int bar = SBar1->isVisibleTo(this) ? 300 : 0;
  ui::place(Grid1, 0, 2200, w, std::max(300, h - 2200 - bar - 5));
  ui::place(SBar1, 0, h - 300, w, 300);
  // The three buttons are counted back from the right edge. At a width of 11800 they start at
  // 10680, 9650 and 8620.
  ui::place(cmdQuit, w - 120 - 1000, 60, 1000, 360);
  ui::place(cmdPrint, w - 120 - 1000 - 30 - 1000, 60, 1000, 360);
  ui::place(cmdSeek, w - 120 - 3 * 1000 - 60, 60, 1000, 360);
  centerControl(*pict, *this);
  // An open tag panel stays where Label3_RightClick put it, next to the clicked label; recentring
  // it would pull it away.
  if (!pictTag->isVisibleTo(this)) centerControl(*pictTag, *this);
}

// The list buttons are off while the panel is open, so a second add, change or search cannot alter
// entryMode_ or the grid under an unfinished entry. The quit button is not among them.
void frmRs_Goods::enableListButtons(bool on) {
  for (QPushButton* b : {cmdAdd, cmdChg, cmdDEL, cmdSeek, cmdPrint}) b->setEnabled(on);
}

void frmRs_Goods::loadFieldLabels() {
  // The qualified name is needed because the member function hides the free function of the same
  // name. Rows are matched by position: those beyond twelve are ignored, and fields without a row
  // keep their caption.
  const auto rows = zk_Rs_Ocx::loadFieldLabels(rsConn(), tableName_, rs().Language);
  for (size_t i = 0; i < rows.size() && i < 12; ++i) {
    Label3[i]->setText(rows[i].first);
    Check1[i]->setText(rows[i].first);
    briefTypes_[i] = rows[i].second;
  }
}

// All twelve types are written together, in field order, even when a single one has changed.
void frmRs_Goods::saveLabelBriefTypes() {
  QStringList types;
  for (const QString& t : briefTypes_) types << t;
  if (!zk_Rs_Ocx::saveLabelBriefTypes(rsConn(), tableName_, types))
    showMessage(QStringLiteral("存盘错误!"), ui::vbExclamation, windowTitle());
}

// Collects the conditions, runs the query and refills the grid. A database error while opening the
// query leaves the earlier list in place, because the grid is not cleared until the recordset
// exists.
void frmRs_Goods::cmdSeek_Click() {
  LoanSearch s;
  for (int i = 0; i < 12; ++i) {
    s.tick[size_t(i)] = Check1[size_t(i)]->isChecked();
    if (Text2[size_t(i)]) s.text[size_t(i)] = Text2[size_t(i)]->text();
  }
  for (int i = 0; i < 4; ++i) s.high[size_t(i)] = Text1[size_t(i)]->text();
  s.loanFrom = DTPTime1->date();
  s.loanTo = DTPTime2->date();
  s.backFrom = DTPTime3->date();
  s.backTo = DTPTime4->date();
  // Only ticked boxes are tested, so a quote left in an unticked one does not hold up the search.
  for (int i = 0; i < 12; ++i)
    if (Text2[size_t(i)] && s.tick[size_t(i)] && Text2[size_t(i)]->text().contains(u'\'')) {
      showMessage(kQuoteMsg, ui::vbInformation);
      Text2[size_t(i)]->setFocus();
      return;
    }
  try {
    const SqlQuery q = loanSearchQuery(rsConn().dialect(), tableName_, fieldList_, s, rs().deptLimit);
    // The query builder receives the search by reference and can alter the ticks; copying them
    // back makes the check boxes show the conditions as it left them.
    for (int i = 0; i < 12; ++i) Check1[size_t(i)]->setChecked(s.tick[size_t(i)]);
    db::Recordset r = rsConn().open(q.sql, q.params);
    Grid1->setMaxRows(0);
    const long n = r.RecordCount();
    if (n == 0) {
      showMessage(QStringLiteral("没有符合条件的记录！"), ui::vbExclamation);
      return;
    }
    // Yes leaves the grid empty rather than half-filled with the earlier list.
    if (n > 100 &&
        showMessage(QStringLiteral("要列示的记录太多,是否增加过滤条件!"), ui::vbYesNo | ui::vbQuestion) == ui::vbYes)
      return;
    ui::WaitCursor wait;
    // Redrawing stays off while the cells are filled. It is switched on again both after the loop
    // and in the catch block, otherwise an error midway would leave the grid frozen.
    Grid1->setRedraw(false);
    Grid1->setMaxRows(int(n));
    const int k = r.fieldCount();
    // Field c goes to column c, so the first field lands in column 0, where the other methods read
    // the record number. The last field is not written: fourteen fields fill columns 0 to 12.
    for (int row = 1; !r.EOF_(); r.MoveNext(), ++row)
      for (int c = 0; c < k - 1; ++c) Grid1->SetText(c, row, cellText(r[c]));
    Grid1->setRedraw(true);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_Goods search: %s\n", e.what());
    Grid1->setRedraw(true);
  }
}

// Header rows and moves within the same row are ignored. Any other move loads the new row's issue
// even while the panel is hidden.
void frmRs_Goods::Grid1_LeaveCell(int, int row, int, int newRow, bool& cancel) {
  if (newRow <= 0 || newRow == row) return;
  // While adding, the panel holds the new issue: moving in the list must not overwrite it.
  if (pict->isVisibleTo(this) && entryMode_ == 1) return;
  // Changes typed into the panel are kept or dropped before another row fills it.
  if (!confirmDropInput()) {
    // Cancelling keeps the grid on the old row, so the list and the unsaved entry in the panel
    // still belong together.
    cancel = true;
    return;
  }
  const QString number = Grid1->GetText(0, newRow).trimmed();
  recordNo_ = number;
  double v = 0;
  if (!number.isEmpty() && vb::parseNumber(number, v)) loadLoanRecord(number);
}

// Fills the panel from the stored record and not from the grid's cells, since the grid shows only
// the configured columns. On an error or a missing record the boxes are left untouched.
void frmRs_Goods::loadLoanRecord(const QString& number) {
  std::optional<LoanRecord> x;
  try {
    x = zk_Rs_Ocx::loadLoanRecord(rsConn(), tableName_, qint64(vb::Val(number)));
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_Goods load: %s\n", e.what());
    return;
  }
  if (!x) {
    showMessage(QStringLiteral("没找到相关记录！"), ui::vbExclamation);
    return;
  }
  // The order follows the field positions. Slot 9 is a filler, as the loan date goes to DTPStart
  // below.
  const QString texts[12] = {x->code,  x->name,  x->goods,  x->model, x->quantity, x->price,
                             x->total, x->years, x->nature, {},       x->backDate, x->demo};
  for (int i = 0; i < 12; ++i)
    if (Text3[size_t(i)]) ui::setBoxText(Text3[size_t(i)], texts[i]);
  if (x->loanDate.isValid()) DTPStart->setDate(x->loanDate);
  // Filling the boxes is not the user's typing; marking the input as saved keeps confirmDropInput
  // from asking about it.
  setInputSaved();
}

// DTPStart is left alone, so after one issue is added the next starts with the same loan date.
// cmdAdd_Click sets today's date itself.
void frmRs_Goods::clearPanel() {
  for (QLineEdit* e : Text3)
    if (e) e->clear();
}

// Mode 1 adds and mode 2 changes; saveEntry and Grid1_LeaveCell both read it. Handing the cancel
// role to cmdCancel makes Esc close the panel before it can close the window.
void frmRs_Goods::showPanel(int mode) {
  entryMode_ = mode;
  enableListButtons(false);
  pict->raise();
  pict->show();
  setCancelButton(cmdCancel);
}

// The second argument of checkPower is the action: 1 to add here, 2 to change and 3 to delete in
// the methods below. setInputSaved comes after the clearing and the date, so a fresh panel counts
// as untouched.
void frmRs_Goods::cmdAdd_Click() {
  if (!checkPower(loanModel(State), 1)) return;
  showPanel(1);
  clearPanel();
  recordNo_.clear();
  DTPStart->setDate(QDate::currentDate());
  setInputSaved();
  Text3[0]->setFocus();
}

void frmRs_Goods::cmdChg_Click() {
  if (!checkPower(loanModel(State), 2) || Grid1->MaxRows() == 0) return;
  showPanel(2);
  const int row = Grid1->ActiveRow();
  const QString number = row > 0 ? Grid1->GetText(0, row).trimmed() : QString();
  double v = 0;
  if (number.isEmpty() || !vb::parseNumber(number, v)) return;
  recordNo_ = number;
  // The record is read again even if the row change has loaded it already, so editing starts from
  // what the table holds now.
  loadLoanRecord(number);
  Text3[0]->setFocus();
}

// Only goods that have come back can be deleted. The record is read first, both for that test and
// to name the goods in the question.
void frmRs_Goods::cmdDEL_Click() {
  if (!checkPower(loanModel(State), 3) || Grid1->MaxRows() == 0) return;
  const int row = Grid1->ActiveRow();
  const QString number = row > 0 ? Grid1->GetText(0, row).trimmed() : QString();
  if (number.isEmpty()) return;
  const qint64 fid = qint64(vb::Val(number));
  try {
    // The table name cannot be a bound parameter, so it is put into the text from tableName_,
    // while the number is bound.
    db::Recordset r =
        rsConn().open(QStringLiteral("SELECT goodsname, backtime FROM %1 WHERE fid = ?").arg(tableName_), {fid});
    if (r.EOF_()) {
      showMessage(QStringLiteral("没找到相关记录,删除失败！"), ui::vbExclamation);
      return;
    }
    // A null and an empty return date both mean the goods are still out.
    if (r[QStringLiteral("backtime")].isNull() || r[QStringLiteral("backtime")].toString().isEmpty()) {
      showMessage(QStringLiteral("此物尚未归还,不能删除！"), ui::vbExclamation);
      return;
    }
    if (showMessage(QStringLiteral("真的要删除物品名称为 ") + r[QStringLiteral("goodsname")].toString() +
                        QStringLiteral(" 的记录吗？"),
                    ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
      return;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_Goods delete: %s\n", e.what());
    return;
  }
  if (!deleteLoanRecord(rsConn(), tableName_, fid)) {
    showMessage(QStringLiteral("存盘错误!"), ui::vbExclamation, windowTitle());
    return;
  }
  // The deleted row is taken out in place, without a new search. This comes after the delete has
  // succeeded, so a failed one leaves the row in the list.
  Grid1->DeleteRows(row, 1);
  Grid1->setMaxRows(Grid1->MaxRows() - 1);
}

// The counterpart of loadLoanRecord, using the same positions. Numbers go out as text just as they
// stand in the boxes.
LoanRecord frmRs_Goods::panelRecord() const {
  LoanRecord r;
  r.code = Text3[0]->text();
  r.name = Text3[1]->text();
  r.goods = Text3[2]->text();
  r.model = Text3[3]->text();
  r.quantity = Text3[4]->text();
  r.price = Text3[5]->text();
  r.total = Text3[6]->text();
  r.years = Text3[7]->text();
  r.nature = Text3[8]->text();
  r.loanDate = DTPStart->date();
  r.backDate = Text3[10]->text().trimmed();
  r.demo = Text3[11]->text();
  return r;
}

void frmRs_Goods::cmdOK_Click() { saveEntry(); }

// Shares saveEntry with the OK button, so the checks and confirmation questions are the same by
// either route.
bool frmRs_Goods::saveTypedInput() { return saveEntry(); }

// Runs from cheap checks to costly ones: required boxes, quotes, dates, then the employee in the
// database, then the questions, and the write last. Each refusal returns before anything is
// stored.
bool frmRs_Goods::saveEntry() {
  // Code, name and goods are required, and spaces alone count as empty. The message takes the
  // label's current text, so it follows captions loaded from the database.
  for (int i = 0; i < 3; ++i)
    if (Text3[size_t(i)]->text().trimmed().isEmpty()) {
      showMessage(Label3[size_t(i)]->text() + QStringLiteral("不能为空！"), ui::vbExclamation);
      Text3[size_t(i)]->setFocus();
      return false;
    }
  for (QLineEdit* e : Text3)
    if (e && e->text().contains(u'\'')) {
      // Leaving the box for this save has just said it.
      const bool told = quoteRefused_ == e && quoteRefusedText_ == e->text();
      // The memory serves one save. If the quote is still there at a later save, the message
      // appears again unless leaving the box has refused it anew.
      quoteRefused_ = nullptr;
      if (!told) showMessage(kQuoteMsg, ui::vbInformation);
      e->setFocus();
      e->selectAll();
      return false;
    }
  const QString back = Text3[10]->text().trimmed();
  if (!back.isEmpty()) {
    QDateTime dt;
    if (!vb::parseDate(back, dt) || !dt.date().isValid()) {
      // A null text means that no return date was refused. The comparison with the current text
      // makes an edited but still wrong date get its own message.
      const bool told = !backRefusedText_.isNull() && backRefusedText_ == Text3[10]->text();
      backRefusedText_ = QString();
      if (!told)
        showMessage(QStringLiteral("归还日期格式错误，应为") +
                    QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("格式，请更改！"));
      Text3[10]->setFocus();
      Text3[10]->selectAll();
      return false;
    }
    // Equal dates pass: a loan of 2024-05-03 returned on 2024-05-03 is accepted, while a return on
    // 2024-05-02 is refused.
    if (DTPStart->date() > dt.date()) {
      showMessage(QStringLiteral("归还日期应大于领用日期!"), ui::vbExclamation);
      Text3[10]->setFocus();
      Text3[10]->selectAll();
      return false;
    }
  }
  // checkEntryStaff reports a departed employee through this flag and not through its result,
  // because leaving the firm does not refuse the entry; it adds a second question further down.
  bool inService = true;
  try {
    switch (checkEntryStaff(rsConn(), Text3[0]->text(), Text3[1]->text(), rs().deptLimit, &inService)) {
      case 1:
        showMessage(QStringLiteral("此工号不存在,请查证!"), ui::vbExclamation);
        Text3[0]->setFocus();
        Text3[0]->selectAll();
        return false;
      case 2:
        showMessage(QStringLiteral("此人工号与姓名不符,请查证!"), ui::vbExclamation);
        Text3[1]->setFocus();
        Text3[1]->selectAll();
        return false;
      case 3:
        showMessage(QStringLiteral("此人不属于你部门,无权录入!"), ui::vbExclamation);
        return false;
      default:
        break;
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_Goods save: %s\n", e.what());
    return false;
  }
  const bool adding = entryMode_ == 1;
  if (showMessage(adding ? QStringLiteral("确定：新增当前记录？") : QStringLiteral("确定：修改当前记录？"),
                  ui::vbYesNo | ui::vbQuestion, QStringLiteral("必须明确")) != ui::vbYes)
    return false;
  if (!inService && showMessage(Text3[1]->text() + QStringLiteral(" 此人已离职,是否有权借领物品!"),
                                ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
    return false;
  // Zero stands for a new record. An empty recordNo_ also converts to 0, which is why a change
  // without a chosen record has to be stopped before the save.
  const qint64 fid = adding ? 0 : qint64(vb::Val(recordNo_));
  if (!adding && fid == 0) {
    showMessage(QStringLiteral("没找到相关记录！"), ui::vbExclamation);
    return false;
  }
  switch (saveLoanRecord(rsConn(), tableName_, fid, panelRecord())) {
    case SaveResult::Missing:
      showMessage(QStringLiteral("没找到相关记录！"), ui::vbExclamation);
      return false;
    case SaveResult::Failed:
      showMessage(QStringLiteral("存盘错误!"), ui::vbExclamation, windowTitle());
      return false;
    case SaveResult::Saved:
      break;
  }
  showMessage(QStringLiteral("存盘完毕!"), ui::vbInformation);
  // Must precede cmdCancel_Click below, which would otherwise ask whether to drop the entry that
  // has just been stored.
  setInputSaved();
  // Adding leaves the panel open and empty for the next issue. A change closes it and repeats the
  // search, so the list shows the stored values under the current conditions.
  if (adding) {
    clearPanel();
    if (Text3[0]->isVisible() && Text3[0]->isEnabled()) Text3[0]->setFocus();
  } else {
    cmdCancel_Click();
    cmdSeek_Click();
  }
  return true;
}

void frmRs_Goods::cmdCancel_Click() {
  // A click asks as Esc does; what is typed goes only with the clerk's 否.
  if (!confirmDropInput()) return;
  setInputSaved();
  pict->hide();
  pictTag->hide();
  enableListButtons(true);
  setCancelButton(cmdQuit);
}

void frmRs_Goods::cmdPrint_Click() {
  QStringList fields;
  printGrid(fields, Grid1, windowTitle(), QString());
}

void frmRs_Goods::cmdStaff_Click() {
  pickStaffInto(Text2[0], Text2[1]);
}

void frmRs_Goods::cmdStaff2_Click() {
  if (!pickStaffInto(Text3[0], Text3[1])) return;
  // The picker writes the boxes from code, so the entry has to be marked as typed by hand. The
  // search boxes need no such call, since fraMiddle is excluded from input tracking.
  setInputTyped();
  Text3[1]->setFocus();
}

// Works only for a field with a text box and a bound brief type. The chosen name is cut to the
// field's limit, 20 for position 8, because setText bypasses the limits on typing.
void frmRs_Goods::Label3_DblClick(int index) {
  if (index == 9 || !Text3[size_t(index)] || briefTypes_[size_t(index)].isEmpty()) return;
  ui::WaitCursor wait;
  const QString name = pickBriefName(briefTypes_[size_t(index)]);
  if (name.isEmpty()) return;
  Text3[size_t(index)]->setText(getLeftByte(name, kPanelLimit[index], QString()));
  setInputTyped();
}

void frmRs_Goods::Label3_RightClick(int index, const QPoint& at) {
  // Code and name come from the employee records and take no brief type, so their labels do not
  // open the tag panel.
  if (index < 2 || index > 11) return;
  tagIndex_ = index;
  Label4Name->setText(Label3[size_t(index)]->text());
  txtLblTag->setText(briefTypes_[size_t(index)]);
  // The click is given in label coordinates, while the tag panel is placed in the window; it is
  // mapped through the entry panel to get there.
  QPoint p = pict->mapTo(this, Label3[size_t(index)]->mapTo(pict, at));
  // Kept within the panel's height.
  const int bottom = pict->geometry().bottom();
  // With the panel's bottom at 400 and a tag height of 100, a click at 350 would reach 450, so the
  // top moves up to 300, though not above the panel's own top.
  if (p.y() + pictTag->height() > bottom) p.setY(std::max(pict->y(), bottom - pictTag->height()));
  showTagPanel({pictTag, Label4Name, txtLblTag, cmdItemSel, cmdItem, cmdItemCancel}, p);
}

void frmRs_Goods::cmdItemSel_Click() {
  pickTagType(txtLblTag);
}

void frmRs_Goods::cmdItem_Click() {
  if (tagIndex_ >= 0 && tagIndex_ < 12) {
    // An empty text removes the binding, since Label3_DblClick does nothing for an empty type.
    briefTypes_[size_t(tagIndex_)] = txtLblTag->text().trimmed();
    saveLabelBriefTypes();
  }
  pictTag->hide();
}

void frmRs_Goods::cmdItemCancel_Click() { pictTag->hide(); }

// Overwrites the subtotal box with the result for quantity and price. The size warning does not
// stop this: the box still receives what loanSubtotal returned.
void frmRs_Goods::updateSubtotal() {
  bool tooBig = false;
  const QString total = loanSubtotal(Text3[4]->text(), Text3[5]->text(), &tooBig);
  if (tooBig) showMessage(QStringLiteral("小计金额数值太大 !"), ui::vbExclamation);
  ui::setBoxText(Text3[6], total);
}

// Returning false makes eventFilter put the focus back. The tests use the box as it stands when
// left, by Tab, mouse or Enter alike.
bool frmRs_Goods::Text3_LostFocus(int index) {
  QLineEdit* box = Text3[size_t(index)];
  if (box->text().contains(u'\'')) {
    showMessage(kQuoteMsg, ui::vbInformation);
    return false;
  }
  // On the way to the cancel or quit button the code is not looked up; otherwise a wrong code
  // would hold the user in the box with no way out.
  if (index == 0 && !focusGoesTo({cmdCancel, cmdQuit}) && !lookUpStaffCode(box, Text3[1], goodsStaffName))
    return false;
  if (index == 4 || index == 5) updateSubtotal();
  if (index == 10 && !box->text().trimmed().isEmpty()) {
    QDateTime dt;
    if (!vb::parseDate(box->text().trimmed(), dt) || !dt.date().isValid()) {
      const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
      // What was typed stays, selected, to be mended: never another date in its place.
      showMessage(QStringLiteral("日期格式输入错误,应如:") + today, ui::vbExclamation);
      backRefusedText_ = box->text();
      return false;
    }
  }
  return true;
}

bool frmRs_Goods::Text2_LostFocus(QLineEdit* box) {
  if (box->text().contains(u'\'')) {
    showMessage(kQuoteMsg, ui::vbInformation);
    return false;
  }
  // Only the upper bounds of price and subtotal are rewritten as money, and an empty one stays
  // empty.
  for (int i = 5; i <= 6; ++i)
    if (box == Text1[size_t(i - 4)] && !box->text().trimmed().isEmpty()) ui::setBoxText(box, money(box->text()));
  return true;
}

bool frmRs_Goods::Text3_Enter(int index) {
  QLineEdit* box = Text3[size_t(index)];
  const QString text = box->text().trimmed();
  if (index == 0 && !lookUpStaffCode(box, Text3[1], goodsStaffName, true)) {
    box->setFocus();
    box->selectAll();
    return false;
  }
  // A name fills in the code, the reverse of the code lookup above. Where several employees share
  // the name, the first in code order is taken.
  if (index == 1 && !text.isEmpty()) {
    QString found;
    try {
      db::Recordset r = rsConn().open(QStringLiteral("SELECT fCode FROM tRsBasic WHERE fName = ? ORDER BY ") +
                                          rsConn().dialect().orderBy(QStringLiteral("fCode")),
                                      {box->text()});
      if (r.EOF_()) {
        showMessage(QStringLiteral("此人个人档案不存在,请查证!"), ui::vbExclamation);
        box->setFocus();
        box->selectAll();
        return false;
      }
      found = r[0].toString();
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Rs_Ocx: frmRs_Goods lookup: %s\n", e.what());
      return false;
    }
    ui::setBoxText(Text3[0], found);
  }
  if (isMoney(index)) ui::setBoxText(box, money(box->text()));
  return true;
}

// Watched objects are told apart by pointer: first labels and panel boxes by position, then search
// boxes by their parent. The first two groups return from inside the loop, so their events do not
// go on to the base filter.
bool frmRs_Goods::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  for (int i = 0; i < 12; ++i) {
    if (watched == Label3[size_t(i)]) {
      if (type == QEvent::MouseButtonDblClick) {
        Label3_DblClick(i);
        return true;
      }
      if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        Label3_RightClick(i, static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
      }
      return false;
    }
    if (watched == Text3[size_t(i)]) {
      QLineEdit* box = Text3[size_t(i)];
      if (type == QEvent::FocusIn) {
        // Quantity and years start from 0 and the money fields from 0.00, so entering an empty
        // numeric box gives it a value at once.
        if ((i == 4 || i == 7) && box->text().isEmpty()) box->setText(QStringLiteral("0"));
        if (isMoney(i)) ui::setBoxText(box, money(box->text()));
        // The selection waits one turn of the event loop, because the mouse press that gave the
        // focus would otherwise clear it again.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
      } else if (type == QEvent::FocusOut) {
        // Losing the focus to another window, such as a message box, or to a popup menu does not
        // count as leaving the box. Without this test, the message shown by the check could set
        // off the check again. A panel being hidden is let go as well.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && pict->isVisible() &&
            !Text3_LostFocus(i)) {
          if (box->text().contains(u'\'')) {
            quoteRefused_ = box;
            quoteRefusedText_ = box->text();
          }
          later(box);
        }
      } else if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up) {
          focusPreviousChild();
          return true;
        }
        // The lookup runs before the focus moves, and the key is consumed either way, so it cannot
        // also press a button.
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
          if (Text3_Enter(i)) focusNextChild();
          return true;
        }
      }
      return false;
    }
  }
  if (auto* box = qobject_cast<QLineEdit*>(watched); box && box->parent() == fraMiddle) {
    if (type == QEvent::FocusIn) {
      // Finds the field position for a lower or an upper bound box; -1 means an ordinary search
      // box, which is left empty.
      const int range = [&] {
        for (int i = 4; i <= 7; ++i)
          if (box == Text2[size_t(i)] || box == Text1[size_t(i - 4)]) return i;
        return -1;
      }();
      if (range >= 0 && box->text().isEmpty())
        box->setText(isMoney(range) ? QStringLiteral("0.00") : QStringLiteral("0"));
    } else if (type == QEvent::FocusOut) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !Text2_LostFocus(box)) later(box);
    } else if (type == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        focusNextChild();
        return true;
      }
    }
  }
  return ui::Form::eventFilter(watched, event);
}

// The properties are applied before showModal because Form_Load reads State and the bar's
// visibility. Names other than these two are ignored.
void openGoodsWindow(const WindowRequest& request) {
  frmRs_Goods f;
  for (const auto& [name, value] : request.props) {
    if (name == QLatin1String("State")) f.State = int16_t(vb::CInt(value));
    if (name == QLatin1String("SBar1.Visible")) f.SBar1->setVisible(value.toBool());
  }
  ui::showModal(f);
}

}  // namespace zk_Rs_Ocx
