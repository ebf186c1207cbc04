// The salary table window on both engines: its states, the paid-by-department opening,
// the filters as bound values, the slip view and printing, the window's own salary table,
// and what it does to stored months (merge, picker, deletes, save, stored months).
#include "GzSetTest.h"

#include "com/Registry.h"
#include "db/SqliteConnection.h"
#include "grid/Grid.h"
#include "shared/frmGz_Select.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Brief/tables.h"
#include "zk_Gz_Ocx/frmGz_Gzb.h"
#include "zk_Gz_Ocx/frmGz_GzbMonth.h"
#include "zk_Gz_Ocx/mdlGzDispatch.h"
#include "zk_Gz_Ocx/mdlGzMonth.h"
#include "zk_Gz_Ocx/zkGz.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QPalette>

namespace zk_Gz_Ocx::test {
namespace {

// Sets up three salary tables with the same three items: 1 with a formula, 2 without, and 5 paid
// by department. The window takes its salary table, month and user from the shared gz() state, so
// a test that wants other values has to set them before it loads the window. Answers and modal
// handlers likewise have to be queued on ui before the call that opens the message or window,
// because that call does not return until it is closed.
class Gzb : public GzSetTest {
 protected:
  void SetUp() override {
    GzSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The recorder's results are static and would otherwise carry over from the test before.
    PrintRecorder::clear();
    conn().execute(QStringLiteral("INSERT INTO tgzb (fcode, fName, fbm, fformual) VALUES (1, '月薪', 0, ?), (2, '奖金', 0, ''), "
                                  "(5, '分部门', 1, '')"),
                   {QStringLiteral("[3]=[1]\r\n")});
    // 基本 and 实发 are marked for a total and 备注 is not, so the totals grid has sums in columns 1 and
    // 3 and an empty cell in column 2.
    for (int t : {1, 2, 5}) {
      conn().execute(QStringLiteral("INSERT INTO tgzjg (fGzCode, frow, fName, fsx, fxs, flj, fNum) VALUES "
                                    "(?, 1, '基本', '数字栏', 2, 1, 1), (?, 2, '备注', '文字栏', 0, 0, 2), "
                                    "(?, 3, '实发', '实发栏', 2, 1, 3)"),
                     {t, t, t});
      createGzbTable(conn(), QStringLiteral("GZB%1").arg(t), QString::number(t));
    }
    // These two departments follow the entry for all departments in Combo1: index 1 is 办公室 and
    // index 2 is 生产部.
    conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '办公室', 0), ('02', '生产部', 0)"));
    conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldBriefType) VALUES ('tRsBasic', 'fygxz', '901')"));
    conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES ('901', '1', '职员'), "
                                  "('901', '2', '工人')"));
    // The staff are spread so that sorting by department differs from sorting by code: 002 alone
    // is in 02. 009 has zt = 0, out of service, and must not be merged or offered.
    const struct {
      const char *code, *name, *dept, *deptName, *kind;
      int zt;
    } staff[] = {{"001", "张三", "01", "办公室", "职员", 1}, {"002", "李四", "02", "生产部", "工人", 1},
                 {"003", "王五", "01", "办公室", "工人", 1}, {"004", "赵六", "01", "办公室", "职员", 1},
                 {"009", "离职", "01", "办公室", "职员", 0}};
    for (const auto& s : staff)
      conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fygxz, fZt) VALUES (?, ?, ?, ?, ?, ?)"),
                     {QString::fromUtf8(s.code), QString::fromUtf8(s.name), QString::fromUtf8(s.dept),
                      QString::fromUtf8(s.deptName), QString::fromUtf8(s.kind), s.zt});
    gz().PayCode = QStringLiteral("1");
    gz().PayName = QStringLiteral("月薪");
    gz().ThisDate = QDate(2024, 3, 15);
    gz().UserName = QStringLiteral("op");
    gz().ZgName = QStringLiteral("boss");
  }
  // Stores one employee's month with only 基本 filled. Calling it twice with the same code gives two
  // rows, which some tests want. The stored name is 某 plus the code, unlike the personnel name, so
  // a test can tell which of the two was used.
  void row(int table, const char* ny, const char* code, const char* dept, double base, const char* kind = "职员") {
    conn().execute(QStringLiteral("INSERT INTO GZB%1 (fNy, fcode, Fname, fBmCode, fygxz, Col1) VALUES (?, ?, ?, ?, ?, ?)").arg(table),
                   {QString::fromLatin1(ny), QString::fromLatin1(code), QStringLiteral("某") + QString::fromLatin1(code),
                    QString::fromLatin1(dept), QString::fromUtf8(kind), base});
  }
  QStringList codes(frmGz_Gzb& f) {
    QStringList out;
    for (int r = 1; r <= f.Grid2->MaxRows(); ++r) out << f.Grid2->GetText(1, r);
    return out;
  }
  // Returns entries such as 001=100, straight from the database and not from the window. Going
  // through Val() makes 100 and 100.0000 read alike, whichever form an engine returns, and an
  // empty value reads as 0.
  QStringList stored(int table, const char* ny) {
    QStringList out;
    db::Recordset rs = conn().open(QStringLiteral("SELECT fcode, Col1 FROM GZB%1 WHERE fNy = ? ORDER BY fcode").arg(table),
                                   {QString::fromLatin1(ny)});
    for (; !rs.EOF_(); rs.MoveNext()) out << rs[0].toString() + u'=' + QString::number(vb::Val(rs[1].toString()));
    return out;
  }
  // Print components created while the fixture lives are recorders, so nothing reaches a printer.
  com::ScopedFactory print{QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<PrintRecorder>(); }};
  testing::UiDriver ui;
};

TEST_P(Gzb, TheDispatcherOpensTheWindowInTheStateOfItsMenuModel) {
  registerControls();
  for (const char* model : {"mnuGzGzbEdit", "mnuGzGzbLook"}) {
    // The starting values differ from the expected ones, so the test also fails if the window
    // never opens and the handler never runs.
    int state = -1;
    bool kq = false;
    ui.onModal<frmGz_Gzb>([&](frmGz_Gzb& f) {
      state = f.State();
      kq = f.KqState();
    });
    openWindow(*windowRequest(QString::fromLatin1(model), 1));
    EXPECT_EQ(state, QLatin1String(model) == QLatin1String("mnuGzGzbEdit") ? 1 : 0) << model;
    EXPECT_TRUE(kq) << model;
  }
}

// Setting the state comes before ensureLoaded(), which loads the month accordingly: in state 0 the
// stored rows are shown as they are, and the staff without a row are left out.
TEST_P(Gzb, ViewStateHidesTheWritingEntriesAndLocksEveryCell) {
  row(1, "202403", "001", "01", 100);
  frmGz_Gzb f;
  f.setKqState(true);
  f.setState(0);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("工资表查询"));
  f.ensureLoaded();
  EXPECT_FALSE(f.mnuCalc->isVisible());
  EXPECT_FALSE(f.mnuSave->isVisible());
  EXPECT_FALSE(f.button(QStringLiteral("Calc"))->isVisible());
  EXPECT_FALSE(f.button(QStringLiteral("Save"))->isVisible());
  EXPECT_FALSE(f.button(QStringLiteral("Del"))->isVisible());
  EXPECT_FALSE(f.mnuRefresh->isEnabled());
  EXPECT_FALSE(f.mnuDelGZB->isEnabled());
  EXPECT_FALSE(f.mnuEdit->isEnabled());
  // The one entry here that works the other way round: enabled for viewing, disabled for editing.
  EXPECT_TRUE(f.mungzt->isEnabled());
  ASSERT_EQ(codes(f), QStringList{"001"});  // nobody merged in the view state
  for (int c = 1; c <= f.Grid1->MaxCols(); ++c) EXPECT_TRUE(f.Grid1->Lock(c, 1)) << c;
  f.Combo1->setCurrentIndex(1);
  // Qt raises activated only for a user's choice, not for setCurrentIndex(), so the tests emit it
  // themselves. The reload it causes must not enable the deletion again in the view state.
  emit f.Combo1->activated(1);
  EXPECT_FALSE(f.mnuDelGZB->isEnabled());
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmGz_Gzb_view.png"))));
}

// Stored rows and staff without one are shown in one list sorted by code. Merged employees add
// nothing to the totals until they get a value: 100 + 50 = 150, and 157 after the typed 7.
TEST_P(Gzb, EditStateMergesTheStaffAndLaysTheTotalsUnderTheirColumns) {
  row(1, "202403", "001", "01", 100);
  row(1, "202403", "004", "01", 50);
  frmGz_Gzb f;
  f.setState(1);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("工资表编辑"));
  f.ensureLoaded();
  EXPECT_TRUE(f.mnuCalc->isEnabled());
  EXPECT_TRUE(f.mnuEdit->isEnabled());
  EXPECT_FALSE(f.mungzt->isEnabled());
  EXPECT_TRUE(f.mnuDelGZB->isEnabled());
  // Loading and typing both leave the save disabled; the calculation is what enables it.
  EXPECT_FALSE(f.mnuSave->isEnabled());
  // 002 and 003 sort between the stored 001 and 004; the one out of service stays out.
  EXPECT_EQ(codes(f), (QStringList{"001", "002", "003", "004"}));
  EXPECT_EQ(f.Grid1->MaxRows(), 4);
  EXPECT_EQ(f.Grid1->number(1, 4), 50.0);
  EXPECT_EQ(f.Grid3->number(1, 1), 150.0);
  EXPECT_TRUE(f.Grid3->GetText(2, 1).isEmpty());
  // A typed value changes its total at once, and leaves the save disabled.
  f.Grid1->SetValue(1, 2, 7.0);
  emit f.Grid1->Change(1, 2);
  EXPECT_EQ(f.Grid3->number(1, 1), 157.0);
  EXPECT_FALSE(f.mnuSave->isEnabled());
  EXPECT_EQ(f.periodStart(), QDate(2024, 2, 29));  // start day 0: the last day of the month before
  f.resize(1200, 800);
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmGz_Gzb_edit.png"))));
}

TEST_P(Gzb, ATablePaidByDepartmentOpensOnTheFirstDepartmentAndWarnsForAllDepartmentsInTheEditStateOnly) {
  gz().PayCode = QStringLiteral("5");
  gz().PayName = QStringLiteral("分部门");
  row(5, "202403", "001", "01", 1);
  row(5, "202403", "002", "02", 2);
  for (int state : {1, 0}) {
    // The driver keeps its messages over both passes, so each check compares with a count taken
    // just before instead of with an empty list.
    const qsizetype opening = ui.shownTexts().size();
    frmGz_Gzb f;
    f.setState(state);
    f.ensureLoaded();
    // The first department with its staff (merged in the edit state), without a notice.
    EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("办公室"));
    EXPECT_EQ(codes(f), state == 1 ? (QStringList{"001", "003", "004"}) : QStringList{"001"});
    EXPECT_EQ(ui.shownTexts().size(), opening);
    const size_t before = ui.shown().size();
    // The notice is expected in the edit state alone; an answer queued in the view state would be
    // left over for some later message.
    if (state == 1) ui.answer(ui::vbOK);
    f.Combo1->setCurrentIndex(0);
    emit f.Combo1->activated(0);
    const QStringList shown = ui.shownTexts().mid(int(before));
    if (state == 1) {
      EXPECT_EQ(shown, QStringList{"注意: 分部门 是按部门核发 !"});
      // Choosing all departments merges again, now over the whole staff, which brings in 002 from
      // the other department.
      EXPECT_EQ(codes(f), (QStringList{"001", "002", "003", "004"}));
    } else {
      EXPECT_TRUE(shown.isEmpty());
      EXPECT_EQ(codes(f), (QStringList{"001", "002"}));
    }
    // A department loads its rows without a notice.
    f.Combo1->setCurrentIndex(2);
    emit f.Combo1->activated(2);
    // No message may have been added since the notice, if there was one.
    EXPECT_EQ(ui.shownTexts().size(), shown.size() + int(before));
    EXPECT_EQ(codes(f).first(), QStringLiteral("002"));
  }
}

// The underscore stands for exactly one character: 00_ finds 001 and 004, while 0'1 fails at its
// second character. The category then narrows the same result further, so the filters work
// together and do not replace each other.
TEST_P(Gzb, FiltersAreBoundAndTheCodePatternKeepsItsWildcardsButNoQuote) {
  row(1, "202403", "001", "01", 1);
  row(1, "202403", "0'1", "01", 1);
  row(1, "202403", "004", "01", 4, "工人");
  frmGz_Gzb f;
  f.setState(0);
  f.ensureLoaded();
  f.Text1->setText(QStringLiteral("00_"));
  emit f.Text1->returnPressed();
  EXPECT_EQ(codes(f), (QStringList{"001", "004"}));
  f.cobXZ->setCurrentIndex(2);  // 工人
  emit f.cobXZ->activated(2);
  EXPECT_EQ(codes(f), QStringList{"004"});
  EXPECT_EQ(f.getGzbFilter().category, QStringLiteral("工人"));

  // A quote typed or pasted is refused and leaves the text as it was.
  f.Text1->setText(QStringLiteral("00"));
  f.Text1->setCursorPosition(2);
  // Two refusals follow, one for the key and one for the paste, and each shows its own message.
  ui.answer(ui::vbOK);
  ui.answer(ui::vbOK);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Apostrophe, Qt::NoModifier, QStringLiteral("'"));
  QApplication::sendEvent(f.Text1, &key);
  QApplication::clipboard()->setText(QStringLiteral("1'"));
  // The pasted text is refused as a whole: its 1 does not get in either, and the field stays at
  // 00.
  f.Text1->paste();
  EXPECT_EQ(f.Text1->text(), QStringLiteral("00"));
  EXPECT_EQ(ui.shownTexts(), (QStringList{"不能输入单引号,请纠正!", "不能输入单引号,请纠正!"}));
}

TEST_P(Gzb, SlipViewHasACaptionLineAboveEachEmployeeAndPrintsAsSlips) {
  for (const char* c : {"001", "002", "003"}) row(1, "202403", c, "01", 10);
  frmGz_Gzb f;
  f.setState(0);
  f.ensureLoaded();
  // Ticking the box rebuilds Grid4 as pairs of rows: captions in the odd rows and the employee in
  // the even row below. Three employees need 6 rows, and no total line is added.
  f.chkGZT->setChecked(true);
  grid::Grid& g = *f.Grid4;
  ASSERT_EQ(g.MaxRows(), 6);
  EXPECT_FALSE(g.DisplayColHeaders());
  EXPECT_EQ(g.GetText(0, 0), QStringLiteral("年月"));
  const QColor face = QApplication::palette().color(QPalette::Button);
  for (int r : {1, 3, 5}) {
    EXPECT_EQ(g.GetText(0, r), QStringLiteral("年月"));
    EXPECT_EQ(g.GetText(1, r), QStringLiteral("工号"));
    EXPECT_EQ(g.GetText(3, r), QStringLiteral("基本"));
    EXPECT_EQ(g.ForeColor(3, r), QColor(0, 128, 0));
    EXPECT_EQ(g.BackColor(3, r), face);
  }
  for (int r : {2, 4, 6}) EXPECT_EQ(g.GetText(0, r), QStringLiteral("2403"));
  // In the table layout row 4 is the total line under three employees. Here it is the second
  // employee's row, so it has to be aligned like the first one's.
  EXPECT_EQ(g.TypeHAlign(1, 4), g.TypeHAlign(1, 2));  // where the total line stood
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmGz_Gzb_slips.png"))));
  EXPECT_EQ(g.GetText(1, 6), QStringLiteral("003"));
  f.printSalaryTable();
  EXPECT_EQ(PrintRecorder::refreshes, 1);
  for (const char* p : {"intVar1=-1", "intVar3=0", "intVar2=-1", "myName=工资条"})
    EXPECT_TRUE(PrintRecorder::puts.contains(QString::fromUtf8(p))) << p;
  EXPECT_EQ(PrintRecorder::variables.mid(0, 6),
            (QStringList{"部门", "(所有部门)", "工资表名", "月薪", "工资年月", "2024年03月"}));

  // Off: the table with its title and row numbers; a reload clears the slip view.
  f.chkGZT->setChecked(false);
  PrintRecorder::clear();
  f.printSalaryTable();
  for (const char* p : {"intVar1=0", "intVar3=0", "intVar2=-1", "myName=月薪"})
    EXPECT_TRUE(PrintRecorder::puts.contains(QString::fromUtf8(p))) << p;
  // Back in the table layout the line after the three employees is the total line.
  EXPECT_EQ(g.GetText(1, 4), QStringLiteral("合  计"));

  // The slip design: preview only for an operator, over the shown month's rows.
  PrintRecorder::clear();
  f.designSlip();
  EXPECT_TRUE(PrintRecorder::puts.contains(QStringLiteral("myPower1=1")));
  // The design works on one row per employee, so the caption lines of the slip view are not
  // counted.
  EXPECT_EQ(PrintRecorder::rowCount, 3);
  gz().UserName = gz().ZgName;
  PrintRecorder::clear();
  f.designSlip();
  EXPECT_TRUE(PrintRecorder::puts.contains(QStringLiteral("myPower1=3")));
}

// The window remembers its salary table when it loads. If it read the shared code again on saving,
// the month of table 1 would be written into GZB2.
TEST_P(Gzb, TheWindowKeepsItsOwnSalaryTableWhenAnotherBecomesCurrent) {
  row(1, "202403", "001", "01", 100);
  frmGz_Gzb f;
  f.ensureLoaded();
  ASSERT_EQ(f.payCode(), QStringLiteral("1"));
  gz().PayCode = QStringLiteral("2");  // as the department statistics' chooser does
  f.Grid1->SetValue(1, 1, 123.0);
  ui.answer(ui::vbOK);
  f.saveMonth();
  // With no setState() call the staff are merged as in the edit state, and the save stores the
  // merged employees too.
  EXPECT_EQ(stored(1, "202403"), (QStringList{"001=123", "002=0", "003=0", "004=0"}));
  EXPECT_TRUE(stored(2, "202403").isEmpty());
  EXPECT_EQ(f.sheet().formulaLines, QStringList{"[3]=[1]"});
  EXPECT_EQ(ui.shownTexts().last(), QStringLiteral("工资数据存盘OK!"));
}

// The two rows of 001 differ in 基本, so both are shown. The save then leaves one of them with the 9
// typed into the second. 002 belongs to the other department, is not in the grid, and must keep
// its 5.
TEST_P(Gzb, SaveRefusesAnErrorCellAndKeepsOneRowPerEmployeeOfTheShownOnly) {
  row(1, "202403", "001", "01", 1);
  row(1, "202403", "001", "01", 2);
  row(1, "202403", "002", "02", 5);
  frmGz_Gzb f;
  f.ensureLoaded();
  f.Combo1->setCurrentIndex(1);  // 办公室: 001 (twice), 003, 004
  emit f.Combo1->activated(1);
  EXPECT_EQ(codes(f), (QStringList{"001", "001", "003", "004"}));
  // Row 3 is employee 003, whom the message has to name together with the item. The check comes
  // before the first write, so even the good rows are not stored.
  f.Grid1->SetError(1, 3);
  ui.answer(ui::vbOK);
  f.saveMonth();
  EXPECT_EQ(ui.shownTexts().last(), QStringLiteral("工资表中有计算错误的栏目，不能存盘：003 基本"));
  EXPECT_EQ(stored(1, "202403"), (QStringList{"001=1", "001=2", "002=5"}));
  // Writing a number into the cell clears its error, and the save can go ahead.
  f.Grid1->SetValue(1, 3, 3.0);
  f.Grid1->SetValue(1, 2, 9.0);
  ui.answer(ui::vbOK);
  f.saveMonth();
  EXPECT_EQ(stored(1, "202403"), (QStringList{"001=9", "002=5", "003=3", "004=0"}));
}

// Only department code, department name and category are taken over. The stored name stays 某001
// although the personnel record says 张三. 777 has no record to take values from, and the February
// row lies outside the shown month.
TEST_P(Gzb, RefreshTakesDepartmentAndCategoryOfTheShownMonthFromThePersonnelRecords) {
  row(1, "202403", "001", "99", 1, "工人");
  row(1, "202403", "777", "99", 1, "工人");  // no personnel record
  row(1, "202402", "001", "99", 1, "工人");
  frmGz_Gzb f;
  f.ensureLoaded();
  ui.answer(ui::vbOK);
  f.refreshStaff();
  EXPECT_EQ(ui.shownTexts(), QStringList{"人事信息刷新完毕!"});
  db::Recordset rs = conn().open(QStringLiteral("SELECT fNy, fcode, fBmCode, fBmName, fygxz, Fname FROM GZB1 ORDER BY fNy, fcode"));
  QStringList got;
  for (; !rs.EOF_(); rs.MoveNext())
    got << QStringList{rs[0].toString(), rs[1].toString(), rs[2].toString(), rs[3].toString(), rs[4].toString(),
                       rs[5].toString()}
               .join(u'|');
  EXPECT_EQ(got, (QStringList{"202402|001|99||工人|某001", "202403|001|01|办公室|职员|某001", "202403|777|99||工人|某777"}));
}

TEST_P(Gzb, PickerRefusesShownEmployeesOnceEachAndAppendsTheOthers) {
  row(1, "202403", "001", "01", 1);
  frmGz_Gzb f;
  f.ensureLoaded();
  // Merged on opening; take the others out of the grid again to add them by hand.
  f.Grid1->setMaxRows(1);
  f.Grid2->setMaxRows(1);
  f.addEmployees();
  // The list offers everyone in service, 001 included, though already shown; the refusal comes on
  // confirming.
  ASSERT_EQ(f.List1->count(), 4);
  for (int i = 0; i < f.List1->count(); ++i) {
    // A list entry is made of parts separated by tabs, with the code first.
    const QString code = f.List1->item(i)->text().section(u'\t', 0, 0);
    if (code == QLatin1String("001") || code == QLatin1String("002") || code == QLatin1String("003"))
      f.List1->item(i)->setSelected(true);
  }
  ui.answer(ui::vbOK);
  f.confirmPicker();
  EXPECT_EQ(ui.shownTexts(), QStringList{"该员工已存在!"});
  // Appended in the list's order: by department, then code.
  EXPECT_EQ(codes(f), (QStringList{"001", "003", "002"}));
  EXPECT_EQ(f.Grid1->MaxRows(), 3);
  // The test window is never shown, so isVisible() would be false in any case; isVisibleTo() tells
  // whether the panel itself is hidden.
  EXPECT_FALSE(f.Picture2->isVisibleTo(&f));
}

// Both deletions take their month from the window. For one employee it is the active row that
// counts; for the month it is the department chosen in Combo1.
TEST_P(Gzb, DeletingAnEmployeeOrTheMonthTouchesTheShownMonthOnly) {
  row(1, "202402", "001", "01", 1);
  row(1, "202403", "001", "01", 2);
  row(1, "202403", "002", "02", 3);
  frmGz_Gzb f;
  f.ensureLoaded();
  f.Grid1->SetActiveCell(1, 1);
  // Yes answers the question, OK closes the report of the result. The deletion of the month
  // further down asks with an OK button instead, hence two OKs there.
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  f.deleteEmployee();
  EXPECT_EQ(codes(f).first(), QStringLiteral("002"));
  EXPECT_EQ(stored(1, "202402"), QStringList{"001=1"});
  EXPECT_EQ(stored(1, "202403"), QStringList{"002=3"});
  EXPECT_EQ(ui.shownTexts().last(), QStringLiteral("工资表中001-某001的记录已被删除。"));

  f.Combo1->setCurrentIndex(2);  // 生产部
  emit f.Combo1->activated(2);
  ui.answer(ui::vbOK);
  ui.answer(ui::vbOK);
  f.deleteMonth();
  // The question is the last message but one, followed by the report. It has to name the
  // department, so that the user sees that not the whole month is meant.
  EXPECT_EQ(ui.shown()[ui.shown().size() - 2].text, QStringLiteral("工资表（2024年03月），限定部门（生产部），确认删除？"));
  EXPECT_TRUE(stored(1, "202403").isEmpty());
  EXPECT_EQ(stored(1, "202402"), QStringList{"001=1"});
  EXPECT_FALSE(f.mnuDelGZB->isEnabled());
}

TEST_P(Gzb, AStoredEarlierMonthIsShownLockedWithNothingMergedOrDeletable) {
  row(1, "202401", "001", "01", 1);
  row(1, "202403", "002", "02", 3);
  frmGz_Gzb f;
  f.ensureLoaded();
  // The handler runs inside showStoredMonth(), while the list is open. The first click has no
  // selection and only brings the message, leaving the list open; the second picks row 1, January,
  // and closes it.
  ui.onModal<frmGz_GzbMonth>([this](frmGz_GzbMonth& m) {
    EXPECT_EQ(m.windowTitle(), QStringLiteral("历史数据资料"));
    ASSERT_EQ(m.List1->count(), 2);
    EXPECT_EQ(m.List1->item(0)->text(), QStringLiteral("2024年03月"));  // newest first
    ui.answer(ui::vbOK);
    m.asAssisPopup1->click();  // nothing selected
    m.List1->setCurrentRow(1);
    m.asAssisPopup1->click();
  });
  f.showStoredMonth();
  EXPECT_EQ(ui.shownTexts().last(), QStringLiteral("请选择数据项!"));
  EXPECT_EQ(f.lblMonth->text(), QStringLiteral("2024年01月"));
  // 002 and the rest of the staff are in service but do not appear: merging is left to the current
  // month.
  EXPECT_EQ(codes(f), QStringList{"001"});
  EXPECT_FALSE(f.mnuCalc->isEnabled());
  EXPECT_FALSE(f.mnuEdit->isEnabled());
  EXPECT_FALSE(f.mnuDelGZB->isEnabled());
  EXPECT_TRUE(f.Grid1->Lock(1, 1));
  // The window moves to January by itself; the shared date, which others read too, stays where it
  // was.
  EXPECT_EQ(gz().ThisDate, QDate(2024, 3, 15));
}

// Fifteen employees, coded 110 to 124, in a grid too small to show them, so that scrolling has
// somewhere to go.
TEST_P(Gzb, ScrollKeysStopAtTheirLimits) {
  for (int i = 0; i < 15; ++i) row(1, "202403", QByteArray("1").append(QByteArray::number(10 + i)).constData(), "01", i);
  frmGz_Gzb f;
  f.setState(0);
  f.ensureLoaded();
  f.show();
  f.Grid1->resize(120, 130);  // a few rows and columns in view
  ASSERT_EQ(f.Grid1->MaxRows(), 15);
  f.toolbarKey(QStringLiteral("Up"));
  f.toolbarKey(QStringLiteral("Left"));
  EXPECT_EQ(f.Grid1->TopRow(), 1);
  EXPECT_EQ(f.Grid1->LeftCol(), 1);
  // Eight presses are more than the limit allows; the extra ones must leave the top row where it
  // is.
  for (int i = 0; i < 8; ++i) f.toolbarKey(QStringLiteral("Down"));
  EXPECT_EQ(f.Grid1->TopRow(), 5);  // 15 - 5 = 10: no further
  for (int i = 0; i < 5; ++i) f.toolbarKey(QStringLiteral("Right"));
  EXPECT_GT(f.Grid1->LeftCol(), 1);
  EXPECT_LE(f.Grid1->LeftCol(), f.Grid1->MaxCols());
  f.toolbarKey(QStringLiteral("RCount"));
  EXPECT_TRUE(ui.shownTexts().isEmpty());
}

// The chooser hands its result over through gz(): code, name and selectFlag = 1. Closing it
// without setting the flag counts as a cancel, and the window keeps its table.
TEST_P(Gzb, SwitchingTheTableKeepsTheShownMonthAndACancelChangesNothing) {
  row(1, "202403", "001", "01", 1);
  row(2, "202403", "002", "02", 2);
  frmGz_Gzb f;
  f.ensureLoaded();
  ui.onModal<shared::frmGz_Select>([](shared::frmGz_Select& s) { s.unload(); });
  f.switchSalaryTable();
  EXPECT_EQ(f.payCode(), QStringLiteral("1"));
  EXPECT_EQ(f.lblTitle->text(), QStringLiteral("月薪"));
  ui.onModal<shared::frmGz_Select>([](shared::frmGz_Select& s) {
    gz().PayCode = QStringLiteral("2");
    gz().PayName = QStringLiteral("奖金");
    gz().selectFlag = 1;
    s.unload();
  });
  f.switchSalaryTable();
  EXPECT_EQ(f.payCode(), QStringLiteral("2"));
  EXPECT_EQ(f.lblTitle->text(), QStringLiteral("奖金"));
  EXPECT_EQ(f.lblMonth->text(), QStringLiteral("2024年03月"));
  EXPECT_EQ(f.Combo1->currentIndex(), 0);
  EXPECT_FALSE(f.mnuSave->isEnabled());
  // 002 is in row 2 because 001, who has no stored row in table 2, is merged in before it.
  EXPECT_EQ(f.Grid1->number(1, 2), 2.0);  // 002's stored row of table 2
}

TEST_P(Gzb, TheEditPopUpOpensOnlyForATableNotPaidByDepartment) {
  for (const char* table : {"1", "5"}) {
    gz().PayCode = QString::fromLatin1(table);
    frmGz_Gzb f;
    f.ensureLoaded();
    emit f.Grid1->RightClick(2, 1, 1, QPoint(10, 10));
    EXPECT_EQ(f.mnuEdit->isVisible(), gz().PayCode == QLatin1String("1")) << table;
    // The menu is closed after each pass, so that an open pop-up cannot disturb the next window.
    f.mnuEdit->hide();
  }
}

TEST_P(Gzb, ARestoredWindowShrunkTooFarSpringsBack) {
  frmGz_Gzb f;
  f.ensureLoaded();
  f.show();
  // The minimum applies to a window in its normal state, so that state is set before shrinking.
  // The correction may arrive with the resize events, which is why they are processed before
  // measuring.
  f.setWindowState(Qt::WindowNoState);
  f.resize(200, 150);
  QApplication::processEvents();
  EXPECT_GE(f.widthTw(), 9720 - 15);
  EXPECT_GE(f.heightTw(), 6900 - 15);
}

TEST_P(Gzb, CalculatingWithoutRowsDoesNothing) {
  frmGz_Gzb f;
  f.ensureLoaded();
  // The merged staff would otherwise give the calculation rows to work on.
  f.Grid1->setMaxRows(0);
  f.Grid2->setMaxRows(0);
  f.calcTrigger();
  EXPECT_TRUE(ui.shownTexts().isEmpty());
  EXPECT_FALSE(f.mnuSave->isEnabled());
}

TEST_P(Gzb, AFailedDeleteIsReportedAndKeepsTheRow) {
  row(1, "202403", "001", "01", 1);
  frmGz_Gzb f;
  f.ensureLoaded();
  const int rows = f.Grid2->MaxRows();
  // The table is dropped only after loading, so the window holds a row that the database can no
  // longer delete.
  conn().execute(QStringLiteral("DROP TABLE GZB1"));
  f.Grid1->SetActiveCell(1, 1);
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  f.deleteEmployee();
  ASSERT_EQ(ui.shownTexts().size(), 2);
  EXPECT_NE(ui.shownTexts().last(), QStringLiteral("工资表中001-某001的记录已被删除。"));
  // The row may leave the grid only once the database has deleted it; otherwise the window would
  // show a deletion that did not happen.
  EXPECT_EQ(f.Grid2->MaxRows(), rows);
  EXPECT_EQ(f.Grid2->GetText(1, 1), QStringLiteral("001"));
  // A failed reload is reported too, and the grids are shown again.
  ui.answer(ui::vbOK);
  emit f.Text1->returnPressed();
  // The third message is the reload's error. Both grids have to be visible again even though the
  // reload broke off.
  EXPECT_EQ(ui.shownTexts().size(), 3);
  EXPECT_TRUE(f.Grid1->isVisibleTo(&f));
  EXPECT_TRUE(f.Grid2->isVisibleTo(&f));
}

// The items marked for the total show their sums under their columns after the calculation,
// the save and 统计, and the printed total line carries them without a row number of its own.
TEST_P(Gzb, TotalsShowAfterCalculatingAndSavingAndPrintOnTheTotalLine) {
  row(1, "202403", "001", "01", 100);
  row(1, "202403", "004", "01", 50.5);
  frmGz_Gzb f;
  f.ensureLoaded();
  ASSERT_EQ(codes(f), (QStringList{"001", "002", "003", "004"}));
  f.Grid1->SetValue(1, 2, 20.0);
  emit f.Grid1->Change(1, 2);
  f.calcTrigger();  // 实发 = 基本
  const auto totals = [&] { return QStringList{f.Grid3->GetText(1, 1), f.Grid3->GetText(2, 1), f.Grid3->GetText(3, 1)}; };
  EXPECT_EQ(totals(), (QStringList{"170.50", "", "170.50"}));
  ui.answer(ui::vbOK);
  f.saveMonth();
  EXPECT_EQ(totals(), (QStringList{"170.50", "", "170.50"}));
  f.toolbarKey(QStringLiteral("RCount"));
  EXPECT_EQ(totals(), (QStringList{"170.50", "", "170.50"}));

  f.printSalaryTable();
  const grid::Grid& g = *f.Grid4;
  // Four employees and the total line. The print columns are code, name and then the items, so 基本
  // stands in column 3 and 实发 in column 5.
  ASSERT_EQ(g.MaxRows(), 5);
  EXPECT_EQ(g.GetText(0, 4), QStringLiteral("4"));
  EXPECT_EQ(g.GetText(0, 5), QString());  // not "5": the total line is no employee
  EXPECT_EQ(g.GetText(1, 5), QStringLiteral("合  计"));
  EXPECT_EQ(g.GetText(3, 5), QStringLiteral("170.50"));
  EXPECT_EQ(g.GetText(5, 5), QStringLiteral("170.50"));
  f.resize(1200, 800);
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmGz_Gzb_totals.png"))));
}

// Two stations on one month: a save writes what its user changed since the read, value by
// value; a value both changed is asked about, and the other station's stays unless the
// user overrules it. The calculation's values count as the user's changes.
// 返回 and the close box after a calculation ask whether to save: 是 saves and closes, 否
// closes without storing, 取消 keeps the window and what it shows; nothing is asked with
// nothing computed, or once saved.
TEST_P(Gzb, LeavingAComputedMonthAsksWhetherToSaveIt) {
  const QString ask = QStringLiteral("月薪 2024年03月 的工资已计算，尚未保存。是否保存工资表？");
  for (const bool closeBox : {false, true}) {
    for (const int answer : {ui::vbYes, ui::vbNo, ui::vbCancel}) {
      SCOPED_TRACE(testing::Message() << (closeBox ? "close box" : "返回") << " answered " << answer);
      // A pass answered with Yes leaves stored rows behind, and the next pass must start with an
      // empty month.
      conn().execute(QStringLiteral("DELETE FROM GZB1"));
      // Hides the fixture's driver on purpose: with a new one for each pass, the question is
      // always the first message.
      testing::UiDriver ui;
      auto leave = [closeBox](frmGz_Gzb& f) { closeBox ? void(f.unload(ui::vbFormControlMenu)) : f.mnuExit->trigger(); };
      {
        frmGz_Gzb written;
        written.ensureLoaded();
        written.show();
        written.Grid1->SetValue(1, 1, 4800.0);
        // No answer is queued here, as a question would be wrong.
        leave(written);  // written by code, neither typed nor computed: nothing to ask
        EXPECT_FALSE(written.isLoaded());
      }
      frmGz_Gzb f;
      f.ensureLoaded();
      f.show();
      f.Grid1->SetValue(1, 1, 4800.0);
      f.calcTrigger();
      ASSERT_TRUE(f.mnuSave->isEnabled());
      ui.answer(answer);
      if (answer == ui::vbYes) ui.answer(ui::vbOK);  // 工资数据存盘OK!
      leave(f);
      EXPECT_EQ(ui.shownTexts().value(0), ask);
      EXPECT_EQ(ui.shown()[0].style, ui::vbYesNoCancel | ui::vbQuestion);
      EXPECT_EQ(f.isLoaded(), answer == ui::vbCancel);
      // Without a save nothing was stored at all, not even the merged staff, so the list is empty
      // and value(0) gives an empty string.
      EXPECT_EQ(stored(1, "202403").value(0), answer == ui::vbYes ? QStringLiteral("001=4800") : QString());
      if (answer == ui::vbCancel) {
        EXPECT_EQ(f.Grid1->number(1, 1), 4800.0);
        ui.answer(ui::vbOK);
        f.saveMonth();
        leave(f);  // saved: nothing more to ask
        EXPECT_FALSE(f.isLoaded());
        // The question and the save's confirmation are the only messages; the second attempt to
        // leave adds none.
        EXPECT_EQ(ui.shownTexts().size(), 2);
      }
    }
  }
}

// Each value is compared three ways: as last read or saved, as the window has it, and as the
// database has it now. Only a value that changed in both places leads to a question; the others
// are settled without asking. After a save, the values it settled on become the new starting point
// for the next comparison.
TEST_P(Gzb, ASaveWritesOnlyWhatItsUserChangedAndAsksWhenAnotherStationChangedTheSameValue) {
  row(1, "202403", "001", "01", 100);
  row(1, "202403", "002", "02", 200);
  // A second connection to the same database plays the other station, so its updates reach the
  // window only through the database.
  const std::shared_ptr<db::Connection> other =
      pg() ? pg_->connect() : std::shared_ptr<db::Connection>(db::SqliteConnection::openFile(dir_.filePath("test.db"), false));
  const auto theirs = [&](const char* set, const char* code) {
    other->execute(QStringLiteral("UPDATE GZB1 SET %1 WHERE fNy = '202403' AND fcode = ?").arg(QString::fromUtf8(set)),
                   {QString::fromLatin1(code)});
  };
  const auto note = [&](const char* code) {
    db::Recordset rs = conn().open(QStringLiteral("SELECT Col2 FROM GZB1 WHERE fNy = '202403' AND fcode = ?"),
                                   {QString::fromLatin1(code)});
    return rs.EOF_() || rs[0].isNull() ? QString() : rs[0].toString();
  };
  frmGz_Gzb f;
  f.ensureLoaded();
  ASSERT_EQ(codes(f), (QStringList{"001", "002", "003", "004"}));

  // Another employee's value changed elsewhere stays; no question.
  theirs("Col1 = 150", "001");
  f.Grid1->SetValue(1, 2, 250.0);
  ui.answer(ui::vbOK);
  f.saveMonth();
  EXPECT_EQ(ui.shownTexts(), QStringList{"工资数据存盘OK!"});
  // The window still holds 100 for 001 as it read it. Since its user did not change that value,
  // the save must not write it back over the 150.
  EXPECT_EQ(stored(1, "202403"), (QStringList{"001=150", "002=250", "003=0", "004=0"}));
  EXPECT_EQ(f.Grid1->number(1, 1), 100.0);  // the window is not reloaded by a save

  // The same value changed on both: asked; "yes" keeps theirs, and the window shows it.
  theirs("Col1 = 260", "002");
  theirs("Col2 = '他们'", "002");
  f.Grid1->SetValue(1, 2, 270.0);
  f.Grid1->SetText(2, 1, QStringLiteral("我的"));
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  f.saveMonth();
  ASSERT_EQ(ui.shownTexts().size(), 3);
  // Only 基本 of 002 is in the question. The notes were changed on one side each: the user's for 001
  // is written, the other station's for 002 stays, and neither is asked about.
  EXPECT_EQ(ui.shownTexts()[1], QStringLiteral("以下数据在读取后已被其他用户修改：\n002 某002 基本：其他用户 260，本机 270\n\n"
                                               "保留其他用户的数据吗？(选“否”以本机数据覆盖)"));
  EXPECT_EQ(stored(1, "202403"), (QStringList{"001=150", "002=260", "003=0", "004=0"}));
  EXPECT_EQ(f.Grid1->number(1, 2), 260.0);
  EXPECT_EQ(note("001"), QStringLiteral("我的"));
  EXPECT_EQ(note("002"), QStringLiteral("他们"));

  // "No" writes the user's value over theirs; a later save without changes asks nothing.
  theirs("Col1 = 290", "002");
  f.Grid1->SetValue(1, 2, 280.0);
  ui.answer(ui::vbNo);
  ui.answer(ui::vbOK);
  f.saveMonth();
  // The starting point is now the 260 kept before; 290 there and 280 here both differ from it, so
  // the question comes again and No stores 280.
  EXPECT_EQ(stored(1, "202403"), (QStringList{"001=150", "002=280", "003=0", "004=0"}));
  ui.answer(ui::vbOK);
  f.saveMonth();
  // One message from the first save, two each from the next two, and one from the save without
  // changes: 6.
  EXPECT_EQ(ui.shownTexts().size(), 6);
  EXPECT_EQ(stored(1, "202403"), (QStringList{"001=150", "002=280", "003=0", "004=0"}));

  // The calculation's values are written for every row; a text another station changed
  // meanwhile stays. 实发 = 基本 of the window's rows.
  theirs("Col2 = '改'", "001");
  f.calcTrigger();
  ui.answer(ui::vbOK);
  f.saveMonth();
  db::Recordset rs = conn().open(QStringLiteral("SELECT fcode, Col3 FROM GZB1 WHERE fNy = '202403' ORDER BY fcode"));
  QStringList net;
  for (; !rs.EOF_(); rs.MoveNext()) net << rs[0].toString() + u'=' + QString::number(vb::Val(rs[1].toString()));
  // 001 gets 100, not 150: the calculation uses the 基本 shown in the window, which the first save
  // did not reload.
  EXPECT_EQ(net, (QStringList{"001=100", "002=280", "003=0", "004=0"}));
  EXPECT_EQ(note("001"), QStringLiteral("改"));
}

ZK_ON_BOTH_ENGINES(Gzb);

}  // namespace
}  // namespace zk_Gz_Ocx::test
