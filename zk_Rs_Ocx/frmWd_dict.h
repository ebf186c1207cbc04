#pragma once
// "企业辞典": the company's glossary, tWd_File0 as one tree of classes and entries by code
// prefix, each with its content text. No right is checked here: the host checks the menu
// model.
#include "zk_Rs_Ocx/frmWd_Layout.h"

class QLineEdit;

namespace zk_Rs_Ocx {

struct WindowRequest;

class frmWd_dict : public frmWd_Layout {
  Q_OBJECT

 public:
  explicit frmWd_dict(QWidget* parent = nullptr);
  ~frmWd_dict() override;

  QString myTable() const { return myTable_; }
  void setMyTable(const QString& table) { myTable_ = table.toLower(); }

  // The node the window works on ("" none) and its panel's mode (0 none, 1 adding, 2 changing).
  QString currentCode() const { return curCode_; }
  QString currentName() const { return curName_; }
  int editMode() const { return editMode_; }
  bool contentChanged() const override { return contentChanged_; }
  bool contentEditing() const;

  QPushButton *cmdChg, *cmdDel, *cmdSave, *cmdCancel;
  QLabel *lblTitle, *lblAction, *lblCode, *lblName, *lblNumber;
  QLineEdit *TxtCode, *TxtName, *txtNumber;
  QRadioButton *OptType0, *OptType1;

  void initDictionary();
  void rebuildTree();
  void loadRecord(const QString& code);
  void clearRecordView();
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
  void OptType_Click();
  void Text1_Change();

 protected:
  void Form_Load() override;
  bool saveTypedInput() override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The panel's save; false when refused or failed (the panel keeps its entry).
  bool saveEntry();
  void setPanelMode(bool on);
  void setContentMode(bool on);
  bool saveContent() override;
  void showSaveError();

  QString myTable_;
  QString typeWord_;
  QString curCode_, curName_;
  QString savedContent_;
  bool contentChanged_ = false;
  bool nodeFlag_ = false;
  int editMode_ = 0;
};

// The dispatcher's opener of mnuWdDict.
void openDictWindow(const WindowRequest& request);

}  // namespace zk_Rs_Ocx
