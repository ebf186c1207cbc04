#pragma once
// The attendance item window "考勤项目定义": one grid row per item, its shift, overtime
// registration, rest type, content, condition and way of summing.
#include "ui/Form.h"

class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Kq_Ocx {

class frmKqVar : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqVar(QWidget* parent = nullptr);

  QPushButton* cmdRefresh;
  QPushButton* cmdReset;
  QPushButton* cmdOk;
  QPushButton* cmdQuit;
  grid::Grid* Grid1;

  void cmdRefresh_Click();
  void cmdReset_Click();
  // False when a row lacks its content or way, or the save failed (the window stays).
  bool cmdOk_Click();
  void cmdQuit_Click();
  void Grid1_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);

 protected:
  void Form_Load() override;
  bool saveTypedInput() override { return cmdOk_Click(); }

 private:
  void setupItemGrid();
  void loadItemGrid();
};

void openItemWindow();

}  // namespace zk_Kq_Ocx
