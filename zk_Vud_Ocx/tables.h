#pragma once
// Tables of the inventory library: settings and bill types, warehouses, products, kit
// templates, the four bill families with the closing's archive and work tables, the stock
// statistics and the sales-performance tables.
#include "db/Schema.h"

#include <vector>

namespace db {
class Connection;
}

namespace zk_Vud_Ocx {

// Every inventory table, live tables before their archive and work copies.
std::vector<db::TableDecl> tables();

// Brings an older account set up to the declarations: missing tables are made and missing
// columns added (tVUD_Ck.fKhID, tVUD_CpTj02.fCpPjMemo among them); nothing is dropped or
// changed. Safe to run on every open. A table that cannot be upgraded is named on standard
// error and left as it was; the others go on. Answers the number of tables that failed.
int upgradeTables(db::Connection& conn);

}  // namespace zk_Vud_Ocx
