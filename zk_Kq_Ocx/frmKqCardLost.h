#pragma once
// "卡号挂失": the cards reported lost (tKq_IDLost), whose punches the import leaves out.
#include "ui/Form.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace zk_Kq_Ocx {

struct WindowRequest;

class frmKqCardLost : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqCardLost(QWidget* parent = nullptr);

  QListWidget* List1;
  QLineEdit* TxtCard;
  QPushButton *CmdNew, *CmdCancel, *CmdQuit;

  int cardLength = 6;

  void loadLostList();
  // False when nothing was reported (no number, No answered, listed already, a failure).
  bool CmdNew_Click();
  void CmdCancel_Click();

 protected:
  void Form_Load() override;
  bool saveTypedInput() override { return CmdNew_Click(); }
};

void openCardLostWindow(const WindowRequest& request);

}  // namespace zk_Kq_Ocx
