#pragma once
// "记帐凭证": the voucher of the current salary month built from the stored posting rules,
// completed, saved under its number, found again and printed. A line is two grid rows:
// the debit row and the credit row below it.
#include "ui/Form.h"
#include "zk_Gz_Ocx/mdlGzJz.h"

#include <QPoint>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Gz_Ocx {

class frmGz_JzPz : public ui::Form {
 public:
  explicit frmGz_JzPz(QWidget* parent = nullptr);

  // 0 build mode, -1 query mode; set before the window is shown.
  int m_fycard = 0;

  QLabel *Label1, *lblTotalLoan, *lblTotalOut, *Label11;
  QLineEdit *txtNum, *txtDate, *txtMonth, *txtDay, *txtID, *txtCheck, *txtRecord, *txtWrite, *txtSign;
  grid::Grid* Grid1;
  QPushButton *cmdAsk, *cmdSave, *cmdPrint, *cmdExit;
  QFrame* PicAsk;
  QCheckBox *ChkDate, *ChkId;
  QComboBox *Combo1, *Combo2;
  QPushButton *cmdAskOk, *cmdAskExit;

  // The grid's lines as debit/credit pairs.
  std::vector<VoucherRow> gridRows() const;
  void buildVoucher();
  // The balance warning, then the query lists; runs each time the window becomes active.
  void Form_Activate();
  void fillVoucherQueryLists();
  void cmdAsk_Click();
  void cmdAskExit_Click();
  void findVoucher();
  // False when the voucher was refused or not stored.
  bool saveVoucher();
  void printVoucher();

 protected:
  void Form_Load() override;
  bool saveTypedInput() override { return saveVoucher(); }
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void showRows(const std::vector<VoucherRow>& rows);
  void showTotals(const std::vector<VoucherRow>& rows);
  void clearVoucher();
  QPoint dragFrom_;
};

}  // namespace zk_Gz_Ocx
