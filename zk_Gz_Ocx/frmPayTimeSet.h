#pragma once
// "计时工资单价设定": the hourly rates in one grid, processes across and grades down. Rates
// typed are saved, on confirmation, when the window is left.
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

  void buildRateGrid();
  void loadRates();
  // True when the rates were saved; a failure is told and the former rates stay.
  bool saveRates();
  void Command1_Click();
  QString unsavedInputQuestion() const override { return QStringLiteral("工资分档内容已经改变，是否存盘？"); }

 protected:
  void Form_Load() override;
  bool saveTypedInput() override { return saveRates(); }
};

}  // namespace zk_Gz_Ocx
