#include "zk_Task/frmTaskDone.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "shared/Helpers.h"
#include "vb/DateFns.h"
#include "zk_Task/TaskState.h"
#include "zk_Task/mdlTask.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace zk_Task {

frmTaskDone::frmTaskDone(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmTaskDone"));
  setWindowTitle(QStringLiteral("任务执行完毕"));
  setFixedSizeTw(5400, 1700);
  lblTitle = new QLabel(this);
  txtTitle = new QLineEdit(this);
  lblDate = new QLabel(this);
  DTPicker1 = new QDateEdit(this);
  cmdTaskDone = new QPushButton(QStringLiteral("确定(&O)"), this);
  cmdTaskQuit = new QPushButton(QStringLiteral("取消"), this);
  txtTitle->setObjectName(QStringLiteral("txtTitle"));
  DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
  DTPicker1->setCalendarPopup(true);
  DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  place(lblTitle, 120, 180, 800, 255);
  place(txtTitle, 960, 120, 4200, 315);
  place(lblDate, 120, 660, 800, 255);
  place(DTPicker1, 960, 600, 1800, 315);
  place(cmdTaskDone, 2760, 1140, 1150, 375);
  place(cmdTaskQuit, 4010, 1140, 1150, 375);
  setCancelButton(cmdTaskQuit);

  connect(cmdTaskDone, &QPushButton::clicked, this, &frmTaskDone::cmdTaskDone_Click);
  connect(cmdTaskQuit, &QPushButton::clicked, this, &frmTaskDone::cmdTaskQuit_Click);
  // Enter moves on to the date; only the button confirms.
  connect(txtTitle, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  trackInput();
}

void frmTaskDone::Form_Load() {
  shared::centerForm(*this);
  setWindowTitle(getResText(5) + getResText(16));
  lblTitle->setText(getResText(5));
  lblDate->setText(getResText(14));
  cmdTaskDone->setText(getResText(28));
  cmdTaskQuit->setText(getResText(29));
  DTPicker1->setDate(vb::Today());
  const TaskState& s = state();
  key_ = int16_t(s.myTaskID);
  std::shared_ptr<db::Connection> conn;
  if (db::openConnection(s.SQLData, conn, s.UserPath, s.Password, s.UserID, s.Default) == 0) return;
  try {
    db::Recordset rs = conn->open(QStringLiteral("SELECT TaskID, taskTitle FROM tTaskSet WHERE TaskID=?"), {int(key_)});
    if (!rs.EOF_()) txtTitle->setText(rs["TaskID"].toString() + QLatin1Char('\t') + rs["taskTitle"].toString());
  } catch (const db::Error&) {
    // No event table yet: the box stays empty for the user to type a key.
  }
  conn->close();
}

void frmTaskDone::setTaskType(int16_t type) {
  ensureLoaded();
  taskType_ = type;
  setWindowTitle(getResText(5) + getResText(type == 1 ? 24 : 16));
}

void frmTaskDone::cmdTaskDone_Click() {
  // The key is the leading number up to the first TAB or blank: a title starting with a
  // digit must not join it.
  const QString text = txtTitle->text().trimmed();
  const QString head = text.section(QRegularExpression(QStringLiteral("[\\t ]")), 0, 0);
  bool ok = false;
  const int a = head.toInt(&ok);
  if (!ok || a == 0) return;
  const bool done = taskType_ == 0 ? markTaskDone(a, 1, state().UserName) == 1
                                    : addEventOccurrence(int16_t(a), DTPicker1->date()) == 1;
  if (!done) return;
  setInputSaved();
  unload();
}

void frmTaskDone::cmdTaskQuit_Click() { unloadAsked(); }

bool frmTaskDone::saveTypedInput() {
  cmdTaskDone_Click();
  return !ui::Form::hasUnsavedInput();
}

}  // namespace zk_Task
