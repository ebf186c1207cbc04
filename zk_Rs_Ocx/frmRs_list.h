#pragma once
// The staff picker: one employee in service, chosen by the transfer, lending, certificate
// and report windows. After it closes curStaffCode holds the choice ("" after Cancel or a
// refusal); the close box leaves the current-staff variables as they were.
#include "ui/Form.h"

#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace db {
class Connection;
}

namespace zk_Rs_Ocx {

// What another library's form of the picker changes: the personnel picker's values when
// left unset.
struct StaffPickerOptions {
  std::function<db::Connection&()> connection;  // rsConn
  std::function<QString()> deptLimit;           // the personnel deptLimit
  QString okCaption = QStringLiteral("确定");
  std::function<void()> showEmpty;              // "无在职人员记录存在!"
  // Takes the chosen code and name (name empty for an item without TAB) and loads the
  // employee; the personnel picker's getStaffInfo refuses one outside the department.
  std::function<void(const QString& code, const QString& name)> choose;
  std::function<void()> cancel;                 // empties the current code and name
};

class frmRs_list : public ui::Form {
  Q_OBJECT

 public:
  explicit frmRs_list(QWidget* parent = nullptr);
  explicit frmRs_list(StaffPickerOptions options, QWidget* parent = nullptr);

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
  StaffPickerOptions options_;
};

}  // namespace zk_Rs_Ocx
