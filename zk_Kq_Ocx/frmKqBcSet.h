#pragma once
// The shift editor "考勤班次定义": one shift's code, name, punch count, punch times, work
// time and flags. Code empty adds a shift, else changes that one; dialogResult says
// whether it saved.
#include "ui/Form.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zk_Kq_Ocx {

class KqTimeBox;

class frmKqBcSet : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqBcSet(QWidget* parent = nullptr);

  // The shift to change; "" adds one. Set before the window loads.
  QString Code;

  QLineEdit* txtCode;
  QLineEdit* txtName;
  QComboBox* cboTimes;
  std::array<KqTimeBox*, 7> mskWorkTime{};  // 0 the work time, 1 to 6 the punch times
  std::array<QLabel*, 7> lblTime{};
  std::array<QCheckBox*, 3> chkFlag{};      // surplus punches, no punch out, full attendance
  QPushButton* cmdSave;
  QPushButton* cmdExit;

  void cboTimes_Click();
  void mskWorkTime_LostFocus(int index);
  void txtName_LostFocus();
  void txtCode_LostFocus();
  // False when a check refused the shift or the save failed (the window stays).
  bool cmdSave_Click();
  void cmdExit_Click();

 protected:
  void Form_Load() override;
  bool saveTypedInput() override { return cmdSave_Click(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The punch count selected: 0 when none.
  int count() const;
  void recomputeWorkTime();
  QString oldName_;
};

}  // namespace zk_Kq_Ocx
