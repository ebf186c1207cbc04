#pragma once
// "月底结转": closes the current month in its six steps, greying each box as it runs, and
// shows the new month. frmJz_unStep shares its layout.
#include "ui/Form.h"

#include <array>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zk_Vud_Ocx {

struct WindowRequest;

class frmJz_Step : public ui::Form {
  Q_OBJECT

 public:
  explicit frmJz_Step(QWidget* parent = nullptr);

  QGroupBox *fraTop, *fraMiddle;
  QLabel *lblMonth, *lblTime, *lblNewMonth;
  QDateEdit* DTPicker1;
  QPushButton *cmdStep, *cmdQuit;
  std::array<QCheckBox*, 6> chkAddTime{};

  virtual void cmdStep_Click();

 protected:
  void Form_Load() override;
  // The month as "本期年月为：yyyy年MM月", red after a run.
  void showMonth(bool red);
  // The box of a step greyed as it starts.
  void startStep(int i);
  void setCaptions(const QString& caption, const std::array<const char*, 6>& boxes);
};

void openJzStepWindow(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
