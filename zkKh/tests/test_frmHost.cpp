// zkhost: its own title, the personnel menu captioned from the function table, the road of
// a click (rights check, context, Refresh), failures told as zkkh tells them, the status
// bar following a re-login, and the question on quitting.
#include "Recorder.h"

#include "db/Seed.h"
#include "settings/Settings.h"
#include "testing/AccountSetFixture.h"
#include "shell/Shell.h"
#include "testing/Screenshot.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "zkKh/frmEmpty.h"
#include "zkKh/frmHost.h"
#include "zkKh/mdlMain.h"
#include "zkKh/resource.h"

#include <QAction>
#include <QCoreApplication>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QPointer>
#include <QSet>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace hosttest;

const QString kRs = QStringLiteral("zk_Rs_Ocx.zkRs");
const QString kTitle = QStringLiteral("Zorvik管理系统");
const QString kOwner = QStringLiteral("系统负责人");

const QStringList kOffered{"mnuRsManIn",       "mnuRsManOut",       "mnuRsTotal",    "mnuRsbm",       "mnuRsOthMove",
                           "mnuRsOthHoldCard", "mnuRsOthLoanGoods", "mnuRsOthTools", "mnuRsHouseSet", "mnuRsHouseLook",
                           "mnuRsCard",        "mnuRsCard2",        "mnuOA_Report",  "mnuOA_Meeting", "mnuOA_News",
                           "mnuWdFiler",       "mnuWdDept",         "mnuWdDict"};

class Host : public HostTest {
 protected:
  Host() {
    settings::SaveSetting("Belmoth", "zkkh2000", "language", "0");
    // Rows of the fixture: the template has none for the personnel models yet.
    openAccountSet()->execute(
        "insert into tSysFunc (myID, Local_ID, model_name, model_name_0, model_name_1, noUse_, noPower_, SerialNo,"
        " SecondPass) values"
        " ('9901', '9901', 'mnuRsManIn', '在职员工档案', '在職員工檔案', 0, 0, 351, 0),"
        " ('9902', '9902', 'mnuWdDept', '文档查询', '文檔查詢', 0, 0, -1, 0),"
        " ('9903', '9903', 'mnuRsTotal', '人事统计', '人事統計', 1, 0, 361, 0)");
    answerLogin({kOwner, kOwner, QString(600, QLatin1Char('1'))});
  }

  void start(zkKh::frmHost& f) {
    f.ensureLoaded();
    ASSERT_TRUE(f.isVisible());
    journal().clear();
  }

  // The texts of the personnel menu's items, by model name.
  static QStringList captions(const zkKh::frmHost& f, const QStringList& models) {
    QStringList l;
    for (const QString& m : models) l << (f.menuItem(m) ? f.menuItem(m)->text() : QStringLiteral("<none>"));
    return l;
  }
};

TEST_F(Host, StartsUnderItsOwnTitleAndOffersThePersonnelModelsInTheLanguage) {
  const QStringList shownModels{"mnuRsManIn", "mnuWdDept", "mnuRsTotal", "mnuRsCard2"};
  const QStringList expected[2] = {{"在职员工档案", "文档查询", "mnuRsTotal", "mnuRsCard2"},
                                   {"在職員工檔案", "文檔查詢", "mnuRsTotal", "mnuRsCard2"}};
  for (int language : {0, 1}) {
    settings::SaveSetting("Belmoth", "zkkh2000", "language", QString::number(language));
    zkKh::frmHost f;
    start(f);
    EXPECT_EQ(f.windowTitle(), kTitle);
    EXPECT_EQ(ui::appTitle(), kTitle) << "the guard against a second instance keys on it, apart from zkkh's";
    EXPECT_EQ(zkKh::hostLanguage(), language);

    QStringList top, items;
    for (QAction* a : f.menuBar->actions()) top << a->text();
    EXPECT_EQ(top, (QStringList{"文件(&F)", "人事管理(&R)", "进销存管理(&V)"}));
    for (QAction* a : f.menuItem("mnuRs")->menu()->actions())
      if (!a->isSeparator()) items << a->objectName();
    EXPECT_EQ(items, kOffered) << "the aliases are not offered";
    // A dead row or no row at all: the model's own name.
    EXPECT_EQ(captions(f, shownModels), expected[language]) << language;

    EXPECT_EQ(f.panelText(3), "Zorvik演示公司");
    EXPECT_EQ(f.panelText(1), zkKh::getResText(8) + ":演示套帐");
    EXPECT_EQ(f.panelText(2), zkKh::getResText(5) + ":" + kOwner);
    zkKh::host().UserName.clear();  // close without the question
  }
}

TEST_F(Host, OffersNoMenuForAControlThatIsNotInstalled) {
  com::ScopedFactory none(kRs, {});
  zkKh::frmHost f;
  start(f);
  EXPECT_EQ(f.menuItem("mnuRs"), nullptr);
  EXPECT_EQ(f.menuBar->actions().size(), 2);
  zkKh::host().UserName.clear();
}

TEST_F(Host, RefusedModelShowsTheRefusalAndCallsNothing) {
  answerLogin({QStringLiteral("张三"), kOwner, rightsAt({352})});
  zkKh::frmHost f;
  start(f);
  ui_.answer(ui::vbOK);
  f.menuItem("mnuRsManIn")->trigger();
  EXPECT_EQ(ui_.shownTexts(), QStringList{"您无权进行:在职员工档案 !"});
  EXPECT_TRUE(entriesOf(kRs).isEmpty());
  EXPECT_FALSE(entriesOf(kUser).contains("myType=9")) << "no operation text";
  EXPECT_TRUE(f.isEnabled());
  zkKh::host().UserName.clear();
}

TEST_F(Host, AllowedModelReachesRefreshWithTheLoginContext) {
  struct Row {
    QString power;
    QString model;
    QString logged;  // the operation text
  };
  const Row rows[] = {
      {rightsAt({351}), "mnuRsManIn", "在职员工档案"},
      {rightsAt({}), "mnuWdDept", "文档查询"},  // position -1: open to every user
  };
  for (const Row& r : rows) {
    answerLogin({QStringLiteral("张三"), kOwner, r.power});
    zkKh::frmHost f;
    start(f);
    bool disabled = false;
    recorders_.onCall(kRs,
                      [&](Recorder&, const QString&, const std::vector<vb::Variant>&) { disabled = !f.isEnabled(); });
    f.menuItem(r.model)->trigger();
    const zkKh::HostContext& h = zkKh::host();
    EXPECT_EQ(entriesOf(kRs),
              (QStringList{"UserPath=" + accountSetPath(), "Password=" + h.Password, "SQLData=0", "UserID=", "Default=",
                           "AccName=演示套帐", "CompName=Zorvik演示公司", "Language=0", "myPower=" + r.power,
                           "UserName=张三", "ZgName=" + kOwner, "PowerPath=" + shell::appPath(),
                           "Refresh(" + r.model + ",0)"}))
        << r.model.toStdString();
    EXPECT_TRUE(entriesOf(kUser).contains("CompName=" + r.logged));
    EXPECT_TRUE(disabled) << "the window takes no input while the control runs";
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(ui_.shown().empty());
    zkKh::host().UserName.clear();
  }
}

TEST_F(Host, FailuresAreToldAsZkkhTellsThem) {
  zkKh::frmHost f;
  start(f);
  recorders_.onCall(kRs, [](Recorder&, const QString&, const std::vector<vb::Variant>&) {
    throw std::runtime_error("window failed");
  });
  ui_.answer(ui::vbOK);
  f.menuItem("mnuRsManIn")->trigger();
  EXPECT_EQ(ui_.shownTexts().last(), "在职员工档案: 功能模块运行出错 !");

  // The library gone after the menu was built: nothing checked, nothing logged.
  zkKh::unloadEmptyForm();
  com::ScopedFactory none(kRs, {});
  journal().clear();
  ui_.answer(ui::vbOK);
  f.menuItem("mnuWdDept")->trigger();
  EXPECT_EQ(ui_.shownTexts().last(), "文档查询: 该功能模块尚未安装 !");
  EXPECT_TRUE(journal().empty());
  zkKh::host().UserName.clear();
}

TEST_F(Host, StatusBarAndCaptionsFollowAReLogin) {
  zkKh::frmHost f;
  start(f);
  // The next login is another user in the other language's set.
  answerLogin({QStringLiteral("张三"), kOwner, rightsAt({}), QStringLiteral("新公司"), QStringLiteral("新套帐")});
  zkKh::setHostLanguage(1);
  ui_.answer(ui::vbOK);
  f.menuItem("mnuFileLogin")->trigger();
  EXPECT_EQ(ui_.shownTexts(), QStringList{"[" + kOwner + "]: 用戶注銷,重新登錄?"});
  EXPECT_EQ(f.panelText(1), "套帳:新套帐");
  EXPECT_EQ(f.panelText(2), "用戶:张三");
  EXPECT_EQ(f.panelText(3), "新公司");
  EXPECT_EQ(f.menuItem("mnuRsManIn")->text(), "在職員工檔案");

  // A cancelled login leaves the panels empty of the user, and the window open.
  answerLogin({});
  ui_.answer(ui::vbOK);
  f.menuItem("mnuFileLogin")->trigger();
  EXPECT_EQ(f.panelText(2), "用戶:");
  EXPECT_EQ(f.panelText(1), "套帳:");
  EXPECT_TRUE(f.isVisible());
}

// A module's window with input not stored, as the ones the module controls open.
class UnsavedWindow : public ui::Form {
 protected:
  void Form_QueryUnload(int& cancel, int) override {
    if (ui::MsgBox(QStringLiteral("是否存盘?"), ui::vbYesNoCancel) == ui::vbCancel) cancel = 1;
  }
};

// 注销 and 退出 close the windows of the login first, each asking what it asks: Cancel keeps
// the user with his window, No lets it go.
TEST_F(Host, LogOutAndQuitCloseTheWindowsOfTheLoginFirst) {
  zkKh::frmHost f;
  start(f);
  QPointer<UnsavedWindow> w = new UnsavedWindow;
  ui::showModeless(w.data(), true);
  ui_.answer(ui::vbOK);      // 用户注销,重新登录?
  ui_.answer(ui::vbCancel);  // 是否存盘?
  f.menuItem("mnuFileLogin")->trigger();
  EXPECT_EQ(zkKh::host().UserName, kOwner);
  EXPECT_TRUE(w && w->isVisible());

  answerLogin({QStringLiteral("张三"), kOwner, rightsAt({})});
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbNo);
  f.menuItem("mnuFileLogin")->trigger();
  EXPECT_EQ(zkKh::host().UserName, QStringLiteral("张三"));
  EXPECT_TRUE(!w || !w->isVisible());

  w = new UnsavedWindow;
  ui::showModeless(w.data(), true);
  ui_.answer(ui::vbOK);      // 退出?
  ui_.answer(ui::vbCancel);  // 是否存盘?
  f.menuItem("mnuFileQuit")->trigger();
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(w && w->isVisible());
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbNo);
  f.menuItem("mnuFileQuit")->trigger();
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(!w || !w->isVisible());
}

TEST_F(Host, QuittingAsksAndLogsOut) {
  zkKh::frmHost f;
  start(f);
  ui_.answer(ui::vbCancel);
  f.menuItem("mnuFileQuit")->trigger();
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown()[0].text, "退出: " + kTitle + " ?");
  EXPECT_EQ(ui_.shown()[0].style, 33);
  EXPECT_EQ(ui_.shown()[0].title, kTitle);
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(journal().empty());

  ui_.answer(ui::vbOK);
  f.menuItem("mnuFileQuit")->trigger();
  EXPECT_FALSE(f.isVisible());
  const QStringList e = entriesOf(kUser);
  ASSERT_GE(e.size(), 8);
  EXPECT_EQ(e.first(), "myType=9");
  EXPECT_EQ(e[7], "CompName=") << "the empty text closes the login record";
  EXPECT_FALSE(zkKh::emptyFormExists());
  EXPECT_FALSE(zkKh::hostConnectionOpen());
}

TEST_F(Host, NobodyLoggedInOrARefusedStartEndsTheProgram) {
  answerLogin({});
  {
    zkKh::frmHost f;
    f.ensureLoaded();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(logins_, 1);
    EXPECT_TRUE(ui_.shown().empty()) << "no question";
  }
  zkKh::setStartCheck([] { return false; });
  zkKh::frmHost g;
  g.ensureLoaded();
  EXPECT_FALSE(g.isVisible());
  EXPECT_EQ(logins_, 1) << "no login after a refused start check";
}

// The inventory menu: the warehouse and product windows checked with their models, the
// others reached once logged in, myType handed on, the warehouse read back for the next time.
TEST_F(Host, InventoryEntriesReachRefreshWithActionAndMyType) {
  const QString kVud = QStringLiteral("zkVud_Ocx.zkVud");
  {
    auto conn = openAccountSet();
    db::loadSeedFile(*conn, QStringLiteral("tSysFunc"), testing::seedFile(QStringLiteral("tSysFunc.zk_Vud_Ocx")));
  }
  auto tail = [&] {
    const QStringList e = entriesOf(kVud);
    return e.mid(std::max<qsizetype>(0, e.size() - 3));
  };
  answerLogin({QStringLiteral("张三"), kOwner, rightsAt({456})});
  zkKh::frmHost f;
  start(f);
  ASSERT_NE(f.menuItem("mnuVud"), nullptr);

  // Products need mnuVudSysCp's position 451.
  ui_.answer(ui::vbOK);
  f.menuItem("mnuVud2_-1")->trigger();
  EXPECT_EQ(ui_.shownTexts(), QStringList{"您无权进行:产品管理 !"});
  EXPECT_TRUE(entriesOf(kVud).isEmpty());

  recorders_.onCall(kVud, [](Recorder& r, const QString&, const std::vector<vb::Variant>&) {
    r.store("OldName", QStringLiteral("总仓"));
  });
  f.menuItem("mnuVud1_-1")->trigger();
  EXPECT_EQ(tail(), (QStringList{"myType=-1", "OldName=", "Refresh(1)"}));
  EXPECT_TRUE(entriesOf(kVud).contains("UserName=张三"));
  f.menuItem("mnuVud1_-1")->trigger();
  EXPECT_EQ(tail(), (QStringList{"myType=-1", "OldName=总仓", "Refresh(1)"})) << "the warehouse shown last";

  // The read-only views: no refusal whatever the rights string.
  const std::pair<const char*, QStringList> unguarded[] = {
      {"mnuVud8_2", {"PowerPath=" + shell::appPath(), "myType=2", "Refresh(8)"}},
      {"mnuVud12_-1", {"PowerPath=" + shell::appPath(), "myType=-1", "Refresh(12)"}},
      {"mnuVud11_99", {"PowerPath=" + shell::appPath(), "myType=99", "Refresh(11)"}},
      {"mnuVud25_1", {"PowerPath=" + shell::appPath(), "myType=1", "Refresh(25)"}},
  };
  for (const auto& [entry, expected] : unguarded) {
    ASSERT_NE(f.menuItem(entry), nullptr) << entry;
    f.menuItem(entry)->trigger();
    EXPECT_EQ(tail(), expected) << entry;
  }
  EXPECT_EQ(ui_.shownTexts().size(), 1);
  EXPECT_TRUE(f.isEnabled());

  // The stock and cost views, the closing and the statistics windows may take the set
  // exclusively: the host lets go of its own connection around them and has it back afterwards.
  loginAsOwner();
  std::vector<bool> hostOpen;
  recorders_.onCall(kVud, [&](Recorder&, const QString&, const std::vector<vb::Variant>&) {
    hostOpen.push_back(zkKh::hostConnectionOpen());
  });
  for (const char* entry :
       {"mnuVud4_-1", "mnuVud5_-1", "mnuVud6_-1", "mnuVud7_1", "mnuVud7_0", "mnuVud8_0", "mnuVud9_1", "mnuVud14_0"})
    f.menuItem(entry)->trigger();
  EXPECT_EQ(hostOpen, (std::vector<bool>{false, true, false, false, false, false, false, true}));
  EXPECT_TRUE(zkKh::hostConnectionOpen());
  zkKh::host().UserName.clear();
}

// Every inventory entry that changes a table is refused, naming its function, to a clerk
// without that right even when he holds every other; the right alone opens it, and so does
// the owner. The read-only views open for any login. The set lacks the inventory functions:
// the login's upgrade adds them.
TEST_F(Host, InventoryEntriesThatChangeTablesNeedTheirOwnFunctionsRight) {
  const QString kVud = QStringLiteral("zkVud_Ocx.zkVud");
  struct Case {
    const char* entry;
    int position;  // of the right checked
    const char* refused;
  };
  const Case guarded[] = {
      {"mnuVud0_-1", 471, "系统参数设置"},  {"mnuVud1_-1", 456, "仓库管理"},
      {"mnuVud2_-1", 451, "产品管理"},      {"mnuVud3_-1", 476, "套件模板管理"},
      {"mnuVud7_1", 481, "月底结转"},       {"mnuVud7_0", 486, "反结转"},
      {"mnuVud13_1", 492, "单据录入-新增"}, {"mnuVud13_-7", 492, "单据录入-新增"},
      {"mnuVud13_24", 492, "单据录入-新增"}, {"mnuVud14_0", 496, "采购计划"},
      {"mnuVud21_1", 506, "[营销员]设置"},  {"mnuVud21_0", 466, "营销员关系图"},
      {"mnuVud22_-1", 511, "销售级别定义"}, {"mnuVud23_-1", 516, "销售业绩统计"},
      {"mnuVud24_1", 521, "销售级别确定"},  {"mnuVud24_2", 526, "奖励提成确定"},
      {"mnuVud25_0", 531, "提成与奖励计算"}, {"mnuVud29_-1", 536, "营销员提成与奖金计算"},
  };
  const QStringList readOnly{"mnuVud4_-1", "mnuVud5_-1", "mnuVud6_-1", "mnuVud8_0",  "mnuVud8_1", "mnuVud8_2",
                             "mnuVud9_0",  "mnuVud9_1",  "mnuVud9_2",  "mnuVud14_1", "mnuVud25_1", "mnuVud28_-1"};
  zkKh::frmHost f;
  start(f);

  // Each entry of the menu is one or the other: a new entry cannot slip through unguarded.
  QSet<QString> known(readOnly.begin(), readOnly.end());
  for (const Case& c : guarded) known.insert(QString::fromLatin1(c.entry));
  for (QAction* a : f.menuItem("mnuVud")->menu()->findChildren<QAction*>()) {
    const QString name = a->objectName();
    if (a->isSeparator() || a->menu() || name.isEmpty() || name == "mnuVud") continue;
    if (name.startsWith("mnuVud11_") || name.startsWith("mnuVud12_")) continue;  // the lists, all read-only
    if (name.startsWith("mnuVud13_")) continue;                                  // every bill type: 单据录入
    EXPECT_TRUE(known.contains(name)) << qPrintable(name) << " is neither guarded nor a view";
  }

  auto reached = [&] {
    for (const QString& e : entriesOf(kVud))
      if (e.startsWith("Refresh(")) return e;
    return QStringLiteral("<nothing>");
  };
  for (const Case& c : guarded) {
    SCOPED_TRACE(c.entry);
    const QString refresh = QStringLiteral("Refresh(%1)").arg(QString::fromLatin1(c.entry).section('_', 0, 0).mid(6));
    QString allBut(600, QLatin1Char('1'));
    allBut[c.position - 1] = QLatin1Char('0');
    for (const QString& power : {rightsAt({}), allBut}) {
      loginAsUser(power);
      ui_.answer(ui::vbOK);
      const size_t before = ui_.shown().size();
      f.menuItem(c.entry)->trigger();
      ASSERT_EQ(ui_.shown().size(), before + 1);
      EXPECT_EQ(ui_.shown().back().text, QStringLiteral("您无权进行:%1 !").arg(QString::fromUtf8(c.refused)));
      EXPECT_TRUE(entriesOf(kVud).isEmpty());
    }
    for (bool owner : {false, true}) {
      if (owner) loginAsOwner();
      else loginAsUser(rightsAt({c.position}));
      const size_t before = ui_.shown().size();
      f.menuItem(c.entry)->trigger();
      EXPECT_EQ(ui_.shown().size(), before) << owner;
      EXPECT_EQ(reached(), refresh) << owner;
    }
  }
  for (const QString& entry : readOnly) {
    loginAsUser(rightsAt({}));
    const size_t before = ui_.shown().size();
    f.menuItem(entry)->trigger();
    EXPECT_EQ(ui_.shown().size(), before) << qPrintable(entry);
    EXPECT_NE(reached(), "<nothing>") << qPrintable(entry);
  }
  zkKh::host().UserName.clear();
}

// The inventory menu as a newcomer reads it: each statistics window a submenu of the
// listings it opens on, and no caption with a bare number mark.
TEST_F(Host, InventoryMenuNamesTheListingsOfTheStatisticsWindows) {
  zkKh::frmHost f;
  start(f);
  QMenu* menu = f.menuItem("mnuVud")->menu();
  ASSERT_NE(menu, nullptr);
  const QRegularExpression mark(QStringLiteral("\\(-?\\d+\\)"));
  QMap<QString, QStringList> subs;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    EXPECT_FALSE(a->text().contains(mark)) << a->text().toStdString();
    if (!a->menu()) continue;
    for (QAction* b : a->menu()->actions()) {
      EXPECT_FALSE(b->text().contains(mark)) << b->text().toStdString();
      subs[a->text()] << b->objectName() + "=" + b->text();
    }
  }
  EXPECT_EQ(subs.value("经理查询系统"),
            (QStringList{"mnuVud8_0=年度总体分析", "mnuVud8_1=产品销售分析", "mnuVud8_2=仓库销售分析"}));
  EXPECT_EQ(subs.value("销售利润统计"),
            (QStringList{"mnuVud9_0=客户产品综合统计表", "mnuVud9_1=客户利润统计表", "mnuVud9_2=产品利润统计表"}));
  zkKh::host().UserName.clear();
}

TEST_F(Host, Screenshot) {
  zkKh::frmHost f;
  start(f);
  f.menuItem("mnuRs")->menu()->popup(f.mapToGlobal(QPoint(0, 0)));
  const QString folder = QCoreApplication::applicationDirPath() + "/screenshots/";
  EXPECT_TRUE(testing::grabPng(f, folder + "frmHost_0.png"));
  EXPECT_TRUE(testing::grabPng(*f.menuItem("mnuRs")->menu(), folder + "frmHost_menu_0.png"));
  f.menuItem("mnuRs")->menu()->hide();
  zkKh::host().UserName.clear();
}

}  // namespace
