// The print-task store: loading with its fallbacks, saving, the page-sum columns, and the
// name test and copy of a task.
#include "zk_Pnt/mdlTask.h"

#include "PntTest.h"
#include "db/Recordset.h"
#include "zk_Pnt/mdlPnt.h"

#include <gtest/gtest.h>

namespace zk_Pnt::test {
namespace {

// Drives the print-task store through the shared state(): a test sets name, category and settings
// there, calls a load or save, and then looks at the state or at the rows in tPntSet and
// tPntSetDetail. saveAs leaves the saved task current, so a readPrintTask straight after it reads
// that same task. Values that differ from the defaults are planted before a call to show whether
// it wrote them.
class Task : public PntTest {
 protected:
  long count(const QString& sql, const db::Params& p = {}) { return long(conn().open(sql, p)[0].toLong()); }
  QString value(const QString& sql, const db::Params& p = {}) {
    db::Recordset rs = conn().open(sql, p);
    // A missing row gives a marker rather than an empty string, so it cannot pass for a row whose
    // column is empty. Of several rows the first one counts.
    return rs.EOF_() ? QStringLiteral("<none>") : rs[0].toString();
  }
  void saveAs(const QString& name, const QString& category) {
    state().myName = name;
    state().TableType = category;
    savePrintTask();
  }
};

TEST_F(Task, AMissingTaskWithoutCategoryTakesTheDefaultsAndTwoHeadLines) {
  state().myName = QStringLiteral("新表");
  // A wrong width on purpose: finding 200 afterwards proves that the load overwrote the state and
  // did not just leave it alone.
  state().task.fwidth = 1;
  loadPrintTask();
  const TaskSettings& t = state().task;
  EXPECT_EQ(t.fwidth, 200);
  EXPECT_EQ(t.fheight, 280);
  EXPECT_EQ(t.fLeft, 10);
  EXPECT_EQ(t.fRows, 30);
  EXPECT_EQ(t.headFont.name, QStringLiteral("宋体"));
  EXPECT_EQ(t.bodyFont.size, 9);
  // The load also writes: the head lines of the unknown task are now in the detail table under the
  // requested name. Ordering by fRow makes the row order certain for the checks below.
  db::Recordset rs = conn().open(
      QStringLiteral("SELECT fRow, fAlignment, fContent, fFontSize, fFontBold FROM tPntSetDetail WHERE fPrintTask = ? "
                     "ORDER BY fRow"),
      {QStringLiteral("新表")});
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs["fContent"].toString(), QStringLiteral("{公司名}"));
  EXPECT_EQ(rs["fFontSize"].toLong(), 12);
  EXPECT_EQ(rs["fFontBold"].toLong(), 1);
  rs.MoveNext();
  EXPECT_EQ(rs["fContent"].toString(), QStringLiteral("{表单名}"));
  EXPECT_EQ(rs["fFontSize"].toLong(), 9);
}

TEST_F(Task, SavedSettingsReadBackWithTheirFontsAndFlags) {
  // A reference into the shared state. The reset further down assigns new contents to the same
  // object, so t then shows what readPrintTask brought back.
  TaskSettings& t = state().task;
  t.fwidth = 297;
  t.fheight = 210;
  t.fRows = 25;
  t.fEmpty = 1;
  // Head and body colours are each other's byte-reversed form, so swapped fields or a reversed
  // byte order would show.
  t.headFont.color = 0x0000FF;
  t.headFont.bold = 1;
  t.bodyFont.color = 0xFF0000;
  t.bodyFont.name = QStringLiteral("黑体");
  t.continuous = 0;
  t.sumColumns = {3, 5};
  saveAs(QStringLiteral("工资表"), QStringLiteral("工资"));
  // The stored list starts with a space, which joinSumColumns does not give; parsing has to accept
  // it, as the read below shows.
  EXPECT_EQ(value(QStringLiteral("SELECT ColField FROM tPntSet WHERE fPrintTask = ?"), {QStringLiteral("工资表")}),
            QStringLiteral(" 3,5"));
  // One number holds two flags: the size is 1 for portrait and 2 for landscape, and a minus sign
  // means not continuous. Portrait and not continuous gives -1.
  EXPECT_EQ(value(QStringLiteral("SELECT fOrientation FROM tPntSet")), QStringLiteral("-1"));
  state().task = TaskSettings{};
  readPrintTask();
  EXPECT_EQ(t.fwidth, 297);
  EXPECT_EQ(t.fheight, 210);
  EXPECT_EQ(t.fRows, 25);
  EXPECT_EQ(t.fEmpty, 1);
  EXPECT_EQ(t.headFont.color, 0x0000FF);
  EXPECT_EQ(t.headFont.bold, 1);
  EXPECT_EQ(t.bodyFont.color, 0xFF0000);
  EXPECT_EQ(t.bodyFont.name, QStringLiteral("黑体"));
  EXPECT_EQ(t.continuous, 0);
  EXPECT_EQ(t.landscape, 0);
  EXPECT_EQ(t.sumColumns, (std::vector<int16_t>{3, 5}));
}

TEST_F(Task, LandscapeKeepsTheStoredHeightAndANewLandscapeTaskStoresIts) {
  state().task.continuous = 1;
  state().task.fheight = 280;
  saveAs(QStringLiteral("横向"), QString());
  state().task.landscape = 1;
  // The row exists already, so a save in landscape leaves its fheight at 280 and ignores the 999.
  // The new name below has no stored height to keep, and its 210 is written.
  state().task.fheight = 999;
  savePrintTask();
  EXPECT_EQ(value(QStringLiteral("SELECT fheight FROM tPntSet WHERE fPrintTask = ?"), {QStringLiteral("横向")}),
            QStringLiteral("280"));
  state().task.fheight = 210;
  saveAs(QStringLiteral("新横向"), QString());
  EXPECT_EQ(value(QStringLiteral("SELECT fheight FROM tPntSet WHERE fPrintTask = ?"), {QStringLiteral("新横向")}),
            QStringLiteral("210"));
  EXPECT_EQ(value(QStringLiteral("SELECT fOrientation FROM tPntSet WHERE fPrintTask = ?"), {QStringLiteral("新横向")}),
            QStringLiteral("2"));
  state().myName = QStringLiteral("新横向");
  readPrintTask();
  EXPECT_EQ(state().task.fheight, 210);
  EXPECT_EQ(state().task.landscape, 1);
}

TEST_F(Task, OrientationValuesReadAsLandscapeAndContinuousFlags) {
  struct Case {
    const char* stored;
    int landscape, continuous;
  } cases[] = {{"-2", 1, 0}, {"0", 0, 1}, {nullptr, 0, 1}, {"2", 1, 1}, {"-1", 0, 0}};
  // Makes the row that the loop rewrites and leaves it current for readPrintTask.
  saveAs(QStringLiteral("方向"), QString());
  for (const Case& c : cases) {
    // A null pointer in the table stands for SQL NULL, which must read like 0: portrait and
    // continuous.
    conn().execute(QStringLiteral("UPDATE tPntSet SET fOrientation = ?"),
                   {c.stored ? vb::Variant(QString::fromUtf8(c.stored).toInt()) : vb::Variant::null()});
    readPrintTask();
    // Streaming a null char pointer is undefined, so the failure text names that case itself.
    EXPECT_EQ(state().task.landscape, c.landscape) << (c.stored ? c.stored : "null");
    EXPECT_EQ(state().task.continuous, c.continuous) << (c.stored ? c.stored : "null");
  }
}

TEST_F(Task, SumColumnsKeepNumbersOverOneRounded) {
  // 1 is not over one and "a" is no number, so both drop out; 4.5 becomes 4 while 1.5 below
  // becomes 2, as halves round to the even number.
  parseSumColumns(QStringLiteral(" 1,3,a,4.5,7"));
  EXPECT_EQ(state().task.sumColumns, (std::vector<int16_t>{3, 4, 7}));
  EXPECT_EQ(joinSumColumns(), QStringLiteral("3,4,7"));
  // The over-one test looks at the rounded number: 1.18 is greater than 1 as written but is still
  // dropped. The result also shows that parsing replaces the earlier list and does not add to it.
  parseSumColumns(QStringLiteral(" 1.18,1.5"));   // 1.18 is column 1; 1.5 rounds to 2
  EXPECT_EQ(state().task.sumColumns, (std::vector<int16_t>{2}));
  parseSumColumns(QStringLiteral(" "));
  EXPECT_TRUE(state().task.sumColumns.empty());
  EXPECT_EQ(joinSumColumns(), QString());
}

TEST_F(Task, AMissingTaskFallsBackToTheFirstOfItsCategory) {
  state().task.fwidth = 150;
  saveAs(QStringLiteral("甲"), QStringLiteral("客户"));
  state().myName = QStringLiteral("乙");
  state().TableType = QStringLiteral("客户");
  loadPrintTask();
  // The fallback changes the current name too, so a later save goes to 甲 and not to the name that
  // was asked for.
  EXPECT_EQ(state().myName, QStringLiteral("甲"));
  EXPECT_EQ(state().task.fwidth, 150);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntSetDetail WHERE fPrintTask = ?"), {QStringLiteral("甲")}), 2);
  // Lines are made for the task that was found; the requested name must not leave orphan lines
  // behind.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntSetDetail WHERE fPrintTask = ?"), {QStringLiteral("乙")}), 0);
}

TEST_F(Task, TheStoredCategoryWinsAndAnEmptyOneTakesTheRequests) {
  saveAs(QStringLiteral("甲"), QStringLiteral("A"));
  state().TableType = QStringLiteral("B");
  readPrintTask();
  EXPECT_EQ(state().TableType, QStringLiteral("A"));
  saveAs(QStringLiteral("丙"), QString());
  state().TableType = QStringLiteral("B");
  // Reading can write: when the stored category is empty, the requested one is put into the row,
  // so B is checked in the table and not in the state.
  readPrintTask();
  EXPECT_EQ(value(QStringLiteral("SELECT fTabType FROM tPntSet WHERE fPrintTask = ?"), {QStringLiteral("丙")}),
            QStringLiteral("B"));
}

TEST_F(Task, AnOldTableGetsTheNewColumnsAndAnEmptyCategory) {
  conn().execute(QStringLiteral("DROP TABLE tPntSet"));
  // A table without fTabType, ColField and the font columns. readPrintTask has to add what is
  // missing before it can select it.
  conn().execute(QStringLiteral("CREATE TABLE tPntSet (fPrintTask VARCHAR(50) PRIMARY KEY, fwidth INTEGER, "
                                "fheight INTEGER, fRows INTEGER, fOrientation INTEGER)"));
  state().myName = QStringLiteral("旧表");
  state().TableType = QStringLiteral("客户");
  readPrintTask();
  EXPECT_TRUE(conn().dialect().columnExists(conn(), QStringLiteral("tPntSet"), QStringLiteral("ColField")));
  EXPECT_TRUE(conn().dialect().columnExists(conn(), QStringLiteral("tPntSet"), QStringLiteral("fTabType")));
  // The requested category is cleared here, so after reading such a table a caller cannot count on
  // the TableType it set.
  EXPECT_TRUE(state().TableType.isEmpty());
}

TEST_F(Task, ATaskNamedWithAnApostropheSavesOnlyItsOwnRow) {
  saveAs(QStringLiteral("O"), QString());
  state().task.fwidth = 180;
  // Pasted into a WHERE clause as text, this name would make the condition true for the row O as
  // well. Passed as a parameter it is a plain value, so O keeps the 200 it was saved with while
  // this row goes from 180 to 111.
  saveAs(QStringLiteral("O' OR 'a'='a"), QString());
  state().task.fwidth = 111;
  savePrintTask();
  EXPECT_EQ(value(QStringLiteral("SELECT fwidth FROM tPntSet WHERE fPrintTask = 'O'")), QStringLiteral("200"));
  EXPECT_EQ(value(QStringLiteral("SELECT fwidth FROM tPntSet WHERE fPrintTask = ?"), {QStringLiteral("O' OR 'a'='a")}),
            QStringLiteral("111"));
}

TEST_F(Task, SaveAsCopiesTheRowAndItsLinesUnderTheNewName) {
  loadPrintTask();   // the default task with its two lines
  // Taken after the load, because loading may change the current name.
  const QString old = state().myName;
  saveAs(old, QStringLiteral("客户"));
  EXPECT_TRUE(saveFormatAs(QStringLiteral("tPntSet"), old, QStringLiteral("副本"), QStringLiteral("客户")));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntSet WHERE fPrintTask = ? AND fTabType = ?"),
                  {QStringLiteral("副本"), QStringLiteral("客户")}),
            1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntSetDetail WHERE fPrintTask = ?"), {QStringLiteral("副本")}), 2);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntSetDetail WHERE fPrintTask = ?"), {old}), 2);
  // No helper table may stay behind, or it would be in the way of the next copy.
  EXPECT_FALSE(conn().dialect().tableExists(conn(), QStringLiteral("tmp_Table")));

  // A second copy under the same name fails whole: the row and the lines stay as they were.
  ui_.answer(ui::vbOK);
  EXPECT_FALSE(saveFormatAs(QStringLiteral("tPntSet"), old, QStringLiteral("副本"), QStringLiteral("客户")));
  EXPECT_TRUE(ui_.shown().back().text.startsWith(QStringLiteral("存盘错误：")));
  EXPECT_EQ(ui_.shown().back().title, QStringLiteral("报表另存"));
  // Still 2 and not 4: the lines were not added a second time when the row was refused.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tPntSetDetail WHERE fPrintTask = ?"), {QStringLiteral("副本")}), 2);
}

TEST_F(Task, CheckFormatNameRefusesUsedNamesAndUnknownCategories) {
  loadPrintTask();
  saveAs(state().myName, QStringLiteral("客户"));
  const QString current = state().myName;
  // The current name within the current category is refused without a message, and so is an empty
  // name.
  EXPECT_FALSE(checkFormatName(QStringLiteral("tPntSet"), QStringLiteral("客户"), current));
  EXPECT_FALSE(checkFormatName(QStringLiteral("tPntSet"), QStringLiteral("客户"), QString()));
  EXPECT_TRUE(ui_.shown().empty());
  EXPECT_TRUE(checkFormatName(QStringLiteral("tPntSet"), QStringLiteral("客户"), QStringLiteral("新名")));
  ui_.answer(ui::vbOK);
  // With another category current, the same name no longer counts as the format being edited. It
  // is now a name in use, and the refusal comes with a message.
  state().TableType = QStringLiteral("其他");
  EXPECT_FALSE(checkFormatName(QStringLiteral("tPntSet"), QStringLiteral("客户"), current));
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("该[表单名]已有存在!"));
  ui_.answer(ui::vbOK);
  EXPECT_FALSE(checkFormatName(QStringLiteral("tPntSet"), QStringLiteral("无此类"), QStringLiteral("新名")));
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("无此类: 该[表类]未有存在!"));
  // An unused name passes in a known category even though the current category is a different one.
  EXPECT_TRUE(checkFormatName(QStringLiteral("tPntSet"), QStringLiteral("客户"), QStringLiteral("新名")));
}

TEST(KeyFilter, LimitsBytesAndNumbers) {
  // One key press against a text box: the text, its selection, the key and the clipboard, then the
  // limit and whether the result must be a number. The limit counts bytes: nine characters take
  // 'x' to reach 10, but a negative key code, a two-byte character, would make 11. Key 22 is
  // Ctrl+V and puts in clip: 5 + 6 = 11 is refused, while with two characters selected 5 - 2 + 6 =
  // 9 fits.
  struct Case {
    const char* text;
    int selStart, selLen;
    int16_t key;
    const char* clip;
    int16_t limit;
    bool numeric, accepted;
  } cases[] = {
      {"12", 0, 2, '5', "", 4, true, true},          // replaces the selection
      {"12", 0, 2, 'a', "", 4, true, false},
      {"", 0, 0, '-', "", 4, true, false},           // a lone minus is no number
      {"123456789", 9, 0, 'x', "", 10, false, true},
      {"123456789", 9, 0, -0x5B57, "", 10, false, false},
      {"123456789", 9, 0, 8, "", 10, false, true},   // Backspace
      {"12345", 5, 0, 22, "abcdef", 10, false, false},
      {"12345", 0, 2, 22, "abcdef", 10, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyFits(QString::fromUtf8(c.text), c.selStart, c.selLen, c.key, QString::fromUtf8(c.clip), c.limit,
                      c.numeric),
              c.accepted)
        << c.text << " " << c.key;
  }
}

}  // namespace
}  // namespace zk_Pnt::test
