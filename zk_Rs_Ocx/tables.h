#pragma once
// Tables of the personnel library: the employees and the departments with their posts.
#include "db/Schema.h"

#include <vector>

namespace zk_Rs_Ocx {

// tRsBasic, tRs_Bm, tRs_House, tRsBasic_P, tRsDetail, trsPersonMove, tRsWork, the office
// records below, staffAffairTables() and the document tables.
std::vector<db::TableDecl> tables();
// tRsLoanGoods, trsLoanTools (goods and tools lent) and trsCard (certificates).
std::vector<db::TableDecl> staffAffairTables();
// tRsBasic_P (the spouse) and tRsDetail (the four other-data items), one row per employee.
std::vector<db::TableDecl> personSideTables();
// The detail pages' tables: tRsFamily, tRsStudy, tRsResult, tRsTech, tRsMeed, tRsRemark,
// tRs_WorkState.
std::vector<db::TableDecl> detailPageTables();

// The office records: meetings, news items, reports with their checkers' replies.
db::TableDecl meetingTable();
db::TableDecl newsTable();
db::TableDecl rptFlowTable();

}  // namespace zk_Rs_Ocx
