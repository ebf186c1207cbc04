#pragma once
// The document folder ("文档服务器") of customer documents, set by the system owner, and
// the folder picker it uses.
#include "ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QFileSystemModel;

namespace zk_Kh_Ocx {

class frmFilePath : public ui::Form {
  Q_OBJECT

 public:
  explicit frmFilePath(QWidget* parent = nullptr);
  // The folder to start in; after closing the folder chosen, or "" when left without.
  QString myPath;

  void cmdSave_Click();
  void cmdExit_Click();
  void drvList_Change();
  // The folder the list shows as chosen.
  QString dirListPath() const;
  void setDirListPath(const QString& path);

  QComboBox* drvList;
  QTreeView* dirList;
  QPushButton *cmdSave, *cmdExit;

 protected:
  void Form_Load() override;

 private:
  QFileSystemModel* model_;
};

class frmFileServer : public ui::Form {
  Q_OBJECT

 public:
  explicit frmFileServer(QWidget* parent = nullptr);

  void cmdPath_Click();
  void cmdOk_Click();
  void cmdQuit_Click();

  QLabel *lblMemo0, *lblMemo1, *lblMemo2, *Label1;
  QLineEdit* txtPath;
  QPushButton *cmdPath, *cmdOk, *cmdQuit;

 protected:
  // 是 to "是否保存?": the path typed is stored as 确定 stores it.
  bool saveTypedInput() override;
  void Form_Load() override;
};

}  // namespace zk_Kh_Ocx
