#pragma once
// Saving and deleting bills: the checks that run before anything is written, the line
// rows each bill shape stores, and the add, change and delete, each in one transaction
// on the library's connection. No window is needed: the bill window hands in what its
// boxes and grid show and shows what comes back.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace zk_Vud_Ocx {

// The head as the window shows it.
struct DjHead {
  int16_t invType = 0;
  QString htNo, invNo;
  QDate date;
  int32_t khID = 0;  // 0 when the type has no customer
  QString khAdd, ckName, ckName2, hb;
  double hbRate = 1;
  double total = 0;  // fInvJE
  QString memo, jbr;
  int16_t flag = 0;
};

// One grid line, values as the grid holds them.
struct DjLine {
  int32_t cpID = 0;       // the last, hidden column
  double sl = 0;          // column 6
  double book = 0;        // column 4, stored as fInvSL2 on a stock count
  double dj = 0, je = 0, taxRate = 0, tax = 0;  // columns 9 to 12
  QString other1, other2;  // columns 13 and 14
  double balance = 0;      // column 15, the open quantity as shown
};

// What shapes the rows of the bill type.
struct DjShape {
  int16_t crType1 = 0;   // fSetCrType1
  bool hasCk2 = false;   // the type has a warehouse 2
  uint8_t jy = 0;        // the balance column is on
  int32_t tjCpID = 0;    // kit product of an assembly or disassembly
  double kitCount = 0;   // number of kits
};

// One line row as stored.
struct DjRow {
  int16_t inv1 = 0, rowID = 0, inOut = 0;
  QString ckName;
  int32_t cpID = 0;
  bool withKh = true;  // assembly rows carry no customer
  double sl = 0, dj = 0, je = 0, taxRate = 0, tax = 0;
  bool withSl2 = false;
  double sl2 = 0;
  QString other1, other2;
};

// The rows of a bill: entered rows, then the counterparts in warehouse 2, or the parts
// and the kit row of an assembly or disassembly. adding decides the open quantity of a
// type with the balance column (the whole quantity when adding, the shown balance on a
// change).
std::vector<DjRow> billRows(const DjHead& head, const std::vector<DjLine>& lines, const DjShape& shape, bool adding);

// Where the window puts the focus after a refusal.
enum class DjFocus { None, Date, No, Ck, Ck2, KhSeek, HtNo, TjCpSl, TjCode, Grid };

// A refusal: the message to show as a warning and the box to focus. Empty = go on.
struct DjRefusal {
  QString message;
  DjFocus focus = DjFocus::None;
  explicit operator bool() const { return !message.isEmpty(); }
};

// What the checks read of the window.
struct DjCheck {
  uint8_t action = 0;
  QString caption;  // the window caption
  bool ck1Shown = false, ck2Shown = false, khShown = false;
  QString ck1Caption, ck2Caption, khCaption;
  bool khChosen = false;
  double kitCount = 0;  // assembly and disassembly only
};

// The check chain before any save, in its order: date against the period start, number,
// warehouses, customer, the cited order (its existence and its fit). Notices that let the
// save go on (a plan bill without supplier, an unapproval without customer) are added to
// notices. A query that fails refuses with the save failure message.
DjRefusal checkBill(const DjHead& head, const DjCheck& check, QStringList& notices);

// "系统存盘错误，操作已经取消！"
QString saveFailureText();

// How a save ended. Saved: key holds the bill's key (a new one after an add) and invNo
// its number (drawn again when the proposal was taken meanwhile).
struct DjSaved {
  bool ok = false;
  DjRefusal refusal;  // set when !ok
  int32_t key = 0;
  QString invNo;
};

// Adds the bill in one transaction: under the family's writer lock, the number checked
// again (a proposal taken meanwhile is drawn anew from pattern, a typed number refused with
// "该[单号]已有存在!"), the key drawn, head and rows written. proposal is the last number
// the window proposed.
DjSaved addBill(const DjHead& head, const std::vector<DjLine>& lines, const DjShape& shape, const QString& proposal,
                const QString& pattern);

// Rewrites the bill of key in one transaction: refused with "该单据已经审核！" when it was
// approved meanwhile, with "<number>：该[单号]已另有存在!" when its new number is another
// bill's (loadedNo is the number it was loaded under).
DjSaved changeBill(int32_t key, const QString& loadedNo, const DjHead& head, const std::vector<DjLine>& lines,
                   const DjShape& shape);

// Deletes the head and every line row of the bill in one transaction; refused with
// "该单据已经审核！" when it was approved meanwhile.
DjSaved deleteBill(int16_t invType, int32_t key);

// The number checks that run before the question, so that the user hears of a taken
// number before confirming. Empty when the number is free; the save failure message when
// the count fails.
DjRefusal checkNewNumber(int16_t invType, const QString& invNo);
DjRefusal checkChangedNumber(int16_t invType, int32_t key, const QString& invNo, const QString& loadedNo);

// The unapproval's check: refused while the current-account entry that the bill posted
// (its number on its date) has been audited. The save failure message when the entry
// cannot be read.
DjRefusal checkUnapprove(const QString& invNo, const QDate& date);
// The same for the stored bill invID: only the entry its approval posted counts, never one
// typed by hand with the bill's number and date.
DjRefusal checkUnapprove(int16_t invType, int32_t invID);

}  // namespace zk_Vud_Ocx
