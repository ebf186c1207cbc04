// Day records of a range and holidays expanded onto them, on both engines.
#include "KqSetTest.h"
#include "KqAccountSetTest.h"

#include "db/Recordset.h"
#include "db/Connect.h"
#include "grid/Grid.h"
#include "testing/AccountSetFixture.h"
#include "testing/EngineFixture.h"
#include "testing/Screenshot.h"
#include "testing/UiDriver.h"
#include "ui/KeyedTree.h"
#include "ui/MsgBox.h"
#include "zk_Kq_Ocx/frmKqHolidaySet.h"
#include "zk_Kq_Ocx/frmKqStep.h"
#include "zk_Kq_Ocx/frmkqHoliday.h"
#include "zk_Kq_Ocx/mdlKqDataCalc.h"
#include "zk_Kq_Ocx/mdlKqHoliday.h"
#include "zk_Kq_Ocx/mdlKqHolidayCalc.h"
#include "zk_Kq_Ocx/zkKq.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace zk_Kq_Ocx::test {
namespace {

// Turns the days into one text such as "03-01 03-02", so a wrong, missing or repeated day shows
// directly in the failure message. The year is left out; the expected texts rely on the ranges to
// make it clear.
QString dayList(const std::vector<QDate>& days) {
  QStringList out;
  for (const QDate& d : days) out << d.toString(QStringLiteral("MM-dd"));
  return out.join(QLatin1Char(' '));
}

// Like its namesake for the text tests, but with dates. They are the holiday itself for a one-off,
// and limits on the occurrences for a repeating kind; left out, they are invalid and set no limit.
HolidayCycle cycle(int way, int month1, int day1, int day2, int week = 1, QDate d1 = {}, QDate d2 = {}) {
  HolidayCycle c;
  c.way = way;
  c.month1 = month1;
  c.day1 = day1;
  c.day2 = day2;
  c.week = week;
  c.date1 = d1;
  c.date2 = d2;
  return c;
}

// A one-off is cut to the range and needs both dates. A repeating occurrence that begins inside
// the range is written whole: Monday 31 March with one following day also gives 1 April. One begun
// earlier gives just its days inside: Friday 28 February with three more reaches 3 March, but a
// range ending on 2 March receives 1 and 2 March.
TEST(HolidayDays, CyclesOverARange) {
  // March 2025 begins on a Saturday, so its first Sunday is the 2nd and its Mondays are the 3rd,
  // 10th, 17th, 24th and 31st.
  const QDate march1(2025, 3, 1), march31(2025, 3, 31);
  // In the cases, a start date trims an occurrence instead of dropping it: 20 January with 20 more
  // days reaches 9 February, and a start of 5 February leaves the 5th to the 9th. An end date of
  // 30 April rules out an occurrence on 1 May. A yearly 29 February falls on the 28th in 2025.
  // Kind 7 yields nothing.
  const struct {
    HolidayCycle c;
    QDate first, last;
    const char* days;
  } cases[] = {
      {cycle(0, 0, 0, 0, 1, QDate(2025, 2, 25), QDate(2025, 3, 3)), march1, march31, "03-01 03-02 03-03"},
      {cycle(0, 0, 0, 0, 1, QDate(2025, 2, 25), {}), march1, march31, ""},
      {cycle(3, 0, 0, 1, 1), march1, march31,
       "03-03 03-04 03-10 03-11 03-17 03-18 03-24 03-25 03-31 04-01"},
      {cycle(3, 0, 0, 0, 0), march1, QDate(2025, 3, 10), "03-02 03-09"},
      {cycle(2, 0, 31, 0), QDate(2024, 4, 1), QDate(2024, 4, 30), ""},
      {cycle(2, 0, 31, 0), QDate(2024, 1, 1), QDate(2024, 1, 31), "01-31"},
      {cycle(2, 0, 31, 0), QDate(2024, 1, 1), QDate(2024, 2, 29), "01-31 02-29"},
      // Begun before the range, the occurrence still writes the days that fall in it.
      {cycle(1, 12, 30, 5), QDate(2025, 1, 1), QDate(2025, 1, 31), "01-01 01-02 01-03 01-04"},
      {cycle(2, 0, 28, 5), QDate(2025, 3, 1), QDate(2025, 3, 5), "03-01 03-02 03-03 03-04 03-05"},
      {cycle(3, 0, 0, 3, 5), march1, QDate(2025, 3, 2), "03-01 03-02"},
      {cycle(1, 2, 29, 0), QDate(2025, 2, 1), QDate(2025, 2, 28), "02-28"},
      {cycle(1, 2, 29, 0), QDate(2024, 2, 1), QDate(2024, 2, 29), "02-29"},
      {cycle(1, 1, 20, 20, 1, QDate(2025, 2, 5)), QDate(2025, 1, 1), QDate(2025, 1, 31), "02-05 02-06 02-07 02-08 02-09"},
      {cycle(1, 5, 1, 2, 1, {}, QDate(2025, 4, 30)), QDate(2025, 1, 1), QDate(2025, 12, 31), ""},
      {cycle(7, 1, 1, 0), march1, march31, ""},
  };
  // Failures are reported by position, counted from 0, since several cases share the same expected
  // text.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(dayList(holidayDays(cases[i].c, cases[i].first, cases[i].last)).toStdString(), cases[i].days) << "case " << i;
}

// Days beyond the end of a month run on into the next: 30 February 2023 is two days past the 28th
// and gives 2 March, while in the leap year 2024 it gives 1 March. Month 13 becomes January of the
// next year. A month or day of 0 counts as 1.
TEST(HolidayDays, MakeDateRunsOverflowOn) {
  const struct {
    int y, m, d;
    QDate want;
  } cases[] = {{2023, 2, 30, QDate(2023, 3, 2)}, {2024, 2, 30, QDate(2024, 3, 1)}, {2024, 0, 0, QDate(2024, 1, 1)},
               {2024, 2, 29, QDate(2024, 2, 29)}, {2023, 2, 29, QDate(2023, 3, 1)}, {2024, 13, 1, QDate(2025, 1, 1)}};
  for (const auto& c : cases) EXPECT_EQ(makeDate(int16_t(c.y), c.m, c.d), c.want) << c.y << "-" << c.m << "-" << c.d;
}

// Covers the path from registrations to day records: presetting creates one record per employee
// and day, expanding writes the holidays per employee and day into tKq_Holiday_Tmp, and applying
// copies their codes into fJrCode. The helpers fill the source tables and read each stage back.
class HolidayCalc : public KqSetTest {
 protected:
  void SetUp() override {
    KqSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The login date decides which period presetting stamps on the records, here year 2001 and
    // month 1, whatever month the records themselves lie in.
    kq().ThisDate = QDate(2001, 1, 15);
  }
  // Uses the code as the name too. A zt of 1 is an employee in service and 0 one who is not; the
  // group name goes into fother2, where the expansion finds it.
  void staff(const char* code, int zt, const char* dept = "", const char* group = "") {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt, fBmCode, fother2) VALUES (?, ?, ?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(code), zt, QString::fromUtf8(dept), QString::fromUtf8(group)});
  }
  // Writes the cycle numbers as neutral values, so it suits one-off registrations; the tests
  // insert weekly ones with their own statement. An invalid date is stored as NULL. With bm, bz
  // and rs empty the registration covers the whole company.
  void registration(const char* type, int way, const QDate& d1, const QDate& d2, const char* bm = "", const char* bz = "",
                    const char* rs = "") {
    conn().execute(QStringLiteral("INSERT INTO tKq_Holiday_Detail (fCode, fName, fWay, fDate1, fDate2, fMonth1, fday1,"
                                  " fday2, fWeek, fBmCode, fBzCode, fRsCode) VALUES (?, ?, ?, ?, ?, 0, 0, 0, 1, ?, ?, ?)"),
                   {QString::fromUtf8(type), QString::fromUtf8(type), way, d1.isValid() ? db::Param(d1) : db::Param(),
                    d2.isValid() ? db::Param(d2) : db::Param(), QString::fromUtf8(bm), QString::fromUtf8(bz),
                    QString::fromUtf8(rs)});
  }
  long count(const QString& sql, const db::Params& p = {}) { return conn().open(sql, p)[0].toLong(); }
  // Sorted by code, with repeats kept, so an employee entered twice for one day would appear
  // twice, as in "001,001".
  QString tmpCodes(const QDate& day) {
    db::Recordset r = conn().open(QStringLiteral("SELECT fRsCode FROM tKq_Holiday_Tmp WHERE fDate = ? ORDER BY fRsCode"), {day});
    QStringList out;
    for (; !r.EOF_(); r.MoveNext()) out << r[0].toString();
    return out.join(QLatin1Char(','));
  }
  QString jrCode(const char* code, const QDate& day) {
    db::Recordset r = conn().open(QStringLiteral("SELECT fJrCode FROM tKq_Data_Day WHERE fCode = ? AND fDate = ?"),
                                  {QString::fromUtf8(code), day});
    return r.EOF_() ? QStringLiteral("<none>") : r[0].toString();
  }
};

// Employee 001 has no records, 002 has one with values, 003 is out of service and 009 does not
// exist as an employee. Presetting fills 001 and 002 up to 25 days, leaves the existing values of
// 002 alone, and removes records of 003 and 009 within the range.
TEST_P(HolidayCalc, PresetAddsMissingDaysKeepsExistingAndDropsLeavers) {
  staff("001", 1);
  staff("002", 1);
  staff("003", 0);
  const QDate first(2001, 2, 1), last(2001, 2, 25);
  conn().execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fNum, fTime1, t01) VALUES"
                                " ('002', '2001-02-03', '5', '08:01:00', 30), ('003', '2001-02-03', '', NULL, NULL),"
                                " ('003', '2001-03-01', '', NULL, NULL), ('009', '2001-02-04', '', NULL, NULL)"));
  presetDayRecords(first, last);
  const QString perCode = QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Day WHERE fCode = ?");
  EXPECT_EQ(count(perCode, {QStringLiteral("001")}), 25);
  EXPECT_EQ(count(perCode, {QStringLiteral("002")}), 25);
  EXPECT_EQ(count(perCode, {QStringLiteral("003")}), 1);  // only the record outside the range stays
  EXPECT_EQ(count(perCode, {QStringLiteral("009")}), 0);
  db::Recordset kept = conn().open(QStringLiteral("SELECT fNum, fTime1, t01 FROM tKq_Data_Day WHERE fCode = '002' AND fDate = ?"),
                                   {QDate(2001, 2, 3)});
  EXPECT_EQ(kept[0].toString(), "5");
  EXPECT_EQ(kept[1].toString(), "08:01:00");
  EXPECT_EQ(kept[2].toLong(), 30);
  db::Recordset fresh = conn().open(QStringLiteral("SELECT fNum, fNum2, fTime1, fJrCode FROM tKq_Data_Day WHERE fCode = '001'"
                                                   " AND fDate = ?"),
                                    {QDate(2001, 2, 10)});
  // A fresh record has an empty text in fNum but NULL in the other columns read here, so the two
  // must not be treated alike when a record is tested for being unused.
  EXPECT_EQ(fresh[0].toString(), "");
  EXPECT_TRUE(fresh[1].isNull());
  EXPECT_TRUE(fresh[2].isNull());
  EXPECT_TRUE(fresh[3].isNull());
  // Two employees times 25 days. The February records carry January because the stamp follows the
  // login date, and the remaining March record of 003 is not counted because it was outside the
  // range.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Day WHERE fMonth = 1 AND fYear = 2001")), 50);

  // Makes a gap of one day. The reversed call must leave it, so the count stays at 24; the proper
  // call fills just that day and brings both employees to 25 again.
  conn().execute(QStringLiteral("DELETE FROM tKq_Data_Day WHERE fCode = '001' AND fDate = ?"), {QDate(2001, 2, 7)});
  presetDayRecords(last, first);  // reversed: nothing
  EXPECT_EQ(count(perCode, {QStringLiteral("001")}), 24);
  presetDayRecords(first, last);
  EXPECT_EQ(count(perCode, {QStringLiteral("001")}), 25);
  EXPECT_EQ(count(perCode, {QStringLiteral("002")}), 25);
}

// Every record of the range carries the period of the login date afterwards, or none
// without one, whatever period it carried before; records outside the range keep theirs.
TEST_P(HolidayCalc, PresetStampsEveryRecordOfTheRangeWithThePeriod) {
  staff("001", 1);
  const QDate day(2001, 2, 3), outside(2001, 3, 1);
  const struct {
    const char* what;
    QDate thisDate;
    db::Param year, month;
  } cases[] = {{"no stamp yet", QDate(2001, 1, 15), db::Param(), db::Param()},
               {"the year differs", QDate(2001, 1, 15), 2000, 1},
               {"the month differs", QDate(2001, 1, 15), 2001, 12},
               {"only the month is set", QDate(2001, 1, 15), db::Param(), 1},
               {"the same stamp", QDate(2001, 1, 15), 2001, 1},
               {"no login date", QDate(), 2001, 1},
               {"no login date, only the year set", QDate(), 2001, db::Param()},
               {"no login date, no stamp", QDate(), db::Param(), db::Param()}};
  for (const auto& c : cases) {
    // Every case starts from two records, one inside the range and one on 1 March, both with the
    // same stamp. Presetting 1 to 5 February then adds the four missing days.
    conn().execute(QStringLiteral("DELETE FROM tKq_Data_Day"));
    for (const QDate& d : {day, outside})
      conn().execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fNum, fYear, fMonth) VALUES ('001', ?, '', ?, ?)"),
                     {d, c.year, c.month});
    kq().ThisDate = c.thisDate;
    presetDayRecords(QDate(2001, 2, 1), QDate(2001, 2, 5));
    // With no login date both parts are empty, which leaves just the slash.
    const QString want = c.thisDate.isValid() ? QStringLiteral("2001/1") : QStringLiteral("/");
    db::Recordset r = conn().open(QStringLiteral("SELECT fDate, fYear, fMonth FROM tKq_Data_Day ORDER BY fDate"));
    QStringList got;
    for (; !r.EOF_(); r.MoveNext()) got << r[1].toString() + u'/' + r[2].toString();
    // Five stamps of the range come first and the outside record last, thanks to the order by
    // date. For "the year differs" this reads 2001/1 five times and then 2000/1, the old stamp.
    EXPECT_EQ(got.join(u' '), QStringList(5, want).join(u' ') + u' ' + c.year.value().toString() + u'/' + c.month.value().toString())
        << c.what;
  }
}

// Department 01 takes in 0101 and 0102 because their codes begin with it, but not 02. Group A must
// match exactly, so the employee in AB is left out. Employee 004 is in both 01 and A but out of
// service, and gets no day even from a registration made out to that very person.
TEST_P(HolidayCalc, ExpansionCoversDepartmentsByPrefixAndGroupsByEqualName) {
  staff("001", 1, "01", "A");
  staff("002", 1, "0101", "AB");
  staff("003", 1, "0102");
  staff("004", 0, "01", "A");
  staff("005", 1, "02");
  const QDate day(2025, 3, 5);
  registration("D", 0, day, day, "01");
  registration("G", 0, QDate(2025, 3, 6), QDate(2025, 3, 6), "", "A");
  registration("P", 0, QDate(2025, 3, 7), QDate(2025, 3, 7), "", "", "004");  // out of service
  registration("C", 0, QDate(2025, 3, 8), QDate(2025, 3, 9));
  // The range ends on 8 March, so the company holiday of the 8th and 9th is cut to its first day.
  EXPECT_EQ(expandHolidays(QDate(2025, 3, 1), QDate(2025, 3, 8)), "");
  EXPECT_EQ(tmpCodes(day), "001,002,003");
  EXPECT_EQ(tmpCodes(QDate(2025, 3, 6)), "001");
  EXPECT_EQ(tmpCodes(QDate(2025, 3, 7)), "");
  EXPECT_EQ(tmpCodes(QDate(2025, 3, 8)), "001,002,003,005");
  EXPECT_EQ(tmpCodes(QDate(2025, 3, 9)), "");
  // Every expansion starts afresh.
  expandHolidays(QDate(2025, 4, 1), QDate(2025, 4, 30));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tKq_Holiday_Tmp")), 0);
}

// Several registrations meet on the same day. One for a person beats one for a department, a group
// or the company, and between two for the same person the one stored later wins.
TEST_P(HolidayCalc, ApplyKeepsToItsRangeAndTheMostSpecificLaterRegistrationWins) {
  staff("001", 1, "01", "A");
  staff("002", 1, "02");
  const QDate first(2025, 3, 1), last(2025, 3, 31);
  // Presets two days more than will be applied, so that there are records just outside the range
  // to compare with.
  presetDayRecords(first, QDate(2025, 4, 2));
  // A marker in every record makes three outcomes distinct: replaced by a holiday, cleared because
  // the day has none, or not touched.
  conn().execute(QStringLiteral("UPDATE tKq_Data_Day SET fJrCode = 'OLD'"));
  // Weekly Monday with one following day: the last occurrence runs into 1 April.
  conn().execute(QStringLiteral("INSERT INTO tKq_Holiday_Detail (fCode, fName, fWay, fMonth1, fday1, fday2, fWeek)"
                                " VALUES ('W', 'W', 3, 0, 0, 1, 1)"));
  // P2 is stored before P1, against the order of their codes, so a winner picked by the highest
  // code instead of the later entry would show up as P2 on 3 March.
  registration("P2", 0, QDate(2025, 3, 3), QDate(2025, 3, 3), "", "", "001");
  registration("P1", 0, QDate(2025, 3, 3), QDate(2025, 3, 4), "", "", "001");
  registration("D", 0, QDate(2025, 3, 3), QDate(2025, 3, 4), "01");
  registration("G", 0, QDate(2025, 3, 4), QDate(2025, 3, 4), "", "A");
  expandHolidays(first, last);
  // The expansion does hold 1 April, from the Monday before it. Applying therefore has to check
  // its range itself and cannot take everything in the table.
  EXPECT_EQ(tmpCodes(QDate(2025, 4, 1)), "001,002");
  EXPECT_EQ(applyHolidays(first, last), "");
  EXPECT_EQ(jrCode("001", QDate(2025, 3, 3)), "P1");  // person over department and company, the later one
  EXPECT_EQ(jrCode("001", QDate(2025, 3, 4)), "P1");
  EXPECT_EQ(jrCode("002", QDate(2025, 3, 3)), "W");
  // Inside the range the old code is cleared even on a day without a holiday.
  EXPECT_EQ(jrCode("002", QDate(2025, 3, 5)), "");
  EXPECT_EQ(jrCode("002", QDate(2025, 4, 1)), "OLD");  // outside the range: untouched
  EXPECT_EQ(jrCode("001", QDate(2025, 4, 2)), "OLD");
}

// Takes the place of the progress window: it shows nothing and does not ask the run to stop, so
// the calculation goes through to its end.
struct NoProgress : DayItemsProgress {
  void start() override {}
  void progress(int, const QString&, const QString&) override {}
  bool stopRequested() override { return false; }
  void finish() override {}
};

// The run's holiday step applies what it has just expanded, on its first run, and a
// deleted registration leaves no holiday behind on the next.
TEST_P(HolidayCalc, ARunAppliesTheHolidaysItExpandsItself) {
  staff("001", 1, "01");
  const QDate first(2025, 5, 1), last(2025, 5, 7);  // 4 May is a Sunday
  // Type 02 covers 1 to 3 May; the weekly type 01 below falls on Sunday with no following days,
  // which adds 4 May. The test neither presets nor expands anything itself, so both the day
  // records and the holidays have to come from the run.
  registration("02", 0, first, QDate(2025, 5, 3));
  conn().execute(QStringLiteral("INSERT INTO tKq_Holiday_Detail (fCode, fName, fWay, fMonth1, fday1, fday2, fWeek)"
                                " VALUES ('01', '01', 3, 0, 0, 0, 0)"));
  const bool holidays[6] = {true, false, true, false, false, false};
  NoProgress progress;
  auto types = [&] {
    QStringList out;
    for (QDate d = first; d <= last; d = d.addDays(1)) out << jrCode("001", d);
    return out.join(QLatin1Char(' ')).toStdString();
  };
  EXPECT_FALSE(runDataCalc(first, last, holidays, true, progress).problems);
  EXPECT_EQ(types(), "02 02 02 01   ");
  conn().execute(QStringLiteral("DELETE FROM tKq_Holiday_Detail"));
  runDataCalc(first, last, holidays, true, progress);
  EXPECT_EQ(types(), "      ");
}

INSTANTIATE_TEST_SUITE_P(Engines, HolidayCalc, ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL),
                         testing::engineName);

// Needs two sessions holding transactions against each other, so it runs on PostgreSQL alone and
// outside the suite that covers both engines.
TEST(HolidayCalcPg, TwoWorkstationsPresettingAtOnceMakeOneRecordPerDay) {
  testing::PgFixture pg;
  ZK_REQUIRE_PG(pg);
  ScopedRecord record;
  makeTables(pg.conn());
  for (int i = 1; i <= 20; ++i)
    pg.conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt) VALUES (?, ?, 1)"),
                      {QString::number(i), QString::number(i)});
  const QDate first(2025, 3, 1), last(2025, 3, 31);
  std::shared_ptr<db::Connection> a = pg.connection();
  // A second session is essential: within a single one, A's uncommitted records would be visible
  // and nothing would wait.
  std::shared_ptr<db::Connection> b = pg.connect();
  kq().ThisDate = QDate(2025, 3, 1);
  // Workstation A presets inside a transaction it has not committed yet; B presets the
  // same month meanwhile and waits on A's records.
  a->BeginTrans();
  setKqConnection(a);
  presetDayRecords(first, last);
  bool bFailed = false;
  // B binds its connection inside its own thread. The exception is caught there because one
  // leaving a thread function ends the whole program; the flag is read after join, so the two
  // threads do not touch it at once.
  std::thread other([&] {
    setKqConnection(b);
    try {
      presetDayRecords(first, last);
    } catch (const std::exception&) {
      bFailed = true;
    }
  });
  // Gives B time to reach the records A has inserted but not committed. A's commit then lets B go
  // on, and B must accept the existing records without an error.
  QThread::msleep(300);
  a->CommitTrans();
  other.join();
  EXPECT_FALSE(bFailed);
  EXPECT_EQ(pg.conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Day"))[0].toLong(), 20 * 31);
  // The total alone could hide a duplicate that is balanced by a missing day, so repeated pairs of
  // employee and day are counted separately.
  EXPECT_EQ(pg.conn()
                .open(QStringLiteral("SELECT COUNT(*) FROM (SELECT fCode, fDate FROM tKq_Data_Day GROUP BY fCode, fDate"
                                     " HAVING COUNT(*) > 1) x"))[0]
                .toLong(),
            0);
}

// Prepares an account set for the window that lists the holidays of one period. The employees,
// departments and types are few enough for the exact rows to be worked out by hand.
class PeriodList : public testing::AccountSetTest {
 protected:
  PeriodList() {
    testing::ensureApplication();
    KqRecord& r = kq();
    r.UserName = QStringLiteral("主管");
    r.ZgName = QStringLiteral("主管");
    r.CompName = QStringLiteral("测试公司");
    r.ThisDate = QDate(2025, 3, 10);
    // With a login date of 10 March 2025 this gives the period from 26 February to 25 March, which
    // the first test checks.
    r.ThisDay = -26;
    bindAccountSet(accountSet_);
    conn().execute(QStringLiteral("DELETE FROM tRs_Bm"));
    conn().execute(QStringLiteral("DELETE FROM tKq_Holiday_Set"));
    // Codes 01 and 0101 are nested, for departments here and for types below, so that a filter on
    // 01 can be seen to include what lies under it.
    conn().execute(QStringLiteral("INSERT INTO tRs_Bm (fCode, fName, fYnxj) VALUES ('01', '销售', 0), ('0101', '销售一部', 0),"
                                  " ('02', '生产', 0)"));
    conn().execute(QStringLiteral("INSERT INTO tKq_Holiday_Set (fCode, fName) VALUES ('01', '年假'), ('0101', '年假半天'),"
                                  " ('02', '病假')"));
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmCode, fBmName, fzt) VALUES"
                                  " ('001', '李红', '01', '销售', 1), ('002', '王五', '0101', '销售一部', 1),"
                                  " ('003', '赵六', '02', '生产', 1)"));
    // Each registration overlaps the period by a single day: this one, for everybody, on 26
    // February, its last day, and the next, for employee 003, on 25 March, its first. Expanding
    // them gives three rows and one row.
    conn().execute(QStringLiteral("INSERT INTO tKq_Holiday_Detail (fCode, fName, fWay, fDate1, fDate2)"
                                  " VALUES ('0101', '年假半天', 0, '2025-02-20', '2025-02-26')"));
    conn().execute(QStringLiteral("INSERT INTO tKq_Holiday_Detail (fCode, fName, fWay, fDate1, fDate2, fRsCode)"
                                  " VALUES ('02', '病假', 0, '2025-03-25', '2025-03-27', '003')"));
  }
  QStringList column(const frmkqHoliday& f, int col) {
    QStringList out;
    for (int r = 1; r <= f.Grid1->MaxRows(); ++r) out << f.Grid1->GetText(col, r);
    return out;
  }
  ScopedRecord record_;
  testing::UiDriver ui;
};

TEST_F(PeriodList, RefreshExpandsThePeriodAndListsEveryRowWhateverTheFilters) {
  frmkqHoliday f;
  // Loading lists at once, and with nothing expanded yet it reports that there are no records;
  // this answers that message.
  ui.answer(ui::vbOK);  // nothing expanded yet
  f.ensureLoaded();
  EXPECT_EQ(ui.shown().back().text, "未有符合条件的记录!");
  EXPECT_EQ(f.periodStart(), QDate(2025, 2, 26));
  EXPECT_EQ(f.periodEnd(), QDate(2025, 3, 25));

  ui.answer(ui::vbOK);
  f.cmdRefresh_Click();
  EXPECT_EQ(ui.shown().back().text, "确定：从假期登记表中重新刷新所有员工的假日记录？");
  // 26 February for the three of them, 25 March for 003 only.
  EXPECT_EQ(column(f, 1), (QStringList{"2025-02-26", "2025-02-26", "2025-02-26", "2025-03-25"}));
  EXPECT_EQ(column(f, 5).first(), "年假半天");

  f.Tree1_NodeClick(QStringLiteral("B01"));  // a department takes its sub-departments in
  EXPECT_EQ(column(f, 2), (QStringList{"001", "002"}));
  // Type 01 includes 0101, the type of the rows shown, so both remain although neither carries 01
  // itself.
  f.cobHoliday->setCurrentIndex(f.cobHoliday->findText(QStringLiteral("年假")));
  f.cobHoliday_Click();  // a type takes its sub-types in
  EXPECT_EQ(f.Grid1->MaxRows(), 2);
  f.txtRsCode2->setText(QStringLiteral("002"));
  // Leaving the box looks up the employee's name and lists again; setting the text does neither by
  // itself.
  f.txtRsCode2_LostFocus();
  EXPECT_EQ(f.txtRsName2->text(), "王五");
  EXPECT_EQ(column(f, 2), QStringList{"002"});
  ui.answer(ui::vbOK);
  // A refresh covers every employee and shows all four rows, even with a department, a type and an
  // employee chosen.
  f.cmdRefresh_Click();
  EXPECT_EQ(f.Grid1->MaxRows(), 4);
  // The choices are still in force after the refresh. The root lifts the department, while type 01
  // and employee 002 go on filtering and leave one row.
  f.Tree1_NodeClick(QStringLiteral("B"));
  EXPECT_EQ(f.Grid1->MaxRows(), 1);  // the root: only the typed employee and type still filter
  EXPECT_TRUE(testing::grabPng(f, QDir::temp().filePath(QStringLiteral("zk_frmkqHoliday.png"))));
}

TEST_F(PeriodList, HolidayManagementOpensWithStateOneOnlyWhenTheRightAllows) {
  frmkqHoliday f;
  ui.answer(ui::vbOK);
  f.ensureLoaded();
  // Rights are a text with one character per right. Setting all of them to 0 and then to 1 tests
  // the refusal and the opening without depending on which position belongs to this window.
  kq().myPower = QString(350, QLatin1Char('0'));
  ui.answer(ui::vbOK);
  f.cmdType_Click();
  EXPECT_EQ(ui.shown().back().text, "您无权进入!");
  kq().myPower = QString(350, QLatin1Char('1'));
  // Starts at -1, a value no list can have, so a window that did not open is told apart from one
  // that opened empty.
  int rows = -1;
  // Registered before the click, because the modal window keeps that call from returning until it
  // closes. The handler reads the rows and then quits the window, or the test would hang.
  ui.onModal<frmKqHolidaySet>([&](frmKqHolidaySet& w) {
    rows = w.Grid1->MaxRows();
    w.CmdQuit_Click();
  });
  f.cmdType_Click();
  EXPECT_EQ(rows, 2);  // State 1: the period's registrations are listed at once
}

TEST_F(PeriodList, TheDayIsShownWhole) {
  frmkqHoliday f;
  ui.answer(ui::vbOK);
  f.ensureLoaded();
  ui.answer(ui::vbOK);
  f.cmdRefresh_Click();
  ASSERT_GT(f.Grid1->MaxRows(), 0);
  const QString day = f.Grid1->GetText(1, 1);
  EXPECT_EQ(day.size(), 10);
  // Measures with the grid's own font and demands 8 pixels beyond the text, so that all ten
  // characters of a date such as 2025-02-26 fit in the column.
  EXPECT_GE(f.Grid1->colWidthToPixels(f.Grid1->ColWidth(1)), f.Grid1->fontMetrics().horizontalAdvance(day) + 8);
}

TEST_F(PeriodList, WizardStepFourOpensTheHolidayWindowWithStateOne) {
  registerControls();
  int rows = -1;
  ui.onModal<frmKqHolidaySet>([&](frmKqHolidaySet& w) {
    rows = w.Grid1->MaxRows();
    w.CmdQuit_Click();
  });
  // Steps count from 0, so 3 is the fourth. The call goes through the general window opener, which
  // needs the controls registered first, and not through the list window.
  openWindow(stepRequest(3, 0));
  EXPECT_EQ(rows, 2);
}

// Applying uses the expanded holidays, so the refresh comes first. Cancel must leave the day
// records empty, which shows that presetting waits for the answer too.
TEST_F(PeriodList, ApplyPresetsThePeriodAndWritesTheHolidays) {
  frmkqHoliday f;
  ui.answer(ui::vbOK);
  f.ensureLoaded();
  ui.answer(ui::vbOK);
  f.cmdRefresh_Click();
  ui.answer(ui::vbCancel);
  f.cmdOnUse_Click();
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Day"))[0].toLong(), 0);
  ui.answer(ui::vbOK);
  f.cmdOnUse_Click();
  EXPECT_EQ(ui.shown().back().text, "确定：从当前假日记录中,重新刷新到本期员工考勤记录？");
  // Three employees times 28 days: 26 to 28 February are three days and 1 to 25 March are 25.
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Day"))[0].toLong(), 3 * 28);
  EXPECT_EQ(conn().open(QStringLiteral("SELECT fJrCode FROM tKq_Data_Day WHERE fCode = '003' AND fDate = '2025-03-25'"))[0]
                .toString(),
            "02");
  // The company holiday touches the period on 26 February alone, so it marks one record for each
  // of the three employees.
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Day WHERE fJrCode = '0101'"))[0].toLong(), 3);
}

}  // namespace
}  // namespace zk_Kq_Ocx::test
