#pragma once
// Tables of the print library: the grid print tasks and their page lines.
#include "db/Schema.h"

#include <QString>
#include <vector>

namespace zk_Pnt {

// tPntSet (one row a print task) and tPntSetDetail (its page-head and page-foot lines);
// tPntDes (one row a report format) and tPntDesDetail (its items).
std::vector<db::TableDecl> tables();

// The password the report-design databases ship with; a setting may name another.
inline const QString kDesignPasswordDefault = QStringLiteral("kbw");

}  // namespace zk_Pnt
