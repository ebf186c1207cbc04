#pragma once
// Bill types, their table families and numbering, on the library's connection.
#include "db/Error.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace vb {
class Variant;
}

namespace zk_Vud_Ocx {

// The table family of a bill type (heads in family + "01", lines in family + "02"):
// "tVUD_CkDj_Bak" for every type when closed is 1; otherwise tVUD_CkDj for the types
// up to 9 and 11, 12, 15, 17, 31, 32; tVUD_CkJh for 20; tVUD_CkXjBj for 21 and 22;
// tVUD_CkHt for 23 and 24; "" for any other type.
QString getDjTable(int16_t invType, uint8_t closed);

// Deletes the rows whose keyColumn equals key from the heads and then the lines of the
// family, both or neither: inside the caller's transaction under a savepoint, or in one
// of its own. False, with nothing deleted, when a statement fails or a name is not a
// valid table or column name.
bool deleteDj(const QString& family, const QString& keyColumn, const vb::Variant& key);

// The highest value of column in table, 1 when the table has no row or only Null. The
// stock bills' keys (tVUD_CkDj01.fInvID) also count the closed-month archive, so that a
// new bill's key lies above every bill's key. Throws db::Error when a table cannot be read.
int32_t getMaxID(const QString& table, const QString& column);

// The next number of the bill type for the date. pattern is upper-cased in the caller's
// variable. Type 99 gives the first number of the pattern without reading anything;
// types above 50 number vouchers (shared::getAutoNo); the others number the bills of
// their family (shared::getBillAutoNo; a stock bill's number also steps over the
// closed-month archive). "" when the pattern has no trailing X run or the type has no
// family. Throws db::Error when a table cannot be read, and AutoNoTooLong when a bill's
// next number would not fit the number column (kInvNoChars): cut, it would be a number
// already given.
QString getAutoNo(const QDate& date, QString& pattern, int16_t invType);

inline constexpr int kInvNoChars = 20;  // fInvNo of the bill tables

class AutoNoTooLong : public db::Error {
 public:
  using db::Error::Error;
};

}  // namespace zk_Vud_Ocx
