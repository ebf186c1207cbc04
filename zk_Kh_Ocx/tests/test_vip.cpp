// Consumption records: the limit rule, the window's add, change and delete with their
// refusals, on both engines.
#include "KhTest.h"

#include "db/Probes.h"
#include "db/Schema.h"
#include "grid/Grid.h"
#include "settings/Settings.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/TempSettings.h"
#include "testing/TextInput.h"
#include "zk_Kh_Ocx/frmKh_VIP.h"
#include "zk_Kh_Ocx/tables.h"
#include "zk_Zj_Ocx/tables.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace zk_Kh_Ocx::test {
namespace {

TEST(KhVipLimit, CountsTheMultipleEnteredWithoutDividingByZero) {
  struct Row { double limit, total, amount; qint64 count; };
  const Row rows[] = {
      {5000, 4999.40, 0.20, 1},   // 4999.60 rounds to 5000
      {5000, 4800, 300, 1},       {5000, 5100, 3000, 0}, {5000, 8100, 2000, 2},
      {0, 100000, 5, 0},          {-3, 10, 5, 0},
      {1.00, 50000, 1, 50001},    // a large multiple of a small limit
      {0.4, 10, 1, 11},           // a limit that rounds to 0 counts as 1
  };
  for (const Row& r : rows) EXPECT_EQ(vipLimitCount(r.limit, r.total, r.amount), r.count) << r.limit << " " << r.total;
}

class KhVip : public ::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    testing::ensureApplication();
    for (const db::TableDecl& t : tables()) db::ensureTable(conn(), t);
    for (const db::TableDecl& t : zk_Zj_Ocx::tables()) db::ensureTable(conn(), t);
    KhRecord& r = kh();
    static_cast<com::LoginContext&>(r) = com::LoginContext{};
    r.UserName = r.ZgName = kOwner;
    r.CompName = QStringLiteral("测试公司");
    setKhConnection(conn_);
    conn().execute("INSERT INTO cards (fID, BoxID, CompCode, name, compname) VALUES (7, 1, 'K7', '张三', '甲公司')");
  }
  void TearDown() override { setKhConnection(nullptr); }
  std::unique_ptr<frmKh_VIP> open(qint64 card) {
    auto f = std::make_unique<frmKh_VIP>();
    f->fKhID = card;
    f->load();
    return f;
  }
  void add(frmKh_VIP& f, const QString& amount) {
    f.cmdAction_Click(1);
    f.txtMoney->setText(amount);
    f.dtpDate2_LostFocus();
    f.cmdSaveOk_Click();
  }
  QString value(const QString& sql, const db::Params& p = {}) { return db::getSqlValue(conn(), sql, p); }

  testing::TempSettings settings_;
  testing::UiDriver ui_;
};

TEST_P(KhVip, AddingAsksTheQuestionKeysTheEntryAndTheTotalFollows) {
  settings::SaveSetting("Belmoth", "zkCard", "LimitedMoney", "200");
  ui_.answer(ui::vbOK);  // nothing listed for the card yet
  auto f = open(7);
  EXPECT_EQ(ui_.shown().back().text, "未有符合条件的帐款纪录！");
  EXPECT_EQ(f->txtKh[0]->text(), "张三");
  EXPECT_EQ(f->txtKh[1]->text(), "甲公司");
  EXPECT_EQ(f->txtLimited->text(), "200.00");
  EXPECT_EQ(f->lblTotal->text(), "0.00");

  ui_.answer(ui::vbOK);  // 是否新增帐目 ？
  ui_.answer(ui::vbOK);  // 新增完毕
  add(*f, "120.50");
  EXPECT_EQ(ui_.shownTexts().mid(1), QStringList({"是否新增帐目 ？", "消费帐目新增完毕！"}));
  EXPECT_EQ(f->lblTotal->text(), "120.50");
  const QString month = QDate::currentDate().toString("yyyyMM");
  EXPECT_EQ(f->Grid1->GetText(2, 1), month + "PZ00001");
  // The key is the one the database gave, the date ISO text.
  EXPECT_EQ(f->Grid1->GetText(9, 1), value("SELECT fID FROM tAccountDetail WHERE fAcntNo = ?", {month + "PZ00001"}));
  EXPECT_EQ(value("SELECT fDate FROM tAccountDetail").left(10), QDate::currentDate().toString("yyyy-MM-dd"));
  EXPECT_EQ(value("SELECT fUser FROM tAccountDetail"), kOwner);
  EXPECT_EQ(f->mode(), 1);  // stays in add mode with emptied fields
  EXPECT_EQ(f->txtMoney->text(), "0.00");

  // The second entry passes the limit of 200: asked with the count, Cancel stores nothing.
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbCancel);
  add(*f, "100");
  EXPECT_EQ(ui_.shownTexts().last(), "张三-甲公司：本次消费已经（第1次）超出限额 200.00元，继续？");
  EXPECT_EQ(value("SELECT COUNT(*) FROM tAccountDetail"), "1");
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  add(*f, "100");
  EXPECT_EQ(f->Grid1->GetText(2, 2), month + "PZ00002");
  EXPECT_EQ(f->lblTotal->text(), "220.50");

  // A quote in the note or a search box is refused each time the box is left.
  for (QLineEdit* box : {f->txtOther, f->txtName}) {
    box->setText("O'Neil");
    for (int i = 0; i < 2; ++i) {
      ui_.answer(ui::vbOK);
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QCoreApplication::sendEvent(box, &out);
    }
    box->clear();
  }
  EXPECT_EQ(ui_.shownTexts().mid(ui_.shownTexts().size() - 4), QStringList(4, "文本错误: 文本中不可含有<引号>或<单引号> !"));

  // A new query lists both, newest first; a query that finds nothing says so.
  f->cmdSaveCancel_Click();
  f->cmdAction_Click(0);
  EXPECT_EQ(f->Grid1->MaxRows(), 2);
  EXPECT_EQ(f->lblTotal->text(), "220.50");
  EXPECT_EQ(f->Grid1->TypeFloatDecimalPlaces(5, 2), 2);
  // A row the user resizes gives every row its height.
  f->Grid1->setRowHeight(1, 20);
  emit f->Grid1->RowHeightChange(1, 1);
  EXPECT_EQ(f->Grid1->RowHeight(2), 20);
  f->resize(760, 500);
  EXPECT_TRUE(testing::grabPng(*f, QStringLiteral(ZK_SCREENS_DIR "/frmKh_VIP.png")));
  f->unload();
}

TEST_P(KhVip, ChangeAndDeleteRefuseAuditedEntriesAndApprovedBills) {
  VipEntry e{QDate(2024, 1, 15), 7, "202401PZ00001", 50, "a", kOwner, "RMB"};
  const qint64 audited = insertVipEntry(conn(), e);
  e.acntNo = "202401PZ00002";
  const qint64 billed = insertVipEntry(conn(), e);
  e.acntNo = "202401PZ00003";
  const qint64 plain = insertVipEntry(conn(), e);
  EXPECT_TRUE(audited > 0 && billed > audited && plain > billed);
  conn().execute("UPDATE tAccountDetail SET fChecker = 'boss' WHERE fID = ?", {audited});
  conn().execute("UPDATE tAccountDetail SET fInvID = 'XS001' WHERE fID = ?", {billed});

  EXPECT_EQ(vipDeleteRefusal(conn(), audited), "该帐目已经审核，不可修改或删除 !");
  EXPECT_FALSE(updateVipEntry(conn(), audited, e));
  // Without bill tables the bill is not looked at; an approved bill refuses.
  EXPECT_EQ(vipDeleteRefusal(conn(), billed), "");
  conn().execute("CREATE TABLE tVUD_CkDj01 (fInvNo VARCHAR(20), fInvSHR VARCHAR(20))");
  conn().execute("INSERT INTO tVUD_CkDj01 VALUES ('XS001', 'boss')");
  EXPECT_TRUE(vipDeleteRefusal(conn(), billed).startsWith("注意：该帐目的相关单号（XS001）已经审核，不可删除。"));
  EXPECT_EQ(vipDeleteRefusal(conn(), plain), "");

  // The window: deleting the audited row is refused, the plain one goes.
  auto f = open(7);
  ASSERT_EQ(f->Grid1->MaxRows(), 3);
  auto rowOf = [&](qint64 key) {
    for (int r = 1; r <= f->Grid1->MaxRows(); ++r)
      if (f->Grid1->GetText(9, r).toLongLong() == key) return r;
    return 0;
  };
  EXPECT_EQ(f->Grid1->BackColor(1, rowOf(audited)), QColor(224, 224, 224));
  f->Grid1->SetActiveCell(1, rowOf(audited));
  f->cmdAction_Click(3);
  ui_.answer(ui::vbOK);
  f->cmdSaveOk_Click();
  EXPECT_EQ(ui_.shownTexts().last(), "该帐目已经审核，不可修改或删除 !");
  f->Grid1->SetActiveCell(1, rowOf(plain));
  f->showVipRow(rowOf(plain));
  ui_.answer(ui::vbOK);
  ui_.answer(ui::vbOK);
  f->cmdSaveOk_Click();
  EXPECT_EQ(ui_.shownTexts().last(), "帐目删除完毕！");
  EXPECT_EQ(value("SELECT COUNT(*) FROM tAccountDetail"), "2");
  EXPECT_EQ(f->Grid1->MaxRows(), 2);
  EXPECT_EQ(f->lblTotal->text(), "100.00");
  f->unload();
}

ZK_ON_BOTH_ENGINES(KhVip);

TEST_P(KhVip, EveryBoxHoldsItsLimitByEveryWayIn) {
  const QString tooSmall = QStringLiteral("文本太小,无法容纳剪贴板数据.");
  ui_.answer(ui::vbOK);  // nothing listed for the card yet
  auto f = open(7);
  f->cmdAction_Click(1);
  const testing::LimitCase cases[] = {
      {f->txtMoney, "123456789012345", "12345678901234", true, "220.50"},
      {f->txtMoney, "12a", "12", false, "5"},
      {f->txtOther, QString(26, u'注'), QString(25, u'注'), true, "会员"},
  };
  QList<QLineEdit*> done;
  for (const testing::LimitCase& c : cases) {
    testing::expectLimitHolds(ui_, c, tooSmall);
    done << c.box;
  }
  testing::expectEveryLimitHolds(ui_, *f, done, tooSmall);
  ui_.answer(ui::vbNo);  // 是否保存?
  f->cmdSaveCancel_Click();
  f->unload();
}

}  // namespace
}  // namespace zk_Kh_Ocx::test
