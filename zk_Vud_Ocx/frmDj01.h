#pragma once
// "仓库明细查询": bills or bill lines of a type under the ticked filters, the starting point
// for opening, adding, changing, deleting, approving and converting bills; in pick mode
// ("单据调入") the bill window takes the number of a chosen bill from it.
#include "ui/DateBox.h"
#include "ui/Form.h"
#include "zk_Vud_Ocx/mdlDjList.h"

#include <QString>
#include <array>
#include <cstdint>
#include <map>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace grid {
class Grid;
}

namespace zk_Vud_Ocx {

struct WindowRequest;

class frmDj01 : public ui::Form {
  Q_OBJECT

 public:
  explicit frmDj01(QWidget* parent = nullptr);
  ~frmDj01() override;

  // The role: one type (below 99), all types (99), pick mode (wanted type + 200). Written
  // before the window is prepared; the get answers the type whose settings are in force.
  void setInvType(int16_t value);
  int16_t invType() const { return curInvType; }

  // Pick-mode results: the chosen bill's number ("" when left by "退出>>") and 1 when it
  // was chosen among the closed months' bills.
  QString DjCode;
  uint8_t DjJz = 0;

  int16_t invMode = 0;
  int16_t curInvType = 0;
  QString djTable;       // family of the last query built
  int32_t lastInvID = 0;  // the bill last handed to the bill window
  uint8_t autoApprove = 0;

  // Top bar.
  QWidget* picTop;
  QPushButton* cmdCpKc;
  std::array<QPushButton*, 5> CmdAction{};  // open, add, change, delete, approve
  QPushButton *cmdPrint, *cmdQuit;
  // Tabs: bills, bill lines, filters.
  QTabWidget* SSTab1;
  grid::Grid *Grid1, *Grid2;
  QPushButton *cmdSelect, *cmdList, *cmdSeekCancel;
  // Filters.
  std::array<QRadioButton*, 3> optSelect{};
  QCheckBox *chkInvType, *chkCrType, *chkDate, *chkDh, *chkDd, *chkKh, *chkZy, *chkHb, *chkJz, *chkDj, *chkDjMx;
  QComboBox *cboInvType, *cboCrType, *cboHb;
  std::array<QDateEdit*, 2> dtpDate{};   // the end date [1] is a ui::DateBox: it may be empty
  ui::DateBox* dtpEnd_ = nullptr;
  QLabel* lblTo;
  std::array<QCheckBox*, 3> chkJbr{};
  std::array<QLineEdit*, 3> txtJbr{};
  QLineEdit *txtDh, *txtDd, *txtKh, *txtZy;
  std::array<QCheckBox*, 2> chkCk{};
  std::array<QComboBox*, 2> cboCk{};
  std::array<QCheckBox*, 5> chkCp{};
  std::array<QLineEdit*, 5> txtCp{};
  std::array<QCheckBox*, 2> chkBz{};
  std::array<QLineEdit*, 2> txtBz{};
  std::array<QCheckBox*, 2> chkPrice{};  // 0 unit price, 1 bill total
  std::array<QComboBox*, 2> cboPrice{};
  std::array<QLineEdit*, 2> txtPrice{};
  // Menus: approval, and the conversions by bill type.
  QMenu* mnuSh;
  std::map<int16_t, QMenu*> convertMenus;

  // The filter page as the statement builder reads it.
  DjListFilter listFilter() const;
  // Builds the statement of the filters and remembers its family.
  DjListQuery buildListSql();
  // False after telling the user when the query failed; the grid is then left empty.
  bool fillListGrid(const DjListQuery& query);
  void setListColumns();
  void setActionButtons(bool show);
  bool loadInvSetRow(int16_t type);
  void loadInvSysSettings();
  void initListGrids();
  void pickBill(int row);
  // Hands the selected bill (or a new one) to the bill window; action 5 unapproves.
  void openDjForm(uint8_t action, int16_t type, int16_t srcType, int16_t listFlag);
  // The conversion menu of the bill type; nullptr for a type without one.
  QMenu* conversionMenu(int16_t type) const;
  // Runs when the window becomes active: first shown, or back from a window opened here.
  void Form_Activate();

  void cmdList_Click();
  // The query of "查询(&Q)"; warnEmpty false while the window is prepared, so that a list
  // role opens on its (empty) list before the user chose any filter.
  void runList(bool warnEmpty);
  void cmdSeekCancel_Click();
  void cmdQuit_Click();
  void cmdSelect_Click();
  void cmdPrint_Click();
  void cmdCpKc_Click();
  void CmdAction_Click(int index);
  void Grid1_DblClick(int col, int row);
  void Grid2_DblClick(int col, int row);
  // A right button over the bills grid: the conversion menu of that row's type.
  void Grid1_RightClick(int row, const QPoint& globalPos);
  void CmdAction_RightPress(int index, const QPoint& globalPos);
  void chkInvType_Click();
  void cboInvType_Click();
  void chkDate_Click();
  void chkCrType_Click();
  void chkJz_Click();
  void chkDj_Click();
  void chkDjMx_Click();
  void SSTab1_Click(int previousTab);
  void Grid_RowHeightChange(grid::Grid* grid, int row);

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layoutControls();
  void layoutFilters();
  void layoutPages(QWidget* page = nullptr);
  void buildMenus();
  grid::Grid* listGridInView() const;
  QString typeNameOfItem() const;
  int16_t chosenType() const;
  void fillCurrencies();
  bool activated_ = false;
  bool fillingCombo_ = false;
  bool settingHeights_ = false;
  int qtyDecimals_ = 0, priceDecimals_ = 0;
};

// The dispatcher's opener of actions 11 (bills) and 12 (bill lines).
void openDj01Window(const WindowRequest& request);
// Pick mode for the bill window: the number of a chosen bill of the type ("" when none)
// and whether it came from the closed months.
QString pickDj(int16_t billType, uint8_t* closed);

}  // namespace zk_Vud_Ocx
