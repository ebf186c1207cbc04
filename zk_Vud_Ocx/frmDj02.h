#pragma once
// The bill window: one window for every bill type and opening mode. The caller sets the
// public members, then shows it modally; the whole set-up runs in Form_Load.
#include "ui/Form.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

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

  QDateEdit* DTPicker1;
  QLineEdit *txtNo, *txtHtDd2, *txtHbRate, *txtZkl, *txtTax, *txtSum, *txtSum2, *txtSsSf;
  QComboBox *cboInvType, *cboCk, *cboCk2, *cboHb, *cboZy, *cboJbr;
  QLabel *lblKh, *lblAdd, *lblCk, *lblCk2, *lblZkl, *lblTax, *lblSum2, *lblSsSf;
  QCheckBox *chkStop, *chkTh;
  QPushButton *cmdGridSave, *cmdSave, *cmdPrint1, *cmdPrint2, *cmdQuit;
  grid::Grid* Grid2;

  static constexpr int kCols = 16;

  bool editable() const { return Action == 1 || Action == 2; }
  void layoutBillGrid();
  void applyInvSys();
  void clearBill();
  void fillWarehouseCombos();
  void fillSummaryCombo();
  void cmdQuit_Click();

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* e) override;

  // lines and saving
 public:
  void wireLines();
  // Product entry on row by its code or "name,spec" text: the key, 0 when nothing was entered.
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
  // The stock-count list of warehouse 1 (the panel's query button).
  void fillStockCount(int scope, bool negative, bool zero, bool positive);
  // The number of kits went from one text to another: every quantity follows.
  void scaleKitLines(const QString& from, const QString& to);
  void cmdZy_Click();
  void cmdSave_Click();
  QString noProposal;     // the last number the window proposed
  QDate noProposalDate;   // the date it was proposed for
};

// The dispatcher's opener of action 13.
void openDj02Window(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
