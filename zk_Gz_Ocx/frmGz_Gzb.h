#pragma once
// "工资表": one salary month of a salary table, employees on the left, one column per
// item, live totals underneath; the filters, the calculation, the slip view, printing and
// the stored-month actions. The window keeps the salary table it laid out: the chooser of
// another window may change the control's current table while this one stays open.
#include "ui/Form.h"
#include "zk_Gz_Ocx/mdlGzGrid.h"
#include "zk_Gz_Ocx/mdlGzSave.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;

namespace zk_Gz_Ocx {

struct WindowRequest;

class frmGz_Gzb : public ui::Form {
 public:
  explicit frmGz_Gzb(QWidget* parent = nullptr);
  ~frmGz_Gzb() override;

  // 1 edit, 0 view; sets the caption.
  void setState(int state);
  int State() const { return state_; }
  void setKqState(bool on) { kqState_ = on; }
  bool KqState() const { return kqState_; }

  QMenuBar* menuBar;
  QMenu *mnuFile, *mnuEdit;
  QAction *mnuSelectGzb, *mnuRefresh, *mnuCalc, *mnuSave, *mnuDelGZB, *mnuPrint, *mungzt, *munBmcount, *mnuExit;
  QAction *mnuAdd, *mnuDel, *mnuMonth;
  QToolBar* Toolbar1;
  QFrame *Picture1, *Picture2, *Picture3;
  QFrame *Shape2_0, *Shape2_1;
  QLabel *lblTitle, *lblMonth, *Label4;
  QComboBox *Combo1, *cobXZ;
  QLineEdit* Text1;
  QCheckBox* chkGZT;
  QListWidget* List1;
  QPushButton *cmdOK, *cmdCancel;
  grid::Grid *Grid1, *Grid2, *Grid3, *Grid4;

  // The toolbar button of a key ("Save", "Left", ...).
  QAction* button(const QString& key) const { return buttons_.value(key); }
  SalarySheet& sheet() { return *sheet_; }
  // The salary table the grids belong to, in plain digits; "" none.
  QString payCode() const { return sheet_->payCode; }
  QDate shownMonth() const { return shownMonth_; }
  QDate periodStart() const { return periodStart_; }
  QDate periodEnd() const { return periodEnd_; }
  int payFlag() const { return payFlag_; }
  bool calculating() const { return calculating_; }

  void openSalaryTable();
  GzbFilter getGzbFilter() const;
  void reload();
  void calcTrigger();
  // True when the attendance values of the salary table were counted for the shown month,
  // or the user chose to count them again (done) or to go on with them.
  bool attendanceOfShownMonth();
  void buildSlipLayout();
  void printSalaryTable();
  void designSlip();
  void toolbarKey(const QString& key);

  // Stored months. The save answers false when nothing was stored (refused or failed).
  bool saveMonth();
  void refreshStaff();
  void addEmployees();
  void confirmPicker();
  void cancelPicker();
  void deleteEmployee();
  void deleteMonth();
  void showStoredMonth();
  void switchSalaryTable();

  // Figures typed, or a month computed, and not saved since.
  bool hasUnsavedInput() const override;
  QString unsavedInputQuestion() const override;

 protected:
  void Form_Load() override;
  bool saveTypedInput() override { return saveMonth(); }
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void setShownMonth(const QDate& month);
  bool computedUnsaved() const;
  // Before the grids are filled again: what they hold unsaved is saved or dropped by the
  // user's word; false when the window is to stay as it is.
  bool mayReload();
  bool monthEditable() const;
  void setSlipView(bool on);
  void layoutControls();
  void fail(const QString& message);
  bool keepTheirs(const std::vector<SaveConflict>& conflicts);

  std::unique_ptr<SalarySheet> sheet_;
  MonthRead read_;  // the shown rows as read, for a save of what changed since
  QHash<QString, QAction*> buttons_;
  int state_ = 1;
  bool kqState_ = false;
  QDate shownMonth_, periodStart_, periodEnd_;
  QString deptFilter_;
  QString payName_;
  int payFlag_ = 0;
  bool calculating_ = false;
  bool historyLocked_ = false;
  bool quietReload_ = false;  // the window chose the department itself
  int shownDept_ = -1, shownKind_ = 0;  // the filters of the rows shown
  QString lastCode_;  // Text1 before the last edit
};

// Opens the window for a dispatcher request (KqState, then State).
void openSalaryTableWindow(const WindowRequest& request);

}  // namespace zk_Gz_Ocx
