#pragma once
// The about box: the calling program's title and version, the owner notice, the maker's
// contact items, and the system-information program.
#include "ui/Form.h"

#include <QString>
#include <QStringList>
#include <vector>

class QLabel;
class QPushButton;

namespace zk_User {

class frmAbout : public ui::Form {
  Q_OBJECT

 public:
  explicit frmAbout(QWidget* parent = nullptr);

  QLabel* picIcon;
  QLabel* Lbltitle;
  QLabel* imgBrand;
  QLabel* lblVer;
  QLabel* lblVersion;
  QLabel* lblCopyRight;
  QLabel* lblCompany;
  QLabel* Label1;
  QLabel* lblWeb;
  QPushButton* cmdHome;
  QPushButton* cmdMail;
  QPushButton* cmdOK;
  QPushButton* cmdSysInfo;

  // Starts the desktop's system-information program; "System Information Error" when
  // there is none or it does not start. False then.
  bool StartSysInfo();

  void cmdOK_Click();
  void cmdSysInfo_Click();
  void cmdHome_Click();
  void cmdMail_Click();

  // Programs tried in turn for the system information, with their arguments.
  struct Program {
    QString name;
    QStringList args;
  };
  static std::vector<Program> sysInfoPrograms();

 protected:
  void Form_Load() override;

 private:
  void setCaptions();
};

}  // namespace zk_User
