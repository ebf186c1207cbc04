#pragma once
#include "db/Schema.h"

namespace zkCldr {

// tBg_calendar (one row per solar year 1901-2050, shipped filled), tBg_Diary (a note per
// day) and tBg_Arrange (an arrangement per user and day).
std::vector<db::TableDecl> tables();

}  // namespace zkCldr
