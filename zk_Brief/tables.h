#pragma once
// Tables of the code-table library: brief types and codes, the column dictionary of the
// list windows, and the tables of the search and city windows.
#include "db/Schema.h"

#include <vector>

namespace zk_Brief {

// All tables of the library: Brief, BriefDetail, RptListDetail, then cityTables().
std::vector<db::TableDecl> tables();

// Tables of the search, column-chooser and city windows (tables_city.cpp).
std::vector<db::TableDecl> cityTables();

}  // namespace zk_Brief
