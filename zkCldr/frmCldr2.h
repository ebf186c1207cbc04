#pragma once
// The perpetual calendar: one solar month as a grid of days with the lunar day, the lunar
// month's name on its first day or the solar term under each day number; the lunar date and
// stem-branch names of the selected day; the day's note and, in the schedule layout, the
// user's arrangement.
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
#include <memory>

namespace db {
class Connection;
}

namespace zkCldr {

class GridPanel;

class frmCldr2 : public ui::Form {
  Q_OBJECT

 public:
  explicit frmCldr2(QWidget* parent = nullptr);
  ~frmCldr2() override;

  // Writing theDay shows that date; readTheDay takes the date from the boxes.
  void setTheDay(const QDate& day);
  void readTheDay();

  QFrame *Frame1, *fraLeft, *fraRight, *fraBottom;
  GridPanel* fraMiddle;
  QLabel *lblToday1, *lblToday2, *lblDate, *lblDate2, *lblUser, *lblNlState, *lblNlMonth, *lblMonth0, *Image1;
  QPushButton *cmdQuit, *cmdMonthView;
  QLineEdit *txtYear, *txtDay, *txtHour, *txtYear2, *txtMonth2, *txtDay2;
  QScrollBar* vscYear;
  QComboBox* cboMonth;
  QCheckBox* chkNlMonth;
  QFrame* shpSelect;
  std::array<QLabel*, 31> lblDay1{}, lblDay2{};
  std::array<QLabel*, 7> lblWeek{};
  std::array<QLabel*, 4> lblNl{};
  QPlainTextEdit *txtDetail, *txtDetail2;

  void lblDay_Click(int index);
  void txtYear_LostFocus();
  void vscYear_Change();
  void cboMonth_Click();
  void txtDay_LostFocus();
  void txtHour_LostFocus();
  void lblToday1_Click();
  void cmdMonthView_Click();
  void Image1_Click();
  void chkNlMonth_Click();
  // Leaving a text box saves it when its text differs from the stored one.
  void txtDetail_Validate();
  void txtDetail2_Validate();

  bool connectionOpen() const { return opened_; }

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showDate();
  void redrawMonth();
  void drawMonthGrid();
  void nl_24JQ();
  void placeSelection();
  void showDayDetails();
  void loadDiary();
  void loadArrangement();
  // Saves what the boxes hold for the day they were filled for; false when nothing was written.
  bool saveDiary();
  bool saveArrangement();
  void saveBoxes();
  void applyYear();
  int shownYear() const;

  std::shared_ptr<db::Connection> conn_;
  bool opened_ = false;
  const CalendarRow* row_ = nullptr;   // the shown year's row
  QDate detailDay_;                    // the day whose texts the boxes hold
  QString storedNote_, storedArrangement_;
  QString appliedYear_;
};

}  // namespace zkCldr
