// List grids laid out from the column dictionary and combos filled from code tables, on both engines.
#include "VudTest.h"

#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "zk_Brief/tables.h"
#include "zk_Vud_Ocx/mdlVudList.h"

#include <QComboBox>

namespace zk_Vud_Ocx::test {
namespace {

// Both tests compare complete column lists and item lists, so each starts from emptied dictionary
// and code tables and sees just the rows it inserts itself.
class List : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that call, so without this check
    // the lines below would go on to use a connection that may not be there.
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    makeTables(conn());
    for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(conn(), t);
    conn().execute("DELETE FROM RptListDetail");
    conn().execute("DELETE FROM BriefDetail");
    setVudConnection(conn_);
  }
  // fieldID, name, caption 0, caption 1, selected, width (-1 Null), type, decimals, alignment
  void field(int id, const QString& name, const QString& c0, const QString& c1, int selected, double width, int type,
             int deci = 0, int align = 0, const QString& table = "tVUD_Cp") {
    // A negative width is bound as Null, so the -1 of fCpName stores no width at all, while the 0
    // of fCpFlag is stored as a real zero.
    conn().execute("INSERT INTO RptListDetail (fTable, FieldID, FieldName, FieldName_0, FieldName_1, FieldSelected, "
                   "FieldGridWidth, FieldDataType, FieldDataDeci, FieldHAlign) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {table, id, name, c0, c1, selected, width < 0 ? vb::Variant::null() : vb::Variant(width), type, deci,
                    align});
  }
  QStringList items(const QComboBox& c) {
    QStringList l;
    for (int i = 0; i < c.count(); ++i) l << c.itemText(i);
    return l;
  }

  ScopedRecord record_;
};

TEST_P(List, SetGridColumnsLaysOutTheSelectedRowsInFieldIdOrder) {
  // Inserted out of order; one row not selected, one of another table.
  field(3, "fCpPrice1", "批发价", "批發價", 1, 12, 2, 2, 1);
  field(1, "fCpCode", "编码", "編碼", 1, 10, 1);
  field(5, "fCpFlag", "停用", "停用", 1, 0, 10, 3);
  field(2, "fCpName", "名称", "名稱", 1, -1, 1, 4, 2);
  field(4, "fCpGG", "规格", "規格", 0, 9, 1);
  field(1, "fCkName", "仓库", "倉庫", 1, 9, 1, 0, 0, "tVUD_Ck");
  grid::Grid grid;
  grid.setMaxCols(9);
  grid.setMaxRows(4);
  // The rows say tVUD_Cp, so the table name must match whatever its letter case. IDs 1, 2, 3 and 5
  // remain, and the gap closes: fCpFlag with ID 5 lands in column 4.
  EXPECT_EQ(setGridColumns("tVud_Cp", grid, 1), "fCpCode,fCpName,fCpPrice1,fCpFlag");
  EXPECT_EQ(grid.MaxRows(), 0);
  // Four selected fields plus the one extra column asked for by the last argument.
  ASSERT_EQ(grid.MaxCols(), 5);
  EXPECT_EQ(grid.GetText(1, 0), "编码");
  EXPECT_EQ(grid.GetText(3, 0), "批发价");
  EXPECT_EQ(grid.ColWidth(1), 10);
  EXPECT_EQ(grid.ColWidth(2), 8) << "Null width";
  // A stored width of 0 is kept and does not fall back to 8 as Null does; the column is still not
  // flagged hidden, as checked below.
  EXPECT_EQ(grid.ColWidth(4), 0);
  EXPECT_EQ(grid.GetCellType(3, 1), grid::CellType::Float);
  EXPECT_EQ(grid.TypeFloatDecimalPlaces(3, 1), 2);
  EXPECT_NE(grid.TypeFloatDecimalPlaces(2, 1), 4) << "decimals only for number cells";
  EXPECT_EQ(grid.GetCellType(4, 1), grid::CellType::CheckBox);
  EXPECT_EQ(grid.TypeHAlign(3, 1), grid::AlignRight);
  EXPECT_EQ(grid.TypeHAlign(2, 1), grid::AlignCenter);
  EXPECT_TRUE(grid.ColHidden(5)) << "the caller's key column";
  EXPECT_FALSE(grid.ColHidden(4));
  for (int c = 1; c <= 5; ++c) EXPECT_TRUE(grid.Lock(c, 1)) << c;

  vud().Language = 1;
  // Language 1 takes the headings from FieldName_1, and two extra columns make 4 + 2 = 6.
  EXPECT_EQ(setGridColumns("TVUD_CP", grid, 2), "fCpCode,fCpName,fCpPrice1,fCpFlag");
  EXPECT_EQ(grid.MaxCols(), 6);
  EXPECT_EQ(grid.GetText(2, 0), "編碼");

  // A table without dictionary rows gives an empty list and drops the old columns, but the
  // caller's extra column is still made and hidden.
  EXPECT_EQ(setGridColumns("tNone", grid, 1), "");
  EXPECT_EQ(grid.MaxCols(), 1);
  EXPECT_TRUE(grid.ColHidden(1));
}

TEST_P(List, CombosFromBriefCodesAndDistinctValues) {
  conn().execute("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES ('fCpCd', '02', '上海'), "
                 "('fCpCd', '01', '北京'), ('fCpZy', '01', '其他')");
  QComboBox combo;
  combo.addItem("old");
  fillBriefCombo(combo, "", true);
  EXPECT_EQ(items(combo), QStringList{"old"});
  fillBriefCombo(combo, "fCpCd", true);
  fillBriefCombo(combo, "fCpCd", false);
  fillBriefCombo(combo, "none", false);
  // Each call appends and keeps what was there. The true call joins code and name with a tab, the
  // false call shows the name alone, and code order puts 01 first although 02 was inserted first.
  EXPECT_EQ(items(combo), (QStringList{"old", "01\t北京", "02\t上海", "北京", "上海"}));

  conn().execute("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpUnit) VALUES (1, 'A', '个'), (2, 'B', '箱'), (3, 'C', '个')");
  // The constant first column leaves the unit alone to decide what is distinct, so three products
  // give two items. Unlike fillBriefCombo, this call replaces the old items.
  fillDistinctCombo("tVUD_Cp", combo, "'',fCpUnit", "", "ORDER BY 2", false);
  EXPECT_EQ(items(combo), (QStringList{"个", "箱"}));
  fillDistinctCombo("tVUD_Cp", combo, "fCpCode,fCpUnit", "fCpUnit = '个'", "ORDER BY fCpCode", true);
  EXPECT_EQ(items(combo), (QStringList{"A\t个", "C\t个"}));
}

ZK_ON_BOTH_ENGINES(List);

}  // namespace
}  // namespace zk_Vud_Ocx::test
