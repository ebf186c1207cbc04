#pragma once
// "提成与奖励": the month's commissions calculated and archived (myState 0), or the archived
// months of a range listed (any other myState); both print the list.
#include "ui/Form.h"

#include <QDate>
#include <QString>
#include <cstdint>

class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Vud_Ocx {

struct WindowRequest;

// The last day of the date's month.
QDate lastDayOfMonth(const QDate& d);
// "yyyy年mm月" of from, or of both joined by " - " unless single.
QString yjPeriodText(const QDate& from, const QDate& to, bool single);

class frmYj_Tj : public ui::Form {
  Q_OBJECT

 public:
  explicit frmYj_Tj(QWidget* parent = nullptr);

  QGroupBox *fraButton, *fraDate;
  QPushButton *cmdMemo, *cmdRefresh, *cmdSave, *cmdSeek, *cmdPrint, *cmdQuit, *cmdMemoCancel;
  QLabel *lblDate, *lblDate2;
  QDateEdit *DTPicker1, *DTPicker2;
  grid::Grid* Grid2;
  QFrame* picMemo;

  uint8_t myState = 0;  // set before loading: 0 calculation, other history

  void cmdMemo_Click();
  void cmdRefresh_Click();
  void cmdSave_Click();
  void cmdSeek_Click();
  void cmdPrint_Click();
  void DTPicker1_Change();
  void DTPicker1_LostFocus();
  void Grid2_Click(int col, int row);

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
};

void openTjWindow(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
