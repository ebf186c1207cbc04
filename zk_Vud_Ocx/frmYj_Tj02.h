#pragma once
// "银行对帐单": the archived payable totals of a range of months beside each salesperson's
// bank account, a tax by an editable column formula, the net amount, printed.
#include "ui/Form.h"

#include <QString>
#include <cstdint>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Vud_Ocx {

struct WindowRequest;

// The tax formula a window opens with: continuous at both steps.
extern const QString kDefaultTaxFormula;

class frmYj_Tj02 : public ui::Form {
  Q_OBJECT

 public:
  explicit frmYj_Tj02(QWidget* parent = nullptr);

  QGroupBox *fraButton, *fraDate;
  QPushButton *cmdSeek, *cmdPrint, *cmdQuit;
  QLabel *lblDate, *lblDate2;
  QDateEdit *DTPicker1, *DTPicker2;
  QCheckBox* chkTax;
  QLineEdit* txtTax;
  grid::Grid* Grid2;

  uint8_t myState = 0;  // kept for openers; nothing reads it

  void cmdSeek_Click();
  void cmdPrint_Click();
  void chkTax_Click();
  void DTPicker1_LostFocus();
  void Grid2_Click(int col, int row);

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
};

void openTj02Window(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
