#pragma once
// The departments and users window. In the users mode (myType 1) it adds, changes and
// deletes departments and persons; in the rights mode (myType 2) it sets a person's rights
// string from the rights tree. Both show the department tree nested by code and the
// rights tree of the function table.
#include "ui/Form.h"
#include "zk_User/FormGuard.h"
#include "zk_User/mdlRights.h"

#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class KeyedTree;
}

namespace zk_User {

class StatusPanels;

class frmUser : public ui::Form, public FormGuard {
  Q_OBJECT

 public:
  // Actions, as the index of cmdAction.
  enum Action { actNone = -1, actRights = 0, actAdd = 1, actModify = 2, actDelete = 3 };

  explicit frmUser(QWidget* parent = nullptr);
  ~frmUser() override;

  QWidget* picLeft;
  QWidget* picRight;
  std::array<QPushButton*, 4> cmdAction;
  QPushButton* cmdClose;
  QPushButton* cmdPrint;
  QLabel* lblTitle;
  QCheckBox* chkType;
  ui::KeyedTree* tvwDept;
  QLabel* lblInfo;
  QPushButton* cmdConfirm;
  QPushButton* cmdQuit;
  QFrame* Line1;
  QFrame* Line2;
  QLabel* lblCode;
  QLabel* lblSimpleName;
  QLabel* lblEmployee;
  QLineEdit* txtEmployCode;
  QLineEdit* txtSimpleName;
  QLineEdit* txtEmployee;
  QWidget* picGroup;
  QGroupBox* fraGroup;
  std::array<QRadioButton*, 3> optType;  // user level, owner, manager level
  QLabel* lblGroup;
  std::array<QRadioButton*, 4> OptDept;  // 1 department, 2 male, 3 female; 0 unused
  QCheckBox* chkList;
  QPushButton* chkAll;
  ui::KeyedTree* tvwDB;
  StatusPanels* StatusBar1;

  // Event handlers, as the user sets them off.
  void cmdAction_Click(int index);
  void cmdConfirm_Click();
  void cmdQuit_Click();
  void cmdClose_Click();
  void cmdPrint_Click();
  void chkAll_Click();
  void chkType_Click();
  void tvwDept_NodeClick(const QString& key);
  // A double-click or the space key on a node of the rights tree.
  void tvwDB_DblClick(const QString& key);

  bool rightsMode() const { return rightsMode_; }
  int currentAction() const { return currentAction_; }
  int userLevel() const { return userLevel_; }
  QString editedRights() const { return editedRights_; }
  const RightsTree& rightsTree() const { return rights_; }

 protected:
  // 是 to "是否保存?": the person or the rights being typed are saved as 存盘 saves them.
  bool saveTypedInput() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void setCaptions();
  void fillRightsTree();
  void fillDeptTree();
  void showUserRights();
  void loadEmployee(const QString& name);
  void setEditMode(bool on);
  bool validateEmployee(bool adding);
  EmployeeFields writeEmployeeFields() const;
  void updateSaveButton();
  void layoutPanes();

  void saveAdd();
  void saveModify();
  void saveDelete();
  void saveRights();
  void clearBoxes();
  void setTreeBold(bool bold);
  int msg(const QString& prompt, int style) const;
  QString noun() const;

  bool rightsMode_ = false;
  int currentAction_ = actNone;
  int userLevel_ = -1;
  QString editedRights_;
  QString deptNoun_;
  QString personNoun_;
  QString tagCode_, tagSimpleName_, tagEmployee_;
  QString shownKey_;  // the tree node of the person the boxes show
  RightsTree rights_;
};

}  // namespace zk_User
