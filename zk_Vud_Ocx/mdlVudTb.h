#pragma once
// The listings of the closed-month statistics windows over the archives tVUD_CkTj_Bak
// (stock: per month, per product, per warehouse and month) and tVUD_KhTj_Bak (sales per
// customer and product), and their refresh of the current month. Every text a user typed
// and every warehouse name reaches the statements as a bound value; months are compared
// as ranges on fMonth, which holds the month's first day.
#include "vb/Variant.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace zk_Vud_Ocx {

// The checked filter boxes of a statistics window. A checked box with an empty text
// matches only empty values.
struct TbFilter {
  bool byMonth = false;
  QDate from, to;  // only year and month count
  bool byCpCode = false, byCpName = false;
  QString cpCode, cpName;
  // Stock window: warehouse kind (0 to 5 of getCkWhere), name and code patterns.
  bool byCkKind = false, byCkName = false, byCkCode = false;
  int ckKind = 0;
  QString ckName, ckCode;
  // Sales window: customer kind (0 all, 1 or 2 that kind or kind 0, 3 or 4 that kind),
  // code and company name patterns.
  bool byKhKind = false, byKhCode = false, byKhName = false;
  int khKind = 0;
  QString khCode, khName;
};

// A listing: the grid's header texts from column 1 and its rows, field i of a row for
// column i + 1 (Null for an empty cell).
struct TbTable {
  QStringList headers;
  std::vector<std::vector<vb::Variant>> rows;
};

// The stock listings: 0 per month ("年月"), 1 per product code ("产品编码"), each with
// "期初金额", "入库金额", "出库金额", "销售毛利"; 2 per month with one column of out amounts
// per archived warehouse that the kind and name boxes let through (no row at all when
// there is none). Throws db::Error.
TbTable listStock(int listing, const TbFilter& filter);

// The sales listings over the seven columns "编号", "客户", "编码", "产品", "数量", "金额",
// "销售毛利": 0 per customer and product, 1 per customer, 2 per product. Sales whose
// customer has no card (or no company name) list under "<<零售客户>>" in listings 0 and 1.
// Throws db::Error.
TbTable listSales(int listing, const TbFilter& filter);

// The earliest archived month of tVUD_CkTj_Bak; invalid when the archive is empty.
// Throws db::Error.
QDate firstArchivedMonth();

// Rows of the archive table (tVUD_CkTj_Bak or tVUD_KhTj_Bak) in the month. Throws db::Error.
long archivedRows(const QString& table, const QDate& month);

// The stock window's refresh of the current month (getInvSys first): rebuilds tVUD_CkTj to
// the period end and, in a transaction of its own, replaces the month's rows of
// tVUD_CkTj_Bak. True when both committed; false after the rebuild has told its failure, or
// with error set when the archive step failed and was rolled back.
bool refreshStockArchive(QString* error);
// The sales window's refresh: replaces the current month's rows of tVUD_KhTj_Bak in one
// transaction. False with error set when it failed and was rolled back.
bool refreshSalesArchive(QString* error);

}  // namespace zk_Vud_Ocx
