#pragma once
// Tables of the attendance library.
#include "db/Schema.h"

#include <vector>

namespace zk_Kq_Ocx {

// Every attendance table; Refresh adds the missing ones and missing columns to an older
// account set, never dropping or changing anything.
std::vector<db::TableDecl> tables();

}  // namespace zk_Kq_Ocx
