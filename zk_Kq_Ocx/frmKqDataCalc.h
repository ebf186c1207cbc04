#pragma once
// "考勤数据处理": the daily attendance run over a range of days, step by step, with its
// report in the notice window when a step found problems.
#include "ui/Form.h"

#include <QDate>
#include <cstdint>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace db {
class Connection;
}

namespace zk_Kq_Ocx {

struct KqRecord;

struct WindowRequest;

class frmKqDataCalc : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqDataCalc(QWidget* parent = nullptr);
  ~frmKqDataCalc() override;

  QLabel *lblMonth, *lblTime;
  QPushButton *cmdStep, *cmdQuit;
  QDateEdit *dtpDate1, *dtpDate2;
  QCheckBox* chkAddTime[6];
  QCheckBox* chkReLoad;

  void setGetDate1(const QDate& d) { first_ = d; }
  void setGetDate2(const QDate& d) { last_ = d; }
  void setState(int16_t state);
  // From here on the window works on a copy of the library's record and a connection of
  // its own to the same account set, closed when the window unloads. False, and nothing
  // changed, when that connection does not open.
  bool useOwnConnection();

  void chkAddTime_Click(int index);
  void cmdStep_Click();
  void cmdQuit_Click();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, int mode) override;
  void Form_Unload(int& cancel) override;

 private:
  QDate first_, last_;
  int16_t state_ = 0;
  bool running_ = false;
  std::unique_ptr<KqRecord> ownRecord_;
  std::shared_ptr<db::Connection> ownConn_;
};

// Modeless from the menu, modal from the wizard and the data window.
void openDataCalcWindow(const WindowRequest& request);

}  // namespace zk_Kq_Ocx
