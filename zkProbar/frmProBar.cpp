#include "zkProbar/frmProBar.h"

#include "shared/Helpers.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"
#include "zkProbar/zkProBar.h"

#include <QGuiApplication>
#include <QScreen>

namespace zkProbar {

frmProBar::frmProBar(QWidget* parent) : ui::Form(parent) {
  // A small tool window above every other window that never takes the focus.
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                 Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QStringLiteral("Zorvik软件"));
  setFixedSizeTw(4725, 1395);

  lblTitle = new QLabel(QStringLiteral("Processing ..."), this);
  place(lblTitle, 210, 135, 4410, 375);

  Picture1 = new QFrame(this);
  Picture1->setFrameShape(QFrame::Box);
  Picture1->setLineWidth(1);
  Picture1->setAutoFillBackground(true);
  place(Picture1, 195, 540, 4365, 300);

  Label2 = new QLabel(Picture1);
  Label2->setAutoFillBackground(true);
  Label2->setGeometry(Picture1->contentsRect().left(), Picture1->contentsRect().top(), ui::twipsToPx(30),
                      ui::twipsToPx(270));

  Label1 = new QLabel(QStringLiteral("0%"), Picture1);
  Label1->setAlignment(Qt::AlignCenter);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  f.setBold(true);
  Label1->setFont(f);
  Label1->setAttribute(Qt::WA_TranslucentBackground);
  Label1->move(ui::twipsToPx(1995), ui::twipsToPx(15));
  Label1->adjustSize();

  lblSubTitle = new QLabel(this);
  place(lblSubTitle, 195, 1005, 3285, 465);
  lblSubTitle->hide();

  cmdCancel = new QPushButton(QStringLiteral("Stop"), this);
  cmdCancel->setFocusPolicy(Qt::NoFocus);
  place(cmdCancel, 3600, 990, 960, 330);
  setCancelButton(cmdCancel);

  // Design colours: a white trough, a blue bar, a red percentage.
  QPalette p = Picture1->palette();
  p.setColor(QPalette::Window, Qt::white);
  Picture1->setPalette(p);
  p = Label2->palette();
  p.setColor(QPalette::Window, QColor(0, 0, 255));
  Label2->setPalette(p);
  p = Label1->palette();
  p.setColor(QPalette::WindowText, QColor(255, 0, 0));
  Label1->setPalette(p);

  connect(cmdCancel, &QPushButton::clicked, this, &frmProBar::cmdCancel_Click);
}

void frmProBar::Form_Load() {
  // Centred until Refresh places it.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->geometry();
    move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
  }
}

void frmProBar::showEvent(QShowEvent* event) {
  shared::setFormFont(*this, libraryLanguage());
  layoutControls();
  ui::Form::showEvent(event);
}

void frmProBar::resizeEvent(QResizeEvent* event) {
  ui::Form::resizeEvent(event);
  layoutControls();
}

void frmProBar::layoutControls() {
  const int margin = Picture1->x();
  Picture1->resize(width() - 2 * margin, Picture1->height());
  cmdCancel->move(Picture1->x() + Picture1->width() - cmdCancel->width(), cmdCancel->y());
  placePercent();
}

void frmProBar::placePercent() {
  // Sized to its text each time: "100%" and a larger language font must show whole.
  Label1->adjustSize();
  Label1->move((Picture1->contentsRect().width() - Label1->width()) / 2, Label1->y());
}

int frmProBar::troughWidthTw() const { return ui::pxToTwips(Picture1->contentsRect().width()); }

void frmProBar::setPercent(int value) {
  // The bar cannot be narrower than nothing; a negative value shows an empty bar.
  const int widthTw = troughWidthTw() * std::max(value, 0) / 100;
  Label2->resize(ui::twipsToPx(widthTw), Label2->height());
  Label1->setText(QString::number(value) + QLatin1Char('%'));
  placePercent();
}

void frmProBar::showSliver() {
  Label2->resize(std::max(1, ui::twipsToPx(troughWidthTw() / 300)), Label2->height());
}

void frmProBar::StopFlag() {
  setStopActionFlag();
  unload();
  ui::setHourglass(false);
}

}  // namespace zkProbar
