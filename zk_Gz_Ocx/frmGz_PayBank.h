#pragma once
// "银行代发工资表": each employee's net pay of the chosen salary months with the bank
// account, the total the bank is to pay, and its print. The window only reads.
#include "ui/Form.h"
#include "vb/Currency.h"

#include <QString>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}
namespace grid {
class Grid;
}

namespace zk_Gz_Ocx {

struct WindowRequest;

// The ticked conditions of the list; patterns are LIKE patterns as typed.
struct BankConditions {
  bool byCode = false, byName = false, byDept = false, byType = false, byPay = false, byDate = false;
  QString code, name, dept, type;
  vb::Currency payFrom, payTo;
  QString monthFrom, monthTo;  // yyyymm
};

struct BankRow {
  QString month;  // yyyymm
  QString code, name, dept, type, account;
  vb::Currency pay;
};

enum class BankResult { Listed, NoPayItem, NoTable, NoRows };

// The rows of salary table payCode meeting c, by department name and employee code.
// NoPayItem when the table has no 实发栏 item, NoTable when its data table is missing.
// Throws db::Error.
BankResult queryBankList(db::Connection& conn, const QString& payCode, const BankConditions& c,
                         std::vector<BankRow>& rows);

// The total of the rows' net pay, exact.
vb::Currency bankTotal(const std::vector<BankRow>& rows);

// "yyyymm" from a year and a one-digit month ("20035" gives "200305"); other texts unchanged.
QString padYearMonth(const QString& text);

class frmGz_PayBank : public ui::Form {
 public:
  explicit frmGz_PayBank(QWidget* parent = nullptr);

  QFrame *fraTop, *picTitle, *Shape1, *Shape2;
  QCheckBox *chkDepart, *chkPayGrad, *chkCode, *chkName, *chkDate, *chkPay;
  QComboBox *cboDepart, *cboPayGrad;
  QLineEdit *txtCode, *txtName;
  std::array<QLineEdit*, 2> txtDate{}, txtPay{};
  QLabel *lblTitle, *lblMoney, *lblMoneyCount;
  grid::Grid* Grid1;
  QPushButton *cmdSelect, *cmdSeek, *cmdPrint, *cmdQuit, *cmdStaff;

  void setupBankGrid();
  void cmdSeek_Click();
  void cmdSelect_Click();
  void cmdStaff_Click();
  void cmdPrint_Click();

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void layoutControls();
  void fillBankGrid(const std::vector<BankRow>& rows);
  bool refuseBox(QLineEdit* box, const QString& text, int style);
};

void openPayBankWindow(const WindowRequest& request);

}  // namespace zk_Gz_Ocx
