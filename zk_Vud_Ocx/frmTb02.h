#pragma once
// "销售利润统计": the sales of closed months per customer and product, per customer or per
// product, with quantity, amount and gross margin, in the statistics frame.
#include "zk_Vud_Ocx/frmTb01.h"

namespace zk_Vud_Ocx {

class frmTb02 : public TbWindow {
  Q_OBJECT

 public:
  explicit frmTb02(QWidget* parent = nullptr);

  std::array<QCheckBox*, 3> chkKh{};
  QComboBox* cboKhType;
  std::array<QLineEdit*, 3> txtKh{};  // 1 code, 2 company name
  QCheckBox* chkCpList;

  void cboInvType_Click() override;
  void chkCpList_Click();
  void cmdRefresh_Click() override;

 protected:
  void loadOwn() override;
  void listRows(const TbFilter& filter) override;
  void addOwnFilter(TbFilter& filter) const override;
  void layoutOwn() override;
};

void openTb02Window(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
