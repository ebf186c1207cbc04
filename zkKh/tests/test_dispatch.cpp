/*
 * Checks what the host does with its menus: which hosted control it drives, with which properties
 * in which order, and what it logs, shows or changes afterwards. MenuDispatch runs one table row
 * per menu as the owner and compares the whole journal; Drivers follows single roads such as
 * refusals, renaming and new logins; NotInstalled takes libraries away. A message box's answer is
 * queued before the menu is triggered, since the modal box needs it when it opens, and the login
 * helpers empty the journal, so later checks see what the menu did.
 */
#include "Recorder.h"

#include "shell/Shell.h"
#include "ui/MsgBox.h"
#include "zkKh/frmMain.h"
#include "zkKh/mdlControls.h"
#include "zkKh/mdlMain.h"
#include "zkKh/mdlPasschk.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using namespace hosttest;

const QString kKh = QStringLiteral("zkKh_Ocx.zkkh");

// The property lists of the drivers, with {path}, {pw}, {app}, {today} and {power} for
// the values of the run.
QStringList userCtl(int myType, const QStringList& extra) {
  // The order is part of the expectation, as the lists are compared entry by entry. What a driver
  // adds stands between the shared context and the closing call; with {} the context runs straight
  // into Refresh().
  return QStringList{"UserPath={path}", "Password={pw}", "SQLData=0", "UserID=", "Default=", "Language=0",
                     QString("myType=%1").arg(myType), "accName=演示套帐", "UserName=系统负责人",
                     "Zorvik=Zorvik软件"} +
         extra + QStringList{"Refresh()"};
}

QStringList taskCtl(int runMode) {
  // The call is refresh in small letters here and in zjCtl, Refresh elsewhere, and the comparison
  // minds the case. taskCtl(9) ends with refresh(9,0).
  return {"UserPath={path}", "Password={pw}", "SQLData=0", "UserID=", "Default=", "myPower={power}",
          "Language=0", "CompName=Zorvik演示公司", "PowerPath={path}", "UserName=系统负责人",
          "ZgName=系统负责人", "myDate={today}", "myName=", "myTaskID=0", "Zorvik=Zorvik软件", "AlertType=0",
          QString("refresh(%1,0)").arg(runMode)};
}

QStringList cardCtl(const QString& entry) {
  // PowerPath is the program folder here, while the task and accounts drivers pass the account set
  // under the same name. The card control and the import and export control share this list and
  // differ in the entry call.
  return {"UserPath={path}", "Password={pw}", "SQLData=0", "UserID=", "Default=", "AccName=演示套帐",
          "CompName=Zorvik演示公司", "Language=0", "myPower={power}", "UserName=系统负责人",
          "ZgName=系统负责人", "ShowMode=1", "PowerPath={app}", entry};
}

QStringList briefCtl(const QStringList& mode) {
  // No call ends this list: putting Action is what starts the control, so mode has to carry it as
  // its last element.
  return QStringList{"myDataPath={path}", "Password={pw}", "SqlData=0", "UserID=", "Default=", "Language=0",
                     "FullName=Zorvik演示公司", "UserName=系统负责人", "Zorvik=Zorvik软件"} +
         mode;
}

QStringList zjCtl(int runMode) {
  return {"Language=0", "CompName=Zorvik演示公司", "PowerPath={path}", "UserPath={path}", "Password={pw}",
          "SQLData=0", "UserID=", "Default=", "UserName=系统负责人", "ZgName=系统负责人", "myPower={power}",
          "myName=", "myTaskID=0", "myDate={today}", QString("refresh(%1,0)").arg(runMode)};
}

QStringList userService(const QStringList& props) { return props + QStringList{"Refresh()"}; }

// One table row. entries holds templates for expand, and logged is the text the rights check
// writes, which can differ from the name a refusal shows: mnuKhSf logs 往来帐目管理 but is refused as
// 收费管理.
struct MenuCase {
  const char* menu;
  QString progId;
  QStringList entries;
  const char* logged;  // operation text of the rights check; nullptr for the menus without one
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.menu; }

// The users control's entries without the operation-log calls.
QStringList withoutLog(const QStringList& entries) {
  QStringList out;
  for (int i = 0; i < entries.size(); ++i) {
    // A log call runs from myType=9 to its Refresh(). From "myType=9", "CompName=用户设置",
    // "Refresh()", "UserPath=..." the inner loop stops at index 2 and the outer step goes on to 3,
    // so only the last is kept. Puts made before myType=9 would stay in the list.
    if (entries[i] == "myType=9") {
      while (i < entries.size() && entries[i] != "Refresh()") ++i;
      continue;
    }
    out << entries[i];
  }
  return out;
}

class MenuDispatch : public HostTest, public ::testing::WithParamInterface<MenuCase> {
 protected:
  // The table is built before any fixture exists, so the path, the date and the title can be
  // filled in only here, while the test runs.
  QStringList expand(QStringList l) const {
    for (QString& s : l) {
      s.replace("{path}", accountSetPath());
      s.replace("{pw}", zkKh::host().Password);
      s.replace("{app}", shell::appPath());
      s.replace("{today}", QDate::currentDate().toString("yyyy-MM-dd"));
      s.replace("{power}", QString(600, QLatin1Char('1')));
      s.replace("{title}", ui::appTitle());
    }
    return l;
  }
};

TEST_P(MenuDispatch, EachMenuReachesItsDriverWithTheHostContext) {
  const MenuCase& c = GetParam();
  zkKh::frmMain frmMain;
  loginAsOwner();
  QAction* item = frmMain.menuItem(c.menu);
  ASSERT_NE(item, nullptr);
  item->trigger();

  EXPECT_TRUE(ui_.shown().empty()) << ui_.shownTexts().join("|").toStdString();
  QStringList expectedTouched{c.progId};
  // touched lists identifiers by first entry, so this also proves that the operation text is
  // written before the driver's control gets its first property.
  if (c.logged && c.progId != kUser) expectedTouched.prepend(kUser);
  EXPECT_EQ(touched(), expectedTouched);
  // In rows of its own the users control gets both the log and the driver's puts, so the log has
  // to be cut out before comparing.
  const QStringList got = c.progId == kUser ? withoutLog(entriesOf(kUser)) : entriesOf(c.progId);
  EXPECT_EQ(got, expand(c.entries));
  if (c.logged)
    EXPECT_EQ(loggedTexts(), QStringList{QString::fromUtf8(c.logged)});
  else
    EXPECT_TRUE(loggedTexts().isEmpty());
  EXPECT_TRUE(frmMain.isEnabled());
}

const QString kBrief = "zkBrief_ADO.zkBrief";
const QString kTask = "zkTask_New.zkTask";
const QString kLoad = "zkLoad_Ocx.zkLoad";
const QString kZj = "zkZj_ocx.zkVud_Zj";
const QString kAdmin = "PowerPath={app}/zkSet.mdb";

// The menu name becomes the test's name, so a menu can have one row only, and its name may hold
// just letters, digits and underscores. Rows with nullptr must leave the log empty. The connection
// properties are spelled as each control gets them, such as UserPath, userpath and myDataPath, or
// SQLData and SqlData.
INSTANTIATE_TEST_SUITE_P(
    Host, MenuDispatch,
    ::testing::Values(
        MenuCase{"mnuSysUserSet", kUser, userCtl(1, {"myType1=0", "ZgName=系统负责人", kAdmin}), "用户设置"},
        MenuCase{"mnuSysPowerSet", kUser, userCtl(2, {"myType1=0", "ZgName=系统负责人", kAdmin}), "权限设置"},
        MenuCase{"mnuSysPwd", kUser, userCtl(3, {"myType1=0", "ZgName=系统负责人", "PowerPath="}), "密码设置"},
        MenuCase{"mnuNetCHK", kUser, userCtl(5, {}), "网站维护"},
        MenuCase{"mnuNetADD", kUser, userCtl(6, {kAdmin}), "新建网站注册"},
        MenuCase{"mnuNetDel", kUser, userCtl(7, {kAdmin}), "删除网站注册"},
        MenuCase{"mnuNetLog", kUser, userCtl(8, {}), "日志监察"},
        MenuCase{"mnuAccPack", kUser, userCtl(11, {kAdmin}), "套帐整理"},
        MenuCase{"mnuAccBackup", kUser, userCtl(12, {kAdmin}), "套帐备份"},
        MenuCase{"mnuToolTask", kTask, taskCtl(1), "任务管理/报警"},
        MenuCase{"mnuCardPlan", kTask, taskCtl(9), "客户拜访"},
        MenuCase{"mnuCardBox", kKh, cardCtl("Refresh(0,1)"), "卡片盒管理"},
        MenuCase{"mnuDesFiler", kKh, cardCtl("Refresh(3,1)"), "档案卡设计"},
        MenuCase{"mnuDesLabel", kKh, cardCtl("Refresh(3,2)"), "标签设计"},
        MenuCase{"mnuDesEnvelop", kKh, cardCtl("Refresh(3,3)"), "信封设计"},
        MenuCase{"mnuCardLoadOut", kLoad, cardCtl("Refresh(2,2)"), "卡片导出"},
        MenuCase{"mnuCardLoadin", kLoad, cardCtl("Refresh(2,1)"), "卡片导入"},
        MenuCase{"mnuDesGrid", kBrief, briefCtl({"myTable=cards", "Action=5"}), "列表选项设置"},
        MenuCase{"mnuSetCall", kBrief, briefCtl({"myBriefType=1005", "BriefName=", "Action=2"}), "称谓设置"},
        MenuCase{"mnuSetDept", kBrief, briefCtl({"myBriefType=1006", "BriefName=", "Action=2"}), "部门设置"},
        MenuCase{"mnuSetPosi", kBrief, briefCtl({"myBriefType=1002", "BriefName=", "Action=2"}), "职务设置"},
        MenuCase{"mnuSetType", kBrief, briefCtl({"myBriefType=1003", "BriefName=", "Action=2"}), "行业设置"},
        MenuCase{"mnuSysBriefSet", kBrief, briefCtl({"myBriefType=99999999", "BriefName=", "Action=2"}),
                 "项目摘要管理"},
        MenuCase{"mnuSysItemSet", kBrief, briefCtl({"myBriefType=99999999", "BriefName=", "Action=1"}), "项目管理"},
        MenuCase{"mnuToolCity", kBrief, briefCtl({"myBriefType=1001", "BriefCode=", "BriefName=", "Action=4"}),
                 "城市信息管理"},
        MenuCase{"mnuZjComp", kZj, zjCtl(0), "往来帐目管理"},
        MenuCase{"mnuZjAcnt", kZj, zjCtl(1), "资金帐户管理"},
        // The owner's card menus open the card window; the charges use the current accounts' right.
        MenuCase{"mnuCardAdd", kKh, cardCtl("Refresh(1,0)"), "客户卡片管理"},
        MenuCase{"mnuCardRecycled", kKh, cardCtl("Refresh(1,9)"), "卡片回收箱"},
        MenuCase{"mnuKhSf", kKh, cardCtl("Refresh(4,0)"), "往来帐目管理"},
        MenuCase{"mnuSysMoney", "zk_Money.zkMoney",
                 {"Language=0", "UserName=系统负责人", "myDataPath={path}", "Password={pw}", "SqlData=0", "UserID=",
                  "Default=", "Action=0"},
                 "货币设置"},
        // The calendar's day notes and the report formats are the set's: each has its right.
        MenuCase{"mnuToolCalendar", "zkCldr.zkCalendar",
                 {"Language=0", "UserPath={path}", "Password={pw}", "SQLData=0", "UserID=", "Default=",
                  "UserName=系统负责人", "myDate={today}", "showmode=1", "Zorvik=Zorvik软件", "Refresh(0)"},
                 "万年通历"},
        MenuCase{"mnuAccPntLoad", "zkPrint_ADO.zkPrint",
                 {"userpath={path}", "Password={pw}", "SqlData=0", "UserID=", "Default=", "myType=100", "Refresh()"},
                 "报表格式导入"},
        // Menus without a rights check.
        MenuCase{"mnuToolCalculator", kUser, userService({"Language=0", "myType=21"}), nullptr},
        MenuCase{"mnuToolDialer", kUser, userService({"Language=0", "myPower=", "myType=22"}), nullptr},
        MenuCase{"mnuHlpHttp", kUser,
                 userService({"Language=0", "myType=31", "CompName=http://www.zorvik.example/", "Zorvik=Zorvik软件"}),
                 nullptr},
        MenuCase{"mnuHlpEmail", kUser,
                 userService({"Language=0", "myType=32", "CompName=support@zorvik.example", "Zorvik=Zorvik软件"}),
                 nullptr},
        MenuCase{"mnuHlpDownLoad", kUser,
                 userService({"Language=0", "myType=31", "CompName=http://www.zorvik.example/download/",
                              "Zorvik=Zorvik软件"}),
                 nullptr},
        MenuCase{"mnuHlpTip", kUser, userService({"Language=0", "myType=15", "PowerPath={app}", "Zorvik=Zorvik软件"}),
                 nullptr},
        MenuCase{"mnuHlpAbout", kUser,
                 userService({"Language=0", "myType=16", "accName={title}", "UserName=2.6.0",
                              "CompName=Zorvik演示公司", "ZgName=系统负责人", "Password={pw}", "Zorvik=Zorvik软件"}),
                 nullptr}),
    [](const auto& info) { return std::string(info.param.menu); });

class Drivers : public HostTest {};

// The card right is what reaches the cards: a user who is not the owner chooses his box in
// the box manager, with or without the box right, whose own commands need it.
TEST_F(Drivers, CardMenuGivesOtherUsersTheCardBoxesByTheCardRight) {
  zkKh::frmMain frmMain;
  // 116 the card menu, 121 the recycle bin, 126 the card boxes.
  for (const QString& power : {rightsAt({116, 121, 126}), rightsAt({116, 121})}) {
    journal().clear();
    loginAsUser(power);
    frmMain.menuItem("mnuCardAdd")->trigger();
    // The owner gets Refresh(1,0) from the same menu in the table above; these users get the box
    // manager, Refresh(0,0), even without right 126.
    EXPECT_EQ(entriesOf(kKh).last(), "Refresh(0,0)");
    EXPECT_EQ(loggedTexts(), QStringList{"客户卡片管理"});
    EXPECT_TRUE(ui_.shown().empty());

    journal().clear();
    frmMain.menuItem("mnuCardRecycled")->trigger();
    EXPECT_EQ(entriesOf(kKh).last(), "Refresh(1,9)") << "the recycle bin for every user its right lets in";
  }

  journal().clear();
  loginAsUser(rightsAt({126}));
  // Right 126 alone lets nobody at the cards: the refusal comes before the control gets a single
  // entry.
  ui_.answer(ui::vbOK);
  frmMain.menuItem("mnuCardAdd")->trigger();
  EXPECT_TRUE(entriesOf(kKh).isEmpty());
  EXPECT_EQ(ui_.shownTexts(), QStringList{"您无权进行:客户卡片管理 !"});
}

// The refusals name the menu chosen, also where it borrows another function's right; the
// currencies have a right of their own, as the other system settings.
TEST_F(Drivers, RefusalsNameTheMenuChosen) {
  zkKh::frmMain frmMain;
  loginAsUser(rightsAt({}));
  struct Case {
    const char* menu;
    QString shown;
  };
  const Case cases[] = {{"mnuKhSf", "您无权进行:收费管理 !"}, {"mnuSysMoney", "您无权进行:货币设置 !"}};
  for (const Case& c : cases) {
    ui_.answer(ui::vbOK);
    frmMain.menuItem(c.menu)->trigger();
    EXPECT_EQ(ui_.shownTexts().last(), c.shown);
  }
  EXPECT_TRUE(entriesOf(kKh).isEmpty());
  EXPECT_TRUE(entriesOf("zk_Money.zkMoney").isEmpty());
  // The currency right alone opens the currencies.
  loginAsUser(rightsAt({301}));
  // 301 is the SerialNo upgradeFunctionTable gives mnuSysMoney.
  frmMain.menuItem("mnuSysMoney")->trigger();
  EXPECT_EQ(entriesOf("zk_Money.zkMoney").last(), "Action=0");
  EXPECT_EQ(loggedTexts().last(), "货币设置");
}

TEST_F(Drivers, BriefTypesAndCodesWithoutATypeOpenNothing) {
  loginAsOwner();
  for (int action : {1, 2}) {
    journal().clear();
    zkKh::openBriefControl({}, {}, action);
    // The context may still be put; without Action the control doesn't start, so its absence is
    // the proof that nothing opened.
    EXPECT_FALSE(entriesOf("zkBrief_ADO.zkBrief").join("|").contains("Action")) << action;
  }
  journal().clear();
  // Action 4 takes the city from the first argument and replaces type 9999 by 1001.
  zkKh::openBriefControl("广东", "9999", 4);
  EXPECT_TRUE(entriesOf("zkBrief_ADO.zkBrief").join("|").endsWith("myBriefType=1001|BriefCode=广东|BriefName=|Action=4"))
      << "the cities whatever the type code";
}

TEST_F(Drivers, OwnerRenamingHimselfCarriesTheNewNameIntoTheHost) {
  zkKh::frmMain frmMain;
  loginAsOwner();
  onUserCall([](Recorder& r, const QString&, const std::vector<vb::Variant>&) {
    // The log call passes through this hook as well, so the name is changed only for myType 1, the
    // user settings.
    if (r.value("myType").toLong() == 1) r.store("UserName", "总经理");
  });
  frmMain.menuItem("mnuSysUserSet")->trigger();
  EXPECT_EQ(zkKh::host().UserName, "总经理");
  EXPECT_EQ(zkKh::host().ZgName, "总经理");
  EXPECT_EQ(frmMain.panelText(2), "用户:总经理");

  // A user who is not the owner renaming himself leaves the owner's name alone.
  loginAsUser(rightsAt({36}));
  // The hook still answers 总经理, and the new login has put ZgName back to 系统负责人, so this shows that
  // the owner's name follows only the owner.
  frmMain.menuItem("mnuSysUserSet")->trigger();
  EXPECT_EQ(zkKh::host().UserName, "总经理");
  EXPECT_EQ(zkKh::host().ZgName, "系统负责人");
}

TEST_F(Drivers, RegisteringAnotherJetAccountSetForcesANewLogin) {
  loginAsOwner();
  onUserCall([this](Recorder& r, const QString&, const std::vector<vb::Variant>&) {
    // The control reports the same file in capitals. The host has to take it as the current set,
    // also where file names keep their case.
    if (r.value("myType").toLong() == 6) r.store("UserPath", accountSetPath().toUpper());
  });
  zkKh::openUserControl(6);
  EXPECT_EQ(logins_, 1) << "only letter case differs";
  EXPECT_TRUE(ui_.shown().empty());

  onUserCall([](Recorder& r, const QString&, const std::vector<vb::Variant>&) {
    if (r.value("myType").toLong() == 6) r.store("UserPath", "/elsewhere/other.mdb");
  });
  ui_.answer(ui::vbOK);
  zkKh::openUserControl(6);
  EXPECT_EQ(ui_.shownTexts(), QStringList{"[系统负责人]: 您已对套帐数据进行了切换,请重新登录!"});
  EXPECT_EQ(ui_.shown()[0].style, 64);
  EXPECT_EQ(logins_, 2);

  // On a SQL server the registration never forces a login.
  zkKh::host().UserName = "系统负责人";
  // The hook still reports the other path, so the server mode alone keeps the count at 2.
  zkKh::host().SQLData = 1;
  zkKh::openUserControl(6);
  EXPECT_EQ(logins_, 2);
}

TEST_F(Drivers, CompactingClosesAndReopensTheHostConnectionAndTakesANewName) {
  loginAsOwner();
  // Starts as true so that the test fails when the hook never runs.
  bool openDuringCall = true;
  onUserCall([&](Recorder& r, const QString&, const std::vector<vb::Variant>&) {
    openDuringCall = zkKh::hostConnectionOpen();
    r.store("accName", "改名套帐");
  });
  zkKh::openUserControl(11);
  // Compacting needs the file to itself, so the host has to let go of its connection before the
  // call and open it again afterwards.
  EXPECT_FALSE(openDuringCall);
  EXPECT_TRUE(zkKh::hostConnectionOpen());
  EXPECT_EQ(zkKh::host().AccName, "改名套帐");
}

TEST_F(Drivers, ReLoginAsksFirstAndCancelChangesNothing) {
  zkKh::frmMain frmMain;
  loginAsOwner();
  ui_.answer(ui::vbCancel);
  frmMain.menuItem("mnuFileLogin")->trigger();
  EXPECT_EQ(ui_.shownTexts(), QStringList{"[系统负责人]: 用户注销,重新登录?"});
  EXPECT_EQ(ui_.shown()[0].style, 33);
  EXPECT_EQ(zkKh::host().UserName, "系统负责人");
  EXPECT_EQ(logins_, 1);

  answerLogin({"张三", "系统负责人", rightsAt({36})});
  ui_.answer(ui::vbOK);
  frmMain.menuItem("mnuFileLogin")->trigger();
  EXPECT_EQ(logins_, 2);
  EXPECT_EQ(zkKh::host().UserName, "张三");
  EXPECT_EQ(frmMain.panelText(2), "用户:张三");

  // A cancelled re-login leaves nobody logged in and the panels cleared; the next
  // re-login asks nothing.
  answerLogin({});
  ui_.answer(ui::vbOK);
  frmMain.menuItem("mnuFileLogin")->trigger();
  EXPECT_TRUE(zkKh::host().UserName.isEmpty());
  EXPECT_EQ(frmMain.panelText(1), "套帐:");
  EXPECT_EQ(frmMain.panelText(2), "用户:");
  frmMain.menuItem("mnuFileLogin")->trigger();
  // The count runs 1 for the owner, 2 for 张三, 3 for the cancelled login and 4 for the last
  // trigger, which asks nothing. Four triggers therefore show 3 questions: one answered Cancel,
  // two OK.
  EXPECT_EQ(logins_, 4);
  EXPECT_EQ(ui_.shown().size(), 3u);
}

TEST_F(Drivers, ImportMenuNeedsTheTableListAndLogsInAgainAfterAnImport) {
  zkKh::frmMain frmMain;
  loginAsOwner();
  frmMain.menuItem("mnuAccLoad")->trigger();
  EXPECT_TRUE(journal().empty()) << "an account set without SystemTables: nothing at all";

  zkKh::host().conn->execute("create table SystemTables (TableName varchar(50))");
  frmMain.menuItem("mnuAccLoad")->trigger();  // closed without importing
  // expand belongs to MenuDispatch, so the placeholders are filled by hand. The control left
  // myType at 14, which the host takes as closed without an import.
  EXPECT_EQ(withoutLog(entriesOf(kUser)), userCtl(14, {"myType1=1", "ZgName=系统负责人"}).replaceInStrings(
                                              "{path}", accountSetPath()).replaceInStrings("{pw}", zkKh::host().Password));
  EXPECT_EQ(logins_, 1);
  EXPECT_TRUE(ui_.shown().empty());

  onUserCall([](Recorder& r, const QString&, const std::vector<vb::Variant>&) {
    // A changed myType is the control's sign that something was imported. The filter on 14 leaves
    // the log call alone.
    if (r.value("myType").toLong() == 14) r.store("myType", 1);
  });
  ui_.answer(ui::vbOK);
  frmMain.menuItem("mnuAccLoad")->trigger();
  ASSERT_EQ(ui_.shown().size(), 1u) << "no question before the new login";
  EXPECT_EQ(ui_.shown()[0].text, "系统退出:重新登录,刷新引入数据!");
  EXPECT_EQ(ui_.shown()[0].style, 64);
  EXPECT_EQ(ui_.shown()[0].title, ui::appTitle());
  EXPECT_EQ(logins_, 2);
}

TEST_F(Drivers, NewAccountSetDrivesTheUsersControlOnTheTemplate) {
  QTemporaryDir app;
  const QByteArray previous = qgetenv("ZK_APP_PATH");
  qputenv("ZK_APP_PATH", app.path().toUtf8());
  zkKh::frmMain frmMain;
  loginAsOwner();

  ui_.answer(ui::vbOK);
  frmMain.menuItem("mnuAccNew")->trigger();
  EXPECT_EQ(ui_.shownTexts(), QStringList{app.path() + "/data/Sample_B.mdb 文件已不存在!"});
  EXPECT_EQ(ui_.shown()[0].style, 16);
  EXPECT_TRUE(withoutLog(entriesOf(kUser)).isEmpty());
  EXPECT_TRUE(zkKh::hostConnectionOpen());

  QDir(app.path()).mkpath("data");
  // An empty file is enough: the host checks that it exists and the recorder never opens it.
  QFile(app.path() + "/data/Sample_B.mdb").open(QIODevice::WriteOnly);
  bool openDuringCall = true;
  onUserCall([&](Recorder& r, const QString&, const std::vector<vb::Variant>&) {
    // Only the call with myType 50 counts; the log call before it may come while the connection is
    // open.
    if (r.value("myType").toLong() == 50) openDuringCall = zkKh::hostConnectionOpen();
  });
  journal().clear();
  frmMain.menuItem("mnuAccNew")->trigger();
  EXPECT_EQ(withoutLog(entriesOf(kUser)),
            (QStringList{"UserPath=" + app.path() + "/data/Sample_B.mdb", "Password=" + zkKh::host().Password,
                         "SQLData=0", "UserID=", "Default=", "Language=0", "myType=50",
                         "PowerPath=" + app.path() + "/zkSet.mdb", "UserName=2.6.0", "Zorvik=Zorvik软件", "Refresh()"}));
  EXPECT_EQ(loggedTexts(), QStringList{"套帐新建"});
  EXPECT_FALSE(openDuringCall);
  EXPECT_TRUE(zkKh::hostConnectionOpen()) << "back on its own account set";
  // The control worked on the template's path, but the host's own UserPath must not follow it.
  EXPECT_EQ(zkKh::host().UserPath, accountSetPath());
  // The checks above are EXPECT, which go on after a failure, so the old path is put back in that
  // case too.
  qputenv("ZK_APP_PATH", previous);
}

TEST_F(Drivers, TaskReminderNeedsAnAccountSetAndTheStartupSetting) {
  zkKh::taskAlertAtStart();
  EXPECT_TRUE(journal().empty()) << "nobody logged in";
  loginAsOwner();
  zkKh::taskAlertAtStart();
  // Run mode 0 is the reminder at start, while mnuToolTask opens the same control with 1.
  EXPECT_EQ(entriesOf(kTask).last(), "refresh(0,0)") << "the setting counts as 1 when missing";
}

// A menu whose library is not installed says so and changes nothing: no operation text,
// no other control, the login kept.
class NotInstalled : public HostTest {
 protected:
  // Members are built after the HostTest base and destroyed before it, so these empty factories
  // take the place of its recorders for the length of the test.
  com::ScopedFactory brief_{"zkBrief_ADO.zkBrief", {}};
  com::ScopedFactory money_{"zk_Money.zkMoney", {}};
  com::ScopedFactory kh_{"zkKh_Ocx.zkkh", {}};
};

TEST_F(NotInstalled, MenusOfMissingLibrariesSaySoPlainly) {
  zkKh::frmMain frmMain;
  loginAsOwner();
  struct Row {
    const char* menu;
    QString message;
  };
  const Row rows[] = {
      {"mnuToolCity", "城市信息管理: 该功能模块尚未安装 !"},
      {"mnuSysMoney", "货币设置: 该功能模块尚未安装 !"},
      {"mnuCardAdd", "客户卡片管理: 该功能模块尚未安装 !"},
      {"mnuKhSf", "收费管理: 该功能模块尚未安装 !"},
  };
  for (const Row& r : rows) {
    // A driver for each row, so shownTexts holds this row's message and nothing from earlier ones.
    testing::UiDriver ui;
    ui.answer(ui::vbOK);
    frmMain.menuItem(r.menu)->trigger();
    EXPECT_EQ(ui.shownTexts(), QStringList{r.message}) << r.menu;
    // An empty journal means that the missing library was noticed before the operation text was
    // written, so the log names no action that did not happen.
    EXPECT_TRUE(journal().empty()) << r.menu << ": " << touched().join(",").toStdString();
    EXPECT_EQ(zkKh::host().UserName, "系统负责人");
    EXPECT_TRUE(frmMain.isEnabled());
  }
}

}  // namespace
