#pragma once
// The password window: the logged-in user proves the old password, then sets a new one
// (or clears it) and decides whether the login window lists the name.
#include "ui/Form.h"
#include "zk_User/FormGuard.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zk_User {

class frmPWD : public ui::Form, public FormGuard {
  Q_OBJECT

 public:
  explicit frmPWD(QWidget* parent = nullptr);

  QWidget* Picture1;
  QWidget* Picture2;
  QLabel* lblAccName;
  QLabel* lblUserName;
  QLabel* lblUserCode;
  QLabel* lblNewCode;
  QLabel* lblNewCode2;
  QComboBox* cboCompany;
  QComboBox* cboUserName;
  // 0 the new password, 1 its repetition, 2 the old password.
  std::array<QLineEdit*, 3> txtPassword;
  QCheckBox* chkLoginList;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

  void cmdOK_Click();
  void cmdCancel_Click();
  bool inSecondStep() const;

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void verifyOld();
  void saveNew();

  QString keptPassword_;
};

}  // namespace zk_User
