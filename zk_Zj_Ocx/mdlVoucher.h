#pragma once
// Voucher numbers of the entries, through the suite's one numbering service
// (shared/AutoNo), so that every library that writes tAccountDetail shares one counter
// per prefix.
#include "db/Connection.h"

#include <QDate>
#include <QString>

namespace zk_Zj_Ocx {

// The next number for the date: kind -1 the first number of the pattern, kind above 50
// the next one after those stored in tAccountDetail.fAcntNo under the prefix; empty for a
// pattern without a trailing "X" run and for other kinds. pattern receives its
// upper-case form. Inside a transaction the counter is held until it ends. Throws
// db::Error.
QString getVoucherNo(db::Connection& conn, const QDate& date, QString& pattern, int kind);

// The voucher pattern of a ledger: tVUD_InvSet's pattern of set 51 + state, else
// "yyyymmPZXXXXX".
QString voucherPattern(db::Connection& conn, int state);

}  // namespace zk_Zj_Ocx
