// The card window on account sets as a user gets them: the demo company's set that ships
// with the program, and a server set created on PostgreSQL. Each is logged into through
// the users control and the window opens its own connection from that login.
#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/PgFixture.h"
#include "testing/Screenshot.h"
#include "testing/TempSettings.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kh_Ocx/frmKh.h"
#include "zk_Kh_Ocx/mdlKhBasic.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_User/ServiceHooks.h"
#include "zk_User/UserState.h"
#include "zk_User/frmConn.h"
#include "zk_User/frmLogin.h"
#include "zk_User/zkUser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zk_Kh_Ocx::test {
namespace {

const QString kOwner = QStringLiteral("系统负责人");

class SetLogin : public ::testing::Test {
 protected:
  SetLogin() {
    testing::ensureApplication();
    // A program folder as run.sh makes it: the system database and the account sets.
    QDir(app_.path()).mkpath(QStringLiteral("data"));
    for (const char* f : {"zkSet.mdb", "data/Sample_B.mdb", "data/sample.mdb"}) {
      const QString to = app_.path() + u'/' + QLatin1String(f);
      EXPECT_TRUE(QFile::copy(testing::AccountSetFixture::appPath() + u'/' + QLatin1String(f), to)) << f;
      QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
    setKhConnection(nullptr);
  }
  ~SetLogin() override {
    if (frmKh* f = frmKh::instance()) f->unload();
    unloadEmptyForm();
    setKhConnection(nullptr);
    user_.reset();
    zk_User::resetState();
  }
  QString systemPath() const { return app_.path() + QStringLiteral("/zkSet.mdb"); }

  // The owner logs into the company; the card library takes the login as the host hands it on.
  void login(const QString& company, int sqlData) {
    ui_.onModal<zk_User::frmLogin>([company](zk_User::frmLogin& f) {
      if (!company.isEmpty()) {
        f.cboCompany->setCurrentText(company);
        f.cboCompany_Click();
      }
      f.cboUserName->setEditText(kOwner);
      f.txtPassword->setText(QString());
      f.cmdOK_Click();
    });
    user_->setMyType(zk_User::svcLogin);
    user_->setPowerPath(systemPath());
    user_->setSQLData(int16_t(sqlData));
    if (sqlData == 0) user_->setPassword(db::accountSetPassword());
    user_->Refresh();
    ASSERT_EQ(user_->UserName(), kOwner);
    static_cast<com::LoginContext&>(kh()) = user_->context();
    kh().PowerPath = app_.path();
  }

  testing::TempSettings settings_;
  QTemporaryDir app_;
  testing::UiDriver ui_;
  std::unique_ptr<zk_User::zkUser> user_ = std::make_unique<zk_User::zkUser>();
};

using DemoSetCardWindow = SetLogin;

TEST_F(DemoSetCardWindow, DemoCompanyOpensOnItsCardsWhileTheTemplateHasNone) {
  std::shared_ptr<db::Connection> templ;
  ASSERT_EQ(db::openConnection(0, templ, app_.path() + "/data/Sample_B.mdb", db::accountSetPassword(), "admin", {}), 1);
  EXPECT_EQ(templ->open("select count(*) from cards")[0].toLong(), 0);
  templ->close();

  login({}, 0);
  EXPECT_EQ(kh().UserPath, app_.path() + "/data/sample.mdb");
  frmKh* f = frmKh::openWindow(-1, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_GE(f->totleQty, 30);
  EXPECT_EQ(f->selectQty, f->totleQty) << "every demo card is selected";
  EXPECT_EQ(f->listModel()->rowCount(), f->selectQty);
  EXPECT_FALSE(f->txtName2->text().isEmpty());
  EXPECT_FALSE(f->cboCity2->currentText().isEmpty());
  EXPECT_EQ(f->cboBoxID->count(), 2);
  f->resize(1100, 720);
  testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/kh_demo_set.png"));
}

class ServerSetCardWindow : public SetLogin {
 protected:
  void SetUp() override {
    ZK_REQUIRE_PG(pg_);
    database_ = QStringLiteral("zkkh_%1").arg(QRandomGenerator::global()->generate());
  }
  void TearDown() override {
    if (frmKh* f = frmKh::instance()) f->unload();
    setKhConnection(nullptr);
    if (pg_.ok()) pg_.conn().executeTolerant(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database_));
  }
  testing::PgFixture pg_;
  QString database_;
};

TEST_F(ServerSetCardWindow, CreatedSetLogsInAndListsItsCards) {
  // Created and registered as the owner does it in the connection window.
  zk_User::state().SQLData = 1;
  zk_User::state().PowerPath = systemPath();
  {
    std::shared_ptr<db::Connection> sys;
    ASSERT_EQ(db::openConnection(0, sys, systemPath(), db::accountSetPassword(), "admin", {}), 1);
    zk_User::state().sysConn = sys;
    zk_User::frmConn f;
    f.ensureLoaded();
    f.txtConn[0]->setText(pg_.server());
    f.txtConn[1]->setText(database_);
    f.txtConn[2]->setText(pg_.user());
    f.txtConn[3]->setText(pg_.password());
    ui_.answer(ui::vbOK);
    f.cmdSetup_Click();
    f.cboCompany->setEditText(QStringLiteral("服务器套帐"));
    ui_.answer(ui::vbOK);
    f.cmdAction_Click(0);
  }
  zk_User::state().sysConn.reset();
  ASSERT_EQ(ui_.shownTexts().size(), 2) << ui_.shownTexts().join(" | ").toStdString();

  std::shared_ptr<db::Connection> c;
  ASSERT_EQ(db::openConnection(1, c, pg_.server(), pg_.password(), pg_.user(), database_), 1);
  // The pinyin readings came along: a new card's search code is filled.
  EXPECT_EQ(getPyCodes(*c, QStringLiteral("张三")), QStringList{QStringLiteral("ZS")});
  const char* const names[] = {"张三", "李四", "阿明", "王五"};
  for (int i = 0; i < 4; ++i)
    c->execute("INSERT INTO cards (fID, BoxID, name, compname, cityname, toprint, type) VALUES (?, 1, ?, ?, ?, ?, '2')",
               {i + 2, QString::fromUtf8(names[i]), QStringLiteral("公司%1").arg(i), QStringLiteral("上海市"), i < 3 ? 1 : 0});
  c->close();

  login(QStringLiteral("服务器套帐"), 1);
  EXPECT_EQ(kh().Default, database_);
  frmKh* f = frmKh::openWindow(-1, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->totleQty, 4);
  EXPECT_EQ(f->selectQty, 3);
  EXPECT_EQ(f->statusText(3), "选入卡片: 3 张");
  QStringList listed;
  for (int r = 0; r < f->listModel()->rowCount(); ++r)
    for (int col = 0; col < f->listModel()->columnCount(); ++col)
      if (f->listModel()->columns()[size_t(col)].field.compare("name", Qt::CaseInsensitive) == 0)
        listed << f->listModel()->data(f->listModel()->index(r, col), Qt::DisplayRole).toString();
  EXPECT_EQ(listed, (QStringList{"阿明", "李四", "张三"})) << "pinyin order on the server too";
  EXPECT_EQ(f->txtName2->text(), "阿明");
  // The search panel's condition runs on the server as well.
  f->seekCheck("name")->setChecked(true);
  f->seekText("name")->setText("王*");
  ui_.answer(ui::vbYes);
  f->seekCards();
  EXPECT_EQ(f->selectQty, 4);
  EXPECT_TRUE(f->listError.isEmpty()) << f->listError.toStdString();
  ui_.answer(ui::vbNo);
  f->unload(ui::vbFormControlMenu);
}

}  // namespace
}  // namespace zk_Kh_Ocx::test
