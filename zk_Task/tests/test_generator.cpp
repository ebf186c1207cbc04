// The occurrence generator and the single-row changes: dates of every recurrence, alert
// windows, regeneration with done rows, and an event's rows kept apart from other entries
// that carry the same number.
#include "zk_Task/tests/TaskTest.h"

#include "ui/MsgBox.h"

#include <QLineEdit>

namespace zk_Task::test {
namespace {

QDateTime at(int y, int m, int d, int h = 0, int n = 0) { return QDateTime(QDate(y, m, d), QTime(h, n)); }

struct GenCase {
  const char* name;
  EventDef event;
  std::vector<QDateTime> dates;
};

EventDef ev(int type, int every, QDateTime begin, QDateTime end, int month = 1, int day = 1, int week = 1) {
  EventDef e;
  e.circleType = type;
  e.circleValue = every;
  e.begin = begin;
  e.end = end;
  e.month = month;
  e.day = day;
  e.week = week;
  return e;
}

TEST(Generator, DatesOfEveryRecurrence) {
  const std::vector<GenCase> cases = {
      {"yearly on 29 February moves to the 28th in common years",
       ev(0, 1, at(2024, 1, 1), at(2028, 12, 31), 2, 29),
       {at(2024, 2, 29), at(2025, 2, 28), at(2026, 2, 28), at(2027, 2, 28), at(2028, 2, 29)}},
      {"monthly on day 31 from January",
       ev(1, 1, at(2023, 1, 1), at(2023, 5, 31), 1, 31),
       {at(2023, 1, 31), at(2023, 2, 28), at(2023, 3, 31), at(2023, 4, 30), at(2023, 5, 31)}},
      {"monthly on day 31 from February keeps February's last day",
       ev(1, 1, at(2023, 2, 1), at(2023, 5, 31), 1, 31),
       {at(2023, 2, 28), at(2023, 3, 28), at(2023, 4, 28), at(2023, 5, 28)}},
      {"yearly first date before the start is skipped",
       ev(0, 1, at(2023, 6, 1), at(2025, 6, 1), 3, 1),
       {at(2024, 3, 1), at(2025, 3, 1)}},
      {"weekly starting on the chosen weekday starts that day",
       ev(3, 1, at(2024, 3, 4), at(2024, 3, 20), 1, 1, 1),
       {at(2024, 3, 4), at(2024, 3, 11), at(2024, 3, 18)}},
      {"weekly start later than midnight loses that first day",
       ev(3, 2, at(2024, 3, 4, 9), at(2024, 3, 31), 1, 1, 1),
       {at(2024, 3, 18)}},
      {"daily keeps the start's time of day",
       ev(2, 3, at(2024, 3, 1, 8, 30), at(2024, 3, 8)),
       {at(2024, 3, 1, 8, 30), at(2024, 3, 4, 8, 30), at(2024, 3, 7, 8, 30)}},
      {"an end before the first date gives nothing", ev(1, 1, at(2024, 3, 10), at(2024, 3, 20), 1, 5), {}},
      {"every-n below 1 gives nothing instead of looping", ev(2, 0, at(2024, 3, 1), at(2024, 3, 8)), {}},
      {"a weekday outside 0..6 gives nothing", ev(3, 1, at(2024, 3, 1), at(2024, 3, 31), 1, 1, 9), {}},
  };
  for (const GenCase& c : cases) {
    std::vector<QDateTime> got;
    for (const Occurrence& o : expandEvent(c.event)) got.push_back(o.date);
    EXPECT_EQ(got, c.dates) << c.name;
  }
}

TEST(Generator, AlertWindowByType) {
  const QDateTime d = at(2024, 3, 10);
  const Occurrence before = alertWindow(d, 1, 3), after = alertWindow(d, 2, 3), both = alertWindow(d, 3, 3),
                   other = alertWindow(d, 7, 3);
  EXPECT_EQ(*before.during1, at(2024, 3, 7));
  EXPECT_EQ(*before.during2, d);
  EXPECT_EQ(*after.during1, d);
  EXPECT_EQ(*after.during2, at(2024, 3, 13));
  EXPECT_EQ(*both.during1, at(2024, 3, 7));
  EXPECT_EQ(*both.during2, at(2024, 3, 13));
  EXPECT_FALSE(other.during1 || other.during2);
}

TEST(Generator, MonthEndRuleAndTextRules) {
  EXPECT_EQ(getMonthDate(2003, 2, 30), QDate(2003, 2, 28));
  EXPECT_EQ(getMonthDate(2004, 2, 30), QDate(2004, 2, 29));
  EXPECT_EQ(getMonthDate(2004, 4, 0), QDate(2004, 4, 30));
  EXPECT_EQ(getMonthDate(2004, 4, 12), QDate(2004, 4, 12));

  const std::vector<std::pair<QString, QString>> likes = {
      {"", "%"}, {" * ", "%"}, {"%", "%"}, {"Li", "%Li%"}, {"a_b", "a_b"}, {"%李", "%李"}, {"x*#", "%x*#%"}};
  for (const auto& [in, out] : likes) EXPECT_EQ(makeLikePattern(in), out) << in.toStdString();

  testing::UiDriver ui;
  EXPECT_EQ(cutTextLength(QStringLiteral("ab张三"), 5, QString()), QStringLiteral("ab张"));
  EXPECT_EQ(cutTextLength(QStringLiteral("ab张"), 4, QStringLiteral("主题")), QStringLiteral("ab张"));
  ui.answer(ui::vbOK);
  EXPECT_EQ(cutTextLength(QStringLiteral("abcdef"), 4, QStringLiteral("主题")), QStringLiteral("abcd"));
  EXPECT_EQ(ui.shown().back().text, QStringLiteral("[主题] over max length (4) !"));
}

TEST(Generator, TextBoxRefusesQuotesAndNonNumbers) {
  testing::ensureApplication();
  testing::UiDriver ui;
  QLineEdit box;
  box.setText(QStringLiteral("12"));
  EXPECT_TRUE(checkTextBox(&box, -1));
  box.setText(QStringLiteral("1x"));
  ui.answer(ui::vbOK);
  EXPECT_FALSE(checkTextBox(&box, -1));
  EXPECT_TRUE(checkTextBox(&box, 0));
  box.setText(QStringLiteral("O'Neil"));
  ui.answer(ui::vbOK);
  EXPECT_FALSE(checkTextBox(&box, 0));
  EXPECT_EQ(ui.shownTexts(), (QStringList{QStringLiteral("只能输入数字,请删除其它字符!"),
                                          QStringLiteral("不能输入单引号,请删除!")}));
}

class Occurrences : public TaskEngineTest {
 protected:
  void addEvent(int id, const QString& title, int type, QDate begin, QDate end, int day, int alert = 2) {
    conn().execute(QStringLiteral("INSERT INTO tTaskSet (TaskID, taskTitle, tbegin, tEnd, CircleType, CircleValue, "
                                  "taskMonth, taskday, TaskWeek, Type, TypeValue, Content) "
                                  "VALUES (?,?,?,?,?,1,1,?,1,1,?,?)"),
                   {id, title, begin, end, type, day, alert, QStringLiteral("详情")});
  }
  void addVisit(int card, QDate when, int done = 0) {
    conn().execute(QStringLiteral("INSERT INTO tTaskList (fType, TaskID, taskTitle, taskTime, tDuring1, tDuring2, "
                                  "tDone) VALUES (1, ?, ?, ?, ?, ?, ?)"),
                   {card, QStringLiteral("拜访：某公司"), when, when, when, done});
  }
};

TEST_P(Occurrences, GenerationWritesOpenRowsWithTheirWindowAndStampsTheEvent) {
  addEvent(7, QStringLiteral("月报"), 1, QDate(2024, 1, 1), QDate(2024, 3, 31), 15);
  ui_.answer(ui::vbOK);
  makeOccurrences(QStringLiteral("7"));
  EXPECT_EQ(ui_.shownTexts(), QStringList{QStringLiteral("[生成任务]执行完毕!")});
  db::Recordset rs = conn().open(QStringLiteral("SELECT * FROM tTaskList WHERE TaskID=7 ORDER BY taskTime"));
  ASSERT_EQ(rs.RecordCount(), 3);
  EXPECT_EQ(rs["taskTime"].toDate(), QDate(2024, 1, 15));
  EXPECT_EQ(rs["tDuring1"].toDate(), QDate(2024, 1, 13));
  EXPECT_EQ(rs["tDuring2"].toDate(), QDate(2024, 1, 15));
  EXPECT_EQ(rs["taskTitle"].toString(), QStringLiteral("月报"));
  EXPECT_EQ(rs["fContent"].toString(), QStringLiteral("详情"));
  EXPECT_EQ(rs["fType"].toLong(), 0);
  EXPECT_EQ(rs["tDone"].toLong(), 0);
  db::Recordset set = conn().open(QStringLiteral("SELECT DoneMan FROM tTaskSet WHERE TaskID=7"));
  EXPECT_EQ(set["DoneMan"].toString(), QStringLiteral("张三"));
}

TEST_P(Occurrences, EndBeforeFirstDateGivesNoRowsButStillStampsAndReports) {
  addEvent(3, QStringLiteral("短"), 1, QDate(2024, 3, 10), QDate(2024, 3, 20), 5);
  ui_.answer(ui::vbOK);
  makeOccurrences(QStringLiteral("3"));
  EXPECT_EQ(count(QStringLiteral("1=1")), 0);
  EXPECT_EQ(ui_.shownTexts(), QStringList{QStringLiteral("[生成任务]执行完毕!")});
  db::Recordset set = conn().open(QStringLiteral("SELECT DoneMan FROM tTaskSet WHERE TaskID=3"));
  EXPECT_EQ(set["DoneMan"].toString(), QStringLiteral("张三"));
}

TEST_P(Occurrences, RegeneratingWithDoneRowsAsksAndNoKeepsThem) {
  addEvent(7, QStringLiteral("月报"), 1, QDate(2024, 1, 1), QDate(2024, 3, 31), 15);
  addVisit(7, QDate(2024, 2, 15), 1);  // a done visit of card 7 is no done occurrence of event 7
  ui_.answer(ui::vbOK);
  makeOccurrences(QStringLiteral("7"));
  EXPECT_EQ(ui_.shown().size(), 1u);  // no question: the event has no done row yet

  conn().execute(QStringLiteral("UPDATE tTaskList SET tDone=1 WHERE fSetRow=1 AND taskTime=?"), {QDate(2024, 1, 15)});
  conn().execute(QStringLiteral("UPDATE tTaskList SET tDone=2 WHERE fSetRow=1 AND taskTime=?"), {QDate(2024, 2, 15)});
  ui_.answer(ui::vbNo);
  ui_.answer(ui::vbOK);
  makeOccurrences(QStringLiteral("7"));
  EXPECT_EQ(ui_.shown()[1].text, QStringLiteral("该任务此前已有完成: 是[Y] - 删除该事件的所有任务;否[N] - 仅删除所有未完成之任务?"));
  // The done and in-progress rows stay; each date gets a fresh open row beside them.
  EXPECT_EQ(count(QStringLiteral("fSetRow=1 AND tDone=1")), 1);
  EXPECT_EQ(count(QStringLiteral("fSetRow=1 AND tDone=2")), 1);
  EXPECT_EQ(count(QStringLiteral("fSetRow=1 AND tDone=0")), 3);
  EXPECT_EQ(count(QStringLiteral("fType=1 AND TaskID=7")), 1);

  ui_.answer(ui::vbYes);
  ui_.answer(ui::vbOK);
  makeOccurrences(QStringLiteral("7"));
  EXPECT_EQ(count(QStringLiteral("fSetRow=1")), 3);
  EXPECT_EQ(count(QStringLiteral("fType=1 AND TaskID=7")), 1);
}

TEST_P(Occurrences, DeletingEventSevenLeavesTheVisitOfCardSeven) {
  addEvent(7, QStringLiteral("月报"), 1, QDate(2024, 1, 1), QDate(2024, 3, 31), 15);
  addVisit(7, QDate(2024, 1, 15));
  ui_.answer(ui::vbOK);
  makeOccurrences(QStringLiteral("7"));
  EXPECT_EQ(count(QStringLiteral("TaskID=7")), 4);
  ASSERT_TRUE(deleteEvent(7));
  EXPECT_EQ(count(QStringLiteral("TaskID=7")), 1);
  EXPECT_EQ(count(QStringLiteral("fType=1 AND TaskID=7")), 1);
  db::Recordset set = conn().open(QStringLiteral("SELECT COUNT(*) FROM tTaskSet"));
  EXPECT_EQ(set[0].toLong(), 0);
}

TEST_P(Occurrences, AddOccurrenceAsksOnceAndNotWhenOneIsOpen) {
  addEvent(5, QStringLiteral("周会"), 2, QDate(2024, 1, 1), QDate(2024, 1, 1), 1, 1);
  addVisit(5, QDate(2024, 4, 2));  // an open visit of card 5 that day does not count
  ui_.answer(ui::vbOK);
  EXPECT_EQ(addEventOccurrence(5, QDate(2024, 4, 2)), 1);
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("确认: 生成任务 [5 - 周会] ?"));
  EXPECT_EQ(addEventOccurrence(5, QDate(2024, 4, 2)), 0);  // asks nothing
  EXPECT_EQ(ui_.shown().size(), 1u);
  db::Recordset rs = conn().open(QStringLiteral("SELECT * FROM tTaskList WHERE fSetRow=1"));
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs["tDuring1"].toDate(), QDate(2024, 4, 1));
  EXPECT_EQ(rs["tDuring2"].toDate(), QDate(2024, 4, 2));

  ui_.answer(ui::vbCancel);
  EXPECT_EQ(addEventOccurrence(5, QDate(2024, 4, 9)), 0);
  ui_.answer(ui::vbOK);
  EXPECT_EQ(addEventOccurrence(6, QDate(2024, 4, 9)), 0);
  EXPECT_EQ(ui_.shown().back().text, QStringLiteral("任务号 [6] 已不存在!"));
  EXPECT_EQ(count(QStringLiteral("fSetRow=1")), 1);
}

TEST_P(Occurrences, MarkDoneByKeyAndNothingForKeyZero) {
  addVisit(9, QDate(2024, 4, 2));
  db::Recordset rs = conn().open(QStringLiteral("SELECT fID FROM tTaskList"));
  const int id = int(rs["fID"].toLong());
  EXPECT_EQ(markTaskDone(0, 1, QStringLiteral("李四")), 0);
  EXPECT_EQ(count(QStringLiteral("tDone=0")), 1);
  EXPECT_EQ(markTaskDone(id, 2, QStringLiteral("O'Neil")), 1);
  db::Recordset back = conn().open(QStringLiteral("SELECT tDone, tDoneMan FROM tTaskList"));
  EXPECT_EQ(back["tDone"].toLong(), 2);
  EXPECT_EQ(back["tDoneMan"].toString(), QStringLiteral("O'Neil"));
}

ZK_ON_BOTH_ENGINES(Occurrences);

}  // namespace
}  // namespace zk_Task::test
