#pragma once
// Tables of the host program: the function table that every rights check of the suite reads.
#include "db/Schema.h"

#include <vector>

namespace zkKh {

// tSysFunc: one row per guarded function (model), with its captions, its place in the
// rights tree (Local_ID) and its position in the rights string (SerialNo).
std::vector<db::TableDecl> tables();

}  // namespace zkKh
