#pragma once
// The work-group window "班组设计": a group's members and its shift list, browsed, or
// edited in member editing or shift editing.
#include "ui/Form.h"

#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zk_Kq_Ocx {

class frmKqBzSet : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqBzSet(QWidget* parent = nullptr);

  QPushButton* cmdBzSet;
  QPushButton* cmdBcTimeSet;
  QPushButton* cmdMemo;
  QPushButton* chkBzStaff;  // toggles
  QPushButton* chkBcSet;
  QPushButton* cmdQuit;
  QGroupBox* fraBz2;
  QComboBox* cboDept2;
  QListWidget* lstDept2;
  QGroupBox* fraBc2;
  QListWidget* lstBc2;
  QGroupBox* fraBz;
  QComboBox* cboBz;
  QListWidget* lstBz;
  QListWidget* lstBc;
  QPushButton* cmdSel;
  QPushButton* cmdSelAll;
  QPushButton* cmdunSel;
  QPushButton* cmdunSelAll;
  QPushButton* cmdBcSel;
  QPushButton* cmdBcSelAll;
  QPushButton* cmdBcUnSel;
  QPushButton* cmdBcUnSelAll;
  QPushButton* cmdBzOk;
  QPushButton* cmdBcOk;
  QPushButton* cmdCancel;
  QFrame* picMemo;
  QPlainTextEdit* txtMemo;
  QPushButton* cmdMemoCancel;

  // The group code type (the combo's Tag) and the saved shift list (lstBc's Tag).
  QString groupType() const { return groupType_; }
  QString savedShifts() const { return savedShifts_; }

  void cmdBzSet_Click();
  void cmdBcTimeSet_Click();
  void cmdMemo_Click();
  void cmdMemoCancel_Click();
  void chkBzStaff_Click();
  void chkBcSet_Click();
  void cmdQuit_Click();
  void cboBz_Click();
  void cboDept2_Click();
  void cmdSel_Click();
  void cmdSelAll_Click();
  void cmdunSel_Click();
  void cmdunSelAll_Click();
  void cmdBcSel_Click();
  void cmdBcSelAll_Click();
  void cmdBcUnSel_Click();
  void cmdBcUnSelAll_Click();
  // False when nothing was stored (no group chosen, or the save failed).
  bool cmdBzOk_Click();
  bool cmdBcOk_Click();
  void cmdCancel_Click();

 protected:
  void Form_Load() override;
  // The editing under way saves its lists: the members or the shift list.
  bool saveTypedInput() override;

 private:
  // A list move that changed the target counts as typed work.
  void moved(QListWidget& target, const std::function<void()>& move);
  void loadGroupMembers();
  void loadGroupShifts();
  void fillChosenShifts(const QString& text);
  void showMemberTools(bool on);
  void showShiftTools(bool on);
  void setEditLock(bool editing);
  void fillGroups();
  QString groupType_;
  QString savedShifts_;
  int shownGroup_ = -1;  // the group the lists show
};

// Shows the work-group window modally.
void openGroupWindow();

}  // namespace zk_Kq_Ocx
