/*
 * Works on the stored months of a salary table and on the two grids that show one of them.
 * addMissingStaff changes only the grids: Grid2 holds code and name, Grid1 the item values, and
 * row r of both belongs to the same employee, so each insert or append is done in both. The other
 * functions act directly on the data table, whose name comes from dataTable, except
 * firstErrorCell, which only reads the grids.
 */
#include "zk_Gz_Ocx/mdlGzMonth.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "grid/Grid.h"
#include "zk_Gz_Ocx/mdlGzTable.h"

#include <QSet>
#include <algorithm>
#include <utility>
#include <vector>

namespace zk_Gz_Ocx {

namespace {

QString dataTable(const QString& payCode) { return db::checkName(gzbTableName(payCode)); }

QString textOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

}  // namespace

int addMissingStaff(db::Connection& conn, SalarySheet& sheet, const GzbFilter& filter) {
  QString sql = QStringLiteral("SELECT fCode, fName FROM tRsBasic WHERE fZt = 1");
  db::Params params;
  if (!filter.dept.isEmpty()) {
    sql += QStringLiteral(" AND fBmCode = ?");
    params.push_back(filter.dept);
  }
  // Trimming serves only the test for blank; the pattern itself is bound as given.
  if (!filter.codePattern.trimmed().isEmpty()) {
    sql += QStringLiteral(" AND fCode LIKE ?");
    params.push_back(filter.codePattern);
  }
  if (!filter.category.isEmpty()) {
    sql += QStringLiteral(" AND fygxz = ?");
    params.push_back(filter.category);
  }
  std::vector<std::pair<QString, QString>> staff;
  db::Recordset rs = conn.open(sql, params);
  for (; !rs.EOF_(); rs.MoveNext()) staff.emplace_back(textOf(rs[0]), textOf(rs[1]));
  // Ordered here by character codes, as the grid is compared, whatever the engine's collation.
  std::stable_sort(staff.begin(), staff.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  grid::Grid* g1 = sheet.Grid1;
  grid::Grid* g2 = sheet.Grid2;
  // The rows came in the server's collation, which need not be character order: an
  // employee shown anywhere is never merged a second time.
  QSet<QString> shownCodes;
  for (int r = 1; r <= g2->MaxRows(); ++r) shownCodes.insert(g2->GetText(1, r));
  int added = 0;
  // s is the row where the next search starts, which works because staff is sorted. Example: shown
  // 001, 003, 005 and staff 001, 002, 005. 001 matches row 1, so s = 2; 002 meets 003 and is
  // inserted at row 2; 005 is then found at row 4.
  int s = 1;
  for (const auto& [code, name] : staff) {
    const int last = g2->MaxRows();
    int r = s;
    bool found = false;
    for (; r <= last; ++r) {
      const QString shown = g2->GetText(1, r);
      if (shown == code) {
        found = true;
        break;
      }
      if (shown > code) break;
    }
    if (found) {
      s = r + 1;
      continue;
    }
    // The search above can stop early at a larger code when the shown rows are not in character
    // order, so the set decides whether the code is really absent.
    if (shownCodes.contains(code)) continue;
    if (r <= last) {
      // The grids keep their row count on an insert: room first.
      g2->setMaxRows(last + 1);
      g1->setMaxRows(last + 1);
      g2->InsertRows(r, 1);
      g1->InsertRows(r, 1);
    } else {
      r = last + 1;
      g2->setMaxRows(r);
      g1->setMaxRows(r);
      // The next code is at least as large as this one, so its search can start at the appended
      // row.
      s = r;
    }
    g2->SetText(1, r, code);
    g2->SetText(2, r, name);
    ++added;
  }
  g1->setMaxRows(g2->MaxRows());
  // Row 0, the heading, is included; Grid2 takes Grid1's heights so that the two stay level side
  // by side.
  for (int r = 0; r <= g2->MaxRows(); ++r)
    if (g2->RowHeight(r) != g1->RowHeight(r)) g2->setRowHeight(r, g1->RowHeight(r));
  if (added) sheet.setFooterTotals();
  return added;
}

void refreshStaffInfo(db::Connection& conn, const QString& payCode, const QString& month) {
  // One statement both engines take.
  conn.execute(QStringLiteral("UPDATE %1 SET fBmCode = (SELECT b.fBmCode FROM tRsBasic b WHERE b.fCode = %1.fcode), "
                              "fBmName = (SELECT b.fBmName FROM tRsBasic b WHERE b.fCode = %1.fcode), "
                              "fygxz = (SELECT b.fygxz FROM tRsBasic b WHERE b.fCode = %1.fcode) "
                              "WHERE fNy = ? AND EXISTS (SELECT 1 FROM tRsBasic b WHERE b.fCode = %1.fcode)")
                   .arg(dataTable(payCode)),
               {month});
}

// Searches row by row, left to right. Grid column c shows items[c - 1]. When nothing is found,
// code and item keep what the caller had in them.
bool firstErrorCell(const SalarySheet& sheet, QString& code, QString& item) {
  const int rows = sheet.employeeRows();
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= int(sheet.items.size()); ++c)
      if (sheet.Grid1->isError(c, r)) {
        code = sheet.Grid2->GetText(1, r);
        item = sheet.items[size_t(c - 1)].name;
        return true;
      }
  return false;
}

void deleteEmployeeMonth(db::Connection& conn, const QString& payCode, const QString& month, const QString& staffCode) {
  conn.execute(QStringLiteral("DELETE FROM %1 WHERE fNy = ? AND fcode = ?").arg(dataTable(payCode)), {month, staffCode});
}

void deleteMonthRows(db::Connection& conn, const QString& payCode, const QString& month, const QString& dept) {
  QString sql = QStringLiteral("DELETE FROM %1 WHERE fNy = ?").arg(dataTable(payCode));
  db::Params params = {month};
  // An empty dept drops the condition, and the month is deleted for all departments.
  if (!dept.isEmpty()) {
    sql += QStringLiteral(" AND fBmCode = ?");
    params.push_back(dept);
  }
  conn.execute(sql, params);
}

QStringList storedMonths(db::Connection& conn, const QString& payCode) {
  QStringList months;
  db::Recordset rs = conn.open(QStringLiteral("SELECT DISTINCT fNy FROM %1").arg(dataTable(payCode)));
  for (; !rs.EOF_(); rs.MoveNext())
    if (!textOf(rs[0]).isEmpty()) months << rs[0].toString();
  // Text order equals date order because the months have a fixed width: "200401" comes before
  // "200312".
  std::sort(months.begin(), months.end(), std::greater<QString>());
  return months;
}

}  // namespace zk_Gz_Ocx
