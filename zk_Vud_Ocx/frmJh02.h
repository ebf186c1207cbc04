#pragma once
// "采购计划" / "生产计划": lists per product what still has to be bought or produced, and
// turns a purchase plan into purchase orders, one per supplier.
#include "ui/Form.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Vud_Ocx {

struct WindowRequest;

class frmJh02 : public ui::Form {
  Q_OBJECT

 public:
  explicit frmJh02(QWidget* parent = nullptr);

  uint8_t myState = 0;  // 0 purchase plan, 1 production plan

  QFrame *Frame1, *Frame2, *fraKh, *fraAction, *Shape1;
  QCheckBox *chkCpCode, *chkCpName, *chkCpZy2, *chkCpCd2, *chkCk, *chkType, *chkKcType, *chkKhAll, *chkDetail, *chkPrice;
  QLineEdit *txtCpCode, *txtCpName, *txtKhSeek;
  QComboBox *cboCpZy2, *cboCpCd2, *cboCk, *cboType, *cboKcType, *cboKhList;
  QLabel* lblKh;
  QPushButton *cmdList, *cmdSave, *cmdPrint, *cmdQuit;
  grid::Grid* Grid2;

  void cmdList_Click();
  void cmdSave_Click();
  void cmdPrint_Click();
  void cboType_Click();
  void cboKcType_Click();
  void chkDetail_Click();
  void chkCk_Click();
  void cboKhList_Click();
  void chkKhAll_Click();
  void txtKhSeek_Enter();
  void Grid2_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);

 protected:
  // 是 to "是否保存?": the plan is executed into its purchase orders, as 执行 does.
  bool saveTypedInput() override;
  void Form_Load() override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool stored_ = false;  // the last 执行 made its orders
  void setupPlanGrid();
  void setPlanDecimals();
  void layoutControls();
  int16_t qtyDecimals_ = 2, priceDecimals_ = 2;
};

void openJh02Window(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
