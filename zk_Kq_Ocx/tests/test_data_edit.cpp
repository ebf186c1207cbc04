// The attendance data window on an account set: its three states, the rows it reads with
// their marks and totals, the filters, and the windows it opens.
#include "KqAccountSetTest.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKqBc.h"
#include "zk_Kq_Ocx/frmKqCardInput.h"
#include "zk_Kq_Ocx/frmKqDataEdit.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QDateEdit>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

class DataEdit : public testing::AccountSetTest {
 protected:
  DataEdit() {
    testing::ensureApplication();
    makeTables(conn());
    KqRecord& r = kq();
    r.UserName = QStringLiteral("张三");
    r.ZgName = QStringLiteral("张三");
    r.myPower = QString(350, QLatin1Char('1'));
    // A period in the past, so that it does not end today.
    r.ThisDate = QDate(2026, 3, 10);
    r.ThisDay = 1;
    bindAccountSet(accountSet_);
    for (const char* t : {"tKq_Data_Day", "tRsBasic", "tRs_Bm", "tKq_Holiday_Set", "tKq_WorkTimes"})
      conn().execute(QStringLiteral("DELETE FROM %1").arg(t));
    conn().execute("INSERT INTO tKq_WorkTimes (fcode, fname) VALUES ('A', '白班')");
    conn().execute("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '生产部', 0), ('0101', '一车间', 0),"
                   " ('02', '办公室', 0)");
    conn().execute("INSERT INTO tKq_Holiday_Set (fCode, fName) VALUES ('H1', '国庆节')");
    conn().execute("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fzt, fother2) VALUES"
                   " ('001', '张三', '0101', '一车间', 1, ''), ('002', '李四', '02', '办公室', 1, ''),"
                   " ('003', '王五', '02', '办公室', 0, '')");
    // 2026-03-01 is a Sunday.
    day("001", "2026-03-01", "A", "H1", 1, {7.5, 6.5, 0});
    day("001", "2026-03-02", "A", "", 0, {8});
    day("002", "2026-03-02", "A", "", 0, {1});
    day("003", "2026-03-02", "A", "", 0, {4});
  }
  void day(const QString& code, const QString& date, const QString& shift, const QString& jr, int report,
           const std::vector<double>& items) {
    conn().execute("INSERT INTO tKq_Data_Day (fCode, fDate, fNum2, fJrCode, fReport, t01, t02, t03, fTime1)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, '08:00:00')",
                   {code, date, shift, jr, report, items.size() > 0 ? items[0] : 0.0, items.size() > 1 ? items[1] : 0.0,
                    items.size() > 2 ? items[2] : 0.0});
  }
  static QStringList column(grid::Grid* g, int col) {
    QStringList out;
    for (int r = 1; r <= g->MaxRows(); ++r) out << g->GetText(col, r);
    return out;
  }
  static QStringList totals(const frmKqDataEdit& f) {
    QStringList out;
    for (int c = 6; c < f.punchColumn(); ++c) out << f.Grid2->GetText(c, 1);
    return out;
  }
  ScopedRecord record_;
};

TEST_F(DataEdit, QueryStateMarksRowsRoundsItemsAndTotalsWhatItShows) {
  testing::UiDriver ui;
  frmKqDataEdit f;
  f.State = 0;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), "考勤综合查询");
  EXPECT_EQ(f.dtpDate1->date(), QDate(2026, 3, 1));
  EXPECT_EQ(f.dtpDate2->date(), QDate(2026, 3, 31));
  ASSERT_EQ(f.itemCount, 6);
  // In-service employees only, by code and day.
  EXPECT_EQ(column(f.Grid1, 2).join(','), "001,001,002");
  EXPECT_EQ(column(f.Grid1, 1).join(','), "2026-03-01,2026-03-02,2026-03-02");
  EXPECT_EQ(column(f.Grid1, 3).join(','), "张三,张三,李四");
  EXPECT_EQ(column(f.Grid1, 5).join(','), "国庆节,,");
  // Halves to even, 0 blank.
  EXPECT_EQ(column(f.Grid1, 6).join(','), "8,8,1");
  EXPECT_EQ(column(f.Grid1, 7).join(','), "6,,");
  EXPECT_EQ(column(f.Grid1, 8).join(','), ",,");
  EXPECT_EQ(column(f.Grid1, f.punchColumn()).join(','), "08:00:00,08:00:00,08:00:00");
  EXPECT_EQ(totals(f).join(','), "17,6,0,0,0,0");
  EXPECT_EQ(f.Grid2->GetText(1, 1), "合  计");
  // Sunday red; the abnormal row yellow except its item cells.
  EXPECT_EQ(f.Grid1->ForeColor(1, 1), QColor(255, 0, 0));
  EXPECT_NE(f.Grid1->ForeColor(1, 2), QColor(255, 0, 0));
  EXPECT_EQ(f.Grid1->BackColor(2, 1), QColor(255, 255, 0));
  EXPECT_EQ(f.Grid1->BackColor(f.punchColumn(), 1), QColor(255, 255, 0));
  EXPECT_EQ(f.Grid1->BackColor(6, 1), QApplication::palette().color(QPalette::Button));
  EXPECT_NE(f.Grid1->BackColor(2, 2), QColor(255, 255, 0));

  // A parent department takes its sub-departments; the blank entry lifts the condition.
  f.cboDept->setCurrentIndex(f.cboDept->findText("生产部"));
  f.cmdRefresh_Click();
  EXPECT_EQ(column(f.Grid1, 2).join(','), "001,001");
  f.cboDept->setCurrentIndex(0);
  f.cmdRefresh_Click();
  EXPECT_EQ(f.Grid1->MaxRows(), 3);

  // A first date after the second: no rows, every total 0.
  f.dtpDate1->setDate(QDate(2026, 3, 20));
  f.dtpDate2->setDate(QDate(2026, 3, 2));
  EXPECT_EQ(f.Grid1->MaxRows(), 0);
  EXPECT_EQ(totals(f).join(','), "0,0,0,0,0,0");

  // Hiding the punch columns hides them under the totals too.
  f.chkListAll->setChecked(false);
  f.chkListAll_Click();
  EXPECT_TRUE(f.Grid1->ColHidden(f.punchColumn()));
  EXPECT_TRUE(f.Grid2->ColHidden(f.punchColumn() + 5));
}

TEST_F(DataEdit, DayReportAndMonthReportHideTheirColumnsAndChooseTheirRows) {
  {
    testing::UiDriver ui;
    frmKqDataEdit f;
    f.State = 1;
    f.ensureLoaded();
    EXPECT_EQ(f.windowTitle(), "考勤日报表");
    // Today lies outside the period: the period start.
    EXPECT_EQ(f.dtpDate1->date(), QDate(2026, 3, 1));
    EXPECT_TRUE(f.Grid1->ColHidden(1));
    EXPECT_TRUE(f.Grid2->ColHidden(1));
    EXPECT_EQ(f.Grid2->GetText(2, 1), "合  计");
    EXPECT_EQ(column(f.Grid1, 2).join(','), "001");
  }
  testing::UiDriver ui;
  frmKqDataEdit f;
  f.State = 2;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), "个人考勤月报");
  EXPECT_EQ(f.Grid1->MaxRows(), 0);
  for (int c : {2, 3}) {
    EXPECT_TRUE(f.Grid1->ColHidden(c));
    EXPECT_TRUE(f.Grid2->ColHidden(c));
  }
  f.txtCode->setText("001");
  f.txtCode_Enter();
  f.cboMonth->setCurrentIndex(2);
  f.cboMonth_Click();
  EXPECT_EQ(column(f.Grid1, 1).join(','), "2026-03-01,2026-03-02");
}

TEST_F(DataEdit, ShiftListOpensOnlyWithItsRight) {
  // The shift list's right: its SerialNo, 249, counted from 1.
  const QString refused = QString(350, QLatin1Char('1')).replace(248, 1, QLatin1Char('0'));
  kq().myPower = refused;
  {
    testing::UiDriver ui;
    frmKqDataEdit f;
    f.ensureLoaded();
    ui.answer(ui::vbOK);
    f.cmdBc_Click();  // a frmKqBc shown would fail the test: no handler is queued
    EXPECT_EQ(ui.shownTexts().join('|'), "您无权进入!");
  }
  kq().myPower = QString(350, QLatin1Char('1'));
  testing::UiDriver ui;
  frmKqDataEdit f;
  f.ensureLoaded();
  bool opened = false;
  ui.onModal<frmKqBc>([&](frmKqBc&) { opened = true; });
  f.cmdBc_Click();
  EXPECT_TRUE(opened);
}

TEST_F(DataEdit, RunAndEditorGetTheirDaysAndTheGridReadsAgain) {
  testing::UiDriver ui;
  frmKqDataEdit f;
  f.ensureLoaded();
  std::vector<std::pair<QString, vb::Variant>> props;
  const WindowOpener before = plugWindow("frmKqDataCalc", [&](const WindowRequest& r) {
    props = r.props;
    conn().execute("UPDATE tKq_Data_Day SET t01 = 3 WHERE fCode = '002'");
  });
  f.cmdKqCal_Click();
  plugWindow("frmKqDataCalc", before);
  ASSERT_EQ(props.size(), 3u);
  EXPECT_EQ(props[0].second.toDate(), QDate(2026, 3, 1));
  EXPECT_EQ(props[1].second.toDate(), QDate(2026, 3, 31));
  EXPECT_EQ(props[2].first, "State");
  EXPECT_EQ(props[2].second.toLong(), 1);
  EXPECT_EQ(column(f.Grid1, 6).join(','), "8,8,3");

  // The day report runs its one day; the month report its period.
  for (uint8_t state : {uint8_t(1), uint8_t(2)}) {
    frmKqDataEdit r;
    r.State = state;
    r.ensureLoaded();
    plugWindow("frmKqDataCalc", [&](const WindowRequest& req) { props = req.props; });
    r.cmdKqCal_Click();
    plugWindow("frmKqDataCalc", before);
    EXPECT_EQ(props[0].second.toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(props[1].second.toDate(), state == 1 ? QDate(2026, 3, 1) : QDate(2026, 3, 31));
  }

  f.Grid1->SetActiveCell(2, 2);
  ui.onModal<frmKqCardInput>([](frmKqCardInput& e) {
    EXPECT_EQ(e.State, 1);
    EXPECT_EQ(e.Text1->text(), "001");
    EXPECT_EQ(e.dptDate->date(), QDate(2026, 3, 2));
  });
  f.cmdCardInput_Click();
  EXPECT_TRUE(f.isEnabled());
}

// Shows the window, types the code into its code box and presses Enter, as the keyboard
// gives them to whatever has the focus.
void enterCodeByKeys(frmKqDataEdit& f, const QString& code) {
  f.show();
  f.activateWindow();
  QApplication::setActiveWindow(&f);
  f.txtCode->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), f.txtCode);
  for (const QChar c : code) testing::pressKey(Qt::Key_unknown, QString(c));
  testing::pressKey(Qt::Key_Return, QStringLiteral("\r"));
  QCoreApplication::processEvents();
}

bool gridHasFocus(const frmKqDataEdit& f) {
  QWidget* focus = QApplication::focusWidget();
  return focus && (focus == f.Grid1 || f.Grid1->isAncestorOf(focus));
}

// Typed into the code box and confirmed with Enter, as a clerk does: the code is looked up,
// the rows of that employee come up (the month in the monthly report) and the grid has the
// focus; no button takes the Enter (the punch editor stays shut).
TEST_F(DataEdit, EnterInTheCodeBoxLooksUpShowsTheRowsAndFocusesTheGrid) {
  for (uint8_t state : {uint8_t(0), uint8_t(2)}) {
    SCOPED_TRACE(int(state));
    testing::UiDriver ui;  // fails any window or message that opens
    frmKqDataEdit f;
    f.State = state;
    f.ensureLoaded();
    enterCodeByKeys(f, QStringLiteral("001"));
    EXPECT_EQ(f.txtCode->text(), "001");
    EXPECT_EQ(f.lblName->text(), "张三");
    EXPECT_EQ(f.lblDept->text(), "一车间");
    EXPECT_EQ(column(f.Grid1, 1).join(','), "2026-03-01,2026-03-02");
    if (state == 0) {
      EXPECT_EQ(column(f.Grid1, 2).join(','), "001,001");
    }
    EXPECT_TRUE(gridHasFocus(f));
    f.hide();
  }
}

// The same keys on either engine, on the library's tables alone.
class DataEditEngines : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing::ensureApplication();
    makeTables(conn());
    KqRecord& r = kq();
    r.UserName = r.ZgName = QStringLiteral("张三");
    r.myPower = QString(350, QLatin1Char('1'));
    r.ThisDate = QDate(2026, 3, 10);
    r.ThisDay = 1;
    r.SQLData = pg() ? 1 : 0;
    setKqConnection(conn_);
    conn().execute("INSERT INTO tKq_WorkTimes (fcode, fname) VALUES ('A', '白班')");
    conn().execute("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '仓储部', 0)");
    conn().execute("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fzt, fother2) VALUES"
                   " ('0006', '杨帆', '01', '仓储部', 1, ''), ('0007', '李四', '01', '仓储部', 1, '')");
    for (const char* day : {"2026-03-02", "2026-03-03", "2026-04-01"})
      conn().execute("INSERT INTO tKq_Data_Day (fCode, fDate, fNum2, fTime1) VALUES ('0006', ?, 'A', '08:00:00'),"
                     " ('0007', ?, 'A', '08:10:00')",
                     {QString::fromLatin1(day), QString::fromLatin1(day)});
  }
  static QStringList column(grid::Grid* g, int col) {
    QStringList out;
    for (int r = 1; r <= g->MaxRows(); ++r) out << g->GetText(col, r);
    return out;
  }
  ScopedRecord record_;
};

TEST_P(DataEditEngines, EnterInTheCodeBoxLooksUpOnEitherEngine) {
  for (uint8_t state : {uint8_t(0), uint8_t(2)}) {
    SCOPED_TRACE(int(state));
    testing::UiDriver ui;
    frmKqDataEdit f;
    f.State = state;
    f.ensureLoaded();
    enterCodeByKeys(f, QStringLiteral("0006"));
    EXPECT_EQ(f.lblName->text(), "杨帆");
    EXPECT_EQ(column(f.Grid1, 1).join(','), "2026-03-02,2026-03-03");
    EXPECT_EQ(column(f.Grid1, 2).join(','), "0006,0006");
    EXPECT_TRUE(gridHasFocus(f));
    f.hide();
  }
}

ZK_ON_BOTH_ENGINES(DataEditEngines);

}  // namespace
}  // namespace zk_Kq_Ocx::test
