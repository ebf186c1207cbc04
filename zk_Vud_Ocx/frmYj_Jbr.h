#pragma once
// "[营销员]设置": the salespeople (tVUD_Yj_Jbr) with their superior, level, identity, bank
// and contact data; query, import from the users or the personnel file, level reset, print.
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
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace grid {
class Grid;
}

namespace zk_Vud_Ocx {

struct WindowRequest;

class frmYj_Jbr : public ui::Form {
  Q_OBJECT

 public:
  explicit frmYj_Jbr(QWidget* parent = nullptr);

  std::array<QPushButton*, 4> CmdAction{};  // 1 add, 2 change, 3 delete
  QPushButton *cmdRefresh, *cmdInit, *cmdPrint, *cmdQuit, *cmdSave, *cmdSaveCancel, *cmdList, *cmdSeekCancel, *cmdLoad;
  QTabWidget* SSTab1;
  grid::Grid* Grid2;
  QGroupBox *Frame1, *Frame2, *fraLoad;
  QLabel *lblCode, *lblName;
  QComboBox *cboName, *cboJb, *cboJb2, *cboBm;
  QLineEdit *txtCode, *txtName, *txtNameSj2, *txtCode2, *txtName2;
  std::array<QLineEdit*, 10> txtData{};
  std::array<QLineEdit*, 4> txtData2{};
  QCheckBox *chkAutoID, *chkStop, *chkNameSj2, *chkJb2, *chkCode2, *chkName2, *chkAdd2, *chkPost2, *chkTel2, *chkMemo2;
  std::array<QRadioButton*, 2> optJBR{};

  int16_t action = 0;
  QString oldCode, oldName;

  void fillSalespersonList(const QString& condition = {}, const db::Params& params = {});
  QString buildSalespersonQuery(db::Params& params) const;
  void showSalesperson(const QString& name);
  void clearSalespersonFields();
  void CmdAction_Click(int16_t index);
  void cmdSaveCancel_Click();
  void cmdSave_Click();
  void chkAutoID_Click();
  void cmdList_Click();
  void cmdLoad_Click();
  void cmdInit_Click();
  void cmdPrint_Click();
  void cmdRefresh_Click();

 protected:
  bool saveTypedInput() override;
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool stored_ = false;  // the last 确定 stored the salesperson
  bool refuse(const QString& text, QWidget* focus);
  void writeRow(bool adding);
  void setActionButtons(bool enabled);
};

void openSalespersonWindow(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
