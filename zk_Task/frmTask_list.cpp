// The task manager's list: the tree of entries by type or of events, its node pictures and
// states, the node click and menu, and the customers' birthday list.
#include "zk_Task/frmTask.h"

#include "db/Error.h"
#include "grid/Grid.h"
#include "ui/DateBox.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "vb/DateFns.h"
#include "zk_Task/TaskState.h"
#include "zk_Task/frmTask_common.h"
#include "zk_Task/mdlTask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdio>

namespace zk_Task {

using taskwin::iso;
using taskwin::keyOf;
using taskwin::imageOf;
using taskwin::typeOfKey;

namespace {

// Types 0, 1 and 2 give group keys starting with A, B and C. The event root starts with E, and
// single entries and events with Z.
const char* const kLetters = "ABC";
// Pictures for groups without entries. All end in 1, the digit by which tvwTask_NodeClick keeps
// print and done disabled.
const char* const kEmptyImages[] = {"guest1", "guest1", "diary1"};
const QString kUnknown = QStringLiteral("[未知项目]");

// The small pictures of the tree, by image name: groups, then open, in progress and done
// entries, and events.
QIcon nodeIcon(const QString& image) {
  // Each picture is drawn once and then taken from this cache, so a long list does not paint an
  // icon for every row.
  static QHash<QString, QIcon> cache;
  auto it = cache.find(image);
  if (it != cache.end()) return *it;
  QColor color(0x40, 0x70, 0xc0);
  // The last character of the name selects the colour: 2 is red for open, 3 amber for in progress,
  // 4 green for done. Other endings, such as the 1 of groups, keep the blue.
  if (image.endsWith(QLatin1Char('2'))) color = QColor(0xd0, 0x40, 0x30);
  else if (image.endsWith(QLatin1Char('3'))) color = QColor(0xe0, 0xa0, 0x20);
  else if (image.endsWith(QLatin1Char('4'))) color = QColor(0x30, 0x90, 0x40);
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(color.darker(130));
  p.setBrush(color);
  if (image.endsWith(QLatin1Char('1'))) p.drawRoundedRect(QRectF(1.5, 3.5, 13, 10), 2, 2);
  else if (image.startsWith(QLatin1String("event"))) p.drawRect(QRectF(3.5, 3.5, 9, 9));
  else p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
  // The painter has to let go of the pixmap before an icon is made from it.
  p.end();
  return *cache.insert(image, QIcon(pm));
}

// The key is kept under UserRole and the picture name under UserRole + 1, where setNodeState
// changes it. The item belongs to its parent or the tree, so clearing the tree frees it.
QTreeWidgetItem* addNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key, const QString& text,
                         const QString& image) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
  item->setText(0, text);
  item->setData(0, Qt::UserRole, key);
  item->setData(0, Qt::UserRole + 1, image);
  item->setIcon(0, nodeIcon(image));
  return item;
}

}  // namespace

// Counts the nodes of all levels, groups included.
int frmTaskMain::nodeCount() const {
  int n = 0;
  QTreeWidgetItemIterator it(tvwTask);
  for (; *it; ++it) ++n;
  return n;
}

// Builds one group for each run of rows with the same type, so the rows must arrive with equal
// types together. Types 0, 0, 1 give groups A1 and B2; if the third type is ticked but has no
// rows, the loop after them adds an empty C3.
void frmTaskMain::buildTaskTree(const TaskFilter& filter) {
  tvwTask->clear();
  if (!ensureConnection()) return;
  std::array<bool, 3> hasGroup{false, false, false};
  try {
    db::Recordset rs = openTaskRows(*state().conn, filter, cboOrder->currentIndex());
    int group = 0;
    int currentGroupType = -1;
    QTreeWidgetItem* groupNode = nullptr;
    for (; !rs.EOF_(); rs.MoveNext()) {
      const QString key = QStringLiteral("Z") + rs["fID"].toString();
      const int type = int(rs["fType"].toLong());
      const int done = int(rs["tDone"].toLong());
      // type and done index the arrays below, so a row outside 0 to 2 is set at the top level
      // under the unknown label. It has no parent, and showNodeMenu therefore offers it no menu.
      if (type < 0 || type > 2 || done < 0 || done > 2) {
        addNode(tvwTask, nullptr, key, kUnknown, QStringLiteral("task2"));
        continue;
      }
      // A row without a date still gets its brackets, as "()", and the tab that parts date and
      // title.
      const QString prefix = QStringLiteral("(") + (rs["taskTime"].isNull() ? QString() : iso(rs["taskTime"].toDate())) +
                             QStringLiteral(")\t");
      if (type != currentGroupType) {
        ++group;
        currentGroupType = type;
        hasGroup[size_t(type)] = true;
        groupNode = addNode(tvwTask, nullptr, QLatin1Char(kLetters[type]) + QString::number(group),
                            chkType[size_t(type)]->text(), QStringLiteral("task1"));
        groupNode->setExpanded(true);
      }
      static const char* images[] = {"task2", "task4", "task3"};
      // Stored state 0 takes picture 2, state 1 takes 4 and state 2 takes 3.
      addNode(tvwTask, groupNode, key, prefix + rs["taskTitle"].toString(), QLatin1String(images[done]));
    }
    // A ticked type with no rows still shows its group, so the user has a node to select before
    // adding the first entry.
    for (int t = 0; t < 3; ++t)
      if (chkType[size_t(t)]->isChecked() && !hasGroup[size_t(t)])
        addNode(tvwTask, nullptr, QLatin1Char(kLetters[t]) + QString::number(++group), chkType[size_t(t)]->text(),
                QLatin1String(t == 0 ? "task1" : kEmptyImages[t]));
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: buildTaskTree: %s\n", e.what());
  }
  // The nodes are new, so the entry shown before no longer matches a selection and the boxes are
  // emptied.
  currentID = 0;
  clearEntry();
  if (tvwTask->topLevelItemCount() > 0) tvwTask->setCurrentItem(tvwTask->topLevelItem(0));
}

// Puts every event under one root. Event keys start with Z just as entry keys do; the E of the
// parent is what tells them apart when a node is clicked.
void frmTaskMain::buildEventTree() {
  tvwTask->clear();
  QTreeWidgetItem* root = addNode(tvwTask, nullptr, QStringLiteral("E0"), chkEvent->text(), QStringLiteral("event1"));
  root->setExpanded(true);
  if (ensureConnection()) {
    try {
      for (db::Recordset rs = openEventRows(*state().conn); !rs.EOF_(); rs.MoveNext())
        addNode(tvwTask, root, QStringLiteral("Z") + rs["fID"].toString(), rs["taskTitle"].toString(),
                QStringLiteral("event4"));
    } catch (const db::Error& e) {
      std::fprintf(stderr, "zk_Task: buildEventTree: %s\n", e.what());
    }
  }
  currentID = 0;
  clearEntry();
  tvwTask->setCurrentItem(root);
}

// Rebuilds the list in the mode the box asks for; cmdSave_Click also calls it as a refresh. The
// type filters apply to entries and are disabled for events.
void frmTaskMain::chkEvent_Click() {
  if (chkEvent->isChecked()) {
    buildEventTree();
    currentType = 3;
    fraNotes->hide();
  } else {
    // A from-date still being typed is taken, or refused with the date message.
    if (!DTPicker0->commit()) return;
    buildTaskTree(currentFilter());
    currentType = 0;
    fraNotes->show();
  }
  for (QCheckBox* c : chkType) c->setEnabled(!chkEvent->isChecked());
  // After a rebuild a group node is selected at best, and there is nothing in it to finish or
  // print.
  cmdDone->setEnabled(false);
  cmdPrint->setEnabled(false);
}

void frmTaskMain::loadBirthdayList(int days) {
  // The grid is emptied first, so a failed load leaves no old birthdays on screen.
  Grid1->setMaxRows(0);
  if (!ensureConnection()) return;
  std::vector<BirthdayRow> rows;
  try {
    rows = loadBirthdays(*state().conn, vb::Today(), days);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Task: loadBirthdayList: %s\n", e.what());
  }
  Grid1->setMaxRows(int(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    // Grid rows count from 1, the vector from 0.
    const int r = int(i) + 1;
    Grid1->SetText(1, r, rows[i].code);
    Grid1->SetText(2, r, rows[i].name);
    Grid1->SetText(3, r, rows[i].company);
    Grid1->SetText(4, r, iso(rows[i].birthday));
    Grid1->SetText(5, r, QString::number(rows[i].key));
  }
}

// Shows the birthday grid over the tree or takes it away. When no birthday falls in the days
// given, the box is unticked again, and the second test, being no else branch, then restores the
// normal view in the same call.
void frmTaskMain::chkBirthDay0_Click() {
  const QString today = iso(vb::Today());
  if (chkBirthDay0->isChecked()) {
    loadBirthdayList(int(vb::Val(txtBirthDay0->text())));
    if (Grid1->MaxRows() == 0) {
      // The message waits until the window is on screen; before that an empty result just unticks
      // the box.
      if (isVisible())
        ui::MsgBox(QStringLiteral("今天未有[客户生日报警] （提前") + txtBirthDay0->text() + QStringLiteral("天）！"),
                   ui::vbInformation, today);
      chkBirthDay0->setChecked(false);
    } else {
      Grid1->setGeometry(tvwTask->geometry());
      Grid1->show();
      Grid1->raise();
      lblBirth->setText(QStringLiteral("客户生日报警 （今天 ") + today + QStringLiteral("）"));
    }
  }
  if (!chkBirthDay0->isChecked()) {
    Grid1->hide();
    lblBirth->setText(QStringLiteral("（今天 ") + today + QStringLiteral("）"));
  }
  const bool on = chkBirthDay0->isChecked();
  // These buttons act on the selected entry, which the grid covers. cmdPrint stays, since it
  // prints the grid.
  for (QPushButton* b : {cmdSeek, cmdAdd, cmdChange, cmdDel, cmdDone}) b->setVisible(!on);
}

void frmTaskMain::tvwTask_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  // Another node replaces the entry being typed: asked first; 是 saves it (and builds the
  // tree anew), 否 ends the editing and shows the node clicked.
  if (editAction != 0) {
    if (!confirmDropInput()) {
      // The user stays with the input, so the selection goes back to the node being edited.
      if (QTreeWidgetItem* was = nodeOf(editKey_)) tvwTask->setCurrentItem(was);
      return;
    }
    if (editAction != 0) cmdCancel_Click();
    // The clicked item must not be used after this point: a save has rebuilt the tree and freed
    // its old items. When the edit was dropped instead, cmdCancel_Click has shown the current node
    // already.
    return;
  }
  const QString key = keyOf(node);
  if (key.startsWith(QLatin1Char('Z'))) {
    // The number follows the letter: "Z15" gives 15.
    currentID = int32_t(vb::Val(key.mid(1)));
    if (currentID == 0) return;
    // Entries and events both start with Z, so the type comes from the group above.
    currentType = typeOfKey(keyOf(node->parent()));
    showCurrentEntry();
    // The key is stored, not the item, because a rebuilt tree replaces its items.
    lastEntryKey_ = key;
  } else {
    currentType = typeOfKey(key);
    cboType2->setVisible(currentType < 3);
    cboDone2->setVisible(currentType < 3);
    lblList2[13]->setVisible(currentType < 3);
    currentID = 0;
    clearEntry();
  }
  // A node without a picture name counts as a group. Done is offered for open and in-progress
  // entries; event4 ends in 4, so an event can be printed but not finished.
  const QChar last = imageOf(node).isEmpty() ? QLatin1Char('1') : imageOf(node).back();
  cmdPrint->setEnabled(last != QLatin1Char('1'));
  cmdDone->setEnabled(last == QLatin1Char('2') || last == QLatin1Char('3'));
}

// Walks the whole tree and returns null when no node has the key, for instance after the entry was
// filtered out; setNodeState accepts that null.
QTreeWidgetItem* frmTaskMain::nodeOf(const QString& key) const {
  QTreeWidgetItemIterator it(tvwTask);
  for (; *it; ++it)
    if (keyOf(*it) == key) return *it;
  return nullptr;
}

QTreeWidgetItem* frmTaskMain::lastEntryNode() const { return nodeOf(lastEntryKey_); }

void frmTaskMain::setNodeState(QTreeWidgetItem* node, char st) {
  if (!node) return;
  QString image = imageOf(node);
  if (image.isEmpty()) return;
  // Only the state digit changes: "task2" with '4' becomes "task4", and the shape stays that of
  // its kind.
  image.back() = QLatin1Char(st);
  node->setData(0, Qt::UserRole + 1, image);
  node->setIcon(0, nodeIcon(image));
}

// Builds the menu for an entry or event below a group. Groups, and the unknown rows at the top
// level, get none.
void frmTaskMain::showNodeMenu(const QPoint& at) {
  QTreeWidgetItem* node = tvwTask->currentItem();
  if (!node || !keyOf(node).startsWith(QLatin1Char('Z')) || !node->parent()) return;
  // Its actions are those of the buttons, which wait while an entry is typed.
  if (editAction != 0) return;
  if (keyOf(node) != lastEntryKey_) tvwTask_NodeClick(node);  // the menu acts on the entry shown
  const int type = typeOfKey(keyOf(node->parent()));
  // One menu object serves all nodes, so the actions of the last one are removed first.
  mnuPopup->clear();
  static const char* names[] = {"任务", "拜访", "日程", "事件"};
  const QString n = QString::fromUtf8(names[type]);
  mnuPopup->addAction(n + QStringLiteral("新增"), this, &frmTaskMain::cmdAdd_Click);
  mnuPopup->addAction(n + QStringLiteral("修改"), this, &frmTaskMain::cmdChange_Click);
  mnuPopup->addAction(n + QStringLiteral("删除"), this, &frmTaskMain::cmdDel_Click);
  if (type == 3) {
    mnuPopup->addAction(QStringLiteral("产生任务"), this, &frmTaskMain::generateEvent);
  } else {
    const QString who = type == 1 ? QStringLiteral("客户拜访") : n;
    const QChar st = imageOf(node).back();
    QAction* done = mnuPopup->addAction(who + QStringLiteral("-完成"), this, [this] { if (allowed(4)) setEntryDone(0); });
    QAction* going = mnuPopup->addAction(who + QStringLiteral("-进展中..."), this, [this] { if (allowed(4)) setEntryDone(1); });
    // An open entry can go to done or in progress, one in progress only to done, and a finished
    // one to neither.
    done->setEnabled(st == QLatin1Char('2') || st == QLatin1Char('3'));
    going->setEnabled(st == QLatin1Char('2'));
  }
  // The point is relative to the tree's viewport and has to be mapped to the screen.
  mnuPopup->popup(tvwTask->viewport()->mapToGlobal(at));
}

}  // namespace zk_Task
