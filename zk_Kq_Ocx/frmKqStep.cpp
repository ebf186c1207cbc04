/*
 * Runs the monthly attendance work as a checklist of seven steps, each opening another window. The
 * table kSteps supplies the check box captions, the menu models for the rights check and the
 * contents of each window request. cmdStep_Click collects the ticks and hands them to runSteps,
 * which takes the rights check and the window opening as callbacks and so needs no form itself.
 */
#include "zk_Kq_Ocx/frmKqStep.h"

#include "db/Error.h"
#include "ui/Twips.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_PassChk.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <cstdio>

namespace zk_Kq_Ocx {

namespace {

// One wizard step: caption is the check box text, model goes to the rights check, and form, title
// and the optional property go into the window request.
struct Step {
  const char* caption;
  const char* model;
  const char* form;
  const char* title;
  const char* prop;  // "" none
  int value;
};

// The position in this table is the step index used by chkAddTime, runSteps and stepRequest, so
// reordering rows also changes which step gets kqState. The first row opens frmKqMachineTime with
// State 1, which gives that window its clearing title and buttons.
const Step kSteps[7] = {
    {"1.清除过期考勤数据;", "mnuKqDataOldClear", "frmKqMachineTime", "清除过期考勤数据", "State", 1},
    {"2.原始考勤数据: 自动读取考勤机数据/文件,或手工登录;", "mnuKqDataFileGet", "frmKqDataOldLoad", "原始考勤数据", "", 0},
    {"3.排班管理: 自动处理固定班/规律倒班,或手工排班;", "mnuKqArrangeDay", "frmKqArrange", "排班管理", "State", 0},
    {"4.假期管理: 节假日/出差/请假...等记录手工登记;", "mnuKqPlan1", "frmKqHolidaySet", "假日登记管理", "State", 1},
    {"5.开始计算: 自动计算当月考勤数据,生成日报表;", "mnuKqDayGet", "frmKqDataCalc", "考勤计算", "", 0},
    {"6.考勤日报维护: 自动对错误记录提示,并手工修正;", "mnuKqDayQuiry", "frmKqDataEdit", "考勤数据维护", "State", 0},
    {"7.考勤工资数据统计.", "mnuKqGzData", "frmKqTotal", "考勤变量数据统计", "KqState", 0},
};

}  // namespace

WindowRequest stepRequest(int index, int16_t kqState) {
  const Step& s = kSteps[index];
  WindowRequest r;
  r.model = QString::fromUtf8(s.model);
  r.form = QString::fromUtf8(s.form);
  r.title = QString::fromUtf8(s.title);
  // The last step passes on the caller's kqState in place of its table value. With kqState 2,
  // index 6 yields KqState = 2, while index 2 still yields State = 0. Steps with an empty prop
  // send no property.
  if (*s.prop)
    r.props.emplace_back(QString::fromUtf8(s.prop), index == 6 ? vb::Variant(int(kqState)) : vb::Variant(s.value));
  return r;
}

void runSteps(const std::array<bool, 7>& ticked, int16_t kqState, const std::function<int16_t(const QString&)>& check,
              const std::function<void(const WindowRequest&)>& open) {
  for (int i = 0; i < 7; ++i) {
    if (!ticked[size_t(i)]) continue;
    // A refusal ends the whole pass instead of skipping one step. With steps 0, 2 and 4 ticked and
    // step 2 refused, step 0 has already been opened and step 4 is not reached.
    if (check(QString::fromUtf8(kSteps[i].model)) == 0) return;
    open(stepRequest(i, kqState));
  }
}

frmKqStep::frmKqStep(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqStep"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("考勤管理向导"));
  setFixedSizeTw(5355, 3870);
  lblMonth = new QLabel(QStringLiteral("当前考勤年月:"), this);
  lblMonth->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblTime = new QLabel(QStringLiteral("考勤管理－操作步骤:"), this);
  lblTime->setStyleSheet(QStringLiteral("color: blue"));
  place(lblTime, 120, 120, 2400, 255);
  place(lblMonth, 2640, 120, 2520, 255);
  for (int i = 0; i < 7; ++i) {
    chkAddTime[size_t(i)] = new QCheckBox(QString::fromUtf8(kSteps[i].caption), this);
    chkAddTime[size_t(i)]->setChecked(true);
    place(chkAddTime[size_t(i)], 240, 480 + i * 360, 4995, 300);
  }
  cmdStep = new QPushButton(QStringLiteral("单步操作"), this);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  place(cmdStep, 2760, 3060, 1155, 375);
  place(cmdQuit, 4020, 3060, 1155, 375);
  setCancelButton(cmdQuit);
  connect(cmdStep, &QPushButton::clicked, this, &frmKqStep::cmdStep_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmKqStep::cmdQuit_Click);
}

void frmKqStep::Form_Load() {
  ui::centerForm(*this);
  const QDate d = kq().ThisDate;
  lblMonth->setText(QStringLiteral("当前年月: %1年%2月").arg(d.year()).arg(d.month()));
}

void frmKqStep::cmdStep_Click() {
  std::array<bool, 7> ticked{};
  // The ticks are copied first, so the pass follows the state at the moment of the click.
  for (size_t i = 0; i < 7; ++i) ticked[i] = chkAddTime[i]->isChecked();
  runSteps(
      ticked, KqState,
      [](const QString& model) -> int16_t {
        try {
          return checkPower(model, 0);
        } catch (const db::Error& e) {
          std::fprintf(stderr, "zk_Kq_Ocx: frmKqStep: %s\n", e.what());
          // A database error counts as a missing right: the pass stops here, and the exception
          // does not escape into Qt's event handling.
          return 0;
        }
      },
      [](const WindowRequest& r) { openWindow(r); });
}

void frmKqStep::cmdQuit_Click() { unload(); }

void openStepWindow(int16_t kqState) {
  frmKqStep f;
  f.KqState = kqState;
  ui::showModal(f);
}

}  // namespace zk_Kq_Ocx
