// The salary report window: report sheets saved and opened under their own salary table,
// regeneration, the cell-change rule of a detail report and the definition page's editing.
#include "GzTest.h"

#include "com/Registry.h"
#include "grid/Grid.h"
#include "shared/frmGz_Select.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "zk_Brief/tables.h"
#include "zk_Gz_Ocx/frmGz_Report.h"
#include "zk_Gz_Ocx/mdlGzDispatch.h"
#include "zk_Gz_Ocx/mdlGzReportSheet.h"
#include "zk_Gz_Ocx/mdlGzTable.h"
#include "zk_Gz_Ocx/zkGz.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace zk_Gz_Ocx::test {
namespace {

// Fixture for the report window itself. The tests call the window's click and change handlers
// directly, with two salary tables in the database and a temporary folder for the sheet files.
class ReportWindow : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    // Kept before it is replaced and put back in TearDown, because the environment belongs to the
    // whole process and would otherwise carry over into other tests.
    savedDataDir_ = qgetenv("ZK_DATA_DIR");
    qputenv("ZK_DATA_DIR", QFile::encodeName(files_.filePath(QStringLiteral("user"))));
    makeTables(conn());
    for (const db::TableDecl& t : zk_Brief::tables()) db::ensureTable(conn(), t);
    resetRecord(conn_);
    gz().UserPath = files_.filePath(QStringLiteral("a.mdb"));
    gz().PayCode = QStringLiteral("1");
    // The codes are 1 and 3, so a table's code differs from its place in a list: the second entry
    // is table 3. Item A is number 1 in both and its values are in Col1.
    for (int table : {1, 3}) {
      conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName) VALUES (?, ?)"), {table, QStringLiteral("工资表")});
      conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fNum) VALUES (?, 1, 'A', '数字栏', 1)"),
                     {table});
      createGzbTable(conn(), gzbTableName(QString::number(table)), QString::number(table));
    }
    // Three rows in two departments: the subtotals are 300 and 40, the total 340. The tests below
    // count on these figures.
    row(1, "A", "A1", 100);
    row(1, "A", "A2", 200);
    row(1, "B", "B1", 40);
  }
  void TearDown() override {
    setGzConnection(nullptr);
    qputenv("ZK_DATA_DIR", savedDataDir_);
  }
  // The month is always 200405, and the department serves as both code and name.
  void row(int table, const char* dept, const char* code, double a) {
    conn().execute(QStringLiteral("INSERT INTO GZB%1 (fBmCode, fBmName, fNy, fcode, Col1) VALUES (?, ?, '200405', ?, ?)")
                       .arg(table),
                   {QString::fromUtf8(dept), QString::fromUtf8(dept), QString::fromUtf8(code), a});
  }
  // Defines and shows a report through the page: code, department, A; detail or summary.
  void define(frmGz_Report& f, const QString& name, int form = 1) {
    f.MnuMend_Click();  // shows the page with its lists filled
    // Starts from the page the window gives, so the parts not set here, such as the object lists,
    // stay as the window filled them.
    ReportPage p = f.page();
    p.name = name;
    p.columns = {{QStringLiteral("工号"), QStringLiteral("[员工编号]"), true},
                 {QStringLiteral("部门"), QStringLiteral("[部门名称]"), true},
                 {QStringLiteral("金额"), QStringLiteral("[A]"), true}};
    p.form = form;
    p.group = QStringLiteral("[部门名称]");
    p.groupTicked = true;
    // The order names the employee, which a summary grouped by department may not do, so only a
    // detail report gets one.
    p.order = form == 1 ? QStringLiteral("[员工编号]") : QString();
    p.orderTicked = form == 1;
    // The page goes into the controls first and Command5_Click then works from them, the same way
    // as for a user's entries.
    f.showPage(p);
    f.Command5_Click();
  }
  QStringList firstColumn(const grid::Grid& g) {
    QStringList out;
    for (int r = 1; r <= g.MaxRows() && !g.GetText(1, r).isEmpty(); ++r) out << g.GetText(1, r);
    return out;
  }
  // Opens a report through the window's own list: the menu fills List2, the name is selected and
  // the popup's button takes it. A failed ASSERT here leaves only this helper; the calling test
  // goes on.
  void open(frmGz_Report& f, const QString& name) {
    f.mnuOpen_Click();
    const auto items = f.List2->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    f.List2->setCurrentItem(items[0]);
    f.asAssisPopup1_Click();
  }
  QStringList files(const QString& dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }

  // A new folder for each test, deleted with the fixture, so saved sheets never meet those of
  // another test.
  QTemporaryDir files_;
  QByteArray savedDataDir_;
};

TEST_P(ReportWindow, ReportModelOpensTheWindowWithTheTablesName) {
  registerControls();
  gz().PayName = QStringLiteral("月工资");
  testing::UiDriver ui;
  // The checks inside the handler run only if the window really opens; without this flag a window
  // that never appeared would pass unnoticed.
  bool shown = false;
  ui.onModal<frmGz_Report>([&](frmGz_Report& f) {
    shown = true;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("工资报表"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("月工资"));
    EXPECT_FALSE(f.Picture2->isVisible());
    EXPECT_TRUE(f.mnuOpen->isEnabled());
  });
  openWindow(*windowRequest(QStringLiteral("mnuGzPayTB"), 0));
  EXPECT_TRUE(shown);

  // Without a salary table only choosing one, returning and scrolling are offered.
  gz().PayCode.clear();
  // A second window is created after the code is cleared, so that its menus and buttons are set
  // from the empty code on loading.
  frmGz_Report f;
  f.ensureLoaded();
  for (QAction* a : {f.mnuNew, f.mnuOpen, f.MnuMend, f.mnuRefresh, f.mnuSave, f.mnuPrint}) EXPECT_FALSE(a->isEnabled());
  EXPECT_TRUE(f.mnuSelect->isEnabled());
  EXPECT_FALSE(f.buttons.value(QStringLiteral("Open"))->isEnabled());
  EXPECT_TRUE(f.buttons.value(QStringLiteral("Down"))->isEnabled());
}

TEST_P(ReportWindow, SheetsAreNamedFromTheAccountSetAndTheReportsOwnTable) {
  // Leading zeros of the code are dropped in the file name: 003 gives _3_. The number after it
  // tells the two files of a report apart, 1 for the body and 2 for the totals.
  gz().PayCode = QStringLiteral("003");
  EXPECT_EQ(reportSheetPath(gz().PayCode, 1, QStringLiteral("月报")), gz().UserPath + QStringLiteral("_3_1_月报.Rpt"));

  gz().PayCode = QStringLiteral("1");
  testing::UiDriver ui;
  frmGz_Report f;
  f.ensureLoaded();
  define(f, QStringLiteral("月报"));
  ui.answer(ui::vbOK);
  f.mnuSave_Click();
  // A table chosen since does not take the report's files.
  ui.onModal<shared::frmGz_Select>([](shared::frmGz_Select& s) {
    // Row 1 is the second entry, table 3. The report on show still belongs to table 1.
    s.List1->setCurrentRow(1);
    s.asAssisPopup1_Click();
  });
  f.mnuSelect_Click();
  EXPECT_EQ(gz().PayCode, QStringLiteral("3"));
  EXPECT_EQ(f.Label7->text(), QStringLiteral("月报"));
  ui.answer(ui::vbOK);
  f.mnuSave_Click();
  EXPECT_EQ(ui.shownTexts(), (QStringList{QStringLiteral("工资报表保存成功。"), QStringLiteral("工资报表保存成功。")}));
  // Both saves wrote the same two files under table 1. Had the second one followed the newly
  // chosen table, files with _3_ would be listed here as well.
  EXPECT_EQ(files(files_.path()), (QStringList{"a.mdb_1_1_月报.Rpt", "a.mdb_1_2_月报.Rpt"}));

  // A server account set keeps them in the user's data folder under the database's name.
  gz().SQLData = 1;
  gz().UserPath = QStringLiteral("zkdb");
  EXPECT_EQ(reportSheetPath(QStringLiteral("1"), 2, QStringLiteral("月报")),
            files_.filePath(QStringLiteral("user/zkdb_1_2_月报.Rpt")));
  // A report name or database name that would lead out of the folder yields an empty path instead
  // of a file elsewhere.
  EXPECT_EQ(reportSheetPath(QStringLiteral("1"), 1, QStringLiteral("../x")), QString());
  gz().UserPath = QStringLiteral("../db");
  EXPECT_EQ(reportSheetPath(QStringLiteral("1"), 1, QStringLiteral("月报")), QString());
}

TEST_P(ReportWindow, SavedReportOpensAsSavedUntilRefreshed) {
  testing::UiDriver ui;
  frmGz_Report f;
  f.ensureLoaded();
  define(f, QStringLiteral("明细"));
  // This second definition is stored but its sheet is never saved, which the opening by generation
  // further down needs.
  define(f, QStringLiteral("未存"));
  f.Command6_Click();
  open(f, QStringLiteral("明细"));
  ui.answer(ui::vbOK);
  f.mnuSave_Click();

  // Every row grows by 1 after the save, so the figures tell where a sheet came from: 100 and 340
  // are the saved file, 101 and 343 a new query.
  conn().execute(QStringLiteral("UPDATE GZB1 SET Col1 = Col1 + 1"));
  {
    frmGz_Report g;
    g.ensureLoaded();
    open(g, QStringLiteral("明细"));
    EXPECT_EQ(firstColumn(*g.Grid1), (QStringList{"A1", "A2", "小计：", "B1", "小计："}));
    EXPECT_EQ(g.Grid1->number(3, 1), 100);
    EXPECT_EQ(g.Grid2->number(3, 1), 340);
    // Opening from a file must restore more than the texts: the subtotal rows have to be
    // recognised, and the list of columns not summed has to be there again.
    EXPECT_TRUE(isSubtotalRow(*g.Grid1, 3));
    EXPECT_EQ(g.report().nonSumColumns, (std::vector<int>{1, 2}));
    g.mnuRefresh_Click();
    EXPECT_EQ(g.Grid1->number(3, 1), 101);
    EXPECT_EQ(g.Grid2->number(3, 1), 343);

    // Never saved, or a body file that does not load: opened by generation.
    open(g, QStringLiteral("未存"));
    EXPECT_EQ(g.Grid1->number(3, 1), 101);
    QFile junk(files_.filePath(QStringLiteral("a.mdb_1_1_未存.Rpt")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("{\"not\": \"a sheet\"");
    junk.close();
    // Overwrites the cell first, so that the 101 expected afterwards can only come from generating
    // again and not from what the grid still showed.
    g.Grid1->SetValue(3, 1, 0.0);
    open(g, QStringLiteral("未存"));
    EXPECT_EQ(g.Grid1->number(3, 1), 101);
  }

  // A body without its totals opens the body and leaves the totals as they were; the
  // file's name is found whatever its letters' case.
  QFile::remove(files_.filePath(QStringLiteral("a.mdb_1_2_明细.Rpt")));
  QFile::rename(files_.filePath(QStringLiteral("a.mdb_1_1_明细.Rpt")), files_.filePath(QStringLiteral("A.MDB_1_1_明细.rpt")));
  gz().UserPath = files_.filePath(QStringLiteral("a.mdb"));
  frmGz_Report h;
  h.ensureLoaded();
  // The columns are set before the value so that cell (3, 1) exists. 7 occurs in no report here,
  // so finding it later proves that the totals grid was not touched.
  h.Grid2->setMaxCols(3);
  h.Grid2->SetValue(3, 1, 7.0);
  open(h, QStringLiteral("明细"));
  // 100 is the saved figure; the table holds 101 by now, so the body came from the renamed file.
  EXPECT_EQ(h.Grid1->number(3, 1), 100);
  EXPECT_EQ(h.Grid2->number(3, 1), 7);
}

TEST_P(ReportWindow, ChangedCellUpdatesItsSubtotalAndTheTotals) {
  testing::UiDriver ui;
  frmGz_Report f;
  f.ensureLoaded();
  define(f, QStringLiteral("明细"));
  ASSERT_EQ(firstColumn(*f.Grid1), (QStringList{"A1", "A2", "小计：", "B1", "小计："}));
  // The totals cannot be edited, while a detail row's figure can.
  EXPECT_TRUE(f.Grid2->Lock(3, 1));
  EXPECT_FALSE(f.Grid1->Lock(3, 1));
  // The test sets the value and then calls the change handler itself, with column and row. The
  // group's subtotal becomes 100 + 250 = 350, the other stays at 40, and the totals become 350 +
  // 40 = 390.
  f.Grid1->SetValue(3, 2, 250.0);
  f.Grid1_Change(3, 2);
  EXPECT_EQ(f.Grid1->number(3, 3), 350);
  EXPECT_EQ(f.Grid1->number(3, 5), 40);
  EXPECT_EQ(f.Grid2->number(3, 1), 390);

  // Row 4 is the only row of its group, so subtotal row 5 takes its value. The totals keep the
  // earlier change: 350 + 60 = 410.
  f.Grid1->SetValue(3, 4, 60.0);
  f.Grid1_Change(3, 4);
  EXPECT_EQ(f.Grid1->number(3, 5), 60);
  EXPECT_EQ(f.Grid2->number(3, 1), 410);
  // The picture is taken on one engine only, as both runs would write to the same file.
  if (!pg()) {
    EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmGz_Report.png"))));
  }

  // A listed column of fixed fields changes nothing else.
  f.Grid1->SetText(2, 1, QStringLiteral("C"));
  // Zero is a marker: had the handler recalculated the totals, 410 would be back in this cell.
  f.Grid2->SetValue(3, 1, 0.0);
  f.Grid1_Change(2, 1);
  EXPECT_EQ(f.Grid2->number(3, 1), 0);
}

TEST_P(ReportWindow, PrintsTheBodyToItsLastTextAndScrollsWithinLimits) {
  // Registers the recorder in place of the print component for as long as this object lives, so
  // nothing reaches a printer.
  com::ScopedFactory print{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<PrintRecorder>(); }};
  // The recorder's data is static and outlasts a test, so what the run on the other engine
  // recorded has to go first.
  PrintRecorder::clear();
  testing::UiDriver ui;
  frmGz_Report f;
  f.ensureLoaded();
  define(f, QStringLiteral("明细"));
  f.Toolbar1_ButtonClick(QStringLiteral("Print"));
  EXPECT_EQ(PrintRecorder::refreshes, 1);
  const QStringList& puts = PrintRecorder::puts;
  // indexOf gives -1 for an entry that is missing. The comparison alone would then accept a
  // missing intVar1, which is why the next line also demands an index of at least 0.
  EXPECT_LT(puts.indexOf(QStringLiteral("intVar1=0")), puts.indexOf(QStringLiteral("intVar2=-1")));
  EXPECT_GE(puts.indexOf(QStringLiteral("intVar1=0")), 0);
  EXPECT_TRUE(puts.contains(QStringLiteral("myName=明细")));

  ASSERT_EQ(f.Grid1->MaxRows(), 15);
  // Four steps down move the view by one row only, so scrolling stops at a limit; four steps up
  // stop at row 1 in the same way.
  for (int i = 0; i < 4; ++i) f.Toolbar1_ButtonClick(QStringLiteral("Down"));
  EXPECT_EQ(f.Grid1->TopRow(), 2);
  for (int i = 0; i < 4; ++i) f.Toolbar1_ButtonClick(QStringLiteral("Up"));
  EXPECT_EQ(f.Grid1->TopRow(), 1);
  f.Toolbar1_ButtonClick(QStringLiteral("Right"));
  EXPECT_EQ(f.Grid2->LeftCol(), 2);  // the totals follow the body
  // One step was made already, and the four more end at column 3, the last of the report.
  for (int i = 0; i < 4; ++i) f.Toolbar1_ButtonClick(QStringLiteral("Right"));
  EXPECT_EQ(f.Grid1->LeftCol(), 3);
  for (int i = 0; i < 4; ++i) f.Toolbar1_ButtonClick(QStringLiteral("Left"));
  EXPECT_EQ(f.Grid1->LeftCol(), 1);
}

TEST_P(ReportWindow, ObjectListsNarrowOnlyTheDepartmentsToTheOperatorsOwn) {
  // Under the limit 01 the codes 01 and 0101 stay and 02 goes. 0102 also begins with 01 but
  // carries level 1 and is left out of the list.
  for (auto [code, name, level] : {std::tuple{"01", "办公室", 0}, {"0101", "文书", 0}, {"02", "车间", 0}, {"0102", "科长", 1}})
    conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES (?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), level});
  // Inserted out of order to show that the list is sorted by code. e3 has status 0 and is left
  // out, while e2 of department 02 stays although the operator is limited to 01.
  for (auto [code, name, dept, zt] : {std::tuple{"e2", "乙", "02", 1}, {"e1", "甲", "01", 1}, {"e3", "丙", "01", 0}})
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fZt) VALUES (?, ?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(dept), zt});
  // Links the field fygxz to brief type 901, whose entries then form the category list. They are
  // sorted by code, so 干部 with code 1 precedes 工人, and only the names are shown.
  conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldBriefType) VALUES ('tRsBasic', 'fygxz', '901')"));
  for (auto [code, name] : {std::pair{"2", "工人"}, {"1", "干部"}})
    conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES ('901', ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name)});
  gz().deptLimit = QStringLiteral("01");
  const ReportObjectLists l = reportObjectLists();
  EXPECT_EQ(l.depts, (QStringList{"(所有部门)", "01\t办公室", "0101\t文书"}));
  EXPECT_EQ(l.staff, (QStringList{"(所有员工)", "e1\t甲", "e2\t乙"}));
  EXPECT_EQ(l.categories, (QStringList{"(所有职员类别)", "干部", "工人"}));

  // The multi-line boxes take no line break from Enter.
  frmGz_Report f;
  f.ensureLoaded();
  f.Text2->setPlainText(QStringLiteral("[A]"));
  // The event goes straight to the box and carries the carriage return as its text, as a real key
  // press does; the box must swallow it.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(f.Text2, &enter);
  EXPECT_EQ(f.Text2->toPlainText(), QStringLiteral("[A]"));
}

TEST_P(ReportWindow, PageEditsColumnsMonthsAndPickedItems) {
  testing::UiDriver ui;
  frmGz_Report f;
  f.ensureLoaded();
  f.mnuNew_Click();
  // Asked relative to f because the window itself is never shown; isVisible() would be false for
  // every child.
  EXPECT_TRUE(f.Picture2->isVisibleTo(&f));
  EXPECT_FALSE(f.Picture1->isEnabled());
  EXPECT_EQ(f.Combo1->itemText(0), QStringLiteral("(所有部门)"));
  // Nothing is preselected on a new page, although the list begins with the entry for all
  // departments.
  EXPECT_EQ(f.Combo1->currentIndex(), -1);

  const auto add = [&](const char* caption, const char* source) {
    f.Text1->setText(QString::fromUtf8(caption));
    f.Text2->setPlainText(QString::fromUtf8(source));
    f.Command1_Click();
  };
  add("甲", "[A]");
  add("乙", "[员工编号]");
  ui.answer(ui::vbOK);
  // Only the caption repeats, the source is a different one: captions must be unique whatever they
  // stand for. Neither refusal adds a list entry.
  add("甲", "[A]+1");
  ui.answer(ui::vbOK);
  add("", "[A]");
  EXPECT_EQ(ui.shownTexts(), (QStringList{QStringLiteral("栏目名称重复。"), QStringLiteral("栏目名称不能为空。")}));
  ASSERT_EQ(f.List1->count(), 2);

  // A moved column keeps its tick.
  f.List1->item(1)->setCheckState(Qt::Unchecked);
  f.List1->setCurrentRow(1);
  f.Command10_Click();
  EXPECT_EQ(f.page().columns[0].caption, QStringLiteral("乙"));
  EXPECT_FALSE(f.page().columns[0].shown);
  EXPECT_TRUE(f.page().columns[1].shown);
  f.Command10_Click();  // the first stays first
  EXPECT_EQ(f.List1->currentRow(), 0);

  // Leaving the box pads a single digit to two, while an empty box stays empty and does not become
  // 00.
  f.TxtMonth1->setText(QStringLiteral("7"));
  f.TxtMonth_LostFocus(f.TxtMonth1);
  EXPECT_EQ(f.TxtMonth1->text(), QStringLiteral("07"));
  f.TxtMonth_LostFocus(f.TxtMonth2);
  EXPECT_EQ(f.TxtMonth2->text(), QString());

  f.Check1->setChecked(true);
  f.Text4->setText(QStringLiteral("[A]"));
  // The cursor is placed at the end, and the picked item follows the present text, joined by a
  // comma.
  f.Text4->setCursorPosition(f.Text4->text().size());
  f.Command8_Click();
  EXPECT_EQ(f.List2->count(), 6);
  // Rows count from 0, so this is the fourth of the six items, [部门名称].
  f.List2->setCurrentRow(3);
  f.asAssisPopup1_Click();
  EXPECT_EQ(f.Text4->text(), QStringLiteral("[A],[部门名称]"));
  EXPECT_TRUE(f.Picture2->isEnabled());

  if (!pg()) {
    EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmGz_Report_page.png"))));
  }
  f.Cmdyg_Click();
  EXPECT_EQ(f.List2->count(), 7);
  f.asAssisPopup2_Click();
  f.CmdGX_Click(1);
  // The joining word brings a space on each side, so it stays apart from whatever is written
  // around it.
  EXPECT_EQ(f.Text6->toPlainText(), QStringLiteral(" [或者] "));
}

// A text longer than its stored column is refused by the window before anything is
// stored, whichever way it got into the page (picked items, a stored text, the list).
TEST_P(ReportWindow, DefinitionLongerThanItsColumnsIsRefusedBeforeItIsStored) {
  testing::UiDriver ui;
  const auto count = [&](const char* table) {
    db::Recordset rs = conn().open(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
    return rs[0].toLong();
  };
  const QString longName = QString(300, u'名');
  // The page of define(), grouped by two picked items: longer in bytes than typed, within its column.
  const auto page = [](frmGz_Report& f, const QString& name) {
    ReportPage p = f.page();
    p.name = name;
    p.columns = {{QStringLiteral("工号"), QStringLiteral("[员工编号]"), true},
                 {QStringLiteral("部门"), QStringLiteral("[部门名称]"), true},
                 {QStringLiteral("金额"), QStringLiteral("[A]"), true}};
    p.form = 1;
    // This group has 13 characters, 4 + 2 brackets twice and a comma, but 21 bytes at two bytes
    // per Chinese character. It must be accepted, because the group limit of 20 counts characters
    // and not bytes.
    p.group = QStringLiteral("[部门编号],[部门名称]");
    p.groupTicked = true;
    p.order = QStringLiteral("[员工编号]");
    p.orderTicked = true;
    return p;
  };
  // Most cases sit just past a limit: 20 x 2 + 1 = 41 bytes for a name, 11 x 2 = 22 for a caption,
  // 3 + 78 = 81 for a source and 41 x 2 = 82 for a condition. Four group items make 4 x 6 + 3 = 27
  // characters.
  const struct {
    const char* what;
    std::function<void(ReportPage&)> change;
    QString message;
  } cases[] = {
      {"name", [&](ReportPage& p) { p.name = longName; }, QStringLiteral("[报表名称] 超出指定长度(最多 40 字节)。")},
      {"name 41 bytes", [&](ReportPage& p) { p.name = QString(20, u'名') + u'x'; },
       QStringLiteral("[报表名称] 超出指定长度(最多 40 字节)。")},
      {"caption", [&](ReportPage& p) { p.columns[0].caption = QString(11, u'栏'); },
       QStringLiteral("[栏目名称] 超出指定长度(最多 20 字节)。")},
      {"source", [&](ReportPage& p) { p.columns[1].source = QStringLiteral("[A]") + QString(78, u'+'); },
       QStringLiteral("[数据来源] 超出指定长度(最多 80 字节)。")},
      {"condition", [&](ReportPage& p) { p.condition = QString(41, u'条'); },
       QStringLiteral("[栏目条件] 超出指定长度(最多 80 字节)。")},
      {"group", [&](ReportPage& p) { p.group = QStringLiteral("[部门编号],[部门名称],[员工编号],[员工姓名]"); },
       QStringLiteral("[分组] 超出指定长度(最多 20 个字符)。")},
  };
  for (const auto& c : cases) {
    frmGz_Report f;
    f.ensureLoaded();
    f.MnuMend_Click();
    ReportPage p = page(f, QStringLiteral("长度"));
    c.change(p);
    f.showPage(p);
    // The driver collects messages over all the cases, so the number shown so far marks where this
    // case's own begin.
    const size_t before = ui.shown().size();
    ui.answer(ui::vbOK);
    f.Command5_Click();
    EXPECT_EQ(ui.shownTexts().mid(int(before)), QStringList{c.message}) << c.what;
    // After the refusal the page stays open, so the entries can still be corrected.
    EXPECT_TRUE(f.Picture2->isVisibleTo(&f)) << c.what;
    EXPECT_EQ(count("tGzP0") + count("tGzP1"), 0) << c.what;
  }
  // Within every limit, the same page stores (two-byte captions counted as such).
  frmGz_Report f;
  f.ensureLoaded();
  f.MnuMend_Click();
  // Exactly at the limits: 20 characters are 40 bytes for the name, and 10 characters are 20 bytes
  // for the caption below.
  ReportPage p = page(f, QString(20, u'名'));
  p.columns[0].caption = QString(10, u'栏');
  f.showPage(p);
  f.Command5_Click();
  EXPECT_EQ(count("tGzP1"), 3) << ui.shownTexts().join(u'|').toStdString();

  // Adding or changing a column checks its two boxes the same way: a stored text longer
  // than the box takes by hand is shown whole, and refused.
  f.MnuMend_Click();
  p = page(f, QStringLiteral("长度"));
  p.columns[2].source = QStringLiteral("[A]") + QString(78, u'+');
  f.showPage(p);
  const int columns = f.List1->count();
  ui::setBoxText(f.Text1, QString(11, u'栏'));
  f.Text2->setPlainText(QStringLiteral("[A]"));
  ui.answer(ui::vbOK);
  f.Command1_Click();
  EXPECT_EQ(ui.shownTexts().last(), QStringLiteral("[栏目名称] 超出指定长度(最多 20 字节)。"));
  f.List1->setCurrentRow(2);
  f.List1_Click();
  // 3 + 78 characters: selecting the column brought its source into the box uncut. A shortened
  // text would pass the length check and quietly change the column.
  ASSERT_EQ(f.Text2->toPlainText().size(), 81);
  ui.answer(ui::vbOK);
  f.Command2_Click();
  EXPECT_EQ(ui.shownTexts().last(), QStringLiteral("[数据来源] 超出指定长度(最多 80 字节)。"));
  // Neither the refused addition nor the refused change reached the list; its third entry still
  // holds the whole source behind the tab.
  EXPECT_EQ(f.List1->count(), columns);
  EXPECT_EQ(f.List1->item(2)->text(), QStringLiteral("金额\t[A]") + QString(78, u'+'));
}

// The page's year and month boxes, filled, entered by a click: what is typed replaces what
// they show (a click used to put the cursor in the full box, which then refused the digits).
TEST_P(ReportWindow, AFilledYearOrMonthBoxClickedTakesTheTypedValue) {
  frmGz_Report f;
  f.ensureLoaded();
  // This test shows and activates the window, as focus, mouse and key events depend on it; the
  // others call the handlers and can do without.
  f.show();
  QApplication::setActiveWindow(&f);
  f.MnuMend_Click();
  struct Case {
    QLineEdit* box;
    const char* shown;
    const char* typed;
  } cases[] = {{f.TxtYear1, "2004", "2025"}, {f.TxtMonth1, "5", "11"}, {f.TxtYear2, "2004", "1999"},
               {f.TxtMonth2, "12", "3"}};
  for (const Case& c : cases) {
    c.box->setText(QString::fromUtf8(c.shown));
    // Focus goes elsewhere first, so that the click below really enters the box and is not a
    // second click in one already active.
    f.Text1->setFocus();
    // Clicks 3 pixels from the right edge, behind the digits, where an ordinary click would leave
    // the cursor at their end. With 12 shown and 3 typed the box must read 3.
    QTest::mouseClick(c.box, Qt::LeftButton, {}, QPoint(c.box->width() - 3, c.box->height() / 2));
    QTest::keyClicks(c.box, QString::fromUtf8(c.typed));
    EXPECT_EQ(c.box->text(), QString::fromUtf8(c.typed)) << c.shown;
  }
}

// Instantiates this suite as well; without it the TEST_P bodies above would not be run.
ZK_ON_BOTH_ENGINES(ReportWindow);

}  // namespace
}  // namespace zk_Gz_Ocx::test
