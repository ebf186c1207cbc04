// Steps of the daily attendance run over the day records, on both engines.
#include "KqSetTest.h"

#include "db/Connect.h"
#include "db/Recordset.h"
#include "testing/EngineFixture.h"
#include "zk_Kq_Ocx/mdlKqDataCalc.h"
#include "zk_Kq_Ocx/mdlKqPunch.h"
#include "zk_Kq_Ocx/mdlKqGz.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(DayItems, TimeSpanAndFilter) {
  const struct {
    const char *from, *to;
    int want;
  } spans[] = {{"22:00", "06:00", 480}, {"08:00", "07:50", -10}, {"06:00", "22:00", 960}, {"08:00", "08:00:59", 0},
               {"", "08:00", 0}};
  for (const auto& c : spans) EXPECT_EQ(getTimeSpan(QString::fromUtf8(c.from), QString::fromUtf8(c.to)), c.want) << c.from;
  const struct {
    const char* cond;
    int value, want;
  } filters[] = {{"> 5", 5, 0}, {"> 5", 6, 6}, {">=5", 5, 5}, {"< 5", 5, 0}, {"<=5", 5, 5}, {"<>5", 5, 0},
                 {"= 5", 5, 5}, {">5", 3, 3}, {"", 3, 3}, {"> x", 3, 3}, {"> 4.5", 4, 0}, {"> 4.5", 5, 5}};
  for (const auto& c : filters) EXPECT_EQ(applyItemFilter(QString::fromUtf8(c.cond), int16_t(c.value)), c.want) << c.cond;
}

class DataCalc : public KqSetTest {
 protected:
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

// The changed shifts are written a day and shift at a time, some hundred records to a
// statement: every record gets its own, beyond one statement's share too.
TEST_P(DataCalc, EveryRecordOfALargeStaffGetsItsShift) {
  shift("1", "08:00");
  shift("2", "20:00");
  const QDate d1(2001, 1, 1), d2(2001, 1, 2);
  {
    db::Transaction t = conn().begin();
    for (int i = 0; i < 900; ++i) {
      const QByteArray code = "S" + QByteArray::number(i).rightJustified(4, '0');
      staff(code.constData(), code.constData(), i % 3 ? "1" : "2");
      day(code.constData(), d1, i == 7 ? "2" : "");
      day(code.constData(), d2);
    }
    t.commit();
  }
  conn().execute(QStringLiteral("UPDATE tKq_Data_Day SET fNum2 = '1' WHERE fCode = 'S0001'"));  // already right
  assignShifts(d1, d2);
  const QString per = QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Day WHERE fDate = ? AND fNum2 = ?");
  for (const QDate& d : {d1, d2}) {
    EXPECT_EQ(conn().open(per, {d, QStringLiteral("1")})[0].toLong(), d == d1 ? 599 : 600);
    EXPECT_EQ(conn().open(per, {d, QStringLiteral("2")})[0].toLong(), d == d1 ? 301 : 300);
  }
  EXPECT_EQ(num2("S0007", d1), "2");
  EXPECT_EQ(num2("S0007", d2), "1");
  EXPECT_EQ(num2("S0899", d2), "1");
  EXPECT_EQ(num2("S0000", d2), "2");
}

class FirstPunch : public DataCalc {
 protected:
  void punches(const char* code, const QDate& d, const char* num, const char* num2, const char* times) {
    QStringList t = QString::fromUtf8(times).split(QLatin1Char('|'));
    while (t.size() < 8) t << QString();
    db::Params p{QString::fromUtf8(code), d, QString::fromUtf8(num), QString::fromUtf8(num2)};
    for (const QString& v : t) p.push_back(v.isEmpty() ? db::Param() : db::Param(v));
    conn().execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fNum, fNum2, fTime1, fTime2, fTime3, fTime4, fTime5,"
                                  " fTime6, fTime7, fTime8, fReport) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 5)"),
                   p);
  }
  std::string times(const char* code, const QDate& d) {
    db::Recordset r = conn().open(QStringLiteral("SELECT fTime1, fTime2, fTime3, fTime4, fTime5, fTime6, fTime7, fTime8, fReport"
                                                 " FROM tKq_Data_Day WHERE fCode = ? AND fDate = ?"),
                                  {QString::fromUtf8(code), d});
    QStringList out;
    for (int i = 0; i < 8; ++i)
      if (!r[i].toString().isEmpty()) out << r[i].toString();
    return (out.join(QLatin1Char('|')) + QStringLiteral(" r") + r[8].toString()).toStdString();
  }
  void rule(const char* invalid) {
    conn().execute(QStringLiteral("INSERT INTO tKq_Rule (fInvalidTime) VALUES (?)"),
                   {invalid ? db::Param(QString::fromUtf8(invalid)) : db::Param()});
  }
};

TEST_P(FirstPunch, FarFirstPunchesMoveBackOrAreDropped) {
  shift("1", "08:00");
  shift("2", "20:00");
  rule("03:00");
  staff("A1", "甲", "");
  staff("A2", "乙", "");
  staff("A3", "丙", "");
  const QDate d1(2001, 1, 1), d2(2001, 1, 2), d3(2001, 1, 3), d4(2001, 1, 4);
  punches("A1", d1, "2", "2", "20:00:00");
  punches("A1", d2, "2", "2", "06:00:00|20:01:00");      // night shift: the morning punch is the day before's
  punches("A1", d3, "1", "1", "11:30:00|17:00:00");      // far after: dropped
  punches("A1", d4, "1", "1", "04:30:00|08:00:00");      // the day before now holds one punch
  punches("A2", d1, "1", "1", "07:00:00|17:00:00");
  punches("A2", d2, "1", "1", "04:30:00|07:10:00");      // the day before holds a pair: lost
  punches("A2", d3, "1", "1", "07:10:00|17:00:00");      // within the limit
  punches("A2", d4, "", "1", "11:30:00|17:00:00");       // a list shift never drops
  punches("A3", d1, "1", "1", "04:30:00");               // first day of the range: dropped
  punches("A3", d2, "", "2", "06:10:00");                // rotation night shift: moved back
  punches("A3", d3, "", "2", "");                         // no punch: never marked
  punches("A3", d4, "1", "1", "11:30:00");               // not checked in by this run
  DaySet checked;
  for (const char* code : {"A1", "A2", "A3"})
    for (const QDate& d : {d1, d2, d3, d4}) checked.insert({QString::fromUtf8(code), d});
  checked.erase({QStringLiteral("A3"), d4});
  const QString report = checkFirstPunch(d1, d4, checked);
  const struct {
    const char* code;
    QDate d;
    const char* want;
  } cases[] = {{"A1", d1, "20:00:00|06:00:00 r0"}, {"A1", d2, "20:01:00 r0"}, {"A1", d3, "17:00:00|04:30:00 r0"},
               {"A1", d4, "08:00:00 r0"},          {"A2", d1, "07:00:00|17:00:00 r0"}, {"A2", d2, "07:10:00 r0"},
               {"A2", d3, "07:10:00|17:00:00 r0"}, {"A2", d4, "11:30:00|17:00:00 r0"}, {"A3", d1, " r0"},
               {"A3", d2, " r0"},                  {"A3", d3, " r0"},                  {"A3", d4, "11:30:00 r0"}};
  for (const auto& c : cases) EXPECT_EQ(times(c.code, c.d), c.want) << c.code << " " << c.d.toString().toStdString();
  EXPECT_EQ(times("A3", d1), " r0");
  EXPECT_TRUE(report.contains(QStringLiteral("    职员甲 (2001-01-03): 首次刷卡时间11:30:00相差太大,刷卡无效 !\r\n"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("    职员乙 (2001-01-02): 首次刷卡时间04:30:00相差太大,可能为前一天数据 !\r\n")));
  EXPECT_EQ(report.count(QStringLiteral("\r\n")), 6);
}

TEST_P(FirstPunch, AnUnsetLimitTakesNothingOff) {
  shift("1", "08:00");
  staff("A1", "甲", "");
  const QDate d1(2001, 1, 1);
  punches("A1", d1, "1", "1", "11:30:00");
  EXPECT_EQ(checkFirstPunch(d1, d1), "");
  EXPECT_EQ(times("A1", d1), "11:30:00 r0");
  rule(nullptr);
  EXPECT_EQ(checkFirstPunch(d1, d1), "");
  EXPECT_EQ(times("A1", d1), "11:30:00 r0");
  // The rules window stores an untouched box as its blanks.
  conn().execute(QStringLiteral("UPDATE tKq_Rule SET fInvalidTime = '  :  '"));
  EXPECT_EQ(checkFirstPunch(d1, d1), "");
  EXPECT_EQ(times("A1", d1), "11:30:00 r0");
  conn().execute(QStringLiteral("UPDATE tKq_Rule SET fInvalidTime = '00:00'"));
  EXPECT_NE(checkFirstPunch(d1, d1), "");
  EXPECT_EQ(times("A1", d1), " r0");
}

// Counts the progress calls and asks for a stop after stopAfter of them.
struct TestProgress : DayItemsProgress {
  int calls = 0, stopAfter = -1, last = -1;
  bool started = false, finished = false;
  void start() override { started = true; }
  void progress(int value, const QString&, const QString&) override {
    ++calls;
    last = value;
  }
  bool stopRequested() override { return stopAfter >= 0 && calls > stopAfter; }
  void finish() override { finished = true; }
};

class DayItems : public FirstPunch {
 protected:
  void SetUp() override {
    FirstPunch::SetUp();
    if (IsSkipped()) return;
    conn().execute(QStringLiteral("INSERT INTO tKq_Rule (fLateTime, fAbsentTime, fInvalidTime, fJrCode) VALUES"
                                  " ('00:05', '00:10', '03:00', 'R')"));
    workShift("1", "08:00", "17:00");
    workShift("N", "22:00", "06:00");
    workShift("L", "08:00", "17:00", 1);
    for (int k = 0; k <= 6; ++k)
      conn().execute(QStringLiteral("INSERT INTO tKq_Variable (fCode, fName, fbc, fOvertime, ftime, fContent, fFilter, fSumType)"
                                    " VALUES (?, ?, '', 0, '', ?, '', 0)"),
                     {QStringLiteral("t%1").arg(k + 1, 2, 10, QLatin1Char('0')), QStringLiteral("item%1").arg(k), k});
  }
  void workShift(const char* code, const char* t1, const char* t2, int notLeft = 0, const char* worktime = "08:00") {
    conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName, fDayTimes, fWorktime, fTime1, fTime2, fNotLeftNeed,"
                                  " fOvertimeOk) VALUES (?, ?, 2, ?, ?, ?, ?, 0)"),
                   {QString::fromUtf8(code), QString::fromUtf8(code), QString::fromUtf8(worktime), QString::fromUtf8(t1),
                    QString::fromUtf8(t2), notLeft});
  }
  std::string values(const char* code, const QDate& d) {
    db::Recordset r = conn().open(QStringLiteral("SELECT t01, t02, t03, t04, t05, t06, t07, fReport, fDayTimes2 FROM tKq_Data_Day"
                                                 " WHERE fCode = ? AND fDate = ?"),
                                  {QString::fromUtf8(code), d});
    QStringList out;
    for (int i = 0; i < 9; ++i) out << r[i].toString();
    return out.join(QLatin1Char(',')).toStdString();
  }  // A set of its own for one case of a fixed list: the rule with that invalid-punch limit, the
  // shifts coded 1, 2, ... (first and last time) and employee E on the list.
  void listSet(const char* limit, const std::vector<std::pair<const char*, const char*>>& shifts, const char* list) {
    for (const char* table : {"tKq_Data_Day", "tKq_Data", "tRsBasic", "tKq_WorkTimes", "tKq_Rule"})
      conn().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    conn().execute(QStringLiteral("INSERT INTO tKq_Rule (fLateTime, fAbsentTime, fInvalidTime, fJrCode) VALUES"
                                  " ('00:05', '00:10', ?, 'R')"),
                   {QString::fromUtf8(limit)});
    for (size_t k = 0; k < shifts.size(); ++k) workShift(std::to_string(k + 1).c_str(), shifts[k].first, shifts[k].second);
    staff("E", "甲", list);
  }
  void rawPunch(const QDate& d, const QString& time) {
    conn().execute(QStringLiteral("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES ('E', ?, ?, 'op')"),
                   {d, time});
  }
  // An employee on a shift with punches given as (days after from, "hh:mm").
  void staffPunching(const char* code, const char* shift, const QDate& from,
                     const std::vector<std::pair<int, const char*>>& raw) {
    staff(code, code, shift);
    for (const auto& [day, time] : raw)
      conn().execute(QStringLiteral("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES (?, ?, ?, 'op')"),
                     {QString::fromUtf8(code), from.addDays(day), QString::fromUtf8(time) + QStringLiteral(":00")});
  }
  // From no day records and every punch waiting: a first run, then runs with only-new on and
  // off as onlyNew has them, in memory or step by step; after each what shown() shows and the
  // report. prepare puts in the day records a first run starts with.
  std::vector<std::string> repeatedRuns(bool inMemory, const QDate& from, const QDate& to, std::initializer_list<bool> onlyNew,
                                        const std::function<std::string()>& shown,
                                        const std::function<void()>& prepare = {}) {
    conn().execute(QStringLiteral("DELETE FROM tKq_Data_Day"));
    conn().execute(QStringLiteral("UPDATE tKq_Data SET fUserName = 'op'"));
    if (prepare) prepare();
    const bool all[6] = {true, true, true, true, true, true};
    std::vector<std::string> out;
    for (bool only : onlyNew) {
      TestProgress progress;
      const DataCalcResult r = (inMemory ? runDataCalc : runDataCalcStepwise)(from, to, all, only, progress);
      out.push_back(shown());
      out.push_back(r.report.toStdString());
    }
    return out;
  }

};

TEST_P(DayItems, KindsOverShiftsAndPunches) {
  const QDate d(2001, 1, 2);
  punches("A", d, "", "1", "08:05:00|17:00:00");
  punches("N", d, "", "N", "21:55:00|06:10:00");
  punches("O", d, "", "1", "08:00:00");            // a punch missing: abnormal, all 0
  punches("Z", d, "", "1", "");                    // no punch: absent
  punches("L", d, "", "L", "08:00:00");            // no leaving punch needed
  punches("X", d, "", "7", "08:00:00|17:00:00");   // no such shift
  punches("R", d, "", "0", "");                    // rest day
  conn().execute(QStringLiteral("UPDATE tKq_Data_Day SET fDayTimes2 = 2, t01 = 99"));  // punches since removed
  TestProgress progress;
  EXPECT_EQ(calcDayItems(d, d, progress), "");
  EXPECT_TRUE(progress.started && progress.finished);
  EXPECT_EQ(progress.last, 100);
  const struct {
    const char* code;
    const char* want;  // t01..t07, fReport, fDayTimes2
  } cases[] = {{"A", "480,535,5,0,5,0,0,0,2"}, {"N", "480,495,0,0,0,0,10,0,2"}, {"O", "0,0,0,0,0,0,0,1,1"},
               {"Z", "0,0,0,0,0,1,0,0,0"},     {"L", "480,540,0,0,0,0,0,0,1"},  {"X", "0,0,0,0,0,0,0,1,2"},
               {"R", "0,0,0,0,0,0,0,0,0"}};
  for (const auto& c : cases) EXPECT_EQ(values(c.code, d), c.want) << c.code;
  db::Recordset r = conn().open(QStringLiteral("SELECT fJrCode FROM tKq_Data_Day WHERE fCode = 'R'"));
  EXPECT_EQ(r[0].toString(), "R");
}

TEST_P(DayItems, ConditionsCountsAndAbsenceThreshold) {
  const QDate d(2001, 1, 2);
  conn().execute(QStringLiteral("UPDATE tKq_Variable SET fFilter = '> 5' WHERE fCode = 't03'"));
  conn().execute(QStringLiteral("UPDATE tKq_Variable SET fFilter = '> 5', fSumType = 1 WHERE fCode = 't05'"));
  punches("A", d, "", "1", "08:05:00|17:00:00");
  punches("B", d, "", "1", "08:06:00|17:00:00");
  punches("C", d, "", "1", "08:20:00|17:00:00");
  punches("E", d, "", "1", "04:00:00|17:00:00");   // far before the start: abnormal, not late
  TestProgress progress;
  calcDayItems(d, d, progress);
  EXPECT_EQ(values("A", d), "480,535,0,0,0,0,0,0,2");
  EXPECT_EQ(values("B", d), "480,534,6,0,1,0,0,0,2");
  EXPECT_EQ(values("C", d), "480,520,20,0,1,1,0,0,2");
  EXPECT_EQ(values("E", d), "480,780,0,0,0,0,0,1,2");
  // Without an absence threshold lateness makes no day absent.
  for (const char* blank : {"", "  :  "}) {
    conn().execute(QStringLiteral("UPDATE tKq_Rule SET fAbsentTime = ?"), {QString::fromLatin1(blank)});
    calcDayItems(d, d, progress);
    EXPECT_EQ(values("C", d), "480,520,20,0,1,0,0,0,2") << '"' << blank << '"';
  }
}

TEST_P(DayItems, AStopKeepsWhatWasNotReachedAndNoItemsIsTold) {
  const QDate d(2001, 1, 2);
  punches("A", d, "", "1", "08:05:00|17:00:00");
  punches("B", d, "", "1", "08:05:00|17:00:00");
  conn().execute(QStringLiteral("UPDATE tKq_Data_Day SET t01 = 7, t02 = 7"));
  TestProgress progress;
  progress.stopAfter = 4;  // the first call sets 1, then item 1 row A, row B, item 2 row A; stop at item 2 row B
  bool stopped = false;
  EXPECT_EQ(calcDayItems(d, d, progress, &stopped), "");
  EXPECT_TRUE(stopped);
  EXPECT_EQ(values("A", d), "480,535,,,,,,0,2");
  EXPECT_EQ(values("B", d), "480,7,,,,,,0,2");
  conn().execute(QStringLiteral("DELETE FROM tKq_Variable"));
  conn().execute(QStringLiteral("UPDATE tKq_Data_Day SET fReport = 1, fTime2 = NULL"));
  TestProgress silent;
  EXPECT_EQ(calcDayItems(d, d, silent), "请先设置好考勤项目!");
  EXPECT_FALSE(silent.started);
  EXPECT_EQ(values("A", d), "480,535,,,,,,0,1");
  EXPECT_EQ(conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Day WHERE fTime2 IS NULL"))[0].toLong(), 0);
}

TEST_P(DayItems, RunOverARotationNightShiftAndARepeatedRun) {
  staff("E1", "张三", "", "N", QDate(2001, 1, 1));
  const QDate d1(2001, 1, 1), d2(2001, 1, 2);
  for (const auto& [d, t] : {std::pair{d1, "21:55:00"}, std::pair{d2, "06:10:00"}})
    conn().execute(QStringLiteral("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES ('E1', ?, ?, 'op')"),
                   {d, QString::fromUtf8(t)});
  const bool all[6] = {true, true, true, true, true, true};
  TestProgress progress;
  DataCalcResult r = runDataCalc(d1, d2, all, true, progress);
  EXPECT_TRUE(r.report.contains(QStringLiteral("原始刷卡数据，成功检入考勤记录（共2条）！"))) << r.report.toStdString();
  EXPECT_TRUE(r.report.contains(QStringLiteral("可能为前一天数据")));
  EXPECT_EQ(values("E1", d1), "480,495,0,0,0,0,10,0,2");
  EXPECT_EQ(values("E1", d2), "0,0,0,0,0,1,0,0,0");
  // Again with only-new: nothing waits, nothing more is taken away.
  r = runDataCalc(d1, d2, all, true, progress);
  EXPECT_FALSE(r.problems) << r.report.toStdString();
  EXPECT_EQ(values("E1", d1), "480,495,0,0,0,0,10,0,2");
  EXPECT_EQ(values("E1", d2), "0,0,0,0,0,1,0,0,0");
  // A failing step ends the run, named in the report, its writes undone.
  conn().execute(QStringLiteral("UPDATE tKq_Variable SET fCode = 'x01' WHERE fCode = 't01'"));
  conn().execute(QStringLiteral("UPDATE tKq_Data_Day SET fReport = 1"));
  const bool items[6] = {false, false, false, false, true, true};
  r = runDataCalc(d1, d2, items, true, progress);
  EXPECT_TRUE(r.problems);
  EXPECT_TRUE(r.report.startsWith(QStringLiteral("开始考勤数据处理:\r\n\r\n1.预置本期的职员日考勤记录；\r\n5.考勤统计")));
  EXPECT_TRUE(r.report.contains(QStringLiteral("5.考勤统计：计算当月考勤数据，生成统计日报表； 出错, 中断: "))) << r.report.toStdString();
  EXPECT_EQ(values("E1", d1), "480,495,0,0,0,0,10,1,2");
}

// A fixed list of a day and a night shift on a first run over new days: each day's list
// resolves by its own punches before a morning punch may go to the day before, and a
// list resolving to the night shift still takes the next morning's punch. Runs repeated
// over the same punches give the same records.
TEST_P(DayItems, AFixedListSettlesBeforeAMorningPunchGoesToTheDayBefore) {
  workShift("2", "20:00", "06:00");
  staff("D", "日", "1,2");
  staff("E", "夜", "1,2");
  const QDate first(2025, 3, 1), last(2025, 3, 31);
  auto raw = [&](const char* code, const QDate& d, const char* time) {
    conn().execute(QStringLiteral("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES (?, ?, ?, 'op')"),
                   {QString::fromUtf8(code), d, QString::fromUtf8(time)});
  };
  for (int day = 10; day <= 12; ++day) {
    const QDate d(2025, 3, day);
    raw("D", d, "08:00:00");
    raw("D", d, "17:00:00");
    raw("E", d, "20:00:00");
    raw("E", d.addDays(1), "06:00:00");
  }
  const bool all[6] = {true, true, true, true, true, true};
  TestProgress progress;
  auto month = [&] {
    std::string out;
    for (const char* code : {"D", "E"})
      for (int day = 9; day <= 13; ++day) {
        const QDate d(2025, 3, day);
        out += std::string(code) + " " + std::to_string(day) + " " + num2(code, d) + " " + times(code, d) + " " +
               values(code, d) + "\n";
      }
    return out;
  };
  runDataCalc(first, last, all, true, progress);
  const std::string once = month();
  EXPECT_EQ(once,
            "D 9 2  r0 0,0,0,0,0,1,0,0,0\n"
            "D 10 1 08:00:00|17:00:00 r0 480,540,0,0,0,0,0,0,2\n"
            "D 11 1 08:00:00|17:00:00 r0 480,540,0,0,0,0,0,0,2\n"
            "D 12 1 08:00:00|17:00:00 r0 480,540,0,0,0,0,0,0,2\n"
            "D 13 2  r0 0,0,0,0,0,1,0,0,0\n"
            "E 9 2  r0 0,0,0,0,0,1,0,0,0\n"
            "E 10 2 20:00:00|06:00:00 r0 480,600,0,0,0,0,0,0,2\n"
            "E 11 2 20:00:00|06:00:00 r0 480,600,0,0,0,0,0,0,2\n"
            "E 12 2 20:00:00|06:00:00 r0 480,600,0,0,0,0,0,0,2\n"
            "E 13 2  r0 0,0,0,0,0,1,0,0,0\n");
  runDataCalc(first, last, all, false, progress);
  EXPECT_EQ(month(), once);
  runDataCalc(first, last, all, true, progress);
  runDataCalc(first, last, all, false, progress);
  EXPECT_EQ(month(), once);
}

// A fixed list of a day shift 1 and a night shift 2 takes, day by day, the shift that
// explains the day's punches: a night shift that would take the first punch off as the
// night before's leaving punch has to explain the second punch by its start and the first
// by its end, or with no second punch have an open night before on it. The run on the
// month in memory and the run step by step alike; runs repeated with only-new on and off
// over the same punches give the same records.
TEST_P(DayItems, AFixedListTakesTheShiftThatExplainsTheDaysPunches) {
  struct Case {
    const char* name;
    const char *start1, *end1, *start2, *end2, *limit;
    int from, to;  // days of March 2025
    std::vector<std::pair<int, const char*>> raw;
    const char* want;  // each day: day, shift, punches, items
  } cases[] = {
      {"arrival after a forgotten leave", "09:00", "18:00", "22:00", "06:00", "03:00", 10, 11,
       {{10, "09:00:00"}, {11, "08:56:00"}},
       "10 1 09:00:00 r1 0,0,0,0,0,0,0,1,1\n"
       "11 1 08:56:00 r1 0,0,0,0,0,0,0,1,1\n"},
      {"a range starting on the morning after a night", "08:00", "17:00", "21:00", "06:00", "03:00", 10, 12,
       {{10, "05:50:00"}, {10, "21:00:00"}, {11, "05:55:00"}, {11, "21:00:00"}, {12, "05:55:00"}},
       "10 2 21:00:00|05:55:00 r0 480,535,0,5,5,0,0,0,2\n"
       "11 2 21:00:00|05:55:00 r0 480,535,0,5,5,0,0,0,2\n"
       "12 2  r0 0,0,0,0,0,1,0,0,0\n"},
      {"a lone leaving punch", "07:30", "16:30", "22:00", "05:00", "02:00", 18, 19,
       {{18, "07:26:00"}, {18, "16:19:00"}, {19, "16:24:00"}},
       "18 1 07:26:00|16:19:00 r0 480,533,0,11,11,0,0,0,2\n"
       "19 1 16:24:00 r1 0,0,0,0,0,0,0,1,1\n"},
      {"an afternoon arrival after an open night", "08:00", "17:00", "22:00", "06:00", "03:00", 10, 11,
       {{10, "21:50:00"}, {11, "14:00:00"}, {11, "17:00:00"}},
       "10 2 21:50:00 r1 0,0,0,0,0,0,0,1,1\n"
       "11 1 14:00:00|17:00:00 r1 180,180,360,0,360,1,0,1,2\n"},
      {"a day worker against a night shift", "08:00", "17:00", "20:00", "06:00", "03:00", 10, 11,
       {{10, "08:00:00"}, {10, "17:00:00"}, {11, "08:00:00"}, {11, "17:00:00"}},
       "10 1 08:00:00|17:00:00 r0 480,540,0,0,0,0,0,0,2\n"
       "11 1 08:00:00|17:00:00 r0 480,540,0,0,0,0,0,0,2\n"},
      {"the night twin", "08:00", "17:00", "20:00", "06:00", "03:00", 10, 12,
       {{10, "20:00:00"}, {11, "06:00:00"}, {11, "20:00:00"}, {12, "06:00:00"}},
       "10 2 20:00:00|06:00:00 r0 480,600,0,0,0,0,0,0,2\n"
       "11 2 20:00:00|06:00:00 r0 480,600,0,0,0,0,0,0,2\n"
       "12 2  r0 0,0,0,0,0,1,0,0,0\n"},
      {"a lone morning punch after an open night", "08:00", "17:00", "21:00", "06:00", "03:00", 10, 11,
       {{10, "21:00:00"}, {11, "05:55:00"}},
       "10 2 21:00:00|05:55:00 r0 480,535,0,5,5,0,0,0,2\n"
       "11 2  r0 0,0,0,0,0,1,0,0,0\n"},
      // The night shift takes the stray 00:47 off, and what the day keeps is a day shift's.
      {"a stray punch before a night's leaving punch", "08:30", "17:30", "19:00", "05:00", "04:00", 15, 16,
       {{15, "18:40:00"}, {16, "00:47:00"}, {16, "04:44:00"}, {16, "08:55:00"}, {16, "17:51:00"}},
       "15 2 18:40:00|00:47:00 r1 367,367,0,253,253,0,0,1,2\n"
       "16 1 04:44:00|08:55:00|17:51:00 r1 251,251,0,515,515,0,0,1,3\n"},
  };
  for (const Case& c : cases)
    for (const char* list : {"1,2", "2,1"}) {
      SCOPED_TRACE(std::string(c.name) + ", list " + list);
      const QDate from(2025, 3, c.from), to(2025, 3, c.to);
      listSet(c.limit, {{c.start1, c.end1}, {c.start2, c.end2}}, list);
      for (const auto& [day, time] : c.raw) rawPunch(QDate(2025, 3, day), QString::fromUtf8(time));
      const auto records = [&] {
        std::string out;
        for (QDate d = from; d <= to; d = d.addDays(1))
          out += std::to_string(d.day()) + " " + num2("E", d) + " " + times("E", d) + " " + values("E", d) + "\n";
        return out;
      };
      // A first run, then runs with only-new on and off, each giving the first run's records.
      const std::vector<std::string> inMemory = repeatedRuns(true, from, to, {true, true, false, true}, records);
      for (size_t k = 0; k < inMemory.size(); k += 2) EXPECT_EQ(inMemory[k], c.want) << "run " << k / 2 + 1;
      EXPECT_EQ(repeatedRuns(false, from, to, {true, true, false, true}, records), inMemory);
    }
}

// Fixed lists of shifts round the clock (two 12-hour shifts, three 8-hour shifts, a day
// shift and a night): a night or mid-shift worker's morning punch closes the shift begun
// the day before, ends lying on the day's time line (a shift ending at or before its start
// ends the next day). Each list in both orders; the run on the month in memory and step by
// step alike; runs repeated with only-new on and off give the first run's records.
TEST_P(DayItems, FixedListsRoundTheClockKeepNightWorkersOnTheirShifts) {
  using Shifts = std::vector<std::pair<const char*, const char*>>;  // codes 1, 2, 3 in turn
  const Shifts twelve{{"08:00", "20:00"}, {"20:00", "08:00"}}, eight{{"07:00", "15:00"}, {"15:00", "23:00"}, {"23:00", "07:00"}},
      toMidnight{{"08:00", "16:00"}, {"16:00", "00:00"}, {"00:00", "08:00"}};
  struct Case {
    const char* name;
    Shifts shifts;
    std::vector<const char*> lists;
    const char* limit;
    QDate from, to;
    std::vector<std::pair<int, const char*>> raw;  // day after from, time
    const char* want;  // each day: day, shift, punches, report flag
    std::vector<std::pair<int, const char*>> hand{};  // day after from, shift scheduled by hand
    std::vector<std::pair<int, const char*>> items{};  // day after from, its items as the day report shows them
  } cases[] = {
      {"a night worker on two 12-hour shifts", twelve, {"1,2", "2,1"}, "03:00", {2025, 3, 10}, {2025, 3, 13},
       {{0, "19:55"}, {1, "08:03"}, {1, "19:52"}, {2, "08:05"}, {2, "19:58"}, {3, "08:02"}},
       "10 2 19:55:00|08:03:00 r0\n11 2 19:52:00|08:05:00 r0\n12 2 19:58:00|08:02:00 r0\n13 2  r0\n"},
      {"nights after a day shift", twelve, {"1,2", "2,1"}, "03:00", {2025, 3, 10}, {2025, 3, 12},
       {{0, "07:55"}, {0, "20:05"}, {1, "19:56"}, {2, "08:04"}},
       "10 1 07:55:00|20:05:00 r0\n11 2 19:56:00|08:04:00 r0\n12 2  r0\n"},
      {"a day worker after a closed day", twelve, {"1,2", "2,1"}, "03:00", {2025, 3, 10}, {2025, 3, 11},
       {{0, "07:55"}, {0, "20:00"}, {1, "07:55"}, {1, "20:00"}},
       "10 1 07:55:00|20:00:00 r0\n11 1 07:55:00|20:00:00 r0\n"},
      {"a night worker on three 8-hour shifts", eight, {"1,2,3", "3,2,1", "2,1,3"}, "03:00", {2025, 3, 10}, {2025, 3, 13},
       {{0, "22:55"}, {1, "07:02"}, {1, "22:57"}, {2, "07:01"}, {2, "22:59"}, {3, "07:05"}},
       "10 3 22:55:00|07:02:00 r0\n11 3 22:57:00|07:01:00 r0\n12 3 22:59:00|07:05:00 r0\n13 3  r0\n"},
      {"a mid shift leaving after midnight", toMidnight, {"1,2,3", "3,2,1", "2,1,3"}, "03:00", {2025, 3, 10},
       {2025, 3, 13}, {{0, "15:55"}, {1, "00:05"}, {1, "15:56"}, {2, "00:03"}, {2, "15:58"}, {3, "00:04"}},
       "10 2 15:55:00|00:05:00 r0\n11 2 15:56:00|00:03:00 r0\n12 2 15:58:00|00:04:00 r0\n13 2  r0\n"},
      {"a mid shift's forgotten leave, then one left at 00:01", toMidnight, {"1,2,3", "3,2,1", "2,1,3"}, "03:00",
       {2025, 3, 10}, {2025, 3, 12}, {{0, "15:55"}, {1, "15:57"}, {2, "00:01"}},
       "10 2 15:55:00 r1\n11 2 15:57:00|00:01:00 r0\n12 2  r0\n"},
      {"an early shift, then a night from 00:02", toMidnight, {"1,2,3", "3,2,1", "2,1,3"}, "03:00", {2025, 3, 10},
       {2025, 3, 11}, {{0, "07:58"}, {0, "16:01"}, {1, "00:02"}, {1, "08:00"}},
       "10 1 07:58:00|16:01:00 r0\n11 3 00:02:00|08:00:00 r0\n", {}, {{1, "478,478,2,0,2,0,0,0,2"}}},
      {"a night left late", {{"08:30", "17:30"}, {"21:00", "06:00"}}, {"1,2", "2,1"}, "02:00", {2025, 4, 29}, {2025, 5, 1},
       {{0, "20:47"}, {1, "07:24"}, {1, "20:29"}, {2, "06:10"}, {2, "21:09"}},
       "29 2 20:47:00|07:24:00 r0\n30 2 20:29:00|06:10:00 r0\n1 2 21:09:00 r1\n", {}, {{0, "480,637,0,0,0,0,84,0,2"}}},
      {"a night scheduled by hand before list days", {{"07:30", "16:30"}, {"14:00", "22:00"}, {"22:00", "06:00"}},
       {"1,2", "2,1"}, "03:00", {2025, 6, 16}, {2025, 6, 17}, {{0, "22:11"}, {1, "06:36"}, {1, "14:00"}, {1, "21:58"}},
       "16 3 22:11:00|06:36:00 r0\n17 2 14:00:00|21:58:00 r0\n", {{0, "3"}}},
      // The next morning's punch moved onto a day settled without it: settled again with it,
      // as a repeated run finds it stored.
      {"a morning punch moved onto a day that went on", {{"08:00", "17:00"}, {"20:00", "06:00"}}, {"1,2", "2,1"}, "03:00",
       {2025, 3, 10}, {2025, 3, 12}, {{0, "20:00"}, {1, "06:00"}, {1, "08:00"}, {1, "20:00"}, {2, "04:50"}},
       "10 2 20:00:00 r1\n11 2 06:00:00|08:00:00|20:00:00|04:50:00 r1\n12 1  r0\n"},
  };
  for (const Case& c : cases)
    for (const char* list : c.lists) {
      SCOPED_TRACE(std::string(c.name) + ", list " + list);
      listSet(c.limit, c.shifts, list);
      for (const auto& [day, time] : c.raw) rawPunch(c.from.addDays(day), QString::fromUtf8(time) + QStringLiteral(":00"));
      const auto records = [&] {
        std::string out;
        for (QDate d = c.from; d <= c.to; d = d.addDays(1))
          out += std::to_string(d.day()) + " " + num2("E", d) + " " + times("E", d) + "\n";
        return out;
      };
      const auto everything = [&] {
        std::string out = records();
        for (QDate d = c.from; d <= c.to; d = d.addDays(1)) out += values("E", d) + "\n";
        return out;
      };
      // A first run, then runs with only-new on and off, each giving the first run's records.
      const auto hand = [&] {
        for (const auto& [day, shift] : c.hand)
          conn().execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fNum) VALUES ('E', ?, ?)"),
                         {c.from.addDays(day), QString::fromUtf8(shift)});
      };
      const auto runs = [&](bool inMemory) {
        return repeatedRuns(inMemory, c.from, c.to, {true, true, false, true, false}, everything, hand);
      };
      const std::vector<std::string> inMemory = runs(true);
      EXPECT_EQ(records(), c.want);
      for (const auto& [day, want] : c.items) EXPECT_EQ(values("E", c.from.addDays(day)), want);
      for (size_t k = 2; k < inMemory.size(); k += 2) EXPECT_EQ(inMemory[k], inMemory[0]) << "run " << k / 2 + 1;
      EXPECT_EQ(runs(false), inMemory);
    }
}

// A pair of shift times crossing midnight counts its work from the arrival to the next
// morning's leaving punch whatever the night's length, twelve hours and more too, also
// when the shift needs no leaving punch; lateness keeps its span, day shifts and eight-hour
// nights their values. The month in memory and the run
// step by step alike, and the month's payroll variables add the nights.
TEST_P(DayItems, NightsAcrossMidnightCountTheirWorkWhateverTheirLength) {
  conn().execute(QStringLiteral("UPDATE tKq_Rule SET fLateTime = '00:10', fAbsentTime = '01:00'"));
  workShift("A", "20:00", "08:00", 0, "12:00");
  workShift("AL", "20:00", "08:00", 1, "12:00");
  workShift("B", "19:00", "07:00", 0, "12:00");
  workShift("C", "18:00", "07:00", 0, "12:00");
  workShift("D", "08:00", "20:00", 0, "12:00");
  const QDate from(2025, 3, 10), to(2025, 3, 14);
  const struct {
    const char *code, *shift;
    std::vector<std::pair<int, const char*>> raw;  // day after from, time
    const char* want;  // the first day's t01..t07, fReport, fDayTimes2
  } cases[] = {
      {"A1", "A", {{0, "19:55"}, {1, "08:03"}}, "720,728,0,0,0,0,0,0,2"},
      {"A2", "A", {{0, "20:10"}, {1, "07:40"}}, "690,690,10,20,30,0,0,0,2"},
      {"A3", "A", {{0, "19:58"}, {0, "23:30"}}, "212,212,0,510,510,0,0,1,2"},  // left before midnight
      {"A4", "A", {{0, "19:50"}, {1, "09:30"}}, "720,820,0,0,0,0,90,0,2"},
      {"A5", "AL", {{0, "19:55"}}, "720,725,0,0,0,0,0,0,1"},
      {"B1", "B", {{0, "18:55"}, {1, "07:05"}}, "720,730,0,0,0,0,0,0,2"},
      {"C1", "C", {{0, "17:58"}, {1, "07:02"}}, "720,784,0,0,0,0,0,0,2"},
      {"N1", "N", {{0, "21:55"}, {1, "06:10"}}, "480,495,0,0,0,0,0,0,2"},
      {"D1", "D", {{0, "07:55"}, {0, "20:05"}}, "720,730,0,0,0,0,0,0,2"},
      // Four nights of the month.
      {"M1", "A", {{0, "19:55"}, {1, "08:03"}, {1, "19:55"}, {2, "08:03"}, {2, "19:55"}, {3, "08:03"}, {3, "19:55"}, {4, "08:03"}},
       "720,728,0,0,0,0,0,0,2"},
  };
  for (const auto& c : cases) staffPunching(c.code, c.shift, from, c.raw);
  PayVar worked, standard;
  worked.code = QStringLiteral("wk");
  worked.content = QStringLiteral("t02");
  standard.code = QStringLiteral("st");
  standard.content = QStringLiteral("t01");
  for (PayVar* v : {&worked, &standard}) {
    v->name = v->code;
    v->period = QStringLiteral("整月");
  }
  savePayVars(conn(), QStringLiteral("3"), {worked, standard});
  kq().ThisDate = from;
  const auto month = [&] {
    std::string out;
    for (const auto& c : cases) out += std::string(c.code) + " " + values(c.code, from) + "\n";
    EXPECT_TRUE(calcPayVariables(conn(), from, 1, 1, QStringLiteral("03"), {}));
    db::Recordset r = conn().open(QStringLiteral("SELECT fCode, wk, st FROM tKq_Data_Gz3 WHERE fCode IN ('A1', 'M1') ORDER BY fCode"));
    for (; !r.EOF_(); r.MoveNext())
      out += r[0].toString().toStdString() + " " + QString::number(r[1].toDouble()).toStdString() + " " +
             QString::number(r[2].toDouble()).toStdString() + "\n";
    return out;
  };
  std::string want;
  for (const auto& c : cases) want += std::string(c.code) + " " + c.want + "\n";
  want += "A1 728 720\nM1 2912 2880\n";
  for (bool inMemory : {true, false}) {
    SCOPED_TRACE(inMemory ? "in memory" : "step by step");
    EXPECT_EQ(repeatedRuns(inMemory, from, to, {true}, month)[0], want);
  }
}

// A clerk in May runs 28 April to 31 May: every day of the range is filed under May, the
// login's attendance month, so May's whole-month variables pay those April days, while the
// days April's own run filed stay April's. Hand-checked: 28 April 08:05-17:00 (535 minutes,
// 5 late), 30 April 08:07-17:00 (533, 7 late), 6 May 07:58-17:00; 10 April in April's run.
TEST_P(DayItems, ARunAcrossAMonthEndFilesEveryDayUnderTheLoginsMonth) {
  const QDate aprilFirst(2026, 4, 1), aprilEnd(2026, 4, 27), from(2026, 4, 28), to(2026, 5, 31);
  staffPunching("E1", "1", aprilFirst, {{9, "08:00"}, {9, "17:00"}, {27, "08:05"}, {27, "17:00"}, {29, "08:07"},
                                         {29, "17:00"}, {35, "07:58"}, {35, "17:00"}});
  PayVar worked, late, absent;
  worked.code = QStringLiteral("wd");
  worked.content = QStringLiteral("t02");
  worked.filter = QStringLiteral(">0");
  worked.sumType = 1;
  late.code = QStringLiteral("late");
  late.content = QStringLiteral("t03");
  absent.code = QStringLiteral("abs");
  absent.content = QStringLiteral("t06");
  for (PayVar* v : {&worked, &late, &absent}) {
    v->name = v->code;
    v->period = QStringLiteral("整月");
  }
  savePayVars(conn(), QStringLiteral("3"), {worked, late, absent});
  const auto stamps = [&] {
    db::Recordset r = conn().open(QStringLiteral("SELECT fYear, fMonth, MIN(fDate), MAX(fDate), COUNT(*) FROM tKq_Data_Day"
                                                 " GROUP BY fYear, fMonth ORDER BY fYear, fMonth"));
    QStringList out;
    for (; !r.EOF_(); r.MoveNext())
      out << r[0].toString() + u'/' + r[1].toString() + u' ' + r[2].toDate().toString(Qt::ISODate) + u'-' +
                 r[3].toDate().toString(Qt::ISODate) + u' ' + r[4].toString();
    return out.join(QStringLiteral(", ")).toStdString();
  };
  const auto pay = [&](const QDate& login) {
    EXPECT_TRUE(calcPayVariables(conn(), login, 1, 1, QStringLiteral("3"), {}));
    db::Recordset r = conn().open(QStringLiteral("SELECT wd, late, abs FROM tKq_Data_Gz3 WHERE fCode = 'E1'"));
    return r.EOF_() ? std::string("<none>")
                    : QStringLiteral("%1 %2 %3").arg(r[0].toDouble()).arg(r[1].toDouble()).arg(r[2].toDouble()).toStdString();
  };
  const bool all[6] = {true, true, true, true, true, true};
  for (bool inMemory : {true, false}) {
    SCOPED_TRACE(inMemory ? "in memory" : "step by step");
    conn().execute(QStringLiteral("DELETE FROM tKq_Data_Day"));
    conn().execute(QStringLiteral("UPDATE tKq_Data SET fUserName = 'op'"));
    const auto run = inMemory ? runDataCalc : runDataCalcStepwise;
    TestProgress progress;
    kq().ThisDay = 1;
    kq().ThisDate = QDate(2026, 4, 15);
    run(aprilFirst, aprilEnd, all, true, progress);
    kq().ThisDate = QDate(2026, 5, 15);
    run(from, to, all, true, progress);
    EXPECT_EQ(values("E1", from), "480,535,5,0,5,0,0,0,2");
    EXPECT_EQ(values("E1", QDate(2026, 4, 30)), "480,533,7,0,7,0,0,0,2");
    EXPECT_EQ(stamps(), "2026/4 2026-04-01-2026-04-27 27, 2026/5 2026-04-28-2026-05-31 34");
    // May: three days worked, 12 minutes late, the other 31 days of the range absent.
    EXPECT_EQ(pay(QDate(2026, 5, 15)), "3 12 31");
    EXPECT_EQ(pay(QDate(2026, 4, 15)), "1 0 26");
    // Run again from April: those days go back to April.
    kq().ThisDate = QDate(2026, 4, 15);
    run(from, QDate(2026, 4, 30), all, true, progress);
    EXPECT_EQ(stamps(), "2026/4 2026-04-01-2026-04-30 30, 2026/5 2026-05-01-2026-05-31 31");
    EXPECT_EQ(pay(QDate(2026, 5, 15)), "1 0 30");
  }
}

// Early leave and overtime measure the leaving punch against the shift end on the pair's own
// time line: a night left before midnight is early, not a day of overtime, a shift ending at
// midnight too; a punch after midnight kept on its day is overtime only. Lateness keeps its
// span. The month in memory and the run step by step alike; the month's payroll variables
// sum what the days hold.
TEST_P(DayItems, EarlyLeaveAndOvertimeOnThePairsOwnTimeLine) {
  conn().execute(QStringLiteral("UPDATE tKq_Rule SET fLateTime = '00:10', fAbsentTime = '01:00'"));
  workShift("A", "20:00", "08:00", 0, "12:00");
  workShift("M", "16:00", "00:00");
  workShift("E", "08:00", "20:00", 0, "12:00");
  const QDate from(2025, 3, 10), to(2025, 3, 13);
  const struct {
    const char *code, *shift;
    std::vector<std::pair<int, const char*>> raw;  // day after from, time
    const char* want;  // the first day's lateness, early leave, both, overtime, fReport
  } cases[] = {
      {"A1", "A", {{0, "19:58"}, {0, "23:30"}}, "0,510,510,0,1"},
      {"N1", "N", {{0, "21:55"}, {0, "23:00"}}, "0,420,420,0,1"},
      {"M1", "M", {{0, "15:58"}, {0, "23:50"}}, "0,10,10,0,0"},
      {"A2", "A", {{0, "19:05"}, {0, "19:15"}}, "0,765,765,0,1"},  // left before the night began
      {"D1", "1", {{0, "08:00"}, {1, "04:30"}}, "0,0,0,690,1"},    // the morning punch moved back to its day
      {"E1", "E", {{0, "07:45"}, {0, "07:59"}}, "0,721,721,0,1"},
      {"D2", "1", {{0, "08:05"}, {0, "17:30"}}, "5,0,5,30,0"},
      {"N2", "N", {{0, "21:55"}, {1, "06:05"}}, "0,0,0,0,0"},      // 5 minutes, not above the threshold
      // Three nights of the month: left before midnight, late in the morning, on time.
      {"W1", "A", {{0, "19:58"}, {0, "23:30"}, {1, "19:55"}, {2, "08:20"}, {2, "19:55"}, {3, "08:05"}}, "0,510,510,0,1"},
  };
  for (const auto& c : cases) staffPunching(c.code, c.shift, from, c.raw);
  PayVar overtime, early;
  overtime.code = QStringLiteral("ot");
  overtime.name = QStringLiteral("加班分钟");
  overtime.content = QStringLiteral("t07");
  early.code = QStringLiteral("el");
  early.name = QStringLiteral("早退分钟");
  early.content = QStringLiteral("t04");
  for (PayVar* v : {&overtime, &early}) v->period = QStringLiteral("整月");
  savePayVars(conn(), QStringLiteral("3"), {overtime, early});
  kq().ThisDate = from;
  const auto month = [&] {
    std::string out;
    for (const auto& c : cases) {
      db::Recordset r = conn().open(QStringLiteral("SELECT t03, t04, t05, t07, fReport FROM tKq_Data_Day WHERE fCode = ? AND fDate = ?"),
                                    {QString::fromUtf8(c.code), from});
      QStringList v;
      for (int i = 0; i < 5; ++i) v << r[i].toString();
      out += std::string(c.code) + " " + v.join(QLatin1Char(',')).toStdString() + "\n";
    }
    EXPECT_TRUE(calcPayVariables(conn(), from, 1, 1, QStringLiteral("03"), {}));
    db::Recordset r = conn().open(QStringLiteral("SELECT fCode, ot, el FROM tKq_Data_Gz3 WHERE fCode IN ('A1', 'D1', 'M1', 'W1')"
                                                 " ORDER BY fCode"));
    for (; !r.EOF_(); r.MoveNext())
      out += r[0].toString().toStdString() + " " + QString::number(r[1].toDouble()).toStdString() + " " +
             QString::number(r[2].toDouble()).toStdString() + "\n";
    return out;
  };
  std::string want;
  for (const auto& c : cases) want += std::string(c.code) + " " + c.want + "\n";
  want += "A1 0 510\nD1 690 0\nM1 0 10\nW1 20 510\n";
  for (bool inMemory : {true, false}) {
    SCOPED_TRACE(inMemory ? "in memory" : "step by step");
    EXPECT_EQ(repeatedRuns(inMemory, from, to, {true}, month)[0], want);
  }
}

// A day not worked on a shift with times (a registered holiday, a rest shift without a row
// or without times) has no start to measure its first punch from: the punch is the open
// night before's leaving punch when it lies within the limit of that night's end, and
// otherwise stays on its day, none dropped. Each case on the month in memory and step by
// step; runs repeated with only-new on and off give the first run's records.
TEST_P(DayItems, TheNightBeforeARestDayKeepsItsLeavingPunch) {
  struct Case {
    const char* name;
    const char *fixed, *rule;  // the fixed shift or list, a rotation from 5 March
    bool holiday, restRow;  // 11 March a registered holiday; shift 0 a row without times
    std::vector<std::pair<int, const char*>> hand;  // day of March, shift scheduled by hand
    std::vector<std::pair<int, const char*>> raw;  // day of March, time
    std::string want;  // 9 to 12 March: day, shift, punches, items
  };
  const std::vector<std::pair<int, const char*>> nightBeforeHoliday{
      {9, "07:58"}, {9, "17:02"}, {10, "20:12"}, {11, "07:50"}, {12, "07:55"}, {12, "17:01"}};
  const char* const night = "10 2 20:12:00|07:50:00 r0 698,698,12,10,22,0,0,0,2\n";
  const char* const day9 = "9 1 07:58:00|17:02:00 r0 480,544,0,0,0,0,0,0,2\n";
  const char* const day12 = "12 1 07:55:00|17:01:00 r0 480,546,0,0,0,0,0,0,2\n";
  const auto days = [&](const char* eleventh) { return std::string(day9) + night + eleventh + day12; };
  const Case cases[] = {
      {"a registered holiday", "1", "", true, false, {{10, "2"}}, nightBeforeHoliday,
       days("11 1  r0 0,0,0,0,0,0,0,0,0\n")},
      {"a rest day by hand, no shift row", "1", "", false, false, {{10, "2"}, {11, "0"}}, nightBeforeHoliday,
       days("11 0  r0 0,0,0,0,0,0,0,0,0\n")},
      {"a rest day by hand, a shift row without times", "1", "", false, true, {{10, "2"}, {11, "0"}}, nightBeforeHoliday,
       days("11 0  r0 0,0,0,0,0,0,0,0,0\n")},
      {"the week's rest day", "", "1,1,1,1,1,1,0", false, false, {{10, "2"}}, nightBeforeHoliday,
       days("11 0  r0 0,0,0,0,0,0,0,0,0\n")},
      {"a list, a registered holiday", "1,2", "", true, false, {{10, "2"}}, nightBeforeHoliday,
       days("11 2  r0 0,0,0,0,0,0,0,0,0\n")},
      {"a list the other way, a registered holiday", "2,1", "", true, false, {{10, "2"}}, nightBeforeHoliday,
       days("11 2  r0 0,0,0,0,0,0,0,0,0\n")},
      {"a rest day after a day shift left open", "1", "", false, true, {{11, "0"}}, {{10, "07:58"}, {11, "07:50"}},
       "9 1  r0 0,0,0,0,0,1,0,0,0\n10 1 07:58:00 r1 0,0,0,0,0,0,0,1,1\n11 0 07:50:00 r0 0,0,0,0,0,0,0,0,1\n"
       "12 1  r0 0,0,0,0,0,1,0,0,0\n"},
      {"a holiday after a closed day", "1", "", true, false, {}, {{10, "07:58"}, {10, "17:02"}, {11, "04:56"}, {11, "16:57"}},
       "9 1  r0 0,0,0,0,0,1,0,0,0\n10 1 07:58:00|17:02:00 r0 480,544,0,0,0,0,0,0,2\n"
       "11 1 04:56:00|16:57:00 r0 0,0,0,0,0,0,0,0,2\n12 1  r0 0,0,0,0,0,1,0,0,0\n"},
      {"a rest day after a closed day", "1", "", false, true, {{11, "0"}},
       {{10, "07:58"}, {10, "17:02"}, {11, "04:56"}, {11, "16:57"}},
       "9 1  r0 0,0,0,0,0,1,0,0,0\n10 1 07:58:00|17:02:00 r0 480,544,0,0,0,0,0,0,2\n"
       "11 0 04:56:00|16:57:00 r0 0,0,0,0,0,0,0,0,2\n12 1  r0 0,0,0,0,0,1,0,0,0\n"},
  };
  const QDate from(2025, 3, 9), to(2025, 3, 12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    listSet("03:00", {{"08:00", "17:00"}}, c.fixed);
    workShift("2", "20:00", "08:00", 0, "12:00");
    conn().execute(QStringLiteral("UPDATE tKq_Rule SET fAbsentTime = '01:00'"));
    if (c.restRow)
      conn().execute(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName, fDayTimes, fWorktime, fTime1, fTime2)"
                                    " VALUES ('0', '休息', 0, '', '  :  ', '')"));  // a time box left blank
    conn().execute(QStringLiteral("UPDATE tRsBasic SET fKqArrangeRule = ?, fKqArrangeDate = ?"),
                   {QString::fromUtf8(c.rule), QDate(2025, 3, 5)});
    conn().execute(QStringLiteral("DELETE FROM tKq_Holiday_Detail"));
    if (c.holiday)
      conn().execute(QStringLiteral("INSERT INTO tKq_Holiday_Detail (fCode, fName, fWay, fDate1, fDate2, fMonth1, fday1, fday2,"
                                    " fWeek, fBmCode, fBzCode, fRsCode) VALUES ('H', '假', 0, ?, ?, 0, 0, 0, 0, '', '', 'E')"),
                     {QDate(2025, 3, 11), QDate(2025, 3, 11)});
    for (const auto& [day, time] : c.raw) rawPunch(QDate(2025, 3, day), QString::fromUtf8(time) + QStringLiteral(":00"));
    const auto records = [&] {
      std::string out;
      for (QDate d = from; d <= to; d = d.addDays(1))
        out += std::to_string(d.day()) + " " + num2("E", d) + " " + times("E", d) + " " + values("E", d) + "\n";
      return out;
    };
    const auto hand = [&] {
      for (const auto& [day, shift] : c.hand)
        conn().execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fNum) VALUES ('E', ?, ?)"),
                       {QDate(2025, 3, day), QString::fromUtf8(shift)});
    };
    const auto runs = [&](bool inMemory) { return repeatedRuns(inMemory, from, to, {true, true, false, true, false}, records, hand); };
    const std::vector<std::string> inMemory = runs(true);
    EXPECT_EQ(inMemory[0], c.want);
    const bool moved = c.want.find("20:12:00|07:50:00") != std::string::npos;
    EXPECT_EQ(QString::fromStdString(inMemory[1]).contains(
                  QStringLiteral("    职员甲 (2025-03-11): 首次刷卡时间07:50:00相差太大,可能为前一天数据 !\r\n")),
              moved);
    for (size_t k = 2; k < inMemory.size(); k += 2) EXPECT_EQ(inMemory[k], inMemory[0]) << "run " << k / 2 + 1;
    EXPECT_EQ(runs(false), inMemory);
  }
}

// A generated month: a fixed shift, a fixed list of two shifts, a rotation with a night
// shift and someone out of service; far, early and surplus punches among them.
class Month : public DayItems {
 protected:
  static constexpr int kDays = 31;
  const QDate first{2001, 1, 1}, last{2001, 1, 31};
  void SetUp() override {
    DayItems::SetUp();
    if (IsSkipped()) return;
    staff("F", "甲", "1");
    staff("L", "乙", "1,N");
    staff("R", "丙", "", "N,N,0", first);
    staff("Q", "丁", "1", "", {}, 0);
    rawMonth();
  }
  // The month's raw punches, all waiting.
  void rawMonth() {
    for (int i = 0; i < kDays; ++i) {
      const QDate d = first.addDays(i);
      if (i == 9) {
        raw("F", d, {"11:30:00", "17:05:00"});  // far first punch of a list shift: kept
      } else if (i == 19) {
        raw("F", d, {"07:50:00", "08:10:00", "09:00:00", "10:00:00", "11:00:00", "12:00:00", "13:00:00", "14:00:00",
                     "15:00:00", "17:00:00"});  // more than eight
      } else {
        raw("F", d, {"07:55:00", "17:05:00"});
      }
      raw("L", d, i % 2 ? std::initializer_list<const char*>{"21:55:00"} : std::initializer_list<const char*>{"08:00:00", "17:00:00"});
      if (i % 2 && i + 1 < kDays) raw("L", d.addDays(1), {"06:10:00"});
      if (i % 3 != 2) raw("R", d, {"21:55:00"});
      if (i % 3 != 2 && i + 1 < kDays) raw("R", d.addDays(1), {"06:10:00"});
      raw("Q", d, {"08:00:00"});
    }
  }
  void raw(const char* code, const QDate& d, std::initializer_list<const char*> times) {
    for (const char* t : times)
      conn().execute(QStringLiteral("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES (?, ?, ?, 'op')"),
                     {QString::fromUtf8(code), d, QString::fromUtf8(t)});
  }
  DataCalcResult run(bool onlyNew) {
    const bool all[6] = {true, true, true, true, true, true};
    TestProgress progress;
    return runDataCalc(first, last, all, onlyNew, progress);
  }
  // Every day record of the month, one line each, in key order.
  QStringList snapshot(db::Connection& c) {
    db::Recordset r = c.open(QStringLiteral("SELECT fCode, fDate, fNum2, fTime1, fTime2, fTime3, fTime4, fTime5, fTime6, fTime7,"
                                            " fTime8, fDayTimes2, fReport, t01, t02, t03, t04, t05, t06, t07 FROM tKq_Data_Day"
                                            " ORDER BY fCode, fDate"));
    QStringList out;
    for (; !r.EOF_(); r.MoveNext()) {
      QStringList row{r[0].toString(), r[1].toDate().toString(Qt::ISODate)};
      for (int i = 2; i < 20; ++i) row << r[i].toString();
      out << row.join(QLatin1Char(','));
    }
    return out;
  }
  int punchCount(const QStringList& snap) {
    int n = 0;
    for (const QString& line : snap) {
      const QStringList f = line.split(QLatin1Char(','));
      for (int i = 3; i < 11; ++i) n += !f[i].isEmpty();
    }
    return n;
  }
  // One record per in-service employee and day, punches a gap-free prefix in time order
  // (a morning punch moved back may follow the day's own), nothing waiting in the range.
  void expectInvariants(db::Connection& c) {
    const QStringList snap = snapshot(c);
    ASSERT_EQ(snap.size(), 3 * kDays);
    QStringList keys;
    for (const QString& line : snap) {
      const QStringList f = line.split(QLatin1Char(','));
      keys << f[0] + f[1];
      EXPECT_TRUE(f[0] != "Q") << line.toStdString();
      bool gap = false;
      int descents = 0;
      QString prev;
      for (int i = 3; i < 11; ++i) {
        if (f[i].isEmpty()) {
          gap = true;
          continue;
        }
        EXPECT_FALSE(gap) << line.toStdString();
        if (!prev.isEmpty() && f[i] < prev) ++descents;
        prev = f[i];
      }
      EXPECT_LE(descents, 1) << line.toStdString();
    }
    keys.removeDuplicates();
    EXPECT_EQ(keys.size(), 3 * kDays);
    db::Recordset w = c.open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data a INNER JOIN tRsBasic b ON b.fCode = a.fCode"
                                            " WHERE b.fzt = 1 AND a.fUserName <> '' AND a.fDate >= ? AND a.fDate <= ?"),
                             {first, last});
    EXPECT_EQ(w[0].toLong(), 0);
  }
};

TEST_P(Month, RepeatedRunsSettleAndOnlyNewRemovesNoPunch) {
  DataCalcResult r = run(true);
  expectInvariants(conn());
  const QStringList once = snapshot(conn());
  EXPECT_TRUE(r.report.contains(QStringLiteral("可能为前一天数据"))) << r.report.toStdString();
  EXPECT_NE(once.filter(QStringLiteral("F,2001-01-20,1,07:50:00,08:10:00,09:00:00,10:00:00,11:00:00,12:00:00,13:00:00,14:00:00,")).size(), 0)
      << once.join(QLatin1Char('\n')).toStdString();

  run(true);
  expectInvariants(conn());
  EXPECT_EQ(punchCount(snapshot(conn())), punchCount(once));

  run(false);
  expectInvariants(conn());
  const QStringList second = snapshot(conn());
  run(false);
  EXPECT_EQ(snapshot(conn()), second);
}

// Punches deleted in the maintenance window (both of a day, one of a day) and one changed,
// between two runs: the second run, with only-new on or off, checks those days in again and
// gives the month a first run on the punches now stored gives; no day keeps a deleted punch.
TEST_P(Month, PunchesDeletedOrChangedBetweenRunsAreCheckedInAgain) {
  const QDate both(2001, 1, 15), one(2001, 1, 17), changed(2001, 1, 16);
  const auto edit = [&] {
    deletePunch(QStringLiteral("F"), both, QStringLiteral("07:55:00"), QStringLiteral("op2"));
    deletePunch(QStringLiteral("F"), both, QStringLiteral("17:05:00"), QStringLiteral("op2"));
    deletePunch(QStringLiteral("F"), one, QStringLiteral("17:05:00"), QStringLiteral("op2"));
    ASSERT_TRUE(changePunch(QStringLiteral("F"), changed, QStringLiteral("17:05:00"), QStringLiteral("18:05:00"),
                            QStringLiteral("op2")));
  };
  const auto fresh = [&] {
    conn().execute(QStringLiteral("DELETE FROM tKq_Data_Day"));
    conn().execute(QStringLiteral("DELETE FROM tKq_Data"));
    rawMonth();
  };
  for (bool firstOnlyNew : {true, false})
    for (bool onlyNew : {true, false}) {
      SCOPED_TRACE(std::string(firstOnlyNew ? "first run only-new" : "first run all") +
                   (onlyNew ? ", then only-new" : ", then all"));
      fresh();
      edit();
      run(firstOnlyNew);
      const QStringList once = snapshot(conn());
      ASSERT_EQ(once.filter(QStringLiteral("F,2001-01-15,1,,,,,,,,,0,")).size(), 1) << once.join(u'\n').toStdString();
      fresh();
      run(firstOnlyNew);
      edit();
      run(onlyNew);
      EXPECT_EQ(snapshot(conn()), once);
    }
}

// Two workstations on one PostgreSQL database run the same month one after the other,
// each over its own connection: still one record per employee and day.
TEST_P(Month, TwoWorkstationsKeepOneRecordPerEmployeeDay) {
  if (!pg()) GTEST_SKIP() << "two workstations share a server";
  std::shared_ptr<db::Connection> other = pg_->connect();
  run(true);
  setKqConnection(other);
  raw("F", QDate(2001, 1, 5), {"12:00:00"});
  run(false);
  expectInvariants(*other);
  const QStringList b = snapshot(*other);
  setKqConnection(conn_);
  run(false);
  expectInvariants(conn());
  EXPECT_EQ(snapshot(conn()), b);
  EXPECT_ANY_THROW(other->execute(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate) VALUES ('F', ?)"), {first}));
  db::Recordset n = conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data_Day WHERE fCode = 'F' AND fDate = ?"), {first});
  EXPECT_EQ(n[0].toLong(), 1);
}

// Two workstations run the same month at the same moment, each in its own process with
// its own connection, released together. Their steps take turns, so neither loses a lock
// conflict, and the month holds the invariants and is what the two runs make one after
// the other, or what one run alone makes when the second found nothing left to change.
TEST_P(Month, TwoWorkstationsAtOnceEndAsRunsOneAfterTheOther) {
  if (!pg()) GTEST_SKIP() << "two workstations share a server";
  const QString where = conn_->connectionString();
  auto fresh = [&] {
    conn().execute(QStringLiteral("DELETE FROM tKq_Data_Day"));
    conn().execute(QStringLiteral("UPDATE tKq_Data SET fUserName = 'op'"));
  };
  auto text = [](const QStringList& snap) { return snap.join(QLatin1Char('\n')).toStdString(); };
  std::string alone[2], twice[2];
  for (int onlyNew = 0; onlyNew < 2; ++onlyNew) {
    fresh();
    ASSERT_FALSE(run(onlyNew).report.contains(QStringLiteral("出错")));
    alone[onlyNew] = text(snapshot(conn()));
    ASSERT_FALSE(run(onlyNew).report.contains(QStringLiteral("出错")));
    twice[onlyNew] = text(snapshot(conn()));
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (int round = 0; round < 6; ++round) {
    const bool onlyNew = round % 2 == 0;
    fresh();
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
      const QString reportFile = dir.filePath(QStringLiteral("report%1").arg(k));
      children[k] = fork();
      ASSERT_GE(children[k], 0);
      if (children[k] == 0) {
        // 0 done, 1 failed with the step named, 3 a failure that reads as done, 4 no connection.
        int rc = 4;
        std::shared_ptr<db::Connection> own;
        if (db::openFromConnectionString(where, own) == 1) {
          setKqConnection(own);
          char b = 1;
          if (write(ready[1], &b, 1) == 1 && read(go[0], &b, 1) == 1) {
            const DataCalcResult r = run(onlyNew);
            QFile f(reportFile);
            if (f.open(QIODevice::WriteOnly)) f.write(r.report.toUtf8());
            f.close();
            const bool failed = r.report.contains(QStringLiteral(" 出错, 中断: "));
            rc = !failed ? 0 : r.problems ? 1 : 3;
          }
        }
        _exit(rc);
      }
    }
    char b = 0;
    for (int k = 0; k < 2; ++k) ASSERT_EQ(read(ready[0], &b, 1), 1);
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
    for (int k = 0; k < 2; ++k) {
      int status = 0;
      ASSERT_EQ(waitpid(children[k], &status, 0), children[k]);
      ASSERT_TRUE(WIFEXITED(status)) << "round " << round << " station " << k << " ended by signal";
      QFile f(dir.filePath(QStringLiteral("report%1").arg(k)));
      const QString report = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
      EXPECT_EQ(WEXITSTATUS(status), 0) << "round " << round << " station " << k << "\n" << report.toStdString();
    }
    expectInvariants(conn());
    const std::string now = text(snapshot(conn()));
    EXPECT_TRUE(now == alone[onlyNew] || now == twice[onlyNew]) << "round " << round << "\n" << now;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Month, ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL),
                         testing::engineName);

INSTANTIATE_TEST_SUITE_P(Engines, DayItems, ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL),
                         testing::engineName);

INSTANTIATE_TEST_SUITE_P(Engines, FirstPunch, ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL),
                         testing::engineName);

INSTANTIATE_TEST_SUITE_P(Engines, DataCalc, ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL),
                         testing::engineName);

}  // namespace
}  // namespace zk_Kq_Ocx::test
