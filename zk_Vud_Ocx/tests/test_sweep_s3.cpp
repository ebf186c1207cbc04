// Exclusive work reached from the stand-in host on the demo set, with the payroll and
// attendance controls hosted beside the inventory one: a connection another control or the
// host merely keeps open never refuses it; a window at work on the set does.
#include "VudHostTest.h"
#include "VudSetTest.h"

#include "com/Registry.h"
#include "db/IdleRelease.h"
#include "db/SqliteConnection.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zkKh/frmHost.h"
#include "zkKh/mdlMain.h"
#include "zkKh/tests/DemoHost.h"
#include "zk_Gz_Ocx/frmGz_Jz.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/zkGz.h"
#include "zk_Kq_Ocx/frmKqDataCalc.h"
#include "zk_Kq_Ocx/frmKqRuleSet.h"
#include "zk_Kq_Ocx/mdl_Conn.h"
#include "zk_Kq_Ocx/zkKq.h"
#include "zk_Vud_Ocx/frmCkKc.h"
#include "zk_Vud_Ocx/frmCp.h"
#include "zk_Vud_Ocx/frmTb01.h"
#include "zk_Vud_Ocx/mdlVud_Sql.h"
#include "zk_Vud_Ocx/zkVud.h"

#include <QAction>
#include <QApplication>
#include <gtest/gtest.h>

namespace zk_Vud_Ocx::test {
namespace {

const QString kInUse = QStringLiteral("其他用户或窗口正在使用本帐套，不能进行独占操作，请待其退出后再试！");
const QString kRefreshed = QStringLiteral("本期统计数据已经成功刷新写入到[经理查询库]！");

class HostExclusive : public VudHostTest {
 protected:
  HostExclusive() {
    zk_Gz_Ocx::registerControls();
    zk_Kq_Ocx::registerControls();
  }
  ~HostExclusive() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* calc = dynamic_cast<zk_Kq_Ocx::frmKqDataCalc*>(w)) delete calc;
    zk_Gz_Ocx::setGzConnection(nullptr);
    zk_Kq_Ocx::setKqConnection(nullptr);
    // The other tests of this program see the inventory menu alone.
    com::registry().replace(QStringLiteral("zk_Gz_Ocx.zkGz"), {});
    com::registry().replace(QStringLiteral("zk_Kq_Ocx.zkKq"), {});
  }

  void logIn(zkKh::frmHost& host) {
    testing::answerLogin(ui_);
    host.ensureLoaded();
    ASSERT_TRUE(host.isVisible());
  }

  // The manager statistics' current-month refresh from the inventory menu; the last text shown.
  QString refreshStatistics(zkKh::frmHost& host) {
    ui_.onModal<frmTb01>([&](frmTb01& w) {
      ui_.answer(ui::vbOK);  // the exclusive-use question
      ui_.answer(ui::vbOK);  // done, or refused
      w.cmdRefresh_Click();
    });
    ui_.answer(ui::vbOK);  // nothing closed yet
    ui_.answer(ui::vbOK);  // so nothing listed
    host.menuItem(QStringLiteral("mnuVud8_0"))->trigger();
    return ui_.shown().empty() ? QString() : ui_.shown().back().text;
  }
};

// The payroll and attendance controls keep their connections for the next call; with their
// windows closed the refresh still takes the set.
TEST_F(HostExclusive, ClosedPayrollAndAttendanceWindowsDoNotRefuseTheRefresh) {
  zkKh::frmHost host;
  logIn(host);
  ui_.onModal<zk_Gz_Ocx::frmGz_Jz>([](zk_Gz_Ocx::frmGz_Jz& w) { w.unload(); });
  host.menuItem(QStringLiteral("mnuGzPayJz"))->trigger();
  ui_.onModal<zk_Kq_Ocx::frmKqRuleSet>([](zk_Kq_Ocx::frmKqRuleSet& w) { w.unload(); });
  ui_.answer(ui::vbOK);  // no holiday types yet
  host.menuItem(QStringLiteral("mnuKqRule"))->trigger();
  ASSERT_TRUE(zk_Gz_Ocx::gzConnOpen() && zk_Kq_Ocx::kqConnOpen()) << "the fixture: both kept open";

  EXPECT_EQ(refreshStatistics(host).toStdString(), kRefreshed.toStdString());
  EXPECT_TRUE(zkKh::hostConnectionOpen());

  // Each opens its connection again at its next call.
  ui_.onModal<zk_Gz_Ocx::frmGz_Jz>([](zk_Gz_Ocx::frmGz_Jz& w) { w.unload(); });
  host.menuItem(QStringLiteral("mnuGzPayJz"))->trigger();
  EXPECT_TRUE(zk_Gz_Ocx::gzConnOpen());
}

// The attendance daily run stays open beside the host: it is at work on the set, so the
// refresh is refused until it is closed.
TEST_F(HostExclusive, AnOpenAttendanceRunRefusesTheRefreshUntilItCloses) {
  zkKh::frmHost host;
  logIn(host);
  host.menuItem(QStringLiteral("mnuKqDayGet"))->trigger();
  zk_Kq_Ocx::frmKqDataCalc* run = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* calc = dynamic_cast<zk_Kq_Ocx::frmKqDataCalc*>(w); calc && calc->isVisible()) run = calc;
  ASSERT_NE(run, nullptr);

  EXPECT_EQ(refreshStatistics(host).toStdString(), kInUse.toStdString());
  run->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(refreshStatistics(host).toStdString(), kRefreshed.toStdString());
}

// The stock window opened from the products window (an entry the host does not know as
// exclusive) rebuilds the stock with the host's connection let go meanwhile.
TEST_F(HostExclusive, TheStockRefreshFromTheProductsWindowIsNotRefusedByTheHost) {
  zkKh::frmHost host;
  logIn(host);
  zkKh::host().conn->execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpPrice0) VALUES (1, 'P1', '螺丝', 2.5)");
  ui_.onModal<frmCp>([&](frmCp& products) {
    ui_.onModal<frmCkKc>([&](frmCkKc& stock) {
      ui_.answer(ui::vbOK);  // the exclusive-use question
      ui_.answer(ui::vbOK);  // done, or refused
      stock.cmdRefresh_Click();
    });
    ui_.answer(ui::vbOK);  // no stock rows yet, before the refresh
    ui_.answer(ui::vbOK);  // and after it
    products.cmdCpKc_Click();
  });
  host.menuItem(QStringLiteral("mnuVud2_-1"))->trigger();
  const QStringList shown = ui_.shownTexts();
  EXPECT_TRUE(shown.contains("库存与成本刷新完毕！")) << shown.join('|').toStdString();
  EXPECT_FALSE(shown.contains(kInUse));
  EXPECT_TRUE(zkKh::hostConnectionOpen());
}

// On both engines: another connection of this process, kept open by an owner who
// registered its release, is let go when idle and still refuses the work while at work.
class IdleConnection : public VudSetTest {
 protected:
  void SetUp() override {
    VudSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    other_ = pg() ? pg_->connect() : db::SqliteConnection::openFile(dir_.filePath("test.db"), false);
    db::setIdleRelease(QStringLiteral("test"), [this] {
      if (!atWork_) other_->close();
    });
  }
  void TearDown() override { db::setIdleRelease(QStringLiteral("test"), {}); }

  testing::UiDriver ui_;
  std::shared_ptr<db::Connection> other_;
  bool atWork_ = true;
};

TEST_P(IdleConnection, IsLetGoForExclusiveWorkOnlyWhenIdle) {
  bool ran = false;
  ui_.answer(ui::vbOK);  // the question
  ui_.answer(ui::vbOK);  // the refusal
  EXPECT_FALSE(runExclusive([&] { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(ui_.shownTexts().back(), kInUse);
  EXPECT_TRUE(other_->isOpen());

  atWork_ = false;
  ui_.answer(ui::vbOK);
  EXPECT_TRUE(runExclusive([&] { ran = true; }));
  EXPECT_TRUE(ran);
  EXPECT_FALSE(other_->isOpen());
  EXPECT_TRUE(vudConnOpen()) << "the library's own comes back shared";
}

ZK_ON_BOTH_ENGINES(IdleConnection);

}  // namespace
}  // namespace zk_Vud_Ocx::test
