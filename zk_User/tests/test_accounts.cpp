// Account sets: new sets from the template, registration, compaction, backup and the
// change of a set's name.
#include "UserTest.h"

#include "vb/Errors.h"

#include "db/FileUse.h"
#include "db/IdleRelease.h"
#include "db/SqliteConnection.h"
#include "testing/PgFixture.h"
#include "testing/PgServer.h"
#include "db/Error.h"
#include "db/Schema.h"
#include "zk_User/tables.h"
#include "zkTools/zkUpdateRec.h"
#include "zk_User/mdlResource.h"
#include "testing/Screenshot.h"
#include "zk_User/frmConn.h"
#include "zk_User/frmFileSysSet.h"
#include "zk_User/frmmyComp.h"
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include "ui/MsgBox.h"
#include "zk_User/frmAcc1.h"
#include "zk_User/frmAcc2.h"
#include "zk_User/frmAccLoad.h"
#include "grid/Grid.h"
#include "zk_User/frmBuild.h"
#include "zk_User/frmLogin.h"
#include "zk_User/mdlAccount.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QFocusEvent>
#include <QFileInfo>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zk_User::test {
namespace {

QByteArray digest(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

void screenshot(QWidget& w, const char* name) {
#ifdef ZK_SCREENS_DIR
  EXPECT_TRUE(testing::grabPng(w, QStringLiteral(ZK_SCREENS_DIR "/") + QLatin1String(name) + QStringLiteral(".png")));
#else
  (void)w;
  (void)name;
#endif
}

class Accounts : public UserTest {
 protected:
  QString inDir(const QString& name) const { return QDir(set_.dir()).filePath(name); }
  QString templatePath() const { return testing::AccountSetFixture::appPath() + QStringLiteral("/data/Sample_B.mdb"); }

  QStringList registry() {
    auto sys = set_.openSystem();
    QStringList out;
    db::Recordset rs = sys->open(QStringLiteral("SELECT CompID, CompName, CompPath FROM company ORDER BY CompName"));
    for (; !rs.EOF_(); rs.MoveNext())
      out << rs[0].toString() + QStringLiteral("|") + rs[1].toString() + QStringLiteral("|") + rs[2].toString();
    return out;
  }

  void addCompany(const QString& name, const QString& path, int id = 0) {
    set_.openSystem()->execute(QStringLiteral("INSERT INTO company (CompID, CompName, CompPath) VALUES (?, ?, ?)"),
                               {id, name, path});
  }

  // A set just made starts in the present month in every table that keeps the month, and
  // every inventory setting holds one of its list's choices.
  static void expectStartsThisMonth(db::Connection& c) {
    const QDate today = QDate::currentDate();
    const QString first = QDate(today.year(), today.month(), 1).toString(Qt::ISODate);
    EXPECT_EQ(value(c, QStringLiteral("SELECT CompDate FROM SystemSets")).left(10), first);
    EXPECT_EQ(value(c, QStringLiteral("SELECT SysDate FROM SystemSets")).left(10), first);
    EXPECT_EQ(value(c, QStringLiteral("SELECT fSysDate FROM tVUD_InvSys")).left(10), first);
    EXPECT_EQ(value(c, QStringLiteral("SELECT fSetAutoNoTest FROM tVUD_InvSet WHERE fSetNo = 1")),
              today.toString(QStringLiteral("yyyyMM")) + QStringLiteral("01RK001"));
    db::Recordset inv = c.open(QStringLiteral("SELECT fSysTaxWay, fSysCostWay, fSysYjTj FROM tVUD_InvSys"));
    ASSERT_FALSE(inv.EOF_());
    EXPECT_GE(inv[0].toLong(), 0);
    EXPECT_LE(inv[0].toLong(), 2);
    EXPECT_GE(inv[1].toLong(), 0);
    EXPECT_LE(inv[1].toLong(), 2);
    EXPECT_GE(inv[2].toLong(), 0);
    EXPECT_LE(inv[2].toLong(), 1);
  }

  // A backup of the demo company's set, as 套帐备份 makes it.
  QString backupOfTheDemo(const QString& target) {
    EXPECT_TRUE(QFile::copy(testing::AccountSetFixture::appPath() + QStringLiteral("/data/sample.mdb"), target));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
  }

  // Answers the import window of the next Refresh: the backup, "==所有数据==", 全部选入,
  // 全部覆盖, 引入; no row may fail. Gives the rows shown for tables the set does not list.
  std::shared_ptr<QStringList> importAll(const QString& backup) {
    auto extra = std::make_shared<QStringList>();
    ui_.onModal<frmAccLoad>([this, backup, extra](frmAccLoad& f) {
      f.txtLoadPath->setText(backup);
      EXPECT_TRUE(f.txtLoadPath_LostFocus());
      EXPECT_EQ(f.cboFunc->currentIndex(), 0);
      for (int r = 1; r <= f.Grid1->MaxRows(); ++r)
        if (f.Grid1->GetText(frmAccLoad::colModel, r) == QStringLiteral("其它数据"))
          *extra << f.Grid1->GetText(frmAccLoad::colTable, r);
      f.chkSelectAll->setChecked(true);
      f.chkSelectAll_Click();
      ui_.answer(ui::vbOK);
      ui_.answer(ui::vbOK);
      ui_.answer(ui::vbOK);
      f.cmdLoad_Click();
      for (int r = 1; r <= f.Grid1->MaxRows(); ++r)
        EXPECT_NE(f.Grid1->BackColor(1, r), frmAccLoad::kFailed) << f.Grid1->GetText(frmAccLoad::colTable, r).toStdString();
    });
    return extra;
  }

  // Every table of the backup but the program's own holds the backup's rows in the set,
  // and the end message counts the tables with rows and the rows.
  void expectRestored(db::Connection& backup, db::Connection& set, const QStringList& extra);

  // The owner logged into the server set on server's database, before 套帐导入.
  void ownerOnServerSet(const testing::PgServer& server, const QString& database) {
    user_->setUserName(kOwner);
    user_->setZgName(kOwner);
    user_->setAccName(QStringLiteral("服务器套帐"));
    user_->setUserPath(server.server());
    user_->setUserID(server.user());
    user_->setPassword(server.password());
    user_->setDefault(database);
    user_->setSQLData(1);
    user_->setMyType(svcImport);
  }

  // The host's call for the account-set windows.
  void refresh(int type) {
    user_->setMyType(int16_t(type));
    user_->setPowerPath(set_.systemPath());
    user_->setSQLData(0);
    user_->setPassword(db::accountSetPassword());
    user_->Refresh();
  }
};

// --- New account sets ---------------------------------------------------------------------

TEST_F(Accounts, ProposalTakesTheLowestFreeNumber) {
  const QString sys = set_.systemPath();
  EXPECT_EQ(proposeNewAccountFile(sys), inDir(QStringLiteral("DataNew1.mdb"))) << "no data folder";
  QDir(set_.dir()).mkdir(QStringLiteral("data"));
  touch(inDir(QStringLiteral("data/DataNew2.mdb")));
  EXPECT_EQ(proposeNewAccountFile(sys), inDir(QStringLiteral("data/DataNew1.mdb")));
  touch(inDir(QStringLiteral("data/DataNew1.mdb")));
  touch(inDir(QStringLiteral("data/DataNew3.mdb")));
  EXPECT_EQ(proposeNewAccountFile(sys), inDir(QStringLiteral("data/DataNew4.mdb")));
}

TEST_F(Accounts, NewSetIsCopiedRegisteredAndLogsIn) {
  for (int n = 1; n <= 3; ++n) touch(inDir(QStringLiteral("data/DataNew%1.mdb").arg(n)));
  const QString file = inDir(QStringLiteral("data/DataNew4.mdb"));
  ui_.onModal<frmBuild>([&](frmBuild& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("套帐新建"));
    EXPECT_EQ(f.txtCompPath->text(), file);
    EXPECT_EQ(f.CboCompName->currentText(), QStringLiteral("新建套帐"));
    screenshot(f, "frmBuild");
    f.CboCompName->setEditText(QStringLiteral("分公司"));
    ui_.answer(ui::vbYes);
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
  });
  user_->setUserPath(templatePath());
  refresh(svcNewAccountSet);
  EXPECT_EQ(ui_.shownTexts(), (QStringList{QStringLiteral("确定[分公司]: 套帐新建?"), QStringLiteral("套帐新建完毕!")}));
  EXPECT_TRUE(registry().contains(QStringLiteral("0|分公司|") + file));
  expectStartsThisMonth(*openFile(file));

  // The new set opens with the installation's password and its owner logs in.
  ui_.onModal<frmLogin>([](frmLogin& f) {
    f.cboCompany->setCurrentText(QStringLiteral("分公司"));
    f.cboCompany_Click();
    f.cboUserName->setEditText(kOwner);
    f.txtPassword->setText(QString());
    f.cmdOK_Click();
  });
  user_->setUserPath(QString());
  refresh(svcLogin);
  EXPECT_EQ(user_->UserName(), kOwner);
  EXPECT_EQ(user_->UserPath(), file);
  EXPECT_EQ(user_->CompName(), QStringLiteral("分公司")) << "its own name, not the demo company's";
}

// In server mode the file commands say what a server set needs instead: a backup by the
// server's own means (no window, no file), compaction by the server (the window stays for a
// name change), and a new set made in the server window, which opens.
TEST_F(Accounts, FileCommandsSayWhatAServerSetNeeds) {
  user_->setAccName(QStringLiteral("服务器套帐"));
  user_->setUserPath(QStringLiteral("127.0.0.1:55471"));
  user_->setDefault(QStringLiteral("acc"));
  const auto serverRefresh = [&](int type) {
    user_->setMyType(int16_t(type));
    user_->setPowerPath(set_.systemPath());
    user_->setSQLData(1);
    user_->Refresh();
  };
  ui_.answer(ui::vbOK);
  serverRefresh(svcBackup);
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown()[0].text, getResText(915));
  EXPECT_EQ(ui_.shown()[0].title, QStringLiteral("套帐备份"));

  ui_.onModal<frmAcc2>([&](frmAcc2& f) {
    ui_.answer(ui::vbOK);
    f.cmdCompress_Click();
    EXPECT_TRUE(f.isLoaded()) << "no compaction, no failure: the window stays";
  });
  serverRefresh(svcCompact);
  EXPECT_EQ(ui_.shownTexts().back(), getResText(916));

  const QStringList before = registry();
  const QString proposed = proposeNewAccountFile(set_.systemPath());
  ui_.answer(ui::vbOK);
  ui_.onModal<frmConn>([](frmConn& f) { EXPECT_EQ(f.windowTitle(), QStringLiteral("SQL Server 数据库连接")); });
  user_->setUserPath(templatePath());
  serverRefresh(svcNewAccountSet);
  EXPECT_EQ(ui_.shownTexts().back(), getResText(917));
  EXPECT_EQ(ui_.shown().back().title, QStringLiteral("套帐新建"));
  EXPECT_FALSE(QFileInfo::exists(proposed)) << "no file set is made in server mode";
  EXPECT_EQ(registry(), before);
  for (const QString& text : ui_.shownTexts()) EXPECT_FALSE(text.contains(QStringLiteral("完毕"))) << text.toStdString();
}

TEST_F(Accounts, NewSetRefusals) {
  addCompany(QStringLiteral("已有套帐"), QStringLiteral("x.mdb"));
  touch(inDir(QStringLiteral("taken.mdb")));
  struct Case {
    QString name, file, expected;
    int answers;
  };
  const QString title = QStringLiteral("套帐新建");
  const Case cases[] = {
      {QStringLiteral("甲'乙"), inDir(QStringLiteral("a.mdb")), QStringLiteral("文本中不可含有引号或单引号!"), 1},
      {QStringLiteral("甲"), inDir(QStringLiteral("taken.mdb")),
       QStringLiteral("该套帐数据文件已有存在，无须新建。请在【数据维护】菜单下选择 [新建网站注册]。"), 1},
      {QStringLiteral("已有套帐"), inDir(QStringLiteral("b.mdb")), QStringLiteral("[已有套帐]: 套帐名已有存在!"), 1},
      {QStringLiteral("甲"), inDir(QStringLiteral("no/such/c.mdb")), QStringLiteral("错误:该数据库路径不存在!"), 2},
      {QString(), inDir(QStringLiteral("d.mdb")), QString(), 0},
  };
  state().UserPath = templatePath();
  state().PowerPath = set_.systemPath();
  for (const Case& c : cases) {
    frmBuild f;
    f.ensureLoaded();
    f.CboCompName->setEditText(c.name);
    f.txtCompPath->setText(c.file);
    if (c.answers == 2) ui_.answer(ui::vbYes);  // the confirmation comes before the folder test
    if (c.answers >= 1) ui_.answer(ui::vbOK);
    const size_t before = ui_.shown().size();
    f.cmdOK_Click();
    if (c.answers == 0) {
      EXPECT_EQ(ui_.shown().size(), before) << "an empty name does nothing";
      continue;
    }
    EXPECT_EQ(ui_.shown().back().text, c.expected) << c.name.toStdString();
    EXPECT_EQ(ui_.shown().back().title, title);
    EXPECT_TRUE(f.isLoaded()) << "the window stays for another try";
  }
  EXPECT_EQ(registry().size(), 1);

  // The file's message names the menu and item that register it, as the host captions them.
  auto templ = openFile(templatePath());
  for (int language : {0, 1}) {
    const auto caption = [&](const char* model) {
      return value(*templ, QStringLiteral("SELECT model_name_%1 FROM tSysFunc WHERE model_name = ?").arg(language),
                   {QString::fromLatin1(model)});
    };
    const QString text = res::getResText(strings(), 304, language);
    EXPECT_TRUE(text.contains(QStringLiteral("【") + caption("mnuAcc") + QStringLiteral("】"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[") + caption("mnuNetADD") + QStringLiteral("]"))) << text.toStdString();
  }
}

TEST_F(Accounts, LongNameIsCutOnLeavingAndQuoteCheckedFirst) {
  state().UserPath = templatePath();
  state().PowerPath = set_.systemPath();
  frmBuild f;
  f.ensureLoaded();
  f.CboCompName->setEditText(QString(16, QChar(0x4e2d)));
  EXPECT_TRUE(f.CboCompName_LostFocus());
  EXPECT_EQ(f.CboCompName->currentText(), QString(15, QChar(0x4e2d)));
  f.txtCompPath->clear();
  f.CboCompName->setEditText(QString(20, QChar(0x4e2d)) + QStringLiteral("'"));
  ui_.answer(ui::vbOK);
  EXPECT_FALSE(f.CboCompName_LostFocus());
  EXPECT_EQ(ui_.shownTexts(), QStringList{QStringLiteral("文本中不可含有引号或单引号!")});
  f.CboCompName->setEditText(QStringLiteral("乙"));
  EXPECT_TRUE(f.CboCompName_LostFocus());
  EXPECT_EQ(f.txtCompPath->text(), f.proposedFile()) << "an emptied file box gets the proposal back";
}

// By keys and clicks: a quote in the name is refused by the create button as leaving the box
// refuses it, said once, with the focus back in the name box and nothing registered, whether
// the name was typed and left for the button or only filled; a message box taking the focus
// checks nothing again. A good name then creates the set.
TEST_F(Accounts, CreateRefusesAQuoteAsLeavingTheNameBoxDoes) {
  state().UserPath = templatePath();
  state().PowerPath = set_.systemPath();
  frmBuild f;
  ui::showModeless(&f);
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  const int registered = registry().size();
  for (const bool typed : {true, false}) {
    f.CboCompName->setEditText(QString());
    f.txtCompPath->setText(inDir(QStringLiteral("q.mdb")));
    f.CboCompName->setFocus();
    if (typed) QTest::keyClicks(f.CboCompName, "A'1");
    else f.CboCompName->setEditText(QStringLiteral("A'1"));
    const size_t mark = ui_.shown().size();
    ui_.answer(ui::vbOK);
    if (typed) {
      QTest::mouseClick(f.cmdOK, Qt::LeftButton);
    } else {
      for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(f.CboCompName, &out);
      }
      f.cmdOK->animateClick();
      QTest::qWait(300);
    }
    QCoreApplication::processEvents();
    QStringList said;
    for (size_t i = mark; i < ui_.shown().size(); ++i) said << ui_.shown()[i].text;
    EXPECT_EQ(said, QStringList{QStringLiteral("文本中不可含有引号或单引号!")}) << typed;
    EXPECT_EQ(QApplication::focusWidget(), f.CboCompName) << typed;
    EXPECT_EQ(registry().size(), registered) << typed;
    EXPECT_FALSE(QFileInfo::exists(inDir(QStringLiteral("q.mdb")))) << typed;
  }
  f.CboCompName->setEditText(QStringLiteral("A1"));
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f.cmdOK_Click();
  EXPECT_EQ(registry().size(), registered + 1);
  EXPECT_TRUE(QFileInfo::exists(inDir(QStringLiteral("q.mdb"))));
}

// --- Registration -----------------------------------------------------------------------------

TEST_F(Accounts, SystemDatabaseIsMadeAndTheDemoRowAdded) {
  const QString sys = inDir(QStringLiteral("fresh/zkSet.mdb"));
  QDir(set_.dir()).mkdir(QStringLiteral("fresh"));
  ui_.onModal<frmAcc1>([&](frmAcc1& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("网站维护"));
    EXPECT_EQ(f.txtMachine->text(), kMachine);
    EXPECT_EQ(f.CboCompName->count(), 1);
    EXPECT_EQ(f.CboCompName->currentText(), QStringLiteral("演示套帐"));
    EXPECT_EQ(f.txtCompPath->text(), set_.path());
    EXPECT_TRUE(f.cmdOK->isVisibleTo(&f));
    EXPECT_FALSE(f.cmdDel->isVisibleTo(&f));
    screenshot(f, "frmAcc1");
  });
  user_->setMyType(svcAddStation);
  user_->setPowerPath(sys);
  user_->setUserPath(set_.path());
  user_->setPassword(db::accountSetPassword());
  user_->Refresh();
  ASSERT_TRUE(QFileInfo(sys).isFile());
  auto conn = openFile(sys);
  EXPECT_EQ(value(*conn, QStringLiteral("SELECT CompName || '|' || CompPath FROM company")),
            QStringLiteral("演示套帐|") + set_.path());
}

TEST_F(Accounts, RegisterAddsTheStationAndTheRow) {
  const QString other = inDir(QStringLiteral("other.mdb"));
  ASSERT_TRUE(QFile::copy(templatePath(), other));
  addCompany(QStringLiteral("演示套帐"), set_.path());
  user_->setUserName(QStringLiteral("张三"));
  ui_.onModal<frmAcc1>([&](frmAcc1& f) {
    EXPECT_EQ(f.CboCompName->currentText(), QStringLiteral("演示套帐")) << "the current set is chosen";
    f.CboCompName->setEditText(QStringLiteral("新网站套帐") + QString(20, QChar(0x4e2d)));
    f.CboCompName_LostFocus();
    EXPECT_EQ(f.CboCompName->currentText(), QStringLiteral("新网站套帐") + QString(10, QChar(0x4e2d)));
    EXPECT_EQ(f.txtCompPath->text(), QString()) << "a new name empties the path";
    f.txtCompPath->setText(other);
    ui_.answer(ui::vbYes);  // text 140
    ui_.answer(ui::vbOK);   // addStation's own message
    f.cmdOK_Click();
    EXPECT_FALSE(f.isLoaded());
  });
  user_->setUserPath(set_.path());
  refresh(svcAddStation);
  EXPECT_EQ(ui_.shownTexts(), (QStringList{QStringLiteral("系统找到原[套帐数据],是否网站注册,增设<本机站点> ?"),
                                           QStringLiteral("[PC-TEST]: 网站注册完毕")}));
  auto sys = set_.openSystem();
  EXPECT_EQ(value(*sys, QStringLiteral("SELECT CompPath || '|' || CompVersion FROM company WHERE CompName = ?"),
                  {QStringLiteral("新网站套帐") + QString(10, QChar(0x4e2d))}),
            other + QStringLiteral("|") + libraryVersion());
  EXPECT_EQ(value(*openFile(other), QStringLiteral("SELECT CompMemo FROM stations WHERE machine = ?"), {kMachine}),
            QStringLiteral("自动化本地注册 -- 张三"));
  EXPECT_EQ(user_->UserPath(), set_.path()) << "a new name leaves the current set";

  // A listed name asks first and then points the current set at the path.
  ui_.onModal<frmAcc1>([&](frmAcc1& f) {
    f.CboCompName->setEditText(QStringLiteral("演示套帐"));
    f.txtCompPath->setText(other);
    ui_.answer(ui::vbYes);  // text 309
    ui_.answer(ui::vbYes);  // text 140
    ui_.answer(ui::vbOK);   // already registered
    f.cmdOK_Click();
  });
  refresh(svcAddStation);
  EXPECT_EQ(ui_.shownTexts().at(2), QStringLiteral("[演示套帐]:是否对已有套帐进行数据库路径设置?"));
  EXPECT_EQ(user_->UserPath(), other);
}

TEST_F(Accounts, RegisterRefusesAMissingFileAndAnUnopenableOne) {
  addCompany(QStringLiteral("演示套帐"), set_.path());
  const QString junk = inDir(QStringLiteral("junk.mdb"));
  {
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database at all, not a database at all, not a database at all, not a database");
  }
  ui_.onModal<frmAcc1>([&](frmAcc1& f) {
    f.CboCompName->setEditText(QStringLiteral("乙"));
    f.txtCompPath->setText(QString());
    f.cmdOK_Click();  // nothing
    f.txtCompPath->setText(inDir(QStringLiteral("gone.mdb")));
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
    f.txtCompPath->setText(junk);
    ui_.answer(ui::vbYes);
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
    EXPECT_TRUE(f.isLoaded());
  });
  user_->setUserPath(set_.path());
  refresh(svcAddStation);
  EXPECT_EQ(ui_.shownTexts(),
            (QStringList{QStringLiteral("数据库文件已不存在"), QStringLiteral("系统找到原[套帐数据],是否网站注册,增设<本机站点> ?"),
                         QStringLiteral("网站注册失败，请确认该数据库目录已“完全共享”，并确实为<系统数据> !")}));
  EXPECT_EQ(ui_.shown()[0].title, QStringLiteral("网站维护"));
  EXPECT_EQ(registry().size(), 1);
}

TEST_F(Accounts, DeleteKeepsTheLastSetAndRemovesTheStation) {
  const QString other = inDir(QStringLiteral("other.mdb"));
  ASSERT_TRUE(QFile::copy(templatePath(), other));
  openFile(other)->execute(QStringLiteral("INSERT INTO stations (machine, CompMemo) VALUES (?, 'x')"), {kMachine});
  addCompany(QStringLiteral("演示套帐"), set_.path());
  addCompany(QStringLiteral("乙套帐"), other);
  addCompany(QStringLiteral("服务器套帐"), QStringLiteral("db.local"), 1);
  ui_.onModal<frmAcc1>([&](frmAcc1& f) {
    EXPECT_FALSE(f.cmdOK->isVisibleTo(&f));
    EXPECT_TRUE(f.cmdDel->isVisibleTo(&f));
    EXPECT_EQ(f.cmdDel->pos(), f.cmdOK->pos());
    EXPECT_EQ(f.CboCompName->count(), 2) << "only sets of files are listed";
    f.CboCompName->setCurrentIndex(f.CboCompName->findText(QStringLiteral("乙套帐")));
    f.CboCompName_Click();
    EXPECT_EQ(f.txtCompPath->text(), other);
    ui_.answer(ui::vbYes);
    ui_.answer(ui::vbOK);  // delStation's message
    f.cmdDel_Click();
    EXPECT_TRUE(f.isLoaded()) << "the window stays for further deletions";
    EXPECT_EQ(f.CboCompName->count(), 1);
    ui_.answer(ui::vbOK);
    f.cmdDel_Click();
  });
  user_->setUserPath(set_.path());
  refresh(svcDelStation);
  EXPECT_EQ(ui_.shownTexts(), (QStringList{QStringLiteral("确定: 注销网站 [乙套帐] ?"), QStringLiteral("[PC-TEST]: 网站注销完毕"),
                                           QStringLiteral("当前系统唯一套帐，不可删除！")}));
  EXPECT_EQ(registry(), (QStringList{QStringLiteral("1|服务器套帐|db.local"), QStringLiteral("0|演示套帐|") + set_.path()}))
      << "in pinyin order";
  EXPECT_EQ(value(*openFile(other), QStringLiteral("SELECT COUNT(*) FROM stations")), QStringLiteral("0"));
}

// --- Compaction, backup, name change ------------------------------------------------------

class Maintenance : public Accounts {
 protected:
  void SetUp() override {
    file_ = inDir(QStringLiteral("sets/acc.mdb"));
    QDir(set_.dir()).mkdir(QStringLiteral("sets"));
    ASSERT_TRUE(QFile::copy(templatePath(), file_));
    auto c = openFile(file_);
    for (const char* t : {"tmp1", "tmpAbc7", "tmpA", "TMP2", "keep1"})
      c->execute(QStringLiteral("CREATE TABLE %1 (x INTEGER)").arg(QLatin1String(t)));
    c->execute(QStringLiteral("CREATE TABLE bulk (x TEXT)"));
    {
      db::Transaction t = c->begin();
      for (int i = 0; i < 200; ++i) c->execute(QStringLiteral("INSERT INTO bulk VALUES (?)"), {QString(200, u'x')});
      t.commit();
    }
    c->execute(QStringLiteral("DELETE FROM bulk"));
    c->close();
    addCompany(QStringLiteral("甲套帐"), file_);
    user_->setUserPath(file_);
    user_->setAccName(QStringLiteral("甲套帐"));
  }

  QStringList tablesOf(const QString& path) {
    QStringList out;
    db::Recordset rs = openFile(path)->open(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) LIKE 'tmp%' ORDER BY name"));
    for (; !rs.EOF_(); rs.MoveNext()) out << rs[0].toString();
    return out;
  }

  QString file_;
};

TEST_F(Maintenance, TempTableNames) {
  const std::pair<const char*, bool> cases[] = {{"tmp1", true}, {"tmpABC9", true}, {"tmpA", false},
                                                {"TMP1", false}, {"Tmp1", false},   {"atmp1", false}};
  for (const auto& [name, dropped] : cases) EXPECT_EQ(isTempTableName(QLatin1String(name)), dropped) << name;
}

// Another program (another user) holding the set is told to leave; a connection of this
// program that no window lets go of is not taken for another user.
TEST_F(Maintenance, CompactionNeedsTheSetToItself) {
  const QByteArray before = digest(file_);
  const QString side = db::FileUse::lockPath(file_);
  touch(side);
  QProcess otherProgram;
  // The lock stays with flock alone (-o); cat ends with its input.
  otherProgram.start(QStringLiteral("flock"), {QStringLiteral("-s"), QStringLiteral("-o"), side, QStringLiteral("cat")});
  ASSERT_TRUE(otherProgram.waitForStarted());
  auto othersHold = [&] {
    const int fd = ::open(QFile::encodeName(side).constData(), O_RDWR);
    const bool busy = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (fd >= 0) ::close(fd);
    return busy;
  };
  for (int i = 0; i < 250 && !othersHold(); ++i) QThread::msleep(20);
  ASSERT_TRUE(othersHold());
  std::shared_ptr<db::Connection> ours;
  struct Case {
    const char* holder;
    std::function<void()> hold, release;
    QString shown;
  };
  const Case cases[] = {
      {"another program", [] {}, [&] {
         otherProgram.kill();
         otherProgram.waitForFinished();
       },
       QStringLiteral("套帐整理中断: 请确认所有其他用户均已退出系统 !")},
      {"this program", [&] { ours = openFile(file_); }, [&] { ours->close(); },
       QStringLiteral("套帐整理中断: 请先关闭本系统中使用该套帐的其他窗口 !")},
  };
  for (const Case& c : cases) {
    c.hold();
    const size_t mark = ui_.shown().size();
    ui_.onModal<frmAcc2>([&](frmAcc2& f) {
      EXPECT_TRUE(f.cmdCompress->isVisibleTo(&f));
      EXPECT_FALSE(f.cmdBackup->isVisibleTo(&f));
      EXPECT_FALSE(f.txtCompPath->isEnabled());
      ui_.answer(ui::vbOK);
      f.cmdCompress_Click();
      EXPECT_TRUE(f.isLoaded());
    });
    refresh(svcCompact);
    ASSERT_EQ(ui_.shown().size(), mark + 1) << c.holder;
    EXPECT_EQ(ui_.shown().back().text, c.shown) << c.holder;
    EXPECT_EQ(ui_.shown().back().title, QStringLiteral("套帐管理"));
    EXPECT_EQ(digest(file_), before) << c.holder << ": byte for byte as it was";
    EXPECT_FALSE(QFileInfo::exists(inDir(QStringLiteral("sets/tempzkData.mdb"))));
    EXPECT_FALSE(QFileInfo::exists(inDir(QStringLiteral("sets/DataOld.mdb"))));
    c.release();
  }

  // While it is being compacted nobody can open it.
  {
    auto use = db::FileUse::acquire(file_, db::FileUse::Mode::Exclusive);
    ASSERT_TRUE(use);
    std::shared_ptr<db::Connection> c;
    EXPECT_EQ(db::openConnection(0, c, file_, db::accountSetPassword(), {}, {}), 0);
  }
}

// A connection a library keeps between its calls is let go first: idle, it stops nothing.
TEST_F(Maintenance, CompactionLetsIdleLibraryConnectionsGo) {
  auto idle = openFile(file_);
  db::setIdleRelease(QStringLiteral("test"), [&idle] { idle->close(); });
  ui_.onModal<frmAcc2>([&](frmAcc2& f) {
    ui_.answer(ui::vbOK);
    f.cmdCompress_Click();
  });
  refresh(svcCompact);
  db::setIdleRelease(QStringLiteral("test"), {});
  EXPECT_EQ(ui_.shownTexts(), QStringList{QStringLiteral("套帐整理完毕!")});
  EXPECT_FALSE(idle->isOpen());
}

TEST_F(Maintenance, CompactionKeepsThePreviousFileAndDropsTempTables) {
  const QByteArray before = digest(file_);
  const qint64 size = QFileInfo(file_).size();
  ui_.onModal<frmAcc2>([&](frmAcc2& f) {
    screenshot(f, "frmAcc2_compact");
    ui_.answer(ui::vbOK);
    f.cmdCompress_Click();
    EXPECT_FALSE(f.isLoaded());
  });
  refresh(svcCompact);
  EXPECT_EQ(ui_.shownTexts(), QStringList{QStringLiteral("套帐整理完毕!")});
  EXPECT_EQ(digest(inDir(QStringLiteral("sets/DataOld.mdb"))), before);
  EXPECT_LT(QFileInfo(file_).size(), size);
  EXPECT_EQ(tablesOf(file_), (QStringList{QStringLiteral("TMP2"), QStringLiteral("tmpA")}));
  EXPECT_EQ(value(*openFile(file_), QStringLiteral("SELECT COUNT(*) FROM employees")), QStringLiteral("1"));
  EXPECT_FALSE(QFileInfo::exists(inDir(QStringLiteral("sets/tempzkData.mdb"))));
  EXPECT_FALSE(QFileInfo::exists(file_ + QStringLiteral("-lock"))) << "no side file stays behind";
}

// A company's files are for the owner of the program folder alone, whatever the umask and
// the mode of the file they come from.
TEST_F(Maintenance, EveryFileOfACompanyIsOwnerOnly) {
  const mode_t umaskBefore = ::umask(022);
  struct Restore {
    mode_t m;
    ~Restore() { ::umask(m); }
  } restore{umaskBefore};
  auto mode = [](const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
  };
  // A set left readable by an earlier version.
  ASSERT_TRUE(QFile::setPermissions(file_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
  const QString keep = inDir(QStringLiteral("sets/DataOld.mdb"));
  compactAccountSet(file_, db::accountSetPassword(), keep);
  const QString backup = inDir(QStringLiteral("sets/Databak.mdb"));
  backupAccountSet(file_, db::accountSetPassword(), backup);
  backupAccountSet(file_, db::accountSetPassword(), backup);  // keeps the first as .old
  const QString copy = inDir(QStringLiteral("sets/DataNew1.mdb"));
  copyTemplate(templatePath(), copy);
  const QString system = inDir(QStringLiteral("sets/zkSet.mdb"));
  ASSERT_TRUE(ensureSystemDatabase(system));
  for (const QString& f : {file_, keep, backup, inDir(QStringLiteral("sets/Databak.old")), copy, system})
    EXPECT_EQ(mode(f), 0600) << f.toStdString();
  EXPECT_EQ(value(*openFile(copy), QStringLiteral("SELECT COUNT(*) FROM employees")), QStringLiteral("1"));
  EXPECT_EQ(value(*openFile(backup), QStringLiteral("SELECT COUNT(*) FROM employees")), QStringLiteral("1"));
}

TEST_F(Maintenance, FilesThatAreNoAccountSetAreNeitherCompactedNorBackedUpNorCopied) {
  const QString foreign = inDir(QStringLiteral("sets/foreign.mdb"));
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"empty file", [&] { touch(foreign); }},
      {"another program's database",
       [&] {
         auto c = db::SqliteConnection::openFile(foreign, true);
         c->execute(QStringLiteral("CREATE TABLE notes (x TEXT)"));
         c->execute(QStringLiteral("INSERT INTO notes VALUES ('keep')"));
         c->close();
       }},
      {"no database at all",
       [&] {
         QFile f(foreign);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(QByteArray(4096, 'z'));
       }},
  };
  const QString keep = inDir(QStringLiteral("sets/DataOld.mdb"));
  const QString backup = inDir(QStringLiteral("sets/foreign.bak"));
  const QString copy = inDir(QStringLiteral("sets/copy.mdb"));
  for (const Case& c : cases) {
    QFile::remove(foreign);
    c.make();
    const QByteArray before = digest(foreign);
    EXPECT_THROW(compactAccountSet(foreign, db::accountSetPassword(), keep), AccountFileError) << c.what;
    EXPECT_THROW(backupAccountSet(foreign, db::accountSetPassword(), backup), AccountFileError) << c.what;
    EXPECT_THROW(copyTemplate(foreign, copy), AccountFileError) << c.what;
    EXPECT_EQ(digest(foreign), before) << c.what;
    for (const QString& left : {keep, backup, copy, inDir(QStringLiteral("sets/tempzkData.mdb"))})
      EXPECT_FALSE(QFileInfo::exists(left)) << c.what << " " << left.toStdString();
    std::shared_ptr<db::Connection> conn;
    EXPECT_EQ(db::openConnection(0, conn, foreign, db::accountSetPassword(), {}, {}), 0) << c.what;
    EXPECT_FALSE(db::isAccountSetFile(foreign)) << c.what;
  }
  EXPECT_TRUE(db::isAccountSetFile(file_));
}

TEST_F(Maintenance, CompactionClearsTheTemporaryFileAndJournalOfAnInterruptedRun) {
  const QString temp = inDir(QStringLiteral("sets/tempzkData.mdb"));
  const QString journal = temp + QStringLiteral("-journal");
  const QString keep = inDir(QStringLiteral("sets/DataOld.mdb"));
  auto leaveInterruptedRun = [&] {
    ASSERT_TRUE(QFile::copy(file_, temp));
    QFile j(journal);
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    j.write(QByteArray(512, '\x01'));
  };
  leaveInterruptedRun();
  EXPECT_THROW(compactAccountSet(file_, QStringLiteral("wrong"), keep), AccountFileError);  // refused
  EXPECT_FALSE(QFileInfo::exists(temp));
  EXPECT_FALSE(QFileInfo::exists(journal));

  leaveInterruptedRun();
  compactAccountSet(file_, db::accountSetPassword(), keep);
  EXPECT_FALSE(QFileInfo::exists(temp));
  EXPECT_FALSE(QFileInfo::exists(journal));
  auto set = openFile(file_);
  EXPECT_EQ(value(*set, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
  EXPECT_EQ(value(*set, QStringLiteral("SELECT COUNT(*) FROM employees")), QStringLiteral("1"));
}

TEST_F(Maintenance, BackupKeepsTheEarlierOneAndIsWholeWhileTheSetIsOpen) {
  auto open = openFile(file_);  // a backup may run while the set is in use
  open->execute(QStringLiteral("INSERT INTO keep1 VALUES (42)"));
  const QString target = inDir(QStringLiteral("sets/Databak.mdb"));
  touch(target);
  ui_.onModal<frmAcc2>([&](frmAcc2& f) {
    EXPECT_EQ(f.txtCompPath->text(), target);
    EXPECT_TRUE(f.cmdBackup->isVisibleTo(&f));
    EXPECT_FALSE(f.cmdCompress->isVisibleTo(&f));
    EXPECT_EQ(f.cmdBackup->pos(), f.cmdCompress->pos());
    screenshot(f, "frmAcc2_backup");
    ui_.answer(ui::vbYes);
    ui_.answer(ui::vbOK);
    f.cmdBackup_Click();
  });
  refresh(svcBackup);
  EXPECT_EQ(ui_.shownTexts(),
            (QStringList{QStringLiteral("该路径下原备份文件已有存在,是否覆盖原有数据?"), QStringLiteral("套帐备份完毕")}));
  EXPECT_EQ(QFileInfo(inDir(QStringLiteral("sets/Databak.old"))).size(), 0) << "the earlier backup is kept";
  EXPECT_EQ(value(*openFile(target), QStringLiteral("SELECT x FROM keep1")), QStringLiteral("42"));
}

TEST_F(Maintenance, BackupTargets) {
  struct Case {
    QString target;
    std::vector<int> answers;
    QStringList shown;
    bool made;
  };
  const QString newDir = inDir(QStringLiteral("sets/new/b.mdb"));
  const Case cases[] = {
      {inDir(QStringLiteral("a/b/c.mdb")), {ui::vbOK}, {QStringLiteral("路径错误 !")}, false},
      {newDir,
       {ui::vbOK, ui::vbYes, ui::vbOK},
       {QStringLiteral("备份路径不存在, 是否创建?"), QStringLiteral("确定: 输出到文件\r\r") + newDir + QStringLiteral("  ?"),
        QStringLiteral("套帐备份完毕")},
       true},
      {file_,
       {ui::vbYes, ui::vbOK},
       {QStringLiteral("该路径下原备份文件已有存在,是否覆盖原有数据?")},
       true},
  };
  for (const Case& c : cases) {
    ui_.onModal<frmAcc2>([&](frmAcc2& f) {
      f.txtCompPath->setText(c.target);
      for (int a : c.answers) ui_.answer(a);
      f.cmdBackup_Click();
    });
    const QByteArray before = digest(file_);
    const size_t from = ui_.shown().size();
    refresh(svcBackup);
    QStringList shown;
    for (size_t i = from; i < ui_.shown().size(); ++i) shown << ui_.shown()[i].text;
    if (c.target == file_) {
      // The set itself is never overwritten by its own backup.
      ASSERT_EQ(shown.size(), 2);
      EXPECT_TRUE(shown[1].startsWith(QStringLiteral("套帐备份中断: "))) << shown[1].toStdString();
      EXPECT_TRUE(shown[1].endsWith(QStringLiteral(".请确认所有其他用户均已退出系统")));
      EXPECT_EQ(digest(file_), before);
      continue;
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(QFileInfo::exists(c.target), c.made);
  }
}

TEST_F(Maintenance, NameChangeWritesTheRegistryOnce) {
  addCompany(QStringLiteral("乙套帐"), QStringLiteral("b.mdb"));
  ui_.onModal<frmAcc2>([&](frmAcc2& f) {
    f.chkPrintFile->setChecked(true);
    f.chkPrintFile_Click();
    EXPECT_TRUE(f.txtCompPath->isEnabled());
    EXPECT_EQ(f.txtCompPath->text(), QStringLiteral("甲套帐"));
    f.txtCompPath_LostFocus();  // unchanged: nothing written
    f.txtCompPath->setText(QStringLiteral("乙套帐"));
    ui_.answer(ui::vbOK);
    f.txtCompPath_LostFocus();  // taken by another set
    f.txtCompPath->setText(QStringLiteral("丙套帐"));
    ui_.answer(ui::vbOK);
    f.txtCompPath_LostFocus();
    EXPECT_EQ(f.CboCompName->currentText(), QStringLiteral("丙套帐"));
    f.chkPrintFile->setChecked(false);
    f.chkPrintFile_Click();
    EXPECT_FALSE(f.txtCompPath->isEnabled());
  });
  refresh(svcCompact);
  EXPECT_EQ(ui_.shownTexts(), (QStringList{QStringLiteral("[乙套帐]: 套帐名已有存在!"), QStringLiteral("套帐名修改完毕!")}));
  EXPECT_EQ(user_->accName(), QStringLiteral("丙套帐"));
  EXPECT_EQ(registry(), (QStringList{QStringLiteral("0|丙套帐|") + file_, QStringLiteral("0|乙套帐|b.mdb")}));
}


// A change of the name that cannot be made says why, and leaves the name and the list as
// they were.
TEST_F(Maintenance, NameChangeThatStopsSaysWhy) {
  struct Case {
    const char* what;
    std::function<void()> before;
    QString shown;
  };
  const Case cases[] = {
      {"no list of sets handed in", [this] { user_->setPowerPath(QString()); },
       QStringLiteral("套帐名修改中断: 无法打开记录套帐清单的系统数据库 !")},
      {"a folder for the list", [this] { user_->setPowerPath(set_.dir()); },
       QStringLiteral("套帐名修改中断: 无法打开记录套帐清单的系统数据库 ") + set_.dir() + QStringLiteral(" !")},
      {"the set's row gone meanwhile",
       [this] {
         user_->setPowerPath(set_.systemPath());
         set_.openSystem()->execute(QStringLiteral("UPDATE company SET CompName = '别处改名' WHERE CompName = '甲套帐'"));
       },
       QStringLiteral("套帐名修改中断: [甲套帐]已不在套帐清单中（可能已被其他站点改名或删除）!")},
  };
  for (const Case& c : cases) {
    testing::UiDriver ui;
    c.before();
    const QStringList listed = registry();
    ui.onModal<frmAcc2>([&ui](frmAcc2& f) {
      f.chkPrintFile->setChecked(true);
      f.chkPrintFile_Click();
      f.txtCompPath->setText(QStringLiteral("丙套帐"));
      ui.answer(ui::vbOK);
      f.txtCompPath_LostFocus();
      EXPECT_EQ(f.CboCompName->currentText(), QStringLiteral("甲套帐"));
    });
    user_->setMyType(svcCompact);  // PowerPath as the case left it
    user_->Refresh();
    EXPECT_EQ(ui.shownTexts(), QStringList{c.shown}) << c.what;
    EXPECT_EQ(ui.shown().back().title, QStringLiteral("套帐管理")) << c.what;
    EXPECT_EQ(user_->accName(), QStringLiteral("甲套帐")) << c.what;
    EXPECT_EQ(registry(), listed) << c.what;
  }
}

// --- Import -----------------------------------------------------------------------------------

QStringList tableRows(db::Connection& c, const QString& table);

class Import : public Accounts {
 protected:
  void SetUp() override {
    source_ = inDir(QStringLiteral("old.mdb"));
    ASSERT_TRUE(QFile::copy(templatePath(), source_));
    auto c = openFile(source_);
    c->execute(QStringLiteral("INSERT INTO employees (employCode, Employee, manager, userpower, LoginList) "
                              "VALUES ('001', '李四', 0, '1', 1)"));
    c->execute(QStringLiteral("UPDATE SystemSets SET FullName = '旧公司'"));
    c->execute(QStringLiteral("INSERT INTO myCompany (fullname, http) VALUES ('旧公司', 'http://old')"));
    c->execute(QStringLiteral("DROP TABLE RptListDetail"));  // an older set without it
    c->close();
    user_->setUserName(kOwner);
    user_->setZgName(kOwner);
    user_->setAccName(QStringLiteral("演示套帐"));
    user_->setUserPath(set_.path());
  }

  QStringList column(const frmAccLoad& f, int col) const {
    QStringList out;
    for (int r = 1; r <= f.Grid1->MaxRows(); ++r) out << f.Grid1->GetText(col, r);
    return out;
  }

  QString source_;
  QString expected_;
};

TEST_F(Import, ListFollowsTheModuleAndThePresets) {
  ui_.onModal<frmAccLoad>([&](frmAccLoad& f) {
    EXPECT_EQ(f.windowTitle(), QStringLiteral("套帐引入"));
    EXPECT_EQ(f.cboAcnt->currentText(), QStringLiteral("演示套帐"));
    EXPECT_TRUE(f.cmdLoad->isEnabled());
    EXPECT_EQ(f.cboFunc->itemText(0), QStringLiteral("==所有数据=="));
    // All data is every table of the set but the program's own, each once.
    const QStringList offered = column(f, frmAccLoad::colTable);
    const QStringList own{"tSysFunc", "SystemTables", "stations", "zkDbInfo", "hzPy", "tBg_calendar",
                          "tVUD_rptListDetail"};
    for (const QString& t : templateTables(*openFile(templatePath())))
      EXPECT_EQ(offered.count(t), own.contains(t) ? 0 : 1) << t.toStdString();
    QStringList listed;
    for (int i = 1; i < f.cboFunc->count(); ++i) listed << f.cboFunc->itemText(i);
    EXPECT_EQ(listed, (QStringList{"仓库管理", "打印格式", "代码设置", "工资管理", "货币设置", "考勤管理", "客户管理",
                                   "人事管理", "任务管理", "日历记事", "往来帐目", "系统设置"}))
        << "modules in pinyin order";
    const QStringList modules = column(f, frmAccLoad::colModel);
    EXPECT_EQ(modules.front(), QStringLiteral("仓库管理"));
    EXPECT_EQ(modules.back(), QStringLiteral("系统设置"));
    EXPECT_EQ(modules.mid(modules.indexOf(QStringLiteral("代码设置")), 5), QStringList(5, QStringLiteral("代码设置")))
        << "a module's tables stand together";
    EXPECT_EQ(offered.mid(offered.indexOf(QStringLiteral("Brief")), 5),
              (QStringList{"Brief", "BriefDetail", "RptListDetail", "city", "hb_thjc"}))
        << "tables by their order; unused rows never appear";
    EXPECT_EQ(column(f, frmAccLoad::colOverwrite), QStringList(offered.size(), QStringLiteral("1")))
        << "overwrite all is ticked";
    EXPECT_EQ(column(f, frmAccLoad::colForceOverwrite).count(QStringLiteral("是")), 4);
    for (int col : {frmAccLoad::colForceSelect, frmAccLoad::colForceOverwrite})
      EXPECT_EQ(column(f, col).filter(QRegularExpression(QStringLiteral("[A-Za-z]"))), QStringList()) << col;
    screenshot(f, "frmAccLoad");
    f.cboFunc->setCurrentIndex(f.cboFunc->findText(QStringLiteral("系统设置")));
    f.cboFunc_Click();
    EXPECT_EQ(column(f, frmAccLoad::colTable), (QStringList{"employees", "SystemSets", "myCompany", "LogRecord"}));
    EXPECT_EQ(column(f, frmAccLoad::colSelect), (QStringList{"1", "1", "1", "0"}));
    EXPECT_EQ(column(f, frmAccLoad::colOverwrite), (QStringList{"1", "1", "1", "1"})) << "presets again";
    f.Grid1->SetValue(frmAccLoad::colSelect, 1, 0);
    f.chkSelectAll->setChecked(true);
    f.chkSelectAll_Click();
    EXPECT_EQ(column(f, frmAccLoad::colSelect), QStringList(4, QStringLiteral("1")));
    f.chkList->setChecked(false);
    f.chkList_Click();
    EXPECT_FALSE(f.fraList->isVisibleTo(&f));
  });
  refresh(svcImport);
  EXPECT_EQ(user_->myType(), 0);
}

TEST_F(Import, OnlyTheOwnerImports) {
  user_->setUserName(QStringLiteral("李四"));
  ui_.answer(ui::vbOK);
  ui_.onModal<frmAccLoad>([](frmAccLoad& f) { EXPECT_FALSE(f.cmdLoad->isEnabled()); });
  refresh(svcImport);
  EXPECT_EQ(ui_.shownTexts(), QStringList{QStringLiteral("[李四]: 无权设置套帐引入 !")});
  EXPECT_EQ(ui_.shown()[0].title, QStringLiteral("Zorvik软件"));
}

TEST_F(Import, RefusesMissingAndCurrentFiles) {
  ui_.onModal<frmAccLoad>([&](frmAccLoad& f) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("  "), QStringLiteral("请选择引入的数据库文件!")},
        {inDir(QStringLiteral("gone.mdb")), QStringLiteral("错误:该数据库路径不存在!")},
        {set_.path(), QStringLiteral("该数据库文件当前正在使用。")},
        {inDir(QStringLiteral("./")) + QFileInfo(set_.path()).fileName(), QStringLiteral("该数据库文件当前正在使用。")},
    };
    for (const auto& [path, text] : cases) {
      f.txtLoadPath->setText(path);
      ui_.answer(ui::vbOK);
      f.cmdLoad_Click();
      EXPECT_EQ(ui_.shown().back().text, text) << path.toStdString();
    }
    f.txtLoadPath->setText(source_);
    ui_.answer(ui::vbCancel);
    f.cmdLoad_Click();
    EXPECT_TRUE(f.cmdLoad->isEnabled());
  });
  refresh(svcImport);
  EXPECT_EQ(user_->myType(), 0);
}

// A missing file typed and then 引入 clicked is said once, by leaving the box; 306 shown by the
// import itself takes the focus without the box being checked again.
TEST_F(Import, AMissingFileIsSaidOnceWhicheverWayItIsMet) {
  ui_.onModal<frmAccLoad>([&](frmAccLoad& f) {
    const QString gone = inDir(QStringLiteral("gone.mdb"));
    f.txtLoadPath->setText(gone);
    ui_.answer(ui::vbOK);
    QFocusEvent left(QEvent::FocusOut, Qt::MouseFocusReason);   // the click on 引入 leaves the box
    QApplication::sendEvent(f.txtLoadPath, &left);
    f.cmdLoad_Click();
    EXPECT_EQ(ui_.shownTexts(), QStringList{QStringLiteral("错误:该数据库路径不存在!")});

    f.txtLoadPath->setText(gone);   // filled without the box being left
    ui_.answer(ui::vbOK);
    f.cmdLoad_Click();
    QFocusEvent boxShown(QEvent::FocusOut, Qt::ActiveWindowFocusReason);   // its message box takes the focus
    QApplication::sendEvent(f.txtLoadPath, &boxShown);
    EXPECT_EQ(ui_.shownTexts().size(), 2);
    EXPECT_EQ(f.txtLoadPath->text(), gone) << "what was typed stays to be mended";

    ui_.answer(ui::vbOK);
    f.txtLoadPath->clear();
    f.cmdLoad_Click();
    EXPECT_EQ(ui_.shownTexts().back(), QStringLiteral("请选择引入的数据库文件!")) << "a later click is answered";
  });
  refresh(svcImport);
}

TEST_F(Import, EveryTableShowsItsOutcome) {
  ui_.onModal<frmAccLoad>([&](frmAccLoad& f) {
    f.txtLoadPath->setText(source_);
    f.chkSelectAll->setChecked(true);
    f.chkSelectAll_Click();
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbOK);
    f.cmdLoad_Click();
    QStringList colours;
    for (int r = 1; r <= f.Grid1->MaxRows(); ++r) {
      const QColor c = f.Grid1->BackColor(1, r);
      colours << f.Grid1->GetText(frmAccLoad::colTable, r) + QStringLiteral(":") +
                     (c == frmAccLoad::kCopied ? QStringLiteral("green")
                                               : c == frmAccLoad::kFailed ? QStringLiteral("red") : QStringLiteral("-"));
    }
    for (const char* c : {"Brief:green", "BriefDetail:green", "RptListDetail:red", "city:green", "hb_thjc:-",
                          "employees:green", "SystemSets:green", "myCompany:green", "LogRecord:-", "cards:-"})
      EXPECT_TRUE(colours.contains(QLatin1String(c))) << c;
    EXPECT_EQ(colours.filter(QStringLiteral(":red")), QStringList{"RptListDetail:red"});
    // The end message counts what was brought: the green tables and the source's rows of them.
    auto source = openFile(source_);
    long long rows = 0;
    for (const QString& c : colours.filter(QStringLiteral(":green")))
      rows += value(*source, QStringLiteral("SELECT COUNT(*) FROM ") + c.section(u':', 0, 0)).toLongLong();
    source->close();
    expected_ = QStringLiteral("套帐数据引入完毕！\r\n\r\n共引入 %1 个数据表，%2 条记录。\r\n"
                               "另有 1 个数据表未能引入（红色行），其原有数据未变。")
                    .arg(colours.filter(QStringLiteral(":green")).size())
                    .arg(rows);
    EXPECT_FALSE(f.cmdLoad->isEnabled()) << "one import per opening";
    EXPECT_TRUE(f.cmdQuit->isEnabled());
  });
  const QString before = value(set_.conn(), QStringLiteral("SELECT COUNT(*) FROM RptListDetail"));
  refresh(svcImport);
  EXPECT_EQ(ui_.shownTexts().back(), expected_);
  EXPECT_EQ(user_->myType(), 1);
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT FullName FROM SystemSets")), QStringLiteral("旧公司"));
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT COUNT(*) FROM employees")), QStringLiteral("2"));
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT http FROM myCompany")), QStringLiteral("http://old"));
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT COUNT(*) FROM RptListDetail")), before) << "a failed table keeps its rows";
}


// --- Server account sets ---------------------------------------------------------------------

class ServerSet : public Accounts {
 protected:
  void SetUp() override {
    ZK_REQUIRE_PG(pg_);
    QDir(set_.dir()).mkdir(QStringLiteral("data"));
    ASSERT_TRUE(QFile::copy(templatePath(), inDir(QStringLiteral("data/Sample_B.mdb"))));
    database_ = QStringLiteral("zkacc_%1").arg(QRandomGenerator::global()->generate());
    state().SQLData = 1;
    state().PowerPath = set_.systemPath();
    state().sysConn = set_.openSystem();
  }
  void TearDown() override {
    state().sysConn.reset();
    if (pg_.ok()) pg_.conn().executeTolerant(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database_));
  }
  void fill(frmConn& f, const QString& database) {
    f.txtConn[0]->setText(pg_.server());
    f.txtConn[1]->setText(database);
    f.txtConn[2]->setText(pg_.user());
    f.txtConn[3]->setText(pg_.password());
  }
  testing::PgFixture pg_;
  QString database_;
};

TEST_F(ServerSet, CreatedRegisteredAndLoggedInto) {
  {
    frmConn f;
    f.ensureLoaded();
    fill(f, QStringLiteral("bad;name"));
    ui_.answer(ui::vbOK);
    f.cmdSetup_Click();
    fill(f, database_);
    ui_.answer(ui::vbOK);
    f.cmdSetup_Click();
    EXPECT_FALSE(f.cmdSetup->isEnabled());
    EXPECT_FALSE(f.ProBar1->isVisibleTo(&f));
    f.cboCompany->setEditText(QStringLiteral("服务器套帐"));
    ui_.answer(ui::vbOK);
    f.cmdAction_Click(0);
    ui_.answer(ui::vbOK);
    f.cmdConn_Click();
  }
  EXPECT_EQ(ui_.shownTexts(),
            (QStringList{QStringLiteral("bad;name [数据库名]只可使用字母、数字和下划线，且不以数字开头 !"),
                         QStringLiteral("SQL Server 数据库初始化操作完毕，请确认“新建”该数据库的连接！"),
                         QStringLiteral("服务器套帐：套帐（连接）新建完毕！"), QStringLiteral("数据库连接测试完毕，正常！")}));

  state().sysConn.reset();
  ui_.onModal<frmLogin>([](frmLogin& f) {
    f.cboCompany->setCurrentText(QStringLiteral("服务器套帐"));
    f.cboCompany_Click();
    f.cboUserName->setEditText(kOwner);
    f.txtPassword->setText(QString());
    f.cmdOK_Click();
  });
  user_->setMyType(svcLogin);
  user_->setPowerPath(set_.systemPath());
  user_->setSQLData(1);
  user_->Refresh();
  EXPECT_EQ(user_->UserName(), kOwner);
  EXPECT_EQ(user_->Default(), database_);
  EXPECT_EQ(user_->CompName(), QStringLiteral("服务器套帐")) << "a set made from the template goes by its own name";

  std::shared_ptr<db::Connection> c;
  ASSERT_EQ(db::openConnection(1, c, pg_.server(), pg_.password(), pg_.user(), database_), 1);
  auto templ = openFile(inDir(QStringLiteral("data/Sample_B.mdb")));
  expectStartsThisMonth(*c);
  for (const char* table : {"tSysFunc", "Brief", "BriefDetail", "city", "SystemTables", "employees"})
    EXPECT_EQ(value(*c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))),
              value(*templ, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))))
        << table;
  // Numbers the server hands out follow the template's rows.
  c->execute(QStringLiteral("INSERT INTO city (province, cityName) VALUES ('测试省', '测试市')"));
  EXPECT_EQ(value(*c, QStringLiteral("SELECT COUNT(DISTINCT fID) FROM city")),
            value(*c, QStringLiteral("SELECT COUNT(*) FROM city")));
  c->close();
}

// Every row of a table as text, sorted: the same values read the same on both engines.
QStringList tableRows(db::Connection& c, const QString& table) {
  QStringList out;
  db::Recordset rs = c.open(QStringLiteral("SELECT * FROM %1").arg(table));
  for (; !rs.EOF_(); rs.MoveNext()) {
    QStringList row;
    for (int i = 0; i < rs.fieldCount(); ++i) {
      const vb::Variant& v = rs[i];
      if (rs.field(i).type == db::ColKind::Blob) row << QString::fromLatin1(rs.bytes(rs.field(i).name).toHex());
      else if (v.isNull()) row << QStringLiteral("<null>");
      else if (v.isNumeric()) row << QString::number(v.toDouble(), 'g', 15);
      else row << v.toString();
    }
    out << row.join(u'|');
  }
  out.sort();
  return out;
}

// The indexes of a table other than its key, as "column,column" with a "!" for unique ones.
QStringList tableIndexes(db::Connection& c, const QString& table) {
  QStringList out;
  if (c.dialect().engine() == db::Engine::SQLite) {
    db::Recordset ix = c.open(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin <> 'pk'"),
                              {table});
    for (; !ix.EOF_(); ix.MoveNext()) {
      QStringList cols;
      db::Recordset info = c.open(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {ix[0]});
      for (; !info.EOF_(); info.MoveNext()) cols << info[0].toString().toLower();
      out << (ix[1].toLong() ? QStringLiteral("!") : QString()) + cols.join(u',');
    }
  } else {
    db::Recordset ix = c.open(QStringLiteral(
        "SELECT i.indisunique, (SELECT string_agg(a.attname, ',' ORDER BY k.n) FROM unnest(i.indkey) WITH ORDINALITY "
        "AS k(att, n) JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.att) "
        "FROM pg_index i WHERE i.indrelid = lower(?)::regclass AND NOT i.indisprimary"), {table});
    for (; !ix.EOF_(); ix.MoveNext())
      out << (ix[0].toBool() ? QStringLiteral("!") : QString()) + ix[1].toString().toLower();
  }
  out.sort();
  return out;
}

TEST_F(ServerSet, HoldsEveryTableRowAndIndexOfTheTemplateAsAFileCopyDoes) {
  // A table the template gets later, with a type of its own, a text without a length and
  // an index, is made and filled as well.
  {
    auto templ = openFile(inDir(QStringLiteral("data/Sample_B.mdb")));
    templ->execute(QStringLiteral("CREATE TABLE tLater (fID INTEGER PRIMARY KEY, fNote WIDGET, fText VARCHAR)"));
    templ->execute(QStringLiteral("CREATE UNIQUE INDEX ix_tLater_fNote ON tLater (fNote)"));
    templ->execute(QStringLiteral("INSERT INTO tLater VALUES (1, '甲', ?), (2, '乙', NULL)"), {QString(300, u'长')});
    templ->close();
  }
  frmConn f;
  f.ensureLoaded();
  fill(f, database_);
  ui_.answer(ui::vbOK);
  f.cmdSetup_Click();
  ASSERT_EQ(ui_.shownTexts(),
            QStringList{QStringLiteral("SQL Server 数据库初始化操作完毕，请确认“新建”该数据库的连接！")});

  const QString file = inDir(QStringLiteral("copy.mdb"));
  copyTemplate(inDir(QStringLiteral("data/Sample_B.mdb")), file);
  auto copy = openFile(file);
  std::shared_ptr<db::Connection> server;
  ASSERT_EQ(db::openConnection(1, server, pg_.server(), pg_.password(), pg_.user(), database_), 1);
  const QStringList tables = templateTables(*copy);
  for (const char* t : {"tVUD_InvSet", "tVUD_InvSys", "cardCompile", "hzPy", "tBg_calendar", "tKq_Data_InputSet",
                        "tPntDes", "tPntDesDetail", "zkDbInfo", "tLater", "SystemTables", "tSysFunc"})
    EXPECT_TRUE(tables.contains(QLatin1String(t))) << t;
  for (const QString& t : tables) {
    EXPECT_EQ(tableRows(*server, t), tableRows(*copy, t)) << t.toStdString();
    EXPECT_EQ(tableIndexes(*server, t), tableIndexes(*copy, t)) << t.toStdString();
  }
  EXPECT_GT(tableRows(*server, QStringLiteral("hzPy")).size(), 20000);
  EXPECT_EQ(value(*server, QStringLiteral("SELECT fText FROM tLater WHERE fID = 1")), QString(300, u'长'));
  server->close();
  copy->close();
}

// The import of a server set whose server is stopped says the server is out of reach, in
// the words of the other menus, and opens no window; once the server is back it opens.
class ImportServerGone : public Accounts {
 protected:
  void SetUp() override {
    ZK_REQUIRE_PG_SERVER(server_);
    auto pg = server_.createDatabase(QStringLiteral("acc"));
    ASSERT_TRUE(pg);
    for (const db::TableDecl& t : tables()) db::ensureTable(*pg, t);
    pg->close();
    ownerOnServerSet(server_, QStringLiteral("acc"));
  }
  testing::PgServer server_;
};

TEST_F(ImportServerGone, SaysTheServerIsOutOfReachAndOpensNothing) {
  ASSERT_TRUE(server_.stop());
  ui_.answer(ui::vbOK);
  user_->Refresh();
  ASSERT_EQ(ui_.shown().size(), 1u);
  EXPECT_EQ(ui_.shown()[0].text, db::Error::kindText(db::ErrorKind::Lost, 0));
  EXPECT_EQ(ui_.shown()[0].title, QStringLiteral("套帐引入"));
  EXPECT_EQ(user_->myType(), svcImport) << "nothing ran";

  ASSERT_TRUE(server_.start());
  bool opened = false;
  ui_.onModal<frmAccLoad>([&](frmAccLoad&) { opened = true; });
  user_->Refresh();
  EXPECT_TRUE(opened);
}

// A company's backup restored into a new set: "==所有数据==" with 全部选入 and 全部覆盖 brings every
// table the backup holds, those its payroll and attendance made for themselves included, row
// for row; the end message counts them.
void Accounts::expectRestored(db::Connection& backup, db::Connection& set, const QStringList& extra) {
  EXPECT_EQ(extra, (QStringList{"GZB1", "tKq_Data_Gz1"})) << "the salary and attendance tables made at run time";
  const QStringList own{"tSysFunc", "SystemTables", "stations", "zkDbInfo", "hzPy", "tBg_calendar",
                        "tVUD_rptListDetail"};
  int filled = 0;
  long long rows = 0;
  for (const QString& t : templateTables(backup)) {
    if (own.contains(t)) continue;
    const QStringList want = tableRows(backup, t);
    EXPECT_EQ(tableRows(set, t), want) << t.toStdString();
    rows += want.size();
    if (!want.isEmpty()) ++filled;
  }
  for (const char* t : {"cards", "tAccountDetail", "Moneys", "tRsBasic", "tVUD_CkTj", "tgzb", "GZB1", "tKq_Data_Day"})
    EXPECT_FALSE(tableRows(set, QLatin1String(t)).isEmpty()) << t;
  EXPECT_EQ(ui_.shownTexts().back(),
            QStringLiteral("套帐数据引入完毕！\r\n\r\n共引入 %1 个数据表，%2 条记录。").arg(filled).arg(rows));
  EXPECT_EQ(user_->myType(), 1);
}

// A backup restored into a server set whose server stops during the run: the message
// names the server out of reach and what came in and what did not; every table is the
// backup's whole or as it was; once the server is back the same import completes.
class ImportServerStops : public Accounts {
 protected:
  void SetUp() override {
    ZK_REQUIRE_PG_SERVER(server_);
    auto pg = server_.createDatabase(QStringLiteral("acc"));
    ASSERT_TRUE(pg);
    auto templ = openFile(templatePath());
    copyTemplateSchema(*templ, *pg);
    templ->close();
    pg->close();
    zkTools::zkUpdateRec copier;
    ASSERT_EQ(copier.TableRecLoad(templatePath(), server_.server(), QStringLiteral("SystemTables"), {}, 1, 1,
                                  server_.user(), server_.password(), QStringLiteral("acc")),
              zkTools::zkUpdateRec::kCopied);
    backup_ = backupOfTheDemo(inDir(QStringLiteral("Databak.mdb")));
  }
  void TearDown() override {
    if (server_.ok() && !server_.running()) server_.start();
  }
  testing::PgServer server_;
  QString backup_;
};

TEST_F(ImportServerStops, NamesWhatCameInAndARunAgainCompletes) {
  auto backup = openFile(backup_);
  const QStringList tables = templateTables(*backup);
  QStringList stoppedShown;
  QStringList green, red;
  ownerOnServerSet(server_, QStringLiteral("acc"));
  ui_.onModal<frmAccLoad>([&](frmAccLoad& f) {
    f.txtLoadPath->setText(backup_);
    ASSERT_TRUE(f.txtLoadPath_LostFocus());
    f.chkSelectAll->setChecked(true);
    f.chkSelectAll_Click();
    // The server stops once a few tables are in: the window takes its events between tables.
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
      int copied = 0;
      for (int r = 1; r <= f.Grid1->MaxRows(); ++r) copied += f.Grid1->BackColor(1, r) == frmAccLoad::kCopied;
      if (copied >= 3 && server_.running()) {
        ASSERT_TRUE(server_.stop());
        stopper.stop();
      }
    });
    stopper.start(0);
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbOK);
    f.cmdLoad_Click();
    for (int r = 1; r <= f.Grid1->MaxRows(); ++r) {
      const QColor c = f.Grid1->BackColor(1, r);
      (c == frmAccLoad::kCopied ? green : c == frmAccLoad::kFailed ? red : stoppedShown)
          << f.Grid1->GetText(frmAccLoad::colMemo, r);
    }
  });
  user_->Refresh();
  ASSERT_FALSE(server_.running());
  ASSERT_GE(green.size(), 3);
  ASSERT_FALSE(red.isEmpty()) << "the tables after the stop did not come in";
  const QString shown = ui_.shownTexts().back();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("套帐数据引入中断！无法连接数据库服务器，请检查网络或服务器后重试。")))
      << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("共引入 %1 个数据表").arg(green.size()))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("：") + green.join(QStringLiteral("、")) + QStringLiteral("。")));
  EXPECT_TRUE(shown.contains(QStringLiteral("未引入：") + red.join(QStringLiteral("、")) + QStringLiteral("。")));
  EXPECT_FALSE(shown.contains(QStringLiteral("完毕")));
  EXPECT_EQ(user_->myType(), 1) << "what came in is the set's now: the host logs in again";

  // Each table holds the backup's rows whole, or what it held before (none).
  ASSERT_TRUE(server_.start());
  auto pg = server_.connect(QStringLiteral("acc"));
  ASSERT_TRUE(pg);
  int whole = 0;
  for (const QString& t : tables) {
    if (!pg->dialect().tableExists(*pg, t)) continue;
    const QStringList there = tableRows(*pg, t);
    if (t == u"SystemTables" || t == u"stations") continue;
    if (!there.isEmpty()) {
      EXPECT_EQ(there, tableRows(*backup, t)) << t.toStdString();
      ++whole;
    }
  }
  EXPECT_GE(whole, 3);
  pg->close();

  // The same import with the server back brings everything.
  ownerOnServerSet(server_, QStringLiteral("acc"));
  const auto extra = importAll(backup_);
  user_->Refresh();
  auto server = server_.connect(QStringLiteral("acc"));
  ASSERT_TRUE(server);
  expectRestored(*backup, *server, *extra);
  server->close();
  backup->close();
}

class Restore : public Import {
 protected:
  void SetUp() override {
    Import::SetUp();
    backup_ = backupOfTheDemo(inDir(QStringLiteral("Databak.mdb")));
  }
  QString backup_;
};

TEST_F(Restore, AllDataBringsEveryTableOfTheBackup) {
  auto backup = openFile(backup_);
  const auto extra = importAll(backup_);
  refresh(svcImport);
  expectRestored(*backup, set_.conn(), *extra);
  backup->close();
}

// Choosing another file takes the first backup's own tables out of the list again.
TEST_F(Restore, AnotherFileTakesTheBackupsOwnTablesOutOfTheList) {
  ui_.onModal<frmAccLoad>([&](frmAccLoad& f) {
    const auto others = [&] { return column(f, frmAccLoad::colModel).count(QStringLiteral("其它数据")); };
    f.txtLoadPath->setText(backup_);
    EXPECT_TRUE(f.txtLoadPath_LostFocus());
    EXPECT_EQ(others(), 2);
    f.txtLoadPath->setText(source_);
    EXPECT_TRUE(f.txtLoadPath_LostFocus());
    EXPECT_EQ(others(), 0);
    EXPECT_FALSE(column(f, frmAccLoad::colTable).contains(QStringLiteral("GZB1")));
  });
  refresh(svcImport);
}

// A set made before every table was listed is offered the backup's other tables as well, but
// never the backup's record of its password.
TEST_F(Restore, AnOlderSetIsOfferedTheBackupsTablesButNotItsPassword) {
  set_.conn().execute(QStringLiteral("DELETE FROM SystemTables WHERE fModel NOT IN ('系统设置', '代码设置') "
                                     "OR fTableName IN ('zkDbInfo', 'hzPy', 'tBg_calendar')"));
  const QString password = value(set_.conn(), QStringLiteral("SELECT value FROM zkDbInfo WHERE name = 'password'"));
  openFile(backup_)->execute(QStringLiteral("INSERT INTO zkDbInfo (name, value) VALUES ('of the backup', '1')"));
  const auto extra = importAll(backup_);
  refresh(svcImport);
  for (const char* t : {"cards", "tAccountDetail", "GZB1"}) EXPECT_TRUE(extra->contains(QLatin1String(t))) << t;
  for (const char* t : {"zkDbInfo", "tSysFunc", "stations", "SystemTables"})
    EXPECT_FALSE(extra->contains(QLatin1String(t))) << t;
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT value FROM zkDbInfo WHERE name = 'password'")), password);
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT COUNT(*) FROM zkDbInfo WHERE name = 'of the backup'")),
            QStringLiteral("0"));
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT COUNT(*) FROM cards")),
            value(*openFile(backup_), QStringLiteral("SELECT COUNT(*) FROM cards")));
}

TEST_F(ServerSet, AllDataRestoresTheBackupIntoAServerSet) {
  {
    frmConn f;
    f.ensureLoaded();
    fill(f, database_);
    ui_.answer(ui::vbOK);
    f.cmdSetup_Click();
  }
  const QString backupPath = backupOfTheDemo(inDir(QStringLiteral("Databak.mdb")));
  auto backup = openFile(backupPath);
  user_->setUserName(kOwner);
  user_->setZgName(kOwner);
  user_->setUserPath(pg_.server());
  user_->setUserID(pg_.user());
  user_->setPassword(pg_.password());
  user_->setDefault(database_);
  user_->setSQLData(1);
  user_->setMyType(svcImport);
  const auto extra = importAll(backupPath);
  user_->Refresh();
  std::shared_ptr<db::Connection> server;
  ASSERT_EQ(db::openConnection(1, server, pg_.server(), pg_.password(), pg_.user(), database_), 1);
  expectRestored(*backup, *server, *extra);
  server->close();
  backup->close();
}

TEST_F(ServerSet, AnExistingDatabaseIsReportedAndLeftAlone) {
  pg_.conn().execute(QStringLiteral("CREATE DATABASE %1").arg(database_));
  frmConn f;
  f.ensureLoaded();
  fill(f, database_);
  ui_.answer(ui::vbOK);
  f.cmdSetup_Click();
  ASSERT_EQ(ui_.shown().size(), 1u);
  // In the program's words; the server's own text goes to the log.
  EXPECT_TRUE(ui_.shown()[0].text.contains(db::Error::kindText(db::ErrorKind::Failed, 0))) << ui_.shown()[0].text.toStdString();
  EXPECT_FALSE(ui_.shown()[0].text.contains(QStringLiteral("already exists")));
  EXPECT_FALSE(ui_.shown()[0].text.contains(pg_.password()));
  EXPECT_TRUE(f.cmdSetup->isEnabled());
}


// --- System parameters and company data -----------------------------------------------------

class Settings : public Accounts {
 protected:
  void SetUp() override {
    user_->setUserPath(set_.path());
    user_->setUserName(kOwner);
  }
  QString sets(const char* cols) {
    return value(set_.conn(), QStringLiteral("SELECT %1 FROM SystemSets").arg(QLatin1String(cols)));
  }
};

TEST_F(Settings, EmptyDatesTakeThePresentMonthAtOnce) {
  set_.conn().execute(QStringLiteral("UPDATE SystemSets SET CompDate = NULL, SysDate = NULL, RecordTotal = NULL"));
  ui_.onModal<frmFileSysSet>([](frmFileSysSet& f) {
    EXPECT_TRUE(f.optKqbig->isChecked()) << "an empty mode reads as institution type";
    EXPECT_FALSE(f.cmdApply->isEnabled());
    EXPECT_TRUE(f.SSTab1->isTabVisible(frmFileSysSet::tabAttendance));
    EXPECT_FALSE(f.SSTab1->isTabVisible(frmFileSysSet::tabPayroll));
    f.SSTab1->setCurrentIndex(frmFileSysSet::tabAttendance);
    f.cmdApply_Click();
  });
  user_->setMyType1(2);
  refresh(svcParameters);
  const QString month = QDate::currentDate().toString(QStringLiteral("yyyy-MM-01"));
  EXPECT_EQ(sets("CompDate || '|' || SysDate || '|' || RecordTotal"), month + u'|' + month + QStringLiteral("|1"));
  EXPECT_EQ(user_->myType1(), 1);
}

TEST_F(Settings, PeriodIsCheckedAgainstTheStartMonth) {
  set_.conn().execute(QStringLiteral("UPDATE SystemSets SET CompDate = '2024-03-01', SysDate = '2024-05-01', sysDay = 0"));
  ui_.onModal<frmFileSysSet>([&](frmFileSysSet& f) {
    screenshot(f, "frmFileSysSet");
    EXPECT_EQ(f.Txtqn->text() + u'/' + f.txtqy->text(), QStringLiteral("2024/3"));
    EXPECT_EQ(f.cboDay->currentIndex(), -1) << "day 0 shows no day";
    f.comYear->setCurrentText(QStringLiteral("2024"));
    f.comMonth->setCurrentIndex(1);  // February: before the start month
    ui_.answer(ui::vbOK);
    EXPECT_FALSE(f.savePeriod());
    f.comYear->setCurrentText(QStringLiteral("abc"));
    ui_.answer(ui::vbOK);
    EXPECT_FALSE(f.savePeriod());
    f.comYear->setCurrentText(QStringLiteral("2024"));
    f.comMonth->setCurrentIndex(2);  // March: the start month itself
    f.cboDayMonth->setCurrentIndex(0);  // the month before
    f.cboDay->setCurrentIndex(24);      // day 25
    ui_.answer(ui::vbYes);
    f.cmdApply_Click();
    EXPECT_FALSE(f.cmdApply->isEnabled());
  });
  user_->setMyType1(0);
  refresh(svcParameters);
  const QStringList shown = ui_.shownTexts();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0], QStringLiteral("套帐[本期年月]设置，应不早于[启用年月]。"));
  EXPECT_EQ(ui_.shown()[0].title, QStringLiteral("本期年月"));
  EXPECT_EQ(shown[1], QStringLiteral("输入年月有误!"));
  EXPECT_TRUE(shown[2].startsWith(QStringLiteral("是否确认：本期年月为 2024年3月,本期开始日为 ")));
  EXPECT_EQ(sets("SysDate || '|' || sysDay"), QStringLiteral("2024-03-01|-25"));
  EXPECT_TRUE(value(set_.conn(), QStringLiteral("SELECT InputMemo FROM LogRecord")).contains(QStringLiteral("改变本期年月")));
}

TEST_F(Settings, PayrollTabAsksBeforeTheBaseCurrencyChanges) {
  ui_.onModal<frmFileSysSet>([&](frmFileSysSet& f) {
    EXPECT_TRUE(f.SSTab1->isTabVisible(frmFileSysSet::tabPersonnel));
    f.SSTab1->setCurrentIndex(frmFileSysSet::tabPayroll);
    f.TxtGz->setText(QStringLiteral("99"));
    ui_.answer(ui::vbOK);
    f.TxtGz->setText(QStringLiteral("999"));
    EXPECT_EQ(f.TxtGz->text(), QStringLiteral("99"));
    f.cmdApply_Click();  // unchanged currency: no question
    f.txtbwbmc->setText(QStringLiteral("元"));
    ui_.answer(ui::vbCancel);
    f.cmdApply_Click();
    f.txtbwbbm->clear();
    ui_.answer(ui::vbOK);
    f.cmdApply_Click();
  });
  user_->setMyType1(7);
  refresh(svcParameters);
  EXPECT_EQ(ui_.shownTexts(), (QStringList{QStringLiteral("工资级别各级长度之和不能大于20。"), QStringLiteral("是否改变本位币？"),
                                           QStringLiteral("本位币代码和名称不能为空。")}));
  EXPECT_EQ(sets("fgz || '|' || moneyName"), QStringLiteral("99|人民币"));
  user_->setMyType1(300);
  user_->setMyType(svcParameters);
  EXPECT_THROW(user_->Refresh(), vb::Overflow);
}

TEST_F(Settings, CompanyDataIsInsertedOnceThenUpdated) {
  ui_.onModal<frmmyComp>([&](frmmyComp& f) {
    screenshot(f, "frmmyComp");
    EXPECT_EQ(f.txtName2->text(), QString());
    EXPECT_GT(f.cboPosi2->count(), 0);
    f.txtName2->setText(QStringLiteral("王'五"));
    f.txtHttp2_GotFocus();
    EXPECT_EQ(f.txtHttp2->text(), QStringLiteral("http://"));
    f.txtHttp2_LostFocus();
    EXPECT_EQ(f.txtHttp2->text(), QString());
    f.cboType2->setEditText(QStringLiteral("自定行业"));
    ui_.answer(ui::vbOK);
    f.cmdConfirm_Click();
    f.txtTel2->setText(QStringLiteral("010-1234"));
    ui_.answer(ui::vbOK);
    f.cmdConfirm_Click();
    f.cmdClose_Click();
  });
  refresh(svcCompanyData);
  EXPECT_EQ(ui_.shownTexts(), QStringList(2, QStringLiteral("存盘完毕!")));
  EXPECT_EQ(user_->myType1(), -3);
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT COUNT(*) FROM myCompany")), QStringLiteral("1"));
  EXPECT_EQ(value(set_.conn(), QStringLiteral("SELECT name || '|' || telphone || '|' || comptype || '|' || http || '|' || type FROM myCompany")),
            QStringLiteral("王'五|010-1234|自定行业||-1"));
}

}  // namespace
}  // namespace zk_User::test
