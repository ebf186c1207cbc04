#pragma once
// "部门与组织架构": the departments and the positions inside them (tRs_Bm) as a tree under
// the company name, with head counts on demand; units added, changed and deleted through
// the edit panel, their two texts kept, a list of units with the column chooser, and tree
// or list printing. Every add, change, delete and text edit passes the rights gate. The
// selected unit is the window's own: the current-staff variables stay as they were.
#include "ui/Form.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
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

class frmRs_Dept : public ui::Form {
  Q_OBJECT

 public:
  enum Mode { None = 0, Adding = 1, Changing = 2 };

  explicit frmRs_Dept(QWidget* parent = nullptr);
  ~frmRs_Dept() override;

  // The code table to edit, kept lower-cased; "trs_bm" when empty at load.
  void setMyTable(const QString& table);
  QString myTable() const { return myTable_; }

  int mode() const { return mode_; }
  bool textEditing() const { return textEditing_; }
  bool listMode() const;
  QString selectedCode() const { return selCode_; }
  QString selectedName() const { return selName_; }
  QString rightsModel() const { return model_; }

  // Top bar.
  QPushButton *cmdAdd, *cmdChg, *cmdDel, *cmdDetail, *CmdlistOption, *cmdPrint, *cmdQuit;
  // Left.
  QFrame* fraLeft;
  QLabel* lblTitle;
  QComboBox* cboDept;
  ui::KeyedTree* Tree1;
  QCheckBox *chkNoListCode, *chkTotalMan;
  // Right.
  QFrame* fraRight;
  QRadioButton* optDetail[2];
  QCheckBox *chkBmList, *chkList;
  QPlainTextEdit *Text1, *Text2;
  grid::Grid* Grid1;
  QPushButton *cmdPosOk, *cmdPosCancel;
  // Edit panel.
  QFrame* fraEdit;
  QLabel *lblCode, *lblName, *lblNumber, *lblRsType, *lblGzType;
  QLineEdit *TxtCode, *TxtName, *txtNumber;
  QCheckBox* Check1;
  QComboBox *cboRsType, *cboGzType;
  QPushButton *cmdSave, *cmdCancel;

  void cboDept_Click();
  void chkNoListCode_Click();
  void chkTotalMan_Click();
  void Tree1_NodeClick(const QString& key);
  void Tree1_DblClick();
  void cmdAdd_Click();
  void cmdChg_Click();
  void cmdDel_Click();
  void cmdSave_Click();
  void cmdCancel_Click();
  void Check1_Click();
  void cmdDetail_Click();
  void cmdPosOk_Click();
  void cmdPosCancel_Click();
  void optDetail_Click(int index);
  void chkList_Click();
  void CmdlistOption_Click();
  void cmdPrint_Click();
  void cmdQuit_Click();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, int mode) override;
  bool saveTypedInput() override;
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void arrange();
  QString chosenDeptCode() const;
  void fillDeptCombo(const QString& keep);
  void fillTree();
  void fillList();
  // What is enabled follows the edit mode, the text editing and the list mode.
  void updateButtons();
  // Leaving the edit state ends the mode.
  void setEditState(bool on);
  void setTextEditState(bool on);
  void relabelPanel();
  void loadPages();
  bool saveTexts();
  void clearBoxes();
  // The panel's save; false when refused or failed (the panel keeps its entry).
  bool saveEntry();
  bool saveUnit();
  void deleteUnit();

  QString myTable_;
  QString model_ = QStringLiteral("mnuRsbm");
  QString columns_;  // the list's columns from the dictionary
  int mode_ = None;
  bool textEditing_ = false;
  QString selCode_, selName_;
  bool nodeSelected_ = false;
  bool pageChanged_[2] = {false, false};
  bool loadingPages_ = false;
};

// The dispatcher's opener: the window with the request's myTable, shown modally.
void openDeptWindow(const WindowRequest& request);

}  // namespace zk_Rs_Ocx
