// The card window when storing fails: a server stopped and started under the open window
// (a save while it is down says so in the program's words and keeps what was typed, one
// after it is back stores, without a new login), and two stations changing one card (the
// second station is asked about each field both changed, and about a card the other deleted).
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

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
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

// The question when the other station changed the telephone to 999 and this one typed 222.
QString telQuestion(const QString& theirs, const QString& mine) {
  return QStringLiteral("你打开此卡片之后，其他站点已修改了以下内容：\n\n电话：现为“") + theirs +
         QStringLiteral("”，你的输入为“") + mine + QStringLiteral("”\n\n用你的输入覆盖吗？选“否”重新读取此卡片。");
}

// Both stations change the telephone; the other one also the mobile, this one also the fax.
// Yes writes this station's input over the telephone and keeps the other's mobile, by the
// save command and by the exit question alike.
TEST_P(CardWindowConflict, ChangedFieldsAreNamedWithBothValuesAndYesStoresTheTypedOnes) {
  std::shared_ptr<db::Connection> other;
  ASSERT_EQ(db::openFromConnectionString(conn().connectionString(), other), 1);
  frmKh f;
  f.setCardState(0);
  f.setBoxID(-1);
  f.cmdAction_Click(2);
  ASSERT_EQ(f.txtTel2->text(), "111");
  other->execute("UPDATE cards SET telphone = '999', handphone = '777' WHERE fID = 2");

  type(f.txtTel2, "222");
  type(f.txtFax2, "333");
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbYes);
  f.cmdSave_Click();
  EXPECT_EQ(lastShown(), telQuestion("999", "222"));
  EXPECT_EQ(stored(*other, "telphone", "张三"), "222");
  EXPECT_EQ(stored(*other, "fax", "张三"), "333");
  EXPECT_EQ(stored(*other, "handphone", "张三"), "777");
  EXPECT_EQ(f.cardState(), 2);
  EXPECT_EQ(f.txtHandphone2->text(), "777") << "the card shows what is stored";
  EXPECT_FALSE(f.cardChanged);

  // Changed again by both, now left by the exit command.
  other->execute("UPDATE cards SET telphone = '888' WHERE fID = 2");
  type(f.txtTel2, "444");
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbYes);
  f.cmdCancel_Click();
  EXPECT_EQ(lastShown(), telQuestion("888", "444"));
  EXPECT_EQ(f.cardState(), 0);
  EXPECT_EQ(stored(*other, "telphone", "张三"), "444");
  EXPECT_EQ(stored(*other, "handphone", "张三"), "777");
  EXPECT_EQ(f.txtTel2->text(), "444");
  for (const QString& s : ui_.shownTexts()) EXPECT_FALSE(s.contains("telphone") || s.contains("UPDATE")) << s.toStdString();
  f.unload();
}

// No reads the card again: the other station's value shows and stays stored, and nothing
// typed is offered any more. The save command stays in its mode, the exit command leaves it.
TEST_P(CardWindowConflict, NoReadsTheCardAgain) {
  std::shared_ptr<db::Connection> other;
  ASSERT_EQ(db::openFromConnectionString(conn().connectionString(), other), 1);
  frmKh f;
  f.setCardState(0);
  f.setBoxID(-1);
  for (const bool byExit : {false, true}) {
    SCOPED_TRACE(byExit ? "exit" : "save");
    f.cmdAction_Click(2);
    const QString theirs = byExit ? "555" : "999";
    other->execute("UPDATE cards SET telphone = ? WHERE fID = 2", {theirs});
    type(f.txtTel2, "222");
    type(f.txtFax2, "333");
    ui_.answer(ui::vbYes);
    ui_.answer(ui::vbNo);
    if (byExit) f.cmdCancel_Click();
    else f.cmdSave_Click();
    EXPECT_EQ(lastShown(), telQuestion(theirs, "222"));
    EXPECT_EQ(f.cardState(), byExit ? 0 : 2);
    EXPECT_EQ(f.txtTel2->text(), theirs);
    EXPECT_EQ(f.txtFax2->text(), "");
    EXPECT_FALSE(f.cardChanged);
    EXPECT_EQ(stored(*other, "telphone", "张三"), theirs);
    EXPECT_EQ(stored(*other, "fax", "张三"), "");
    if (!byExit) {
      // Read again, the card stores a change over what the other station stored.
      type(f.txtTel2, "666");
      ui_.answer(ui::vbYes);
      f.cmdSave_Click();
      EXPECT_EQ(lastShown(), "[张三] ：是否卡片修改?");
      EXPECT_EQ(stored(*other, "telphone", "张三"), "666");
      f.cmdCancel_Click();
    }
  }
  f.unload();
}

// The other station deleted the card: this one is told, and stores the card anew under a
// key of its own, or closes it, and the list drops the card that is gone.
TEST_P(CardWindowConflict, ACardDeletedMeanwhileIsStoredAnewOrClosed) {
  const QString gone = QStringLiteral("你打开此卡片之后，其他站点已删除了此卡片。\n\n把你的输入存为新卡片吗？选“否”关闭此卡片。");
  std::shared_ptr<db::Connection> other;
  ASSERT_EQ(db::openFromConnectionString(conn().connectionString(), other), 1);
  conn().execute("INSERT INTO cards (fID, BoxID, name, telphone, toprint) VALUES (3, 1, ?, '333', 1)", {QStringLiteral("赵六")});
  frmKh f;
  f.setCardState(0);
  f.setBoxID(-1);
  ASSERT_EQ(f.listModel()->rowCount(), 2);
  f.cmdAction_Click(2);
  ASSERT_EQ(f.txtName2->text(), "张三");
  other->execute("INSERT INTO cards_del SELECT * FROM cards WHERE fID = 2");
  other->execute("DELETE FROM cards WHERE fID = 2");
  type(f.txtTel2, "222");
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbYes);
  f.cmdSave_Click();
  EXPECT_EQ(lastShown(), gone);
  EXPECT_EQ(db::getSqlValue(*other, "SELECT fID FROM cards WHERE name = ?", {QStringLiteral("张三")}).toInt(), 4)
      << "above the key the recycle bin holds";
  EXPECT_EQ(stored(*other, "telphone", "张三"), "222");
  EXPECT_EQ(stored(*other, "toprint", "张三"), "1");
  EXPECT_EQ(f.cardState(), 2);
  EXPECT_EQ(f.listModel()->rowCount(), 2);
  EXPECT_EQ(f.txtName2->text(), "张三");
  EXPECT_EQ(f.currentCardKey(), 4);
  EXPECT_FALSE(f.cardChanged);

  // Closed, as the card is left for another one of the list: nothing is stored, the move goes
  // on and then the card that is gone leaves the list.
  other->execute("DELETE FROM cards WHERE fID = 4");
  type(f.txtTel2, "999");
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbNo);
  f.Grid1->setCurrentIndex(f.listModel()->index(1, 0));
  EXPECT_EQ(lastShown(), gone);
  EXPECT_EQ(f.txtName2->text(), "赵六");
  QCoreApplication::processEvents();
  EXPECT_EQ(f.listModel()->rowCount(), 1);
  EXPECT_EQ(f.txtName2->text(), "赵六");
  EXPECT_EQ(f.cardState(), 2);

  // Closed by the exit question.
  conn().execute("INSERT INTO cards (fID, BoxID, name, toprint) VALUES (5, 1, ?, 1)", {QStringLiteral("张三")});
  f.cmdCancel_Click();
  ASSERT_EQ(f.listModel()->rowCount(), 2);
  f.cmdAction_Click(2);
  ASSERT_EQ(f.currentCardKey(), 5);
  other->execute("DELETE FROM cards WHERE fID = 5");
  type(f.txtTel2, "999");
  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbNo);
  f.cmdCancel_Click();
  EXPECT_EQ(lastShown(), gone);
  EXPECT_EQ(f.cardState(), 0);
  EXPECT_EQ(db::getSqlValue(*other, "SELECT count(*) FROM cards").toInt(), 1);
  EXPECT_EQ(f.listModel()->rowCount(), 1);
  EXPECT_EQ(f.txtName2->text(), "赵六");
  f.unload();
}

ZK_ON_BOTH_ENGINES(CardWindowConflict);

}  // namespace
}  // namespace zk_Kh_Ocx::test
