#include "zk_Rs_Ocx/tables.h"

namespace zk_Rs_Ocx {

using namespace db::decl;

std::vector<db::TableDecl> personSideTables() {
  // The spouse of an employee: one row per employee, sizes the boxes' byte limits.
  db::TableDecl spouse{
      "tRsBasic_P",
      {
          text("fCode", 10, true),
          text("fpName", 10),
          text("fpBirthday", 10),
          text("fpZz", 10),
          text("fpMz", 20),
          text("fpJg", 40),
          text("fpPhone", 20),
          text("fpXl", 20),
          text("fpHj", 20),
          text("fpRz", 20),
          text("fpDw", 60),
      },
      {"fCode"},
      {},
  };
  // The four free items of an employee; the page takes up to 500 characters a value.
  db::TableDecl other{
      "tRsDetail",
      {
          text("fCode", 10, true),
          column("fRsDetail1", db::ColKind::Memo),
          column("fRsDetail2", db::ColKind::Memo),
          column("fRsDetail3", db::ColKind::Memo),
          column("fRsDetail4", db::ColKind::Memo),
      },
      {"fCode"},
      {},
  };
  return {spouse, other};
}

std::vector<db::TableDecl> detailPageTables() {
  // A detail table: the employee, the grid row at the last save, then the page's cells,
  // each at least as wide as its cell's limit.
  auto detail = [](const char* name, std::vector<db::ColumnDecl> cells) {
    std::vector<db::ColumnDecl> cols{text("fCode", 10), number("fOrderID")};
    for (db::ColumnDecl& c : cells) cols.push_back(std::move(c));
    return db::TableDecl{name, cols, {}, {{QStringLiteral("ix_%1_code").arg(QLatin1String(name)), {"fCode"}, false}}};
  };
  db::TableDecl family = detail("tRsFamily", {text("fCh", 10), text("fName", 10), text("fNy", 12), text("fDw", 60),
                                              text("fZz", 10)});
  db::TableDecl study = detail("tRsStudy", {text("fYear", 30), text("fXx", 40), text("fZy", 20), number("fType", "0")});
  db::TableDecl result = detail("tRsResult", {text("fYear", 30), text("fyj", 60)});
  db::TableDecl tech = detail("tRsTech", {text("fJs", 60), text("fJn", 20), text("fBz", 20), text("fSm", 20)});
  db::TableDecl meed = detail("tRsMeed", {text("fYear", 30), text("Fyy", 60), text("fjc", 20)});
  db::TableDecl workState =
      detail("tRs_WorkState", {text("Fyear", 30), text("YTotal", 30), text("Ydays", 30), text("ADay", 30)});
  // One appraisal per employee and year: the key keeps two workstations from adding a
  // second row of a year.
  db::TableDecl remark{
      "tRsRemark",
      {
          text("fCode", 10, true),
          {"fYear", db::ColKind::Long, 0, true, {}},
          column("fpy", db::ColKind::Memo),
          text("fpdr", 10),
      },
      {},
      {{"ux_tRsRemark_year", {"fCode", "fYear"}, true}},
  };
  return {family, study, result, tech, meed, remark, workState};
}

}  // namespace zk_Rs_Ocx
