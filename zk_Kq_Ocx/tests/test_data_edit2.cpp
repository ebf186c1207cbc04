// The record maintenance window on an account set: the day and month views, the editor
// it hands a row to, and the raw-punch window behind its right.
#include "KqAccountSetTest.h"

#include "db/Connect.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKqCardInput.h"
#include "zk_Kq_Ocx/frmKqDataEdit.h"
#include "zk_Kq_Ocx/frmKqDataEdit2.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

class DataEdit2 : public testing::AccountSetTest {
 protected:
  DataEdit2() {
    testing::ensureApplication();
    makeTables(conn());
    KqRecord& r = kq();
    r.UserName = QStringLiteral("张三");
    r.ZgName = QStringLiteral("张三");
    r.myPower = QString(350, QLatin1Char('1'));
    // A past period: today lies after it, so the day view opens on its last day.
    r.ThisDate = QDate(2026, 3, 10);
    r.ThisDay = 1;
    bindAccountSet(accountSet_);
    for (const char* t : {"tKq_Data_Day", "tRsBasic", "tRs_Bm", "tKq_Holiday_Set", "tKq_WorkTimes"})
      conn().execute(QStringLiteral("DELETE FROM %1").arg(t));
    conn().execute("INSERT INTO tKq_WorkTimes (fcode, fname) VALUES ('A', '白班')");
    conn().execute("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '生产部', 0), ('02', '办公室', 0)");
    // Two employees of one name; one out of service.
    conn().execute("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fzt, fother2) VALUES"
                   " ('001', '张三', '01', '生产部', 1, ''), ('004', '张三', '02', '办公室', 1, ''),"
                   " ('002', '李四', '01', '生产部', 1, ''), ('003', '王五', '01', '生产部', 0, '')");
    for (const char* code : {"001", "004", "003"})
      conn().execute("INSERT INTO tKq_Data_Day (fCode, fDate, fNum2, fTime1, fTime7) VALUES (?, '2026-03-31', 'A',"
                     " '08:00:00', '21:00:00')",
                     {QString::fromLatin1(code)});
    conn().execute("INSERT INTO tKq_Data_Day (fCode, fDate, fNum2, fTime1) VALUES ('001', '2026-03-01', 'A', '07:00:00'),"
                   " ('001', '2026-02-28', 'A', '07:00:00')");
  }
  static QStringList column(grid::Grid* g, int col) {
    QStringList out;
    for (int r = 1; r <= g->MaxRows(); ++r) out << g->GetText(col, r);
    return out;
  }
  ScopedRecord record_;
};

TEST_F(DataEdit2, DayViewListsInServiceDaysAndEditsTheRowsOwnEmployee) {
  testing::UiDriver ui;
  frmKqDataEdit2 f;
  f.State = 0;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), "考勤日报表");
  EXPECT_EQ(f.dtpDate1->date(), QDate(2026, 3, 31));
  EXPECT_TRUE(f.Grid1->ColHidden(1));
  EXPECT_FALSE(f.Grid1->ColHidden(2));
  // 002 has no row that day, 003 is out of service; fTime7 is not shown.
  EXPECT_EQ(column(f.Grid1, 2).join(','), "001,004");
  EXPECT_EQ(column(f.Grid1, 3).join(','), "张三,张三");
  EXPECT_EQ(column(f.Grid1, 6).join(','), "08:00:00,08:00:00");
  EXPECT_EQ(f.Grid1->MaxCols(), 11);

  f.cboDept->setCurrentIndex(f.cboDept->findText("办公室"));
  f.loadDayView();
  EXPECT_EQ(column(f.Grid1, 2).join(','), "004");
  f.cboDept->setCurrentIndex(0);
  f.loadDayView();

  // The second 张三 gets his own punches, not the first one's.
  f.Grid1->SetActiveCell(2, 2);
  ui.onModal<frmKqCardInput>([](frmKqCardInput& e) {
    EXPECT_EQ(e.State, 1);
    EXPECT_EQ(e.Text1->text(), "004");
    EXPECT_EQ(e.dptDate->date(), QDate(2026, 3, 31));
  });
  f.cmdCardInput_Click();
  EXPECT_TRUE(f.isEnabled());
}

TEST_F(DataEdit2, MonthViewShowsTheChosenEmployeesPeriodOnly) {
  testing::UiDriver ui;
  frmKqDataEdit2 f;
  f.State = 1;
  f.ensureLoaded();
  EXPECT_EQ(f.windowTitle(), "考勤个人月报");
  EXPECT_EQ(f.Grid1->MaxRows(), 0);
  EXPECT_TRUE(f.Grid1->ColHidden(2));
  EXPECT_FALSE(f.Grid1->ColHidden(1));
  f.txtCode->setText("001");
  f.txtCode_Enter();
  EXPECT_EQ(f.lblName->text(), "张三");
  EXPECT_EQ(column(f.Grid1, 1).join(','), "2026-03-01,2026-03-31");
  EXPECT_EQ(f.Grid1->ForeColor(1, 1), QColor(255, 0, 0));  // a Sunday
  EXPECT_EQ(column(f.Grid1, 2).join(','), ",");

  // A code out of service is refused, said, and empties the strip and the grid.
  f.txtCode->setText("003");
  ui.answer(ui::vbOK);
  f.txtCode_Enter();
  EXPECT_EQ(ui.shownTexts().join('|'), "无此员工编号，请重新输入");
  EXPECT_EQ(f.txtCode->text(), "");
  EXPECT_EQ(f.lblName->text(), "");
  EXPECT_EQ(f.Grid1->MaxRows(), 0);
}

// The month view by keys: the code typed and Enter shows that employee's month and moves on;
// no button takes the Enter (the punch editor stays shut).
TEST_F(DataEdit2, EnterInTheCodeBoxShowsTheMonthAndOpensNothing) {
  testing::UiDriver ui;  // fails any window or message that opens
  frmKqDataEdit2 f;
  f.State = 1;
  f.ensureLoaded();
  f.show();
  f.activateWindow();
  QApplication::setActiveWindow(&f);
  f.txtCode->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), f.txtCode);
  for (const QChar c : QStringLiteral("001")) testing::pressKey(Qt::Key_unknown, QString(c));
  testing::pressKey(Qt::Key_Return, QStringLiteral("\r"));
  QCoreApplication::processEvents();
  EXPECT_EQ(f.lblName->text(), "张三");
  EXPECT_EQ(column(f.Grid1, 1).join(','), "2026-03-01,2026-03-31");
  EXPECT_NE(QApplication::focusWidget(), f.txtCode);
  f.hide();
}

TEST_F(DataEdit2, RawPunchesOpenOnlyWithTheirRight) {
  int opened = 0;
  const WindowOpener before = plugWindow("frmKqDataOldChk", [&](const WindowRequest&) { ++opened; });
  {
    // The raw-punch right: its SerialNo, 225, counted from 1.
    kq().myPower = QString(350, QLatin1Char('1')).replace(224, 1, QLatin1Char('0'));
    testing::UiDriver ui;
    frmKqDataEdit2 f;
    f.State = 1;
    f.ensureLoaded();
    ui.answer(ui::vbOK);
    f.CmdQuiry_Click();
    EXPECT_EQ(ui.shownTexts().join('|'), "您无权进入!");
    EXPECT_EQ(opened, 0);
  }
  kq().myPower = QString(350, QLatin1Char('1'));
  testing::UiDriver ui;
  frmKqDataEdit2 f;
  f.State = 1;
  f.ensureLoaded();
  f.CmdQuiry_Click();
  EXPECT_EQ(opened, 1);
  plugWindow("frmKqDataOldChk", before);
}

}  // namespace
}  // namespace zk_Kq_Ocx::test

#include "testing/EngineFixture.h"

namespace zk_Kq_Ocx::test {
namespace {

// The punch times and both windows' queries on PostgreSQL: days bound as texts against
// the date column, the joins in parentheses, codes ordered by the dialect.
TEST(DataWindowsPg, PunchTimesAndViewsReadTheSameRows) {
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  ScopedRecord record;
  makeTables(pg.conn());
  kq().ThisDate = QDate(2026, 3, 10);
  kq().ThisDay = 1;
  kq().myPower = QString(350, QLatin1Char('1'));
  setKqConnection(pg.connection());
  pg.conn().execute("INSERT INTO tRsBasic (fCode, fName, fBmName, fzt) VALUES ('B2', '乙', '部', 1), ('a1', '甲', '部', 1)");
  pg.conn().execute("INSERT INTO tKq_Data_Day (fCode, fDate, fTime7) VALUES ('B2', '2026-03-31', '21:00:00')");
  writePunchTimes("B2", QDate(2026, 3, 31), {"08:00:00", "17:00:00", "", "", "", ""});
  writePunchTimes("a1", QDate(2026, 3, 31), {"09:00:00", "", "", "", "", ""});
  EXPECT_EQ(readPunchTimes("B2", QDate(2026, 3, 31)).join(','), "08:00:00,17:00:00,,,,");
  EXPECT_TRUE(readPunchTimes("B2", QDate(2026, 3, 30)).isEmpty());

  testing::UiDriver ui;
  ui.answer(ui::vbOK);  // no shifts defined
  frmKqDataEdit2 f;
  f.State = 0;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid1->MaxRows(), 2);
  EXPECT_EQ(f.Grid1->GetText(2, 1) + "," + f.Grid1->GetText(2, 2), "B2,a1");  // code order, as on SQLite
  EXPECT_EQ(f.Grid1->GetText(6, 1), "08:00:00");

  ui.answer(ui::vbOK);
  frmKqDataEdit q;
  q.State = 0;
  q.ensureLoaded();
  ASSERT_EQ(q.Grid1->MaxRows(), 2);
  EXPECT_EQ(q.Grid1->GetText(2, 2), "a1");
  EXPECT_EQ(q.Grid1->GetText(q.punchColumn(), 2), "09:00:00");
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
