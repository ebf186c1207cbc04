#pragma once
// The yearly workday ledger "个人工日台帐": the days present of each month of one year for
// every employee in the half-day register, with the half-year and year sums.
#include "ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Kq_Ocx {

class frmKq2_Compile : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKq2_Compile(QWidget* parent = nullptr);

  QCheckBox* Check1;  // 部门
  QComboBox* Combo2;
  QCheckBox* Check2;  // 年份
  QLineEdit* Txtyear;
  QCheckBox* chkCode;
  QLineEdit* txtCode;
  QCheckBox* chkName;
  QLineEdit* txtName;
  grid::Grid* grid1;
  QLabel* Label1;
  QPushButton* cmdAskTotal;
  QPushButton* cmdPrint;
  QPushButton* cmdQuit;

  void Check1_Click();
  void Check2_Click();
  void chkCode_Click();
  void chkName_Click();
  // False when the year is wrong (the focus goes back).
  bool Txtyear_LostFocus();
  void cmdAskTotal_Click();
  void cmdPrint_Click();
  void cmdQuit_Click();

 protected:
  void Form_Load() override;
};

void openLedgerWindow();

}  // namespace zk_Kq_Ocx
