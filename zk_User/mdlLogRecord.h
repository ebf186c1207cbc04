#pragma once
// The login-log viewer's work on LogRecord: the search condition, the rows it lists,
// clearing the finished rows of a search and forcing a running login closed.
#include "db/Connection.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <vector>

namespace zk_User {

// States of a login record, as the viewer codes them.
enum LogState { logNormal = 0, logAbnormal = 1, logRunning = 2 };

// running: TypeNo1 0; abnormal: closed with TypeNo2 1; normal: any other row.
LogState logState(long typeNo1, long typeNo2);

// The filters of a search. Dates include both ends; a day is the date part of LoginDate.
struct LogFilter {
  bool byStation = false;
  QString station;
  bool byDate = false;
  QDate from;
  QDate to;
  bool byMemo = false;
  QString memo;
  bool byEmployee = false;
  QString employee;
  bool normal = true;
  bool running = true;
  bool abnormal = true;
};

// A WHERE condition with its parameters; an empty text lists every row.
struct LogCondition {
  QString where;
  db::Params params;
};

LogCondition buildLogCondition(const LogFilter& filter, const db::Dialect& dialect);

// The LIKE pattern of a log-text filter: the trimmed text as it is when the typed text
// holds a "%", else wrapped in "%".
QString memoPattern(const QString& typed);

// A row of the list. Times are "yyyy-MM-dd HH:mm", empty when not set.
struct LogRow {
  QString machine;
  QString employee;
  QString loginTime;
  QString memo;
  QString logoutTime;
  LogState state = logNormal;
};

// The rows meeting the condition, newest login first. Database errors throw db::Error.
std::vector<LogRow> readLogRows(db::Connection& conn, const LogCondition& condition);

// Deletes the rows meeting the condition that are not running; the rows deleted.
int clearLogRecords(db::Connection& conn, const LogCondition& condition);

// Running rows in the whole log.
long countRunningLogins(db::Connection& conn);

// Closes by force the running rows of the user logged in at that minute
// ("yyyy-MM-dd HH:mm"); the rows changed.
int restoreLogin(db::Connection& conn, const QString& employee, const QString& loginMinute);

// Background of a row: white normal, light red abnormal; a running row is light yellow
// when it is this computer's and nobody is logged in, light green otherwise.
QColor logStateColor(LogState state, const QString& rowMachine, const QString& thisMachine,
                     const QString& userName);

}  // namespace zk_User
