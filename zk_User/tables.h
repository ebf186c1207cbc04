#pragma once
// Tables of the users library: people and their rights, the login log, the stations and
// the account-set parameters; and the registry of account sets in the system database.
#include "db/Schema.h"

#include <vector>

namespace zk_User {

// Tables of an account set: employees, LogRecord, stations, SystemSets.
std::vector<db::TableDecl> tables();

// Tables of the system database zkSet.mdb beside the program: company.
std::vector<db::TableDecl> systemTables();

}  // namespace zk_User
