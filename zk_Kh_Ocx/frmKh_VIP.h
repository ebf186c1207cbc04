#pragma once
// Customer consumption records ("客户消费管理"): amounts customers spent, kept as entries of
// the customer current accounts, with a spending limit that warns each time a customer's
// total enters another multiple of it.
#include "db/Param.h"
#include "ui/Form.h"

#include <QDate>
#include <QString>
#include <cstdint>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QComboBox;

namespace db {
class Connection;
}
namespace grid {
class Grid;
}

namespace zk_Kh_Ocx {

// The filter of the consumption list: a condition on cards a and tAccountDetail b,
// without the word Where, with its values; "" when nothing is ticked.
struct VipFilter {
  bool byDate = false;
  QDate from, to;
  bool byCode = false, byName = false, byComp = false, byCard = false;
  QString code, name, comp;
  qint64 cardKey = 0;
};
struct VipCondition {
  QString where;
  db::Params params;
};
VipCondition buildVipFilter(const db::Connection& conn, const VipFilter& f);

// Whole multiples of the limit that the customer's total enters with the new amount:
// 0 when none, else the number of the multiple now passed (the question's count). The
// limit, the total and the new total are rounded to whole numbers (halves to even); a
// positive limit that rounds to 0 counts as 1. A limit of 0 or less: never.
qint64 vipLimitCount(double limit, double total, double amount);

// One consumption entry as the window writes it.
struct VipEntry {
  QDate date;
  qint64 cardKey = 0;
  QString acntNo;
  double amount = 0;
  QString brief;
  QString user;
  QString moneyCode;
};
// Inserts the entry; the key the database gave it. Throws db::Error.
qint64 insertVipEntry(db::Connection& conn, const VipEntry& e);
// Changes an entry that is not audited; false when it is gone or audited meanwhile.
bool updateVipEntry(db::Connection& conn, qint64 key, const VipEntry& e);

// Why an entry may not be deleted: "" when it may; the refusal text when it is audited
// or its bill is approved (bill heads or closed-month bill heads; missing bill tables do
// not refuse).
QString vipDeleteRefusal(db::Connection& conn, qint64 key);

class frmKh_VIP : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKh_VIP(QWidget* parent = nullptr);
  ~frmKh_VIP() override;

  // The card to open the window for; 0 none.
  qint64 fKhID = 0;
  QString getInvSet(int16_t setNo);

  void initVipGrid();
  VipFilter currentFilter() const;
  void loadVipList(const VipCondition& f);
  void showVipRow(int r);
  void putVipRow(int r);
  void clearVipEntry();
  void enableVipActions(bool on);
  void enableLimitEdit(bool on);
  void enableVipEntry(bool on);
  double sumVipAmounts() const;

  void cmdAction_Click(int index);
  // True when the user may add (1), change (2) or delete (3) an entry; says so otherwise.
  bool mayAct(int index);
  void cmdSaveOk_Click();
  void cmdSaveCancel_Click();
  void cmdSet_Click();
  void cmdSetOk_Click();
  void cmdSetCancel_Click();
  void cmdPrint_Click();
  void dtpDate2_LostFocus();

  int mode() const { return mode_; }
  QString pattern() const { return pattern_; }

  QWidget* picTitle;
  QLabel* lblFullName;
  QCheckBox *chkCode, *chkName, *chkComp, *chkKh, *chkDate;
  QLineEdit *txtCode, *txtName, *txtComp;
  QDateEdit* dtpDate[2];
  grid::Grid* Grid1;
  QPushButton* cmdAction[4];
  QPushButton *cmdPrint, *cmdSet, *cmdQuit, *cmdSaveOk, *cmdSaveCancel, *cmdSetOk, *cmdSetCancel;
  QDateEdit* dtpDate2;
  QLineEdit* txtKh[2];
  QLineEdit *txtMoney, *txtOther, *txtAcnt, *txtChecker, *txtKhID, *txtfID, *txtLimited;
  QComboBox* cboHB;
  QLabel *lblState, *lblTotal;
  QGroupBox* fraLimit;

 protected:
  // 是 to "是否保存?": the entry or the limit being typed is stored as its 确定 stores it.
  bool saveTypedInput() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  int shownRow_ = 0;  // the list row the entry fields show
  void msg(const QString& text, int style);
  void setState(int mode);
  VipEntry entryFromFields() const;
  void saveAdd();
  void saveChange();
  void saveDelete();
  void setTotal();

  int mode_ = 0;
  QString pattern_;
  bool usesConnection_ = false;  // holds a share of the library's connection
};

}  // namespace zk_Kh_Ocx
