#pragma once
// "部门薪金统计表": a salary month of the current salary table summed by department and
// employee category, with a subtotal per department and a grand total. Read-only.
#include "ui/Form.h"
#include "vb/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QToolBar;

namespace db {
class Connection;
}
namespace grid {
class Grid;
}

namespace zk_Gz_Ocx {

// A statistic item: a number item that is not hidden.
struct DeptStatItem {
  QString name;
  int fNum = 0;
  int decimals = 2;
  bool shaded = false;  // computed or imported: locked and shaded
};

// The statistic items of salary table code in frow order. Throws db::Error.
std::vector<DeptStatItem> deptStatItems(db::Connection& conn, const QString& code);

struct DeptStatRow {
  enum Kind { Data, Subtotal, Total } kind = Data;
  QString dept;  // shown on the first data row of its department only
  QString type;
  // The count, then one sum per item; nullopt an empty cell.
  std::vector<std::optional<vb::Currency>> values;
};

// The rows of the month (yyyymm) of salary table code: the data rows of each department
// with its subtotal row, then the grand total row. Sums are exact; an empty cell counts 0.
// Rows without a department name form one group. A missing data table gives the total row
// only. Throws db::Error.
std::vector<DeptStatRow> deptStatRows(db::Connection& conn, const QString& code, const std::vector<DeptStatItem>& items,
                                      const QString& month);

class frmGz_GzbBm : public ui::Form {
 public:
  explicit frmGz_GzbBm(QWidget* parent = nullptr);

  QToolBar* Toolbar1;
  QFrame *Shape1, *Shape2;
  QLabel* Label1;
  QComboBox *cboDept, *cboType;
  grid::Grid* Grid1;

  void loadDeptStatColumns();
  void loadDeptStatRows();
  void switchSalaryTable();
  void refreshGrid();
  void printStatistics();

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void layoutControls();
  std::vector<DeptStatItem> items_;
};

// Shows the statistics modally (the salary table window's menu).
void openDeptStatWindow();

}  // namespace zk_Gz_Ocx
