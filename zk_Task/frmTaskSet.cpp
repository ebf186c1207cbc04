#include "zk_Task/frmTaskSet.h"
#include "db/Error.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/DateFns.h"
#include "zk_Task/TaskState.h"
#include "zk_Task/frmList.h"
#include "zk_Task/mdlTask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zk_Task {

namespace {

constexpr int kNameBytes = 50;

double numberOf(const QLineEdit* box) { return vb::Val(box->text()); }

int openPrivate(std::shared_ptr<db::Connection>& conn) {
  const TaskState& s = state();
  return db::openConnection(s.SQLData, conn, s.UserPath, s.Password, s.UserID, s.Default);
}

}  // namespace

frmTaskSet::frmTaskSet(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmTaskSet"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSizeTw(6765, 6015);
  trackInput();

  auto label = [this](int l, int t, int w) {
    auto* lb = new QLabel(this);
    place(lb, l, t, w, 255);
    labels_ << lb;
    return lb;
  };
  auto box = [this](const char* name, int l, int t, int w) {
    auto* b = new QLineEdit(this);
    b->setObjectName(QLatin1String(name));
    place(b, l, t, w, 315);
    b->installEventFilter(this);
    return b;
  };

  label(120, 180, 1000);  // 0 subject
  txtTaskTitle = box("txtTaskTitle", 1140, 120, 5460);
  txtTaskID = box("txtTaskID", 5800, 120, 800);
  txtTaskID->hide();
  label(120, 600, 1000);  // 1 start
  dateBegin = new QDateEdit(this);
  place(dateBegin, 1140, 540, 1900, 315);
  label(3240, 600, 1000);  // 2 end
  dateEnd = new QDateEdit(this);
  place(dateEnd, 4260, 540, 1900, 315);
  for (QDateEdit* d : {dateBegin, dateEnd}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->installEventFilter(this);
  }
  dateBegin->setObjectName(QStringLiteral("dateBegin"));
  dateEnd->setObjectName(QStringLiteral("dateEnd"));

  label(120, 1020, 1000);  // 3 schedule
  label(1140, 1020, 300);  // 4 every
  txtCircleValue = box("txtCircleValue", 1440, 960, 600);
  cobCircleType = new QComboBox(this);
  cobCircleType->setObjectName(QStringLiteral("cobCircleType"));
  cobCircleType->addItems({QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("天"), QStringLiteral("周")});
  cobCircleType->installEventFilter(this);
  place(cobCircleType, 2100, 960, 800, 315);
  lblDE = new QLabel(QStringLiteral("→"), this);
  place(lblDE, 3000, 1020, 300, 255);
  txtMonth = box("txtMonth", 3360, 960, 500);
  lblMonth = label(3900, 1020, 300);  // 5 month
  txtDay = box("txtDay", 4260, 960, 500);
  lblDay = label(4800, 1020, 300);  // 6 day
  cobWeek = new QComboBox(this);
  cobWeek->setObjectName(QStringLiteral("cobWeek"));
  cobWeek->installEventFilter(this);
  place(cobWeek, 3360, 960, 1400, 315);

  label(120, 1440, 1000);  // 7 alert range
  optEarlyCall = new QRadioButton(this);
  optLastCall = new QRadioButton(this);
  optBothCall = new QRadioButton(this);
  place(optEarlyCall, 1140, 1410, 800, 315);
  place(optLastCall, 1980, 1410, 800, 315);
  place(optBothCall, 2820, 1410, 800, 315);
  txtUpDown = box("txtUpDown", 3720, 1380, 600);
  upArrow = new QToolButton(this);
  downArrow = new QToolButton(this);
  upArrow->setArrowType(Qt::UpArrow);
  downArrow->setArrowType(Qt::DownArrow);
  place(upArrow, 4320, 1380, 240, 158);
  place(downArrow, 4320, 1538, 240, 158);
  label(4620, 1440, 300);  // 8 days

  label(120, 1860, 1000);  // 9 setter
  txtSetMan = box("txtSetMan", 1140, 1800, 2400);
  cmdSetMan = new QPushButton(QStringLiteral("..."), this);
  place(cmdSetMan, 3540, 1800, 315, 315);
  label(3960, 1860, 900)->hide();  // 10 doer
  txtDoneMan = box("txtDoneMan", 4860, 1800, 1400);
  cmdDoneMan = new QPushButton(QStringLiteral("..."), this);
  place(cmdDoneMan, 6260, 1800, 315, 315);
  label(120, 2220, 1000)->hide();  // 11 reader
  txtOnlySeeMan = box("txtOnlySeeMan", 1140, 2160, 2400);
  cmdOnlySeeMan = new QPushButton(QStringLiteral("..."), this);
  place(cmdOnlySeeMan, 3540, 2160, 315, 315);
  for (QWidget* w : std::initializer_list<QWidget*>{txtDoneMan, cmdDoneMan, txtOnlySeeMan, cmdOnlySeeMan}) w->hide();

  label(120, 2280, 1500);  // 12 details
  txtTaskCon = new QPlainTextEdit(this);
  txtTaskCon->setObjectName(QStringLiteral("txtTaskCon"));
  txtTaskCon->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  place(txtTaskCon, 120, 2580, 6480, 2160);

  chkTaskSet = new QCheckBox(this);
  chkTaskSet->setChecked(true);
  place(chkTaskSet, 120, 4920, 2000, 315);
  cmdOK = new QPushButton(this);
  cmdExit = new QPushButton(this);
  place(cmdOK, 4080, 4860, 1150, 375);
  place(cmdExit, 5400, 4860, 1150, 375);
  for (QPushButton* b : {cmdOK, cmdExit, cmdSetMan, cmdDoneMan, cmdOnlySeeMan}) b->setAutoDefault(false);
  setCancelButton(cmdExit);

  StaBar = new QStatusBar(this);
  StaBar->setSizeGripEnabled(false);
  for (int i = 0; i < 5; ++i) {
    auto* panel = new QLabel(StaBar);
    panel->setObjectName(QStringLiteral("panel%1").arg(i + 1));
    StaBar->addWidget(panel, i == 0 ? 2 : 1);
  }
  place(StaBar, 0, 5640, 6765, 375);

  connect(cmdOK, &QPushButton::clicked, this, &frmTaskSet::cmdOK_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmTaskSet::cmdExit_Click);
  connect(cobCircleType, &QComboBox::currentIndexChanged, this, &frmTaskSet::cobCircleType_Click);
  connect(cmdSetMan, &QPushButton::clicked, this, &frmTaskSet::cmdSetMan_Click);
  connect(cmdDoneMan, &QPushButton::clicked, this, &frmTaskSet::cmdDoneMan_Click);
  connect(cmdOnlySeeMan, &QPushButton::clicked, this, [this] {
    frmList f;
    f.setAction(3);
    ui::showModal(f);
    txtOnlySeeMan->setFocus();
  });
  connect(upArrow, &QToolButton::clicked, this, [this] { UpDown1_Change(1); });
  connect(downArrow, &QToolButton::clicked, this, [this] { UpDown1_Change(-1); });
}

void frmTaskSet::setEventCaptions() {
  static const int ids[] = {7, 35, 36, 34, 40, 39, 37, 33, 38, 11, 10, 12, 32};
  for (int i = 0; i < labels_.size(); ++i) {
    const QString t = getResText(ids[i]);
    const bool colon = ids[i] != 40 && ids[i] != 39 && ids[i] != 37 && ids[i] != 38 && ids[i] != 32;
    labels_[i]->setText(colon ? t + QStringLiteral(":") : t);
  }
  optEarlyCall->setText(getResText(41));
  optLastCall->setText(getResText(42));
  optBothCall->setText(getResText(43));
  chkTaskSet->setText(getResText(31));
  cmdOK->setText(getResText(28));
  cmdExit->setText(getResText(22));
  const QDate today = vb::Today();
  auto panel = [this](int n) { return StaBar->findChild<QLabel*>(QStringLiteral("panel%1").arg(n)); };
  panel(1)->setText(getResText(18) + QStringLiteral(":") + state().UserName);
  panel(4)->setText(QLocale(QLocale::Chinese, QLocale::China).toString(today, QLocale::LongFormat));
  panel(5)->setText(vb::WeekdayName(vb::Weekday(today)));
  cobWeek->clear();
  for (int d = 1; d <= 7; ++d) cobWeek->addItem(vb::WeekdayName(d));
}

void frmTaskSet::Form_Load() {
  shared::centerForm(*this);
  setEventCaptions();
  if (taskId_ != 0) {
    setWindowTitle(getResText(107) + QStringLiteral(": ") + getResText(25));
    cobCircleType_Click();
    loadEvent();
    return;
  }
  setWindowTitle(getResText(107));
  std::shared_ptr<db::Connection> conn;
  if (openPrivate(conn) == 1) {
    int next = 1;
    try {
      db::Recordset rs = conn->open(QStringLiteral("select max(TaskID) as  MaxID from tTaskSet"));
      if (!rs.EOF_()) next = int(rs["MaxID"].toLong()) + 1;
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Task: frmTaskSet: %s\n", e.what());
    }
    txtTaskID->setText(QString::number(next));
    dateBegin->setDate(vb::Today());
    dateEnd->setDate(vb::Today().addDays(365));
    conn->close();
  } else {
    cmdOK->setEnabled(false);
  }
  const TaskState& s = state();
  if (!s.UserName.isEmpty()) {
    txtSetMan->setText(s.UserName);
    txtDoneMan->clear();
  }
  cobCircleType->setCurrentIndex(1);
  cobCircleType_Click();
  txtCircleValue->setText(QStringLiteral("1"));
  txtMonth->setText(QStringLiteral("1"));
  txtDay->setText(QStringLiteral("1"));
  txtUpDown->setText(QStringLiteral("0"));
  cobWeek->setCurrentIndex(1);
  optEarlyCall->setChecked(true);
}

bool frmTaskSet::loadEvent() {
  std::shared_ptr<db::Connection> conn;
  if (openPrivate(conn) == 0) return false;
  bool found = false;
  try {
    db::Recordset rs = conn->open(QStringLiteral("select * from tTaskSet where taskID=?"), {int(taskId_)});
    if (rs.EOF_()) {
      libMsgBox(getResText(116), ui::vbExclamation);
    } else {
      found = true;
      auto txt = [&rs](const char* c) { return rs[c].isNull() ? QString() : rs[c].toString(); };
      txtTaskID->setText(txt("TaskID"));
      txtTaskTitle->setText(txt("taskTitle"));
      if (!rs["tbegin"].isNull()) dateBegin->setDate(rs["tbegin"].toDate());
      if (!rs["tEnd"].isNull()) dateEnd->setDate(rs["tEnd"].toDate());
      txtCircleValue->setText(txt("CircleValue"));
      cobCircleType->setCurrentIndex(rs["CircleType"].isNull() ? -1 : int(rs["CircleType"].toLong()));
      cobCircleType_Click();
      txtMonth->setText(txt("taskMonth"));
      txtDay->setText(txt("taskday"));
      cobWeek->setCurrentIndex(rs["TaskWeek"].isNull() ? -1 : int(rs["TaskWeek"].toLong()));
      switch (rs["Type"].toLong()) {
        case 1: optEarlyCall->setChecked(true); break;
        case 2: optLastCall->setChecked(true); break;
        case 3: optBothCall->setChecked(true); break;
        default: break;
      }
      txtUpDown->setText(txt("TypeValue"));
      txtDoneMan->setText(txt("DoneMan"));
      txtTaskCon->setPlainText(txt("Content"));
      txtSetMan->setText(txt("SetMan"));
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: loadEvent: %s\n", e.what());
  }
  conn->close();
  return found;
}

void frmTaskSet::cobCircleType_Click() {
  const int t = cobCircleType->currentIndex();
  txtMonth->setVisible(t == 0);
  lblMonth->setVisible(t == 0);
  txtDay->setVisible(t == 0 || t == 1);
  lblDay->setVisible(t == 0 || t == 1);
  cobWeek->setVisible(t == 3);
  lblDE->setVisible(t != 2);
}

void frmTaskSet::refuse(QWidget* focus, const QString& text) {
  if (focus) focus->setFocus();
  libMsgBox(text, ui::vbExclamation);
  if (auto* b = qobject_cast<QLineEdit*>(focus)) b->selectAll();
}

bool frmTaskSet::leaveBox(QWidget* w) {
  if (w == txtTaskTitle || w == txtSetMan || w == txtDoneMan) {
    auto* b = static_cast<QLineEdit*>(w);
    const QString cut = cutTextLength(b->text(), kNameBytes, QString());
    if (cut != b->text()) b->setText(cut);
    return checkTextBox(b, 0);
  }
  if (w == txtTaskID) return checkTextBox(txtTaskID, -1);
  struct Bound {
    QLineEdit* box;
    double max;
  };
  for (const Bound& b : {Bound{txtCircleValue, 999}, Bound{txtMonth, 12}, Bound{txtDay, 31}, Bound{txtUpDown, 99}}) {
    if (w != b.box) continue;
    if (!checkTextBox(b.box, -1)) return false;
    if (numberOf(b.box) > b.max) {
      refuse(b.box, getResText(140));
      return false;
    }
    return true;
  }
  if ((w == dateBegin || w == dateEnd) && dateBegin->date() > dateEnd->date()) {
    refuse(w, getResText(w == dateBegin ? 119 : 120));
    return false;
  }
  return true;
}

bool frmTaskSet::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (event->type() == QEvent::FocusOut && w && isVisible()) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // A box that refuses its text keeps the focus; a message box taking it is no leave.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !property("checking").toBool()) {
      setProperty("checking", true);
      const bool ok = leaveBox(w);
      setProperty("checking", false);
      if (!ok) QTimer::singleShot(0, w, [w] { w->setFocus(); });
    }
  } else if (event->type() == QEvent::KeyPress && w) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
    if (qobject_cast<QLineEdit*>(w) && (key == Qt::Key_Down || key == Qt::Key_Up)) {
      if (key == Qt::Key_Down) focusNextChild();
      else focusPreviousChild();
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

void frmTaskSet::UpDown1_Change(int step) {
  const int v = int(numberOf(txtUpDown)) + step;
  txtUpDown->setText(QString::number(std::max(0, v)));
}

void frmTaskSet::cmdSetMan_Click() {
  frmList f;
  f.setAction(1);
  ui::showModal(f);
  txtSetMan->setText(state().myName);
}

void frmTaskSet::cmdDoneMan_Click() {
  frmList f;
  f.setAction(2);
  ui::showModal(f);
  txtDoneMan->setText(state().myName);
}

void frmTaskSet::warnAlertOverlap() { refuse(txtUpDown, getResText(117)); }

void frmTaskSet::cmdOK_Click() {
  // The limits of the boxes hold for text that never passed a leave check too.
  for (QWidget* w : std::initializer_list<QWidget*>{txtTaskTitle, txtSetMan, txtCircleValue, txtMonth, txtDay,
                                                    txtUpDown, dateEnd})
    if (!leaveBox(w)) return;
  const int type = cobCircleType->currentIndex();
  if (type == 0) {
    const double m = numberOf(txtMonth);
    if (m < 1 || m > 12) return refuse(txtMonth, getResText(15) + getResText(109));
  }
  if (type == 0 || type == 1) {
    const double d = numberOf(txtDay);
    if (d < 1 || d > 31) return refuse(txtDay, getResText(14) + getResText(109));
  }
  if (type >= 0) {
    static const int unit[] = {365, 28, 1, 7};
    const double interval = numberOf(txtCircleValue) * unit[type];
    const double window = numberOf(txtUpDown) * (optBothCall->isChecked() ? 2 : 1);
    if (interval < window) return warnAlertOverlap();
  }
  if (std::abs(dateEnd->date().year() - dateBegin->date().year()) > 5) return refuse(dateEnd, getResText(118));
  if (txtTaskTitle->text().trimmed().isEmpty()) return refuse(txtTaskTitle, getResText(7) + getResText(108));
  if (txtTaskTitle->text().contains(QLatin1Char('\''))) return refuse(txtTaskTitle, getResText(131));
  if (numberOf(txtTaskID) == 0) return refuse(nullptr, getResText(124));
  if (numberOf(txtCircleValue) <= 0) return refuse(txtCircleValue, getResText(123));
  if (txtUpDown->text().trimmed().isEmpty()) return refuse(txtUpDown, getResText(125));
  if (txtSetMan->text().trimmed().isEmpty() &&
      libMsgBox(getResText(126), ui::vbOKCancel + ui::vbQuestion) != ui::vbOK) {
    txtSetMan->setFocus();
    return;
  }
  if (!saveEvent()) return;
  saved_ = true;
  setInputSaved();
  if (chkTaskSet->isChecked() && libMsgBox(getResText(122), ui::vbYesNo + ui::vbQuestion) == ui::vbYes)
    makeOccurrences(txtTaskID->text().trimmed());
  unload();
}

bool frmTaskSet::saveEvent() {
  if (txtTaskID->text().trimmed().isEmpty()) return false;
  std::shared_ptr<db::Connection> conn;
  if (openPrivate(conn) == 0) return false;
  const int key = int(numberOf(txtTaskID));
  const QString title = cutTextLength(txtTaskTitle->text(), kNameBytes, QString());
  bool written = false;
  try {
    db::Recordset rs = conn->open(QStringLiteral("select * from tTaskSet Where taskID=?"),
                                  {taskId_ != 0 ? int(taskId_) : key});
    if (taskId_ != 0 && rs.EOF_()) {
      libMsgBox(getResText(8) + getResText(111) + QStringLiteral("!"), ui::vbExclamation);
    } else if (taskId_ == 0 && !rs.EOF_()) {
      libMsgBox(getResText(8) + getResText(110) + QStringLiteral("!"), ui::vbExclamation);
    } else {
      bool taken = false;
      if (taskId_ == 0 || title != rs["taskTitle"].toString()) {
        db::Recordset same = conn->open(QStringLiteral("select TaskID from tTaskSet Where taskTitle=?"), {title});
        taken = !same.EOF_();
      }
      if (taken) {
        libMsgBox(getResText(7) + getResText(110) + QStringLiteral("!"), ui::vbExclamation);
      } else {
        const int alertType = optLastCall->isChecked() ? 2 : optBothCall->isChecked() ? 3 : 1;
        const db::Params values{
            title,
            dateBegin->date(),
            dateEnd->date(),
            int(numberOf(txtCircleValue)),
            cobCircleType->currentIndex() < 0 ? vb::Variant::null() : vb::Variant(cobCircleType->currentIndex()),
            int(numberOf(txtMonth)),
            int(numberOf(txtDay)),
            cobWeek->currentIndex() < 0 ? vb::Variant::null() : vb::Variant(cobWeek->currentIndex()),
            alertType,
            int(numberOf(txtUpDown)),
            cutTextLength(txtSetMan->text(), kNameBytes, QString()),
            cutTextLength(txtDoneMan->text(), kNameBytes, QString()),
            txtTaskCon->toPlainText(),
            taskId_ != 0 ? int(taskId_) : key,
        };
        if (taskId_ != 0) {
          conn->execute(QStringLiteral("UPDATE tTaskSet SET taskTitle=?, tbegin=?, tEnd=?, CircleValue=?, "
                                       "CircleType=?, taskMonth=?, taskday=?, TaskWeek=?, Type=?, TypeValue=?, "
                                       "SetMan=?, DoneMan=?, Content=? WHERE TaskID=?"),
                        values);
        } else {
          conn->execute(QStringLiteral("INSERT INTO tTaskSet (taskTitle, tbegin, tEnd, CircleValue, CircleType, "
                                       "taskMonth, taskday, TaskWeek, Type, TypeValue, SetMan, DoneMan, Content, "
                                       "TaskID) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                        values);
        }
        written = true;
      }
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: saveEvent: %s\n", e.what());
    // A key taken between the look-up and the insert fails on the primary key.
    libMsgBox(taskId_ == 0 ? getResText(8) + getResText(110) + QStringLiteral("!") : db::userText(e),
              ui::vbExclamation);
  }
  conn->close();
  if (written)
    libMsgBox(getResText(5) + getResText(taskId_ != 0 ? 25 : 24) + getResText(17) + QStringLiteral("!"),
              ui::vbInformation);
  return written;
}

void frmTaskSet::cmdExit_Click() { unloadAsked(); }

bool frmTaskSet::saveTypedInput() {
  saved_ = false;
  cmdOK_Click();
  return saved_;
}

}  // namespace zk_Task
