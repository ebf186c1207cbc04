#pragma once
// The half-day register (tKq_Data_Simple): day positions and mark fields, the day totals
// of the marks, the year and month as stored, and the yearly workday ledger's rows.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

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
