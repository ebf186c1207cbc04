/*
 * Lets the user choose in two lists which columns of a table the condition search offers, and in
 * what order. setTable reads the rows into rows_, and saving writes both lists back through the
 * same recordset, which is dropped only when the window unloads. record().BriefName carries the
 * result to the opener: the table's name after a save, an empty string after a cancel.
 */
#include "zk_Brief/frmSeekColSet.h"

#include "db/Connection.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Brief/mdlBrief.h"
#include "zk_Brief/twoLists.h"
#include "zk_Brief/zkBrief.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zk_Brief {

frmSeekColSet::frmSeekColSet(QWidget* parent) : ui::Form(parent) {
  Lists = new twoLists(this);
  cmdOk = new QPushButton(this);
  cmdCancel = new QPushButton(this);
  place(Lists, 120, 120, twoLists::kWidthTw, twoLists::kHeightTw);
  place(cmdOk, 3780, 2550, 1350, 375);
  place(cmdCancel, 5310, 2550, 1350, 375);
  setFixedSizeTw(6780, 3045);
  setCancelButton(cmdCancel);
  cmdOk->setAutoDefault(false);
  cmdCancel->setAutoDefault(false);

  connect(cmdOk, &QPushButton::clicked, this, &frmSeekColSet::cmdOk_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmSeekColSet::cmdCancel_Click);
  trackInput();
}

frmSeekColSet::~frmSeekColSet() = default;

void frmSeekColSet::Form_Load() {
  shared::centerForm(*this);
  setFormFont(*this);
  setSeekColSetCaptions();
}

void frmSeekColSet::setSeekColSetCaptions() {
  setWindowTitle(getResText(76) + QStringLiteral(": ") + getResText(99));
  Lists->Label1->setText(getResText(101));
  Lists->Label2->setText(getResText(102));
  cmdOk->setText(getResText(14) + QStringLiteral("(&O)"));
  cmdCancel->setText(getResText(15) + QStringLiteral(">>"));
}

void frmSeekColSet::setTable(const QString& table) {
  // Loading comes first, so the window has its captions, and its title for error messages, before
  // the rows are read.
  ensureLoaded();
  table_ = table;
  loadSeekFieldLists();
}

void frmSeekColSet::loadSeekFieldLists() {
  Lists->clearLists();
  rows_ = {};
  // Enabled again only when the rows could be read and gave at least one line; cmdOk_Click and
  // saveTypedInput both go by this state.
  cmdOk->setEnabled(false);
  if (!conn_ || !conn_->isOpen()) openBriefConnection(conn_);
  try {
    rows_ = readChoiceRows(*conn_, table_, kSeekChoice);
  } catch (const db::Error& e) {
    reportDbError("loadSeekFieldLists", e, windowTitle());
    return;
  }
  if (Lists->fill(rows_, kSeekChoice.flagColumn, record().Language) > 0) cmdOk->setEnabled(true);
}

void frmSeekColSet::cmdOk_Click() {
  if (!cmdOk->isEnabled()) return;
  saveSeekFieldChoice();
}

// An empty choice is allowed but has to be confirmed. Backing out, like a failed write, returns
// with the window open and the unsaved mark untouched.
void frmSeekColSet::saveSeekFieldChoice() {
  if (Lists->List2->count() == 0 &&
      briefMsgBox(getResText(103), ui::vbOKCancel | ui::vbQuestion, windowTitle()) == ui::vbCancel)
    return;
  try {
    ui::WaitCursor wait;
    // List2 holds the columns chosen and List1 the remaining ones; both are passed, so columns
    // taken out of the choice are covered too.
    saveChoice(rows_, twoLists::lines(Lists->List2), twoLists::lines(Lists->List1), kSeekChoice);
  } catch (const db::Error& e) {
    reportDbError("saveSeekFieldChoice", e, windowTitle());
    return;
  }
  record().BriefName = table_;
  setInputSaved();
  unload();
}

bool frmSeekColSet::saveTypedInput() {
  if (!cmdOk->isEnabled()) return false;
  saveSeekFieldChoice();
  // The save answers nothing itself, so its success is read from the unsaved mark, which it clears
  // only after a complete write.
  return !ui::Form::hasUnsavedInput();
}

void frmSeekColSet::cmdCancel_Click() {
  // 是 stored the choice and closed the window.
  if (!confirmDropInput() || !isLoaded()) return;
  record().BriefName.clear();
  unload();
}

void frmSeekColSet::Form_Unload(int& /*cancel*/) {
  // The recordset goes first, then the connection it was read from.
  rows_ = {};
  if (conn_) conn_->close();
  conn_.reset();
}

}  // namespace zk_Brief
