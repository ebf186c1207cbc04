#pragma once
// The queries of the task manager: the filter panel's condition, the conditions of the
// query builder, the task and event lists and the customers' birthday list.
#include "db/Connection.h"
#include "db/Recordset.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace zk_Task {

// What the filter panel holds.
struct FilterInput {
  std::array<bool, 3> types{true, true, true};  // task alerts, visits, schedules listed
  std::optional<QDate> from;                    // may be empty
  QDate to;
  QString title, content, handler, user, guest, company;
  int state = 0;  // 0 open, 1 done, 2 in progress, 3 all
};

// A condition with its values bound, never spliced: typed texts may hold anything.
struct TaskFilter {
  QString where;  // without the word "Where"; "1=1" for none
  db::Params params;
  bool joinCards = false;  // the company is searched through the cards (alias b)
  QString seek;            // the condition search's text over tTaskList, whole; "" none
};

// Texts are searched without regard to letter case, alike on both engines.
TaskFilter getTaskFilter(const FilterInput& in, const db::Dialect& dialect);

// The ORDER BY of the order list: 0 date, 1 subject, 2 customer and date; an empty
// date or subject sorts as the smallest on both engines.
QString taskOrder(const db::Dialect& d, int index);

// The task list's rows for the tree: fID, fType, taskTime, taskTitle, tDone, taskID.
// "" or "1=1" lists all; the search's text keeps the rows of tTaskList it names.
db::Recordset openTaskRows(db::Connection& conn, const TaskFilter& filter, int order);
// The events: fID (the event key), taskTitle, DoneMan, by subject.
db::Recordset openEventRows(db::Connection& conn);

// An entry as the panes hold it.
struct EntryValues {
  int type = 0;  // 0 task alert, 1 customer visit, 2 schedule
  QString way;
  int32_t customer = 0;  // card key, 0 for none
  QString guest, title, handler;
  QDate date;
  QString content;
  std::array<QString, 6> notes;
  QString user;
  int done = 0;
};

// Bytes of the Chinese code page an entry's subject and each of its notes hold: what their
// columns hold, the limit of their boxes.
inline constexpr int kEntryTitleBytes = 100;
inline constexpr int kEntryNoteBytes = 50;

// Adds the entry (fID 0) or changes entry fID; the title and notes are cut to their limits.
// A generated occurrence keeps its event and its alert window, and its date unless the
// date was changed. False when the entry to change is gone. Database errors throw.
bool saveTaskEntry(db::Connection& conn, const EntryValues& v, int32_t fID);

// A condition on the cards with its values bound.
struct CardCondition {
  QString where;
  db::Params params;
};
// The customer search: the cards whose code is the text, else those whose code or
// non-empty company name holds it; within card box box when it is above 0.
CardCondition cardSearchCondition(db::Connection& conn, const QString& text, int box);

// The customer pick list: one item per card, the company name ("（空）" when empty) padded
// or cut to 80 characters, then the card key; at most 101 items. found is every card that
// met the condition.
struct CardList {
  QStringList items;
  int found = 0;
};
CardList readCardList(db::Connection& conn, const CardCondition& condition);
QString cardListItem(const QString& company, int64_t key);
// The card key of a pick-list item.
int64_t cardKeyOf(const QString& item);

struct BirthdayRow {
  QString code, name, company;
  QDate birthday;
  int64_t key = 0;
};
// Cards whose birthday, moved into this year or the year the window ends in, falls from
// today to today + days.
std::vector<BirthdayRow> loadBirthdays(db::Connection& conn, const QDate& today, int days);

}  // namespace zk_Task
