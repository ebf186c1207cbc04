#pragma once
// The production and purchase plan: per product the stock target of a limit kind less the
// stock, corrected by the open sales and purchase orders and the quantities in assembly,
// and the purchase orders that a purchase plan turns into, one per run of one supplier.
#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

namespace zk_Vud_Ocx {

// The formula of the plan quantity (grid column 12) for a limit kind (0 none, 1 minimum,
// 2 middle, 3 maximum) and a calculation way (0 target - stock; 1 also - open purchase +
// open sales; 2 also - in assembly - column 11).
QString planFormula(int limitKind, int way);

// The ticked filter boxes of the plan window.
struct PlanFilter {
  bool byCk = false, byCode = false, byName = false, byZy = false, byCd = false;
  QString ck, code, name, zy, cd;
};

// One listed product with its sums, each over its own rows.
struct PlanRow {
  int32_t cpID = 0, khID = 0;
  QString code, name, model, unit, khName;
  double slMin = 0, slMax = 0, price0 = 0;
  double stock = 0, openSales = 0, openPurchase = 0, inAssembly = 0;
};

// The products of the plan in one query: purchase plan (mode 0) the products without a
// kit template, production plan (mode 1) those with one; way 0 those with a stock maximum
// above 0, ways 1 and 2 those with open sales-order lines. With a warehouse only its stock
// counts and a product without a stock row there stays out. Ordered by code and name.
// Every filter text is bound. Throws db::Error.
std::vector<PlanRow> listPlan(uint8_t mode, int way, const PlanFilter& filter);

// A plan row turned into an order line: its grid row, product, quantity, price and amount
// as the grid shows them, and its supplier.
struct PlanLine {
  int row = 0;
  int32_t cpID = 0, khID = 0;
  double qty = 0, price = 0, amount = 0;
};

// Writes one unapproved purchase order (type 23, dated today) per run of equal supplier
// keys, in one transaction, keys and numbers taken inside it. The count of orders; with
// nothing written, kNoOrderNumber when the type-23 pattern gives no number, or -1 with
// error set when a statement failed (rolled back).
inline constexpr int kNoOrderNumber = -2;
int writePurchaseOrders(const std::vector<PlanLine>& lines, const QDate& today, QString* error);

}  // namespace zk_Vud_Ocx
