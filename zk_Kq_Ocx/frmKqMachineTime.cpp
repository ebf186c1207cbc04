/*
 * Sets a time clock's date and time, or takes a clock off line, through a serial port, and shows
 * what comes back. On loading, the window fills the grid with the registered clocks and stores the
 * port positions in ports. Both commands turn those into line settings, run a short-lived
 * ClockSession on the shared port, and pass incoming text to received. Until the user edits the
 * time, a one-second timer keeps the time picker moving. openMachineTimeWindow sets State before
 * the window loads, because Form_Load picks the title and buttons from it.
 */
#include "zk_Kq_Ocx/frmKqMachineTime.h"

#include "db/Error.h"
#include "grid/Grid.h"
#include "shared/Helpers.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zkClock/zk_clock.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/mdl_Public.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimeEdit>
#include <cstdio>

namespace zk_Kq_Ocx {

frmKqMachineTime::frmKqMachineTime(QWidget* parent)
    : ui::Form(parent), port(std::make_unique<SerialClockPort>()) {
  setObjectName(QStringLiteral("frmKqMachineTime"));
  setWindowTitle(QStringLiteral("设置考勤机时钟"));
  setFixedSizeTw(8760, 5400);

  place(new QLabel(QStringLiteral("日期:"), this), 180, 285, 600, 255);
  DTPDate = new QDateEdit(this);
  DTPDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  DTPDate->setCalendarPopup(true);
  place(DTPDate, 780, 240, 1560, 330);
  DTPTime = new QTimeEdit(this);
  DTPTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  place(DTPTime, 2460, 240, 1320, 330);
  zk_clock1 = new zkClock::zk_clock(this);
  place(zk_clock1, 180, 720, 2400, 2400);
  Text1 = new QPlainTextEdit(this);
  Text1->setReadOnly(true);
  place(Text1, 2700, 720, 4200, 2400);

  auto* gridLabel = new QLabel(QStringLiteral("考勤机选择:"), this);
  gridLabel->setStyleSheet(QStringLiteral("color: blue;"));
  place(gridLabel, 180, 3285, 1300, 255);
  ChkAll = new QCheckBox(QStringLiteral("全选"), this);
  place(ChkAll, 1560, 3240, 900, 300);
  Grid1 = new grid::Grid(this);
  place(Grid1, 180, 3600, 6720, 1620);

  CmdSet = new QPushButton(QStringLiteral("设置(&T)"), this);
  place(CmdSet, 7200, 240, 1320, 375);
  cmdClear = new QPushButton(QStringLiteral("清空数据"), this);
  place(cmdClear, 7200, 720, 1320, 375);
  CmdSet2 = new QPushButton(QStringLiteral("脱机"), this);
  place(CmdSet2, 7200, 1200, 1320, 375);
  CmdQuit = new QPushButton(QStringLiteral("退出>>"), this);
  place(CmdQuit, 7200, 1680, 1320, 375);
  Timer1.setInterval(1000);

  connect(&Timer1, &QTimer::timeout, this, &frmKqMachineTime::Timer1_Timer);
  connect(DTPTime, &QTimeEdit::timeChanged, this, [this] {
    // Only a change made by the user counts as an edit; the window's own updates set settingTime_
    // around setTime, which emits this same signal.
    if (!settingTime_) timeEdited = true;
  });
  connect(ChkAll, &QCheckBox::clicked, this, &frmKqMachineTime::ChkAll_Click);
  connect(CmdSet, &QPushButton::clicked, this, &frmKqMachineTime::setMachineClock);
  connect(CmdSet2, &QPushButton::clicked, this, &frmKqMachineTime::setMachineOffline);
  // "清空数据" has no clock command to send.
  connect(CmdQuit, &QPushButton::clicked, this, [this] { unload(); });
  setCancelButton(CmdQuit);
  shared::setFormFont(*this, kq().Language);
}

frmKqMachineTime::~frmKqMachineTime() = default;

void frmKqMachineTime::Form_Load() {
  shared::centerForm(*this);
  // Either way one button is left in the slot at 720 twips: CmdSet moves into it for State 0, and
  // cmdClear already stands there for other values.
  if (State == 0) {
    CmdSet->move(cmdClear->pos());
    cmdClear->hide();
  } else {
    setWindowTitle(QStringLiteral("清空考勤机数据"));
    CmdSet->hide();
  }
  setClockGridHeadings();
  DTPDate->setDate(QDate::currentDate());
  // Without this flag the first setTime would set timeEdited, and the timer would never move the
  // picker.
  settingTime_ = true;
  DTPTime->setTime(currentTime ? currentTime() : QTime::currentTime());
  settingTime_ = false;
  loadClockPort();
  Timer1.start();
}

void frmKqMachineTime::setClockGridHeadings() {
  // Dropping the rows first leaves an empty list if loadClockPort then fails. Row 0 holds the
  // headings, so clocks start at row 1.
  Grid1->setMaxRows(0);
  Grid1->setMaxCols(4);
  const char* headings[] = {"出厂机号", "自编代码", "放置地点", "上次读取\r最后时间"};
  const double widths[] = {10, 9, 14, 13};
  for (int c = 1; c <= 4; ++c) {
    Grid1->SetText(c, 0, QString::fromUtf8(headings[c - 1]));
    Grid1->setColWidth(c, widths[c - 1]);
  }
  Grid1->setRowHeight(0, 24);
  Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
}

// Besides filling the grid, this gives ports the values both commands build their line from. A
// database error is logged and shown, and the window stays open.
void frmKqMachineTime::loadClockPort() {
  try {
    const std::vector<ClockRow> rows = loadClocks(false, &ports);
    Grid1->setMaxRows(int(rows.size()));
    int r = 0;
    for (const ClockRow& row : rows) {
      ++r;
      Grid1->SetText(1, r, row.machineId);
      Grid1->SetText(2, r, row.code);
      Grid1->SetText(3, r, row.location);
      Grid1->SetText(4, r, row.lastTime);
    }
    fitColumnsToContent(*Grid1);
    Grid1->setLock(grid::CellRange{-1, -1, -1, -1}, true);
  } catch (const db::Error& e) {
    std::fprintf(stderr, "frmKqMachineTime.loadClockPort: %s\n", e.what());
    showMessage(e.message(), ui::vbExclamation);
  }
}

void frmKqMachineTime::Timer1_Timer() {
  // After the user's first edit the picker keeps the typed time for as long as the window is open,
  // since nothing here resets timeEdited.
  if (timeEdited) return;
  settingTime_ = true;
  DTPTime->setTime(currentTime ? currentTime() : QTime::currentTime());
  settingTime_ = false;
}

void frmKqMachineTime::ChkAll_Click() {
  // Clearing the tick leaves the selection as it is. The row check avoids selecting rows 1 to 0 in
  // an empty grid.
  if (ChkAll->isChecked() && Grid1->MaxRows() > 0) Grid1->SetSelection(1, 1, Grid1->MaxCols(), Grid1->MaxRows());
}

void frmKqMachineTime::received(const QString& text) {
  receivedText += text;
  Text1->setPlainText(receivedText);
  // Replacing the whole text loses the scroll position, so the view is moved back to the newest
  // output.
  Text1->verticalScrollBar()->setValue(Text1->verticalScrollBar()->maximum());
}

// Handles only a port that would not open. For other results it returns false, and the caller then
// shows its own success or failure message, so the user sees one message per command.
bool frmKqMachineTime::refused(ClockResult result, const LineSettings& line) {
  if (result != ClockResult::PortFailed) return false;
  showMessage(QStringLiteral("无法打开通信串口COM%1！").arg(line.port), ui::vbExclamation);
  return true;
}

void frmKqMachineTime::setMachineClock() {
  const LineSettings line = lineSettings(ports);
  ClockSession session(*port, timing, [this](const QString& t) { received(t); });
  // The line comes from ports, not from the grid selection, so no row has to be selected here. The
  // picker values are read at this moment, just before sending.
  const ClockResult result = session.setClock(line, DTPDate->date(), DTPTime->time());
  if (refused(result, line)) return;
  if (result == ClockResult::Acked)
    showMessage(QStringLiteral("考勤机时钟设置完毕！"), ui::vbInformation);
  else
    showMessage(QStringLiteral("考勤机时钟设置不成功！"), ui::vbExclamation);
}

void frmKqMachineTime::setMachineOffline() {
  // Only r1 of the selected block is used: with rows 2 to 4 selected, the command is for the clock
  // in row 2. The range check below also turns away the heading row and an empty grid.
  const int row = Grid1->SelectedBlock().r1;
  if (row < 1 || row > Grid1->MaxRows()) {
    showMessage(QStringLiteral("请选择考勤机!"), ui::vbInformation);
    return;
  }
  const LineSettings line = lineSettings(ports);
  ClockSession session(*port, timing, [this](const QString& t) { received(t); });
  const ClockResult result = session.setOffline(line, offlineClockNumber(Grid1->GetText(1, row)));
  if (refused(result, line)) return;
  if (result == ClockResult::Acked)
    showMessage(QStringLiteral("脱机设置OK！"), ui::vbInformation);
  else
    showMessage(QStringLiteral("脱机设置不成功！"), ui::vbExclamation);
}

void openMachineTimeWindow(const WindowRequest& request) {
  frmKqMachineTime form;
  // The property name matches in any letter case and other names are ignored. A value of "1" gives
  // State 1; without the property State stays 0.
  for (const auto& [name, value] : request.props)
    if (name.compare(QLatin1String("State"), Qt::CaseInsensitive) == 0) form.State = uint8_t(vb::Val(value.toString()));
  ui::showModal(form);
}

}  // namespace zk_Kq_Ocx
