#pragma once
// The month-end close of a salary table: the month's deposits ("扣保证金") added to each
// employee's accumulated deposit within its ceiling, "转下月" carried into the next month's
// "补上月", and the account set's current month advanced. SystemSets.sysdate is one value
// for the account set: closing one salary table moves every salary table and the
// attendance library on to the next month as well.
#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace zk_Gz_Ocx {

// The first day of the month after date's month.
QDate nextMonthStart(const QDate& date);

// The ceiling of an employee's deposit from the text kept for it: a plain amount (at most
// nine digits, optionally a point and one or two decimals) is the ceiling; any other text,
// such as a bank account number or nothing, sets none. false for no ceiling.
bool depositCeiling(const QString& text, long long& cents);

enum class CloseOutcome { Closed, MonthMismatch };

// Closes the month of thisDate for salary table payCode in one transaction: the stored
// current month (SystemSets.sysdate) must be thisDate's month, else MonthMismatch and
// nothing changes. Deposits, the carry and sysdate commit together. Throws db::Error
// (nothing changed).
CloseOutcome closeSalaryMonth(db::Connection& conn, const QString& payCode, const QDate& thisDate);

// "月结": asks, offers the chooser on No, closes the current salary table's month on the
// library's connection and sets ThisDate to the next month after the commit.
void closeMonth();

}  // namespace zk_Gz_Ocx
