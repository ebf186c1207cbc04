/*
 * Builds a throwaway program folder with copies of the system database and the template, points
 * ZK_APP_PATH at it and resets the host's global state around each object. answerLogin fills in
 * and confirms the login window when a test brings it up.
 */
#include "DemoHost.h"

#include "settings/Settings.h"
#include "shell/Shell.h"
#include "testing/UiDriver.h"
#include "zkKh/frmEmpty.h"
#include "zkKh/mdlMain.h"
#include "zkKh/resource.h"
#include "zk_User/frmLogin.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace testing {

DemoHost::DemoHost() {
  ensureApplication();
  zkKh::unloadEmptyForm();
  zkKh::resetHost();
  zkKh::setHostLanguage(0);
  zkKh::setShortDatePatternSource([] { return QStringLiteral("yyyy-MM-dd"); });
  zkKh::setStartCheck([] { return true; });
  // Read before ZK_APP_PATH changes below: it has to name the folder the files are copied from.
  const QString bin = shell::appPath();
  QDir(app_.path()).mkpath("data");
  EXPECT_TRUE(QFile::copy(bin + "/zkSet.mdb", app_.path() + "/zkSet.mdb"));
  EXPECT_TRUE(QFile::copy(bin + "/data/Sample_B.mdb", app_.path() + "/data/Sample_B.mdb"));
  previousApp_ = qgetenv("ZK_APP_PATH");
  qputenv("ZK_APP_PATH", app_.path().toUtf8());
  settings::SaveSetting("Belmoth", "zkUser", "Show Tips at Startup", "1");
  settings::SaveSetting("Belmoth", "zkkh2000", "language", "0");
}

DemoHost::~DemoHost() {
  zkKh::unloadEmptyForm();
  zkKh::resetHost();
  zkKh::setShortDatePatternSource({});
  zkKh::setStartCheck({});
  qputenv("ZK_APP_PATH", previousApp_);
}

void answerLogin(UiDriver& ui, const QString& user) {
  // The name is captured by value because the handler runs after answerLogin has returned.
  ui.onModal<zk_User::frmLogin>([user](zk_User::frmLogin& f) {
    f.cboUserName->setEditText(user);
    f.txtPassword->setText(QString());
    f.cmdOK_Click();
  });
}

}  // namespace testing
