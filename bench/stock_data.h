#pragma once
// The stock data of the stock and closing benchmarks: bill types with their classes,
// warehouses, products and approved bills whose lines cover the five classes, returns and
// transfers included. Made by set-based statements, so both engines fill alike and fast.
#include <QDate>

namespace db {
class Connection;
}

namespace bench {

struct StockDataSize {
  int products = 20000;
  int warehouses = 10;
  int bills = 50000;
  int linesPerBill = 20;  // even: a transfer bill's lines come in out/in pairs
};

// Fills the inventory tables of an empty account set (its bill and stock tables must be
// empty) in one transaction. Lines are dated over March 2024; some lie after the cut-off.
// Throws db::Error.
void fillStockData(db::Connection& conn, const StockDataSize& size = {});
QDate stockDataCutOff();

}  // namespace bench
