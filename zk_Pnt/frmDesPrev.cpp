#include "zk_Pnt/frmDesPrev.h"
#include "db/Error.h"

#include "print/Canvas.h"
#include "print/Color.h"
#include "print/PageRenderer.h"
#include "print/Paper.h"
#include "print/PdfBackend.h"
#include "print/PrinterService.h"
#include "shared/Helpers.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include "zk_Pnt/mdlDesFunc2.h"
#include "zk_Pnt/mdlGridPrint.h"
#include "zk_Pnt/mdlItemEdit.h"
#include "zk_Pnt/mdlPageSet.h"
#include "zk_Pnt/mdlPnt.h"
#include "zk_Pnt/mdlPrinterSetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

namespace zk_Pnt {

namespace {

constexpr double kPxPerMm = kTwipsPerMm / 15.0;   // 15 twips a pixel
constexpr int kPageInset = 10;                     // pixels between the view's corner and the page

const QStringList& zoomList() {
  static const QStringList levels{QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"),
                                  QStringLiteral("75%"),  QStringLiteral("50%"),  QStringLiteral("25%")};
  return levels;
}

// Enter in a box moves the focus on, as in every window of the suite.
class EnterMovesOn : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (auto* w = qobject_cast<QWidget*>(o)) w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        return true;
      }
    }
    return false;
  }
};

// Enter does nothing in the feed-lines box.
class EnterIgnored : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
  }
};

QLineEdit* numberBox(QWidget* parent, int16_t bytes) {
  auto* box = new QLineEdit(parent);
  limitKeys(box, bytes, true);
  box->installEventFilter(new EnterMovesOn(box));
  return box;
}

}  // namespace

std::pair<int, int> scrollSteps(long maximum) {
  if (maximum <= 9) return {10, 2};
  const long large = long(vb::roundHalfEven(maximum * 0.1));
  const long small = maximum * 0.02 < 1 ? 1 : long(vb::roundHalfEven(maximum * 0.02));
  return {int(large), int(small)};
}

void enterMovesOn(QWidget* box) { box->installEventFilter(new EnterMovesOn(box)); }

float snapToHalfMillimetre(float v) {
  const float n = std::floor(v);
  const float f = v - n;
  if (f > 0.75f) return n + 1;
  if (std::fabs(f - 0.5f) <= 0.25f) return n + 0.5f;
  return n;
}

// The preview page: the drawn page on white paper; it can be dragged inside the view.
class DesPaperView : public QWidget {
 public:
  DesPaperView(FrmDesPrev* form, QWidget* parent) : QWidget(parent), form_(form) {}
  void setPage(const print::Page* page, QSize px) {
    page_ = page;
    setFixedSize(px);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!page_) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(1 / 15.0, 1 / 15.0);
    print::renderPage(p, *page_, print::PenWidth::DevicePixels);   // as paper and PDF draw it
  }
  void mousePressEvent(QMouseEvent* e) override {
    setCursor(Qt::ClosedHandCursor);
    const QPointF at = mapToParent(e->position());
    form_->pageDragX = float(x() - at.x());
    form_->pageDragY = float(y() - at.y());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    unsetCursor();
    const QPointF at = mapToParent(e->position());
    move(int(std::lround(form_->pageDragX + at.x())), int(std::lround(form_->pageDragY + at.y())));
  }

 private:
  FrmDesPrev* form_;
  const print::Page* page_ = nullptr;
};

FrmDesPrev::FrmDesPrev(QWidget* parent) : ui::Form(parent) {
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  auto* strip = new QWidget(this);
  buildToolbar(strip);

  Picture1 = new QScrollArea(this);
  QPalette pal = Picture1->palette();
  pal.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xF0));
  Picture1->setPalette(pal);
  viewHolder = new QWidget;
  viewHolder->setAutoFillBackground(false);
  Picture2 = new DesPaperView(this, viewHolder);
  picObject = new DesignSurface(this, viewHolder);
  picObject->hide();
  Picture2->move(kPageInset, kPageInset);
  picObject->move(kPageInset, kPageInset);
  Picture1->setWidget(viewHolder);

  // The wrapped-text panel: the part of a body text that did not fit its box.
  PicMemo = new QFrame(this);
  PicMemo->setFrameShape(QFrame::Panel);
  PicMemo->setFrameShadow(QFrame::Raised);
  PicMemo->setAutoFillBackground(true);
  auto* memo = new QHBoxLayout(PicMemo);
  memo->setContentsMargins(3, 2, 3, 2);
  memo->setSpacing(2);
  const char* arrows[4] = {"|<", "<", ">", ">|"};
  for (int i = 0; i < 4; ++i) {
    cmdMemo[i] = new QPushButton(QString::fromLatin1(arrows[i]), PicMemo);
    cmdMemo[i]->setFixedWidth(24);
    connect(cmdMemo[i], &QPushButton::clicked, this, [this, i] { cmdMemo_Click(i); });
  }
  txtMemoPage = new QLineEdit(PicMemo);
  txtMemoPage->setFixedWidth(30);
  txtMemoPage->setAlignment(Qt::AlignCenter);
  limitKeys(txtMemoPage, 3, true);
  txtMemoPage->installEventFilter(new EnterMovesOn(txtMemoPage));
  memo->addWidget(cmdMemo[0]);
  memo->addWidget(cmdMemo[1]);
  memo->addWidget(txtMemoPage);
  memo->addWidget(cmdMemo[2]);
  memo->addWidget(cmdMemo[3]);
  PicMemo->adjustSize();
  PicMemo->installEventFilter(this);
  PicMemo->hide();
  connect(txtMemoPage, &QLineEdit::editingFinished, this, &FrmDesPrev::txtMemoPage_LostFocus);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(strip);
  layout->addWidget(Picture1, 1);
  setCancelButton(CmdCancel);

  buildDesignPanel();
  resize(1000, 760);
  built_ = true;
  // The page settings are stored by 报表修改, an item by 新增 or 修改: each is kept apart.
  // The view, the names of another format and the item chooser hold no work.
  trackInput();
  for (QWidget* w : std::initializer_list<QWidget*>{Combo1, txtCurPage, txtMemoPage, txtTabType, txtName, cboVarNo})
    ignoreInput(w);
  connect(this, &ui::Form::inputTyped, this, [this](QWidget* box) {
    if (SSTab1->widget(1)->isAncestorOf(box)) pageTyped_ = true;
    else if (SSTab1->widget(2)->isAncestorOf(box)) itemTyped_ = true;
  });
}

FrmDesPrev::~FrmDesPrev() = default;

void FrmDesPrev::buildToolbar(QWidget* strip) {
  auto* bar = new QHBoxLayout(strip);
  bar->setContentsMargins(6, 3, 6, 3);
  Combo1 = new QComboBox(strip);
  txtCurPage = new QLineEdit(strip);
  txtCurPage->setAlignment(Qt::AlignRight);
  txtCurPage->setFixedWidth(48);
  limitKeys(txtCurPage, 4, true);
  txtCurPage->installEventFilter(new EnterMovesOn(txtCurPage));
  auto* lblPage = new QLabel(getResText(516), strip);
  chkThisPage = new QCheckBox(strip);
  chkThisPage->setChecked(true);
  CmdP = new QPushButton(strip);
  CmdN = new QPushButton(strip);
  cmdSet = new QPushButton(strip);
  cmdDesign = new QPushButton(strip);
  cmdDesign->setEnabled(false);
  cmdPrint = new QPushButton(strip);
  CmdCancel = new QPushButton(strip);
  lblPos0 = new QLabel(strip);
  lblPos1 = new QLabel(QStringLiteral("0.00, 0.00"), strip);
  lblPos1->setMinimumWidth(90);
  for (QWidget* w : QList<QWidget*>{Combo1, txtCurPage, lblPage, chkThisPage, CmdP, CmdN, cmdSet, cmdDesign, cmdPrint,
                                    CmdCancel})
    bar->addWidget(w);
  bar->addStretch(1);
  bar->addWidget(lblPos0);
  bar->addWidget(lblPos1);

  connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
  connect(CmdP, &QPushButton::clicked, this, &FrmDesPrev::CmdP_Click);
  connect(CmdN, &QPushButton::clicked, this, &FrmDesPrev::CmdN_Click);
  connect(cmdSet, &QPushButton::clicked, this, &FrmDesPrev::cmdSet_Click);
  connect(cmdDesign, &QPushButton::clicked, this, &FrmDesPrev::cmdDesign_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &FrmDesPrev::cmdPrint_Click);
  connect(CmdCancel, &QPushButton::clicked, this, &FrmDesPrev::CmdCancel_Click);
  connect(txtCurPage, &QLineEdit::editingFinished, this, [this] {
    long n = long(vb::Val(txtCurPage->text()));
    n = std::max(1L, std::min(n, long(std::max<int16_t>(1, state().layout.pageCount))));
    txtCurPage->setText(QString::number(n));
    state().layout.currentPage = int16_t(n);
    SetNewPage();
  });
}

void FrmDesPrev::buildDesignPanel() {
  picDesign = new QFrame(this);
  picDesign->setFrameShape(QFrame::Panel);
  picDesign->setFrameShadow(QFrame::Raised);
  picDesign->setAutoFillBackground(true);
  auto* v = new QVBoxLayout(picDesign);
  v->setContentsMargins(2, 2, 2, 4);
  v->setSpacing(3);
  auto* title = new QWidget(picDesign);
  title->setAutoFillBackground(true);
  QPalette tp = title->palette();
  tp.setColor(QPalette::Window, tp.color(QPalette::Highlight));
  tp.setColor(QPalette::WindowText, tp.color(QPalette::HighlightedText));
  title->setPalette(tp);
  auto* th = new QHBoxLayout(title);
  th->setContentsMargins(4, 1, 1, 1);
  lblTitle = new QLabel(title);
  QFont bold = lblTitle->font();
  bold.setBold(true);
  bold.setPointSize(9);
  lblTitle->setFont(bold);
  cmdTitleClose = new QPushButton(QStringLiteral("×"), title);
  cmdTitleClose->setFixedSize(18, 16);
  th->addWidget(lblTitle, 1);
  th->addWidget(cmdTitleClose);
  title->installEventFilter(this);
  lblTitle->installEventFilter(this);
  lblTitle->setProperty("dragsPanel", true);
  title->setProperty("dragsPanel", true);
  v->addWidget(title);

  SSTab1 = new QTabWidget(picDesign);
  SSTab1->addTab(buildListTab(), QString());
  SSTab1->addTab(buildPageTab(), QString());
  SSTab1->addTab(buildItemTab(), QString());
  v->addWidget(SSTab1, 1);

  auto* buttons = new QHBoxLayout;
  cmdlist[0] = new QPushButton(picDesign);
  cmdlist[1] = new QPushButton(picDesign);
  cmdClose = new QPushButton(picDesign);
  buttons->addWidget(cmdlist[0]);
  buttons->addWidget(cmdlist[1]);
  buttons->addStretch(1);
  buttons->addWidget(cmdClose);
  v->addLayout(buttons);
  picDesign->resize(600, 330);
  picDesign->hide();

  connect(cmdTitleClose, &QPushButton::clicked, this, &FrmDesPrev::cmdDesign_Click);
  connect(cmdClose, &QPushButton::clicked, this, &FrmDesPrev::cmdDesign_Click);
  connect(cmdlist[0], &QPushButton::clicked, this, [this] { cmdlist_Click(0); });
  connect(cmdlist[1], &QPushButton::clicked, this, [this] { cmdlist_Click(1); });
  connect(SSTab1, &QTabWidget::currentChanged, this, &FrmDesPrev::SSTab1_Click);
}

QWidget* FrmDesPrev::buildListTab() {
  auto* tab = new QWidget;
  auto* g = new QGridLayout(tab);
  List1 = new QListWidget(tab);
  g->addWidget(List1, 0, 0, 5, 1);
  lblTabType = new QLabel(tab);
  txtTabType = new QLineEdit(tab);
  lblTable = new QLabel(tab);
  txtName = new QLineEdit(tab);
  for (QLineEdit* box : {txtTabType, txtName}) {
    limitKeys(box, 20, false);
    box->installEventFilter(new EnterMovesOn(box));
  }
  g->addWidget(lblTabType, 0, 1);
  g->addWidget(txtTabType, 0, 2, 1, 3);
  g->addWidget(lblTable, 1, 1);
  g->addWidget(txtName, 1, 2, 1, 3);
  cmdTabAdd = new QPushButton(tab);
  cmdTabChg = new QPushButton(tab);
  cmdTabDel = new QPushButton(tab);
  g->addWidget(cmdTabAdd, 3, 2);
  g->addWidget(cmdTabChg, 3, 3);
  g->addWidget(cmdTabDel, 3, 4);
  g->setColumnStretch(0, 2);
  g->setColumnStretch(2, 1);
  g->setColumnStretch(3, 1);
  g->setColumnStretch(4, 1);
  g->setRowStretch(4, 1);
  connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!filling_) List1_Click(row);
  });
  connect(txtTabType, &QLineEdit::textChanged, this, &FrmDesPrev::nameBoxes_Change);
  connect(txtName, &QLineEdit::textChanged, this, &FrmDesPrev::nameBoxes_Change);
  connect(cmdTabAdd, &QPushButton::clicked, this, &FrmDesPrev::cmdTabAdd_Click);
  connect(cmdTabChg, &QPushButton::clicked, this, &FrmDesPrev::cmdTabChg_Click);
  connect(cmdTabDel, &QPushButton::clicked, this, &FrmDesPrev::cmdTabDel_Click);
  return tab;
}

QWidget* FrmDesPrev::buildPageTab() {
  auto* tab = new QWidget;
  auto* g = new QGridLayout(tab);
  g->setVerticalSpacing(3);
  auto pair = [&](QLabel*& label, QLineEdit*& box, int16_t bytes, int row, int col) {
    label = new QLabel(tab);
    box = numberBox(tab, bytes);
    box->setFixedWidth(70);
    g->addWidget(label, row, col);
    g->addWidget(box, row, col + 1);
    connect(box, &QLineEdit::editingFinished, this, [this, box] { pageBox_LostFocus(box); });
  };
  pair(lblWidth, Txtwidth, 8, 0, 0);
  pair(lblHeight, Txtheight, 8, 0, 2);
  pair(lblLeft, txtLeftTo, 5, 1, 0);
  pair(lblTop, txtTopTo, 5, 1, 2);
  pair(lblRight, txtRight, 5, 2, 0);
  pair(lblBottom, txtBottom, 5, 2, 2);
  pair(lblMaxCols, txtMaxCol, 5, 3, 0);
  pair(lblMaxRows, txtMaxRow, 5, 3, 2);
  pair(lblPageRow, txtPageRow, 5, 4, 0);
  pair(lblRowHeight, txtEntryHeight, 5, 4, 2);
  lblUnit = new QLabel(QStringLiteral("Unit:( mm )"), tab);
  g->addWidget(lblUnit, 0, 4);
  chkNoPage = new QCheckBox(tab);
  chkLabel = new QCheckBox(tab);
  g->addWidget(chkNoPage, 1, 4);
  g->addWidget(chkLabel, 2, 4);
  chkSendLine = new QCheckBox(tab);
  txtSendLine = new QLineEdit(QStringLiteral("0"), tab);
  limitKeys(txtSendLine, 2, true);
  txtSendLine->installEventFilter(new EnterIgnored(txtSendLine));
  txtSendLine->setFixedWidth(40);
  txtSendLine->setEnabled(false);
  lblRow = new QLabel(tab);
  auto* feed = new QHBoxLayout;
  feed->addWidget(chkSendLine);
  feed->addWidget(txtSendLine);
  feed->addWidget(lblRow);
  feed->addStretch(1);
  g->addLayout(feed, 5, 0, 1, 5);
  LabPrinter = new QLabel(tab);
  lblPaperSize = new QLabel(tab);
  for (QLabel* l : {LabPrinter, lblPaperSize}) {
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
  }
  g->addWidget(LabPrinter, 6, 0, 1, 3);
  g->addWidget(lblPaperSize, 6, 3, 1, 2);
  cmdTabChg2 = new QPushButton(tab);
  g->addWidget(cmdTabChg2, 3, 4);
  g->setColumnStretch(4, 1);
  g->setRowStretch(7, 1);

  connect(chkNoPage, &QCheckBox::toggled, this, &FrmDesPrev::chkNoPage_Click);
  connect(chkLabel, &QCheckBox::toggled, this, &FrmDesPrev::chkNoPage_Click);
  connect(chkSendLine, &QCheckBox::toggled, this, &FrmDesPrev::chkSendLine_Click);
  connect(txtSendLine, &QLineEdit::editingFinished, this, [this] { pageBox_LostFocus(txtSendLine); });
  connect(cmdTabChg2, &QPushButton::clicked, this, &FrmDesPrev::cmdTabChg2_Click);
  // The whole number is selected when the box gets the focus.
  txtSendLine->installEventFilter(this);
  return tab;
}

void showDesigner() {
  reportState().memoPages = QStringList{QString()};
  reportState().memoSource.clear();
  FrmDesPrev form;
  form.setWindowState(form.windowState() | Qt::WindowMaximized);
  ui::showModal(form);
}

void FrmDesPrev::Form_Load() {
  ui::WaitCursor wait;
  PntState& s = state();
  // The screen's top left corner, its width, its height less 400 twips.
  if (const QScreen* screen = this->screen())
    setGeometry(QRect(screen->geometry().topLeft(),
                      QSize(screen->geometry().width(), screen->geometry().height() - ui::twipsToPx(400))));
  shared::setFormFont(*this, s.Language);
  setDesignerCaptions();
  initDesigner();
  Combo1->clear();
  Combo1->addItems(zoomList());
  Combo1->setCurrentIndex(2);
  txtCurPage->setText(QStringLiteral("1"));
  Combo1_Click();
  CmdP->setEnabled(false);
  if (s.layout.pageCount <= 1) {
    CmdP->setEnabled(false);
    CmdN->setEnabled(false);
    txtCurPage->setEnabled(false);
  }
  if (s.myPower1 > 1) rebuildItemControls(0);
  // The window sees every key before the focused field (the design surface's arrow keys).
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void FrmDesPrev::Form_Unload(int&) {
  closeFormatItems();
  state().TableType.clear();
}

void FrmDesPrev::placeDesignPanel() {
  // Its right edge by the view's scrollbar, its bottom above the lower one.
  if (layout()) layout()->activate();
  const QRect view = Picture1->geometry();
  const int bar = Picture1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 1;
  picDesign->move(std::max(0, view.right() - bar - picDesign->width()),
                  std::max(view.top(), view.bottom() - bar - picDesign->height()));
}

void FrmDesPrev::resizeEvent(QResizeEvent* e) {
  ui::Form::resizeEvent(e);
  if (!picDesign) return;
  if (!panelMoved_) {
    placeDesignPanel();
    return;
  }
  // Keep a panel the user has moved inside the window.
  QPoint at = picDesign->pos();
  at.setX(std::max(0, std::min(at.x(), width() - picDesign->width())));
  at.setY(std::max(0, std::min(at.y(), height() - picDesign->height())));
  picDesign->move(at);
}

bool FrmDesPrev::eventFilter(QObject* o, QEvent* e) {
  // Boxes made early get events while later controls do not exist yet.
  if (!built_) return ui::Form::eventFilter(o, e);
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    int shift = 0;
    if (k->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (k->modifiers() & Qt::ControlModifier) shift |= 2;
    if (k->modifiers() & Qt::AltModifier) shift |= 4;
    if (Form_KeyDown(k->key(), shift)) return true;
    return false;
  }
  if (o == txtSendLine && e->type() == QEvent::FocusIn) {
    QMetaObject::invokeMethod(txtSendLine, &QLineEdit::selectAll, Qt::QueuedConnection);
    return false;
  }
  if ((o == LabPrinter || o == lblPaperSize) && e->type() == QEvent::MouseButtonRelease) {
    cmdSet_Click();
    return true;
  }
  if ((o == lblLineForm || o == lblLineWidth || o == LinColor) && e->type() == QEvent::MouseButtonRelease) {
    chooseItemColour();
    return true;
  }
  // The design panel by its title bar, the wrapped-text panel by its background.
  QWidget* panel = nullptr;
  if (o == PicMemo) panel = PicMemo;
  else if (o->property("dragsPanel").toBool()) panel = picDesign;
  auto* m = dynamic_cast<QMouseEvent*>(e);  // the panels get other events too
  if (panel && m) {
    if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
      panelAnchor_ = m->globalPosition();
      panelDrag_ = true;
      return true;
    }
    if (e->type() == QEvent::MouseMove && panelDrag_ && (m->buttons() & Qt::LeftButton)) {
      const QPointF by = m->globalPosition() - panelAnchor_;
      panelAnchor_ = m->globalPosition();
      panel->move(panel->pos() + by.toPoint());
      if (panel == picDesign) panelMoved_ = true;
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) panelDrag_ = false;
  }
  return ui::Form::eventFilter(o, e);
}

void FrmDesPrev::layoutPreviewPage() {
  const ReportFormat& f = currentFormat();
  double height = f.pageHeight;
  if (f.printMode == 1)
    height = f.pageHeight - (f.bodyFrameBottom - f.bodyFrameTop) + double(f.entryHeight) * reportState().dataRecordCount;
  const double z = state().zoom;
  Picture2->move(kPageInset, kPageInset);
  Picture2->setPage(&page_, QSize(int(f.pageWidth * z * kPxPerMm), int(std::max(1.0, height * z) * kPxPerMm)));
  // The design surface keeps its 100 % size.
  picObject->move(kPageInset, kPageInset);
  picObject->setFixedSize(int(f.pageWidth * kPxPerMm), int(f.pageHeight * kPxPerMm));
  viewHolder->resize(std::max(Picture2->width(), picObject->width()) + 2 * kPageInset,
                     std::max(Picture2->height(), picObject->height()) + 2 * kPageInset);
  // The scrollbars step in mm: a tenth and a fiftieth of their range.
  const double insetMm = kPageInset / kPxPerMm;
  const long maxX = long(vb::roundHalfEven(2 * insetMm + f.pageWidth * z - ui::pxToTwips(Picture1->viewport()->width()) / 567.0));
  const long maxY = long(vb::roundHalfEven(2 * insetMm + height * z - ui::pxToTwips(Picture1->viewport()->height()) / 567.0));
  const auto [largeX, smallX] = scrollSteps(maxX);
  const auto [largeY, smallY] = scrollSteps(maxY);
  Picture1->horizontalScrollBar()->setPageStep(int(largeX * kPxPerMm));
  Picture1->horizontalScrollBar()->setSingleStep(std::max(1, int(smallX * kPxPerMm)));
  Picture1->verticalScrollBar()->setPageStep(int(largeY * kPxPerMm));
  Picture1->verticalScrollBar()->setSingleStep(std::max(1, int(smallY * kPxPerMm)));
  Picture1->horizontalScrollBar()->setValue(0);
  Picture1->verticalScrollBar()->setValue(0);
  if (!picObject->isVisible()) Picture2->show();
}

void FrmDesPrev::redrawDesigner(int16_t toPrinter, int16_t page, int16_t keepMemoPages) {
  ui::WaitCursor wait;
  PntState& s = state();
  ReportPrintState& r = reportState();
  const int16_t thisPage = chkThisPage->isChecked() ? 1 : 0;
  if (toPrinter == 1) {
    PrinterCanvas pc = openPrinterCanvas(windowTitle());
    if (!pc.canvas) return;
    if (print::PrinterService::isPdfPrinter(s.printerName)) {
      pc.canvas->setWidth(currentFormat().pageWidth * kTwipsPerMm * s.zoom);
      pc.canvas->setHeight(currentFormat().pageHeight * kTwipsPerMm * s.zoom);
    }
    r.printer = pc.canvas.get();
    printReport(page, 1, thisPage, keepMemoPages);
    r.printer = nullptr;
    s.drawTarget = nullptr;
    return;
  }
  print::PreviewBackend backend;
  print::Canvas canvas(backend);
  const ReportFormat& f = currentFormat();
  canvas.setWidth(f.pageWidth * kTwipsPerMm * s.zoom);
  canvas.setHeight(std::max(1.0, double(f.pageHeight) * kTwipsPerMm * s.zoom));
  r.preview = &canvas;
  printReport(page, 0, thisPage, keepMemoPages);
  r.preview = nullptr;
  s.drawTarget = nullptr;
  page_ = backend.page(0) ? *backend.page(0) : print::Page{};
  Picture2->update();
  if (reportPartCount() > 1) {
    stepMemoPage(0);
    PicMemo->move(Picture1->x() + 4, Picture1->y() + 4);
    PicMemo->show();
    PicMemo->raise();
  } else {
    PicMemo->hide();
  }
}

void FrmDesPrev::stepMemoPage(int16_t button) {
  const int parts = reportPartCount();
  int n = int(vb::Val(txtMemoPage->text()));
  switch (button) {
    case 0: n = 1; break;
    case 1: n = n - 1; break;
    case 2: n = n + 1; break;
    case 3: n = parts; break;
    default: break;
  }
  txtMemoPage->setText(QString::number(n));
  txtMemoPage->setProperty("tag", n);
  cmdMemo[0]->setEnabled(n > 1);
  cmdMemo[1]->setEnabled(n > 1);
  cmdMemo[2]->setEnabled(n < parts);
  cmdMemo[3]->setEnabled(n < parts);
}

void FrmDesPrev::showMemoPart() {
  PntState& s = state();
  ReportPrintState& r = reportState();
  print::PreviewBackend backend;
  print::Canvas canvas(backend);
  const ReportFormat& f = currentFormat();
  canvas.setWidth(f.pageWidth * kTwipsPerMm * s.zoom);
  canvas.setHeight(std::max(1.0, double(f.pageHeight) * kTwipsPerMm * s.zoom));
  r.preview = &canvas;
  renderPage(0, int16_t(vb::Val(txtMemoPage->text()) - 1), true);
  r.preview = nullptr;
  s.drawTarget = nullptr;
  page_ = backend.page(0) ? *backend.page(0) : print::Page{};
  Picture2->update();
}

void FrmDesPrev::cmdMemo_Click(int index) {
  stepMemoPage(int16_t(index));
  showMemoPart();
}

void FrmDesPrev::txtMemoPage_LostFocus() {
  if (!PicMemo->isVisible()) return;
  const int parts = reportPartCount();
  const int n = int(vb::Val(txtMemoPage->text()));
  if (n > parts) return cmdMemo_Click(3);
  if (n < 1) return cmdMemo_Click(0);
  if (n == txtMemoPage->property("tag").toInt()) return;
  stepMemoPage(-1);
  showMemoPart();
}

void FrmDesPrev::SetNewPage() {
  PntState& s = state();
  const int16_t page = int16_t(std::max(1.0, vb::Val(txtCurPage->text())));
  if (currentFormat().printMode == 1) {
    CmdP->setEnabled(false);
    CmdN->setEnabled(false);
    txtCurPage->setEnabled(false);
    txtCurPage->setText(QStringLiteral("1"));
  } else {
    CmdN->setEnabled(page != s.layout.pageCount && s.layout.pageCount > 0);
    CmdP->setEnabled(page != 1);
  }
  if (page == 1 && reportData() && reportData()->RecordCount() > 0) reportData()->MoveFirst();
  redrawDesigner(0, int16_t(std::max(1.0, vb::Val(txtCurPage->text()))), 0);
}

void FrmDesPrev::CmdP_Click() {
  txtCurPage->setText(QString::number(std::max(1L, long(vb::Val(txtCurPage->text())) - 1)));
  SetNewPage();
}

void FrmDesPrev::CmdN_Click() {
  txtCurPage->setText(QString::number(long(vb::Val(txtCurPage->text())) + 1));
  SetNewPage();
}

void FrmDesPrev::Combo1_Click() {
  state().zoom = vb::Val(Combo1->currentText()) / 100.0;
  layoutPreviewPage();
  redrawDesigner(0, int16_t(std::max(1.0, vb::Val(txtCurPage->text()))), Combo1->isVisible() ? 1 : 0);
}

void FrmDesPrev::cmdPrint_Click() {
  if (vb::Val(Combo1->currentText()) != 100) {
    const int answer = ui::MsgBox(getResText(622) + QStringLiteral("[") + Combo1->currentText() + QStringLiteral("]") +
                                      getResText(532) + QStringLiteral("?"),
                                  ui::vbQuestion | ui::vbYesNoCancel, windowTitle());
    if (answer == ui::vbCancel) return;
    if (answer == ui::vbNo) {
      Combo1->setCurrentIndex(int(zoomList().indexOf(QStringLiteral("100%"))));
      Combo1_Click();
    }
  }
  state().pdf.reset();   // each print writes a file of its own, never adds to the one before
  redrawDesigner(1, int16_t(std::max(1.0, vb::Val(txtCurPage->text()))), 0);
}

void FrmDesPrev::cmdSet_Click() {
  PntState& s = state();
  if (print::PrinterService::printerNames().isEmpty() && s.printerName.isEmpty()) return;
  ui::WaitCursor wait;
  QPrinter printer;
  if (!print::PrinterService::isPdfPrinter(s.printerName)) printer.setPrinterName(s.printerName);
  else printer.setOutputFormat(QPrinter::PdfFormat);
  // The dialog opens on the paper and orientation in force, so that accepting it unchanged keeps them.
  if (const print::PaperInfo* paper = print::findPaper(s.paperSize)) printer.setPageSize(print::pageSizeForSheet(paper->sheet));
  printer.setPageOrientation(s.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (!ui::printerDialog(printer, getResText(490))) return;   // cancelling is no error
  s.printerName = printer.outputFormat() == QPrinter::PdfFormat ? print::kPdfPrinterName : printer.printerName();
  s.paperSize = print::paperCodeFor(printer.pageLayout().pageSize());
  s.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  s.task.landscape = s.orientation == 2 ? 1 : 0;
  keepPrinterSetup();
  try {
    const PaperMeasures m = measurePaper();
    LabPrinter->setText(m.deviceName.isEmpty() ? s.printerName : m.deviceName);
    lblPaperSize->setText(getPaperSizeName());
    currentFormat().printerPageWidth = int16_t(std::floor(m.scaleWidth / kTwipsPerMm));
    currentFormat().printerPageHeight = int32_t(std::floor(m.scaleHeight / kTwipsPerMm));
  } catch (const std::exception& e) {
    ui::MsgBox(QStringLiteral(" -2147467259: ") + db::userText(e), ui::vbExclamation, windowTitle());
  }
}

void FrmDesPrev::CmdCancel_Click() {
  if (!confirmDropInput()) return;
  reportState().memoPages = QStringList{QString()};
  reportState().memoSource.clear();
  state().pdf.reset();
  close();
}

void FrmDesPrev::cmdDesign_Click() {
  if (!picDesign->isVisible()) {
    panelMoved_ = false;
    placeDesignPanel();
    cmdDesign->setEnabled(false);
    picDesign->show();
    picDesign->raise();
    cmdlist[0]->show();
    cmdlist[1]->show();
    setCancelButton(cmdTitleClose, false);  // the panel closes; what was typed in it stays
  } else {
    cmdDesign->setEnabled(true);
    picDesign->hide();
    setCancelButton(CmdCancel);
    picObject->hide();
    Picture2->show();
  }
}

void FrmDesPrev::cmdlist_Click(int index) {
  if (index == 1) {
    const int16_t page = int16_t(std::max(1.0, vb::Val(txtCurPage->text())));
    if (currentFormat().printMode != 1) {
      if (page < state().layout.pageCount) CmdN->setEnabled(true);
      if (page > 1) CmdP->setEnabled(true);
    }
    redrawDesigner(0, page, 0);
    Picture2->show();
    picObject->hide();
  } else {
    SSTab1->setCurrentIndex(2);
    picObject->show();
    picObject->raise();
    Picture2->hide();
  }
}

void FrmDesPrev::SSTab1_Click(int tab) {
  if (tab != 2) return;
  const int entry = cboVarNo->currentIndex();
  cmdNew->setEnabled(entry == 0);
  cmdAdjust->setEnabled(entry > 0);
  CmdDel->setEnabled(entry > 0);
  cmdlist_Click(0);
}

// ---- The format list and the page settings ----

void FrmDesPrev::showPageSettings() {
  PntState& s = state();
  PageFields f;
  try {
    if (!readPageFields(f)) {
      ui::MsgBox(getResText(9002) + s.myName, ui::vbCritical, windowTitle());
      return;
    }
  } catch (const std::exception& e) {
    ui::MsgBox(QStringLiteral(" -2147467259: ") + db::userText(e), ui::vbExclamation, windowTitle());
    return;
  }
  const bool wasFilling = filling_;
  filling_ = true;
  txtName->setText(f.name);
  txtTabType->setText(f.tabType);
  filling_ = wasFilling;
  txtTopTo->setText(f.top);
  txtLeftTo->setText(f.left);
  txtRight->setText(f.right);
  txtBottom->setText(f.bottom);
  Txtheight->setText(f.height);
  Txtwidth->setText(f.width);
  txtMaxRow->setText(f.maxRow);
  txtMaxCol->setText(f.maxCol);
  txtPageRow->setText(f.pageRow);
  txtEntryHeight->setText(f.entryHeight);
  chkNoPage->setChecked(f.noPage);
  chkLabel->setChecked(f.label);
  txtSendLine->setText(f.sendLine);
  chkSendLine->setChecked(f.sendLineOn);
  nameBoxes_Change();
}

void FrmDesPrev::pageBox_LostFocus(QLineEdit* box) {
  ReportFormat& f = currentFormat();
  const bool oneWhenEmpty = box == Txtwidth || box == Txtheight || box == txtMaxCol || box == txtMaxRow ||
                            box == txtPageRow || box == txtEntryHeight;
  if (oneWhenEmpty && boxNumber(box->text()) <= 0) box->setText(QStringLiteral("1"));
  if (box == txtMaxCol || box == txtMaxRow || box == txtPageRow) {
    // Above 0 but rounding to 0 would leave a page without records.
    if (roundedBox(box->text()) == 0) {
      const QString caption = box == txtMaxCol ? lblMaxCols->text() : box == txtMaxRow ? lblMaxRows->text()
                                                                                         : lblPageRow->text();
      box->setText(QStringLiteral("1"));
      ui::MsgBox(caption + QStringLiteral(": ") + getResText(727), ui::vbExclamation, windowTitle());
    }
  }
  const long rounded = roundedBox(box->text());
  if (box == Txtwidth) f.pageWidth = int32_t(rounded);
  else if (box == Txtheight) f.pageHeight = int32_t(rounded);
  else if (box == txtLeftTo) f.marginLeft = int16_t(rounded);
  else if (box == txtTopTo) f.marginTop = int16_t(rounded);
  else if (box == txtRight) f.marginRight = int16_t(rounded);
  else if (box == txtBottom) f.marginBottom = int16_t(rounded);
  else if (box == txtMaxCol) f.labelColumns = int16_t(rounded);
  else if (box == txtMaxRow) f.labelRows = int16_t(rounded);
  else if (box == txtPageRow) f.entriesPerPage = float(boxNumber(box->text()));
  else if (box == txtEntryHeight) f.entryHeight = float(boxNumber(box->text()));
  else if (box == txtSendLine) f.feedLines = int16_t(rounded);
  if (box == txtMaxCol || box == txtMaxRow || box == txtPageRow) computePageCount();
}

void FrmDesPrev::setNavigationForMode() {
  const bool continuous = chkNoPage->isChecked();
  CmdP->setEnabled(!continuous);
  CmdN->setEnabled(!continuous);
  txtCurPage->setEnabled(!continuous);
}

void FrmDesPrev::chkNoPage_Click() {
  ReportFormat& f = currentFormat();
  f.printMode = printModeOf(chkNoPage->isChecked(), chkLabel->isChecked());
  chkNoPage->setEnabled(!chkLabel->isChecked());
  chkLabel->setEnabled(!chkNoPage->isChecked());
  const bool continuous = chkNoPage->isChecked();
  if (sender() == chkNoPage || sender() == nullptr) {
    setNavigationForMode();
    if (continuous) {
      txtMaxRow->setText(QStringLiteral("1"));
      pageBox_LostFocus(txtMaxRow);
      txtMaxCol->setText(QStringLiteral("1"));
      pageBox_LostFocus(txtMaxCol);
    }
  }
  for (QWidget* w : QList<QWidget*>{txtMaxRow, txtMaxCol, txtPageRow, lblMaxRows, lblMaxCols, lblPageRow})
    w->setVisible(!continuous);
}

void FrmDesPrev::chkSendLine_Click() {
  if (chkSendLine->isChecked()) {
    txtSendLine->setEnabled(true);
    if (txtSendLine->isVisible()) txtSendLine->setFocus();
  } else {
    txtSendLine->setText(QStringLiteral("0"));
    txtSendLine->setEnabled(false);
    pageBox_LostFocus(txtSendLine);
  }
}

void FrmDesPrev::nameBoxes_Change() {
  if (filling_) return;
  const PntState& s = state();
  const bool differs = txtTabType->text() != s.TableType || txtName->text() != s.myName;
  const bool full = s.myPower1 == 3;
  cmdTabAdd->setEnabled(full && differs);
  cmdTabChg->setEnabled(full && differs);
}

void FrmDesPrev::List1_Click(int index) {
  PntState& s = state();
  if (index < 0 || index >= List1->count()) return;
  // Another format replaces the page settings and the item being typed.
  if (!confirmDropInput()) {
    filling_ = true;
    List1->setCurrentRow(List1Tag);
    filling_ = false;
    return;
  }
  pageTyped_ = itemTyped_ = false;
  s.myName = List1->item(index)->text();
  txtName->setText(s.myName);
  if (loadFormatPage()) {
    try {
      loadFormatItems();
    } catch (const std::exception& e) {
      ui::MsgBox(getResText(9001) + db::userText(e), ui::vbExclamation, windowTitle());
    }
  }
  showPageSettings();
  if (formatItemsOpen() && formatItems().RecordCount() > 0) {
    formatItems().MoveFirst();
    showItemFields();
  }
  fillItemList();
  rebuildItemControls(0);
  List1Tag = index;
  layoutPreviewPage();
  if (vb::Val(txtCurPage->text()) > state().layout.pageCount) {
    emit txtCurPage->editingFinished();
  } else {
    redrawDesigner(0, int16_t(std::max(1.0, vb::Val(txtCurPage->text()))), 0);
  }
}

void FrmDesPrev::cmdTabAdd_Click() {
  PntState& s = state();
  // As they will be stored: trimmed and within the 20 bytes of the boxes.
  const QString newType = vb::getLeftByte(txtTabType->text().trimmed(), 20);
  const QString newName = vb::getLeftByte(txtName->text().trimmed(), 20);
  if (!checkFormatName(QStringLiteral("tPntDes"), newType, newName)) return;
  if (ui::MsgBox(s.myName + QStringLiteral(": ") + getResText(552) + getResText(709) + QStringLiteral(" [") + newName +
                     QStringLiteral("] ?"),
                 ui::vbQuestion + ui::vbOKCancel, windowTitle()) != ui::vbOK)
    return;
  ui::WaitCursor wait;
  if (!saveFormatAs(QStringLiteral("tPntDes"), s.myName, newName, newType)) return;
  if (newType == s.TableType) {
    List1->addItem(newName);
    List1->setCurrentRow(List1->count() - 1);
    List1Tag = List1->count() - 1;
    s.myName = newName;
  }
  nameBoxes_Change();
}

void FrmDesPrev::cmdTabChg_Click() {
  PntState& s = state();
  const QString newType = vb::getLeftByte(txtTabType->text().trimmed(), 20);
  const QString newName = vb::getLeftByte(txtName->text().trimmed(), 20);
  if (!checkFormatName(QStringLiteral("tPntDes"), newType, newName, true)) return;
  if (!renameFormat(newName, newType, windowTitle())) return;
  // The items in memory carry the new name too.
  s.myName = newName;
  loadFormatItems();
  fillItemList();
  rebuildItemControls(0);
  if (newType == s.TableType) {
    if (List1Tag >= 0 && List1Tag < List1->count()) List1->item(List1Tag)->setText(newName);
    s.myName = newName;
  } else {
    // Moved to another category: it leaves this list; the first format left becomes current.
    s.myName = newName;
    dropCurrentFormat();
  }
  nameBoxes_Change();
}

void FrmDesPrev::cmdTabDel_Click() {
  PntState& s = state();
  // The last format of a category stays; an empty list (its only format moved away) names none.
  if (List1->count() <= 1) return;
  if (ui::MsgBox(s.myName + QStringLiteral(": ") + getResText(611) + QStringLiteral(" ?"),
                 ui::vbQuestion + ui::vbOKCancel, windowTitle()) != ui::vbOK)
    return;
  if (!deleteFormat(s.myName, windowTitle())) return;
  dropCurrentFormat();
}

void FrmDesPrev::dropCurrentFormat() {
  if (List1Tag >= 0 && List1Tag < List1->count()) {
    filling_ = true;
    delete List1->takeItem(List1Tag);
    List1->setCurrentRow(-1);
    filling_ = false;
  }
  if (List1->count() > 0) List1->setCurrentRow(0);
}

bool FrmDesPrev::savePageSettings() {
  PageFields f;
  f.width = Txtwidth->text();
  f.height = Txtheight->text();
  f.top = txtTopTo->text();
  f.left = txtLeftTo->text();
  f.right = txtRight->text();
  f.bottom = txtBottom->text();
  f.maxCol = txtMaxCol->text();
  f.maxRow = txtMaxRow->text();
  f.pageRow = txtPageRow->text();
  f.entryHeight = txtEntryHeight->text();
  f.sendLine = txtSendLine->text();
  f.noPage = chkNoPage->isChecked();
  f.label = chkLabel->isChecked();
  try {
    if (!writePageFields(f, windowTitle())) return false;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Pnt: savePageSettings: %s\n", e.what());
    ui::MsgBox(getResText(9001) + db::userText(e), ui::vbExclamation, windowTitle());
    return false;
  }
  pageTyped_ = false;
  if (!itemTyped_) setInputSaved();
  ui::MsgBox(txtName->text() + QStringLiteral(": ") + getResText(552) + getResText(525) + getResText(708) +
                 QStringLiteral(" !"),
             ui::vbInformation, windowTitle());
  layoutPreviewPage();
  return true;
}

bool FrmDesPrev::saveTypedInput() {
  // For another item only the item is stored; else the page settings too.
  if (pageTyped_ && !switching_) {
    if (!savePageSettings()) return false;
    loadFormatPage();
  }
  // The item shown is changed; one typed while no item is chosen is added.
  if (itemTyped_) saveItem(shownEntry_ > 0 ? 2 : 1);
  return !itemTyped_;
}

void FrmDesPrev::cmdTabChg2_Click() {
  if (savePageSettings()) loadFormatPage();
}

}  // namespace zk_Pnt
