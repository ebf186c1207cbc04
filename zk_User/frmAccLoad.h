#pragma once
// The import of another account set's tables into the current one (myType 14): the list
// of importable tables comes from SystemTables; each ticked table is copied, replacing or
// keeping the current rows, and its row shows the outcome.
#include "ui/Form.h"
#include "zk_User/FormGuard.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_User {

class frmAccLoad : public ui::Form, public FormGuard {
  Q_OBJECT

 public:
  explicit frmAccLoad(QWidget* parent = nullptr);
  ~frmAccLoad() override;

  // Grid columns.
  enum { colSelect = 1, colMemo, colModel, colOverwrite, colForceSelect, colForceOverwrite, colTable, colMark };
  static const QColor kCopied;
  static const QColor kFailed;

  QFrame* fraTop;
  QFrame* fraList;
  QComboBox* cboAcnt;
  QLineEdit* txtLoadPath;
  QPushButton* cmdPath;
  QComboBox* cboFunc;
  QCheckBox* chkList;
  QPushButton* cmdLoad;
  QPushButton* cmdQuit;
  grid::Grid* Grid1;
  QCheckBox* chkSelectAll;
  QCheckBox* chkClear;

  void cboFunc_Click();
  void chkList_Click();
  void chkSelectAll_Click();
  void chkClear_Click();
  // False when the path names no file (the box is emptied).
  bool txtLoadPath_LostFocus();
  void cmdPath_Click();
  void cmdLoad_Click();
  void cmdQuit_Click();

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The path whose file leaving the box last said is missing: the import that follows on the
  // same click says no more.
  QString missingToldFor_;
  // The source whose own tables the list shows under "==所有数据==", and those tables:
  // the ones no SystemTables row names (salary and attendance tables made at run time),
  // which the import makes in the current set as the source has them when it lacks them.
  QString sourceRead_;
  QStringList sourceOnly_;
  void fillTables();
  void setColumn(int col);
  void readSourceTables(const QString& path);
  // Reads the source's own tables and shows them in the list.
  void takeSource(const QString& path);
  void addSourceRows();
  // Makes a table of the source in the current set, as the source has it, when the set
  // lacks it; false when it cannot.
  bool prepareSourceTable(const QString& path, const QString& table);
  // True when the current set's server cannot be reached now.
  bool setOutOfReach() const;
};

}  // namespace zk_User
