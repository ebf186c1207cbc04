#pragma once
// "系统参数设置": the inventory settings (tVUD_InvSys) on page 0 and the bill types with their
// numbering patterns (tVUD_InvSet) on page 1, on the library's connection. Closing saves
// nothing; each page saves on its own in one transaction.
#include "ui/Form.h"

#include <QDate>
#include <QString>
#include <array>
#include <exception>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace grid {
class Grid;
}

namespace zk_Vud_Ocx {

struct WindowRequest;
struct BillType;

class frmSystem : public ui::Form {
  Q_OBJECT

 public:
  explicit frmSystem(QWidget* parent = nullptr);
  ~frmSystem() override;

  QPushButton *cmdDefault, *cmdTest, *cmdConfirm, *cmdClose;
  QTabWidget* SSTab1;
  // Page 0.
  QGroupBox *Frame1, *Frame5;
  QComboBox *cboTaxWay, *cboSysCost, *comYear, *comMonth, *cboDayMonth, *cboDay, *cboInvType;
  QLineEdit *txtTaxRate, *txtMaxRow;
  std::array<QLineEdit*, 2> txtDeciLen;
  QLabel* lblTaxMemo;
  QCheckBox *chkAutoCheck, *chkAutoKcTj, *chkInputRapic, *chkInputOther;
  std::array<QCheckBox*, 3> chkBz;
  std::array<QLineEdit*, 3> txtBz;
  // Page 1.
  grid::Grid* Grid1;
  QLabel* Label5;

  void cmdConfirm_Click();
  void cmdClose_Click();
  void cmdDefault_Click();
  void cmdTest_Click();
  void SSTab1_Click();
  void cboTaxWay_Click();
  void chkBz_Click(int index);
  void txtBz_Change(int index);
  void Grid1_Change(int col, int row);
  void Grid1_KeyPress(int& keyAscii);

  void fillCostCombo();
  void loadSysSettings();
  // False when the user cancelled or the database refused (reported); true when written.
  bool saveSysSettings();
  void setupBillGrid();
  void loadBillTypes();
  // False when the user cancelled, a pattern broke the rule (reported) or the database
  // refused (reported); true when written.
  bool saveBillTypes();
  // True for a valid pattern; otherwise shows the rules and answers false.
  bool checkNoPattern(const QString& pattern);
  // Writes the preview numbers for date into column 10. With stopAtFault the first invalid
  // row ends the trial; otherwise Cancel on a row's message does. True when every row passed.
  bool runTrial(const QDate& date, bool stopAtFault = false);

  // The stored value of a list cell: position - 1, -2 without a choice.
  int listValue(int col, int row) const;

 protected:
  void Form_Load() override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  // 是 to "是否保存?": each page that holds typed input is saved as its 确定 saves it.
  bool saveTypedInput() override;

 private:
  void applyPageRule();
  // What is typed on each page since it was loaded or saved (the pages save apart).
  bool settingsTyped_ = false, billsTyped_ = false;
  void putBillRows(const std::vector<BillType>& rows, int mark);
  void reportDbError(const char* where, const std::exception& e);

  std::array<QString, 3> lastCaption_;
};

// The dispatcher's opener of action 0.
void openSystemWindow(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
