#pragma once
// Grids of the personnel windows: list grids laid out from the column dictionary
// RptListDetail, the alias qualification of column lists and conditions, and the detail
// grids that keep an employee's repeating rows (one table per page, the employee's rows
// replaced on save). The attendance and payroll libraries call the same procedures with
// their own connection and language.
#include <QString>

namespace db {
class Connection;
}
namespace grid {
class Grid;
}

namespace zk_Rs_Ocx {

// Caption of table's column in the language (FieldName_0 / FieldName_1), names compared
// without regard to case; "" for a Null caption; a single TAB when the dictionary has no
// such row, so the caller keeps its own caption. Throws db::Error.
QString getFieldCaption(db::Connection& conn, const QString& table, const QString& column, int language);

// The brief type of the column's pick list; "" when the dictionary has no such row.
// Throws db::Error.
QString getFieldBriefType(db::Connection& conn, const QString& table, const QString& column);

// Lays the grid out from table's shown dictionary columns, the first of them in grid
// column firstCol (0 puts it in the row-heading column): headings, widths (8 when none),
// number, integer or text cells, no rows, every cell locked. With codeNameFirst, a table
// whose columns do not start with fcode,fname is pinned first (pinCodeNameColumns) and laid
// out again. Answers the shown columns comma-separated in grid order. Throws db::Error;
// the grid is then left as it was.
QString setupGridColumns(db::Connection& conn, const QString& table, grid::Grid& grid, bool codeNameFirst,
                         int firstCol, int language);

// Makes fcode and fname the first two shown columns of table's dictionary, for good.
// Errors are ignored: the dictionary stays as it was.
void pinCodeNameColumns(db::Connection& conn, const QString& table);

// Every name of the comma list prefixed with alias and a point, joined by commas without
// blanks; "" for an empty list.
QString qualifyFieldList(const QString& alias, const QString& list);

// A program-built condition (andTerms: terms joined by " and ") or column list (terms
// joined by ",") with every term prefixed by a blank, the alias and a point; the last term
// stays unprefixed when it starts with "1=". Quoted literals are kept as they are: only
// the text outside them is lower-cased and split. "" when text or alias is empty.
QString qualifyFilter(const QString& text, const QString& alias, bool andTerms);

// Adds a blank row below the active row (row 1 in an empty grid or without an active row)
// and puts the cursor in its first cell.
void insertGridRow(grid::Grid& grid);

// Deletes the active row after the user confirms; nothing without an active row.
void deleteGridRow(grid::Grid& grid);

// Fills the grid with the employee's rows of table (fCode = staffCode, the condition's
// when one is given) by fOrderID: grid column i gets the i-th listed column as text.
// Throws db::Error; condition is program text.
void loadDetailGrid(db::Connection& conn, const QString& staffCode, const QString& table, const QString& columns,
                    grid::Grid& grid, const QString& condition);

// Replaces the employee's rows of table (those meeting condition, when given) by the
// grid's rows in one transaction: fOrderID is the grid row number, wholly empty rows are
// skipped, text is cut to its column's bytes. False, with nothing written, after the
// message naming a row that has data but an empty first cell, or after "数据存盘错误，
// 操作取消！" when a value is refused or a statement fails.
bool saveDetailGrid(db::Connection& conn, const QString& staffCode, const QString& table, const QString& columns,
                    grid::Grid& grid, const QString& condition);

}  // namespace zk_Rs_Ocx
