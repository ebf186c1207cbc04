#pragma once
// The staff picker: one person chosen from the personnel list (or the users when there is
// no personnel table); the name is left in the control's myName.
#include "ui/Form.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace zk_Task {

class frmList : public ui::Form {
  Q_OBJECT

 public:
  explicit frmList(QWidget* parent = nullptr);

  // 1 setter, 2 doer, 3 reader of the event window; 4 the control's mode 3.
  void setAction(int16_t action) { action_ = action; }

  QListWidget* List1;
  QPushButton* cmdLogOK;
  QPushButton* cmdCancel;
  QLabel* lblList;

  void cmdLogOK_Click();
  void cmdCancel_Click();

 protected:
  void Form_Load() override;

 private:
  int16_t action_ = 4;
};

}  // namespace zk_Task
