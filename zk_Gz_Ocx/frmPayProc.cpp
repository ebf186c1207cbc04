/*
 * Maintains the list of work processes: a tree on one side, boxes for code, name and requirements
 * on the other. Clicking a node fills the boxes and remembers which process they show; adding,
 * changing and deleting then go through the process functions, and the tree is built anew from the
 * database. Changing and deleting work on the remembered code, not on what the code box holds at
 * that moment, so the two must be kept in step after each save. Database errors are all reported
 * in one wrapper, whose result tells the caller whether to go on.
 */
#include "zk_Gz_Ocx/frmPayProc.h"

#include "db/Error.h"
#include "ui/ByteLimit.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzDispatch.h"
#include "zk_Gz_Ocx/mdlPayProc.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>

namespace zk_Gz_Ocx {

namespace {

const QString kTitle = QStringLiteral("工资管理");
const QString kCodeTitle = QStringLiteral("工序");

QString picture(int n) {
  switch (n) {
    case 2: return QStringLiteral("mycomp");
    case 3: return QStringLiteral("openfold");
    default: return QStringLiteral("clsdfold");
  }
}

// The limit counts bytes, not characters, so text outside ASCII reaches it with fewer than 20
// characters.
void limit20(QLineEdit* box) {
  ui::ByteLimitRules rules;
  rules.maxBytes = 20;
  rules.pasteTooLong = [] { showMessage(getResText(144), ui::vbInformation); };
  ui::limitBytes(box, rules);
}

}  // namespace

frmPayProc::frmPayProc(QWidget* parent) : ui::Form(parent) {
  setWindowTitle(QStringLiteral("设定工序"));
  setFixedSizeTw(8040, 5340);

  auto* heading = new QLabel(QStringLiteral("设定工序"), this);
  QFont big = heading->font();
  big.setPointSize(14);
  big.setBold(true);
  heading->setFont(big);
  heading->setAlignment(Qt::AlignCenter);
  place(heading, 120, 90, 7800, 420);

  Tree1 = new ui::KeyedTree(this);
  Tree1->setImageList(ui::ImageList::standard());
  place(Tree1, 120, 600, 3840, 4560);

  auto label = [this](const QString& text, int top) {
    auto* l = new QLabel(text, this);
    place(l, 4140, top + 45, 960, 255);
    return l;
  };
  label(QStringLiteral("工序编号"), 600);
  label(QStringLiteral("工序名称"), 1020);
  label(QStringLiteral("工艺要求"), 1440);
  TxtCode = new QLineEdit(this);
  TxtName = new QLineEdit(this);
  TxtAsk = new QPlainTextEdit(this);
  place(TxtCode, 5160, 600, 2760, 315);
  place(TxtName, 5160, 1020, 2760, 315);
  place(TxtAsk, 5160, 1440, 2760, 1620);
  limit20(TxtCode);
  limit20(TxtName);

  Labelcopy = new QLabel(QStringLiteral("复制工序编号:"), this);
  TxtCcode = new QLineEdit(this);
  place(Labelcopy, 4140, 3225, 1260, 255);
  place(TxtCcode, 5400, 3180, 2520, 315);
  // The copy row starts hidden; the check made on leaving the code box brings it up when it
  // applies.
  showCopy(false);

  asAqx = new QPushButton(QStringLiteral("清空"), this);
  Command1 = new QPushButton(QStringLiteral("新增"), this);
  Command4 = new QPushButton(QStringLiteral("修改"), this);
  Command2 = new QPushButton(QStringLiteral("删除"), this);
  Command3 = new QPushButton(QStringLiteral("返回>>"), this);
  place(asAqx, 4140, 3780, 1140, 375);
  place(Command1, 5460, 3780, 1140, 375);
  place(Command4, 6780, 3780, 1140, 375);
  place(Command2, 4140, 4320, 1140, 375);
  place(Command3, 6780, 4780, 1140, 375);
  // Enter in the one-line boxes is used to step to the next field, so no button may claim it as a
  // default.
  for (QPushButton* b : {asAqx, Command1, Command4, Command2, Command3}) b->setAutoDefault(false);
  setCancelButton(Command3);

  TxtCode->installEventFilter(this);
  installEventFilter(this);
  connect(Tree1, &ui::KeyedTree::nodeClicked, this, &frmPayProc::Tree1_NodeClick);
  connect(TxtCode, &QLineEdit::returnPressed, this, [this] { TxtName->setFocus(); });
  connect(TxtName, &QLineEdit::returnPressed, this, [this] { TxtAsk->setFocus(); });
  connect(TxtCcode, &QLineEdit::returnPressed, this, [this] { Command1->setFocus(); });
  connect(asAqx, &QPushButton::clicked, this, &frmPayProc::asAqx_Click);
  connect(Command1, &QPushButton::clicked, this, &frmPayProc::Command1_Click);
  connect(Command4, &QPushButton::clicked, this, &frmPayProc::Command4_Click);
  connect(Command2, &QPushButton::clicked, this, &frmPayProc::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &frmPayProc::Command3_Click);
  trackInput();
}

void frmPayProc::Form_Load() {
  run([this] { loadProcessTree(); });
  ui::centerForm(*this);
  // The code check on leaving the box works from these levels, so the user is told at opening when
  // none are set.
  if (gz().procCodeLevels.isEmpty())
    showMessage(QStringLiteral("注意：请在[系统设置]中，设置好系统的工序级别。\r\n\r\n"
                               "例如：工序级别“32”表示第一级为3个字符宽度，第二级为2个字符宽度。"),
                ui::vbExclamation);
}

bool frmPayProc::eventFilter(QObject* watched, QEvent* e) {
  if (watched == TxtCode && e->type() == QEvent::FocusOut) TxtCode_LostFocus();
  if (watched == this && e->type() == QEvent::WindowActivate) TxtCode->setFocus();
  return ui::Form::eventFilter(watched, e);
}

// Runs database work and turns a db::Error into a message. False means the work broke off and the
// user has already been told, so callers just return; other exceptions pass through.
template <class F>
bool frmPayProc::run(F&& work) {
  try {
    work();
    return true;
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Gz_Ocx frmPayProc: %s\n", e.what());
    showMessage(db::userText(e), ui::vbExclamation, kTitle);
    return false;
  }
}

void frmPayProc::showCopy(bool on) {
  Labelcopy->setVisible(on);
  TxtCcode->setVisible(on);
}

// Rebuilds the whole tree under the root "B", which carries the company name. The old nodes go
// before the database is read, so a failed read leaves the root alone.
void frmPayProc::loadProcessTree() {
  ui::WaitCursor wait;
  Tree1->clearNodes();
  (void)Tree1->add({}, QStringLiteral("B"), gz().CompName, picture(2));
  for (const ProcNode& n : placeProcesses(readProcesses(gzConn())))
    (void)Tree1->add(n.parentKey, n.key, n.text, picture(n.picture));
  Tree1->expandAll();
}

void frmPayProc::refuseCode(const QString& text) {
  showMessage(text, ui::vbOKOnly, kCodeTitle);
  TxtCode->setFocus();
}

void frmPayProc::TxtCode_LostFocus() {
  // The messages below take the focus away again; one check at a time.
  if (checking_) return;
  checking_ = true;
  // A missing parent or a length between two levels sends the user back to the code box. A code
  // that is too long is replaced by the one the check returns, and the focus may move on.
  run([this] {
    const ProcCodeCheck c = checkProcCode(TxtCode->text(), gz().procCodeLevels,
                                          [](const QString& code) { return processExists(gzConn(), code); });
    if (c.showCopy) showCopy(true);
    if (c.result == ProcCodeCheck::MissingParent || c.result == ProcCodeCheck::BetweenLevels) {
      refuseCode(c.message);
    } else if (c.result == ProcCodeCheck::TooLong) {
      showMessage(c.message, ui::vbOKOnly, kCodeTitle);
      ui::setBoxText(TxtCode, c.code);
    }
  });
  checking_ = false;
}

void frmPayProc::Tree1_NodeClick(const QString& key) {
  if (key == QStringLiteral("B") || key.isEmpty()) return showCopy(false);
  // Another process takes the boxes: what was typed there is asked about first.
  if (!confirmDropInput()) {
    if (!shownKey_.isEmpty() && Tree1->contains(shownKey_)) Tree1->select(shownKey_);
    else Tree1->clearSelection();
    return;
  }
  showCopy(false);
  shownKey_ = key;
  const QString text = Tree1->nodeText(key);
  // The node text holds code and name parted by a tab: "001", tab, "Cutting" gives the code "001"
  // and the name "Cutting". Without a tab the whole text is the code and the name is empty.
  const qsizetype tab = text.indexOf(u'\t');
  selCode = tab < 0 ? text : text.left(tab);
  selName = tab < 0 ? QString() : text.mid(tab + 1);
  ui::setBoxText(TxtCode, selCode);
  ui::setBoxText(TxtName, selName);
  // The tree does not carry the requirements text, so it is read afresh; a process no longer found
  // leaves the box empty.
  run([this] {
    for (const ProcRow& r : readProcesses(gzConn()))
      if (r.code == selCode) {
        TxtAsk->setPlainText(r.content);
        return;
      }
    TxtAsk->clear();
  });
  // Filling the boxes is not typing; without this the next click would ask about input the user
  // never made.
  setInputSaved();
}

void frmPayProc::asAqx_Click() {
  TxtCode->clear();
  TxtName->clear();
  TxtAsk->clear();
  // With no process shown, saveTypedInput takes whatever is typed next as a new one.
  shownKey_.clear();
  setInputSaved();  // 清空 is the user's word to drop what the boxes held
  TxtCode->setFocus();
}

// Chooses between changing and adding. With "001" shown and only its name edited, the process is
// changed; with the code retyped as "002", a new process is added. Renaming a code therefore
// happens only through the 修改 button.
bool frmPayProc::saveTypedInput() {
  return !shownKey_.isEmpty() && TxtCode->text() == selCode ? Command4_Click() : Command1_Click();
}

// Adds the typed process, passing on the code to copy from. True means it was stored; on each
// refusal the boxes keep their text so that it can be corrected.
bool frmPayProc::Command1_Click() {
  if (TxtCode->text().trimmed().isEmpty() || TxtName->text().trimmed().isEmpty()) {
    showMessage(QStringLiteral("工序编号或工序名称不能为空。"));
    return false;
  }
  ProcSave result = ProcSave::Done;
  if (!run([&] {
        result = addProcess(gzConn(), TxtCode->text(), TxtName->text(), TxtAsk->toPlainText(), TxtCcode->text());
      }))
    return false;
  if (result == ProcSave::Exists) {
    showMessage(QStringLiteral("工序编号已有存在。"), ui::vbInformation, kTitle);
    TxtCode->selectAll();
    TxtCode->setFocus();
    return false;
  }
  if (result == ProcSave::CopyMissing) {
    showMessage(QStringLiteral("复制工序编号不存在。"), ui::vbInformation, kTitle);
    return false;
  }
  // The process is already stored here, so a failed reload shows its message but does not turn the
  // result into false.
  run([this] { loadProcessTree(); });
  TxtCode->clear();
  TxtName->clear();
  TxtAsk->clear();
  showCopy(false);
  shownKey_.clear();
  setInputSaved();
  TxtCode->setFocus();
  return true;
}

bool frmPayProc::Command4_Click() {
  if (TxtCode->text().trimmed().isEmpty() || TxtName->text().trimmed().isEmpty()) {
    showMessage(QStringLiteral("工序编号或工序名称不能为空。"));
    return false;
  }
  showCopy(false);
  ProcSave result = ProcSave::Done;
  // selCode names the stored process and the box gives its new code, so a rename needs both. With
  // levels "32", changing "001" to "00101" would put the process beneath itself and is refused.
  if (!run([&] { result = changeProcess(gzConn(), selCode, TxtCode->text(), TxtName->text(), TxtAsk->toPlainText()); }))
    return false;
  if (result == ProcSave::Exists || result == ProcSave::UnderItself) {
    showMessage(result == ProcSave::Exists ? QStringLiteral("工序编号已有存在。")
                                           : QStringLiteral("工序编号不能改为其下级编号。"),
                ui::vbInformation, kTitle);
    TxtCode->selectAll();
    TxtCode->setFocus();
    return false;
  }
  // The tree shows only code and name, so a change to the requirements alone needs no reload.
  if (TxtCode->text() != selCode || TxtName->text() != selName) run([this] { loadProcessTree(); });
  // The boxes show the process under its new code and name: a further 修改 changes that one.
  selCode = TxtCode->text();
  selName = TxtName->text();
  setInputSaved();
  return true;
}

// Deletes the process last picked or changed, whatever the boxes now say. The question mentions
// the lower processes when there are some, since the check for them runs first.
void frmPayProc::Command2_Click() {
  if (selCode.isEmpty()) return;
  bool under = false;
  if (!run([&] { under = hasProcessesUnder(gzConn(), selCode); })) return;
  const QString ask = QStringLiteral("是否删除：") + selCode + u',' + selName +
                      (under ? QStringLiteral("及其下级 ?") : QStringLiteral("?"));
  if (showMessage(ask, ui::vbYesNo) != ui::vbYes) return;
  if (!run([this] { deleteProcess(gzConn(), selCode); })) return;
  run([this] { loadProcessTree(); });
  // Logged only once the deletion has gone through; a failed reload of the tree does not prevent
  // it.
  writeOperationLog(deleteLogLine(selCode, selName));
}

void frmPayProc::Command3_Click() { unloadAsked(); }

// The form lives on the stack, so showModal has to hold this function until the window is closed.
// The request is not used.
void openPayProcWindow(const WindowRequest&) {
  frmPayProc form;
  ui::showModal(form);
}

}  // namespace zk_Gz_Ocx
