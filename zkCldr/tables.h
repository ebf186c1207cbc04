#pragma once
#include "db/Schema.h"

namespace zkCldr {

// tBg_calendar (one row per solar year 1901-2050, shipped filled), tBg_Diary (a note per
// day) and tBg_Arrange (an arrangement per user and day).
std::vector<db::TableDecl> tables();

// The calendar's own database beside the program, used when an embedded account set is
// not given, and its password: a setting (Belmoth/zkCldr/FallbackPassword) whose default
// is the delivered value.
inline constexpr const char* kFallbackDatabase = "data/zkcldr.mdb";
QString fallbackPassword();

}  // namespace zkCldr
