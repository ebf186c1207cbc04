#pragma once
// Piece-work and time-work entries (one row per day, employee and process), their
// re-pricing, and the day-by-day sums of the query. Days are stored as "yyyy-mm-dd"; every
// statement compares the first ten characters, the same on both engines. A failed
// statement throws db::Error with nothing written.
#include "vb/Currency.h"
#include "vb/Variant.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace zk_Gz_Ocx {

enum class WorkKind { Piece, Time };

// "tGzTut" or "tGzTimeWork".
QString workTable(WorkKind kind);
QString dayText(const QDate& day);

struct Staff {
  QString code, name, grade;
};
// The employee of that code, in service or not; nullopt when none.
std::optional<Staff> staffByCode(db::Connection& conn, const QString& code);
// The first employee (by code) of that name.
std::optional<Staff> staffByName(db::Connection& conn, const QString& name);

struct Process {
  QString code, name;
  vb::Variant price;  // Null: none
};
std::optional<Process> processByCode(db::Connection& conn, const QString& code);

// The hourly rate of the employee's grade for the process name; Null when there is none.
vb::Variant timeRate(db::Connection& conn, const QString& staffCode, const QString& processName);

// "code_name" lines of the employees in service or of all processes whose code begins
// with prefix, by code.
QStringList pickLines(db::Connection& conn, bool processes, const QString& prefix);

struct WorkRow {
  QString proCode;
  vb::Variant output, amount;
};
// The entries of one day and employee, by process code.
std::vector<WorkRow> readDay(db::Connection& conn, WorkKind kind, const QDate& day, const QString& staffCode);

enum class WorkSave { Done, UnknownStaff, UnknownProcess };
// Adds output and amount to the entry of day, employee and process, or makes it, in one
// statement that two workstations may run at once; a stored Null amount counts as 0.
WorkSave saveWork(db::Connection& conn, WorkKind kind, const QDate& day, const QString& staffCode,
                  const QString& proCode, double output, vb::Currency amount);

// Deletes the entries of day, employee and process; answers how many went.
int deleteWork(db::Connection& conn, WorkKind kind, const QDate& day, const QString& staffCode,
               const QString& proCode);

// The entries re-priced: from `from` to `to` (both included); `to` invalid: the day `from`
// alone; `from` invalid: every day. staff and proc: "" any.
struct Reprice {
  QDate from, to;
  QString staff, proc;
};
// Sets the amount of every chosen entry that has a price (piece work) or a rate (time
// work) to output times it, kept to four decimals; the others keep their amount.
int repriceWork(db::Connection& conn, WorkKind kind, const Reprice& range);

// Sums of one day: Null when every value of the day is Null.
struct DayTotal {
  QDate day;
  std::optional<vb::Currency> output, amount;
};
std::vector<DayTotal> dailyTotals(db::Connection& conn, WorkKind kind, const QString& staffCode, const QDate& from,
                                  const QDate& to);

struct DetailRow {
  QString proCode, proName;
  vb::Variant output, price, amount;
};
// The day's entries whose process exists, with its name and price, by process code.
std::vector<DetailRow> dayDetail(db::Connection& conn, WorkKind kind, const QString& staffCode, const QDate& day);

// output x price as the entry windows show the pay: "0.00", halves away from zero.
QString payText(const QString& output, const QString& price);

}  // namespace zk_Gz_Ocx
