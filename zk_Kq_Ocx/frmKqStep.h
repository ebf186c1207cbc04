#pragma once
// The attendance wizard "考勤管理向导": seven ticked steps of a month's attendance work,
// each opening its function's window after the rights check of its menu model.
#include "ui/Form.h"
#include "zk_Kq_Ocx/mdlKqDispatch.h"

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace zk_Kq_Ocx {

// The window request of wizard step index (0 to 6), with the properties the step sets.
WindowRequest stepRequest(int index, int16_t kqState);

// Goes through the ticked steps in order: check(model) 0 ends the pass, otherwise the
// step's window opens and the next step follows when it closes.
void runSteps(const std::array<bool, 7>& ticked, int16_t kqState, const std::function<int16_t(const QString&)>& check,
              const std::function<void(const WindowRequest&)>& open);

class frmKqStep : public ui::Form {
  Q_OBJECT

 public:
  explicit frmKqStep(QWidget* parent = nullptr);

  int16_t KqState = 0;

  QLabel* lblMonth;
  QLabel* lblTime;
  QPushButton* cmdStep;
  QPushButton* cmdQuit;
  std::array<QCheckBox*, 7> chkAddTime;

  void cmdStep_Click();
  void cmdQuit_Click();

 protected:
  void Form_Load() override;
};

void openStepWindow(int16_t kqState);

}  // namespace zk_Kq_Ocx
