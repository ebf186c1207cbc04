/*
 * Lets the user edit the attendance rules: four time limits, an overtime tick and a holiday type.
 * Form_Load reads the stored rules into the controls, each time box is range-checked when it is
 * left, and cmdSave_Click checks the boxes against each other before writing everything through
 * saveRules. The base form can also reach the same save through saveTypedInput, so its return
 * value must tell whether the rules were really stored. The holiday type is shown by name but
 * stored as a code, and storedJrCode_ keeps the loaded code for the case where the list has no
 * match.
 */
#include "zk_Kq_Ocx/frmKqRuleSet.h"

#include "db/Error.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "zk_Kq_Ocx/KqTimeBox.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_Public.h"
#include "zk_Kq_Ocx/mdlKqSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace zk_Kq_Ocx {

frmKqRuleSet::frmKqRuleSet(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqRuleSet"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("考勤制度"));
  setFixedSizeTw(6900, 4200);

  cmdSave = new QPushButton(QStringLiteral("存盘(&S)"), this);
  cmdExit = new QPushButton(QStringLiteral("退出>>"), this);
  place(cmdSave, 4320, 120, 1155, 375);
  place(cmdExit, 5580, 120, 1155, 375);
  setCancelButton(cmdExit);

  // Rows top to bottom: field 0, 2, 3, 1.
  struct Row {
    // Index into mskTime, which is also the index checkRuleRange gets; it is separate from the
    // position on screen.
    int field;
    const char* before;
    const char* after;
  };
  const Row rows[] = {{0, "同一职员两次刷卡时间间隔在", "以内,第二次为无效刷卡;"},
                      {2, "当天上班刷卡迟到时间累计在", "以上,记为[旷工];"},
                      {3, "实际刷卡与标准刷卡时间差在", "以上,为无效刷卡;"},
                      {1, "职员延时加班: 延时工作量在", "以上,开始加班核算;"}};
  // In twips: the four rows stand at 720, 1200, 1680 and 2160, which puts the overtime tick at
  // 2640 and the rest-day line at 3120.
  int top = 720;
  for (const Row& r : rows) {
    auto* before = new QLabel(QString::fromUtf8(r.before), this);
    auto* box = new KqTimeBox(this);
    box->setObjectName(QStringLiteral("mskTime%1").arg(r.field));
    auto* after = new QLabel(QString::fromUtf8(r.after), this);
    place(before, 240, top + 45, 2640, 255);
    place(box, 2940, top, 780, 330);
    place(after, 3810, top + 45, 2880, 255);
    // Stored by field and not by row, so the second row on screen fills mskTime[2]. Loading and
    // saving rely on this mapping; rows may be reordered as long as each keeps its field number.
    mskTime[size_t(r.field)] = box;
    top += 480;
  }
  chkOverTime = new QCheckBox(QStringLiteral("延时加班时，须先<加班登记> ，方能有效！"), this);
  place(chkOverTime, 240, top, 6300, 300);
  top += 480;
  chkRestShift = new QCheckBox(QStringLiteral("约定班次"), this);
  chkRestShift->setChecked(true);
  chkRestShift->setEnabled(false);
  txtRestShift = new QLineEdit(this);
  txtRestShift->setReadOnly(true);
  txtRestShift->setMaxLength(2);
  auto* restLabel = new QLabel(QStringLiteral(",作为倒班休息日,对应类别"), this);
  cboJr = new QComboBox(this);
  cboJr->setObjectName(QStringLiteral("cboJr"));
  place(chkRestShift, 240, top, 1140, 300);
  place(txtRestShift, 1410, top, 420, 300);
  place(restLabel, 1890, top + 30, 2520, 255);
  place(cboJr, 4440, top - 15, 2220, 330);

  for (int i = 0; i < 4; ++i)
    connect(mskTime[size_t(i)], &KqTimeBox::timeLeft, this, [this, i] { mskTime_LostFocus(i); });
  connect(cmdSave, &QPushButton::clicked, this, &frmKqRuleSet::cmdSave_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmKqRuleSet::cmdExit_Click);
  chkOverTime->installEventFilter(this);
  // Enter in the type list or the " 0" box presses no button either.
  for (QPushButton* b : {cmdSave, cmdExit}) b->setAutoDefault(false);
  trackInput();
}

bool frmKqRuleSet::eventFilter(QObject* watched, QEvent* event) {
  // Enter on the check box moves on as Tab does, rather than pressing "存盘".
  if (watched == chkOverTime && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

void frmKqRuleSet::Form_Load() {
  ui::centerForm(*this);
  const std::optional<KqRules> stored = readRules();
  const KqRules rules = stored.value_or(KqRules{});
  // The order must match the mskTime indexes. Without a stored row three boxes show the KqRules
  // defaults, while box 2 is left blank.
  const QString texts[] = {rules.noTime, rules.lateTime, stored ? rules.absentTime : QString(), rules.invalidTime};
  for (int i = 0; i < 4; ++i) mskTime[size_t(i)]->setValue(texts[i]);
  chkOverTime->setChecked(rules.overTimeNeed != 0);
  storedJrCode_ = stored ? rules.jrCode : QString();

  cboJr->clear();
  cboJr->addItems(holidayTypeNames());
  // Nothing is selected until the stored code is matched to a name. If the code has no name, or
  // the name is not in the list, the index stays -1 and the second warning below appears.
  cboJr->setCurrentIndex(-1);
  txtRestShift->setText(QStringLiteral(" 0"));
  const QString name = getNameByCode(QStringLiteral("tKq_Holiday_Set"), storedJrCode_);
  if (!name.isEmpty()) cboJr->setCurrentIndex(cboJr->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
  if (cboJr->count() == 0) showMessage(QStringLiteral("注意：请先设置好假日类型（包括员工休息日）。"), ui::vbExclamation);
  else if (cboJr->currentIndex() < 0) showMessage(QStringLiteral("注意：请选定休息日类型。"), ui::vbExclamation);
}

void frmKqRuleSet::mskTime_LostFocus(int index) {
  KqTimeBox* box = mskTime[size_t(index)];
  // A refused value is replaced at once by the reset value that comes with the refusal, after the
  // warning is shown.
  if (const std::optional<RangeRefusal> refusal = checkRuleRange(index, box->value())) {
    showMessage(refusal->warning, ui::vbExclamation);
    box->setValue(refusal->reset);
  }
}

bool frmKqRuleSet::cmdSave_Click() {
  // Must run before any box is read. When it returns false nothing is saved and the window stays
  // open.
  if (!KqTimeBox::commitFocused(this)) return false;
  // Equal values pass; only a repeat-swipe interval greater than the invalid-swipe limit is
  // refused.
  if (mskTime[0]->value() > mskTime[3]->value()) {
    showMessage(QStringLiteral("注意：<连续无效刷卡时差>应该小于<实际/标准刷卡的无效时差> !"), ui::vbExclamation);
    return false;
  }
  KqRules rules;
  rules.noTime = mskTime[0]->value();
  rules.lateTime = mskTime[1]->value();
  rules.absentTime = mskTime[2]->value();
  rules.invalidTime = mskTime[3]->value();
  rules.overTimeNeed = chkOverTime->isChecked() ? 1 : 0;
  // A stored type the list cannot show is kept, not cleared.
  rules.jrCode = cboJr->currentIndex() >= 0 ? getCodeByName(QStringLiteral("tKq_Holiday_Set"), cboJr->currentText())
                                            : storedJrCode_;
  // On a failed save the controls keep their contents, so the user can try again.
  try {
    saveRules(rules);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kq_Ocx: frmKqRuleSet: %s\n", e.what());
    showMessage(QStringLiteral("数据存盘错误，操作取消！"), ui::vbExclamation);
    return false;
  }
  // Marked as saved before unloading, so that the form no longer counts the input as unsaved when
  // it closes.
  setInputSaved();
  unload();
  return true;
}

void frmKqRuleSet::cmdExit_Click() { unloadAsked(); }

void openRuleWindow() {
  frmKqRuleSet f;
  ui::showModal(f);
}

}  // namespace zk_Kq_Ocx
