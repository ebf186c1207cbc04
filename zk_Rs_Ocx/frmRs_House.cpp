/*
 * Shows the tree of rooms and categories in tRs_House and serves three uses chosen by State: 0
 * lets a caller pick a node, 1 maintains nodes and their notes, 2 lists the occupants. A click on
 * the tree sets pickedCode_ and pickedName_, which the edit, delete, note and pick actions then
 * work on. The entry panel and the note editor are separate modes; each disables the controls that
 * would interfere and takes over the cancel button until it ends. State must be set before the
 * window is shown, since Form_Load arranges the controls by it.
 */
#include "zk_Rs_Ocx/frmRs_House.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/ByteLimit.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Rs_Ocx/mdlPasschk.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlRsHouse.h"
#include "zk_Rs_Ocx/mdlRsPrint.h"
#include "zk_Rs_Ocx/mdlRs_Print.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

const QString kTable = QStringLiteral("tRs_House");
const QString kKind = QStringLiteral("住宿房间");
// A node's key in the tree is this prefix followed by its code, so code 0102 has the key B0102 and
// the bare prefix is the root.
const QString kRoot = QStringLiteral("B");
// These measures are in twips, like the other arguments of ui::place.
constexpr int kButtonH = 375;
constexpr int kMargin = 120;
constexpr int kTopH = 600;
constexpr int kLeftW = 3600;

QFrame* frame(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::StyledPanel);
  return f;
}

// Writes to stderr only. Where the user has to know of a failure, the caller shows a message as
// well.
void report(const char* where, const std::exception& e) { std::fprintf(stderr, "zk_Rs_Ocx: frmRs_House %s: %s\n", where, e.what()); }

}  // namespace

frmRs_House::frmRs_House(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmRs_House"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  setWindowTitle(QStringLiteral("员工住宿管理"));
  setSizeTw(9600, 6600);
  setMinimumSize(ui::twipsToPx(7200), ui::twipsToPx(4800));

  fraTop = frame(this);
  cmdAdd = new QPushButton(QStringLiteral("新增(&A)"), fraTop);
  cmdChg = new QPushButton(QStringLiteral("修改(&C)"), fraTop);
  cmdDel = new QPushButton(QStringLiteral("删除(&D)"), fraTop);
  cmdDetail = new QPushButton(QStringLiteral("备注说明"), fraTop);
  CmdlistOption = new QPushButton(QStringLiteral("栏目选项"), fraTop);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), fraTop);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), fraTop);
  ui::place(cmdAdd, kMargin, 112, 1080, kButtonH);
  ui::place(cmdChg, 1230, 112, 1080, kButtonH);
  ui::place(cmdDel, 2340, 112, 1080, kButtonH);
  ui::place(cmdDetail, 3450, 112, 1200, kButtonH);
  // Shares its place with cmdAdd. Form_Load shows this button for State 2 and the add button for
  // State 1, so the two do not appear together.
  ui::place(CmdlistOption, kMargin, 112, 1200, kButtonH);

  fraLeft = frame(this);
  lblTree = new QLabel(QStringLiteral("住宿房间列表"), fraLeft);
  Tree1 = new ui::KeyedTree(fraLeft);
  Tree1->setHeaderHidden(true);
  Tree1->setImageList(codeTreeImages());
  chkNoListCode = new QCheckBox(QStringLiteral("不显示<编码>"), fraLeft);
  chkTotalMan = new QCheckBox(QStringLiteral("统计人数"), fraLeft);
  ui::place(lblTree, kMargin, 90, 2400, 255);

  fraRight = frame(this);
  optDetail0 = new QRadioButton(QStringLiteral("房间备注"), fraRight);
  lblList = new QLabel(fraRight);
  Text1 = new QPlainTextEdit(fraRight);
  Text1->setReadOnly(true);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Grid1 = new grid::Grid(fraRight);
  cmdPosOk = new QPushButton(QStringLiteral("确定"), fraRight);
  cmdPosCancel = new QPushButton(QStringLiteral("取消>>"), fraRight);
  ui::place(optDetail0, kMargin, 60, 1800, 300);
  ui::place(lblList, 2000, 60, 3800, 300);

  Picture1 = new QFrame(this);
  Picture1->setFrameShape(QFrame::Panel);
  Picture1->setFrameShadow(QFrame::Raised);
  Picture1->setAutoFillBackground(true);
  lblCode = new QLabel(Picture1);
  TxtCode = new QLineEdit(Picture1);
  lblName = new QLabel(Picture1);
  TxtName = new QLineEdit(Picture1);
  lblNumber = new QLabel(QStringLiteral("限人数"), Picture1);
  txtNumber = new QLineEdit(Picture1);
  Check1 = new QCheckBox(QStringLiteral("房间?"), Picture1);
  optMale0 = new QRadioButton(QStringLiteral("男生"), Picture1);
  optMale1 = new QRadioButton(QStringLiteral("女生"), Picture1);
  cmdSave = new QPushButton(QStringLiteral("确定"), Picture1);
  cmdCancel = new QPushButton(QStringLiteral("取消>>"), Picture1);
  ui::place(Picture1, 0, 0, 4320, 2460);
  ui::place(lblCode, 240, 270, 960, 255);
  ui::place(TxtCode, 1230, 240, 2100, 315);
  ui::place(lblName, 240, 690, 960, 255);
  ui::place(TxtName, 1230, 660, 2850, 315);
  ui::place(lblNumber, 240, 1110, 960, 255);
  ui::place(txtNumber, 1230, 1080, 1050, 315);
  ui::place(Check1, 240, 1500, 960, 300);
  ui::place(optMale0, 1230, 1500, 900, 300);
  ui::place(optMale1, 2250, 1500, 900, 300);
  ui::place(cmdSave, 1230, 1920, 1080, kButtonH);
  ui::place(cmdCancel, 2430, 1920, 1080, kButtonH);
  Picture1->hide();
  cmdPosOk->hide();
  cmdPosCancel->hide();

  checkKeyLen(TxtCode, 15);
  checkKeyLen(TxtName, 20);
  checkKeyLen(txtNumber, 6, true);
  for (QLineEdit* box : {TxtCode, TxtName, txtNumber}) box->installEventFilter(this);
  // Push buttons in a dialog are auto-default, so Enter in a text box could press one of them. It
  // is switched off because eventFilter uses Enter to move between the boxes.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  setCancelButton(cmdQuit);
  layoutFrames();
  // The panel's entry is the work. The tree's options and the view are not; the note asks
  // its own question.
  trackInput();
  for (QWidget* w : std::initializer_list<QWidget*>{fraLeft, optDetail0, Text1, Grid1}) ignoreInput(w);

  connect(cmdAdd, &QPushButton::clicked, this, &frmRs_House::cmdAdd_Click);
  connect(cmdChg, &QPushButton::clicked, this, &frmRs_House::cmdChg_Click);
  connect(cmdDel, &QPushButton::clicked, this, &frmRs_House::cmdDel_Click);
  connect(cmdDetail, &QPushButton::clicked, this, &frmRs_House::cmdDetail_Click);
  connect(CmdlistOption, &QPushButton::clicked, this, &frmRs_House::CmdlistOption_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmRs_House::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmRs_House::cmdQuit_Click);
  connect(cmdSave, &QPushButton::clicked, this, &frmRs_House::cmdSave_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmRs_House::cmdCancel_Click);
  connect(cmdPosOk, &QPushButton::clicked, this, &frmRs_House::cmdPosOk_Click);
  connect(cmdPosCancel, &QPushButton::clicked, this, &frmRs_House::cmdPosCancel_Click);
  // The check boxes are connected to clicked, which setChecked does not emit. Code that sets
  // Check1 therefore has to call Check1_Click itself to refresh the captions.
  connect(Check1, &QCheckBox::clicked, this, &frmRs_House::Check1_Click);
  connect(chkNoListCode, &QCheckBox::clicked, this, &frmRs_House::chkTree_Click);
  connect(chkTotalMan, &QCheckBox::clicked, this, &frmRs_House::chkTree_Click);
  connect(Tree1, &ui::KeyedTree::nodeClicked, this, &frmRs_House::Tree1_NodeClick);
  connect(Tree1, &ui::KeyedTree::nodeDoubleClicked, this, [this](const QString&) { Tree1_DblClick(); });
  connect(Text1, &QPlainTextEdit::textChanged, this, &frmRs_House::Text1_Change);
}

frmRs_House::~frmRs_House() = default;

// The read-only flag of the note box is the mode itself; no second variable exists that could
// disagree with it. setNoteEditing switches it.
bool frmRs_House::noteEditing() const { return !Text1->isReadOnly(); }

// Arranges the window for its State: the grid and column button for 2, the note box otherwise, and
// the maintenance buttons for 1 alone. With State 0 neither group of buttons is shown.
void frmRs_House::Form_Load() {
  ui::centerForm(*this);
  centerControl(*Picture1, *this);
  // A pick hands back only the node the user chooses in this opening.
  rs().pickedCode.clear();
  rs().pickedName.clear();
  pickedCode_.clear();
  pickedName_.clear();
  Check1->setChecked(true);
  Check1_Click();
  const bool look = State == 2;
  Grid1->setVisible(look);
  Text1->setVisible(!look);
  CmdlistOption->setVisible(look);
  for (QPushButton* b : {cmdDetail, cmdAdd, cmdChg, cmdDel}) b->setVisible(State == 1);
  if (look) {
    setWindowTitle(QStringLiteral("住宿查询统计"));
    optDetail0->setText(QStringLiteral("职员住宿清单"));
    try {
      // columns_ is kept because listOccupants builds its query from it; grid columns and query
      // fields have to come from the same setup to match.
      columns_ = setupGridColumns(rsConn(), kTable, *Grid1, true, 1, rs().Language);
    } catch (const db::Error& e) {
      report("setupGridColumns", e);
    }
  } else {
    setWindowTitle(QStringLiteral("房间号设置"));
    optDetail0->setText(QStringLiteral("房间备注"));
  }
  optDetail0->setChecked(true);
  fillTree();
}

// The connection is asked for on each activation, so the window has it after another one has been
// in front.
bool frmRs_House::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) openRsConn();
  return ui::Form::event(e);
}

bool frmRs_House::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter in the code box goes straight to the name; the other boxes follow the tab order. The
      // key is consumed so that the dialog does not act on it too.
      if (watched == TxtCode) TxtName->setFocus();
      else if (watched == TxtName || watched == txtNumber) focusNextChild();
      else return ui::Form::eventFilter(watched, event);
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

void frmRs_House::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  layoutFrames();
}

// Positions are worked out anew from the window's size, with lower bounds that keep widths and
// heights positive in a small window. The note box and the grid share one place, as only one of
// them is visible.
void frmRs_House::layoutFrames() {
  const int w = widthTw();
  const int h = heightTw();
  const int below = std::max(h - kTopH, 1200);
  ui::place(fraTop, 0, 0, w, kTopH);
  ui::place(fraLeft, 0, kTopH, kLeftW, below);
  const int rightW = std::max(w - kLeftW, 2400);
  ui::place(fraRight, kLeftW, kTopH, rightW, below);
  ui::place(cmdQuit, w - kMargin - 1080, 112, 1080, kButtonH);
  ui::place(cmdPrint, w - kMargin - 2 * 1080 - 30, 112, 1080, kButtonH);
  // The note buttons sit 1.2 button heights above the bottom, the check boxes beside them.
  const int buttonsTop = below - kButtonH * 12 / 10 - kButtonH / 2;
  ui::place(cmdPosCancel, rightW - kMargin - 1080, buttonsTop, 1080, kButtonH);
  ui::place(cmdPosOk, rightW - kMargin - 2 * 1080 - 30, buttonsTop, 1080, kButtonH);
  const int noteTop = 420;
  // Carrying on that example, the note is 4846 high and ends at 5266, which is 97 above the
  // buttons.
  const int noteH = std::max(below - kButtonH * 13 / 10 - kButtonH / 2 - noteTop - 60, 600);
  ui::place(Text1, kMargin, noteTop, rightW - 2 * kMargin, noteH);
  // The grid runs further down than the note, 5455 against 4846, because the note buttons are not
  // used where the grid is shown.
  ui::place(Grid1, kMargin, noteTop, rightW - 2 * kMargin, std::max(below - noteTop - kMargin - 5, 600));
  ui::place(Tree1, kMargin, noteTop, kLeftW - 2 * kMargin, noteH + 13);
  ui::place(chkNoListCode, kMargin, buttonsTop + 15, 1560, 300);
  ui::place(chkTotalMan, 1800, buttonsTop + 15, 1500, 300);
  if (Picture1->isVisible()) centerControl(*Picture1, *this);
}

// The first check box decides whether node texts begin with the code. Tree1_NodeClick reads the
// same box to split the text, so the tree has to be rebuilt whenever it changes, which
// chkTree_Click does.
void frmRs_House::fillTree() {
  try {
    fillCodeTree(*Tree1, kTable, QString(), chkNoListCode->isChecked() ? 0 : -1, 1, chkTotalMan->isChecked() ? 1 : 0, 1);
    expandAllNodes(*Tree1);
  } catch (const db::Error& e) {
    report("fillTree", e);
  }
}

void frmRs_House::chkTree_Click() { fillTree(); }

// Changes captions only. Whether the node is a room or a category is read from the box when the
// entry is saved.
void frmRs_House::Check1_Click() {
  const bool room = Check1->isChecked();
  lblCode->setText(room ? QStringLiteral("房间号") : QStringLiteral("分类编码"));
  lblName->setText(room ? QStringLiteral("房间名") : QStringLiteral("分类名称"));
}

// Makes the clicked node the current one, then shows its occupants or its note. The tree stays
// usable while a note is being written, so that note is settled before the picked code changes.
void frmRs_House::Tree1_NodeClick(const QString& key) {
  if (key == kRoot) {
    // The root is no room: the node picked before stays picked.
    nodeFlag_ = false;
    if (State == 2) {
      lblList->setText(QStringLiteral("==全部房间=="));
      // An empty code asks for the occupants of all rooms.
      listOccupants(QString());
    }
    return;
  }
  // Another node's note would replace the one being written: it is kept or dropped first.
  if (noteEditing() && noteChanged_ &&
      !settleChangedText(cmdDetail->text(), 0, [this] { return saveNote(); })) {
    // The note was neither saved nor dropped, so the selection returns to the node it belongs to;
    // pickedCode_ has not changed yet.
    Tree1->select(kRoot + pickedCode_);
    return;
  }
  const QString text = Tree1->nodeText(key);
  const qsizetype tab = text.indexOf(u'\t');
  try {
    // Without codes in the tree, the name up to the first tab is looked up in the table. This
    // depends on names being unique, which saveEntry checks.
    if (chkNoListCode->isChecked()) {
      pickedName_ = tab < 0 ? text : text.left(tab);
      pickedCode_ = getCodeByName(kTable, pickedName_);
    } else {
      if (tab < 0) return;
      // A text of 0102, tab, Room 2, tab, 4 gives the code 0102 and the name Room 2; whatever
      // follows a second tab is dropped.
      pickedCode_ = text.left(tab);
      pickedName_ = text.mid(tab + 1).section(u'\t', 0, 0);
    }
  } catch (const db::Error& e) {
    report("Tree1_NodeClick", e);
    return;
  }
  // Tells Tree1_DblClick that the last click hit a real node. pickedCode_ alone would not do,
  // because it survives a click on the root.
  nodeFlag_ = true;
  lblList->setText(u'(' + pickedName_ + u')');
  if (State == 2) listOccupants(pickedCode_);
  else loadNote();
}

void frmRs_House::Tree1_DblClick() {
  if (!nodeFlag_) return;
  if (State == 1) {
    // The button is disabled while a note is being edited, so testing it keeps a double click from
    // opening the panel at that time.
    if (cmdChg->isEnabled()) cmdChg_Click();
  } else if (State == 0) {
    // The choice is handed over in the shared record before the window closes; pickHouseRoom reads
    // it there once showModal returns.
    rs().pickedCode = pickedCode_;
    rs().pickedName = pickedName_;
    unload();
  }
}

// Grid columns count from 1 and fields from 0. The smaller of the two counts limits the loop, so
// neither side is read or written past its end. Redrawing comes back on in the error path too.
void frmRs_House::listOccupants(const QString& code) {
  try {
    db::Recordset r = houseOccupants(rsConn(), columns_, code);
    Grid1->setRedraw(false);
    Grid1->setMaxRows(0);
    Grid1->setMaxRows(int(r.RecordCount()));
    const int cols = std::min(Grid1->MaxCols(), r.fieldCount());
    for (int row = 1; !r.EOF_(); r.MoveNext(), ++row)
      for (int c = 1; c <= cols; ++c) Grid1->SetText(c, row, r[c - 1].toString());
    Grid1->setRedraw(true);
  } catch (const db::Error& e) {
    Grid1->setRedraw(true);
    report("listOccupants", e);
  }
}

void frmRs_House::loadNote() {
  QString note;
  try {
    getDetailText(kTable, pickedCode_, note);
  } catch (const db::Error& e) {
    report("loadNote", e);
  }
  // Loading a note is not an edit: the blocker keeps textChanged from firing, and the changed flag
  // is cleared for the new text.
  const QSignalBlocker block(Text1);
  Text1->setPlainText(note);
  noteChanged_ = false;
}

// The tree is disabled together with the buttons, because pickedCode_ names the row being edited
// and must not change while the panel is open.
void frmRs_House::openPanel(bool open) {
  for (QWidget* w : std::initializer_list<QWidget*>{cmdDetail, cmdAdd, cmdChg, cmdDel, cmdPrint, cmdQuit, fraLeft})
    w->setEnabled(!open);
  if (open) {
    centerControl(*Picture1, *this);
    Picture1->show();
    Picture1->raise();
    setCancelButton(cmdCancel);
  } else {
    Picture1->hide();
    setCancelButton(cmdQuit);
  }
}

// The picked node is forgotten, so after a cancelled add a node has to be clicked again before it
// can be changed or deleted. The boxes are already empty, as both saving and cancelling clear
// them.
void frmRs_House::cmdAdd_Click() {
  editMode_ = 1;
  pickedCode_.clear();
  pickedName_.clear();
  openPanel(true);
  setInputSaved();
  TxtCode->setFocus();
}

// Reads the limit and kind from the table, since the tree does not carry them in a usable form.
// Kind 0 is a category, 1 a room with the first radio button chosen, and higher values a room with
// the second.
void frmRs_House::cmdChg_Click() {
  if (pickedCode_.isEmpty()) return;
  int16_t kind = 0;
  int32_t beds = 0;
  try {
    beds = getNodeLimit(kTable, pickedCode_, kind);
  } catch (const db::Error& e) {
    report("cmdChg_Click", e);
    return;
  }
  editMode_ = 2;
  ui::setBoxText(TxtCode, pickedCode_);
  ui::setBoxText(TxtName, pickedName_);
  ui::setBoxText(txtNumber, QString::number(beds));
  Check1->setChecked(kind > 0);
  if (kind > 0) (kind == 1 ? optMale0 : optMale1)->setChecked(true);
  Check1_Click();
  openPanel(true);
  // Comes after all boxes are filled, so the stored values are the starting point and only later
  // typing counts as a change.
  setInputSaved();
  TxtCode->setFocus();
}

void frmRs_House::cmdSave_Click() { saveEntry(); }

bool frmRs_House::saveTypedInput() { return saveEntry(); }

void frmRs_House::Form_QueryUnload(int& cancel, int mode) {
  // The note being written asks as its own 取消>> does.
  if (mode != ui::vbFormCode && noteEditing() && noteChanged_ &&
      !settleChangedText(cmdDetail->text(), 0, [this] { return saveNote(); }))
    cancel = 1;
}

// Checks the entry, writes it, then brings the tree and the picked node into line with it. On any
// refusal or failure the panel keeps its contents and false is returned.
bool frmRs_House::saveEntry() {
  const QString code = TxtCode->text().trimmed();
  const QString name = TxtName->text().trimmed();
  if (code.isEmpty()) {
    showMessage(kKind + QStringLiteral("编码不能为空。"), ui::vbOKOnly);
    TxtCode->setFocus();
    return false;
  }
  if (name.isEmpty()) {
    showMessage(kKind + QStringLiteral("名称不能为空。"), ui::vbOKOnly);
    TxtName->setFocus();
    return false;
  }
  const bool adding = editMode_ == 1;
  try {
    // An unchanged name is not looked up, because the search would find the node itself and refuse
    // the save. The code below is treated the same way.
    if ((adding || name != pickedName_) && !getCodeByName(kTable, name).isEmpty()) {
      showMessage(QStringLiteral("名称已存在。"), ui::vbExclamation);
      TxtName->setFocus();
      return false;
    }
    if ((adding || code != pickedCode_) &&
        !rsConn().open(QStringLiteral("SELECT fCode FROM tRs_House WHERE fCode = ?"), {code}).EOF_()) {
      showMessage(QStringLiteral("编号已存在。"), ui::vbExclamation);
      TxtCode->setFocus();
      return false;
    }
  } catch (const db::Error& e) {
    report("cmdSave_Click", e);
    showSaveError();
    return false;
  }
  HouseNode node;
  node.code = code;
  node.name = name;
  // Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. The clamp keeps the value
  // within 32 bits, since converting an out-of-range double to an integer is undefined.
  const double beds = vb::roundHalfEven(vb::Val(txtNumber->text()));
  node.limited = long(std::clamp(beds, -2147483648.0, 2147483647.0));
  // Must stay the reverse of the reading in cmdChg_Click: 0 for a category, 1 for the first radio
  // button, 2 in the remaining case.
  node.ynxj = !Check1->isChecked() ? 0 : optMale0->isChecked() ? 1 : 2;
  {
    ui::WaitCursor wait;
    // pickedCode_ still holds the old code and node the new one, so a change can find its row even
    // when the code itself was edited.
    if (!saveHouseNode(rsConn(), adding, pickedCode_, node)) {
      showSaveError();
      return false;
    }
  }
  // For a change the log records the name before the edit, so it has to be written before
  // pickedName_ is replaced.
  writeLog((adding ? QStringLiteral("增加") : QStringLiteral("修改")) + kKind + u':' + (adding ? name : pickedName_));
  pickedCode_ = code;
  pickedName_ = name;
  for (QLineEdit* box : {TxtCode, TxtName, txtNumber}) ui::setBoxText(box, QString());
  fillTree();
  // The saved node is the one shown, so the note buttons act on what the user sees.
  Tree1->select(kRoot + code);
  // If rebuilding the tree failed, the node may not be in it; the flag follows what the tree
  // really contains.
  nodeFlag_ = Tree1->contains(kRoot + code);
  lblList->setText(u'(' + name + u')');
  if (State != 2) loadNote();
  setInputSaved();
  // After an add the panel stays open in the same mode for the next node, while a change ends the
  // edit and frees the tree.
  if (adding) {
    TxtCode->setFocus();
  } else {
    editMode_ = 0;
    openPanel(false);
  }
  return true;
}

void frmRs_House::cmdCancel_Click() {
  // A click asks as Esc does; what is typed goes only with the clerk's 否.
  if (!confirmDropInput()) return;
  setInputSaved();
  editMode_ = 0;
  for (QLineEdit* box : {TxtCode, TxtName, txtNumber}) ui::setBoxText(box, QString());
  openPanel(false);
}

// A node with sub-nodes or occupants is refused before the user is asked anything. Only after the
// confirmed delete has succeeded is the node taken out of the tree.
void frmRs_House::cmdDel_Click() {
  if (pickedCode_.isEmpty()) return;
  HouseDeleteRefusal refusal = HouseDeleteRefusal::None;
  try {
    refusal = houseDeleteRefusal(rsConn(), pickedCode_);
  } catch (const db::Error& e) {
    report("cmdDel_Click", e);
    showSaveError();
    return;
  }
  if (refusal == HouseDeleteRefusal::HasSubRows) {
    showMessage(QStringLiteral("该") + kKind + QStringLiteral("尚有下级,不能删除。"), ui::vbOKOnly);
    return;
  }
  if (refusal == HouseDeleteRefusal::HasOccupants) {
    showMessage(QStringLiteral("该") + kKind + QStringLiteral("尚有职员,不能删除。"), ui::vbOKOnly);
    return;
  }
  if (showMessage(QStringLiteral("是否删除 ") + kKind + QStringLiteral(" ( ") + pickedName_ + QStringLiteral(" ) ?"),
                  ui::vbYesNo) != ui::vbYes)
    return;
  {
    ui::WaitCursor wait;
    if (!deleteHouseNode(rsConn(), pickedCode_)) {
      showSaveError();
      return;
    }
  }
  Tree1->remove(kRoot + pickedCode_);
  // The log needs the code and name, so both are cleared after it.
  writeLog(QStringLiteral("删除") + kKind + u':' + pickedCode_ + u'-' + pickedName_);
  pickedCode_.clear();
  pickedName_.clear();
  nodeFlag_ = false;
  lblList->clear();
  const QSignalBlocker block(Text1);
  Text1->clear();
}

// Entering and leaving the mode both reset noteChanged_, so an edit starts with nothing to save.
// The tree is not disabled; Tree1_NodeClick settles the note instead.
void frmRs_House::setNoteEditing(bool on) {
  for (QPushButton* b : {cmdDetail, cmdPrint, cmdQuit, cmdAdd, cmdChg, cmdDel}) b->setEnabled(!on);
  cmdPosOk->setVisible(on);
  cmdPosCancel->setVisible(on);
  setCancelButton(on ? cmdPosCancel : cmdQuit);
  Text1->setReadOnly(!on);
  noteChanged_ = false;
  if (on) Text1->setFocus();
}

void frmRs_House::cmdDetail_Click() {
  // Without a node there is no row to keep the note in.
  if (pickedCode_.isEmpty() || State != 1) return;
  setNoteEditing(true);
}

void frmRs_House::Text1_Change() {
  if (noteEditing()) noteChanged_ = true;
}

// The note is stored under pickedCode_. When the save fails noteChanged_ stays true, so leaving
// the note asks about it again.
bool frmRs_House::saveNote() {
  {
    ui::WaitCursor wait;
    if (!saveHouseNote(rsConn(), pickedCode_, Text1->toPlainText())) {
      showSaveError();
      return false;
    }
  }
  showMessage(cmdDetail->text() + QStringLiteral("存盘完毕!"), ui::vbInformation);
  noteChanged_ = false;
  return true;
}

void frmRs_House::cmdPosOk_Click() {
  // Saves without leaving the editing mode, and an unchanged note is not written. The way out is
  // cmdPosCancel.
  if (noteChanged_) saveNote();
}

void frmRs_House::cmdPosCancel_Click() {
  if (noteChanged_) {
    const int answer = showMessage(cmdDetail->text() + QStringLiteral("内容已经改变，是否存盘？"), ui::vbYesNoCancel);
    if (answer == ui::vbCancel) return;
    // A note that could not be stored stays in the box to be saved again.
    if (answer == ui::vbYes && !saveNote()) return;
    // Answering no brings the stored note back in place of the dropped text. The edit mode then
    // ends below, as it does after a successful save.
    if (answer == ui::vbNo) loadNote();
  }
  setNoteEditing(false);
}

// The occupant list prints with the label of the current room as its heading pair; the other uses
// print the tree.
void frmRs_House::cmdPrint_Click() {
  if (State == 2) {
    QStringList fields{QStringLiteral("房间"), lblList->text()};
    printGrid(fields, Grid1, optDetail0->text(), QString());
  } else {
    printTree(*Tree1, windowTitle());
  }
}

void frmRs_House::CmdlistOption_Click() {
  // An empty result leaves the columns as they are. After a new setup the list is filled at the
  // next click on a node.
  if (gotoBrief(kTable, QString(), 5).isEmpty()) return;
  try {
    columns_ = setupGridColumns(rsConn(), kTable, *Grid1, true, 1, rs().Language);
  } catch (const db::Error& e) {
    report("CmdlistOption_Click", e);
  }
}

void frmRs_House::cmdQuit_Click() {
  if (!confirmDropInput()) return;
  ui::WaitCursor wait;
  unload();
}

void frmRs_House::showSaveError() { showMessage(QStringLiteral("存盘错误!"), ui::vbExclamation, windowTitle()); }

// Form_Load clears the shared record, so closing the window without a double click on a node
// returns nullopt and not an earlier choice.
std::optional<PickedRoom> pickHouseRoom() {
  frmRs_House f;
  f.State = 0;
  ui::showModal(f);
  const RsRecord& r = rs();
  if (r.pickedCode.isEmpty()) return std::nullopt;
  return PickedRoom{r.pickedCode, r.pickedName};
}

void openHouseWindow(const WindowRequest& request) {
  frmRs_House f;
  for (const auto& [name, value] : request.props)
    if (name == QLatin1String("State")) f.State = vb::CInt(value);
  ui::showModal(f);
}

}  // namespace zk_Rs_Ocx
