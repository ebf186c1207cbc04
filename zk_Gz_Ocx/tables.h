#pragma once
// Tables of the payroll library: salary tables and their items, grade amounts, range-valued
// items, processes with piece and time work and time rates, posting rules and vouchers,
// report definitions. The salary data tables GZB<code> are made at run time
// (mdlGzTable.h).
#include "db/Schema.h"

#include <vector>

namespace db {
class Connection;
}

namespace zk_Gz_Ocx {

std::vector<db::TableDecl> tables();

// Brings an older account set up to the declarations: missing tables made, missing
// columns and indexes added; nothing dropped or changed. A table that cannot be upgraded
// is named on standard error and left as it was. Answers the number that failed.
int upgradeTables(db::Connection& conn);

}  // namespace zk_Gz_Ocx
