#include "zkCldr/frmCldr2.h"
#include "zkCldr/frmCldr3.h"
#include "zkCldr/frmCldrAbout.h"
#include "zkCldr/mdlCalendar.h"
#include "zkCldr/tables.h"
#include "zkCldr/zkCalendar.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "settings/Settings.h"
#include "testing/AccountSetFixture.h"
#include "db/Seed.h"
#include "testing/EngineFixture.h"
#include "testing/PgServer.h"
#include "testing/Screenshot.h"
#include "testing/TextInput.h"
#include "testing/UiDriver.h"
#include "ui/MsgBox.h"
#include "vb/Strings.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace zkCldr {
namespace {

// Each test starts from a fresh thread state: no windows, no snapshot, default values.
class CalendarTest : public testing::AccountSetTest {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    resetCalendarState();
    resetCalendarRows();
    CalendarState& s = calendarState();
    s.UserPath = accountSet_.path();
    s.Password = db::accountSetPassword();
    s.UserName = QStringLiteral("张三");
    s.showmode = 0;
  }
  void TearDown() override {
    resetCalendarState();
    resetCalendarRows();
  }
  int diaryRows(const QString& day) {
    return int(conn().open(QStringLiteral("SELECT * FROM tBg_Diary WHERE myDate = ?"), {day}).RecordCount());
  }
  QString arrangement(const QString& user, const QString& day) {
    db::Recordset rs =
        conn().open(QStringLiteral("SELECT myDetail FROM tBg_Arrange WHERE fName = ? AND myDate = ?"), {user, day});
    return rs.EOF_() ? QStringLiteral("<none>") : rs[0].toString();
  }
  // Opens the perpetual calendar modeless on a date, in the given layout.
  frmCldr2& openCalendar(const QDate& day, int layout) {
    CalendarState& s = calendarState();
    s.myDate = day;
    zkCalendar control;
    control.Refresh(int16_t(layout));
    EXPECT_TRUE(s.cldr2 && s.cldr2->connectionOpen());
    return *s.cldr2;
  }
  frmCldr3& openSchedule(const QDate& day) {
    CalendarState& s = calendarState();
    s.myDate = day;
    zkCalendar control;
    control.Refresh(2);
    EXPECT_TRUE(s.cldr3 && s.cldr3->connectionOpen());
    return *s.cldr3;
  }
};

TEST_F(CalendarTest, ConversionRequestGivesTheLunarDateOfMyDate) {
  zkCalendar c;
  struct Case {
    QDate day;
    int hour;
    const char* year1;
    int year2, month2, day2;
  };
  const Case cases[] = {
      {QDate(2024, 2, 10), 3, "甲辰(龙)年", 2024, 1, 1},
      {QDate(2024, 2, 9), 3, "癸卯(兔)年", 2023, 12, 30},
      {QDate(2023, 3, 22), 0, "癸卯(兔)年", 2023, -2, 1},
      {QDate(2034, 1, 1), 0, "癸丑(牛)年", 2033, -11, 11},   // inside the leap eleventh month
  };
  for (const Case& k : cases) {
    c.setProp(QStringLiteral("myDate"), vb::Variant(k.day));
    c.setProp(QStringLiteral("myHour"), k.hour);
    c.call(QStringLiteral("Refresh"), {9});
    const QString at = k.day.toString(Qt::ISODate);
    EXPECT_EQ(c.getProp(QStringLiteral("NL_Year1")).toString(), QString::fromUtf8(k.year1)) << at.toStdString();
    EXPECT_EQ(c.getProp(QStringLiteral("NL_Year2")).toDouble(), k.year2) << at.toStdString();
    EXPECT_EQ(c.getProp(QStringLiteral("NL_Month2")).toDouble(), k.month2) << at.toStdString();
    EXPECT_EQ(c.getProp(QStringLiteral("NL_Day2")).toDouble(), k.day2) << at.toStdString();
  }
  c.setProp(QStringLiteral("myDate"), vb::Variant(QDate(2024, 2, 10)));
  c.call(QStringLiteral("Refresh"), {9});
  EXPECT_EQ(c.getProp(QStringLiteral("NL_Month1")).toString(), "丙寅(虎)月");
  EXPECT_TRUE(c.getProp(QStringLiteral("NL_Hour1")).toString().endsWith("时"));
}

TEST_F(CalendarTest, RefreshPutsTodayForADateOutsideTheTableForEveryIndex) {
  zkCalendar c;
  for (const QDate d : {QDate(1900, 12, 31), QDate(2051, 1, 1)}) {
    c.setProp(QStringLiteral("myDate"), vb::Variant(d));
    c.Refresh(5);
    EXPECT_EQ(c.getProp(QStringLiteral("myDate")).toDate(), QDate::currentDate());
  }
  EXPECT_FALSE(calendarState().cldr2);
}

TEST_F(CalendarTest, AnEmbeddedSetWithoutAFileFallsBackToTheCalendarsOwnDatabase) {
  zkCalendar c;
  c.setProp(QStringLiteral("UserPath"), QStringLiteral("/nowhere/none.mdb"));
  c.setProp(QStringLiteral("Password"), QStringLiteral("x"));
  c.setProp(QStringLiteral("myDate"), vb::Variant(QDate(2024, 4, 4)));
  c.Refresh(9);
  const QString path = c.getProp(QStringLiteral("UserPath")).toString();
  EXPECT_TRUE(path.endsWith(QStringLiteral("data/zkcldr.mdb"))) << path.toStdString();
  EXPECT_EQ(calendarState().Password, "kbw");
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_EQ(calendarState().NL_Month2, 2);   // read from the fallback database
  EXPECT_EQ(calendarState().NL_Day2, 26);

  // The password is a setting; a server account set never falls back.
  settings::SaveSetting(QStringLiteral("Belmoth"), QStringLiteral("zkCldr"), QStringLiteral("FallbackPassword"),
                        QStringLiteral("other"));
  c.setProp(QStringLiteral("UserPath"), QString());
  c.Refresh(5);
  EXPECT_EQ(calendarState().Password, "other");
  c.setProp(QStringLiteral("SQLData"), 1);
  c.setProp(QStringLiteral("UserPath"), QString());
  c.Refresh(5);
  EXPECT_EQ(c.getProp(QStringLiteral("UserPath")).toString(), QString());
}

TEST(MonthGrid, DaysFallInTheirWeekRowAndColumn) {
  struct Case {
    QDate day;
    int row, column;
  };
  const Case cases[] = {
      {QDate(2022, 10, 1), 0, 6},   // a 31-day month beginning on Saturday
      {QDate(2022, 10, 31), 5, 1},  // ... uses all six rows
      {QDate(2015, 2, 1), 0, 0},    // a 28-day February beginning on Sunday
      {QDate(2015, 2, 28), 3, 6},   // ... fills four rows exactly
      {QDate(2024, 2, 10), 1, 6},
  };
  for (const Case& k : cases) {
    const Cell c = cellOf(k.day);
    EXPECT_EQ(c.row, k.row) << k.day.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(c.column, k.column) << k.day.toString(Qt::ISODate).toStdString();
  }
}

TEST_F(CalendarTest, DayLabelsNameMonthStartsTermsAndDays) {
  std::shared_ptr<db::Connection> conn;
  ASSERT_TRUE(openCalendarTable(conn, {0, accountSet_.path(), db::accountSetPassword(), {}, {}}));
  ASSERT_EQ(calendarRows().size(), 150u);
  struct Case {
    QDate day;
    const char* text;
    bool term;
  };
  const Case cases[] = {
      {QDate(2024, 2, 10), "正月", false}, {QDate(2023, 3, 22), "闰二", false}, {QDate(2024, 4, 4), "清明", true},
      {QDate(2024, 3, 10), "二月", false}, {QDate(2023, 12, 13), "十一月", false}, {QDate(2024, 2, 11), "初二", false},
      {QDate(2024, 2, 4), "立春", true},  {QDate(2024, 12, 21), "冬至", true},
  };
  for (const Case& k : cases) {
    const DayLabel l = dayLabel(*calendarRow(k.day.year()), k.day);
    EXPECT_EQ(l.text, QString::fromUtf8(k.text)) << k.day.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(l.term, k.term) << k.day.toString(Qt::ISODate).toStdString();
  }
  // A term on the first day of a lunar month shows the term.
  int both = 0;
  for (const CalendarRow& r : calendarRows())
    for (const QDate& t : r.terms)
      if (lunarDate(r, t).day == 1) {
        EXPECT_EQ(dayLabel(r, t).text, termOn(r, t));
        ++both;
      }
  EXPECT_GT(both, 0);
}

// The note and arrangement rules, the same on both engines.
class CalendarStore : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    for (const db::TableDecl& t : tables()) db::ensureTable(conn(), t);
  }
  long count(const char* table) {
    return conn().open(QStringLiteral("SELECT * FROM ") + QLatin1String(table)).RecordCount();
  }
};

TEST_P(CalendarStore, NotesAndArrangementsAreAddedChangedAndDeletedPerDay) {
  const QDate day(2024, 3, 5);
  EXPECT_EQ(readDiary(conn(), day), "");
  EXPECT_FALSE(writeDiary(conn(), day, QString()));   // nothing to delete
  EXPECT_TRUE(writeDiary(conn(), day, QStringLiteral("it's O'Neil's day")));
  EXPECT_FALSE(writeDiary(conn(), day, QStringLiteral("it's O'Neil's day")));   // equal: no write
  EXPECT_EQ(readDiary(conn(), day), "it's O'Neil's day");
  EXPECT_TRUE(writeDiary(conn(), day, QStringLiteral("abc")));
  EXPECT_EQ(count("tBg_Diary"), 1);
  EXPECT_TRUE(writeDiary(conn(), day, QString()));
  EXPECT_EQ(count("tBg_Diary"), 0);

  // Each user sees only their own arrangement; a row stored with a time still belongs to its day.
  EXPECT_TRUE(writeArrangement(conn(), QStringLiteral("张三"), day, QStringLiteral("开会")));
  EXPECT_TRUE(writeArrangement(conn(), QString(), day, QStringLiteral("无人")));
  conn().execute(QStringLiteral("INSERT INTO tBg_Arrange (fName, myDate, myDetail) VALUES (?, ?, ?)"),
                 {QStringLiteral("李四"), QStringLiteral("2024-03-31 08:30:00"), QStringLiteral("出差")});
  EXPECT_EQ(readArrangement(conn(), QStringLiteral("张三"), day), "开会");
  EXPECT_EQ(readArrangement(conn(), QStringLiteral("李四"), day), "");
  EXPECT_EQ(readArrangement(conn(), QString(), day), "无人");
  EXPECT_EQ(readArrangement(conn(), QStringLiteral("李四"), QDate(2024, 3, 31)), "出差");
  EXPECT_TRUE(writeArrangement(conn(), QStringLiteral("李四"), QDate(2024, 3, 31), QStringLiteral("回来")));
  const std::map<int, QString> march = monthArrangements(conn(), QStringLiteral("李四"), 2024, 3);
  ASSERT_EQ(march.size(), 1u);
  EXPECT_EQ(march.at(31), "回来");
  EXPECT_TRUE(monthArrangements(conn(), QStringLiteral("李四"), 2024, 4).empty());
  EXPECT_TRUE(writeArrangement(conn(), QStringLiteral("张三"), day, QString()));
  EXPECT_EQ(count("tBg_Arrange"), 2);
}

ZK_ON_BOTH_ENGINES(CalendarStore);

TEST_F(CalendarTest, PerpetualCalendarShowsFebruary2024WithLunarDatesAndTerms) {
  testing::UiDriver ui;
  frmCldr2& f = openCalendar(QDate(2024, 2, 10), 1);
  EXPECT_EQ(f.windowTitle(), "日程安排");
  EXPECT_EQ(f.lblDay2[9]->text(), "正月");
  EXPECT_EQ(f.lblDay2[10]->text(), "初二");
  EXPECT_EQ(f.lblDay2[3]->text(), "立春");
  EXPECT_EQ(f.lblDay2[18]->text(), "雨水");
  EXPECT_EQ(f.lblDay2[3]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(f.lblDay2[10]->palette().color(QPalette::WindowText), QColor(0, 128, 0));
  EXPECT_EQ(f.lblDay1[3]->palette().color(QPalette::WindowText), QColor(255, 0, 0));   // a Sunday
  EXPECT_TRUE(f.lblDay1[28]->isVisibleTo(&f));
  EXPECT_FALSE(f.lblDay1[29]->isVisibleTo(&f));
  EXPECT_EQ(f.lblNl[0]->text(), "甲辰(龙)年");
  EXPECT_EQ(f.txtMonth2->text(), "1");
  EXPECT_EQ(f.txtDay2->text(), "1");
  EXPECT_EQ(f.lblDate->text(), "2024年2月10日");
  EXPECT_TRUE(testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/zkCldr_frmCldr2_2024-02.png")));

  f.lblDay_Click(21);   // 2023: the leap second month begins on 22 March; here 22 February 2024
  EXPECT_EQ(f.lblDate->text(), "2024年2月22日");
  f.setTheDay(QDate(2023, 3, 22));
  EXPECT_EQ(f.lblDay2[21]->text(), "闰二");
  EXPECT_TRUE(f.chkNlMonth->isChecked());
  EXPECT_TRUE(f.lblNlMonth->isVisibleTo(&f));
  f.setTheDay(QDate(2024, 4, 4));
  EXPECT_EQ(f.lblDay2[3]->text(), "清明");
  f.unload();
}

TEST_F(CalendarTest, PerpetualCalendarYearBoxMonthListAndDayBox) {
  testing::UiDriver ui;
  frmCldr2& f = openCalendar(QDate(2022, 10, 31), 0);
  EXPECT_EQ(f.windowTitle(), "万年通历");
  EXPECT_FALSE(f.fraBottom->isVisibleTo(&f));
  // Day 31 of a month beginning on Saturday: row 5, column 1.
  EXPECT_EQ(f.lblDay1[30]->pos(), QPoint(ui::twipsToPx(630 + 40), ui::twipsToPx(3090 + 50)));
  f.cboMonth->setCurrentIndex(10);   // November: the 31st becomes the 30th
  f.cboMonth_Click();
  EXPECT_EQ(f.txtDay->text(), "30");
  EXPECT_EQ(calendarState().myDate, QDate(2022, 11, 30));
  for (const auto& [typed, shown] : std::vector<std::pair<QString, QString>>{{"1800", "1901"}, {"2100", "2050"}}) {
    f.txtYear->setText(typed);
    f.txtYear_LostFocus();
    EXPECT_EQ(f.txtYear->text(), shown);
    EXPECT_EQ(calendarState().myDate.year(), shown.toInt());
  }
  f.vscYear->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(f.vscYear->value(), 2050);
  f.txtHour->setText(QStringLiteral("30"));
  f.txtHour_LostFocus();
  EXPECT_EQ(f.txtHour->text(), "23");
  f.txtHour->setText(QStringLiteral("-5"));
  f.txtHour_LostFocus();
  EXPECT_EQ(f.txtHour->text(), "0");
  f.txtDay->setText(QStringLiteral("40"));
  f.txtDay_LostFocus();
  EXPECT_EQ(calendarState().myDate, QDate(2050, 11, 30));
  f.unload();
}

TEST_F(CalendarTest, PerpetualCalendarKeepsTextsTypedForADayWhenAnotherDayIsClicked) {
  testing::UiDriver ui;
  frmCldr2& f = openCalendar(QDate(2024, 3, 5), 1);
  f.txtDetail->setPlainText(QStringLiteral("植树"));
  f.txtDetail2->setPlainText(QStringLiteral("见客户"));
  f.lblDay_Click(8);   // 9 March: a click takes no focus, so nothing left the boxes
  EXPECT_EQ(diaryRows(QStringLiteral("2024-03-05")), 1);
  EXPECT_EQ(arrangement(QStringLiteral("张三"), QStringLiteral("2024-03-05")), "见客户");
  EXPECT_EQ(f.txtDetail->toPlainText(), "");
  EXPECT_EQ(f.txtDetail2->toPlainText(), "");
  f.lblDay_Click(4);
  EXPECT_EQ(f.txtDetail->toPlainText(), "植树");
  EXPECT_EQ(f.txtDetail2->toPlainText(), "见客户");
  // Emptied and left: the rows go; a text typed and the window closed is kept.
  f.txtDetail->setPlainText(QString());
  f.txtDetail_Validate();
  EXPECT_EQ(diaryRows(QStringLiteral("2024-03-05")), 0);
  f.txtDetail2->setPlainText(QStringLiteral("改期"));
  f.unload();
  EXPECT_EQ(arrangement(QStringLiteral("张三"), QStringLiteral("2024-03-05")), "改期");
  EXPECT_EQ(arrangement(QStringLiteral("李四"), QStringLiteral("2024-03-05")), "<none>");
}

TEST_F(CalendarTest, NoteBoxesHoldAtMost250BytesHoweverTextGetsIn) {
  testing::UiDriver ui;
  frmCldr2& f = openCalendar(QDate(2024, 3, 5), 1);
  for (QPlainTextEdit* box : {f.txtDetail, f.txtDetail2}) {
    box->setPlainText(QString(125, QChar(u'字')));   // 250 bytes
    box->moveCursor(QTextCursor::End);
    box->insertPlainText(QStringLiteral("a"));       // as a paste would
    EXPECT_EQ(vb::getByteLen(box->toPlainText()), 250);
    box->setPlainText(QString(126, QChar(u'字')));
    EXPECT_EQ(vb::getByteLen(box->toPlainText()), 250);
  }
  f.unload();
  EXPECT_EQ(diaryRows(QStringLiteral("2024-03-05")), 1);
}

TEST_F(CalendarTest, ANoteTooLongForItsBoxKeepsTheDaysOwnText) {
  testing::UiDriver ui;
  writeDiary(conn(), QDate(2024, 3, 9), QStringLiteral("植树"));
  frmCldr2& f = openCalendar(QDate(2024, 3, 5), 1);
  f.txtDetail->setPlainText(QStringLiteral("见客户"));
  f.lblDay_Click(8);   // 9 March, with its own note
  ASSERT_EQ(f.txtDetail->toPlainText(), "植树");
  // A paste that does not fit leaves 9 March's note, never the text of the day before.
  for (testing::TextWay way : {testing::TextWay::KeyPaste, testing::TextWay::MenuPaste, testing::TextWay::Drop}) {
    SCOPED_TRACE(testing::wayName(way));
    ui.answer(ui::vbOK);
    testing::putText(f.txtDetail, way, QString(125, u'字'));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.txtDetail->toPlainText(), "植树");
    EXPECT_EQ(ui.shown().back().text, "文本太小,无法容纳剪贴板数据.");
  }
  // Typed, the characters that fit go in.
  f.txtDetail->setPlainText(QString(124, u'字'));
  f.txtDetail->moveCursor(QTextCursor::End);
  testing::putText(f.txtDetail, testing::TextWay::InputMethod, QStringLiteral("春分a"));
  EXPECT_EQ(f.txtDetail->toPlainText(), QString(124, u'字') + QStringLiteral("春"));
  f.unload();
  EXPECT_EQ(diaryRows(QStringLiteral("2024-03-05")), 1);
}

// A database that does not open is said, and no empty window stays; with the right password
// the same control opens the calendar.
TEST_F(CalendarTest, WindowReportsADatabaseThatDoesNotOpen) {
  testing::UiDriver ui;
  calendarState().SQLData = 0;
  calendarState().UserPath = accountSet_.path();
  calendarState().Password = QStringLiteral("wrong");
  for (const int index : {0, 2}) {
    SCOPED_TRACE(index);
    ui.answer(ui::vbOK);
    zkCalendar c;
    c.Refresh(int16_t(index));
    EXPECT_EQ(ui.shownTexts().last(), "数据库打开错误！");
    ui::Form* w = index == 0 ? static_cast<ui::Form*>(calendarState().cldr2) : calendarState().cldr3;
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->isLoaded());
  }
  EXPECT_EQ(ui.shownTexts().size(), 2);
  calendarState().Password = db::accountSetPassword();
  frmCldr2& f = openCalendar(QDate(2024, 3, 5), 0);
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.cmdQuit->isEnabled());
  EXPECT_EQ(f.windowTitle(), "万年通历");
  EXPECT_EQ(ui.shownTexts().size(), 2);
  f.unload();
}

// With the server stopped the calendar names it and opens no window; once it is back the
// same menu opens the calendar, without a new login.
TEST(CalendarServerGone, TheCalendarNamesTheServerOutOfReachAndOpensOnceItIsBack) {
  testing::PgServer server;
  ZK_REQUIRE_PG_SERVER(server);
  testing::ensureApplication();
  testing::TempSettings settings;
  testing::UiDriver ui;
  std::shared_ptr<db::Connection> conn = server.createDatabase(QStringLiteral("zkcalendar"));
  ASSERT_TRUE(conn);
  for (const db::TableDecl& t : tables()) db::ensureTable(*conn, t);
  db::loadSeedFile(*conn, QStringLiteral("tBg_calendar"), testing::seedFile(QStringLiteral("tBg_calendar")));
  resetCalendarState();
  resetCalendarRows();
  CalendarState& s = calendarState();
  s.SQLData = 1;
  s.UserPath = server.server();
  s.UserID = server.user();
  s.Password = server.password();
  s.Default = QStringLiteral("zkcalendar");
  s.showmode = 0;
  ASSERT_TRUE(server.stop());
  ui.answer(ui::vbOK);
  zkCalendar c;
  c.Refresh(0);
  EXPECT_EQ(ui.shownTexts(),
            QStringList{QStringLiteral("数据库打开错误！\n") + db::Error::kindText(db::ErrorKind::Lost, 0)});
  ASSERT_NE(s.cldr2, nullptr);
  EXPECT_FALSE(s.cldr2->isVisible());

  ASSERT_TRUE(server.start());
  c.Refresh(0);
  EXPECT_EQ(ui.shownTexts().size(), 1) << ui.shownTexts().join(" | ").toStdString();
  EXPECT_TRUE(s.cldr2->isVisible());
  EXPECT_TRUE(s.cldr2->connectionOpen());
  EXPECT_EQ(s.cldr2->windowTitle(), "万年通历");
  resetCalendarState();
  resetCalendarRows();
}

TEST_F(CalendarTest, ScheduleWindowShowsTheMonthsArrangementsAndStoresTheSelectedDays) {
  testing::UiDriver ui;
  writeArrangement(conn(), QStringLiteral("张三"), QDate(2022, 10, 1), QStringLiteral("国庆"));
  writeArrangement(conn(), QStringLiteral("李四"), QDate(2022, 10, 2), QStringLiteral("别人的"));
  frmCldr3& f = openSchedule(QDate(2022, 10, 31));
  EXPECT_EQ(f.windowTitle(), "月历查询");
  EXPECT_EQ(f.lblDay1[30]->pos(), QPoint(ui::twipsToPx(1380 + 30), ui::twipsToPx(5025 + 30)));
  EXPECT_EQ(f.txtMemo[0]->toPlainText(), "国庆");
  EXPECT_EQ(f.txtMemo[1]->toPlainText(), "");
  EXPECT_TRUE(f.lblDay1[0]->text().startsWith(QStringLiteral(" 1日     ")));
  EXPECT_EQ(f.lblDay1[7]->text(), QStringLiteral(" 8日     寒露"));   // 8 October 2022
  EXPECT_TRUE(f.noticesShown());
  EXPECT_TRUE(testing::grabPng(f, QStringLiteral(ZK_SCREENS_DIR "/zkCldr_frmCldr3_2022-10.png")));

  // A selected Sunday keeps its red text; another selected day turns white.
  f.lblDay_Click(1);
  EXPECT_EQ(f.lblDay1[1]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  f.lblDay_Click(4);
  EXPECT_EQ(f.lblDay1[4]->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  EXPECT_EQ(f.lblDay1[1]->palette().color(QPalette::Window), f.palette().color(QPalette::HighlightedText));

  f.txtDetail2->setText(QStringLiteral("交报表"));
  f.lblDay_Click(8);
  EXPECT_EQ(arrangement(QStringLiteral("张三"), QStringLiteral("2022-10-05")), "交报表");
  EXPECT_EQ(f.txtMemo[4]->toPlainText(), "交报表");
  EXPECT_EQ(f.txtDetail2->text(), "");
  f.lblDay_Click(0);
  EXPECT_EQ(f.txtDetail2->text(), "国庆");
  f.txtDetail2->setText(QString());
  f.txtDetail2_Validate();
  EXPECT_EQ(arrangement(QStringLiteral("张三"), QStringLiteral("2022-10-01")), "<none>");

  // Day 31, then a 30-day month; then February hides days 29 to 31.
  f.lblDay_Click(30);
  f.cboMonth->setCurrentIndex(10);
  f.cboMonth_Click();
  EXPECT_EQ(calendarState().myDate, QDate(2022, 11, 30));
  f.cboMonth->setCurrentIndex(1);
  f.cboMonth_Click();
  EXPECT_FALSE(f.lblDay1[28]->isVisibleTo(&f));
  EXPECT_FALSE(f.txtMemo[30]->isVisibleTo(&f));
  f.txtYear_GotFocus();
  f.txtYear->setText(QStringLiteral("abc"));
  f.txtYear_LostFocus();
  EXPECT_EQ(calendarState().myDate, QDate(2022, 2, 28));
  f.unload();
}

TEST_F(CalendarTest, ArrangementBoxHoldsItsLimitByEveryWayIn) {
  testing::UiDriver ui;
  frmCldr3& f = openSchedule(QDate(2022, 10, 31));
  const QString full(125, u'字');
  testing::expectLimitHolds(ui, {f.txtDetail2, full + u'a', full, true, QStringLiteral("交报表")},
                            QStringLiteral("文本太小,无法容纳剪贴板数据."));
  f.txtDetail2->clear();
  f.unload();
}

TEST_F(CalendarTest, HostsModalCalendarReturnsTheLastSelectedDayAndOpensTheAboutBoxForTheBrand) {
  testing::UiDriver ui;
  zkCalendar c;
  c.setProp(QStringLiteral("showmode"), 1);
  c.setProp(QStringLiteral("myDate"), vb::Variant(QDate(2024, 2, 10)));
  c.setProp(QStringLiteral("Zorvik"), kBrand);
  QString about;
  ui.onModal<frmCldr2>([&](frmCldr2& f) {
    EXPECT_EQ(f.Image1->toolTip(), kBrand);
    f.lblDay_Click(19);
    f.Image1_Click();
  });
  ui.onModal<frmCldrAbout>([&](frmCldrAbout& a) { about = a.lblTitle->text(); });
  c.call(QStringLiteral("Refresh"), {QString()});   // an empty argument counts as 0
  EXPECT_EQ(about, "万年通历程序    V" + libraryVersion());
  EXPECT_EQ(c.getProp(QStringLiteral("myDate")).toDate(), QDate(2024, 2, 20));
  EXPECT_EQ(c.getProp(QStringLiteral("NL_Day2")).toDouble(), 11);

  // Another brand: the picture opens nothing.
  c.setProp(QStringLiteral("Zorvik"), QStringLiteral("别家"));
  ui.onModal<frmCldr2>([&](frmCldr2& f) { f.Image1_Click(); });
  c.Refresh(0);
}

TEST_F(CalendarTest, TheTwoWindowsOpenEachOtherOnTheSelectedDay) {
  testing::UiDriver ui;
  frmCldr2& f = openCalendar(QDate(2024, 3, 5), 1);
  f.cmdMonthView_Click();
  frmCldr3* schedule = calendarState().cldr3;
  ASSERT_TRUE(schedule && schedule->isVisible());
  EXPECT_EQ(schedule->cboMonth->currentIndex(), 2);
  schedule->lblDay_Click(8);
  schedule->cmdArrange_Click();
  EXPECT_EQ(f.lblDate->text(), "2024年3月9日");
  schedule->unload();
  f.unload();
}

}  // namespace
}  // namespace zkCldr
