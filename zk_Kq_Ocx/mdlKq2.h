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

// A register month shows 31 day positions in the order 25 ... 31, 1 ... 24: position p
// holds field number p + 24 for p <= 7, p - 7 after. The one mapping every reader and
// writer uses.
int fieldOfPosition(int position);
int positionOfField(int field);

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

// The date of day position p (1 to 31) of register month (year, month): positions 1 to 7
// are the 25th to 31st of the month before, 8 to 31 the 1st to 24th of the month; an
// invalid date for a day the month before lacks.
QDate positionDate(int year, int month, int position);
// The register month's first (the 25th of the month before) and last day (the 24th).
QDate registerStart(int year, int month);
QDate registerEnd(int year, int month);

// The last marked date: the 24th of the latest register month (by value) when a row of
// that month holds a mark on its 24th; an invalid date when that month is not complete;
// yesterday for an empty register. Throws db::Error.
QDate findLastMarkDate();

// The day positions of register month (year, month) that stay open under the last marked
// date: those of that date and of the day after, where they lie in the month.
std::vector<int> openPositions(const QDate& lastMarkDate, int year, int month);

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
                         const std::vector<RegisterRow>& rows);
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
