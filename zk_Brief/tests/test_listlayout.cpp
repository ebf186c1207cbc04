// List grids laid out from the column dictionary.
#include "db/Recordset.h"
#include "db/Schema.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/PgFixture.h"
#include "testing/UiDriver.h"
#include "zk_Brief/listLayout.h"
#include "zk_Brief/tables.h"

#include <gtest/gtest.h>

namespace {

class ListLayoutTest : public testing::AccountSetTest {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(conn(), t);
    db::ensureTable(conn(), {"tList",
                             {{"fCode", db::ColKind::Text, 10, false, {}},
                              {"fName", db::ColKind::Text, 30, false, {}},
                              {"fAmount", db::ColKind::Currency, 0, false, {}},
                              {"fDate", db::ColKind::Date, 0, false, {}},
                              {"fHidden", db::ColKind::Text, 10, false, {}}},
                             {},
                             {}});
    conn().execute("delete from RptListDetail");
    // Inserted out of FieldID order; fHidden not shown, fExtra not in the table.
    conn().execute(
        "insert into RptListDetail (fTable, FieldName, FieldID, FieldName_0, FieldName_1, FieldSelected, "
        "FieldDataType, FieldDataDeci, FieldGridWidth, FieldHAlign) values "
        "('tList', 'fAmount', 2, '金额', '金額', 1, 2, 2, 12, 1), "
        "('tList', 'fHidden', 1, '隐藏', '隱藏', 0, 1, 0, 8, 0), "
        "('TLIST', 'fName', 0, '名称', '名稱', 1, 1, 0, NULL, 0), "
        "('tList', 'fExtra', 3, '其它', '其它', 1, 1, 0, 5, 2), "
        "('tList', 'fDate', 4, '日期', '日期', 1, 0, 0, 10, 2), "
        "('tOther', 'fCode', 0, '编号', '編號', 1, 1, 0, 10, 0)");
    // Shown but never offered: lists read only rows with FieldType>-1.
    conn().execute("insert into RptListDetail (fTable, FieldName, FieldID, FieldName_0, FieldName_1, FieldSelected, "
                   "FieldType, FieldDataType) values ('tList', 'fCode', 1, '编号', '編號', 1, -1, 1)");
    conn().execute("insert into tList (fCode, fName, fAmount, fDate, fHidden) values "
                   "('01', '甲', 12.5, '2024-03-01', 'x'), ('02', '乙', 3, NULL, 'y')");
  }
};

TEST_F(ListLayoutTest, ShownColumnsComeInFieldIDOrderWithTheLanguagesCaptions) {
  grid::Grid grid;
  const std::vector<zk_Brief::ListField> fields = zk_Brief::layoutListGrid(grid, conn(), "tList", 1);
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(grid.MaxCols(), 4);
  EXPECT_EQ(grid.MaxRows(), 0);
  const QStringList headings = {grid.GetText(1, 0), grid.GetText(2, 0), grid.GetText(3, 0), grid.GetText(4, 0)};
  EXPECT_EQ(headings, (QStringList{"名稱", "金額", "其它", "日期"}));
  EXPECT_EQ(grid.ColWidth(1), 8);  // none stored
  EXPECT_EQ(grid.ColWidth(2), 12);
  EXPECT_EQ(grid.GetCellType(2, 1), grid::CellType::Float);
  EXPECT_EQ(grid.TypeFloatDecimalPlaces(2, 1), 2);
  EXPECT_EQ(grid.TypeHAlign(2, 1), grid::AlignRight);
  EXPECT_EQ(grid.TypeHAlign(3, 1), grid::AlignCenter);
  EXPECT_EQ(grid.GetCellType(4, 1), grid::CellType::Date);

  EXPECT_EQ(zk_Brief::layoutListGrid(grid, conn(), "tList", 0)[0].caption, "名称");
  EXPECT_EQ(grid.GetText(1, 0), "名称");
}

TEST_F(ListLayoutTest, FillPutsOneRowPerRecordAndLeavesMissingColumnsEmpty) {
  grid::Grid grid;
  const auto fields = zk_Brief::layoutListGrid(grid, conn(), "tList", 0);
  db::Recordset rs = conn().open("select * from tList order by fCode");
  zk_Brief::fillListGrid(grid, rs, fields);
  ASSERT_EQ(grid.MaxRows(), 2);
  EXPECT_EQ(grid.GetText(1, 1), "甲");
  EXPECT_EQ(grid.GetText(2, 1), "12.50");
  EXPECT_EQ(grid.GetText(3, 1), "");  // fExtra is no column of the table
  EXPECT_EQ(grid.GetText(4, 1), "2024-03-01");
  EXPECT_EQ(grid.GetText(1, 2), "乙");
  EXPECT_EQ(grid.GetText(4, 2), "");
  EXPECT_TRUE(grid.Redraw());  // painting is given back
}

TEST_F(ListLayoutTest, ATableWithoutShownColumnsGivesAnEmptyGrid) {
  grid::Grid grid;
  grid.setMaxCols(3);
  EXPECT_TRUE(zk_Brief::layoutListGrid(grid, conn(), "tNone", 0).empty());
  EXPECT_EQ(grid.MaxCols(), 0);
}

TEST(ListLayoutPg, ReadsTheShownColumnsOnTheServer) {
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(pg.conn(), t);
  pg.conn().execute(
      "insert into RptListDetail (fTable, FieldName, FieldID, FieldName_0, FieldName_1, FieldSelected, FieldGridWidth) "
      "values ('tList', 'fName', 1, '名称', '名稱', 1, 20), ('TLIST', 'fCode', 0, '编号', '編號', 1, NULL), "
      "('tList', 'fMemo', 2, '备注', '備註', 0, 20)");
  const auto fields = zk_Brief::readListFields(pg.conn(), "tlist", 1);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].caption, "編號");
  EXPECT_EQ(fields[0].width, 8);
  EXPECT_EQ(fields[1].name, "fName");
  EXPECT_EQ(fields[1].width, 20);
}

}  // namespace
