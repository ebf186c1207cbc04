#pragma once
// "项目管理": the brief types as a tree. Adds, changes and deletes types, carrying a
// change of code or a delete over to the type's codes and to the list columns linked to
// it, and picks a type: a double-click hands its code and name back through the record.
#include "ui/Form.h"

#include <QPoint>
#include <QString>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}
namespace ui {
class KeyedTree;
}

namespace zk_Brief {

class frmBrief1 : public ui::Form {
  Q_OBJECT

 public:
  enum Mode { Browse = 0, Add = 1, Modify = 2, Delete = 3 };

  explicit frmBrief1(QWidget* parent = nullptr);
  ~frmBrief1() override;

  int mode() const { return mode_; }
  QString selectedCode() const { return selCode_; }
  QString selectedName() const { return selName_; }

  QPushButton *cmdAdd, *cmdModify, *cmdDelete, *cmdExit, *cmdOK, *cmdCancel;
  ui::KeyedTree* TreeView1;
  QFrame* fraEdit;  // the floating panel of the editing fields
  QLabel *lblCode, *lblName;
  QLineEdit *txtCode, *txtName;

  void cmdAction_Click(int mode);
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdExit_Click();
  void TreeView1_NodeClick(const QString& key);
  void TreeView1_DblClick();

 protected:
  // 是 to "是否保存?": the type being typed is stored as 确定 stores it.
  bool saveTypedInput() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setCaptions();
  void setMode(int mode, QPushButton* pressed);
  void buildTree();
  bool confirmAdd();
  bool confirmModify();
  bool confirmDelete();

  std::shared_ptr<db::Connection> conn_;
  int mode_ = Browse;
  QString selCode_, selName_;
  QString shownKey_;  // the node whose type the boxes show
  QPoint dragFrom_;
};

}  // namespace zk_Brief
