#pragma once
// The current-accounts window: holders on the left (list, details, search), the entry list
// with running balances, totals and filters on the right, and the floating entry panel.
// State 0 customer accounts (holders in cards), 1 fund accounts (holders in tAccounts).
#include "db/Error.h"
#include "ui/Form.h"
#include "zk_Zj_Ocx/mdlEntries.h"
#include "zk_Zj_Ocx/mdlZj.h"

#include <QPoint>
#include <QPointer>
#include <utility>
#include <vector>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTabWidget;

namespace grid {
class Grid;
}

namespace zk_Zj_Ocx {

class frmZj : public ui::Form {
  Q_OBJECT
 public:
  explicit frmZj(ZjContext context, QWidget* parent = nullptr);
  ~frmZj() override;

  // The parts of the window that hold typed work of their own, each saved apart: the entry
  // panel while it adds or changes an entry, the holder details while a holder is added or
  // changed, and the holder memo.
  enum InputPart { kPanelInput = 1, kHolderInput = 2, kMemoInput = 4, kAllInput = 7 };
  bool hasUnsavedInput() const override;

  int State() const { return state_; }
  // 9: customers, loaded at once on the card myTaskID with myName searched; 10, 11: 0, 1.
  void setState(int value);

  const ZjContext& context() const { return ctx_; }
  const ZjRights& rights() const { return rights_; }
  QString voucherPatternText() const { return voucherPattern_; }
  qint64 holderKey() const { return khKey_; }

  // Holders.
  void loadHolders(const Cond& condition);
  void showHolder(int row);
  Cond getHolderFilter() const;
  void mnuKhManage_Click(int index);
  void cmdKhSave_Click();
  void cmdKhCancel_Click();
  void cmdKhSeek_Click();
  void cmdKhMemo_Click();
  void cmdCancel_Click();
  void cmdSave_Click();
  void mnuKhContact_Click();
  void cboKhOrder_Click();
  void chkSeek2_Click();
  void Grid1_HeaderClick(int col);

  // Entries.
  EntryFilterInput filterInput() const;
  Cond getEntryFilter() const;
  void loadEntries(const Cond& filter);
  void cmdAcntRefresh_Click();
  void SSTab2_Click(int previousTab);
  void arrangeEntryPanels();
  void resetEntryView();

  // Entry panel.
  void cmdAction_Click(int index);
  void cmdAcntSave_Click();
  void cmdAcntCancel_Click();
  void showEntry(int row);
  void clearEntry();
  void lockEntryFields(int mode);
  void optType2_Click();
  void chkAcntInit_Click();
  void chkAcntName_Click();
  void cboHb_Click();
  void dtpAcntDate_LostFocus();
  void showChecker(const QString& name);
  void selectFundItem(qint64 key);
  int panelMode() const { return mode_; }
  qint64 entryKey() const { return entryKey_; }

  // Printing.
  void cmdPrint_Click();
  void cmdKhPrint_Click();
  void gotoPrint(grid::Grid* GridPass, const QString& TableName, const QString& TableType, const QString& eNumber);

  // --- controls (names as the window's own)
  QFrame* shaTop;
  std::array<QPushButton*, 5> cmdAction{};
  QPushButton *cmdPrint, *cmdExit, *cmdManage, *cmdKhMemo, *cmdKhPrint;
  QMenu* mnuKh;
  std::array<QAction*, 4> mnuKhManage{};
  QAction *mnuSep1, *mnuKhContact;

  QTabWidget* SSTab1;
  grid::Grid* Grid1;
  QFrame* fraOrder;
  QLabel *lblKhOrder, *lblKhTotal;
  QComboBox* cboKhOrder;
  std::array<QRadioButton*, 3> OptSelect{};
  QCheckBox* chkSeek2;
  QFrame* Frame1;
  std::array<QLabel*, 11> lblAcnt{};
  std::array<QLineEdit*, 11> txtAcnt{};
  std::array<QRadioButton*, 4> optKhType{};
  QPushButton *cmdKhSave, *cmdKhCancel;
  QFrame* fraSeekKh;
  std::array<QCheckBox*, 7> chkSeek{};
  std::array<QLineEdit*, 7> txtSeek{};
  std::array<QRadioButton*, 4> optSeek{};
  QPushButton* cmdKhSeek;
  QPlainTextEdit* txtSeekMsg;

  QTabBar* SSTab2;
  QFrame* fraTab2;
  grid::Grid* Grid2;
  QFrame* fraTotal;
  std::array<QLabel*, 6> lblTotal{};
  std::array<QLineEdit*, 6> txtTotal{};
  QComboBox* cboHb2;
  QFrame* fraFilter;
  std::array<QCheckBox*, 2> chkDate{};
  std::array<QDateEdit*, 2> dtpDate{};
  std::array<QCheckBox*, 2> chkVerify{};
  std::array<QCheckBox*, 3> chkID{};
  std::array<QLineEdit*, 3> txtID{};
  QCheckBox* chkBrief;
  QLineEdit* txtBrief;
  std::array<QCheckBox*, 3> chkUser{};
  std::array<QLineEdit*, 3> txtUser{};
  QPushButton* cmdAcntRefresh;
  QFrame* fraKhMemo;
  QLabel *lblKhMemo, *lblKhName;
  QPlainTextEdit* txtKhMemo;
  QPushButton *cmdSave, *cmdCancel;

  // Entry panel.
  QFrame* picAcnt;
  QLabel *lblAcntTitle, *lblSHR;
  QFrame* shpSHR;
  QPushButton *cmdTitleClose, *cmdAcntSave, *cmdAcntCancel;
  std::array<QLabel*, 12> lblAcnt2{};
  std::array<QLineEdit*, 10> txtAcnt2{};
  std::array<QRadioButton*, 3> optType2{};
  QDateEdit* dtpAcntDate;
  QComboBox *cboHb, *cboDoneMan, *cboAcntName;
  QLineEdit* txtHbRate;
  QCheckBox *chkAcntName, *chkAcntInit;

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  bool saveTypedInput() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Asks "是否保存?" about what is typed in these parts; true when it may be dropped (nothing
  // typed, saved, or 否), the parts then counting as untyped.
  bool confirmDropParts(int parts);
  void inputTypedIn(QWidget* box);
  void partSaved(int part);
  bool saveEntry();
  bool saveHolder(bool asked);
  bool saveMemo();
  // The panel takes what the entry holds now (after a save was declined).
  void rereadEntry();
  // The grid row of the entry with that key; 0 when it is not listed.
  int entryRowOf(qint64 key) const;
  // Modify, delete and audit as the entry of that grid row allows them.
  void entryRowRights(const QString& checker);
  QString entryCaption(const QString& column) const;
  QString entryValueText(const QString& column, const QString& text) const;
  void buildHolderSide();
  void buildEntrySide();
  void buildEntryPanel();
  void setCaptions();
  void setGridHeaders();
  void applyRights();
  void layoutWindow();
  void getListJBR(int index);
  void getListAcnt();
  void fillCurrencies();
  QString holderWord() const;
  int holderKindSelected() const;
  void lockHolderBoxes(bool locked);
  void showHolderMemo();
  // A list that could not be read: said, with the server named when it is out of reach.
  void listFailed(const db::Error& e);
  EntryValues panelValues() const;
  // A save refuses what leaving its boxes refuses: false, with the box named and the focus
  // in it, when one holds a quote.
  bool boxesTakeTheirText(const std::vector<std::pair<QLineEdit*, QString>>& boxes);
  bool entryAuditable() const;
  // What the entry list holds, as its print names it: the date range and the holders.
  QString entryRangeText() const;
  QString entryHoldersText() const;
  QString linkCaption() const;

  ZjContext ctx_;
  ZjRights rights_;
  int state_ = 0;
  QString voucherPattern_;
  qint64 khKey_ = 0;
  Cond holderSearch_{QStringLiteral("1=1"), {}};
  int pendingKh_ = 0;  // 1 add, 2 modify, 3 delete
  int sortCol1_ = 0;
  bool sortAsc1_ = true;
  int sortCol2_ = 0;
  bool sortAsc2_ = true;
  int currentTab2_ = 0;
  bool loadingMemo_ = false;

  // Entry panel state.
  int mode_ = 0;
  qint64 entryKey_ = 0;
  qint64 panelHolder_ = 0;
  qint64 fundKey_ = 0;
  QString shownHolderName_, shownAcntNo_, shownChecker_, proposedNo_, shownMoneyCode_;
  // The entry as the panel showed it: what a save compares with what is stored now.
  EntryTexts shownTexts_;
  int typedParts_ = 0;
  int askParts_ = kAllInput;
  // The voucher number could not be proposed when the date was left: the save takes it.
  bool voucherPending_ = false;
  QPoint dragFrom_;
  // The box whose leaving was refused last, with the text refused: the save that the same
  // click or shortcut starts says nothing more.
  QPointer<QLineEdit> leaveRefused_;
  QString leaveRefusedText_;
};

}  // namespace zk_Zj_Ocx
