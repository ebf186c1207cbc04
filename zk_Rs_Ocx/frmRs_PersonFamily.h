#pragma once
// The family page: the employee's family members on the detail frame, and the spouse's
// data in one tRsBasic_P row, active only for a married employee.
#include "zk_Rs_Ocx/frmRs_PersonPage.h"

#include <array>

class QLineEdit;

namespace zk_Rs_Ocx {

class DateTextBox;

class frmRs_PersonFamily : public frmRs_PersonPage {
  Q_OBJECT

 public:
  explicit frmRs_PersonFamily(int editState, QWidget* parent = nullptr);

  grid::Grid* Grid1;
  QLabel* lblSpouse;       // the heading "配偶情况"
  QLabel* lblMarryInform;  // the marital hint; married() is its tag
  std::array<QLabel*, 10> lblName{};
  std::array<QLineEdit*, 10> TxtName{};
  grid::Grid* Grid2;  // the hidden spouse print grid

  bool married() const { return married_; }
  // The spouse column of box index (fpName ... fpDw).
  static QString spouseColumn(int index);

  void cmdPrint_Click() override;
  void lblName_DblClick(int index);
  void lblName_RightClick(int index);
  // Fills the spouse print grid from the labels and boxes.
  void fillSpouseGrid();

 protected:
  void Form_Load() override;
  void layoutPage() override;
  void printOption(int index) override;
  bool savePage() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Stores the spouse row in one transaction; false after "存盘错误!".
  bool saveSpouse();
  bool married_ = false;
  DateTextBox* spouseBirthday_;
  QString birthdayRead_;   // the spouse's birth date as stored
};

void openPersonFamily(int editState);

}  // namespace zk_Rs_Ocx
