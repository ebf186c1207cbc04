// Steps of the daily attendance run over the day records, on both engines.
#include "KqTest.h"

#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "zk_Kq_Ocx/mdlKqDataCalc.h"

#include <gtest/gtest.h>

namespace zk_Kq_Ocx::test {
namespace {

TEST(Rotation, EntriesAndDays) {
  EXPECT_EQ(rotationEntries(QStringLiteral(" 1 , 2 ")), QStringList({"1", "2"}));
  EXPECT_EQ(rotationEntries(QStringLiteral("1,,2,")), QStringList({"1", "", "2"}));
  EXPECT_EQ(rotationEntries(QStringLiteral(",1")), QStringList({"", "1"}));
  const QStringList rule = rotationEntries(QStringLiteral("1,2,3,0"));
  const QDate start(2001, 1, 1);
  const struct {
    QDate day;
    const char* shift;
  } cases[] = {{QDate(2001, 1, 1), "1"}, {QDate(2001, 1, 4), "0"}, {QDate(2001, 1, 5), "1"},
               {QDate(2000, 12, 31), "0"}, {QDate(2000, 12, 29), "2"}, {QDate(2000, 12, 28), "1"}};
  for (const auto& c : cases) EXPECT_EQ(rotationShift(rule, start, c.day).toStdString(), c.shift) << c.day.toString().toStdString();
  EXPECT_EQ(rotationShift(rule, QDate(), start), "");
}

class DataCalc : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    makeTables(conn());
    setKqConnection(conn_);
  }
  void staff(const char* code, const char* name, const char* fixed, const char* rule = "", QDate start = {}, int zt = 1) {
    conn().execute(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt, fGzCode, fKqArrangeRule, fKqArrangeDate)"
                                  " VALUES (?, ?, ?, ?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(name), zt, QString::fromUtf8(fixed), QString::fromUtf8(rule),
                    start.isValid() ? db::Param(start) : db::Param()});
  }
  void day(const char* code, const QDate& d, const char* num = "", const char* time1 = nullptr) {
    conn().execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fNum, fNum2, fTime1) VALUES (?, ?, ?, 'x', ?)"),
                   {QString::fromUtf8(code), d, QString::fromUtf8(num),
                    time1 ? db::Param(QString::fromUtf8(time1)) : db::Param()});
  }
  void shift(const char* code, const char* time1) {
    conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName, fTime1) VALUES (?, ?, ?)"),
                   {QString::fromUtf8(code), QString::fromUtf8(code), QString::fromUtf8(time1)});
  }
  std::string num2(const char* code, const QDate& d) {
    db::Recordset r = conn().open(QStringLiteral("SELECT fNum2 FROM tKq_Data_Day WHERE fCode = ? AND fDate = ?"),
                                  {QString::fromUtf8(code), d});
    return r.EOF_() ? "<none>" : r[0].toString().toStdString();
  }
  ScopedRecord record_;
};

TEST_P(DataCalc, ShiftsByPrecedenceRotationAndNearestShift) {
  shift("1", "08:00");
  shift("2", "20:00");
  staff("R1", "甲", "1,2", "1,2,3,0", QDate(2001, 1, 1));
  staff("R2", "乙", "9", "1,2,3,0", QDate(2001, 1, 2));  // same rule, own start
  staff("R3", "丙", "5", " 1 ,, 2 ", QDate(2001, 1, 1));  // every third day falls to the list
  staff("F1", "丁", "1,2");
  staff("F2", "戊", "1,7,2");  // an unknown entry is skipped
  staff("L1", "己", "3", "", {}, 0);  // out of service: no fixed list
  staff("E1", "张三", "");
  const QDate d1(2001, 1, 1), d4(2001, 1, 4), d5(2001, 1, 5), d3(2001, 1, 3);
  day("R1", d1, "2");
  day("R1", d4);
  day("R1", d5);
  day("R2", d1);
  day("R2", d5);
  day("R3", QDate(2001, 1, 2));
  day("R3", d4);
  day("F1", d1, "", "19:40:00");
  day("F1", d3, "", "07:50:59");
  day("F1", d4, "", "14:00:00");
  day("F1", d5);  // no punch yet: the last known entry
  day("F2", d1, "", "07:55:40");
  day("F2", d3, "", "19:59:00");
  day("L1", d1);
  day("E1", d5);
  day("E1", QDate(2001, 1, 6));  // outside the range: untouched
  const QString text = assignShifts(d1, d5);
  const struct {
    const char* code;
    QDate d;
    const char* want;
  } cases[] = {{"R1", d1, "2"}, {"R1", d4, "0"}, {"R1", d5, "1"}, {"R2", d1, "0"}, {"R2", d5, "0"},
               {"R3", QDate(2001, 1, 2), "5"}, {"R3", d4, "1"}, {"F1", d1, "2"}, {"F1", d3, "1"}, {"F1", d4, "1"},
               {"F1", d5, "2"}, {"F2", d1, "1"}, {"F2", d3, "2"}, {"L1", d1, ""},  {"E1", d5, ""},
               {"E1", QDate(2001, 1, 6), "x"}};
  for (const auto& c : cases) EXPECT_EQ(num2(c.code, c.d), c.want) << c.code << " " << c.d.toString().toStdString();
  EXPECT_EQ(text.toStdString(),
            "    职员 (E1 - 张三), 在日期 2001-01-05) 未有排班设置, 请排班!\r\n"
            "    职员 (L1 - 己), 在日期 2001-01-01) 未有排班设置, 请排班!\r\n");
}

TEST_P(DataCalc, WithoutShiftsTheListsStayAndTheRunIsToldSo) {
  staff("F1", "丁", "1,2");
  staff("E1", "张三", "");
  day("F1", QDate(2001, 1, 1), "", "08:00:00");
  day("E1", QDate(2001, 1, 1));
  const QString text = assignShifts(QDate(2001, 1, 1), QDate(2001, 1, 1));
  EXPECT_EQ(num2("F1", QDate(2001, 1, 1)), "1,2");
  EXPECT_EQ(text.toStdString(),
            "    职员 (E1 - 张三), 在日期 2001-01-01) 未有排班设置, 请排班!\r\n    系统尚未设置班次时间表, 中断!");
}

TEST_P(DataCalc, AnEntryWithADistanceReplacesOneWithout) {
  shift("1", "");
  shift("2", "20:00");
  shift("3", "08:00");
  staff("F1", "丁", "1,2,3");
  day("F1", QDate(2001, 1, 1), "", "19:00:00");
  assignShifts(QDate(2001, 1, 1), QDate(2001, 1, 1));
  EXPECT_EQ(num2("F1", QDate(2001, 1, 1)), "2");
}

INSTANTIATE_TEST_SUITE_P(Engines, DataCalc, ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL),
                         testing::engineName);

}  // namespace
}  // namespace zk_Kq_Ocx::test
