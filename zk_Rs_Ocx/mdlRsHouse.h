#pragma once
// The dormitory rooms of tRs_House: saving and deleting a node of the room tree, its note,
// and the occupants of a node. An employee's room is the code in tRsBasic.neckline, so a
// changed code is carried there in the same transaction.
#include <QString>

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace zk_Rs_Ocx {

// One node as the dormitory window's panel gives it.
struct HouseNode {
  QString code;
  QString name;
  long limited = 0;          // beds; 0 none
  long color = -2147483643;  // the bed box's background: the system window colour
  int ynxj = 0;              // 0 category, 1 room for men, 2 room for women
};

// Writes node: a new row when adding or when no row has oldCode, else the row of oldCode;
// when changing, the employees whose neckline is oldCode get the new code. One
// transaction; false when anything failed, with nothing changed.
bool saveHouseNode(db::Connection& conn, bool adding, const QString& oldCode, const HouseNode& node);

// Why a node may not be deleted.
enum class HouseDeleteRefusal { None, HasSubRows, HasOccupants };
// HasSubRows when a longer code begins with code; HasOccupants when an employee's neckline
// begins with it (whatever the employee's state, so no record is left naming a missing
// room). Throws db::Error.
HouseDeleteRefusal houseDeleteRefusal(db::Connection& conn, const QString& code);

// Deletes the row of code in one transaction. False when it failed, with nothing changed.
bool deleteHouseNode(db::Connection& conn, const QString& code);

// Sets the note of the row of code. False when there is no such row or the statement
// failed, with nothing changed.
bool saveHouseNote(db::Connection& conn, const QString& code, const QString& note);

// The listed tRsBasic columns (comma list from the column dictionary, checked and quoted)
// of the employees in service whose neckline begins with code, or, for an empty code, who
// have a room at all; by fCode. Throws db::Error.
db::Recordset houseOccupants(db::Connection& conn, const QString& columns, const QString& code);

}  // namespace zk_Rs_Ocx
