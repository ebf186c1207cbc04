/*
 * Lets the user choose and order the columns of one table in two lists and, in a frame opened on
 * demand, rename a column's caption in the current language. setTable reads the rows into rows_;
 * renaming and saving both write back through that recordset, so it has to stay open as long as
 * the window. captionTyped_ and choiceMoved_ tell the two kinds of edit apart, while the form
 * itself has a single unsaved mark that is set or cleared to match them. The caller learns the
 * outcome from record().BriefName.
 */
#include "zk_Brief/frmColSet.h"

#include "db/Connection.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Brief/mdlBrief.h"
#include "zk_Brief/twoLists.h"
#include "zk_Brief/zkBrief.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zk_Brief {

namespace {

// The window's heights count its caption and borders; the client area is this much lower.
constexpr int kFrameTw = 300;
constexpr int kWidthTw = 6780;

// Matches on the column part of a line, because the caption part is what a rename changes; false
// lets the caller try the other list.
bool replaceLine(QListWidget* list, const QString& column, const QString& line) {
  for (int i = 0; i < list->count(); ++i) {
    if (choiceLineColumn(list->item(i)->text()) == column) {
      list->item(i)->setText(line);
      return true;
    }
  }
  return false;
}

}  // namespace

frmColSet::frmColSet(QWidget* parent) : ui::Form(parent) {
  Lists = new twoLists(this);
  cmdOk = new QPushButton(this);
  cmdCancel = new QPushButton(this);
  chkNameChg = new QCheckBox(this);
  fraNameChg = new QGroupBox(this);
  Text1 = new QLineEdit(fraNameChg);
  Text2 = new QLineEdit(fraNameChg);
  cmdNameChg = new QPushButton(fraNameChg);

  place(Lists, 120, 120, twoLists::kWidthTw, twoLists::kHeightTw);
  place(chkNameChg, 120, 2580, 2700, 315);
  place(cmdOk, 3780, 2550, 1350, 375);
  place(cmdCancel, 5310, 2550, 1350, 375);
  place(fraNameChg, 120, 3075, 6540, 1005);
  place(Text1, 180, 420, 2520, 315);
  place(Text2, 2820, 420, 2400, 315);
  place(cmdNameChg, 5340, 390, 1080, 375);
  setHeightTw(kClosedHeightTw);
  setCancelButton(cmdCancel);
  for (QPushButton* b : {cmdOk, cmdCancel, cmdNameChg}) b->setAutoDefault(false);
  Text1->setReadOnly(true);
  Text1->setFocusPolicy(Qt::NoFocus);
  // The limit of 0 is a start value; loadColumnLists sets the real one from the size of the
  // caption column.
  installKeyLen(Text2, 0, false);

  connect(cmdOk, &QPushButton::clicked, this, &frmColSet::cmdOk_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmColSet::cmdCancel_Click);
  connect(chkNameChg, &QCheckBox::clicked, this, &frmColSet::chkNameChg_Click);
  connect(cmdNameChg, &QPushButton::clicked, this, &frmColSet::cmdNameChg_Click);
  connect(Text2, &QLineEdit::textChanged, this, &frmColSet::Text2_Change);
  connect(Lists, &twoLists::lineClicked, this, &frmColSet::showColumnCaption);
  trackInput();
  ignoreInput(chkNameChg);  // opens the rename frame
  // The caption is stored by 修改, the choice by 确定: each is kept apart.
  connect(this, &ui::Form::inputTyped, this, [this](QWidget* box) {
    (box == Text2 ? captionTyped_ : choiceMoved_) = true;
  });
}

frmColSet::~frmColSet() = default;

void frmColSet::Form_Load() {
  shared::centerForm(*this);
  setFormFont(*this);
  setColSetCaptions();
  chkNameChg->setChecked(false);
  // setChecked does not emit clicked, so the handler is called by hand to shrink the window and
  // disable Text2.
  chkNameChg_Click();
}

void frmColSet::setColSetCaptions() {
  setWindowTitle(getResText(100));
  Lists->Label1->setText(getResText(101));
  Lists->Label2->setText(getResText(102));
  cmdOk->setText(getResText(14) + QStringLiteral("(&O)"));
  cmdCancel->setText(getResText(15) + QStringLiteral(">>"));
  const QString rename = u'[' + getResText(5) + u']' + getResText(11);
  chkNameChg->setText(rename);
  fraNameChg->setTitle(rename);
  cmdNameChg->setText(getResText(11) + QStringLiteral("(&E)"));
}

// Takes a window height, not a client height: 3345 leaves 3045 of client area, and 4485 leaves
// 4185, enough for the rename frame that ends at 3075 + 1005 = 4080.
void frmColSet::setHeightTw(int heightTw) { setFixedSizeTw(kWidthTw, heightTw - kFrameTw); }

void frmColSet::setTable(const QString& table) {
  ensureLoaded();
  table_ = table;
  loadColumnLists();
}

void frmColSet::loadColumnLists() {
  Lists->clearLists();
  rows_ = {};
  // OK stays disabled unless the read succeeds and puts at least one line in the lists.
  cmdOk->setEnabled(false);
  if (!conn_ || !conn_->isOpen()) openBriefConnection(conn_);
  try {
    rows_ = readChoiceRows(*conn_, table_, kListChoice);
  } catch (const db::Error& e) {
    reportDbError("loadColumnLists", e, windowTitle());
    return;
  }
  // The new caption may be as long as its column holds.
  const int field = rows_.fieldIndex(captionColumn(record().Language));
  if (field >= 0) setKeyLenLimit(Text2, rows_.field(field).definedSize);
  if (Lists->fill(rows_, kListChoice.flagColumn, record().Language) > 0) cmdOk->setEnabled(true);
}

void frmColSet::chkNameChg_Click() {
  const bool open = chkNameChg->isChecked();
  setHeightTw(open ? kOpenHeightTw : kClosedHeightTw);
  Text2->setEnabled(open);
}

void frmColSet::showColumnCaption(const QString& line) {
  if (line.isEmpty()) return;
  // Another column's caption replaces the one being typed; the choice stays as it is.
  if (captionTyped_ && Text2->text() != Text1->text()) {
    // Tells saveTypedInput to stop after the caption, since storing the choice would close the
    // window.
    switching_ = true;
    const bool go = confirmDropInput();
    switching_ = false;
    // The question may have cleared the form's unsaved mark, but moved lines are still waiting to
    // be stored.
    if (choiceMoved_) setInputTyped();
    if (!go) return;
  }
  captionTyped_ = false;
  Text1->setText(choiceLineCaption(line));
  shownColumn_ = choiceLineColumn(line);
  Text2->setText(Text1->text());
  // Needed when Text2 does not change. If "B" was typed over "A" and the clicked column is
  // captioned "B", setText emits no textChanged and the button would stay enabled.
  cmdNameChg->setEnabled(false);
}

void frmColSet::Text2_Change() { cmdNameChg->setEnabled(Text2->text() != Text1->text()); }

void frmColSet::cmdNameChg_Click() {
  if (!cmdNameChg->isEnabled()) return;
  renameColumnCaption();
}

// A refusal or an error leaves Text2 different from Text1, and saveTypedInput relies on that
// difference to see that nothing was stored.
void frmColSet::renameColumnCaption() {
  const QString caption = Text2->text();
  if (caption == Text1->text()) return;
  if (!fitsBox(caption, keyLenLimit(Text2))) {
    briefMsgBox(getResText(70), ui::vbExclamation, windowTitle());
    return;
  }
  const QString captionCol = captionColumn(record().Language);
  try {
    // Two listed columns of a table never share a caption in one language.
    for (rows_.MoveFirst(); !rows_.EOF_(); rows_.MoveNext()) {
      // Null captions are passed over, so emptying a caption does not clash with columns that have
      // none.
      if (rows_[captionCol].toString() == caption && !rows_[captionCol].isNull()) {
        briefMsgBox(getResText(2) + getResText(66), ui::vbExclamation, windowTitle());
        return;
      }
    }
    // The duplicate search has run to the end of the recordset, so the row to change is looked up
    // from the first one again.
    for (rows_.MoveFirst(); !rows_.EOF_(); rows_.MoveNext()) {
      if (rows_[QStringLiteral("FieldName")].toString() == shownColumn_) {
        rows_.setValue(captionCol, caption);
        rows_.Update();
        break;
      }
    }
  } catch (const db::Error& e) {
    if (rows_.editing()) rows_.CancelUpdate();
    reportDbError("renameColumnCaption", e, windowTitle());
    return;
  }
  const QString line = choiceLine(caption, shownColumn_);
  if (!replaceLine(Lists->List1, shownColumn_, line)) replaceLine(Lists->List2, shownColumn_, line);
  Text1->setText(caption);
  cmdNameChg->setEnabled(false);
  captionTyped_ = false;
  // With lines moved as well, the mark must stay, or the choice could be dropped without a
  // question.
  if (!choiceMoved_) setInputSaved();
}

void frmColSet::cmdOk_Click() {
  if (!cmdOk->isEnabled()) return;
  saveColumnChoice();
}

void frmColSet::saveColumnChoice() {
  if (Lists->List2->count() == 0 &&
      briefMsgBox(getResText(103), ui::vbOKCancel | ui::vbQuestion, windowTitle()) == ui::vbCancel)
    return;
  try {
    ui::WaitCursor wait;
    saveChoice(rows_, twoLists::lines(Lists->List2), twoLists::lines(Lists->List1), kListChoice);
  } catch (const db::Error& e) {
    reportDbError("saveColumnChoice", e, windowTitle());
    return;
  }
  record().BriefName = table_;
  choiceMoved_ = false;
  setInputSaved();
  unload();
}

bool frmColSet::saveTypedInput() {
  // The caption goes first: saveColumnChoice unloads the window, and Form_Unload drops the
  // recordset the caption is written through.
  if (captionTyped_ && Text2->text() != Text1->text()) {
    renameColumnCaption();
    if (Text2->text() != Text1->text()) return false;  // refused
  }
  if (switching_ || !choiceMoved_) return true;
  saveColumnChoice();
  // saveColumnChoice answers nothing itself. A mark still set means that the user backed out of an
  // empty choice or that the write failed.
  return !ui::Form::hasUnsavedInput();
}

void frmColSet::cmdCancel_Click() {
  // 是 stored the choice and closed the window.
  if (!confirmDropInput() || !isLoaded()) return;
  record().BriefName.clear();
  unload();
}

void frmColSet::Form_Unload(int& /*cancel*/) {
  // The recordset is let go before the connection it was read from is closed.
  rows_ = {};
  if (conn_) conn_->close();
  conn_.reset();
}

int showColSet(const QString& table, QWidget* parent) {
  frmColSet f(parent);
  f.setTable(table);
  return ui::showModal(f);
}

}  // namespace zk_Brief
