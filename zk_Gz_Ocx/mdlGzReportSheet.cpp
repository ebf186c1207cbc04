/*
 * Serves the salary report window around definition and generation: it fills the pick lists, names
 * and finds the saved sheet files, reads back an opened report's form and fixed columns, and
 * follows a changed cell. The queries run on the connection from gzConn(), and those on stored
 * reports are narrowed to the current PayCode. storedReportForm and reportNonSumColumns yield the
 * kind of values a ReportView holds as reportForm and nonSumColumns, on which reportCellChanged
 * relies to decide what must be summed again.
 */
#include "zk_Gz_Ocx/mdlGzReportSheet.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "shell/Shell.h"
#include "zk_Gz_Ocx/mdlGzConn.h"
#include "zk_Gz_Ocx/mdlGzTable.h"
#include "zk_Rs_Ocx/mdlRs_PublicCodes.h"
#include "zk_Rs_Ocx/mdlRs_PublicGrid.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace zk_Gz_Ocx {

namespace {

db::Param codeParam() { return qlonglong(payTableNumber(gz().PayCode).toLongLong()); }

}  // namespace

ReportObjectLists reportObjectLists() {
  db::Connection& c = gzConn();
  const db::Dialect& d = c.dialect();
  ReportObjectLists l;
  l.depts << QStringLiteral("(所有部门)");
  QString sql = QStringLiteral("SELECT fCode, fName FROM tRs_Bm WHERE fYnxj = 0");
  db::Params params;
  if (!gz().deptLimit.isEmpty()) {
    // The prefix term takes the limit twice, so it is bound twice; an empty limit leaves the list
    // unrestricted.
    sql += QStringLiteral(" AND ") + zk_Rs_Ocx::codePrefixTerm(QStringLiteral("fCode"));
    params.push_back(gz().deptLimit);
    params.push_back(gz().deptLimit);
  }
  for (db::Recordset r = c.open(sql + QStringLiteral(" ORDER BY ") + d.orderBy(QStringLiteral("fCode")), params);
       !r.EOF_(); r.MoveNext())
    l.depts << r[0].toString() + u'\t' + r[1].toString();

  // Every employee in service, whatever the department limit.
  l.staff << QStringLiteral("(所有员工)");
  for (db::Recordset r = c.open(QStringLiteral("SELECT fCode, fName FROM tRsBasic WHERE fZt = 1 ORDER BY ") +
                                d.orderBy(QStringLiteral("fCode")));
       !r.EOF_(); r.MoveNext())
    l.staff << r[0].toString() + u'\t' + r[1].toString();

  l.categories << QStringLiteral("(所有职员类别)");
  const QString type = zk_Rs_Ocx::getFieldBriefType(c, QStringLiteral("tRsBasic"), QStringLiteral("fygxz"));
  // Without a brief type the list keeps just its "all" entry.
  if (!type.isEmpty())
    for (db::Recordset r = c.open(QStringLiteral("SELECT BriefName FROM BriefDetail WHERE BriefType = ? ORDER BY ") +
                                      d.orderBy(QStringLiteral("BriefCode")),
                                  {type});
         !r.EOF_(); r.MoveNext())
      l.categories << r[0].toString();
  return l;
}

QStringList reportPickList(int pickMode) {
  db::Connection& c = gzConn();
  QStringList list;
  if (pickMode == 1) {
    for (db::Recordset r = c.open(QStringLiteral("SELECT fName FROM tGzP0 WHERE fGzCode = ?"), {codeParam()});
         !r.EOF_(); r.MoveNext())
      list << r[0].toString();
    return list;
  }
  list = fixedReportItems();
  if (pickMode >= 2 && pickMode <= 4)
    for (db::Recordset r = c.open(QStringLiteral("SELECT fName FROM tgzjg WHERE fGzCode = ? ORDER BY frow, fNum"),
                                  {codeParam()});
         !r.EOF_(); r.MoveNext())
      list << r[0].toString();
  return list;
}

QString reportSheetPath(const QString& tableCode, int part, const QString& reportName) {
  const QString n = payTableNumber(tableCode);
  const QString userPath = gz().UserPath;
  if (n.isEmpty() || userPath.isEmpty() || !reportNameFitsFile(reportName)) return {};
  // With table number 3, part 1 and report name A the tail is "_3_1_A.Rpt", so body and totals of
  // one report differ only in the part.
  const QString tail = u'_' + n + u'_' + QString::number(part) + u'_' + reportName + QStringLiteral(".Rpt");
  if (gz().SQLData == 0) return userPath + tail;
  // A server account set names a database, not a folder.
  if (!reportNameFitsFile(userPath)) return {};
  return QDir(shell::userDataPath()).filePath(userPath + tail);
}

QString findReportSheet(const QString& path) {
  if (path.isEmpty()) return {};
  if (QFileInfo(path).isFile()) return path;
  const QFileInfo info(path);
  const QDir dir = info.dir();
  // On a case-sensitive file system the exact test above can miss a file saved with other letter
  // case; the name returned is the one on disk.
  for (const QString& name : dir.entryList(QDir::Files))
    if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(name);
  return {};
}

int storedReportForm(const QString& name) {
  db::Recordset r = gzConn().open(QStringLiteral("SELECT ftype FROM tGzP0 WHERE fGzCode = ? AND fName = ?"),
                                  {codeParam(), name});
  return r.EOF_() ? 0 : int(r[0].toDouble());
}

std::vector<int> reportNonSumColumns(const QString& name) {
  std::vector<int> cols;
  db::Recordset r =
      gzConn().open(QStringLiteral("SELECT fformula FROM tGzP1 WHERE fGzCode = ? AND fName = ? ORDER BY fOrder"),
                    {codeParam(), name});
  // c advances for each definition row, fixed or not, so it stays the grid column: a fixed, a
  // salary and another fixed source give 1 and 3.
  for (int c = 1; !r.EOF_(); r.MoveNext(), ++c)
    if (!fixedReportField(r[0].toString()).isEmpty()) cols.push_back(c);
  return cols;
}

// Sums the group around the cell, upwards to the previous blue row and downwards to the next,
// which receives the sum. With a subtotal in row 3, values 5 and 8 in rows 4 and 5 and a subtotal
// in row 6, a change in row 5 gives 8 + 5 = 13 in row 6. With no blue row below, no subtotal is
// written.
void reportCellChanged(ReportView& view, int col, int row) {
  grid::Grid& g = *view.Grid1;
  const std::vector<int>& fixed = view.nonSumColumns;
  const bool listed = std::find(fixed.begin(), fixed.end(), col) != fixed.end();
  if (view.reportForm == 1) {
    if (listed) return;
    const QColor blue(0, 0, 255);
    double sum = 0;
    for (int r = row; r >= 1 && (r == row || g.ForeColor(col, r) != blue); --r) sum += g.number(col, r);
    for (int r = row + 1; r <= g.MaxRows(); ++r) {
      if (g.ForeColor(col, r) == blue) {
        g.SetValue(col, r, sum);
        break;
      }
      sum += g.number(col, r);
    }
  }
  updateReportTotals(g, *view.Grid2, view.reportForm);
}

}  // namespace zk_Gz_Ocx
