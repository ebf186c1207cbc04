#pragma once
// "经理查询系统": the stock statistics of closed months listed per month, product or
// warehouse, charted and printed. TbWindow is the statistics frame that the sales profit
// window repeats: month range, product boxes, chart box, action bar, grid and resizing.
#include "ui/Form.h"
#include "zk_Pnt/mdlChart.h"
#include "zk_Vud_Ocx/mdlVudTb.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Vud_Ocx {

struct WindowRequest;

class TbWindow : public ui::Form {
  Q_OBJECT

 public:
  explicit TbWindow(QWidget* parent = nullptr);

  uint8_t myState = 0;  // the listing shown at opening

  QFrame *fraAction, *fraRight;
  QComboBox* cboInvType;
  QCheckBox* chkDate;
  std::array<QDateEdit*, 2> dtpDate{};
  std::array<QCheckBox*, 2> chkCp{};
  std::array<QLineEdit*, 2> txtCp{};
  QPushButton* cmdRefresh;
  QGroupBox* fraTbSet;
  QLabel* lblNumber;
  QLineEdit* txtNumber;
  QCheckBox *chkShowLegend, *chkXorY;
  QPushButton *cmdList, *cmdChart, *cmdPrint, *cmdQuit;
  QWidget* MSChart1;
  grid::Grid* Grid1;

  // What the chart box shows (filled from the grid by cmdChart_Click).
  const zk_Pnt::ChartSetup& chart() const { return chart_; }

  virtual void cboInvType_Click();
  void cmdList_Click();
  void cmdChart_Click();
  void cmdPrint_Click();
  virtual void cmdRefresh_Click() = 0;

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

  // The window's own part of opening, before the month range is set.
  virtual void loadOwn() = 0;
  // Lists the filter into the grid; throws db::Error.
  virtual void listRows(const TbFilter& filter) = 0;
  virtual void addOwnFilter(TbFilter& filter) const = 0;
  virtual void layoutOwn() {}
  // The chart is drawn above widget while it is shown over the chart's foot.
  void keepChartClearOf(QWidget* widget);
  // Fills the grid from the table: row count, fields into columns from 1.
  void fillGrid(const TbTable& t);
  // Asks the refresh question when the month already has rows; false on Cancel.
  bool confirmRefresh(const QString& table, const QString& store);
  void watchBox(QLineEdit* box);
  void layoutControls();

  int16_t labelCol_ = 1;
  int16_t firstDataCol_ = 2;
  zk_Pnt::ChartSetup chart_;
};

class frmTb01 : public TbWindow {
  Q_OBJECT

 public:
  explicit frmTb01(QWidget* parent = nullptr);

  std::array<QCheckBox*, 3> chkCk{};
  QComboBox *cboCkType, *cboCk;
  QLineEdit* txtCkCode;

  void cboCkType_Click();
  void cmdRefresh_Click() override;

 protected:
  void loadOwn() override;
  void listRows(const TbFilter& filter) override;
  void addOwnFilter(TbFilter& filter) const override;
  void layoutOwn() override;
  // The number columns' format.
  void formatGrid(int firstCol);
};

void openTb01Window(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
