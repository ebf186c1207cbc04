#pragma once
// The schedule window: one solar month as a grid of day cells, each with its day number and
// lunar day (or lunar month, or solar term) and the user's arrangement for the day; the
// selected day's arrangement is edited in the box under the grid.
#include "ui/Form.h"
#include "zkCldr/mdlLunar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <map>
#include <memory>

namespace db {
class Connection;
}

namespace zkCldr {

class GridPanel;

class frmCldr3 : public ui::Form {
  Q_OBJECT

 public:
  explicit frmCldr3(QWidget* parent = nullptr);
  ~frmCldr3() override;

  // Shows that date (saving a changed arrangement first).
  void setMyDate(const QDate& day);
  // Selects day myDay of that month; a day past the month's end selects its last day.
  void get_TheDay(int myYear, int myMonth, int myDay);

  QFrame *fraTop, *fraBottom;
  GridPanel* fraMiddle;
  QLineEdit *txtYear, *txtDetail2;
  QScrollBar* vscYear;
  QComboBox* cboMonth;
  QLabel *lblToday1, *lblToday2, *lblUser;
  std::array<QCheckBox*, 2> chkMemo{};
  QPushButton *cmdArrange, *cmdQuit, *Command1;
  QPlainTextEdit* txtDetail1;
  std::array<QLabel*, 31> lblDay1{};
  std::array<QPlainTextEdit*, 31> txtMemo{};
  std::array<QLabel*, 31> lblMemo{};

  void lblDay_Click(int index);
  void txtYear_GotFocus();
  void txtYear_LostFocus();
  void vscYear_Change();
  void cboMonth_Click();
  void lblToday1_Click();
  void cmdArrange_Click();
  // Leaving the editing box stores a changed arrangement for the selected day.
  void txtDetail2_Validate();

  bool connectionOpen() const { return opened_; }
  bool noticesShown() const { return notices_; }

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void redrawMonthView();
  void loadMonthArrangements();
  void drawMonthView();
  void nl_24JQ();
  void showSelectedText();
  void markSelected(int index, bool selected);
  void applyYear();
  bool saveArrangement();

  std::shared_ptr<db::Connection> conn_;
  bool opened_ = false;
  bool notices_ = true;
  const CalendarRow* row_ = nullptr;
  std::map<int, QString> month_;     // the shown month's arrangements by day
  QDate detailDay_;                  // the day whose arrangement the editing box holds
  QString storedText_;
  QString appliedYear_;
};

}  // namespace zkCldr
