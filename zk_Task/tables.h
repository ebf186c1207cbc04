#pragma once
// Tables of the task library: the recurring events and the dated entries.
#include "db/Schema.h"

#include <vector>

namespace zk_Task {

// tTaskSet and tTaskList.
std::vector<db::TableDecl> tables();

// The column dictionary's rows of the task table (fTable "ttasklist"), which the condition
// search and the column settings offer, for a set that has none yet: an account set made
// before they shipped. A database without the dictionary is left alone. Throws db::Error.
void ensureTaskColumns(db::Connection& conn);

}  // namespace zk_Task
