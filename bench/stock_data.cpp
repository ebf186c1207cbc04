#include "stock_data.h"

#include "db/Connection.h"

namespace bench {

namespace {

// A run of integers 1..n as a recursive CTE, which both engines take.
QString numbers(int n) {
  return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(n);
}

}  // namespace

QDate stockDataCutOff() { return QDate(2024, 3, 28); }

void fillStockData(db::Connection& conn, const StockDataSize& s) {
  db::Transaction tx = conn.begin();
  // Bill types: opening, in, in-return, out, out-return, transfer, count, and an unclassed one.
  conn.execute(QStringLiteral(
      "INSERT INTO tVUD_InvSet (fRowID, fSetNo, fSetName, fSetTjType, fSetNoUse_) VALUES "
      "(1, 0, '期初单', 0, 0), (2, 1, '入库单', 1, 0), (3, -1, '入库退货单', 1, 0), (4, 2, '出库单', 2, 0), "
      "(5, -2, '出库退货单', 2, 0), (6, 3, '调库单', 3, 0), (7, 4, '盘点单', 4, 0), (8, 20, '计划采购单', -2, 0)"));
  // The last warehouse takes consignments and stays out of the overall table.
  conn.execute(numbers(s.warehouses) +
               QStringLiteral("INSERT INTO tVUD_Ck (fCkCode, fCkName, fCkType2) "
                              "SELECT 'K' || CAST(i AS VARCHAR(8)), '仓库' || CAST(i AS VARCHAR(8)), "
                              "CASE WHEN i = %1 THEN 2 ELSE 0 END FROM n")
                   .arg(s.warehouses));
  conn.execute(numbers(s.products) +
               QStringLiteral("INSERT INTO tVUD_Cp (fCpID, fCpCode, fCpName, fCpPrice0, fCpSlMin, fCpSlMax, fCpFlag) "
                              "SELECT i, 'P' || CAST(i AS VARCHAR(8)), '产品' || CAST(i AS VARCHAR(8)), "
                              "1 + (i % 40) * 0.25, 5, 100, 0 FROM n"));
  // Types in turn: 0 1 1 -1 2 2 -2 3 4 2; a tenth of the days lie after the cut-off.
  const QString type = QStringLiteral(
      "CASE i % 10 WHEN 0 THEN 0 WHEN 1 THEN 1 WHEN 2 THEN 1 WHEN 3 THEN -1 WHEN 4 THEN 2 WHEN 5 THEN 2 "
      "WHEN 6 THEN -2 WHEN 7 THEN 3 WHEN 8 THEN 4 ELSE 2 END");
  const QString day = QStringLiteral(
      "'2024-03-' || CASE WHEN 1 + i % 31 < 10 THEN '0' ELSE '' END || CAST(1 + i % 31 AS VARCHAR(2))");
  conn.execute(numbers(s.bills) + QStringLiteral("INSERT INTO tVUD_CkDj01 (fInvID, fInvType, fInvNo, fInvDate, fInvSHR) "
                                                 "SELECT i, %1, 'B' || CAST(i AS VARCHAR(8)), %2, '主管' FROM n")
                                      .arg(type, day));
  // Line i belongs to bill b = (i - 1) / L + 1 at position k = (i - 1) % L. A transfer's
  // pair k, k + 1 moves one product out of the bill's warehouse into the next one.
  const int l = s.linesPerBill, w = s.warehouses;
  conn.execute(
      numbers(s.bills * l) +
      QStringLiteral(
          "INSERT INTO tVUD_CkDj02 (fInvID, fRowID, fInvNo, fInvDate, fCpID, fCkName, fInvInOut, fInvSL, fInvDJ, "
          "fInvHbDl, fInvDJ2) "
          "SELECT h.fInvID, x.k + 1, h.fInvNo, h.fInvDate, "
          "1 + (h.fInvID * 37 + CASE WHEN h.fInvType = 3 THEN x.k / 2 ELSE x.k END * 101) % %1, "
          "'仓库' || CAST(1 + (h.fInvID + CASE WHEN h.fInvType = 3 THEN x.k % 2 ELSE 0 END) % %2 AS VARCHAR(8)), "
          "CASE WHEN h.fInvType = 3 THEN x.k % 2 ELSE 0 END, "
          "CASE WHEN h.fInvType = 4 AND x.k % 3 = 0 THEN -2 ELSE 1 + x.i % 50 END, "
          "1 + (x.i % 97) * 0.5, CASE WHEN x.i % 7 = 0 THEN 2 ELSE 1 END, 0.8 + (x.i % 97) * 0.4 "
          "FROM (SELECT i, (i - 1) / %3 + 1 AS b, (i - 1) % %3 AS k FROM n) x JOIN tVUD_CkDj01 h ON h.fInvID = x.b")
          .arg(s.products)
          .arg(w)
          .arg(l));
  tx.commit();
}

}  // namespace bench
