#pragma once
// Goods and tools lent to employees: a condition search over the lending table chosen by
// State, the list of issues with the record number in the row-header column, an entry
// panel for one issue, the brief types bound to the panel's labels, and the list printed.
#include "ui/Form.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlRsGoods.h"

#include <array>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace grid {
class Grid;
}

namespace zk_Rs_Ocx {

class frmRs_Goods : public ui::Form {
  Q_OBJECT

 public:
  explicit frmRs_Goods(QWidget* parent = nullptr);

  // 1 the office goods, 2 the tools; read when the window loads and by every change.
  int16_t State = 2;

  QFrame* fraTop;
  QPushButton *cmdAdd, *cmdChg, *cmdDEL, *cmdSeek, *cmdPrint, *cmdQuit;
  QFrame* fraMiddle;
  std::array<QCheckBox*, 12> Check1{};
  std::array<QLineEdit*, 12> Text2{};  // none for 9 and 10
  std::array<QLineEdit*, 4> Text1{};   // upper bounds of the ranges 4 to 7
  QDateEdit *DTPTime1, *DTPTime2, *DTPTime3, *DTPTime4;
  QPushButton* cmdStaff;
  grid::Grid* Grid1;
  QFrame* pict;
  std::array<QLabel*, 12> Label3{};
  std::array<QLineEdit*, 12> Text3{};  // none for 9 (DTPStart)
  QDateEdit* DTPStart;
  QPushButton *cmdStaff2, *cmdOK, *cmdCancel;
  QFrame* pictTag;
  QLabel* Label4Name;
  QLineEdit* txtLblTag;
  QPushButton *cmdItemSel, *cmdItem, *cmdItemCancel;
  QStatusBar* SBar1;

  void cmdAdd_Click();
  void cmdChg_Click();
  void cmdDEL_Click();
  void cmdSeek_Click();
  void cmdPrint_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdStaff_Click();
  void cmdStaff2_Click();
  void cmdItemSel_Click();
  void cmdItem_Click();
  void cmdItemCancel_Click();
  void Grid1_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  void Label3_DblClick(int index);
  void Label3_RightClick(int index, const QPoint& at);
  // Leaving a box: false (and the message) when the box must keep the focus.
  bool Text3_LostFocus(int index);
  bool Text2_LostFocus(QLineEdit* box);
  // Enter or Down in a panel box after its lookup; false when the box keeps the focus.
  bool Text3_Enter(int index);
  void updateSubtotal();
  // The panel's save; false when it was refused or failed (the panel keeps what it holds).
  bool saveEntry();

  QString tableName() const { return tableName_; }
  QString fieldList() const { return fieldList_; }
  int entryMode() const { return entryMode_; }
  QString recordNumber() const { return recordNo_; }
  QString labelBriefType(int index) const { return briefTypes_[size_t(index)]; }

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool saveTypedInput() override;

 private:
  void enableListButtons(bool on);
  void loadFieldLabels();
  void saveLabelBriefTypes();
  void loadLoanRecord(const QString& number);
  void clearPanel();
  void showPanel(int mode);
  void layoutWindow();
  LoanRecord panelRecord() const;

  QString tableName_;
  QString fieldList_;
  int entryMode_ = 0;
  int tagIndex_ = -1;
  QString recordNo_;
  std::array<QString, 12> briefTypes_;
  // The box whose leaving last refused a quote, and its text then: a save started by that
  // same leaving does not say it again.
  QLineEdit* quoteRefused_ = nullptr;
  QString quoteRefusedText_;
  QString backRefusedText_;   // a return date leaving its box refused: the save does not say it again
};

// Shows the lending window for a dispatcher request (State, SBar1.Visible).
void openGoodsWindow(const WindowRequest& request);

}  // namespace zk_Rs_Ocx
