// The card window's tool buttons and their menus, the contact and mail commands and the
// print page.
#include "zk_Kh_Ocx/frmKh_tools.h"

#include "db/Probes.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "settings/Settings.h"
#include "shell/Shell.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Kh_Ocx/frmFileServer.h"
#include "zk_Kh_Ocx/frmKh_VIP.h"
#include "zk_Kh_Ocx/frmPhoto.h"
#include "zk_Kh_Ocx/mdlKhBasic.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhMail.h"
#include "zk_Kh_Ocx/mdlKhMain.h"
#include "zk_Kh_Ocx/mdlKhPrint.h"
#include "zk_Kh_Ocx/mdlKhResource.h"
#include "zk_Kh_Ocx/mdlPasschk.h"
#include "shared/Helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

namespace zk_Kh_Ocx {

namespace {

// Builds the controls behind the card window's tool buttons and runs their commands: photo box,
// print page, documents page, contact links, group mail, settings and card import and export.
// buildTools creates and wires the widgets; loadTools must follow it, as it fills those widgets
// from the settings and enables them by the user's rights. From then on toolsCardShown and
// toolsCardCleared keep the photo and the documents page in step with the current card. The
// commands share the Tools object, the list's condition and recordset and the session record from
// kh(). Printing goes through printCards, and outside controls get the session as properties
// before callControl starts them.
const QString kApp = QStringLiteral("Belmoth");

// Runs a handler for the events of the objects it watches.
class EventHook : public QObject {
 public:
  // The parent owns the hook through QObject, so callers create it with new and never delete it.
  // It must still be installed on the watched object by the caller.
  EventHook(QObject* parent, std::function<bool(QObject*, QEvent*)> f) : QObject(parent), f_(std::move(f)) {
    setObjectName(QStringLiteral("frmKhHook"));  // the window drops them first when it closes
  }
  // The handler's result decides the event's fate: true swallows it, false lets the watched object
  // handle it as usual. A handler that merely observes therefore has to return false.
  bool eventFilter(QObject* o, QEvent* e) override { return f_(o, e); }

 private:
  std::function<bool(QObject*, QEvent*)> f_;
};

// Just below the button, at the pointer's horizontal position.
void popupBelow(QMenu* menu, QWidget* button) {
  const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
  // The pointer may be away from the button, for instance after a press from the keyboard, so its
  // position is held to the button's width. With a button from 100 to 180 and the pointer at 250,
  // the menu opens at 180.
  const int x = std::clamp(QCursor::pos().x(), below.x(), below.x() + button->width());
  menu->popup(QPoint(x, below.y()));
}

// A menu button answers every mouse button: the left one through pressed, the others here.
void onAnyPress(QAbstractButton* button, const std::function<void()>& f) {
  // Qt emits pressed for the left button and the keyboard, not for the other mouse buttons. The
  // handler is copied into both connections, so the caller's function object need not outlive this
  // call.
  QObject::connect(button, &QAbstractButton::pressed, button, f);
  button->installEventFilter(new EventHook(button, [f, button](QObject*, QEvent* e) {
    // A left press must pass through here, or the handler would run twice for one click, once from
    // the filter and once from pressed. Qt still delivers mouse events to filters of a disabled
    // button, hence the separate check.
    if (e->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton ||
        !button->isEnabled())
      return false;
    f();
    return true;
  }));
}

bool isOwner() { return kh().UserName == kh().ZgName; }

// Calls a method of an outside control and keeps a failure from leaving the Qt slot that started
// it, since exceptions may not travel through Qt's event loop. The failure goes to stderr under
// the name in who; the caller gets no result and can't tell whether the call succeeded.
void callControl(com::Control& c, const char* method, std::vector<vb::Variant> args, const char* who) {
  try {
    c.call(QString::fromLatin1(method), args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: %s: %s\n", who, e.what());
  }
}

// A small sketch of a print kind: 0 archive card, 1 labels, 2 envelope, 3 address book.
QPixmap printSample(int kind) {
  QPixmap pm(240, 160);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(90, 90, 90), line(170, 170, 170);
  p.setPen(ink);
  p.setBrush(Qt::white);
  // Draws n text-like strokes, every second one a quarter shorter: with w = 84 the strokes are 84,
  // 63 and 84 long. It puts the ink pen back at the end because the label sketch draws its next
  // frame straight after calling it.
  auto lines = [&](int x, int y, int w, int n, int step) {
    p.setPen(line);
    for (int i = 0; i < n; ++i) p.drawLine(x, y + i * step, x + w - (i % 2) * w / 4, y + i * step);
    p.setPen(ink);
  };
  switch (kind) {
    case 0:
      p.drawRect(20, 6, 200, 148);
      p.fillRect(21, 7, 199, 22, QColor(225, 232, 242));
      for (int i = 0; i < 6; ++i) {
        p.fillRect(32, 42 + i * 18, 28, 6, QColor(200, 200, 200));
        lines(70, 45 + i * 18, 136, 1, 0);
      }
      break;
    case 1:
      // Six labels in three rows of two: the columns start at 14 and 124, the rows at 8, 58 and
      // 108. The last row ends at 152, inside the 160 pixel height of the sketch.
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
          p.drawRoundedRect(14 + c * 110, 8 + r * 50, 102, 44, 5, 5);
          lines(22 + c * 110, 20 + r * 50, 84, 3, 10);
        }
      break;
    case 2:
      p.drawRect(8, 14, 224, 132);
      for (int i = 0; i < 6; ++i) p.drawRect(18 + i * 16, 24, 12, 14);
      p.drawRect(188, 22, 34, 40);
      lines(60, 78, 120, 3, 16);
      break;
    default:
      p.drawRect(10, 8, 220, 144);
      p.fillRect(11, 9, 219, 18, QColor(225, 232, 242));
      p.setPen(line);
      for (int y = 45; y < 152; y += 18) p.drawLine(10, y, 230, y);
      for (int x : {60, 130, 180}) p.drawLine(x, 8, x, 152);
      break;
  }
  return pm;
}

}  // namespace

// The key of the shown card travels as the Tag property of the code box, where storeGoneCard also
// writes the key of a card stored anew. A missing or non-numeric tag reads as 0, which
// reloadCardList takes as no card to look for.
qint64 frmKh::currentCardKey() const { return cboCode2->property("Tag").toLongLong(); }

void frmKh::buildTools() {
  // Everything below reaches the widgets through this object, and the lambdas look it up again
  // when they run. loadTools uses it without a check, so this has to come first.
  tools = new Tools(this);
  Tools& t = *tools;

  // The floating photo box and the photo button of the card page.
  t.picPhoto = new QLabel(this);
  // The box is a direct child of the window and sits in no layout. That is what lets the drag
  // handler below move it freely; a layout would put it back.
  t.picPhoto->setObjectName(QStringLiteral("picPhoto"));
  t.picPhoto->setFrameShape(QFrame::Box);
  t.picPhoto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  t.picPhoto->hide();
  t.imgPhotoAction = new QToolButton;
  t.imgPhotoAction->setText(QStringLiteral("照片"));
  t.imgPhotoAction->setAutoRaise(true);
  SSTab2->setCornerWidget(t.imgPhotoAction, Qt::TopRightCorner);
  t.imgPhotoAction->setToolTip(QStringLiteral("照片"));
  t.mnuPhoto = new QMenu(this);
  const char* edits[] = {"添加照片", "变换照片", "删除照片"};
  for (int i = 0; i < 3; ++i) {
    t.mnuPhotoEdit[i] = t.mnuPhoto->addAction(QString::fromUtf8(edits[i]));
    connect(t.mnuPhotoEdit[i], &QAction::triggered, this, [this, i] { mnuPhotoEdit_Click(i); });
  }
  t.mnuSepPhoto = t.mnuPhoto->addSeparator();
  t.mnuPhotoShow = t.mnuPhoto->addAction(QStringLiteral("显示照片"));
  t.mnuPhotoShow->setCheckable(true);
  t.mnuPhotoShow->setChecked(true);
  connect(t.mnuPhotoShow, &QAction::triggered, this, [this] {
    // The action toggled itself already; the command toggles it once more.
    tools->mnuPhotoShow->setChecked(!tools->mnuPhotoShow->isChecked());
    mnuPhotoShow_Click();
  });
  onAnyPress(t.imgPhotoAction, [this] {
    // The entries are set at each press, as the photo may have come or gone since the last one:
    // adding is offered while no photo box is visible, changing and deleting while one is.
    const bool shown = tools->picPhoto->isVisible();
    tools->mnuPhotoEdit[0]->setEnabled(!shown);
    tools->mnuPhotoEdit[1]->setEnabled(shown);
    tools->mnuPhotoEdit[2]->setEnabled(shown);
    popupBelow(tools->mnuPhoto, tools->imgPhotoAction);
  });
  t.picPhoto->installEventFilter(new EventHook(this, [this](QObject*, QEvent* e) {
    Tools& t = *tools;
    if (e->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(e);
      // The grab point is kept in the box's own coordinates and stays fixed for the whole drag. A
      // right press leaves it alone.
      if (m->button() != Qt::RightButton) t.grab = m->position().toPoint();
      imgPhotoFile_MouseDown(m->button());
    } else if (e->type() == QEvent::MouseMove) {
      auto* m = static_cast<QMouseEvent*>(e);
      // Moves the box by the distance between pointer and grab point. Grabbed at (10,10) with the
      // pointer now at (25,14), it moves by (15,4). The box then lies under the pointer as before,
      // so the next event starts again from the same grab point.
      if (m->buttons() & Qt::LeftButton) t.picPhoto->move(t.picPhoto->pos() + m->position().toPoint() - t.grab);
    }
    return false;
  }));

  // The refresh button beside the visit count of the details page.
  if (auto* strip = qobject_cast<QHBoxLayout*>(txtTime2->parentWidget()->layout())) {
    t.cmdTimes = new QToolButton;
    t.cmdTimes->setText(QStringLiteral("刷新"));
    t.cmdTimes->setToolTip(QStringLiteral("拜访次数"));
    strip->insertWidget(strip->indexOf(txtTime2) + 1, t.cmdTimes);
    connect(t.cmdTimes, &QToolButton::clicked, this, [this] { cmdTimes_Click(); });
  }

  // A display area that follows the search panel follows its resizes too.
  PicFrame1->installEventFilter(new EventHook(this, [this](QObject*, QEvent* e) {
    // Resizes are followed while the photo is fitted to this panel, a picture is loaded and the
    // box has not been hidden. Without these tests a resize would size a frame that shows nothing.
    if (e->type() == QEvent::Resize && tools->photoFitPanel == 1 && !tools->picture.isNull() &&
        !tools->picPhoto->isHidden())
      sizePhotoFrame();
    return false;
  }));

  // The print page.
  QWidget* page1 = SSTab1->widget(1);
  // Passing the page to the layout installs it there, and widgets added later become children of
  // the page. That is why the buttons and labels below are created without a parent.
  auto* g = new QGridLayout(page1);
  const char* kinds[] = {"档案卡", "标签卡", "信封", "通信录"};
  for (int i = 0; i < 4; ++i) {
    t.optPnt[i] = new QRadioButton(QString::fromUtf8(kinds[i]));
    g->addWidget(t.optPnt[i], i, 0);
    connect(t.optPnt[i], &QRadioButton::toggled, this, [this] {
      // Changing the choice emits toggled twice, for the button that goes off and the one that
      // goes on. The handler derives the whole state from the buttons rather than from the signal,
      // so the result is right after the second call. The address book, index 3, has a sketch but
      // no format list.
      for (int k = 0; k < 3; ++k) tools->cboTabType[k]->setVisible(tools->optPnt[k]->isChecked());
      for (int k = 0; k < 4; ++k) tools->imgPrint[k]->setVisible(tools->optPnt[k]->isChecked());
    });
  }
  // The sketch of the chosen kind, on one spot below the format list.
  for (int i = 0; i < 4; ++i) {
    t.imgPrint[i] = new QLabel;
    t.imgPrint[i]->setPixmap(printSample(i));
    t.imgPrint[i]->setVisible(false);
    // The four sketches share one cell range, rows 1 to 4 of column 1, under the format lists that
    // share row 0. Exactly one sketch should be visible at a time, or they would be drawn over
    // each other.
    g->addWidget(t.imgPrint[i], 1, 1, 4, 1, Qt::AlignLeft | Qt::AlignTop);
  }
  for (int i = 0; i < 3; ++i) {
    t.cboTabType[i] = new QComboBox;
    t.cboTabType[i]->setMinimumWidth(ui::twipsToPx(3000));
    g->addWidget(t.cboTabType[i], 0, 1);
  }
  g->setColumnStretch(2, 1);
  g->setRowStretch(4, 1);
  t.cmdPrint = new QPushButton(QStringLiteral("打印(&P)"));
  t.cmdPreview = new QPushButton(QStringLiteral("预览(&V)"));
  t.cmdPntDesign = new QPushButton(QStringLiteral("设计(&N)"));
  // The buttons serve the print page and the statistics page (design only the former):
  // they float over the tab's foot while one of those is shown.
  for (QPushButton* b : {t.cmdPrint, t.cmdPreview, t.cmdPntDesign}) {
    // The buttons become siblings of the tab widget, so the coordinates from SSTab1->geometry()
    // can be used for them unchanged. As siblings they don't disappear when the page changes;
    // placePrintButtons has to hide them.
    b->setParent(SSTab1->parentWidget());
    b->setAutoDefault(false);
    b->hide();
  }
  // Checking the first kind fires the toggled handler, which hides the other lists and sketches.
  // It must come after the loops above, because the handler touches all three format lists and all
  // four sketches.
  t.optPnt[0]->setChecked(true);
  connect(t.cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
  connect(t.cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
  connect(t.cmdPntDesign, &QPushButton::clicked, this, [this] { cmdPntDesign_Click(); });
  // These two buttons belong to the list view that the address book preview switches on through
  // chkList: one prints that list as kind 4, the other unticks chkList to leave the view.
  connect(cmdPnt2, &QPushButton::clicked, this, [this] { printCards(0, 4); });
  connect(cmdPnt2Quit, &QPushButton::clicked, this, [this] { chkList->setChecked(false); });
  // Shows, hides and places the print buttons for the current page. It works out everything from
  // the tab widget's present state, so it can run repeatedly and from several signals.
  auto placePrintButtons = [this] {
    Tools& t = *tools;
    const int page = SSTab1->currentIndex();
    const bool on = SSTab1->isVisible() && (page == 1 || page == 2);
    const QRect r = SSTab1->geometry();
    const int w = ui::twipsToPx(1200), h = t.cmdPrint->sizeHint().height(), y = r.bottom() - h - 10;
    // The two pages end above the buttons, so that no row of theirs lies under them.
    for (int p : {1, 2}) {
      QLayout* l = SSTab1->widget(p)->layout();
      // The margin holds the button height, the 10 pixels below it and 8 above: with h = 25 it is
      // 43. Skipping a margin that already fits avoids a needless new layout on each move or
      // resize. A page without a layout is passed over.
      if (!l || l->contentsMargins().bottom() == h + 18) continue;
      QMargins m = l->contentsMargins();
      m.setBottom(h + 18);
      l->setContentsMargins(m);
    }
    int x = r.right() - 12;
    // Goes from right to left, so a hidden design button leaves no gap. With buttons 80 wide and a
    // right edge of 800 they start at 708, 620 and 532; on page 2 the preview button takes 708 and
    // print 620.
    for (QPushButton* b : {t.cmdPntDesign, t.cmdPreview, t.cmdPrint}) {
      const bool shown = on && (b != t.cmdPntDesign || page == 1);
      b->setVisible(shown);
      if (!shown) continue;
      x -= w;
      b->setGeometry(x, y, w, h);
      // Raising is needed because the buttons overlap the tab widget, a sibling that could
      // otherwise cover them.
      b->raise();
      x -= 8;
    }
  };
  connect(SSTab1, &QTabWidget::currentChanged, this, placePrintButtons);
  // A page change is covered by currentChanged above; this hook covers moves, resizes and showing
  // or hiding of the tab widget, which the sibling buttons would not follow by themselves.
  SSTab1->installEventFilter(new EventHook(this, [placePrintButtons](QObject*, QEvent* e) {
    if (e->type() == QEvent::Resize || e->type() == QEvent::Move || e->type() == QEvent::Show ||
        e->type() == QEvent::Hide)
      placePrintButtons();
    return false;
  }));

  // The documents page.
  QWidget* page3 = SSTab1->widget(3);
  auto* v = new QGridLayout(page3);
  const char* slotNames[] = {"简历:", "评估报告:", "推荐报告:"};
  for (int i = 0; i < 3; ++i) {
    t.optDocFile[i] = new QRadioButton(QString::fromUtf8(slotNames[i]));
    v->addWidget(t.optDocFile[i], i, 0);
    v->addWidget(lblDocFile[i], i, 1, 1, 3);
    connect(t.optDocFile[i], &QRadioButton::clicked, this, [this, i] { optDocFile_Click(i); });
  }
  // setChecked does not emit clicked, so this preselects a slot without running optDocFile_Click
  // and reading a document while the window is still being built.
  t.optDocFile[0]->setChecked(true);
  t.txtDocContent = new QPlainTextEdit;
  t.txtDocContent->setObjectName(QStringLiteral("txtDocContent"));  // keeps its size when the font changes
  t.txtDocContent->setReadOnly(true);
  v->addWidget(t.txtDocContent, 3, 0, 1, 4);
  v->setRowStretch(3, 1);
  t.cmdDocOpen = new QPushButton(QStringLiteral("新建"));
  t.cmdDocEdit = new QPushButton(QStringLiteral("编辑"));
  t.cmdDocDel = new QPushButton(QStringLiteral("删除"));
  v->addWidget(t.cmdDocOpen, 4, 1);
  v->addWidget(t.cmdDocEdit, 4, 2);
  v->addWidget(t.cmdDocDel, 4, 3);
  connect(t.cmdDocOpen, &QPushButton::clicked, this, [this] { cmdDocOpen_Click(); });
  connect(t.cmdDocEdit, &QPushButton::clicked, this, [this] { cmdDocEdit_Click(); });
  connect(t.cmdDocDel, &QPushButton::clicked, this, [this] { cmdDocDel_Click(); });
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int page) {
    // The document is read when its page opens, not with each card. toolsCardShown does the same
    // for a card change while the page is already open, so the two together cover both ways of
    // reaching a document.
    if (page == 3 && listPosition() > 0 && selectQty > 0) optDocFile_Click(docSlot());
  });

  // The contact menu.
  t.mnuKh = new QMenu(this);
  // Adds a menu entry and ties its handler to the window, so the connection ends when the window
  // is destroyed. The action is returned for callers that later check, hide or disable it.
  auto item = [this](QMenu* m, const char* caption, std::function<void()> f) {
    QAction* a = m->addAction(QString::fromUtf8(caption));
    connect(a, &QAction::triggered, this, std::move(f));
    return a;
  };
  t.mnuKhPlan = item(t.mnuKh, "拜访计划表", [this] { cmdKhPlan_Click(); });
  t.mnuKhPlan->setVisible(false);
  QMenu* tel = t.mnuKh->addMenu(QStringLiteral("电话联系"));
  item(tel, "公司电话", [this] { lblCard2_Click(5); });
  item(tel, "家庭电话", [this] { lblCard2_Click(18); });
  item(tel, "手机", [this] { lblCard2_Click(7); });
  item(tel, "传真", [this] { lblCard2_Click(6); });
  QMenu* mail = t.mnuKh->addMenu(QStringLiteral("电子邮件"));
  item(mail, "公司电邮", [this] { lblCard2_Click(10); });
  item(mail, "个人电邮", [this] { lblCard2_Click(21); });
  QMenu* http = t.mnuKh->addMenu(QStringLiteral("网址联系"));
  item(http, "公司网址", [this] { lblCard2_Click(9); });
  item(http, "个人网址", [this] { lblCard2_Click(20); });
  QMenu* mail2 = t.mnuKh->addMenu(QStringLiteral("群发电邮"));
  item(mail2, "导出到邮址文件", [this] { mnuKhMailToFile_Click(); });
  item(mail2, "Zorvik邮件群发", [this] { mnuKhMailZorvik_Click(); });
  item(mail2, "群发电邮(内部)", [this] { mnuKhMailAll_Click(); });
  // A QLabel has no click signal, so the release event stands in for one. These indexes must match
  // the cases of lblCard2_Click, which ignores others, and the list in loadTools that underlines
  // the same labels.
  for (int i : {5, 6, 7, 18, 9, 20, 10, 21}) {
    lblCard2[i]->setCursor(Qt::PointingHandCursor);
    lblCard2[i]->installEventFilter(new EventHook(this, [this, i](QObject*, QEvent* e) {
      if (e->type() == QEvent::MouseButtonRelease) lblCard2_Click(i);
      return false;
    }));
  }

  // The settings, data and money menus.
  t.mnuSet = new QMenu(this);
  item(t.mnuSet, "栏目名称设置", [this] { mnuItemSet_Click(); });
  QMenu* fmt = t.mnuSet->addMenu(QStringLiteral("格式设置"));
  item(fmt, "字体缩放", [this] { mnuFont_Click(); });
  item(fmt, "表格样式保存", [this] { mnuFmtSave_Click(); });
  QMenu* code = t.mnuSet->addMenu(QStringLiteral("客户编号设置"));
  const char* codes[] = {"手工输入", "自动数字编号", "拼音码编号"};
  for (int i = 0; i < 3; ++i) {
    t.mnuCodeNo[i] = item(code, codes[i], [this, i] {
      // Qt has already flipped the check mark when triggered arrives. Flipping it back lets
      // mnuCodeNo_Click see the state from before the click, on which its choice rests.
      tools->mnuCodeNo[i]->setChecked(!tools->mnuCodeNo[i]->isChecked());  // the command decides
      mnuCodeNo_Click(i);
    });
    t.mnuCodeNo[i]->setCheckable(true);
  }
  t.mnuFileServer = item(t.mnuSet, "文档服务器路径", [this] { mnuFileServer_Click(); });
  t.mnuPhotoSet = item(t.mnuSet, "图像设置", [this] { mnuPhotoSet_Click(); });
  t.mnuData = new QMenu(this);
  t.mnuDataOut = item(t.mnuData, "卡片导出", [this] { mnuDataOut_Click(); });
  t.mnuDataIn = item(t.mnuData, "卡片导入", [this] { mnuDataIn_Click(); });
  t.mnuDataPack = item(t.mnuData, "整理空卡片", [this] { mnuDataPack_Click(); });
  t.mnuZj = new QMenu(this);
  t.mnuKhZj2 = item(t.mnuZj, "消费管理", [this] { mnuKhZj2_Click(); });
  t.mnuKhZj = item(t.mnuZj, "往来帐管理", [this] { mnuKhZj_Click(); });
  onAnyPress(cmdKh, [this] { popupBelow(tools->mnuKh, cmdKh); });
  onAnyPress(cmdSet, [this] { popupBelow(tools->mnuSet, cmdSet); });
  onAnyPress(cmdData, [this] { popupBelow(tools->mnuData, cmdData); });
  onAnyPress(cmdKhZj, [this] { popupBelow(tools->mnuZj, cmdKhZj); });
  connect(cmdKhPlan, &QPushButton::clicked, this, [this] { cmdKhPlan_Click(); });
}

void frmKh::loadTools() {
  Tools& t = *tools;
  // setChecked emits no triggered signal, so restoring the mode here neither runs mnuCodeNo_Click
  // nor writes the setting again.
  for (int i = 0; i < 3; ++i) t.mnuCodeNo[i]->setChecked(i == codeNoMode);
  const char* categories[] = {"cardfiler", "cardlabel", "cardenvelop"};
  // The order of these categories is shared with printCards: list i belongs to print kind i + 1,
  // so list 1 holds the formats of kind 2, cardlabel.
  for (int i = 0; i < 3; ++i) getPntDesList(*t.cboTabType[i], QString::fromLatin1(categories[i]));
  t.docPath = getDocPath();
  t.pictureFolder = shared::trimPath(kh().PowerPath) + QStringLiteral("\\graphics\\");
  // The folder is kept with backslashes and goes through localPath before use on disk. mkpath also
  // creates missing parent folders and accepts a folder that already exists.
  QDir().mkpath(shell::localPath(t.pictureFolder));
  t.pictureExt = QStringLiteral("jpg");
  loadPhotoSettings();
  // With a photoMode other than 0 the box is started here, independent of the card. In mode 0 the
  // photo belongs to the card, and toolsCardShown loads it.
  if (t.photoMode != 0) showPhotoFile(QString());
  // The document rights: the page, then attach, edit and detach.
  // Read from the rights string alone: opening the window asks no function password.
  int p = 0;
  try {
    QString model = QStringLiteral("mnuCardDoc"), caption, password;
    p = getModelSerial(model, caption, password);
    t.docCaption = caption + QStringLiteral("-");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: document rights: %s\n", e.what());
  }
  auto right = [](int pos) { return pos < 1 || pos > kh().myPower.size() || kh().myPower.at(pos - 1) != u'0'; };
  t.docBase = p;
  if (p > 0) {
    // The four document rights lie side by side from p: with p = 40 the page is ruled by position
    // 40, the open button by 41, edit by 42 and delete by 43.
    SSTab1->setTabEnabled(3, right(p));
    t.cmdDocOpen->setVisible(right(p + 1));
    t.cmdDocEdit->setVisible(right(p + 2));
    t.cmdDocDel->setVisible(right(p + 3));
  }
  // The contact labels are underlined as links (after the window's fonts were set).
  for (int i : {5, 6, 7, 18, 9, 20, 10, 21}) {
    QFont font = lblCard2[i]->font();
    font.setUnderline(true);
    lblCard2[i]->setFont(font);
  }
  // Users other than the owner reach import, export, visit plan and current accounts by their rights.
  if (!isOwner()) {
    auto allowed = [](const QString& name) { return checkPower(name, 0, 0) > 0; };
    // Export has its own right when tSysFunc lists a function named mnuCardLoadOut. Where that row
    // is absent, the right for mnuCardBackup decides instead.
    const bool loadOut =
        db::getTableCount(khConn(), QStringLiteral("tSysFunc"), khConn().dialect().equalsNoCase(QStringLiteral("model_name")),
                          {QStringLiteral("mnuCardLoadOut")}) > 0;
    t.mnuDataIn->setEnabled(allowed(QStringLiteral("mnuCardLoadin")));
    t.mnuDataOut->setEnabled(allowed(loadOut ? QStringLiteral("mnuCardLoadOut") : QStringLiteral("mnuCardBackup")));
    t.mnuKhPlan->setEnabled(allowed(QStringLiteral("mnuCardPlan")));
    t.mnuKhZj->setEnabled(allowed(QStringLiteral("mnuZjComp")));
    // Consumption entries take the right of the current accounts, so this copies the state just
    // set; the line above has to run first.
    t.mnuKhZj2->setEnabled(t.mnuKhZj->isEnabled());
    t.mnuDataPack->setEnabled(mayDeleteCards());
    // The document folder and the photo display are the owner's settings: offered to him alone.
    t.mnuFileServer->setEnabled(false);
    t.mnuPhotoSet->setEnabled(false);
  }
  // Starts from an empty documents page and then catches up with the card the list may already
  // stand on, since that card was chosen before the rights and photo settings were loaded.
  toolsCardCleared();
  if (listPosition() > 0) toolsCardShown();
}

void frmKh::toolsCardShown() {
  if (!tools) return;
  // Loads the card's own photo when the box works per card and the user has left the display
  // switched on. With another photoMode a change of card leaves the picture alone.
  if (tools->photoMode == 0 && tools->mnuPhotoShow->isChecked()) showCardPhoto(currentCardKey());
  // The document of the chosen slot is read (and a lost file reported) while its page is shown.
  if (SSTab1->currentIndex() == 3) optDocFile_Click(docSlot());
  else toolsCardCleared();
}

void frmKh::toolsCardCleared() {
  if (!tools) return;
  tools->txtDocContent->clear();
  updateDocButtons(*this);
}

// ---------------------------------------------------------------- printing

int frmKh::printKind() const {
  if (tools->optPnt[3]->isChecked()) return 4;
  if (SSTab1->currentIndex() == 2) return 5;
  // The kinds count from 1, the buttons from 0: the label button, index 1, gives kind 2, and
  // printCards turns that back into index 1 of its categories.
  for (int i = 0; i < 3; ++i)
    if (tools->optPnt[i]->isChecked()) return i + 1;
  return 1;
}

void frmKh::cmdPrint_Click() { printCards(0, printKind()); }

void frmKh::cmdPreview_Click() {
  // The address book has no preview in the print control. Ticking chkList and chkExpand shows the
  // list itself in its expanded form, from where cmdPnt2 prints it. The design button takes the
  // same way for this kind.
  if (tools->optPnt[3]->isChecked()) {
    chkList->setChecked(true);
    chkExpand->setChecked(true);
    return;
  }
  printCards(1, printKind());
}

void frmKh::cmdPntDesign_Click() {
  if (tools->optPnt[3]->isChecked()) return cmdPreview_Click();
  int kind = 1;
  for (int i = 0; i < 3; ++i)
    if (tools->optPnt[i]->isChecked()) kind = i + 1;
  // Mode 3 goes to the owner and mode 2 to other users. Both count as design modes in printCards,
  // which checks the design right for any mode from 2 up.
  printCards(isOwner() ? 3 : 2, kind);
}

void frmKh::printCards(int mode, int kind) {
  // The enabled state of cmdPnt2 serves as the print permission for printing and previewing. The
  // design modes skip this test and are decided by the rights check further down.
  if ((mode == 0 || mode == 1) && !cmdPnt2->isEnabled()) {
    ui::MsgBox(getResText(146) + getResText(21) + QStringLiteral(" !"), ui::vbExclamation, kh().appTitle);
    return;
  }
  ui::WaitCursor wait;
  if (kind >= 1 && kind <= 4)
    while (listModel()->canFetchMore({})) listModel()->fetchMore({});
  const char* models[] = {"mnuDesFiler", "mnuDesLabel", "mnuDesEnvelop", "mnuDesGrid", "mnuDesGrid"};
  // The kind picks the name of the right: kind 2 tests mnuDesLabel, while 4 and 5 both test
  // mnuDesGrid. The clamp keeps the index inside the five entries.
  const int right = checkPower(QString::fromLatin1(models[std::clamp(kind, 1, 5) - 1]), 0, 0);
  if (mode >= 2 && right <= 0) return;
  // An unfiltered list gets a condition that is true for every card. Its parameters are dropped in
  // the call below for the same reason: 1=1 has no placeholders to bind them to.
  const QString condition = listWhere.isEmpty() ? QStringLiteral("1=1") : listWhere;
  if (kind >= 1 && kind <= 3) {
    const char* categories[] = {"cardfiler", "cardlabel", "cardenvelop"};
    gotoPrintCards(int16_t(mode), QString::fromLatin1(categories[kind - 1]), tools->cboTabType[kind - 1]->currentText(),
                   condition, listWhere.isEmpty() ? db::Params{} : listParams, listOrderBy);
  } else if (kind == 4) {
    // The list as a grid of the print control: its columns and rows as shown.
    CardListModel* m = listModel();
    grid::Grid g;
    g.setMaxCols(m->columnCount());
    g.setMaxRows(m->rowCount());
    for (int c = 0; c < m->columnCount(); ++c) {
      // Column 0 and row 0 of the grid are kept for headings, so model cells move by one each way:
      // the cell in row 0, column 2 lands in grid column 3, row 1. A column without a positive
      // width keeps the grid's default.
      g.SetText(c + 1, 0, m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
      if (m->columns()[size_t(c)].width > 0) g.setColWidth(c + 1, m->columns()[size_t(c)].width);
      for (int r = 0; r < m->rowCount(); ++r) g.SetText(c + 1, r + 1, m->data(m->index(r, c), Qt::DisplayRole).toString());
    }
    printGrid(&g, getResText(143), QString(), QString(), QString());
  } else if (auto* stat = findChild<grid::Grid*>(QStringLiteral("Grid2"))) {
    printGrid(stat, getResText(181), QString(), QString(), QString());
  }
}

// ---------------------------------------------------------------- contact and mail

void frmKh::lblCard2_Click(int index) {
  switch (index) {
    case 5: return dialPhone(txtTel2->text());
    case 6: return dialPhone(txtFax2->text());
    case 7: return dialPhone(txtHandphone2->text());
    case 18: return dialPhone(txtTel1->text());
    case 9:
    case 20: {
      const QString a = (index == 9 ? txtHttp2 : txtHttp1)->text().toLower();
      if (a != QStringLiteral("http://") && !a.trimmed().isEmpty()) openWebMail(31, a);
      return;
    }
    case 10:
    case 21: {
      const QString a = (index == 10 ? txtEmail2 : txtEmail1)->text().toLower();
      if (!a.trimmed().isEmpty()) openWebMail(32, a);
      return;
    }
    default:
      return;
  }
}

void frmKh::mnuKhMailAll_Click() {
  QString addresses;
  try {
    addresses = collectMailAddresses(khConn(), listWhere, listParams);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: group mail: %s\n", e.what());
  }
  const QString title = kh().appTitle;
  if (addresses.isEmpty()) {
    ui::MsgBox(getResText(129), ui::vbExclamation, title);
    return;
  }
  const QStringList chunks = splitMailChunks(addresses, 450);
  // The question before each part appears from 451 characters on; exactly 450 go out without one.
  // Cancelling ends the loop, but mail windows opened for earlier parts stay open.
  const bool paged = addresses.size() > 450;
  if (paged) ui::MsgBox(getResText(219), ui::vbInformation, title);
  for (int n = 1; n <= chunks.size(); ++n) {
    if (paged && ui::MsgBox(getResText(220) + QStringLiteral(" ( Page ") + QString::number(n) + QStringLiteral(" ) ......"),
                            ui::vbOKCancel + ui::vbQuestion, title) != ui::vbOK)
      return;
    openFileByShell(QStringLiteral("mailTo:") + chunks.at(n - 1));
  }
}

void frmKh::mnuKhMailToFile_Click() {
  ui::FileRequest req;
  req.title = QStringLiteral("保存邮址文件");
  req.fileName = QStringLiteral("Zorvik客户邮址");
  req.initDir = shell::localPath(settings::GetSetting(QStringLiteral("zk_Mail"), QStringLiteral("Settings"),
                                                      QStringLiteral("EmailDirectory"), kh().PowerPath));
  req.filter = QStringLiteral("文本文件 （*.txt）|*.txt|所有文件 （*.*）|*.*");
  req.filterIndex = 1;
  req.defaultExt = QStringLiteral("txt");
  const std::optional<QString> path = ui::getSaveFileName(req);
  if (!path || path->isEmpty()) return;
  ui::WaitCursor wait;
  const bool written = saveMailFile(*path);
  const QString app = settings::GetSetting(QStringLiteral("zk_Mail"), QStringLiteral("Settings"), QStringLiteral("AppPath"));
  // The mail program is started after the address file has been written, and not at all if writing
  // failed or no program path is stored.
  if (written && !app.isEmpty()) shell::startProgram(shell::localPath(app));
}

void frmKh::mnuKhMailZorvik_Click() {
  const QString app = settings::GetSetting(QStringLiteral("zk_Mail"), QStringLiteral("Settings"), QStringLiteral("AppPath"));
  if (app.isEmpty()) {
    ui::MsgBox(QStringLiteral("邮件群发程序尚未安装 !"), ui::vbExclamation, QStringLiteral("邮件群发"));
    return;
  }
  // Started directly with no arguments; never through a shell.
  shell::startProgram(shell::localPath(app));
}

// ---------------------------------------------------------------- tool commands

void frmKh::mnuCodeNo_Click(int index) {
  Tools& t = *tools;
  // Keeps one numbering mode checked. From mode 0, a click on entry 1 checks it, clears 0 and
  // stores 1. A second click on entry 1 clears it, and since neither 1 nor 2 is left, mode 0 comes
  // back. A click on the checked entry 0 leaves it checked. codeNoMode indexes the array and so
  // must stay within 0 to 2.
  if (t.mnuCodeNo[index]->isChecked()) {
    t.mnuCodeNo[index]->setChecked(false);
    if (!t.mnuCodeNo[1]->isChecked() && !t.mnuCodeNo[2]->isChecked()) {
      t.mnuCodeNo[0]->setChecked(true);
      codeNoMode = 0;
    }
  } else {
    t.mnuCodeNo[index]->setChecked(true);
    if (codeNoMode != index) t.mnuCodeNo[codeNoMode]->setChecked(false);
    codeNoMode = index;
  }
  settings::SaveSetting(kApp, QStringLiteral("zkCard"), QStringLiteral("AutoID"), QString::number(codeNoMode));
}

void frmKh::mnuItemSet_Click() {
  if (!allowFunction(QStringLiteral("mnuDesGrid"), QStringLiteral("栏目名称设置"), windowTitle())) return;
  // The column names are applied to the grid when gotoBrief returns a text; an empty result leaves
  // the grid as it is.
  if (!gotoBrief(QStringLiteral("cards"), QString(), 5).isEmpty()) getGridColSet();
}

void frmKh::mnuFmtSave_Click() {
  // The widths are the column dictionary's, which every user's list reads.
  if (!isOwner() && !allowFunction(QStringLiteral("mnuDesGrid"), QStringLiteral("表格样式保存"), windowTitle())) return;
  getGridColSave();
}

void frmKh::mnuFileServer_Click() {
  if (!isOwner()) return;
  frmFileServer f(this);
  ui::showModal(f);
  // The path is cached in Tools, so it is read again after the dialog, which may have changed it.
  tools->docPath = getDocPath();
}

void frmKh::mnuPhotoSet_Click() {
  if (!isOwner()) return;
  frmPhoto f(this);
  ui::showModal(f);
  loadPhotoSettings();
}

// Starts the import and export control, with state 1 for import and 2 for export. The session
// properties go in before Refresh, since Refresh is the call that starts the work and its
// arguments carry nothing but two numbers.
void frmKh::runCardLoad(int state) {
  com::Control* load = khControl(QStringLiteral("zkLoad1"));
  if (!load) return showNotProvided();
  const KhRecord& r = kh();
  load->setProp(QStringLiteral("UserPath"), r.UserPath);
  load->setProp(QStringLiteral("Password"), r.Password);
  load->setProp(QStringLiteral("SQLData"), int(r.SQLData));
  load->setProp(QStringLiteral("UserID"), r.UserID);
  load->setProp(QStringLiteral("Default"), r.Default);
  load->setProp(QStringLiteral("AccName"), r.AccName);
  load->setProp(QStringLiteral("CompName"), r.CompName);
  load->setProp(QStringLiteral("Language"), int(r.Language));
  load->setProp(QStringLiteral("myPower"), r.myPower);
  load->setProp(QStringLiteral("UserName"), r.UserName);
  load->setProp(QStringLiteral("ZgName"), r.ZgName);
  load->setProp(QStringLiteral("ShowMode"), 1);
  load->setProp(QStringLiteral("PowerPath"), r.PowerPath);
  callControl(*load, "Refresh", {2, state}, "runCardLoad");
}

void frmKh::mnuDataOut_Click() {
  if (selectQty == 0) {
    ui::MsgBox(getResText(113), ui::vbExclamation, windowTitle());
    return;
  }
  // The selection has to be stored before the control starts: runCardLoad hands over the state and
  // the session but no list condition.
  saveSelection();
  runCardLoad(2);
}

void frmKh::mnuDataIn_Click() {
  if (!isOwner() && !allowFunction(QStringLiteral("mnuCardLoadin"), QString(), windowTitle())) return;
  runCardLoad(1);
}

bool frmKh::mayChange(int base, int action, const QString& what) {
  if (isOwner() || base <= 0 || (getPowerBit(base) && getPowerBit(base + action))) return true;
  ui::MsgBox(getResText(146) + QStringLiteral(":") + what + QStringLiteral(" !"), ui::vbExclamation, windowTitle());
  return false;
}

// Deleting takes two rights, the one for the card window and the one for mode 3. With rightsBase
// at 10, positions 10 and 13 must both be set. loadTools uses the same test to enable the menu
// entry.
bool frmKh::mayDeleteCards() const { return isOwner() || (getPowerBit(rightsBase) && getPowerBit(rightsBase + 3)); }

void frmKh::mnuDataPack_Click() {
  // It deletes cards: the card right's delete right decides.
  if (!mayDeleteCards()) {
    ui::MsgBox(getResText(146) + QStringLiteral(":整理空卡片 !"), ui::vbExclamation, windowTitle());
    return;
  }
  // The question quotes the field names from the labels, so it uses the same words as the card on
  // screen.
  if (ui::MsgBox(QStringLiteral("本操作将删除所有空的“") + lblCard2[0]->text() + QStringLiteral("”、“") + lblCard2[2]->text() +
                     QStringLiteral("”客户卡片记录，确定？"),
                 ui::vbOKCancel + ui::vbQuestion, windowTitle()) != ui::vbOK)
    return;
  try {
    db::Connection& c = khConn();
    // A card counts as empty when both name and compname are null or empty text; one filled field
    // is enough to keep it.
    c.execute(QStringLiteral("Delete From Cards Where (name='' or name is null) and (compname='' or compname is null)"));
    // fID is the key: at most one card can hold 0.
    if (db::getTableCount(c, QStringLiteral("cards"), QStringLiteral("fID=0")) > 0)
      c.execute(QStringLiteral("Update cards Set fID=? Where fID=0"), {nextCardKey(c)});
  } catch (const db::Error& e) {
    std::fprintf(stderr, "zk_Kh_Ocx: mnuDataPack: %s\n", e.what());
    ui::MsgBox(getResText(186) + e.message(), ui::vbExclamation, windowTitle());
  }
  // Runs after a failure as well, because the deletion may have gone through before the key update
  // failed, and the list would then still show deleted cards.
  refreshCardList();
}

void frmKh::mnuKhZj2_Click() {
  // The consumption entries are entries of the current accounts, and take their right.
  if (!allowFunction(QStringLiteral("mnuZjComp"), QStringLiteral("消费管理"), windowTitle())) return;
  frmKh_VIP f(this);
  if (selectQty > 0 && listRecordset() && !listRecordset()->EOF_() && !listRecordset()->BOF())
    f.fKhID = (*listRecordset())[QStringLiteral("fID")].toLong();
  ui::showModal(f);
}

void frmKh::mnuKhZj_Click() {
  if (checkPower(QStringLiteral("mnuZjComp"), 0, 0) <= 0) {
    ui::MsgBox(QStringLiteral("您无权进行“往来帐管理”！"), ui::vbExclamation, windowTitle());
    return;
  }
  com::Control* zj = khControl(QStringLiteral("zkVud_Zj1"));
  if (!zj) return showNotProvided();
  ui::WaitCursor wait;
  const KhRecord& r = kh();
  zj->setProp(QStringLiteral("Language"), int(r.Language));
  zj->setProp(QStringLiteral("CompName"), r.CompName);
  zj->setProp(QStringLiteral("UserPath"), r.UserPath);
  zj->setProp(QStringLiteral("Password"), r.Password);
  zj->setProp(QStringLiteral("SQLData"), int(r.SQLData));
  zj->setProp(QStringLiteral("UserID"), r.UserID);
  zj->setProp(QStringLiteral("Default"), r.Default);
  zj->setProp(QStringLiteral("PowerPath"), r.UserPath);
  zj->setProp(QStringLiteral("UserName"), r.UserName);
  zj->setProp(QStringLiteral("ZgName"), r.ZgName);
  zj->setProp(QStringLiteral("myName"), txtComp2->text());
  zj->setProp(QStringLiteral("myPower"), r.myPower);
  // The current card's key links the accounts to this card. It is 0 when no card is shown, as
  // currentCardKey returns that for an empty tag.
  zj->setProp(QStringLiteral("myTaskID"), currentCardKey());
  zj->setProp(QStringLiteral("myDate"), vb::Variant(QDate::currentDate()));
  callControl(*zj, "refresh", {9, 0}, "mnuKhZj");
}

void frmKh::cmdTimes_Click() {
  db::Recordset* rs = listRecordset();
  // The count is taken for the row the recordset stands on, so an empty list, a position outside
  // the rows or a closed connection ends the command without touching the box.
  if (selectQty == 0 || !rs || rs->EOF_() || rs->BOF() || !khConnectionOpen()) return;
  const QString n = db::getSqlValue(khConn(), QStringLiteral("Select count(*) From tTaskList Where fType=1 And taskID=?"),
                                    {(*rs)[QStringLiteral("fID")].toLong()});
  // Val turns an empty result into 0, so the box shows a number in that case too.
  txtTime2->setText(QString::number(qint64(vb::Val(n))));
}

void frmKh::cmdKhPlan_Click() {
  if (allowFunction(QStringLiteral("mnuCardPlan"), QString(), windowTitle()))
    getTask_New(9, 0, currentCardKey(), txtComp2->text());
}

// Hands the task control the session, a key and a name, then starts it with the two modes. Key and
// name come from the caller, so the plan can be opened for a card other than the one on screen.
void frmKh::getTask_New(int RunMode, int ShowMode, qint64 key, const QString& name) {
  com::Control* task = khControl(QStringLiteral("zkTask1"));
  if (!task) return showNotProvided();
  ui::WaitCursor wait;
  const KhRecord& r = kh();
  task->setProp(QStringLiteral("Language"), int(r.Language));
  task->setProp(QStringLiteral("CompName"), r.CompName);
  task->setProp(QStringLiteral("UserPath"), r.UserPath);
  task->setProp(QStringLiteral("Password"), r.Password);
  task->setProp(QStringLiteral("SQLData"), int(r.SQLData));
  task->setProp(QStringLiteral("UserID"), r.UserID);
  task->setProp(QStringLiteral("Default"), r.Default);
  task->setProp(QStringLiteral("myPower"), r.myPower);
  task->setProp(QStringLiteral("PowerPath"), r.UserPath);
  task->setProp(QStringLiteral("UserName"), r.UserName);
  task->setProp(QStringLiteral("ZgName"), r.ZgName);
  task->setProp(QStringLiteral("myDate"), vb::Variant(QDate::currentDate()));
  task->setProp(QStringLiteral("myName"), name);
  task->setProp(QStringLiteral("myTaskID"), key);
  // Users other than the owner also pass their box number, read from the first three characters of
  // the entry: an entry starting with 012 gives 12. For the owner the property is left unset.
  if (!isOwner()) task->setProp(QStringLiteral("AlertType"), int(vb::Val(cboBoxID->currentText().left(3))));
  callControl(*task, "refresh", {RunMode, ShowMode}, "getTask_New");
}

}  // namespace zk_Kh_Ocx
