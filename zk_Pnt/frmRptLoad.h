#pragma once
// The import window of print tasks and report formats ("报表格式引入").
#include "ui/Form.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zk_Pnt {

class FrmRptLoad : public ui::Form {
  Q_OBJECT
 public:
  explicit FrmRptLoad(QWidget* parent = nullptr);

  void cmdPath_Click();
  // Reads the path box: lists the names of the chosen kind, or empties the box.
  void txtLoadPath_LostFocus();
  bool fillImportList(int kind);
  void cmdLoad_Click();
  int kind() const;

  QLineEdit* txtLoadPath;
  QPushButton *cmdPath, *cmdLoad, *cmdQuit;
  QRadioButton* OptTable[2];
  QListWidget* List1;
  QCheckBox *chkSelectAll, *chkForce;
};

// Shows the window modally (myType 100).
void showImportWindow();

}  // namespace zk_Pnt
