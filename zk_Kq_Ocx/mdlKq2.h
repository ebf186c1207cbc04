#pragma once
// The half-day register (tKq_Data_Simple): day positions and mark fields, the day totals
// of the marks, the year and month as stored, and the yearly workday ledger's rows.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>
#include <vector>

namespace db {
class Param;
class Connection;
}

namespace zk_Kq_Ocx {

// The period start day as the account set gives it (SysDay): d > 0 day d of the month,
// d < 0 day -d of the month before; 0 or beyond 28 day 1. A register month is the period
// of its month, and its 31 day positions run from the period's first day number: with
// start day -25, 25 ... 31, 1 ... 24. A mark field is named by the day number it holds.
constexpr int kRegisterStartDay = -25;
int registerStartDay(int startDay);
// Position p holds the field of day number first + p - 1, counted round 31, where first is
// the start day's day number: p + 24 for p <= 7, p - 7 after under the start day -25.
int fieldOfPosition(int position, int startDay = kRegisterStartDay);
int positionOfField(int field, int startDay = kRegisterStartDay);

// The day totals of one row: each mark counts half a day; lostday every absence mark.
struct DayTotals {
  double goday = 0;        // √
  double noworkday = 0;    // ○
  double sickday = 0;      // ◆
  double thingday = 0;     // △
  double seeparentday = 0; // ⊙
  double elseday = 0;      // ￠
  double lostday = 0;
};
// From the 31 morning and 31 afternoon marks (by position or by field: only counts
// matter). Any other text counts nowhere.
DayTotals dayTotals(const QStringList& morning, const QStringList& afternoon);

// Year and month as stored and compared: the year's number, the month's number without a
// leading zero ("05" -> "5"); "" for a text that holds no number.
QString registerYear(const QString& text);
QString registerMonth(const QString& text);

// The date of day position p (1 to 31) of register month (year, month): the day of the
// period that bears the position's day number; an invalid date for a day number the
// period lacks (under -25 the 29th to 31st of a short month before).
QDate positionDate(int year, int month, int position, int startDay = kRegisterStartDay);
// The register month's first and last day: its period (the 25th of the month before to
// the 24th under -25).
QDate registerStart(int year, int month, int startDay = kRegisterStartDay);
QDate registerEnd(int year, int month, int startDay = kRegisterStartDay);

// The last marked date: the last day of the latest register month (by value) when a row
// of that month holds a mark on it; an invalid date when that month is not complete;
// yesterday for an empty register. Throws db::Error.
QDate findLastMarkDate(int startDay = kRegisterStartDay);

// The day positions of register month (year, month) that stay open under the last marked
// date: those of that date and of the day after, where they lie in the month.
std::vector<int> openPositions(const QDate& lastMarkDate, int year, int month, int startDay = kRegisterStartDay);

// One saved pair of the register grid.
struct RegisterRow {
  QString code;
  QString name;
  QString demo;
  QStringList morning;    // 31 marks by position
  QStringList afternoon;
};
// The stored texts of (year, month) by value, e.g. "2024"/"5" and "2024"/"05". Throws.
std::vector<std::pair<QString, QString>> storedMonthTexts(int year, int month);
std::vector<std::pair<QString, QString>> storedMonthTexts(db::Connection& conn, int year, int month);

// The condition on fYear and fmonth that finds the stored texts of one register month,
// its values appended to params; "1=0" when the register has none.
QString monthCondition(const std::vector<std::pair<QString, QString>>& texts, std::vector<db::Param>& params);

// What a save refused: the pair (1 based) and the message; pair 0 when it went through.
struct SaveRefusal {
  int pair = 0;
  QString message;
  int icon = 0;
};
// Replaces the department's register month by these rows in one transaction, year and
// month stored normalised. A pair without code and name, a name that does not match the
// personnel record or an employee out of service refuses the save and changes nothing.
SaveRefusal saveRegister(const QString& dept, int year, int month, const QString& chgman, const QString& kqman,
                         const std::vector<RegisterRow>& rows, int startDay = kRegisterStartDay);
// Deletes the employee's rows of that department and register month; the rows deleted.
int deleteRegisterRows(const QString& code, const QString& dept, int year, int month);
// The employee's rows of that department and register month.
int countRegisterRows(const QString& code, const QString& dept, int year, int month);

// One employee of the yearly workday ledger.
struct LedgerRow {
  QString code;
  QString name;
  bool moved = false;  // a transfer order dated in the queried year
  QString post, title, grade;
  std::array<QString, 12> months;  // goday as stored, "" for a month without a row
  double firstHalf = 0;
  double total = 0;
};
// Conditions of the ledger: the year (compared by value), and the prefixes of the
// department, code and name when given ("" for no condition; "%" and "_" are plain).
struct LedgerQuery {
  QString year;
  QString dept;
  QString code;
  QString name;
};
// One row per employee by code, months by the value of fmonth (1 to 12; others passed
// over, a later row of one month replacing an earlier one). Throws db::Error.
std::vector<LedgerRow> readLedger(const LedgerQuery& query);
// The grid column of month m (1 to 12): m + 6 up to June, m + 7 after.
int ledgerColumn(int month);

}  // namespace zk_Kq_Ocx
