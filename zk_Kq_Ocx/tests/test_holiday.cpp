// Holiday types and registrations: cycle texts, box rules, the stored rows on both
// engines, and the holiday window on a fresh account set.
#include "KqSetTest.h"
#include "KqAccountSetTest.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/KqTimeBox.h"
#include "zk_Kq_Ocx/frmKqHolidaySet.h"
#include "zk_Kq_Ocx/mdlKqHoliday.h"
#include "com/Control.h"
#include "com/Registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// Builds a cycle from its numbers alone; dates and times keep their defaults, so a one-off cycle
// (way 0) needs its dates set by the caller. Weekdays count from Sunday as 0, so the default week
// of 1 is Monday.
HolidayCycle cycle(int way, double month1, double day1, double day2, int week = 1) {
  HolidayCycle c;
  c.way = way;
  c.month1 = month1;
  c.day1 = day1;
  c.day2 = day2;
  c.week = week;
  return c;
}

// The kind picks the wording: 0 writes the two dates, 1 a yearly, 2 a monthly and 3 a weekly text.
// Kind 5 has no wording and weekday 7 lies past Saturday (6), so both give an empty text instead
// of wrapping round. The numbers are passed as doubles, yet 5 must read "5月", without a decimal
// part.
TEST(HolidayTexts, CycleTextsWriteWholeNumbersAndSundayFirstWeekdays) {
  HolidayCycle once = cycle(0, 0, 0, 0);
  once.date1 = QDate(2024, 10, 1);
  once.date2 = QDate(2024, 10, 7);
  HolidayCycle onceOpen = cycle(0, 0, 0, 0);
  onceOpen.date1 = QDate(2024, 10, 1);
  const struct {
    HolidayCycle c;
    const char* text;
  } cases[] = {
      {cycle(1, 5, 1, 2), "每年5月1日, 延续2天"},
      {cycle(1, 12, 30, 360), "每年12月30日, 延续360天"},
      {cycle(2, 0, 15, 0), "每月15日, 延续0天"},
      {cycle(3, 0, 0, 6, 1), "每周-星期一, 延续6天"},
      {cycle(3, 0, 0, 0, 0), "每周-星期日, 延续0天"},
      {cycle(3, 0, 0, 0, 7), ""},
      {cycle(5, 0, 0, 0), ""},
      {once, "2024-10-01 => 2024-10-07"},
      {onceOpen, "2024-10-01 => "},
  };
  for (const auto& c : cases) EXPECT_EQ(describeHolidayCycle(c.c), QString::fromUtf8(c.text)) << c.text;
  // A missing end leaves the arrow standing, so an open range stays recognisable; with both ends
  // missing there is no text at all.
  EXPECT_EQ(describeTimeRange(QStringLiteral("08:00"), {}), "08:00 => ");
  EXPECT_EQ(describeTimeRange({}, {}), "");
  EXPECT_EQ(weekdayNames().first(), "星期日");
  EXPECT_EQ(weekdayNames().at(6), "星期六");
}

// A month outside 1 to 12 is refused, because no neighbouring month would be a sensible guess,
// while a day or a number of following days is brought to the nearest limit. The limit for
// following days depends on the kind: 360 yearly, 27 monthly, 6 weekly and 0 for a one-off. So
// "200" becomes "27" under kind 2, and an empty box takes the yearly limit, 360. Leading zeros go:
// "05" is kept as "5".
TEST(HolidayTexts, NumberBoxesClampByKind) {
  const struct {
    CycleBox box;
    const char* text;
    int way;
    const char* kept;  // nullptr: refused
  } cases[] = {
      {CycleBox::Month, "13", 1, nullptr}, {CycleBox::Month, "0", 1, nullptr}, {CycleBox::Month, "", 1, nullptr},
      {CycleBox::Month, "05", 1, "5"},     {CycleBox::Month, "12", 1, "12"},
      {CycleBox::Day, "0", 2, "1"},     {CycleBox::Day, "32", 2, "31"},    {CycleBox::Day, "15", 2, "15"},
      {CycleBox::Following, "", 1, "360"}, {CycleBox::Following, "200", 2, "27"}, {CycleBox::Following, "9", 3, "6"},
      {CycleBox::Following, "5", 0, "0"},  {CycleBox::Following, "360", 1, "360"},
  };
  for (const auto& c : cases) {
    const std::optional<QString> kept = clampBoxNumber(c.box, QString::fromUtf8(c.text), c.way);
    if (!c.kept) {
      EXPECT_FALSE(kept.has_value()) << c.text;
    } else {
      // Has to stop the test here, since the next line dereferences the optional and an empty one
      // has no value to read.
      ASSERT_TRUE(kept.has_value()) << c.text;
      EXPECT_EQ(*kept, QString::fromUtf8(c.kept)) << c.text;
    }
  }
}

// Runs the storage functions directly, without a window, once for each database engine. The
// helpers write registrations that differ in dates and scope and read them back as short texts
// that can be compared as lists.
class HolidayData : public KqSetTest {
 protected:
  void SetUp() override {
    KqSetTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so it has to be
    // checked again here before the connection is used.
    if (IsSkipped() || HasFatalFailure()) return;
    // Department 01 gives listed() a name to show; a registration that carries this code lists as
    // "type|销售", one without a department as "type|".
    conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '销售', 0)"));
  }
  // Stores a new registration (key 0) under type code 01 and with the default kind. Rows are told
  // apart by name, so the shared code does not matter. An empty bm and bz make it a registration
  // for the whole company.
  int64_t add(const char* name, const QDate& d1, const QDate& d2, const char* bm = "", const char* bz = "") {
    HolidayRow r;
    r.code = QStringLiteral("01");
    r.name = QString::fromUtf8(name);
    r.cycle.date1 = d1;
    r.cycle.date2 = d2;
    r.bmCode = QString::fromUtf8(bm);
    r.bzCode = QString::fromUtf8(bz);
    return saveRegistration(0, r);
  }
  // Lists against March 2024, both ends included. The dates are passed even when dateFilter is
  // false; they have no effect on the result then.
  QStringList listed(bool dateFilter, int scope) {
    QStringList out;
    for (const RegistrationLine& l :
         listRegistrations({}, dateFilter, QDate(2024, 3, 1), QDate(2024, 3, 31), scope))
      out << l.typeName + QLatin1Char('|') + l.deptName;
    return out;
  }
};

// A type's cycle counts only while its ynxj is set. The cycle is filled with a weekday, days, a
// date and a time beforehand, so that the neutral values read back must come from the save and not
// from an untouched default.
TEST_P(HolidayData, TypeWithoutCycleStoresTheNeutralOneAndRefusesTakenCodeAndName) {
  HolidayRow t;
  t.code = QStringLiteral("01");
  t.name = QStringLiteral("年假");
  t.ynxj = 0;
  t.cycle = cycle(3, 5, 6, 4, 3);
  t.cycle.date1 = QDate(2024, 1, 1);
  t.cycle.time1 = QStringLiteral("08:00");
  saveHolidayType({}, t);
  std::optional<HolidayRow> back = readHolidayType(QStringLiteral("01"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->cycle.way, 0);
  EXPECT_FALSE(back->cycle.date1.isValid());
  EXPECT_TRUE(back->cycle.time1.isEmpty());
  EXPECT_EQ(back->cycle.week, 1);
  EXPECT_EQ(back->cycle.day2, 0);

  // Shares the code with the stored type but not the name, then the other way round, so each
  // message can be traced to one cause. With the code emptied the name is still taken, yet the
  // empty code is what gets reported: it is checked before the name.
  HolidayRow other = t;
  other.name = QStringLiteral("病假");
  EXPECT_EQ(checkHolidayType(other, true, {}, {}), "编号已存在。");
  other.code = QStringLiteral("02");
  other.name = QStringLiteral("年假");
  EXPECT_EQ(checkHolidayType(other, true, {}, {}), "名称已存在。");
  other.code.clear();
  EXPECT_EQ(checkHolidayType(other, true, {}, {}), "假日类型编号不能为空。");
  // Changing a type keeps its own code and name without a refusal.
  EXPECT_EQ(checkHolidayType(t, false, QStringLiteral("01"), QStringLiteral("年假")), "");

  // The change goes into the pinned row, whatever its new code.
  t.code = QStringLiteral("09");
  // The first argument names the row to change and the record carries the new values. The row
  // moves from 01 to 09; no second row is left under the old code.
  saveHolidayType(QStringLiteral("01"), t);
  EXPECT_FALSE(holidayTypeExists(QStringLiteral("01")));
  EXPECT_TRUE(holidayTypeExists(QStringLiteral("09")));
}

// A registration is listed when its span touches March at all. The one from February to April
// covers the whole month, the one starting on 31 March touches its last day, and the one ending on
// 28 February misses it. A row without dates passes the filter too, since it has no start to
// compare.
TEST_P(HolidayData, DateFilterListsOverlapsAndRowsWithoutStartDate) {
  add("跨月", QDate(2024, 2, 1), QDate(2024, 4, 30));
  add("月内", QDate(2024, 3, 10), QDate(2024, 3, 12));
  add("月前", QDate(2024, 2, 1), QDate(2024, 2, 28));
  add("无日期", {}, {}, "01");
  add("末日", QDate(2024, 3, 31), QDate(2024, 4, 2), "", "甲组");
  QStringList all = listed(true, 0);
  // Sorted because the order of the listing is not what is tested here; the expected list below is
  // in character code order, which is not the order of insertion.
  all.sort();
  EXPECT_EQ(all, (QStringList{"无日期|销售", "月内|", "末日|", "跨月|"}));
  // Without the date filter and with scope -1 all five rows come back, the February one included.
  EXPECT_EQ(listed(false, -1).size(), 5);
  // Scope 1 keeps registrations for a department, 2 those for a group and 3 those for a single
  // employee, of which none was added. Scope 0, used above, does not narrow the list.
  EXPECT_EQ(listed(true, 1), QStringList{"无日期|销售"});
  EXPECT_EQ(listed(true, 2), QStringList{"末日|"});
  EXPECT_TRUE(listed(true, 3).isEmpty());
}

// The check returns the first message that applies, or an empty text when the registration can be
// stored. The type is asked for before the scope, so the nameless record gets the type message.
// One record serves every scope: what decides is whether the value belonging to the chosen scope
// is filled.
TEST_P(HolidayData, RegistrationScopeWithoutItsValueIsRefused) {
  HolidayRow r;
  EXPECT_EQ(checkRegistration(r, ScopeAll), "请选择假日类型。");
  r.name = QStringLiteral("年假");
  EXPECT_EQ(checkRegistration(r, ScopeAll), "");
  EXPECT_EQ(checkRegistration(r, ScopeDept), "请选择部门！");
  EXPECT_EQ(checkRegistration(r, ScopeGroup), "请选择班组！");
  EXPECT_EQ(checkRegistration(r, ScopeStaff), "请选择员工！");
  r.rsCode = QStringLiteral("001");
  EXPECT_EQ(checkRegistration(r, ScopeStaff), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, HolidayData, ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL),
                         testing::engineName);

// Opens the real window on an account set whose holiday tables hold exactly the rows below.
// Anything those two tables already contain is removed first, since the tests rely on exact row
// counts and on codes 01 and 02 being free.
class HolidayWindow : public SupervisorSetTest {
 protected:
  HolidayWindow() {
    conn().execute(QStringLiteral("DELETE FROM tKq_Holiday_Set"));
    conn().execute(QStringLiteral("DELETE FROM tKq_Holiday_Detail"));
    // The two types are opposites on purpose: 01 has a cycle (yearly, 1 May and two following
    // days), colour 0 and a memo; 02 has no cycle, colour 255 and an empty memo.
    conn().execute(QStringLiteral("INSERT INTO tKq_Holiday_Set (fCode, fName, fColor, fYnxj, fWay, fMonth1, fday1, fday2,"
                                  " fWeek, fDetail1) VALUES ('01', '年假', 0, 1, 1, 5, 1, 2, 1, '年假说明'),"
                                  " ('02', '病假', 255, 0, 0, 0, 0, 0, 1, '')"));
    // The employee's current name differs from the name stored in the registration below, so a
    // test can tell which of the two a grid or box shows.
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt) VALUES ('001', '李红新', 1)"));
    conn().execute(QStringLiteral("INSERT INTO tKq_Holiday_Detail (fCode, fName, fYnxj, fWay, fDate1, fDate2, fRsCode, fRsName)"
                                  " VALUES ('01', '年假', 1, 0, '2024-02-01', '2024-04-30', '001', '李红')"));
  }
  int countRows(const char* sql) { return int(conn().open(QString::fromUtf8(sql))[0].toLong()); }
};

// The state has to be set before loading, because the first listing happens during the load. With
// state 1 the registration is in the grid at once; without it the grid starts empty, as the next
// test shows.
TEST_F(HolidayWindow, StateOneListsTheSpanningRegistrationAndRootClickTitlesAll) {
  frmKqHolidaySet f;
  f.setState(1);
  f.ensureLoaded();
  ASSERT_EQ(f.Grid1->MaxRows(), 1);
  EXPECT_EQ(f.Grid1->GetText(2, 1), "李红");  // the stored name
  EXPECT_EQ(f.Grid1->GetText(6, 1), "2024-02-01 => 2024-04-30");

  // Tree keys are "B" for the root and "B" plus the code for a type. The root selects no single
  // type, so the memo button has nothing to edit and answers with a message.
  f.Tree1_NodeClick(QStringLiteral("B"));
  EXPECT_EQ(f.lblType->text(), "假日类型：(ALL)");
  // Answers are queued before the click that needs them, because the message box opens and closes
  // inside that call.
  ui.answer(ui::vbOK);
  f.cmdDetail_Click();
  ASSERT_FALSE(ui.shown().empty());
  EXPECT_EQ(ui.shown().back().text, "请选择假日类型！");
  // The memo's confirm button stays hidden, which shows that editing did not begin. isVisibleTo
  // works here although the window itself was not shown.
  EXPECT_FALSE(f.cmdPosOk->isVisibleTo(&f));

  // Names only: a click finds the type by its name.
  ASSERT_TRUE(f.chkNoListCode->isChecked());
  EXPECT_EQ(f.Tree1->nodeText(QStringLiteral("B01")), "年假");
  f.Tree1_NodeClick(QStringLiteral("B01"));
  EXPECT_EQ(f.selectedCode(), "01");
  EXPECT_EQ(f.Text1->toPlainText(), "年假说明");
}

// Saving the memo writes it to the selected type's row and reports it. Cancelling after another
// change asks first; the answer No gives the change up, puts the stored text back and locks the
// box again.
TEST_F(HolidayWindow, MenuOpeningListsNothingAndMemoSaveSaysSo) {
  frmKqHolidaySet f;
  f.ensureLoaded();
  EXPECT_EQ(f.Grid1->MaxRows(), 0);
  f.Tree1_NodeClick(QStringLiteral("B01"));
  f.cmdDetail_Click();
  f.Text1->setPlainText(QStringLiteral("新说明"));
  ui.answer(ui::vbOK);
  f.cmdPosOk_Click();
  EXPECT_EQ(ui.shown().back().text, "存盘完毕!备注说明");
  EXPECT_EQ(conn().open(QStringLiteral("SELECT fDetail1 FROM tKq_Holiday_Set WHERE fCode = '01'"))[0].toString(), "新说明");
  f.Text1->setPlainText(QStringLiteral("未存"));
  ui.answer(ui::vbNo);
  f.cmdPosCancel_Click();
  EXPECT_EQ(f.Text1->toPlainText(), "新说明");
  EXPECT_TRUE(f.Text1->isReadOnly());
}

// Pressing change pins the row being edited, apart from the tree's selection. If the save used the
// selection instead, the new name would land in type 01, which was clicked in between; both rows
// are therefore read back.
TEST_F(HolidayWindow, ChangedTypeIsSavedIntoThePinnedRowAfterATreeClick) {
  frmKqHolidaySet f;
  f.ensureLoaded();
  f.Tree1_NodeClick(QStringLiteral("B02"));
  f.cmdChg_Click();
  // The boxes must show type 02 as stored: its colour 255, no cycle, and kind 0.
  EXPECT_EQ(f.boxColor(), 255u);
  EXPECT_FALSE(f.Check1->isChecked());
  EXPECT_EQ(f.cobWay->currentIndex(), 0);
  f.Tree1_NodeClick(QStringLiteral("B01"));  // the tree stays usable meanwhile
  f.TxtName->setText(QStringLiteral("病假二"));
  f.cmdSave_Click();
  EXPECT_EQ(conn().open(QStringLiteral("SELECT fName FROM tKq_Holiday_Set WHERE fCode = '02'"))[0].toString(), "病假二");
  EXPECT_EQ(conn().open(QStringLiteral("SELECT fName FROM tKq_Holiday_Set WHERE fCode = '01'"))[0].toString(), "年假");
}

// A stored colour of 0 opens as white, and saving then stores white although nobody picked a
// colour. The index of the kind list equals the stored kind, so selecting an entry is enough to
// change the cycle.
TEST_F(HolidayWindow, ZeroColourOpensWhiteAndTheCycleBoxesFollowTheKind) {
  frmKqHolidaySet f;
  f.ensureLoaded();
  // The window has to be on screen for this test: isVisible is false for a child of a hidden
  // window, and the picture is taken of the shown form.
  f.show();
  f.Tree1_NodeClick(QStringLiteral("B01"));
  f.cmdChg_Click();
  EXPECT_EQ(f.boxColor(), 0xFFFFFFu);
  EXPECT_EQ(f.cobWay->currentIndex(), 1);
  EXPECT_EQ(f.txtMonth1->text(), "5");
  // 200 following days fit a yearly cycle, whose limit is 360. Changing to monthly cuts them to 27
  // and changing to weekly cuts those to 6, without the box being left in between.
  f.txtDay2->setText(QStringLiteral("200"));
  f.cobWay->setCurrentIndex(2);
  EXPECT_EQ(f.txtDay2->text(), "27");
  EXPECT_FALSE(f.txtMonth1->isVisibleTo(&f));
  f.cobWay->setCurrentIndex(3);
  EXPECT_EQ(f.txtDay2->text(), "6");
  EXPECT_EQ(f.cobWeek->itemText(0), "星期日");
  EXPECT_TRUE(f.picEdit->isVisible());
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmKqHolidaySet.png"))));
  f.cmdSave_Click();
  // Confirms that the reduced value, and not the 200 typed at first, reaches the table together
  // with the new kind.
  db::Recordset r = conn().open(QStringLiteral("SELECT fColor, fWay, fday2 FROM tKq_Holiday_Set WHERE fCode = '01'"));
  EXPECT_EQ(r[0].toLong(), 0xFFFFFF);
  EXPECT_EQ(r[1].toLong(), 3);
  EXPECT_EQ(r[2].toLong(), 6);
  f.close();
}

// The save takes the cycle boxes as leaving them does: a day or number of days out of range
// is brought into it; a month that is none (no number, 0, 13) is refused with the month
// message, a day that is no number and an end before the start with none; each keeps the
// focus in its box with nothing stored, whether or not the box was ever left.
TEST_F(HolidayWindow, TheSaveTakesTheCycleBoxesAsLeavingThemDoes) {
  frmKqHolidaySet f;
  f.ensureLoaded();
  f.show();
  // QApplication::focusWidget reports a widget only while its window is active, and the refused
  // cases below compare against it.
  QApplication::setActiveWindow(&f);
  struct Case {
    // A pointer to member lets the table name a box before any particular window is involved; it
    // is applied to the form with f.*(c.box) inside the loop.
    QLineEdit* frmKqHolidaySet::*box;  // null: the dates
    const char* typed;
    const char* stored;  // month/day/following; null: refused
    const char* message = nullptr;
    bool byKeys = false;  // typed key by key rather than put in whole
  };
  // One message for every text that is no month: the range, the form and this month.
  const std::string monthText =
      QStringLiteral("月份格式不对，应为1～12之间的整数，如本月:%1，请确认！").arg(QDate::currentDate().month()).toStdString();
  // Points into monthText, which therefore has to stay alive and unchanged for as long as the
  // cases are used.
  const char* const noMonth = monthText.c_str();
  // Accepted cases list what the row holds afterwards, starting from 5/1/2. Month "08" gives
  // 8/1/2, day "0" is raised to 1 and leaves 5/1/2, and empty following days become 360, giving
  // 5/1/360.
  const Case cases[] = {
      {&frmKqHolidaySet::txtMonth1, "", nullptr, noMonth},
      {&frmKqHolidaySet::txtDay1, "x", nullptr},
      {nullptr, "", nullptr},
      {&frmKqHolidaySet::txtMonth1, "13", nullptr, noMonth},
      {&frmKqHolidaySet::txtMonth1, "0", nullptr, noMonth},
      {&frmKqHolidaySet::txtMonth1, "-1", nullptr, noMonth, true},  // the minus is typed, not dropped
      {&frmKqHolidaySet::txtMonth1, "08", "8/1/2"},
      {&frmKqHolidaySet::txtDay1, "0", "5/1/2"},
      {&frmKqHolidaySet::txtDay2, "", "5/1/360"},
      {&frmKqHolidaySet::txtDay2, "7", "5/1/7"},
  };
  // Reads the row back as month/day/following and adds " dated" once a start date is stored, so a
  // date that slipped through a refused save would also break the comparison.
  const auto stored = [&] {
    db::Recordset r = conn().open(QStringLiteral("SELECT fMonth1, fday1, fday2, fDate1 FROM tKq_Holiday_Set WHERE fCode = '01'"));
    return QString::number(r[0].toLong()) + u'/' + QString::number(r[1].toLong()) + u'/' + QString::number(r[2].toLong()) +
           (r[3].isNull() ? QString() : QStringLiteral(" dated"));
  };
  for (const Case& c : cases) {
    const std::string what = c.typed;
    // Puts the row back to 5/1/2 each round, since an accepted case leaves its own values behind.
    // The click and the change button then load these fresh values into the boxes.
    conn().execute(QStringLiteral("UPDATE tKq_Holiday_Set SET fMonth1 = 5, fday1 = 1, fday2 = 2, fDate1 = NULL WHERE fCode = '01'"));
    f.Tree1_NodeClick(QStringLiteral("B01"));
    f.cmdChg_Click();
    ASSERT_TRUE(f.Check1->isChecked());
    ASSERT_EQ(f.cobWay->currentIndex(), 1);
    // Parks the focus elsewhere, so that finding it in the tested box later can be credited to the
    // refused save.
    f.TxtName->setFocus();
    QWidget* box = nullptr;
    if (c.box) {
      box = f.*(c.box);
      if (c.byKeys) {
        // Real key strokes go through the box's own key handling, which setText bypasses.
        // Selecting the text first makes them replace the 5 that is already there.
        box->setFocus();
        (f.*(c.box))->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(c.typed));
      } else {
        (f.*(c.box))->setText(QString::fromUtf8(c.typed));
      }
    } else {
      // The end date is the box expected to receive the focus. The start is 10 May and the end 1
      // May, so the range runs backwards.
      box = f.dtpDate2;
      f.chkDate->setChecked(true);
      f.DTPDate1->setDate(QDate(2024, 5, 10));
      f.dtpDate2->setDate(QDate(2024, 5, 1));
    }
    // Messages pile up over the rounds, so each round counts from here. It must add exactly one
    // message when the case names one and none otherwise; an answer is queued under the same
    // condition.
    const size_t before = ui.shown().size();
    if (c.message) ui.answer(ui::vbOK);
    f.cmdSave_Click();
    // Lets queued events, such as a pending change of focus, run before anything is compared.
    QCoreApplication::processEvents();
    ASSERT_EQ(ui.shown().size(), before + (c.message ? 1 : 0)) << what;
    if (c.message) {
      EXPECT_EQ(ui.shown().back().text.toStdString(), c.message) << what;
    }
    if (c.stored) {
      EXPECT_EQ(stored().toStdString(), c.stored) << what;
      // An accepted save has finished the edit; the checks and the cancel below belong to refused
      // cases, where it is still open.
      continue;
    }
    EXPECT_EQ(stored().toStdString(), "5/1/2") << what << ": nothing stored";
    EXPECT_EQ(QApplication::focusWidget(), box) << what;
    if (!c.box) {
      // The refused end date has been moved up to the start, from 1 May to 10 May, even though
      // nothing was stored.
      EXPECT_EQ(f.dtpDate2->date(), QDate(2024, 5, 10));
    }
    if (c.byKeys) ui.answer(ui::vbNo);  // what was typed is given up
    f.cmdCancel_Click();
  }
  f.close();
}

// Stands in for the tree-print control: records what the window lends it.
struct TreePrintRecorder : QObject, com::Control {
  // Static because the window obtains its instance through the registry and the test holds no
  // pointer to it. The values outlive the instance and are not reset here.
  static inline QString language, title;
  static inline QObject* tree = nullptr;
  static inline int refreshes = 0;
  bool setProp(const QString& name, const vb::Variant& value) override {
    if (name == QLatin1String("language")) language = value.toString();
    if (name == QLatin1String("Title")) title = value.toString();
    return true;
  }
  vb::Variant call(const QString& method, const std::vector<vb::Variant>&) override {
    if (method == QLatin1String("Refresh")) {
      ++refreshes;
      // The tree is read from the dynamic property at the moment of Refresh, so the window must
      // have set it by then. The pointer is merely borrowed and is compared while the form still
      // exists.
      tree = property("getTvw").value<QObject*>();
    }
    return {};
  }
};

TEST_F(HolidayWindow, TreePrintLendsTheTreeUnderTheWindowCaption) {
  const QString id = QStringLiteral("zkPrint_Treeview.zkTvwPnt");
  // The real control is swapped for the recorder and the earlier factory kept, so that it can be
  // put back once the test is done.
  com::Registry::Factory before = com::registry().replace(id, [] { return std::make_unique<TreePrintRecorder>(); });
  kq().Language = 1;
  {
    frmKqHolidaySet f;
    f.ensureLoaded();
    f.cmdPrint_Click();
    EXPECT_EQ(TreePrintRecorder::refreshes, 1);
    EXPECT_EQ(TreePrintRecorder::title, "假日登记管理");
    EXPECT_EQ(TreePrintRecorder::language, "1");
    EXPECT_EQ(TreePrintRecorder::tree, f.Tree1);
  }
  // Runs after the inner block has destroyed the form and before the earlier factory returns, so
  // nothing of the recorder is carried past the swap.
  releaseEmptyForm();
  com::registry().replace(id, before);
}

// The time box left last wins and the other one follows it, so the range cannot run backwards:
// 09:00 to 08:00 becomes 08:00 to 08:00 on leaving the end, and a start of 10:30 then pulls the
// end to 10:30.
TEST_F(HolidayWindow, TimeBoxesKeepTheirOrderAndATypeDeleteAsksFirst) {
  frmKqHolidaySet f;
  f.ensureLoaded();
  f.Tree1_NodeClick(QStringLiteral("B01"));
  f.cmdChg_Click();
  f.chkTime->setChecked(true);
  // setChecked does not emit Qt's clicked signal, so the click handler is called directly.
  f.chkTime_Click();
  f.mskWorkTime0->setValue(QStringLiteral("09:00"));
  f.mskWorkTime1->setValue(QStringLiteral("08:00"));
  f.mskWorkTime_Left(1);  // an end before the start: the start follows it
  EXPECT_EQ(f.mskWorkTime0->value(), "08:00");
  f.mskWorkTime0->setValue(QStringLiteral("10:30"));
  f.mskWorkTime_Left(0);  // a start after the end: the end follows it
  EXPECT_EQ(f.mskWorkTime1->value(), "10:30");
  f.cmdCancel_Click();

  // The same deletion is answered No and then Yes, which shows that the row goes because of the
  // answer. Afterwards the tree node and the selection must be gone too, or a later click could
  // work on a type that no longer exists.
  ui.answer(ui::vbNo);
  f.CmdDel_Click();
  EXPECT_EQ(ui.shown().back().text, "删除：假日类型 ( 年假 ) ?");
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM tKq_Holiday_Set WHERE fCode = '01'"), 1);
  ui.answer(ui::vbYes);
  f.CmdDel_Click();
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM tKq_Holiday_Set WHERE fCode = '01'"), 0);
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM tKq_Holiday_Detail WHERE fCode = '01'"), 1);  // registrations stay
  EXPECT_FALSE(f.Tree1->contains(QStringLiteral("B01")));
  EXPECT_FALSE(f.hasSelection());
}

TEST_F(HolidayWindow, PersonalRegistrationShowsTheCurrentNameAndDeletesWithItsQuestion) {
  frmKqHolidaySet f;
  f.setState(1);
  f.ensureLoaded();
  // The change and delete buttons act on the grid's active row, so it is set explicitly; rows and
  // columns count from 1.
  f.Grid1->SetActiveCell(1, 1);
  f.comChg_Click();
  // The edit box takes the name from the employee's own record, while the grid shows the one
  // stored with the registration.
  EXPECT_EQ(f.txtRsName2->text(), "李红新");
  EXPECT_EQ(f.cobWhich->currentIndex(), int(ScopeStaff));
  EXPECT_EQ(f.cobHoliday->currentText(), "年假");
  // The tree counts as locked when either it or the panel around it is disabled. This differs from
  // editing a type, where it can still be clicked.
  EXPECT_FALSE(f.Tree1->isEnabled() && f.fraLeft->isEnabled());
  // A staff scope emptied is refused, not stored as company-wide.
  f.txtRsCode2->clear();
  ui.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui.shown().back().text, "请选择员工！");
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM tKq_Holiday_Detail WHERE fRsCode = '001'"), 1);
  // So is a code of no employee, typed and saved without leaving the box.
  f.txtRsCode2->setText(QStringLiteral("999"));
  ui.answer(ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(ui.shown().back().text, "请选择员工！");
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM tKq_Holiday_Detail WHERE fRsCode = '001'"), 1);
  f.cmdCancel_Click();

  // Two boxes follow one another, the question and then the report, so two answers are queued and
  // the question is the second last message. The size check keeps that index from running below
  // zero.
  ui.answer(ui::vbOK);
  ui.answer(ui::vbOK);
  f.ComDel_Click();
  ASSERT_GE(ui.shown().size(), 2u);
  EXPECT_EQ(ui.shown()[ui.shown().size() - 2].text, "确认：删除员工假日登记 [年假] ？");
  EXPECT_EQ(ui.shown().back().text, "该假日删除完毕!");
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM tKq_Holiday_Detail"), 0);
}

// The second registration refers to a type code and a group that are not set up in this test, as a
// registration can outlive both. Editing one of its days must not blank or replace either value.
TEST_F(HolidayWindow, NewRegistrationTakesTheTypeTemplateAndKeepsAnUnlistedStoredGroup) {
  conn().execute(QStringLiteral("INSERT INTO tKq_Holiday_Detail (fCode, fName, fYnxj, fWay, fBzCode)"
                                " VALUES ('07', '旧假', 1, 2, '已撤组')"));
  frmKqHolidaySet f;
  f.ensureLoaded();
  f.ComAdd_Click();
  // Before any row is loaded, a new registration's dates are today's.
  EXPECT_EQ(f.DTPDate1->date(), QDate::currentDate());
  EXPECT_EQ(f.dtpDate2->date(), QDate::currentDate());
  f.cobHoliday->setCurrentIndex(f.cobHoliday->findText(QStringLiteral("年假")));
  // Choosing a type copies its cycle into the registration: yearly with two following days. The
  // saved row is then looked up by exactly these values and by the flag copied with them.
  f.cobHoliday_Click();
  EXPECT_EQ(f.cobWay->currentIndex(), 1);
  EXPECT_EQ(f.txtDay2->text(), "2");
  f.cmdSave_Click();
  EXPECT_EQ(countRows("SELECT COUNT(*) FROM tKq_Holiday_Detail WHERE fWay = 1 AND fday2 = 2 AND fYnxj = 1"), 1);

  f.chkDate1->setChecked(false);
  // Entry 2 narrows the list to group registrations, which leaves the old one as the single row to
  // edit.
  f.cobWhich1->setCurrentIndex(2);
  f.cobWhich1_Click();
  ASSERT_EQ(f.Grid1->MaxRows(), 1);
  f.Grid1->SetActiveCell(1, 1);
  f.comChg_Click();
  EXPECT_EQ(f.cobWhich->currentIndex(), int(ScopeGroup));
  f.txtDay1->setText(QStringLiteral("9"));
  f.cmdSave_Click();
  db::Recordset r = conn().open(QStringLiteral("SELECT fCode, fName, fBzCode, fday1 FROM tKq_Holiday_Detail WHERE fCode = '07'"));
  ASSERT_FALSE(r.EOF_());
  EXPECT_EQ(r[1].toString(), "旧假");
  EXPECT_EQ(r[2].toString(), "已撤组");
  EXPECT_EQ(r[3].toLong(), 9);
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
