#pragma once
// The holiday list of the period "员工假日查询": the expanded holidays by department, type
// and employee, and the period's refresh and application.
#include "ui/Form.h"

#include <QDate>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace grid {
class Grid;
}
namespace ui {
class KeyedTree;
}

namespace zk_Kq_Ocx {

class frmkqHoliday : public ui::Form {
  Q_OBJECT

 public:
  explicit frmkqHoliday(QWidget* parent = nullptr);

  QPushButton* cmdType;
  QPushButton* cmdRefresh;
  QPushButton* cmdOnUse;
  QPushButton* cmdPrintList;
  QPushButton* cmdQuit;
  QLineEdit* txtRsCode2;
  QPushButton* cmdStaff;
  QLineEdit* txtRsName2;
  QComboBox* cobHoliday;
  QFrame* fraList;
  QLabel* lblTree;
  ui::KeyedTree* Tree1;
  grid::Grid* Grid1;

  // The current period, worked out afresh from ThisDate and ThisDay.
  QDate periodStart() const;
  QDate periodEnd() const;

  void Tree1_NodeClick(const QString& key);
  void cobHoliday_Click();
  void txtRsCode2_LostFocus();
  void cmdStaff_Click();
  void cmdType_Click();
  void cmdRefresh_Click();
  void cmdOnUse_Click();
  void cmdPrintList_Click();
  void cmdQuit_Click();

  // The department, type and employee the window's filters choose; "" where a filter is open.
  struct HolidayFilter {
    QString dept, type, staff;
  };
  HolidayFilter buildHolidayFilter();
  // Fills the grid; with filtered false every row.
  void loadHolidayList(bool filtered);

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void arrange();
};

// Shows the holiday list modally.
void openPeriodHolidayList();

}  // namespace zk_Kq_Ocx
