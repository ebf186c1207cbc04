#pragma once
// The SQL-server account-set window: registers, changes and deletes the company rows of
// the current SQL mode and tests a connection. The stored password is kept protected.
#include "db/Connection.h"
#include "db/Error.h"
#include "ui/Form.h"
#include "zk_User/FormGuard.h"

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zk_User {

class frmConn : public ui::Form, public FormGuard {
  Q_OBJECT

 public:
  explicit frmConn(QWidget* parent = nullptr);
  ~frmConn() override;

  QLabel* lblCompany;
  QComboBox* cboCompany;
  // 0 server or data source, 1 database, 2 login, 3 password.
  std::array<QLabel*, 4> lblConn;
  std::array<QLineEdit*, 4> txtConn;
  QPushButton* cmdConn;
  QPushButton* cmdSetup;
  // 0 new, 1 change, 2 delete.
  std::array<QPushButton*, 3> cmdAction;
  QPushButton* cmdOK;
  // The table being filled and the progress, while a database is created.
  QLineEdit* txtLoadTable;
  QProgressBar* ProBar1;

  void cboCompany_Click();
  void cmdAction_Click(int index);
  void cmdConn_Click();
  void cmdSetup_Click();
  void cmdOK_Click();

  // The name of the row last loaded into the boxes.
  QString currentName() const { return current_; }

  // The registration the person at the window may change and delete: the set whose system
  // owner he is, logged in (or his password checked at the login). Empty: none; then a
  // registration that exists keeps its row, and the station only keeps its own password.
  void setOwnerOf(const QString& name);
  bool mayChangeCurrent() const { return !current_.isEmpty() && current_ == ownerOf_; }

 protected:
  // 是 to "是否保存?": the registration shown is stored as 修改 stores it (its owner's new name
  // renames it); anyone else's new name is registered as 新建 registers it.
  bool saveTypedInput() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillNames();
  void resetBoxes();
  void choose(const QString& name);
  void addRow();
  void changeRow();
  void deleteRow();
  void afterDelete();
  void keepOwnPassword(const db::Recordset& row);
  void showRights();
  void fillNewDatabase();

  // Tells why the window's connection did not open, where the server answered.
  void tellOpenFailure(db::ErrorKind failure);

  QString current_;
  QString nameShown_;  // the name box's text before a pick from its list
  QString ownerOf_;
  QString shownPassword_;       // the password the boxes got from the current row
  bool storedReadable_ = true;  // the row's stored password opens under this station's key
  std::shared_ptr<db::Connection> conn_;
};

}  // namespace zk_User
