#include "zk_Vud_Ocx/tables.h"

#include "db/Connection.h"

#include <cstdio>

namespace zk_Vud_Ocx {

using namespace db::decl;
using db::ColKind;
using db::ColumnDecl;
using db::IndexDecl;
using db::TableDecl;

namespace {

ColumnDecl lng(const char* name, const char* defaultSql = "") { return {name, ColKind::Long, 0, false, defaultSql}; }
ColumnDecl dbl(const char* name, const char* defaultSql = "0") { return {name, ColKind::Double, 0, false, defaultSql}; }
ColumnDecl money(const char* name) { return {name, ColKind::Currency, 0, false, "0"}; }
ColumnDecl date(const char* name) { return column(name, ColKind::Date); }
ColumnDecl txt(const char* name, int size, const char* defaultSql) { return {name, ColKind::Text, size, false, defaultSql}; }
// The key of a table whose rows have no key of their own: recordset updates and deletes
// go by it on both engines.
ColumnDecl rowKey() { return column("fAutoID", ColKind::AutoNumber); }

// An archive or work table: the live table's columns in the same order, since the closing
// copies whole rows. It keeps several months, so no key or unique index of the live table
// holds there; the live row key comes along as a plain number. A copy back into a live
// table names its columns without fAutoID: the live table gives its own (a Null there is
// refused on PostgreSQL).
TableDecl copyOf(const TableDecl& live, const char* name, std::vector<IndexDecl> indexes) {
  TableDecl t{name, live.columns, {}, std::move(indexes)};
  for (ColumnDecl& c : t.columns)
    if (c.kind == ColKind::AutoNumber) c.kind = ColKind::Long;
  return t;
}

// Bill heads of every family (tVUD_CkDj, tVUD_CkJh, tVUD_CkXjBj, tVUD_CkHt).
std::vector<ColumnDecl> headColumns() {
  return {
      {"fInvID", ColKind::Long, 0, true, {}},
      number("fInvType"),
      txt("fHtNo", 20, "''"),
      text("fInvNo", 20),
      date("fInvDate"),
      lng("fKhID", "0"),
      txt("fKhAdd", 50, "''"),
      txt("fCkName", 20, "''"),
      txt("fCkName2", 20, "''"),
      text("fInvHb", 10),
      dbl("fInvHbDl", "1"),
      dbl("fInvJE"),
      txt("fInvMemo", 20, "''"),
      text("fInvDLR", 20),
      txt("fInvJbr", 20, "''"),
      // Empty while the bill is not approved.
      txt("fInvSHR", 20, "''"),
      number("fFlag", "0"),
      date("fMonth"),
  };
}

std::vector<ColumnDecl> lineColumns() {
  return {
      {"fInvID", ColKind::Long, 0, true, {}},
      number("fRowID", "0"),
      number("fInv1", "0"),
      number("fInvInOut"),
      txt("fCkName", 20, "''"),
      text("fInvNo", 20),
      date("fInvDate"),
      text("fInvHb", 10),
      dbl("fInvHbDl", "1"),
      lng("fKhID", "0"),
      lng("fCpID"),
      dbl("fInvSL"),
      dbl("fInvSL2"),
      dbl("fInvDJ"),
      dbl("fInvDJ2"),
      dbl("fInvJE"),
      dbl("fInvTaxRate"),
      dbl("fInvTax"),
      txt("fInvOther1", 50, "''"),
      txt("fInvOther2", 50, "''"),
      date("fMonth"),
      rowKey(),
  };
}

// Heads keyed by fInvID with the number unique in the family; lines found by bill and by
// number (the numbering searches them), both by date.
void addFamily(std::vector<TableDecl>& to, const QString& stem) {
  const QString h = stem + QStringLiteral("01"), l = stem + QStringLiteral("02");
  to.push_back({h,
                headColumns(),
                {"fInvID"},
                {{QStringLiteral("ux_%1_no").arg(h), {"fInvNo"}, true},
                 {QStringLiteral("ix_%1_date").arg(h), {"fInvDate"}, false}}});
  to.push_back({l,
                lineColumns(),
                {"fAutoID"},
                {{QStringLiteral("ix_%1_inv").arg(l), {"fInvID"}, false},
                 {QStringLiteral("ix_%1_no").arg(l), {"fInvNo"}, false},
                 {QStringLiteral("ix_%1_date").arg(l), {"fInvDate"}, false}}});
}

}  // namespace

std::vector<TableDecl> tables() {
  std::vector<TableDecl> all;

  // One row of settings; the settings window adds it at its first save.
  all.push_back({"tVUD_InvSys",
                 {number("fSysTaxWay"), dbl("fSysTaxRate", ""), number("fSysCostWay"), number("fSysDeciSl"),
                  number("fSysDeciDj"), number("fSysMaxRow"), text("fSysDjBz1", 12), text("fSysDjBz2", 12),
                  number("fSysYjTj"), number("fSysAuto1", "0"), number("fSysAuto2", "0"), number("fSysAuto3", "0"),
                  number("fSysAuto4", "0"), date("fSysDate"), number("fSysDay"), rowKey()},
                 {"fAutoID"},
                 {}});

  // Bill types and voucher numbering sets. The page maps grid column n to ordinal n, so
  // the first 24 columns keep their order. Texts of up to 60 characters take 120 bytes.
  all.push_back({"tVUD_InvSet",
                 {lng("fRowID"),
                  number("fSetNo"),
                  text("fSetName", 120),
                  number("fSetTjType"),
                  number("fSetKhType"),
                  number("fSetWlType"),
                  number("fSetZjType"),
                  number("fSetDjBack_", "0"),
                  number("fSetDjDd_", "0"),
                  text("fSetAutoNo", 20),
                  text("fSetAutoNoTest", 20),
                  text("fSetCkName1", 120),
                  number("fSetCkType1"),
                  number("fSetCrType1"),
                  text("fSetCkName2", 120),
                  number("fSetCkType2"),
                  number("fSetDjType1"),
                  number("fSetDjType2"),
                  number("fSetHb_", "0"),
                  number("fSetHbSl_", "0"),
                  number("fSetKc_", "0"),
                  number("fSetJy_", "0"),
                  text("fSetAutoNoDef", 20),
                  number("fSetNoUse_", "0"),
                  rowKey()},
                 {"fAutoID"},
                 {{"ix_tVUD_InvSet_no", {"fSetNo"}, false}, {"ix_tVUD_InvSet_row", {"fRowID"}, false}}});

  // Supplier history: one row per approved in-bill line.
  all.push_back({"tVUD_CpGys",
                 {lng("fCpID"), lng("fKhID"), dbl("fCpSl"), dbl("fCpPrice"), date("fInvDate"), text("fInvNo", 20),
                  rowKey()},
                 {"fAutoID"},
                 {{"ix_tVUD_CpGys_no", {"fInvNo"}, false},
                  {"ix_tVUD_CpGys_date", {"fInvDate"}, false},
                  {"ix_tVUD_CpGys_cp", {"fCpID", "fInvDate"}, false}}});

  // Print columns and widths of the bill-line grid; row k in fieldID order is grid column k.
  all.push_back({"tVUD_rptListDetail",
                 {lng("fieldID"), text("FieldName", 50), text("FieldName_0", 50), text("FieldName_1", 50),
                  dbl("FieldGridWidth", ""), rowKey()},
                 {"fAutoID"},
                 {{"ix_tVUD_rptListDetail_id", {"fieldID"}, false}}});

  // Warehouses: everything else refers to one by its name.
  all.push_back({"tVUD_Ck",
                 {text("fCkCode", 12), text("fCkName", 20, true), text("fCkMemo", 30), number("fCkType0", "0"),
                  number("fCkType1", "0"), number("fCkType2", "0"), number("fCkType3", "0"), number("fCkFlag", "0"),
                  lng("fZhID", "0"), lng("fKhID", "0")},
                 {"fCkName"},
                 {{"ux_tVUD_Ck_code", {"fCkCode"}, true}}});

  all.push_back({"tVUD_Cp",
                 {{"fCpID", ColKind::Long, 0, true, {}},
                  text("fCpCode", 20),
                  text("fCpName", 50),
                  text("fCpGG", 30),
                  text("fCpUnit", 8),
                  text("fCpBarCode", 20),
                  dbl("fCpPrice0"),
                  dbl("fCpPrice1"),
                  dbl("fCpPrice2"),
                  dbl("fCpPrice3"),
                  dbl("fCpSlMin"),
                  dbl("fCpSlMax"),
                  text("fCkName", 20),
                  text("fCpCw", 40),
                  text("fCpZy", 40),
                  text("fCpCd", 40),
                  text("fKhName", 80),
                  lng("fKhID", "0"),
                  text("fCpPicture", 255),
                  number("fCpFlag", "0")},
                 {"fCpID"},
                 {{"ux_tVUD_Cp_code", {"fCpCode"}, true}, {"ix_tVUD_Cp_name", {"fCpName"}, false}}});

  // Kit templates and their parts; the parts of a template are numbered 1..n.
  all.push_back({"tVUD_CpTj01",
                 {{"fTjID", ColKind::Long, 0, true, {}}, text("fTjCode", 12), text("fTjName", 20), text("fTjMemo", 50),
                  dbl("fTjJe"), lng("fCpID"), number("fTjFlag", "0")},
                 {"fTjID"},
                 {{"ux_tVUD_CpTj01_code", {"fTjCode"}, true}, {"ux_tVUD_CpTj01_name", {"fTjName"}, true}}});
  // fCpPjMemo holds 50 characters.
  all.push_back({"tVUD_CpTj02",
                 {lng("fTjID"), number("fRowID"), lng("fCpPjID"), dbl("fCpPjSL"), text("fCpPjMemo", 100), rowKey()},
                 {"fAutoID"},
                 {{"ux_tVUD_CpTj02_row", {"fTjID", "fRowID"}, true}}});

  // Delivery addresses used per customer; a pair is stored once.
  all.push_back({"tVUD_KhAdd",
                 {lng("fKhID"), text("fKhAdd", 50), rowKey()},
                 {"fAutoID"},
                 {{"ux_tVUD_KhAdd_pair", {"fKhID", "fKhAdd"}, true}}});

  for (const char* stem : {"tVUD_CkDj", "tVUD_CkJh", "tVUD_CkXjBj", "tVUD_CkHt"}) addFamily(all, stem);
  const TableDecl& djHead = all[all.size() - 8];
  const TableDecl& djLine = all[all.size() - 7];
  // Closed months (by fMonth) and the closing's opening bills of the next period.
  all.push_back(copyOf(djHead, "tVUD_CkDj_Bak01",
                       {{"ix_tVUD_CkDj_Bak01_inv", {"fInvID"}, false},
                        {"ix_tVUD_CkDj_Bak01_no", {"fInvNo"}, false},
                        {"ix_tVUD_CkDj_Bak01_date", {"fInvDate"}, false},
                        {"ix_tVUD_CkDj_Bak01_month", {"fMonth"}, false}}));
  // Archived lines are read by their bill and taken back or dropped by month; number and
  // date are searched on the heads. Every index here is upkeep on each line a closing copies.
  all.push_back(copyOf(djLine, "tVUD_CkDj_Bak02",
                       {{"ix_tVUD_CkDj_Bak02_inv", {"fInvID"}, false},
                        {"ix_tVUD_CkDj_Bak02_month", {"fMonth"}, false}}));
  all.push_back(copyOf(djHead, "tVUD_CkDj_Tmp01", {{"ix_tVUD_CkDj_Tmp01_inv", {"fInvID"}, false}}));
  // In the order the closing copies the opening lines into the live table.
  all.push_back(copyOf(djLine, "tVUD_CkDj_Tmp02", {{"ix_tVUD_CkDj_Tmp02_row", {"fInvID", "fRowID"}, false}}));

  // Stock and cost per product and warehouse of the current month.
  TableDecl ckTj{"tVUD_CkTj",
                 {lng("fCpID"), text("fCkName", 20), dbl("fQcSl"), dbl("fQcJe"), dbl("fRkSl"), dbl("fRkJe"),
                  dbl("fCkSl"), dbl("fCkJe"), dbl("fCkCb"), dbl("fDkSl"), dbl("fPdSl"), dbl("fKcSl"), dbl("fKcDj"),
                  dbl("fKcJe"), date("fMonth"), rowKey()},
                 {"fAutoID"},
                 {{"ux_tVUD_CkTj_pair", {"fCpID", "fCkName"}, true}}};
  all.push_back(ckTj);
  // Overall stock and cost per product.
  all.push_back({"tVUD_CkTj_tmp",
                 {lng("fCpID"), dbl("fKcSl"), dbl("fKcJe"), dbl("fKcDj"), rowKey()},
                 {"fAutoID"},
                 {{"ux_tVUD_CkTj_tmp_cp", {"fCpID"}, true}}});
  all.push_back(copyOf(ckTj, "tVUD_CkTj_Bak",
                       {{"ix_tVUD_CkTj_Bak_month", {"fMonth"}, false}, {"ix_tVUD_CkTj_Bak_cp", {"fCpID"}, false}}));
  // Issues per customer and product of each archived month.
  all.push_back({"tVUD_KhTj_Bak",
                 {lng("fKhID"), lng("fCpID"), date("fMonth"), dbl("fCkSL"), dbl("fCkJE"), dbl("fCkCB"), rowKey()},
                 {"fAutoID"},
                 {{"ix_tVUD_KhTj_Bak_month", {"fMonth"}, false}, {"ix_tVUD_KhTj_Bak_kh", {"fKhID", "fCpID"}, false}}});

  // Salespeople: bills and performance data refer to one by name.
  all.push_back({"tVUD_Yj_Jbr",
                 {text("fCode", 10), text("fName", 12, true), txt("fName2", 12, "''"), number("fFloor", "-1"),
                  lng("fJbCode", "0"), number("fFlag", "0"), text("fCardID", 20), text("fAcntID", 30),
                  text("fCompadd", 50), text("fPostcode", 10), text("fTelephone", 40), text("fHomephone", 20),
                  text("fHandphone", 30), text("fFax", 20), text("fEmail", 50), text("fMemo", 50)},
                 {"fName"},
                 {{"ix_tVUD_Yj_Jbr_code", {"fCode"}, false}, {"ix_tVUD_Yj_Jbr_up", {"fName2"}, false}}});
  all.push_back({"tVUD_Yj_SetJb",
                 {{"fJbCode", ColKind::Long, 0, true, {}}, text("fJbName", 12), text("fJbMemo", 100), dbl("fJbRate1"),
                  dbl("fJbRate2"), number("fJbSet1", "0"), number("fJbSet2", "0"), dbl("fJbMin"), dbl("fJbMax"),
                  lng("fJbCode1", "0"), dbl("fJbQty1"), lng("fJbCode2", "0"), dbl("fJbQty2")},
                 {"fJbCode"},
                 {}});
  TableDecl yjData{"tVUD_Yj_Data",
                   {text("fName", 12), date("fMonth"), money("fYj_Je_Gr"), money("fYj_Je_Zj"), lng("fJbCode", "0"),
                    money("fYj_Je_Jl"), money("fYj_Tc_Zj"), money("fYj_Tc_Xj"), money("fYj_Tc_Jl"), money("fYj_Tc"),
                    rowKey()},
                   {"fAutoID"},
                   {{"ix_tVUD_Yj_Data_month", {"fMonth"}, false}, {"ix_tVUD_Yj_Data_name", {"fName", "fMonth"}, false}}};
  all.push_back(yjData);
  all.push_back(copyOf(yjData, "tVUD_Yj_Data_Bak",
                       {{"ix_tVUD_Yj_Data_Bak_month", {"fMonth"}, false},
                        {"ix_tVUD_Yj_Data_Bak_name", {"fName", "fMonth"}, false}}));
  all.push_back({"tVUD_Yj_Data_Tmp",
                 {text("fName", 12), money("fYj_Tc_Xj"), rowKey()},
                 {"fAutoID"},
                 {{"ix_tVUD_Yj_Data_Tmp_name", {"fName"}, false}}});
  // Step flags of the commission run, one row per month.
  all.push_back({"tVUD_Yj_SetJz",
                 {date("fMonth"), number("fJzSet1", "0"), number("fJzSet2", "0"), number("fJzSet3", "0"),
                  number("fJzSet4", "0"), number("fJzSet5", "0"), number("fJzSet6", "0"), rowKey()},
                 {"fAutoID"},
                 {{"ix_tVUD_Yj_SetJz_month", {"fMonth"}, false}}});
  return all;
}

int upgradeTables(db::Connection& conn) {
  int failed = 0;
  for (const TableDecl& t : tables()) {
    if (conn.tolerant([&] { db::ensureTable(conn, t); })) continue;
    // An index that older rows break (two warehouses with one code) must not hold back
    // the missing columns: columns first, then each index on its own.
    TableDecl bare = t;
    bare.indexes.clear();
    QString error;
    bool ok = conn.tolerant([&] { db::ensureTable(conn, bare); }, &error);
    for (const IndexDecl& ix : t.indexes) {
      if (!ok) break;
      TableDecl one = bare;
      one.indexes = {ix};
      QString ixError;
      if (!conn.tolerant([&] { db::ensureTable(conn, one); }, &ixError))
        std::fprintf(stderr, "zk_Vud_Ocx: index %s of %s: %s\n", qPrintable(ix.name), qPrintable(t.name),
                     qPrintable(ixError));
    }
    if (!ok) {
      std::fprintf(stderr, "zk_Vud_Ocx: upgrade of %s: %s\n", qPrintable(t.name), qPrintable(error));
      ++failed;
    }
  }
  return failed;
}

}  // namespace zk_Vud_Ocx
