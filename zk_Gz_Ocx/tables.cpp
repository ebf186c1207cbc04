#include "zk_Gz_Ocx/tables.h"

#include "db/Connection.h"

#include <cstdio>

namespace zk_Gz_Ocx {

using namespace db::decl;
using db::ColKind;
using db::ColumnDecl;
using db::IndexDecl;
using db::TableDecl;

namespace {

ColumnDecl lng(const char* name, bool notNull = false) { return {name, ColKind::Long, 0, notNull, {}}; }
ColumnDecl money(const char* name) { return {name, ColKind::Currency, 0, false, {}}; }
ColumnDecl dbl(const char* name) { return {name, ColKind::Double, 0, false, {}}; }
ColumnDecl flag(const char* name) { return {name, ColKind::Integer, 0, false, "0"}; }

}  // namespace

std::vector<TableDecl> tables() {
  return {
      // One row per salary table.
      {"tgzb",
       {lng("fcode", true), text("fName", 40), column("fformual", ColKind::Memo), text("fhb", 10), flag("fcl"),
        number("fbm", "1")},
       {"fcode"},
       {}},
      // One row per item; fNum names the item's data column and never changes.
      {"tgzjg",
       {lng("fGzCode", true), flag("frow"), text("fName", 40), text("fsx", 20), number("fcd", "10"),
        number("fxs", "2"), flag("fjs"), flag("flj"), flag("fgq"), lng("fNum", true)},
       {"fGzCode", "fNum"},
       {{"tgzjg_Row", {"fGzCode", "frow"}, false}}},
      // Amounts by grade: one row per table, item and grade.
      {"tGzGrade",
       {lng("fGzCode"), text("frail", 40), text("flevel", 40), money("fje")},
       {},
       {{"tGzGrade_Key", {"fGzCode", "frail", "flevel"}, true}}},
      // Range-valued items and their lines.
      {"tgzgsb",
       {lng("fGzCode"), text("frail", 40), text("fproject", 40)},
       {},
       {{"tgzgsb_Key", {"fGzCode", "frail"}, true}}},
      // Bounds exact to four decimals; lines read back by their lower bound.
      {"tgzgs",
       {lng("fGzCode"), text("fName", 40), money("fbottom"), money("ftop"), text("fformula", 80)},
       {},
       {{"tgzgs_Item", {"fGzCode", "fName"}, false}, {"tgzgs_Line", {"fGzCode", "fName", "fbottom"}, false}}},
      // Processes, levelled codes.
      {"tgzpro",
       {text("fcode", 20, true), text("fName", 20), column("fcontent", ColKind::Memo), money("fdj")},
       {"fcode"},
       {}},
      // Piece and time work: one row per day, employee and process.
      {"tGzTut",
       {column("fDate", ColKind::Date), text("fcode", 20), text("fprocode", 20), dbl("foutput"), money("fje")},
       {},
       {{"tGzTut_Key", {"fDate", "fcode", "fprocode"}, true}}},
      {"tGzTimeWork",
       {column("fDate", ColKind::Date), text("fCode", 20), text("fProCode", 20), dbl("fOutput"), money("fje")},
       {},
       {{"tGzTimeWork_Key", {"fDate", "fCode", "fProCode"}, true}}},
      // Hourly rates by process name and grade.
      {"tGzTimeWorkUn",
       {text("fProName", 20), text("flevel", 40), money("fje")},
       {},
       {{"tGzTimeWorkUn_Pair", {"fProName", "flevel"}, false}}},
      // Posting rules; fAutoID keeps them in the order they were entered on either engine.
      {"tGz_Bill_Set",
       {lng("fGzCode"), number("fYear"), number("fmonth"), text("fBmName", 40), text("fygxz", 40),
        text("fgzlm", 40), text("floan", 100), text("fout", 100), dbl("frate"),
        ColumnDecl{"fAutoID", ColKind::AutoNumber, 0, false, {}}},
       {"fAutoID"},
       {{"tGz_Bill_Set_Table", {"fGzCode"}, false}}},
      // Voucher lines; fOrder keeps the lines in the order they were saved.
      {"tGz_Bill",
       {lng("cardID"), text("fDate", 10), number("Num"), text("checkman", 20), text("recordman", 20),
        text("writeman", 20), text("signman", 20), money("LoanTotal"), money("OutTotal"), text("Brief", 100),
        text("LoanSub", 100), money("LoanMny"), text("OutSub", 100), money("Outmny"), lng("fOrder")},
       {},
       {{"tGz_Bill_Card", {"cardID", "fOrder"}, false}}},
      // Report definitions and their columns; fOrder keeps the column order.
      {"tGzP0",
       {lng("fGzCode"), text("fName", 40), text("fbm", 100), text("fyg", 100), text("fgz", 40), text("flm", 80),
        text("fgroup", 20), text("forder", 20), text("fYear1", 4), text("fMonth1", 2), text("fYear2", 4),
        text("fMonth2", 2), number("ftype", "0")},
       {},
       {{"tGzP0_Key", {"fGzCode", "fName"}, true}}},
      {"tGzP1",
       {lng("fGzCode"), text("fName", 40), text("frail", 20), text("fformula", 80),
        {"fzt", ColKind::Boolean, 0, false, "1"}, lng("fOrder")},
       {},
       {{"tGzP1_Report", {"fGzCode", "fName", "fOrder"}, false}}},
      // Each employee's accumulated deposit, added by the month-end close.
      {"tGzDeposit", {text("fcode", 20, true), money("fje")}, {"fcode"}, {}},
  };
}

int upgradeTables(db::Connection& conn) {
  int failed = 0;
  for (const TableDecl& t : tables()) {
    QString error;
    if (!conn.tolerant([&] { db::ensureTable(conn, t); }, &error)) {
      std::fprintf(stderr, "zk_Gz_Ocx: upgrade of %s: %s\n", qPrintable(t.name), qPrintable(error));
      ++failed;
    }
  }
  return failed;
}

}  // namespace zk_Gz_Ocx
