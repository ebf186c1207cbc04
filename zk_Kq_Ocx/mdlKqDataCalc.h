#pragma once
// Steps of the daily attendance run that work on the day records of a range: the shift
// of every employee-day. Each step runs on kqConn in one transaction with bound values;
// a failing statement throws db::Error and the step's writes are rolled back.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>

namespace zk_Kq_Ocx {

// The entries of a rotation rule: cut at every comma, each trimmed; a trailing comma
// gives no entry.
QStringList rotationEntries(const QString& rule);

// The entry of entries that day takes in a rotation started on start, counted also
// backwards before start; "" for no entries.
QString rotationShift(const QStringList& entries, const QDate& start, const QDate& day);

// fNum2 of the range's records still empty, from the employee's rotation rule.
void applyRotation(const QDate& first, const QDate& last);

// fNum2 of the range's records: the hand shift fNum, else the rotation, else the fixed
// list fGzCode of an in-service employee; a list of several shifts then resolved to the
// one that best explains the punches an earlier run left, as the first-punch check
// resolves it (a day without punches keeps a shift of its list it already has). Answers
// the problem lines, "" when there are none.
QString assignShifts(const QDate& first, const QDate& last);

// Employee-days, by code and day.
using DaySet = std::set<std::pair<QString, QDate>>;

// Takes off first punches that lie further from the shift's first time than the rule's
// invalid-punch limit: one before a hand-scheduled shift goes to the day before when
// that day holds an odd count of punches, one after it is dropped. A rotation or list
// shift (fNum empty, fNum2 a shift) gets the move to the day before only. A fixed list of
// several shifts is first resolved again by the day's punches as they now stand: a shift
// that would take the first punch off as the night before's must explain the second punch
// too, or without one have the open day before on it; after a take-off the list is
// resolved by the punches the day keeps. A day not worked on a shift with times (its shift
// without a row or a first time, or a holiday registered for it) drops no punch and gives
// its first one to the open day before only when it lies within the limit of that shift's
// end. Only days in checked are touched when given, so a repeated run takes nothing more
// away. No rule row or a blank limit takes nothing off. Answers the report lines.
QString checkFirstPunch(const QDate& first, const QDate& last, const std::optional<DaySet>& checked = std::nullopt);

// Minutes from one time of day to the next, seconds dropped; a negative span of more than
// 720 minutes runs into the next day. 0 when either text is empty. (The work span of a
// shift's pair crossing midnight runs into the next day whenever it is negative; early leave
// and overtime place a pair's leaving punch and its shift end on the pair's own time line.)
int16_t getTimeSpan(const QString& fromText, const QString& toText);

// value when the item's condition ("> 5", ">=5", "<>0", ...) holds, else 0; an empty
// or unreadable condition keeps the value.
int16_t applyItemFilter(const QString& condition, int16_t value);

// Writes one item column (t01..t15) of an employee-day, and the abnormal mark when set.
void updateDayItem(const QString& code, const QDate& day, const QString& column, int16_t value, uint8_t abnormal);

// How the item step shows its progress and hears a stop; a silent one serves tests.
class DayItemsProgress {
 public:
  virtual ~DayItemsProgress() = default;
  virtual void start() = 0;
  // value 0..100; the title is built only by those who show it.
  virtual void progress(int value, const QString& itemName, const QString& code) = 0;
  virtual bool stopRequested() = 0;
  virtual void finish() = 0;
};

// Step 5 of the run: punch counts, the rest-day type, and every item's day value of the
// range, each record written once with all its item columns and the abnormal mark.
// A stop leaves the columns not reached as they were and sets *stopped. Answers
// "请先设置好考勤项目!" without items, else "". Throws db::Error, all writes of the item
// pass rolled back.
QString calcDayItems(const QDate& from, const QDate& to, DayItemsProgress& progress, bool* stopped = nullptr);

// The captions of the run's six steps, in order.
QStringList dataCalcSteps();

struct DataCalcResult {
  QString report;
  bool problems = false;  // the report goes to the notice window
};

// The whole run over first..last: step 1 always, steps 2..5 as ticked in steps (index 0
// to 5), the check-in of step 4 taking waiting punches only when onlyNew. A failing step
// keeps its own writes out, ends the run and is named in the report.
DataCalcResult runDataCalc(const QDate& first, const QDate& last, const bool steps[6], bool onlyNew,
                           DayItemsProgress& progress);

// The same run step by step, each step reading and writing the records itself. runDataCalc
// works out the same records on the month in memory, writing each record once, and comes
// here when that cannot finish (a step failing, a day stored with a time it cannot place).
DataCalcResult runDataCalcStepwise(const QDate& first, const QDate& last, const bool steps[6], bool onlyNew,
                                   DayItemsProgress& progress);

}  // namespace zk_Kq_Ocx
