#pragma once
// "原始刷卡数据维护": the raw punches listed with their employee, filtered by day,
// department, work group and employee; punches added, changed, deleted, the checked-in
// ones cleared, the list checked in and printed.
#include "ui/Form.h"

#include "zk_Kq_Ocx/mdlKqPunch.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace grid {
class Grid;
}

namespace zk_Kq_Ocx {

struct WindowRequest;

class frmKqDataOldChk : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqDataOldChk(QWidget* parent = nullptr);

  QPushButton *CmdAdd, *CmdModi, *CmdDel, *cmdClear, *CmdSet, *CmdQuy, *cmdPrint, *cmdQuit;
  QCheckBox *ChkDate, *ChkCode;
  QDateEdit* DTPDate1;
  QLineEdit* txtCode;
  QToolButton* cmdStaff;
  QLabel* lblName;
  QComboBox *cboDept, *cboGroup;
  grid::Grid* Grid1;

  void CmdQuy_Click();
  void CmdAdd_Click();
  void CmdModi_Click();
  void CmdDel_Click();
  void cmdClear_Click();
  void CmdSet_Click();
  void cmdStaff_Click();
  // Enter in the code box: the employee's name, then the list.
  void txtCode_Enter();
  void cmdPrint_Click();

 protected:
  void Form_Load() override;

 private:
  void setPunchGridHeadings();
  // The punch of the active row; false (after the message) without one.
  const PunchRow* activePunch();
  std::vector<PunchRow> rows_;  // the listed punches, row 1 first
};

void openDataOldChkWindow(const WindowRequest& request);

}  // namespace zk_Kq_Ocx
