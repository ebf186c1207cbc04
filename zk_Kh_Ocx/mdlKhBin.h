#pragma once
// The recycle bin of cards on the account set: the guards that keep a card with related
// records, moving one card into the bin, restoring and purging. Every change runs in one
// transaction, and a card keeps every column on its way, known to the program or not.
#include "db/Param.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace zk_Kh_Ocx {

// Gives cards and cards_del each column the other has (same type), so that rows can
// travel between them whole. Throws db::Error.
void alignBinColumns(db::Connection& conn);

// The related records that keep a card: 1 current-account entries, 2 visits, 3 stock
// bills, 4 orders; 0 none. A table the account set lacks keeps nothing.
int cardGuard(db::Connection& conn, qint64 key);
// The guard message after the company name: "：已有[往来帐目]存在，..." (1 to 4).
QString cardGuardText(int guard);

// Copies the card into the bin, in place of an older copy with its key, and removes it
// from cards, in one transaction. Throws db::Error (nothing changed then).
void moveCardToBin(db::Connection& conn, qint64 key);
// Its first half, for a caller that removes the card itself in the same transaction.
void copyCardToBin(db::Connection& conn, qint64 key);

// Moves the cards meeting where ("" all) into the bin, every column with them, in one
// transaction. A card whose key the bin holds already makes it fail: throws db::Error,
// nothing moved.
void moveCardsToBin(db::Connection& conn, const QString& where, const db::Params& params = {});

struct RestoreResult {
  int restored = 0;
  int renumbered = 0;  // came back under a new key
};
// Restores the bin cards meeting where (without the word Where; "" all): a card whose key
// is free keeps it and comes back marked toprint 89; one whose key is taken in cards gets
// the next key above both tables, in key order, marked 88, and its photo is copied to the
// new key. One transaction; throws db::Error (nothing changed then).
RestoreResult restoreBinCards(db::Connection& conn, const QString& where, const db::Params& params = {});
// Restores one bin card with its own toprint; the key it got back.
qint64 restoreBinCard(db::Connection& conn, qint64 key);
// Its first half: the card copied back (and its photo when renumbered), the bin row left.
qint64 copyBinCardBack(db::Connection& conn, qint64 key);

struct PurgeResult {
  int purged = 0;
  int kept = 0;  // held back by a guard
};
// Removes for good the bin cards meeting where ("" all) that no related record keeps, and
// the photos left without a card. One transaction; throws db::Error.
PurgeResult purgeBin(db::Connection& conn, const QString& where, const db::Params& params = {});

}  // namespace zk_Kh_Ocx
