#include "zk_User/frmUser.h"

#include "db/Recordset.h"
#include "ui/Captions.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "vb/Strings.h"
#include "zk_User/StatusPanels.h"
#include "zk_User/UserState.h"
#include "zk_User/mdlDeptEmployee.h"
#include "zk_User/mdlPrint.h"
#include "zk_User/mdlResource.h"
#include "zk_User/mdlUsers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <tuple>

namespace zk_User {

namespace {

constexpr int kWidthTw = 8805;
constexpr int kHeightTw = 6840;
constexpr int kMinWidthTw = 8280;
constexpr int kMinHeightTw = 6375;
constexpr int kStatusTw = 330;
constexpr int kLeftTw = 3375;
constexpr int kRightLeftTw = 3405;
constexpr int kButtonW = 1020;
constexpr int kButtonH = 375;
constexpr int kGroupW = 3390;
// Byte lengths of employCode, simplename and Employee.
constexpr int16_t kCodeBytes = 8;
constexpr int16_t kSimpleNameBytes = 10;
constexpr int16_t kEmployeeBytes = 12;

const QString kFlatRoot = QStringLiteral("B");

QString afterTab(const QString& text) {
  const int tab = int(text.indexOf(u'\t'));
  return tab < 0 ? QString() : text.mid(tab + 1);
}

QString deptImage(int deptYesNo) {
  if (deptYesNo == 1) return QStringLiteral("clsdfold");
  return deptYesNo == 2 ? QStringLiteral("male") : QStringLiteral("female");
}

}  // namespace

frmUser::frmUser(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmUser"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  setSizeTw(kWidthTw, kHeightTw);
  setMinimumSize(ui::twipsToPx(kMinWidthTw), ui::twipsToPx(kMinHeightTw));

  picLeft = new QWidget(this);
  picRight = new QWidget(this);
  for (int i = 0; i < 4; ++i) {
    cmdAction[size_t(i)] = new QPushButton(picLeft);
    cmdAction[size_t(i)]->setObjectName(QStringLiteral("cmdAction%1").arg(i));
  }
  cmdClose = new QPushButton(picLeft);
  cmdPrint = new QPushButton(picLeft);
  lblTitle = new QLabel(picLeft);
  chkType = new QCheckBox(picLeft);
  tvwDept = new ui::KeyedTree(picLeft);

  lblInfo = new QLabel(picRight);
  cmdConfirm = new QPushButton(picRight);
  cmdQuit = new QPushButton(picRight);
  Line1 = new QFrame(picRight);
  Line2 = new QFrame(picRight);
  lblCode = new QLabel(picRight);
  txtEmployCode = new QLineEdit(picRight);
  lblSimpleName = new QLabel(picRight);
  txtSimpleName = new QLineEdit(picRight);
  lblEmployee = new QLabel(picRight);
  txtEmployee = new QLineEdit(picRight);
  picGroup = new QWidget(picRight);
  fraGroup = new QGroupBox(picGroup);
  for (int i = 0; i < 3; ++i) optType[size_t(i)] = new QRadioButton(fraGroup);
  lblGroup = new QLabel(picGroup);
  OptDept[0] = nullptr;
  for (int i = 1; i <= 3; ++i) OptDept[size_t(i)] = new QRadioButton(picGroup);
  chkList = new QCheckBox(picRight);
  chkAll = new QPushButton(picRight);
  tvwDB = new ui::KeyedTree(picRight);
  StatusBar1 = new StatusPanels(this);

  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
  cmdConfirm->setObjectName(QStringLiteral("cmdConfirm"));
  cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
  chkAll->setObjectName(QStringLiteral("chkAll"));
  tvwDept->setObjectName(QStringLiteral("tvwDept"));
  tvwDB->setObjectName(QStringLiteral("tvwDB"));
  txtEmployCode->setObjectName(QStringLiteral("txtEmployCode"));
  txtSimpleName->setObjectName(QStringLiteral("txtSimpleName"));
  txtEmployee->setObjectName(QStringLiteral("txtEmployee"));

  for (QPushButton* b : cmdAction) noDefault(b);
  for (QPushButton* b : {cmdClose, cmdPrint, cmdConfirm, cmdQuit, chkAll}) noDefault(b);
  // Two groups of options in one area: each keeps its own choice.
  auto* levels = new QButtonGroup(this);
  for (QRadioButton* o : optType) levels->addButton(o);
  auto* kinds = new QButtonGroup(this);
  for (int i = 1; i <= 3; ++i) kinds->addButton(OptDept[size_t(i)]);
  optType[1]->setEnabled(false);  // nobody chooses the owner level here
  txtEmployee->setToolTip(QStringLiteral("Only One !"));
  limitKeys(txtEmployCode, kCodeBytes);
  limitKeys(txtSimpleName, kSimpleNameBytes);
  limitKeys(txtEmployee, kEmployeeBytes);
  for (QFrame* line : {Line1, Line2}) {
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
  }
  QFont bold = lblTitle->font();
  bold.setBold(true);
  lblTitle->setFont(bold);
  lblInfo->setFont(bold);
  lblInfo->setStyleSheet(QStringLiteral("color: #000080;"));
  tvwDB->setExpandsOnDoubleClick(false);

  ui::place(cmdAction[1], 60, 60, kButtonW, kButtonH);
  ui::place(cmdAction[2], 1140, 60, kButtonW, kButtonH);
  ui::place(cmdAction[3], 2220, 60, kButtonW, kButtonH);
  ui::place(cmdAction[0], 60, 480, kButtonW, kButtonH);
  ui::place(cmdPrint, 1140, 900, kButtonW, kButtonH);
  ui::place(cmdClose, 2220, 480, kButtonW, kButtonH);
  ui::place(lblTitle, 60, 990, 1900, 285);
  ui::place(chkType, 1980, 960, 1335, 315);
  ui::place(lblInfo, 90, 120, 2700, 285);
  ui::place(lblCode, 90, 660, 600, 285);
  ui::place(txtEmployCode, 690, 630, 1260, 315);
  ui::place(lblSimpleName, 2070, 660, 600, 285);
  ui::place(txtSimpleName, 2670, 630, 1500, 315);
  ui::place(lblEmployee, 90, 1050, 600, 285);
  ui::place(txtEmployee, 690, 1020, 1800, 315);
  ui::place(fraGroup, 0, 0, kGroupW, 540);
  ui::place(optType[0], 120, 180, 1050, 285);
  ui::place(optType[1], 1200, 180, 1050, 285);
  ui::place(optType[2], 2280, 180, 1050, 285);
  ui::place(lblGroup, 0, 630, 600, 285);
  ui::place(OptDept[1], 600, 600, 1020, 315);
  ui::place(OptDept[2], 1650, 600, 840, 315);
  ui::place(OptDept[3], 2520, 600, 840, 315);
  layoutPanes();

  setTabOrder(txtEmployCode, txtSimpleName);
  setTabOrder(txtSimpleName, txtEmployee);
  setTabOrder(txtEmployee, optType[0]);
  setCancelButton(cmdClose);
  trackInput();
  ignoreInput(chkType);  // the arrangement of the tree is a view

  for (int i = 0; i < 4; ++i)
    connect(cmdAction[size_t(i)], &QPushButton::clicked, this,
            [this, i] { guard(*this, [this, i] { cmdAction_Click(i); }); });
  connect(cmdConfirm, &QPushButton::clicked, this, guarded(this, &frmUser::cmdConfirm_Click));
  connect(cmdQuit, &QPushButton::clicked, this, guarded(this, &frmUser::cmdQuit_Click));
  connect(cmdClose, &QPushButton::clicked, this, guarded(this, &frmUser::cmdClose_Click));
  connect(cmdPrint, &QPushButton::clicked, this, guarded(this, &frmUser::cmdPrint_Click));
  connect(chkAll, &QPushButton::clicked, this, guarded(this, &frmUser::chkAll_Click));
  connect(chkType, &QCheckBox::clicked, this, guarded(this, &frmUser::chkType_Click));
  connect(tvwDept, &ui::KeyedTree::nodeClicked, this,
          [this](const QString& key) { guard(*this, [this, key] { tvwDept_NodeClick(key); }); });
  connect(tvwDB, &ui::KeyedTree::nodeDoubleClicked, this,
          [this](const QString& key) { guard(*this, [this, key] { tvwDB_DblClick(key); }); });
  for (QWidget* w : {static_cast<QWidget*>(txtEmployCode), static_cast<QWidget*>(txtSimpleName),
                     static_cast<QWidget*>(txtEmployee), static_cast<QWidget*>(chkList),
                     static_cast<QWidget*>(tvwDB)})
    w->installEventFilter(this);
  for (QRadioButton* o : optType) o->installEventFilter(this);
  for (int i = 1; i <= 3; ++i) OptDept[size_t(i)]->installEventFilter(this);
}

frmUser::~frmUser() = default;

// ---------------------------------------------------------------------------

void frmUser::Form_Load() {
  UserState& s = state();
  ui::centerForm(*this);
  setFormFont(*this);
  rightsMode_ = s.myType == 2;
  if (s.myType1 == 0) {
    deptNoun_ = getResText(4);
    personNoun_ = getResText(5);
  } else {
    deptNoun_ = getResText(3);
    personNoun_ = getResText(2);
  }
  setCaptions();

  currentAction_ = actNone;
  userLevel_ = getUserLevel(accountConn(), s.UserName).toInt();
  StatusBar1->showUser(s.UserName, userLevel_);

  const ui::ImageList images = ui::ImageList::standard();
  tvwDept->setImageList(images);
  tvwDB->setImageList(images);
  chkAll->hide();
  chkAll->setEnabled(false);
  chkList->setVisible(!rightsMode_);
  chkList->setEnabled(false);

  if (rightsMode_) {
    cmdAction[0]->move(cmdAction[0]->x(), cmdAction[1]->y());
    cmdPrint->move(cmdPrint->x(), ui::twipsToPx(480));
    for (int i = 1; i <= 3; ++i) cmdAction[size_t(i)]->hide();
  } else {
    cmdAction[0]->hide();
    cmdPrint->hide();
    tvwDB->setFocusPolicy(Qt::NoFocus);
  }

  if (editedRights_.isEmpty()) editedRights_ = QString(kPowerLen, u'0');
  if (!s.FuncPower || s.FuncPower->fieldCount() == 0) loadFuncPower(accountConn());

  fillRightsTree();
  fillDeptTree();
  setEditMode(false);
}

void frmUser::Form_Unload(int& /*cancel*/) {
  // The next opening loads the function table again.
  state().FuncPower.reset();
}

void frmUser::setCaptions() {
  const int type1 = state().myType1;
  if (rightsMode_)
    setWindowTitle(getResText(102));
  else if (type1 == 0)
    setWindowTitle(getResText(5) + getResText(17));
  else if (type1 == 1)
    setWindowTitle(getResText(2) + getResText(17));
  else
    setWindowTitle(getResText(17));

  const QString title = deptNoun_ + getResText(118) + personNoun_;
  lblTitle->setText(title);
  lblCode->setText(getResText(6));
  lblSimpleName->setText(getResText(25));
  lblEmployee->setText(getResText(7));
  cmdAction[0]->setText(getResText(102));
  cmdAction[1]->setText(getResText(8));
  cmdAction[2]->setText(getResText(9));
  cmdAction[3]->setText(getResText(10));
  cmdPrint->setText(getResText(43) + QStringLiteral("(&P)"));
  cmdClose->setText(getResText(21) + QStringLiteral(">>"));
  cmdConfirm->setText(getResText(19) + QStringLiteral("(&O)"));
  cmdQuit->setText(getResText(20) + QStringLiteral(">>"));
  optType[0]->setText(levelCaption(0));
  optType[1]->setText(levelCaption(1));
  optType[2]->setText(levelCaption(2));
  optType[1]->setToolTip(levelCaption(1) + QStringLiteral(":") + getResText(108));
  optType[2]->setToolTip(levelCaption(2) + QStringLiteral(":") + getResText(33) + QStringLiteral("[") + title +
                         QStringLiteral("]"));
  optType[0]->setToolTip(levelCaption(0) + QStringLiteral(":") + getResText(34) + QStringLiteral("[") + title +
                         QStringLiteral("]"));
  chkType->setText(getResText(27));
  chkAll->setText(getResText(24));
  OptDept[1]->setText(deptNoun_);
  OptDept[2]->setText(QStringLiteral("<") + getResText(22) + QStringLiteral(">"));
  OptDept[3]->setText(QStringLiteral("<") + getResText(23) + QStringLiteral(">"));
  lblGroup->setText(personNoun_);
  chkList->setText(getResText(110));
}

// ---------------------------------------------------------------------------
// Trees

void frmUser::fillRightsTree() {
  const UserState& s = state();
  const QString rootText = s.accName.isEmpty() ? s.CompName : s.accName;
  const ActionCaptions captions{getResText(8), getResText(9), getResText(10), getResText(11)};
  rights_ = RightsTree::build(readRightsRows(accountConn(), s.Language), rootText, captions,
                              serialsOf(*s.FuncPower));
  tvwDB->clearNodes();
  for (const RightsNode& n : rights_.nodes()) {
    const QString image = n.ticked ? QStringLiteral("yes") : QStringLiteral("no");
    (void)tvwDB->add(n.parentKey, n.key, n.text, image, image);
  }
  tvwDB->setNodeExpanded(RightsTree::kRootKey, true);
}

void frmUser::showUserRights() {
  rights_.showUserRights(editedRights_);
  for (const RightsNode& n : rights_.nodes()) {
    const QString image = n.ticked ? QStringLiteral("yes") : QStringLiteral("no");
    tvwDB->setNodeImage(n.key, image, image);
  }
  tvwDB->setNodeExpanded(RightsTree::kRootKey, true);
}

void frmUser::fillDeptTree() {
  db::Connection& conn = accountConn();
  tvwDept->clearNodes();
  PrefixNester nester;
  auto fill = [this, &nester](const QString& rootKey, const std::vector<EmployeeRow>& rows) {
    for (const TreeNode& n : deptTreeNodes(rows, rootKey, nester))
      (void)tvwDept->add(n.parentKey, n.key, n.text, n.image, n.selectedImage);
  };
  if (!chkType->isChecked()) {
    (void)tvwDept->add({}, kFlatRoot, lblTitle->text(), QStringLiteral("mycomp"));
    fill(kFlatRoot, readEmployees(conn));
  } else {
    const int levels[3] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
      const QString key = QStringLiteral("B%1").arg(i + 1);
      (void)tvwDept->add({}, key,
                         QStringLiteral("====<<< ") + levelCaption(levels[i]) + QStringLiteral(" >>>===="),
                         QStringLiteral("clsdfold"), QStringLiteral("openfold"));
      fill(key, readEmployees(conn, levels[i]));
      tvwDept->setNodeExpanded(key, true);
    }
  }
  const QStringList roots = tvwDept->childKeys({});
  if (!roots.isEmpty()) tvwDept->setNodeExpanded(roots.first(), true);
}

void frmUser::tvwDept_NodeClick(const QString& key) {
  if (!key.startsWith(u'C')) return;
  const QString name = afterTab(tvwDept->nodeText(key));
  if (name == txtEmployee->text()) return;
  // Another person replaces the one being changed.
  if (!confirmDropInput()) {
    if (!shownKey_.isEmpty()) tvwDept->select(shownKey_);
    return;
  }
  shownKey_ = key;
  loadEmployee(name);
  showUserRights();
  updateSaveButton();
  setInputSaved();
}

void frmUser::loadEmployee(const QString& name) {
  if (name.isEmpty()) return;
  const std::optional<EmployeeRecord> row = findEmployee(accountConn(), name);
  if (!row) {
    editedRights_ = QString(kPowerLen, u'0');
    return;
  }
  const EmployeeFields& f = row->fields;
  editedRights_ = name == state().ZgName ? QString(kPowerLen, u'1') : paddedPower(row->userpower);
  tagCode_ = vb::RTrim(f.employCode);
  tagSimpleName_ = vb::RTrim(f.simplename);
  tagEmployee_ = vb::RTrim(f.employee);
  txtEmployCode->setText(tagCode_);
  txtSimpleName->setText(tagSimpleName_);
  txtEmployee->setText(tagEmployee_);
  chkList->setChecked(f.loginList);
  OptDept[size_t(f.deptYesNo >= 1 && f.deptYesNo <= 3 ? f.deptYesNo : 3)]->setChecked(true);
  optType[size_t(f.manager >= 0 && f.manager <= 2 ? f.manager : 0)]->setChecked(true);
}

// ---------------------------------------------------------------------------
// Actions

int frmUser::msg(const QString& prompt, int style) const { return ui::MsgBox(prompt, style, windowTitle()); }

QString frmUser::noun() const { return OptDept[1]->isChecked() ? deptNoun_ : personNoun_; }

void frmUser::cmdAction_Click(int index) {
  if (index < 0 || index > 3) return;
  if (userLevel_ == 0 || userLevel_ == -1) {
    msg(levelCaption(0) + QStringLiteral(":") + getResText(34) + lblTitle->text(), ui::vbExclamation);
    return;
  }
  currentAction_ = index;
  lblInfo->setText(personNoun_ + ui::plainCaption(cmdAction[size_t(index)]->text()));
  setEditMode(true);
  setCancelButton(cmdQuit);

  if (rightsMode_) {
    setTreeBold(true);
  } else if (index == actAdd) {
    clearBoxes();
    optType[0]->setChecked(true);
    OptDept[2]->setChecked(true);
    chkList->setChecked(true);
    txtEmployCode->setFocus();
  } else if (index == actModify) {
    txtEmployCode->setFocus();
  } else if (index == actDelete) {
    for (QWidget* w : {static_cast<QWidget*>(picGroup), static_cast<QWidget*>(fraGroup),
                       static_cast<QWidget*>(txtEmployCode), static_cast<QWidget*>(txtSimpleName),
                       static_cast<QWidget*>(txtEmployee), static_cast<QWidget*>(chkList)})
      w->setEnabled(false);
  }
  updateSaveButton();
  setInputSaved();
}

void frmUser::setEditMode(bool on) {
  cmdConfirm->setVisible(on);
  cmdQuit->setVisible(on);
  cmdClose->setVisible(!on);
  if (rightsMode_) {
    cmdAction[0]->setVisible(!on);
    cmdPrint->setVisible(!on);
    const bool all = on && userLevel_ == 1;
    chkAll->setVisible(all);
    chkAll->setEnabled(all);
    for (QWidget* w : {static_cast<QWidget*>(picGroup), static_cast<QWidget*>(txtEmployCode),
                       static_cast<QWidget*>(txtSimpleName), static_cast<QWidget*>(txtEmployee)})
      w->setEnabled(false);
    return;
  }
  for (int i = 1; i <= 3; ++i) cmdAction[size_t(i)]->setVisible(!on);
  for (QWidget* w : {static_cast<QWidget*>(picGroup), static_cast<QWidget*>(txtEmployCode),
                     static_cast<QWidget*>(txtSimpleName), static_cast<QWidget*>(txtEmployee),
                     static_cast<QWidget*>(chkList)})
    w->setEnabled(on);
  fraGroup->setEnabled(on && userLevel_ == 1);
  if (on && currentAction_ == actAdd) {
    editedRights_ = QString(kPowerLen, u'0');
    showUserRights();
    tvwDept->setEnabled(false);
  } else if (!on) {
    tvwDept->setEnabled(true);
  }
}

void frmUser::updateSaveButton() {
  if (currentAction_ >= 0 && userLevel_ == 2)
    cmdConfirm->setEnabled(optType[0]->isChecked());
  else
    cmdConfirm->setEnabled(true);
}

void frmUser::cmdQuit_Click() {
  if (!confirmDropInput()) return;
  if (!txtEmployee->text().isEmpty()) showUserRights();
  setEditMode(false);
  setCancelButton(cmdClose);
  lblInfo->clear();
  if (rightsMode_) setTreeBold(false);
  currentAction_ = actNone;
}

void frmUser::cmdClose_Click() { unloadAsked(); }

bool frmUser::saveTypedInput() {
  guard(*this, [this] { cmdConfirm_Click(); });
  // Each save marks what it stored; a refusal leaves the input unsaved.
  return !ui::Form::hasUnsavedInput();
}

void frmUser::setTreeBold(bool bold) {
  QFont f = tvwDB->font();
  f.setBold(bold);
  tvwDB->setFont(f);
}

void frmUser::clearBoxes() {
  txtEmployCode->clear();
  txtSimpleName->clear();
  txtEmployee->clear();
}

// ---------------------------------------------------------------------------
// Save

void frmUser::cmdConfirm_Click() {
  // What a person cannot press does nothing.
  if (cmdConfirm->isHidden() || !cmdConfirm->isEnabled() || currentAction_ < 0) return;
  const UserState& s = state();
  // Compared as it will be stored; blanks alone are refused as an empty field below.
  const QString name = vb::RTrim(txtEmployee->text());

  if (txtEmployCode->text().isEmpty() || txtEmployee->text().isEmpty()) {
    msg(getResText(currentAction_ == actAdd ? 103 : 104) + lblTitle->text(), ui::vbInformation);
    return;
  }
  if (currentAction_ == actModify) {
    if (tagEmployee_.isEmpty()) return;
    if (tagEmployee_ == s.ZgName) {
      if (s.UserName != s.ZgName) {
        msg(QStringLiteral("[") + name + QStringLiteral("]: ") + getResText(109) + QStringLiteral(",") +
                getResText(34) + QStringLiteral(" !"),
            ui::vbCritical);
        return;
      }
      if (msg(QStringLiteral("[") + name + QStringLiteral("]: ") + getResText(9) + getResText(109) +
                  QStringLiteral(" ?"),
              ui::vbOKCancel) != ui::vbOK)
        return;
    }
  } else if (name == s.ZgName) {
    msg(QStringLiteral("[") + s.ZgName + QStringLiteral("]: ") + getResText(108) + QStringLiteral(" !"),
        ui::vbInformation);
    return;
  }

  switch (currentAction_) {
    case actAdd: saveAdd(); break;
    case actModify: saveModify(); break;
    case actDelete: saveDelete(); break;
    case actRights: saveRights(); break;
    default: break;
  }
}

bool frmUser::validateEmployee(bool adding) {
  if (userLevel_ == 2 && (optType[2]->isChecked() || optType[1]->isChecked())) {
    msg(levelCaption(2) + QStringLiteral(":") + getResText(33) + QStringLiteral("[") + levelCaption(0) +
            QStringLiteral("] !"),
        ui::vbCritical);
    return false;
  }
  // Checked as stored: right-trimmed.
  for (auto [label, box] : {std::pair{lblCode, txtEmployCode}, std::pair{lblEmployee, txtEmployee},
                            std::pair{lblSimpleName, txtSimpleName}}) {
    if (vb::RTrim(box->text()).isEmpty()) {
      msg(label->text() + getResText(107) + QStringLiteral(" !"), ui::vbExclamation);
      box->setFocus();
      return false;
    }
  }
  // Whatever the boxes let in, nothing longer than the columns reaches the table.
  for (auto [label, box, bytes] : {std::tuple{lblCode, txtEmployCode, kCodeBytes},
                                   std::tuple{lblSimpleName, txtSimpleName, kSimpleNameBytes},
                                   std::tuple{lblEmployee, txtEmployee, kEmployeeBytes}}) {
    if (!fitsLimit(vb::RTrim(box->text()), bytes, label->text())) {
      box->setFocus();
      return false;
    }
  }
  struct Unique {
    QLabel* label;
    QLineEdit* box;
    const QString& tag;
    EmployeeColumn column;
  };
  const Unique checks[] = {{lblEmployee, txtEmployee, tagEmployee_, EmployeeColumn::Employee},
                           {lblSimpleName, txtSimpleName, tagSimpleName_, EmployeeColumn::SimpleName},
                           {lblCode, txtEmployCode, tagCode_, EmployeeColumn::EmployCode}};
  for (const Unique& u : checks) {
    const QString value = vb::RTrim(u.box->text());
    if (!adding && value == vb::RTrim(u.tag)) continue;
    if (employeeValueTaken(accountConn(), u.column, value)) {
      msg(u.label->text() + getResText(105) + QStringLiteral(" !"), ui::vbExclamation);
      u.box->setFocus();
      return false;
    }
  }
  return true;
}

EmployeeFields frmUser::writeEmployeeFields() const {
  EmployeeFields f;
  f.employCode = vb::RTrim(txtEmployCode->text());
  f.simplename = vb::RTrim(txtSimpleName->text());
  f.employee = vb::RTrim(txtEmployee->text());
  f.deptYesNo = OptDept[1]->isChecked() ? 1 : OptDept[2]->isChecked() ? 2 : 3;
  f.loginList = chkList->isChecked();
  f.manager = optType[0]->isChecked() ? 0 : optType[1]->isChecked() ? 1 : 2;
  return f;
}

void frmUser::saveAdd() {
  if (!validateEmployee(true)) return;
  const QString name = txtEmployee->text();
  if (msg(noun() + QStringLiteral("[") + name + QStringLiteral("]: ") + getResText(8) + getResText(12) +
              QStringLiteral(" ?"),
          ui::vbOKCancel) != ui::vbOK)
    return;
  insertEmployee(accountConn(), writeEmployeeFields());
  setInputSaved();
  msg(noun() + QStringLiteral("[") + name + QStringLiteral("] ") + getResText(8) + getResText(14),
      ui::vbInformation);
  clearBoxes();
  txtEmployCode->setFocus();
  fillDeptTree();
}

void frmUser::saveModify() {
  if (!validateEmployee(false)) return;
  UserState& s = state();
  if (msg(QStringLiteral("[") + tagEmployee_ + QStringLiteral("]: ") + getResText(9) + getResText(12) +
              QStringLiteral(" ?"),
          ui::vbOKCancel) != ui::vbOK)
    return;
  db::Connection& conn = accountConn();
  const std::optional<EmployeeRecord> row = findEmployee(conn, tagEmployee_);
  if (!row) {
    msg(getResText(7) + getResText(106) + QStringLiteral(" !"), ui::vbExclamation);
    return;
  }
  if (row->fields.manager == 1) optType[1]->setChecked(true);  // the owner stays the owner
  const EmployeeFields f = writeEmployeeFields();
  updateEmployee(conn, tagEmployee_, f);

  const bool codeChanged = f.employCode != vb::RTrim(tagCode_);
  const bool nameChanged = f.employee != tagEmployee_;
  if (codeChanged || chkType->isChecked()) {
    fillDeptTree();
  } else {
    const QString key = tvwDept->selectedKey();
    if (key.startsWith(u'C')) {
      if (nameChanged) tvwDept->setNodeText(key, vb::Trim(f.employCode) + QLatin1Char('\t') + f.employee);
      tvwDept->setNodeImage(key, deptImage(f.deptYesNo),
                            f.deptYesNo == 1 ? QStringLiteral("openfold") : QString());
    }
  }
  if (nameChanged) {
    if (s.UserName == tagEmployee_) s.UserName = f.employee;
    if (s.ZgName == tagEmployee_) s.ZgName = f.employee;
  }
  tagCode_ = f.employCode;
  tagSimpleName_ = f.simplename;
  tagEmployee_ = f.employee;
  setInputSaved();
}

void frmUser::saveDelete() {
  const QString name = txtEmployee->text();
  if (name.isEmpty()) return;
  db::Connection& conn = accountConn();
  if (!findEmployee(conn, name)) {
    msg(QStringLiteral("[") + name + QStringLiteral("]: ") + getResText(106) + QStringLiteral(" !"),
        ui::vbExclamation);
    return;
  }
  if (msg(noun() + QStringLiteral("[") + name + QStringLiteral("]: ") + getResText(10) + getResText(12) +
              QStringLiteral(" ?"),
          ui::vbOKCancel) != ui::vbOK)
    return;
  deleteEmployee(conn, name);
  clearBoxes();
  tagCode_.clear();
  tagSimpleName_.clear();
  tagEmployee_.clear();
  fillDeptTree();
}

void frmUser::saveRights() {
  const QString name = txtEmployee->text();
  db::Connection& conn = accountConn();
  editedRights_ = rights_.collectUserRights();
  const std::optional<EmployeeRecord> row = findEmployee(conn, name);
  if (row) {
    if (msg(noun() + QStringLiteral("[") + name + QStringLiteral("]: ") + getResText(101) + QStringLiteral(" ?"),
            ui::vbOKCancel) != ui::vbOK)
      return;
    // Nobody hands out a right he does not hold himself.
    editedRights_ = limitToGranter(editedRights_, state().myPower, paddedPower(row->userpower));
    saveUserPower(conn, name, editedRights_);
    showUserRights();
  }
  setInputSaved();
  msg(noun() + QStringLiteral(": ") + getResText(102) + getResText(14) + QStringLiteral(" !"), ui::vbInformation);
}

// ---------------------------------------------------------------------------
// Rights tree, all rights, arrangement, printing

void frmUser::tvwDB_DblClick(const QString& key) {
  if (currentAction_ != actRights || cmdConfirm->isHidden()) return;
  if (txtEmployee->text() == state().ZgName) return;  // the owner's rights are fixed
  if (!rights_.node(key)) return;
  const RightsTree::Toggle result = rights_.toggle(key, state().myPower);
  if (result == RightsTree::Toggle::Refused) {
    msg(getResText(34) + QStringLiteral(" !"), ui::vbExclamation);
    return;
  }
  setInputTyped();
  tvwDB->setNodeExpanded(key, true);
  tvwDB->scrollToItem(tvwDB->node(key));
  for (const RightsNode& n : rights_.nodes()) {
    const QString image = n.ticked ? QStringLiteral("yes") : QStringLiteral("no");
    tvwDB->setNodeImage(n.key, image, image);
  }
}

void frmUser::chkAll_Click() {
  if (chkAll->isHidden() || !chkAll->isEnabled()) return;
  editedRights_ = QString(kPowerLen, u'1');
  showUserRights();
  setInputTyped();
}

void frmUser::chkType_Click() {
  fillDeptTree();
  cmdPrint->setEnabled(!chkType->isChecked());
}

void frmUser::cmdPrint_Click() {
  if (chkType->isChecked()) return;
  printTreeView(tvwDept, lblTitle->text(), windowTitle());
}

// ---------------------------------------------------------------------------

bool frmUser::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == tvwDB) {
      if (key == Qt::Key_Space) {
        const QString current = tvwDB->selectedKey();
        guard(*this, [this, current] { tvwDB_DblClick(current); });
        return true;
      }
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter moves on as Tab does.
      focusNextChild();
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

void frmUser::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  if (!isMinimized()) layoutPanes();
}

void frmUser::layoutPanes() {
  const int w = ui::pxToTwips(width());
  const int h = ui::pxToTwips(height());
  const int paneH = h - kStatusTw;
  const int rightW = w - kRightLeftTw;
  ui::place(picLeft, 0, 0, kLeftTw, paneH);
  ui::place(picRight, kRightLeftTw, 0, rightW, paneH);
  ui::place(StatusBar1, 0, paneH, w, kStatusTw);
  ui::place(tvwDept, 60, 1320, kLeftTw - 120, paneH - 1380);
  ui::place(cmdQuit, rightW - 50 - kButtonW, 60, kButtonW, kButtonH);
  ui::place(cmdConfirm, rightW - 50 - kButtonW - 30 - kButtonW, 60, kButtonW, kButtonH);
  ui::place(Line1, 90, 510, rightW - 180, 30);
  ui::place(Line2, 90, 2730, rightW - 180, 30);
  const int groupLeft = rightW - 30 - kGroupW;
  ui::place(picGroup, groupLeft, 1410, kGroupW, 930);
  ui::place(chkList, groupLeft, 2370, kGroupW, 285);
  ui::place(chkAll, rightW - 30 - 1200, 2340, 1200, kButtonH - 30);
  ui::place(tvwDB, 90, 2820, rightW - 180, paneH - 2880);
}

}  // namespace zk_User
