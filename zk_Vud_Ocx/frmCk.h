#pragma once
// "仓库管理": the warehouse register as a tree by code prefix, one warehouse's record, and
// the filter of the tree. Rights of the three actions come from mnuVudSysCk.
#include "ui/Form.h"

#include <QString>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {
class KeyedTree;
}

namespace zk_Vud_Ocx {

struct WindowRequest;

class frmCk : public ui::Form {
  Q_OBJECT

 public:
  explicit frmCk(QWidget* parent = nullptr);

  QPushButton *cmdAdd, *cmdChange, *cmdDelete, *cmdClose, *cmdConfirm, *cmdQuit, *cmdList;
  QTabWidget* SSTab1;
  ui::KeyedTree* tvwStore;
  QCheckBox *ChkNoCodeList, *chkZb, *chkLs, *chkDx, *chkSc, *chkStop, *chkStopList, *chkCode2, *chkName2;
  QGroupBox* fraAction;
  QLineEdit *txtCompCode, *txtCompName, *txtOthers, *txtKhSeek, *txtCode2, *txtName2;
  QComboBox *cboZhList, *cboKhList;
  QLabel *lblZh, *lblGYS;
  std::array<QRadioButton*, 5> optSelect;

  int16_t ckMode = 0;
  QString oldCode, oldName;  // of the warehouse loaded

  void fillCkTree();
  void loadCk(const QString& name);
  void clearCk();
  void cmdAction(int16_t mode);
  void cmdConfirm_Click();
  void cmdQuit_Click();
  void cmdClose_Click();
  void cmdList_Click();
  void tvwStore_NodeClick(const QString& key);
  void tvwStore_DblClick();
  void txtKhSeek_Enter();
  void cboKhList_Click();

 protected:
  void Form_Load() override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  bool saveTypedInput() override;

 private:
  void kindRules(QCheckBox* box);
  void endEdit();
  void refuse(const QString& text, QWidget* focus, bool titled = true);
  bool stored_ = false;  // the last 确定 stored the warehouse
};

// The dispatcher's opener of action 1.
void openCkWindow(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
