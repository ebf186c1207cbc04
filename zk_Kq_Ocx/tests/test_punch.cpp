// Raw punches typed, changed, deleted and listed by hand, on both engines.
#include "KqSetTest.h"

#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "zk_Kq_Ocx/mdlKqPunch.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

const QDate kDay(2024, 3, 5);

TEST(PunchCard, PadsShortCardsToTheCardLength) {
  const struct {
    const char* card;
    int length;
    const char* want;
  } cases[] = {{"77", 6, "000077"}, {"123", 8, "00000123"}, {"7", 10, "0000000007"},
               {"123456", 6, "123456"}, {"1234567", 6, "1234567"}, {"", 6, ""}};
  for (const auto& c : cases) EXPECT_EQ(padCardText(QString::fromUtf8(c.card), c.length).toStdString(), c.want) << c.card;
}

class Punch : public KqSetTest {
 protected:
  void SetUp() override {
    KqSetTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fBmName, fother2, fKqCardID, fzt) VALUES"
                                  " ('E1', '张三', '销售', 'A', '000077', 1), ('E2', '李四', '生产', 'B', '000088', 0),"
                                  " ('E3', '王五', '生产', 'A', '000088', 1)"));
  }
  void punch(const char* code, const QDate& day, const char* time, const char* user) {
    conn().execute(QStringLiteral("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES (?, ?, ?, ?)"),
                   {QString::fromUtf8(code), day, QString::fromUtf8(time), QString::fromUtf8(user)});
  }
  // "time/user" of the code's punches by day and time.
  QString punches(const char* code) {
    db::Recordset r = conn().open(QStringLiteral("SELECT fDate, fTime1, fUserName FROM tKq_Data WHERE fCode = ?"
                                                 " ORDER BY fDate, fTime1, fUserName"),
                                  {QString::fromUtf8(code)});
    QStringList out;
    for (; !r.EOF_(); r.MoveNext())
      out << r[0].toDate().toString(QStringLiteral("dd")) + QLatin1Char(' ') + r[1].toString() + QLatin1Char('/') +
                 r[2].toString();
    return out.join(QStringLiteral(", "));
  }
};

TEST_P(Punch, CardLengthAndCardLookup) {
  EXPECT_EQ(loadCardLength(), 6);
  conn().execute(QStringLiteral("INSERT INTO tKq_Rule (fKqIDLenth) VALUES (4)"));
  EXPECT_EQ(loadCardLength(), 6);
  conn().execute(QStringLiteral("UPDATE tKq_Rule SET fKqIDLenth = 8"));
  EXPECT_EQ(loadCardLength(), 8);
  ASSERT_TRUE(findStaffByCard(QStringLiteral("000077")));
  EXPECT_EQ(findStaffByCard(QStringLiteral("000077"))->name, QStringLiteral("张三"));
  // Any service state; of two holders the first.
  EXPECT_EQ(findStaffByCard(QStringLiteral("000088"))->code, QStringLiteral("E2"));
  EXPECT_FALSE(findStaffByCard(QStringLiteral("77")));
}

TEST_P(Punch, AddingOrChangingSetsTheDaysCheckedInPunchesBackToWaiting) {
  punch("E1", kDay, "08:00:00", "");
  punch("E1", kDay.addDays(1), "08:00:00", "");
  addPunch(QStringLiteral("E1"), kDay, QStringLiteral("17:30:00"), QStringLiteral("op"));
  addPunch(QStringLiteral("E1"), kDay, QStringLiteral("17:30:00"), QStringLiteral("op"));  // twice stores twice
  EXPECT_EQ(punches("E1"), QStringLiteral("05 08:00:00/op, 05 17:30:00/op, 05 17:30:00/op, 06 08:00:00/"));

  conn().execute(QStringLiteral("UPDATE tKq_Data SET fUserName = ''"));
  // One of the two equal punches changes.
  EXPECT_TRUE(changePunch(QStringLiteral("E1"), kDay, QStringLiteral("17:30:00"), QStringLiteral("18:00:00"),
                          QStringLiteral("op2")));
  EXPECT_EQ(punches("E1"), QStringLiteral("05 08:00:00/op2, 05 17:30:00/op2, 05 18:00:00/op2, 06 08:00:00/"));
  EXPECT_FALSE(changePunch(QStringLiteral("E1"), kDay, QStringLiteral("09:00:00"), QStringLiteral("10:00:00"),
                           QStringLiteral("op")));
  EXPECT_TRUE(punchExists(QStringLiteral("E1"), kDay, QStringLiteral("18:00:00")));
  EXPECT_FALSE(punchExists(QStringLiteral("E1"), kDay, QStringLiteral("17:00:00")));
}

TEST_P(Punch, DeleteTakesEveryEqualPunchAndClearOnlyCheckedInOnes) {
  punch("E1", kDay, "08:00:00", "");
  punch("E1", kDay, "08:00:00", "op");
  punch("E1", kDay, "17:00:00", "");
  punch("E1", kDay.addDays(1), "08:00:00", "op");
  EXPECT_EQ(deletePunch(QStringLiteral("E1"), kDay, QStringLiteral("08:00:00"), QStringLiteral("op2")), 2);
  // A checked-in punch gone: the day's others wait again, to be checked in anew.
  EXPECT_EQ(punches("E1"), QStringLiteral("05 17:00:00/op2, 06 08:00:00/op"));
  punch("E9", kDay, "08:00:00", "");
  conn().execute(QStringLiteral("UPDATE tKq_Data SET fUserName = '' WHERE fCode = 'E1' AND fTime1 = '17:00:00'"));
  EXPECT_EQ(clearCheckedInPunches(), 2);
  EXPECT_EQ(punches("E1"), QStringLiteral("06 08:00:00/op"));
}

// A day's record loses its punch times with the last of its punches, deleted one by one,
// waiting or checked in.
TEST_P(Punch, DeletingTheLastPunchOfADayEmptiesItsTimes) {
  const auto record = [&](const QDate& day) {
    db::Recordset r = conn().open(QStringLiteral("SELECT fTime1, fTime2, fTime3 FROM tKq_Data_Day WHERE fCode = 'E1' AND fDate = ?"),
                                  {day});
    QStringList out;
    for (int k = 0; k < 3; ++k) out << (r[k].isNull() ? QStringLiteral("Null") : r[k].toString());
    return out.join(u'|');
  };
  for (const QDate& d : {kDay, kDay.addDays(1)})
    conn().execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fNum, fTime1, fTime2, fTime3) VALUES"
                                  " ('E1', ?, '', '07:52:00', '17:02:00', '')"),
                   {d});
  punch("E1", kDay, "07:52:00", "");
  punch("E1", kDay, "17:02:00", "");
  punch("E1", kDay.addDays(1), "07:50:00", "");
  punch("E1", kDay.addDays(1), "17:00:00", "op");
  deletePunch(QStringLiteral("E1"), kDay, QStringLiteral("07:52:00"), QStringLiteral("op2"));
  EXPECT_EQ(record(kDay), QStringLiteral("07:52:00|17:02:00|"));  // one left, waiting for the check-in
  EXPECT_EQ(punches("E1"), QStringLiteral("05 17:02:00/op2, 06 07:50:00/, 06 17:00:00/op"));
  deletePunch(QStringLiteral("E1"), kDay, QStringLiteral("17:02:00"), QStringLiteral("op2"));
  EXPECT_EQ(record(kDay), QStringLiteral("Null|Null|Null"));
  // A waiting one deleted leaves the checked-in ones as they are.
  deletePunch(QStringLiteral("E1"), kDay.addDays(1), QStringLiteral("17:00:00"), QStringLiteral("op2"));
  EXPECT_EQ(punches("E1"), QStringLiteral("06 07:50:00/"));
  EXPECT_EQ(record(kDay.addDays(1)), QStringLiteral("07:52:00|17:02:00|"));
}

TEST_P(Punch, ListFiltersByTheEmployeeTable) {
  punch("E3", kDay, "08:00:00", "op");
  punch("E1", kDay, "17:00:00", "");
  punch("E1", kDay, "08:00:00", "op");
  punch("E9", kDay.addDays(1), "08:00:00", "op");
  const auto codes = [](const std::vector<PunchRow>& rows) {
    QStringList out;
    for (const PunchRow& r : rows) out << r.code + QLatin1Char('@') + r.time;
    return out.join(QLatin1Char(' ')).toStdString();
  };
  const std::vector<PunchRow> all = listPunches({});
  EXPECT_EQ(codes(all), "E1@08:00:00 E1@17:00:00 E3@08:00:00 E9@08:00:00");
  EXPECT_EQ(all[1].name, QStringLiteral("张三"));
  EXPECT_TRUE(all[1].checkedIn);
  EXPECT_FALSE(all[0].checkedIn);
  EXPECT_EQ(all[3].name, QString());  // unknown employee: listed without his columns
  const struct {
    PunchFilter f;
    const char* want;
  } cases[] = {
      {{kDay.addDays(1), {}, {}, {}}, "E9@08:00:00"},
      {{{}, QStringLiteral("生产"), {}, {}}, "E3@08:00:00"},
      {{{}, {}, QStringLiteral("A"), {}}, "E1@08:00:00 E1@17:00:00 E3@08:00:00"},
      {{{}, {}, {}, QStringLiteral("E9")}, ""},  // the code filter tests the employee table
      {{{}, {}, {}, QString()}, ""},
      {{kDay, {}, QStringLiteral("A"), QStringLiteral("E1")}, "E1@08:00:00 E1@17:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(codes(listPunches(c.f)), c.want);
}

INSTANTIATE_TEST_SUITE_P(Engines, Punch, ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL),
                         testing::engineName);

}  // namespace
}  // namespace zk_Kq_Ocx::test
