#pragma once
// "基本资料": one employee's main record (tRsBasic) in 52 captioned cells, the photo, the
// offers of a transfer order when the department or branch changes, and its save.
// editState 0 browses, 1 adds (the page stays open for the next employee), 2 changes the
// employee in curStaffCode.
#include "ui/Form.h"
#include "zk_Rs_Ocx/mdlRsBasic.h"

#include <QByteArray>
#include <QString>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace zk_Rs_Ocx {

class DateTextBox;

class frmRs_PersonBasic : public ui::Form {
  Q_OBJECT

 public:
  explicit frmRs_PersonBasic(QWidget* parent = nullptr);

  int editState = 0;
  int newStaffState = 1;  // fzt of an added employee

  std::array<QLabel*, kBasicCells> Label2{};
  std::array<QLineEdit*, kBasicCells> Text2{};  // nullptr at the list positions
  // Null until made: the event filter runs while the form is still being built.
  QComboBox *ComSex{}, *Comhy{}, *Comxz{}, *cboRz{}, *Comzf{}, *ComGz{}, *ComBm{}, *CobFunit{}, *Combo1{};
  QLabel* Image1{};
  QMenu* mnuPic{};
  QPushButton *cmdOK{}, *cmdCancel{};

  // The editor of a position: its text box or its list.
  QWidget* cell(int pos) const;
  // A cell's text as the save takes it.
  QString cellText(int pos) const;
  QString deptCode() const { return bmCode_; }
  QByteArray shownPhoto() const { return shownPhoto_; }

  void cmdOK_Click();
  void cmdCancel_Click();
  void Text2_GotFocus(int pos);
  void Text2_LostFocus(int pos);
  void Label2_DblClick(int pos);
  void Label2_RightClick(int pos);
  void ComBm_Click();
  void CobFunit_Click();
  void cboRz_Click();
  void mnuPicEdit_Click();
  void mnuPicDel_Click();

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool saveTypedInput() override;

 private:
  // The save of 存盘; false when a check refused it or it failed (the page keeps what it shows).
  bool saveRecord();
  void loadBasicRecord();
  void lockBasicFields();
  void chooseDept(int index);
  void fillPosts();
  void openTransferOrder(bool departmentMove);
  void showPhoto();
  void moveFocus(int pos, int step);
  // Says text and puts the cursor in the cell of pos; answers false, for the save.
  bool refuse(const QString& text, int pos, bool select);
  // A date cell holding, or about to take, a text that is no date and was not so read.
  bool typedNoDate(int pos) const;
  bool typedNoDate(int pos, const QString& text) const;

  // Shows a value another station stored in the cell of its position.
  void showStored(const BasicConflict& c);
  bool askOverwrite(const std::vector<BasicConflict>& conflicts);

  std::optional<BasicRead> read_;  // the employee's row as loaded
  // The cells that take only dates; the birth and hire dates until the dictionary is read.
  std::array<bool, kBasicCells> dateCells_ = [] {
    std::array<bool, kBasicCells> a{};
    a[3] = a[25] = true;
    return a;
  }();
  // The watch of each date cell: its leave check and its Esc.
  std::array<DateTextBox*, kBasicCells> dateBoxes_{};
  bool moveOffer_ = false;
  QString bmCode_, bmName_;  // fBmCode and fBmName, always of one tRs_Bm row
  QString oldBmName_, oldUnit_, oldPost_;
  BasicRecord::Photo photo_ = BasicRecord::Photo::Keep;
  QByteArray photoBytes_;   // the chosen picture file's bytes
  QByteArray shownPhoto_;
};

// Opens the page modally for curStaffCode (adding: the department named by curStaffName
// preset, added employees in newStaffState) and returns when it closes.
void openPersonBasic(int editState, int newStaffState = 1);

}  // namespace zk_Rs_Ocx
