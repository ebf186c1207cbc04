#include "zkPrint_Tvw/frmTvwPnt.h"

#include "print/Canvas.h"
#include "print/PageRenderer.h"
#include "print/PdfBackend.h"
#include "print/PdfSession.h"
#include "print/PrinterBackend.h"
#include "print/PrinterService.h"
#include "shared/Helpers.h"
#include "ui/Dialogs.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "zk_Pnt/mdlGridPrint.h"
#include "zkPrint_Tvw/zkTvwPnt.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <memory>

namespace zkPrint_Tvw {

namespace {

constexpr int kPageHomeLeft = 300, kPageHomeTop = 150;
const QString kDesignCaption = QStringLiteral("Zorvik打印");

// The preview page is the sheet itself: drawing starts at its corner.
class SheetPreview : public print::PreviewBackend {
 public:
  QRect printableArea(const QSize& sheet) const override { return QRect(QPoint(), sheet); }
};

// The arrow pictures: bar and left triangle, left, right, right triangle and bar.
QIcon arrowIcon(int index) {
  QPixmap pm(13, 13);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  const bool left = index < 2;
  QPolygon tri = left ? QPolygon({QPoint(9, 2), QPoint(9, 10), QPoint(4, 6)})
                      : QPolygon({QPoint(3, 2), QPoint(3, 10), QPoint(8, 6)});
  p.drawPolygon(tri);
  if (index == 0) p.drawRect(2, 2, 1, 9);
  if (index == 3) p.drawRect(10, 2, 1, 9);
  return QIcon(pm);
}

}  // namespace

PagePicture::PagePicture(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void PagePicture::setPage(const print::Page& page) {
  page_ = page;
  update();
}

void PagePicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.scale(1.0 / ui::kTwipsPerPixel, 1.0 / ui::kTwipsPerPixel);
  // The page's own operations, drawn as on paper: a recorded picture would take the window's pen.
  print::renderPage(p, page_, print::PenWidth::DevicePixels);
}

void PagePicture::mousePressEvent(QMouseEvent* event) {
  setCursor(Qt::ClosedHandCursor);
  startPos_ = pos();
  pressedAt_ = event->position().toPoint();
}

void PagePicture::mouseReleaseEvent(QMouseEvent* event) {
  unsetCursor();
  // The page moves once, when the button is released.
  move(event->position().toPoint() + startPos_ - pressedAt_);
}

frmTvwPnt::frmTvwPnt(QWidget* parent) : ui::Form(parent) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(kDesignCaption);
  setSizeTw(9660, 6600);

  Picture2 = new QWidget(this);
  Picture2->setAutoFillBackground(true);
  QPalette grey = Picture2->palette();
  grey.setColor(QPalette::Window, QColor(192, 192, 192));
  Picture2->setPalette(grey);
  place(Picture2, 0, 0, 9660, 450);

  PicMemo = new QWidget(Picture2);
  PicMemo->setGeometry(ui::twipsToPx(75), ui::twipsToPx(45), ui::twipsToPx(1530), ui::twipsToPx(330));
  PicMemo->hide();
  txtMemoPage = new QLineEdit(QStringLiteral("1"), PicMemo);
  txtMemoPage->setAlignment(Qt::AlignRight);
  txtMemoPage->setMaxLength(3);
  txtMemoPage->setGeometry(ui::twipsToPx(15), ui::twipsToPx(15), ui::twipsToPx(360), ui::twipsToPx(270));
  const int lefts[4] = {405, 675, 945, 1215};
  for (int i = 0; i < 4; ++i) {
    cmdMemo[i] = new QPushButton(PicMemo);
    cmdMemo[i]->setIcon(arrowIcon(i));
    cmdMemo[i]->setGeometry(ui::twipsToPx(lefts[i]), ui::twipsToPx(30), ui::twipsToPx(255), ui::twipsToPx(255));
  }

  chkThisPage = new QCheckBox(QStringLiteral("当前页"), Picture2);
  // The designed face, which the page title also takes.
  QFont design(QStringLiteral("宋体"));
  design.setPointSize(9);
  chkThisPage->setFont(design);
  chkThisPage->setChecked(true);
  chkThisPage->setGeometry(ui::twipsToPx(1830), ui::twipsToPx(90), ui::twipsToPx(1035), ui::twipsToPx(270));
  chkThisPage->hide();

  cmdPrint = new QPushButton(QStringLiteral("打印(&P)"), Picture2);
  cmdPrint->setGeometry(ui::twipsToPx(6600), ui::twipsToPx(45), ui::twipsToPx(900), ui::twipsToPx(330));
  cmdQuit = new QPushButton(QStringLiteral("退出>>"), Picture2);
  cmdQuit->setGeometry(ui::twipsToPx(7560), ui::twipsToPx(45), ui::twipsToPx(900), ui::twipsToPx(330));
  setCancelButton(cmdQuit);

  PicBackgrd = new QWidget(this);
  PicBackgrd->setAutoFillBackground(true);
  QPalette tip = PicBackgrd->palette();
  tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
  PicBackgrd->setPalette(tip);
  place(PicBackgrd, 0, 450, 9660, 6150);
  Picture1 = new PagePicture(PicBackgrd);
  Picture1->setGeometry(ui::twipsToPx(kPageHomeLeft), ui::twipsToPx(kPageHomeTop), ui::twipsToPx(5940),
                        ui::twipsToPx(3990));

  for (int i = 0; i < 4; ++i) connect(cmdMemo[i], &QPushButton::clicked, this, [this, i] { cmdMemo_Click(i); });
  connect(txtMemoPage, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  txtMemoPage->installEventFilter(this);
  connect(cmdPrint, &QPushButton::clicked, this, &frmTvwPnt::cmdPrint_Click);
  connect(cmdQuit, &QPushButton::clicked, this, &frmTvwPnt::cmdQuit_Click);
}

QString frmTvwPnt::pageTitle() const {
  const QString& t = treePrintState().Title;
  return t.isEmpty() ? kDesignCaption : t;
}

void frmTvwPnt::setCaptions() {
  setWindowTitle(pageTitle());
  cmdPrint->setText(getResText(1) + QStringLiteral("(&P)"));
  cmdQuit->setText(getResText(2) + QStringLiteral(">>"));
  chkThisPage->setText(getResText(4));
}

void frmTvwPnt::Form_Load() {
  shared::centerForm(*this);
  setWindowState(windowState() | Qt::WindowMaximized);
  shared::setFormFont(*this, treePrintState().Language);
  setCaptions();
  PicBackgrd->resize(width(), height() - Picture2->height());
  paginateTree();
  txtMemoPage->setText(QStringLiteral("1"));
}

void frmTvwPnt::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  Picture2->resize(width(), Picture2->height());
  PicBackgrd->resize(width(), std::max(0, height() - Picture2->height()));
  cmdQuit->move(width() - cmdQuit->width() - ui::twipsToPx(250), cmdQuit->y());
  cmdPrint->move(cmdQuit->x() - cmdPrint->width() - ui::twipsToPx(100), cmdPrint->y());
}

void frmTvwPnt::paginateTree() {
  const QTreeWidget* tree = treePrintState().Tree;
  if (!tree) return;
  rows_ = buildTreeRows(*tree);
  if (rows_.count() == 0) return;
  ui::WaitCursor wait;
  Picture1->resize(ui::twipsToPx(int(210 * kTwipsPerMm)), ui::twipsToPx(int(295 * kTwipsPerMm)));
  PicMemo->show();
  chkThisPage->show();
  movePage(0);
  drawPreview(1);
}

void frmTvwPnt::movePage(int index) {
  const int n = txtMemoPage->text().toInt();
  switch (index) {
    case 0: txtMemoPage->setText(QStringLiteral("1")); break;
    case 1: txtMemoPage->setText(QString::number(n - 1)); break;
    case 2: txtMemoPage->setText(QString::number(n + 1)); break;
    case 3: txtMemoPage->setText(QString::number(pageCount())); break;
    default: break;
  }
  lastDrawn_ = txtMemoPage->text();
  const int shown = txtMemoPage->text().toInt();
  cmdMemo[0]->setEnabled(shown > 1);
  cmdMemo[1]->setEnabled(shown > 1);
  cmdMemo[2]->setEnabled(shown < pageCount());
  cmdMemo[3]->setEnabled(shown < pageCount());
}

void frmTvwPnt::drawPreview(int p) {
  SheetPreview preview;
  print::Canvas canvas(preview);
  drawTreePage(canvas, rows_, p, pageTitle(), chkThisPage->font().family());
  canvas.EndDoc();
  if (preview.pageCount() > 0) Picture1->setPage(*preview.page(0));
  Picture1->move(ui::twipsToPx(kPageHomeLeft), ui::twipsToPx(kPageHomeTop));
  drawn_ = p;
  ++draws_;
}

void frmTvwPnt::cmdMemo_Click(int index) {
  movePage(index);
  drawPreview(txtMemoPage->text().toInt());
}

void frmTvwPnt::txtMemoPage_LostFocus() {
  if (rows_.count() == 0) return;
  bool ok = false;
  const double typed = txtMemoPage->text().trimmed().toDouble(&ok);
  if (!ok) txtMemoPage->setText(QStringLiteral("1"));
  const int n = ok ? int(std::round(typed)) : 1;
  if (n < 1) cmdMemo_Click(0);
  else if (n > pageCount()) cmdMemo_Click(3);
  else if (txtMemoPage->text() != lastDrawn_) cmdMemo_Click(-1);
}

bool frmTvwPnt::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtMemoPage && event->type() == QEvent::FocusOut) txtMemoPage_LostFocus();
  return ui::Form::eventFilter(watched, event);
}

void frmTvwPnt::cmdPrint_Click() {
  if (rows_.count() == 0) return;
  const int from = chkThisPage->isChecked() ? txtMemoPage->text().toInt() : 1;
  const int to = chkThisPage->isChecked() ? from : pageCount();
  // Each page is a print job of its own; a failing job stops the rest of this command.
  auto printPages = [&](print::Backend& backend) {
    print::Canvas canvas(backend);
    for (int p = from; p <= to; ++p) {
      drawTreePage(canvas, rows_, p, pageTitle(), chkThisPage->font().family());
      if (!canvas.EndDoc()) {
        ui::MsgBox(getResText(5), ui::vbExclamation, windowTitle());
        return false;
      }
    }
    return true;
  };
  if (print::Backend* test = printerForTests()) {
    printPages(*test);
    return;
  }
  const QString name = print::PrinterService::defaultPrinterName();
  if (print::PrinterService::isPdfPrinter(name)) {
    // The file dialog of every print: its own name in the folder chosen last, a file replaced when confirmed.
    const std::optional<QString> path = zk_Pnt::askPdfFile(pageTitle(), windowTitle());
    if (!path) return;
    print::PdfSession session(*path, pageTitle());
    print::PdfBackend backend(session);
    if (printPages(backend) && !session.close()) ui::MsgBox(getResText(5), ui::vbExclamation, windowTitle());
    return;
  }
  print::PrinterBackend backend(name);
  printPages(backend);
}

}  // namespace zkPrint_Tvw
