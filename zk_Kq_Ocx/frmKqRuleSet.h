#pragma once
// The attendance rules window "考勤制度": four time thresholds, the registered-overtime
// tick and the holiday type of rotation rest days; saving writes the one rules row.
#include "ui/Form.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zk_Kq_Ocx {

class KqTimeBox;

class frmKqRuleSet : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqRuleSet(QWidget* parent = nullptr);

  std::array<KqTimeBox*, 4> mskTime{};  // 0 fNoTime, 1 fLateTime, 2 fAbsentTime, 3 fInvalidTime
  QCheckBox* chkOverTime;
  QCheckBox* chkRestShift;  // fixed: shift "0" is the rest day
  QLineEdit* txtRestShift;
  QComboBox* cboJr;
  QPushButton* cmdSave;
  QPushButton* cmdExit;

  void mskTime_LostFocus(int index);
  // False when a check refused the rules or the save failed (the window stays).
  bool cmdSave_Click();
  void cmdExit_Click();

 protected:
  void Form_Load() override;
  bool saveTypedInput() override { return cmdSave_Click(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString storedJrCode_;
};

// Shows the rules window modally.
void openRuleWindow();

}  // namespace zk_Kq_Ocx
