#pragma once
// The staff scheduling window "职员排班设计": the in-service staff with their fixed shift
// lists and rotation rules, and the day-by-day schedule and overtime of the current
// attendance period, each in the mode that State opens it in.
#include "ui/Form.h"

#include <QDate>
#include <QPointF>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace grid {
class Grid;
}
namespace ui {
class KeyedTree;
}

namespace zk_Kq_Ocx {

class frmKqArrange : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqArrange(QWidget* parent = nullptr);

  // 0 browse, 1 fixed shifts, 2 rotation rules, 3 month schedule, 4 overtime, -3 schedule view.
  int16_t State = 0;

  // Top bar.
  QFrame* picTop;
  QPushButton* cmdStaffSet;
  QPushButton* cmdABCSet;
  QPushButton* cmdArrange;
  QPushButton* cmdOvertime;
  QPushButton* cmdPrint;
  QPushButton* CmdQuit;
  // List area.
  QFrame* picList;
  QLabel* lblDept;
  QComboBox* cboDept;
  QLabel* lblGroup;
  QComboBox* cboGroup;
  QLabel* lblBc;
  QComboBox* cboBc;
  ui::KeyedTree* Tree1;
  QFrame* shpGrid;
  grid::Grid* Grid1;
  QCheckBox* chkTotalMan;
  QCheckBox* chkExpand;
  QPushButton* cmdAbcOk;
  QPushButton* cmdReload;
  QPushButton* cmdOvertimeOk;
  QPushButton* cmdOvertimeCancel;
  QPushButton* cmdSave;
  QPushButton* CmdCancel;
  // Right panel.
  QFrame* picRight;
  QComboBox* cboYear;
  QComboBox* cboMonth;
  QPushButton* cmdBcRead;
  QPlainTextEdit* Text1;
  // The rotation box.
  QFrame* picAbc;
  QLabel* lblMove;
  QPushButton* cmdTitleClose;
  QLabel* lblCode2;
  QLabel* lblName2;
  QLabel* lblDept2;
  QLabel* lblGroup2;
  QComboBox* cboAbc;
  QDateEdit* dtpAbc;
  QLabel* lblWeek;
  QCheckBox* chkClear;
  QCheckBox* chkOnSameDept;
  QCheckBox* chkOnSameGroup;
  QPushButton* cmdSaveArrange;
  QPushButton* cmdAbcCancel;

  int workMode() const { return workMode_; }
  bool gridChanged() const { return gridChanged_; }
  QDate periodStart() const { return periodStart_; }
  QDate periodEnd() const { return periodEnd_; }
  // The first day column: the column count less the days of the period after its first.
  int firstDayCol() const;

  void loadStaffList(const QString& deptText, const QString& groupText, const QString& shiftText, bool reload);
  void afterStaffListLoad();
  void clearChangeMarks();
  bool isValidShiftText(const QString& text) const;
  void enterGridMode();
  void showRotationBox();
  void layoutListArea();
  void showCurrentRow();
  void setShiftColumnEditable(bool locked);
  void fillRuleList();
  void addDayColumns(bool locked);
  void showDayColumns(bool hidden);
  void loadMonthSchedule();
  bool applyRuleToRow(const QDate& start, int row, const QString& rule);
  bool applyFixedShiftToRow(int row, const QString& text);
  void paintOvertimeCells(bool registerIt);
  bool writeOvertimeFlags(bool registerIt);

  void cmdStaffSet_Click();
  void cmdABCSet_Click();
  void cmdArrange_Click();
  void cmdAbcOk_Click();
  void cmdReload_Click();
  void cmdOvertimeOk_Click();
  void cmdOvertimeCancel_Click();
  void cmdPrint_Click();
  void CmdQuit_Click();
  void CmdCancel_Click();
  void cmdSave_Click();
  void cmdBcRead_Click();
  void cboDept_Click();
  void cboGroup_Click();
  void cboBc_Click();
  void Tree1_NodeClick(const QString& key);
  void chkTotalMan_Click();
  void chkExpand_Click();
  void Grid1_Change(int col, int row);
  void Grid1_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  void cboAbc_Change();
  void cboAbc_LostFocus();
  void dtpAbc_Change();
  void chkClear_Click();
  void chkOnSame_Click();
  // False when the question was cancelled or the save failed.
  bool cmdSaveArrange_Click();
  void cmdAbcCancel_Click();

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // 排班存盘 of the mode, or the rotation box's 保存.
  bool saveTypedInput() override;

 private:
  // A change in the rotation box: its 保存 is enabled, and it is typed work unless the box
  // is being filled with a row.
  void rotationEdited();
  // The rotation box holds an employee's rule changed and not saved.
  bool rotationPending() const;
  void setWindowCaption();
  void initListColumns();
  void fillDeptTree();
  void reloadWithFilters(bool reload);
  void markRowChanged(int row);
  // The save of cmdSave for the mode; false when faults or a failure kept the edits.
  bool saveChanges();
  bool saveFixedShiftRows();
  bool saveMonthRows();
  void enterOvertimeMode();
  void enterScheduleView();
  void markRowApplied(int row);
  QDate dayOfCol(int col) const;
  void setOvertimeButtons(int col, int row);
  void registerOvertime(bool registerIt);
  void setWeekLabel();
  void setTopButtons(bool on);

  int workMode_ = 0;
  bool scheduleLoaded_ = false;
  bool gridChanged_ = false;
  bool showingRow_ = false;  // showCurrentRow fills the rotation box
  QDate periodStart_;
  QDate periodEnd_;
  QPointF dragAnchor_;
  bool dragging_ = false;
};

// Shows the scheduling window modally in that State.
void openArrangeWindow(int16_t state);

}  // namespace zk_Kq_Ocx
