// The personnel basic page on a server stopped and started under it: a save while it is
// down is refused with the page's own message, keeps every typed value and the page open;
// the same page stores once the server is back, without a new login.
#include "RsSetTest.h"

#include "com/Registry.h"
#include "db/Probes.h"
#include "testing/PgServer.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Rs_Ocx/frmRs_PersonBasic.h"

#include <QLineEdit>

namespace zk_Rs_Ocx::test {
namespace {

class BasicServerGone : public RsSetTest {
 protected:
  void SetUp() override {
    ZK_REQUIRE_PG_SERVER(server_);
    conn_ = server_.createDatabase(QStringLiteral("zkstaff"));
    ASSERT_TRUE(conn_);
    testing::ensureApplication();
    makeTables(conn());
    for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(conn(), t);
    connect();
    asManager().CompName = QStringLiteral("某公司");
    conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '办公室', 0)"));
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, funit, fRz, fzt, fPhone, "
                                  "fSpday) VALUES ('0006', '赵六', '01', '办公室', '总公司', '文员', 1, '000', '2024-01-01')"));
    rs().curStaffCode = QStringLiteral("0006");
  }
  QString phone() { return db::getSqlValue(conn(), "SELECT fPhone FROM tRsBasic WHERE fCode = '0006'"); }
  com::ScopedFactory users_{QStringLiteral("zkUser_ADO.zkUser"), [] { return std::make_unique<UsersRecorder>(); }};
  testing::UiDriver ui_;
  testing::PgServer server_;
};

TEST_P(BasicServerGone, ASaveWhileDownKeepsTheTypedValuesOneAfterItIsBackStores) {
  frmRs_PersonBasic f;
  f.editState = 2;
  f.ensureLoaded();
  ASSERT_EQ(f.Text2[1]->text(), QStringLiteral("赵六"));
  f.Text2[12]->setText(QStringLiteral("111"));

  ASSERT_TRUE(server_.stop());
  ui_.answer(ui::vbOK);
  f.cmdOK_Click();
  ASSERT_FALSE(ui_.shownTexts().isEmpty());
  EXPECT_EQ(ui_.shownTexts().last(), QStringLiteral("数据存盘错误，操作取消！"));
  EXPECT_EQ(f.editState, 2);
  EXPECT_EQ(f.Text2[12]->text(), QStringLiteral("111"));

  ASSERT_TRUE(server_.start());
  EXPECT_EQ(phone(), QStringLiteral("000")) << "nothing stored while down";
  ui_.answer(ui::vbOK);
  f.cmdOK_Click();
  EXPECT_EQ(ui_.shownTexts().last(), QStringLiteral("赵六: 员工修改完毕！"));
  EXPECT_EQ(phone(), QStringLiteral("111"));
}

INSTANTIATE_TEST_SUITE_P(Server, BasicServerGone, ::testing::Values(db::Engine::PostgreSQL), ::testing::engineName);

}  // namespace
}  // namespace zk_Rs_Ocx::test
