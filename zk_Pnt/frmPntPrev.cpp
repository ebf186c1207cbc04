#include "zk_Pnt/frmPntPrev.h"

#include "db/Error.h"
#include "print/Canvas.h"
#include "print/PageRenderer.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/mdlGridPrint.h"
#include "zk_Pnt/mdlPnt.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstdio>

namespace zk_Pnt {

// The white paper with its shadow, the sheet drawn at the zoom.
class PaperView : public QWidget {
 public:
  explicit PaperView(FrmPntPrev* form) : form_(form) { setCursor(Qt::OpenHandCursor); }

  void setPage(const print::Page* page, double zoom) {
    page_ = page;
    zoom_ = zoom;
    const QSize sheet = page ? page->setup.sheet : QSize(0, 0);
    const QSize px = QSize(int(sheet.width() * zoom / 15.0), int(sheet.height() * zoom / 15.0));
    setFixedSize(px + QSize(kShadow + 1, kShadow + 1));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!page_) return;
    QPainter p(this);
    const QRect paper(0, 0, width() - kShadow - 1, height() - kShadow - 1);
    p.fillRect(paper.translated(kShadow, kShadow), QColor(0xC0, 0xC0, 0xC0));
    p.fillRect(paper, Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(zoom_ / 15.0, zoom_ / 15.0);
    // Drawn by the renderer that paper and PDF use, so the preview shows what prints.
    print::renderPage(p, *page_, print::PenWidth::DevicePixels);
  }
  void mousePressEvent(QMouseEvent* e) override {
    const bool smallest = form_->Combo1->currentIndex() == form_->Combo1->count() - 1;
    if (e->button() == Qt::LeftButton && !smallest) {
      dragStart_ = e->globalPosition().toPoint();
      setCursor(Qt::ClosedHandCursor);
      dragging_ = true;
      return;
    }
    form_->clickZoom(e->pos());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!dragging_) return;
    const QPoint now = e->globalPosition().toPoint();
    const QPoint d = dragStart_ - now;
    dragStart_ = now;
    QScrollBar* h = form_->Picture1->horizontalScrollBar();
    QScrollBar* v = form_->Picture1->verticalScrollBar();
    h->setValue(h->value() + d.x());
    v->setValue(v->value() + d.y());
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
  }

 private:
  static constexpr int kShadow = 4;
  FrmPntPrev* form_;
  const print::Page* page_ = nullptr;
  double zoom_ = 1.0;
  QPoint dragStart_;
  bool dragging_ = false;
};

const QStringList& FrmPntPrev::zoomLevels() {
  static const QStringList levels{QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"),
                                  QStringLiteral("75%"),  QStringLiteral("50%"),  QStringLiteral("25%")};
  return levels;
}

FrmPntPrev::FrmPntPrev(QWidget* parent) : ui::Form(parent) {
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  auto* strip = new QWidget(this);
  strip->setFixedHeight(ui::twipsToPx(450));
  Combo1 = new QComboBox(strip);
  cmdBackword = new QPushButton(strip);
  cmdForward = new QPushButton(strip);
  cmdPrint = new QPushButton(strip);
  cmdCancel = new QPushButton(strip);
  ui::place(Combo1, 90, 60, 960, 315);
  ui::place(cmdBackword, 1410, 45, 850, 330);
  ui::place(cmdForward, 2280, 45, 850, 330);
  ui::place(cmdPrint, 3150, 45, 850, 330);
  ui::place(cmdCancel, 4020, 45, 850, 330);
  Picture1 = new QScrollArea(this);
  Picture1->setBackgroundRole(QPalette::Dark);
  // The scroll bars stand whether the paper needs them or not, so that the view keeps its size.
  Picture1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Picture1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  paperHolder_ = new QWidget;
  paperHolder_->setBackgroundRole(QPalette::Dark);
  Picture2 = new PaperView(this);
  Picture2->setParent(paperHolder_);
  Picture1->setWidget(paperHolder_);
  Picture1->viewport()->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(strip);
  layout->addWidget(Picture1, 1);
  setCancelButton(cmdCancel);
  resize(1000, 720);

  connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
  connect(cmdBackword, &QPushButton::clicked, this, &FrmPntPrev::cmdBackword_Click);
  connect(cmdForward, &QPushButton::clicked, this, &FrmPntPrev::cmdForward_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &FrmPntPrev::cmdPrint_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &FrmPntPrev::cmdCancel_Click);
}

void FrmPntPrev::setPreviewCaptions() {
  setWindowTitle(getResText(488) + getResText(532) + getResText(531));
  cmdBackword->setText(getResText(529) + QStringLiteral("(&L)"));
  cmdForward->setText(getResText(530) + QStringLiteral("(&N)"));
  cmdPrint->setText(getResText(532) + QStringLiteral("(&P)"));
  cmdCancel->setText(getResText(534) + QStringLiteral(">>"));
}

void FrmPntPrev::Form_Load() {
  shared::setFormFont(*this, state().Language);
  setPreviewCaptions();
  const PrintRange& r = state().range;
  state().layout.currentPage = int16_t(r.all || r.start.trimmed().isEmpty() ? 1 : std::max(1, int(vb::Val(r.start))));
  Combo1->clear();
  Combo1->addItems(zoomLevels());
  Combo1->setCurrentIndex(2);
  Combo1_Click();
  setWindowState(windowState() | Qt::WindowMaximized);
}

int FrmPntPrev::zoomPercent() const { return int(vb::Val(Combo1->currentText())); }

bool FrmPntPrev::drawPreviewPage() {
  PntState& s = state();
  tooWide_ = false;
  Picture2->setPage(nullptr, 1.0);
  const double zoom = zoomPercent() / 100.0;
  std::unique_ptr<print::Backend> probe = printerProbe();
  print::PreviewBackend backend(probe.get());
  print::Canvas canvas(backend);
  configureTaskPaper(canvas);
  if (canvas.Width() * zoom > kMaxPaperTwips) {
    tooWide_ = true;
    return false;
  }
  s.targetKind = 2;
  s.outputMode = 2;
  s.zoom = 1.0;   // drawn at full size; the view scales the picture
  s.drawTarget = &canvas;
  printGridJob();
  s.drawTarget = nullptr;
  page_ = backend.page(0) ? *backend.page(0) : print::Page{canvas.pageSetup(), {}};
  Picture2->setPage(&page_, zoom);
  placePaper();
  return true;
}

void FrmPntPrev::placePaper() {
  const QSize view = Picture1->viewport()->size(), paper = Picture2->size();
  // Centred when it fits; else a thirtieth of the view's width to its left and a twelfth of its
  // height above it at the scroll bars' start, and as much again after its end.
  const int left = paper.width() <= view.width() ? (view.width() - paper.width()) / 2 : view.width() / 30;
  const int top = paper.height() <= view.height() ? (view.height() - paper.height()) / 2 : view.height() / 12;
  paperHolder_->resize(std::max(view.width(), 2 * left + paper.width()), std::max(view.height(), 2 * top + paper.height()));
  Picture2->move(left, top);
  Picture1->horizontalScrollBar()->setValue(0);
  Picture1->verticalScrollBar()->setValue(0);
}

bool FrmPntPrev::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Picture1->viewport() && event->type() == QEvent::Resize) placePaper();
  return ui::Form::eventFilter(watched, event);
}

void FrmPntPrev::Combo1_Click() {
  ui::WaitCursor wait;
  drawPreviewPage();
  if (tooWide_ && Combo1->currentIndex() < Combo1->count() - 1) {
    Combo1->setCurrentIndex(Combo1->currentIndex() + 1);
    Combo1_Click();
  }
}

void FrmPntPrev::cmdBackword_Click() {
  LayoutState& L = state().layout;
  if (L.currentPage <= 1) return;
  --L.currentPage;
  drawPreviewPage();
}

void FrmPntPrev::cmdForward_Click() {
  LayoutState& L = state().layout;
  if (L.currentPage >= L.pageCount) return;
  ++L.currentPage;
  drawPreviewPage();
}

void FrmPntPrev::cmdPrint_Click() {
  PntState& s = state();
  // The pages the settings window chose, every one or its range, as its own 打印 prints them: at
  // full size, whatever the zoom they are shown at. The page on view stays on view.
  const int16_t onView = s.layout.currentPage;
  ui::WaitCursor wait;
  s.pdf.reset();   // each print writes a file of its own, never adds to the one before
  try {
    printToPrinter(windowTitle());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk_Pnt: FrmPntPrev::cmdPrint_Click: %s\n", e.what());
    ui::MsgBox(getResText(9001) + db::userText(e), ui::vbExclamation, windowTitle());
  }
  s.layout.currentPage = onView;
}

void FrmPntPrev::cmdCancel_Click() {
  ui::WaitCursor wait;
  unload();
}

void FrmPntPrev::clickZoom(const QPoint& at) {
  const double a = zoomPercent() / 100.0;
  Combo1->setCurrentIndex(a >= 1 ? Combo1->count() - 1 : 2);
  Combo1_Click();
  const double b = zoomPercent() / 100.0;
  // Keep the clicked point under the pointer as far as the scroll range allows.
  QScrollBar* h = Picture1->horizontalScrollBar();
  QScrollBar* v = Picture1->verticalScrollBar();
  h->setValue(int(at.x() * b / a - Picture1->viewport()->width() / 2));
  v->setValue(int(at.y() * b / a - Picture1->viewport()->height() / 2));
}

void FrmPntPrev::keyPressEvent(QKeyEvent* e) {
  const bool keypad = e->modifiers() & Qt::KeypadModifier;
  if (keypad && e->key() == Qt::Key_Plus) {
    if (Combo1->currentIndex() > 0) {
      Combo1->setCurrentIndex(Combo1->currentIndex() - 1);
      Combo1_Click();
    }
    return;
  }
  if (keypad && e->key() == Qt::Key_Minus) {
    if (Combo1->currentIndex() < Combo1->count() - 1) {
      Combo1->setCurrentIndex(Combo1->currentIndex() + 1);
      Combo1_Click();
    }
    return;
  }
  ui::Form::keyPressEvent(e);
}

}  // namespace zk_Pnt
