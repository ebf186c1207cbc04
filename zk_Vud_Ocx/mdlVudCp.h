#pragma once
// The product table tVUD_Cp: a product added with its new key, changed and removed, the
// uses that keep a product from removal, and the search condition of the product window.
// On the library's connection; typed values are always bound.
#include "db/Param.h"

#include <QString>
#include <array>
#include <cstdint>

namespace zk_Vud_Ocx {

struct CpRow {
  QString code, name, gg, unit, barCode;
  std::array<double, 4> price{0, 0, 0, 0};
  double slMin = 0, slMax = 0;
  QString ckName, cw, zy, cd, khName, picture;
  int32_t khId = 0;
  int16_t flag = 0;
};

// Inserts the product under getMaxID + 1 (the next key when that one is taken), the code
// checked for a duplicate inside the same transaction; a key taken by another writer at
// the insert is retried. Answers the new key, 0 when the code is taken. Throws db::Error.
int32_t addProduct(const CpRow& row);

// Rewrites the product's row; false when it is gone. Throws db::Error.
bool changeProduct(int32_t id, const CpRow& row);

// The first use that keeps the product: 0 bill lines (open and closed bills, plans,
// inquiries, quotes, stock), 1 order lines, 2 a kit, 3 a kit part; -1 none; -2 when a count
// failed.
int getCpUse(int32_t id);
// The refusal of use 0 to 3 for the product name.
QString cpUseMessage(int use, const QString& name);

// Removes the product row only. Throws db::Error.
void deleteProduct(int32_t id);

// The search tab of the product window; a row counts when ticked.
struct CpSearch {
  bool code = false, name = false, barCode = false, ck = false, cw = false, zy = false, cd = false, gys = false;
  QString codeText, nameText, barCodeText, ckText, cwText, zyText, cdText, gysText;
  std::array<bool, 4> price{false, false, false, false};
  std::array<QString, 4> priceOp{QStringLiteral(" ="), QStringLiteral(" ="), QStringLiteral(" ="), QStringLiteral(" =")};
  std::array<QString, 4> priceText;
};

// "1=1" and the ticked rows' conditions; every text goes into params. An operator other
// than " =", "<=", ">=", "<>" counts as " =".
QString getProductWhere(const CpSearch& s, db::Params& params);

}  // namespace zk_Vud_Ocx
