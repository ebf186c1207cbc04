#pragma once
// "销售级别定义": the sales levels (tVUD_Yj_SetJb) with their rates and the range or
// promotion conditions by which a salesperson reaches them.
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
class QTableWidget;

namespace zk_Vud_Ocx {

struct WindowRequest;

// Level codes the commission run can rank.
inline constexpr int kMaxLevelCode = 255;

class frmYj_Set : public ui::Form {
  Q_OBJECT

 public:
  explicit frmYj_Set(QWidget* parent = nullptr);

  std::array<QPushButton*, 4> CmdAction{};  // 1 add, 2 change, 3 delete
  QPushButton *cmdQuit, *cmdSave, *cmdSaveCancel;
  QTabWidget* SSTab1;
  QTableWidget* Grid2;
  QGroupBox* Frame1;
  QLabel *lblCode, *lblName;
  QLineEdit *txtCode, *txtName, *txtMemo;
  std::array<QLineEdit*, 2> txtRate{}, txtSum{}, txtQty{};
  std::array<QRadioButton*, 2> optSet{};
  std::array<QComboBox*, 2> cboName{};
  QCheckBox* chkSet2;

  int16_t mode = 0;
  QString oldCode, oldName;

  void fillLevelGrid();
  void loadLevel(int32_t code);
  void clearLevelFields();
  void buildLevelMemo();
  void CmdAction_Click(int16_t index);
  void cmdSave_Click();
  void cmdSaveCancel_Click();
  void optSet_Click(int index);

 protected:
  bool saveTypedInput() override;
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool stored_ = false;  // the last 确定 stored the level
  bool refuse(const QString& text, QWidget* focus);
  void writeLevel(bool insert);
};

void openLevelWindow(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
