// The attendance windows as a user reaches them: what the boxes take and show, and what
// reaches the windows a step or button opens.
#include "GridFit.h"
#include "KqAccountSetTest.h"

#include "com/Registry.h"
#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/Screenshot.h"
#include "testing/TextFit.h"
#include "testing/UiDriver.h"
#include "ui/ByteLimit.h"
#include "ui/MsgBox.h"
#include "vb/Conv.h"
#include "zk_Kq_Ocx/frmKqArrange.h"
#include "zk_Kq_Ocx/frmKqCardInput.h"
#include "zk_Kq_Ocx/frmKqCardLost.h"
#include "zk_Kq_Ocx/frmKqDataCalc.h"
#include "zk_Kq_Ocx/frmKqDataEdit.h"
#include "zk_Kq_Ocx/frmKqDataEdit2.h"
#include "zk_Kq_Ocx/frmKqDataOldLoad.h"
#include "zk_Kq_Ocx/frmKqHolidaySet.h"
#include "zk_Kq_Ocx/frmKqIDComp.h"
#include "zk_Kq_Ocx/frmKqMachineSelect.h"
#include "zk_Kq_Ocx/frmKqMachineSet.h"
#include "zk_Kq_Ocx/frmKqMachineTime.h"
#include "zk_Kq_Ocx/frmKqStep.h"
#include "zk_Kq_Ocx/frmKqDataOldChk.h"
#include "zk_Kq_Ocx/frmKqDataOldChkIn.h"
#include "zk_Kq_Ocx/frmKqDataOldInput.h"
#include "zk_Kq_Ocx/frmKqTotal.h"
#include "zk_Kq_Ocx/frmkqHoliday.h"
#include "zk_Kq_Ocx/mdlKqGz.h"
#include "zkInform/zkInform.h"
#include "zk_Load/Csv.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"
#include "zk_Kq_Ocx/zkKq.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>

#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// A punch file as the clocks' software writes it, in GBK.
void writePunchFile(const QString& path, const QString& text) {
  QFile f(path);
  // A fatal assertion in a void helper leaves only the helper, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE; otherwise the test would go on with no file to import.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(zk_Load::toGbk(text));
}

// The helpers are called by each test that wants the month, not from SetUp, so tests such as the
// punch entry or the values window can insert employee 001 themselves without meeting these rows.
class Accept : public PunchSetTest {
 protected:
  // Two clocks, two departments, six employees with cards, and March 2026 of day records
  // (every seventh a late, abnormal day) and raw punches.
  void generateMonth() {
    conn().execute("INSERT INTO tKq_Machine (fMachineID, fcode, fLocation, fPortComm, fPortRate, fPortData, fPortOdd,"
                   " fPortStop) VALUES ('0001', '1', '大门', 0, 3, 4, 2, 0), ('0002', '2', '车间', 0, 3, 4, 2, 0)");
    // Emptied first, so that the two departments below are the only ones whatever the account set
    // held before.
    conn().execute("DELETE FROM tRs_Bm");
    conn().execute("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '生产部', 0), ('02', '办公室', 0)");
    conn().execute("DELETE FROM tKq_WorkTimes");
    conn().execute("INSERT INTO tKq_WorkTimes (fcode, fname) VALUES ('A', '白班')");
    const char* names[] = {"张三", "李四", "王五", "赵六", "钱七", "孙八"};
    for (int e = 0; e < 6; ++e) {
      // Codes are padded to three digits and cards to six: e = 0 gives employee 001 with card
      // 000011, e = 5 gives 006 with card 000016. The first three belong to 生产部 and the rest to
      // 办公室. Later tests name these codes, names and departments literally.
      const QString code = QStringLiteral("%1").arg(e + 1, 3, 10, QLatin1Char('0'));
      conn().execute("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fKqCardID, fzt) VALUES (?, ?, ?, ?, ?, 1)",
                     {code, QString::fromUtf8(names[e]), e < 3 ? "01" : "02", e < 3 ? "生产部" : "办公室",
                      QStringLiteral("%1").arg(e + 11, 6, 10, QLatin1Char('0'))});
      for (int d = 1; d <= 31; ++d) {
        const QDate day(2026, 3, d);
        // The late days move with the employee: 001 (e = 0) is late on 7, 14, 21 and 28 March, 002
        // (e = 1) on 6, 13, 20 and 27 March. Nobody is late on the 1st, as e stops at 5. The menu
        // test relies on 001 being late on the 7th.
        const bool late = (d + e) % 7 == 0;
        conn().execute("INSERT INTO tKq_Data_Day (fCode, fDate, fNum2, fReport, t01, t02, fTime1, fTime2)"
                       " VALUES (?, ?, 'A', ?, ?, ?, ?, '17:30:00')",
                       {code, day, late ? 1 : 0, 8.0, late ? 0.5 : 0.0, late ? "08:20:00" : "07:55:00"});
        // The raw punch is 07:55 on late days too; lateness is carried by the day record alone, so
        // a test must not look for it here.
        conn().execute("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES (?, ?, '07:55:00', '操作员')",
                       {code, day});
      }
    }
  }
  // The generated month as the current period (10 March 2026), linked to salary table 3
  // (月薪表), whose variable "出勤天" sums item t01 over the whole month.
  void generateMonthWithPayLink() {
    generateMonth();
    // The employees and day records carry no period of their own; this date is what makes March
    // 2026 the current one, so it has to match the month generated above.
    kq().ThisDate = QDate(2026, 3, 10);
    kq().PayCode = QStringLiteral("3");
    kq().PayName = QStringLiteral("月薪表");
    // The braces fill the variable by position, its code and name first. The code go is also the
    // column of tKq_Data_Gz3 that the tests write, and the 3 in that table's name is the PayCode
    // set above, so the three must change together.
    savePayVars(conn(), QStringLiteral("3"), {{QStringLiteral("go"), QStringLiteral("出勤天"), {}, QStringLiteral("整月"),
                                               QStringLiteral("t01"), {}, 0}});
  }
};

// The entry boxes limit what is typed, not what the window shows of a stored employee.
TEST_F(Accept, PunchEntryShowsAStoredEmployeeWholeAndLimitsTyping) {
  // Chinese characters take at least two bytes each in GBK or UTF-8, so this name is far beyond
  // the ten bytes the boxes accept. A limit that also cut text set by the program would show a
  // shortened name here.
  const QString name = QStringLiteral("阿依古丽·买买提明娜");  // eleven characters
  conn().execute("INSERT INTO tRsBasic (fCode, fName, fBmName, fKqCardID, fzt) VALUES ('001', ?, '销售', '000077', 1)",
                 {name});
  frmKqDataOldInput f;
  // The mode is set before ensureLoaded, so that it is already in place while the window loads.
  f.ActionType = 1;
  f.ensureLoaded();
  for (QLineEdit* box : {f.TxtCardID, f.TxtCode, f.TxtName}) {
    EXPECT_EQ(ui::byteLimit(box), 10) << box->objectName().toStdString();
  }
  f.TxtCode->setText(QStringLiteral("001"));
  // The validation is called directly, as leaving the box would do. Only the code has been
  // entered, so the name must come from the stored employee, both in the box and in the shared
  // record that other windows read.
  ASSERT_TRUE(f.TxtCode_Validate());
  EXPECT_EQ(f.TxtName->text(), name);
  EXPECT_EQ(kq().curStaffName, name);
}

// Every window of the clocks, cards, punches and data menus opened as the menu opens it,
// over a generated month, and pictured.
TEST_F(Accept, MenuWindowsOpenOverAGeneratedMonth) {
  registerControls();
  kq().myPower = QString(350, QLatin1Char('1'));
  generateMonth();
  kq().ThisDate = QDate(2026, 3, 10);
  const QDir shots(QDir::temp().filePath(QStringLiteral("zk_accept_rd")));
  // The model, its window's caption, and the handler that pictures the window.
  QString title, shotName;
  // Runs while the window is open and leaves its caption in title, which the loop compares once
  // openWindow has returned. The cut texts are joined and compared with an empty string, so a
  // failure prints the texts that do not fit.
  const auto shoot = [&](ui::Form& f) {
    title = f.windowTitle();
    EXPECT_EQ(cutTexts(f).join(u'|').toStdString(), "") << shotName.toStdString();
    EXPECT_TRUE(testing::grabPng(f, shots.filePath(shotName + QStringLiteral(".png"))));
  };
  // The null pointer is never followed; it only carries the window's type into the lambda, which
  // cannot be given a template argument conveniently at the call. The result is a function that,
  // when the loop calls it, registers a picturing handler for that type.
  const auto as = [&]<class F>(F*) { return [&] { ui.onModal<F>([&](F& f) { shoot(f); }); }; };
  const struct {
    const char* model;
    const char* caption;
    std::function<void()> expect;
  } cases[] = {
      {"mnuKqMachineSelect", "考勤机选型", as((frmKqMachineSelect*)nullptr)},
      {"mnuKqMachineFile", "考勤机档案管理", as((frmKqMachineSet*)nullptr)},
      {"mnuKqMachineCom", "考勤机档案管理", as((frmKqMachineSet*)nullptr)},
      {"mnuKqMachineTime", "设置考勤机时钟", as((frmKqMachineTime*)nullptr)},
      {"mnuKqDataOldClear", "清空考勤机数据", as((frmKqMachineTime*)nullptr)},
      {"mnuKqIDSet", "职员工号与卡号对照表", as((frmKqIDComp*)nullptr)},
      {"mnuKqIDLogin", "卡号挂失", as((frmKqCardLost*)nullptr)},
      {"mnuKqDataFileGet", "考勤机数据文件引入", as((frmKqDataOldLoad*)nullptr)},
      {"mnuKqDataOldDay", "考勤日报表", as((frmKqDataEdit2*)nullptr)},
      {"mnuKqDataOldMonth", "考勤个人月报",
       [&] {
         ui.onModal<frmKqDataEdit2>([&](frmKqDataEdit2& f) {
           f.txtCode->setText(QStringLiteral("001"));
           f.txtCode_Enter();
           shoot(f);
           // One employee over March gives one row for each day. A failed ASSERT leaves just this
           // handler, and the caption check after openWindow still runs.
           ASSERT_EQ(f.Grid1->MaxRows(), 31);
           // The day and the punch times are shown whole.
           for (int col : {1, 6, 7}) {
             const QString text = f.Grid1->GetText(col, 1);
             // The grid's column width is in its own unit, so it is turned into pixels before
             // being compared with the drawn text. Eight pixels are kept for margins: a text of 60
             // pixels needs a column of at least 68.
             EXPECT_GE(f.Grid1->colWidthToPixels(f.Grid1->ColWidth(col)),
                       f.Grid1->fontMetrics().horizontalAdvance(text) + 8)
                 << text.toStdString();
           }
         });
       }},
      {"mnuKqDayQuiry", "考勤综合查询",
       [&] {
         ui.onModal<frmKqDataEdit>([&](frmKqDataEdit& f) {
           shoot(f);
           // Six employees with 31 days each, 186 rows: the window opens on the whole period and
           // all employees.
           ASSERT_EQ(f.Grid1->MaxRows(), 6 * 31);
           // The day and the punch times are shown whole, not cut off.
           for (int col : {1, f.punchColumn(), f.punchColumn() + 1}) {
             // The punch columns are asked of the window instead of being written as numbers, so
             // the check follows them if columns are added before them.
             const QString text = f.Grid1->GetText(col, 1);
             EXPECT_GE(f.Grid1->colWidthToPixels(f.Grid1->ColWidth(col)),
                       f.Grid1->fontMetrics().horizontalAdvance(text) + 8)
                 << text.toStdString();
           }
           f.cmdMemo_Click();  // the legend over the colours
           EXPECT_TRUE(f.fraMemo->isVisible());
           EXPECT_TRUE(testing::grabPng(f, shots.filePath(QStringLiteral("mnuKqDayQuiry_legend.png"))));
           f.cmdMemo_Click();
           // The punch time editor on an abnormal day.
           f.Grid1->SetActiveCell(2, 7);
           // Row 7 is employee 001 on 7 March, a late day by the rule of generateMonth. The flag
           // is needed because expectations inside a handler that never runs cannot fail; without
           // it a button that opened nothing would pass.
           bool edited = false;
           ui.onModal<frmKqCardInput>([&](frmKqCardInput& e) {
             edited = true;
             EXPECT_EQ(e.Text1->text(), "001");
             EXPECT_TRUE(testing::grabPng(e, shots.filePath(QStringLiteral("frmKqCardInput.png"))));
           });
           f.cmdCardInput_Click();
           EXPECT_TRUE(edited);
         });
       }},
      {"mnuKqDayReport", "考勤日报表", as((frmKqDataEdit*)nullptr)},
      {"mnuKqDayMonth", "个人考勤月报",
       [&] {
         ui.onModal<frmKqDataEdit>([&](frmKqDataEdit& f) {
           shoot(f);
           // The month lists stay inside the window, however narrow the screen makes it.
           for (QWidget* w : {static_cast<QWidget*>(f.lblYm), static_cast<QWidget*>(f.cboYear),
                              static_cast<QWidget*>(f.cboMonth)}) {
             // rect() is in the window's own coordinates and geometry() in those of the widget's
             // parent, so the comparison holds while these three are direct children of the
             // window.
             EXPECT_TRUE(f.rect().contains(w->geometry())) << w->objectName().toStdString();
           }
         });
       }},
  };
  for (const auto& c : cases) {
    const std::optional<WindowRequest> request = windowRequest(QString::fromLatin1(c.model), 0);
    ASSERT_TRUE(request) << c.model;
    // Neighbouring cases can share a caption, as the two for 考勤机档案管理 do. Without clearing, a
    // window that failed to open would pass on the caption left by the case before.
    title.clear();
    shotName = QString::fromLatin1(c.model);
    // The handler must be registered before openWindow, since it has to act while the window is
    // open. The picture's name is set earlier still, because the handler uses it.
    c.expect();
    openWindow(*request);
    EXPECT_EQ(title, QString::fromUtf8(c.caption)) << c.model;
  }
}

// "考勤统计" of the query state opens the daily run over the shown days with steps 5 and 6
// ticked, and the grid reads its rows again afterwards.
TEST_F(Accept, DataWindowOpensTheRunWithItsLastTwoSteps) {
  registerControls();
  generateMonth();
  kq().ThisDate = QDate(2026, 3, 10);
  frmKqDataEdit f;
  f.ensureLoaded();
  f.dtpDate1->setDate(QDate(2026, 3, 2));
  f.dtpDate2->setDate(QDate(2026, 3, 9));
  bool opened = false;
  ui.onModal<frmKqDataCalc>([&](frmKqDataCalc& c) {
    opened = true;
    EXPECT_EQ(c.dtpDate1->date(), QDate(2026, 3, 2));
    EXPECT_EQ(c.dtpDate2->date(), QDate(2026, 3, 9));
    for (int i = 0; i < 6; ++i) {
      // The boxes count from 0, so indexes 4 and 5 are steps 5 and 6; the first four must be
      // clear.
      EXPECT_EQ(c.chkAddTime[i]->isChecked(), i >= 4) << i;
    }
    // Changes a value behind the grid's back while the run window is open: t01 was generated as 8.
    // Row 1 is employee 001 on 2 March, the first day shown, so it reads 3 afterwards only if the
    // grid fetched its rows again.
    conn().execute("UPDATE tKq_Data_Day SET t01 = 3 WHERE fCode = '001' AND fDate = '2026-03-02'");
  });
  f.cmdKqCal_Click();
  EXPECT_TRUE(opened);
  EXPECT_EQ(f.Grid1->GetText(6, 1), "3");
}

// The wizard's seven steps open their windows through the library's openers with the
// values the steps hand them.
TEST_F(Accept, WizardStepsOpenTheirWindowsWithTheirValues) {
  registerControls();
  generateMonthWithPayLink();
  // Each handler appends one entry as its window opens, so the comparison at the end checks the
  // order of the steps as well as the values they hand over.
  QStringList seen;
  ui.onModal<frmKqMachineTime>([&](frmKqMachineTime& f) { seen << f.windowTitle(); });
  ui.onModal<frmKqDataOldLoad>([&](frmKqDataOldLoad& f) { seen << f.windowTitle(); });
  ui.onModal<frmKqArrange>([&](frmKqArrange& f) { seen << QStringLiteral("排班%1").arg(f.State); });
  ui.onModal<frmKqHolidaySet>([&](frmKqHolidaySet& f) { seen << QStringLiteral("假日%1").arg(f.Grid1->MaxRows()); });
  ui.onModal<frmKqDataCalc>([&](frmKqDataCalc& f) {
    int ticked = 0;
    // A ticked box adds one, so all six give "计算6"; the two dates after it show that the run
    // covers the whole period.
    for (QCheckBox* c : f.chkAddTime) ticked += c->isChecked();
    seen << QStringLiteral("计算%1 %2..%3").arg(ticked).arg(f.dtpDate1->date().toString(Qt::ISODate),
                                                         f.dtpDate2->date().toString(Qt::ISODate));
  });
  ui.onModal<frmKqDataEdit>([&](frmKqDataEdit& f) { seen << f.windowTitle(); });
  ui.onModal<frmKqTotal>([&](frmKqTotal& f) { seen << QStringLiteral("变量%1").arg(f.KqState); });
  // This single holiday with one detail row is what makes the holiday window's grid report "假日1".
  conn().execute("INSERT INTO tKq_Holiday_Set (fCode, fName) VALUES ('H', '年假')");
  conn().execute("INSERT INTO tKq_Holiday_Detail (fCode, fName, fWay, fDate1, fDate2) VALUES ('H', '年假', 0, '2026-03-05', '2026-03-06')");
  // All seven steps are switched on. The first function answers 1 to each text it is given, and
  // the second passes each request to openWindow, so the real windows open and meet the handlers
  // above.
  runSteps({true, true, true, true, true, true, true}, -1, [](const QString&) -> int16_t { return 1; },
           [](const WindowRequest& r) { openWindow(r); });
  // The first entry is a title because frmKqMachineTime serves both setting the clocks and
  // clearing them; the caption tells which of the two was opened.
  EXPECT_EQ(seen, (QStringList{"清空考勤机数据", "考勤机数据文件引入", "排班0", "假日1", "计算6 2026-03-01..2026-03-31",
                               "考勤综合查询", "变量-1"}));
}

// The maintenance window checks in the day it shows when its date is ticked, else the period.
TEST_F(Accept, MaintenanceChecksInItsPickedDayOrThePeriod) {
  generateMonth();
  kq().ThisDate = QDate(2026, 3, 10);
  frmKqDataOldChk f;
  f.ensureLoaded();
  for (const bool day : {true, false}) {
    f.ChkDate->setChecked(day);
    // The day is set in both passes. In the second, with the box clear, 12 March must be ignored
    // and the period of ThisDate, 1 to 31 March, used instead.
    f.DTPDate1->setDate(QDate(2026, 3, 12));
    // Declared inside the loop, so both dates start invalid in each pass and a window that does
    // not open fails the comparison.
    QDate first, last;
    ui.onModal<frmKqDataOldChkIn>([&](frmKqDataOldChkIn& c) {
      first = c.DTPTime1->date();
      last = c.DTPTime2->date();
    });
    f.CmdSet_Click();
    EXPECT_EQ(first, day ? QDate(2026, 3, 12) : QDate(2026, 3, 1));
    EXPECT_EQ(last, day ? QDate(2026, 3, 12) : QDate(2026, 3, 31));
  }
}

// Edited values are saved all or not at all.
TEST_F(Accept, ValuesWindowSavesEditedRowsInOneGo) {
  conn().execute("INSERT INTO tRsBasic (fCode, fName, fzt) VALUES ('001', '李红', 1), ('002', '王五', 1)");
  kq().PayCode = QStringLiteral("3");
  kq().PayName = QStringLiteral("月薪表");
  savePayVars(conn(), QStringLiteral("3"), {{QStringLiteral("go"), QStringLiteral("出勤天"), QStringLiteral("全天"),
                                             QStringLiteral("整月"), QStringLiteral("出勤"), {}, 0}});
  conn().execute("INSERT INTO tKq_Data_Gz3 (fCode, go) VALUES ('001', 20), ('002', 21)");
  // The trigger refuses the update of 002 but lets 001 through. A save that kept each row as it
  // went would leave 001 at 5.5; the unchanged 20 at the end shows that the whole save was undone.
  conn().execute("CREATE TRIGGER gz3_refuse BEFORE UPDATE ON tKq_Data_Gz3 WHEN NEW.fCode = '002'"
                 " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  frmKqTotal f;
  f.KqState = 0;
  f.ensureLoaded();
  ASSERT_EQ(f.Grid1->MaxRows(), 2);
  f.cmdChg_Click();
  for (int row : {1, 2}) {
    f.Grid1->SetValue(3, row, 5.5);
    // The change handler is called by hand after SetValue, to stand for a user's edit of the cell.
    f.Grid1_Change(3, row);
  }
  // The reply is queued before the save, because the message box appears inside the click.
  ui.answer(ui::vbOK);
  f.CmdSave_Click();
  EXPECT_EQ(ui.shownTexts().last(), "数据存盘错误，操作取消！");
  // Read from the table and not from the grid, where the edited 5.5 was put.
  db::Recordset r = conn().open("SELECT fCode, go FROM tKq_Data_Gz3 ORDER BY fCode");
  QStringList values;
  for (; !r.EOF_(); r.MoveNext()) values << r[0].toString() + u'=' + QString::number(vb::CDbl(r[1]));
  EXPECT_EQ(values, (QStringList{"001=20", "002=21"}));
}

// The import preview shows the day, the time and a card of ten digits whole.
TEST_F(Accept, ImportPreviewShowsItsItemsWhole) {
  // The card length is set before the window loads, to match the ten digits at the end of the
  // punch line. That line holds 2026-03-05, 08:12, the text 早班 and then the card.
  conn().execute("UPDATE tKq_Rule SET fKqIDLenth = 10");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("punch.txt"));
  ASSERT_NO_FATAL_FAILURE(writePunchFile(file, QStringLiteral("202603050812早班8800000011\r\n")));
  frmKqDataOldLoad f;
  f.ensureLoaded();
  f.TxtPath->setText(file);
  f.importPunchFile();
  // Fatal, since the checks below read row 1 and mean nothing without it.
  ASSERT_EQ(f.Grid2->MaxRows(), 1);
  EXPECT_EQ(f.Grid2->GetText(6, 1), "8800000011");
  for (int col : {3, 4, 6}) {
    const QString text = f.Grid2->GetText(col, 1);
    EXPECT_GE(f.Grid2->colWidthToPixels(f.Grid2->ColWidth(col)), f.Grid2->fontMetrics().horizontalAdvance(text) + 8)
        << text.toStdString();
  }
}

// The import window cannot be resized: its layout list shows every column and heading
// side by side at the window's one size.
TEST_F(Accept, ImportLayoutShowsEveryItemAndColumnWhole) {
  frmKqDataOldLoad f;
  f.ensureLoaded();
  // An empty list has no text to cut and would pass the next check without testing anything.
  ASSERT_GT(f.Grid1->MaxRows(), 0);
  EXPECT_EQ(testing::cutColumns(f, *f.Grid1->view(), {0, 1, 2, 3}).join(u'|').toStdString(), "");
  // The result is not checked, so a picture that cannot be written does not fail the test.
  testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_sizes_frmKqDataOldLoad.png")));
}

// Stands in for the print control: keeps the title and the print variables it is lent.
class PrintRecorder : public QObject, public com::Control {
 public:
  // Keeps the title alone but answers true for every property, so the printing window can set
  // whatever it likes.
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name == QLatin1String("myName")) title = value.toString();
    return true;
  }
  // The print variables are read at this moment, so a window has to set PFunt before it calls
  // Refresh. Counting the calls lets the test tell one print from none or several.
  void Refresh() override {
    fields = property("PFunt").toStringList();
    ++prints;
  }
  // Static because the factory makes the control and the test never holds the object; the values
  // must also outlive the window that printed. They therefore carry over from one print to the
  // next until they are reset.
  static inline QStringList fields;
  static inline QString title;
  static inline int prints = 0;
};

// Each window's print hands the print control its title and print variables.
TEST_F(Accept, PrintsCarryTheirTitlesAndVariables) {
  // The factory object is a local of the test, so it stays in place through every case below, each
  // of which builds its own window.
  com::ScopedFactory factory(QStringLiteral("zkPrint_ADO.zkPrint"), [] { return std::make_unique<PrintRecorder>(); });
  zkInform::registerControls();
  generateMonthWithPayLink();
  // This row and the next fill two lists that the generated month leaves empty, the pay variables
  // and the period's holidays.
  conn().execute("INSERT INTO tKq_Data_Gz3 (fCode, go) VALUES ('001', 22)");
  conn().execute("INSERT INTO tKq_Holiday_Tmp (fDate, fRsCode, fJrCode) VALUES ('2026-03-08', '001', 'H')");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("punch.txt"));
  // Here the card has six digits, 000011, which is the card generated for employee 001.
  ASSERT_NO_FATAL_FAILURE(writePunchFile(file, QStringLiteral("202603050812早班000011\r\n")));
  // The expected fields alternate a name and its value, such as 文件 followed by the path of the
  // punch file. The order matters, since the lists are compared whole.
  const struct {
    const char* title;
    QStringList fields;
    std::function<void()> print;
  } cases[] = {
      {"员工卡号对照表", {"组别", "", "部门名称", ""},
       [] {
         frmKqIDComp f;
         f.ensureLoaded();
         f.cmdPrint_Click();
       }},
      {"原始刷卡数据表", {"组别", "", "部门名称", ""},
       [] {
         frmKqDataOldChk f;
         f.ensureLoaded();
         f.cmdPrint_Click();
       }},
      {"外部考勤数据读入", {"文件", file},
       [&] {
         frmKqDataOldLoad f;
         f.ensureLoaded();
         f.TxtPath->setText(file);
         f.importPunchFile();
         // A failure here leaves only this function before anything is printed, so the count of
         // prints in the loop fails as well.
         ASSERT_EQ(f.Grid2->MaxRows(), 1);
         f.cmdPrint_Click();
       }},
      {"本期假日名单", {},
       [] {
         frmkqHoliday f;
         f.ensureLoaded();
         f.cmdPrintList_Click();
       }},
      {"考勤综合查询", {"日期", "2026-03-01 至 2026-03-31", "部门", "<<所有部门>>", "员工", "<<所有员工>>"},
       [] {
         frmKqDataEdit f;
         f.ensureLoaded();
         f.dtpDate1->setDate(QDate(2026, 3, 1));
         f.dtpDate2->setDate(QDate(2026, 3, 31));
         f.cmdPrint_Click();
       }},
      {"考勤综合查询", {"日期", "2026-03-01 至 2026-03-31", "部门", "<<所有部门>>", "员工", "002 李四"},
       [] {
         frmKqDataEdit f;
         f.ensureLoaded();
         f.dtpDate1->setDate(QDate(2026, 3, 1));
         f.dtpDate2->setDate(QDate(2026, 3, 31));
         f.txtCode->setText(QStringLiteral("002"));
         // Setting the text is not enough for the test; the handler is run as Enter would run it.
         // The print then shows the code with the name found for it, "002 李四", in place of all
         // employees.
         f.txtCode_Enter();
         f.cmdPrint_Click();
       }},
      {"考勤记录日报表", {"日期", "2026-03-05", "部门", "<<所有部门>>"},
       [] {
         frmKqDataEdit2 f;
         f.ensureLoaded();
         f.dtpDate1->setDate(QDate(2026, 3, 5));
         f.cmdPrint_Click();
       }},
      {"考勤记录个人月报", {"工号", "003", "姓名", "王五", "部门", "生产部", "月份", "2026年3月"},
       [] {
         frmKqDataEdit2 f;
         // State 1 makes the same window the monthly report of one person, with other print
         // variables than the daily report above. It is set before loading. Employee 003 is the
         // third generated, hence 王五 of 生产部.
         f.State = 1;
         f.ensureLoaded();
         f.txtCode->setText(QStringLiteral("003"));
         f.txtCode_Enter();
         f.cmdPrint_Click();
       }},
      {"考勤数据-工资变量表", {"工资表", "月薪表 (2000年01月)"},  // the month of the account set's settings
       [] {
         frmKqTotal f;
         f.KqState = 1;
         f.ensureLoaded();
         f.cmdPrint_Click();
       }},
  };
  for (const auto& c : cases) {
    // The count and the fields are cleared for each case, while the title is not; a case that
    // printed nothing is caught by the count, not by a leftover title.
    PrintRecorder::prints = 0;
    PrintRecorder::fields.clear();
    c.print();
    EXPECT_EQ(PrintRecorder::prints, 1) << c.title;
    EXPECT_EQ(PrintRecorder::title, QString::fromUtf8(c.title));
    EXPECT_EQ(PrintRecorder::fields, c.fields) << c.title;
  }
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
