#pragma once
// Voucher numbers: a pattern (optional date token, a trailing run of "X" as the counter)
// turned into the next free number.
#include "db/Connection.h"

#include <QDate>
#include <QString>

namespace zk_Zj_Ocx {

// The pattern read in upper case, split into the number's prefix for the date and the
// counter width (0: the pattern makes no number).
struct VoucherShape {
  QString prefix;
  int width = 0;
};
VoucherShape voucherShape(const QString& pattern, const QDate& date);

// The first number of the pattern (counter 1); empty without a counter.
QString firstVoucherNo(const QString& pattern, const QDate& date);

// The next number after those stored in tAccountDetail.fAcntNo under the prefix (kind
// above 50), or the first number (kind -1 and any other kind). pattern receives its
// upper-case form. A counter that outgrows its width gets more digits rather than
// wrapping to a number in use. Throws db::Error.
QString getVoucherNo(db::Connection& conn, const QDate& date, QString& pattern, int kind);

// Inside a transaction: holds other stations' numbering until this one commits, so a
// number read here is still free when the row is written (PostgreSQL; an SQLite account
// set has one station).
void lockVoucherNumbers(db::Connection& conn);

// The voucher pattern of a ledger: tVUD_InvSet's pattern of set 51 + state, else
// "yyyymmPZXXXXX".
QString voucherPattern(db::Connection& conn, int state);

}  // namespace zk_Zj_Ocx
