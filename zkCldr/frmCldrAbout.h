#pragma once
// The calendar's about box, opened from the picture of the perpetual calendar window.
#include "ui/Form.h"

#include <QLabel>
#include <QPushButton>

namespace zkCldr {

class frmCldrAbout : public ui::Form {
  Q_OBJECT

 public:
  explicit frmCldrAbout(QWidget* parent = nullptr);

  QLabel* lblTitle;
  QPushButton* cmdOK;

 protected:
  void Form_Load() override;
};

// "major.minor.revision" of the library.
QString libraryVersion();

}  // namespace zkCldr
