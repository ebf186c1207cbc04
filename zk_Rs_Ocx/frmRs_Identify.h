#pragma once
// Certificates held by employees: nine search conditions, the fixed nine-column list, an
// entry panel for one certificate, the brief types of its descriptive fields, and the
// list printed.
#include "ui/Form.h"
#include "zk_Rs_Ocx/mdlRsDispatch.h"
#include "zk_Rs_Ocx/mdlRsIdentify.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Rs_Ocx {

class frmRs_Identify : public ui::Form {
  Q_OBJECT

 public:
  explicit frmRs_Identify(QWidget* parent = nullptr);

  QFrame* fraTop;
  QPushButton *cmdAdd, *cmdChg, *cmdDel, *cmdSeek, *cmdPrint, *cmdQuit;
  QFrame* fraMiddle;
  std::array<QCheckBox*, 9> Check1{};
  std::array<QLineEdit*, 9> Text4{};  // none for 5 and 6
  QPushButton* cmdStaff;
  QDateEdit *DtpTime1, *DTPTime2, *DTPUser2;
  QLabel* Label1;
  QComboBox *Combo1, *Combo2;
  grid::Grid* Grid1;
  QFrame* Pict;
  QGroupBox* fraPersonID;
  std::array<QLabel*, 9> Label4{};
  std::array<QLineEdit*, 9> Text3{};  // none for 5 and 6
  QDateEdit *DTPStart, *DTPUser;
  QPushButton *cmdStaff2, *cmdSave, *cmdSaveCancel;
  QFrame* pictTag;
  QLabel* Label4Name;
  QLineEdit* txtLblTag;
  QPushButton *cmdItemSel, *cmdItem, *cmdItemCancel;

  void cmdAdd_Click();
  void cmdChg_Click();
  void cmdDel_Click();
  void cmdSeek_Click();
  void cmdPrint_Click();
  void cmdSave_Click();
  void cmdSaveCancel_Click();
  void cmdStaff_Click();
  void cmdStaff2_Click();
  void cmdItemSel_Click();
  void cmdItem_Click();
  void cmdItemCancel_Click();
  void Check1_Click(int index);
  void Grid1_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  void Label4_DblClick(int index);
  void Label4_RightClick(int index, const QPoint& at);
  // Leaving a box: false (and the message) when the box keeps the focus.
  bool Text3_LostFocus(int index);
  bool Text4_LostFocus(int index);
  // Enter in a panel box after its lookup; false when the box keeps the focus.
  bool Text3_Enter(int index);
  // The panel's save; false when it was refused or failed (the panel keeps what it holds).
  bool saveEntry();

  int mode() const { return mode_; }
  // The brief type of panel field index (2 to 8).
  QString briefType(int index) const { return index >= 2 ? briefTypes_.value(index - 2) : QString(); }

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool saveTypedInput() override;

 private:
  void enterMode(int mode);
  void clearPanel();
  void fillPanel(int row);
  void layoutWindow();

  int mode_ = 0;
  int tagIndex_ = -1;
  QString openedNumber_, openedCode_;  // the certificate a change rewrites
  QStringList briefTypes_;
};

// Shows the certificate window for a dispatcher request.
void openIdentifyWindow(const WindowRequest& request);

}  // namespace zk_Rs_Ocx
