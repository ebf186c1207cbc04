#pragma once
// "考勤记录": the punch times fTime1..fTime6 of one employee's day in tKq_Data_Day. The
// opener hands the employee and day over in curStaffCode / curCardDate.
#include "ui/Form.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <cstdint>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace zk_Kq_Ocx {

// fTime1..fTime6 of the day row ("" for Null or empty); nothing when there is no row.
QStringList readPunchTimes(const QString& code, const QDate& day);
// Writes the six times (each "hh:mm:ss" or "") to the day row, adding a row of code, day
// and times when there is none, in one transaction. Other columns stay as they are.
void writePunchTimes(const QString& code, const QDate& day, const QStringList& times);

class frmKqCardInput : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqCardInput(QWidget* parent = nullptr);

  int16_t State = 0;  // 0 view only

  QDateEdit* dptDate;
  QLabel* lblWeekDay;
  QLineEdit *Text1, *txtName, *txtBm, *txtBz;
  QPushButton* Cmdbh;
  std::array<QTimeEdit*, 6> dtpTime{};
  QPushButton *cmdSave, *cmdQuit;

  bool changed = false;
  QDate periodStart, periodEnd;

  void loadPunchTimes();
  void clearPunchTimes();
  bool savePunchTimes();
  void cmdSave_Click();
  void Cmdbh_Click();
  void Text1_LostFocus();

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The punch times changed, as 存盘 saves them.
  bool saveTypedInput() override;

 private:
  void showStaff(bool found);
  void dptDate_Change();
  bool loading_ = false;
  // The employee and day whose punches the pickers hold.
  QString shownCode_;
  QDate shownDay_;
};

// Opens the editor modally in the state given, after curStaffCode / curCardDate are set.
void openCardInput(int16_t state);

}  // namespace zk_Kq_Ocx
