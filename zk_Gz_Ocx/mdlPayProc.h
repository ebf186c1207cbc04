#pragma once
// Production processes, their piece prices and the hourly rates by process name and grade:
// the level rule of process codes, the tree placement, and the writes of the process,
// price and rate windows. Every change of several rows runs in one transaction; a failed
// statement throws db::Error with nothing written.
#include "vb/Currency.h"
#include "vb/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace zk_Gz_Ocx {

// "SUBSTR(column, 1, n) = ?": the code begins with the bound value, no character of which
// acts as a wildcard (n is the value's length).
QString beginsWith(const QString& column, int n);

// The cumulative code length of each level of fGx ("32" gives 3, 5); a character other
// than a digit counts as a width of 0.
QList<int> procLevelLengths(const QString& fGx);

// The check run when the code box is left.
struct ProcCodeCheck {
  enum Result { Empty, Accepted, MissingParent, BetweenLevels, TooLong };
  Result result = Empty;
  bool showCopy = false;  // the copy box is to be shown
  QString code;           // the box's text afterwards (cut when too long)
  QString message;        // "" when accepted
};
ProcCodeCheck checkProcCode(const QString& code, const QString& fGx,
                            const std::function<bool(const QString&)>& exists);

struct ProcRow {
  QString code, name, content;
  vb::Variant price;  // Null: no price
};
// Every process in ascending code order.
std::vector<ProcRow> readProcesses(db::Connection& conn);
bool processExists(db::Connection& conn, const QString& code);

// Tree placement of processes read in code order: each node under the closest node on the
// way up from the last placed one whose code begins its code, else under the root "B".
// Picture 1 under the root, 3 under a process. A row whose key is taken is left out.
struct ProcNode {
  QString key, parentKey, text;
  int picture = 1;
};
std::vector<ProcNode> placeProcesses(const std::vector<ProcRow>& rows);

enum class ProcSave { Done, Exists, CopyMissing, UnderItself };

// Adds the process, or, when copyFrom is not blank, a copy of that process and of every
// process under it, recoded to code (the copy's top row takes name; prices not copied).
ProcSave addProcess(db::Connection& conn, const QString& code, const QString& name, const QString& content,
                    const QString& copyFrom);

// Changes the selected process (selCode; "" none) to code, name and content; a missing
// selected row is added. A new code recodes the processes under it and the piece and time
// entries of all of them; a new name carries the process's rates to that name (copied when
// another process keeps the old one).
ProcSave changeProcess(db::Connection& conn, const QString& selCode, const QString& code, const QString& name,
                       const QString& content);

// True when at least one process code begins with code.
bool hasProcessesUnder(db::Connection& conn, const QString& code);

// Deletes the process selCode, the processes under it, their piece and time entries and
// the rates of their names that no remaining process bears. False, nothing done, when
// selCode is empty.
bool deleteProcess(db::Connection& conn, const QString& selCode);

// The operation-log line of a deletion: "删除工序[-101-名称]".
QString deleteLogLine(const QString& code, const QString& name);
void writeOperationLog(const QString& text);

// The piece price of a process; Null clears it.
void setProcessPrice(db::Connection& conn, const QString& code, const vb::Variant& price);

// Rates: the grade names of the grade code table in stored order ("" type: none).
QStringList readGradeNames(db::Connection& conn);
struct Rate {
  QString proName, level;
  vb::Currency fje;
};
std::vector<Rate> readRates(db::Connection& conn);
// Replaces every rate with those above 0, in one transaction.
void saveRates(db::Connection& conn, const std::vector<Rate>& rates);

}  // namespace zk_Gz_Ocx
