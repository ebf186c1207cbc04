// The daily run over generated months, on both engines: whatever ran before, a run with
// only-new off over unchanged punches gives exactly the records of a first run.
#include "KqSetTest.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "zk_Kq_Ocx/mdlKqDataCalc.h"
#include "zk_Kq_Ocx/mdlKqPunch.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace zk_Kq_Ocx::test {
namespace {

struct NoProgress : DayItemsProgress {
  void start() override {}
  void progress(int, const QString&, const QString&) override {}
  bool stopRequested() override { return false; }
  void finish() override {}
};

class Months : public KqSetTest {
 protected:
  const QDate first{2001, 3, 1}, last{2001, 3, 31};
  std::mt19937 rnd;

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); }
  bool chance(int percent) { return pick(1, 100) <= percent; }
  template <class T>
  T oneOf(const std::vector<T>& v) { return v[size_t(pick(0, int(v.size()) - 1))]; }
  static QString hhmm(int minutes) {
    minutes = ((minutes % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
  }

  struct Shift {
    QString code;
    int start = 0, end = 0;  // minutes of the day; a night shift ends the next morning
  };
  std::vector<Shift> shifts;
  enum class Pattern { DayNightAndMid, TwoTwelveHourShifts, ThreeEightHourShifts } pattern = Pattern::DayNightAndMid;

  void exec(const QString& sql, const db::Params& p = {}) { conn().execute(sql, p); }

  // Shifts, rules, items, staff with their hand, rotation and list shifts, holidays and
  // noisy raw punches, all drawn from seed.
  // The generated month of seed in place of whatever the last one left.
  void regenerate(unsigned seed) {
    for (const char* table : {"tKq_Data_Day", "tKq_Data", "tRsBasic", "tKq_WorkTimes", "tKq_Rule", "tKq_Variable",
                              "tKq_Holiday_Detail"})
      exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    db::Transaction t = conn().begin();
    generate(seed);
    t.commit();
  }
  void generate(unsigned seed) {
    rnd.seed(seed);
    shifts = {{QStringLiteral("1"), pick(14, 19) * 30, 0}, {QStringLiteral("2"), pick(38, 44) * 30, 0}};
    if (chance(60)) shifts.push_back({QStringLiteral("3"), pick(24, 28) * 30, 0});
    if (pattern == Pattern::TwoTwelveHourShifts) {
      const int start = pick(6, 9) * 60;
      shifts = {{QStringLiteral("1"), start, start + 720}, {QStringLiteral("2"), start + 720, start + 1440}};
    } else if (pattern == Pattern::ThreeEightHourShifts) {
      const int start = pick(0, 7) * 60;
      shifts = {{QStringLiteral("1"), start, start + 480}, {QStringLiteral("2"), start + 480, start + 960},
                {QStringLiteral("3"), start + 960, start + 1440}};
    }
    for (Shift& s : shifts) {
      if (pattern == Pattern::DayNightAndMid) s.end = s.start + (s.code == QLatin1String("2") ? 600 : 540);
      exec(QStringLiteral("INSERT INTO tKq_WorkTimes (fCode, fName, fDayTimes, fWorktime, fTime1, fTime2, fNotLeftNeed,"
                          " fOvertimeOk) VALUES (?, ?, 2, '08:00', ?, ?, ?, 0)"),
           {s.code, s.code, hhmm(s.start), hhmm(s.end), chance(15) ? 1 : 0});
    }
    exec(QStringLiteral("INSERT INTO tKq_Rule (fNoTime, fLateTime, fAbsentTime, fInvalidTime, fJrCode) VALUES (?, '00:30',"
                        " '01:00', ?, 'R')"),
         {oneOf<QString>({"", "00:02", "00:10"}), oneOf<QString>({"02:00", "03:00", "04:00", "04:00", "  :  "})});
    for (int k = 0; k < 8; ++k)
      exec(QStringLiteral("INSERT INTO tKq_Variable (fCode, fName, fbc, fOvertime, ftime, fContent, fFilter, fSumType)"
                          " VALUES (?, ?, '', 0, ?, ?, ?, 0)"),
           {QStringLiteral("t%1").arg(k + 1, 2, 10, QLatin1Char('0')), QStringLiteral("item%1").arg(k),
            k == 7 ? QStringLiteral("H") : QString(), k % 7, k == 2 ? QStringLiteral("> 5") : QString()});

    std::vector<QString> codes;
    for (const Shift& s : shifts) codes.push_back(s.code);
    const int staff = 6;
    for (int i = 0; i < staff; ++i) {
      const QString code = QStringLiteral("E%1").arg(i + 1);
      QString fixed, rule;
      db::Param start;
      const int kind = pick(0, 3);
      if (kind == 0) {
        fixed = oneOf(codes);
      } else if (kind == 1 || kind == 3) {
        // A list of two or three shifts, the night shift among them.
        QStringList list{QStringLiteral("1"), QStringLiteral("2")};
        if (codes.size() > 2 && chance(50)) list << QStringLiteral("3");
        std::shuffle(list.begin(), list.end(), rnd);
        fixed = list.join(QLatin1Char(','));
      }
      if (kind >= 2) {
        QStringList entries;
        for (int n = pick(3, 6); n > 0; --n) entries << (chance(25) ? QStringLiteral("0") : oneOf(codes));
        if (kind == 3 && entries.size() > 3) entries[1] = QString();  // that day falls to the list
        rule = entries.join(QLatin1Char(','));
        start = first.addDays(-pick(0, 40));
      }
      exec(QStringLiteral("INSERT INTO tRsBasic (fCode, fName, fzt, fBmCode, fGzCode, fKqArrangeRule, fKqArrangeDate)"
                          " VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {code, code, i == staff - 1 && chance(50) ? 0 : 1, i % 2 ? QStringLiteral("01") : QStringLiteral("02"), fixed,
            rule, start});
      for (QDate d = first; d <= last; d = d.addDays(1)) {
        QString hand;
        if (chance(8)) {
          hand = oneOf(codes);
          exec(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fNum) VALUES (?, ?, ?)"), {code, d, hand});
        }
        // The shift worked: the hand one, else one the sources could give.
        const QString worked = !hand.isEmpty() ? hand : kind == 0 ? fixed : chance(20) ? QStringLiteral("0") : oneOf(codes);
        punchDay(code, d, worked);
      }
    }
    const QDate h = first.addDays(pick(0, 27));
    registration(QStringLiteral("H1"), 0, h, h.addDays(pick(0, 2)), QString(), QString(), 0);
    registration(QStringLiteral("H2"), 3, {}, {}, QStringLiteral("01"), QString(), pick(0, 6));
    const QDate p = first.addDays(pick(0, 30));
    registration(QStringLiteral("H3"), 0, p, p.addDays(pick(0, 4)), QString(), QStringLiteral("E2"), 0);
  }

  void registration(const QString& type, int way, const QDate& d1, const QDate& d2, const QString& dept, const QString& rs,
                    int week) {
    exec(QStringLiteral("INSERT INTO tKq_Holiday_Detail (fCode, fName, fWay, fDate1, fDate2, fMonth1, fday1, fday2, fWeek,"
                        " fBmCode, fBzCode, fRsCode) VALUES (?, ?, ?, ?, ?, 0, 0, 0, ?, ?, '', ?)"),
         {type, type, way, d1.isValid() ? db::Param(d1) : db::Param(), d2.isValid() ? db::Param(d2) : db::Param(), week, dept,
          rs});
  }

  void raw(const QString& code, const QDate& d, int minutes) {
    if (d > last) return;
    exec(QStringLiteral("INSERT INTO tKq_Data (fCode, fDate, fTime1, fUserName) VALUES (?, ?, ?, 'op')"),
         {code, d, hhmm(minutes) + QStringLiteral(":%1").arg(pick(0, 59), 2, 10, QLatin1Char('0'))});
  }

  // The punches of one worked day: on time or off by up to 40 minutes, one missing,
  // repeated within minutes, stray ones, now and then more than eight.
  void punchDay(const QString& code, const QDate& d, const QString& worked) {
    const Shift* s = nullptr;
    for (const Shift& k : shifts)
      if (k.code == worked) s = &k;
    if (!s || chance(10)) {
      if (chance(10)) raw(code, d, pick(0, 1439));
      return;
    }
    const int in = s->start + pick(-40, 25), out = s->end + pick(-25, 40);
    if (!chance(8)) raw(code, d, in);
    if (!chance(8)) raw(code, out >= 1440 ? d.addDays(1) : d, out);
    if (chance(8)) raw(code, d, in + pick(0, 3));
    if (chance(8)) raw(code, d, pick(0, 1439));
    if (chance(3))
      for (int k = pick(8, 10); k > 0; --k) raw(code, d, s->start + 60 * k);
  }

  void run(bool onlyNew) {
    const bool all[6] = {true, true, true, true, true, true};
    NoProgress progress;
    const DataCalcResult r = runDataCalc(first, last, all, onlyNew, progress);
    ASSERT_FALSE(r.report.contains(QStringLiteral(" 出错, 中断: "))) << r.report.toStdString();
  }

  // Every day record, one line each, in key order.
  QStringList records() {
    db::Recordset r = conn().open(QStringLiteral("SELECT fCode, fDate, fNum2, fTime1, fTime2, fTime3, fTime4, fTime5, fTime6,"
                                                 " fTime7, fTime8, fJrCode, fDayTimes2, fReport, t01, t02, t03, t04, t05, t06,"
                                                 " t07, t08, fNum, fYear, fMonth FROM tKq_Data_Day ORDER BY fCode, fDate"));
    QStringList out;
    for (; !r.EOF_(); r.MoveNext()) {
      QStringList row{r[0].toString(), r[1].toDate().toString(Qt::ISODate)};
      for (int i = 2; i < 25; ++i) row << (r[i].isNull() ? QStringLiteral("Null") : r[i].toString());
      out << row.join(QLatin1Char(','));
    }
    return out;
  }
  // Names the first record that differs.
  static void expectSame(const QStringList& now, const QStringList& once) {
    EXPECT_EQ(now.size(), once.size());
    for (qsizetype i = 0; i < std::min(now.size(), once.size()); ++i)
      if (now[i] != once[i]) {
        ADD_FAILURE() << "first run: " << once[i].toStdString() << "\nnow:       " << now[i].toStdString();
        return;
      }
  }
};

// A first run, then runs with only-new on and off in turn, each giving the records of the
// first run; the same from a first run with only-new off. Also with shifts round the clock.
TEST_P(Months, RunsRepeatedWithOnlyNewOnOrOffGiveTheFirstRunsRecords) {
  for (Pattern shiftsOf : {Pattern::DayNightAndMid, Pattern::TwoTwelveHourShifts, Pattern::ThreeEightHourShifts})
    for (unsigned seed = 1; seed <= 6; ++seed)
      for (bool firstOnlyNew : {true, false}) {
        pattern = shiftsOf;
        SCOPED_TRACE("seed " + std::to_string(seed) + ", shifts " + std::to_string(int(shiftsOf)) +
                     (firstOnlyNew ? ", first run only-new" : ", first run all"));
        regenerate(seed);
        run(firstOnlyNew);
        const QStringList once = records();
        for (bool onlyNew : {true, false, true, false}) {
          SCOPED_TRACE(onlyNew ? "then only-new" : "then all");
          run(onlyNew);
          expectSame(records(), once);
        }
      }
}

// Punches deleted (all of a day, one of a day) and changed in the maintenance window
// after a run: the next run with only-new off gives the records a first run on the punches
// now stored gives, also on list and night shifts.
TEST_P(Months, PunchesDeletedOrChangedAfterARunGiveTheFirstRunsRecords) {
  struct Edit {
    QString code;
    QDate day;
    QStringList times;
  };
  const auto edits = [&] {
    std::vector<Edit> out;
    db::Recordset r = conn().open(QStringLiteral("SELECT fCode, fDate, fTime1 FROM tKq_Data ORDER BY fCode, fDate, fTime1"));
    for (; !r.EOF_(); r.MoveNext()) {
      if (out.empty() || out.back().code != r[0].toString() || out.back().day != r[1].toDate())
        out.push_back({r[0].toString(), r[1].toDate(), {}});
      out.back().times << r[2].toString();
    }
    std::erase_if(out, [](const Edit& e) { return e.times.size() < 2; });
    return out;
  };
  const auto edit = [&] {
    const std::vector<Edit> days = edits();
    ASSERT_GE(days.size(), 12u);
    for (size_t i : {size_t(2), size_t(5), days.size() - 1}) {  // every punch of the day
      const Edit& e = days[i];
      for (const QString& t : e.times) deletePunch(e.code, e.day, t, QStringLiteral("op2"));
    }
    const Edit& one = days[8];
    deletePunch(one.code, one.day, one.times.back(), QStringLiteral("op2"));
    const Edit& changed = days[10];
    const QString later = QTime::fromString(changed.times.front(), QStringLiteral("HH:mm:ss")).addSecs(7 * 60).toString(
        QStringLiteral("HH:mm:ss"));
    ASSERT_TRUE(changePunch(changed.code, changed.day, changed.times.front(), later, QStringLiteral("op2")));
  };
  for (Pattern shiftsOf : {Pattern::DayNightAndMid, Pattern::TwoTwelveHourShifts})
    for (unsigned seed : {1u, 2u, 3u, 4u})
      for (bool firstOnlyNew : {true, false}) {
        pattern = shiftsOf;
        SCOPED_TRACE("seed " + std::to_string(seed) + ", shifts " + std::to_string(int(shiftsOf)) +
                     (firstOnlyNew ? ", first run only-new" : ", first run all"));
        regenerate(seed);
        edit();
        run(firstOnlyNew);
        const QStringList once = records();
        regenerate(seed);
        run(firstOnlyNew);
        edit();
        run(false);
        expectSame(records(), once);
      }
}

// The run on the month in memory against the same run step by step, over the same
// generated months, with steps left out: every record, the punches still waiting and the
// report alike.
TEST_P(Months, TheRunInMemoryGivesTheRecordsOfTheStepwiseRun) {
  struct Plan {
    bool steps[6];
    int stopAt;  // the item pass stopped at that row and item, 0 never
  };
  const Plan plans[] = {{{true, false, true, true, true, true}, 0},   {{true, true, false, true, true, true}, 0},
                        {{true, true, true, false, true, true}, 0},   {{true, true, true, true, false, true}, 0},
                        {{true, false, false, false, true, true}, 0}, {{false, false, false, false, false, false}, 0},
                        {{true, true, true, true, true, true}, 700}};
  const bool all[6] = {true, true, true, true, true, true};
  struct StopAt : NoProgress {
    int calls = 0, at = 0;
    bool stopRequested() override { return at > 0 && ++calls == at; }
  };
  // Three months of a day, a night and a mid shift, one each of shifts round the clock.
  const std::pair<Pattern, unsigned> months[] = {{Pattern::DayNightAndMid, 11}, {Pattern::DayNightAndMid, 12},
                                                 {Pattern::DayNightAndMid, 13}, {Pattern::TwoTwelveHourShifts, 11},
                                                 {Pattern::ThreeEightHourShifts, 11}};
  for (const auto& m : months)
    for (const Plan& plan : plans) {
      pattern = m.first;
      const unsigned seed = m.second;
      const bool* steps = plan.steps;
      SCOPED_TRACE("seed " + std::to_string(seed) + ", shifts " + std::to_string(int(pattern)) + ", steps " +
                   std::to_string(steps[1]) + std::to_string(steps[2]) + std::to_string(steps[3]) +
                   std::to_string(steps[4]) + ", stop at " + std::to_string(plan.stopAt));
      const auto month = [&](bool inMemory) {
        regenerate(seed);
        const auto run = [&](const bool* which, bool onlyNew, int stopAt, bool reversed = false) {
          StopAt progress;
          progress.at = stopAt;
          return (inMemory ? runDataCalc : runDataCalcStepwise)(reversed ? last : first, reversed ? first : last, which,
                                                                 onlyNew, progress)
              .report;
        };
        // A first run, then the plan over records that hold values, with only-new off and on,
        // in another period; a reversed range last.
        kq().ThisDate = QDate(2001, 3, 10);
        QStringList out{run(steps, true, 0)};
        out << records() << run(all, true, 0);
        kq().ThisDate = QDate(2001, 2, 20);
        out << run(steps, false, plan.stopAt);
        out << records() << run(steps, true, 0);
        out << records() << run(all, false, 0, true);
        out << records();
        out << conn().open(QStringLiteral("SELECT COUNT(*) FROM tKq_Data WHERE fUserName <> ''"))[0].toString();
        return out;
      };
      const QStringList stepwise = month(false);
      expectSame(month(true), stepwise);
    }
}

// Days stored with a time of day, one that binds as stored and one that binds otherwise
// (which no statement binding the day finds, so the run goes step by step): the records
// and report of the stepwise run.
TEST_P(Months, DaysStoredWithATimeGiveTheStepwiseRecords) {
  const bool all[6] = {true, true, true, true, true, true};
  NoProgress progress;
  for (const char* stored : {"2001-03-05 08:00:00", "2001-03-06 00:00:00"}) {
    SCOPED_TRACE(stored);
    const auto month = [&](bool inMemory) {
      for (const char* table : {"tKq_Data_Day", "tKq_Data", "tRsBasic", "tKq_WorkTimes", "tKq_Rule", "tKq_Variable",
                                "tKq_Holiday_Detail"})
        exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
      {
        db::Transaction t = conn().begin();
        generate(3);
        exec(QStringLiteral("INSERT INTO tKq_Data_Day (fCode, fDate, fNum) VALUES ('E1', ?, '')"),
             {QString::fromLatin1(stored)});
        t.commit();
      }
      QStringList out;
      for (bool onlyNew : {true, false})
        out << (inMemory ? runDataCalc : runDataCalcStepwise)(first, last, all, onlyNew, progress).report;
      out << records();
      return out;
    };
    const QStringList stepwise = month(false);
    expectSame(month(true), stepwise);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Months, ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL), testing::engineName);

}  // namespace
}  // namespace zk_Kq_Ocx::test
