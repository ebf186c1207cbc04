#pragma once
// A new account set: copies the template to a new file and registers it under a new
// name (myType 50).
#include "db/Connection.h"
#include "ui/Form.h"
#include "zk_User/FormGuard.h"

#include <QStringList>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zk_User {

class frmBuild : public ui::Form, public FormGuard {
  Q_OBJECT

 public:
  explicit frmBuild(QWidget* parent = nullptr);
  ~frmBuild() override;

  QLabel* lblAcc;
  QComboBox* CboCompName;
  QLabel* lblAccPath;
  QLineEdit* txtCompPath;
  QPushButton* cmdPath;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

  // False when the name holds a quote (the focus goes back to the box).
  bool CboCompName_LostFocus();
  void cmdPath_Click();
  void cmdOK_Click();
  void cmdCancel_Click();

  QString proposedFile() const { return proposed_; }

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString proposed_;
  // The name whose quote leaving the box last refused: the save that follows says it no more.
  QString quoteToldFor_;
  QStringList names_;
  std::shared_ptr<db::Connection> conn_;
};

}  // namespace zk_User
