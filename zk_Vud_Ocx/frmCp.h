#pragma once
// "产品管理": the product list with its search, one product's record with add, change,
// stop and delete, column and caption settings, the supplier refresh, and the selection
// mode of the product pickers (the choice is left in curCpID).
#include "db/Param.h"
#include "ui/Form.h"

#include <QString>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace grid {
class Grid;
}

namespace zk_Vud_Ocx {

struct WindowRequest;
struct CpSearch;

class frmCp : public ui::Form {
  Q_OBJECT

 public:
  explicit frmCp(QWidget* parent = nullptr);

  // Set by the opener before the window is shown.
  QString CpCode, CpName;
  uint8_t CpNoEdit = 0;

  QPushButton *cmdCpKc, *cmdColSet, *cmdKhRefresh, *cmdPrint, *cmdQuit, *cmdOK, *cmdSave, *cmdSaveCancel, *cmdList,
      *cmdSeekBack;
  std::array<QPushButton*, 4> CmdAction{};  // 1 add, 2 change, 3 delete
  QMenu* mnuSet;
  QAction *mnuColSet, *mnuColSave;
  QTabWidget* SSTab1;
  grid::Grid* Grid1;
  QGroupBox *fra1, *fra2, *fra3;
  std::array<QLabel*, 15> lblName{};
  QLabel* lblGYS;
  QLineEdit *txtCpCode, *txtCpName, *txtCpGG, *txtCpBarCode, *txtKhSeek, *txtCpPic;
  std::array<QLineEdit*, 4> txtPrice{};
  std::array<QLineEdit*, 2> txtSl{};
  QComboBox *cboCpUnit, *cboCpck, *cboCpCw, *cboCpZy, *cboCpCd, *cboKhList;
  QCheckBox* chkStop;
  // Search tab.
  QCheckBox *chkCpCode2, *chkCpName2, *chkCpBarCode2, *chkCpCk2, *chkCpCw2, *chkCpZy2, *chkCpCd2, *chkCpGys2, *chkStop2;
  QLineEdit *txtCpCode2, *txtCpName2, *txtCpBarCode2, *txtCpck2, *txtCpCw2, *txtCpZy2, *txtCpCd2, *txtCpGYS2;
  std::array<QCheckBox*, 4> chkPrice2{};
  std::array<QComboBox*, 4> cboPrice2{};
  std::array<QLineEdit*, 4> txtPrice2{};

  int16_t editMode = 0;
  QString columns;  // the list's select list

  void CmdAction_Click(int index);
  void cmdSave_Click();
  void cmdSaveCancel_Click();
  void cmdList_Click();
  void cmdOK_Click();
  void cmdQuit_Click();
  void cmdKhRefresh_Click();
  void cmdPrint_Click();
  void cmdCpKc_Click();
  void mnuColSet_Click();
  void mnuColSave_Click();
  void txtKhSeek_Enter();
  void lblName_DblClick(int index);
  void lblName_RightClick(int index);
  void txtPrice_LostFocus(QLineEdit* box);
  void txtSl_LostFocus(int index);
  void cboCpUnit_Validate();

  void loadProduct(int32_t key);
  void clearProductFields();
  void listProducts(const QString& condition, const db::Params& params);
  void showRowProduct(int row);
  CpSearch search() const;

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, int mode) override;
  bool saveTypedInput() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QString priceFormat() const;
  QString qtyFormat() const;
  void refuse(const QString& text, QWidget* focus);
  void fillBriefList(QComboBox* box, const QString& type);
  void layoutGrid();
  bool listed_ = false;  // the last list query found rows
  bool stored_ = false;  // the last 存盘 stored the product
  // The box whose leaving was last refused, and its text then: a save started by that
  // same leaving does not say it again.
  QLineEdit* leaveRefused_ = nullptr;
  QString leaveRefusedText_;
};

// The dispatcher's opener of action 2 and of the product pickers.
void openCpWindow(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
