#include "zk_Gz_Ocx/frmGz_GzbMonth.h"

#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "zk_Gz_Ocx/mdlGzConn.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zk_Gz_Ocx {

frmGz_GzbMonth::frmGz_GzbMonth(const QStringList& months, QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmGz_GzbMonth"));
  setWindowTitle(QStringLiteral("工资年月"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSizeTw(3480, 3600);
  Label1 = new QLabel(QStringLiteral("选择<工资表>年月："), this);
  List1 = new QListWidget(this);
  asAssisPopup1 = new QPushButton(QStringLiteral("确定"), this);
  asAssisPopup2 = new QPushButton(QStringLiteral("退出>>"), this);
  place(Label1, 120, 120, 3000, 255);
  place(List1, 120, 420, 3240, 2460);
  place(asAssisPopup1, 720, 3000, 1200, 375);
  place(asAssisPopup2, 2100, 3000, 1200, 375);
  asAssisPopup1->setDefault(true);
  setCancelButton(asAssisPopup2);
  for (const QString& m : months) List1->addItem(m.left(4) + QStringLiteral("年") + m.mid(4) + QStringLiteral("月"));
  connect(asAssisPopup1, &QPushButton::clicked, this, &frmGz_GzbMonth::confirm);
  connect(List1, &QListWidget::itemDoubleClicked, this, &frmGz_GzbMonth::confirm);
  connect(asAssisPopup2, &QPushButton::clicked, this, [this] {
    chosen_.clear();
    unload(ui::vbFormCode);
  });
  shared::setFormFont(*this, gz().Language);
}

void frmGz_GzbMonth::Form_Load() {
  ui::centerForm(*this);
  setWindowTitle(QStringLiteral("历史数据资料"));
}

void frmGz_GzbMonth::confirm() {
  QListWidgetItem* it = List1->currentItem();
  if (!it || !it->isSelected()) {
    showMessage(QStringLiteral("请选择数据项!"));
    return;
  }
  chosen_ = it->text();
  unload(ui::vbFormCode);
}

QString chooseStoredMonth(const QStringList& months) {
  frmGz_GzbMonth f(months);
  ui::showModal(f);
  return f.chosen();
}

}  // namespace zk_Gz_Ocx
