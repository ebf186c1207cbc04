#pragma once
// "计件查询" / "计时查询": one employee's work day by day over a range, with its totals, and
// the entries of one day. State 1 reads piece work, any other value time work. Reads only.
#include "ui/Form.h"

#include <QDate>
#include <cstdint>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Gz_Ocx {

class frmPayQuiry : public ui::Form {
  Q_OBJECT

 public:
  explicit frmPayQuiry(QWidget* parent = nullptr);

  int16_t State = 0;  // set by the opener before the window is shown
  QString queryTable;

  QWidget *Picture1, *Picture2;
  QLabel *Label1_4, *Label1_0, *Labsl, *Labje, *Labrq, *Labxm;
  grid::Grid *Grid1, *Grid2;
  QListWidget* List1;
  QLineEdit *txtbegin, *Txtend;
  QPushButton *Command1, *Command2;
  QCalendarWidget* CalDate;

  void applyQueryMode();
  void loadDailyTotals();
  void Grid1_DblClick(int col, int row);
  bool txtbegin_LostFocus();
  bool Txtend_LostFocus();
  void Command2_Click();
  void showCalendar(QLineEdit* box);
  void CalDate_DblClick(const QDate& day);

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QString selectedCode() const;
  QLineEdit* calendarFor_ = nullptr;
  bool busy_ = false;
};

}  // namespace zk_Gz_Ocx
