#pragma once
// The page-row designer: the head and foot lines of the current print task, three cells a
// line with their own fonts, pictures in the head, page functions, and the two table fonts.
#include "ui/Form.h"
#include "zk_Pnt/mdlPageRows.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Pnt {

class FrmPntTabSet : public ui::Form {
  Q_OBJECT
 public:
  explicit FrmPntTabSet(QWidget* parent = nullptr);

  void insertPageRow();
  void deletePageRow();
  void openFunctionList();
  void asAssisPopup1_Click();
  void asAssisPopup2_Click();
  void insertPicture();
  void chooseCellFont();
  void chooseTableFont(bool columnHeads);
  void cmdReturn_Click();

  grid::Grid* bandGrid() const { return currentBand == 1 ? Grid1 : grid2; }
  // The lines as the grid holds them.
  PageLines linesOf(const grid::Grid& g) const;

  grid::Grid *Grid1, *grid2;
  QLabel *LabTab, *LabContent, *imgLogo;
  QPushButton *CmdInsertLine, *CmdDelLine, *cmdPGPic, *CmdPGFont, *CmdPGFun, *cmdReturn;
  QFrame* fraFun;
  QListWidget* List1;
  QPushButton *asAssisPopup1, *asAssisPopup2;
  QWidget* editArea;

  int currentBand = 1;   // 1 head, 2 foot
  QString chosenFunction;
  int targetRow = -1, targetCol = -1;
  bool changed = false;
  QString changeMask = QStringLiteral("0000");

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, int mode) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void setupRowGrids();
  void loadPageRows();
  void markChanged(int kind);   // 1 head, 2 foot, 3 column-head font, 4 body font; 0 the flag only
  void showFontOnLabel(QLabel* label, const FontSpec& f);
  // The company-name check and the save question; false keeps the window open.
  bool readyToLeave();
  bool leaving_ = false;
};

}  // namespace zk_Pnt
