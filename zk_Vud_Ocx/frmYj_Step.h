#pragma once
// "营销员提成与奖金计算": runs the chosen commission steps of a month in order, records each
// step's flag and shows the salesperson tree with the month's levels.
#include "ui/Form.h"

#include <QDate>
#include <QString>
#include <array>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class KeyedTree;
}

namespace zk_Vud_Ocx {

struct WindowRequest;

class frmYj_Step : public ui::Form {
  Q_OBJECT

 public:
  explicit frmYj_Step(QWidget* parent = nullptr);

  QGroupBox *fraTop, *fraMiddle;
  QLabel *lblMonth, *lblTime, *lblMemo4;
  QDateEdit* DTPicker1;
  QPushButton *cmdStep, *cmdQuit;
  std::array<QCheckBox*, 6> chkAddTime{};
  ui::KeyedTree* TreeView1;

  QDate myMonth;       // set before loading to open on that month
  int16_t source = 0;  // 0 stock bills, other sales orders

  void cmdStep_Click();

 protected:
  void Form_Load() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // Runs the steps; false when the success mark was cleared. report collects the texts.
  bool runSteps(const QDate& d, QString& report);
};

void openStepWindow(const WindowRequest& request);

}  // namespace zk_Vud_Ocx
