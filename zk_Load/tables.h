#pragma once
// The import/export library keeps no tables of its own: it reads and writes the card
// and personnel tables of their libraries.
#include "db/Schema.h"

#include <vector>

namespace zk_Load {

std::vector<db::TableDecl> tables();

}  // namespace zk_Load
