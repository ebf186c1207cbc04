#pragma once
// "计时工资单价设定": the hourly rates in one grid, processes across and grades down. The
// rates are saved, on confirmation, when the window is left.
#include "ui/Form.h"

class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Gz_Ocx {

class frmPayTimeSet : public ui::Form {
  Q_OBJECT

 public:
  explicit frmPayTimeSet(QWidget* parent = nullptr);

  grid::Grid* Grid1;
  QPushButton* Command1;
  int16_t gridChanged = 0;

  void buildRateGrid();
  void loadRates();
  // True when the rates were saved; a failure is told and the former rates stay.
  bool saveRates();
  void Command1_Click();

 protected:
  void Form_Load() override;
};

}  // namespace zk_Gz_Ocx
