#pragma once
// The transfer-order register "调令管理": searches the orders by twelve criteria, lists them,
// adds and changes them through the entry window, deletes and prints them. Adding,
// changing and deleting pass the rights check of mnuRsOthMove.
#include "ui/Form.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace grid {
class Grid;
}

namespace zk_Rs_Ocx {

class frmRs_PersonAssign : public ui::Form {
  Q_OBJECT

 public:
  explicit frmRs_PersonAssign(QWidget* parent = nullptr);

  // The criteria, in the order of their check boxes.
  enum Criterion {
    chkNumber, chkName, chkCode, chkOldUnit, chkOldDept, chkNewUnit, chkNewDept,
    chkOldPost, chkChgPerson, chkDate, chkWrtPerson, chkNewPost, criteria
  };
  // Grid columns.
  enum { colCode = 1, colName, colNumber, colOldUnit, colOldDept, colOldPost, colNewUnit, colNewDept,
         colNewPost, colChgPerson, colWrtPerson, colDate, colCount = colDate };

  QWidget *picButtons, *picCriteria;
  QPushButton *cmdAdd, *cmdChange, *cmdDel, *cmdSearch, *cmdPrint, *cmdQuit, *cmdFind;
  std::array<QCheckBox*, criteria> Check1{};
  QLineEdit *txtNumber1, *txtNumber2, *txtName, *txtCode, *txtOldPost, *txtChgPerson, *txtWrtPerson, *txtNewPost;
  QComboBox *cboOldUnit, *cboOldDept, *cboNewUnit, *cboNewDept;
  QDateEdit *DTPicker1, *DTPicker2;
  QLabel *lblTo1, *lblTo2;
  QFrame *Line1, *Line2;
  QGroupBox* Frame1;
  grid::Grid* Grid1;

  void cmdSearch_Click();
  void cmdAdd_Click();
  void cmdChange_Click();
  void cmdDel_Click();
  void cmdPrint_Click();
  void cmdQuit_Click();
  void cmdFind_Click();
  void Check1_Click(int index);
  void txtNumber_Enter(int index);

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void initListGrid();
  void search();
  void layoutWindow();
};

}  // namespace zk_Rs_Ocx
