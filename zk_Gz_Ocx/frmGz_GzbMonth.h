#pragma once
// "历史数据资料": the stored months of a salary table to choose one from.
#include "ui/Form.h"

#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace zk_Gz_Ocx {

class frmGz_GzbMonth : public ui::Form {
 public:
  // months "yyyymm", listed as given.
  explicit frmGz_GzbMonth(const QStringList& months, QWidget* parent = nullptr);

  QLabel* Label1;
  QListWidget* List1;
  QPushButton *asAssisPopup1, *asAssisPopup2;

  // The chosen item "yyyy年mm月"; "" when none was chosen.
  QString chosen() const { return chosen_; }

 protected:
  void Form_Load() override;

 private:
  void confirm();
  QString chosen_;
};

// Shows the chooser modally; answers its choice.
QString chooseStoredMonth(const QStringList& months);

}  // namespace zk_Gz_Ocx
