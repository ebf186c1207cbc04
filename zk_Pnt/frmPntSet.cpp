#include "zk_Pnt/frmPntSet.h"
#include "db/Error.h"

#include "db/Probes.h"
#include "db/Recordset.h"
#include "print/Paper.h"
#include "print/PdfBackend.h"
#include "print/PrinterService.h"
#include "print/Units.h"
#include "shared/Helpers.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "vb/Strings.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/frmDesGraph.h"
#include "zk_Pnt/frmPntPrev.h"
#include "zk_Pnt/frmPntTabSet.h"
#include "zk_Pnt/mdlGridPrint.h"
#include "zk_Pnt/mdlPnt.h"
#include "zk_Pnt/mdlPrinterSetup.h"
#include "zk_Pnt/mdlTask.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>
#include <cstdio>

namespace zk_Pnt {

namespace {

constexpr double kMm = print::kTwipsPerMm;

// Backslash paths of the callers, joined with "/" here.
QString localPath(const QString& p) { return QString(p).replace(QLatin1Char('\\'), QLatin1Char('/')); }

int boxValue(const QLineEdit* box) { return int(vb::roundHalfEven(vb::Val(box->text()))); }

// Whole millimetres of a length in twips, rounded down, as the page boxes, the size line and the
// store check all count them (a hair added so an exact length never falls to the one below).
int wholeMm(double twips) { return int(std::floor(twips / kMm + 1e-9)); }

// The usable size of the printer's sheet, twips.
QSizeF usableSize(const PaperMeasures& m) {
  if (m.paperSize == print::kPaperUser) return {m.scaleWidth, m.scaleHeight};
  const double w = std::min(m.scaleWidth, 18376.0);
  const double h = m.scaleHeight == m.height ? m.scaleHeight - 567 : m.scaleHeight;
  return {w, h};
}

QString columnEntry(int col, const QString& caption) {
  return QStringLiteral("%1 - %2").arg(col, 2).arg(caption);
}

}  // namespace

// The sheet of the printer, scaled, with the task's pages laid out on it.
class PageSketch : public QWidget {
 public:
  using QWidget::QWidget;
  PaperMeasures paper;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (paper.width <= 0 || paper.height <= 0) return;
    QPainter p(this);
    TaskSettings& t = state().task;
    const QSizeF usable = usableSize(paper);
    const double r = std::min(width() / paper.width, height() / paper.height) * 0.92;
    const QRectF sheet((width() - paper.width * r) / 2, (height() - paper.height * r) / 2, paper.width * r,
                       paper.height * r);
    p.fillRect(sheet.translated(3, 3), QColor(0x40, 0x40, 0x40));
    p.fillRect(sheet, QColor(255, 255, 225));
    const QRectF area(sheet.left() + (sheet.width() - usable.width() * r) / 2,
                      sheet.top() + (sheet.height() - usable.height() * r) / 2, usable.width() * r,
                      usable.height() * r);
    p.fillRect(area, Qt::white);
    p.setClipRect(area);
    p.translate(area.topLeft());
    p.scale(r, r);
    // A page narrower than 10 mm is drawn, and kept, at 10.
    if (t.fwidth < 10) t.fwidth = 10;
    if (t.fheight < 10) t.fheight = 10;
    const double P = t.fwidth * kMm, Q = t.fheight * kMm;
    const double W = usable.width(), H = usable.height();
    double x = 0, y = 0;
    for (int guard = 0; guard < 400; ++guard) {
      p.fillRect(QRectF(x, y, P, Q), QColor(255, 255, 192));
      const QRectF margin(QPointF(x + t.fLeft * kMm, y + t.ftop * kMm),
                          QPointF(x + (t.fwidth - t.fRight) * kMm, y + (t.fheight - t.fbottom) * kMm));
      p.fillRect(margin, Qt::white);
      p.setPen(QPen(QColor(0, 128, 0), 0));
      p.setBrush(QBrush(Qt::black, Qt::DiagCrossPattern));
      p.drawRect(margin);
      p.setBrush(Qt::NoBrush);
      if (x + 2 * P >= W) {
        if (y + 2 * Q >= H) break;
        x = 0;
        y = std::round(y + Q);
      } else {
        x = std::round(x + P);
      }
    }
  }
};

FrmPntSet::FrmPntSet(QWidget* parent) : ui::Form(parent) {
  setFixedSizeTw(7440, 4545);
  fraSet = new QGroupBox(this);
  place(fraSet, 90, 30, 3375, 3930);
  auto label = [&](QWidget* parent, int l, int t, int w) {
    auto* lb = new QLabel(parent);
    ui::place(lb, l, t, w, 255);
    return lb;
  };
  auto box = [&](QWidget* parent, int l, int t, int w) {
    auto* b = new QLineEdit(parent);
    b->setAlignment(Qt::AlignRight);
    ui::place(b, l, t, w, 285);
    return b;
  };
  QLabel* lblPrinter = label(fraSet, 120, 300, 700);
  lblPrinter->setObjectName(QStringLiteral("lblPrinter"));
  LabPrinter = label(fraSet, 840, 300, 2450);
  QLabel* lblPaper = label(fraSet, 120, 600, 700);
  lblPaper->setObjectName(QStringLiteral("lblPaper"));
  LabPaper = label(fraSet, 840, 600, 2450);
  for (QLabel* l : {LabPrinter, LabPaper}) {
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
  }
  Label5 = label(fraSet, 840, 880, 2450);
  chkDefaltPage = new QCheckBox(fraSet);
  ui::place(chkDefaltPage, 120, 1180, 3100, 255);
  const char* names[] = {"lblWidth", "lblHeight", "lblLeft", "lblRight", "lblTop", "lblBottom"};
  QLabel* small[6];
  for (int i = 0; i < 6; ++i) {
    small[i] = label(fraSet, i % 2 == 0 ? 120 : 1700, 1530 + (i / 2) * 350, 850);
    small[i]->setObjectName(QLatin1String(names[i]));
  }
  Txtwidth = box(fraSet, 1000, 1500, 600);
  Txtheight = box(fraSet, 2600, 1500, 600);
  TxtLeft = box(fraSet, 1000, 1850, 600);
  txtRight = box(fraSet, 2600, 1850, 600);
  TxtTop = box(fraSet, 1000, 2200, 600);
  txtBottom = box(fraSet, 2600, 2200, 600);
  Option1[0] = new QRadioButton(fraSet);
  Option1[1] = new QRadioButton(fraSet);
  ui::place(Option1[0], 120, 2590, 3100, 255);
  ui::place(Option1[1], 120, 2930, 1550, 255);
  TxtPageStart = box(fraSet, 1680, 2900, 600);
  lblTo = label(fraSet, 2330, 2930, 200);
  TxtPageEnd = box(fraSet, 2600, 2900, 600);
  lblMaxRow = label(fraSet, 120, 3330, 1350);
  TxtRows = box(fraSet, 1500, 3300, 600);
  chkContinue = new QCheckBox(fraSet);
  ui::place(chkContinue, 2200, 3330, 1100, 255);
  chkOrientation = new QCheckBox(fraSet);
  chkOrientation->setVisible(false);

  SSTab1 = new QTabWidget(this);
  place(SSTab1, 3555, 60, 3795, 3900);
  sketch = new PageSketch;
  SSTab1->addTab(sketch, QString());
  auto* tab1 = new QWidget;
  chkDetailLine = new QCheckBox(tab1);
  chkNoFixedCol = new QCheckBox(tab1);
  chkLastPage = new QCheckBox(tab1);
  chkBlank = new QCheckBox(tab1);
  chkNoTotle = new QCheckBox(tab1);
  chkPageSum = new QCheckBox(tab1);
  int top = 120;
  for (QCheckBox* c : {chkDetailLine, chkNoFixedCol, chkLastPage, chkBlank, chkNoTotle}) {
    ui::place(c, 120, top, 1800, 255);
    top += 330;
  }
  ui::place(chkPageSum, 1950, 120, 1700, 255);
  List2 = new QListWidget(tab1);
  ui::place(List2, 1950, 420, 1700, 2700);
  cmdDesign = new QPushButton(tab1);
  ui::place(cmdDesign, 120, 2900, 1600, 375);
  SSTab1->addTab(tab1, QString());
  auto* tab2 = new QWidget;
  lbl_X = label(tab2, 120, 150, 900);
  cboCol = new QComboBox(tab2);
  ui::place(cboCol, 1050, 120, 2550, 300);
  lbl_Y = label(tab2, 120, 560, 900);
  List3 = new QListWidget(tab2);
  ui::place(List3, 1050, 540, 2550, 2300);
  cmdGraph = new QPushButton(tab2);
  ui::place(cmdGraph, 1050, 2950, 1500, 375);
  SSTab1->addTab(tab2, QString());
  auto* tab3 = new QWidget;
  List1 = new QListWidget(tab3);
  ui::place(List1, 120, 120, 3500, 1900);
  lblTabType = label(tab3, 120, 2150, 600);
  txtTabType = new QLineEdit(tab3);
  ui::place(txtTabType, 750, 2120, 2850, 285);
  lblTable = label(tab3, 120, 2500, 600);
  txtName = new QLineEdit(tab3);
  ui::place(txtName, 750, 2470, 2850, 285);
  cmdTabAdd = new QPushButton(QStringLiteral("另存(&A)"), tab3);
  cmdTabChg = new QPushButton(QStringLiteral("改名(&C)"), tab3);
  cmdTabDel = new QPushButton(QStringLiteral("删除(&D)"), tab3);
  ui::place(cmdTabAdd, 120, 2950, 1100, 375);
  ui::place(cmdTabChg, 1320, 2950, 1100, 375);
  ui::place(cmdTabDel, 2520, 2950, 1100, 375);
  lblTabType->setText(QStringLiteral("表类:"));
  lblTable->setText(QStringLiteral("表名:"));
  SSTab1->addTab(tab3, QStringLiteral("报表集"));

  cmdSend = new QPushButton(QStringLiteral("输出(&O)"), this);
  cmdPreview = new QPushButton(this);
  cmdPrint = new QPushButton(this);
  cmdSaveSet = new QPushButton(this);
  cmdQuit = new QPushButton(this);
  place(cmdSend, 90, 4080, 1000, 375);
  place(cmdPreview, 3150, 4080, 1000, 375);
  place(cmdPrint, 4230, 4080, 1000, 375);
  place(cmdSaveSet, 5310, 4080, 1000, 375);
  place(cmdQuit, 6390, 4080, 960, 375);
  setCancelButton(cmdQuit);
  cmdSend->installEventFilter(this);
  mnuSend = new QMenu(QStringLiteral("输出"), this);
  QAction* mnuSendTo = mnuSend->addAction(QStringLiteral("输出为 Html 文件"));
  mnuSend->addSeparator();
  QAction* mnuSendCopyBoard = mnuSend->addAction(QStringLiteral("输出到 剪贴板"));

  for (QLineEdit* b : {TxtLeft, txtRight, TxtTop, txtBottom, TxtRows}) limitKeys(b, 3, true);
  for (QLineEdit* b : {Txtwidth, Txtheight, TxtPageStart, TxtPageEnd}) limitKeys(b, 4, true);
  for (QLineEdit* b : {txtTabType, txtName}) limitKeys(b, 20, false);
  for (QWidget* w : std::initializer_list<QWidget*>{TxtLeft, txtRight, TxtTop, txtBottom, Txtwidth, Txtheight, TxtRows,
                                                   TxtPageStart, TxtPageEnd, txtTabType, txtName, List1, Option1[0],
                                                   Option1[1], chkContinue, chkDetailLine, chkNoFixedCol, chkLastPage,
                                                   chkBlank, chkNoTotle})
    w->installEventFilter(this);
  List2->installEventFilter(this);

  // Every event the window answers.
  connect(cmdSaveSet, &QPushButton::clicked, this, &FrmPntSet::cmdSaveSet_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &FrmPntSet::cmdPrint_Click);
  connect(cmdPreview, &QPushButton::clicked, this, &FrmPntSet::cmdPreview_Click);
  connect(cmdQuit, &QPushButton::clicked, this, [this] { unload(ui::vbFormControlMenu); });
  connect(cmdDesign, &QPushButton::clicked, this, &FrmPntSet::cmdDesign_Click);
  connect(cmdGraph, &QPushButton::clicked, this, &FrmPntSet::cmdGraph_Click);
  connect(cmdTabAdd, &QPushButton::clicked, this, &FrmPntSet::cmdTabAdd_Click);
  connect(cmdTabChg, &QPushButton::clicked, this, &FrmPntSet::cmdTabChg_Click);
  connect(cmdTabDel, &QPushButton::clicked, this, &FrmPntSet::cmdTabDel_Click);
  connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!loading_ && row >= 0) List1_Click(row);
  });
  connect(chkDefaltPage, &QCheckBox::clicked, this, &FrmPntSet::chkDefaltPage_Click);
  connect(chkContinue, &QCheckBox::toggled, this, &FrmPntSet::chkContinue_Click);
  connect(chkPageSum, &QCheckBox::toggled, this, &FrmPntSet::chkPageSum_Click);
  connect(Option1[0], &QRadioButton::clicked, this, [this] { Option1_Click(0); });
  connect(Option1[1], &QRadioButton::clicked, this, [this] { Option1_Click(1); });
  connect(mnuSendTo, &QAction::triggered, this, &FrmPntSet::mnuSendTo_Click);
  connect(mnuSendCopyBoard, &QAction::triggered, this, &FrmPntSet::mnuSendCopyBoard_Click);
  for (QLineEdit* b : {TxtLeft, txtRight, TxtTop, txtBottom, Txtwidth, Txtheight, TxtRows, TxtPageStart, TxtPageEnd})
    connect(b, &QLineEdit::textChanged, this, [this, b] { numberChanged(b); });
  for (QLineEdit* b : {Txtwidth, Txtheight})
    connect(b, &QLineEdit::editingFinished, this, [this, b] {
      if (boxValue(b) < 10) b->setText(QStringLiteral("10"));
    });
  connect(txtTabType, &QLineEdit::textChanged, this, &FrmPntSet::updateTaskButtons);
  connect(txtName, &QLineEdit::textChanged, this, &FrmPntSet::updateTaskButtons);
  auto flag = [this](QCheckBox* c, int16_t TaskSettings::*field) {
    connect(c, &QCheckBox::toggled, this, [this, field](bool on) {
      state().task.*field = on ? 1 : 0;
      if (!loading_) drawPageSketch();
    });
  };
  flag(chkDetailLine, &TaskSettings::fDetailLine);
  flag(chkLastPage, &TaskSettings::fPaperSize);
  flag(chkBlank, &TaskSettings::fEmpty);
  flag(chkNoTotle, &TaskSettings::fNoTotle);
  flag(chkOrientation, &TaskSettings::landscape);
  connect(chkNoFixedCol, &QCheckBox::toggled, this, [this](bool on) {
    state().task.fNoFixedCol = on ? 1 : 0;
    grid::Grid* g = state().Pgrid;
    if (!on && g && g->ColWidth(0) <= 0) g->setColWidth(0, 4);
  });
  connect(List2, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (item->checkState() == Qt::Checked && int(vb::Val(item->text().left(2))) == 1) {
      item->setCheckState(Qt::Unchecked);   // column 1 never gets page sums
      return;
    }
    if (loading_) return;
    ui::Form::noteTyped(List2);  // a page-sum column ticked
    List2_LostFocus();
  });
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
    if (tab == 1) cmdDesign->setFocus();
    if (tab == 2) cmdGraph->setFocus();
  });
  // What 存盘 stores is work; the names of another task, the print range and the chart's
  // columns are not.
  for (QWidget* w : std::initializer_list<QWidget*>{txtTabType, txtName, Option1[0], Option1[1], TxtPageStart,
                                                   TxtPageEnd, cboCol})
    ignoreInput(w);
}

void FrmPntSet::setCaptions() {
  const PntState& s = state();
  setWindowTitle(getResText(488) + getResText(532) + QStringLiteral(" - ") + s.myName);
  SSTab1->setTabText(0, getResText(704));
  SSTab1->setTabText(1, getResText(582));
  SSTab1->setTabText(2, getResText(581) + getResText(533));
  lbl_X->setText(QStringLiteral("X-") + getResText(535) + QStringLiteral(":"));
  lbl_Y->setText(QStringLiteral("Y-") + getResText(535) + QStringLiteral(":"));
  cmdGraph->setText(getResText(581) + getResText(532));
  cmdDesign->setText(getResText(582));
  cmdSaveSet->setText(getResText(489) + QStringLiteral("(&S)"));
  cmdPreview->setText(getResText(531) + QStringLiteral("(&V)"));
  cmdPrint->setText(getResText(532) + QStringLiteral("(&P)"));
  cmdQuit->setText(getResText(534) + QStringLiteral(">>"));
  const std::pair<QCheckBox*, int> checks[] = {{chkDefaltPage, 642}, {chkContinue, 632}, {chkDetailLine, 643},
                                               {chkNoFixedCol, 644}, {chkNoTotle, 645},  {chkLastPage, 646},
                                               {chkBlank, 647}};
  for (const auto& [c, id] : checks) c->setText(getResText(id));
  chkPageSum->setText(getResText(516) + getResText(713) + QStringLiteral("/") + getResText(712));
  lblMaxRow->setText(getResText(641) + QStringLiteral(":"));
  const std::pair<const char*, int> labels[] = {{"lblPrinter", 490}, {"lblPaper", 491}, {"lblWidth", 492},
                                                {"lblHeight", 493},  {"lblLeft", 494},  {"lblRight", 495},
                                                {"lblTop", 496},     {"lblBottom", 497}};
  for (const auto& [name, id] : labels)
    if (auto* l = findChild<QLabel*>(QLatin1String(name))) l->setText(getResText(id));
  lblTo->setText(getResText(499));
  fraSet->setTitle(getResText(638));
  Option1[0]->setText(getResText(639));
  Option1[1]->setText(getResText(640) + QStringLiteral(":"));
}

void FrmPntSet::fillColumnLists(int captionRow) {
  // Filling is no choice of the user's: the stored page sums must not be rebuilt from the empty list.
  const QSignalBlocker quiet(List2);
  cboCol->clear();
  List2->clear();
  List3->clear();
  const grid::Grid* g = state().Pgrid;
  if (!g) return;
  for (int c = 1; c <= g->MaxCols(); ++c) {
    if (g->ColHidden(c) || g->ColWidth(c) <= 0) continue;
    const QString entry = columnEntry(c, g->GetText(c, captionRow));
    for (QListWidget* l : {List2, List3}) {
      auto* item = new QListWidgetItem(entry, l);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
    if (!grid::isNumeric(g->GetCellType(c, captionRow))) cboCol->addItem(entry);
  }
}

void FrmPntSet::showSettings() {
  const PntState& s = state();
  const TaskSettings t = s.task;   // the boxes' change rules write into the task as they go
  loading_ = true;
  chkBlank->setChecked(t.fEmpty != 0);
  chkDetailLine->setChecked(t.fDetailLine != 0);
  chkNoFixedCol->setChecked(t.fNoFixedCol != 0);
  chkLastPage->setChecked(t.fPaperSize != 0);
  chkContinue->setChecked(t.continuous != 0);
  chkContinue_Click();
  chkOrientation->setChecked(t.continuous != 0 ? false : t.landscape != 0);
  chkNoTotle->setChecked(t.fNoTotle != 0);
  if (s.cNumber.isEmpty()) {
    chkNoTotle->setChecked(true);
    chkNoTotle->setEnabled(false);
  }
  Txtwidth->setText(QString::number(t.fwidth));
  Txtheight->setText(QString::number(t.fheight));
  TxtTop->setText(QString::number(t.ftop));
  txtBottom->setText(QString::number(t.fbottom));
  TxtLeft->setText(QString::number(t.fLeft));
  txtRight->setText(QString::number(t.fRight));
  TxtRows->setText(QString::number(t.fRows));
  state().task.fwidth = t.fwidth;
  state().task.fheight = t.fheight;
  chkDefaltPage->setChecked(t.fDefault == 1);
  if (t.fDefault == 1) chkDefaltPage_Click();
  for (int i = 0; i < List2->count(); ++i) List2->item(i)->setCheckState(Qt::Unchecked);
  for (int16_t col : t.sumColumns)
    for (int i = 0; i < List2->count(); ++i)
      if (int(vb::Val(List2->item(i)->text().left(2))) == col) {
        List2->item(i)->setCheckState(Qt::Checked);
        break;
      }
  state().task.sumColumns = t.sumColumns;
  chkPageSum->setChecked(!t.sumColumns.empty());
  chkPageSum_Click();
  loading_ = false;
}

void FrmPntSet::Form_Load() {
  ui::WaitCursor wait;
  PntState& s = state();
  shared::setFormFont(*this, s.Language);
  setCaptions();
  SSTab1->setCurrentIndex(0);
  if (db::getTableCount(*s.conn, QStringLiteral("tPntSet"), QStringLiteral("fPrintTask = ?"), {s.myName}) <= 0)
    savePrintTask();
  loading_ = true;
  if (!s.TableType.isEmpty()) {
    txtTabType->setText(s.TableType);
    txtName->setText(s.myName);
    List1Tag = fillFormatList(List1);
    List1->setCurrentRow(-1);
    txtName->setText(s.myName);
    setCaptions();
  } else {
    SSTab1->setTabVisible(3, false);
  }
  loading_ = false;
  s.zoom = 1.0;
  s.range = PrintRange{};   // the range lives only as long as the window
  Option1[0]->setChecked(true);
  Option1_Click(0);
  fillColumnLists(0);
  bool allEmpty = true;
  for (int i = 0; i < List2->count() && allEmpty; ++i) allEmpty = List2->item(i)->text().mid(5).isEmpty();
  cboColTag = QStringLiteral("0");
  if (allEmpty && List2->count() > 0) {
    fillColumnLists(1);
    cboColTag = QStringLiteral("1");
  }
  showSettings();
  if (s.graphics != 1) SSTab1->setTabEnabled(2, false);
  if (const grid::Grid* g = s.Pgrid) {
    for (int i = 0; i < List3->count(); ++i)
      if (grid::isNumeric(g->GetCellType(int(vb::Val(List3->item(i)->text().left(2))), g->MaxRows())))
        List3->item(i)->setCheckState(Qt::Checked);
  }
  if (cboCol->count() > 0) cboCol->setCurrentIndex(0);
  updateTaskButtons();
  shared::centerForm(*this);
  drawPageSketch();
  // Without the right to store, nothing typed here could be kept.
  trackInput(s.myPower1 != 0);
}

void FrmPntSet::showEvent(QShowEvent* e) {
  ui::Form::showEvent(e);
  drawPageSketch();   // the printer may have changed while the window was away
}

void FrmPntSet::Form_Unload(int&) {
  state().TableType.clear();
  state().pdf.reset();   // the request's PDF file is complete when its window closes
}

void FrmPntSet::numberChanged(QLineEdit* box) {
  TaskSettings& t = state().task;
  const int v = boxValue(box);
  if (box == TxtLeft || box == txtRight || box == TxtTop || box == txtBottom) {
    if (v < 0) {
      box->setText(QStringLiteral("0"));
      return;
    }
    (box == TxtLeft ? t.fLeft : box == txtRight ? t.fRight : box == TxtTop ? t.ftop : t.fbottom) = int16_t(v);
    if (!loading_) drawPageSketch();
  } else if (box == Txtwidth || box == Txtheight) {
    if (v < 1) {
      box->setText(QStringLiteral("1"));
      return;
    }
    if (box == Txtwidth) t.fwidth = int16_t(v);
    else t.fheight = v;
    if (v > 9 && !loading_) drawPageSketch();
  } else if (box == TxtRows) {
    if (v < 1) {
      box->setText(QStringLiteral("1"));
      return;
    }
    t.fRows = int16_t(v);
  } else if (box == TxtPageStart) {
    if (v < 0) {
      box->setText(QStringLiteral("0"));
      return;
    }
    state().range.start = box->text();
  } else if (box == TxtPageEnd) {
    if (!box->text().isEmpty() && v < boxValue(TxtPageStart)) {
      box->setText(TxtPageStart->text());
      return;
    }
    state().range.end = box->text();
  }
}

void FrmPntSet::updateTaskButtons() {
  const PntState& s = state();
  const bool differs = txtTabType->text() != s.TableType || txtName->text() != s.myName;
  cmdTabAdd->setEnabled(differs);
  cmdTabChg->setEnabled(differs);
}

void FrmPntSet::chkContinue_Click() {
  const bool on = chkContinue->isChecked();
  state().task.continuous = on ? 1 : 0;
  if (on) chkOrientation->setChecked(false);
  TxtRows->setVisible(!on);
  lblMaxRow->setVisible(!on);
}

void FrmPntSet::chkPageSum_Click() {
  const bool on = chkPageSum->isChecked();
  List2->setEnabled(on);
  if (on) return;
  const bool was = loading_;
  loading_ = true;
  for (int i = 0; i < List2->count(); ++i) List2->item(i)->setCheckState(Qt::Unchecked);
  loading_ = was;
  state().task.sumColumns.clear();
}

void FrmPntSet::List2_LostFocus() {
  std::vector<int16_t>& cols = state().task.sumColumns;
  cols.clear();
  for (int i = 0; i < List2->count(); ++i) {
    const int c = int(vb::Val(List2->item(i)->text().left(2)));
    if (List2->item(i)->checkState() == Qt::Checked && c > 1) cols.push_back(int16_t(c));
  }
}

void FrmPntSet::Option1_Click(int index) {
  state().range.all = index == 0;
  const bool range = index == 1;
  chkContinue->setEnabled(!range);
  if (range) chkContinue->setChecked(false);
  TxtPageStart->setEnabled(range);
  TxtPageEnd->setEnabled(range);
  if (range) TxtPageStart->setFocus();
}

void FrmPntSet::chkDefaltPage_Click() {
  const bool on = chkDefaltPage->isChecked();
  Txtwidth->setEnabled(!on);
  Txtheight->setEnabled(!on);
  if (on) {
    // Measured on the paper as set, not on the sheet that held the page typed before: the PDF
    // printer's sheet follows the page, and the default page would follow itself.
    const QSizeF u = usableSize(measurePaper());
    Txtwidth->setText(QString::number(wholeMm(u.width())));
    Txtheight->setText(QString::number(wholeMm(u.height())));
  }
  TaskSettings& t = state().task;
  t.fwidth = int16_t(boxValue(Txtwidth));
  t.fheight = boxValue(Txtheight);
  t.fDefault = on ? 1 : 0;
  if (isVisible()) drawPageSketch();
}

void FrmPntSet::drawPageSketch() {
  const bool all = Option1[0]->isChecked();
  TxtPageStart->setEnabled(!all);
  TxtPageEnd->setEnabled(!all);
  sketch->paper = measureTaskPaper();
  LabPrinter->setText(sketch->paper.deviceName);
  LabPaper->setText(getTaskPaperSizeName());
  // Rounded down, as the store check counts: a page typed as the line says is stored.
  const QSizeF u = usableSize(sketch->paper);
  Label5->setText(QStringLiteral("( %1 x %2 )").arg(wholeMm(u.width())).arg(wholeMm(u.height())));
  sketch->update();
}

void FrmPntSet::LabPrinter_Click() {
  ui::WaitCursor wait;
  PntState& s = state();
  QPrinter printer;
  if (!print::PrinterService::isPdfPrinter(s.printerName)) printer.setPrinterName(s.printerName);
  else printer.setOutputFormat(QPrinter::PdfFormat);
  // The dialog opens on the paper the window names and the task prints on, turned as it is, so
  // that accepting it unchanged changes nothing.
  const PaperMeasures m = measureTaskPaper();
  const QSize sheet(int(std::lround(m.width)), int(std::lround(m.height)));
  const bool turned = sheet.width() > sheet.height();
  const QSize standing = turned ? sheet.transposed() : sheet;
  if (m.paperSize == print::kPaperUser) {
    printer.setPageSize(QPageSize(QSizeF(standing) / print::kTwipsPerPoint, QPageSize::Point, QString(),
                                  QPageSize::ExactMatch));
  } else if (const print::PaperInfo* paper = print::findPaper(m.paperSize)) {
    printer.setPageSize(print::pageSizeForSheet(paper->sheet));
  }
  printer.setPageOrientation(turned ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (ui::printerDialog(printer, getResText(490))) {
    s.printerName = printer.outputFormat() == QPrinter::PdfFormat ? print::kPdfPrinterName : printer.printerName();
    // A size of its own is the sheet the PDF printer gives a page its paper does not hold: the
    // paper stays.
    if (const int code = print::paperCodeFor(printer.pageLayout().pageSize()); code != print::kPaperUser)
      s.paperSize = code;
    s.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    keepPrinterSetup();
    if (chkDefaltPage->isChecked()) chkDefaltPage_Click();
  }
  drawPageSketch();
}

void FrmPntSet::reloadLayoutFiles() {
  const PntState& s = state();
  if (s.PowerPath.isEmpty() || !s.Pgrid) return;
  const QString dir = localPath(s.PowerPath);
  const QString layout = dir + QLatin1Char('/') + s.myName + QStringLiteral(".SS3");
  const QString cells = dir + QStringLiteral("/tmp.TB2");
  if (QFileInfo::exists(layout) && QFileInfo::exists(cells)) {
    s.Pgrid->LoadFromFile(layout);
    s.Pgrid->LoadTabFile(cells);
  }
}

void FrmPntSet::List1_Click(int index) {
  PntState& s = state();
  if (index < 0 || index >= List1->count()) return;
  s.myName = List1->item(index)->text();
  txtName->setText(s.myName);
  List1Tag = index;
  reloadLayoutFiles();
  // The chosen task's own settings, so that storing never writes one task's over another's.
  try {
    loadPrintTask();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Pnt: List1_Click: %s\n", e.what());
    ui::MsgBox(getResText(9001) + db::userText(e), ui::vbExclamation, caption());
  }
  showSettings();
  setCaptions();
  updateTaskButtons();
  drawPageSketch();
}

void FrmPntSet::cmdTabAdd_Click() {
  PntState& s = state();
  // As they will be stored: trimmed and within the 20 bytes of the boxes.
  const QString newType = vb::getLeftByte(txtTabType->text().trimmed(), 20);
  const QString newName = vb::getLeftByte(txtName->text().trimmed(), 20);
  if (!checkFormatName(QStringLiteral("tPntSet"), newType, newName)) return;
  if (ui::MsgBox(s.myName + QStringLiteral(": ") + getResText(552) + getResText(709) + QStringLiteral(" [") + newName +
                     QStringLiteral("] ?"),
                 ui::vbQuestion + ui::vbOKCancel, caption()) != ui::vbOK)
    return;
  ui::WaitCursor wait;
  if (!saveFormatAs(QStringLiteral("tPntSet"), s.myName, newName, newType)) return;
  if (newType == s.TableType) {
    List1->addItem(newName);
    List1->setCurrentRow(List1->count() - 1);
  }
}

void FrmPntSet::cmdTabChg_Click() {
  PntState& s = state();
  // As they will be stored: trimmed and within the 20 bytes of the boxes.
  const QString newType = vb::getLeftByte(txtTabType->text().trimmed(), 20);
  const QString newName = vb::getLeftByte(txtName->text().trimmed(), 20);
  if (!checkFormatName(QStringLiteral("tPntSet"), newType, newName)) return;
  try {
    db::Transaction tx = s.conn->begin();
    s.conn->execute(QStringLiteral("UPDATE tPntSet SET fPrintTask = ?, fTabType = ? WHERE fPrintTask = ?"),
                    {newName, newType, s.myName});
    s.conn->execute(QStringLiteral("UPDATE tPntSetDetail SET fPrintTask = ? WHERE fPrintTask = ?"), {newName, s.myName});
    tx.commit();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Pnt: cmdTabChg_Click: %s\n", e.what());
    ui::MsgBox(getResText(9001) + db::userText(e), ui::vbExclamation, caption());
    return;
  }
  if (newType == s.TableType) {
    if (List1Tag >= 0 && List1Tag < List1->count()) List1->item(List1Tag)->setText(newName);
    s.myName = newName;
  } else if (List1Tag >= 0 && List1Tag < List1->count()) {
    // Moved to another category: it leaves this list, and the first task left becomes current.
    delete List1->takeItem(List1Tag);
    if (List1->count() > 0) List1->setCurrentRow(0);
  }
  setCaptions();
  updateTaskButtons();
}

void FrmPntSet::cmdTabDel_Click() {
  PntState& s = state();
  if (List1->count() == 1) return;
  if (ui::MsgBox(s.myName + QStringLiteral(":\n\n") + getResText(611) + QStringLiteral("?"),
                 ui::vbQuestion + ui::vbOKCancel, caption()) != ui::vbOK)
    return;
  try {
    db::Transaction tx = s.conn->begin();
    s.conn->execute(QStringLiteral("DELETE FROM tPntSet WHERE fPrintTask = ?"), {s.myName});
    s.conn->execute(QStringLiteral("DELETE FROM tPntSetDetail WHERE fPrintTask = ?"), {s.myName});
    tx.commit();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Pnt: cmdTabDel_Click: %s\n", e.what());
    ui::MsgBox(getResText(9001) + db::userText(e), ui::vbExclamation, caption());
    return;
  }
  if (List1Tag >= 0 && List1Tag < List1->count()) {
    loading_ = true;
    delete List1->takeItem(List1Tag);
    List1->setCurrentRow(-1);
    loading_ = false;
  }
  if (List1->count() > 0) List1->setCurrentRow(0);
}

void FrmPntSet::cmdSaveSet_Click() {
  PntState& s = state();
  if (s.myPower1 == 0) {
    ui::MsgBox(getResText(601), ui::vbExclamation, caption());
    return;
  }
  try {
    List2_LostFocus();
    const PaperMeasures m = measureTaskPaper();
    if (const int refusal = pageRefusal(m.scaleWidth, m.scaleHeight, s.task.fwidth, s.task.fheight)) {
      ui::MsgBox(getResText(refusal), ui::vbExclamation, caption());
      return;
    }
    savePrintTask();
    if (!s.PowerPath.isEmpty()) {
      const QString dir = localPath(s.PowerPath);
      const QString from = dir + QStringLiteral("/tmp.SS3"), to = dir + QLatin1Char('/') + s.myName + QStringLiteral(".SS3");
      if (QFileInfo::exists(from)) {
        QFile::remove(to);
        QFile::copy(from, to);
      }
    }
    setInputSaved();
    ui::MsgBox(getResText(605), ui::vbInformation, caption());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Pnt: cmdSaveSet_Click: %s\n", e.what());
    ui::MsgBox(getResText(9001) + db::userText(e), ui::vbExclamation, caption());
  }
}

bool FrmPntSet::saveTypedInput() {
  cmdSaveSet_Click();
  return !ui::Form::hasUnsavedInput();
}

void FrmPntSet::cmdPrint_Click() {
  const int question = chkContinue->isChecked() ? 606 : 607;
  if (ui::MsgBox(getResText(question), ui::vbQuestion + ui::vbOKCancel, caption()) != ui::vbOK) return;
  List2_LostFocus();
  ui::WaitCursor wait;
  state().pdf.reset();   // each print writes a file of its own, never adds to the one before
  try {
    printToPrinter(caption());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Pnt: cmdPrint_Click: %s\n", e.what());
    ui::MsgBox(getResText(9001) + db::userText(e), ui::vbExclamation, caption());
  }
}

void FrmPntSet::cmdPreview_Click() {
  List2_LostFocus();
  // A range with no page of the list would show an empty sheet.
  if (!printRangeHoldsPages(caption())) return;
  FrmPntPrev preview(this);
  ui::showModal(preview);
}

void FrmPntSet::cmdDesign_Click() {
  if (state().myPower1 == 0) {
    ui::MsgBox(getResText(601), ui::vbExclamation, caption());
    return;
  }
  FrmPntTabSet designer(this);
  ui::showModal(designer);
}

void FrmPntSet::cmdGraph_Click() {
  const int col = int(vb::Val(cboCol->currentText().left(3)));
  if (col == 0) return;
  std::vector<int> values;
  for (int i = 0; i < List3->count(); ++i) {
    const int c = int(vb::Val(List3->item(i)->text().left(2)));
    if (List3->item(i)->checkState() == Qt::Checked && c != col) values.push_back(c);
  }
  frmDesGraph chart(this);
  chart.x_Col = col;
  chart.readGrid(state().Pgrid, values, cboColTag == QStringLiteral("1") ? 1 : 0);
  ui::showModal(chart);
}

void FrmPntSet::mnuSendTo_Click() {
  const PntState& s = state();
  if (!s.Pgrid) return;
  const QString title = QStringLiteral("输出为 Html 文件");
  ui::FileRequest r;
  r.title = title;
  r.filter = QStringLiteral("New Html file (*.htm)|*.htm");
  r.defaultExt = QStringLiteral("htm");
  r.askOverwrite = false;   // asked below, once
  std::optional<QString> file = ui::getSaveFileName(r);
  if (!file || file->isEmpty() || !mayReplace(*file)) return;
  bool ok;
  {
    ui::WaitCursor wait;
    ok = s.Pgrid->ExportToHTML(*file, false);
  }
  if (ok) pntMsgBox(title + QStringLiteral("完毕！"), ui::vbInformation);
  else pntMsgBox(title + QStringLiteral("不成功！"), ui::vbExclamation);
}

void FrmPntSet::mnuSendCopyBoard_Click() {
  grid::Grid* g = state().Pgrid;
  if (!g) return;
  const auto mode = g->operationMode();
  g->setOperationMode(grid::Grid::Normal);
  const grid::CellRange all = grid::CellRange::block(0, 0, g->MaxCols(), g->MaxRows());
  auto* mime = new QMimeData;
  mime->setText(g->sheet().blockText(all));
  QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table border=\"1\">");
  for (int r = 0; r <= g->MaxRows(); ++r) {
    html += QStringLiteral("<tr>");
    for (int c = 0; c <= g->MaxCols(); ++c)
      html += QStringLiteral("<td>") + g->GetText(c, r).toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>")) +
              QStringLiteral("</td>");
    html += QStringLiteral("</tr>");
  }
  html += QStringLiteral("</table></body></html>");
  mime->setHtml(html);
  QApplication::clipboard()->setMimeData(mime);
  if (g->operationMode() != mode) g->setOperationMode(mode);
  pntMsgBox(QStringLiteral("报表数据已经复制到剪贴板上。\n\n您可以在各类编辑器（例如：Microsoft Excel、记事本、Word等）选择“粘贴”，将报表数据复制得到。"),
            ui::vbInformation);
}

bool FrmPntSet::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (o == LabPrinter || o == LabPaper) {
      LabPrinter_Click();
      return true;
    }
    if (o == cmdSend) {
      if (m->button() == Qt::LeftButton) mnuSendTo_Click();
      else mnuSend->popup(m->globalPosition().toPoint());
      return true;
    }
  }
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && o != List2) {
      focusNextChild();
      return true;
    }
  }
  if (e->type() == QEvent::FocusOut && o == List2) List2_LostFocus();
  return ui::Form::eventFilter(o, e);
}

void showPrintSettings(int showmode) {
  if (showmode == 1) {
    FrmPntSet form;
    ui::showModal(form);
  } else {
    ui::showModeless(new FrmPntSet, true);
  }
}

}  // namespace zk_Pnt
