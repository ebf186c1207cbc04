// The statistics windows reached as a user reaches them: the stand-in host on the demo
// account set, a real login, the inventory menu, and the current-month refresh.
#include "VudTest.h"

#include "com/Registry.h"
#include "settings/Settings.h"
#include "shell/Shell.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zkKh/frmEmpty.h"
#include "zkKh/frmHost.h"
#include "zkKh/mdlMain.h"
#include "zkKh/resource.h"
#include "zk_User/frmLogin.h"
#include "zk_User/zkUser.h"
#include "zk_Vud_Ocx/frmTb01.h"
#include "zk_Vud_Ocx/frmTb02.h"
#include "zk_Vud_Ocx/zkVud.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zk_Brief {
void registerControls();
}

namespace zk_Vud_Ocx::test {
namespace {

class HostStatistics : public ::testing::Test {
 protected:
  HostStatistics() {
    testing::ensureApplication();
    zkKh::unloadEmptyForm();
    zkKh::resetHost();
    zkKh::setHostLanguage(0);
    zkKh::setShortDatePatternSource([] { return QStringLiteral("yyyy-MM-dd"); });
    zkKh::setStartCheck([] { return true; });
    zk_Brief::registerControls();
    registerControls();
    const QString bin = shell::appPath();
    QDir(app_.path()).mkpath("data");
    EXPECT_TRUE(QFile::copy(bin + "/zkSet.mdb", app_.path() + "/zkSet.mdb"));
    EXPECT_TRUE(QFile::copy(bin + "/data/Sample_B.mdb", app_.path() + "/data/Sample_B.mdb"));
    previousApp_ = qgetenv("ZK_APP_PATH");
    qputenv("ZK_APP_PATH", app_.path().toUtf8());
    settings::SaveSetting("Belmoth", "zkUser", "Show Tips at Startup", "1");
    settings::SaveSetting("Belmoth", "zkkh2000", "language", "0");
  }
  ~HostStatistics() override {
    zkKh::host().UserName.clear();
    zkKh::unloadEmptyForm();
    zkKh::resetHost();
    zkKh::setShortDatePatternSource({});
    zkKh::setStartCheck({});
    qputenv("ZK_APP_PATH", previousApp_);
  }

  testing::TempSettings settings_;
  QTemporaryDir app_;
  QByteArray previousApp_;
  ScopedRecord record_;
  com::ScopedFactory users_{"zkUser_ADO.zkUser", [] { return std::make_unique<zk_User::zkUser>(); }};
  testing::UiDriver ui_;
};

// The refresh takes the set exclusively; the host's own connection must not stand in its way.
TEST_F(HostStatistics, TheCurrentMonthRefreshRunsFromTheInventoryMenu) {
  ui_.onModal<zk_User::frmLogin>([](zk_User::frmLogin& f) {
    f.cboUserName->setEditText(QStringLiteral("系统负责人"));
    f.txtPassword->setText(QString());
    f.cmdOK_Click();
  });
  zkKh::frmHost host;
  host.ensureLoaded();
  ASSERT_TRUE(host.isVisible());

  struct Case {
    const char* entry;
    QString done;
  };
  for (const Case& c : {Case{"mnuVud8_0", QStringLiteral("本期统计数据已经成功刷新写入到[经理查询库]！")},
                        Case{"mnuVud9_0", QStringLiteral("本期统计数据已经成功刷新写入到[销售统计库]！")}}) {
    QAction* item = host.menuItem(QString::fromLatin1(c.entry));
    ASSERT_NE(item, nullptr) << c.entry;
    auto refresh = [&](TbWindow& w) {
      ui_.answer(ui::vbOK);  // the exclusive-use question
      ui_.answer(ui::vbOK);  // done
      w.cmdRefresh_Click();
    };
    if (QString::fromLatin1(c.entry).startsWith("mnuVud8"))
      ui_.onModal<frmTb01>([&](frmTb01& w) { refresh(w); });
    else
      ui_.onModal<frmTb02>([&](frmTb02& w) { refresh(w); });
    ui_.answer(ui::vbOK);  // nothing closed yet
    ui_.answer(ui::vbOK);  // so nothing listed
    item->trigger();
    EXPECT_EQ(ui_.shown().back().text.toStdString(), c.done.toStdString()) << c.entry;
  }
  EXPECT_TRUE(zkKh::hostConnectionOpen());
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
