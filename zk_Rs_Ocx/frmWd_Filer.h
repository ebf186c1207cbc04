#pragma once
// "文档管理": the document register, tWd_File1 as one tree of categories and documents by
// code prefix. A document names a file (a text or word-processor document, or a picture),
// which the desktop's program opens, and may belong to a department. No right is checked
// here: the host checks the menu model.
#include "zk_Rs_Ocx/frmWd_Layout.h"

class QComboBox;
class QLineEdit;

namespace zk_Rs_Ocx {

struct WindowRequest;

class frmWd_Filer : public frmWd_Layout {
  Q_OBJECT

 public:
  explicit frmWd_Filer(QWidget* parent = nullptr);
  ~frmWd_Filer() override;

  // The category entry chosen at opening, which then locks the list; put before loading.
  int State = 0;
  // The table the window's statements name.
  QString myTable() const { return myTable_; }
  void setMyTable(const QString& table) { myTable_ = table.toLower(); }

  // The node the window works on ("" none) and its panel's mode (0 none, 1 adding, 2 changing).
  QString currentCode() const { return curCode_; }
  QString currentName() const { return curName_; }
  int editMode() const { return editMode_; }
  bool contentChanged() const override { return contentChanged_; }
  bool contentEditing() const;

  QPushButton *cmdChg, *cmdDel, *cmdDocOpen, *cmdDocCopy, *cmdPath, *cmdSave, *cmdCancel;
  QLabel *lblTitle, *LblFileMemo, *lblAction, *lblCode, *lblName, *LblPath, *lblDept;
  QComboBox *cboFiler, *cboDept;
  QCheckBox *chkTotalMan, *chkImage;
  QLineEdit *txtPath2, *TxtCode, *TxtName, *txtPath;
  QRadioButton *OptType0, *OptType1;

  void rebuildTree();
  void loadRecord(const QString& code);
  void clearRecordView();
  void cboFiler_Click();
  void Tree1_NodeClick(const QString& key);
  void Tree1_DblClick();
  void cmdAdd_Click();
  void cmdChg_Click();
  void cmdDel_Click();
  void cmdDetail_Click();
  void cmdPrint_Click();
  void cmdSave_Click();
  void cmdCancel_Click();
  void cmdPosOk_Click();
  void cmdPosCancel_Click();
  void cmdPath_Click();
  void txtPath_LostFocus();
  void cmdDocOpen_Click();
  void cmdDocCopy_Click();
  void OptType_Click(int index);
  void chkImage_Click();
  void Text1_Change();

 protected:
  void Form_Load() override;
  bool saveTypedInput() override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillCategories();
  // The panel's save; false when refused or failed (the panel keeps its entry).
  bool saveEntry();
  void setPanelMode(bool on);
  void setContentMode(bool on);
  void applyCopyRule();
  bool saveContent() override;
  void showSaveError();

  QString myTable_;
  QString curCode_, curName_;
  QString savedContent_;
  bool contentChanged_ = false;
  int editMode_ = 0;
};

// The dispatcher's opener of mnuWdFiler.
void openFilerWindow(const WindowRequest& request);

}  // namespace zk_Rs_Ocx
