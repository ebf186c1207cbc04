#pragma once
// The account set's parameters (myType 18): code levels of departments, payroll and
// production processes, base currency, attendance mode, staff dormitories, and the
// current period with its start day. myState chooses the tabs shown.
#include "ui/Form.h"
#include "zk_User/FormGuard.h"

#include <QDate>
#include <QSet>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zk_User {

class frmFileSysSet : public ui::Form, public FormGuard {
  Q_OBJECT

 public:
  explicit frmFileSysSet(QWidget* parent = nullptr);
  ~frmFileSysSet() override;

  enum Tab { tabPersonnel = 0, tabAttendance, tabPayroll, tabPeriod };

  uint8_t myState = 0;
  // Shows only tab n (0 to 3); other values change nothing.
  void setParaID(int n);

  QPushButton* cmdApply;
  QPushButton* cmdCancel;
  QTabWidget* SSTab1;
  QLineEdit* TxtBm;
  QCheckBox* Check1;
  QRadioButton* optKqsmall;
  QRadioButton* optKqbig;
  QPlainTextEdit* txtSaying;
  QLineEdit* TxtGz;
  QLineEdit* TxtGx;
  QLineEdit* txtbwbbm;
  QLineEdit* txtbwbmc;
  QLineEdit* Txtqn;
  QLineEdit* txtqy;
  QComboBox* comYear;
  QComboBox* comMonth;
  QComboBox* cboDayMonth;
  QComboBox* cboDay;

  void cmdApply_Click();
  void cmdCancel_Click();
  void opt_Click(bool enterprise);
  // The level sum check of TxtBm and TxtGz after a change.
  void levels_Change(QLineEdit* box);
  // False when the period was not saved.
  bool savePeriod();

 protected:
  // 是 to "是否保存?": each tab typed into is saved as its 存盘 saves it.
  bool saveTypedInput() override;
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showSaying(bool enterprise, bool clicked);
  // 存盘 is offered while the tab in front holds input not saved yet.
  void showApply();
  bool saveTab();
  void loadRow();

  long long fID_ = 0;
  QString storedMoneyCode_, storedMoneyName_;
  bool storedCodeNull_ = true, storedNameNull_ = true;
  bool loading_ = false;
  QSet<int> typedTabs_;  // tabs holding input not saved yet
};

}  // namespace zk_User
