#pragma once
// The appraisals and rewards page: the rewards and punishments on the detail frame, and
// one written appraisal per year since hiring, chosen in a year list.
#include "zk_Rs_Ocx/frmRs_PersonPage.h"

class QComboBox;
class QLineEdit;

namespace zk_Rs_Ocx {

class frmRs_PersonReward : public frmRs_PersonPage {
  Q_OBJECT

 public:
  explicit frmRs_PersonReward(int editState, QWidget* parent = nullptr);

  grid::Grid* Grid1;
  QComboBox* Combo1;  // the years
  QLineEdit* Text2;   // the appraiser
  grid::Grid* Grid2;  // the appraisal, row 1 column 1

  bool remarkChanged() const { return remarkChanged_; }
  int remarkYearIndex() const { return remarkYearIndex_; }

  // A year chosen in Combo1.
  void Combo1_Click();
  // The appraisal or its appraiser was edited.
  void remark_Change();

 protected:
  void Form_Load() override;
  void layoutPage() override;
  void printOption(int index) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool savePage() override;
  void rowDeleted(size_t list) override;

 private:
  // Stores the shown appraisal for the year at index in its own transaction with its
  // operation text; false after "<人事评语> 存盘错误 !".
  bool storeRemark(int index);
  void loadRemark(int index);
  bool remarkChanged_ = false;
  bool listTyped_ = false;  // the rewards list changed since it was loaded or stored
  int remarkYearIndex_ = -1;
};

void openPersonReward(int editState);

}  // namespace zk_Rs_Ocx
