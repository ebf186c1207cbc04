#pragma once
// Card services of the card window that work on the account set alone: the next free
// customer code, the visit entry of a new card, the duplicate check and the address file.
#include "db/Param.h"

#include <QString>

namespace db {
class Connection;
}

namespace zk_Kh_Ocx {

// The code that follows code: its trailing digits raised by 1 at their width (a run of
// nines wraps to zeros); a code without trailing digits gives zeros ending in "1".
QString getNextCode(const QString& code);
// The next automatic customer code that no card holds: from the highest code of 8
// characters on, the following codes until a free one. "" when none is left.
QString nextFreeCustomerCode(db::Connection& conn);
// Holds new card keys and codes until the caller's transaction ends, so that two
// stations storing cards take them one after the other. Nothing outside a transaction.
void lockCardNumbers(db::Connection& conn);
// The code a new card is stored with when the window proposed this one: itself while no
// card holds it, else the next free code (proposed when none is left). Call it under
// lockCardNumbers. Throws db::Error.
QString claimCustomerCode(db::Connection& conn, const QString& proposed);

struct VisitPlan {
  qint64 cardKey = 0;
  QString company, notes, user, contact;
};
// Writes today's visit of a new card into the task list. False on any error.
bool addVisitPlan(db::Connection& conn, const VisitPlan& v);

// A card with this name and company exists: 150; else one with this company: 154; else
// 0. An empty company is never looked up. Throws db::Error.
int findSameCard(db::Connection& conn, const QString& name, const QString& company);

// The e-mail addresses of the cards meeting where ("" all), trimmed and lower-cased, one
// a line (a field with several addresses gives one line each), in the code page of the
// address file. Throws db::Error.
QStringList cardMailAddresses(db::Connection& conn, const QString& where, const db::Params& params = {});
// Writes them to path (code page 936, CR LF). An existing file is replaced only when
// there is an address to write: false without any, and the file stays as it was. False
// also when the file cannot be written (error gets why).
bool writeMailAddressFile(db::Connection& conn, const QString& path, const QString& where, const db::Params& params,
                          QString* error = nullptr);

}  // namespace zk_Kh_Ocx
