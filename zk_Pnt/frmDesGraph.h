#pragma once
// The chart window: a copy of the printed grid's category and value columns, up to four
// charts drawn from it, and printing them on one page.
#include "ui/Form.h"
#include "zk_Pnt/mdlChart.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;

namespace grid {
class Grid;
}
namespace print {
class Canvas;
}

namespace zk_Pnt {



class frmDesGraph : public ui::Form {
  Q_OBJECT
 public:
  explicit frmDesGraph(QWidget* parent = nullptr);

  int x_Col = 0;
  // Copies the category column x_Col and the value columns (the category column left out)
  // of the source, with its headings from captionRow (0 or 1), and draws chart 1.
  void readGrid(grid::Grid* source, const std::vector<int>& valueCols, int captionRow);
  void Grid_Order(grid::Grid& g, int col, int row);
  void sortDataGrid(int direction, int col);
  void loadChartData();
  void setChartCount(int n);
  void cboNumber_Click();
  void cboThis_Click();
  void OptType_Click(int index);
  void txtNumber_LostFocus();
  // The charts on the canvas: the caption at the top, the charts below it on half (one chart,
  // portrait), two thirds (two charts) or all (three or four, landscape) of the page.
  void printCharts(print::Canvas& canvas);
  void cmdPrint2_Click();

  int chartCount() const;
  int currentChart() const;
  const ChartSetup& chart(int i) const { return charts_[size_t(i)]; }

  QWidget *Picture1, *Picture2;
  std::array<QWidget*, 4> MSChart{};   // the charts as drawn by drawChart
  grid::Grid* Grid1;
  QComboBox *cboNumber, *cboThis;
  QPushButton *cmdDataOn, *cmdPrint2, *cmdReturn3;
  QRadioButton* OptType[2];
  QListWidget* lstChartType[2];
  QLabel *lblNumber, *lblTitle, *lblFootNote;
  QLineEdit *txtNumber, *txtTitleName, *txtFootNote;
  QCheckBox *chkShowLegend, *chkStack, *chkXorY;
  QMenu* mnuOrder;

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void setChartCaptions();
  void fillChartTypeLists();
  void fillChartChoice(int n);
  void sizeCharts(int n);
  void placeCharts(int n);
  void copyColumn(grid::Grid& source, int c, int d, int captionRow);
  void applyType(int list);

  std::array<ChartSetup, 4> charts_;
  int numberTag_ = -1;
  int sortCol_ = 0;      // the column of the last right click
  int sortKeyCol_ = 0, sortKeyDir_ = 0;
  int headingTag_ = 0;   // the column whose heading carries the arrow
};

}  // namespace zk_Pnt
