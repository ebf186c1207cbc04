#pragma once
// "原始刷卡数据": one raw punch typed by hand (ActionType 1, the window stays for the next)
// or the time of one punch changed (ActionType 2, the punch handed in by the opener).
#include "ui/Form.h"

#include <QDate>
#include <cstdint>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QToolButton;

namespace zkClock {
class zk_clock;
}

namespace zk_Kq_Ocx {

struct WindowRequest;

class frmKqDataOldInput : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqDataOldInput(QWidget* parent = nullptr);

  QDateEdit* DTPDate1;
  QLineEdit *TxtCardID, *TxtCode, *TxtName, *txtBm;
  QToolButton* Cmdbh;
  QTimeEdit* DTPTime1;
  QPushButton *cmdSave, *cmdQuit;
  zkClock::zk_clock* zk_clock1;

  int16_t ActionType = 1;
  int cardLength = 6;
  QDate periodStart, periodEnd;
  // The punch to change (change mode): the employee comes in the current-employee values,
  // its day and time here; both are written back after a save.
  QDate curDate;
  QString curTimeText;

  // False when the card text is refused (the focus stays).
  bool TxtCardID_Validate();
  void TxtCardID_LostFocus();
  // False when the code text is refused.
  bool TxtCode_Validate();
  void Cmdbh_Click();
  // False when nothing was saved.
  bool cmdSave_Click();
  void cmdQuit_Click();

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool saveTypedInput() override { return cmdSave_Click(); }

 private:
  void loadPunchToChange();
  void showStaff(const QString& code, const QString& name, const QString& dept, const QString& card);
  QString timeText() const;
  // The code box's last refused leaving and its text then: a save started by it does not say it again.
  bool codeRefused_ = false;
  QString codeRefusedText_;
};

void openDataOldInputWindow(const WindowRequest& request);

}  // namespace zk_Kq_Ocx
