#pragma once
// "考勤记录维护": the punch times of the day records, as the day view of every employee in
// service (State 0) or one employee's accounting month (State 1). Corrections go through
// the punch time editor.
#include "ui/Form.h"

#include <QDate>
#include <cstdint>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Kq_Ocx {

struct WindowRequest;

class frmKqDataEdit2 : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqDataEdit2(QWidget* parent = nullptr);

  uint8_t State = 0;

  grid::Grid* Grid1;
  QComboBox *cboState, *cboDept, *cboBz, *cboBc, *cboYear, *cboMonth;
  QFrame* fraMiddle;
  QDateEdit* dtpDate1;
  QLineEdit* txtCode;
  QLabel *lblName, *lblDept, *lblBz;
  QPushButton *cmdStaff, *cmdCardInput, *CmdQuiry, *cmdRefresh, *cmdPrint, *cmdQuit;

  QDate periodStart, periodEnd;

  void loadDayView();
  void loadMonthView();
  void cmdRefresh_Click();
  void cmdCardInput_Click();
  void CmdQuiry_Click();
  void cmdPrint_Click();
  void cmdStaff_Click();
  void txtCode_Enter();
  void cboMonth_Click();

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setupRecordGrid();
  void fillRows(const QString& sql, const std::vector<QVariant>& params);
  // The month view's code typed, when it is not the employee shown: looked up as the picker
  // takes one, name, department, rows and print following it. False when it was refused.
  bool takeTypedCode();
  bool loading_ = true;
  QString staffCode_;  // the employee the month view shows, "" for none
};

void openDataEdit2Window(const WindowRequest& request);

}  // namespace zk_Kq_Ocx
