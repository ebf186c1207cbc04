// zkhost lets go of its connection for exclusive work in a hosted control, only while the
// control runs, and has it back when the call ends.
#include "Recorder.h"

#include "db/IdleRelease.h"
#include "db/Recordset.h"
#include "settings/Settings.h"
#include "ui/MsgBox.h"
#include "zkKh/frmEmpty.h"
#include "zkKh/frmHost.h"
#include "zkKh/mdlMain.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

using namespace hosttest;

class HostIdle : public HostTest {
 protected:
  HostIdle() {
    settings::SaveSetting("Belmoth", "zkkh2000", "language", "0");
    answerLogin({QStringLiteral("系统负责人"), QStringLiteral("系统负责人"), QString(600, QLatin1Char('1'))});
  }
};

TEST_F(HostIdle, TheHostConnectionIsLetGoOnlyWhileAControlRuns) {
  zkKh::frmHost f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  ASSERT_TRUE(zkKh::hostConnectionOpen());
  db::releaseIdleConnections();
  EXPECT_TRUE(zkKh::hostConnectionOpen()) << "the host at rest keeps its connection";

  // Exclusive work inside the inventory control asks for the idle connections.
  bool openBefore = false, openAfter = true;
  recorders_.onCall(QStringLiteral("zkVud_Ocx.zkVud"), [&](Recorder&, const QString&, const std::vector<vb::Variant>&) {
    openBefore = zkKh::hostConnectionOpen();
    db::releaseIdleConnections();
    openAfter = zkKh::hostConnectionOpen();
  });
  const struct {
    const char* entry;
    bool openBefore;  // the host closes it itself around the entries it knows as exclusive
  } cases[] = {{"mnuVud0_-1", true}, {"mnuVud7_1", false}};
  for (const auto& c : cases) {
    QAction* item = f.menuItem(QString::fromLatin1(c.entry));
    ASSERT_NE(item, nullptr) << c.entry;
    item->trigger();
    EXPECT_EQ(openBefore, c.openBefore) << c.entry;
    EXPECT_FALSE(openAfter) << c.entry;
    EXPECT_TRUE(zkKh::hostConnectionOpen()) << c.entry << ": back after the call";
    ASSERT_TRUE(zkKh::host().conn->open(QStringLiteral("SELECT COUNT(*) FROM tSysFunc"))[0].toLong() > 0);
  }
  zkKh::host().UserName.clear();
}

// A re-login lets go of what the libraries keep idle of the set logged out of.
TEST_F(HostIdle, ReLoginLetsIdleLibraryConnectionsGo) {
  zkKh::frmHost f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  int released = 0;
  db::setIdleRelease(QStringLiteral("test"), [&released] { ++released; });
  answerLogin({QStringLiteral("系统负责人"), QStringLiteral("系统负责人"), QString(600, QLatin1Char('1'))});
  ui_.answer(ui::vbOK);  // 用户注销,重新登录?
  f.menuItem(QStringLiteral("mnuFileLogin"))->trigger();
  db::setIdleRelease(QStringLiteral("test"), {});
  EXPECT_EQ(released, 1);
  EXPECT_TRUE(zkKh::hostConnectionOpen()) << "the host has its own again";
  zkKh::host().UserName.clear();
}

}  // namespace
