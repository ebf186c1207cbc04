// The host with the real users control: the login window at start-up, the operation
// texts in the login log, the refusal that writes nothing, and the log-out on closing.
#include "Recorder.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "zkKh/frmHost.h"
#include "zkKh/frmMain.h"
#include "zkKh/mdlMain.h"
#include "zkKh/tests/DemoHost.h"
#include "zk_User/frmUser.h"
#include "zk_User/zkUser.h"
#include "db/Probes.h"
#include "ui/KeyedTree.h"

#include <QAction>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace hosttest;

class WithUsers : public ::testing::Test {
 protected:

  void loginAs(const QString& name) {
    testing::answerLogin(ui_, name);
  }

  QString demoPath() const { return host_.appPath() + "/data/sample.mdb"; }

  // The open login record of the user: its operation texts, or "<none>".
  QString openMemo(const QString& user) const {
    std::shared_ptr<db::Connection> c;
    db::openConnection(0, c, demoPath(), db::accountSetPassword(), "admin", {});
    db::Recordset rs = c->open("SELECT InputMemo FROM LogRecord WHERE Employee = ? AND logoutDate IS NULL", {user});
    return rs.EOF_() ? QStringLiteral("<none>") : rs[0].toString();
  }

  testing::TempSettings settings_;
  Recorders recorders_{};
  com::ScopedFactory users_{"zkUser_ADO.zkUser", [] { return std::make_unique<zk_User::zkUser>(); }};
  testing::UiDriver ui_;
  testing::DemoHost host_;  // last: torn down first
};

TEST_F(WithUsers, OwnerLogsInAtStartUpAndEveryAllowedMenuLeavesItsCaption) {
  const QString owner = QStringLiteral("系统负责人");
  loginAs(owner);
  zkKh::frmMain f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  EXPECT_EQ(zkKh::host().UserName, owner);
  EXPECT_EQ(zkKh::host().ZgName, owner);
  EXPECT_EQ(zkKh::host().UserPath, demoPath()) << "the demo set made from the template";
  EXPECT_EQ(f.panelText(1), "套帐:演示套帐");
  EXPECT_TRUE(zkKh::hostConnectionOpen());

  const QString before = openMemo(owner);
  ASSERT_NE(before, "<none>");
  f.menuItem("mnuToolCity")->trigger();
  EXPECT_EQ(entriesOf("zkBrief_ADO.zkBrief").last(), "Action=4");
  const QString after = openMemo(owner);
  EXPECT_TRUE(after.startsWith(before));
  EXPECT_TRUE(QRegularExpression("^城市信息管理\\(\\d\\d:\\d\\d\\),$").match(after.mid(before.size())).hasMatch())
      << after.toStdString();

  // Closing asks, then closes the login record.
  ui_.answer(ui::vbOK);
  f.menuItem("mnuFileQuit")->trigger();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(openMemo(owner), "<none>");
}

TEST_F(WithUsers, RefusedMenuWritesNothingToTheLoginRecord) {
  {
    // A user without rights in the demo set: made by a first start of the owner.
    loginAs(QStringLiteral("系统负责人"));
    zkKh::frmMain f;
    f.ensureLoaded();
    ASSERT_TRUE(f.isVisible());
    zkKh::host().conn->execute(
        "INSERT INTO employees (EmployCode, simplename, Employee, DeptYesNo, LoginList, manager, userpower, Password)"
        " VALUES ('001', 'ZS', '张三', 2, 1, 0, ?, '')",
        {QString(600, QLatin1Char('0'))});
    loginAs(QStringLiteral("张三"));
    ui_.answer(ui::vbOK);
    f.menuItem("mnuFileLogin")->trigger();
    ASSERT_EQ(zkKh::host().UserName, "张三");
    EXPECT_EQ(zkKh::host().myPower, QString(600, QLatin1Char('0')));

    const QString before = openMemo("张三");
    ui_.answer(ui::vbOK);
    f.menuItem("mnuToolCity")->trigger();
    EXPECT_EQ(ui_.shownTexts().last(), "您无权进行:城市信息管理 !");
    EXPECT_EQ(openMemo("张三"), before);
    EXPECT_TRUE(entriesOf("zkBrief_ADO.zkBrief").isEmpty());
    zkKh::host().UserName.clear();
  }
}

TEST_F(WithUsers, StandInHostLogsInTheOwnerAndAModelLeavesItsCaption) {
  const QString owner = QStringLiteral("系统负责人");
  loginAs(owner);
  zkKh::frmHost f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  EXPECT_EQ(f.panelText(2), "用户:" + owner);
  EXPECT_EQ(f.menuItem("mnuRsManIn")->text(), "在职员工档案");
  zkKh::host().conn->execute("update tSysFunc set model_name_0 = '在职员工' where model_name = 'mnuRsManIn'");

  // The captions follow the next login.
  loginAs(owner);
  ui_.answer(ui::vbOK);
  f.menuItem("mnuFileLogin")->trigger();
  EXPECT_EQ(f.menuItem("mnuRsManIn")->text(), "在职员工");

  const QString before = openMemo(owner);
  f.menuItem("mnuRsManIn")->trigger();
  EXPECT_EQ(entriesOf("zk_Rs_Ocx.zkRs").last(), "Refresh(mnuRsManIn,0)");
  const QString added = openMemo(owner).mid(before.size());
  EXPECT_TRUE(QRegularExpression("^在职员工\\(\\d\\d:\\d\\d\\),$").match(added).hasMatch()) << added.toStdString();

  ui_.answer(ui::vbOK);
  f.menuItem("mnuFileQuit")->trigger();
  EXPECT_EQ(openMemo(owner), "<none>");
}

// A set made before the inventory functions had rights: the owner's login adds them, 权限设置
// offers them, and what he grants there is what a clerk then reaches in zkhost.
TEST_F(WithUsers, TheOwnerGrantsAnInventoryFunctionAnOlderSetLackedAndTheClerkReachesJustThat) {
  const QString owner = QStringLiteral("系统负责人");
  {
    // The demo set is made by a first start of the owner; then it loses the rows.
    loginAs(owner);
    zkKh::frmMain f;
    f.ensureLoaded();
    ASSERT_TRUE(f.isVisible());
    db::Connection& c = *zkKh::host().conn;
    c.execute("DELETE FROM tSysFunc WHERE Upper_ID = 20");
    c.execute(
        "INSERT INTO employees (EmployCode, simplename, Employee, DeptYesNo, LoginList, manager, userpower, Password)"
        " VALUES ('001', 'ZS', '张三', 2, 1, 0, ?, '')",
        {QString(600, QLatin1Char('0'))});
    loginAs(owner);
    ui_.answer(ui::vbOK);
    f.menuItem("mnuFileLogin")->trigger();
    ASSERT_EQ(zkKh::host().UserName, owner);
    EXPECT_EQ(db::getTableCount(*zkKh::host().conn, "tSysFunc", "Upper_ID = 20"), 17);
    bool shown = false;
    ui_.onModal<zk_User::frmUser>([&](zk_User::frmUser& w) {
      shown = true;
      EXPECT_EQ(w.tvwDB->nodeText("A2008"), "反结转");
      EXPECT_EQ(w.tvwDB->nodeText("A2009-3"), "删除");
      ASSERT_TRUE(w.tvwDept->select("C001"));
      w.tvwDept_NodeClick("C001");
      w.cmdAction_Click(zk_User::frmUser::actRights);
      w.tvwDB_DblClick("A2008");
      ui_.answer(ui::vbOK);
      ui_.answer(ui::vbOK);
      w.cmdConfirm_Click();
      w.cmdClose_Click();
    });
    f.menuItem("mnuSysPowerSet")->trigger();
    EXPECT_TRUE(shown);
    ui_.answer(ui::vbOK);
    f.menuItem("mnuFileQuit")->trigger();
  }
  zkKh::host().UserName.clear();  // the program ended
  loginAs(QStringLiteral("张三"));
  zkKh::frmHost g;
  g.ensureLoaded();
  ASSERT_EQ(zkKh::host().UserName, "张三");
  g.menuItem("mnuVud7_0")->trigger();
  EXPECT_EQ(entriesOf("zkVud_Ocx.zkVud").last(), "Refresh(7)");
  ui_.answer(ui::vbOK);
  g.menuItem("mnuVud7_1")->trigger();
  EXPECT_EQ(ui_.shownTexts().last(), "您无权进行:月底结转 !");
  EXPECT_EQ(entriesOf("zkVud_Ocx.zkVud").last(), "Refresh(7)") << "nothing more reached";
  zkKh::host().UserName.clear();
}

}  // namespace
