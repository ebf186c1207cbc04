// The check-in of raw punches into the day records, on both engines.
#include "KqSetTest.h"

#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "zk_Kq_Ocx/mdlKqCheckIn.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

// The expected warnings spell this date out as 2024-03-05, so changing it means changing those
// texts too.
const QDate kDay(2024, 3, 5);

// Runs checkInPunches() and dropUnusablePunches() against real tables, once for each engine named
// at the end. Raw punches go into tKq_Data and the results are read from tKq_Data_Day. A punch
// with a non-empty fUserName is still waiting; the check-in keeps the raw row but clears that
// mark, so a test can tell a processed punch from an untouched one. Staff must be added with
// staff(), as punches of unknown codes are not copied.
class CheckIn : public KqSetTest {
 protected:
  void staff(const QString& code, int zt) {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt) VALUES (?, ?, ?)"), {code, code, zt});
  }
  // The value is the least spacing between punches as hours and minutes, "00:10" being ten
  // minutes. Without a call there is no rule row and no spacing is enforced.
  void rule(const QString& noTime) {
    conn().execute(QStringLiteral("INSERT INTO tKq_Rule (fNoTime) VALUES (?)"), {noTime});
  }
  void punch(const QString& code, const QDate& day, const QString& time, const QString& user = QStringLiteral("op")) {
    conn().execute(QStringLiteral("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES (?, ?, ?, ?)"),
                   {code, day, time, user});
  }
  // fTime1..fTime8 of a day record joined by spaces, "<none>" without a record.
  QString times(const QString& code, const QDate& day) {
    db::Recordset r = conn().open(QStringLiteral("SELECT fTime1, fTime2, fTime3, fTime4, fTime5, fTime6, fTime7, fTime8"
                                                 " FROM tKq_Data_Day WHERE fCode = ? AND fDate = ?"),
                                  {code, day});
    if (r.EOF_()) return QStringLiteral("<none>");
    QStringList out;
    // NULL gets its own word so that it cannot pass for an empty slot. Empty slots only add
    // spaces, and trimming removes those at the end: one punch at 08:00:00 followed by seven empty
    // slots reads "08:00:00".
    for (int i = 0; i < 8; ++i) out << (r[i].isNull() ? QStringLiteral("<null>") : r[i].toString());
    return out.join(QLatin1Char(' ')).trimmed();
  }
  long waiting(const QString& code) {
    return conn()
        .open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data WHERE fCode = ? AND fUserName <> ''"), {code})[0]
        .toLong();
  }
};

TEST_P(CheckIn, KeepsAtMostEightPunchesSpacedByTheRule) {
  const QString tooClose = QStringLiteral("员工[E1]在日期[2024-03-05] 刷卡时间间距小于10分钟，无效刷卡......\r\n");
  const QString tooMany = QStringLiteral("员工[E1]在日期[2024-03-05] 超过8次刷卡，超出者为无效刷卡......\r\n");
  // Each case gives the spacing, the punches in time order, the times that should survive and the
  // exact warning text. In the first, 08:05 is 5 minutes after 08:00 and dropped, 08:20 is 20
  // minutes after it and kept. In the last, ten punches meet eight slots, so the warning appears
  // twice, once for each punch left over.
  const struct {
    const char* noTime;  // nullptr: no rule row
    QStringList punches;
    const char* kept;
    QString warnings;
  } cases[] = {
      {"00:10", {"08:00:00", "08:05:00", "08:20:00", "17:30:00"}, "08:00:00 08:20:00 17:30:00", tooClose},
      // A dropped punch is not compared with: 08:12 is measured from 08:00.
      {"00:10", {"08:00:00", "08:09:59", "08:12:00"}, "08:00:00 08:12:00", tooClose},
      // Whole-minute boundaries: 08:09:59 to 08:10:00 crosses one.
      {"00:01", {"08:09:59", "08:10:00"}, "08:09:59 08:10:00", {}},
      {nullptr, {"08:00:00", "08:00:00", "08:01:00"}, "08:00:00 08:00:00 08:01:00", {}},
      {"00:10",
       {"07:00:00", "08:00:00", "09:00:00", "10:00:00", "11:00:00", "12:00:00", "13:00:00", "14:00:00", "15:00:00",
        "16:00:00"},
       "07:00:00 08:00:00 09:00:00 10:00:00 11:00:00 12:00:00 13:00:00 14:00:00",
       tooMany + tooMany},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // All cases share one database within the test, so leftovers of the previous case would change
    // the count and the kept times.
    conn().execute(QStringLiteral("DELETE FROM tKq_Rule"));
    conn().execute(QStringLiteral("DELETE FROM tKq_Data"));
    conn().execute(QStringLiteral("DELETE FROM tKq_Data_Day"));
    conn().execute(QStringLiteral("DELETE FROM tRsBasic"));
    staff(QStringLiteral("E1"), 1);
    if (cases[i].noTime) rule(QString::fromUtf8(cases[i].noTime));
    // Stored out of order: the check-in sorts by time.
    for (qsizetype k = cases[i].punches.size() - 1; k >= 0; --k) punch(QStringLiteral("E1"), kDay, cases[i].punches[k]);
    // The last argument 1 takes only waiting punches, 0 takes processed ones as well. An empty {}
    // for the employee means everybody.
    const CheckInResult res = checkInPunches(kDay, kDay, {}, 1);
    // The count is of day records, not punches: the last case keeps eight punches and still counts
    // 1.
    EXPECT_EQ(res.count, 1);
    EXPECT_EQ(res.warnings, cases[i].warnings);
    EXPECT_EQ(times(QStringLiteral("E1"), kDay).toStdString(), cases[i].kept);
    // Dropped punches lose their waiting mark too, otherwise the next check-in would report them
    // again.
    EXPECT_EQ(waiting(QStringLiteral("E1")), 0);
  }
}

TEST_P(CheckIn, EmptySlotsAreEmptyTextAndAMissingRecordIsAdded) {
  staff(QStringLiteral("E1"), 1);
  punch(QStringLiteral("E1"), kDay, QStringLiteral("08:00:00"));
  EXPECT_EQ(checkInPunches(kDay, kDay, {}, 1).count, 1);
  db::Recordset r = conn().open(QStringLiteral("SELECT fTime1, fTime2, fTime8, fNum FROM tKq_Data_Day"));
  ASSERT_EQ(r.RecordCount(), 1);
  EXPECT_EQ(r[0].toString(), QStringLiteral("08:00:00"));
  // An unused slot must be empty text and not NULL, while fNum, which the check-in does not fill,
  // stays NULL.
  EXPECT_FALSE(r[1].isNull());
  EXPECT_EQ(r[1].toString(), QString());
  EXPECT_FALSE(r[2].isNull());
  EXPECT_TRUE(r[3].isNull());
}

TEST_P(CheckIn, OnlyNewReplacesTheDayWithTheNewPunchesAndLeavesOtherDays) {
  staff(QStringLiteral("E1"), 1);
  const QDate other = kDay.addDays(1);
  punch(QStringLiteral("E1"), kDay, QStringLiteral("08:00:00"));
  punch(QStringLiteral("E1"), other, QStringLiteral("09:00:00"));
  // Two days with one punch each give two records, and both punches are now processed.
  ASSERT_EQ(checkInPunches(kDay, other, {}, 1).count, 2);
  // A time typed in the editor on the second day stays while no new punch comes for it.
  conn().execute(QStringLiteral("UPDATE tKq_Data_Day SET fTime2 = '18:00' WHERE fDate = ?"), {other});
  // With nothing waiting no record is rewritten, so the time set by hand survives a repeated run
  // over the same range.
  EXPECT_EQ(checkInPunches(kDay, other, {}, 1).count, 0);
  EXPECT_EQ(times(QStringLiteral("E1"), other), QStringLiteral("09:00:00 18:00"));

  punch(QStringLiteral("E1"), kDay, QStringLiteral("17:00:00"));
  EXPECT_EQ(checkInPunches(kDay, other, {}, 1).count, 1);
  // The 08:00 punch is gone from the day: it was processed earlier, and the record is rebuilt from
  // the waiting punches alone, not merged with what it held.
  EXPECT_EQ(times(QStringLiteral("E1"), kDay), QStringLiteral("17:00:00"));
  EXPECT_EQ(times(QStringLiteral("E1"), other), QStringLiteral("09:00:00 18:00"));
  // All punches again: both of the day, in time order.
  EXPECT_EQ(checkInPunches(kDay, kDay, {}, 0).count, 1);
  EXPECT_EQ(times(QStringLiteral("E1"), kDay), QStringLiteral("08:00:00 17:00:00"));
}

TEST_P(CheckIn, KeepsToItsRangeItsEmployeeAndStaffInService) {
  staff(QStringLiteral("E1"), 1);
  staff(QStringLiteral("E2"), 1);
  staff(QStringLiteral("E0"), 0);
  for (const char* code : {"E0", "E1", "E2"}) {
    punch(QString::fromUtf8(code), kDay, QStringLiteral("08:00:00"));
    // A second day for each code shows whether the range is kept: it lies outside every one-day
    // run below and must go on waiting.
    punch(QString::fromUtf8(code), kDay.addDays(1), QStringLiteral("08:00:00"));
  }
  punch(QStringLiteral("NOBODY"), kDay, QStringLiteral("08:00:00"));

  // Both limits apply together, so of the seven punches stored only the one of E1 on kDay is
  // taken.
  const CheckInResult res = checkInPunches(kDay, kDay, QStringLiteral("E1"), 1);
  EXPECT_EQ(res.count, 1);
  EXPECT_EQ(waiting(QStringLiteral("E1")), 1);  // the next day's
  EXPECT_EQ(waiting(QStringLiteral("E2")), 2);
  EXPECT_EQ(times(QStringLiteral("E2"), kDay), QStringLiteral("<none>"));

  // Now without an employee. E1 has nothing left waiting on this day, and E0 and NOBODY are not
  // staff in service.
  EXPECT_EQ(checkInPunches(kDay, kDay, {}, 1).count, 1);  // E2
  // Out of service or unknown: not copied and still waiting for a later check-in.
  EXPECT_EQ(times(QStringLiteral("E0"), kDay), QStringLiteral("<none>"));
  EXPECT_EQ(waiting(QStringLiteral("E0")), 2);
  EXPECT_EQ(waiting(QStringLiteral("NOBODY")), 1);

  // An empty code chosen is an employee nobody has: nothing read, nothing marked.
  punch(QStringLiteral("E2"), kDay, QStringLiteral("09:00:00"));
  // QString() is a chosen code that happens to be empty, which differs from {} for no choice.
  // Treating them alike would check in E2's new punch here.
  EXPECT_EQ(checkInPunches(kDay, kDay, QString(), 1).count, 0);
  EXPECT_EQ(waiting(QStringLiteral("E2")), 2);

  // A reversed range reads and marks nothing.
  EXPECT_EQ(checkInPunches(kDay.addDays(1), kDay, {}, 1).count, 0);
  // This is E1's punch of the following day, waiting since the start of the test.
  EXPECT_EQ(waiting(QStringLiteral("E1")), 1);
}

TEST_P(CheckIn, UnusablePunchesAreDroppedOnlyForTheRangeAndEmployee) {
  punch(QStringLiteral("E1"), kDay, QString());
  punch(QStringLiteral("E1"), kDay, QStringLiteral("08:00:00"));
  punch(QStringLiteral("E1"), kDay.addDays(1), QString());
  punch(QStringLiteral("E2"), kDay, QString());
  // These rows have no date, so they lie in no range. They are still dropped, but only for the
  // employee asked for.
  conn().execute(QStringLiteral("INSERT INTO tKq_Data (fCode, fTime1, fUserName) VALUES ('E1', '08:00:00', 'op'),"
                                " ('E2', '08:00:00', 'op')"));
  conn().execute(QStringLiteral("INSERT INTO tKq_Data (fCode, fDate, fUserName) VALUES ('E1', ?, 'op')"), {kDay});
  // The three are E1's punch with an empty time, the one without a date and the one without a
  // time. E1's empty time on the next day is outside the range and stays.
  EXPECT_EQ(dropUnusablePunches(kDay, kDay, QStringLiteral("E1")), 3);
  const auto left = [&](const char* code) {
    return conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data WHERE fCode = ?"), {QString::fromUtf8(code)})[0].toLong();
  };
  EXPECT_EQ(left("E1"), 2);  // the good punch and the next day's
  EXPECT_EQ(left("E2"), 2);
  // E2 loses its empty time and its undated punch. Nothing more goes from E1, so the total is 2.
  EXPECT_EQ(dropUnusablePunches(kDay, kDay, {}), 2);
  EXPECT_EQ(left("E2"), 0);
  EXPECT_EQ(left("E1"), 2);
}

TEST_P(CheckIn, AFailingWriteLeavesPunchesAndRecordsAsTheyWere) {
  staff(QStringLiteral("E1"), 1);
  // The first day is written, the second refused.
  punch(QStringLiteral("E1"), kDay, QStringLiteral("09:00:00"));
  punch(QStringLiteral("E1"), kDay.addDays(1), QStringLiteral("08:00:00"));
  conn().execute(QStringLiteral("DROP TABLE tKq_Data_Day"));
  // The CHECK makes the database itself refuse a record whose first time is 08:00:00. The first
  // day starts at 09:00:00 and passes, so the failure comes after a successful write.
  conn().execute(QStringLiteral("CREATE TABLE tKq_Data_Day (fCode VARCHAR(10) NOT NULL, fDate DATE NOT NULL,"
                                " fTime1 VARCHAR(8) CHECK (fTime1 <> '08:00:00'), fTime2 VARCHAR(8), fTime3 VARCHAR(8),"
                                " fTime4 VARCHAR(8), fTime5 VARCHAR(8), fTime6 VARCHAR(8), fTime7 VARCHAR(8),"
                                " fTime8 VARCHAR(8), PRIMARY KEY (fCode, fDate))"));
  EXPECT_ANY_THROW(checkInPunches(kDay, kDay.addDays(1), {}, 1));
  // Both punches wait again and the first day's record is gone, so the whole range is one
  // transaction: a retry finds everything as before.
  EXPECT_EQ(waiting(QStringLiteral("E1")), 2);
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Day"))[0].toLong(), 0);
}

// Each TEST_P above runs once per engine, with the engine in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, CheckIn, ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL),
                         testing::engineName);

}  // namespace
}  // namespace zk_Kq_Ocx::test
