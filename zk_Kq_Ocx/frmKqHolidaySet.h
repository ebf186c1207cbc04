#pragma once
// The holiday window "假日登记管理": the holiday types as a tree with their memo, the
// registrations of the selected type, and one floating editor panel for a type or a
// registration.
#include "ui/Form.h"
#include "zk_Kq_Ocx/mdlKqHoliday.h"

#include <QDate>
#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace grid {
class Grid;
}
namespace ui {
class KeyedTree;
}

namespace zk_Kq_Ocx {

class KqTimeBox;

class frmKqHolidaySet : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqHolidaySet(QWidget* parent = nullptr);

  // 1 lists the period's registrations as the window opens.
  void setState(uint8_t state) { state_ = state; }

  // top bar
  QPushButton* comOpen;
  QPushButton* ComAdd;
  QPushButton* comChg;
  QPushButton* ComDel;
  QPushButton* CmdQuit;
  // left frame
  QFrame* fraLeft;
  QLabel* lblType;
  QPushButton* CmdAdd;
  QPushButton* cmdChg;
  QPushButton* CmdDel;
  QPushButton* cmdPrint;
  ui::KeyedTree* Tree1;
  QCheckBox* chkNoListCode;
  QPushButton* cmdDetail;
  // right frame
  QFrame* fraRight;
  QLabel* lblRight;
  QCheckBox* chkDate1;
  QDateEdit* dtpMyDate1;
  QDateEdit* dtpMyDate2;
  QComboBox* cobWhich1;
  QPushButton* cmdSeek;
  grid::Grid* Grid1;
  QPlainTextEdit* Text1;
  QPushButton* cmdPosOk;
  QPushButton* cmdPosCancel;
  // editor panel
  QFrame* picEdit;
  QLabel* lblTitle;
  QPushButton* cmdClose;
  QFrame* fraType;
  QLineEdit* TxtCode;
  QLineEdit* TxtName;
  QLineEdit* txtNumber;
  QPushButton* cmdColor;
  QCheckBox* Check1;
  QFrame* fraScope;
  QComboBox* cobHoliday;
  QComboBox* cobWhich;
  QLabel* lblDept2;
  QComboBox* cobDept2;
  QLabel* lblGroup2;
  QComboBox* cobGroup2;
  QLabel* lblRsCode2;
  QLineEdit* txtRsCode2;
  QPushButton* cmdStaff;
  QLabel* lblRsName2;
  QLineEdit* txtRsName2;
  QFrame* fraMiddle;
  QComboBox* cobWay;
  QLineEdit* txtMonth1;
  QLabel* lblMonth1;
  QLineEdit* txtDay1;
  QLabel* lblDay1;
  QComboBox* cobWeek;
  QLabel* lblFollow;
  QLineEdit* txtDay2;
  QLabel* lblFollowDays;
  QCheckBox* chkDate;
  QDateEdit* DTPDate1;
  QDateEdit* dtpDate2;
  QCheckBox* chkTime;
  KqTimeBox* mskWorkTime0;
  KqTimeBox* mskWorkTime1;
  QFrame* fraBottom;
  QCheckBox* chkNeedOk;  // hidden: the no-punch flag carried with the row
  QPushButton* cmdSave;
  QPushButton* cmdCancel;

  // The selected type; the root selects code "" and name "ALL".
  QString selectedCode() const { return selCode_; }
  QString selectedName() const { return selName_; }
  bool hasSelection() const { return selected_; }
  int editorAction() const { return action_; }
  bool memoChanged() const { return memoChanged_; }
  uint32_t boxColor() const { return color_; }
  void setBoxColor(uint32_t color);

  void Tree1_NodeClick(const QString& key);
  void Tree1_DblClick();
  void chkNoListCode_Click();
  void cmdSeek_Click();
  void cobWhich1_Click();
  void cmdDetail_Click();
  void cmdPosOk_Click();
  void cmdPosCancel_Click();
  void Text1_Change();
  void cmdPrint_Click();
  void CmdQuit_Click();
  void CmdAdd_Click();
  void cmdChg_Click();
  void CmdDel_Click();
  void comOpen_Click();
  void ComAdd_Click();
  void comChg_Click();
  void ComDel_Click();
  void cmdSave_Click();
  void cmdCancel_Click();
  void cmdColor_Click();
  void Check1_Click();
  void cobWay_Click();
  void chkDate_Click();
  void chkTime_Click();
  void cobHoliday_Click();
  void cobWhich_Click();
  void cobDept2_Click();
  void cobGroup2_Click();
  void txtRsCode2_LostFocus();
  void cmdStaff_Click();
  // Leaving a number box: false when refused (the focus stays).
  bool txtMonth1_Validate();
  bool txtDay1_Validate();
  bool txtDay2_Validate();
  bool DTPDate1_Validate();
  bool dtpDate2_Validate();
  void mskWorkTime_Left(int index);

  void loadRegistrationList(const QString& typeCode);
  void loadHolidayRecord(const QString& table, const QString& key);
  void setMainButtons(bool enabled);
  void fillTree();

  // Typed work: a type or registration being added or changed in the panel, or the memo
  // changed; the list's filters and the tree are none.
  bool hasUnsavedInput() const override;

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The panel's 存盘(&S), or the memo's.
  bool saveTypedInput() override;

 private:
  void showTypeEditor(bool hide);
  void showRegistrationEditor(bool hide);
  void setMemoEditing(bool on);
  // False when a check refused the row or the save failed.
  bool saveType();
  bool saveRegistrationRow();
  bool savePanel();
  // Hides the panel, as 取消>> does once nothing is left to ask about.
  void closePanel();
  void openRegistration(int action);
  HolidayCycle panelCycle() const;
  int scopeIndex() const;
  void arrange();
  bool leaveBox(QLineEdit* box, CycleBox kind);
  std::optional<QString> monthTold_;  // the month box's text last refused with its message
  bool cycleBoxesTakeTheirText();

  uint8_t state_ = 0;
  QString myTable_;
  QDate periodStart_;
  QDate periodEnd_;
  bool selected_ = false;
  QString selCode_;
  QString selName_;
  int target_ = 0;  // 0 type, 1 registration
  int action_ = 0;  // 0 view, 1 add, 2 change
  QString pinnedCode_;  // the type opened for change
  QString pinnedName_;
  int64_t regId_ = 0;
  bool memoChanged_ = false;
  bool loading_ = false;
  uint32_t color_ = 0xFFFFFF;
  // Stored values of a loaded registration that its lists do not offer: kept until the
  // user picks another.
  QString keptTypeCode_;
  QString keptTypeName_;
  QString keptBmCode_;
  QString keptBzCode_;
};

// Shows the holiday window modally with that State.
void openHolidayWindow(uint8_t state);

}  // namespace zk_Kq_Ocx
