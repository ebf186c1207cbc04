#pragma once
// The salary sheet of one salary table and month, without its window: Grid2 codes and
// names, Grid1 one column per item (by 序号), Grid3 the live totals, Grid4 the print grid;
// the month read from and stored into GZB<code> by each item's own column Col<fNum>; and
// the formula lines as whole-column formulas over hidden per-employee value columns.
#include "db/Param.h"
#include "vb/Variant.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Connection;
class Recordset;
}  // namespace db
namespace grid {
class Grid;
}

namespace zk_Gz_Ocx {

struct SheetItem {
  int frow = 0;
  QString name;
  QString fsx;
  int fcd = 10, fxs = 2;
  bool fjs = false, flj = false, fgq = false;
  int fNum = 0;
  bool text() const;
  // Cells the calculation alone writes.
  bool locked() const;
};

// What the window shows of a month: the month "yyyymm", then "" for no limit.
struct GzbFilter {
  QString month;
  QString dept;
  QString codePattern;  // a LIKE pattern, bound
  QString category;
};

// An employee's seniority by measure 1 (calendar years) to 5 (days) at a salary month
// and period end, from a start date "yyyy-mm-dd"; 0 for another measure or no valid date.
int getSeniority(const QString& startDate, int measure, const QDate& salaryMonth, const QDate& periodEnd);

// The grid's letter name of a column: A … Z, AA, …
QString columnLetters(int col);

class SalarySheet {
 public:
  SalarySheet();
  ~SalarySheet();
  SalarySheet(const SalarySheet&) = delete;
  SalarySheet& operator=(const SalarySheet&) = delete;

  grid::Grid* Grid1;  // items
  grid::Grid* Grid2;  // code, name
  grid::Grid* Grid3;  // totals
  grid::Grid* Grid4;  // print

  QString payCode;
  QDate salaryMonth;  // only year and month count
  QDate periodEnd;
  std::vector<SheetItem> items;  // by 序号: item c is Grid1 column c
  QStringList formulaLines;
  // Words of formula lines that named nothing, gathered by the last calculation, and the
  // lines they stand in: of lines that decide their column, and apart of lines that a later
  // line of the same column replaced (their column is right, the word still misspelt).
  QStringList unknownWords;
  QStringList errorLines;
  QStringList overriddenWords;
  QStringList overriddenLines;
  // A message box for the formula messages; none by default.
  std::function<void(const QString&)> message;
  // Set by the calculation run, which computes the totals at its end and shows
  // unknownWords in its own notice (one notice for the whole run).
  bool inCalcRun = false;
  // Told the rows loadGzbRows has just shown (the recordset past its last row).
  std::function<void(db::Recordset&)> rowsRead;

  // Lays the grids out for the salary table code. Throws db::Error.
  void loadGzbColumns(db::Connection& conn, const QString& code);
  // Loads the stored rows of the filter (distinct, by code); true when there is one.
  // Throws db::Error.
  bool loadGzbRows(db::Connection& conn, const GzbFilter& filter);
  // Computes the totals again (after any change of Grid1).
  void setFooterTotals();
  // The Grid1 column of an item by name (mode 0) or of the first item of the mode's type
  // (1 交税栏 … 9 文字栏; itemName becomes its name); -1 when none.
  int FindGzRail(db::Connection& conn, int mode, QString& itemName);
  // Item names in brackets become cell references on row; false (text unchanged) for an
  // unknown name or a "[" without "]".
  bool itemRefsToCells(QString& text, int row);
  // The print grid: employee rows up to the first without a name, then "合  计".
  void buildPrintGrid();

  // The employee rows: up to the first row without a code.
  int employeeRows() const;

  // formulaLines from tgzb.fformual (CR LF lines; no extra line for a closing CR LF).
  void loadFormulas(db::Connection& conn);
  // Puts every formula line into the sheet (one formula per item column) with each
  // employee's seniority, personnel values and attendance variables; unknown words give
  // the line's cells the error value and are listed in unknownWords. Throws db::Error.
  void applyFormulaLines(db::Connection& conn);
  // True when a formula line of the last applyFormulaLines targets the column, also a line
  // whose unknown words left the column in error.
  bool hasFormulaLine(int col) const;
  // The notice's lines for the unknown words and their formula lines; empty when none.
  QStringList unknownNotice() const;

  // Stores the month: one row per employee row with a code (duplicates of an employee and
  // month made one; an existing row keeps its department and category), values by
  // Col<fNum>, then department and category refreshed from the personnel records; one
  // transaction. Throws db::Error (nothing stored).
  void saveMonth(db::Connection& conn);

  // A cell value as it leaves the sheet: Currency for a number item (Empty for none).
  vb::Variant cellOut(int col, int row) const;

  // A hidden, locked Grid1 column after the items for per-employee values that formulas
  // read ("F#"); the same key gives the same column until the rows are loaded again.
  int helperColumn(const QString& key);

 private:
  std::vector<QString> helperKeys_;
  int footerRows_ = -1;  // the employee rows while the totals are computed; -1 otherwise
  // Hidden, locked columns after the items for at least n helpers.
  void reserveHelperColumns(int n);
  // How many helpers the formula lines may ask for: one per word, and the carry.
  int helperEstimate() const;
  std::vector<char> lineColumns_;  // by column: 1 when a formula line targets it
};

}  // namespace zk_Gz_Ocx
