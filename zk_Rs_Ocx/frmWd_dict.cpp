/*
 * Runs a maximised window that shows a dictionary table as a tree of codes and lets the user add,
 * change, delete and print its nodes and edit the text of one. A click on a node goes through
 * loadRecord, which fills the boxes and Text1 and sets curCode_ and curName_, the pair that
 * change, delete and content saving act on. Two modes lock parts of the window: setPanelMode opens
 * the entry panel, whose save is saveEntry, and setContentMode opens Text1, whose save is
 * saveContent. editMode_ tells saveEntry whether to insert or update, and contentChanged_ marks
 * text not yet stored.
 */
#include "zk_Rs_Ocx/frmWd_dict.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "ui/ByteLimit.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_Rs_Ocx/mdlPasschk.h"
#include "zk_Rs_Ocx/mdlRsConn.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlRs_Print.h"
#include "zk_Rs_Ocx/mdlRs_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlWdDoc.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>

namespace zk_Rs_Ocx {

namespace {

// Key of the tree's root and also the prefix of the node keys below it: the node of code 0102 has
// the key B0102, as cmdDel_Click builds it.
const QString kRoot = QStringLiteral("B");
constexpr int kButtonH = 375;
constexpr int kButtonW = 1080;

// Writes to standard error only. A caller that wants the user to know must show a message as well,
// as saveEntry does with showSaveError.
void report(const char* where, const std::exception& e) { std::fprintf(stderr, "zk_Rs_Ocx: frmWd_dict %s: %s\n", where, e.what()); }

}  // namespace

frmWd_dict::frmWd_dict(QWidget* parent) : frmWd_Layout(parent) {
  setObjectName(QStringLiteral("frmWd_dict"));
  setWindowTitle(QStringLiteral("企业辞典"));
  hasViews_ = false;

  cmdAdd = new QPushButton(QStringLiteral("新增(&A)"), fraTop);
  cmdChg = new QPushButton(QStringLiteral("修改(&C)"), fraTop);
  cmdDel = new QPushButton(QStringLiteral("删除(&D)"), fraTop);
  cmdDetail = new QPushButton(QStringLiteral("填写内容"), fraTop);
  cmdPrint = new QPushButton(QStringLiteral("列表打印"), fraTop);
  cmdQuit = new QPushButton(QStringLiteral("返回>>"), fraTop);
  // Each of these three starts where the one before ends plus a gap of 30: 120 + 1080 + 30 = 1230,
  // and 1230 + 1080 + 30 = 2340.
  ui::place(cmdAdd, 120, 180, kButtonW, kButtonH);
  ui::place(cmdChg, 1230, 180, kButtonW, kButtonH);
  ui::place(cmdDel, 2340, 180, kButtonW, kButtonH);
  for (QPushButton* b : {cmdDetail, cmdPrint, cmdQuit}) ui::place(b, 0, 180, kButtonW, kButtonH);

  Tree1->setImageList(codeTreeImages());
  lblTitle = new QLabel(QStringLiteral("企业辞典一览表"), fraLeft);
  chkNoListCode->setText(QStringLiteral("不显示<编号>"));
  ui::place(lblTitle, 60, 135, 3000, 255);
  ui::place(chkNoListCode, 60, 6100, 1800, 300);

  // The dictionary has no picture: its one option is the content's caption line.
  disconnect(optDetail0, nullptr, this, nullptr);
  optDetail0->setText(QStringLiteral("内容"));
  ui::place(optDetail0, 30, 105, 5000, 300);
  optDetail1->hide();
  cmdPosOk = new QPushButton(QStringLiteral("确定"), fraRight);
  cmdPosCancel = new QPushButton(QStringLiteral("取消"), fraRight);
  ui::place(cmdPosOk, 0, 6100, kButtonW, kButtonH);
  ui::place(cmdPosCancel, 0, 6100, kButtonW, kButtonH);
  cmdPosOk->hide();
  cmdPosCancel->hide();

  // A child of the form itself, not of one of its frames, so that setPanelMode can raise it above
  // them all. The filled background keeps what lies beneath from showing through.
  Picture1 = new QFrame(this);
  Picture1->setFrameShape(QFrame::Panel);
  Picture1->setFrameShadow(QFrame::Raised);
  Picture1->setAutoFillBackground(true);
  lblAction = new QLabel(QStringLiteral("辞典新增:"), Picture1);
  OptType0 = new QRadioButton(QStringLiteral("辞典类"), Picture1);
  OptType1 = new QRadioButton(QStringLiteral("辞典"), Picture1);
  lblCode = new QLabel(QStringLiteral("辞典编码:"), Picture1);
  TxtCode = new QLineEdit(Picture1);
  lblName = new QLabel(QStringLiteral("辞典名称:"), Picture1);
  TxtName = new QLineEdit(Picture1);
  lblNumber = new QLabel(QStringLiteral("限定人数:"), Picture1);
  txtNumber = new QLineEdit(Picture1);
  txtNumber->setAlignment(Qt::AlignRight);
  txtNumber->setMaxLength(6);
  lblNumber->hide();
  txtNumber->hide();
  cmdSave = new QPushButton(QStringLiteral("确定"), Picture1);
  cmdCancel = new QPushButton(QStringLiteral("取消>>"), Picture1);
  ui::place(Picture1, 0, 0, 4800, 2100);
  ui::place(lblAction, 150, 135, 1200, 255);
  ui::place(OptType0, 1400, 105, 1300, 300);
  ui::place(OptType1, 2800, 105, 1300, 300);
  ui::place(lblCode, 240, 615, 1000, 255);
  ui::place(TxtCode, 1300, 570, 2400, 315);
  ui::place(lblName, 240, 1005, 1000, 255);
  ui::place(TxtName, 1300, 960, 3200, 315);
  ui::place(cmdSave, 1300, 1500, kButtonW, kButtonH);
  ui::place(cmdCancel, 2500, 1500, kButtonW, kButtonH);
  Picture1->hide();

  checkKeyLen(TxtCode, 15);
  checkKeyLen(TxtName, 20);
  for (QLineEdit* box : {TxtCode, TxtName}) box->installEventFilter(this);
  // findChildren sees only buttons that already exist, so this must follow the creation of the
  // last one. In a dialog an auto-default button would take the Enter key, which eventFilter uses
  // to move between the boxes.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  setCancelButton(cmdQuit);
  // The panel's entry is the work. The tree and its options are not; the content asks its
  // own question.
  trackInput();
  for (QWidget* w : std::initializer_list<QWidget*>{fraLeft, optDetail0, optDetail1, Text1}) ignoreInput(w);

  connect(cmdAdd, &QPushButton::clicked, this, &frmWd_dict::cmdAdd_Click);
  connect(cmdChg, &QPushButton::clicked, this, &frmWd_dict::cmdChg_Click);
  connect(cmdDel, &QPushButton::clicked, this, &frmWd_dict::cmdDel_Click);
  connect(cmdDetail, &QPushButton::clicked, this, &frmWd_dict::cmdDetail_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmWd_dict::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmWd_dict::cmdQuit_Click);
  connect(cmdSave, &QPushButton::clicked, this, &frmWd_dict::cmdSave_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmWd_dict::cmdCancel_Click);
  connect(cmdPosOk, &QPushButton::clicked, this, &frmWd_dict::cmdPosOk_Click);
  connect(cmdPosCancel, &QPushButton::clicked, this, &frmWd_dict::cmdPosCancel_Click);
  // clicked fires for the user's clicks but not for setChecked, so code that sets a type button
  // must call OptType_Click itself to get the captions right.
  connect(OptType0, &QRadioButton::clicked, this, &frmWd_dict::OptType_Click);
  connect(OptType1, &QRadioButton::clicked, this, &frmWd_dict::OptType_Click);
  connect(chkNoListCode, &QCheckBox::clicked, this, &frmWd_dict::rebuildTree);
  connect(Tree1, &ui::KeyedTree::nodeClicked, this, &frmWd_dict::Tree1_NodeClick);
  // The key is dropped: the click before it has already loaded the node, and Tree1_DblClick needs
  // only nodeFlag_.
  connect(Tree1, &ui::KeyedTree::nodeDoubleClicked, this, [this](const QString&) { Tree1_DblClick(); });
  connect(Text1, &QPlainTextEdit::textChanged, this, &frmWd_dict::Text1_Change);
}

// The widgets need no delete here, as each has a Qt parent that destroys it.
frmWd_dict::~frmWd_dict() = default;

// The read-only state of Text1 is itself the record of content mode; setContentMode is what flips
// it, so no second flag can disagree with it.
bool frmWd_dict::contentEditing() const { return !Text1->isReadOnly(); }

// Sets the table and wording that the rest of the window relies on. It must run before
// rebuildTree, loadRecord or a save, all of which pass myTable_ on; setMyTable stores the name in
// lower case.
void frmWd_dict::initDictionary() {
  setMyTable(kWdDict);
  typeWord_ = QStringLiteral("辞典");
  lblTitle->setText(QStringLiteral("企业辞典一览表"));
  OptType0->setChecked(true);
  OptType_Click();
  setWindowTitle(QStringLiteral("企业辞典"));
}

void frmWd_dict::Form_Load() {
  curCode_.clear();
  curName_.clear();
  ui::centerForm(*this);
  setWindowState(windowState() | Qt::WindowMaximized);
  initDictionary();
  optDetail0->setChecked(true);
  rebuildTree();
}

// Each time the window becomes active openRsConn runs before the base class sees the event. The
// event is not consumed.
bool frmWd_dict::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) openRsConn();
  return frmWd_Layout::event(e);
}

// Enter in the code box goes to the name box, and Enter there goes to the next widget in the tab
// order. Returning true swallows the key, so nothing else reacts to it.
bool frmWd_dict::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == TxtCode) {
        TxtName->setFocus();
        return true;
      }
      if (watched == TxtName) {
        focusNextChild();
        return true;
      }
    }
  }
  return frmWd_Layout::eventFilter(watched, event);
}

// Fills the tree again from the table and opens all its nodes. The check box decides whether codes
// are part of the node texts, which is why its click lands here and why Tree1_NodeClick copes with
// both forms. An exception is only reported, and does not reach the caller.
void frmWd_dict::rebuildTree() {
  try {
    fillCodeTree(*Tree1, myTable_, QString(), chkNoListCode->isChecked() ? 0 : -1, 1, 0, 1);
    expandAllNodes(*Tree1);
  } catch (const std::exception& e) {
    report("rebuildTree", e);
  }
}

// Copies the stored row into the boxes, the type buttons and Text1, then takes curCode_ and
// curName_ from the boxes. A ynxj of 1 selects OptType1, any other value OptType0.
void frmWd_dict::loadRecord(const QString& code) {
  std::optional<WdRow> row;
  try {
    row = loadWdRow(rsConn(), myTable_, code);
  } catch (const std::exception& e) {
    report("loadRecord", e);
  }
  if (row) {
    ui::setBoxText(TxtCode, row->code);
    ui::setBoxText(TxtName, row->name);
    Text1->setPlainText(row->detail);
    (row->ynxj == 1 ? OptType1 : OptType0)->setChecked(true);
    OptType_Click();
    // Read back from the editor and not from row->detail, because QPlainTextEdit normalises line
    // ends: a stored CR LF comes back as a single LF. Comparing with the raw text would show a
    // change where none was made.
    savedContent_ = Text1->toPlainText();
  }
  // Must come after setPlainText, whose textChanged signal has just set the flag through
  // Text1_Change.
  contentChanged_ = false;
  curCode_ = TxtCode->text();
  curName_ = TxtName->text();
  optDetail0->setText(QStringLiteral("内容 (") + curName_ + u')');
}

// Leaves no current node and preselects the entry type, ready for cmdAdd_Click. Clearing Text1
// also fires Text1_Change, so the flag is reset last.
void frmWd_dict::clearRecordView() {
  curCode_.clear();
  curName_.clear();
  Text1->clear();
  ui::setBoxText(TxtCode, QString());
  ui::setBoxText(TxtName, QString());
  OptType1->setChecked(true);
  OptType_Click();
  contentChanged_ = false;
}

void frmWd_dict::Tree1_NodeClick(const QString& key) {
  // The root is no record: it only clears nodeFlag_, so that a double click on it does not open
  // the change panel.
  if (key == kRoot) {
    nodeFlag_ = false;
    return;
  }
  nodeFlag_ = true;
  const QString text = Tree1->nodeText(key);
  QString code;
  QString name;
  try {
    // With codes shown the text holds code and name around a tab, and parts 1 and 2 are taken.
    // Without a tab the text is the name alone and the code is looked up by it, which works
    // because saveEntry refuses a name that already has a code.
    if (text.contains(u'\t')) {
      code = splitCodeName(text, 1);
      name = splitCodeName(text, 2);
    } else {
      name = text;
      code = getCodeByName(kWdDict, name);
    }
  } catch (const db::Error& e) {
    report("Tree1_NodeClick", e);
    return;
  }
  // The tree stays usable during content editing, so unsaved text can be pending here. The
  // question must come before curCode_ changes, since saveContent stores under curCode_ and would
  // otherwise write the old text to the new node.
  if (contentChanged_ &&
      showMessage(cmdDetail->text() + QStringLiteral("内容已经改变，是否存盘？"), ui::vbYesNo | ui::vbQuestion) == ui::vbYes)
    saveContent();
  curCode_ = code;
  curName_ = name;
  loadRecord(code);
}

void frmWd_dict::Tree1_DblClick() {
  // cmdChg is disabled while the panel or the content is open, so testing it keeps a double click
  // from starting a change in the middle of either.
  if (nodeFlag_ && cmdChg->isEnabled()) cmdChg_Click();
}

// Disabling fraLeft along with the buttons keeps the tree from changing curCode_ while the panel
// is open; saveEntry relies on it as the key of the row being changed.
void frmWd_dict::setPanelMode(bool on) {
  // The list type is spelled out because the pointers are of different classes and a braced list
  // of them gives the compiler no single type to deduce.
  for (QWidget* w : std::initializer_list<QWidget*>{cmdDetail, cmdAdd, cmdChg, cmdDel, cmdPrint, cmdQuit, fraLeft})
    w->setEnabled(!on);
  if (on) {
    centerControl(*Picture1, *this);
    Picture1->show();
    Picture1->raise();
  } else {
    Picture1->hide();
  }
}

// Unlike setPanelMode this leaves fraLeft enabled, so another node can be chosen during editing.
// The cancel role moves to cmdPosCancel, so cancelling ends the editing and not the window.
void frmWd_dict::setContentMode(bool on) {
  for (QPushButton* b : {cmdDetail, cmdPrint, cmdQuit, cmdAdd, cmdChg, cmdDel}) b->setEnabled(!on);
  cmdPosOk->setVisible(on);
  cmdPosCancel->setVisible(on);
  setCancelButton(on ? cmdPosCancel : cmdQuit);
  Text1->setReadOnly(!on);
}

// Changes captions only. The type that is stored is read from OptType1 in saveEntry.
void frmWd_dict::OptType_Click() {
  const bool entry = OptType1->isChecked();
  lblCode->setText(entry ? QStringLiteral("辞典编号:") : QStringLiteral("分类编号:"));
  lblName->setText(entry ? QStringLiteral("辞典名称:") : QStringLiteral("分类名称:"));
}

void frmWd_dict::cmdAdd_Click() {
  editMode_ = 1;
  lblAction->setText(QStringLiteral("辞典新增:"));
  clearRecordView();
  setPanelMode(true);
  setCancelButton(cmdCancel);
  // Comes after clearRecordView, so that the emptied boxes, and not what they held before, count
  // as the saved state.
  setInputSaved();
  TxtCode->setFocus();
}

void frmWd_dict::cmdChg_Click() {
  if (curCode_.isEmpty()) return;
  editMode_ = 2;
  lblAction->setText(QStringLiteral("辞典修改:"));
  // Reads the row again, so the panel starts from what is stored now and the boxes are filled even
  // after an earlier save or cancel emptied them.
  loadRecord(curCode_);
  setPanelMode(true);
  setCancelButton(cmdCancel);
  setInputSaved();
}

void frmWd_dict::cmdSave_Click() { saveEntry(); }

bool frmWd_dict::saveTypedInput() { return saveEntry(); }

// Checks the trimmed code and name, writes the node, then brings log, tree and current node up to
// date. Each refusal returns before anything is written and leaves the boxes as typed.
bool frmWd_dict::saveEntry() {
  const QString code = TxtCode->text().trimmed();
  const QString name = TxtName->text().trimmed();
  if (code.isEmpty()) {
    showMessage(typeWord_ + QStringLiteral("编码不能为空。"), ui::vbOKOnly);
    return false;
  }
  if (name.isEmpty()) {
    showMessage(typeWord_ + QStringLiteral("名称不能为空。"), ui::vbOKOnly);
    return false;
  }
  const bool adding = editMode_ == 1;
  try {
    // When changing, the code is looked up only if it differs from the current one, because the
    // row would otherwise find itself. Correcting just the name of 0102 skips this test and runs
    // the name test below; adding runs both.
    if ((adding || code != curCode_) && wdCodeExists(rsConn(), myTable_, code)) {
      showMessage(QStringLiteral("编号已存在。"), ui::vbExclamation);
      TxtCode->setFocus();
      return false;
    }
    if ((adding || name != curName_) && !getCodeByName(kWdDict, name).isEmpty()) {
      showMessage(QStringLiteral("名称已存在。"), ui::vbExclamation);
      TxtName->setFocus();
      return false;
    }
  } catch (const std::exception& e) {
    report("cmdSave_Click", e);
    showSaveError();
    return false;
  }
  WdRow row;
  row.code = code;
  row.name = name;
  row.ynxj = OptType1->isChecked() ? 1 : 0;
  {
    ui::WaitCursor wait;
    // curCode_ is still the old code at this point and row.code the new one, so a change of code
    // can find its row. curCode_ may be replaced only after this succeeds.
    if (!saveWdNode(rsConn(), myTable_, adding, curCode_, row)) {
      showSaveError();
      return false;
    }
  }
  // After an addition the panel stays open with empty boxes and the focus on the code, ready for
  // the next one. A change closes the panel.
  if (adding) {
    writeLog(QStringLiteral("增加") + typeWord_ + u':' + name);
    TxtCode->setFocus();
  } else {
    // Logs the name from before the change, so this must precede the assignment of curName_.
    writeLog(QStringLiteral("修改") + typeWord_ + u':' + curName_);
    // The renamed row stays the one that change, delete and content act on.
    curCode_ = code;
    curName_ = name;
    setPanelMode(false);
    setCancelButton(cmdQuit);
  }
  setInputSaved();
  ui::setBoxText(TxtCode, QString());
  ui::setBoxText(TxtName, QString());
  rebuildTree();
  return true;
}

void frmWd_dict::cmdCancel_Click() {
  // A click asks as Esc does; what is typed goes only with the clerk's 否.
  if (!confirmDropInput()) return;
  setInputSaved();
  editMode_ = 0;
  ui::setBoxText(TxtCode, QString());
  ui::setBoxText(TxtName, QString());
  setPanelMode(false);
  setCancelButton(cmdQuit);
  contentChanged_ = false;
}

void frmWd_dict::cmdDel_Click() {
  if (curCode_.isEmpty()) return;
  const bool isClass = OptType0->isChecked();
  const QString label = (isClass ? QStringLiteral("辞典类") : QStringLiteral("辞典")) + QStringLiteral(" ( ") + curName_ +
                        QStringLiteral(" )");
  // On false nothing here changes: the node stays in the tree and stays current.
  if (!deleteNode(myTable_, curCode_, isClass, label, QStringLiteral("辞典"), [this] { showSaveError(); })) return;
  Tree1->remove(kRoot + curCode_);
  writeLog(QStringLiteral("删除:") + label);
  // Last, because the node key above is built from curCode_, which this empties.
  clearRecordView();
}

// Does not test for a current node; the message for a missing one is handed to storeContent at
// save time.
void frmWd_dict::cmdDetail_Click() {
  setContentMode(true);
  contentChanged_ = false;
  Text1->setFocus();
}

void frmWd_dict::Text1_Change() { contentChanged_ = true; }

// Stores Text1 under curCode_. Only success moves savedContent_ and drops the flag, so after a
// failure the text still counts as changed.
bool frmWd_dict::saveContent() {
  if (!storeContent(myTable_, curCode_, QStringLiteral("未选定辞典或该辞典已不存在,内容未存盘!"),
                    [this] { showSaveError(); }))
    return false;
  showMessage(cmdDetail->text() + QStringLiteral("存盘完毕!"), ui::vbInformation);
  savedContent_ = Text1->toPlainText();
  contentChanged_ = false;
  return true;
}

// Unchanged text is not written. Editing stays on either way; cmdPosCancel_Click is what leaves
// it.
void frmWd_dict::cmdPosOk_Click() {
  if (contentChanged_) saveContent();
}

void frmWd_dict::cmdPosCancel_Click() {
  // A false answer keeps the editor open with its text. The flag and the last saved text go along
  // so that the helper can judge the change, and the lambda gives it access to the private save.
  if (!settleChangedContent(contentChanged_, savedContent_, [this] { return saveContent(); })) return;
  setContentMode(false);
}

void frmWd_dict::cmdPrint_Click() { printTree(*Tree1, QStringLiteral("企业辞典")); }

void frmWd_dict::showSaveError() { showMessage(QStringLiteral("存盘错误!"), ui::vbExclamation, QStringLiteral("企业辞典")); }

void openDictWindow(const WindowRequest&) {
  // The form lives on the stack, so its state lasts for this one call and each opening starts
  // anew.
  frmWd_dict f;
  ui::showModal(f);
}

}  // namespace zk_Rs_Ocx
