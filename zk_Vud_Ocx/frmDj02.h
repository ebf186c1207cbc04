#pragma once
// The bill window: one window for every bill type and opening mode. The caller sets the
// public members, then shows it modally; the whole set-up runs in Form_Load.
#include "ui/Form.h"

#include <QDate>
#include "db/Param.h"
#include "zk_Vud_Ocx/mdlDjPrint.h"

#include <QPoint>

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QWidget;

namespace db {
class Recordset;
}
namespace grid {
class Grid;
}

namespace zk_Vud_Ocx {

struct WindowRequest;

class frmDj02 : public ui::Form {
  Q_OBJECT

 public:
  explicit frmDj02(QWidget* parent = nullptr);

  uint8_t Action = 0;  // 0 view, 1 add, 2 change, 3 delete, 4 approve, 5 unapprove
  int16_t invType = 0;
  int16_t OldType = 0;
  int32_t oldInvID = 0;
  uint8_t JzState = 0;
  bool getInvSet(int16_t type);

  // Settings of the bill type (tVUD_InvSet).
  QString setName, setAutoNo, setCkName1, setCkName2;
  int16_t setTjType = 0, setKhType = 0, setWlType = 0, setZjType = 0, setCkType1 = 0, setCkType2 = 0,
          setCrType1 = 0, setDjType1 = 0, setDjType2 = 0;
  uint8_t setHb = 0, setHbSl = 0, setKc = 0, setJy = 0, setDjBack = 0, setDjDd = 0;
  // System settings (tVUD_InvSys).
  uint8_t autoApprove = 0, printAfterSave = 0, taxWay = 0;
  std::vector<bool> colFlags;

  int32_t tjCpID = 0;  // kit product of an assembly or disassembly bill; 0 = not resolved

  // Regions from top to bottom: tool strip, head, kit frame, lines, foot; two pop-up panels.
  QFrame *fraAction, *fraCommand, *fraTop, *fraLoadInv, *fraBottom;
  QFrame *shpSHR, *shpTh, *shpKh, *Shape3;
  QDateEdit* DTPicker1;
  QLineEdit *txtNo, *txtHtDd2, *txtHbRate, *txtZkl, *txtTax, *txtSum, *txtSum2, *txtSsSf;
  QComboBox *cboInvType, *cboCk, *cboCk2, *cboHb, *cboZy, *cboJbr;
  QLabel *lblKh, *lblAdd, *lblCk, *lblCk2, *lblZkl, *lblTax, *lblSum2, *lblSsSf;
  QLabel *lblDate, *lblNo, *lblHtDd2, *lblZy, *lblHb, *lblJbr, *lblSum, *lblMemo, *lblSHR, *lblTh;
  QCheckBox *chkStop, *chkTh;
  QPushButton *cmdGridSave, *cmdSave, *cmdPrint1, *cmdPrint2, *cmdQuit;
  QPushButton *cmdCp, *cmdCk, *cmdZy, *cmdLoad, *cmdCpZj, *cmdAddRow, *cmdDelRow, *cmdLoadDd2, *cmdPdTj, *cmdLoadKh2;
  std::array<QPushButton*, 2> cmdPrevNext{};
  QTextEdit* txtMemo;
  std::array<QLabel*, 2> imgMemo{};
  grid::Grid *Grid2, *Grid_Pnt;
  // Customer row.
  QLineEdit* txtKhSeek;
  QComboBox *cboKhList, *cboAdd;
  // Bill-loading strip.
  QWidget* picLoadZj01;
  QComboBox* cboInvType2;
  QLineEdit* txtNo2;
  QPushButton* cmdLoadDj2;
  // Kit frame: the kit product and the kit template.
  QWidget *picCpZj, *picLoadZj02;
  QLineEdit *txtTjCode, *txtTjName, *txtTjUnit, *txtTjCpSl, *txtTjNo2, *txtTjSl;
  QPushButton* cmdLoadTj2;
  // Stock-count panel.
  QFrame* picPdTj;
  std::array<QRadioButton*, 3> optPdTj{};
  std::array<QCheckBox*, 3> chkPdTj{};
  QPushButton *cmdSeek, *cmdSeekCancel;
  // Customer panel; the phone boxes are 0 telephone, 1 mobile, 3 fax (2 unused).
  QFrame* picKh2;
  QLineEdit *txtName2, *txtZip2;
  std::array<QLineEdit*, 4> txtTel{};
  std::array<QPushButton*, 4> cmdTel{};
  std::array<QLineEdit*, 1> txtEmail{}, txtHttp{};
  std::array<QPushButton*, 1> cmdEmail{}, cmdHttp{};
  // Pop-up menus.
  QMenu *mnuAdd, *mnuPrint;
  QAction *mnuAddDel, *mnuPrint1, *mnuPrint2;

  static constexpr int kCols = 16;

  bool editable() const { return Action == 1 || Action == 2; }
  void layoutBillGrid();
  void applyInvSys();
  void clearBill();
  void fillWarehouseCombos();
  void fillSummaryCombo();
  void arrangeLoadFrames();
  void cmdQuit_Click();

  // Loading a stored bill or a conversion's source, and lines from a line query (the
  // query's text is the program's own; values come bound).
  void loadBill(int16_t target, int16_t source, int32_t key);
  bool loadLines(const QString& sql, const db::Params& params = {});
  bool appendLines(const QString& sql, const db::Params& params = {});
  void importLines(const QString& sql, const db::Params& params = {});
  void fillLinePrices(int row);
  double getRefAmount();
  void showCustomer(int32_t key);
  void setLineCustomer(int32_t key);
  void showCustomerDetails(int32_t key);
  void pickKitProduct(const QString& code, const QString& name);

  // Head handlers.
  void txtKhSeek_KeyDown(int& keyCode, int shift);
  void cboKhList_Click();
  void cboCk_Click();
  void cboCk2_Click();
  void cboHb_Click();
  void cboInvType_Click();
  void chkTh_Click();
  void cmdLoadKh2_Click();
  void cmdEmail_Click(int index);
  void cmdHttp_Click(int index);
  void cmdTel_Click(int index);
  void cmdCp_Click();
  void cmdCk_Click();
  void cmdPrevNext_Click(int index);
  void cmdAddRow_Click();
  void cmdDelRow_Click();
  void cmdGridSave_Click();
  void editKhAdd(uint8_t mode);
  void fillKhAddList(QComboBox& combo, int32_t key);
  // Window helpers: the resize rules, the head's wiring, a warehouse chosen by the window
  // (its Click follows), one line filled from a line query's row.
  void layoutWindow();
  void wireHead();
  void chooseWarehouse(QComboBox* box, int index);
  void fillLine(const db::Recordset& rs, int row, bool discount);

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* e) override;
  // 是 to "是否保存?": the bill is stored as 存盘 stores it.
  bool saveTypedInput() override;

  // lines and saving
 public:
  void wireLines();
  // Product entry on row by its code or "name,model" text: the key, 0 when nothing was entered.
  int32_t enterLineProduct(int row);
  // Writes the product into row; the totals are the caller's to update.
  void fillLineProduct(int row, int32_t cpID, const QString& code, const QString& name, const QString& model,
                       const QString& unit, double stock, const double price[4]);
  void setColumnAll(int col, double value);
  void updateTotals();
  void Grid2_EditChange(int col, int row);
  void Grid2_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  void Grid2_Change(int col, int row);
  void Grid2_Advance(bool next);
  void Grid2_GotFocus();
  void Grid2_RowHeightChange(int row1, int row2);
  void txtZkl_Validate();
  void txtTax_Change();
  void txtSsSf_LostFocus();
  void DTPicker1_LostFocus();
  // A new bill shows the next number for its date from the moment it is blank.
  void proposeNumber();
  // Enter and Tab pass over the cells of a line that cannot be typed into, as in a
  // spreadsheet: true when the move was sent on to the next open cell of the line.
  bool passLockedCells(int col, int row, int newCol, int newRow);
  // The stock-count list of warehouse 1 (the panel's query button).
  void fillStockCount(int scope, bool negative, bool zero, bool positive);
  // The number of kits went from one text to another: every quantity follows.
  void scaleKitLines(const QString& from, const QString& to);
  void cmdZy_Click();
  void cmdSave_Click();
  QString noProposal;     // the last number the window proposed
  bool stored_ = false;   // the last 存盘 stored the bill
  QDate noProposalDate;   // the date it was proposed for

  // Kit strip, stock-count panel, memo size and the dragged panels.
  void cmdCpZj_Click();
  void txtTjCode_LostFocus();
  void txtTjName_LostFocus();
  void txtTjCpSl_GotFocus();
  void txtTjCpSl_LostFocus();
  // The kit product of template tjID into the kit strip; false when it has none.
  bool setKitFromTemplate(int32_t tjID);
  void cmdPdTj_Click();
  void chkPdTj_Click(int index);
  void cmdSeek_Click();
  void cmdSeekCancel_Click();
  void imgMemo_Click(int index);
  QString kitCountTag = QStringLiteral("1");  // the kit count when its box last got the focus
  QPoint dragAt;                              // where a panel was grabbed

  // Lines from another bill, an order's open quantities and a kit template.
  void wireLoading();
  void cmdLoad_Click();
  void cmdLoadDj2_Click();
  void cmdLoadDd2_Click();
  void cmdLoadTj2_Click();
  // Mode 0 the bill's quantities, 1 those still open; the number from box or, when it is
  // empty, from the bill list's pick mode.
  void loadDjByNo(uint8_t mode, int16_t type, const QString& typeName, QLineEdit* box);

  // The two prints.
  void cmdPrint1_Click();
  void cmdPrint2_Click();
  BillPrintHead printHead() const;
};

// The dispatcher's opener of action 13.
void openDj02Window(const WindowRequest& request);

// True when the bill type has an active row in tVUD_InvSet. Otherwise says so, pointing to
// the settings window where the types are kept, and answers false: no bill window opens
// on a type nothing describes. A failed read is shown and answers false.
bool billTypeIsSet(int16_t type);

}  // namespace zk_Vud_Ocx
