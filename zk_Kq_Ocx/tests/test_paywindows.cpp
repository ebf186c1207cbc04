// The windows of the payroll link, the salary-table chooser on this library's values, and
// the wizard's pass over its steps.
#include "KqSetTest.h"

#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shared/frmGz_Select.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/frmKqStep.h"
#include "zk_Kq_Ocx/frmKqTotal.h"
#include "zk_Kq_Ocx/frmKqTotalSet.h"
#include "zk_Kq_Ocx/mdlKqGz.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// The tests drive the windows by calling their click handlers directly and then look at the grid,
// the labels and the database. Windows take their salary table, month and department limit from
// the shared kq() state, so that must be set before ensureLoaded(). Message boxes and the chooser
// open inside the called handler, so their answers and actions have to be queued on ui beforehand.
class PayWindows : public KqSetTest {
 protected:
  void SetUp() override {
    KqSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    // The leading zero is deliberate input: the tests expect this table to be stored and found
    // under the number 3.
    kq().PayCode = QStringLiteral("03");
    kq().PayName = QStringLiteral("月薪表");
    kq().ThisDate = QDate(2025, 3, 10);
    kq().ThisDay = 1;
  }
  // The cell calls take the column before the row. Column 6, the condition, is not written and
  // keeps what it had, and column 3 always becomes 全天, so a test that wants another shift sets it
  // afterwards.
  void row(frmKqTotalSet& f, int r, const char* code, const char* name, const char* period, const char* content,
           const char* way = "求和") {
    f.Grid1->SetText(1, r, QString::fromUtf8(code));
    f.Grid1->SetText(2, r, QString::fromUtf8(name));
    f.Grid1->SetText(3, r, QStringLiteral("全天"));
    f.Grid1->SetText(4, r, QString::fromUtf8(period));
    f.Grid1->SetText(5, r, QString::fromUtf8(content));
    f.Grid1->SetText(7, r, QString::fromUtf8(way));
  }
  QString lastMessage() { return ui.shown().empty() ? QString() : ui.shown().back().text; }
  testing::UiDriver ui;
};

TEST_P(PayWindows, VariablesWindowChecksTheListAndSavesUnderTheTableNumber) {
  frmKqTotalSet f;
  f.KqState = 0;
  f.ensureLoaded();
  QStringList heads;
  // Row 0 holds the headings; the variables start at row 1.
  for (int c = 1; c <= 7; ++c) heads << f.Grid1->GetText(c, 0);
  EXPECT_EQ(heads.join(QLatin1Char(' ')), "编号 名称 限定班次 周期 统计内容 统计条件 方式");

  f.Grid1->setMaxRows(3);
  row(f, 1, "A", "出勤天", "整月", "出勤");
  row(f, 2, "B", "病假天", "整月", "病假");
  row(f, 3, "A", "重复", "整月", "事假");
  testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmKqTotalSet.png")));
  ui.answer(ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(lastMessage(), "第3行<考勤变量编号>不可重复 !");

  // The duplicate is gone from row 3, but row 1 now lacks its period. The message names the cell
  // by row and column, here row 1, column 4.
  row(f, 1, "A", "出勤天", "", "出勤");
  row(f, 3, "C", "事假天", "整月", "事假");
  ui.answer(ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(lastMessage(), "请先输入第1行第4列的[周期]数据!");
  // Both refused attempts must have left the table without any variable, including the valid rows
  // of the list.
  EXPECT_EQ(getPayVarCount(conn(), QStringLiteral("3")), 0);

  row(f, 1, "A", "出勤天", "整月", "出勤");
  // The list ends at the first row without a code. Blanking row 2 therefore drops row 3 as well,
  // although C is filled in completely, and only A is saved.
  f.Grid1->SetText(1, 2, QString());
  f.cmdOk_Click();
  EXPECT_EQ(f.Grid1->MaxRows(), 1);
  const std::vector<PayVar> saved = loadPayVars(conn(), QStringLiteral("3"));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].code, "A");
  EXPECT_EQ(saved[0].shift, "全天");
  EXPECT_EQ(saved[0].content, "出勤");
  EXPECT_EQ(conn().open(QStringLiteral("SELECT fgzb FROM tKq_Gz_Set"))[0].toLong(), 3);
  EXPECT_TRUE(conn().dialect().tableExists(conn(), QStringLiteral("tKq_Data_Gz3")));
}

TEST_P(PayWindows, VariablesWindowLoadsAndRefusesACodeThatCannotNameAColumn) {
  // The fields are given in order: code, name, shift, period, content, filter, sumType. The last
  // one, 1, appears in the window as 求次.
  savePayVars(conn(), QStringLiteral("3"), {{QStringLiteral("go"), QStringLiteral("出勤天"), QStringLiteral("全天"),
                                             QStringLiteral("整月"), QStringLiteral("出勤"), {}, 1}});
  frmKqTotalSet f;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid1->MaxRows(), 1);
  EXPECT_EQ(f.lblGzb->text(), "月薪表");
  EXPECT_EQ(f.Grid1->GetText(7, 1), "求次");
  // Row 1 is switched to 求和 so that the new row's 求次 can be told from a copy of the row above. The
  // new row goes in after the active one, and go stays in row 1.
  f.Grid1->SetText(7, 1, QStringLiteral("求和"));
  f.Grid1->SetActiveCell(1, 1);
  f.Command3_Click();
  ASSERT_EQ(f.Grid1->MaxRows(), 2);
  EXPECT_EQ(f.Grid1->GetText(1, 1), "go");
  EXPECT_EQ(f.Grid1->GetText(7, 2), "求次");
  row(f, 2, "fcode", "工号", "整月", "旷工", "求次");
  ui.answer(ui::vbOK);
  f.cmdOk_Click();
  EXPECT_EQ(lastMessage(), "第2行<考勤变量编号>不能用作栏目名 !");
  // The one variable is the one stored at the start; the refused list has neither added to it nor
  // replaced it.
  EXPECT_EQ(getPayVarCount(conn(), QStringLiteral("3")), 1);
}

// In this mode the grid shows names while the table keeps codes: shift 02 appears as 晚班 and item
// t03 as 迟到. The test checks the translation when loading and back again when saving.
TEST_P(PayWindows, FullModeShowsShiftNamesAndItemCaptionsAndStoresCodes) {
  conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName) VALUES ('01', '早班'), ('02', '晚班')"));
  conn().execute(QStringLiteral("INSERT INTO RptListDetail (fTable, FieldName, FieldName_0, FieldName_1, FieldID, FieldSelected)"
                                " VALUES ('tKq_Data_Day', 't03', '迟到', 'Late', 3, 1), ('tKq_Data_Day', 'fCode', '工号', 'No', 1, 1)"));
  savePayVars(conn(), QStringLiteral("3"), {{QStringLiteral("late"), QStringLiteral("迟到次"), QStringLiteral("02"),
                                             QStringLiteral("整月"), QStringLiteral("t03"), QStringLiteral(">0"), 1}});
  frmKqTotalSet f;
  f.KqState = 1;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid1->MaxRows(), 1);
  EXPECT_EQ(f.Grid1->GetText(3, 1), "晚班");
  EXPECT_EQ(f.Grid1->GetText(5, 1), "迟到");
  // The choices follow FieldID, 1 before 3, although the rows were inserted the other way round.
  EXPECT_EQ(f.Grid1->cellStyle(5, 1).comboList, (QStringList{QStringLiteral("工号"), QStringLiteral("迟到")}));
  f.Grid1->setMaxRows(2);
  row(f, 2, "early", "", "本年", "迟到");
  // row() has just filled in 全天; the cell is emptied to show that a blank shift is saved as an
  // empty string.
  f.Grid1->SetText(3, 2, QString());
  bool cancel = false;
  // Leaving the content cell of row 2 fills its empty name with the chosen caption.
  f.Grid1_LeaveCell(5, 2, 6, 2, cancel);
  EXPECT_EQ(f.Grid1->GetText(2, 2), "迟到");
  f.cmdOk_Click();
  const std::vector<PayVar> saved = loadPayVars(conn(), QStringLiteral("3"));
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].shift, "02");
  EXPECT_EQ(saved[0].content, "t03");
  EXPECT_EQ(saved[1].shift, "");
  EXPECT_EQ(saved[1].period, "本年");
}

TEST_P(PayWindows, ValuesWindowCalculatesAndSavesEditedCells) {
  {
    frmKqTotal f;
    // Loading itself raises the message, since table 3 has no variables yet, so the answer must be
    // queued before ensureLoaded().
    ui.answer(ui::vbOK);
    f.ensureLoaded();
    EXPECT_EQ(lastMessage(), "没有此工资表的考勤数据！");
  }
  savePayVars(conn(), QStringLiteral("3"), {{QStringLiteral("go"), QStringLiteral("出勤天"), QStringLiteral("全天"),
                                             QStringLiteral("整月"), QStringLiteral("出勤"), {}, 0}});
  conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt) VALUES ('001', '李红', 1)"));
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, fYear, fmonth, goday) VALUES ('001', '2025', '3', 20.5)"));
  // 002 has a register entry but no staff record, and the count must still give this employee a
  // row.
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, fYear, fmonth, goday) VALUES ('002', '2025', '3', 3)"));
  frmKqTotal f;
  f.KqState = 0;
  f.ensureLoaded();
  EXPECT_EQ(f.lblGzb->text(), "月薪表 (2025年03月)");
  // Columns 1 and 2 hold the employee's code and name, so the variables begin at column 3. Loading
  // does not count anything, hence no rows yet.
  EXPECT_EQ(f.Grid1->GetText(3, 0), "出勤天");
  EXPECT_EQ(f.Grid1->MaxRows(), 0);

  // The refresh asks before it counts. Cancel must leave the grid empty; only the second click,
  // answered with OK, fills it.
  ui.answer(ui::vbCancel);
  f.cmdRefresh_Click();
  EXPECT_EQ(f.Grid1->MaxRows(), 0);
  ui.answer(ui::vbOK);
  f.cmdRefresh_Click();
  ASSERT_EQ(f.Grid1->MaxRows(), 2);
  EXPECT_EQ(f.Grid1->GetText(2, 1), "李红");
  EXPECT_DOUBLE_EQ(f.Grid1->number(3, 1), 20.5);
  testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmKqTotal.png")));

  f.cmdChg_Click();
  // isVisibleTo asks whether the button would show together with its window, so the check does not
  // depend on the window being on screen.
  EXPECT_TRUE(f.CmdSave->isVisibleTo(&f));
  f.Grid1->SetValue(3, 2, 4.5);
  // The test reports the edit itself by calling the change handler for column 3, row 2, which is
  // employee 002. The queries after the save check that 002 has the new 4.5 and that 001 still has
  // 20.5.
  f.Grid1_Change(3, 2);
  ui.answer(ui::vbOK);
  f.CmdSave_Click();
  EXPECT_EQ(lastMessage(), "数据修改保存完毕!");
  EXPECT_DOUBLE_EQ(vb::CDbl(conn().open(QStringLiteral("SELECT go FROM tKq_Data_Gz3 WHERE fCode = '002'"))[0]), 4.5);
  EXPECT_DOUBLE_EQ(vb::CDbl(conn().open(QStringLiteral("SELECT go FROM tKq_Data_Gz3 WHERE fCode = '001'"))[0]), 20.5);
}

// The line of the current table is chosen ("03" is table 3), else the first line.
TEST_P(PayWindows, ChooserPreselectsTheCurrentOrFirstTableWithinTheDepartmentAndCancelKeepsIt) {
  conn().execute(QStringLiteral("CREATE TABLE tgzb (fcode INTEGER, fName VARCHAR(20))"));
  conn().execute(QStringLiteral("INSERT INTO tgzb VALUES (1, '一'), (2, '二'), (3, '三'), (12, '十二')"));
  const struct {
    const char* payCode;
    const char* dept;
    const char* selected;
    int lines;
  } cases[] = {{"3", "", "3\t三", 4},      {"03", "", "3\t三", 4}, {"", "", "1\t一", 4},
               {"12", "1", "12\t十二", 2}, {"5", "1", "1\t一", 2},  {"1", "false-false", "1\t一", 4}};
  for (const auto& c : cases) {
    kq().PayCode = QString::fromUtf8(c.payCode);
    kq().deptLimit = QString::fromUtf8(c.dept);
    kq().selectFlag = 1;
    ui.onModal<shared::frmGz_Select>([&](shared::frmGz_Select& f) {
      EXPECT_EQ(f.List1->count(), c.lines) << c.payCode;
      // In a Qt list the current item need not be selected, so both are checked; a line that is
      // current but not highlighted would yield an empty string.
      EXPECT_EQ(f.List1->currentItem() && f.List1->currentItem()->isSelected() ? f.List1->currentItem()->text() : QString(),
                QString::fromUtf8(c.selected));
      f.asAssisPopup2_Click();
    });
    selectPayTable();
    // The flag was set to 1 before the call, so 0 shows that cancelling resets it. PayCode must
    // come back exactly as it was, "03" included, and is not rewritten as "3".
    EXPECT_EQ(kq().selectFlag, 0);
    EXPECT_EQ(kq().PayCode, QString::fromUtf8(c.payCode));
  }
}

// The values window without a current table opens the chooser first: OK without touching
// the line opens the first table; with no line chosen OK asks for one, and cancel leaves
// the window without a table.
TEST_P(PayWindows, ValuesWindowOpensTheTableTheChooserShows) {
  conn().execute(QStringLiteral("CREATE TABLE tgzb (fcode INTEGER, fName VARCHAR(20))"));
  conn().execute(QStringLiteral("INSERT INTO tgzb VALUES (1, '月薪'), (2, '周薪')"));
  savePayVars(conn(), QStringLiteral("1"), {{QStringLiteral("go"), QStringLiteral("出勤天"), QStringLiteral("全天"),
                                             QStringLiteral("整月"), QStringLiteral("出勤"), {}, 0}});
  // With no current table, loading the window opens the chooser, so the chooser's action is
  // registered before ensureLoaded() in both halves of the test.
  kq().PayCode.clear();
  kq().PayName.clear();
  {
    // asAssisPopup1 is the OK button and asAssisPopup2 the cancel button.
    ui.onModal<shared::frmGz_Select>([](shared::frmGz_Select& s) { s.asAssisPopup1_Click(); });
    frmKqTotal f;
    f.KqState = 0;
    f.ensureLoaded();
    EXPECT_EQ(kq().PayCode, "1");
    EXPECT_EQ(f.lblGzb->text(), "月薪 (2025年03月)");
    EXPECT_EQ(f.Grid1->GetText(3, 0), "出勤天");
    EXPECT_TRUE(f.cmdRefresh->isEnabled());
    EXPECT_TRUE(ui.shown().empty()) << lastMessage().toStdString();
  }
  kq().PayCode.clear();
  kq().PayName.clear();
  bool stayed = false;
  ui.answer(ui::vbOK);
  ui.onModal<shared::frmGz_Select>([&](shared::frmGz_Select& s) {
    // Clearing the selection undoes the preselected line, so OK has nothing to take. It then shows
    // the request and leaves the chooser open, which stayed records before cancel closes it.
    s.List1->clearSelection();
    s.asAssisPopup1_Click();
    stayed = s.isLoaded();
    s.asAssisPopup2_Click();
  });
  frmKqTotal f;
  f.ensureLoaded();
  EXPECT_EQ(ui.shownTexts(), QStringList{"请选择工资表!"});
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(kq().PayCode.isEmpty());
  // Without a table there is nothing to count, so the refresh button is disabled.
  EXPECT_FALSE(f.cmdRefresh->isEnabled());
}

// The values window names the month its values were counted for: after the attendance
// month moved on it still shows the last count's month until the values are counted again.
// Each row records month and way, and payroll's count again takes the way of the last one.
TEST_P(PayWindows, ValuesKnowTheMonthTheyWereCountedFor) {
  conn().execute(QStringLiteral("CREATE TABLE tgzb (fcode INTEGER, fName VARCHAR(20))"));
  conn().execute(QStringLiteral("INSERT INTO tgzb VALUES (3, '月薪表')"));
  savePayVars(conn(), QStringLiteral("3"), {{QStringLiteral("go"), QStringLiteral("出勤天"), QStringLiteral("全天"),
                                             QStringLiteral("整月"), QStringLiteral("出勤"), {}, 0}});
  // Each month has its own number of days, 20, 18 and 7, so a stored value tells which month was
  // counted.
  for (const auto& [month, days] : {std::pair{"3", 20}, {"4", 18}, {"5", 7}})
    conn().execute(QStringLiteral("INSERT INTO tKq_Data_Simple (fcode, depart, fYear, fmonth, goday) VALUES ('001', '1', '2025', ?, ?)"),
                   {QString::fromLatin1(month), days});
  conn().execute(QStringLiteral("DELETE FROM SystemSets"));
  conn().execute(QStringLiteral("INSERT INTO SystemSets (SysDate, sysDay) VALUES (?, 1)"), {QDate(2025, 3, 10)});
  // The text reads value, month, way: "20 202503 0" means 20 days counted for March 2025 from the
  // register.
  const auto stored = [&] {
    db::Recordset rs = conn().open(QStringLiteral("SELECT go, fKqMonth, fKqState FROM tKq_Data_Gz3"));
    return rs.EOF_() ? QStringLiteral("<none>")
                     : QString::number(vb::CDbl(rs[0])) + u' ' + rs[1].toString() + u' ' + rs[2].toString();
  };
  {
    frmKqTotal f;
    f.KqState = 0;
    f.ensureLoaded();
    EXPECT_EQ(f.lblGzb->text(), "月薪表 (2025年03月)") << "never counted: the month a count takes";
    ui.answer(ui::vbOK);
    f.cmdRefresh_Click();
    EXPECT_EQ(stored(), "20 202503 0");
  }
  // The month is closed: the attendance month is April, the values still March's.
  conn().execute(QStringLiteral("UPDATE SystemSets SET SysDate = ?"), {QDate(2025, 4, 1)});
  frmKqTotal f;
  f.KqState = 0;
  f.ensureLoaded();
  EXPECT_EQ(f.lblGzb->text(), "月薪表 (2025年03月)");
  EXPECT_EQ(f.Grid1->number(3, 1), 20);
  ui.answer(ui::vbOK);
  f.cmdRefresh_Click();
  EXPECT_EQ(f.lblGzb->text(), "月薪表 (2025年04月)");
  EXPECT_EQ(stored(), "18 202504 0");
  // The counted month is found under "03" as well, although the variables were saved under "3".
  EXPECT_EQ(shared::payVarCountedMonth(conn(), QStringLiteral("03")), "202504");

  // Saving the variables again keeps the values and what they were counted for.
  savePayVars(conn(), QStringLiteral("3"), {{QStringLiteral("go"), QStringLiteral("出勤天"), QStringLiteral("全天"),
                                             QStringLiteral("整月"), QStringLiteral("出勤"), {}, 0},
                                            {QStringLiteral("ill"), QStringLiteral("病假"), QStringLiteral("全天"),
                                             QStringLiteral("整月"), QStringLiteral("病假"), {}, 0}});
  EXPECT_EQ(stored(), "18 202504 0");
  // Counted again from payroll, the way of the last count (the register here, where the
  // day records hold nobody).
  EXPECT_TRUE(recountPayVariables(conn(), QDate(2025, 5, 1), 1, QStringLiteral("3"), {}));
  EXPECT_EQ(stored(), "7 202505 0");
  // These two columns stand beside the variables in the values table, so a variable of that name
  // would clash with them. The second spelling shows that case makes no difference.
  for (const char* own : {"fKqMonth", "fkqstate"})
    EXPECT_FALSE(checkPayVarCodes({{QString::fromLatin1(own), QStringLiteral("x"), {}, QStringLiteral("整月"),
                                    QStringLiteral("出勤"), {}, 0}})
                     .isEmpty())
        << own << " names no variable";
}

// Closing the chooser, by its button or as the window system closes it, chooses nothing,
// whatever an earlier choice left: the variables window does not open without a table, and
// a choice from the open window that was called off keeps the grid as the user left it.
TEST_P(PayWindows, AClosedChooserChoosesNothingAndOpensNothing) {
  conn().execute(QStringLiteral("CREATE TABLE tgzb (fcode INTEGER, fName VARCHAR(20))"));
  conn().execute(QStringLiteral("INSERT INTO tgzb VALUES (1, '月薪'), (2, '周薪')"));
  savePayVars(conn(), QStringLiteral("1"), {{QStringLiteral("go"), QStringLiteral("出勤天"), QStringLiteral("全天"),
                                             QStringLiteral("整月"), QStringLiteral("出勤"), {}, 0}});
  // Both ways of closing go through the same two situations: first with no current table, then
  // from a window already open on table 1.
  for (const bool byCloseBox : {true, false}) {
    const char* how = byCloseBox ? "close box" : "取消>>";
    kq().PayCode.clear();
    kq().PayName.clear();
    kq().selectFlag = 1;  // left from an earlier choice
    ui.onModal<shared::frmGz_Select>([&](shared::frmGz_Select& s) {
      if (!byCloseBox) s.asAssisPopup2_Click();  // else the driver closes it as the user does
    });
    {
      frmKqTotalSet f;
      f.KqState = 0;
      f.ensureLoaded();
      // Cancelling during load must leave the window unloaded, since it has no table whose
      // variables it could show.
      EXPECT_FALSE(f.isLoaded()) << how << ": the variables window does not open";
    }
    EXPECT_EQ(kq().selectFlag, 0) << how;
    EXPECT_TRUE(kq().PayCode.isEmpty()) << how;

    kq().PayCode = QStringLiteral("1");
    kq().PayName = QStringLiteral("月薪");
    kq().selectFlag = 1;
    frmKqTotalSet f;
    f.KqState = 0;
    f.ensureLoaded();
    ASSERT_EQ(f.Grid1->GetText(1, 1), "go") << how;
    // The edit is not saved. If the window read its table again after the chooser closed, the cell
    // would go back to go.
    f.Grid1->SetText(1, 1, QStringLiteral("edited"));
    ui.onModal<shared::frmGz_Select>([&](shared::frmGz_Select& s) {
      // Moving the highlight to table 2 must not count as a choice; only OK takes the line, so
      // PayCode stays 1.
      s.List1->setCurrentRow(1);  // another line highlighted, then not taken
      if (!byCloseBox) s.asAssisPopup2_Click();
    });
    f.CmdSelect_Click();
    EXPECT_EQ(kq().selectFlag, 0) << how;
    EXPECT_EQ(kq().PayCode, "1") << how;
    EXPECT_EQ(f.Grid1->GetText(1, 1), "edited") << how << ": the grid is not read again";
  }
  EXPECT_TRUE(ui.shown().empty()) << lastMessage().toStdString();
}

ZK_ON_BOTH_ENGINES(PayWindows);

// This test needs no database: runSteps gets its permission check and its window opener as
// functions, so both can be replaced by recorders.
TEST(PayWizard, ARefusedStepEndsThePassAndUntickedStepsAreNotChecked) {
  {
    // Qt widgets can be created only once an application object exists.
    testing::ensureApplication();
    frmKqStep f;
    f.ensureLoaded();
    testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmKqStep.png")));
  }
  std::array<bool, 7> ticked{true, true, true, true, true, true, true};
  QStringList checked, opened;
  // A result of 0 refuses a step and 1 allows it; only mnuKqArrangeDay is refused.
  const auto check = [&](const QString& model) -> int16_t {
    checked << model;
    return model == QLatin1String("mnuKqArrangeDay") ? 0 : 1;
  };
  const auto open = [&](const WindowRequest& r) { opened << r.form; };
  runSteps(ticked, -1, check, open);
  EXPECT_EQ(opened.join(QLatin1Char(' ')), "frmKqMachineTime frmKqDataOldLoad");
  // Two steps pass and open their windows, and the third is refused. The remaining four are ticked
  // as well, but the pass has ended, so they are not even checked.
  EXPECT_EQ(checked.size(), 3);

  // Only the steps at indexes 1, 5 and 6 are ticked. The names must be checked in that order, with
  // none for the unticked steps between them.
  ticked = {false, true, false, false, false, true, true};
  checked.clear();
  opened.clear();
  std::vector<WindowRequest> requests;
  runSteps(ticked, -1, [&](const QString& m) -> int16_t { checked << m; return 1; },
           [&](const WindowRequest& r) { requests.push_back(r); });
  EXPECT_EQ(checked.join(QLatin1Char(' ')), "mnuKqDataFileGet mnuKqDayQuiry mnuKqGzData");
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_TRUE(requests[0].props.empty());
  ASSERT_EQ(requests[2].props.size(), 1u);
  EXPECT_EQ(requests[2].form, "frmKqTotal");
  EXPECT_EQ(requests[2].props[0].first, "KqState");
  // The -1 given to runSteps arrives unchanged as the window's KqState.
  EXPECT_EQ(requests[2].props[0].second.toLong(), -1);
  // Here the property is 1 although both arguments are 0, so for the first step it is not simply a
  // copy of what was passed in.
  EXPECT_EQ(stepRequest(0, 0).props[0].second.toLong(), 1);
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
