#include "zk_Kh_Ocx/frmPhoto.h"

#include "settings/Settings.h"
#include "shared/Helpers.h"
#include "vb/Conv.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/mdlKhResource.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zk_Kh_Ocx {

namespace {

const QString kApp = QStringLiteral("Belmoth");
const QString kSection = QStringLiteral("zkCard");

QString get(const char* key, const char* def) {
  return settings::GetSetting(kApp, kSection, QString::fromLatin1(key), QString::fromLatin1(def));
}

void put(const char* key, const QString& value) { settings::SaveSetting(kApp, kSection, QString::fromLatin1(key), value); }

// Sizes must stay numbers for the card window: an empty box saves the default.
QString sizeText(const QLineEdit* box, const char* def) {
  const QString t = box->text().trimmed();
  return vb::IsNumeric(vb::Variant(t)) && vb::Val(t) > 0 ? t : QString::fromLatin1(def);
}

}  // namespace

PhotoSettings loadPhotoSettings() {
  PhotoSettings s;
  s.PhotoType = int(vb::Val(get("PhotoType", "1")));
  s.PhotoShow = int(vb::Val(get("PhotoShow", "1")));
  s.PhotoSize = int(vb::Val(get("PhotoSize", "1")));
  const QString h = get("PhotoLenth", "94.62"), w = get("PhotoWidth", "61.9");
  s.heightTw = (vb::IsNumeric(vb::Variant(h)) ? vb::Val(h) : 94.62) * 56.7;
  s.widthTw = (vb::IsNumeric(vb::Variant(w)) ? vb::Val(w) : 61.9) * 56.7;
  return s;
}

frmPhoto::frmPhoto(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmPhoto"));
  setWindowTitle(QStringLiteral("图像设置"));
  fraShow = new QGroupBox(QStringLiteral("图像显示方式"), this);
  const char* shows[] = {"原图大小显示", "固定长宽比例显示", "固定显示区域，图像可伸缩"};
  for (int i = 0; i < 3; ++i) {
    optShow[i] = new QRadioButton(QString::fromUtf8(shows[i]), fraShow);
    optShow[i]->setGeometry(150 / 15, (330 + i * 360) / 15, 3600 / 15, 330 / 15);
  }
  fraType = new QGroupBox(QStringLiteral("显示内容"), this);
  optType[0] = new QRadioButton(QStringLiteral("照片（数据库）"), fraType);
  optType[1] = new QRadioButton(QStringLiteral("图片（文件夹）"), fraType);
  optType[0]->setGeometry(150 / 15, 330 / 15, 1800 / 15, 330 / 15);
  optType[1]->setGeometry(2000 / 15, 330 / 15, 1800 / 15, 330 / 15);
  txtFolder = new QLineEdit(fraType);
  txtFolder->setReadOnly(true);
  txtFolder->setGeometry(150 / 15, 720 / 15, 3650 / 15, 330 / 15);
  fraSize = new QGroupBox(QStringLiteral("显示区域 (单位：mm)"), this);
  chkSize = new QCheckBox(QStringLiteral("固定为“条件查询窗”大小"), fraSize);
  chkSize->setGeometry(150 / 15, 330 / 15, 3600 / 15, 330 / 15);
  auto* lblLen = new QLabel(QStringLiteral("长度："), fraSize);
  auto* lblWid = new QLabel(QStringLiteral("宽度："), fraSize);
  lblLen->setGeometry(150 / 15, 750 / 15, 700 / 15, 300 / 15);
  lblWid->setGeometry(2000 / 15, 750 / 15, 700 / 15, 300 / 15);
  for (int i = 0; i < 2; ++i) {
    txtSize[i] = new QLineEdit(fraSize);
    txtSize[i]->setObjectName(QStringLiteral("txtSize%1").arg(i));
    // Numbers only; the length is free (a limit far beyond any size).
    installKeyLen(txtSize[i], 32767, true);
  }
  txtSize[0]->setGeometry(850 / 15, 720 / 15, 1000 / 15, 330 / 15);
  txtSize[1]->setGeometry(2700 / 15, 720 / 15, 1000 / 15, 330 / 15);
  cmdSave = new QPushButton(QStringLiteral("确定(&O)"), this);
  cmdCancel = new QPushButton(QStringLiteral("取消>>"), this);
  cmdSave->setDefault(true);
  setCancelButton(cmdCancel);

  place(fraShow, 120, 120, 4000, 1500);
  place(fraType, 120, 1700, 4000, 1200);
  place(fraSize, 120, 2980, 4000, 1200);
  place(cmdSave, 1000, 4300, 1450, 390);
  place(cmdCancel, 2620, 4300, 1450, 390);
  setFixedSizeTw(4240, 4860);

  connect(chkSize, &QCheckBox::toggled, this, &frmPhoto::chkSize_Click);
  connect(cmdSave, &QPushButton::clicked, this, &frmPhoto::cmdSave_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmPhoto::cmdCancel_Click);
  trackInput();
}

void frmPhoto::Form_Load() {
  shared::centerForm(*this);
  const int show = int(vb::Val(get("PhotoShow", "1")));
  optShow[show >= 0 && show <= 2 ? show : 1]->setChecked(true);
  const int type = int(vb::Val(get("PhotoType", "1")));
  optType[type == 0 ? 0 : 1]->setChecked(true);
  chkSize->setChecked(vb::Val(get("PhotoSize", "1")) != 0);
  chkSize_Click();
  txtSize[0]->setText(get("PhotoLenth", "94.62"));
  txtSize[1]->setText(get("PhotoWidth", "61.9"));
  txtFolder->setText(shared::trimPath(kh().PowerPath) + QStringLiteral("\\graphics\\"));
}

void frmPhoto::chkSize_Click() {
  for (QLineEdit* t : txtSize) t->setEnabled(!chkSize->isChecked());
}

void frmPhoto::cmdSave_Click() {
  put("PhotoShow", QString::number(optShow[0]->isChecked() ? 0 : optShow[1]->isChecked() ? 1 : 2));
  put("PhotoType", QString::number(optType[0]->isChecked() ? 0 : 1));
  put("PhotoSize", QString::number(chkSize->isChecked() ? 1 : 0));
  put("PhotoLenth", sizeText(txtSize[0], "94.62"));
  put("PhotoWidth", sizeText(txtSize[1], "61.9"));
  setInputSaved();
  unload();
}

void frmPhoto::cmdCancel_Click() { unloadAsked(); }

bool frmPhoto::saveTypedInput() {
  cmdSave_Click();
  return true;
}

}  // namespace zk_Kh_Ocx
