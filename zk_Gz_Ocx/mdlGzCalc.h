#pragma once
// The salary calculation run over a salary sheet: grade amounts into empty cells, the
// formula lines, the piece and time pay of the period, the range-valued items, last
// month's small change and the rounding unit, then the totals. Only the grid changes.
//
// Carry and rounding live in the cells' formulas: the net-pay column reads a hidden column
// of last month's change, the change column takes the remainder of its own formula through
// GzChange(value, fcl). So a second run or a later edit never adds the carry twice.
#include "vb/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace zk_Gz_Ocx {

class SalarySheet;

struct CalcOutcome {
  bool ok = true;      // false: a statement failed; the grid may be half computed
  QString error;       // the database's message then
  QStringList notice;  // the lines of the run's notice (empty: none shown)
};

// Calculates the shown month of the sheet; the period runs from periodStart to
// sheet.periodEnd, both days included. While it runs the grids are hidden, the pointer is
// the hourglass and *calculating (when given) is true; all three are restored on every
// path. A failed statement is shown in a message (sheet.message, else a message box);
// nothing is written to the database.
CalcOutcome calcSalary(db::Connection& conn, SalarySheet& sheet, const QDate& periodStart,
                       bool* calculating = nullptr);

// The grade amount of each employee into the graded item cells that are empty or 0.
// Throws db::Error.
void fillGradeAmounts(db::Connection& conn, SalarySheet& sheet);

// v less the largest multiple of the unit of fcl (0 分, 1 角, 2 元, 3 十元, 4 百元) not
// above v: at least 0 and below the unit. Another fcl gives v unchanged.
vb::Currency smallChange(vb::Currency v, int fcl);

}  // namespace zk_Gz_Ocx
