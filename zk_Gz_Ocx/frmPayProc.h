#pragma once
// "设定工序": the production processes as a tree of levelled codes, with adding (and copying
// a sub-tree), changing (recoding what lies under it) and deleting. No rights of its own;
// a deletion writes an operation-log line.
#include "ui/Form.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class KeyedTree;
}

namespace zk_Gz_Ocx {

struct WindowRequest;

class frmPayProc : public ui::Form {
  Q_OBJECT

 public:
  explicit frmPayProc(QWidget* parent = nullptr);

  ui::KeyedTree* Tree1;
  QLineEdit *TxtCode, *TxtName, *TxtCcode;
  QPlainTextEdit* TxtAsk;
  QLabel* Labelcopy;
  QPushButton *asAqx, *Command1, *Command4, *Command2, *Command3;

  // The process last clicked; empty until a process node is clicked.
  QString selCode, selName;

  void loadProcessTree();
  void TxtCode_LostFocus();
  void Tree1_NodeClick(const QString& key);
  void asAqx_Click();
  // 新增 and 修改; false when refused or failed.
  bool Command1_Click();
  bool Command4_Click();
  void Command2_Click();
  void Command3_Click();

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  // A process clicked and still under its own code is changed; anything else is added.
  bool saveTypedInput() override;

 private:
  void showCopy(bool on);
  void refuseCode(const QString& text);
  // Runs a database action; a failure is told and nothing of it stays.
  template <class F>
  bool run(F&& work);
  bool checking_ = false;
  QString shownKey_;  // the node whose process the boxes were filled with; "" none
};

void openPayProcWindow(const WindowRequest& request);

}  // namespace zk_Gz_Ocx
