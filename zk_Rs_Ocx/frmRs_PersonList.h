#pragma once
// "人事统计查询": employees by state, department and a value filter, and the count of
// employees by the values of chosen columns. It writes only the column selection of the
// dictionary. A user limited to a department sees and counts only those below it.
#include "ui/Form.h"

#include "zk_Rs_Ocx/mdlRsPerson.h"

#include <QString>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Rs_Ocx {

struct WindowRequest;

class frmRs_PersonList : public ui::Form {
  Q_OBJECT

 public:
  explicit frmRs_PersonList(QWidget* parent = nullptr);
  ~frmRs_PersonList() override;

  QString fields() const { return fields_; }

  QFrame *fraTop, *fraFilter;
  QPushButton *cmdSeek, *CmdListSelect, *cmdCompile, *cmdCardPnt, *cmdPrint, *cmdQuit;
  QComboBox *cboZT, *Combo1, *Combo2;
  QLabel* Label1;
  QLineEdit *txtFilter, *txtQty;
  QPushButton* CmdQuiry;
  grid::Grid *Grid1, *Grid2;
  QFrame* Picture2;
  QLabel *Label4, *Label2, *Label3;
  QListWidget *lstAll, *lstSelect;
  QPushButton *CmdRight, *CmdAllRight, *CmdLeft, *CmdAllLeft, *cmdCompileOK, *cmdCompileCancel;

  void quickQuery();
  void txtFilter_Enter();
  void cmdSeek_Click();
  void CmdListSelect_Click();
  void cmdCompile_Click();
  void CmdRight_Click();
  void CmdAllRight_Click();
  void CmdLeft_Click();
  void CmdAllLeft_Click();
  void cmdCompileOK_Click();
  void cmdCompileCancel_Click();
  void cmdCardPnt_Click();
  void cmdPrint_Click();
  void cmdQuit_Click();
  void Grid1_KeyDown(int& keyCode, int shift);

 protected:
  void Form_Load() override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  int state() const;
  // The state, department limit, department and value terms; the filter box may change.
  SqlTerm quickCondition();
  // Lists the employees of the condition. A list that cannot be read is emptied with a
  // message, or, with keepOnFailure, left as it was without one; false then.
  bool fillList(const SqlTerm& condition, bool keepOnFailure = false);
  void showPanel(bool show);
  void layoutFrames();

  QString fields_;
  SeekColumns seekColumns_;
};

// The dispatcher's opener of mnuRsTotal.
void openPersonListWindow(const WindowRequest& request);

}  // namespace zk_Rs_Ocx
