#pragma once
// The login window: lists the account sets of the system database, opens the chosen one,
// checks the station and the system owner, checks the user's password and leaves the
// login context in the users control's shared values.
#include "db/Recordset.h"
#include "ui/Form.h"
#include "zk_User/FormGuard.h"

#include <QPixmap>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zk_User {

class frmLogin : public ui::Form, public FormGuard {
  Q_OBJECT

 public:
  explicit frmLogin(QWidget* parent = nullptr);
  ~frmLogin() override;

  QLabel* Image0;
  QLabel* lblAcc;
  QLabel* lblUserName;
  QLabel* lblCode;
  QLabel* lblSQL;
  QComboBox* cboCompany;
  QComboBox* cboUserName;
  QLineEdit* txtPassword;
  QCheckBox* chkRemote;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdSet;

  // Event handlers, as the user sets them off.
  void cboCompany_Click();
  void cboCompany_LostFocus();
  void cboUserName_LostFocus();
  void txtPassword_LostFocus();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdSet_Click();
  void chkRemote_Click();
  void Form_DblClick();

  // The database path of the account set now open; empty until one is.
  QString chosenPath() const { return chosenPath_; }
  int failureCount() const { return failures_; }
  bool showsNetworkPicture() const { return networkPicture_; }

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void setLoginCaptions();
  void loadCompanyList();
  bool openRemoteSet();
  void cancelLogin();
  bool loadUserList();
  bool checkLoginPassword();
  void loginFailed();
  void showNetworkPicture(bool network);
  bool itemSelected() const;
  bool findCompany(const QString& name);
  void saveCompanyPath(const QString& path);
  void showConnWindow(const QString& ownerOf = {});
  // The person at the window is the chosen server set's owner and typed his password.
  bool ownerChecked() const;
  enum class ServerOpen { Open, Failed, Cancelled };
  ServerOpen openServerSet(const QString& name);
  QString systemFolder() const;
  QString demoPath() const;

  std::unique_ptr<db::Recordset> rsCompany_;
  std::unique_ptr<db::Recordset> rsUsers_;
  QString chosenPath_;
  int failures_ = 0;
  QString checkedPassword_;  // the stored value the last matching password was checked against
  bool ownerRefused_ = false;
  bool setOpen_ = false;  // the chosen set is open and its users are listed
  bool loggedIn_ = false;  // the window ends with a user logged in
  bool networkPicture_ = false;
  QPixmap localImage_;
  QPixmap networkImage_;
};

}  // namespace zk_User
