#pragma once
// "考勤数据处理": the daily attendance run over a range of days, step by step, with its
// report in the notice window when a step found problems.
#include "ui/Form.h"

#include <QDate>
#include <cstdint>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace zk_Kq_Ocx {

struct WindowRequest;

class frmKqDataCalc : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqDataCalc(QWidget* parent = nullptr);

  QLabel *lblMonth, *lblTime;
  QPushButton *cmdStep, *cmdQuit;
  QDateEdit *dtpDate1, *dtpDate2;
  QCheckBox* chkAddTime[6];
  QCheckBox* chkReLoad;

  void setGetDate1(const QDate& d) { first_ = d; }
  void setGetDate2(const QDate& d) { last_ = d; }
  void setState(int16_t state);

  void chkAddTime_Click(int index);
  void cmdStep_Click();
  void cmdQuit_Click();

 protected:
  void Form_Load() override;

 private:
  QDate first_, last_;
  int16_t state_ = 0;
};

// Modeless from the menu, modal from the wizard and the data window.
void openDataCalcWindow(const WindowRequest& request);

}  // namespace zk_Kq_Ocx
