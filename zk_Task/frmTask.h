#pragma once
// The task manager and reminder window frmTaskMain: the tree of entries or events, the
// filter, settings and customer tabs, the entry and notes panes, and the birthday list.
#include "ui/DateBox.h"
#include "ui/Form.h"
#include "zk_Task/mdlTaskMain.h"

#include <QPointer>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace grid {
class Grid;
}

namespace zk_Task {

class frmTaskMain : public ui::Form {
  Q_OBJECT

 public:
  explicit frmTaskMain(QWidget* parent = nullptr);
  ~frmTaskMain() override;

  void setTaskAlert(int16_t mode) { TaskAlert = mode; }
  int16_t taskAlert() const { return TaskAlert; }
  // Nodes of the tree, all levels.
  int nodeCount() const;

  // Top bar.
  QLabel* lblBirth;
  QPushButton *cmdSeek, *cmdAdd, *cmdChange, *cmdDel, *cmdDone, *cmdPrint, *cmdExit;
  QTreeWidget* tvwTask;
  grid::Grid* Grid1;
  QTabWidget* SSTab1;
  // Tab 0: the filter.
  ui::DateBox* DTPicker0;  // may be empty
  QDateEdit* DTPicker1;
  QLineEdit *txtTitle0, *txtContent0, *txtComp, *txtName0, *txtJBR0, *txtUser0, *txtBirthDay0;
  QComboBox* cboState;
  QCheckBox* chkBirthDay0;
  QLabel *lblDate0, *lblTitle0, *lblContent0, *lblUser0, *lblJBR0, *lblName0, *lblDone0;
  // Tab 1: the settings.
  std::array<QCheckBox*, 3> chkType;
  QCheckBox *chkEvent, *chkBirthDay, *chkStartup, *chkJbr;
  QComboBox* cboOrder;
  std::array<QRadioButton*, 2> optJbr;
  QPushButton *cmdItemSet, *cmdPrintDesign;
  // Tab 2: the customer.
  QLineEdit* txtCompSeek;
  QLabel* lblCompNote;
  QComboBox* cboComp2;
  QLineEdit* txtAddress;
  std::array<QPushButton*, 8> cmdContact;  // company phone, home phone, mobile, fax, mails, webs
  std::array<QLineEdit*, 8> txtContact;
  QLineEdit* txtName2;
  QComboBox* cboWay;
  // Entry pane.
  QWidget* fraEntry;
  QLineEdit* txtTitle2;
  QDateEdit* DTPicker2;
  QPlainTextEdit* txtTaskCon;
  QComboBox* cboDone2;
  QLineEdit* txtUser2;
  QComboBox* cboJbr2;
  // Notes pane.
  QWidget* fraNotes;
  QComboBox* cboType2;
  QScrollArea* scrNotes;
  std::array<QLineEdit*, 6> txtOther;
  QPushButton *cmdSave, *cmdCancel;
  std::array<QLabel*, 15> lblList2;
  QMenu* mnuPopup;

  int32_t currentID = 0;
  int currentType = 0;
  int editAction = 0;
  int editType = 0;

  // Tree and lists.
  void buildTaskTree(const TaskFilter& filter);
  void buildEventTree();
  FilterInput filterInput() const;
  // The filter panel's condition for the task database's engine.
  TaskFilter currentFilter() const;
  void chkEvent_Click();
  void loadBirthdayList(int days);
  void chkBirthDay0_Click();
  // Entries.
  void tvwTask_NodeClick(QTreeWidgetItem* node);
  void showCurrentEntry();
  void showEntryDetail();
  void showEventDetail();
  void clearEntry();
  void beginNewEntry(int type);
  void beginChange();
  void openTaskSet(int16_t id);
  bool saveEntry();
  void cmdSave_Click();
  void cmdCancel_Click();
  void deleteEntry(int kind);
  void setEntryDone(int how);
  void cmdAdd_Click();
  void cmdChange_Click();
  void cmdDel_Click();
  void cmdDone_Click();
  void cmdPrint_Click();
  void cmdExit_Click();
  void advancedQuery();
  void generateEvent();
  bool allowed(int operation);
  // Customer.
  int fillCustomerList(const QString& condition, const db::Params& params = {});
  void showCustomer(int64_t key);
  void clearCustomer();
  void txtCompSeek_Search();
  void cboComp2_Click();
  void cboWay_Click();
  void openContact(int index);
  // Captions, lock, print.
  void setEntryLocked(bool locked);
  void loadFieldCaptions();
  void setLanguageTexts();
  void printTaskEntry(int level);

 protected:
  // 是 to "是否保存?": the entry being added or changed is saved as its save button saves it.
  bool saveTypedInput() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillHandlerList(int source);
  void layoutPanes();
  QString model() const;
  QTreeWidgetItem* nodeOf(const QString& key) const;
  QTreeWidgetItem* lastEntryNode() const;
  void setNodeState(QTreeWidgetItem* node, char state);
  void showNodeMenu(const QPoint& at);
  void showButtonMenu(QPushButton* button);
  void titleFromCustomer();
  void openListPrint();

  int16_t TaskAlert = 1;
  QString baseCaption_;
  QString lastEntryKey_;
  QString editKey_;  // the node selected when the editing began
  bool jbrAtLoad_ = false;
  bool loading_ = false;
  int64_t customerKey_ = 0;  // the current customer's card key
  // The login values the window was opened with: a later entry call for another user
  // does not change what an open window works on.
  QString userName_, zgName_, myPower_;
  int16_t alertType_ = 0;
  bool advancedAllowed_ = true;
  QPointer<ui::Form> askWindow_;
};

// Opens the task manager in the state of the run mode (0 reminder, 1 task manager,
// 9 customer visits) with the show style; an open window is brought forward instead.
void openTaskManager(int16_t runMode, int16_t showMode);
// The open task manager window, or nullptr.
frmTaskMain* taskManager();

}  // namespace zk_Task
