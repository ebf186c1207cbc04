#pragma once
// Registration of account sets: registers this workstation in an existing account-set
// file and records the file in the registry under a name (myType 6), or deletes a
// registration and this workstation's station entry (myType 7).
#include "ui/Form.h"
#include "zk_User/FormGuard.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zk_User {

class frmAcc1 : public ui::Form, public FormGuard {
  Q_OBJECT

 public:
  explicit frmAcc1(QWidget* parent = nullptr);
  ~frmAcc1() override;

  QLabel* lblMachine;
  QLineEdit* txtMachine;
  QLabel* lblAcc;
  QComboBox* CboCompName;
  QLabel* lblAccPath;
  QLineEdit* txtCompPath;
  QPushButton* cmdPath;
  QPushButton* cmdOK;
  QPushButton* cmdDel;
  QPushButton* cmdCancel;

  void CboCompName_Click();
  void CboCompName_LostFocus();
  void cmdPath_Click();
  void cmdOK_Click();
  void cmdDel_Click();
  void cmdCancel_Click();

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  struct Row {
    QString name;
    QString path;
  };
  int findRow(const QString& name) const;
  void loadRows();
  bool writeRow(const QString& name, const QString& path, bool listed);

  std::vector<Row> rows_;
};

}  // namespace zk_User
