#pragma once
// Tables of the inventory library.
#include "db/Schema.h"

#include <vector>

namespace zk_Vud_Ocx {

std::vector<db::TableDecl> tables();

}  // namespace zk_Vud_Ocx
