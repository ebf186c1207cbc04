#include "zkMoney/tables.h"

namespace zkMoney {

using namespace db::decl;

std::vector<db::TableDecl> tables() {
  // Rates are exact to the four decimals the window shows.
  db::TableDecl moneys{
      "Moneys",
      {
          text("MoneyCode", 3, true),
          text("moneyName", 20),
          number("MoneyType", "0"),
          column("MoneyRate", db::ColKind::Currency),
      },
      {"MoneyCode"},
      {},
  };
  db::TableDecl moneyRates{
      "MoneyRates",
      {
          text("MoneyCode", 3, true),
          {"MoneyYear", db::ColKind::Integer, 0, true, {}},
          {"MoneyMonth", db::ColKind::Integer, 0, true, {}},
          column("MoneyRate", db::ColKind::Currency),
      },
      {"MoneyCode", "MoneyYear", "MoneyMonth"},
      {},
  };
  return {moneys, moneyRates};
}

}  // namespace zkMoney
