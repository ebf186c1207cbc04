#pragma once
// The salesperson tree in three states: 0 the relation tree, where a user with the right
// moves salespeople under another superior by dragging or to the top by the context menu;
// 1 the month's level determination; 2 the month's bonus determination. States 1 and 2
// show the tree decorated with the month's levels.
#include "ui/Form.h"
#include "zk_Vud_Ocx/mdlVUD_Yj.h"

#include <QDate>
#include <QString>
#include <cstdint>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;

namespace ui {
class KeyedTree;
}

namespace zk_Vud_Ocx {

struct WindowRequest;

class frmYj_Jbr_Jb : public ui::Form {
  Q_OBJECT

 public:
  explicit frmYj_Jbr_Jb(QWidget* parent = nullptr);

  QGroupBox *fraTop, *fraMiddle;
  QLabel *lblMonth, *lblTitle;
  QDateEdit* DTPicker1;
  QPushButton *cmdStep, *cmdPrint, *cmdQuit;
  QCheckBox *chkJb, *chkJl;
  ui::KeyedTree* TreeView1;
  QMenu* mnuJbr;
  QAction* mnuJbrRoot;

  uint8_t myState = 0;  // set before loading
  QDate myMonth;        // invalid: the current inventory month

  bool movingEnabled() const { return moving_; }
  const JbrTree& tree() const { return tree_; }

  void cmdStep_Click();
  void cmdPrint_Click();
  void chkJb_Click();
  void chkJl_Click();
  void DTPicker1_Change();
  // The tree's mouse and drag events by node key ("" for empty space).
  void TreeView1_MouseDown(const QString& key);
  void TreeView1_NodeClick(const QString& key);
  void TreeView1_DragOver(const QString& key);
  void TreeView1_DragDrop();
  // Answers whether the context menu is offered (a right button released over the tree).
  bool TreeView1_MouseUpRight();
  void mnuJbrRoot_Click();

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillTree(int mode);
  void setSuperior(const QString& name, const QString& superior);
  QString nameOf(const QString& key) const;
  bool isTopLevel(const QString& key) const;
  void displayBoxClicked(QCheckBox* box);

  JbrTree tree_;
  bool moving_ = false;
  QString remembered_;  // key of the node last pressed or clicked
  QString dropTarget_;  // key of the node under a drag
};

void openJbrTreeWindow(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
