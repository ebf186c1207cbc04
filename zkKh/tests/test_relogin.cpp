// The host with the real customer, currency, current-accounts and users controls: after
// their windows were opened and closed on one account set and the user logged into
// another, every window works on the set logged into, nothing is written into the other
// one, and the compaction finds no connection left behind.
#include "Recorder.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "settings/Settings.h"
#include "testing/PgServer.h"
#include "ui/MsgBox.h"
#include "zkKh/frmHost.h"
#include "zkKh/frmMain.h"
#include "zkKh/mdlMain.h"
#include "zkKh/tests/DemoHost.h"
#include "zkMoney/frmMoney.h"
#include "zkMoney/zkMoney.h"
#include "zk_Kh_Ocx/frmCardBox.h"
#include "zk_Kh_Ocx/frmKh.h"
#include "zk_Kh_Ocx/frmKh_VIP.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/zkkh.h"
#include "zk_User/frmAcc2.h"
#include "zk_User/frmConn.h"
#include "zk_User/frmLogin.h"
#include "zk_User/frmPWD.h"
#include "zk_User/frmTip.h"
#include "zk_User/zkUser.h"
#include "zk_Zj_Ocx/frmZj.h"
#include "zk_Task/frmTask.h"
#include "zk_Task/zkTask.h"
#include "zk_Zj_Ocx/zkVud_Zj.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QPointer>
#include <QTest>
#include <cctype>
#include <gtest/gtest.h>

namespace {

using namespace hosttest;

const QString kOwner = QStringLiteral("系统负责人");

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Relogin : public ::testing::Test {
 protected:
  ~Relogin() override { zk_Kh_Ocx::setKhConnection(nullptr); }

  QString demoPath() const { return host_.appPath() + "/data/sample.mdb"; }
  QString secondPath() const { return host_.appPath() + "/data/second.mdb"; }

  // The owner logs into the named set (the first of the list when empty).
  void loginInto(const QString& company) {
    ui_.onModal<zk_User::frmLogin>([company](zk_User::frmLogin& f) {
      if (!company.isEmpty()) {
        f.cboCompany->setCurrentText(company);
        f.cboCompany_Click();
      }
      f.cboUserName->setEditText(kOwner);
      f.txtPassword->setText(QString());
      f.cmdOK_Click();
    });
  }

  // The program's list of sets, opened as the program opens it; closed when it does not open.
  std::shared_ptr<db::Connection> openSystem() const {
    std::shared_ptr<db::Connection> c;
    db::openConnection(0, c, host_.appPath() + "/zkSet.mdb", db::accountSetPassword(), "admin", {});
    return c;
  }

  // A second set from the template, registered beside the demo set, with a box, a card
  // and a currency of its own.
  void addSecondSet() {
    ASSERT_TRUE(QFile::copy(host_.appPath() + "/data/Sample_B.mdb", secondPath()));
    QFile::setPermissions(secondPath(), QFile::ReadOwner | QFile::WriteOwner);
    std::shared_ptr<db::Connection> c = openSystem();
    ASSERT_TRUE(c->isOpen());
    c->execute("INSERT INTO company (CompID, CompName, CompPath) VALUES (0, '第二套帐', ?)", {secondPath()});
    c->close();
    ASSERT_EQ(db::openConnection(0, c, secondPath(), db::accountSetPassword(), "admin", {}), 1);
    c->execute("INSERT INTO cardBox (BoxID, CardName, CardSet, CardCode) VALUES (7, '第二套帐的盒', 0, '')");
    c->execute("INSERT INTO cards (fID, BoxID, name, toprint) VALUES (2, 7, '第二套帐的客户', 1)");
    c->execute("INSERT INTO Moneys (MoneyCode, MoneyName, MoneyType, MoneyRate) VALUES ('EUR', '欧元', 0, 7.8)");
    c->close();
  }

  // The demo set made before the first login, with the rows given.
  void makeDemoSet(const QStringList& statements, const db::Params& params = {}) {
    ASSERT_TRUE(QFile::copy(host_.appPath() + "/data/Sample_B.mdb", demoPath()));
    QFile::setPermissions(demoPath(), QFile::ReadOwner | QFile::WriteOwner);
    std::shared_ptr<db::Connection> c;
    ASSERT_EQ(db::openConnection(0, c, demoPath(), db::accountSetPassword(), "admin", {}), 1);
    for (const QString& sql : statements) c->execute(sql, sql.contains('?') ? params : db::Params{});
    c->close();
  }

  // 套帐整理 from the menu, its button pressed: what it showed.
  QString compact(zkKh::frmMain& f) {
    ui_.onModal<zk_User::frmAcc2>([](zk_User::frmAcc2& a) { a.cmdCompress_Click(); });
    ui_.answer(ui::vbOK);
    f.menuItem("mnuAccPack")->trigger();
    return ui_.shownTexts().isEmpty() ? QString() : ui_.shownTexts().last();
  }

  long long count(const QString& path, const QString& sql) {
    std::shared_ptr<db::Connection> c;
    if (db::openConnection(0, c, path, db::accountSetPassword(), "admin", {}) != 1) return -1;
    const long long n = c->open(sql)[0].toLong();
    c->close();
    return n;
  }

  QStringList currencies(zkKh::frmMain& f) {
    QStringList out;
    ui_.onModal<zkMoney::frmMoney>([&out](zkMoney::frmMoney& m) {
      for (int i = 0; i < m.List1->count(); ++i) out << m.List1->item(i)->text().left(5).trimmed();
    });
    f.menuItem("mnuSysMoney")->trigger();
    return out;
  }

  testing::TempSettings settings_;
  Recorders recorders_{};
  com::ScopedFactory users_{"zkUser_ADO.zkUser", [] { return std::make_unique<zk_User::zkUser>(); }};
  com::ScopedFactory cards_{"zkKh_Ocx.zkkh", [] { return std::make_unique<zk_Kh_Ocx::zkkh>(); }};
  com::ScopedFactory money_{"zk_Money.zkMoney", [] { return std::make_unique<zkMoney::zkMoney>(); }};
  com::ScopedFactory accounts_{"zkZj_ocx.zkVud_Zj", [] { return std::make_unique<zk_Zj_Ocx::zkVud_Zj>(); }};
  com::ScopedFactory tasks_{"zkTask_New.zkTask", [] { return std::make_unique<zk_Task::zkTask>(); }};
  testing::UiDriver ui_;
  testing::DemoHost host_;  // last: torn down first
};

TEST_F(Relogin, WindowsFollowTheNewLoginAndLeaveNoConnectionBehind) {
  loginInto({});
  zkKh::frmMain f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  ASSERT_EQ(zkKh::host().UserPath, demoPath());
  addSecondSet();

  // Every window that opens a connection of its own, opened and closed on the demo set.
  f.menuItem("mnuKhSf")->trigger();
  zk_Kh_Ocx::frmKh_VIP* vip = ui_.modeless<zk_Kh_Ocx::frmKh_VIP>();
  ASSERT_NE(vip, nullptr);
  vip->unload();
  EXPECT_FALSE(currencies(f).isEmpty());
  f.menuItem("mnuZjComp")->trigger();
  zk_Zj_Ocx::frmZj* zj = ui_.modeless<zk_Zj_Ocx::frmZj>();
  ASSERT_NE(zj, nullptr);
  zj->unload();
  EXPECT_FALSE(zk_Kh_Ocx::khConnectionOpen()) << "the customer library keeps nothing open";

  loginInto(QStringLiteral("第二套帐"));
  ui_.answer(ui::vbOK);  // 用户注销,重新登录?
  f.menuItem("mnuFileLogin")->trigger();
  ASSERT_EQ(zkKh::host().UserPath, secondPath());
  const QByteArray demoBefore = bytesOf(demoPath());
  ASSERT_FALSE(demoBefore.isEmpty());

  // The card boxes of the second set, and a box made there is stored there.
  f.menuItem("mnuCardBox")->trigger();
  zk_Kh_Ocx::frmCardBox* boxes = zk_Kh_Ocx::frmCardBox::instance();
  ASSERT_NE(boxes, nullptr);
  QStringList listed;
  for (int i = 0; i < boxes->List1->count(); ++i) listed << boxes->List1->item(i)->text();
  EXPECT_TRUE(listed.join('|').contains("第二套帐的盒")) << listed.join('|').toStdString();
  boxes->cmdNew_Click();
  boxes->txtCardID->setText("8");
  boxes->txtCardName->setText("新盒");
  boxes->cmdOk_Click();
  boxes->cmdClose_Click();
  EXPECT_EQ(count(secondPath(), "SELECT COUNT(*) FROM cardBox WHERE BoxID = 8"), 1);

  // The cards, the charges and the current accounts of the second set.
  f.menuItem("mnuCardAdd")->trigger();
  zk_Kh_Ocx::frmKh* cards = zk_Kh_Ocx::frmKh::instance();
  ASSERT_NE(cards, nullptr);
  EXPECT_EQ(cards->totleQty, 1);
  cards->unload();
  f.menuItem("mnuKhSf")->trigger();
  vip = ui_.modeless<zk_Kh_Ocx::frmKh_VIP>();
  ASSERT_NE(vip, nullptr);
  EXPECT_GE(vip->cboHB->findText("EUR"), 0);
  vip->unload();
  f.menuItem("mnuZjComp")->trigger();
  zj = ui_.modeless<zk_Zj_Ocx::frmZj>();
  ASSERT_NE(zj, nullptr);
  EXPECT_TRUE(zj->context().conn->connectionString().contains("second.mdb"));
  zj->unload();
  EXPECT_TRUE(currencies(f).contains("EUR"));

  // Nothing holds the set but the compaction itself.
  ui_.onModal<zk_User::frmAcc2>([](zk_User::frmAcc2& a) { a.cmdCompress_Click(); });
  ui_.answer(ui::vbOK);
  f.menuItem("mnuAccPack")->trigger();
  EXPECT_EQ(ui_.shownTexts().last(), "套帐整理完毕!");
  EXPECT_EQ(count(secondPath(), "SELECT COUNT(*) FROM cardBox WHERE BoxID = 8"), 1);
  EXPECT_EQ(bytesOf(demoPath()), demoBefore) << "the set logged out of is left alone";
  EXPECT_EQ(count(demoPath(), "SELECT COUNT(*) FROM cardBox WHERE BoxID IN (7, 8)"), 0);

  ui_.answer(ui::vbOK);
  f.menuItem("mnuFileQuit")->trigger();
}

// 注销 closes the windows opened under that login: the next user, who holds no right, has
// none of them to act on and is refused the menus.
TEST_F(Relogin, LogOutClosesTheWindowsOfThatLogin) {
  makeDemoSet({"UPDATE cardBox SET CardName = '演示盒', CardSet = 0, CardCode = '' WHERE BoxID = 1",  // the box a new set has
               "INSERT INTO cards (fID, BoxID, name, toprint) VALUES (1, 1, '演示客户', 1)",
               "INSERT INTO employees (EmployCode, simplename, Employee, DeptYesNo, LoginList, manager, userpower,"
               " Password) VALUES ('001', 'ZS', '张三', 2, 1, 0, ?, '')"},
              {QString(600, QLatin1Char('0'))});
  loginInto({});
  zkKh::frmMain f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  f.menuItem("mnuCardAdd")->trigger();
  QPointer<zk_Kh_Ocx::frmKh> cards = zk_Kh_Ocx::frmKh::instance();
  ASSERT_TRUE(cards && cards->isVisible());
  f.menuItem("mnuToolTask")->trigger();
  QPointer<QWidget> tasks = zk_Task::taskManager();
  ASSERT_TRUE(tasks && tasks->isVisible());

  ui_.onModal<zk_User::frmLogin>([](zk_User::frmLogin& l) {
    l.cboUserName->setEditText(QStringLiteral("张三"));
    l.txtPassword->setText(QString());
    l.cmdOK_Click();
  });
  ui_.answer(ui::vbOK);  // 用户注销,重新登录?
  f.menuItem("mnuFileLogin")->trigger();
  ASSERT_EQ(zkKh::host().UserName, "张三");
  EXPECT_TRUE(!cards || !cards->isVisible());
  EXPECT_TRUE(!tasks || !tasks->isVisible());

  ui_.answer(ui::vbOK);
  f.menuItem("mnuCardAdd")->trigger();
  EXPECT_EQ(ui_.shownTexts().last(), "您无权进行:客户卡片管理 !");
  EXPECT_TRUE(!zk_Kh_Ocx::frmKh::instance() || !zk_Kh_Ocx::frmKh::instance()->isVisible());

  ui_.answer(ui::vbOK);
  f.menuItem("mnuFileQuit")->trigger();
}

// A customer window left open on the set logged out of closes when the library is called
// for the set logged into: the library's one record now names that set.
TEST_F(Relogin, ACardWindowLeftOpenClosesBeforeTheNewSetsBoxesShow) {
  loginInto({});
  zkKh::frmMain f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  addSecondSet();
  f.menuItem("mnuCardAdd")->trigger();
  ASSERT_NE(zk_Kh_Ocx::frmKh::instance(), nullptr);
  f.menuItem("mnuKhSf")->trigger();
  ASSERT_NE(ui_.modeless<zk_Kh_Ocx::frmKh_VIP>(), nullptr);

  loginInto(QStringLiteral("第二套帐"));
  ui_.answer(ui::vbOK);  // 用户注销,重新登录?
  f.menuItem("mnuFileLogin")->trigger();
  ASSERT_EQ(zkKh::host().UserPath, secondPath());
  const QByteArray demoBefore = bytesOf(demoPath());

  f.menuItem("mnuCardBox")->trigger();
  EXPECT_EQ(ui_.modeless<zk_Kh_Ocx::frmKh_VIP>(), nullptr);
  zk_Kh_Ocx::frmCardBox* boxes = zk_Kh_Ocx::frmCardBox::instance();
  ASSERT_NE(boxes, nullptr);
  ASSERT_TRUE(boxes->isVisible());
  EXPECT_EQ(zk_Kh_Ocx::frmKh::instance() && zk_Kh_Ocx::frmKh::instance()->isVisible(), false);
  QStringList listed;
  for (int i = 0; i < boxes->List1->count(); ++i) listed << boxes->List1->item(i)->text();
  EXPECT_TRUE(listed.join('|').contains("第二套帐的盒")) << listed.join('|').toStdString();
  boxes->cmdClose_Click();
  EXPECT_FALSE(zk_Kh_Ocx::khConnectionOpen());
  EXPECT_EQ(bytesOf(demoPath()), demoBefore);

  ui_.answer(ui::vbOK);
  f.menuItem("mnuFileQuit")->trigger();
}

// Only the program's own windows on the set are there: they close first (asking what they
// ask), and the compaction goes on without telling the user that other users must leave.
TEST_F(Relogin, CompactionClosesTheProgramsOwnWindowsOnTheSetFirst) {
  settings::SaveSetting("Belmoth", "zkTask", "Startup", "1");
  settings::SaveSetting("belmoth", "zkTask", "TimeSetting", "1");  // a reminder that does not wait
  const QDate today = QDate::currentDate();
  makeDemoSet({"INSERT INTO tTaskList (fType, TaskID, taskTitle, taskTime, tDuring1, tDuring2, tDone) "
               "VALUES (0, 0, '今天的', ?, ?, ?, 0)"},
              {today, today, today.addDays(2)});
  loginInto({});
  zkKh::frmMain f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  QPointer<zk_Task::frmTaskMain> reminder = zk_Task::taskManager();
  ASSERT_TRUE(reminder) << "the reminder opened by itself at start-up";
  ASSERT_EQ(reminder->windowTitle(), "任务报警器");
  EXPECT_EQ(compact(f), "套帐整理完毕!");
  EXPECT_TRUE(!reminder || !reminder->isVisible());

  struct Case {
    const char* menu;
    std::function<QWidget*()> window;
  };
  const Case cases[] = {
      {"mnuCardAdd", [] { return zk_Kh_Ocx::frmKh::instance(); }},
      {"mnuKhSf", [this] { return ui_.modeless<zk_Kh_Ocx::frmKh_VIP>(); }},
      {"mnuZjComp", [this] { return ui_.modeless<zk_Zj_Ocx::frmZj>(); }},
      {"mnuToolTask", [] { return zk_Task::taskManager(); }},
  };
  for (const Case& w : cases) {
    f.menuItem(w.menu)->trigger();
    QPointer<QWidget> open = w.window();
    ASSERT_TRUE(open && open->isVisible()) << w.menu;
    EXPECT_EQ(compact(f), "套帐整理完毕!") << w.menu;
    EXPECT_TRUE(!open || !open->isVisible()) << w.menu;
  }
  // All of them at once.
  for (const Case& w : cases) f.menuItem(w.menu)->trigger();
  EXPECT_EQ(compact(f), "套帐整理完毕!");
  for (const Case& w : cases) EXPECT_TRUE(!w.window() || !w.window()->isVisible()) << w.menu;

  ui_.answer(ui::vbOK);
  f.menuItem("mnuFileQuit")->trigger();
}

// The card window's question on closing answered with Cancel keeps it open and stops the
// compaction under its name, and the log-out too; the set stays as it was.
TEST_F(Relogin, AWindowKeptOpenStopsTheCompactionUnderItsName) {
  makeDemoSet({"UPDATE cardBox SET CardName = '演示盒', CardSet = 0, CardCode = '' WHERE BoxID = 1",  // the box a new set has
               "INSERT INTO cards (fID, BoxID, name, toprint) VALUES (1, 1, '演示客户', 0)"});
  loginInto({});
  zkKh::frmMain f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  addSecondSet();
  f.menuItem("mnuCardAdd")->trigger();
  zk_Kh_Ocx::frmKh* cards = zk_Kh_Ocx::frmKh::instance();
  ASSERT_NE(cards, nullptr);
  cards->listWhere.clear();  // a search result: closing asks whether to keep it
  cards->listParams.clear();
  cards->refreshCardList();
  ASSERT_GT(cards->selectQty, 0);

  ui_.answer(ui::vbCancel);  // 是否保存本次查询结果 ?
  EXPECT_EQ(compact(f), "套帐整理中断: 请先关闭窗口 [" + cards->windowTitle() + "] !");
  EXPECT_TRUE(cards->isVisible());
  EXPECT_FALSE(QFileInfo::exists(host_.appPath() + "/data/DataOld.mdb")) << "not compacted";

  // At 注销 every window of the login closes first, asking what it asks: Cancel keeps the
  // user logged in with his windows, No lets them go and the next login has none of them.
  f.menuItem("mnuZjComp")->trigger();
  QPointer<zk_Zj_Ocx::frmZj> accounts = ui_.modeless<zk_Zj_Ocx::frmZj>();
  ASSERT_TRUE(accounts);
  ui_.answer(ui::vbOK);      // 用户注销,重新登录?
  ui_.answer(ui::vbCancel);  // 退出: 是否保存本次查询结果 ?
  f.menuItem("mnuFileLogin")->trigger();
  EXPECT_EQ(zkKh::host().UserName, kOwner);
  EXPECT_EQ(zkKh::host().UserPath, demoPath());
  EXPECT_TRUE(cards->isVisible());

  loginInto(QStringLiteral("第二套帐"));
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbNo);
  f.menuItem("mnuFileLogin")->trigger();
  ASSERT_EQ(zkKh::host().UserPath, secondPath());
  EXPECT_TRUE(!zk_Kh_Ocx::frmKh::instance() || !zk_Kh_Ocx::frmKh::instance()->isVisible());
  EXPECT_TRUE(!accounts || !accounts->isVisible());
  EXPECT_EQ(compact(f), "套帐整理完毕!");

  ui_.answer(ui::vbOK);
  f.menuItem("mnuFileQuit")->trigger();
}

// 套帐整理's change of the set's name finds the list of sets whatever the service before
// it left in the users control: the tips (the program folder) or the password window (none).
TEST_F(Relogin, TheNameChangeOfTheCompactionFindsTheListOfSets) {
  makeDemoSet({"UPDATE SystemSets SET FullName = '星河公司'"});
  loginInto({});
  zkKh::frmMain f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  const std::pair<const char*, std::function<void()>> before[] = {
      {"mnuHlpTip", [this] { ui_.onModal<zk_User::frmTip>([](zk_User::frmTip&) {}); }},
      {"mnuSysPwd", [this] { ui_.onModal<zk_User::frmPWD>([](zk_User::frmPWD&) {}); }},
  };
  QString name = QStringLiteral("演示套帐");
  for (const auto& [menu, answer] : before) {
    answer();
    f.menuItem(menu)->trigger();
    const QString renamed = name + QStringLiteral("甲");
    ui_.onModal<zk_User::frmAcc2>([&renamed](zk_User::frmAcc2& a) {
      a.chkPrintFile->setChecked(true);
      a.chkPrintFile_Click();
      a.txtCompPath->setText(renamed);
      a.txtCompPath_LostFocus();
    });
    ui_.answer(ui::vbOK);  // 套帐名修改完毕!
    f.menuItem("mnuAccPack")->trigger();
    EXPECT_EQ(ui_.shownTexts().last(), "套帐名修改完毕!") << menu;
    EXPECT_EQ(f.panelText(1), "套帐:" + renamed) << menu;
    EXPECT_EQ(f.lblFullName->text(), "星河公司") << "the company keeps its name";
    const std::shared_ptr<db::Connection> c = openSystem();
    ASSERT_TRUE(c->isOpen());
    EXPECT_EQ(c->open("SELECT COUNT(*) FROM company WHERE CompName = ?", {renamed})[0].toLong(), 1) << menu;
    c->close();
    name = renamed;
  }
  // A set that names no company goes by its set name in the banner too.
  addSecondSet();
  loginInto(QStringLiteral("第二套帐"));
  ui_.answer(ui::vbOK);  // 用户注销,重新登录?
  f.menuItem("mnuFileLogin")->trigger();
  ASSERT_EQ(f.lblFullName->text(), "第二套帐");
  ui_.onModal<zk_User::frmAcc2>([](zk_User::frmAcc2& a) {
    a.chkPrintFile->setChecked(true);
    a.chkPrintFile_Click();
    a.txtCompPath->setText(QStringLiteral("第三套帐"));
    a.txtCompPath_LostFocus();
  });
  ui_.answer(ui::vbOK);
  f.menuItem("mnuAccPack")->trigger();
  EXPECT_EQ(f.panelText(1), "套帐:第三套帐");
  EXPECT_EQ(f.lblFullName->text(), "第三套帐");
  ui_.answer(ui::vbOK);
  f.menuItem("mnuFileQuit")->trigger();
}

// A server set made and registered at the first start (初始化(创建), 新建) and logged into by
// its owner with an empty password: 套帐新建 opens the registrations window, where he changes
// and deletes his set's registration, the deletion asked first; a clerk logged into it keeps
// only his own password.
class ServerOwner : public Relogin {
 protected:
  void SetUp() override {
    ZK_REQUIRE_PG_SERVER(server_);
    QFile mode(host_.appPath() + "/SQLVer.Txt");
    ASSERT_TRUE(mode.open(QIODevice::WriteOnly));
    mode.write("1");
  }
  // The registrations window of 套帐新建 in server mode.
  void newSet(zkKh::frmMain& f, std::function<void(zk_User::frmConn&)> act) {
    ui_.answer(ui::vbOK);  // how a server set is made
    ui_.onModal<zk_User::frmConn>(std::move(act));
    f.menuItem("mnuAccNew")->trigger();
  }
  void reloginAs(zkKh::frmMain& f, const QString& user, const QString& password) {
    ui_.onModal<zk_User::frmLogin>([user, password](zk_User::frmLogin& l) {
      l.cboUserName->setEditText(user);
      l.txtPassword->setText(password);
      l.cmdOK_Click();
    });
    ui_.answer(ui::vbOK);  // 用户注销,重新登录?
    f.menuItem("mnuFileLogin")->trigger();
    ASSERT_EQ(zkKh::host().UserName, user);
  }
  QStringList registered() {
    const std::shared_ptr<db::Connection> c = openSystem();
    if (!c->isOpen()) return {};
    QStringList out;
    for (db::Recordset rs = c->open("SELECT CompName, CompPath FROM company WHERE CompID = 1 ORDER BY CompName");
         !rs.EOF_(); rs.MoveNext())
      out << rs[0].toString() + "|" + rs[1].toString();
    c->close();
    return out;
  }
  testing::PgServer server_;
};

TEST_F(ServerOwner, TheOwnerLoggedInChangesAndDeletesHisRegistrationAClerkDoesNot) {
  ui_.answer(ui::vbOK);  // 请首先建立系统套帐！
  ui_.onModal<zk_User::frmConn>([this](zk_User::frmConn& c) {
    c.txtConn[0]->setText(server_.server());
    c.txtConn[1]->setText("acc");
    c.txtConn[2]->setText(server_.user());
    c.txtConn[3]->setText(server_.password());
    ui_.answer(ui::vbOK);  // 初始化操作完毕
    c.cmdSetup_Click();
    c.cboCompany->setEditText("服务器套帐");
    ui_.answer(ui::vbOK);  // 新建完毕
    c.cmdAction_Click(0);
  });
  ui_.onModal<zk_User::frmLogin>([](zk_User::frmLogin& l) {
    l.cboUserName->setEditText(kOwner);
    l.txtPassword->setText(QString());
    l.cmdOK_Click();
  });
  zkKh::frmMain f;
  f.ensureLoaded();
  ASSERT_TRUE(f.isVisible());
  ASSERT_EQ(zkKh::host().UserName, kOwner);
  ASSERT_EQ(zkKh::host().SQLData, 1);
  const QString server = server_.server();
  ASSERT_EQ(registered(), QStringList{"服务器套帐|" + server});
  {
    auto pg = server_.connect("acc");
    ASSERT_TRUE(pg);
    pg->execute("INSERT INTO employees (employCode, simplename, Employee, DeptYesNo, LoginList, manager, userpower,"
                " Password) VALUES ('001', 'LKJ', '李会计', 2, 1, 0, ?, 'clerk')",
                {QString(600, QLatin1Char('1'))});
  }

  // The owner renames his registration.
  newSet(f, [this](zk_User::frmConn& c) {
    EXPECT_EQ(c.currentName(), "服务器套帐");
    EXPECT_TRUE(c.cmdAction[2]->isEnabled()) << "删除 is his";
    c.cboCompany->setEditText("服务器套帐2");
    ui_.answer(ui::vbOK);
    c.cmdAction[1]->click();
  });
  EXPECT_EQ(ui_.shownTexts().last(), "服务器套帐：套帐（连接）修改完毕！");
  EXPECT_EQ(registered(), QStringList{"服务器套帐2|" + server});

  // A clerk logged into it changes nothing of it.
  reloginAs(f, "李会计", "clerk");
  const QString refused = "服务器套帐2：只有该套帐的系统负责人登录后才可修改或删除其连接，本站点只可保存自己的连接口令！";
  newSet(f, [this](zk_User::frmConn& c) {
    EXPECT_FALSE(c.cmdAction[2]->isEnabled());
    ui_.answer(ui::vbOK);
    c.cmdAction_Click(2);
    c.txtConn[0]->setText("localhost:55481");
    ui_.answer(ui::vbOK);
    c.cmdAction[1]->click();
  });
  EXPECT_EQ(ui_.shownTexts().mid(ui_.shownTexts().size() - 2), QStringList(2, refused));
  EXPECT_EQ(registered(), QStringList{"服务器套帐2|" + server});

  // The owner again, with his empty password: he deletes it, asked first.
  reloginAs(f, kOwner, QString());
  newSet(f, [this](zk_User::frmConn& c) {
    ASSERT_TRUE(c.cmdAction[2]->isEnabled());
    ui_.answer(ui::vbNo);
    c.cmdAction[2]->click();
    EXPECT_EQ(c.cboCompany->count(), 1);
    ui_.answer(ui::vbYes);
    ui_.answer(ui::vbOK);
    c.cmdAction[2]->click();
  });
  const QString ask = "确认删除套帐（连接）[服务器套帐2] ？";
  EXPECT_EQ(ui_.shownTexts().mid(ui_.shownTexts().size() - 3),
            (QStringList{ask, ask, "服务器套帐2：套帐（连接）删除完毕！"}));
  EXPECT_EQ(registered(), QStringList());

  ui_.answer(ui::vbOK);
  f.menuItem("mnuFileQuit")->trigger();
}

// Every way the login window can end without a user, met at 注销,重新登录 with two sets.
struct LoginEnd {
  const char* way;
  std::function<void(testing::UiDriver&, zk_User::frmLogin&)> act;  // the driver closes what is left open
};

const LoginEnd kLoginEnds[] = {
    {"close box", [](testing::UiDriver&, zk_User::frmLogin&) {}},
    {"cancel", [](testing::UiDriver&, zk_User::frmLogin& f) { f.cmdCancel->click(); }},
    {"Esc", [](testing::UiDriver&, zk_User::frmLogin& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
    {"four wrong passwords",
     [](testing::UiDriver& ui, zk_User::frmLogin& f) {
       for (int i = 0; i < 4; ++i) {
         ui.answer(ui::vbOK);  // 密码验证错误 !
         f.cboUserName->setEditText(kOwner);
         f.txtPassword->setText(QStringLiteral("wrong"));
         f.cmdOK->click();
       }
     }},
    {"a set that does not open",
     [](testing::UiDriver& ui, zk_User::frmLogin& f) {
       ui.answer(ui::vbOK);  // 无法打开套帐
       ui.cancelFile();      // the offer to pick its file
       f.cboCompany->setCurrentText(QStringLiteral("坏套帐"));
       f.cboCompany_Click();
       EXPECT_FALSE(f.cmdOK->isEnabled());
     }},
};

void PrintTo(const LoginEnd& end, std::ostream* os) { *os << end.way; }

class ReloginEnds : public Relogin, public ::testing::WithParamInterface<LoginEnd> {
 protected:
  // The owner logs in at start-up, goes to the second set (a third registration's file is
  // gone), and the re-login then ends the case's way: nobody is logged in on any set.
  template <class Window>
  void endAReloginTheCasesWay(Window& f) {
    loginInto({});
    f.ensureLoaded();
    ASSERT_TRUE(f.isVisible());
    addSecondSet();
    const std::shared_ptr<db::Connection> c = openSystem();
    ASSERT_TRUE(c->isOpen());
    c->execute("INSERT INTO company (CompID, CompName, CompPath) VALUES (0, '坏套帐', ?)",
               {host_.appPath() + "/data/gone.mdb"});
    c->close();
    loginInto(QStringLiteral("第二套帐"));
    ui_.answer(ui::vbOK);  // 用户注销,重新登录?
    f.menuItem("mnuFileLogin")->trigger();
    ASSERT_EQ(zkKh::host().UserPath, secondPath());

    ui_.answer(ui::vbOK);  // 用户注销,重新登录?
    ui_.onModal<zk_User::frmLogin>([this](zk_User::frmLogin& l) { GetParam().act(ui_, l); });
    f.menuItem("mnuFileLogin")->trigger();
    const zkKh::HostContext& h = zkKh::host();
    EXPECT_EQ(h.UserName, QString()) << GetParam().way;
    EXPECT_EQ(h.UserPath, QString()) << GetParam().way;
    EXPECT_EQ(h.AccName, QString()) << GetParam().way;
    EXPECT_EQ(h.ZgName, QString()) << GetParam().way;
    EXPECT_EQ(h.myPower, QString(600, QLatin1Char('0'))) << GetParam().way;
    EXPECT_FALSE(zkKh::hostConnectionOpen()) << GetParam().way;
    EXPECT_EQ(f.panelText(1), "套帐:");
    EXPECT_EQ(f.panelText(2), "用户:");
  }

  // A menu chosen now shows the login first; cancelled, nothing opens.
  void asksForALoginFirst(const std::function<void()>& choose, const char* what) {
    const qsizetype shown = ui_.shownTexts().size();
    bool asked = false;
    ui_.onModal<zk_User::frmLogin>([&asked](zk_User::frmLogin& l) {
      asked = true;
      l.cmdCancel->click();
    });
    choose();
    EXPECT_TRUE(asked) << what << " after " << GetParam().way;
    EXPECT_EQ(ui_.shownTexts().mid(shown), QStringList()) << what << " after " << GetParam().way;
    EXPECT_TRUE(zkKh::host().UserName.isEmpty());
  }
};

TEST_P(ReloginEnds, TheCustomerProgramIsLeftWithNobodyLoggedIn) {
  zkKh::frmMain f;
  ASSERT_NO_FATAL_FAILURE(endAReloginTheCasesWay(f));
  EXPECT_EQ(f.panelText(7), QString());
  EXPECT_EQ(f.lblFullName->text(), "Zorvik软件有限公司");

  // No menu, no area of the picture, works on a set meanwhile: each logs in first.
  const QByteArray demoBefore = bytesOf(demoPath()), secondBefore = bytesOf(secondPath());
  for (const char* menu : {"mnuCardBox", "mnuCardAdd", "mnuSysMoney", "mnuToolCalendar", "mnuAccPntLoad", "mnuAccLoad",
                           "mnuAccNew", "mnuZjComp", "mnuToolCalculator", "mnuHlpAbout"})
    asksForALoginFirst([&f, menu] { f.menuItem(menu)->trigger(); }, menu);
  for (int area : {1, 3, 4}) asksForALoginFirst([&f, area] { f.imgAction_MouseDown(area, Qt::LeftButton); }, "an area");
  EXPECT_TRUE(touched().filter(QRegularExpression("zkCldr|zkPrint")).isEmpty()) << touched().join(' ').toStdString();
  EXPECT_TRUE(!zk_Kh_Ocx::frmCardBox::instance() || !zk_Kh_Ocx::frmCardBox::instance()->isVisible());
  EXPECT_EQ(bytesOf(demoPath()), demoBefore);
  EXPECT_EQ(bytesOf(secondPath()), secondBefore);

  // A login from a menu goes on to what the menu opens, on the set logged into.
  loginInto(QStringLiteral("第二套帐"));
  f.menuItem("mnuCardBox")->trigger();
  zk_Kh_Ocx::frmCardBox* boxes = zk_Kh_Ocx::frmCardBox::instance();
  ASSERT_TRUE(boxes && boxes->isVisible());
  QStringList listed;
  for (int i = 0; i < boxes->List1->count(); ++i) listed << boxes->List1->item(i)->text();
  EXPECT_TRUE(listed.join('|').contains("第二套帐的盒")) << listed.join('|').toStdString();
  boxes->cmdClose_Click();
  EXPECT_EQ(f.panelText(1), "套帐:第二套帐");
  EXPECT_EQ(zkKh::host().UserPath, secondPath());

  ui_.answer(ui::vbOK);
  f.menuItem("mnuFileQuit")->trigger();
}

TEST_P(ReloginEnds, TheStandInHostIsLeftWithNobodyLoggedIn) {
  zkKh::frmHost f;
  ASSERT_NO_FATAL_FAILURE(endAReloginTheCasesWay(f));
  EXPECT_EQ(f.panelText(3), QString());

  journal().clear();
  for (const char* menu : {"mnuRsbm", "mnuRsManIn", "mnuVud4_-1", "mnuVud1_-1"})
    asksForALoginFirst([&f, menu] { f.menuItem(menu)->trigger(); }, menu);
  EXPECT_EQ(touched().filter(QRegularExpression("zkRs|zkVud")), QStringList());

  f.menuItem("mnuFileQuit")->trigger();  // nobody to ask
  EXPECT_FALSE(f.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, ReloginEnds, ::testing::ValuesIn(kLoginEnds), [](const auto& info) {
  std::string name;
  for (const char c : std::string(info.param.way))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
});

}  // namespace
