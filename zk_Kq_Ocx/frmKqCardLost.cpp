/*
 * Keeps the list of cards reported lost in step with the database table behind it. Loading reads
 * the card length first, because the input check and the filling out of typed numbers both use it,
 * and then fills the list. Reporting and cancelling follow one path: ask, change the database, and
 * touch the list only when the database call has succeeded.
 */
#include "zk_Kq_Ocx/frmKqCardLost.h"

#include "db/Error.h"
#include "shared/Helpers.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "zk_Kq_Ocx/mdlKqImportCards.h"
#include "zk_Kq_Ocx/mdl_Public.h"
#include "zk_Kq_Ocx/mdl_Conn.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace zk_Kq_Ocx {

namespace {

bool guarded(const char* where, const std::function<void()>& work) { return dbGuarded("frmKqCardLost", where, work); }

}  // namespace

frmKqCardLost::frmKqCardLost(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqCardLost"));
  setWindowTitle(QStringLiteral("卡号挂失"));
  setFixedSizeTw(5400, 4320);
  place(new QLabel(QStringLiteral("卡号挂失清单:"), this), 180, 180, 2400, 255);
  List1 = new QListWidget(this);
  place(List1, 180, 480, 2880, 3600);
  place(new QLabel(QStringLiteral("卡号:"), this), 3300, 525, 600, 255);
  TxtCard = new QLineEdit(this);
  place(TxtCard, 3900, 480, 1320, 315);
  CmdNew = new QPushButton(QStringLiteral("挂失(&N)"), this);
  place(CmdNew, 3900, 1200, 1320, 375);
  CmdCancel = new QPushButton(QStringLiteral("取消挂失(&C)"), this);
  place(CmdCancel, 3900, 1680, 1320, 375);
  CmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  place(CmdQuit, 3900, 3660, 1320, 375);

  connect(CmdNew, &QPushButton::clicked, this, &frmKqCardLost::CmdNew_Click);
  connect(CmdCancel, &QPushButton::clicked, this, &frmKqCardLost::CmdCancel_Click);
  connect(CmdQuit, &QPushButton::clicked, this, [this] { unloadAsked(); });
  connect(TxtCard, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  setCancelButton(CmdQuit);
  shared::setFormFont(*this, kq().Language);
  trackInput();  // a number typed and not yet reported lost
}

void frmKqCardLost::Form_Load() {
  // A failed read leaves cardLength at its initial 6, so the input check below still has a length
  // to work with.
  guarded("readLostCardLength", [this] { cardLength = readCardRules().length; });
  // Card numbers are digits only, however they come in.
  checkKeyLen(TxtCard, cardLength, [](const QString& t) {
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  });
  loadLostList();
}

void frmKqCardLost::loadLostList() {
  // Cleared before the read, so a failed read shows an empty list and not old entries.
  List1->clear();
  guarded("loadLostList", [this] { List1->addItems(lostCards()); });
}

bool frmKqCardLost::CmdNew_Click() {
  const QString typed = TxtCard->text().trimmed();
  if (typed.isEmpty()) return false;
  // The question, the stored record and the list entry all use this filled-out number, not the
  // text as typed.
  const QString card = fillCard(typed, cardLength);
  if (showMessage(QStringLiteral("确定要挂失卡号[") + card + QStringLiteral("]吗?"), ui::vbQuestion | ui::vbYesNo) !=
      ui::vbYes)
    return false;
  int result = 0;
  if (!guarded("addLostCard", [&] { result = addLostCard(card); })) return false;
  // A nonzero result means the card was listed already, so no second entry is added.
  if (result != 0) {
    showMessage(QStringLiteral("卡号[") + card + QStringLiteral("]已经挂失!"), ui::vbExclamation);
    return false;
  }
  List1->addItem(card);
  // Reached only after the card is stored; the early returns leave the typed number marked as
  // unsaved.
  setInputSaved();
  return true;
}

void frmKqCardLost::CmdCancel_Click() {
  QListWidgetItem* item = List1->currentItem();
  // An item can be current without being selected, so both are required before anything is
  // cancelled.
  if (!item || !item->isSelected()) return;
  const QString card = item->text();
  if (showMessage(QStringLiteral("确定要取消挂失卡号[") + card + QStringLiteral("]吗?"), ui::vbQuestion | ui::vbYesNo) !=
      ui::vbYes)
    return;
  int result = 0;
  if (!guarded("removeLostCard", [&] { result = removeLostCard(card); })) return;
  if (result != 0) {
    showMessage(QStringLiteral("卡号[") + card + QStringLiteral("]并不存在!"), ui::vbExclamation);
    return;
  }
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete List1->takeItem(List1->row(item));
}

void openCardLostWindow(const WindowRequest&) {
  frmKqCardLost form;
  ui::showModal(form);
}

}  // namespace zk_Kq_Ocx
