#pragma once
// "库存统计" / "库存报警" / "成本核算统计": the stock table tVUD_CkTj by product and warehouse in
// one of three views (myState 0, 1, 2), with filters, header sorting, printing and, in the
// stock and cost views, the rebuild of the stock tables.
#include "db/Param.h"
#include "ui/Form.h"

#include <QString>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace grid {
class Grid;
}

namespace zk_Vud_Ocx {

struct WindowRequest;

class frmCkKc : public ui::Form {
  Q_OBJECT

 public:
  explicit frmCkKc(QWidget* parent = nullptr);
  ~frmCkKc() override;

  uint8_t myState = 0;  // 0 stock, 1 alarm, 2 cost; set by the opener before showing

  QCheckBox *chkDate, *chkCpCode, *chkCpName, *chkCk, *chkNeg, *chkOver, *chkDetail;
  QDateEdit* dtpDate;
  QPushButton *cmdRefresh, *cmdQuery, *cmdPrint, *cmdClose;
  QLineEdit *txtCpCode, *txtCpName;
  QComboBox* cboCk;
  QLabel* lblPrice;
  std::array<QRadioButton*, 4> optPrice;  // fCpPrice0 .. fCpPrice3
  QFrame* Frame1;                         // the green frame around the grid
  grid::Grid* Grid2;

  void cmdQuery_Click();
  void cmdRefresh_Click();
  void cmdPrint_Click();
  void cmdClose_Click();
  void chkDetail_Click();
  void Grid2_Click(int col, int row);
  void txtCpCode_KeyPress(int& keyAscii);
  void txtCpName_KeyPress(int& keyAscii);

  // The query for the present filters and price kind; its values go to params.
  QString getStockSql(db::Params& params) const;
  void fillStockGrid(const QString& sql, const db::Params& params);
  void initStockGrid();
  void hideStockColumns();
  // Paints a row by its stock and limits (alarm view): light red below the lower limit,
  // light cyan above the upper one, else white; from column firstCol on.
  void paintAlarmRow(int row, int firstCol);
  int priceKind() const;

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layoutControls();
  bool noProducts_ = false;
};

// The stock window in the view state (0 stock, 1 alarm, 2 cost), shown modally; the product
// window's and the bill list's "库存查询" open it with 0.
void openStockView(uint8_t state);
// The opener plugged in for "frmCkKc" (actions 4, 5, 6).
void openStockWindow(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
