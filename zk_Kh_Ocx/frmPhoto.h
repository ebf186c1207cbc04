#pragma once
// Photo display settings of the card window ("图像设置"): where the picture comes from,
// how it is fitted and the size of its area, kept in the user's settings.
#include "ui/Form.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zk_Kh_Ocx {

// The five settings as the card window reads them (section "zkCard" of "Belmoth").
struct PhotoSettings {
  int PhotoType = 1;   // 0 the card's stored photo, 1 a picture file of the folder
  int PhotoShow = 1;   // 0 own size, 1 shrunk keeping proportions, 2 stretched to the area
  int PhotoSize = 1;   // 1 the area is the search panel's size
  double heightTw = 94.62 * 56.7;
  double widthTw = 61.9 * 56.7;
};
// A size that is empty or no number reads as its default.
PhotoSettings loadPhotoSettings();

class frmPhoto : public ui::Form {
  Q_OBJECT

 public:
  explicit frmPhoto(QWidget* parent = nullptr);

  void chkSize_Click();
  void cmdSave_Click();
  void cmdCancel_Click();

  QGroupBox *fraShow, *fraType, *fraSize;
  QRadioButton* optShow[3];
  QRadioButton* optType[2];
  QCheckBox* chkSize;
  QLineEdit* txtSize[2];
  QLineEdit* txtFolder;
  QPushButton *cmdSave, *cmdCancel;

 protected:
  // 是 to "是否保存?": the settings are stored as 确定 stores them.
  bool saveTypedInput() override;
  void Form_Load() override;
};

}  // namespace zk_Kh_Ocx
