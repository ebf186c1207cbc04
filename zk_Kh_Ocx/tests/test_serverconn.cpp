// The card window when storing fails: a server stopped and started under the open window
// (a save while it is down says so in the program's words and keeps what was typed, one
// after it is back stores, without a new login), and two stations changing one card (the
// second save is refused in the program's words, the window keeps its mode and the typed
// value, and after reading the card again the save stores).
#include "db/Connect.h"
#include "db/Probes.h"
#include "db/Recordset.h"
#include "db/Schema.h"
#include "db/Seed.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/PgServer.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Brief/tables.h"
#include "zk_Kh_Ocx/frmKh.h"
#include "zk_Kh_Ocx/mdlKhConn.h"
#include "zk_Kh_Ocx/tables.h"
#include "zkKh/tables.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace zk_Kh_Ocx::test {
namespace {

// The card tables, the functions whose rights the window checks, the list columns, one box
// and one card; the library works on conn as the owner.
void prepareCardSet(db::Connection& conn, const std::shared_ptr<db::Connection>& shared) {
  for (const auto& decls : {tables(), zkKh::tables(), zk_Brief::tables()})
    for (const db::TableDecl& t : decls) db::ensureTable(conn, t);
  db::loadSeedFile(conn, "tSysFunc", ::testing::seedFile("tSysFunc"));
  db::loadSeedFile(conn, "RptListDetail", ::testing::seedFile("RptListDetail.zk_Kh_Ocx"));
  conn.execute("INSERT INTO cardBox (BoxID, CardName) VALUES (1, 'one')");
  conn.execute("INSERT INTO cards (fID, BoxID, name, telphone, toprint) VALUES (2, 1, ?, '111', 1)",
               {QStringLiteral("张三")});
  KhRecord& r = kh();
  static_cast<com::LoginContext&>(r) = com::LoginContext{};
  r.UserName = r.ZgName = QStringLiteral("系统负责人");
  r.myPower = QString(350, u'1');
  setKhConnection(shared);
}

QString stored(db::Connection& conn, const QString& column, const QString& name) {
  db::Recordset rs = conn.open(QStringLiteral("SELECT %1 FROM cards WHERE name = ?").arg(column), {name});
  return rs.EOF_() ? QStringLiteral("<none>") : rs[0].toString();
}

const QString kSaveError = QStringLiteral("数据存盘出错: ");

// Typed over the box's text, as a clerk does.
void type(QLineEdit* box, const QString& text) {
  box->selectAll();
  QTest::keyClicks(box, text);
}

class CardWindowServerGone : public ::testing::Test {
 protected:
  void SetUp() override {
    ZK_REQUIRE_PG_SERVER(server_);
    ::testing::ensureApplication();
    conn_ = server_.createDatabase(QStringLiteral("zkcards"));
    ASSERT_TRUE(conn_);
    prepareCardSet(*conn_, conn_);
  }
  void TearDown() override {
    unloadEmptyForm();
    setKhConnection(nullptr);
  }
  QString lastShown() const { return ui_.shownTexts().isEmpty() ? QString() : ui_.shownTexts().last(); }
  ::testing::TempSettings settings_;
  ::testing::PgServer server_;
  std::shared_ptr<db::Connection> conn_;
  ::testing::UiDriver ui_;
};

TEST_F(CardWindowServerGone, ASaveWhileDownKeepsTheInputOneAfterItIsBackStores) {
  const QString lost = kSaveError + db::Error::kindText(db::ErrorKind::Lost, 0);
  frmKh f;
  f.setCardState(0);
  f.setBoxID(-1);
  f.cmdAction_Click(2);
  ASSERT_EQ(f.txtName2->text(), "张三");
  type(f.txtTel2, "222");

  ASSERT_TRUE(server_.stop());
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(lastShown(), lost);
  EXPECT_EQ(f.cardState(), 2);
  EXPECT_EQ(f.txtTel2->text(), "222");
  // The cancel command offers the card; the store fails again and the window stays.
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f.cmdCancel_Click();
  EXPECT_EQ(ui_.shownTexts().at(ui_.shownTexts().size() - 2), "[张三] ：客户信息已修改,是否保存?");
  EXPECT_EQ(lastShown(), lost);
  EXPECT_EQ(f.cardState(), 2);
  EXPECT_EQ(f.txtTel2->text(), "222");
  EXPECT_EQ(f.listModel()->rowCount(), 1) << "the list keeps its cards";
  for (const QString& s : ui_.shownTexts())
    EXPECT_FALSE(s.contains("server") || s.contains("BEGIN") || s.contains("connection")) << s.toStdString();

  ASSERT_TRUE(server_.start());
  ui_.answer(ui::vbYes);
  f.cmdSave_Click();  // the same window, no new login
  EXPECT_EQ(lastShown(), "[张三] ：是否卡片修改?");
  EXPECT_EQ(stored(*conn_, "telphone", "张三"), "222");

  // A new card typed while the server is down: the same message, the card stays typed and
  // is stored once when the server is back.
  f.cmdCancel_Click();
  f.cmdAction_Click(1);
  f.txtName2->setText("李四");
  type(f.txtTel2, "444");
  ASSERT_TRUE(server_.stop());
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(lastShown(), lost);
  EXPECT_EQ(f.cardState(), 1);
  EXPECT_EQ(f.txtName2->text(), "李四");
  EXPECT_EQ(f.txtTel2->text(), "444");
  ASSERT_TRUE(server_.start());
  ui_.answer(ui::vbYes);
  f.cmdSave_Click();
  EXPECT_EQ(lastShown(), "[李四]: 是否卡片新增?");
  EXPECT_EQ(db::getSqlValue(*conn_, "SELECT count(*) FROM cards WHERE name = ?", {QStringLiteral("李四")}).toInt(), 1);
  EXPECT_EQ(stored(*conn_, "telphone", "李四"), "444");
  f.unload();

  // The server restarted while no window is open: the next card window reads its rights and
  // its cards on the same connection.
  ASSERT_TRUE(server_.stop());
  ASSERT_TRUE(server_.start());
  const qsizetype before = ui_.shownTexts().size();
  frmKh g;
  g.setCardState(0);
  g.setBoxID(-1);
  EXPECT_EQ(ui_.shownTexts().size(), before) << lastShown().toStdString();
  EXPECT_EQ(g.totleQty, 2);
  EXPECT_EQ(g.listModel()->rowCount(), 2);
  g.cmdAction_Click(2);
  EXPECT_EQ(g.cardState(), 2) << "the rights were read";
  g.unload();
}

// ---------------------------------------------------------------- both engines

class CardWindowConflict : public ::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    ::testing::ensureApplication();
    prepareCardSet(conn(), conn_);
  }
  void TearDown() override {
    unloadEmptyForm();
    setKhConnection(nullptr);
  }
  QString lastShown() const { return ui_.shownTexts().isEmpty() ? QString() : ui_.shownTexts().last(); }
  ::testing::UiDriver ui_;
};

TEST_P(CardWindowConflict, SecondStationsSaveIsRefusedInTheProgramsWordsAndKeepsTheTypedValue) {
  const QString conflict = kSaveError + db::Error::kindText(db::ErrorKind::Conflict, 0);
  std::shared_ptr<db::Connection> other;
  ASSERT_EQ(db::openFromConnectionString(conn().connectionString(), other), 1);
  frmKh f;
  f.setCardState(0);
  f.setBoxID(-1);
  f.cmdAction_Click(2);
  ASSERT_EQ(f.txtTel2->text(), "111");
  other->execute("UPDATE cards SET telphone = '999' WHERE fID = 2");  // the first station's save

  type(f.txtTel2, "222");
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(lastShown(), conflict);
  EXPECT_EQ(f.cardState(), 2);
  EXPECT_EQ(f.txtTel2->text(), "222");
  // The exit question's save fails the same way; the window keeps its mode and the value,
  // and closing asks again.
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  f.cmdCancel_Click();
  EXPECT_EQ(lastShown(), conflict);
  EXPECT_EQ(f.cardState(), 2);
  EXPECT_EQ(f.txtTel2->text(), "222");
  EXPECT_EQ(stored(*other, "telphone", "张三"), "999");
  ui_.answer(ui::vbNo);
  f.cmdCancel_Click();
  EXPECT_EQ(lastShown(), "[张三] ：客户信息已修改,是否保存?");
  EXPECT_EQ(f.cardState(), 0);
  // Read again: the other station's value; changed and stored now.
  EXPECT_EQ(f.txtTel2->text(), "999");
  f.cmdAction_Click(2);
  type(f.txtTel2, "333");
  ui_.answer(ui::vbYes);
  f.cmdSave_Click();
  EXPECT_EQ(lastShown(), "[张三] ：是否卡片修改?");
  EXPECT_EQ(stored(*other, "telphone", "张三"), "333");
  f.unload();
}

ZK_ON_BOTH_ENGINES(CardWindowConflict);

}  // namespace
}  // namespace zk_Kh_Ocx::test
