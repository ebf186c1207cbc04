/*
 * Lets a user type one raw punch by hand, or change the time of an existing one. An employee is
 * found by card, by code or through the picker, and showStaff then fills the four employee boxes
 * together. The event filter runs the checks when the card or code box is left, while
 * cmdSave_Click checks the code again because a save can start without that. ActionType decides
 * whether the save adds a punch and stays open or changes the given one and closes. The current
 * employee is shared with other windows through kq().
 */
#include "zk_Kq_Ocx/frmKqDataOldInput.h"

#include "db/Error.h"
#include "shared/Helpers.h"
#include "shared/Period.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/TypedDateTime.h"
#include "zkClock/zk_clock.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "ui/FocusReason.h"
#include "zk_Kq_Ocx/mdlKqPunch.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_Public.h"

#include <QDateEdit>
#include <QFrame>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <cstdio>
#include <functional>

namespace zk_Kq_Ocx {

namespace {

// Runs database work under this form's name. Callers take false to mean that the work did not
// finish, and stop or keep their old values.
bool guarded(const char* where, const std::function<void()>& work) { return dbGuarded("frmKqDataOldInput", where, work); }

}  // namespace

frmKqDataOldInput::frmKqDataOldInput(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqDataOldInput"));
  setWindowTitle(QStringLiteral("原始刷卡数据"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSizeTw(6900, 3600);

  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::StyledPanel);
  place(frame, 120, 60, 3900, 3420);
  auto label = [&](const char* text, int top) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    place(l, 240, top + 30, 1000, 255);
  };
  label("刷卡日期:", 240);
  DTPDate1 = new QDateEdit(this);
  DTPDate1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  DTPDate1->setCalendarPopup(true);
  place(DTPDate1, 1260, 240, 1800, 315);
  label("刷卡卡号:", 720);
  TxtCardID = new QLineEdit(this);
  ui::setByteLimit(TxtCardID, 10);
  place(TxtCardID, 1260, 720, 1800, 315);
  label("工号:", 1200);
  TxtCode = new QLineEdit(this);
  ui::setByteLimit(TxtCode, 10);
  place(TxtCode, 1260, 1200, 1800, 315);
  Cmdbh = new QToolButton(this);
  Cmdbh->setText(QStringLiteral("..."));
  Cmdbh->setToolTip(QStringLiteral("查找员工"));
  place(Cmdbh, 3120, 1200, 315, 315);
  label("姓名:", 1680);
  TxtName = new QLineEdit(this);
  ui::setByteLimit(TxtName, 10);
  // The name and the department are display only: showStaff fills them from the employee found.
  TxtName->setEnabled(false);
  place(TxtName, 1260, 1680, 1800, 315);
  label("部门:", 2160);
  txtBm = new QLineEdit(this);
  txtBm->setEnabled(false);
  place(txtBm, 1260, 2160, 2400, 315);
  label("刷卡时间:", 2640);
  DTPTime1 = new QTimeEdit(this);
  DTPTime1->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  place(DTPTime1, 1260, 2640, 1800, 315);

  zk_clock1 = new zkClock::zk_clock(this);
  place(zk_clock1, 4200, 120, 2520, 2520);
  cmdSave = new QPushButton(QStringLiteral("存盘(&S)"), this);
  place(cmdSave, 4200, 2880, 1200, 375);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  place(cmdQuit, 5520, 2880, 1200, 375);

  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(cmdQuit, &QPushButton::clicked, this, &frmKqDataOldInput::cmdQuit_Click);
  connect(Cmdbh, &QToolButton::clicked, this, &frmKqDataOldInput::Cmdbh_Click);
  // Enter moves to the next control from each of these four; the checks on leaving apply only to
  // the card and code boxes.
  for (QWidget* w : std::initializer_list<QWidget*>{DTPDate1, TxtCardID, TxtCode, DTPTime1}) w->installEventFilter(this);
  setCancelButton(cmdQuit);
  trackInput();
  // The day stays from punch to punch: the work is the employee and time typed for it.
  ignoreInput(DTPDate1);
}

// ActionType, and in change mode also curDate and curTimeText, must be set before this runs, since
// the title, the loaded punch and the enabled boxes depend on them.
void frmKqDataOldInput::Form_Load() {
  shared::centerForm(*this);
  const KqRecord& k = kq();
  periodStart = periodStartOf(k.ThisDate.isValid() ? k.ThisDate : QDate::currentDate(), k.ThisDay);
  // The last day is one month on, less a day: a period starting on the 26th ends on the 25th of
  // the next month.
  periodEnd = periodStart.addMonths(1).addDays(-1);
  // If the read fails, cardLength keeps its earlier value, 6 by default.
  guarded("loadCardLength", [this] { cardLength = loadCardLength(); });
  const QDate today = QDate::currentDate();
  // Today is held inside the period: a later day gives periodEnd, an earlier one periodStart.
  DTPDate1->setDate(today > periodEnd ? periodEnd : today < periodStart ? periodStart : today);
  static const char* const modes[] = {":查询", ":新增", ":修改", ":删除"};
  // The range check protects the array index; ActionType 1 adds \":新增\" to the title.
  if (ActionType >= 0 && ActionType <= 3) setWindowTitle(windowTitle() + QString::fromUtf8(modes[ActionType]));
  if (ActionType == 2) {
    loadPunchToChange();
    // A change touches the time alone, so whatever identifies the punch is disabled. This comes
    // after loading, which fills the same boxes.
    for (QWidget* w : std::initializer_list<QWidget*>{DTPDate1, TxtCardID, TxtCode, Cmdbh}) w->setEnabled(false);
  }
}

// Shows the punch handed in, even when it is no longer stored, but then turns the save off. found
// also stays false when the lookup fails, so a punch that could not be confirmed cannot be saved.
void frmKqDataOldInput::loadPunchToChange() {
  const KqRecord& k = kq();
  bool found = false;
  guarded("loadPunchToChange", [&] { found = punchExists(k.curStaffCode, curDate, curTimeText); });
  showStaff(k.curStaffCode, k.curStaffName, k.curStaffDeptName, k.curStaffCard);
  DTPDate1->setDate(curDate);
  // Without a time text the time box keeps its value.
  if (!curTimeText.isEmpty()) DTPTime1->setTime(QTime::fromString(curTimeText, QStringLiteral("HH:mm:ss")));
  if (!found) {
    showMessage(QStringLiteral("此记录并不存在!"), ui::vbInformation);
    cmdSave->setEnabled(false);
  }
}

// Sets all four boxes in one go, so they do not mix two employees; four empty strings clear them.
void frmKqDataOldInput::showStaff(const QString& code, const QString& name, const QString& dept, const QString& card) {
  // Stored values are shown whole: the limits are for typing.
  ui::setBoxText(TxtCode, code);
  ui::setBoxText(TxtName, name);
  txtBm->setText(dept);
  ui::setBoxText(TxtCardID, card);
}

QString frmKqDataOldInput::timeText() const { return DTPTime1->time().toString(QStringLiteral("HH:mm:ss")); }

bool frmKqDataOldInput::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  // Losing the focus to another window does not count as leaving the box, so the checks wait until
  // the user really moves on.
  const bool left = event->type() == QEvent::FocusOut && !ui::focusMovedByAnotherWindow(event);
  if (left) {
    if (watched == TxtCardID) {
      // The check comes first because it may rewrite the card text that the lookup then reads. A
      // refused card gets the focus back and is not looked up.
      if (!TxtCardID_Validate()) {
        TxtCardID->setFocus();
        return false;
      }
      TxtCardID_LostFocus();
    } else if (watched == TxtCode) {
      if (!TxtCode_Validate()) {
        // Kept for cmdSave_Click, which would otherwise show the same refusal a second time when
        // the click on the save button caused this leaving.
        codeRefusedText_ = TxtCode->text();
        codeRefused_ = true;
        TxtCode->setFocus();
      }
    }
  }
  return ui::Form::eventFilter(watched, event);
}

// An empty card is accepted, as the employee can be entered by code instead. Any other text
// without a quote is adjusted to cardLength and written back to the box.
bool frmKqDataOldInput::TxtCardID_Validate() {
  const QString card = TxtCardID->text();
  if (card.isEmpty()) return true;
  if (card.contains(QLatin1Char('\''))) {
    showMessage(QStringLiteral("职员卡号不可含有“引号”！"), ui::vbExclamation);
    return false;
  }
  TxtCardID->setText(padCardText(card, cardLength));
  return true;
}

// A known card fills the employee, sets the time to now and moves to the time box. An unknown one
// clears all employee boxes, the card included, sets 00:00:00 and moves to the code box. A
// database failure changes nothing.
void frmKqDataOldInput::TxtCardID_LostFocus() {
  const QString card = TxtCardID->text();
  if (card.isEmpty()) return;
  std::optional<PunchStaff> s;
  if (!guarded("findStaffByCard", [&] { s = findStaffByCard(card); })) return;
  if (s) {
    showStaff(s->code, s->name, s->dept, s->card);
    DTPTime1->setTime(QTime::currentTime());
    DTPTime1->setFocus();
  } else {
    showStaff({}, {}, {}, {});
    DTPTime1->setTime(QTime(0, 0));
    TxtCode->setFocus();
  }
}

// Only a quote gives false. A failed lookup gives true, so the user is not held in the box by a
// database problem. An empty or unknown code clears the employee boxes.
bool frmKqDataOldInput::TxtCode_Validate() {
  const QString code = TxtCode->text();
  if (code.contains(QLatin1Char('\''))) {
    showMessage(QStringLiteral("职员编号不可含有“引号”！"), ui::vbExclamation);
    return false;
  }
  if (!guarded("getStaffInfo", [&] { getStaffInfo(code); })) return true;
  const KqRecord& k = kq();
  if (code.isEmpty() || k.curStaffCode.isEmpty())
    showStaff({}, {}, {}, {});
  else
    showStaff(k.curStaffCode, k.curStaffName, k.curStaffDeptName, k.curStaffCard);
  return true;
}

// The picker answers through kq(): with no current employee the boxes are cleared, otherwise they
// are filled and the time is set to now.
void frmKqDataOldInput::Cmdbh_Click() {
  pickStaff();
  const KqRecord& k = kq();
  if (k.curStaffCode.isEmpty()) {
    showStaff({}, {}, {}, {});
    return;
  }
  showStaff(k.curStaffCode, k.curStaffName, k.curStaffDeptName, k.curStaffCard);
  DTPTime1->setTime(QTime::currentTime());
  setInputTyped();  // chosen in the staff picker
  DTPTime1->setFocus();
}

// Also serves saveTypedInput, so the result must tell truly whether the punch was stored.
bool frmKqDataOldInput::cmdSave_Click() {
  // A day or time still being typed is taken first; one that does not exist stops the save.
  if (!ui::commitTypedBoxes(this)) return false;
  const QString code = TxtCode->text();
  // The code is stored: a quote is refused as leaving the box does, said once when that
  // leaving has just said it.
  if (code.contains(QLatin1Char('\''))) {
    // With A'1 typed and the save button clicked, leaving the box has already refused A'1 and
    // remembered it, so the message is not repeated. The flag is then reset, so it silences one
    // message at most.
    const bool told = codeRefused_ && codeRefusedText_ == code;
    codeRefused_ = false;
    if (!told) TxtCode_Validate();
    TxtCode->setFocus();
    TxtCode->selectAll();
    return false;
  }
  // Trimming serves this test only; the code is stored as typed.
  if (code.trimmed().isEmpty()) {
    showMessage(QStringLiteral("请输入员工的工号/卡号 !"), ui::vbExclamation);
    TxtCardID->setFocus();
    return false;
  }
  const QString user = kq().UserName;
  // Outside change mode a punch is added and the window stays open: the boxes are emptied, the day
  // is kept and the focus returns to the card box for the next one.
  if (ActionType != 2) {
    if (!guarded("cmdSave", [&] { addPunch(code, DTPDate1->date(), timeText(), user); })) return false;
    showMessage(QStringLiteral("刷卡数据新增完毕!"), ui::vbInformation);
    showStaff({}, {}, {}, {});
    DTPTime1->setTime(QTime(0, 0));
    setInputSaved();
    TxtCardID->setFocus();
    return true;
  }
  if (showMessage(QStringLiteral("确定要修改存盘吗?"), ui::vbQuestion | ui::vbYesNo) != ui::vbYes) return false;
  KqRecord& k = kq();
  bool changed = false;
  // The punch is found by its old values and only the time is new: changing 08:00:00 to 08:05:00
  // passes the first as curTimeText and the second from timeText(). A false changed means that no
  // such punch was found.
  if (!guarded("cmdSave", [&] { changed = changePunch(k.curStaffCode, curDate, curTimeText, timeText(), user); }))
    return false;
  if (!changed) {
    showMessage(QStringLiteral("此时间的考勤记录并不存在!"), ui::vbExclamation);
    return false;
  }
  // The shared employee and the punch's own key now follow what was saved.
  k.curStaffCode = TxtCode->text();
  k.curStaffName = TxtName->text();
  k.curStaffDeptName = txtBm->text();
  k.curStaffCard = TxtCardID->text();
  curDate = DTPDate1->date();
  curTimeText = timeText();
  // Marked as saved before closing, so no typed input is pending when the window goes.
  setInputSaved();
  unload();
  return true;
}

// Goes through unloadAsked, unlike the close after a save, because typed input may still be
// unsaved here.
void frmKqDataOldInput::cmdQuit_Click() { unloadAsked(); }

void openDataOldInputWindow(const WindowRequest& request) {
  frmKqDataOldInput form;
  // Only ActionType is taken from the request; without it the form keeps its default of 1, adding.
  // It is set before the form is shown because Form_Load reads it.
  for (const auto& [name, value] : request.props)
    if (name == QLatin1String("ActionType")) form.ActionType = int16_t(value.toLong());
  ui::showModal(form);
}

}  // namespace zk_Kq_Ocx
