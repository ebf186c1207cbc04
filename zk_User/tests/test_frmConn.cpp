// SQL-server account sets: their registrations with a protected password, and the login
// on PostgreSQL.
#include "OlderForms.h"
#include "UserTest.h"

#include "db/Schema.h"
#include "testing/PgFixture.h"
#include "testing/PgServer.h"
#include "testing/InputRule.h"
#include "testing/TextInput.h"
#include "ui/MsgBox.h"
#include "zk_User/PasswordHash.h"
#include "zk_User/SecretBox.h"
#include "zk_User/frmConn.h"
#include "zk_User/frmLogin.h"
#include "zk_User/frmPWD.h"
#include "zk_User/tables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <utility>

namespace zk_User::test {
namespace {

class ConnWindow : public UserTest {
 protected:
  void SetUp() override {
    state().SQLData = 1;
    state().PowerPath = set_.systemPath();
    state().sysConn = set_.openSystem();
  }
  void TearDown() override { state().sysConn.reset(); }

  QStringList boxes(const frmConn& f) {
    return {f.txtConn[0]->text(), f.txtConn[1]->text(), f.txtConn[2]->text(), f.txtConn[3]->text()};
  }
};

TEST_F(ConnWindow, RegistrationsKeepTheirPasswordProtected) {
  {
    frmConn f;
    f.ensureLoaded();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("SQL Server 数据库连接"));
    EXPECT_EQ(f.cboCompany->currentText(), QStringLiteral("SQL Server"));
    EXPECT_EQ(boxes(f),
              (QStringList{QStringLiteral("localhost"), QStringLiteral("sample"), QStringLiteral("sa"), {}}));
    f.cboCompany->setEditText(QStringLiteral("服务器套帐"));
    f.txtConn[0]->setText(QStringLiteral("db.local"));
    f.txtConn[1]->setText(QStringLiteral("acc1"));
    f.txtConn[2]->setText(QStringLiteral("zk"));
    f.txtConn[3]->setText(QStringLiteral("pg-pass"));
    ui_.answer(ui::vbOK);
    f.cmdAction_Click(0);
    ui_.answer(ui::vbOK);
    f.cmdAction_Click(0);
  }
  EXPECT_EQ(ui_.shownTexts(), (QStringList{QStringLiteral("服务器套帐：套帐（连接）新建完毕！"),
                                           QStringLiteral("服务器套帐：该套帐名已有存在！")}));
  db::Recordset row = state().sysConn->open(QStringLiteral("SELECT * FROM company"));
  ASSERT_EQ(row.RecordCount(), 1);
  EXPECT_EQ(row[QStringLiteral("CompID")].toLong(), 1);
  EXPECT_EQ(row[QStringLiteral("CompPath")].toString(), QStringLiteral("db.local"));
  const QString memo = row[QStringLiteral("CompMemo")].toString();
  EXPECT_FALSE(memo.contains(QStringLiteral("pg-pass")));
  EXPECT_EQ(revealSecret(memo).plain, QStringLiteral("pg-pass"));

  // Its owner at the window renames and deletes it, the deletion asked first.
  frmConn f;
  f.setOwnerOf(QStringLiteral("服务器套帐"));
  f.ensureLoaded();
  EXPECT_EQ(f.cboCompany->currentText(), QStringLiteral("服务器套帐"));
  EXPECT_EQ(boxes(f), (QStringList{QStringLiteral("db.local"), QStringLiteral("acc1"), QStringLiteral("zk"),
                                   QStringLiteral("pg-pass")}));
  f.cboCompany->setEditText(QStringLiteral("改名套帐"));
  ui_.answer(ui::vbOK);
  f.cmdAction_Click(1);
  EXPECT_EQ(f.cboCompany->itemText(0), QStringLiteral("改名套帐"));
  EXPECT_EQ(f.currentName(), QStringLiteral("改名套帐"));
  EXPECT_TRUE(f.cmdAction[2]->isEnabled()) << "the renamed registration stays his";
  ui_.answer(ui::vbNo);
  f.cmdAction_Click(2);
  EXPECT_EQ(f.cboCompany->count(), 1) << "删除 answered 否 keeps the row";
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f.cmdAction_Click(2);
  EXPECT_EQ(f.cboCompany->count(), 0);
  EXPECT_EQ(boxes(f), (QStringList{{}, {}, QStringLiteral("sa"), {}}));
  const QString ask = QStringLiteral("确认删除套帐（连接）[改名套帐] ？");
  EXPECT_EQ(ui_.shownTexts().mid(2), (QStringList{QStringLiteral("服务器套帐：套帐（连接）修改完毕！"), ask, ask,
                                                  QStringLiteral("改名套帐：套帐（连接）删除完毕！")}));
  EXPECT_EQ(ui_.shown()[3].style, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2);
  EXPECT_EQ(value(*state().sysConn, QStringLiteral("SELECT COUNT(*) FROM company")), QStringLiteral("0"));
}

// Nobody's, or another set's owner: a registration that exists keeps its row; the station
// may keep its own password for it, and only that.
TEST_F(ConnWindow, ARegistrationThatExistsIsChangedAndDeletedByItsOwnerOnly) {
  for (const char* name : {"甲套帐", "乙套帐"})
    state().sysConn->execute(
        QStringLiteral("INSERT INTO company (CompID, CompName, CompPath, CompVersion, CompUID, CompMemo) "
                       "VALUES (1, ?, 'db.local', 'acc', 'zk', ?)"),
        {QString::fromUtf8(name), protectSecret(QStringLiteral("row-pass"))});
  auto rows = [this] {
    return value(*state().sysConn, QStringLiteral("SELECT COUNT(*) FROM company WHERE CompPath = 'db.local' AND "
                                                  "CompVersion = 'acc' AND CompUID = 'zk'"));
  };
  const QString memo = value(*state().sysConn, QStringLiteral("SELECT CompMemo FROM company WHERE CompName = ?"), {QStringLiteral("甲套帐")});
  const QString refused = QStringLiteral("甲套帐：只有该套帐的系统负责人登录后才可修改或删除其连接，本站点只可保存自己的连接口令！");
  for (const QString& owner : {QString(), QStringLiteral("乙套帐")}) {
    testing::UiDriver ui;
    frmConn f;
    f.setOwnerOf(owner);
    f.ensureLoaded();
    ASSERT_EQ(f.currentName(), QStringLiteral("甲套帐"));
    EXPECT_FALSE(f.cmdAction[2]->isEnabled()) << owner.toStdString();
    EXPECT_TRUE(f.cmdAction[1]->isEnabled());
    ui.answer(ui::vbOK);
    f.cmdAction_Click(2);  // the action refuses too, whatever reaches it
    for (int box : {0, 1, 2}) {
      const QString kept = f.txtConn[box]->text();
      f.txtConn[box]->setText(QStringLiteral("other"));
      ui.answer(ui::vbOK);
      f.cmdAction_Click(1);
      f.txtConn[box]->setText(kept);
    }
    f.cboCompany->setEditText(QStringLiteral("改名"));
    ui.answer(ui::vbOK);
    f.cmdAction_Click(1);
    f.cboCompany->setEditText(QStringLiteral("甲套帐"));
    f.txtConn[3]->setText(QStringLiteral("own-pass"));
    ui.answer(ui::vbOK);
    f.cmdAction_Click(1);
    EXPECT_EQ(ui.shownTexts(), QStringList(5, refused) << QStringLiteral("甲套帐：本站点的连接口令已保存！"));
    EXPECT_EQ(rows(), QStringLiteral("2"));
    EXPECT_EQ(value(*state().sysConn, QStringLiteral("SELECT CompMemo FROM company WHERE CompName = ?"), {QStringLiteral("甲套帐")}), memo);
    EXPECT_EQ(stationSecret(1, QStringLiteral("db.local"), QStringLiteral("zk")), QStringLiteral("own-pass"));
    keepStationSecret(1, QStringLiteral("db.local"), QStringLiteral("zk"), {});
  }
  // A new registration is anyone's to make.
  frmConn f;
  f.ensureLoaded();
  f.cboCompany->setEditText(QStringLiteral("丙套帐"));
  ui_.answer(ui::vbOK);
  f.cmdAction_Click(0);
  EXPECT_EQ(ui_.shownTexts(), QStringList{QStringLiteral("丙套帐：套帐（连接）新建完毕！")});
  EXPECT_FALSE(f.cmdAction[2]->isEnabled());
}

// 是, when another registration is picked from the list or the window closed while one is
// typed, stores it as 修改 does: the owner's new name renames it, anyone else's is a new
// registration, and a refused save keeps the registration shown with the typing.
TEST_F(ConnWindow, YesStoresTheTypedRegistrationBeforeAnotherIsShown) {
  struct Case {
    const char* label;
    const char* owner;
    int box;  // the box typed into, or -1 the name
    const char* typed;
    bool pick;  // 乙套帐 picked from the list; else the close box
    QString told;
    QStringList rows;  // name|database of every registration
    const char* shown;  // after the pick
  };
  const QString refused = QStringLiteral("甲套帐：只有该套帐的系统负责人登录后才可修改或删除其连接，本站点只可保存自己的连接口令！");
  const QString changed = QStringLiteral("甲套帐：套帐（连接）修改完毕！");
  const QStringList kept{QStringLiteral("乙套帐|acc"), QStringLiteral("甲套帐|acc")};
  const QStringList renamed{QStringLiteral("丙套帐|acc"), QStringLiteral("乙套帐|acc")};
  const Case cases[] = {
      {"the owner's database", "甲套帐", 1, "acc2", true, changed, {"乙套帐|acc", "甲套帐|acc2"}, "乙套帐"},
      {"the owner's new name", "甲套帐", -1, "丙套帐", true, changed, renamed, "乙套帐"},
      {"the owner's new name, closed", "甲套帐", -1, "丙套帐", false, changed, renamed, nullptr},
      {"a clerk's password", "", 3, "own-pass", true, QStringLiteral("甲套帐：本站点的连接口令已保存！"), kept, "乙套帐"},
      {"a clerk's database", "", 1, "acc2", true, refused, kept, "甲套帐"},
      {"a clerk's new name, closed", "", -1, "丙套帐", false, QStringLiteral("丙套帐：套帐（连接）新建完毕！"),
       {"丙套帐|acc", "乙套帐|acc", "甲套帐|acc"}, nullptr},
  };
  db::Connection& sys = *state().sysConn;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    sys.execute(QStringLiteral("DELETE FROM company"));
    for (const char* name : {"甲套帐", "乙套帐"})
      sys.execute(QStringLiteral("INSERT INTO company (CompID, CompName, CompPath, CompVersion, CompUID, CompMemo) "
                                 "VALUES (1, ?, 'db.local', 'acc', 'zk', ?)"),
                  {QString::fromUtf8(name), protectSecret(QStringLiteral("row-pass"))});
    testing::UiDriver ui;
    frmConn f;
    f.setOwnerOf(QString::fromUtf8(c.owner));
    testing::showActive(f);
    ASSERT_EQ(f.currentName(), QStringLiteral("甲套帐"));
    QLineEdit* box = c.box < 0 ? f.cboCompany->lineEdit() : f.txtConn[size_t(c.box)];
    testing::typeKeys(box, QString::fromUtf8(c.typed));
    ui.answer(ui::vbYes);  // 是否保存?
    ui.answer(ui::vbOK);
    if (c.pick) {
      f.cboCompany->setCurrentIndex(1);
      emit f.cboCompany->activated(1);
      EXPECT_EQ(f.currentName(), QString::fromUtf8(c.shown));
      EXPECT_EQ(f.cboCompany->currentText(), QString::fromUtf8(c.shown));
      if (c.told == refused) {
        EXPECT_EQ(box->text(), QString::fromUtf8(c.typed)) << "the typing stays";
      }
    } else {
      EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
    }
    EXPECT_EQ(ui.shownTexts(), (QStringList{QStringLiteral("是否保存?"), c.told}));
    QStringList rows;
    for (db::Recordset rs = sys.open(QStringLiteral("SELECT CompName, CompVersion FROM company ORDER BY CompName"));
         !rs.EOF_(); rs.MoveNext())
      rows << rs[0].toString() + u'|' + rs[1].toString();
    EXPECT_EQ(rows, c.rows);
  }
}

TEST_F(ConnWindow, NoSqlServerSetMeansTheLoginAsksForOneFirst) {
  state().sysConn.reset();
  user_->setMyType(svcLogin);
  user_->setPowerPath(set_.systemPath());
  user_->setSQLData(1);
  ui_.answer(ui::vbOK);
  ui_.onModal<frmLogin>([this](frmLogin& f) {
    EXPECT_FALSE(f.cmdOK->isEnabled());
    EXPECT_TRUE(f.cmdSet->isVisibleTo(&f));
    EXPECT_TRUE(f.lblSQL->isVisibleTo(&f));
    EXPECT_FALSE(f.chkRemote->isVisibleTo(&f));
    f.cmdCancel_Click();
  });
  ui_.onModal<frmConn>([](frmConn& f) { f.cmdOK_Click(); });
  user_->Refresh();
  EXPECT_EQ(ui_.shownTexts(), QStringList{QStringLiteral("请首先建立系统套帐！")});
  EXPECT_EQ(ui_.shown()[0].title, QStringLiteral("Zorvik软件"));
}

// --- The login on a PostgreSQL account set ---------------------------------------------

class SqlServerLogin : public UserTest {
 protected:
  void SetUp() override {
    ZK_REQUIRE_PG(pg_);
    db::Connection& pg = pg_.conn();
    for (const db::TableDecl& t : tables()) db::ensureTable(pg, t);
    // An older account set: a password column too narrow for the hash.
    pg.execute(QStringLiteral("ALTER TABLE employees ALTER COLUMN Password TYPE VARCHAR(12)"));
    pg.execute(
        QStringLiteral("INSERT INTO employees (employCode, simplename, Employee, DeptYesNo, LoginList, "
                       "manager, userpower, Password) VALUES ('000', 'SYSTEM', ?, 2, 1, 1, '1', 'boss')"),
        {kOwner});
    pg.execute(
        QStringLiteral("INSERT INTO SystemSets (fID, FullName, CompDate, moneyCode) "
                       "VALUES (1, '服务器公司', '2021-07-01', 'USD')"));
    auto sys = set_.openSystem();
    // Registered by an older version: the password only scrambled.
    sys->execute(
        QStringLiteral("INSERT INTO company (CompID, CompName, CompPath, CompUID, CompMemo, CompVersion) "
                       "VALUES (1, '服务器套帐', ?, ?, ?, ?)"),
        {pg_.server(), pg_.user(), shiftPassword(pg_.password(), 0), pg_.database()});
    user_->setMyType(svcLogin);
    user_->setPowerPath(set_.systemPath());
    user_->setSQLData(1);
  }

  testing::PgFixture pg_;
};

TEST_F(SqlServerLogin, OwnerLogsInWithTheServersLogin) {
  ui_.onModal<frmLogin>([](frmLogin& f) {
    f.cboUserName->setEditText(kOwner);
    f.txtPassword->setText(QStringLiteral("boss"));
    f.txtPassword_LostFocus();
    EXPECT_TRUE(f.cmdSet->isVisibleTo(&f)) << "the owner of a SQL-server set may reach its registrations";
    f.cmdOK_Click();
  });
  user_->Refresh();
  EXPECT_EQ(user_->UserName(), kOwner);
  EXPECT_EQ(user_->UserPath(), pg_.server());
  EXPECT_EQ(user_->SQLData(), 1);
  EXPECT_EQ(user_->UserID(), pg_.user());
  EXPECT_EQ(user_->Password(), pg_.password());
  EXPECT_EQ(user_->Default(), pg_.database());
  EXPECT_EQ(user_->CompName(), QStringLiteral("服务器公司"));
  EXPECT_EQ(user_->Money(), QStringLiteral("USD"));
  EXPECT_EQ(user_->InitDate(), QDate(2021, 7, 1));
  EXPECT_EQ(value(pg_.conn(), QStringLiteral("SELECT InputMemo FROM LogRecord")),
            QStringLiteral("用户登录,"));

  auto sys = set_.openSystem();
  const QString memo = value(*sys, QStringLiteral("SELECT CompMemo FROM company"));
  EXPECT_TRUE(memo.startsWith(QStringLiteral("zk2$"))) << "the scrambled password is stored again, protected";
  EXPECT_EQ(revealSecret(memo).plain, pg_.password());

  // The column now takes the hash: a changed password is stored and checks.
  user_->setMyType(svcPassword);
  ui_.onModal<frmPWD>([this](frmPWD& f) {
    f.txtPassword[2]->setText(QStringLiteral("boss"));
    f.cmdOK_Click();
    f.txtPassword[0]->setText(QStringLiteral("boss-2"));
    f.txtPassword[1]->setText(QStringLiteral("boss-2"));
    ui_.answer(ui::vbOK);
    f.cmdOK_Click();
  });
  user_->Refresh();
  const QString stored =
      value(pg_.conn(), QStringLiteral("SELECT Password FROM employees WHERE manager = 1"));
  EXPECT_TRUE(isPasswordHash(stored));
  EXPECT_TRUE(checkPassword(stored, QStringLiteral("boss-2")));
}

// What an earlier version stored on a PostgreSQL set: the owner's password hashed in the
// older form in a column just wide enough for it, the server's password sealed in the
// older form. The login opens the set with it and stores the owner's password anew, the
// column widened first; the registration is sealed anew when it is saved.
TEST_F(SqlServerLogin, OlderFormsLogInAndThePasswordIsStoredAnew) {
  db::Connection& pg = pg_.conn();
  const QString older = olderPasswordHash(QStringLiteral("boss"));
  pg.execute(QStringLiteral("ALTER TABLE employees ALTER COLUMN Password TYPE VARCHAR(90)"));
  pg.execute(QStringLiteral("UPDATE employees SET Password = ? WHERE manager = 1"), {older});
  auto sys = set_.openSystem();
  const QString sealed = olderSealedSecret(pg_.password());
  sys->execute(QStringLiteral("UPDATE company SET CompMemo = ?"), {sealed});
  ui_.onModal<frmLogin>([](frmLogin& f) {
    f.cboUserName->setEditText(kOwner);
    f.txtPassword->setText(QStringLiteral("boss"));
    f.cmdOK_Click();
  });
  user_->Refresh();
  EXPECT_EQ(user_->UserName(), kOwner);
  EXPECT_EQ(user_->Password(), pg_.password());
  EXPECT_EQ(value(*sys, QStringLiteral("SELECT CompMemo FROM company")), sealed) << "kept until it is saved";
  const QString renewed = value(pg, QStringLiteral("SELECT Password FROM employees WHERE manager = 1"));
  EXPECT_TRUE(renewed.startsWith(QStringLiteral("$argon2id$"))) << renewed.toStdString();
  EXPECT_TRUE(checkPassword(renewed, QStringLiteral("boss")));
  EXPECT_GE(value(pg, QStringLiteral("SELECT character_maximum_length FROM information_schema.columns WHERE"
                                     " table_schema = current_schema() AND table_name = 'employees' AND column_name = 'password'"))
                .toInt(),
            kPasswordColumnLen);

  // Saved in the registrations window by the owner logged in: sealed in the new form.
  user_->setMyType(svcSqlSets);
  ui_.onModal<frmConn>([this](frmConn& f) {
    EXPECT_EQ(f.txtConn[3]->text(), pg_.password());
    EXPECT_TRUE(f.mayChangeCurrent());
    ui_.answer(ui::vbOK);
    f.cmdAction_Click(1);
  });
  user_->Refresh();
  const QString memo = value(*sys, QStringLiteral("SELECT CompMemo FROM company"));
  EXPECT_TRUE(memo.startsWith(QStringLiteral("zk2$"))) << memo.toStdString();
  EXPECT_EQ(revealSecret(memo).plain, pg_.password());
}

// --- Several stations on one server set ------------------------------------------------

// Workstations of one installation: one program folder (one system database) and one
// server that takes a login only with its password; each station its own settings
// folder, so its own key and its own copies.
class ServerStations : public UserTest {
 protected:
  void SetUp() override {
    ZK_REQUIRE_PG_SERVER(server_);
    ASSERT_TRUE(server_.requirePassword());
    auto pg = server_.createDatabase(QStringLiteral("acc"));
    ASSERT_TRUE(pg);
    for (const db::TableDecl& t : tables()) db::ensureTable(*pg, t);
    pg->execute(
        QStringLiteral("INSERT INTO employees (employCode, simplename, Employee, DeptYesNo, LoginList, "
                       "manager, userpower, Password) VALUES ('000', 'SYSTEM', ?, 2, 1, 1, '1', 'boss')"),
        {kOwner});
    pg->execute(QStringLiteral("INSERT INTO SystemSets (fID, FullName, CompDate, moneyCode) "
                               "VALUES (1, '服务器公司', '2021-07-01', 'USD')"));
    pg->close();
  }

  // A program started on station i: nothing kept in memory from another station.
  void start(int i, int myType) {
    user_.reset();
    state().conn.reset();
    state().sysConn.reset();
    resetState();
    forgetOwnerLogin();
    qputenv("ZK_SETTINGS_DIR", folders_[i].path().toUtf8());
    user_ = std::make_unique<zkUser>();
    user_->setMachine(QStringLiteral("PC-%1").arg(i + 1));
    user_->setPowerPath(set_.systemPath());
    user_->setSQLData(1);
    user_->setMyType(myType);
  }

  // 设置 on station i: the first registration's password box is given password and the
  // registration is saved (新建 when there is none yet, else 修改).
  void savePassword(int i, const QString& password) {
    start(i, svcSqlSets);
    ui_.onModal<frmConn>([this, password](frmConn& f) {
      const bool fresh = f.cboCompany->count() == 0;
      if (fresh) {
        f.cboCompany->setEditText(QStringLiteral("服务器套帐"));
        f.txtConn[0]->setText(server_.server());
        f.txtConn[1]->setText(QStringLiteral("acc"));
        f.txtConn[2]->setText(server_.user());
      }
      f.txtConn[3]->setText(password);
      ui_.answer(ui::vbOK);
      f.cmdAction[fresh ? 0 : 1]->click();
    });
    user_->Refresh();
  }

  // The owner logs in on station i by the window's buttons, typing typed at the prompts
  // that ask for the server's password; answers the prompts' texts.
  QStringList logIn(int i, const QStringList& typed = {}) {
    start(i, svcLogin);
    for (const QString& t : typed) t.isNull() ? ui_.cancelInput() : ui_.answerInput(t);
    const qsizetype before = ui_.promptTexts().size();
    ui_.onModal<frmLogin>([](frmLogin& f) {
      f.cboUserName->setEditText(kOwner);
      f.txtPassword->setText(QStringLiteral("boss"));
      f.cmdOK->click();
    });
    user_->Refresh();
    EXPECT_EQ(user_->UserName(), kOwner) << "station " << i + 1;
    EXPECT_EQ(user_->Password(), server_.password()) << "station " << i + 1;
    return ui_.promptTexts().mid(before);
  }

  static bool holds(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(text);
  }

  testing::PgServer server_;
  QTemporaryDir folders_[3];
};

TEST_F(ServerStations, EachStationTypesTheServersPasswordOnceWhoeverSavedItLast) {
  const QString pw = server_.password();
  savePassword(0, pw);
  // Station 2 cannot read what station 1 sealed: it is told so and types it, which its own
  // settings keep; the row stays as station 1 saved it.
  ui_.answer(ui::vbOK);
  savePassword(1, pw);
  EXPECT_EQ(ui_.shownTexts().value(1), QStringLiteral("[服务器套帐]: 已保存的连接口令无法解读，请重新输入 !"));

  for (int i : {0, 1, 1, 0, 0, 1}) EXPECT_EQ(logIn(i), QStringList()) << "station " << i + 1 << " asked";

  // A station with no copy is asked, with a text that says so; a cancelled prompt is no
  // failure of the set, a wrong password is named as refused, and what opens is kept.
  const QString ask = QStringLiteral("[服务器套帐] 本站点尚无该套帐可用的连接口令，请输入登录口令：");
  const QString refused = QStringLiteral("[服务器套帐] 数据库服务器拒绝了登录，请重新输入登录口令：");
  EXPECT_EQ(logIn(2, {QString(), QStringLiteral("nope"), pw}), (QStringList{ask, ask, refused}));
  for (int i : {2, 0, 1, 2}) EXPECT_EQ(logIn(i), QStringList()) << "station " << i + 1 << " asked";

  state().sysConn.reset();
  for (const QByteArray& text : {pw.toUtf8(), shiftPassword(pw, 0).toUtf8()}) {
    EXPECT_FALSE(holds(set_.systemPath(), text)) << "the system database shows the password";
    for (const QTemporaryDir& folder : folders_)
      for (const QString& file : QDir(folder.path()).entryList(QDir::Files))
        EXPECT_FALSE(holds(QDir(folder.path()).filePath(file), text)) << file.toStdString();
  }
}

// 设置 on a station that could not open the set, or for a user who is not the set's owner,
// takes only that station's own password; the owner logged in, or his password checked at
// the login, changes and deletes the registration, asked first.
TEST_F(ServerStations, OnlyTheSetsOwnerChangesOrDeletesTheRegistration) {
  const QString pw = server_.password();
  {
    auto pg = server_.connect(QStringLiteral("acc"));
    ASSERT_TRUE(pg);
    pg->execute(QStringLiteral("INSERT INTO employees (employCode, simplename, Employee, DeptYesNo, LoginList, "
                               "manager, userpower, Password) VALUES ('001', 'LKJ', '李会计', 2, 1, 0, '1010', 'clerk')"));
  }
  savePassword(0, pw);
  auto sys = set_.openSystem();
  auto memo = [&sys] { return value(*sys, QStringLiteral("SELECT CompMemo FROM company WHERE CompName = '服务器套帐'")); };
  const QString sealed = memo();
  const QString refused =
      QStringLiteral("服务器套帐：只有该套帐的系统负责人登录后才可修改或删除其连接，本站点只可保存自己的连接口令！");

  // Station 2, a fresh settings folder: the prompt cancelled, 设置 shows.
  start(1, svcLogin);
  ui_.cancelInput();
  ui_.answer(ui::vbOK);  // the row's password does not open here
  ui_.onModal<frmConn>([&](frmConn& f) {
    EXPECT_FALSE(f.cmdAction[2]->isEnabled());
    EXPECT_TRUE(f.cmdConn->isEnabled());
    ui_.answer(ui::vbOK);
    f.cmdAction_Click(2);
    f.txtConn[3]->setText(pw);
    ui_.answer(ui::vbOK);
    f.cmdAction[1]->click();
  });
  ui_.onModal<frmLogin>([&](frmLogin& f) {
    EXPECT_TRUE(f.cmdSet->isVisibleTo(&f));
    f.cmdSet->click();
    EXPECT_TRUE(f.cmdOK->isEnabled()) << "the station's own password opens the set";
    f.cboUserName->setEditText(QStringLiteral("李会计"));
    f.txtPassword->setText(QStringLiteral("clerk"));
    f.cmdOK->click();
  });
  user_->Refresh();
  EXPECT_EQ(user_->UserName(), QStringLiteral("李会计"));
  EXPECT_EQ(ui_.shownTexts().mid(1),
            (QStringList{QStringLiteral("[服务器套帐]: 已保存的连接口令无法解读，请重新输入 !"), refused, QStringLiteral("服务器套帐：本站点的连接口令已保存！")}));
  EXPECT_EQ(memo(), sealed);

  // The clerk logged in.
  user_->setMyType(svcSqlSets);
  ui_.onModal<frmConn>([&](frmConn& f) {
    EXPECT_FALSE(f.cmdAction[2]->isEnabled());
    ui_.answer(ui::vbOK);
    f.cmdAction_Click(2);
  });
  user_->Refresh();
  EXPECT_EQ(ui_.shownTexts().back(), refused);
  EXPECT_EQ(memo(), sealed);

  // At the login window: the owner's password typed, and then a wrong one.
  start(0, svcLogin);
  ui_.onModal<frmConn>([](frmConn& f) { EXPECT_TRUE(f.cmdAction[2]->isEnabled()); });
  ui_.onModal<frmConn>([](frmConn& f) { EXPECT_FALSE(f.cmdAction[2]->isEnabled()); });
  ui_.onModal<frmLogin>([](frmLogin& f) {
    f.cboUserName->setEditText(kOwner);
    f.txtPassword->setText(QStringLiteral("boss"));
    f.txtPassword_LostFocus();
    ASSERT_TRUE(f.cmdSet->isVisibleTo(&f));
    f.cmdSet->click();
    f.txtPassword->setText(QStringLiteral("bos"));
    f.cmdSet_Click();
    f.cmdCancel->click();
  });
  user_->Refresh();

  // The owner logged in on station 2 deletes it: asked first, 否 keeps it.
  logIn(1);
  user_->setMyType(svcSqlSets);
  ui_.onModal<frmConn>([&](frmConn& f) {
    ASSERT_TRUE(f.cmdAction[2]->isEnabled());
    ui_.answer(ui::vbNo);
    f.cmdAction[2]->click();
    EXPECT_EQ(memo(), sealed);
    ui_.answer(ui::vbYes);
    ui_.answer(ui::vbOK);
    f.cmdAction[2]->click();
  });
  user_->Refresh();
  const QString ask = QStringLiteral("确认删除套帐（连接）[服务器套帐] ？");
  EXPECT_EQ(ui_.shownTexts().mid(ui_.shownTexts().size() - 3),
            (QStringList{ask, ask, QStringLiteral("服务器套帐：套帐（连接）删除完毕！")}));
  EXPECT_EQ(value(*sys, QStringLiteral("SELECT COUNT(*) FROM company")), QStringLiteral("0"));
}

// Whoever opens the registrations window, the owner is known by his login at this station,
// not by the values a caller hands in: 套帐新建 hands in the template and the program's
// version. His log-out, and anyone else's login, take the owner's rights away.
TEST_F(ServerStations, TheOwnerIsKnownByHisLoginWhicheverWayTheWindowOpens) {
  savePassword(0, server_.password());
  {
    auto pg = server_.connect(QStringLiteral("acc"));
    ASSERT_TRUE(pg);
    pg->execute(QStringLiteral("INSERT INTO employees (employCode, simplename, Employee, DeptYesNo, LoginList, "
                               "manager, userpower, Password) VALUES ('001', 'LKJ', '李会计', 2, 1, 0, '1', 'clerk')"));
  }
  // 删除 offered by the window of 套帐新建 (how the host opens it) and of 系统设置.
  auto offered = [this](int myType) {
    bool enabled = false;
    const QString path = user_->UserPath(), name = user_->UserName();
    if (myType == svcNewAccountSet) {
      user_->setUserPath(QDir(set_.dir()).filePath(QStringLiteral("data/Sample_B.mdb")));
      user_->setUserName(QStringLiteral("2.6.0"));
      ui_.answer(ui::vbOK);  // how a server set is made
    }
    user_->setMyType(myType);
    ui_.onModal<frmConn>([&enabled](frmConn& f) { enabled = f.cmdAction[2]->isEnabled(); });
    user_->Refresh();
    user_->setUserPath(path);
    user_->setUserName(name);
    return enabled;
  };
  const int ways[] = {svcNewAccountSet, svcSqlSets};
  logIn(0);
  for (int way : ways) EXPECT_TRUE(offered(way)) << "the owner logged in, way " << way;
  user_->setMyType(svcLogout);
  user_->Refresh();
  for (int way : ways) EXPECT_FALSE(offered(way)) << "logged out, way " << way;

  logIn(0);
  start(0, svcLogin);
  ui_.onModal<frmLogin>([](frmLogin& f) {
    f.cboUserName->setEditText(QStringLiteral("李会计"));
    f.txtPassword->setText(QStringLiteral("clerk"));
    f.cmdOK->click();
  });
  user_->Refresh();
  ASSERT_EQ(user_->UserName(), QStringLiteral("李会计"));
  for (int way : ways) EXPECT_FALSE(offered(way)) << "a clerk logged in after him, way " << way;
  // The owner's name handed in by a caller is no login of his.
  user_->setUserName(kOwner);
  user_->setZgName(kOwner);
  EXPECT_FALSE(offered(svcSqlSets));
}

// Chosen while the server is stopped, the set opens by 确定 once the server is back.
TEST_F(ServerStations, TheLoginOpensTheSetByOkOnceTheServerIsBack) {
  savePassword(0, server_.password());
  start(0, svcLogin);
  ASSERT_TRUE(server_.stop());
  ui_.answer(ui::vbOK);
  ui_.onModal<frmLogin>([this](frmLogin& f) {
    EXPECT_TRUE(f.cmdOK->isEnabled());
    ASSERT_TRUE(server_.start());
    f.cboUserName->setEditText(kOwner);
    f.txtPassword->setText(QStringLiteral("boss"));
    f.cmdOK->click();
  });
  user_->Refresh();
  EXPECT_TRUE(ui_.shownTexts().value(1).startsWith(QStringLiteral("无法打开套帐 "))) << ui_.shownTexts().value(1).toStdString();
  EXPECT_EQ(user_->UserName(), kOwner);
}

// A wrong password in the registrations window: the test and the creation say that the
// server refused the login, and put the focus into the password box.
TEST_F(ServerStations, TestAndCreationNameARefusedLogin) {
  start(0, svcSqlSets);
  for (const auto& step : {std::pair{&frmConn::cmdConn, "acc"}, std::pair{&frmConn::cmdSetup, "fresh"}}) {
    const auto button = step.first;
    const char* database = step.second;
    ui_.answer(ui::vbOK);
    ui_.onModal<frmConn>([this, button, database](frmConn& f) {
      f.txtConn[0]->setText(server_.server());
      f.txtConn[1]->setText(QString::fromLatin1(database));
      f.txtConn[2]->setText(server_.user());
      f.txtConn[3]->setText(QStringLiteral("nope"));
      (f.*button)->click();
      EXPECT_TRUE(f.txtConn[3]->hasFocus() || f.focusWidget() == f.txtConn[3]);
    });
    user_->Refresh();
  }
  EXPECT_EQ(ui_.shownTexts(), QStringList(2, QStringLiteral("数据库服务器拒绝了登录，请确认登录名和登录口令！")));
  for (const testing::Shown& box : ui_.shown()) EXPECT_EQ(box.title, QStringLiteral("SQL Server 数据库连接"));
  EXPECT_EQ(server_.connect(QStringLiteral("fresh")), nullptr) << "nothing made";
}

// With the server stopped, both buttons say it cannot be reached (not that the login was
// refused) and put the focus in the server's box.
TEST_F(ServerStations, TestAndCreationNameAServerOutOfReach) {
  start(0, svcSqlSets);
  ASSERT_TRUE(server_.stop());
  for (const auto& step : {std::pair{&frmConn::cmdConn, "acc"}, std::pair{&frmConn::cmdSetup, "fresh"}}) {
    const auto button = step.first;
    const char* database = step.second;
    ui_.answer(ui::vbOK);
    ui_.onModal<frmConn>([this, button, database](frmConn& f) {
      f.txtConn[0]->setText(server_.server());
      f.txtConn[1]->setText(QString::fromLatin1(database));
      f.txtConn[2]->setText(server_.user());
      f.txtConn[3]->setText(server_.password());
      (f.*button)->click();
      EXPECT_TRUE(f.txtConn[0]->hasFocus() || f.focusWidget() == f.txtConn[0]);
    });
    user_->Refresh();
  }
  ASSERT_TRUE(server_.start());
  EXPECT_EQ(ui_.shownTexts(),
            QStringList(2, QStringLiteral("无法连接数据库服务器，请确认服务器名称是否正确、服务器是否已启动、网络是否连通！")));
  EXPECT_EQ(server_.connect(QStringLiteral("fresh")), nullptr) << "nothing made";
}

}  // namespace
}  // namespace zk_User::test
