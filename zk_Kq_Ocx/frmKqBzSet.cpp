#include "zk_Kq_Ocx/frmKqBzSet.h"

#include "db/Error.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "zk_Kq_Ocx/frmKqBc.h"
#include "zk_Kq_Ocx/mdlKqGroup.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_PassChk.h"
#include "zk_Kq_Ocx/mdl_Public.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>

namespace zk_Kq_Ocx {

namespace {

const QString kCaption = QStringLiteral("班组设计");

QStringList items(const QListWidget& list) {
  QStringList out;
  for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
  return out;
}

bool listHasItem(const QListWidget& list, const QString& text) { return items(list).contains(text); }

void addOne(QListWidget& source, QListWidget& target) {
  QListWidgetItem* chosen = source.currentItem();
  if (!chosen || !chosen->isSelected() || listHasItem(target, chosen->text())) return;
  const int at = target.currentRow() >= 0 && target.currentItem()->isSelected() ? target.currentRow() + 1 : 0;
  target.insertItem(at, chosen->text());
  target.setCurrentRow(at);
}

void addAll(QListWidget& source, QListWidget& target) {
  for (const QString& t : items(source))
    if (!listHasItem(target, t)) target.addItem(t);
}

void removeOne(QListWidget& target) {
  const int row = target.currentRow();
  if (row < 0 || !target.currentItem()->isSelected()) return;
  delete target.takeItem(row);
  if (target.count() > 0) target.setCurrentRow(std::min(row, target.count() - 1));
}

QPushButton* arrow(QWidget* parent, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setVisible(false);
  return b;
}

}  // namespace

frmKqBzSet::frmKqBzSet(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqBzSet"));
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(kCaption);
  setFixedSizeTw(8400, 6300);

  cmdBzSet = new QPushButton(QStringLiteral("班组设置"), this);
  cmdBcTimeSet = new QPushButton(QStringLiteral("班次时间"), this);
  cmdMemo = new QPushButton(QStringLiteral("说明"), this);
  chkBzStaff = new QPushButton(QStringLiteral("组员调整"), this);
  chkBcSet = new QPushButton(QStringLiteral("班次调整"), this);
  chkBzStaff->setCheckable(true);
  chkBcSet->setCheckable(true);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  place(cmdBzSet, 120, 120, 1050, 375);
  place(cmdBcTimeSet, 1200, 120, 1050, 375);
  place(cmdMemo, 2280, 120, 800, 375);
  place(chkBzStaff, 3360, 120, 1050, 375);
  place(chkBcSet, 4440, 120, 1050, 375);
  place(cmdQuit, 7140, 120, 1140, 375);

  fraBz2 = new QGroupBox(this);
  cboDept2 = new QComboBox(fraBz2);
  auto* lblStaff = new QLabel(QStringLiteral("职员清单:"), fraBz2);
  lstDept2 = new QListWidget(fraBz2);
  place(fraBz2, 120, 600, 3300, 5580);
  ui::place(cboDept2, 120, 240, 3060, 330);
  ui::place(lblStaff, 120, 660, 3060, 255);
  ui::place(lstDept2, 120, 960, 3060, 4500);
  fraBz2->setEnabled(false);

  fraBc2 = new QGroupBox(this);
  auto* lblShifts = new QLabel(QStringLiteral("可选班次:"), fraBc2);
  lstBc2 = new QListWidget(fraBc2);
  place(fraBc2, 3600, 600, 3300, 5580);
  ui::place(lblShifts, 120, 240, 3060, 255);
  ui::place(lstBc2, 120, 540, 3060, 4920);
  fraBc2->setEnabled(false);
  fraBc2->setVisible(false);

  cmdSel = arrow(this, "→");
  cmdSelAll = arrow(this, "⇒");
  cmdunSel = arrow(this, "←");
  cmdunSelAll = arrow(this, "⇐");
  cmdBcSel = arrow(this, "→");
  cmdBcSelAll = arrow(this, "⇒");
  cmdBcUnSel = arrow(this, "←");
  cmdBcUnSelAll = arrow(this, "⇐");
  const QPushButton* const order[] = {cmdSel, cmdSelAll, cmdunSel, cmdunSelAll};
  const QPushButton* const bcOrder[] = {cmdBcSel, cmdBcSelAll, cmdBcUnSel, cmdBcUnSelAll};
  for (int i = 0; i < 4; ++i) {
    place(const_cast<QPushButton*>(order[i]), 3540, 1800 + i * 540, 480, 420);
    place(const_cast<QPushButton*>(bcOrder[i]), 3540, 1800 + i * 540, 480, 420);
  }

  fraBz = new QGroupBox(this);
  cboBz = new QComboBox(fraBz);
  cboBz->setObjectName(QStringLiteral("cboBz"));
  auto* lblMembers = new QLabel(QStringLiteral("班组组员:"), fraBz);
  lstBz = new QListWidget(fraBz);
  auto* lblChosen = new QLabel(QStringLiteral("选入班次:"), fraBz);
  lstBc = new QListWidget(fraBz);
  place(fraBz, 4140, 600, 2880, 5580);
  ui::place(cboBz, 120, 240, 2640, 330);
  ui::place(lblMembers, 120, 660, 2640, 255);
  ui::place(lstBz, 120, 960, 2640, 2700);
  ui::place(lblChosen, 120, 3720, 2640, 255);
  ui::place(lstBc, 120, 4020, 2640, 1440);

  cmdBcOk = new QPushButton(QStringLiteral("确定(&O)"), this);
  cmdBzOk = new QPushButton(QStringLiteral("确定(&O)"), this);
  cmdCancel = new QPushButton(QStringLiteral("取消>>"), this);
  place(cmdBcOk, 7140, 1200, 1140, 375);
  place(cmdBzOk, 7140, 1200, 1140, 375);
  place(cmdCancel, 7140, 1680, 1140, 375);
  cmdBcOk->setVisible(false);
  cmdBzOk->setVisible(false);
  cmdCancel->setVisible(false);

  picMemo = new QFrame(this);
  picMemo->setFrameStyle(QFrame::Box | QFrame::Raised);
  picMemo->setAutoFillBackground(true);
  txtMemo = new QPlainTextEdit(picMemo);
  txtMemo->setReadOnly(true);
  const QString rule(32, QLatin1Char('='));
  txtMemo->setPlainText(QStringList{QStringLiteral("班次类型："), rule, QStringLiteral("    1-<固定班次>"),
                                    QStringLiteral("    2-<倒班班次>"), QStringLiteral("    3-<班组班次>"), QString(),
                                    QStringLiteral("<班组班次>："), rule,
                                    QStringLiteral("    一个班组可同时配有多个班次，"),
                                    QStringLiteral("系统根据考勤刷卡信息自动判别。")}
                            .join(QLatin1Char('\n')));
  cmdMemoCancel = new QPushButton(QStringLiteral("返回>>"), picMemo);
  place(picMemo, 0, 0, 4200, 3600);
  ui::place(txtMemo, 120, 120, 3960, 2820);
  ui::place(cmdMemoCancel, 2940, 3060, 1140, 375);
  picMemo->setVisible(false);
  setCancelButton(cmdQuit);
  // Enter in a list or combo presses no button (it would open the group codes or save).
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  connect(cmdBzSet, &QPushButton::clicked, this, &frmKqBzSet::cmdBzSet_Click);
  connect(cmdBcTimeSet, &QPushButton::clicked, this, &frmKqBzSet::cmdBcTimeSet_Click);
  connect(cmdMemo, &QPushButton::clicked, this, &frmKqBzSet::cmdMemo_Click);
  connect(cmdMemoCancel, &QPushButton::clicked, this, &frmKqBzSet::cmdMemoCancel_Click);
  connect(chkBzStaff, &QPushButton::clicked, this, &frmKqBzSet::chkBzStaff_Click);
  connect(chkBcSet, &QPushButton::clicked, this, &frmKqBzSet::chkBcSet_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmKqBzSet::cmdQuit_Click);
  connect(cboBz, &QComboBox::activated, this, &frmKqBzSet::cboBz_Click);
  connect(cboDept2, &QComboBox::activated, this, &frmKqBzSet::cboDept2_Click);
  connect(cmdSel, &QPushButton::clicked, this, &frmKqBzSet::cmdSel_Click);
  connect(cmdSelAll, &QPushButton::clicked, this, &frmKqBzSet::cmdSelAll_Click);
  connect(cmdunSel, &QPushButton::clicked, this, &frmKqBzSet::cmdunSel_Click);
  connect(cmdunSelAll, &QPushButton::clicked, this, &frmKqBzSet::cmdunSelAll_Click);
  connect(cmdBcSel, &QPushButton::clicked, this, &frmKqBzSet::cmdBcSel_Click);
  connect(cmdBcSelAll, &QPushButton::clicked, this, &frmKqBzSet::cmdBcSelAll_Click);
  connect(cmdBcUnSel, &QPushButton::clicked, this, &frmKqBzSet::cmdBcUnSel_Click);
  connect(cmdBcUnSelAll, &QPushButton::clicked, this, &frmKqBzSet::cmdBcUnSelAll_Click);
  connect(cmdBzOk, &QPushButton::clicked, this, &frmKqBzSet::cmdBzOk_Click);
  connect(cmdBcOk, &QPushButton::clicked, this, &frmKqBzSet::cmdBcOk_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmKqBzSet::cmdCancel_Click);
  // A double-click acts only in the matching editing state, while its arrow is shown.
  connect(lstBz, &QListWidget::itemDoubleClicked, this, [this] {
    if (!cmdunSel->isHidden()) cmdunSel_Click();
  });
  connect(lstBc, &QListWidget::itemDoubleClicked, this, [this] {
    if (!cmdBcUnSel->isHidden()) cmdBcUnSel_Click();
  });
  connect(lstDept2, &QListWidget::itemDoubleClicked, this, [this] {
    if (!cmdSel->isHidden()) cmdSel_Click();
  });
  connect(lstBc2, &QListWidget::itemDoubleClicked, this, [this] {
    if (!cmdBcSel->isHidden()) cmdBcSel_Click();
  });
  trackInput();
  // The group shown and the department listed choose what the lists show; the work is the moves.
  ignoreInput(cboBz);
  ignoreInput(cboDept2);
}

void frmKqBzSet::Form_Load() {
  ui::centerForm(*this);
  picMemo->move((width() - picMemo->width()) / 2, (height() - picMemo->height()) / 2);
  fraBc2->move(fraBz2->pos());
  cmdBzOk->move(cmdBzOk->x(), cmdBcOk->y());
  cboDept2->clear();
  cboDept2->addItems(departmentNames(kq().deptLimit));
  cboDept2->insertItem(0, QStringLiteral("(所有部门)"));
  cboDept2->setCurrentIndex(-1);
  fillShiftList(*lstBc2);
  groupType_ = zk_Rs_Ocx::getFieldBriefType(kqConn(), QStringLiteral("tRsBasic"), QStringLiteral("fother2"));
  fillGroups();
  if (cboBz->count() > 0) {
    cboBz->setCurrentIndex(0);
    cboBz_Click();
  }
}

void frmKqBzSet::fillGroups() {
  cboBz->clear();
  if (!groupType_.isEmpty()) cboBz->addItems(groupNames(groupType_));
  cboBz->setCurrentIndex(-1);
}

void frmKqBzSet::cboBz_Click() {
  // Another group drops the moves not saved: asked first, about the group they were made for.
  const int chosen = cboBz->currentIndex();
  if (chosen != shownGroup_ && hasUnsavedInput()) {
    cboBz->setCurrentIndex(shownGroup_);
    if (!confirmDropInput()) return;
    cboBz->setCurrentIndex(chosen);
  }
  shownGroup_ = chosen;
  loadGroupMembers();
  loadGroupShifts();
  fillChosenShifts(savedShifts_);
  setInputSaved();
}

void frmKqBzSet::loadGroupMembers() {
  lstBz->clear();
  if (cboBz->currentIndex() < 0) return;
  lstBz->addItems(groupMembers(cboBz->currentText()));
}

void frmKqBzSet::loadGroupShifts() {
  savedShifts_ = cboBz->currentIndex() < 0 ? QString() : groupShiftText(groupType_, cboBz->currentText());
}

void frmKqBzSet::fillChosenShifts(const QString& text) {
  lstBc->clear();
  QStringList shifts;
  for (int i = 0; i < lstBc2->count(); ++i) shifts << lstBc2->item(i)->text();
  lstBc->addItems(chosenShifts(text, shifts));
}

void frmKqBzSet::cboDept2_Click() {
  lstDept2->clear();
  lstDept2->addItems(deptStaff(cboDept2->currentIndex() <= 0 ? QString() : cboDept2->currentText()));
}

void frmKqBzSet::showMemberTools(bool on) {
  for (QPushButton* b : {cmdSel, cmdSelAll, cmdunSel, cmdunSelAll}) b->setVisible(on);
  cmdBzOk->setVisible(on);
  if (on) {
    fraBz2->setVisible(true);
    fraBz2->raise();
  }
  fraBz2->setEnabled(on);
}

void frmKqBzSet::showShiftTools(bool on) {
  for (QPushButton* b : {cmdBcSel, cmdBcSelAll, cmdBcUnSel, cmdBcUnSelAll}) b->setVisible(on);
  cmdBcOk->setVisible(on);
  if (on) {
    fraBc2->setVisible(true);
    fraBc2->raise();
  }
  fraBc2->setEnabled(on);
}

void frmKqBzSet::setEditLock(bool editing) {
  chkBzStaff->setEnabled(!editing);
  chkBcSet->setEnabled(!editing);
  cmdQuit->setEnabled(!editing);
  cmdCancel->setVisible(editing);
  if (!editing) {
    cmdBzOk->setVisible(false);
    cmdBcOk->setVisible(false);
  }
  setCancelButton(editing ? cmdCancel : cmdQuit);
}

void frmKqBzSet::chkBzStaff_Click() {
  const bool on = chkBzStaff->isChecked();
  showMemberTools(on);
  if (!on) return;
  setWindowTitle(kCaption + QStringLiteral(": ") + chkBzStaff->text());
  setEditLock(true);
}

void frmKqBzSet::chkBcSet_Click() {
  const bool on = chkBcSet->isChecked();
  showShiftTools(on);
  if (!on) return;
  setWindowTitle(kCaption + QStringLiteral(": ") + chkBcSet->text());
  setEditLock(true);
}

void frmKqBzSet::cmdCancel_Click() {
  if (!confirmDropInput()) return;
  for (QPushButton* toggle : {chkBzStaff, chkBcSet})
    if (toggle->isChecked()) {
      toggle->setChecked(false);
      if (toggle == chkBzStaff) chkBzStaff_Click();
      else chkBcSet_Click();
    }
  setEditLock(false);
  setWindowTitle(kCaption);
  cboBz_Click();
}

void frmKqBzSet::moved(QListWidget& target, const std::function<void()>& move) {
  const QStringList before = items(target);
  move();
  // Without a group chosen there is nothing the moves could be saved to.
  if (items(target) != before && cboBz->currentIndex() >= 0) setInputTyped();
}

void frmKqBzSet::cmdSel_Click() { moved(*lstBz, [this] { addOne(*lstDept2, *lstBz); }); }
void frmKqBzSet::cmdSelAll_Click() { moved(*lstBz, [this] { addAll(*lstDept2, *lstBz); }); }
void frmKqBzSet::cmdunSel_Click() { moved(*lstBz, [this] { removeOne(*lstBz); }); }
void frmKqBzSet::cmdunSelAll_Click() { moved(*lstBz, [this] { lstBz->clear(); }); }
void frmKqBzSet::cmdBcSel_Click() { moved(*lstBc, [this] { addOne(*lstBc2, *lstBc); }); }
void frmKqBzSet::cmdBcSelAll_Click() { moved(*lstBc, [this] { addAll(*lstBc2, *lstBc); }); }
void frmKqBzSet::cmdBcUnSel_Click() { moved(*lstBc, [this] { removeOne(*lstBc); }); }
void frmKqBzSet::cmdBcUnSelAll_Click() { moved(*lstBc, [this] { lstBc->clear(); }); }

bool frmKqBzSet::saveTypedInput() {
  if (chkBzStaff->isChecked()) return cmdBzOk_Click();
  if (chkBcSet->isChecked()) return cmdBcOk_Click();
  return true;
}

bool frmKqBzSet::cmdBzOk_Click() {
  // No group chosen: nothing to save, and nobody without a group is touched.
  if (cboBz->currentIndex() < 0) return false;
  const QString group = cboBz->currentText();
  QStringList codes;
  for (const QString& e : items(*lstBz)) codes << e.section(QLatin1Char('\t'), 0, 0);
  try {
    saveGroupMembers(group, codes, savedShifts_);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kq_Ocx: frmKqBzSet: %s\n", e.what());
    showMessage(QStringLiteral("数据存盘错误，操作取消！"), ui::vbExclamation);
    return false;
  }
  setInputSaved();
  showMessage(QStringLiteral("班组[") + group + QStringLiteral("]: 组员调整完毕!"), ui::vbInformation);
  return true;
}

bool frmKqBzSet::cmdBcOk_Click() {
  if (cboBz->currentIndex() < 0) return false;
  const QString group = cboBz->currentText();
  const QString text = shiftText(items(*lstBc));
  try {
    saveGroupShifts(groupType_, group, text);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kq_Ocx: frmKqBzSet: %s\n", e.what());
    showMessage(QStringLiteral("数据存盘错误，操作取消！"), ui::vbExclamation);
    return false;
  }
  savedShifts_ = text;
  setInputSaved();
  showMessage(QStringLiteral("班组[") + group + QStringLiteral("]: 班次调整完毕!"), ui::vbInformation);
  return true;
}

void frmKqBzSet::cmdBzSet_Click() {
  if (checkPower(QStringLiteral("mnuKqGroupType"), 0) == 0) return;
  // The group is read again afterwards: moves not saved are asked about first.
  if (!confirmDropInput()) return;
  gotoBrief(QString(), groupType_, 2);
  const QString shown = cboBz->currentText();
  fillGroups();
  const int at = cboBz->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
  shownGroup_ = cboBz->currentIndex();
  if (at >= 0) {
    cboBz->setCurrentIndex(at);
    cboBz_Click();
  }
}

void frmKqBzSet::cmdBcTimeSet_Click() {
  if (checkPower(QStringLiteral("mnuKqWorkTimes"), 0) == 0) return;
  openShiftList();
}

void frmKqBzSet::cmdMemo_Click() {
  picMemo->setVisible(true);
  picMemo->raise();
  setCancelButton(cmdMemoCancel);
}

void frmKqBzSet::cmdMemoCancel_Click() {
  picMemo->setVisible(false);
  setCancelButton(cmdQuit->isEnabled() ? cmdQuit : cmdCancel);
}

void frmKqBzSet::cmdQuit_Click() { unloadAsked(); }

void openGroupWindow() {
  frmKqBzSet f;
  ui::showModal(f);
}

}  // namespace zk_Kq_Ocx
