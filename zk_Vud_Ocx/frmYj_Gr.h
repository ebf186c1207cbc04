#pragma once
// "销售业绩统计": a month's personal sales from the bills under the user's filter (step 1)
// and the group totals up the salesperson tree (step 2), listed and printed.
#include "ui/Form.h"
#include "zk_Vud_Ocx/mdlVUD_YjCalc.h"

#include <QDate>
#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace grid {
class Grid;
}

namespace zk_Vud_Ocx {

struct WindowRequest;

class frmYj_Gr : public ui::Form {
  Q_OBJECT

 public:
  explicit frmYj_Gr(QWidget* parent = nullptr);

  QGroupBox *fraButton, *fraDate, *fraWhere;
  QPushButton *cmdRefresh, *cmdZyj, *cmdSeek, *cmdPrint, *cmdQuit;
  QLabel* lblDate;
  QDateEdit* DTPicker1;
  std::array<QDateEdit*, 2> dtpDate{};
  QComboBox* cboInvType;
  std::array<QRadioButton*, 3> optSelect{};
  QCheckBox *chkCk, *chkCpCode, *chkCpName;
  QComboBox* cboCk;
  QLineEdit *txtCpCode, *txtCpName;
  grid::Grid* Grid2;

  void cmdRefresh_Click();
  void cmdZyj_Click();
  void cmdSeek_Click();
  void cmdPrint_Click();
  void DTPicker1_Change();
  void Grid2_Click(int col, int row);

  // The bills of the chosen basis (0 stock-out, retail and consignment bills with their
  // returns; 1 sales orders) in the date range under the boxes' conditions.
  YjSalesFilter buildBillFilter(int basis) const;
  int basis() const;

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void setDateRange();

  int16_t startDay_ = 1;
};

void openGrWindow(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
