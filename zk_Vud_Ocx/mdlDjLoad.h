#pragma once
// Loading helpers of the bill window that need no window: the customer list item, the
// order a converted bill cites, the stored delivery addresses of a customer, and the
// neighbouring bill for the previous and next buttons. On the library's connection.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace zk_Vud_Ocx {

// The customer list item: the name cut or padded with blanks to 80 characters, then the key.
QString khItem(const QString& name, int32_t key);
// The key of an item: the number its text starts with from character 81 on; 0 when none.
int32_t khItemKey(const QString& item);
// The name of an item: its first 80 characters, blanks trimmed.
QString khItemName(const QString& item);

// The order number a new bill of type target cites when converted from a bill of type
// source with number sourceNo and cited order sourceHtNo: an order converted into its
// in-, out- or consignment bill cites the order, a return cites what the returned bill
// cited; every other pair keeps current.
QString citedOrder(int16_t target, int16_t source, const QString& sourceNo, const QString& sourceHtNo,
                   const QString& current);

// The stored delivery addresses of the customer in address order. Throws db::Error.
QStringList khAddresses(int32_t key);
// Mode 1 stores the address for the customer unless stored already; any other mode removes
// it. Nothing for an empty address or a key not above 0. Throws db::Error.
void writeKhAdd(const QString& address, int32_t key, uint8_t mode);

// The bill of type in the family (closed: the archive) with the nearest number below
// (next false) or above (next true) number that a window in mode action may act on:
// changing, deleting and approving see unapproved bills only; unapproving sees approved
// bills, and a user other than the owner only the ones he approved. 0 when none. Throws
// db::Error.
int32_t neighbourBill(int16_t type, uint8_t closed, uint8_t action, const QString& number, bool next,
                      const QString& userName, const QString& ownerName);

}  // namespace zk_Vud_Ocx
