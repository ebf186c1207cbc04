#pragma once
// The staff picker: one employee in service, chosen by the transfer, lending, certificate
// and report windows. After it closes curStaffCode holds the choice ("" after Cancel or a
// refusal); the close box leaves the current-staff variables as they were.
#include "ui/Form.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace zk_Rs_Ocx {

class frmRs_list : public ui::Form {
  Q_OBJECT

 public:
  explicit frmRs_list(QWidget* parent = nullptr);

  QLabel* lblLook;
  QListWidget* lstLook;
  QCheckBox* chkDeptLimit;
  QPushButton* cmdSel;
  QPushButton* cmdSelCancel;

  void chkDeptLimit_Click();
  void cmdSel_Click();
  void cmdSelCancel_Click();

 protected:
  void Form_Load() override;

 private:
  // Lists "code\tname" of the staff in service by code, within deptLimit when ticked.
  void fillList();
};

}  // namespace zk_Rs_Ocx
