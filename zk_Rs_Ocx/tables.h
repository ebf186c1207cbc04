#pragma once
// Tables of the personnel library: the employees and the departments with their posts.
#include "db/Schema.h"

#include <vector>

namespace zk_Rs_Ocx {

// tRsBasic, tRs_Bm, tRs_House, trsPersonMove, tRsWork and staffAffairTables().
std::vector<db::TableDecl> tables();
// tRsLoanGoods, trsLoanTools (goods and tools lent) and trsCard (certificates).
std::vector<db::TableDecl> staffAffairTables();

}  // namespace zk_Rs_Ocx
