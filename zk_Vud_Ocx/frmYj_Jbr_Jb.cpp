/*
 * Shows the salesperson hierarchy in one window and, depending on myState, either lets it be
 * rearranged or runs a monthly calculation over it. fillTree loads tree_ and then copies it into
 * TreeView1; a change of superior is written to the table first, and the whole tree is then
 * rebuilt from there. eventFilter turns raw viewport events into calls by node key, and those
 * handlers share remembered_ (the node to be moved) and dropTarget_ (the node under the drag).
 * myState and myMonth must be set before the window loads, because Form_Load reads them.
 */
#include "zk_Vud_Ocx/frmYj_Jbr_Jb.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "ui/ImageList.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Vud_Ocx/mdlVUD_YjCalc.h"
#include "zk_Vud_Ocx/mdlVudConn.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudPublic.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

namespace zk_Vud_Ocx {

namespace {

const QString kRelation = QStringLiteral("营销员关系图");
const QString kLevel = QStringLiteral("销售级别确定");
const QString kBonus = QStringLiteral("奖励提成确定");

}  // namespace

frmYj_Jbr_Jb::frmYj_Jbr_Jb(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmYj_Jbr_Jb"));
  setWindowTitle(kLevel);
  setSizeTw(6600, 7500);
  setMinimumSize(ui::twipsToPx(4800), ui::twipsToPx(3600));

  fraTop = new QGroupBox(this);
  lblMonth = new QLabel(QStringLiteral("统计年月："), fraTop);
  place(lblMonth, 120, 270, 1000, 255);
  DTPicker1 = new QDateEdit(QDate::currentDate(), fraTop);
  DTPicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  DTPicker1->setCalendarPopup(true);
  place(DTPicker1, 1100, 210, 1500, 330);
  cmdStep = new QPushButton(QStringLiteral("刷新(&R)"), fraTop);
  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), fraTop);
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), fraTop);
  for (QPushButton* b : {cmdStep, cmdPrint, cmdQuit}) b->resize(ui::twipsToPx(1100), ui::twipsToPx(375));
  setCancelButton(cmdQuit);

  fraMiddle = new QGroupBox(this);
  lblTitle = new QLabel(kRelation, fraMiddle);
  lblTitle->setStyleSheet(QStringLiteral("color: blue"));
  place(lblTitle, 120, 180, 6000, 255);
  TreeView1 = new ui::KeyedTree(fraMiddle);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setHeaderHidden(true);
  chkJb = new QCheckBox(QStringLiteral("显示销售级别"), fraMiddle);
  chkJl = new QCheckBox(QStringLiteral("显示奖励提成(★)"), fraMiddle);
  // Both boxes start hidden because the state is not known yet; Form_Load shows one of them for
  // states 1 and 2. The check agrees with the first fill there, which uses mode 1, and it is set
  // before the signals are connected, so no refill runs here.
  for (QCheckBox* b : {chkJb, chkJl}) {
    b->setChecked(true);
    b->hide();
    b->resize(ui::twipsToPx(2000), ui::twipsToPx(300));
  }

  mnuJbr = new QMenu(QStringLiteral("经办人"), this);
  mnuJbrRoot = mnuJbr->addAction(QStringLiteral("设为[根节点]"));

  // An item view gets its mouse and drag events on its viewport, so a filter on TreeView1 itself
  // would miss them.
  TreeView1->viewport()->installEventFilter(this);

  connect(cmdStep, &QPushButton::clicked, this, &frmYj_Jbr_Jb::cmdStep_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &frmYj_Jbr_Jb::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(); });
  connect(chkJb, &QCheckBox::toggled, this, &frmYj_Jbr_Jb::chkJb_Click);
  connect(chkJl, &QCheckBox::toggled, this, &frmYj_Jbr_Jb::chkJl_Click);
  connect(DTPicker1, &QDateEdit::dateChanged, this, &frmYj_Jbr_Jb::DTPicker1_Change);
  connect(TreeView1, &ui::KeyedTree::nodeClicked, this, &frmYj_Jbr_Jb::TreeView1_NodeClick);
  connect(mnuJbrRoot, &QAction::triggered, this, &frmYj_Jbr_Jb::mnuJbrRoot_Click);
}

void frmYj_Jbr_Jb::Form_Load() {
  ui::centerForm(*this);
  guarded(this, "frmYj_Jbr_Jb", [this] {
    if (myState == 0) {
      // Taken before the dragging hint is appended to the label further down, so the window title
      // stays short.
      setWindowTitle(lblTitle->text());
      cmdStep->hide();
      DTPicker1->hide();
      lblMonth->hide();
      // Only a granting answer: an unlisted function or one open to all moves nothing. A
      // refusal said to the user opens nothing, as at the menu.
      bool refused = false;
      const int right = checkPower(QStringLiteral("mnuVudYjJbr1"), 0, &refused);
      if (refused) {
        unload();
        return;
      }
      if (right > 0) {
        moving_ = true;
        TreeView1->setDragEnabled(true);
        TreeView1->setAcceptDrops(true);
        TreeView1->setDragDropMode(QAbstractItemView::DragDrop);
        lblTitle->setText(lblTitle->text() + QStringLiteral("（鼠标拖动节点，可以调整上下级关系）"));
      }
    } else if (myState == 1 || myState == 2) {
      // Without the blocker setDate would run DTPicker1_Change, which unchecks and disables both
      // boxes before the user has touched anything.
      const QSignalBlocker block(DTPicker1);
      if (!myMonth.isValid()) {
        getInvSys();
        myMonth = vud().sysDate;
      }
      // If no valid month was found, the picker keeps the current day it got in the constructor.
      if (myMonth.isValid()) DTPicker1->setDate(myMonth);
      chkJl->move(chkJb->pos());
      setWindowTitle(myState == 1 ? kLevel : kBonus);
      (myState == 1 ? chkJb : chkJl)->show();
    }
    TreeView1->setImageList(ui::ImageList::standard());
    // When this fails the tree is not filled at all, so there is nothing to calculate or print.
    if (setJbrFloor()) {
      fillTree(myState == 0 ? 0 : 1);
    } else {
      cmdStep->setEnabled(false);
      cmdPrint->setEnabled(false);
    }
  });
}

void frmYj_Jbr_Jb::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  const int pad = ui::twipsToPx(60);
  fraTop->setGeometry(pad, 0, std::max(0, width() - 2 * pad), ui::twipsToPx(720));
  const int midTop = fraTop->height();
  fraMiddle->setGeometry(pad, midTop, fraTop->width(), std::max(0, height() - midTop - pad));
  const int gap = ui::twipsToPx(50), buttonTop = ui::twipsToPx(195);
  int right = fraTop->width() - ui::twipsToPx(200);
  // Buttons are placed from the right edge inwards, and a hidden cmdPrint or cmdStep takes no
  // room. With all three shown, their left edges lie 200 + 1100 = 1300, then 2450, then 3600 twips
  // from the right edge of the frame.
  for (QPushButton* b : {cmdQuit, cmdPrint, cmdStep}) {
    if (b->isHidden() && b != cmdQuit) continue;
    right -= b->width();
    b->move(right, buttonTop);
    right -= gap;
  }
  const int left = ui::twipsToPx(120), top = ui::twipsToPx(480);
  TreeView1->setGeometry(left, top, std::max(0, fraMiddle->width() - 2 * left),
                         std::max(0, fraMiddle->height() - top - ui::twipsToPx(520)));
  const QPoint box(fraMiddle->width() - chkJb->width() - ui::twipsToPx(100),
                   fraMiddle->height() - chkJb->height() - ui::twipsToPx(100));
  chkJb->move(box);
  chkJl->move(box);
}

// Mode 1 decorates the tree with the month's levels, mode 0 shows the bare relations. tree_ and
// the widget are renewed together, since nameOf looks up in tree_ the keys that come from the
// widget.
void frmYj_Jbr_Jb::fillTree(int mode) {
  fillJbrTree(tree_, DTPicker1->date(), mode);
  showJbrTree(tree_, *TreeView1);
}

// Runs from toggled, so it also answers setChecked calls made in code, such as those in
// DTPicker1_Change.
void frmYj_Jbr_Jb::displayBoxClicked(QCheckBox* box) {
  guarded(this, "frmYj_Jbr_Jb", [&] { fillTree(box->isChecked() ? 1 : 0); });
  cmdStep->setEnabled(true);
}

void frmYj_Jbr_Jb::chkJb_Click() { displayBoxClicked(chkJb); }
void frmYj_Jbr_Jb::chkJl_Click() { displayBoxClicked(chkJl); }

void frmYj_Jbr_Jb::DTPicker1_Change() {
  cmdStep->setEnabled(true);
  // The boxes showed the former month; they stay off until the window opens again.
  for (QCheckBox* b : {chkJb, chkJl}) {
    // Unchecking a checked box emits toggled, so the tree is refilled in mode 0 for the new date
    // before the box is disabled.
    b->setChecked(false);
    b->setEnabled(false);
  }
}

void frmYj_Jbr_Jb::cmdStep_Click() {
  const QDate d = DTPicker1->date();
  if (tree_.nodes.empty()) {
    ui::MsgBox(QStringLiteral("注意：系统未有[营销员]，请首先进行[营销员设置] ！"), ui::vbExclamation, windowTitle());
    cmdStep->setEnabled(false);
    cmdPrint->setEnabled(false);
    return;
  }
  // Separates a finished or refused run from one that threw; only the latter needs the button
  // enabled again. It is set before the final refill, so an error while showing the result does
  // not invite a second run of a completed step.
  bool done = false;
  guarded(this, "frmYj_Jbr_Jb", [&] {
    if (getStepFlag(d, 1) == 0) {
      ui::MsgBox(QStringLiteral("请先进行本年月的“销售业绩统计”。"), ui::vbExclamation, windowTitle());
      done = true;
      return;
    }
    cmdStep->setEnabled(false);
    QString info;
    {
      // The inner scope restores the cursor before the message box appears.
      ui::WaitCursor wait;
      if (myState == 1) {
        setLevelByRange(d);
        setLevelByCondition(tree_, d);
        raiseLevelToSubordinates(d);
        // The step flag is written after the passes, so a pass that throws leaves this run
        // unrecorded.
        setStepFlag(d, 3);
        info = QStringLiteral("根据营销员的本组业绩，其动态的[销售级别]确定完毕！");
      } else {
        calcBonusBase(d);
        setStepFlag(d, 4);
        info = QStringLiteral("根据下级营销员的业绩，其动态的[奖励提成率]确定完毕！");
      }
    }
    done = true;
    ui::MsgBox(info, ui::vbInformation);
    fillTree(1);
  });
  // A failed step left the month as before it: the run may be tried again.
  if (!done) cmdStep->setEnabled(true);
}

void frmYj_Jbr_Jb::cmdPrint_Click() {
  if (TreeView1->nodeCount() > 0) printJbrTree(windowTitle(), *TreeView1);
}

// Returns an empty name for an unknown or empty key; the callers take that as "no salesperson
// here" and stop.
QString frmYj_Jbr_Jb::nameOf(const QString& key) const {
  for (const JbrNode& n : tree_.nodes)
    if (n.key == key) return n.name;
  return {};
}

bool frmYj_Jbr_Jb::isTopLevel(const QString& key) const { return TreeView1->parentKey(key).isEmpty(); }

// Any mouse button counts, so a right press also chooses the node for the context menu. A press on
// empty space keeps the former key.
void frmYj_Jbr_Jb::TreeView1_MouseDown(const QString& key) {
  if (!key.isEmpty()) remembered_ = key;
}

void frmYj_Jbr_Jb::TreeView1_NodeClick(const QString& key) {
  remembered_ = key;
  TreeView1_DragOver({});
}

// Takes the highlight off the former target before marking the new one, so at most one node is
// lit. An empty key just clears it.
void frmYj_Jbr_Jb::TreeView1_DragOver(const QString& key) {
  if (QTreeWidgetItem* old = TreeView1->node(dropTarget_)) old->setData(0, Qt::BackgroundRole, {});
  dropTarget_ = key;
  if (QTreeWidgetItem* item = TreeView1->node(key)) item->setBackground(0, palette().highlight());
}

void frmYj_Jbr_Jb::TreeView1_DragDrop() {
  // Both keys are copied first, because the next two statements wipe the members.
  const QString dragged = remembered_, target = dropTarget_;
  TreeView1_DragOver({});
  remembered_.clear();
  if (!moving_ || dragged.isEmpty() || target.isEmpty()) return;
  const QString name = nameOf(dragged), superior = nameOf(target);
  // Drops out when either end is no salesperson or a node lands on itself; the next test skips a
  // drop on the present superior, which would change nothing.
  if (name.isEmpty() || superior.isEmpty() || name == superior) return;
  if (!isTopLevel(dragged) && TreeView1->parentKey(dragged) == target) return;
  guarded(this, "frmYj_Jbr_Jb", [&] {
    // Checked before the question, so a refused pair is never put to the user.
    if (!checkSuperior(name, superior)) return;
    if (ui::MsgBox(QStringLiteral("确认：[") + name + QStringLiteral("] 上级设为 [") + superior + QStringLiteral("] ?"),
                   ui::vbOKCancel | ui::vbQuestion, windowTitle()) == ui::vbOK)
      setSuperior(name, superior);
  });
}

// The menu only makes sense for a node that still has a superior. The key may date from an earlier
// fill, hence the test that the tree contains it.
bool frmYj_Jbr_Jb::TreeView1_MouseUpRight() {
  return moving_ && !remembered_.isEmpty() && TreeView1->contains(remembered_) && !isTopLevel(remembered_);
}

void frmYj_Jbr_Jb::mnuJbrRoot_Click() {
  const QString name = nameOf(remembered_);
  if (name.isEmpty() || !moving_) return;
  if (ui::MsgBox(name + QStringLiteral(": 取消原上级，直接设置为根节点？"), ui::vbOKCancel | ui::vbQuestion) == ui::vbCancel)
    return;
  guarded(this, "frmYj_Jbr_Jb", [&] { setSuperior(name, QString()); });
}

// Salespeople are linked by name: fName2 holds the fName of the superior, and an empty one puts
// the person at the top. If setJbrFloor fails, the former tree stays on the screen.
void frmYj_Jbr_Jb::setSuperior(const QString& name, const QString& superior) {
  vudConn().execute(QStringLiteral("UPDATE tVUD_Yj_Jbr SET fName2 = ? WHERE fName = ?"), {superior, name});
  if (setJbrFloor()) fillTree(0);
}

bool frmYj_Jbr_Jb::eventFilter(QObject* watched, QEvent* event) {
  if (watched != TreeView1->viewport()) return ui::Form::eventFilter(watched, event);
  auto keyAt = [this](const QPoint& p) { return ui::KeyedTree::keyOf(TreeView1->itemAt(p)); };
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // The press is only noted and passed on, since the view needs it to select the node and
      // start a drag.
      TreeView1_MouseDown(keyAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
      break;
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() == Qt::RightButton && TreeView1_MouseUpRight()) mnuJbr->popup(m->globalPosition().toPoint());
      break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* d = static_cast<QDropEvent*>(event);
      // Drags from elsewhere, or without the right to move, are left to the view's own handling.
      if (!moving_ || d->source() != TreeView1) return false;
      TreeView1_DragOver(keyAt(d->position().toPoint()));
      d->acceptProposedAction();
      return true;
    }
    case QEvent::DragLeave: TreeView1_DragOver({}); return true;
    case QEvent::Drop: {
      auto* d = static_cast<QDropEvent*>(event);
      if (!moving_ || d->source() != TreeView1) return false;
      // The target is worked out again from the drop position, so it does not depend on the last
      // move event.
      TreeView1_DragOver(keyAt(d->position().toPoint()));
      // The tree is refilled from the table: the view must not move the item itself.
      d->setDropAction(Qt::IgnoreAction);
      d->accept();
      TreeView1_DragDrop();
      return true;
    }
    default: break;
  }
  return ui::Form::eventFilter(watched, event);
}

// Properties other than myState are ignored, and without it the window opens in state 0. The value
// has to be in place before showModal, which loads the form.
void openJbrTreeWindow(const WindowRequest& request) {
  frmYj_Jbr_Jb f;
  for (const auto& [name, value] : request.props)
    if (name.compare(QStringLiteral("myState"), Qt::CaseInsensitive) == 0) f.myState = uint8_t(vb::CInt(value));
  ui::showModal(f);
}

}  // namespace zk_Vud_Ocx
