#pragma once
// What the salary report window needs besides definitions and generation: the pick lists
// of its definition page, the saved report sheets (body and totals, one file each), the
// stored facts of an opened report and the rule for a changed cell.
#include "zk_Gz_Ocx/mdlGzReport.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zk_Gz_Ocx {

// The data-object lists, each with its "all" entry first: departments under deptLimit
// as code TAB name by code, every in-service employee as code TAB name, the categories of
// tRsBasic.fygxz's brief type by code. Throws db::Error.
struct ReportObjectLists {
  QStringList depts, staff, categories;
};
ReportObjectLists reportObjectLists();

// The pick list of mode 1 (the stored reports of the current salary table), 2 to 4 (the
// six fixed items, then the salary items) or 5 and 6 (the fixed items only). Throws db::Error.
QStringList reportPickList(int pickMode);

// The sheet file of a report of the salary table code: sheet 1 the body, 2 the totals.
// Beside an embedded account set, UserPath + "_<n>_<part>_<name>.Rpt"; for a server
// account set in the user's data folder under the database's name. "" when no safe
// name can be formed (no account set, a name a file cannot hold).
QString reportSheetPath(const QString& tableCode, int part, const QString& reportName);
// The existing file of that name, its letters' case ignored; "" when there is none.
QString findReportSheet(const QString& path);

// The form of a stored report (0 without a head row) and its fixed-field columns.
// Throw db::Error.
int storedReportForm(const QString& name);
std::vector<int> reportNonSumColumns(const QString& name);

// A value of Grid1 changed by the user: in a detail report a summed column's subtotal
// below the cell is recomputed; then the totals row.
void reportCellChanged(ReportView& view, int col, int row);

}  // namespace zk_Gz_Ocx
