// Processes, piece prices and hourly rates: the level rule of codes, the tree, the changes
// of the process window in one transaction each, and the price and rate windows' writes.
#include "GzSetTest.h"

#include "com/Registry.h"
#include "grid/Grid.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/ByteLimit.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zk_Gz_Ocx/frmPayPieceSet.h"
#include "zk_Gz_Ocx/frmPayProc.h"
#include "zk_Gz_Ocx/frmPayTimeSet.h"
#include "zk_Gz_Ocx/mdlPayProc.h"
#include "zk_Brief/tables.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <set>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zk_Gz_Ocx::test {
namespace {

// Each digit of the level setting is the width of one level: "32" allows codes of 3 and of 3 + 2 =
// 5 characters. A code between two widths is refused, and one of a lower level needs its parent
// stored.
TEST(ProcCode, LevelRule) {
  // The one stored process is 123, so codes beginning with 123 have a parent and those beginning
  // with 456 have none.
  const std::set<QString> stored = {"123"};
  auto exists = [&](const QString& c) { return stored.count(c) > 0; };
  using R = ProcCodeCheck;
  // after is the code left in the box. The missing parent is found before the length: "456789" is
  // six long but reports 上级工序未设定 and stays, while "123456" has its parent and is cut to "12345".
  // With no levels set the longest code has length 0, so "1" is cut to nothing.
  const struct {
    const char *fGx, *code;
    R::Result result;
    bool copy;
    const char *after, *message;
  } cases[] = {
      {"32", "12", R::BetweenLevels, false, "12", "工序代码错误。工序级别为32"},
      {"32", "123", R::Accepted, true, "123", ""},
      {"32", "12345", R::Accepted, true, "12345", ""},
      {"32", "12399", R::Accepted, true, "12399", ""},
      {"32", "45601", R::MissingParent, false, "45601", "上级工序未设定。"},
      {"32", "1234", R::BetweenLevels, false, "1234", "工序代码错误。工序级别为32"},
      {"32", "123456", R::TooLong, false, "12345", "工序代码超出指定长度。"},
      {"32", "456789", R::MissingParent, false, "456789", "上级工序未设定。"},
      {"", "1", R::TooLong, false, "", "工序代码超出指定长度。"},
      {"3", "123", R::Accepted, false, "123", ""},
      {"3", "1234", R::TooLong, false, "123", "工序代码超出指定长度。"},
      {"32", "", R::Empty, false, "", ""},
  };
  for (const auto& c : cases) {
    const ProcCodeCheck r = checkProcCode(QString::fromUtf8(c.code), QString::fromUtf8(c.fGx), exists);
    EXPECT_EQ(r.result, c.result) << c.fGx << " " << c.code;
    EXPECT_EQ(r.showCopy, c.copy) << c.code;
    EXPECT_EQ(r.code, QString::fromUtf8(c.after)) << c.code;
    EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.code;
  }
}

// placeProcesses gets no level widths: a parent is the closest stored code that the child begins
// with. 1010101 finds 10101, 10101 finds 101, and 20101 finds nothing and goes under the root "B".
TEST(ProcTree, ChildrenUnderTheirParentsOrphansUnderTheClosest) {
  std::vector<ProcRow> rows;
  for (const char* c : {"101", "10101", "1010101", "10102", "102", "20101"}) rows.push_back({QString::fromUtf8(c), "名", {}, {}});
  const std::vector<ProcNode> nodes = placeProcesses(rows);
  // Stops the test on a wrong count, since the loop below reads want by the same index and more
  // nodes would run past its end.
  ASSERT_EQ(nodes.size(), 6u);
  // The picture follows the place in the tree, not the length of the code: 20101 has five
  // characters but hangs on the root and so gets 1, like 101.
  const struct {
    const char *key, *parent;
    int picture;
  } want[] = {{"B101", "B", 1},       {"B10101", "B101", 3}, {"B1010101", "B10101", 3},
              {"B10102", "B101", 3}, {"B102", "B", 1},       {"B20101", "B", 1}};
  for (size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(nodes[i].key, QString::fromUtf8(want[i].key));
    EXPECT_EQ(nodes[i].parentKey, QString::fromUtf8(want[i].parent)) << want[i].key;
    EXPECT_EQ(nodes[i].picture, want[i].picture) << want[i].key;
  }
  EXPECT_EQ(nodes[0].text, QStringLiteral("101\t名"));
}

// Fixture for the process functions and their windows. The helpers write rows directly, and the
// tests compare whole tables as sorted text, so a row changed or left over by mistake shows up as
// well.
class PayProc : public GzSetTest {
 protected:
  void SetUp() override {
    GzSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Static, and so kept from one test to the next; the delete test compares the whole list.
    UsersRecorder::logged.clear();
    gz().UserName = QStringLiteral("张三");
    gz().UserPath = QStringLiteral("/sets/a.mdb");
    gz().CompName = QStringLiteral("公司");
    // Codes have 3 or 5 characters here. The windows read this setting, so a test that needs
    // another one changes it itself.
    gz().procCodeLevels = QStringLiteral("32");
  }
  // A process made without a price holds Null, not 0; procs() shows it as "<null>".
  void proc(const char* code, const char* name, const char* content = "", const vb::Variant& price = vb::Variant::null()) {
    conn().execute(QStringLiteral("INSERT INTO tgzpro (fcode, fName, fcontent, fdj) VALUES (?, ?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(content), price});
  }
  // Output and amount are fixed, as these tests look only at which process code an entry carries
  // after a change or delete.
  void piece(const char* day, const char* staff, const char* code) {
    conn().execute(QStringLiteral("INSERT INTO tGzTut (fDate, fcode, fprocode, foutput, fje) VALUES (?, ?, ?, 1, 2)"),
                   {QString::fromUtf8(day), QString::fromUtf8(staff), QString::fromUtf8(code)});
  }
  void hours(const char* day, const char* staff, const char* code) {
    conn().execute(QStringLiteral("INSERT INTO tGzTimeWork (fDate, fCode, fProCode, fOutput, fje) VALUES (?, ?, ?, 8, 80)"),
                   {QString::fromUtf8(day), QString::fromUtf8(staff), QString::fromUtf8(code)});
  }
  void rate(const char* name, const char* level, const char* fje) {
    conn().execute(QStringLiteral("INSERT INTO tGzTimeWorkUn (fProName, flevel, fje) VALUES (?, ?, ?)"),
                   {QString::fromUtf8(name), QString::fromUtf8(level), QString::fromUtf8(fje)});
  }
  // Turns each row into "a|b|c". Null gets a mark of its own, so that it cannot pass for an empty
  // text. The sort is needed because the queries name no order and the two engines may return rows
  // differently.
  QStringList column(const QString& sql) {
    QStringList out;
    for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext()) {
      QStringList fields;
      for (int i = 0; i < rs.fieldCount(); ++i) fields << (rs[i].isNull() ? QStringLiteral("<null>") : rs[i].toString());
      out << fields.join(u'|');
    }
    out.sort();
    return out;
  }
  // Sorts the expected rows by the same rule as column(), so a test can write them in whatever
  // order reads best.
  static QStringList sorted(QStringList l) {
    l.sort();
    return l;
  }
  QStringList procs() { return column(QStringLiteral("SELECT fcode, fName, fcontent, fdj FROM tgzpro")); }
  QStringList rates() { return column(QStringLiteral("SELECT fProName, flevel, fje FROM tGzTimeWorkUn")); }
  // While the fixture lives, the user component is a UsersRecorder, whose log shows what the
  // windows report as done.
  com::ScopedFactory users{QStringLiteral("zkUser_ADO.zkUser"), [] { return std::make_unique<UsersRecorder>(); }};
  testing::UiDriver ui;
};

TEST_P(PayProc, AddCopiesASubTreeWithoutPrices) {
  proc("101", "切割", "要求A", vb::Currency::fromInt(3));
  proc("10101", "粗切", "要求B", vb::Currency::fromInt(1));
  proc("10102", "细切", "要求C");
  proc("1_1", "下划");
  proc("12101", "相近");  // would begin with "1_1" if "_" were a wildcard
  EXPECT_EQ(addProcess(conn(), "101", "重复", "", ""), ProcSave::Exists);
  // The refusal for a missing source must leave nothing behind: the next call adds 103 and would
  // get Exists if it had.
  EXPECT_EQ(addProcess(conn(), "103", "X", "不用", "109"), ProcSave::CopyMissing);
  // The new process keeps its typed name X but takes the content of its source, 要求A in place of
  // 不用. The sub-processes follow with the first part of the code replaced, 10101 to 10301 and
  // 10102 to 10302, and the source's prices are not carried over.
  EXPECT_EQ(addProcess(conn(), "103", "X", "不用", "101"), ProcSave::Done);
  // A copy source of blanks counts as none, so the typed content is kept.
  EXPECT_EQ(addProcess(conn(), "104", "单个", "要求D", "  "), ProcSave::Done);
  // The sub-tree of 1_1 has to be found by its literal text. As a pattern it would also take 12101
  // and add a process 10501.
  EXPECT_EQ(addProcess(conn(), "105", "复制", "", "1_1"), ProcSave::Done);
  EXPECT_EQ(procs(), sorted({"101|切割|要求A|3", "10101|粗切|要求B|1", "10102|细切|要求C|<null>", "1_1|下划||<null>",
                             "12101|相近||<null>", "103|X|要求A|<null>", "10301|粗切|要求B|<null>",
                             "10302|细切|要求C|<null>", "104|单个|要求D|<null>", "105|复制||<null>"}))
      << procs().join(u' ').toStdString();
}

// Entries refer to a process by code, rates by name. A change of code must therefore rewrite the
// entries, and a change of name must see to the rates.
TEST_P(PayProc, ChangeRecodesSubProcessesEntriesAndCarriesRates) {
  proc("101", "切割");
  proc("10101", "粗切");
  proc("102", "切割");  // keeps the old name
  proc("105", "打磨");
  piece("2024-01-05", "001", "10101");
  piece("2024-01-05", "001", "101");
  piece("2024-01-05", "001", "102");
  hours("2024-01-05", "001", "10101");
  rate("切割", "一级", "5");
  rate("打磨", "一级", "7");
  rate("打磨", "二级", "8");

  EXPECT_EQ(changeProcess(conn(), "101", "102", "切割", ""), ProcSave::Exists);
  // 10105 begins with 101, so the process would become its own sub-process.
  EXPECT_EQ(changeProcess(conn(), "101", "10105", "切割", ""), ProcSave::UnderItself);
  // 101 becomes 104 and with it 10101 becomes 10401, in the process table as well as in the piece
  // and time entries. The entry of 102 is left alone.
  EXPECT_EQ(changeProcess(conn(), "101", "104", "裁切", "新要求"), ProcSave::Done);
  EXPECT_EQ(procs(), sorted({"102|切割||<null>", "104|裁切|新要求|<null>", "10401|粗切||<null>", "105|打磨||<null>"}));
  EXPECT_EQ(column(QStringLiteral("SELECT fprocode FROM tGzTut")), sorted({"102", "104", "10401"}));
  EXPECT_EQ(column(QStringLiteral("SELECT fProCode FROM tGzTimeWork")), QStringList{"10401"});
  // 102 keeps 切割, so its rate stays and 裁切 gets a copy.
  EXPECT_EQ(rates(), sorted({"切割|一级|5", "打磨|一级|7", "打磨|二级|8", "裁切|一级|5"}));

  // The last process of a name takes its rates along; a pair already set stays as it is.
  rate("裁切", "二级", "9");
  // The code stays 105, which is not taken for a clash with itself. The new name already has rates
  // for 一级 and 二级, so the 7 and 8 of 打磨 are dropped, and no process is left to bear the old name.
  EXPECT_EQ(changeProcess(conn(), "105", "105", "裁切", ""), ProcSave::Done);
  EXPECT_EQ(rates(), sorted({"切割|一级|5", "裁切|一级|5", "裁切|二级|9"}));

  // Nothing selected: the typed process is added.
  EXPECT_EQ(changeProcess(conn(), "", "201", "新", ""), ProcSave::Done);
  EXPECT_TRUE(procs().contains(QStringLiteral("201|新||<null>")));
}

// A delete takes every code that begins with the given one, together with its entries. A rate goes
// only when no remaining process has its name.
TEST_P(PayProc, DeleteTakesSubProcessesEntriesAndRatesNoLongerBorne) {
  proc("101", "切割");
  proc("10101", "粗切");
  proc("1011", "近似");  // no level of 101: begins with "101" all the same
  proc("102", "切割");
  proc("103", "打磨");
  piece("2024-01-05", "001", "10101");
  piece("2024-01-05", "001", "102");
  hours("2024-01-05", "001", "101");
  rate("切割", "一级", "5");
  rate("粗切", "一级", "6");
  rate("打磨", "一级", "7");

  // Every code begins with the empty text, so an empty code must be refused; otherwise it would
  // clear the whole table.
  EXPECT_FALSE(deleteProcess(conn(), QString()));
  EXPECT_EQ(procs().size(), 5);
  EXPECT_EQ(rates().size(), 3);

  EXPECT_TRUE(deleteProcess(conn(), "101"));
  EXPECT_EQ(procs(), sorted({"102|切割||<null>", "103|打磨||<null>"}));
  EXPECT_EQ(column(QStringLiteral("SELECT fprocode FROM tGzTut")), QStringList{"102"});
  EXPECT_TRUE(column(QStringLiteral("SELECT fProCode FROM tGzTimeWork")).isEmpty());
  // 粗切 belonged to the deleted 10101 alone, so its rate is gone. 切割 is still the name of 102 and
  // keeps its 5.
  EXPECT_EQ(rates(), sorted({"切割|一级|5", "打磨|一级|7"}));
}

TEST_P(PayProc, WindowBuildsTheTreeAndDeletesTheSelection) {
  proc("101", "切割");
  proc("10101", "粗切");
  proc("102", "打磨");
  proc("20101", "孤儿");
  piece("2024-01-05", "001", "10101");
  frmPayProc f;
  f.ensureLoaded();
  // With the levels set, loading asks nothing; with them empty it shows the notice checked in the
  // next test.
  EXPECT_TRUE(ui.shown().empty());
  EXPECT_EQ(f.Tree1->nodeText("B"), QStringLiteral("公司"));
  EXPECT_EQ(f.Tree1->parentKey("B10101"), QStringLiteral("B101"));
  EXPECT_EQ(f.Tree1->nodeImage("B10101"), QStringLiteral("openfold"));
  EXPECT_EQ(f.Tree1->parentKey("B20101"), QStringLiteral("B"));
  EXPECT_TRUE(f.Tree1->isNodeExpanded("B101"));
  EXPECT_EQ(ui::byteLimit(f.TxtCode), 20);
  EXPECT_EQ(ui::byteLimit(f.TxtName), 20);
  testing::grabPng(f, QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/frmPayProc.png"));

  f.Command2_Click();  // nothing clicked yet
  EXPECT_TRUE(ui.shown().empty());
  EXPECT_EQ(procs().size(), 4);

  // A node's key is "B" and the code. The click fills the boxes and marks the process that
  // Command2_Click acts on.
  f.Tree1_NodeClick("B101");
  EXPECT_EQ(f.TxtCode->text(), QStringLiteral("101"));
  EXPECT_EQ(f.TxtName->text(), QStringLiteral("切割"));
  // First No, then Yes to the same question: the first click must change nothing, the second must
  // delete.
  ui.answer(ui::vbNo);
  f.Command2_Click();
  EXPECT_EQ(procs().size(), 4);
  ui.answer(ui::vbYes);
  f.Command2_Click();
  EXPECT_EQ(ui.shownTexts(), (QStringList{"是否删除：101,切割及其下级 ?", "是否删除：101,切割及其下级 ?"}));
  EXPECT_EQ(procs(), sorted({"102|打磨||<null>", "20101|孤儿||<null>"}));
  EXPECT_TRUE(column(QStringLiteral("SELECT fprocode FROM tGzTut")).isEmpty());
  EXPECT_FALSE(f.Tree1->contains("B101"));
  // A single log line: the delete answered with No is not logged.
  EXPECT_EQ(UsersRecorder::logged, QStringList{"删除工序[-101-切割]"});
}

TEST_P(PayProc, WindowChecksTheCodeWhenLeftAndShowsTheCopyBox) {
  gz().procCodeLevels.clear();
  // The answer is queued before loading, because the window shows its notice about the missing
  // levels while it loads.
  ui.answer(ui::vbOK);
  frmPayProc f;
  f.ensureLoaded();
  EXPECT_EQ(ui.shownTexts(), QStringList{"注意：请在[系统设置]中，设置好系统的工序级别。\r\n\r\n"
                                         "例如：工序级别“32”表示第一级为3个字符宽度，第二级为2个字符宽度。"});
  f.TxtCode->setText("101");
  ui.answer(ui::vbOK);
  // Called directly, as the window is not shown and its boxes lose no real focus. Without levels
  // no length is allowed, so the box is emptied.
  f.TxtCode_LostFocus();
  EXPECT_EQ(f.TxtCode->text(), QString());
  EXPECT_EQ(ui.shown().back().title, QStringLiteral("工序"));

  // Set after the window has loaded: the check reads the levels at the time it runs.
  gz().procCodeLevels = QStringLiteral("32");
  // isHidden asks for the label's own state. isVisible would be false throughout here, since the
  // window itself is not shown.
  EXPECT_TRUE(f.Labelcopy->isHidden());
  f.TxtCode->setText("101");
  f.TxtCode_LostFocus();
  EXPECT_FALSE(f.Labelcopy->isHidden());
  f.TxtCode->setText("1");
  ui.answer(ui::vbOK);
  f.TxtCode_LostFocus();
  EXPECT_EQ(ui.shown().back().text, QStringLiteral("工序代码错误。工序级别为32"));

  // 新增 copies from the copy box; a change under itself is refused.
  proc("101", "切割", "要求A");
  proc("10101", "粗切");
  f.TxtCode->setText("103");
  f.TxtName->setText("新工序");
  f.TxtCcode->setText("101");
  f.Command1_Click();
  // Copying 101 to 103 brought 10101 along as 10301, and the tree was built anew. The copy label
  // is hidden again, while the text of the box stays.
  EXPECT_TRUE(f.Tree1->contains("B10301"));
  EXPECT_TRUE(f.Labelcopy->isHidden());
  EXPECT_EQ(f.TxtCcode->text(), QStringLiteral("101"));
  f.Tree1_NodeClick("B101");
  // 10102 begins with the selected 101. The refusal must leave 10101 with its code.
  f.TxtCode->setText("10102");
  ui.answer(ui::vbOK);
  f.Command4_Click();
  EXPECT_EQ(ui.shown().back().text, QStringLiteral("工序编号不能改为其下级编号。"));
  EXPECT_TRUE(procs().contains(QStringLiteral("10101|粗切||<null>")));
}

// A process recoded by 修改 is changed again by the next 修改, under its new code.
TEST_P(PayProc, ASecondChangeTakesTheProcessUnderItsNewCode) {
  proc("101", "切割");
  frmPayProc f;
  f.ensureLoaded();
  f.Tree1_NodeClick("B101");
  f.TxtCode->setText("105");
  EXPECT_TRUE(f.Command4_Click());
  // The tree is not clicked in between, so the window itself has to remember 105. With 101 still
  // in mind the second change would look for a process that is gone.
  f.TxtName->setText("磨光");
  EXPECT_TRUE(f.Command4_Click());
  EXPECT_TRUE(ui.shown().empty()) << ui.shownTexts().join(u'|').toStdString();
  EXPECT_EQ(procs(), QStringList{"105|磨光||<null>"});
}

TEST_P(PayProc, PriceWindowWritesOnlyTheChangedRow) {
  proc("101", "切割", "", vb::Currency::fromInt(2));
  proc("102", "打磨");
  proc("103", "抛光");
  frmPayPieceSet f;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid1->MaxRows(), 3);
  // The grid takes the column first, then the row: the name in column 2 is locked and the price in
  // column 3 can be typed.
  EXPECT_TRUE(f.Grid1->Lock(2, 3));
  EXPECT_FALSE(f.Grid1->Lock(3, 3));
  testing::grabPng(f, QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/frmPayPieceSet.png"));
  // Stands for moving from one row to another in the price column, which is what makes the window
  // write.
  auto leave = [&](int row, int newRow) {
    bool cancel = false;
    f.Grid1_LeaveCell(3, row, 3, newRow, cancel);
  };
  // Looks the row up, so the test does not rest on the order in which the window lists the
  // processes.
  const int row101 = f.Grid1->GetText(1, 1) == "101" ? 1 : f.Grid1->GetText(1, 2) == "101" ? 2 : 3;
  f.Grid1->SetText(3, row101, QStringLiteral("1.2345"));
  f.Grid1_Change(3, row101);
  leave(row101, row101);  // same row: nothing yet
  EXPECT_TRUE(procs().contains(QStringLiteral("101|切割||2")));
  // row % 3 + 1 walks round the three rows, 1 to 2 to 3 to 1, so the target is a different row
  // wherever 101 stands.
  leave(row101, row101 % 3 + 1);
  const int other = row101 % 3 + 1;
  leave(other, other % 3 + 1);  // moving on through unchanged rows writes nothing
  EXPECT_EQ(procs(), sorted({"101|切割||1.2345", "102|打磨||<null>", "103|抛光||<null>"}));
}

TEST_P(PayProc, RateWindowSavesRatesAboveZeroInOneGo) {
  proc("101", "切割");
  proc("102", "打磨");
  proc("103", "切割");
  // The grades of the rows come by two steps: RptListDetail names the list used for FGZNAME, and
  // BriefDetail holds the entries of that list.
  conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldBriefType) VALUES ('tRsBasic', 'FGZNAME', '工资等级')"));
  for (const char* g : {"一级", "特别长的等级名称"})
    conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES ('工资等级', ?, ?)"),
                   {QString::fromUtf8(g), QString::fromUtf8(g)});
  rate("切割", "一级", "5.1234");
  rate("打磨", "一级", "6");
  rate("旧名", "一级", "9");
  frmPayTimeSet f;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid1->MaxCols(), 3);
  ASSERT_EQ(f.Grid1->MaxRows(), 2);
  // The longest grade has eight full-width characters, which need 16 units of column width to be
  // read.
  EXPECT_GE(f.Grid1->ColWidth(0), 16);
  testing::grabPng(f, QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/frmPayTimeSet.png"));
  // Finds a column by its caption in row 0, so the test does not depend on the order of the
  // processes. 0 means there is no such caption.
  auto col = [&](const char* name) {
    for (int c = 1; c <= f.Grid1->MaxCols(); ++c)
      if (f.Grid1->GetText(c, 0) == QString::fromUtf8(name)) return c;
    return 0;
  };
  EXPECT_EQ(f.Grid1->GetText(col("切割"), 1), QStringLiteral("5.1234"));
  EXPECT_FALSE(f.hasUnsavedInput());

  // Closing unchanged asks nothing; No keeps the table.
  f.Grid1->SetText(col("打磨"), 1, QString());
  f.Grid1->SetText(col("切割"), 2, QStringLiteral("0"));
  f.Grid1->SetText(col("打磨"), 2, QStringLiteral("7.5"));
  // Marks the table as changed, as typing would. Without the mark, closing asks nothing.
  f.setInputTyped();
  ui.answer(ui::vbNo);
  f.Command1_Click();
  EXPECT_EQ(rates().size(), 3);

  // Command1_Click has closed the window with the changes unsaved. Building and loading the grid
  // again starts the second round from the stored rates.
  f.ensureLoaded();
  f.buildRateGrid();
  f.loadRates();
  f.Grid1->SetText(col("打磨"), 1, QString());
  f.Grid1->SetText(col("切割"), 2, QStringLiteral("0"));
  f.Grid1->SetText(col("打磨"), 2, QStringLiteral("7.5"));
  f.setInputTyped();
  ui.answer(ui::vbYes);
  f.Command1_Click();
  EXPECT_EQ(ui.shown().back().text, QStringLiteral("工资分档内容已经改变，是否存盘？"));
  // Saving replaces the stored rates with the filled cells: 打磨 一级 was blanked and goes, 切割 for the
  // second grade is 0 and is not stored, and 旧名, the name of no process, is gone too.
  EXPECT_EQ(rates(), sorted({"切割|一级|5.1234", "打磨|特别长的等级名称|7.5"}));
}

TEST_P(PayProc, FailedRateSaveKeepsTheFormerRates) {
  // RAISE(ABORT) and a trigger with its body in place are SQLite's own forms, so the other engine
  // cannot run this.
  if (pg()) GTEST_SKIP() << "the failure is made with an SQLite trigger";
  proc("101", "切割");
  rate("切割", "", "5");
  // Refuses a rate above 100, so the insert of 500 fails in the middle of the save.
  conn().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tGzTimeWorkUn WHEN NEW.fje > 100 "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  frmPayTimeSet f;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid1->MaxRows(), 20);  // no grade list: twenty rows without names
  f.Grid1->SetText(1, 1, QStringLiteral("500"));
  ui.answer(ui::vbOK);
  EXPECT_FALSE(f.saveRates());
  // The former 5 is still there: what the save had removed before the failing insert was taken
  // back with it.
  EXPECT_EQ(rates(), QStringList{"切割||5"});
  EXPECT_EQ(ui.shown().size(), 1u);
}

// Turns the TEST_P bodies above into tests that run.
ZK_ON_BOTH_ENGINES(PayProc);

}  // namespace
}  // namespace zk_Gz_Ocx::test
