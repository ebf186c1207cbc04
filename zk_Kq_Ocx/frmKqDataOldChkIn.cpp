/*
 * Shows a modal dialog that turns the raw punches of a date range into attendance records, for all
 * employees or for one. Form_Load proposes the range of the current period. The code box and the
 * staff picker both get their employee through the shared record kq(), from which the code and the
 * name are shown. CmdSet_Click reads the boxes, clears unusable punches and checks in the rest
 * inside one transaction, then reports the count together with any warnings.
 */
#include "zk_Kq_Ocx/frmKqDataOldChkIn.h"

#include "com/Control.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "shared/Helpers.h"
#include "shared/Period.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Kq_Ocx/mdlKqCheckIn.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_Public.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cstdio>
#include <optional>

namespace zk_Kq_Ocx {

frmKqDataOldChkIn::frmKqDataOldChkIn(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqDataOldChkIn"));
  setWindowTitle(QStringLiteral("刷卡数据检入考勤记录"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSizeTw(4800, 3000);

  auto* lblDate = new QLabel(QStringLiteral("起止日期："), this);
  place(lblDate, 240, 300, 1100, 255);
  DTPTime1 = new QDateEdit(this);
  DTPTime2 = new QDateEdit(this);
  for (QDateEdit* d : {DTPTime1, DTPTime2}) {
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
  }
  place(DTPTime1, 1380, 255, 1800, 315);
  place(DTPTime2, 1380, 660, 1800, 315);
  ChkCode = new QCheckBox(QStringLiteral("员工选择"), this);
  place(ChkCode, 240, 1110, 1100, 300);
  TxtCode = new QLineEdit(this);
  ui::setByteLimit(TxtCode, 10);
  place(TxtCode, 1380, 1095, 1200, 315);
  cmdStaff = new QToolButton(this);
  cmdStaff->setText(QStringLiteral("..."));
  place(cmdStaff, 2600, 1095, 315, 315);
  LblName = new QLabel(this);
  LblName->setFrameShape(QFrame::Panel);
  LblName->setFrameShadow(QFrame::Sunken);
  place(LblName, 3000, 1095, 1560, 315);
  chkReLoad = new QCheckBox(QStringLiteral("已[检入]的数据，无须重检！"), this);
  place(chkReLoad, 240, 1590, 4200, 300);
  CmdSet = new QPushButton(QStringLiteral("检入(&L)"), this);
  place(CmdSet, 1980, 2250, 1200, 375);
  CmdQuit = new QPushButton(QStringLiteral("返回>>"), this);
  place(CmdQuit, 3300, 2250, 1200, 375);

  connect(cmdStaff, &QToolButton::clicked, this, &frmKqDataOldChkIn::cmdStaff_Click);
  connect(CmdSet, &QPushButton::clicked, this, &frmKqDataOldChkIn::CmdSet_Click);
  connect(CmdQuit, &QPushButton::clicked, this, &frmKqDataOldChkIn::CmdQuit_Click);
  // Lets eventFilter see Enter in the code box before the box or the dialog handles it.
  TxtCode->installEventFilter(this);
  setCancelButton(CmdQuit);
}

// The range starts at the period holding ThisDate, or today when ThisDate is not valid, with
// ThisDay passed along to find the start. The box for skipping punches already checked in starts
// ticked.
void frmKqDataOldChkIn::Form_Load() {
  shared::centerForm(*this);
  const KqRecord& k = kq();
  const QDate start = periodStartOf(k.ThisDate.isValid() ? k.ThisDate : QDate::currentDate(), k.ThisDay);
  DTPTime1->setDate(start);
  DTPTime2->setDate(shared::getEndDate(start));
  ChkCode->setChecked(false);
  chkReLoad->setChecked(true);
  CmdSet->setEnabled(true);
}

// Enter is swallowed by returning true, so it looks up the employee and does nothing else; other
// events go on to the base form.
bool frmKqDataOldChkIn::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TxtCode && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      TxtCode_Enter();
      return true;
    }
  }
  return ui::Form::eventFilter(watched, event);
}

// getStaffInfo leaves its result in kq(), and the typed text is replaced by the code found there.
// After a database error both boxes keep what they showed.
void frmKqDataOldChkIn::TxtCode_Enter() {
  try {
    getStaffInfo(TxtCode->text());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmKqDataOldChkIn.TxtCode: %s\n", e.what());
    showMessage(e.message(), ui::vbExclamation);
    return;
  }
  TxtCode->setText(kq().curStaffCode);
  LblName->setText(kq().curStaffName);
}

void frmKqDataOldChkIn::cmdStaff_Click() {
  pickStaff();
  const KqRecord& k = kq();
  // Without a current employee the boxes stay as they were.
  if (k.curStaffCode.isEmpty()) return;
  TxtCode->setText(k.curStaffCode);
  LblName->setText(k.curStaffName);
}

void frmKqDataOldChkIn::CmdSet_Click() {
  if (showMessage(QStringLiteral("确定：检入原始刷卡数据？"), ui::vbQuestion | ui::vbYesNo) != ui::vbYes) return;
  // One check-in per opening, also after a failure.
  CmdSet->setEnabled(false);
  const QDate first = DTPTime1->date();
  const QDate last = DTPTime2->date();
  // The code as typed, also when it was never looked up; bound, never spliced into SQL.
  const std::optional<QString> code = ChkCode->isChecked() ? std::optional<QString>(TxtCode->text()) : std::nullopt;
  CheckInResult res;
  try {
    ui::WaitCursor wait;
    // Both or neither: a failed check-in keeps the unusable punches too.
    db::Transaction t = kqConn().begin();
    // Both steps get the same range and code, and the unusable punches go first, so the check-in
    // works on what is left. An exception from either step skips the commit.
    dropUnusablePunches(first, last, code);
    res = checkInPunches(first, last, code, chkReLoad->isChecked() ? 1 : 0);
    t.commit();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmKqDataOldChkIn.CmdSet: %s\n", e.what());
    showMessage(e.message(), ui::vbExclamation);
    return;
  }
  // The count picks the wording and is shown either way: 12 reads as a success with 12 records, 0
  // as no new punches with 0 records.
  const QString result = (res.count > 0 ? QStringLiteral("原始刷卡数据，成功检入考勤记录（共")
                                        : QStringLiteral("未有新的原始刷卡数据，检入考勤记录（共")) +
                         QString::number(res.count) + QStringLiteral("条）！");
  // The notice control is looked up only when there are warnings. With no warnings, or without the
  // control, a message box shows the same text, warnings first.
  com::Control* inform = res.warnings.isEmpty() ? nullptr : kqControl(QStringLiteral("zkInform1"));
  if (!inform) {
    showMessage(res.warnings.isEmpty() ? result : res.warnings + result, ui::vbInformation);
    return;
  }
  inform->setProp(QStringLiteral("Language"), 0);
  inform->call(QStringLiteral("Refresh"), {});
  inform->setProp(QStringLiteral("textCHG"),
                  QStringLiteral("开始进行检入刷卡数据的检验:\r\n") + res.warnings + QStringLiteral("\r\n") + result);
  inform->call(QStringLiteral("show"), {});
}

void frmKqDataOldChkIn::CmdQuit_Click() { unload(); }

// Each opening builds a new form, which is what makes the check-in button usable again. The
// request is not read.
void openDataOldChkInWindow(const WindowRequest&) {
  frmKqDataOldChkIn form;
  ui::showModal(form);
}

}  // namespace zk_Kq_Ocx
