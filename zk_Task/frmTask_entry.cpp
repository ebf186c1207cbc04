// The task manager's entry: showing the current entry or event, the new and change modes
// with their lock, the save, deleting, the done states and the handler list.
#include "zk_Task/frmTask.h"

#include "db/Error.h"
#include "db/Probes.h"
#include "ui/MsgBox.h"
#include "ui/TypedDateTime.h"
#include "vb/DateFns.h"
#include "zk_Task/TaskState.h"
#include "zk_Task/frmTaskSet.h"
#include "zk_Task/frmTask_common.h"
#include "zk_Task/mdlTask.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdio>

namespace zk_Task {

using taskwin::keyOf;
using taskwin::warn;

// Fills the handler box from the database while keeping the name already in it: the text is taken
// before clear(), which would drop it, and put back after the fill. A failed query is only logged,
// so the box keeps its text but may have a short or empty list.
void frmTaskMain::fillHandlerList(int source) {
  const QString keep = cboJbr2->currentText();
  cboJbr2->clear();
  if (!ensureConnection()) return;
  db::Connection& conn = *state().conn;
  try {
    // The condition 1=2 matches no row, so the call asks whether tRsBasic can be read without
    // counting it. A result of 0 passes; a negative one falls back to Employees even when source
    // is 1.
    const bool personnel = source == 1 && db::getTableCount(conn, QStringLiteral("tRsBasic"), QStringLiteral("1=2")) >= 0;
    db::Recordset rs = conn.open(personnel ? QStringLiteral("select fName,fCode from tRsBasic Order By ") + conn.dialect().pinyin(QStringLiteral("fName"))
                                           : QStringLiteral("select employee from Employees Order By ") + conn.dialect().pinyin(QStringLiteral("employee")));
    for (; !rs.EOF_(); rs.MoveNext()) cboJbr2->addItem(rs[0].toString());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: fillHandlerList: %s\n", e.what());
  }
  cboJbr2->setEditText(keep);
}

// Type 3 is an event and is read from tTaskSet; types 0 to 2 are entries and are read from
// tTaskList. The type and state boxes have no meaning for an event and are hidden. The tab is set
// from currentType first, and showEntryDetail sets it again from the type stored in the row.
void frmTaskMain::showCurrentEntry() {
  cboType2->setVisible(currentType < 3);
  cboDone2->setVisible(currentType < 3);
  lblList2[13]->setVisible(currentType < 3);
  if (currentType == 3) return showEventDetail();
  SSTab1->setCurrentIndex(currentType == 1 ? 2 : 0);
  showEntryDetail();
}

// Loads the row with key currentID into the boxes and takes over its fType as currentType, so a
// caller that needs another type must set it again afterwards, as beginNewEntry does.
void frmTaskMain::showEntryDetail() {
  if (!ensureConnection()) return;
  try {
    db::Recordset rs = state().conn->open(QStringLiteral("select * from tTaskList where fID=?"), {currentID});
    // The row can be gone by now. currentID goes to 0, which deleteEntry and markTaskDone treat as
    // no entry.
    if (rs.EOF_()) {
      currentID = 0;
      clearEntry();
      return;
    }
    // For a visit TaskID is the customer's key. Rows made from an event hold the event's key in
    // the same column, which is why the customer is looked up for type 1 alone.
    customerKey_ = rs["TaskID"].toLong();
    state().myTaskID = int32_t(customerKey_);
    cboWay->setEditText(rs["fWay"].toString());
    // The text is set first so that a way missing from the list still shows; the index follows
    // when the list has it.
    const int way = cboWay->findText(rs["fWay"].toString());
    if (way >= 0) cboWay->setCurrentIndex(way);
    txtTitle2->setText(rs["taskTitle"].toString());
    cboJbr2->setEditText(rs["tDoneMan"].toString());
    DTPicker2->setDate(rs["taskTime"].toDate());
    txtTaskCon->setPlainText(rs["fContent"].toString());
    for (int i = 0; i < 6; ++i) txtOther[size_t(i)]->setText(rs[QStringLiteral("fOther%1").arg(i)].toString());
    const int done = int(rs["tDone"].toLong());
    // tDone serves directly as the box index: 0 open, 1 done, 2 in progress. saveEntry writes the
    // index back the same way.
    cboDone2->setCurrentIndex(done);
    if (editAction == 0) cmdDone->setEnabled(done != 1);
    txtUser2->setText(rs["fUser"].toString());
    const int type = int(rs["fType"].toLong());
    cboType2->setCurrentIndex(type);
    currentType = type;
    SSTab1->setCurrentIndex(type == 1 ? 2 : 0);
    // The guest is held here and written after the customer lookup, so the name stored with the
    // visit is what stays in the box.
    const QString guest = rs["fGuest"].toString();
    if (type == 1) {
      if (customerKey_ < 1) {
        warn(this, QStringLiteral("该客户资料不存在！"));
        cboComp2->setCurrentIndex(-1);
      } else if (fillCustomerList(QStringLiteral("fid=?"), {customerKey_}) == 0) {
        warn(this, QStringLiteral("该客户资料已不存在！"));
      }
    }
    txtName2->setText(guest);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: showEntryDetail: %s\n", e.what());
  }
}

// currentID is a tTaskSet key here, not a tTaskList one. Four boxes are filled; the date, notes
// and customer boxes are not touched.
void frmTaskMain::showEventDetail() {
  if (!ensureConnection()) return;
  try {
    db::Recordset rs = state().conn->open(
        QStringLiteral("select taskTitle,Content,DoneMan,SetMan from tTaskSet where taskID=?"), {currentID});
    if (rs.EOF_()) {
      currentID = 0;
      clearEntry();
      return;
    }
    txtTaskCon->setPlainText(rs["Content"].toString());
    txtTitle2->setText(rs["taskTitle"].toString());
    cboJbr2->setEditText(rs["DoneMan"].toString());
    txtUser2->setText(rs["SetMan"].toString());
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: showEventDetail: %s\n", e.what());
  }
}

void frmTaskMain::clearEntry() {
  txtTitle2->clear();
  cboJbr2->setEditText(QString());
  DTPicker2->setDate(vb::Today());
  txtTaskCon->clear();
  for (QLineEdit* e : txtOther) e->clear();
  cboDone2->setCurrentIndex(0);
  cboWay->setCurrentIndex(0);
  // An event has no item in the type box, so type 3 leaves the box as it is.
  if (currentType < 3) cboType2->setCurrentIndex(currentType);
  clearCustomer();
  txtUser2->setText(userName_);
}

// Starts the new mode for a type of 0 to 2. The order matters: editAction is set before
// showCurrentEntry so that loading an entry leaves cmdDone alone, and currentType is set again
// after it because loading may have replaced it. setEntryLocked then reads both values.
void frmTaskMain::beginNewEntry(int type) {
  if (editAction != 0 && !confirmDropInput()) return;
  // The node being left is remembered by key, so tvwTask_NodeClick can select it again when the
  // user chooses to stay with the input.
  editKey_ = tvwTask->currentItem() ? keyOf(tvwTask->currentItem()) : QString();
  editAction = 1;
  editType = type;
  showCurrentEntry();
  currentType = type;  // the panes open for the type being added, the customer tab for a visit
  setEntryLocked(false);
  cboType2->setCurrentIndex(type);
  currentType = type;
  currentID = 0;
  if (cboComp2->count() == 1) cboComp2->setCurrentIndex(0);
  // With no customer chosen everything is cleared. With one chosen, the customer, title and way
  // stay and the other fields are reset, so an entry can be added for the same customer.
  if (cboComp2->currentIndex() < 0) {
    clearEntry();
  } else {
    DTPicker2->setDate(vb::Today());
    cboDone2->setCurrentIndex(0);
    txtUser2->setText(userName_);
    cboJbr2->setEditText(QString());
    txtTaskCon->clear();
    for (QLineEdit* e : txtOther) e->clear();
  }
  static const char* names[] = {"任务", "拜访", "日程"};
  cmdSave->setText(QString::fromUtf8(names[type]) + QStringLiteral("新增"));
  SSTab1->setEnabled(type == 1);
  // Tracking starts after the defaults are in place, so that filling them does not count as the
  // user's typing.
  trackInput();
  setInputSaved();
}

// Starts the change mode on the entry shown. A visit needs a loaded entry. A task or diary entry
// may start without one, and saveEntry then passes the key -1, which leads to the message that the
// record does not exist.
void frmTaskMain::beginChange() {
  if (currentType == 1 && currentID == 0) return;
  if (editAction != 0 && !confirmDropInput()) return;
  editKey_ = tvwTask->currentItem() ? keyOf(tvwTask->currentItem()) : QString();
  editAction = 2;
  editType = currentType;
  setEntryLocked(false);
  static const char* names[] = {"任务", "拜访", "日程"};
  cmdSave->setText(QString::fromUtf8(names[currentType]) + QStringLiteral("修改"));
  SSTab1->setEnabled(currentType == 1);
  trackInput();
  setInputSaved();
}

// Switches the window between viewing (true) and typing (false). It reads currentType and
// editAction, so callers set both first: cmdCancel_Click puts editAction to 0 before locking, and
// otherwise the customer boxes of a visit would stay open.
void frmTaskMain::setEntryLocked(bool locked) {
  // The tabs change for a visit alone: tabs 0 and 1 are open while locked, tab 2 while typing.
  // Other types leave the tabs to SSTab1->setEnabled in the callers.
  if (currentType == 1) {
    SSTab1->setTabEnabled(0, locked);
    SSTab1->setTabEnabled(1, locked);
    SSTab1->setTabEnabled(2, !locked);
  }
  const bool customerOpen = currentType == 1 && editAction != 0;
  txtCompSeek->setReadOnly(!customerOpen);
  cboComp2->setEnabled(customerOpen);
  txtName2->setReadOnly(!customerOpen);
  for (QPushButton* b : {cmdPrint, cmdSeek, cmdExit, cmdAdd, cmdChange, cmdDel}) b->setEnabled(locked);
  cmdDone->setVisible(locked);
  txtTaskCon->setReadOnly(locked);
  txtTitle2->setReadOnly(locked);
  for (QLineEdit* e : txtOther) e->setReadOnly(locked);
  for (QWidget* w : std::initializer_list<QWidget*>{cboJbr2, cboDone2, cboType2, DTPicker2}) w->setEnabled(!locked);
  cmdSave->setVisible(!locked);
  cmdCancel->setVisible(!locked);
  if (locked) {
    setCancelButton(cmdExit);
    if (tvwTask->isVisible()) tvwTask->setFocus();
    setWindowTitle(baseCaption_);
  } else {
    setCancelButton(cmdCancel);
    if (currentType == 1 && cboComp2->currentIndex() < 0) {
      // A new visit starts with an empty customer search; a change keeps the search text.
      if (editAction == 1) txtCompSeek->clear();
      txtCompSeek->setFocus();
    } else {
      txtTitle2->setFocus();
    }
    static const char* suffix[] = {"", "--新增", "--修改", "--删除"};
    // The mask keeps the index within the four suffixes; editAction 2 gives "--修改". The suffix is
    // joined to the present title, so the window has to be locked, which restores baseCaption_,
    // between one edit and the next.
    setWindowTitle(windowTitle() + QString::fromUtf8(suffix[editAction & 3]));
  }
}

// Writes the boxes as one entry and returns true only once saveTaskEntry has accepted them. On
// false the typing mode is untouched, so the input is still there to correct.
bool frmTaskMain::saveEntry() {
  // A date still being typed is taken first; one that is no date stops the save.
  if (!ui::commitTypedBoxes(fraEntry)) return false;
  // A visit belongs to a customer; the other types may be saved with key 0.
  if (cboType2->currentIndex() == 1 && customerKey_ == 0) {
    warn(this, QStringLiteral("请输入客户资料！"));
    txtCompSeek->setFocus();
    return false;
  }
  if (!ensureConnection()) return false;
  db::Connection& conn = *state().conn;
  txtUser2->setText(userName_);
  const QString typed = txtTitle2->text();
  EntryValues v;
  v.type = cboType2->currentIndex();
  v.way = cboWay->currentText();
  v.customer = int32_t(customerKey_);
  v.guest = txtName2->text();
  v.title = typed;
  v.handler = cboJbr2->currentText();
  v.date = DTPicker2->date();
  v.content = txtTaskCon->toPlainText();
  for (int i = 0; i < 6; ++i) v.notes[size_t(i)] = txtOther[size_t(i)]->text();
  v.user = userName_;
  v.done = cboDone2->currentIndex();
  try {
    // A change with no entry shown finds no row, as a change of a deleted one.
    if (!saveTaskEntry(conn, v, editAction == 1 ? 0 : (currentID == 0 ? -1 : currentID))) {
      warn(this, QStringLiteral("原记录未有存在，操作取消！"));
      return false;
    }
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: saveEntry: %s\n", e.what());
    warn(this, db::userText(e));
    return false;
  }
  static const char* words[] = {"", "新增", "修改", "删除"};
  ui::MsgBox(QStringLiteral("[") + typed + QStringLiteral("]: ") + QString::fromUtf8(words[editAction & 3]) +
                 QStringLiteral("完毕 ！"),
             ui::vbOKOnly, windowTitle());
  return true;
}

// setInputSaved comes before cmdCancel_Click, which would otherwise ask about dropping input that
// has just been stored. The last call builds the tree anew, so the new title, date or state
// appears there.
void frmTaskMain::cmdSave_Click() {
  if (!saveEntry()) return;
  setInputSaved();
  cmdCancel_Click();
  chkEvent_Click();
}

// cmdSave_Click returns nothing, so success is read from editAction: it goes back to 0 on the
// successful path and keeps its value when the save is refused.
bool frmTaskMain::saveTypedInput() {
  if (editAction == 0) return true;
  cmdSave_Click();
  return editAction == 0;
}

// Leaves the typing mode. editAction must be 0 before the node click at the end, since that
// handler calls this method while an edit is open and the two would call each other. The click
// reloads the stored values over whatever was typed.
void frmTaskMain::cmdCancel_Click() {
  if (!confirmDropInput()) return;
  trackInput(false);
  editAction = 0;
  SSTab1->setEnabled(true);
  setEntryLocked(true);
  SSTab1->setCurrentIndex(0);
  if (QTreeWidgetItem* n = tvwTask->currentItem()) tvwTask_NodeClick(n);
}

// kind 4 means an event, which cmdDel_Click passes for currentType 3; other kinds are entry types
// and share one table. The node and boxes change after the database has, so a failed deletion
// leaves the window as it was.
void frmTaskMain::deleteEntry(int kind) {
  if (currentID == 0) return;
  const QString title = txtTitle2->text();
  const QString question =
      kind == 4 ? getResText(113) + chkEvent->text() + QStringLiteral(": [") + title + QStringLiteral("]\r") +
                      getResText(114)
                : QStringLiteral("[") + title + QStringLiteral("]: ") + getResText(113) + QStringLiteral(" ?");
  if (ui::MsgBox(question, ui::vbOKCancel + ui::vbExclamation, windowTitle()) != ui::vbOK) return;
  if (kind == 4) {
    if (!deleteEvent(currentID)) return;
  } else {
    if (!ensureConnection()) return;
    try {
      state().conn->execute(QStringLiteral("Delete from tTaskList where fID =?"), {currentID});
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Task: deleteEntry: %s\n", e.what());
      return;
    }
  }
  // Deleting the item takes it out of the tree, and the tree may then have another current item,
  // which is shown below. Group nodes have other key letters and stay.
  if (QTreeWidgetItem* n = tvwTask->currentItem(); n && keyOf(n).startsWith(QLatin1Char('Z'))) delete n;
  if (tvwTask->topLevelItemCount() == 0) {
    currentID = 0;
    clearEntry();
  } else if (QTreeWidgetItem* now = tvwTask->currentItem()) {
    tvwTask_NodeClick(now);
  }
}

// how 0 asks for done and stores 1; any other value asks for in progress and stores 2. The box,
// button and node picture follow after markTaskDone reports success, so a failed update leaves the
// old state on screen.
void frmTaskMain::setEntryDone(int how) {
  const int st = how == 0 ? 1 : 2;
  if (cboDone2->currentIndex() == st) return;
  const QString title = txtTitle2->text();
  const QString question = how == 0 ? getResText(129) + QStringLiteral(" [") + title + QStringLiteral("] ?")
                                    : QStringLiteral("进展中: [") + title + QStringLiteral("] ?");
  if (ui::MsgBox(question, ui::vbOKCancel + ui::vbQuestion, windowTitle()) != ui::vbOK) return;
  if (markTaskDone(currentID, int16_t(st), userName_) == 0) return;
  cboDone2->setCurrentIndex(st);
  if (editAction == 0) cmdDone->setEnabled(st == 2);
  // Picture digits differ from the stored states: stored 1 is picture 4 and stored 2 is picture 3,
  // as in buildTaskTree.
  setNodeState(lastEntryNode(), st == 1 ? '4' : '3');
}

// The reminder editor for a new reminder (0) or the one with id, shown as the settings ask.
void frmTaskMain::openTaskSet(int16_t id) {
  frmTaskSet* f = new frmTaskSet;
  f->setTaskID(id);
  // The modal form has closed when showModal returns, so it is deleted here. The modeless one is
  // still open when this method ends and must not be.
  if (state().showStyle == 1) {
    ui::showModal(*f);
    delete f;
  } else {
    ui::showModeless(f, true);
  }
}

// Events are edited in their own window. Sending type 3 there also keeps it away from
// beginNewEntry, whose name table ends at 2.
void frmTaskMain::cmdAdd_Click() {
  if (!allowed(1)) return;
  if (currentType == 3) {
    openTaskSet(0);
    return;
  }
  beginNewEntry(currentType);
}

void frmTaskMain::cmdChange_Click() {
  if (!allowed(2)) return;
  if (currentType == 3) {
    if (currentID == 0) return;
    openTaskSet(int16_t(currentID));
    return;
  }
  beginChange();
}

void frmTaskMain::cmdDel_Click() {
  if (!allowed(3)) return;
  // Type 3 becomes kind 4, the value deleteEntry tests for an event.
  deleteEntry(currentType == 3 ? 4 : currentType);
}

void frmTaskMain::cmdDone_Click() {
  if (!allowed(4)) return;
  setEntryDone(0);
}

// makeOccurrences asks its question and shows its message itself and returns nothing. The picture
// set afterwards is the one buildEventTree gives every event.
void frmTaskMain::generateEvent() {
  if (currentID == 0) return;
  makeOccurrences(QString::number(currentID));
  setNodeState(lastEntryNode(), '4');
}

}  // namespace zk_Task
