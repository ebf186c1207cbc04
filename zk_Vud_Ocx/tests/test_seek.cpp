// Customer and product lookups, stock, warehouse conditions and combo searches, on both engines.
#include "VudTest.h"

#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "zk_Vud_Ocx/mdlVudDispatch.h"
#include "zk_Vud_Ocx/mdlVudSeek.h"

#include <QComboBox>

namespace zk_Vud_Ocx::test {
namespace {

// Kinds 1 to 4 test the type column numbered one lower, so kind 4 reads fCkType3. Kind 5 negates
// the column of kind 3, kind 0 only leaves out flagged warehouses, and numbers outside 0 to 5 give
// no condition at all.
TEST(CkWhere, EveryKindGivesItsCondition) {
  const std::pair<int, const char*> cases[] = {
      {0, " where a.fCkFlag<>1"},
      {1, " where a.fCkFlag<>1 And a.fCkType0=1"},
      {4, " where a.fCkFlag<>1 And a.fCkType3=1"},
      {5, " where a.fCkFlag<>1 And not a.fCkType2=1"},
      {6, ""},
      {-1, ""},
  };
  for (const auto& [kind, where] : cases) EXPECT_EQ(getCkWhere(int16_t(kind), "a."), QString::fromUtf8(where)) << kind;
  // The prefix goes before every column name, so an empty one gives a condition for a query
  // without a table alias.
  EXPECT_EQ(getCkWhere(3, ""), " where fCkFlag<>1 And fCkType2=1");
}

TEST(ListIndex, ItemsReadAsNumbersTheWayValDoes) {
  testing::ensureApplication();
  QComboBox combo;
  // The last item has the layout of the customer combo: a text padded to 80 characters, with the
  // ID starting at character 81.
  combo.addItems({"abc", " -1 退货", "001 入库单", QString("客户").leftJustified(80) + "42"});
  combo.addItem(QString(400, u'9'));
  // Only the first three characters are read, so "001 入库单" counts as 1 and " -1 退货" as -1, its
  // leading blank being skipped.
  EXPECT_EQ(getListIndexByCode(combo, 1, 3), 2);
  EXPECT_EQ(getListIndexByCode(combo, -1, 3), 1) << "return types are negative";
  EXPECT_EQ(getListIndexByCode(combo, 0, 3), 0) << "a text without digits reads 0";
  EXPECT_EQ(getListIndexByCode(combo, 7, 3), -1);
  EXPECT_EQ(getListIndexByID(combo, 42, 81), 3);
  // The short items have nothing at character 81, and that must not pass for an ID of 0.
  EXPECT_EQ(getListIndexByID(combo, 0, 81), -1);
  // Reading from character 1 reaches the item of 400 nines, a number too large for a double; it
  // must neither match nor break the search.
  EXPECT_EQ(getListIndexByID(combo, 5, 1), -1) << "digits beyond a double match nothing";
  EXPECT_EQ(getListIndex(combo, "abc"), 0);
  // Whole texts are compared with letter case, and an empty text finds nothing.
  EXPECT_EQ(getListIndex(combo, "ABC"), -1);
  EXPECT_EQ(getListIndex(combo, ""), -1);
}

class Seek : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    makeTables(conn());
    conn().execute(
        "CREATE TABLE cards (fID INTEGER PRIMARY KEY, CompCode VARCHAR(20), CompName VARCHAR(100), name VARCHAR(20), "
        "telphone VARCHAR(20), homephone VARCHAR(20), handphone VARCHAR(20), fax VARCHAR(20), E_mail VARCHAR(20), "
        "HomeEmail VARCHAR(20), http VARCHAR(20), HomeHttp VARCHAR(20))");
    setVudConnection(conn_);
    // The picked product's key is shared state outside the fixture, so a choice left by an earlier
    // test is cleared here.
    curCpID() = 0;
  }
  void card(int id, const QString& code, const QString& name) {
    conn().execute("INSERT INTO cards (fID, CompCode, CompName) VALUES (?, ?, ?)", {id, code, name});
  }
  // Unit and price are the same for every product; a flag of 1 marks a stopped one.
  void product(int id, const QString& code, const QString& name, const QString& model = {}, int flag = 0) {
    conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpGG, fCpUnit, fCpPrice1, fCpFlag) "
                   "VALUES (?, ?, ?, ?, '个', 2.5, ?)",
                   {id, code, name, model, flag});
  }
  // A stand-in product window: records its presets and picks the given key.
  WindowOpener picker(int32_t pick) {
    // The opener captures this fixture, so it must not stay plugged in after the fixture is gone;
    // TearDown takes it out.
    return plugWindow("frmCp", [this, pick](const WindowRequest& r) {
      ++pickerShown;
      // The three presets are the typed code, the typed name and a third value that the tests
      // expect to be 1.
      presets = {r.props.at(0).second.toString(), r.props.at(1).second.toString(), r.props.at(2).second.toString()};
      // The choice travels back through curCpID, where 0 means that the window was closed without
      // one.
      curCpID() = pick;
    });
  }
  void TearDown() override {
    plugWindow("frmCp", {});
    EngineTest::TearDown();
  }
  QStringList items(const QComboBox& c) {
    QStringList l;
    for (int i = 0; i < c.count(); ++i) l << c.itemText(i);
    return l;
  }

  ScopedRecord record_;
  testing::UiDriver ui_;
  int pickerShown = 0;
  QStringList presets;
};

TEST_P(Seek, CustomerByExactCodeOrPattern) {
  QComboBox combo;
  combo.addItem("kept");
  // An empty search returns -1 and leaves the combo alone, whereas a search without a match
  // returns 0 and empties it, as the end of this test shows.
  EXPECT_EQ(seekCustomer(combo, ""), -1);
  EXPECT_EQ(items(combo), QStringList{"kept"});

  card(1, "AB", "");
  card(2, "X1", "AB公司");
  card(3, "X2", QString(90, u'长'));
  // The exact code (after upper-casing) wins over names that hold it; an empty name shows as "（空）".
  EXPECT_EQ(seekCustomer(combo, "ab"), 1);
  // Padding the name to 80 characters puts the ID at character 81, where getListIndexByID is told
  // to look.
  EXPECT_EQ(items(combo), QStringList{QString("（空）").leftJustified(80) + "1"});
  // The pattern finds codes and names, case ignored, never a card without a name.
  EXPECT_EQ(seekCustomer(combo, "x"), 2);
  ASSERT_EQ(combo.count(), 2);
  // The cut at 80 keeps the ID at character 81 for long names too.
  EXPECT_EQ(combo.itemText(1), QString(80, u'长') + "3") << "a long name is cut to 80 characters";
  EXPECT_EQ(seekCustomer(combo, "b公"), 1);
  EXPECT_EQ(seekCustomer(combo, "o'brien"), 0) << "a quote is only a character";
  EXPECT_EQ(combo.count(), 0);
}

TEST_P(Seek, ManyCustomersListTheFirst101LastFirst) {
  {
    // All 150 inserts share one transaction, so they are committed together and not row by row.
    db::Transaction tx = conn().begin();
    // The names are padded to three digits so that their text order is also their number order;
    // the codes K1 to K150 are not.
    for (int i = 1; i <= 150; ++i) card(i, QString("K%1").arg(i), QString("客户%1").arg(i, 3, 10, QChar('0')));
    tx.commit();
  }
  QComboBox combo;
  // The return value counts all matches although the combo holds only 101 of them.
  EXPECT_EQ(seekCustomer(combo, "客户"), 150);
  ASSERT_EQ(combo.count(), 101);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.itemText(0), QString("客户101").leftJustified(80) + "101");
  EXPECT_EQ(combo.itemText(100), QString("客户001").leftJustified(80) + "1");
  // Item 0 is ID 101 and item 100 is ID 1, so ID n sits at index 101 - n, here 44.
  EXPECT_EQ(getListIndexByID(combo, 57, 81), 101 - 57);
}

TEST_P(Seek, ProductByCodeTakesExactMatchElsePicks) {
  product(1, "A1", "螺丝");
  product(2, "A10", "螺母");
  CpInfo info;
  info.code = "A1";
  // The stock field is input as well as output: a negative value asks for no stock and comes back
  // unchanged, while the 0 set further down asks for it.
  info.stock = -1;
  auto previous = picker(0);
  // The result is the product's key. A10 also begins with A1, but the exact code wins and no
  // window opens.
  EXPECT_EQ(getCpInfo("", info), 1);
  EXPECT_EQ(pickerShown, 0);
  EXPECT_EQ(info.name, "螺丝");
  EXPECT_EQ(info.unit, "个");
  EXPECT_EQ(info.price[1], 2.5);
  EXPECT_EQ(info.stock, -1) << "no stock asked";

  conn().execute("DELETE FROM tVUD_Cp WHERE fCpID = 1");
  info = {};
  info.code = "A1";
  EXPECT_EQ(getCpInfo("", info), 2) << "one near match is taken without a picker";
  EXPECT_EQ(pickerShown, 0);

  product(3, "A11", "垫圈");
  info = {};
  info.code = "A1";
  // A10 and A11 now both begin with A1, so the choice goes to the window, which leaves curCpID at
  // 0.
  EXPECT_EQ(getCpInfo("", info), 0) << "the picker was left without a choice";
  EXPECT_EQ(pickerShown, 1);
  EXPECT_EQ(presets, (QStringList{"A1", "", "1"}));
  EXPECT_EQ(info.name, "") << "outputs unchanged";

  picker(3);
  info.stock = 0;
  conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fKcSl) VALUES (3, '总仓', 7)");
  // The failed call left the code A1 in info, so this one opens the window again, now takes key 3
  // and replaces the code with A11.
  EXPECT_EQ(getCpInfo("总仓", info), 3);
  EXPECT_EQ(info.code, "A11");
  EXPECT_EQ(info.stock, 7);
}

TEST_P(Seek, ProductByNameAndModelNeverAStoppedOne) {
  product(1, "P1", "螺丝", "M3");
  product(2, "P2", "螺丝", "M4");
  product(3, "P3", "螺母", "M3", 1);
  auto previous = picker(0);
  // A typed name may carry the model after a comma, plain or full-width. It comes back split into
  // name and model, and a third part is ignored.
  for (const QString& typed : {QString("螺丝,M3"), QString("螺丝，M3"), QString("螺丝,M3,多余")}) {
    CpInfo info;
    info.name = typed;
    EXPECT_EQ(getCpInfo("", info), 1) << typed.toStdString();
    EXPECT_EQ(info.name, "螺丝");
    EXPECT_EQ(info.model, "M3");
  }
  CpInfo info;
  info.name = "螺母";
  EXPECT_EQ(getCpInfo("", info), 0) << "stopped";
  info.code = "P3";
  // With both code and name filled in, the stopped product is still not found, and no window opens
  // for either attempt.
  EXPECT_EQ(getCpInfo("", info), 0) << "stopped";
  EXPECT_EQ(info.name, "螺母") << "outputs unchanged";
  EXPECT_EQ(pickerShown, 0);

  info = {};
  info.name = "螺丝";
  picker(3);  // a stopped product picked in the window is not taken
  EXPECT_EQ(getCpInfo("", info), 0);
  EXPECT_EQ(pickerShown, 1);
  EXPECT_EQ(presets, (QStringList{"", "螺丝", "1"}));
  picker(2);
  // Without a model the name fits two products, so the window decides between them; its earlier
  // answer 3 was turned down because that product is stopped.
  EXPECT_EQ(getCpInfo("", info), 2);
  EXPECT_EQ(info.model, "M4");
}

TEST_P(Seek, StockOfOneOrAllCountedWarehouses) {
  conn().execute("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkType2) VALUES ('01', '总仓', 0), ('02', '代销', 1), "
                 "('03', '坏', NULL)");
  conn().execute("INSERT INTO tVUD_CkTj (fCpID, fCkName, fKcSl) VALUES (5, '总仓', 3), (5, '代销', 4), (5, '坏', 100), "
                 "(5, '无此仓', 1000)");
  // An empty name adds up the warehouses whose fCkType2 is not Null: 3 + 4 = 7. The amounts 100
  // and 1000 would show at once if the Null warehouse or the one without a master row were
  // counted.
  EXPECT_EQ(getCpStock("", 5), 7);
  EXPECT_EQ(getCpStock("代销", 5), 4);
  EXPECT_EQ(getCpStock("o'x", 5), 0);
  EXPECT_EQ(getCpStock("", 6), 0);
  EXPECT_EQ(getCpStock("总仓", 0), 0);
}

TEST_P(Seek, CombosAndValuesFromSql) {
  conn().execute("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkMemo) VALUES ('01', '总仓', '主'), ('02', '分仓', NULL)");
  QComboBox combo;
  combo.addItem("old");
  fillCombo("SELECT fCkCode, fCkMemo FROM tVUD_Ck ORDER BY fCkCode", combo, 4, true);
  // The first column is padded to the given 4 characters, so "01" gets two blanks before the memo;
  // a Null memo adds nothing. The old item is gone, as the combo is cleared first.
  EXPECT_EQ(items(combo), (QStringList{"01  主", "02  "}));
  fillCombo("SELECT fCkName FROM tVUD_Ck WHERE fCkCode = ?", combo, 0, false, {"01"});
  EXPECT_EQ(items(combo), QStringList{"总仓"});

  EXPECT_EQ(getSqlValue("SELECT fCkName FROM tVUD_Ck WHERE fCkCode = ?", {"01"}), "总仓");
  EXPECT_EQ(getSqlValue("SELECT fCkMemo FROM tVUD_Ck WHERE fCkCode = '02'"), "");
  // A failure reads as "" and leaves an open transaction usable.
  db::Transaction tx = conn().begin();
  // Some database engines refuse every further statement of a transaction once one has failed, so
  // the count that follows in the same transaction is the real check.
  EXPECT_EQ(getSqlValue("SELECT nothing FROM tNoSuchTable"), "");
  EXPECT_EQ(getSqlValue("SELECT COUNT(*) FROM tVUD_Ck"), "2");
  tx.commit();
}

// Only the TEST_P cases run once per engine; the two plain tests at the top need no database.
ZK_ON_BOTH_ENGINES(Seek);

}  // namespace
}  // namespace zk_Vud_Ocx::test
