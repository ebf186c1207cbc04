#pragma once
// The other-data page: the four free items of the current employee, captioned from the
// dictionary, kept in one tRsDetail row; and its search window, whose condition the file
// window puts on its list with tRsDetail joined as b.
#include "ui/Form.h"

#include <QString>
#include <QStringList>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Rs_Ocx {

// The captions of the four items in the language, by OrderID; "" where a row is missing.
QStringList otherDataCaptions();

class frmRs_PersonDetail : public ui::Form {
  Q_OBJECT

 public:
  explicit frmRs_PersonDetail(int editState, QWidget* parent = nullptr);

  QLabel *lblTitle, *LabCode, *LabName;
  grid::Grid* Grid1;  // 2 columns × 4 rows: captions, values
  QPushButton *cmdPrint, *cmdOK, *cmdQuit;

  void cmdOK_Click();
  void cmdPrint_Click();
  void Grid1_RightClick(int col, int row);

 protected:
  void Form_Load() override;
  bool saveTypedInput() override;

 private:
  // Stores the four values in one transaction; false after the save error.
  bool saveItems();
  int editState_;
};

class frmRs_PersonDetailSeek : public ui::Form {
  Q_OBJECT

 public:
  explicit frmRs_PersonDetailSeek(QWidget* parent = nullptr);

  std::array<QCheckBox*, 4> Check1{};
  std::array<QLineEdit*, 4> Text1{};
  QPushButton *cmdOK, *cmdCancel;

  // "" when the user did not confirm; otherwise "1=1" and one term per ticked item over
  // b.fRsDetail1..4, each pattern a "?" bound with FilterValues in order.
  QString FilterString;
  QStringList FilterValues;

  void cmdOK_Click();
  void cmdCancel_Click();
  // Leaving a search box: false, after the message, when it holds a quote.
  bool Text1_LostFocus(int index);

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Opens the other-data page for rs().curStaffCode and returns when it closes.
void openPersonDetail(int editState);

// Shows the search; true with the condition and its values when the user confirmed.
bool seekOtherData(QString& condition, QStringList& values);

}  // namespace zk_Rs_Ocx
