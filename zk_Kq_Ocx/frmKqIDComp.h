#pragma once
// "职员工号与卡号对照表": every employee in service with the card number and, in the
// registration card mode, the clocks the card counts at; changed after the modify right.
#include "ui/Form.h"

#include <QSet>
#include <QString>
#include <cstdint>
#include <utility>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTreeWidgetItem;

namespace grid {
class Grid;
}
namespace ui {
class KeyedTree;
}

namespace zk_Kq_Ocx {

struct WindowRequest;

class frmKqIDComp : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqIDComp(QWidget* parent = nullptr);

  QFrame* fraTop;
  ui::KeyedTree* Tree1;
  QCheckBox* chkTotalMan;
  QComboBox *cboDept, *cboGroup;
  QLabel *lblDept, *lblGroup;
  grid::Grid* Grid1;
  QPushButton *CmdModi, *cmdPrint, *cmdQuit, *cmdSave, *cmdCancel;

  uint8_t cardMode = 0;
  int cardLength = 6;
  QString deptFilter;      // the chosen department code; "" all
  QString gridTag = QStringLiteral("0");
  bool gridChanged = false;

  void loadCardSettings();
  void setupCardGrid();
  void fillDeptTree();
  // False when the operator kept unsaved changes (Cancel) or their save failed.
  bool loadCardGrid(const QString& deptCode, const QString& group);

  void Tree1_NodeClick(QTreeWidgetItem* node);
  void cboGroup_Click();
  void chkTotalMan_Click();
  void CmdModi_Click();
  void Grid1_Change(int col, int row);
  void Grid1_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  // False when nothing was saved because a statement failed.
  bool cmdSave_Click();
  void cmdCancel_Click();
  void cmdPrint_Click();

 protected:
  void Form_Load() override;
  bool saveTypedInput() override { return cmdSave_Click(); }

 private:
  void setEditing(bool on);
  QSet<std::pair<int, int>> editedCards_;  // card cells typed in since they were checked
};

void openIDCompWindow(const WindowRequest& request);

}  // namespace zk_Kq_Ocx
