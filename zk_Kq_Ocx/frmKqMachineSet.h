#pragma once
// "考勤机档案管理": the clock register (style 0: add and delete clocks) and the clocks'
// serial-port settings (style 1).
#include "ui/Form.h"

#include <QString>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Kq_Ocx {

struct WindowRequest;

class frmKqMachineSet : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqMachineSet(QWidget* parent = nullptr);

  // 0 register, 1 port settings; put before the window loads.
  uint8_t style = 0;

  QGroupBox *Frame1, *Frame2;
  grid::Grid* Grid1;
  QPushButton *CmdAdd, *CmdDel, *CmdQuit2, *CmdSave2, *cmdCancel;
  QComboBox *CboCom, *CboRate, *CboDataLoca, *CboCheck, *Cbohalt;
  QPushButton *CmdSave1, *CmdQuit1;

  void setClockListHeadings();
  void lockClockList(bool locked);
  void loadClockList();
  void showPortSettings(const QString& machineId);

  void Grid1_Click(int col, int row);
  void CmdSave1_Click();
  void CmdAdd_Click();
  // False when the new clock was not stored (no factory number, a failure).
  bool CmdSave2_Click();
  void cmdCancel_Click();
  void CmdDel_Click();

  // Port picks count only while the lists show a clock's settings.
  bool hasUnsavedInput() const override { return ui::Form::hasUnsavedInput() && !(style == 1 && shownId_.isEmpty()); }

 protected:
  void Form_Load() override;
  // The picks of the clock shown, or the clock being added.
  bool saveTypedInput() override;

 private:
  bool savePorts(const QString& machineId);
  void leaveAdd();
  QString shownId_;  // the clock whose settings the lists show
};

void openMachineSetWindow(const WindowRequest& request);

}  // namespace zk_Kq_Ocx
