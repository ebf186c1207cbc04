#pragma once
// Tables of the current-accounts library: the fund accounts and the account entries.
#include "db/Schema.h"

#include <vector>

namespace zk_Zj_Ocx {

// tAccounts, tAccountDetail.
std::vector<db::TableDecl> tables();

}  // namespace zk_Zj_Ocx
