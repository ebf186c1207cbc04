#pragma once
// The login-log viewer: lists the login records of the account set with their operation
// texts, filtered by days, station, user, text and state, sorted by up to three columns;
// prints the list, clears its finished rows and forces a left-running login closed.
#include "ui/Form.h"
#include "zk_User/FormGuard.h"
#include "zk_User/mdlLogRecord.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_User {

class StatusPanels;

class frmLogRecord : public ui::Form, public FormGuard {
  Q_OBJECT

 public:
  explicit frmLogRecord(QWidget* parent = nullptr);
  ~frmLogRecord() override;

  // Grid columns.
  enum { colMachine = 1, colEmployee, colLogin, colMemo, colLogout, colStateText, colState };

  QWidget* picTool;
  QPushButton* cmdFilter;
  QPushButton* cmdSeek;
  QPushButton* cmdPrint;
  QPushButton* cmdDel;
  QPushButton* cmdCHK;
  QPushButton* cmdQuit;
  std::array<QCheckBox*, 3> chkType;  // normal, running, abnormal
  QWidget* picFilter;
  QCheckBox* chkDate;
  std::array<QDateEdit*, 3> txtDate;  // 1 and 2; 0 unused
  QCheckBox* chkCompID;
  QLineEdit* txtCompID;
  QCheckBox* chkEmployee;
  QComboBox* cboEmployee;
  QCheckBox* chkMemo;
  QLineEdit* txtMemo;
  QLabel* lblDataPath;
  QFrame* LineFilter;
  grid::Grid* vaSpread1;
  QWidget* picBottom;
  std::array<QComboBox*, 3> cboIndex;
  std::array<QCheckBox*, 3> chkIndex;
  QLabel* lblTotle;
  QLabel* lblWS;
  StatusPanels* StatusBar1;

  // Event handlers, as the user sets them off.
  void cmdSeek_Click();
  void cmdFilter_Click();
  void cmdPrint_Click();
  void cmdDel_Click();
  void cmdCHK_Click();
  void cmdQuit_Click();
  void chkType_Click(int index);
  void cboIndex_Click();
  // A filter box losing the focus: false (the text refused) when it holds a single quote.
  bool filterBox_LostFocus(QWidget* box);

  // Prints the grid through the grid print control; an empty one too, which the control
  // says has nothing to print.
  void gotoPrint(grid::Grid* grid, const QString& title, const QString& cTitle, const QString& cNumber,
                 const QString& eNumber);

  // The condition of the last search, which clearing deletes by.
  const LogCondition& keptCondition() const { return condition_; }
  bool filterShown() const { return filterTag_ == 1; }

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void setCaptions();
  void loadList();
  LogFilter currentFilter() const;
  void setStateCode(int row, LogState state);
  void layoutWindow();
  int msg(const QString& prompt, int style) const;

  LogCondition condition_;
  int filterTag_ = 0;
  int gridTopTw_ = 0;
  bool refusing_ = false;
};

}  // namespace zk_User
