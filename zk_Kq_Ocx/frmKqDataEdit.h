#pragma once
// The attendance data window: the day records of in-service employees over a range
// (State 0 "考勤综合查询"), one day (1 "考勤日报表") or one employee's month (2
// "个人考勤月报"), with item totals, colour marks, a legend and printing. It writes nothing.
#include "db/Param.h"
#include "ui/Form.h"

#include <QDate>
#include <QStringList>
#include <cstdint>

class QCheckBox;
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

class frmKqDataEdit : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqDataEdit(QWidget* parent = nullptr);

  uint8_t State = 0;

  grid::Grid *Grid1, *Grid2;
  grid::Grid* Grid_Pnt;  // hidden: the list with its totals row, as printed
  QPushButton *cmdCardInput, *cmdKqCal, *cmdRefresh, *cmdPrint, *cmdQuit, *cmdBc, *cmdMemo, *cmdStaff, *cmdMemoCancel;
  QCheckBox* chkListAll;
  QLineEdit* txtCode;
  QLabel *lblName, *lblDept, *lblBz, *lblDash, *lblYm;
  QDateEdit *dtpDate1, *dtpDate2;
  QComboBox *cboDept, *cboBz, *cboBc, *cboYear, *cboMonth, *cboState;
  QFrame *fraMiddle, *fraMemo;

  QDate periodStart, periodEnd;
  QString itemList;
  int itemCount = 0;

  void cmdRefresh_Click();
  void cmdCardInput_Click();
  void cmdKqCal_Click();
  void cmdBc_Click();
  void cmdMemo_Click();
  void cmdPrint_Click();
  void cmdStaff_Click();
  void chkListAll_Click();
  void txtCode_Enter();
  void cboMonth_Click();

  // What the print names: the employee and month of the personal report, the day or range
  // (and department) of the others.
  QStringList printVariables() const;

  // The first punch column.
  int punchColumn() const { return 6 + itemCount; }

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layoutDataGrids();
  void setState();
  void queryDayData();
  void queryMonthData();
  void loadDayRows(const QString& sql, const db::Params& params);
  void shadeAndTotal();
  void showStaff();
  // The code typed, when it is not the employee shown: looked up as the picker takes one,
  // name, department, rows and print following it. False when it was refused.
  bool takeTypedCode();
  QString selectList() const;
  QString staffCode_;  // the employee the window shows, "" for none
  bool loading_ = true;
};

void openDataEditWindow(const WindowRequest& request);

}  // namespace zk_Kq_Ocx
