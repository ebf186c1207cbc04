#pragma once
// Tables of the task library: the recurring events and the dated entries.
#include "db/Schema.h"

#include <vector>

namespace zk_Task {

// tTaskSet and tTaskList.
std::vector<db::TableDecl> tables();

}  // namespace zk_Task
