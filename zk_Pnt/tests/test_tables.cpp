// The print tables: made alike on both engines, keyed by task and by task, band, line and
// third, so that a task's lines are one set per task.
#include "zk_Pnt/tables.h"

#include "zk_Pnt/PntState.h"
#include "zk_Pnt/mdlPnt.h"
#include "zk_Pnt/mdlTask.h"
#include "zk_Pnt/mdlDesFunc2.h"
#include "zk_Pnt/mdlItemEdit.h"
#include "zk_Pnt/mdlPageSet.h"
#include "zk_Pnt/mdlRptLoad.h"
#include "db/Connect.h"
#include "testing/UiDriver.h"

#include "db/Recordset.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks the print tables and the store functions above them with the same test bodies on both
// engines. The functions take their connection, name and category from the shared zk_Pnt::state(),
// so a test fills conn, myName and TableType before its first call and then reads the outcome back
// by SQL. It resets conn at its end, because the state outlives the test and would go on holding
// the engine's connection.
class PntTables : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A skip raised in the base SetUp returns from that function alone, so this one has to stop
    // before it touches conn().
    if (IsSkipped()) return;
    // The second pass meets tables that already exist, so ensureTable must be repeatable without
    // an error.
    for (int pass = 0; pass < 2; ++pass)
      for (const db::TableDecl& t : zk_Pnt::tables()) db::ensureTable(conn(), t);
  }
};

TEST_P(PntTables, KeysRefuseASecondRowOfATaskOrLine) {
  conn().execute(QStringLiteral("INSERT INTO tPntSet (fPrintTask, fwidth) VALUES (?, 200)"), {QStringLiteral("日报")});
  EXPECT_THROW(
      conn().execute(QStringLiteral("INSERT INTO tPntSet (fPrintTask, fwidth) VALUES (?, 210)"), {QStringLiteral("日报")}),
      db::Error);
  // The key columns are fixed in the text and the content is a parameter: the second insert
  // differs in fContent alone, so its refusal comes from the key.
  const QString line = QStringLiteral(
      "INSERT INTO tPntSetDetail (fPrintTask, fTabType, fRow, fAlignment, fContent) VALUES (?, 0, 1, 1, ?)");
  conn().execute(line, {QStringLiteral("日报"), QStringLiteral("{公司名}")});
  EXPECT_THROW(conn().execute(line, {QStringLiteral("日报"), QStringLiteral("x")}), db::Error);
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tPntSetDetail"))[0].toLong(), 1);
}

TEST_P(PntTables, ATaskSavesLoadsAndCopiesAlikeOnBothEngines) {
  zk_Pnt::PntState& s = zk_Pnt::state();
  s.conn = conn_;
  s.myName = QStringLiteral("O'Brien 报表");
  s.TableType = QStringLiteral("客户");
  // Clears settings another test may have left in the shared state; the height of 280 expected
  // below is the default of a fresh TaskSettings.
  s.task = zk_Pnt::TaskSettings{};
  s.task.landscape = 1;
  s.task.sumColumns = {4};
  zk_Pnt::savePrintTask();
  zk_Pnt::loadPrintTask();
  EXPECT_EQ(s.task.fheight, 280);   // a new landscape task keeps its height
  EXPECT_EQ(s.task.sumColumns, (std::vector<int16_t>{4}));
  EXPECT_TRUE(zk_Pnt::saveFormatAs(QStringLiteral("tPntSet"), s.myName, QStringLiteral("副本"), QStringLiteral("客户")));
  // The test inserts no lines itself. The two counted here came with the save and load of the
  // source task and were copied along with its row.
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tPntSetDetail WHERE fPrintTask = ?"),
                        {QStringLiteral("副本")})[0].toLong(),
            2);
  s.conn.reset();
}

TEST_P(PntTables, AFormatIsEditedCopiedRenamedAndDeletedAlikeOnBothEngines) {
  testing::UiDriver ui;
  zk_Pnt::PntState& s = zk_Pnt::state();
  s.conn = conn_;
  s.myName = QStringLiteral("档案卡");
  s.TableType = QStringLiteral("cardfiler");
  ASSERT_TRUE(zk_Pnt::loadFormatPage());
  zk_Pnt::loadFormatItems();
  // The list holds one entry more than there are items: here 1 item gives 2 entries, and after the
  // add below 2 items give 3. Item entries therefore start at index 1.
  ASSERT_EQ(zk_Pnt::fillItemList().size(), 2);   // the company name of a new format
  zk_Pnt::ItemFields f;
  f.ftext = QStringLiteral("备注");
  f.fX2 = 30;
  f.fY2 = 5;
  // Mode 1 with id 0 adds an item and returns its new id; mode 2 further down changes the item
  // with the given id and returns that same id.
  EXPECT_NE(zk_Pnt::saveItem(1, f, 0, QString()), 0);
  const QStringList entries = zk_Pnt::fillItemList();
  ASSERT_EQ(entries.size(), 3);
  const int32_t id = zk_Pnt::entryItemId(entries[2]);
  f.ftext = QStringLiteral("附注");
  EXPECT_EQ(zk_Pnt::saveItem(2, f, id, QString()), id);
  auto items = [&](const QString& name) {
    return conn().open(QStringLiteral("SELECT COUNT(*) FROM tPntDesDetail WHERE fName = ?"), {name})[0].toLong();
  };
  EXPECT_EQ(conn().open(QStringLiteral("SELECT ftext FROM tPntDesDetail WHERE fID = ?"), {id})[0].toString(),
            QStringLiteral("附注"));
  EXPECT_TRUE(zk_Pnt::saveFormatAs(QStringLiteral("tPntDes"), s.myName, QStringLiteral("O'Brien卡"), s.TableType));
  EXPECT_EQ(items(QStringLiteral("O'Brien卡")), 2);
  // renameFormat is given the new name alone and takes the old one from state().myName, so the
  // copy must be made current first or the original would be renamed.
  s.myName = QStringLiteral("O'Brien卡");
  EXPECT_TRUE(zk_Pnt::renameFormat(QStringLiteral("卡二"), s.TableType, QString()));
  EXPECT_EQ(items(QStringLiteral("卡二")), 2);
  EXPECT_TRUE(zk_Pnt::deleteFormat(QStringLiteral("卡二"), QString()));
  EXPECT_EQ(items(QStringLiteral("卡二")), 0);
  // The copy was renamed and deleted, yet the original keeps its 2 items: the copy's rows are its
  // own.
  EXPECT_EQ(items(QStringLiteral("档案卡")), 2);
  EXPECT_TRUE(ui.shown().empty());
  zk_Pnt::closeFormatItems();

  // Imported from another account set, its items numbered anew here.
  {
    auto src = db::createDatabaseFile(dir_.filePath(QStringLiteral("other.mdb")), db::accountSetPassword());
    for (const db::TableDecl& t : zk_Pnt::tables()) db::ensureTable(*src, t);
    src->execute(QStringLiteral("INSERT INTO tPntDes (fName, fTabType) VALUES ('O''Brien卡', 'cardfiler')"));
    for (int i = 0; i < 2; ++i)
      src->execute(QStringLiteral("INSERT INTO tPntDesDetail (fName, fType, ftext) VALUES ('O''Brien卡', 1, 'x')"));
    src->close();
  }
  // The rename above freed the name O'Brien卡 in this database, so the imported format does not
  // collide with an existing one.
  const zk_Pnt::ImportOutcome out = zk_Pnt::importFormats(dir_.filePath(QStringLiteral("other.mdb")), 1, {}, true);
  EXPECT_EQ(out.imported, 1);
  EXPECT_TRUE(out.failed.isEmpty()) << out.failed.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(items(QStringLiteral("O'Brien卡")), 2);
  s.conn.reset();
}

TEST_P(PntTables, ItemsWithoutTextComeFirstOnBothEngines) {
  zk_Pnt::PntState& s = zk_Pnt::state();
  s.conn = conn_;
  s.myName = QStringLiteral("排序");
  s.TableType = QStringLiteral("cardfiler");
  ASSERT_TRUE(zk_Pnt::loadFormatPage());
  // The text row goes in first and the null row second, so plain insertion order would fail this
  // test. Engines differ in where they sort nulls, hence the check on both.
  for (const vb::Variant& text : {vb::Variant(QStringLiteral("a")), vb::Variant::null()})
    conn().execute(QStringLiteral("INSERT INTO tPntDesDetail (fName, fTabType, fType, fSource, ftext, ftextName) "
                                  "VALUES (?, 0, 1, 1, ?, ?)"),
                   {s.myName, text, text.isNull() ? QStringLiteral("none") : QStringLiteral("a")});
  // Loading comes after the inserts because a format without items gets a company-name item at
  // load. With two rows present none is added: 2 items and the leading entry make 3.
  zk_Pnt::loadFormatItems();
  const QStringList entries = zk_Pnt::fillItemList();
  ASSERT_EQ(entries.size(), 3);
  // mid(4) skips the four characters in front of the item's label; the row without text is listed
  // by its ftextName.
  EXPECT_TRUE(entries[1].mid(4).startsWith(QStringLiteral("none"))) << entries[1].toStdString();
  zk_Pnt::closeFormatItems();
  s.conn.reset();
}

ZK_ON_BOTH_ENGINES(PntTables);

TEST(PntTemplate, TheTemplateHasBothTables) {
  // Declared before the account set, so it is destroyed after it and the temporary settings hold
  // for the set's whole life.
  testing::TempSettings settings;
  testing::AccountSetFixture set;
  EXPECT_TRUE(set.conn().dialect().tableExists(set.conn(), QStringLiteral("tPntSet")));
  EXPECT_TRUE(set.conn().dialect().columnExists(set.conn(), QStringLiteral("tPntSetDetail"), QStringLiteral("fContent")));
}

}  // namespace
