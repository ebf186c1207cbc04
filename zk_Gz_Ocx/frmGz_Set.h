#pragma once
// "工资结构": one salary table's name, items, formula lines, rounding unit and department
// issue, edited and saved in one go. The structure lives in mdlGzSet; the window shows it
// in its controls and hands the buttons to it.
#include "ui/Form.h"
#include "zk_Gz_Ocx/mdlGzSet.h"

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace grid {
class Grid;
}

namespace zk_Gz_Ocx {

class frmGz_Set : public ui::Form {
  Q_OBJECT

 public:
  explicit frmGz_Set(QWidget* parent = nullptr);

  QLabel* Label2;
  QLineEdit* TxtName;
  grid::Grid* Grid1;
  std::array<QPushButton*, 3> CmdEdit{};
  QPlainTextEdit* TxtFormual;
  QPushButton* Command6;
  QCheckBox* Check1;
  QComboBox* Combo2;
  QComboBox* CombAge;
  QComboBox* CombRs;
  QComboBox* Combkq;
  QLineEdit* txtInform;
  std::array<QLabel*, 2> Label3{};  // "运算公式", "系统公式": a click opens the toolbox
  QPushButton* cmdSelect;
  QPushButton* cmdAdd;
  QPushButton* cmdDel;
  QPushButton* cmdChg;
  QPushButton* cmdQuit;
  QFrame* picTools;
  std::vector<QPushButton*> Command7;  // the toolbox buttons; the last is "Esc"

  void cmdSelect_Click();
  void cmdAdd_Click();
  void cmdDel_Click();
  void cmdChg_Click();
  void cmdQuit_Click();
  void CmdEdit_Click(int index);
  void Command6_Click();
  void Command7_Click(int index);
  void CombAge_Click();
  void CombRs_Click();
  void Combkq_Click();
  void TxtName_KeyPress(int& keyAscii);
  void Grid1_KeyDown(int& keyCode, int shift);
  void Grid1_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  void Grid1_Change(int col, int row);

  // The structure as the window holds it (the grid read back first).
  const Structure& structure();
  int mode() const { return s_.mode; }
  bool changed() const { return s_.changed; }
  // Typed into a table that can be saved (none shown takes nothing).
  bool hasUnsavedInput() const override { return s_.mode != 0 && ui::Form::hasUnsavedInput(); }

 protected:
  void Form_Load() override;
  bool saveTypedInput() override { return saveShown(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setStructureGrid();
  void loadStructure();
  void showStructure();
  void readGrid();
  void lockStructure(bool locked);
  void fillVariables();
  void insertAtCaret(const QString& text);
  void replaceSelection(const QString& text);
  void lockDecimals(int row);
  // The save of "确认" without the closing; false when refused or failed.
  bool saveShown();
  // An edit made by a button or a list, as typing is.
  void markChanged();
  // With no salary table at all: says how to make the first and offers it; true then.
  bool offerFirstTable();
  // A new table's first row gets 序号 1 and item number 0.
  void proposeFirstRow();

  Structure s_;
  bool showing_ = false;
};

// Shows the window modally (the opener of mnuGzSetJg).
void openStructureWindow();

}  // namespace zk_Gz_Ocx
