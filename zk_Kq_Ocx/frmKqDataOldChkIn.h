#pragma once
// "刷卡数据检入考勤记录": the raw punches of a date range, of all employees or of one,
// checked in to the day records once per opening.
#include "ui/Form.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zk_Kq_Ocx {

struct WindowRequest;

class frmKqDataOldChkIn : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqDataOldChkIn(QWidget* parent = nullptr);

  QDateEdit *DTPTime1, *DTPTime2;
  QCheckBox *ChkCode, *chkReLoad;
  QLineEdit* TxtCode;
  QToolButton* cmdStaff;
  QLabel* LblName;
  QPushButton *CmdSet, *CmdQuit;

  void TxtCode_Enter();
  void cmdStaff_Click();
  void CmdSet_Click();
  void CmdQuit_Click();

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

void openDataOldChkInWindow(const WindowRequest& request);

}  // namespace zk_Kq_Ocx
