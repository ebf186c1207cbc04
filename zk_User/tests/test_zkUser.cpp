// The users control: shared values, late binding, the frame of Refresh and its services,
// and the login as the host drives it.
#include "UserTest.h"

#include "com/Registry.h"
#include "ui/MsgBox.h"
#include "vb/Errors.h"
#include "zk_User/frmLogin.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

namespace zk_User::test {
namespace {

const QString kZeros(600, u'0');
const QString kOnes(600, u'1');

class Control : public UserTest {};

TEST_F(Control, ValuesAreHeldOncePerProcess) {
  zkUser other;  // a new instance resets what every instance sees
  EXPECT_EQ(user_->machine(), QString());
  EXPECT_EQ(user_->myType(), 1);
  EXPECT_EQ(user_->myType1(), 0);
  EXPECT_EQ(user_->Password(), QStringLiteral("0"));
  EXPECT_EQ(user_->myPower(), kZeros);
  EXPECT_EQ(user_->InitDate(), QDate(2000, 1, 1));
  EXPECT_EQ(user_->accName(), QString());

  user_->setUserName(QStringLiteral("张三"));
  user_->setMyType(9);
  other.setAccName(QStringLiteral("演示套帐"));
  EXPECT_EQ(other.UserName(), QStringLiteral("张三"));
  EXPECT_EQ(other.myType(), 9);
  EXPECT_EQ(user_->accName(), QStringLiteral("演示套帐"));
  // Read through the base class, as a host holding a com::Control would.
  const com::Control& base = other;
  EXPECT_EQ(base.UserName(), QStringLiteral("张三"));
  EXPECT_EQ(base.AccName(), QStringLiteral("演示套帐"));
}

TEST_F(Control, ZorvikReadsEmptyAndFuncPowerStartsClosed) {
  user_->setZorvik(QStringLiteral("Zorvik软件"));
  EXPECT_EQ(user_->Zorvik(), QString());
  EXPECT_EQ(state().Zorvik, QStringLiteral("Zorvik软件")) << "kept for the titles";
  ASSERT_TRUE(user_->FuncPower());
  EXPECT_EQ(user_->FuncPower()->RecordCount(), 0);
  EXPECT_EQ(user_->FuncPower()->fieldCount(), 0);
}

TEST_F(Control, LateBindingByNameIgnoresCase) {
  registerControls();
  registerControls();
  std::unique_ptr<com::Control> c = com::registry().create(QStringLiteral("ZKUSER_ADO.zkuser"));
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->setProp(QStringLiteral("username"), QStringLiteral("李四")));
  EXPECT_TRUE(c->setProp(QStringLiteral("MYTYPE"), 13));
  EXPECT_TRUE(c->setProp(QStringLiteral("ShowMode"), 1));
  EXPECT_FALSE(c->setProp(QStringLiteral("Money"), QStringLiteral("USD"))) << "get only";
  EXPECT_FALSE(c->setProp(QStringLiteral("nosuch"), 1));
  EXPECT_THROW(c->setProp(QStringLiteral("myType"), QStringLiteral("abc")), vb::TypeMismatch);
  EXPECT_EQ(c->getProp(QStringLiteral("UserName")).toString(), QStringLiteral("李四"));
  EXPECT_EQ(c->getProp(QStringLiteral("myType")).toLong(), 13);
  EXPECT_EQ(c->getProp(QStringLiteral("ShowMode")).toLong(), 1);
  EXPECT_EQ(c->getProp(QStringLiteral("initdate")).toDate(), QDate(2000, 1, 1));
  EXPECT_TRUE(c->getProp(QStringLiteral("nosuch")).isEmpty());
  EXPECT_NO_THROW(c->call(QStringLiteral("zgnamecheck"), {}));
  EXPECT_THROW(c->call(QStringLiteral("Nope"), {}), com::UnknownMember);
}

TEST_F(Control, StoredPropertiesKeepTheirNamesAndDefaults) {
  user_->readProperties(
      {{QStringLiteral("UserPath"), QStringLiteral("/a.mdb")}, {QStringLiteral("mytype"), 4}});
  EXPECT_EQ(user_->UserPath(), QStringLiteral("/a.mdb"));
  EXPECT_EQ(user_->myType(), 4);
  EXPECT_EQ(user_->accName(), QStringLiteral("Zorvik SoftWare"));
  EXPECT_EQ(user_->machine(), QString()) << "not stored: new-instance value";
  const QVariantMap saved = user_->writeProperties();
  EXPECT_EQ(saved.keys(), (QStringList{QStringLiteral("UserPath"), QStringLiteral("myType")}));
}

TEST_F(Control, FrameOpensNothingVisibleAndEmptiesAMissingSystemDatabase) {
  for (int type : {0, 20, 23}) {
    user_->setMyType(int16_t(type));
    user_->setMachine(QString());
    user_->setPowerPath(QStringLiteral("/nonexistent/zkSet.mdb"));
    user_->Refresh();
    EXPECT_EQ(user_->PowerPath(), QString()) << type;
    EXPECT_EQ(user_->machine(), shell::computerName()) << type;
  }
  user_->setMyType(9);
  user_->setPowerPath(QStringLiteral("/nonexistent/zkSet.mdb"));
  user_->Refresh();
  EXPECT_EQ(user_->PowerPath(), QStringLiteral("/nonexistent/zkSet.mdb")) << "9 leaves it alone";
  EXPECT_TRUE(ui_.shown().empty());
  EXPECT_FALSE(state().conn) << "connections are closed after Refresh";
}

TEST_F(Control, LinksGoToTheDesktop) {
  struct Case {
    int type;
    const char* in;
    const char* opened;
    const char* after;
  };
  const Case cases[] = {
      {31, "www.example.com", "http://www.example.com", "http://www.example.com"},
      {31, "HTTP://example.com/a", "http://example.com/a", "HTTP://example.com/a"},
      {31, "https://example.com", "https://example.com", "https://example.com"},
      {32, "sales@example.com", "mailto:sales@example.com", "mailto:sales@example.com"},
      {32, "MailTo:sales@example.com", "mailto:sales@example.com", "MailTo:sales@example.com"},
      {33, "/tmp/readme.txt", "file:///tmp/readme.txt", "/tmp/readme.txt"},
  };
  for (const Case& c : cases) {
    opened_.clear();
    user_->setMyType(int16_t(c.type));
    user_->setCompName(QString::fromUtf8(c.in));
    user_->Refresh();
    EXPECT_EQ(opened_, QStringList{QString::fromUtf8(c.opened)}) << c.in;
    EXPECT_EQ(user_->CompName(), QString::fromUtf8(c.after)) << c.in;
  }
}

// A desktop with no program on the search path.
class NoProgramsOnPath {
 public:
  NoProgramsOnPath() : path_(qgetenv("PATH")) { qputenv("PATH", empty_.path().toLocal8Bit()); }
  ~NoProgramsOnPath() { qputenv("PATH", path_); }
 private:
  QByteArray path_;
  QTemporaryDir empty_;
};

TEST_F(Control, DialerTakesANumberOfOneTo39Characters) {
  NoProgramsOnPath none;
  const std::pair<QString, QStringList> cases[] = {
      {QStringLiteral("12345"), {QStringLiteral("tel:12345")}},
      {kZeros, {}},
      {QString(40, u'1'), {}},
      {QString(39, u'1'), {QStringLiteral("tel:") + QString(39, u'1')}},
  };
  for (const auto& [number, expected] : cases) {
    opened_.clear();
    if (expected.isEmpty()) ui_.answer(ui::vbOK);  // no dialer program
    user_->setMyType(svcDialer);
    user_->setMyPower(number);
    user_->Refresh();
    EXPECT_EQ(opened_, expected) << number.size();
  }
}

TEST_F(Control, WhatTheDesktopCannotOpenIsSaidPlainly) {
  NoProgramsOnPath none;
  shell::ScopedLauncher nothing(shell::Launcher{[](const QUrl&) { return false; },
                                                [](const QString&, const QStringList&, bool) { return false; }});
  const std::pair<int, QString> cases[] = {
      {svcCalculator, QString()},
      {svcDialer, QString()},
      {svcDialer, QStringLiteral("12345")},
      {svcWebLink, QStringLiteral("www.example.com")},
      {svcMailLink, QStringLiteral("sales@example.com")},
  };
  for (const auto& [type, value] : cases) {
    ui_.answer(ui::vbOK);
    user_->setMyType(int16_t(type));
    user_->setMyPower(value);
    user_->setCompName(value);
    user_->Refresh();
  }
  EXPECT_EQ(ui_.shownTexts(), (QStringList{"本机没有可用于 [计算器] 的程序 !", "本机没有可用于 [电话拨号] 的程序 !",
                                           "本机没有可用于 [tel:12345] 的程序 !",
                                           "本机没有可用于 [http://www.example.com] 的程序 !",
                                           "本机没有可用于 [mailto:sales@example.com] 的程序 !"}));
}

class Services : public UserTest {
 protected:
  void SetUp() override {
    user_->setUserPath(set_.path());
    user_->setPassword(db::accountSetPassword());
    user_->setUserName(QStringLiteral("张三"));
  }
};

TEST_F(Services, WriteLogAndLogOut) {
  user_->setMyType(svcWriteLog);
  user_->setCompName(QStringLiteral("用户登录"));
  user_->Refresh();
  user_->setCompName(QStringLiteral("客户卡片管理"));
  user_->Refresh();
  user_->setCompName(QString());  // closes as 10 does
  user_->Refresh();
  user_->setMyType(svcLogout);
  user_->Refresh();  // no running row: opens one
  user_->setUserName(QString());
  user_->setMyType(svcWriteLog);
  user_->setCompName(QStringLiteral("x"));
  user_->Refresh();  // nobody logged in: nothing
  db::Recordset rs =
      set_.conn().open(QStringLiteral("SELECT InputMemo, TypeNo1 FROM LogRecord ORDER BY InputMemo"));
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs[0].toString(), QStringLiteral("打开,"));
  EXPECT_EQ(rs[1].toLong(), 0);
  rs.MoveNext();
  EXPECT_EQ(rs[0].toString(), QStringLiteral("用户登录,客户卡片管理(09:05),退出!"));
  EXPECT_EQ(rs[1].toLong(), 1);
}

TEST_F(Services, StationsWithoutSystemDatabase) {
  user_->setMyType(svcAddStation);
  ui_.answer(ui::vbOK);
  user_->Refresh();
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT CompMemo FROM stations WHERE machine = ?"), {kMachine}),
            QStringLiteral("Local Login -- 张三"));
  user_->setMyType(svcDelStation);
  ui_.answer(ui::vbOK);
  user_->Refresh();
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT COUNT(*) FROM stations")), QStringLiteral("0"));
}

TEST_F(Services, FunctionTableOutlivesTheConnection) {
  user_->setMyType(svcLoadFuncPower);
  user_->Refresh();
  const auto rs = user_->FuncPower();
  EXPECT_GT(rs->RecordCount(), 10);
  EXPECT_EQ((*rs)[QStringLiteral("model_name")].toString(), QStringLiteral("mnuFile")) << "in Local_ID order";
}

TEST_F(Services, WindowsOfLaterWorkSayTheyAreNotThereYet) {
  user_->setZorvik(QStringLiteral("Zorvik软件"));
  ui_.answer(ui::vbOK);
  runServiceWindow(99);  // a type without a window
  EXPECT_EQ(ui_.shownTexts(), QStringList(1, QStringLiteral("此功能尚未提供 !")));
  bool ran = false;
  setServiceWindow(svcStations, [&ran] { ran = true; });
  user_->setMyType(svcStations);
  user_->Refresh();
  setServiceWindow(svcStations, {});
  EXPECT_TRUE(ran);
}

TEST_F(Services, DatabaseErrorsReachTheCaller) {
  user_->setPassword(QStringLiteral("wrong"));  // the account set does not open
  user_->setMyType(svcLoadFuncPower);
  EXPECT_THROW(user_->Refresh(), db::Error);
  user_->setMyType(svcCalculator + 2);  // 23: errors above 20 are swallowed
  EXPECT_NO_THROW(user_->Refresh());
}

// --- Login through Refresh, as the host does it --------------------------------------

class Login : public UserTest {
 protected:
  void SetUp() override { prepareLogin(); }

  void loginAs(const QString& name, const QString& password) {
    ui_.onModal<frmLogin>([name, password](frmLogin& f) {
      f.cboUserName->setEditText(name);
      f.txtPassword->setText(password);
      f.cmdOK_Click();
    });
    user_->setMyType(svcLogin);
    user_->Refresh();
  }

  QString demoPath() const { return QDir(set_.dir()).filePath(QStringLiteral("data/sample.mdb")); }
};

TEST_F(Login, OwnerOfTheDemoSetLogsInAndOut) {
  loginAs(kOwner, QString());

  EXPECT_EQ(user_->UserName(), kOwner);
  EXPECT_EQ(user_->UserPath(), demoPath());
  EXPECT_EQ(user_->accName(), QStringLiteral("演示套帐"));
  // Made by the login from the template, which names no company: it goes by its own name.
  EXPECT_EQ(user_->CompName(), QStringLiteral("演示套帐"));
  EXPECT_EQ(user_->ZgName(), kOwner);
  EXPECT_EQ(user_->myPower(), kOnes);
  EXPECT_EQ(user_->SQLData(), 0);
  EXPECT_EQ(user_->Money(), QStringLiteral("RMB"));
  EXPECT_EQ(user_->InitDate(), QDate(2000, 1, 1));
  EXPECT_EQ(user_->machine(), kMachine);
  EXPECT_EQ(user_->Password(), db::accountSetPassword()) << "a Jet set keeps the password handed in";
  EXPECT_TRUE(ui_.shown().empty());

  user_->setMyType(svcLogout);
  user_->Refresh();
  auto demo = openFile(demoPath());
  db::Recordset rs = demo->open(QStringLiteral("SELECT * FROM LogRecord"));
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs[QStringLiteral("Employee")].toString(), kOwner);
  EXPECT_EQ(rs[QStringLiteral("InputMemo")].toString(), QStringLiteral("用户登录,退出!"));
  EXPECT_EQ(rs[QStringLiteral("logoutDate")].toString(), QStringLiteral("2024-03-05 09:05:00"));
  EXPECT_EQ(value(*demo, QStringLiteral("SELECT CompMemo FROM stations WHERE machine = ?"), {kMachine}),
            QStringLiteral("自动化本地注册 -- "));
}

TEST_F(Login, AUserGetsHisRightsString) {
  loginAs(kOwner, QString());  // makes the demo set
  auto demo = openFile(demoPath());
  demo->execute(
      QStringLiteral("INSERT INTO employees (employCode, Employee, manager, userpower, LoginList, Password) "
                     "VALUES ('001', '李四', 0, '1010101010', 1, '  pw  ')"));
  user_->setUserName(QString());
  loginAs(QStringLiteral("李四"), QStringLiteral("pw"));
  EXPECT_EQ(user_->UserName(), QStringLiteral("李四"));
  EXPECT_EQ(user_->myPower(), QStringLiteral("1010101010") + QString(590, u'0'));
  EXPECT_EQ(user_->ZgName(), kOwner);
  EXPECT_EQ(user_->CompName(), QStringLiteral("演示套帐"));
}

TEST_F(Login, TheFourthWrongPasswordClosesTheWindow) {
  int stillOpenAfterThree = -1;
  for (int i = 0; i < 4; ++i) ui_.answer(ui::vbOK);
  ui_.onModal<frmLogin>([&stillOpenAfterThree](frmLogin& f) {
    f.cboUserName->setEditText(kOwner);
    f.txtPassword->setText(QStringLiteral("wrong"));
    for (int i = 0; i < 3; ++i) f.cmdOK_Click();
    stillOpenAfterThree = f.isLoaded() && f.isVisible();
    f.cmdOK_Click();
    EXPECT_FALSE(f.isLoaded());
  });
  user_->Refresh();
  EXPECT_EQ(stillOpenAfterThree, 1);
  EXPECT_EQ(ui_.shownTexts(), QStringList(4, QStringLiteral("密码验证错误 !")));
  EXPECT_EQ(ui_.shown()[0].title, QStringLiteral("用户登录"));
  EXPECT_EQ(user_->UserName(), QString());
  EXPECT_EQ(user_->myType1(), -3);
  EXPECT_EQ(user_->myPower(), kZeros);
  EXPECT_EQ(user_->accName(), QString());
  EXPECT_EQ(user_->CompName(), QString());
  EXPECT_EQ(user_->Money(), QStringLiteral("RMB")) << "what choosing the set put there stays";
}

// The close box is no login: a user named by the caller from before is not taken for one,
// and the window leaves what a cancel leaves.
TEST_F(Login, TheCloseBoxLeavesNobodyLoggedIn) {
  loginAs(kOwner, QString());
  ui_.onModal<frmLogin>([](frmLogin& f) { EXPECT_EQ(f.cboCompany->currentText(), QStringLiteral("演示套帐")); });
  user_->setMyType(svcLogin);
  user_->Refresh();  // the driver closes it by its close box
  EXPECT_EQ(user_->UserName(), QString());
  EXPECT_EQ(user_->myType1(), -3);
  EXPECT_EQ(user_->myPower(), kZeros);
  EXPECT_EQ(user_->accName(), QString());
  EXPECT_EQ(user_->CompName(), QString());
}

}  // namespace
}  // namespace zk_User::test
