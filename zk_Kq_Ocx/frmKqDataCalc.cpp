/*
 * Runs the daily attendance steps over a range of days and reports how they went. The dates and
 * ticked steps are collected in the form, passed to runDataCalc, and come back as a result that
 * decides between a plain message and the notice window. Opened modeless, the form works on its
 * own record and connection, and both Form_Load and the run enter a KqScope for them first. While
 * a run is under way the progress object feeds the shared progress control and the form refuses to
 * close.
 */
#include "zk_Kq_Ocx/frmKqDataCalc.h"

#include "db/Error.h"
#include "com/Control.h"
#include "db/Connect.h"
#include "db/Connection.h"
#include "shared/Helpers.h"
#include "shared/Period.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Kq_Ocx/mdlKqDataCalc.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_Public.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <optional>

namespace zk_Kq_Ocx {

namespace {

// The item step's progress through the shared progress control: the window is redrawn
// at most about 20 times a second, the stop is read at every day row.
class BarProgress : public DayItemsProgress {
 public:
  // Without the control bar_ stays null: the other methods then do nothing and stopRequested
  // answers false, so the run goes on without a display.
  void start() override {
    KqScope::Lift library;
    bar_ = kqControl(QStringLiteral("zkProBar1"));
    if (!bar_) return;
    bar_->setProp(QStringLiteral("Language"), language_);
    bar_->setProp(QStringLiteral("Title"), QStringLiteral("正在进行考勤数据分析..."));
    bar_->call(QStringLiteral("Refresh"), {});
    clock_.start();
  }
  void progress(int value, const QString& itemName, const QString& code) override {
    // An update less than 50 ms after the last one drawn is dropped, while 100 always passes so
    // that the bar ends full. With calls at 60, 90 and 120 ms after the start, the first and third
    // are drawn.
    if (!bar_ || (clock_.isValid() && clock_.elapsed() < 50 && value != 100)) return;
    clock_.restart();
    KqScope::Lift library;
    if (!itemName.isEmpty())
      bar_->setProp(QStringLiteral("Title"),
                    QStringLiteral("统计: <") + itemName + QStringLiteral("> 数据, 刷新 ") + code + QStringLiteral("..."));
    bar_->setProp(QStringLiteral("Value"), value);
  }
  bool stopRequested() override { return bar_ && bar_->getProp(QStringLiteral("StopAction")).toLong() == 1; }
  void finish() override {
    KqScope::Lift library;
    // bar_ is let go afterwards, so a later progress or stopRequested call no longer reaches the
    // control.
    if (bar_) bar_->setProp(QStringLiteral("StopAction"), 1);
    bar_ = nullptr;
  }

 private:
  // Read when the object is built, which in cmdStep_Click happens inside the window's own scope
  // and before any Lift.
  const int16_t language_ = kq().Language;
  com::Control* bar_ = nullptr;
  QElapsedTimer clock_;
};

}  // namespace

frmKqDataCalc::frmKqDataCalc(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqDataCalc"));
  setWindowTitle(QStringLiteral("考勤数据处理"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSizeTw(5520, 3870);

  lblMonth = new QLabel(QStringLiteral("当前考勤年月:"), this);
  lblMonth->setStyleSheet(QStringLiteral("color: red"));
  place(lblMonth, 240, 180, 2400, 255);
  auto* label3 = new QLabel(QStringLiteral("日期范围："), this);
  place(label3, 240, 540, 1000, 255);
  dtpDate1 = new QDateEdit(this);
  dtpDate2 = new QDateEdit(this);
  for (QDateEdit* d : {dtpDate1, dtpDate2}) {
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
  }
  place(dtpDate1, 1240, 495, 1500, 315);
  auto* label2 = new QLabel(QStringLiteral("=>"), this);
  place(label2, 2800, 540, 300, 255);
  place(dtpDate2, 3120, 495, 1500, 315);
  lblTime = new QLabel(QStringLiteral("考勤数据处理步骤："), this);
  lblTime->setStyleSheet(QStringLiteral("color: blue"));
  place(lblTime, 240, 930, 2400, 255);
  const QStringList captions = dataCalcSteps();
  // The box index is also the step index in the array given to runDataCalc, so captions, boxes and
  // steps must keep the same order.
  for (int i = 0; i < 6; ++i) {
    chkAddTime[i] = new QCheckBox(captions[i], this);
    chkAddTime[i]->setChecked(true);
    place(chkAddTime[i], 360, 1200 + i * 300, 5000, 285);
    connect(chkAddTime[i], &QCheckBox::clicked, this, [this, i] { chkAddTime_Click(i); });
  }
  chkReLoad = new QCheckBox(QStringLiteral("若已经[检入]，或已[考勤记录修改]，则无须重新检入！"), this);
  chkReLoad->setChecked(true);
  place(chkReLoad, 360, 3030, 5000, 285);
  cmdStep = new QPushButton(QStringLiteral("开始(&B)"), this);
  place(cmdStep, 3000, 3360, 1100, 375);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  place(cmdQuit, 4200, 3360, 1100, 375);

  connect(cmdStep, &QPushButton::clicked, this, &frmKqDataCalc::cmdStep_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmKqDataCalc::cmdQuit_Click);
  setCancelButton(cmdQuit);
}

frmKqDataCalc::~frmKqDataCalc() {
  // Covers a form destroyed without Form_Unload having run.
  if (ownConn_) ownConn_->close();
}

bool frmKqDataCalc::useOwnConnection() {
  std::shared_ptr<db::Connection> library = kqConnection();
  std::shared_ptr<db::Connection> own;
  // The connection is opened into a local variable, so a failure leaves the members untouched.
  // Record and connection are set together: other methods test ownConn_ alone and then dereference
  // ownRecord_.
  if (!library || !library->isOpen() || db::openFromConnectionString(library->connectionString(), own) != 1) return false;
  ownRecord_ = std::make_unique<KqRecord>(kq());
  ownConn_ = std::move(own);
  return true;
}

void frmKqDataCalc::setState(int16_t state) {
  state_ = state;
  if (state != 1) return;
  for (int i = 0; i < 6; ++i) {
    // State 1 ticks only the last two steps, 4 and 5. setChecked does not emit clicked, so the
    // handler is called by hand; for step 3 it greys out chkReLoad.
    chkAddTime[i]->setChecked(i >= 4);
    chkAddTime_Click(i);
  }
}

void frmKqDataCalc::Form_Load() {
  std::optional<KqScope> own;
  if (ownConn_) own.emplace(*ownRecord_, ownConn_);
  shared::centerForm(*this);
  const KqRecord& k = kq();
  const QDate thisDate = k.ThisDate.isValid() ? k.ThisDate : QDate::currentDate();
  // Dates handed in before loading win. A missing end follows from the start: 2024-03-26 gives
  // 2024-04-26 less one day, 2024-04-25.
  if (!first_.isValid()) first_ = periodStartOf(thisDate, k.ThisDay);
  if (!last_.isValid()) last_ = first_.addMonths(1).addDays(-1);
  lblMonth->setText(QStringLiteral("当前年月: %1年%2月").arg(thisDate.year()).arg(thisDate.month()));
  dtpDate1->setDate(first_);
  dtpDate2->setDate(last_);
  connect(dtpDate1, &QDateEdit::dateChanged, this, [this](const QDate& d) { first_ = d; });
  connect(dtpDate2, &QDateEdit::dateChanged, this, [this](const QDate& d) { last_ = d; });
}

void frmKqDataCalc::chkAddTime_Click(int index) {
  // A run leaves the start button disabled; a click on a step box makes it available again.
  cmdStep->setEnabled(true);
  if (index == 3) chkReLoad->setEnabled(chkAddTime[3]->isChecked());
}

void frmKqDataCalc::cmdStep_Click() {
  cmdStep->setEnabled(false);
  cmdQuit->setEnabled(false);
  bool steps[6];
  for (int i = 0; i < 6; ++i) {
    steps[i] = chkAddTime[i]->isChecked();
    if (steps[i]) chkAddTime[i]->setEnabled(false);
  }
  if (steps[3]) chkReLoad->setEnabled(false);
  DataCalcResult result;
  {
    // Declared first and so destroyed last: the progress object and the wait cursor go while the
    // window's scope is still in force.
    std::optional<KqScope> own;
    if (ownConn_) own.emplace(*ownRecord_, ownConn_);
    ui::WaitCursor wait;
    BarProgress progress;
    running_ = true;
    result = runDataCalc(first_, last_, steps, chkReLoad->isChecked(), progress);
    running_ = false;
  }
  // The notice control is fetched only when there are problems; if it cannot be had, the report
  // goes into a message box.
  com::Control* inform = result.problems ? kqControl(QStringLiteral("zkInform1")) : nullptr;
  if (!result.problems) {
    showMessage(QStringLiteral("本期考勤数据处理完毕!"), ui::vbInformation);
  } else if (inform) {
    // The scope has ended by now, so the window's own language is taken from ownRecord_ directly.
    inform->setProp(QStringLiteral("Language"), ownRecord_ ? ownRecord_->Language : kq().Language);
    inform->call(QStringLiteral("Refresh"), {});
    inform->setProp(QStringLiteral("textCHG"), result.report);
    inform->call(QStringLiteral("show"), {});
  } else {
    showMessage(result.report, ui::vbExclamation);
  }
  cmdQuit->setEnabled(true);
}

void frmKqDataCalc::Form_QueryUnload(int& cancel, int /*mode*/) {
  // The progress window lets events through while the run works on this window's
  // connection: a close then waits for the run's end.
  if (running_) cancel = 1;
}

void frmKqDataCalc::Form_Unload(int& /*cancel*/) {
  if (ownConn_) ownConn_->close();
}

void frmKqDataCalc::cmdQuit_Click() { unload(); }

void openDataCalcWindow(const WindowRequest& request) {
  auto* form = new frmKqDataCalc;
  // Properties are applied before the window is shown, because Form_Load fills in only the dates
  // that are still missing.
  for (const auto& [name, value] : request.props) {
    if (name == QLatin1String("getDate1")) form->setGetDate1(value.toDate());
    else if (name == QLatin1String("getDate2")) form->setGetDate2(value.toDate());
    else if (name == QLatin1String("State")) form->setState(int16_t(value.toLong()));
  }
  if (request.modeless) {
    // Has to come before show(), since Form_Load chooses its record by ownConn_.
    if (!form->useOwnConnection()) {
      delete form;
      showMessage(db::connectionFailedText(), ui::vbExclamation);
      return;
    }
    // The modeless form deletes itself on closing; the modal one is deleted below, after showModal
    // returns.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return;
  }
  ui::showModal(*form);
  delete form;
}

}  // namespace zk_Kq_Ocx
