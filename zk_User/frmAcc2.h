#pragma once
// Maintenance of the current account set: compaction with a change of its registered name
// (myType 11), or a backup to a chosen file (myType 12).
#include "ui/Form.h"
#include "zk_User/FormGuard.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zk_User {

class frmAcc2 : public ui::Form, public FormGuard {
  Q_OBJECT

 public:
  explicit frmAcc2(QWidget* parent = nullptr);
  ~frmAcc2() override;

  QLabel* lblAcc;
  QComboBox* CboCompName;
  QLabel* lblPath;
  QLineEdit* txtMyPath;
  QLabel* lblPathBackup;
  QLineEdit* txtCompPath;
  QPushButton* cmdPath;
  QCheckBox* chkPrintFile;
  QPushButton* cmdCompress;
  QPushButton* cmdBackup;
  QPushButton* cmdCancel;

  void cmdCompress_Click();
  void cmdBackup_Click();
  void cmdPath_Click();
  void chkPrintFile_Click();
  void txtCompPath_LostFocus();
  void cmdCancel_Click();

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // Where the set's file is kept as it was before its last compaction.
  QString keepPath() const;
};

}  // namespace zk_User
