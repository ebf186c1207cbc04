#pragma once
// "设置考勤机时钟" / "清空考勤机数据": sets a time clock's date and time or takes a clock off
// line over the serial line of the first registered clock, and shows what the line
// received.
#include "ui/Form.h"
#include "zk_Kq_Ocx/mdlKqClock.h"
#include "zk_Kq_Ocx/mdlKqClockLine.h"

#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

namespace grid {
class Grid;
}
namespace zkClock {
class zk_clock;
}

namespace zk_Kq_Ocx {

struct WindowRequest;

class frmKqMachineTime : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqMachineTime(QWidget* parent = nullptr);
  ~frmKqMachineTime() override;

  // 0 setting the clock, 1 clearing its data; put before the window loads.
  uint8_t State = 0;

  QDateEdit* DTPDate;
  QTimeEdit* DTPTime;
  QPlainTextEdit* Text1;
  zkClock::zk_clock* zk_clock1;
  grid::Grid* Grid1;
  QCheckBox* ChkAll;
  QPushButton *CmdSet, *cmdClear, *CmdSet2, *CmdQuit;
  QTimer Timer1;

  // The line and its pauses; a test puts its own before a command.
  std::unique_ptr<ClockPort> port;
  ClockTiming timing;
  // The time the picker follows; the system's unless a test puts its own.
  std::function<QTime()> currentTime;

  PortPositions ports;       // of the first clock; 0s without one
  QString receivedText;      // everything the line received while the window was open
  bool timeEdited = false;

  void setClockGridHeadings();
  void loadClockPort();
  void setMachineClock();
  void setMachineOffline();
  void Timer1_Timer();
  void ChkAll_Click();

 protected:
  void Form_Load() override;

 private:
  void received(const QString& text);
  bool refused(ClockResult result, const LineSettings& line);
  bool settingTime_ = false;
};

void openMachineTimeWindow(const WindowRequest& request);

}  // namespace zk_Kq_Ocx
