#pragma once
// The window of designed reports: the preview of one page over the caller's data, page
// turning, zoom, printing at a zoom; and for a user with design rights the floating design
// panel (the format list, the page settings, the item editor) and the design surface with
// the format's items placed in millimetres.
#include "print/PreviewBackend.h"
#include "ui/Form.h"
#include "zk_Pnt/PntState.h"

#include <QLabel>
#include <QRectF>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;

namespace zk_Pnt {

class DesPaperView;
class DesignSurface;
class FrmDesPrev;
struct ItemFields;

// A length in mm on the 0.5 mm grid: fractions above 0.75 go up, within 0.25 of a half to
// the half, others down.
float snapToHalfMillimetre(float v);

// The large and small steps of a preview scrollbar with this maximum (mm).
std::pair<int, int> scrollSteps(long maximum);

// Enter in the box moves the focus to the next control.
void enterMovesOn(QWidget* box);

// The designer and preview window of a report request, shown modally.
void showDesigner();

// One item of the format on the design surface; its place is kept in mm.
class ItemLabel : public QLabel {
 public:
  ItemLabel(FrmDesPrev* form, int16_t index, QWidget* parent);
  QRectF mm() const { return mm_; }
  // Place and size in mm from the margins' corner.
  void setMm(const QRectF& r);
  int16_t index() const { return index_; }
  int type = 3;
  bool opaque = false;       // lines show on the button face
  uint32_t colour = 0;       // VB colour number of the text and border

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  FrmDesPrev* form_;
  int16_t index_;
  QRectF mm_{10.3, 12.2, 28.0, 5.3};   // the template's place
};

class FrmDesPrev : public ui::Form {
  Q_OBJECT
 public:
  explicit FrmDesPrev(QWidget* parent = nullptr);
  ~FrmDesPrev() override;

  // Window frame.
  void redrawDesigner(int16_t toPrinter, int16_t page, int16_t keepMemoPages);
  void layoutPreviewPage();
  void SetNewPage();
  void Combo1_Click();
  void CmdP_Click();
  void CmdN_Click();
  void cmdPrint_Click();
  void cmdSet_Click();
  void CmdCancel_Click();
  void cmdDesign_Click();
  // 0 the design surface, 1 the preview.
  void cmdlist_Click(int index);
  void SSTab1_Click(int tab);
  void stepMemoPage(int16_t button);
  void cmdMemo_Click(int index);
  void txtMemoPage_LostFocus();

  // Format list and page settings.
  bool savePageSettings();
  void showPageSettings();
  void List1_Click(int index);
  void cmdTabAdd_Click();
  void cmdTabChg_Click();
  void cmdTabDel_Click();
  void cmdTabChg2_Click();
  void chkNoPage_Click();
  void chkSendLine_Click();
  void pageBox_LostFocus(QLineEdit* box);
  void nameBoxes_Change();
  // Takes the current format out of the list; the first one left becomes current.
  void dropCurrentFormat();

  // Item editor.
  void setDesignerCaptions();
  void initDesigner();
  void fillItemList();
  void showItemFields();
  ItemFields storeItemFields();
  void saveItem(int16_t mode);
  void CmdDel_Click();
  void cboVarNo_Click(int index);
  // Asks about the item being typed before another item is shown; false when the clerk stays.
  bool mayLeaveItem();
  void CmdFont_Click();
  void chooseItemColour();
  void OptType_Click(int index);
  void updateDataFrameOption();
  void chkDataFrame_Click();
  void chkRecord_Click();
  void chkSource_Click();
  void chkSum_Click(int which);
  void Txtlinewidth_LostFocus();
  int16_t itemType() const;   // 1 text, 2 line, 3 box, 4 picture; 0 none
  uint32_t swatch() const { return swatch_; }
  void setSwatch(uint32_t colour);

  // Design surface.
  void rebuildItemControls(int16_t index);
  void selectItemControl(int16_t index);
  void showItemCorners(int16_t index);
  void trackItemPointer(int16_t index, int button, int shift, float x, float y);
  void Label1_MouseDown(int16_t index, int button, int shift, float x, float y);
  void Label1_MouseUp(int16_t index, int button, int shift, float x, float y);
  void picObject_MouseDown(int button, int shift, float x, float y);
  void picObject_MouseMove(int button, int shift, float x, float y);
  void picObject_MouseUp(int button, int shift, float x, float y);
  // An arrow key with Shift (size) or Ctrl (place); true when it was used.
  bool Form_KeyDown(int key, int shift);
  void mnuOrderSet_Click(int index);
  void mnuRefresh_Click();

  const print::Page& page() const { return page_; }
  DesignSurface* surface() const { return picObject; }
  // Item control i (1 .. count); nullptr for none.
  ItemLabel* itemControl(int16_t i) const;
  int16_t itemControlCount() const { return int16_t(Label1.size()) - 1; }

  // Toolbar and view.
  QComboBox* Combo1;
  QLineEdit* txtCurPage;
  QCheckBox* chkThisPage;
  QPushButton *CmdP, *CmdN, *cmdSet, *cmdDesign, *cmdPrint, *CmdCancel;
  QLabel *lblPos0, *lblPos1;
  QScrollArea* Picture1;
  QWidget* viewHolder;
  DesPaperView* Picture2;
  DesignSurface* picObject;
  QFrame* PicMemo;
  QLineEdit* txtMemoPage;
  QPushButton* cmdMemo[4];

  // Design panel.
  QFrame* picDesign;
  QLabel* lblTitle;
  QPushButton *cmdTitleClose, *cmdClose, *cmdlist[2];
  QTabWidget* SSTab1;

  // Tab 0: the formats of the category.
  QListWidget* List1;
  int List1Tag = -1;
  QLabel *lblTabType, *lblTable;
  QLineEdit *txtTabType, *txtName;
  QPushButton *cmdTabAdd, *cmdTabChg, *cmdTabDel;

  // Tab 1: the page.
  QLabel *lblWidth, *lblHeight, *lblLeft, *lblTop, *lblRight, *lblBottom, *lblMaxRows, *lblMaxCols, *lblPageRow,
      *lblRowHeight, *lblRow, *lblUnit, *LabPrinter, *lblPaperSize;
  QLineEdit *Txtwidth, *Txtheight, *txtLeftTo, *txtTopTo, *txtRight, *txtBottom, *txtMaxCol, *txtMaxRow, *txtPageRow,
      *txtEntryHeight, *txtSendLine;
  QCheckBox *chkNoPage, *chkLabel, *chkSendLine;
  QPushButton* cmdTabChg2;

  // Tab 2: the item editor.
  QLabel *LblYs, *lblContent, *lblAlign, *lblLineWidth, *lblLineForm;
  QComboBox *cboVarNo, *CboFunction_c, *CboFunction, *cboAlign, *cboDataFormat, *cboLineStyle;
  QRadioButton *OptType[4], *optTabType[3], *optSummaryLine[2];
  QButtonGroup *typeGroup, *bandGroup, *summaryGroup;
  QCheckBox *chkSource, *chkRecord, *chkText, *chkDataFrame, *chkPrint, *chkSummaryLine, *chkSum1, *chkSum2;
  QGroupBox *Frame3, *Frame5;
  QLineEdit *txtX1, *txtY1, *txtX2, *txtY2, *Txtlinewidth;
  QPlainTextEdit* txtCaption;
  QFrame* LinColor;
  QPushButton *CmdFont, *cmdNew, *cmdAdjust, *CmdDel;

  // Item menu.
  QMenu* mnuAct;

  // Editor and surface state.
  int32_t currentItemId = 0;
  int16_t selectedLabel = 0;
  FontSpec itemFont;
  uint8_t dragMode = 0;
  float pressX = 0, pressY = 0;
  QRect bandRect;   // pixels of the design surface; all 0 when none
  float pageDragX = 0, pageDragY = 0;
  std::vector<ItemLabel*> Label1;   // [0] unused: the template is ItemLabel's default
  QFrame* imgObj;

 protected:
  // 是 to "是否保存?": the page settings are stored as 报表修改 stores them, the item as 修改
  // (or, when none is chosen, 新增) stores it.
  bool saveTypedInput() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void buildToolbar(QWidget* strip);
  void buildDesignPanel();
  QWidget* buildListTab();
  QWidget* buildPageTab();
  QWidget* buildItemTab();
  void connectItemRules();
  void applyRecordToControl(ItemLabel* label);
  void placeFrame(ItemLabel* label);
  void showMemoPart();
  void setNavigationForMode();
  QString entryHead(int index) const;

  print::Page page_;
  uint32_t swatch_ = 0;
  bool filling_ = false;     // lists being filled: their change handlers wait
  QPointF panelAnchor_;      // pointer where a floating panel's drag began, twips
  bool panelDrag_ = false;
  bool built_ = false;       // every control made
  bool panelMoved_ = false;  // dragged by the user: stays where it was put
  bool pageTyped_ = false;   // page settings typed since they were shown or stored
  bool itemTyped_ = false;   // the item shown typed into since it was shown or stored
  bool switching_ = false;   // asked before another item is shown
  int shownEntry_ = 0;       // the item list's entry the editor shows
  void placeDesignPanel();
};

// The design page: the item controls and the selection frame on white paper, measured in
// mm from the margins' corner.
class DesignSurface : public QWidget {
  Q_OBJECT
 public:
  DesignSurface(FrmDesPrev* form, QWidget* parent);
  QPointF toMm(QPointF px) const;
  QPointF toPx(QPointF mm) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  FrmDesPrev* form_;
};

}  // namespace zk_Pnt
