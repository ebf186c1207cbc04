#pragma once
// "文档查询": the documents of the register under the company's department tree, read-only.
// Each department lists its documents first, then its sub-departments. State chooses the
// category at opening and then locks the list.
#include "zk_Rs_Ocx/frmWd_Layout.h"

class QComboBox;
class QLineEdit;

namespace zk_Rs_Ocx {

struct WindowRequest;

class frmWd_DeptDict : public frmWd_Layout {
  Q_OBJECT

 public:
  explicit frmWd_DeptDict(QWidget* parent = nullptr);
  ~frmWd_DeptDict() override;

  // The category entry chosen at opening, 0 for every category; any other value locks the
  // list, and one outside the list chooses no entry. Put before loading.
  int State = 0;
  QString myTable() const { return myTable_; }
  void setMyTable(const QString& table) { myTable_ = table.toLower(); }
  // fBz of the document shown (1 a picture).
  int pictureFlag() const { return pictureFlag_; }

  QLabel *Label1, *lblTitle, *LblFileMemo;
  QComboBox* cboFiler;
  QCheckBox* chkTotalMan;
  QLineEdit* TxtPath2;
  QPushButton* cmdDocOpen;

  void rebuildTree();
  void loadDocumentNodes(const QString& category);
  void cboFiler_Click();
  void Tree1_NodeClick(const QString& key);
  void cmdDocOpen_Click();
  void cmdPrint_Click();

 protected:
  void Form_Load() override;
  bool event(QEvent* e) override;

 private:
  QString myTable_;
  int pictureFlag_ = 0;
};

// The dispatcher's opener of mnuWdDept: the window with the request's State.
void openDeptDictWindow(const WindowRequest& request);

}  // namespace zk_Rs_Ocx
