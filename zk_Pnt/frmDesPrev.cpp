#include "zk_Pnt/frmDesPrev.h"

#include "print/Canvas.h"
#include "print/Color.h"
#include "print/PrinterService.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "vb/Conv.h"
#include "zk_Pnt/PntState.h"
#include "zk_Pnt/mdlDesFunc2.h"
#include "zk_Pnt/mdlGridPrint.h"
#include "zk_Pnt/mdlPnt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace zk_Pnt {

namespace {

constexpr double kPxPerMm = kTwipsPerMm / 15.0;   // 15 twips a pixel

const QStringList& zoomList() {
  static const QStringList levels{QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"),
                                  QStringLiteral("75%"),  QStringLiteral("50%"),  QStringLiteral("25%")};
  return levels;
}

}  // namespace

float snapToHalfMillimetre(float v) {
  const float n = std::floor(v);
  const float f = v - n;
  if (f > 0.75f) return n + 1;
  if (std::fabs(f - 0.5f) <= 0.25f) return n + 0.5f;
  return n;
}

// The preview page: the rendered picture on white paper.
class DesPaperView : public QWidget {
 public:
  explicit DesPaperView(QWidget* parent) : QWidget(parent) {}
  void setPage(const print::PreviewPage* page, QSize px) {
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
    p.drawPicture(0, 0, page_->picture);
  }

 private:
  const print::PreviewPage* page_ = nullptr;
};

DesignSurface::DesignSurface(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
}

void DesignSurface::rebuildItemControls() {
  items_.clear();
  const ReportFormat& f = currentFormat();
  setFixedSize(int(f.pageWidth * kPxPerMm), int(f.pageHeight * kPxPerMm));
  if (!formatItemsOpen()) return;
  db::Recordset& rs = formatItems();
  if (rs.RecordCount() == 0) return;
  auto num = [&](const char* c) {
    const vb::Variant& v = rs[QLatin1String(c)];
    return v.isNull() ? 0.0 : vb::Val(v.toString());
  };
  for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
    Item it;
    it.type = int(num("fType"));
    it.mm = QRectF(QPointF(num("fX1"), num("fY1")), QPointF(num("fX2"), num("fY2")));
    QString text = rs[QStringLiteral("ftext")].isNull() ? QString() : rs[QStringLiteral("ftext")].toString();
    if (num("fSource") == 1) {
      // A system variable shows by its key; other references by their caption.
      QString key, caption, value;
      if (systemVariableValue(text, key, caption, value) > 0) text = key;
      text = QStringLiteral("[") + text + QStringLiteral("]");
    }
    it.caption = text;
    it.id = int32_t(num("fID"));
    items_.push_back(it);
  }
  rs.MoveFirst();
  selected_ = -1;
  setFocusPolicy(Qt::StrongFocus);
  update();
}

QPointF DesignSurface::toMm(QPointF px) const {
  const ReportFormat& f = currentFormat();
  return px / kPxPerMm - QPointF(f.marginLeft, f.marginTop);
}

int DesignSurface::selectAt(QPointF mm) {
  selected_ = -1;
  // The last drawn lies on top.
  for (int i = int(items_.size()) - 1; i >= 0; --i) {
    if (items_[size_t(i)].mm.normalized().adjusted(-0.5, -0.5, 0.5, 0.5).contains(mm)) {
      selected_ = i;
      break;
    }
  }
  update();
  return selected_;
}

void DesignSurface::moveSelected(QPointF byMm, bool snap) {
  if (selected_ < 0) return;
  QRectF& r = items_[size_t(selected_)].mm;
  r.translate(byMm);
  if (snap) {
    const float left = snapToHalfMillimetre(float(r.left())), top = snapToHalfMillimetre(float(r.top()));
    const float width = snapToHalfMillimetre(float(r.width())), height = snapToHalfMillimetre(float(r.height()));
    r = QRectF(left, top, width, height);
  }
  storeSelected();
  update();
}

void DesignSurface::storeSelected() {
  if (selected_ < 0 || !formatItemsOpen()) return;
  db::Recordset& rs = formatItems();
  if (rs.RecordCount() == 0) return;
  rs.MoveFirst();
  if (!rs.Find(QStringLiteral("fID = %1").arg(items_[size_t(selected_)].id)) || rs.EOF_()) return;
  const QRectF& r = items_[size_t(selected_)].mm;
  double x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
  // A line within 0.4 mm of upright or level is made so, as the item editor does.
  if (items_[size_t(selected_)].type == 2) {
    if (std::fabs(x2 - x1) <= 0.4) x2 = x1;
    else if (std::fabs(y2 - y1) <= 0.4) y2 = y1;
  }
  try {
    rs.setValue(QStringLiteral("fX1"), x1);
    rs.setValue(QStringLiteral("fY1"), y1);
    rs.setValue(QStringLiteral("fX2"), x2);
    rs.setValue(QStringLiteral("fY2"), y2);
    rs.Update();
  } catch (const std::exception& e) {
    rs.CancelUpdate();
    pntMsgBox(QStringLiteral(" -2147467259: ") + QString::fromUtf8(e.what()), ui::vbExclamation,
              getResText(490) + getResText(538));
  }
}

void DesignSurface::mousePressEvent(QMouseEvent* e) {
  setFocus();
  dragFrom_ = toMm(e->position());
  dragging_ = e->button() == Qt::LeftButton && selectAt(dragFrom_) >= 0;
}

void DesignSurface::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_ || selected_ < 0) return;
  // Nothing snaps while dragging.
  const QPointF now = toMm(e->position());
  items_[size_t(selected_)].mm.translate(now - dragFrom_);
  dragFrom_ = now;
  update();
}

void DesignSurface::mouseReleaseEvent(QMouseEvent*) {
  if (!dragging_) return;
  dragging_ = false;
  moveSelected(QPointF(0, 0), true);
}

void DesignSurface::keyPressEvent(QKeyEvent* e) {
  if (selected_ < 0) return QWidget::keyPressEvent(e);
  const Qt::KeyboardModifiers m = e->modifiers();
  const double step = (m & Qt::AltModifier) && (m & (Qt::ShiftModifier | Qt::ControlModifier)) ? 0.1 : 0.5;
  QPointF by;
  switch (e->key()) {
    case Qt::Key_Left: by = QPointF(-step, 0); break;
    case Qt::Key_Right: by = QPointF(step, 0); break;
    case Qt::Key_Up: by = QPointF(0, -step); break;
    case Qt::Key_Down: by = QPointF(0, step); break;
    default: return QWidget::keyPressEvent(e);
  }
  moveSelected(by, false);
  e->accept();
}

void DesignSurface::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const ReportFormat& f = currentFormat();
  const QPointF origin(f.marginLeft * kPxPerMm, f.marginTop * kPxPerMm);
  // The margins, dotted.
  p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
  p.drawRect(QRectF(origin, QSizeF((f.pageWidth - f.marginLeft - f.marginRight) * kPxPerMm,
                                   (f.pageHeight - f.marginTop - f.marginBottom) * kPxPerMm)));
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    const QRectF r(origin + it.mm.topLeft() * kPxPerMm, origin + it.mm.bottomRight() * kPxPerMm);
    if (int(i) == selected_) {
      p.setPen(QPen(QColor(0, 120, 215), 1, Qt::DotLine));
      p.drawRect(r.normalized().adjusted(-2, -2, 2, 2));
    }
    switch (it.type) {
      case 2:
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(r.topLeft(), r.bottomRight());
        break;
      case 3:
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(r.normalized());
        break;
      default:
        p.setPen(QPen(QColor(0, 0, 160), 1, Qt::DashLine));
        p.drawRect(r.normalized());
        p.setPen(Qt::black);
        p.drawText(r.normalized(), Qt::AlignCenter | Qt::TextWordWrap, it.caption);
        break;
    }
  }
}

FrmDesPrev::FrmDesPrev(QWidget* parent) : ui::Form(parent) {
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  auto* strip = new QWidget(this);
  auto* bar = new QHBoxLayout(strip);
  bar->setContentsMargins(6, 3, 6, 3);
  Combo1 = new QComboBox(strip);
  txtCurPage = new QLineEdit(strip);
  txtCurPage->setAlignment(Qt::AlignRight);
  txtCurPage->setFixedWidth(48);
  limitKeys(txtCurPage, 4, true);
  auto* lblPage = new QLabel(getResText(516), strip);
  chkThisPage = new QCheckBox(strip);
  chkThisPage->setChecked(true);
  CmdP = new QPushButton(strip);
  CmdN = new QPushButton(strip);
  cmdDesign = new QPushButton(strip);
  cmdDesign->setEnabled(false);
  cmdView = new QPushButton(strip);
  cmdPrint = new QPushButton(strip);
  CmdCancel = new QPushButton(strip);
  const QList<QWidget*> tools{Combo1, txtCurPage, lblPage, chkThisPage, CmdP, CmdN, cmdDesign, cmdView, cmdPrint,
                              CmdCancel};
  for (QWidget* w : tools)
    bar->addWidget(w);
  bar->addStretch(1);
  Picture1 = new QScrollArea(this);
  Picture1->setAlignment(Qt::AlignCenter);
  QPalette pal = Picture1->palette();
  pal.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xF0));
  Picture1->setPalette(pal);
  auto* holder = new QWidget;
  auto* stack = new QVBoxLayout(holder);
  Picture2 = new DesPaperView(holder);
  picObject = new DesignSurface(holder);
  picObject->hide();
  stack->addWidget(Picture2);
  stack->addWidget(picObject);
  Picture1->setWidget(holder);
  Picture1->setWidgetResizable(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(strip);
  layout->addWidget(Picture1, 1);
  setCancelButton(CmdCancel);
  resize(1000, 760);

  connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
  connect(CmdP, &QPushButton::clicked, this, &FrmDesPrev::CmdP_Click);
  connect(CmdN, &QPushButton::clicked, this, &FrmDesPrev::CmdN_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &FrmDesPrev::cmdPrint_Click);
  connect(CmdCancel, &QPushButton::clicked, this, &FrmDesPrev::CmdCancel_Click);
  connect(cmdView, &QPushButton::clicked, this, [this] { cmdlist_Click(picObject->isVisible() ? 1 : 0); });
  connect(txtCurPage, &QLineEdit::editingFinished, this, [this] {
    long n = long(vb::Val(txtCurPage->text()));
    n = std::max(1L, std::min(n, long(std::max<int16_t>(1, state().layout.pageCount))));
    txtCurPage->setText(QString::number(n));
    SetNewPage();
  });
}

FrmDesPrev::~FrmDesPrev() = default;

void showDesigner() {
  reportState().memoPages = QStringList{QString()};
  FrmDesPrev form;
  ui::showModal(form);
}

void FrmDesPrev::Form_Load() {
  ui::WaitCursor wait;
  PntState& s = state();
  shared::setFormFont(*this, s.Language);
  setWindowTitle(getResText(552) + getResText(532));
  chkThisPage->setText(getResText(719));
  CmdP->setText(getResText(529) + QStringLiteral("(&L)"));
  CmdN->setText(getResText(530) + QStringLiteral("(&N)"));
  cmdDesign->setText(getResText(533) + QStringLiteral("(&D)"));
  cmdView->setText(getResText(631));
  cmdPrint->setText(getResText(532) + QStringLiteral("(&P)"));
  CmdCancel->setText(getResText(534) + QStringLiteral(">>"));
  s.zoom = 1.0;
  cmdDesign->setEnabled(s.myPower1 > 1);
  cmdView->setVisible(s.myPower1 > 1);
  if (loadFormatPage()) loadFormatItems();
  Combo1->clear();
  Combo1->addItems(zoomList());
  Combo1->setCurrentIndex(2);
  txtCurPage->setText(QStringLiteral("1"));
  Combo1_Click();
  CmdP->setEnabled(false);
  if (s.layout.pageCount <= 1) {
    CmdN->setEnabled(false);
    txtCurPage->setEnabled(false);
  }
  if (s.myPower1 > 1) picObject->rebuildItemControls();
}

void FrmDesPrev::layoutPreviewPage() {
  const ReportFormat& f = currentFormat();
  double height = f.pageHeight;
  if (f.printMode == 1)
    height = f.pageHeight - (f.bodyFrameBottom - f.bodyFrameTop) + double(f.entryHeight) * reportState().dataRecordCount;
  const double z = state().zoom;
  Picture2->setPage(&page_, QSize(int(f.pageWidth * z * kPxPerMm), int(height * z * kPxPerMm)));
  picObject->setFixedSize(int(f.pageWidth * kPxPerMm), int(f.pageHeight * kPxPerMm));
}

void FrmDesPrev::redrawDesigner(int16_t toPrinter, int16_t page, int16_t keepMemoPages) {
  ui::WaitCursor wait;
  PntState& s = state();
  ReportPrintState& r = reportState();
  const int16_t thisPage = chkThisPage->isChecked() ? 1 : 0;
  if (toPrinter == 1) {
    PrinterCanvas pc = openPrinterCanvas();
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
  page_ = backend.picture(0);
  Picture2->update();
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
  }
  CmdP->setEnabled(page != 1 && currentFormat().printMode != 1);
  redrawDesigner(0, int16_t(vb::Val(txtCurPage->text())), 0);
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
  redrawDesigner(0, int16_t(std::max(1.0, vb::Val(txtCurPage->text()))), 0);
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
  redrawDesigner(1, int16_t(std::max(1.0, vb::Val(txtCurPage->text()))), 0);
}

void FrmDesPrev::CmdCancel_Click() {
  reportState().memoPages = QStringList{QString()};
  state().pdf.reset();
  close();
}

void FrmDesPrev::cmdlist_Click(int index) {
  if (index == 0) {
    picObject->rebuildItemControls();
    Picture2->hide();
    picObject->show();
  } else {
    picObject->hide();
    Picture2->show();
    SetNewPage();
  }
}

}  // namespace zk_Pnt
