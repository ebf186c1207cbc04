#pragma once
// Account holders: customer cards (customer ledger) or fund accounts (fund ledger).
// Every procedure throws db::Error when the database refuses a statement.
#include "db/Connection.h"
#include "db/Recordset.h"
#include "zk_Zj_Ocx/mdlZj.h"

#include <QStringList>
#include <array>
#include <optional>

namespace zk_Zj_Ocx {

// The eleven holder columns, in the order of the detail boxes and the list's columns 1-11.
const QStringList& holderColumns();

// Byte limits of the eleven boxes (0 none).
const std::array<int, 11>& holderLimits();

// Kind term of the holder search: empty for the fund ledger and for "全部" (kindIndex 0).
Cond getHolderKindFilter(int state, int kindIndex);

// The holder search: one LIKE term per ticked field (index 0-6: code, name, contact,
// region, city, postcode, telephone), then the kind term. Starts with "1=1".
Cond getHolderFilter(const db::Dialect& dialect, int state, const std::array<std::optional<QString>, 7>& ticked,
                     int kindIndex);

// The holder rows for the list: 13 columns (the eleven, fType0, fID). With limitToEntries
// only holders that have an entry passing entryFilter. Ordered by code or by name. An
// empty fund ledger first gets its two default accounts.
db::Recordset queryHolders(db::Connection& conn, int state, const Cond& cond, bool limitToEntries,
                           const Cond& entryFilter, bool byCode);

// Inserts "0001 现金" and "0002 招商银行" with the next two keys.
void insertDefaultFundAccounts(db::Connection& conn);

// Adds a holder; answers its key. Tried once more without fID when the database refuses the
// key (a card table whose key the database gives).
qint64 addHolder(db::Connection& conn, int state, const QStringList& texts, int kind);
void modifyHolder(db::Connection& conn, int state, qint64 key, const QStringList& texts, int kind);

// Why a holder cannot be deleted: the first table that refers to it.
enum class DeleteGuard { None, Entries, Visits, StockBills, Orders };
DeleteGuard holderDeleteGuard(db::Connection& conn, int state, qint64 key);
// The guard's message for the holder name and the command caption.
QString deleteGuardMessage(DeleteGuard g, const QString& name, const QString& command);
void deleteHolder(db::Connection& conn, int state, qint64 key);

QString loadHolderMemo(db::Connection& conn, int state, qint64 key);
void saveHolderMemo(db::Connection& conn, int state, qint64 key, const QString& memo);

}  // namespace zk_Zj_Ocx
