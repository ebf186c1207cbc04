#pragma once
// "考勤机选型": the clock model, the card mode and the card-number length of the account
// set, kept in the first tKq_Rule row.
#include "ui/Form.h"

class QComboBox;
class QPushButton;

namespace zk_Kq_Ocx {

struct WindowRequest;

class frmKqMachineSelect : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqMachineSelect(QWidget* parent = nullptr);

  QComboBox *CboModeType, *CboType, *CboLen;
  QPushButton *cmdSave, *CmdQuit;

  void loadClockModel();
  // False when the save failed (the window stays).
  bool cmdSave_Click();

 protected:
  void Form_Load() override;
  bool saveTypedInput() override { return cmdSave_Click(); }
};

void openMachineSelectWindow(const WindowRequest& request);

}  // namespace zk_Kq_Ocx
