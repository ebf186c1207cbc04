#pragma once
// The month-end closing and its undo on the library's connection. The closing checks the
// period's stock bills, rebuilds the stock table to the period end, writes one approved
// opening bill per warehouse into the work tables, then archives the month's bills and
// statistics, replaces the bills by the opening bills and moves the month on, the last
// three steps in one transaction. The undo takes the last closing back in one transaction.
//
// Dates reach the statements as bound ISO text; a month's archive rows are found by a
// range on fMonth, which always holds the month's first day.
#include <QDate>
#include <QString>
#include <functional>

namespace zk_Vud_Ocx {

// The first day of the calendar month of d, of the month after it and of the one before.
QDate monthOf(const QDate& d);
QDate nextMonth(const QDate& d);
QDate previousMonth(const QDate& d);

// True when no head of tVUD_CkDj01 dated on or before periodEnd is unapproved (an empty
// or Null fInvSHR). Throws db::Error when the count cannot be read.
bool countOpenBills(const QDate& periodEnd);

// Empties the work tables tVUD_CkDj_Tmp01/02 and writes there one approved type-0 bill
// per warehouse of tVUD_CkTj (names in order), keyed above the highest stock-bill key,
// numbered from the active type-0 pattern (prefix "AutoQc" and 001 on when it gives no
// number), dated periodEnd + 1, one line per stock row in product order numbered 1..n,
// the head's fInvJE the sum of its lines. Its own transaction: true when committed; on a
// failure nothing changes, the user is told "期初数据-错误：" + the error and the answer
// is false.
bool buildOpeningBills(const QDate& periodEnd);

// The steps that run inside the caller's transaction: true when every statement ran; a
// database error is thrown to the caller, which rolls back. month is the current month.
// Copies the heads and lines dated on or before periodEnd into tVUD_CkDj_Bak01/02 with
// fMonth = month, replacing that month's archived bills.
bool archiveBills(const QDate& month, const QDate& periodEnd);
// Copies tVUD_CkTj into tVUD_CkTj_Bak with fMonth = month, replacing that month's rows.
bool archiveCkTj(const QDate& month, const QDate& periodEnd);
// Writes the issues (statistics class 2) on or before periodEnd per line customer and
// product into tVUD_KhTj_Bak with fMonth = month, replacing that month's rows.
bool archiveKhTj(const QDate& month, const QDate& periodEnd);
// Deletes the bills dated on or before periodEnd, copies in the work tables' opening
// bills and sets fSysDate to the first day of the month after month.
bool replaceClosedBills(const QDate& month, const QDate& periodEnd);

// How a closing run ended.
enum class JzEnd {
  Done,          // committed; the stock table rebuilt to the new period
  OpenBills,     // unapproved bills in the period: nothing done
  StatsFailed,   // the rebuild failed and has said so
  OpeningFailed, // the opening bills failed and have said so
  Failed,        // a database error; error holds its description, nothing of steps 4-6 kept
};
struct JzResult {
  JzEnd end = JzEnd::Failed;
  QString error;
};

// The period settings read afresh (getInvSys): no period when the set holds no current
// month, never one kept from a set loaded earlier in this process.
void loadClosingPeriod();

// True when the period (loaded by getInvSys) has ended by today.
bool closingDue(const QDate& today);

// The closing of the current period (getInvSys is run first), without questions or lock.
// step(i) is called before step i (0 to 5) runs. After the commit the period settings
// are reloaded and the stock table is rebuilt up to the later of today and the new
// period's first day (a failure there has been told and leaves the closing done).
JzResult runClosing(const std::function<void(int)>& step = {});

// The undo's steps inside the caller's transaction (the same contract as above); month
// is the current month. deleteOpeningBills removes the opening bills a closing wrote for
// the current period (type 0, "自动结转", dated periodStart), keeping bills typed by hand.
bool deleteOpeningBills(const QDate& month, const QDate& periodStart);
// Copies the previous month's archived bills back with their keys and numbers; a key or
// number that a live bill holds fails.
bool restoreBills(const QDate& month, const QDate& periodStart);
bool deleteArchivedBills(const QDate& month, const QDate& periodStart);
bool deleteArchivedCkTj(const QDate& month, const QDate& periodStart);
// Sets fSysDate to the first day of the month before month.
bool stepBackMonth(const QDate& month, const QDate& periodStart);

// True when the month before month has archived bills. Throws db::Error.
bool hasClosedMonth(const QDate& month);

enum class UnJzEnd { Done, NothingClosed, Failed };
struct UnJzResult {
  UnJzEnd end = UnJzEnd::Failed;
  QString error;
};

// The undo of the last closing (getInvSys is run first), without questions or lock:
// refused with nothing changed when the previous month has no archived bills; steps 0
// to 4 in one transaction (step(i) called before each); after the commit the settings
// are reloaded and the stock table is rebuilt as after a closing.
UnJzResult runUndoClosing(const std::function<void(int)>& step = {});

}  // namespace zk_Vud_Ocx
