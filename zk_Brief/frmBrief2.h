#pragma once
// "项目摘要管理": the codes of one brief type, or of all types, as a tree; adds, modifies
// and deletes codes, and picks one: a double-click hands the code and name back through
// the library-wide record (BriefCode, BriefName).
#include "ui/Form.h"

#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace db {
class Connection;
}
namespace ui {
class KeyedTree;
}

namespace zk_Brief {

class frmBrief2 : public ui::Form {
  Q_OBJECT

 public:
  enum Mode { Browse = 0, Add = 1, Modify = 2, Delete = 3 };

  explicit frmBrief2(QWidget* parent = nullptr);
  ~frmBrief2() override;

  // Fills tree with every type and its codes (codes of types without a Brief row are not
  // shown). Throws db::Error.
  static void getBriefListDetail(db::Connection& conn, ui::KeyedTree& tree);

  int mode() const { return mode_; }
  bool isShortForm() const { return shortForm_; }
  // The current-type label: "code<TAB>name", or the placeholder.
  QString currentTypeText() const { return curType_; }
  QString selectedCode() const { return selCode_; }
  QString selectedName() const { return selName_; }

  QPushButton *cmdItem, *cmdAdd, *cmdModify, *cmdDelete, *cmdPrint, *cmdExit, *cmdOK, *cmdCancel;
  QLabel *lblType, *lblCurType, *lblCode, *lblName;
  QLineEdit *txtCode, *txtName;
  ui::KeyedTree* TreeView1;
  QStatusBar* StatusBar1;
  QLabel* panels[5];

  void cmdItem_Click();
  void cmdAction_Click(int mode);
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdPrint_Click();
  void cmdExit_Click();
  void TreeView1_NodeClick(const QString& key);
  void TreeView1_DblClick();

 protected:
  // 是 to "是否保存?": the code being typed is stored as 确定 stores it.
  bool saveTypedInput() override;
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setCaptions();
  void fillStatusBar();
  void fillTree();
  void fillOneType(const QString& type);
  void setCurrentType(const QString& text);
  // The type of a type node as code, TAB and name, whether or not its text shows the code.
  QString typeOfNode(const QString& key) const;
  QString currentType() const;
  QString codeKey(const QString& type, const QString& code) const;
  QString codeText(const QString& code, const QString& name) const;
  void setMode(int mode, QPushButton* pressed);
  void takeCodeNode(const QString& key);
  void confirmAdd(const QString& type);
  void confirmModify(const QString& type);
  void confirmDelete(const QString& type);
  void closingStep();
  QString placeholder() const;

  std::shared_ptr<db::Connection> conn_;
  int mode_ = Browse;
  bool shortForm_ = false;
  bool protected_ = false;  // the shown type's codes are fixed
  QString curType_;
  QString selCode_, selName_;
  QString shownKey_;  // the node whose code the boxes show
};

}  // namespace zk_Brief
