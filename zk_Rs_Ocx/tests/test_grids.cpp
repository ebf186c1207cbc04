// List grids from the column dictionary, alias qualification, and the detail grids that
// keep an employee's repeating rows.
#include "RsTest.h"

#include "db/Probes.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Brief/tables.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

namespace zk_Rs_Ocx::test {
namespace {

// Checks how filters and field lists get their table alias, how rows are inserted and deleted in a
// grid, and how detail rows and column layouts pass between a grid and the database. The first
// tests need only texts or a grid; the GridEngines tests work on tables that their fixture builds.
// There the helpers put rows into the tables, the function under test moves them, and gridRows and
// stored turn the result into texts to compare. Answers to message boxes are queued on the
// UiDriver before the call that asks, and shown() then tells which boxes came up.
TEST(Grids, QualifyFilterPrefixesTermsOutsideLiterals) {
  struct Case {
    const char* text;
    const char* alias;
    bool andTerms;
    const char* out;
  };
  // The flag picks the separator: "and" for a filter, a comma for a field list. Each prefixed term
  // gets a space in front, so "fzt=1 and fxl ..." comes out with two spaces after "and". Names are
  // lowered while a quoted literal keeps its case, its commas and its "and"; the doubled quote in
  // 'it''s and more' does not end the literal. The term 1=1 stays bare, and an empty text or an
  // empty alias gives an empty result.
  const Case cases[] = {
      {"1=1", "a.", true, "1=1"},
      {"fzt=1 and 1=1", "a.", true, " a.fzt=1 and 1=1"},
      {"1=2 and fzt=1", "a.", true, " a.1=2 and  a.fzt=1"},
      {"fzt=1 and fxl like '%Sand A%'", "a.", true, " a.fzt=1 and  a.fxl like '%Sand A%'"},
      {"FZT=1 AND fName='Brand X'", "a", true, " a.fzt=1 and  a.fname='Brand X'"},
      {"fxl like 'it''s and more' and fzt=1", "b", true, " b.fxl like 'it''s and more' and  b.fzt=1"},
      // "and " inside a name is no separator.
      {"fbrand =1", "a", true, " a.fbrand =1"},
      {"fcode,fname", "a", false, " a.fcode, a.fname"},
      {"fxl='x,y',fCode", "a.", false, " a.fxl='x,y', a.fcode"},
      {"", "a", true, ""},
      {"fzt=1", "", true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qualifyFilter(QString::fromUtf8(c.text), QString::fromUtf8(c.alias), c.andTerms),
              QString::fromUtf8(c.out))
        << c.text;

  // Unlike qualifyFilter with commas, this puts no space in front of a name and drops the one
  // after a comma. "t" and "t." both give a single dot, and an empty list stays empty instead of
  // becoming a lone alias.
  EXPECT_EQ(qualifyFieldList(QStringLiteral("t"), QStringLiteral("a,b")), QStringLiteral("t.a,t.b"));
  EXPECT_EQ(qualifyFieldList(QStringLiteral("t"), QStringLiteral("fcode, fname")), QStringLiteral("t.fcode,t.fname"));
  EXPECT_EQ(qualifyFieldList(QStringLiteral("t."), QStringLiteral("a")), QStringLiteral("t.a"));
  EXPECT_EQ(qualifyFieldList(QStringLiteral("t"), QString()), QString());
}

// Rows of a grid as texts, row by row.
std::vector<QStringList> gridRows(const grid::Grid& g) {
  // Rows and columns count from 1. Row 0 and column 0 hold headings and are left out, so a grid
  // without rows gives an empty vector.
  std::vector<QStringList> rows;
  for (int r = 1; r <= g.MaxRows(); ++r) {
    QStringList cells;
    for (int c = 1; c <= g.MaxCols(); ++c) cells << g.GetText(c, r);
    rows.push_back(cells);
  }
  return rows;
}

// Sets the row count, then writes just the cells given. A row shorter than the grid leaves its
// other columns untouched, so a test that fills the same grid twice should pass full rows.
void fill(grid::Grid& g, const std::vector<QStringList>& rows) {
  g.setMaxRows(int(rows.size()));
  for (int r = 1; r <= int(rows.size()); ++r)
    for (int c = 1; c <= int(rows[size_t(r - 1)].size()); ++c) g.SetText(c, r, rows[size_t(r - 1)][c - 1]);
}

TEST(Grids, InsertAndDeleteRowsAtTheCursor) {
  testing::ensureApplication();
  testing::UiDriver ui;
  grid::Grid g;
  g.setMaxCols(2);
  g.setMaxRows(0);
  insertGridRow(g);
  EXPECT_EQ(g.MaxRows(), 1);
  EXPECT_EQ(g.ActiveRow(), 1);
  EXPECT_EQ(g.ActiveCol(), 1);

  fill(g, {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
  // The new row goes below the active one: with the cursor on row 3 it becomes row 4, and the old
  // row 4 moves to 5. The cursor follows to the new row and returns to column 1, though it stood
  // in column 2.
  g.SetActiveCell(2, 3);
  insertGridRow(g);
  EXPECT_EQ(gridRows(g), (std::vector<QStringList>{
                             {"1", ""}, {"2", ""}, {"3", ""}, {"", ""}, {"4", ""}, {"5", ""}}));
  EXPECT_EQ(g.ActiveRow(), 4);
  EXPECT_EQ(g.ActiveCol(), 1);

  g.SetActiveCell(1, 2);
  // A refusal must leave both rows and cursor alone: the next call, answered with yes, still
  // removes row 2, the one holding "2".
  ui.answer(ui::vbNo);
  deleteGridRow(g);
  EXPECT_EQ(g.MaxRows(), 6);
  ASSERT_EQ(ui.shown().size(), 1u);
  EXPECT_EQ(ui.shown()[0].text, QStringLiteral("确认：删除第2条记录？"));
  EXPECT_EQ(ui.shown()[0].title, QStringLiteral("人事管理"));
  EXPECT_EQ(ui.shown()[0].style, ui::vbYesNo | ui::vbQuestion);
  ui.answer(ui::vbYes);
  deleteGridRow(g);
  EXPECT_EQ(gridRows(g), (std::vector<QStringList>{{"1", ""}, {"3", ""}, {"", ""}, {"4", ""}, {"5", ""}}));

  grid::Grid none;
  none.setMaxCols(2);
  none.setMaxRows(0);
  // With no row to delete nothing is asked, so no answer is queued and the count of boxes stays at
  // the two from before.
  deleteGridRow(none);
  EXPECT_EQ(ui.shown().size(), 2u);
}

class GridEngines : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check the table
    // building below would run on for a skipped engine.
    if (IsSkipped()) return;
    makeTables(conn());
    for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(conn(), t);
    // A detail table as the pages keep them: the employee, the line number, the page's columns.
    using namespace db::decl;
    db::ensureTable(conn(), db::TableDecl{"tRsFamilyTest",
                                          {text("fCode", 20), number("fOrderID"), text("fName", 20),
                                           text("fRelation", 10), number("fAge"),
                                           column("fBirth", db::ColKind::Date), number("fType", "0")},
                                          {},
                                          {}});
  }
  // Writes the dictionary entry of one column. An empty caption stands for a default, the field
  // name with 名 added, while a null caption is stored as NULL; the two must stay apart for the
  // caption checks. The brief type follows from the id: id 3 gives "B3".
  void dictionary(const char* field, int id, int selected, int dataType, const vb::Variant& width, int deci = 0,
                  const vb::Variant& caption = {}) {
    conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldID, FieldSelected, "
                                  "FieldDataType, FieldGridWidth, FieldDataDeci, FieldName_0, FieldName_1, "
                                  "FieldBriefType) VALUES ('tRsFamilyTest', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QString::fromUtf8(field), id, selected, dataType, width, deci,
                    caption.isEmpty() ? vb::Variant(QString::fromUtf8(field) + QStringLiteral("名")) : caption,
                    QString::fromUtf8(field) + QStringLiteral("-1"), QStringLiteral("B%1").arg(id)});
  }
  void row(const char* code, int order, const char* name, int type) {
    conn().execute(QStringLiteral("INSERT INTO tRsFamilyTest (fCode, fOrderID, fName, fType) VALUES (?, ?, ?, ?)"),
                   {QString::fromUtf8(code), order, QString::fromUtf8(name), type});
  }
  // fCode, fOrderID, fName, fRelation, fAge, fBirth, fType of every row, by employee, line and type.
  std::vector<QStringList> stored() {
    std::vector<QStringList> rows;
    // fType belongs to the sort order because one employee can have two rows with the same line
    // number, one per type; without it their order would be left to the engine.
    db::Recordset rs = conn().open(QStringLiteral(
        "SELECT fCode, fOrderID, fName, fRelation, fAge, fBirth, fType FROM tRsFamilyTest ORDER BY fCode, fOrderID, fType"));
    for (; !rs.EOF_(); rs.MoveNext()) {
      QStringList cells;
      for (int i = 0; i < rs.fieldCount(); ++i) cells << rs[i].toString();
      rows.push_back(cells);
    }
    return rows;
  }
  // The fixture owns the grid, and each call replaces the one before, so a reference from an
  // earlier call must not be used again. The heading in column 1 matters: a refused save names the
  // empty column by it.
  grid::Grid* detailGrid(int cols) {
    testing::ensureApplication();
    grid_ = std::make_unique<grid::Grid>();
    grid_->setMaxCols(cols);
    grid_->SetText(1, 0, QStringLiteral("姓名"));
    return grid_.get();
  }
  // The order binds fields to grid columns: fName is column 1 and fType column 5. The employee and
  // the line number are not listed, since saveDetailGrid supplies them from its code argument and
  // the grid row.
  const QString columns = QStringLiteral("fName,fRelation,fAge,fBirth,fType");
  std::unique_ptr<grid::Grid> grid_;
};

TEST_P(GridEngines, SaveNumbersLinesByGridRowAndCutsText) {
  testing::UiDriver ui;
  row("E1", 1, "旧的", 0);
  row("E2", 1, "别人", 0);
  grid::Grid& g = *detailGrid(5);
  // Rows 2 and 4 are skipped as blank, the latter although it holds spaces, but they still use up
  // their numbers: the lines stored are 1, 3 and 5. The older E1 row is replaced and the E2 row
  // stays.
  fill(g, {{"张一", "父", "60", "1964/5/6", "0"},
           {"", "", "", "", ""},
           {"中文中文中文中文中文超", "a中文中文中文中文中", "", "", "0"},
           {"  ", " ", "", "", ""},
           {"张五", "", "7", "2017-01-02", "0"}});
  ASSERT_TRUE(saveDetailGrid(conn(), QStringLiteral("E1"), QStringLiteral("tRsFamilyTest"), columns, g, QString()));
  EXPECT_TRUE(ui.shown().empty());
  // Cut to the column's bytes: 20 of 22, and 9 of 10 (the split character left out).
  EXPECT_EQ(stored(), (std::vector<QStringList>{
                          {"E1", "1", "张一", "父", "60", "1964-05-06", "0"},
                          {"E1", "3", "中文中文中文中文中文", "a中文中文", "", "", "0"},
                          {"E1", "5", "张五", "", "7", "2017-01-02", "0"},
                          {"E2", "1", "别人", "", "", "", "0"},
                      }));

  grid::Grid& back = *detailGrid(5);
  back.setMaxRows(9);
  loadDetailGrid(conn(), QStringLiteral("E1"), QStringLiteral("tRsFamilyTest"), columns, back, QString());
  EXPECT_EQ(gridRows(back), (std::vector<QStringList>{
                                {"张一", "父", "60", "1964-05-06", "0"},
                                {"中文中文中文中文中文", "a中文中文", "", "", "0"},
                                {"张五", "", "7", "2017-01-02", "0"},
                            }));
}

TEST_P(GridEngines, RefusedSaveWritesNothing) {
  struct Case {
    std::vector<QStringList> rows;
    const char* message;
  };
  // The first row is good and the second bad in each case, so a save that wrote row by row without
  // undoing would be caught. 70000 is a number, yet refused for fAge. In the last case the name is
  // only a space but the relation is filled: the row is not blank, so it is refused instead of
  // skipped.
  const Case cases[] = {
      {{{"张一", "", "60", "", "0"}, {"张二", "", "六十", "", "0"}}, "数据存盘错误，操作取消！"},
      {{{"张一", "", "", "", "0"}, {"张二", "", "", "no date", "0"}}, "数据存盘错误，操作取消！"},
      {{{"张一", "", "", "", "0"}, {"张二", "", "70000", "", "0"}}, "数据存盘错误，操作取消！"},
      {{{"张一", "", "", "", "0"}, {" ", "母", "", "", "0"}}, "第2条记录的姓名不能为空，操作取消！"},
  };
  row("E1", 1, "旧的", 0);
  row("E1", 2, "旧的二", 1);
  // Two old rows are kept for comparison because a save replaces what is stored: a refusal must
  // bring back, or never touch, the old rows as well as leave out the new ones.
  const std::vector<QStringList> before = stored();
  for (const Case& c : cases) {
    // A new driver per case starts the list of boxes at zero, so the count of one below belongs to
    // this case alone.
    testing::UiDriver ui;
    ui.answer(ui::vbOK);
    grid::Grid& g = *detailGrid(5);
    fill(g, c.rows);
    EXPECT_FALSE(saveDetailGrid(conn(), QStringLiteral("E1"), QStringLiteral("tRsFamilyTest"), columns, g, QString()));
    ASSERT_EQ(ui.shown().size(), 1u) << c.message;
    EXPECT_EQ(ui.shown()[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(ui.shown()[0].style, ui::vbExclamation);
    EXPECT_EQ(stored(), before) << c.message;
  }
}

TEST_P(GridEngines, ConditionSplitsOneTableIntoTwoGrids) {
  testing::UiDriver ui;
  row("E1", 1, "零一", 0);
  row("E1", 2, "壹一", 1);
  row("E1", 3, "零二", 0);
  row("E2", 1, "别人壹", 1);
  grid::Grid& g = *detailGrid(5);
  loadDetailGrid(conn(), QStringLiteral("E1"), QStringLiteral("tRsFamilyTest"), columns, g, QStringLiteral("fType=1"));
  EXPECT_EQ(gridRows(g), (std::vector<QStringList>{{"壹一", "", "", "", "1"}}));

  // The fifth cell carries fType 1, so the rows saved match the condition under which they will be
  // loaded again.
  fill(g, {{"壹新", "", "", "", "1"}, {"壹再", "", "", "", "1"}});
  ASSERT_TRUE(saveDetailGrid(conn(), QStringLiteral("E1"), QStringLiteral("tRsFamilyTest"), columns, g,
                             QStringLiteral("fType=1")));
  // Only the E1 rows that match the condition are replaced. Numbering starts at 1 for this grid
  // too, so E1 now has two lines numbered 1, told apart by fType: employee and line number alone
  // do not identify a row.
  EXPECT_EQ(stored(), (std::vector<QStringList>{
                          {"E1", "1", "零一", "", "", "", "0"},
                          {"E1", "1", "壹新", "", "", "", "1"},
                          {"E1", "2", "壹再", "", "", "", "1"},
                          {"E1", "3", "零二", "", "", "", "0"},
                          {"E2", "1", "别人壹", "", "", "", "1"},
                      }));

  // The condition is kept apart from the employee: an "or" reaches no other employee.
  fill(g, {{"壹三", "", "", "", "1"}});
  // In SQL "and" binds tighter than "or". Joined without brackets, the employee test would cover
  // only fType=2, and the fType=1 part would also take the row of E2, which must still be there
  // afterwards.
  ASSERT_TRUE(saveDetailGrid(conn(), QStringLiteral("E1"), QStringLiteral("tRsFamilyTest"), columns, g,
                             QStringLiteral("fType=2 or fType=1")));
  EXPECT_EQ(stored(), (std::vector<QStringList>{
                          {"E1", "1", "零一", "", "", "", "0"},
                          {"E1", "1", "壹三", "", "", "", "1"},
                          {"E1", "3", "零二", "", "", "", "0"},
                          {"E2", "1", "别人壹", "", "", "", "1"},
                      }));
}

TEST_P(GridEngines, LayoutFromTheDictionary) {
  testing::ensureApplication();
  dictionary("fname", 1, 1, 1, 12);
  dictionary("fAge", 3, 1, 3, 6);
  // The NULL width falls back to 8, as column 3 shows below, and the NULL caption must read as
  // empty.
  dictionary("fPay", 4, 1, 2, vb::Variant::null(), 2, vb::Variant::null());
  dictionary("fHidden", 5, 0, 1, 9);
  dictionary("fCode", 6, 1, 1, 10);
  const QString t = QStringLiteral("tRsFamilyTest");

  EXPECT_EQ(getFieldCaption(conn(), QStringLiteral("TRSFAMILYTEST"), QStringLiteral("FAGE"), 0), QStringLiteral("fAge名"));
  EXPECT_EQ(getFieldCaption(conn(), t, QStringLiteral("fAge"), 1), QStringLiteral("fAge-1"));
  EXPECT_EQ(getFieldCaption(conn(), t, QStringLiteral("fPay"), 0), QString());
  // A lone tab means the dictionary has no such field, whereas an empty caption means the field is
  // there without one, as with fPay. getFieldBriefType makes no such difference and returns an
  // empty text.
  EXPECT_EQ(getFieldCaption(conn(), t, QStringLiteral("fNone"), 0), QStringLiteral("\t"));
  EXPECT_EQ(getFieldBriefType(conn(), t, QStringLiteral("FAGE")), QStringLiteral("B3"));
  EXPECT_EQ(getFieldBriefType(conn(), t, QStringLiteral("fNone")), QString());

  grid::Grid g;
  g.setMaxRows(3);
  // The fields come back in the order of FieldID, without fHidden, which is not selected. The
  // fifth argument is the grid column of the first field: 1 puts four fields in columns 1 to 4,
  // and 0 further down puts them in columns 0 to 3, which makes MaxCols 3.
  EXPECT_EQ(setupGridColumns(conn(), t, g, false, 1, 0), QStringLiteral("fname,fAge,fPay,fCode"));
  EXPECT_EQ(g.MaxCols(), 4);
  EXPECT_EQ(g.MaxRows(), 0);
  EXPECT_EQ(g.GetText(1, 0), QStringLiteral("fname名"));
  EXPECT_EQ(g.ColWidth(1), 12);
  EXPECT_EQ(g.ColWidth(3), 8);
  // The grid has no rows at this point, so these types come from the column setup and not from
  // cells. FieldDataType 1 gives text, 3 an integer and 2 a float with the decimals of
  // FieldDataDeci.
  EXPECT_EQ(g.GetCellType(1, 1), grid::CellType::Edit);
  EXPECT_EQ(g.GetCellType(2, 1), grid::CellType::Integer);
  EXPECT_EQ(g.GetCellType(3, 1), grid::CellType::Float);
  EXPECT_EQ(g.TypeFloatDecimalPlaces(3, 1), 2);
  EXPECT_EQ(g.RowHeight(0), 20);
  EXPECT_EQ(g.RowHeight(1), 10.5);
  g.setMaxRows(2);
  EXPECT_TRUE(g.Lock(4, 2));

  // Code and name pinned in front, once and for good.
  EXPECT_EQ(setupGridColumns(conn(), t, g, true, 0, 0), QStringLiteral("fCode,fname,fAge,fPay"));
  EXPECT_EQ(g.MaxCols(), 3);
  EXPECT_EQ(g.GetText(0, 0), QStringLiteral("fCode名"));
  EXPECT_EQ(g.GetText(2, 0), QStringLiteral("fAge名"));
  auto ids = [&] {
    return db::getSqlValue(conn(), QStringLiteral("SELECT FieldID FROM RptListDetail WHERE FieldName='fCode'")) +
           u',' + db::getSqlValue(conn(), QStringLiteral("SELECT FieldID FROM RptListDetail WHERE FieldName='fname'"));
  };
  EXPECT_EQ(ids(), QStringLiteral("-2,-1"));
  // The pin writes negative ids into the dictionary so that code and name sort first. Setting -5
  // by hand shows that an id already negative is kept; a pin that wrote each time would put -2
  // back.
  conn().execute(QStringLiteral("UPDATE RptListDetail SET FieldID=-5 WHERE FieldName='fCode'"));
  EXPECT_EQ(setupGridColumns(conn(), t, g, true, 1, 0), QStringLiteral("fCode,fname,fAge,fPay"));
  EXPECT_EQ(ids(), QStringLiteral("-5,-1"));

  // A hidden code column is shown again by the pin; a table without shown columns has none.
  conn().execute(QStringLiteral("UPDATE RptListDetail SET FieldSelected=0, FieldID=9 WHERE FieldName='fCode'"));
  EXPECT_EQ(setupGridColumns(conn(), t, g, true, 1, 0), QStringLiteral("fCode,fname,fAge,fPay"));
  // No dictionary entry exists for this table, so even with the pin asked for, the field list is
  // empty and the columns of the earlier layout are gone.
  EXPECT_EQ(setupGridColumns(conn(), QStringLiteral("tNoColumns"), g, true, 1, 0), QString());
  EXPECT_EQ(g.MaxCols(), 0);
}

ZK_ON_BOTH_ENGINES(GridEngines);

}  // namespace
}  // namespace zk_Rs_Ocx::test
