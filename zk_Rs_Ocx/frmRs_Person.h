#pragma once
// "人事档案": the employees of one employment state by department and search, with the
// commands of the employee file: record pages, delete, leave and reinstatement, the
// department window, statistics and the printouts. A user limited to a department sees
// only that department and those below it.
#include "ui/Form.h"

#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace grid {
class Grid;
}
namespace ui {
class KeyedTree;
}

namespace zk_Rs_Ocx {

struct WindowRequest;

class frmRs_Person : public ui::Form {
  Q_OBJECT

 public:
  explicit frmRs_Person(QWidget* parent = nullptr);
  ~frmRs_Person() override;

  // The state listed: 1 in service, 2 and up the leave kinds; put before the window loads.
  int RsState = 1;

  QString fields() const { return myFields_; }
  QString deptCode() const { return myBmCode_; }
  QString seek() const { return mySeek_; }
  QString detailSeek() const { return myDetailSeek_; }
  int pageChoice() const;

  QFrame *fraTop, *fraLeft, *fraPages;
  QPushButton *cmdSeek, *CmdlistOption, *cmdDept, *cmdState, *cmdCompile, *cmdPrint, *cmdQuit;
  QComboBox* cboZT;
  QCheckBox* chkTotalMan;
  ui::KeyedTree* Tree1;
  QLabel* lblTotal;
  QPushButton *cmdOpen, *ComAdd, *cmdChg, *ComDel;
  grid::Grid* Grid1;
  std::array<QRadioButton*, 8> OptSelect{};
  std::array<QLabel*, 8> Image1{};
  QFrame* pictLZ;
  std::array<QRadioButton*, 6> optLeft{};
  QPushButton *cmdLZOK, *cmdLZexit;
  QMenu *mnuRsSeek, *mnuPnt;

  void cboZT_Click();
  void chkTotalMan_Click();
  void Tree1_NodeClick(const QString& key);
  void Grid1_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  // A click on a row makes its employee the current one, also a row already highlighted.
  void Grid1_Click(int col, int row);
  void Grid1_DblClick(int col, int row);
  void Image1_DblClick(int index);
  void mnuRsSeek1_Click();
  void mnuRsSeek2_Click();
  void CmdlistOption_Click();
  void cmdOpen_Click();
  void ComAdd_Click();
  void cmdChg_Click();
  void ComDel_Click();
  void cmdState_Click();
  void cmdLZOK_Click();
  void cmdLZexit_Click();
  void cmdDept_Click();
  void cmdCompile_Click();
  void mnuPntDoc_Click();
  void mnuPntCard_Click();
  void mnuPntOther_Click();
  void mnuPntList_Click();
  void mnuPntDept_Click();
  void cmdQuit_Click();

 protected:
  void Form_Load() override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void fillTree();
  // Rebuilds the list from the filters. A list that cannot be read is emptied with a
  // message, or, with keepOnFailure, left as it was without one; false then.
  bool loadStaffList(bool keepOnFailure = false);
  // Puts a search in force and lists its employees; a search that cannot be read leaves
  // the list and the search in force as they were, with a message.
  void applySearch(const QString& seek, const QString& detailSeek, const QStringList& detailValues);
  void removeStaffRow();
  void openStaffPage();
  void clearStaff();
  QString rightsModel() const;
  void showSaveError();
  void layoutFrames();
  void showLeavePanel(bool show);

  QString myFields_, mySeek_, myDetailSeek_, myBmCode_, myBmName_;
  QStringList myDetailSeekValues_;
  bool stateAllowed_ = false;
};

// The dispatcher's opener of mnuRsManIn and mnuRsManOut: the window with the request's
// RsState.
void openPersonWindow(const WindowRequest& request);

}  // namespace zk_Rs_Ocx
