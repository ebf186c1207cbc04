// Both programs on a server account set that is stopped under them: every menu whose right
// is looked up says the server is out of reach, in the program's words and without the
// function's own name, and opens nothing; once the server is back the same menus pass
// without a new login.
#include "Recorder.h"

#include "db/Error.h"
#include "db/Schema.h"
#include "db/Seed.h"
#include "testing/AccountSetFixture.h"
#include "testing/PgServer.h"
#include "zkKh/frmHost.h"
#include "zkKh/frmMain.h"
#include "zkKh/mdlMain.h"
#include "zkKh/tables.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

using namespace hosttest;

class HostServerGone : public HostTest {
 protected:
  void SetUp() override {
    ZK_REQUIRE_PG_SERVER(server_);
    auto conn = server_.createDatabase(QStringLiteral("zkhost"));
    ASSERT_TRUE(conn);
    for (const db::TableDecl& t : zkKh::tables()) db::ensureTable(*conn, t);
    db::loadSeedFile(*conn, QStringLiteral("tSysFunc"), testing::seedFile(QStringLiteral("tSysFunc")));
    conn->execute("INSERT INTO tSysFunc (myID, Local_ID, model_name, model_name_0, model_name_1, noUse_, noPower_,"
                  " SerialNo, SecondPass) VALUES ('9901', '9901', 'mnuRsManIn', '在职员工档案', '在職員工檔案', 0, 0,"
                  " 351, 0), ('9902', '9902', 'mnuGzSetJg', '工资结构', '工資結構', 0, 0, 401, 0),"
                  " ('9903', '9903', 'mnuVudSysCk', '仓库管理', '倉庫管理', 0, 0, 451, 0)");
    conn->close();
    loginAsOwner();
    // The login's set is the server's.
    zkKh::HostContext& h = zkKh::host();
    h.SQLData = 1;
    h.UserPath = server_.server();
    h.UserID = server_.user();
    h.Password = server_.password();
    h.Default = QStringLiteral("zkhost");
    ASSERT_EQ(zkKh::openHostConnection(), 1);
  }

  // Each menu while the server is down, then once more after it is back: what it showed.
  template <class Window>
  void expectReachNamed(Window& f, const QStringList& items, const QStringList& models, const QString& first = {}) {
    const QString lost = QStringLiteral("系统功能表无法读取：") + db::Error::kindText(db::ErrorKind::Lost, 0);
    ASSERT_TRUE(server_.stop());
    // A menu that needs no right runs first (one that lets the host's connection go).
    if (!first.isEmpty()) {
      const size_t before = ui_.shown().size();
      journal().clear();
      f.menuItem(first)->trigger();
      ASSERT_EQ(ui_.shown().size(), before) << ui_.shownTexts().join(" | ").toStdString();
      ASSERT_FALSE(journal().empty()) << "its control ran";
    }
    for (int i = 0; i < items.size(); ++i) {
      QAction* a = f.menuItem(items[i]);
      ASSERT_NE(a, nullptr) << items[i].toStdString();
      ui_.answer(1);
      const size_t before = ui_.shown().size();
      journal().clear();
      a->trigger();
      ASSERT_EQ(ui_.shown().size(), before + 1) << items[i].toStdString();
      const QString shown = ui_.shown().back().text;
      EXPECT_EQ(shown, lost) << items[i].toStdString();
      EXPECT_FALSE(shown.contains(models[i])) << shown.toStdString();
      EXPECT_FALSE(touched().contains("zkUser_ADO.zkUser")) << "no operation text is written";
    }
    ASSERT_TRUE(server_.start());
    for (const QString& item : items) {
      const size_t before = ui_.shown().size();
      f.menuItem(item)->trigger();
      EXPECT_EQ(ui_.shown().size(), before) << item.toStdString() << ": " << ui_.shownTexts().join(" | ").toStdString();
    }
  }

  testing::PgServer server_;
  // The payroll menu is there only with its control.
  com::ScopedFactory payroll_{"zk_Gz_Ocx.zkGz", [] { return std::make_unique<Recorder>("zk_Gz_Ocx.zkGz"); }};
  com::ScopedFactory attendance_{"zk_Kq_Ocx.zkKq", [] { return std::make_unique<Recorder>("zk_Kq_Ocx.zkKq"); }};
};

TEST_F(HostServerGone, TheCustomerProgramsMenusNameTheServerOutOfReach) {
  zkKh::frmMain f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  const QStringList models{"mnuSysUserSet", "mnuSysMoney", "mnuCardAdd", "mnuCardPlan", "mnuZjComp", "mnuNetLog",
                            "mnuAccLoad"};
  expectReachNamed(f, models, models);
  ui_.answer(1);
  f.menuItem("mnuFileQuit")->trigger();
}

TEST_F(HostServerGone, TheOtherProgramsMenusNameTheServerOutOfReach) {
  zkKh::frmHost f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  expectReachNamed(f, {"mnuRsManIn", "mnuGzSetJg", "mnuVud1_-1", "mnuKqStep_1", "mnuKqRule"},
                   {"mnuRsManIn", "mnuGzSetJg", "mnuVudSysCk", "mnuKqStep", "mnuKqRule"});
  ui_.answer(1);
  f.menuItem("mnuFileQuit")->trigger();
}

// A stock view lets the host's connection go while it runs, and with the server away the
// host cannot open it again: the menus after it still name the server, and work once it is back.
TEST_F(HostServerGone, MenusAfterAStockViewWhileDownNameTheServerOutOfReach) {
  zkKh::frmHost f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  zkKh::host().SQLData = 1;  // the start-up read the program folder's mode: the login's set is the server's
  expectReachNamed(f, {"mnuKqStep_1", "mnuKqRule", "mnuRsManIn"}, {"mnuKqStep", "mnuKqRule", "mnuRsManIn"},
                   "mnuVud4_-1");
  ui_.answer(1);
  f.menuItem("mnuFileQuit")->trigger();
}

}  // namespace
