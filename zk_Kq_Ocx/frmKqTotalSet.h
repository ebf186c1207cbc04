#pragma once
// The window "工资(考勤)变量设定": the attendance variables of the current salary table,
// one grid row each, in full (day records) or simple (half-day register) mode.
#include "ui/Form.h"

#include <cstdint>

class QLabel;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Kq_Ocx {

// The salary-table chooser on this library's PayCode, PayName and selectFlag.
// True when a table was confirmed; a cancel or a close keeps the current one.
bool selectPayTable();

class frmKqTotalSet : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqTotalSet(QWidget* parent = nullptr);

  int16_t KqState = 0;

  QPushButton* CmdSelect;
  QPushButton* cmdOk;
  QPushButton* cmdQuit;
  QPushButton* Command3;
  QPushButton* Command4;
  QLabel* lblGzb;
  grid::Grid* Grid1;

  void CmdSelect_Click();
  // False when a check refused the grid or the save failed (the window stays).
  bool cmdOk_Click();
  void cmdQuit_Click();
  void Command3_Click();
  void Command4_Click();
  void Grid1_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);

 protected:
  void Form_Load() override;
  bool saveTypedInput() override { return savedByQuestion_ = storeVars(); }

 private:
  void setPayVarHeaders();
  // False when the table has no variables: the grid keeps what it showed.
  bool loadPayVars();
  // 确定 without closing: false when a row is refused or the store failed (it said why).
  bool storeVars();
  bool full() const { return KqState != 0; }
  bool savedByQuestion_ = false;  // 是 to the last "是否保存?" stored the variables
};

void openPayVarWindow(int16_t kqState);

}  // namespace zk_Kq_Ocx
