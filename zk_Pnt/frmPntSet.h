#pragma once
// The grid print settings window: paper, margins, rows, options and page-sum columns of the
// print task, the tasks of the category, the page sketch, and the way out to the preview,
// the printer, the chart, the page-row designer and the export.
#include "ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QGroupBox;

namespace zk_Pnt {

class PageSketch;

// Opens the settings window on the loaded task; with showmode 1 it returns when the window
// has closed.
void showPrintSettings(int showmode);

class FrmPntSet : public ui::Form {
  Q_OBJECT
 public:
  explicit FrmPntSet(QWidget* parent = nullptr);

  void cmdSaveSet_Click();
  void cmdPrint_Click();
  void cmdPreview_Click();
  void cmdDesign_Click();
  void cmdGraph_Click();
  void cmdTabAdd_Click();
  void cmdTabChg_Click();
  void cmdTabDel_Click();
  void List1_Click(int index);
  void chkDefaltPage_Click();
  void chkContinue_Click();
  void chkPageSum_Click();
  void Option1_Click(int index);
  void LabPrinter_Click();
  void mnuSendTo_Click();
  void mnuSendCopyBoard_Click();
  void drawPageSketch();
  // The page-sum columns from the checked List2 entries, as when the list loses the focus.
  void List2_LostFocus();

  QGroupBox* fraSet;
  QLabel *LabPrinter, *LabPaper, *Label5, *lblMaxRow, *lblTo, *lbl_X, *lbl_Y, *lblTabType, *lblTable;
  QLineEdit *TxtLeft, *txtRight, *TxtTop, *txtBottom, *Txtwidth, *Txtheight, *TxtRows, *TxtPageStart, *TxtPageEnd;
  QLineEdit *txtTabType, *txtName;
  QCheckBox *chkDefaltPage, *chkContinue, *chkOrientation, *chkDetailLine, *chkNoFixedCol, *chkLastPage, *chkBlank,
      *chkNoTotle, *chkPageSum;
  QRadioButton* Option1[2];
  QTabWidget* SSTab1;
  PageSketch* sketch;
  QListWidget *List1, *List2, *List3;
  QComboBox* cboCol;
  QPushButton *cmdDesign, *cmdGraph, *cmdTabAdd, *cmdTabChg, *cmdTabDel;
  QPushButton *cmdSend, *cmdPreview, *cmdPrint, *cmdSaveSet, *cmdQuit;
  QMenu* mnuSend;
  int List1Tag = -1;
  QString cboColTag = QStringLiteral("0");

 protected:
  // 是 to "是否保存?": the settings are stored as 存盘 stores them.
  bool saveTypedInput() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void setCaptions();
  void fillColumnLists(int captionRow);
  void showSettings();
  void numberChanged(QLineEdit* box);
  void updateTaskButtons();
  void reloadLayoutFiles();
  QString caption() const { return windowTitle(); }
  bool loading_ = false;
};

}  // namespace zk_Pnt
