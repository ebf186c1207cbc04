/*
 * These tests drive a Sheet through its public calls and read back texts, held values, settings
 * and sizes. Cells are addressed column first, then row; column or row 0 is a heading, and -1 in a
 * range stands for the whole column, row or sheet. Styles carry a mask naming the fields they set,
 * which the two helpers below fill in. The file tests save one sheet and load it into another that
 * already holds something else, then feed in damaged bytes and check that nothing changed.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "grid/Sheet.h"
#include "grid/SheetFile.h"

using grid::CellRange;
using grid::CellType;
using grid::Sheet;
using grid::SheetFile;
using grid::Style;

namespace {

// The mask names both fields, so the style sets type and decimals together. The count is narrowed
// to int8_t and must fit in it.
Style typeStyle(CellType t, int decimals = 2) {
  Style s;
  s.mask = Style::FType | Style::FDecimals;
  s.type = t;
  s.decimals = int8_t(decimals);
  return s;
}

// The mask bit is set for false as well, so lockStyle(false) is a real setting that unlocks cells
// and not an empty style.
Style lockStyle(bool on) {
  Style s;
  s.mask = Style::FLocked;
  s.locked = on;
  return s;
}

TEST(SheetCells, TypedTextIsReadByTheCellType) {
  // The shown text and the held type are checked apart: a Float cell shows "1234.57" but holds a
  // Double, and a refused text must leave the value Empty, not an empty String.
  struct Row {
    CellType type;
    int decimals;
    const char* typed;
    const char* shown;
    vb::VarType held;
  };
  // Halves round away from zero as the typed decimals read: 1.005 shows 1.01 although the nearest
  // double lies just below it, and -0.285 shows -0.29. A result of zero loses its minus sign, so
  // -0.001 shows 0.00. Integer ignores the decimals setting, hence 12.5 shows 13.
  const std::vector<Row> rows = {
      {CellType::Float, 2, "1234.567", "1234.57", vb::VarType::Double},
      {CellType::Float, 2, "-0.001", "0.00", vb::VarType::Double},
      {CellType::Float, 0, "2.5", "3", vb::VarType::Double},
      {CellType::Float, 2, "1,234.5", "1234.50", vb::VarType::Double},
      {CellType::Float, 2, "1.005", "1.01", vb::VarType::Double},
      {CellType::Float, 2, "-0.285", "-0.29", vb::VarType::Double},
      {CellType::Float, 2, "1234567.005", "1234567.01", vb::VarType::Double},
      {CellType::Float, 2, "12abc", "", vb::VarType::Empty},
      {CellType::Float, 2, "  ", "", vb::VarType::Empty},
      {CellType::Integer, 2, "12.5", "13", vb::VarType::Double},
      {CellType::Date, 2, "2024/1/5", "2024-01-05", vb::VarType::Date},
      {CellType::Date, 2, "not a day", "", vb::VarType::Empty},
      {CellType::CheckBox, 2, "1", "1", vb::VarType::Long},
      {CellType::CheckBox, 2, "0", "0", vb::VarType::Long},
      {CellType::Edit, 2, "工号 x", "工号 x", vb::VarType::String},
      {CellType::ComboBox, 2, "甲", "甲", vb::VarType::String},
  };
  Sheet s;
  for (const Row& r : rows) {
    // The type is set before the text because the text is read by the type the cell has at that
    // moment.
    s.setStyle(CellRange::cell(2, 3), typeStyle(r.type, r.decimals));
    s.setText(2, 3, QString::fromUtf8(r.typed));
    EXPECT_EQ(s.text(2, 3), QString::fromUtf8(r.shown)) << r.typed;
    EXPECT_EQ(s.value(2, 3).type(), r.held) << r.typed;
    // The same cell serves all the rows. It is emptied here so that the next setStyle has no
    // earlier value to reread under the new type.
    s.setText(2, 3, QString());
  }
}

// Column labels go on with two letters after Z: 28 is 26 + 2, so AB. Row headings answer their
// number and the corner is blank.
TEST(SheetCells, HeadingsAnswerTheirLabelsUntilGivenText) {
  Sheet s;
  s.setSize(30, 12);
  EXPECT_EQ(s.text(3, 0), "C");
  EXPECT_EQ(s.text(28, 0), "AB");
  EXPECT_EQ(s.text(0, 7), "7");
  EXPECT_EQ(s.text(0, 0), "");
  // The column becomes Float, yet the heading text set next is no number and must stay: only the
  // type is taken over by the heading, not the reading of its text.
  s.setStyle(CellRange::cell(3, -1), typeStyle(CellType::Float));
  s.setText(3, 0, "实发工资");
  EXPECT_EQ(s.text(3, 0), "实发工资");
  EXPECT_EQ(s.cellType(3, 0), CellType::Float);  // a heading tells its column's type
  EXPECT_EQ(s.text(99, 1), "");                  // outside: nothing, no crash
  // No expectation follows, since it is enough that a write outside the 12 columns returns.
  s.setText(99, 1, "x");
}

// Here the texts come first and the type second, the reverse of the typing test. "12.5" becomes a
// Double, while "x" cannot be read as a number and is lost.
TEST(SheetCells, ChangingTheColumnTypeRereadsItsValues) {
  Sheet s;
  s.setText(1, 1, "12.5");
  s.setText(1, 2, "x");
  s.setStyle(CellRange::cell(1, -1), typeStyle(CellType::Float, 1));
  EXPECT_EQ(s.value(1, 1).type(), vb::VarType::Double);
  EXPECT_EQ(s.text(1, 1), "12.5");
  EXPECT_EQ(s.text(1, 2), "");
}

// The latest setting wins, whether it was made on the sheet, a column, a row or a cell.
TEST(SheetSettings, LaterWiderSettingsOverrideEarlierNarrowerOnes) {
  Sheet s;
  s.setSize(3, 3);
  s.setStyle(CellRange::cell(2, -1), lockStyle(true));
  EXPECT_TRUE(s.locked(2, 1));
  EXPECT_FALSE(s.locked(1, 1));
  // The row crosses the locked column at (2, 2). Being later it wins there, and (2, 3) keeps the
  // column's lock.
  s.setStyle(CellRange::cell(-1, 2), lockStyle(false));
  EXPECT_FALSE(s.locked(2, 2));
  EXPECT_TRUE(s.locked(2, 3));
  // This repeats the column's earlier setting exactly. It must still count as the newest one and
  // beat the row, so an equal setting may not be skipped as already made.
  s.setStyle(CellRange::cell(2, -1), lockStyle(true));
  EXPECT_TRUE(s.locked(2, 2));
  // Block corners are column, row, column, row: this is columns 1 to 2 of row 1.
  s.setStyle(CellRange::block(1, 1, 2, 1), lockStyle(false));
  EXPECT_FALSE(s.locked(2, 1));
  s.setStyle(CellRange::cell(-1, -1), lockStyle(true));
  for (int c = 1; c <= 3; ++c)
    for (int r = 1; r <= 3; ++r) EXPECT_TRUE(s.locked(c, r));
  s.setMaxRows(5);
  EXPECT_TRUE(s.locked(1, 5));  // rows added later follow the sheet
}

// A pasted block fills the cells from the active one; a locked cell keeps its text and a
// cell's byte limit holds as it does in its editor: a text that does not fit is refused.
TEST(SheetCells, APastedBlockKeepsLockedCellsAndByteLimits) {
  Sheet s;
  s.setSize(3, 3);
  Style limit;
  limit.mask = Style::FMaxLen;
  // The limit counts bytes, not characters. "ab中" fits in 5 whether 中 takes two bytes or three;
  // "ab中文" needs at least 6 and is refused whole, not cut.
  limit.maxLen = 5;
  s.setStyle(CellRange::cell(2, -1), limit);
  s.setStyle(CellRange::cell(3, 2), lockStyle(true));
  // The cell is already locked, and setText still writes to it: the lock holds against a paste,
  // not against the program's own calls.
  s.setText(3, 2, "keep");
  s.setText(2, 2, "old");
  // Tabs part the columns and line ends the rows. In the second row "b" goes in, the next text is
  // too long and the last meets the lock; a refused cell does not stop or shift the others.
  s.pasteText(1, 1, "a\tab中\tx\r\nb\tab中文\ty\r\n");
  EXPECT_EQ(s.text(1, 1), "a");
  EXPECT_EQ(s.text(2, 1), "ab中");
  EXPECT_EQ(s.text(3, 1), "x");
  EXPECT_EQ(s.text(1, 2), "b");
  EXPECT_EQ(s.text(2, 2), "old");
  EXPECT_EQ(s.text(3, 2), "keep");
}

// A number cell, and an edit cell that takes only numbers, refuse a pasted text that is no
// number, as their editors do; a number and an empty text go in.
TEST(SheetCells, APastedBlockKeepsNumberCellsFromTextsThatAreNoNumber) {
  Sheet s;
  s.setSize(4, 2);
  s.setStyle(CellRange::cell(-1, 1), typeStyle(CellType::Float, 2));
  Style numberText;
  numberText.mask = Style::FNumberText;
  numberText.numberText = true;
  s.setStyle(CellRange::cell(-1, 2), numberText);
  // Each cell starts as 7, so a refused text shows as 7 and an accepted empty text as a blank.
  for (int c = 1; c <= 4; ++c)
    for (int r : {1, 2}) s.setText(c, r, "7");
  // The tab before each line end makes a fourth, empty field, which clears column 4.
  s.pasteText(1, 1, "abc\t1.2.3\t-1.5\t\r\nA001\t1.2.3\t-1.5\t\r\n");
  // The Float row is formatted to two decimals, while the number-only edit row keeps its text as
  // typed: -1.50 against -1.5.
  const QStringList want[] = {{"7.00", "7.00", "-1.50", ""}, {"7", "7", "-1.5", ""}};
  for (int r : {1, 2})
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(s.text(c, r), want[r - 1][c - 1]) << c << "," << r;
}

// Column 4 tags each row with its starting place. Among the "a" rows, 5 comes before the two 2s,
// which "x" and "y" then part, and r7 with its empty second key comes last even though that key is
// descending. r1 and r6 are equal in all three keys and keep their order.
TEST(SheetRows, SortByThreeKeysKeepsEqualRowsAndPutsEmptiesLast) {
  Sheet s;
  s.setSize(4, 7);
  s.setStyle(CellRange::cell(2, -1), typeStyle(CellType::Float, 0));
  const std::vector<std::vector<const char*>> data = {
      {"b", "1", "x", "r1"}, {"a", "2", "y", "r2"}, {"a", "2", "x", "r3"}, {"", "9", "a", "r4"},
      {"a", "5", "z", "r5"}, {"b", "1", "x", "r6"}, {"a", "", "a", "r7"},
  };
  for (int r = 0; r < int(data.size()); ++r)
    for (int c = 0; c < 4; ++c) s.setText(c + 1, r + 1, QString::fromUtf8(data[r][c]));
  s.sort(CellRange::block(1, 1, 4, 7), {{1, true}, {2, false}, {3, true}});
  const std::vector<const char*> expected = {"r5", "r3", "r2", "r7", "r1", "r6", "r4"};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(s.text(4, r + 1), expected[r]) << r + 1;
}

TEST(SheetRows, InsertAndDeleteKeepTheRowCountAndMoveRowSettings) {
  Sheet s;
  s.setSize(2, 4);
  for (int r = 1; r <= 4; ++r) s.setText(1, r, QString::number(r));
  s.setRowHeight(2, 30);
  // Rows 1, 2, 3, 4 become 1, blank, 2, 3, and the height of 30 travels with its row from 2 to 3.
  s.insertRows(2, 1);
  EXPECT_EQ(s.maxRows(), 4);
  EXPECT_EQ(s.text(1, 2), "");
  EXPECT_EQ(s.text(1, 3), "2");
  EXPECT_EQ(s.text(1, 4), "3");  // the old last row fell off
  EXPECT_EQ(s.rowHeight(3), 30);
  // Removing rows 1 and 2 leaves 2 and 3 at the top, with blank rows filling up the end.
  s.deleteRows(1, 2);
  EXPECT_EQ(s.text(1, 1), "2");
  EXPECT_EQ(s.text(1, 3), "");
  EXPECT_EQ(s.maxRows(), 4);
}

TEST(SheetFiles, LayoutFileRestoresCellsSettingsAndFormulas) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Sheet a;
  a.setSize(4, 3);
  a.setStyle(CellRange::cell(2, -1), typeStyle(CellType::Float, 1));
  a.setStyle(CellRange::cell(1, 1), lockStyle(true));
  a.setText(1, 0, "名称");
  // The tab inside the text must come back as part of the cell and not split it.
  a.setText(1, 1, "甲\t乙");
  // With one decimal this shows as 2.3, but formulas use the held 2.25: B1*2 gives 4.5, not 4.6.
  a.setValue(2, 1, 2.25);
  a.setFormula(3, 1, "B1*2");
  // A column formula, where # stands for the row of the cell being computed: row 1 gives 2.25 + 1
  // = 3.25. Reading the formula back returns it with the # in place.
  a.setFormula(4, -1, "B#+1");
  a.setColWidth(2, 12.5);
  a.setColHidden(4, true);
  a.setRowHeight(0, 18);
  const QString path = dir.filePath("g.SS3");
  ASSERT_TRUE(SheetFile::save(a, path, false));

  Sheet b;
  // The target has content and a size of its own, so the checks show that loading replaces the
  // sheet.
  b.setText(9, 9, "old");
  ASSERT_TRUE(SheetFile::load(b, path));
  EXPECT_EQ(b.maxCols(), 4);
  EXPECT_EQ(b.maxRows(), 3);
  EXPECT_EQ(b.text(1, 0), "名称");
  EXPECT_EQ(b.text(1, 1), "甲\t乙");
  EXPECT_EQ(b.text(2, 1), "2.3");
  EXPECT_EQ(b.number(3, 1), 4.5);
  EXPECT_EQ(b.number(4, 1), 3.25);
  EXPECT_EQ(b.formula(4, 3), "B#+1");
  EXPECT_TRUE(b.locked(1, 1));
  EXPECT_EQ(b.colWidth(2), 12.5);
  EXPECT_TRUE(b.colHidden(4));
  EXPECT_EQ(b.rowHeight(0), 18);

  EXPECT_FALSE(SheetFile::load(b, dir.filePath("missing.SS3")));
  QFile junk(dir.filePath("junk.SS3"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("{\"format\": \"other\"}");
  // Closing writes out the buffered bytes before load opens the same file.
  junk.close();
  EXPECT_FALSE(SheetFile::load(b, junk.fileName()));
  EXPECT_EQ(b.maxCols(), 4);
}

TEST(SheetFiles, TabFileCarriesTextsAndHtmlEscapesThem) {
  QTemporaryDir dir;
  Sheet a;
  a.setSize(2, 2);
  a.setText(1, 1, "<甲>");
  a.setText(2, 2, "3");
  const QString tab = dir.filePath("tmp.TB2");
  ASSERT_TRUE(SheetFile::saveTab(a, tab));
  Sheet b;
  b.setSize(1, 9);
  // The target is narrower and taller than the file, so loading must both widen it to 2 columns
  // and shorten it to 2 rows.
  b.setText(1, 9, "stale");
  ASSERT_TRUE(SheetFile::loadTab(b, tab));
  EXPECT_EQ(b.maxRows(), 2);
  EXPECT_EQ(b.maxCols(), 2);
  EXPECT_EQ(b.text(1, 1), "<甲>");
  EXPECT_EQ(b.text(2, 2), "3");

  const QString html = dir.filePath("g.html");
  ASSERT_TRUE(SheetFile::exportHtml(a, html, false));
  // The second export adds to the same file: the table appears twice, inside a single html
  // element.
  ASSERT_TRUE(SheetFile::exportHtml(a, html, true));
  QFile f(html);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  EXPECT_EQ(text.count("&lt;甲&gt;"), 2);
  EXPECT_EQ(text.count("<html>"), 1);
}

}  // namespace

// Files are outside input: each of these is refused with a reason and the sheet stays as it was.
TEST(SheetFiles, DamagedOrAbsurdFilesAreRefusedAndLeaveTheSheet) {
  // Numbers such as 1e300 must be range-checked before they are narrowed, because converting a
  // double that does not fit an int is undefined in C++. Other entries have a valid size but point
  // outside it, such as column 9 of 2.
  const char* const sheetFiles[] = {
      R"({"format":"zk-grid","dataOnly":true,"maxCols":20000,"maxRows":20000})",
      R"({"format":"zk-grid","dataOnly":true,"maxCols":2147483647,"maxRows":1})",
      R"({"format":"zk-grid","dataOnly":true,"maxCols":-5,"maxRows":1e300})",
      R"({"format":"zk-grid","maxCols":2,"maxRows":2,"styles":[{"back":1e300}],"cells":[[1,1,"s","a",0]]})",
      R"({"format":"zk-grid","maxCols":2,"maxRows":2,"styles":[{"fore":-1}]})",
      R"({"format":"zk-grid","maxCols":2,"maxRows":2,"styles":[{"type":4}]})",
      R"({"format":"zk-grid","maxCols":2,"maxRows":2,"styles":[{"hAlign":300}]})",
      R"({"format":"zk-grid","maxCols":2,"maxRows":2,"styles":[{"decimals":-128}]})",
      R"({"format":"zk-grid","maxCols":2,"maxRows":2,"layout":{"colWidths":[1,2,3,4,5]}})",
      R"({"format":"zk-grid","maxCols":2,"maxRows":2,"layout":{"rowHeights":[[1]]}})",
      R"({"format":"zk-grid","maxCols":2,"maxRows":2,"cells":[[9,1,"s","a"]]})",
      R"({"format":"zk-grid","maxCols":2,"maxRows":2,"cells":[[1,1,"q","a"]]})",
      R"({"format":"zk-grid","maxCols":2,"maxRows":2,"cells":[[1,1,"d","yesterday"]]})",
      R"({"format":"zk-grid","maxCols":2,"maxRows":2,"formulas":[[0,1,"1"]]})",
      R"({"format":"zk-grid","maxCols":2,"maxRows":2,"cells":[[1,1,"s")",  // cut short
      R"({"format":"other"})",
  };
  auto fresh = [](Sheet& s) {
    s.setSize(3, 3);
    s.setText(1, 1, "甲");
    s.setFormula(2, 1, "A1&\"乙\"");
    s.setColWidth(1, 20);
  };
  // B1 is computed from A1, so comparing its text covers the formula and its source together.
  auto unchanged = [](const Sheet& s) {
    return s.maxCols() == 3 && s.maxRows() == 3 && s.text(1, 1) == "甲" && s.text(2, 1) == "甲乙" && s.colWidth(1) == 20;
  };
  for (const char* file : sheetFiles) {
    Sheet s;
    fresh(s);
    QString error;
    EXPECT_FALSE(SheetFile::loadBytes(s, file, nullptr, &error)) << file;
    EXPECT_FALSE(error.isEmpty()) << file;
    EXPECT_TRUE(unchanged(s)) << file;
  }

  // A few bytes of tabs and line ends that would need 40,000 x 40,000 cells.
  QByteArray tab(40000, '\t');
  tab += QByteArray(40000, '\n');
  Sheet s;
  fresh(s);
  QString error;
  EXPECT_FALSE(SheetFile::loadTabBytes(s, tab, &error));
  EXPECT_TRUE(error.contains("16384"));
  EXPECT_TRUE(unchanged(s));
  // The widest sheet the limits allow still loads.
  ASSERT_TRUE(SheetFile::loadTabBytes(s, QByteArray(Sheet::kMaxCols - 1, '\t') + "x\r\n", &error));
  EXPECT_EQ(s.maxCols(), Sheet::kMaxCols);
  EXPECT_EQ(s.text(Sheet::kMaxCols, 1), "x");
  // The same string still held the message of the refused load, so a successful load has to clear
  // it.
  EXPECT_TRUE(error.isEmpty());

  Sheet big;
  // A size set by the program is cut to the limit, whereas a file beyond it is refused.
  big.setSize(Sheet::kMaxCols + 5, 3);
  EXPECT_EQ(big.maxCols(), Sheet::kMaxCols);
}

// Chinese texts sort in pinyin order (安 < 北 < 上), numbers by value, as a Chinese user
// expects from a heading click.
TEST(SheetRows, ChineseTextsSortInPinyinOrderAndNumbersByValue) {
  // 马鞍山市 sorts under 马, although its second character is the one 安徽省 is pronounced with at its
  // start.
  Sheet s;
  s.setSize(2, 7);
  s.setStyle(CellRange::cell(2, -1), typeStyle(CellType::Float, 0));
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"上海市", "10"}, {"韶关市", "9"}, {"北京市", "100"}, {"马鞍山市", "-1"},
      {"鞍山市", "2.5"}, {"香港", ""}, {"安徽省", "0"},
  };
  for (int r = 0; r < int(rows.size()); ++r) {
    s.setText(1, r + 1, QString::fromUtf8(rows[r].first));
    s.setText(2, r + 1, QString::fromUtf8(rows[r].second));
  }
  s.sort(CellRange::block(1, 1, 2, 7), {{1, true}});
  const std::vector<const char*> byName = {"安徽省", "鞍山市", "北京市", "马鞍山市", "上海市", "韶关市", "香港"};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(s.text(1, r + 1), QString::fromUtf8(byName[r])) << r + 1;
  s.sort(CellRange::block(1, 1, 2, 7), {{1, false}});
  EXPECT_EQ(s.text(1, 1), "香港");
  EXPECT_EQ(s.text(1, 7), "安徽省");
  s.sort(CellRange::block(1, 1, 2, 7), {{2, true}});
  // As texts, "10" would come before "9". The 2.5 sorts by its held value and shows as 3 with no
  // decimals, and the empty cell goes last.
  const std::vector<const char*> byNumber = {"-1", "0", "3", "9", "10", "100", ""};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(s.text(2, r + 1), byNumber[r]) << r + 1;
}
