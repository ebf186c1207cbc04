// Amounts by grade: which items and grades the window lays out, where stored amounts go,
// the save that replaces a table's amounts in one transaction, and the add right on every
// path that saves.
#include "GzSetTest.h"

#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Brief/tables.h"
#include "zk_Gz_Ocx/frmGz_SetLevel.h"

#include "com/Registry.h"
#include "shared/frmGz_Select.h"
#include "db/Error.h"

#include <QLabel>
#include <QDir>
#include <QPushButton>

namespace zk_Gz_Ocx::test {
namespace {

// The fixture fills a salary table 3 with items of several kinds and two grades, makes it the
// current table in gz(), and the tests open frmGz_SetLevel on it. In the grid an item is a column
// and a grade is a row, and cells are addressed column first. Tests seed tGzGrade with amount,
// work the window and read the result back with stored. Replies are queued in ui before the call
// that shows the message, in the order the messages come, and allowSave must precede the opening
// of a window that is to save.
class SetLevel : public GzSetTest {
 protected:
  void SetUp() override {
    GzSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The log is static and outlives a test, so entries of an earlier one would otherwise be
    // counted here.
    UsersRecorder::logged.clear();
    conn().execute(QStringLiteral("INSERT INTO tSysFunc (myID, model_name, model_name_0, model_name_1, noUse_, "
                                  "SerialNo, SecondPass, Password) VALUES ('2205', 'mnuGzSetLevel', '工资分档', "
                                  "'工资分档', 0, 270, 0, '')"));
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (3, '月薪'), (4, '年薪')"));
    // Table 3: two graded items (frow 2 and 5), a computed one, a text one, a tax one.
    const struct {
      // This is frow, and the items are inserted out of its order: 津贴 with 5 comes before 基本 with
      // 2, yet the window must show 基本 first.
      int row;
      const char* name;
      const char* type;
      int computed, width, decimals, num;
    } items[] = {{5, "津贴", "数字栏", 0, 12, 1, 1},   {2, "基本", "底薪栏", 0, 9, 2, 2},
                 {3, "加班", "数字栏", 1, 10, 2, 3},   {4, "备注", "文字栏", 0, 20, 0, 4},
                 {6, "个税", "交税栏", 0, 10, 2, 5}};
    // The values are bound in the order of the column list, width, decimals, computed, which
    // differs from the order of the struct's members.
    for (const auto& i : items)
      conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fcd, fxs, fjs, fNum) "
                                    "VALUES (3, ?, ?, ?, ?, ?, ?, ?)"),
                     {i.row, QString::fromUtf8(i.name), QString::fromUtf8(i.type), i.width, i.decimals, i.computed,
                      i.num});
    // This ties the grade field to the type GZDJ, the same type under which grade files its names.
    conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldBriefType) "
                                  "VALUES ('tRsBasic', 'fGzName', 'GZDJ')"));
    grade("01", "一级");
    grade("02", "高级工程师级别");
    GzRecord& r = gz();
    r.UserName = QStringLiteral("张三");
    r.UserPath = QStringLiteral("/sets/a.mdb");
    r.PayCode = QStringLiteral("3");
    r.PayName = QStringLiteral("月薪");
  }
  void grade(const char* code, const char* name) {
    conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES ('GZDJ', ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name)});
  }
  // Amounts are keyed by the names of item and grade, not by codes, and nothing is checked here,
  // so a test can also store amounts that no longer match a column or row.
  void amount(int table, const char* item, const char* level, double v) {
    conn().execute(QStringLiteral("INSERT INTO tGzGrade (fGzCode, frail, flevel, fje) VALUES (?, ?, ?, ?)"),
                   {table, QString::fromUtf8(item), QString::fromUtf8(level), v});
  }
  // The fixed order and the Currency text make results comparable as strings: an amount of 2500
  // reads "基本/一级=2500".
  QStringList stored(int table = 3) {
    QStringList out;
    db::Recordset rs = conn().open(
        QStringLiteral("SELECT frail, flevel, fje FROM tGzGrade WHERE fGzCode = ? ORDER BY frail, flevel"), {table});
    for (; !rs.EOF_(); rs.MoveNext())
      out << rs[0].toString() + u'/' + rs[1].toString() + u'=' + rs[2].toCurrency().toString();
    return out;
  }
  // Index 270 is the add right that saving needs; index 269 is the right to the function itself.
  void allowSave() { gz().myPower[270] = u'1'; }
  com::ScopedFactory users{QStringLiteral("zkUser_ADO.zkUser"), [] { return std::make_unique<UsersRecorder>(); }};
  testing::UiDriver ui;
};

TEST_P(SetLevel, LaysOutUncomputedNumberItemsAndGradesAndPlacesStoredAmountsByExactName) {
  amount(3, "基本", "一级", 2500);
  amount(3, "津贴", "高级工程师级别", -50);
  amount(3, "基本", "二级", 900);     // grade renamed in the code table
  amount(3, "加班", "一级", 100);     // a computed item
  amount(4, "基本", "一级", 7);       // another table
  allowSave();
  frmGz_SetLevel f;
  f.ensureLoaded();
  grid::Grid& g = *f.Grid1;
  ASSERT_EQ(g.MaxCols(), 2);
  EXPECT_EQ(g.GetText(1, 0), QStringLiteral("基本"));
  EXPECT_EQ(g.GetText(2, 0), QStringLiteral("津贴"));
  // 津贴 is stored with one decimal, and its column takes that over.
  EXPECT_EQ(g.TypeFloatDecimalPlaces(2, 1), 1);
  ASSERT_EQ(g.MaxRows(), 2);
  EXPECT_EQ(g.GetText(0, 2), QStringLiteral("高级工程师级别"));
  // The name has seven Chinese characters of two bytes each, hence 14.
  EXPECT_GE(g.ColWidth(0), 14.0);  // the longest grade name in bytes
  EXPECT_EQ(g.number(1, 1), 2500.0);
  EXPECT_EQ(g.number(2, 2), -50.0);
  EXPECT_EQ(g.GetText(1, 2), QString());
  EXPECT_EQ(f.lblName->text(), QStringLiteral("月薪"));
  EXPECT_TRUE(f.cmdSave->isEnabled());
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmGz_SetLevel.png"))));

  // The save keeps what is shown and drops the amount whose grade is gone.
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  f.cmdSave_Click();
  // The save replaces all amounts of table 3, so the 900 under 二级 and the 100 of the computed 加班
  // go too, since neither has a cell.
  EXPECT_EQ(stored(), (QStringList{"基本/一级=2500", "津贴/高级工程师级别=-50"}));
  EXPECT_EQ(stored(4), QStringList{"基本/一级=7"});
  EXPECT_EQ(ui.shownTexts(), (QStringList{"确定要保存数据吗？", "数据存盘完毕！"}));
}

TEST_P(SetLevel, SaveStoresOnlyNonZeroAmountsNegativeOnesIncluded) {
  amount(3, "基本", "一级", 2500);
  allowSave();
  frmGz_SetLevel f;
  f.ensureLoaded();
  grid::Grid& g = *f.Grid1;
  const struct {
    // The word is the grade's row and the digit the item's column: one2 goes to cell (2, 1), which
    // is 津贴 for 一级.
    const char* one1;
    const char* one2;
    const char* two1;
    const char* two2;
    QStringList expected;
  } cases[] = {
      {"", "0", "", "0.00", {}},
      {"-50", "", "0", "12.5", {"基本/一级=-50", "津贴/高级工程师级别=12.5"}},
      {"", "", "", "", {}},
  };
  // The cases share one window and one table, so each also has to clear what came before: the
  // first removes the seeded 2500, the third the two amounts of the second.
  for (const auto& c : cases) {
    g.SetText(1, 1, QString::fromUtf8(c.one1));
    g.SetText(2, 1, QString::fromUtf8(c.one2));
    g.SetText(1, 2, QString::fromUtf8(c.two1));
    g.SetText(2, 2, QString::fromUtf8(c.two2));
    // A successful save resets the mark of unsaved input, so every round sets it again.
    f.setInputTyped();
    ui.answer(ui::vbYes);
    ui.answer(ui::vbOK);
    f.cmdSave_Click();
    EXPECT_EQ(stored(), c.expected) << c.one1 << c.two2;
    EXPECT_FALSE(f.hasUnsavedInput());
  }
}

TEST_P(SetLevel, FailedSaveLeavesTheStoredAmounts) {
  amount(3, "基本", "一级", 2500);
  const QString tooLong(60, u'x');  // no item name is that long: the insert fails
  // SQLite does not enforce a declared text length, so a trigger has to refuse the long name
  // there.
  if (!pg())
    conn().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tGzGrade WHEN length(NEW.frail) > 40 "
                                  "BEGIN SELECT RAISE(ABORT, 'too long'); END"));
  // The first amount is valid and the second fails. Without the rollback the table would be left
  // with 基本/一级=1 or with nothing in place of the 2500.
  EXPECT_THROW(saveGradeAmounts(conn(), QStringLiteral("3"),
                                {{QStringLiteral("基本"), QStringLiteral("一级"), vb::Currency::fromInt(1)},
                                 {tooLong, QStringLiteral("一级"), vb::Currency::fromInt(2)}}),
               db::Error);
  EXPECT_EQ(stored(), QStringList{"基本/一级=2500"});
}

// A clerk with the function's own right but not its add right opens the window without a
// refusal and looks at the amounts; nothing saves on any path.
TEST_P(SetLevel, WithoutTheAddRightNothingSavesOnAnyPath) {
  gz().myPower[269] = u'1';
  frmGz_SetLevel f;
  f.ensureLoaded();
  EXPECT_FALSE(f.cmdSave->isEnabled());
  f.Grid1->SetText(1, 1, QStringLiteral("100"));
  f.setInputTyped();
  f.cmdSave_Click();
  ui.onModal<shared::frmGz_Select>([](shared::frmGz_Select& s) { s.unload(); });  // the chooser, cancelled
  f.cmdSelect_Click();
  // Typed input is pending, yet the window closes without a question, because there is no right to
  // save it.
  EXPECT_TRUE(f.unload());
  EXPECT_EQ(ui.shownTexts(), QStringList{});
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_TRUE(UsersRecorder::logged.isEmpty()) << "nothing granted, nothing logged";
}

TEST_P(SetLevel, ChangesAreOfferedOnLeavingAndChoosingAnotherTable) {
  allowSave();
  frmGz_SetLevel f;
  f.ensureLoaded();
  f.Grid1->SetText(1, 1, QStringLiteral("300"));
  f.setInputTyped();
  ui.answer(ui::vbNo);
  ui.onModal<shared::frmGz_Select>([](shared::frmGz_Select& s) {
    // The handler makes the choice itself: it sets the table in gz() and selectFlag to 1 before
    // closing. Closing alone, as in the test above, counts as cancelled.
    gz().PayCode = QStringLiteral("4");
    gz().PayName = QStringLiteral("年薪");
    gz().selectFlag = 1;
    s.unload();
  });
  f.cmdSelect_Click();
  EXPECT_EQ(f.lblName->text(), QStringLiteral("年薪"));
  // Table 4 has no items, so the grid has no columns, and the save further down has nothing to
  // store.
  EXPECT_EQ(f.Grid1->MaxCols(), 0);
  EXPECT_FALSE(f.hasUnsavedInput());
  f.setInputTyped();
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  EXPECT_TRUE(f.unload(ui::vbFormControlMenu));
  EXPECT_EQ(ui.shownTexts(), (QStringList{"工资分档内容已经改变，是否存盘？", "工资分档内容已经改变，是否存盘？",
                                          "数据存盘完毕！"}));
  // The 300 typed for table 3 was given up with No and must not turn up under either table.
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_TRUE(stored(4).isEmpty());
}

// A save on leaving that fails keeps the window and what was typed; 取消 keeps it too.
TEST_P(SetLevel, ASaveOnLeavingThatFailsKeepsTheWindow) {
  if (pg()) GTEST_SKIP() << "the failure is made with an SQLite trigger";
  allowSave();
  conn().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tGzGrade BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  frmGz_SetLevel f;
  f.ensureLoaded();
  f.Grid1->SetText(1, 1, QStringLiteral("300"));
  f.setInputTyped();
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);  // the failure
  // Yes leads to the refused insert and its message, after which unload reports that the window
  // stays.
  EXPECT_FALSE(f.unload(ui::vbFormControlMenu));
  ui.answer(ui::vbCancel);
  f.cmdQuit_Click();
  EXPECT_TRUE(f.isLoaded());
  EXPECT_EQ(f.Grid1->number(1, 1), 300.0);
  EXPECT_TRUE(f.hasUnsavedInput());
  EXPECT_EQ(ui.shownTexts().first(), QStringLiteral("工资分档内容已经改变，是否存盘？"));
  // Three texts: the question, the failure message, and the question again from cmdQuit_Click,
  // which shows that the input still counts as unsaved.
  EXPECT_EQ(ui.shownTexts().size(), 3);
  EXPECT_TRUE(stored().isEmpty());
}

ZK_ON_BOTH_ENGINES(SetLevel);

}  // namespace
}  // namespace zk_Gz_Ocx::test
