#pragma once
// "考勤机数据文件引入": a punch file read by its layout into a preview, every card matched to
// its employee, and the matched punches saved as waiting raw punches. Also the empty
// clock-reading window "读取考勤机数据".
#include "ui/Form.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace grid {
class Grid;
}

namespace zk_Kq_Ocx {

struct WindowRequest;

class frmKqDataOldLoad : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqDataOldLoad(QWidget* parent = nullptr);

  QPushButton *CmdSet, *cmdPrint, *cmdQuit, *CmdSetSave, *CmdSetCancel, *cmdDataIn, *cmdSave, *CmdCancel;
  QCheckBox* chkDate;
  QDateEdit* DTPTime1;
  grid::Grid *Grid1, *Grid2;
  QLineEdit *TxtFmtDate, *TxtFmtTime, *txtMemo, *TxtPath;
  QToolButton* CmdFile;
  QLabel* lblKqj;
  QComboBox* CboKqj;

  bool registration = false;
  int cardLength = 6;

  void setupImportGrids();
  void loadFileLayout();
  void CmdFile_Click();
  void importPunchFile();
  // False when nothing was saved.
  bool cmdSave_Click();
  void CmdCancel_Click();
  void CmdSet_Click();
  // False when a format check or the question stopped it, or the save failed.
  bool CmdSetSave_Click();
  void CmdSetCancel_Click();
  void Grid1_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  void cmdPrint_Click();
  void sortAndDropRepeats();
  void dropRowsWithoutEmployee();

 protected:
  void Form_Load() override;
  // The layout and formats typed are the window's work; the preview is read again from its file.
  bool saveTypedInput() override { return CmdSetSave_Click(); }

 private:
  void emptyPreview();
  void setLayoutLocked(bool locked);
  void fitLayoutColumns();
};

class frmKqDataOldRead : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqDataOldRead(QWidget* parent = nullptr);
  QPushButton *cmdStart, *cmdQuit;

 protected:
  void Form_Load() override;
};

void openDataOldLoadWindow(const WindowRequest& request);
void openDataOldReadWindow(const WindowRequest& request);

}  // namespace zk_Kq_Ocx
