#pragma once
// The window "考勤变量数据统计": the values of the attendance variables of the current
// salary table, one row per employee; calculated, corrected by hand and printed here.
#include "ui/Form.h"

#include <cstdint>

class QLabel;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Kq_Ocx {

class frmKqTotal : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqTotal(QWidget* parent = nullptr);

  int16_t KqState = 0;

  QPushButton* CmdSelect;
  QPushButton* cmdRefresh;
  QPushButton* cmdChg;
  QPushButton* cmdPrint;
  QPushButton* CmdQuit;
  QPushButton* CmdSave;
  QPushButton* cmdCancel;
  QLabel* lblGzb;
  grid::Grid* Grid1;

  void CmdSelect_Click();
  void cmdRefresh_Click();
  void cmdChg_Click();
  void cmdPrint_Click();
  void CmdQuit_Click();
  // False when nothing could be saved (no salary table, a failure).
  bool CmdSave_Click();
  void cmdCancel_Click();
  void Grid1_Change(int col, int row);

 protected:
  void Form_Load() override;
  // The values corrected by hand.
  bool saveTypedInput() override { return savedByQuestion_ = CmdSave_Click(); }

 private:
  void showTable();
  void showMonth();
  void setPayDataGrid();
  void loadPayData();
  bool valuesTableExists();
  int vars_ = 0;
  bool savedByQuestion_ = false;  // 是 to the last "是否保存?" stored the corrections
};

void openPayDataWindow(int16_t kqState);

}  // namespace zk_Kq_Ocx
