#include "zk_User/frmTip.h"

#include "settings/Settings.h"
#include "shared/Helpers.h"
#include "shell/Shell.h"
#include "ui/Twips.h"
#include "zk_User/UserState.h"
#include "zk_User/mdlResource.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStyle>

namespace zk_User {

namespace {

// Files made on this system are UTF-8; older ones are in the Chinese code page.
QString decodeTips(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) {
    QStringDecoder gbk("GB18030");
    text = gbk.decode(bytes);
  }
  if (text.startsWith(QChar(0xfeff))) text.remove(0, 1);
  return text;
}

}  // namespace

frmTip::frmTip(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmTip"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSizeTw(6780, 3420);

  picTip = new QLabel(this);
  lblDoyouKnow = new QLabel(this);
  lblTipText = new QLabel(this);
  cmdOK = new QPushButton(this);
  cmdNextTip = new QPushButton(this);
  chkLoadTipsAtStartup = new QCheckBox(this);

  lblTipText->setObjectName(QStringLiteral("lblTipText"));
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
  chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));

  picTip->setAutoFillBackground(true);
  picTip->setStyleSheet(QStringLiteral("background: #808080;"));
  picTip->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  picTip->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32));
  auto* paper = new QLabel(this);
  paper->setAutoFillBackground(true);
  paper->setStyleSheet(QStringLiteral("background: white; border: 1px solid #808080;"));
  QFont big = lblDoyouKnow->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.5);
  lblDoyouKnow->setFont(big);
  lblTipText->setWordWrap(true);
  lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblTipText->setTextFormat(Qt::PlainText);
  cmdOK->setDefault(true);
  cmdNextTip->setAutoDefault(false);

  place(paper, 120, 120, 5040, 2640);
  place(picTip, 120, 120, 720, 2640);
  place(lblDoyouKnow, 960, 240, 4080, 420);
  place(lblTipText, 960, 780, 4080, 1900);
  place(cmdOK, 5340, 120, 1320, 375);
  place(cmdNextTip, 5340, 600, 1320, 375);
  place(chkLoadTipsAtStartup, 120, 2940, 4500, 315);
  paper->lower();
  setCancelButton(cmdOK);  // Esc answers as OK does

  connect(cmdOK, &QPushButton::clicked, this, &frmTip::cmdOK_Click);
  connect(cmdNextTip, &QPushButton::clicked, this, &frmTip::cmdNextTip_Click);
}

void frmTip::Form_Load() {
  ui::centerForm(*this);
  setFormFont(*this);
  setCaptions();
  tipFileName_ = QStringLiteral("zkTip") + QString::number(state().Language) + QStringLiteral(".txt");
  chkLoadTipsAtStartup->setChecked(settings::GetSettingInt(kTipsApp, kTipsSection, kTipsKey, 0) != 0);
  const QString folder = state().PowerPath;
  const QString path =
      folder.isEmpty() ? QString() : shell::joinPath(shared::trimPath(folder), QStringLiteral("\\") + tipFileName_);
  if (!LoadTips(path)) {
    lblTipText->setText(QStringLiteral("[") + tipFileName_ + QStringLiteral("]: ") + getResText(68) +
                        getResText(106) + QStringLiteral(".") + QStringLiteral("\r\n\r\n") + getResText(203));
  }
}

void frmTip::Form_Unload(int& /*cancel*/) { tipList_.clear(); }

void frmTip::setCaptions() {
  setWindowTitle(getResText(201));
  lblDoyouKnow->setText(getResText(202));
  cmdOK->setText(getResText(12));
  cmdNextTip->setText(getResText(205) + QStringLiteral("(&N)"));
  chkLoadTipsAtStartup->setText(getResText(204));
}

bool frmTip::LoadTips(const QString& path) {
  if (path.isEmpty()) return false;
  QFile file(shell::localPath(path));
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return false;
  QString text = decodeTips(file.readAll());
  file.close();
  tipList_.clear();
  if (!text.isEmpty()) {
    if (text.endsWith(u'\n')) text.chop(1);
    for (QString line : text.split(u'\n')) {
      if (line.endsWith(u'\r')) line.chop(1);
      tipList_ << line;
    }
  }
  showRandomTip();
  return true;
}

void frmTip::showRandomTip() {
  if (tipList_.isEmpty()) return;
  tipIndex_ = int(QRandomGenerator::global()->bounded(tipList_.size())) + 1;
  DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip() {
  if (tipList_.isEmpty() || tipIndex_ < 1 || tipIndex_ > tipList_.size()) return;
  lblTipText->setText(tipList_.at(tipIndex_ - 1));
}

void frmTip::cmdNextTip_Click() { showRandomTip(); }

void frmTip::cmdOK_Click() {
  settings::SaveSetting(kTipsApp, kTipsSection, kTipsKey,
                        chkLoadTipsAtStartup->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  unload();
}

}  // namespace zk_User
