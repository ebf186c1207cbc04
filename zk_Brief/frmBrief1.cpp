#include "zk_Brief/frmBrief1.h"

#include "db/Connection.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "vb/Strings.h"
#include "zk_Brief/mdlBrief.h"
#include "zk_Brief/zkBrief.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace zk_Brief {

namespace {
constexpr int kCodeBytes = 8;
constexpr int kNameBytes = 20;
}  // namespace

frmBrief1::frmBrief1(QWidget* parent) : ui::Form(parent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSizeTw(5415, 5115);

  cmdAdd = new QPushButton(this);
  cmdModify = new QPushButton(this);
  cmdDelete = new QPushButton(this);
  cmdExit = new QPushButton(this);
  place(cmdAdd, 60, 60, 1275, 375);
  place(cmdModify, 1395, 60, 1275, 375);
  place(cmdDelete, 2730, 60, 1275, 375);
  place(cmdExit, 4065, 60, 1275, 375);

  TreeView1 = new ui::KeyedTree(this);
  place(TreeView1, 60, 525, 5280, 4530);

  fraEdit = new QFrame(this);
  fraEdit->setFrameShape(QFrame::Panel);
  fraEdit->setFrameShadow(QFrame::Raised);
  fraEdit->setAutoFillBackground(true);
  place(fraEdit, 660, 1500, 4095, 1695);
  lblCode = new QLabel(fraEdit);
  txtCode = new QLineEdit(fraEdit);
  lblName = new QLabel(fraEdit);
  txtName = new QLineEdit(fraEdit);
  cmdOK = new QPushButton(fraEdit);
  cmdCancel = new QPushButton(fraEdit);
  ui::place(lblCode, 180, 225, 900, 255);
  ui::place(txtCode, 1140, 180, 1500, 315);
  ui::place(lblName, 180, 645, 900, 255);
  ui::place(txtName, 1140, 600, 2700, 315);
  ui::place(cmdOK, 1140, 1110, 1275, 375);
  ui::place(cmdCancel, 2565, 1110, 1275, 375);
  txtCode->setMaxLength(kCodeBytes);
  txtName->setMaxLength(kNameBytes);
  installKeyLen(txtCode, kCodeBytes, true);
  installKeyLen(txtName, kNameBytes, false);
  fraEdit->installEventFilter(this);

  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAction_Click(Add); });
  connect(cmdModify, &QPushButton::clicked, this, [this] { cmdAction_Click(Modify); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdAction_Click(Delete); });
  connect(cmdExit, &QPushButton::clicked, this, &frmBrief1::cmdExit_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmBrief1::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmBrief1::cmdCancel_Click);
  connect(TreeView1, &ui::KeyedTree::nodeClicked, this, &frmBrief1::TreeView1_NodeClick);
  connect(TreeView1, &ui::KeyedTree::nodeDoubleClicked, this, [this](const QString&) { TreeView1_DblClick(); });
  trackInput();
}

frmBrief1::~frmBrief1() = default;

bool frmBrief1::eventFilter(QObject* watched, QEvent* event) {
  // The panel moves by the distance between pressing and releasing the mouse on it.
  if (watched == fraEdit && event->type() == QEvent::MouseButtonPress) {
    dragFrom_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    return true;
  }
  if (watched == fraEdit && event->type() == QEvent::MouseButtonRelease) {
    fraEdit->move(fraEdit->pos() + static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragFrom_);
    return true;
  }
  return ui::Form::eventFilter(watched, event);
}

void frmBrief1::setCaptions() {
  setWindowTitle(getResText(2) + getResText(53));
  cmdAdd->setText(getResText(10) + QStringLiteral("(&A)"));
  cmdModify->setText(getResText(11) + QStringLiteral("(&C)"));
  cmdDelete->setText(getResText(12) + QStringLiteral("(&D)"));
  cmdExit->setText(getResText(13) + QStringLiteral(">>"));
  cmdOK->setText(getResText(14) + QStringLiteral("(&O)"));
  cmdCancel->setText(getResText(15) + QStringLiteral(">>"));
  lblCode->setText(getResText(4));
  lblName->setText(getResText(5));
}

void frmBrief1::Form_Load() {
  ui::centerForm(*this);
  setFormFont(*this);
  setCaptions();
  setBriefImages(*TreeView1);
  setMode(Browse, nullptr);
  if (!openBriefConnection(conn_)) {
    briefMsgBox(getResText(87), ui::vbExclamation, windowTitle());
    return;
  }
  buildTree();
}

void frmBrief1::Form_Unload(int&) {
  if (conn_ && conn_->isOpen()) conn_->close();
}

void frmBrief1::buildTree() {
  if (!conn_ || !conn_->isOpen()) return;
  try {
    fillBriefTypeTree(*conn_, *TreeView1);
  } catch (const db::Error& e) {
    reportDbError("fillBriefTypeTree", e, windowTitle());
  }
}

void frmBrief1::TreeView1_NodeClick(const QString& key) {
  const QString text = TreeView1->nodeText(key);
  const int tab = int(text.indexOf(u'\t'));
  if (key.startsWith(u'A') || tab < 0) return;
  // Another type replaces the one being typed.
  if (!confirmDropInput()) {
    TreeView1->select(shownKey_);
    return;
  }
  shownKey_ = key;
  txtCode->setText(text.left(tab));
  txtName->setText(text.mid(tab + 1));
  selCode_ = txtCode->text();
  selName_ = txtName->text();
  setInputSaved();
}

void frmBrief1::TreeView1_DblClick() {
  if (mode_ != Browse) return;
  BriefRecord& r = record();
  r.BriefCode = txtCode->text();
  r.BriefName = txtName->text();
  unload();
}

void frmBrief1::setMode(int mode, QPushButton* pressed) {
  mode_ = mode;
  const bool browse = mode == Browse;
  fraEdit->setVisible(!browse);
  fraEdit->setEnabled(!browse);
  if (pressed) cmdOK->setText(pressed->text());
  setCancelButton(browse ? cmdExit : cmdCancel);
  txtCode->setEnabled(mode == Add || mode == Modify);
  txtName->setEnabled(mode == Add || mode == Modify);
  cmdAdd->setEnabled(browse);
  cmdModify->setEnabled(browse);
  cmdDelete->setEnabled(browse);
  cmdExit->setEnabled(browse);
}

void frmBrief1::cmdAction_Click(int mode) {
  QPushButton* pressed = mode == Add ? cmdAdd : mode == Modify ? cmdModify : cmdDelete;
  // A new type starts from the selected one's values but selects nothing.
  if (mode == Add) {
    selCode_.clear();
    selName_.clear();
  }
  setMode(mode, pressed);
  // A deletion holds nothing typed: 是 must never delete.
  trackInput(mode != Delete);
  setInputSaved();
  if (mode != Delete) txtCode->setFocus();
}

void frmBrief1::cmdCancel_Click() {
  if (!confirmDropInput()) return;
  trackInput();
  setMode(Browse, nullptr);
}

void frmBrief1::cmdOK_Click() {
  const QString title = windowTitle();
  const QString code = txtCode->text(), name = txtName->text();
  if (vb::Trim(code).isEmpty() || vb::Trim(name).isEmpty()) {
    briefMsgBox(u'[' + getResText(4) + QStringLiteral("]/[") + getResText(5) + u']' + getResText(69), ui::vbOKOnly,
                title);
    return;
  }
  if (code == kAllTypes || !fitsBox(code, kCodeBytes, true)) {
    briefMsgBox(u'[' + getResText(4) + u']' + getResText(70), ui::vbOKOnly, title);
    return;
  }
  if (!fitsBox(name, kNameBytes)) {
    briefMsgBox(u'[' + getResText(5) + u']' + getResText(70), ui::vbOKOnly, title);
    return;
  }
  if (mode_ == Modify && code == selCode_ && name == selName_) {
    setInputSaved();  // typed back to what is stored
    return;
  }
  try {
    if (mode_ == Modify || mode_ == Delete) {
      const BriefTypeRow row = readBriefType(*conn_, selCode_);
      if (!row.found) {
        briefMsgBox(u'[' + getResText(4) + u']' + getResText(67), ui::vbExclamation, title);
        return;
      }
      if (row.enabled > 0) {
        briefMsgBox(getResText(68), ui::vbExclamation, title);
        return;
      }
    }
    bool backToBrowse = false;
    if (mode_ == Add) backToBrowse = confirmAdd();
    else if (mode_ == Modify) backToBrowse = confirmModify();
    else if (mode_ == Delete) backToBrowse = confirmDelete();
    if (backToBrowse) setMode(Browse, nullptr);
  } catch (const db::Error& e) {
    reportDbError("cmdOK_Click", e, title);
  }
}

bool frmBrief1::confirmAdd() {
  const QString title = windowTitle();
  const QString code = txtCode->text(), name = txtName->text();
  if (readBriefType(*conn_, code).found) {
    briefMsgBox(u'[' + getResText(4) + u']' + getResText(66), ui::vbExclamation, title);
    return false;
  }
  const QString action = cmdAdd->text();
  if (briefMsgBox(getResText(14) + action + getResText(2) + QStringLiteral(" [") + code + u' ' + name +
                      QStringLiteral("] ?"),
                  ui::vbQuestion + ui::vbOKCancel, title) != ui::vbOK)
    return false;
  try {
    insertBriefType(*conn_, code, name);
  } catch (const db::Error&) {
    // Another station stored the code after the check above: say what the check says.
    if (!readBriefType(*conn_, code).found) throw;
    briefMsgBox(u'[' + getResText(4) + u']' + getResText(66), ui::vbExclamation, title);
    return false;
  }
  setInputSaved();
  briefMsgBox(getResText(2) + action + getResText(71), ui::vbInformation, title);
  txtCode->clear();
  txtName->clear();
  txtCode->setFocus();
  buildTree();
  return false;  // stays in add mode for the next type
}

bool frmBrief1::confirmModify() {
  const QString title = windowTitle();
  const QString code = txtCode->text(), name = txtName->text();
  if (vb::Trim(code) != vb::Trim(selCode_) && readBriefType(*conn_, code).found) {
    briefMsgBox(u'[' + getResText(4) + u']' + getResText(66), ui::vbExclamation, title);
    return false;
  }
  const QString action = cmdModify->text();
  if (briefMsgBox(getResText(14) + action + getResText(2) + QStringLiteral(" [") + selCode_ + u' ' + selName_ +
                      QStringLiteral("] ?"),
                  ui::vbQuestion + ui::vbOKCancel, title) != ui::vbOK)
    return false;
  try {
    changeBriefType(*conn_, selCode_, code, name);
  } catch (const db::Error&) {
    if (vb::Trim(code) == vb::Trim(selCode_) || !readBriefType(*conn_, code).found) throw;
    briefMsgBox(u'[' + getResText(4) + u']' + getResText(66), ui::vbExclamation, title);
    return false;
  }
  setInputSaved();
  briefMsgBox(getResText(2) + action + getResText(71), ui::vbInformation, title);
  selCode_ = code;
  selName_ = name;
  buildTree();
  return true;
}

bool frmBrief1::confirmDelete() {
  const QString title = windowTitle();
  if (vb::Trim(txtName->text()).isEmpty()) return false;
  if (briefTypeHasCodes(*conn_, selCode_) &&
      briefMsgBox(getResText(73), ui::vbQuestion + ui::vbOKCancel, title) != ui::vbOK)
    return false;
  if (briefTypeInUse(*conn_, selCode_) &&
      briefMsgBox(getResText(74), ui::vbQuestion + ui::vbOKCancel, title) != ui::vbOK)
    return false;
  const QString action = cmdDelete->text();
  if (briefMsgBox(getResText(14) + action + getResText(2) + QStringLiteral(" [") + txtCode->text() + u' ' +
                      txtName->text() + QStringLiteral("] ?"),
                  ui::vbQuestion + ui::vbOKCancel, title) != ui::vbOK)
    return false;
  deleteBriefType(*conn_, selCode_);
  briefMsgBox(getResText(2) + action + getResText(71), ui::vbInformation, title);
  txtCode->clear();
  txtName->clear();
  buildTree();
  return true;
}

bool frmBrief1::saveTypedInput() {
  cmdOK_Click();
  return !ui::Form::hasUnsavedInput();
}

void frmBrief1::cmdExit_Click() {
  if (!confirmDropInput()) return;
  BriefRecord& r = record();
  r.BriefCode.clear();
  r.BriefName.clear();
  unload();
}

}  // namespace zk_Brief
