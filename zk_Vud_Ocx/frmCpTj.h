#pragma once
// "套件模板管理": the kit templates with their list, search, parts grid and the picker
// mode of bill entry (the choice is left in TjID, TjCode and CpTjSelect).
#include "db/Param.h"
#include "ui/Form.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace grid {
class Grid;
}

namespace zk_Vud_Ocx {

struct WindowRequest;

class frmCpTj : public ui::Form {
  Q_OBJECT

 public:
  explicit frmCpTj(QWidget* parent = nullptr);

  // Picker contract: set CpTjSelect before showing; read all three after closing.
  int32_t TjID = 0;
  QString TjCode;
  bool CpTjSelect = false;

  uint8_t editMode = 0;

  std::array<QPushButton*, 4> CmdAction{};  // 1 add, 2 change, 3 delete
  QPushButton *cmdPrint, *cmdQuit, *cmdAddRow, *cmdDelRow, *cmdSelect, *cmdSave, *cmdSaveCancel, *cmdList,
      *cmdSeekCancel;
  QTabWidget* SSTab1;
  grid::Grid *Grid1, *Grid2;
  QLineEdit *txtCode, *txtName, *txtMemo, *txtTjPrice, *txtCpCode, *txtCpName, *txtCpPrice;
  std::array<QLabel*, 7> lblHead{};
  QLabel* lblNote;
  // Search page: index 0 the template, 1 the kit product, 2 any part.
  std::array<QCheckBox*, 3> chkCode{}, chkName{};
  std::array<QLineEdit*, 3> txtCodeChk{}, txtNameChk{};
  QCheckBox *chkPrice, *chkCk;
  QComboBox *cboPrice, *cboCk;
  QLineEdit* txtPriceChk;

  void CmdAction_Click(int index);
  void cmdSave_Click();
  void cmdSaveCancel_Click();
  void cmdQuit_Click();
  void cmdSelect_Click();
  void cmdList_Click();
  void cmdSeekCancel_Click();
  void cmdPrint_Click();
  void chkCk_Click();

  void setEditMode(bool on);
  void clearTemplate();
  void loadListRow(int row);
  void fillKitList(const QString& condition, const db::Params& params = {});
  QString buildKitWhere(db::Params& params) const;
  void loadKitTemplate(int32_t key);
  int32_t lookupKitProduct();
  int32_t enterKitPart(int row);

  // Leaving a head box with a changed text (the window's focus handling calls these).
  void txtCpCode_LostFocus();
  void txtCpName_LostFocus();
  void txtCpPrice_LostFocus();
  void Grid2_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  void Grid2_Advance(bool next);

  std::vector<bool> edited;  // one mark per column of the parts grid

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, int mode) override;
  bool saveTypedInput() override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool stored_ = false;  // the last 存盘 stored the template
  void setupKitGrids();
  void setKitGridFormats();
  QString priceFormat() const;
  void showTotal();
  void refuse(const QString& text, QWidget* focus);
  void writeHead(const QString& code, const QString& name, const QString& memo);
  void writeParts();
  QString warehouse() const;
  bool duplicate_ = false;  // the last part entered stood in another row
  QString oldCpCode_, oldCpName_, oldCpPrice_;  // the box's text when it got the focus
};

// The dispatcher's opener of action 3 and of the kit picker.
void openCpTjWindow(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
