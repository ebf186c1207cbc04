#pragma once
// Approval and unapproval of a saved bill on the library's connection: order balances or
// the production note, the cost of issued goods, the stock and overall cost tables, the
// supplier history, the current-account entry and the approver, all in one transaction.
// Everything the steps need is read from the stored bill inside that transaction, so a
// second workstation's change in between is seen; only the paid/received amount, which
// the bill does not store, comes from the caller.
#include <QDate>
#include <QString>
#include <cstdint>

class QLabel;
class QPushButton;
class QWidget;

namespace zk_Vud_Ocx {

// The stored bill as the steps read it (heads and lines of its family).
struct ApproveBill {
  int32_t invID = 0;
  int16_t invType = 0;
  QString family;     // getDjTable(invType, 0)
  QString invNo, htNo, ckName, ckName2, hb, jbr, approver;
  QDate date;
  int32_t khID = 0;
  double total = 0, rate = 1;
  double paid = 0;    // the paid/received box of the window
  // Settings of the bill type (its active tVUD_InvSet row; -1 when it has none).
  int16_t tjType = -1, crType1 = -1, ckType1 = -1, wlType = -1, zjType = -1;
};

// What one run of the engine did.
struct ApproveResult {
  bool done = false;  // committed
  QString message;    // the warning to show when not done ("" when there is none)
};

// Approves (unapprove false) or unapproves the bill invID of the family of invType as
// user, the account set's owner being owner. Asks nothing and shows nothing: the answer
// holds the warning. Inside the transaction the head is locked and read again: a bill
// approved meanwhile gives "该单据已经审核！", one not approved "该单据尚未审核！"; an
// unapproval by anybody but the owner or the bill's approver, or of a bill whose posted
// entry has a checker, is refused with its message. A failing step rolls everything back
// and names itself: "<step>错误，审核操作未完成！" (or "…反审核操作未完成！").
ApproveResult runApproval(int16_t invType, int32_t invID, double paid, bool unapprove, const QString& user,
                          const QString& owner);

// The window's road as the logged-in user: with askFirst the question "<no>：单据审核，…确定？"
// (OK/Cancel, titled "单据审核" or "单据反审核") and the notice "<no>：单据审核完毕！"
// afterwards; a refusal or failure is shown as a warning (refusals titled title). True when
// the bill was approved or unapproved and committed.
bool approveBill(int16_t invType, int32_t invID, double paid, bool unapprove, bool askFirst,
                 const QString& title = {});

// The approval step of the approve mode and of the approval after an add: approveBill and,
// when it approved, the save button disabled and the approver mark shown: the label carries
// the user's name and the frame stands around it, 50 twips left of it and 100 twips wider.
bool approveAndMark(int16_t invType, int32_t invID, double paid, bool askFirst, const QString& title,
                    QPushButton& cmdSave, QLabel& lblSHR, QWidget& shpSHR);

// The entry that the bill's approval posted, by bill number, bill date, "自动挂入" and
// account (fType1, fCompID); its checker, "" when it has none or there is no such entry.
// Throws db::Error.
QString postedEntryChecker(const ApproveBill& bill);
// The same for the stored bill invID of the family of invType ("" when it is not stored), for
// the save's check before it asks. Throws db::Error.
QString postedEntryChecker(int16_t invType, int32_t invID);

// The steps, each inside the caller's transaction under a savepoint of its own: false
// when a statement failed (its changes undone, the transaction still usable), true when
// done.
bool updateOrderBalance(const ApproveBill& bill, bool unapprove);
bool markOrderProduced(const ApproveBill& bill);
bool readOutCost(const ApproveBill& bill, int costWay);
bool updateStockTable(const ApproveBill& bill, bool unapprove);
bool updateOverallCost(const ApproveBill& bill, bool unapprove);
bool postAccountEntry(const ApproveBill& bill, int fType1, int fType2, int32_t fCompID, bool unapprove,
                      const QString& user);

}  // namespace zk_Vud_Ocx
