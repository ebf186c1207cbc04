#include "zk_Kq_Ocx/frmKqMachineSelect.h"

#include "db/Error.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/mdlKqClock.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "zk_Kq_Ocx/mdl_Conn.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <cstdio>

namespace zk_Kq_Ocx {

frmKqMachineSelect::frmKqMachineSelect(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqMachineSelect"));
  setWindowTitle(QStringLiteral("考勤机选型"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSizeTw(4320, 2460);
  auto row = [&](const QString& caption, int top) {
    auto* label = new QLabel(caption, this);
    place(label, 240, top + 45, 1200, 255);
    auto* box = new QComboBox(this);
    place(box, 1440, top, 2640, 315);
    return box;
  };
  CboModeType = row(QStringLiteral("考勤机选型:"), 240);
  CboType = row(QStringLiteral("刷卡模式:"), 720);
  CboLen = row(QStringLiteral("卡号长度:"), 1200);
  cmdSave = new QPushButton(QStringLiteral("存盘(&S)"), this);
  place(cmdSave, 1560, 1860, 1200, 375);
  CmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  place(CmdQuit, 2880, 1860, 1200, 375);

  connect(cmdSave, &QPushButton::clicked, this, &frmKqMachineSelect::cmdSave_Click);
  connect(CmdQuit, &QPushButton::clicked, this, [this] { unloadAsked(); });
  setCancelButton(CmdQuit);
  shared::setFormFont(*this, kq().Language);
  trackInput();
}

void frmKqMachineSelect::Form_Load() {
  shared::centerForm(*this);
  CboModeType->clear();
  CboModeType->addItems({QString(), QStringLiteral("JBC2000E型")});
  CboModeType->setCurrentIndex(0);
  CboType->clear();
  CboType->addItems({QStringLiteral("普通模式"), QStringLiteral("注册模式")});
  CboType->setToolTip(QStringLiteral("注册模式：每个刷卡ID与某个“考勤机”绑定，只能从该考勤机中读出刷卡数据。"));
  CboType->setCurrentIndex(0);
  CboLen->clear();
  for (int n = kMinCardLength; n <= kMaxCardLength; ++n) CboLen->addItem(QString::number(n));
  CboLen->setCurrentIndex(0);
  loadClockModel();
}

void frmKqMachineSelect::loadClockModel() {
  try {
    const ClockModel m = zk_Kq_Ocx::loadClockModel();
    if (m.machineType >= 0 && m.machineType < CboModeType->count()) CboModeType->setCurrentIndex(m.machineType);
    if (m.idMode >= 0 && m.idMode < CboType->count()) CboType->setCurrentIndex(m.idMode);
    CboLen->setCurrentIndex(m.idLength - kMinCardLength);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmKqMachineSelect.loadClockModel: %s\n", e.what());
    showMessage(e.message(), ui::vbExclamation);
  }
}

bool frmKqMachineSelect::cmdSave_Click() {
  ClockModel m;
  m.machineType = int16_t(CboModeType->currentIndex());
  m.idMode = int16_t(CboType->currentIndex());
  m.idLength = CboLen->currentText().toInt();
  try {
    saveClockModel(m);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmKqMachineSelect.saveClockModel: %s\n", e.what());
    showMessage(e.message(), ui::vbExclamation);
    return false;
  }
  setInputSaved();
  showMessage(QStringLiteral("数据保存完毕!"), ui::vbInformation);
  unload();
  return true;
}

void openMachineSelectWindow(const WindowRequest&) {
  frmKqMachineSelect form;
  ui::showModal(form);
}

}  // namespace zk_Kq_Ocx
