#pragma once
// Keys of new customer cards, taken one way by every station that adds cards (the card
// window's save, the imports): above every key of cards and of the recycle bin cards_del
// and above every key another station holds for cards it has not stored yet. Two
// stations never take one key, and neither waits for the other's transaction to end.
#include <QtGlobal>

namespace db {
class Connection;
}

namespace shared {

// The first of count new keys; 2 in an empty account set. Called inside the transaction
// that stores the cards, the keys first .. first + count - 1 and every key up to through
// (keys the caller brings along, such as an imported file's) are held for it until that
// transaction ends; outside a transaction the key is only a proposal. Throws db::Error
// when the tables cannot be read; the caller's transaction stays usable.
qint64 takeCardKeys(db::Connection& conn, qint64 count = 1, qint64 through = 0);

}  // namespace shared
