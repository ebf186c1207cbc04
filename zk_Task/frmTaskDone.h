#pragma once
// The completion dialog: marks a task entry done (TaskType 0) or adds an occurrence of an
// event on a chosen date (TaskType 1) when the control's modes 5 and 7 could not.
#include "ui/Form.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zk_Task {

class frmTaskDone : public ui::Form {
  Q_OBJECT

 public:
  explicit frmTaskDone(QWidget* parent = nullptr);

  // Loads the window when needed, then sets the caption for the kind.
  void setTaskType(int16_t type);
  int16_t taskType() const { return taskType_; }

  QLineEdit* txtTitle;
  QDateEdit* DTPicker1;
  QPushButton* cmdTaskDone;
  QPushButton* cmdTaskQuit;
  QLabel* lblTitle;
  QLabel* lblDate;

  void cmdTaskDone_Click();
  void cmdTaskQuit_Click();

 protected:
  // 是 to "是否保存?": the entry or the event's date typed is taken as 确定 takes it.
  bool saveTypedInput() override;
  void Form_Load() override;

 private:
  int16_t taskType_ = 0;
  int16_t key_ = 0;
};

}  // namespace zk_Task
