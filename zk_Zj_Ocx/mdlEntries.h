#pragma once
// Account entries (tAccountDetail): the entry condition of the filter frame, the entry list
// with running balances and totals, and what the entry panel's save does.
// Procedures throw db::Error when the database refuses a statement.
#include "db/Connection.h"
#include "db/Recordset.h"
#include "zk_Zj_Ocx/mdlZj.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace zk_Zj_Ocx {

// What the filter frame holds; an unset optional is a box that is not ticked.
struct EntryFilterInput {
  int state = kCustomers;
  QString moneyCode;  // empty: no currency chosen
  std::optional<QDate> from, to;
  bool audited = false, unaudited = true;
  std::optional<QString> acntNo, invID, orderID, brief, user, doneman, checker;
};

// The entry condition (columns of tAccountDetail under the alias b).
Cond getEntryFilter(const db::Dialect& dialect, const EntryFilterInput& in);

// Which holders' entries the list shows.
enum class HolderScope { All = 0, Found = 1, Selected = 2 };

// The entry rows: the 18 query columns of the list, holder order then date and voucher.
db::Recordset queryEntries(db::Connection& conn, int state, const Cond& filter, HolderScope scope,
                           const Cond& holderSearch, qint64 selectedHolder, bool byCode);

// One listed entry as the grid shows it: columns 1-18 as texts (4-6 numbers or empty).
struct EntryLine {
  std::array<QString, 19> cells;  // index = grid column; 0 unused
  bool audited = false;
};

struct EntryTotals {
  double aIn = 0, bIn = 0, aOut = 0, bOut = 0;
  // The six boxes, formatted "0.00"; boxes 2 and 3 are empty for the fund ledger.
  std::array<QString, 6> boxes(int state) const;
};

struct EntryList {
  std::vector<EntryLine> lines;
  EntryTotals totals;
  int selectRow = 1;  // 1-based row to select
};

// Signed amounts, running balances per holder and totals in one pass over the rows.
// tab 2 reverses the signs. shownEntry: the key the panel shows (0 none), reselected
// while a holder is selected (selectedHolder above 0).
EntryList buildEntryList(db::Recordset& rows, int state, int tab, qint64 selectedHolder, qint64 shownEntry);

// A number as the amount cells show it: two decimals, no grouping.
QString amountText(double v);

// The values of the entry panel as they are stored.
struct EntryValues {
  QDate date;
  qint64 holder = 0;
  int state = kCustomers;
  int kind = 1;  // 1 in, 2 out
  QString acntNo;
  int init = 0;
  double moneyA = 0, moneyB = 0;
  QString brief, invID, orderID, user, doneman, checker;
  qint64 fundKey = 0;  // fID2
  QString moneyCode;
  double rate = 1;
};

// An entry column by column as a save compares it: the texts the panel shows (dates
// yyyy-MM-dd, amounts "0.00", the rate "0.0000", keys, kinds and flags as numbers), by the
// column names of tAccountDetail.
using EntryTexts = std::map<QString, QString>;
EntryTexts entryTexts(const EntryValues& v);

// The columns a modify writes, in the panel's order.
const QStringList& entryEditColumns();

// A column that another station changed, since this one showed the entry, to a value other
// than this one's: what it holds now.
struct EntryChange {
  QString column;
  QString stored;
};

// The voucher number is borne by another entry: nothing was written.
class VoucherTaken : public db::Error {
 public:
  explicit VoucherTaken(const QString& number)
      : db::Error(db::ErrorKind::Refused, QStringLiteral("voucher number in use")), number_(number) {}
  QString number() const { return number_; }

 private:
  QString number_;
};

// The entry is no longer stored: nothing was written.
class EntryGone : public db::Error {
 public:
  EntryGone() : db::Error(db::ErrorKind::Conflict, QStringLiteral("the entry was deleted meanwhile")) {}
};

// Another station changed the entry's audit state since it was shown: nothing was written.
class StaleEntry : public db::Error {
 public:
  StaleEntry() : db::Error(QStringLiteral("the entry's audit state changed since it was shown")) {}
};

// Inserts a new entry; answers its key. When autoPattern is not empty the voucher number
// is taken again inside the saving transaction from that pattern (two stations never get
// one number) and values.acntNo receives it. Any other number is stored only while no entry
// bears it (else VoucherTaken), checked under the numbering service's counter, so that two
// stations saving at once never store one number twice.
qint64 insertEntry(db::Connection& conn, EntryValues& values, const QString& autoPattern = {});

// Modify: writes the columns in which mine differs from shown (what this station showed),
// in one transaction, while the entry is stored (else EntryGone) and not audited (else
// StaleEntry); the other columns keep what other stations stored. A column that another
// station has changed since to a value other than mine is not written: nothing is, and
// those columns come back for the user to decide (taken into shown, the next call writes
// over them). A voucher number changed to one another entry bears throws VoucherTaken.
std::vector<EntryChange> updateEntry(db::Connection& conn, qint64 key, const EntryTexts& shown,
                                     const EntryValues& mine);

// True when the entry still exists with this key in this ledger.
bool entryExists(db::Connection& conn, qint64 key, int state);

// True when the bill number belongs to an approved bill (current or archived heads).
bool billApproved(db::Connection& conn, const QString& invNo);

// Deleting an entry: refused (false) for an entry of an approved bill. The delete, like
// the un-audit, writes only while the stored auditor is still the one shown (else
// StaleEntry).
bool deleteEntryAllowed(db::Connection& conn, int state, const QString& invID, double moneyA);
void deleteEntry(db::Connection& conn, qint64 key, const QString& shownChecker = {});

// What an audit did.
struct AuditResult {
  // The columns that differ from what was shown, nothing written: the entry was changed
  // meanwhile, and the user decides whether to audit it as it is stored now.
  std::vector<EntryChange> changed;
  bool linked = false;    // the linked fund entry was booked
  bool noAmount = false;  // a fund account was named, but the entry received or paid nothing
};

// Audits the entry while it is not audited (else StaleEntry) and holds what shown says.
// A customer entry with a fund account (fundKey above 0) and a received amount books the
// linked fund entry "挂入-<holder>" with the same voucher in the same transaction, from the
// stored values.
AuditResult auditEntry(db::Connection& conn, qint64 key, int state, const EntryTexts& shown, qint64 fundKey,
                       const QString& holderName, const QString& auditor);

// True while a linked fund entry of the customer entry is audited (un-audit refused).
bool linkedEntryAudited(db::Connection& conn, qint64 key);
// Un-audits the entry and removes its linked fund entries, in one transaction.
void unauditEntry(db::Connection& conn, qint64 key, bool removeLinked, const QString& shownChecker);

// The longest head of text within maxBytes of the Chinese code page.
QString limitTextLength(const QString& text, int maxBytes);

}  // namespace zk_Zj_Ocx
