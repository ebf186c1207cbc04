#pragma once
// Where the bill window's lines come from: another bill or an order's open quantities, a
// kit template times a number of kits, and a warehouse's stock for a stock count. Each
// source gives a line query (columns fCpID, fCpCode, fCpName, fCpGG, fCpUnit, fInvSL,
// fInvDJ, fInvTaxRate, fInvOther1, fInvOther2, fInvSL2, and fKhID, fInvJE, fInvTax where
// the source has them) with its values bound, for the window's line import.
#include "db/Param.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace zk_Vud_Ocx {

struct LineQuery {
  QString sql;
  db::Params params;
};

// The lines of the bill of type numbered invNo: openOnly false takes the quantities, true
// the quantities still open (fInvSL2) of an order. Only the lines as entered are taken
// (fInv1 0): the counterpart and kit rows are made again when the new bill is saved. A
// stock bill not found among the open bills is looked for among the closed months. False
// when no such bill exists. Throws db::Error when a table cannot be read.
bool djLineQuery(int16_t invType, const QString& invNo, bool openOnly, LineQuery& out);

// The key of the kit template coded code; 0 when none. Throws db::Error.
int32_t tjIdOfCode(const QString& code);

// The parts of template tjID times kits (a count not above 0 counts 1), priced by the
// line price kind (1 to 4: fCpPrice0 to fCpPrice3; any other kind 0), with taxRate.
LineQuery tjLineQuery(int32_t tjID, double kits, int16_t priceKind, double taxRate);

// The kit product of a template for the kit strip.
struct KitProduct {
  int32_t cpID = 0;
  QString code, name, unit;  // name with "/" and the model when there is one
};
enum class KitOutcome { Found, NoTemplate, NoProduct, Missing };
// NoTemplate for a key not above 0; NoProduct when the template names none ("套件产品不存在！"
// is the window's to show); Missing when the product is gone or stopped. Throws db::Error.
KitOutcome kitProductOf(int32_t tjID, KitProduct& out);

// One line of the stock-count list.
struct StockCountLine {
  int32_t cpID = 0;
  QString code, name, model, unit;
  double price[4] = {0, 0, 0, 0};
  double book = 0;  // the stock, 0 without a stock row
};
// The products of the scope (0 every product, 1 those with stock rows in the warehouse,
// 2 those whose own warehouse it is) with their stock in the warehouse, in code order,
// kept by the sign of the stock: negative, zero, positive (none or all three keep every
// line). A product whose stock rows all lie in other warehouses gives no line. Throws
// db::Error.
std::vector<StockCountLine> stockCountLines(const QString& warehouse, int scope, bool negative, bool zero,
                                            bool positive);

}  // namespace zk_Vud_Ocx
