#include "zk_Kq_Ocx/frmKqCardInput.h"

#include "db/Error.h"
#include "db/Recordset.h"
#include "shared/Helpers.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/TypedDateTime.h"
#include "zk_Kq_Ocx/mdlKqArrange.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_Public.h"

#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace zk_Kq_Ocx {

namespace {

bool guarded(const char* where, const std::function<void()>& work) { return dbGuarded("frmKqCardInput", where, work); }

QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

const QTime kNoPunch(0, 0, 0);

}  // namespace

QStringList readPunchTimes(const QString& code, const QDate& day) {
  // The day as a range, so that a day stored with a time of day is found as well.
  db::Recordset r = kqConn().open(
      QStringLiteral("SELECT fTime1, fTime2, fTime3, fTime4, fTime5, fTime6 FROM tKq_Data_Day"
                     " WHERE fCode = ? AND fDate >= ? AND fDate < ?"),
      {code, iso(day), iso(day.addDays(1))});
  QStringList out;
  if (r.EOF_()) return out;
  for (int k = 0; k < 6; ++k) out << (r[k].isNull() ? QString() : r[k].toString().trimmed());
  return out;
}

void writePunchTimes(const QString& code, const QDate& day, const QStringList& times) {
  db::Connection& c = kqConn();
  db::Transaction t = c.begin();
  db::Params p;
  for (int k = 0; k < 6; ++k) p.push_back(times.value(k));
  p.push_back(code);
  p.push_back(iso(day));
  p.push_back(iso(day.addDays(1)));
  const int n = c.execute(QStringLiteral("UPDATE tKq_Data_Day SET fTime1 = ?, fTime2 = ?, fTime3 = ?, fTime4 = ?,"
                                         " fTime5 = ?, fTime6 = ? WHERE fCode = ? AND fDate >= ? AND fDate < ?"),
                          p);
  if (n == 0) {
    db::Params add{code, iso(day)};
    for (int k = 0; k < 6; ++k) add.push_back(times.value(k));
    c.execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fTime1, fTime2, fTime3, fTime4, fTime5, fTime6)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              add);
  }
  t.commit();
}

frmKqCardInput::frmKqCardInput(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqCardInput"));
  setWindowTitle(QStringLiteral("考勤记录"));
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSizeTw(6180, 3540);

  place(new QLabel(QStringLiteral("刷卡日期:"), this), 180, 225, 900, 255);
  dptDate = new QDateEdit(this);
  dptDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  dptDate->setCalendarPopup(true);
  place(dptDate, 1080, 180, 1560, 315);
  lblWeekDay = new QLabel(this);
  place(lblWeekDay, 2760, 225, 1200, 255);

  place(new QLabel(QStringLiteral("工号:"), this), 180, 705, 900, 255);
  Text1 = new QLineEdit(this);
  Text1->setToolTip(QStringLiteral("双击工号，可选择在职员工清单"));
  place(Text1, 1080, 660, 1260, 315);
  Cmdbh = new QPushButton(QStringLiteral("..."), this);
  place(Cmdbh, 2340, 660, 300, 315);
  place(new QLabel(QStringLiteral("姓名:"), this), 2880, 705, 600, 255);
  txtName = new QLineEdit(this);
  place(txtName, 3480, 660, 2520, 315);
  place(new QLabel(QStringLiteral("部门:"), this), 180, 1125, 900, 255);
  txtBm = new QLineEdit(this);
  place(txtBm, 1080, 1080, 1560, 315);
  place(new QLabel(QStringLiteral("班组:"), this), 2880, 1125, 600, 255);
  txtBz = new QLineEdit(this);
  place(txtBz, 3480, 1080, 2520, 315);
  for (QLineEdit* box : {txtName, txtBm, txtBz}) box->setEnabled(false);

  for (int k = 0; k < 6; ++k) {
    const int left = 180 + (k % 3) * 1980, top = 1560 + (k / 3) * 720;
    place(new QLabel(QStringLiteral("时间%1").arg(k + 1), this), left, top, 1800, 255);
    dtpTime[k] = new QTimeEdit(this);
    dtpTime[k]->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // No punch shows as an empty box; an emptied box is no punch.
    dtpTime[k]->setSpecialValueText(QStringLiteral("  :  :  "));
    place(dtpTime[k], left, top + 270, 1800, 315);
    dtpTime[k]->installEventFilter(this);
    connect(dtpTime[k], &QTimeEdit::timeChanged, this, [this] {
      if (loading_) return;
      changed = true;
      setInputTyped();
      cmdSave->setEnabled(true);
    });
  }
  cmdSave = new QPushButton(QStringLiteral("存盘(&S)"), this);
  place(cmdSave, 3000, 3060, 1320, 375);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  place(cmdQuit, 4500, 3060, 1320, 375);

  ui::ByteLimitRules rules;
  rules.maxBytes = 10;
  ui::limitBytes(Text1, rules);
  Text1->installEventFilter(this);

  connect(dptDate, &QDateEdit::dateChanged, this, &frmKqCardInput::dptDate_Change);
  connect(Text1, &QLineEdit::textEdited, this, [this] {
    if (State != 0) cmdSave->setEnabled(true);  // view only stays view only
  });
  connect(Cmdbh, &QPushButton::clicked, this, &frmKqCardInput::Cmdbh_Click);
  connect(cmdSave, &QPushButton::clicked, this, &frmKqCardInput::cmdSave_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unloadAsked(); });
  setCancelButton(cmdQuit);
  shared::setFormFont(*this, kq().Language);
  // The work is the punch times; the code and the day choose which day they are.
  trackInput();
  ignoreInput(Text1);
  ignoreInput(dptDate);
}

bool frmKqCardInput::saveTypedInput() {
  cmdSave_Click();
  return !changed;
}

bool frmKqCardInput::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1 && event->type() == QEvent::FocusOut) {
    Text1_LostFocus();
  } else if (watched == Text1 && event->type() == QEvent::MouseButtonDblClick) {
    Cmdbh_Click();
    return true;
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
    // Delete or Backspace empties a time box that is not being typed into: the punch goes.
    auto* box = qobject_cast<QTimeEdit*>(watched);
    if (box && (key == Qt::Key_Delete || key == Qt::Key_Backspace) && box->isEnabled() && !ui::isTypedInto(box) &&
        std::find(std::begin(dtpTime), std::end(dtpTime), box) != std::end(dtpTime)) {
      box->setTime(kNoPunch);
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

void frmKqCardInput::Form_Load() {
  shared::centerForm(*this);
  const KqRecord& s = kq();
  const QDate base = s.ThisDate.isValid() ? s.ThisDate : QDate::currentDate();
  periodStart = periodStartOf(base, s.ThisDay);
  periodEnd = periodStart.addMonths(1).addDays(-1);
  if (State == 0) {
    for (QTimeEdit* t : dtpTime) t->setEnabled(false);
    cmdSave->setEnabled(false);
  }
  loading_ = true;
  if (!s.curStaffCode.isEmpty()) {
    bool found = false;
    guarded("getStaffInfo", [&] { getStaffInfo(kq().curStaffCode);
      found = !kq().curStaffCode.isEmpty(); });
    showStaff(found);
    QDate day = QDate::fromString(s.curCardDate.left(10), Qt::ISODate);
    if (!day.isValid()) day = QDate::currentDate();
    dptDate->setDate(day);
    loading_ = false;
    dptDate_Change();
  } else {
    QDate day = QDate::currentDate();
    if (day > periodEnd) day = periodEnd;
    if (day < periodStart) day = periodStart;
    dptDate->setDate(day);
    loading_ = false;
    shownDay_ = day;
  }
  lblWeekDay->setText(weekdayName(dptDate->date()));
}

void frmKqCardInput::showStaff(bool found) {
  const KqRecord& s = kq();
  Text1->setText(found ? s.curStaffCode : QString());
  txtName->setText(found ? s.curStaffName : QString());
  txtBm->setText(found ? s.curStaffDeptName : QString());
  txtBz->setText(found ? s.curStaffGroup : QString());
}

void frmKqCardInput::dptDate_Change() {
  if (loading_) return;
  const QDate chosen = dptDate->date();
  // Another day drops the times changed: asked first, and 是 stores them for the day they were typed for.
  if (hasUnsavedInput() && chosen != shownDay_) {
    loading_ = true;
    dptDate->setDate(shownDay_);
    loading_ = false;
    if (!confirmDropInput()) return;
    loading_ = true;
    dptDate->setDate(chosen);
    loading_ = false;
  }
  lblWeekDay->setText(weekdayName(dptDate->date()));
  loadPunchTimes();
}

void frmKqCardInput::Text1_LostFocus() {
  const QString code = Text1->text();
  if (hasUnsavedInput()) {
    // The same employee keeps the times typed; another one is asked about, for the one typed for.
    if (code.trimmed() == shownCode_) return;
    Text1->setText(shownCode_);
    if (!confirmDropInput()) return;
    Text1->setText(code);
  }
  bool found = false;
  guarded("getStaffInfo", [&] { getStaffInfo(code); found = !kq().curStaffCode.isEmpty(); });
  showStaff(found);
  loadPunchTimes();
}

void frmKqCardInput::Cmdbh_Click() {
  if (!confirmDropInput()) return;
  pickStaff();
  showStaff(!kq().curStaffCode.isEmpty());
  loadPunchTimes();
  if (dtpTime[0]->isEnabled()) dtpTime[0]->setFocus();
}

void frmKqCardInput::clearPunchTimes() {
  const bool was = loading_;
  loading_ = true;
  for (QTimeEdit* t : dtpTime) t->setTime(kNoPunch);
  loading_ = was;
}

void frmKqCardInput::loadPunchTimes() {
  shownCode_ = Text1->text().trimmed();
  shownDay_ = dptDate->date();
  if (Text1->text().isEmpty()) {
    clearPunchTimes();
    setInputSaved();
    return;
  }
  QStringList times;
  if (!guarded("loadPunchTimes", [&] { times = readPunchTimes(Text1->text().trimmed(), dptDate->date()); })) times.clear();
  clearPunchTimes();
  loading_ = true;
  for (int k = 0; k < times.size() && k < 6; ++k) {
    const QTime t = QTime::fromString(times[k], QStringLiteral("HH:mm:ss")).isValid()
                        ? QTime::fromString(times[k], QStringLiteral("HH:mm:ss"))
                        : QTime::fromString(times[k], QStringLiteral("HH:mm"));
    dtpTime[k]->setTime(t.isValid() ? t : kNoPunch);
  }
  loading_ = false;
  changed = false;
  setInputSaved();
}

void frmKqCardInput::cmdSave_Click() {
  if (!changed) {
    showMessage(QStringLiteral("数据没有改变,没有存盘!"), ui::vbCritical);
    return;
  }
  cmdSave->setEnabled(false);
  if (savePunchTimes()) {
    changed = false;
    setInputSaved();
    showMessage(QStringLiteral("存盘完毕!"), ui::vbInformation);
    return;
  }
  // Refused: the times stay to be mended and saved again.
  if (State != 0) cmdSave->setEnabled(true);
}

bool frmKqCardInput::savePunchTimes() {
  if (Text1->text().trimmed().isEmpty()) {
    showMessage(QStringLiteral("请先输入员工编号"));
    return false;
  }
  int n = 6;
  for (int k = 0; k < 6; ++k)
    if (dtpTime[k]->time() == kNoPunch) {
      n = k;
      break;
    }
  // No time at all clears the day's punches.
  for (int k = n + 1; k < 6; ++k)
    if (dtpTime[k]->time() > kNoPunch) {
      showMessage(QStringLiteral("注意: 考勤刷卡时间应该连续输入! "), ui::vbExclamation);
      return false;
    }
  if (n % 2 == 1 &&
      showMessage(QStringLiteral("考勤刷卡次数为单数, 继续 ?"), ui::vbQuestion | ui::vbOKCancel) != ui::vbOK)
    return false;
  for (int k = 1; k < n; ++k) {
    const int before = dtpTime[k - 1]->time().msecsSinceStartOfDay();
    const int now = dtpTime[k]->time().msecsSinceStartOfDay();
    // More than twelve hours earlier than the punch before is the next morning's punch.
    const bool nextMorning = before - now > 12 * 3600 * 1000;
    if (now <= before && !nextMorning) {
      showMessage(QStringLiteral("注意: 考勤刷卡时间值应该顺序递增! "), ui::vbExclamation);
      return false;
    }
  }
  if (showMessage(QStringLiteral("刷卡数据已改变,确定存盘?"), ui::vbQuestion | ui::vbOKCancel) != ui::vbOK) return false;
  QStringList times;
  for (QTimeEdit* t : dtpTime) {
    const QString text = t->time().toString(QStringLiteral("HH:mm:ss"));
    times << (text == QLatin1String("00:00:00") ? QString() : text);
  }
  return guarded("savePunchTimes", [&] { writePunchTimes(Text1->text().trimmed(), dptDate->date(), times); });
}

void openCardInput(int16_t state) {
  frmKqCardInput form;
  form.State = state;
  ui::showModal(form);
}

}  // namespace zk_Kq_Ocx
