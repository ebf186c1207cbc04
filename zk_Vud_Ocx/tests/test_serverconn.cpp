// The bill window on a server that is stopped and started under it: a save while it is
// down says so in the program's words, stores nothing and keeps the bill as typed; the
// same window stores it once the server is back, without a new login.
#include "BillWindow.h"
#include "MasterTest.h"

#include "db/Probes.h"
#include "grid/Grid.h"
#include "testing/PgServer.h"
#include "ui/MsgBox.h"
#include "zk_Vud_Ocx/frmDj02.h"
#include "zk_Vud_Ocx/mdlDjApprove.h"

#include <QAbstractItemModel>
#include <QDateEdit>
#include <QPushButton>
#include <QTableView>

namespace zk_Vud_Ocx::test {
namespace {

class BillServerGone : public MasterTest {
 protected:
  void SetUp() override {
    ZK_REQUIRE_PG_SERVER(server_);
    conn_ = server_.createDatabase(QStringLiteral("zkbills"));
    ASSERT_TRUE(conn_);
    prepare();
    billSettings();
    vud().periodStart = QDate(2024, 3, 1);
    conn().execute("INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetName, fSetAutoNo, fSetTjType, fSetKhType, fSetCkType1,"
                   " fSetCkType2, fSetCrType1, fSetDjType1, fSetDjType2, fSetHbSl_, fSetKc_, fSetJy_, fSetDjBack_,"
                   " fSetNoUse_) VALUES (1, 1, '入库单', 'RKXXXX', 1, -1, 0, -1, 1, 1, 1, 0, 1, '0', '0', 0)");
    warehouse("01", QStringLiteral("总仓"));
    conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpGG, fCpUnit, fCpPrice0, fCpPrice1, fCpPrice2,"
                   " fCpPrice3, fCpFlag, fCkName) VALUES (1, 'A01', '螺丝', 'M3', '个', 10, 12, 13, 14, 0, '总仓')");
  }
  void typeCell(frmDj02& f, int col, int row, const QString& text) {
    f.Grid2_EditChange(col, row);
    QAbstractItemModel* m = f.Grid2->view()->model();
    EXPECT_TRUE(m->setData(m->index(row - 1, col - 1), text, Qt::EditRole)) << col << "," << row;
    bool cancel = false;
    f.Grid2_LeaveCell(col, row, col + 1, row, cancel);
  }
  int bills() { return db::getSqlValue(conn(), "SELECT count(*) FROM tVUD_CkDj01").toInt(); }
  int lines() { return db::getSqlValue(conn(), "SELECT count(*) FROM tVUD_CkDj02").toInt(); }
  testing::PgServer server_;
};

TEST_P(BillServerGone, ASaveWhileDownStoresNothingAndKeepsTheBillOneAfterItIsBackStores) {
  auto f = openBill(1);
  f->DTPicker1->setDate(QDate(2024, 3, 5));
  f->DTPicker1_LostFocus();
  typeCell(*f, 1, 1, "A01");
  typeCell(*f, 6, 1, "2");
  const QString number = f->txtNo->text();

  ASSERT_TRUE(server_.stop());
  const size_t mark = ui_.shown().size();
  ui_.answer(ui::vbOK);  // the save question
  ui_.answer(ui::vbOK);
  f->cmdSave->click();
  const QStringList down = shownSince(mark);
  ASSERT_EQ(down.size(), 2) << down.join(" | ").toStdString();
  EXPECT_EQ(down.last(), QStringLiteral("系统存盘错误，操作已经取消！\n") + db::Error::kindText(db::ErrorKind::Lost, 0))
      << down.join(" | ").toStdString();
  for (const QString& s : down) EXPECT_FALSE(s.contains("server") || s.contains("connection")) << s.toStdString();
  EXPECT_EQ(f->Grid2->GetText(1, 1), "A01");
  EXPECT_DOUBLE_EQ(f->Grid2->number(6, 1), 2);
  EXPECT_EQ(f->txtNo->text(), number);
  EXPECT_TRUE(f->cmdSave->isEnabled());

  ASSERT_TRUE(server_.start());
  EXPECT_EQ(bills(), 0) << "nothing half stored";
  EXPECT_EQ(lines(), 0);
  ui_.answer(ui::vbOK);  // the save question
  ui_.answer(ui::vbNo);  // no print
  f->cmdSave->click();
  EXPECT_EQ(bills(), 1) << shownSince(mark).join(" | ").toStdString();
  EXPECT_EQ(lines(), 1);
  EXPECT_EQ(db::getSqlValue(conn(), "SELECT fInvNo FROM tVUD_CkDj01"), number);
}

// The approval of a stored bill while the server is down: no question without the bill's
// number, and the failure says the server is out of reach; once it is back the same window
// approves.
TEST_P(BillServerGone, AnApprovalWhileDownNamesTheServerOneAfterItIsBackApproves) {
  const QString lost = db::Error::kindText(db::ErrorKind::Lost, 0);
  {
    auto f = openBill(1);
    f->DTPicker1->setDate(QDate(2024, 3, 5));
    f->DTPicker1_LostFocus();
    typeCell(*f, 1, 1, "A01");
    typeCell(*f, 6, 1, "2");
    ui_.answer(ui::vbOK);
    ui_.answer(ui::vbNo);
    f->cmdSave->click();
    ASSERT_EQ(bills(), 1);
  }
  const int key = db::getSqlValue(conn(), "SELECT fInvID FROM tVUD_CkDj01").toInt();
  const QString number = db::getSqlValue(conn(), "SELECT fInvNo FROM tVUD_CkDj01");
  frmDj02 f;
  f.Action = 4;
  f.invType = 1;
  f.oldInvID = key;
  f.ensureLoaded();
  ASSERT_EQ(f.txtNo->text(), number);

  ASSERT_TRUE(server_.stop());
  const size_t mark = ui_.shown().size();
  ui_.answer(ui::vbOK);
  f.cmdSave->click();
  const QStringList down = shownSince(mark);
  EXPECT_EQ(down, QStringList{QStringLiteral("单据审核操作未完成！\n") + lost}) << "no question without the number";
  EXPECT_TRUE(f.cmdSave->isEnabled());

  ASSERT_TRUE(server_.start());
  EXPECT_EQ(db::getSqlValue(conn(), "SELECT fInvSHR FROM tVUD_CkDj01"), "");
  ui_.answer(ui::vbOK);  // the question
  ui_.answer(ui::vbOK);  // done
  f.cmdSave->click();
  const QStringList back = shownSince(mark + down.size());
  ASSERT_EQ(back.size(), 2) << back.join(" | ").toStdString();
  EXPECT_TRUE(back.first().startsWith(number + QStringLiteral("：单据审核，"))) << back.first().toStdString();
  EXPECT_EQ(db::getSqlValue(conn(), "SELECT fInvSHR FROM tVUD_CkDj01"), vud().UserName);
}

// The approval's own work on a server gone (the number was read while it was there): the
// step's failure and that the server is out of reach.
TEST_P(BillServerGone, AnApprovalThatLosesTheServerMidwaySaysSo) {
  conn().execute("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate, fCkName, fInvSHR) "
                 "VALUES (7, 1, 'RK-7', '2024-03-05', '总仓', '')");
  ASSERT_TRUE(server_.stop());
  const ApproveResult r = runApproval(1, 7, 0, false, vud().UserName, vud().ZgName);
  ASSERT_TRUE(server_.start());
  EXPECT_FALSE(r.done);
  EXPECT_EQ(r.message, QStringLiteral("单据审核标志处理错误，审核操作未完成！\n") +
                           db::Error::kindText(db::ErrorKind::Lost, 0));
}

INSTANTIATE_TEST_SUITE_P(Server, BillServerGone, ::testing::Values(db::Engine::PostgreSQL), ::testing::engineName);

}  // namespace
}  // namespace zk_Vud_Ocx::test
