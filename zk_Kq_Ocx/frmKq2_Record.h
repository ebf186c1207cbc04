#pragma once
// The half-day register window "考勤登计表": in entry mode a department's register month,
// two rows (morning, afternoon) per employee, marked with six mark buttons and saved; in
// query mode register rows found by conditions. The mode is fixed for one opening.
#include "ui/Form.h"
#include "zk_Kq_Ocx/mdlKq2.h"

#include <QDate>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace grid {
class Grid;
}

namespace zk_Kq_Ocx {

class frmKq2_Record : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKq2_Record(QWidget* parent = nullptr);

  // Entry header.
  QFrame* Picture1;
  QComboBox* cobDept;
  QLineEdit* txtYear;
  QLineEdit* txtMonth;
  QLineEdit* txtchgman;
  QLineEdit* txtKqman;
  // Query conditions.
  QFrame* picASK;
  QCheckBox* Check1;
  QComboBox* Combo2;
  QCheckBox* Check2;
  QLineEdit* Text2;
  QCheckBox* Check3;
  QLineEdit* Text3;
  QCheckBox* chkCode;
  QLineEdit* txtCode;
  QCheckBox* chkName;
  QLineEdit* txtName;
  QCheckBox* chkChgman;
  QLineEdit* Text4;
  QCheckBox* chkKqman;
  QLineEdit* Text5;
  QCheckBox* chkDay;
  QLineEdit* txtDay;
  QComboBox* Combo1;
  // Mark buttons by index: 1 出勤, 0 旷工, 6 病假, 4 事假, 5 探亲, 7 其它 (2 and 3 unused).
  std::array<QPushButton*, 8> Command1{};
  grid::Grid* grid1;
  QLabel* Label7;
  QPushButton* cmdInput;
  QPushButton* cmdDel;
  QPushButton* cmdAsk;
  QPushButton* cmdPrint;
  QPushButton* cmdQuit;
  QRadioButton* optModi;
  QRadioButton* optask;

  QDate lastMarkDate() const { return lastMarkDate_; }
  // Puts the last marked date, for a fill as of another day.
  void setLastMarkDate(const QDate& d) { lastMarkDate_ = d; }

  void optModi_Click();
  void optask_Click();
  void Command1_Click(int index);
  // False when a check refused the month or the save failed (the grid stays as marked).
  bool cmdInput_Click();
  void cmdDel_Click();
  void cmdAsk_Click();
  void cobDept_Click();
  void cmdPrint_Click();
  void cmdQuit_Click();
  bool txtYear_LostFocus();
  bool txtMonth_LostFocus();
  void Check2_Click();
  void Check3_Click();
  void chkOption_Click(QCheckBox* box, QLineEdit* text);

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Entry: the marks, cells and the two names typed for the department's month.
  bool saveTypedInput() override { return cmdInput_Click(); }

 private:
  int headerYear() const;
  int headerMonth() const;
  // Heads the day columns with the days of the register month (year, month) and hides
  // those of day numbers its period lacks.
  void showDayColumns(int year, int month);
  void addPair(int pair, const QString& code, const QString& name);
  void lockToLastMarkDate(int year, int month);
  void greyCell(int col, int row, bool clear);
  // A year or month box's check on leaving and the save's: the text last refused, said
  // once by whichever comes first.
  bool leaveCheck(QLineEdit* box, bool fromSave);
  QLineEdit* refusedBox_ = nullptr;
  QString refusedText_;
  QDate lastMarkDate_;
  int startDay_ = kRegisterStartDay;  // the period start day read at load
  int shownDept_ = -1;  // the department whose month the grid holds
};

// Opens the window in the request's mode (optModi entry, optask query) and shows it modally.
void openRegisterWindow(bool entry);

}  // namespace zk_Kq_Ocx
