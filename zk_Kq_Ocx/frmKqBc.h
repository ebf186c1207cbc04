#pragma once
// The shift list "班次时间表": every shift in a locked grid laid out from the column
// settings of "tKq_Worktimes"; adding and changing open the shift editor, deleting
// happens here, each after the rights check of mnuKqWorkTimes.
#include "ui/Form.h"

class QLabel;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Kq_Ocx {

class frmKqBc : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqBc(QWidget* parent = nullptr);

  // True disables adding, changing and deleting for this opening. Set before loading.
  bool BcReadOnly = false;

  QPushButton* cmdColumns;
  QPushButton* cmdPrint;
  QPushButton* cmdExit;
  QPushButton* cmdRefresh;
  QPushButton* cmdAdd;
  QPushButton* cmdModi;
  QPushButton* cmdDel;
  QLabel* lblUser;
  grid::Grid* Grid1;

  void cmdColumns_Click();
  void cmdPrint_Click();
  void cmdExit_Click();
  void cmdRefresh_Click();
  void cmdAdd_Click();
  void cmdModi_Click();
  void cmdDel_Click();

  // The grid's columns, comma-separated, as setGridColumns answered them.
  QString fieldList() const { return fields_; }

 protected:
  void Form_Load() override;

 private:
  // Fills the grid from tKq_WorkTimes by code; answers the number of rows.
  int loadRows();
  void openEditor(const QString& code);
  QString fields_;
};

// Shows the shift list modally.
void openShiftList(bool readOnly = false);

}  // namespace zk_Kq_Ocx
