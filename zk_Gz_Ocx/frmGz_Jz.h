#pragma once
// "工资结转": the posting rules of the current salary table (tGz_Bill_Set), entered through
// the input panel or edited in the grid and saved as a whole; the month-end close.
#include "ui/Form.h"
#include "zk_Gz_Ocx/mdlGzJz.h"

#include <QHash>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;

namespace grid {
class Grid;
}

namespace zk_Gz_Ocx {

struct WindowRequest;

class frmGz_Jz : public ui::Form {
 public:
  explicit frmGz_Jz(QWidget* parent = nullptr);

  QMenuBar* menuBar;
  QMenu *mnuFile, *mnuEditMenu, *mnuPost;
  QAction *mnuSelGB, *mnuNew, *mnuOpen, *mnuMend, *mnuDel, *mnuSave, *mnuPrint, *mnuExit;
  QAction *mnuAdd, *mnuMendLine, *mnuDelline;
  QAction *mnuZXY, *mnuPD, *mnuAskPaycard;
  QToolBar* Toolbar1;
  QFrame *Picture1, *PicInput;
  QLabel* Label1;
  grid::Grid* Grid1;
  QComboBox *Combo1, *Combo3, *Combo4;
  QLineEdit *txtLoan, *txtLoan1, *txtOut, *txtOut1, *txtFrate;
  QPushButton *Command7, *Command1, *cmdInput, *cmdOK;

  QAction* button(const QString& key) const { return buttons_.value(key); }

  // The grid's rows as rules (all kRuleRows of them).
  std::vector<PostingRule> gridRules() const;
  void loadPostingRules();
  // False when nothing was stored (no salary table, or the save failed).
  bool savePostingRules();
  void fillRuleInputLists();
  void selectTable();
  void addRules();
  void enterRule();
  void closeInput();
  void editGrid();
  void deleteRule();
  void newRuleSet();
  void printRules();
  void pickDebit();
  void pickCredit();
  void toolbarKey(const QString& key);

 protected:
  void Form_Load() override;
  bool saveTypedInput() override { return savePostingRules(); }

 private:
  void showRules(const std::vector<PostingRule>& rules);
  void enableTableCommands(bool on);
  QHash<QString, QAction*> buttons_;
};

void openPostingWindow(const WindowRequest& request);

}  // namespace zk_Gz_Ocx
