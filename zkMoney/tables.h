#pragma once
#include "db/Schema.h"

namespace zkMoney {

// Moneys (the currencies, one of them the base) and MoneyRates (twelve monthly rates per
// foreign currency and year).
std::vector<db::TableDecl> tables();

}  // namespace zkMoney
