#pragma once
// Voucher numbering: a numbering pattern ("yyyymmPZXXXXX") and a date give the next
// voucher number. One service for every library that numbers vouchers, so that the
// customer consumption entries and the current-account entries share one counter per
// prefix.
#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace shared {

// The pattern taken apart for one date: the prefix (literal text with the date written
// in) and the width of the trailing X run. width 0: the pattern gives no number.
struct AutoNoPattern {
  QString prefix;
  int width = 0;
};

// Reads the pattern without regard to case; the first date token of YYYYMMDD, YYYYMM,
// MMDDYYYY, DDMMYYYY, YYYY, YYMMDD, YYMM, DDMMYY, MMYY, MMDD, DDMM found anywhere in
// it is written with the date; letters of the prefix come out upper-case.
AutoNoPattern parseAutoNoPattern(const QString& pattern, const QDate& date);

// The number for a counter: prefix + counter padded with zeros to the width. A
// counter with more digits than the width keeps all of them.
QString formatAutoNo(const AutoNoPattern& p, qint64 counter);

// The active numbering pattern of a set in tVUD_InvSet (rows flagged fSetNoUse_ = 1
// are passed over), the first by fRowID. Empty when the set has none, its pattern is
// Null, or the account set has no numbering table. Other database errors throw
// db::Error.
QString getInvSet(db::Connection& conn, int setNo);

// The next number for the date. Empty when the pattern has no trailing X run.
// Set -1: the first number of the pattern, without reading any table. Sets above 50:
// one above the highest counter under the same prefix in fAcntNo of tAccountDetail,
// the first number when there is none. Sets 0 to 50 are not served: empty.
//
// The counter never goes back to a number in use: when it outgrows the X run the
// number gets one more digit (PZ9999 is followed by PZ10000, then PZ10001), and a
// number already stored is stepped over.
//
// Call it inside the transaction that saves the entry: it then holds the voucher
// counter until that transaction ends, so another workstation asking at the same
// time waits and gets the following number. Outside a transaction the number is
// only a proposal. Throws db::Error when the table cannot be read.
QString getAutoNo(db::Connection& conn, const QDate& date, const QString& pattern, int setNo);

// The next number of an inventory bill family for the date, from the numbers in fInvNo
// of its heads table: the largest piece of width characters after the prefix, compared
// as text (a hand-typed RK12 beside RK099 is the largest), over the pieces that are all
// digits, plus one; the first number when there is none. Empty when the pattern has no
// trailing X run. As for vouchers, a counter that outgrows its run gets one more digit,
// and a number already borne by a head, or by a head of archiveTable when given, is
// stepped over. Table names are checked; throws db::Error when a table cannot be read.
QString getBillAutoNo(db::Connection& conn, const QDate& date, const QString& pattern, const QString& headsTable,
                      const QString& archiveTable = {});

}  // namespace shared
