// The staff scheduling window: staff list and filters, fixed shifts and rotation rules.
#include "KqSetTest.h"
#include "KqAccountSetTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKqArrange.h"
#include "zk_Kq_Ocx/mdlKqArrange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// Text and counter are static because the factory builds the recorder inside the form's call,
// where a test never holds the object. Texts sent as textCHG are appended, so several faults of
// one save end up in one string until Refresh clears it.
class NoticeRecorder : public com::Control {
 public:
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name == QLatin1String("textCHG")) text += value.toString();
    return true;
  }
  vb::Variant call(const QString& method, const std::vector<vb::Variant>&) override {
    if (method == QLatin1String("Refresh")) text.clear();
    if (method == QLatin1String("show")) ++shows;
    return {};
  }
  static inline QString text;
  static inline int shows = 0;
};

// Stands in for the print control: keeps the print variables lent at Refresh.
class PrintRecorder : public QObject, public com::Control {
 public:
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name == QLatin1String("myName")) title = value.toString();
    return true;
  }
  // The list is copied when Refresh arrives, so PFunt has to be set on the control before that
  // call. The title is caught earlier, in setProp.
  void Refresh() override { fields = property("PFunt").toStringList(); }
  static inline QStringList fields;
  static inline QString title;
};

class Arrange : public testing::AccountSetTest {
 protected:
  // The recorder's statics and arrangeCurrentRow() outlive a single test, so they are set back
  // here. Otherwise texts or a row left by one test would show up in the next. The record and the
  // account set are prepared before a form exists, because a form reads them while it loads.
  Arrange() : notice_(QStringLiteral("zk_Inform.zkInform"), [] { return std::make_unique<NoticeRecorder>(); }) {
    testing::ensureApplication();
    NoticeRecorder::text.clear();
    NoticeRecorder::shows = 0;
    arrangeCurrentRow() = 0;
    KqRecord& r = kq();
    r.UserName = QStringLiteral("主管");
    r.ThisDate = QDate(2024, 3, 10);
    r.ThisDay = 1;
    bindAccountSet(accountSet_);
    for (const char* t : {"tRsBasic", "tRs_Bm", "tKq_WorkTimes"}) conn().execute(QStringLiteral("DELETE FROM ") + t);
    conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '销售', 0),"
                                  " ('0101', '销售一部', 0), ('02', '生产', 0)"));
    conn().execute(QStringLiteral("DELETE FROM BriefDetail WHERE BriefType = 'fother2'"));
    conn().execute(QStringLiteral("INSERT INTO BriefDetail (BriefType, BriefCode, BriefName) VALUES ('fother2', '01', '甲组')"));
    conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName) VALUES ('1', '早班'), ('2', '中班')"));
    // Each employee covers one case. 001 has a group, a fixed list and a rule. 002 sits in
    // sub-department 0101 with no group and a NULL rule. 003 has the same group as 001 but another
    // department. 004 shares department 01 and the group with 001 but has fzt 0, so the staff list
    // leaves him out while a department-wide update can still reach him.
    conn().execute(QStringLiteral(
        "INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fOther2, fGzCode, fKqArrangeRule, fzt) VALUES"
        " ('001', '张一', '01', '销售', '甲组', '1', '1,2', 1), ('002', '李二', '0101', '销售一部', '', '1,2', NULL, 1),"
        " ('003', '张三', '02', '生产', '甲组', '2', '', 1), ('004', '王四', '01', '销售', '甲组', '1', 'X', 0)"));
  }
  // The destructor body runs before the members are destroyed, so the form is released while the
  // notice factory and the record are still in place.
  ~Arrange() override { releaseEmptyForm(); }

  // Gives fixed list, rule and start date as "list|rule|date", for example "1|1,2|" for 001 as
  // seeded. NULL and an empty text look the same here, and a missing date leaves the last part
  // empty.
  QString basic(const char* code) {
    db::Recordset r = conn().open(
        QStringLiteral("SELECT fGzCode, fKqArrangeRule, fKqArrangeDate FROM tRsBasic WHERE fCode = ?"),
        {QString::fromLatin1(code)});
    const QDate d = r[2].toDate();
    return r[0].toString() + QLatin1Char('|') + r[1].toString() + QLatin1Char('|') +
           (d.isValid() ? d.toString(Qt::ISODate) : QString());
  }
  // Staff rows count from 1; row 0 holds the headings and is skipped.
  static QStringList column(const frmKqArrange& f, int col) {
    QStringList out;
    for (int r = 1; r <= f.Grid1->MaxRows(); ++r) out << f.Grid1->GetText(col, r);
    return out;
  }
  // Change is emitted by hand after the text is set, so that the form's handler marks the row as
  // it would after typing. Tests that need a cell value without that step call SetText directly.
  static void type(frmKqArrange& f, int col, int row, const QString& text) {
    f.Grid1->SetText(col, row, text);
    emit f.Grid1->Change(col, row);
  }
  // State has to be set before ensureLoaded, because captions, columns, locks and visible buttons
  // are decided during loading.
  void open(frmKqArrange& f, int16_t state) {
    f.State = state;
    f.ensureLoaded();
  }

  ScopedRecord record_;
  com::ScopedFactory notice_;
  testing::UiDriver ui;
};

TEST_F(Arrange, CaptionsFollowStateAndBrowsingListsAllStaff) {
  const std::vector<std::pair<int16_t, const char*>> captions = {
      {0, "职员排班设计"}, {1, "职工固定排班"}, {2, "职工倒班排班"}, {3, "当月排班登记"}, {4, "当月加班登记"}, {-3, "当月排班查询"}};
  // A new form is built for each state, since the state takes effect on loading. Only the positive
  // states name the button 退出>>; both 0 and -3 show 取消>>.
  for (const auto& [state, caption] : captions) {
    frmKqArrange f;
    f.State = state;
    f.ensureLoaded();
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8(caption)) << state;
    EXPECT_EQ(f.CmdCancel->text(), state > 0 ? "退出>>" : "取消>>") << state;
  }
  frmKqArrange f;
  open(f, 0);
  EXPECT_FALSE(f.cmdStaffSet->isEnabled() || f.cmdABCSet->isEnabled() || f.cmdArrange->isEnabled());
  // 004 is missing because his fzt is 0. In the rule column below, the NULL of 002 and the empty
  // text of 003 both read as an empty cell.
  EXPECT_EQ(column(f, 1), (QStringList{"001", "002", "003"}));
  EXPECT_EQ(column(f, 8), (QStringList{"1,2", "", ""}));
  EXPECT_EQ(f.Grid1->GetText(5, 0), "<班次>");
  // Column 6 carries the change mark of each row, "1" for changed and "0" for unchanged, and is
  // kept out of sight.
  EXPECT_TRUE(f.Grid1->ColHidden(6));
  EXPECT_TRUE(f.Grid1->Lock(5, 1));
  EXPECT_EQ(f.Grid1->BackColor(1, 2), QColor(223, 248, 255));
  EXPECT_EQ(f.periodStart(), QDate(2024, 3, 1));
  EXPECT_EQ(f.periodEnd(), QDate(2024, 3, 31));
  f.resize(1200, 700);
  testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmKqArrange_0.png")));
}

TEST_F(Arrange, PrintTakesTheThreeFilters) {
  com::ScopedFactory factory(QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<PrintRecorder>(); });
  kq().printFields = QStringList{"公司编号", "C1"};
  frmKqArrange f;
  open(f, 0);
  // A node key is "B" followed by the department code, so B01 selects department 01. The key "B"
  // alone stands for all departments.
  f.Tree1_NodeClick(QStringLiteral("B01"));
  f.cboBc->setCurrentIndex(1);
  f.cmdPrint_Click();
  EXPECT_EQ(PrintRecorder::title, "员工排班设计");
  // The filters come first, as pairs of label and value, followed by the entries of printFields. A
  // filter without a selection still sends its label with an empty value, as the group does here,
  // so the pairs keep their positions.
  EXPECT_EQ(PrintRecorder::fields,
            (QStringList{"部门", "01\t销售", "组别", "", "班次", "1\t早班", "公司编号", "C1"}));
  EXPECT_EQ(kq().ShowMode, 1);
}

TEST_F(Arrange, ShiftTextsTakeDefinedCodesAndTheRestCode) {
  frmKqArrange f;
  open(f, 0);
  // Only shifts 1 and 2 are defined, so "1,2,3,0" fails because of the 3, not because of the rest
  // code 0. Empty entries pass, also at the end. Blanks around the whole text are dropped, but a
  // blank after a comma belongs to the entry, so "1, 2" is refused while " 1 " is accepted.
  const std::vector<std::pair<const char*, bool>> cases = {
      {"", true},      {"   ", true},   {"1,,2", true},  {"1,2,", true}, {"0", true},
      {"1,2,3,0", false}, {"1, 2", false}, {"9", false}, {"1,0,2", true}, {" 1 ", true},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(f.isValidShiftText(QString::fromUtf8(text)), valid) << text;
}

TEST_F(Arrange, FiltersTreeAndTheSaveQuestion) {
  frmKqArrange f;
  open(f, 1);
  f.Tree1_NodeClick(QStringLiteral("B01"));
  EXPECT_EQ(f.cboDept->currentText(), "01\t销售");
  EXPECT_EQ(column(f, 1), (QStringList{"001", "002"}));  // with the sub-department
  f.cboBc->setCurrentIndex(1);
  f.cboBc_Click();
  EXPECT_EQ(column(f, 1), QStringList{"001"});  // "1,2" is not shift 1
  f.cboBc->setCurrentIndex(0);
  // The three boxes work together, so shift and department go back to their first entry before the
  // group is applied. With the group alone, 001 and 003 remain although their departments differ.
  f.cboGroup->setCurrentIndex(f.cboGroup->findText(QStringLiteral("甲组")));
  // findText gives -1 for a missing entry, and the filter would then test nothing, so the test
  // stops here.
  ASSERT_GT(f.cboGroup->currentIndex(), 0);
  f.cboDept->setCurrentIndex(0);
  f.cboGroup_Click();
  EXPECT_EQ(column(f, 1), (QStringList{"001", "003"}));

  // Cancel keeps the rows and the edits.
  type(f, 5, 2, QStringLiteral("1"));
  EXPECT_TRUE(f.gridChanged() && f.cmdSave->isEnabled());
  // Answers are queued before the action that raises the question, and are used in the order they
  // were queued.
  ui.answer(ui::vbCancel);
  f.Tree1_NodeClick(QStringLiteral("B02"));
  EXPECT_EQ(column(f, 1), (QStringList{"001", "003"}));
  EXPECT_EQ(f.Grid1->GetText(5, 2), "1");
  EXPECT_TRUE(f.gridChanged());

  // Yes with a fault: the fault is listed, the list and its edits stay.
  type(f, 5, 1, QStringLiteral("9"));
  ui.answer(ui::vbYes);
  f.Tree1_NodeClick(QStringLiteral("B02"));
  // The number in the message is the grid row, not the staff code. Row 2 holds a valid edit at
  // this moment, yet nothing is stored: one fault stops the whole save and the change of
  // department with it.
  EXPECT_EQ(NoticeRecorder::text, "记录1: 员工(张一)、班次(9)错误 ...\r\n");
  EXPECT_EQ(column(f, 1), (QStringList{"001", "003"}));
  EXPECT_EQ(f.Grid1->GetText(5, 1), "9");
  EXPECT_EQ(basic("001"), "1|1,2|");

  // No drops the edits and loads the department.
  ui.answer(ui::vbNo);
  f.Tree1_NodeClick(QStringLiteral("B02"));
  EXPECT_EQ(column(f, 1), QStringList{"003"});
  EXPECT_FALSE(f.gridChanged());
  // 003 still has his seeded list "2", so the "1" typed in row 2 was stored neither by the refused
  // save nor by the answer No.
  EXPECT_EQ(basic("003"), "2||");
}

TEST_F(Arrange, FixedShiftSaveListsFaultsOrStoresTheChangedRows) {
  // The invalid list is put into the table before the form loads, so it belongs to a row nobody
  // edits. The save must neither report it nor overwrite it.
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fGzCode = 'bad' WHERE fCode = '002'"));
  frmKqArrange f;
  open(f, 1);
  EXPECT_EQ(f.workMode(), 1);
  EXPECT_FALSE(f.Grid1->Lock(5, 1));
  EXPECT_TRUE(f.Grid1->Lock(8, 1));
  EXPECT_EQ(f.Grid1->BackColor(5, 3), QColor(255, 200, 200));
  EXPECT_FALSE(f.cmdPrint->isEnabled() || f.CmdQuit->isEnabled());
  EXPECT_TRUE(!f.cmdSave->isHidden() && !f.CmdCancel->isHidden() && f.chkExpand->isHidden());

  // One valid and one invalid edit go into the same save. Row 1 must stay unsaved along with row
  // 3, and the notice must be shown once for the whole save.
  type(f, 5, 1, QStringLiteral("2,1"));
  type(f, 5, 3, QStringLiteral("9"));
  f.cmdSave_Click();
  EXPECT_EQ(NoticeRecorder::shows, 1);
  EXPECT_EQ(NoticeRecorder::text, "记录3: 员工(张三)、班次(9)错误 ...\r\n");
  EXPECT_EQ(basic("001"), "1|1,2|");
  EXPECT_TRUE(f.cmdSave->isEnabled());

  type(f, 5, 3, QStringLiteral("0"));
  ui.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui.shownTexts().last(), "排班存盘完毕!");
  EXPECT_EQ(basic("001"), "2,1|1,2|");
  EXPECT_EQ(basic("002"), "bad||");  // not changed, not checked
  EXPECT_EQ(basic("003"), "0||");
  EXPECT_FALSE(f.gridChanged() || f.cmdSave->isEnabled());
  // A successful save sets the change marks back, so the next save does not write these rows
  // again.
  EXPECT_EQ(column(f, 6), (QStringList{"0", "0", "0"}));
}

TEST_F(Arrange, RotationRuleForOneEmployeeADepartmentOrAGroup) {
  // The form opens on the row held in arrangeCurrentRow(), so 3 brings up employee 003 without any
  // click.
  arrangeCurrentRow() = 3;  // remembered from an earlier opening
  frmKqArrange f;
  open(f, 2);
  EXPECT_FALSE(f.picAbc->isHidden());
  EXPECT_EQ(f.workMode(), 3);
  EXPECT_EQ(f.lblCode2->text(), "003");
  EXPECT_EQ(kq().curStaffCode, "003");
  // The NULL of 002 and the empty rule of 003 do not make separate entries, and the X of 004 is
  // absent because he is out of service.
  EXPECT_EQ(f.cboAbc->count(), 2);  // "" and "1,2" of the in-service staff
  EXPECT_FALSE(f.cmdSaveArrange->isEnabled());

  // One employee: date, rule and an empty fixed list; only his grid row changes.
  f.dtpAbc->setDate(QDate(2024, 3, 3));
  EXPECT_EQ(f.lblWeek->text(), "星期日");
  EXPECT_TRUE(f.lblWeek->styleSheet().contains(QStringLiteral("#ff0000")));
  f.dtpAbc->setDate(QDate(2024, 3, 4));
  EXPECT_EQ(f.lblWeek->text(), "星期一");
  EXPECT_TRUE(f.lblWeek->styleSheet().contains(QStringLiteral("#0000ff")));
  f.cboAbc->setEditText(QStringLiteral("2,1,0"));
  EXPECT_TRUE(f.cmdSaveArrange->isEnabled());
  // The question comes before anything is written, so Cancel leaves the fixed list "2" of 003 in
  // the table.
  ui.answer(ui::vbCancel);
  f.cmdSaveArrange_Click();
  EXPECT_EQ(basic("003"), "2||");
  ui.answer(ui::vbOK);
  f.cmdSaveArrange_Click();
  EXPECT_EQ(ui.shownTexts().last(), "倒班规律的保存,将会取消该员工的固定班/班组班的设置,确定?");
  // Storing a rule empties the fixed list of the same employee: "2||" becomes "|2,1,0|2024-03-04".
  // With neither box for department or group ticked, 001 keeps his values.
  EXPECT_EQ(basic("003"), "|2,1,0|2024-03-04");
  EXPECT_EQ(basic("001"), "1|1,2|");
  EXPECT_EQ(f.Grid1->GetText(5, 3) + "|" + f.Grid1->GetText(7, 3) + "|" + f.Grid1->GetText(8, 3), "|2024-03-04|2,1,0");
  EXPECT_EQ(f.Grid1->GetText(5, 1), "1");

  // Clearing stores an empty rule and list.
  f.chkClear->setChecked(true);
  f.chkClear_Click();
  EXPECT_FALSE(f.cboAbc->isEnabled() || f.dtpAbc->isEnabled());
  ui.answer(ui::vbOK);
  f.cmdSaveArrange_Click();
  // Only list and rule are compared; section cuts off the date, so this check says nothing about
  // the start date after clearing.
  EXPECT_EQ(basic("003").section('|', 0, 1), "|");

  // The department box reaches that exact code, not its sub-departments; also staff out of service.
  bool cancel = false;
  // The signal carries the cell left and the cell entered, here row 3 to row 1. The box fills from
  // the row entered and also takes back the clearing tick, so that a tick set for 003 cannot clear
  // the rule of 001.
  emit f.Grid1->LeaveCell(1, 3, 1, 1, cancel);
  EXPECT_EQ(f.lblCode2->text(), "001");
  EXPECT_TRUE(!f.chkClear->isChecked() && f.cboAbc->isEnabled() && f.dtpAbc->isEnabled());
  EXPECT_EQ(f.cboAbc->currentText(), "1,2");
  f.cboAbc->setEditText(QStringLiteral("a,b"));
  f.cboAbc_LostFocus();
  EXPECT_EQ(f.cboAbc->currentText(), "A,B");
  f.chkOnSameDept->setChecked(true);
  ui.answer(ui::vbOK);
  f.cmdSaveArrange_Click();
  // The update goes by the exact code 01. That includes 004, who is not in the list, and leaves
  // out 002 in 0101, although the department filter of the tree would show him under 01.
  EXPECT_EQ(basic("001").section('|', 0, 1), "|A,B");
  EXPECT_EQ(basic("004").section('|', 0, 1), "|A,B");
  EXPECT_EQ(basic("002").section('|', 0, 1), "1,2|");
  EXPECT_EQ(f.Grid1->GetText(8, 1), "A,B");  // the list was read again

  // A group box left ticked but disabled for an employee without a group updates nobody by group.
  f.chkOnSameDept->setChecked(false);
  // The order matters: the box is ticked while 001, who has a group, is shown, and only then does
  // the row change to 002, who has none. The save has to look at whether the box is enabled as
  // well as at its tick.
  f.chkOnSameGroup->setChecked(true);
  emit f.Grid1->LeaveCell(1, 1, 1, 2, cancel);
  EXPECT_EQ(f.lblCode2->text(), "002");
  EXPECT_FALSE(f.chkOnSameGroup->isEnabled());
  f.cboAbc->setEditText(QStringLiteral("2"));
  ui.answer(ui::vbOK);
  f.cmdSaveArrange_Click();
  EXPECT_EQ(basic("002").section('|', 0, 1), "|2");
  EXPECT_EQ(basic("003").section('|', 0, 1), "|");
  EXPECT_EQ(basic("001").section('|', 0, 1), "|A,B");
  f.resize(1200, 700);
  testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmKqArrange_2.png")));
  // The box follows its title bar while the left button is held.
  const QPoint before = f.picAbc->pos();
  // Positions are relative to the title label, which moves with the box, so the global position is
  // worked out anew for each event. sendEvent delivers at once, so the label has already moved
  // when the next event is built.
  const auto mouse = [&](QEvent::Type t, QPointF at, Qt::MouseButton b, Qt::MouseButtons held) {
    QMouseEvent e(t, at, f.lblMove->mapToGlobal(at), b, held, Qt::NoModifier);
    QCoreApplication::sendEvent(f.lblMove, &e);
  };
  mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseMove, {40, 30}, Qt::NoButton, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, {40, 30}, Qt::LeftButton, Qt::NoButton);
  mouse(QEvent::MouseMove, {90, 90}, Qt::NoButton, Qt::NoButton);
  // The press at (10,10) and the move to (40,30) give 30 across and 20 down. The last move comes
  // with no button held and must add nothing.
  EXPECT_EQ(f.picAbc->pos() - before, QPoint(30, 20));
  f.cmdAbcCancel_Click();
  EXPECT_FALSE(f.isLoaded());
  // The row shown last, that of 002, is remembered after unloading and is where the next opening
  // starts.
  EXPECT_EQ(arrangeCurrentRow(), 2);
}

// A row clicked shows its employee in the rotation box, the first click too; with a rule
// changed and not saved the box asks first, and 取消 stays on the employee it was typed for.
TEST_F(Arrange, ARowClickedShowsItsEmployeeAndAnUnsavedRuleIsAskedAboutFirst) {
  arrangeCurrentRow() = 1;
  frmKqArrange f;
  open(f, 2);
  f.show();
  QApplication::setActiveWindow(&f);
  // Grid rows count from 1 and model rows from 0, hence row - 1. visualRect is relative to the
  // viewport, so the click is sent there and not to the view itself.
  const auto clickRow = [&](int row) {
    QTableView* v = f.Grid1->view();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(row - 1, 0)).center());
  };
  // If the form opened on another employee, the first click could pass without changing anything,
  // so the start is asserted.
  ASSERT_EQ(f.lblCode2->text(), "001");
  clickRow(2);
  EXPECT_EQ(f.lblCode2->text(), "002");
  f.chkOnSameDept->click();
  ASSERT_TRUE(f.hasUnsavedInput());
  ui.answer(ui::vbCancel);
  clickRow(3);
  EXPECT_EQ(ui.shownTexts().last(), "是否保存?");
  EXPECT_EQ(f.lblCode2->text(), "002");
  // Cancel has to hold both sides: the box keeps 002 and the grid keeps row 2 active. If only one
  // stayed, a later save could be taken for the wrong employee.
  EXPECT_EQ(f.Grid1->ActiveRow(), 2);
  ui.answer(ui::vbNo);
  clickRow(3);
  EXPECT_EQ(f.lblCode2->text(), "003");
  EXPECT_FALSE(f.hasUnsavedInput());
  f.hide();
}

TEST_F(Arrange, WeekdaysComeFromTheFixedList) {
  // Sunday and Saturday are the two ends of a week counted from Sunday, where an index off by one
  // would show.
  EXPECT_EQ(weekdayName(QDate(2023, 3, 5)), "星期日");
  EXPECT_EQ(weekdayName(QDate(2023, 3, 11)), "星期六");
}

// The month schedule of March 2023 (periods start on the 1st).
class Schedule : public Arrange {
 protected:
  // The base constructor has already set a date in March 2024; this body runs after it and moves
  // the period before a form is opened.
  Schedule() {
    kq().ThisDate = QDate(2023, 3, 10);
    conn().execute(QStringLiteral("DELETE FROM tKq_Data_Day"));
  }
  // Gives "shift|holiday|overtime", or "none" without a record. A NULL shift reads "null" and an
  // emptied one reads as nothing, because saving treats new and existing records differently.
  QString day(const char* code, const char* date) {
    db::Recordset r = conn().open(
        QStringLiteral("SELECT fNum, fJrCode, fOvertime FROM tKq_Data_Day WHERE fCode = ? AND fDate = ?"),
        {QString::fromLatin1(code), QString::fromLatin1(date)});
    if (r.EOF_()) return QStringLiteral("none");
    return (r[0].isNull() ? QStringLiteral("null") : r[0].toString()) + QLatin1Char('|') + r[1].toString() +
           QLatin1Char('|') + r[2].toString();
  }
  int records(const char* code) {
    return int(conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Day WHERE fCode = ?"),
                           {QString::fromLatin1(code)})[0].toLong());
  }
  // Day columns start at 9. As the period begins on the 1st, a day is in column 8 + day, so column
  // 12 is the 4th.
  static QStringList days(const frmKqArrange& f, int row, int count) {
    QStringList out;
    for (int c = 9; c < 9 + count; ++c) out << f.Grid1->GetText(c, row);
    return out;
  }
};

TEST_F(Schedule, DayColumnsFollowThePeriod) {
  const std::vector<std::pair<QDate, int>> periods = {{QDate(2023, 2, 10), 28}, {QDate(2023, 3, 10), 31},
                                                      {QDate(2024, 2, 10), 29}};
  for (const auto& [date, count] : periods) {
    kq().ThisDate = date;
    frmKqArrange f;
    open(f, 3);
    // Eight staff columns come before the days: February 2023 gives 8 + 28 = 36 columns, March 39
    // and February 2024 37.
    EXPECT_EQ(f.Grid1->MaxCols(), 8 + count) << qPrintable(date.toString());
    EXPECT_EQ(f.firstDayCol(), 9);
  }
  kq().ThisDate = QDate(2023, 3, 10);
  frmKqArrange f;
  open(f, 3);
  EXPECT_EQ(f.Grid1->GetText(9 + 4, 0), "3\r\n05\r\n(日)");
  // Work modes do not follow the state numbers: state 3 works in mode 2, while state 2 works in
  // mode 3.
  EXPECT_EQ(f.workMode(), 2);
  EXPECT_FALSE(f.Grid1->ColHidden(9) || f.Grid1->Lock(9, 1));
  EXPECT_TRUE(f.chkExpand->isChecked() && f.Tree1->isHidden());
  EXPECT_TRUE(!f.cmdAbcOk->isHidden() && !f.cmdReload->isHidden() && !f.cmdSave->isHidden());
}

TEST_F(Schedule, RulesAndFixedListsFillTheRows) {
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fzt = 1, fGzCode = '', fKqArrangeRule = '', fKqArrangeDate = NULL"
                                " WHERE fCode = '004'"));
  // Shift 3 has to be defined first, because the rule '1,2,3,0' is checked against the defined
  // codes before it fills a row.
  conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName) VALUES ('3', '晚班')"));
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fKqArrangeRule = '1,2,3,0', fKqArrangeDate = '2023-03-03' WHERE fCode = '001'"));
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fKqArrangeRule = '2,1', fKqArrangeDate = '2023-05-02' WHERE fCode = '002'"));
  conn().execute(QStringLiteral("UPDATE tRsBasic SET fKqArrangeRule = '2', fKqArrangeDate = '2023-01-01' WHERE fCode = '003'"));
  frmKqArrange f;
  open(f, 3);
  ASSERT_EQ(f.Grid1->MaxRows(), 4);
  // The cell is given a value so that filling has something to remove: a row with neither rule nor
  // list is emptied, not skipped.
  f.Grid1->SetText(9, 4, QStringLiteral("1"));
  // Yes fills all listed rows, No only the row of the active cell.
  ui.answer(ui::vbYes);
  f.cmdAbcOk_Click();
  // The rule starts on 3 March with entry "1". 1 March lies two days earlier, so counting back
  // through four entries gives the third, "3", and 2 March gives the rest code "0".
  EXPECT_EQ(days(f, 1, 5), (QStringList{"3", "0", "1", "2", "3"}));  // no "倒班设置错误!" for the rest code
  EXPECT_EQ(days(f, 2, 3), (QStringList{"2", "1", "2"}));             // a start after the period
  EXPECT_EQ(days(f, 3, 31), QStringList(31, QStringLiteral("2")));
  EXPECT_EQ(days(f, 4, 2), (QStringList{"", ""}));                     // neither rule nor list
  EXPECT_EQ(f.Grid1->ForeColor(1, 1), QColor(0, 0, 255));
  EXPECT_EQ(column(f, 6), QStringList(4, QStringLiteral("1")));
  EXPECT_TRUE(f.gridChanged());

  // No: the current row only; a rule that is no shift text is reported and fills nothing.
  f.Grid1->SetText(8, 2, QStringLiteral("9,1"));
  f.Grid1->SetText(9, 2, QStringLiteral("x"));
  f.Grid1->SetActiveCell(10, 2);
  ui.answer(ui::vbNo);
  ui.answer(ui::vbOK);
  f.cmdAbcOk_Click();
  EXPECT_EQ(ui.shownTexts().last(), "倒班设置错误!");
  EXPECT_EQ(f.Grid1->GetText(9, 2), "x");

  // A fixed list gives its first shift to every day.
  f.Grid1->SetText(7, 3, QString());
  f.Grid1->SetText(5, 3, QStringLiteral("1,2"));
  f.Grid1->SetActiveCell(9, 3);
  ui.answer(ui::vbNo);
  f.cmdAbcOk_Click();
  EXPECT_EQ(days(f, 3, 31), QStringList(31, QStringLiteral("1")));
}

TEST_F(Schedule, SaveListsBadCellsOrStoresEveryDayOfTheChangedRows) {
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fNum, fJrCode, fOvertime) VALUES"
                                " ('001', '2023-03-04', '2', '01', 1), ('003', '2023-03-01', '1', '', 0)"));
  frmKqArrange f;
  open(f, 3);
  EXPECT_EQ(days(f, 3, 2), (QStringList{"1", ""}));
  EXPECT_EQ(f.Grid1->BackColor(12, 1), QColor(255, 255, 0));  // holiday with overtime
  type(f, 9, 3, QStringLiteral("9"));
  type(f, 13, 3, QStringLiteral("0"));
  f.cmdSave_Click();
  EXPECT_EQ(NoticeRecorder::text, "记录3: 员工(张三)、日期(2023-03-01) 的班次(9)错误 ...\r\n");
  // The "0" on 5 March is valid but is not stored either; 003 still has only the seeded record.
  EXPECT_EQ(records("003"), 1);
  EXPECT_EQ(day("003", "2023-03-01"), "1||0");

  type(f, 9, 3, QString());
  type(f, 12, 1, QStringLiteral("1 "));
  ui.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui.shownTexts().last(), "排班存盘完毕!");
  // A changed row is written for the whole period, so three touched cells end in 31 records. The
  // one that existed gets an empty shift, while days added without a shift get NULL.
  EXPECT_EQ(records("003"), 31);
  EXPECT_EQ(day("003", "2023-03-01"), "||0");
  EXPECT_EQ(day("003", "2023-03-02"), "null||0");
  EXPECT_EQ(day("003", "2023-03-05"), "0||0");
  EXPECT_EQ(day("001", "2023-03-04"), "1|01|1");  // holiday and overtime kept
  EXPECT_EQ(records("002"), 0);                      // not changed
  EXPECT_EQ(f.Grid1->BackColor(13, 3), QColor(0, 255, 0));
  EXPECT_EQ(f.Grid1->BackColor(12, 1), QColor(255, 255, 0));
  EXPECT_FALSE(f.gridChanged());
  f.resize(1200, 700);
  testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmKqArrange_3.png")));
}

TEST_F(Schedule, AFailedSaveKeepsRecordsAndEdits) {
  // The trigger refuses only the records of 003, whose row comes after that of 001. That 001 ends
  // with no records shows that the save is undone as a whole and not kept up to the failing row.
  conn().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tKq_Data_Day WHEN NEW.fCode = '003'"
                                " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  frmKqArrange f;
  open(f, 3);
  type(f, 9, 1, QStringLiteral("1"));
  type(f, 9, 3, QStringLiteral("2"));
  ui.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui.shownTexts().last(), "数据存盘错误，操作取消！");
  EXPECT_EQ(records("001"), 0);
  EXPECT_EQ(f.Grid1->GetText(9, 3), "2");
  EXPECT_TRUE(f.gridChanged() && f.cmdSave->isEnabled());
}

TEST_F(Schedule, OvertimeColoursAndFlags) {
  // The three days cover the colours: a holiday without overtime is green, a working day with
  // overtime red, and a rest day (shift 0) with overtime yellow. Days with neither are white.
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fNum, fJrCode, fOvertime) VALUES"
                                " ('001', '2023-03-01', '', '01', 0), ('001', '2023-03-03', '1', '', 1),"
                                " ('001', '2023-03-04', '0', '', 1)"));
  frmKqArrange f;
  open(f, 4);
  EXPECT_EQ(f.workMode(), 4);
  EXPECT_TRUE(f.Grid1->Lock(9, 1));
  EXPECT_TRUE(f.cmdSave->isHidden() || f.cmdAbcOk->isHidden());
  EXPECT_FALSE(f.cmdOvertimeOk->isHidden());
  const QColor white(255, 255, 255), green(0, 255, 0), yellow(255, 255, 0), red(255, 0, 0);
  EXPECT_EQ(f.Grid1->BackColor(9, 1), green);
  EXPECT_EQ(f.Grid1->BackColor(11, 1), red);
  EXPECT_EQ(f.Grid1->BackColor(12, 1), yellow);

  // Green, white, yellow; the block reaches into the name column.
  bool cancel = false;
  // The buttons follow the cell entered. Yellow already has overtime, so only cancelling is
  // offered; the name column is no day, so neither button is.
  emit f.Grid1->LeaveCell(2, 1, 12, 1, cancel);
  EXPECT_TRUE(f.cmdOvertimeCancel->isEnabled() && !f.cmdOvertimeOk->isEnabled());
  emit f.Grid1->LeaveCell(12, 1, 2, 1, cancel);
  EXPECT_FALSE(f.cmdOvertimeCancel->isEnabled() || f.cmdOvertimeOk->isEnabled());
  // The selection runs from column 2 to 10, but only 9 and 10 are days. The name has to survive,
  // the green day turns yellow and the white one red.
  f.Grid1->SetSelection(2, 1, 10, 1);
  f.cmdOvertimeOk_Click();
  EXPECT_EQ(f.Grid1->BackColor(9, 1), yellow);
  EXPECT_EQ(f.Grid1->BackColor(10, 1), red);
  EXPECT_EQ(f.Grid1->GetText(2, 1), "张一");
  EXPECT_EQ(day("001", "2023-03-01"), "|01|1");
  EXPECT_EQ(day("001", "2023-03-02"), "null||1");  // added with the flag
  EXPECT_TRUE(f.cmdOvertimeCancel->isEnabled() && !f.cmdOvertimeOk->isEnabled());

  // Whole columns: every listed employee on those days.
  f.Grid1->SetSelection(11, -1, 12, -1);
  f.cmdOvertimeCancel_Click();
  EXPECT_EQ(f.Grid1->BackColor(11, 1), white);
  EXPECT_EQ(f.Grid1->BackColor(12, 1), green);
  EXPECT_EQ(day("001", "2023-03-03"), "1||0");
  // Taking overtime away also adds a missing record, with flag 0 and no shift.
  EXPECT_EQ(day("003", "2023-03-04"), "null||0");

  f.Tree1_NodeClick(QStringLiteral("B"));  // a reload shows the stored colours
  for (const auto& [col, colour] : std::vector<std::pair<int, QColor>>{{9, yellow}, {10, red}, {11, white}, {12, green}})
    EXPECT_EQ(f.Grid1->BackColor(col, 1), colour) << col;
  // The reload builds the rows again, so the lock on the day cells has to be set again too.
  EXPECT_TRUE(f.Grid1->Lock(9, 1));
}

TEST_F(Schedule, TheViewStoresAnEditThroughTheReloadQuestion) {
  frmKqArrange f;
  open(f, -3);
  EXPECT_TRUE(f.cmdSave->isHidden() && f.CmdCancel->isHidden() && f.cmdAbcOk->isHidden());
  EXPECT_TRUE(f.cmdPrint->isEnabled() && f.CmdQuit->isEnabled());
  type(f, 10, 2, QStringLiteral("2"));
  // Two answers are needed: Yes to the question, then OK for the message after saving. The save
  // buttons are hidden in this state, so the edit is stored through the question raised by the
  // change of department.
  ui.answer(ui::vbYes);
  ui.answer(ui::vbOK);
  f.chkExpand->setChecked(false);
  f.chkExpand_Click();
  f.Tree1_NodeClick(QStringLiteral("B02"));
  EXPECT_EQ(ui.shownTexts().first(), "员工排班班次已经改变,是否存盘?");
  EXPECT_EQ(day("002", "2023-03-02"), "2||0");
  EXPECT_EQ(column(f, 1), QStringList{"003"});
}

class DayRecords : public KqSetTest {};

TEST_P(DayRecords, UpsertsKeepOtherValuesAndReadOneRange) {
  // The value in t01 belongs to no function called here and must survive the update. The February
  // record lies one day before the range that is read.
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fNum, fJrCode, fOvertime, t01) VALUES"
                                " ('001', '2023-03-01', '1', 'H', 1, 7), ('001', '2023-02-28', '2', '', 0, 0)"));
  saveDayShifts({{"001", QDate(2023, 3, 1), "2"}, {"001", QDate(2023, 3, 2), ""}, {"002", QDate(2023, 3, 1), "0"}});
  writeOvertimeFlags({{"001", QDate(2023, 3, 2)}, {"003", QDate(2023, 3, 31)}}, true);
  const QHash<QString, DayRecord> r = readDayRecords({"001", "003"}, QDate(2023, 3, 1), QDate(2023, 3, 31));
  // Three records remain: 001 on 1 and 2 March, and 003 on 31 March, so both ends of the range
  // count. 002 is left out because his code is not asked for, 28 February because of its date.
  ASSERT_EQ(r.size(), 3);
  const DayRecord a = r.value(dayKey("001", QDate(2023, 3, 1)));
  EXPECT_EQ(a.num + "|" + a.holiday + "|" + QString::number(a.overtime), "2|H|1");
  EXPECT_EQ(r.value(dayKey("001", QDate(2023, 3, 2))).overtime, 1);
  EXPECT_EQ(r.value(dayKey("003", QDate(2023, 3, 31))).overtime, 1);
  db::Recordset t = conn().open(QStringLiteral("SELECT t01, fNum FROM tKq_Data_Day WHERE fCode = '001' AND fDate = '2023-03-02'"));
  // An empty shift becomes NULL when the record is added, and the flag written afterwards leaves
  // it so.
  EXPECT_TRUE(t[0].isNull() && t[1].isNull());
  EXPECT_EQ(conn().open(QStringLiteral("SELECT t01 FROM tKq_Data_Day WHERE fCode = '001' AND fDate = '2023-03-01'"))[0].toLong(), 7);
  writeOvertimeFlags({{"001", QDate(2023, 3, 1)}}, false);
  EXPECT_EQ(readDayRecords({"001"}, QDate(2023, 3, 1), QDate(2023, 3, 1)).value(dayKey("001", QDate(2023, 3, 1))).overtime, 0);
  EXPECT_EQ(dayCellColour("0", "", 0), QColor(0, 255, 0));
  EXPECT_EQ(dayCellColour("1", "", 1), QColor(255, 0, 0));
}
ZK_ON_BOTH_ENGINES(DayRecords);

TEST(RuleDays, EntriesCountFromTheStartBothWays) {
  const QDate first(2023, 3, 1);
  EXPECT_EQ(ruleDays(QDate(2023, 3, 3), "1,2,3,0", first, 3), (QStringList{"3", "0", "1"}));
  // From 1 March to 10 April is 40 days, a multiple of the four entries, so the first day gets
  // entry "1" again.
  EXPECT_EQ(ruleDays(QDate(2023, 4, 10), "1,2,3,0", first, 2), (QStringList{"1", "2"}));
  // The empty entry in the middle counts as a day without a shift, but the comma at the end adds
  // none: the cycle has three entries and the fourth day is "1" again.
  EXPECT_EQ(ruleDays(first, "1,,2,", first, 4), (QStringList{"1", "", "2", "1"}));
  EXPECT_EQ(ruleDays(first, " 5 ", first, 2), (QStringList{"5", "5"}));
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
