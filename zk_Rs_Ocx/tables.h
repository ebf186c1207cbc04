#pragma once
// Tables of the personnel library: the employees and the departments with their posts.
#include "db/Schema.h"

#include <vector>

namespace zk_Rs_Ocx {

// tRsBasic, tRs_Bm, tRs_House and the office records below.
std::vector<db::TableDecl> tables();

// The office records: meetings, news items, reports with their checkers' replies.
db::TableDecl meetingTable();
db::TableDecl newsTable();
db::TableDecl rptFlowTable();

}  // namespace zk_Rs_Ocx
