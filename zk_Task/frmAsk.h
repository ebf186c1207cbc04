#pragma once
// The task query window: entries of the task list by ticked conditions, newest first, in a
// grid that prints through the print control.
#include "ui/Form.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Task {

class frmAsk : public ui::Form {
  Q_OBJECT

 public:
  explicit frmAsk(QWidget* parent = nullptr);

  QPushButton *cmdAsk, *cmdPrint, *cmdQuit;
  QCheckBox* chkType;
  QComboBox* cboType2;
  std::array<QCheckBox*, 4> Check1;  // 1 subject, 2 dates, 3 state (0 unused)
  QDateEdit *DTPicker1, *DTPicker2;
  QCheckBox* chkUser;
  QLineEdit* txtUser;
  QLineEdit* Text1;
  QComboBox* Combo1;
  QCheckBox* chkDoneMan;
  QLineEdit* txtDoneMan;
  grid::Grid* grid1;

  void runTaskQuery();
  void printTaskQuery();

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void setQueryCaptions();
  void updateEnabled(QCheckBox* which);
};

}  // namespace zk_Task
