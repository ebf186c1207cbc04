#pragma once
// Tables of the print library: the grid print tasks and their page lines.
#include "db/Schema.h"

#include <vector>

namespace zk_Pnt {

// tPntSet (one row a print task) and tPntSetDetail (its page-head and page-foot lines).
std::vector<db::TableDecl> tables();

}  // namespace zk_Pnt
