#pragma once
// The event definition window: one recurring event of tTaskSet, its span, recurrence,
// alert window and setter; saving may hand the event to the occurrence generator.
#include "ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolButton;

namespace zk_Task {

class frmTaskSet : public ui::Form {
  Q_OBJECT

 public:
  explicit frmTaskSet(QWidget* parent = nullptr);

  // 0 a new event; another key opens that event for change.
  void setTaskID(int16_t id) { taskId_ = id; }

  QLineEdit* txtTaskTitle;
  QLineEdit* txtTaskID;
  QDateEdit* dateBegin;
  QDateEdit* dateEnd;
  QLineEdit* txtCircleValue;
  QComboBox* cobCircleType;
  QLineEdit* txtMonth;
  QLineEdit* txtDay;
  QComboBox* cobWeek;
  QRadioButton* optEarlyCall;
  QRadioButton* optLastCall;
  QRadioButton* optBothCall;
  QLineEdit* txtUpDown;
  QToolButton* upArrow;
  QToolButton* downArrow;
  QLineEdit* txtSetMan;
  QPushButton* cmdSetMan;
  QLineEdit* txtDoneMan;
  QPushButton* cmdDoneMan;
  QLineEdit* txtOnlySeeMan;
  QPushButton* cmdOnlySeeMan;
  QPlainTextEdit* txtTaskCon;
  QCheckBox* chkTaskSet;
  QPushButton* cmdOK;
  QPushButton* cmdExit;
  QLabel* lblDE;
  QLabel* lblMonth;
  QLabel* lblDay;
  QStatusBar* StaBar;

  void cmdOK_Click();
  void cmdExit_Click();
  void cobCircleType_Click();
  void cmdSetMan_Click();
  void cmdDoneMan_Click();
  void UpDown1_Change(int step);

  bool loadEvent();
  bool saveEvent();
  // Leave checks; false keeps the focus in the box.
  bool leaveBox(QWidget* box);

 protected:
  // 是 to "是否保存?": the event is checked and saved as 确定 saves it.
  bool saveTypedInput() override;
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool saved_ = false;  // the last 确定 stored the event
  void setEventCaptions();
  void warnAlertOverlap();
  void refuse(QWidget* focus, const QString& text);

  int16_t taskId_ = 0;
  QList<QLabel*> labels_;
};

}  // namespace zk_Task
