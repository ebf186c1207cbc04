// The current-accounts window on a server that is stopped and started under it: a refresh,
// a new entry and an audit while it is down say the server is out of reach and keep what
// the window showed and what was typed; the same window lists, stores and audits once the
// server is back, without a new login.
#include "ZjTest.h"

#include "db/Error.h"
#include "grid/Grid.h"
#include "testing/PgServer.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Zj_Ocx/tables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>

namespace zk_Zj_Ocx::test {
namespace {

class LedgerServerGone : public ::testing::Test {
 protected:
  void SetUp() override {
    ZK_REQUIRE_PG_SERVER(server_);
    testing::ensureApplication();
    conn_ = server_.createDatabase(QStringLiteral("zkledger"));
    ASSERT_TRUE(conn_);
    prepareLedgerSet(*conn_);
    // An in-entry of 应收 1000 and an out-entry of 应付 300 / 实付 100.
    const QString insert = QStringLiteral(
        "Insert Into tAccountDetail (fDate,fCompID,fType1,fType2,fAcntNo,fInit,fMoneyA,fMoneyB,fChecker,fID2,"
        "fMoneyCode,fMoneyRate) Values (?,1,0,?,?,0,?,?,'',0,'RMB',1)");
    conn_->execute(insert, {QStringLiteral("2024-03-01"), 1, QStringLiteral("PZ1"), 1000, 0});
    conn_->execute(insert, {QStringLiteral("2024-03-02"), 2, QStringLiteral("PZ2"), 300, 100});
    control_.setSQLData(1);
    control_.setUserPath(server_.server());
    control_.setUserID(server_.user());
    control_.setPassword(server_.password());
    control_.setDefault(QStringLiteral("zkledger"));
    control_.setUserName(kOwner);
    control_.setZgName(kOwner);
    control_.refresh(0, 0);
    f_ = control_.lastWindow();
    ASSERT_NE(f_, nullptr);
    f_->chkVerify[0]->setChecked(true);
    f_->cmdAcntRefresh_Click();
    ASSERT_EQ(f_->Grid2->MaxRows(), 2);
  }
  void TearDown() override {
    if (frmZj* f = control_.lastWindow()) f->unload();
    if (f_) f_->unload();
  }
  QStringList shownSince(qsizetype mark) const { return ui_.shownTexts().mid(mark); }
  QString stored(const QString& sql) { return db::getSqlValue(*conn_, sql); }
  static QString lost() { return db::Error::kindText(db::ErrorKind::Lost, 0); }

  testing::TempSettings settings_;
  testing::PgServer server_;
  std::shared_ptr<db::Connection> conn_;
  testing::UiDriver ui_;
  zkVud_Zj control_;
  QPointer<frmZj> f_;
};

TEST_F(LedgerServerGone, ARefreshWhileDownKeepsBothListsAndTheirTotals) {
  const QStringList totals{"1000.00", "0.00", "1000.00", "300.00", "100.00", "200.00"};
  auto shownTotals = [this] {
    QStringList t;
    for (QLineEdit* e : f_->txtTotal) t << e->text();
    return t;
  };
  ASSERT_EQ(shownTotals(), totals);
  ASSERT_TRUE(server_.stop());
  const qsizetype mark = ui_.shownTexts().size();
  ui_.answer(ui::vbOK);
  f_->cmdAcntRefresh_Click();
  EXPECT_EQ(shownSince(mark), QStringList{QStringLiteral("帐目刷新错误！\n") + lost()});
  EXPECT_EQ(f_->Grid1->MaxRows(), 1);
  EXPECT_EQ(f_->lblKhTotal->text(), QStringLiteral("(共1个)"));
  EXPECT_EQ(f_->Grid2->MaxRows(), 2);
  EXPECT_EQ(f_->Grid2->GetText(4, 1), QStringLiteral("1000.00"));
  EXPECT_EQ(shownTotals(), totals);

  ASSERT_TRUE(server_.start());
  server_.connect(QStringLiteral("zkledger"))->execute("Insert Into tAccountDetail (fDate,fCompID,fType1,fType2,fAcntNo,fInit,fMoneyA,fMoneyB,fChecker,"
                 "fID2,fMoneyCode,fMoneyRate) Values ('2024-03-03',1,0,1,'PZ3',0,50,0,'',0,'RMB',1)");
  f_->cmdAcntRefresh_Click();
  EXPECT_EQ(shownSince(mark).size(), 1) << shownSince(mark).join(" | ").toStdString();
  EXPECT_EQ(f_->Grid2->MaxRows(), 3);
  EXPECT_EQ(f_->txtTotal[0]->text(), QStringLiteral("1050.00"));
}

// Leaving the date while the server is down proposes no voucher number: the save names the
// server, not the empty number, keeps everything typed and stores nothing; once the server is
// back the same save takes the number for the date and stores the entry.
TEST_F(LedgerServerGone, ANewEntryWhileDownKeepsWhatWasTypedOneAfterItIsBackStores) {
  ASSERT_TRUE(server_.stop());
  f_->cmdAction_Click(1);
  ASSERT_EQ(f_->panelMode(), 1);
  EXPECT_EQ(f_->cboHb->currentText(), "RMB");
  EXPECT_EQ(f_->txtHbRate->text(), "1.0000") << "the rate not read is not made 0";
  f_->dtpAcntDate->setDate(QDate(2024, 3, 9));
  f_->dtpAcntDate_LostFocus();
  f_->txtAcnt2[3]->setText(QStringLiteral("500.00"));
  f_->txtAcnt2[6]->setText(QStringLiteral("定金"));
  const qsizetype mark = ui_.shownTexts().size();
  ui_.answer(ui::vbOK);
  f_->cmdAcntSave_Click();
  EXPECT_EQ(shownSince(mark), QStringList{QStringLiteral("帐目新增错误！\n") + lost()});
  EXPECT_EQ(f_->panelMode(), 1);
  EXPECT_EQ(f_->dtpAcntDate->date(), QDate(2024, 3, 9));
  EXPECT_EQ(f_->txtAcnt2[3]->text(), QStringLiteral("500.00"));
  EXPECT_EQ(f_->txtAcnt2[6]->text(), QStringLiteral("定金"));
  EXPECT_EQ(f_->Grid2->MaxRows(), 2) << "the list stays";

  ASSERT_TRUE(server_.start());
  EXPECT_EQ(stored("Select count(*) From tAccountDetail"), "2") << "nothing stored while down";
  ui_.answer(ui::vbOK);
  f_->cmdAcntSave_Click();
  ASSERT_EQ(shownSince(mark).size(), 2);
  EXPECT_EQ(shownSince(mark).last(), QStringLiteral("甲公司:票号[202403PZ00001] 帐目新增执行完毕！"));
  db::Recordset rs = conn_->open("Select fMoneyA, fBrief, fDate From tAccountDetail Where fAcntNo='202403PZ00001'");
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs[0].toDouble(), 500);
  EXPECT_EQ(rs[1].toString(), QStringLiteral("定金"));
  EXPECT_EQ(rs[2].toString().left(10), "2024-03-09");
  EXPECT_EQ(stored("Select fMoneyCode From tAccountDetail Where fAcntNo='202403PZ00001'"), "RMB");
  EXPECT_DOUBLE_EQ(vb::Val(stored("Select fMoneyRate From tAccountDetail Where fAcntNo='202403PZ00001'")), 1);
}

// The entry panel shows an entry's stored amounts while the server is down, from the list with
// its signs undone, on the view that turns them over too; the audit's save names the server,
// and once it is back the same window audits.
TEST_F(LedgerServerGone, AnAuditWhileDownShowsTheStoredAmountsOneAfterItIsBackAudits) {
  ASSERT_TRUE(server_.stop());
  const struct {
    int tab;
    int row;
    const char* due;
    const char* received;
  } cases[] = {{0, 1, "1000.00", "0.00"}, {0, 2, "300.00", "100.00"}, {2, 1, "1000.00", "0.00"}, {2, 2, "300.00", "100.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tab " << c.tab << " row " << c.row);
    f_->SSTab2->setCurrentIndex(c.tab);
    f_->Grid2->SetActiveCell(1, c.row);
    f_->cmdAction_Click(4);
    EXPECT_EQ(f_->txtAcnt2[3]->text(), QString::fromLatin1(c.due));
    EXPECT_EQ(f_->txtAcnt2[4]->text(), QString::fromLatin1(c.received));
  }
  f_->SSTab2->setCurrentIndex(0);
  f_->Grid2->SetActiveCell(1, 1);
  f_->cmdAction_Click(4);
  ASSERT_EQ(f_->txtAcnt2[1]->text(), QStringLiteral("PZ1"));
  const qsizetype mark = ui_.shownTexts().size();
  ui_.answer(ui::vbOK);
  f_->cmdAcntSave_Click();
  EXPECT_EQ(shownSince(mark), QStringList{QStringLiteral("帐目审核错误！\n") + lost()});
  EXPECT_EQ(f_->txtAcnt2[3]->text(), QStringLiteral("1000.00"));

  ASSERT_TRUE(server_.start());
  EXPECT_EQ(stored("Select coalesce(fChecker,'') From tAccountDetail Where fAcntNo='PZ1'"), "");
  ui_.answer(ui::vbOK);
  f_->cmdAcntSave_Click();
  ASSERT_EQ(shownSince(mark).size(), 2);
  EXPECT_EQ(shownSince(mark).last(), QStringLiteral("甲公司: 票号[PZ1] 帐目审核执行完毕！"));
  EXPECT_EQ(stored("Select fChecker From tAccountDetail Where fAcntNo='PZ1'"), kOwner);
}

// Opening the window while the server is down names the server, not an early version of the set.
TEST_F(LedgerServerGone, OpeningWhileDownNamesTheServer) {
  ASSERT_TRUE(server_.stop());
  const qsizetype mark = ui_.shownTexts().size();
  ui_.answer(ui::vbOK);
  control_.refresh(1, 0);
  EXPECT_EQ(shownSince(mark), QStringList{lost()});
  EXPECT_EQ(control_.lastWindow(), f_) << "no window opened";
  ASSERT_TRUE(server_.start());
  control_.refresh(1, 0);
  EXPECT_EQ(shownSince(mark).size(), 1);
  ASSERT_NE(control_.lastWindow(), f_);
  control_.lastWindow()->unload();
}

}  // namespace
}  // namespace zk_Zj_Ocx::test
