// The login window's paths: the demo set, relative and missing paths, typed names, remote
// login, and an account set without a system owner.
#include "OlderForms.h"
#include "UserTest.h"

#include "testing/Screenshot.h"
#include "ui/MsgBox.h"
#include "zk_User/PasswordHash.h"
#include "zk_User/frmLogin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zk_User::test {
namespace {

// Fixture for tests that drive the login form without showing it. A test adds company rows, builds
// frmLogin, calls ensureLoaded, sets widget contents, calls the handlers such as cmdOK_Click
// directly, and then reads the shared state(). Answers to message boxes, inputs and file dialogs
// have to be queued before the call that raises them.
class LoginWindow : public UserTest {
 protected:
  // This has to be done before a form is built, since the form takes its paths and the system
  // connection from state(). UserPath points at the fixture's own account set, which a test may
  // clear or see replaced by a login.
  void SetUp() override {
    state().PowerPath = set_.systemPath();
    state().UserPath = set_.path();
    state().Password = db::accountSetPassword();
    state().sysConn = set_.openSystem();
  }
  // The connections live in the shared state and not in the fixture, so without these resets they
  // would outlast the test and keep its database files in use.
  void TearDown() override {
    state().conn.reset();
    state().sysConn.reset();
  }

  // Calls that leave out id insert CompID 0, so two sets added by one test share that number and
  // differ only in name and path.
  void addCompany(const QString& name, const QString& path, int id = 0) {
    state().sysConn->execute(
        QStringLiteral("INSERT INTO company (CompID, CompName, CompPath) VALUES (?, ?, ?)"),
        {id, name, path});
  }
  // Reads the stored row through the system connection, which shows what the form wrote back and
  // not merely what it holds in memory.
  QString companyPath(const QString& name) {
    return value(*state().sysConn, QStringLiteral("SELECT CompPath FROM company WHERE CompName = ?"), {name});
  }
  QString inDir(const QString& relative) const { return QDir(set_.dir()).filePath(relative); }
  // QFile::copy neither creates directories nor overwrites an existing file, hence mkpath first
  // and a fresh target name for each copy. A failed ASSERT_TRUE leaves only this helper; the
  // calling test still runs on.
  void copySet(const QString& to) {
    QDir().mkpath(QFileInfo(to).absolutePath());
    ASSERT_TRUE(QFile::copy(set_.path(), to));
  }
  // Takes the list entries in order and ignores the edit text, so comparing with a QStringList
  // checks the order and the number of users too.
  QStringList users(const frmLogin& f) {
    QStringList out;
    for (int i = 0; i < f.cboUserName->count(); ++i) out << f.cboUserName->itemText(i);
    return out;
  }
};

TEST_F(LoginWindow, FirstStartMakesTheDemoSetFromTheTemplate) {
  QDir().mkpath(inDir(QStringLiteral("data")));
  ASSERT_TRUE(QFile::copy(testing::AccountSetFixture::appPath() + QStringLiteral("/data/Sample_B.mdb"),
                          inDir(QStringLiteral("data/Sample_B.mdb"))));
  // SetUp has pointed UserPath at the fixture's set. With that left in place the demo set would be
  // made from it and the copied Sample_B.mdb would not be put to the test.
  state().UserPath.clear();
  frmLogin f;
  f.ensureLoaded();
  EXPECT_EQ(companyPath(QStringLiteral("演示套帐")), inDir(QStringLiteral("data/sample.mdb")));
  EXPECT_TRUE(QFileInfo::exists(inDir(QStringLiteral("data/sample.mdb"))));
  EXPECT_EQ(f.cboCompany->currentText(), QStringLiteral("演示套帐"));
  EXPECT_EQ(f.chosenPath(), inDir(QStringLiteral("data/sample.mdb")));
  EXPECT_TRUE(f.cmdOK->isEnabled());
  EXPECT_EQ(users(f), QStringList{kOwner});
  EXPECT_FALSE(f.cboCompany->lineEdit()->isReadOnly());
  // The form is never shown here, so isVisible would be false for every child. isVisibleTo tells
  // whether the widget would appear once the form does.
  EXPECT_TRUE(f.chkRemote->isVisibleTo(&f));
  EXPECT_FALSE(f.lblSQL->isVisibleTo(&f));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("用户登录"));
  EXPECT_EQ(f.cmdOK->text(), QStringLiteral("确定(&O)"));
  EXPECT_EQ(f.cmdCancel->text(), QStringLiteral("取消>>"));
  EXPECT_TRUE(ui_.shown().empty());

  f.cboUserName->setEditText(kOwner);
  // The picture goes into zk_User beside the directory of the test program, whatever the working
  // directory is.
  const QString png =
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../zk_User/frmLogin.png"));
  EXPECT_TRUE(testing::grabPng(f, png));
}

TEST_F(LoginWindow, ARelativePathBesideTheSystemDatabaseOpens) {
  copySet(inDir(QStringLiteral("sets/a.mdb")));
  addCompany(QStringLiteral("甲"), QStringLiteral("sets/a.mdb"));
  frmLogin f;
  f.ensureLoaded();
  EXPECT_TRUE(ui_.shown().empty()) << ui_.shownTexts().join(u'|').toStdString();
  // The stored "sets/a.mdb" is resolved against the directory of the system database, not against
  // the process's working directory.
  EXPECT_EQ(f.chosenPath(), inDir(QStringLiteral("sets/a.mdb")));
  f.cboUserName->setEditText(kOwner);
  f.cmdOK_Click();
  // UserPath held the fixture's own set until now, so this value can only come from the login. It
  // is kept absolute although the company row is relative.
  EXPECT_EQ(state().UserPath, inDir(QStringLiteral("sets/a.mdb")));
  EXPECT_TRUE(QDir::isAbsolutePath(state().UserPath));
}

TEST_F(LoginWindow, TheDemoSetWithAMissingFileIsReopenedOnSampleMdb) {
  copySet(inDir(QStringLiteral("data/sample.mdb")));
  addCompany(QStringLiteral("演示套帐"), QStringLiteral("/gone/sample.mdb"));
  // Even with Cancel the row is repaired: the path "/gone/sample.mdb" is replaced by
  // data/sample.mdb, which exists beside the system database, and the set opens.
  ui_.answer(ui::vbCancel);  // the load's offer to relocate
  frmLogin f;
  f.ensureLoaded();
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown()[0].text,
            QStringLiteral(
                "无法打开套帐(/gone/sample.mdb)，请确认该[数据库]是否存在; 若是网络版本,请确认网络是否连通 !"
                "\r\n\r\n是否重新定位套帐 => 演示套帐 Sample.mdb ?"));
  EXPECT_EQ(ui_.shown()[0].style, ui::vbOKCancel + ui::vbExclamation);
  EXPECT_EQ(companyPath(QStringLiteral("演示套帐")), inDir(QStringLiteral("data/sample.mdb")));
  EXPECT_EQ(f.chosenPath(), inDir(QStringLiteral("data/sample.mdb")));
  EXPECT_TRUE(f.cmdOK->isEnabled());
}

// Both cases start with the same warning. The local path then goes straight to the file dialog,
// giving one message in all; the "//server" path first asks whether to relocate, giving two.
// Declining either way leaves OK disabled.
TEST_F(LoginWindow, AMissingFileOffersTheFileDialogOrAsksFirstOnANetworkPath) {
  struct Case {
    const char* path;
    bool network;
  };
  for (const Case c : {Case{"/gone/x.mdb", false}, Case{"//server/share/x.mdb", true}}) {
    // Removes the row of the case before, so that the list holds just the set under test.
    state().sysConn->execute(QStringLiteral("DELETE FROM company"));
    addCompany(QStringLiteral("乙"), QString::fromUtf8(c.path));
    // A driver of its own for each case keeps the recorded messages apart; shownTexts would
    // otherwise still hold those of the first case in the second.
    testing::UiDriver ui;
    ui.answer(ui::vbOK);
    if (c.network)
      ui.answer(ui::vbNo);
    else
      ui.cancelFile();
    frmLogin f;
    f.ensureLoaded();
    QStringList expected{QStringLiteral("无法打开套帐 ") + QString::fromUtf8(c.path) +
                         QStringLiteral("\r\r请确认该[数据库]是否存在; 若是网络版本,请确认网络是否连通 !")};
    if (c.network) expected << QStringLiteral("是否重新定位套帐数据库文件");
    EXPECT_EQ(ui.shownTexts(), expected) << c.path;
    EXPECT_FALSE(f.cmdOK->isEnabled()) << c.path;
    EXPECT_EQ(f.showsNetworkPicture(), c.network) << c.path;
  }
}

TEST_F(LoginWindow, AMissingFileCanBePickedAndIsSaved) {
  copySet(inDir(QStringLiteral("moved/x.mdb")));
  addCompany(QStringLiteral("乙"), QStringLiteral("/gone/x.mdb"));
  ui_.answer(ui::vbOK);
  // The dialog comes after the warning is answered with OK. The picked path replaces "/gone/x.mdb"
  // in the company row, so the next start finds the file without asking.
  ui_.answerFile(inDir(QStringLiteral("moved/x.mdb")));
  frmLogin f;
  f.ensureLoaded();
  EXPECT_TRUE(f.cmdOK->isEnabled());
  EXPECT_EQ(companyPath(QStringLiteral("乙")), inDir(QStringLiteral("moved/x.mdb")));
}

TEST_F(LoginWindow, ATypedNameNotInTheListKeepsTheOpenSet) {
  frmLogin f;
  f.ensureLoaded();  // the demo set, made from UserPath
  const QString open = f.chosenPath();
  ASSERT_FALSE(open.isEmpty());
  // One answer is enough for both LostFocus calls below, because only the unknown name raises a
  // message.
  ui_.answer(ui::vbOK);
  f.cboCompany->setEditText(QStringLiteral("无此套帐"));
  f.cboCompany_LostFocus();
  EXPECT_EQ(ui_.shownTexts(), QStringList{QStringLiteral("套帐名已不存在 !")});
  // The user list is emptied while the chosen path stays, which is why the owner's name is typed
  // further down instead of picked.
  EXPECT_EQ(f.cboUserName->count(), 0);
  f.cboCompany->setEditText(QString());
  f.cboCompany_LostFocus();
  // The count includes the message for the unknown name, so 1 means that the empty text added
  // none.
  EXPECT_EQ(ui_.shown().size(), 1u) << "an empty text shows nothing";
  EXPECT_EQ(f.chosenPath(), open);
  EXPECT_TRUE(f.cmdOK->isEnabled());
  f.cboUserName->setEditText(kOwner);
  f.cmdOK_Click();
  EXPECT_EQ(state().UserName, kOwner) << "the set opened before is still usable";
}

TEST_F(LoginWindow, ShortNamesAndUnlistedUsers) {
  frmLogin f;
  f.ensureLoaded();
  // A second connection to the file the form already has open. The form does not notice the new
  // row by itself; the click on the company reads the users again.
  auto demo = openFile(f.chosenPath());
  demo->execute(
      QStringLiteral("INSERT INTO employees (employCode, simplename, Employee, manager, userpower, "
                     "LoginList, Password) VALUES ('001', 'ls', '李四', 0, '1', 0, 'pw')"));
  f.cboCompany_Click();  // lists the users again
  EXPECT_EQ(users(f), QStringList{kOwner}) << "LoginList 0 is not listed";
  // LoginList 0 only keeps a user out of the list. The short name is still looked up when the
  // field loses focus and is replaced by the full name, which can then log in.
  f.cboUserName->setEditText(QStringLiteral("ls"));
  f.cboUserName_LostFocus();
  EXPECT_EQ(f.cboUserName->currentText(), QStringLiteral("李四"));
  f.txtPassword->setText(QStringLiteral("pw"));
  f.cmdOK_Click();
  EXPECT_EQ(state().UserName, QStringLiteral("李四"));
  // The stored rights "1" are filled up with zeros to 600 characters: 1 + 599. Code that indexes
  // myPower can count on that length for short values as well.
  EXPECT_EQ(state().myPower, QStringLiteral("1") + QString(599, u'0'));
}

// A password hashed by an earlier version lets its user in and is stored in the present
// form at that login; a wrong password changes nothing, a plain one stays as it is.
TEST_F(LoginWindow, AnOlderHashIsStoredAnewAtASuccessfulLogin) {
  const QString older = olderPasswordHash(QStringLiteral("pw-1"));
  // Declared outside the block so that it outlives the first form and can read the stored password
  // after that form is gone.
  std::shared_ptr<db::Connection> demo;
  {
    frmLogin f;
    f.ensureLoaded();
    demo = openFile(f.chosenPath());
    demo->execute(QStringLiteral("INSERT INTO employees (employCode, simplename, Employee, manager, userpower, LoginList,"
                                 " Password) VALUES ('001', 'ls', '李四', 0, '1', 1, ?), ('002', 'ww', '王五', 0, '1', 1, 'plain-2')"),
                  {older});
    f.cboCompany_Click();
    f.cboUserName->setEditText(QStringLiteral("李四"));
    f.txtPassword->setText(QStringLiteral("pw-2"));
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
    EXPECT_TRUE(state().UserName.isEmpty());
    // Compared with the exact old string: the hash may be replaced only after the password has
    // been verified, otherwise "pw-2" would take the place of "pw-1".
    EXPECT_EQ(value(*demo, QStringLiteral("SELECT Password FROM employees WHERE Employee = '李四'")), older);
    f.txtPassword->setText(QStringLiteral("pw-1"));
    f.cmdOK_Click();
    EXPECT_EQ(state().UserName, QStringLiteral("李四"));
  }
  const QString renewed = value(*demo, QStringLiteral("SELECT Password FROM employees WHERE Employee = '李四'"));
  EXPECT_TRUE(renewed.startsWith(QStringLiteral("$argon2id$"))) << renewed.toStdString();
  EXPECT_TRUE(checkPassword(renewed, QStringLiteral("pw-1")));
  EXPECT_FALSE(checkPassword(renewed, QStringLiteral("pw-2")));

  // Cleared because the name from the login before would satisfy the check below even if this
  // login failed.
  state().UserName.clear();
  frmLogin f;
  f.ensureLoaded();
  f.cboUserName->setEditText(QStringLiteral("李四"));
  f.txtPassword->setText(QStringLiteral("pw-1"));
  f.cmdOK_Click();
  EXPECT_EQ(state().UserName, QStringLiteral("李四")) << "the new form lets the user in again";
  // Argon2 strings carry a salt, so hashing the same password again would be expected to give
  // another string. Equality shows that a hash already in the present form is left alone.
  EXPECT_EQ(value(*demo, QStringLiteral("SELECT Password FROM employees WHERE Employee = '李四'")), renewed);

  state().UserName.clear();
  frmLogin g;
  g.ensureLoaded();
  g.cboUserName->setEditText(QStringLiteral("王五"));
  g.txtPassword->setText(QStringLiteral("plain-2"));
  g.cmdOK_Click();
  EXPECT_EQ(state().UserName, QStringLiteral("王五"));
  EXPECT_EQ(value(*demo, QStringLiteral("SELECT Password FROM employees WHERE Employee = '王五'")), QStringLiteral("plain-2"));
}

// The inserted row has an empty name and an empty password, so a plain lookup with empty fields
// would match it. Both "" and three blanks must be refused before or despite that match.
TEST_F(LoginWindow, AnEmptyNameNeverLogsInEvenWhenARowHasOne) {
  frmLogin f;
  f.ensureLoaded();
  auto demo = openFile(f.chosenPath());
  demo->execute(
      QStringLiteral("INSERT INTO employees (employCode, simplename, Employee, manager, userpower, "
                     "LoginList, Password) VALUES ('009', 'x', '', 0, '1', 0, '')"));
  f.cboCompany_Click();
  for (const char* name : {"", "   "}) {
    f.cboUserName->setEditText(QString::fromUtf8(name));
    f.txtPassword->clear();
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
    // The driver collects messages over both rounds, so the newest one is the last.
    EXPECT_EQ(ui_.shownTexts().back(), QStringLiteral("密码验证错误 !")) << name;
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(state().UserName.isEmpty());
  }
}

TEST_F(LoginWindow, RemoteLoginUsesThePickedFile) {
  copySet(inDir(QStringLiteral("far/remote.mdb")));
  frmLogin f;
  f.ensureLoaded();
  // Queued ahead of the remote box, since ticking it is what opens the file dialog.
  ui_.answerFile(inDir(QStringLiteral("far/remote.mdb")));
  f.chkRemote->setFocus();
  f.chkRemote->setChecked(true);
  f.chkRemote_Click();
  EXPECT_EQ(f.cboCompany->currentText(), QStringLiteral("<< 远程登录 >>"));
  f.cboUserName->setEditText(kOwner);
  f.cmdOK_Click();
  EXPECT_EQ(state().UserPath, inDir(QStringLiteral("far/remote.mdb")));
  EXPECT_EQ(state().SQLData, 0);
  // The name comes out as that of the demo set, not as the "<< 远程登录 >>" text shown in the company
  // box.
  EXPECT_EQ(state().accName, QStringLiteral("演示套帐"));
  auto remote = openFile(inDir(QStringLiteral("far/remote.mdb")));
  // The log entry is looked for in the picked file itself, which shows that the login was recorded
  // there and not in the set opened at load.
  EXPECT_EQ(value(*remote, QStringLiteral("SELECT InputMemo FROM LogRecord")), QStringLiteral("用户登录,"));
}

// The list in pinyin order; the set chosen at the start is the one this station last
// logged into (a failed or cancelled login changes nothing), else the first.
TEST_F(LoginWindow, TheSetLastLoggedIntoOnThisStationIsChosen) {
  copySet(inDir(QStringLiteral("sets/a.mdb")));
  copySet(inDir(QStringLiteral("sets/b.mdb")));
  // Added in the reverse of pinyin order (yi before jia), so finding 甲 at index 0 proves sorting
  // and not insertion order.
  addCompany(QStringLiteral("乙"), QStringLiteral("sets/b.mdb"));
  addCompany(QStringLiteral("甲"), QStringLiteral("sets/a.mdb"));
  // Starts a fresh form and reports what it picked. It does not log in, so calling it leaves the
  // remembered set as it was.
  auto chosen = [] {
    frmLogin f;
    f.ensureLoaded();
    return QStringList{f.cboCompany->currentText(), QFileInfo(f.chosenPath()).fileName()};
  };
  {
    frmLogin f;
    f.ensureLoaded();
    ASSERT_EQ(f.cboCompany->count(), 2);
    EXPECT_EQ(f.cboCompany->itemText(0), QStringLiteral("甲"));
    EXPECT_EQ(f.cboCompany->currentText(), QStringLiteral("甲"));
    f.cboCompany->setCurrentIndex(1);
    f.cboCompany_Click();
    f.cboUserName->setEditText(kOwner);
    f.cmdOK_Click();
    ASSERT_EQ(state().UserName, kOwner);
  }
  EXPECT_EQ(chosen(), (QStringList{QStringLiteral("乙"), QStringLiteral("b.mdb")}));
  {
    frmLogin f;
    f.ensureLoaded();
    // Opens the other set and fails there with a wrong password, then cancels. Had merely choosing
    // a set been remembered, the next start would show 甲.
    f.cboCompany->setCurrentIndex(0);
    f.cboCompany_Click();
    f.cboUserName->setEditText(kOwner);
    f.txtPassword->setText(QStringLiteral("wrong"));
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
    f.cmdCancel_Click();
  }
  EXPECT_EQ(chosen(), (QStringList{QStringLiteral("乙"), QStringLiteral("b.mdb")}));
  {
    // Stands in for another station while in scope: nothing is remembered in these settings, so
    // the first entry is chosen although the company table is the same.
    testing::TempSettings otherStation;
    EXPECT_EQ(chosen(), (QStringList{QStringLiteral("甲"), QStringLiteral("a.mdb")}));
  }
  // Back on the first station 乙 is still the remembered set, but its row is gone, so the choice
  // falls back to the first entry.
  state().sysConn->execute(QStringLiteral("DELETE FROM company WHERE CompName = ?"), {QStringLiteral("乙")});
  EXPECT_EQ(chosen(), (QStringList{QStringLiteral("甲"), QStringLiteral("a.mdb")}));
}

TEST_F(LoginWindow, AnAccountSetWithoutOwnerNeedsTheOwnersPasswordFirst) {
  copySet(inDir(QStringLiteral("sets/b.mdb")));
  // Kept open for the whole test, to empty the employees table now and to count its rows after the
  // refused start.
  auto b = openFile(inDir(QStringLiteral("sets/b.mdb")));
  b->execute(QStringLiteral("DELETE FROM employees"));
  addCompany(QStringLiteral("丙"), inDir(QStringLiteral("sets/b.mdb")));

  // Refused: nobody can log in, nothing is written.
  ui_.cancelInput();
  // Answers the message that the load shows after the cancelled input; the one queued further down
  // is for the failed login.
  ui_.answer(ui::vbOK);
  {
    frmLogin f;
    f.ensureLoaded();
    EXPECT_FALSE(f.cmdOK->isEnabled());
    f.cboUserName->setEditText(kOwner);
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
    EXPECT_EQ(state().UserName, QString());
  }
  EXPECT_EQ(ui_.shownTexts(), (QStringList{QStringLiteral("未设置系统负责人密码，无法登录 !"),
                                           QStringLiteral("密码验证错误 !")}));
  EXPECT_EQ(value(*b, QStringLiteral("SELECT COUNT(*) FROM employees")), QStringLiteral("0"));

  // Set: the owner exists with that password and nothing else opens it.
  ui_.answerInput(QStringLiteral("boss1"));
  // The same text is queued twice because the load takes two inputs before it creates the owner.
  ui_.answerInput(QStringLiteral("boss1"));
  frmLogin f;
  f.ensureLoaded();
  EXPECT_TRUE(f.cmdOK->isEnabled());
  EXPECT_EQ(users(f), QStringList{kOwner});
  f.cboUserName->setEditText(kOwner);
  // For the refusal of the empty password only; the login with "boss1" shows no message.
  ui_.answer(ui::vbOK);
  f.cmdOK_Click();  // empty password
  EXPECT_EQ(state().UserName, QString());
  f.txtPassword->setText(QStringLiteral("boss1"));
  f.cmdOK_Click();
  EXPECT_EQ(state().UserName, kOwner);
  // The owner gets all 600 rights set, whereas an ordinary user has the stored value filled up
  // with zeros.
  EXPECT_EQ(state().myPower, QString(600, u'1'));
  EXPECT_EQ(state().ZgName, kOwner);
}

}  // namespace
}  // namespace zk_User::test
