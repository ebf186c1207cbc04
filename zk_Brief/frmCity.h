#pragma once
// The city table window: a tree of countries and provinces, the grid of the chosen node's
// cities, an edit panel that adds, changes and deletes one city at a time, the condition
// search, printing, the user's own country, and F5 to refresh from the airline table.
#include "ui/Form.h"

#include <QPoint>
#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace db {
class Connection;
}
namespace grid {
class Grid;
}
namespace ui {
class KeyedTree;
}

namespace zk_Brief {

struct CityFilter;

class frmCity : public ui::Form {
  Q_OBJECT

 public:
  explicit frmCity(QWidget* parent = nullptr);
  ~frmCity() override;

  QFrame* picTop;
  std::array<QPushButton*, 4> cmdAction{};  // 1 add, 2 change, 3 delete
  QPushButton* cmdSeek;
  QPushButton* cmdPrint;
  QPushButton* cmdQuit;
  QPushButton* cmdRefresh;  // invisible; F5
  QLabel* lblCountry2;
  QComboBox* cboCountry2;   // the user's own country
  ui::KeyedTree* tvwBrief;
  grid::Grid* vaSpread1;
  QStatusBar* StatusBar1;
  std::array<QLabel*, 6> Panels{};  // 1 to 5

  // The edit panel.
  QFrame* picTitle;
  QLabel* lblTitle;
  QPushButton* cmdTitleClose;
  std::array<QLabel*, 8> Label1{};  // 0 to 7
  QComboBox* cboCountry;
  QLineEdit* txtProv;
  QLineEdit* txtCity;
  QLineEdit* txtCode;
  QLineEdit* txtPost;
  QLineEdit* txtCityCode;
  QLineEdit* txtShortName;
  QLineEdit* txtCity_Eng;
  QLineEdit* txtID;  // hidden
  QPushButton* cmdOk;
  QPushButton* cmdCancel;

  // 0 browsing, 1 add, 2 change, 3 delete.
  int mode() const { return mode_; }

  void cmdAction_Click(int index);
  void cmdOk_Click();
  void cmdCancel_Click();
  void cmdSeek_Click();
  void cmdPrint_Click();
  void cmdQuit_Click();
  void cmdRefresh_Click();
  void cboCountry2_Click();
  void tvwBrief_NodeClick(const QString& key);
  void vaSpread1_Click(int col, int row);
  void vaSpread1_DblClick(int col, int row);
  void vaSpread1_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  void Form_KeyDown(int keyCode, int shift);
  void Form_Resize();

  // Refills the grid with the cities that meet the filter; row 1 becomes current.
  void loadCityGrid(const CityFilter& filter);
  void showCityRow(int row);

 protected:
  // 是 to "是否保存?": the city being typed is stored as 确定 stores it.
  bool saveTypedInput() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setCityCaptions();
  void fillCountryLists();
  void fillRegionTree();
  void selectStartNode();
  void setListEnabled(bool enabled);
  void addCountryItem(const QString& country);
  void setStatusPanels();
  void emptyPanel();
  void currentRowChanged(int oldRow, int newRow);
  void sortByHeading(int col);
  void setHeadings();
  void setGridRow(int row);
  bool confirmAction(const QString& province, const QString& city);
  void refuseExisting();
  void addCity();
  void changeCity();
  void deleteCity();
  void movePanel(const QPoint& globalPos);

  int mode_ = 0;
  QString ownCountry_;
  std::shared_ptr<db::Connection> conn_;
  int sortCol_ = 0;
  int sortOrder_ = 0;  // 0 unset, 1 ascending, 2 descending
  QPoint dragFrom_;
  QString shownNode_;  // the region whose cities the list shows
};

// Action 4 of the control: the city window on the record's account set, shown modally.
// In: the record's myBriefType (country; "1001" counts as "") and BriefCode (province).
// Out: after a double-click, myBriefType, BriefCode and BriefName hold the country,
// province and city chosen; after Quit BriefCode and BriefName are "". Answers the
// window's result.
int showCity(QWidget* parent = nullptr);

// What the print control gets to print a grid.
struct GridPrintJob {
  grid::Grid* grid = nullptr;
  QString name;
  QString title;
  QString capitalText;  // amount in Chinese capitals
  QString amountText;
};
// Prints a grid of the library's windows in place of the grid print control (which prints
// them when none is set, or an empty one; nothing happens where it is not installed).
using GridPrinter = std::function<void(const GridPrintJob&)>;
void setGridPrinter(GridPrinter printer);

// Prints the grid through the installed printer, an empty grid too (the print control says
// there is nothing to print).
void gotoPrint(grid::Grid& grid, const QString& name, const QString& title, const QString& capitalText,
               const QString& amountText);

}  // namespace zk_Brief
