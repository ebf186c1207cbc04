#pragma once
// The staff picker: one employee in service, chosen by the transfer, lending, certificate
// and report windows. After it closes curStaffCode holds the choice ("" after Cancel or a
// refusal); the close box leaves the current-staff variables as they were. The
// attendance and payroll libraries show the same picker with their own StaffPickEnv.
#include "ui/Form.h"

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace db {
class Connection;
}

namespace zk_Rs_Ocx {

// What one library's picker works on.
struct StaffPickEnv {
  std::function<db::Connection&()> connection;
  std::function<QString()> deptLimit;
  // Loads the chosen employee (no name when the line held no TAB) into the library's
  // current-employee values. Throws db::Error.
  std::function<void(const QString& code, const std::optional<QString>& name)> load;
  // Cancel empties the current employee; false keeps it as it was.
  bool cancelClears = true;
  QString okCaption = QStringLiteral("确定");
  std::function<int(const QString& prompt, int buttons)> message;
};

class frmRs_list : public ui::Form {
  Q_OBJECT

 public:
  // The personnel library's picker.
  explicit frmRs_list(QWidget* parent = nullptr);
  explicit frmRs_list(StaffPickEnv env, QWidget* parent = nullptr);

  // True once OK loaded a chosen line.
  bool chosen() const { return chosen_; }

  QLabel* lblLook;
  QListWidget* lstLook;
  QCheckBox* chkDeptLimit;
  QPushButton* cmdSel;
  QPushButton* cmdSelCancel;

  void chkDeptLimit_Click();
  void cmdSel_Click();
  void cmdSelCancel_Click();

 protected:
  void Form_Load() override;

 private:
  // Lists "code\tname" of the staff in service by code, within deptLimit when ticked.
  void fillList();

  StaffPickEnv env_;
  bool chosen_ = false;
};

}  // namespace zk_Rs_Ocx
