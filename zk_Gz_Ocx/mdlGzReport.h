#pragma once
// Salary reports: definitions stored in tGzP0/tGzP1, the bracket language they are
// written in, and the report built from them over the salary data table GZB<code>.
// Everything outside the brackets is checked against a small grammar (numbers, quoted
// texts, operators, parentheses, commas, And/Or/Not, Asc/Desc in an ordering), so a
// definition can never carry SQL of its own; the data object and months are bound.
// All of it works on the library's record (PayCode) and connection.
#include <QString>
#include <QStringList>
#include <vector>

namespace grid {
class Grid;
}

namespace zk_Gz_Ocx {

// One report column: caption, data source, shown (an unshown one is computed but hidden).
struct ReportColumn {
  QString caption;
  QString source;
  bool shown = true;
};

// A pick list of the definition page: entry 0 is the "all" entry; index -1 none chosen.
struct ReportChoice {
  QStringList items;
  int index = -1;
  QString text() const { return index >= 0 && index < items.size() ? items[index] : QString(); }
};

// What the definition page holds.
struct ReportPage {
  QString name;
  std::vector<ReportColumn> columns;
  ReportChoice dept, employee, category;
  int form = 0;  // 0 汇总表, 1 明细表
  QString year1, month1, year2, month2;
  QString condition;
  QString group;
  bool groupTicked = false;
  QString order;
  bool orderTicked = false;
};

// The report window's state that layout and generation read and produce.
struct ReportView {
  grid::Grid* Grid1 = nullptr;  // body
  grid::Grid* Grid2 = nullptr;  // one-row totals
  ReportPage page;
  QString reportName;           // the report shown (the name label)
  int reportForm = 0;
  std::vector<int> nonSumColumns;  // grid columns of fixed fields, in column order
};

// The six fixed items in the order the pick lists offer them.
const QStringList& fixedReportItems();
// The GZB column of a fixed item written in brackets ("[部门名称]" gives fBmName); "" otherwise.
QString fixedReportField(const QString& source);

// The column of a report item: a salary item of the current table wins ("Col" + fNum),
// else a fixed item. False, name unchanged, when it is neither. Throws db::Error.
bool resolveReportItem(QString& name);

// Mode 0 a data source, mode 1 a condition ("[并且]" And, "[或者]" Or). Items replaced by
// their columns; false, text unchanged, on a missing "]", an unknown item or text outside
// the brackets that is not of the report grammar.
bool convertItemExpression(QString& text, int mode);
// A grouping: each item must be the whole data source of a column of page, else
// "分组栏目应包含于报表栏目的数据来源中。"; otherwise as convertItemExpression.
bool convertGroupText(QString& text, const ReportPage& page);
// An ordering: in a summary report each item must occur in page's group text, else
// "排序关系式中的栏目应包含于分组关系式。"; Asc and Desc allowed.
bool convertOrderText(QString& text, const ReportPage& page);

// Loads the stored definition named name into page (columns emptied first; lists keep
// their choice when no entry matches). Nothing else changes when there is none.
void loadReportDefinition(const QString& name, ReportPage& page);

// Lays the grids out from the stored columns of view.reportName, then generates.
void prepareReportGrid(ReportView& view);

// Checks the page, stores it (head and columns in one transaction) and, on success,
// shows it as view's report and lays it out. False with the first check's message.
bool confirmReportDefinition(ReportView& view);

// Builds and runs the report of view.reportName read-only and fills the grids; every
// failure shows one warning and stops.
void generateReport(ReportView& view);

// The totals row of Grid2 from Grid1: subtotal rows (blue text) of a detail report,
// every row of a summary report.
void updateReportTotals(grid::Grid& Grid1, grid::Grid& Grid2, int reportForm);
// The paper form of a report: the rows of Grid1 that hold any text (the empty rows the
// layout keeps below the records stay off the paper), then the totals row of Grid2 under
// its columns, without a row number of its own. Texts as shown, amounts to the right.
void buildReportPrintGrid(const grid::Grid& Grid1, const grid::Grid& Grid2, grid::Grid& out);

// False for a name a file name cannot hold: \ / : * ? " < > | or a leading dot.
bool reportNameFitsFile(const QString& name);

// The subtotal colour: rows in it are subtotals.
bool isSubtotalRow(const grid::Grid& g, int row);

}  // namespace zk_Gz_Ocx
