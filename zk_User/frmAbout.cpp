#include "zk_User/frmAbout.h"

#include "shell/Shell.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "zk_User/StatusPanels.h"
#include "zk_User/UserState.h"
#include "zk_User/mdlResource.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace zk_User {

namespace {

QPixmap brandMark() {
  QPixmap pm(22, 22);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 90, 170));
  p.drawRoundedRect(QRectF(1, 1, 20, 20), 5, 5);
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(15);
  p.setFont(f);
  p.drawText(QRectF(1, 1, 20, 20), Qt::AlignCenter, QStringLiteral("Z"));
  return pm;
}

}  // namespace

frmAbout::frmAbout(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSizeTw(6360, 3900);

  picIcon = new QLabel(this);
  Lbltitle = new QLabel(this);
  imgBrand = new QLabel(this);
  lblVer = new QLabel(this);
  lblVersion = new QLabel(this);
  lblCopyRight = new QLabel(this);
  lblCompany = new QLabel(this);
  Label1 = new QLabel(this);
  lblWeb = new QLabel(this);
  cmdHome = new QPushButton(this);
  cmdMail = new QPushButton(this);
  cmdOK = new QPushButton(this);
  cmdSysInfo = new QPushButton(this);
  auto* line = new QLabel(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);

  Lbltitle->setObjectName(QStringLiteral("Lbltitle"));
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblCopyRight->setObjectName(QStringLiteral("lblCopyRight"));
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
  QFont big = Lbltitle->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.6);
  Lbltitle->setFont(big);
  picIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48));
  picIcon->setAlignment(Qt::AlignCenter);
  imgBrand->setPixmap(brandMark());
  lblWeb->setStyleSheet(QStringLiteral("color: #0000c0; text-decoration: underline;"));
  cmdOK->setDefault(true);
  for (QPushButton* b : {cmdHome, cmdMail, cmdSysInfo}) b->setAutoDefault(false);

  place(picIcon, 240, 240, 720, 720);
  place(Lbltitle, 1140, 240, 3600, 480);
  place(imgBrand, 4800, 270, 330, 330);
  place(lblVer, 1140, 780, 900, 285);
  place(lblVersion, 2040, 780, 2700, 285);
  place(lblCopyRight, 1140, 1140, 5000, 285);
  place(line, 240, 1560, 5880, 30);
  place(lblCompany, 1140, 1740, 3600, 285);
  place(Label1, 1140, 2070, 3600, 285);
  place(lblWeb, 1140, 2400, 3600, 285);
  place(cmdOK, 4800, 2880, 1320, 375);
  place(cmdSysInfo, 4800, 3330, 1320, 375);
  place(cmdHome, 1140, 3330, 1500, 375);
  place(cmdMail, 2760, 3330, 1500, 375);
  setCancelButton(cmdOK);

  connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
  connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
  connect(cmdHome, &QPushButton::clicked, this, &frmAbout::cmdHome_Click);
  connect(cmdMail, &QPushButton::clicked, this, &frmAbout::cmdMail_Click);
}

void frmAbout::Form_Load() {
  ui::centerForm(*this);
  setFormFont(*this);
  setCaptions();
  lblVersion->setText(state().UserName);

  const int titleRight = ui::pxToTwips(Lbltitle->x() + Lbltitle->sizeHint().width());
  imgBrand->move(ui::twipsToPx(titleRight + 100), imgBrand->y());
  imgBrand->show();

  if (hostBrandDiffers()) {
    lblCopyRight->setText(ownerNotice());
    for (QWidget* w : {static_cast<QWidget*>(cmdHome), static_cast<QWidget*>(cmdMail),
                       static_cast<QWidget*>(lblCompany), static_cast<QWidget*>(Label1),
                       static_cast<QWidget*>(lblWeb)})
      w->hide();
  }
}

void frmAbout::setCaptions() {
  const UserState& s = state();
  setWindowTitle(getResText(910) + QStringLiteral(" ") + s.accName);
  Lbltitle->setText(s.accName);
  lblVer->setText(getResText(212) + QStringLiteral(":"));
  lblCopyRight->setText(getResText(1) + getResText(100) + QStringLiteral(" (C) 2000-") +
                        QString::number(QDate::currentDate().year()));
  lblCompany->setText(getResText(213));
  Label1->setText(getResText(907));
  lblWeb->setText(getResText(908));
  cmdHome->setText(getResText(215));
  cmdMail->setText(getResText(216));
  cmdMail->setProperty("tag", getResText(909));
  cmdOK->setText(getResText(12));
  cmdSysInfo->setText(getResText(214));
}

std::vector<frmAbout::Program> frmAbout::sysInfoPrograms() {
  return {{QStringLiteral("msinfo32"), {}},
          {QStringLiteral("kinfocenter"), {}},
          {QStringLiteral("hardinfo2"), {}},
          {QStringLiteral("hardinfo"), {}},
          {QStringLiteral("gnome-control-center"), {QStringLiteral("info-overview")}}};
}

bool frmAbout::StartSysInfo() {
  for (const Program& p : sysInfoPrograms()) {
    const QString found = shell::findProgram({p.name});
    if (found.isEmpty()) continue;
    if (shell::startProgram(found, p.args)) return true;
    break;  // found but would not start: the same failure as none
  }
  ui::MsgBox(QStringLiteral("System Information Error"), ui::vbOKOnly, windowTitle());
  return false;
}

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }
void frmAbout::cmdHome_Click() { shell::openDocument(lblWeb->text()); }
void frmAbout::cmdMail_Click() { shell::openDocument(cmdMail->property("tag").toString()); }
void frmAbout::cmdOK_Click() { unload(); }

}  // namespace zk_User
