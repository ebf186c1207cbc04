/*
 * Runs a window that edits a table of departments and positions: a tree picks the unit, a panel
 * adds or changes it, and two text pages or a grid show details. openDeptWindow sets the table
 * name before Form_Load reads it; Form_Load fills the lists, then cboDept_Click draws the tree.
 * Tree1_NodeClick stores the clicked unit in selCode_ and selName_, on which changing, deleting
 * and text saving work. The entry panel (mode_) and the text pages (textEditing_) are separate
 * editing states, and updateButtons turns both into enabled or disabled controls, so it has to run
 * after either one changes.
 */
#include "zk_Rs_Ocx/frmRs_Dept.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "ui/ByteLimit.h"
#include "ui/ImageList.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Rs_Ocx/mdlPasschk.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDept.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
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
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <cstdio>
#include <exception>

namespace zk_Rs_Ocx {

namespace {

// Stands at index 0 of cboDept. chosenDeptCode recognises it by that index, not by its text, so it
// has to stay the first entry.
const QString kAllDepts = QStringLiteral("==所有部门==");
const QString kKind = QStringLiteral("部门");
const QString kSaveError = QStringLiteral("存盘错误!");
// Sizes are in twips, 1440 to the inch: 9720 is 6.75 inches. arrange computes with at least this
// width and height, so the differences it takes stay positive.
constexpr int kMinWidthTw = 9720;
constexpr int kMinHeightTw = 6900;
constexpr int kEditWidthTw = 4560;
constexpr int kEditHeightTw = 3000;

// Needs at least one digit: "120" passes, while an empty text, "-5" and "1.5" do not.
bool digitsOnly(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  return digits.match(text).hasMatch();
}

// A handler runs inside the event loop: a failed query is reported here, not thrown through Qt.
template <class F>
void guarded(const char* procedure, F&& f) {
  // The call returns normally after a caught exception, so the caller cannot see that f stopped
  // halfway. Code that needs to know sets a flag as its last step, as saveEntry does. Exceptions
  // not derived from std::exception still pass through.
  try {
    f();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_Dept.%s: %s\n", procedure, e.what());
  }
}

// Runs a counting query and reads its first column; a result without rows counts as 0. Query
// errors are thrown, so callers need guarded around them.
long countOf(const QString& sql, const db::Params& params) {
  db::Recordset r = rsConn().open(sql, params);
  return r.EOF_() ? 0 : long(r[0].toLong());
}

// Puts a stored value in a drop-down list; a value the code list no longer holds is added,
// so that a change does not silently blank it.
void setComboText(QComboBox* combo, const QString& text) {
  // A negative index means the text is not in the list. The text is then appended and its index is
  // the new last one: with 5 entries it becomes index 5.
  int i = getComboIndex(*combo, text);
  if (i < 0) {
    combo->addItem(text);
    i = combo->count() - 1;
  }
  combo->setCurrentIndex(i);
}

}  // namespace

// Builds the widgets with Qt parents, which delete them, so the raw member pointers need no
// clean-up in the destructor. Table-dependent content waits for Form_Load, because setMyTable is
// called after construction.
frmRs_Dept::frmRs_Dept(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmRs_Dept"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
  setMinimumSize(ui::twipsToPx(kMinWidthTw), ui::twipsToPx(kMinHeightTw));
  setSizeTw(kMinWidthTw, kMinHeightTw);

  cmdAdd = new QPushButton(QStringLiteral("新增(&A)"), this);
  cmdChg = new QPushButton(QStringLiteral("修改(&C)"), this);
  cmdDel = new QPushButton(QStringLiteral("删除(&D)"), this);
  cmdDetail = new QPushButton(QStringLiteral("工作职责与流程"), this);
  CmdlistOption = new QPushButton(QStringLiteral("栏目选项"), this);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), this);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);

  fraLeft = new QFrame(this);
  fraLeft->setFrameShape(QFrame::StyledPanel);
  lblTitle = new QLabel(fraLeft);
  cboDept = new QComboBox(fraLeft);
  Tree1 = new ui::KeyedTree(fraLeft);
  Tree1->setObjectName(QStringLiteral("Tree1"));
  Tree1->setImageList(codeTreeImages());
  chkNoListCode = new QCheckBox(QStringLiteral("不显示<编码>"), fraLeft);
  chkNoListCode->setChecked(true);
  chkTotalMan = new QCheckBox(QStringLiteral("统计人数"), fraLeft);

  fraRight = new QFrame(this);
  fraRight->setFrameShape(QFrame::StyledPanel);
  optDetail[0] = new QRadioButton(QStringLiteral("岗位职责"), fraRight);
  optDetail[1] = new QRadioButton(QStringLiteral("备注"), fraRight);
  chkBmList = new QCheckBox(QStringLiteral("列印部门"), fraRight);
  chkList = new QCheckBox(QStringLiteral("职务列表"), fraRight);
  Text1 = new QPlainTextEdit(fraRight);
  Text2 = new QPlainTextEdit(fraRight);
  Grid1 = new grid::Grid(fraRight);
  cmdPosOk = new QPushButton(QStringLiteral("确定"), fraRight);
  cmdPosCancel = new QPushButton(QStringLiteral("取消"), fraRight);
  // The window starts as a viewer: the pages turn writable through setTextEditState, and the page
  // buttons stay disabled until a unit is clicked in the tree.
  for (QPlainTextEdit* t : {Text1, Text2}) t->setReadOnly(true);
  for (QRadioButton* o : optDetail) o->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{CmdlistOption, chkBmList, Text2, Grid1, cmdPosOk, cmdPosCancel})
    w->hide();

  fraEdit = new QFrame(this);
  fraEdit->setFrameShape(QFrame::Panel);
  fraEdit->setFrameShadow(QFrame::Raised);
  fraEdit->setAutoFillBackground(true);
  lblCode = new QLabel(fraEdit);
  TxtCode = new QLineEdit(fraEdit);
  lblName = new QLabel(fraEdit);
  TxtName = new QLineEdit(fraEdit);
  lblNumber = new QLabel(QStringLiteral("限定人数"), fraEdit);
  txtNumber = new QLineEdit(fraEdit);
  txtNumber->setAlignment(Qt::AlignRight);
  Check1 = new QCheckBox(QStringLiteral("岗位职务"), fraEdit);
  lblRsType = new QLabel(QStringLiteral("职员类别"), fraEdit);
  cboRsType = new QComboBox(fraEdit);
  lblGzType = new QLabel(QStringLiteral("工资级别"), fraEdit);
  cboGzType = new QComboBox(fraEdit);
  cmdSave = new QPushButton(QStringLiteral("确定"), fraEdit);
  cmdCancel = new QPushButton(QStringLiteral("取消"), fraEdit);
  ui::place(lblCode, 180, 180, 1080, 255);
  ui::place(TxtCode, 1320, 135, 3000, 315);
  ui::place(lblName, 180, 600, 1080, 255);
  ui::place(TxtName, 1320, 555, 3000, 315);
  ui::place(lblNumber, 180, 1020, 1080, 255);
  ui::place(txtNumber, 1320, 975, 1200, 315);
  ui::place(Check1, 2760, 975, 1560, 315);
  ui::place(lblRsType, 180, 1440, 1080, 255);
  ui::place(cboRsType, 1320, 1395, 3000, 315);
  ui::place(lblGzType, 180, 1860, 1080, 255);
  ui::place(cboGzType, 1320, 1815, 3000, 315);
  ui::place(cmdSave, 1320, 2400, 1320, 375);
  ui::place(cmdCancel, 3000, 2400, 1320, 375);
  fraEdit->resize(ui::twipsToPx(kEditWidthTw), ui::twipsToPx(kEditHeightTw));
  fraEdit->hide();
  relabelPanel();

  checkKeyLen(TxtCode, 15);
  checkKeyLen(TxtName, 20);
  ui::ByteLimitRules number;
  // Six digits at most give 999999 as the largest head count, which fits the 32-bit limit that
  // cmdChg_Click reads back.
  number.maxBytes = 6;
  number.numeric = true;
  number.isNumber = digitsOnly;
  number.pasteTooLong = [] { showMessage(getResText(144), ui::vbInformation); };
  ui::limitBytes(txtNumber, number);

  // An auto-default button in a dialog would be pressed by Enter in a line edit, but here Enter
  // moves the focus to the next field. The loop finds buttons that already exist, so it has to
  // come after the last one is created.
  for (QPushButton* b : findChildren<QPushButton*>()) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  setCancelButton(cmdQuit);
  arrange();
  // The panel's entry is the work. The filter, the views and the unit texts are not: the
  // texts ask their own question.
  trackInput();
  for (QWidget* w : std::initializer_list<QWidget*>{fraLeft, optDetail[0], optDetail[1], chkBmList, chkList, Text1,
                                                     Text2, Grid1})
    ignoreInput(w);

  connect(cmdAdd, &QPushButton::clicked, this, &frmRs_Dept::cmdAdd_Click);
  connect(cmdChg, &QPushButton::clicked, this, &frmRs_Dept::cmdChg_Click);
  connect(cmdDel, &QPushButton::clicked, this, &frmRs_Dept::cmdDel_Click);
  connect(cmdDetail, &QPushButton::clicked, this, &frmRs_Dept::cmdDetail_Click);
  connect(CmdlistOption, &QPushButton::clicked, this, &frmRs_Dept::CmdlistOption_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmRs_Dept::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmRs_Dept::cmdQuit_Click);
  // currentIndexChanged also fires when code changes the index, which is why fillDeptCombo blocks
  // the signals while it rebuilds the list.
  connect(cboDept, &QComboBox::currentIndexChanged, this, &frmRs_Dept::cboDept_Click);
  connect(chkNoListCode, &QCheckBox::clicked, this, &frmRs_Dept::chkNoListCode_Click);
  connect(chkTotalMan, &QCheckBox::clicked, this, &frmRs_Dept::chkTotalMan_Click);
  connect(Tree1, &ui::KeyedTree::nodeClicked, this, &frmRs_Dept::Tree1_NodeClick);
  connect(Tree1, &ui::KeyedTree::nodeDoubleClicked, this, [this](const QString&) { Tree1_DblClick(); });
  connect(optDetail[0], &QRadioButton::clicked, this, [this] { optDetail_Click(0); });
  connect(optDetail[1], &QRadioButton::clicked, this, [this] { optDetail_Click(1); });
  connect(chkList, &QCheckBox::clicked, this, &frmRs_Dept::chkList_Click);
  connect(chkBmList, &QCheckBox::clicked, this, &frmRs_Dept::chkList_Click);
  // textChanged fires for setPlainText as well as for typing. loadingPages_ keeps a load from
  // counting as an edit, so pageChanged_ stands for what the user altered.
  connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
    if (!loadingPages_) pageChanged_[0] = true;
  });
  connect(Text2, &QPlainTextEdit::textChanged, this, [this] {
    if (!loadingPages_) pageChanged_[1] = true;
  });
  connect(cmdPosOk, &QPushButton::clicked, this, &frmRs_Dept::cmdPosOk_Click);
  connect(cmdPosCancel, &QPushButton::clicked, this, &frmRs_Dept::cmdPosCancel_Click);
  connect(TxtCode, &QLineEdit::returnPressed, TxtName, [this] { TxtName->setFocus(); });
  connect(TxtName, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  connect(txtNumber, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  // clicked is emitted for user clicks but not for setChecked, so cmdAdd_Click and cmdChg_Click
  // call relabelPanel themselves after setting this box.
  connect(Check1, &QCheckBox::clicked, this, &frmRs_Dept::Check1_Click);
  connect(cmdSave, &QPushButton::clicked, this, &frmRs_Dept::cmdSave_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmRs_Dept::cmdCancel_Click);
}

frmRs_Dept::~frmRs_Dept() = default;

// Lower case lets the comparisons with "trs_bm" hold for any spelling of the request: "tRs_Bm" is
// stored as "trs_bm".
void frmRs_Dept::setMyTable(const QString& table) { myTable_ = table.toLower(); }

// Either box alone is enough for the list. Clearing one while the other is checked stays in list
// mode and only changes the filter.
bool frmRs_Dept::listMode() const { return chkList->isChecked() || chkBmList->isChecked(); }

// Places everything from the current size, in twips. At the minimum of 9720 by 6900, frameH is
// 6900-540-60 = 6300 and rightW is 9720-3600-180 = 5940; the right frame then starts at 3720 and
// ends at 9660, leaving a margin of 60. Controls inside a frame use coordinates of that frame. The
// three pages share one rectangle, so at most one of them should be visible.
void frmRs_Dept::arrange() {
  const int w = std::max(widthTw(), kMinWidthTw);
  const int h = std::max(heightTw(), kMinHeightTw);
  int x = 60;
  for (QPushButton* b : {cmdAdd, cmdChg, cmdDel}) {
    place(b, x, 60, 1080, 375);
    x += 1140;
  }
  place(cmdDetail, x, 60, 1560, 375);
  place(CmdlistOption, x + 1620, 60, 1080, 375);
  place(cmdPrint, x + 2760, 60, 1200, 375);
  place(cmdQuit, w - 1140, 60, 1080, 375);

  const int top = 540, frameH = h - top - 60, leftW = 3600;
  place(fraLeft, 60, top, leftW, frameH);
  ui::place(lblTitle, 120, 90, leftW - 240, 255);
  ui::place(cboDept, 120, 390, leftW - 240, 315);
  ui::place(Tree1, 120, 780, leftW - 240, frameH - 1260);
  ui::place(chkNoListCode, 120, frameH - 420, 1680, 315);
  ui::place(chkTotalMan, 1860, frameH - 420, 1620, 315);

  const int rightW = w - leftW - 180;
  place(fraRight, leftW + 120, top, rightW, frameH);
  ui::place(optDetail[0], 120, 90, 1320, 315);
  ui::place(optDetail[1], 1500, 90, 900, 315);
  ui::place(chkBmList, rightW - 2700, 90, 1260, 315);
  ui::place(chkList, rightW - 1380, 90, 1260, 315);
  for (QWidget* page : std::initializer_list<QWidget*>{Text1, Text2, Grid1})
    ui::place(page, 120, 480, rightW - 240, frameH - 1020);
  ui::place(cmdPosOk, rightW - 2520, frameH - 480, 1140, 375);
  ui::place(cmdPosCancel, rightW - 1260, frameH - 480, 1140, 375);

  centerControl(*fraEdit, *this);
}

void frmRs_Dept::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  arrange();
}

bool frmRs_Dept::event(QEvent* e) {
  // When the window becomes active again with the shared connection closed, it is reopened before
  // a handler needs it. isLoaded keeps this from happening ahead of Form_Load.
  if (e->type() == QEvent::WindowActivate && isLoaded() && !rsConnOpen()) openRsConn();
  return ui::Form::event(e);
}

// Order matters: the table name is settled before anything reads it, and columns_ is set before
// cboDept_Click, whose fillList builds its query from it.
void frmRs_Dept::Form_Load() {
  if (myTable_.isEmpty()) myTable_ = QStringLiteral("trs_bm");
  resize(std::max(width(), minimumWidth()), std::max(height(), minimumHeight()));
  ui::centerForm(*this);
  lblTitle->setText(QStringLiteral("部门一览表"));
  setWindowTitle(QStringLiteral("部门与组织架构"));
  db::Connection& c = rsConn();
  const int language = rs().Language;
  columns_ = setupGridColumns(c, QStringLiteral("tRs_Bm"), *Grid1, false, 1, language);
  optDetail[0]->setChecked(true);
  fillDeptCombo({});

  // The blank entry goes in before the codes, so that index 0, which add and change use as a
  // reset, means no value chosen. If no code type is found for the column, the blank entry is the
  // whole list.
  for (auto [combo, column] : {std::pair{cboRsType, "fygxz"}, std::pair{cboGzType, "fGzName"}}) {
    combo->clear();
    combo->addItem(QString());
    const QString type = getFieldBriefType(c, QStringLiteral("tRsBasic"), QString::fromLatin1(column));
    if (!type.isEmpty()) fillBriefCombo(*combo, type, false);
  }

  cboDept->setCurrentIndex(0);
  // The index is already 0 after fillDeptCombo, so setting it again emits no signal; the first
  // tree has to be drawn by a direct call.
  cboDept_Click();

  // A count that fails keeps the model the window is known by.
  const db::Dialect& d = c.dialect();
  const int n = db::getTableCount(c, QStringLiteral("tSysFunc"), d.equalsNoCase(QStringLiteral("model_name")),
                                  {QStringLiteral("mnuRsbm")});
  // Only a count of exactly 0 selects the other name. model_ is what checkPower receives, with 1
  // for adding, 2 for changing, 3 for deleting and 4 for editing the texts.
  model_ = n == 0 ? QStringLiteral("mnuRsSysBm") : QStringLiteral("mnuRsbm");

  // The position box and the head count are offered for the department table alone; with another
  // table Check1 stays unchecked when adding.
  const bool depts = myTable_ == QLatin1String("trs_bm");
  Check1->setVisible(depts);
  chkTotalMan->setVisible(depts);
  chkTotalMan->setEnabled(depts);
}

// Empty means no filter, both for the all-departments entry and for a list without a selection.
// The combo holds names, so the code is looked up each time.
QString frmRs_Dept::chosenDeptCode() const {
  const QString name = cboDept->currentText();
  if (cboDept->currentIndex() <= 0 || name.isEmpty()) return {};
  return getCodeByName(myTable_, name);
}

// Rebuilds the list and selects keep again if it is still there, otherwise the first entry.
// Signals are blocked, so the tree does not follow by itself: a caller that may lose its choice
// has to compare and refill, as saveUnit does.
void frmRs_Dept::fillDeptCombo(const QString& keep) {
  const QSignalBlocker block(cboDept);
  fillCodeCombo(myTable_, *cboDept, rs().deptLimit, 0, false);
  cboDept->insertItem(0, kAllDepts);
  const int i = keep.isEmpty() ? 0 : getComboIndex(*cboDept, keep);
  cboDept->setCurrentIndex(i < 0 ? 0 : i);
}

// The state of chkNoListCode decides the shape of the node texts, and Tree1_NodeClick reads them
// by the same box. The tree therefore has to be refilled whenever the box changes.
void frmRs_Dept::fillTree() {
  fillCodeTree(*Tree1, myTable_, chosenDeptCode(), chkNoListCode->isChecked() ? 0 : -1, 1,
               chkTotalMan->isChecked() ? 1 : 0, 1);
  expandAllNodes(*Tree1);
}

void frmRs_Dept::fillList() {
  // An empty column list would give a SELECT without fields, so nothing is queried then.
  if (!listMode() || columns_.isEmpty()) return;
  db::Connection& c = rsConn();
  const db::Dialect& d = c.dialect();
  QStringList cols;
  for (const QString& f : columns_.split(u',')) cols << d.quote(f);
  QString sql = QStringLiteral("SELECT %1 FROM tRs_Bm WHERE 1=1").arg(cols.join(u','));
  db::Params params;
  const QString prefix = chosenDeptCode();
  if (!prefix.isEmpty()) {
    sql += QStringLiteral(" AND ") + codePrefixTerm(QStringLiteral("fCode"));
    // The prefix term takes the code twice, and the parameters follow the order of the markers in
    // the text; the fYnxj value must be added after them.
    params = {prefix, prefix};
  }
  // With both boxes checked there is no type filter. chkList alone asks for fYnxj = 1, the
  // positions, and chkBmList alone for fYnxj = 0, the departments.
  if (!(chkList->isChecked() && chkBmList->isChecked())) {
    sql += QStringLiteral(" AND fYnxj = ?");
    params.push_back(chkList->isChecked() ? 1 : 0);
  }
  db::Recordset r = c.open(sql + QStringLiteral(" ORDER BY ") + d.orderBy(QStringLiteral("fCode")), params);
  Grid1->setRedraw(false);
  Grid1->setMaxRows(int(r.RecordCount()));
  // Grid rows and columns count from 1 and recordset fields from 0: field 0 of the first record
  // goes to column 1, row 1. The fields come in the order of columns_, which has to match the
  // columns set up in the grid.
  for (int row = 1; !r.EOF_(); r.MoveNext(), ++row)
    for (int k = 0; k < r.fieldCount(); ++k) Grid1->SetText(k + 1, row, r[k].toString());
  Grid1->setRedraw(true);
  if (Grid1->MaxRows() == 0) showMessage(QStringLiteral("未有符合条件的记录"), ui::vbInformation);
}

void frmRs_Dept::cboDept_Click() {
  guarded("cboDept_Click", [this] {
    fillTree();
    fillList();
  });
}

void frmRs_Dept::chkNoListCode_Click() {
  guarded("chkNoListCode_Click", [this] { fillTree(); });
}

void frmRs_Dept::chkTotalMan_Click() {
  guarded("chkTotalMan_Click", [this] { fillTree(); });
}

void frmRs_Dept::Tree1_NodeClick(const QString& key) {
  // Unit nodes have the key "B" plus their code, for example "B0101". The bare "B" is no unit, so
  // a double click on it must not open the panel.
  if (key == QLatin1String("B")) {
    nodeSelected_ = false;
    return;
  }
  // Another unit's texts would replace the ones being written: they are kept or dropped first.
  if (textEditing_ && (pageChanged_[0] || pageChanged_[1]) &&
      !settleChangedText(cmdDetail->text(), ui::vbQuestion, [this] { return saveTexts(); })) {
    Tree1->select(QStringLiteral("B") + selCode_);
    return;
  }
  const bool position = Tree1->nodeImage(key) != QLatin1String("1");
  for (QRadioButton* o : optDetail) o->setEnabled(true);
  optDetail[0]->setText(position ? QStringLiteral("岗位描述") : QStringLiteral("部门职能"));
  const QString text = Tree1->nodeText(key);
  guarded("Tree1_NodeClick", [&] {
    // With codes shown the text is code, tab, name; without them the name comes first and the code
    // is looked up from it. That lookup relies on names being unique, which saveUnit checks before
    // it writes.
    if (!chkNoListCode->isChecked()) {
      selCode_ = text.section(u'\t', 0, 0);
      selName_ = text.section(u'\t', 1, 1);
    } else {
      selName_ = text.section(u'\t', 0, 0);
      selCode_ = getCodeByName(myTable_, selName_);
    }
    nodeSelected_ = true;
    loadPages();
  });
}

void frmRs_Dept::Tree1_DblClick() {
  if (nodeSelected_ && cmdChg->isEnabled()) cmdChg_Click();
}

// Replaces both pages with the stored texts of selCode_ and clears the change flags. Anything
// typed and not saved is lost, so callers settle that first.
void frmRs_Dept::loadPages() {
  QString t1, t2;
  getDetailTexts(myTable_, selCode_, t1, t2);
  loadingPages_ = true;
  Text1->setPlainText(t1);
  Text2->setPlainText(t2);
  loadingPages_ = false;
  pageChanged_[0] = pageChanged_[1] = false;
}

// The staff type and pay grade belong to positions, so they are hidden for a department; saveUnit
// likewise leaves them out of the unit then.
void frmRs_Dept::relabelPanel() {
  const bool position = Check1->isChecked();
  lblCode->setText(position ? QStringLiteral("岗位编号") : QStringLiteral("部门编码"));
  lblName->setText(position ? QStringLiteral("岗位名称") : QStringLiteral("部门名称"));
  for (QWidget* w : std::initializer_list<QWidget*>{lblRsType, cboRsType, lblGzType, cboGzType}) w->setVisible(position);
}

void frmRs_Dept::Check1_Click() { relabelPanel(); }

// Both editing states lock the top buttons, so one cannot start inside the other. The left side is
// locked only while the panel is open: during text editing the tree stays usable, which is why
// Tree1_NodeClick has to ask about changed texts.
void frmRs_Dept::updateButtons() {
  const bool idle = mode_ == None && !textEditing_;
  for (QPushButton* b : {cmdAdd, cmdChg, cmdDel, CmdlistOption, cmdPrint, cmdQuit}) b->setEnabled(idle);
  cmdDetail->setEnabled(idle && !listMode());
  fraLeft->setEnabled(mode_ == None);
  chkList->setEnabled(!textEditing_);
  chkBmList->setEnabled(!textEditing_);
}

// updateButtons reads mode_, so a caller opening the panel sets the mode first, and closing resets
// it here before the call. The form's cancel button moves to the panel's own while it is open.
void frmRs_Dept::setEditState(bool on) {
  if (!on) mode_ = None;
  updateButtons();
  centerControl(*fraEdit, *this);
  fraEdit->setVisible(on);
  if (on) fraEdit->raise();
  setCancelButton(on ? cmdCancel : cmdQuit);
}

void frmRs_Dept::clearBoxes() {
  for (QLineEdit* box : {TxtCode, TxtName, txtNumber}) ui::setBoxText(box, QString());
}

void frmRs_Dept::cmdAdd_Click() {
  guarded("cmdAdd_Click", [this] {
    if (checkPower(model_, 1) == 0) return;
    mode_ = Adding;
    // Adding starts from no selection, so after a cancelled entry a unit has to be clicked again
    // before it can be changed or deleted.
    selCode_.clear();
    selName_.clear();
    setEditState(true);
    Check1->setChecked(false);
    relabelPanel();
    cboRsType->setCurrentIndex(0);
    cboGzType->setCurrentIndex(0);
    // Called after the fields are set, so that the starting values are not taken for typed input
    // when the panel is cancelled.
    setInputSaved();
    TxtCode->setFocus();
  });
}

void frmRs_Dept::cmdChg_Click() {
  guarded("cmdChg_Click", [this] {
    if (checkPower(model_, 2) == 0) return;
    if (selCode_.isEmpty()) {
      showMessage(QStringLiteral("请选择部门或职务！"), ui::vbExclamation);
      return;
    }
    mode_ = Changing;
    clearBoxes();
    Check1->setChecked(false);
    cboRsType->setCurrentIndex(0);
    cboGzType->setCurrentIndex(0);
    ui::setBoxText(TxtCode, selCode_);
    ui::setBoxText(TxtName, selName_);
    int32_t limit = 0;
    uint8_t level = 0;
    QString title, grade;
    // If no details are found, the panel still opens with the code and name from the tree, and the
    // other fields keep the cleared values set above.
    if (getDeptInfo(selCode_, limit, level, title, grade)) {
      ui::setBoxText(txtNumber, QString::number(limit));
      Check1->setChecked(level != 0);
      setComboText(cboRsType, title);
      setComboText(cboGzType, grade);
    }
    relabelPanel();
    setEditState(true);
    setInputSaved();
    TxtCode->setFocus();
  });
}

void frmRs_Dept::cmdSave_Click() { saveEntry(); }

bool frmRs_Dept::saveTypedInput() { return saveEntry(); }

// Serves both the save button and the form's saveTypedInput. saved stays false when saveUnit
// throws, so a failed query counts as not saved.
bool frmRs_Dept::saveEntry() {
  bool saved = false;
  guarded("cmdSave_Click", [&] { saved = saveUnit(); });
  return saved;
}

void frmRs_Dept::Form_QueryUnload(int& cancel, int mode) {
  // The unit texts being written ask as their own 取消 does.
  if (mode != ui::vbFormCode && textEditing_ && (pageChanged_[0] || pageChanged_[1]) &&
      !settleChangedText(cmdDetail->text(), ui::vbQuestion, [this] { return saveTexts(); }))
    cancel = 1;
}

// Checks the entry, writes it, reports it, then refreshes the tree and the filter. Each refusal
// returns before the write and leaves the typed values in the panel.
bool frmRs_Dept::saveUnit() {
  const bool adding = mode_ == Adding;
  // Blanks around a code would break the tree's prefix order, around a name its uniqueness.
  const QString code = TxtCode->text().trimmed();
  const QString name = TxtName->text().trimmed();
  // Trimming comes first, so a field of blanks counts as empty. If both are empty, the code is
  // reported and gets the focus.
  if (code.isEmpty() || name.isEmpty()) {
    showMessage(kKind + (code.isEmpty() ? QStringLiteral("编码不能为空。") : QStringLiteral("名称不能为空。")));
    (code.isEmpty() ? TxtCode : TxtName)->setFocus();
    return false;
  }
  db::Connection& c = rsConn();
  const QString table = c.dialect().name(myTable_);
  // An unchanged code is not counted, since the unit's own row would be found and refuse the save.
  // Renaming unit "01" without touching its code thus skips this query and runs just the name
  // check.
  if (adding || code != selCode_) {
    if (countOf(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fCode = ?").arg(table), {code}) > 0) {
      showMessage(QStringLiteral("编号已存在。"), ui::vbExclamation);
      TxtCode->setFocus();
      return false;
    }
  }
  if (adding || name != selName_) {
    if (countOf(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fName = ?").arg(table), {name}) > 0) {
      showMessage(QStringLiteral("名称已存在。"), ui::vbExclamation);
      TxtName->setFocus();
      return false;
    }
  }
  DeptUnit unit;
  unit.code = code;
  unit.name = name;
  unit.limited = long(vb::Val(txtNumber->text()));
  unit.ynxj = Check1->isChecked() ? 1 : 0;
  if (unit.ynxj == 1) {
    unit.rz = cboRsType->currentText();
    unit.gzname = cboGzType->currentText();
  }
  // The old code and name are passed along with the new unit, so selCode_ and selName_ must still
  // hold the old values here.
  if (!saveDeptUnit(c, myTable_, adding, selCode_, selName_, unit)) {
    showMessage(kSaveError, ui::vbExclamation, windowTitle());
    return false;
  }
  // A change is reported under the old name, so this text is built before selName_ takes the new
  // one.
  const QString done = (adding ? name : selName_) + QStringLiteral(": ") +
                       (unit.ynxj == 1 ? QStringLiteral("岗位") : kKind) +
                       (adding ? QStringLiteral("新增") : QStringLiteral("修改")) + QStringLiteral("完毕！");
  showMessage(done, ui::vbInformation);
  writeLog(done);
  if (adding) {
    // After adding, the panel stays open in the same mode with empty boxes, ready for the next
    // unit; it is left through cancel.
    TxtCode->setFocus();
  } else {
    // The unit stays selected under its new code and name.
    selCode_ = code;
    selName_ = name;
    setEditState(false);
  }
  clearBoxes();
  setInputSaved();
  const QString chosen = cboDept->currentText();
  fillTree();
  fillDeptCombo(chosen);
  // If the filter's own department was renamed, its old name is gone from the list and the choice
  // falls back to all departments. The tree drawn just before used the old choice and has to be
  // drawn again.
  if (cboDept->currentText() != chosen) fillTree();
  return true;
}

void frmRs_Dept::cmdCancel_Click() {
  // A click asks as Esc does; what is typed goes only with the clerk's 否.
  if (!confirmDropInput()) return;
  // The panel is given up in the database sense too: nothing was written while it was open, so
  // clearing the boxes is all there is to undo.
  setInputSaved();
  clearBoxes();
  setEditState(false);
}

void frmRs_Dept::cmdDel_Click() {
  guarded("cmdDel_Click", [this] { deleteUnit(); });
}

// Refuses a department that still has units below it or staff in it, asks, then deletes. The
// selection is cleared at the end, since selCode_ would otherwise name a deleted row.
void frmRs_Dept::deleteUnit() {
  if (checkPower(model_, 3) == 0) return;
  if (selCode_.isEmpty()) return;
  const QString code = selCode_, name = selName_;
  db::Connection& c = rsConn();
  if (myTable_ == QLatin1String("trs_bm")) {
    // The prefix term matches the unit itself as well, so the length test leaves just the longer
    // codes: for "01", "0102" counts (4 > 2) and "01" does not. The code is passed three times,
    // twice for the prefix term and once for the length.
    if (countOf(QStringLiteral("SELECT COUNT(*) FROM tRs_Bm WHERE ") + codePrefixTerm(QStringLiteral("fCode")) +
                    QStringLiteral(" AND LENGTH(fCode) > LENGTH(CAST(? AS TEXT))"),
                {code, code, code}) > 0) {
      showMessage(QStringLiteral("该") + kKind + QStringLiteral("尚有下级,不能删除。"));
      return;
    }
    // An exact match is enough here, because the check above has already ruled out units below
    // this one.
    if (countOf(QStringLiteral("SELECT COUNT(*) FROM tRsBasic WHERE fBmCode = ?"), {code}) > 0) {
      showMessage(QStringLiteral("该") + kKind + QStringLiteral("尚有职员,不能删除。"));
      return;
    }
  }
  if (showMessage(QStringLiteral("是否删除 ") + kKind + QStringLiteral(" ( ") + name + QStringLiteral(" ) ?"), ui::vbYesNo) !=
      ui::vbYes)
    return;
  if (!deleteDeptUnit(c, myTable_, code, name)) {
    showMessage(kSaveError, ui::vbExclamation, windowTitle());
    return;
  }
  Tree1->remove(QStringLiteral("B") + code);
  writeLog(QStringLiteral("删除") + kKind + u':' + code + u'-' + name);
  selCode_.clear();
  selName_.clear();
  nodeSelected_ = false;
}

// Keeps the flag, the buttons, the read-only state and the form's cancel button in step; setting
// textEditing_ alone would leave the pages locked.
void frmRs_Dept::setTextEditState(bool on) {
  textEditing_ = on;
  updateButtons();
  Text1->setReadOnly(!on);
  Text2->setReadOnly(!on);
  cmdPosOk->setVisible(on);
  cmdPosCancel->setVisible(on);
  setCancelButton(on ? cmdPosCancel : cmdQuit);
}

void frmRs_Dept::cmdDetail_Click() {
  guarded("cmdDetail_Click", [this] {
    if (checkPower(model_, 4) == 0) return;
    // Texts belong to a unit: without one there is nothing to save them to.
    if (selCode_.isEmpty()) {
      showMessage(QStringLiteral("请选择部门或职务！"), ui::vbExclamation);
      return;
    }
    setTextEditState(true);
    pageChanged_[0] = pageChanged_[1] = false;
    (optDetail[1]->isChecked() ? Text2 : Text1)->setFocus();
  });
}

bool frmRs_Dept::saveTexts() {
  // Nothing to write counts as success, so a caller that asks for a save can go on.
  if (!pageChanged_[0] && !pageChanged_[1]) return true;
  try {
    db::Connection& c = rsConn();
    QStringList sets;
    db::Params params;
    // Only changed pages are written, and the unit code comes last to match the WHERE marker. With
    // just the second page changed, the statement sets fDetail2 and the parameters are that text
    // and the code.
    if (pageChanged_[0]) {
      sets << QStringLiteral("fDetail1 = ?");
      params.push_back(Text1->toPlainText());
    }
    if (pageChanged_[1]) {
      sets << QStringLiteral("fDetail2 = ?");
      params.push_back(Text2->toPlainText());
    }
    params.push_back(selCode_);
    // A throw before the commit goes to the handler below, which reports the failure and returns
    // false. The change flags are cleared after the commit, so a failed save leaves the texts
    // marked as changed.
    db::Transaction tx = c.begin();
    const int n = c.execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE fCode = ?").arg(c.dialect().name(myTable_), sets.join(QStringLiteral(", "))),
        params);
    // A unit deleted meanwhile takes no text: that is no save.
    if (n == 0) throw db::Error(QStringLiteral("no row of ") + selCode_);
    tx.commit();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Rs_Ocx: frmRs_Dept.saveTexts: %s\n", e.what());
    showMessage(kSaveError, ui::vbExclamation, windowTitle());
    return false;
  }
  showMessage(cmdDetail->text() + QStringLiteral("存盘完毕!"), ui::vbInformation);
  pageChanged_[0] = pageChanged_[1] = false;
  return true;
}

void frmRs_Dept::cmdPosOk_Click() { saveTexts(); }

void frmRs_Dept::cmdPosCancel_Click() {
  if (pageChanged_[0] || pageChanged_[1]) {
    const int answer = showMessage(cmdDetail->text() + QStringLiteral("内容已经改变，是否存盘？"),
                                   ui::vbYesNoCancel | ui::vbQuestion);
    // The texts stay changed: a later 取消 or close asks again rather than drop them.
    if (answer == ui::vbCancel) return;
    if (answer == ui::vbYes) {
      // Editing stays on after this save. Once it has succeeded the flags are clear, and the next
      // cancel leaves without asking; after a failure it asks again.
      saveTexts();
      return;
    }
  }
  // Reached when nothing was changed or the answer was no: the stored texts come back first, then
  // the pages are locked.
  guarded("cmdPosCancel_Click", [this] { loadPages(); });
  setTextEditState(false);
}

// In list mode both pages stay hidden whatever the index, since the grid occupies the same place.
void frmRs_Dept::optDetail_Click(int index) {
  Text1->setVisible(index == 0 && !listMode());
  Text2->setVisible(index == 1 && !listMode());
}

void frmRs_Dept::chkList_Click() {
  const bool list = listMode();
  for (QRadioButton* o : optDetail) o->setVisible(!list);
  updateButtons();
  CmdlistOption->setVisible(list);
  chkBmList->setVisible(list);
  cmdPrint->setText(list ? QStringLiteral("列表打印") : QStringLiteral("打印(&P)"));
  Grid1->setVisible(list);
  // Goes through the same method as a click, so leaving the list brings back the page whose button
  // is still checked.
  optDetail_Click(optDetail[1]->isChecked() ? 1 : 0);
  guarded("chkList_Click", [this] { fillList(); });
}

void frmRs_Dept::CmdlistOption_Click() {
  guarded("CmdlistOption_Click", [this] {
    // An empty result leaves the columns as they are. Otherwise the grid and columns_ are set up
    // again together before the refill, because fillList puts fields into columns by position.
    if (gotoBrief(QStringLiteral("tRs_Bm"), QString(), 5).isEmpty()) return;
    columns_ = setupGridColumns(rsConn(), QStringLiteral("tRs_Bm"), *Grid1, false, 1, rs().Language);
    fillList();
  });
}

void frmRs_Dept::cmdPrint_Click() {
  guarded("cmdPrint_Click", [this] {
    if (!listMode()) {
      printTree(*Tree1, windowTitle());
      return;
    }
    QStringList fields{kKind, cboDept->currentText()};
    printGrid(fields, Grid1, QStringLiteral("部门职务列表"), QString());
  });
}

void frmRs_Dept::cmdQuit_Click() {
  // Asked before the unload, so a refusal leaves the window open and unchanged.
  if (!confirmDropInput()) return;
  ui::WaitCursor wait;
  unload();
}

void openDeptWindow(const WindowRequest& request) {
  frmRs_Dept f;
  // Property names are compared without regard to case and other properties are skipped. This has
  // to happen before showModal, as Form_Load falls back to "trs_bm" when no table was set.
  for (const auto& [name, value] : request.props)
    if (name.compare(QLatin1String("myTable"), Qt::CaseInsensitive) == 0) f.setMyTable(value.toString());
  ui::showModal(f);
}

}  // namespace zk_Rs_Ocx
