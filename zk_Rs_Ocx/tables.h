#pragma once
// Tables of the personnel library: the employees and the departments with their posts.
#include "db/Schema.h"

#include <vector>

namespace zk_Rs_Ocx {

// tRsBasic, tRs_Bm, tRs_House, tRsBasic_P, tRsDetail, tRsLoanGoods, trsLoanTools.
std::vector<db::TableDecl> tables();

}  // namespace zk_Rs_Ocx
