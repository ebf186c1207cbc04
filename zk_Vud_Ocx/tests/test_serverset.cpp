// A server account set made by the connection window's initialization takes an in-bill at
// once: the bill types and the inventory settings come over with the template's rows.
#include "BillWindow.h"
#include "VudTest.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/PgFixture.h"
#include "testing/TempSettings.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_User/UserState.h"
#include "zk_User/frmConn.h"
#include "zk_Vud_Ocx/frmDj02.h"
#include "zk_Vud_Ocx/mdlDjApprove.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zk_Vud_Ocx::test {
namespace {

void pump() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void press(int key, const QString& text = QString()) {
  testing::pressKey(key, text);
  pump();
}

class ServerSetBill : public ::testing::Test {
 protected:
  void SetUp() override {
    ZK_REQUIRE_PG(pg_);
    ::testing::ensureApplication();
    QDir(app_.path()).mkpath(QStringLiteral("data"));
    for (const char* f : {"zkSet.mdb", "data/Sample_B.mdb"}) {
      const QString to = app_.path() + u'/' + QLatin1String(f);
      ASSERT_TRUE(QFile::copy(::testing::AccountSetFixture::appPath() + u'/' + QLatin1String(f), to)) << f;
      QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
    database_ = QStringLiteral("zkbill_%1").arg(QRandomGenerator::global()->generate());
    zk_User::UserState& s = zk_User::state();
    s.SQLData = 1;
    s.PowerPath = app_.path() + QStringLiteral("/zkSet.mdb");
    ASSERT_EQ(db::openConnection(0, s.sysConn, s.PowerPath, db::accountSetPassword(), QStringLiteral("admin"), {}), 1);
  }
  void TearDown() override {
    setVudConnection(nullptr);
    if (conn_) conn_->close();
    zk_User::state().sysConn.reset();
    zk_User::resetState();
    if (pg_.ok()) pg_.conn().executeTolerant(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database_));
  }
  QString value(const QString& sql, const db::Params& p = {}) {
    db::Recordset rs = conn_->open(sql, p);
    return rs.EOF_() ? QString() : rs[0].toString();
  }

  ::testing::TempSettings settings_;
  testing::PgFixture pg_;
  QTemporaryDir app_;
  QString database_;
  std::shared_ptr<db::Connection> conn_;
  ScopedRecord record_;
  ::testing::UiDriver ui_;
};

TEST_F(ServerSetBill, AnInBillIsSavedAndApprovedAtOnce) {
  {
    zk_User::frmConn f;
    f.ensureLoaded();
    f.txtConn[0]->setText(pg_.server());
    f.txtConn[1]->setText(database_);
    f.txtConn[2]->setText(pg_.user());
    f.txtConn[3]->setText(pg_.password());
    ui_.answer(ui::vbOK);
    f.cmdSetup_Click();
  }
  ASSERT_EQ(ui_.shownTexts(),
            QStringList{QStringLiteral("SQL Server 数据库初始化操作完毕，请确认“新建”该数据库的连接！")});
  ASSERT_EQ(db::openConnection(1, conn_, pg_.server(), pg_.password(), pg_.user(), database_), 1);
  EXPECT_EQ(value("SELECT COUNT(*) FROM tVUD_InvSet WHERE fSetNo = 1"), "1") << "the in-bill's type came along";
  // What the clerk sets up first: a warehouse and a product.
  conn_->execute("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkMemo, fCkType0, fCkFlag) VALUES ('01', '总仓', '', 1, 0)");
  conn_->execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpUnit, fCpPrice0, fCpFlag) "
                 "VALUES (1, 'A01', '螺丝', '个', 10, 0)");
  conn_->execute("INSERT INTO cards (fID, BoxID, CompCode, CompName, name, fType0) "
                 "VALUES (2, 1, 'K1', '华东公司', '王经理', 1)");
  setVudConnection(conn_);
  VudRecord& r = vud();
  r.UserName = r.ZgName = QStringLiteral("系统负责人");
  r.myPower = QString(460, QLatin1Char('1'));
  setSQLData(1);

  auto f = openBill(1);
  f->show();
  f->activateWindow();
  f->txtKhSeek->setFocus();
  pump();
  for (QChar c : QStringLiteral("华东")) press(Qt::Key_unknown, QString(c));
  press(Qt::Key_Return);
  ASSERT_TRUE(f->cboKhList->currentText().startsWith(QStringLiteral("华东公司")));
  f->Grid2_EditChange(1, 1);
  QAbstractItemModel* m = f->Grid2->view()->model();
  m->setData(m->index(0, 0), QStringLiteral("A01"), Qt::EditRole);
  bool cancel = false;
  f->Grid2_LeaveCell(1, 1, 2, 1, cancel);
  f->Grid2->SetValue(6, 1, 3.0);
  const size_t mark = ui_.shown().size();
  ui_.answer(ui::vbOK);  // ...：入库单新增，确定？
  ui_.answer(ui::vbNo);  // 单据新增完毕。打印本张单据？
  f->cmdSave_Click();
  QStringList said;
  for (size_t i = mark; i < ui_.shown().size(); ++i) said << ui_.shown()[i].text;
  ASSERT_EQ(said.size(), 2) << said.join(" | ").toStdString();
  EXPECT_TRUE(said[0].endsWith(QStringLiteral("：入库单新增，确定？"))) << said[0].toStdString();
  EXPECT_EQ(said[1], QStringLiteral("单据新增完毕。打印本张单据？"));
  const QString id = value("SELECT fInvID FROM tVUD_CkDj01 WHERE fInvType = 1");
  ASSERT_FALSE(id.isEmpty()) << "the bill is stored";
  EXPECT_EQ(value("SELECT COUNT(*) FROM tVUD_CkDj02 WHERE fInvID = ?", {id.toInt()}), "1");
  f->hide();
  f.reset();

  EXPECT_TRUE(approveBill(1, id.toInt(), 0, false, false));
  EXPECT_EQ(value("SELECT fInvSHR FROM tVUD_CkDj01 WHERE fInvID = ?", {id.toInt()}), "系统负责人");
}

}  // namespace
}  // namespace zk_Vud_Ocx::test
