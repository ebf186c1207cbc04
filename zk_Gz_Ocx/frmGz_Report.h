#pragma once
// The salary report window: open, define, regenerate, save and print user-defined salary
// reports of the current salary table. The report area (body and totals grids), the
// definition page laid over it and the pick-list panel are parts of the one window.
#include "ui/Form.h"
#include "zk_Gz_Ocx/mdlGzReport.h"

#include <QMap>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QToolBar;

namespace grid {
class Grid;
}

namespace zk_Gz_Ocx {

struct WindowRequest;

class frmGz_Report : public ui::Form {
  Q_OBJECT

 public:
  explicit frmGz_Report(QWidget* parent = nullptr);

  QMenuBar* menuBar;
  QMenu* mnuFile;
  QAction *mnuSelect, *mnuNew, *mnuOpen, *MnuMend, *mnuRefresh, *mnuSave, *mnuPrint, *mnuExit;
  QToolBar* Toolbar1;
  QMap<QString, QAction*> buttons;  // toolbar buttons by key

  // Report area.
  QFrame* Picture1;
  QLabel *Label1, *Label7;
  grid::Grid *Grid1, *Grid2;
  grid::Grid* GridPrint;  // hidden: the report as it goes to paper

  // Definition page.
  QFrame* Picture2;
  QLabel* lblTitle;
  QLineEdit *Text3, *Text1, *Text4, *Text5, *TxtYear1, *TxtMonth1, *TxtYear2, *TxtMonth2;
  QPlainTextEdit *Text2, *Text6;
  QListWidget* List1;
  QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8, *Command9,
      *Command10, *Command11, *Cmdyg;
  QPushButton* CmdGX[2];
  QComboBox *Combo1, *Combo2, *Combo3, *Combo4;
  QCheckBox *Check1, *Check2;

  // Pick-list panel.
  QFrame* Picture3;
  QListWidget* List2;
  QPushButton *asAssisPopup1, *asAssisPopup2;

  int pickMode = 0;
  const ReportView& report() const { return view_; }
  const QString& reportCode() const { return reportCode_; }

  void mnuSelect_Click();
  void mnuNew_Click();
  void mnuOpen_Click();
  void MnuMend_Click();
  void mnuRefresh_Click();
  // False when a sheet was not saved.
  bool mnuSave_Click();
  void mnuPrint_Click();
  void mnuExit_Click();
  void Toolbar1_ButtonClick(const QString& key);
  void asAssisPopup1_Click();
  void asAssisPopup2_Click();
  void List1_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  // The page's 确认; false when refused or failed.
  bool Command5_Click();
  void Command6_Click();
  void Command7_Click();
  void Command8_Click();
  void Command9_Click();
  void Command10_Click();
  void Command11_Click();
  void Cmdyg_Click();
  void CmdGX_Click(int index);
  void TxtMonth_LostFocus(QLineEdit* box);
  void Grid1_Change(int col, int row);
  void Grid1_ColWidthChange(int col1, int col2);
  void Grid1_TopLeftChange(int oldLeft, int oldTop, int newLeft, int newTop);

  // The page as the module reads it, and back.
  ReportPage page() const;
  void showPage(const ReportPage& p);

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The definition page's work is confirmed on the page, the report's cells are saved as sheets.
  bool saveTypedInput() override;

 public:
  // Typed on the definition page, or into the cells of an open report, and not stored since.
  bool hasUnsavedInput() const override { return pageTyped_ || sheetTyped_; }

 protected:

 private:
  void buildPage();
  void enable(std::initializer_list<const char*> keys);
  void showPickPanel(int mode);
  void closePickPanel();
  void fillReportObjectLists();
  void clearReportDefinition();
  void insertIntoBox(QLineEdit* box, const QString& text);
  bool columnCheck(int skipRow);
  void openPage(bool load);
  void openReport(const QString& name);

  ReportView view_;
  QString reportCode_;  // salary table the shown report belongs to
  bool pageTyped_ = false, sheetTyped_ = false;
};

void openReportWindow(const WindowRequest& request);

}  // namespace zk_Gz_Ocx
