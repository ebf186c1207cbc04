#pragma once
// "反结转": takes the last month-end closing back, in the layout of the closing window.
#include "zk_Vud_Ocx/frmJz_Step.h"

namespace zk_Vud_Ocx {

class frmJz_unStep : public frmJz_Step {
  Q_OBJECT

 public:
  explicit frmJz_unStep(QWidget* parent = nullptr);

  void cmdStep_Click() override;
};

void openJzUnStepWindow(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
