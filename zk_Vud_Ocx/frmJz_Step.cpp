/*
 * Runs the month-end closing from a modal window and doubles as the base of the undo window.
 * Form_Load loads the closing period and fills the date picker and month label. A click on the
 * start button reloads the period, tests that it is due, asks about the backup, then lets
 * runClosing work inside runExclusive. runClosing reports progress through startStep, which greys
 * the matching box, and its JzResult decides the closing message. The period and month come from
 * the shared vud() record, so the label has to be refreshed after a run.
 */
#include "zk_Vud_Ocx/frmJz_Step.h"

#include "db/Error.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudJz.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"
#include "zk_Vud_Ocx/mdlVud_Sql.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cstdio>

namespace zk_Vud_Ocx {

namespace {

const QString kBackup = QStringLiteral("注意：请确认已经进行了“套帐备份”，确保数据的安全！");

}  // namespace

frmJz_Step::frmJz_Step(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmJz_Step"));
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSizeTw(5355, 4365);

  fraTop = new QGroupBox(this);
  place(fraTop, 60, 0, 5220, 720);
  lblMonth = new QLabel(QStringLiteral("月结日期："), fraTop);
  place(lblMonth, 60, 270, 1000, 255);
  DTPicker1 = new QDateEdit(fraTop);
  DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  DTPicker1->setCalendarPopup(true);
  cmdStep = new QPushButton(QStringLiteral("开始(&B)"), fraTop);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), fraTop);
  place(DTPicker1, 1080, 210, 1500, 330);
  place(cmdStep, 2700, 195, 1170, 375);
  place(cmdQuit, 3930, 195, 1170, 375);
  setCancelButton(cmdQuit);

  // Shown, never changed by the user: the boxes follow the run.
  fraMiddle = new QGroupBox(this);
  place(fraMiddle, 60, 720, 5220, 3585);
  lblTime = new QLabel(QStringLiteral("操作步骤："), fraMiddle);
  lblTime->setStyleSheet(QStringLiteral("color: blue"));
  place(lblTime, 120, 180, 1500, 255);
  // Rows are 420 twips apart from 480, so the sixth box starts at 480 + 5 * 420 = 2580 and ends at
  // 2880, above the month label at 3105.
  for (size_t i = 0; i < chkAddTime.size(); ++i) {
    QCheckBox* box = new QCheckBox(fraMiddle);
    box->setChecked(true);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    place(box, 240, 480 + int(i) * 420, 4900, 300);
    chkAddTime[i] = box;
  }
  lblNewMonth = new QLabel(fraMiddle);
  QFont bold = lblNewMonth->font();
  bold.setPointSize(12);
  bold.setBold(true);
  lblNewMonth->setFont(bold);
  lblNewMonth->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  place(lblNewMonth, 120, 3105, 4980, 360);

  setCaptions(QStringLiteral("月底结转"),
              {"1.单据检查：本期所有单据均已经审核完毕；", "2.库存统计：本期的库存结余与成本核算统计；",
               "3.期初转入：本期[结余数据]转为下期的[期初数据]；", "4.单据备出：本期原始单据，历史保存到[已结单据库]；",
               "5.统计备出：本期统计数据，历史保存到[经理查询库]；", "6.结转完毕：本期单据清空，本期顺延至下一个月份！"});

  // The lambda calls the virtual cmdStep_Click at click time, so the override in frmJz_unStep runs
  // although the connection is made in this base constructor.
  connect(cmdStep, &QPushButton::clicked, this, [this] { cmdStep_Click(); });
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(); });
  // A run leaves the start button disabled; picking another date arms it again.
  connect(DTPicker1, &QDateEdit::dateChanged, this, [this] { cmdStep->setEnabled(true); });
}

void frmJz_Step::setCaptions(const QString& caption, const std::array<const char*, 6>& boxes) {
  setWindowTitle(caption);
  for (size_t i = 0; i < boxes.size(); ++i) chkAddTime[i]->setText(QString::fromUtf8(boxes[i]));
}

void frmJz_Step::Form_Load() {
  ui::centerForm(*this);
  guarded(this, "frmJz_Step", [] { loadClosingPeriod(); });
  // For display only: no step reads the picker.
  const QDate today = QDate::currentDate(), end = vud().periodEnd;
  // Blocks dateChanged, so that filling the picker does not touch the state of the start button.
  const QSignalBlocker quiet(DTPicker1);
  // Shows the earlier of period end and today: an end that passed five days ago is shown itself,
  // while a future or invalid end gives today.
  DTPicker1->setDate(end.isValid() && end < today ? end : today);
  showMonth(false);
}

void frmJz_Step::showMonth(bool red) {
  lblNewMonth->setStyleSheet(red ? QStringLiteral("color: red") : QString());
  lblNewMonth->setText(QStringLiteral("本期年月为：") + vud().sysDate.toString(QStringLiteral("yyyy年MM月")));
}

void frmJz_Step::startStep(int i) {
  if (i < 0 || i >= int(chkAddTime.size())) return;
  // Steps count from 0. The repaint is immediate because the run occupies the window's thread, and
  // a queued paint would appear only after it.
  chkAddTime[size_t(i)]->setEnabled(false);
  chkAddTime[size_t(i)]->repaint();
}

void frmJz_Step::cmdStep_Click() {
  const QString caption = windowTitle();
  // The period may have changed since the window opened, so it is read again before closingDue
  // judges it.
  guarded(this, "frmJz_Step", [] { loadClosingPeriod(); });
  if (!closingDue(QDate::currentDate())) {
    ui::MsgBox(QStringLiteral("本期月结日期未到，不可结转！"), ui::vbExclamation, caption);
    return;
  }
  if (ui::MsgBox(kBackup, ui::vbQuestion | ui::vbOKCancel, caption) != ui::vbOK) return;
  JzResult result;
  bool ran = false;
  // Another workstation's approval during the closing would be archived without its stock.
  runExclusive(
      [&] {
        ran = true;
        cmdStep->setEnabled(false);
        lblNewMonth->hide();
        ui::WaitCursor wait;
        result = runClosing([this](int i) { startStep(i); });
      },
      caption);
  // If runExclusive did not call the lambda, result holds no outcome and must not be evaluated.
  if (!ran) return;
  switch (result.end) {
    case JzEnd::OpenBills:
      ui::MsgBox(QStringLiteral("注意：本期时间范围内，[仓库管理]尚有单据未审核，中止结转！"), ui::vbExclamation, caption);
      break;
    case JzEnd::Failed:
      ui::MsgBox(caption + QStringLiteral("错误：") + result.error, ui::vbExclamation, caption);
      return;  // the label stays hidden
    case JzEnd::Done:
      ui::MsgBox(caption + QStringLiteral("处理完毕!"), ui::vbInformation, caption);
      showMonth(true);
      break;
    case JzEnd::StatsFailed:
    case JzEnd::OpeningFailed: break;  // already told
  }
  lblNewMonth->show();
}

void openJzStepWindow(const WindowRequest&) {
  frmJz_Step f;
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
