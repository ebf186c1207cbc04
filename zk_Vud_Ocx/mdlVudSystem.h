#pragma once
// The inventory settings: the one row of tVUD_InvSys and the bill types of tVUD_InvSet
// with their numbering patterns, read and written for the settings window. Each save runs
// in one transaction on the connection given.
#include "vb/Variant.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace zk_Vud_Ocx {

// The row of tVUD_InvSys; a set without one starts on these values.
struct SysSettings {
  int16_t taxWay = -1;
  double taxRate = 0.17;
  int16_t costWay = -1;
  int deciSl = 0;
  int deciDj = 4;
  int maxRow = 200;
  QString bz1 = QStringLiteral("备注");
  QString bz2 = QStringLiteral("产品批号");
  int16_t yjTj = -1;
  std::array<int16_t, 4> autoFlags{0, 0, 0, 0};  // fSysAuto1..4
  QDate sysDate;  // first day of the current month; the current month when no row
  int16_t sysDay = 1;
  bool stored = false;  // a row was read
};

// The first row of tVUD_InvSys, or the start values above. Throws db::Error.
SysSettings readSysSettings(db::Connection& conn);

// Writes the row (adding it with every column when there is none) and, when the unit-price
// decimals differ from the stored ones or the row is new, sets FieldDataDeci of the
// "fCpPrice..." rows of "tVud_Cp" in RptListDetail. One transaction: on db::Error nothing
// is written and the error reaches the caller.
void writeSysSettings(db::Connection& conn, const SysSettings& s);

// Grid column n (1 to 22) holds table column ordinal n of tVUD_InvSet.
constexpr int kBillCols = 22;
// The table column of grid column n.
QString billColumnName(int n);
enum class BillCell { Number, Text, List, Check };
BillCell billCellKind(int n);
// The items of a list column (3-6, 12, 13, 15-17); empty for other columns.
QStringList billListItems(int n);

// One bill type: values[n - 1] is column ordinal n. List columns hold the stored number
// (position - 1), check and number columns a number, text columns text.
struct BillType {
  std::array<vb::Variant, kBillCols> values;
  vb::Variant& operator[](int n) { return values[size_t(n - 1)]; }
  const vb::Variant& operator[](int n) const { return values[size_t(n - 1)]; }
};

// The 22 rows a set without an active bill type starts on (default pattern = pattern).
std::vector<BillType> defaultBillTypes();

// The active rows (fSetNoUse_ other than 1, Null counting as active) in fRowID order; empty
// when there is none. Throws db::Error.
std::vector<BillType> readBillTypes(db::Connection& conn);

// Writes each row onto the first active row of its number in fRowID order, or adds one whose
// fRowID is the grid row. One transaction: on db::Error nothing is written.
struct MarkedBillType {
  int gridRow = 0;
  BillType row;
};
void writeBillTypes(db::Connection& conn, const std::vector<MarkedBillType>& rows);

// A pattern is valid without "'", "*", "#", "%" and "_" and when it ends in "XXX" (exact case).
bool isNoPatternValid(const QString& pattern);
// The rules message shown for an invalid pattern.
QString noPatternRules();

}  // namespace zk_Vud_Ocx
