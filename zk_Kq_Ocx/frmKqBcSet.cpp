/*
 * Edits one shift: its code, name, punch times, day's work time and switches. An empty Code
 * proposes a code for a new shift; otherwise the stored shift is read into the fields. The chosen
 * count governs which time boxes show, and leaving a time box works out the day's total from the
 * pairs. Saving settles the focused field, checks the input, writes the shift and sets
 * kq().dialogResult to 1, which tells the caller that its list is out of date.
 */
#include "zk_Kq_Ocx/frmKqBcSet.h"

#include "db/Error.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/KqTimeBox.h"
#include "zk_Kq_Ocx/mdlKqSetup.h"
#include "zk_Kq_Ocx/mdlKqTime.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_PassChk.h"
#include "zk_Kq_Ocx/mdl_Public.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace zk_Kq_Ocx {

namespace {

QString hhmm(int minutes) {
  return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

frmKqBcSet::frmKqBcSet(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqBcSet"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("考勤班次定义"));
  setFixedSizeTw(5460, 4500);

  cmdSave = new QPushButton(QStringLiteral("存盘(&S)"), this);
  cmdExit = new QPushButton(QStringLiteral("退出>>"), this);
  place(cmdSave, 2940, 120, 1155, 375);
  place(cmdExit, 4170, 120, 1155, 375);
  setCancelButton(cmdExit);

  auto label = [this](const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, this);
    place(l, left, top + 45, width, 255);
    return l;
  };
  label(QStringLiteral("班次编号:"), 180, 660, 900);
  txtCode = new QLineEdit(this);
  txtCode->setObjectName(QStringLiteral("txtCode"));
  txtCode->setMaxLength(2);
  txtCode->setAlignment(Qt::AlignRight);
  place(txtCode, 1110, 660, 780, 330);
  label(QStringLiteral("班次名:"), 2070, 660, 750);
  txtName = new QLineEdit(this);
  txtName->setObjectName(QStringLiteral("txtName"));
  txtName->setMaxLength(20);
  place(txtName, 2850, 660, 2475, 330);
  label(QStringLiteral("刷卡次数:"), 180, 1140, 900);
  cboTimes = new QComboBox(this);
  cboTimes->setObjectName(QStringLiteral("cboTimes"));
  for (int n = 1; n <= 6; ++n) cboTimes->addItem(QString::number(n));
  place(cboTimes, 1110, 1125, 780, 330);

  // Odd times stand on the left and even ones on the right, one pair to a row: time 4 gets row 1,
  // left 2850 and top 2100.
  for (int i = 1; i <= 6; ++i) {
    const int row = (i - 1) / 2;
    const int left = (i - 1) % 2 == 0 ? 180 : 2850;
    const int top = 1620 + row * 480;
    lblTime[size_t(i)] = label(QStringLiteral("时间%1:").arg(i), left, top, 750);
    auto* box = new KqTimeBox(this);
    box->setObjectName(QStringLiteral("mskWorkTime%1").arg(i));
    place(box, left + 930, top, 900, 330);
    mskWorkTime[size_t(i)] = box;
  }
  // Slot 0 is the day's work time, not a punch, so loops over the punch times start at 1.
  lblTime[0] = label(QStringLiteral("日工时:"), 180, 3060, 900);
  mskWorkTime[0] = new KqTimeBox(this);
  mskWorkTime[0]->setObjectName(QStringLiteral("mskWorkTime0"));
  place(mskWorkTime[0], 1110, 3060, 900, 330);
  const char* flags[] = {"多余刷卡算加班？", "下班无需刷卡？", "无需刷卡，自动全勤！"};
  for (int i = 0; i < 3; ++i) {
    chkFlag[size_t(i)] = new QCheckBox(QString::fromUtf8(flags[i]), this);
    place(chkFlag[size_t(i)], i == 0 ? 180 : (i == 1 ? 2850 : 180), i < 2 ? 3540 : 3900, 2600, 300);
  }
  // The name's 20 bytes hold however the text gets in.
  ui::setByteLimit(txtName, 20);
  ui::setByteLimit(txtCode, 2);

  // activated fires on the user's choice and not on setCurrentIndex, so Form_Load calls
  // cboTimes_Click itself, and the handler can correct the index without being called again.
  connect(cboTimes, &QComboBox::activated, this, &frmKqBcSet::cboTimes_Click);
  for (int i = 0; i <= 6; ++i)
    connect(mskWorkTime[size_t(i)], &KqTimeBox::timeLeft, this, [this, i] { mskWorkTime_LostFocus(i); });
  for (QWidget* w : std::initializer_list<QWidget*>{txtCode, txtName, cboTimes, chkFlag[0], chkFlag[1], chkFlag[2]})
    w->installEventFilter(this);
  connect(cmdSave, &QPushButton::clicked, this, &frmKqBcSet::cmdSave_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmKqBcSet::cmdExit_Click);
  trackInput();
}

bool frmKqBcSet::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the fields moves on as Tab does, rather than pressing "存盘".
  const bool field = watched == txtCode || watched == txtName || watched == cboTimes || watched == chkFlag[0] ||
                     watched == chkFlag[1] || watched == chkFlag[2];
  if (field && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  if (event->type() == QEvent::FocusOut) {
    if (watched == txtName) txtName_LostFocus();
    else if (watched == txtCode) txtCode_LostFocus();
  }
  return ui::Form::eventFilter(watched, event);
}

int frmKqBcSet::count() const { return cboTimes->currentIndex() < 0 ? 0 : cboTimes->currentIndex() + 1; }

void frmKqBcSet::Form_Load() {
  ui::centerForm(*this);
  if (Code.isEmpty()) {
    cboTimes->setCurrentIndex(3);
    cboTimes_Click();
    txtCode->setText(proposeShiftCode());
    return;
  }
  const std::optional<KqShift> s = readShift(Code);
  if (!s) return;
  oldName_ = s->name;
  txtCode->setText(s->code);
  txtName->setText(s->name);
  if (s->dayTimes >= 1 && s->dayTimes <= 6) {
    // The order matters: cboTimes_Click fills blank boxes with 00:00, then the stored times
    // overwrite them. A stored count of 3 is raised to 4 here, and the fourth box keeps 00:00 if
    // no time is stored for it.
    cboTimes->setCurrentIndex(s->dayTimes - 1);
    cboTimes_Click();
  } else {
    cboTimes->setCurrentIndex(-1);
  }
  mskWorkTime[0]->setValue(s->workTime);
  for (int i = 1; i <= 6; ++i)
    if (!s->times[size_t(i - 1)].trimmed().isEmpty()) mskWorkTime[size_t(i)]->setValue(s->times[size_t(i - 1)]);
  for (int i = 0; i < 3; ++i) chkFlag[size_t(i)]->setChecked(s->flags[size_t(i)] != 0);
}

void frmKqBcSet::cboTimes_Click() {
  int n = count();
  if (n % 2 == 1) {
    // The index is zero-based, so setting it to n picks the entry n + 1: a choice of 3 becomes 4.
    // The highest odd choice, 5, gives 6, so the index stays in range.
    cboTimes->setCurrentIndex(n);  // odd counts are raised to the next even one
    n += 1;
  }
  for (int i = 2; i <= 6; ++i) {
    const bool shown = i <= n;
    mskWorkTime[size_t(i)]->setVisible(shown);
    lblTime[size_t(i)]->setVisible(shown);
  }
  for (int i = 1; i <= 6; ++i)
    if (mskWorkTime[size_t(i)]->value() == QLatin1String("  :  ")) mskWorkTime[size_t(i)]->setValue(QStringLiteral("00:00"));
}

void frmKqBcSet::mskWorkTime_LostFocus(int index) {
  // Leaving box 0 must not recompute, or a work time typed by hand would be replaced at once.
  if (index >= 1) recomputeWorkTime();
}

// Adds end minus start for each pair: 08:00-12:00 and 13:30-17:30 give 240 + 240 = 480, shown as
// 08:00. For 20:00-04:00 the total is 240 - 1200 = -960, and box 0 keeps its value.
void frmKqBcSet::recomputeWorkTime() {
  const int pairs = count() / 2;
  int total = 0;
  for (int p = 0; p < pairs; ++p) {
    total += getMinutes(mskWorkTime[size_t(2 * p + 2)]->value()) - getMinutes(mskWorkTime[size_t(2 * p + 1)]->value());
    if (total < 0) return;  // a pair past midnight: the work time is typed
  }
  mskWorkTime[0]->setValue(hhmm(total));
}

void frmKqBcSet::txtName_LostFocus() { txtName->setText(limitTextLength(txtName->text(), 20, QString())); }

void frmKqBcSet::txtCode_LostFocus() { txtCode->setText(txtCode->text().toUpper()); }

bool frmKqBcSet::cmdSave_Click() {
  // A save can start while a field still has the focus, so the pending time is settled first and
  // the two text fields get their focus-out treatment by hand.
  if (!KqTimeBox::commitFocused(this)) return false;
  txtCode_LostFocus();
  txtName_LostFocus();
  const QString code = txtCode->text();
  const QString name = txtName->text();
  // Blanks alone are no code or name.
  if (code.trimmed().isEmpty()) {
    showMessage(QStringLiteral("班次编号不能为空。"));
    return false;
  }
  if (name.trimmed().isEmpty()) {
    showMessage(QStringLiteral("班次名称不能为空。"));
    return false;
  }
  try {
    // An unchanged code is not looked up, since the shift would find itself and be refused as a
    // duplicate; the name below follows the same rule.
    if ((Code.isEmpty() || code != Code) && !getNameByCode(QStringLiteral("tKq_WorkTimes"), code).isEmpty()) {
      showMessage(QStringLiteral("班次编号已存在。"), ui::vbExclamation);
      txtCode->setFocus();
      return false;
    }
    if ((Code.isEmpty() || name != oldName_) && !getCodeByName(QStringLiteral("tKq_WorkTimes"), name).isEmpty()) {
      showMessage(QStringLiteral("班次名称已存在。"), ui::vbExclamation);
      txtName->setFocus();
      return false;
    }
    if (getMinutes(mskWorkTime[0]->value()) <= 0) {
      showMessage(QStringLiteral("请输入<日工作时间> !"), ui::vbExclamation);
      return false;
    }
    const int n = count();
    KqShift s;
    s.code = code;
    s.name = name;
    s.dayTimes = n;
    s.workTime = mskWorkTime[0]->value();
    // Times beyond the count are stored empty although their hidden boxes hold a time: with n = 4,
    // times 5 and 6 go out blank. Form_Load skips blanks when reading back.
    for (int i = 1; i <= 6; ++i) s.times[size_t(i - 1)] = i == 1 || n >= i ? mskWorkTime[size_t(i)]->value() : QString();
    for (int i = 0; i < 3; ++i) s.flags[size_t(i)] = chkFlag[size_t(i)]->isChecked() ? 1 : 0;
    // Code is still the code the shift was opened with, empty for a new one, and differs from
    // s.code when the clerk changed it.
    saveShift(Code, s);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kq_Ocx: frmKqBcSet: %s\n", e.what());
    // A server out of reach is named, so that the clerk waits for it instead of retyping.
    QString text = QStringLiteral("数据存盘错误，操作取消！");
    if (e.kind() == db::ErrorKind::Lost) text += u'\n' + db::userText(e);
    showMessage(text, ui::vbExclamation);
    return false;
  }
  writeOperationLog(Code.isEmpty() ? QStringLiteral("增加班次 :") + name
                                   : QStringLiteral("修改班次 :") + Code + QStringLiteral("-") + oldName_);
  // Reached after the write has succeeded. setInputSaved comes before unload, so that the form
  // closes with no typed work pending.
  kq().dialogResult = 1;
  setInputSaved();
  unload();
  return true;
}

void frmKqBcSet::cmdExit_Click() {
  // Zeroed before the question, not after it: if the answer leads to a save, cmdSave_Click puts 1
  // there and that must survive.
  kq().dialogResult = 0;
  unloadAsked();  // 是 saves and says so through dialogResult
}

}  // namespace zk_Kq_Ocx
