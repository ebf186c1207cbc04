#pragma once
// Lookups of the inventory windows: customer cards and products from what a clerk types,
// stock, warehouse-list conditions, combos filled from SQL, one value from the database,
// and items found in a combo. All work on the library's connection; typed values are
// always bound, and LIKE compares without regard to case on both engines.
#include "db/Param.h"

#include <QString>
#include <cstdint>

class QComboBox;

namespace zk_Vud_Ocx {

// The key of the product chosen in the product window when it is used as a picker; 0 when
// the clerk left it without a choice.
int32_t& curCpID();

// Fills combo with the cards whose CompCode is the upper-cased text, else whose code or
// name matches the text's LIKE pattern (cards without a name left out), in name order: at
// most 101 items of the name (or "（空）") cut or padded to 80 characters plus fID, each
// put at the top, the top one selected. Answers the number of matching cards; -1 for an
// empty text, the combo then untouched. Throws db::Error.
int seekCustomer(QComboBox& combo, const QString& text);

// What getCpInfo reads and hands back.
struct CpInfo {
  QString code, name, model, unit, barCode;  // model: fCpGG
  double stock = -1;  // in: 0 or more asks for the stock
  double price[4] = {0, 0, 0, 0};
};

// The product meant by info.code (exact, else by pattern) or else info.name ("name,model"
// or "name，model"); stopped products are never found. Several candidates open the product
// window as a picker (frmCp, through curCpID). On success info takes the product's values
// (and its stock in warehouse, all warehouses when empty, when asked) and the key is
// answered; 0 with info unchanged otherwise. Throws db::Error.
int32_t getCpInfo(const QString& warehouse, CpInfo& info);

// Stock of the product in the warehouse; with none, over the warehouses of tVUD_Ck whose
// fCkType2 is 0 or 1. 0 for key 0, no row or Null. Throws db::Error.
double getCpStock(const QString& warehouse, int32_t cpId);

// The WHERE text of a warehouse list of the kind (0 to 5) with alias before every column;
// "" for any other kind.
QString getCkWhere(int16_t kind, const QString& alias);

// Clears combo and adds one item per row: the first column, or with twoColumns the first
// column padded or cut to width and then the second. sql is the program's own text.
// Throws db::Error.
void fillCombo(const QString& sql, QComboBox& combo, int16_t width, bool twoColumns, const db::Params& params = {});

// The first column of the first row as text; "" with no row, Null, or any failure (the
// statement and the engine's error go to standard error). A check that guards a write must
// not use this: a failure reads as "". Such checks call db::getSqlValue, which throws, and
// take db::getTableCount's -1 as a failure.
QString getSqlValue(const QString& sql, const db::Params& params = {});

// The first item whose first width characters read (as Val does) as code; -1 when none.
int16_t getListIndexByCode(const QComboBox& combo, int32_t code, int16_t width);
// The first item whose text from position start (1-based) reads as key; -1 when none or key 0.
int16_t getListIndexByID(const QComboBox& combo, int32_t key, int16_t start);
// The first item equal to text (case counts); -1 when none or text empty.
int16_t getListIndex(const QComboBox& combo, const QString& text);

}  // namespace zk_Vud_Ocx
