#include "zk_Kq_Ocx/frmKqMachineSet.h"

#include "db/Error.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/mdlKqClock.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_Public.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <functional>

namespace zk_Kq_Ocx {

namespace {

constexpr int kLeftWidth = 6000;

void guarded(const char* where, const std::function<void()>& work) {
  try {
    work();
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmKqMachineSet.%s: %s\n", where, e.what());
    showMessage(e.message(), ui::vbExclamation);
  }
}

QLabel* blueLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(QStringLiteral("color: blue;"));
  return l;
}

void select(QComboBox* box, int position) {
  if (position >= 0 && position < box->count()) box->setCurrentIndex(position);
}

}  // namespace

frmKqMachineSet::frmKqMachineSet(QWidget* parent) : ui::Form(parent) {
  setObjectName(QStringLiteral("frmKqMachineSet"));
  setWindowTitle(QStringLiteral("考勤机档案管理"));
  setFixedSizeTw(9300, 4800);

  Frame1 = new QGroupBox(this);
  place(Frame1, 60, 0, kLeftWidth, 4740);
  ui::place(blueLabel(QStringLiteral("考勤机选择:"), Frame1), 120, 240, 1300, 255);
  CmdAdd = new QPushButton(QStringLiteral("新增(&A)"), Frame1);
  ui::place(CmdAdd, 2280, 180, 1140, 375);
  CmdDel = new QPushButton(QStringLiteral("删除(&D)"), Frame1);
  ui::place(CmdDel, 3480, 180, 1140, 375);
  CmdQuit2 = new QPushButton(QStringLiteral("退出>>"), Frame1);
  ui::place(CmdQuit2, 4680, 180, 1140, 375);
  auto* border = new QFrame(Frame1);
  border->setStyleSheet(QStringLiteral("QFrame { border: 2px solid green; }"));
  ui::place(border, 90, 630, 5820, 3480);
  Grid1 = new grid::Grid(Frame1);
  ui::place(Grid1, 120, 660, 5760, 3420);
  CmdSave2 = new QPushButton(QStringLiteral("确定(&O)"), Frame1);
  ui::place(CmdSave2, 3480, 4200, 1140, 375);
  cmdCancel = new QPushButton(QStringLiteral("取消>>"), Frame1);
  ui::place(cmdCancel, 4680, 4200, 1140, 375);

  Frame2 = new QGroupBox(this);
  place(Frame2, kLeftWidth + 120, 0, 3060, 4740);
  ui::place(blueLabel(QStringLiteral("通讯设置:"), Frame2), 120, 240, 1300, 255);
  auto list = [&](const QString& caption, int top, const QStringList& entries) {
    ui::place(new QLabel(caption, Frame2), 120, top + 45, 1100, 255);
    auto* box = new QComboBox(Frame2);
    box->addItems(entries);
    ui::place(box, 1260, top, 1620, 315);
    return box;
  };
  CboCom = list(QStringLiteral("串口选择:"), 720, {"COM1", "COM2", "COM3", "COM4"});
  CboRate = list(QStringLiteral("波特率:"), 1260, {"1200", "2400", "4800", "9600", "14400", "19200", "38400", "57600"});
  CboDataLoca = list(QStringLiteral("数据位:"), 1800, {"4", "5", "6", "7", "8"});
  CboCheck = list(QStringLiteral("奇偶校验:"), 2340,
                  {QStringLiteral("偶校验"), QStringLiteral("奇校验"), QStringLiteral("无"), QStringLiteral("标记"),
                   QStringLiteral("空")});
  Cbohalt = list(QStringLiteral("停止位:"), 2880, {"1", "1.5", "2"});
  CmdSave1 = new QPushButton(QStringLiteral("存盘(&S)"), Frame2);
  ui::place(CmdSave1, 240, 4200, 1200, 375);
  CmdQuit1 = new QPushButton(QStringLiteral("退出>>"), Frame2);
  ui::place(CmdQuit1, 1620, 4200, 1200, 375);

  connect(Grid1, &grid::Grid::Click, this, &frmKqMachineSet::Grid1_Click);
  connect(CmdAdd, &QPushButton::clicked, this, &frmKqMachineSet::CmdAdd_Click);
  connect(CmdDel, &QPushButton::clicked, this, &frmKqMachineSet::CmdDel_Click);
  connect(CmdSave2, &QPushButton::clicked, this, &frmKqMachineSet::CmdSave2_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmKqMachineSet::cmdCancel_Click);
  connect(CmdSave1, &QPushButton::clicked, this, &frmKqMachineSet::CmdSave1_Click);
  connect(CmdQuit1, &QPushButton::clicked, this, [this] { unloadAsked(); });
  connect(CmdQuit2, &QPushButton::clicked, this, [this] { unloadAsked(); });
  shared::setFormFont(*this, kq().Language);
  trackInput();
}

void frmKqMachineSet::Form_Load() {
  CmdSave2->hide();
  cmdCancel->hide();
  if (style == 1) {
    CmdAdd->hide();
    CmdDel->hide();
    CmdQuit2->hide();
    setCancelButton(CmdQuit1);
    for (QComboBox* box : {CboCom, CboRate, CboDataLoca, CboCheck, Cbohalt}) box->setCurrentIndex(0);
  } else {
    Frame2->hide();
    setFixedSizeTw(kLeftWidth + 120, heightTw());
    setCancelButton(CmdQuit2);
  }
  shared::centerForm(*this);
  setClockListHeadings();
  lockClockList(true);
  loadClockList();
}

void frmKqMachineSet::setClockListHeadings() {
  Grid1->setMaxRows(0);
  Grid1->setMaxCols(4);
  Grid1->setMaxRows(1);
  const char* headings[] = {"出厂机号", "编号", "放置地点", "上读取时间"};
  const double widths[] = {9, 7, 12, 12};
  for (int c = 1; c <= 4; ++c) {
    Grid1->SetText(c, 0, QString::fromUtf8(headings[c - 1]));
    Grid1->setColWidth(c, widths[c - 1]);
  }
}

void frmKqMachineSet::lockClockList(bool locked) {
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, locked);
  Grid1->setOperationMode(locked ? grid::Grid::RowMode : grid::Grid::Normal);
  Grid1->setColHidden(4, !locked);
}

void frmKqMachineSet::loadClockList() {
  guarded("loadClockList", [this] {
    PortPositions first;
    const std::vector<ClockRow> rows = loadClocks(true, &first);
    shownId_ = rows.empty() ? QString() : rows.front().machineId;
    select(CboCom, first.comm);
    select(CboRate, first.rate);
    select(CboDataLoca, first.data);
    select(CboCheck, first.odd);
    select(Cbohalt, first.stop);
    Grid1->setRedraw(false);
    Grid1->setMaxRows(0);
    Grid1->setMaxRows(int(rows.size()));
    int r = 0;
    for (const ClockRow& row : rows) {
      ++r;
      Grid1->SetText(1, r, row.machineId);
      Grid1->SetText(2, r, row.code);
      Grid1->SetText(3, r, row.location);
      Grid1->SetText(4, r, row.lastTime);
    }
    Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, Grid1->operationMode() == grid::Grid::RowMode);
    fitColumnsToContent(*Grid1);
    Grid1->setRedraw(true);
  });
}

void frmKqMachineSet::showPortSettings(const QString& machineId) {
  guarded("showPortSettings", [&] {
    const std::optional<PortPositions> p = clockPorts(machineId);
    if (!p) return;
    shownId_ = machineId;
    select(CboCom, p->comm);
    select(CboRate, p->rate);
    select(CboDataLoca, p->data);
    select(CboCheck, p->odd);
    select(Cbohalt, p->stop);
  });
}

void frmKqMachineSet::Grid1_Click(int, int row) {
  if (style != 1 || row < 1 || row > Grid1->MaxRows()) return;
  const QString id = Grid1->GetText(1, row);
  if (id == shownId_ && hasUnsavedInput()) return;  // its picks stay, not read back over
  // Another clock's settings replace the picks: those of the clock shown are asked about first.
  if (hasUnsavedInput() && !confirmDropInput()) {
    for (int r = 1; r <= Grid1->MaxRows(); ++r)
      if (Grid1->GetText(1, r) == shownId_) Grid1->SetActiveCell(1, r);
    return;
  }
  showPortSettings(id);
  setInputSaved();
}

bool frmKqMachineSet::savePorts(const QString& id) {
  if (id.isEmpty()) return false;  // nothing to store: no word of a save
  bool saved = false;
  guarded("CmdSave1_Click", [&] {
    saved = saveClockPorts(id, {int16_t(CboCom->currentIndex()), int16_t(CboRate->currentIndex()),
                                int16_t(CboDataLoca->currentIndex()), int16_t(CboCheck->currentIndex()),
                                int16_t(Cbohalt->currentIndex())});
  });
  if (!saved) return false;
  setInputSaved();
  showMessage(QStringLiteral("数据存盘完毕！"), ui::vbInformation);
  return true;
}

void frmKqMachineSet::CmdSave1_Click() {
  const int row = Grid1->ActiveRow();
  savePorts(row >= 1 && row <= Grid1->MaxRows() ? Grid1->GetText(1, row) : QString());
}

bool frmKqMachineSet::saveTypedInput() { return style == 1 ? savePorts(shownId_) : CmdSave2_Click(); }

void frmKqMachineSet::CmdAdd_Click() {
  Grid1->setMaxRows(0);
  Grid1->setMaxRows(1);
  lockClockList(false);
  Grid1->SetActiveCell(1, 1);
  CmdAdd->setEnabled(false);
  CmdDel->setEnabled(false);
  CmdQuit2->setEnabled(false);
  CmdSave2->show();
  cmdCancel->show();
  setCancelButton(cmdCancel);
}

bool frmKqMachineSet::CmdSave2_Click() {
  Grid1->SetActiveCell(1, 1);  // ends an open edit
  const QString id = Grid1->GetText(1, 1);
  if (id.isEmpty()) return false;
  bool saved = false;
  guarded("CmdSave2_Click", [&] { saved = saveClock(id, Grid1->GetText(2, 1), Grid1->GetText(3, 1)); });
  if (!saved) return false;
  setInputSaved();
  showMessage(QStringLiteral("数据存盘完毕！"), ui::vbInformation);
  leaveAdd();
  return true;
}

void frmKqMachineSet::cmdCancel_Click() {
  if (!confirmDropInput()) return;
  leaveAdd();
}

void frmKqMachineSet::leaveAdd() {
  CmdAdd->setEnabled(true);
  CmdDel->setEnabled(true);
  CmdQuit2->setEnabled(true);
  CmdSave2->hide();
  cmdCancel->hide();
  setCancelButton(CmdQuit2);
  lockClockList(true);
  loadClockList();
}

void frmKqMachineSet::CmdDel_Click() {
  const int row = Grid1->ActiveRow();
  if (row < 1 || row > Grid1->MaxRows()) return;
  const QString id = Grid1->GetText(1, row);
  if (id.isEmpty()) return;
  if (showMessage(QStringLiteral("删除刷卡机: 编号 ") + id + QStringLiteral(" ?"), ui::vbQuestion | ui::vbOKCancel) !=
      ui::vbOK)
    return;
  bool deleted = false;
  guarded("CmdDel_Click", [&] {
    deleteClock(id);
    deleted = true;
  });
  if (!deleted) return;
  Grid1->DeleteRows(row, 1);
  Grid1->setMaxRows(Grid1->MaxRows() - 1);
}

void openMachineSetWindow(const WindowRequest& request) {
  frmKqMachineSet form;
  for (const auto& [name, value] : request.props)
    if (name.compare(QLatin1String("style"), Qt::CaseInsensitive) == 0) form.style = uint8_t(vb::Val(value.toString()));
  ui::showModal(form);
}

}  // namespace zk_Kq_Ocx
