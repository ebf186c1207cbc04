#pragma once
// Tables of the host program: the function table that every rights check of the suite reads.
#include "db/Schema.h"

#include <vector>

namespace zkKh {

// tSysFunc: one row per guarded function (model), with its captions, its place in the
// rights tree (Local_ID) and its position in the rights string (SerialNo).
std::vector<db::TableDecl> tables();

// Adds the functions that sets made before them lack (货币设置 at 301, 报表格式导入 at 306,
// 万年通历 at 311, the inventory functions from 451 on), each once: the template ships
// them, an older set gets them when the host logs into it. Throws db::Error when the table cannot be written.
void upgradeFunctionTable(db::Connection& conn);

}  // namespace zkKh
