#include "zk_Load/tables.h"

namespace zk_Load {

std::vector<db::TableDecl> tables() { return {}; }

}  // namespace zk_Load
